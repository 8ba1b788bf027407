// Opening a board file into a live board as the editor opens it: what the file does
// not keep is built again (boxes and outlines, rule links, the board extents, the
// nets of pours and planes, the board outline's number, connections of nets left
// apart), and a board of every object kind opened, saved and opened again is the
// same board, object for object, and pours to the same pieces.

#include "board/model/document/OpenBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using testing::TTempFolder;

// Saved through the snapshot and the writer, then opened by the editor's route.
std::unique_ptr<TBrevanDatabase> SaveAndOpen(TBrevanDatabase& db, const TTempFolder& folder) {
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&db, &snapshot);
  std::string error;
  EXPECT_TRUE(SaveBoardFile(snapshot, folder.File("board.Brevan"), &error)) << error;
  return OpenBoardFile(folder.Folder(), "board.Brevan");
}

// Three resistors of two round pads in a row: net "A" joins pad 1 of R1 and R2 by a
// routed track and pad 1 of R3 by nothing; pour on net "A" over all; a split plane
// of net "B" (pad 2 of R1 and R2, joined by a flying line). The pour's lower left
// corner may be moved.
std::unique_ptr<TBrevanDatabase> ThreeResistors(TPoint pourCorner = {15000000, 15000000}) {
  auto db = std::make_unique<TBrevanDatabase>();
  TFotrelDatabase& library = db->GetFootprintLibrary();
  TFootprint& footprint = *library.FindFootprintByID(library.NewFootprint());
  footprint.SetName("R");
  for (int p = 0; p < 2; ++p) {
    TPad& pad = *footprint.AddNewPad();
    pad.SetDesignator(std::to_string(p + 1));
    pad.SetLocation({p * 500000, 0});
    TPan& shape = *pad.GetLayerPan(1, 1);
    shape.SetXSize(300000);
    shape.SetYSize(300000);
    shape.SetShape(kPanRound);
  }
  // Placed as copies, as the editor places them (the copy's texts belong to it).
  TPCBComponent* parts[3];
  for (int i = 0; i < 3; ++i) {
    TPCBComponent part;
    part.SetLibDatabase(&library);
    part.SetFootprintID(footprint.GetId());
    part.MoveTo({20000000 + i * 2000000, 20000000});
    part.GetDesignator().SetText("R" + std::to_string(i + 1));
    parts[i] = db->AddComponent(&part);
  }
  TNetClass& nets = *db->GetNetSystem().AllNets();
  TSingleNet& a = *nets.AddNewNet();
  a.SetName("A");
  TSingleNet& b = *nets.AddNewNet();
  b.SetName("B");
  // Pads join their nets in component order, the free one "No Net", as an opened
  // board lists them.
  for (int i = 0; i < 3; ++i) {
    a.AddPad(parts[i]->FindPadByName("1"));
    (i < 2 ? b : *nets.GetNet(0)).AddPad(parts[i]->FindPadByName("2"));
  }
  TTrack& routed = *a.AddNewTrack();
  routed.SetStartPad(parts[0]->FindPadByName("1"));
  routed.SetEndPad(parts[1]->FindPadByName("1"));
  TDataTrackSeg segment;
  segment.SetStartPoint(parts[0]->FindPadByName("1")->GetPosition());
  segment.SetEndPoint(parts[1]->FindPadByName("1")->GetPosition());
  segment.SetLayer(1);
  segment.SetWidth(100000);
  segment.SetSeqNo(1);
  segment.SetNetID(a.GetNetID());
  segment.SetTrackID(routed.GetTrackID());
  routed.ClearFigures();
  routed.AddSeg(&segment);
  routed.SetFigCount(1);
  TTrack& fly = *b.AddNewTrack();
  fly.SetStartPad(parts[0]->FindPadByName("2"));
  fly.SetEndPad(parts[1]->FindPadByName("2"));
  TSmartCopper pour;
  pour.SetId(2);  // numbered anew when added, which also numbers its outlines
  pour.SetNetId(a.GetNetID());
  pour.SetNetName("A");
  Rectangle(*pour.GetOutLine(), pourCorner, {30000000, 25000000});
  pour.CopyOutLineToPourOutLine();
  db->GetSmartCopperSystem().AddSmartCopper(&pour);
  TPCBSplitMixPlane plane;
  plane.SetNetId(b.GetNetID());
  plane.SetNetName("B");
  plane.SetLayer(40);
  Rectangle(plane, {15000000, 15000000}, {30000000, 25000000});
  db->GetSplitMixPlaneSystem().AddPlane(&plane);
  Rectangle(*db->GetBoardSystem().GetBoardOutLine(), {10000000, 10000000}, {40000000, 30000000});
  // A radial dimension on a free arc of a mechanical layer.
  TPCBArc arc;
  arc.SetLayer(57);
  arc.SetGeometry({35000000, 15000000}, 1000000, 0, 900000);
  db->AddArc(&arc);
  // A new radial's leader and arrow keep their own width until one is set; set, the
  // parts draw with the width the dimension stores (and an opened one has).
  TRadial radial;
  radial.SetArrowLineWidth(100000);
  radial.SetArc(db->GetArc(0));
  db->GetDimensionSystem().AddRadial(&radial);
  db->UpdateOutlines(nullptr, nullptr);
  db->ApplyRules();
  return db;
}

