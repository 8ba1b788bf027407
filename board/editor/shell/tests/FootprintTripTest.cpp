// The footprint round trip with the footprint editor, with the link layer's peer
// program standing in for the editor in its own process: the footprint goes out
// through the temporary library and the shared blocks, the answer comes back to
// the main window as a message. Also Save to Library.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <QCoreApplication>
#include <QMenuBar>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/shell/tests/FotrelAnswer.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedBlock.h"
#include "platform/qt/tests/QtTestApp.h"
#include "platform/tests/PeerProcess.h"

namespace board {
namespace {

using namespace std::chrono_literals;
using testing_links::PeerProcess;

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FootprintTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    Folder = std::make_unique<testing::TTempFolder>();
    std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                              Folder->Path / "System");
    platform::SetProgramFolder(Folder->Path.string());
    for (const char* block : {kFotrelNameBlock, kFotrelPathBlock, kFotrelFlagBlock}) platform::SharedBlock::Remove(block);
    Boxes = std::make_unique<platform::ScopedMessageBoxHandler>(&Script);
    Form = std::make_unique<TMainForm>(QStringList{}, true);
    // Two components R1 and R2 of the one footprint "R".
    std::unique_ptr<TBrevanDatabase> board = testing::SmallLiveBoard();
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(board.get(), &snapshot);
    ASSERT_TRUE(SaveBoardFile(snapshot, (Folder->Path / "small.Brevan").string()));
    Form->NewClick();
    Frame = &Form->Document(Form->DocumentCount() - 1)->Frame();
    ASSERT_TRUE(Frame->LoadNativeBoard(Folder->Path.string() + "/", "small.Brevan"));
  }
  void TearDown() override {
    Form.reset();
    Boxes.reset();
    Folder.reset();
    for (const char* block : {kFotrelNameBlock, kFotrelPathBlock, kFotrelFlagBlock}) platform::SharedBlock::Remove(block);
    platform::SetProgramFolder("");
  }

  TPCBComponent* Part(const std::string& designator) {
    return Frame->GetDatabase()->GetComponentSystem().FindClassByID(0)->FindComponentByDesignator(designator);
  }
  static bool Edited(const TPCBComponent* c) {
    return c->GetFootprint()->GetTextCount() == 1 && c->GetFootprint()->GetText(0)->GetText() == "EDITED";
  }
  std::filesystem::path TempLibrary() const { return Folder->Path / kFootprintTripFile; }
  bool Locked() const {
    return Frame->GetEditEnabled() == 0 && !Form->menuBar()->actions().front()->isEnabled() &&
           !Frame->ObjectMenuItems.Item("OpenFotrel").Visible;
  }
  bool Unlocked() const {
    return Frame->GetEditEnabled() == 1 && Form->menuBar()->actions().front()->isEnabled() &&
           Frame->ObjectMenuItems.Item("SavetoLibrary1").Enabled;
  }

  // What the footprint editor does when the user saves: the footprint in the
  // library it was handed gets a text.
  static void EditLibrary(const std::filesystem::path& file) {
    TFotrelDatabase library(0);
    ASSERT_TRUE(library.OpenFile(file.parent_path().string() + "/", file.filename().string()));
    ASSERT_EQ(library.GetFootprintCount(), 1);
    TPCBText label;
    label.SetText("EDITED");
    library.GetFootprint(0)->AddText(&label);
    TPureFotrelDatabase pure(0);
    library.SaveToSnapshot(pure);
    ASSERT_TRUE(SaveFotrelLibrary(pure, file.parent_path().string() + "/", file.filename().string()));
  }
  static void SetFlag(std::uint8_t value) { ASSERT_TRUE(testing::SetFotrelFlag(value)); }
  static std::string Answer(PeerProcess& editor) { return testing::SendFotrelAnswer(editor); }
  // An item of the object popup, with the states the selection gives it.
  QAction* PopupItem(const char* name) {
    Frame->SyncPopupMenus();
    QAction* item = Frame->Fig2OprateMenu->findChild<QAction*>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  // Opens the round trip for R1 with the editor's window listening.
  void OpenForR1(PeerProcess& editor) {
    ASSERT_EQ(editor.ReadLine(5s), "ready");
    Frame->SelectProbedComponent(Part("R1"));
    PopupItem("OpenFotrel")->trigger();  // the object popup's item
    EXPECT_EQ(editor.ReadLine(5s), "got 1026 0 0");
    EXPECT_TRUE(Locked());
    ASSERT_TRUE(std::filesystem::exists(TempLibrary()));
    editor.Line("read\tFotrelMapName\t512");
    EXPECT_EQ(editor.ReadLine(5s), "read R");
    editor.Line("read\tFotrelMapFilePath\t512");
    EXPECT_EQ(editor.ReadLine(5s), "read " + TempLibrary().string());
  }

  testing_links::ScopedRuntimeFolder Runtime;
  std::unique_ptr<testing::TTempFolder> Folder;
  platform::ScriptedMessageBox Script;
  std::unique_ptr<platform::ScopedMessageBoxHandler> Boxes;
  std::unique_ptr<TMainForm> Form;
  TImgBrevanFrame* Frame = nullptr;
};

