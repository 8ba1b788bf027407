// Live systems to their snapshot parts and back: contours with their elements,
// outline cuts, pours with pieces and obstacles, planes and via styles.

#include "board/model/document/SnapshotConversion.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/PureComponentSystem.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"

namespace board {
namespace {

// Appends one element to a contour; it serves outlines, cuts, pieces, obstacles and planes alike,
// since each is passed as a TPCBBoardOutLine. The number is the current count plus 7, so it
// differs from the position: the second element gets 8 here, while its snapshot must show 2.
void AddElement(TPCBBoardOutLine& contour, TPoint start, TPoint end, std::uint8_t arc) {
  auto line = std::make_unique<TBasicLine>();
  line->SetStartPoint(start);
  line->SetEndPoint(end);
  line->SetIsArc(arc);
  line->SetRadius(arc ? 50 : 0);
  line->SetNumber(contour.GetLineCount() + 7);
  contour.AttachLine(std::move(line));
}

// Compares the contour's own fields, then the start, arc flag and radius of each element. The
// ASSERT on the line count leaves this helper before the loop could index past the end of b; being
// in a void helper, it does not stop the calling test.
void ExpectSameContour(const TPCBBoardOutLine& a, const TPCBBoardOutLine& b) {
  EXPECT_EQ(a.GetOutlineNumber(), b.GetOutlineNumber());
  EXPECT_EQ(a.GetOwnerId(), b.GetOwnerId());
  EXPECT_EQ(a.GetLineWidth(), b.GetLineWidth());
  EXPECT_EQ(a.GetColor(), b.GetColor());
  ASSERT_EQ(a.GetLineCount(), b.GetLineCount());
  for (std::int32_t i = 0; i < a.GetLineCount(); ++i) {
    EXPECT_EQ(a.GetLine(i)->GetStartPoint(), b.GetLine(i)->GetStartPoint());
    EXPECT_EQ(a.GetLine(i)->GetIsArc(), b.GetLine(i)->GetIsArc());
    EXPECT_EQ(a.GetLine(i)->GetRadius(), b.GetLine(i)->GetRadius());
  }
}

TEST(SnapshotConversion, ContoursAndOutlineCutsGoThereAndBack) {
  TBoardSystem board;
  AddElement(*board.GetBoardOutLine(), {0, 0}, {100, 0}, 0);
  // The second element is an arc back to the start, so it carries radius 50 and lets the
  // comparison see a lost arc flag or radius.
  AddElement(*board.GetBoardOutLine(), {100, 0}, {0, 0}, 1);
  board.GetBoardOutLine()->SetLineWidth(20000);
  for (int k = 0; k < 3; ++k) {
    // The cut is destroyed at the end of each pass, yet cut 2 is read after the loop, so the test
    // relies on AddCut taking a copy.
    TPCBBoardOutLine cut;
    // Each cut starts at its own point: the one at index 2 runs from (2, 2) to (7, 2), so cuts
    // returned in another order would fail the comparison below.
    AddElement(cut, {k, k}, {k + 5, k}, 0);
    board.AddCut(&cut);
  }
  TPureBoardSystem plain;
  CopyBoardSystemToSnapshot(board, plain);
  ASSERT_EQ(plain.GetCutCount(), 3);
  // Cuts are numbered from 1 by position, so index 2 holds number 3.
  EXPECT_EQ(plain.GetCut(2)->GetNumber(), 3);
  // Elements are numbered by their position in the snapshot.
  EXPECT_EQ(plain.GetBoardOutLine().GetLine(1)->GetNumber(), 2);

  TBoardSystem back;
  CopyBoardSystemFromSnapshot(plain, back);
  ASSERT_EQ(back.GetOutLineCutCount(), 3);
  ExpectSameContour(*back.GetBoardOutLine(), *board.GetBoardOutLine());
  ExpectSameContour(*back.GetOutLineCut(2), *board.GetOutLineCut(2));

  TBoardSystem none;
  TPureBoardSystem empty;
  CopyBoardSystemToSnapshot(none, empty);
  // The target still holds the three cuts of the first read. A count of 0 afterwards shows that
  // reading a snapshot replaces the contents instead of adding to them.
  CopyBoardSystemFromSnapshot(empty, back);
  EXPECT_EQ(back.GetOutLineCutCount(), 0);
}

TEST(SnapshotConversion, PoursKeepTheirPiecesAndObstacles) {
  TSmartCopperSystem pours;
  TSmartCopper pour;
  pour.SetLayer(2);
  pour.SetNetId(4);
  pour.SetNetName("GND");
  pour.SetTrackWidth(80000);
  pour.SetGridSize(120000);
  pour.SetIslandArea(12.5);
  pour.SetHatchMode(1);
  pour.SetPourOverSameNet(1);
  AddElement(*pour.GetOutLine(), {0, 0}, {10, 10}, 0);
  // The two contours of the pour start at different points, (0, 0) and (1, 1), so the last check
  // of this test would catch them being exchanged.
  AddElement(*pour.GetPourOutLine(), {1, 1}, {9, 9}, 0);
  TSmallCopper piece;
  AddElement(piece, {2, 2}, {3, 3}, 0);
  piece.SetConnection(1);
  piece.SetThirdFlag(1);
  pour.AddSmallCopper(&piece);
  TObstacle obstacle;
  AddElement(obstacle, {4, 4}, {5, 5}, 1);
  obstacle.SetOwnNet(1);
  // Four different values, so that an exchange of two sides on the way there or back would show.
  obstacle.SetBox({1, 8, 9, 2});
  pour.AddObstacle(&obstacle);
  pours.AddSmartCopper(&pour);

  TPureSmartCopperSystem plain;
  CopyPoursToSnapshot(pours, plain);
  ASSERT_EQ(plain.GetPourCount(), 1);
  const TPureSmartCopper& stored = *plain.GetPour(0);
  // The test gives the live pour no number; the snapshot numbers pours from 1 by position.
  EXPECT_EQ(stored.GetNumber(), 1);
  EXPECT_EQ(stored.GetNetName(), "GND");
  // The live island area is the snapshot's minimum area. 12.5 has an exact binary form, so plain
  // equality needs no tolerance.
  EXPECT_EQ(stored.GetMinimumArea(), 12.5);
  EXPECT_EQ(stored.GetObstacle(0)->GetRect(), (TRect{1, 8, 9, 2}));

  TSmartCopperSystem back;
  CopyPoursFromSnapshot(plain, back);
  ASSERT_EQ(back.GetSmartCopperCount(), 1);
  TSmartCopper& copy = *back.GetSmartCopper(0);
  EXPECT_EQ(copy.GetLayer(), 2);
  EXPECT_EQ(copy.GetNetId(), 4);
  EXPECT_EQ(copy.GetTrackWidth(), 80000);
  EXPECT_EQ(copy.GetGridSize(), 120000);
  EXPECT_EQ(copy.GetHatchMode(), 1);
  EXPECT_EQ(copy.GetPourOverSameNet(), 1);
  ASSERT_EQ(copy.GetSmallCopperCount(), 1);
  EXPECT_EQ(copy.GetSmallCopper(0)->GetConnection(), 1);
  EXPECT_EQ(copy.GetSmallCopper(0)->GetThirdFlag(), 1);
  ASSERT_EQ(copy.GetObstacleCount(), 1);
  EXPECT_EQ(copy.GetObstacle(0)->GetOwnNet(), 1);
  EXPECT_EQ(copy.GetObstacle(0)->GetBox(), (TRect{1, 8, 9, 2}));
  EXPECT_EQ(copy.GetPourOutLine()->GetLine(0)->GetStartPoint(), (TPoint{1, 1}));
}

TEST(SnapshotConversion, PlanesAndViaStyles) {
  TSplitMixPlaneSystem planes;
  TPCBSplitMixPlane plane;
  AddElement(plane, {0, 0}, {7, 7}, 0);
  plane.SetNetId(3);
  plane.SetLayer(40);
  plane.SetNetName("VCC");
  // A plane is itself the contour that holds its elements, which is why AddElement takes it
  // directly and its line count is checked below.
  planes.AddPlane(&plane);
  TPureSplitMixPlaneSystem plainPlanes;
  CopyPlanesToSnapshot(planes, plainPlanes);
  TSplitMixPlaneSystem backPlanes;
  CopyPlanesFromSnapshot(plainPlanes, backPlanes);
  ASSERT_EQ(backPlanes.GetPlaneCount(), 1);
  EXPECT_EQ(backPlanes.GetPlane(0)->GetNetName(), "VCC");
  EXPECT_EQ(backPlanes.GetPlane(0)->GetLayer(), 40);
  EXPECT_EQ(backPlanes.GetPlane(0)->GetLineCount(), 1);

  TViaGroup vias;
  TVia blind;
  blind.SetName("Blind");
  blind.SetHoleSize(150000);
  blind.SetThrough(0);
  vias.AddCopy(&blind);
  TPureViaGroup plain;
  CopyViaStylesToSnapshot(vias, plain);
  // One style was added but two are expected: a new TViaGroup already holds "Standard" at index 0,
  // so "Blind" lands at index 1 and gets identifier 2.
  ASSERT_EQ(plain.GetViaCount(), 2);
  EXPECT_EQ(plain.GetVia(1)->GetID(), 2);
  EXPECT_EQ(plain.GetVia(1)->GetName(), "Blind");
  TViaGroup back;
  CopyViaStylesFromSnapshot(plain, back);
  // The target group also begins with a "Standard" of its own. Two styles, not three, show that
  // the read drops what the group held.
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetVia(0)->GetName(), "Standard");
  EXPECT_EQ(back.GetVia(1)->GetID(), 2);
  EXPECT_EQ(back.GetVia(1)->GetHoleSize(), 150000);
  EXPECT_EQ(back.GetVia(1)->GetThrough(), 0);
  // Compared with the source via and not with a literal, so the check follows whatever number of
  // shapes a new via holds.
  EXPECT_EQ(back.GetVia(1)->GetPanCount(), blind.GetPanCount());
}

TEST(SnapshotConversion, DimensionsKindByKind) {
  TPCBDimensionSystem live;
  TDataLinear linear;
  live.AddLinear(&linear);
  // The same object goes in twice and must give two entries, numbered by place within their kind:
  // the second gets identifier 2.
  live.AddLinear(&linear);
  TDataCenter center;
  live.AddCenter(&center);
  TPurePCBDimensionSystem plain;
  CopyDimensionsToSnapshot(live, plain);
  EXPECT_EQ(plain.GetLinearCount(), 2);
  EXPECT_EQ(plain.GetLinear(1)->GetId(), 2);
  EXPECT_EQ(plain.GetCenterCount(), 1);
  TPCBDimensionSystem back;
  // A centre dimension put in beforehand must be gone after the read; if the read appended, the
  // count below would be 2.
  back.AddCenter(&center);
  CopyDimensionsFromSnapshot(plain, back);
  EXPECT_EQ(back.GetLinearCount(), 2);
  EXPECT_EQ(back.GetCenterCount(), 1);
}

// A board library and its components: a footprint of pads "1" and "2".
struct TBoardComponents {
  TFotrelDatabase library{1};
  // The system keeps company with the library declared above it: members are built in order and
  // destroyed in reverse, so the library is there for the system's whole life.
  TComponentSystem system{&library};
  std::int32_t footprint = 0;

