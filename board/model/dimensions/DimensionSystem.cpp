/*
 * Keeps a board's dimensions in twelve lists, one for each kind, and runs drawing, selection,
 * moves and font registration over them. The owning form copies dimensions in, numbers them from a
 * counter for each kind and frees them; the referring form holds plain pointers and just drops
 * them. Drawing and selection first ask the drawing context for modes, filter and layers, then go
 * through the lists kind by kind. Selection marks the dimensions themselves and also rebuilds the
 * matching lists of a separate selection. Macros generate the members that differ in nothing but
 * the kind's name.
 */
#include "board/model/dimensions/DimensionSystem.h"

#include <type_traits>
#include <utility>

#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/DFont.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"

namespace board {
namespace {

// A new copy numbered from the counter: a whole copy from a live dimension, the
// stored fields through the setters from a stored-data one, and the fields of a
// TOriginal. Nil for a nil source, which leaves the counter.
template <class Dimension, class Source>
Dimension* AddCopy(std::vector<std::unique_ptr<Dimension>>& list, std::int32_t& counter, const Source* source) {
  // Tested before the counter moves, so a nil source uses up no number.
  if (source == nullptr) return nullptr;
  ++counter;
  auto dimension = std::make_unique<Dimension>();
  // The choice is made at compile time because the kinds offer different copy methods: TOriginal
  // is copied with Assign alone, while AssignAll needs a source of the same live type and
  // AssignData takes the stored fields.
  if constexpr (std::is_same_v<Dimension, TOriginal>) {
    dimension->Assign(source);
  } else if constexpr (std::is_same_v<Source, Dimension>) {
    dimension->AssignAll(source);
  } else {
    dimension->AssignData(source);
  }
  // Numbered after the copying, so that an id brought along from the source cannot remain. A
  // counter at 4 gives the new copy id 5.
  dimension->SetId(counter);
  // The plain pointer is taken before the move empties the unique_ptr. It stays valid when the
  // list grows, as the list moves its pointers and not the dimensions.
  Dimension* added = dimension.get();
  list.push_back(std::move(dimension));
  return added;
}

// Copies of every dimension of a source list, each then given its source's id.
template <class Dimension, class SourceList>
void CopyKeepingIds(std::vector<std::unique_ptr<Dimension>>& list, std::int32_t& counter, const SourceList& source) {
  // The counter still goes up by one for each copy: from 3, sources with ids 7 and 9 give copies
  // with ids 7 and 9 and leave the counter at 5. Entries must not be nil, as the result of AddCopy
  // is used at once.
  for (const auto& entry : source) {
    const Dimension* original = RawEntry(entry);
    AddCopy(list, counter, original)->SetId(original->GetId());
  }
}

// The draw-mode entries and the filter switch of the drawing context: "Final"
// and switched on when the context has no draw mode or filter.
struct TDimensionGates {
  // The two modes are separate, so coordinate markers can show while the other kinds are hidden,
  // and the reverse. FilterOn matters for selection and not for drawing.
  std::uint8_t Dimensions = dmFinal;
  std::uint8_t Coordinates = dmFinal;
  std::uint8_t FilterOn = 1;

  // Reads the context once. Draw, SelectAt and SelectInRect each build a fresh object, so a
  // changed mode or filter counts from the next call.
  TDimensionGates() {
    if (const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode) {
      Dimensions = mode->GetDimensionsMode();
      Coordinates = mode->GetCoordinatesMode();
    }
    if (const TFigFilter* filter = DrawingContext.CurrentFilter) FilterOn = filter->GetDimensionEn();
  }

