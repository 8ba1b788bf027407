#pragma once
// A one-net board for the track repair tests: two placed components, pads with
// a through-hole shape (layers 1 and 48) or a top-only surface-mount shape, a
// through via style, tracks written as figure lists, a text form of a track to
// compare, and the replay of the undo log the repair writes.

#include <memory>
#include <string>
#include <vector>

#include "board/model/check/TrackRepair.h"
#include "board/model/document/UndoReplay.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/nets/NetClass.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/testing/Mil.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"

namespace board {
namespace {

// A point in mils; the fixtures are drawn in mils.
TPoint M(std::int32_t x, std::int32_t y) { return {x * kMil, y * kMil}; }

// One figure: 'S' segment a>b on a layer, 'V' via at a, 'F' flying line a>b.
// Numbers follow the list order from 1.
struct Fig {
  char Kind;
  TPoint A;
  TPoint B{0, 0};
  std::int32_t Layer = 1;
};

class RepairBoard {
 public:
  RepairBoard() : through_(&stacks_), smd_(&stacks_), components_(nullptr) {
    nets_.AddNoNet();
    net_ = nets_.AddNewNet();
    components_.CreatePlaceholder();
    components_.AddNewComponent();
    components_.AddNewComponent();
    Stack(through_, false);
    Stack(smd_, true);
    TVia* style = vias_.FindViaByID(1);
    style->ClearPans();
    TPan shape;
    shape.SetXSize(400000);
    shape.SetYSize(400000);
    style->AddPanCopy(&shape);
    repair_.SetClasses(&components_, &nets_);
  }

  TSingleNet& Net() { return *net_; }
  TFigLoopSys& Repair() { return repair_; }
  TCommandManger& Log() { return log_; }
  TPCBComponent* Component(std::int32_t id) { return components_.FindComponentByID(id); }

  // A placed pad of a component (0: a free pad) at a point.
  TElecPad* Pad(TPoint at, std::int32_t component, bool smd = false) {
    pads_.push_back(std::make_unique<TElecPad>());
    TElecPad* pad = pads_.back().get();
    pad->BindPad(smd ? &smd_ : &through_);
    pad->SetComponentID(component);
    pad->SetPadID(static_cast<std::int32_t>(pads_.size()));
    pad->SetPosition(at);
    return pad;
  }

  // A shape on a layer, kept by the board, for a track to end on.
  template <class Shape>
  Shape* EndShape(std::int32_t layer) {
    auto shape = std::make_shared<Shape>();
    shape->SetLayer(layer);
    shapes_.push_back(shape);
    return shape.get();
  }

  // A track of the net from its start pad to its end pad (either may be nil, the
  // track's end points then being the first and last figure's).
  TTrack* Track(const std::vector<Fig>& figures, TElecPad* start, TElecPad* end) {
    TTrack* t = net_->AddNewTrack();
    std::int32_t n = 0;
    for (const Fig& f : figures) {
      ++n;
      if (f.Kind == 'S') {
        TTrackSeg s;
        s.SetLayer(f.Layer);
        s.SetStartPoint(f.A);
        s.SetEndPoint(f.B);
        Number(s, *t, n);
        s.UpdateOutline();
        t->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
      } else if (f.Kind == 'V') {
        TElecVia v;
        v.SetViaGroup(&vias_);
        v.SetPosition(f.A);
        Number(v, *t, n);
        t->AddVia(static_cast<const TBaseElecVia*>(&v));
      } else {
        TSigFly fly;
        fly.SetStartPoint(f.A);
        fly.SetEndPoint(f.B);
        Number(fly, *t, n);
        fly.UpdateOutline();
        t->AddFly(static_cast<const TBaseSigFly*>(&fly));
      }
    }
    t->SetFigCount(t->GetFigCount());
    t->SetStartPad(start);
    t->SetEndPad(end);
    TPoint p = figures.front().A;
    t->SetStartPoint(start != nullptr ? start->GetPosition() : p);
    p = figures.back().Kind == 'V' ? figures.back().A : figures.back().B;
    t->SetEndPoint(end != nullptr ? end->GetPosition() : p);
    return t;
  }

  // Selects figures by number and moves the segments and vias among them, as a
  // drag does (flying lines stay where they are until the repair aims them).
  static void SelectAndMove(TTrack& t, const std::vector<std::int32_t>& numbers, TPoint by) {
    for (std::int32_t n : numbers) {
      if (TTrackSeg* s = t.FindSegBySeqNo(n)) {
        s->SetSelected(1);
        s->MoveBy(by.X, by.Y);
        s->UpdateOutline();
      } else if (TElecVia* v = t.FindViaBySeqNo(n)) {
        v->SetSelected(1);
        v->MoveBy(by.X, by.Y);
      } else if (TSigFly* f = t.FindFlyBySeqNo(n)) {
        f->SetSelected(1);
      }
    }
  }

