#pragma once
// The "Delete Loop ?" dialog (TFrmLoopDialog): shown modally by the loop removal
// when a new connection closes several loops and none holds a flying line. The
// candidates are highlighted on the board one at a time; "Next" steps through
// them, "Ok" deletes the highlighted one (modal result 1), "Create Loop" keeps the
// loop (5), "Cancel" and Escape cancel the route (2). Controls carry their form
// names as object names. Its captions are built in per interface language.

#include <QDialog>

#include <cstdint>
#include <string_view>

#include "board/editor/router/LoopChooser.h"

class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace board {

class TFrmLoopDialog : public QDialog {
 public:
  explicit TFrmLoopDialog(QWidget* owner = nullptr);
  ~TFrmLoopDialog() override;

  // Applies the captions of the language (at most 32 characters), keeps the list
  // and the net, then highlights the first candidate.
  void Setup(const TLoopChainList* candidates, const TSingleNet* net, std::string_view language);
  // With two or more candidates: the next one, wrapping to the first, is drawn
  // highlighted and the one left plain.
  void ShowNext();
  // The candidate at the current index, or none.
  TLoopChain* GetCurrent() const;
  std::int32_t GetCurrentIndex() const { return Current; }
  // Escape and closing the window answer as Cancel does (modal result 2).
  void reject() override;

 private:
  void ApplyCaptions(std::string_view language);
  void BtnCreateLoopClick();

  const TLoopChainList* Candidates = nullptr;
  const TSingleNet* Net = nullptr;
  std::int32_t Current = -1;

  QLabel* Label1 = nullptr;
  QLabel* LblNetName = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnNext = nullptr;
  QPushButton* BtnCreateLoop = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* MnuEsc = nullptr;
};

// Answers the loop removal's question with the dialog.
class TQtLoopChooser : public TLoopChooser {
 public:
  explicit TQtLoopChooser(QWidget* owner = nullptr) : Owner(owner) {}
  std::int32_t Choose(const TLoopChainList& candidates, const TSingleNet& net, std::string_view language,
                      std::int32_t& current) override;

 private:
  QWidget* Owner;
};

}  // namespace board
