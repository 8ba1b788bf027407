#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "board/editor/netlist/CopperNets.h"
#include "board/editor/netlist/tests/NetListBoard.h"
#include "board/editor/netlist/tests/NetListFixtures.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using testing::FileText;
using testing::PadOf;
using testing::TScratchFolder;

void AddLine(TSingleNet& net, TPoint a, TPoint b) {
  TPCBLine line;
  line.SetStartPoint(a);
  line.SetEndPoint(b);
  line.SetWidth(100000);
  line.SetLayer(1);
  net.AddLine(&line, 0);
}

// The small board without nets, drawn with "No Net" copper: a line from R1 pad 1 up
// to an arc that ends on C3 pad 1 (the two touch where they meet); a line down from
// C3 pad 2; an island line far off. R1 pad 2 touches nothing.
std::unique_ptr<TBrevanDatabase> DrawnBoard() {
  auto db = testing::SmallBoard(false);
  TSingleNet& noNet = *db->GetNetSystem().FindNetByID(0);
  AddLine(noNet, {0, 0}, {0, 1500000});
  AddLine(noNet, {1000000, 3000000}, {1000000, 2000000});
  AddLine(noNet, {5000000, 0}, {6000000, 0});
  TPCBArc arc;
  arc.SetGeometry({0, 2250000}, 750000, 2700000, 900000);
  arc.SetEndPoints({0, 1500000}, {0, 3000000});
  arc.SetWidth(100000);
  arc.SetLayer(1);
  noNet.AddArc(&arc, 0);
  return db;
}

void ExpectAllPadsBackOnNoNet(TBrevanDatabase& db) {
  for (const auto& [designator, pad] : {std::pair{"R1", "1"}, {"R1", "2"}, {"C3", "1"}, {"C3", "2"}}) {
    EXPECT_EQ(PadOf(db, designator, pad)->GetNetID(), 0) << designator << "." << pad;
    EXPECT_EQ(PadOf(db, designator, pad)->GetNetName(), "No Net") << designator << "." << pad;
  }
}

TEST(CopperNets, TouchingCopperAndItsPadsBecomeNumberedNetsAndThePadsComeBack) {
  const auto db = DrawnBoard();
  TCheckSettings settings;
  settings.SetLayers(&db->GetLayerStack());
  {
    TCopperNets groups(settings);
    groups.BuildCopperNets(db->GetNetSystem().FindNetByID(0));
    const std::vector<TSingleNet*> nets = groups.Nets();
    // Pads are taken from the last: C3 pad 2 forms the first surviving group, then R1
    // pad 1 joins the line-and-arc group of C3 pad 1; the island has no pad.
    ASSERT_EQ(nets.size(), 2u);
    EXPECT_EQ(nets[0]->GetName(), "NewNet 1");
    ASSERT_EQ(nets[0]->GetPadCount(), 1);
    EXPECT_EQ(nets[0]->GetPad(0), PadOf(*db, "C3", "2"));
    EXPECT_EQ(nets[1]->GetName(), "NewNet 2");
    EXPECT_EQ(nets[1]->GetNetID(), 2);
    ASSERT_EQ(nets[1]->GetPadCount(), 2);
    EXPECT_EQ(nets[1]->GetPad(0), PadOf(*db, "R1", "1"));
    EXPECT_EQ(nets[1]->GetPad(1), PadOf(*db, "C3", "1"));
    EXPECT_EQ(nets[1]->GetShapeCount(0), 2);
    // While they exist the pads carry the temporary nets.
    EXPECT_EQ(PadOf(*db, "C3", "1")->GetNetName(), "NewNet 2");
    EXPECT_EQ(PadOf(*db, "R1", "2")->GetNetID(), 0);
  }
  ExpectAllPadsBackOnNoNet(*db);
  // The board's own copper is untouched.
  EXPECT_EQ(db->GetNetSystem().FindNetByID(0)->GetShapeCount(0), 4);
  EXPECT_EQ(db->GetNetSystem().FindNetByID(0)->GetPadCount(), 4);
}

