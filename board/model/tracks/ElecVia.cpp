/*
 * Places a via on the board by pairing its own position, plane flags, outline and net name with a
 * style looked up in a ViaGroup. Hole size, layer range and shapes are read through the Via
 * pointer, which is nil while no style is bound, so the methods test it first. UpdateOutline
 * derives the contour from the style and then refreshes Box, which hit testing, box selection and
 * the view test of Draw rely on. Drawing takes its canvas, view, layer stack and draw mode from
 * the shared DrawingContext, and selection comes back to Redraw through callbacks.
 */
#include "board/model/tracks/ElecVia.h"

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/pads/TestPoint.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/FigureSelection.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"

namespace board {

// Binds the via to the table's current style. Outline and Box are not rebuilt, so UpdateOutline
// has to follow when the new style differs in size.
void TBaseElecVia::SetViaGroup(TViaGroup* table) {
  if (table == nullptr) return;
  ViaGroup = table;
  Via = table->GetCurrentVia();
  ViaStyleID = table->GetCurrentID();
}

// The id is stored even when the table has no such style; Via is then nil and the style reads
// answer 0.
void TBaseElecVia::SetViaStyleID(std::int32_t id) {
  ViaStyleID = id;
  Via = ViaGroup != nullptr ? ViaGroup->FindViaByID(id) : nullptr;
}

// Answers the id of the bound style, which can differ from ViaStyleID when that id was not found
// in the table.
std::int32_t TBaseElecVia::GetStyleID() const { return Via != nullptr ? Via->GetID() : 0; }

void TBaseElecVia::Assign(const TBaseElecVia* source) {
  if (source == nullptr) return;
  // The base fields go first because the lookup below reads this via's own ViaStyleID.
  TDataElecVia::Assign(source);
  ViaGroup = source->ViaGroup;
  Via = ViaGroup != nullptr ? ViaGroup->FindViaByID(ViaStyleID) : nullptr;
  Outline = source->Outline;
}

// Replaces the via's style by an equal one from the same table and deletes its former style. The
// search runs from the end, so of several equal styles the one with the highest index is taken.
void TBaseElecVia::MergeEqualStyle() {
  if (ViaGroup == nullptr || Via == nullptr || ViaGroup->GetCount() <= 1) return;
  const std::int32_t own = Via->GetID();
  TVia* found = nullptr;
  for (std::int32_t i = ViaGroup->GetCount() - 1; i >= 0; --i) {
    TVia* other = ViaGroup->GetVia(i);
    if (other == Via) continue;
    if (TViaGroup::IsSameVia(Via, other)) {
      found = other;
      break;
    }
  }
  if (found == nullptr) {
    // No twin exists, so the style stays; this call only makes ViaStyleID and Via agree again.
    SetViaStyleID(own);
    return;
  }
  // The id was saved beforehand, and Via is not read between the deletion and the rebinding on the
  // next line.
  ViaGroup->DeleteByID(own);
  SetViaStyleID(found->GetID());
}

TPan* TBaseElecVia::GetLayerPan(std::int32_t layer) const {
  // The negative test has to come before the cast, which would turn -1 into 4294967295.
  return Via != nullptr && layer >= 0 ? Via->GetLayerPan(static_cast<std::uint32_t>(layer)) : nullptr;
}

TPan* TBaseElecVia::GetLayerPan(std::int32_t layer, const TLayerStack& stack) const {
  return Via != nullptr && layer >= 0 ? Via->GetLayerPan(static_cast<std::uint32_t>(layer), &stack) : nullptr;
}

// Stricter than a nil test on GetLayerPan: a shape that exists but is not valid does not count.
bool TBaseElecVia::HasShapeOn(std::int32_t layer) const {
  const TPan* pan = GetLayerPan(layer);
  return pan != nullptr && pan->IsValid();
}

// The answer tells whether the layer is now connected, not whether the value was stored: clearing
// a flag with 0 succeeds and still answers false. Layer 1 uses index 0 and layer 48 index 47.
bool TBaseElecVia::SetLayerConnected(std::int32_t layer, std::uint8_t value) {
  if (layer < 1 || layer > kPlaneFlagCount) return false;
  if (GetLayerPan(layer) == nullptr) {
    PlaneFlags[static_cast<std::size_t>(layer - 1)] = 0;
    return false;
  }
  PlaneFlags[static_cast<std::size_t>(layer - 1)] = value;
  return value == 1;
}

// Both layer marks live in the style, so vias bound to the same style share them.
std::uint8_t TBaseElecVia::GetStartLayerMark() const { return Via != nullptr ? Via->GetStartLayerChanged() : 0; }
void TBaseElecVia::SetStartLayerMark(std::uint8_t value) {
  if (Via != nullptr) Via->SetStartLayerChanged(value);
}
std::uint8_t TBaseElecVia::GetEndLayerMark() const { return Via != nullptr ? Via->GetEndLayerChanged() : 0; }
void TBaseElecVia::SetEndLayerMark(std::uint8_t value) {
  if (Via != nullptr) Via->SetEndLayerChanged(value);
}

// The square of half side 10000 about Position is the least box, so a via without a style can
// still be found and drawn over.
void TElecVia::UpdateBox() {
  TRect box = BoxAbout(Position, 10000);
  TRect style{};
  if (Via != nullptr && Via->GetBox(0, 1, 0, style, Position.X, Position.Y)) box = UniteBoxes(box, style);
  Box = box;
}

// The box is filled in even when the answer is false, with the small square about Position. On
// success the style's box replaces that square instead of being joined with it as in UpdateBox.
bool TElecVia::GetLayerBox(std::int32_t extension, std::uint8_t includeShapes, TRect& box, std::int32_t layer) const {
  box = BoxAbout(Position, 10000);
  if (Via == nullptr || layer < 0) return false;
  TRect style{};
  if (!Via->GetBox(extension, includeShapes, static_cast<std::uint32_t>(layer), style, Position.X, Position.Y))
    return false;
  box = style;
  return true;
}

void TElecVia::UpdateOutline() {
  // Without a style or shapes, both Outline and Box keep their former values.
  if (Via == nullptr || Via->GetPanCount() == 0) return;
  const TPan* largest = Via->GetPan(0);
  // The area is taken in doubles because the product of two sizes can leave the 32-bit range:
  // 600000 by 600000 is already 360000000000.
  double largestArea = (largest->GetXSize() / 10000.0) * (largest->GetYSize() / 10000.0);
  for (std::int32_t i = 1; i < Via->GetPanCount(); ++i) {
    const TPan* pan = Via->GetPan(i);
    const double area = (pan->GetXSize() / 10000.0) * (pan->GetYSize() / 10000.0);
    // On equal areas the earlier shape stays the largest.
    if (area > largestArea) {
      largest = pan;
      largestArea = area;
    }
  }
  std::int32_t w = largest->GetXSize(), h = largest->GetYSize();
  // The hole size is used only when both sides are smaller. With a hole of 600000, a shape of
  // 500000 by 500000 becomes 600000 by 600000, but 700000 by 500000 stays as it is.
  if (w < Via->GetHoleSize() && h < Via->GetHoleSize()) w = h = Via->GetHoleSize();
  // Rotation 0 and side 1 are fixed, so a via's contour is built neither turned nor mirrored.
  Outline.Build(Position, w, h, 0, 1, largest->GetShape());
  UpdateBox();
}

bool TElecVia::GetOutlinePoints(std::vector<TPoint>& points, std::int32_t highest) const {
  const TPan* pan = Via != nullptr ? Via->GetPan(0) : nullptr;
  if (pan == nullptr || highest < 0) return false;
  std::vector<TPoint> corners;
  pan->GetOutline(corners);
  // The list must reach index highest for the shifting loop below, and it holds at least four
  // points: highest 2 gives a size of 4, highest 5 a size of 6. A longer list is not shortened.
  if (points.size() < std::max<std::size_t>(4, static_cast<std::size_t>(highest) + 1))
    points.resize(std::max<std::size_t>(4, static_cast<std::size_t>(highest) + 1));
  for (std::size_t i = 0; i < corners.size() && i < points.size(); ++i) points[i] = corners[i];
  for (std::int32_t i = 0; i <= highest; ++i) points[static_cast<std::size_t>(i)] = OffsetPoint(points[static_cast<std::size_t>(i)], Position.X, Position.Y);
  return true;
}

void TElecVia::AddOutlineCopyTo(std::vector<std::unique_ptr<TElecPadOutLine>>* list) const {
  if (list != nullptr) list->push_back(std::make_unique<TElecPadOutLine>(Outline));
}

void TElecVia::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  // Position, Outline and Box move together; changing Position alone would leave the contour and
  // the hit area behind.
  Position = OffsetPoint(Position, dx, dy);
  Outline.MoveBy(dx, dy);
  UpdateBox();
}

