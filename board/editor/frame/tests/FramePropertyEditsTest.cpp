// Query/Modify on objects that carry nets, through the frame with each dialog
// answered through its boxes: what is recorded (codes and group), the board
// given back field for field by Undo, the online check refusing in "Prevent
// Errors", and the ECO records a rename writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/editor/dialogs/ComponentDialog.h"
#include "board/editor/dialogs/ElecPadDialog.h"
#include "board/editor/dialogs/LineDialogs.h"
#include "board/editor/dialogs/PcbNetDialog.h"
#include "board/editor/dialogs/PcbViaDialog.h"
#include "board/editor/dialogs/TrackSegDialog.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

// (code, group) of recorded commands, oldest first.
using TCommandList = std::vector<std::pair<int, int>>;

TCommandList RecordedEdits(const TCommandManger& log) {
  TCommandList list;
  for (std::int32_t i = 0; i < log.GetCommandCount(); ++i)
    list.emplace_back(log.GetCommand(i)->GetOperationCode(), log.GetCommand(i)->GetActionSize());
  return list;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void TypeInBox(QLineEdit* edit, const char* text) {
  edit->setText(QString::fromLatin1(text));
  edit->setModified(true);
}

// R1 and R2 joined by net A over one routed segment on the top layer; R1's
// second pad alone in net B.
class PropertyEditsTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    std::unique_ptr<TBrevanDatabase> board = testing::SmallLiveBoard();
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(board.get(), &snapshot);
    std::string error;
    ASSERT_TRUE(SaveBoardFile(snapshot, Folder.File("small.Brevan"), &error)) << error;
    ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "small.Brevan"));
    Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
    Eco = Folder.Folder() + "brevan.eco";
    Frame->EcoLog->SetEcoFileName(Eco);
    Frame->EcoLog->SetMode(kEcoNewFile);
    ASSERT_TRUE(Frame->EcoLog->StartEcoFile());
    Expected.SetEcoFileName(Folder.Folder() + "expected.eco");
    Expected.SetMode(kEcoNewFile);
    ASSERT_TRUE(Expected.StartEcoFile());
  }

  std::string DifferencesFromOpened() {
    std::unique_ptr<TBrevanDatabase> opened = OpenBoardFile(Folder.Folder(), "small.Brevan");
    const testing::TBoardDifferences d = testing::CompareBoards(Db(), *opened, 100);
    std::string text;
    for (const std::string& line : d.Lines)
      if (line.find("modified") == std::string::npos && line.find(": last ") == std::string::npos &&
          line.find(": box") == std::string::npos && line.find(": outline") == std::string::npos)
        text += line + "\n";
    return text;
  }

  // The dialog is filled by `fill`, then its OK button (by name) is pressed;
  // a nil `fill` cancels.
  void Answer(const char* okButton, std::function<void(QDialog&)> fill) {
    Frame->ExecDialog = [okButton, fill](QDialog& d) {
      if (!fill) return int(QDialog::Rejected);
      fill(d);
      d.findChild<QPushButton*>(QString::fromLatin1(okButton))->click();
      return d.result();
    };
  }

  TPCBComponent& Part(const char* designator) { return *Frame->FindComponentByDesignator(designator); }
  TSingleNet& Net(const char* name) { return *Db().GetNetSystem().AllNets()->FindNetByName(name); }
  TTrackSeg& Segment() { return *Net("A").GetTrack(0)->GetSeg(0); }

  void SelectPart(const char* designator) {
    Part(designator).SetSelected(1);
    Frame->SelectDatabase->AddSelectedComponent(&Part(designator));
  }

  // The online check's records (the connections it stretched), then the
  // change, all one group.
  void ExpectOneGroupEndingWith(int code) {
    const TCommandList records = RecordedEdits(*Frame->UndoLog);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().first, code);
    for (const auto& r : records) EXPECT_EQ(r.second, static_cast<int>(records.size()));
  }

  void ExpectLivePads() {
    TElecPad* r1 = Part("R1").FindPadByName("1");
    TElecPad* r2 = Part("R2").FindPadByName("1");
    EXPECT_TRUE(Net("A").GetPad(0) == r1 || Net("A").GetPad(0) == r2);
    EXPECT_TRUE(Net("A").GetPad(1) == r1 || Net("A").GetPad(1) == r2);
    EXPECT_EQ(Net("A").GetTrack(0)->GetStartPad(), r1);
    EXPECT_EQ(Net("A").GetTrack(0)->GetEndPad(), r2);
  }

  std::string Eco;
  TWriteEco Expected;
};