TEST(CopperNets, NothingForANetOtherThanNoNetOrWithoutCopper) {
  const auto withNets = testing::SmallBoard(true);
  TCheckSettings settings;
  settings.SetLayers(&withNets->GetLayerStack());
  TCopperNets groups(settings);
  groups.BuildCopperNets(withNets->GetNetSystem().AllNets()->FindNetByName("GND"));
  EXPECT_TRUE(groups.Nets().empty());
  groups.BuildCopperNets(withNets->GetNetSystem().FindNetByID(0));
  EXPECT_TRUE(groups.Nets().empty());
}

TEST(CopperNets, TheExportWritesTheGroupsAndHandsThePadsBackOnEveryPath) {
  const auto db = DrawnBoard();
  TScratchFolder folder;
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);

  const std::string written = (folder.Path / "copper.net").string();
  std::string message;
  EXPECT_EQ(ExportCopperNetList(
                *db,
                [&](std::string& path, bool& asText) {
                  path = written;
                  asText = true;
                  return true;
                },
                &message),
            TNetListSave::Written)
      << message;
  EXPECT_EQ(FileText(written),
            "[\r\nR1\r\nAXIAL0.4\r\n10K\r\n\r\n\r\n\r\n]\r\n"
            "[\r\nC3\r\nRAD0.1\r\n\xD6\xD0\r\n\r\n\r\n\r\n]\r\n"
            "(\r\nNewNet 1\r\nC3-2\r\n)\r\n"
            "(\r\nNewNet 2\r\nR1-1\r\nC3-1\r\n)\r\n");
  ExpectAllPadsBackOnNoNet(*db);

  // A refused write (no such folder): reported, and no pad keeps a temporary net.
  const std::string refused = (folder.Path / "missing" / "copper.net").string();
  EXPECT_EQ(ExportCopperNetList(
                *db,
                [&](std::string& path, bool& asText) {
                  path = refused;
                  asText = false;
                  return true;
                },
                &message),
            TNetListSave::Failed);
  EXPECT_FALSE(message.empty());
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].Icon, platform::MsgIcon::Error);
  ExpectAllPadsBackOnNoNet(*db);

  // A cancelled file dialog: the groups were built and are freed all the same.
  bool asked = false;
  EXPECT_EQ(ExportCopperNetList(*db,
                                [&](std::string&, bool&) {
                                  asked = true;
                                  EXPECT_EQ(PadOf(*db, "C3", "2")->GetNetName(), "NewNet 1");
                                  return false;
                                }),
            TNetListSave::Declined);
  EXPECT_TRUE(asked);
  ExpectAllPadsBackOnNoNet(*db);
}

// A grid of pads of every shape (round, horizontal and vertical obround, square,
// flat rectangle), 200 mil apart, joined by "No Net" lines between neighbours in a
// row and bridges between rows, drawn at random; islands without pads lie apart. The
// nets expected follow from the lines drawn alone (a union of the pads each line
// joins), not from any geometry: lines run centre to centre and meet other copper
// only at pad centres.
struct TGridBoard {
  TBrevanDatabase Db;
  std::vector<TElecPad*> Pads;  // row by row
  std::vector<std::set<TElecPad*>> Expected;
  std::int32_t Lines = 0;