  // Below "Hidden"; a stray value above it counts as hidden too.
  static bool Shows(std::uint8_t mode) { return mode < dmHidden; }
};

// A code without a layer in the stack gives false, which keeps the dimension out of a single-layer
// view unless it lies on the current layer.
bool IsSingleLayerMechanical(const TLayerStack& stack, std::int32_t code) {
  const TLayer* layer = stack.GetLayer(code);
  return layer != nullptr && layer->GetLayerType() == kFirstMechanical && layer->GetSingleLayerMode() == 1;
}

// Whether a dimension of a kind being drawn is drawn. Coordinate markers make
// the single-layer mechanical test on the current layer.
template <class Dimension>
bool PassesDrawGate(const Dimension& dimension, const TDimensionDrawArgs& args, const TLayerStack& stack) {
  const std::int32_t layer = dimension.GetLayer();
  const std::int32_t current = stack.GetCurrentLayerCode();
  // Any nonzero selected state counts here, while the switch itself has to be exactly 1.
  const bool skippedAsSelected = args.SkipSelected == 1 && dimension.GetSelected() != 0;
  if (args.SingleLayer == 1) {
    // On another layer than the current one, a coordinate marker is thus let through when the
    // current layer is a single-layer mechanical one, and the other kinds when their own layer is.
    const std::int32_t mechanical = std::is_same_v<Dimension, TCoordinate> ? current : layer;
    if (layer != current && !IsSingleLayerMechanical(stack, mechanical)) return false;
    return !skippedAsSelected;
  }
  // Outside the single-layer view the current layer wins over SkipSelected. A selected dimension
  // on the current layer with SkipSelected 1 is drawn here, but is left out when SingleLayer is 1.
  return layer == current || !skippedAsSelected;
}

template <class List>
void DrawKind(const List& list, const TDimensionDrawArgs& args) {
  // Without a layer stack there is no current layer to test against, so nothing is drawn.
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return;
  for (const auto& entry : list) {
    if (PassesDrawGate(*entry, args, *stack)) entry->Draw(args.Target, args.Direct);
  }
}

// Selected: drawn at once on the window. TOriginal markers draw nothing.
template <class Dimension>
void ShowSelected(Dimension& dimension) {
  if constexpr (!std::is_same_v<Dimension, TOriginal>) dimension.Draw(0, 0);
}
// Deselected: drawn into the back buffer and copied to the window.
template <class Dimension>
void ShowDeselected(Dimension& dimension) {
  // Drawing comes before the copying, since the refresh takes to the window what the back buffer
  // then holds.
  if constexpr (!std::is_same_v<Dimension, TOriginal>) {
    dimension.Draw(1, 0);
    dimension.RefreshScreenArea(GetCurrentClientHeight());
  }
}

// Rebuilds one selection list from scratch and brings the dimensions' own selected state in line
// with it. With allFlag 1 the point plays no part; otherwise the hit decides, and singleFlag tells
// whether a hit replaces the earlier selection (1) or adds to it and toggles (0).
template <class List, class Target>
void SelectKindAt(const List& list, Target& target, std::uint8_t allFlag, const TPoint& point,
                  std::uint8_t singleFlag, std::int32_t extend) {
  // Cleared before the test for the layer stack, so without a stack the list ends up empty while
  // the dimensions keep their selected state.
  target.clear();
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return;
  for (const auto& entry : list) {
    auto& dimension = *entry;
    const std::int32_t layer = dimension.GetLayer();
    // A dimension that fails here is passed over entirely: its selected state stays as it is and
    // it does not enter the list.
    if (dimension.GetArrowFlag() != 1 || !stack->IsLayerShown(layer) || stack->IsLayerSelectable(layer) != 1) continue;
    // Read before the lambdas change the state, as the choices below depend on what it was before
    // the call.
    const bool selected = dimension.GetSelected() != 0;
    // State first, drawing last: the picture depends on the state, for instance through the marks
    // that TDimension draws while selected.
    auto select = [&](bool show) {
      dimension.SetSelected(1);
      target.push_back(&dimension);
      if (show) ShowSelected(dimension);
    };
    auto deselect = [&](bool show) {
      dimension.SetSelected(0);
      if (show) ShowDeselected(dimension);
    };
    // Here singleFlag 1 means deselect the whole kind and another value means select it.
    if (allFlag == 1) {
      // Every eligible dimension takes the state, but only one whose state
      // changes is drawn: drawn again over its own picture, the anti-aliased
      // edges of its text blend once more and darken, and the back buffer then
      // differs from a fresh redraw wherever a later redraw of an area leaves
      // it (the frame's undo deselects all before every step).
      if (singleFlag == 1) deselect(selected);
      else select(!selected);
      continue;
    }
    // With A selected, a hit on B alone leaves B selected and A off for singleFlag 1, and both
    // selected for singleFlag 0. A second hit on A with singleFlag 0 switches A off. The loop does
    // not stop at the first hit, so overlapping dimensions are all taken.
    if (dimension.HitTest(point, extend)) {
      if (selected && singleFlag == 0) deselect(true);
      else select(true);
    } else if (selected) {
      // A dimension that stays selected has to be put back into the list, because the list was
      // cleared at the start. Its picture has not changed, so it is not drawn.
      if (singleFlag == 1) deselect(true);
      else target.push_back(&dimension);
    }
  }
}

// Leaves the decision about the box and the modes to each dimension's SelectInBox. It makes no
// layer or ArrowFlag test of its own, unlike the selection at a point.
template <class List, class Target>
void SelectEachInRect(const List& list, Target& target, const TRect& rect, std::uint8_t insideMode,
                      std::uint8_t selectMode) {
  target.clear();
  for (const auto& entry : list) entry->SelectInBox(target, rect, insideMode, selectMode);
}

// The id of the first font of the table equal to `font`; -1 and false when none.
bool FindEqualFont(const TDFont* font, const TDFontSystem* fonts, std::int32_t& id) {
  // Set before the tests, so the caller finds -1 after any failure, nil arguments included.
  id = -1;
  if (font == nullptr || fonts == nullptr) return false;
  for (std::int32_t i = 0; i < fonts->GetCount(); ++i) {
    const TDFont* candidate = fonts->GetFont(i);
    if (candidate != nullptr && candidate->SameFont(*font)) {
      // Returns the font's own id and not its index in the table; the two may differ, as new fonts
      // are numbered from the count plus one.
      id = candidate->GetDFontID();
      return true;
    }
  }
  return false;
}

// Gives each text of a kind the id of a font in the table and adds the font if none is equal. With
// three fonts in the table, a new one gets id 4, and the next text with an equal font finds it and
// takes 4 as well.
template <class List>
void RegisterKindFonts(const List& list, TDFontSystem& fonts, TDFont& scratch) {
  for (const auto& entry : list) {
    TPCBText* text = entry->GetText();
    if (text == nullptr) continue;
    // The height goes into the comparison font together with the typeface, so the lookup works on
    // the pair.
    scratch.AssignFromText(text->GetHeight(), text->GetFont());
    std::int32_t id = -1;
    if (FindEqualFont(&scratch, &fonts, id)) {
      text->SetFontID(static_cast<std::uint8_t>(id));
      continue;
    }
    // The id is held in one byte, so it must fit into 255. It is set before AddCopy so that the
    // table's copy carries it.
    scratch.SetDFontID(static_cast<std::uint8_t>(fonts.GetCount() + 1));
    fonts.AddCopy(&scratch);
    text->SetFontID(scratch.GetDFontID());
  }
}

}  // namespace

// The referring form leaves the dimensions alone, because they belong to another holder; its
// vectors go away by themselves.
template <TShapeOwnership O>
TPCBDimensionSystemOf<O>::~TPCBDimensionSystemOf() {
  if constexpr (kOwns) FreeObjects();
}

// Pointers to these dimensions held elsewhere, such as in a selection, are no longer valid
// afterwards. The id counters are not reset, so later additions are numbered onward.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::FreeObjects() requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    FreeEntriesLastToFirst(LinearList);
    FreeEntriesLastToFirst(CoordinateList);
    FreeEntriesLastToFirst(DimensionList);
    FreeEntriesLastToFirst(AngularList);
    FreeEntriesLastToFirst(RadialList);
    FreeEntriesLastToFirst(LeaderList);
    FreeEntriesLastToFirst(DatumList);
    FreeEntriesLastToFirst(BaselineList);
    FreeEntriesLastToFirst(CenterList);
    FreeEntriesLastToFirst(OriginalList);
    FreeEntriesLastToFirst(LinearDiameterList);
    FreeEntriesLastToFirst(RadialDiameterList);
  }
}

