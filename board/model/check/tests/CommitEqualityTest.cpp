// The commit of a moved group of components against the earlier routine, kept
// here as it was: it walked the whole move list for every moved component (the
// links laid again, the pad pass over every open record). On generated boards
// with several pad shapes, shared nets and tracks between moved components,
// both must leave the same board, the same undo records, the same violations
// and marks and the same move list.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include "board/model/check/EditCommit.h"
#include "board/model/check/tests/CommitFixtures.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecVia.h"

namespace board {

namespace {

// ---- The earlier routine's helpers, as they were ----

constexpr std::string_view kPromoteQuestion =
    "The operation violated design rules, whether or not to promote other objects ?";
constexpr std::string_view kCancelQuestion = "The operation violated design rules, whether to cancel this operation ?";
constexpr std::string_view kContainmentQuestion =
    "The operation violated design rules,whether to cancel this operation ?";
constexpr std::string_view kClearanceQuestion =
    "The operation violated design rules, whether to cancel this operation ?";

bool AskYes(std::string_view text) {
  return platform::ConfirmYesNo(text) == platform::MsgResult::Yes;
}

// Returns true when the edit may go on. Modes other than prevent and warn pass without running the
// test, and a nonzero test result means there is no violation. Prevent refuses a failed test
// without asking. Warn asks whether to cancel, so No is the answer that keeps the edit; it sets
// accepted, and later calls that share the flag do not ask again.
bool Passes(std::uint8_t mode, std::uint8_t& accepted, std::string_view question,
            const std::function<std::int32_t()>& test) {
  if (mode != kOnlinePrevent && mode != kOnlineWarn) return true;
  if (test() != 0) return true;
  if (mode != kOnlineWarn) return false;
  if (accepted == 0 && platform::ConfirmYesNo(question) != platform::MsgResult::No) return false;
  accepted = 1;
  return true;
}

// At most one of the three pointers is set. ElementAt fills it, and an element with none converts
// to false.
struct TTrackElement {
  TElecVia* Via = nullptr;
  TTrackSeg* Seg = nullptr;
  TSigFly* Fly = nullptr;
  explicit operator bool() const { return Via != nullptr || Seg != nullptr || Fly != nullptr; }
};

// Tries the number as a via, then as a segment, then as a flying line. A number that no figure has
// gives an empty element, which callers must test before they ask for its point.
TTrackElement ElementAt(const TTrack* track, std::int32_t n) {
  TTrackElement e;
  e.Via = track->FindViaBySeqNo(n);
  if (e.Via == nullptr) e.Seg = track->FindSegBySeqNo(n);
  if (e.Via == nullptr && e.Seg == nullptr) e.Fly = track->FindFlyBySeqNo(n);
  return e;
}

// A segment needs a pad shape on its one layer. A via needs a layer that it spans and the pad has
// a shape on. A flying line has no layer of its own, so a shape on one of the plane codes is
// enough.
bool PadSharesLayer(const TElecPad* pad, const TTrackElement& e) {
  if (pad == nullptr) return false;
  if (e.Seg != nullptr) return pad->HasShapeOn(e.Seg->GetLayer());
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code)
    if ((e.Via == nullptr || e.Via->SpansLayer(code)) && pad->HasShapeOn(code)) return true;
  return false;
}

// A via has a single position and ignores end. For the others 1 means the start and a different
// value means the end. The element must not be empty, since the last line would then read through
// a null Fly.
TPoint ElementPoint(const TTrackElement& e, std::uint8_t end) {
  if (e.Via != nullptr) return e.Via->GetPosition();
  if (e.Seg != nullptr) return end == 1 ? e.Seg->GetStartPoint() : e.Seg->GetEndPoint();
  return end == 1 ? e.Fly->GetStartPoint() : e.Fly->GetEndPoint();
}

// Turns number k into k - n - 1. With three figures, 1, 2, 3 become -3, -2, -1: the order stays
// and the positive numbers come free for a new flying line.
void NegateNumbers(TTrack* track) {
  const std::int32_t n = track->GetFigCount();
  auto negate = [n](const auto& list) {
    for (const auto& f : list) f->SetSeqNo(f->GetSeqNo() - n - 1);
  };
  negate(track->Segments());
  negate(track->ViaFigures());
  negate(track->FlyLines());
}

TSigFly* NewFly(TTrack* track, std::int32_t seqNo, TPoint start, TPoint end) {
  auto fly = std::make_unique<TSigFly>();
  fly->SetNetID(track->GetNetID());
  fly->SetTrackID(track->GetTrackID());
  fly->SetSeqNo(seqNo);
  fly->SetStartPoint(start);
  fly->SetEndPoint(end);
  fly->UpdateOutline();
  fly->UpdateBox();
  // The pointer is read before the move, because fly is empty afterwards and the track owns the
  // line.
  TSigFly* raw = fly.get();
  track->AddFlyObject(std::move(fly));
  return raw;
}

void RefreshFly(TSigFly* fly) {
  fly->UpdateOutline();
  fly->UpdateBox();
}

bool SelectionHasNet(const TBrevanSelection& set, std::int32_t netID) {
  for (std::int32_t i = 0; i < set.GetSelectedNetCount(); ++i)
    if (set.GetSelectedNet(i)->GetNetID() == netID) return true;
  return false;
}

// The first removal and the last addition of each segment stay, found by
// comparing every record with the ones after it.
void PairwiseKeepFirstRemovalAndLastAddition(TCommandManger& log) {
  // A segment is known by net, track and number. A negative number marks an unnumbered segment,
  // which matches nothing, so all records of such segments stay.
  auto sameSeg = [](const TTrackSeg* a, const TTrackSeg* b) {
    return a != nullptr && b != nullptr && a->GetNetID() == b->GetNetID() && a->GetTrackID() == b->GetTrackID() &&
           a->GetSeqNo() >= 0 && a->GetSeqNo() == b->GetSeqNo();
  };
  for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
    TR_Command* c = log.GetCommand(i);
    if (c->GetOperationCode() == 46) {
      // Walks from the back, so deleting record j does not shift the records still to be compared.
      // For one segment, the log 46, 47, 46, 47 loses its second 46 here and its first 47 below,
      // which leaves the first removal and the last addition.
      for (std::int32_t j = log.GetCommandCount() - 1; j > i; --j)
        if (log.GetCommand(j)->GetOperationCode() == 46 && sameSeg(c->GetSeg(), log.GetCommand(j)->GetSeg()))
          log.DeleteCommand(j);
    } else if (c->GetOperationCode() == 47) {
      for (std::int32_t j = i + 1; j < log.GetCommandCount(); ++j) {
        if (log.GetCommand(j)->GetOperationCode() == 47 && sameSeg(c->GetSeg(), log.GetCommand(j)->GetSeg())) {
          // A later addition exists, so this one goes. The index steps back because the next
          // record has moved into this place, and the loop ends here because c no longer exists.
          log.DeleteCommand(i--);
          break;
        }
      }
    }
  }
}