  // The filling an edit's commit does, then the repair.
  void Run(std::uint8_t stretch) {
    for (std::int32_t i = 0; i < net_->GetTrackCount(); ++i) {
      TTrack* t = net_->GetTrack(i);
      if (t->GetSelected() == 1) repair_.AddTrack(net_, t);
    }
    for (std::int32_t i = 0; i < net_->GetTrackCount(); ++i) {
      TTrack* t = net_->GetTrack(i);
      if (t->GetSelected() == 1) continue;
      for (const auto& s : t->Segments())
        if (s->GetSelected() == 1) repair_.AddSegment(t, s.get());
      for (const auto& v : t->ViaFigures())
        if (v->GetSelected() == 1) repair_.AddVia(t, v.get());
      for (const auto& f : t->FlyLines())
        if (f->GetSelected() == 1) repair_.AddFly(t, f.get());
    }
    repair_.ResolveEnds();
    repair_.FindDanglingEnds();
    repair_.Apply(&log_, 0, stretch);
  }

  // Every track as "S 0,0>100,0@1 V 100,0 F 100,0>100,50 [0,0 300,0]", numbers
  // in order; a number held by no figure or by two shows as "?". Or only the
  // tracks first..last, with their points taken from an origin.
  std::string Text(std::int32_t first = 0, std::int32_t last = -1, TPoint origin = {0, 0}) const {
    std::string text;
    const auto P = [origin](TPoint p) { return RepairBoard::P({p.X - origin.X, p.Y - origin.Y}); };
    if (last < 0) last = net_->GetTrackCount() - 1;
    for (std::int32_t i = first; i <= last; ++i) {
      const TTrack& t = *net_->GetTrack(i);
      if (i > first) text += " | ";
      const std::int32_t count = t.GetFigCount();
      for (std::int32_t n = 1; n <= count; ++n) {
        const TTrackSeg* s = t.FindSegBySeqNo(n);
        const TElecVia* v = t.FindViaBySeqNo(n);
        const TSigFly* f = t.FindFlyBySeqNo(n);
        if ((s != nullptr) + (v != nullptr) + (f != nullptr) != 1) {
          text += "? ";
        } else if (s != nullptr) {
          text += "S " + P(s->GetStartPoint()) + ">" + P(s->GetEndPoint()) + "@" + std::to_string(s->GetLayer());
          if (s->GetTearDropAtStart() != 0) text += "<";
          if (s->GetTearDropAtEnd() != 0) text += ">";
          text += " ";
        } else if (v != nullptr) {
          text += "V " + P(v->GetPosition()) + " ";
        } else {
          text += "F " + P(f->GetStartPoint()) + ">" + P(f->GetEndPoint()) + " ";
        }
      }
      text += "[" + P(t.GetStartPoint()) + " " + P(t.GetEndPoint()) + "]";
    }
    return text;
  }

  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (std::int32_t i = 0; i < log_.GetCommandCount(); ++i) codes.push_back(log_.GetCommand(i)->GetOperationCode());
    return codes;
  }

  // Applies every command of the log backwards, newest first, as the document's
  // undo does; false at a command it cannot apply.
  // An edit that recorded nothing has nothing to take back. The fixtures hold
  // chains broken on purpose, so the records are replayed without chaining the
  // touched tracks again afterwards.
  bool UndoAll() {
    if (history_.GetCommandCount() == 0 && MoveAsOneGroup(log_, history_) == 0) return true;
    return Replay().UndoGroup(history_) && !history_.GetCanUndo();
  }
  bool RedoAll() {
    return history_.GetCommandCount() == 0 || (Replay().RedoGroup(history_) && !history_.GetCanRedo());
  }

 private:
  static std::string P(TPoint p) { return std::to_string(p.X / kMil) + "," + std::to_string(p.Y / kMil); }

  template <class Figure>
  static void Number(Figure& f, const TTrack& t, std::int32_t n) {
    f.SetSeqNo(n);
    f.SetNetID(t.GetNetID());
    f.SetTrackID(t.GetTrackID());
  }

  void Stack(TPad& pad, bool smd) {
    const std::int32_t id = stacks_.AddNew();
    TPadModule* stack = stacks_.FindById(id);
    stack->ClearPans();
    TPan shape;
    shape.SetXSize(600000);
    shape.SetYSize(600000);
    stack->AddPan(&shape, 0);
    if (smd) stack->SetSMD(1);
    pad.SetPadStackId(id);
  }

  // The fixture's pads are held by the board, not by its components.
  TUndoReplay Replay() {
    TUndoReplay replay(nullptr, &nets_, &components_);
    replay.SetPadLookup([this](std::int32_t component, std::int32_t pad) -> TElecPad* {
      for (const auto& p : pads_)
        if (p->GetComponentID() == component && p->GetPadID() == pad) return p.get();
      return nullptr;
    });
    return replay;
  }

  TPadModuleSystem stacks_;
  TPad through_;
  TPad smd_;
  TViaGroup vias_;
  TNetClass nets_;
  TPCBComponentClass components_;
  TSingleNet* net_ = nullptr;
  std::vector<std::unique_ptr<TElecPad>> pads_;
  std::vector<std::shared_ptr<void>> shapes_;
  TCommandManger log_;
  TCommandManger history_;  // the log moved as one undo group
  TFigLoopSys repair_;
};

}  // namespace
}  // namespace board