// Drops the pointers without touching the dimensions: they live on and keep their selected state.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::ClearLists() requires(!kOwnsShapes<O>) {
  if constexpr (!kOwnsShapes<O>) {
    LinearList.clear();
    CoordinateList.clear();
    DimensionList.clear();
    AngularList.clear();
    RadialList.clear();
    LeaderList.clear();
    DatumList.clear();
    BaselineList.clear();
    CenterList.clear();
    OriginalList.clear();
    LinearDiameterList.clear();
    RadialDiameterList.clear();
  }
}

// Drops the pointers to dimensions that are no longer selected, and keeps the others in their
// order. No dimension is freed.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::KeepSelected() requires(!kOwnsShapes<O>) {
  if constexpr (!kOwnsShapes<O>) {
    const auto unselected = [](const auto* dimension) { return dimension->GetSelected() == 0; };
    std::erase_if(LinearList, unselected);
    std::erase_if(CoordinateList, unselected);
    std::erase_if(DimensionList, unselected);
    std::erase_if(AngularList, unselected);
    std::erase_if(RadialList, unselected);
    std::erase_if(LeaderList, unselected);
    std::erase_if(DatumList, unselected);
    std::erase_if(BaselineList, unselected);
    std::erase_if(CenterList, unselected);
    std::erase_if(OriginalList, unselected);
    std::erase_if(LinearDiameterList, unselected);
    std::erase_if(RadialDiameterList, unselected);
  }
}

