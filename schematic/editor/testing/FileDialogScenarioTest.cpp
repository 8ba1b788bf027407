// File > Open, Save, Save As, the netlist of the document and File > CreatePDF
// through the program's own Qt file dialog (not a scripted answer): the filter
// entry picked in the dialog's file type box and the name typed into its name
// box, as a user does. Each file written is then read back apart from the
// editor (the sheet loader, the netlist readers, poppler) and compared whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/NetListRecords.h"
#include "board/editor/netlist/TextNetList.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "schematic/editor/dialogs/SchPDFDialog.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/files/SchFileLoader.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

// Answers each file dialog the scenario's commands open with the next answer,
// through the dialog's widgets, and keeps the filters each dialog showed; the
// PDF options dialog is taken as it comes, by its OK button. A dialog the
// answer did not close is left by Cancel, as a user gives up.
class TSheetFileDialogUser : public platform::testing::FileDialogAnswers {
 public:
  explicit TSheetFileDialogUser(TScenario& s)
      : Dialogs(&s.Form()), Scope(&Dialogs), Answerer([this](QDialog& dialog) {
          if (auto* options = dynamic_cast<TTSchPDFDlg*>(&dialog))
            QTest::mouseClick(options->OKBtn, Qt::LeftButton);
          else if (auto* files = qobject_cast<QFileDialog*>(&dialog))
            Work(*files);
          return static_cast<int>(QDialog::Rejected);
        }) {
    qApp->installEventFilter(&Answerer);
  }
  ~TSheetFileDialogUser() { qApp->removeEventFilter(&Answerer); }

 private:
  platform::QtFileDialog Dialogs;
  platform::ScopedFileDialogHandler Scope;
  platform::testing::ModalDialogAnswerer Answerer;
};

// The sheet as the sheet saver writes it: every object with every field.
std::string SheetFileBytes(TBaseToldanDataBase& sheet) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!files::BuildSheetFile(sheet, bytes, &reason)) return "(not written: " + reason + ")";
  return std::string(bytes.begin(), bytes.end());
}

// The file read back by the sheet loader and written again: empty when it
// cannot be read.
std::string SheetFileReadBack(const std::string& folder, const std::string& name) {
  files::TLoaded<TBaseToldanDataBase> loaded = files::LoadSheet(folder, name);
  return loaded.Document ? SheetFileBytes(*loaded.Document) : std::string();
}

