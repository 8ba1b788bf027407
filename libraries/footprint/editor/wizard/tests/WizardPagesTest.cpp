// The footprint wizard's pages and its step machine on a frame, offscreen: the
// step table, the page framework (units, lengths, counts, names), the captions,
// and whole runs answered by the page runner ending in each kind's footprint.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "board/model/document/Filesystem.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/wizard/WizardPage.h"
#include "libraries/footprint/editor/wizard/tests/WizardPageRunner.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/wizards/tests/WorkedExamples.h"
#include "platform/CaptionTable.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace fotrel {
namespace {

using namespace wizard_pages;
using testing::TPageAnswer;
using testing::TPress;
using testing::TWizardPageRunner;

// Does nothing when an application object exists, so both fixtures can call it before every test.
// The object it makes is left alive until the process ends. Qt keeps a reference to argc and uses
// argv for as long as the application lives, which is why all three are static and not locals of
// the call.
void EnsureWizardApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "fotrel_editor_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// A frame over a library of two footprints, the second one current, reading the
// captions from the build's program folder.
class WizardFixture : public ::testing::Test {
 protected:
  // The order matters: the frame's library is set up from the form's file system, so the form
  // comes first, and the pad list is handed over before the frame makes footprints. The two new
  // footprints get the codes 1 and 2, and the second stays current, which the cancel tests rely
  // on.
  void SetUp() override {
    EnsureWizardApp();
    // The process id and the test's name keep tests that run at the same time in separate
    // processes out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("fotrel_wizard_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The languages folder is made but stays empty. The test without a caption table points the
    // program folder here and expects the table file not to be found.
    std::filesystem::create_directories(folder_ / "System" / "languages");
    platform::SetProgramFolder(std::string(SUITE_PROGRAM_DIR) + "/");
    form_ = std::make_unique<TMainForm>(QStringList{}, false, folder_.string() + "/");
    frame_ = std::make_unique<TImgFotrelFrame>();
    padList_ = std::make_unique<QTreeWidget>();
    frame_->SetPadList(padList_.get());
    frame_->FotrelPanelResize(800, 600);
    frame_->InitLibrary(form_->GetFilesystem());
    frame_->BindDrawGlobals();
    frame_->NewFootprint();
    frame_->NewFootprint();
    // Making the two footprints may have marked the library as changed. Clearing the mark here
    // lets a later value of 1 be put down to the wizard run.
    Library().SetModified(0);
  }
  // The frame goes first, because it was given a plain pointer to the pad list and the form's file
  // system, and both must outlive it. The form and the list own nothing of the frame's, so they
  // can follow.
  void TearDown() override {
    frame_.reset();
    padList_.reset();
    form_.reset();
    platform::SetProgramFolder("");
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(folder_, ignored);
  }
  TFotrelDatabase& Library() const { return frame_->GetLibrary(); }
  // The callable stored in the frame holds the runner's address and stays there after the run. The
  // runner must therefore live through the run, and a second run needs its own call of this
  // method, so that the frame is given the new runner.
  void Run(TWizardPageRunner& runner) {
    frame_->RunDialog = runner.Answerer();
    frame_->RunComponentWizard();
  }
  // Welcome, then the kind `kind` on the kind page, and the rest as `rest` says.
  static TWizardPageRunner KindRun(int kind, std::vector<TPageAnswer> rest = {}) {
    // The kind travels as the text of its row number, since the runner turns the kind list's text
    // back into a row. Kind 4, for instance, becomes "4" and selects the fifth row.
    std::vector<TPageAnswer> script{{1, {}, TPress::Next},
                                    {2, {{"ComponentListBox", std::to_string(kind)}}, TPress::Next}};
    script.insert(script.end(), rest.begin(), rest.end());
    return TWizardPageRunner(script);
  }

  std::filesystem::path folder_;
  // The handler's scope takes the address of the box, so the box has to be declared before it. As
  // members, both are ready before SetUp runs, and messages asked while the form and frame are
  // built already reach the script instead of the screen.
  platform::ScriptedMessageBox boxes_;
  platform::ScopedMessageBoxHandler scope_{&boxes_};
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<TImgFotrelFrame> frame_;
  std::unique_ptr<QTreeWidget> padList_;
};

// Pages on their own, reading the build's caption table.
class WizardPages : public ::testing::Test {
 protected:
  // No frame or library is built here: these tests drive single pages through TOpenPage. The
  // program folder has to be set before a page opens, because a page reads its captions when it is
  // initialised.
  void SetUp() override {
    EnsureWizardApp();
    platform::SetProgramFolder(std::string(SUITE_PROGRAM_DIR) + "/");
  }
  void TearDown() override { platform::SetProgramFolder(""); }
  platform::ScriptedMessageBox boxes_;
  platform::ScopedMessageBoxHandler scope_{&boxes_};
};

// The comparison is exact and heeds case, unlike the wizard's own check for a name already taken,
// which treats "dip" and "DIP" as the same.
bool HasFootprintNamed(const TFotrelDatabase& library, const std::string& name) {
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i)
    if (library.GetFootprint(i)->GetName() == name) return true;
  return false;
}

// One page of a step over a wizard input, as the step machine prepares it.
struct TOpenPage {
  // The setup runs before the page is initialised, so the page opens showing the values it put
  // into the wizard input. The page writes its outcome back into Step, Cancelled and Finished of
  // this object, and tests read them there after a click; the object must therefore stay where it
  // is while the page lives.
  explicit TOpenPage(std::int32_t at, const std::function<void(TWizardComp&)>& setup = {}) : Step(at) {
    if (setup) setup(Wizard);
    Page = CreateWizardPage(at);
    const TPageKind kind = Page->Entry().Kind;
    // Welcome and finish pages have no fields to fill and are given no wizard input. The kind page
    // needs it for the unit, the parameter pages for their records.
    const bool edits = kind == TPageKind::Parameter || kind == TPageKind::Kind;
    Page->InitPage(Step, Cancelled, Finished, edits ? &Wizard : nullptr, "English");
  }
  std::int32_t Step;
  std::uint8_t Cancelled = 0;
  std::uint8_t Finished = 0;
  // Declared before the page, so that it is destroyed after it: the page works on this input by
  // address.
  TWizardComp Wizard;
  std::unique_ptr<TWizardPage> Page;
};

// ---- the step table ----

