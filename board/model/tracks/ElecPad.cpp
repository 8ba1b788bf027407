/*
 * Keeps a pad placed on the board, finds its outline and box, answers hit and containment tests
 * and draws it. Position, rotation, side, net and plane flags are held in the pad itself, while
 * sizes, shapes and the hole are read through FootprintPad, so a pad without one has no shape.
 * Moving and turning change Position and Outline together and then rebuild Box, which the view
 * test, the near-point test and box selection rely on. Layer visibility, the view and the canvases
 * come from the shared DrawingContext. Angles are stored in ten-thousandths of a degree and
 * divided by 10000 for the geometry routines.
 */
#include "board/model/tracks/ElecPad.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/FigureSelection.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// 360 degrees times 10000 units a degree.
constexpr std::int32_t kElecPadFullTurn = 3600000;

TPoint ElecPadRotated(TPoint p, TPoint c, double degrees) {
  TPoint r;
  RotatePoint(&r, p.X, p.Y, c.X, c.Y, degrees);
  return r;
}

// Folds an angle into 0 up to but not including a full turn. The remainder of a negative number is
// negative in C++, hence the added turn: -900000 becomes 2700000, and 4500000 becomes 900000. The
// 64-bit parameter lets callers add two stored angles without overflow.
std::int32_t NormalTurn(std::int64_t angle) {
  angle %= kElecPadFullTurn;
  if (angle < 0) angle += kElecPadFullTurn;
  return static_cast<std::int32_t>(angle);
}

// Whether each layer code up to 68 is enabled, visible and selectable, read from
// the first layer of the code in list order (as GetLayer finds it), with the
// stack walked once rather than once a code.
std::array<bool, 69> UsableLayers(const TLayerStack* stack) {
  // 69 entries let a layer code serve directly as the index; entry 0 stays unused. Without a stack
  // the table is all false, so no layer counts as usable.
  std::array<bool, 69> usable{};
  std::array<bool, 69> seen{};
  if (stack == nullptr) return usable;
  for (std::int32_t i = 0; i < stack->GetCount(); ++i) {
    const TLayer* layer = stack->GetLayerByIndex(i);
    const std::int32_t code = layer->GetCode();
    // The range is tested before the code is used as an index. A second layer with a code already
    // seen is skipped even when the first one was not usable, so the first entry alone decides.
    if (code < 1 || code > 68 || seen[static_cast<std::size_t>(code)]) continue;
    seen[static_cast<std::size_t>(code)] = true;
    usable[static_cast<std::size_t>(code)] =
        layer->GetEnabled() == 1 && layer->GetVisible() == 1 && layer->GetSelectable() == 1;
  }
  return usable;
}

// Paste and solder layers stand for the top (65, 67) or bottom (66, 68) copper.
std::int32_t MaskToCopper(std::int32_t layer) { return layer == 65 || layer == 67 ? 1 : 48; }

}  // namespace

void TDataElecPad::SetRotation(std::int32_t angle) {
  if (Rotation == angle) return;
  // Whole turns are taken off the top, so 4500000 ends as 900000. A negative angle is kept as
  // given.
  Rotation = angle;
  while (Rotation >= kElecPadFullTurn) Rotation -= kElecPadFullTurn;
}

void TDataElecPad::SetNetName(std::string_view name) {
  if (name == NetName) return;  // the usual case, without folding the letters
  // A name that differs only in letter case leaves the stored spelling alone. An empty name does
  // replace a stored one, which takes the pad off its net; SetNetName of a via ignores it instead.
  if (!platform::SameText(name, NetName) || name.size() != NetName.size()) NetName = name;
}

std::uint8_t TDataElecPad::HasPlaneConnection() const { return PlaneConnectionOf(PlaneFlags); }

void TDataElecPad::Assign(const TDataElecPad* source) {
  if (source == nullptr) return;
  TBaseRuteFig::Assign(source);
  WorkValue = source->WorkValue;
  PadID = source->PadID;
  Rotation = source->Rotation;
  Side = source->Side;
  Position = source->Position;
  ElectricalType = source->ElectricalType;
  PasteFromRules = source->PasteFromRules;
  SolderFromRules = source->SolderFromRules;
  Name = source->Name;
  PlaneFlags = source->PlaneFlags;
  PourMark = source->PourMark;
  ComponentID = source->ComponentID;
  // Assigned directly rather than through SetNetName, so the copy also takes over the source's
  // letter case.
  NetName = source->NetName;
  AssignedNetID = source->AssignedNetID;
}

// Null without a footprint pad. The shape tests below read null as no shape on that layer, so they
// need no separate check of FootprintPad.
TPan* TBaseElecPad::GetLayerPan(std::int32_t layer) const {
  return FootprintPad != nullptr ? FootprintPad->GetLayerPan(layer, Side) : nullptr;
}

