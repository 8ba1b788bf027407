// The online check of an edit: containment, clearance, then the commit; and the
// pad links and attached tracks a drag collects beforehand.

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/PushRecords.h"
#include "board/model/check/TeardropFit.h"
#include "board/model/check/TrackRepair.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// The two questions differ by the blank after the comma; both are kept as they are.
constexpr std::string_view kContainmentQuestion =
    "The operation violated design rules,whether to cancel this operation ?";
constexpr std::string_view kClearanceQuestion =
    "The operation violated design rules, whether to cancel this operation ?";

// True when the user answers No: keep the violating edit.
bool UserKeepsEdit(std::string_view question) {
  // Any answer other than No counts as cancelling, because the question asks whether to cancel
  // rather than whether to keep.
  return platform::ConfirmYesNo(question) == platform::MsgResult::No;
}

// The test runs in modes 0 and 1 only; in mode 1 a failure may be accepted by
// the user (asked at most once per edit).
bool Passes(std::uint8_t mode, std::uint8_t& accepted, std::string_view question,
            const std::function<std::int32_t()>& test) {
  // In every other mode the test is not even run, so accepted stays as it was and the edit goes
  // on.
  if (mode != kOnlinePrevent && mode != kOnlineWarn) return true;
  if (test() != 0) return true;
  if (mode != kOnlineWarn) return false;
  // An earlier acceptance short-circuits the question. If containment fails and the user answers
  // No, accepted becomes 1, and a clearance failure in the same edit then passes without a second
  // prompt.
  if (accepted == 0 && !UserKeepsEdit(question)) return false;
  accepted = 1;
  return true;
}

// The figure at one end of a track (1 start, 2 end) is selected.
bool EndFigureSelected(const TTrack* track, std::uint8_t end) {
  // Figures are numbered from 1 in sequence, so the last number equals the count: for a track of 5
  // figures, end 2 looks up figure 5. The number may belong to a segment, a via or a flying line,
  // hence the three lookups.
  const std::int32_t n = end == 1 ? 1 : track->GetFigCount();
  if (const TTrackSeg* seg = track->FindSegBySeqNo(n)) return seg->GetSelected() != 0;
  if (const TElecVia* via = track->FindViaBySeqNo(n)) return via->GetSelected() != 0;
  if (const TSigFly* fly = track->FindFlyBySeqNo(n)) return fly->GetSelected() != 0;
  return false;
}

// One record per track and moved pad: a track whose two end pads both move gets
// one record at each end, so that the commit takes both ends along.
bool HasRecord(const TPadLinkList& list, std::int32_t netID, std::int32_t trackID, const TElecPad* pad) {
  // Null entries are skipped, and the pad is compared by pointer, so the same track recorded for
  // another moved pad does not count as a match.
  return std::any_of(list.begin(), list.end(), [&](const std::unique_ptr<TPadLocRecord>& r) {
    return r != nullptr && r->GetFly()->GetNetID() == netID && r->GetFly()->GetTrackID() == trackID &&
           r->GetMovedPad() == pad;
  });
}

}  // namespace

// Returns what CommitEdit kept, or 0 when a check refuses; LastRefusal then names the stage that
// stopped the edit. Clearance is not tested once containment has refused.
std::int32_t TErrorSystem::CheckEdit(TBrevanDatabase* document, TBrevanSelection* selection, TCommandManger* scratch,
                                     TPadLinkList* moveList, std::uint8_t mode, std::uint8_t stretch) {
  // The checks below take no arguments, so the document and selection must be stored in the
  // members before either runs.
  BeginMove(document, selection);
  std::uint8_t accepted = 0;
  // The reason is set before its stage runs, so a failing stage can simply fall through and leave
  // the right value behind.
  LastRefusal = TEditRefusal::OutsideBoard;
  if (Passes(mode, accepted, kContainmentQuestion, [this] { return CheckBoardContainment(); })) {
    LastRefusal = TEditRefusal::Clearance;
    if (Passes(mode, accepted, kClearanceQuestion, [this] { return CheckEditedClearances(); })) {
      if (scratch != nullptr) scratch->Clear();
      // accepted is 1 here if the user chose to keep a violation, and the commit is told so.
      const std::int32_t kept = CommitEdit(scratch, moveList, accepted, stretch, mode);
      // A commit that kept nothing must not leave half-gathered commands in the scratch manager.
      if (kept == 0 && scratch != nullptr) scratch->Clear();
      LastRefusal = kept == 0 ? TEditRefusal::Commit : TEditRefusal::None;
      return kept;
    }
  }
  // Reached when either check refuses, so flying lines hidden for the drag become visible again.
  RestoreMoveLinks(moveList);
  return 0;
}

