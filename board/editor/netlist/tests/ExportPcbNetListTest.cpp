/*
 * Saves boards built in memory through the netlist exporter and compares the resulting files byte
 * for byte with hand-written text. SaveBinary and SaveText are called directly for the two file
 * forms, while Save is driven through its overwrite question and error box. Scripted message boxes
 * supply the answers, which have to be queued before the call that asks, and record what was
 * shown.
 */
#include <gtest/gtest.h>

#include "board/editor/netlist/ExportPcbNetList.h"
#include "board/editor/netlist/tests/NetListBoard.h"
#include "board/editor/netlist/tests/NetListFixtures.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using testing::FileText;
using testing::TScratchFolder;
using testing::WriteFileText;

TEST(ExportPcbNetList, TheSmallBoardGivesTheHandWrittenFilesAndAFreePadStaysOut) {
  const auto db = testing::SmallBoard(true);
  // A free pad (component 0) on GND is no pin of the netlist.
  TPCBComponent* holder = db->GetComponentSystem().AllComponents()->FindComponentByID(0);
  ASSERT_NE(holder, nullptr);
  TElecPad* free = holder->AddNewFreePad();
  ASSERT_NE(free, nullptr);
  db->GetNetSystem().AllNets()->FindNetByName("GND")->AddPad(free);

  TScratchFolder folder;
  TExportPcbNetList writer(db.get());
  const std::string binary = (folder.Path / "small.net").string();
  const std::string text = (folder.Path / "small-text.net").string();
  std::string message;
  ASSERT_TRUE(writer.SaveBinary(binary, &message)) << message;
  EXPECT_EQ(FileText(binary), testing::kSmallBoardBinary);
  ASSERT_TRUE(writer.SaveText(text, &message)) << message;
  EXPECT_EQ(FileText(text), testing::kSmallBoardText);
  // The same writer again: the board is collected anew, nothing twice.
  ASSERT_TRUE(writer.SaveBinary(binary, &message));
  EXPECT_EQ(FileText(binary), testing::kSmallBoardBinary);
  // The nodes collected for a save do not outlive it.
  EXPECT_TRUE(writer.ComponentNodes().empty());
}

TEST(ExportPcbNetList, AnEmptyBoardAndTheOverwriteQuestion) {
  TBrevanDatabase empty;
  TScratchFolder folder;
  const std::string path = (folder.Path / "empty.net").string();
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  TExportPcbNetList writer(&empty);
  // False selects the binary form and true, further down, the text form; no file exists yet, so no
  // question is asked.
  EXPECT_EQ(writer.Save(path, false), TNetListSave::Written);
  // The header is followed by an empty component section, DE DF, and an empty net section, E2 E3.
  EXPECT_EQ(FileText(path), "*Tarnevo Netlist File 1.0#\n\xDE\xDF\xE2\xE3");
  EXPECT_TRUE(boxes.Asked().empty());

  // No keeps the old file byte for byte; Yes replaces it (an empty text netlist).
  WriteFileText(path, "old bytes");
  boxes.Push(platform::MsgResult::No);
  EXPECT_EQ(writer.Save(path, true), TNetListSave::Declined);
  EXPECT_EQ(FileText(path), "old bytes");
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].Text, "empty.net already exist. \n\nDo you want to replace them?");
  EXPECT_EQ(boxes.Asked()[0].Buttons, platform::MsgButtons::YesNo);
  boxes.Push(platform::MsgResult::Yes);
  EXPECT_EQ(writer.Save(path, true), TNetListSave::Written);
  // The text form has no header or section marks, so a board without components and nets gives
  // zero bytes.
  EXPECT_EQ(FileText(path), "");
}

TEST(ExportPcbNetList, AFailedWriteIsReportedAndLeavesTheOldFile) {
  const auto db = testing::SmallBoard(true);
  // A net name too long for its record: the old file stays and the box names the net.
  db->GetNetSystem().AllNets()->FindNetByName("VCC")->SetName(std::string(10300, 'V'));
  TScratchFolder folder;
  const std::string path = (folder.Path / "kept.net").string();
  WriteFileText(path, "kept");
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  // Yes gets past the overwrite question, so the failure comes from the export itself and not from
  // a declined save.
  boxes.Push(platform::MsgResult::Yes);
  TExportPcbNetList writer(db.get());
  std::string message;
  EXPECT_EQ(writer.Save(path, false, &message), TNetListSave::Failed);
  EXPECT_EQ(FileText(path), "kept");
  // The first box is the overwrite question, the second the error, whose text equals the message
  // handed back to the caller.
  ASSERT_EQ(boxes.Asked().size(), 2u);
  EXPECT_EQ(boxes.Asked()[1].Icon, platform::MsgIcon::Error);
  EXPECT_EQ(boxes.Asked()[1].Text, message);
  EXPECT_NE(message.find("net VVVV"), std::string::npos);
  // A failed save also leaves no collected nets behind in the writer.
  EXPECT_TRUE(writer.NetNodes().empty());
}

}  // namespace
}  // namespace board
