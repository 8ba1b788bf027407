// The design rule dialog driven through its controls, offscreen: OK, Apply and
// Cancel, New, Delete, Up and Down on every kind, each kind's page reading and
// writing its rule, the lists, the guards, the captions and the rule file.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "board/editor/rules/DesignRuleDialog.h"
#include "board/editor/rules/RuleKindTable.h"
#include "board/editor/rules/RuleRadioGroup.h"
#include "board/editor/rules/RuleSetFile.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

std::string S(const QString& text) { return text.toStdString(); }

// The offscreen platform notes every shown window it cannot size; nothing else is dropped.
QtMessageHandler PreviousHandler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("propagateSizeHints"))) return;
  if (PreviousHandler != nullptr) PreviousHandler(type, context, message);
}

// A board with the nets GND (1) and VCC (2), the net class "Power" holding VCC,
// the components U1 and R1 and the class "Chips" holding U1; a program folder
// whose caption table "Test" gives a few captions of its own.
class DesignRuleDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    // The static makes the installation happen once per process. A second one would get
    // QuietOffscreen back as the previous handler, and the next message it passes on would call
    // itself without end.
    static const bool quiet = [] {
      PreviousHandler = qInstallMessageHandler(QuietOffscreen);
      return true;
    }();
    (void)quiet;
    Folder = std::make_unique<testing::TTempFolder>();
    // The folders must exist first, because an ofstream does not create them and would write
    // nothing.
    std::filesystem::create_directories(Folder->Path / "System" / "languages");
    // Each line is a caption id, a tab and the text. The stream is a temporary, so the file is
    // closed at the end of the statement and complete before a dialog reads it.
    std::ofstream(Folder->Path / "System" / "languages" / "Tessaravonk_Test.cap")
        << "1441\tRule Editor\n1442\tOn\n1456\tEvery net\n1459\tEvery component\n1503\tAny part\n"
           "1466\tApply now\n2111\tVias under SMD pads allowed\n";
    platform::SetProgramFolder(Folder->Path.string());
    // Sends message boxes to Script, so no test waits for a user, and Script.Asked() tells
    // afterwards which messages came up.
    Box = std::make_unique<platform::ScopedMessageBoxHandler>(&Script);

    TNetSystem& nets = Board.GetNetSystem();
    // Nets are numbered in the order they are added, and the tests use the numbers 1 and 2
    // directly; another net added before these would shift them.
    nets.AddNewNet()->SetName("GND");
    nets.AddNewNet()->SetName("VCC");
    TNetClass* power = nets.AddNewClass();
    power->SetName("Power");
    power->AddNetRef(nets.FindNetByID(2));
    TComponentSystem& components = Board.GetComponentSystem();
    // The first component added gets id 1, which ScopeChoices checks.
    TPCBComponent* u1 = components.AllComponents()->AddNewComponent();
    u1->GetDesignator().SetText("U1");
    components.AllComponents()->AddNewComponent()->GetDesignator().SetText("R1");
    TPCBComponentClass* chips = components.AddClass();
    chips->SetName("Chips");
    chips->AddMember(u1);
    Board.GetViaGroup().AddNew();  // a second via style, id 2
  }
  void TearDown() override {
    // The handler goes before Script, which it points to, and the program folder is reset so that
    // no later test looks into a temporary folder that is gone.
    Box.reset();
    platform::SetProgramFolder("");
  }

  // Each call gives a new dialog, which copies the board's rules and takes its unit in Setup. A
  // test that changes the board's rules or unit therefore has to open the dialog again to see the
  // change.
  std::unique_ptr<TDesignRuleDialog> Open(std::uint8_t focusKind = kFocusNone, std::int32_t focusId = 0) {
    auto dialog = std::make_unique<TDesignRuleDialog>();
    dialog->Setup(&Board, focusId, "Test", focusKind);
    dialog->show();
    return dialog;
  }

  // The kind's rules in priority order as "name:priority" words.
  static std::string Ranks(const TPCBDesignRuleSet& rules, std::int32_t kind) {
    // Asks by priority instead of by index, so the result also proves that the numbers run from 1
    // to the count: each of them must be held by a rule, as the pointer is used at once.
    std::string text;
    for (std::int32_t p = 1; p <= rules.GetRuleCount(kind); ++p) {
      const TRuleFrame* rule = rules.GetRuleByPriority(kind, p);
      text += (text.empty() ? "" : " ") + rule->GetName() + ":" + std::to_string(rule->GetPriority());
    }
    return text;
  }
  // Column 1 holds the rule's name, and the names are joined in the order the list shows them, so
  // this checks the order as well as the content.
  static std::string Rows(const QTreeWidget* list) {
    std::string text;
    for (int i = 0; i < list->topLevelItemCount(); ++i) text += (i ? " " : "") + S(list->topLevelItem(i)->text(1));
    return text;
  }
  // Making an item current does not count as a mouse click, so the dialog's click handling is
  // called directly afterwards.
  static void Click(TDesignRuleDialog& dialog, QTreeWidgetItem* node) {
    dialog.LeftTreeView->setCurrentItem(node);
    dialog.LeftTreeViewClick();
  }
  // Makes the row both current and selected. A name that is not in the list leaves the selection
  // as it was, and of two rows with the same name the last becomes current.
  static void SelectRow(QTreeWidget* list, std::string_view name) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      if (S(list->topLevelItem(i)->text(1)) == name) {
        list->setCurrentItem(list->topLevelItem(i));
        list->topLevelItem(i)->setSelected(true);
      }
    }
  }
  // setText reports a changed text but not the end of editing, so this stands for typing with the
  // cursor still in the field. The assertion leaves only this helper; the test that called it goes
  // on.
  static void Type(TDesignRuleDialog& dialog, const char* edit, const char* text) {
    QLineEdit* line = dialog.Control<QLineEdit>(edit);
    ASSERT_NE(line, nullptr) << edit;
    line->setText(QString::fromUtf8(text));
  }
  // Types and then reports the end of editing, as leaving the field would. Fields that check their
  // value only at that point, such as the width bounds, need this and not Type.
  static void Leave(TDesignRuleDialog& dialog, const char* edit, const char* text) {
    Type(dialog, edit, text);
    emit dialog.Control<QLineEdit>(edit)->editingFinished();
  }
  static QString Text(TDesignRuleDialog& dialog, const char* edit) { return dialog.Control<QLineEdit>(edit)->text(); }

  // Fixture members outlive the dialogs, which are locals of the test bodies, so a dialog's
  // pointer to the board stays valid until the dialog is gone. Box is declared after Script and is
  // thus destroyed before it in any case.
  TBrevanDatabase Board;
  platform::ScriptedMessageBox Script;
  std::unique_ptr<platform::ScopedMessageBoxHandler> Box;
  std::unique_ptr<testing::TTempFolder> Folder;
};

