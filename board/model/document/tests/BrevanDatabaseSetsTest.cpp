// Set operations of the board database: window sweep of free primitives into a
// selection set, counts, bounding box, move and turn of what a set holds, and
// the copy into a board clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/BoardSystem.h"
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
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBText.h"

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

// The document's content box and the move of everything; a held pour outline
// without elements adds nothing to a set's box; held components without an
// outline give no components box.
TEST(BrevanDatabaseSets, ContentBoxMoveAllAndEmptyOutlines) {
  FillShapeTestContext context;
  TBrevanDatabase live;
  TRect box{1, 2, 3, 4};
  EXPECT_FALSE(live.GetContentBox(box));
  const TPCBLine line = LineOn(48, {100000, 100000}, {200000, 100000});
  live.GetPlanarSystem().AddLine(&line, 0);
  ASSERT_TRUE(live.GetContentBox(box));
  const TRect before = box;
  live.MoveAll(1000, -2000);
  EXPECT_EQ(live.FindLineById(1)->GetStartPoint(), (TPoint{101000, 98000}));
  ASSERT_TRUE(live.GetContentBox(box));
  EXPECT_EQ(box.Left, before.Left + 1000);
  EXPECT_EQ(box.Top, before.Top - 2000);

  TBrevanSelection set;
  TElecPad pad;
  pad.SetPosition({5000, 7000});
  pad.UpdateBox();
  TPCBBoardOutLine empty;
  set.AddSelectedPad(&pad);
  set.AddSelectedPourOutline(&empty);
  std::vector<std::unique_ptr<TPCBBoardOutLine>> contours;
  ASSERT_TRUE(set.GetBoundRect(box, nullptr, &contours, nullptr, nullptr));
  EXPECT_EQ(box, pad.GetBox());
  EXPECT_TRUE(contours.empty());

  TPCBComponent bare;
  set.AddSelectedComponent(&bare);
  box = TRect{1, 2, 3, 4};
  EXPECT_FALSE(set.GetSelectedComponentsBox(box));
  EXPECT_EQ(box, (TRect{1, 2, 3, 4}));

  // Selection state reaches components, nets, pour outlines and the set's
  // board outline; routing figures take it with or without a net class.
  TSingleNet net;
  TTrack track;
  TPCBBoardOutLine outline;
  TBasicLine edge;
  outline.AddLine(&edge);
  set.AddSelectedNet(&net);
  set.AddSelectedTrack(&track);
  set.AddSelectedPourOutline(&outline);
  set.GetBoardSystem().GetBoardOutLine()->AddLine(&edge);
  TNetClass nets;
  for (const TNetClass* cls : {static_cast<const TNetClass*>(nullptr), static_cast<const TNetClass*>(&nets)}) {
    set.SetSelectionState(1, cls);
    EXPECT_EQ(bare.GetSelected(), 1);
    EXPECT_EQ(net.GetSelected(), 1);
    EXPECT_EQ(track.GetSelected(), 1);
    EXPECT_EQ(outline.GetSelected(), 1);
    EXPECT_EQ(set.GetBoardSystem().GetBoardOutLine()->GetSelected(), 1);
    set.SetSelectionState(0, cls);
    EXPECT_EQ(bare.GetSelected() + net.GetSelected() + track.GetSelected() + outline.GetSelected(), 0);
  }
}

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

// A new net of the board with one track of one 1-mil segment on the top layer
// from `from` to `to`, its outlines and box built.
TSingleNet* NetWithOneSegment(TBrevanDatabase& live, TPoint from = {100000, 100000}, TPoint to = {200000, 100000}) {
  TSingleNet* net = live.GetNetSystem().FindClassByID(0)->AddNewNet();
  TTrack* track = net->AddNewTrack();
  TDataTrackSeg seg;
  seg.SetLayer(1);
  seg.SetWidth(10000);
  seg.SetStartPoint(from);
  seg.SetEndPoint(to);
  seg.SetSeqNo(1);
  seg.SetNetID(net->GetNetID());
  seg.SetTrackID(track->GetTrackID());
  track->AddSeg(&seg);
  track->UpdateOutlines();
  net->UpdateBox();
  return net;
}

