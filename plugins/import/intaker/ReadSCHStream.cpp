/*
 * Builds schematic objects in the database from lines of "|KEY=VALUE" fields, one line per call.
 * ReadRecordLine splits the line into Fields and DispatchRecord picks a reader by record number;
 * the reader walks the fields, then hands its shape to the database, the open component or the
 * current sheet symbol. Component, NoComponent, WorkingPin, CurrentSheetSymbol and the saved sheet
 * fonts carry over between lines. Order therefore matters: the sheet record comes before texts
 * that use its fonts, a component before its pins and end record, a sheet symbol before its
 * entries, and wires before the junctions at their ends.
 */
#include "plugins/import/intaker/ReadSCHStream.h"

#include <algorithm>

#include "platform/CodePage936.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace intaker {

using schematic::TBaseToldanDataBase;

namespace {

// A 32-bit coordinate holds up to 21474 file units (2147400000); 21475 units no longer fit and go
// through Wrap. The constant is 64 bits wide so that products with a 32-bit value are computed
// without overflow.
constexpr std::int64_t kUnit = 100000;  // one file coordinate unit in schematic units
// ReadRecordLine compares this with the whole value of the HEADER field on the first line, without
// case; a longer or shorter text does not match.
constexpr std::string_view kHeader = "Protel for Windows - Schematic Capture Ascii File Version 5.0";

// The fields of a line from its second byte: "|"-separated, each split at its first "=".
void SplitLine(std::string_view line, std::vector<TField>& fields) {
  // The fields are views into the line's bytes, so the buffer behind the line must stay unchanged
  // for as long as the fields are used. "|RECORD=13|COLOR=0" gives RECORD with 13 and COLOR with
  // 0.
  fields.clear();
  // The first byte is skipped whatever it is. An empty line or a line of one byte gives no fields.
  std::size_t position = 1;
  while (position < line.size()) {
    std::size_t end = line.find('|', position);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view field = line.substr(position, end - position);
    const std::size_t equals = field.find('=');
    // A key without "=" is kept with an empty value, so keys that are tested just for being
    // present, such as SELECTION, still count. A text value may itself contain "=": "TEXT=A=B"
    // gives the value "A=B".
    if (equals == std::string_view::npos)
      fields.push_back({field, {}});
    else
      fields.push_back({field.substr(0, equals), field.substr(equals + 1)});
    // Steps over the bar. A bar at the very end of the line adds no field, while two bars in a row
    // add one with an empty key.
    position = end + 1;
  }
}

bool Is(const TField& field, std::string_view key) { return platform::SameText(field.Key, key); }
bool ParseInt(std::string_view text, std::int32_t& value) { return platform::TryStrToInt(text, value); }
// Flags are on for "T" in either case; another value, including an empty one, reads as off.
bool On(const TField& field) { return platform::SameText(field.Value, "T"); }
// Strings from the file are in code page 936 and the model takes UTF-8, so file text goes through
// here before it is stored.
std::string Text(std::string_view bytes) { return platform::Cp936ToUtf8(bytes); }
// Keeps the low 32 bits instead of clamping: 30000 units give 3000000000, which becomes
// -1294967296. Coordinate sums are made in 64 bits first and narrowed here at the end.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(value)); }

// A coordinate read from an integer key and its "_FRAC" key.
struct TCoord {
  // The total in schematic units, whole part and fraction together. It stays 64 bits wide until a
  // shape takes it.
  std::int64_t Value = 0;
  // The last fraction that was read successfully, kept for the case where a later "_FRAC" value
  // does not read.
  std::int32_t LastFraction = 0;
};

// 0 when the field is neither key, 1 when read, -1 when its number failed.
int ReadCoord(const TField& field, std::string_view key, TCoord& coord) {
  // The exact length is tested first, so both substr calls stay inside the key. For "LOCATION.X"
  // the fraction key must have 10 + 5 = 15 characters.
  if (field.Key.size() == key.size() + 5 && platform::SameText(field.Key.substr(0, key.size()), key) &&
      platform::SameText(field.Key.substr(key.size()), "_FRAC")) {
    std::int32_t fraction = 0;
    if (!ParseInt(field.Value, fraction)) {
      // The earlier fraction is added again, and the record stops.
      coord.Value += coord.LastFraction;
      return -1;
    }
    // The fraction is added to the total, not stored apart: LOCATION.X=12 followed by
    // LOCATION.X_FRAC=50000 gives 1250000.
    coord.Value += fraction;
    coord.LastFraction = fraction;
    return 1;
  }
  // Returning 0 leaves the field to the next reader, which lets callers chain several of these
  // calls on one field.
  if (!platform::SameText(field.Key, key)) return 0;
  std::int32_t value = 0;
  if (!ParseInt(field.Value, value)) return -1;
  // The whole number replaces the total, so a fraction has to come after its integer key; one read
  // earlier is lost here.
  coord.Value = value * kUnit;
  return 1;
}

// The location keys or the corner keys.
struct TPointKeys {
  // Both axes start at 0, so a missing key leaves that axis at 0.
  TCoord X, Y;
  int Read(const TField& field, std::string_view xKey, std::string_view yKey) {
    // A result of 1 or -1 for X settles the field; Y is tried just when the field is not an X key.
    // The caller sees the same three results as from ReadCoord.
    const int x = ReadCoord(field, xKey, X);
    return x != 0 ? x : ReadCoord(field, yKey, Y);
  }
  TPoint Point() const { return {Wrap(X.Value), Wrap(Y.Value)}; }
};

// "X"k / "Y"k with k a decimal number: the axis ('X' or 'Y') and k, else 0.
char IndexedKey(std::string_view key, std::string_view suffix, std::int64_t& index) {
  // The shortest match has the axis letter, one digit and the suffix. Keys such as "X" alone are
  // turned away before any character is read.
  if (key.size() < 2 + suffix.size()) return 0;
  // Clearing bit 0x20 folds a lower-case ASCII letter to upper case, so "x12" gives axis 'X' and
  // index 12.
  const char axis = static_cast<char>(key[0] & ~0x20);
  if (axis != 'X' && axis != 'Y') return 0;
  if (!suffix.empty()) {
    if (!platform::SameText(key.substr(key.size() - suffix.size()), suffix)) return 0;
    // With the suffix cut off, the digits are what remains. A call with an empty suffix rejects
    // "X3_FRAC" at the underscore, so whole and fraction keys are not confused.
    key.remove_suffix(suffix.size());
  }
  index = 0;
  for (std::size_t i = 1; i < key.size(); ++i) {
    // The size is tested before the next digit is added, which bounds the index at 1000000009 and
    // keeps it from overflowing. On a return of 0 the index may hold a partial number and must not
    // be used. "X0" is accepted with index 0, so callers check for at least 1.
    if (key[i] < '0' || key[i] > '9' || index > 100000000) return 0;
    index = index * 10 + (key[i] - '0');
  }
  return axis;
}

// Degrees times 10000, rounded.
bool ReadAngle(const TField& field, std::int32_t& angle) {
  // The text may have decimals: "90.5" gives 905000, and a full turn is 3600000. When it does not
  // read, the angle keeps its earlier value.
  platform::Extended degrees = 0;
  if (!platform::TryStrToFloat(field.Value, degrees)) return false;
  angle = static_cast<std::int32_t>(static_cast<std::uint64_t>(platform::Round(degrees * 10000)));
  return true;
}

std::int32_t FontIdSize(const schematic::files::TDFont& font) {
  // DFontSize is already scaled by kUnit: a file size of 10 is stored as 1000000 and gives 660000
  // here.
  return static_cast<std::int32_t>(platform::Round(font.DFontSize / 10.0L * 6.6L));
}

// A count the line can describe: no larger than the line's length.
bool ReadCount(const TField& field, std::size_t lineLength, std::int32_t& count) {
  // The bound keeps a short line from asking for a huge allocation: LOCATIONCOUNT=1000000 on a
  // line of 80 bytes fails. Negative counts pass, so callers must deal with them. The count is
  // written even when it is refused for being too large.
  return ParseInt(field.Value, count) && count <= static_cast<std::int64_t>(lineLength);
}

// Maps a shape type to its two add methods, one for the database lists and one for a part. The
// general template has no body, so PlaceGraphic does not compile for a shape type outside
// TOLDAN_GRAPHIC_KINDS.
template <class Shape>
struct TKindAdd;
// Pastes the kind into the method names Add and AddCopy, one specialization per entry of the list.
// A new kind needs both methods, on the database and on the part.
#define INTAKER_KIND_ADD(Kind, Class)                                                                         \
  template <>                                                                                                 \
  struct TKindAdd<schematic::Class> {                                                                         \
    static void ToDatabase(TBaseToldanDataBase& db, std::uint8_t selector, const schematic::Class& shape) {   \
      db.Add##Kind(selector, &shape);                                                                         \
    }                                                                                                         \
    static void ToPart(schematic::TPart& part, const schematic::Class& shape) { part.AddCopy##Kind(&shape); } \
  };
TOLDAN_GRAPHIC_KINDS(INTAKER_KIND_ADD)
#undef INTAKER_KIND_ADD

}  // namespace

TReadSCHStream::TReadSCHStream(TBaseToldanDataBase* database) : Database(database) {}
TReadSCHStream::~TReadSCHStream() = default;

// Returns false when the first line starts with something other than a record or the expected
// header. A RECORD value that is not a number throws TIntakerError with the line number; later
// lines without RECORD are accepted and skipped.
bool TReadSCHStream::ReadRecordLine(std::string_view line) {
  // Empty lines count too, so the number in the error message is the line's place in the input.
  ++LineCount;
  // Copied before splitting because the fields point into this buffer; they must not depend on the
  // caller's text.
  Line.assign(line);
  SplitLine(Line, Fields);
  if (Fields.empty()) return true;
  // Taken by value, because erasing the front element shifts the others down and a reference would
  // then show the second field. Readers see the fields after RECORD.
  const TField first = Fields.front();
  Fields.erase(Fields.begin());
  if (Is(first, "RECORD")) {
    std::int32_t record = 0;
    if (!ParseInt(first.Value, record))
      throw TIntakerError("Line " + std::to_string(LineCount) + ": \"RECORD\" value is not a number: " +
                          Text(first.Value));
    DispatchRecord(record);
    return true;
  }
  if (LineCount == 1) return Is(first, "HEADER") && platform::SameText(first.Value, kHeader);
  return true;
}

// A number without a case is ignored, so unsupported records do not stop the import. Bus and wire
// share one template, and both sheet texts share one reader, told apart by a flag.
void TReadSCHStream::DispatchRecord(std::int32_t record) {
  switch (record) {
    case 1: ReadComponent(); break;
    case 2: ReadPin(); break;
    case 4: ReadLabel(); break;
    case 6: ReadPolyline(); break;
    case 7: ReadPolygon(); break;
    case 8: ReadEllipse(); break;
    case 9: ReadPie(); break;
    case 10: ReadRoundRectangle(); break;
    case 11: ReadEllipticalArc(); break;
    case 12: ReadArc(); break;
    case 13: ReadLine(); break;
    case 14: ReadRectangle(); break;
    case 15: ReadSheetSymbol(); break;
    case 16: ReadSheetEntry(); break;
    case 17: ReadPowerPort(); break;
    case 18: ReadPort(); break;
    case 22: ReadNoERC(); break;
    case 25: ReadNetLabel(); break;
    case 26: ReadSegmented<schematic::TBus, schematic::TBusSeg>(true); break;
    case 27: ReadSegmented<schematic::TWire, schematic::TWireSeg>(false); break;
    case 29: ReadJunction(); break;
    case 31: ReadSheetRecord(); break;
    case 32: ReadSheetText(false); break;
    case 33: ReadSheetText(true); break;
    case 34: ReadDesignator(); break;
    case 37: ReadBusEntry(); break;
    case 41: ReadParameter(); break;
    case 44: EndComponent(); break;
    case 45: ReadImplementation(); break;
    default: break;
  }
}

bool TReadSCHStream::IsTemplateOwned() const {
  // The test goes by position and with case: these must be the first two fields after RECORD, as
  // in "|RECORD=14|OWNERINDEX=1|OWNERPARTID=-1". With another key in front or between them the
  // record does not count as owned by the template.
  return Fields.size() >= 2 && Fields[0].Key == "OWNERINDEX" && Fields[0].Value == "1" &&
         Fields[1].Key == "OWNERPARTID" && Fields[1].Value == "-1";
}

// Gives null for an unknown id. When a second sheet record has added fonts with the same ids, the
// earlier ones are found. The pointer goes into the vector, so it must not be kept across another
// sheet record.
const schematic::files::TDFont* TReadSCHStream::FindFont(std::int32_t id) const {
  for (const schematic::files::TDFont& font : Fonts)
    if (font.DFontID == id) return &font;
  return nullptr;
}

// Rebuilds WorkingFont from the numbered keys of the saved sheet line, such as SIZE2 and FONTNAME2
// for n = 2. These keys and the "T" of the style flags are compared with case. Callers read the
// result from WorkingFont, which the next call overwrites.
void TReadSCHStream::LoadSheetFont(std::int32_t n) {
  const std::string number = std::to_string(n);
  // Name and style start afresh, but the size carries over from the font loaded before, so a font
  // without a readable SIZE key takes that size.
  const std::int32_t previousSize = WorkingFont.Size;
  WorkingFont = TWorkingFont{};
  WorkingFont.Size = previousSize;
  for (const TField& field : SavedSheetFields) {
    if (field.Key == "SIZE" + number) {
      std::int32_t size = 0;
      if (ParseInt(field.Value, size)) WorkingFont.Size = Wrap(size * kUnit);
    } else if (field.Key == "FONTNAME" + number) {
      WorkingFont.Font.Name = Text(field.Value);
    } else if (field.Value == "T") {
      if (field.Key == "UNDERLINE" + number) WorkingFont.Font.Style |= platform::fsUnderline;
      if (field.Key == "BOLD" + number) WorkingFont.Font.Style |= platform::fsBold;
      if (field.Key == "ITALIC" + number) WorkingFont.Font.Style |= platform::fsItalic;
      if (field.Key == "STRIKEOUT" + number) WorkingFont.Font.Style |= platform::fsStrikeOut;
    }
  }
}

// Pin, port, power port and sheet entry names: font 1 of the sheet line, halved.
std::int32_t TReadSCHStream::PinTextSize() {
  // Besides giving the size, this leaves font 1 in WorkingFont. Callers copy its name and style
  // right afterwards, so they must call this first. SIZE1=10 gives 1000000 and a text size of
  // 500000.
  LoadSheetFont(1);
  return static_cast<std::int32_t>(platform::Round(WorkingFont.Size / 2.0L));
}

// Decides where a finished graphic goes: the template, the sheet, or one part of the open
// component. Readers pass ok as false after a number that did not read, and the graphic is then
// dropped at whichever destination applies.
template <class Shape>
void TReadSCHStream::PlaceGraphic(const Shape& shape, bool templateTest, std::int32_t ownerPart, bool displayMode,
                                  bool ok) {
  // Comes before the component test, so a graphic owned by the template goes to the template even
  // while a component is open. Callers turn the test off with templateTest.
  if (templateTest && IsTemplateOwned()) {
    if (ok) TKindAdd<Shape>::ToDatabase(*Database, TBaseToldanDataBase::kTemplateGraphics, shape);
    return;
  }
  // Past this point Component is set: ReadComponent clears NoComponent after storing it, and
  // EndComponent raises the flag again when it lets the component go.
  if (NoComponent) {
    if (ok) TKindAdd<Shape>::ToDatabase(*Database, TBaseToldanDataBase::kSheetGraphics, shape);
    return;
  }
  // While a component is open its part count is one more than its number of parts, so PARTCOUNT=3
  // allows owners 1 and 2. A graphic with a display mode key, or without an owner part, is not
  // placed in a component.
  if (!ok || displayMode || ownerPart <= 0 || ownerPart > Component->GetPartCount() - 1) return;
  // A part number the component does not have places nothing.
  if (schematic::TPart* part = Component->FindPart(ownerPart)) TKindAdd<Shape>::ToPart(*part, shape);
}

void TReadSCHStream::ReadSheetRecord() {
  // Line is overwritten by the next record, but LoadSheetFont needs these keys for later texts.
  // The copy is split again so that the saved fields point into the copy and not into Line.
  SavedSheetLine = Line;
  SplitLine(SavedSheetLine, SavedSheetFields);
  // Drops the RECORD field, as ReadRecordLine does for Fields.
  if (!SavedSheetFields.empty()) SavedSheetFields.erase(SavedSheetFields.begin());
  schematic::TToldanOption& option = *Database->GetOption();
  schematic::TGridGroup& grid = *option.GetGridGroup();
  // Clears the switches first, so a flag missing from the record means off and nothing remains
  // from an earlier sheet record. Reference zones are not cleared here: without their key the
  // option keeps its value.
  grid.SetElectricalEnabled(0);
  grid.SetSnapEnabled(0);
  grid.SetVisibleEnabled(0);
  option.SetStandardStyle(0);
  option.SetTitleStyle(0);
  option.SetTitleBlock(0);
  option.SetOrientation(0);
  option.SetShowBorder(0);
  option.SetUseCustomStyle(0);
  // Fonts append to those already present, and the numbered keys below count from this point, so
  // they change just the fonts made by this record.
  const std::size_t firstNew = Fonts.size();
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    // Parsed up front for text fields as well; branches that need a number check the flag, and a
    // value that does not read leaves its option unchanged without ending the record.
    const bool number = ParseInt(field.Value, value);
    const std::int64_t scaled = static_cast<std::int64_t>(value) * kUnit;
    if (Is(field, "HOTSPOTGRIDON")) grid.SetElectricalEnabled(On(field));
    else if (Is(field, "HOTSPOTGRIDSIZE")) { if (number) grid.SetElectricalGridRange(Wrap(scaled)); }
    else if (Is(field, "SHEETSTYLE")) { if (number) option.SetStandardStyle(static_cast<std::uint8_t>(value)); }
    else if (Is(field, "SYSTEMFONT")) {
      if (number) {
        // Works wherever the SIZE and FONTNAME keys stand in the record, because the whole line
        // was saved before this loop began.
        LoadSheetFont(value);
        option.SetSystemFontId(static_cast<std::int16_t>(value));
      }
    }
    else if (Is(field, "DOCUMENTBORDERSTYLE")) { if (number) option.SetTitleStyle(static_cast<std::uint8_t>(value)); }
    else if (Is(field, "WORKSPACEORIENTATION")) { if (number) option.SetOrientation(static_cast<std::uint8_t>(value)); }
    else if (Is(field, "BORDERON")) option.SetShowBorder(On(field));
    else if (Is(field, "TITLEBLOCKON")) option.SetTitleBlock(On(field));
    else if (Is(field, "SHEETNUMBERSPACESIZE")) { if (number) option.SetSheetNumberSpaces(value); }
    else if (Is(field, "COLOR")) { if (number) option.SetBorderColor(static_cast<platform::TColor>(value)); }
    else if (Is(field, "AREACOLOR")) { if (number) option.SetSheetColor(static_cast<platform::TColor>(value)); }
    else if (Is(field, "SNAPGRIDON")) grid.SetSnapEnabled(On(field));
    else if (Is(field, "SNAPGRIDSIZE")) { if (number) grid.SetSnapGrid(Wrap(scaled)); }
    else if (Is(field, "VISIBLEGRIDON")) grid.SetVisibleEnabled(On(field));
    else if (Is(field, "VISIBLEGRIDSIZE")) { if (number) grid.SetVisibleGrid(Wrap(scaled)); }
    else if (Is(field, "CUSTOMX")) { if (number) option.SetCustomWidth(Wrap(scaled)); }
    else if (Is(field, "CUSTOMY")) { if (number) option.SetCustomHeight(Wrap(scaled)); }
    else if (Is(field, "USECUSTOMSHEET")) option.SetUseCustomStyle(On(field));
    else if (Is(field, "CUSTOMXZONES")) { if (number) option.SetXRegionCount(value); }
    else if (Is(field, "CUSTOMYZONES")) { if (number) option.SetYRegionCount(value); }
    else if (Is(field, "CUSTOMMARGINWIDTH")) { if (number) option.SetMarginWidth(Wrap(scaled)); }
    else if (Is(field, "REFERENCEZONESON")) option.SetShowReferenceZones(platform::SameText(field.Value, "F") ? 0 : 1);
    else if (Is(field, "DISPLAY_UNIT")) {
      if (!number) continue;
      // One number selects both the system and the unit inside it: 0 and 2 are imperial units 0
      // and 1, while 1, 3 and 5 are metric units 0, 1 and 2. Another value changes neither.
      switch (value) {
        case 0: option.SetUseImperial(1); option.SetImperialUnit(0); break;
        case 1: option.SetUseMetric(1); option.SetMetricUnit(0); break;
        case 2: option.SetUseImperial(1); option.SetImperialUnit(1); break;
        case 3: option.SetUseMetric(1); option.SetMetricUnit(1); break;
        case 5: option.SetUseMetric(1); option.SetMetricUnit(2); break;
        default: break;
      }
    } else if (Is(field, "FONTIDCOUNT")) {
      // A font id is a byte; more fonts than the line can name are refused.
      if (!number || value <= 0 || value > 255) continue;
      // Ids run from 1, as the numbered keys do. The entries exist from here on, so the font keys
      // have to follow the count to take effect.
      for (std::int32_t k = 1; k <= value; ++k) {
        schematic::files::TDFont font;
        font.DFontID = static_cast<std::uint8_t>(k);
        Fonts.push_back(font);
      }
    } else {
      // "SIZE"k, "FONTNAME"k, "ROTATION"k for the fonts this record made.
      std::string_view key = field.Key;
      std::int64_t k = 0;
      std::string_view stem;
      // Finds which stem the key starts with and reads the rest as the font number: "FONTNAME12"
      // gives FONTNAME and 12.
      for (std::string_view candidate : {std::string_view("SIZE"), std::string_view("FONTNAME"),
                                         std::string_view("ROTATION")}) {
        if (key.size() > candidate.size() && platform::SameText(key.substr(0, candidate.size()), candidate)) {
          std::int32_t index = 0;
          // The first character after the stem must be a digit, so a signed number such as
          // "SIZE-1" is not taken as a font key. The length test above keeps this index inside the
          // key.
          if (platform::TryStrToInt(key.substr(candidate.size()), index) && key[candidate.size()] >= '0' &&
              key[candidate.size()] <= '9') {
            stem = candidate;
            k = index;
          }
        }
      }
      // With FONTIDCOUNT=2, SIZE3 is skipped. A font key read before the count is skipped too,
      // since no font of this record exists yet.
      if (stem.empty() || k < 1 || static_cast<std::size_t>(k) > Fonts.size() - firstNew) continue;
      schematic::files::TDFont& font = Fonts[firstNew + static_cast<std::size_t>(k) - 1];
      if (stem == "SIZE") {
        if (number) font.DFontSize = Wrap(scaled);
      } else if (stem == "FONTNAME") {
        font.Font.Name = Text(field.Value);
      } else if (number && (value == 90 || value == 180 || value == 270)) {
        // Stored in quarter turns: 90, 180 and 270 become 1, 2 and 3. Other angles leave the
        // font's orientation as it was.
        font.byteOrientation = static_cast<std::uint8_t>(value / 90);
      }
    }
  }
}

