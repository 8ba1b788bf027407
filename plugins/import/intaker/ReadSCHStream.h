#pragma once
// The reader of one foreign schematic import: lines of the record format ("|"-separated
// key=value pairs, one record per line) handed to it one at a time, building the
// objects of the sheet database it is given.
//
// Records that refer to what is not there (a parameter before any pin, a pin or a
// graphic naming a missing part, a sheet entry before any sheet symbol, a text
// before its component or symbol) are skipped. Counts from the file are bounded by
// what the line can describe. A "RECORD" value that is no number refuses the file:
// TIntakerError with a message naming the line.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "schematic/files/TDFont.h"
#include "schematic/model/BaseToldanDataBase.h"

namespace schematic {
class TSchComponent;
class TPin;
class TText;
class TSheetSymbol;
class TPart;
}  // namespace schematic

namespace intaker {

// The import is refused: the text the user is shown.
class TIntakerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest line either format holds, in bytes.
inline constexpr std::size_t kMaxLineBytes = 204800;

// One key=value pair of a record line; the value keeps its spaces.
struct TField {
  std::string_view Key;
  std::string_view Value;
};

class TReadSCHStream {
 public:
  explicit TReadSCHStream(schematic::TBaseToldanDataBase* database);
  ~TReadSCHStream();
  TReadSCHStream(const TReadSCHStream&) = delete;
  TReadSCHStream& operator=(const TReadSCHStream&) = delete;

  // One line of the record format, without its line end. False stops the import
  // (a first line that is not the header).
  bool ReadRecordLine(std::string_view line);

  std::int32_t GetLineCount() const { return LineCount; }
  const std::vector<schematic::files::TDFont>& GetFonts() const { return Fonts; }

 private:
  struct TWorkingFont {
    platform::CanvasFont Font;
    std::int32_t Size = 0;  // points times 100000
  };

  void DispatchRecord(std::int32_t record);
  // The pairs after the record number.
  const std::vector<TField>& Pairs() const { return Fields; }
  bool IsTemplateOwned() const;
  const schematic::files::TDFont* FindFont(std::int32_t id) const;
  void LoadSheetFont(std::int32_t n);
  std::int32_t PinTextSize();

  void ReadSheetRecord();
  void ReadComponent();
  void ReadPin();
  void ReadDesignator();
  void ReadParameter();
  void EndComponent();
  void ReadImplementation();
  void ReadLabel();
  void ReadPolyline();
  void ReadPolygon();
  void ReadEllipse();
  void ReadPie();
  void ReadRoundRectangle();
  void ReadEllipticalArc();
  void ReadArc();
  void ReadLine();
  void ReadRectangle();
  void ReadSheetSymbol();
  void ReadSheetEntry();
  void ReadSheetText(bool fileName);
  void ReadPowerPort();
  void ReadPort();
  void ReadNoERC();
  void ReadNetLabel();
  template <class Segmented, class Segment>
  void ReadSegmented(bool bus);
  void ReadJunction();
  void ReadBusEntry();

  // A text record's keys (with case for parameters); false when a number failed.
  bool ReadTextKeys(schematic::TText& text, std::string& name, bool parameter, bool& hadFont);
  // Where an owned graphic goes: template, sheet or a part of the open component.
  template <class Shape>
  void PlaceGraphic(const Shape& shape, bool templateTest, std::int32_t ownerPart, bool displayMode, bool ok);

  schematic::TBaseToldanDataBase* Database;
  std::vector<schematic::files::TDFont> Fonts;
  std::string SavedSheetLine;
  std::vector<TField> SavedSheetFields;
  std::string Line;  // the current line
  std::vector<TField> Fields;
  std::int32_t LineCount = 0;
  bool NoComponent = true;
  std::unique_ptr<schematic::TSchComponent> Component;
  schematic::TPin* WorkingPin = nullptr;  // a pin of the open component's parts
  std::int32_t LastPinOwnerPart = -1;
  std::int32_t SavedPinCount = -1;
  bool DropComponent = false;
  schematic::TSheetSymbol* CurrentSheetSymbol = nullptr;
  TWorkingFont WorkingFont;
};

}  // namespace intaker
