#pragma once
// Reading sheets, symbol libraries and templates. The whole file is read into memory
// and parsed through the bounded record reader; a damaged file loads nothing. The
// loader library's exports stand on these.

#include <cstdint>
#include <memory>
#include <string>

namespace schematic {
class TBaseToldanDataBase;
}
namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic::files {

// What a load gives: the document (nil when the file was refused) and the message the
// user is to see (empty when there is none).
template <class Kind>
struct TLoaded {
  std::unique_ptr<Kind> Document;
  std::string Message;
};

// A missing file: an empty document and "Can not find " with the path. A file that
// cannot be read, a damaged one or one without a valid header (an empty file too): no
// document and the reason.
TLoaded<TBaseToldanDataBase> LoadSheet(const std::string& folder, const std::string& name);
// As a sheet, except that a file without a valid header gives an empty library with
// its default name and flags, and no message.
TLoaded<symvar::TBaseSymvarDataBase> LoadLibrary(const std::string& folder, const std::string& name);
// templateFlag not 0: the graphics go to the template graphics and the options take the
// path as their template file; 0: to the sheet's own graphics, as a sheet is read.
TLoaded<TBaseToldanDataBase> LoadTemplate(const std::string& folder, const std::string& name,
                                          std::int32_t templateFlag);

}  // namespace schematic::files