TEST_F(DesignRuleDialogTest, OkAndApplyCopyTheWorkingSetCancelLeavesTheBoard) {
  TPCBDesignRuleSet& board = Board.GetDesignRuleSet();
  {
    auto dialog = Open();
    EXPECT_EQ(dialog->ActivePage(), kAllRulesPage);
    // A board starts with one rule of each kind, hence thirty rows.
    EXPECT_EQ(dialog->AllRuleListView->topLevelItemCount(), 30);
    EXPECT_FALSE(dialog->PriorityUp->isVisible());
    dialog->ShowRulePage(dialog->WorkingSet().GetClearance(0));
    // The page writes into the working set while the text is typed; 12 mils become 120000 units.
    Type(*dialog, "ClearanceMinEdit", "12");
    EXPECT_EQ(board.GetClearance(0)->GetGap(), 100000);  // only the working set changed
    dialog->ApplyBitBtn->click();
    EXPECT_EQ(board.GetClearance(0)->GetGap(), 120000);
    // Typed after Apply, so it reaches the working set only and is lost with Cancel.
    Type(*dialog, "ClearanceMinEdit", "15");
    dialog->CancelBitBtn->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
  }
  EXPECT_EQ(board.GetClearance(0)->GetGap(), 120000);  // what Apply copied stays

  auto dialog = Open();
  TPCBDesignRuleSet& working = dialog->WorkingSet();
  working.AddNewRouteVia();
  TRouteVia* via = working.GetRouteVia(1);
  via->ClearViaStyles();
  via->AddViaStyle(2);
  via->AddViaStyle(1);
  // The preferred style is set to 7, which is not in the rule's list. OK has to replace it by the
  // first listed style, 2.
  via->SetCurrentViaStyle(7);
  working.AddNewRouteWidth();
  working.AddNewRouteWidth();
  // The two new rules start with the priorities 2 and 3 and are swapped here, so Width_2 ranks
  // before Width_1. Because OK copies by priority, Width_2 ends at index 1 on the board although
  // it was added last.
  working.GetRouteWidth(1)->SetPriority(3);
  working.GetRouteWidth(2)->SetPriority(2);
  dialog->OkBtn->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(board.GetRouteVia(1)->GetCurrentViaStyle(), 2);  // OK makes the first style the preferred one
  EXPECT_EQ(Ranks(board, 1), "Width:1 Width_2:2 Width_1:3");
  EXPECT_EQ(board.GetRouteWidth(1)->GetName(), "Width_2");  // copied in priority order
}

// New, Delete, Up and Down on each kind from its tree node and list page.
TEST_F(DesignRuleDialogTest, NewDeleteAndPrioritiesOnEveryKind) {
  auto dialog = Open();
  TPCBDesignRuleSet& rules = dialog->WorkingSet();
  for (std::int32_t kind = 1; kind <= kRuleKindCount; ++kind) {
    SCOPED_TRACE(kind);
    const std::string base(RuleKindInfo(kind)->DefaultName);
    // Puts the kind's default name before a suffix, so "_1:2 " for widths becomes "Width_1:2 ",
    // the form Ranks produces.
    const auto name = [&base](const char* suffix) { return base + suffix; };
    Click(*dialog, dialog->KindNode(kind));
    EXPECT_EQ(dialog->ActivePage(), RuleKindDesc(kind)->ListPage);
    EXPECT_TRUE(dialog->PriorityUp->isVisible() && dialog->PriorityUp->isEnabled());
    // Each new rule takes the first free suffix and goes to the end of the priorities, so two
    // clicks give _1 with 2 and _2 with 3.
    dialog->NewRule1Click();
    dialog->NewRule1Click();
    EXPECT_EQ(Ranks(rules, kind), name(":1 ") + name("_1:2 ") + name("_2:3"));
    EXPECT_EQ(dialog->KindNode(kind)->childCount(), 3);

    // Delete the second: the third moves down; the next new rule fills the gap.
    Click(*dialog, dialog->KindNode(kind)->child(1));
    EXPECT_EQ(dialog->ActivePage(), RuleKindDesc(kind)->PropertyPage);
    // The priority buttons belong to the list of a single kind and disappear on the page of a
    // rule.
    EXPECT_FALSE(dialog->PriorityUp->isVisible());
    dialog->DeleteRule1Click();
    EXPECT_EQ(dialog->ActivePage(), RuleKindDesc(kind)->ListPage);
    EXPECT_EQ(Ranks(rules, kind), name(":1 ") + name("_2:2"));
    Click(*dialog, dialog->KindNode(kind));
    dialog->NewRule1Click();
    // The name and the rank are chosen separately: the new rule takes the freed suffix _1 but
    // still ranks last, with 3.
    EXPECT_EQ(Ranks(rules, kind), name(":1 ") + name("_2:2 ") + name("_1:3"));

    // The rule the set made for the kind is never deleted.
    Click(*dialog, dialog->KindNode(kind)->child(0));
    dialog->DeleteRule1Click();
    EXPECT_EQ(rules.GetRuleCount(kind), 3);

    // Up gives the selected rule the next higher number; Down the next lower.
    QTreeWidget* list = dialog->KindListView(kind);
    // At this point _2 holds priority 2 and _1 holds 3, so one step up exchanges the two and
    // leaves the first rule alone.
    SelectRow(list, name("_2"));
    dialog->PriorityUp->click();
    EXPECT_EQ(Ranks(rules, kind), name(":1 ") + name("_1:2 ") + name("_2:3"));
    EXPECT_EQ(Rows(list), base + " " + name("_1") + " " + name("_2"));
    // The list is in a new order now, yet the moved rule is still the current row, which lets the
    // buttons be pressed again for the same rule.
    EXPECT_EQ(S(list->currentItem()->text(1)), name("_2"));
    dialog->PriorityUp->click();  // the last row: nothing changes
    EXPECT_EQ(Ranks(rules, kind), name(":1 ") + name("_1:2 ") + name("_2:3"));
    dialog->PriorityDown->click();
    EXPECT_EQ(Ranks(rules, kind), name(":1 ") + name("_2:2 ") + name("_1:3"));
    // The tree follows the priorities too, not just the list.
    EXPECT_EQ(S(dialog->KindNode(kind)->child(1)->text(0)), name("_2"));
  }
  // A room made by New Rule spans the board's sheet.
  const TRoomDefinition* room = rules.GetRoomDefinition(rules.GetRoomDefinitionCount() - 1);
  const TPCBBoardOption& options = Board.GetBoardOption();
  // The room starts at the origin of the board's sheet area, taken from the board options and not
  // assumed to be zero.
  EXPECT_EQ(room->GetFirstCorner(), (TPoint{options.GetAreaX(), options.GetAreaY()}));
  EXPECT_EQ(room->GetSecondCorner().X - room->GetFirstCorner().X, 100000000);  // 10000 mil
  // 8000 mils at 10000 units each.
  EXPECT_EQ(room->GetSecondCorner().Y - room->GetFirstCorner().Y, 80000000);
  // New Rule on the root adds a width rule and shows every rule; on a category its
  // first kind and the category's list.
  Click(*dialog, dialog->LeftTreeView->topLevelItem(0));
  dialog->NewRule1Click();
  // Three width rules are left over from the loop above, and the root adds the fourth.
  EXPECT_EQ(rules.GetRuleCount(1), 4);
  EXPECT_EQ(dialog->ActivePage(), kAllRulesPage);
  Click(*dialog, dialog->FindNode("Design Rules", "Electrical"));
  dialog->NewRule1Click();
  // Kind 16 is the first kind of the Electrical category; it also had three rules from the loop.
  EXPECT_EQ(rules.GetRuleCount(16), 4);
  EXPECT_EQ(dialog->ActivePage(), 41);
  // The list of a category shows no priority buttons, unlike the list of one kind.
  EXPECT_FALSE(dialog->PriorityUp->isVisible());
}