  TBoardComponents() {
    // The identifier is kept because components name their footprint by it. Two fixtures built
    // this way get matching libraries, so an identifier stored from one finds the same footprint
    // in the other.
    footprint = library.NewFootprint();
    TFootprint* f = library.FindFootprintByID(footprint);
    for (const char* name : {"1", "2"}) f->AddNewPad()->SetDesignator(name);
  }
};

TEST(SnapshotConversion, ComponentsKeepTheirIdentifiersPadsAndClasses) {
  TBoardComponents board;
  TPCBComponentClass& all = *board.system.AllComponents();
  TPCBComponent& r1 = *all.AddNewComponent();
  // The pads come from the footprint, so this has to precede the GetPad calls below.
  r1.SetFootprintID(board.footprint);
  r1.MoveTo({1000, 2000});
  r1.SetRotation(900000);
  r1.SetLocked(1);
  // The snapshot holds this flag under index 4, where the check on the stored component looks for
  // it.
  r1.SetExtraFlag3(0);
  r1.GetDesignator().SetText("R1");
  r1.GetComment().SetText("10k");
  r1.GetPad(1)->SetNetName("GND");
  r1.GetPad(1)->SetNetID(3);
  // Set after the pads and texts exist, so they have to follow the change. As 7 is not the
  // component's position, it also shows that the conversion keeps identifiers of components and
  // does not renumber them.
  r1.SetID(7);
  TPCBComponentClass& power = *board.system.AddClass();
  power.SetName("Power");
  power.AddMember(&r1);

  TPureComponentSystem plain;
  CopyComponentsToSnapshot(board.system, plain);
  const TPurePCBComponentClass& plainAll = *plain.GetClass(0);
  // Asked for in lower case although the text is "R1": the lookup ignores case.
  const TPurePCBComponent* stored = plainAll.FindComponentByDesignator("r1");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetId(), 7);
  EXPECT_EQ(stored->GetPosition(), (TPoint{1000, 2000}));
  EXPECT_EQ(stored->GetFlag(4), 0);
  EXPECT_EQ(stored->GetPadCount(), 2);
  ASSERT_EQ(plain.GetClassCount(), 2);
  // Compares addresses: the second class must refer to the component that class 0 holds, not to a
  // copy with equal values.
  EXPECT_EQ(plain.GetClass(1)->GetComponent(0), stored);

