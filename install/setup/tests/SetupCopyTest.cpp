// The copy page and the registration after Finish, driven through the wizard with
// hand-made packages: what lands in the destination and in "UnInstall.Ini", the
// progress bar, Cancel while the copy runs, the desktop entry after Finish, and a
// setup again over files the user changed, then the uninstaller.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "install/core/tests/SetupFixture.h"
#include "install/setup/PrepareDialog.h"
#include "install/setup/SetupTexts.h"
#include "install/setup/StartDialog.h"
#include "install/setup/WelcomeDialog.h"
#include "install/setup/tests/SetupPageRunner.h"
#include "install/setup/tests/SetupTestSupport.h"
#include "install/uninstall/UnInstallRun.h"
#include "platform/IniFile.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using testing::TPageAnswer;
using testing::TPress;
using testing::TSetupRunner;

class CopyTest : public testing::SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    Destination = (Root / "Zentrio Suite").string();
    // The common package, and the schematic editor's with its program.
    testing::MakeZip(Media / "Common.zip", {testing::FolderEntry("System/"),
                                            testing::FileEntry("System/Geomira.so", "lib", 0755),
                                            testing::FileEntry("Library/SysConf.xml", "<x/>")});
    testing::MakeZip(Media / "Toldan.zip", {testing::FileEntry("Toldan", "#!/bin/sh\n", 0755)});
    testing::MakeZip(Media / "Brevan.zip", {testing::FileEntry("Brevan", "#!/bin/sh\n", 0755)});
    Write(Media / "SetUp.Ini", "[File]\r\nnum1=Common.zip\r\nNum8=Toldan.zip\r\nNum9=Brevan.zip\r\n");
    Form = std::make_unique<TMainForm>();
  }
  void TearDown() override {
    Form.reset();
    SetupFixture::TearDown();
  }
  // Next through to the copy page with the destination typed and the modules as
  // `modules` sets them, then `copy` on it.
  TSetupRunner Run(TPageAnswer copy, std::vector<TPageAnswer> after,
                   std::function<void(QDialog&)> modules = nullptr) {
    std::vector<TPageAnswer> script = {
        {"TAcceptProtelFrm", TPress::Next, testing::Accept},
        {"TDesFrm", TPress::Next,
         [this](QDialog& page) {
           page.findChild<QLineEdit*>("DesEdit")->setText(QString::fromStdString(Destination));
         }},
        {"TPrePareFrm", TPress::Next, std::move(modules)},
        std::move(copy)};
    script.insert(script.end(), after.begin(), after.end());
    return testing::RunWizard(*Form, Boxes, std::move(script));
  }
  std::vector<std::string> Recorded() const {
    platform::TIniFile ini;
    ini.Load(Destination + "/UnInstall.Ini");
    std::vector<std::string> files;
    for (const auto& [key, value] : ini.Entries("File")) files.push_back(value);
    return files;
  }

  std::string Destination;
  std::unique_ptr<TMainForm> Form;
};

