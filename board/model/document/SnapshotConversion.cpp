#include "board/model/document/SnapshotConversion.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/document/NameIndex.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "platform/Texts.h"

namespace board {

void CopyContourToSnapshot(const TPCBBoardOutLine& live, TPurePCBBoardOutLine& plain) {
  plain.ClearLines();
  plain.SetNumber(live.GetOutlineNumber());
  plain.SetOwnerNumber(live.GetOwnerId());
  plain.SetWidth(live.GetLineWidth());
  plain.SetColor(live.GetColor());
  plain.SetSelected(live.GetSelected());
  plain.ReserveLines(static_cast<std::size_t>(live.GetLineCount()));
  for (std::int32_t i = 0; i < live.GetLineCount(); ++i) plain.AddLineCopy(live.GetLine(i));
}

namespace {

// The live contour's elements are made side by side in `store` (or in a block of
// their own without one). With `taken`, the plain contour's elements already made as
// live ones, the live contour takes them as they are.
void FillContourFromSnapshot(const TPurePCBBoardOutLine& plain, TPCBBoardOutLine& live,
                             const std::shared_ptr<TLineStore>& store, TLineBlock taken = {}) {
  live.ClearAndFree();
  live.SetOutlineNumber(plain.GetNumber());
  live.SetOwnerId(plain.GetOwnerNumber());
  live.SetLineWidth(plain.GetWidth());
  live.SetColor(plain.GetColor());
  live.SetSelected(plain.GetSelected());
  if (taken.Size() > 0) {
    live.AdoptLineBlock(std::move(taken));
  } else {
    live.MakeLineBlock(plain.GetLineCount(), store);
    for (std::int32_t i = 0; i < plain.GetLineCount(); ++i) live.GetLine(i)->AssignData(plain.GetLine(i));
  }
}

}  // namespace

void CopyContourFromSnapshot(const TPurePCBBoardOutLine& plain, TPCBBoardOutLine& live) {
  FillContourFromSnapshot(plain, live, nullptr);
}

void CopyBoardSystemToSnapshot(TBoardSystem& live, TPureBoardSystem& plain) {
  plain.Clear();
  CopyContourToSnapshot(*live.GetBoardOutLine(), plain.GetBoardOutLine());
  TPurePCBBoardOutLine cut;
  for (std::int32_t i = 0; i < live.GetOutLineCutCount(); ++i) {
    CopyContourToSnapshot(*live.GetOutLineCut(i), cut);
    plain.AddCutCopy(&cut);
  }
}

void CopyBoardSystemFromSnapshot(const TPureBoardSystem& plain, TBoardSystem& live) {
  live.Clear();
  CopyContourFromSnapshot(plain.GetBoardOutLine(), *live.GetBoardOutLine());
  for (std::int32_t i = 0; i < plain.GetCutCount(); ++i) {
    auto cut = std::make_unique<TPCBBoardOutLine>();
    CopyContourFromSnapshot(*plain.GetCut(i), *cut);
    live.AddCutObject(std::move(cut));
  }
}

void CopyPlanesToSnapshot(const TSplitMixPlaneSystem& live, TPureSplitMixPlaneSystem& plain) {
  for (std::int32_t i = 0; i < live.GetPlaneCount(); ++i) {
    const TPCBSplitMixPlane& source = *live.GetPlane(i);
    TPurePCBSplitMixPlane plane;
    CopyContourToSnapshot(source, plane);
    plane.SetNetId(source.GetNetId());
    plane.SetLayer(source.GetLayer());
    plane.SetNetName(source.GetNetName());
    plain.AddPlaneCopy(&plane);
  }
}

void CopyPlanesFromSnapshot(const TPureSplitMixPlaneSystem& plain, TSplitMixPlaneSystem& live) {
  for (std::int32_t i = 0; i < plain.GetPlaneCount(); ++i) {
    const TPurePCBSplitMixPlane& source = *plain.GetPlane(i);
    TPCBSplitMixPlane plane;
    CopyContourFromSnapshot(source, plane);
    plane.SetNetId(source.GetNetId());
    plane.SetLayer(source.GetLayer());
    plane.SetNetName(source.GetNetName());
    live.AddPlane(&plane);
  }
}

void CopyPoursToSnapshot(const TSmartCopperSystem& live, TPureSmartCopperSystem& plain) {
  for (std::int32_t p = 0; p < live.GetSmartCopperCount(); ++p) {
    TSmartCopper& source = *live.GetSmartCopper(p);
    TPureSmartCopper pour;
    pour.ClearAll();
    pour.SetNumber(source.GetId());
    pour.SetLayer(source.GetLayer());
    pour.SetTrackWidth(source.GetTrackWidth());
    pour.SetColor(source.GetColor());
    pour.SetNetId(source.GetNetId());
    pour.SetGridSize(source.GetGridSize());
    pour.SetMinimumArea(source.GetIslandArea());
    pour.SetAreaOption(source.GetRemoveIslands());
    pour.SetDeadCopperOption(source.GetRemoveDeadCopper());
    pour.SetHatchMode(source.GetHatchMode());
    pour.SetSameNetOption(source.GetPourOverSameNet());
    pour.SetNetName(source.GetNetName());
    CopyContourToSnapshot(*source.GetOutLine(), pour.GetOutLine());
    CopyContourToSnapshot(*source.GetPourOutLine(), pour.GetPourOutLine());
    for (std::int32_t i = 0; i < source.GetSmallCopperCount(); ++i) {
      const TSmallCopper& piece = *source.GetSmallCopper(i);
      TPureSmallCopper copy;
      CopyContourToSnapshot(piece, copy);
      copy.SetFirstFlag(piece.GetFirstFlag());
      copy.SetSecondFlag(piece.GetSecondFlag());
      copy.SetConnection(piece.GetConnection());
      copy.SetThirdFlag(piece.GetThirdFlag());
      pour.AddPieceCopy(&copy);
    }
    for (std::int32_t i = 0; i < source.GetObstacleCount(); ++i) {
      const TObstacle& obstacle = *source.GetObstacle(i);
      TPureObstacle copy;
      CopyContourToSnapshot(obstacle, copy);
      copy.SetKeepClear(obstacle.GetKeepClear());
      copy.SetIsolated(obstacle.GetIsolated());
      copy.SetOwnNet(obstacle.GetOwnNet());
      copy.SetRect(obstacle.GetBox());
      pour.AddObstacleCopy(&copy);
    }
    plain.AddPourCopy(&pour);
  }
}

namespace {

// A live pour built from a plain one; numbered by the system that adopts it.
// With `take`, the pieces whose elements were made as live ones (read from a file)
// hand them over.
std::unique_ptr<TSmartCopper> PourFromSnapshot(const TPureSmartCopper& source,
                                               const std::shared_ptr<TLineStore>& store, bool take) {
  // Built in place and handed over whole: a large board's pours hold most of its
  // elements, and copying them again per piece and per pour doubled the read.
  auto owned = std::make_unique<TSmartCopper>();
  TSmartCopper& pour = *owned;
  pour.Clear();
  pour.SetId(source.GetNumber());
  pour.SetLayer(source.GetLayer());
  pour.SetTrackWidth(source.GetTrackWidth());
  pour.SetColor(source.GetColor());
  pour.SetNetId(source.GetNetId());
  pour.SetGridSize(source.GetGridSize());
  pour.SetIslandArea(source.GetMinimumArea());
  pour.SetRemoveIslands(source.GetAreaOption());
  pour.SetRemoveDeadCopper(source.GetDeadCopperOption());
  pour.SetHatchMode(source.GetHatchMode());
  pour.SetPourOverSameNet(source.GetSameNetOption());
  pour.SetNetName(source.GetNetName());
  FillContourFromSnapshot(source.GetOutLine(), *pour.GetOutLine(), store);
  FillContourFromSnapshot(source.GetPourOutLine(), *pour.GetPourOutLine(), store);
  for (std::int32_t i = 0; i < source.GetPieceCount(); ++i) {
    TPureSmallCopper& piece = *source.GetPiece(i);
    auto copy = std::make_unique<TSmallCopper>();
    if (take && piece.HasLineBlock()) {
      FillContourFromSnapshot(piece, *copy, nullptr, piece.TakeLineBlock());
    } else {
      FillContourFromSnapshot(piece, *copy, store);
    }
    copy->SetFirstFlag(piece.GetFirstFlag());
    copy->SetSecondFlag(piece.GetSecondFlag());
    copy->SetConnection(piece.GetConnection());
    copy->SetThirdFlag(piece.GetThirdFlag());
    pour.AdoptSmallCopper(std::move(copy));
  }
  for (std::int32_t i = 0; i < source.GetObstacleCount(); ++i) {
    const TPureObstacle& obstacle = *source.GetObstacle(i);
    auto copy = std::make_unique<TObstacle>();
    FillContourFromSnapshot(obstacle, *copy, store);
    copy->SetKeepClear(obstacle.GetKeepClear());
    copy->SetIsolated(obstacle.GetIsolated());
    copy->SetOwnNet(obstacle.GetOwnNet());
    copy->SetBox(obstacle.GetRect());
    pour.AdoptObstacle(std::move(copy));
  }
  return owned;
}

// Room for the elements of every contour of the pours: a large board's poured
// copper is most of its elements, and one allocation each made the open slow.
// With `take`, the pieces whose elements are live ones already need no room.
std::shared_ptr<TLineStore> PourElementStore(const TPureSmartCopperSystem& plain, bool take) {
  std::size_t count = 0;
  for (std::int32_t p = 0; p < plain.GetPourCount(); ++p) {
    const TPureSmartCopper& pour = *plain.GetPour(p);
    count += static_cast<std::size_t>(pour.GetOutLine().GetLineCount() + pour.GetPourOutLine().GetLineCount());
    for (std::int32_t i = 0; i < pour.GetPieceCount(); ++i)
      if (!take || !pour.GetPiece(i)->HasLineBlock()) count += static_cast<std::size_t>(pour.GetPiece(i)->GetLineCount());
    for (std::int32_t i = 0; i < pour.GetObstacleCount(); ++i)
      count += static_cast<std::size_t>(pour.GetObstacle(i)->GetLineCount());
  }
  return count > 0 ? std::make_shared<TLineStore>(count) : nullptr;
}

}  // namespace

void CopyPoursFromSnapshot(const TPureSmartCopperSystem& plain, TSmartCopperSystem& live) {
  const std::shared_ptr<TLineStore> store = PourElementStore(plain, false);
  for (std::int32_t p = 0; p < plain.GetPourCount(); ++p)
    live.AdoptSmartCopper(PourFromSnapshot(*plain.GetPour(p), store, false));
}

void MovePoursFromSnapshot(TPureSmartCopperSystem& plain, TSmartCopperSystem& live) {
  const std::shared_ptr<TLineStore> store = PourElementStore(plain, true);
  for (std::int32_t p = 0; p < plain.GetPourCount(); ++p) {
    TPureSmartCopper& source = *plain.GetPour(p);
    live.AdoptSmartCopper(PourFromSnapshot(source, store, true));
    // Freed now, so that the next pour's elements can take its room.
    source.ClearAll();
  }
}

void CopyViaStylesToSnapshot(const TViaGroup& live, TPureViaGroup& plain) {
  plain.Clear();
  TPureVia scratch;
  for (std::int32_t id = 1; id <= live.GetCount(); ++id) {
    const TVia* style = live.FindViaByID(id);
    if (style == nullptr) continue;
    scratch.ClearPans();
    scratch.TDataVia::Assign(style);
    scratch.SetName(style->GetName());
    for (std::int32_t i = 0; i < style->GetPanCount(); ++i) scratch.AddPanCopy(style->GetPan(i));
    plain.AddViaCopy(&scratch);
  }
}

void CopyViaStylesFromSnapshot(const TPureViaGroup& plain, TViaGroup& live) {
  live.FreeAll();
  for (std::int32_t i = 0; i < plain.GetViaCount(); ++i) {
    const TPureVia& source = *plain.GetVia(i);
    auto style = std::make_unique<TVia>();
    style->ClearPans();
    style->TDataVia::Assign(&source);
    style->SetName(source.GetName());
    for (std::int32_t p = 0; p < source.GetPanCount(); ++p)
      style->AddPanCopyAtLayer(source.GetPan(p), source.GetPan(p)->GetLayer());
    live.Add(std::move(style));
  }
}

void CopyDimensionsToSnapshot(const TPCBDimensionSystem& live, TPurePCBDimensionSystem& plain) {
  plain.Clear();
#define BOARD_COPY_KIND(Name, Class)                                                  \
  for (std::int32_t i = 0; i < live.Get##Name##Count(); ++i) plain.Add##Name##Copy(live.Get##Name(i));
  BOARD_PURE_DIMENSION_KINDS(BOARD_COPY_KIND)
#undef BOARD_COPY_KIND
  for (std::int32_t i = 0; i < plain.GetBaselineCount(); ++i) {
    // The font table of a save is collected from the baseline's own text: the stored
    // text keeps the font identifier that text was given, else it names another font.
    TDataPCBText& stored = *plain.GetBaseline(i)->GetText();
    stored.Assign(live.GetBaseline(i)->GetInner().GetText());
    stored.SetFontID(live.GetBaseline(i)->GetText()->GetFontID());
  }
}

void CopyDimensionsFromSnapshot(const TPurePCBDimensionSystem& plain, TPCBDimensionSystem& live) {
  live.FreeObjects();
#define BOARD_COPY_KIND(Name, Class) \
  for (std::int32_t i = 0; i < plain.Get##Name##Count(); ++i) live.Add##Name(plain.Get##Name(i));
  BOARD_PURE_DIMENSION_KINDS(BOARD_COPY_KIND)
#undef BOARD_COPY_KIND
}

namespace {

// The footprint identifier stored for a component without a footprint; no footprint has it.
constexpr std::int32_t kNoFootprint = -1;

// The first pad of the component with that name (letter case aside) that no earlier
// stored pad took, now marked taken; nil when none is left. A footprint may give
// several pads one name: each stored pad of that name fills the next of them, where
// filling the first again would lose what the others stored.
TElecPad* TakePadNamed(const TPCBComponent& component, std::string_view name, std::vector<bool>& taken) {
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (taken[index] || !platform::SameText(component.GetPad(i)->GetName(), name)) continue;
    taken[index] = true;
    return component.GetPad(i);
  }
  return nullptr;
}

// A pad is known across the board by its component and its identifier. The pads
// that took stored fields carry the identifiers the file gave them (the numbers its
// tracks name); a footprint pad the file did not store keeps its own identifier
// unless one of them carries it, and then takes the next unused one.
void KeepPadsApart(const TPCBComponent& component, const std::vector<bool>& taken) {
  std::unordered_set<std::int32_t> used;
  std::int32_t highest = 0;
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const std::int32_t id = component.GetPad(i)->GetPadID();
    highest = std::max(highest, id);
    if (taken[static_cast<std::size_t>(i)]) used.insert(id);
  }
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    if (taken[static_cast<std::size_t>(i)]) continue;
    TElecPad& pad = *component.GetPad(i);
    if (!used.insert(pad.GetPadID()).second) {
      pad.SetPadID(++highest);
      used.insert(highest);
    }
  }
}

}  // namespace