// Next and Back of every page, with the defaults on the pages that choose.
struct TStepRow {
  std::int32_t Step, Next, Back;  // Next 0: Finish; Back 0: disabled
};
// Mostly a run of neighbouring steps, with exceptions to mind when editing. Step 27 goes on to
// 107, the finish page of the through-hole diode. Branch starts go back to the page that chose
// them and not to the step before: 28 to 23, 49 to 33, 97 to 91, and 40, 43 and 46 to 36. The
// first page of each kind goes back to 2.
constexpr TStepRow kStepTable[] = {
    {1, 2, 0},     {2, 3, 1},     {3, 4, 2},     {4, 5, 3},     {5, 6, 4},     {6, 7, 5},     {7, 8, 6},
    {8, 0, 7},     {9, 10, 2},    {10, 11, 9},   {11, 12, 10},  {12, 13, 11},  {13, 14, 12},  {14, 15, 13},
    {15, 0, 14},   {16, 17, 2},   {17, 18, 16},  {18, 19, 17},  {19, 20, 18},  {20, 21, 19},  {21, 22, 20},
    {22, 0, 21},   {23, 24, 2},   {24, 25, 23},  {25, 26, 24},  {26, 27, 25},  {27, 107, 26}, {28, 29, 23},
    {29, 30, 28},  {30, 31, 29},  {31, 32, 30},  {32, 0, 31},   {33, 34, 2},   {34, 35, 33},  {35, 36, 34},
    {36, 37, 35},  {37, 38, 36},  {38, 39, 37},  {39, 0, 38},   {40, 41, 36},  {41, 42, 40},  {42, 0, 41},
    {43, 44, 36},  {44, 45, 43},  {45, 0, 44},   {46, 47, 36},  {47, 48, 46},  {48, 0, 47},   {49, 50, 33},
    {50, 51, 49},  {51, 52, 50},  {52, 53, 51},  {53, 54, 52},  {54, 0, 53},   {55, 56, 2},   {56, 57, 55},
    {57, 58, 56},  {58, 59, 57},  {59, 60, 58},  {60, 61, 59},  {61, 62, 60},  {62, 0, 61},   {63, 64, 2},
    {64, 65, 63},  {65, 66, 64},  {66, 67, 65},  {67, 68, 66},  {68, 69, 67},  {69, 0, 68},   {70, 71, 2},
    {71, 72, 70},  {72, 73, 71},  {73, 74, 72},  {74, 75, 73},  {75, 76, 74},  {76, 0, 75},   {77, 78, 2},
    {78, 79, 77},  {79, 80, 78},  {80, 81, 79},  {81, 82, 80},  {82, 83, 81},  {83, 84, 82},  {84, 0, 83},
    {85, 86, 2},   {86, 87, 85},  {87, 88, 86},  {88, 89, 87},  {89, 90, 88},  {90, 0, 89},   {91, 92, 2},
    {92, 93, 91},  {93, 94, 92},  {94, 95, 93},  {95, 96, 94},  {96, 0, 95},   {97, 98, 91},  {98, 99, 97},
    {99, 100, 98}, {100, 101, 99}, {101, 0, 100}, {102, 103, 2}, {103, 104, 102}, {104, 105, 103}, {105, 106, 104},
    {106, 0, 105}, {107, 0, 27},
};

TEST_F(WizardPages, EveryPageGoesToItsNextAndBackStep) {
  // Guards the table itself: a dropped row would otherwise leave its step untested without a
  // failure.
  ASSERT_EQ(std::size(kStepTable), 107u);
  for (const TStepRow& row : kStepTable) {
    SCOPED_TRACE("step " + std::to_string(row.Step));
    {
      // Next and Back each get a fresh page, since the first click already changes the step. The
      // inner block closes the first page before the second opens.
      TOpenPage open(row.Step);
      open.Page->NextButton()->click();
      // Finish raises its flag and leaves the step alone, while a plain Next moves the step and
      // raises neither flag.
      if (row.Next == 0) {
        EXPECT_EQ(open.Finished, 1);
        EXPECT_EQ(open.Step, row.Step);
      } else {
        EXPECT_EQ(open.Step, row.Next);
        EXPECT_EQ(open.Finished, 0);
        EXPECT_EQ(open.Cancelled, 0);
      }
    }
    TOpenPage open(row.Step);
    // Step 1 is the one row with Back 0. Its button must be disabled, it is not clicked, and the
    // step is then expected unchanged.
    EXPECT_EQ(open.Page->BackButton()->isEnabled(), row.Back != 0);
    if (row.Back != 0) open.Page->BackButton()->click();
    EXPECT_EQ(open.Step, row.Back != 0 ? row.Back : row.Step);
    EXPECT_EQ(open.Cancelled, 0);
  }
}

// The form classes are built directly, without InitPage, so this checks what the constructors
// alone set: the object name, which the runner also records for each page shown, and the caption.
// Steps on either side of 1..107 must give a null page.
TEST_F(WizardPages, FormClassesKeepTheirNames) {
  EXPECT_EQ(TComponentWizardForm().objectName(), "TComponentWizardForm");
  EXPECT_EQ(TNextComponentWizardForm().objectName(), "TNextComponentWizardForm");
  EXPECT_EQ(TComponentDualPackagePadsNumberForm().objectName(), "TComponentDualPackagePadsNumberForm");
  EXPECT_EQ(TComponentCapacitorsQuadPackslFinishForm().objectName(), "TComponentCapacitorsQuadPackslFinishForm");
  EXPECT_EQ(TComponentDiodesHoleFinishForm().objectName(), "TComponentDiodesHoleFinishForm");
  EXPECT_EQ(TComponentEdgeConnetorsFinishForm().windowTitle(), "Component Wizard -Edge Connectors");
  EXPECT_EQ(CreateWizardPage(0), nullptr);
  EXPECT_EQ(CreateWizardPage(108), nullptr);
}

// The close box cancels on every page but the quad pack finish page, which keeps
// its step and no flag, so that the step machine shows it again.
TEST_F(WizardPages, TheCloseBoxCancelsExceptOnTheQuadFinishPage) {
  for (std::int32_t step = kFirstStep; step <= kLastStep; ++step) {
    TOpenPage open(step);
    open.Page->close();
    // The expected flag is 1 everywhere but on step 62, where it stays 0. With step and flags
    // untouched, the step machine has no reason to leave that page.
    EXPECT_EQ(open.Cancelled, step == kQuadFinishStep ? 0 : 1) << "step " << step;
    EXPECT_EQ(open.Step, step);
    EXPECT_EQ(open.Finished, 0);
    // Escape does what the close box does.
    TOpenPage escaped(step);
    escaped.Page->reject();
    EXPECT_EQ(escaped.Cancelled, step == kQuadFinishStep ? 0 : 1) << "step " << step;
  }
}

