// Tools > Wizard Component as a user runs it: the menu item triggered on the open
// sample library, the pages answered, and the footprint list, the pad list and
// the library afterwards.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintChecker.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/editor/wizard/tests/WizardPageRunner.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel::testing {
namespace {

const std::string kWizardSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

TEST(WizardScenario, ADipOfFourteenPadsThroughTheToolsMenu) {
  TFotrelScenario s(kWizardSample);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> before = s.ListedFootprints();
  s.Library()->SetModified(0);
  TWizardPageRunner runner({{1},
                            {2, {{"ComponentListBox", "0"}, {"SecletUnitComboBox", "Metric (mm)"}}},
                            {3, {{"HoleSizeEdit", "0.8"}}},
                            {4},
                            {5},
                            {6, {{"PadCountEdit", "14"}}},
                            {7, {{"ComponentNameEdit", "DIP14  "}}},
                            {8, {}, TPress::Finish}});
  s.OnDialog(runner.Answerer());
  ASSERT_TRUE(s.Trigger("Tools", "Wizard Component"));
  TFotrelScenario::ProcessEvents();
  EXPECT_TRUE(runner.Mismatches.empty());
  EXPECT_EQ(runner.Shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));

  std::vector<std::string> after = before;
  after.push_back("DIP14");
  EXPECT_EQ(s.ListedFootprints(), after);
  const board::TFootprint* footprint = s.Frame()->GetOperateFootPrint();
  ASSERT_NE(footprint, nullptr);
  EXPECT_EQ(footprint->GetName(), "DIP14");
  EXPECT_EQ(footprint->GetId(), s.Library()->GetFootprintCount());
  ASSERT_EQ(footprint->GetPadCount(), 14);
  // 0.8 mm typed on the metric pages.
  EXPECT_EQ(footprint->GetPad(0)->GetHoleSize(), 314960);
  EXPECT_EQ(s.Form().GetPrimitivesList()->topLevelItemCount(), 14);
  EXPECT_EQ(s.Library()->GetModified(), 1);
  EXPECT_EQ(s.UnansweredDialogs(), 0);
}

TEST(WizardScenario, CancelLeavesTheLibraryAsItWas) {
  TFotrelScenario s(kWizardSample);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> before = s.ListedFootprints();
  TWizardPageRunner runner({{1}, {2, {{"ComponentListBox", "9"}}}, {85}, {86, {}, TPress::Cancel}});
  s.OnDialog(runner.Answerer());
  ASSERT_TRUE(s.Trigger("Tools", "Wizard Component"));
  TFotrelScenario::ProcessEvents();
  EXPECT_EQ(runner.Shown, (std::vector<std::int32_t>{1, 2, 85, 86}));
  EXPECT_EQ(s.ListedFootprints(), before);
  EXPECT_EQ(s.Frame()->GetOperateFootPrintCode(), 1);
  EXPECT_EQ(s.Library()->GetFootprintCount(), static_cast<std::int32_t>(before.size()));
}

