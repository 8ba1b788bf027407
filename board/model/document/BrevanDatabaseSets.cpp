// The sweeps, picks and whole-set operations of the board database.
#include "board/model/document/BrevanDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/FigFilter.h"
#include "board/model/document/DrawIndex.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/PickScope.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "platform/Texts.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecPadOutLine.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

#include "platform/Numerics.h"

namespace board {

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SelectInRect(Selection& target, const TRect& window, std::uint8_t inside,
                                        std::uint8_t select, std::uint8_t forcePours) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    const TQuietDrawing quiet;
    if (select == 1) {
      SweepRect(target, window, inside, 1, forcePours);
      return;
    }
    // The sub-sweeps list nothing when they deselect, and empty their lists
    // first: they fill a scratch set, and the target then drops what they
    // deselected, so that its lists and the objects' flags agree.
    Selection scratch;
    SweepRect(scratch, window, inside, select, forcePours);
    target.KeepSelected();
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SweepRect(Selection& target, const TRect& window, std::uint8_t inside,
                                     std::uint8_t select, std::uint8_t forcePours) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    target.ClearSelectedComponents();
    const TFigFilter* filter = DrawingContext.CurrentFilter;
    const bool components = filter == nullptr || filter->GetComponentEn() == 1 || filter->GetPadEn() == 1 ||
                            filter->GetDesignatorEn() == 1 || filter->GetCommentEn() == 1;
    if (components)
      Components->SelectByBox(target.HeldComponent, target.HeldPad, select, inside, window, target.HeldComment,
                              target.HeldDesignator);
    Planar->SelectInRect(target.GetPlanarSystem(), window, inside, select);
    Dimensions->SelectInRect(target.GetDimensionSystem(), window, inside, select);
    SelectNetsInRect(target, window, inside, select);
    SelectPoursInRect(target, window, inside, select, forcePours);
    if (filter == nullptr || filter->GetShapeEn() == 1) Board->SelectInBox(&target.GetBoardSystem(), window, select, inside);
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::KeepSelected() requires(!kOwnsShapes<O>) {
  if constexpr (!kOwnsShapes<O>) {
    const auto unselected = [](const auto* object) { return object->GetSelected() == 0; };
#define BOARD_DB_KEEP_SELECTED(Word, Class) std::erase_if(Held##Word, unselected);
    BOARD_DB_HELD_LISTS(BOARD_DB_KEEP_SELECTED)
#undef BOARD_DB_KEEP_SELECTED
    Planar->KeepSelected();
    Dimensions->KeepSelected();
    Board->KeepSelectedReferences();
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::AppendReferences(const TBrevanDatabaseOf& source) requires(!kOwnsShapes<O>) {
  if constexpr (!kOwnsShapes<O>) {
#define BOARD_DB_APPEND_HELD(Word, Class) \
  Held##Word.insert(Held##Word.end(), source.Held##Word.begin(), source.Held##Word.end());
    BOARD_DB_HELD_LISTS(BOARD_DB_APPEND_HELD)
#undef BOARD_DB_APPEND_HELD
#define BOARD_DB_APPEND_PRIMITIVE(Word, Class, DataClass) \
  for (std::int32_t i = 0; i < source.Planar->Get##Word##Count(); ++i) Planar->Attach##Word(source.Planar->Get##Word(i));
    BOARD_DB_PRIMITIVES(BOARD_DB_APPEND_PRIMITIVE)
#undef BOARD_DB_APPEND_PRIMITIVE
#define BOARD_DB_APPEND_DIMENSION(Word, Class, DataClass)                      \
  for (std::int32_t i = 0; i < source.Dimensions->Get##Word##Count(); ++i) \
    Dimensions->Attach##Word(source.Dimensions->Get##Word(i));
    BOARD_DB_DIMENSIONS(BOARD_DB_APPEND_DIMENSION)
#undef BOARD_DB_APPEND_DIMENSION
    Board->AppendReferences(*source.Board);
  }
}

namespace {

// Contours a pour or plane pick listed, into a held list of their own class.
template <class Held>
void TakeListed(const std::vector<TPCBBoardOutLine*>& listed, std::vector<Held*>& held) {
  for (TPCBBoardOutLine* contour : listed) held.push_back(static_cast<Held*>(contour));
}

// Pours show unless the draw mode hides them (its pour value 2).
bool PoursShown() {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  return mode == nullptr || mode->GetSmartCopperMode() < 2;
}

// Something listed besides pours, components and their texts: what a point
// pick lists before it comes to the pours.
template <class Set>
bool PickedAbovePours(const Set& target) {
  bool any = false;
#define BOARD_DB_ANY_HELD(Word, Class) any = any || target.GetSelected##Word##Count() > 0;
  BOARD_DB_HELD_LISTS(BOARD_DB_ANY_HELD)
#undef BOARD_DB_ANY_HELD
  return any || target.GetPlanarSystem().GetObjectCount() > 0 || target.GetDimensionSystem().GetObjectCount() > 0;
}

// What a point pick lists before it comes to the pours, each object once, in
// address order. A pick that keeps the rest of the selection (Shift) lists
// the objects it does not hit as before: it hit something there exactly when
// this changed over its sweeps.
template <class Set>
std::vector<const void*> ListedAbovePours(const Set& target) {
  std::vector<const void*> listed;
#define BOARD_DB_LIST_HELD(Word, Class) \
  for (std::int32_t i = 0; i < target.GetSelected##Word##Count(); ++i) listed.push_back(target.GetSelected##Word(i));
  BOARD_DB_HELD_LISTS(BOARD_DB_LIST_HELD)
#undef BOARD_DB_LIST_HELD
  const auto& planar = target.GetPlanarSystem();
#define BOARD_DB_LIST_PRIMITIVE(Word, Class, DataClass) \
  for (std::int32_t i = 0; i < planar.Get##Word##Count(); ++i) listed.push_back(planar.Get##Word(i));
  BOARD_DB_PRIMITIVES(BOARD_DB_LIST_PRIMITIVE)
#undef BOARD_DB_LIST_PRIMITIVE
  const auto& dimensions = target.GetDimensionSystem();
#define BOARD_DB_LIST_DIMENSION(Word, Class, DataClass) \
  for (std::int32_t i = 0; i < dimensions.Get##Word##Count(); ++i) listed.push_back(dimensions.Get##Word(i));
  BOARD_DB_DIMENSIONS(BOARD_DB_LIST_DIMENSION)
#undef BOARD_DB_LIST_DIMENSION
  std::sort(listed.begin(), listed.end(), std::less<const void*>());
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  return listed;
}

// The components flagged selected, listed as a Shift click's misses list them
// (in the walk's order; a scope holds every component holding a flag).
void ListSelectedComponents(const TComponentSystem& system, const TPickScope* scope,
                            std::vector<TPCBComponent*>& list) {
  const TPCBComponentClass* all = system.AllComponents();
  if (all == nullptr) return;
  const auto take = [&](std::int32_t place) {
    TPCBComponent* component = place >= 1 ? all->GetComponent(place) : nullptr;
    if (component != nullptr && component->GetSelected() != 0 && component->IsSelectable()) list.push_back(component);
  };
  if (scope == nullptr) {
    for (std::int32_t place = 1; place < all->GetComponentCount(); ++place) take(place);
  } else {
    for (std::int32_t place : scope->Components) take(place);
  }
}

void DropPourPieceFlags(TSmartCopperSystem& pours) {
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    for (const auto& piece : pours.GetSmartCopper(i)->GetPieceList())
      if (piece->GetSelected() != 0) piece->SetSelected(0);
}

}  // namespace

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SelectPoursInRect(Selection& target, const TRect& window, std::uint8_t inside,
                                             std::uint8_t select, std::uint8_t forcePours) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    target.HeldPourPiece.clear();
    target.HeldPourOutline.clear();
    if (!PoursShown()) return;
    std::vector<TPCBBoardOutLine*> pieces;
    for (std::int32_t i = 0; i < Pours->GetSmartCopperCount(); ++i) {
      TSmartCopper* pour = Pours->GetSmartCopper(i);
      const TLayer* layer = LayerStack->GetLayer(pour->GetLayer());
      // A pour being refilled (not shown) is left alone.
      if (pour->GetShown() != 1 || layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1 ||
          layer->GetSelectable() != 1)
        continue;
      pour->SelectInBox(pieces, target.HeldPourOutline, forcePours, select, inside, window);
    }
    TakeListed(pieces, target.HeldPourPiece);
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SelectNetsInRect(Selection& target, const TRect& window, std::uint8_t inside,
                                            std::uint8_t select) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    const TFigFilter* filter = DrawingContext.CurrentFilter;
    const bool any = filter == nullptr || filter->GetConnectionEn() == 1 || filter->GetNetEn() == 1 ||
                     filter->GetTraceEn() == 1 || filter->GetViaEn() == 1 || filter->GetSigFlyEn() == 1 ||
                     filter->GetCopperEn() == 1 || filter->GetKeepoutEn() == 1;
    if (!any) return;
    Nets->SelectInBox(target.HeldVia, target.HeldSigFly, target.HeldTrackSeg, target.HeldTrack, target.HeldNet, select,
                      inside, window, &target.GetPlanarSystem());
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::PickAt(Selection& target, std::uint8_t mode, TPoint point, std::uint8_t secondMode,
                                  std::uint8_t useRange) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    // The nets and components are many: a click visits only those near the point
    // and those holding a selected object, in the walk's order. Deselecting
    // everything (mode 1, second mode 1) changes only what is flagged selected:
    // it visits only the nets, tracks, pads, pieces and components holding a
    // flag. Selecting everything visits the whole board.
    TPickScope near;
    const TPickScope* scope = nullptr;
    if (PickWalksWhole == 0 && mode == 0 && ScopePick(target, point, near)) {
      scope = &near;
    } else if (PickWalksWhole == 0 && mode == 1 && secondMode == 1) {
      ScopeSelected(near, nullptr);
      scope = &near;
    }
    target.HeldDesignator.clear();
    target.HeldComment.clear();
    target.HeldPourPiece.clear();
    target.HeldPourOutline.clear();
    target.HeldSplitPlane.clear();
    target.ClearSelectedComponents();
    const bool toggle = mode == 0 && secondMode == 0;
    std::vector<const void*> listedBefore;
    if (toggle) listedBefore = ListedAbovePours(target);
    target.GetPlanarSystem().ClearLists();
    const std::int32_t tolerance = useRange == 1 ? GetElectricalRange() : 0;
    Planar->SelectAt(target.GetPlanarSystem(), mode, point, secondMode, tolerance);
    PickNetsAt(mode, point, secondMode, target, scope);
    Dimensions->SelectAt(target.GetDimensionSystem(), mode, point, secondMode, tolerance);
    if (PoursShown()) {
      // A click on a track, pad, via, shape, component body or component text
      // takes that, not the poured copper about or under it (a pour on the
      // other side included): the pieces are picked where nothing else is. A
      // component on a pour is lifted by its body, and a designator by its
      // text, as anywhere else.
      // After a fresh click the pieces are then visited by none (the outlines
      // always are), and any flagged piece loses its flag as a miss does (the
      // caller redraws it). A Shift click takes every piece as a miss: the
      // selected ones stay selected and listed.
      const bool fresh = mode == 0 && secondMode == 1;
      const bool hitAbove = fresh ? PickedAbovePours(target) : toggle && ListedAbovePours(target) != listedBefore;
      const bool covered = (fresh || toggle) && (hitAbove || Components->BodyAt(point, tolerance, scope) ||
                                                 Components->TextAt(point, scope));
      TPickScope noPieces;
      if (covered && fresh) DropPourPieceFlags(*Pours);
      std::vector<TPCBBoardOutLine*> pieces;
      Pours->SelectAt(mode, point, tolerance, target.HeldPourOutline, pieces, secondMode,
                      covered && fresh ? &noPieces : scope, covered && toggle);
      TakeListed(pieces, target.HeldPourPiece);
    }
    // The point is the cursor snapped to the grid, up to half a step on each
    // axis from where the mouse was: an outline edge off the grid (an imported
    // board's) is hit from there too.
    const std::int64_t snap = std::max(std::abs(std::int64_t{BoardOption->GetSnapX()}),
                                       std::abs(std::int64_t{BoardOption->GetSnapY()}));
    Board->SelectAt(mode, point, platform::ClampToInt32(std::max<std::int64_t>(tolerance, snap * 3 / 4)),
                    &target.GetBoardSystem(), secondMode);
    std::vector<TPCBBoardOutLine*> planes;
    Planes->SelectAt(mode, point, tolerance, planes, secondMode);
    TakeListed(planes, target.HeldSplitPlane);
    const TFigFilter* filter = DrawingContext.CurrentFilter;
    if (filter == nullptr || filter->GetDesignatorEn() == 1 || filter->GetCommentEn() == 1)
      Components->ClickSelect(mode, point, tolerance, &target.HeldDesignator, &target.HeldComment, nullptr, secondMode,
                              scope);
    if (filter == nullptr || filter->GetComponentEn() == 1) {
      if (target.GetObjectCount() != 1)
        Components->ClickSelect(mode, point, tolerance, nullptr, nullptr, &target.HeldComponent, secondMode, scope);
      else if (mode == 0 && secondMode == 1)
        // The click took one object and not the component under it; the
        // components selected before are deselected all the same, as every
        // other object is on a fresh click (the list no longer holds them).
        Components->ClickSelect(1, point, tolerance, nullptr, nullptr, &target.HeldComponent, 1, scope);
      else if (toggle)
        // A Shift click that took one object toggles that alone; the
        // components selected before stay selected and listed.
        ListSelectedComponents(*Components, scope, target.HeldComponent);
    }
  }
}

template <TShapeOwnership O>
bool TBrevanDatabaseOf<O>::ScopePick(const Selection& target, TPoint point, TPickScope& scope)
  requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    if (!PickIndex) PickIndex = std::make_unique<TDrawIndex>();
    // After an edit or a move the index is brought up to the board unit by unit
    // (a net whose tracks changed filed anew); it is built anew when that cannot
    // hold the board (pours, pieces, nets or components added or removed).
    const bool changed = PickIndexChangeCount != ChangeCount || PickIndexMoves != HeldObjectMoves || PickIndexStale;
    bool build = !PickIndex->IsBuiltOn(this) || !PickIndex->Fits(*this) || (changed && !PickIndex->Refresh(*this));
    const bool refreshed = changed && !build;
    if (build) PickIndex->Build(*this);
    if (build || refreshed) {
      PickIndexChangeCount = ChangeCount;
      PickIndexMoves = HeldObjectMoves;
      PickIndexStale = false;
    }
    // The pads and tracks are hit within the electrical range, the components and
    // texts within the pick's tolerance, never more; the units' boxes hold their
    // figures, and the slack covers rounding. A pour's piece is hit by the
    // rectangles of its elements, the pick's tolerance and the pour's track width
    // about each, whose corners stand out by that reach times the root of two.
    constexpr std::int64_t kSlack = 10000;
    const std::int64_t range = std::abs(std::int64_t{GetElectricalRange()});
    std::int64_t width = 0;
    for (std::int32_t i = 0; i < Pours->GetSmartCopperCount(); ++i)
      width = std::max(width, std::abs(std::int64_t{Pours->GetSmartCopper(i)->GetTrackWidth()}));
    if (!PickIndex->CollectNear(point, range + kSlack, (range + width) * 3 / 2 + kSlack, scope)) return false;
    // The selected objects, by their own flags: the walk deselects or keeps
    // whatever is flagged, also what no set lists any more (a net flagged while
    // whole nets were picked, a figure on a layer since hidden). A flag is a byte
    // read per object, far cheaper than the hit tests the scope saves.
    // The same walk takes the counts the index was built or brought up on: a
    // track added, removed or extended with no change announced leaves the index
    // blind to it, and it is brought up to the board for this click.
    std::vector<std::int32_t> counts;
    ScopeSelected(scope, &counts);
    if (build || refreshed) {
      PickIndexCounts = std::move(counts);
    } else if (counts != PickIndexCounts) {
      PickIndexStale = true;
      scope = TPickScope{};
      return ScopePick(target, point, scope);
    }
    for (std::vector<std::int32_t>* places : {&scope.Nets, &scope.Components}) {
      std::sort(places->begin(), places->end());
      places->erase(std::unique(places->begin(), places->end()), places->end());
    }
    return true;
  }
  return false;
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::ScopeSelected(TPickScope& scope, std::vector<std::int32_t>* counts) const
  requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    for (std::int32_t i = 0; i < Pours->GetSmartCopperCount(); ++i)
      for (const auto& piece : Pours->GetSmartCopper(i)->GetPieceList())
        if (piece->GetSelected() == 1) scope.Take(piece.get());
    // The nets are many: read in slices side by side on a few threads (the board
    // is only read), each slice's findings taken in the nets' order after.
    struct TSlice {
      std::vector<const void*> Visit;
      std::vector<std::int32_t> Nets;
      std::vector<std::int32_t> Counts;
      std::vector<std::int32_t> Components;
    };
    TNetClass* nets = Nets->AllNets();
    const std::int32_t netCount = nets != nullptr ? nets->GetNetCount() : 0;
    const TPCBComponentClass* components = Components->AllComponents();
    const std::int32_t componentCount = components != nullptr ? components->GetComponentCount() : 0;
    constexpr std::int32_t kNetsPerThread = 4096;
    const std::int32_t threads = std::clamp(netCount / kNetsPerThread, 1, 4);
    std::vector<TSlice> slices(static_cast<std::size_t>(threads));
    const auto walk = [&](std::int32_t t) {
      TSlice& slice = slices[static_cast<std::size_t>(t)];
      const auto count = [&slice, counts](std::int32_t n) {
        if (counts != nullptr) slice.Counts.push_back(n);
      };
      const std::int32_t to = static_cast<std::int32_t>(std::int64_t{netCount} * (t + 1) / threads);
      for (std::int32_t i = static_cast<std::int32_t>(std::int64_t{netCount} * t / threads); i < to; ++i) {
        TSingleNet* net = nets->GetNet(i);
        bool take = net->GetSelected() != 0;
        count(net->GetPadCount());
        count(net->GetTrackCount());
        // Through the lists themselves: the walk reads one byte per object of the
        // board, and a call per object would cost more than the read.
        for (TElecPad* pad : net->GetPadList())
          if (pad->GetSelected() != 0) {
            slice.Visit.push_back(pad);
            take = true;
          }
        const auto anyFlagged = [](const auto& figures) {
          for (const auto& figure : figures)
            if (figure->GetSelected() != 0) return true;
          return false;
        };
        for (std::int32_t k = 0; k < net->GetTrackCount(); ++k) {
          const TTrack* track = net->GetTrack(k);
          count(track->GetSegCount() + track->GetViaCount() + track->GetFlyCount());
          if (track->GetSelected() != 0 || anyFlagged(track->Segments()) || anyFlagged(track->ViaFigures()) ||
              anyFlagged(track->FlyLines())) {
            slice.Visit.push_back(track);
            take = true;
          }
        }
        if (net->HasShapes()) {
          bool flagged = false;
          for (std::int32_t k = 0; k < net->GetShapeCount(1) && !flagged; ++k) flagged = net->GetLine(k)->GetSelected() != 0;
          for (std::int32_t k = 0; k < net->GetShapeCount(2) && !flagged; ++k) flagged = net->GetArc(k)->GetSelected() != 0;
          for (std::int32_t k = 0; k < net->GetShapeCount(3) && !flagged; ++k)
            flagged = net->GetCircle(k)->GetSelected() != 0;
          for (std::int32_t k = 0; k < net->GetShapeCount(4) && !flagged; ++k)
            flagged = net->GetRectangle(k)->GetSelected() != 0;
          for (std::int32_t k = 0; k < net->GetShapeCount(5) && !flagged; ++k)
            flagged = net->GetPolygon(k)->GetSelected() != 0;
          if (flagged) {
            slice.Visit.push_back(net);
            take = true;
          }
        }
        if (take) slice.Nets.push_back(i);
      }
      // The components by the same slices, each with its texts' flags.
      const std::int32_t last = static_cast<std::int32_t>(std::int64_t{componentCount} * (t + 1) / threads);
      for (std::int32_t i = static_cast<std::int32_t>(std::int64_t{componentCount} * t / threads); i < last; ++i) {
        const TPCBComponent* c = components->GetComponent(i);
        if (c->GetSelected() != 0 || c->GetDesignator().GetSelected() != 0 || c->GetComment().GetSelected() != 0)
          slice.Components.push_back(i);
      }
    };
    RunInParallel(static_cast<std::size_t>(threads), static_cast<unsigned>(threads),
                  [&walk](std::size_t t, unsigned) { walk(static_cast<std::int32_t>(t)); });
    for (const TSlice& slice : slices) {
      scope.Visit.insert(scope.Visit.end(), slice.Visit.begin(), slice.Visit.end());
      scope.Nets.insert(scope.Nets.end(), slice.Nets.begin(), slice.Nets.end());
      if (counts != nullptr) counts->insert(counts->end(), slice.Counts.begin(), slice.Counts.end());
    }
    for (const TSlice& slice : slices)
      scope.Components.insert(scope.Components.end(), slice.Components.begin(), slice.Components.end());
    // The objects taken before and now, sorted for the walk's look-ups.
    scope.Seal();
  }
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::PickNetsAt(std::uint8_t mode, TPoint point, std::uint8_t secondMode, Selection& target,
                                      const TPickScope* scope) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    const TFigFilter* filter = DrawingContext.CurrentFilter;
    const bool any = filter == nullptr || filter->GetNetEn() == 1 || filter->GetConnectionEn() == 1 ||
                     filter->GetTraceEn() == 1 || filter->GetViaEn() == 1 || filter->GetSigFlyEn() == 1 ||
                     filter->GetPadEn() == 1 || filter->GetCopperEn() == 1 || filter->GetKeepoutEn() == 1;
    if (!any) return;
    target.HeldNet.clear();
    target.HeldTrack.clear();
    target.HeldTrackSeg.clear();
    target.HeldSigFly.clear();
    target.HeldVia.clear();
    target.HeldPad.clear();
    Nets->SelectAtPoint(mode, point, GetElectricalRange(), target.HeldTrack, target.HeldTrackSeg, target.HeldVia,
                        target.HeldSigFly, target.HeldPad, &target.GetPlanarSystem(), target.HeldNet, secondMode,
                        scope);
  }
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetElectricalRange() const {
  return BoardOption->GetElectricalGrid() == 1 ? BoardOption->GetElectricalRange() : 0;
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::MoveSelection(std::int32_t dx, std::int32_t dy, std::uint8_t withPourPieces,
                                         std::uint8_t withTexts) {
  ++HeldObjectMoves;
  for (TPCBComponent* component : HeldComponent) component->MoveBy(dx, dy);
  for (TElecPad* pad : HeldPad)
    if (pad->GetComponentID() == 0) pad->MoveBy(dx, dy);
  for (TSingleNet* net : HeldNet) net->MoveBy(dx, dy);
  for (TElecVia* via : HeldVia) via->MoveBy(dx, dy);
  for (TTrack* track : HeldTrack) track->MoveBy(dx, dy);
  for (TTrackSeg* segment : HeldTrackSeg) segment->MoveBy(dx, dy);
  for (TSigFly* fly : HeldSigFly) fly->MoveBy(dx, dy);
  if (withTexts == 1) {
    for (TPCBText* text : HeldDesignator) text->MoveBy(dx, dy);
    for (TPCBText* text : HeldComment) text->MoveBy(dx, dy);
  }
  Planar->MoveBy(dx, dy);
  Dimensions->MoveBy(dx, dy);
  Board->MoveBy(dx, dy);
  for (TPCBBoardOutLine* outline : HeldPourOutline) outline->MoveBy(dx, dy);
  for (TPCBSplitMixPlane* plane : HeldSplitPlane) plane->MoveBy(dx, dy);
  Planes->MoveBy(dx, dy);
  if (withPourPieces == 1)
    for (TSmallCopper* piece : HeldPourPiece) piece->MoveBy(dx, dy);
  LastBoundRect.Left = platform::ClampToInt32(std::int64_t{LastBoundRect.Left} + dx);
  LastBoundRect.Right = platform::ClampToInt32(std::int64_t{LastBoundRect.Right} + dx);
  LastBoundRect.Top = platform::ClampToInt32(std::int64_t{LastBoundRect.Top} + dy);
  LastBoundRect.Bottom = platform::ClampToInt32(std::int64_t{LastBoundRect.Bottom} + dy);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RotateSelection(TPoint centre, double angle, std::uint8_t ownCentre) {
  ++HeldObjectMoves;
  for (TPCBComponent* component : HeldComponent) component->Rotate(centre.X, centre.Y, ownCentre, angle);
  for (TPCBText* text : HeldDesignator) text->Rotate(centre.X, centre.Y, angle, ownCentre);
  for (TPCBText* text : HeldComment) text->Rotate(centre.X, centre.Y, angle, ownCentre);
  for (TElecPad* pad : HeldPad) pad->Rotate(centre.X, centre.Y, angle, ownCentre);
  Planar->Rotate(centre.X, centre.Y, ownCentre, angle);
  Dimensions->Rotate(centre.X, centre.Y, ownCentre, angle);
  for (TSingleNet* net : HeldNet) net->Rotate(centre.X, centre.Y, angle);
  for (TTrack* track : HeldTrack) track->Rotate(centre.X, centre.Y, angle);
  for (TTrackSeg* segment : HeldTrackSeg) segment->Rotate(centre.X, centre.Y, angle);
  for (TElecVia* via : HeldVia) via->Rotate(centre.X, centre.Y, 0, angle);
  for (TSigFly* fly : HeldSigFly) fly->Rotate(centre.X, centre.Y, angle);
  TPCBBoardOutLine* outline = Board->GetBoardOutLine();
  if (outline->GetLineCount() > 0) outline->Rotate(centre.X, centre.Y, angle);
  for (std::int32_t i = 0; i < Board->GetOutLineCutCount(); ++i) Board->GetOutLineCut(i)->Rotate(centre.X, centre.Y, angle);
  // Held pour pieces and split planes keep their place.
  for (TPCBBoardOutLine* pourOutline : HeldPourOutline) pourOutline->Rotate(centre.X, centre.Y, angle);
}

namespace {

// A held net's outlines for drawing a moved set: its copper lines, rectangles
// and polygons as polygon outlines, its circles and arcs as contours, and its
// tracks (segment and flying-line contours, via outlines).
void AddNetContours(const TSingleNet& net, std::vector<std::unique_ptr<TExtendPolygon>>* polygons,
                    std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                    std::vector<std::unique_ptr<TElecPadOutLine>>* pads) {
  if (polygons != nullptr) {
    for (std::int32_t i = 0; i < net.GetShapeCount(1); ++i) net.GetLine(i)->AddSegmentTo(*polygons);
    for (std::int32_t i = 0; i < net.GetShapeCount(4); ++i) net.GetRectangle(i)->AddPolygonTo(*polygons);
    for (std::int32_t i = 0; i < net.GetShapeCount(5); ++i) net.GetPolygon(i)->AddPolygonTo(*polygons);
  }
  if (contours == nullptr) return;
  for (std::int32_t i = 0; i < net.GetShapeCount(3); ++i) net.GetCircle(i)->AddContourTo(*contours);
  for (std::int32_t i = 0; i < net.GetShapeCount(2); ++i) net.GetArc(i)->AddContourTo(*contours);
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) net.GetTrack(t)->AppendContours(contours, pads);
}

}  // namespace

template <TShapeOwnership O>
bool TBrevanDatabaseOf<O>::GetBoundRect(TRect& box, std::vector<std::unique_ptr<TExtendPolygon>>* polygons,
                                        std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                                        std::vector<std::unique_ptr<TElecPadOutLine>>* pads,
                                        std::vector<std::unique_ptr<TPCBText>>* texts) {
  TBoxUnion all;
  TRect part{0, 0, 0, 0};
  if (Planar->GetBoundRect(part, polygons, contours, texts, 1)) all.Take(part);
  if (Board->GetBox(part, contours)) all.Take(part);
  if (Dimensions->GetBoundRect(polygons, contours, part)) all.Take(part);
  if (Components->GetComponentsBox(part)) all.Take(part);
  if (Pours->GetBox(part)) all.Take(part);
  for (const TPCBComponent* component : HeldComponent) {
    all.Take(component->GetBox());
    component->AddOutlinesTo(polygons, pads);
  }
  for (const TElecPad* pad : HeldPad) {
    all.Take(pad->GetBox());
    if (pads != nullptr) pad->AddOutlineCopy(pads);
  }
  for (const TTrack* track : HeldTrack) {
    all.Take(track->GetBox());
    track->AppendContours(contours, pads);
  }
  for (const TTrackSeg* segment : HeldTrackSeg) {
    all.Take(segment->GetBox());
    if (contours != nullptr) segment->AppendContour(contours);
  }
  for (const TSingleNet* net : HeldNet) {
    if (net->GetBox(part)) all.Take(part);
    AddNetContours(*net, polygons, contours, pads);
  }
  for (const TElecVia* via : HeldVia) {
    all.Take(via->GetBox());
    if (pads != nullptr) via->AddOutlineCopyTo(pads);
  }
  for (const auto* list : {&HeldDesignator, &HeldComment}) {
    for (const TPCBText* text : *list) {
      all.Take(text->GetBox());
      if (texts != nullptr) {
        auto copy = std::make_unique<TPCBText>();
        copy->Assign(text);
        texts->push_back(std::move(copy));
      }
    }
  }
  // Pour outlines and split planes without elements give no box.
  const auto takeContour = [&](TPCBBoardOutLine* contour) {
    if (!contour->GetBoundRect(part)) return;
    all.Take(part);
    if (contours != nullptr) contour->AddCopyTo(*contours);
  };
  for (TPCBBoardOutLine* outline : HeldPourOutline) takeContour(outline);
  for (TPCBSplitMixPlane* plane : HeldSplitPlane) takeContour(plane);
  if (!all.Result(box)) return false;
  LastBoundRect = box;
  return true;
}

template <TShapeOwnership O>
bool TBrevanDatabaseOf<O>::GetSelectedComponentsBox(TRect& box) const {
  TBoxUnion all;
  TRect part{0, 0, 0, 0};
  for (const TPCBComponent* component : HeldComponent)
    if (component->GetOutlineBox(0, part)) all.Take(part);
  return all.Result(box);
}

template <TShapeOwnership O>
bool TBrevanDatabaseOf<O>::GetContentBox(TRect& box) const {
  if (GetTotalObjectCount() == 0) return false;
  TBoxUnion all;
  TRect part{0, 0, 0, 0};
  if (Planar->GetBoundRect(part, nullptr, nullptr, nullptr, 1)) all.Take(part);
  if (Dimensions->GetBoundRect(nullptr, nullptr, part)) all.Take(part);
  if (const TNetClass* nets = Nets->FindClassByID(0))
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i)
      if (nets->GetNet(i)->GetBox(part)) all.Take(part);
  if (const TPCBComponentClass* components = Components->FindClassByID(0)) {
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* component = components->GetComponent(i);
      if (component->GetID() == 0) {
        for (std::int32_t p = 0; p < component->GetPadCount(); ++p)
          if (const TElecPad* pad = component->GetPad(p)) all.Take(pad->GetBox());
      } else if (component->GetOutlineBox(0, part)) {
        all.Take(part);
      }
    }
  }
  return all.Result(box);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::MoveAll(std::int32_t dx, std::int32_t dy) {
  Planar->MoveBy(dx, dy);
  Dimensions->MoveBy(dx, dy);
  Board->MoveBy(dx, dy);
  Components->MoveAllBy(dx, dy);
  if (const TNetClass* nets = Nets->FindClassByID(0))
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) nets->GetNet(i)->MoveBy(dx, dy);
  Planes->MoveBy(dx, dy);
  Pours->MoveBy(dx, dy);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetObjectCount() const {
  std::int64_t n = 0;
#define BOARD_DB_COUNT_HELD(Word, Class) n += static_cast<std::int64_t>(Held##Word.size());
  BOARD_DB_HELD_LISTS(BOARD_DB_COUNT_HELD)
#undef BOARD_DB_COUNT_HELD
  n += Planar->GetObjectCount();
  n += Dimensions->GetObjectCount();
  if (Board->GetBoardOutLine()->GetLineCount() > 0) ++n;
  n += Board->GetOutLineCutCount();
  return platform::ClampToInt32(n);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetTotalObjectCount() const {
  std::int64_t n = std::int64_t{Planar->GetObjectCount()} + Dimensions->GetObjectCount() +
                   static_cast<std::int64_t>(HeldVia.size()) + static_cast<std::int64_t>(HeldPad.size());
  // The free-pad holder is no object of its own, so an empty board counts 0.
  if (const TPCBComponentClass* all = Components->FindClassByID(0))
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) n += all->GetComponent(i)->GetID() != 0 ? 1 : 0;
  if (const TNetClass* all = Nets->FindClassByID(0)) {
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      const TSingleNet* net = all->GetNet(i);
      for (std::uint8_t kind = 1; kind <= 5; ++kind) n += net->GetShapeCount(kind);
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const TTrack* track = net->GetTrack(t);
        n += std::int64_t{track->GetSegCount()} + track->GetViaCount() + track->GetFlyCount();
      }
    }
  }
  return platform::ClampToInt32(n);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetCopperPrimitiveCount() const {
  std::int32_t n = 0;
#define BOARD_DB_COUNT_COPPER(Word)                            \
  for (std::int32_t i = 0; i < Planar->Get##Word##Count(); ++i) \
    if (Planar->Get##Word(i)->IsOnCopperLayer()) ++n;
  BOARD_DB_COUNT_COPPER(Arc)
  BOARD_DB_COUNT_COPPER(Line)
  BOARD_DB_COUNT_COPPER(Circle)
  BOARD_DB_COUNT_COPPER(Rectangle)
  BOARD_DB_COUNT_COPPER(Polygon)
#undef BOARD_DB_COUNT_COPPER
  return n;
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetNonCopperPrimitiveCount() const {
  return Planar->GetObjectCount() - GetCopperPrimitiveCount();
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::CopySelection(const Selection& source) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    Dimensions->Assign(source.GetDimensionSystem());
    Planar->Assign(source.GetPlanarSystem(), 1);
    for (std::int32_t i = 0; i < source.GetSelectedComponentCount(); ++i)
      AddComponentCopy(source.GetSelectedComponent(i));
    for (std::int32_t i = 0; i < source.GetSelectedPadCount(); ++i) {
      const TElecPad* pad = source.GetSelectedPad(i);
      if (pad->GetComponentID() == 0) AddPad(pad, 0);
    }
  }
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetPadCount() const {
  std::int64_t n = 0;
  if (const TPCBComponentClass* all = Components->FindClassByID(0))
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) n += all->GetComponent(i)->GetPadCount();
  return platform::ClampToInt32(n);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::AddComponentCopy(const TPCBComponent* component) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    if (component == nullptr) return;
    auto copy = std::make_unique<TPCBComponent>();
    copy->SetLibDatabase(component->GetLibDatabase());
    copy->Assign(component, 1, component->GetFootprintID());
    for (std::int32_t i = 0; i < copy->GetPadCount(); ++i) copy->GetPad(i)->SetNetID(0);
    copy->SetID(static_cast<std::int32_t>(HeldComponent.size()) + 1);
    HeldComponent.push_back(copy.release());
  }
}

namespace {

bool SameFootprint(const TPCBComponent& a, const TPCBComponent& b) {
  const TFootprint* fa = a.GetFootprint();
  const TFootprint* fb = b.GetFootprint();
  if (fa == nullptr || fb == nullptr) return fa == fb;
  return fa->GetId() == fb->GetId() && platform::SameText(a.GetFootprintName(), b.GetFootprintName()) &&
         platform::SameText(fa->GetExtraText(), fb->GetExtraText());
}

}  // namespace

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SelectSameFootprint(Selection& target, const TPCBComponent* component) const {
  const TPCBComponentClass* all = Components->FindClassByID(0);
  if (component == nullptr || all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* other = all->GetComponent(i);
    if (other->GetID() == 0 || other->GetID() == component->GetID()) continue;
    if (SameFootprint(*other, *component)) target.AddSelectedComponent(other);
  }
}

template <TShapeOwnership O>
std::uint8_t TBrevanDatabaseOf<O>::SelectedComponentsShareFootprint() const {
  for (std::size_t i = 1; i < HeldComponent.size(); ++i)
    if (!SameFootprint(*HeldComponent[i], *HeldComponent[0])) return 0;
  return 1;
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawSelection(std::uint8_t target) {
  if (GetObjectCount() == 0) return;
  const TPCBsystemColor* colours = DrawingContext.CurrentColors;
  const TColorValue colour = colours != nullptr ? colours->GetSelectionsColor() : RGB(255, 0, 0);
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.Force = 1;
  args.AltColour = colour;
  args.UseAlt = 1;
  for (TPCBComponent* component : HeldComponent) component->Draw(target, 0, colour, 1, 0, 0, 0, 1);
  for (const TElecPad* pad : HeldPad) pad->Draw(target, 1, 0, 0, 1, 0, 0, 0);
  for (const TElecVia* via : HeldVia) via->Draw(target, 1, 0, 1, colour, 0);
  for (const TSingleNet* net : HeldNet)
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) net->GetTrack(t)->Draw(1, colour, 1, target, 0, 0, 0);
  for (const TTrack* track : HeldTrack) track->Draw(1, colour, 1, target, 0, 0, 0);
  for (const TTrackSeg* segment : HeldTrackSeg) segment->Draw(colour, 1, target, 1, 0);
  for (const TSigFly* fly : HeldSigFly) fly->Draw(colour, 1, target, 1);
  for (const auto* list : {&HeldDesignator, &HeldComment})
    for (TPCBText* text : *list) text->Draw(args);
  TPlanarDrawArgs shapes;
  shapes.Shape = args;
  Planar->Draw(shapes);
  TDimensionDrawArgs dimensions;
  dimensions.Target = target;
  Dimensions->Draw(dimensions);
  const auto contour = [&](const TPCBBoardOutLine* outline) { outline->DrawInColor(target, 1, 0, colour, 0, 1); };
  contour(Board->GetBoardOutLine());
  for (std::int32_t i = 0; i < Board->GetOutLineCutCount(); ++i) contour(Board->GetOutLineCut(i));
  for (const TSmallCopper* piece : HeldPourPiece) contour(piece);
  for (const TPCBBoardOutLine* outline : HeldPourOutline) contour(outline);
  for (const TPCBSplitMixPlane* plane : HeldSplitPlane) contour(plane);
}

// The members this file defines, made for both kinds of database member by
// member: the class as a whole is made where the rest of it is defined, and the
// two may meet in one batched compile.
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::SelectInRect(Selection& target, const TRect& window,
    std::uint8_t inside, std::uint8_t select, std::uint8_t forcePours);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::SweepRect(Selection& target, const TRect& window,
    std::uint8_t inside, std::uint8_t select, std::uint8_t forcePours);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::SelectPoursInRect(Selection& target, const TRect& window,
    std::uint8_t inside, std::uint8_t select, std::uint8_t forcePours);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::SelectNetsInRect(Selection& target, const TRect& window,
    std::uint8_t inside, std::uint8_t select);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::PickAt(Selection& target, std::uint8_t mode, TPoint point,
    std::uint8_t secondMode, std::uint8_t useRange);
template bool TBrevanDatabaseOf<TShapeOwnership::Owns>::ScopePick(const Selection& target, TPoint point,
    TPickScope& scope);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::ScopeSelected(TPickScope& scope,
    std::vector<std::int32_t>* counts) const;
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::PickNetsAt(std::uint8_t mode, TPoint point,
    std::uint8_t secondMode, Selection& target, const TPickScope* scope);
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Owns>::GetElectricalRange() const;
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::MoveSelection(std::int32_t dx, std::int32_t dy,
    std::uint8_t withPourPieces, std::uint8_t withTexts);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::RotateSelection(TPoint centre, double angle,
    std::uint8_t ownCentre);
template bool TBrevanDatabaseOf<TShapeOwnership::Owns>::GetBoundRect(TRect& box,
    std::vector<std::unique_ptr<TExtendPolygon>>* polygons, std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
    std::vector<std::unique_ptr<TElecPadOutLine>>* pads, std::vector<std::unique_ptr<TPCBText>>* texts);
template bool TBrevanDatabaseOf<TShapeOwnership::Owns>::GetSelectedComponentsBox(TRect& box) const;
template bool TBrevanDatabaseOf<TShapeOwnership::Owns>::GetContentBox(TRect& box) const;
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::MoveAll(std::int32_t dx, std::int32_t dy);
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Owns>::GetObjectCount() const;
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Owns>::GetTotalObjectCount() const;
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Owns>::GetCopperPrimitiveCount() const;
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Owns>::GetNonCopperPrimitiveCount() const;
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::CopySelection(const Selection& source);
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Owns>::GetPadCount() const;
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::AddComponentCopy(const TPCBComponent* component);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::SelectSameFootprint(Selection& target,
    const TPCBComponent* component) const;
template std::uint8_t TBrevanDatabaseOf<TShapeOwnership::Owns>::SelectedComponentsShareFootprint() const;
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawSelection(std::uint8_t target);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::KeepSelected();
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::AppendReferences(const TBrevanDatabaseOf& source);
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Refers>::GetElectricalRange() const;
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::MoveSelection(std::int32_t dx, std::int32_t dy,
    std::uint8_t withPourPieces, std::uint8_t withTexts);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::RotateSelection(TPoint centre, double angle,
    std::uint8_t ownCentre);
template bool TBrevanDatabaseOf<TShapeOwnership::Refers>::GetBoundRect(TRect& box,
    std::vector<std::unique_ptr<TExtendPolygon>>* polygons, std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
    std::vector<std::unique_ptr<TElecPadOutLine>>* pads, std::vector<std::unique_ptr<TPCBText>>* texts);
template bool TBrevanDatabaseOf<TShapeOwnership::Refers>::GetSelectedComponentsBox(TRect& box) const;
template bool TBrevanDatabaseOf<TShapeOwnership::Refers>::GetContentBox(TRect& box) const;
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::MoveAll(std::int32_t dx, std::int32_t dy);
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Refers>::GetObjectCount() const;
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Refers>::GetTotalObjectCount() const;
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Refers>::GetCopperPrimitiveCount() const;
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Refers>::GetNonCopperPrimitiveCount() const;
template std::int32_t TBrevanDatabaseOf<TShapeOwnership::Refers>::GetPadCount() const;
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::SelectSameFootprint(Selection& target,
    const TPCBComponent* component) const;
template std::uint8_t TBrevanDatabaseOf<TShapeOwnership::Refers>::SelectedComponentsShareFootprint() const;
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawSelection(std::uint8_t target);

}  // namespace board
