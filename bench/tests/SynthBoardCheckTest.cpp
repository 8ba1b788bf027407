// The batch rule check on the kept 1,000-part synthetic board, pours filled and
// connections built: the generator keeps 0.2 mm between the copper of different
// nets, so the check finds no clearance fault, only the connections left
// unrouted; a track moved onto a pad of another net is then exactly one clash,
// seen from each net.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "bench/SynthBoard.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace bench {
namespace {

// A record of copper too near another net's copper: a partner object and the
// copper layer of the clash (the SMD and outline records name no layer or no
// partner).
bool IsClearanceRecord(const board::TErrorInfo& e) {
  const bool partner = e.Pad2 != nullptr || e.Via2 != nullptr || e.Segment2 != nullptr || e.Line2 != nullptr ||
                       e.Arc2 != nullptr || e.Circle2 != nullptr || e.Rectangle2 != nullptr || e.Polygon2 != nullptr;
  return partner && e.GetLayer() != 0;
}

struct PouredBoard {
  board::TBrevanDatabase db;
  PouredBoard() {
    TSynthDescription d;
    std::string error;
    EXPECT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
    BuildSynthBoard(d, db);
    board::TDealSmartCopper(&db).RepourBoard(2);
    // The connections, as the connection builder makes them once a board is open:
    // the routed tracks stay, the pads they leave apart get flying lines.
    db.GetNetSystem().ApplyTopologies();
    board::TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
    rules.SetCheckRoute(1);
    rules.SetCheckUnrouted(1);
    rules.SetMaxErrors(1000000);
  }
  std::vector<const board::TErrorInfo*> Clearance(board::TErrorSystem& errors) {
    errors.StartBatchCheck(db, 2);
    std::vector<const board::TErrorInfo*> found;
    for (std::int32_t i = 0; i < errors.GetViolationCount(); ++i)
      if (IsClearanceRecord(*errors.GetViolation(i))) found.push_back(errors.GetViolation(i));
    return found;
  }
};

TEST(SynthBoardCheck, NoClearanceFaultOnlyUnroutedConnections) {
  PouredBoard b;
  board::TErrorSystem errors;
  EXPECT_TRUE(b.Clearance(errors).empty());
  std::int32_t unrouted = 0, open = 0;
  for (std::int32_t i = 0; i < errors.GetViolationCount(); ++i)
    if (errors.GetViolation(i)->GetKind() == board::kErrorUnrouted) ++unrouted;
  const board::TNetClass& nets = *b.db.GetNetSystem().AllNets();
  for (std::int32_t n = 1; n < nets.GetNetCount(); ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t)
      for (const auto& fly : nets.GetNet(n)->GetTrack(t)->FlyLines())
        if (fly->GetPlaneConnected() != 1 && fly->GetCopperConnected() != 1) ++open;
  EXPECT_GT(unrouted, 0);
  EXPECT_EQ(unrouted, open);
}

TEST(SynthBoardCheck, ATrackMovedOntoAnotherNetsPadIsThatOneClash) {
  PouredBoard b;
  const board::TNetClass& nets = *b.db.GetNetSystem().AllNets();
  // The first routed segment on the top layer and a top pad of another net.
  board::TTrackSeg* seg = nullptr;
  board::TElecPad* pad = nullptr;
  for (std::int32_t n = 1; n < nets.GetNetCount() && seg == nullptr; ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount() && seg == nullptr; ++t)
      for (const auto& s : nets.GetNet(n)->GetTrack(t)->Segments())
        if (s->GetLayer() == 1) {
          seg = s.get();
          break;
        }
  ASSERT_NE(seg, nullptr);
  for (std::int32_t n = 1; n < nets.GetNetCount() && pad == nullptr; ++n) {
    const board::TSingleNet* net = nets.GetNet(n);
    if (net->GetNetID() == seg->GetNetID()) continue;
    for (std::int32_t p = 0; p < net->GetPadCount(); ++p)
      if (net->GetPad(p)->HasShapeOn(1)) {
        pad = net->GetPad(p);
        break;
      }
  }
  ASSERT_NE(pad, nullptr);
  // A stub of the track's width lying inside the pad.
  seg->SetStartPoint(pad->GetPosition());
  seg->SetEndPoint(pad->GetPosition());
  seg->UpdateOutline();
  seg->UpdateBox();
  board::TErrorSystem errors;
  const auto found = b.Clearance(errors);
  ASSERT_EQ(found.size(), 2u);  // from the segment's net and from the pad's
  for (const board::TErrorInfo* e : found) {
    EXPECT_EQ(e->GetKind(), board::kErrorPad);
    EXPECT_EQ(e->Pad1, pad);
    EXPECT_EQ(e->Segment2, seg);
    EXPECT_EQ(e->GetLayer(), 1);
  }
}

}  // namespace
}  // namespace bench