// An SOP of 7 pins would stand 3 and 4 pads in rows of one length: the pin page
// refuses it and stays, and the 8 typed then are the 8 pads made, 4 a side.
TEST(WizardScenario, AnOddPinCountIsRefusedOnThePinPage) {
  TFotrelScenario s(kWizardSample);
  ASSERT_TRUE(s.Open());
  std::vector<std::string> refusals;
  std::vector<std::string> sides;
  TWizardPageRunner runner({{1}, {2, {{"ComponentListBox", "9"}}}, {85}, {86}, {87},
                            {88, {{"PinEdit", "7"}}}, {89, {{"CallEdit", "SOP8B"}}}, {90, {}, TPress::Finish}});
  runner.Inspect = [&](TWizardPage& page) {
    if (page.Entry().Step != 88) return;
    s.Boxes().Clear();
    page.NextButton()->click();
    for (const auto& asked : s.Boxes().Asked()) refusals.push_back(asked.Text);
    sides.push_back(page.isVisible() ? "shown" : "closed");
    TWizardPageRunner::Set(page, "PinEdit", "8");
    sides.push_back(page.Edit("LeftHeihghEdit")->text().toStdString() + " " +
                    page.Edit("RightHeightEdit")->text().toStdString());
  };
  s.OnDialog([&runner](QDialog& dialog) {
    auto* page = dynamic_cast<TWizardPage*>(&dialog);
    if (page == nullptr || !page->isVisible()) return dialog.exec();
    return runner(dialog);
  });
  ASSERT_TRUE(s.Trigger("Tools", "Wizard Component"));
  TFotrelScenario::ProcessEvents();
  EXPECT_TRUE(runner.Mismatches.empty());
  EXPECT_EQ(runner.Shown, (std::vector<std::int32_t>{1, 2, 85, 86, 87, 88, 89, 90}));
  EXPECT_EQ(refusals, (std::vector<std::string>{"Pin Count: \"7\" is odd: the pads stand in two rows of the same "
                                                "length, so type an even number"}));
  EXPECT_EQ(sides, (std::vector<std::string>{"shown", "4 4"}));
  const board::TFootprint* footprint = s.Frame()->GetOperateFootPrint();
  ASSERT_NE(footprint, nullptr);
  EXPECT_EQ(footprint->GetName(), "SOP8B");
  std::multiset<std::int32_t> columns;
  for (std::int32_t k = 0; k < footprint->GetPadCount(); ++k) columns.insert(footprint->GetPad(k)->GetLocationX());
  ASSERT_EQ(footprint->GetPadCount(), 8);
  EXPECT_EQ(columns.count(footprint->GetPad(0)->GetLocationX()), 4u);
  std::vector<std::string> faults = CheckFootprintLibrary(*s.Library());
  for (const std::string& fault : CheckFrameReferences(*s.Frame())) faults.push_back(fault);
  for (const std::string& fault : CheckFootprintPanel(s.Form())) faults.push_back(fault);
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(s.CheckScreen("after the wizard"), "");
}

// What a page shows beside its number fields: for each visible edit of a length or
// a count, the visible label that names it (its buddy, or the label standing on
// its row to its left), or nothing.
std::map<std::string, std::string> WizardFieldCaptions(const TWizardPage& page) {
  std::map<std::string, std::string> captions;
  const QList<QLabel*> labels = page.findChildren<QLabel*>();
  for (const wizard_pages::TControlEntry& control : page.Entry().Controls) {
    using wizard_pages::TControlKind;
    if (control.Kind != TControlKind::Length && control.Kind != TControlKind::Count &&
        control.Kind != TControlKind::Side)
      continue;
    const QLineEdit* edit = page.Edit(control.Name);
    if (edit == nullptr || !edit->isVisible()) continue;
    const QRect field(edit->mapTo(&page, QPoint(0, 0)), edit->size());
    std::string caption;
    for (const QLabel* label : labels) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      const QRect box(label->mapTo(&page, QPoint(0, 0)), label->size());
      const bool onItsRow = box.center().y() >= field.top() && box.center().y() <= field.bottom() &&
                            box.right() < field.left() && page.rect().contains(box);
      if (label->buddy() == edit || onItsRow) caption = label->text().toStdString();
    }
    captions[control.Name] = caption;
  }
  return captions;
}