TPan* TBaseElecPad::GetLayerPan(std::int32_t layer, const TLayerStack& stack) const {
  return FootprintPad != nullptr ? FootprintPad->GetLayerPan(layer, Side, &stack) : nullptr;
}

bool TBaseElecPad::HasShapeOn(std::int32_t layer) const {
  const TPan* pan = GetLayerPan(layer);
  return pan != nullptr && pan->IsValid();
}

std::string TBaseElecPad::GetPadName() const {
  return FootprintPad != nullptr ? FootprintPad->GetDesignator() : std::string();
}

void TBaseElecPad::SetPadName(std::string_view name) {
  // The new name is compared with Name, the pad's own copy of the designator, while GetPadName
  // reads the footprint pad. Both are written together below to keep them equal. A change of
  // letter case alone is ignored.
  if (FootprintPad == nullptr || platform::SameText(name, Name)) return;
  FootprintPad->SetDesignator(name);
  Name = name;
}

std::int32_t TBaseElecPad::GetPadNumber() const { return FootprintPad != nullptr ? FootprintPad->GetNumber() : 0; }

void TBaseElecPad::SetPadNumber(std::int32_t number) {
  if (FootprintPad != nullptr && FootprintPad->GetNumber() != number) FootprintPad->SetNumber(number);
}

void TBaseElecPad::SetSide(std::uint8_t side, TPoint origin) {
  // Leaving early on an unchanged side matters, because the flip about origin would otherwise move
  // the pad on every call. Outline and Box are not touched here, so UpdateOutline has to follow
  // before they are used.
  if (Side == side) return;
  Side = side;
  FlipPoint(&Position, Position.X, Position.Y, origin.X, origin.Y);
}

// Returns true only when the flag ends up as 1. A layer on which the pad has no shape gets 0
// whatever value was asked for, so asking for 1 there stores 0 and returns false. Codes outside
// the table change nothing.
bool TBaseElecPad::SetPlaneFlag(std::uint32_t layer, std::uint8_t value) {
  if (layer < 1 || layer > kPlaneFlagCount) return false;
  if (!HasShapeOn(static_cast<std::int32_t>(layer))) {
    PlaneFlags[layer - 1] = 0;
    return false;
  }
  PlaneFlags[layer - 1] = value;
  return value == 1;
}

// With requireShape at 1 a flag counts only where the pad has a valid shape on the same layer, so
// a flag left from an earlier shape is passed over. HasPlaneConnection looks at the flags alone.
bool TBaseElecPad::HasPlaneConnectionOn(std::uint8_t requireShape) const {
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code)
    if (PlaneFlags[code - 1] == 1 && (requireShape != 1 || HasShapeOn(code))) return true;
  return false;
}

void TBaseElecPad::Assign(const TBaseElecPad* source) {
  if (source == nullptr) return;
  TDataElecPad::Assign(source);
  // The pointer is copied, not the footprint pad. Both placed pads then refer to the same one, and
  // a hole size set through either is seen by both.
  FootprintPad = source->FootprintPad;
}

// Reads of the pad stack through the footprint pad: 0 without one.
#define ELEC_PAD_GETTER(Class, Type, Name, PadName) \
  Type Class::Name() const { return FootprintPad != nullptr ? FootprintPad->PadName() : Type{0}; }
// Writes through the footprint pad, which decides whether its stack is shared.
#define ELEC_PAD_SETTER(Class, Type, Name, Getter, PadName)                        \
  void Class::Name(Type value) {                                                   \
    if (FootprintPad != nullptr && FootprintPad->Getter() != value) FootprintPad->PadName(value); \
  }