  TBoardComponents opened;
  CopyComponentsFromSnapshot(plain, opened.system);
  TPCBComponent* back = opened.system.AllComponents()->FindComponentByDesignator("R1");
  ASSERT_NE(back, nullptr);
  // Its identifier is the one its pads and texts carry.
  EXPECT_EQ(back->GetID(), 7);
  EXPECT_EQ(back->GetPad(0)->GetComponentID(), 7);
  EXPECT_EQ(back->GetDesignator().GetLinkID(), 7);
  EXPECT_EQ(back->GetPosition(), (TPoint{1000, 2000}));
  EXPECT_EQ(back->GetRotation(), 900000);
  EXPECT_EQ(back->GetLocked(), 1);
  EXPECT_EQ(back->GetExtraFlag3(), 0);
  EXPECT_EQ(back->GetComment().GetText(), "10k");
  ASSERT_EQ(back->GetPadCount(), 2);
  EXPECT_EQ(back->FindPadByName("2")->GetNetID(), 3);
  ASSERT_EQ(opened.system.GetClassCount(), 2);
  EXPECT_EQ(opened.system.GetClass(1)->GetComponent(0), back);
}

TEST(SnapshotConversion, PadsOfOneNameTakeTheStoredPadsOfThatNameInOrder) {
  // A footprint may give several pads one name, as the pieces of a split thermal pad.
  TBoardComponents board;
  TBoardComponents opened;
  // Both libraries need the extra pad, because the opened component takes its pads from its own
  // library and must have three to match against the stored ones.
  for (TBoardComponents* side : {&board, &opened})
    side->library.FindFootprintByID(side->footprint)->AddNewPad()->SetDesignator("2");
  TPCBComponent& u1 = *board.system.AllComponents()->AddNewComponent();
  u1.SetFootprintID(board.footprint);
  u1.GetDesignator().SetText("U1");
  ASSERT_EQ(u1.GetPadCount(), 3);
  // The pads at index 1 and 2 are both named "2" but lie on nets 3 and 4. If each lookup by name
  // took the first match, both would come back on net 3.
  u1.GetPad(1)->SetNetID(3);
  u1.GetPad(2)->SetNetID(4);

  TPureComponentSystem plain;
  CopyComponentsToSnapshot(board.system, plain);
  CopyComponentsFromSnapshot(plain, opened.system);
  const TPCBComponent& back = *opened.system.AllComponents()->FindComponentByDesignator("U1");
  ASSERT_EQ(back.GetPadCount(), 3);
  EXPECT_EQ(back.GetPad(1)->GetNetID(), 3);
  EXPECT_EQ(back.GetPad(2)->GetNetID(), 4);
}

