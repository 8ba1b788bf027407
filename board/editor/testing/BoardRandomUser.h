#pragma once
// The random user's target for the board editor: the engine's steps through the
// scenario layer (TScenario), the points of the board worth pointing at, the
// editor's own steps (a canvas popup's item, a layer tab, the board pane's
// mode), and the checks: the whole-board checker, the screen against a fresh
// redraw, the board kept and compared through the native writer. Test support,
// not a feature of the editor.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/testing/RandomUser.h"

namespace board::testing {

class TScenario;

class TBoardRandomUser : public platform::testing::RandomUserTarget {
 public:
  TBoardRandomUser();
  ~TBoardRandomUser() override;

  std::string Editor() const override { return "board"; }
  // "sample" (the program's sample board), "medium" (the 1,000-part synthetic
  // board) and "large" (the 25,000-part synthetic board).
  std::vector<std::string> Documents() const override;
  bool Start(const std::string& document, std::function<int(QDialog&)> answerDialog) override;
  void Stop() override;
  QMainWindow& Window() override;
  std::string DocumentFolder() const override;
  std::string Extension() const override { return ".Brevan"; }

  bool Trigger(const std::string& menu, const std::string& item) override;
  void Key(int key, Qt::KeyboardModifiers modifiers) override;
  void MoveTo(TPoint at, Qt::KeyboardModifiers modifiers) override;
  void Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void DragTo(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void DoubleClick(TPoint at, Qt::KeyboardModifiers modifiers) override;
  void Wheel(TPoint at, int delta, Qt::KeyboardModifiers modifiers) override;
  std::vector<platform::testing::RandomUserPoint> Points() override;
  std::pair<TPoint, TPoint> ViewBox() override;
  std::int32_t UnitsPerPixel() override;
  // "popup X Y CAPTION" (a right click, then the popup's item), "layer CAPTION"
  // (a layer tab under the board), "pane nets|components" (the board pane's
  // mode, then its one class).
  std::optional<platform::testing::RandomUserStep> Propose(platform::testing::RandomUserRng& rng) override;
  bool Perform(const platform::testing::RandomUserStep& step) override;
  std::vector<std::string> ExtraKeys() const override;
  std::string Excluded(const std::string& menu, const std::string& item) const override;

  std::vector<platform::testing::RandomUserFinding> Check(const platform::testing::RandomUserStep& step) override;
  std::string HalfArmed() override;
  // The board written under a new name by the native writer; Differences reads
  // two such boards back and compares them field by field.
  std::string Snapshot() override;
  // The front board's undo log and how often it was emptied: a Cut or Delete
  // that takes pour pieces (which no record holds) empties it and records the
  // rest within one step.
  std::uint64_t HistoryMark() override;
  std::string Differences(const std::string& before, const std::string& after) override;
  std::optional<std::string> SaveAndReopen() override;

 private:
  // Whether a board is open in the window (File > Close may close the last).
  bool HasBoard() const;

  std::unique_ptr<TScenario> Scenario;
  std::string Document;
  Qt::MouseButtons Held = Qt::NoButton;
  int Kept = 0;
  struct TKept {
    const void* Board = nullptr;
    std::uint32_t Changes = 0;
    std::string Name;
  } LastKept;
  // The board each kept snapshot was taken of.
  std::map<std::string, const void*> KeptBoards;
  int Saves = 0;
  // Commands run that change the board without recording it (Tools > Length
  // Minimization): each one moves the history mark on.
  std::uint64_t UnrecordedEdits = 0;
};

}  // namespace board::testing
