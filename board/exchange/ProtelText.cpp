// The Protel Text record: free texts, and the designator and comment texts of
// components.
#include "board/exchange/ReadPCBStream.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Reads one text record field by field into a local text, then works out where it belongs. The
// file's anchor is first turned into the text's own location, shifted along Y and rotated about
// the anchor. A record without COMPONENT then goes to the board's database; one with it becomes
// the component's designator or comment, or a text of its footprint. Nothing reaches the board
// until the fields are read, so a number that fails to parse drops the whole record.
enum class TTextKind { Other, Comment, Designator };

// Multiplies in extended precision and rounds once at the end, so 1000000 gives 400000.
std::int32_t ScaledHeight(std::int32_t height) {
  return platform::RoundToInt(static_cast<platform::Extended>(height) * 0.4L);
}

}  // namespace

void TReadPCBStream::ReadTextRecord() {
  TPCBText text;
  platform::CanvasFont font = text.GetFont();
  font.Name = "Times New Roman";
  text.SetFont(font);
  ComponentRecord = false;
  std::int32_t componentID = 0;
  TPoint anchor{0, 0};
  std::int32_t heightValue = 0;
  std::int32_t rotation = 0;
  TTextKind kind = TTextKind::Other;
  bool ok = true;
  while (ok && Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    if (platform::SameText(key, "COMPONENT")) {
      if ((ok = ParseInteger(value, number))) {
        ComponentRecord = true;
        // Component IDs run one above the file's numbers: COMPONENT=0 looks up component 1. ID 0
        // is the component that ReadFreeVia adds free pads to.
        componentID = number + 1;
      }
    } else if (platform::SameText(key, "SELECTION")) {
      text.SetSelected(platform::SameText(value, "True") ? 1 : 0);
    } else if (platform::SameText(key, "LAYER")) {
      text.SetLayer(LayerNameToCode(value));
    } else if (platform::SameText(key, "LOCKED")) {
      text.SetLocked(platform::SameText(value, "TRUE") ? 1 : 0);
    } else if (platform::SameText(key, "X")) {
      ok = ReadBoardLength(value, anchor.X);
    } else if (platform::SameText(key, "Y")) {
      ok = ReadBoardLength(value, anchor.Y);
    } else if (platform::SameText(key, "ROTATION")) {
      if ((ok = ParseAngle(value, rotation))) text.SetRotation(rotation);
    } else if (platform::SameText(key, "FONT")) {
      text.SetHeight(1000000);
      font = text.GetFont();
      font.Name = platform::SameText(value, "DEFAULT")     ? "Times New Roman"
                  : platform::SameText(value, "SANSSERIF") ? "Ms Sans Serif"
                                                           : "Ms Serif";
      text.SetFont(font);
    } else if (platform::SameText(key, "MIRROR")) {
      text.SetMirror(platform::SameText(value, "true") ? 1 : 0);
    } else if (platform::SameText(key, "TEXT")) {
      text.SetText(value);
    } else if (platform::SameText(key, "HEIGHT")) {
      ok = ReadBoardLength(value, heightValue);
    } else if (platform::SameText(key, "COMMENT")) {
      // Another value leaves the kind alone, so COMMENT=False after DESIGNATOR=True still gives a
      // designator. If both are True, the later field wins.
      if (platform::SameText(value, "True")) kind = TTextKind::Comment;
    } else if (platform::SameText(key, "DESIGNATOR")) {
      if (platform::SameText(value, "True")) kind = TTextKind::Designator;
    }
  }
  if (!ok) return;
  text.SetTextHeight(heightValue);
  // The location lies 1.1 text heights further along Y than the anchor: Y 500000 with height
  // 600000 gives 1160000. The sum is made in 64 bits and clamped, as it could overflow 32.
  TPoint location{anchor.X, platform::ClampToInt32(static_cast<std::int64_t>(anchor.Y) +
                                                   platform::Round(static_cast<platform::Extended>(heightValue) * 1.1L))};
  // Read back from the text, so a record without ROTATION uses the angle the text started with.
  // RotatePoint gets 90.0 for a stored 900000.
  rotation = text.GetRotation();
  if (rotation != 0) RotatePoint(&location, location.X, location.Y, anchor.X, anchor.Y, rotation / 10000.0);
  text.SetLocation(location);
  text.SetHeight(ScaledHeight(text.GetHeight()));
  if (!ComponentRecord) {
    if (text.GetLayer() >= 1 && text.GetLayer() <= 47) text.SetLayer(49);
    Db.AddText(&text);
    return;
  }
  TPCBComponent* component = Db.GetComponentSystem().FindComponentByID(componentID);
  if (component == nullptr) return;
  // Side 0 is the bottom. The side decides layer and mirroring here, overriding what LAYER and
  // MIRROR set.
  const bool bottom = component->GetSide() == 0;
  text.SetLayer(bottom ? 70 : 69);
  text.SetMirror(bottom ? 1 : 0);
  if (kind == TTextKind::Designator) return component->GetDesignator().Assign(&text);
  if (kind == TTextKind::Comment) return component->GetComment().Assign(&text);
  // Any other text of the component belongs in its footprint, mirrored back
  // for a bottom-side component and taken into the footprint's frame.
  TFootprint* footprint = component->GetFootprint();
  if (footprint == nullptr) return;
  if (bottom) {
    text.SetLocation(MirrorAboutComponent(text.GetLocation(), *component));
    text.SetLayer(Db.GetLayerStack().GetFlipLayer(text.GetLayer()));
  }
  // Has to follow the mirroring above, which works on the location while it is still in board
  // coordinates.
  text.MakeRelative(component->GetPosition(), component->GetRotation());
  footprint->AddText(&text);
}

}  // namespace board
