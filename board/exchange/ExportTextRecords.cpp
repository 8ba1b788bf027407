// The text section of the Protel/Altium writer: one "Text" record per free text,
// per footprint text moved onto the board, then per designator and comment, all
// numbered by one counter. The position written is the anchor moved toward the
// base of the text; the height is that of the text's font at its point size.
#include <algorithm>

#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBText.h"
#include "platform/Canvas.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/CodePage936.h"

namespace board {

namespace {

using platform::Extended;

// Rotations are held in ten-thousandths of a degree, as the division by 10000 in WriteRecord
// shows, so 3600000 is 360 degrees.
constexpr std::int32_t kTextFullTurn = 3600000;
// The limit counts UTF-8 characters, not bytes: 255 characters of three bytes each still pass as
// 765 bytes.
constexpr std::size_t kMaxTextCharacters = 255;
constexpr Extended kPi = 3.14159265358979323846L;

// The kind decides the size and position factors, whether a COMPONENT key is written, and whether
// the choice key is added.
enum class TTextRecordKind { Free, Footprint, DesignatorOrComment };

// The values of one Text record: the text's own fields, or those of its copy moved
// onto the board.
struct TTextRecordValues {
  std::uint8_t Selected = 0;
  std::uint8_t Locked = 0;
  std::int32_t Layer = 0;
  std::int32_t Rotation = 0;
  std::int32_t Height = 0;
  std::int32_t BoxHeight = 0;
  TPoint Location{0, 0};
  std::uint8_t Mirror = 0;
  // Text and Font point into the TPCBText the values were taken from, so a record must be written
  // while that text still exists.
  const std::string* Text = nullptr;
  const platform::CanvasFont* Font = nullptr;
};

// The values are matched to the fields by position, so a field added to or moved in
// TTextRecordValues needs the same change here.
TTextRecordValues TextValues(const TPCBText& text) {
  return {text.GetSelected(), text.GetLocked(), text.GetLayer(),      text.GetRotation(), text.GetHeight(),
          text.GetBoxHeight(), text.GetLocation(), text.GetMirror(), &text.GetText(),     &text.GetFont()};
}

// The first characters of a text, whole UTF-8 sequences only.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    const std::size_t length =
        platform::Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
    // A length of 0 is stepped over as one byte that counts as one character, otherwise the loop
    // would stop advancing on it.
    at += length == 0 ? 1 : length;
  }
  return text.substr(0, at);
}

class TTextSection {
 public:
  // The database pointer is dereferenced here, so it must not be null; WriteTexts tests for that
  // before it builds the section.
  TTextSection(const TExportPcbToAsscii& writer, TAsciiOutput& file)
      : Writer(writer), Database(*writer.GetDatabase()), File(file) {}

  void WriteBoardTexts() {
    const auto& planar = Database.GetPlanarSystem();
    for (std::int32_t i = 0; i < planar.GetTextCount(); ++i) {
      if (const TPCBText* text = planar.GetText(i)) WriteRecord(TextValues(*text), TTextRecordKind::Free, 0, "");
    }
  }