// Every page of every kind, as a user sees it: shown by the wizard itself, each
// number field has a label beside it, and the dialog keeps the size and the place
// the user gave its first page. SUITE_WIZARD_SHOTS=<folder> keeps a picture of
// each page there (wizard-<step>.png).
TEST(WizardScenario, EveryNumberFieldIsLabelledAndTheDialogStaysInPlace) {
  TFotrelScenario s(kWizardSample);
  ASSERT_TRUE(s.Open());
  const char* shots = std::getenv("SUITE_WIZARD_SHOTS");
  // The kind page's answers and the branch choices that lead through every page.
  using TTexts = TPageAnswer::TTexts;
  const std::vector<std::pair<std::string, TTexts>> runs = {
      {"0", {}},
      {"1", {}},
      {"2", {}},
      {"3", {}},
      {"3", {{"DiodesComboBox", "Surface Mount"}}},
      {"4", {{"ChooseStyleComboBox", "Axial"}}},
      {"4", {{"ChooseStyleComboBox", "Radial"}, {"ChooseGeometryComboBox", "Circle"}}},
      {"4", {{"ChooseStyleComboBox", "Radial"}, {"ChooseGeometryComboBox", "Oval"}}},
      {"4", {{"ChooseStyleComboBox", "Radial"}, {"ChooseGeometryComboBox", "Rectangle"}}},
      {"4", {{"CapacitorsComboBox", "Surface Mount"}}},
      {"5", {}},
      {"6", {}},
      {"7", {}},
      {"8", {}},
      {"9", {}},
      {"10", {}},
      {"10", {{"ResistorsComboBox", "Surface Mount"}}},
      {"11", {}}};
  std::set<std::int32_t> seen;
  std::map<std::int32_t, std::map<std::string, std::string>> captions;
  for (const auto& run : runs) {
    const std::string& kind = run.first;
    const TTexts& choices = run.second;
    TWizardPageRunner runner;
    std::vector<QRect> places;
    bool first = true;
    runner.Inspect = [&](TWizardPage& page) {
      const std::int32_t step = page.Entry().Step;
      if (first) {
        // The user drags the first page away from the centre.
        page.move(page.pos() + QPoint(37, 23));
        TFotrelScenario::ProcessEvents();
        first = false;
      }
      places.push_back(page.frameGeometry());
      // Nothing of the page is squeezed into the one size the pages share.
      const QSize needed = page.layout()->minimumSize();
      EXPECT_TRUE(needed.width() <= page.width() && needed.height() <= page.height())
          << "step " << step << " needs " << needed.width() << " x " << needed.height();
      seen.insert(step);
      captions[step] = WizardFieldCaptions(page);
      for (const auto& [name, text] : choices) TWizardPageRunner::Set(page, name, text);
      if (shots != nullptr) page.grab().save(QString::fromUtf8(shots) + QString("/wizard-%1.png").arg(step));
    };
    runner.Add({1});
    runner.Add({2, {{"ComponentListBox", kind}}});
    runner.PressThrough();
    // Each page is shown by the wizard's own modal run, as a user sees it; once it
    // is up, the runner answers it (Cancel on the finish page keeps the library).
    s.OnDialog([&runner](QDialog& dialog) {
      auto* page = dynamic_cast<TWizardPage*>(&dialog);
      if (page == nullptr || !page->isVisible()) return dialog.exec();
      if (page->Entry().Kind == wizard_pages::TPageKind::Finish) {
        runner.Inspect(*page);
        page->CancelButton()->click();
        return page->result();
      }
      return runner(dialog);
    });
    ASSERT_TRUE(s.Trigger("Tools", "Wizard Component"));
    TFotrelScenario::ProcessEvents();
    ASSERT_GE(places.size(), 4u) << "kind " << kind;
    for (std::size_t i = 1; i < places.size(); ++i)
      EXPECT_EQ(places[i], places[0]) << "kind " << kind << ", page " << i + 1 << " of the run";
  }
  for (std::int32_t step = wizard_pages::kFirstStep; step <= wizard_pages::kLastStep; ++step)
    EXPECT_TRUE(seen.count(step) == 1) << "step " << step << " never shown";
  std::size_t fields = 0;
  for (const auto& [step, fieldCaptions] : captions)
    for (const auto& [name, caption] : fieldCaptions) {
      ++fields;
      EXPECT_FALSE(caption.empty()) << "step " << step << ": " << name << " has no label beside it";
    }
  EXPECT_GT(fields, 60u);
  // Where the page's own labels name a field, they stand beside it, as written.
  const struct {
    std::int32_t Step;
    const char* Field;
    const char* Caption;
  } kNamedByThePage[] = {{13, "RowsandColumnsEdit", "Roiws and columns"}, {13, "CutoutEdit", "Cutout"},
                         {13, "CornerEdit", "Corner"},  {13, "CenterEdit", "Center"},
                         {20, "CutOutEdit", "Cutout"},  {74, "CenterEdit", "Center"},
                         {88, "PinEdit", "Pin  Count"}, {104, "CountEdit", "Pad Of Number"}};
  for (const auto& named : kNamedByThePage) EXPECT_EQ(captions[named.Step][named.Field], named.Caption);
  // The DIP's seven pad dimensions, each with its own caption.
  std::set<std::string> dipCaptions;
  for (const auto& [name, caption] : captions[3]) dipCaptions.insert(caption);
  EXPECT_EQ(captions[3].size(), 7u);
  EXPECT_EQ(dipCaptions.size(), 7u);
}

}  // namespace
}  // namespace fotrel::testing