TEST(SnapshotConversion, AFootprintPadTheFileDidNotStoreTakesAnIdentifierOfItsOwn) {
  // The file stores pad "2" alone, numbered 1 by its place: the footprint's pad "1",
  // made with identifier 1, must not carry the number the file's tracks name.
  TPureComponentSystem plain;
  TPurePCBComponent& stored = *plain.GetClass(0)->NewComponent();
  stored.GetDesignator().SetText("R1");
  // A local derived type, so that its constructor can assign the inherited Name directly.
  struct TStoredPad : TDataElecPad {
    explicit TStoredPad(const char* name) { Name = name; }
  } pad("2");
  pad.SetPadID(1);
  pad.SetNetID(3);
  stored.AddPadCopy(&pad);
  TBoardComponents opened;
  stored.SetFootprintId(opened.footprint);
  CopyComponentsFromSnapshot(plain, opened.system);
  const TPCBComponent& back = *opened.system.AllComponents()->FindComponentByDesignator("R1");
  ASSERT_EQ(back.GetPadCount(), 2);
  EXPECT_EQ(back.FindPadByName("2")->GetPadID(), 1);
  EXPECT_EQ(back.FindPadByName("2")->GetNetID(), 3);
  EXPECT_EQ(back.FindPadByName("1")->GetPadID(), 2);  // after the highest the pads carry
  // Looking up identifier 1 must give pad "2" alone; had pad "1" kept its initial identifier, two
  // pads would answer to it.
  EXPECT_EQ(back.FindPadByID(1), back.FindPadByName("2"));
}

TEST(SnapshotConversion, AComponentWithoutItsFootprintStaysWithoutOne) {
  // Footprint 0 is a real footprint in a library read from a file: a component whose
  // footprint was not found must not take its pads at the next open.
  TBoardComponents board;
  TPCBComponent& lost = *board.system.AllComponents()->AddNewComponent();
  lost.SetFootprintID(99);
  lost.GetDesignator().SetText("U9");
  // Confirms the starting condition: identifier 99 finds nothing in the library, so the component
  // has no footprint before it is stored.
  ASSERT_EQ(lost.GetFootprint(), nullptr);

  TPureComponentSystem plain;
  CopyComponentsToSnapshot(board.system, plain);
  TBoardComponents opened;
  // Gives footprint 0 a pad, so that falling back to it would show as a pad count above 0 and not
  // pass unnoticed.
  opened.library.FindFootprintByID(0)->AddNewPad()->SetDesignator("1");
  CopyComponentsFromSnapshot(plain, opened.system);
  const TPCBComponent& back = *opened.system.AllComponents()->FindComponentByDesignator("U9");
  EXPECT_EQ(back.GetFootprint(), nullptr);
  EXPECT_EQ(back.GetPadCount(), 0);
}

}  // namespace
}  // namespace board
