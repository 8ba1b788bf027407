// The popup selection commands, the measuring query and the Fabrication Outputs
// entries that write NC drill and pick-and-place files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/editor/dialogs/RoutingSmallDialogs.h"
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
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/CommandManger.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/editor/outputs/tests/OutputBoardFixture.h"
#include "board/model/document/tests/BoardFixture.h"
#include "platform/FileDialog.h"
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

// A pad clearance violation selects both pads and nothing else, and makes every
// layer pickable; an id that no violation has leaves the selection and the layers.
TEST_F(FrameSelectCommandsTest, ViolationSelectsItsObjects) {
  auto record = std::make_unique<TErrorInfo>();
  record->SetKind(kErrorPad);
  record->Pad1 = Part("R1").FindPadByName("1");
  record->Pad2 = Part("R2").FindPadByName("1");
  record->Component1 = &Part("R1");  // not taken for a pad violation
  record->SetMarker({500000, 0});
  const std::int32_t id = Frame->ErrorSystem->AddNumbered(std::move(record))->GetSequenceNumber();
  Db().GetFilter().SelectNothing();
  TLayer* top = Db().GetLayerStack().GetLayer(1);
  ASSERT_NE(top, nullptr);
  top->SetSelectable(0);

  Frame->LocateViolation(id + 1);
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(top->GetSelectable(), 0);

  Frame->LocateViolation(id);
  EXPECT_EQ(top->GetSelectable(), 1) << "every layer pickable";
  EXPECT_EQ(Sel().GetSelectedPadCount(), 2);
  EXPECT_EQ(Sel().GetSelectedComponentCount(), 0);
  EXPECT_EQ(Part("R1").FindPadByName("1")->GetSelected(), 1);
  EXPECT_EQ(Db().GetFilter().GetPadEn(), 1);
  EXPECT_EQ(Db().GetFilter().GetComponentEn(), 0);
}

