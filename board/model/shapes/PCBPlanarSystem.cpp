/*
 * Applies whole-set operations to six lists of board primitives: drawing, picking, measuring,
 * moving, renumbering and remapping layers. The class methods are mostly thin; they choose which
 * kinds to visit and in what order, then hand each list to a helper template that loops over it
 * and leaves the geometry to the shapes. Drawing and picking first read the global drawing
 * context, so its draw mode, filter and layer stack must be set before the call. Layer remapping
 * keeps its progress in the shapes' marks, which carry over from one call to the next. Operations
 * by id rely on the ids that renumbering rewrites.
 */
#include "board/model/shapes/PCBPlanarSystem.h"

#include <array>
#include <limits>
#include <type_traits>

#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/DFont.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "geometry/GeoBasic.h"

namespace board {
namespace {

// The draw-mode entries and filter switches of the drawing context: "Final" and
// switched on when the context has no draw mode or filter.
struct TPlanarGates {
  std::uint8_t Strings = dmFinal, Arcs = dmFinal, Fills = dmFinal, Circles = dmFinal, Lines = dmFinal,
               Polygons = dmFinal;
  std::uint8_t TextOn = 1, ArcOn = 1, CircleOn = 1, LineOn = 1, RectangleOn = 1, PolygonOn = 1;

  // Takes a snapshot of the context when constructed, so one instance gives the same answers
  // through a whole call. Draw mode and filter are tested separately: with a filter but no draw
  // mode, the modes stay at dmFinal while the switches come from the filter.
  TPlanarGates() {
    if (const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode) {
      Strings = mode->GetStringsMode();
      Arcs = mode->GetArcsMode();
      Fills = mode->GetFillsMode();
      Circles = mode->GetCirclesMode();
      Lines = mode->GetLinesMode();
      Polygons = mode->GetPolygonsMode();
    }
    if (const TFigFilter* filter = DrawingContext.CurrentFilter) {
      TextOn = filter->GetText();
      ArcOn = filter->GetArc();
      CircleOn = filter->GetCircle();
      LineOn = filter->GetLine();
      RectangleOn = filter->GetRectangle();
      PolygonOn = filter->GetPolygon();
    }
  }
};

// What the layer stack answers per layer code, asked at most once per code and
// call: a walk over many shapes would otherwise search the stack for each shape.
class TLayerAnswers {
 public:
  // Keeps only a reference, so the stack must outlive this object. The helpers below create one
  // per call as a local, so a change to the stack between two calls is seen by the second.
  explicit TLayerAnswers(const TLayerStack& stack) : stack_(stack) {}

  std::int32_t CurrentLayer() const { return stack_.GetCurrentLayerCode(); }
  std::int32_t FlipLayer(std::int32_t code) const { return Get(code).Flip; }
  // A mechanical layer that single-layer mode keeps showing.
  bool IsSingleLayerMechanical(std::int32_t code) const { return Get(code).SingleLayerMechanical; }
  // Shown and selectable (IsLayerSelectable 1).
  bool IsPickable(std::int32_t code) const { return Get(code).Pickable; }

 private:
  // Known tells a code that was not yet asked from one whose answers are all false or 0.
  struct TAnswer {
    bool Known = false;
    bool SingleLayerMechanical = false;
    bool Pickable = false;
    std::int32_t Flip = 0;
  };

  static TAnswer Ask(const TLayerStack& stack, std::int32_t code) {
    TAnswer answer;
    answer.Known = true;
    const TLayer* layer = stack.GetLayer(code);
    // A code without a layer object simply counts as not mechanical; the null test has to come
    // first because the two getters are called on the pointer.
    answer.SingleLayerMechanical =
        layer != nullptr && layer->GetLayerType() == kFirstMechanical && layer->GetSingleLayerMode() == 1;
    // Both conditions must hold, and selectability must be exactly 1; it is not asked at all for a
    // layer that is not shown.
    answer.Pickable = stack.IsLayerShown(code) && stack.IsLayerSelectable(code) == 1;
    answer.Flip = stack.GetFlipLayer(code);
    return answer;
  }

