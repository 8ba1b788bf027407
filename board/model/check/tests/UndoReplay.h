#pragma once
// Applies the undo records the online check's commit writes, backwards (undo)
// or forwards (redo), as the document controller does: live objects are found
// by the identifiers the records carry, never by address.
//
//   changed (53 track, 51 track ends, 146 segment, 145 flying line): the live
//     object and the record exchange their data both ways, so the record then
//     holds the other state;
//   added (47 segment, 43 flying line): forwards adds the stored copy, backwards
//     deletes the live element of that number; removed (46, 50, 71 via) is the
//     converse;
//   144 sequence numbers shifted (first number in dx, shift in dy): forwards
//     shifts every number from the first, backwards takes the shift back from
//     every number from first + shift;
//   52 component moved: forwards moves then turns about the centre, backwards
//     turns back (360 - angle) then moves back.
//
// Test code only: the controller's own replay is built elsewhere.

#include <functional>
#include <type_traits>
#include <utility>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

class UndoReplay {
 public:
  // A placed pad by component identifier and pad number (nil when none).
  using PadLookup = std::function<TElecPad*(std::int32_t component, std::int32_t pad)>;

  // Pads are looked up through `pads`, or else among the pads of the track's
  // net and then of the components.
  UndoReplay(TNetClass* nets, TPCBComponentClass* components, PadLookup pads = {})
      : nets_(nets), components_(components), pads_(std::move(pads)) {}

  // Every command of the log, newest first; false at a command it cannot apply.
  bool Undo(const TCommandManger& log) {
    for (std::int32_t i = log.GetCommandCount() - 1; i >= 0; --i)
      if (!Apply(*log.GetCommand(i), false)) return false;
    return Recount();
  }

  // Every command of the log, oldest first.
  bool Redo(const TCommandManger& log) {
    for (std::int32_t i = 0; i < log.GetCommandCount(); ++i)
      if (!Apply(*log.GetCommand(i), true)) return false;
    return Recount();
  }

  bool Apply(const TR_Command& c, bool forwards) {
    switch (c.GetOperationCode()) {
      case 53: return SwapTrack(c.GetTrack());
      case 51: return SwapEnds(c.GetTrackEnds());
      case 146: return SwapFigure(c.GetSeg(), &TBaseTrack::FindSegBySeqNo);
      case 145: return SwapFigure(c.GetFly(), &TBaseTrack::FindFlyBySeqNo);
      case 47: return forwards ? Add(c.GetSeg()) : Delete(c.GetSeg());
      case 46: return forwards ? Delete(c.GetSeg()) : Add(c.GetSeg());
      case 43: return forwards ? Add(c.GetFly()) : Delete(c.GetFly());
      case 50: return forwards ? Delete(c.GetFly()) : Add(c.GetFly());
      case 71: return forwards ? Delete(c.GetVia()) : Add(c.GetVia());
      case 144: return Shift(c.GetCodeStore(), forwards);
      case 52: return MoveComponent(c.GetCodeStore(), forwards);
      default: return false;
    }
  }

 private:
  TTrack* FindTrack(std::int32_t netID, std::int32_t trackID) const {
    TSingleNet* net = nets_ != nullptr ? nets_->FindNetByID(netID) : nullptr;
    return net != nullptr ? net->FindTrackByID(trackID) : nullptr;
  }

  template <class Figure>
  TTrack* Owner(const Figure* f) const {
    return f != nullptr ? FindTrack(f->GetNetID(), f->GetTrackID()) : nullptr;
  }

  // A pad link by its stored numbers: nil for none, false when it is not found.
  bool FindPad(std::int32_t netID, std::int32_t component, std::int32_t pad, TElecPad*& found) const {
    found = nullptr;
    if (pad == 0 && component == 0) return true;
    if (pads_) {
      found = pads_(component, pad);
    } else {
      if (TSingleNet* net = nets_->FindNetByID(netID)) found = net->FindPad(component, pad);
      if (found == nullptr && components_ != nullptr)
        if (const TPCBComponent* c = components_->FindComponentByID(component))
          for (std::int32_t i = 0; i < c->GetPadCount() && found == nullptr; ++i)
            if (c->GetPad(i)->GetPadID() == pad) found = c->GetPad(i);
    }
    return found != nullptr;
  }

  // The whole track with its copy; the copy keeps no live pad, the live track
  // links the pads its stored numbers name.
  bool SwapTrack(TTrack* copy) {
    TTrack* live = copy != nullptr ? FindTrack(copy->GetNetID(), copy->GetTrackID()) : nullptr;
    if (live == nullptr) return false;
    live->Swap(copy);
    copy->ClearPads();
    TElecPad* start = nullptr;
    TElecPad* end = nullptr;
    if (!FindPad(live->GetNetID(), live->GetStartComponentID(), live->GetStartPadID(), start) ||
        !FindPad(live->GetNetID(), live->GetEndComponentID(), live->GetEndPadID(), end))
      return false;
    live->SetStartPad(start);
    live->SetEndPad(end);
    return true;
  }