TEST_F(FootprintTripTest, TheEditedFootprintComesBackOntoTheSelectedComponents) {
  struct Case {
    std::uint8_t flag;
    platform::MsgResult replaceAll;
    bool r1, r2;
  };
  const Case cases[] = {{1, platform::MsgResult::Yes, true, true},
                        {1, platform::MsgResult::No, true, false},
                        {0, platform::MsgResult::Yes, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flag) * 10 + (c.replaceAll == platform::MsgResult::Yes));
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    PeerProcess editor({"--listen", kFotrelMainClass, kFotrelMainCaption});
    OpenForR1(editor);
    EditLibrary(TempLibrary());
    SetFlag(c.flag);
    Script.Clear();
    Script.Push(c.replaceAll);
    EXPECT_EQ(Answer(editor), "sent 0");
    EXPECT_EQ(Edited(Part("R1")), c.r1);
    EXPECT_EQ(Edited(Part("R2")), c.r2);
    // Asked only when the footprint came back saved.
    ASSERT_EQ(Script.Asked().size(), c.flag == 1 ? 1u : 0u);
    if (c.flag == 1) EXPECT_EQ(Script.Asked()[0].Text, " Do you wanto Replace AllComponent With Same FootPrint");
    EXPECT_FALSE(std::filesystem::exists(TempLibrary()));
    EXPECT_TRUE(Unlocked());
  }
}

// The board's whole state as written to a file and read back.
std::unique_ptr<TBrevanDatabase> WrittenAndRead(TBrevanDatabase& board, const std::filesystem::path& folder,
                                                const std::string& name) {
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&board, &snapshot);
  if (!SaveBoardFile(snapshot, (folder / name).string())) return nullptr;
  return OpenBoardFile(folder.string() + "/", name);
}

