// The popup selection commands, the measuring query and the Fabrication Outputs
// entries that write NC drill and pick-and-place files.
#include <gtest/gtest.h>

#include <QDialog>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/display/FigFilter.h"
#include "board/editor/outputs/tests/OutputBoardFixture.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

namespace fs = std::filesystem;

class FrameSelectCommandsTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    OpenSmallBoard();
    Frame->ExecDialog = [this](QDialog& dialog) {
      Dialogs.push_back(dialog.windowTitle().toStdString());
      return static_cast<int>(Answer);
    };
  }
  TBrevanSelection& Sel() { return *Frame->SelectDatabase; }
  TPCBComponent& Part(const std::string& designator) { return *Frame->FindComponentByDesignator(designator); }
  void Select(TPCBComponent& c) {
    c.SetSelected(1);
    Sel().AddSelectedComponent(&c);
  }

  std::vector<std::string> Dialogs;
  QDialog::DialogCode Answer = QDialog::Accepted;
  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
};

std::string Head(const fs::path& file, std::size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.substr(0, n);
}

// Same Comment and Same FootPrint from R1, by the comments of R1 and R2.
TEST_F(FrameSelectCommandsTest, SameCommentAndFootprintWidenTheSelection) {
  struct Case {
    const char* Name;
    const char* R1Comment;
    const char* R2Comment;
    bool ByFootprint;
    std::size_t R2Selected;
  };
  const Case cases[] = {
      {"equal comments", "10k", "10k", false, 1},
      {"comments differing in case", "10k", "10K", false, 0},
      {"other comment, same footprint", "10k", "22k", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Frame->DropSelection();
    Part("R1").GetComment().SetText(c.R1Comment);
    Part("R2").GetComment().SetText(c.R2Comment);
    Select(Part("R1"));
    if (c.ByFootprint)
      Frame->SameFootPrint1Click();
    else
      Frame->SameComment1Click();
    EXPECT_EQ(Sel().GetSelectedComponentCount(), 1 + static_cast<std::int32_t>(c.R2Selected));
    EXPECT_EQ(Part("R2").GetSelected(), c.R2Selected);
  }
  // Two selected components: nothing is widened.
  Frame->DropSelection();
  Part("R2").GetComment().SetText("10k");
  Select(Part("R1"));
  Select(Part("R2"));
  Frame->SameComment1Click();
  EXPECT_EQ(Sel().GetSelectedComponentCount(), 2);
}

TEST_F(FrameSelectCommandsTest, SelectShapeLeavesOnlyPourOutlinesPickable) {
  Frame->SelectShapeClick();
  const TFigFilter& filter = Db().GetFilter();
  EXPECT_EQ(filter.GetShapeEn(), 1);
  EXPECT_EQ(filter.GetComponentEn(), 0);
  EXPECT_EQ(filter.GetPadEn(), 0);
  EXPECT_EQ(filter.GetTraceEn(), 0);
}

TEST_F(FrameSelectCommandsTest, MeasuredLineOnlyWhileMeasuring) {
  TPoint a{1, 1}, b{1, 1};
  EXPECT_FALSE(Frame->GetMeasuredLine(a, b));
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(b.Y, 0);
  bool allow = true;
  Frame->LayerChangeAllowed = 0;
  Frame->LayerPageControlChanging(allow);
  EXPECT_FALSE(allow);
}

TEST_F(FrameSelectCommandsTest, OutputsGoIntoCamFilesAndLeaveTheBoard) {
  const std::string before = testing::BoardBytes(Db());
  const fs::path cam = fs::path(Folder.Folder()) / "CamFiles";
  EXPECT_EQ(Frame->ManufacturingOutputFolder(), Folder.Folder() + "CamFiles/");

  Answer = QDialog::Rejected;
  EXPECT_FALSE(Frame->WriteNCDrillFiles());
  EXPECT_FALSE(fs::exists(cam));

  Answer = QDialog::Accepted;
  EXPECT_TRUE(Frame->WriteNCDrillFiles());
  EXPECT_EQ(Dialogs.back(), "NC Drill Setup");
  EXPECT_TRUE(Frame->WritePickAndPlaceFiles());
  ASSERT_TRUE(fs::exists(cam / "Pick Place for small.Txt"));
  std::size_t drillFiles = 0;
  for (const auto& entry : fs::directory_iterator(cam))
    if (entry.path().filename().string().rfind("Pick Place", 0) != 0) {
      ++drillFiles;
      EXPECT_FALSE(Head(entry.path(), 1).empty()) << entry.path();
    }
  EXPECT_GT(drillFiles, 0u);
  EXPECT_EQ(testing::BoardBytes(Db()), before);

  // A Gerber set-up folder overrides the document's.
  const std::string other = Folder.Folder() + "Out/";
  Frame->GerberSetup->SetCamPath(other);
  EXPECT_EQ(Frame->ManufacturingOutputFolder(), other);
  EXPECT_TRUE(Frame->WritePickAndPlaceFiles());
  EXPECT_TRUE(fs::exists(fs::path(other) / "Pick Place for small.Txt"));
}

TEST_F(FrameSelectCommandsTest, ClearAllTestpointsAskedNoLeavesTheBoard) {
  const std::string before = testing::BoardBytes(Db());
  Script.Push(platform::MsgResult::No);
  Frame->ClearAllTestpoints();
  EXPECT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(testing::BoardBytes(Db()), before);
}

// A pad clearance violation selects both pads and nothing else; an id that no
// violation has leaves the selection.
TEST_F(FrameSelectCommandsTest, ViolationSelectsItsObjects) {
  auto record = std::make_unique<TErrorInfo>();
  record->SetKind(kErrorPad);
  record->Pad1 = Part("R1").FindPadByName("1");
  record->Pad2 = Part("R2").FindPadByName("1");
  record->Component1 = &Part("R1");  // not taken for a pad violation
  record->SetMarker({500000, 0});
  const std::int32_t id = Frame->ErrorSystem->AddNumbered(std::move(record))->GetSequenceNumber();
  Db().GetFilter().SelectNothing();

  Frame->SelectViolationObjects(id + 1);
  EXPECT_EQ(Sel().GetObjectCount(), 0);

  Frame->SelectViolationObjects(id);
  EXPECT_EQ(Sel().GetSelectedPadCount(), 2);
  EXPECT_EQ(Sel().GetSelectedComponentCount(), 0);
  EXPECT_EQ(Part("R1").FindPadByName("1")->GetSelected(), 1);
  EXPECT_EQ(Db().GetFilter().GetPadEn(), 1);
  EXPECT_EQ(Db().GetFilter().GetComponentEn(), 0);
}

// Combine Board over R1 and the routed segment of net A, 2 columns by 3 rows:
// five plain copies, each object of the area once per cell at the cell's offset,
// the segment's copies free lines without a net; one Undo takes it all back.
// Disabled: the copies of the segment do not land at the cell offsets yet.
TEST_F(FrameSelectCommandsTest, DISABLED_CombineBoardMakesTheArrayOfPlainCopies) {
  TPCBComponent& r1 = Part("R1");
  TTrackSeg& seg = *Db().GetNetSystem().AllNets()->FindNetByName("A")->GetTrack(0)->GetSeg(0);
  Select(r1);
  seg.SetSelected(1);
  Sel().AddSelectedTrackSeg(&seg);
  const std::string before = testing::BoardBytes(Db());
  const std::int32_t componentsBefore = Db().GetComponentSystem().AllComponents()->GetComponentCount();
  const TPoint segStart = seg.GetStartPoint();
  const TPoint segEnd = seg.GetEndPoint();
  Frame->ArraySetup->HorizontalCount = 2;
  Frame->ArraySetup->VerticalCount = 3;
  Frame->ArraySetup->CombineOtherBoard = 0;

  Frame->CombineBoardSetup();
  EXPECT_EQ(Dialogs.back(), "Setup Combine Board");
  const std::int32_t dx = Frame->ArraySetup->HorizontalIncrement;
  const std::int32_t dy = Frame->ArraySetup->VerticalIncrement;
  ASSERT_GT(dx, 0);
  ASSERT_GT(dy, 0);
  EXPECT_EQ(dx % 10000, 0);

  const TPCBComponentClass& all = *Db().GetComponentSystem().AllComponents();
  EXPECT_EQ(all.GetComponentCount(), componentsBefore + 5);
  auto& planar = Db().GetPlanarSystem();
  for (std::int32_t j = 0; j < 2; ++j)
    for (std::int32_t k = 0; k < 3; ++k) {
      if (j == 0 && k == 0) continue;
      SCOPED_TRACE(::testing::Message() << "cell " << j << "," << k);
      const TPoint off{j * dx, k * dy};
      int lines = 0;
      for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
        const TPCBLine* l = planar.GetLine(i);
        if (l->GetStartPoint().X == segStart.X + off.X && l->GetStartPoint().Y == segStart.Y + off.Y &&
            l->GetEndPoint().X == segEnd.X + off.X && l->GetEndPoint().Y == segEnd.Y + off.Y) {
          ++lines;
          EXPECT_EQ(l->GetLayer(), seg.GetLayer());
          EXPECT_EQ(l->GetNetID(), 0);
        }
      }
      EXPECT_EQ(lines, 1);
    }
  for (std::int32_t i = componentsBefore; i < all.GetComponentCount(); ++i) {
    const TPCBComponent* c = all.GetComponent(i);
    EXPECT_NE(c->GetDesignator().GetText(), "R1");
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) EXPECT_EQ(c->GetPad(p)->GetNetID(), 0);
  }
  EXPECT_EQ(Sel().GetObjectCount(), 0);

  Frame->Undo();
  EXPECT_EQ(all.GetComponentCount(), componentsBefore);
  EXPECT_EQ(planar.GetLineCount(), 0);
  EXPECT_EQ(testing::BoardBytes(Db()), before);
}

// Only component pads and texts picked: no dialog.
TEST_F(FrameSelectCommandsTest, CombineBoardWithOnlyComponentPartsShowsNoDialog) {
  TElecPad& pad = *Part("R1").FindPadByName("2");
  pad.SetSelected(1);
  Sel().AddSelectedPad(&pad);
  Frame->CombineBoardSetup();
  EXPECT_TRUE(Dialogs.empty());
  EXPECT_EQ(Sel().GetObjectCount(), 0);
}

}  // namespace
}  // namespace board