// The last names are those of the footprint pad and may differ from the placed pad's:
// GetSurfaceMount reads GetIsSMD, and SetSurfaceMount writes through SetSMD. A getter's 0 can mean
// either a real zero or no footprint pad.
ELEC_PAD_GETTER(TBaseElecPad, std::int32_t, GetHoleSize, GetHoleSize)
ELEC_PAD_GETTER(TBaseElecPad, std::int32_t, GetHoleYSize, GetHoleYSize)
ELEC_PAD_GETTER(TBaseElecPad, std::int32_t, GetHoleRotation, GetHoleRotation)
ELEC_PAD_GETTER(TBaseElecPad, std::uint8_t, GetHoleShape, GetHoleShape)
ELEC_PAD_GETTER(TBaseElecPad, std::uint8_t, GetStackMode, GetStackMode)
ELEC_PAD_GETTER(TBaseElecPad, std::uint8_t, GetSurfaceMount, GetIsSMD)
ELEC_PAD_GETTER(TBaseElecPad, std::int32_t, GetOffsetX, GetOffsetX)
ELEC_PAD_GETTER(TBaseElecPad, std::int32_t, GetOffsetY, GetOffsetY)
ELEC_PAD_SETTER(TBaseElecPad, std::int32_t, SetHoleSize, GetHoleSize, SetHoleSize)
ELEC_PAD_SETTER(TBaseElecPad, std::int32_t, SetHoleYSize, GetHoleYSize, SetHoleYSize)
ELEC_PAD_SETTER(TBaseElecPad, std::uint8_t, SetStackMode, GetStackMode, SetStackMode)
ELEC_PAD_SETTER(TBaseElecPad, std::uint8_t, SetSurfaceMount, GetIsSMD, SetSMD)
ELEC_PAD_GETTER(TElecPad, std::uint8_t, GetPlated, GetPlated)
ELEC_PAD_GETTER(TElecPad, std::uint8_t, GetTestPointTop, GetTestpointTop)
ELEC_PAD_GETTER(TElecPad, std::uint8_t, GetTestPointBottom, GetTestpointBottom)
ELEC_PAD_GETTER(TElecPad, std::int32_t, GetPasteMaskExpansion, GetPasteMaskExpansion)
ELEC_PAD_GETTER(TElecPad, std::int32_t, GetSolderMaskExpansion, GetSolderMaskExpansion)
ELEC_PAD_SETTER(TElecPad, std::uint8_t, SetPlated, GetPlated, SetPlated)
ELEC_PAD_SETTER(TElecPad, std::uint8_t, SetTestPointTop, GetTestpointTop, SetTestpointTop)
ELEC_PAD_SETTER(TElecPad, std::uint8_t, SetTestPointBottom, GetTestpointBottom, SetTestpointBottom)
ELEC_PAD_SETTER(TElecPad, std::int32_t, SetPasteMaskExpansion, GetPasteMaskExpansion, SetPasteMaskExpansion)
ELEC_PAD_SETTER(TElecPad, std::int32_t, SetSolderMaskExpansion, GetSolderMaskExpansion, SetSolderMaskExpansion)
#undef ELEC_PAD_GETTER
#undef ELEC_PAD_SETTER

void TElecPad::BindPad(TPad* pad) {
  if (pad == nullptr) return;
  FootprintPad = pad;
  // Fills the copy of the designator that SetPadName later compares against.
  Name = pad->GetDesignator();
}

void TElecPad::UpdateOutline() {
  const TPadModule* stack = FootprintPad != nullptr ? FootprintPad->GetPadModule() : nullptr;
  // With no pans there is nothing to measure, so Outline and Box stay as they were. Past this
  // point at least one pan exists, which is why largest can be used without a null test.
  if (stack == nullptr || stack->GetPanCount() == 0) return;
  const TPan* largest = nullptr;
  double largestArea = 0;
  for (std::int32_t i = 0; i < stack->GetPanCount(); ++i) {
    const TPan* pan = stack->GetPan(i);
    // Dividing first makes the product a double, since two sizes in stored units could overflow 32
    // bits. A pan of 100000 by 60000 counts as 10 * 6 = 60.
    const double area = (pan->GetXSize() / 10000.0) * (pan->GetYSize() / 10000.0);
    // The null test takes the first pan even if its area is 0. The strict comparison keeps the
    // earlier of two equal pans.
    if (largest == nullptr || area > largestArea) {
      largest = pan;
      largestArea = area;
    }
  }
  std::int32_t w = largest->GetXSize(), h = largest->GetYSize();
  const std::int32_t hole = stack->GetHoleSize();
  // The outline grows to the hole only when the pan is smaller both ways. With a hole of 80000, a
  // pan of 60000 by 50000 becomes 80000 by 80000, while one of 100000 by 50000 keeps its size.
  if (w < hole && h < hole) w = h = hole;
  Outline.Build(Position, w, h, Rotation / 10000.0, Side, largest->GetShape());
  UpdateBox();
}

void TElecPad::UpdateBox() {
  // A small box about the position is the fallback, so a pad without a stack, or with a stack that
  // yields no box, still has a place on the board.
  TRect box = BoxAbout(Position, 10000);
  const TPadModule* stack = FootprintPad != nullptr ? FootprintPad->GetPadModule() : nullptr;
  TRect stackBox{};
  if (stack != nullptr && stack->GetBox(0, 0, Side, Position, stackBox)) {
    // Only the turn beyond the stack's own rotation is applied: a pad at 900000 on a stack at
    // 900000 is turned by 0. The final box is built from both the unturned and the turned
    // rectangle.
    TRect turned{};
    GetMaxBoxOfRotationBox(&turned, stackBox.Left, stackBox.Top, stackBox.Right, stackBox.Bottom,
                           (static_cast<double>(Rotation) - stack->GetRotation()) / 10000.0);
    ConnectRect(&box, stackBox.Left, stackBox.Top, stackBox.Right, stackBox.Bottom, turned.Left, turned.Top,
                turned.Right, turned.Bottom, 0);
  }
  Box = box;
}