void TElecVia::Rotate(std::int32_t cx, std::int32_t cy, std::uint8_t aboutOwn, double angle) {
  // The centre is copied before Position changes, so that Position and Outline turn about the same
  // point.
  const TPoint centre = aboutOwn != 0 ? Position : TPoint{cx, cy};
  RotatePoint(&Position, Position.X, Position.Y, centre.X, centre.Y, angle);
  Outline.Rotate(centre, angle);
  UpdateBox();
}

bool TElecVia::HitTestOnLayer(std::int32_t tolerance, TPoint p, std::int32_t layer) const {
  const TPan* pan = GetLayerPan(layer);
  if (pan == nullptr || pan->GetXSize() < 1 || pan->GetYSize() < 1) return false;
  // Treats the shape as a circle of its X size, grown by the tolerance on all sides: size 600000
  // and tolerance 50000 accept distances up to 350000. The Y size only has to be positive.
  return GetDistance(Position.X, Position.Y, p.X, p.Y) <= (static_cast<std::int64_t>(pan->GetXSize()) + 2LL * tolerance) / 2;
}

// Coarser than HitTestOnLayer: the point is compared with Box, so its corners count as hits too.
// At least one layer of the via must be enabled and visible, and without a layer stack nothing is
// hit.
bool TElecVia::HitTest(TPoint p, std::int32_t tolerance) const {
  if (Via == nullptr) return false;
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  // A through via covers layer codes 1 to 48 whatever start and end layers its style holds.
  const std::int32_t first = Via->GetThrough() == 1 ? 1 : Via->GetStartLayer();
  const std::int32_t last = Via->GetThrough() == 1 ? 48 : Via->GetEndLayer();
  bool shown = false;
  for (std::int32_t code = first; code <= last && !shown; ++code) {
    const TLayer* layer = stack != nullptr ? stack->GetLayer(code) : nullptr;
    shown = layer != nullptr && layer->GetEnabled() == 1 && layer->GetVisible() == 1;
  }
  return shown && IsPointInRect(p.X, p.Y, Box.Left, Box.Top, Box.Right, Box.Bottom, tolerance) != 0;
}