TEST_F(CopyTest, CopiesTheChosenPackagesAndRegistersAfterFinish) {
  int position = -1;
  bool prevDisabled = false;
  const TSetupRunner runner =
      Run({"TStartFrm", TPress::Next,
           [&](QDialog& dialog) {
             auto& page = static_cast<TStartFrm&>(dialog);
             // Once the step ran, the bar and the buttons as the page leaves them.
             QObject::connect(&page, &QDialog::finished, [&page, &position, &prevDisabled] {
               position = page.ProgressBar->value();
               prevDisabled = !page.PreButton->isEnabled();
             });
           }},
          {{"TCompleteFrm", TPress::Next, nullptr}});
  EXPECT_EQ(runner.Shown.back(), "TCompleteFrm");
  const std::string folder = Destination + "/";
  // Toldan is chosen, Brevan is not: its package is neither counted nor extracted.
  EXPECT_TRUE(fs::exists(folder + "Toldan"));
  EXPECT_FALSE(fs::exists(folder + "Brevan"));
  EXPECT_EQ(fs::status(folder + "Toldan").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_EQ(position, 100) << "four entries: the bar advances by 25 on each";
  EXPECT_TRUE(prevDisabled);
  // The registration after Finish: the desktop entry recorded after the files, and
  // the restart notice.
  const std::string desktop = (Home / "Desktop" / "Toldan.desktop").string();
  EXPECT_TRUE(fs::exists(desktop));
  const std::vector<std::string> recorded = Recorded();
  ASSERT_GE(recorded.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(recorded.begin(), recorded.begin() + 5),
            (std::vector<std::string>{folder + "System/", folder + "System/Geomira.so", folder + "Library/SysConf.xml",
                                      folder + "Toldan", desktop}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Please Restart Computer After Installed"}));
  EXPECT_FALSE(Form->isVisible());
}

// Cancel pressed while the copy runs: Yes stops it and ends the installer, No lets
// it go on to the completion page.
TEST_F(CopyTest, CancelWhileCopying) {
  struct Case {
    const char* name;
    platform::MsgResult answer;
    std::vector<std::string> shown;
    int cancelled;
  };
  const Case cases[] = {
      {"Yes", platform::MsgResult::Yes, {"TAcceptProtelFrm", "TDesFrm", "TPrePareFrm", "TStartFrm"}, 1},
      {"No", platform::MsgResult::No,
       {"TAcceptProtelFrm", "TDesFrm", "TPrePareFrm", "TStartFrm", "TCompleteFrm"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Destination);
    Boxes.Clear();
    const TSetupRunner runner =
        Run({"TStartFrm", TPress::Next,
             [&](QDialog& dialog) {
               auto& page = static_cast<TStartFrm&>(dialog);
               // Pressed from the event loop that the copy step keeps running.
               QTimer::singleShot(0, &page, [this, &page, &c] {
                 EXPECT_TRUE(page.Copying());
                 Boxes.Push(c.answer);
                 page.CancelButton->click();
               });
             }},
            {{"TCompleteFrm", TPress::CloseBox, nullptr}});
    EXPECT_EQ(runner.Shown, c.shown);
    EXPECT_EQ(Form->GetState().Cancelled, c.cancelled);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front(), "Do you want to exit");
    if (c.cancelled) {
      EXPECT_LT(Recorded().size(), 4u) << "the extraction stopped";
      // Nothing is left: no records, not the destination the wizard made.
      EXPECT_FALSE(fs::exists(Destination)) << testing::ReadFile(Destination + "/UnInstall.Ini");
      EXPECT_EQ(testing::TempHome::Listing(Root), (std::set<std::string>{"home", "media", "media/Brevan.zip",
                                                                          "media/Common.zip", "media/SetUp.Ini",
                                                                          "media/Toldan.zip"}));
    } else
      EXPECT_TRUE(fs::exists(Destination + "/Toldan"));
  }
}

// A message box that notes where the copy page's progress bar stands while it is up.
class BarWatchingBox : public platform::ScriptedMessageBox {
 public:
  explicit BarWatchingBox(QWidget& form) : Form(form) {}
  platform::MsgResult Ask(const platform::MessageRequest& request) override {
    const auto* bar = Form.findChild<QProgressBar*>("ProgressBar");
    Bars.push_back(bar ? bar->value() : -1);
    return ScriptedMessageBox::Ask(request);
  }
  QWidget& Form;
  std::vector<int> Bars;
};

// A package that cannot be read fails the copy: the bar goes back to the start
// while the message says why, the completion page says that nothing was
// installed, Finish registers nothing, and no folder is left.
TEST_F(CopyTest, AFailedCopyInstallsAndRegistersNothingAndTheCompletionPageSaysSo) {
  Write(Media / "Damaged.zip", "PK no archive");
  Write(Media / "SetUp.Ini", "[File]\r\nnum1=Common.zip\r\nNum8=Toldan.zip\r\nNum11=Damaged.zip\r\n");
  BarWatchingBox box(*Form);
  platform::ScopedMessageBoxHandler scope(&box);
  std::string paragraph;
  const TSetupRunner runner =
      Run({"TStartFrm", TPress::Next, nullptr},
          {{"TCompleteFrm", TPress::Next, [&](QDialog& page) {
              paragraph = page.findChild<QLabel*>("InfoLabel")->text().toStdString();
            }}});
  EXPECT_EQ(runner.Shown.back(), "TCompleteFrm");
  EXPECT_EQ(paragraph, SetupTexts("English").FailedText);
  EXPECT_FALSE(fs::exists(Destination));
  EXPECT_FALSE(fs::exists(Home / "Desktop" / "Toldan.desktop"));
  ASSERT_EQ(box.Asked().size(), 1u) << "no restart notice";
  EXPECT_NE(box.Asked()[0].Text.find("Damaged.zip is no readable zip archive"), std::string::npos)
      << box.Asked()[0].Text;
  EXPECT_EQ(box.Bars, std::vector<int>{0}) << "the bar stood at 100 while nothing was installed";
  EXPECT_EQ(box.Asked()[0].Caption, SetupTexts("English").Caption);
  EXPECT_EQ(box.Asked()[0].Icon, platform::MsgIcon::Warning);
}

// A setup again with one module over an installation of every module, after the
// user saved a part into the default symbol library: the library is kept, the
// setup's version goes beside it, the completion page names it; the uninstaller
// then keeps it too and says so.
TEST_F(CopyTest, ASetupAgainKeepsTheLibraryTheUserSavedAndTheUninstallerToo) {
  const std::string library = "Library/Miscellaneous Devices.Symvar";
  testing::MakeZip(Media / "Library.zip", {testing::FileEntry(library, "shipped parts")});
  testing::MakeZip(Media / "Symvar.zip", {testing::FileEntry("Symvar", "#!/bin/sh\n", 0755)});
  testing::MakeZip(Media / "UnInstall.zip", {testing::FileEntry("UnInstall", "#!/bin/sh\n", 0755)});
  Write(Media / "SetUp.Ini",
        "[File]\r\nnum1=Common.zip\r\nnum3=Library.zip\r\nNum7=Symvar.zip\r\nNum8=Toldan.zip\r\n"
        "Num9=Brevan.zip\r\nNum12=UnInstall.zip\r\n");
  std::vector<std::string> paragraphs;
  const auto completion = [&](QDialog& page) {
    paragraphs.push_back(page.findChild<QLabel*>("InfoLabel")->text().toStdString());
  };
  const auto everything = [](QDialog& dialog) {
    auto& page = static_cast<TPrePareFrm&>(dialog);
    for (QCheckBox* box : {page.ToldanCheckBox, page.SymvarCheckBox, page.BrevanCheckBox, page.FotrelCheckBox})
      box->setChecked(true);
  };
  Run({"TStartFrm", TPress::Next, nullptr}, {{"TCompleteFrm", TPress::Next, completion}}, everything);
  const std::string saved = Destination + "/" + library;
  ASSERT_EQ(testing::ReadFile(saved), "shipped parts");
  ASSERT_TRUE(fs::exists(Destination + "/Brevan"));
  Write(saved, "shipped parts and the user's part");

  // The setup started again: the schematic editor alone (the default).
  Form = std::make_unique<TMainForm>();
  Run({"TStartFrm", TPress::Next, nullptr}, {{"TCompleteFrm", TPress::Next, completion}});
  EXPECT_EQ(testing::ReadFile(saved), "shipped parts and the user's part");
  EXPECT_EQ(testing::ReadFile(saved + ".shipped"), "shipped parts");
  const TSetupTexts& texts = SetupTexts("English");
  EXPECT_EQ(paragraphs, (std::vector<std::string>{texts.CompleteText, std::string(texts.CompleteText) + "\n\n" +
                                                                          texts.KeptText + "\n" + saved}));

  Boxes.Clear();
  Boxes.Push(platform::MsgResult::Yes);
  std::string closing;
  EXPECT_EQ(uninstall::RunUninstall(Destination + "/", Destination + "/UnInstall", "English", &closing),
            uninstall::TRunResult::Removed);
  EXPECT_EQ(testing::ReadFile(saved), "shipped parts and the user's part");
  for (const char* gone : {"/Toldan", "/Brevan", "/Symvar", "/UnInstall", "/UnInstall.Ini"})
    EXPECT_FALSE(fs::exists(Destination + gone)) << gone;
  EXPECT_FALSE(fs::exists(saved + ".shipped"));
  EXPECT_NE(closing.find("These files were changed after the installation and were kept:\n" + saved),
            std::string::npos)
      << closing;
}

// Two installations in one home: a setup into "Zentrio Suite", then one into
// "Second Suite" that wrote the menu entries and file types anew for itself.
class TwoInstallsTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    Menu = Home / "data/applications/Zentrio";
    Package = Home / "data/mime/packages" / std::string(kMimePackageName);
    List = Home / "config/mimeapps.list";
    testing::MakeZip(Media / "UnInstall.zip", {testing::FileEntry("UnInstall", "#!/bin/sh\n", 0755)});
    Write(Media / "SetUp.Ini", "[File]\r\nnum1=Common.zip\r\nNum8=Toldan.zip\r\nNum12=UnInstall.zip\r\n");
    Run({"TStartFrm", TPress::Next, nullptr}, {{"TCompleteFrm", TPress::Next, nullptr}});
    First = Destination;
    ASSERT_TRUE(fs::exists(First + "/Toldan"));
    Destination = (Root / "Second Suite").string();
    Form = std::make_unique<TMainForm>();
    Run({"TStartFrm", TPress::Next, nullptr}, {{"TCompleteFrm", TPress::Next, nullptr}});
    ASSERT_TRUE(fs::exists(Destination + "/Toldan"));
    ASSERT_TRUE(Starts("Toldan", Destination));
    ASSERT_TRUE(fs::exists(Package));
    Defaults = testing::ReadFile(List);
    ASSERT_NE(Defaults.find("application/x-toldan=Zentrio-Toldan.desktop"), std::string::npos);
    Boxes.Clear();
  }
  // Whether the menu entry of `program` starts it from `folder`.
  bool Starts(const std::string& program, const std::string& folder) const {
    const std::string exec = "Exec=\"" + folder + "/" + program + "\" %f";
    return testing::ReadFile(Menu / (program + ".desktop")).find(exec) != std::string::npos;
  }
  std::string Uninstall(const std::string& folder) {
    Boxes.Push(platform::MsgResult::Yes);
    std::string closing;
    EXPECT_EQ(uninstall::RunUninstall(folder + "/", folder + "/UnInstall", "English", &closing),
              uninstall::TRunResult::Removed);
    EXPECT_FALSE(fs::exists(folder));
    return closing;
  }
  void ExpectNothingLeft() {
    EXPECT_FALSE(fs::exists(Menu));
    EXPECT_FALSE(fs::exists(Package));
    EXPECT_EQ(testing::ReadFile(List).find("Zentrio-Toldan.desktop"), std::string::npos);
  }

  std::string First, Defaults;
  fs::path Menu, Package, List;
};

// The earlier installation's uninstaller leaves the later one's entries, types and
// defaults, naming the entries it left; the later one's then removes them.
TEST_F(TwoInstallsTest, TheEarlierOnesUninstallerLeavesTheLaterOnesEntries) {
  const std::string closing = Uninstall(First);
  EXPECT_TRUE(Starts("Toldan", Destination));
  EXPECT_TRUE(Starts("UnInstall", Destination));
  EXPECT_TRUE(fs::exists(Package));
  EXPECT_EQ(testing::ReadFile(List), Defaults);
  const std::string entry = (Menu / "Toldan.desktop").string();
  EXPECT_NE(closing.find(entry), std::string::npos) << closing;
  EXPECT_EQ(closing.find(entry), closing.rfind(entry)) << "named once: " << closing;
  Uninstall(Destination);
  ExpectNothingLeft();
}

// The later installation's uninstaller gives the earlier one its entries back,
// with the types and defaults they open; the earlier one's then removes them.
TEST_F(TwoInstallsTest, TheLaterOnesUninstallerGivesTheEarlierOneItsEntriesBack) {
  Uninstall(Destination);
  EXPECT_TRUE(Starts("Toldan", First));
  EXPECT_TRUE(Starts("UnInstall", First));
  EXPECT_TRUE(fs::exists(Package));
  EXPECT_EQ(testing::ReadFile(List), Defaults);
  Uninstall(First);
  ExpectNothingLeft();
}

}  // namespace
}  // namespace setup