bool TElecPad::GetLayerBox(std::int32_t layer, TRect& box) const {
  const TPadModule* stack = FootprintPad != nullptr ? FootprintPad->GetPadModule() : nullptr;
  if (stack == nullptr) return false;
  TRect stackBox{};
  // The layer is first mapped for the pad's side. Unlike UpdateBox, the result is the turned
  // rectangle alone, and the caller's box is left untouched when the stack has none for the layer.
  const bool found = stack->GetBox(0, MapLayerToSide(layer), Side, Position, stackBox);
  if (found)
    GetMaxBoxOfRotationBox(&box, stackBox.Left, stackBox.Top, stackBox.Right, stackBox.Bottom,
                           (static_cast<double>(Rotation) - stack->GetRotation()) / 10000.0);
  return found;
}

void TElecPad::MoveBy(std::int32_t dx, std::int32_t dy) {
  // Position has to change first, because UpdateBox works out the new box from it. The outline is
  // shifted rather than rebuilt.
  Position = OffsetPoint(Position, dx, dy);
  Outline.MoveBy(dx, dy);
  UpdateBox();
}

void TElecPad::Rotate(std::int32_t cx, std::int32_t cy, double angle, std::uint8_t aboutOwn) {
  // The centre is copied before Position changes, so the pad and its outline turn about the same
  // point. About its own position the pad stays in place and just its angle changes.
  const TPoint centre = aboutOwn != 0 ? Position : TPoint{cx, cy};
  Position = ElecPadRotated(Position, centre, angle);
  Outline.Rotate(centre, angle);
  // On side 0 the stored angle runs the other way. The sign is changed only after Position and
  // Outline have been turned by the original angle. From 900000, a turn of 90 degrees gives 0 on
  // side 0 and 1800000 on side 1.
  if (Side == 0) angle = -angle;
  Rotation = NormalTurn(static_cast<std::int64_t>(Rotation) + platform::Round(angle * 10000.0));
  UpdateBox();
}

bool TElecPad::GetShapePolygon(std::int32_t layer, std::vector<TPoint>& points) const {
  TPan* pan = GetLayerPan(layer);
  if (pan == nullptr) return false;
  pan->BuildShapePolygon();
  points = pan->GetShapePolygon();
  // The pan holds its polygon relative to the pad. The shift is made on the caller's copy, so the
  // pan's own points stay usable for the next call.
  for (TPoint& p : points) p = OffsetPoint(p, Position.X, Position.Y);
  return true;
}

bool TElecPad::GetShapeCorners(std::array<TPoint, 5>& points, std::int32_t layer, std::int32_t clearance) const {
  const TPan* pan = GetLayerPan(layer);
  if (pan == nullptr || !pan->IsValid()) return false;
  // The clearance is added to the full size before halving, so each edge moves out by half of it:
  // a size of 60000 with clearance 10000 gives a half-width of 35000. Sums are 64-bit and clamped
  // when made into points.
  const std::int64_t hx = (static_cast<std::int64_t>(pan->GetXSize()) + clearance) / 2;
  const std::int64_t hy = (static_cast<std::int64_t>(pan->GetYSize()) + clearance) / 2;
  const std::int64_t x = Position.X, y = Position.Y;
  auto at = [](std::int64_t px, std::int64_t py) { return TPoint{ClampShapeCoord(px), ClampShapeCoord(py)}; };
  // The first corner is repeated at the end to close the outline. Round shapes are also given by
  // their enclosing rectangle.
  points = {at(x - hx, y + hy), at(x + hx, y + hy), at(x + hx, y - hy), at(x - hx, y - hy), at(x - hx, y + hy)};
  for (TPoint& p : points) {
    p = ElecPadRotated(p, Position, Rotation / 10000.0);
    // The flip follows the turn. Mirroring a centred rectangle turned by 30 degrees gives one
    // turned by -30, in keeping with Rotate, which counts angles the other way on side 0.
    if (Side == 0) FlipPoint(&p, p.X, p.Y, Position.X, Position.Y);
  }
  return true;
}

namespace {

// The caps and middle strip of a round pad shape of width w and height h about
// (x, y); a circle when they are equal.
struct TObround {
  TObround(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    // For 100000 by 60000, R is 30000 and the cap centres lie 20000 left and right of x, with the
    // strip between them. With equal sizes both centres fall on (x, y) and the strip has no width.
    if (w >= h) {
      R = h / 2;
      A = {x - w / 2 + R, y};
      B = {x + w / 2 - R, y};
      Strip = {A.first, y + R, B.first, y - R};
    } else {
      R = w / 2;
      A = {x, y + h / 2 - R};
      B = {x, y - h / 2 + R};
      Strip = {x - R, A.second, x + R, B.second};
    }
  }
  static double Distance(std::pair<std::int64_t, std::int64_t> c, TPoint p) {
    return GetDistance(ClampShapeCoord(c.first), ClampShapeCoord(c.second), p.X, p.Y);
  }
  bool InStrip(TPoint p) const { return p.X >= Strip[0] && p.X <= Strip[2] && p.Y <= Strip[1] && p.Y >= Strip[3]; }
  std::int64_t R = 0;
  std::pair<std::int64_t, std::int64_t> A, B;
  std::array<std::int64_t, 4> Strip{};  // left, top, right, bottom
};

}  // namespace

