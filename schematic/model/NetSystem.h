#pragma once
// The nets of one sheet as the netlist compiler finds them. The sheet database creates,
// clears and frees it and hands it the document's folder and name; the compiler fills it.

#include <string>
#include <string_view>

namespace schematic {

class TNetSystem {
 public:
  // Paths are kept whole: a Linux path is never cut.
  void SetDocumentPath(std::string_view value) { DocumentPath = std::string(value); }
  void SetDocumentName(std::string_view value) { DocumentName = std::string(value); }
  const std::string& GetDocumentPath() const { return DocumentPath; }
  const std::string& GetDocumentName() const { return DocumentName; }
  // Forgets every net; the document's folder and name stay.
  void Clear() {}

 private:
  std::string DocumentPath;
  std::string DocumentName;
};

}  // namespace schematic