TEST(OpenBoard, TheOpenBuildsWhatTheFileDoesNotKeep) {
  TTempFolder folder;
  const auto saved = ThreeResistors();
  const auto opened = SaveAndOpen(*saved, folder);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetDocumentName(), "board.Brevan");
  EXPECT_EQ(opened->GetSaved(), 1);
  EXPECT_EQ(opened->GetModified(), 0);
  // The board extents and grids follow the board options.
  EXPECT_EQ(opened->GetBoardRect().Right, saved->GetBoardRect().Right);
  EXPECT_EQ(opened->GetGrid1Lines().LastX, saved->GetGrid1Lines().LastX);
  EXPECT_EQ(opened->GetBoardSystem().GetBoardOutLine()->GetOutlineNumber(), 1);

  const TNetClass& nets = *opened->GetNetSystem().AllNets();
  const TSingleNet& a = *nets.FindNetByName("A");
  // Rules linked to the nets and components.
  EXPECT_GT(a.GetClearanceCount(), 0);
  EXPECT_NE(a.GetLink(2), nullptr);  // route width
  const TPCBComponent& r1 = *opened->GetComponentSystem().AllComponents()->FindComponentByDesignator("R1");
  EXPECT_GT(r1.GetClearanceRuleCount(), 0);
  // Pads, components and track figures have their boxes and outlines.
  const TElecPad& pad = *r1.FindPadByName("1");
  EXPECT_EQ(pad.GetBox().Left, pad.GetPosition().X - 150000);
  EXPECT_EQ(pad.GetOutline().GetRadius(), 150000);
  EXPECT_LT(r1.GetBox().Left, r1.GetBox().Right);
  EXPECT_LT(a.GetTrack(0)->GetSeg(0)->GetBox().Left, a.GetTrack(0)->GetSeg(0)->GetBox().Right);
  EXPECT_EQ(a.GetTrack(0)->GetBox().Right, saved->GetNetSystem().AllNets()->FindNetByName("A")->GetTrack(0)->GetBox().Right);
  // The file names the nets of pours and planes by identifier only.
  EXPECT_EQ(opened->GetSmartCopperSystem().GetSmartCopper(0)->GetNetName(), "A");
  EXPECT_EQ(opened->GetSplitMixPlaneSystem().GetPlane(0)->GetNetName(), "B");
  // R3's pad 1 lay apart from the rest of "A": it is joined by a flying line; "B",
  // joined already, keeps its one connection.
  ASSERT_EQ(a.GetTrackCount(), 2);
  EXPECT_EQ(a.GetTrack(1)->GetFlyCount(), 1);
  const TTrack& joining = *a.GetTrack(1);
  EXPECT_TRUE(joining.GetStartPad()->GetComponentID() == 3 || joining.GetEndPad()->GetComponentID() == 3);
  EXPECT_LT(joining.GetFly(0)->GetBox().Left, joining.GetFly(0)->GetBox().Right);
  EXPECT_EQ(joining.GetFly(0)->GetOutline().GetPointCount(), 4);
  EXPECT_EQ(nets.FindNetByName("B")->GetTrackCount(), 1);
  // The dimension measures the opened board's arc.
  EXPECT_EQ(opened->GetDimensionSystem().GetRadial(0)->GetMeasuredArc(), opened->GetArc(0));
}

TEST(OpenBoard, AnOpenedBoardPoursAsTheBoardThatWasSaved) {
  TTempFolder folder;
  const auto saved = ThreeResistors();
  saved->GetNetSystem().ApplyTopologies();
  const auto opened = SaveAndOpen(*saved, folder);
  ASSERT_NE(opened, nullptr);
  const auto differences = testing::CompareBoards(*saved, *opened);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
  TDealSmartCopper(saved.get()).RepourBoard(1);
  TDealSmartCopper(opened.get()).RepourBoard(1);
  ASSERT_GT(saved->GetSmartCopperSystem().GetSmartCopper(0)->GetSmallCopperCount(), 0);
  const auto pours = testing::ComparePours(*saved, *opened);
  EXPECT_TRUE(pours.Empty()) << pours.Text();
}

