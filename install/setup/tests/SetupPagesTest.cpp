// The installer's pages one by one, offscreen: the language chosen from the
// locale, every caption in both languages, the read-me page's file and the
// folder dialog.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "install/setup/AcceptDialog.h"
#include "install/setup/SetUpDir.h"
#include "install/setup/SetupTexts.h"
#include "install/setup/StartDialog.h"
#include "install/setup/WelcomeDialog.h"
#include "install/setup/tests/SetupTestSupport.h"

namespace setup {
namespace {

// Adds nothing to SetupFixture; Environment, Boxes, Media, Root and Home used in the tests below
// come from there.
class PagesTest : public testing::SetupFixture {};

// The caption a user reads on a widget, whichever property holds it. Check boxes and push buttons
// are both QAbstractButton. Any other widget, and a null pointer too, gives "?", which matches no
// expected caption and so fails a comparison instead of passing as empty.
std::string Text(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text().toStdString();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text().toStdString();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title().toStdString();
  return "?";
}

// Chinese stands for the simplified script only: "zh" alone, or with CN, SG or Hans, whatever
// encoding or modifier follows. TW, HK and Hant fall to English, as does every locale here that is
// not Chinese, the empty one included. A plain TEST is enough because the locale is passed in and
// no environment is read.
TEST(SetupLanguage, OfLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "Chinese"}, {"zh_CN", "Chinese"},   {"zh_SG.GBK", "Chinese"},  {"zh_Hans", "Chinese"},
      {"zh_Hans_CN", "Chinese"},  {"zh", "Chinese"},      {"zh_CN.GB2312@x", "Chinese"},
      {"zh_TW.UTF-8", "English"}, {"zh_HK", "English"},   {"zh_Hant", "English"},    {"en_US.UTF-8", "English"},
      {"de_DE", "English"},       {"C", "English"},       {"POSIX", "English"},      {"", "English"},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

// The first of the three variables that is set and not empty decides alone. In the second row
// LC_ALL is English, so the two Chinese values after it count for nothing; in the fourth the two
// empty strings are passed over and LANG decides.
TEST_F(PagesTest, SystemLanguageTakesLcAllThenLcMessagesThenLang) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "Chinese"},
      {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "English"},
      {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "Chinese"},
      {"", "", "zh_CN.UTF-8", "Chinese"},
      {nullptr, nullptr, "zh_TW.UTF-8", "English"},
      {nullptr, nullptr, nullptr, "English"},
  };
  // A null pointer becomes nullopt and not an empty string, so that the table can tell the two
  // cases apart; building a std::string from null would be undefined.
  const auto value = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
  // Each round sets all three variables, so no value of the row before can decide the result.
  for (const Case& c : cases) {
    Environment.Set("LC_ALL", value(c.all));
    Environment.Set("LC_MESSAGES", value(c.messages));
    Environment.Set("LANG", value(c.lang));
    EXPECT_EQ(SystemLanguage(), c.language) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-");
  }
}