// Opens a new component and keeps it aside; it reaches the database in EndComponent. A component
// still open at this point is replaced and so not added.
void TReadSCHStream::ReadComponent() {
  auto component = std::make_unique<schematic::TSchComponent>();
  component->SetLocalColors(0);
  component->SetSelected(0);
  // Pins are locked unless PINSMOVEABLE is "T"; the key has the opposite sense of the model's
  // flag.
  component->SetLockPins(1);
  component->SetShowAllPins(0);
  component->SetMirrored(0);
  // The id follows the last one in the database. This works because one component is open at a
  // time and it is added before the next one asks for an id.
  component->SetId(Database->GetLastComponentId() + 1);
  // The file's part count is one more than the number of parts. The default of 2 therefore makes a
  // single part when PARTCOUNT is missing.
  std::int32_t partCount = 2, orientation = 0, currentPart = 0;
  TPointKeys location;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    bool failed = false;
    const int coord = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (coord != 0) {
      failed = coord < 0;
    } else if (Is(field, "LIBREFERENCE")) {
      component->SetLibraryRef(Text(field.Value));
    } else if (Is(field, "COMPONENTDESCRIPTION")) {
      component->SetDescription(Text(field.Value));
    } else if (Is(field, "PARTCOUNT")) {
      failed = !ReadCount(field, Line.size(), value);
      if (!failed) partCount = value;
    } else if (Is(field, "CURRENTPARTID")) {
      failed = !ParseInt(field.Value, value);
      if (!failed) currentPart = value;
    } else if (Is(field, "SOURCELIBRARYNAME")) {
      component->SetLibrary(Text(field.Value));
    } else if (Is(field, "OVERIDECOLORS")) {
      component->SetLocalColors(On(field));
    } else if (Is(field, "SELECTION")) {
      // Being present is enough here; the value is not looked at.
      component->SetSelected(1);
    } else if (Is(field, "DESIGNATORLOCKED")) {
      component->SetLocked(On(field));
    } else if (Is(field, "PINSMOVEABLE")) {
      component->SetLockPins(On(field) ? 0 : 1);
    } else if (Is(field, "SHOWHIDDENPINS")) {
      component->SetShowAllPins(On(field));
    } else if (Is(field, "ISMIRRORED")) {
      component->SetMirrored(On(field));
    } else if (Is(field, "ORIENTATION")) {
      failed = !ParseInt(field.Value, value);
      if (!failed) {
        orientation = value;
        if (value >= 1 && value <= 3) component->SetOrientation(value * 90);
      }
    }
    // A number that does not read ends the fields but not the component: it is still opened with
    // what was read so far, and the rest keeps its defaults.
    if (failed) break;
  }
  component->SetPartCount(partCount);
  component->SetLocation(location.Point());
  if (partCount > 1) {
    // Ids run from 1 to partCount - 1, so PARTCOUNT=3 makes parts 1 and 2. Pins and graphics find
    // their part by this id through OWNERPARTID.
    for (std::int32_t k = 1; k < partCount; ++k) {
      component->AddNewPart();
      // The part just added is the last in the list.
      schematic::TPart* part = component->GetPart(component->GetPartListCount() - 1);
      part->SetId(k);
      // Parts take the component's place and rotation, 3 giving 270 degrees. With an orientation
      // outside 0 to 3 they are left as AddNewPart made them.
      if (orientation >= 0 && orientation <= 3) {
        part->SetLocation(location.Point());
        part->SetOrientation(orientation * 90);
      }
    }
    // Set again after the parts were added, so that the file's count is the one that stands until
    // EndComponent lowers it.
    component->SetPartCount(partCount);
    component->SetCurrentPart(currentPart);
    if (orientation >= 1 && orientation <= 3) component->SetOrientation(orientation * 90);
  }
  // From here on pins, graphics and texts go to this component. The pin state is reset with it,
  // otherwise a hidden net name or a pin count from an earlier component would be applied to this
  // one. NoComponent is cleared last, once Component is set.
  Component = std::move(component);
  WorkingPin = nullptr;
  LastPinOwnerPart = -1;
  SavedPinCount = -1;
  DropComponent = false;
  NoComponent = false;
}

