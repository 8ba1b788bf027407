#include "board/model/document/SnapshotConversion.h"

#include <memory>

#include "board/model/dimensions/Baseline.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"

namespace board {

void CopyContourToSnapshot(const TPCBBoardOutLine& live, TPurePCBBoardOutLine& plain) {
  plain.ClearLines();
  plain.SetNumber(live.GetOutlineNumber());
  plain.SetOwnerNumber(live.GetOwnerId());
  plain.SetWidth(live.GetLineWidth());
  plain.SetColor(live.GetColor());
  plain.SetSelected(live.GetSelected());
  for (std::int32_t i = 0; i < live.GetLineCount(); ++i) plain.AddLineCopy(live.GetLine(i));
}

void CopyContourFromSnapshot(const TPurePCBBoardOutLine& plain, TPCBBoardOutLine& live) {
  live.ClearAndFree();
  live.SetOutlineNumber(plain.GetNumber());
  live.SetOwnerId(plain.GetOwnerNumber());
  live.SetLineWidth(plain.GetWidth());
  live.SetColor(plain.GetColor());
  live.SetSelected(plain.GetSelected());
  for (std::int32_t i = 0; i < plain.GetLineCount(); ++i) {
    auto element = std::make_unique<TBasicLine>();
    element->AssignData(plain.GetLine(i));
    live.AttachLine(std::move(element));
  }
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

void CopyPoursFromSnapshot(const TPureSmartCopperSystem& plain, TSmartCopperSystem& live) {
  for (std::int32_t p = 0; p < plain.GetPourCount(); ++p) {
    const TPureSmartCopper& source = *plain.GetPour(p);
    TSmartCopper pour;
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
    CopyContourFromSnapshot(source.GetOutLine(), *pour.GetOutLine());
    CopyContourFromSnapshot(source.GetPourOutLine(), *pour.GetPourOutLine());
    for (std::int32_t i = 0; i < source.GetPieceCount(); ++i) {
      const TPureSmallCopper& piece = *source.GetPiece(i);
      TSmallCopper copy;
      CopyContourFromSnapshot(piece, copy);
      copy.SetFirstFlag(piece.GetFirstFlag());
      copy.SetSecondFlag(piece.GetSecondFlag());
      copy.SetConnection(piece.GetConnection());
      copy.SetThirdFlag(piece.GetThirdFlag());
      pour.AddSmallCopper(&copy);
    }
    for (std::int32_t i = 0; i < source.GetObstacleCount(); ++i) {
      const TPureObstacle& obstacle = *source.GetObstacle(i);
      TObstacle copy;
      CopyContourFromSnapshot(obstacle, copy);
      copy.SetKeepClear(obstacle.GetKeepClear());
      copy.SetIsolated(obstacle.GetIsolated());
      copy.SetOwnNet(obstacle.GetOwnNet());
      copy.SetBox(obstacle.GetRect());
      pour.AddObstacle(&copy);
    }
    live.AddSmartCopper(&pour);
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
  for (std::int32_t i = 0; i < plain.GetBaselineCount(); ++i)
    plain.GetBaseline(i)->GetText()->Assign(live.GetBaseline(i)->GetInner().GetText());
}

void CopyDimensionsFromSnapshot(const TPurePCBDimensionSystem& plain, TPCBDimensionSystem& live) {
  live.FreeObjects();
#define BOARD_COPY_KIND(Name, Class) \
  for (std::int32_t i = 0; i < plain.Get##Name##Count(); ++i) live.Add##Name(plain.Get##Name(i));
  BOARD_PURE_DIMENSION_KINDS(BOARD_COPY_KIND)
#undef BOARD_COPY_KIND
}

}  // namespace board