// Every caption of every page, chosen by the locale the welcome form starts in.
TEST_F(PagesTest, CaptionsByLocale) {
  // What one locale must show: the frame shared by all pages, and the controls found on single
  // pages.
  struct Language {
    const char* locale;
    std::vector<std::string> frame;  // window caption, title, Prev, Next, Cancel
    std::vector<std::pair<const char*, std::string>> controls;  // (page class / object, text)
  };
  // The CompleteButton row has to stay last in both tables: the loop below takes the completion
  // page's Next caption from the last entry.
  const std::vector<std::pair<const char*, std::string>> english = {
      {"TAcceptProtelFrm/AcceptCheckBox", "Accept"},
      {"TAcceptProtelFrm/ReadMeLabel", "Read me"},
      {"TDesFrm/PathLabel", "Path"},
      {"TDesFrm/DesDirButton", "Brouse..."},
      {"TPrePareFrm/ModuleGroupBox", "Please choose the installtion of software module(s)"},
      {"TPrePareFrm/ToldanCheckBox", "Toldan"},
      {"TPrePareFrm/SymvarCheckBox", "Symvar"},
      {"TPrePareFrm/BrevanCheckBox", "Brevan"},
      {"TPrePareFrm/FotrelCheckBox", "Fotrel"},
      {"TPrePareFrm/DesktopCheckBox", "Create a shortcut on the desktop after the installation is completed"},
      {"TStartFrm/CopyGroupBox", "Copying"},
      {"TCompleteFrm/CompleteButton", "Finish"},
  };
  const std::vector<std::pair<const char*, std::string>> chinese = {
      {"TAcceptProtelFrm/AcceptCheckBox", "接受"},
      {"TAcceptProtelFrm/ReadMeLabel", "自述文件"},
      {"TDesFrm/PathLabel", "路径"},
      {"TDesFrm/DesDirButton", "浏览..."},
      {"TPrePareFrm/ModuleGroupBox", "请选择安装软件模块"},
      {"TPrePareFrm/ToldanCheckBox", "原理图"},
      {"TPrePareFrm/SymvarCheckBox", "原理图元器件库"},
      {"TPrePareFrm/BrevanCheckBox", "PCB"},
      {"TPrePareFrm/FotrelCheckBox", "PCB元器件库"},
      {"TPrePareFrm/DesktopCheckBox", "安装完成后在桌面创建快捷方式"},
      {"TStartFrm/CopyGroupBox", "拷贝文件"},
      {"TCompleteFrm/CompleteButton", "完成"},
  };
  const std::vector<std::string> englishFrame = {"The installtion of Zentrio software",
                                                 "The installation wizard of Zentrio software", "Prev", "Next",
                                                 "Cancel"};
  const std::vector<std::string> chineseFrame = {"Zentrio软件安装", "Zentrio软件安装向导", "上一步", "下一步",
                                                 "取消"};
  // The zh_TW row expects the English tables, so a traditional Chinese locale must not bring up a
  // mix of both languages.
  const Language languages[] = {
      {"zh_CN.UTF-8", chineseFrame, chinese},
      {"zh_TW.UTF-8", englishFrame, english},
      {"en_US.UTF-8", englishFrame, english},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(language.locale);
    Environment.Set("LC_ALL", language.locale);
    // Built after LC_ALL is set, because its constructor reads the system language; a later change
    // of the variable would not reach it.
    TMainForm form;
    const auto frame = [](const TSetupFrame& page) {
      return std::vector<std::string>{page.windowTitle().toStdString(), Text(page.TitleLabel), Text(page.PreButton),
                                      Text(page.NextButton), Text(page.CancelButton)};
    };
    EXPECT_EQ(frame(form), language.frame);
    EXPECT_FALSE(Text(form.WelcomeLabel).empty());
    // Declared after the form, so the pages are deleted first. They are also the form's children,
    // and a form deleted before them would delete them a second time.
    std::vector<std::unique_ptr<TSetupPage>> pages;
    // Steps 2 to 6, the five for which CreatePage returns a page, so the result is used without a
    // null check.
    for (std::int32_t step = kReadMeStep; step <= kCompleteStep; ++step) {
      pages.push_back(form.CreatePage(step));
      pages.back()->Initialize(form.GetState());
      // A copy, since the completion page differs in one place: index 3, the Next button, reads
      // "Finish" or its Chinese counterpart there.
      std::vector<std::string> expected = language.frame;
      if (step == kCompleteStep) expected[3] = language.controls.back().second;
      EXPECT_EQ(frame(*pages.back()), expected) << pages.back()->objectName().toStdString();
    }
    for (const auto& [path, text] : language.controls) {
      // The path is split at the slash: "TDesFrm/PathLabel" looks for the child PathLabel on the
      // page whose object name is TDesFrm.
      const std::string name = path;
      const std::string pageName = name.substr(0, name.find('/'));
      const QString object = QString::fromStdString(name.substr(name.find('/') + 1));
      // Stays null when no page has that name or the page has no such child; the assertion below
      // then ends the test and names the path.
      const QWidget* control = nullptr;
      for (const auto& page : pages)
        if (page->objectName().toStdString() == pageName) control = page->findChild<QWidget*>(object);
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(Text(control), text) << name;
    }
    // The paragraphs of the destination, copy and completion pages are there.
    for (const auto& page : pages)
      if (auto* info = page->findChild<QLabel*>("InfoLabel")) EXPECT_FALSE(Text(info).empty());
  }
}