TEST_F(PropertyEditsTest, AComponentEditIsCheckedRecordedUndoneAndReported) {
  SelectPart("R1");
  // Cancelled: nothing.
  Answer("OkBrn", nullptr);
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(DifferencesFromOpened(), "");

  // Refused in "Prevent Errors": the part moved off the board comes back.
  Frame->PCBiniData->SetOnlineDRCMode(kOnlinePrevent);
  Answer("OkBrn", [](QDialog& d) { TypeInBox(dynamic_cast<TFrmComponentDialog&>(d).XLocationEdit, "900000"); });
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(DifferencesFromOpened(), "");
  ExpectLivePads();

  // Accepted: only the comment changes; one record, one comment change.
  Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
  Answer("OkBrn", [](QDialog& d) { TypeInBox(dynamic_cast<TFrmComponentDialog&>(d).CoTextEdit, "10k"); });
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Part("R1").GetComment().GetText(), "10k");
  ExpectOneGroupEndingWith(69);
  ASSERT_TRUE(Expected.WriteCommentChange("R1", "", "10k"));
  EXPECT_EQ(ReadFile(Eco), ReadFile(Expected.GetEcoFileName()));

  Frame->Undo();
  EXPECT_EQ(DifferencesFromOpened(), "");
  Frame->Redo();
  EXPECT_EQ(Part("R1").GetComment().GetText(), "10k");
  // The nets and connections still refer to the part's live pads.
  ExpectLivePads();
}

TEST_F(PropertyEditsTest, ARenamedDesignatorIsReported) {
  SelectPart("R2");
  Answer("OkBrn", [](QDialog& d) { TypeInBox(dynamic_cast<TFrmComponentDialog&>(d).DesignatorTextEdit, "R7"); });
  Frame->PopupMenuPropertiesClick();
  ExpectOneGroupEndingWith(69);
  ASSERT_TRUE(Expected.WriteDesignatorChange("R2", "R7"));
  EXPECT_EQ(ReadFile(Eco), ReadFile(Expected.GetEcoFileName()));
}

// Three parts turned 0, 90 and 0 degrees; the first set to 45 turns the third
// by the same 45 and leaves the second. Each part is its own record, bound
// into one group by the command.
TEST_F(PropertyEditsTest, LaterComponentsTakeTheTurnOnlyFromTheFirstOnesRotation) {
  SelectPart("R1");
  SelectPart("R2");
  Part("R2").Rotate(0, 0, 1, 90.0);
  Answer("OkBrn", [](QDialog& d) { TypeInBox(dynamic_cast<TFrmComponentDialog&>(d).RotationEdit, "45"); });
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Part("R1").GetRotation(), 450000);
  EXPECT_EQ(Part("R2").GetRotation(), 900000);
  const TCommandList records = RecordedEdits(*Frame->UndoLog);
  EXPECT_EQ(std::count(records.begin(), records.end(), std::make_pair(69, int(records.size()))), 2);
}

TEST_F(PropertyEditsTest, ASegmentEditIsCheckedRecordedAndUndone) {
  TTrackSeg& seg = Segment();
  seg.SetSelected(1);
  Frame->SelectDatabase->AddSelectedTrackSeg(&seg);
  Frame->PCBiniData->SetOnlineDRCMode(kOnlinePrevent);
  Answer("OkButton", [](QDialog& d) { TypeInBox(dynamic_cast<TFrmTrackSegDialog&>(d).EndXEdit, "900000"); });
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(DifferencesFromOpened(), "");

  Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
  const std::int32_t width = seg.GetWidth();
  Answer("OkButton", [](QDialog& d) { TypeInBox(dynamic_cast<TFrmTrackSegDialog&>(d).WidthEdit, "33"); });
  Frame->PopupMenuPropertiesClick();
  EXPECT_NE(Segment().GetWidth(), width);
  EXPECT_EQ(RecordedEdits(*Frame->UndoLog), (TCommandList{{146, 1}}));
  Frame->Undo();
  EXPECT_EQ(DifferencesFromOpened(), "");
}

