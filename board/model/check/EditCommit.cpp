// Committing a checked edit: component spacing, attached tracks, flying lines,
// track repair and the undo records of the follow-up work.

#include "board/model/check/EditCommit.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/model/check/PushRecords.h"
#include "board/model/check/TrackRepair.h"
#include "board/model/components/ClearanceLookup.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "geometry/Geomira.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// Carries a finished move over to the tracks around it, then either keeps the whole result or puts
// it back. CommitEdit drives one TCommitWork through two stages: CommitComponents settles the
// selected components and the tracks on their pads, then CommitElements deals with free pads, net
// shapes, track repair and a last segment test. The work object holds what the stages share: the
// log, the changed tracks, the saved copies and the link index. The code here backs a track up,
// through AddChanged or as a saved copy, before touching its elements, because a failed commit
// restores from those backups.
constexpr std::string_view kPromoteQuestion =
    "The operation violated design rules, whether or not to promote other objects ?";
constexpr std::string_view kCancelQuestion = "The operation violated design rules, whether to cancel this operation ?";

bool AskYes(std::string_view text) {
  return platform::ConfirmYesNo(text) == platform::MsgResult::Yes;
}

// The element of a track at one number: a via before a segment before a flying line.
struct TTrackElement {
  TElecVia* Via = nullptr;
  TTrackSeg* Seg = nullptr;
  TSigFly* Fly = nullptr;
  explicit operator bool() const { return Via != nullptr || Seg != nullptr || Fly != nullptr; }
  std::uint8_t Selected() const {
    if (Via != nullptr) return Via->GetSelected();
    if (Seg != nullptr) return Seg->GetSelected();
    return Fly != nullptr ? Fly->GetSelected() : 0;
  }
};

// At most one pointer is set, since each lookup runs only when the ones before it found nothing. A
// number without an element, such as 0 or one past the last, gives an empty result, so callers can
// ask for a neighbour beyond the track's end and test it.
TTrackElement ElementAt(const TTrack* track, std::int32_t n) {
  TTrackElement e;
  e.Via = track->FindViaBySeqNo(n);
  if (e.Via == nullptr) e.Seg = track->FindSegBySeqNo(n);
  if (e.Via == nullptr && e.Seg == nullptr) e.Fly = track->FindFlyBySeqNo(n);
  return e;
}

// The pad has a shape of positive size on a layer of the element.
bool PadSharesLayer(const TElecPad* pad, const TTrackElement& e) {
  // A segment is tested on its own layer and a via on the layers it spans. A flying line has no
  // layer of its own here, so a pad shape on one of the layers 1 to kPlaneFlagCount is enough.
  if (pad == nullptr) return false;
  if (e.Seg != nullptr) return pad->HasShapeOn(e.Seg->GetLayer());
  for (std::int32_t code = 1; code <= kPlaneFlagCount; ++code)
    if ((e.Via == nullptr || e.Via->SpansLayer(code)) && pad->HasShapeOn(code)) return true;
  return false;
}

// Where the element meets the given end of the track (a via: its centre).
TPoint ElementPoint(const TTrackElement& e, std::uint8_t end) {
  // The element must not be empty: without a via or segment the flying line is read unchecked.
  // Callers test the element first.
  if (e.Via != nullptr) return e.Via->GetPosition();
  if (e.Seg != nullptr) return end == 1 ? e.Seg->GetStartPoint() : e.Seg->GetEndPoint();
  return end == 1 ? e.Fly->GetStartPoint() : e.Fly->GetEndPoint();
}

bool StrictlyInside(const TTrackSeg* seg, TPoint p) {
  // The end points are excluded because a cut there would leave a segment of zero length. Arcs are
  // refused as well, so callers only ever cut straight segments.
  return seg->GetIsArc() == 0 && p != seg->GetStartPoint() && p != seg->GetEndPoint() && seg->IsPointOnCentreLine(p);
}

// Numbers k of n elements become k - n - 1, to be numbered again later.
void NegateNumbers(TTrack* track) {
  // The count is read once, before the numbers change. With 3 elements the numbers 1, 2, 3 become
  // -3, -2, -1: the order stays, and the positive numbers are free for a new element.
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
  // The track takes ownership in the next step, so the plain pointer has to be fetched before the
  // move. It is valid for as long as the track keeps the line.
  TSigFly* raw = fly.get();
  track->AddFlyObjectInOrder(std::move(fly));
  return raw;
}

TTrackSeg* NewSeg(TTrack* track, std::int32_t seqNo, TPoint start, TPoint end, std::int32_t width,
                  std::int32_t layer) {
  auto seg = std::make_unique<TTrackSeg>();
  seg->SetNetID(track->GetNetID());
  seg->SetTrackID(track->GetTrackID());
  seg->SetSeqNo(seqNo);
  seg->SetStartPoint(start);
  seg->SetEndPoint(end);
  seg->SetWidth(width);
  seg->SetLayer(layer);
  seg->UpdateOutline();
  seg->UpdateBox();
  TTrackSeg* raw = seg.get();
  track->AddSegObjectInOrder(std::move(seg));
  return raw;
}

void RefreshSeg(TTrackSeg* seg) {
  seg->UpdateOutline();
  seg->UpdateBox();
}

void RefreshFly(TSigFly* fly) {
  fly->UpdateOutline();
  fly->UpdateBox();
}

void SetTrackEnd(TTrack* track, std::uint8_t end, TPoint p) {
  if (end == 1) {
    track->SetStartPoint(p);
  } else {
    track->SetEndPoint(p);
  }
}

// A link from the track's end to p: first with the others shifted up at the
// start, next free number at the end; a segment of the given width and layer,
// or a flying line.
void AddEndLink(TCommandManger* log, TTrack* track, std::uint8_t end, TPoint p, TPoint near, bool asSegment,
                std::int32_t width, std::int32_t layer) {
  // A link of zero length is not made, so callers need not check whether the end already lies at
  // its target.
  if (p == near) return;
  std::int32_t seqNo = track->GetFigCount() + 1;
  TPoint a = near;
  TPoint b = p;
  if (end == 1) {
    // Number 1 must be free before the new element takes it. The shift is logged before the
    // addition, so undoing in reverse order first removes the link and then moves the others back
    // down.
    track->ShiftSeqNos(1, 1);
    if (log != nullptr) log->RecordSeqNoShift(track, 1, 1, 1);
    seqNo = 1;
    // A link at the start runs from p to the old end point, one at the end runs from the old end
    // point to p. Either way the element points along the track.
    std::swap(a, b);
  }
  if (asSegment) {
    TTrackSeg* seg = NewSeg(track, seqNo, a, b, width, layer);
    if (log != nullptr) log->RecordSegAdded(seg, 1);
  } else {
    TSigFly* fly = NewFly(track, seqNo, a, b);
    if (log != nullptr) log->RecordFlyAdded(fly, 1);
  }
  track->SetFigCount(track->GetFigCount());
}