// One case per kind: its page shows the rule's value and a change reaches the rule.
TEST_F(DesignRuleDialogTest, EveryKindsPageReadsAndWritesItsRule) {
  auto dialog = Open();
  TPCBDesignRuleSet& rules = dialog->WorkingSet();
  // A case names one control of a kind's page, the text it must show for a new rule, what is
  // entered, and a check that reads the rule itself, so a page that merely keeps its own text
  // would fail.
  struct Case {
    std::int32_t kind;
    const char* control;  // a line edit, combo box or check box
    const char* shown;    // its text, or "1"/"0" for a check box
    const char* entered;  // typed text, an item index, or "1"/"0"
    std::function<bool(TRuleFrame&)> stored;
  };
  // Kinds 4 and 6 are absent because their pages work with lists; LayerAndViaStylePages covers
  // them. Stored lengths are the typed mils times 10000, so "20" must give 200000, while the
  // neck-down percentage 99.5 must give the fraction 0.995.
  const Case cases[] = {
      {1, "PrefeEdit", "10mils", "20", [](TRuleFrame& r) { return static_cast<TRouteWidth&>(r).GetWidthRange()->GetPreferred() == 200000; }},
      {2, "TopologyComboBox", "Shortest", "5", [](TRuleFrame& r) { return static_cast<TRouteTopology&>(r).GetTopology() == 5; }},
      {3, "PriorityEdit", "1", "7", [](TRuleFrame& r) { return static_cast<TRoutePriority&>(r).GetRoutingPriority() == 7; }},
      {5, "RouteCornerToEdit", "100mils", "50", [](TRuleFrame& r) { return static_cast<TRouteCorner&>(r).GetMaxSetback() == 500000; }},
      {7, "FanoutStyleComboBox", "Auto", "3", [](TRuleFrame& r) { return static_cast<TFanout&>(r).GetStyle() == 3; }},
      {8, "PlaneConnectGapEdit", "10mils", "12", [](TRuleFrame& r) { return static_cast<TPlaneConnect&>(r).GetAirGap() == 120000; }},
      {9, "PlaneClearanceClearancedit", "20mils", "25", [](TRuleFrame& r) { return static_cast<TPlaneClearance&>(r).GetMinClearance() == 250000; }},
      {10, "PolygonConnectAngleComboBox", "90 Angle", "0", [](TRuleFrame& r) { return static_cast<TPolygonConnect&>(r).GetReliefAngle() == 0; }},
      {11, "SMDCornerProDistanceEdit", "0mils", "3", [](TRuleFrame& r) { return static_cast<TSMDtoCorner&>(r).GetDistance() == 30000; }},
      {12, "SMDtoPlaneDistanceEdit", "0mils", "4", [](TRuleFrame& r) { return static_cast<TSMDtoPlane&>(r).GetDistance() == 40000; }},
      {13, "SMDNeckDownNeckDownEdit", "50", "99.5", [](TRuleFrame& r) { return static_cast<TSMDNeckDown&>(r).GetNeckDown() == 0.995; }},
      {14, "SolderMaskExpExpansionEdit", "4mils", "6", [](TRuleFrame& r) { return static_cast<TSolderMaskExp&>(r).GetExpansion() == 60000; }},
      {15, "PasteMaskExpExpansionEdit", "4mils", "-2", [](TRuleFrame& r) { return static_cast<TPasteMaskExp&>(r).GetExpansion() == -20000; }},
      {16, "ClearanceMinEdit", "10mils", "8", [](TRuleFrame& r) { return static_cast<TClearance&>(r).GetGap() == 80000; }},
      {17, "RoomX2Edit", "6000mils", "500", [](TRuleFrame& r) { return static_cast<TRoomDefinition&>(r).GetSecondCorner().X == 5000000; }},
      {18, "CompMinClearanceEdit", "10mils", "9", [](TRuleFrame& r) { return static_cast<TCompClearance&>(r).GetGap() == 90000; }},
      {19, "ClearanceToOutLineProMinEdit", "10mils", "11", [](TRuleFrame& r) { return static_cast<TClearanceToOutLine&>(r).GetMinClearance() == 110000; }},
      {20, "CompClearanceToOutLineProMinEdit", "10mils", "13", [](TRuleFrame& r) { return static_cast<TCompClearanceToOutLine&>(r).GetMinClearance() == 130000; }},
      {21, "ParallelSegmentLimitEdit", "1000mils", "900", [](TRuleFrame& r) { return static_cast<TPCBParallelSegMent&>(r).GetParallelLimit() == 9000000; }},
      {22, "LengthMaximumEdit", "1000mils", "800", [](TRuleFrame& r) { return static_cast<TPcbRuleLength&>(r).GetMaxLength() == 8000000; }},
      {23, "MatchedLengthsGapEdit", "20mils", "30", [](TRuleFrame& r) { return static_cast<TPCBMatchedLengths&>(r).GetGap() == 300000; }},
      {24, "StubLengthMaximumLengthEdit", "1000mils", "700", [](TRuleFrame& r) { return static_cast<TPcbStubLength&>(r).GetMaxStubLength() == 7000000; }},
      {25, "ViasUnderSMDAllowedPadsCheckBox", "0", "1", [](TRuleFrame& r) { return static_cast<TPcbViasUnderSmd&>(r).ViasAllowed == 1; }},
      {26, "MaximumViaCountEdit", "1000", "-5", [](TRuleFrame& r) { return static_cast<TPcbMaximumViaCount&>(r).GetMaxViaCount() == -5; }},
      {27, "RuleShieldGapEdit", "10mils", "14", [](TRuleFrame& r) { return static_cast<TRuleShield&>(r).GetGap() == 140000; }},
      {28, "differentialPairsLayerCheckingComboBox", "Same Layer", "1", [](TRuleFrame& r) { return static_cast<TDifferentialPairs&>(r).GetLayerChecking() == 1; }},
      {29, "BottomCheckBox", "1", "0", [](TRuleFrame& r) { return static_cast<TPermittedLayers&>(r).GetBottomAllowed() == 0; }},
      {30, "DegreeAnyCheckBox", "0", "1", [](TRuleFrame& r) { return static_cast<TCompOrientations&>(r).GetAllowAny() == 1 && static_cast<TCompOrientations&>(r).GetAllow0() == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // A new rule for every case, so the shown text is the kind's default and no case sees the
    // change of another.
    rules.AddNewRule(c.kind);
    TRuleFrame* rule = rules.GetRule(c.kind, rules.GetRuleCount(c.kind) - 1);
    dialog->ShowRulePage(rule);
    // An assertion and not an expectation: if the wrong page were open, the remaining checks would
    // work on another rule's controls.
    ASSERT_EQ(dialog->ActivePage(), RuleKindDesc(c.kind)->PropertyPage);
    ASSERT_EQ(dialog->CurrentRule(c.kind), rule);
    EXPECT_EQ(S(dialog->Control<QLineEdit>(std::string(RuleKindDesc(c.kind)->NameEditName).c_str())->text()),
              rule->GetName());
    // Control gives null when the named control is of another class, so the chain finds out by
    // itself which sort of control the case means.
    if (auto* edit = dialog->Control<QLineEdit>(c.control)) {
      EXPECT_EQ(S(edit->text()), c.shown);
      edit->setText(QString::fromLatin1(c.entered));
      // The width fields store their value only when editing ends. For the other line edits in the
      // table, changing the text is enough.
      if (c.kind == 1) emit edit->editingFinished();
    } else if (auto* combo = dialog->Control<QComboBox>(c.control)) {
      EXPECT_EQ(S(combo->currentText()), c.shown);
      // A combo box reports a change only if the index differs from the current one, so each case
      // enters an index other than the one shown.
      combo->setCurrentIndex(std::atoi(c.entered));
    } else if (auto* box = dialog->Control<QCheckBox>(c.control)) {
      EXPECT_EQ(box->isChecked(), std::string(c.shown) == "1");
      box->setChecked(std::string(c.entered) == "1");
    } else {
      ADD_FAILURE() << "no control";
      continue;
    }
    EXPECT_TRUE(c.stored(*rule));
  }
  EXPECT_TRUE(Script.Asked().empty());
}

TEST_F(DesignRuleDialogTest, LayerAndViaStylePages) {
  auto dialog = Open();
  TPCBDesignRuleSet& rules = dialog->WorkingSet();
  rules.AddNewRouteLayer();
  TRouteLayer* layers = rules.GetRouteLayer(1);
  dialog->ShowRulePage(layers);
  auto* list = dialog->Control<QTreeWidget>("RouteLayerShowEnabledListView");
  // The new board has two layers, and a new layer rule includes both.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(S(list->topLevelItem(1)->text(1)), "BottomLayer");
  EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
  // Clearing the mark changes the rule at once; no further button is pressed.
  list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(layers->GetLayerCount(), 1);
  EXPECT_EQ(layers->GetLayer(0), 1u);
  dialog->ShowKindList(4);
  // The kind's list shows the layer that was just taken out as disabled, though the board itself
  // still has it enabled.
  EXPECT_EQ(S(dialog->KindListView(4)->topLevelItem(1)->text(6)), "TopLayer-Enable  BottomLayer-Disabled  ");

  rules.AddNewRouteVia();
  TRouteVia* via = rules.GetRouteVia(1);
  dialog->ShowRulePage(via);
  // The control names mislead: this list holds the via styles of the board, and the next one holds
  // those the rule permits.
  auto* board = dialog->Control<QListWidget>("RouteViaSeledListView");
  auto* permitted = dialog->Control<QListWidget>("RouteViaAaviableListView");
  // The board has its standard style and the one added in SetUp, while a new via rule permits the
  // standard style alone.
  ASSERT_EQ(board->count(), 2);
  ASSERT_EQ(permitted->count(), 1);
  EXPECT_EQ(S(permitted->item(0)->text()), "Standard");
  board->item(0)->setSelected(true);
  dialog->Control<QPushButton>("RouteViaAddBitBtn")->click();  // listed already
  EXPECT_EQ(permitted->count(), 1);
  // The first style is deselected so that the button adds only the second.
  board->item(0)->setSelected(false);
  board->item(1)->setSelected(true);
  dialog->Control<QPushButton>("RouteViaAddBitBtn")->click();
  EXPECT_EQ(via->GetViaStyleCount(), 2);
  // Adding a style leaves the preferred one as it was.
  EXPECT_EQ(via->GetCurrentViaStyle(), 1);
  permitted->item(0)->setSelected(true);
  dialog->Control<QPushButton>("RouteViaRemoveBitBtn")->click();
  EXPECT_EQ(via->GetViaStyleCount(), 1);
  // The removed style was the preferred one, so the style that remains takes its place.
  EXPECT_EQ(via->GetCurrentViaStyle(), 2);
  permitted->item(0)->setSelected(true);
  dialog->Control<QPushButton>("RouteViaRemoveBitBtn")->click();
  EXPECT_EQ(via->GetViaStyleCount(), 0);
  // With no style left, the preferred style is 0.
  EXPECT_EQ(via->GetCurrentViaStyle(), 0);
}

// Width and length bounds refuse without a message and show the stored value again.
TEST_F(DesignRuleDialogTest, GuardsOfWidthsAndLengths) {
  auto dialog = Open();
  TPCBDesignRuleSet& rules = dialog->WorkingSet();
  TRouteWidth& width = *rules.GetRouteWidth(0);
  dialog->ShowRulePage(&width);
  EXPECT_EQ(Text(*dialog, "MinEdit"), "1mils");
  EXPECT_EQ(Text(*dialog, "MaxEdit"), "50mils");
  // 20 lies above the preferred width of 10, so it will be refused, but only once editing ends.
  Type(*dialog, "MinEdit", "20");
  EXPECT_EQ(width.GetWidthRange()->GetMinimum(), 10000);  // nothing while typing
  emit dialog->Control<QLineEdit>("MinEdit")->editingFinished();
  EXPECT_EQ(width.GetWidthRange()->GetMinimum(), 10000);
  EXPECT_EQ(Text(*dialog, "MinEdit"), "1mils");
  // The bound is inclusive: a minimum equal to the preferred width is stored.
  Leave(*dialog, "MinEdit", "10");  // equal to the preferred width
  EXPECT_EQ(width.GetWidthRange()->GetMinimum(), 100000);
  // A maximum of 5 would fall below the preferred width of 10.
  Leave(*dialog, "MaxEdit", "5");
  EXPECT_EQ(width.GetWidthRange()->GetMaximum(), 500000);
  EXPECT_EQ(Text(*dialog, "MaxEdit"), "50mils");
  // A preferred width of 60 would exceed the maximum of 50.
  Leave(*dialog, "PrefeEdit", "60");
  EXPECT_EQ(width.GetWidthRange()->GetPreferred(), 100000);
  // Blanks alone stay in the field as typed; the stored value is not put back over them.
  Leave(*dialog, "PrefeEdit", "   ");
  EXPECT_EQ(Text(*dialog, "PrefeEdit"), "   ");

  TPcbRuleLength& length = *rules.GetPcbRuleLength(0);
  dialog->ShowRulePage(&length);
  // The length fields check while typing, unlike the widths. 1200 is above the maximum of 1000, so
  // the minimum stays 0 and the field shows it again.
  Type(*dialog, "LengthMinimumEdit", "1200");
  EXPECT_EQ(length.GetMinLength(), 0);
  EXPECT_EQ(Text(*dialog, "LengthMinimumEdit"), "0mils");
  // The minimum may equal the maximum.
  Type(*dialog, "LengthMinimumEdit", "1000");
  EXPECT_EQ(length.GetMinLength(), 10000000);
  EXPECT_TRUE(Script.Asked().empty());

  // In millimetres every non-empty text is read, not only those starting "0.".
  Board.GetBoardOption().SetUnit(0);
  // The old dialog is destroyed here together with its working set, so `rules`, `width` and
  // `length` must not be used below this line.
  dialog = Open();
  TPcbRuleLength& metric = *dialog->WorkingSet().GetPcbRuleLength(0);
  dialog->ShowRulePage(&metric);
  // The default maximum of 10000000 units divided by 393700 is 25.40005, which rounds to 25.4001
  // at four decimals.
  EXPECT_EQ(Text(*dialog, "LengthMaximumEdit"), "25.4001mm");
  Type(*dialog, "LengthMinimumEdit", "1.5");
  // 1.5 times 393700 units per mm; the values below are worked out in the same way.
  EXPECT_EQ(metric.GetMinLength(), 590550);
  Type(*dialog, "LengthMaximumEdit", "20");
  EXPECT_EQ(metric.GetMaxLength(), 7874000);
  Type(*dialog, "LengthMinimumEdit", "0.5");
  EXPECT_EQ(metric.GetMinLength(), 196850);
}

TEST_F(DesignRuleDialogTest, ListsInBothUnitsAndByFocus) {
  auto dialog = Open();
  dialog->ShowCategoryList("Mask");
  auto* mask = dialog->Control<QTreeWidget>("MaskListView");
  // The Mask category has two kinds with one rule each.
  ASSERT_EQ(mask->topLevelItemCount(), 2);
  EXPECT_EQ(S(mask->topLevelItem(0)->text(6)), "Expansion=4mils");
  Board.GetBoardOption().SetUnit(0);
  dialog = Open();
  dialog->ShowCategoryList("Mask");
  // 4 mils are 40000 units; divided by 393700 and rounded to four decimals they give 0.1016.
  EXPECT_EQ(S(dialog->Control<QTreeWidget>("MaskListView")->topLevelItem(0)->text(6)), "Expansion=0.1016mm");

  // Opened for VCC: a width rule for GND is left out, one for its class is shown;
  // clearance rows never are filtered.
  Board.GetBoardOption().SetUnit(1);
  TPCBDesignRuleSet& board = Board.GetDesignRuleSet();
  // Both kinds get the same two rules, one for the net GND and one for the class Power, so that
  // only their filters can make the lists differ.
  for (std::int32_t kind : {1, 16}) {
    board.AddNewRule(kind);
    board.AddNewRule(kind);
    board.GetRule(kind, 1)->GetScope()->SetKind(kScopeNet);
    board.GetRule(kind, 1)->GetScope()->SetNetId(1);
    board.GetRule(kind, 2)->GetScope()->SetKind(kScopeNetClass);
    board.GetRule(kind, 2)->GetScope()->SetNetClassId(1);
  }
  // Net 2 is VCC. Width_1 names net 1 and drops out, Width_2 names the class that holds net 2, and
  // the first width rule applies to all nets.
  dialog = Open(kFocusNet, 2);
  dialog->ShowKindList(1);
  EXPECT_EQ(Rows(dialog->KindListView(1)), "Width Width_2");
  dialog->ShowKindList(16);
  EXPECT_EQ(Rows(dialog->KindListView(16)), "Clearance Clearance_1 Clearance_2");
  dialog->ShowCategoryList("Routing");
  // The list of the category filters as well: Width_1 is missing here too and would be a ninth
  // row.
  EXPECT_EQ(dialog->Control<QTreeWidget>("RoutingListView")->topLevelItemCount(), 8);

  // A check mark cleared in a list disables its rule; a double click opens it.
  QTreeWidget* all = dialog->AllRuleListView;
  dialog->ShowAllRulesList();
  QTreeWidgetItem* row = all->topLevelItem(0);
  row->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(dialog->WorkingSet().GetRouteWidth(0)->GetEnabled(), 0);
  all->setCurrentItem(all->topLevelItem(all->topLevelItemCount() - 1));  // a differential pairs row
  // The signal is emitted by hand in place of a real double click, and the dialog opens the page
  // of the row's rule.
  emit all->itemDoubleClicked(all->currentItem(), 1);
  EXPECT_EQ(dialog->ActivePage(), RuleKindDesc(28)->PropertyPage);
}

// Scopes: the radio items, the combo boxes and what they find.
TEST_F(DesignRuleDialogTest, ScopeChoices) {
  auto dialog = Open();
  TPCBDesignRuleSet& rules = dialog->WorkingSet();
  dialog->ShowRulePage(rules.GetClearance(0));
  auto* first = dialog->Control<TRuleRadioGroup>("ClearanceFirstScopeRadioGroup");
  EXPECT_FALSE(first->isEnabled());  // the rule the set made keeps its scopes
  rules.AddNewClearance();
  TClearance& clearance = *rules.GetClearance(1);
  dialog->ShowRulePage(&clearance);
  EXPECT_TRUE(first->isEnabled());
  EXPECT_EQ(first->ItemIndex(), 0);
  auto* combo = dialog->Control<QComboBox>("ClearanceFirstComboBox");
  EXPECT_FALSE(combo->isEnabled());
  first->Item(1)->click();
  // GND and VCC make up the other two entries.
  EXPECT_EQ(combo->count(), 3);  // "No Net" offered here
  EXPECT_EQ(clearance.GetFirstScope()->GetKind(), kScopeNet);
  EXPECT_EQ(clearance.GetFirstScope()->GetName(), "No Net");
  // Setting the index from code does not emit `activated`, which Qt sends only for a user's
  // choice, so the signal is emitted by hand.
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  EXPECT_EQ(clearance.GetFirstScope()->GetName(), "GND");
  EXPECT_EQ(clearance.GetFirstScope()->GetNetId(), 1);
  first->Item(2)->click();
  // Choosing the class item takes the first class at once, without a choice in the combo box.
  EXPECT_EQ(clearance.GetFirstScope()->GetName(), "Power");
  EXPECT_EQ(clearance.GetFirstScope()->GetNetClassId(), 1);
  first->Item(0)->click();
  EXPECT_EQ(clearance.GetFirstScope()->GetName(), "All Nets");
  EXPECT_FALSE(combo->isEnabled());

  // A corner rule takes a typed net name; a name of no net changes nothing.
  rules.AddNewRouteCorner();
  TRouteCorner& corner = *rules.GetRouteCorner(1);
  dialog->ShowRulePage(&corner);
  dialog->Control<TRuleRadioGroup>("RouteCornerScopeRadioGroup")->Item(1)->click();
  EXPECT_EQ(corner.GetScope()->GetName(), "GND");  // "No Net" is not offered here
  auto* cornerCombo = dialog->Control<QComboBox>("RouteCornerComboBox");
  // Typing is enough here, with no item activated, and the name is found regardless of letter
  // case.
  cornerCombo->setEditText(QStringLiteral("vcc"));
  EXPECT_EQ(corner.GetScope()->GetName(), "VCC");
  EXPECT_EQ(corner.GetScope()->GetNetId(), 2);
  cornerCombo->setEditText(QStringLiteral("nothing"));
  EXPECT_EQ(corner.GetScope()->GetNetId(), 2);

  // Component scopes.
  rules.AddNewSolderMaskExp();
  TSolderMaskExp& mask = *rules.GetSolderMaskExp(1);
  dialog->ShowRulePage(&mask);
  auto* maskRadio = dialog->Control<TRuleRadioGroup>("SolderMaskExpScopeRadioGroup");
  maskRadio->Item(2)->click();
  EXPECT_EQ(mask.GetScope()->GetKind(), kScopeComponentClass);
  // As with nets, choosing the kind of scope takes its first entry at once; Chips is the only
  // class and U1 the first component.
  EXPECT_EQ(mask.GetScope()->GetName(), "Chips");
  maskRadio->Item(1)->click();
  EXPECT_EQ(mask.GetScope()->GetName(), "U1");
  EXPECT_EQ(mask.GetScope()->GetComponentId(), 1);
  maskRadio->Item(0)->click();
  EXPECT_EQ(mask.GetScope()->GetName(), "All Components");

  // The shield's second scope takes only nets with an identifier.
  rules.AddNewRuleShield();
  TRuleShield& shield = *rules.GetRuleShield(1);
  dialog->ShowRulePage(&shield);
  auto* second = dialog->Control<QComboBox>("RuleShieldSecondComboBox");
  EXPECT_TRUE(second->isEnabled());
  EXPECT_EQ(S(second->itemText(0)), "No Net");
  emit second->activated(0);
  EXPECT_EQ(shield.GetSecondScope()->GetName(), "No Net");
  // Index 2 is VCC, since "No Net" and GND come before it.
  second->setCurrentIndex(2);
  emit second->activated(2);
  EXPECT_EQ(shield.GetSecondScope()->GetName(), "VCC");
  dialog->ShowRulePage(rules.GetRuleShield(0));
  // The first shield rule locks its second combo box but leaves that scope's radio group enabled,
  // whereas the first clearance rule has its first radio group disabled.
  EXPECT_FALSE(second->isEnabled());
  EXPECT_TRUE(dialog->Control<TRuleRadioGroup>("RuleShieldScopeSecondRadioGroup")->isEnabled());
}

TEST_F(DesignRuleDialogTest, NamesAndComments) {
  auto dialog = Open();
  TPCBDesignRuleSet& rules = dialog->WorkingSet();
  rules.AddNewClearance();
  TClearance& clearance = *rules.GetClearance(1);
  dialog->ShowRulePage(&clearance);
  Type(*dialog, "ClearanceNameEdit", "Clearance");  // another rule's name
  EXPECT_EQ(clearance.GetName(), "Clearance_1");
  // Clearance names are compared with regard to case, so this one counts as free although
  // "Clearance" exists. The tree node is renamed along with the rule.
  Type(*dialog, "ClearanceNameEdit", "CLEARANCE");
  EXPECT_EQ(clearance.GetName(), "CLEARANCE");
  EXPECT_EQ(S(dialog->KindNode(16)->child(1)->text(0)), "CLEARANCE");
  const std::string forty(40, 'n');
  Type(*dialog, "ClearanceNameEdit", forty.c_str());
  // The name is stored in full; only the test for uniqueness works on the first 32 characters.
  EXPECT_EQ(clearance.GetName(), forty);
  Type(*dialog, "ClearanceNameEdit", "");  // a clearance name may be emptied
  EXPECT_EQ(clearance.GetName(), "");
  Type(*dialog, "ClearanceCommentEdit", "");
  EXPECT_EQ(clearance.GetComment(), "");

  rules.AddNewClearanceToOutLine();
  TClearanceToOutLine& outline = *rules.GetClearanceToOutLine(1);
  dialog->ShowRulePage(&outline);
  // This page removes trailing blanks before it stores the name.
  Type(*dialog, "ClearanceToOutLineProNameEdit", "Edge  ");
  EXPECT_EQ(outline.GetName(), "Edge");
  // A single blank is trimmed to nothing, and an empty name is refused here, so the old one stays.
  Type(*dialog, "ClearanceToOutLineProNameEdit", " ");
  EXPECT_EQ(outline.GetName(), "Edge");
  Type(*dialog, "ClearanceToOutLineProCommentEdit", "c");
  // This page does not accept an empty comment either, unlike the clearance page above.
  Type(*dialog, "ClearanceToOutLineProCommentEdit", "");
  EXPECT_EQ(outline.GetComment(), "c");

  rules.AddNewDifferentialPairs();
  TDifferentialPairs& pairs = *rules.GetDifferentialPairs(1);
  dialog->ShowRulePage(&pairs);
  Type(*dialog, "differentialPairsNameEdit", "DIFFERENTIALPAIRS");  // the first rule's, case aside
  // Here the name test ignores case, so the capitals collide with the first rule and the default
  // name of the new rule stays.
  EXPECT_EQ(pairs.GetName(), "differentialpairs_1");
}

// A kind's page whose rule was deleted, or replaced by a new copy of the board's
// set, acts on nothing.
TEST_F(DesignRuleDialogTest, TheShownRuleIsForgottenWhenItIsDeleted) {
  auto dialog = Open();
  TPCBDesignRuleSet& rules = dialog->WorkingSet();
  Click(*dialog, dialog->KindNode(16));
  dialog->NewRule1Click();
  Click(*dialog, dialog->KindNode(16)->child(1));
  ASSERT_EQ(dialog->CurrentRule(16), rules.GetClearance(1));
  dialog->DeleteRule1Click();
  EXPECT_EQ(dialog->CurrentRule(16), nullptr);
  Type(*dialog, "ClearanceMinEdit", "33");  // the hidden page reaches no rule
  Type(*dialog, "ClearanceNameEdit", "X");
  // The remaining rule must not receive what was typed for the deleted one, so its gap is still
  // the default of 10 mils.
  EXPECT_EQ(rules.GetRuleCount(16), 1);
  EXPECT_EQ(rules.GetClearance(0)->GetGap(), 100000);

  dialog->ShowRulePage(rules.GetClearance(0));
  // Setup replaces the rules of the working set, so a page that kept its rule pointer would point
  // at an object that is gone.
  dialog->Setup(&Board, 0, "Test", kFocusNone);
  EXPECT_EQ(dialog->CurrentRule(16), nullptr);
}

TEST_F(DesignRuleDialogTest, CaptionsByIdAndTheMissingTable) {
  auto dialog = Open();
  EXPECT_EQ(S(dialog->windowTitle()), "Rule Editor");
  EXPECT_EQ(S(dialog->AllRuleListView->headerItem()->text(0)), "On");
  EXPECT_EQ(S(dialog->KindListView(13)->headerItem()->text(0)), "On");
  EXPECT_EQ(S(dialog->KindListView(29)->headerItem()->text(0)), "Enabel");  // keeps the form's text
  EXPECT_EQ(S(dialog->AllRuleListView->headerItem()->text(1)), "Name");     // not in the table
  EXPECT_EQ(S(dialog->ApplyBitBtn->text()), "Apply now");
  EXPECT_EQ(S(dialog->Control<TRuleRadioGroup>("WidthProRadioGroup")->ItemText(0)), "Every net");
  // The width group took the table's text for all nets, but this one keeps the caption of the
  // form.
  EXPECT_EQ(S(dialog->Control<TRuleRadioGroup>("ClearanceFirstScopeRadioGroup")->ItemText(0)), "1.All Nets");
  EXPECT_EQ(S(dialog->Control<TRuleRadioGroup>("SMDtoPlaneScopeRadioGroup")->ItemText(0)), "Every component");
  EXPECT_EQ(S(dialog->Control<TRuleRadioGroup>("SMDCornerProScopeRadioGroup")->ItemText(0)), "Any part");
  EXPECT_EQ(S(dialog->Control<TRuleRadioGroup>("RoomDefinitionScopeRadioGroup")->ItemText(0)), "1.All Components");
  EXPECT_EQ(S(dialog->Control<QCheckBox>("ViasUnderSMDAllowedPadsCheckBox")->text()), "Vias under SMD pads allowed");
  // An id missing from the table is passed over silently; only a missing file brings a message.
  EXPECT_TRUE(Script.Asked().empty());

  // The temporary folder has a table for "Test" only, so asking for "English" finds no file.
  TDesignRuleDialog missing;
  missing.Setup(&Board, 0, "English", kFocusNone);
  ASSERT_EQ(Script.Asked().size(), 1u);
  const platform::MessageRequest& request = Script.Asked()[0];
  EXPECT_EQ(request.Icon, platform::MsgIcon::Error);
  EXPECT_EQ(request.Buttons, platform::MsgButtons::OK);
  // Compared word for word, so the wording is part of what the test fixes. Only the end is
  // compared here because the path before it contains the temporary folder.
  const std::string tail = "Tessaravonk_English.cap Not Find! The Dialog will use the default language";
  ASSERT_GE(request.Text.size(), tail.size());
  EXPECT_EQ(request.Text.substr(request.Text.size() - tail.size()), tail);
  // Searching backwards from position 0 can match at the start alone, so this means "begins with
  // the folder".
  EXPECT_EQ(request.Text.rfind(Folder->Path.string(), 0), 0u);  // the full path
  // Without a table the dialog keeps the captions of its form.
  EXPECT_EQ(S(missing.windowTitle()), "Design Rule");
  EXPECT_EQ(S(missing.AllRuleListView->headerItem()->text(0)), "Enabel");
}

// The English table the suite ships gives every caption the dialog asks for.
TEST_F(DesignRuleDialogTest, TheShippedEnglishCaptions) {
  // Points away from the temporary folder to the program folder of the suite; TearDown resets it.
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  TDesignRuleDialog dialog;
  dialog.Setup(&Board, 0, "English", kFocusNone);
  // No message means that the table was found.
  EXPECT_TRUE(Script.Asked().empty());
  EXPECT_EQ(S(dialog.windowTitle()), "Design Rule");
  EXPECT_EQ(S(dialog.AllRuleListView->headerItem()->text(6)), "Attributes");
  EXPECT_EQ(S(dialog.OkBtn->text()), "OK");
  EXPECT_EQ(S(dialog.Control<QCheckBox>("ViasUnderSMDAllowedPadsCheckBox")->text()), "Vias under SMD pads allowed");
  EXPECT_EQ(S(dialog.Control<TRuleRadioGroup>("PolygonConnectConductorRadioGroup")->ItemText(1)), "4");
}

TEST_F(DesignRuleDialogTest, SaveWritesTheWorkingSet) {
  auto dialog = Open();
  dialog->WorkingSet().AddNewClearance();
  const std::string path = Folder->File("set.Drs");
  ASSERT_TRUE(dialog->SaveRuleFile(path));
  // The working set, with its second clearance rule, is what gets written.
  EXPECT_EQ(Folder->Read("set.Drs"), RuleSetFileBytes(dialog->WorkingSet()));
  // Saving the file is not an Apply: the board still has its single clearance rule.
  EXPECT_EQ(Board.GetDesignRuleSet().GetClearanceCount(), 1);
  // The folder does not exist, so saving fails and the user is told once.
  EXPECT_FALSE(dialog->SaveRuleFile(Folder->File("no/such/folder/set.Drs")));
  EXPECT_EQ(Script.Asked().size(), 1u);
}

// The opener binds the rules again and marks the board modified, even after Cancel.
TEST_F(DesignRuleDialogTest, RunningTheDialogFromAnOpener) {
  // The flag is cleared first, so the 1 expected below can only come from running the dialog.
  Board.SetModified(0);
  // Running the dialog blocks in its own event loop. The timer is queued beforehand and fires
  // inside that loop to cancel the dialog; without it the call would not return.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  RunDesignRuleDialog(nullptr, Board, 2, "Test", kFocusNet);
  EXPECT_EQ(Board.GetModified(), 1);
  // The cancelled dialog left the number of rules as it was.
  EXPECT_EQ(Board.GetDesignRuleSet().GetClearanceCount(), 1);
}

// Pictures of a few pages, for a person to look at, when SUITE_SHOTS names a folder.
TEST_F(DesignRuleDialogTest, Screenshots) {
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  auto dialog = std::make_unique<TDesignRuleDialog>();
  dialog->Setup(&Board, 0, "English", kFocusNone);
  dialog->show();
  dialog->ShowAllRulesList();
  // The picture is taken even when no folder is set, so every run at least proves that the dialog
  // can be drawn at its full size.
  const QImage all = dialog->grab().toImage();
  EXPECT_EQ(all.size(), dialog->size());
  // The remaining pages are opened only to be saved, so an ordinary run ends here.
  if (folder.isEmpty()) return;
  all.save(QString::fromUtf8(folder) + "/rules-all.png");
  Click(*dialog, dialog->KindNode(1)->child(0));
  dialog->grab().save(QString::fromUtf8(folder) + "/rules-width.png");
  dialog->ShowRulePage(dialog->WorkingSet().GetPlaneConnect(0));
  dialog->grab().save(QString::fromUtf8(folder) + "/rules-planeconnect.png");
  dialog->ShowRulePage(dialog->WorkingSet().GetClearance(0));
  dialog->grab().save(QString::fromUtf8(folder) + "/rules-clearance.png");
  dialog->ShowRulePage(dialog->WorkingSet().GetPCBParallelSegMent(0));
  dialog->grab().save(QString::fromUtf8(folder) + "/rules-parallel.png");
  dialog->ShowRulePage(dialog->WorkingSet().GetRouteVia(0));
  dialog->grab().save(QString::fromUtf8(folder) + "/rules-via.png");
  dialog->ShowRulePage(dialog->WorkingSet().GetFanout(0));
  dialog->grab().save(QString::fromUtf8(folder) + "/rules-fanout.png");
  dialog->ShowRulePage(dialog->WorkingSet().GetRoomDefinition(0));
  dialog->grab().save(QString::fromUtf8(folder) + "/rules-room.png");
}

}  // namespace
}  // namespace board