  TAnswer Get(std::int32_t code) const {
    // The array has kLayerCount + 1 slots, so codes 0 to kLayerCount inclusive are remembered. A
    // code outside that range would index past the array, so it is passed to the stack afresh each
    // time.
    if (code < 0 || code > kLayerCount) return Ask(stack_, code);
    TAnswer& answer = answers_[static_cast<std::size_t>(code)];
    if (!answer.Known) answer = Ask(stack_, code);
    return answer;
  }

  const TLayerStack& stack_;
  // Mutable because the const getters fill it on first use.
  mutable std::array<TAnswer, kLayerCount + 1> answers_{};
};

// Whether one shape of a kind being drawn is drawn, before its own layer and
// culling tests.
bool PassesDrawGate(const TBasePCBShape& shape, const TPlanarDrawArgs& args, const TLayerAnswers& layers) {
  std::int32_t layer = shape.GetLayer();
  // From here on the flipped layer stands for the shape's own in every test. For example, a shape
  // on layer 1 whose flip layer is 2 counts as current when layer 2 is the current one.
  if (args.Shape.Flip == 1) layer = layers.FlipLayer(layer);
  const bool skippedAsSelected = args.SkipSelected == 1 && shape.GetSelected() != 0;
  if (args.SingleLayer == 1) {
    // Single-layer mode rejects by layer first. What remains is still subject to SkipSelected,
    // even on the current layer, unlike in the normal mode below.
    if (layer != layers.CurrentLayer() && !layers.IsSingleLayerMechanical(layer)) return false;
    return !skippedAsSelected;
  }
  // Outside single-layer mode the current layer wins over SkipSelected: with SkipSelected 1, a
  // selected shape on the current layer is drawn and a selected shape on another layer is not.
  return layer == layers.CurrentLayer() || !skippedAsSelected;
}

template <class List>
void DrawKind(const List& list, std::uint8_t mode, const TPlanarDrawArgs& args) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  // The layer tests need a stack, so without one nothing is drawn. Leaving early for an empty list
  // also avoids setting up the answer table.
  if (stack == nullptr || list.empty()) return;
  const TLayerAnswers layers(*stack);
  // The caller's arguments are const and shared by all kinds, so the mode of this kind goes into a
  // copy.
  TShapeDrawArgs shapeArgs = args.Shape;
  shapeArgs.Mode = mode;
  for (const auto& entry : list) {
    if (!PassesDrawGate(*entry, args, layers)) continue;
    // Only texts take the Direct flag. The branch is chosen at compile time and the other one
    // discarded, so the remaining kinds need no two-argument Draw; remove_cvref_t is needed
    // because dereferencing yields a reference type, which would never equal TPCBText.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*entry)>, TPCBText>) {
      entry->Draw(shapeArgs, args.Direct);
    } else {
      entry->Draw(shapeArgs);
    }
  }
}

// Indexes over the count at the start: the set filled may be the walked container.
template <class List, class Target>
void SelectKindAt(const List& list, Target& target, std::uint8_t displayMode, std::uint8_t allFlag, const TPoint& point,
                  std::uint8_t singleFlag, std::int32_t extend) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr || displayMode == dmHidden) return;
  const TLayerAnswers layers(*stack);
  // With three entries at the start, exactly indexes 0 to 2 are visited, even if picking appends
  // to this same list. Iterators would not do here, since growth of the list can invalidate them.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    // This refers to the shape itself and not to its slot in the list, so it stays valid if the
    // list reallocates during the call below.
    auto& shape = *list[i];
    if (!layers.IsPickable(shape.GetLayer())) continue;
    shape.SelectAtPoint(target, allFlag, point, singleFlag, extend);
  }
}

template <class List, class Target>
void SelectKindInRect(const List& list, Target& target, const TRect& rect, std::uint8_t insideMode,
                      std::uint8_t selectMode) {
  // Results replace the earlier ones here, whereas SelectKindAt adds to what the target already
  // holds.
  target.clear();
  const std::size_t count = list.size();
  // Layers and display modes are not tested at this level, unlike in SelectKindAt; the shape's own
  // SelectInRect receives the rectangle and both modes and does the picking.
  for (std::size_t i = 0; i < count; ++i) list[i]->SelectInRect(target, rect, insideMode, selectMode);
}

