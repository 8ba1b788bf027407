// The library search: its worker on a temporary folder tree (masks, files and
// folders searched once, link loops, damaged files) and on installed libraries,
// paused and stopped in the middle of a search, and the dialog driven through
// its buttons offscreen.

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/LibrarySearchDialog.h"
#include "board/editor/dialogs/LibrarySearchWorker.h"
#include "board/editor/dialogs/tests/DialogShot.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/editor/dialogs/tests/FootprintLibraryFiles.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/FotrelDatabase.h"

namespace board {
namespace {

namespace fs = std::filesystem;
using testing::WriteLibrary;

std::vector<std::string> Names(const TFotrelDatabase& library) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) names.push_back(library.GetFootprint(i)->GetName());
  std::sort(names.begin(), names.end());
  return names;
}

// Every copy is whole and the identifiers run 1..n without a gap or a twin.
void ExpectConsistent(const TFotrelDatabase& library) {
  std::set<std::int32_t> ids;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const TFootprint* footprint = library.GetFootprint(i);
    ASSERT_NE(footprint, nullptr);
    EXPECT_EQ(footprint->GetPadCount(), 1) << footprint->GetName();
    ids.insert(footprint->GetId());
  }
  EXPECT_EQ(static_cast<std::int32_t>(ids.size()), library.GetFootprintCount());
  if (!ids.empty()) {
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), library.GetFootprintCount());
  }
}

class LibrarySearchTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    Tree = Folder->Path / "tree";
  }
  // Waits (handling events) until the condition holds or five seconds pass.
  template <class Condition>
  static bool WaitFor(Condition condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
      if (timer.elapsed() > 5000) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }
  // Runs a whole search of the tree on the worker.
  std::vector<std::string> Search(const std::string& text, const fs::path& start, std::vector<std::string>* shown = nullptr) {
    TFotrelDatabase result(0);
    std::mutex lock;
    TPcbFindComponentThread worker;
    worker.Init(&result, {}, 0, [&](const std::string& path) {
      std::lock_guard<std::mutex> guard(lock);
      if (shown != nullptr) shown->push_back(path);
    }, text, start.string());
    worker.Start();
    EXPECT_TRUE(WaitFor([&] { return worker.IsFinished() != 0; }));
    worker.Stop();
    ExpectConsistent(result);
    return Names(result);
  }
  fs::path Tree;
};

TEST_F(LibrarySearchTest, PathSearchWalksTheTreeOnceAndMatchesPlainSubstrings) {
  WriteLibrary(Tree / "a.Fotrel", {"RES0805", "ChipRes", "SO8", "r*s"});
  WriteLibrary(Tree / "one" / "two" / "deep.FOTREL", {"R1506"});
  WriteLibrary(Tree / "plain.lib", {"RES1206"});  // no ".Fotrel" in its path
  WriteLibrary(Tree / "old.Fotrel.bak", {"RESOLD"});  // ".Fotrel" anywhere in the path
  std::ofstream(Tree / "bad.Fotrel") << "not a library";
  // The same file again through a link, and a link back up the tree.
  fs::create_symlink(Tree / "a.Fotrel", Tree / "one" / "again.Fotrel");
  fs::create_directory_symlink(Tree, Tree / "one" / "two" / "loop");

  std::vector<std::string> shown;
  EXPECT_EQ(Search("res", Tree, &shown), (std::vector<std::string>{"ChipRes", "RES0805", "RESOLD"}));
  EXPECT_TRUE(Script.Asked().empty()) << "a damaged file is passed over without a box";
  // Each library file is reported once although the walk reaches a.Fotrel twice
  // and the tree again through the loop; bad.Fotrel is reported too.
  std::set<std::string> unique(shown.begin(), shown.end());
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(unique.size(), shown.size());
  EXPECT_EQ(Search("r*s", Tree), (std::vector<std::string>{"r*s"})) << "no wildcards";
  EXPECT_EQ(Search("r15", Tree), (std::vector<std::string>{"R1506"})) << "two folders deep";
  EXPECT_TRUE(Search("res", Folder->Path / "missing").empty()) << "a missing folder finishes at once";
  // A start folder given with its separator is walked the same way.
  EXPECT_EQ(Search("so8", Tree.string() + "/").size(), 1u);
}