TEST_F(PagesTest, CancelAsksInTheLanguage) {
  Environment.Set("LC_ALL", "zh_CN.UTF-8");
  TMainForm form;
  // Queued before the call, because the question is asked and answered inside CancelButtonClick.
  // No makes it return before it removes folders or closes the window.
  Boxes.Push(platform::MsgResult::No);
  form.CancelButtonClick();
  // An assertion, as the next line reads the first question and needs one to be there.
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text, "是否要退出安装程序");
}

TEST_F(PagesTest, ReadMeFile) {
  struct Case {
    const char* name;
    const char* locale;
    const char* file;  // nullptr: none
    std::string bytes;
    std::string shown;
  };
  // The file is chosen by language, its name matched in any letter case, and a missing one leaves
  // the memo empty. In the code page 936 row the first byte, 0xB0, cannot begin a UTF-8 character,
  // so the expected text appears only if the page reads the bytes in the other encoding.
  const Case cases[] = {
      {"English", "en_US.UTF-8", "EnglishAccept.txt", "Read this.\nThen accept.", "Read this.\nThen accept."},
      {"Chinese in UTF-8", "zh_CN.UTF-8", "ChineseAccept.txt", "安装说明", "安装说明"},
      // "安装" in code page 936.
      {"Chinese in code page 936", "zh_CN.UTF-8", "ChineseAccept.txt", "\xB0\xB2\xD7\xB0", "安装"},
      {"the name in another letter case", "en_US.UTF-8", "englishaccept.TXT", "Any case.", "Any case."},
      {"the other language's file only", "zh_TW.UTF-8", "ChineseAccept.txt", "安装说明", ""},
      {"missing", "en_US.UTF-8", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one media folder, so every spelling is removed first. Otherwise the
    // englishaccept.TXT of the fourth row would still be there for the fifth, which runs in
    // English and expects an empty memo.
    for (const char* name : {"EnglishAccept.txt", "ChineseAccept.txt", "englishaccept.TXT"})
      std::filesystem::remove(Media / name);
    if (c.file) Write(Media / c.file, c.bytes);
    Environment.Set("LC_ALL", c.locale);
    TMainForm form;
    // Stands alone, without the wizard loop; it needs only the form's state, which carries the
    // language.
    TAcceptProtelFrm page;
    page.Initialize(form.GetState());
    EXPECT_EQ(page.ReadMeMemo->toPlainText().toStdString(), c.shown);
    EXPECT_FALSE(page.NextButton->isEnabled());
    // One click ticks the box, which starts unticked with Next disabled, even in the rows where no
    // text is shown.
    page.AcceptCheckBox->click();
    EXPECT_TRUE(page.NextButton->isEnabled()) << "the accept box enables Next, read-me or not";
  }
}

TEST_F(PagesTest, FolderDialog) {
  const std::filesystem::path base = Root / "tree";
  // Beta is made before alpha, so the order expected below comes from sorting and not from the
  // order of creation.
  std::filesystem::create_directories(base / "beta");
  std::filesystem::create_directories(base / "alpha");
  std::filesystem::create_directories(base / ".hidden");
  Write(base / "file.txt", "x");
  TDirFrm dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "The destination directory");
  // Given with a slash at the end; the path box must show the folder without it.
  dialog.SetDirectory(base.string() + "/");
  EXPECT_EQ(dialog.GetPath(), base.string()) << "every change of the folder list goes into the path box";
  std::vector<std::string> rows;
  for (int i = 0; i < dialog.DirectoryListBox->count(); ++i)
    rows.push_back(dialog.DirectoryListBox->item(i)->text().trimmed().toStdString());
  // Guards the step back by three from the end below, which would leave the vector if it had fewer
  // rows.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows.front(), "/");
  // Only the first row and the last three are compared, since the folders between "/" and "tree"
  // depend on where the test's root lies.
  EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
            (std::vector<std::string>{"tree", "alpha", "beta"}))
      << "the folder, then its subfolders; no files, no hidden folders";
  // Opening a subfolder makes it current.
  emit dialog.DirectoryListBox->itemActivated(dialog.DirectoryListBox->item(dialog.DirectoryListBox->count() - 1));
  // The last row was beta, as the comparison above has shown.
  EXPECT_EQ(dialog.GetPath(), (base / "beta").string());
  EXPECT_EQ(dialog.DriveComboBox->count(), 1);
  // Called directly, as a box with a single entry offers no other one to choose; the dialog then
  // goes to the root folder.
  dialog.DriveComboBoxChange();
  EXPECT_EQ(dialog.GetPath(), "/");
}

}  // namespace
}  // namespace setup

