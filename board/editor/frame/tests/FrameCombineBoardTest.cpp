// Combine Board: the array of plain copies of a picked area, placed at once or
// with the steps picked by mouse, and its undo.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/dialogs/CombineDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/outputs/tests/OutputBoardFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/CommandManger.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/PCBView.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/tracks/TearDrop.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

constexpr std::int32_t kOverlay = 57;

using Census = std::map<std::string, int>;

std::string Pt(TPoint p, TPoint off) {
  return std::to_string(std::int64_t{p.X} + off.X) + "," + std::to_string(std::int64_t{p.Y} + off.Y);
}
std::string LineKey(std::int32_t layer, std::int32_t width, TPoint a, TPoint b, TPoint off) {
  return "line " + std::to_string(layer) + " w" + std::to_string(width) + " " + Pt(a, off) + " " + Pt(b, off);
}

std::string ArcKey(const TPCBArc& a, TPoint off) {
  return "arc " + std::to_string(a.GetLayer()) + " w" + std::to_string(a.GetWidth()) + " " + Pt(a.GetCenter(), off) +
         " r" + std::to_string(a.GetRadius()) + " " + std::to_string(a.GetStartAngle()) + ".." +
         std::to_string(a.GetEndAngle());
}
// A pour by layer, net, outline corners and poured pieces (each by its first corner).
std::string PourKey(TSmartCopper& pour, TPoint off) {
  std::string key = "pour " + std::to_string(pour.GetLayer()) + " net" + std::to_string(pour.GetNetId());
  const TPCBBoardOutLine& outline = *pour.GetOutLine();
  for (std::int32_t i = 0; i < outline.GetLineCount(); ++i) key += " " + Pt(outline.GetLine(i)->GetStartPoint(), off);
  for (std::int32_t i = 0; i < pour.GetSmallCopperCount(); ++i) {
    const TPCBBoardOutLine& piece = *pour.GetSmallCopper(i);
    key += " piece" + std::to_string(piece.GetLineCount());
    if (piece.GetLineCount() > 0) key += "@" + Pt(piece.GetLine(0)->GetStartPoint(), off);
  }
  return key;
}

// Every object of the board by kind, place and shape, counted without regard to
// where the board keeps it (free primitive or copper of a net); net figures
// count as segments and vias.
Census BoardCensus(const TBrevanDatabase& db) {
  Census c;
  const TPCBComponentClass& all = *db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) {
    const TPCBComponent* part = all.GetComponent(i);
    if (part->GetID() != 0) {
      ++c["component " + part->GetFootprintName() + " " + Pt(part->GetPosition(), {}) + " r" +
          std::to_string(part->GetRotation())];
      continue;
    }
    for (std::int32_t p = 0; p < part->GetPadCount(); ++p) ++c["free pad " + Pt(part->GetPad(p)->GetPosition(), {})];
  }
  auto line = [&](const TPCBLine* l) {
    ++c[LineKey(l->GetLayer(), l->GetWidth(), l->GetStartPoint(), l->GetEndPoint(), {})];
  };
  for (std::int32_t i = 0; i < db.GetLineCount(); ++i) line(db.GetLine(i));
  for (std::int32_t i = 0; i < db.GetArcCount(); ++i) ++c[ArcKey(*db.GetArc(i), {})];
  const TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) ++c[PourKey(*pours.GetSmartCopper(i), {})];
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const TSingleNet* net = nets.GetNet(n);
    for (std::int32_t i = 0; i < net->GetShapeCount(1); ++i) line(net->GetLine(i));
    for (std::int32_t i = 0; i < net->GetShapeCount(2); ++i) ++c[ArcKey(*net->GetArc(i), {})];
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
        const TTrackSeg* seg = track->GetSeg(s);
        ++c["segment " + LineKey(seg->GetLayer(), seg->GetWidth(), seg->GetStartPoint(), seg->GetEndPoint(), {})];
      }
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) ++c["via " + Pt(track->GetVia(v)->GetPosition(), {})];
    }
  }
  return c;
}

class FrameCombineBoardTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    OpenSmallBoard();
    Frame->ExecDialog = [this](QDialog& dialog) {
      Dialogs.push_back(dialog.windowTitle().toStdString());
      if (auto* combine = dynamic_cast<TCombineDialog*>(&dialog); combine != nullptr && Answer == QDialog::Accepted) {
        combine->GaponMouse->setChecked(StepsByMouse);
        combine->OkbtnClick();
      }
      return static_cast<int>(Answer);
    };
  }
  TBrevanSelection& Sel() { return *Frame->SelectDatabase; }
  TArraySetup& Combine() { return Frame->CombineSetup(); }
  TTrackSeg& Segment() { return *Db().GetNetSystem().AllNets()->FindNetByName("A")->GetTrack(0)->GetSeg(0); }

  // The picked area: R1, the routed segment of net A, a copper line of net B, a
  // free overlay line and a free via.
  void PickArea() {
    // The routed segment runs from R1's pad at (0, 0) to R2's at (1000000, 0),
    // width 100000: a straight teardrop at its start, an arc one at its end.
    SetTearDrop(1, kTearDropStraight, {0, 0}, {150000, 0}, {500000, 0});
    SetTearDrop(2, kTearDropArc, {1000000, 0}, {850000, 0}, {500000, 0});
    TPCBComponent& r1 = *Frame->FindComponentByDesignator("R1");
    r1.SetSelected(1);
    Sel().AddSelectedComponent(&r1);
    Segment().SetSelected(1);
    Sel().AddSelectedTrackSeg(&Segment());

    TPCBLine copper;
    copper.SetLayer(kTopLayer);
    copper.SetWidth(80000);
    copper.SetStartPoint({0, 300000});
    copper.SetEndPoint({400000, 300000});
    TSingleNet& b = *Db().GetNetSystem().AllNets()->FindNetByName("B");
    TPCBLine* copperLine = b.AddLine(&copper, 0);
    ASSERT_NE(copperLine, nullptr);
    copperLine->SetSelected(1);
    Sel().AddSelectedCopperLine(copperLine);

    TPCBLine overlay;
    overlay.SetLayer(kOverlay);
    overlay.SetWidth(100000);
    overlay.SetStartPoint({-200000, -200000});
    overlay.SetEndPoint({1200000, -200000});
    Db().AddLine(&overlay);
    TPCBLine* free = Db().FindLineById(Db().GetLastAddedLineId());
    free->SetSelected(1);
    Sel().AddLineRef(free);

    TElecVia via;
    via.SetPosition({500000, 500000});
    Db().AddVia(&via, 1);
    TTrack& holder = *Db().FindNetById(0)->FindTrackByID(0);
    TElecVia* added = holder.GetVia(holder.GetViaCount() - 1);
    added->SetSelected(1);
    Sel().AddSelectedVia(added);

    // The segment's copy with its teardrop strokes, as the copy makes them.
    TBrevanDatabase plain;
    Frame->SegmentToPrimitives(plain, Segment());
    for (std::int32_t i = 0; i < plain.GetLineCount(); ++i) {
      const TPCBLine* l = plain.GetLine(i);
      SegmentLines.push_back({l->GetLayer(), l->GetWidth(), l->GetStartPoint(), l->GetEndPoint()});
    }
    for (std::int32_t i = 0; i < plain.GetArcCount(); ++i) {
      SegmentArcs.push_back(std::make_unique<TPCBArc>());
      SegmentArcs.back()->Assign(plain.GetArc(i));
    }
    ASSERT_GT(SegmentLines.size(), 1u);
    ASSERT_GT(SegmentArcs.size(), 0u);

    // What each picked object becomes in a copy, at the cell (0, 0).
    const TPCBComponent& part = r1;
    PickedAt = [this, &part](TPoint off) {
      std::vector<std::string> keys{
          "component " + part.GetFootprintName() + " " + Pt(part.GetPosition(), off) + " r" +
              std::to_string(part.GetRotation()),
          LineKey(kTopLayer, 80000, {0, 300000}, {400000, 300000}, off),
          LineKey(kOverlay, 100000, {-200000, -200000}, {1200000, -200000}, off), "via " + Pt({500000, 500000}, off)};
      for (const Stroke& l : SegmentLines) keys.push_back(LineKey(l.Layer, l.Width, l.Start, l.End, off));
      for (const auto& a : SegmentArcs) keys.push_back(ArcKey(*a, off));
      for (TSmartCopper* pour : PickedPours) keys.push_back(PourKey(*pour, off));
      return keys;
    };
  }

  void SetTearDrop(std::uint8_t which, std::uint8_t kind, TPoint anchor, TPoint side, TPoint onTrack) {
    TDataTearDrop& drop = *Segment().GetTearDrop(which);
    drop.SetPresent(1);
    drop.SetVisible(1);
    drop.SetKind(kind);
    drop.SetWidth(kTearDropWidth);
    drop.SetAnchor(anchor);
    drop.SetStartPoint(side);
    drop.SetEndPoint(onTrack);
    if (which == 1) Segment().SetTearDropAtStart(1);
    else Segment().SetTearDropAtEnd(1);
  }

  // A poured pour of net B on the top layer inside the picked area, its outline picked.
  TSmartCopper& PickPour() {
    TSmartCopper made;
    made.SetLayer(kTopLayer);
    made.SetNetId(Db().GetNetSystem().AllNets()->FindNetByName("B")->GetNetID());
    made.SetTrackWidth(100000);
    made.SetGridSize(100000);
    Rectangle(*made.GetOutLine(), {200000, -150000}, {900000, 450000});
    TSmartCopperSystem& pours = Db().GetSmartCopperSystem();
    pours.AddSmartCopper(&made);
    TSmartCopper* pour = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
    Frame->RepourSmartCopper(pour, 0);
    pour->GetOutLine()->SetSelected(1);
    Sel().AddSelectedPourOutline(pour->GetOutLine());
    PickedPours.push_back(pour);
    return *pour;
  }

  // The board after an array of columns x rows: what it held before, and every
  // picked object once more in each cell but the first, at the cell's offset.
  Census Expected(const Census& before, std::int32_t columns, std::int32_t rows, std::int32_t dx, std::int32_t dy) {
    Census c = before;
    for (std::int32_t j = 0; j < columns; ++j)
      for (std::int32_t k = 0; k < rows; ++k)
        if (j != 0 || k != 0)
          for (const std::string& key : PickedAt({j * dx, k * dy})) ++c[key];
    return c;
  }

  std::vector<std::string> Dialogs;
  QDialog::DialogCode Answer = QDialog::Accepted;
  bool StepsByMouse = false;
  static constexpr std::int32_t kTearDropWidth = 600000;
  struct Stroke {
    std::int32_t Layer, Width;
    TPoint Start, End;
  };
  std::vector<Stroke> SegmentLines;
  std::vector<std::unique_ptr<TPCBArc>> SegmentArcs;
  std::vector<TSmartCopper*> PickedPours;
  std::function<std::vector<std::string>(TPoint)> PickedAt;
};