// Builds one pin and copies it into the part that owns it, or into the component's parts 1 and up
// when the owner is -1. The fields are read in full before the connection end is worked out,
// because length and direction may come in either order.
void TReadSCHStream::ReadPin() {
  schematic::TPin pin;
  // Must come before the loop below, which takes the font name and style that this call leaves in
  // WorkingFont.
  const std::int32_t textSize = PinTextSize();
  for (schematic::TText* text : {&pin.GetNameText(), &pin.GetDesignatorText()}) {
    text->SetSize(textSize);
    platform::CanvasFont font = text->GetFont();
    font.Name = WorkingFont.Font.Name;
    font.Style = WorkingFont.Font.Style;
    text->SetFont(font);
  }
  // Owner -1 stands for a pin shared by the parts, and it also applies when OWNERPARTID is
  // missing.
  std::int32_t electrical = 0, ownerPart = -1, orientation = 0;
  // A pin without a display mode, or with mode 1, is accepted. This differs from the graphics,
  // where the mere presence of the key keeps a shape out of a part.
  bool displayAccepted = true, failed = false;
  TPointKeys location;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    const int coord = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (coord != 0) {
      failed = coord < 0;
    } else if (Is(field, "DESCRIPTION")) {
      pin.SetDescription(Text(field.Value));
    } else if (Is(field, "NAME")) {
      pin.GetNameText().SetText(Text(field.Value));
    } else if (Is(field, "DESIGNATOR")) {
      pin.GetDesignatorText().SetText(Text(field.Value));
    } else if (Is(field, "ELECTRICAL") || Is(field, "PINCONGLOMERATE") || Is(field, "OWNERPARTDISPLAYMODE") ||
               Is(field, "SYMBOL_OUTEREDGE") || Is(field, "OWNERPARTID") || Is(field, "SYMBOL_INNER") ||
               Is(field, "SYMBOL_OUTER") || Is(field, "SYMBOL_INNEREDGE") || Is(field, "PINLENGTH") ||
               Is(field, "COLOR")) {
      failed = !ParseInt(field.Value, value);
      if (failed) break;
      if (Is(field, "ELECTRICAL")) electrical = value;
      else if (Is(field, "PINCONGLOMERATE")) {
        // Packed bits: 4 shows the designator, 3 shows the name, 2 hides the pin, and the low two
        // are quarter turns. 57 is binary 111001, so both texts show, the pin is not hidden and
        // the direction is 90.
        pin.GetDesignatorText().SetVisible((value >> 4) & 1);
        pin.GetNameText().SetVisible((value >> 3) & 1);
        pin.SetHidden((value >> 2) & 1);
        orientation = (value & 3) * 90;
      } else if (Is(field, "OWNERPARTDISPLAYMODE")) displayAccepted = value == 1;
      else if (Is(field, "SYMBOL_OUTEREDGE")) pin.SetOutsideEdgeSymbol(static_cast<std::uint8_t>(value));
      else if (Is(field, "OWNERPARTID")) ownerPart = value;
      else if (Is(field, "SYMBOL_INNER")) pin.SetInsideSymbol(static_cast<std::uint8_t>(value));
      else if (Is(field, "SYMBOL_OUTER")) pin.SetOutsideSymbol(static_cast<std::uint8_t>(value));
      else if (Is(field, "SYMBOL_INNEREDGE")) pin.SetInsideEdgeSymbol(static_cast<std::uint8_t>(value));
      else if (Is(field, "PINLENGTH")) pin.SetLength(Wrap(static_cast<std::int64_t>(value) * kUnit));
      else pin.SetColor(static_cast<platform::TColor>(value));
    }
    if (failed) break;
  }
  // A type outside 0 to 7 leaves the pin with its default type.
  if (electrical >= 0 && electrical <= 7) pin.SetElectricalType(static_cast<std::uint8_t>(electrical));
  // The file gives the inner end and the direction outwards; the model keeps the
  // connection end and the direction back.
  const std::int32_t length = pin.GetLength();
  TPoint at = location.Point();
  // A pin at X 1000000 with length 300000 and direction 0 gets X 1300000 and orientation 180. The
  // direction is one of four values, since it comes from two bits, so the default case is 270.
  switch (orientation) {
    case 0: at.X = Wrap(static_cast<std::int64_t>(at.X) + length); pin.SetOrientation(180); break;
    case 90: at.Y = Wrap(static_cast<std::int64_t>(at.Y) + length); pin.SetOrientation(270); break;
    case 180: at.X = Wrap(static_cast<std::int64_t>(at.X) - length); pin.SetOrientation(0); break;
    default: at.Y = Wrap(static_cast<std::int64_t>(at.Y) - length); pin.SetOrientation(90); break;
  }
  pin.SetLocation(at);
  if (NoComponent) return;
  // Takes the flag that ReadComponent read from SHOWHIDDENPINS.
  pin.SetShowHidden(Component->GetShowAllPins());
  // One unreadable number in a pin keeps the entire component out of the database when
  // EndComponent runs.
  if (failed) DropComponent = true;
  const std::int32_t parts = Component->GetPartCount() - 1;
  // The display mode is checked just for a pin that names its part; a shared pin passes regardless
  // of it.
  if (!(ownerPart == -1 || (ownerPart > 0 && ownerPart <= parts && displayAccepted))) return;
  // Remembered for ReadParameter, which attaches a later hidden net name to this pin.
  LastPinOwnerPart = ownerPart;
  // Adds a copy unless the part already has a pin with the same designator text. The first such
  // repeat also records how many pins the part had, and EndComponent uses that number to cut a
  // one-part component back.
  auto addTo = [&](schematic::TPart& part) {
    for (const schematic::TPin* existing : part.GetPins()) {
      if (existing->GetDesignatorText().GetText() == pin.GetDesignatorText().GetText()) {
        if (SavedPinCount == -1) SavedPinCount = part.GetPinCount();
        return;
      }
    }
    part.AddCopyPin(&pin);
  };
  if (ownerPart == -1) {
    // Parts are looked up by id, not by list position, and a number with no part is skipped.
    for (std::int32_t k = 1; k <= parts; ++k)
      if (schematic::TPart* part = Component->FindPart(k)) addTo(*part);
  } else if (schematic::TPart* part = Component->FindPart(ownerPart)) {
    addTo(*part);
  }
  // Points at the copy held by the part and not at the local pin, which ends with this call. For a
  // shared pin the copy in part 1 is the one remembered. ReadComponent and EndComponent clear the
  // pointer before it could outlive its component.
  schematic::TPart* last = Component->FindPart(ownerPart == -1 ? 1 : ownerPart);
  WorkingPin = last != nullptr ? last->FindPin(last->GetPinCounter()) : nullptr;
}

