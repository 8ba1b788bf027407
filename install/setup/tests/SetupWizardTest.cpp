// The installer's wizard loop through the welcome form's API, offscreen, with its
// pages answered by the page runner: the page protocol, the destination page, the
// modules page and the copy page's missing "SetUp.Ini".

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "install/core/SpecialFolders.h"
#include "install/core/UninstallRecords.h"
#include "install/setup/DesDialog.h"
#include "install/setup/PrepareDialog.h"
#include "install/setup/SetUpDir.h"
#include "install/setup/WelcomeDialog.h"
#include "install/setup/tests/SetupPageRunner.h"
#include "install/setup/tests/SetupTestSupport.h"

namespace setup {
namespace {

namespace fs = std::filesystem;

using testing::TPageAnswer;
using testing::TPress;
using testing::TSetupRunner;

// The pages' names in the order that Next walks them. They serve both as the names in a script and
// as the expected entries of runner.Shown.
const char* const A = "TAcceptProtelFrm";
const char* const D = "TDesFrm";
const char* const P = "TPrePareFrm";
const char* const S = "TStartFrm";
const char* const C = "TCompleteFrm";

// A new form is built for each test on top of the fixture's folders, and the helpers below put
// together scripts for Run. A script has to lead up to a press that ends the loop, so most of them
// close with Next on the completion page or with the close button.
class WizardTest : public testing::SetupFixture {
 protected:
  void SetUp() override {
    // The base goes first: a widget needs the QApplication to exist, and the form's default
    // destination depends on the XDG_DATA_HOME set there.
    SetupFixture::SetUp();
    Form = std::make_unique<TMainForm>();
    // Counts the registrations and keeps the state handed over, so a test can tell whether Finish
    // led to one.
    Form->Register = [this](const TWizardState& state) {
      ++Registered;
      RegisteredState = state;
    };
  }
  void TearDown() override {
    // The form goes before the base clears the program folder and removes the files. Left to the
    // fixture's destructor, it would outlive both.
    Form.reset();
    SetupFixture::TearDown();
  }
  // Runs the wizard from the welcome page's Next with the script's answers.
  TSetupRunner Run(std::vector<TPageAnswer> script) { return testing::RunWizard(*Form, Boxes, std::move(script)); }
  // Next through the pages before `page` (the read-me's box ticked).
  static std::vector<TPageAnswer> To(const std::string& page) {
    // To(P) gives two answers, Next on A with the box ticked and Next on D. To(A) gives none. A
    // name that is not in the list would give all five.
    std::vector<TPageAnswer> script;
    for (const char* name : {A, D, P, S, C}) {
      if (page == name) break;
      // Next on the read-me page stays disabled until its box is ticked, so that page alone needs
      // an action before the press.
      script.push_back({name, TPress::Next, name == std::string(A) ? testing::Accept : nullptr});
    }
    return script;
  }
  // Takes both scripts by value, so the result of To or of another Then can be extended in place
  // and handed on.
  static std::vector<TPageAnswer> Then(std::vector<TPageAnswer> script, std::vector<TPageAnswer> more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
  }
  // The edit is found by its object name. The result is used unchecked, so the page passed in must
  // be the one that holds "DesEdit".
  static void SetPath(QDialog& page, const std::string& text) {
    page.findChild<QLineEdit*>("DesEdit")->setText(QString::fromStdString(text));
  }

