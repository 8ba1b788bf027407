// The Protel Pad record: a pad of a component, or a free pad of the placeholder
// component 0 when the record names no component. Its pad stack is its own
// until the end of the record, when it joins an equal one of the footprint.
#include "board/exchange/PadSides.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/tracks/ElecPad.h"
#include "geometry/GeoBasic.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Turns one pad record into a pad of a component found in the database. ReadPadRecord goes over
// the fields three times with the shared Cursor: first for the owning component, then in
// PeekPadStackMode for the stack mode, then to fill the pad. The mode must be set before the sizes
// arrive, because PadShape gives out top and bottom shapes only in modes 2 and 3. After the last
// field the pad is placed and mirrored, the shapes of unused sides are zeroed, a second pad at the
// same spot is given the opposite side, and the outline is refreshed.
constexpr std::int32_t kMiddle = 0;
constexpr std::int32_t kTop = 1;
constexpr std::int32_t kBottom = 48;

// The pad's shape for layer index 0 (middle), 1 (top) or 48 (bottom); the top
// and bottom shapes exist only in the layered stack modes. Found by position,
// so that a surface-mount flag does not redirect the lookup.
TPan* PadShape(const TElecPad& pad, std::int32_t layer) {
  // Either link, the footprint pad or its pad module, may be absent. The result is then null,
  // which the helpers below treat as nothing to change.
  TPad* footprintPad = pad.GetPad();
  TPadModule* stack = footprintPad != nullptr ? footprintPad->GetPadModule() : nullptr;
  if (stack == nullptr) return nullptr;
  if (layer == kMiddle) return stack->GetPan(0);
  if (stack->GetStackMode() != 2 && stack->GetStackMode() != 3) return nullptr;
  return stack->GetPan(layer == kTop ? 1 : 2);
}

// Takes a side out of use by giving its shape a size of 0 by 0; the shape itself stays in the
// stack, so shape positions 0, 1 and 2 keep their meaning.
void ZeroShape(const TElecPad& pad, std::int32_t layer) {
  if (TPan* shape = PadShape(pad, layer)) {
    shape->SetXSize(0);
    shape->SetYSize(0);
  }
}

void SetShapeSize(const TElecPad& pad, std::int32_t layer, bool x, std::int32_t value) {
  if (TPan* shape = PadShape(pad, layer)) {
    if (x) shape->SetXSize(value);
    else shape->SetYSize(value);
  }
}

void SetShapeKind(const TElecPad& pad, std::int32_t layer, std::uint8_t kind) {
  if (TPan* shape = PadShape(pad, layer)) shape->SetShape(kind);
}

// The pad keeps only one copper side of a top-middle-bottom stack.
void MakeOneSided(TElecPad& pad) {
  // Callers run this before ZeroShape: a stack in mode 1 has no top or bottom shape to offer, so
  // zeroing a side first would do nothing.
  pad.SetStackMode(2);
  pad.SetSurfaceMount(0);
}

}  // namespace

// Looks ahead for the stack mode and puts Cursor back, so the caller can read the same fields
// again. PADMODE "1" gives mode 2, "2" gives mode 3 and other values give mode 1.
std::uint8_t TReadPCBStream::PeekPadStackMode() {
  const std::int32_t saved = Cursor;
  std::uint8_t mode = 0;
  bool sized = false;
  while (Cursor <= LastIndex && mode == 0) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    if (platform::SameText(field.Key, "PADMODE")) {
      mode = field.Value == "1" ? 2 : field.Value == "2" ? 3 : 1;
    } else {
      // One size key for a single side is enough to show a layered pad, but it counts only when
      // the record has no PADMODE. The loop therefore goes on after a match, as PADMODE may still
      // follow.
      for (const char* key : {"TOPXSIZE", "MIDXSIZE", "BOTXSIZE", "TOPYSIZE", "MIDYSIZE", "BOTYSIZE"}) {
        if (platform::SameText(field.Key, key)) sized = true;
      }
    }
  }
  Cursor = saved;
  if (mode != 0) return mode;
  return sized ? 2 : 1;
}

