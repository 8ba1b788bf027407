// The links between programs, with real processes: instance locks, shared blocks,
// messages between windows (find, send, post, a hung peer, two programs sending to
// each other), the same-user rule and malformed frames.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/InstanceLock.h"
#include "platform/LinkEndpoint.h"
#include "platform/LinkFrame.h"
#include "platform/RuntimeFolder.h"
#include "platform/SharedBlock.h"
#include "platform/tests/PeerProcess.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;
using testing_links::PeerProcess;
using testing_links::ScopedRuntimeFolder;
using Bytes = std::vector<std::uint8_t>;

// A unique name per test run, so parallel runs never meet.
std::string Unique(const std::string& name) { return name + std::to_string(getpid()); }

// The member is built before the test body runs, so RuntimeFolder() resolves to "suite" under
// runtime_.Path() for the whole test.
class LinkTest : public ::testing::Test {
 protected:
  ScopedRuntimeFolder runtime_;
};

TEST_F(LinkTest, RuntimeFolderIsPrivateAndRefusesPlantedOnes) {
  const auto folder = RuntimeFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, runtime_.Path() + "/suite");
  struct stat st {};
  ASSERT_EQ(lstat(folder->c_str(), &st), 0);
  // The mask 07777 takes in the setuid, setgid and sticky bits too, so the mode must be exactly
  // 0700.
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  const std::string open = runtime_.Path() + "/open";
  const std::string link = runtime_.Path() + "/link";
  const std::string file = runtime_.Path() + "/file";
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  // The mode is set with chmod because mkdir's mode is cut by the process's umask.
  ASSERT_EQ(chmod(open.c_str(), 0755), 0);
  // The link leads to the folder that is itself accepted, so being a link is the one thing that
  // can get this row refused.
  ASSERT_EQ(symlink(folder->c_str(), link.c_str()), 0);
  { std::FILE* f = std::fopen(file.c_str(), "w"); ASSERT_TRUE(f); std::fclose(f); }
  struct Row {
    const char* what;
    std::string path;
    unsigned uid;
    bool accepted;
  } rows[] = {
      {"ours", *folder, getuid(), true},
      {"mode 0755", open, getuid(), false},
      {"a link to a private folder", link, getuid(), false},
      {"a file", file, getuid(), false},
      {"another user's", *folder, getuid() + 1, false},
  };
  // The last row asks about our own folder with a user id one higher, which tests the owner check
  // without needing a second account. The reason must be filled in exactly when the folder is
  // refused.
  for (const Row& row : rows) {
    std::string error;
    EXPECT_EQ(IsPrivateFolder(row.path, row.uid, &error), row.accepted) << row.what;
    EXPECT_EQ(error.empty(), row.accepted) << row.what;
  }
  // A link planted where the folder would go is never followed.
  ScopedRuntimeFolder other;
  ASSERT_EQ(symlink(open.c_str(), (other.Path() + "/suite").c_str()), 0);
  std::string error;
  EXPECT_FALSE(RuntimeFolder(&error));
  EXPECT_FALSE(error.empty());
  unlink((other.Path() + "/suite").c_str());
  rmdir(open.c_str());
  unlink(link.c_str());
  unlink(file.c_str());
}

