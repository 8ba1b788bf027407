// Cross-probing between the board editor and the schematic editor, with the link
// layer's peer program standing in for the schematic editor in its own process:
// the designator goes through the shared block, the message through the link.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedBlock.h"
#include "platform/qt/tests/QtTestApp.h"
#include "platform/tests/PeerProcess.h"

namespace board {
namespace {

using namespace std::chrono_literals;
using testing_links::PeerProcess;

class CrossProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    Folder = std::make_unique<testing::TTempFolder>();
    // The built libraries and caption tables stand in the program folder's System/.
    std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                              Folder->Path / "System");
    platform::SetProgramFolder(Folder->Path.string());
    platform::SharedBlock::Remove(kCrossProbeBlock);
    Form = std::make_unique<TMainForm>(QStringList{}, true);
  }
  void TearDown() override {
    Form.reset();
    platform::SharedBlock::Remove(kCrossProbeBlock);
    platform::SetProgramFolder("");
  }

  // A new board holding components of these designators.
  TImgBrevanFrame& Board(std::initializer_list<const char*> designators) {
    Form->NewClick();
    TImgBrevanFrame& frame = Form->Document(Form->DocumentCount() - 1)->Frame();
    for (const char* d : designators) frame.GetDatabase()->AddNewComponent()->GetDesignator().SetText(d);
    return frame;
  }
  static TPCBComponent* Find(TImgBrevanFrame& frame, const std::string& designator) {
    return frame.GetDatabase()->GetComponentSystem().FindClassByID(0)->FindComponentByDesignator(designator);
  }
  static std::string Selected(TImgBrevanFrame& frame) {
    TBrevanSelection& sel = *frame.GetSelectDatabase();
    if (sel.GetObjectCount() != 1 || sel.GetSelectedComponentCount() != 1) return "";
    return sel.GetSelectedComponent(0)->GetDesignator().GetText();
  }
  // The peer writes the block and sends the probe to this program's main window;
  // this process answers from its event loop meanwhile.
  std::string ProbeFromSchematic(PeerProcess& peer, const std::string& designator) {
    peer.Line("write\t" + std::string(kCrossProbeBlock) + "\t512\t" + designator);
    EXPECT_EQ(peer.ReadLine(5s), "written");
    peer.Line("send\tTMainForm\tBrevan2.0\t1028\t0\t0\t4000");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (auto line = peer.ReadLine(10ms)) return *line;
    }
    return "no answer";
  }

  testing_links::ScopedRuntimeFolder Runtime;
  std::unique_ptr<testing::TTempFolder> Folder;
  std::unique_ptr<TMainForm> Form;
};

TEST_F(CrossProbeTest, TheSelectedComponentIsProbedInTheSchematicEditor) {
  TImgBrevanFrame& frame = Board({"R1", "U7"});
  PeerProcess peer({"--listen", kSchematicMainClass, kSchematicMainCaption});
  ASSERT_EQ(peer.ReadLine(5s), "ready");

  // Nothing selected, or more than one object: nothing is sent.
  frame.ProbeInSchematic();
  frame.SelectProbedComponent(Find(frame, "U7"));
  frame.GetSelectDatabase()->AddSelectedComponent(Find(frame, "R1"));
  frame.ProbeInSchematic();
  EXPECT_EQ(peer.ReadLine(300ms), std::nullopt);

  frame.SelectProbedComponent(Find(frame, "U7"));
  frame.FindCompInSch1Click();
  EXPECT_EQ(peer.ReadLine(5s), "got 1028 0 0");
  peer.Line("read\t" + std::string(kCrossProbeBlock) + "\t512");
  EXPECT_EQ(peer.ReadLine(5s), "read U7");
}

TEST_F(CrossProbeTest, NothingIsSentUnlessTheBlockHoldsTheWholeDesignator) {
  // A designator longer than the block holds would reach the schematic editor cut
  // (or, unwritten, as the stale one): the probe is not sent and the block keeps
  // what it held.
  const std::string longName(600, 'Q');
  TImgBrevanFrame& frame = Board({longName.c_str(), "C3"});
  PeerProcess peer({"--listen", kSchematicMainClass, kSchematicMainCaption});
  ASSERT_EQ(peer.ReadLine(5s), "ready");
  frame.SelectProbedComponent(Find(frame, "C3"));
  frame.ProbeInSchematic();
  ASSERT_EQ(peer.ReadLine(5s), "got 1028 0 0");

  frame.SelectProbedComponent(Find(frame, longName));
  frame.ProbeInSchematic();
  EXPECT_EQ(peer.ReadLine(500ms), std::nullopt);
  peer.Line("read\t" + std::string(kCrossProbeBlock) + "\t512");
  EXPECT_EQ(peer.ReadLine(5s), "read C3");
}

TEST_F(CrossProbeTest, NoSchematicEditorRunningIsNoError) {
  TImgBrevanFrame& frame = Board({"R1"});
  frame.SelectProbedComponent(Find(frame, "R1"));
  frame.ProbeInSchematic();
  EXPECT_EQ(Selected(frame), "R1");
}

TEST_F(CrossProbeTest, TheSchematicEditorsProbeSelectsTheComponentInTheFirstBoardHoldingIt) {
  TImgBrevanFrame& first = Board({"R1", "U1"});
  TImgBrevanFrame& second = Board({"U1", "J2"});
  PeerProcess peer({"--listen", kSchematicMainClass, kSchematicMainCaption});
  ASSERT_EQ(peer.ReadLine(5s), "ready");

  // Case is ignored; the second board is active, the first holds it first.
  EXPECT_EQ(ProbeFromSchematic(peer, "u1"), "sent 0");
  EXPECT_EQ(Form->FindActiveDocument(), 0);
  EXPECT_EQ(Selected(first), "U1");
  EXPECT_EQ(Selected(second), "");

  // Only the second board holds J2.
  EXPECT_EQ(ProbeFromSchematic(peer, "J2"), "sent 0");
  EXPECT_EQ(Form->FindActiveDocument(), 1);
  EXPECT_EQ(Selected(second), "J2");

  // A designator no board holds, or an empty one, changes nothing.
  EXPECT_EQ(ProbeFromSchematic(peer, "X9"), "sent 0");
  EXPECT_EQ(ProbeFromSchematic(peer, ""), "sent 0");
  EXPECT_EQ(Form->FindActiveDocument(), 1);
  EXPECT_EQ(Selected(second), "J2");

  // A board running an edit ignores the probe; the next board holding it answers.
  first.EditTool = 1;
  EXPECT_EQ(ProbeFromSchematic(peer, "U1"), "sent 0");
  EXPECT_EQ(Form->FindActiveDocument(), 1);
  EXPECT_EQ(Selected(second), "U1");
  first.EditTool = 0;
}

}  // namespace
}  // namespace board