void CopyComponentsToSnapshot(const TComponentSystem& live, TPureComponentSystem& plain) {
  const TPCBComponentClass* all = live.FindClassByID(0);
  TPurePCBComponentClass* plainAll = plain.GetClass(0);
  if (all == nullptr || plainAll == nullptr) return;
  plainAll->ClearComponents();
  plainAll->ReserveMembers(static_cast<std::size_t>(all->GetComponentCount()));
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const TPCBComponent& source = *all->GetComponent(i);
    TPurePCBComponent& component = *plainAll->NewComponent();
    component.SetSide(source.GetSide());
    component.SetId(source.GetID());
    component.SetDesignatorHidden(source.GetDesignatorHidden());
    component.SetDesignatorAutoPosition(source.GetDesignatorAutoPosition());
    component.SetCommentHidden(source.GetCommentHidden());
    component.SetCommentAutoPosition(source.GetCommentAutoPosition());
    component.SetFlag(1, source.GetExtraFlag1());
    component.SetFlag(2, source.GetExtraFlag2());
    component.SetFlag(3, source.GetPadLayerFlag());
    component.SetFlag(4, source.GetExtraFlag3());
    component.SetLocked(source.GetLocked());
    component.SetPosition(source.GetPosition());
    component.SetRotation(source.GetRotation());
    component.GetComment().AssignData(&source.GetComment());
    component.GetDesignator().AssignData(&source.GetDesignator());
    // A component whose footprint was not found keeps none: 0 would name the first
    // footprint of the library the file is read into.
    component.SetFootprintId(source.GetFootprint() != nullptr ? source.GetFootprintID() : kNoFootprint);
    for (std::int32_t p = 0; p < source.GetPadCount(); ++p) component.AddPadCopy(source.GetPad(p));
  }
  if (live.GetClassCount() <= 1) return;
  const TFirstByName<TPurePCBComponent> byDesignator(
      plainAll->GetComponentCount(), [plainAll](std::int32_t i) { return plainAll->GetComponent(i); },
      [](const TPurePCBComponent& component) -> const std::string& { return component.GetDesignator().GetText(); });
  for (std::int32_t c = 1; c < live.GetClassCount(); ++c) {
    const TPCBComponentClass& source = *live.GetClass(c);
    TPurePCBComponentClass& added = *plain.NewClass();
    added.SetName(source.GetName());
    for (std::int32_t m = 0; m < source.GetComponentCount(); ++m) {
      const std::string& designator = source.GetComponent(m)->GetDesignator().GetText();
      if (designator.empty()) continue;
      added.AddComponentRef(byDesignator.Find(designator));
    }
  }
}