// The first copy prints "ready" and holds the lock while it lives. A later copy exits with 0 and
// prints nothing, and once the holder is killed the name can be taken again with no cleaning up.
TEST_F(LinkTest, SecondStartEndsSilentlyAndAKilledFirstLeavesNoLock) {
  const std::string name = Unique("BREVAN");
  PeerProcess first({"--instance", name});
  ASSERT_EQ(first.ReadLine(5s), "ready");

  PeerProcess second({"--instance", name});
  const auto status = second.Wait(5s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(second.OutputEndsEmpty(1s));
  EXPECT_EQ(InstanceLock::Acquire(name).State(), InstanceState::kAlreadyRunning);

  first.Kill();
  PeerProcess third({"--instance", name});
  EXPECT_EQ(third.ReadLine(5s), "ready");
  third.Kill();
  // The lock needs a named object: it has to be held while the next Acquire runs. That one is
  // refused although the holder is this same process, so the lock counts holders, not processes.
  const InstanceLock own = InstanceLock::Acquire(name);
  EXPECT_EQ(own.State(), InstanceState::kFirst);
  EXPECT_EQ(InstanceLock::Acquire(name).State(), InstanceState::kAlreadyRunning);
  // A name that is empty, has a slash or starts with a dot gives the third state, kUnchecked,
  // which says neither that this copy is first nor that another one runs.
  for (const char* bad : {"", "a/b", "..", ".hidden"})
    EXPECT_EQ(InstanceLock::Acquire(bad).State(), InstanceState::kUnchecked) << bad;
}

TEST_F(LinkTest, SharedBlocksCutTextsAndPassThemBetweenPrograms) {
  const std::string name = Unique("FotrelMapName");
  const std::string flag = Unique("BrevanMapUpdateLib");
  {
    auto block = SharedBlock::Open(name, 8);
    ASSERT_TRUE(block);
    struct stat st {};
    // "/suite-<uid>-<session>-<name>": the one object of this user ending in the name.
    std::string object;
    // Linux shows POSIX shared memory objects as files in /dev/shm. The session part of the name
    // is not known here, so the search matches the start and the end around it.
    const std::string prefix = "suite-" + std::to_string(getuid()) + "-";
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm")) {
      const std::string file = entry.path().filename().string();
      // The size test comes first because the subtraction in the next condition is unsigned and
      // would wrap for a file name shorter than the block's name.
      if (file.rfind(prefix, 0) == 0 && file.size() > name.size() + 1 &&
          file.compare(file.size() - name.size() - 1, std::string::npos, "-" + name) == 0)
        object = entry.path().string();
    }
    ASSERT_FALSE(object.empty());
    ASSERT_EQ(stat(object.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 8);
    // Eight bytes hold seven characters and the closing zero, so the text is cut after "U12 in "
    // and byte 7 is zero.
    block->WriteText("U12 in the corner");
    EXPECT_EQ(block->ReadText(), "U12 in ");
    EXPECT_EQ(block->Bytes()[7], 0);
    // A block without a zero is read to its end and no further.
    std::memset(block->Bytes().data(), 'x', 8);
    EXPECT_EQ(block->ReadText(), "xxxxxxxx");

    auto one = SharedBlock::Open(flag, 1);
    ASSERT_TRUE(one);
    // In a one-byte block the closing zero takes all the room: WriteText("1") overwrites the 1
    // with 0. A flag of one byte has to be set through Bytes().
    one->Bytes()[0] = 1;
    one->WriteText("1");
    EXPECT_EQ(one->Bytes()[0], 0);
    EXPECT_EQ(one->ReadText(), "");
  }
  for (const char* bad : {"", "a/b"}) EXPECT_FALSE(SharedBlock::Open(bad, 4)) << bad;
  EXPECT_FALSE(SharedBlock::Open(name, 0));

  PeerProcess peer({});
  ASSERT_EQ(peer.ReadLine(5s), "ready");
  ASSERT_TRUE(peer.Line("write\t" + name + "\t512\tR15"));
  EXPECT_EQ(peer.ReadLine(5s), "written");
  auto block = SharedBlock::Open(name, 512);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->ReadText(), "R15");
  // "C7" is shorter than the "R15" it replaces; the peer reads "C7" and not "C75" because the
  // closing zero is written too.
  block->WriteText("C7");
  ASSERT_TRUE(peer.Line("read\t" + name + "\t512"));
  EXPECT_EQ(peer.ReadLine(5s), "read C7");
  // POSIX shared memory stays after the programs using it end, until its name is unlinked, so the
  // test removes both names.
  EXPECT_TRUE(SharedBlock::Remove(name));
  EXPECT_TRUE(SharedBlock::Remove(flag));
}