// Get and count, the same for the twelve kinds.
#define DIMENSION_KIND_LIST(Kind)                                                                       \
  template <TShapeOwnership O>                                                                          \
  T##Kind* TPCBDimensionSystemOf<O>::Get##Kind(std::int32_t index) const {                              \
    return EntryAt(Kind##List, index);                                                                  \
  }                                                                                                     \
  template <TShapeOwnership O>                                                                          \
  std::int32_t TPCBDimensionSystemOf<O>::Get##Kind##Count() const {                                     \
    return static_cast<std::int32_t>(Kind##List.size());                                                \
  }

// Add, attach, remove, find and delete, the same for every kind but TOriginal.
#define DIMENSION_KIND_STORAGE(Kind)                                                                    \
  DIMENSION_KIND_LIST(Kind)                                                                             \
  template <TShapeOwnership O>                                                                          \
  void TPCBDimensionSystemOf<O>::Add##Kind(const T##Kind* source) requires(kOwnsShapes<O>) {            \
    if constexpr (kOwnsShapes<O>) {                                                                     \
      AddCopy(Kind##List, Last##Kind##Id, source);                                                      \
    }                                                                                                   \
  }                                                                                                     \
  template <TShapeOwnership O>                                                                          \
  void TPCBDimensionSystemOf<O>::Add##Kind(const TData##Kind* source) requires(kOwnsShapes<O>) {        \
    if constexpr (kOwnsShapes<O>) {                                                                     \
      AddCopy(Kind##List, Last##Kind##Id, source);                                                      \
    }                                                                                                   \
  }                                                                                                     \
  template <TShapeOwnership O>                                                                          \
  void TPCBDimensionSystemOf<O>::Attach##Kind(Entry<T##Kind> dimension) {                               \
    if (dimension != nullptr) Kind##List.push_back(std::move(dimension));                               \
  }                                                                                                     \
  template <TShapeOwnership O>                                                                          \
  auto TPCBDimensionSystemOf<O>::Remove##Kind##At(std::int32_t index) -> Entry<T##Kind> {               \
    return TakeEntryAt(Kind##List, index);                                                              \
  }                                                                                                     \
  template <TShapeOwnership O>                                                                          \
  T##Kind* TPCBDimensionSystemOf<O>::Find##Kind##ById(std::int32_t id) const {                          \
    return EntryAt(Kind##List, IndexOfEntryId(Kind##List, id));                                         \
  }                                                                                                     \
  template <TShapeOwnership O>                                                                          \
  void TPCBDimensionSystemOf<O>::Delete##Kind##ById(std::int32_t id) requires(kOwnsShapes<O>) {         \
    if constexpr (kOwnsShapes<O>) {                                                                     \
      TakeEntryAt(Kind##List, IndexOfEntryId(Kind##List, id));                                          \
    }                                                                                                   \
  }

// Swaps contents and not list entries, so the dimension in the list keeps its address and its
// place, and pointers to it stay valid. The caller's object receives the former contents. A nil
// argument or an id that is not in the list changes nothing.
#define DIMENSION_KIND_EXCHANGE(Kind)                                                                   \
  template <TShapeOwnership O>                                                                          \
  void TPCBDimensionSystemOf<O>::Exchange##Kind(T##Kind* dimension) {                                   \
    if (dimension == nullptr) return;                                                                   \
    if (T##Kind* found = Find##Kind##ById(dimension->GetId())) found->Swap(dimension);                  \
  }

// The macros build names from the kind, so a new kind needs its type, its stored-data type, its
// list and its counter named to the same pattern. Add copies and renumbers, whereas Attach takes
// the entry as it is, id included, and ignores nil. Remove hands the entry to the caller; Delete
// drops it at once, which frees the dimension. TOriginal takes just the list part, because its Add
// is written out below.
DIMENSION_KIND_STORAGE(Coordinate)
DIMENSION_KIND_STORAGE(Dimension)
DIMENSION_KIND_STORAGE(Linear)
DIMENSION_KIND_STORAGE(Angular)
DIMENSION_KIND_STORAGE(Radial)
DIMENSION_KIND_STORAGE(Leader)
DIMENSION_KIND_STORAGE(Datum)
DIMENSION_KIND_STORAGE(Baseline)
DIMENSION_KIND_STORAGE(Center)
DIMENSION_KIND_LIST(Original)
DIMENSION_KIND_STORAGE(LinearDiameter)
DIMENSION_KIND_STORAGE(RadialDiameter)