bool TElecPad::IsPointInShape(std::int32_t clearance, TPoint p, std::int32_t layer) const {
  const TPan* pan = GetLayerPan(layer);
  if (pan == nullptr || !pan->IsValid()) return false;
  // The point is turned back into the pad's unrotated frame, which lets the tests below use plain
  // axis-aligned shapes.
  const TPoint q = ElecPadRotated(p, Position, -Rotation / 10000.0);
  // The clearance goes on at both ends, so a round pad of 60000 with clearance 5000 gets a width
  // of 70000 and is tested with radius 35000.
  const std::int64_t w = static_cast<std::int64_t>(pan->GetXSize()) + 2LL * clearance;
  const std::int64_t h = static_cast<std::int64_t>(pan->GetYSize()) + 2LL * clearance;
  const std::int64_t x = Position.X, y = Position.Y;
  if (pan->GetShape() == kPanRectangle)
    return q.X >= x - w / 2 && q.X <= x + w / 2 && q.Y >= y - h / 2 && q.Y <= y + h / 2;
  if (pan->GetXSize() == pan->GetYSize()) return GetDistance(Position.X, Position.Y, q.X, q.Y) <= w / 2;
  const TObround o(x, y, w, h);
  return o.InStrip(q) || TObround::Distance(o.A, q) <= o.R || TObround::Distance(o.B, q) <= o.R;
}

// Tests a segment with round ends, where w acts as half the width: the body reaches w to either
// side of the line from s to e. The four body corners and the two ends must all fit within the
// pad's shape.
bool TElecPad::IsSegmentInside(TPoint s, TPoint e, std::int32_t w, std::int32_t layer) const {
  const TPan* pan = GetLayerPan(layer);
  if (pan == nullptr || !pan->IsValid()) return false;
  const double toPad = -Rotation / 10000.0;
  const TPoint s1 = ElecPadRotated(s, Position, toPad), e1 = ElecPadRotated(e, Position, toPad);
  const double angle = GetAngle(s.X, s.Y, e.X, e.Y);
  // The end is swung about s until the segment lies level, so the corners are simply w above and
  // below each end. They are then turned back by the same angle and carried into the pad's frame.
  const TPoint eStar = ElecPadRotated(e, s, -angle);
  std::array<TPoint, 4> corners = {TPoint{s.X, ClampShapeCoord(static_cast<std::int64_t>(s.Y) + w)},
                                   TPoint{s.X, ClampShapeCoord(static_cast<std::int64_t>(s.Y) - w)},
                                   TPoint{eStar.X, ClampShapeCoord(static_cast<std::int64_t>(eStar.Y) + w)},
                                   TPoint{eStar.X, ClampShapeCoord(static_cast<std::int64_t>(eStar.Y) - w)}};
  for (TPoint& c : corners) c = ElecPadRotated(ElecPadRotated(c, s, angle), Position, toPad);
  const std::int64_t x = Position.X, y = Position.Y;
  const std::int64_t xs = pan->GetXSize(), ys = pan->GetYSize();
  if (pan->GetShape() == kPanRectangle) {
    const std::int64_t l = x - xs / 2, r = x + xs / 2, b = y - ys / 2, t = y + ys / 2;
    auto inside = [&](std::int64_t px, std::int64_t py) { return px >= l && px <= r && py >= b && py <= t; };
    for (const TPoint& c : corners)
      if (!inside(c.X, c.Y)) return false;
    // A round end fits an axis-aligned rectangle exactly when its enclosing square does, and two
    // opposite corners settle that.
    for (const TPoint& end : {s1, e1})
      if (!inside(static_cast<std::int64_t>(end.X) - w, static_cast<std::int64_t>(end.Y) - w) ||
          !inside(static_cast<std::int64_t>(end.X) + w, static_cast<std::int64_t>(end.Y) + w))
        return false;
    return true;
  }
  if (xs == ys) {
    const std::int64_t r = xs / 2;
    for (const TPoint& c : corners)
      if (GetDistance(Position.X, Position.Y, c.X, c.Y) > r) return false;
    // An end of radius w lies inside the circle when its centre distance plus w does not exceed
    // the pad's radius.
    return GetDistance(Position.X, Position.Y, s1.X, s1.Y) + static_cast<std::int64_t>(w) <= r &&
           GetDistance(Position.X, Position.Y, e1.X, e1.Y) + static_cast<std::int64_t>(w) <= r;
  }
  const TObround o(x, y, xs, ys);
  for (const TPoint& c : corners) {
    const TPoint strip[5] = {{ClampShapeCoord(o.Strip[0]), ClampShapeCoord(o.Strip[1])},
                             {ClampShapeCoord(o.Strip[2]), ClampShapeCoord(o.Strip[1])},
                             {ClampShapeCoord(o.Strip[2]), ClampShapeCoord(o.Strip[3])},
                             {ClampShapeCoord(o.Strip[0]), ClampShapeCoord(o.Strip[3])},
                             {ClampShapeCoord(o.Strip[0]), ClampShapeCoord(o.Strip[1])}};
    // A body corner may lie in the middle strip or in either cap; it fails only when it is outside
    // all three.
    if (IsPiontInPolygon(c.X, c.Y, strip, 4) == 0 && TObround::Distance(o.A, c) >= o.R &&
        TObround::Distance(o.B, c) >= o.R)
      return false;
  }
  for (const TPoint& end : {s1, e1}) {
    // Each end has to fit wholly in one cap or, by the opposite corners of its square, wholly in
    // the strip.
    if (TObround::Distance(o.A, end) + w <= o.R || TObround::Distance(o.B, end) + w <= o.R) continue;
    const TPoint lo{ClampShapeCoord(static_cast<std::int64_t>(end.X) - w), ClampShapeCoord(static_cast<std::int64_t>(end.Y) - w)};
    const TPoint hi{ClampShapeCoord(static_cast<std::int64_t>(end.X) + w), ClampShapeCoord(static_cast<std::int64_t>(end.Y) + w)};
    if (!o.InStrip(lo) || !o.InStrip(hi)) return false;
  }
  return true;
}

