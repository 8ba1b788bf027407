/*
 * Holds a board's main outline together with a list of cuts and lets callers copy, move, draw,
 * measure and select them. Each cut entry carries an Owned flag, so the same class serves both as
 * the owner of contours and as a selection list that merely points at contours owned elsewhere.
 * The selection methods run on the owning system, update the selected state of its contours and
 * fill a second system with references to them. Those references stay usable only while the owning
 * system keeps its contours.
 */
#include "board/model/pour/BoardSystem.h"

#include <algorithm>
#include <limits>

#include "board/model/ModelHelpers.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/pour/ClickRule.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {

std::int32_t SurfaceHeight() {
  const TSchPCBView* view = DrawingContext.CurrentView;
  return view != nullptr ? view->GetClientHeight() : 0;
}

// The sum is formed in 64 bits before clamping, so a tolerance of 2147483647 plus a width of 10
// gives 2147483647 instead of overflowing to a negative reach.
std::int32_t Reach(std::int32_t tolerance, std::int32_t width) {
  return platform::ClampToInt32(static_cast<std::int64_t>(tolerance) + width);
}

void Deselect(TPCBBoardOutLine& contour) {
  contour.SetSelected(0);
  contour.Draw(1, 1, 0);
  contour.RefreshScreenArea(SurfaceHeight());
}

void Highlight(TPCBBoardOutLine& contour) {
  contour.SetSelected(1);
  contour.Draw(0, 1, 0);
}

// Without a current filter the answer is false, so clicks select nothing until one is set.
bool Admitted() {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  return filter != nullptr && filter->GetShapeEn() == 1;
}

bool BoxWithin(const TRect& outer, const TRect& inner) {
  return IsBoxIncludeAnotherBox(outer.Left, outer.Top, outer.Right, outer.Bottom, inner.Left, inner.Top, inner.Right,
                                inner.Bottom, 1) == 1;
}

}  // namespace

// The main outline carries number 1, and cut numbers also start at 1. The two never clash because
// lookups by number search the cuts alone.
TBoardSystem::TBoardSystem() { MainOutline.SetOutlineNumber(1); }

TBoardSystem::~TBoardSystem() { Clear(); }

// CutCounter is left as it is, so numbering continues after a clear: if the last cut added was 3,
// the next AddCut gives 4.
void TBoardSystem::Clear() {
  MainOutline.ClearAndFree();
  FreeEntriesLastToFirst(Cuts);
}

// Meant for a system used as a selection list: the entries are dropped while the contours live on
// with their owner.
void TBoardSystem::ClearReferences() {
  MainOutline.ClearLines();
  ClearCutReferences();
}

