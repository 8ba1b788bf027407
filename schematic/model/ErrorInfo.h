#pragma once
// One finding of the schematic compiler and its electrical rule check: a numbered
// message with a report level, the sheet it was found on, the point it is about, the
// offending objects (not owned) and an English text composed from fixed fragments.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}

namespace schematic {

class TBus;
class TSchComponent;
class TPowerPort;
class TWire;
class TNetLabel;
class TPort;
class TSheetSymbol;
class TNoERC;
class TPin;
class TSheetEntry;
class TSchPCBView;
class TERRWarn;

// "No Report", "Warning", "Error", "Fatal Error" for 0..3; any other level as its number.
std::string LevelName(std::int32_t level);
// A pin as the messages name it: its part's designator and its own ("U1 pin 3";
// "pin 3" without a part).
std::string PinCalled(const TSchComponent* component, const TPin& pin);

class TErrorInfo {
 public:
  // Owner-kind codes of the offending object.
  static constexpr std::uint8_t kBus = 1;
  static constexpr std::uint8_t kComponent = 3;
  static constexpr std::uint8_t kPowerPort = 5;
  static constexpr std::uint8_t kWire = 6;
  static constexpr std::uint8_t kNetLabel = 7;
  static constexpr std::uint8_t kPort = 41;
  static constexpr std::uint8_t kSheetSymbol = 42;
  static constexpr std::uint8_t kSheetEntry = 43;
  static constexpr std::uint8_t kNoERC = 44;
  static constexpr std::uint8_t kPin = 46;
  // The type of a connection-matrix finding, of whichever kind its first point is:
  // its text is Detail, as the compiler words it.
  static constexpr std::int32_t kConnectionType = 9;
  // Radius of the marker circle in world units.
  static constexpr std::int32_t kMarkerRadius = 200000;

  TErrorInfo() = default;

  std::int32_t GetNumber() const { return Number; }
  void SetNumber(std::int32_t value) { Number = value; }
  const std::string& GetText() const { return Text; }
  std::int32_t GetLevel() const { return Level; }
  const std::string& GetDocumentName() const { return DocumentName; }
  // Cut to 255.
  void SetDocumentName(std::string_view value);
  const std::string& GetNote() const { return Note; }
  void SetNote(std::string_view value);
  TPoint GetLocation() const { return Location; }
  void SetLocation(const TPoint& point) { Location = point; }
  // World units per display unit and the rounding factor of that unit; a unit value
  // of 0 or less writes the location in mil.
  void SetUnit(std::int32_t unitValue, std::int32_t rounding);

  // Stores the level and builds the text for the object kind and the type; a kind or
  // type outside the table leaves the text as it was.
  void Compose(std::int32_t type, std::int32_t level);
  // ",Located on [x,y]" in the display unit.
  std::string LocationText() const;
  // A circle around the location in the level's colour when its marker is shown.
  void DrawMarker(platform::Canvas& canvas, const TSchPCBView& view, const TERRWarn& settings) const;

  std::uint8_t Kind = 0;
  TBus* Bus = nullptr;
  TSchComponent* Component = nullptr;
  TPowerPort* PowerPort = nullptr;
  TWire* Wire = nullptr;
  TNetLabel* NetLabel = nullptr;
  TPort* Port = nullptr;
  TSheetSymbol* SheetSymbol = nullptr;
  TNoERC* NoERC = nullptr;
  TPin* Pin = nullptr;
  TSheetEntry* SheetEntry = nullptr;
  TSchComponent* OtherComponent = nullptr;
  TSheetSymbol* OtherSheetSymbol = nullptr;
  TPin* OtherPin = nullptr;
  TSheetEntry* OtherSheetEntry = nullptr;
  // A connection-matrix finding: the cell and the points it names.
  std::string Detail;

 private:
  std::int32_t Number = 0;
  std::string Text;
  std::int32_t Level = 0;
  std::string DocumentName;
  std::string Note;
  TPoint Location{0, 0};
  std::int32_t UnitValue = 10000;
  std::int32_t Rounding = 1000;
};

// One row of the message list: the level's name as caption, then the document name,
// "Compiler", the text, the time, the date, the number and the note.
struct TMessageRow {
  std::string Caption;
  std::vector<std::string> Columns;
  const TErrorInfo* Message = nullptr;
};

// The rows of the messages in list order; time and date are the same for all.
void FillMessageRows(const std::vector<std::unique_ptr<TErrorInfo>>& messages, std::vector<TMessageRow>& rows,
                     const std::string& time, const std::string& date);
// The local time ("hh:mm:ss") and date ("yyyy-mm-dd") as texts.
std::string CurrentTimeText();
std::string CurrentDateText();

}  // namespace schematic