// A 2 x 3 array placed at once: every picked object once per cell at the cell's
// offset and nothing else; the copies carry no net and renumbered designators;
// one Undo takes the whole panel back and keeps the history before it.
TEST_F(FrameCombineBoardTest, ArrayPlacesEveryPickedObjectOncePerCell) {
  PickArea();
  // An earlier action in the history.
  Frame->UndoLog->RecordLineAdded(Db().GetLine(0), 1);
  const std::int32_t historyBefore = Frame->UndoLog->GetCommandCount();
  const std::string bytesBefore = testing::BoardBytes(Db());
  const Census before = BoardCensus(Db());
  const std::int32_t componentsBefore = Db().GetComponentSystem().AllComponents()->GetComponentCount();
  Combine().HorizontalCount = 2;
  Combine().VerticalCount = 3;

  Frame->CombineBoardSetup();
  ASSERT_EQ(Dialogs, std::vector<std::string>{"Setup Combine Board"});
  const std::int32_t dx = Combine().HorizontalIncrement;
  const std::int32_t dy = Combine().VerticalIncrement;
  // Default steps: 1.2 times the area, whole mils. The area runs from x -200000
  // (overlay line) to the pad of R1 at 0 or the line end at 1200000, plus widths.
  EXPECT_EQ(dx % 10000, 0);
  EXPECT_EQ(dy % 10000, 0);
  EXPECT_GT(dx, 1400000);
  EXPECT_GT(dy, 700000);

  EXPECT_EQ(BoardCensus(Db()), Expected(before, 2, 3, dx, dy));
  const TPCBComponentClass& all = *Db().GetComponentSystem().AllComponents();
  ASSERT_EQ(all.GetComponentCount(), componentsBefore + 5);
  for (std::int32_t i = componentsBefore; i < all.GetComponentCount(); ++i) {
    const TPCBComponent* c = all.GetComponent(i);
    EXPECT_NE(c->GetDesignator().GetText(), "R1");
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) EXPECT_EQ(c->GetPad(p)->GetNetID(), 0);
  }
  // Net A keeps its one segment; the copies of copper are on "No Net".
  EXPECT_EQ(Db().GetNetSystem().AllNets()->FindNetByName("A")->GetTrack(0)->GetSegCount(), 1);
  EXPECT_EQ(Db().GetNetSystem().AllNets()->FindNetByName("B")->GetShapeCount(1), 1);
  EXPECT_EQ(Frame->EditTool, 0);

  const std::int32_t recorded = Frame->UndoLog->GetCommandCount() - historyBefore;
  ASSERT_GT(recorded, 0);
  EXPECT_EQ(Frame->UndoLog->GetLastDoneCommand()->GetActionSize(), recorded);
  Frame->Undo();
  EXPECT_EQ(BoardCensus(Db()), before);
  EXPECT_EQ(testing::BoardBytes(Db()), bytesBefore);
  EXPECT_EQ(Frame->UndoLog->GetPosition(), historyBefore);
  Frame->Redo();
  EXPECT_EQ(BoardCensus(Db()), Expected(before, 2, 3, dx, dy));
}