DIMENSION_KIND_EXCHANGE(Coordinate)
DIMENSION_KIND_EXCHANGE(Dimension)
DIMENSION_KIND_EXCHANGE(Linear)
DIMENSION_KIND_EXCHANGE(Angular)
DIMENSION_KIND_EXCHANGE(Leader)
DIMENSION_KIND_EXCHANGE(Datum)
DIMENSION_KIND_EXCHANGE(Baseline)
DIMENSION_KIND_EXCHANGE(Center)

#undef DIMENSION_KIND_EXCHANGE
#undef DIMENSION_KIND_STORAGE
#undef DIMENSION_KIND_LIST

template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::AddOriginal(const TOriginal* source) requires(kOwnsShapes<O>) {
  // There is one form of Add here, as AddCopy treats TOriginal apart and copies it with Assign.
  if constexpr (kOwnsShapes<O>) {
    AddCopy(OriginalList, LastOriginalId, source);
  }
}

template <TShapeOwnership O>
std::int32_t TPCBDimensionSystemOf<O>::GetObjectCount() const {
  return GetCoordinateCount() + GetDimensionCount() + GetLinearCount() + GetAngularCount() + GetRadialCount() +
         GetLeaderCount() + GetDatumCount() + GetBaselineCount() + GetCenterCount() + GetOriginalCount() +
         GetLinearDiameterCount() + GetRadialDiameterCount();
}

// Frees what is here and then copies the source kind by kind. A referring source must not point at
// this system's own dimensions, because they are gone before the copying starts. Lists added to
// the class have to be added here as well, or they are lost in a copy.
template <TShapeOwnership O>
template <class Source>
void TPCBDimensionSystemOf<O>::AssignFrom(const Source& source) {
  // A system assigned to itself is empty once freed, and so copies nothing.
  FreeObjects();
  CopyKeepingIds(CoordinateList, LastCoordinateId, source.CoordinateList);
  CopyKeepingIds(DimensionList, LastDimensionId, source.DimensionList);
  CopyKeepingIds(LinearList, LastLinearId, source.LinearList);
  CopyKeepingIds(AngularList, LastAngularId, source.AngularList);
  CopyKeepingIds(RadialList, LastRadialId, source.RadialList);
  CopyKeepingIds(LeaderList, LastLeaderId, source.LeaderList);
  CopyKeepingIds(DatumList, LastDatumId, source.DatumList);
  CopyKeepingIds(BaselineList, LastBaselineId, source.BaselineList);
  CopyKeepingIds(CenterList, LastCenterId, source.CenterList);
  // TOriginal markers are numbered onward instead.
  for (const auto& original : source.OriginalList) AddCopy(OriginalList, LastOriginalId, RawEntry(original));
  CopyKeepingIds(LinearDiameterList, LastLinearDiameterId, source.LinearDiameterList);
  CopyKeepingIds(RadialDiameterList, LastRadialDiameterId, source.RadialDiameterList);
}

// Both overloads lead to the same copying; RawEntry evens out the difference between owning and
// plain entries. The result owns its copies in either case, so the source may go away afterwards.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::Assign(const TPCBDimensionSystemOf<TShapeOwnership::Owns>& source) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    AssignFrom(source);
  }
}

template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::Assign(const TPCBDimensionSystemOf<TShapeOwnership::Refers>& source) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    AssignFrom(source);
  }
}

// Opens the font search above to callers outside; id is written in any case, with -1 when the
// result is false.
template <TShapeOwnership O>
bool TPCBDimensionSystemOf<O>::FindFontId(const TDFont* font, const TDFontSystem* fonts, std::int32_t& id) {
  return FindEqualFont(font, fonts, id);
}

// The order of the kinds fixes the numbers that new fonts receive: a font first met in a leader is
// numbered before one first met in a datum. Changing the order changes the ids. Centers and
// TOriginal markers are not registered.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::RegisterFonts(TDFontSystem& fonts) {
  TDFont scratch;  // one scratch font for all texts
  RegisterKindFonts(LeaderList, fonts, scratch);
  RegisterKindFonts(DatumList, fonts, scratch);
  RegisterKindFonts(BaselineList, fonts, scratch);
  RegisterKindFonts(LinearList, fonts, scratch);
  RegisterKindFonts(AngularList, fonts, scratch);
  RegisterKindFonts(RadialList, fonts, scratch);
  RegisterKindFonts(DimensionList, fonts, scratch);
  RegisterKindFonts(CoordinateList, fonts, scratch);
  RegisterKindFonts(LinearDiameterList, fonts, scratch);
  RegisterKindFonts(RadialDiameterList, fonts, scratch);
}

