/*
 * Carries window messages between processes over Unix packet sockets, one frame per packet. A
 * listener takes a lock, binds a socket whose name derives from class and caption, and reads its
 * connections in Pump, which answers sends at once and queues posts for Process. A caller connects
 * with Find, which sends a hello first, then uses Post or Send on that descriptor. Send waits in
 * poll and pumps its own endpoint meanwhile, so handlers can re-enter Pump; pumpDepth_ and
 * sendsWaiting_ keep connection entries alive and hold posts back during that time.
 */
#include "platform/LinkEndpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/RuntimeFolder.h"

namespace platform {

struct LinkEndpoint::Connection {
  int fd = -1;
  bool greeted = false;
};

namespace {

// A full peer queue makes send fail with EAGAIN instead of blocking, and a closed peer gives EPIPE
// instead of a SIGPIPE that would end the process.
constexpr int kSendFlags = MSG_DONTWAIT | MSG_NOSIGNAL;

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating zero must fit too: where sun_path holds 108 bytes, a path of 107 is the
  // longest taken.
  if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

std::optional<std::string> SocketPath(std::string_view windowClass, std::string_view caption, std::string* error) {
  const auto folder = RuntimeFolder(error);
  if (!folder) return std::nullopt;
  return *folder + "/" + LinkSocketName(windowClass, caption) + ".sock";
}

// Tries once without waiting; false means a frame the encoder refuses, a full queue or a lost
// peer. errno tells these apart only when the encoder accepted the frame, which is why Send checks
// that beforehand.
bool SendFrame(int fd, const LinkFrame& frame) {
  const auto bytes = EncodeLinkFrame(frame);
  if (!bytes) return false;
  ssize_t sent;
  do sent = send(fd, bytes->data(), bytes->size(), kSendFlags);
  while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(bytes->size());
}

bool PeerIsOurs(int fd) {
  ucred peer{};
  socklen_t length = sizeof(peer);
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof(peer) &&
         LinkPeerAllowed(peer);
}

}  // namespace

LinkEndpoint::LinkEndpoint(LinkHandler handler) : handler_(std::move(handler)) {}

LinkEndpoint::~LinkEndpoint() {
  StopListening();
  for (auto& connection : connections_)
    if (connection->fd >= 0) close(connection->fd);
}

void LinkEndpoint::StopListening() {
  if (listenFd_ >= 0) {
    // Removed while the name's lock is still held, so a new listener's socket is never removed.
    unlink(socketPath_.c_str());
    close(std::exchange(listenFd_, -1));
  }
  if (lockFd_ >= 0) close(std::exchange(lockFd_, -1));
}

bool LinkEndpoint::Listen(std::string_view windowClass, std::string_view caption, std::string* error) {
  // An earlier name is given up before the new one is checked, so a failure leaves the endpoint
  // listening under none. Connections already accepted stay open and are served on.
  StopListening();
  if (windowClass.empty() || windowClass.size() > kMaxLinkName || caption.size() > kMaxLinkName) {
    SayError(error, "a window class and caption of at most 512 bytes are needed");
    return false;
  }
  const auto path = SocketPath(windowClass, caption, error);
  if (!path) return false;
  const auto address = SocketAddress(*path);
  if (!address) {
    SayError(error, "the runtime folder's path is too long for a socket: " + *path);
    return false;
  }
  // The lock tells a live listener from a socket a crashed one left behind.
  const std::string lockPath = *path + ".lock";
  lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lockFd_ < 0 || flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    SayError(error, lockFd_ < 0 ? "cannot open " + lockPath + ": " + std::strerror(errno)
                           : "another window listens as this class and caption");
    if (lockFd_ >= 0) close(std::exchange(lockFd_, -1));
    return false;
  }
  // bind fails on a path that exists, even a dead socket. Removing it is right only because the
  // lock is held by now.
  unlink(path->c_str());
  listenFd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
      listen(listenFd_, 64) != 0) {
    SayError(error, "cannot listen on " + *path + ": " + std::strerror(errno));
    if (listenFd_ >= 0) close(std::exchange(listenFd_, -1));
    close(std::exchange(lockFd_, -1));
    return false;
  }
  windowClass_ = windowClass;
  caption_ = caption;
  socketPath_ = *path;
  return true;
}