// Both loops run from the last index down, so a removal shifts only entries that were already
// visited.
void TBoardSystem::KeepSelectedReferences() {
  for (std::int32_t i = MainOutline.GetLineCount(); i-- > 0;)
    if (MainOutline.GetLine(i)->GetSelected() != 1) MainOutline.DeleteLine(i);
  for (std::size_t i = Cuts.size(); i-- > 0;) {
    if (Cuts[i]->GetSelected() == 1) continue;
    // Ownership is given up before the erase, otherwise destroying the entry could free a contour
    // that is still in use elsewhere.
    Cuts[i].get_deleter().Owned = false;
    Cuts.erase(Cuts.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TBoardSystem::ClearCutReferences() {
  for (TCutEntry& cut : Cuts) cut.get_deleter().Owned = false;
  Cuts.clear();
}

// Deep copy: the cuts taken over are owned here even if the source only referred to them. A null
// source leaves this system empty.
void TBoardSystem::Assign(const TBoardSystem* other) {
  Clear();
  if (other == nullptr || other == this) return;
  MainOutline.Assign(&other->MainOutline);
  MainOutline.SetOutlineNumber(1);
  for (const TCutEntry& cut : other->Cuts) {
    auto copy = std::make_unique<TPCBBoardOutLine>();
    copy->Assign(cut.get());
    // Cuts are renumbered by position, so source cuts 5 and 9 become 1 and 2.
    copy->SetOutlineNumber(GetOutLineCutCount() + 1);
    Cuts.push_back(TCutEntry(copy.release(), TCutRelease{true}));
  }
  // The counter never goes down. With a counter of 7 and two copied cuts it stays 7 and the next
  // AddCut gives 8; with a counter of 0 it becomes 2.
  CutCounter = std::max(CutCounter, GetOutLineCutCount());
}

void TBoardSystem::AddCut(const TPCBBoardOutLine* contour) {
  if (contour == nullptr) return;
  auto copy = std::make_unique<TPCBBoardOutLine>();
  copy->Assign(contour);
  ++CutCounter;
  copy->SetOutlineNumber(CutCounter);
  Cuts.push_back(TCutEntry(copy.release(), TCutRelease{true}));
}

// Takes ownership and keeps the number the contour already has; unlike AddCut, it neither copies
// the contour nor advances CutCounter.
void TBoardSystem::AddCutObject(std::unique_ptr<TPCBBoardOutLine> contour) {
  if (contour == nullptr) return;
  Cuts.push_back(TCutEntry(contour.release(), TCutRelease{true}));
}

void TBoardSystem::AddCutRef(TPCBBoardOutLine* contour) {
  if (contour != nullptr) Cuts.push_back(TCutEntry(contour, TCutRelease{false}));
}

// Removes the first match only. The return right after the erase matters, since the iterator is no
// longer valid.
void TBoardSystem::DeleteCut(std::int32_t number) {
  for (auto it = Cuts.begin(); it != Cuts.end(); ++it) {
    if ((*it)->GetOutlineNumber() == number) {
      Cuts.erase(it);
      return;
    }
  }
}

// A null result has two meanings: the index was out of range and nothing changed, or the entry was
// a mere reference and has been removed.
std::unique_ptr<TPCBBoardOutLine> TBoardSystem::RemoveCutAt(std::int32_t index) {
  if (index < 0 || index >= GetOutLineCutCount()) return nullptr;
  TCutEntry& entry = Cuts[static_cast<std::size_t>(index)];
  // The flag must be read before the erase destroys the entry, and the release below empties the
  // entry so that erasing it frees nothing.
  const bool owned = entry.get_deleter().Owned;
  TPCBBoardOutLine* cut = entry.release();
  Cuts.erase(Cuts.begin() + index);
  // A cut the system only referred to stays with its owner.
  return owned ? std::unique_ptr<TPCBBoardOutLine>(cut) : nullptr;
}

TPCBBoardOutLine* TBoardSystem::FindCut(std::int32_t number) const {
  for (const TCutEntry& cut : Cuts) {
    if (cut->GetOutlineNumber() == number) return cut.get();
  }
  return nullptr;
}

TPCBBoardOutLine* TBoardSystem::GetOutLineCut(std::int32_t index) const {
  return index >= 0 && index < GetOutLineCutCount() ? Cuts[static_cast<std::size_t>(index)].get() : nullptr;
}

void TBoardSystem::MoveBy(std::int32_t dx, std::int32_t dy) {
  MainOutline.MoveBy(dx, dy);
  for (TCutEntry& cut : Cuts) cut->MoveBy(dx, dy);
}

// Contours without lines or without a bounding box are skipped, both in the union and in the
// copies added to list. If none counts, box becomes all zeros and the result is false.
bool TBoardSystem::GetBox(TRect& box, std::vector<std::unique_ptr<TPCBBoardOutLine>>* list) {
  bool found = false;
  TRect result{0, 0, 0, 0};
  auto take = [&](TPCBBoardOutLine& contour) {
    TRect own{};
    if (contour.GetLineCount() == 0 || !contour.GetBoundRect(own)) return;
    if (list != nullptr) contour.AddCopyTo(*list);
    // The first box is taken as it stands. Joining it with the initial zero rectangle would
    // stretch a box spanning 100 to 200 back to the origin.
    if (!found) {
      result = own;
    } else {
      ConnectRect(&result, result.Left, result.Top, result.Right, result.Bottom, own.Left, own.Top, own.Right,
                  own.Bottom, 0);
    }
    found = true;
  };
  take(MainOutline);
  for (TCutEntry& cut : Cuts) take(*cut);
  box = result;
  return found;
}

void TBoardSystem::Draw(std::uint8_t mode, std::uint8_t skipSelected) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr || stack->GetLayer(kKeepOutLayer) == nullptr) return;
  MainOutline.Draw(mode, 1, skipSelected);
  for (TCutEntry& cut : Cuts) cut->Draw(mode, 1, skipSelected);
}

// Whatever the selection held before is dropped, even when the filter admits nothing; in that case
// the selected marks on this system's contours stay unchanged. Each contour is judged separately,
// so one click can affect several.
void TBoardSystem::SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance, TBoardSystem* selection,
                            std::uint8_t toggle) {
  if (selection == nullptr) return;
  selection->MainOutline.SetSelected(0);
  selection->MainOutline.ClearLines();
  const bool admitted = Admitted();
  auto listMain = [&]() {
    for (std::int32_t i = 0; i < MainOutline.GetLineCount(); ++i) selection->MainOutline.AddLineRef(MainOutline.GetLine(i));
  };
  if (admitted) {
    const bool hit = MainOutline.HitTest(point, Reach(tolerance, MainOutline.GetLineWidth()));
    switch (pour::ClickAction(mode, toggle, hit, MainOutline.GetSelected() == 1)) {
      case pour::TClickAction::kSelect:
        Highlight(MainOutline);
        listMain();
        if (hit) selection->MainOutline.HitTest(point, Reach(tolerance, MainOutline.GetLineWidth()));
        break;
      case pour::TClickAction::kDeselect:
        Deselect(MainOutline);
        break;
      case pour::TClickAction::kKeepListed:
        listMain();
        break;
      case pour::TClickAction::kNothing:
        break;
    }
  }
  // Only the cut list starts anew here: the main outline's references just listed stay.
  selection->ClearCutReferences();
  if (!admitted) return;
  for (TCutEntry& cut : Cuts) {
    const bool hit = cut->HitTest(point, Reach(tolerance, cut->GetLineWidth()));
    switch (pour::ClickAction(mode, toggle, hit, cut->GetSelected() == 1)) {
      case pour::TClickAction::kSelect:
        Highlight(*cut);
        selection->Cuts.push_back(TCutEntry(cut.get(), TCutRelease{false}));
        break;
      case pour::TClickAction::kDeselect:
        Deselect(*cut);
        break;
      case pour::TClickAction::kKeepListed:
        selection->Cuts.push_back(TCutEntry(cut.get(), TCutRelease{false}));
        break;
      case pour::TClickAction::kNothing:
        break;
    }
  }
}

