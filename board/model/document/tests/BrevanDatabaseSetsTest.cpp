// Set operations of the board database: window sweep of free primitives into a
// selection set, counts, bounding box, move and turn of what a set holds, and
// the copy into a board clipboard.
#include <gtest/gtest.h>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

TEST(BrevanDatabaseSets, SweepCountMoveAndCopy) {
  FillShapeTestContext context;
  TBrevanDatabase live;
  const TPCBLine inside = LineOn(48, {100000, 100000}, {200000, 100000});
  const TPCBLine outside = LineOn(48, {900000, 100000}, {1000000, 100000});
  live.GetPlanarSystem().AddLine(&inside, 0);
  live.GetPlanarSystem().AddLine(&outside, 0);
  EXPECT_EQ(live.GetCopperPrimitiveCount(), 2);
  EXPECT_EQ(live.GetNonCopperPrimitiveCount(), 0);
  EXPECT_EQ(live.GetTotalObjectCount(), 2);

  TBrevanSelection set;
  TRect box{0, 0, 0, 0};
  EXPECT_FALSE(set.GetBoundRect(box, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(set.GetObjectCount(), 0);

  live.SelectInRect(set, TRect{0, 500000, 500000, 0}, 1, 1, 0);
  ASSERT_EQ(set.GetLineCount(), 1);
  TPCBLine* taken = set.GetLine(0);
  EXPECT_EQ(taken, live.FindLineById(1));
  EXPECT_EQ(taken->GetSelected(), 1);
  EXPECT_EQ(set.GetObjectCount(), 1);

  ASSERT_TRUE(set.GetBoundRect(box, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(box.Left, 95000);
  EXPECT_EQ(box.Right, 205000);
  EXPECT_EQ(set.GetLastBoundRect().Left, 95000);

  set.MoveSelection(1000, 2000, 0, 0);
  EXPECT_EQ(taken->GetStartPoint(), (TPoint{101000, 102000}));
  EXPECT_EQ(set.GetLastBoundRect().Left, 96000);
  EXPECT_EQ(live.FindLineById(2)->GetStartPoint(), (TPoint{900000, 100000}));  // not held: stays
  set.RotateSelection({101000, 102000}, 90.0, 0);
  EXPECT_EQ(taken->GetEndPoint(), (TPoint{101000, 202000}));

  // The clipboard takes copies with the ids they had.
  TElecPad freePad;
  TElecPad componentPad;
  componentPad.SetComponentID(3);
  set.AddSelectedPad(&freePad);
  set.AddSelectedPad(&componentPad);
  TBrevanDatabase clipboard;
  clipboard.CopySelection(set);
  ASSERT_EQ(clipboard.GetLineCount(), 1);
  EXPECT_NE(clipboard.GetLine(0), taken);
  EXPECT_EQ(clipboard.GetLine(0)->GetId(), 1);
  EXPECT_EQ(clipboard.GetSelectedPadCount(), 1);

  // Every held object takes the state; tracks without a net class are not drawn.
  TTrackSeg segment;
  set.AddSelectedTrackSeg(&segment);
  set.SetSelectionState(1, nullptr);
  EXPECT_EQ(segment.GetSelected(), 1);
  EXPECT_EQ(freePad.GetSelected(), 1);
  set.SetSelectionState(0, nullptr);
  EXPECT_EQ(segment.GetSelected(), 0);
  EXPECT_EQ(taken->GetSelected(), 0);
  set.ClearSelectedTrackSegs();

  // Deselect over the same window unmarks the line.
  live.SelectInRect(set, TRect{0, 500000, 500000, 0}, 1, 0, 0);
  EXPECT_EQ(taken->GetSelected(), 0);
  set.ClearLists(0);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST(BrevanDatabaseSets, ComponentsOfOneFootprint) {
  TBrevanDatabase live;
  TFotrelDatabase& library = live.GetFootprintLibrary();
  const std::int32_t resistor = library.NewFootprint();
  library.FindFootprintByID(resistor)->SetName("R0603");
  library.FindFootprintByID(resistor)->AddNewPad();
  const std::int32_t capacitor = library.NewFootprint();
  library.FindFootprintByID(capacitor)->SetName("C0603");
  TPCBComponentClass& all = *live.GetComponentSystem().FindClassByID(0);
  TPCBComponent* r1 = all.AddNewComponent();
  r1->SetFootprintID(resistor);
  TPCBComponent* r2 = all.AddNewComponent();
  r2->SetFootprintID(resistor);
  TPCBComponent* c1 = all.AddNewComponent();
  c1->SetFootprintID(capacitor);

  TBrevanSelection set;
  EXPECT_EQ(set.SelectedComponentsShareFootprint(), 1);  // none held
  live.SelectSameFootprint(set, r1);
  ASSERT_EQ(set.GetSelectedComponentCount(), 1);
  EXPECT_EQ(set.GetSelectedComponent(0), r2);
  set.AddSelectedComponent(r1);
  EXPECT_EQ(set.SelectedComponentsShareFootprint(), 1);
  set.AddSelectedComponent(c1);
  EXPECT_EQ(set.SelectedComponentsShareFootprint(), 0);
  EXPECT_EQ(live.GetPadCount(), 2);

  r2->GetPad(0)->SetNetID(5);
  TBrevanDatabase clipboard;
  clipboard.CopySelection(set);
  ASSERT_EQ(clipboard.GetSelectedComponentCount(), 3);
  EXPECT_EQ(clipboard.GetSelectedComponent(0)->GetID(), 1);
  EXPECT_EQ(clipboard.GetSelectedComponent(0)->GetPad(0)->GetNetID(), 0);
  clipboard.FreeObjects();
  EXPECT_EQ(clipboard.GetSelectedComponentCount(), 0);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST(BrevanDatabaseSets, WindowSweepTakesNetFigures) {
  FillShapeTestContext context;
  TBrevanDatabase live;
  TSingleNet* net = live.GetNetSystem().FindClassByID(0)->AddNewNet();
  TTrack* track = net->AddNewTrack();
  TDataTrackSeg seg;
  seg.SetLayer(1);
  seg.SetWidth(10000);
  seg.SetStartPoint({100000, 100000});
  seg.SetEndPoint({200000, 100000});
  seg.SetSeqNo(1);
  seg.SetNetID(net->GetNetID());
  seg.SetTrackID(track->GetTrackID());
  track->AddSeg(&seg);
  track->UpdateOutlines();
  net->UpdateBox();
  TBrevanSelection set;
  live.SelectInRect(set, TRect{0, 500000, 500000, 0}, 1, 1, 0);
  EXPECT_EQ(set.GetSelectedTrackSegCount(), 1);
  EXPECT_EQ(set.GetSelectedNetCount(), 0);  // the net switch is off
  set.SetSelectionState(0, nullptr);
  set.ClearLists(0);

  // A click on the unselected segment takes it, and nothing else.
  live.PickAt(set, 0, {150000, 100000}, 0, 0);
  EXPECT_EQ(set.GetSelectedTrackSegCount(), 1);
  EXPECT_EQ(set.GetSelectedComponentCount(), 0);
  set.ClearLists(0);
}

}  // namespace
}  // namespace board