std::vector<int> LinkEndpoint::Fds() const {
  std::vector<int> fds;
  if (listenFd_ >= 0) fds.push_back(listenFd_);
  for (const auto& connection : connections_)
    if (connection->fd >= 0) fds.push_back(connection->fd);
  return fds;
}

// Only marks the entry: callers further up the stack may still hold a reference to it.
void LinkEndpoint::Drop(Connection& connection) {
  if (connection.fd >= 0) close(std::exchange(connection.fd, -1));
}

void LinkEndpoint::Pump() {
  ++pumpDepth_;
  while (listenFd_ >= 0) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;
    }
    if (!PeerIsOurs(fd)) {
      close(fd);
      continue;
    }
    connections_.push_back(std::make_unique<Connection>());
    connections_.back()->fd = fd;
  }
  // By index: a handler may send, which pumps again and may accept more.
  for (std::size_t i = 0; i < connections_.size(); ++i) ReadConnection(*connections_[i]);
  // Entries go only when the outermost Pump ends. With a handler sending inside ReadConnection, an
  // inner Pump runs at depth 2, and erasing there would free the Connection the outer call is
  // still using. unique_ptr keeps each Connection in place while the vector grows.
  if (--pumpDepth_ == 0)
    std::erase_if(connections_, [](const std::unique_ptr<Connection>& c) { return c->fd < 0; });
}

void LinkEndpoint::ReadConnection(Connection& connection) {
  std::uint8_t buffer[kMaxLinkFrame + 1];
  while (connection.fd >= 0) {
    // MSG_TRUNC gives a packet's whole length, so an oversized one is seen as such.
    const ssize_t length = recv(connection.fd, buffer, sizeof(buffer), MSG_DONTWAIT | MSG_TRUNC);
    if (length < 0 && errno == EINTR) continue;
    if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxLinkFrame) return Drop(connection);
    LinkFrame frame;
    switch (ReadListenerPacket({buffer, static_cast<std::size_t>(length)}, connection.greeted, windowClass_,
                               caption_, frame)) {
      case LinkVerdict::kGreeted:
        break;
      case LinkVerdict::kPost:
        if (posts_.size() < kMaxQueuedPosts) posts_.push_back(frame);
        break;
      case LinkVerdict::kSend: {
        LinkFrame reply;
        reply.kind = LinkFrameKind::kReply;
        reply.serial = frame.serial;
        reply.result = handler_ ? handler_(frame.message, frame.wParam, frame.lParam) : 0;
        // The handler may have sent and pumped, and that inner pass may have dropped this
        // connection, hence the second look at fd. A reply that cannot be sent at once drops the
        // peer rather than stall this thread.
        if (connection.fd >= 0 && !SendFrame(connection.fd, reply)) Drop(connection);
        break;
      }
      case LinkVerdict::kDrop:
        return Drop(connection);
    }
  }
}

void LinkEndpoint::Process() {
  Pump();
  if (sendsWaiting_ > 0) return;
  // Posts that arrive while these are handled wait for the next call, so one
  // flood of posts cannot hold the caller's loop.
  for (std::size_t count = posts_.size(); count > 0 && !posts_.empty() && sendsWaiting_ == 0; --count) {
    // Copied and removed before the call, since the handler may call Process or Send and change
    // the queue.
    const LinkFrame post = posts_.front();
    posts_.pop_front();
    if (handler_) handler_(post.message, post.wParam, post.lParam);
  }
}

std::optional<LinkPeer> LinkPeer::Find(std::string_view windowClass, std::string_view caption) {
  if (windowClass.empty() || windowClass.size() > kMaxLinkName || caption.size() > kMaxLinkName) return std::nullopt;
  const auto path = SocketPath(windowClass, caption, nullptr);
  if (!path) return std::nullopt;
  const auto address = SocketAddress(*path);
  if (!address) return std::nullopt;
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  // From here on peer owns fd, so each early return closes it.
  LinkPeer peer(fd);
  int connected;
  do connected = connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
  while (connected != 0 && errno == EINTR);
  if (connected != 0 || !PeerIsOurs(fd)) return std::nullopt;
  LinkFrame hello;
  hello.kind = LinkFrameKind::kHello;
  hello.windowClass = windowClass;
  hello.caption = caption;
  // No answer comes to a hello. A listener that refuses it just closes, which a later Send or Post
  // finds out.
  if (!SendFrame(fd, hello)) return std::nullopt;
  return peer;
}

