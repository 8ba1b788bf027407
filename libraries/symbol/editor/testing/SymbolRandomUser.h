#pragma once
// The random user's target for the symbol editor: its steps go through the
// symbol editor's scenario layer (TSymvarScenario: the real main window, its menus,
// keys, mouse on the drawing surface, library panel and tab row), its checks read
// the library through the model's getters (SymbolChecker.h). Test support, not a
// feature of the editor.
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/testing/RandomUser.h"

namespace symvar::testing {

class TSymvarScenario;

class TSymbolRandomUser : public platform::testing::RandomUserTarget {
 public:
  TSymbolRandomUser();
  ~TSymbolRandomUser() override;

  std::string Editor() const override { return "symbol"; }
  // "sample": the sample library laid out with short pins; "new": no file, File >
  // New as a new user starts.
  std::vector<std::string> Documents() const override { return {"sample", "new"}; }
  bool Start(const std::string& document, std::function<int(QDialog&)> answerDialog) override;
  void Stop() override;
  QMainWindow& Window() override;
  std::string DocumentFolder() const override;
  std::string Extension() const override { return ".Symvar"; }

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
  // The panel's component and pin rows, its six buttons, the filter box, the canvas
  // popup on a clicked object and the document tabs.
  std::optional<platform::testing::RandomUserStep> Propose(platform::testing::RandomUserRng& rng) override;
  bool Perform(const platform::testing::RandomUserStep& step) override;
  std::vector<std::string> ExtraKeys() const override;

  std::vector<platform::testing::RandomUserFinding> Check(const platform::testing::RandomUserStep& step) override;
  std::string HalfArmed() override;
  std::string Snapshot() override;
  std::string Differences(const std::string& before, const std::string& after) override;
  std::optional<std::string> SaveAndReopen() override;

 private:
  bool HasDocument() const;
  std::string Structure() const;
  TPoint OnSurface(TPoint at);

  std::unique_ptr<TSymvarScenario> Scenario;
  int Saves = 0;
  int Windows = 0;  // the document windows numbered so far
  int Epoch = 0;    // counts the changes of the library's structure
  std::string LastStructure;
};

std::unique_ptr<platform::testing::RandomUserTarget> MakeSymbolRandomUser();

}  // namespace symvar::testing