TEST_F(FootprintTripTest, TheReturnedFootprintIsOneUndoStep) {
  // Pad 1 of the edited footprint lies elsewhere: R1 takes other pad objects,
  // net A's track ended at the pad that moves, and the footprint the board's
  // library gains is R1's alone. Undo gives back the board as opened, Redo the
  // board as the answer left it.
  const std::unique_ptr<TBrevanDatabase> opened = OpenBoardFile(Folder->Path.string() + "/", "small.Brevan");
  ASSERT_NE(opened, nullptr);
  ASSERT_TRUE(testing::CompareBoards(*Frame->GetDatabase(), *opened).Empty());
  PeerProcess editor({"--listen", kFotrelMainClass, kFotrelMainCaption});
  OpenForR1(editor);
  {
    TFotrelDatabase library(0);
    ASSERT_TRUE(library.OpenFile(Folder->Path.string() + "/", kFootprintTripFile));
    library.GetFootprint(0)->GetPad(0)->MoveBy(100000, 50000);
    TPureFotrelDatabase pure(0);
    library.SaveToSnapshot(pure);
    ASSERT_TRUE(SaveFotrelLibrary(pure, Folder->Path.string() + "/", kFootprintTripFile));
  }
  SetFlag(1);
  Script.Clear();
  Script.Push(platform::MsgResult::No);  // R1 only
  const TElecPad* before = Part("R1")->GetPad(0);
  EXPECT_EQ(Answer(editor), "sent 0");
  ASSERT_TRUE(Unlocked());
  TBrevanDatabase& board = *Frame->GetDatabase();
  ASSERT_NE(Part("R1")->GetPad(0), before);
  ASSERT_NE(Part("R1")->GetFootprint(), Part("R2")->GetFootprint());
  const std::unique_ptr<TBrevanDatabase> edited = WrittenAndRead(board, Folder->Path, "edited.Brevan");
  ASSERT_NE(edited, nullptr);
  ASSERT_FALSE(testing::CompareBoards(*edited, *opened).Empty());

  QAction* undo = Form->findChild<QAction*>("Undo1");
  QAction* redo = Form->findChild<QAction*>("Redo1");
  ASSERT_TRUE(undo != nullptr && redo != nullptr);
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo());
  const testing::TBoardDifferences undone = testing::CompareBoards(board, *opened);
  EXPECT_TRUE(undone.Empty()) << undone.Text();
  EXPECT_EQ(Part("R1")->GetFootprint(), Part("R2")->GetFootprint());

  ASSERT_TRUE(redo->isEnabled());
  redo->trigger();
  EXPECT_NE(Part("R1")->GetFootprint(), Part("R2")->GetFootprint());
  const std::unique_ptr<TBrevanDatabase> redone = WrittenAndRead(board, Folder->Path, "redone.Brevan");
  ASSERT_NE(redone, nullptr);
  const testing::TBoardDifferences again = testing::CompareBoards(*redone, *edited);
  EXPECT_TRUE(again.Empty()) << again.Text();
}