// Puts the saved state back by swapping each copy with the live track of the same net and number;
// the changed state goes away with the copy. The track is first taken out of ChangedTracks, so the
// undo loop in CommitEdit does not restore its figures a second time. A copy whose net or track
// cannot be found is passed over.
void WriteBackSavedTracks(TBrevanDatabase* document, TCommitWork& work) {
  for (auto& copy : work.SavedTracks) {
    TSingleNet* net = document->FindNetById(copy->GetNetID());
    TTrack* live = net != nullptr ? net->FindTrackByID(copy->GetTrackID()) : nullptr;
    if (live == nullptr) continue;
    std::erase_if(work.ChangedTracks, [live](const TTrack* t) { return IsSameTrack(t, live); });
    live->Swap(copy.get());
  }
  work.SavedTracks.clear();
}

}  // namespace

// ---- The earlier routine: the online check's commit of a move ----
struct TCommitReference {
  // The same accepted flag runs through both tests and into CommitEdit, so one No in warn mode
  // also silences the questions that would follow. The scratch log is emptied only after both
  // tests have passed; an edit refused by a test leaves it as it was and has its move links put
  // back.
  static std::int32_t CheckEdit(TErrorSystem& es, TBrevanDatabase* document, TBrevanSelection* selection,
                                TCommandManger* scratch, TPadLinkList* moveList, std::uint8_t mode,
                                std::uint8_t stretch) {
    es.BeginMove(document, selection);
    std::uint8_t accepted = 0;
    if (Passes(mode, accepted, kContainmentQuestion, [&es] { return es.CheckBoardContainment(); }) &&
        Passes(mode, accepted, kClearanceQuestion, [&es] { return es.CheckEditedClearances(); })) {
      if (scratch != nullptr) scratch->Clear();
      const std::int32_t kept = CommitEdit(es, scratch, moveList, accepted, stretch, mode);
      if (kept == 0 && scratch != nullptr) scratch->Clear();
      return kept;
    }
    es.RestoreMoveLinks(moveList);
    return 0;
  }

