#include <gtest/gtest.h>

#include "board/editor/netlist/CopperNets.h"
#include "board/editor/netlist/tests/NetListBoard.h"
#include "board/editor/netlist/tests/NetListFixtures.h"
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

}  // namespace
}  // namespace board
