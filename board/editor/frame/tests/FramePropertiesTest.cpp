// Query/Modify through the frame: the dialog answered through its fields, the
// values reaching every selected object of the kind, the previous states
// recorded as one undo group that gives the board back field for field, and
// the edits that record nothing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/dialogs/PcbTrackDialog.h"
#include "board/editor/dialogs/PrimitiveDialogs.h"
#include "board/editor/dialogs/StringDialog.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/document/CommandManger.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/testing/BoardComparison.h"

namespace board {
namespace {

using FramePropertiesTest = testing::FrameTest;
// (code, group) of recorded commands, oldest first.
using TCommandList = std::vector<std::pair<int, int>>;

// FillBoard also uses the next layer, 58, for its second line, so a move to 58 has one line to
// change and one already there.
constexpr std::int32_t kMechanical = 57;

// Each command carries the size of its whole group, so three commands bound together read as {22,
// 3} three times, while three separate ones would read {22, 1} three times.
TCommandList Recorded(const TCommandManger& log) {
  TCommandList list;
  for (std::int32_t i = 0; i < log.GetCommandCount(); ++i)
    list.emplace_back(log.GetCommand(i)->GetOperationCode(), log.GetCommand(i)->GetActionSize());
  return list;
}

// Three free arcs of different widths and radii and two free lines, off copper.
void FillBoard(TBrevanDatabase& db) {
  for (int i = 0; i < 3; ++i) {
    TPCBArc arc;
    arc.SetLayer(kMechanical);
    // Widths come out as 10000, 20000 and 30000 and radii as 100000, 200000 and 300000. No arc
    // starts with a value the tests type, so a matching value afterwards proves that arc was
    // edited.
    arc.SetWidth(10000 * (i + 1));
    arc.SetCenter({1000000 + i * 500000, 1000000});
    arc.SetRadius(100000 * (i + 1));
    arc.SetStartAngle(0);
    arc.SetEndAngle(900000);
    // The local arc dies at the end of each pass, so everything later reaches the arcs through
    // GetArc(i).
    db.AddArc(&arc);
  }
  for (int i = 0; i < 2; ++i) {
    TPCBLine line;
    line.SetLayer(kMechanical + i);
    line.SetWidth(10000);
    // The lines run from 0 to 50000 and from 100000 to 150000, so they neither touch nor overlap.
    line.SetStartPoint({i * 100000, 0});
    line.SetEndPoint({i * 100000 + 50000, 0});
    db.AddLine(&line);
  }
  // As an opened board: the outlines built.
  for (std::int32_t i = 0; i < db.GetLineCount(); ++i) db.GetLine(i)->UpdateOutline();
  for (std::int32_t i = 0; i < db.GetArcCount(); ++i) db.GetArc(i)->UpdateBox();
}

// What differs between the boards, without the containers' id counters.
std::string Differences(TBrevanDatabase& a, TBrevanDatabase& b) {
  const testing::TBoardDifferences d = testing::CompareBoards(a, b, 1000);
  std::string text;
  // The match is on text anywhere in the line, so any difference worded with ": last " is dropped.
  // An empty result means the boards agree in everything else.
  for (const std::string& line : d.Lines)
    if (line.find(": last ") == std::string::npos) text += line + "\n";
  return text;
}

// Holds two frames with the same content: the inherited one, which the tests edit, and Reference,
// which stays as first filled and is what Undo must lead back to. A test that adds more objects
// has to add them to both boards before editing, or the comparison reports the additions as
// differences.
class PropertiesTest : public FramePropertiesTest {
 protected:
  void SetUp() override {
    FramePropertiesTest::SetUp();
    FillBoard(Db());
    Reference = std::make_unique<TImgBrevanFrame>();
    Reference->FotrelPanelResize(kWidth, kHeight);
    Reference->BindSettings(Settings.get());
    FillBoard(*Reference->GetDatabase());
  }
  void TearDown() override {
    // Reference was given a raw pointer to the inherited Settings, so it goes before the base
    // fixture is torn down.
    Reference.reset();
    FramePropertiesTest::TearDown();
  }
  TBrevanDatabase& Before() { return *Reference->GetDatabase(); }
  void SelectArcs() {
    for (std::int32_t i = 0; i < Db().GetArcCount(); ++i) Frame->SelectDatabase->AddArcRef(Db().GetArc(i));
  }
  void SelectLines() {
    for (std::int32_t i = 0; i < Db().GetLineCount(); ++i) Frame->SelectDatabase->AddLineRef(Db().GetLine(i));
  }
  std::unique_ptr<TImgBrevanFrame> Reference;
};

// Types a value into a box of the dialog as a user would.
void Type(QLineEdit* edit, const char* text) {
  edit->setText(QString::fromLatin1(text));
  // QLineEdit::setText clears the modified flag, which real typing would set, so it is raised by
  // hand after the text and not before.
  edit->setModified(true);
}

TEST_F(PropertiesTest, OneArcDialogGivesItsValuesToEverySelectedArcAsOneUndoGroup) {
  SelectArcs();
  int dialogs = 0;
  // The handler stands in for the modal loop: it gets the dialog the frame built, and its return
  // value is the answer the frame sees.
  Frame->ExecDialog = [&dialogs](QDialog& d) {
    ++dialogs;
    // The cast is to a reference, so a dialog of another class throws and fails the test.
    auto& arc = dynamic_cast<TFrmArcDialog&>(d);
    Type(arc.WidthEdit, "25");
    Type(arc.RadiusEdit, "40");
    arc.OkButtonClick();
    // The result is read back from the dialog instead of being assumed, so an OK handler that does
    // not accept the dialog shows up as a cancel.
    return d.result();
  };
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(dialogs, 1);
  for (std::int32_t i = 0; i < 3; ++i) {
    // A typed 25 is stored as 250000, 10000 units to the mil.
    EXPECT_EQ(Db().GetArc(i)->GetWidth(), 250000) << i;
    EXPECT_EQ(Db().GetArc(i)->GetRadius(), 400000) << i;
    EXPECT_EQ(Db().GetArc(i)->GetLayer(), kMechanical) << i;
  }
  EXPECT_EQ(Recorded(*Frame->UndoLog), (TCommandList{{22, 3}, {22, 3}, {22, 3}}));
  EXPECT_EQ(Frame->GetArrowKeysEnabled(), 1);

  Frame->Undo();
  EXPECT_EQ(Differences(Db(), Before()), "");
  Frame->Redo();
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(Db().GetArc(i)->GetWidth(), 250000) << i;
}

TEST_F(PropertiesTest, ACancelledDialogChangesAndRecordsNothing) {
  SelectArcs();
  Frame->ExecDialog = [](QDialog& d) {
    // The box is filled but OK is never pressed, so the typed width must not reach the arcs.
    Type(dynamic_cast<TFrmArcDialog&>(d).WidthEdit, "25");
    return int(QDialog::Rejected);
  };
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(Differences(Db(), Before()), "");
}

TEST_F(PropertiesTest, TheLayerEditSkipsObjectsAlreadyOnTheLayer) {
  SelectLines();
  Frame->EditSelectedLines(kMechanical + 1, nullptr);
  EXPECT_EQ(Db().GetLine(0)->GetLayer(), kMechanical + 1);
  EXPECT_EQ(Recorded(*Frame->UndoLog), (TCommandList{{21, 1}}));
  Frame->Undo();
  EXPECT_EQ(Differences(Db(), Before()), "");
}

// A radial dimension measures the first arc: the arc's edit detaches it and
// records it first in the group; a cancelled dialog leaves it attached, and
// Undo attaches it again.
TEST_F(PropertiesTest, TheDimensionOfAnEditedArcIsRecordedFirstInItsGroup) {
  for (TBrevanDatabase* db : {&Db(), &Before()}) {
    TRadial radial;
    radial.SetLayer(kMechanical);
    // Each dimension measures the arc of its own board, never one from the other frame.
    radial.SetArc(db->GetArc(0));
    db->AddRadial(&radial);
  }
  Frame->SelectDatabase->AddArcRef(Db().GetArc(0));
  int answer = QDialog::Rejected;
  Frame->ExecDialog = [&answer](QDialog& d) {
    // The answer is captured by reference, so this one handler cancels the first click and accepts
    // the second.
    if (answer == QDialog::Rejected) return answer;
    auto& arc = dynamic_cast<TFrmArcDialog&>(d);
    Type(arc.WidthEdit, "25");
    arc.OkButtonClick();
    return d.result();
  };
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(Db().GetRadial(0)->GetMeasuredArc(), Db().GetArc(0));

  answer = QDialog::Accepted;
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Recorded(*Frame->UndoLog), (TCommandList{{78, 2}, {22, 2}}));
  EXPECT_EQ(Db().GetRadial(0)->GetMeasuredArc(), nullptr);
  Frame->Undo();
  EXPECT_EQ(Differences(Db(), Before()), "");
  // The attachment is checked by pointer as well: the dimension must measure this board's live arc
  // again.
  EXPECT_EQ(Db().GetRadial(0)->GetMeasuredArc(), Db().GetArc(0));
}

TEST_F(PropertiesTest, TheGroupBindsOnlyWhatTheCommandRecorded) {
  // Two records, one undone: a command that records nothing leaves the redo
  // part's group alone.
  Frame->UndoLog->RecordLineChange(Db().GetLine(0), 1);
  Frame->UndoLog->RecordLineChange(Db().GetLine(1), 1);
  Frame->UndoLog->StepBack();
  // The start handed over is the current position, so no command has been recorded since and there
  // is nothing to bind. Both records must keep size 1, including the undone one beyond the
  // position.
  Frame->GroupRecordedCommands(Frame->UndoLog->GetPosition());
  EXPECT_EQ(Recorded(*Frame->UndoLog), (TCommandList{{21, 1}, {21, 1}}));
  // Nothing selected: Query/Modify does nothing.
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 2);
}