// A via in A's connection: moved through its dialog it is checked, recorded
// (code 151) and undone; the routing-via rules then allow every via style.
TEST_F(PropertyEditsTest, AViaEditIsRecordedUndoneAndTheViaRulesFollowTheStyles) {
  TTrack* track = Net("A").GetTrack(0);
  TElecVia data;
  data.SetViaGroup(&Db().GetViaGroup());
  data.SetViaStyleID(1);
  data.SetNetID(Net("A").GetNetID());
  data.SetTrackID(track->GetTrackID());
  data.SetSeqNo(2);
  data.SetPosition({1000000, 0});
  track->AddVia(&data);
  TElecVia* via = track->GetVia(0);
  via->SetViaGroup(&Db().GetViaGroup());
  via->UpdateOutline();
  TElecVia before;
  before.Assign(via);
  via->SetSelected(1);
  Frame->SelectDatabase->AddSelectedVia(via);
  Answer("OKButton", nullptr);
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  TPCBDesignRuleSet& rules = Db().GetDesignRuleSet();
  ASSERT_GT(rules.GetRouteViaCount(), 0);
  EXPECT_EQ(rules.GetRouteVia(0)->GetViaStyleCount(), Db().GetViaGroup().GetCount());

  Answer("OKButton", [](QDialog& d) { TypeInBox(dynamic_cast<TPcbViaDialog&>(d).LocationXEdit, "1010"); });
  Frame->PopupMenuPropertiesClick();
  EXPECT_NE(via->GetPosition().X, 1000000);
  ExpectOneGroupEndingWith(151);
  Frame->SelectDatabase->ClearLists(0);
  Frame->Undo();
  EXPECT_EQ(via->GetPosition(), before.GetPosition());
}

// Net edits, as a table: the widths changed and the name given, what is
// recorded, and what the ECO log hears.
TEST_F(PropertyEditsTest, ANetEditRecordsChangedWidthsAndTheNetAsOneGroup) {
  struct TCase {
    const char* Name;
    const char* Width;  // empty: untouched
    TCommandList Records;
    bool Renamed;
  };
  for (const TCase& c : {TCase{"A", "", {{120, 1}}, false}, TCase{"SIG", "", {{120, 1}}, true},
                         TCase{"A", "33", {{136, 2}, {120, 2}}, false}}) {
    SCOPED_TRACE(std::string(c.Name) + "/" + c.Width);
    SetUp();
    Frame->SelectDatabase->AddSelectedNet(&Net("A"));
    TLayer* plane = Db().GetLayerStack().GetLayer(2);
    ASSERT_NE(plane, nullptr);
    plane->AddNetName("A");
    Answer("OKButton", [&c](QDialog& d) {
      auto& dialog = dynamic_cast<TPcbNetDialog&>(d);
      TypeInBox(dialog.NameEdit, c.Name);
      if (*c.Width != 0) TypeInBox(dialog.WidthEdit, c.Width);
    });
    Frame->PopupMenuPropertiesClick();
    EXPECT_EQ(RecordedEdits(*Frame->UndoLog), c.Records);
    // The plane layer's entry follows the name.
    EXPECT_EQ(plane->GetNetCount(), 1);
    EXPECT_TRUE(plane->HasNetName(c.Name));
    if (c.Renamed) ASSERT_TRUE(Expected.WriteNetRenamed("A", c.Name));
    EXPECT_EQ(ReadFile(Eco), ReadFile(Expected.GetEcoFileName()));
    Frame->SelectDatabase->ClearLists(0);
    Frame->Undo();
    EXPECT_EQ(DifferencesFromOpened(), "");
    TearDown();
  }
}

TEST_F(PropertyEditsTest, APadEditInPlaceClearsTheHistoryAndANetChangeMovesThePad) {
  TElecPad* pad = Part("R2").FindPadByName("1");
  pad->SetSelected(1);
  Frame->SelectDatabase->AddSelectedPad(pad);
  Frame->UndoLog->RecordLineChange(nullptr, 1);
  Frame->UndoLog->RecordTrack(Net("A").GetTrack(0), 1);
  ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  Answer("OKButton", [](QDialog&) {});
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);

  // Into net B (no pad of its own on the opened board): the pad leaves A, whose
  // connection goes and which, left with one pad, is dissolved; all one group.
  Answer("OKButton", [](QDialog& d) {
    QComboBox* nets = dynamic_cast<TElecPadDialog&>(d).NetComboBox;
    nets->setCurrentIndex(nets->findText(QStringLiteral("B")));
  });
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(pad->GetNetID(), Net("B").GetNetID());
  EXPECT_EQ(Net("B").GetPadCount(), 1);
  EXPECT_EQ(Db().GetNetSystem().AllNets()->FindNetByName("A"), nullptr);
  EXPECT_EQ(RecordedEdits(*Frame->UndoLog), (TCommandList{{73, 4}, {112, 4}, {110, 4}, {115, 4}}));
  Frame->SelectDatabase->ClearLists(0);
  // Undo gives A back (re-created last in the list) with both pads and its
  // connection, and takes the pad out of B.
  Frame->Undo();
  TSingleNet* a = Db().GetNetSystem().AllNets()->FindNetByName("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetPadCount(), 2);
  EXPECT_EQ(a->GetTrackCount(), 1);
  EXPECT_EQ(pad->GetNetID(), a->GetNetID());
  EXPECT_EQ(Net("B").GetPadCount(), 0);
}