// One column and two rows with the steps picked by mouse: the x step counts as
// taken at once, the area is marked on Mechanical1; a click inside the area's
// reach places nothing, one beyond its height gives the y step and places the
// copy; the marker goes.
TEST_F(FrameCombineBoardTest, StepsPickedByMouse) {
  PickArea();
  const Census before = BoardCensus(Db());
  const std::int32_t rectanglesBefore = Db().GetRectangleCount();
  Combine().HorizontalCount = 1;
  Combine().VerticalCount = 2;
  StepsByMouse = true;
  Frame->CombineBoardSetup();
  EXPECT_EQ(Frame->EditTool, CombineBoardArray);
  EXPECT_EQ(Combine().WorkBytes[0], 1);
  EXPECT_EQ(Combine().WorkBytes[1], 0);
  ASSERT_EQ(Db().GetRectangleCount(), rectanglesBefore + 1);
  TPCBRectangle* marker = Frame->CombineAreaMarker();
  ASSERT_NE(marker, nullptr);
  const TRect area = marker->GetUpdatedBox();
  const std::int32_t height = area.Top - area.Bottom;

  Frame->CursorPoint = {0, 0};
  Frame->CombineBoardArrayClick(Sel());  // the reference point
  Frame->CursorPoint = {0, height / 2};
  Frame->CombineBoardArrayClick(Sel());  // overlaps the area: nothing
  EXPECT_EQ(Frame->EditTool, CombineBoardArray);
  EXPECT_EQ(BoardCensus(Db()), before);

  const std::int32_t step = height + 100000;
  Frame->CursorPoint = {0, step};
  Frame->CombineBoardArrayClick(Sel());
  EXPECT_EQ(Frame->EditTool, 0);
  EXPECT_EQ(Combine().VerticalIncrement, step);
  EXPECT_EQ(Db().GetRectangleCount(), rectanglesBefore);
  EXPECT_EQ(BoardCensus(Db()), Expected(before, 1, 2, 0, step));
}

// The mouse on the fixture's 400 x 300 canvas made to show the board from (0, 0)
// to (4000000, 3000000), one pixel 10000 units.
struct TCanvasMouse {
  explicit TCanvasMouse(TImgBrevanFrame& frame) : F(frame) {
    F.ViewLeft = 0;
    F.ViewTop = 3000000;
    F.ViewRight = 4000000;
    F.ViewBottom = 0;
    F.View->Init(400, 300);
    F.View->SetViewArea(0, 3000000, 4000000, 0);
    F.View->SetClientSize(400, 300);
  }
  static std::int32_t Px(TPoint p) { return p.X / 10000; }
  static std::int32_t Py(TPoint p) { return 300 - p.Y / 10000; }
  void Move(TPoint p) { F.imgSchPCBFrameMouseMove(0, Px(p), Py(p)); }
  void Press(TPoint p, TImgBrevanFrame::TMouseButton button = TImgBrevanFrame::mbLeft) {
    Move(p);
    F.imgSchPCBFrameMouseDown(button, button == TImgBrevanFrame::mbRight ? TImgBrevanFrame::ssRight : 0, Px(p), Py(p));
    F.imgSchPCBFrameMouseUp(button, 0, Px(p), Py(p));
  }
  TImgBrevanFrame& F;
};