// A track cut back to nothing keeps a zero-length flying line at p: a track
// never stays without elements.
void KeepOneElement(TCommandManger* log, TTrack* track, TPoint p) {
  if (track->GetFigCount() == 0) {
    TSigFly* fly = NewFly(track, 1, p, p);
    if (log != nullptr) log->RecordFlyAdded(fly, 1);
  }
  track->SetFigCount(track->GetFigCount());
}

bool AllSurfaceMount(const TPCBComponent* c) {
  // A component without pads counts as surface mount, because no pad speaks against it.
  for (std::int32_t i = 0; i < c->GetPadCount(); ++i)
    if (c->GetPad(i)->GetSurfaceMount() != 1) return false;
  return true;
}

// The selected shape a track ends on, when it carries a net.
const TBasePCBShape* SelectedEndShape(const TTrack* track) {
  const TBasePCBShape* shape = nullptr;
  // The first shape present in this order is the one judged. If it is not selected or has no net
  // the answer is null, even if another kind of shape is set too.
  if (track->GetEndLine() != nullptr) shape = track->GetEndLine();
  else if (track->GetEndArc() != nullptr) shape = track->GetEndArc();
  else if (track->GetEndCircle() != nullptr) shape = track->GetEndCircle();
  else if (track->GetEndRectangle() != nullptr) shape = track->GetEndRectangle();
  else if (track->GetEndPolygon() != nullptr) shape = track->GetEndPolygon();
  if (shape == nullptr || shape->GetSelected() != 1 || shape->GetNetID() == 0) return nullptr;
  return shape;
}

// Each saved copy goes back into its live track. The copy is the track as it
// was before the commit, so a track that also changed afterwards is not
// restored from its element backup, which the exchange empties anyway.
void WriteBackSavedTracks(TBrevanDatabase* document, TCommitWork& work) {
  std::unordered_set<std::uint64_t> restored;
  for (auto& copy : work.SavedTracks) {
    TSingleNet* net = document->FindNetById(copy->GetNetID());
    // The live track is looked up by its IDs, and a copy whose track or net is gone is skipped.
    // Its key then stays out of the restored set, so its element backup, if it has one, is still
    // used.
    TTrack* live = net != nullptr ? net->FindTrackByID(copy->GetTrackID()) : nullptr;
    if (live == nullptr) continue;
    restored.insert(TrackKey(live));
    // The swap exchanges the contents and leaves the live track at its address, so pointers to it
    // held elsewhere stay good.
    live->Swap(copy.get());
  }
  std::erase_if(work.ChangedTracks, [&restored](const TTrack* t) { return restored.contains(TrackKey(t)); });
  for (std::uint64_t key : restored) work.ChangedKeys.erase(key);
  work.SavedTracks.clear();
  work.SavedKeys.clear();
}

}  // namespace

bool IsSameTrack(const TTrack* a, const TTrack* b) {
  return a != nullptr && b != nullptr && a->GetNetID() == b->GetNetID() && a->GetTrackID() == b->GetTrackID();
}

std::uint64_t TrackKey(std::int32_t netID, std::int32_t trackID) {
  // Net in the upper half, track in the lower: net 2 and track 5 give 0x0000000200000005. The
  // casts to 32 unsigned bits keep a negative track ID from spreading its sign over the net half.
  return (std::uint64_t{static_cast<std::uint32_t>(netID)} << 32) | static_cast<std::uint32_t>(trackID);
}

std::uint64_t TrackKey(const TTrack* track) { return TrackKey(track->GetNetID(), track->GetTrackID()); }

void TLinkIndex::Build(const std::vector<TPadLocRecord*>& records) {
  // The index holds plain pointers into the move list and must be rebuilt once records are erased
  // from it. DoneComponents is not reset, so components already dealt with stay closed. Positions
  // are added in rising order, which keeps each bucket in list order.
  Records = records;
  ByComponent.clear();
  ByTrack.clear();
  for (std::size_t i = 0; i < Records.size(); ++i) {
    const TPadLocRecord* r = Records[i];
    if (r->GetMovedPad() != nullptr) ByComponent[r->GetMovedPad()->GetComponentID()].push_back(i);
    ByTrack[TrackKey(r->GetFly()->GetNetID(), r->GetFly()->GetTrackID())].push_back(i);
  }
}

bool TLinkIndex::IsOpen(const TPadLocRecord* record) const {
  // A record is closed in two ways: it was handled itself, or the component of its moved pad is
  // done. The second closes all records of a component at once without touching them.
  return record->GetHandled() == 0 &&
         (record->GetMovedPad() == nullptr || !DoneComponents.contains(record->GetMovedPad()->GetComponentID()));
}

bool TCommitWork::AddChanged(TTrack* track) {
  // Every call, not only the first: the caller changes the track next.
  TouchedKeys.push_back(TrackKey(track));
  // The key set makes the backup a one-time step. A second SaveFigures would replace the state
  // before the commit with a half-changed one, and a failed commit could not get back to the
  // start.
  if (!ChangedKeys.insert(TrackKey(track)).second) return false;
  track->SaveFigures();
  ChangedTracks.push_back(track);
  return true;
}

void TCommitWork::DropFinishedLinks() {
  // Closed records are destroyed here, which leaves the index with dangling pointers. Clearing
  // LinksIndexed makes the next MoveWithoutPushing build it anew, and clearing LinksLaid makes it
  // lay all remaining links again.
  if (MoveList != nullptr && LinksIndexed)
    std::erase_if(*MoveList, [this](const std::unique_ptr<TPadLocRecord>& r) { return !Links.IsOpen(r.get()); });
  LinksIndexed = false;
  LinksLaid = false;
}

bool TCommitWork::NeedsFirstRecord(TTrack* track) {
  // AddChanged must stay the first operand: it takes the backup and notes the touch even when no
  // record is needed. The other two tests leave out tracks whose undo comes from a whole copy or
  // that the log already holds.
  return AddChanged(track) && ElementLog(track) != nullptr && !Log->IsTrackRecorded(track);
}

void TCommitWork::RecordFirstChange(TTrack* track) {
  if (!NeedsFirstRecord(track)) return;
  // Smoothing rewrites the changed tracks without records of its own, so there
  // only a whole copy gives the track back on undo.
  if (Stretch == 1 && Mode == kOnlinePrevent) {
    Log->RecordTrack(track, 1);
    MarkFullCopy(track);
  } else {
    Log->RecordTrackEnds(track, 1);
  }
}