  // A result of 1 means the edit is kept; on another result the board is put back. Without a
  // document, a selection or a selected object there is nothing to do, which counts as kept.
  static std::int32_t CommitEdit(TErrorSystem& es, TCommandManger* scratch, TPadLinkList* moveList,
                                 std::uint8_t accepted, std::uint8_t stretch, std::uint8_t mode) {
    if (es.Document == nullptr || es.SelectionSet == nullptr || es.SelectionSet->GetObjectCount() == 0) return 1;
    // Stands in when the caller gives no log, so the steps below can write to work.Log without
    // testing it for null.
    TCommandManger ownLog;
    TCommitWork work;
    work.Log = scratch != nullptr ? scratch : &ownLog;
    work.MoveList = moveList;
    work.Accepted = accepted;
    work.Stretch = stretch;
    work.Mode = mode;
    TCommandManger& log = *work.Log;

    const std::int32_t result = CommitComponents(es, work);
    if (result == 1) {
      if (log.GetCommandCount() > 0 && (mode != 0 || stretch != 1)) {
        // Brings the numbers in the log up to date before the records are thinned out, because the
        // pairwise walk compares segments by number. Each logged figure is looked up in the
        // changed track by its two end points. A result of 0 means that it is not there, and the
        // figure then keeps the number it was logged with.
        for (auto t = work.ChangedTracks.rbegin(); t != work.ChangedTracks.rend(); ++t) {
          for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
            TR_Command* c = log.GetCommand(i);
            const std::uint16_t code = c->GetOperationCode();
            TBaseAloneRuteFig* fig = nullptr;
            std::int32_t now = 0;
            if (code == 43 && c->GetFly() != nullptr) {
              fig = c->GetFly();
              now = (*t)->FindFlySeqNo(c->GetFly()->GetStartPoint(), c->GetFly()->GetEndPoint());
            } else if ((code == 46 || code == 47) && c->GetSeg() != nullptr) {
              fig = c->GetSeg();
              now = (*t)->FindSegSeqNo(c->GetSeg()->GetStartPoint(), c->GetSeg()->GetEndPoint());
            }
            if (fig != nullptr && fig->GetNetID() == (*t)->GetNetID() && fig->GetTrackID() == (*t)->GetTrackID() &&
                now != 0)
              fig->SetSeqNo(now);
          }
        }
        PairwiseKeepFirstRemovalAndLastAddition(log);
      }
      // The copies served for going back and are dropped now, last one first. Before a copy goes,
      // its net and track number lead to the live track, whose plane flag is computed again if it
      // still has flying lines.
      while (!work.SavedTracks.empty()) {
        const TTrack* copy = work.SavedTracks.back().get();
        if (TSingleNet* net = es.Document->FindNetById(copy->GetNetID())) {
          if (TTrack* live = net->FindTrackByID(copy->GetTrackID()); live != nullptr && live->GetFlyCount() > 0)
            es.RecomputeFlyPlaneFlag(live);
        }
        work.SavedTracks.pop_back();
      }
      for (TTrack* t : work.ChangedTracks) t->ClearSaved();
    } else {
      // Undoes the pushes in the opposite order, each by its negated distance. The saved tracks
      // come next and must precede the loop over ChangedTracks, because WriteBackSavedTracks
      // removes from that list the tracks it has already restored.
      for (auto p = work.Pushed.rbegin(); p != work.Pushed.rend(); ++p) {
        p->Component->MoveBy(-p->DX, -p->DY);
        p->Component->UpdateOutlines();
      }
      WriteBackSavedTracks(es.Document, work);
      for (TTrack* t : work.ChangedTracks) {
        t->RestoreFigures();
        t->ClearSaved();
        // RestoreFigures is followed by the end points, which are taken from the log: code 53
        // carries a whole track, code 51 just the ends. The loop does not stop at a match, so with
        // several records for one track the last one decides.
        for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
          const TR_Command* c = log.GetCommand(i);
          if (c->GetOperationCode() == 53 && IsSameTrack(c->GetTrack(), t)) {
            t->SetStartPoint(c->GetTrack()->GetStartPoint());
            t->SetEndPoint(c->GetTrack()->GetEndPoint());
          } else if (c->GetOperationCode() == 51 && c->GetTrackEnds() != nullptr &&
                     c->GetTrackEnds()->GetNetID() == t->GetNetID() &&
                     c->GetTrackEnds()->GetTrackID() == t->GetTrackID()) {
            t->SetStartPoint(c->GetTrackEnds()->GetStartPoint());
            t->SetEndPoint(c->GetTrackEnds()->GetEndPoint());
          }
        }
      }
    }
    return result;
  }

  // Takes the moved components one by one until one fails. A component with enough space is moved
  // as it is. One that is too close is pushed in prevent mode and moved as it is in the other
  // modes once the violation is accepted. Before that a question is asked: in prevent mode Yes
  // accepts and pushes, while in the other modes Yes cancels and No accepts. The answer is kept in
  // work.Accepted for the components after it.
  static std::int32_t CommitComponents(TErrorSystem& es, TCommitWork& work) {
    // The whole set of numbers is gathered before the first component is handled, so the steps for
    // one component can already tell which others are moving too.
    for (std::int32_t i = 0; i < es.SelectionSet->GetSelectedComponentCount(); ++i)
      work.SelectedComponentIDs.insert(es.SelectionSet->GetSelectedComponent(i)->GetID());
    std::int32_t result = 1;
    for (std::int32_t i = 0; i < es.SelectionSet->GetSelectedComponentCount() && result == 1; ++i) {
      const TPCBComponent* c = es.SelectionSet->GetSelectedComponent(i);
      if (es.IsComponentSpaced(work, c)) {
        MoveWithoutPushing(es, work, c);
      } else if (work.Accepted == 1) {
        if (work.Mode == kOnlinePrevent) {
          result = es.PushComponents(work, c);
        } else {
          MoveWithoutPushing(es, work, c);
        }
      } else if (work.Mode == kOnlinePrevent) {
        if (AskYes(kPromoteQuestion)) {
          work.Accepted = 1;
          result = es.PushComponents(work, c);
        } else {
          es.RestoreMoveLinks(work.MoveList);
          result = 0;
        }
      } else if (AskYes(kCancelQuestion)) {
        result = 0;
      } else {
        MoveWithoutPushing(es, work, c);
        work.Accepted = 1;
      }
    }
    if (result == 1) {
      // The undo log receives the tracks as they were before their links were laid again, last
      // copy first. Snapshot prints the log in order, so this order is part of what is compared.
      for (auto copy = work.SavedTracks.rbegin(); copy != work.SavedTracks.rend(); ++copy)
        work.Log->RecordTrack(copy->get(), 1);
      if (work.MoveList != nullptr) work.MoveList->clear();
      return es.CommitElements(work);
    }
    // This also empties SavedTracks, so the same call in CommitEdit finds nothing left to do.
    // After a failure in CommitElements the copies are still there, and that later call restores
    // them.
    WriteBackSavedTracks(es.Document, work);
    return 0;
  }

  // Lays the links again and then runs the pad pass for this component. The first loop goes over
  // the whole move list, not just the records of this component. It skips links of other modes,
  // links of net 0, links whose net is itself selected, and records that lack one of the two pads.
  static void MoveWithoutPushing(TErrorSystem& es, TCommitWork& work, const TPCBComponent* component) {
    if (work.MoveList == nullptr) return;
    for (auto& r : *work.MoveList) {
      const TSigFly* link = r->GetFly();
      if ((r->GetMode() != kLinkFollowNearest && r->GetMode() != kLinkFixed) || link->GetNetID() == 0 ||
          SelectionHasNet(*es.SelectionSet, link->GetNetID()) || r->GetFarPad() == nullptr ||
          r->GetMovedPad() == nullptr)
        continue;
      TSingleNet* net = es.Document->FindNetById(link->GetNetID());
      TTrack* track = net != nullptr ? net->FindTrackByID(link->GetTrackID()) : nullptr;
      if (track == nullptr) continue;
      bool kept = false;
      // One copy is kept per track, taken before its first change. The same link is laid again for
      // later components, and a second copy would hold the changed state instead of the one to go
      // back to.
      for (const auto& copy : work.SavedTracks) kept = kept || IsSameTrack(copy.get(), track);
      if (!kept) {
        auto copy = std::make_unique<TTrack>(kEmptyTrack);
        copy->Assign(track);
        work.SavedTracks.push_back(std::move(copy));
        work.MarkFullCopy(track);
      }
      const TPoint from = r->GetFarPad()->GetPosition();
      const TPoint to = r->GetMovedPad()->GetPosition();
      // Line, end points and end pads are set the same way round: the far pad is the start and the
      // moved pad is the end. A track without a flying line still gets its ends and pads.
      if (TSigFly* fly = track->GetFly(0)) {
        fly->SetVisible(r->GetDisplayFlag());
        fly->SetStartPoint(from);
        fly->SetEndPoint(to);
        RefreshFly(fly);
      }
      track->SetStartPoint(from);
      track->SetEndPoint(to);
      track->SetStartPad(r->GetFarPad());
      track->SetEndPad(r->GetMovedPad());
    }
    std::vector<TPadLocRecord*> open;
    for (auto& r : *work.MoveList)
      if (r->GetHandled() == 0) open.push_back(r.get());
    RunPadTrackPass(es, work, open, component->GetID());
    // Drops the handled records and also the unhandled ones of this component, so the next
    // component meets only what is still open. The pointers in open may be dangling after this and
    // must not be used again.
    std::erase_if(*work.MoveList, [component](const std::unique_ptr<TPadLocRecord>& r) {
      return r->GetHandled() == 1 ||
             (r->GetMovedPad() != nullptr && r->GetMovedPad()->GetComponentID() == component->GetID());
    });
  }

  // Fits the tracks to their moved pads. A negative componentID takes the records of all
  // components. A track with one moved end has that end aimed at its pad again; with both ends
  // moved, the two records are handled together. Records whose track is gone, or whose pad is at
  // neither end of it, stay unhandled.
  static void RunPadTrackPass(TErrorSystem& es, TCommitWork& work, const std::vector<TPadLocRecord*>& records,
                              std::int32_t componentID) {
    auto trackOf = [&es](const TPadLocRecord* r) -> TTrack* {
      TSingleNet* net = es.Document->FindNetById(r->GetFly()->GetNetID());
      return net != nullptr ? net->FindTrackByID(r->GetFly()->GetTrackID()) : nullptr;
    };
    for (TPadLocRecord* r : records) {
      const TElecPad* pad = r->GetMovedPad();
      if (r->GetHandled() == 1 || pad == nullptr || (componentID >= 0 && pad->GetComponentID() != componentID))
        continue;
      TTrack* track = trackOf(r);
      if (track == nullptr) continue;
      const std::uint8_t end = track->GetPadEnd(pad);
      if (end == 0) continue;
      TPadLocRecord* other = nullptr;
      // Looks for an open record that moves the pad at the opposite end; 3 - end turns 1 into 2
      // and 2 into 1. The track number alone is not enough, since a track is found by net and
      // number, so trackOf must also give the same track.
      for (TPadLocRecord* s : records) {
        if (s != r && s->GetHandled() == 0 && s->GetMovedPad() != nullptr &&
            s->GetFly()->GetTrackID() == track->GetTrackID() && trackOf(s) == track &&
            track->IsPadAtEnd(3 - end, s->GetMovedPad())) {
          other = s;
          break;
        }
      }
      if (other == nullptr) {
        es.ReaimTrackEnd(work, track, end, pad, false);
        r->SetHandled(1);
        continue;
      }
      const TElecPad* startPad = track->GetStartPad();
      const TElecPad* endPad = track->GetEndPad();
      const std::int32_t n = track->GetFigCount();
      // An end fits when the element touches the pad's present position exactly and shares a layer
      // with it. The test for an empty element comes first because ElementPoint cannot take one.
      auto reaches = [](const TTrackElement& e, const TElecPad* p, std::uint8_t side) {
        return e && ElementPoint(e, side) == p->GetPosition() && PadSharesLayer(p, e);
      };
      const bool startReaches = reaches(ElementAt(track, 1), startPad, 1);
      const bool endReaches = reaches(ElementAt(track, n), endPad, 2);
      if (startReaches || endReaches) {
        work.AddChanged(track);
        // The track is recorded before NegateNumbers and the new line change it, so that undo gets
        // the former state. A track already in the log is not recorded twice, which would store a
        // half changed one.
        if (!work.Log->IsTrackRecorded(track)) work.Log->RecordTrack(track, 1);
        work.MarkFullCopy(track);
        NegateNumbers(track);
        if (!endReaches) {
          // The new line starts at the old end point, so the track's end may be moved to the pad
          // only after the line is made. When both ends already fit, neither branch runs and no
          // line is added.
          NewFly(track, n + 1, track->GetEndPoint(), endPad->GetPosition());
          track->SetEndPoint(endPad->GetPosition());
        } else if (!startReaches) {
          // INT_MIN as the lower bound takes in the negative numbers too. With three figures, -3,
          // -2, -1 become -2, -1, 0, and the new line at the start takes 1.
          track->ShiftSeqNos(INT_MIN, 1);
          NewFly(track, 1, startPad->GetPosition(), track->GetStartPoint());
          track->SetStartPoint(startPad->GetPosition());
        }
        track->SetFigCount(track->GetFigCount());
      } else {
        // Neither end touches its pad, so each is aimed separately, as if it alone had moved.
        es.ReaimTrackEnd(work, track, 1, startPad, false);
        es.ReaimTrackEnd(work, track, 2, endPad, false);
      }
      // Both records are closed, otherwise the loop would reach the same track again from its
      // other end.
      r->SetHandled(1);
      other->SetHandled(1);
    }
  }
};