// Every shape of the list from its last entry to its first.
template <class List, class Visit>
void LastToFirst(const List& list, Visit visit) {
  // The index is compared before it is decremented, so a list of 3 gives 2, 1, 0 and an empty list
  // gives no visit. A test such as i >= 0 would never end, because the index is unsigned.
  for (std::size_t i = list.size(); i-- > 0;) visit(*list[i]);
}

// The box of each kind, refreshed first.
const TRect& RefreshedBox(TPCBLine& line) {
  // These overloads give the box code one name for all kinds while each kind refreshes in its own
  // way. The refresh must come before GetBox, or the box could describe the shape before its last
  // change. Texts have no overload because measuring them also takes a canvas and a view.
  line.UpdateOutline();
  return line.GetBox();
}
const TRect& RefreshedBox(TPCBCircle& circle) {
  circle.UpdateOutline();
  return circle.GetBox();
}
const TRect& RefreshedBox(TPCBArc& arc) {
  // Arcs and polygons refresh through RecalcBox, the other kinds here through UpdateOutline.
  arc.RecalcBox();
  return arc.GetBox();
}
const TRect& RefreshedBox(TPCBRectangle& rectangle) {
  rectangle.UpdateOutline();
  return rectangle.GetBox();
}
const TRect& RefreshedBox(TPCBPolygon& polygon) {
  polygon.RecalcBox();
  return polygon.GetBox();
}

// An arc whose angles meet (equal, or a full turn apart) is a whole circle.
bool IsWholeTurn(const TPCBArc& arc) {
  // A full turn is 3600000 units, so one degree is 10000. Start 900000 and end 4500000 differ by
  // 3600000 and make a whole circle; start 0 and end 900000 do not. The subtraction is done in 64
  // bits because the difference of two 32-bit angles may not fit in 32.
  const std::int64_t sweep = std::int64_t{arc.GetEndAngle()} - arc.GetStartAngle();
  return sweep == 0 || sweep == 3600000 || sweep == -3600000;
}

void AddArcContour(const TPCBArc& arc, std::vector<std::unique_ptr<TPCBBoardOutLine>>& contours) {
  if (!IsWholeTurn(arc)) {
    arc.AddContourTo(contours);
    return;
  }
  // A whole turn has no distinct end points, so a temporary circle with the arc's layer, radius
  // and centre supplies the contour. The arc itself is not changed and the circle enters no list.
  TPCBCircle circle;
  circle.SetLayer(arc.GetLayer());
  circle.SetRadius(arc.GetRadius());
  circle.SetCenter(arc.GetCenter());
  circle.SetKeepout(1);
  circle.AddContourTo(contours);
}

// -d, held at the ends of the 32-bit range.
std::int32_t Negated(std::int32_t d) {
  // The lowest 32-bit value has no positive counterpart: negating -2147483648 would overflow, so
  // the result is 2147483647, one short of the exact value.
  return d == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -d;
}

template <class Shape>
void MoveRotateShape(Shape* shape, std::int32_t dx, std::int32_t dy, const TPoint& centre, double angle,
                     std::uint8_t undo) {
  if (shape == nullptr) return;
  // Any undo value other than 1 replays the move, whereas RotateShapeById ignores values other
  // than 0 and 1.
  if (undo != 1) {
    shape->MoveBy(dx, dy);
    // Moving comes before turning because the centre is fixed and does not travel with the shape.
    // The final 0 asks for a turn about the given point and not about the shape's own anchor.
    if (angle != 0) shape->Rotate(centre.X, centre.Y, angle, 0);
  } else {
    // Undo runs the steps in reverse. Take the point (10, 0), dx 5, centre (0, 0) and a
    // counterclockwise angle of 90: replay gives (15, 0), then (0, 15). Undo turns by 270 back to
    // (15, 0), then moves by -5 to (10, 0). Moving back first would end elsewhere. The zero test
    // also spares an unturned shape a needless turn of 360.
    if (angle != 0) shape->Rotate(centre.X, centre.Y, 360 - angle, 0);
    shape->MoveBy(Negated(dx), Negated(dy));
  }
}