TEST(BrevanDatabaseSets, WindowSweepTakesNetFigures) {
  FillShapeTestContext context;
  TBrevanDatabase live;
  NetWithOneSegment(live);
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

namespace board {
namespace {

// A live board with a pour on the top layer over 0..1000000 holding one piece
// over 200000..400000, and a split plane over 1200000..1800000 on the same
// layer; the context draws and picks with the board's own layer stack.
struct PourSetBoard {
  FillShapeTestContext context;
  TBrevanDatabase live;
  TSmartCopper* pour = nullptr;
  PourSetBoard() {
    TLayer* top = live.GetLayerStack().GetLayer(1);
    top->SetEnabled(1);
    top->SetVisible(1);
    DrawingContext.CurrentLayerStack = &live.GetLayerStack();
    TSmartCopper source;
    source.SetLayer(1);
    Rectangle(*source.GetOutLine(), {0, 0}, {1000000, 1000000});
    source.CopyOutLineToPourOutLine();
    TSmallCopper piece;
    Rectangle(piece, {200000, 200000}, {400000, 400000});
    source.AddSmallCopper(&piece);
    live.GetSmartCopperSystem().AddSmartCopper(&source);
    pour = live.GetSmartCopperSystem().GetSmartCopper(0);
    TPCBSplitMixPlane plane;
    plane.SetLayer(1);
    Rectangle(plane, {1200000, 200000}, {1800000, 800000});
    live.GetSplitMixPlaneSystem().AddPlane(&plane);
  }
};

TEST(BrevanDatabaseSets, WindowSweepOfPours) {
  struct Case {
    const char* Name;
    std::uint8_t ShapeEn, Force, Shown, PourMode, Selectable;
    std::int32_t Outlines, Pieces;
  };
  const Case cases[] = {
      {"outline by the shape switch", 1, 0, 1, 0, 1, 1, 0},
      {"outline forced", 0, 1, 1, 1, 1, 1, 0},
      {"pieces by the copper switch", 0, 0, 1, 0, 1, 0, 1},
      {"pour being refilled", 1, 0, 0, 0, 1, 0, 0},
      {"pours hidden by the draw mode", 1, 0, 1, 2, 1, 0, 0},
      {"layer not selectable", 1, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PourSetBoard board;
    board.context.filter_.SetShapeEn(c.ShapeEn);
    board.pour->SetShown(c.Shown);
    TPCBDrawMode mode;
    mode.SetSmartCopperMode(c.PourMode);
    DrawingContext.CurrentDrawMode = &mode;
    board.live.GetLayerStack().GetLayer(1)->SetSelectable(c.Selectable);
    TBrevanSelection set;
    board.live.SelectInRect(set, TRect{-10000, 1100000, 1100000, -10000}, 1, 1, c.Force);
    EXPECT_EQ(set.GetSelectedPourOutlineCount(), c.Outlines) << c.Name;
    EXPECT_EQ(set.GetSelectedPourPieceCount(), c.Pieces) << c.Name;
    if (c.Outlines == 1) EXPECT_EQ(set.GetSelectedPourOutline(0), board.pour->GetOutLine()) << c.Name;
    if (c.Pieces == 1) EXPECT_EQ(set.GetSelectedPourPiece(0), board.pour->GetSmallCopper(0)) << c.Name;
    set.ClearLists(0);
  }
}

// Outline cuts are swept into the set's board system only with the shape
// switch; ClearLists forgets them and the live cut lives on.
TEST(BrevanDatabaseSets, WindowSweepOfOutlineCuts) {
  for (const std::uint8_t shapeEn : {1, 0}) {
    PourSetBoard board;
    board.context.filter_.SetShapeEn(shapeEn);
    TPCBBoardOutLine cut;
    Rectangle(cut, {1300000, 300000}, {1400000, 400000});
    board.live.GetBoardSystem().AddCut(&cut);
    TBrevanSelection set;
    board.live.SelectInRect(set, TRect{1250000, 450000, 1450000, 250000}, 1, 1, 0);
    EXPECT_EQ(set.GetBoardSystem().GetOutLineCutCount(), shapeEn);
    EXPECT_EQ(set.GetObjectCount(), shapeEn);
    set.ClearLists(1);
    EXPECT_EQ(set.GetObjectCount(), 0);
    EXPECT_EQ(board.live.GetBoardSystem().GetOutLineCut(0)->GetLineCount(), 4);
  }
}

TEST(BrevanDatabaseSets, PointPickOfPoursAndPlanes) {
  PourSetBoard board;
  TBrevanSelection set;
  // On the pour's outline edge.
  board.live.PickAt(set, 0, {500000, 0}, 0, 0);
  ASSERT_EQ(set.GetSelectedPourOutlineCount(), 1);
  EXPECT_EQ(set.GetSelectedPourOutline(0), board.pour->GetOutLine());
  EXPECT_EQ(set.GetSelectedSplitPlaneCount(), 0);
  set.SetSelectionState(0, nullptr);
  set.ClearLists(1);

  // Inside the split plane.
  board.live.PickAt(set, 0, {1500000, 500000}, 0, 0);
  ASSERT_EQ(set.GetSelectedSplitPlaneCount(), 1);
  EXPECT_EQ(set.GetSelectedSplitPlane(0), board.live.GetSplitMixPlaneSystem().GetPlane(0));
  EXPECT_EQ(set.GetSelectedPourOutlineCount(), 0);
  set.SetSelectionState(0, nullptr);
  set.ClearLists(1);

  // On the board outline's edge: the set holds the outline's elements, one object.
  TPCBBoardOutLine& outline = *board.live.GetBoardSystem().GetBoardOutLine();
  Rectangle(outline, {1100000, 100000}, {1900000, 900000});
  board.live.PickAt(set, 0, {1900000, 500000}, 0, 0);
  EXPECT_EQ(outline.GetSelected(), 1);
  ASSERT_EQ(set.GetBoardSystem().GetBoardOutLine()->GetLineCount(), 4);
  EXPECT_EQ(set.GetBoardSystem().GetBoardOutLine()->GetLine(1), outline.GetLine(1));
  EXPECT_EQ(set.GetObjectCount(), 1);
  set.SetSelectionState(0, nullptr);
  set.ClearLists(1);

  // Pours hidden by the draw mode are not picked.
  TPCBDrawMode hidden;
  hidden.SetSmartCopperMode(2);
  DrawingContext.CurrentDrawMode = &hidden;
  board.live.PickAt(set, 0, {500000, 0}, 0, 0);
  EXPECT_EQ(set.GetSelectedPourOutlineCount(), 0);
  set.ClearLists(1);
}

// A fresh click on a segment over poured copper takes the segment alone, and a
// piece flagged before loses its flag; beside the segment the piece is taken.
TEST(BrevanDatabaseSets, PointPickPrefersATrackToThePouredCopperUnderIt) {
  PourSetBoard board;
  board.context.filter_.SetShapeEn(0);
  NetWithOneSegment(board.live, {300000, 100000}, {300000, 300000});
  TSmallCopper* piece = board.pour->GetSmallCopper(0);
  TBrevanSelection set;

  board.live.PickAt(set, 0, {390000, 400000}, 1, 0);  // the piece's edge, far from the segment
  EXPECT_EQ(set.GetSelectedPourPieceCount(), 1);
  EXPECT_EQ(set.GetSelectedTrackSegCount(), 0);
  EXPECT_EQ(piece->GetSelected(), 1);

  board.live.PickAt(set, 0, {300000, 200000}, 1, 0);  // where the segment crosses the piece's edge
  EXPECT_EQ(set.GetSelectedTrackSegCount(), 1);
  EXPECT_EQ(set.GetSelectedPourPieceCount(), 0);
  EXPECT_EQ(piece->GetSelected(), 0);
  EXPECT_EQ(set.GetObjectCount(), 1);
  set.SetSelectionState(0, nullptr);
  set.ClearLists(0);
}

// A Shift click (a toggle that keeps the rest of the set) on the segment takes
// or lets go of the segment alone, and a piece selected before stays so;
// beside the segment it toggles the piece and keeps the segment.
TEST(BrevanDatabaseSets, ShiftPickTogglesATrackNotThePouredCopperUnderIt) {
  PourSetBoard board;
  board.context.filter_.SetShapeEn(0);
  NetWithOneSegment(board.live, {300000, 100000}, {300000, 300000});
  TSmallCopper* piece = board.pour->GetSmallCopper(0);
  const TPoint onSegment{300000, 200000};  // where the segment crosses the piece's edge
  const TPoint onEdge{390000, 400000};     // the piece's edge, far from the segment
  const struct {
    const char* Name;
    TPoint At;
    std::int32_t Segments, Pieces;
  } steps[] = {
      {"on the segment", onSegment, 1, 0},
      {"beside it", onEdge, 1, 1},
      {"on the segment again", onSegment, 0, 1},
      {"beside it again", onEdge, 0, 0},
  };
  TBrevanSelection set;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    board.live.PickAt(set, 0, step.At, 0, 0);
    EXPECT_EQ(set.GetSelectedTrackSegCount(), step.Segments);
    EXPECT_EQ(set.GetSelectedPourPieceCount(), step.Pieces);
    EXPECT_EQ(piece->GetSelected(), step.Pieces);
  }
  set.SetSelectionState(0, nullptr);
  set.ClearLists(0);
}

TEST(BrevanDatabaseSets, DrawSelectionInTheSelectionColour) {
  FillShapeTestContext context;
  TBrevanSelection set;
  set.DrawSelection(1);
  EXPECT_TRUE(context.buffer_.Lines().empty());  // an empty set draws nothing

  TPCBBoardOutLine outline;
  Rectangle(outline, {100000, 100000}, {500000, 500000});
  set.AddSelectedPourOutline(&outline);
  set.DrawSelection(1);
  EXPECT_GT(PensOf(context.buffer_, kSelectionColour), 0);
  EXPECT_TRUE(context.window_.Lines().empty());
  EXPECT_EQ(outline.GetSelected(), 0);  // drawing changes no flag
  set.ClearLists(0);
}

// SetSelectionState draws a copper free shape in its net's colour when a net
// class is given and has its net; texts stay red.
TEST(BrevanDatabaseSets, SelectionStateColoursCopperShapesByNet) {
  struct Case {
    const char* Name;
    std::int32_t Layer;
    bool Text, WithClass;
    TColorValue Drawn;
  };
  constexpr TColorValue kNet = RGB(0, 128, 255);
  constexpr TColorValue kRed = RGB(255, 0, 0);
  const Case cases[] = {
      {"copper line with a class", 1, false, true, kNet},
      {"copper line without a class", 1, false, false, kRed},
      {"copper text", 1, true, true, kRed},
  };
  for (const Case& c : cases) {
    FillShapeTestContext context;
    TBrevanDatabase live;
    TNetClass& all = *live.GetNetSystem().FindClassByID(0);
    TSingleNet* net = all.AddNewNet();
    net->SetColor(kNet);
    TPCBLine line = LineOn(c.Layer, {100000, 100000}, {300000, 100000});
    line.SetNetID(net->GetNetID());
    TPCBText text;
    text.SetLayer(c.Layer);
    text.SetNetID(net->GetNetID());
    text.SetText("T");
    text.SetLocation({100000, 100000});
    TBrevanSelection set;
    if (c.Text) {
      set.AddTextRef(&text);
    } else {
      set.AddLineRef(&line);
    }
    // Unmarked shapes show the colour they are given (marked ones the selection's).
    set.SetSelectionState(0, c.WithClass ? &all : nullptr);
    const bool drewNet = PensOf(context.buffer_, kNet) + PensOf(context.window_, kNet) > 0;
    EXPECT_EQ(drewNet, c.Drawn == kNet) << c.Name;
    set.ClearLists(0);
  }
}

// A held net gives the contours of its tracks to the contour collector.
TEST(BrevanDatabaseSets, BoundRectCollectsHeldNetContours) {
  FillShapeTestContext context;
  TBrevanDatabase live;
  TBrevanSelection set;
  set.AddSelectedNet(NetWithOneSegment(live));
  TRect box{0, 0, 0, 0};
  std::vector<std::unique_ptr<TPCBBoardOutLine>> contours;
  ASSERT_TRUE(set.GetBoundRect(box, nullptr, &contours, nullptr, nullptr));
  EXPECT_EQ(contours.size(), 1u);
  set.ClearLists(0);
}

// Turning a set turns its pour outlines and board outline cuts about the
// centre but leaves held split planes; moving it moves its own planes too.
TEST(BrevanDatabaseSets, TurnAndMoveOfContours) {
  FillShapeTestContext context;
  TBrevanDatabase live;
  TPCBBoardOutLine cut;
  Rectangle(cut, {100000, 0}, {200000, 100000});
  live.GetBoardSystem().AddCut(&cut);
  TBrevanSelection set;
  live.SelectInRect(set, TRect{0, 200000, 300000, -100000}, 1, 1, 0);
  ASSERT_EQ(set.GetBoardSystem().GetOutLineCutCount(), 1);
  TPCBBoardOutLine outline;
  Rectangle(outline, {100000, 0}, {200000, 100000});
  TPCBSplitMixPlane held;
  Rectangle(held, {100000, 0}, {200000, 100000});
  set.AddSelectedPourOutline(&outline);
  set.AddSelectedSplitPlane(&held);
  set.RotateSelection({0, 0}, 90.0, 0);
  EXPECT_EQ(outline.GetLine(0)->GetStartPoint(), (TPoint{0, 100000}));
  EXPECT_EQ(live.GetBoardSystem().GetOutLineCut(0)->GetLine(0)->GetStartPoint(), (TPoint{0, 100000}));
  EXPECT_EQ(held.GetLine(0)->GetStartPoint(), (TPoint{100000, 0}));

  TPCBSplitMixPlane own;
  Rectangle(own, {0, 0}, {10, 10});
  set.GetSplitMixPlaneSystem().AddPlane(&own);
  set.MoveSelection(5, 7, 0, 0);
  EXPECT_EQ(set.GetSplitMixPlaneSystem().GetPlane(0)->GetLine(0)->GetStartPoint(), (TPoint{5, 7}));
  EXPECT_EQ(held.GetLine(0)->GetStartPoint(), (TPoint{100005, 7}));
  set.ClearLists(0);
}

// The pen of the first line drawn on a canvas, as the canvas recorded it.
std::string PenOfFirstLine(const platform::RecordingCanvas& canvas) {
  std::string pen;
  for (const std::string& line : canvas.Lines()) {
    if (line.rfind("Pen ", 0) == 0) pen = line;
    if (line.rfind("LineTo", 0) == 0) return pen;
  }
  return "no line";
}

// A segment and a flying line let go are drawn again as their net draws them
// on the board: in the layer's and the flying lines' colours unless the net
// uses its own (they took the net's colour whatever its flag said, and stayed
// so on the screen until the next whole redraw).
TEST(BrevanDatabaseSets, RoutingFiguresLetGoAreDrawnAsTheirNetDrawsThem) {
  constexpr TColorValue kNetColour = RGB(1, 2, 3);
  const auto pen = [](TColorValue c) { return "Pen " + std::to_string(c) + " "; };
  struct TCase {
    std::uint8_t OwnColour;
    TColorValue Segment, Fly;
  };
  FillShapeTestContext context;
  const TColorValue flyColour = context.colors_.GetSigflyColor();
  for (const TCase& c : {TCase{0, kTopColour, flyColour}, TCase{1, kNetColour, kNetColour}}) {
    SCOPED_TRACE(c.OwnColour == 1 ? "own colour" : "layer colour");
    TBrevanDatabase live;
    TSingleNet* net = NetWithOneSegment(live);
    net->SetColor(kNetColour);
    net->SetUseOwnColor(c.OwnColour);
    TTrack& track = *net->GetTrack(0);
    TDataSigFly open;
    open.SetNetID(net->GetNetID());
    open.SetStartPoint({300000, 200000});
    open.SetEndPoint({900000, 600000});
    track.AddFly(&open);
    const TNetClass* all = live.GetNetSystem().AllNets();
    for (const bool fly : {false, true}) {
      TBrevanSelection set;
      if (fly) set.AddSelectedSigFly(track.GetFly(0));
      else set.AddSelectedTrackSeg(track.GetSeg(0));
      set.SetSelectionState(1, all);
      context.window_.Clear();
      set.SetSelectionState(0, all);
      EXPECT_EQ(PenOfFirstLine(context.window_).rfind(pen(fly ? c.Fly : c.Segment), 0), 0u)
          << (fly ? "flying line: " : "segment: ") << PenOfFirstLine(context.window_);
      set.ClearLists(0);
    }
  }
}

}  // namespace
}  // namespace board