// Without a bound style the reads answer 0 (or an empty name) and the writes do
// nothing, so a via whose style was deleted cannot bring the editor down.
std::string TElecVia::GetStyleName() const { return Via != nullptr ? Via->GetName() : std::string(); }
bool TElecVia::IsThrough() const { return Via != nullptr && Via->GetThrough() == 1; }
// Each use defines a getter and a setter that go straight to the bound style. A setter therefore
// changes the other vias of that style as well, and it rebuilds neither Outline nor Box.
#define VIA_STYLE_ATTRIBUTE(Type, Getter, Setter, StyleGetter, StyleSetter) \
  Type TElecVia::Getter() const { return Via != nullptr ? Via->StyleGetter() : Type{0}; } \
  void TElecVia::Setter(Type value) {                                    \
    if (Via != nullptr) Via->StyleSetter(value);                          \
  }
VIA_STYLE_ATTRIBUTE(std::int32_t, GetHoleSize, SetHoleSize, GetHoleSize, SetHoleSize)
VIA_STYLE_ATTRIBUTE(std::int32_t, GetStartLayer, SetStartLayer, GetStartLayer, SetStartLayer)
VIA_STYLE_ATTRIBUTE(std::int32_t, GetEndLayer, SetEndLayer, GetEndLayer, SetEndLayer)
VIA_STYLE_ATTRIBUTE(std::int32_t, GetSolderExpansion, SetSolderExpansion, GetSolderMaskExpansion,
                    SetSolderMaskExpansion)
VIA_STYLE_ATTRIBUTE(std::uint8_t, GetTentingTop, SetTentingTop, GetTentTop, SetTentTop)
VIA_STYLE_ATTRIBUTE(std::uint8_t, GetTentingBottom, SetTentingBottom, GetTentBottom, SetTentBottom)
#undef VIA_STYLE_ATTRIBUTE