TEST_F(LibrarySearchTest, LibraryListSearchCopiesEachMatchWithANewId) {
  TFotrelDatabase a(0), b(0), result(0);
  for (TFotrelDatabase* library : {&a, &b}) {
    TFootprint* so8 = library->FindFootprintByID(library->NewFootprint());
    so8->SetName("SO8");
    TFootprint* other = library->FindFootprintByID(library->NewFootprint());
    other->SetName("DIP14");
  }
  TPcbFindComponentThread worker;
  worker.Init(&result, {&a, &b}, 1, nullptr, "so", "");
  worker.Start();
  ASSERT_TRUE(WaitFor([&] { return worker.IsFinished() != 0; }));
  worker.Stop();
  ASSERT_EQ(result.GetFootprintCount(), 2);
  EXPECT_EQ(result.GetFootprint(0)->GetName(), "SO8");
  EXPECT_EQ(result.GetFootprint(1)->GetName(), "SO8");
  EXPECT_NE(result.GetFootprint(0)->GetId(), result.GetFootprint(1)->GetId());
}

// The worker is paused and stopped only between two footprints or two files: a
// request made while a file is being searched takes effect at the next one, and
// the result holds whole copies with dense identifiers.
TEST_F(LibrarySearchTest, PauseAndStopInTheMiddleLeaveAConsistentResult) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("RES" + std::to_string(i));
  constexpr int kFiles = 12;
  for (int f = 0; f < kFiles; ++f) WriteLibrary(Tree / ("f" + std::to_string(f)) / "lib.Fotrel", names);

  TFotrelDatabase result(0);
  {
    TPcbFindComponentThread worker;
    std::atomic<int> files{0};
    worker.Init(&result, {}, 0, [&](const std::string&) {
      if (++files == 2) worker.RequestPause();  // as a user's click at that moment
    }, "res", Tree.string());
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return worker.IsPaused() || worker.IsFinished(); }));
    ASSERT_TRUE(worker.IsPaused());
    const std::int32_t count = result.GetFootprintCount();
    ExpectConsistent(result);
    EXPECT_LT(count, 40 * kFiles);
    QThread::msleep(50);
    EXPECT_EQ(result.GetFootprintCount(), count) << "a paused worker adds nothing";
    worker.Resume();
    ASSERT_TRUE(WaitFor([&] { return worker.IsFinished() != 0; }));
    EXPECT_EQ(result.GetFootprintCount(), 40 * kFiles);
    ExpectConsistent(result);
  }

  result.DeleteAll();
  TPcbFindComponentThread stopped;
  std::atomic<int> files{0};
  stopped.Init(&result, {}, 0, [&](const std::string&) {
    if (++files == 3) stopped.RequestStop();
  }, "res", Tree.string());
  stopped.Start();
  stopped.Stop();
  EXPECT_EQ(stopped.IsFinished(), 0) << "a stopped walk is not reported finished";
  EXPECT_LT(result.GetFootprintCount(), 40 * kFiles);
  ExpectConsistent(result);

  // A paused worker that is freed is stopped and joined.
  auto paused = std::make_unique<TPcbFindComponentThread>();
  TFotrelDatabase other(0);
  paused->Init(&other, {}, 0, nullptr, "res", Tree.string());
  paused->RequestPause();
  paused->Start();
  paused->Pause();
  EXPECT_TRUE(paused->IsPaused());
  paused.reset();
  EXPECT_EQ(other.GetFootprintCount(), 0);
}

TEST_F(LibrarySearchTest, DialogSearchesClosesWithOkAndShowsProgressOnTheWindowThread) {
  WriteLibrary(Tree / "sub" / "a.Fotrel", {"RES0805", "SO8"});
  TFotrelDatabase result(0);
  result.NewFootprint();  // an earlier result, emptied by the search
  TSearchComponentsDlg dialog;
  dialog.Init("Test", nullptr, &result);
  EXPECT_FALSE(dialog.PathEdit->isEnabled());
  EXPECT_FALSE(dialog.StopButton->isEnabled());
  EXPECT_EQ(S(dialog.PathEdit->text()), Folder->Path.string() + "/Library");

  dialog.SpeedButtonClick();  // empty name: emptied, no search
  EXPECT_EQ(result.GetFootprintCount(), 0);
  EXPECT_FALSE(dialog.Worker().IsStarted());

  dialog.ScopeOnPath->click();
  EXPECT_TRUE(dialog.PathEdit->isEnabled());
  dialog.NameEdit->setText(QStringLiteral("res"));
  dialog.PathEdit->setText(QString::fromStdString(Tree.string()));
  dialog.SpeedButtonClick();
  EXPECT_FALSE(dialog.SpeedButton->isEnabled());
  EXPECT_TRUE(dialog.StopButton->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return dialog.result() == QDialog::Accepted; })) << "the timer closes with OK";
  EXPECT_EQ(S(dialog.SpeedLabel->text()), (Tree / "sub" / "a.Fotrel").string());
  EXPECT_EQ(Names(result), (std::vector<std::string>{"RES0805"}));
}

