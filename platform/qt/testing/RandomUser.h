#pragma once
// The random user: seeded sequences of a user's steps through an editor's main
// window, checked after every step. The engine here is the same for the four
// editors; each editor gives a target (RandomUserTarget) over its scenario layer
// that knows its document: the points worth clicking, the whole-document check,
// the screen check and a text of the whole document to compare.
//
// The engine walks the live menus (every item enabled at that moment), the
// toolbars, the keys users press and the mouse at, near and between the
// document's objects, and answers every question, dialog and file dialog that
// comes up during a step from that step's own answer seed. Every step is kept in
// a script of plain words (RandomUserScript) that replays the run; a finding is
// cut down to the shortest script that still fails the same way by replaying
// candidates in child processes (a sanitizer report ends a process).
//
// Test support, not a feature of the programs.
#include <QString>
#include <Qt>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

class QDialog;
class QMainWindow;

namespace platform::testing {

// A generator that gives the same numbers on every machine for one seed
// (splitmix64), so that a script's seeds replay anywhere.
class RandomUserRng {
 public:
  explicit RandomUserRng(std::uint64_t seed) : State(seed) {}
  std::uint64_t Next();
  // 0 .. n-1 (0 when n <= 0).
  int Below(int n);
  // lo .. hi, both included.
  std::int64_t Between(std::int64_t lo, std::int64_t hi);
  // True `percent` times in a hundred.
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  std::uint64_t State;
};

// One step as a script holds it: a kind and its words, the seed that answers what
// asks during it, and words for the reader (what lies at a point), not read back.
//   menu "Edit/Select" "All" @1f3a2b
//   click 120000 -34000 left shift @77 # near pad U1-3
struct RandomUserStep {
  std::string Kind;
  std::vector<std::string> Args;
  std::uint64_t Answers = 0;
  std::string Note;
  // What the answers were, filled in as the step runs (the script keeps them as
  // comment lines under the step).
  std::vector<std::string> Answered;
};
// The step as one line of a script; ParseStep reads it back (nullopt for a line
// that is no step: blank, a comment, a header).
std::string StepLine(const RandomUserStep& step);
std::optional<RandomUserStep> ParseStep(std::string_view line);

// A run, or a finding: the editor, the document it opened, the run's seed, the
// steps, and for a finding the check that failed and what it said.
struct RandomUserScript {
  std::string Editor;
  std::string Document;
  std::uint64_t Seed = 0;
  std::vector<RandomUserStep> Steps;
  std::string FindingKind;
  std::string FindingText;
};
bool WriteScript(const RandomUserScript& script, const std::string& path);
// Nullopt, with `error` saying why, when the file cannot be read as a script.
std::optional<RandomUserScript> ReadScript(const std::string& path, std::string* error = nullptr);

// A check that failed: its kind (a word: "document", "screen", "modal", "armed",
// "undo", "redo", "reopen", "scenario", "crash") and what it found.
struct RandomUserFinding {
  std::string Kind;
  std::string Text;
};

// A point of the document worth pointing at: a pin, a pad, a wire's end or middle,
// a body, a text, an outline's corner; in document units (y upward).
struct RandomUserPoint {
  TPoint At;
  std::string What;
};

// What an editor gives the random user. Every step goes through the editor's
// scenario layer: the window's own mouse, key and menu events.
class RandomUserTarget {
 public:
  virtual ~RandomUserTarget() = default;

  // "board", "schematic", "footprint" or "symbol".
  virtual std::string Editor() const = 0;
  // The documents a run may open, by name: the first is the one CI runs on
  // ("sample"); a long run also takes the others ("large").
  virtual std::vector<std::string> Documents() const = 0;
  // Makes a new scenario that opens the document named (earlier scenario closed
  // first); false when it did not open. The scenario's modal dialogs are handed to
  // `answerDialog` (its OnDialog); the engine makes its own message-box and file
  // dialog handlers current after Start returns.
  virtual bool Start(const std::string& document, std::function<int(QDialog&)> answerDialog) = 0;
  // Closes the scenario (its window and folder).
  virtual void Stop() = 0;
  virtual QMainWindow& Window() = 0;
  // The folder the opened document lies in (ends in '/'), where file dialogs
  // look, and the document's extension (".Brevan").
  virtual std::string DocumentFolder() const = 0;
  virtual std::string Extension() const = 0;

