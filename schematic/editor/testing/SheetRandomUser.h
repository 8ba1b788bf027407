#pragma once
// The random user's target for the schematic editor: the engine's steps go
// through the scenario layer (the main window's menus, keys and the canvas's
// mouse events), and each step ends in the sheet's whole-document checks by
// code of their own and the screen against a fresh redraw. The editor's own
// steps are a popup item after a right click, an item of the popups that the
// single keys P, Z and A open at the pointer, a row of the library pane placed
// (the libraries an installation ships), a node of the project tree and a
// document tab. Test support, not a feature of the editor.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/testing/RandomUser.h"

class QObject;

namespace schematic::testing {

class TScenario;

class TSheetRandomUser : public platform::testing::RandomUserTarget {
 public:
  TSheetRandomUser();
  ~TSheetRandomUser() override;

  std::string Editor() const override { return "schematic"; }
  // "sample": the user's sheet of SampleSheet.h (parts, wires with corners and
  // T-joints, a label, ports, a power port, a junction, a no-ERC mark, a sheet
  // symbol, a bus); "large": 1,000 wired parts.
  std::vector<std::string> Documents() const override { return {"sample", "large"}; }
  bool Start(const std::string& document, std::function<int(QDialog&)> answerDialog) override;
  void Stop() override;
  QMainWindow& Window() override;
  std::string DocumentFolder() const override;
  std::string Extension() const override { return ".Toldan"; }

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

  // popup X Y CAPTION [SUBITEM]   a right click there, the popup's item chosen
  // keys P|Z|A CAPTION            the single key's popup at the pointer, its item
  // library ROW [PART]            the pane's row (a part row under it) and Place
  // tree NODE click|double        a node of the project tree
  // tree NODE popup ITEM          its popup's item
  // tab N                         the document tab clicked
  std::optional<platform::testing::RandomUserStep> Propose(platform::testing::RandomUserRng& rng) override;
  bool Perform(const platform::testing::RandomUserStep& step) override;
  std::vector<std::string> ExtraKeys() const override;

  std::vector<platform::testing::RandomUserFinding> Check(const platform::testing::RandomUserStep& step) override;
  std::string HalfArmed() override;
  // The sheet file's bytes and dots (WholeSheet), then a line for each object
  // with its place and texts, which Differences names.
  std::string Snapshot() override;
  std::string Differences(const std::string& before, const std::string& after) override;
  std::optional<std::string> SaveAndReopen() override;

 private:
  // A sheet is open in the window (every document may have been closed).
  bool HasSheet() const;
  bool PerformPopup(const platform::testing::RandomUserStep& step);
  bool PerformKeys(const platform::testing::RandomUserStep& step);
  bool PerformLibrary(const platform::testing::RandomUserStep& step);
  bool PerformTree(const platform::testing::RandomUserStep& step);
  bool PerformTab(const platform::testing::RandomUserStep& step);
  // The sheet's objects as Snapshot writes them; without their ids for the
  // reopened file, whose reader numbers them afresh.
  std::string SheetText(bool ids = true);
  // After each step: where the active document's history now begins.
  void FollowHistory(const platform::testing::RandomUserStep& step);

  // The documents' files, written once.
  std::string Sources;
  // The process's working folder before the runs took theirs.
  std::string WorkingFolderBefore;
  std::unique_ptr<TScenario> Scenario;
  std::function<int(QDialog&)> AnswerDialog;
  std::unique_ptr<QObject> DialogWatch;
  class TPopupAnswer;
  std::unique_ptr<TPopupAnswer> Popups;
  // The editor keeps Edit > Undo and Redo enabled with nothing to undo or redo,
  // so the engine's undo loop cannot end on a disabled item nor see where the
  // history begins: Trigger refuses them when the history has nothing, and each
  // snapshot names the history it was taken in. A history begins with the
  // document (another one active) and where a step leaves nothing to undo; its
  // base is the sheet then, which undoing everything must give back.
  const void* HistoryDocument = nullptr;
  int HistoryNumber = 0;
  std::string HistoryBase;
  // Documents saved under a name of the random user's.
  int Reopened = 0;
};

}  // namespace schematic::testing
