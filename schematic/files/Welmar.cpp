// The saver library: the exports that the schematic and symbol editors look up by name
// and call once. A save that fails shows why and leaves the document's flags alone.

#include <cstdint>
#include <string>

#include "platform/MessageBox.h"
#include "schematic/files/PreferencesFile.h"
#include "schematic/files/SchFileSaver.h"

// C linkage keeps the function names unmangled, so that a lookup by name finds them, and default
// visibility exports them even from a build that hides symbols.
#define WELMAR_API extern "C" __attribute__((visibility("default")))

namespace {

// Constructing a std::string from a null pointer is undefined, so null becomes an empty string.
std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

void Report(const std::string& error) {
  platform::ShowMessageBox(error, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

}  // namespace

// A null sheet returns quietly, without a message; the other exports treat a null document or
// settings the same way.
WELMAR_API void SaveToldanToFile(const char* folder, const char* name, schematic::TBaseToldanDataBase* sheet) {
  if (sheet == nullptr) return;
  std::string error;
  if (!schematic::files::SaveSheet(*sheet, Text(folder), Text(name), &error)) Report(error);
}

WELMAR_API void SaveSymvarToFile(const char* folder, const char* name, symvar::TBaseSymvarDataBase* library) {
  if (library == nullptr) return;
  std::string error;
  if (!schematic::files::SaveLibrary(*library, Text(folder), Text(name), &error)) Report(error);
}

// The sheet comes first here, while the sheet and library exports take it last. Callers bind by
// name alone, so a wrong order would go unnoticed at link time.
WELMAR_API void SaveTemplateFile(schematic::TBaseToldanDataBase* sheet, const char* folder, const char* name,
                                 std::int32_t templateFlag) {
  if (sheet == nullptr) return;
  std::string error;
  if (!schematic::files::SaveTemplate(*sheet, Text(folder), Text(name), templateFlag, &error)) Report(error);
}

// Takes one complete path, not a folder and a name to be joined.
WELMAR_API void SaveRIRUdeFile(const char* path, const schematic::TSchiniData* settings) {
  if (settings == nullptr) return;
  std::string error;
  if (!schematic::files::SavePreferences(*settings, Text(path), &error)) Report(error);
}