TEST_F(WizardFixture, TheKindPageLeadsEachKindToItsFirstPage) {
  // Indexed by the row of the kind list, so the order counts: row 3, the diodes, opens step 23,
  // and row 4, the capacitors, opens step 33.
  const std::int32_t first[12] = {3, 9, 16, 23, 33, 55, 63, 70, 77, 85, 91, 102};
  for (int kind = 0; kind < 12; ++kind) {
    // Cancel on the kind's first page ends the run at once, leaving exactly three pages in the
    // record: welcome, kind, and the page under test.
    TWizardPageRunner runner = KindRun(kind, {{first[kind], {}, TPress::Cancel}});
    Run(runner);
    EXPECT_EQ(runner.Shown, (std::vector<std::int32_t>{1, 2, first[kind]})) << "kind " << kind;
    EXPECT_TRUE(runner.Mismatches.empty());
  }
}

// The choosing pages: 23 and 33 test their box's text exactly, 36 the style and
// geometry texts exactly, 91 the mounting stored before Next, ignoring case.
TEST_F(WizardFixture, TheChoosingPagesBranchOnTheirTexts) {
  struct TCase {
    const char* Name;
    int Kind;
    std::vector<TPageAnswer> Answers;  // up to and including the choosing page
    std::vector<std::int32_t> Then;    // the pages that follow
  };
  // An unmatched text falls to the other branch: "through hole" in small letters leads the diode
  // to 28, the surface mount side. On step 36 an unmatched style has no branch, so the page is
  // shown again. "Circle" needs no answer in its case, as the geometry box already stands on it.
  const TCase cases[] = {
      {"DiodeThroughHole", 3, {{23, {{"DiodesComboBox", "Through Hole"}}}}, {24}},
      {"DiodeSurfaceMount", 3, {{23, {{"DiodesComboBox", "Surface Mount"}}}}, {28}},
      {"DiodeTypedInOtherCase", 3, {{23, {{"DiodesComboBox", "through hole"}}}}, {28}},
      {"CapacitorSurfaceMount", 4, {{33, {{"CapacitorsComboBox", "Surface Mount"}}}}, {49}},
      {"CapacitorTypedInOtherCase", 4, {{33, {{"CapacitorsComboBox", "THROUGH HOLE"}}}}, {49}},
      {"CapacitorAxial", 4, {{33}, {34}, {35}, {36, {{"ChooseStyleComboBox", "Axial"}}}}, {37}},
      {"CapacitorCircle", 4, {{33}, {34}, {35}, {36, {{"ChooseStyleComboBox", "Radial"}}}}, {40}},
      {"CapacitorOval",
       4,
       {{33}, {34}, {35}, {36, {{"ChooseStyleComboBox", "Radial"}, {"ChooseGeometryComboBox", "Oval"}}}},
       {43}},
      {"CapacitorRectangle",
       4,
       {{33}, {34}, {35}, {36, {{"ChooseStyleComboBox", "Radial"}, {"ChooseGeometryComboBox", "Rectangle"}}}},
       {46}},
      {"CapacitorStyleInOtherCaseStays", 4, {{33}, {34}, {35}, {36, {{"ChooseStyleComboBox", "radial"}}}}, {36}},
      {"ResistorChosenSurfaceMount", 10, {{91, {{"ResistorsComboBox", "Surface Mount"}}}}, {97}},
      // Typed without choosing, the text is stored only by Next: the step follows
      // the mounting before it; the next visit follows the typed text ignoring case.
      {"ResistorTypedFollowsTheStoredMounting",
       10,
       {{91, {{"ResistorsComboBox", "Surface Mount"}}}, {97, {}, TPress::Back},
        {91, {{"ResistorsComboBox", "THROUGH HOLE"}}}, {97, {}, TPress::Back}, {91}},
       {92}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TPageAnswer> script = c.Answers;
    // The page that follows the choice is answered with Cancel, which stops the run there. One
    // entry in Then is therefore all that a case can use.
    for (std::int32_t step : c.Then) script.push_back({step, {}, TPress::Cancel});
    TWizardPageRunner runner = KindRun(c.Kind, script);
    Run(runner);
    // The streamed text is evaluated only when the check fails, so reading the front of the list
    // is sound: at that point the list has an entry.
    EXPECT_TRUE(runner.Mismatches.empty()) << runner.Mismatches.front().first << " expected, "
                                           << runner.Mismatches.front().second << " shown";
    // The two extra pages are welcome and kind. For the first case the script holds steps 23 and
    // 24, so four pages must have been shown. This catches a run that ended early, for which the
    // mismatch list would stay empty.
    EXPECT_EQ(runner.Shown.size(), script.size() + 2);
  }
}

// Back on 24, 31, 70 and 104 drops what was typed; elsewhere Back keeps it.
TEST_F(WizardPages, BackDropsTheTypedValuesOnlyOnItsFourPages) {
  struct TCase {
    std::int32_t Step;
    const char* Control;
    const char* Typed;
    TWizardComp::TRecord Record;
    TField Field;
    std::int32_t Typed32;  // the field's value when it is stored
    bool Drops;
  };
  // Lengths are stored in ten-thousandths of a mil, so "30" is stored as 300000; the counts on 82
  // and 104 are stored as typed. The cases pair a dropping page with a neighbour that keeps its
  // values, such as 70 with 71 and 104 with 103.
  const TCase cases[] = {
      {24, "TopEdit", "30", TWizardComp::wrDiodeThroughHole, TField::HoleSize, 300000, true},
      {70, "WidthEdit", "30", TWizardComp::wrSPGA, TField::HoleSize, 300000, true},
      {104, "CountEdit", "7", TWizardComp::wrEdgeConnector, TField::PadCount, 7, true},
      {25, "WidthEdit", "30", TWizardComp::wrDiodeThroughHole, TField::PadSpacingX, 300000, false},
      {3, "HoleSizeEdit", "30", TWizardComp::wrDIP, TField::HoleSize, 300000, false},
      {71, "WidthEdit", "30", TWizardComp::wrSPGA, TField::PadSpacingX, 300000, false},
      {103, "WidthEdit", "30", TWizardComp::wrEdgeConnector, TField::PadSpacingX, 300000, false},
      {82, "WidthEdit", "7", TWizardComp::wrLCC, TField::PadCountX, 7, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.Step));
    // The unit must be the exact imperial text. The wizard's starting text, without the blank,
    // counts as metric, and "30" would then be stored as 30 times 393700.
    TOpenPage open(c.Step, [](TWizardComp& w) { w.SetUnits(kImperialUnits); });
    // Read before anything is typed, so that a dropping page is compared with its own default and
    // no default has to be written into the table.
    const std::int32_t before = GetIntField(open.Wizard.Record(c.Record), c.Field);
    open.Page->Edit(c.Control)->setText(c.Typed);
    open.Page->BackButton()->click();
    EXPECT_EQ(GetIntField(open.Wizard.Record(c.Record), c.Field), c.Drops ? before : c.Typed32);
  }
  // The name typed on 31 is dropped the same way.
  TOpenPage open(31);
  open.Page->Edit("CallEdit")->setText("D1");
  open.Page->BackButton()->click();
  // Step 31 stores nothing on Back, so the record still has the default name of the surface mount
  // diode.
  EXPECT_EQ(open.Wizard.GetDiodeSurfaceMount().GetFootprintName(), "Diode");
}