// Common field loop of designators, sheet texts and parameters. Fills the text, hands back the
// NAME value so that the caller can decide what the text belongs to, and returns false when a
// number does not read. Fields after such a number are skipped.
bool TReadSCHStream::ReadTextKeys(schematic::TText& text, std::string& name, bool parameter, bool& hadFont) {
  text.SetVisible(1);
  text.SetOrientation(0);
  // Parameters have no anchor keys of their own here, so their justification stays at the default
  // of the text.
  if (!parameter) {
    text.SetHorizontalJustification(0);
    text.SetVerticalJustification(0);
  }
  hadFont = false;
  TPointKeys location;
  bool ok = true;
  // Parameter keys are compared with case, text keys without.
  auto key = [parameter](const TField& field, std::string_view name) {
    return parameter ? field.Key == name : platform::SameText(field.Key, name);
  };
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    // ReadCoord ignores case, so in parameter mode the upper-case "L" is checked first;
    // "location.x" is then no location key.
    const int coord = parameter && (field.Key.empty() || field.Key[0] != 'L')
                          ? 0
                          : location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (coord != 0) {
      ok = coord > 0;
    } else if (key(field, "ORIENTATION")) {
      ok = ParseInt(field.Value, value);
      if (ok && value >= 1 && value <= 3) text.SetOrientation(value * 90);
    } else if (key(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok) text.SetColor(static_cast<platform::TColor>(value));
    } else if (!parameter && key(field, "TEXTHORZANCHOR")) {
      ok = ParseInt(field.Value, value);
      if (ok) text.SetHorizontalJustification(static_cast<std::uint8_t>(value));
    } else if (!parameter && key(field, "TEXTVERTANCHOR")) {
      ok = ParseInt(field.Value, value);
      if (ok) text.SetVerticalJustification(static_cast<std::uint8_t>(value));
    } else if (key(field, "FONTID")) {
      ok = ParseInt(field.Value, value);
      if (ok) {
        hadFont = true;
        LoadSheetFont(value);
        // The size comes from the font table by id, while name and style come from the saved sheet
        // line through WorkingFont. An id missing from the table leaves the size as it was.
        if (const schematic::files::TDFont* font = FindFont(value)) text.SetSize(FontIdSize(*font));
        platform::CanvasFont canvasFont = text.GetFont();
        canvasFont.Name = WorkingFont.Font.Name;
        canvasFont.Style = WorkingFont.Font.Style;
        text.SetFont(canvasFont);
      }
    } else if (key(field, "TEXT")) {
      text.SetText(Text(field.Value));
    } else if (key(field, "NAME")) {
      name = Text(field.Value);
    } else if (key(field, "ISHIDDEN")) {
      // The key hides the text whatever its value is.
      text.SetVisible(0);
    }
    if (!ok) break;
  }
  // Set after the loop because X, Y and their fractions are separate fields; before that the point
  // is incomplete.
  text.SetLocation(location.Point());
  return ok;
}

void TReadSCHStream::ReadDesignator() {
  schematic::TText text;
  std::string name;
  bool hadFont = false;
  const bool ok = ReadTextKeys(text, name, false, hadFont);
  // The name is compared with case. A text with another name, or one read while no component is
  // open, is dropped.
  if (name != "Designator" || NoComponent || !ok) return;
  schematic::TText& designator = Component->GetDesignatorText();
  designator.Assign(&text);
  // The location is set on the target itself after Assign, so the place read from this record is
  // the one that stands.
  designator.SetLocation(text.GetLocation());
  // Kind, owner id and link point tie the text to the component. The id and location were set by
  // ReadComponent, so the component record must come first.
  designator.SetLinkKind(3);
  designator.SetOwnerId(Component->GetId());
  designator.SetLinkPoint(Component->GetLocation());
}

// Uses two parameter names: "Comment" fills the component's comment, "HiddenNetName" names the net
// of the pin read last. Parameters with other names are read and dropped.
void TReadSCHStream::ReadParameter() {
  schematic::TText text;
  std::string name;
  bool hadFont = false;
  const bool ok = ReadTextKeys(text, name, true, hadFont);
  if (platform::SameText(name, "Comment")) {
    if (NoComponent || !ok) return;
    schematic::TText& comment = Component->GetCommentText();
    comment.Assign(&text);
    comment.SetLinkKind(3);
    comment.SetOwnerId(Component->GetId());
    comment.SetLinkPoint(Component->GetLocation());
  } else if (platform::SameText(name, "HiddenNetName")) {
    // Before any pin of the open component there is no pin to name.
    if (NoComponent || WorkingPin == nullptr) return;
    WorkingPin->SetConnectTo(text.GetText());
    WorkingPin->SetConnectToUsed(1);
    // For a pin that belongs to one part, the part's latest pin is looked up again by id and given
    // the same net.
    if (LastPinOwnerPart > 0) {
      if (schematic::TPart* part = Component->FindPart(LastPinOwnerPart)) {
        if (schematic::TPin* pin = part->FindPin(part->GetPinCounter())) {
          pin->SetConnectTo(text.GetText());
          pin->SetConnectToUsed(1);
        }
      }
    }
  }
}

