/*
 * Reduces a board's nets to text that can be compared: for each net name, the names of its pads
 * and the pairs of pads its tracks join. The live pads are gathered first, and that map then
 * decides whether a pad pointer held by a net or a track may be read. Each track is walked figure
 * by figure before its ends are named, so a join is reported only for a chain without gaps.
 */
#include "board/model/testing/NetConnections.h"

#include <cstdint>
#include <utility>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::testing {

namespace {

// The live pads of the board's components by address, with their names. A
// pointer is looked up here before it is ever read.
std::map<const TElecPad*, std::string> LivePads(const TBrevanDatabase& board) {
  std::map<const TElecPad*, std::string> pads;
  const TPCBComponentClass* all = board.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; all != nullptr && c < all->GetComponentCount(); ++c) {
    const TPCBComponent* component = all->GetComponent(c);
    // Pads of a component with ID 0 stay out of the map, so a net still listing one gets "<no live
    // pad>".
    if (component == nullptr || component->GetID() == 0) continue;
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      const TElecPad* pad = component->GetPad(p);
      pads[pad] = component->GetDesignator().GetText() + "." + pad->GetPadName();
    }
  }
  return pads;
}

// The point the figure chain reaches from `at` through a figure with the two
// ends given, either way round; false when neither end is there.
bool Through(TPoint& at, TPoint a, TPoint b) {
  if (a == at) {
    at = b;
    return true;
  }
  if (b == at) {
    at = a;
    return true;
  }
  return false;
}

// Walks the figures by sequence number from 1, carrying the point reached so far. With start A, a
// segment stored B to A moves it to B, a via must sit exactly at B and leaves it there, and a
// segment B to C ends at C, which must be the track's end point. A missing number or a track
// without figures counts as broken.
bool Unbroken(const TTrack& track) {
  TPoint at = track.GetStartPoint();
  for (std::int32_t n = 1; n <= track.GetFigCount(); ++n) {
    if (const TTrackSeg* seg = track.FindSegBySeqNo(n)) {
      if (!Through(at, seg->GetStartPoint(), seg->GetEndPoint())) return false;
    } else if (const TSigFly* fly = track.FindFlyBySeqNo(n)) {
      if (!Through(at, fly->GetStartPoint(), fly->GetEndPoint())) return false;
    } else if (const TElecVia* via = track.FindViaBySeqNo(n)) {
      if (via->GetPosition() != at) return false;
    } else {
      return false;
    }
  }
  return track.GetFigCount() > 0 && at == track.GetEndPoint();
}

// Gives "?" unless the pad is live and centred exactly on the track's end; the map lookup must
// precede GetPosition, as the pointer may be stale.
std::string EndName(const std::map<const TElecPad*, std::string>& live, const TElecPad* pad, TPoint at) {
  const auto found = live.find(pad);
  if (pad == nullptr || found == live.end() || pad->GetPosition() != at) return "?";
  return found->second;
}

}  // namespace

TBoardConnections NetConnections(const TBrevanDatabase& board) {
  TBoardConnections connections;
  const std::map<const TElecPad*, std::string> live = LivePads(board);
  const TNetClass* nets = board.GetNetSystem().AllNets();
  std::set<const TElecPad*> listed;
  for (std::int32_t n = 0; nets != nullptr && n < nets->GetNetCount(); ++n) {
    const TSingleNet* net = nets->GetNet(n);
    if (net == nullptr) continue;
    // Creates the entry even for a net without pads or tracks; nets with the same name share one.
    TNetConnections& mine = connections[net->GetName()];
    for (const TElecPad* pad : net->GetPadList()) {
      const auto found = live.find(pad);
      if (found == live.end()) {
        mine.Pads.insert("<no live pad>");
        continue;
      }
      listed.insert(pad);
      std::string name = found->second;
      // A pad whose own net ID or name disagrees with the net listing it gets a suffix, so the
      // mismatch shows in the result.
      if (pad->GetNetID() != net->GetNetID() || pad->GetNetName() != net->GetName())
        name += " (on " + std::to_string(pad->GetNetID()) + " '" + pad->GetNetName() + "')";
      mine.Pads.insert(name);
    }
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      if (!Unbroken(*track)) {
        mine.Joins.insert("broken");
        continue;
      }
      std::string a = EndName(live, track->GetStartPad(), track->GetStartPoint());
      std::string b = EndName(live, track->GetEndPad(), track->GetEndPoint());
      // Ordering the names makes a track's direction irrelevant: "U1.2" to "R1.1" becomes
      // "R1.1-U1.2".
      if (b < a) std::swap(a, b);
      mine.Joins.insert(a + "-" + b);
    }
  }
  // Live pads that no net lists go under a made-up net name, which appears only when there is such
  // a pad.
  for (const auto& [pad, name] : live)
    if (listed.count(pad) == 0) connections["<unlisted>"].Pads.insert(name);
  return connections;
}

std::string ConnectionsText(const TBoardConnections& connections) {
  std::string text;
  for (const auto& [net, c] : connections) {
    text += net + ": pads";
    for (const std::string& pad : c.Pads) text += " " + pad;
    text += "; joins";
    for (const std::string& join : c.Joins) text += " " + join;
    text += "\n";
  }
  return text;
}

}  // namespace board::testing
