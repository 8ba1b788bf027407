#include "platform/qt/QtFileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/qt/tests/QtTestApp.h"

namespace {

// Runs `act` on the modal file dialog once it is shown.
void WhenShown(std::function<void(QFileDialog&)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      act(*dialog);
      return;
    }
    WhenShown(act);
  });
}

TEST(QtFileDialog, ShowsTheSuitesFilterAndReturnsTheChosenFileOrNothing) {
  EnsureQtApp();
  char pattern[] = "/tmp/qtfiledialog-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path file = std::filesystem::path(pattern) / "board.net";
  std::ofstream(file) << "x";

  platform::QtFileDialog handler;
  platform::ScopedFileDialogHandler scope(&handler);
  QStringList filters;
  WhenShown([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    dialog.selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog&>(dialog).accept();  // the file dialog's own accept, as its Open button
  });
  EXPECT_EQ(platform::ChooseOpenFile({"Open", "Net Binary  File(*.net)|*.net|Texts|*.txt;*.log"}), file.string());
  // The dialog shows the choices with their blanks simplified.
  EXPECT_EQ(filters, (QStringList{"Net Binary File(*.net)", "Texts (*.txt *.log)"}));
  EXPECT_EQ(platform::ToQtNameFilters("Net Binary  File(*.net)|*.net|Texts|*.txt;*.log"),
            (QStringList{"Net Binary  File(*.net)", "Texts (*.txt *.log)"}));

  WhenShown([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(platform::ChooseOpenFile({"Open", "Net Binary  File(*.net)|*.net"}), std::nullopt);
  std::filesystem::remove_all(pattern);
}

}  // namespace