// Completes the open component and adds it to the database. An end record with no component open
// does nothing.
void TReadSCHStream::EndComponent() {
  if (NoComponent || Component == nullptr) return;
  // Turns the file's count into the real number of parts: PARTCOUNT=2 becomes 1. The one-part test
  // below relies on this having been done.
  Component->SetPartCount(Component->GetPartCount() - 1);
  if (!DropComponent) {
    // In a one-part component, a repeated designator cuts the pins back to those present when the
    // repeat was met.
    if (Component->GetPartCount() == 1 && SavedPinCount != -1) {
      if (schematic::TPart* first = Component->FindPart(1)) {
        // Goes from the highest number down, so the numbers still to be deleted do not shift. With
        // 5 pins and a saved count of 3, pins 5 and 4 go and 1 to 3 stay.
        for (std::int32_t id = first->GetPinCount(); id > SavedPinCount; --id) first->DeletePin(id);
      }
    }
    // The reader destroys its own object just below, so the database must not go on using this
    // pointer.
    Database->AddComponent(Component.get());
  }
  // Cleared for dropped components as well, so nothing leaks into the next one. With NoComponent
  // raised, graphics that follow go to the sheet.
  SavedPinCount = -1;
  Component.reset();
  WorkingPin = nullptr;
  DropComponent = false;
  NoComponent = true;
}

// Adds a footprint to the component added to the database last, so it has to follow that
// component's end record. Before the first component it does nothing.
void TReadSCHStream::ReadImplementation() {
  const std::int32_t count = Database->GetComponentCount();
  if (count <= 0) return;
  schematic::TSchComponent* component = Database->GetComponent(count - 1);
  std::string modelName, modelType;
  bool current = false;
  for (const TField& field : Fields) {
    if (Is(field, "MODELNAME")) modelName = Text(field.Value);
    else if (Is(field, "MODELTYPE")) modelType = Text(field.Value);
    else if (Is(field, "ISCURRENT")) current = field.Value == "T";
  }
  // Models of another type, or without a type, add no footprint.
  if (modelType.empty() || !platform::SameText(modelType, "Fotrel")) return;
  // Paired with the component's own library name; the record gives just the model name. The new
  // entry is then moved to the front when the record marks it as current.
  component->AddFootprint(modelName, component->GetLibrary());
  if (!current) return;
  // The current model moves to the front of the footprint list.
  std::vector<std::pair<std::string, std::string>> footprints;
  // Footprints are numbered from 1. The list is copied out because it is rebuilt in a new order
  // below.
  for (std::int32_t i = 1; i <= component->GetFootprintCount(); ++i)
    footprints.emplace_back(component->GetFootprint(i), component->GetFootprintSecond(i));
  // Both name and library are compared without case, and the first equal pair is taken, which may
  // be an earlier entry than the one just added.
  const auto front = std::find_if(footprints.begin(), footprints.end(), [&](const auto& entry) {
    return platform::SameText(entry.first, modelName) && platform::SameText(entry.second, component->GetLibrary());
  });
  // Nothing to move when the entry already leads the list.
  if (front == footprints.end() || front == footprints.begin()) return;
  // Moves one entry to the front and keeps the order of the rest: A, B, C with C current becomes
  // C, A, B.
  std::rotate(footprints.begin(), front, front + 1);
  component->ClearFootprints();
  for (const auto& entry : footprints) component->AddFootprint(entry.first, entry.second);
}

namespace {

// The owner keys of a graphic record: "OWNERPARTID" and "OWNERPARTDISPLAYMODE".
// 0 when the field is neither, 1 when read, -1 when the number failed.
int ReadOwner(const TField& field, std::int32_t& ownerPart, bool& displayMode) {
  // The key alone marks the graphic as belonging to a display mode; its value is not read.
  // PlaceGraphic then keeps it out of the component's parts.
  if (Is(field, "OWNERPARTDISPLAYMODE")) {
    displayMode = true;
    return 1;
  }
  if (!Is(field, "OWNERPARTID")) return 0;
  // A missing OWNERPARTID leaves the caller's -1, which places nothing in an open component.
  return ParseInt(field.Value, ownerPart) ? 1 : -1;
}

// The closed-figure keys. 0 when the field is none of them, 1 read, -1 failed.
int ReadClosed(const TField& field, schematic::TCloseShape& shape) {
  // Works on the common base of the filled figures, so the rectangle, ellipse, polygon, pie and
  // sheet symbol readers share it.
  std::int32_t value = 0;
  if (Is(field, "ISSOLID")) {
    shape.SetDrawSolid(On(field));
    return 1;
  }
  if (!Is(field, "LINEWIDTH") && !Is(field, "COLOR") && !Is(field, "AREACOLOR")) return 0;
  if (!ParseInt(field.Value, value)) return -1;
  // The width is cut to one byte, so 256 becomes 0.
  if (Is(field, "LINEWIDTH")) shape.SetLineWidth(static_cast<std::uint8_t>(value));
  else if (Is(field, "COLOR")) shape.SetBorderColor(static_cast<platform::TColor>(value));
  else shape.SetFillColor(static_cast<platform::TColor>(value));
  return 1;
}

}  // namespace

// Reads free text. Unlike ReadTextKeys, it takes name and style from the font table, and an
// unknown font id leaves the text's font unchanged.
void TReadSCHStream::ReadLabel() {
  schematic::TText text;
  std::int32_t ownerPart = -1;
  bool displayMode = false, ok = true;
  TPointKeys location;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "ORIENTATION")) {
      ok = ParseInt(field.Value, value);
      if (ok && value >= 0 && value <= 3) text.SetOrientation(value * 90);
    } else if (Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok) text.SetColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "FONTID")) {
      ok = ParseInt(field.Value, value);
      if (ok) {
        if (const schematic::files::TDFont* font = FindFont(value)) {
          text.SetSize(FontIdSize(*font));
          platform::CanvasFont canvasFont = text.GetFont();
          canvasFont.Name = font->Font.Name;
          canvasFont.Style = font->Font.Style;
          text.SetFont(canvasFont);
        }
        // The label itself does not use WorkingFont, but the size loaded here carries over to a
        // later font that has no SIZE key.
        LoadSheetFont(value);
      }
    } else if (Is(field, "TEXT")) {
      text.SetText(Text(field.Value));
    }
    if (!ok) break;
  }
  text.SetLocation(location.Point());
  PlaceGraphic(text, true, ownerPart, displayMode, ok);
}

// The model's line has two ends, so a polyline becomes one line per pair of neighbouring points.
// Style, width and colour are gathered once and copied to the pieces.
void TReadSCHStream::ReadPolyline() {
  schematic::TLine line;
  line.SetLineWidth(0);
  line.SetLineStyle(0);
  std::int32_t ownerPart = -1;
  bool displayMode = false, ok = true, counted = false;
  std::vector<TPoint> points;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    std::int64_t index = 0;
    const int read = ReadOwner(field, ownerPart, displayMode);
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "LINEWIDTH") || Is(field, "LINESTYLE") || Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok && Is(field, "LINEWIDTH")) line.SetLineWidth(static_cast<std::uint8_t>(value));
      if (ok && Is(field, "LINESTYLE")) line.SetLineStyle(static_cast<std::uint8_t>(value));
      if (ok && Is(field, "COLOR")) line.SetColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "LOCATIONCOUNT")) {
      // A negative count fails here, before it could become a huge unsigned size. Zero is allowed
      // and draws nothing.
      ok = ReadCount(field, Line.size(), value) && value >= 0;
      if (ok) {
        // Vertices need their slots first, so coordinates that come before the count are ignored.
        // A repeated count starts the points again at 0.
        points.assign(static_cast<std::size_t>(value), TPoint{0, 0});
        counted = true;
      }
    } else if (const char axis = IndexedKey(field.Key, {}, index); axis != 0 && counted) {
      // A coordinate that does not read drops the polyline even when its index is beyond the
      // count, since the number is checked first.
      ok = ParseInt(field.Value, value);
      // A vertex beyond the count is ignored.
      if (ok && index >= 1 && index <= static_cast<std::int64_t>(points.size()))
        (axis == 'X' ? points[index - 1].X : points[index - 1].Y) = Wrap(value * kUnit);
    }
    if (!ok) break;
  }
  // No piece has been placed yet at this point, so a failed record leaves no partial polyline
  // behind.
  if (!ok) return;
  // Three points give two lines. Starting at 1 means that a list with no point or a single point
  // gives none.
  for (std::size_t k = 1; k < points.size(); ++k) {
    schematic::TLine piece;
    piece.Assign(&line);
    piece.SetStartPoint(points[k - 1]);
    piece.SetEndPoint(points[k]);
    PlaceGraphic(piece, true, ownerPart, displayMode, true);
  }
}