TRect Shifted(TRect r, std::int32_t dx, std::int32_t dy) {
  return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// With the steps picked by mouse, the outline is the picked area offset by the
// cursor's distance from the reference point while the mouse moves; the click
// places the copy where the outline was.
TEST_F(FrameCombineBoardTest, TheAreaOutlineFollowsTheMouseWhileTheStepsArePicked) {
  TCanvasMouse mouse(*Frame);
  PickArea();
  const Census before = BoardCensus(Db());
  Combine().HorizontalCount = 2;
  Combine().VerticalCount = 1;
  StepsByMouse = true;
  Frame->CombineBoardSetup();
  ASSERT_EQ(Frame->EditTool, CombineBoardArray);
  const TRect area = Frame->CombineAreaMarker()->GetUpdatedBox();
  mouse.Press({2000000, 2000000});  // the reference point
  mouse.Move({2900000, 2200000});
  EXPECT_EQ(Frame->ArrayOutline->GetUpdatedBox(), Shifted(area, 900000, 200000));
  mouse.Move({3800000, 2000000});
  EXPECT_EQ(Frame->ArrayOutline->GetUpdatedBox(), Shifted(area, 1800000, 0));
  mouse.Press({3800000, 2000000});
  EXPECT_EQ(Frame->EditTool, 0);
  EXPECT_EQ(Combine().HorizontalIncrement, 1800000);
  EXPECT_EQ(BoardCensus(Db()), Expected(before, 2, 1, 1800000, 0));
}

// The whole array pasted from the clipboard: the outline's corner rides on the
// cursor and the click drops the array there, as one undo group. Paste and
// Paste Array stay off while the array floats and come back with the clipboard
// when it is cancelled; after the drop, which empties the clipboard, they
// follow it.
TEST_F(FrameCombineBoardTest, TheFloatingArrayFollowsTheMouseAndDropsWhereItWasLeft) {
  auto clipboard = std::make_unique<TBrevanDatabase>();
  Frame->ClipboardDatabase = clipboard.get();
  QAction paste, pasteArray;
  Frame->MainControls().MainPaste = &paste;
  Frame->MainControls().MainPasteArray = &pasteArray;
  PickArea();
  Frame->ExecDialog = [](QDialog& dialog) {
    auto* combine = dynamic_cast<TCombineDialog*>(&dialog);
    combine->OtherPCBEn->setChecked(true);
    combine->OtherPCBEnClick();
    combine->OkbtnClick();
    return static_cast<int>(QDialog::Accepted);
  };
  Combine().HorizontalCount = 2;
  Combine().VerticalCount = 1;
  Frame->CombineBoardSetup();
  ASSERT_GT(clipboard->GetObjectCount(), 0);
  TRect box{0, 0, 0, 0};
  ASSERT_TRUE(clipboard->GetBoundRect(box, nullptr, nullptr, nullptr, nullptr));
  const Census before = BoardCensus(Db());
  TCanvasMouse mouse(*Frame);
  const TPoint to{2200000, 2500000};
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "dropped" : "cancelled");
    Frame->PasteCommand(clipboard.get());
    ASSERT_EQ(Frame->EditTool, PasteArrayFloating);
    EXPECT_FALSE(paste.isEnabled());
    EXPECT_FALSE(pasteArray.isEnabled());
    mouse.Move({1500000, 2000000});
    EXPECT_EQ(Frame->ArrayOutline->GetCorner1(), (TPoint{1500000, 2000000}));
    mouse.Move(to);
    EXPECT_EQ(Frame->ArrayOutline->GetCorner1(), to);
    if (!drop) {
      mouse.Press(to, TImgBrevanFrame::mbRight);
      EXPECT_EQ(Frame->EditTool, 0);
      EXPECT_EQ(BoardCensus(Db()), before);
      EXPECT_TRUE(paste.isEnabled());
      EXPECT_TRUE(pasteArray.isEnabled());
      continue;
    }
    mouse.Press(to);
    EXPECT_EQ(Frame->EditTool, 0);
    Census expected = before;
    for (const std::string& key : PickedAt({to.X - box.Left, to.Y - box.Top})) ++expected[key];
    EXPECT_EQ(BoardCensus(Db()), expected);
    EXPECT_EQ(paste.isEnabled(), clipboard->GetObjectCount() > 0);
    EXPECT_EQ(pasteArray.isEnabled(), clipboard->GetObjectCount() > 0);
    // One Undo takes the whole drop back.
    Frame->Undo();
    EXPECT_EQ(BoardCensus(Db()), before);
  }
  Frame->ClipboardDatabase = nullptr;
  clipboard->FreeObjects();
}