namespace {

// A segment by net, track and number.
struct TSegmentKey {
  std::int32_t Net = 0;
  std::int32_t Track = 0;
  std::int32_t SeqNo = 0;
  bool operator==(const TSegmentKey&) const = default;
};
struct TSegmentKeyHash {
  // Different keys may share a hash value, which only costs time, because equality compares all
  // three fields.
  std::size_t operator()(const TSegmentKey& k) const {
    return std::hash<std::uint64_t>{}(TrackKey(k.Net, k.Track) ^ (std::uint64_t{static_cast<std::uint32_t>(k.SeqNo)} << 17));
  }
};

// The segment of a removal (46) or addition (47) command, false for another
// command or a segment not yet numbered (a negative number matches no other).
bool SegmentOf(const TR_Command& c, std::uint16_t code, TSegmentKey& key) {
  const TTrackSeg* seg = c.GetSeg();
  if (c.GetOperationCode() != code || seg == nullptr || seg->GetSeqNo() < 0) return false;
  key = {seg->GetNetID(), seg->GetTrackID(), seg->GetSeqNo()};
  return true;
}

}  // namespace

void KeepFirstRemovalAndLastAddition(TCommandManger& log) {
  // For one segment with the records removal, addition, removal, addition at 0 to 3, the forward
  // walk drops 2 and the backward walk drops 1. The records 0 and 3 remain: the state before the
  // edit and the state after it. Commands of other kinds are left alone.
  const std::int32_t n = log.GetCommandCount();
  std::vector<std::uint8_t> drop(static_cast<std::size_t>(n), 0);
  std::unordered_set<TSegmentKey, TSegmentKeyHash> seen;
  TSegmentKey key;
  for (std::int32_t i = 0; i < n; ++i)
    if (SegmentOf(*log.GetCommand(i), 46, key) && !seen.insert(key).second) drop[static_cast<std::size_t>(i)] = 1;
  // The same set serves both walks, so it has to be emptied in between. Otherwise a removal seen
  // in the first walk would make the last addition of that segment look like a repeat.
  seen.clear();
  for (std::int32_t i = n - 1; i >= 0; --i)
    if (SegmentOf(*log.GetCommand(i), 47, key) && !seen.insert(key).second) drop[static_cast<std::size_t>(i)] = 1;
  // The commands go in one step at the end, so the indices in the drop list stay right during both
  // walks.
  log.DeleteCommands(drop);
}

TCommandManger* TCommitWork::ElementLog(const TTrack* track) const {
  // Null means that the track's undo is a whole copy and its element changes are not to be logged.
  // Callers must therefore test the result before they record anything.
  return FullCopies.contains(TrackKey(track)) ? nullptr : Log;
}

std::int32_t TErrorSystem::CommitEdit(TCommandManger* scratch, TPadLinkList* moveList, std::uint8_t accepted,
                                      std::uint8_t stretch, std::uint8_t mode) {
  // With nothing selected there is nothing to commit, and that counts as success.
  if (Document == nullptr || SelectionSet == nullptr || SelectionSet->GetObjectCount() == 0) return 1;
  TCommandManger ownLog;
  TCommitWork work;
  // Without a log from the caller a local one is used, so the steps below can record without a
  // null check. Its records end with this call.
  work.Log = scratch != nullptr ? scratch : &ownLog;
  work.MoveList = moveList;
  work.Accepted = accepted;
  work.Stretch = stretch;
  work.Mode = mode;
  TCommandManger& log = *work.Log;

  const std::int32_t result = CommitComponents(work);
  if (result == 1) {
    if (log.GetCommandCount() > 0 && (mode != 0 || stretch != 1)) {
      // Element records take the numbers their elements have now in their
      // changed track (the changed tracks are unique by key, so each record has
      // at most one).
      std::unordered_map<std::uint64_t, const TTrack*> changed;
      // Plain pointers suffice here, because the changed tracks are not altered while the numbers
      // are looked up.
      for (const TTrack* t : work.ChangedTracks) changed.emplace(TrackKey(t), t);
      for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
        TR_Command* c = log.GetCommand(i);
        const std::uint16_t code = c->GetOperationCode();
        TBaseAloneRuteFig* fig = nullptr;
        if (code == 43 && c->GetFly() != nullptr) {
          fig = c->GetFly();
        } else if ((code == 46 || code == 47) && c->GetSeg() != nullptr) {
          fig = c->GetSeg();
        }
        if (fig == nullptr) continue;
        const auto t = changed.find(TrackKey(fig->GetNetID(), fig->GetTrackID()));
        if (t == changed.end()) continue;
        // The element is found by its two end points, since shifts and removals after the record
        // was made may have changed its number. This has to come before the clean-up below, which
        // tells segments apart by number.
        const std::int32_t now =
            code == 43 ? t->second->FindFlySeqNo(c->GetFly()->GetStartPoint(), c->GetFly()->GetEndPoint())
                       : t->second->FindSegSeqNo(c->GetSeg()->GetStartPoint(), c->GetSeg()->GetEndPoint());
        // An element no longer in the track keeps its recorded number.
        if (now != 0) fig->SetSeqNo(now);
      }
      KeepFirstRemovalAndLastAddition(log);
    }
    // On success the copies have served their purpose. Their live tracks may now run between moved
    // pads, so the plane flag of the first flying line is worked out anew. Tracks without a flying
    // line are passed over, because RecomputeFlyPlaneFlag needs one.
    while (!work.SavedTracks.empty()) {
      const TTrack* copy = work.SavedTracks.back().get();
      if (TSingleNet* net = Document->FindNetById(copy->GetNetID())) {
        if (TTrack* live = net->FindTrackByID(copy->GetTrackID()); live != nullptr && live->GetFlyCount() > 0)
          RecomputeFlyPlaneFlag(live);
      }
      work.SavedTracks.pop_back();
    }
    for (TTrack* t : work.ChangedTracks) t->ClearSaved();
  } else {
    // Components an earlier push of this commit moved go back: the scratch log
    // that holds their moves is dropped with the failed commit.
    for (auto p = work.Pushed.rbegin(); p != work.Pushed.rend(); ++p) {
      p->Component->MoveBy(-p->DX, -p->DY);
      p->Component->UpdateOutlines();
    }
    // After a refused component the saved list is already empty and this does nothing. After a
    // failed segment test the copies go back here. It has to run before the loop over
    // ChangedTracks, from which it takes the tracks it restored.
    WriteBackSavedTracks(Document, work);
    // The ends each changed track had: those of the last track copy (53) or end
    // record (51) the log holds for it, gathered in one walk of the log.
    std::unordered_map<std::uint64_t, std::pair<TPoint, TPoint>> recordedEnds;
    if (!work.ChangedTracks.empty())
      for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
        const TR_Command* c = log.GetCommand(i);
        if (c->GetOperationCode() == 53 && c->GetTrack() != nullptr) {
          // Assigning through the key overwrites an earlier entry, so the last record in the log
          // wins.
          recordedEnds[TrackKey(c->GetTrack())] = {c->GetTrack()->GetStartPoint(), c->GetTrack()->GetEndPoint()};
        } else if (c->GetOperationCode() == 51 && c->GetTrackEnds() != nullptr) {
          const TTrackStartAndEndInfo& ends = *c->GetTrackEnds();
          recordedEnds[TrackKey(ends.GetNetID(), ends.GetTrackID())] = {ends.GetStartPoint(), ends.GetEndPoint()};
        }
      }
    for (TTrack* t : work.ChangedTracks) {
      t->RestoreFigures();
      t->ClearSaved();
      if (const auto it = recordedEnds.find(TrackKey(t)); it != recordedEnds.end()) {
        t->SetStartPoint(it->second.first);
        t->SetEndPoint(it->second.second);
      }
    }
  }
  return result;
}