// Has to run after a layout change and before a hit test that reads stored outlines, as
// TDimension's does. Centers are updated without a canvas, and TOriginal markers are passed over.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::UpdateOutlines(platform::Canvas* canvas, const TSchPCBView* view) {
  for (const auto& d : CoordinateList) d->UpdateOutline(canvas, view);
  for (const auto& d : DimensionList) d->UpdateOutline(canvas, view);
  for (const auto& d : LinearList) d->UpdateOutline(canvas, view);
  for (const auto& d : AngularList) d->UpdateOutline(canvas, view);
  for (const auto& d : RadialList) d->UpdateOutline(canvas, view);
  for (const auto& d : LeaderList) d->UpdateOutline(canvas, view);
  for (const auto& d : DatumList) d->UpdateOutline(canvas, view);
  for (const auto& d : BaselineList) d->UpdateOutline(canvas, view);
  for (const auto& d : CenterList) d->UpdateOutline();
  for (const auto& d : LinearDiameterList) d->UpdateOutline(canvas, view);
  for (const auto& d : RadialDiameterList) d->UpdateOutline(canvas, view);
}

// Coordinates are drawn first under their own mode, so that the early return for hidden dimensions
// does not take them away too. Later kinds are painted over earlier ones where they overlap.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::Draw(const TDimensionDrawArgs& args) {
  const TDimensionGates gates;
  if (TDimensionGates::Shows(gates.Coordinates)) DrawCoordinates(args);
  if (!TDimensionGates::Shows(gates.Dimensions)) return;
  DrawDimensions(args);
  DrawLinears(args);
  DrawAngulars(args);
  DrawRadials(args);
  DrawLeaders(args);
  DrawDatums(args);
  DrawBaselines(args);
  DrawCenters(args);
  DrawOriginals(args);
  DrawLinearDiameters(args);
  DrawRadialDiameters(args);
}

// These members apply the layer and selection gate but not the draw mode: called directly, they
// draw a kind that Draw would leave out as hidden.
#define DIMENSION_KIND_DRAW(Kind)                                                                       \
  template <TShapeOwnership O>                                                                          \
  void TPCBDimensionSystemOf<O>::Draw##Kind##s(const TDimensionDrawArgs& args) {                        \
    DrawKind(Kind##List, args);                                                                         \
  }

DIMENSION_KIND_DRAW(Coordinate)
DIMENSION_KIND_DRAW(Dimension)
DIMENSION_KIND_DRAW(Linear)
DIMENSION_KIND_DRAW(Angular)
DIMENSION_KIND_DRAW(Radial)
DIMENSION_KIND_DRAW(Leader)
DIMENSION_KIND_DRAW(Datum)
DIMENSION_KIND_DRAW(Baseline)
DIMENSION_KIND_DRAW(Center)
DIMENSION_KIND_DRAW(Original)
DIMENSION_KIND_DRAW(LinearDiameter)
DIMENSION_KIND_DRAW(RadialDiameter)

#undef DIMENSION_KIND_DRAW

template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::SelectAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                                        std::uint8_t singleFlag, std::int32_t extend) {
  // The gates are tested before any list is cleared. With the filter off, or for a hidden group,
  // the selection lists therefore keep what they held, and so do the dimensions' states. With
  // dimensions hidden and coordinates shown, just the coordinate list is rebuilt.
  const TDimensionGates gates;
  if (gates.FilterOn != 1) return;
  if (TDimensionGates::Shows(gates.Dimensions)) {
    SelectLeadersAt(selection, allFlag, point, singleFlag, extend);
    SelectDatumsAt(selection, allFlag, point, singleFlag, extend);
    SelectBaselinesAt(selection, allFlag, point, singleFlag, extend);
    SelectOriginalsAt(selection, allFlag, point, singleFlag, extend);
    SelectLinearDiametersAt(selection, allFlag, point, singleFlag, extend);
    SelectLinearsAt(selection, allFlag, point, singleFlag, extend);
    SelectAngularsAt(selection, allFlag, point, singleFlag, extend);
    SelectRadialsAt(selection, allFlag, point, singleFlag, extend);
    SelectRadialDiametersAt(selection, allFlag, point, singleFlag, extend);
    SelectDimensionsAt(selection, allFlag, point, singleFlag, extend);
    SelectCentersAt(selection, allFlag, point, singleFlag, extend);
  }
  if (TDimensionGates::Shows(gates.Coordinates)) SelectCoordinatesAt(selection, allFlag, point, singleFlag, extend);
}