  // ---- the steps ----
  // The menu item (menu path "Edit/Select", item "All"), only while enabled, as
  // the scenario's Trigger does; false when it was not there or disabled.
  virtual bool Trigger(const std::string& menu, const std::string& item) = 0;
  // A key click where the main window's shortcuts or the focus take it.
  virtual void Key(int key, Qt::KeyboardModifiers modifiers) = 0;
  // The mouse on the drawing area at document points.
  virtual void MoveTo(TPoint at, Qt::KeyboardModifiers modifiers) = 0;
  virtual void Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
  // A move with the button held.
  virtual void DragTo(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
  virtual void Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
  virtual void DoubleClick(TPoint at, Qt::KeyboardModifiers modifiers) = 0;
  virtual void Wheel(TPoint at, int delta, Qt::KeyboardModifiers modifiers) = 0;
  // The points worth pointing at now, the box of the document's view now
  // (lower-left and upper-right corners) and the units one pixel spans.
  virtual std::vector<RandomUserPoint> Points() = 0;
  virtual std::pair<TPoint, TPoint> ViewBox() = 0;
  virtual std::int32_t UnitsPerPixel() = 0;
  // Steps of the editor's own (a right click and a popup item, a layer tab, a
  // pane's list row or button), proposed now and then; nullopt when it has none.
  virtual std::optional<RandomUserStep> Propose(RandomUserRng& rng) {
    (void)rng;
    return std::nullopt;
  }
  // Performs a step of a kind Propose gives; false for a kind it does not know.
  virtual bool Perform(const RandomUserStep& step) {
    (void)step;
    return false;
  }
  // The editor's own keys beyond those every editor has (the layer keys).
  virtual std::vector<std::string> ExtraKeys() const { return {}; }
  // Why a menu item is never chosen (empty: it may be), e.g. an item that waits on
  // another program; File > Exit the engine leaves out itself. Each rule names its
  // reason.
  virtual std::string Excluded(const std::string& menu, const std::string& item) const {
    (void)menu;
    (void)item;
    return {};
  }

  // ---- the checks ----
  // After every step: the whole-document check, the screen against a fresh
  // redraw, and what the scenario layer itself reported. Empty when all is well.
  virtual std::vector<RandomUserFinding> Check(const RandomUserStep& step) = 0;
  // After Escape (pressed twice): what is still armed or held that Escape should
  // have ended; empty when nothing is.
  virtual std::string HalfArmed() = 0;
  // The whole document as text, every field, for comparing two states; the
  // differences of two such texts.
  virtual std::string Snapshot() = 0;
  virtual std::string Differences(const std::string& before, const std::string& after);
  // A value that changes whenever the document's undo history is emptied, or
  // another document's history takes its place, or the document is changed
  // outside its history: a step that empties the history and records again
  // within itself leaves Undo enabled, and undoing back to the start then cannot
  // give the document as opened. 0 (never changing) where the
  // editor's Undo goes disabled whenever its history is emptied.
  virtual std::uint64_t HistoryMark() { return 0; }
  // The undo and redo items ({"Edit", "Undo"}).
  virtual std::pair<std::string, std::string> UndoItem() const { return {"Edit", "Undo"}; }
  virtual std::pair<std::string, std::string> RedoItem() const { return {"Edit", "Redo"}; }
  // Saves the document through its menu and opens the saved file again: the
  // differences between the document before and after, empty when none; nullopt
  // when the save or the open did not happen (a question answered No).
  virtual std::optional<std::string> SaveAndReopen() = 0;
};

// How a run goes.
struct RandomUserOptions {
  std::uint64_t Seed = 1;
  std::string Document;      // empty: the target's first
  int Steps = 300;           // steps per run (a time limit may end it first)
  double Minutes = 0;        // > 0: keep starting runs until the time is up
  int CheckpointEvery = 40;  // the undo/redo and save/reopen checkpoint
  std::string OutFolder;     // findings, the live script, the report
  bool Shrink = true;        // cut findings down (child processes)
  std::string ReplayTest;    // the gtest case the children replay in (empty: this suite's Replay)
  bool Progress = false;     // a progress line a minute on stderr
};

// What a run reached and how long its steps took.
struct RandomUserReport {
  int Runs = 0;
  int StepsTaken = 0;
  std::map<std::string, int> Reached;       // "menu Edit/Undo", "dialog TFrmArc", "box Confirm", "key Space"...
  std::map<std::string, int> SeenEnabled;   // menu items seen enabled
  struct Timed {
    double Seconds;
    std::string Document;
    std::string Line;
  };
  std::vector<Timed> Slowest;               // the slowest steps, slowest first
  std::map<std::string, std::vector<double>> Times;  // each kind of step's times, by document: "large.brd  menu Edit/Undo"
  std::vector<RandomUserScript> Findings;   // as found (and cut down, when asked)
  std::string Table() const;                // the report in words
};

// Runs the random user on the target: one run of Options.Steps steps, or runs
// from successive seeds until Options.Minutes are up. Each finding ends its run
// and is written under OutFolder (and cut down with `childCommand`, see Shrink).
RandomUserReport RunRandomUser(RandomUserTarget& target, const RandomUserOptions& options);

// Replays a script's steps on the target; the first finding, nullopt when none.
std::optional<RandomUserFinding> ReplayScript(RandomUserTarget& target, const RandomUserScript& script);

// Cuts the script down to the shortest list of steps that still fails with the
// same finding kind: removes chunks of steps (halves, then smaller) while the
// replay still fails. Each candidate is replayed by `replays` (a child process, so
// that a crash or a sanitizer report counts as a failure); it returns the kind of
// the finding, empty when clean.
RandomUserScript ShrinkScript(const RandomUserScript& script,
                              const std::function<std::string(const RandomUserScript&)>& replays);

// A replay in a child process of this test program: the script is written to a
// file and the program runs the gtest case `replayTest` with RANDOM_USER_REPLAY
// naming it; the child writes the finding's kind to RANDOM_USER_RESULT, and a
// child that dies (a sanitizer report, a crash) counts as "crash".
std::function<std::string(const RandomUserScript&)> ChildReplay(const std::string& replayTest,
                                                                const std::string& folder);

// The gtest cases every editor's random-user test program has, for its target:
//   FixedSeeds   the CI share: `steps` steps on the first document from each seed;
//   Regressions  every script in `regressionFolder` replays clean, and every one
//                in its known/ (a fault found, not mended yet) still fails as found;
//   Replay       with RANDOM_USER_REPLAY set: replays that file, writes the finding
//                kind to RANDOM_USER_RESULT (the shrinker's child);
//   Explore      with RANDOM_USER_MINUTES set: explores for that long from
//                RANDOM_USER_SEED over all documents, writing findings, the
//                table and the slowest steps under RANDOM_USER_OUT; with
//                RANDOM_USER_SHRINK naming a script, cuts that one down instead.
// `make` gives a new target. Defined in the editor's test through the macro below.
void RandomUserFixedSeeds(const std::function<std::unique_ptr<RandomUserTarget>()>& make,
                          const std::vector<std::uint64_t>& seeds, int steps);
void RandomUserRegressions(const std::function<std::unique_ptr<RandomUserTarget>()>& make,
                           const std::string& regressionFolder);
void RandomUserReplayFromEnvironment(const std::function<std::unique_ptr<RandomUserTarget>()>& make);
void RandomUserExploreFromEnvironment(const std::function<std::unique_ptr<RandomUserTarget>()>& make,
                                      const std::string& replayTest);

}  // namespace platform::testing

// The four gtest cases of an editor's random-user program (suite `Suite`).
#define SUITE_RANDOM_USER_TESTS(Suite, make, seeds, steps, regressionFolder)                        \
  TEST(Suite, FixedSeeds) { ::platform::testing::RandomUserFixedSeeds(make, seeds, steps); }          \
  TEST(Suite, Regressions) { ::platform::testing::RandomUserRegressions(make, regressionFolder); }   \
  TEST(Suite, Replay) { ::platform::testing::RandomUserReplayFromEnvironment(make); }                \
  TEST(Suite, Explore) { ::platform::testing::RandomUserExploreFromEnvironment(make, #Suite ".Replay"); }