void TReadPCBStream::MirrorBottomPadLocation(TElecPad& pad, const TPCBComponent& component, TPoint& point) {
  // Side 0 is the bottom; pads of a top component keep their location and rotation.
  if (component.GetSide() != 0) return;
  const std::int32_t r = pad.GetRotation();
  // Adds half a turn in units of 1/10000 degree: 900000 becomes 2700000, and 2700000 becomes
  // 900000 rather than passing a full turn.
  pad.SetRotation(r >= 1800000 && r <= 3600000 ? r - 1800000 : r + 1800000);
  const TPoint centre = component.GetPosition();
  const double angle = component.GetRotation() / 10000.0;
  TPoint turned{};
  // The mirror axis belongs to the unrotated component, so the point is turned back by the
  // component's angle, mirrored in X about the centre and turned forward again. With the centre at
  // X 1000 and no rotation, a pad at X 1300 lands at X 700.
  RotatePoint(&turned, point.X, point.Y, centre.X, centre.Y, -angle);
  turned.X = 2 * centre.X - turned.X;
  RotatePoint(&point, turned.X, turned.Y, centre.X, centre.Y, angle);
}

void TReadPCBStream::ClearUnusedPadSides(TElecPad& pad, TPCBComponent& component, std::string_view layerName) {
  const bool top = component.GetSide() != 0;
  // A pad on all layers or on the component's own side needs no clearing. What follows handles a
  // pad on the opposite side or with another layer name.
  if (platform::SameText(layerName, "MULTILAYER") || platform::SameText(layerName, top ? "TOP" : "BOTTOM")) return;
  component.SetPadLayerFlag(0);
  MakeOneSided(pad);
  if (top) {
    const bool bottom = platform::SameText(layerName, "BOTTOM");
    // Zeroes the side the pad is not on. For a top component, "BOTTOM" clears the top shape, and
    // another name clears the bottom shape, so the component's own side is kept.
    ZeroShape(pad, bottom ? kTop : kBottom);
  } else {
    const bool onTop = platform::SameText(layerName, "TOP");
    ZeroShape(pad, onTop ? kBottom : kTop);
  }
  ZeroShape(pad, kMiddle);
}

void TReadPCBStream::SplitStackedPadPair(bool newOnTop, std::uint8_t side, TElecPad& newPad, TElecPad& earlier) {
  // The side value serves only as a guard: with a value other than 0 or 1 both pads stay as they
  // are.
  if (side != 0 && side != 1) return;
  MakeOneSided(newPad);
  MakeOneSided(earlier);
  // Each pad keeps one side: the new one the side of its layer, the earlier
  // one the other.
  ZeroShape(earlier, kMiddle);
  // The two calls are opposites. With newOnTop set, the earlier pad loses its top shape and the
  // new one its bottom shape, so together they still cover both sides.
  ZeroShape(earlier, newOnTop ? kTop : kBottom);
  ZeroShape(newPad, kMiddle);
  ZeroShape(newPad, newOnTop ? kBottom : kTop);
}

void TReadPCBStream::PlacePadInComponent(TElecPad& pad, TPCBComponent& component, TPoint location) {
  // The mirrored location must be known before the pad is positioned, and the position before it
  // is written back to the footprint relative to the component. The point is passed by value, so
  // the caller's copy is unchanged.
  MirrorBottomPadLocation(pad, component, location);
  pad.SetPosition(location);
  pad.WriteBackToFootprint(component.GetPosition(), component.GetRotation());
  if (component.GetSide() == 0) pad.SetSide(0, component.GetPosition());
  if (TPadModule* stack = pad.GetPad() != nullptr ? pad.GetPad()->GetPadModule() : nullptr) {
    FlipPadStackShapes(*stack, component.GetSide(), Db.GetLayerStack());
  }
}

