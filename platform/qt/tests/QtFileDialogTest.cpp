#include "platform/qt/QtFileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/qt/testing/ScenarioSupport.h"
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
  EXPECT_EQ(platform::ToQtNameFilters("Net Binary  File(*.net)|*.net|Texts|*.txt;*.log"), filters);

  WhenShown([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(platform::ChooseOpenFile({"Open", "Net Binary  File(*.net)|*.net"}), std::nullopt);
  std::filesystem::remove_all(pattern);
}

// A save dialog hands back the entry the user picked in its file type box, for
// every entry of a filter whose descriptions hold double blanks and whose
// patterns start with one, as the dialog shows them simplified.
TEST(QtFileDialog, SaveReturnsTheFilterEntryAndTheNameTheUserChose) {
  EnsureQtApp();
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  char pattern[] = "/tmp/qtfiledialog-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string filter =
      "Brevan binary  File(*.Brevan)| *.Brevan|Altium Design Ascii File(*.Brevan)| *.Brevan|"
      "Protel 2004 Ascii File(*.Brevan)|*.Brevan|Protel 99SE Ascii File(*.Pcb)|*.Pcb|"
      "Cad  File(*.dxf)| *.dxf|PowerPcb 2007 Ascii File(*.asc)|*.asc|";
  platform::QtFileDialog handler;
  platform::ScopedFileDialogHandler scope(&handler);
  for (int entry = 1; entry <= 6; ++entry) {
    SCOPED_TRACE(entry);
    bool chosen = false;
    WhenShown([&](QFileDialog& dialog) {
      chosen = platform::testing::ChooseInFileDialog(dialog, entry, "board" + QString::number(entry));
      if (!chosen) dialog.reject();
    });
    const auto answer = platform::ChooseSaveFile({"Save", filter, 1, pattern, "Brevan1"});
    EXPECT_TRUE(chosen);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->FilterIndex, entry);
    EXPECT_EQ(answer->Path, std::string(pattern) + "/board" + std::to_string(entry));
  }
  std::filesystem::remove_all(pattern);
}

// A file shown in a text editor: the desktop's opener (here a stand-in xdg-open
// on the PATH) answers whether a program took it; a desktop where none opens
// text files answers with a failure status at once, and the caller hears of it.
TEST(QtFileDialog, OpenInTextEditorAnswersWhatTheDesktopsOpenerAnswers) {
  EnsureQtApp();
  char pattern[] = "/tmp/qtfiledialog-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path folder(pattern);
  const std::filesystem::path report = folder / "report.txt";
  std::ofstream(report) << "x";
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
  platform::QtFileDialog handler;
  platform::ScopedFileDialogHandler scope(&handler);
  struct TCase {
    const char* Opener;
    bool Shown;
  } const kCases[] = {
      {"#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n", false},
      {"#!/bin/sh\necho \"$1\" > \"$(dirname \"$1\")/opened\"\nexit 0\n", true},
  };
  for (const TCase& c : kCases) {
    std::ofstream(folder / "xdg-open") << c.Opener;
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    EXPECT_EQ(platform::OpenInTextEditor(report.string()), c.Shown) << c.Opener;
  }
  setenv("PATH", path.c_str(), 1);
  std::ifstream opened(folder / "opened");
  std::string named;
  std::getline(opened, named);
  EXPECT_EQ(named, report.string()) << "the opener is given the file's whole path";
  std::filesystem::remove_all(folder);
}

}  // namespace
