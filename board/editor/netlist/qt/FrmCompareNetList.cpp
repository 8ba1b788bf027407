/*
 * Lays out the dialog and turns its input into a netlist comparison. The browse buttons and typing
 * fill two path boxes; Ok or the Enter key passes both texts to a comparison object, stores the
 * result and closes the dialog. The result is stored in the dialog itself, so a caller reads it
 * after the dialog has closed. The file chooser and the report opener are held as callables, so
 * both can be replaced without touching the widgets.
 */
#include "board/editor/netlist/qt/FrmCompareNetList.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "platform/CaptionTable.h"
#include "platform/MessageBox.h"

namespace board {

// Every widget gets the dialog as its parent, so Qt deletes it with the dialog; the pointer
// members own nothing.
TFrmCompareNetList::TFrmCompareNetList(QWidget* parent, TPCBCompareNetList::TOpener opener)
    : QDialog(parent), Opener(std::move(opener)) {
  setWindowTitle("CompareNetList");
  setObjectName("FrmCompareNetList");
  FirstLabel = new QLabel("FilePath:", this);
  SecondLabel = new QLabel("FilePath:", this);
  FirstPath = new QLineEdit(this);
  SecondPath = new QLineEdit(this);
  FirstBrowse = new QPushButton(".....", this);
  SecondBrowse = new QPushButton("......", this);
  OkButton = new QPushButton("Ok", this);
  CancelButton = new QPushButton("Cancel", this);
  // The test looks the widgets up by these object names through findChild, so a renamed widget has
  // to be renamed there too.
  FirstLabel->setObjectName("FirstLabel");
  SecondLabel->setObjectName("SecondLabel");
  FirstPath->setObjectName("FirstPath");
  SecondPath->setObjectName("SecondPath");
  FirstBrowse->setObjectName("FirstBrowse");
  SecondBrowse->setObjectName("SecondBrowse");
  OkButton->setObjectName("OkButton");
  CancelButton->setObjectName("CancelButton");
  FirstPath->setMinimumWidth(360);
  FirstBrowse->setFixedWidth(48);
  SecondBrowse->setFixedWidth(48);
  // Enter and Esc go through the two actions below, never a default button.
  for (QPushButton* button : {FirstBrowse, SecondBrowse, OkButton, CancelButton}) button->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(FirstLabel, 0, 0);
  grid->addWidget(FirstPath, 0, 1);
  grid->addWidget(FirstBrowse, 0, 2);
  grid->addWidget(SecondLabel, 1, 0);
  grid->addWidget(SecondPath, 1, 1);
  grid->addWidget(SecondBrowse, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  grid->addLayout(buttons, 2, 0, 1, 3);

  connect(FirstBrowse, &QPushButton::clicked, this, [this] { Browse(FirstPath); });
  connect(SecondBrowse, &QPushButton::clicked, this, [this] { Browse(SecondPath); });
  connect(OkButton, &QPushButton::clicked, this, [this] { RunCompare(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* escape = new QAction("ESC", this);
  escape->setObjectName("ESC");
  escape->setShortcut(QKeySequence(Qt::Key_Escape));
  // With this context the key works while the focus is in a child, such as a path box; the
  // narrower widget context would need the focus on the dialog itself.
  escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QAction::triggered, this, &QDialog::reject);
  auto* enter = new QAction("OkEnter", this);
  enter->setObjectName("OkEnter");
  // Qt tells the main Return key from the keypad's Enter key, so both are listed.
  enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  enter->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(enter, &QAction::triggered, this, [this] { RunCompare(); });
  // Being a child of the dialog is not enough: a shortcut with a widget context fires only for
  // widgets the action was added to.
  addAction(escape);
  addAction(enter);

  Chooser = [](QWidget* owner, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
  };
}

void TFrmCompareNetList::SetLanguage(std::string_view language) {
  // The two arrays run in parallel: caption 501 is at index 2, as is OkButton. A new caption needs
  // an entry at the same index in both.
  static constexpr std::array<std::uint32_t, 4> kIds{506, 507, 501, 502};
  const std::array<QWidget*, 4> targets{FirstLabel, SecondLabel, OkButton, CancelButton};
  platform::ApplyCaptions(platform::CaptionFamily::Board, language, kIds,
                          [&](std::size_t index, const std::string& caption) {
                            const QString text = QString::fromStdString(caption);
                            // QWidget has no setText, so the target is cast back to its own class
                            // first.
                            if (auto* label = qobject_cast<QLabel*>(targets[index]))
                              label->setText(text);
                            else if (auto* button = qobject_cast<QPushButton*>(targets[index]))
                              button->setText(text);
                          });
}

// Paths put in before the dialog is shown are lost here. The stored result stays, so after a
// second showing it may still be that of an earlier run.
void TFrmCompareNetList::showEvent(QShowEvent* event) {
  FirstPath->clear();
  SecondPath->clear();
  QDialog::showEvent(event);
}

// A cancelled choice leaves the box as it was, while a wrong extension empties it. Only the part
// behind the last dot counts, in either case: "x.old.NET" passes, "a.txt" does not.
void TFrmCompareNetList::Browse(QLineEdit* edit) {
  const QString chosen = Chooser ? Chooser(this, kCompareNetListFilter) : QString();
  if (chosen.isEmpty()) return;
  if (QFileInfo(chosen).suffix().compare("net", Qt::CaseInsensitive) != 0) {
    platform::ShowMessageBox("Sorroy File Extend Error", "Confirm", platform::MsgIcon::Question,
                             platform::MsgButtons::OK);
    edit->clear();
    return;
  }
  edit->setText(chosen);
}

// Typed paths arrive here without the extension check in Browse. The dialog is accepted whatever
// the comparison answers, so the caller must look at LastResult and not only at the dialog code.
void TFrmCompareNetList::RunCompare() {
  TPCBCompareNetList comparison(Opener);
  Result = comparison.Compare(FirstPath->text().toStdString(), SecondPath->text().toStdString());
  Compared = true;
  accept();
}

}  // namespace board