TEST_F(LibrarySearchTest, DialogStopPausesResumesAndCancelKeepsWhatWasFound) {
  TFilesystem settings(0, Folder->Path.string() + "/");
  TEFotrelStack& libraries = settings.GetLibraryStack();
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) names.push_back("SO" + std::to_string(i));
  WriteLibrary(Tree / "a.Fotrel", names);
  WriteLibrary(Tree / "b.Fotrel", {"SO8"});
  libraries.AddFile(Tree.string() + "/", "a.Fotrel");
  libraries.AddFile(Tree.string() + "/", "b.Fotrel");

  TFotrelDatabase result(0);
  TSearchComponentsDlg dialog;
  dialog.Init("Test", &settings, &result);
  dialog.NameEdit->setText(QStringLiteral("so"));
  dialog.SpeedButtonClick();
  dialog.StopButtonClick();
  if (dialog.Worker().IsFinished() == 0) {
    EXPECT_EQ(S(dialog.StopButton->text()), "Continue");
    EXPECT_TRUE(dialog.SpeedButton->isEnabled());
    EXPECT_TRUE(dialog.NameEdit->isEnabled());
    ExpectConsistent(result);
    // A new search in the paused state replaces the worker; the caption stays.
    dialog.SpeedButtonClick();
    EXPECT_EQ(S(dialog.StopButton->text()), "Continue");
    dialog.StopButtonClick();  // the first press pauses the new search
    EXPECT_EQ(S(dialog.StopButton->text()), "Continue");
    dialog.StopButtonClick();
    EXPECT_EQ(S(dialog.StopButton->text()), "Stop");
    EXPECT_FALSE(dialog.NameEdit->isEnabled());
  }
  ASSERT_TRUE(WaitFor([&] { return dialog.result() == QDialog::Accepted; }));
  EXPECT_EQ(result.GetFootprintCount(), 3001) << "each installed library searched once";
  ExpectConsistent(result);

  TSearchComponentsDlg cancelled;
  cancelled.Init("Test", &settings, &result);
  cancelled.NameEdit->setText(QStringLiteral("so"));
  cancelled.SpeedButtonClick();
  cancelled.CloseButtonClick();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  ExpectConsistent(result);
}

TEST_F(LibrarySearchTest, MissingCaptionTableIsNamedInAPlainBox) {
  TSearchComponentsDlg dialog;
  dialog.Init("Nowhere", nullptr, nullptr);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_TRUE(Texts()[0].ends_with(" Not Find")) << Texts()[0];
  EXPECT_NE(Texts()[0].find("Tessaravonk_Nowhere"), std::string::npos) << Texts()[0];
  EXPECT_EQ(S(dialog.windowTitle()), "Libraries Search");
  WriteCaptions("3620\tBibliotheken\n3630\tPfad\n");
  TSearchComponentsDlg german;
  german.Init("Test", nullptr, nullptr);
  EXPECT_EQ(S(german.windowTitle()), "Bibliotheken");
  EXPECT_EQ(S(german.PathLabel->text()), "Pfad");
  EXPECT_EQ(S(german.PathGroupBox->title()), "Pfad");
  EXPECT_EQ(S(german.SpeedButton->text()), "Search");
}

TEST_F(LibrarySearchTest, Screenshot) {
  TSearchComponentsDlg dialog;
  dialog.Init("English", nullptr, nullptr);
  testing::TakeDialogShot(dialog, "librarysearch");
}

}  // namespace
}  // namespace board