template <class Shape>
void RotateShapeById(Shape* shape, std::int32_t x, std::int32_t y, double angle, std::uint8_t undo) {
  if (shape == nullptr) return;
  // There is no move to reverse here, so undo is just the opposite turn; -angle and the 360 -
  // angle of MoveRotateShape describe the same rotation.
  if (undo == 0) {
    shape->Rotate(x, y, angle, 0);
  } else if (undo == 1) {
    shape->Rotate(x, y, -angle, 0);
  }
}

template <class List>
void RenumberList(List& list, std::int32_t& counter) {
  if (list.empty()) return;
  std::int32_t id = 0;
  // Ids 2, 5 and 9 become 1, 2 and 3, and the counter becomes 3. An id noted before this call may
  // therefore name a different shape afterwards, which matters to the operations that look shapes
  // up by id.
  for (const auto& entry : list) entry->SetId(++id);
  counter = id;
}

template <class List>
void MarkList(const List& list, std::uint8_t value) {
  for (const auto& entry : list) entry->SetMarked(value);
}

template <class List>
void ChangeListLayer(const List& list, std::int32_t from, std::int32_t to) {
  for (const auto& entry : list) {
    // The mark is what makes swapping layers possible. With marks cleared, a call for 1 to 2 and
    // then one for 2 to 1 exchanges the two layers: a shape moved by the first call is marked, so
    // the second leaves it on layer 2. Without the mark everything would end on layer 1.
    if (entry->GetLayer() == from && entry->GetMarked() == 0) {
      entry->SetLayer(to);
      entry->SetMarked(1);
    }
  }
}

}  // namespace

// ---- exchange, renumbering, layer marks, fonts ----