// Two free texts on a layer off copper, measured as an opened board's.
void AddTexts(TImgBrevanFrame& frame) {
  TBrevanDatabase& db = *frame.GetDatabase();
  for (int i = 0; i < 2; ++i) {
    TPCBText text;
    text.SetLayer(kMechanical);
    text.SetText(i == 0 ? "A" : "B");
    text.SetLocation({i * 300000, 500000});
    text.SetHeight(60000);
    db.AddText(&text);
  }
  // Measuring goes through the frame, which is why this helper takes a frame and not just a
  // database.
  for (std::int32_t i = 0; i < db.GetTextCount(); ++i) frame.MeasureText(db.GetText(i));
}

TEST_F(PropertiesTest, TheTextDialogTurnsAndMirrorsEverySelectedTextAsOneGroup) {
  AddTexts(*Frame);
  AddTexts(*Reference);
  for (std::int32_t i = 0; i < Db().GetTextCount(); ++i) Frame->SelectDatabase->AddTextRef(Db().GetText(i));
  int dialogs = 0;
  Frame->ExecDialog = [&dialogs](QDialog& d) {
    ++dialogs;
    auto& text = dynamic_cast<TFrmStringDialog&>(d);
    Type(text.RotationEdit, "90");
    text.MirrorCheckBox->setChecked(true);
    text.OkButtonClick();
    return d.result();
  };
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(dialogs, 1);
  for (std::int32_t i = 0; i < 2; ++i) {
    // A typed 90 is stored as 900000, in ten-thousandths of a degree.
    EXPECT_EQ(Db().GetText(i)->GetRotation(), 900000) << i;
    EXPECT_EQ(Db().GetText(i)->GetMirror(), 1) << i;
  }
  EXPECT_EQ(Recorded(*Frame->UndoLog), (TCommandList{{27, 2}, {27, 2}}));
  Frame->Undo();
  EXPECT_EQ(Differences(Db(), Before()), "");
}

