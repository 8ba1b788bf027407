// A board opened from its file is the board that was saved: the kept 1,000-part
// synthetic board and the board of every object kind are saved through the snapshot
// and the board saver, opened by the editor's route, and compared object for object;
// both are then poured and checked, and give the same pieces element for element and
// the same violation records in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "outside/Tovrin/Tovrin.h"

namespace bench {
namespace {

using board::TBrevanDatabase;

// The board as the saver receives it: copied into a new snapshot and written by the
// outside saver, as the editor saves.
void Save(TBrevanDatabase& db, const std::string& folder, const std::string& name) {
  board::TPureBrevanDatabase snapshot;
  board::CopyDatabaseToSnapshot(&db, &snapshot);
  ASSERT_EQ(SaveBrevanToFile(&snapshot, kTovrinBoard, folder.c_str(), name.c_str(), 0, 0), 1);
}

// The connection builder moves a net's pads (the root of its topology first, or the
// pads in chain order); the file keeps pads with their components, so an opened net
// lists its pads in component and pad order. The saved board is given that order, so
// that what depends on it (the order of a pour's holes, of the check's records) can
// be compared element for element.
void ListPadsAsOpened(TBrevanDatabase& db) {
  std::map<const board::TElecPad*, std::pair<std::int32_t, std::int32_t>> place;
  const board::TPCBComponentClass& components = *db.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < components.GetComponentCount(); ++c)
    for (std::int32_t p = 0; p < components.GetComponent(c)->GetPadCount(); ++p)
      place[components.GetComponent(c)->GetPad(p)] = {c, p};
  const board::TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    board::TSingleNet& net = *nets.GetNet(n);
    std::vector<board::TElecPad*> pads = net.GetPadList();
    std::stable_sort(pads.begin(), pads.end(), [&](const auto* a, const auto* b) { return place[a] < place[b]; });
    net.ClearPads();
    for (board::TElecPad* pad : pads) net.AddPad(pad);
  }
}

std::string Id(std::int32_t net, std::int32_t track, std::int32_t seq) {
  return std::to_string(net) + ":" + std::to_string(track) + ":" + std::to_string(seq);
}

// A violation record as text: its kind, layer, texts, marker and values, and every
// object it names by the identifiers that two boards share.
std::string Describe(const board::TErrorInfo& e) {
  std::string text = std::to_string(e.GetKind()) + " L" + std::to_string(e.GetLayer()) + " " + e.GetMessage() +
                     " [" + e.GetSeverity() + "] at " + std::to_string(e.GetMarker().X) + "," +
                     std::to_string(e.GetMarker().Y) + " " + std::to_string(e.GetValue()) + "/" +
                     std::to_string(e.GetMaxValue());
  const auto pad = [](const board::TElecPad* p) {
    return p == nullptr ? std::string("-") : std::to_string(p->GetComponentID()) + ":" + std::to_string(p->GetPadID());
  };
  const auto figure = [](const auto* f) {
    return f == nullptr ? std::string("-") : Id(f->GetNetID(), f->GetTrackID(), f->GetSeqNo());
  };
  const auto shape = [](const auto* s) {
    return s == nullptr ? std::string("-") : std::to_string(s->GetNetID()) + ":" + std::to_string(s->GetId());
  };
  text += " track " + (e.Track == nullptr ? std::string("-") : Id(e.Track->GetNetID(), e.Track->GetTrackID(), 0));
  text += " components " + (e.Component1 == nullptr ? std::string("-") : std::to_string(e.Component1->GetID())) +
          "," + (e.Component2 == nullptr ? std::string("-") : std::to_string(e.Component2->GetID()));
  text += " pads " + pad(e.Pad1) + "," + pad(e.Pad2);
  text += " vias " + figure(e.Via1) + "," + figure(e.Via2);
  text += " segments " + figure(e.Segment1) + "," + figure(e.Segment2);
  text += " shapes " + shape(e.Line1) + shape(e.Arc1) + shape(e.Circle1) + shape(e.Rectangle1) + shape(e.Polygon1) +
          "," + shape(e.Line2) + shape(e.Arc2) + shape(e.Circle2) + shape(e.Rectangle2) + shape(e.Polygon2);
  return text;
}

std::vector<std::string> Check(TBrevanDatabase& db) {
  board::TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
  rules.SetCheckRoute(1);
  rules.SetCheckUnrouted(1);
  rules.SetMaxErrors(1000000);
  board::TErrorSystem errors;
  errors.StartBatchCheck(db, 2);
  std::vector<std::string> records;
  for (std::int32_t i = 0; i < errors.GetViolationCount(); ++i) records.push_back(Describe(*errors.GetViolation(i)));
  return records;
}

// The first record where the two lists part, for a failure message.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "none";
  return "record " + std::to_string(i) + ": " + (i < a.size() ? a[i] : "(none)") + " | " +
         (i < b.size() ? b[i] : "(none)");
}

// Both boards poured and checked: the same pieces and the same records.
void ExpectSamePourAndCheck(TBrevanDatabase& saved, TBrevanDatabase& opened) {
  board::TDealSmartCopper(&saved).RepourBoard(2);
  board::TDealSmartCopper(&opened).RepourBoard(2);
  const auto pours = board::testing::ComparePours(saved, opened);
  EXPECT_TRUE(pours.Empty()) << pours.Text();
  const std::vector<std::string> savedRecords = Check(saved);
  const std::vector<std::string> openedRecords = Check(opened);
  EXPECT_FALSE(savedRecords.empty());
  EXPECT_EQ(savedRecords.size(), openedRecords.size());
  EXPECT_TRUE(savedRecords == openedRecords) << FirstDifference(savedRecords, openedRecords);
}

