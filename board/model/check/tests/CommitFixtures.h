#pragma once
// A board for the commit tests: components of square one-pad and two-pad
// footprints with a component-clearance rule each, nets, tracks of segments
// and flying lines between pads, and the checker with its scratch log.

#include <memory>
#include <string>
#include <vector>

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/PushRecords.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/PadModule.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/testing/Mil.h"
#include "board/model/tracks/Track.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

TPoint Mil(std::int32_t x, std::int32_t y) { return {x * kMil, y * kMil}; }

struct CommitBoard {
  TBrevanDatabase doc;
  TBrevanSelection sel;
  TCommandManger log;
  TErrorSystem checker;
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope{&box};
  TPadLinkList moves;
  std::int32_t single = 0;  // one 40 mil square pad at the origin
  std::int32_t pair = 0;    // two 20 mil square pads 40 mil apart
  std::vector<std::unique_ptr<TCompClearance>> rules;

  CommitBoard() {
    // A board from -1000 to 1000 mils each way: pushes stay inside it.
    TPCBBoardOption& area = doc.GetBoardOption();
    area.SetSheetX(-1000 * kMil);
    area.SetSheetY(-1000 * kMil);
    area.SetSheetWidth(2000 * kMil);
    area.SetSheetHeight(2000 * kMil);
    doc.RefreshBoardExtents();
    single = Footprint({{0, 0}}, 40);
    pair = Footprint({Mil(-20, 0), Mil(20, 0)}, 20);
  }

  // Pads of one shape at the places: `kind`, size by ySize mils (square when
  // ySize is 0), on every layer (0) or the given one.
  std::int32_t Footprint(const std::vector<TPoint>& places, std::int32_t size, std::uint8_t kind = kPanRectangle,
                         std::int32_t ySize = 0, std::int32_t layer = 0) {
    TFotrelDatabase& library = doc.GetFootprintLibrary();
    const std::int32_t id = library.NewFootprint();
    TFootprint* f = library.FindFootprintByID(id);
    for (std::size_t i = 0; i < places.size(); ++i) {
      TPad* pad = f->AddNewPad();
      pad->SetDesignator(std::to_string(i + 1));
      pad->SetLocation(places[i]);
      TPadModule* stack = pad->GetPadModule();
      stack->ClearPans();
      TPan shape;
      shape.SetXSize(size * kMil);
      shape.SetYSize((ySize != 0 ? ySize : size) * kMil);
      shape.SetShape(kind);
      shape.SetLayer(layer);
      stack->AddPan(&shape, 0);
    }
    f->UpdateBoundingBox(0);
    return id;
  }

  // A component at `at` (mils) keeping `clearance` mils from every other one.
  TPCBComponent* Place(TPoint at, std::int32_t clearance = 10, std::int32_t footprint = 0) {
    TPCBComponent* c = doc.GetComponentSystem().AllComponents()->AddNewComponent();
    c->SetFootprintID(footprint != 0 ? footprint : single);
    c->MoveTo(Mil(at.X, at.Y));
    c->UpdateOutlines();
    rules.push_back(std::make_unique<TCompClearance>());
    rules.back()->GetFirstScope()->SetKind(kScopeAllComponents);
    rules.back()->GetSecondScope()->SetKind(kScopeAllComponents);
    rules.back()->SetGap(clearance * kMil);
    c->AddClearanceRule(rules.back().get());
    return c;
  }

  // The drag has moved the component by (dx, dy) mils; it is in the selection set.
  void Drag(TPCBComponent* c, std::int32_t dx, std::int32_t dy) {
    c->MoveBy(dx * kMil, dy * kMil);
    c->UpdateOutlines();
    c->SetSelected(1);
    sel.AddSelectedComponent(c);
  }

  TSingleNet* Net(const std::vector<TElecPad*>& pads) {
    TSingleNet* net = doc.GetNetSystem().AddNewNet();
    for (TElecPad* p : pads) net->AddPad(p);
    return net;
  }