TEST_F(FootprintTripTest, AnEditorThatCannotStartClosesTheRoundTripAndSaysWhy) {
  // No editor window listens: the program is started from the program folder.
  Frame->SelectProbedComponent(Part("R1"));
  Frame->OpenFotrelClick();
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_NE(Script.Asked()[0].Text.find("The footprint editor could not be started: "), std::string::npos);
  EXPECT_NE(Script.Asked()[0].Text.find((Folder->Path / "Fotrel").string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(TempLibrary()));
  EXPECT_TRUE(Unlocked());

  // A file that is no program is refused the same way.
  std::ofstream(Folder->Path / "Fotrel") << "not a program";
  Frame->OpenFotrelClick();
  EXPECT_EQ(Script.Asked().size(), 2u);
  EXPECT_TRUE(Unlocked());

  // A program that starts keeps the round trip open for its answer.
  Frame->FotrelProgram = SUITE_LINK_PEER;
  Frame->OpenFotrelClick();
  EXPECT_EQ(Script.Asked().size(), 2u);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(std::filesystem::exists(TempLibrary()));
}

TEST_F(FootprintTripTest, AnAnswerNamingAnotherFileIsIgnored) {
  const std::filesystem::path other = Folder->Path / "keep.Fotrel";
  std::ofstream(other) << "precious";
  PeerProcess editor({"--listen", kFotrelMainClass, kFotrelMainCaption});
  OpenForR1(editor);
  EditLibrary(TempLibrary());
  EditLibrary(TempLibrary());  // the file named below holds a footprint too
  std::filesystem::copy_file(TempLibrary(), other, std::filesystem::copy_options::overwrite_existing);
  const std::string otherBytes = Bytes(other);
  editor.Line("write\tFotrelMapFilePath\t512\t" + other.string());
  EXPECT_EQ(editor.ReadLine(5s), "written");
  SetFlag(1);
  EXPECT_EQ(Answer(editor), "sent 0");
  // Neither loaded nor removed; the round trip stays open.
  EXPECT_EQ(Bytes(other), otherBytes);
  EXPECT_FALSE(Edited(Part("R1")));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(std::filesystem::exists(TempLibrary()));

  // The real answer closes it; an answer after that, even for the same file, is
  // for no open round trip.
  editor.Line("write\tFotrelMapFilePath\t512\t" + TempLibrary().string());
  EXPECT_EQ(editor.ReadLine(5s), "written");
  SetFlag(0);
  EXPECT_EQ(Answer(editor), "sent 0");
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(std::filesystem::exists(TempLibrary()));
  std::filesystem::copy_file(other, TempLibrary());
  SetFlag(1);
  EXPECT_EQ(Answer(editor), "sent 0");
  EXPECT_TRUE(std::filesystem::exists(TempLibrary()));
  EXPECT_FALSE(Edited(Part("R1")));
}

TEST_F(FootprintTripTest, TwoSelectedComponentsOpenNothing) {
  PeerProcess editor({"--listen", kFotrelMainClass, kFotrelMainCaption});
  ASSERT_EQ(editor.ReadLine(5s), "ready");
  Frame->SelectProbedComponent(Part("R1"));
  Frame->GetSelectDatabase()->AddSelectedComponent(Part("R2"));
  Frame->OpenFotrelClick();
  EXPECT_EQ(editor.ReadLine(300ms), std::nullopt);
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(std::filesystem::exists(TempLibrary()));
}

TEST_F(FootprintTripTest, SaveToLibrary) {
  int shown = 0;
  std::string offered;
  Frame->LibraryChoiceDialog = [&](const std::vector<std::string>& paths, std::string& chosen) {
    ++shown;
    offered.clear();
    for (const std::string& p : paths) offered += p + ";";
    chosen = Folder->Path.string() + "/LIBS.FOTREL";
    return true;
  };
  std::int32_t panel = 0;
  Frame->SelectLibraryInPanel = [&](std::int32_t number) { panel = number; };
  Frame->SelectProbedComponent(Part("R1"));

  // No installed footprint library: no dialog.
  Frame->SavetoLibrary1Click();
  EXPECT_EQ(shown, 0);

  {
    TFotrelDatabase library(1);
    library.FindFootprintByID(library.NewFootprint())->SetName("OTHER");
    library.GetFootprint(1)->AddNewPad()->SetDesignator("1");
    TPureFotrelDatabase pure(0);
    library.SaveToSnapshot(pure);
    ASSERT_TRUE(SaveFotrelLibrary(pure, Folder->Path.string() + "/", "libs.Fotrel"));
  }
  TEFotrelStack& installed = Frame->Filesystem->GetLibraryStack();
  installed.AddFile(Folder->Path.string() + "/", "libs.Fotrel");
  const std::int32_t number = installed.GetLib(installed.GetLibCount() - 1)->GetNumber();
  for (int round = 1; round <= 2; ++round) {
    PopupItem("SavetoLibrary1")->trigger();  // the object popup's item
    EXPECT_EQ(shown, round);
    EXPECT_NE(offered.find(Folder->Path.string() + "/libs.Fotrel;"), std::string::npos);
    EXPECT_EQ(panel, number);
    // The second save finds the equal footprint and adds nothing.
    TFotrelDatabase reread(0);
    ASSERT_TRUE(reread.OpenFile(Folder->Path.string() + "/", "libs.Fotrel"));
    EXPECT_EQ(reread.GetFootprintCount(), 2);
    EXPECT_NE(reread.FindFootprintByName("R"), nullptr);
    EXPECT_NE(reread.FindFootprintByName("OTHER"), nullptr);
  }
}

}  // namespace
}  // namespace board