namespace {

// A small deterministic generator.
struct Lcg {
  std::uint32_t state;
  // Returns a value from 0 to bound - 1; bound must not be 0. The low eight bits are dropped
  // because they repeat quickly in a generator that wraps at a power of two. The same seed gives
  // the same sequence, which is how two runs get equal boards.
  std::uint32_t Next(std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
};

// The generated board: a grid of components of four footprints (square,
// round, obround and top-only rectangular pads; two or three pads each), a net
// along each row through every first pad, nets joining neighbours' second and
// third pads, and tracks between consecutive pads of a net of several kinds:
// straight, with a corner, through a via, a flying line alone, a segment
// ending in a flying line, and tracks between two pads of one component. The
// moved components are picked at random, with some of the tracks between two
// of them selected too.
struct Generated {
  CommitBoard b;
  std::vector<TPCBComponent*> parts;
  TViaGroup vias;  // style 1: a round 24 mil shape on every layer
  std::vector<TPCBComponent*> moved;

  Generated(std::uint32_t seed, std::int32_t cols, std::int32_t rows, std::uint32_t movedPercent,
            bool selectTracks, bool flyOnly) {
    Lcg rng{seed};
    TVia* style = vias.FindViaByID(1);
    style->ClearPans();
    auto pan = std::make_unique<TPan>();
    pan->SetXSize(24 * kMil);
    pan->SetYSize(24 * kMil);
    pan->SetShape(kPanRound);
    style->AddPan(std::move(pan));
    const std::int32_t feet[] = {
        b.Footprint({Mil(-25, 0), Mil(25, 0)}, 20),
        b.Footprint({Mil(-25, 0), Mil(25, 0), Mil(0, 30)}, 20, kPanRound),
        b.Footprint({Mil(-25, 0), Mil(25, 0), Mil(0, -30)}, 24, kPanRound, 12),
        b.Footprint({Mil(-25, 0), Mil(25, 0)}, 16, kPanRectangle, 24, 1),
    };
    for (std::int32_t r = 0; r < rows; ++r)
      for (std::int32_t c = 0; c < cols; ++c)
        parts.push_back(b.Place({-700 + 150 * c, -500 + 130 * r}, 5, feet[rng.Next(4)]));
    std::vector<std::vector<TElecPad*>> nets;
    for (std::int32_t r = 0; r < rows; ++r) {
      std::vector<TElecPad*> row;
      for (std::int32_t c = 0; c < cols; ++c) row.push_back(parts[r * cols + c]->GetPad(0));
      nets.push_back(row);
    }
    // With an odd number of columns the pairs also join the last component of one row to the first
    // of the next. The lists may name a pad twice; that is sorted out when the nets are made.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      TPCBComponent* a = parts[i];
      TPCBComponent* below = i + cols < parts.size() ? parts[i + cols] : nullptr;
      if (i % 2 == 0) nets.push_back({a->GetPad(1), parts[i + 1]->GetPad(1)});
      if (a->GetPadCount() > 2 && below != nullptr && below->GetPadCount() > 2)
        nets.push_back({a->GetPad(2), below->GetPad(2), parts[i + 1]->GetPad(1)});
    }
    // Every seventh component that has a third pad gets a list of two of its own pads, so a track
    // can have both ends moved by one component.
    for (std::size_t i = 0; i < parts.size(); i += 7)
      if (parts[i]->GetPadCount() > 2 && parts[i]->GetPad(2)->GetNetID() == 0)
        nets.push_back({parts[i]->GetPad(1), parts[i]->GetPad(2)});
    for (const auto& pads : nets) {
      std::vector<TElecPad*> free;
      // A pad goes to the first net that claims it. Later lists lose that pad, and a list with
      // fewer than two free pads makes no net at all.
      for (TElecPad* p : pads)
        if (p->GetNetID() == 0) free.push_back(p);
      if (free.size() < 2) continue;
      TSingleNet* net = b.Net(free);
      // With flyOnly no number is drawn here, so the components picked below differ from those of
      // a board with the same seed and mixed tracks.
      for (std::size_t k = 0; k + 1 < free.size(); ++k) AddTrack(net, free[k], free[k + 1], flyOnly ? 3 : rng.Next(6));
    }
    for (TPCBComponent* c : parts)
      if (rng.Next(100) < movedPercent) moved.push_back(c);
    for (TPCBComponent* c : moved) {
      c->SetSelected(1);
      b.sel.AddSelectedComponent(c);
    }
    if (!selectTracks) return;
    std::unordered_set<std::int32_t> movedIDs;
    for (const TPCBComponent* c : moved) movedIDs.insert(c->GetID());
    // A pad's component number decides. A null pad counts as not moved, so a track with an open
    // end is never selected.
    auto isMoved = [&](const TElecPad* p) { return p != nullptr && movedIDs.contains(p->GetComponentID()); };
    const TNetClass* all = b.doc.GetNetSystem().AllNets();
    for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
      TSingleNet* net = all->GetNet(n);
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        TTrack* track = net->GetTrack(t);
        // The draw comes last in the condition, so a number is used up only for tracks with both
        // ends moved, and about half of those are selected.
        if (isMoved(track->GetStartPad()) && isMoved(track->GetEndPad()) && rng.Next(2) == 0) {
          track->SetSelected(1);
          b.sel.AddSelectedTrack(track);
        }
      }
    }
  }

  void AddTrack(TSingleNet* net, TElecPad* a, TElecPad* z, std::uint32_t kind) {
    const TPoint p = a->GetPosition();
    const TPoint q = z->GetPosition();
    const TPoint corner{q.X, p.Y};
    const TPoint mid{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
    switch (kind) {
      case 0: b.Track(net, a, z, {p, q}); break;
      case 1: b.Track(net, a, z, {p, corner, q}); break;
      case 2: {
        TTrack* t = b.Track(net, a, z, {p, mid, q});
        // The two segments are numbered 1 and 2. Shifting from 2 upwards by one makes the second
        // one 3 and leaves 2 for the via between them.
        t->ShiftSeqNos(2, 1);
        auto via = std::make_unique<TElecVia>();
        via->SetViaGroup(&vias);
        via->SetPosition(mid);
        via->UpdateOutline();
        via->SetNetID(net->GetNetID());
        via->SetTrackID(t->GetTrackID());
        via->SetSeqNo(2);
        t->AddViaObject(std::move(via));
        t->SetFigCount(t->GetFigCount());
        break;
      }
      case 3: b.Track(net, a, z, {p, q}, true); break;
      case 4: {
        TTrack* t = b.Track(net, a, z, {p, mid});
        TSigFly* f = t->AppendNewFly();
        f->SetNetID(net->GetNetID());
        f->SetTrackID(t->GetTrackID());
        f->SetSeqNo(2);
        f->SetStartPoint(mid);
        f->SetEndPoint(q);
        // Track was given points up to mid only, so the end is moved on to q, where the flying
        // line arrives at the pad.
        t->SetEndPoint(q);
        t->SetFigCount(t->GetFigCount());
        break;
      }
      // Kind 5 lands here. The points run from q to p although the start pad a stands at p, so the
      // geometry goes against the order of the pads.
      default: b.Track(net, a, z, {q, mid, p}); break;  // laid from the other end
    }
  }

  void Move(std::int32_t dx, std::int32_t dy) {
    for (TPCBComponent* c : moved) {
      c->MoveBy(dx * kMil, dy * kMil);
      c->UpdateOutlines();
    }
  }
};