// Spokes at 45 degrees and the pour's lower edge just below the pads 1 (at y
// 20000000): no copper lies below them, the pruning takes their lower spokes, and
// a relief piece begins with the upper right spoke from the pad's centre, where
// the upper left spoke after it ends. Saved and opened, every piece comes back as
// it was poured, the spokes read as spokes and the fill as fill: the file keeps
// the elements and the width, which the pour comparison covers; the reader tells
// the kinds apart by the pieces' shape, checked apart.
TEST(OpenBoard, APouredBoardSavedAndOpenedKeepsItsPiecesAndTheirKinds) {
  TTempFolder folder;
  const auto saved = ThreeResistors({15000000, 19900000});
  saved->GetDesignRuleSet().GetDefaultPolygonConnect()->SetReliefAngle(0);
  saved->ApplyRules();
  TDealSmartCopper(saved.get()).RepourBoard(1);
  const TSmartCopper& poured = *saved->GetSmartCopperSystem().GetSmartCopper(0);
  const TPCBComponent& r1 = *saved->GetComponentSystem().AllComponents()->FindComponentByDesignator("R1");
  const TPoint centre = r1.FindPadByName("1")->GetPosition();
  const auto prunedRelief = [&](const TSmallCopper& piece) {
    return piece.GetConnection() == 1 && piece.GetLineCount() == 2 && piece.GetLine(0)->GetStartPoint() == centre &&
           piece.GetLine(1)->GetEndPoint() == centre;
  };
  std::int32_t fills = 0, pruned = 0;
  for (std::int32_t k = 0; k < poured.GetSmallCopperCount(); ++k) {
    fills += poured.GetSmallCopper(k)->GetConnection() == 0 ? 1 : 0;
    pruned += prunedRelief(*poured.GetSmallCopper(k)) ? 1 : 0;
  }
  EXPECT_GT(fills, 0);
  ASSERT_EQ(pruned, 1) << "R1's pad 1 kept its lower spokes";

  const auto opened = SaveAndOpen(*saved, folder);
  ASSERT_NE(opened, nullptr);
  const auto pours = testing::ComparePours(*saved, *opened);
  EXPECT_TRUE(pours.Empty()) << pours.Text();
  const TSmartCopper& read = *opened->GetSmartCopperSystem().GetSmartCopper(0);
  ASSERT_EQ(read.GetSmallCopperCount(), poured.GetSmallCopperCount());
  for (std::int32_t k = 0; k < poured.GetSmallCopperCount(); ++k)
    EXPECT_EQ(read.GetSmallCopper(k)->GetConnection(), poured.GetSmallCopper(k)->GetConnection()) << "piece " << k;
}

TEST(OpenBoard, ABoardOfEveryKindOpenedSavedAndOpenedAgainIsTheSameBoard) {
  TTempFolder folder;
  std::string error;
  ASSERT_TRUE(SaveBoardFile(*testing::EveryKindBoard(), folder.File("every.Brevan"), &error)) << error;
  const auto first = OpenBoardFile(folder.Folder(), "every.Brevan");
  ASSERT_NE(first, nullptr);
  const auto second = SaveAndOpen(*first, folder);
  ASSERT_NE(second, nullptr);
  const auto differences = testing::CompareBoards(*first, *second);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
  TDealSmartCopper(first.get()).RepourBoard(1);
  TDealSmartCopper(second.get()).RepourBoard(1);
  const auto pours = testing::ComparePours(*first, *second);
  EXPECT_TRUE(pours.Empty()) << pours.Text();
}

TEST(OpenBoard, AFileThatCannotBeOpenedGivesNoBoard) {
  TTempFolder folder;
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler handler(&box);
  EXPECT_EQ(OpenBoardFile(folder.Folder(), "missing.Brevan"), nullptr);
  folder.Write("damaged.Brevan", testing::TRecordBytes().Raw(".BRV").U8(0).Data);
  EXPECT_EQ(OpenBoardFile(folder.Folder(), "damaged.Brevan"), nullptr);
  ASSERT_EQ(box.Asked().size(), 2u);
  EXPECT_EQ(box.Asked()[0].Text, std::string(kBoardFileWrong) + " " + folder.Folder() + "missing.Brevan");
  EXPECT_EQ(box.Asked()[1].Text, kBoardFormatError + folder.Folder() + "damaged.Brevan");
}

}  // namespace
}  // namespace board