// Cuts are appended without a check for duplicates, so one present in both systems is listed
// twice. The main outline's selected mark can be turned on here but not off.
void TBoardSystem::AppendReferences(TBoardSystem& other) {
  for (std::int32_t i = 0; i < other.MainOutline.GetLineCount(); ++i)
    MainOutline.AddLineRef(other.MainOutline.GetLine(i));
  if (other.MainOutline.GetSelected() == 1) MainOutline.SetSelected(1);
  for (TCutEntry& cut : other.Cuts) AddCutRef(cut.get());
}

// With pass 1, contours that qualify are listed and selected ones that don't are deselected; with
// another pass value, selected contours that qualify are deselected and nothing is listed. For a
// box from 0 to 100, a contour from 50 to 150 fails when inside is 1 and qualifies otherwise.
void TBoardSystem::SelectInBox(TBoardSystem* selection, TRect box, std::uint8_t pass, std::uint8_t inside) {
  if (selection == nullptr) return;
  selection->ClearReferences();
  auto taken = [&](TPCBBoardOutLine& contour, bool& hasBox) {
    TRect own{};
    hasBox = contour.GetLineCount() > 0 && contour.GetBoundRect(own);
    const bool within = hasBox && BoxWithin(box, own);
    return inside == 1 ? within : !within;
  };
  auto handle = [&](TPCBBoardOutLine& contour, bool isMain) {
    bool hasBox = false;
    const bool take = taken(contour, hasBox);
    // Needed because a contour without a box counts as not within, and would therefore qualify
    // whenever inside isn't 1.
    if (!hasBox) return;
    if (pass == 1) {
      if (!take) {
        if (contour.GetSelected() == 1) Deselect(contour);
        return;
      }
      if (isMain) {
        contour.SelectElementsByRect(&selection->MainOutline, box, inside, 1);
      } else {
        std::vector<TPCBBoardOutLine*> listed;
        contour.SelectByRect(listed, box, inside, 1);
        for (TPCBBoardOutLine* cut : listed) selection->Cuts.push_back(TCutEntry(cut, TCutRelease{false}));
      }
    } else if (take && contour.GetSelected() == 1) {
      Deselect(contour);
    }
  };
  handle(MainOutline, true);
  for (TCutEntry& cut : Cuts) handle(*cut, false);
}

}  // namespace board