  // A pointer because the form cannot be built along with the fixture: the QApplication is made
  // later, in SetUp.
  std::unique_ptr<TMainForm> Form;
  int Registered = 0;
  TWizardState RegisteredState;
};

// The page protocol: what each press on each page leads to.
TEST_F(WizardTest, PageProtocol) {
  struct Case {
    const char* name;
    std::vector<TPageAnswer> script;
    // The pages in the order they opened, where a page that opens again is listed again.
    std::vector<std::string> shown;
    int cancelled;
    int finished;
    // True when the run leads back to the welcome page instead of ending the program.
    bool welcomeAgain;
  };
  // Walks to the page with Next and makes one press there: at(D, TPress::Prev) is Next on A, then
  // Prev on D.
  const auto at = [](const char* page, TPress press) { return Then(To(page), {{page, press, nullptr}}); };
  // A press that leaves the wizard open needs a further answer to end the run. Cancel and No on
  // the modules page opens it a second time, so the close button follows and the pages are A, D,
  // P, P. On the completion page Cancel with Yes counts as cancelled and finished, the close
  // button as finished alone.
  const Case cases[] = {
      {"Next through to Finish", Then(To(C), {{C, TPress::Next, nullptr}}), {A, D, P, S, C}, 0, 1, false},
      {"Prev on the read-me page: the welcome page again", {{A, TPress::Prev, nullptr}}, {A}, 0, 0, true},
      {"Prev on the destination page", Then(at(D, TPress::Prev), {{A, TPress::CloseBox, nullptr}}), {A, D, A}, 1,
       0, false},
      {"Prev on the modules page", Then(at(P, TPress::Prev), {{D, TPress::CloseBox, nullptr}}), {A, D, P, D}, 1, 0,
       false},
      {"Prev on the copy page", Then(at(S, TPress::Prev), {{P, TPress::CloseBox, nullptr}}), {A, D, P, S, P}, 1, 0,
       false},
      {"Cancel, Yes on the read-me page", at(A, TPress::CancelYes), {A}, 1, 0, false},
      {"Cancel, Yes on the destination page", at(D, TPress::CancelYes), {A, D}, 1, 0, false},
      {"Cancel, Yes on the modules page", at(P, TPress::CancelYes), {A, D, P}, 1, 0, false},
      {"Cancel, Yes on the copy page", at(S, TPress::CancelYes), {A, D, P, S}, 1, 0, false},
      // The completion page finishes whenever it closes without Finish.
      {"Cancel, Yes on the completion page", at(C, TPress::CancelYes), {A, D, P, S, C}, 1, 1, false},
      {"Cancel, No on the read-me page", Then(at(A, TPress::CancelNo), {{A, TPress::CloseBox, nullptr}}), {A, A}, 1,
       0, false},
      {"Cancel, No on the destination page", Then(at(D, TPress::CancelNo), {{D, TPress::CloseBox, nullptr}}),
       {A, D, D}, 1, 0, false},
      {"Cancel, No on the modules page", Then(at(P, TPress::CancelNo), {{P, TPress::CloseBox, nullptr}}),
       {A, D, P, P}, 1, 0, false},
      {"Cancel, No on the copy page", Then(at(S, TPress::CancelNo), {{S, TPress::CloseBox, nullptr}}),
       {A, D, P, S, S}, 1, 0, false},
      {"Cancel, No on the completion page", Then(at(C, TPress::CancelNo), {{C, TPress::Next, nullptr}}),
       {A, D, P, S, C, C}, 0, 1, false},
      {"close button on the read-me page", at(A, TPress::CloseBox), {A}, 1, 0, false},
      {"close button on the destination page", at(D, TPress::CloseBox), {A, D}, 1, 0, false},
      {"close button on the modules page", at(P, TPress::CloseBox), {A, D, P}, 1, 0, false},
      {"close button on the copy page", at(S, TPress::CloseBox), {A, D, P, S}, 1, 0, false},
      {"close button on the completion page", at(C, TPress::CloseBox), {A, D, P, S, C}, 0, 1, false},
  };
  // One form serves all the cases, so the state's counts must start anew with each run: the first
  // case ends with Finished at 1, the second expects 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The boxes asked and the registrations add up over the loop, so both are reset for the checks
    // below to see this case alone.
    Boxes.Clear();
    Registered = 0;
    TSetupRunner runner = Run(c.script);
    EXPECT_EQ(runner.Shown, c.shown);
    EXPECT_EQ(runner.PastScript, 0);
    EXPECT_EQ(Form->GetState().Cancelled, c.cancelled);
    EXPECT_EQ(Form->GetState().Finished, c.finished);
    EXPECT_EQ(Registered, c.finished) << "the registration runs once after Finish, else never";
    EXPECT_EQ(Form->isVisible(), c.welcomeAgain) << "the welcome page shows again, or the program ends";
    // Passes when no box was asked, as after the close button. A box that did come up must be the
    // exit question.
    for (const platform::MessageRequest& asked : Boxes.Asked()) {
      EXPECT_EQ(asked.Text, "Do you want to exit");
      EXPECT_EQ(asked.Buttons, platform::MsgButtons::YesNo);
    }
    // A scripted answer left over would mean that an expected question was never asked.
    EXPECT_EQ(Boxes.Pending(), 0u);
  }
}

TEST_F(WizardTest, NextOnTheWelcomePageAgainStartsFromTheReadMe) {
  int ended = 0;
  // Counts the ends of the program, which tells a return to the welcome page (0) from a finished
  // wizard (1).
  Form->EndProgram = [&] { ++ended; };
  Run({{A, TPress::Prev, nullptr}});
  ASSERT_TRUE(Form->isVisible());
  EXPECT_EQ(ended, 0) << "the program goes on on the welcome page";
  // The script ticks the read-me's box anew, since the second run opens that page again instead of
  // going on from where the first one left.
  const TSetupRunner again = Run(Then(To(C), {{C, TPress::Next, nullptr}}));
  EXPECT_EQ(again.Shown, (std::vector<std::string>{A, D, P, S, C}));
  EXPECT_EQ(Registered, 1);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(ended, 1);
}

TEST_F(WizardTest, WelcomeCancelAsksAndClosesOnYes) {
  Form->show();
  // click() runs the button's handler before it returns, so the answer has to be queued first, and
  // the form's visibility can be checked right after.
  Boxes.Push(platform::MsgResult::No);
  Form->CancelButton->click();
  EXPECT_TRUE(Form->isVisible());
  Boxes.Push(platform::MsgResult::Yes);
  Form->CancelButton->click();
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Do you want to exit", "Do you want to exit"}));
}

TEST_F(WizardTest, ReadMeNextWaitsForTheAcceptBox) {
  // Set inside the action. Without it the test would pass even if the action, and the checks in
  // it, never ran.
  bool checked = false;
  Run({{A, TPress::Next,
        [&](QDialog& page) {
          auto* next = page.findChild<QPushButton*>("NextButton");
          auto* accept = page.findChild<QCheckBox*>("AcceptCheckBox");
          checked = true;
          EXPECT_FALSE(next->isEnabled());
          accept->setChecked(true);
          EXPECT_TRUE(next->isEnabled());
          accept->setChecked(false);
          EXPECT_FALSE(next->isEnabled()) << "unticking disables Next again";
        }},
       // Next was disabled: the page did not move on and opens again.
       {A, TPress::CloseBox, nullptr}});
  EXPECT_TRUE(checked);
}

TEST_F(WizardTest, DestinationPage) {
  std::filesystem::create_directories(Root);
  // A plain file in the place of a parent folder makes the creation of "file/sub" fail whatever
  // rights the test runs with.
  Write(Root / "file", "not a folder");
  const std::string typed = (Root / "dest").string();
  const std::string nested = (Root / "a" / "b" / "c").string();
  const std::string relative = (Root / "relative").string();
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> messages;
    std::string stored;  // the destination afterwards
    bool onward;         // the modules page follows
    // The folders the page made, outermost first: the copy records them for the
    // uninstaller.
    std::vector<std::string> made;
  };
  // A path taken with Next is stored with one closing separator whether or not it was typed, and
  // even when the folder could not be made. The made folders are listed without it and leave out
  // those that existed: for a/b/c under Root they are a, a/b and a/b/c, but not Root.
  const Case cases[] = {
      {"empty", "", {kNoDirectoryMessage}, "", false, {}},
      {"a folder that cannot be made", (Root / "file" / "sub").string(), {kBadDirectoryMessage},
       (Root / "file" / "sub").string() + "/", false, {}},
      {"typed without the separator", typed, {}, typed + "/", true, {typed}},
      {"typed with the separator", typed + "/", {}, typed + "/", true, {typed}},
      {"missing parents are made", nested, {}, nested + "/", true,
       {(Root / "a").string(), (Root / "a" / "b").string(), nested}},
      // Recorded by full path for the uninstaller: taken from the current folder.
      {"relative", "relative/dest", {}, relative + "/dest/", true, {relative, relative + "/dest"}},
  };
  // The current folder belongs to the whole process, so it is kept here and put back after the
  // loop. The relative case needs Root as the current folder to come out as Root/relative/dest/.
  const fs::path here = fs::current_path();
  fs::current_path(Root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes.Clear();
    std::string reopened;
    bool made = false;
    std::vector<std::string> madeFolders;
    // The second answer is for the page that should follow: the modules page when the path was
    // accepted, else the destination page once more. Its close button ends the run without
    // installing.
    const TSetupRunner runner =
        Run(Then(To(D), {{D, TPress::Next, [&](QDialog& page) { SetPath(page, c.text); }},
                         {c.onward ? P : D, TPress::CloseBox, [&](QDialog& page) {
                            // findChild gives null on a page without this edit, so the text is
                            // read when the destination page has opened again.
                            if (auto* edit = page.findChild<QLineEdit*>("DesEdit"))
                              reopened = edit->text().toStdString();
                            // The folder and the list are looked at while the wizard is still
                            // open, because the folders are removed when it ends.
                            made = std::filesystem::is_directory(c.stored);
                            madeFolders = Form->GetState().MadeFolders;
                          }}}));
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(Form->GetState().DesFolder, c.stored);
    EXPECT_EQ(madeFolders, c.made);
    if (c.onward)
      EXPECT_TRUE(made);
    else
      EXPECT_EQ(reopened, c.stored) << "the same page opens again with the folder taken";
    // The installer ended without installing: the folders it made are gone again.
    for (const std::string& folder : c.made) EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_FALSE(fs::exists(c.stored + std::string(kUninstallIniName)));
  }
  // Must come before TearDown removes Root, or the following tests would run from a deleted
  // folder.
  fs::current_path(here);
}