// The first flying line is joined through a plane when an internal plane of the
// track's net has a shape of both end pads.
void TErrorSystem::RecomputeFlyPlaneFlag(TTrack* track) const {
  // The track must have at least one flying line, as the result is written to the first one
  // without a check. A missing net or end pad gives 0, and the search stops at the first plane
  // that joins both pads.
  TSigFly* fly = track->GetFly(0);
  const TSingleNet* net = Document->FindNetById(track->GetNetID());
  const TElecPad* a = track->GetStartPad();
  const TElecPad* b = track->GetEndPad();
  std::uint8_t flag = 0;
  if (net != nullptr && a != nullptr && b != nullptr) {
    for (std::int32_t code = 1; code <= kPlaneFlagCount && flag == 0; ++code) {
      const TLayer* layer = Document->GetLayerStack().GetLayer(code);
      if (layer == nullptr || (layer->GetLayerType() != 3 && layer->GetLayerType() != 4)) continue;
      if (layer->HasNetName(net->GetName()) && a->HasShapeOn(code) && b->HasShapeOn(code)) flag = 1;
    }
  }
  fly->SetPlaneConnected(flag);
}

std::int32_t TErrorSystem::CommitComponents(TCommitWork& work) {
  // The selected IDs are gathered first because the spacing test and the link laying ask for them
  // again and again.
  for (std::int32_t i = 0; i < SelectionSet->GetSelectedComponentCount(); ++i)
    work.SelectedComponentIDs.insert(SelectionSet->GetSelectedComponent(i)->GetID());
  for (std::int32_t i = 0; i < SelectionSet->GetSelectedNetCount(); ++i)
    work.SelectedNetIDs.insert(SelectionSet->GetSelectedNet(i)->GetNetID());
  std::int32_t result = 1;
  for (std::int32_t i = 0; i < SelectionSet->GetSelectedComponentCount() && result == 1; ++i) {
    const TPCBComponent* c = SelectionSet->GetSelectedComponent(i);
    // A component with enough room just takes its tracks along. Without room the mode and an
    // earlier consent decide: push the others, move anyway, or ask. The first refusal ends the
    // loop, and the components after it are not looked at.
    if (IsComponentSpaced(work, c)) {
      MoveWithoutPushing(work, c);
    } else if (work.Accepted == 1) {
      if (work.Mode == kOnlinePrevent) {
        result = PushComponents(work, c);
      } else {
        MoveWithoutPushing(work, c);
      }
    } else if (work.Mode == kOnlinePrevent) {
      if (AskYes(kPromoteQuestion)) {
        // Consent holds for the rest of this commit: the next component without room is pushed
        // through without a new question.
        work.Accepted = 1;
        result = PushComponents(work, c);
      } else {
        // Links already dealt with leave the list first, so RestoreMoveLinks is given only those
        // still open.
        work.DropFinishedLinks();
        RestoreMoveLinks(work.MoveList);
        result = 0;
      }
    } else if (AskYes(kCancelQuestion)) {
      result = 0;
    } else {
      MoveWithoutPushing(work, c);
      // The user chose to keep the move, so later conflicts raise no question. In warn mode this
      // also switches off the segment test in CommitElements, which runs there only while Accepted
      // is 0.
      work.Accepted = 1;
    }
  }
  work.DropFinishedLinks();
  if (result == 1) {
    // Only now, with every component done, are the copies from before the move written to the log.
    // It has to happen ahead of CommitElements, whose failure path puts the copies back and
    // empties the list.
    for (auto copy = work.SavedTracks.rbegin(); copy != work.SavedTracks.rend(); ++copy)
      work.Log->RecordTrack(copy->get(), 1);
    if (work.MoveList != nullptr) work.MoveList->clear();
    return CommitElements(work);
  }
  WriteBackSavedTracks(Document, work);
  return 0;
}