bool TElecVia::SpansLayer(std::int32_t layer) const {
  if (Via == nullptr) return false;
  if (Via->GetThrough() == 1) return layer >= 1 && layer <= 48;
  return layer >= Via->GetStartLayer() && layer <= Via->GetEndLayer();
}

// Counts the steps between the end layers, not the layers: a via from 1 to 2 answers 1, and a
// through via answers 48 - 1 = 47.
std::int32_t TElecVia::GetSpan() const {
  if (Via == nullptr) return 0;
  return Via->GetThrough() == 1 ? 47 : Via->GetEndLayer() - Via->GetStartLayer();
}

void TElecVia::RefreshScreenArea(std::int32_t clientHeight) const {
  if (Via != nullptr) Via->RepaintFromBuffer(clientHeight, Position.X, Position.Y);
}

// With direct 1 the via goes straight to the window. Otherwise it is drawn into the back buffer
// first and its area is then repainted from there, so the order of the two calls matters. Both
// ways pass force 1 and skip the view test.
void TElecVia::Redraw(std::uint8_t direct) {
  if (direct == 1) {
    Draw(0, 1, 0, 0, 0, 0);
    return;
  }
  Draw(1, 1, 0, 0, 0, 0);
  RefreshScreenArea(GetCurrentClientHeight());
}

void TElecVia::SelectByBox(std::vector<TElecVia*>& list, const TRect& box, std::uint8_t select,
                           std::uint8_t inside) {
  SelectFigureInBox(*this, list, Box, box, inside, select, [this] { Redraw(0); });
}

void TElecVia::ClickSelect(std::uint8_t force, TPoint p, std::vector<TElecVia*>& list, std::uint8_t apply,
                           std::uint8_t single) {
  // The shared selection helper receives the hit test with zero tolerance and both ways of
  // redrawing, direct and through the buffer.
  SelectFigureAtPoint(
      *this, list, force, single, apply, [&] { return HitTest(p, 0); }, [this] { Redraw(1); },
      [this] { Redraw(0); });
}

// Layer mode 0 draws the via as a whole, 1 draws it for the current layer, and other values draw
// nothing. Force 1 skips the test against the visible area.
void TElecVia::Draw(std::uint8_t target, std::uint8_t force, std::uint8_t layerMode, std::uint8_t useColour,
                    TColorValue colour, std::uint8_t currentLayerPass) const {
  if (Via == nullptr) return;
  if (force != 1 && !IsBoxInView(Box)) return;
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const std::int32_t current = stack != nullptr ? stack->GetCurrentLayerCode() : 0;
  if (layerMode == 1) {
    // On a solder layer only the mask opening appears; the return also leaves out plane cross, net
    // name and test point mark.
    if (current == kTopSolder || current == kBottomSolder) {
      DrawMaskOpening(target);
      return;
    }
    Via->Draw(target, Selected, Position.X, Position.Y, currentLayerPass, colour, useColour);
    DrawPlaneCrossOnCurrentLayer(target);
  } else if (layerMode == 0) {
    Via->Draw(target, Selected, Position.X, Position.Y, currentLayerPass, colour, useColour);
    // One flagged layer is enough, and the search stops there, so the cross is drawn once however
    // many planes are connected.
    bool connected = false;
    for (std::int32_t code = 1; code <= kPlaneFlagCount && !connected; ++code)
      connected = GetPlaneFlag(static_cast<std::uint32_t>(code)) == 1;
    if (connected) DrawPlaneCross(target);
  } else {
    return;
  }
  const TSchPCBView* view = DrawingContext.CurrentView;
  // Labels and marks are left out while the box is less than 2 pixels wide on the screen.
  if (view != nullptr && view->ToScreenLength(static_cast<double>(Box.Right) - Box.Left) >= 2) {
    DrawNetName(target, currentLayerPass, layerMode);
    DrawTestPointMarks(target);
  }
}