// The Design menu's dialogs, each by its caption; the rules are bound again
// after the rules dialog whichever button closed it, after the classes only on OK.
TEST_F(FrameSelectCommandsTest, BoardDialogsOpenWithTheirCaptions) {
  struct Case {
    void (TImgBrevanFrame::*Command)();
    const char* Caption;
    QDialog::DialogCode Answer;
    bool Modified;
  };
  const Case cases[] = {
      {&TImgBrevanFrame::EditDesignRules, "Design Rule", QDialog::Rejected, true},
      {&TImgBrevanFrame::EditObjectClasses, "Object Class Explorer", QDialog::Rejected, false},
      {&TImgBrevanFrame::EditObjectClasses, "Object Class Explorer", QDialog::Accepted, true},
      {&TImgBrevanFrame::EditSelectionFilter, "Selection filter item", QDialog::Rejected, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    Dialogs.clear();
    Db().SetModified(0);
    Answer = c.Answer;
    (Frame.get()->*c.Command)();
    EXPECT_EQ(Dialogs, std::vector<std::string>{c.Caption});
    EXPECT_EQ(Db().GetModified() == 1, c.Modified);
  }
}

// The rule check works on the board in memory (no file written, the undo
// history kept), lists the violations as this document's, and writes the report
// beside the board, named after it.
TEST_F(FrameSelectCommandsTest, DesignRuleCheckListsViolationsAndWritesTheReport) {
  // A copper line of net B across the routed segment of net A.
  TPCBLine cross;
  cross.SetLayer(kTopLayer);
  cross.SetWidth(100000);
  cross.SetStartPoint({500000, -300000});
  cross.SetEndPoint({500000, 300000});
  Db().GetNetSystem().AllNets()->FindNetByName("B")->AddLine(&cross, 0);
  Frame->UndoLog->RecordLineAdded(&cross, 1);
  Db().GetDesignRuleSet().SetShowErrors(1);
  Db().GetDesignRuleSet().SetCreateReport(1);
  platform::ScriptedFileDialog files;
  const platform::ScopedFileDialogHandler handler(&files);
  const std::vector<std::string>& opened = files.Opened();
  QTreeWidget list;

  Answer = QDialog::Rejected;
  Frame->DesignRuleCheck(&list);
  EXPECT_EQ(Dialogs, std::vector<std::string>{"Design Rule Checker"});
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  EXPECT_TRUE(opened.empty());

  const fs::path board = fs::path(Folder.Folder()) / "small.Brevan";
  const auto bytes = [&board] {
    std::ifstream in(board, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const bool existed = fs::exists(board);
  const std::string before = existed ? bytes() : std::string();
  Answer = QDialog::Accepted;
  Frame->DesignRuleCheck(&list);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  EXPECT_EQ(fs::exists(board), existed);
  if (existed) EXPECT_EQ(bytes(), before) << "the check wrote the board";
  const std::int32_t n = Frame->ErrorSystem->GetViolationCount();
  EXPECT_GT(n, 0);
  EXPECT_EQ(list.topLevelItemCount(), n);
  for (std::int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(Frame->ErrorSystem->GetViolation(i)->GetFolder(), Folder.Folder());
    EXPECT_EQ(Frame->ErrorSystem->GetViolation(i)->GetFileName(), "small.Brevan");
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(fs::path(opened[0]), fs::path(Folder.Folder()) / "small.txt");
  EXPECT_TRUE(fs::exists(opened[0]));
  fs::remove(opened[0]);
}

// Closing a document takes only its own violations (folder and name, any case)
// out of the list; one of the same name in another folder stays.
TEST_F(FrameSelectCommandsTest, DropDocumentViolationsKeepsOtherFolders) {
  auto add = [&](const std::string& folder, const std::string& name) {
    auto record = std::make_unique<TErrorInfo>();
    record->SetKind(kErrorPad);
    record->SetFolder(folder);
    record->SetFileName(name);
    return Frame->ErrorSystem->AddNumbered(std::move(record))->GetSequenceNumber();
  };
  add(Folder.Folder(), "SMALL.brevan");
  const std::int32_t other = add(Folder.Folder() + "other/", "small.Brevan");
  add(Folder.Folder(), "small.Brevan");
  QTreeWidget list;
  Frame->DropDocumentViolations(&list);
  ASSERT_EQ(Frame->ErrorSystem->GetViolationCount(), 1);
  EXPECT_EQ(Frame->ErrorSystem->GetViolation(0)->GetSequenceNumber(), other);
  EXPECT_EQ(list.topLevelItemCount(), 1);
}

// Teardrops: Cancel in the options keeps the history; OK changes the board
// unrecorded, so the history goes.
TEST_F(FrameSelectCommandsTest, TeardropsClearTheHistoryOnlyWhenApplied) {
  auto answerNextModal = [](bool accept) {
    QTimer::singleShot(0, [accept] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (accept)
          dialog->accept();
        else
          dialog->reject();
      }
    });
  };
  TPCBLine line;
  Frame->UndoLog->RecordLineAdded(&line, 1);
  answerNextModal(false);
  Frame->AddTeardrops();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  answerNextModal(true);
  Frame->AddTeardrops();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
}

// Show Rules: a segment opens the rules of its net, a component its own; a pad
// opens nothing.
TEST_F(FrameSelectCommandsTest, ShowRulesByTheSelectedObject) {
  TTrackSeg& seg = *Db().GetNetSystem().AllNets()->FindNetByName("A")->GetTrack(0)->GetSeg(0);
  TElecPad& pad = *Part("R1").FindPadByName("1");
  struct Case {
    const char* Name;
    std::function<void()> Pick;
    std::size_t Opened;
  };
  const Case cases[] = {
      {"segment", [&] { seg.SetSelected(1); Sel().AddSelectedTrackSeg(&seg); }, 1},
      {"component", [&] { Select(Part("R2")); }, 1},
      {"pad", [&] { pad.SetSelected(1); Sel().AddSelectedPad(&pad); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Frame->DropSelection();
    Dialogs.clear();
    c.Pick();
    Frame->ShowRules1Click();
    EXPECT_EQ(Dialogs.size(), c.Opened);
  }
}

// Toggle Layer on a four-layer board: the bottom layer is shown as 4 and 4 is
// taken as the bottom layer; a number past the used ones changes nothing.
TEST_F(FrameSelectCommandsTest, ChooseCurrentLayerNumbersTheBottomAfterTheUsedLayers) {
  TLayerStack& stack = Db().GetLayerStack();
  for (std::int32_t code : {2, 3}) stack.GetLayer(code)->SetEnabled(1);
  std::string shown;
  std::string typed;
  Frame->ExecDialog = [&](QDialog& dialog) {
    auto* layer = dynamic_cast<TFrmLayerDialog*>(&dialog);
    shown = layer->LayerCodeEdit->text().toStdString();
    layer->LayerCodeEdit->setText(QString::fromStdString(typed));
    layer->StoreLayer();
    return static_cast<int>(QDialog::Accepted);
  };
  struct Case {
    std::int32_t Current;
    const char* Typed;
    const char* Shown;
    std::int32_t After;
  };
  const Case cases[] = {
      {kTopLayer, "4", "1", kBottomLayer}, {kBottomLayer, "2", "4", 2}, {2, "5", "2", 2}, {2, "57", "2", 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    stack.SetCurrentLayer(c.Current);
    typed = c.Typed;
    Frame->ChooseCurrentLayer();
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(stack.GetCurrentLayerCode(), c.After);
  }
}

// The comment of R1 turns by the rotation step; one Undo takes it back.
TEST_F(FrameSelectCommandsTest, RotateSelectedCommentIsOneUndoStep) {
  TPCBText& comment = Part("R1").GetComment();
  const std::int32_t before = comment.GetRotation();
  comment.SetSelected(1);
  Sel().AddSelectedComment(&comment);
  Frame->RotateSelectedComment();
  EXPECT_EQ(comment.GetRotation(), (before + 900000) % 3600000);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  Frame->DropSelection();
  Frame->Undo();
  EXPECT_EQ(Part("R1").GetComment().GetRotation(), before);
}

// Rotate about a point waits for its centre only with a selection; the via
// shortcut arms the via tool when no tool runs.
TEST_F(FrameSelectCommandsTest, SpecialLocationAndViaShortcut) {
  Frame->SpecialLocation1Click();
  EXPECT_EQ(Frame->EditTool, 0);
  Select(Part("R1"));
  Frame->SpecialLocation1Click();
  EXPECT_EQ(Frame->EditTool, RotateAboutPointPick);
  Frame->CancelCurrentTool();

  Frame->ViaShortcut();
  EXPECT_EQ(Frame->PlaceTool, PlaceVia);
}

}  // namespace
}  // namespace board