TEST_F(WizardFixture, CancelOnTheWelcomePageRemovesTheNewFootprint) {
  ASSERT_EQ(Library().GetFootprintCount(), 2);
  ASSERT_EQ(frame_->GetOperateFootPrintCode(), 2);
  TWizardPageRunner runner({{1, {}, TPress::Cancel}});
  Run(runner);
  // The run adds a third footprint before its first page, and Cancel takes it away again, which is
  // why the count is back at 2 and the name FootPrint3 is gone.
  EXPECT_EQ(runner.Shown, std::vector<std::int32_t>{1});
  EXPECT_EQ(Library().GetFootprintCount(), 2);
  EXPECT_FALSE(HasFootprintNamed(Library(), "FootPrint3"));
  // The current footprint becomes the first one, not the second that was current before the run.
  // Code that cancels a run must not count on the earlier selection coming back.
  EXPECT_EQ(frame_->GetOperateFootPrintCode(), 1);
  EXPECT_EQ(frame_->GetOperateFootPrint(), Library().FindFootprintByID(1));
  // The library counts as changed even though its footprints are the same as before, because the
  // run added one and removed it.
  EXPECT_EQ(Library().GetModified(), 1);
}

// A modal runner that answers every dialog alike, touching no button, ends the
// run as the close box does instead of showing the welcome page for ever.
TEST_F(WizardFixture, APageReturnedUnansweredEndsTheRun) {
  int shown = 0;
  // The answer leaves the page's step and both flags as they were. A step machine that looked only
  // at those would show the welcome page again without end, so it has to notice that nothing was
  // answered.
  frame_->RunDialog = [&](QDialog&) {
    ++shown;
    return int(QDialog::Rejected);
  };
  frame_->RunComponentWizard();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Library().GetFootprintCount(), 2);
  EXPECT_EQ(frame_->GetOperateFootPrintCode(), 1);
}

TEST_F(WizardFixture, ClosingAPageCancelsTheRunButTheQuadFinishPageShowsAgain) {
  // Also shows that closing a later page removes the run's new footprint, just as Cancel on the
  // welcome page does.
  TWizardPageRunner closed = KindRun(0, {{3, {}, TPress::CloseBox}});
  Run(closed);
  EXPECT_EQ(closed.Shown, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(Library().GetFootprintCount(), 2);

  TWizardPageRunner quad = KindRun(5, {{55}, {56}, {57}, {58}, {59}, {60}, {61}, {62, {}, TPress::CloseBox},
                                       {62, {}, TPress::CloseBox}, {62, {}, TPress::Finish}});
  Run(quad);
  EXPECT_TRUE(quad.Mismatches.empty());
  // Two opening pages, the seven steps 55 to 61, and step 62 three times: closed twice, then
  // finished, which makes 12. A close that cancelled would end the run at 10 and leave no third
  // footprint.
  EXPECT_EQ(quad.Shown.size(), 12u);
  ASSERT_EQ(Library().GetFootprintCount(), 3);
  EXPECT_EQ(Library().GetFootprint(2)->GetPadCount(), 40);
}

TEST_F(WizardFixture, NextThenBackFromTheKindPageRemembersKindAndUnit) {
  // The second visit of step 2 sets no texts, so what the inspection sees there is what the page
  // itself restored from the first visit. The kind and unit must have been stored by Back, as Next
  // is not pressed on that page.
  TWizardPageRunner runner({{1},
                            {2, {{"ComponentListBox", "4"}, {"SecletUnitComboBox", "Metric (mm)"}}, TPress::Back},
                            {1},
                            {2, {}, TPress::Cancel}});
  int kindPages = 0;
  runner.Inspect = [&](TWizardPage& page) {
    // The step is tested first, so the counter moves on kind pages alone. The first visit makes it
    // 1 and returns; the second makes it 2 and goes on to the checks.
    if (page.Entry().Step != 2 || ++kindPages != 2) return;
    EXPECT_EQ(page.KindList()->currentRow(), 4);
    EXPECT_EQ(page.Box("SecletUnitComboBox")->currentText(), "Metric (mm)");
  };
  Run(runner);
  EXPECT_EQ(runner.Shown, (std::vector<std::int32_t>{1, 2, 1, 2}));
  // Without this, a run that did not come back to the kind page would skip the checks inside the
  // inspection and still pass them.
  EXPECT_EQ(kindPages, 2);
}

// ---- the page framework ----

TEST_F(WizardPages, TheUnitFactorIsMilOnlyForTheExactImperialText) {
  // The factor is the number of stored units in one shown unit: 10000 for a mil and 393700 for a
  // millimetre, which is 39.37 mil. There is no error for an unknown text: a missing blank or a
  // small first letter gives the metric factor.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"Imperial (mil)", 10000}, {"Metric (mm)", 393700}, {"Imperial(mil)", 393700}, {"imperial (mil)", 393700}};
  for (const auto& [text, factor] : cases) {
    // A string of its own for the lambda to use, since a structured binding cannot be captured
    // before C++20.
    const std::string units = text;
    TOpenPage open(3, [&](TWizardComp& w) { w.SetUnits(units); });
    EXPECT_EQ(open.Page->GetUnitFactor(), factor) << units;
  }
  // The first visit of the kind page keeps its unit list on "Imperial (mil)".
  TOpenPage kind(2);
  // The wizard starts with a text that lacks the blank, while the list shows the item that has it.
  // Next on this page stores the list's text, so the parameter pages after it work in mil. A
  // parameter page opened without it works in millimetres.
  EXPECT_EQ(kind.Wizard.GetUnits(), "Imperial(mil)");
  EXPECT_EQ(kind.Page->Box("SecletUnitComboBox")->currentText(), "Imperial (mil)");
  kind.Page->NextButton()->click();
  EXPECT_EQ(kind.Wizard.GetUnits(), "Imperial (mil)");
}

TEST_F(WizardPages, LengthsShowInTheUnitAndReadBack) {
  TOpenPage metric(3, [](TWizardComp& w) { w.SetUnits(kMetricUnits); });
  // The default hole of 250000 divided by 393700 gives 0.635. The suffix is part of the shown text
  // but need not be typed: the plain "1" below is taken as one millimetre and stored as 393700.
  EXPECT_EQ(metric.Page->Edit("HoleSizeEdit")->text(), "0.635mm");
  metric.Page->Edit("HoleSizeEdit")->setText("1");
  metric.Page->NextButton()->click();
  EXPECT_EQ(metric.Wizard.GetDIP().GetHoleSize(), 393700);
  TOpenPage imperial(3, [](TWizardComp& w) { w.SetUnits(kImperialUnits); });
  // The same default in the other unit: 250000 divided by 10000 is 25.
  EXPECT_EQ(imperial.Page->Edit("HoleSizeEdit")->text(), "25Mils");

  // Texts that keep the field, and texts that are taken, in mil.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"0", -1},       {"", -1},          {"   ", -1},       {"abc", -1},     {"-5", -1},
      {"0.0", -1},     {"30", 300000},    {"12.5 ", 125000}, {"1e2", 1000000}, {"30Mils", 300000},
      // Beyond the 32-bit field the length would wrap: refused like any other text.
      {"214748.3647", 2147483647}, {"214748.3648", -1}, {"300000", -1}, {"1e30", -1},
  };
  // In this table -1 stands for a refused text, which works because negative lengths are refused
  // as well. The limit is traced with the factor 10000: 214748.3647 gives 2147483647, the largest
  // 32-bit value, and is taken; one more in the last digit is refused. "1e2" is 100 mil, so
  // exponents are read.
  for (const auto& [text, stored] : cases) {
    std::int32_t value = -1;
    const bool taken = TWizardPage::ReadLength(text, 10000, value);
    EXPECT_EQ(taken, stored != -1) << "'" << text << "'";
    if (taken) EXPECT_EQ(value, stored) << "'" << text << "'";
  }
  // Through a page: the field keeps the default.
  TOpenPage page(5, [](TWizardComp& w) { w.SetUnits(kImperialUnits); });
  // 300000 mil would be 3000000000 stored units, past the 32-bit range. The page goes on without
  // taking it, and the outline width stays at its default of 100000, or 10 mil.
  page.Page->Edit("HeightEdit")->setText("300000");
  page.Page->NextButton()->click();
  EXPECT_EQ(page.Wizard.GetDIP().GetOutlineWidth(), 100000);
}