// The dialog's pad-stack editor grows the stack that every pad of the
// footprint shares over the pads of the other net, and the dialog changes the
// pad's own fields too: refused in "Prevent Errors", the pad, its stack and
// the other pads are as before, and nothing is recorded.
TEST_F(PropertyEditsTest, ARefusedPadEditGivesBackThePadStack) {
  TElecPad* pad = Part("R2").FindPadByName("1");
  pad->SetSelected(1);
  Frame->SelectDatabase->AddSelectedPad(pad);
  TPadModule* stack = pad->GetPad()->GetPadModule();
  ASSERT_NE(stack, nullptr);
  ASSERT_GT(stack->GetPanCount(), 0);
  Frame->PCBiniData->SetOnlineDRCMode(kOnlinePrevent);
  Answer("OKButton", [stack](QDialog& d) {
    for (std::int32_t i = 0; i < stack->GetPanCount(); ++i) {
      stack->GetPan(i)->SetXSize(15000000);
      stack->GetPan(i)->SetYSize(15000000);
    }
    stack->SetHoleSize(stack->GetHoleSize() + 10000);
    auto& dialog = dynamic_cast<TElecPadDialog&>(d);
    dialog.ElectricalTypeComboBox->setCurrentIndex(2);
    dialog.PasteExpansionCheckBox->setChecked(!dialog.PasteExpansionCheckBox->isChecked());
  });
  Frame->PopupMenuPropertiesClick();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(DifferencesFromOpened(), "");
  ExpectLivePads();
}

// The dialog's stack editor adds a large stack to the footprint, and the pad
// takes it for every pad of the footprint, shared by both components (Yes) or
// on a copy of the footprint that only R2 is bound to (No). Refused in
// "Prevent Errors": the stack and the copy go, R2 is bound to its footprint
// again, and the board is the opened one.
TEST_F(PropertyEditsTest, ARefusedPadEditTakesBackTheStackAndTheFootprintCopyItsDialogAdded) {
  const platform::MsgResult answers[] = {platform::MsgResult::Yes, platform::MsgResult::No};
  for (const platform::MsgResult shared : answers) {
    SCOPED_TRACE(shared == platform::MsgResult::Yes ? "the shared footprint" : "a copy for R2");
    SetUp();
    platform::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxHandler scope(&boxes);
    boxes.Push(platform::MsgResult::Yes);  // every pad bound to the old stack
    boxes.Push(shared);
    TElecPad* pad = Part("R2").FindPadByName("1");
    pad->SetSelected(1);
    Frame->SelectDatabase->AddSelectedPad(pad);
    TFootprint* footprint = Part("R2").GetFootprint();
    const std::int32_t footprints = Db().GetFootprintLibrary().GetFootprintCount();
    Frame->PCBiniData->SetOnlineDRCMode(kOnlinePrevent);
    Answer("OKButton", [footprint, pad](QDialog& d) {
      TPadModuleSystem& table = footprint->GetPadModuleSystem();
      table.AddCopy(pad->GetPad()->GetPadModule());
      TPadModule* big = table.GetByIndex(table.GetCount() - 1);
      big->SetName("Big");
      for (std::int32_t i = 0; i < big->GetPanCount(); ++i) {
        big->GetPan(i)->SetXSize(15000000);
        big->GetPan(i)->SetYSize(15000000);
      }
      auto& dialog = dynamic_cast<TElecPadDialog&>(d);
      dialog.FillModuleKinds();
      dialog.ModuleKindComboBox->setCurrentIndex(dialog.ModuleKindComboBox->findText(QStringLiteral("Big")));
    });
    Frame->PopupMenuPropertiesClick();
    EXPECT_EQ(boxes.Asked().size(), 2u) << "both questions asked";
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
    EXPECT_EQ(Db().GetFootprintLibrary().GetFootprintCount(), footprints);
    EXPECT_EQ(Part("R2").GetFootprint(), footprint);
    EXPECT_EQ(pad->GetPad()->GetPadModule()->GetName(), footprint->GetPad(0)->GetPadModule()->GetName());
    EXPECT_EQ(DifferencesFromOpened(), "");
    ExpectLivePads();
    TearDown();
  }
}