  // The end points and end pads with the record's.
  bool SwapEnds(TTrackStartAndEndInfo* r) {
    TTrack* live = r != nullptr ? FindTrack(r->GetNetID(), r->GetTrackID()) : nullptr;
    if (live == nullptr) return false;
    TElecPad* start = nullptr;
    TElecPad* end = nullptr;
    if (!FindPad(r->GetNetID(), r->GetStartComponentID(), r->GetStartPadID(), start) ||
        !FindPad(r->GetNetID(), r->GetEndComponentID(), r->GetEndPadID(), end))
      return false;
    TTrackStartAndEndInfo now;
    now.FillFromLinks(*live);
    live->SetStartPoint(r->GetStartPoint());
    live->SetEndPoint(r->GetEndPoint());
    live->SetStartPad(start);
    if (end != nullptr || r->GetEndShapeKind() == 0) live->SetEndPad(end);
    r->Assign(&now);
    return true;
  }

  template <class Figure>
  bool SwapFigure(Figure* copy, Figure* (TBaseTrack::*find)(std::int32_t) const) {
    TTrack* t = Owner(copy);
    Figure* live = t != nullptr ? (t->*find)(copy->GetSeqNo()) : nullptr;
    if (live == nullptr) return false;
    Figure before;
    before.Assign(live);
    live->Assign(copy);
    copy->Assign(&before);
    live->UpdateOutline();
    return true;
  }

  template <class Figure>
  bool Add(const Figure* copy) {
    TTrack* t = Owner(copy);
    if (t == nullptr) return false;
    if constexpr (std::is_same_v<Figure, TTrackSeg>) t->AddSeg(static_cast<const TBaseTrackSeg*>(copy));
    if constexpr (std::is_same_v<Figure, TSigFly>) t->AddFly(static_cast<const TBaseSigFly*>(copy));
    if constexpr (std::is_same_v<Figure, TElecVia>) t->AddVia(static_cast<const TBaseElecVia*>(copy));
    return true;
  }

  template <class Figure>
  bool Delete(const Figure* copy) {
    TTrack* t = Owner(copy);
    if (t == nullptr) return false;
    const std::int32_t n = copy->GetSeqNo();
    if constexpr (std::is_same_v<Figure, TTrackSeg>) {
      if (t->FindSegBySeqNo(n) == nullptr) return false;
      t->DeleteSegBySeqNo(n);
    }
    if constexpr (std::is_same_v<Figure, TSigFly>) {
      if (t->FindFlyBySeqNo(n) == nullptr) return false;
      t->DeleteFlyBySeqNo(n);
    }
    if constexpr (std::is_same_v<Figure, TElecVia>) {
      if (t->FindViaBySeqNo(n) == nullptr) return false;
      t->DeleteViaBySeqNo(n);
    }
    return true;
  }

  bool Shift(const TCodeStoreObject* r, bool forwards) {
    TTrack* t = r != nullptr ? FindTrack(r->GetNetID(), r->GetObjectID()) : nullptr;
    if (t == nullptr) return false;
    if (forwards) {
      t->ShiftSeqNos(r->GetDX(), r->GetDY());
    } else {
      t->ShiftSeqNos(r->GetDX() + r->GetDY(), -r->GetDY());
    }
    return true;
  }

  bool MoveComponent(const TCodeStoreObject* r, bool forwards) {
    TPCBComponent* c =
        r != nullptr && components_ != nullptr ? components_->FindComponentByID(r->GetObjectID()) : nullptr;
    if (c == nullptr) return false;
    const double angle = r->GetAngle() / 10000.0;
    if (forwards) {
      c->MoveBy(r->GetDX(), r->GetDY());
      if (r->GetAngle() != 0) c->Rotate(r->GetCenterX(), r->GetCenterY(), 0, angle);
    } else {
      if (r->GetAngle() != 0) c->Rotate(r->GetCenterX(), r->GetCenterY(), 0, 360.0 - angle);
      c->MoveBy(-r->GetDX(), -r->GetDY());
    }
    c->UpdateOutlines();
    return true;
  }

  // Every track's figure count follows its elements again.
  bool Recount() {
    for (std::int32_t n = 0; nets_ != nullptr && n < nets_->GetNetCount(); ++n)
      if (TSingleNet* net = nets_->GetNet(n))
        for (std::int32_t i = 0; i < net->GetTrackCount(); ++i)
          net->GetTrack(i)->SetFigCount(net->GetTrack(i)->GetFigCount());
    return true;
  }

  TNetClass* nets_;
  TPCBComponentClass* components_;
  PadLookup pads_;
};

}  // namespace
}  // namespace board