// The count rules of each kind, with their messages.
TEST_F(WizardPages, CountRulesAndMessages) {
  // The texts are written out here and not taken from the header's constants, so a change there
  // shows up as a failure. They differ in small ways that count: the one for step 88 has no full
  // stop at the end, and the one for the quad and LCC pages has its own wording.
  const std::string less2 = "The number is less one.Change it to two.";
  const std::string sop2 = "The number is less one.Change it to two";
  const std::string zero = "The number is zero.Change it to one.";
  const std::string quad = "The number is zero.Change number to one";
  struct TCase {
    std::int32_t Step;
    std::vector<std::pair<std::string, std::string>> Texts;
    TWizardComp::TRecord Record;
    TField Field;
    std::int32_t Expected;
    std::string Message;  // empty: none
  };
  using W = TWizardComp;
  // Some results are worked out by rule. A text that is no number reads as 0, so "abc" on step 6
  // asks and becomes 2, while an empty text there keeps the default of 10. Step 13 asks for
  // exactly 0 and lets -2 through. The staggered grid on step 20 makes 10 into 9, the next lower
  // odd count. Limits cut without a message: a corner of 9 with 6 rows becomes 6.
  const TCase cases[] = {
      {6, {{"PadCountEdit", "14"}}, W::wrDIP, TField::PadCount, 14, ""},
      {6, {{"PadCountEdit", "1"}}, W::wrDIP, TField::PadCount, 2, less2},
      {6, {{"PadCountEdit", "abc"}}, W::wrDIP, TField::PadCount, 2, less2},
      {6, {{"PadCountEdit", ""}}, W::wrDIP, TField::PadCount, 10, ""},
      {88, {{"PinEdit", "2"}}, W::wrSOP, TField::PadCount, 2, ""},
      {88, {{"PinEdit", "0"}}, W::wrSOP, TField::PadCount, 2, sop2},
      {88, {{"PinEdit", "x"}}, W::wrSOP, TField::PadCount, 2, sop2},
      {104, {{"CountEdit", "0"}}, W::wrEdgeConnector, TField::PadCount, 0, ""},
      {104, {{"CountEdit", "abc"}}, W::wrEdgeConnector, TField::PadCount, 0, ""},
      {104, {{"SortComboBox", "From Left To Right"}}, W::wrEdgeConnector, TField::NamingOrder, 1, ""},
      {13, {{"RowsandColumnsEdit", "0"}}, W::wrBGA, TField::PadCount, 1, zero},
      {13, {{"RowsandColumnsEdit", "abc"}}, W::wrBGA, TField::PadCount, 1, zero},
      {13, {{"RowsandColumnsEdit", "-2"}}, W::wrBGA, TField::PadCount, -2, ""},
      {13, {{"CutoutEdit", "12"}}, W::wrBGA, TField::CutoutSize, 10, ""},
      {67, {{"RowsandColumnsEdit", "6"}, {"CornerEdit", "9"}}, W::wrPGA, TField::CornerSize, 6, ""},
      {67, {{"CenterEdit", "x"}}, W::wrPGA, TField::CenterSize, 0, ""},
      {20, {{"RowsandColumnsEdit", "10"}}, W::wrSBGA, TField::PadCount, 9, ""},
      {20, {{"RowsandColumnsEdit", "0"}}, W::wrSBGA, TField::PadCount, 1, zero},
      {20, {{"CutOutEdit", "6"}, {"CornerEdit", "9"}}, W::wrSBGA, TField::CornerSize, 4, ""},
      {74, {{"CutOutEdit", "1"}, {"CenterEdit", "3"}}, W::wrSPGA, TField::CenterSize, 0, ""},
      {74, {{"RowsandColumnsEdit", "-4"}}, W::wrSPGA, TField::PadCount, 1, zero},
      {60, {{"WidthEdit", "0"}}, W::wrQUAD, TField::PadCountX, 1, quad},
      {60, {{"HeightEdit", "12"}}, W::wrQUAD, TField::PadCountY, 12, ""},
      {82, {{"HeightEdit", "x"}}, W::wrLCC, TField::PadCountY, 1, quad},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.Step) + " " + c.Texts.front().second);
    // Each case has its own box, set over the fixture's for the length of the loop body, so the
    // messages of one case cannot be counted in the next.
    platform::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxHandler scope(&boxes);
    TOpenPage open(c.Step);
    // Drops anything asked while the page opened. What is left to count comes from the texts and
    // from Next.
    boxes.Clear();
    // The texts go in by way of the runner's own setter, so combo boxes also send their activated
    // signal, as they do for a user's choice.
    for (const auto& [name, text] : c.Texts) TWizardPageRunner::Set(*open.Page, name, text);
    open.Page->NextButton()->click();
    EXPECT_EQ(GetIntField(open.Wizard.Record(c.Record), c.Field), c.Expected);
    if (c.Message.empty()) {
      EXPECT_TRUE(boxes.Asked().empty());
    } else {
      ASSERT_EQ(boxes.Asked().size(), 1u);
      EXPECT_EQ(boxes.Asked()[0], (platform::MessageRequest{c.Message, "Confirm", platform::MsgIcon::Question,
                                                            platform::MsgButtons::OK}));
    }
  }
  // The counter is static and shared by every runner in the process, and nothing resets it. A
  // misspelt control name raises it instead of failing at the spot, so it is checked once all
  // cases are through.
  EXPECT_EQ(TWizardPageRunner::UnknownControls(), 0);
}

