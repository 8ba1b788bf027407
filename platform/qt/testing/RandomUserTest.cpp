// The random user's engine on a small window of its own: scripts read from text
// written by hand, a fault found through the live menus and cut down to the steps
// that show it.
#include "platform/qt/testing/RandomUser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/qt/testing/ScenarioSupport.h"

namespace platform::testing {
namespace {

// A document of numbers edited through three menu items, one of which Undo does
// not take back.
class NumbersTarget : public RandomUserTarget {
 public:
  std::string Editor() const override { return "numbers"; }
  std::vector<std::string> Documents() const override { return {"empty"}; }
  // Refuses any name but the one Documents lists. Otherwise it rebuilds everything: numbers and
  // both histories are emptied before the menus are made, so a target started a second time
  // carries nothing over.
  bool Start(const std::string& document, std::function<int(QDialog&)>) override {
    if (document != "empty") return false;
    // A QMainWindow needs a running QApplication, so this comes before the window is made.
    EnsureScenarioApplication("random_user_engine_tests");
    Folder = NewScenarioFolder("random-user-numbers", "Files");
    Numbers.clear();
    Done.clear();
    Undone.clear();
    // Replacing the old window destroys its menus and actions too, so UndoAction and RedoAction
    // are set anew below.
    Main = std::make_unique<QMainWindow>();
    QMenu* edit = Main->menuBar()->addMenu("&Edit");
    UndoAction = edit->addAction("&Undo", [this] {
      // Takes the last command without asking whether there is one. That holds because Enable
      // greys the item while Done is empty, and a disabled QAction does not fire on trigger().
      const char op = Done.back();
      Done.pop_back();
      // The command moves to the other history whatever its effect on the numbers, which is how
      // Redo knows what to repeat. A Stamp on an empty document followed by Undo leaves 9 in
      // Numbers with Done empty again, so the snapshot reads "9\n" where it began with no text.
      Undone.push_back(op);
      if (op == 'a') Numbers.pop_back();
      if (op == 'g') --Numbers.back();
      // 's': the stamp's undo forgets to take the stamp away
      Enable();
    });
    RedoAction = edit->addAction("&Redo", [this] {
      const char op = Undone.back();
      Undone.pop_back();
      // Redo goes through Apply and not Command, since Command would throw away the commands still
      // waiting to be redone.
      Apply(op);
    });
    QMenu* shape = Main->menuBar()->addMenu("&Shape");
    shape->addAction("&Add", [this] { Command('a'); });
    // Apply raises the last number, so there has to be one. On an empty document the choice
    // changes neither the numbers nor the histories, yet Trigger still returns true.
    shape->addAction("&Grow", [this] { if (!Numbers.empty()) Command('g'); });
    shape->addAction("&Stamp", [this] { Command('s'); });
    Enable();
    return true;
  }
  // The window owns the actions, so UndoAction and RedoAction dangle from here until the next
  // Start, and Enable must not run in between.
  void Stop() override { Main.reset(); }
  QMainWindow& Window() override { return *Main; }
  // Folder already ends in a slash, as NewScenarioFolder returns it.
  std::string DocumentFolder() const override { return Folder + "Files/"; }
  std::string Extension() const override { return ".num"; }
  bool Trigger(const std::string& menu, const std::string& item) override {
    // Captions are compared without their '&', so "Shape" and "Add" find "&Shape" and "&Add". A
    // disabled menu on the path counts as not found.
    QAction* a = MenuItemOfCaptionPath(Main->menuBar(), menu, item, true);
    if (a == nullptr || !a->isEnabled()) return false;
    a->trigger();
    return true;
  }
  void Key(int, Qt::KeyboardModifiers) override {}
  void MoveTo(TPoint, Qt::KeyboardModifiers) override {}
  void Press(TPoint, Qt::MouseButton, Qt::KeyboardModifiers) override {}
  void DragTo(TPoint, Qt::MouseButton, Qt::KeyboardModifiers) override {}
  void Release(TPoint, Qt::MouseButton, Qt::KeyboardModifiers) override {}
  void DoubleClick(TPoint, Qt::KeyboardModifiers) override {}
  void Wheel(TPoint, int, Qt::KeyboardModifiers) override {}
  std::vector<RandomUserPoint> Points() override { return {{{0, 0}, "origin"}}; }
  std::pair<TPoint, TPoint> ViewBox() override { return {{-100, -100}, {100, 100}}; }
  std::int32_t UnitsPerPixel() override { return 1; }
  std::vector<RandomUserFinding> Check(const RandomUserStep&) override { return {}; }
  std::string HalfArmed() override { return {}; }
  // One number to a line: an Add, a Grow and a Stamp from the start give "2\n9\n".
  std::string Snapshot() override {
    std::string text;
    for (int n : Numbers) text += std::to_string(n) + "\n";
    return text;
  }
  // The document opened again has no history.
  std::optional<std::string> SaveAndReopen() override {
    // Only the histories go; the numbers stay, and Enable then greys both items.
    Done.clear();
    Undone.clear();
    Enable();
    return std::string();
  }