bool TElecPad::IsNearPoint(TPoint p, std::int32_t d) const {
  // The pad's own position counts as near whatever Box holds. Otherwise Box is tested, not the
  // shape, so a point in the empty corner of a round pad's box also counts.
  if (p == Position) return true;
  return IsPointInRect(p.X, p.Y, Box.Left, Box.Top, Box.Right, Box.Bottom, d) != 0;
}

bool TElecPad::LayerHit(std::int32_t layer, TPoint p, std::int32_t clearance) const {
  std::array<TPoint, 5> corners;
  // The corners are filled only when GetShapeCorners succeeds, so the order of the two tests
  // matters. A round pad is hit anywhere in its enclosing rectangle.
  return GetShapeCorners(corners, layer, clearance) && IsPiontInPolygon(p.X, p.Y, corners.data(), 4) != 0;
}

// Tries copper layers first, then the paste and solder layers through the copper they stand for,
// and stops at the first success. With top copper hidden but layer 65 usable, test still runs for
// layer 1.
template <class Test>
bool TElecPad::AnyUsableLayer(const Test& test) const {
  const std::array<bool, 69> usable = UsableLayers(DrawingContext.CurrentLayerStack);
  for (std::int32_t code = 1; code <= 48; ++code)
    if (usable[static_cast<std::size_t>(code)] && test(code)) return true;
  for (std::int32_t code = 65; code <= 68; ++code)
    if (usable[static_cast<std::size_t>(code)] && test(MaskToCopper(code))) return true;
  return false;
}

bool TElecPad::HitTest(TPoint p, std::int32_t clearance) const {
  return AnyUsableLayer([&](std::int32_t layer) { return LayerHit(layer, p, clearance); });
}

bool TElecPad::HasVisibleShape() const {
  return AnyUsableLayer([this](std::int32_t layer) { return HasShapeOn(layer); });
}

void TElecPad::Redraw() {
  // The pad is drawn first, without the view test, and only then is its area copied to the screen.
  Draw(1, 1, 0, 0, 0, 0, 0, 0);
  RepaintFromBuffer(GetCurrentClientHeight());
}

void TElecPad::SelectInBox(std::vector<TElecPad*>& list, const TRect& box, std::uint8_t inside,
                           std::uint8_t select) {
  SelectFigureInBox(*this, list, Box, box, inside, select, [this] { Redraw(); });
}

void TElecPad::SelectAtPoint(std::uint8_t select, TPoint p, std::uint8_t single, std::uint8_t redraw,
                             std::vector<TElecPad*>& list, std::int32_t clearance) {
  // Only selecting requires a shape on a usable layer; other values of select go on to the shared
  // routine.
  if (select == 1 && !HasVisibleShape()) return;
  SelectFigureAtPoint(
      *this, list, select, single, redraw, [&] { return HitTest(p, clearance); },
      [this] { Draw(0, 1, 0, 0, 0, 0, 0, 0); }, [this] { Redraw(); });
}