// A dual row's odd count: refused on its page, which stays on its step with the
// count as it was; the least counts keep their own rule.
TEST_F(WizardPages, OddDualRowCountsAreRefused) {
  struct TCase {
    std::int32_t Step;
    const char* Edit;
    const char* Text;
    const char* Message;  // empty: taken
  };
  // The odd check and the least count meet at 1, and the two pages differ there. On step 6 a 1 is
  // below the least of 2, so it is raised to 2 and taken. On step 88 the least is 1, so a 1 passes
  // that rule and is refused as odd. "7 " is quoted as "7" in the message, its trailing blank
  // dropped.
  const TCase cases[] = {
      {6, "PadCountEdit", "9", "Pad Count: \"9\" is odd"},
      {6, "PadCountEdit", "1", ""},
      {6, "PadCountEdit", "12", ""},
      {88, "PinEdit", "7 ", "Pin Count: \"7\" is odd"},
      {88, "PinEdit", "1", "Pin Count: \"1\" is odd"},
      {88, "PinEdit", "0", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Edit) + " " + c.Text);
    platform::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxHandler scope(&boxes);
    TOpenPage open(c.Step);
    // The cases use steps 6 and 88 and no others; a case for another step would need its record
    // chosen here.
    const TWizardComp::TRecord record = c.Step == 6 ? TWizardComp::wrDIP : TWizardComp::wrSOP;
    const std::int32_t before = open.Wizard.Record(record).GetPadCount();
    boxes.Clear();
    TWizardPageRunner::Set(*open.Page, c.Edit, c.Text);
    open.Page->NextButton()->click();
    if (*c.Message == '\0') {
      EXPECT_EQ(open.Step, c.Step + 1);
      // Taken does not mean silent: 1 on step 6 and 0 on step 88 still bring their own message
      // about the least count. So the test rules out the odd message and not messages as such.
      for (const auto& asked : boxes.Asked()) EXPECT_EQ(asked.Text.find("is odd"), std::string::npos);
      continue;
    }
    EXPECT_EQ(open.Step, c.Step);
    ASSERT_EQ(boxes.Asked().size(), 1u);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests for a beginning. The message may go on after the part given in the table.
    EXPECT_EQ(boxes.Asked()[0].Text.rfind(c.Message, 0), 0u) << boxes.Asked()[0].Text;
    EXPECT_EQ(boxes.Asked()[0].Icon, platform::MsgIcon::Error);
    // A refused count must leave the record alone as well as the step, so that the user can
    // correct the text or go back without a half-stored value.
    EXPECT_EQ(open.Wizard.Record(record).GetPadCount(), before);
    EXPECT_EQ(open.Cancelled, 0);
    EXPECT_EQ(open.Page->result(), 0);
  }
}

TEST_F(WizardPages, PadsPerSideFollowTheCount) {
  TOpenPage dip(6, [](TWizardComp& w) { w.GetDIP().SetPadCount(11); });
  EXPECT_EQ(dip.Page->Edit("PadCountEdit")->text(), "11");
  // Half the count, rounded down: 11 pads show 5 on a side. The odd value can stand in the record
  // here because the setup put it there without passing the page's check.
  EXPECT_EQ(dip.Page->Edit("LeftEdit")->text(), "5");
  // The DIP page rewrites the text while it is being edited: "0016" turns into "16", and the sides
  // follow with 8.
  dip.Page->Edit("PadCountEdit")->setText("0016");
  EXPECT_EQ(dip.Page->Edit("PadCountEdit")->text(), "16");
  EXPECT_EQ(dip.Page->Edit("RightEdit")->text(), "8");
  dip.Page->Edit("PadCountEdit")->setText("1x");
  // A text that is not a number leaves the sides as they were, so the 8 of the step before
  // remains.
  EXPECT_EQ(dip.Page->Edit("RightEdit")->text(), "8");
  TOpenPage sop(88);
  // The SOP page halves the same way, 5 to 2, but accepts a trailing blank: "8 " gives 4 and "7 "
  // gives 3. It does not rewrite the edit, so the blank is still there at the end.
  sop.Page->Edit("PinEdit")->setText("5");
  EXPECT_EQ(sop.Page->Edit("LeftHeihghEdit")->text(), "2");
  sop.Page->Edit("PinEdit")->setText("8 ");
  EXPECT_EQ(sop.Page->Edit("RightHeightEdit")->text(), "4");
  sop.Page->Edit("PinEdit")->setText("7 ");
  EXPECT_EQ(sop.Page->Edit("RightHeightEdit")->text(), "3");
  EXPECT_EQ(sop.Page->Edit("PinEdit")->text(), "7 ");
}