// Cancel in the set-up dialog leaves nothing selected and the board as it was;
// a pick of only component pads and texts shows no dialog; Escape while the
// steps are picked takes the area marker away.
TEST_F(FrameCombineBoardTest, CancelAndEmptyPicks) {
  PickArea();
  const Census before = BoardCensus(Db());
  Answer = QDialog::Rejected;
  Frame->CombineBoardSetup();
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(BoardCensus(Db()), before);

  Dialogs.clear();
  TElecPad& pad = *Frame->FindComponentByDesignator("R1")->FindPadByName("2");
  pad.SetSelected(1);
  Sel().AddSelectedPad(&pad);
  Frame->CombineBoardSetup();
  EXPECT_TRUE(Dialogs.empty());
  EXPECT_EQ(Sel().GetObjectCount(), 0);

  Answer = QDialog::Accepted;
  StepsByMouse = true;
  const std::int32_t rectanglesBefore = Db().GetRectangleCount();
  TPCBComponent& r2 = *Frame->FindComponentByDesignator("R2");
  r2.SetSelected(1);
  Sel().AddSelectedComponent(&r2);
  Combine().HorizontalCount = 2;
  Combine().VerticalCount = 1;
  Frame->CombineBoardSetup();
  ASSERT_EQ(Frame->EditTool, CombineBoardArray);
  EXPECT_EQ(Db().GetRectangleCount(), rectanglesBefore + 1);
  Frame->CancelCurrentTool();
  EXPECT_EQ(Frame->EditTool, 0);
  EXPECT_EQ(Db().GetRectangleCount(), rectanglesBefore);
}

// "Combine to another board": no copy now, the clipboard holds the plain copies
// and the next Paste places the whole array; a new Combine Board waits until then.
TEST_F(FrameCombineBoardTest, CombineIntoAnotherBoardFillsTheClipboard) {
  auto clipboard = std::make_unique<TBrevanDatabase>();
  Frame->ClipboardDatabase = clipboard.get();
  PickArea();
  const Census before = BoardCensus(Db());
  Combine().HorizontalCount = 2;
  Combine().VerticalCount = 2;
  Frame->ExecDialog = [](QDialog& dialog) {
    auto* combine = dynamic_cast<TCombineDialog*>(&dialog);
    combine->OtherPCBEn->setChecked(true);
    combine->OtherPCBEnClick();
    combine->OkbtnClick();
    return static_cast<int>(QDialog::Accepted);
  };
  Frame->CombineBoardSetup();
  EXPECT_EQ(BoardCensus(Db()), before);
  EXPECT_EQ(clipboard->GetSelectedComponentCount(), 1);
  EXPECT_EQ(clipboard->GetSelectedViaCount(), 1);
  // The segment with its teardrop strokes, the copper line and the overlay line.
  EXPECT_EQ(clipboard->GetLineCount(), static_cast<std::int32_t>(SegmentLines.size()) + 2);
  EXPECT_EQ(clipboard->GetArcCount(), static_cast<std::int32_t>(SegmentArcs.size()));
  EXPECT_EQ(Combine().WorkBytes[3], 1);
  Frame->StartCombineBoard();
  EXPECT_NE(Frame->EditTool, CombineBoardPick);
  Frame->ClipboardDatabase = nullptr;
  clipboard->FreeObjects();
}