  // A track from pad a to pad b through the given points, each step a segment
  // on layer 1 (or a flying line where `fly` is set).
  TTrack* Track(TSingleNet* net, TElecPad* a, TElecPad* b, const std::vector<TPoint>& points, bool fly = false) {
    TTrack* t = net->AddNewTrack();
    t->SetStartPad(a);
    t->SetEndPad(b);
    t->SetStartPoint(points.front());
    t->SetEndPoint(points.back());
    for (std::size_t i = 1; i < points.size(); ++i) {
      if (fly) {
        TSigFly* f = t->AppendNewFly();
        f->SetNetID(net->GetNetID());
        f->SetTrackID(t->GetTrackID());
        f->SetSeqNo(static_cast<std::int32_t>(i));
        f->SetStartPoint(points[i - 1]);
        f->SetEndPoint(points[i]);
        continue;
      }
      TTrackSeg* s = t->AppendNewSeg();
      s->SetNetID(net->GetNetID());
      s->SetTrackID(t->GetTrackID());
      s->SetSeqNo(static_cast<std::int32_t>(i));
      s->SetStartPoint(points[i - 1]);
      s->SetEndPoint(points[i]);
      s->SetWidth(8 * kMil);
      s->SetLayer(1);
      s->UpdateOutline();
    }
    t->SetFigCount(t->GetFigCount());
    return t;
  }

  // U1 at (0,0) and U2 at (200,0) in one net, joined by a track through the
  // points (mils; by default through (100,0)).
  struct Joined {
    TPCBComponent* u1;
    TPCBComponent* u2;
    TSingleNet* net;
    TTrack* track;
  };
  Joined JoinTwo(const std::vector<TPoint>& points = {{0, 0}, {100, 0}, {200, 0}}, bool fly = false) {
    Joined j{Place({0, 0}), Place({200, 0}), nullptr, nullptr};
    j.net = Net({j.u1->GetPad(0), j.u2->GetPad(0)});
    std::vector<TPoint> at;
    for (TPoint p : points) at.push_back(Mil(p.X, p.Y));
    j.track = Track(j.net, j.u1->GetPad(0), j.u2->GetPad(0), at, fly);
    return j;
  }

  // A pad link of the drag: the track's flying line from the moved pad.
  TPadLocRecord* Link(const TTrack* t, TElecPad* moved, std::uint8_t mode = kLinkNone, TElecPad* far = nullptr) {
    moves.push_back(std::make_unique<TPadLocRecord>());
    TPadLocRecord* r = moves.back().get();
    r->GetFly()->SetNetID(t->GetNetID());
    r->GetFly()->SetTrackID(t->GetTrackID());
    r->SetMovedPad(moved);
    r->SetFarPad(far);
    r->SetMode(mode);
    return r;
  }

  std::int32_t Commit(std::uint8_t mode, std::uint8_t stretch = 1, std::uint8_t accepted = 0) {
    checker.BeginMove(&doc, &sel);
    return checker.CommitEdit(&log, &moves, accepted, stretch, mode);
  }

  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) codes.push_back(log.GetCommand(i)->GetOperationCode());
    return codes;
  }
};

// The track's elements in number order, as "kind number (x,y)-(x,y)" in mils;
// a via as "v number (x,y)".
std::vector<std::string> Elements(const TTrack* t) {
  struct Item {
    std::int32_t n;
    std::string text;
  };
  std::vector<Item> items;
  auto pt = [](TPoint p) { return "(" + std::to_string(p.X / kMil) + "," + std::to_string(p.Y / kMil) + ")"; };
  for (const auto& s : t->Segments())
    items.push_back({s->GetSeqNo(), "s" + std::to_string(s->GetSeqNo()) + " " + pt(s->GetStartPoint()) + "-" +
                                        pt(s->GetEndPoint())});
  for (const auto& f : t->FlyLines())
    items.push_back({f->GetSeqNo(), "f" + std::to_string(f->GetSeqNo()) + " " + pt(f->GetStartPoint()) + "-" +
                                        pt(f->GetEndPoint())});
  for (const auto& v : t->ViaFigures())
    items.push_back({v->GetSeqNo(), "v" + std::to_string(v->GetSeqNo()) + " " + pt(v->GetPosition())});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.n < b.n; });
  std::vector<std::string> out;
  for (const Item& i : items) out.push_back(i.text);
  return out;
}

}  // namespace
}  // namespace board