// A null pad is written as a dash, so a track that has lost an end pad differs in the text from
// one that still has it.
std::string PadText(const TElecPad* p) {
  return p == nullptr ? "-" : std::to_string(p->GetComponentID()) + "." + std::to_string(p->GetPadID());
}

std::string PointText(TPoint p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; }

std::string FigText(const TBaseAloneRuteFig* f) {
  return std::to_string(f->GetNetID()) + "/" + std::to_string(f->GetTrackID()) + "#" + std::to_string(f->GetSeqNo()) +
         " e" + std::to_string(f->GetErrorMark());
}

// Everything the commit can change: components, every track with its ends,
// pads and elements (points, widths, layers, teardrops, marks, flying-line
// flags), the undo records, the violations and the move list left.
std::string Snapshot(Generated& g) {
  // The state is compared as text, so a failed comparison shows the very track or record that
  // differs. Small flags are cast to int, because a stream would print an 8-bit value as a
  // character.
  std::ostringstream out;
  CommitBoard& b = g.b;
  for (const TPCBComponent* c : g.parts)
    out << "U" << c->GetID() << PointText(c->GetPosition()) << " v" << int(c->GetViolation()) << "\n";
  const TNetClass* nets = b.doc.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    const TSingleNet* net = nets->GetNet(n);
    for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
      const TTrack* t = net->GetTrack(i);
      out << "T" << net->GetNetID() << "/" << t->GetTrackID() << " " << PadText(t->GetStartPad())
          << PointText(t->GetStartPoint()) << ">" << PadText(t->GetEndPad()) << PointText(t->GetEndPoint())
          << " n" << t->GetFigCount() << ":";
      for (const std::string& e : Elements(t)) out << " " << e;
      out << "\n";
      for (const auto& s : t->Segments())
        out << "  s " << FigText(s.get()) << PointText(s->GetStartPoint()) << PointText(s->GetEndPoint()) << " w"
            << s->GetWidth() << " l" << s->GetLayer() << " td" << int(s->GetTearDropAtStart())
            << int(s->GetTearDropAtEnd()) << "\n";
      for (const auto& v : t->ViaFigures()) out << "  v " << FigText(v.get()) << PointText(v->GetPosition()) << "\n";
      for (const auto& f : t->FlyLines())
        out << "  f " << FigText(f.get()) << PointText(f->GetStartPoint()) << PointText(f->GetEndPoint()) << " vis"
            << int(f->GetVisible()) << " pl" << int(f->GetPlaneConnected()) << "\n";
    }
  }
  for (std::int32_t i = 0; i < b.log.GetCommandCount(); ++i) {
    const TR_Command* c = b.log.GetCommand(i);
    out << "C" << c->GetOperationCode();
    if (const TTrackSeg* s = c->GetSeg())
      out << " s" << FigText(s) << PointText(s->GetStartPoint()) << PointText(s->GetEndPoint());
    if (const TSigFly* f = c->GetFly())
      out << " f" << FigText(f) << PointText(f->GetStartPoint()) << PointText(f->GetEndPoint());
    if (const TElecVia* v = c->GetVia()) out << " v" << FigText(v) << PointText(v->GetPosition());
    if (const TTrack* t = c->GetTrack()) {
      out << " t" << t->GetNetID() << "/" << t->GetTrackID() << PointText(t->GetStartPoint())
          << PointText(t->GetEndPoint()) << " n" << t->GetFigCount();
      for (const auto& s : t->Segments()) out << " s" << s->GetSeqNo() << PointText(s->GetStartPoint());
      for (const auto& f : t->FlyLines()) out << " f" << f->GetSeqNo() << PointText(f->GetStartPoint());
    }
    if (const TTrackStartAndEndInfo* e = c->GetTrackEnds())
      out << " ends" << e->GetNetID() << "/" << e->GetTrackID() << PointText(e->GetStartPoint())
          << PointText(e->GetEndPoint());
    if (const TPCBComponent* u = c->GetComponent()) out << " U" << u->GetID();
    out << "\n";
  }
  for (std::int32_t i = 0; i < b.checker.GetViolationCount(); ++i) {
    const TErrorInfo* v = b.checker.GetViolation(i);
    out << "V" << v->GetSequenceNumber() << " " << v->GetMessage() << PointText(v->GetMarker()) << " l"
        << v->GetLayer() << "\n";
  }
  for (const auto& r : b.moves)
    out << "M" << r->GetFly()->GetNetID() << "/" << r->GetFly()->GetTrackID() << " " << PadText(r->GetMovedPad())
        << " h" << int(r->GetHandled()) << "\n";
  // Counting the answers left over shows whether both routines asked equally many questions, even
  // when the boards end up the same.
  out << "answers left " << b.box.Pending() << "\n";
  return out.str();
}