// Stays one closed shape with its vertices, in contrast to the polyline, which is split into
// lines.
void TReadSCHStream::ReadPolygon() {
  schematic::TPolygon polygon;
  polygon.SetLineWidth(0);
  polygon.SetDrawSolid(0);
  polygon.SetTransparent(0);
  std::int32_t ownerPart = -1;
  bool displayMode = false, ok = true, allocated = false;
  std::vector<TPoint> points;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    std::int64_t index = 0;
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = ReadClosed(field, polygon);
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "TRANSPARENT")) {
      polygon.SetTransparent(On(field));
    } else if (Is(field, "LOCATIONCOUNT")) {
      ok = ReadCount(field, Line.size(), value);
      // The first positive count sizes the list and later ones are ignored, so vertices already
      // read are not wiped. Zero and negative counts leave it empty.
      if (ok && value > 0 && !allocated) {
        points.assign(static_cast<std::size_t>(value), TPoint{0, 0});
        allocated = true;
      }
    } else if (const char axis = IndexedKey(field.Key, {}, index); axis != 0) {
      ok = ParseInt(field.Value, value);
      if (ok && index >= 1 && index <= static_cast<std::int64_t>(points.size()))
        (axis == 'X' ? points[index - 1].X : points[index - 1].Y) = Wrap(value * kUnit);
    }
    if (!ok) break;
  }
  // After a failure the vertices are not stored; PlaceGraphic still gets the call but drops the
  // shape because ok is false.
  if (ok) {
    // The vertex count is set before the vertices so that they have places to go.
    polygon.SetVertexCount(static_cast<std::int32_t>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) polygon.SetVertex(static_cast<std::int32_t>(k), points[k]);
  }
  PlaceGraphic(polygon, true, ownerPart, displayMode, ok);
}

void TReadSCHStream::ReadEllipse() {
  schematic::TElliptical ellipse;
  ellipse.SetLineWidth(0);
  ellipse.SetDrawSolid(0);
  ellipse.SetTransparent(0);
  std::int32_t ownerPart = -1;
  bool displayMode = false, ok = true;
  TPointKeys location;
  TCoord radius, secondary;
  for (const TField& field : Fields) {
    // The readers are tried in turn until one returns something other than 0. A negative result
    // clears ok and ends the record, and a field that none of them knows is skipped.
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = ReadCoord(field, "RADIUS", radius);
    // The second radius is independent: without its key it stays 0 and does not follow RADIUS.
    if (read == 0) read = ReadCoord(field, "SECONDARYRADIUS", secondary);
    if (read == 0) read = ReadClosed(field, ellipse);
    if (read != 0) ok = read > 0;
    else if (Is(field, "TRANSPARENT")) ellipse.SetTransparent(On(field));
    if (!ok) break;
  }
  ellipse.SetCenter(location.Point());
  ellipse.SetXRadius(Wrap(radius.Value));
  ellipse.SetYRadius(Wrap(secondary.Value));
  PlaceGraphic(ellipse, true, ownerPart, displayMode, ok);
}

void TReadSCHStream::ReadPie() {
  schematic::TPieChart pie;
  pie.SetLineWidth(0);
  pie.SetDrawSolid(0);
  // Angles are in degrees times 10000 and both start at 0, unlike the arc, whose end defaults to a
  // full turn.
  std::int32_t ownerPart = -1, start = 0, end = 0;
  bool displayMode = false, ok = true;
  TPointKeys location;
  TCoord radius;
  for (const TField& field : Fields) {
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = ReadCoord(field, "RADIUS", radius);
    if (read == 0) read = ReadClosed(field, pie);
    if (read != 0) ok = read > 0;
    else if (Is(field, "STARTANGLE")) ok = ReadAngle(field, start);
    else if (Is(field, "ENDANGLE")) ok = ReadAngle(field, end);
    if (!ok) break;
  }
  pie.SetStartAngle(start);
  pie.SetEndAngle(end);
  pie.SetCenter(location.Point());
  pie.SetRadius(Wrap(radius.Value));
  PlaceGraphic(pie, true, ownerPart, displayMode, ok);
}

void TReadSCHStream::ReadRoundRectangle() {
  schematic::TRoundRectangle rectangle;
  rectangle.SetLineWidth(0);
  rectangle.SetDrawSolid(0);
  std::int32_t ownerPart = -1;
  bool displayMode = false, ok = true;
  TPointKeys location, corner;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = corner.Read(field, "CORNER.X", "CORNER.Y");
    if (read == 0) read = ReadClosed(field, rectangle);
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "CORNERXRADIUS") || Is(field, "CORNERYRADIUS")) {
      ok = ParseInt(field.Value, value);
      // Corner radii are whole file units; no "_FRAC" key is read for them.
      if (ok && Is(field, "CORNERXRADIUS")) rectangle.SetXRadius(Wrap(value * kUnit));
      if (ok && Is(field, "CORNERYRADIUS")) rectangle.SetYRadius(Wrap(value * kUnit));
    }
    if (!ok) break;
  }
  // The two corners are stored as the file gives them, without sorting them into lower left and
  // upper right.
  rectangle.SetLocation(location.Point());
  rectangle.SetCorner(corner.Point());
  PlaceGraphic(rectangle, true, ownerPart, displayMode, ok);
}

// An open curve, so width and colour are read here and not through ReadClosed, which works on
// filled figures.
void TReadSCHStream::ReadEllipticalArc() {
  schematic::TEllipticalArc arc;
  arc.SetLineWidth(0);
  std::int32_t ownerPart = -1, start = 0, end = 0;
  bool displayMode = false, ok = true;
  TPointKeys location;
  TCoord radius, secondary;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = ReadCoord(field, "RADIUS", radius);
    if (read == 0) read = ReadCoord(field, "SECONDARYRADIUS", secondary);
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "STARTANGLE")) {
      ok = ReadAngle(field, start);
    } else if (Is(field, "ENDANGLE")) {
      ok = ReadAngle(field, end);
    } else if (Is(field, "LINEWIDTH") || Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok && Is(field, "LINEWIDTH")) arc.SetLineWidth(static_cast<std::uint8_t>(value));
      if (ok && Is(field, "COLOR")) arc.SetColor(static_cast<platform::TColor>(value));
    }
    if (!ok) break;
  }
  arc.SetCenter(location.Point());
  arc.SetXRadius(Wrap(radius.Value));
  arc.SetYRadius(Wrap(secondary.Value));
  arc.SetStartAngle(start);
  arc.SetEndAngle(end);
  PlaceGraphic(arc, true, ownerPart, displayMode, ok);
}

void TReadSCHStream::ReadArc() {
  schematic::TArc arc;
  arc.SetLineWidth(0);
  // 360 degrees times 10000. An arc without angle keys is thus a full circle.
  std::int32_t ownerPart = -1, start = 0, end = 3600000;
  bool displayMode = false, ok = true;
  TPointKeys location;
  TCoord radius;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = ReadCoord(field, "RADIUS", radius);
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "STARTANGLE")) {
      ok = ReadAngle(field, start);
    } else if (Is(field, "ENDANGLE")) {
      ok = ReadAngle(field, end);
    } else if (Is(field, "LINEWIDTH") || Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok && Is(field, "LINEWIDTH")) arc.SetLineWidth(static_cast<std::uint8_t>(value));
      if (ok && Is(field, "COLOR")) arc.SetColor(static_cast<platform::TColor>(value));
    }
    if (!ok) break;
  }
  arc.SetStartAngle(start);
  arc.SetEndAngle(end);
  // Applied after the loop, when the whole parts and fractions have been added up. The same is
  // done on failure, where PlaceGraphic drops the arc.
  arc.SetCenter(location.Point());
  arc.SetRadius(Wrap(radius.Value));
  PlaceGraphic(arc, true, ownerPart, displayMode, ok);
}

void TReadSCHStream::ReadLine() {
  schematic::TLine line;
  line.SetVisible(1);
  line.SetLineStyle(0);
  line.SetLineWidth(0);
  std::int32_t ownerPart = -1;
  bool displayMode = false, ok = true;
  TPointKeys location, corner;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = corner.Read(field, "CORNER.X", "CORNER.Y");
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "LINEWIDTH") || Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok && Is(field, "LINEWIDTH")) line.SetLineWidth(static_cast<std::uint8_t>(value));
      if (ok && Is(field, "COLOR")) line.SetColor(static_cast<platform::TColor>(value));
    }
    if (!ok) break;
  }
  line.SetStartPoint(location.Point());
  line.SetEndPoint(corner.Point());
  // Passes false for templateTest, so the owner keys of the template are not looked at here and
  // the line goes to the sheet or to a part.
  PlaceGraphic(line, false, ownerPart, displayMode, ok);
}

void TReadSCHStream::ReadRectangle() {
  schematic::TRectangle rectangle;
  rectangle.SetLineWidth(0);
  rectangle.SetDrawSolid(0);
  rectangle.SetTransparent(0);
  std::int32_t ownerPart = -1;
  bool displayMode = false, ok = true;
  TPointKeys location, corner;
  for (const TField& field : Fields) {
    int read = ReadOwner(field, ownerPart, displayMode);
    if (read == 0) read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = corner.Read(field, "CORNER.X", "CORNER.Y");
    if (read == 0) read = ReadClosed(field, rectangle);
    if (read != 0) ok = read > 0;
    else if (Is(field, "TRANSPARENT")) rectangle.SetTransparent(On(field));
    if (!ok) break;
  }
  // Set once both points are complete; a missing corner key leaves that axis at 0.
  rectangle.SetLocation(location.Point());
  rectangle.SetCorner(corner.Point());
  PlaceGraphic(rectangle, true, ownerPart, displayMode, ok);
}