TEST_F(WizardPages, NamesTrimmedOrTakenAsTyped) {
  struct TCase {
    std::int32_t Step;
    const char* Control;
    const char* Typed;
    TWizardComp::TRecord Record;
    const char* Stored;
  };
  using W = TWizardComp;
  // Two rules side by side. Steps 7, 27 and 47 drop trailing blanks and keep the default name for
  // an empty or blank text. Steps 14, 89 and 105 store the text as it stands, so an empty name is
  // stored as empty and "E1 " keeps its blank. On step 14 a typed "bga" reads back as "BGA".
  const TCase cases[] = {
      {7, "ComponentNameEdit", "DIP16   ", W::wrDIP, "DIP16"},  {7, "ComponentNameEdit", "", W::wrDIP, "DIP"},
      {7, "ComponentNameEdit", "   ", W::wrDIP, "DIP"},         {27, "CallEdit", "D1 ", W::wrDiodeThroughHole, "D1"},
      {47, "CallEdit", "", W::wrCapacitorThroughHole, "Capacitor"}, {14, "NameHavaEdit", "", W::wrBGA, ""},
      {89, "CallEdit", "", W::wrSOP, ""},                        {105, "CallEdit", "E1 ", W::wrEdgeConnector, "E1 "},
      {14, "NameHavaEdit", "bga", W::wrBGA, "BGA"},
  };
  for (const TCase& c : cases) {
    TOpenPage open(c.Step);
    open.Page->Edit(c.Control)->setText(c.Typed);
    open.Page->NextButton()->click();
    EXPECT_EQ(open.Wizard.Record(c.Record).GetFootprintName(), c.Stored) << c.Step << " '" << c.Typed << "'";
  }
}

// ---- whole runs ----

struct TRunCase {
  const char* Example;  // the generators' worked example the run ends in
  int Kind;
  std::vector<TPageAnswer> Answers;  // before pressing Next through
  // The name the finished footprint must have, which is the kind's default, since no case types
  // one.
  const char* Name;
};

// Each parameter gets a fresh frame over two footprints from the fixture, so the run's result is
// expected at index 2 in every case.
class WizardRun : public WizardFixture, public ::testing::WithParamInterface<TRunCase> {};

TEST_P(WizardRun, DefaultsEndInTheKindsWorkedExample) {
  const TRunCase& c = GetParam();
  TWizardPageRunner runner = KindRun(c.Kind, c.Answers);
  // After the case's own answers are used up, Next is pressed on each further page and Finish on
  // the last, leaving all their values at the defaults. Without this the runner would close the
  // first page past the script and cancel the run.
  runner.PressThrough();
  Run(runner);
  ASSERT_EQ(Library().GetFootprintCount(), 3);
  const board::TFootprint* footprint = Library().GetFootprint(2);
  EXPECT_EQ(frame_->GetOperateFootPrint(), footprint);
  EXPECT_EQ(footprint->GetName(), c.Name);
  EXPECT_EQ(Library().GetModified(), 1);
  const testing::TExample example = testing::Example(c.Example);
  // Makes sure the example found is the one asked for, before its numbers are used as the measure.
  ASSERT_EQ(example.Name, c.Example);
  // Asserted and not just expected, because the loop below fetches pads by index and needs them to
  // be there.
  ASSERT_EQ(footprint->GetPadCount(), example.PadCount);
  for (const auto& [index, place] : example.Pads)
    EXPECT_EQ(testing::PlaceOf(*footprint->GetPad(index)), place) << "pad index " << index;
  EXPECT_EQ(testing::LinesOf(*footprint), example.Lines);
  EXPECT_EQ(testing::ArcsOf(*footprint), example.Arcs);
  // Tidied: the outline on the top overlay, everything numbered in list order.
  for (std::int32_t i = 0; i < footprint->GetLineCount(); ++i) {
    // Ids start at 1 while the list index starts at 0, hence the added one here and for the pads.
    EXPECT_EQ(footprint->GetLine(i)->GetLayer(), 69);
    EXPECT_EQ(footprint->GetLine(i)->GetId(), i + 1);
  }
  for (std::int32_t i = 0; i < footprint->GetArcCount(); ++i) EXPECT_EQ(footprint->GetArc(i)->GetLayer(), 69);
  for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i) EXPECT_EQ(footprint->GetPad(i)->GetId(), i + 1);
  // The frame's pad list must have been refilled for the new footprint, one top-level item to a
  // pad.
  EXPECT_EQ(padList_->topLevelItemCount(), footprint->GetPadCount());
  EXPECT_TRUE(runner.Mismatches.empty());
}

// Kinds whose first page chooses a mounting have a case for each side, and the through-hole side
// needs no answer because it is the default. The example's name also serves as the test's name, so
// it must be unique and made of letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, WizardRun,
    ::testing::Values(
        TRunCase{"DipDefaults", 0, {}, "DIP"}, TRunCase{"BgaDefaults", 1, {}, "BGA"},
        TRunCase{"SbgaDefaults", 2, {}, "SBGA"}, TRunCase{"DiodeThroughHole", 3, {}, "Diode"},
        TRunCase{"DiodeSurfaceMount", 3, {{23, {{"DiodesComboBox", "Surface Mount"}}}}, "Diode"},
        TRunCase{"CapacitorAxial", 4, {}, "Capacitor"},
        TRunCase{"CapacitorCircle", 4, {{33}, {34}, {35}, {36, {{"ChooseStyleComboBox", "Radial"}}}}, "Capacitor"},
        TRunCase{"CapacitorSurfaceMount", 4, {{33, {{"CapacitorsComboBox", "Surface Mount"}}}}, "Capacitor"},
        TRunCase{"QuadDefaults", 5, {}, "QUAD"}, TRunCase{"PgaDefaults", 6, {}, "PGA"},
        TRunCase{"SpgaDefaults", 7, {}, "SPGA"}, TRunCase{"LccDefaults", 8, {}, "LCC"},
        TRunCase{"SopDefaults", 9, {}, "SOP"}, TRunCase{"ResistorThroughHole", 10, {}, "Resistors"},
        TRunCase{"ResistorSurfaceMount", 10, {{91, {{"ResistorsComboBox", "Surface Mount"}}}}, "Resistors"},
        TRunCase{"EdgeConnectorDefaults", 11, {}, "Edge Connector"}),
    [](const ::testing::TestParamInfo<TRunCase>& info) { return std::string(info.param.Example); });