std::int32_t TElecPad::MapLayerToSide(std::int32_t layer) const {
  // Pads on side 1 use layer codes as they are. Others take the stack's opposite layer, or the
  // same code when there is no stack.
  if (Side == 1) return layer;
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  return stack != nullptr ? stack->GetFlipLayer(layer) : layer;
}

void TElecPad::Draw(std::uint8_t canvasSel, std::uint8_t skipViewTest, std::int32_t pasteExpansion,
                    std::int32_t solderExpansion, std::uint8_t forceSelected, std::uint8_t maskMode,
                    std::uint8_t flip, std::uint8_t outlineOnly) const {
  (void)flip;  // a placed pad is drawn for its own side; the board mirror is the layer's
  if (FootprintPad == nullptr) return;
  // Relies on Box being current; a stale one could leave a visible pad undrawn.
  if (skipViewTest == 0 && !IsBoxInView(Box)) return;
  const std::uint8_t selected = forceSelected == 1 || Selected != 0 ? 1 : 0;
  if (outlineOnly != 0) {
    Outline.Draw(canvasSel);
    return;
  }
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (maskMode == 1) {
    std::int32_t layer = stack != nullptr ? stack->GetCurrentLayerCode() : 0;
    // A mask layer has its copper tested instead: with layer 67 current, the pad is drawn when it
    // has a shape on layer 1.
    if (layer >= 65 && layer <= 68) layer = MaskToCopper(layer);
    if (!HasShapeOn(layer)) return;
    FootprintPad->DrawWithExpansions(canvasSel, selected, 0, 0, Rotation, Position, Side, pasteExpansion,
                                     solderExpansion, PasteFromRules, SolderFromRules);
    DrawPlaneMarkerOnCurrentLayer(canvasSel);
  } else {
    FootprintPad->Draw(canvasSel, selected, 0, 0, maskMode, Rotation, Position, Side);
    if (HasPlaneConnection() != 0) DrawPlaneMarker(canvasSel);
  }
  const TSchPCBView* view = DrawingContext.CurrentView;
  // Labels are left out when the pad is under two pixels wide on screen.
  if (view != nullptr && view->ToScreenLength(static_cast<double>(Box.Right) - Box.Left) >= 2)
    DrawLabels(canvasSel, maskMode);
}

bool TElecPad::DrawOnLayer(std::uint8_t canvasSel, std::int32_t layer, TColorValue colour) const {
  return FootprintPad != nullptr && FootprintPad->DrawOnLayer(canvasSel, layer, colour, Rotation, Position, Side);
}

void TElecPad::DrawPlaneMarker(std::uint8_t canvasSel) const {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  if ((mode != nullptr && mode->GetPadsMode() == dmHidden) || GetHoleSize() < 1 || GetHoleYSize() < 1) return;
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const std::int64_t x = Position.X, y = Position.Y, hx = GetHoleSize(), hy = GetHoleYSize();
  const double turn = GetHoleRotation() / 10000.0;
  auto at = [&](std::int64_t px, std::int64_t py) {
    return ElecPadRotated({ClampShapeCoord(px), ClampShapeCoord(py)}, Position, turn);
  };
  TShapeDrawArgs args;
  args.CanvasSel = canvasSel;
  args.Force = 1;
  args.AltColour = RGB(128, 128, 128);
  args.UseAlt = 1;
  // Two crossing grey lines mark the connection. Each arm is a full hole size long, so with a hole
  // of 30000 the cross spans 60000 and shows beyond the hole's edge.
  for (const auto& [a, b] : {std::pair{at(x, y + hy), at(x, y - hy)}, std::pair{at(x + hx, y), at(x - hx, y)}}) {
    TPCBLine line;
    line.SetLayer(stack != nullptr ? stack->GetCurrentLayerCode() : 1);
    line.SetWidth(20000);
    line.SetStartPoint(a);
    line.SetEndPoint(b);
    line.UpdateBox();
    line.Draw(args);
  }
}

void TElecPad::DrawPlaneMarkerOnCurrentLayer(std::uint8_t canvasSel) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const TLayer* layer = stack != nullptr ? stack->GetCurrentLayer() : nullptr;
  if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) return;
  const std::int32_t code = layer->GetCode();
  // Here the flag of the current layer decides, whereas a full draw shows the marker for a
  // connection on any layer.
  if (HasShapeOn(code) && GetPlaneFlag(static_cast<std::uint32_t>(code)) == 1) DrawPlaneMarker(canvasSel);
}

