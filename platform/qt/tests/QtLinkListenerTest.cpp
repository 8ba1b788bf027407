// The link socket in the Qt event loop: messages from another process reach the
// window's handler from the loop, sends get their answers, and a send from the
// window to a peer returns the peer's result.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <string>
#include <vector>

#include "platform/qt/QtLinkListener.h"
#include "platform/qt/tests/QtTestApp.h"
#include "platform/tests/PeerProcess.h"

namespace {

using namespace std::chrono_literals;
using testing_links::PeerProcess;
using testing_links::ScopedRuntimeFolder;

TEST(QtLinkListenerTest, PeersReachTheWindowThroughTheEventLoop) {
  EnsureQtApp();
  ScopedRuntimeFolder runtime;
  std::vector<std::string> handled;
  platform::QtLinkListener listener([&](std::uint32_t message, std::int64_t w, std::int64_t l) {
    handled.push_back(std::to_string(message) + " " + std::to_string(w) + " " + std::to_string(l));
    return w * l;
  });
  // The process id keeps the caption distinct from that of another test process running at the
  // same time.
  const std::string caption = "Toldan 2.0 " + std::to_string(getpid());
  ASSERT_TRUE(listener.Listen("TFrmToldanMain", caption));

  const std::string peerCaption = caption + " peer";
  PeerProcess peer({"--listen", "TPeerForm", peerCaption});
  ASSERT_EQ(peer.ReadLine(5s), "ready");
  ASSERT_TRUE(peer.Line("send\tTFrmToldanMain\t" + caption + "\t1028\t6\t7\t4000"));
  ASSERT_TRUE(peer.Line("post\tTFrmToldanMain\t" + caption + "\t1027\t1\t0"));
  std::vector<std::string> lines;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // The handler runs from this thread's event loop, so the wait alternates short turns of the loop
  // with short reads; blocking on the peer alone would leave its send unanswered. The deadline
  // turns a lost reply into a failed comparison instead of a hang.
  while (lines.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (auto line = peer.ReadLine(10ms)) lines.push_back(*line);
  }
  // The send carries the handler's result, 6 * 7 = 42. The post reports 1 although the handler
  // returns 1 * 0 = 0 for it, so that figure is not the handler's answer.
  EXPECT_EQ(lines, (std::vector<std::string>{"sent 42", "posted 1"}));
  // A post can be reported before its handler has run, so the loop keeps turning under the same
  // deadline.
  while (handled.size() < 2 && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(handled, (std::vector<std::string>{"1028 6 7", "1027 1 0"}));

  auto found = platform::LinkPeer::Find("TPeerForm", peerCaption);
  ASSERT_TRUE(found);
  // The peer answers 42 for 20 and 22; this window's own handler would have given 440.
  EXPECT_EQ(listener.Send(*found, platform::kWmUser + 3, 20, 22, 4s), 42);
  EXPECT_EQ(peer.ReadLine(1s), "got 1027 20 22");
}

}  // namespace
