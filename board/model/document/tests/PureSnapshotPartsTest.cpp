// The plain parts of a board snapshot: numbering by their containers, the pour's
// minimum widths, owning and referring classes.

#include <gtest/gtest.h>

#include <string>

#include "board/model/document/PureBoardParts.h"
#include "board/model/document/PureComponentSystem.h"

namespace board {
namespace {

// A fresh group starts with one style of its own, ID 1 with a single pan on layer 0, so copies
// added later are numbered from 2.
TEST(PureSnapshotParts, ViaStylesAreNumberedByPosition) {
  TPureViaGroup group;
  ASSERT_EQ(group.GetViaCount(), 1);
  EXPECT_EQ(group.GetVia(0)->GetID(), 1);
  ASSERT_EQ(group.GetVia(0)->GetPanCount(), 1);
  EXPECT_EQ(group.GetVia(0)->GetPan(0)->GetLayer(), 0);

  TPureVia style;
  // The 7 must not survive: each copy takes its ID from its place in the group, so adding this one
  // style twice gives IDs 2 and 3.
  style.SetID(7);
  style.SetName("");
  group.AddViaCopy(&style);
  group.AddViaCopy(&style);
  EXPECT_EQ(group.GetVia(1)->GetID(), 2);
  EXPECT_EQ(group.GetVia(2)->GetID(), 3);
  EXPECT_EQ(group.GetVia(2)->GetName(), "");  // an empty name is copied too
  // A null style is skipped without an entry, which leaves the count at 1 + 2 = 3.
  group.AddViaCopy(nullptr);
  EXPECT_EQ(group.GetViaCount(), 3);
}

TEST(PureSnapshotParts, PourSettersKeepTheirMinimumsAndReachTheOutlines) {
  TPureSmartCopper pour;
  // Both widths lie below the minimum of 50000 and are raised to it, 49999 being the nearest value
  // that still is. The outline's width follows the raised track width, not the 10000 passed in.
  pour.SetTrackWidth(10000);
  pour.SetGridSize(49999);
  EXPECT_EQ(pour.GetTrackWidth(), 50000);
  EXPECT_EQ(pour.GetGridSize(), 50000);
  EXPECT_EQ(pour.GetOutLine().GetWidth(), 50000);

  TPurePCBBoardOutLine contour;
  // The pieces are made while the contour has colour 5, so finding 9 on a piece below shows that
  // the pour's setter reaches pieces it already holds. The piece's own number stays its position,
  // 2, while the pour's number 4 goes into the owner number.
  contour.SetColor(5);
  pour.AddPieceFromContour(&contour);
  pour.AddPieceFromContour(&contour);
  pour.SetNumber(4);
  pour.SetColor(9);
  EXPECT_EQ(pour.GetPiece(1)->GetNumber(), 2);
  EXPECT_EQ(pour.GetPiece(1)->GetOwnerNumber(), 4);
  EXPECT_EQ(pour.GetPourOutLine().GetOwnerNumber(), 4);
  EXPECT_EQ(pour.GetPiece(0)->GetColor(), 9);

  pour.SetNetName("GND");
  // A name that differs only in case leaves the stored spelling as it was.
  pour.SetNetName("gnd");
  EXPECT_EQ(pour.GetNetName(), "GND");
}

// Taking a pour over gives what a copy gives, numbers and counters included, and
// leaves the source empty: nothing is held twice.
TEST(PureSnapshotParts, PourTakenEqualsPourCopied) {
  TPureSmartCopper source;
  source.SetLayer(3);
  source.SetNetId(7);
  source.SetNetName("GND");
  source.SetHatchMode(2);
  TDataBasicLine line;
  line.SetStartPoint({1, 2});
  source.GetOutLine().AddLineCopy(&line);
  source.GetPourOutLine().SetVertices({{0, 0}, {5, 5}});
  TPurePCBBoardOutLine contour;
  for (std::int32_t i = 0; i < 3; ++i) {
    contour.AddLineCopy(&line);
    contour.AddLineCopy(&line);
    source.AddPieceFromContour(&contour);
    // Without this the contour would keep growing and the third piece would hold six lines instead
    // of two.
    contour.ClearLines();
  }
  TPureObstacle obstacle;
  obstacle.SetKeepClear(1);
  obstacle.AddLineCopy(&line);
  source.AddObstacleCopy(&obstacle);

  TPureSmartCopper copied;
  // The copy has to come before the take, because TakeFrom empties the source.
  copied.Assign(&source);
  TPureSmartCopper taken;
  taken.TakeFrom(source);
  for (const TPureSmartCopper* pour : {&copied, &taken}) {
    EXPECT_EQ(pour->GetLayer(), 3);
    EXPECT_EQ(pour->GetNetId(), 7);
    EXPECT_EQ(pour->GetNetName(), "GND");
    EXPECT_EQ(pour->GetHatchMode(), 2);
    ASSERT_EQ(pour->GetOutLine().GetLineCount(), 1);
    EXPECT_EQ(pour->GetOutLine().GetLine(0)->GetStartPoint(), (TPoint{1, 2}));
    EXPECT_EQ(pour->GetPourOutLine().GetVertices().size(), 2u);
    ASSERT_EQ(pour->GetPieceCount(), 3);
    EXPECT_EQ(pour->GetPiece(2)->GetNumber(), 3);
    EXPECT_EQ(pour->GetPiece(2)->GetLineCount(), 2);
    EXPECT_EQ(pour->GetPiece(2)->GetLine(1)->GetNumber(), 2);
    ASSERT_EQ(pour->GetObstacleCount(), 1);
    EXPECT_EQ(pour->GetObstacle(0)->GetKeepClear(), 1);
  }
  EXPECT_EQ(source.GetPieceCount(), 0);
  EXPECT_EQ(source.GetObstacleCount(), 0);
  EXPECT_EQ(source.GetOutLine().GetLineCount(), 0);
  EXPECT_TRUE(source.GetPourOutLine().GetVertices().empty());
  // The counters follow what was taken: the next piece is number 4 in both.
  copied.AddPieceFromContour(&contour);
  // The contour was cleared in the last round of the loop, so these pieces have no lines; only
  // their number matters here.
  taken.AddPieceFromContour(&contour);
  EXPECT_EQ(copied.GetPiece(3)->GetNumber(), 4);
  EXPECT_EQ(taken.GetPiece(3)->GetNumber(), 4);
}

TEST(PureSnapshotParts, OutlineSystemCutsAndElements) {
  TPureBoardSystem system;
  EXPECT_EQ(system.GetBoardOutLine().GetNumber(), 1);
  TPurePCBBoardOutLine cut;
  TDataBasicLine line;
  cut.AddLineCopy(&line);
  cut.AddLineCopy(&line);
  EXPECT_EQ(cut.GetLine(1)->GetNumber(), 2);
  // Selecting the contour also selects the lines it already holds.
  cut.SetSelected(1);
  EXPECT_EQ(cut.GetLine(0)->GetSelected(), 1);
  system.AddCutCopy(&cut);
  system.AddCutCopy(&cut);
  TPureBoardSystem copy;
  copy.Assign(&system);
  ASSERT_EQ(copy.GetCutCount(), 2);
  EXPECT_EQ(copy.GetCut(1)->GetNumber(), 2);
  EXPECT_EQ(copy.GetCut(1)->GetLineCount(), 2);
  // Clearing starts the cut numbers again, so the next cut is number 1 rather than 3.
  copy.Clear();
  EXPECT_EQ(copy.GetCutCount(), 0);
  copy.AddCutCopy(&cut);
  EXPECT_EQ(copy.GetCut(0)->GetNumber(), 1);
}

TEST(PureSnapshotParts, ComponentClassesOwnOnlyInClassZero) {
  TPureComponentSystem system;
  ASSERT_EQ(system.GetClassCount(), 1);
  TPurePCBComponentClass& all = *system.GetClass(0);
  EXPECT_EQ(all.GetName(), "All Components");
  TPurePCBComponentClass& other = *system.NewClass();
  EXPECT_EQ(other.GetId(), 1);
  EXPECT_EQ(other.GetName(), "New Class1");

  TPurePCBComponent source;
  source.SetId(42);
  source.GetDesignator().SetText("U7");
  TDataElecPad pad;
  pad.SetPadID(3);
  source.AddPadCopy(&pad);
  // Both conditions are needed for a copy: class 1 refuses even with the flag set, and class 0
  // refuses without it. The refused calls use up no number, so the first component made below gets
  // ID 0, in place of the source's 42.
  EXPECT_EQ(other.AddComponentCopy(&source, 1), nullptr);
  EXPECT_EQ(all.AddComponentCopy(&source, 0), nullptr);
  TPurePCBComponent* first = all.AddComponentCopy(&source, 1);
  TPurePCBComponent* second = all.NewComponent();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetId(), 0);
  EXPECT_EQ(second->GetId(), 1);
  EXPECT_EQ(first->GetPad(0)->GetPadID(), 3);
  EXPECT_EQ(all.FindComponentByDesignator("u7"), first);
  // The other class holds the same object, not a copy, so the lookup by ID returns the very
  // pointer that class 0 made.
  other.AddComponentRef(first);
  EXPECT_EQ(other.FindComponentById(0), first);

  // Clearing a referring class frees nothing; class 0 starts its numbers again.
  other.ClearComponents();
  EXPECT_EQ(all.GetComponentCount(), 2);
  all.ClearComponents();
  EXPECT_EQ(all.NewComponent()->GetId(), 0);

  // A new ID also rewrites the name, here from New Class1 to Class5.
  other.SetId(5);
  EXPECT_EQ(other.GetName(), "Class5");
  // Clear drops class 0 as well, so the references all and other must not be used after it, and
  // the next class made becomes class 0.
  system.Clear();
  EXPECT_EQ(system.GetClassCount(), 0);
  EXPECT_EQ(system.NewClass()->GetId(), 0);
}

}  // namespace
}  // namespace board
