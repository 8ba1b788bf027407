#pragma once
// The random user's target for the footprint editor: the engine's steps go
// through the footprint editor's scenario layer (TFotrelScenario), which drives
// the real main window with Qt's events; the checks read the library through its
// getters (FootprintChecker, FootprintState) and compare the drawing surface with
// a fresh redraw. Test support, not a feature of the editor.
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/testing/RandomUser.h"

namespace fotrel::testing {

class TFotrelScenario;

class TFootprintRandomUser : public platform::testing::RandomUserTarget {
 public:
  TFootprintRandomUser();
  ~TFootprintRandomUser() override;

  std::string Editor() const override { return "footprint"; }
  // "sample": the build's sample library opened through File > Open; "new": no
  // file, File > New as a new user starts.
  std::vector<std::string> Documents() const override { return {"sample", "new"}; }
  bool Start(const std::string& document, std::function<int(QDialog&)> answerDialog) override;
  void Stop() override;
  QMainWindow& Window() override;
  std::string DocumentFolder() const override;
  std::string Extension() const override { return ".Fotrel"; }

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
  // The editor's own steps:
  //   row "DIP"                    a click on the footprint list's row
  //   padrow "3"                   a click on the primitives list's row
  //   filter "S*" [enter]          typing into the filter box, then Enter
  //   layer "TopLayer"             a click on a layer tab
  //   popup 120000 -34000 "Rotate" a right click there and the popup's item
  //   tabmenu 0 "Cancel"           a right click on a document tab and its popup's item
  std::optional<platform::testing::RandomUserStep> Propose(platform::testing::RandomUserRng& rng) override;
  bool Perform(const platform::testing::RandomUserStep& step) override;
  std::vector<std::string> ExtraKeys() const override;

  std::vector<platform::testing::RandomUserFinding> Check(const platform::testing::RandomUserStep& step) override;
  std::string HalfArmed() override;
  // The active document's library, headed by the number of its window; states of
  // two windows have no differences (the engine's undo base may be another's).
  std::string Snapshot() override;
  std::string Differences(const std::string& before, const std::string& after) override;
  std::optional<std::string> SaveAndReopen() override;

 private:
  std::unique_ptr<TFotrelScenario> Scenario;
  // What was in hand (tool, edit state, area corner: one each) before the last
  // two Escapes, the earlier first.
  int HeldLevels() const;
  int EscapedFrom[2] = {0, 0};
  int Saves = 0;
  int NumberedDocuments = 0;
};

}  // namespace fotrel::testing
