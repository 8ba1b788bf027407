// The loader library: the exports that the schematic and symbol editors look up by
// name and call once. Each returns a new document that the caller copies and never
// frees; the library keeps every document it returned and frees them when it is
// unloaded, which the callers do right after the copy.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "schematic/files/PreferencesFile.h"
#include "schematic/files/SchFileLoader.h"
#include "schematic/model/BaseToldanDataBase.h"

#define KELVANE_API extern "C" __attribute__((visibility("default")))

namespace {

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// Documents handed out, alive until the library is unloaded. The component search
// loads libraries on its own thread, hence the lock.
std::mutex& KeptLock() {
  static std::mutex lock;
  return lock;
}
std::vector<std::shared_ptr<void>>& Kept() {
  static std::vector<std::shared_ptr<void>> kept;
  return kept;
}

template <class Document>
Document* HandOut(schematic::files::TLoaded<Document> loaded) {
  if (!loaded.Message.empty())
    platform::ShowMessageBox(loaded.Message, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
  Document* document = loaded.Document.get();
  if (document != nullptr) {
    std::lock_guard<std::mutex> guard(KeptLock());
    Kept().push_back(std::shared_ptr<Document>(std::move(loaded.Document)));
  }
  return document;
}

}  // namespace

KELVANE_API schematic::TBaseToldanDataBase* LoadToldanInfo(const char* folder, const char* name) {
  return HandOut(schematic::files::LoadSheet(Text(folder), Text(name)));
}

KELVANE_API symvar::TBaseSymvarDataBase* LoadSymvarInfo(const char* folder, const char* name) {
  return HandOut(schematic::files::LoadLibrary(Text(folder), Text(name)));
}

// Frees a library that LoadSymvarInfo returned, once the caller has copied it, so that
// a module kept loaded by another user does not hold every library ever opened.
KELVANE_API void ReleaseSymvarInfo(const symvar::TBaseSymvarDataBase* library) {
  if (library == nullptr) return;
  std::lock_guard<std::mutex> guard(KeptLock());
  auto& kept = Kept();
  for (auto it = kept.begin(); it != kept.end(); ++it)
    if (it->get() == library) {
      kept.erase(it);
      return;
    }
}

KELVANE_API schematic::TBaseToldanDataBase* LoadTemplateFile(const char* folder, const char* name,
                                                            std::int32_t templateFlag) {
  return HandOut(schematic::files::LoadTemplate(Text(folder), Text(name), templateFlag));
}

KELVANE_API void LoadRIRUdeInfo(const char* path, schematic::TSchiniData* settings) {
  if (settings == nullptr) return;
  schematic::files::LoadPreferences(Text(path), *settings);
}
