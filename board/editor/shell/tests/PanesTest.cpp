// The main window's panes, offscreen: the board browser listing and selecting
// the active board's components and nets, safe after deletes, undo and a switch
// of documents; the library pane's selector with libraries of other kinds among
// the installed ones; the language list and the captions a language sets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDockWidget>
#include <QMenuBar>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/editor/dialogs/tests/FootprintLibraryFiles.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

namespace fs = std::filesystem;

class PanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    Folder = std::make_unique<testing::TTempFolder>();
    // A language folder of its own, with the built English table in it.
    fs::create_directories(Folder->Path / "System" / "languages");
    fs::copy_file(fs::path(SUITE_PROGRAM_DIR) / "System" / "languages" / "Tessaravonk_English.cap",
                  Folder->Path / "System" / "languages" / "Tessaravonk_English.cap");
    platform::SetProgramFolder(Folder->Path.string());
    Form = std::make_unique<TMainForm>(QStringList{}, false);
    Form->show();
  }
  void TearDown() override {
    Form.reset();
    platform::SetProgramFolder("");
  }

  TImgBrevanFrame& Board(std::initializer_list<const char*> designators) {
    Form->NewClick();
    TImgBrevanFrame& frame = Form->Document(Form->DocumentCount() - 1)->Frame();
    for (const char* d : designators) frame.GetDatabase()->AddNewComponent()->GetDesignator().SetText(d);
    return frame;
  }
  static std::vector<std::string> Column(const QTreeWidget* list, int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts.push_back(list->topLevelItem(i)->text(column).toStdString());
    return texts;
  }
  void ListAll() {
    QTreeWidget* classes = Form->GetFirstClassListView();
    classes->setCurrentItem(classes->topLevelItem(0));
    Form->FirstClassListViewClick();
  }
  void Click(QTreeWidget* list, const std::string& caption) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->text(0).toStdString() == caption) list->setCurrentItem(list->topLevelItem(i));
    if (list == Form->GetSecListView()) Form->SecListViewClick();
    else Form->ThirdListViewClick();
  }
  static std::vector<std::string> Selected(TImgBrevanFrame& frame) {
    std::vector<std::string> names;
    TBrevanSelection& set = *frame.GetSelectDatabase();
    for (std::int32_t i = 0; i < set.GetSelectedComponentCount(); ++i)
      names.push_back(set.GetSelectedComponent(i)->GetDesignator().GetText());
    return names;
  }

  std::unique_ptr<testing::TTempFolder> Folder;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler BoxScope{&Boxes};
  std::unique_ptr<TMainForm> Form;
};

TEST_F(PanesTest, ComponentRowsSurviveDeleteAndUndo) {
  TImgBrevanFrame& frame = Board({"R2", "R1", "C1", "R1"});
  Form->GetPcbComboBox()->setCurrentIndex(1);
  ListAll();
  // One row per designator (the first found), sorted by caption.
  EXPECT_EQ(Column(Form->GetSecListView(), 0), (std::vector<std::string>{"C1", "R1", "R2"}));
  Click(Form->GetSecListView(), "R2");
  EXPECT_EQ(Selected(frame), std::vector<std::string>{"R2"});

  // The selected R2 is deleted: its row stays but names nothing now.
  frame.DeleteSelection();
  ASSERT_EQ(frame.GetDatabase()->GetComponentSystem().FindClassByID(0)->FindComponentByDesignator("R2"), nullptr);
  Click(Form->GetSecListView(), "R2");
  EXPECT_TRUE(Selected(frame).empty());
  EXPECT_EQ(Form->GetThirdListView()->topLevelItemCount(), 0);

  // Undo brings R2 back (a new object): the same row finds it again.
  frame.Undo();
  Click(Form->GetSecListView(), "R2");
  EXPECT_EQ(Selected(frame), std::vector<std::string>{"R2"});
  Click(Form->GetSecListView(), "C1");
  EXPECT_EQ(Selected(frame), std::vector<std::string>{"C1"});
  // PANES_SCREENSHOT names a picture of the window in this state, to look at.
  if (const char* shot = std::getenv("PANES_SCREENSHOT")) Form->grab().save(shot);
}

TEST_F(PanesTest, RowsOfAnotherDocumentAreDroppedNotUsed) {
  TImgBrevanFrame& first = Board({"U1", "U2"});
  Form->GetPcbComboBox()->setCurrentIndex(1);
  ListAll();
  ASSERT_EQ(Form->GetSecListView()->topLevelItemCount(), 2);
  // A second board with components of the same ids becomes active.
  TImgBrevanFrame& second = Board({"X1", "X2"});
  Click(Form->GetSecListView(), "U2");
  EXPECT_TRUE(Selected(second).empty());
  EXPECT_EQ(Form->GetSecListView()->topLevelItemCount(), 0);
  // Closing the document that filled the lists lists the board left in front,
  // and a click on a row selects on that board.
  ListAll();
  ASSERT_EQ(Column(Form->GetSecListView(), 0), (std::vector<std::string>{"X1", "X2"}));
  Boxes.Push(platform::MsgResult::No);
  ASSERT_TRUE(Form->Document(1)->close());
  ASSERT_EQ(Column(Form->GetSecListView(), 0), (std::vector<std::string>{"U1", "U2"}));
  Click(Form->GetSecListView(), "U2");
  EXPECT_EQ(Selected(first), (std::vector<std::string>{"U2"}));
}