// A null document is stored as well, but TrackRepair then keeps the classes it was given before.
void TErrorSystem::BeginMove(TBrevanDatabase* document, TBrevanSelection* selection) {
  Document = document;
  SelectionSet = selection;
  if (document != nullptr)
    TrackRepair->SetClasses(document->GetComponentSystem().AllComponents(), document->GetNetSystem().AllNets());
}

// Appends to moveList without clearing it; HasRecord keeps a repeated call from adding the same
// link twice. With a null list or no selected component the link part is skipped and PadLinks
// keeps its former content, while the attached tracks are still collected.
void TErrorSystem::CollectMoveLinks(TPadLinkList* moveList, std::uint8_t hide) {
  if (Document == nullptr || SelectionSet == nullptr) return;
  TBrevanSelection& s = *SelectionSet;
  if (moveList != nullptr && s.GetSelectedComponentCount() > 0) {
    PadLinks.clear();
    for (std::int32_t c = 0; c < s.GetSelectedComponentCount(); ++c) {
      const TPCBComponent* component = s.GetSelectedComponent(c);
      for (std::int32_t i = 0; i < component->GetPadCount(); ++i)
        if (TElecPad* pad = component->GetPad(i); pad != nullptr && pad->GetNetID() != 0) PadLinks.push_back(pad);
    }
    // Pads of locked nets get no links. A pad whose net cannot be found stays in the list here and
    // is passed over by the null checks in the loops below.
    std::erase_if(PadLinks, [&](const TElecPad* pad) {
      const TSingleNet* net = Document->FindNetById(pad->GetNetID());
      return net != nullptr && net->GetLocked() != 0;
    });
    // The moved pads by key: a large net's candidates are sifted against them
    // once per record.
    std::unordered_set<std::uint64_t> moved;
    for (const TElecPad* pad : PadLinks) moved.insert(pad->SamePadKey());
    // The tracks joined at each moved pad, as CollectConnectedTracksAtPad lists
    // them (those starting there, then those ending there, each in the net's
    // order), from one walk of each net's tracks.
    struct TTracksAtPad {
      TTrackRefs Starts, Ends;
    };
    std::unordered_map<std::uint64_t, TTracksAtPad> atPad;
    std::unordered_set<std::int32_t> walked;
    for (const TElecPad* pad : PadLinks) {
      const TSingleNet* net = Document->FindNetById(pad->GetNetID());
      // insert reports false for a net already seen, so ten moved pads on one net still cost a
      // single walk of its tracks.
      if (net == nullptr || net->GetNetID() == 0 || !walked.insert(net->GetNetID()).second) continue;
      for (std::int32_t k = 0; k < net->GetTrackCount(); ++k) {
        TTrack* track = net->GetTrack(k);
        const TElecPad* start = track->GetStartPad();
        const TElecPad* end = track->GetEndPad();
        if (start != nullptr && moved.count(start->SamePadKey()) != 0 && track->IsEndConnected(1))
          atPad[start->SamePadKey()].Starts.push_back(track);
        // A track that starts and ends at the same pad is already listed under Starts; without the
        // IsSamePad test it would appear twice and count as two tracks leaving the pad.
        if (end != nullptr && moved.count(end->SamePadKey()) != 0 && !end->IsSamePad(start) && track->IsEndConnected(2))
          atPad[end->SamePadKey()].Ends.push_back(track);
      }
    }
    // The unmoved pads of each net a flying line may snap to, gathered once per net.
    std::unordered_map<std::int32_t, std::shared_ptr<const TPadCandidates>> candidates;
    // Returns null for a net of fewer than three pads: besides the moved pad and the far pad,
    // which is passed separately, there is nothing to choose from. Otherwise the records of one
    // net share a single set.
    const auto candidatesOf = [&](const TSingleNet* net) -> std::shared_ptr<const TPadCandidates> {
      if (net->GetPadCount() < 3) return nullptr;
      auto& shared = candidates[net->GetNetID()];
      if (!shared) shared = std::make_shared<const TPadCandidates>(*net, moved);
      return shared;
    };
    for (TElecPad* pad : PadLinks) {
      const TSingleNet* net = Document->FindNetById(pad->GetNetID());
      if (net == nullptr || net->GetNetID() == 0) continue;
      const auto found = atPad.find(pad->SamePadKey());
      TTrackRefs starts, ends;
      if (found != atPad.end()) {
        starts = found->second.Starts;
        ends = found->second.Ends;
      }
      // Counted before the lists are merged and before selected tracks are skipped, so it is the
      // number of all tracks joined at the pad.
      const std::size_t leaving = starts.size() + ends.size();
      starts.insert(starts.end(), ends.begin(), ends.end());
      for (TTrack* track : starts) {
        if (track->GetSelected() != 0 || HasRecord(*moveList, net->GetNetID(), track->GetTrackID(), pad)) continue;
        auto record = std::make_unique<TPadLocRecord>();
        TSigFly* fly = record->GetFly();
        fly->SetNetID(net->GetNetID());
        fly->SetTrackID(track->GetTrackID());
        // Both points begin at the pad, so the link starts with zero length.
        fly->SetStartPoint(pad->GetPosition());
        fly->SetEndPoint(pad->GetPosition());
        record->SetMovedPad(pad);
        TElecPad* start = track->GetStartPad();
        TElecPad* end = track->GetEndPad();
        // The track is nothing but one unrouted flying line. Tracks with segments or vias still
        // get a record, but no far pad, and they keep the record's initial mode.
        const bool onlyFly = track->GetSegCount() == 0 && track->GetViaCount() == 0 && track->GetFlyCount() == 1;
        if (onlyFly && start != nullptr && end != nullptr) {
          TElecPad* far = start == pad ? end : start;
          record->SetFarPad(far);
          // The line may change its target only if it is the pad's sole track and its far pad
          // stays put. With one track at the pad and an unmoved far pad, leaving is 1 and the link
          // follows the nearest candidate; with a second track leaving is 2 and it stays fixed.
          if (leaving < 2 && moved.count(far->SamePadKey()) == 0) {
            record->SetMode(kLinkFollowNearest);
            record->AddCandidates(far, candidatesOf(net));
          } else {
            record->SetMode(kLinkFixed);
          }
        }
        // Taken before the move, which empties record. The object itself stays at its address when
        // the list grows, so the pointer holds as long as the list keeps the record.
        LastPadLink = record.get();
        moveList->push_back(std::move(record));
      }
    }
    if (hide == 1) HideMoveLinks(moveList);
  }
  // Runs for selections without components too, since free pads and primitives can also drag
  // tracks.
  CollectAttachedTracks();
}