void TElecVia::DrawPlaneCross(std::uint8_t target) const {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  if (mode == nullptr || mode->GetViasMode() == dmHidden || Via == nullptr || Via->GetHoleSize() <= 0) return;
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const std::int64_t x = Position.X, y = Position.Y, hole = Via->GetHoleSize();
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.Force = 1;
  args.AltColour = RGB(128, 128, 128);
  args.UseAlt = 1;
  const TPoint ends[2][2] = {{{ClampShapeCoord(x), ClampShapeCoord(y + hole)}, {ClampShapeCoord(x), ClampShapeCoord(y - hole)}},
                             {{ClampShapeCoord(x - hole), ClampShapeCoord(y)}, {ClampShapeCoord(x + hole), ClampShapeCoord(y)}}};
  for (const auto& arm : ends) {
    TPCBLine line;
    line.SetLayer(stack != nullptr ? stack->GetCurrentLayerCode() : 1);
    line.SetWidth(20000);
    line.SetStartPoint(arm[0]);
    line.SetEndPoint(arm[1]);
    line.UpdateBox();
    line.Draw(args);
  }
}

void TElecVia::DrawPlaneCrossOnCurrentLayer(std::uint8_t target) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const TLayer* layer = stack != nullptr ? stack->GetCurrentLayer() : nullptr;
  if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) return;
  const std::int32_t code = layer->GetCode();
  // The current layer must have both a valid shape and its plane flag set; connections on other
  // layers do not count here.
  if (HasShapeOn(code) && GetPlaneFlag(static_cast<std::uint32_t>(code)) == 1) DrawPlaneCross(target);
}

void TElecVia::DrawNetName(std::uint8_t target, std::uint8_t currentLayerPass, std::uint8_t layerMode) const {
  (void)layerMode;
  const TDrawingContext& dc = DrawingContext;
  const TPCBDrawMode* mode = dc.CurrentDrawMode;
  if (mode == nullptr || mode->GetDisplayViasNet() != 1 || mode->GetViasMode() == dmHidden) return;
  platform::Canvas* canvas = target == 1 ? dc.BufferCanvas : dc.WindowCanvas;
  if (canvas == nullptr || dc.CurrentView == nullptr || NetName.empty() || Via == nullptr) return;
  TPCBText text;
  if (currentLayerPass == 1) {
    const std::int32_t current = dc.CurrentLayerStack != nullptr ? dc.CurrentLayerStack->GetCurrentLayerCode() : 0;
    // In a current-layer pass the name appears only while that layer lies between the style's
    // start and end layers.
    if (current < Via->GetStartLayer() || current > Via->GetEndLayer()) return;
    text.SetLayer(current);
  }
  text.SetText(NetName);
  text.SetHeight(mode->GetLabelTextHeight());
  // Measuring has to come before SetLocation, which needs the box size to centre the text. A box
  // of 400000 by 100000 about (1000000, 1000000) is placed at (800000, 1050000).
  text.Measure(*canvas, *dc.CurrentView);
  text.SetLocation({ClampShapeCoord(static_cast<std::int64_t>(Position.X) - platform::Half(text.GetBoxWidth())),
                    ClampShapeCoord(static_cast<std::int64_t>(Position.Y) + platform::Half(text.GetBoxHeight()))});
  text.UpdateOutline(nullptr, nullptr, 0, 0);
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.Force = 1;
  args.AltColour = RGB(0, 0, 0);
  args.UseAlt = 1;
  text.Draw(args);
}

// One mark stands for either side or both. Its size follows the hole: 220000 / 2.2 gives 100000.
void TElecVia::DrawTestPointMarks(std::uint8_t target) const {
  if ((TestPointTop != 1 && TestPointBottom != 1) || Via == nullptr) return;
  TTestPoint marker;
  marker.SetPlace(Position, platform::RoundToInt(Via->GetHoleSize() / 2.2L));
  marker.Draw(target);
}

void TElecVia::DrawMaskOpening(std::uint8_t target) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr || Via == nullptr) return;
  const std::int32_t current = stack->GetCurrentLayerCode();
  // Each solder layer looks only at its own side, where the via's test point flag or the style's
  // tent flag is enough to draw the shape. It is drawn unselected and in black.
  const bool open = (current == kTopSolder && (TestPointTop == 1 || Via->GetTentTop() == 1)) ||
                    (current == kBottomSolder && (TestPointBottom == 1 || Via->GetTentBottom() == 1));
  if (open) Via->Draw(target, 0, Position.X, Position.Y, 1, RGB(0, 0, 0), 1);
}

// Applies no view, layer or draw mode test of its own; position and mirroring go to the style as
// they are.
void TElecVia::DrawHole(std::uint8_t mirrored) const {
  if (Via != nullptr) Via->DrawHoleAt(Position.X, Position.Y, mirrored);
}

}  // namespace board
