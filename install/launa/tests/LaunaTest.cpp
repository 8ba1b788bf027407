// The installation start menu: its window and contact dialog offscreen through
// their API, and the built Launa on a virtual X display, copied with a stand-in
// setup beside it and started from another folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "install/launa/ContactDialog.h"
#include "install/launa/MainStart.h"
#include "install/setup/LinkLabel.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"
#include "platform/qt/tests/QtTestApp.h"
#include "platform/tests/EditorOnDisplay.h"

namespace launa {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path TempFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("launa_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// A stand-in installer: each start adds a line with its current folder to
// "started" beside it.
void WriteStandIn(const fs::path& path) {
  std::ofstream(path) << "#!/bin/sh\npwd >> \"$(dirname \"$0\")/started\"\n";
  fs::permissions(path, fs::perms::owner_all);
}

// The lines of "started" once there are `count` of them (within a few seconds).
std::vector<std::string> Starts(const fs::path& folder, std::size_t count) {
  std::vector<std::string> lines;
  for (int tries = 0; tries < 200; ++tries) {
    lines.clear();
    std::ifstream file(folder / "started");
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    if (lines.size() >= count) break;
    std::this_thread::sleep_for(50ms);
  }
  return lines;
}

class LaunaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    Folder = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    platform::SetProgramFolder(Folder.string());
  }
  void TearDown() override {
    platform::SetProgramFolder("");
    platform::ReapStartedPrograms();
    fs::remove_all(Folder);
  }
  fs::path Folder;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler BoxScope{&Boxes};
};