namespace {

// With `release`, each snapshot component's pads are freed once the live component
// holds them, so that the next component's pads can take their room.
void FillComponents(const TPureComponentSystem& plain, TComponentSystem& live, bool release) {
  TPCBComponentClass* all = live.FindClassByID(0);
  const TPurePCBComponentClass* plainAll = plain.GetClass(0);
  if (all == nullptr) return;
  // Emptied even when the snapshot has no owning class: the components of the new
  // document are bound to footprints of the library that the snapshot's replaced.
  all->Clear();
  if (plainAll == nullptr || plainAll->GetId() != 0) return;
  for (std::int32_t i = 0; i < plainAll->GetComponentCount(); ++i) {
    const TPurePCBComponent& source = *plainAll->GetComponent(i);
    TPCBComponent& component = *all->AddNewComponent();
    component.Clear();
    if (component.GetSide() != source.GetSide()) component.SetSide(source.GetSide());
    component.SetCommentAutoPosition(source.GetCommentAutoPosition());
    component.SetCommentHidden(source.GetCommentHidden());
    component.SetDesignatorAutoPosition(source.GetDesignatorAutoPosition());
    component.SetDesignatorHidden(source.GetDesignatorHidden());
    component.SetExtraFlag1(source.GetFlag(1));
    component.SetExtraFlag2(source.GetFlag(2));
    component.SetPadLayerFlag(source.GetFlag(3));
    component.SetExtraFlag3(source.GetFlag(4));
    component.SetLocked(source.GetLocked());
    component.MoveTo(source.GetPosition());
    component.SetRotation(source.GetRotation());
    component.GetComment().AssignData(&source.GetComment());
    component.GetDesignator().AssignData(&source.GetDesignator());
    for (TPCBText* text : {&component.GetDesignator(), &component.GetComment()}) {
      text->SetIsLinked(1);
      text->SetLinkID(source.GetId());
      text->SetLinkExtra(kComponentTextOwner);
      text->SetLinkPoint(source.GetPosition());
    }
    component.SetFootprintID(source.GetFootprintId());
    std::vector<bool> taken(static_cast<std::size_t>(component.GetPadCount()));
    for (std::int32_t p = 0; p < source.GetPadCount(); ++p) {
      const TDataElecPad& pad = *source.GetPad(p);
      if (TElecPad* target = TakePadNamed(component, pad.GetName(), taken)) target->TDataElecPad::Assign(&pad);
    }
    KeepPadsApart(component, taken);
    component.SetID(source.GetId());
    if (release) plainAll->GetComponent(i)->ClearPads();
  }
  if (plain.GetClassCount() <= 1) return;
  const TFirstByName<TPCBComponent> byDesignator(
      all->GetComponentCount(), [all](std::int32_t i) { return all->GetComponent(i); },
      [](const TPCBComponent& component) -> const std::string& { return component.GetDesignator().GetText(); });
  for (std::int32_t c = 1; c < plain.GetClassCount(); ++c) {
    const TPurePCBComponentClass& source = *plain.GetClass(c);
    TPCBComponentClass& added = *live.AddClass();
    added.SetName(source.GetName());
    for (std::int32_t m = 0; m < source.GetComponentCount(); ++m)
      added.AddMember(byDesignator.Find(source.GetComponent(m)->GetDesignator().GetText()));
  }
}

}  // namespace

void CopyComponentsFromSnapshot(const TPureComponentSystem& plain, TComponentSystem& live) {
  FillComponents(plain, live, false);
}

void MoveComponentsFromSnapshot(TPureComponentSystem& plain, TComponentSystem& live) {
  FillComponents(plain, live, true);
}

}  // namespace board