TEST_F(WizardTest, DestinationDefaultAndPrev) {
  // The default is in place before the wizard runs and follows the fixture's XDG_DATA_HOME.
  EXPECT_EQ(Form->GetState().DesFolder, (Home / "data" / "Halvorn").string());
  std::string shown;
  Run(Then(To(D), {{D, TPress::Prev,
                    [&](QDialog& page) {
                      shown = page.findChild<QLineEdit*>("DesEdit")->text().toStdString();
                      // Without a closing separator on purpose: Prev stores the text unchanged and
                      // makes no folder, while Next would add the separator.
                      SetPath(page, "/elsewhere");
                    }},
                   {A, TPress::CloseBox, nullptr}}));
  EXPECT_EQ(shown, (Home / "data" / "Halvorn").string());
  EXPECT_EQ(Form->GetState().DesFolder, "/elsewhere") << "Prev takes the path as typed";
  EXPECT_FALSE(std::filesystem::exists("/elsewhere"));
}

TEST_F(WizardTest, BrowseThenCancelOrOk) {
  const std::string typed = (Root / "typed").string();
  const std::string chosen = (Root / "chosen").string();
  const std::string halvorn = (Home / "data" / "Halvorn").string();
  struct Case {
    const char* name;
    TPress press;
    std::string stored;
  };
  // Both expected paths end with '/' because Next on the destination page follows the dialog,
  // whichever path it left in the edit.
  const Case cases[] = {{"Cancel keeps the typed path", TPress::Cancel, typed + "/"},
                        {"Ok takes the dialog's path", TPress::Ok, chosen + "/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case without the default destination, so that finding it later proves that
    // Browse made it.
    std::filesystem::remove_all(halvorn);
    std::string dialogPath, drives;
    bool made = false;
    // The click on Browse opens the folder dialog while the destination page's action is still
    // running. Its answer therefore comes second in the script, ahead of the modules page that the
    // first entry's Next leads to.
    Run(Then(To(D), {{D, TPress::Next,
                      [&](QDialog& page) {
                        SetPath(page, typed);
                        page.findChild<QPushButton*>("DesDirButton")->click();
                      }},
                     {"TDirFrm", c.press,
                      [&](QDialog& dialog) {
                        made = std::filesystem::is_directory(halvorn);
                        // The cast is unchecked and relies on the entry's name, "TDirFrm", to
                        // bring the right dialog.
                        auto& folders = static_cast<TDirFrm&>(dialog);
                        dialogPath = folders.GetPath();
                        for (int i = 0; i < folders.DriveComboBox->count(); ++i)
                          drives += folders.DriveComboBox->itemText(i).toStdString() + ";";
                        // Set in both cases, so the Cancel case shows that a path changed in the
                        // dialog is dropped.
                        folders.DirEdit->setText(QString::fromStdString(chosen));
                      }},
                     {P, TPress::CloseBox, nullptr}}));
    EXPECT_EQ(dialogPath, halvorn) << "the dialog opens on the default destination";
    EXPECT_TRUE(made) << "Browse makes the default destination";
    EXPECT_FALSE(std::filesystem::exists(halvorn)) << "and the installer that ended without installing removed it";
    EXPECT_EQ(drives, "/;") << "one root, no drive letters";
    EXPECT_EQ(Form->GetState().DesFolder, c.stored);
  }
}

TEST_F(WizardTest, ModuleChoices) {
  // What the page's boxes show, in the order of the state's fields compared at the end. The rows
  // are filled by position, so a new field has to be added at the same place in each of them.
  struct Seen {
    bool toldan, symvar, brevan, fotrel, desktop;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  const auto look = [&](QDialog& dialog) {
    auto& page = static_cast<TPrePareFrm&>(dialog);
    seen.push_back({page.ToldanCheckBox->isChecked(), page.SymvarCheckBox->isChecked(),
                    page.BrevanCheckBox->isChecked(), page.FotrelCheckBox->isChecked(),
                    page.DesktopCheckBox->isChecked()});
  };
  const auto choose = [&](QDialog& dialog) {
    // Looks before it changes the boxes, so the row holds what the page opened with.
    look(dialog);
    auto& page = static_cast<TPrePareFrm&>(dialog);
    page.BrevanCheckBox->setChecked(true);
    page.DesktopCheckBox->setChecked(false);
  };
  // The modules page opens three times. The first two show the defaults, as Cancel with No dropped
  // the first changes. The third shows the choices that Prev stored on the second.
  Run(Then(To(P), {{P, TPress::CancelNo, choose},  // not stored: the page opens with the old choices
                   {P, TPress::Prev, choose},      // stored
                   {D, TPress::Next, nullptr},
                   {P, TPress::Next, look},
                   {S, TPress::CloseBox, nullptr}}));
  const Seen defaults{true, false, false, false, true};
  const Seen chosen{true, false, true, false, false};
  EXPECT_EQ(seen, (std::vector<Seen>{defaults, defaults, chosen}));
  const TWizardState& state = Form->GetState();
  // The last Next was pressed without a change, so the state holds the chosen row as numbers: 1,
  // 0, 1, 0, 0.
  EXPECT_EQ(std::vector<int>({state.Toldan, state.Symvar, state.Brevan, state.Fotrel, state.DesktopShortcut}),
            std::vector<int>({1, 0, 1, 0, 0}));
}

TEST_F(WizardTest, CopyPageWithoutSetUpIniEndsTheInstaller) {
  // The fixture wrote this file in SetUp, so it has to go before the run reaches the copy page.
  std::filesystem::remove(Media / "SetUp.Ini");
  const TSetupRunner runner = Run(Then(To(S), {{S, TPress::Next, nullptr}}));
  EXPECT_EQ(runner.Shown, (std::vector<std::string>{A, D, P, S}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Can not Find File Named SetUp.Ini ?"}));
  // The missing file ends the run as a cancelled one: the step stays at the copy, the completion
  // page does not open and nothing is registered.
  EXPECT_EQ(Form->GetState().Cancelled, 1);
  EXPECT_EQ(Form->GetState().Step, kCopyStep);
  EXPECT_EQ(Registered, 0);
  EXPECT_FALSE(Form->isVisible());
}

}  // namespace
}  // namespace setup