struct Case {
  const char* name;
  std::uint32_t seed;
  std::uint32_t movedPercent;
  bool selectTracks;
  std::uint8_t mode;
  std::uint8_t stretch;
  TPoint by;  // mils
  bool flyOnly = false;  // every track a flying line alone
  int yesAt = -1;  // the question answered Yes (from 0); No to every other
};

TEST(CommitEquality, TheCommitOfAMovedGroupMatchesTheEarlierRoutine) {
  const Case cases[] = {
      {"ignore, half moved", 1, 50, false, kOnlineIgnore, 1, {40, 0}},
      {"ignore, most moved, some tracks selected", 2, 80, true, kOnlineIgnore, 1, {20, 30}},
      {"warn, kept on every question", 3, 40, false, kOnlineWarn, 1, {60, 0}},
      {"warn, stretch off, tracks selected", 4, 60, true, kOnlineWarn, 0, {0, 45}},
      {"off, all moved", 5, 100, false, kOnlineOff, 1, {35, 35}},
      {"prevent, refused", 6, 30, false, kOnlinePrevent, 1, {75, 0}},
      {"prevent, flying lines, too close", 10, 30, false, kOnlinePrevent, 1, {0, 75}, true},
      {"warn, flying lines, too close, cancelled", 11, 30, false, kOnlineWarn, 1, {0, 75}, true, 0},
      {"warn, flying lines, too close, kept", 12, 30, false, kOnlineWarn, 1, {0, 75}, true},
      {"ignore, flying lines", 13, 60, false, kOnlineIgnore, 1, {0, 75}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One board at a time: each board's message box answers while it lives.
    std::size_t links = 0;
    auto run = [&](bool earlier) {
      // Each run builds its own board from the same seed, so both routines start from equal states
      // and neither sees the changes of the other.
      Generated g(c.seed, 11, 11, c.movedPercent, c.selectTracks, c.flyOnly);
      // Queues eight answers. With yesAt at -1 no index matches and all of them are No, which
      // keeps the edit in warn mode but refuses the push in prevent mode.
      for (int i = 0; i < 8; ++i) g.b.box.Push(i == c.yesAt ? platform::MsgResult::Yes : platform::MsgResult::No);
      g.b.checker.BeginMove(&g.b.doc, &g.b.sel);
      // The links are collected while the components still stand at their old places; the move and
      // the commit come after that.
      g.b.checker.CollectMoveLinks(&g.b.moves, 0);
      links = g.b.moves.size();
      g.Move(c.by.X, c.by.Y);
      const std::int32_t kept =
          earlier ? TCommitReference::CheckEdit(g.b.checker, &g.b.doc, &g.b.sel, &g.b.log, &g.b.moves, c.mode,
                                                c.stretch)
                  : g.b.checker.CheckEdit(&g.b.doc, &g.b.sel, &g.b.log, &g.b.moves, c.mode, c.stretch);
      return "kept " + std::to_string(kept) + "\n" + Snapshot(g);
    };
    const std::string expected = run(true);
    // Guards against a case that proves nothing: with few or no links both routines would have
    // little to commit and would agree trivially.
    EXPECT_GT(links, 20u);
    EXPECT_EQ(run(false), expected);
  }
}

// The commit keeps the first removal and the last addition of each segment in
// one pass; the result must be the one of the earlier pairwise walk, on logs
// mixing removals and additions of a few segments, unnumbered ones (a negative
// number) and other commands.
TEST(CommitSegmentRecords, OnePassKeepsWhatThePairwiseWalkKept) {
  // Each command as code, net, track, number and width (the width tells
  // records of one segment apart).
  const auto text = [](const TCommandManger& log) {
    std::string s;
    for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
      const TR_Command* c = log.GetCommand(i);
      s += std::to_string(c->GetOperationCode());
      if (const TTrackSeg* seg = c->GetSeg())
        s += ":" + std::to_string(seg->GetNetID()) + "." + std::to_string(seg->GetTrackID()) + "." +
             std::to_string(seg->GetSeqNo()) + "w" + std::to_string(seg->GetWidth());
      if (const TTrack* t = c->GetTrack()) s += ":t" + std::to_string(t->GetTrackID());
      s += " ";
    }
    return s;
  };
  std::uint32_t state = 12345;
  // Uses the upper bits, which vary better than the low ones here. The state lives outside the
  // rounds, so each round goes on with the sequence while the whole test repeats exactly.
  const auto next = [&state](std::uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    TCommandManger walked, passed;
    const std::int32_t count = 1 + static_cast<std::int32_t>(next(30));
    for (std::int32_t i = 0; i < count; ++i) {
      const std::uint32_t kind = next(5);
      TTrackSeg seg;
      // Two nets, two tracks and the numbers -1, 0 and 1 give just twelve combinations, so up to
      // 30 commands often name the same segment. Number -1 stands for an unnumbered one, whose
      // records must all survive.
      seg.SetNetID(1 + static_cast<std::int32_t>(next(2)));
      seg.SetTrackID(1 + static_cast<std::int32_t>(next(2)));
      seg.SetSeqNo(static_cast<std::int32_t>(next(3)) - 1);
      seg.SetWidth(i);
      // Each command goes into both logs, so they are equal before the two routines thin them out.
      // Of the five kinds, two record a removal, two an addition and one a whole track.
      for (TCommandManger* log : {&walked, &passed}) {
        if (kind <= 1) {
          log->RecordSegRemoved(&seg, 1);
        } else if (kind <= 3) {
          log->RecordSegAdded(&seg, 1);
        } else {
          TTrack track(kEmptyTrack);
          track.SetNetID(seg.GetNetID());
          track.SetTrackID(seg.GetTrackID());
          log->RecordTrack(&track, 1);
        }
      }
    }
    PairwiseKeepFirstRemovalAndLastAddition(walked);
    KeepFirstRemovalAndLastAddition(passed);
    EXPECT_EQ(text(passed), text(walked));
    // Deleting records must also leave the log's own bookkeeping the same. The position is
    // compared here, and the answer to whether a track is recorded is compared below for all four
    // pairs of net and track.
    EXPECT_EQ(passed.GetPosition(), walked.GetPosition());
    TTrack probe(kEmptyTrack);
    for (std::int32_t net = 1; net <= 2; ++net)
      for (std::int32_t track = 1; track <= 2; ++track) {
        probe.SetNetID(net);
        probe.SetTrackID(track);
        EXPECT_EQ(passed.IsTrackRecorded(&probe), walked.IsTrackRecorded(&probe));
      }
  }
}

}  // namespace
}  // namespace board