TEST_F(WizardFixture, ANameTakenBeforeGetsTheFootprintCount) {
  // Given in small letters on purpose of the case: the wizard's "DIP" must still count as taken.
  Library().FindFootprintByID(1)->SetName("dip");
  frame_->NewFootprint();
  ASSERT_EQ(Library().GetFootprintCount(), 3);
  TWizardPageRunner runner = KindRun(0);
  runner.PressThrough();
  Run(runner);
  ASSERT_EQ(Library().GetFootprintCount(), 4);
  // The suffix is the library's footprint count with the new one included. Two from the fixture,
  // one added above and the run's own make 4. It is not a counter of the names that clash, or this
  // would be a lower number.
  EXPECT_EQ(Library().GetFootprint(3)->GetName(), "DIP_4");
  // Another run: the library then holds 5 footprints.
  TWizardPageRunner again = KindRun(0);
  again.PressThrough();
  Run(again);
  ASSERT_EQ(Library().GetFootprintCount(), 5);
  // The same rule a second time: the library now holds 5, so the names cannot meet even though the
  // default is the same again.
  EXPECT_EQ(Library().GetFootprint(4)->GetName(), "DIP_5");
}

TEST_F(WizardFixture, EachRunStartsFromTheDefaults) {
  TWizardPageRunner first =
      KindRun(0, {{3, {{"HoleSizeEdit", "30"}}}, {4}, {5}, {6, {{"PadCountEdit", "4"}}}, {7, {{"ComponentNameEdit", "D4"}}}});
  first.PressThrough();
  Run(first);
  ASSERT_EQ(Library().GetFootprintCount(), 3);
  EXPECT_EQ(Library().GetFootprint(2)->GetName(), "D4");
  EXPECT_EQ(Library().GetFootprint(2)->GetPadCount(), 4);
  // The 30 typed is in mil, because Next on the kind page stored the list's imperial text first,
  // so the hole is 300000.
  EXPECT_EQ(Library().GetFootprint(2)->GetPad(0)->GetHoleSize(), 300000);
  // No answers beyond the kind, so any value of the first run that survived would show in the
  // name, the pad count or the hole size checked below.
  TWizardPageRunner second = KindRun(0);
  second.PressThrough();
  Run(second);
  ASSERT_EQ(Library().GetFootprintCount(), 4);
  EXPECT_EQ(Library().GetFootprint(3)->GetName(), "DIP");
  EXPECT_EQ(Library().GetFootprint(3)->GetPadCount(), 10);
  EXPECT_EQ(Library().GetFootprint(3)->GetPad(0)->GetHoleSize(), 250000);
}

// ---- captions ----

TEST_F(WizardPages, EveryPageIdIsInTheEnglishTable) {
  platform::SetProgramFolder(std::string(SUITE_PROGRAM_DIR) + "/");
  platform::CaptionTable table;
  ASSERT_EQ(platform::LoadCaptionTable(platform::CaptionFamily::Board, "English", table),
            platform::CaptionLoad::Loaded);
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  for (std::int32_t step = kFirstStep; step <= kLastStep; ++step) {
    const TWizardPageEntry& entry = *WizardPageEntry(step);
    // The ids cover the form, its labels and the three buttons, so a page whose table entry names
    // an id the language file lacks is found here with its step.
    for (std::uint32_t id : entry.CaptionIds()) EXPECT_NE(table.Find(id), nullptr) << "step " << step << " id " << id;
    TOpenPage open(step);
    // The title on screen is compared with the loaded table and not with the entry's built-in
    // caption, which shows that the page really took its text from the file.
    EXPECT_EQ(open.Page->windowTitle().toStdString(), *table.Find(entry.CaptionId)) << "step " << step;
    if (!entry.Labels.empty())
      EXPECT_EQ(open.Page->Label(entry.Labels.front().Name)->text().toStdString(), *table.Find(entry.Labels.front().Id));
  }
  // Opening a page asks a message when the table is not found, so an empty list means that all 107
  // pages loaded it.
  EXPECT_TRUE(boxes.Asked().empty());
  platform::SetProgramFolder("");
}

TEST_F(WizardFixture, WithoutTheTableEveryPageSaysSoAndKeepsItsCaptions) {
  // Turns the program folder from the build's to the test's own, whose languages folder is empty.
  // TearDown sets it back.
  platform::SetProgramFolder(folder_.string() + "/");
  const std::string path = folder_.string() + "/System/languages/Tessaravonk_English.cap";
  for (std::int32_t step = kFirstStep; step <= kLastStep; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    boxes_.Clear();
    TOpenPage open(step);
    // One message for each page opened, not one for the process: the box is cleared before each
    // step, and a page that remembered an earlier failure would leave it empty.
    ASSERT_EQ(boxes_.Asked().size(), 1u);
    EXPECT_EQ(boxes_.Asked()[0].Text, path + " Not Find! The Dialog will use the default language");
    const TWizardPageEntry& entry = open.Page->Entry();
    // With no table, the texts must be those built into the step table, for the form, its labels
    // and the buttons alike.
    EXPECT_EQ(open.Page->windowTitle(), QString::fromUtf8(entry.Caption));
    for (const TLabelEntry& label : entry.Labels) EXPECT_EQ(open.Page->Label(label.Name)->text(), QString::fromUtf8(label.Text));
    EXPECT_EQ(open.Page->BackButton()->text(), QString::fromUtf8(entry.BackText));
    EXPECT_EQ(open.Page->NextButton()->text(), QString::fromUtf8(entry.NextText));
    EXPECT_EQ(open.Page->CancelButton()->text(), "Cancel");
  }
  // A whole run shows the message on each of its pages.
  boxes_.Clear();
  TWizardPageRunner runner = KindRun(0);
  runner.PressThrough();
  Run(runner);
  // The counts can be equal because the DIP defaults bring no message of their own: 10 pads is
  // neither odd nor below the least.
  EXPECT_EQ(boxes_.Asked().size(), runner.Shown.size());
  // Index 2 is step 3 and index 5 is step 6, as the run begins with steps 1 and 2. The two
  // built-in captions differ in capitals and blanks, so they are compared letter by letter and
  // must not be evened out.
  EXPECT_EQ(runner.Captions[2], "Component wizard Dual in_line Package(DIP)");
  EXPECT_EQ(runner.Captions[5], "Component Wizard Dual  in_line Package (DIP)");
}

}  // namespace
}  // namespace fotrel
