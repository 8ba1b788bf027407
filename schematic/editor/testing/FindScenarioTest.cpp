// Edit > Find Text, Replace Text and Find Next (F3), and Tools > Replace FootPrint
// Text through the user's path: the menu items and the keys, the dialogs' own
// controls while they run modally, the sheets then checked and undone.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/FindDialogs.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic::testing {
namespace {

// Sheets holding components of the given designators, written into the scenario's
// folder; Open() opens the first `open` of them through File > Open.
struct TFindWindow {
  TScenario S{""};
  std::string Folder = S.ProgramFolder() + "sheets/";
  std::vector<std::string> Names;

  void Write(const std::string& name, const std::vector<std::string>& designators) {
    TBaseToldanDataBase sheet;
    FillSampleSheet(sheet);
    std::int32_t x = 1000000;
    for (const std::string& designator : designators) {
      auto component = schtest::MakeComponent({{x, 3000000}});
      component->GetDesignatorText().SetText(designator);
      component->GetCommentText().SetText("-");
      component->AddFootprint(designator == "U1" ? "DIP8" : "AXIAL0.4", "");
      sheet.AddComponent(component.get());
      x += 1000000;
    }
    ASSERT_TRUE(SaveSheetFile(sheet, Folder, name));
    Names.push_back(name);
  }
  bool Open(const std::string& name) {
    S.Files().Push(Folder + name);
    return S.Trigger("File", "Open");
  }
  TToldanDataBase& SheetAt(std::int32_t slot) { return *S.Form().DocumentWindow(slot)->Frame().GetSheet(); }
  std::vector<std::string> Designators(std::int32_t slot) {
    std::vector<std::string> out;
    TToldanDataBase& sheet = SheetAt(slot);
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
      out.push_back(sheet.GetComponent(i)->GetDesignatorText().GetText());
    return out;
  }
  // The highlighted designator of the active sheet.
  std::string Shown() {
    TSchPCBFrame& frame = S.Frame();
    if (frame.HighlightKind != 3) return "-";
    return frame.GetSheet()->FindComponentById(frame.HighlightId)->GetDesignatorText().GetText();
  }
  void Find(const std::string& text, int scope, bool whole = false) {
    TNextModal<TFrmFindTextdialog> find{[&](TFrmFindTextdialog& d) {
      EXPECT_EQ(d.TextTofindComboBox->currentText(), "");
      EXPECT_TRUE(d.WholeRadioButton->isChecked());
      EXPECT_EQ(d.SheetScopeComboBox->currentText(), "Current Document");
      QTest::keyClicks(d.TextTofindComboBox, QString::fromStdString(text));
      d.SheetScopeComboBox->setCurrentIndex(scope);
      if (!whole) d.NotWholeRadioButton->setChecked(true);
      QTest::mouseClick(d.OKButton, Qt::LeftButton);
    }};
    find.Arm();
    ASSERT_TRUE(S.Trigger("Edit", "Find Text"));
    ASSERT_TRUE(find.Seen);
    EXPECT_FALSE(find.LeftOpen);
  }
  void Replace(const std::string& text, const std::string& with, int scope, bool all = false, bool whole = false) {
    TNextModal<TFrmReplaceTextdialog> replace{[&](TFrmReplaceTextdialog& d) {
      // Over what the dialog shows from the last time.
      QTest::keyClick(d.FindComboBox, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(d.FindComboBox, QString::fromStdString(text));
      QTest::keyClick(d.ReplaceComboBox, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(d.ReplaceComboBox, QString::fromStdString(with));
      d.SheetScopeComboBox->setCurrentIndex(scope);
      d.ReplaceAllCheckBox->setChecked(all);
      d.WholeCheckBox->setChecked(whole);
      QTest::mouseClick(d.OKButton, Qt::LeftButton);
    }};
    replace.Arm();
    ASSERT_TRUE(S.Trigger("Edit", "Replace Text"));
    ASSERT_TRUE(replace.Seen);
  }
  void F3() { S.Key(Qt::Key_F3); }
  // The boxes shown, without those of the caption table this folder lacks.
  std::vector<std::string> Said() {
    std::vector<std::string> out;
    for (const platform::MessageRequest& r : S.Boxes().Asked())
      if (r.Text.find(" Not Find") == std::string::npos) out.push_back(r.Text);
    return out;
  }
  void CheckAndUndoAll(std::int32_t slot, const std::vector<std::string>& asOpened) {
    S.Form().ActivateDocumentWindow(slot);
    while (S.Frame().GetUndoLog().GetCanUndo() == 1) ASSERT_TRUE(S.Trigger("Edit", "Undo"));
    EXPECT_EQ(Designators(slot), asOpened);
    const TSheetReport report = CheckSheet(SheetAt(slot));
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
};

// Three open sheets: the first hit is shown, each F3 shows the next one in the
// sheet holding it, after the last the first again; a second Find starts over.
TEST(FindScenario, OpenDocumentsCycleWithF3) {
  TFindWindow w;
  w.Write("A.TOLDAN", {"R1", "C1"});
  w.Write("B.TOLDAN", {"R2"});
  w.Write("C.TOLDAN", {"R3", "R4"});
  for (const std::string& name : w.Names) ASSERT_TRUE(w.Open(name));
  ASSERT_EQ(w.S.Form().DocumentCount(), 3);
  w.Find("R", 1);
  std::vector<std::pair<std::int32_t, std::string>> shown{{w.S.Form().GetActiveDocumentIndex(), w.Shown()}};
  for (int i = 0; i < 4; ++i) {
    w.F3();
    shown.emplace_back(w.S.Form().GetActiveDocumentIndex(), w.Shown());
  }
  EXPECT_EQ(shown, (std::vector<std::pair<std::int32_t, std::string>>{
                       {0, "R1"}, {1, "R2"}, {2, "R3"}, {2, "R4"}, {0, "R1"}}));
  w.Find("R", 1);
  EXPECT_EQ(w.Shown(), "R1");
  w.F3();
  EXPECT_EQ(w.Shown(), "R2");
  EXPECT_TRUE(w.Said().empty());
}

// A closed sheet of the project is opened first, and its hit shown there.
TEST(FindScenario, ProjectDocumentsOpenAClosedSheet) {
  TFindWindow w;
  w.Write("A.TOLDAN", {"C1"});
  w.Write("B.TOLDAN", {"R7"});
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  ASSERT_NE(w.S.Form().CurrentProject, nullptr);
  auto closed = std::make_unique<TToldanCon>();
  closed->SetName("B.TOLDAN");
  closed->SetFolder(w.Folder);
  closed->LoadFromFile(w.Folder, "B.TOLDAN");
  w.S.Form().CurrentProject->AddEntry(std::move(closed));
  // Cancelling the replace dialog opens nothing.
  TNextModal<TFrmReplaceTextdialog> cancelled{[](TFrmReplaceTextdialog& d) {
    d.SheetScopeComboBox->setCurrentIndex(2);
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
  }};
  cancelled.Arm();
  ASSERT_TRUE(w.S.Trigger("Edit", "Replace Text"));
  ASSERT_TRUE(cancelled.Seen);
  EXPECT_EQ(w.S.Form().DocumentCount(), 1);
  w.Find("R7", 2, true);
  ASSERT_EQ(w.S.Form().DocumentCount(), 2);
  EXPECT_EQ(w.S.Form().GetActiveDocumentIndex(), 1);
  EXPECT_EQ(w.Shown(), "R7");
}

// Nothing found: the message, run together, and F3 does nothing.
TEST(FindScenario, NothingFound) {
  TFindWindow w;
  w.Write("A.TOLDAN", {"R1"});
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  w.Find("abc", 0);
  EXPECT_EQ(w.Said(), std::vector<std::string>{"Search String \"abc \"not Found"});
  w.F3();
  EXPECT_EQ(w.Shown(), "-");
  EXPECT_EQ(w.Said().size(), 1u);
}

// The questions on one sheet: Yes, No (kept highlighted), then All through F3
// replacing the rest without asking; the sheet undone back as opened.
TEST(FindScenario, ReplaceQuestionsThroughF3) {
  TFindWindow w;
  const std::vector<std::string> start{"R1", "R11", "R2", "R3", "R4"};
  w.Write("A.TOLDAN", start);
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  std::vector<std::uint16_t> answers{6, 7, 8};
  std::vector<std::string> asked;
  w.S.Form().AskReplaceQuestion = [&](const std::string& q, std::int32_t x, std::int32_t y) -> std::uint16_t {
    asked.push_back(q);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 300);
    if (answers.empty()) return 2;
    const std::uint16_t a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  w.Replace("R1", "R10", 0);
  EXPECT_EQ(w.Designators(0)[0], "R10");
  w.F3();  // No: unchanged, still shown
  EXPECT_EQ(w.Designators(0)[1], "R11");
  EXPECT_EQ(w.Shown(), "R11");
  w.Replace("R", "Q", 0);  // All at the first question
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "Replace this occurrence R1 ?");
  EXPECT_EQ(w.Designators(0), (std::vector<std::string>{"Q10", "Q11", "Q2", "Q3", "Q4"}));
  EXPECT_EQ(w.S.Form().ReplaceCursor, 5);
  w.CheckAndUndoAll(0, start);
}

// Replace All Text with Cancel at the second question stops the walk.
TEST(FindScenario, CancelStopsTheReplaceWalk) {
  TFindWindow w;
  w.Write("A.TOLDAN", {"R1", "R2", "R3"});
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  std::vector<std::uint16_t> answers{6, 2};
  int asked = 0;
  w.S.Form().AskReplaceQuestion = [&](const std::string&, std::int32_t, std::int32_t) -> std::uint16_t {
    ++asked;
    const std::uint16_t a = answers.empty() ? 6 : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return a;
  };
  w.Replace("R", "S", 0, true);
  w.F3();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(w.Designators(0), (std::vector<std::string>{"S1", "R2", "R3"}));
  EXPECT_EQ(w.S.Form().ReplaceAllSwitch, 0);
  EXPECT_EQ(w.S.Form().ReplaceCursor, 0);
}

// All over two open sheets of three and two hits: one undo on each sheet takes
// back that sheet's replacements and nothing older.
TEST(FindScenario, ReplaceAllOverTwoSheets) {
  TFindWindow w;
  w.Write("A.TOLDAN", {"R1", "R2", "R3"});
  w.Write("B.TOLDAN", {"R4", "R5", "C1"});
  for (const std::string& name : w.Names) ASSERT_TRUE(w.Open(name));
  w.S.Form().AskReplaceQuestion = [](const std::string&, std::int32_t, std::int32_t) -> std::uint16_t { return 6; };
  w.Replace("C1", "C2", 1);  // an older command on the second sheet
  ASSERT_EQ(w.Designators(1)[2], "C2");
  w.S.Form().AskReplaceQuestion = [](const std::string&, std::int32_t, std::int32_t) -> std::uint16_t { return 8; };
  w.Replace("R", "X", 1);
  EXPECT_EQ(w.Designators(0), (std::vector<std::string>{"X1", "X2", "X3"}));
  EXPECT_EQ(w.Designators(1), (std::vector<std::string>{"X4", "X5", "C2"}));
  w.S.Form().ActivateDocumentWindow(1);
  ASSERT_TRUE(w.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(w.Designators(1), (std::vector<std::string>{"R4", "R5", "C2"}));
  w.S.Form().ActivateDocumentWindow(0);
  ASSERT_TRUE(w.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(w.Designators(0), (std::vector<std::string>{"R1", "R2", "R3"}));
  w.CheckAndUndoAll(1, {"R4", "R5", "C1"});
  w.CheckAndUndoAll(0, {"R1", "R2", "R3"});
}

// Replace changes what the search found, in the texts where it found it: a part
// is found by its designator or its comment, and each of the two that the search
// finds is replaced, the other kept; "Whole Words Only" replaces whole texts only;
// letter case is ignored as the search ignores it. A sheet symbol found by its
// file name gets the new file name and keeps its designator. Each row on the
// sheet as opened, answered All or Yes to every question, then undone.
TEST(FindScenario, ReplaceChangesTheTextsWhereTheSearchFoundIt) {
  TFindWindow w;
  {
    TBaseToldanDataBase sheet;
    FillSampleSheet(sheet);
    const std::pair<const char*, const char*> parts[] = {{"Text", "Text"}, {"Text1", "Text"}, {"U1", "Texts"}};
    std::int32_t x = 1000000;
    for (const auto& [designator, comment] : parts) {
      auto component = schtest::MakeComponent({{x, 3000000}});
      component->GetDesignatorText().SetText(designator);
      component->GetCommentText().SetText(comment);
      sheet.AddComponent(component.get());
      x += 1000000;
    }
    TSheetSymbol symbol;
    symbol.SetLocation({10000000, 8000000});
    symbol.SetBottomRight({14000000, 5000000});
    symbol.GetDesignatorText().SetText("S1");
    symbol.GetFileNameText().SetText("Sub.Toldan");
    sheet.AddSheetSymbol(&symbol);
    ASSERT_TRUE(SaveSheetFile(sheet, w.Folder, "A.TOLDAN"));
  }
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  auto texts = [&w] {
    std::vector<std::string> out;
    const TToldanDataBase& sheet = w.SheetAt(0);
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
      out.push_back(sheet.GetComponent(i)->GetDesignatorText().GetText() + "/" +
                    sheet.GetComponent(i)->GetCommentText().GetText());
    const TSheetSymbol& symbol = *sheet.GetSheetSymbol(0);
    out.push_back(symbol.GetDesignatorText().GetText() + "/" + symbol.GetFileNameText().GetText());
    return out;
  };
  const std::vector<std::string> opened = texts();
  ASSERT_EQ(opened, (std::vector<std::string>{"Text/Text", "Text1/Text", "U1/Texts", "S1/Sub.Toldan"}));
  struct TCase {
    const char* Find;
    const char* With;
    bool Whole;
    std::uint16_t Answer;  // to every question: 6 Yes, 8 All
    std::vector<std::string> After;
  };
  const TCase cases[] = {
      {"Text", "NAND", true, 8, {"NAND/NAND", "Text1/NAND", "U1/Texts", "S1/Sub.Toldan"}},
      {"Text", "NAND", true, 6, {"NAND/NAND", "Text1/NAND", "U1/Texts", "S1/Sub.Toldan"}},
      {"text", "NAND", false, 8, {"NAND/NAND", "NAND1/NAND", "U1/NANDs", "S1/Sub.Toldan"}},
      {"text1", "R1", true, 6, {"Text/Text", "R1/Text", "U1/Texts", "S1/Sub.Toldan"}},
      {"Sub", "Child", false, 6, {"Text/Text", "Text1/Text", "U1/Texts", "S1/Child.Toldan"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Find) + (c.Whole ? " whole " : " ") + std::to_string(c.Answer));
    w.S.Form().AskReplaceQuestion = [&c](const std::string&, std::int32_t, std::int32_t) { return c.Answer; };
    w.Replace(c.Find, c.With, 0, c.Answer == 6, c.Whole);
    // Yes to each further question walks the rest through F3.
    if (c.Answer == 6) w.F3();
    EXPECT_EQ(texts(), c.After);
    const TSheetReport report = CheckSheet(w.SheetAt(0));
    EXPECT_TRUE(report.Clean()) << report.Text();
    while (w.S.Frame().GetUndoLog().GetCanUndo() == 1) ASSERT_TRUE(w.S.Trigger("Edit", "Undo"));
    EXPECT_EQ(texts(), opened);
  }
}

// The footprint replace: a match, no match with its message, Cancel silent.
TEST(FindScenario, FootprintReplace) {
  TFindWindow w;
  w.Write("A.TOLDAN", {"U1", "R1"});
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  auto run = [&](const char* from, const char* to, bool ok) {
    TNextModal<TFootPrintReplaceTextDlg> dialog{[&](TFootPrintReplaceTextDlg& d) {
      EXPECT_EQ(d.GetScope(), 0);
      QTest::keyClicks(d.Edit1, from);
      QTest::keyClicks(d.Edit2, to);
      QTest::mouseClick(ok ? d.OKBtn : d.CancelBtn, Qt::LeftButton);
    }};
    dialog.Arm();
    ASSERT_TRUE(w.S.Trigger("Tools", "Replace FootPrint Text"));
    ASSERT_TRUE(dialog.Seen);
  };
  run("dip8", "SO8", true);
  EXPECT_EQ(w.SheetAt(0).GetComponent(0)->GetFootprint(1), "SO8");
  EXPECT_TRUE(w.Said().empty());
  run("QFP", "X", true);
  EXPECT_EQ(w.Said(), std::vector<std::string>{"NO object match find this footpirint"});
  run("QFP", "X", false);
  EXPECT_EQ(w.Said().size(), 1u);
  ASSERT_TRUE(w.S.Trigger("Edit", "Undo"));
  EXPECT_EQ(w.SheetAt(0).GetComponent(0)->GetFootprint(1), "DIP8");
}

// Edit > Jump > New Location: the dialog from the origin; OK centres the view on
// the typed point and puts the pointer there, Cancel leaves both.
TEST(FindScenario, JumpToLocation) {
  TFindWindow w;
  w.Write("A.TOLDAN", {"R1"});
  ASSERT_TRUE(w.Open("A.TOLDAN"));
  for (bool ok : {false, true}) {
    const std::size_t moves = w.S.Pointer().Moves().size();
    TNextModal<TFrmJumpdialog> jump{[&](TFrmJumpdialog& d) {
      EXPECT_EQ(d.XEdit->text(), "0Mils");
      d.XEdit->setText("1000");
      d.YEdit->setText("500");
      QTest::mouseClick(ok ? d.OKButton : d.CancelButton, Qt::LeftButton);
    }};
    jump.Arm();
    ASSERT_TRUE(w.S.Trigger("Edit/Jump", "New Location"));
    ASSERT_TRUE(jump.Seen);
    EXPECT_EQ(w.S.Pointer().Moves().size(), moves + (ok ? 1 : 0));
  }
  const platform::CanvasPoint centre = w.S.Frame().SheetToScreen({10000000, 5000000});
  ASSERT_FALSE(w.S.Pointer().Moves().empty());
  EXPECT_EQ(w.S.Pointer().Moves().back().X, centre.X);
  EXPECT_EQ(w.S.Pointer().Moves().back().Y, centre.Y);
}

}  // namespace
}  // namespace schematic::testing