void TElecPad::DrawLabels(std::uint8_t canvasSel, std::uint8_t maskMode) const {
  const TDrawingContext& dc = DrawingContext;
  const TPCBDrawMode* mode = dc.CurrentDrawMode;
  if (mode == nullptr || mode->GetPadsMode() == dmHidden || dc.CurrentView == nullptr) return;
  const std::int32_t current = dc.CurrentLayerStack != nullptr ? dc.CurrentLayerStack->GetCurrentLayerCode() : 0;
  if (maskMode != 0 && !HasShapeOn(current)) return;
  auto label = [&](const std::string& text, double xFactor, double yFactor) {
    std::int32_t w = 0, h = 0;
    if (dc.WindowCanvas != nullptr) {
      platform::CanvasFont font;
      font.SetSize(dc.CurrentView->ToScreenLength(10000) != 0 ? 7 : 0);
      dc.WindowCanvas->SetFont(font);
    }
    // A label a pixel high or less is not drawn (a board at its fit has tens of
    // thousands of them): it is neither measured nor laid out.
    if (dc.CurrentView->ToScreenLength(mode->GetLabelTextHeight()) <= 1) return;
    // Text is measured in pixels and converted to board units, because the label is placed in
    // board coordinates. Without a window canvas both sizes stay 0 and the label starts at the
    // pad's position.
    if (dc.WindowCanvas != nullptr) {
      const platform::CanvasSize size = dc.WindowCanvas->TextExtent(text);
      w = platform::RoundToInt(dc.CurrentView->ToWorldLength(size.Width));
      h = platform::RoundToInt(dc.CurrentView->ToWorldLength(size.Height));
    }
    TPCBText item;
    item.SetText(text);
    item.SetHeight(mode->GetLabelTextHeight());
    item.SetLayer(current);
    // For a text 60000 wide, factor 0.5 moves the start left by 30000, which centres it, and 0.4
    // moves it by 24000. The differing vertical factors keep net name and pad name apart.
    const std::int64_t x = xFactor == 0.5 ? Position.X - w / 2 : Position.X - platform::Round(w * xFactor);
    item.SetLocation({ClampShapeCoord(x), ClampShapeCoord(Position.Y + platform::Round(h * yFactor))});
    item.UpdateOutline(nullptr, nullptr, 0, 0);
    TShapeDrawArgs args;
    args.CanvasSel = canvasSel;
    args.Force = 1;
    args.AltColour = RGB(0, 0, 0);
    args.UseAlt = 1;
    item.Draw(args);
  };
  if (mode->GetDisplayPadsNet() == 1) label(NetName, 0.4, -0.2);
  if (mode->GetDisplayPadsNumber() == 1) label(GetPadName(), 0.5, 0.9);
}

void TElecPad::DrawHole(std::uint8_t canvasSel, std::uint8_t mirrored) const {
  (void)canvasSel;  // holes go straight onto the back buffer
  const TPadModule* stack = FootprintPad != nullptr ? FootprintPad->GetPadModule() : nullptr;
  if (stack == nullptr) return;
  const TPoint at = mirrored == 1 ? BoardMirrorPoint(Position) : Position;
  // The hole's angle is taken relative to the stack and carried along with the pad. Rotation 0
  // with a hole at 0 on a stack at 900000 gives -900000, folded to 2700000.
  stack->DrawHoleOnCanvas(
      at, Side, NormalTurn(static_cast<std::int64_t>(Rotation) + stack->GetHoleRotation() - stack->GetRotation()));
}

void TElecPad::RepaintFromBuffer(std::int32_t clientHeight) {
  // The box is refreshed first so that the area copied is where the pad is now.
  UpdateBox();
  CopyScreenArea(Box, clientHeight, DrawingContext.CurrentView, DrawingContext.WindowCanvas,
                 DrawingContext.BufferCanvas);
}

void TElecPad::AddOutlineCopy(std::vector<std::unique_ptr<TElecPadOutLine>>* list) const {
  if (list == nullptr) return;
  // The list owns an independent copy, so later moves of the pad do not alter it.
  list->push_back(std::make_unique<TElecPadOutLine>(Outline));
}

void TElecPad::WriteBackToFootprint(TPoint origin, std::int32_t angle) {
  if (FootprintPad == nullptr) return;
  // Undoes the placement: the pad is turned back about origin, then origin is subtracted. At angle
  // 0, position (700000, 300000) with origin (500000, 200000) gives the location (200000, 100000).
  const TPoint q = ElecPadRotated(Position, origin, -angle / 10000.0);
  FootprintPad->SetLocation({ClampShapeCoord(static_cast<std::int64_t>(q.X) - origin.X),
                             ClampShapeCoord(static_cast<std::int64_t>(q.Y) - origin.Y)});
  // The pad keeps just its turn relative to the given angle: 900000 under an angle of 900000 is
  // written as 0, and 0 as 2700000.
  FootprintPad->SetRotation(NormalTurn(static_cast<std::int64_t>(Rotation) - angle));
}

}  // namespace board