// Adds a sheet symbol and makes it the target of the sheet entries and texts that follow.
void TReadSCHStream::ReadSheetSymbol() {
  schematic::TSheetSymbol symbol;
  symbol.SetLineWidth(0);
  symbol.SetDrawSolid(0);
  symbol.SetShowHidden(0);
  symbol.SetSelected(0);
  bool ok = true;
  TPointKeys location;
  TCoord width, height;
  for (const TField& field : Fields) {
    int read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = ReadCoord(field, "XSIZE", width);
    if (read == 0) read = ReadCoord(field, "YSIZE", height);
    if (read == 0) read = ReadClosed(field, symbol);
    if (read != 0) ok = read > 0;
    else if (Is(field, "SHOWHIDDENFIELDS")) symbol.SetShowHidden(On(field));
    else if (Is(field, "SELECTION")) symbol.SetSelected(1);
    if (!ok) break;
  }
  // Cleared before the failure test, so entries and texts after an unreadable symbol are dropped
  // instead of landing on the symbol before it.
  CurrentSheetSymbol = nullptr;
  if (!ok) return;
  const TPoint at = location.Point();
  symbol.SetLocation(at);
  symbol.SetWidth(Wrap(width.Value));
  symbol.SetHeight(Wrap(height.Value));
  // The location is the top left corner and Y grows upwards. At (1000000, 5000000) with width
  // 2000000 and height 1000000, the bottom right is (3000000, 4000000).
  symbol.SetBottomRight({Wrap(at.X + width.Value), Wrap(at.Y - height.Value)});
  const std::int32_t id = Database->GetLastSheetSymbolId() + 1;
  symbol.SetId(id);
  Database->AddSheetSymbol(&symbol);
  // Looked up again in the database because the local symbol ends with this call. The search goes
  // by the last id, which was given to this symbol just above.
  CurrentSheetSymbol = Database->FindSheetSymbolById(Database->GetLastSheetSymbolId());
}

// Builds a named entry and places it on an edge of the current sheet symbol. Style, side and
// distance may come in either order, so the position is worked out after the loop.
void TReadSCHStream::ReadSheetEntry() {
  schematic::TSheetEntry entry;
  entry.SetIOType(0);
  entry.SetSelected(0);
  entry.SetSide(0);
  schematic::TText& name = entry.GetNameText();
  // Sets the size and loads font 1 into WorkingFont for the two lines that copy name and style
  // below.
  name.SetSize(PinTextSize());
  platform::CanvasFont font = name.GetFont();
  font.Name = WorkingFont.Font.Name;
  font.Style = WorkingFont.Font.Style;
  name.SetFont(font);
  // The COLOR key goes to the entry's border, so the name keeps this colour.
  name.SetColor(255);
  std::int32_t side = 0;
  std::int64_t position = 0;
  bool ok = true;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    if (Is(field, "STYLE") || Is(field, "SIDE") || Is(field, "DISTANCEFROMTOP") || Is(field, "COLOR") ||
        Is(field, "AREACOLOR")) {
      ok = ParseInt(field.Value, value);
      // Leaves the field loop with ok false, and the entry is then not added.
      if (!ok) break;
      if (Is(field, "STYLE")) entry.SetIOType(static_cast<std::uint8_t>(value));
      else if (Is(field, "SIDE")) side = value;
      else if (Is(field, "DISTANCEFROMTOP")) position = static_cast<std::int64_t>(value) * 1000000;
      else if (Is(field, "COLOR")) entry.SetBorderColor(static_cast<platform::TColor>(value));
      else entry.SetFillColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "SELECTION")) {
      entry.SetSelected(1);
    } else if (Is(field, "NAME")) {
      name.SetText(Text(field.Value));
    }
  }
  // An entry before any sheet symbol has no edge to sit on.
  if (CurrentSheetSymbol == nullptr || !ok) return;
  // The unknown side is kept as read, although the location falls back to the symbol's corner for
  // it.
  entry.SetSide(static_cast<std::uint8_t>(side));
  entry.SetPosition(Wrap(position));
  const TPoint corner = CurrentSheetSymbol->GetLocation();
  // Widened to 64 bits so that the sums below are complete before Wrap narrows them.
  const std::int64_t x = corner.X, y = corner.Y;
  const std::int64_t w = CurrentSheetSymbol->GetWidth(), h = CurrentSheetSymbol->GetHeight();
  TPoint at{0, 0};
  // Sides 0 and 1 are the left and right edges, measured down from the top; 2 and 3 are the top
  // and bottom edges, measured from the left. DISTANCEFROMTOP=3 is 3000000, so on side 0 of a
  // symbol at (0, 5000000) the entry sits at (0, 2000000).
  switch (side) {
    case 0: at = {Wrap(x), Wrap(y - position)}; break;
    case 1: at = {Wrap(x + w), Wrap(y - position)}; break;
    case 2: at = {Wrap(x + position), Wrap(y)}; break;
    case 3: at = {Wrap(x + position), Wrap(y - h)}; break;
    default: at = {Wrap(x), Wrap(y)}; break;
  }
  entry.SetLocation(at);
  entry.SetVisible(1);
  CurrentSheetSymbol->AddEntryCopy(&entry);
}

// Record 32 gives the symbol's designator and 33 its file name; both go to the symbol read last.
// Without such a symbol the text is dropped.
void TReadSCHStream::ReadSheetText(bool fileName) {
  schematic::TText text;
  std::string name;
  bool hadFont = false;
  const bool ok = ReadTextKeys(text, name, false, hadFont);
  if (CurrentSheetSymbol == nullptr || !ok) return;
  schematic::TText& target =
      fileName ? CurrentSheetSymbol->GetFileNameText() : CurrentSheetSymbol->GetDesignatorText();
  target.Assign(&text);
  target.SetLocation(text.GetLocation());
  // The same three links as for a component's designator, with the kind used here for sheet
  // symbols. Owner id and link point come from the symbol, so it must already have its id.
  target.SetLinkKind(42);
  target.SetOwnerId(CurrentSheetSymbol->GetId());
  target.SetLinkPoint(CurrentSheetSymbol->GetLocation());
}

void TReadSCHStream::ReadPowerPort() {
  schematic::TPowerPort port;
  port.SetStyle(0);
  port.SetOrientation(0);
  port.SetSelected(0);
  schematic::TText& name = port.GetNameText();
  // As with pins, the size call loads the font that the next lines copy.
  name.SetSize(PinTextSize());
  platform::CanvasFont font = name.GetFont();
  font.Name = WorkingFont.Font.Name;
  font.Style = WorkingFont.Font.Style;
  name.SetFont(font);
  name.SetColor(255);
  bool ok = true;
  TPointKeys location;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    const int read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "STYLE") || Is(field, "ORIENTATION") || Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok && Is(field, "STYLE")) port.SetStyle(static_cast<std::uint8_t>(value));
      // 0 needs no case, since the orientation was set to 0 at the start; values above 3 leave it
      // there.
      if (ok && Is(field, "ORIENTATION") && value >= 1 && value <= 3) port.SetOrientation(value * 90);
      if (ok && Is(field, "COLOR")) port.SetColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "SELECTION")) {
      port.SetSelected(1);
    } else if (Is(field, "TEXT")) {
      name.SetText(Text(field.Value));
    }
    if (!ok) break;
  }
  port.SetLocation(location.Point());
  if (!ok) return;
  // The id is taken after the failure test, right before the port is added, so dropped records use
  // up no ids.
  port.SetId(Database->GetLastPowerPortId() + 1);
  Database->AddPowerPort(&port);
}

// Reads a port, then turns the file's style, I/O type and alignment into the model's I/O type,
// rotation and end point. The location depends on the length and on the final type, so it is set
// last.
void TReadSCHStream::ReadPort() {
  schematic::TPort port;
  port.SetStyle(0);
  port.SetIOType(0);
  port.SetAlignment(0);
  port.SetSelected(0);
  schematic::TText& name = port.GetNameText();
  name.SetSize(PinTextSize());
  platform::CanvasFont font = name.GetFont();
  font.Name = WorkingFont.Font.Name;
  font.Style = WorkingFont.Font.Style;
  name.SetFont(font);
  name.SetColor(255);
  std::int32_t style = 0, ioType = 0, alignment = 0;
  bool ok = true;
  TPointKeys location;
  TCoord length;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    int read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    // The file's WIDTH is the length along the port, and it may have a fraction.
    if (read == 0) read = ReadCoord(field, "WIDTH", length);
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "STYLE") || Is(field, "IOTYPE") || Is(field, "ALIGNMENT") || Is(field, "COLOR") ||
               Is(field, "AREACOLOR")) {
      ok = ParseInt(field.Value, value);
      if (!ok) break;
      if (Is(field, "STYLE")) style = value;
      else if (Is(field, "IOTYPE")) ioType = value;
      else if (Is(field, "ALIGNMENT")) alignment = value;
      else if (Is(field, "COLOR")) port.SetBorderColor(static_cast<platform::TColor>(value));
      else port.SetFillColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "SELECTION")) {
      port.SetSelected(1);
    } else if (Is(field, "NAME")) {
      name.SetText(Text(field.Value));
    }
    if (!ok) break;
  }
  if (!ok) return;
  const std::int32_t portLength = Wrap(length.Value);
  port.SetLength(portLength);
  // The file's style and I/O type into the model's I/O type and rotation.
  std::int32_t type = ioType;
  std::int32_t rotation = 0;
  // Styles 0 to 3 give type 1 and styles 4 to 7 give type 2, unless the I/O type is 3 or more,
  // which gives 3 in both groups. A style outside 0 to 7 keeps the file's I/O type.
  if (style >= 0 && style <= 3) type = ioType >= 3 ? 3 : 1;
  else if (style >= 4 && style <= 7) type = ioType >= 3 ? 3 : 2, rotation = 90;
  // Styles outside 0 to 3 count as vertical, including negative ones.
  const bool vertical = style < 0 || style > 3;
  // Exchanges alignments 1 and 2 and leaves others as they are, for the cases where the rotation
  // reverses the text's ends.
  auto swapped = [](std::int32_t a) { return a == 1 ? 2 : a == 2 ? 1 : a; };
  TPoint at = location.Point();
  switch (type) {
    case 0:
    case 3:
      // The comma keeps both assignments under the if; a further statement after a semicolon would
      // need braces. Style 5 with I/O type 3 ends up with rotation 90 and swapped alignment.
      if (vertical) rotation = 90, alignment = swapped(alignment);
      else rotation = 0;
      break;
    case 1:
      // With a rotation of 270 the port extends from its other end, so the location moves by the
      // length. Style 8 with I/O type 1, Y 1000000 and length 500000 gives Y 1500000.
      if (vertical) rotation = 270, at.Y = Wrap(static_cast<std::int64_t>(at.Y) + portLength);
      else rotation = 0;
      break;
    case 2:
      if (vertical) rotation = 90, alignment = swapped(alignment);
      else rotation = 180, at.X = Wrap(static_cast<std::int64_t>(at.X) + portLength), alignment = swapped(alignment);
      break;
    default: break;
  }
  // The style is stored as read; the new type and rotation do not change it.
  port.SetStyle(static_cast<std::uint8_t>(style));
  port.SetIOType(static_cast<std::uint8_t>(type));
  port.SetAlignment(static_cast<std::uint8_t>(alignment));
  port.SetOrientation(rotation);
  port.SetLocation(at);
  port.SetId(Database->GetLastPortId() + 1);
  Database->AddPort(&port);
}