template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::SelectInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                            std::uint8_t selectMode) {
  // The same gates as for a point: a list whose group is hidden is not even cleared.
  const TDimensionGates gates;
  if (gates.FilterOn != 1) return;
  if (TDimensionGates::Shows(gates.Dimensions)) {
    SelectDimensionsInRect(selection, rect, insideMode, selectMode);
    SelectLinearsInRect(selection, rect, insideMode, selectMode);
    SelectAngularsInRect(selection, rect, insideMode, selectMode);
    SelectRadialsInRect(selection, rect, insideMode, selectMode);
    SelectLeadersInRect(selection, rect, insideMode, selectMode);
    SelectDatumsInRect(selection, rect, insideMode, selectMode);
    SelectBaselinesInRect(selection, rect, insideMode, selectMode);
    SelectCentersInRect(selection, rect, insideMode, selectMode);
    // Does nothing, not even clear the list: TOriginal markers selected by a point stay in the
    // selection after a rectangle.
    SelectOriginalsInRect(selection, rect, insideMode, selectMode);
    SelectLinearDiametersInRect(selection, rect, insideMode, selectMode);
    SelectRadialDiametersInRect(selection, rect, insideMode, selectMode);
  }
  if (TDimensionGates::Shows(gates.Coordinates)) SelectCoordinatesInRect(selection, rect, insideMode, selectMode);
}

// Source and target are the lists of the same kind, so a kind's selection can be rebuilt without
// touching the others.
#define DIMENSION_KIND_SELECT(Kind)                                                                     \
  template <TShapeOwnership O>                                                                          \
  void TPCBDimensionSystemOf<O>::Select##Kind##sAt(Selection& selection, std::uint8_t allFlag,          \
                                                   const TPoint& point, std::uint8_t singleFlag,        \
                                                   std::int32_t extend) {                               \
    SelectKindAt(Kind##List, selection.Kind##List, allFlag, point, singleFlag, extend);                 \
  }

#define DIMENSION_KIND_SELECT_IN_RECT(Kind)                                                                \
  template <TShapeOwnership O>                                                                             \
  void TPCBDimensionSystemOf<O>::Select##Kind##sInRect(Selection& selection, const TRect& rect,            \
                                                       std::uint8_t insideMode, std::uint8_t selectMode) { \
    SelectEachInRect(Kind##List, selection.Kind##List, rect, insideMode, selectMode);                      \
  }

// TOriginal is in the first group but not in the second, because its rectangle selection is the
// empty function written out below; adding it there would define the member twice.
DIMENSION_KIND_SELECT(Coordinate)
DIMENSION_KIND_SELECT(Dimension)
DIMENSION_KIND_SELECT(Linear)
DIMENSION_KIND_SELECT(Angular)
DIMENSION_KIND_SELECT(Radial)
DIMENSION_KIND_SELECT(Leader)
DIMENSION_KIND_SELECT(Datum)
DIMENSION_KIND_SELECT(Baseline)
DIMENSION_KIND_SELECT(Center)
DIMENSION_KIND_SELECT(Original)
DIMENSION_KIND_SELECT(LinearDiameter)
DIMENSION_KIND_SELECT(RadialDiameter)

DIMENSION_KIND_SELECT_IN_RECT(Coordinate)
DIMENSION_KIND_SELECT_IN_RECT(Dimension)
DIMENSION_KIND_SELECT_IN_RECT(Linear)
DIMENSION_KIND_SELECT_IN_RECT(Angular)
DIMENSION_KIND_SELECT_IN_RECT(Radial)
DIMENSION_KIND_SELECT_IN_RECT(Leader)
DIMENSION_KIND_SELECT_IN_RECT(Datum)
DIMENSION_KIND_SELECT_IN_RECT(Baseline)
DIMENSION_KIND_SELECT_IN_RECT(Center)
DIMENSION_KIND_SELECT_IN_RECT(LinearDiameter)
DIMENSION_KIND_SELECT_IN_RECT(RadialDiameter)

#undef DIMENSION_KIND_SELECT_IN_RECT
#undef DIMENSION_KIND_SELECT

template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::SelectOriginalsInRect(Selection& /*selection*/, const TRect& /*rect*/,
                                                     std::uint8_t /*insideMode*/, std::uint8_t /*selectMode*/) {}

// Sets the state on the dimensions of the twelve lists whatever their layer, draw mode or filter,
// and changes no selection list, so a caller that keeps one has to bring it in line. Each entry is
// drawn both to the window and to the back buffer, even when its state was already the given
// value.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::SetSelectedAll(std::uint8_t value) {
  auto setAll = [value](const auto& list) {
    for (const auto& entry : list) {
      entry->SetSelected(value);
      entry->Draw(0, 0);
      entry->Draw(1, 0);
    }
  };
  setAll(LinearList);
  setAll(CoordinateList);
  setAll(DimensionList);
  setAll(AngularList);
  setAll(RadialList);
  setAll(LeaderList);
  setAll(DatumList);
  setAll(BaselineList);
  setAll(CenterList);
  setAll(OriginalList);
  setAll(LinearDiameterList);
  setAll(RadialDiameterList);
}