// The unselected tracks of unlocked nets whose end is joined to a free pad or a
// netted primitive of the edit, unless the figure at that end is selected too.
void TErrorSystem::CollectAttachedTracks() {
  AttachedTracks.clear();
  TBrevanSelection& s = *SelectionSet;
  const auto take = [&](TTrack* track, std::uint8_t end) {
    if (track->GetSelected() != 0 || EndFigureSelected(track, end)) return;
    // One track can be reached through several selected items, for instance a pad at each end, but
    // is listed once.
    if (std::find(AttachedTracks.begin(), AttachedTracks.end(), track) == AttachedTracks.end())
      AttachedTracks.push_back(track);
  };
  const auto unlockedNet = [&](std::int32_t id) -> TSingleNet* {
    TSingleNet* net = Document->FindNetById(id);
    return net != nullptr && net->GetLocked() == 0 ? net : nullptr;
  };
  for (std::int32_t i = 0; i < s.GetSelectedPadCount(); ++i) {
    const TElecPad* pad = s.GetSelectedPad(i);
    const TSingleNet* net = unlockedNet(pad->GetNetID());
    if (net == nullptr) continue;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      TTrack* track = net->GetTrack(t);
      // GetPadEnd gives 0 when the pad is at neither end of the track; otherwise the number is the
      // end that take examines.
      const std::uint8_t end = track->GetPadEnd(pad);
      if (end != 0 && track->IsEndConnected(end)) take(track, end);
    }
  }
  // Kind codes of the track's end shape: 1 line, 2 arc, 3 circle, 4 rectangle, 5 polygon.
  const auto shapeEnds = [&](const auto* shape, std::uint8_t kind, bool joined) {
    if (shape->GetNetID() == 0) return;
    const TSingleNet* net = unlockedNet(shape->GetNetID());
    if (net == nullptr) return;
    TTrackRefs tracks;
    // A track meets a shape at its end 2, so that is the end tested and passed on here.
    net->CollectTracksEndingOnShape(&tracks, kind, shape->GetId());
    for (TTrack* track : tracks)
      if (!joined || track->IsEndConnected(2)) take(track, 2);
  };
  for (std::int32_t i = 0; i < s.GetArcCount(); ++i) shapeEnds(s.GetArc(i), 2, true);
  for (std::int32_t i = 0; i < s.GetCircleCount(); ++i) shapeEnds(s.GetCircle(i), 3, true);
  for (std::int32_t i = 0; i < s.GetLineCount(); ++i) shapeEnds(s.GetLine(i), 1, true);
  // Rectangles and polygons pass false: their tracks are taken without asking IsEndConnected,
  // unlike those of arcs, circles and lines.
  for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i) shapeEnds(s.GetRectangle(i), 4, false);
  for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i) shapeEnds(s.GetPolygon(i), 5, false);
}