// The teardrops of a copied segment become strokes twice the segment's width on
// its layer, inside the teardrop and reaching its edge: lines from the track
// point for the straight one, pairs of arcs through the track point for the arc
// one. Checked against the teardrops' own shape, not the fill routine.
TEST_F(FrameCombineBoardTest, TeardropsBecomeStrokesInsideTheTeardrop) {
  PickArea();
  const std::int32_t w = Segment().GetWidth();
  const std::int32_t reach = kTearDropWidth / 2 - w;  // the stroke centre's farthest distance from the axis
  // Straight teardrop at the start: axis along +x from (0, 0), side point x 150000.
  std::int32_t lines = 0, outermost = 0;
  for (const Stroke& l : SegmentLines) {
    if (l.Start == Segment().GetStartPoint() && l.End == Segment().GetEndPoint()) continue;  // the segment
    ++lines;
    EXPECT_EQ(l.Layer, kTopLayer);
    EXPECT_EQ(l.Width, 2 * w);
    EXPECT_EQ(l.Start, (TPoint{500000, 0}));
    EXPECT_NEAR(l.End.X, 150000, 1);
    EXPECT_LE(std::abs(l.End.Y), reach + 1);
    outermost = std::max(outermost, std::abs(l.End.Y));
  }
  EXPECT_EQ(lines % 2, 0);
  EXPECT_GE(lines, 4);
  EXPECT_NEAR(outermost, reach, 1);
  // Arc teardrop at the end: every arc runs through the track point.
  const double trackX = 500000;
  std::int32_t arcs = 0;
  for (const auto& a : SegmentArcs) {
    ++arcs;
    EXPECT_EQ(a->GetLayer(), kTopLayer);
    EXPECT_EQ(a->GetWidth(), 2 * w);
    const double toTrack = std::hypot(a->GetCenterX() - trackX, double(a->GetCenterY()));
    EXPECT_NEAR(toTrack, a->GetRadius(), 2);
  }
  EXPECT_EQ(arcs % 2, 0);
  EXPECT_GE(arcs, 2);

  // A teardrop of another kind, or one whose end flag is off, adds nothing.
  TBrevanDatabase plain;
  Segment().GetTearDrop(1)->SetKind(3);
  Segment().SetTearDropAtEnd(0);
  Frame->SegmentToPrimitives(plain, Segment());
  EXPECT_EQ(plain.GetLineCount(), 1);
  EXPECT_EQ(plain.GetArcCount(), 0);
}

// Picked pours are copied, poured pieces included, once per cell at the cell's
// offset; the originals stay. Added pours cannot be taken back one by one, so
// the history goes.
TEST_F(FrameCombineBoardTest, PoursAreCopiedOncePerCell) {
  PickArea();
  TSmartCopper& pour = PickPour();
  ASSERT_GT(pour.GetSmallCopperCount(), 0);
  const std::int32_t poursBefore = Db().GetSmartCopperSystem().GetSmartCopperCount();
  Frame->UndoLog->RecordLineAdded(Db().GetLine(0), 1);
  const Census before = BoardCensus(Db());
  Combine().HorizontalCount = 2;
  Combine().VerticalCount = 2;
  Frame->CombineBoardSetup();
  const std::int32_t dx = Combine().HorizontalIncrement;
  const std::int32_t dy = Combine().VerticalIncrement;
  EXPECT_EQ(BoardCensus(Db()), Expected(before, 2, 2, dx, dy));
  EXPECT_EQ(Db().GetSmartCopperSystem().GetSmartCopperCount(), poursBefore + 3);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
}

// Tools > Module Copy: only components can be picked, on every layer; the
// clipboard and the selection are emptied; nothing before the board is ready.
TEST_F(FrameCombineBoardTest, StartModuleCopy) {
  auto clipboard = std::make_unique<TBrevanDatabase>();
  Frame->ClipboardDatabase = clipboard.get();
  TPCBLine held;
  held.SetLayer(kOverlay);
  clipboard->AddLine(&held);
  TPCBComponent& r1 = *Frame->FindComponentByDesignator("R1");
  r1.SetSelected(1);
  Sel().AddSelectedComponent(&r1);

  Frame->DocumentReady = 0;
  Frame->StartModuleCopy();
  EXPECT_EQ(Frame->EditTool, 0);
  EXPECT_EQ(clipboard->GetObjectCount(), 1);

  Frame->DocumentReady = 1;
  Frame->StartModuleCopy();
  EXPECT_EQ(Frame->EditTool, ModuleCopyPick);
  EXPECT_EQ(clipboard->GetObjectCount(), 0);
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(r1.GetSelected(), 0);
  const TFigFilter& filter = Db().GetFilter();
  EXPECT_EQ(filter.GetComponentEn(), 1);
  EXPECT_EQ(filter.GetPadEn(), 0);
  EXPECT_EQ(filter.GetTraceEn(), 0);
  EXPECT_EQ(filter.GetLine(), 0);
  Frame->ClipboardDatabase = nullptr;
}

}  // namespace
}  // namespace board
