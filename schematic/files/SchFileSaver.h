#pragma once
// Writing sheets, symbol libraries and templates: the whole file is assembled in memory
// and then saved atomically, so a failed save leaves the old file as it was. The saver
// library's exports stand on these.

#include <cstdint>
#include <string>
#include <vector>

namespace schematic {
class TBaseToldanDataBase;
}
namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic::files {

// The bytes of a file; false, with the reason, when a record cannot be stored. The
// font passes write the font ids of the document's texts in place.
bool BuildSheetFile(TBaseToldanDataBase& sheet, std::vector<std::uint8_t>& bytes, std::string* reason);
bool BuildLibraryFile(symvar::TBaseSymvarDataBase& library, std::vector<std::uint8_t>& bytes, std::string* reason);
// The template graphics when templateFlag is not 0, else the sheet's own graphics,
// both written with the template tags.
bool BuildTemplateFile(TBaseToldanDataBase& sheet, std::int32_t templateFlag, std::vector<std::uint8_t>& bytes,
                       std::string* reason);

// Builds and saves a file at a path. Only after the file is on disk are the sheet's
// saved flag set to 1 and its modified flag to 0 (a library also takes the folder and
// name). On failure nothing is changed and `error` gives the message for the user.
bool SaveSheet(TBaseToldanDataBase& sheet, const std::string& folder, const std::string& name, std::string* error);
bool SaveLibrary(symvar::TBaseSymvarDataBase& library, const std::string& folder, const std::string& name,
                 std::string* error);
bool SaveTemplate(TBaseToldanDataBase& sheet, const std::string& folder, const std::string& name,
                  std::int32_t templateFlag, std::string* error);

}  // namespace schematic::files