// Finds the track's real flying line from the ids in the record, so a net or track that no longer
// exists yields null instead of a stale pointer. net is written only on success, and may be null
// when the caller does not need it.
TSigFly* TErrorSystem::FirstLinkFly(const TPadLocRecord& record, TSingleNet** net) const {
  if (Document == nullptr) return nullptr;
  const TSigFly* link = record.GetFly();
  TSingleNet* owner = Document->FindNetById(link->GetNetID());
  if (owner == nullptr || owner->GetNetID() == 0) return nullptr;
  const TTrack* track = owner->FindTrackByID(link->GetTrackID());
  if (track == nullptr || track->GetFlyCount() == 0) return nullptr;
  if (net != nullptr) *net = owner;
  return track->GetFly(0);
}

void TErrorSystem::HideMoveLinks(TPadLinkList* moveList) {
  if (moveList == nullptr || Document == nullptr) return;
  const TColorValue area = Document->GetSystemColor().GetBoardAreaColor();
  for (const auto& record : *moveList) {
    // Records in any other mode belong to tracks that are not a lone flying line, and their
    // figures are left alone.
    if (record == nullptr || (record->GetMode() != kLinkFollowNearest && record->GetMode() != kLinkFixed)) continue;
    TSigFly* fly = FirstLinkFly(*record, nullptr);
    if (fly == nullptr) continue;
    // Drawing in the board area's colour makes the line vanish against the background.
    fly->Draw(area, 1, 1, 0);
    fly->Draw(area, 1, 0, 0);
    // Kept in the record so that RestoreMoveLinks can put the same visibility back.
    record->SetDisplayFlag(fly->GetVisible());
  }
}

// Adds to boxes without clearing it, so a caller can gather several lists into one vector. Links
// whose track is gone add no box.
void TErrorSystem::GetMoveLinkBoxes(const TPadLinkList* moveList, std::vector<TRect>& boxes) const {
  if (moveList == nullptr || Document == nullptr) return;
  for (const auto& record : *moveList) {
    if (record == nullptr || (record->GetMode() != kLinkFollowNearest && record->GetMode() != kLinkFixed)) continue;
    TSigFly* fly = FirstLinkFly(*record, nullptr);
    if (fly == nullptr) continue;
    TRect box{0, 0, 0, 0};
    fly->GetBox(1, box);
    boxes.push_back(box);
  }
}

// The counterpart of HideMoveLinks: it picks records by the same modes and relies on the display
// flag stored there.
void TErrorSystem::RestoreMoveLinks(TPadLinkList* moveList) {
  if (moveList == nullptr) return;
  for (const auto& record : *moveList) {
    if (record == nullptr || (record->GetMode() != kLinkFollowNearest && record->GetMode() != kLinkFixed)) continue;
    TSingleNet* net = nullptr;
    TSigFly* fly = FirstLinkFly(*record, &net);
    if (fly == nullptr) continue;
    // Visibility goes back before the line is drawn in its net's colour and repainted from the
    // buffer.
    fly->SetVisible(record->GetDisplayFlag());
    fly->Draw(net->GetColor(), net->GetUseOwnColor(), 1, 0);
    fly->RepaintFromBuffer(GetCurrentClientHeight());
  }
}

void TErrorSystem::CheckTeardrops(TBrevanDatabase* document, std::uint8_t mode) {
  // Replaces the stored document even when it is null, but leaves SelectionSet as it was.
  Document = document;
  if (document != nullptr) FitTeardrops(*document, mode);
}

}  // namespace board