 protected:
  // A new command ends what could be redone. Undone is emptied before Apply, so that the Enable at
  // its end already greys Redo.
  void Command(char op) {
    Undone.clear();
    Apply(op);
  }
  void Apply(char op) {
    if (op == 'a') Numbers.push_back(1);
    if (op == 'g') ++Numbers.back();
    if (op == 's') Numbers.push_back(9);
    Done.push_back(op);
    Enable();
  }
  // Has to run after every change to Done or Undone: the Undo and Redo handlers rely on these
  // states in place of their own check for an empty history.
  void Enable() {
    UndoAction->setEnabled(!Done.empty());
    RedoAction->setEnabled(!Undone.empty());
  }

 protected:
  std::string Folder;
  std::vector<int> Numbers;
  std::vector<char> Done, Undone;  // the commands done and undone
  std::unique_ptr<QMainWindow> Main;
  QAction* UndoAction = nullptr;
  QAction* RedoAction = nullptr;
};

TEST(RandomUserScript, ReadsAScriptWrittenByHand) {
  const std::string path = std::filesystem::temp_directory_path() / "random-user-hand.script";
  {
    // The inner block closes the stream, so the whole text is on disk before ReadScript opens it.
    std::ofstream out(path);
    out << "# written by hand\n"
           "editor board\n"
           "document \"sample board\"\n"
           "seed 42\n"
           "finding undo\n"
           "#| 3 undos do not give\n"
           "#| the document back\n"
           "menu \"Edit/Select\" All @1f   # the first step\n"
           "#   box \"Save?\": No\n"
           "drag 10 -20 300 -4000 12 shift @0\n"
           "popup 5 6 \"Say \\\"hi\\\" \\\\ now\" @ff\n";
  }
  std::string error;
  const auto script = ReadScript(path, &error);
  ASSERT_TRUE(script.has_value()) << error;
  EXPECT_EQ(script->Editor, "board");
  EXPECT_EQ(script->Document, "sample board");
  EXPECT_EQ(script->Seed, 42u);
  EXPECT_EQ(script->FindingKind, "undo");
  EXPECT_EQ(script->FindingText, "3 undos do not give\nthe document back\n");
  // Three steps from the text: the indented "#   box" line after the menu step is not counted as
  // one.
  ASSERT_EQ(script->Steps.size(), 3u);
  EXPECT_EQ(script->Steps[0].Kind, "menu");
  EXPECT_EQ(script->Steps[0].Args, (std::vector<std::string>{"Edit/Select", "All"}));
  // The number after '@' is read as hexadecimal: @1f is 31. It goes to Answers and stays out of
  // Args.
  EXPECT_EQ(script->Steps[0].Answers, 0x1fu);
  EXPECT_EQ(script->Steps[0].Note, "the first step");
  EXPECT_EQ(script->Steps[1].Args, (std::vector<std::string>{"10", "-20", "300", "-4000", "12", "shift"}));
  // In the file the quotes and the backslash are escaped by a backslash; the argument holds them
  // bare.
  EXPECT_EQ(script->Steps[2].Args[2], "Say \"hi\" \\ now");
  EXPECT_EQ(script->Steps[2].Answers, 0xffu);
  // Each step's line reads back as the same step.
  for (const auto& step : script->Steps) {
    const auto again = ParseStep(StepLine(step));
    ASSERT_TRUE(again.has_value()) << StepLine(step);
    EXPECT_EQ(again->Kind, step.Kind);
    EXPECT_EQ(again->Args, step.Args);
    EXPECT_EQ(again->Answers, step.Answers);
  }
}

TEST(RandomUserScript, RefusesWhatIsNoScriptNamingTheLine) {
  const std::string path = std::filesystem::temp_directory_path() / "random-user-bad.script";
  struct Case {
    const char* Text;
    const char* Says;
  };
  // A missing editor line belongs to no single line, so that message is looked for without a
  // number. The other three cases fail on their second line and must say ":2:". The last one
  // leaves its quote open.
  for (const Case& c : {Case{"document x\nseed 1\n", "no editor line"},
                        Case{"editor board\nseed one\n", ":2: the seed is no number"},
                        Case{"editor board\nclick 1 2\n", ":2: no step"},
                        Case{"editor board\npopup \"open @3\n", ":2: no step"}}) {
    {
      std::ofstream out(path, std::ios::trunc);
      out << c.Text;
    }
    std::string error;
    EXPECT_FALSE(ReadScript(path, &error).has_value()) << c.Text;
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ReadScript(path + ".none", &error).has_value());
}

// The runs of the numbers targets: 400 steps from seed 7, a checkpoint every
// 20, no cutting down.
RandomUserOptions NumbersRun() {
  RandomUserOptions options;
  options.Seed = 7;
  options.Steps = 400;
  options.CheckpointEvery = 20;
  options.Shrink = false;
  return options;
}

TEST(RandomUserRun, FindsAChangeUndoDoesNotTakeBackAndCutsItDownToTheStepsThatShowIt) {
  NumbersTarget target;
  const RandomUserReport report = RunRandomUser(target, NumbersRun());
  ASSERT_EQ(report.Findings.size(), 1u) << report.Table();
  const RandomUserScript& found = report.Findings.front();
  EXPECT_EQ(found.FindingKind, "undo") << found.FindingText;
  EXPECT_GT(report.Reached.count("menu Shape/Stamp"), 0u);

  // The replay of the script fails as the run did, and the cut-down script is the
  // least that shows it: the stamp and the checkpoint.
  int replays = 0;
  // Each candidate runs on a target of its own, so no numbers or history leak from one replay to
  // the next. A replay that finds nothing gives an empty kind, which cannot equal "undo".
  auto replay = [&](const RandomUserScript& candidate) {
    ++replays;
    NumbersTarget fresh;
    const auto finding = ReplayScript(fresh, candidate);
    return finding ? finding->Kind : std::string();
  };
  EXPECT_EQ(replay(found), "undo");
  const RandomUserScript shortest = ShrinkScript(found, replay);
  std::vector<std::string> words;
  // Kind and last argument are enough to tell the steps apart: a menu step on Shape and Stamp
  // becomes "menu Stamp".
  for (const auto& step : shortest.Steps)
    words.push_back(step.Kind + " " + (step.Args.empty() ? "" : step.Args.back()));
  EXPECT_EQ(words.size(), 2u);
  // The size is unsigned, so with fewer than two words the index below would wrap round; this
  // stops the test first.
  ASSERT_GE(words.size(), 2u);
  EXPECT_EQ(words[words.size() - 2], "menu Stamp");
  EXPECT_EQ(words.back(), "checkpoint undo-redo");
  EXPECT_EQ(replay(shortest), "undo");
}

// A target whose Stamp is a command outside the history (as a board's pour is):
// it empties the history, then records an Add within the same step, so Undo
// stays enabled and cannot go back to the document as opened.
class ClearingTarget : public NumbersTarget {
 public:
  explicit ClearingTarget(bool marks) : Marks(marks) {}
  // Stamp is handled here before any menu lookup, so the base's 's' command is not recorded. From
  // the numbers 1 with one Add done, it leaves 1, 9, 1 and again a single Add in Done: Undo then
  // gives 1, 9 and can go no further back.
  bool Trigger(const std::string& menu, const std::string& item) override {
    if (item != "Stamp") return NumbersTarget::Trigger(menu, item);
    Numbers.push_back(9);
    Done.clear();
    Undone.clear();
    ++Clears;
    Numbers.push_back(1);
    Done.push_back('a');
    Enable();
    return true;
  }
  // With marks the value rises by one at each Stamp, which tells the engine that the history was
  // emptied even though Undo is still enabled. Without them it stays 0 and the emptying goes
  // unannounced.
  std::uint64_t HistoryMark() override { return Marks ? Clears : 0; }