std::int32_t PieceCount(const TBrevanDatabase& db) {
  std::int32_t pieces = 0;
  const board::TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) pieces += pours.GetSmartCopper(i)->GetSmallCopperCount();
  return pieces;
}

TEST(OpenBoard, TheSyntheticBoardOpensAsItWasSaved) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  // The board as the editor holds it: built, its connections made, poured.
  TBrevanDatabase saved;
  BuildSynthBoard(d, saved);
  saved.GetNetSystem().ApplyTopologies();
  ListPadsAsOpened(saved);
  board::TDealSmartCopper(&saved).RepourBoard(2);
  const std::int32_t pieces = PieceCount(saved);
  EXPECT_GT(pieces, 300);

  board::testing::TTempFolder folder;
  Save(saved, folder.Folder(), "synth.Brevan");
  const std::unique_ptr<TBrevanDatabase> opened = board::OpenBoardFile(folder.Folder(), "synth.Brevan");
  ASSERT_NE(opened, nullptr);
  const auto differences = board::testing::CompareBoards(saved, *opened);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
  EXPECT_EQ(PieceCount(*opened), pieces);

  ExpectSamePourAndCheck(saved, *opened);
  EXPECT_EQ(PieceCount(*opened), pieces);
}

// The kept 1,000-part board saved as built, without connections: opened from its
// file and from its snapshot alone, every net keeps the pads the description gives
// it, "No Net" holds only the pads of no net, and every net's pads are joined by
// the connections the open builds.
TEST(OpenBoard, ABoardSavedWithoutConnectionsKeepsItsNets) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  std::map<std::string, std::int32_t> padsOfNet;
  for (const TSynthPin& pin : d.Pins) ++padsOfNet[pin.Net];
  const auto freePads = static_cast<std::int32_t>(d.CountPlacedPads() - static_cast<std::int64_t>(d.Pins.size()));
  TBrevanDatabase saved;
  BuildSynthBoard(d, saved);

  board::testing::TTempFolder folder;
  Save(saved, folder.Folder(), "bare.Brevan");
  std::vector<std::unique_ptr<TBrevanDatabase>> opened;
  opened.push_back(board::OpenBoardFile(folder.Folder(), "bare.Brevan"));
  ASSERT_NE(opened.back(), nullptr);
  board::TPureBrevanDatabase snapshot;
  board::CopyDatabaseToSnapshot(&saved, &snapshot);
  opened.push_back(std::make_unique<TBrevanDatabase>());
  board::CopySnapshotToDatabase(opened.back().get(), &snapshot);
  board::PrepareOpenedDatabase(*opened.back());

  for (std::size_t k = 0; k < opened.size(); ++k) {
    const char* route = k == 0 ? "file" : "snapshot";
    const board::TNetClass& nets = *opened[k]->GetNetSystem().AllNets();
    EXPECT_EQ(nets.GetNet(0)->GetPadCount(), freePads) << route;
    std::int32_t kept = 0;
    std::int32_t apart = 0;
    for (std::int32_t n = 1; n < nets.GetNetCount(); ++n) {
      const board::TSingleNet& net = *nets.GetNet(n);
      if (net.GetPadCount() == 0) continue;
      ++kept;
      EXPECT_EQ(net.GetPadCount(), padsOfNet[net.GetName()]) << route << " " << net.GetName();
      // The pads' groups as the net's tracks join them.
      std::map<const board::TElecPad*, const board::TElecPad*> parent;
      const auto root = [&](const board::TElecPad* p) {
        while (parent.count(p) != 0 && parent[p] != p) p = parent[p];
        return p;
      };
      for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
        const board::TTrack& track = *net.GetTrack(t);
        if (track.GetStartPad() != nullptr && track.GetEndPad() != nullptr)
          parent[root(track.GetStartPad())] = root(track.GetEndPad());
      }
      for (std::int32_t p = 1; p < net.GetPadCount(); ++p)
        if (root(net.GetPad(p)) != root(net.GetPad(0))) {
          ++apart;
          break;
        }
    }
    EXPECT_EQ(kept, static_cast<std::int32_t>(padsOfNet.size())) << route;
    EXPECT_EQ(apart, 0) << route;
  }
}

TEST(OpenBoard, TheBoardOfEveryKindOpensAsItWasSaved) {
  board::testing::TTempFolder folder;
  std::string error;
  ASSERT_TRUE(board::SaveBoardFile(*board::testing::EveryKindBoard(), folder.File("every.Brevan"), &error)) << error;
  const std::unique_ptr<TBrevanDatabase> saved = board::OpenBoardFile(folder.Folder(), "every.Brevan");
  ASSERT_NE(saved, nullptr);
  Save(*saved, folder.Folder(), "again.Brevan");
  const std::unique_ptr<TBrevanDatabase> opened = board::OpenBoardFile(folder.Folder(), "again.Brevan");
  ASSERT_NE(opened, nullptr);
  const auto differences = board::testing::CompareBoards(*saved, *opened);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
  ExpectSamePourAndCheck(*saved, *opened);
}

}  // namespace
}  // namespace bench