// Exchange, move-and-rotate and rotate by id, the same for the six kinds; each finds
// its shape with the kind's finder.
#define PLANAR_KIND_SHAPE_OPERATIONS(Kind)                                                                      \
  template <TShapeOwnership O>                                                                                  \
  void TPCBPlanarSystemOf<O>::Exchange##Kind(TPCB##Kind* shape) {                                               \
    if (shape == nullptr) return;                                                                               \
    if (TPCB##Kind* found = this->Find##Kind##ById(shape->GetId())) shape->Exchange(found);                     \
  }                                                                                                             \
  template <TShapeOwnership O>                                                                                  \
  void TPCBPlanarSystemOf<O>::MoveRotate##Kind(std::int32_t id, std::int32_t dx, std::int32_t dy,               \
                                               const TPoint& centre, double angle, std::uint8_t undo) {         \
    MoveRotateShape(this->Find##Kind##ById(id), dx, dy, centre, angle, undo);                                   \
  }                                                                                                             \
  template <TShapeOwnership O>                                                                                  \
  void TPCBPlanarSystemOf<O>::Rotate##Kind##ById(std::int32_t id, std::int32_t x, std::int32_t y, double angle, \
                                                 std::uint8_t undo) {                                           \
    RotateShapeById(this->Find##Kind##ById(id), x, y, angle, undo);                                             \
  }

// Each line defines the exchange, move-and-rotate and rotate-by-id methods of one kind. A further
// kind needs its own line, matching declarations in the header and a finder named after the
// pattern. The finders are reached through this-> because the base class depends on the template
// parameter.
PLANAR_KIND_SHAPE_OPERATIONS(Text)
PLANAR_KIND_SHAPE_OPERATIONS(Arc)
PLANAR_KIND_SHAPE_OPERATIONS(Circle)
PLANAR_KIND_SHAPE_OPERATIONS(Line)
PLANAR_KIND_SHAPE_OPERATIONS(Rectangle)
PLANAR_KIND_SHAPE_OPERATIONS(Polygon)

#undef PLANAR_KIND_SHAPE_OPERATIONS

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::Renumber() {
  // Each kind has its own counter, so the order of these calls does not matter, and a line and an
  // arc may both carry id 1.
  RenumberLines();
  RenumberArcs();
  RenumberCircles();
  RenumberPolygons();
  RenumberRectangles();
}

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::RenumberLines() {
  RenumberList(this->LineList, this->LastLineId);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::RenumberArcs() {
  RenumberList(this->ArcList, this->LastArcId);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::RenumberCircles() {
  RenumberList(this->CircleList, this->LastCircleId);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::RenumberPolygons() {
  RenumberList(this->PolygonList, this->LastPolygonId);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::RenumberRectangles() {
  RenumberList(this->RectangleList, this->LastRectangleId);
}

// Value 0 makes the shapes eligible for ChangeLayer again; any other value shuts them out of it.
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SetLayerMarks(std::uint8_t value) {
  MarkList(this->LineList, value);
  MarkList(this->ArcList, value);
  MarkList(this->CircleList, value);
  MarkList(this->RectangleList, value);
  MarkList(this->PolygonList, value);
  MarkList(this->TextList, value);
}

// Calls that belong to one remapping must share their marks, so clear them before the first call
// and not between calls.
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::ChangeLayer(std::int32_t from, std::int32_t to) {
  ChangeListLayer(this->TextList, from, to);
  ChangeListLayer(this->LineList, from, to);
  ChangeListLayer(this->ArcList, from, to);
  ChangeListLayer(this->CircleList, from, to);
  ChangeListLayer(this->RectangleList, from, to);
  ChangeListLayer(this->PolygonList, from, to);
}

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::RegisterFonts(TDFontSystem& fonts) {
  TDFont font;  // one scratch font for all texts
  for (const auto& text : this->TextList) {
    // The scratch font takes on this text's height and face each time round, so nothing but those
    // needs to be reset between texts.
    font.AssignFromText(text->GetHeight(), text->GetFont());
    const TDFont* same = nullptr;
    // The search ends at the first equal font, and empty table entries are passed over.
    for (std::int32_t i = 0; i < fonts.GetCount() && same == nullptr; ++i) {
      const TDFont* candidate = fonts.GetFont(i);
      if (candidate != nullptr && candidate->SameFont(font)) same = candidate;
    }
    if (same != nullptr) {
      text->SetFontID(same->GetDFontID());
      continue;
    }
    // With 4 fonts in the table the new one gets id 5. The id has to be set before AddCopy so that
    // the stored copy carries it.
    font.SetDFontID(static_cast<std::uint8_t>(fonts.GetCount() + 1));
    // The table grows within the loop, so a later text with the same height and face finds this
    // entry and no second one is added.
    fonts.AddCopy(&font);
    text->SetFontID(font.GetDFontID());
  }
}

// ---- outlines and drawing ----

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::UpdateOutlines(platform::Canvas* canvas, const TSchPCBView* view) {
  // Texts alone need the canvas and the view, since their extent depends on how they are measured;
  // the other kinds work from their own geometry.
  for (const auto& text : this->TextList) text->UpdateOutline(canvas, view, 0, 0);
  for (const auto& arc : this->ArcList) arc->RecalcBox();
  for (const auto& circle : this->CircleList) circle->UpdateOutline();
  for (const auto& line : this->LineList) line->UpdateOutline();
  for (const auto& rectangle : this->RectangleList) rectangle->UpdateOutline();
  for (const auto& polygon : this->PolygonList) polygon->RecalcBox();
}

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::Draw(const TPlanarDrawArgs& args) {
  // The order of the calls below is the order in which the kinds are painted, so changing it can
  // change what covers what.
  const TPlanarGates gates;
  if (IsModeShown(gates.Strings)) DrawTexts(gates.Strings, args);
  // Circles are switched by Fills but drawn in the Circles mode: with Fills hidden no circle is
  // drawn, whatever the Circles entry says.
  if (IsModeShown(gates.Fills)) DrawCircles(gates.Circles, args);
  if (IsModeShown(gates.Lines)) DrawLines(gates.Lines, args);
  if (IsModeShown(gates.Arcs)) DrawArcs(gates.Arcs, args);
  if (IsModeShown(gates.Fills)) DrawRectangles(gates.Fills, args);
  if (IsModeShown(gates.Polygons)) DrawPolygons(gates.Polygons, args);
}

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::DrawTexts(std::uint8_t mode, const TPlanarDrawArgs& args) {
  DrawKind(this->TextList, mode, args);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::DrawArcs(std::uint8_t mode, const TPlanarDrawArgs& args) {
  DrawKind(this->ArcList, mode, args);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::DrawCircles(std::uint8_t mode, const TPlanarDrawArgs& args) {
  DrawKind(this->CircleList, mode, args);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::DrawLines(std::uint8_t mode, const TPlanarDrawArgs& args) {
  DrawKind(this->LineList, mode, args);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::DrawRectangles(std::uint8_t mode, const TPlanarDrawArgs& args) {
  DrawKind(this->RectangleList, mode, args);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::DrawPolygons(std::uint8_t mode, const TPlanarDrawArgs& args) {
  DrawKind(this->PolygonList, mode, args);
}

// ---- selection ----

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                                     std::uint8_t singleFlag, std::int32_t extend) {
  // A filter switch must be exactly 1 to let its kind through. The kinds write to separate lists
  // of the selection set, so a click may pick shapes of several kinds.
  const TPlanarGates gates;
  if (gates.LineOn == 1 && IsModeShown(gates.Lines)) SelectLinesAt(selection, allFlag, point, singleFlag, extend);
  if (gates.TextOn == 1 && IsModeShown(gates.Strings)) SelectTextsAt(selection, allFlag, point, singleFlag, extend);
  if (gates.RectangleOn == 1 && IsModeShown(gates.Fills))
    SelectRectanglesAt(selection, allFlag, point, singleFlag, extend);
  if (gates.PolygonOn == 1 && IsModeShown(gates.Polygons))
    SelectPolygonsAt(selection, allFlag, point, singleFlag, extend);
  // A circle has to get past two modes: Fills here, and its own Circles mode inside SelectKindAt.
  if (gates.CircleOn == 1 && IsModeShown(gates.Fills)) SelectCirclesAt(selection, allFlag, point, singleFlag, extend);
  if (gates.ArcOn == 1 && IsModeShown(gates.Arcs)) SelectArcsAt(selection, allFlag, point, singleFlag, extend);
}

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectLinesAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                                          std::uint8_t singleFlag, std::int32_t extend) {
  // The gates are read again because this method can also be called on its own. It then still
  // respects the display mode, but the filter switch is tested only in SelectAt. The methods for
  // the other kinds work the same way.
  SelectKindAt(this->LineList, selection.LineList, TPlanarGates().Lines, allFlag, point, singleFlag, extend);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectTextsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                                          std::uint8_t singleFlag, std::int32_t /*extend*/) {
  // A text is picked only where the text itself lies.
  SelectKindAt(this->TextList, selection.TextList, TPlanarGates().Strings, allFlag, point, singleFlag, 0);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectRectanglesAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                                               std::uint8_t singleFlag, std::int32_t extend) {
  SelectKindAt(this->RectangleList, selection.RectangleList, TPlanarGates().Fills, allFlag, point, singleFlag, extend);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectPolygonsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                                             std::uint8_t singleFlag, std::int32_t extend) {
  SelectKindAt(this->PolygonList, selection.PolygonList, TPlanarGates().Polygons, allFlag, point, singleFlag, extend);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectCirclesAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                                            std::uint8_t singleFlag, std::int32_t extend) {
  SelectKindAt(this->CircleList, selection.CircleList, TPlanarGates().Circles, allFlag, point, singleFlag, extend);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectArcsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                                         std::uint8_t singleFlag, std::int32_t extend) {
  SelectKindAt(this->ArcList, selection.ArcList, TPlanarGates().Arcs, allFlag, point, singleFlag, extend);
}

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                         std::uint8_t selectMode) {
  // The kinds are gated only here. A kind that fails its gate is not visited, so its list in the
  // selection set is not emptied either.
  const TPlanarGates gates;
  if (gates.LineOn == 1 && IsModeShown(gates.Lines)) SelectLinesInRect(selection, rect, insideMode, selectMode);
  if (gates.TextOn == 1 && IsModeShown(gates.Strings)) SelectTextsInRect(selection, rect, insideMode, selectMode);
  if (gates.ArcOn == 1 && IsModeShown(gates.Arcs)) SelectArcsInRect(selection, rect, insideMode, selectMode);
  if (gates.RectangleOn == 1 && IsModeShown(gates.Fills))
    SelectRectanglesInRect(selection, rect, insideMode, selectMode);
  if (gates.PolygonOn == 1 && IsModeShown(gates.Polygons))
    SelectPolygonsInRect(selection, rect, insideMode, selectMode);
  if (gates.CircleOn == 1 && IsModeShown(gates.Fills)) SelectCirclesInRect(selection, rect, insideMode, selectMode);
}

// Called directly, this and the following per-kind methods consult neither the filter nor the draw
// mode, and they empty their target list even when nothing is then picked.
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectLinesInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                              std::uint8_t selectMode) {
  SelectKindInRect(this->LineList, selection.LineList, rect, insideMode, selectMode);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectTextsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                              std::uint8_t selectMode) {
  SelectKindInRect(this->TextList, selection.TextList, rect, insideMode, selectMode);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectArcsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                             std::uint8_t selectMode) {
  SelectKindInRect(this->ArcList, selection.ArcList, rect, insideMode, selectMode);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectRectanglesInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                                   std::uint8_t selectMode) {
  SelectKindInRect(this->RectangleList, selection.RectangleList, rect, insideMode, selectMode);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectPolygonsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                                 std::uint8_t selectMode) {
  SelectKindInRect(this->PolygonList, selection.PolygonList, rect, insideMode, selectMode);
}
template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SelectCirclesInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                                std::uint8_t selectMode) {
  SelectKindInRect(this->CircleList, selection.CircleList, rect, insideMode, selectMode);
}

// ---- boxes ----

template <TShapeOwnership O>
bool TPCBPlanarSystemOf<O>::GetBoundRect(TRect& box, std::vector<std::unique_ptr<TExtendPolygon>>* segments,
                                         std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                                         std::vector<std::unique_ptr<TPCBText>>* texts, std::uint8_t includeTexts) {
  // One union gathers the boxes of all kinds, while the optional lists collect pieces in the same
  // walk. Since the walk runs backwards, the pieces of a kind are appended from its last shape to
  // its first. A null list skips only the collecting, not the measuring.
  TBoxUnion all;
  LastToFirst(this->LineList, [&](TPCBLine& line) {
    all.Take(RefreshedBox(line));
    if (segments != nullptr) line.AddSegmentTo(*segments);
  });
  LastToFirst(this->CircleList, [&](TPCBCircle& circle) {
    all.Take(RefreshedBox(circle));
    if (contours != nullptr) circle.AddContourTo(*contours);
  });
  LastToFirst(this->ArcList, [&](TPCBArc& arc) {
    all.Take(RefreshedBox(arc));
    if (contours != nullptr) AddArcContour(arc, *contours);
  });
  LastToFirst(this->RectangleList, [&](TPCBRectangle& rectangle) {
    all.Take(RefreshedBox(rectangle));
    if (segments != nullptr) rectangle.AddPolygonTo(*segments);
  });
  LastToFirst(this->PolygonList, [&](TPCBPolygon& polygon) {
    all.Take(RefreshedBox(polygon));
    if (segments != nullptr) polygon.AddPolygonTo(*segments);
  });
  if (includeTexts == 1) {
    platform::Canvas* canvas = DrawingContext.CurrentCanvas;
    const TSchPCBView* view = DrawingContext.CurrentView;
    // Canvas and view are used as a pair. If either is absent both are passed as null, so a text
    // is never measured on a canvas without its view.
    if (canvas == nullptr || view == nullptr) {
      canvas = nullptr;
      view = nullptr;
    }
    LastToFirst(this->TextList, [&](TPCBText& text) {
      // The outline must be rebuilt first, because the box taken next is derived from the text's
      // current state.
      text.UpdateOutline(canvas, view, 0, 0);
      all.Take(text.GetShiftedBox(0, 0));
      if (texts != nullptr) {
        // The caller gets a separate object that it owns, so the list stays usable whatever later
        // happens to the live text.
        auto copy = std::make_unique<TPCBText>();
        copy->Assign(&text);
        texts->push_back(std::move(copy));
      }
    });
  }
  return all.Result(box);
}

template <TShapeOwnership O>
bool TPCBPlanarSystemOf<O>::GetLayerBox(std::int32_t layer, TRect& box) {
  TBoxUnion onLayer;
  // The generic parameter lets one lambda serve all five kinds, with the matching RefreshedBox
  // chosen for each. Shapes on other layers are skipped before the refresh, so their boxes are
  // left as they were. The layer compared is the shape's own, without any flip.
  auto take = [&](auto& shape) {
    if (shape.GetLayer() == layer) onLayer.Take(RefreshedBox(shape));
  };
  LastToFirst(this->LineList, take);
  LastToFirst(this->CircleList, take);
  LastToFirst(this->ArcList, take);
  LastToFirst(this->RectangleList, take);
  LastToFirst(this->PolygonList, take);
  return onLayer.Result(box);
}

// ---- transforms ----

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::MoveBy(std::int32_t dx, std::int32_t dy) {
  // In a selection set the entries refer to shapes that another system owns, so moving the set
  // moves the owner's shapes. A shape entered twice in a list would be moved twice.
  for (const auto& line : this->LineList) line->MoveBy(dx, dy);
  for (const auto& arc : this->ArcList) arc->MoveBy(dx, dy);
  for (const auto& rectangle : this->RectangleList) rectangle->MoveBy(dx, dy);
  for (const auto& polygon : this->PolygonList) polygon->MoveBy(dx, dy);
  for (const auto& text : this->TextList) text->MoveBy(dx, dy);
  for (const auto& circle : this->CircleList) circle->MoveBy(dx, dy);
}

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::Rotate(std::int32_t x, std::int32_t y, std::uint8_t aboutOwnAnchor, double angle) {
  // The same angle goes to all shapes. About the common point the group keeps its arrangement;
  // about their own anchors the shapes turn in place, so their positions relative to each other
  // are not turned along.
  for (const auto& line : this->LineList) line->Rotate(x, y, angle, aboutOwnAnchor);
  for (const auto& arc : this->ArcList) arc->Rotate(x, y, angle, aboutOwnAnchor);
  for (const auto& circle : this->CircleList) circle->Rotate(x, y, angle, aboutOwnAnchor);
  for (const auto& rectangle : this->RectangleList) rectangle->Rotate(x, y, angle, aboutOwnAnchor);
  for (const auto& polygon : this->PolygonList) polygon->Rotate(x, y, angle, aboutOwnAnchor);
  for (const auto& text : this->TextList) text->Rotate(x, y, angle, aboutOwnAnchor);
}

template <TShapeOwnership O>
void TPCBPlanarSystemOf<O>::SetSelectedAll(std::uint8_t value) {
  // Texts have no loop here, so passing 0 leaves a selected text selected.
  for (const auto& arc : this->ArcList) arc->SetSelected(value);
  for (const auto& circle : this->CircleList) circle->SetSelected(value);
  for (const auto& polygon : this->PolygonList) polygon->SetSelected(value);
  for (const auto& rectangle : this->RectangleList) rectangle->SetSelected(value);
  for (const auto& line : this->LineList) line->SetSelected(value);
}

// The member definitions are in this source file, and the header declares both instantiations
// extern, so other sources link against the code generated here. A further ownership value would
// need a line here and one in the header.
template class TPCBPlanarSystemOf<TShapeOwnership::Owns>;
template class TPCBPlanarSystemOf<TShapeOwnership::Refers>;

}  // namespace board