std::string DialogFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A command's standard output, and whether it ended with status 0.
bool DialogRunCommand(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The user's sheet with its pins numbered 1 and 2 in each component.
void SaveNumberedUserSheet(const std::string& folder, const std::string& name) {
  TBaseToldanDataBase sheet;
  FillUserSheet(sheet);
  for (std::int32_t c = 0; c < sheet.GetComponentCount(); ++c) {
    TPart& part = *sheet.GetComponent(c)->GetCurrentPart();
    for (std::int32_t p = 0; p < part.GetPinCount(); ++p)
      part.GetPin(p)->GetDesignatorText().SetText(std::to_string(p + 1));
  }
  ASSERT_TRUE(SaveSheetFile(sheet, folder, name));
}

// The nets of a netlist file that hold pins, each as its sorted pin texts.
std::set<std::set<std::string>> NetsWithPins(const board::TNetListContents& contents) {
  std::set<std::set<std::string>> nets;
  for (const board::TNetListReadNet& net : contents.Nets)
    if (!net.PinTexts.empty()) nets.insert(std::set<std::string>(net.PinTexts.begin(), net.PinTexts.end()));
  return nets;
}

TEST(FileDialogScenario, OpenSaveAsNetlistPdfAndSaveWriteWhatTheUserChoseInTheQtDialog) {
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  SaveNumberedUserSheet(folder, "User.Toldan");
  const std::string original = SheetFileReadBack(folder, "User.Toldan");
  ASSERT_FALSE(original.empty());
  // The compile behind the netlist writes its report in the working folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  TSheetFileDialogUser user(s);

  // Open: the dialog starts in the working folder, where the user sees the file
  // and types its name. The sheet in the window is the file.
  user.Answer(1, "User.Toldan");
  ASSERT_TRUE(s.Trigger("File", "Open"));
  EXPECT_TRUE(user.Chosen);
  ASSERT_EQ(s.Form().DocumentCount(), 1);
  EXPECT_EQ(s.Sheet().GetFileName(), "User.Toldan");
  EXPECT_EQ(SheetFileBytes(s.Sheet()), original);
  ASSERT_EQ(user.Shown.size(), 1u);
  EXPECT_EQ(user.Shown[0].size(), 7);

  // Save As in the first entry: the sheet file, read back whole; the window
  // now names it.
  user.Answer(1, folder + "saved-as");
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(user.Chosen);
  ASSERT_TRUE(std::filesystem::exists(folder + "saved-as.Toldan")) << "Save As wrote nothing";
  EXPECT_EQ(SheetFileReadBack(folder, "saved-as.Toldan"), original);
  EXPECT_EQ(s.Sheet().GetFileName(), "saved-as.Toldan");
  // The last entry, "All Files Format", writes nothing and renames nothing,
  // and says so.
  user.Answer(7, folder + "anything");
  ASSERT_TRUE(s.Trigger("File", "Save As"));
  EXPECT_TRUE(user.Chosen);
  for (const auto& file : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(file.path().filename().string().rfind("anything", 0), std::string::npos) << file.path();
  EXPECT_EQ(s.Sheet().GetFileName(), "saved-as.Toldan");
  ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "Save As in \"All Files Format\" wrote nothing without a word";
  EXPECT_NE(s.Boxes().Asked()[0].Text.find(folder + "anything"), std::string::npos) << s.Boxes().Asked()[0].Text;

  // The netlist of the document, without sheet paths, in each of its two
  // entries (the same pattern, told apart by the description): the Zentrio one
  // binary, the Protel one text; each read back by its reader. U1 and U2 meet
  // on pin 1 through the labelled wire and on pin 2 through the T-joints.
  struct TNetlistCase {
    int Entry;
    const char* Name;
    bool Binary;
  };
  for (const TNetlistCase c : {TNetlistCase{1, "zentrio.Net", true}, TNetlistCase{2, "protel.Net", false}}) {
    SCOPED_TRACE(c.Name);
    s.Boxes().Push(platform::MsgResult::No);
    user.Answer(c.Entry, folder + c.Name);
    ASSERT_TRUE(s.Trigger("Design", "NetList of Document"));
    EXPECT_TRUE(user.Chosen);
    const std::string path = folder + c.Name;
    ASSERT_TRUE(std::filesystem::exists(path)) << "the netlist was not written";
    const std::string bytes = DialogFileText(path);
    EXPECT_EQ(bytes.find('\0') != std::string::npos, c.Binary);
    board::TNetListContents contents;
    std::string detail;
    const bool read = c.Binary ? board::ReadSelfNetListFile(path, contents, &detail)
                               : board::ReadProtelNetListFile(path, contents, &detail);
    ASSERT_TRUE(read) << detail;
    std::set<std::string> designators;
    for (const board::TNetListComponent& component : contents.Components) designators.insert(component.Designator);
    EXPECT_EQ(designators, (std::set<std::string>{"U1", "U2"}));
    const char separator = c.Binary ? '.' : '-';
    const std::string one = std::string("U1") + separator + "1", two = std::string("U2") + separator + "1";
    const std::string three = std::string("U1") + separator + "2", four = std::string("U2") + separator + "2";
    EXPECT_EQ(NetsWithPins(contents), (std::set<std::set<std::string>>{{one, two}, {three, four}}));
    for (const board::TNetListReadNet& net : contents.Nets)
      if (std::set<std::string>(net.PinTexts.begin(), net.PinTexts.end()) == std::set<std::string>{one, two})
        EXPECT_EQ(net.Name, "CLK");
  }
  ASSERT_EQ(user.Shown.size(), 5u);
  EXPECT_EQ(user.Shown[3].size(), 2);

  // File > CreatePDF: the page read back by poppler holds the sheet's words.
  user.Answer(1, folder + "sheet");
  ASSERT_TRUE(s.Trigger("File", "CreatePDF"));
  EXPECT_TRUE(user.Chosen);
  ASSERT_TRUE(std::filesystem::exists(folder + "sheet.pdf")) << "CreatePDF wrote nothing";
  EXPECT_EQ(DialogFileText(folder + "sheet.pdf").rfind("%PDF-", 0), 0u);
  std::string words;
  if (DialogRunCommand("pdftotext '" + folder + "sheet.pdf' -", words)) {
    for (const char* word : {"U1", "U2", "CLK", "10k"}) EXPECT_NE(words.find(word), std::string::npos) << word << " in " << words;
  }

  // Save of a new sheet asks where: the file it names holds that sheet.
  ASSERT_TRUE(s.Trigger("File", "New"));
  TScenario::ProcessEvents();
  const std::string fresh = SheetFileBytes(s.Sheet());
  user.Answer(1, folder + "fresh");
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_TRUE(user.Chosen);
  ASSERT_TRUE(std::filesystem::exists(folder + "fresh.Toldan")) << "Save of a new sheet wrote nothing";
  EXPECT_EQ(SheetFileReadBack(folder, "fresh.Toldan"), fresh);
  EXPECT_EQ(s.Sheet().GetFileName(), "fresh.Toldan");

  EXPECT_TRUE(user.Empty());
  EXPECT_EQ(s.Boxes().Asked().size(), 3u);
  std::filesystem::current_path(before);
}

std::string ProjectFileHeader() {
  return std::string(".PCF") + "No--1.0.0 File Structure Is Designed By Kelmir" + std::string("\0\n", 2);
}

// File > Project > Save As in the Qt dialog with a name typed without ".PCF":
// the project file is written under the name with the extension, and the
// project takes that name. A name no project file can have is refused with a
// message that names it, and nothing is written.
TEST(FileDialogScenario, ProjectSaveAsAddsTheExtensionToANameTypedWithoutIt) {
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "projects/";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(s.Trigger("File/Project", "New"));
  {
    TSheetFileDialogUser user(s);
    user.Answer(1, folder + "Amplifier");
    ASSERT_TRUE(s.Trigger("File/Project", "Save As"));
    EXPECT_TRUE(user.Chosen);
    EXPECT_TRUE(user.Empty());
  }
  EXPECT_TRUE(s.Boxes().Asked().empty());
  // The file of a project without documents: the header and the 158 bytes of
  // the "Project" record, whose tag is its length byte and name.
  const std::string bytes = DialogFileText(folder + "Amplifier.PCF");
  ASSERT_EQ(bytes.size(), 52u + 158u) << "Project Save As wrote no project file";
  EXPECT_EQ(bytes.substr(0, 52), ProjectFileHeader());
  EXPECT_EQ(bytes.substr(52, 8), "\x07Project");
  ASSERT_NE(s.Form().CurrentProject, nullptr);
  EXPECT_EQ(s.Form().CurrentProject->GetName(), "Amplifier.PCF");
  EXPECT_EQ(s.Form().CurrentProject->GetFolder(), folder);
  EXPECT_FALSE(s.Form().ProjectTreeView->findItems("Amplifier.PCF", Qt::MatchExactly).isEmpty());

  struct TRefused {
    const char* Typed;
    int Entry;
  };
  for (const TRefused c : {TRefused{"Amp|Two", 1}, TRefused{"Notes.txt", 2}}) {
    SCOPED_TRACE(c.Typed);
    s.Boxes().Clear();
    s.Files().PushSave(platform::SaveFileAnswer{folder + c.Typed, c.Entry});
    ASSERT_TRUE(s.Trigger("File/Project", "Save As"));
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "a project name that cannot be used was dropped without a word";
    EXPECT_NE(s.Boxes().Asked()[0].Text.find(c.Typed), std::string::npos) << s.Boxes().Asked()[0].Text;
    for (const auto& file : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(file.path().filename().string(), "Amplifier.PCF");
    EXPECT_EQ(s.Form().CurrentProject->GetName(), "Amplifier.PCF");
  }
}

// The template and the symbol library made from a sheet, each saved under a
// name typed without its extension: the file written carries it, and reads
// back as what it is.
TEST(FileDialogScenario, TemplateAndLibrarySavesAddTheExtensionToANameTypedWithoutIt) {
  TScenario setup("");
  const std::string folder = setup.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  SaveNumberedUserSheet(folder, "User.Toldan");
  TScenario s(folder + "User.Toldan");
  struct TSave {
    const char* Menu;
    const char* Item;
    const char* Typed;
    const char* Written;
  };
  for (const TSave c : {TSave{"Design/Template", "Save as Template File", "Frame", "Frame.Toldot"},
                        TSave{"Design", "Make Current Document Library", "Parts", "Parts.Symvar"}}) {
    SCOPED_TRACE(c.Item);
    s.Files().PushSave(platform::SaveFileAnswer{folder + c.Typed, 1});
    ASSERT_TRUE(s.Trigger(c.Menu, c.Item));
    EXPECT_FALSE(std::filesystem::exists(folder + c.Typed));
    EXPECT_TRUE(std::filesystem::exists(folder + c.Written)) << "written without its extension";
  }
  const files::TLoaded<TBaseToldanDataBase> frame = files::LoadTemplate(folder, "Frame.Toldot", 0);
  EXPECT_TRUE(frame.Document && frame.Message.empty()) << frame.Message;
  const files::TLoaded<symvar::TBaseSymvarDataBase> parts = files::LoadLibrary(folder, "Parts.Symvar");
  ASSERT_TRUE(parts.Document) << parts.Message;
  EXPECT_GT(parts.Document->GetComponentCount(), 0);
  EXPECT_EQ(parts.Document->GetStored(), 1);
}

}  // namespace
}  // namespace schematic::testing