bool TErrorSystem::IsComponentSpaced(const TCommitWork& work, const TPCBComponent* component) const {
  const std::uint8_t mode = work.Mode;
  // Modes that check nothing pass before the outline is looked at, so a
  // component without one still takes its tracks along.
  if (mode != kOnlinePrevent && mode != kOnlineWarn) return true;
  TRect box{};
  // A component whose outline box can't be had counts as not spaced, so the caller goes on to
  // push, ask or move anyway.
  if (!component->GetOutlineBox(0, box)) return false;
  const TScopeSystems systems{&Document->GetNetSystem(), &Document->GetComponentSystem()};
  const TPCBComponentClass* all = Document->GetComponentSystem().AllComponents();
  const bool smd = AllSurfaceMount(component);
  // The pair's clearance is one of the component's own rule gaps, so a box out
  // of reach of the widest gap needs no rule lookup.
  std::int32_t widest = 0;
  for (std::int32_t i = 0; i < component->GetClearanceRuleCount(); ++i)
    widest = std::max(widest, static_cast<const TCompClearance*>(component->GetClearanceRule(i))->GetGap());
  // The components in reach along x, from the index (one pass over the board
  // per commit rather than one per moved component).
  if (work.SpacingBuiltAt != work.Pushed.size()) {
    work.SpacingBoxes.clear();
    work.SpacingWidth = 0;
    for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
      const TPCBComponent* other = all->GetComponent(i);
      TRect b{};
      if (!other->GetOutlineBox(0, b)) continue;
      // The box sides are put in order first, as the search below relies on MinX being the smaller
      // one.
      const std::int32_t lo = std::min(b.Left, b.Right), hi = std::max(b.Left, b.Right);
      work.SpacingBoxes.push_back({lo, hi, other});
      work.SpacingWidth = std::max<std::int64_t>(work.SpacingWidth, std::int64_t{hi} - lo);
    }
    std::sort(work.SpacingBoxes.begin(), work.SpacingBoxes.end(),
              [](const TCommitWork::TSpacingBox& a, const TCommitWork::TSpacingBox& b) { return a.MinX < b.MinX; });
    work.SpacingBuiltAt = work.Pushed.size();
  }
  // The sums use 64 bits so that coordinates near the 32-bit limits can't overflow.
  const std::int64_t reach = std::int64_t{widest} + 1;
  // The list is sorted by left side only, so a wide box may start far to the left and still reach
  // in. Going back by the widest box catches it. A component from 1000 to 1400 with a widest gap
  // of 20 and a widest box of 500 searches left sides from 479 to 1421.
  const std::int64_t from = std::int64_t{std::min(box.Left, box.Right)} - reach - work.SpacingWidth;
  const std::int64_t to = std::int64_t{std::max(box.Left, box.Right)} + reach;
  auto first = std::lower_bound(work.SpacingBoxes.begin(), work.SpacingBoxes.end(), from,
                                [](const TCommitWork::TSpacingBox& a, std::int64_t x) { return a.MinX < x; });
  for (auto it = first; it != work.SpacingBoxes.end() && it->MinX <= to; ++it) {
    if (it->MaxX < std::int64_t{std::min(box.Left, box.Right)} - reach) continue;
    const TPCBComponent* other = it->Component;
    // Components of the same selection are not tested against each other, and the component itself
    // is skipped by pointer and by ID.
    if (other == component || other->GetID() == component->GetID() || other->GetSelected() == 1 ||
        work.SelectedComponentIDs.contains(other->GetID()))
      continue;
    TRect grown{};
    // A cheap test with the widest gap comes first. Only a pair that touches even so needs its own
    // clearance looked up, which may be smaller and let the pair pass.
    if (!other->GetOutlineBox(widest, grown) ||
        !IsRectCrossRect(box.Left, box.Top, box.Right, box.Bottom, grown.Left, grown.Top, grown.Right, grown.Bottom))
      continue;
    // Two components with surface mount pads only, on opposite sides of the board, may lie over
    // each other. One pad of another kind in either of them brings the pair back into the test.
    if (smd && other->GetSide() != component->GetSide() && AllSurfaceMount(other)) continue;
    other->GetOutlineBox(GetComponentClearance(systems, component, other), grown);
    if (IsRectCrossRect(box.Left, box.Top, box.Right, box.Bottom, grown.Left, grown.Top, grown.Right, grown.Bottom))
      return false;
  }
  return true;
}