TEST_F(PanesTest, NetRowsShowCountsAndRoutedLength) {
  TImgBrevanFrame& frame = Board({});
  TSingleNet* gnd = frame.GetDatabase()->GetNetSystem().AddNewNet();
  gnd->SetName("GND");
  frame.GetDatabase()->GetNetSystem().AddNewNet()->SetName("VCC");
  EXPECT_EQ(Form->GetPcbComboBox()->currentText(), "Nets");
  ListAll();
  EXPECT_EQ(Column(Form->GetSecListView(), 0), (std::vector<std::string>{"GND", "VCC"}));
  EXPECT_EQ(Column(Form->GetSecListView(), 1), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(Column(Form->GetSecListView(), 2), (std::vector<std::string>{"0mils", "0mils"}));
  // A net with neither pads nor tracks selects nothing and lists nothing.
  Click(Form->GetSecListView(), "GND");
  EXPECT_EQ(frame.GetSelectDatabase()->GetObjectCount(), 0);
  EXPECT_EQ(Form->GetThirdListView()->topLevelItemCount(), 0);
}

TEST_F(PanesTest, LibrarySelectorMapsEntriesToLibraryNumbers) {
  const fs::path libs = Folder->Path / "libs";
  testing::WriteLibrary(libs / "first.Fotrel", {"RES0805", "RES1206"});
  testing::WriteLibrary(libs / "second.Fotrel", {"SO8", "SOT23", "QFP44"});
  std::ofstream(libs / "parts.Symvar") << "";
  TEFotrelStack& installed = Form->GetFilesystem().GetLibraryStack();
  installed.Clear();
  installed.AddFile(libs.string() + "/", "parts.Symvar");   // number 1: not a footprint library
  installed.AddFile(libs.string() + "/", "first.Fotrel");   // 2
  installed.AddFile(libs.string() + "/", "second.Fotrel");  // 3
  Form->FillLibrarySelector();
  QComboBox* selector = Form->GetLibrarySelector();
  ASSERT_EQ(selector->count(), 2);
  EXPECT_EQ(selector->itemText(0), "first.Fotrel");
  EXPECT_EQ(Form->GetCurrentLibrary(), 2);
  EXPECT_EQ(Column(Form->GetLibComListView(), 0), (std::vector<std::string>{"RES0805", "RES1206"}));
  // The second entry is library 3, not 2.
  Form->LibrarySelectorChange(1);
  EXPECT_EQ(Form->GetCurrentLibrary(), 3);
  // The library keeps its footprints by name.
  EXPECT_EQ(Column(Form->GetLibComListView(), 0), (std::vector<std::string>{"QFP44", "SO8", "SOT23"}));
  Form->SelectLibrary(2);
  EXPECT_EQ(selector->currentIndex(), 0);
  EXPECT_EQ(Column(Form->GetLibComListView(), 0), (std::vector<std::string>{"RES0805", "RES1206"}));
  // A number with no library leaves the list empty; a symbol library lists nothing.
  Form->SelectLibrary(9);
  EXPECT_EQ(Form->GetLibComListView()->topLevelItemCount(), 0);
  Form->SelectLibrary(1);
  EXPECT_EQ(Form->GetLibComListView()->topLevelItemCount(), 0);
  installed.Clear();
}

TEST_F(PanesTest, LanguagesAreListedAndApplied) {
  const fs::path languages = Folder->Path / "System" / "languages";
  std::ofstream(languages / "Tessaravonk_SimpleChinese.cap")
      << "1\tWenjian\n31\tKu\n32\tBan\n34\tKu...\n3600\tLei\n3610\tMing\n";
  std::ofstream(languages / "Orvellianth_English.cap") << "1\tFile\n";  // another family
  QStringList names = Form->ListLanguages();
  names.sort();
  EXPECT_EQ(names, (QStringList{"English", "SimpleChinese"}));

  ASSERT_TRUE(Form->ApplyLanguage("SimpleChinese"));
  EXPECT_EQ(Form->menuBar()->actions().first()->text(), "Wenjian");
  EXPECT_EQ(Form->GetLibraryPane()->windowTitle(), "Ku");
  EXPECT_EQ(Form->GetBoardPane()->windowTitle(), "Ban");
  EXPECT_EQ(Form->GetMessageListView()->headerItem()->text(0), "Lei");
  EXPECT_EQ(Form->GetLibComListView()->headerItem()->text(0), "Ming");
  EXPECT_EQ(Form->GetHelpFileName(), "help\\PCB_ChineseHelp.chm");

  // A language without a table: the message, and every caption as it was.
  EXPECT_FALSE(Form->ApplyLanguage("TraditionalChinese"));
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_NE(Boxes.Asked()[0].Text.find("Tessaravonk_TraditionalChinese.cap Not Find! The Dialog will use the default "
                                       "language"),
            std::string::npos);
  EXPECT_EQ(Form->GetLibraryPane()->windowTitle(), "Ku");
  EXPECT_EQ(Form->GetHelpFileName(), "help\\PCB_ChineseHelp.chm");

  ASSERT_TRUE(Form->ApplyLanguage("English"));
  EXPECT_EQ(Form->menuBar()->actions().first()->text(), "&File");
  EXPECT_EQ(Form->GetLibraryPane()->windowTitle(), "Pcb Lib");
  EXPECT_EQ(Form->GetMessageListView()->headerItem()->text(0), "Class");
  EXPECT_EQ(Form->GetHelpFileName(), "help\\PCB_EnglishHelp.chm");
}

}  // namespace
}  // namespace board
