// Combine Board: the array of plain copies of a picked area, placed at once or
// with the steps picked by mouse, and its undo.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>

#include <map>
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
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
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
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const TSingleNet* net = nets.GetNet(n);
    for (std::int32_t i = 0; i < net->GetShapeCount(1); ++i) line(net->GetLine(i));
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

    // What each picked object becomes in a copy, at the cell (0, 0).
    const TPCBComponent& part = r1;
    Picked = {"component " + part.GetFootprintName() + " " + Pt(part.GetPosition(), {}) + " r" +
                  std::to_string(part.GetRotation()),
              LineKey(Segment().GetLayer(), Segment().GetWidth(), Segment().GetStartPoint(), Segment().GetEndPoint(),
                      {}),
              LineKey(kTopLayer, 80000, {0, 300000}, {400000, 300000}, {}),
              LineKey(kOverlay, 100000, {-200000, -200000}, {1200000, -200000}, {}),
              "via " + Pt({500000, 500000}, {})};
    PickedAt = [this, &part](TPoint off) {
      return std::vector<std::string>{
          "component " + part.GetFootprintName() + " " + Pt(part.GetPosition(), off) + " r" +
              std::to_string(part.GetRotation()),
          LineKey(Segment().GetLayer(), Segment().GetWidth(), Segment().GetStartPoint(), Segment().GetEndPoint(),
                  off),
          LineKey(kTopLayer, 80000, {0, 300000}, {400000, 300000}, off),
          LineKey(kOverlay, 100000, {-200000, -200000}, {1200000, -200000}, off), "via " + Pt({500000, 500000}, off)};
    };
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
  std::vector<std::string> Picked;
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
  EXPECT_EQ(clipboard->GetLineCount(), 3);  // segment, copper line, overlay line
  EXPECT_EQ(Combine().WorkBytes[3], 1);
  Frame->StartCombineBoard();
  EXPECT_NE(Frame->EditTool, CombineBoardPick);
  Frame->ClipboardDatabase = nullptr;
  clipboard->FreeObjects();
}

}  // namespace
}  // namespace board