void TErrorSystem::MoveWithoutPushing(TCommitWork& work, const TPCBComponent* component) {
  // Without a move list there are no links to lay and the tracks stay as they are.
  if (work.MoveList == nullptr) return;
  TLinkIndex& index = work.Links;
  if (!work.LinksIndexed) {
    std::vector<TPadLocRecord*> records;
    records.reserve(work.MoveList->size());
    for (auto& r : *work.MoveList) records.push_back(r.get());
    index.Build(records);
    work.LinksIndexed = true;
    work.LinksLaid = false;
  }
  // The links are laid from the pads' places onto their tracks. Laying a link
  // again changes nothing unless its pads moved (a push) or its track changed
  // since (AddChanged): only those are laid again, in list order.
  std::vector<std::size_t> due;
  // Everything is laid on the first call and after each push. Otherwise only links whose tracks
  // were touched since the last call are due, found through their keys.
  if (!work.LinksLaid || work.LinksLaidAtPush != work.Pushed.size()) {
    due.resize(index.Records.size());
    for (std::size_t i = 0; i < due.size(); ++i) due[i] = i;
  } else {
    for (std::uint64_t key : work.TouchedKeys)
      if (auto it = index.ByTrack.find(key); it != index.ByTrack.end())
        due.insert(due.end(), it->second.begin(), it->second.end());
    // A track touched twice puts its records in twice. Sorting restores the list order, which
    // matters when two links lay the same track, and lets unique drop the repeats.
    std::sort(due.begin(), due.end());
    due.erase(std::unique(due.begin(), due.end()), due.end());
  }
  // Cleared before the work below starts, so the tracks touched from here on are collected for the
  // next call.
  work.TouchedKeys.clear();
  work.LinksLaid = true;
  work.LinksLaidAtPush = work.Pushed.size();
  for (std::size_t i : due) {
    TPadLocRecord* r = index.Records[i];
    const TSigFly* link = r->GetFly();
    if (!index.IsOpen(r) || (r->GetMode() != kLinkFollowNearest && r->GetMode() != kLinkFixed) ||
        link->GetNetID() == 0 || work.SelectedNetIDs.contains(link->GetNetID()) || r->GetFarPad() == nullptr ||
        r->GetMovedPad() == nullptr)
      continue;
    TSingleNet* net = Document->FindNetById(link->GetNetID());
    TTrack* track = net != nullptr ? net->FindTrackByID(link->GetTrackID()) : nullptr;
    if (track == nullptr) continue;
    // The copy is taken just before the track is changed for the first time here. It serves both
    // ways: written back on failure, recorded for undo on success.
    if (work.SavedKeys.insert(TrackKey(track)).second) {
      // The copy is recorded whole once all components are done; its undo alone
      // gives the track back, so nothing else is recorded for it.
      auto copy = std::make_unique<TTrack>(kEmptyTrack);
      copy->Assign(track);
      work.SavedTracks.push_back(std::move(copy));
      work.MarkFullCopy(track);
    }
    // The far pad becomes the start of the track and the moved pad its end. Line, end points and
    // end pads are set together, because the pass below asks the track which end a pad is at and
    // compares points with pad positions.
    const TPoint from = r->GetFarPad()->GetPosition();
    const TPoint to = r->GetMovedPad()->GetPosition();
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
  std::vector<TPadLocRecord*> own;
  if (auto it = index.ByComponent.find(component->GetID()); it != index.ByComponent.end())
    for (std::size_t i : it->second)
      if (index.IsOpen(index.Records[i])) own.push_back(index.Records[i]);
  RunPadTrackPass(work, own, index);
  // The component's records and the handled ones count as gone from the list.
  index.DoneComponents.insert(component->GetID());
}

void TErrorSystem::RunPadTrackPass(TCommitWork& work, const std::vector<TPadLocRecord*>& records,
                                   const TLinkIndex& pool) {
  auto trackOf = [this](const TPadLocRecord* r) -> TTrack* {
    TSingleNet* net = Document->FindNetById(r->GetFly()->GetNetID());
    return net != nullptr ? net->FindTrackByID(r->GetFly()->GetTrackID()) : nullptr;
  };
  for (TPadLocRecord* r : records) {
    const TElecPad* pad = r->GetMovedPad();
    // The test for handled is needed inside the loop, because a record may have been closed as the
    // partner of an earlier one in the same list.
    if (r->GetHandled() == 1 || pad == nullptr) continue;
    TTrack* track = trackOf(r);
    if (track == nullptr) continue;
    const std::uint8_t end = track->GetPadEnd(pad);
    if (end == 0) continue;
    // The first open record of the same track, in list order, whose pad is at
    // the track's other end.
    TPadLocRecord* other = nullptr;
    if (auto it = pool.ByTrack.find(TrackKey(r->GetFly()->GetNetID(), r->GetFly()->GetTrackID()));
        it != pool.ByTrack.end()) {
      for (std::size_t i : it->second) {
        TPadLocRecord* s = pool.Records[i];
        // Ends are numbered 1 and 2, so 3 - end is the opposite one. The record itself is left
        // out, and the partner may belong to another component that also moved.
        if (s != r && pool.IsOpen(s) && s->GetMovedPad() != nullptr && trackOf(s) == track &&
            track->IsPadAtEnd(3 - end, s->GetMovedPad())) {
          other = s;
          break;
        }
      }
    }
    if (other == nullptr) {
      // Only one pad of the track moved, so the other end stays and this end alone is led to the
      // pad.
      ReaimTrackEnd(work, track, end, pad, false);
      r->SetHandled(1);
      continue;
    }
    // Both pads of the track moved.
    const TElecPad* startPad = track->GetStartPad();
    const TElecPad* endPad = track->GetEndPad();
    const std::int32_t n = track->GetFigCount();
    auto reaches = [](const TTrackElement& e, const TElecPad* p, std::uint8_t side) {
      return e && ElementPoint(e, side) == p->GetPosition() && PadSharesLayer(p, e);
    };
    // An end still reaches its pad when the outermost element lies exactly at the pad's place and
    // shares a layer with it. Then the routing can stay, and at most the other end needs a flying
    // line.
    const bool startReaches = reaches(ElementAt(track, 1), startPad, 1);
    const bool endReaches = reaches(ElementAt(track, n), endPad, 2);
    if (startReaches || endReaches) {
      // Backup and whole copy must both be taken before NegateNumbers, or they would hold the
      // negative numbers. From MarkFullCopy on, ElementLog gives null for this track.
      work.AddChanged(track);
      if (!work.Log->IsTrackRecorded(track)) work.Log->RecordTrack(track, 1);
      work.MarkFullCopy(track);
      NegateNumbers(track);
      if (!endReaches) {
        NewFly(track, n + 1, track->GetEndPoint(), endPad->GetPosition());
        track->SetEndPoint(endPad->GetPosition());
      } else if (!startReaches) {
        track->ShiftSeqNos(INT_MIN, 1);
        NewFly(track, 1, startPad->GetPosition(), track->GetStartPoint());
        track->SetStartPoint(startPad->GetPosition());
      }
      track->SetFigCount(track->GetFigCount());
    } else {
      // Neither end fits any more, so each is led to its own pad. The second call reads the
      // element count again and thus sees what the first one changed.
      ReaimTrackEnd(work, track, 1, startPad, false);
      ReaimTrackEnd(work, track, 2, endPad, false);
    }
    // Both records are closed together; otherwise the partner's turn would work on the same track
    // again.
    r->SetHandled(1);
    other->SetHandled(1);
  }
}

void TErrorSystem::ReaimTrackEnd(TCommitWork& work, TTrack* track, std::uint8_t end, const TElecPad* pad,
                                 bool freePad) {
  if (pad == nullptr) return;
  // The order counts: the ends have to be recorded before SetTrackEnd changes them, and ElementLog
  // may only be asked afterwards, because the first record can turn the track into a whole-copy
  // one.
  work.RecordFirstChange(track);
  TCommandManger* log = work.ElementLog(track);
  const TPoint at = pad->GetPosition();
  const TPoint old = end == 1 ? track->GetStartPoint() : track->GetEndPoint();
  SetTrackEnd(track, end, at);
  const std::int32_t n = track->GetFigCount();

  // A segment or via whose far side already touches the pad: cut back to it.
  std::int32_t reached = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    const TTrackElement e = ElementAt(track, k);
    if ((e.Seg == nullptr && e.Via == nullptr) || !PadSharesLayer(pad, e)) continue;
    if (ElementPoint(e, end == 1 ? 2 : 1) != at) continue;
    // At the start the last match is kept, at the end the first, so the cut takes away as much of
    // the detour as it can.
    if (end == 1) {
      reached = k;
    } else if (reached == 0) {
      reached = k;
    }
  }
  if (reached != 0) {
    // The end did not move, so nothing is cut off.
    if (at == old) return;
    if (end == 1) {
      // With 5 elements and the far side of element 2 at the pad, 1 and 2 go and 3, 4, 5 become 1,
      // 2, 3. At the other end no shift is needed, as the numbers before the cut stay as they are.
      RemoveTrackElements(work, track, 1, reached);
      if (track->GetFigCount() > 0) {
        track->ShiftSeqNos(reached + 1, -reached);
        if (log != nullptr) log->RecordSeqNoShift(track, reached + 1, -reached, 1);
      }
    } else {
      RemoveTrackElements(work, track, reached, n);
    }
    KeepOneElement(log, track, at);
    return;
  }

  // A segment passing through the pad's place: cut it there.
  TTrackSeg* through = nullptr;
  for (const auto& s : track->Segments()) {
    if (!pad->HasShapeOn(s->GetLayer()) || !StrictlyInside(s.get(), at)) continue;
    // Several segments may pass the pad. The one furthest from the moved end is chosen, for the
    // same reason as above. The loop only searches; elements are removed after it, when the list
    // is no longer being walked.
    if (through == nullptr || (end == 1 ? s->GetSeqNo() > through->GetSeqNo() : s->GetSeqNo() < through->GetSeqNo()))
      through = s.get();
  }
  if (through != nullptr) {
    const std::int32_t k = through->GetSeqNo();
    if (end == 1) {
      if (k > 1) RemoveTrackElements(work, track, 1, k - 1);
      // The change is recorded while the segment still has its old end point, since the record has
      // to give that back.
      if (log != nullptr) log->RecordSegChange(through, 1);
      through->SetStartPoint(at);
      if (k > 1) {
        // The cut segment becomes number 1. With k = 3, elements 1 and 2 are gone and the shift by
        // -2 turns 3 into 1 and 4 into 2.
        track->ShiftSeqNos(k, -(k - 1));
        if (log != nullptr) log->RecordSeqNoShift(track, k, -(k - 1), 1);
      }
    } else {
      if (k < n) RemoveTrackElements(work, track, k + 1, n);
      if (log != nullptr) log->RecordSegChange(through, 1);
      through->SetEndPoint(at);
    }
    RefreshSeg(through);
    // For a free pad the shortened segment is noted for the segment test in CommitElements.
    if (freePad) work.AddStretched(through);
    track->SetFigCount(track->GetFigCount());
    return;
  }

  // Otherwise the element at that end decides.
  const TTrackElement e = ElementAt(track, end == 1 ? 1 : n);
  // With Stretch at 1 the gap is closed by a real segment, otherwise by a flying line.
  const bool asSegment = work.Stretch == 1;
  if (e.Via != nullptr) {
    // A via has no width or single layer to hand on, so a link made as a segment takes those of a
    // newly built one.
    const TTrackSeg defaults;
    AddEndLink(log, track, end, at, e.Via->GetPosition(), asSegment, defaults.GetWidth(), defaults.GetLayer());
  } else if (e.Seg != nullptr) {
    // The end of this segment becomes an inner joint, so its tear drop there is cleared. The
    // record comes first because the flag is part of what undo has to bring back.
    if (log != nullptr) log->RecordSegChange(e.Seg, 1);
    if (end == 1) {
      e.Seg->SetTearDropAtStart(0);
    } else {
      e.Seg->SetTearDropAtEnd(0);
    }
    AddEndLink(log, track, end, at, ElementPoint(e, end), asSegment, e.Seg->GetWidth(), e.Seg->GetLayer());
  } else if (e.Fly != nullptr) {
    // A flying line is simply drawn out to the pad; no second one is added next to it.
    if (log != nullptr) log->RecordFlyChange(e.Fly, 1);
    if (end == 1) {
      e.Fly->SetStartPoint(at);
    } else {
      e.Fly->SetEndPoint(at);
    }
    RefreshFly(e.Fly);
  }
}

