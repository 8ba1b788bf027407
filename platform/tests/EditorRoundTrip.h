#pragma once
// The round trip between real processes on one virtual X display: a built
// library editor, driven by its keys with xdotool, and the link layer's peer
// program in the place of the editor that asks for it (listening as that
// editor's window, writing the request's blocks, sending the wake-up message and
// reading the answer). Needs SUITE_LINK_PEER.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/SharedBlock.h"
#include "platform/tests/EditorOnDisplay.h"
#include "platform/tests/PeerProcess.h"

namespace suite_testing {

// The names one round trip goes by.
struct RoundTripNames {
  std::string Program;        // the built editor
  std::string EditorClass;    // its main window's class and caption
  std::string EditorCaption;
  std::string PeerClass;      // the asking editor's window, which the peer plays
  std::string PeerCaption;
  std::string NameBlock;      // the request's blocks: the item's name, the library's path
  std::string PathBlock;
  std::string AnswerBlock;    // the one-byte answer
  std::string AnswerPreset;   // what a request leaves in the answer block
  std::uint32_t WakeMessage;  // the message that tells a running editor of a request
};

class EditorRoundTripTest : public EditorOnDisplayTest {
 protected:
  explicit EditorRoundTripTest(RoundTripNames names) : Names(std::move(names)) {}

  // The display, xdotool (skipped without it), no blocks left from before, the
  // folder files/ under the runtime folder, and the peer listening.
  void SetUp() override {
    using namespace std::chrono_literals;
    EditorOnDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RequireXdotool();
    if (IsSkipped()) return;
    RemoveBlocks();
    Folder = (Runtime / "files").string() + "/";
    std::filesystem::create_directories(Folder);
    Peer = std::make_unique<testing_links::PeerProcess>(
        std::vector<std::string>{"--listen", Names.PeerClass, Names.PeerCaption});
    ASSERT_TRUE(Peer->Started());
    ASSERT_EQ(Peer->ReadLine(10s).value_or("(none)"), "ready");
  }
  void TearDown() override {
    Peer.reset();
    RemoveBlocks();
    EditorOnDisplayTest::TearDown();
  }
  void RemoveBlocks() const {
    for (const std::string& block : {Names.NameBlock, Names.PathBlock, Names.AnswerBlock})
      platform::SharedBlock::Remove(block);
  }
  // A line to the peer and its reply; "(none)" when none came within `wait`.
  std::string Ask(const std::string& line, std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    EXPECT_TRUE(Peer->Line(line));
    return Peer->ReadLine(wait).value_or("(none)");
  }
  // The request: the item's name, the library's path, the answer preset.
  void Request(const std::string& path, const std::string& name) {
    EXPECT_EQ(Ask("write\t" + Names.NameBlock + "\t512\t" + name), "written");
    EXPECT_EQ(Ask("write\t" + Names.PathBlock + "\t512\t" + path), "written");
    EXPECT_EQ(Ask("write\t" + Names.AnswerBlock + "\t1\t" + Names.AnswerPreset), "written");
  }
  // The wake-up message sent to the running editor; "sent 0" when it answered.
  std::string Wake() {
    return Ask("send\t" + Names.EditorClass + "\t" + Names.EditorCaption + "\t" + std::to_string(Names.WakeMessage) +
               "\t0\t0\t5000");
  }
  std::string AnswerByte() {
    const std::string read = Ask("read\t" + Names.AnswerBlock + "\t1");
    return read.size() > 5 ? std::to_string(static_cast<int>(read[5])) : "0";
  }
  // The next message the peer got; "(none)" when none came within `wait`.
  std::string Got(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    return Peer->ReadLine(wait).value_or("(none)");
  }
  // Starts the editor with the arguments and waits for its window and its first
  // show's opening.
  pid_t StartEditor(const std::vector<std::string>& arguments) {
    using namespace std::chrono_literals;
    std::vector<std::string> command{Names.Program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = StartOnDisplay(command);
    if (WaitForLinkWindow(pid, Names.EditorClass, Names.EditorCaption))
      std::this_thread::sleep_for(700ms);
    else
      ADD_FAILURE() << "the editor's window did not come up";
    return pid;
  }

  RoundTripNames Names;
  std::string Folder;
  std::unique_ptr<testing_links::PeerProcess> Peer;
};

}  // namespace suite_testing