 private:
  bool Marks;
  std::uint64_t Clears = 0;
};

TEST(RandomUserRun, AStepThatEmptiesTheHistoryAndRecordsAgainTakesANewStartForUndo) {
  for (const bool marks : {false, true}) {
    SCOPED_TRACE(marks ? "the target marks the history's emptying" : "it does not");
    ClearingTarget target(marks);
    const RandomUserReport report = RunRandomUser(target, NumbersRun());
    // Checked for both targets: a run that never chose Stamp would have no findings either, and
    // would prove nothing.
    EXPECT_GT(report.Reached.count("menu Shape/Stamp"), 0u);
    if (marks) {
      EXPECT_TRUE(report.Findings.empty()) << report.Table();
    } else {
      ASSERT_EQ(report.Findings.size(), 1u) << report.Table();
      EXPECT_EQ(report.Findings.front().FindingKind, "undo");
    }
  }
}

// A target whose own code throws on one menu item.
class ThrowingTarget : public NumbersTarget {
 public:
  bool Trigger(const std::string& menu, const std::string& item) override {
    // Thrown before the menu is looked up, so the numbers and histories are as the step before
    // left them.
    if (item == "Stamp") throw std::runtime_error("no stamp today");
    return NumbersTarget::Trigger(menu, item);
  }
};

TEST(RandomUserRun, AnExceptionEndsTheRunAsAFindingThatKeepsItsSteps) {
  ThrowingTarget target;
  RandomUserOptions options;
  options.Seed = 7;
  options.Steps = 400;
  options.Shrink = false;
  const RandomUserReport report = RunRandomUser(target, options);
  ASSERT_EQ(report.Findings.size(), 1u) << report.Table();
  const RandomUserScript& found = report.Findings.front();
  EXPECT_EQ(found.FindingKind, "exception");
  EXPECT_NE(found.FindingText.find("no stamp today"), std::string::npos) << found.FindingText;
  ASSERT_FALSE(found.Steps.empty());
  // The step that threw is itself recorded, as the last one; without it the replay below could not
  // meet the exception again.
  EXPECT_EQ(found.Steps.back().Args.back(), "Stamp");
  ThrowingTarget fresh;
  // The replay too hands the exception back as a finding and does not let it escape into the test.
  const auto again = ReplayScript(fresh, found);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->Kind, "exception");
}

}  // namespace
}  // namespace platform::testing