TEST_F(LinkTest, FrameReaderTakesWellFormedFramesOnly) {
  // A frame starts with eight bytes: four of magic, the kind, and three reserved ones that must be
  // zero.
  auto header = [](std::uint8_t kind) { return Bytes{'S', 'L', 'K', '1', kind, 0, 0, 0}; };
  auto join = [](Bytes a, const Bytes& b) { return a.insert(a.end(), b.begin(), b.end()), a; };
  // send: serial 7, message 1028, wParam -2, lParam 0x0102030405060708
  const Bytes send = join(header(3), {7, 0, 0, 0, 0x04, 0x04, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                      8, 7, 6, 5, 4, 3, 2, 1});
  // Numbers are little-endian. After the header come the serial at byte 8, the message at 12,
  // wParam at 16 and lParam at 24; the message bytes 04 04 make 0x0404 = 1028, which is kWmUser +
  // 4.
  const auto sent = ParseLinkFrame(send);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->kind, LinkFrameKind::kSend);
  EXPECT_EQ(sent->serial, 7u);
  EXPECT_EQ(sent->message, kWmUser + 4);
  EXPECT_EQ(sent->wParam, -2);
  EXPECT_EQ(sent->lParam, 0x0102030405060708);
  EXPECT_EQ(EncodeLinkFrame(*sent), send);

  // A hello carries two 16-bit lengths, 3 and 2, and then both names run together without a zero
  // between them.
  const Bytes hello = join(header(1), {3, 0, 2, 0, 'T', 'W', 'n', 'A', 'B'});
  const auto greeted = ParseLinkFrame(hello);
  ASSERT_TRUE(greeted);
  EXPECT_EQ(greeted->windowClass, "TWn");
  EXPECT_EQ(greeted->caption, "AB");
  // A reply is the serial (9), four bytes that must be zero, and the 64-bit result (12).
  const Bytes reply = join(header(4), {9, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(ParseLinkFrame(reply));
  EXPECT_EQ(ParseLinkFrame(reply)->result, 12);

  // The bytes are taken by value, so the good frame stays unchanged for the other rows.
  auto with = [](Bytes bytes, std::size_t at, std::uint8_t value) { return bytes[at] = value, bytes; };
  Bytes oversized = join(header(1), {0, 2, 0, 2});
  oversized.resize(kMaxLinkFrame + 1, 'a');
  // In these rows offset 3 is the end of the magic, 4 the kind, 6 a reserved byte, 8 the serial,
  // and 12 and 13 the low bytes of the message. Setting byte 13 to 0x03 gives 0x0304 = 772, below
  // 1024; setting byte 12 to 0x09 gives 0x0409 = 1033, one past the highest message, 1032. A post
  // gets no answer, so its serial has to be zero.
  struct Row {
    const char* what;
    Bytes bytes;
  } rows[] = {
      {"empty", {}},
      {"header only", header(3)},
      {"wrong magic", with(send, 3, '2')},
      {"reserved byte set", with(send, 6, 1)},
      {"unknown kind", with(send, 4, 5)},
      {"kind zero", with(send, 4, 0)},
      {"message below WM_USER", with(send, 13, 0x03)},
      {"message past WM_USER + 8", with(send, 12, 0x09)},
      {"post with a serial", with(with(send, 4, 2), 8, 1)},
      {"send cut short", Bytes(send.begin(), send.end() - 1)},
      {"send with a byte more", join(send, {0})},
      {"hello without class", join(header(1), {0, 0, 0, 0})},
      {"hello longer than its names", join(hello, {'x'})},
      {"hello shorter than its names", Bytes(hello.begin(), hello.end() - 1)},
      {"hello class over the limit", join(header(1), {0x01, 0x02, 0, 0})},
      {"reply with its zero field set", with(reply, 12, 1)},
      {"oversized", oversized},
  };
  for (const Row& row : rows) EXPECT_FALSE(ParseLinkFrame(row.bytes)) << row.what;
}

TEST_F(LinkTest, OnlyTheSameUserMayConnect) {
  EXPECT_TRUE(LinkPeerAllowed(ucred{getpid(), getuid(), getgid()}));
  EXPECT_FALSE(LinkPeerAllowed(ucred{getpid(), getuid() + 1, getgid()}));
  // Root is refused like any other user. When the test itself runs as root, uid 0 is its own user
  // and this check would not hold.
  if (getuid() != 0) {
    EXPECT_FALSE(LinkPeerAllowed(ucred{getpid(), 0, 0}));
  }
}

// Runs peer programs that listen as windows of class kClass. peers_ belongs to the derived class,
// so the peers are destroyed before the runtime folder their sockets are in.
class PeerWindow : public LinkTest {
 protected:
  void SetUp() override {
    caption_ = "Peer 2.0 " + std::to_string(getpid());
  }
  // Waits for "ready" before returning, so that a Find right after it meets a listening window.
  // The reference stays good across later calls: peers_ holds pointers, and its growth moves
  // those, not the processes.
  PeerProcess& Start(std::vector<std::string> options, const std::string& caption) {
    std::vector<std::string> arguments{"--listen", kClass, caption};
    arguments.insert(arguments.end(), options.begin(), options.end());
    peers_.push_back(std::make_unique<PeerProcess>(arguments));
    EXPECT_EQ(peers_.back()->ReadLine(5s), "ready");
    return *peers_.back();
  }
  static constexpr const char* kClass = "TPeerMainForm";
  std::string caption_;
  std::vector<std::unique_ptr<PeerProcess>> peers_;
};

TEST_F(PeerWindow, SendReturnsOnceThePeerHasHandledTheMessage) {
  PeerProcess& peer = Start({}, caption_);
  // Class and caption must match exactly; one trailing space is enough to miss the window.
  EXPECT_FALSE(LinkPeer::Find(kClass, caption_ + " "));
  EXPECT_FALSE(LinkPeer::Find("TOtherForm", caption_));
  auto found = LinkPeer::Find(kClass, caption_);
  ASSERT_TRUE(found);
  // The peer answers with wParam + lParam, so 5 and 7 give 12, and -40 and 2 below give -38, which
  // also shows that negative values survive the trip.
  EXPECT_EQ(found->Send(kWmUser + 4, 5, 7, nullptr, 5s), 12);
  // The handler's line was written before its answer: it is there already.
  EXPECT_EQ(peer.ReadLine(0ms), "got 1028 5 7");
  EXPECT_EQ(found->Send(kWmUser + 2, -40, 2, nullptr, 5s), -38);
  EXPECT_EQ(peer.ReadLine(0ms), "got 1026 -40 2");
  // Messages the programs never use are not sent.
  EXPECT_FALSE(found->Send(kWmUser + 9, 0, 0, nullptr, 5s));
  // 1023 and the 1033 above lie just outside the range 1024 to 1032 that ParseLinkFrame accepts as
  // well.
  EXPECT_FALSE(found->Post(kWmUser - 1, 0, 0));

  peer.Kill();
  EXPECT_FALSE(found->Send(kWmUser + 4, 1, 1, nullptr, 5s));
  EXPECT_FALSE(LinkPeer::Find(kClass, caption_));
  // The killed window's socket is left behind; the next window of that caption takes its place.
  PeerProcess& next = Start({}, caption_);
  auto again = LinkPeer::Find(kClass, caption_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Send(kWmUser + 4, 1, 1, nullptr, 5s), 2);
  EXPECT_EQ(next.ReadLine(1s), "got 1028 1 1");
}

TEST_F(PeerWindow, PostReturnsAtOnceAndSendToAHungPeerGivesUp) {
  // 1030 is kWmUser + 6, the message posted below; its handler prints its line and then does not
  // return.
  PeerProcess& peer = Start({"--hang-on", "1030"}, caption_);
  auto found = LinkPeer::Find(kClass, caption_);
  ASSERT_TRUE(found);
  const auto posted = std::chrono::steady_clock::now();
  EXPECT_TRUE(found->Post(kWmUser + 6, 3, 4));
  EXPECT_LT(std::chrono::steady_clock::now() - posted, 200ms);
  // Reading this line before the timed send makes sure that the peer is already inside the
  // handler.
  EXPECT_EQ(peer.ReadLine(5s), "got 1030 3 4");

  // The peer now hangs in its handler.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(found->Send(kWmUser + 1, 1, 2, nullptr, 400ms));
  const auto took = std::chrono::steady_clock::now() - start;
  // The lower bound leaves 10 ms of slack under the 400 ms timeout; the upper one shows that the
  // send does give up.
  EXPECT_GE(took, 390ms);
  EXPECT_LT(took, 2s);
  // A post waits for no handler, so it succeeds even while the peer hangs.
  EXPECT_TRUE(found->Post(kWmUser + 3, 0, 0));
}

TEST_F(PeerWindow, TwoProgramsSendingToEachOtherBothComplete) {
  const std::string captionA = caption_ + " A";
  const std::string captionB = caption_ + " B";
  PeerProcess& a = Start({"--delay-ms", "800"}, captionA);
  PeerProcess& b = Start({"--delay-ms", "800"}, captionB);
  // Each handler takes 800 ms, so the two sends are in flight together; a loaded
  // machine may still run them one after the other, so up to five tries.
  bool crossed = false;
  for (int attempt = 0; attempt < 5 && !crossed; ++attempt) {
    // The fields after the caption are the message, wParam, lParam and the timeout in
    // milliseconds. 4000 leaves room for both 800 ms handlers to run one after the other.
    ASSERT_TRUE(a.Line(std::string("send\t") + kClass + "\t" + captionB + "\t1028\t1\t2\t4000"));
    ASSERT_TRUE(b.Line(std::string("send\t") + kClass + "\t" + captionA + "\t1028\t10\t20\t4000"));
    // Each program reports the other's message and the answer to its own send: a sent 1 and 2 and
    // gets 3, b sent 10 and 20 and gets 30.
    for (auto [peer, handled, result] : {std::tuple{&a, "got 1028 10 20", "sent 3"},
                                         std::tuple{&b, "got 1028 1 2", "sent 30"}}) {
      std::vector<std::string> lines;
      for (int i = 0; i < 2; ++i)
        if (auto line = peer->ReadLine(5s)) lines.push_back(*line);
      // The suffix " while sending" marks a handler that ran while its program's own send was
      // waiting, the case wanted here. Without it the two lines may come in either order; a
      // missing or different line ends the test.
      if (lines == std::vector<std::string>{handled + std::string(" while sending"), result}) crossed = true;
      else
        ASSERT_TRUE((lines == std::vector<std::string>{handled, result}) ||
                    (lines == std::vector<std::string>{result, handled}))
            << ::testing::PrintToString(lines);
    }
  }
  EXPECT_TRUE(crossed);
}

TEST_F(PeerWindow, ThisProcessAnswersSendsWhileItsOwnSendWaits) {
  // The test is a window too; the peer sends to it while the test's send to the
  // peer waits for its answer.
  std::vector<std::uint32_t> handled;
  // This handler multiplies where the peer adds, so the peer's "sent 42" (6 * 7) can come from
  // nowhere else.
  LinkEndpoint own([&](std::uint32_t message, std::int64_t w, std::int64_t l) {
    handled.push_back(message);
    return w * l;
  });
  const std::string ownCaption = caption_ + " own";
  ASSERT_TRUE(own.Listen("TTestForm", ownCaption));
  PeerProcess& peer = Start({"--delay-ms", "500"}, caption_);
  auto found = LinkPeer::Find(kClass, caption_);
  ASSERT_TRUE(found);
  ASSERT_TRUE(peer.Line("send\tTTestForm\t" + ownCaption + "\t1031\t6\t7\t4000"));
  ASSERT_TRUE(peer.Line("post\tTTestForm\t" + ownCaption + "\t1032\t0\t0"));
  // Gives the peer 100 ms to get its own send and post under way before the test sends.
  usleep(100000);
  // Passing &own lets this Send answer messages that come to that endpoint while it waits; the
  // peer's answer is 1 + 1 = 2.
  EXPECT_EQ(found->Send(kWmUser + 5, 1, 1, &own, 4s), 2);
  // The sent message was answered during the send; the post waits for the loop.
  EXPECT_EQ(handled, (std::vector<std::uint32_t>{1031}));
  // The peer may see the answer to its send before or after the test's send.
  std::vector<std::string> lines;
  for (int i = 0; i < 3; ++i)
    if (auto line = peer.ReadLine(5s)) lines.push_back(*line);
  // The suffix " while sending" is 14 characters long. It depends on timing, as the order of the
  // lines does, so it is cut off and the lines are sorted before comparing.
  for (std::string& line : lines)
    if (line.ends_with(" while sending")) line.resize(line.size() - 14);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"got 1029 1 1", "posted 1", "sent 42"}));
  // The posted 1032 has been waiting since before the send returned; Process() is what hands it to
  // the handler.
  own.Process();
  EXPECT_EQ(handled, (std::vector<std::uint32_t>{1031, 1032}));
  // Another window under the same class and caption cannot listen while this one lives.
  LinkEndpoint twin(nullptr);
  std::string error;
  EXPECT_FALSE(twin.Listen("TTestForm", ownCaption, &error));
  EXPECT_FALSE(error.empty());
}

