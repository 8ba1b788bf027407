/*
 * Puts a modal question over a list of candidate loops and reports how it was closed as a result
 * code plus an index. Choose builds the dialog, passes it the list and net through Setup, blocks
 * in exec and then reads the index back, so both must stay alive until it returns. ShowNext moves
 * the index and redraws, and GetCurrent looks the candidate up by it. The buttons, the menu and
 * Escape all end in done with one of the lc codes.
 */
#include "board/editor/router/qt/LoopDialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include <string>

#include "board/model/display/PCBsystemColor.h"

namespace {
// All three colour bytes are full, so this is white whichever order the channels are read in.
constexpr board::TColorValue kLoopWhite = 0x00FFFFFF;
}

namespace board {

namespace {

// The tables below fill this by position, so a field moved or added here must be moved or added in
// every table too. The texts are UTF-8 and are decoded as such when applied.
struct TLoopCaptions {
  const char* Label;
  const char* Ok;
  const char* Next;
  const char* CreateLoop;
  const char* Cancel;
};

constexpr TLoopCaptions kEnglish{"Delete Loop ?", "Ok", "Next", "Create Loop", "Cancel"};
constexpr TLoopCaptions kSimpleChinese{"删除环路重复布线?", "确认", "下一条环路", "产生环路布线", "取消"};
constexpr TLoopCaptions kTraditionalChinese{"刪除環路重複布線?", "確認", "下一條環路", "産生環路布線", "取消"};

// The match is exact and case-sensitive; any other name, an empty one included, gets the English
// table.
const TLoopCaptions& CaptionsOf(std::string_view language) {
  if (language == "SimpleChinese") return kSimpleChinese;
  if (language == "TraditionalChinese") return kTraditionalChinese;
  return kEnglish;
}

}  // namespace

TFrmLoopDialog::TFrmLoopDialog(QWidget* owner) : QDialog(owner) {
  setObjectName("FrmLoopDialog");
  setModal(true);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  MnuEsc = MainMenu1->addMenu("ESC");
  MnuEsc->setObjectName("MnuEsc");
  QAction* esc = new QAction(this);
  // Added to the dialog itself rather than to the menu, so the shortcut works while the menu is
  // closed.
  esc->setObjectName("ActEsc");
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  addAction(esc);
  connect(esc, &QAction::triggered, this, [this] { done(lcCancel); });
  QAction* menuOk = MnuEsc->addAction("Ok");
  menuOk->setObjectName("MnuOk");
  menuOk->setShortcut(QKeySequence(Qt::Key_Return));
  connect(menuOk, &QAction::triggered, this, [this] { done(lcDelete); });
  QAction* menuCancel = MnuEsc->addAction("Cancel");
  menuCancel->setObjectName("MnuCancel");
  connect(menuCancel, &QAction::triggered, this, [this] { done(lcCancel); });

  Label1 = new QLabel("Delete Loop ?", this);
  Label1->setObjectName("Label1");
  LblNetName = new QLabel(this);
  LblNetName->setObjectName("LblNetName");
  BtnOk = new QPushButton("Ok", this);
  BtnOk->setObjectName("BtnOk");
  BtnCancel = new QPushButton("Cancel", this);
  BtnCancel->setObjectName("BtnCancel");
  BtnNext = new QPushButton("Next", this);
  BtnNext->setObjectName("BtnNext");
  BtnCreateLoop = new QPushButton("Create Loop", this);
  BtnCreateLoop->setObjectName("BtnCreateLoop");
  // Push buttons in a QDialog are auto-default, which lets Enter press the one with focus. With
  // that off, Return is left to the MnuOk shortcut.
  for (QPushButton* b : {BtnOk, BtnCancel, BtnNext, BtnCreateLoop}) b->setAutoDefault(false);
  connect(BtnOk, &QPushButton::clicked, this, [this] { done(lcDelete); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { done(lcCancel); });
  connect(BtnNext, &QPushButton::clicked, this, [this] { ShowNext(); });
  connect(BtnCreateLoop, &QPushButton::clicked, this, [this] { BtnCreateLoopClick(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Label1);
  layout->addWidget(LblNetName);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BtnOk, BtnNext, BtnCreateLoop, BtnCancel}) buttons->addWidget(b);
  layout->addLayout(buttons);
  setWindowTitle("Delete Loop ?");
}

TFrmLoopDialog::~TFrmLoopDialog() { Net = nullptr; }

void TFrmLoopDialog::ApplyCaptions(std::string_view language) {
  // The longest name compared has 18 characters, so the cut at 32 can neither break nor create a
  // match.
  const TLoopCaptions& c = CaptionsOf(language.substr(0, 32));
  setWindowTitle(QString::fromUtf8(c.Label));
  Label1->setText(QString::fromUtf8(c.Label));
  BtnOk->setText(QString::fromUtf8(c.Ok));
  BtnNext->setText(QString::fromUtf8(c.Next));
  BtnCreateLoop->setText(QString::fromUtf8(c.CreateLoop));
  BtnCancel->setText(QString::fromUtf8(c.Cancel));
}

// The pointers are stored before ShowNext because it reads them; the dialog owns neither.
void TFrmLoopDialog::Setup(const TLoopChainList* candidates, const TSingleNet* net, std::string_view language) {
  ApplyCaptions(language);
  Candidates = candidates;
  Net = net;
  ShowNext();
}

void TFrmLoopDialog::ShowNext() {
  // An empty list leaves the index at -1, so GetCurrent then returns null.
  if (Candidates == nullptr || Net == nullptr || Candidates->size() < 2) {
    // A single candidate is still the one a press of Ok takes.
    if (Candidates != nullptr && Candidates->size() == 1) Current = 0;
    return;
  }
  const auto count = static_cast<std::int32_t>(Candidates->size());
  const std::int32_t left = Current;
  // With three candidates the index runs -1, 0, 1, 2 and back to 0, since 2 + 1 reaches the count.
  Current = Current + 1 >= count || Current < 0 ? 0 : Current + 1;
  // On the first call the index left is -1 and nothing needs to be redrawn plain. The highlight is
  // drawn after the plain one.
  if (left >= 0 && left < count) (*Candidates)[static_cast<std::size_t>(left)]->Draw(kLoopWhite, 0, nullptr, *Net);
  (*Candidates)[static_cast<std::size_t>(Current)]->Draw(kLoopWhite, 1, nullptr, *Net);
}

// The pointer returned still belongs to the list.
TLoopChain* TFrmLoopDialog::GetCurrent() const {
  if (Candidates == nullptr || Current < 0 || Current >= static_cast<std::int32_t>(Candidates->size())) return nullptr;
  return (*Candidates)[static_cast<std::size_t>(Current)].get();
}

// QDialog's own version would finish with 0, which is none of the lc codes.
void TFrmLoopDialog::reject() { done(lcCancel); }

// Draws the candidates plain before closing; without a list or net it still closes with its code.
void TFrmLoopDialog::BtnCreateLoopClick() {
  if (Candidates != nullptr && Net != nullptr) {
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& c : *Candidates) c->Draw(kLoopWhite, 0, nullptr, *Net);
  }
  done(lcCreateLoop);
}

std::int32_t TQtLoopChooser::Choose(const TLoopChainList& candidates, const TSingleNet& net, std::string_view language,
                                    std::int32_t& current) {
  TFrmLoopDialog dialog(Owner);
  dialog.Setup(&candidates, &net, language);
  const int result = dialog.exec();
  // Written whatever the answer, so after a cancel it holds the last index shown, or -1 for an
  // empty list.
  current = dialog.GetCurrentIndex();
  // Closing the window by its frame answers as Cancel does.
  return result == lcDelete || result == lcCreateLoop ? result : std::int32_t{lcCancel};
}

}  // namespace board