void TReadPCBStream::ReadPadRecord() {
  const std::int32_t start = Cursor;
  std::int32_t componentID = 0;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    if (!platform::SameText(field.Key, "COMPONENT")) continue;
    std::int32_t number = 0;
    // Component numbers are stored one higher than in the file, which leaves 0 for the
    // placeholder: file number 0 becomes 1. A missing, negative or unreadable number keeps 0.
    if (ParseInteger(field.Value, number) && number >= 0) componentID = number + 1;
    break;
  }
  Cursor = start;
  const std::uint8_t stackMode = PeekPadStackMode();
  TPCBComponentClass* all = Db.GetComponentSystem().AllComponents();
  TPCBComponent* component = all != nullptr ? all->FindComponentByID(componentID) : nullptr;
  if (component == nullptr) return;
  TElecPad* pad = component->AddNewFreePad();
  if (pad == nullptr) return;
  pad->SetComponentID(componentID);
  // Must precede the field loop, since the top and bottom sizes read there need a layered stack to
  // go into.
  pad->SetStackMode(stackMode);
  const bool layered = stackMode == 2 || stackMode == 3;
  const bool bottomSide = component->GetSide() == 0;

  TPoint location{0, 0};
  std::string designator;
  std::string layerName;
  std::uint8_t shapeKind = kPanRound;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    if (platform::SameText(key, "SELECTION")) {
      pad->SetSelected(platform::SameText(value, "FALSE") ? 0 : 1);
    } else if (platform::SameText(key, "NET")) {
      TNetClass* nets = Db.GetNetSystem().AllNets();
      if (ParseInteger(value, number) && number >= 0 && nets != nullptr) {
        // Uses the same shift by one as ReadNet. A number with no matching net leaves the pad's
        // net as it was.
        if (const TSingleNet* net = nets->FindNetByID(number + 1)) pad->SetNetID(net->GetNetID());
      }
    } else if (platform::SameText(key, "X")) {
      ReadBoardLength(value, location.X);
    } else if (platform::SameText(key, "Y")) {
      ReadBoardLength(value, location.Y);
    } else if (platform::SameText(key, "NAME")) {
      designator = platform::CutShortText(value, 32);
    } else if (platform::SameText(key, "TESTPOINT_TOP")) {
      if (platform::SameText(value, "TRUE")) pad->SetTestPointTop(1);
    } else if (platform::SameText(key, "TESTPOINT_BOTTOM")) {
      if (platform::SameText(value, "TRUE")) pad->SetTestPointBottom(1);
    } else if (platform::SameText(key, "HOLESIZE")) {
      if (ParseBoardLength(value, number)) {
        // One hole size fills both directions, which makes the hole as wide as it is long.
        pad->SetHoleSize(number);
        pad->SetHoleYSize(number);
      }
    } else if (platform::SameText(key, "ROTATION")) {
      if (ParseAngle(value, number)) {
        if (!bottomSide) {
          pad->SetRotation(number);
        } else {
          const std::int32_t c = component->GetRotation();
          // For a bottom component the angle is reflected about the component's own. With a
          // component angle of 0 and a pad angle of 900000, turned is 1800000 and the sum 4500000,
          // which comes down to 900000. MirrorBottomPadLocation later adds its half turn, giving
          // 2700000.
          const std::int32_t turned = c >= 1800000 && c <= 3600000 ? c - 1800000 : c + 1800000;
          // Taken in 64 bits and brought into one turn: a damaged angle must
          // not overflow.
          std::int64_t rotation = 2 * static_cast<std::int64_t>(turned) + 1800000 - number;
          rotation %= 3600000;
          if (rotation < 0) rotation += 3600000;
          pad->SetRotation(static_cast<std::int32_t>(rotation));
        }
      }
    } else if (platform::SameText(key, "PLATED")) {
      pad->SetPlated(value == "FALSE" ? 0 : 1);
    } else if (platform::SameText(key, "XSIZE") || platform::SameText(key, "YSIZE")) {
      const bool x = platform::SameText(key, "XSIZE");
      if (ParseBoardLength(value, number)) {
        // A size without a side goes to the middle shape and, in a layered stack, to both outer
        // ones too. A side key such as TOPXSIZE that comes later then replaces its own part.
        SetShapeSize(*pad, kMiddle, x, number);
        if (layered) {
          SetShapeSize(*pad, kTop, x, number);
          SetShapeSize(*pad, kBottom, x, number);
        }
      }
    } else if (platform::SameText(key, "SHAPE")) {
      if (platform::SameText(value, "ROUND")) shapeKind = kPanRound;
      if (platform::SameText(value, "RECTANGLE")) shapeKind = kPanRectangle;
      // An unlisted shape word repeats the kind held so far, which starts as round.
      SetShapeKind(*pad, kMiddle, shapeKind);
      if (layered) {
        SetShapeKind(*pad, kBottom, shapeKind);
        SetShapeKind(*pad, kTop, shapeKind);
      }
    } else if (key.size() == 8 && (platform::SameText(key.substr(1), "OPXSIZE") ||
                                   platform::SameText(key.substr(3), "XSIZE") ||
                                   platform::SameText(key.substr(3), "YSIZE"))) {
      // The test above checks only the end of the key, so the first three letters are matched
      // here; another prefix gives -1 and the field is passed over.
      const std::string_view side = std::string_view(key).substr(0, 3);
      const std::int32_t layer = platform::SameText(side, "TOP")   ? kTop
                                 : platform::SameText(side, "MID") ? kMiddle
                                 : platform::SameText(side, "BOT") ? kBottom
                                                                   : -1;
      if (layer >= 0 && ParseBoardLength(value, number)) {
        // The fourth letter picks the direction: TOPXSIZE sets the X size of the top shape,
        // BOTYSIZE the Y size of the bottom one.
        SetShapeSize(*pad, layer, platform::SameText(std::string_view(key).substr(3, 1), "X"), number);
      }
    } else if (key.size() == 8 && platform::SameText(std::string_view(key).substr(3), "SHAPE")) {
      const std::string_view side = std::string_view(key).substr(0, 3);
      const std::int32_t layer = platform::SameText(side, "TOP")   ? kTop
                                 : platform::SameText(side, "MID") ? kMiddle
                                 : platform::SameText(side, "BOT") ? kBottom
                                                                   : -1;
      if (layer >= 0) SetShapeKind(*pad, layer, platform::SameText(value, "RECTANGLE") ? kPanRectangle : kPanRound);
    } else if (key == "LAYER") {
      layerName = value;
    } else if (key == "CPEV") {
      if (value == "1") pad->SetPasteFromRules(1);
      if (value == "2") pad->SetPasteFromRules(0);
    } else if (key == "CSEV") {
      if (value == "1") pad->SetSolderFromRules(1);
      if (value == "2") pad->SetSolderFromRules(0);
    } else if (key == "CPE") {
      if (ParseBoardLength(value, number)) pad->SetPasteMaskExpansion(number);
    } else if (key == "CSE") {
      if (ParseBoardLength(value, number)) pad->SetSolderMaskExpansion(number);
    }
  }

  pad->SetPadName(designator);
  if (stackMode == 1) {
    // A simple pad on one layer is surface mounted; layered pads are kept out of that state even
    // when they sit on one side.
    pad->SetSurfaceMount(platform::SameText(layerName, "MULTILAYER") ? 0 : 1);
  } else {
    pad->SetSurfaceMount(0);
  }
  // The layer name is used after placing, because ClearUnusedPadSides compares it with the side of
  // the component and zeroes shapes that placing may have flipped.
  PlacePadInComponent(*pad, *component, location);
  ClearUnusedPadSides(*pad, *component, layerName);
  // Free pads in the placeholder component are neither paired with another pad nor merged with an
  // equal stack.
  if (component->GetID() != 0) {
    if (TElecPad* other = component->FindOtherPadAt(pad)) {
      component->SetPadLayerFlag(0);
      SplitStackedPadPair(platform::SameText(layerName, "TOP"), component->GetSide(), *pad, *other);
    }
    // Runs after the side clearing and the pair split, because both still change the shapes by
    // which stacks are compared.
    if (pad->GetPad() != nullptr) pad->GetPad()->MergeDuplicateStack(0);
  }
  pad->SetPadNumber(component->GetPadCount());
  // A free pad's file name is replaced by a running number: with a pad count of 3 it gets pad
  // number 3 and the name "2".
  if (component->GetID() == 0) pad->SetPadName(std::to_string(component->GetPadCount() - 1));
  pad->UpdateOutline();
}

}  // namespace board
