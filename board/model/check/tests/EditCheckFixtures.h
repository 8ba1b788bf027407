#pragma once
// A small board for the online check tests: a 1000 x 1000 mil board (outline
// from (0, 0) to (10000000, 10000000)), nets "A" and "B" with a 10 mil clearance
// between every pair, one square SMD footprint and helpers that place
// components, free pads, segments, vias and copper primitives.

#include <memory>
#include <string>

#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/testing/Mil.h"

namespace board {
namespace {

constexpr std::int32_t kGap = 10 * kMil;  // the board's clearance

struct EditBoard {
  // The board: its own, or one that lives elsewhere (a frame's document).
  std::unique_ptr<TBrevanDatabase> Owned;
  TBrevanDatabase& db;
  TSingleNet* A = nullptr;
  TSingleNet* B = nullptr;
  std::int32_t Footprint = 0;  // one 40 x 40 mil top pad at the origin, named "1"

  explicit EditBoard(bool outline = true) : EditBoard(nullptr, outline) {}
  // Builds the fixture into `board` (nil: a board of its own).
  explicit EditBoard(TBrevanDatabase* board, bool outline = true)
      : Owned(board == nullptr ? std::make_unique<TBrevanDatabase>() : nullptr), db(board != nullptr ? *board : *Owned) {
    TPCBBoardOption& options = db.GetBoardOption();
    options.SetSheetX(0);
    options.SetSheetY(0);
    options.SetSheetWidth(1000 * kMil);
    options.SetSheetHeight(1000 * kMil);
    db.RefreshBoardExtents();
    if (outline) Outline({{0, 0}, {1000 * kMil, 0}, {1000 * kMil, 1000 * kMil}, {0, 1000 * kMil}});
    db.GetViaGroup().FindViaByID(1)->GetPan(0)->SetXSize(30 * kMil);
    db.GetViaGroup().FindViaByID(1)->GetPan(0)->SetYSize(30 * kMil);
    Footprint = db.GetFootprintLibrary().NewFootprint();
    TFootprint* footprint = db.GetFootprintLibrary().FindFootprintByID(Footprint);
    TPad* pad = footprint->AddNewPad();
    pad->SetDesignator("1");
    pad->SetSMD(1);
    TPan* shape = pad->GetLayerPan(kTopLayer, 1);
    shape->SetXSize(40 * kMil);
    shape->SetYSize(40 * kMil);
    shape->SetShape(kPanRectangle);
    A = NewNet("A");
    B = NewNet("B");
  }

  TSingleNet* NewNet(const std::string& name) {
    TSingleNet* net = db.GetNetSystem().AllNets()->AddNewNet();
    net->SetName(name);
    db.GetDesignRuleSet().GetDefaultClearance()->SetGap(kGap);
    db.ApplyRules();
    return net;
  }

  // Replaces the board outline by the closed polygon of straight elements.
  void Outline(const std::vector<TPoint>& corners) {
    TPCBBoardOutLine* outline = db.GetBoardSystem().GetBoardOutLine();
    outline->ClearAndFree();
    TBasicLine element;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      element.SetStartPoint(corners[i]);
      element.SetEndPoint(corners[(i + 1) % corners.size()]);
      outline->AddLine(&element);
    }
  }

  // A component of the footprint at the point, its pad on the net (nil: no net).
  TPCBComponent* Component(TPoint at, TSingleNet* net) {
    TPCBComponent* c = db.GetComponentSystem().AllComponents()->AddNewComponent();
    c->SetPosition(at);
    c->SetFootprintID(Footprint);
    c->UpdateOutlines();
    if (net != nullptr) Join(c->GetPad(0), net);
    return c;
  }

  static void Join(TElecPad* pad, TSingleNet* net) {
    pad->SetNetID(net->GetNetID());
    pad->SetNetName(net->GetName());
    net->AddPad(pad);
  }

  TTrack* Track(TSingleNet* net) {
    TTrack* track = net->GetTrackCount() > 0 ? net->GetTrack(net->GetTrackCount() - 1) : net->AddNewTrack();
    track->SetViaGroup(&db.GetViaGroup());
    return track;
  }

  TTrackSeg* Seg(TSingleNet* net, TPoint a, TPoint b, std::int32_t width = 10 * kMil, std::int32_t layer = kTopLayer) {
    TTrack* track = Track(net);
    TDataTrackSeg seg;
    seg.SetStartPoint(a);
    seg.SetEndPoint(b);
    seg.SetLayer(layer);
    seg.SetWidth(width);
    seg.SetNetID(net->GetNetID());
    seg.SetTrackID(track->GetTrackID());
    seg.SetSeqNo(track->GetFigCount() + 1);
    track->AddSeg(&seg);
    track->SetFigCount(track->GetFigCount());
    track->UpdateOutlines();
    return track->GetSeg(track->GetSegCount() - 1);
  }

  TElecVia* Via(TSingleNet* net, TPoint at) {
    TTrack* track = Track(net);
    TDataElecVia via;
    via.SetPosition(at);
    via.SetNetID(net->GetNetID());
    via.SetTrackID(track->GetTrackID());
    via.SetSeqNo(track->GetFigCount() + 1);
    track->AddVia(&via);
    track->SetViaGroup(&db.GetViaGroup());
    track->SetFigCount(track->GetFigCount());
    track->UpdateOutlines();
    return track->GetVia(track->GetViaCount() - 1);
  }
};

}  // namespace
}  // namespace board