  TGridBoard(int rows, int columns, unsigned seed) {
    static constexpr std::int32_t kSizes[5][2] = {
        {620000, 620000}, {800000, 400000}, {400000, 800000}, {600000, 600000}, {700000, 400000}};
    static constexpr std::uint8_t kKinds[5] = {kPanRound, kPanRound, kPanRound, kPanRectangle, kPanRectangle};
    constexpr std::int32_t kPitch = 2000000;
    TFotrelDatabase& library = Db.GetFootprintLibrary();
    TSingleNet& noNet = *Db.GetNetSystem().FindNetByID(0);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; c += 2) {
        const std::int32_t id = library.NewFootprint();
        TFootprint* footprint = library.FindFootprintByID(id);
        footprint->SetName("F" + std::to_string(r) + "_" + std::to_string(c));
        for (int k = 0; k < 2; ++k) {
          TPad* pad = footprint->AddNewPad();
          pad->SetDesignator(std::to_string(k + 1));
          pad->SetLocation({k * kPitch, 0});
          TPadModule* stack = footprint->GetPadModuleSystem().FindById(pad->GetPadStackId());
          stack->ClearPans();
          TPan shape;
          const int kind = (c + k + r) % 5;
          shape.SetXSize(kSizes[kind][0]);
          shape.SetYSize(kSizes[kind][1]);
          shape.SetShape(kKinds[kind]);
          stack->AddPan(&shape, 0);
        }
        TPCBComponent* component = Db.GetComponentSystem().AllComponents()->AddNewComponent();
        component->SetFootprintID(id);
        component->MoveTo({c * kPitch, r * kPitch});
        testing::UpdatePadOutlines(*component);
        component->GetDesignator().SetText("U" + std::to_string(r * columns + c));
        for (int k = 0; k < 2; ++k) {
          Pads.push_back(component->FindPadByName(std::to_string(k + 1)));
          noNet.AddPad(Pads.back());
        }
      }
    std::vector<int> parent(Pads.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](int i) {
      while (parent[i] != i) i = parent[i] = parent[parent[i]];
      return i;
    };
    std::vector<bool> joined(Pads.size(), false);
    std::mt19937 random(seed);
    const auto join = [&](int a, int b) {
      AddLine(noNet, Pads[a]->GetPosition(), Pads[b]->GetPosition());
      ++Lines;
      parent[root(a)] = root(b);
      joined[a] = joined[b] = true;
    };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c + 1 < columns; ++c)
        if (random() % 3 != 0) join(r * columns + c, r * columns + c + 1);
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c < columns; ++c)
        if (random() % 6 == 0) join(r * columns + c, (r + 1) * columns + c);
    AddLine(noNet, {-5000000, -5000000}, {-3000000, -5000000});
    AddLine(noNet, {-3000000, -5000000}, {-3000000, -3000000});

    std::map<int, std::set<TElecPad*>> groups;
    for (std::size_t i = 0; i < Pads.size(); ++i)
      if (joined[i]) groups[root(static_cast<int>(i))].insert(Pads[i]);
    for (auto& [key, pads] : groups) Expected.push_back(std::move(pads));
  }
};

TEST(CopperNets, OnAGridOfEveryPadShapeTheNetsAreExactlyThePadsTheLinesJoin) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    TGridBoard board(8, 12, seed);
    TCheckSettings settings;
    settings.SetLayers(&board.Db.GetLayerStack());
    {
      TCopperNets groups(settings);
      groups.BuildCopperNets(board.Db.GetNetSystem().FindNetByID(0));
      std::set<std::set<TElecPad*>> found, expected(board.Expected.begin(), board.Expected.end());
      std::int32_t number = 0;
      for (const TSingleNet* net : groups.Nets()) {
        EXPECT_EQ(net->GetName(), "NewNet " + std::to_string(++number));
        found.insert(std::set<TElecPad*>(net->GetPadList().begin(), net->GetPadList().end()));
        for (const TElecPad* pad : net->GetPadList()) EXPECT_EQ(pad->GetNetID(), net->GetNetID());
      }
      EXPECT_EQ(found, expected) << "seed " << seed;
    }
    for (const TElecPad* pad : board.Pads) {
      EXPECT_EQ(pad->GetNetID(), 0);
      EXPECT_EQ(pad->GetNetName(), "No Net");
    }
  }
}

}  // namespace
}  // namespace board