// A copper line of net A (ending no connection) given another layer or net
// through its dialog, as a table: what the commit records as one group, where
// the line then lives, and Undo putting it back in A with its id.
TEST_F(PropertyEditsTest, ACopperLineLeavesItsNetForTheFreePrimitivesOrAnotherNet) {
  struct TCase {
    const char* Layer;  // empty: untouched
    const char* Net;    // empty: untouched
    TCommandList Records;
    int FreeLines;      // free lines afterwards
    const char* NetOf;  // the net holding the line afterwards (none: free)
  };
  const TCase cases[] = {
      {"Mechanical1", "", {{54, 2}, {1, 2}}, 1, nullptr},
      {"", "B", {{54, 2}, {55, 2}}, 0, "B"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Layer) + "/" + c.Net);
    SetUp();
    TPCBLine data;
    data.SetLayer(1);
    data.SetWidth(10000);
    data.SetNetID(Net("A").GetNetID());
    data.SetStartPoint({0, 500000});
    data.SetEndPoint({100000, 500000});
    TPCBLine* line = Net("A").AddLine(&data, 0);
    line->UpdateOutline();
    const std::int32_t id = line->GetId();
    Frame->SelectDatabase->AddLineRef(line);
    Answer("OkButton", [&c](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmLineDialog&>(d);
      if (*c.Layer != 0) dialog.LayerComboBox->setCurrentIndex(dialog.LayerComboBox->findText(c.Layer));
      if (*c.Net != 0) dialog.NetComboBox->setCurrentIndex(dialog.NetComboBox->findText(c.Net));
    });
    Frame->PopupMenuPropertiesClick();
    EXPECT_EQ(RecordedEdits(*Frame->UndoLog), c.Records);
    EXPECT_EQ(Db().GetLineCount(), c.FreeLines);
    EXPECT_EQ(Net("A").GetShapeCount(1), 0);
    if (c.NetOf != nullptr) EXPECT_EQ(Net(c.NetOf).GetShapeCount(1), 1);
    ASSERT_EQ(Frame->SelectDatabase->GetLineCount(), 1);
    EXPECT_EQ(Frame->SelectDatabase->GetLine(0)->GetSelected(), 1);
    Frame->SelectDatabase->ClearLists(0);
    Frame->Undo();
    EXPECT_EQ(Db().GetLineCount(), 0);
    ASSERT_EQ(Net("A").GetShapeCount(1), 1);
    EXPECT_EQ(Net("A").GetLine(0)->GetId(), id);
    EXPECT_EQ(Net("B").GetShapeCount(1), 0);
    TearDown();
  }
}

// A free line carried onto copper layer 1 with no net joins the no-net as a
// new line: the net line's addition and the free line's deletion, one group.
TEST_F(PropertyEditsTest, AFreeLineMovedOntoCopperIsMadeAnewInItsNet) {
  TPCBLine line;
  line.SetLayer(57);
  line.SetWidth(10000);
  line.SetStartPoint({0, 500000});
  line.SetEndPoint({100000, 500000});
  Db().AddLine(&line);
  TPCBLine* free = Db().GetLine(0);
  free->UpdateOutline();
  const std::int32_t id = free->GetId();
  Frame->SelectDatabase->AddLineRef(free);
  Frame->EditSelectedLines(1, nullptr);
  EXPECT_EQ(RecordedEdits(*Frame->UndoLog), (TCommandList{{55, 2}, {11, 2}}));
  EXPECT_EQ(Db().GetLineCount(), 0);
  ASSERT_EQ(Frame->SelectDatabase->GetLineCount(), 1);
  EXPECT_EQ(Frame->SelectDatabase->GetLine(0)->GetLayer(), 1);
  Frame->SelectDatabase->ClearLists(0);
  Frame->Undo();
  ASSERT_EQ(Db().GetLineCount(), 1);
  EXPECT_EQ(Db().GetLine(0)->GetLayer(), 57);
  EXPECT_EQ(Db().GetLine(0)->GetId(), id);
  EXPECT_EQ(Db().FindNetById(0)->GetShapeCount(1), 0);
}

}  // namespace
}  // namespace board