// Joins the boxes of the kinds and on the way collects their line work, if the caller passes lists
// for it. With both lists nil it just measures. TOriginal markers count in neither. The order of
// the kinds is also the order in which pieces are appended, and earlier contents of the lists are
// not cleared here.
template <TShapeOwnership O>
bool TPCBDimensionSystemOf<O>::GetBoundRect(std::vector<std::unique_ptr<TExtendPolygon>>* segments,
                                            std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours, TRect& box) {
  TBoxUnion all;
  // Line pieces into the segment list, when it is given.
  auto withLines = [&](const auto& list) {
    for (const auto& entry : list) {
      if (segments != nullptr) entry->CollectLines(*segments);
      all.Take(entry->GetBox());
    }
  };
  // A closed contour into the contour list, when both lists are given.
  auto withContour = [&](const auto& list) {
    for (const auto& entry : list) {
      // Contours alone are not enough: without the segment list nothing is collected, though the
      // box still counts.
      if (segments != nullptr && contours != nullptr) entry->CollectLines(*contours);
      all.Take(entry->GetBox());
    }
  };
  withLines(CoordinateList);
  withLines(DimensionList);
  withLines(BaselineList);
  withLines(LinearDiameterList);
  withLines(LinearList);
  for (const auto& angular : AngularList) {
    // Angular dimensions feed both lists in one call, so they fit neither helper above and need
    // both lists present.
    if (segments != nullptr && contours != nullptr) angular->CollectLines(*segments, *contours);
    all.Take(angular->GetBox());
  }
  withContour(DatumList);
  withContour(LeaderList);
  withLines(CenterList);
  withLines(RadialDiameterList);
  withLines(RadialList);
  return all.Result(box);
}

// Moves the dimensions themselves, also in the referring form, where they belong to another
// holder. TOriginal markers stay where they are.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::MoveBy(std::int32_t dx, std::int32_t dy) {
  for (const auto& d : CoordinateList) d->MoveBy(dx, dy);
  for (const auto& d : DimensionList) d->MoveBy(dx, dy);
  for (const auto& d : BaselineList) d->MoveBy(dx, dy);
  for (const auto& d : LinearList) d->MoveBy(dx, dy);
  for (const auto& d : AngularList) d->MoveBy(dx, dy);
  for (const auto& d : DatumList) d->MoveBy(dx, dy);
  for (const auto& d : LeaderList) d->MoveBy(dx, dy);
  for (const auto& d : CenterList) d->MoveBy(dx, dy);
  for (const auto& d : RadialList) d->MoveBy(dx, dy);
  for (const auto& d : RadialDiameterList) d->MoveBy(dx, dy);
  for (const auto& d : LinearDiameterList) d->MoveBy(dx, dy);
}

// The kinds turn about the one point (x, y); the flag is ignored, so no dimension turns about its
// own anchor. The angle is in degrees, and TOriginal markers are not turned.
template <TShapeOwnership O>
void TPCBDimensionSystemOf<O>::Rotate(std::int32_t x, std::int32_t y, std::uint8_t /*aboutOwnAnchor*/, double angle) {
  for (const auto& d : CoordinateList) d->Rotate(x, y, angle, 0);
  for (const auto& d : DimensionList) d->Rotate(x, y, angle);
  for (const auto& d : LinearList) d->Rotate(x, y, angle);
  for (const auto& d : AngularList) d->Rotate(x, y, angle);
  for (const auto& d : RadialList) d->Rotate(x, y, angle);
  for (const auto& d : LeaderList) d->Rotate(x, y, angle);
  for (const auto& d : DatumList) d->Rotate(x, y, angle);
  for (const auto& d : BaselineList) d->Rotate(x, y, angle);
  for (const auto& d : CenterList) d->Rotate(x, y, angle);
  for (const auto& d : LinearDiameterList) d->Rotate(x, y, angle);
  for (const auto& d : RadialDiameterList) d->Rotate(x, y, angle);
}

// The member templates are defined here and not in the header, so these two instantiations provide
// the code that other source files link to. A third form of ownership would need its own line.
template class TPCBDimensionSystemOf<TShapeOwnership::Owns>;
template class TPCBDimensionSystemOf<TShapeOwnership::Refers>;

}  // namespace board