LinkPeer::LinkPeer(LinkPeer&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), nextSerial_(other.nextSerial_) {}

LinkPeer& LinkPeer::operator=(LinkPeer&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    nextSerial_ = other.nextSerial_;
  }
  return *this;
}

LinkPeer::~LinkPeer() {
  if (fd_ >= 0) close(fd_);
}

bool LinkPeer::Post(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
  LinkFrame frame;
  frame.kind = LinkFrameKind::kPost;
  frame.message = message;
  frame.wParam = wParam;
  frame.lParam = lParam;
  return fd_ >= 0 && SendFrame(fd_, frame);
}

std::optional<std::int64_t> LinkPeer::Send(std::uint32_t message, std::int64_t wParam, std::int64_t lParam,
                                           LinkEndpoint* serving, std::chrono::milliseconds timeout) {
  if (fd_ < 0) return std::nullopt;
  LinkFrame frame;
  frame.kind = LinkFrameKind::kSend;
  frame.serial = nextSerial_++;
  // After 4294967295 the counter wraps to 0, which is skipped, so the next send uses 1.
  if (nextSerial_ == 0) nextSerial_ = 1;
  frame.message = message;
  frame.wParam = wParam;
  frame.lParam = lParam;
  // Refused here, a bad message number cannot reach the loop, where errno from an unrelated call
  // would be read.
  if (!EncodeLinkFrame(frame)) return std::nullopt;

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  if (serving) ++serving->sendsWaiting_;
  // Lowers the count on every way out, including an exception from a handler.
  struct Done {
    LinkEndpoint* serving;
    ~Done() {
      if (serving) --serving->sendsWaiting_;
    }
  } done{serving};

  bool sent = false;
  std::vector<pollfd> fds;
  for (;;) {
    if (!sent) {
      sent = SendFrame(fd_, frame);
      if (!sent && errno != EAGAIN && errno != EWOULDBLOCK) return std::nullopt;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) return std::nullopt;
    // Slot 0 is this peer: writable is awaited until the frame is out, then readable. The
    // endpoint's descriptors follow and are gathered anew each round, since Pump may open or close
    // some.
    fds.assign(1, pollfd{fd_, static_cast<short>(sent ? POLLIN : POLLOUT), 0});
    if (serving)
      for (const int fd : serving->Fds()) fds.push_back(pollfd{fd, POLLIN, 0});
    // left is cut to whole milliseconds: with 0.4 ms to go it is 0, and a poll of 0 would spin, so
    // one is added.
    const int ready = poll(fds.data(), fds.size(), static_cast<int>(left) + 1);
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (ready <= 0) continue;
    if (serving) {
      bool incoming = false;
      for (std::size_t i = 1; i < fds.size(); ++i) incoming = incoming || fds[i].revents != 0;
      if (incoming) serving->Pump();
    }
    if (fds[0].revents & (POLLERR | POLLNVAL)) return std::nullopt;
    // POLLHUP counts as readable because a reply may still be queued from a peer that has closed;
    // recv then gives it, or 0 when nothing is left.
    if (!sent || !(fds[0].revents & (POLLIN | POLLHUP))) continue;
    std::uint8_t buffer[kMaxLinkFrame + 1];
    const ssize_t length = recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT | MSG_TRUNC);
    if (length < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    const auto reply = length > 0 && static_cast<std::size_t>(length) <= kMaxLinkFrame
                           ? ParseLinkFrame({buffer, static_cast<std::size_t>(length)})
                           : std::nullopt;
    if (!reply || reply->kind != LinkFrameKind::kReply) {
      // The peer has gone or speaks garbage: this connection is of no further use.
      close(std::exchange(fd_, -1));
      return std::nullopt;
    }
    // A reply to an earlier send that gave up is passed over.
    if (reply->serial == frame.serial) return reply->result;
  }
}

}  // namespace platform
