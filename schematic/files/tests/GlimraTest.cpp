/*
 * Exercises the print and preview entry points of a loaded module from outside, through the same
 * exported functions a host program would look up. Each test builds a TGlimra, which installs a
 * fake printer and scripted message boxes, loads the module and resolves its two functions. The
 * test then calls them with its own sheet and settings and reads the results from the fakes:
 * messages asked, dialogs opened and jobs drawn. Previews open a modal window that blocks the
 * caller, so those calls run under a timer that closes the window.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/print/PrintParameter.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::files {
namespace {

using PrintFn = void (*)(TPrintParameter*, TToldanDataBase*, std::int32_t);

// Creates the one QApplication the process may have and leaves it alive for later tests, so
// repeated calls return at once. The platform plugin is chosen while the application is
// constructed, so the offscreen default has to be in the environment before that, and a value
// already set there wins.
void App() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps a reference to argc and uses argv for its whole life, so these must outlive
  // this call.
  static int argc = 1;
  static char name[] = "schematic_files_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// System/Glimra.so loaded from the program folder, with a fake printer and scripted
// message boxes current, and a filled sheet.
struct TGlimra {
  void* Handle = nullptr;
  PrintFn PreView = nullptr;
  PrintFn Print = nullptr;
  // Each fake stands before the guard that takes its address. Members are destroyed in reverse
  // order, so a guard ends while its fake still exists.
  platform::FakePrinter Printer{4800, 6000, 600};
  platform::ScopedPrinterService ScopedPrinter{&Printer};
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler ScopedBoxes{&Boxes};
  TToldanDataBase Sheet;
  TPrintParameter Settings;

  TGlimra() {
    App();
    platform::SetProgramFolder(SUITE_PROGRAM_DIR);
    const auto path = platform::ResolveModulePath("System\\Glimra.dll");
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a test. On
    // failure the function pointers stay null, and the tests assert on them before calling.
    if (path) Handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Handle != nullptr) {
      PreView = reinterpret_cast<PrintFn>(dlsym(Handle, "PreViewToldan"));
      Print = reinterpret_cast<PrintFn>(dlsym(Handle, "PrintToldan"));
    }
    testing::FillSheet(Sheet);
  }
  ~TGlimra() {
    if (Handle != nullptr) dlclose(Handle);
    // The program folder is process-wide state, so it is reset for whatever runs next.
    platform::SetProgramFolder({});
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& request : Boxes.Asked()) texts.push_back(request.Text);
    return texts;
  }
};

// Runs `call` with a watcher that, once a modal window shows, records its scale
// mode box and closes it; returns how many windows showed.
template <class Call>
int WithModalWatcher(Call call, std::string* scaleItem) {
  int shown = 0;
  QTimer timer;
  // The call under test blocks in the window's own event loop, and the timer fires inside that
  // loop. The references captured here stay valid because the timer dies with this function.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    ++shown;
    // Without such a box, or with a null scaleItem, the caller's string keeps its old value.
    if (auto* box = modal->findChild<QComboBox*>("ScaleModeComboBox"); box && scaleItem)
      *scaleItem = box->currentText().toStdString();
    // A picture of the sheet's preview, for a person to look at, when SUITE_SHOTS names a folder.
    const QByteArray folder = qgetenv("SUITE_SHOTS");
    if (!folder.isEmpty()) modal->grab().toImage().save(QString::fromUtf8(folder) + "/sheetpreview.png");
    // Closing the window ends its modal loop, which lets the blocked call return.
    modal->close();
  });
  timer.start(10);
  call();
  return shown;
}

TEST(GlimraTest, PrintWithoutAPrinterReportsItAndPrintsNothing) {
  TGlimra g;
  ASSERT_TRUE(g.PreView && g.Print) << dlerror();
  // An empty name list stands for a machine with no printer: the print stops before its dialog
  // opens.
  g.Printer.Names.clear();
  g.Print(&g.Settings, &g.Sheet, 0);
  EXPECT_EQ(g.Messages(), (std::vector<std::string>{"Please InStall Printer"}));
  EXPECT_EQ(g.Printer.Dialogs, 0);
  EXPECT_TRUE(g.Printer.Jobs.empty());

  // The earlier message is dropped so that the next comparison sees only its own. Now a printer is
  // listed but does not answer, which gives a different message.
  g.Boxes.Clear();
  g.Printer.Names = {"Fake Printer"};
  g.Printer.Answers = false;
  g.Print(&g.Settings, &g.Sheet, 0);
  EXPECT_EQ(g.Messages(), (std::vector<std::string>{"The Printer Is not Connect"}));
  EXPECT_TRUE(g.Printer.Jobs.empty());
}

TEST(GlimraTest, PrintDrawsTheSheetAsOneJobAndGivesTheSheetItsCanvasBack) {
  TGlimra g;
  ASSERT_TRUE(g.Print) << dlerror();
  g.Print(&g.Settings, &g.Sheet, 0x100);
  EXPECT_TRUE(g.Messages().empty());
  EXPECT_EQ(g.Printer.Dialogs, 1);
  EXPECT_EQ(g.Printer.LastRequest.MaxPage, 1);
  ASSERT_EQ(g.Printer.Jobs.size(), 1u);
  EXPECT_GT(g.Printer.Jobs[0].size(), 10u);
  // Printing must not leave the sheet pointing at a canvas or view that ended with the job.
  EXPECT_EQ(g.Sheet.GetCanvas(), nullptr);
  EXPECT_EQ(g.Sheet.GetView(), nullptr);
}

TEST(GlimraTest, PreviewSelectsScaledPrintForTheModeInLowerCase) {
  TGlimra g;
  ASSERT_TRUE(g.PreView) << dlerror();
  g.Settings.ScaleMode = "scaled print";
  std::string item;
  EXPECT_EQ(WithModalWatcher([&] { g.PreView(&g.Settings, &g.Sheet, 0); }, &item), 1);
  EXPECT_EQ(item, "Scaled Print");
  g.Settings.ScaleMode = "Fit Document On Page";
  // The same string is reused, so this also shows that the second window replaced the first
  // selection.
  EXPECT_EQ(WithModalWatcher([&] { g.PreView(&g.Settings, &g.Sheet, 0); }, &item), 1);
  EXPECT_EQ(item, "Fit Document On Page");
  EXPECT_TRUE(g.Messages().empty());
}

TEST(GlimraTest, NilSheetOrSettingsAndAPreviewWithoutPrinterShowNothing) {
  TGlimra g;
  ASSERT_TRUE(g.PreView && g.Print) << dlerror();
  // Four calls, each with one null argument, must return without a window, a message, a dialog or
  // a job.
  EXPECT_EQ(WithModalWatcher(
                [&] {
                  g.PreView(&g.Settings, nullptr, 0);
                  g.PreView(nullptr, &g.Sheet, 0);
                  g.Print(&g.Settings, nullptr, 0);
                  g.Print(nullptr, &g.Sheet, 0);
                },
                nullptr),
            0);
  EXPECT_TRUE(g.Messages().empty());
  EXPECT_EQ(g.Printer.Dialogs, 0);
  EXPECT_TRUE(g.Printer.Jobs.empty());

  // With valid arguments but no printer, the preview reports the missing printer instead of
  // opening.
  g.Printer.Names.clear();
  EXPECT_EQ(WithModalWatcher([&] { g.PreView(&g.Settings, &g.Sheet, 0); }, nullptr), 0);
  EXPECT_EQ(g.Messages(), (std::vector<std::string>{"Please InStall Printer"}));
}

}  // namespace
}  // namespace schematic::files