// A net with one track of two segments 1 mil wide on layer 1.
TTrack* AddTrack(TBrevanDatabase& db) {
  TSingleNet* net = db.GetNetSystem().AllNets()->AddNewNet();
  net->SetName("N1");
  TTrack track(kEmptyTrack);
  track.SetNetID(net->GetNetID());
  track.SetStartPoint({0, 0});
  track.SetEndPoint({200000, 0});
  for (int i = 0; i < 2; ++i) {
    TTrackSeg seg;
    seg.SetSeqNo(i + 1);
    seg.SetLayer(1);
    seg.SetWidth(10000);
    // The segments join end to end, 0 to 100000 and 100000 to 200000, and so span the track's own
    // start and end points.
    seg.SetStartPoint({i * 100000, 0});
    seg.SetEndPoint({(i + 1) * 100000, 0});
    track.AddSeg(static_cast<const TBaseTrackSeg*>(&seg));
  }
  track.SetFigCount(2);
  // From here on the work is on the track the net returns, not on the local one, and callers get
  // that same pointer to select and inspect.
  TTrack* live = net->AddTrackCopy(&track, 1);
  live->SetNetID(net->GetNetID());
  for (std::int32_t i = 0; i < live->GetSegCount(); ++i) live->GetSeg(i)->UpdateOutline();
  return live;
}

TEST_F(PropertiesTest, TheTrackDialogRecordsOneWidthRecordPerChangedSegmentAsOneGroup) {
  TTrack* track = AddTrack(Db());
  AddTrack(Before());
  Frame->SelectDatabase->AddSelectedTrack(track);
  int answer = QDialog::Rejected;
  Frame->ExecDialog = [&answer](QDialog& d) {
    auto& dialog = dynamic_cast<TPcbTrackDialog&>(d);
    if (answer == QDialog::Rejected) return answer;
    dialog.WidthEdit->setText(QStringLiteral("2"));
    dialog.OkButtonClick();
    return d.result();
  };
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  answer = QDialog::Accepted;
  Frame->PopupMenuPropertiesClick();
  for (std::int32_t i = 0; i < 2; ++i) EXPECT_EQ(track->GetSeg(i)->GetWidth(), 20000) << i;
  // Both segments go from 10000 to 20000, so each has its own record, and both records carry the
  // group size 2.
  EXPECT_EQ(Recorded(*Frame->UndoLog), (TCommandList{{136, 2}, {136, 2}}));
  Frame->SelectDatabase->ClearSelectedTracks();
  Frame->Undo();
  EXPECT_EQ(Differences(Db(), Before()), "");
}
}  // namespace
}  // namespace board