  void WriteFootprintTexts() {
    const TPCBComponentClass* components = AllComponentsOf(Database);
    if (components == nullptr) return;
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* component = components->GetComponent(i);
      if (component != nullptr) WriteTextsOfComponent(*component);
    }
  }

  void WriteDesignatorsAndComments() {
    const TPCBComponentClass* components = AllComponentsOf(Database);
    if (components == nullptr) return;
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* component = components->GetComponent(i);
      // Component 0 is the placeholder; as COMPONENT is written as ID minus 1, it would come out
      // as -1.
      if (component == nullptr || component->GetID() == 0) continue;
      WriteRecord(TextValues(component->GetDesignator()), TTextRecordKind::DesignatorOrComment, component->GetID(),
                  "DESIGNATOR");
      WriteRecord(TextValues(component->GetComment()), TTextRecordKind::DesignatorOrComment, component->GetID(),
                  "COMMENT");
    }
  }

 private:
  // A footprint text is held relative to its component: offset from its location,
  // rotation added to the component's; a bottom component mirrors it.
  void WriteTextsOfComponent(const TPCBComponent& component) {
    const TFootprint* footprint = component.GetFootprint();
    if (footprint == nullptr) return;
    const auto& planar = footprint->GetPlanarSystem();
    for (std::int32_t i = 0; i < planar.GetTextCount(); ++i) {
      const TPCBText* text = planar.GetText(i);
      if (text == nullptr) continue;
      TTextRecordValues v = TextValues(*text);
      // The text is first brought to board coordinates, because the mirroring below works on the
      // moved point.
      v.Location = MoveOntoBoard(v.Location, component);
      // The sum is formed in 64 bits and reduced to one turn: 2700000 + 1800000 = 4500000 becomes
      // 900000, which is 90 degrees.
      v.Rotation = static_cast<std::int32_t>(
          (static_cast<std::int64_t>(component.GetRotation()) + text->GetRotation()) % kTextFullTurn);
      // The remainder keeps the sign of the sum, so -900000 is lifted to 2700000 and the result
      // stays from 0 to 3599999.
      if (v.Rotation < 0) v.Rotation += kTextFullTurn;
      if (component.GetSide() == 0) {
        v.Location = MirrorAtComponent(v.Location, component);
        v.Layer = Database.GetLayerStack().GetFlipLayer(v.Layer);
        v.Mirror = 1;
      }
      WriteRecord(v, TTextRecordKind::Footprint, component.GetID(), "");
    }
  }

  void WriteRecord(const TTextRecordValues& v, TTextRecordKind kind, std::int32_t componentID, const char* choiceKey) {
    const bool free = kind == TTextRecordKind::Free;
    const Extended theta = v.Rotation / 10000.0L;
    const Extended radians = theta * kPi / 180;
    const Extended yFactor = free ? 0.65L : 0.6L;
    // At rotation 0 the sine is 0 and only Y drops; at 90 degrees only X grows. With a BoxHeight
    // of 1000000 a free text moves by 650000 down in the first case and 700000 along X in the
    // second. The sums stay in 64 bits until they are clamped for writing.
    const std::int64_t x = v.Location.X + platform::Round(0.7L * v.BoxHeight * platform::Sin(radians));
    const std::int64_t y = v.Location.Y - platform::Round(yFactor * v.BoxHeight * platform::Cos(radians));

    // A Height of 1000000 rounds to 10 points, and FontPixelHeight is then asked with 9. Below one
    // point the font is not asked and the rounded value itself serves as p.
    const std::int64_t points = platform::Round(v.Height / 100000.0L);
    const Extended p =
        points >= 1 ? FontPixelHeight(*v.Font, static_cast<std::int32_t>(points - 1)) : static_cast<Extended>(points);
    // With p = 20 a free text gets (20 - 0.7) * 10 * 0.75 = 144.75, other texts (20 - 0.3) * 10 =
    // 197.
    const Extended height = free ? (p - 0.7L) * 10 * 0.75L : (p - 0.3L) * 10;
    // The stroke width follows p but never falls below 4: p = 40 gives 7.94, written as 8, while p
    // = 10 gives 1.94 and is raised to 4.
    const std::int64_t width = std::max<std::int64_t>(4, platform::Round((p - 0.3L) * 0.2L));

    TAsciiRecordLine line;
    line.Start("Text");
    // Component IDs are written one lower, so ID 1 becomes COMPONENT 0; the cast comes first so
    // that the subtraction cannot overflow.
    if (!free) line.AddInt("COMPONENT", static_cast<std::int64_t>(componentID) - 1);
    line.AddInt("INDEXFORSAVE", Counter);
    line.Add("SELECTION", UpperFlagText(v.Selected));
    line.Add("LAYER", Writer.LayerKeyText(v.Layer));
    line.Add("LOCKED", UpperFlagText(v.Locked));
    line.AddMils("X", platform::ClampToInt32(x));
    line.AddMils("Y", platform::ClampToInt32(y));
    line.Add("HEIGHT", platform::FloatToStr(height) + "mil");
    line.Add("WIDTH", platform::IntToStr(width) + "mil");
    line.Add("ROTATION", RoundedAngleText(v.Rotation));
    line.Add("FONT", "SERIF");
    line.Add("TEXT", FirstCharacters(*v.Text, kMaxTextCharacters));
    if (kind == TTextRecordKind::DesignatorOrComment) line.Add(choiceKey, "TRUE");
    // Only the value 1 counts as mirrored. The spelling of the true value depends on the kind,
    // that of false does not.
    if (v.Mirror == 1) line.Add("MIRROR", free ? "True" : "true");
    else line.Add("MIRROR", "false");
    File.WriteLine(line);
    // Skipped texts never reach this method, so the numbers run from 0 without gaps.
    ++Counter;
  }

  const TExportPcbToAsscii& Writer;
  const TBrevanDatabase& Database;
  TAsciiOutput& File;
  // The three passes share this counter, so they must run on the same section object; a second one
  // would start again at 0.
  std::int32_t Counter = 0;
};

}  // namespace

void TExportPcbToAsscii::WriteTexts(TAsciiOutput& file) {
  if (Database == nullptr) return;
  TTextSection section(*this, file);
  section.WriteBoardTexts();
  section.WriteFootprintTexts();
  section.WriteDesignatorsAndComments();
}

}  // namespace board