namespace setup {
namespace {

// Pictures of every page in both languages, for a person to look at, when
// SUITE_SHOTS names a folder.
TEST_F(PagesTest, Screenshots) {
  // Empty when the variable is not set. The pages are still drawn and checked then, but no picture
  // is saved. QImage does not create folders, so a named one must exist already.
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  Write(Media / "EnglishAccept.txt", "The Zentrio suite: the schematic editor Toldan, the symbol library editor "
                                     "Symvar, the board editor Brevan and the footprint library editor Fotrel.\n");
  Write(Media / "ChineseAccept.txt",
        "Zentrio软件：原理图编辑器、原理图元器件库编辑器、PCB编辑器和PCB元器件库编辑器。\n");
  for (const char* locale : {"en_US.UTF-8", "zh_CN.UTF-8"}) {
    Environment.Set("LC_ALL", locale);
    // Begins the file names: the modules page in Chinese is saved as setup_zh_4_modules.png.
    const std::string prefix = std::string("setup_") + (locale[0] == 'z' ? "zh" : "en");
    TMainForm form;
    // Plain pointers: the form, the pages and the folder dialog all live until the end of the
    // round, after the last picture.
    std::vector<std::pair<QWidget*, std::string>> shots = {{&form, "1_welcome"}};
    std::vector<std::unique_ptr<TSetupPage>> pages;
    // Indexed by the step less kReadMeStep, as is the list of pages: the copy step, 5, gives index
    // 3 and "5_copy".
    const char* names[] = {"2_readme", "3_destination", "4_modules", "5_copy", "6_complete"};
    for (std::int32_t step = kReadMeStep; step <= kCompleteStep; ++step) {
      pages.push_back(form.CreatePage(step));
      pages.back()->Initialize(form.GetState());
      shots.push_back({pages.back().get(), names[step - kReadMeStep]});
    }
    // The cast holds because CreatePage makes a TStartFrm for the copy step.
    auto& copy = static_cast<TStartFrm&>(*pages[kCopyStep - kReadMeStep]);
    // No copy runs here, so the labels and the bar are set by hand to show the page as in the
    // middle of one.
    copy.SetSourceLabel("/media/cdrom/Toldan...");
    copy.SetDestinationLabel("/home/user/.local/s...");
    copy.SetProgressPosition(42);
    TDirFrm folders;
    folders.SetDirectory(Home.string());
    shots.push_back({&folders, "7_folders"});
    for (const auto& [widget, name] : shots) {
      widget->show();
      // Lets the events that showing the widget has queued run before its picture is taken.
      QApplication::processEvents();
      const QImage image = widget->grab().toImage();
      EXPECT_FALSE(image.isNull()) << name;
      if (!folder.isEmpty())
        image.save(QString::fromUtf8(folder) + "/" + QString::fromStdString(prefix + "_" + name) + ".png");
      widget->hide();
    }
  }
}

}  // namespace
}  // namespace setup