// A raw connection to the peer's socket, to hand it bytes no LinkPeer would send.
int RawConnect(const std::string& windowClass, const std::string& caption) {
  const std::string path = *RuntimeFolder() + "/" + LinkSocketName(windowClass, caption) + ".sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the field holds; the address was zeroed above, so the path
  // stays zero-terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  // SOCK_SEQPACKET keeps the packet borders, so one send() arrives as one frame, whatever its
  // bytes are.
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    close(fd);
    return -1;
  }
  // On success the caller owns the descriptor and has to close it; -1 stands for both a failed
  // socket and a failed connect.
  return fd;
}

TEST_F(PeerWindow, MalformedOrOversizedFramesDropTheConnection) {
  PeerProcess& peer = Start({}, caption_);
  LinkFrame hello;
  hello.kind = LinkFrameKind::kHello;
  hello.windowClass = kClass;
  hello.caption = caption_;
  LinkFrame wrongHello = hello;
  wrongHello.caption += "x";
  LinkFrame send;
  send.kind = LinkFrameKind::kSend;
  send.serial = 1;
  send.message = kWmUser + 4;
  // If one of these sends were handled, the peer would print a line with wParam 1, which the last
  // check of the test would then read first.
  send.wParam = 1;
  LinkFrame reply;
  reply.kind = LinkFrameKind::kReply;
  Bytes oversized = *EncodeLinkFrame(send);
  oversized.resize(kMaxLinkFrame + 1);
  Bytes badMessage = *EncodeLinkFrame(send);
  badMessage[13] = 0x03;  // message 772
  struct Row {
    const char* what;
    std::vector<Bytes> before;  // sent ahead of a well-formed send
  } rows[] = {
      {"no hello", {}},
      {"a hello for another caption", {*EncodeLinkFrame(wrongHello)}},
      {"garbage after the hello", {*EncodeLinkFrame(hello), Bytes{1, 2, 3}}},
      {"an oversized frame", {*EncodeLinkFrame(hello), oversized}},
      {"a message number out of range", {*EncodeLinkFrame(hello), badMessage}},
      {"a second hello", {*EncodeLinkFrame(hello), *EncodeLinkFrame(hello)}},
      {"a reply to the listener", {*EncodeLinkFrame(hello), *EncodeLinkFrame(reply)}},
  };
  for (const Row& row : rows) {
    const int fd = RawConnect(kClass, caption_);
    ASSERT_GE(fd, 0) << row.what;
    std::vector<Bytes> packets = row.before;
    // The good send goes last in every row. Its answer would show that the connection had survived
    // what came before it.
    packets.push_back(*EncodeLinkFrame(send));
    // The peer may drop the connection before the later packets go out. MSG_NOSIGNAL turns the
    // SIGPIPE into a plain error, and the result is ignored because such a failure is expected.
    for (const Bytes& packet : packets) (void)::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
    pollfd ready{fd, POLLIN, 0};
    // A closed connection also wakes poll, so this waits for either an answer or the drop, up to 5
    // s.
    ASSERT_EQ(poll(&ready, 1, 5000), 1) << row.what;
    std::uint8_t answer[64];
    // Zero is an orderly close and -1 an error such as a reset; both mean dropped, while a
    // positive count would be a reply.
    EXPECT_LE(recv(fd, answer, sizeof(answer), 0), 0) << row.what << ": the connection was answered";
    close(fd);
  }
  // None of them reached the handler, and the peer still serves others.
  auto found = LinkPeer::Find(kClass, caption_);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Send(kWmUser + 4, 2, 2, nullptr, 5s), 4);
  // This is the first "got" line since the peer started, which proves that no send of the rows
  // above was handled.
  EXPECT_EQ(peer.ReadLine(1s), "got 1028 2 2");
}

}  // namespace