void TErrorSystem::RemoveTrackElements(TCommitWork& work, TTrack* track, std::int32_t first, std::int32_t last) {
  TCommandManger* log = work.ElementLog(track);
  // The numbers are not closed up here, that is left to the caller. The gaps are put to use: an
  // empty neighbour shows that nothing of this track holds the joint any more.
  for (std::int32_t k = first; k <= last; ++k) {
    if (TTrackSeg* seg = track->FindSegBySeqNo(k)) {
      // A joint is looked at when its last holder goes. Removing 1 and 2 of 4 checks the start of
      // 1, then the start of 2, whose neighbour is gone by then. The end of 2 is left alone, as
      // element 3 still holds it.
      if (!ElementAt(track, k - 1)) RejoinOpenEnds(work, track, seg->GetStartPoint());
      if (!ElementAt(track, k + 1)) RejoinOpenEnds(work, track, seg->GetEndPoint());
      // Recording comes before deleting, because the record is made from the segment itself.
      if (log != nullptr) log->RecordSegRemoved(seg, 1);
      track->DeleteSegBySeqNo(k);
    } else if (TElecVia* via = track->FindViaBySeqNo(k)) {
      bool held = false;
      for (std::int32_t m : {k - 1, k + 1}) {
        // A via stays held by a neighbouring via over the same layers or by a neighbouring segment
        // that ends at its centre. Neighbours removed earlier in this loop no longer count.
        if (const TElecVia* v = track->FindViaBySeqNo(m))
          held = held || (v->GetStartLayer() == via->GetStartLayer() && v->GetEndLayer() == via->GetEndLayer());
        if (const TTrackSeg* s = track->FindSegBySeqNo(m))
          held = held || s->GetStartPoint() == via->GetPosition() || s->GetEndPoint() == via->GetPosition();
      }
      if (!held) RejoinOpenEnds(work, track, via->GetPosition());
      if (log != nullptr) log->RecordViaTrimmed(via, 1);
      track->DeleteViaBySeqNo(k);
    } else if (TSigFly* fly = track->FindFlyBySeqNo(k)) {
      if (log != nullptr) log->RecordFlyRemoved(fly, 1);
      track->DeleteFlyBySeqNo(k);
    }
  }
  track->SetFigCount(track->GetFigCount());
}

// Other tracks of the net whose loose end lies at p are joined to their pad (or
// end shape) by a flying line.
void TErrorSystem::RejoinOpenEnds(TCommitWork& work, const TTrack* track, TPoint p) {
  const TSingleNet* net = Document->FindNetById(track->GetNetID());
  if (net == nullptr) return;
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
    TTrack* other = net->GetTrack(i);
    if (IsSameTrack(other, track)) continue;
    for (std::uint8_t end : {std::uint8_t{1}, std::uint8_t{2}}) {
      // Only ends that lie exactly at p and report no connection are of interest.
      if ((end == 1 ? other->GetStartPoint() : other->GetEndPoint()) != p || other->IsEndConnected(end)) continue;
      TPoint target{};
      std::int32_t layer = 0;
      if (end == 1 && other->GetStartPad() != nullptr) {
        target = other->GetStartPad()->GetPosition();
      } else if (end == 2 && other->GetEndPad() != nullptr) {
        target = other->GetEndPad()->GetPosition();
      } else if (end != 2 || !other->GetEndShapePoint(target, layer)) {
        continue;
      }
      work.RecordFirstChange(other);
      TCommandManger* log = work.ElementLog(other);
      const TTrackElement e = ElementAt(other, end == 1 ? 1 : other->GetFigCount());
      // An outermost flying line is drawn out to the target. Otherwise a new one is added, for
      // which width and layer play no part.
      if (e.Fly != nullptr) {
        if (log != nullptr) log->RecordFlyChange(e.Fly, 1);
        if (end == 1) {
          e.Fly->SetStartPoint(target);
        } else {
          e.Fly->SetEndPoint(target);
        }
        RefreshFly(e.Fly);
      } else {
        AddEndLink(log, other, end, target, p, false, 0, 0);
      }
      // The track's own end point moves last, after RecordFirstChange has noted the old one.
      SetTrackEnd(other, end, target);
    }
  }
}

