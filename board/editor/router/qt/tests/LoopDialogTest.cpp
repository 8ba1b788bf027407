// The "Delete Loop ?" dialog offscreen: stepping through the candidates, its
// modal results, Escape as Cancel, and the captions of each language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/editor/router/qt/LoopDialog.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

// The one application of the executable, never destroyed: a static one is torn
// down after Qt's own globals at exit and crashes there.
QApplication& App() {
  // qApp is null until an application exists, so this comes before the dereference. Each test
  // calls App() before it makes a widget, which Qt requires.
  EnsureQtApp();
  return *qApp;
}

// One straight track of four pieces between two pads, with `count` chains all set up on that same
// track. The board is declared before the list, so the chains are destroyed before the board they
// were built from.
struct Candidates {
  NetBoard board;
  TLoopChainList list;
  explicit Candidates(int count) {
    TElecPad* a = board.Pad(At(0, 0));
    TElecPad* b = board.Pad(At(8, 0));
    TTrack* t = board.Track(a, b,
                            {{'S', At(0, 0), At(2, 0)}, {'S', At(2, 0), At(4, 0)}, {'S', At(4, 0), At(6, 0)},
                             {'S', At(6, 0), At(8, 0)}});
    for (int i = 0; i < count; ++i) {
      auto c = std::make_unique<TLoopChain>();
      // Candidate i gets i + 1 twice, so three candidates carry 1, 2 and 3.
      c->Setup(*t, nullptr, i + 1, i + 1);
      list.push_back(std::move(c));
    }
  }
};

// Finds a button by the object name the dialog's constructor gave it. A renamed control yields
// null here, and the callers use the result unchecked.
QPushButton* Button(TFrmLoopDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }

TEST(LoopDialog, NextWrapsAroundThreeCandidates) {
  App();
  Candidates c(3);
  TFrmLoopDialog dialog;
  dialog.Setup(&c.list, &c.board.Net, "English");
  EXPECT_EQ(dialog.GetCurrent(), c.list[0].get());
  // Setup has already moved to index 0, so the three clicks give 1, 2 and then the wrap to 0.
  const std::int32_t seen[] = {1, 2, 0};
  for (std::int32_t expected : seen) {
    Button(dialog, "BtnNext")->click();
    EXPECT_EQ(dialog.GetCurrentIndex(), expected);
  }
  EXPECT_EQ(dialog.GetCurrent(), c.list[0].get());
}

TEST(LoopDialog, ModalResults) {
  App();
  struct Row {
    const char* name;
    std::function<void(TFrmLoopDialog&)> act;
    int result;
  };
  // The results are written as plain numbers, so a changed lc constant fails here.
  const Row rows[] = {
      {"Ok", [](TFrmLoopDialog& d) { Button(d, "BtnOk")->click(); }, 1},
      {"Cancel", [](TFrmLoopDialog& d) { Button(d, "BtnCancel")->click(); }, 2},
      {"Create Loop", [](TFrmLoopDialog& d) { Button(d, "BtnCreateLoop")->click(); }, 5},
      {"Escape",
       [](TFrmLoopDialog& d) {
         // Events sent straight to the dialog bypass Qt's shortcut handling, so the key press
         // reaches QDialog's key handler, which calls reject. This row therefore checks the
         // override of reject, not the ActEsc action.
         QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&d, &press);
         QApplication::sendEvent(&d, &key);
       },
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Candidates c(2);
    TFrmLoopDialog dialog;
    dialog.Setup(&c.list, &c.board.Net, "English");
    // exec blocks, so the action has to be queued beforehand; the zero timer fires once exec's
    // event loop runs. The captured row and dialog both outlive that call.
    QTimer::singleShot(0, &dialog, [&] { row.act(dialog); });
    EXPECT_EQ(dialog.exec(), row.result);
  }
}

TEST(LoopDialog, CaptionsByLanguage) {
  App();
  struct Row {
    const char* language;
    const char* label;
    const char* ok;
    const char* next;
    const char* create;
    const char* cancel;
  };
  // German has no table of its own, so its row checks the fallback to English.
  const Row rows[] = {
      {"English", "Delete Loop ?", "Ok", "Next", "Create Loop", "Cancel"},
      {"German", "Delete Loop ?", "Ok", "Next", "Create Loop", "Cancel"},
      {"SimpleChinese", "删除环路重复布线?", "确认", "下一条环路", "产生环路布线", "取消"},
      {"TraditionalChinese", "刪除環路重複布線?", "確認", "下一條環路", "産生環路布線", "取消"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    Candidates c(2);
    TFrmLoopDialog dialog;
    dialog.Setup(&c.list, &c.board.Net, row.language);
    // toStdString gives UTF-8, so the comparison is byte for byte with the literals above.
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text().toStdString(), row.label);
    EXPECT_EQ(dialog.findChild<QLabel*>("LblNetName")->text().toStdString(), "");
    EXPECT_EQ(Button(dialog, "BtnOk")->text().toStdString(), row.ok);
    EXPECT_EQ(Button(dialog, "BtnNext")->text().toStdString(), row.next);
    EXPECT_EQ(Button(dialog, "BtnCreateLoop")->text().toStdString(), row.create);
    EXPECT_EQ(Button(dialog, "BtnCancel")->text().toStdString(), row.cancel);
  }
}

// A picture of the dialog, for a person to look at, when SUITE_SHOTS names a folder.
TEST(LoopDialog, Screenshot) {
  App();
  Candidates c(3);
  TFrmLoopDialog dialog;
  dialog.Setup(&c.list, &c.board.Net, "English");
  dialog.show();
  const QImage image = dialog.grab().toImage();
  // The only check made is that something was rendered; the look of it is left to a person.
  EXPECT_FALSE(image.isNull());
  // An unset variable reads as empty, so an ordinary run writes no file. The folder must already
  // exist, as saving an image does not create it.
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  if (!folder.isEmpty()) image.save(QString::fromUtf8(folder) + "/loopdialog.png");
}

}  // namespace
}  // namespace board