// Adds a mark with a place and a colour. A number that does not read drops it before an id is
// taken.
void TReadSCHStream::ReadNoERC() {
  schematic::TNoERC mark;
  mark.SetSelected(0);
  bool ok = true;
  TPointKeys location;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    const int read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok) mark.SetColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "SELECTION")) {
      mark.SetSelected(1);
    }
    if (!ok) break;
  }
  if (!ok) return;
  mark.SetLocation(location.Point());
  mark.SetVisible(1);
  mark.SetId(Database->GetLastNoERCId() + 1);
  Database->AddNoERC(&mark);
}

void TReadSCHStream::ReadNetLabel() {
  schematic::TNetLabel label;
  bool ok = true;
  TPointKeys location;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    const int read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "ORIENTATION") || Is(field, "COLOR") || Is(field, "FONTID")) {
      ok = ParseInt(field.Value, value);
      // Quarter turns: 3 gives 270. Numbers outside 0 to 3 leave the label's orientation alone.
      if (ok && Is(field, "ORIENTATION") && value >= 0 && value <= 3) label.SetOrientation(value * 90);
      if (ok && Is(field, "COLOR")) label.SetColor(static_cast<platform::TColor>(value));
      if (ok && Is(field, "FONTID")) {
        LoadSheetFont(value);
        // Three quarters of the file size: SIZE 10 gives 750000, against 660000 for a free label
        // and 500000 for a pin name. LoadSheetFont must run first, as both size and font come from
        // WorkingFont.
        label.SetSize(static_cast<std::int32_t>(platform::Round(WorkingFont.Size * 3.0L / 4)));
        label.SetFont(WorkingFont.Font);
      }
    } else if (Is(field, "TEXT")) {
      label.SetNetName(Text(field.Value));
    }
    if (!ok) break;
  }
  label.SetLocation(location.Point());
  if (!ok) return;
  label.SetId(Database->GetLastNetLabelId() + 1);
  Database->AddNetLabel(&label);
}

// Reads a bus or a wire as a chain of points and stores it as one object with a segment between
// neighbours. Two passes over the fields let the point count stand anywhere in the record.
template <class Segmented, class Segment>
void TReadSCHStream::ReadSegmented(bool bus) {
  Segmented line;
  std::vector<TPoint> points;
  std::vector<TCoord> xs, ys;
  bool ok = true;
  for (const TField& field : Fields) {
    if (!Is(field, "LOCATIONCOUNT")) continue;
    std::int32_t count = 0;
    // Refuses negative counts and counts larger than the line's length before any slot is
    // allocated.
    ok = ReadCount(field, Line.size(), count) && count >= 0;
    if (!ok) break;
    xs.assign(static_cast<std::size_t>(count), TCoord{});
    ys.assign(static_cast<std::size_t>(count), TCoord{});
  }
  if (!ok) return;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    std::int64_t index = 0;
    if (Is(field, "LINEWIDTH") || Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok && Is(field, "LINEWIDTH")) line.SetWidth(static_cast<std::uint8_t>(value));
      if (ok && Is(field, "COLOR")) line.SetColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "SELECTION")) {
      line.SetSelected(1);
    } else if (const char frac = IndexedKey(field.Key, "_FRAC", index); frac != 0) {
      // Points outside the count are skipped. When the count is missing both lists are empty, so
      // no point is accepted.
      if (index >= 1 && index <= static_cast<std::int64_t>(xs.size())) {
        TCoord& coord = frac == 'X' ? xs[index - 1] : ys[index - 1];
        std::int32_t fraction = 0;
        ok = ParseInt(field.Value, fraction);
        // Fractions add to the point as in ReadCoord: X2=4 followed by X2_FRAC=25000 gives 425000.
        coord.Value += ok ? fraction : coord.LastFraction;
        if (ok) coord.LastFraction = fraction;
      }
    } else if (const char axis = IndexedKey(field.Key, {}, index); axis != 0) {
      // The whole number replaces the point's total, so it has to come before its fraction.
      ok = ParseInt(field.Value, value);
      if (ok && index >= 1 && index <= static_cast<std::int64_t>(xs.size()))
        (axis == 'X' ? xs[index - 1] : ys[index - 1]).Value = value * kUnit;
    }
    if (!ok) break;
  }
  if (!ok) return;
  // Written as k + 1 < size because size - 1 would wrap around for an empty list. With fewer than
  // two points the line has no segments but is still added, and ReadJunction allows for such
  // wires.
  for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
    Segment segment;
    segment.SetStartPoint({Wrap(xs[k].Value), Wrap(ys[k].Value)});
    segment.SetEndPoint({Wrap(xs[k + 1].Value), Wrap(ys[k + 1].Value)});
    line.AppendSegmentCopy(&segment);
  }
  if (bus) {
    line.SetId(Database->GetLastBusId() + 1);
    // Both branches are compiled for both types, and AddBus does not take a wire; if constexpr
    // leaves out the call that does not fit. The bus flag must agree with the template arguments,
    // as it does in DispatchRecord.
    if constexpr (std::is_same_v<Segmented, schematic::TBus>) Database->AddBus(&line);
  } else {
    line.SetId(Database->GetLastWireId() + 1);
    if constexpr (std::is_same_v<Segmented, schematic::TWire>) Database->AddWire(&line);
  }
}

// A junction with a LOCKED key becomes an object of its own. One without it adds nothing to the
// database and just passes its look to wires that end at its location, so those wires must have
// been read before.
void TReadSCHStream::ReadJunction() {
  schematic::TJunction junction;
  junction.SetSelected(0);
  junction.SetSizeIndex(0);
  bool ok = true, locked = false;
  TPointKeys location;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    const int read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "SIZE") || Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok && Is(field, "SIZE")) junction.SetSizeIndex(static_cast<std::uint8_t>(value));
      if (ok && Is(field, "COLOR")) junction.SetColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "SELECTION")) {
      junction.SetSelected(1);
    } else if (Is(field, "LOCKED")) {
      // The key's presence decides; its value is not checked.
      locked = true;
    }
    if (!ok) break;
  }
  junction.SetLocation(location.Point());
  if (!ok) return;
  if (locked) {
    junction.SetId(Database->GetLastJunctionId() + 1);
    Database->AddJunction(&junction);
    return;
  }
  // A junction at a wire's end gives its look to that wire's connection junction.
  for (std::int32_t i = 0; i < Database->GetWireCount(); ++i) {
    schematic::TWire* wire = Database->GetWire(i);
    // Guards the access to the last segment, since a wire read with fewer than two points has
    // none.
    if (wire->GetSegmentCount() == 0) continue;
    const schematic::TBaseSeg* last = wire->GetSegment(wire->GetSegmentCount() - 1);
    // The last segment must end exactly at the junction and must not also start there, which
    // leaves out segments of zero length. Other points of the wire, its first one included, are
    // not compared.
    if (last->GetEndPoint() != junction.GetLocation() || last->GetStartPoint() == junction.GetLocation()) continue;
    schematic::TJunction& node = wire->GetEndNode();
    // The loop goes on after a match, so when several wires end at this point they take over the
    // same look.
    node.SetSizeIndex(junction.GetSizeIndex());
    node.SetVisible(junction.GetVisible());
    node.SetSelected(junction.GetSelected());
    node.SetColor(junction.GetColor());
    node.SetLocation(junction.GetLocation());
  }
}

// Reads a short line from its location to its corner and adds it under the next bus entry id,
// unless a number did not read.
void TReadSCHStream::ReadBusEntry() {
  schematic::TBusEntry entry;
  entry.SetSelected(0);
  entry.SetLineWidth(0);
  bool ok = true;
  TPointKeys location, corner;
  for (const TField& field : Fields) {
    std::int32_t value = 0;
    int read = location.Read(field, "LOCATION.X", "LOCATION.Y");
    if (read == 0) read = corner.Read(field, "CORNER.X", "CORNER.Y");
    if (read != 0) {
      ok = read > 0;
    } else if (Is(field, "LINEWIDTH") || Is(field, "COLOR")) {
      ok = ParseInt(field.Value, value);
      if (ok && Is(field, "LINEWIDTH")) entry.SetLineWidth(static_cast<std::uint8_t>(value));
      if (ok && Is(field, "COLOR")) entry.SetColor(static_cast<platform::TColor>(value));
    } else if (Is(field, "SELECTION")) {
      entry.SetSelected(1);
    }
    if (!ok) break;
  }
  entry.SetStartPoint(location.Point());
  entry.SetEndPoint(corner.Point());
  if (!ok) return;
  entry.SetId(Database->GetLastBusEntryId() + 1);
  Database->AddBusEntry(&entry);
}

}  // namespace intaker