// A track ending on a moved net shape follows the shape's reference point.
void TErrorSystem::FollowEndShape(TCommitWork& work, TTrack* track) {
  TPoint at{};
  std::int32_t layer = 0;
  // An end pad takes precedence over a shape. Tracks whose shape isn't selected or has no net are
  // left alone too, before anything is recorded for them.
  if (track->GetEndPad() != nullptr || SelectedEndShape(track) == nullptr || !track->GetEndShapePoint(at, layer))
    return;
  work.RecordFirstChange(track);
  TCommandManger* log = work.ElementLog(track);
  track->SetEndPoint(at);
  const std::int32_t n = track->GetFigCount();
  for (std::int32_t k = 1; k <= n; ++k) {
    const TTrackElement e = ElementAt(track, k);
    const bool onLayer = (e.Seg != nullptr && e.Seg->GetLayer() == layer) ||
                         (e.Via != nullptr && e.Via->SpansLayer(layer));
    // The first element on the shape's layer that starts at the new point is no longer needed, nor
    // is anything after it. If it was the first of the track, KeepOneElement puts a zero-length
    // line in its place.
    if (onLayer && ElementPoint(e, 1) == at) {
      RemoveTrackElements(work, track, k, n);
      KeepOneElement(log, track, at);
      return;
    }
  }
  for (const auto& s : track->Segments()) {
    if (s->GetLayer() != layer || !StrictlyInside(s.get(), at)) continue;
    // The plain pointer is used from here on, as the removal changes the lists of the track. For
    // the same reason the loop is left right after the cut.
    TTrackSeg* seg = s.get();
    if (seg->GetSeqNo() < n) RemoveTrackElements(work, track, seg->GetSeqNo() + 1, n);
    if (log != nullptr) log->RecordSegChange(seg, 1);
    seg->SetEndPoint(at);
    RefreshSeg(seg);
    work.AddStretched(seg);
    return;
  }
  const TTrackElement last = ElementAt(track, n);
  // A selected last element belongs to the edit itself and is not pulled along here.
  if (!last || last.Selected() == 1) return;
  if (last.Seg != nullptr) {
    if (work.Stretch == 1) {
      if (log != nullptr) log->RecordSegChange(last.Seg, 1);
      last.Seg->SetEndPoint(at);
      RefreshSeg(last.Seg);
      work.AddStretched(last.Seg);
    } else {
      AddEndLink(log, track, 2, at, last.Seg->GetEndPoint(), false, 0, 0);
    }
  } else if (last.Fly != nullptr) {
    if (log != nullptr) log->RecordFlyChange(last.Fly, 1);
    last.Fly->SetEndPoint(at);
    RefreshFly(last.Fly);
  } else if (!last.Via->SpansLayer(layer)) {
    AddEndLink(log, track, 2, at, last.Via->GetPosition(), false, 0, 0);
  }
}

std::int32_t TErrorSystem::CommitElements(TCommitWork& work) {
  for (std::int32_t i = 0; i < SelectionSet->GetSelectedPadCount(); ++i) {
    const TElecPad* pad = SelectionSet->GetSelectedPad(i);
    // Pads of components had their tracks led along in CommitComponents. Here only pads without a
    // component are left.
    if (pad->GetComponentID() != 0) continue;
    for (TTrack* t : AttachedTracks) {
      // Both ends are asked in turn, since a track may start and end on the same pad.
      if (t->IsPadAtEnd(1, pad)) ReaimTrackEnd(work, t, 1, pad, true);
      if (t->IsPadAtEnd(2, pad)) ReaimTrackEnd(work, t, 2, pad, true);
    }
  }
  for (TTrack* t : AttachedTracks) FollowEndShape(work, t);

  // Repair comes after all ends have been moved, because it has to see their final places.
  // Smoothing follows repair, and the segment test comes last so that it judges what really stays.
  RefillTrackRepair();
  TrackRepair->Apply(work.Log, work.Mode, work.Stretch);
  if (work.Mode == kOnlinePrevent && work.Stretch == 1) SmoothTrackList(work.ChangedTracks, 2);

  std::int32_t result = 1;
  // Prevent mode always tests. Warn mode tests only as long as the user hasn't accepted a
  // violation.
  const bool tested = work.Mode == kOnlinePrevent || (work.Mode == kOnlineWarn && work.Accepted == 0);
  if (tested && !(work.StretchedSegs.empty() && work.ChangedTracks.empty())) {
    for (auto s = work.StretchedSegs.rbegin(); s != work.StretchedSegs.rend() && result == 1; ++s) {
      // Only a segment its track still holds is tested.
      TSingleNet* net = Document->FindNetById(s->NetID);
      const TTrack* track = net != nullptr ? net->FindTrackByID(s->TrackID) : nullptr;
      // Repair or smoothing may have deleted the noted segment. The track is found again by ID and
      // the pointer is only compared, not followed, until a segment still in the track matches it.
      if (track == nullptr || std::none_of(track->Segments().begin(), track->Segments().end(),
                                           [&](const auto& own) { return own.get() == s->Seg; }))
        continue;
      result = CheckSeg(net, s->Seg);
    }
  }
  work.StretchedSegs.clear();
  NearNets->ClearSelection();
  return result;
}

// The repair system takes the edit's tracks and elements, and the flying lines
// with a selected neighbour on exactly one side.
void TErrorSystem::RefillTrackRepair() {
  // Emptied first, so that nothing from an earlier edit is left in the repair system.
  TrackRepair->Clear();
  auto trackOf = [this](const TBaseAloneRuteFig* f) -> TTrack* {
    TSingleNet* net = Document->FindNetById(f->GetNetID());
    return net != nullptr ? net->FindTrackByID(f->GetTrackID()) : nullptr;
  };
  for (std::int32_t i = 0; i < SelectionSet->GetSelectedTrackCount(); ++i) {
    // Selected tracks are given as a whole. Segments, vias and flying lines carry only IDs, so
    // their track is looked up first, and those without one are skipped.
    TTrack* t = SelectionSet->GetSelectedTrack(i);
    TrackRepair->AddTrack(Document->FindNetById(t->GetNetID()), t);
  }
  for (std::int32_t i = 0; i < SelectionSet->GetSelectedTrackSegCount(); ++i) {
    TTrackSeg* s = SelectionSet->GetSelectedTrackSeg(i);
    if (TTrack* t = trackOf(s)) TrackRepair->AddSegment(t, s);
  }
  for (std::int32_t i = 0; i < SelectionSet->GetSelectedViaCount(); ++i) {
    TElecVia* v = SelectionSet->GetSelectedVia(i);
    if (TTrack* t = trackOf(v)) TrackRepair->AddVia(t, v);
  }
  for (std::int32_t i = 0; i < SelectionSet->GetSelectedSigFlyCount(); ++i) {
    TSigFly* f = SelectionSet->GetSelectedSigFly(i);
    TTrack* t = trackOf(f);
    if (t == nullptr) continue;
    const std::uint8_t before = ElementAt(t, f->GetSeqNo() - 1).Selected();
    const std::uint8_t after = ElementAt(t, f->GetSeqNo() + 1).Selected();
    if ((before == 1) != (after == 1)) TrackRepair->AddFly(t, f);
  }
  // Both steps work on what was gathered above, so they come after the last addition.
  TrackRepair->ResolveEnds();
  TrackRepair->FindDanglingEnds();
}

}  // namespace board
