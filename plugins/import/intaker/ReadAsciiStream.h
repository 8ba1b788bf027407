#pragma once
// The reader of the token format (Protel 99 SE ASCII schematics): lines of
// space-separated words with texts in single quotes, grouped by section keywords
// (the font table, the library of components with their parts, the grid line and the
// sheet). Lines that match no handler are ignored; a field that does not read gives 0.
//
// Lines that refer to what is not there (a designator before any placed part, a
// sheet net before any sheet symbol, a placed part of a missing library component)
// add nothing. A point or part count larger than its line can describe drops the line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Numerics.h"
#include "schematic/files/TDFont.h"
#include "schematic/model/BaseToldanDataBase.h"

namespace schematic {
class TPart;
class TSchComponent;
class TText;
}  // namespace schematic

namespace intaker {

class TReadAsciiStream {
 public:
  explicit TReadAsciiStream(schematic::TBaseToldanDataBase* database);
  ~TReadAsciiStream();
  TReadAsciiStream(const TReadAsciiStream&) = delete;
  TReadAsciiStream& operator=(const TReadAsciiStream&) = delete;

  // One line without its line end; the format has no header, so this never stops
  // the import.
  bool ReadAsciiLine(std::string_view line);

  const std::vector<schematic::files::TDFont>& GetFonts() const { return Fonts; }
  std::int32_t GetLibraryCount() const { return static_cast<std::int32_t>(Library.size()); }
  const schematic::TSchComponent* GetLibraryComponent(std::int32_t index) const;

 private:
  // The fields of the current line after its keyword.
  class TFields;

  void FontHandler();
  void LibraryHandler();
  void GridHandler();
  void SheetHandler();
  void ReadLibraryLine();
  void ReadComponentHeader();
  void ReadPartLine();
  // The graphics of a part (target nil: the sheet graphics); true when consumed.
  bool ReadGraphicLine(schematic::TPart* part, bool sheet);
  void ReadSheetOptions();
  void PlacedPartGroup();
  void PlacePart(TFields& fields);
  void ReadPlacedText(TFields& fields, bool designator);
  void SheetSymbolGroup();
  void ReadSheetSymbolLine(TFields& fields);
  void ReadSheetSymbolText(TFields& fields, bool fileName);
  void ReadSheetNet(TFields& fields);
  bool ReadWiringLine();
  // The first word of the line when it is the keyword (without case): true, with
  // the fields from the character after the keyword's space.
  bool Keyword(std::string_view keyword, std::size_t& position) const;
  // The line without leading spaces equals the text (without case).
  bool RestIs(std::string_view text) const;
  bool LineIs(std::string_view text) const;
  std::string FirstWord() const;
  const schematic::files::TDFont* FindFont(std::int32_t id) const;
  void ApplyFont(schematic::TText& text, std::int32_t fontId, std::int64_t sizeOffset, bool scaled) const;

  schematic::TBaseToldanDataBase* Database;
  std::vector<schematic::files::TDFont> Fonts;
  std::vector<std::unique_ptr<schematic::TSchComponent>> Library;
  std::unique_ptr<schematic::TSchComponent> Component;  // the library component being read
  std::string Line;
  bool FontOpen = false, FontFirstPassed = false;
  bool LibraryOpen = false, LibraryFirstPassed = false;
  std::int32_t HeaderCounter = 0;
  bool PartOpen = false, NormalOpen = false;
  std::int32_t PartNumber = 0;
  bool SheetOpen = false, OptionsPending = false, TemplateOpen = false;
  bool AttributesOpen = false, SymbolBlockOpen = false;
};

}  // namespace intaker