TEST_F(LaunaTest, WindowAndContactDialog) {
  TMainForm form;
  EXPECT_EQ(form.windowTitle().toStdString(), "Zentrio SoftWare Install");
  EXPECT_EQ(form.InstallButton->text().toStdString(), "Install   Zentrio  SoftWare ");
  EXPECT_EQ(form.ContactButton->text().toStdString(), "Contact US");
  EXPECT_EQ(form.ExitButton->text().toStdString(), "Exit");
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);

  std::vector<std::string> seen;
  form.RunModal = [&](QDialog& dialog) {
    auto& contact = static_cast<TContactForm&>(dialog);
    seen = {contact.TelephoneLabel->text().toStdString(), contact.TelephoneValue->text().toStdString(),
            contact.HomePageLabel->text().toStdString(), contact.HomePageValue->text().toStdString(),
            contact.OkButton->text().toStdString()};
    contact.HomePageValue->ShowHovered(true);
    EXPECT_TRUE(contact.HomePageValue->Hovered());
    contact.HomePageValue->ShowHovered(false);
    contact.OkButton->click();
    return dialog.result();
  };
  form.ContactButton->click();
  // No telephone number or home page is known: the values are empty.
  EXPECT_EQ(seen, (std::vector<std::string>{"Telephone :", "", "HomePage :", "", "Ok"}));

  form.show();
  form.ExitButton->click();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(LaunaTest, InstallStartsTheSetupBesideIt) {
  struct Case {
    const char* name;
    const char* file;  // the installer's file in the program folder; nullptr: none
    bool script;       // a runnable stand-in, else a plain file
    int clicks;
    std::size_t starts;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"two clicks start it twice", "setup", true, 2, 2, {}},
      {"its name in another letter case", "Setup", true, 1, 1, {}},
      {"missing", nullptr, false, 1, 0, {"Can not Find File setup"}},
      {"a file that cannot run", "setup", false, 1, 0, {"Can not Find File setup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    if (c.file && c.script) WriteStandIn(Folder / c.file);
    if (c.file && !c.script) std::ofstream(Folder / c.file) << "not a program\n";
    Boxes.Clear();
    TMainForm form;
    form.show();
    for (int i = 0; i < c.clicks; ++i) form.InstallButton->click();
    const std::vector<std::string> starts = Starts(Folder, c.starts);
    EXPECT_EQ(starts.size(), c.starts);
    std::vector<std::string> messages;
    for (const platform::MessageRequest& request : Boxes.Asked()) messages.push_back(request.Text);
    EXPECT_EQ(messages, c.messages);
    EXPECT_TRUE(form.isVisible()) << "the window stays open";
  }
}

// Pictures of the window and the contact dialog, for a person to look at, when
// SUITE_SHOTS names a folder.
TEST_F(LaunaTest, Screenshots) {
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  TMainForm form;
  TContactForm contact;
  const std::pair<QWidget*, const char*> shots[] = {{&form, "launa"}, {&contact, "launa_contact"}};
  for (const auto& [widget, name] : shots) {
    widget->show();
    QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    EXPECT_FALSE(image.isNull()) << name;
    if (!folder.isEmpty()) image.save(QString::fromUtf8(folder) + "/" + name + ".png");
    widget->hide();
  }
}

// The built Launa, copied with a stand-in setup beside it, started from another
// current folder; Return presses Install (the default button).
class LaunaDisplayTest : public suite_testing::EditorOnDisplayTest {
 protected:
  void SetUp() override {
    VirtualDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RequireXdotool();
    if (IsSkipped()) return;
    Media = Runtime / "media";
    Elsewhere = Runtime / "elsewhere";
    fs::create_directories(Media);
    fs::create_directories(Elsewhere);
    fs::copy_file(std::string(SUITE_PROGRAM_DIR) + "/Launa", Media / "Launa");
    // The suite's shared libraries, found through the run path $ORIGIN/System.
    fs::create_directory_symlink(std::string(SUITE_PROGRAM_DIR) + "/System", Media / "System");
  }
  // Whether Launa shows a second window (a message box: its title is in
  // _NET_WM_NAME only, so it is found by its class).
  bool ShowsSecondWindow(int tries) {
    for (; tries > 0; --tries) {
      const pid_t pid = suite_testing::SpawnProcess(
          {*Xdotool, "search", "--onlyvisible", "--class", "^Launa$", "getwindowname", "%2"}, {"DISPLAY=" + Display});
      const std::optional<int> status = suite_testing::WaitForProcess(pid, 10s);
      if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return true;
      std::this_thread::sleep_for(150ms);
    }
    return false;
  }
  // Starts the copy from the other folder; its window comes up.
  pid_t Start() {
    const fs::path here = fs::current_path();
    fs::current_path(Elsewhere);
    const pid_t launa = StartOnDisplay({(Media / "Launa").string()});
    fs::current_path(here);
    EXPECT_TRUE(Focus(kLaunaCaption, 100)) << "Launa's window did not come up";
    return launa;
  }
  fs::path Media;
  fs::path Elsewhere;
};

TEST_F(LaunaDisplayTest, StartsTheSetupBesideItFromAnotherFolder) {
  WriteStandIn(Media / "setup");
  const pid_t launa = Start();
  Keys(kLaunaCaption, "Return");
  Keys(kLaunaCaption, "Return");
  const std::vector<std::string> starts = Starts(Media, 2);
  EXPECT_EQ(starts.size(), 2u) << "two presses start two installers";
  for (const std::string& folder : starts) EXPECT_EQ(fs::path(folder), Elsewhere) << "started by its full path";
  EXPECT_FALSE(WaitFor(launa, 0ms)) << "Launa stays open";
}

TEST_F(LaunaDisplayTest, WithoutTheSetupAMessage) {
  const pid_t launa = Start();
  EXPECT_FALSE(ShowsSecondWindow(1));
  Keys(kLaunaCaption, "Return");
  EXPECT_TRUE(ShowsSecondWindow(60)) << "no message box came up";
  EXPECT_FALSE(fs::exists(Media / "started"));
  EXPECT_FALSE(WaitFor(launa, 0ms));
}

}  // namespace
}  // namespace launa
