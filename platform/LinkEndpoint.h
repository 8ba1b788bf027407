#pragma once
// Messages between the programs' main windows, in place of FindWindow,
// SendMessage and PostMessage.
//
// Each main window listens (LinkEndpoint) on a Unix socket in the runtime folder
// named by its window class and caption. A peer (LinkPeer) is found by class and
// exact caption. A send returns the receiver's result once it has handled the
// message; while it waits, the sender still answers the messages sent to its own
// window (so two programs that send to each other never lock), and it gives up
// after a bounded time. A post returns at once; posts are handled from the
// receiver's loop, never inside one of its own sends. Only the same user can
// connect; a malformed or oversized frame drops its connection.
//
// Everything runs on the caller's thread. The endpoint needs no event loop of its
// own: the caller watches Fds() for reading (poll, or the Qt side's notifiers)
// and calls Process().

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LinkFrame.h"

namespace platform {

using LinkHandler = std::function<std::int64_t(std::uint32_t message, std::int64_t wParam, std::int64_t lParam)>;

inline constexpr std::chrono::milliseconds kLinkSendTimeout{5000};
// Posts waiting beyond this many are dropped, as a full message queue drops them.
inline constexpr std::size_t kMaxQueuedPosts = 10000;

class LinkEndpoint {
 public:
  explicit LinkEndpoint(LinkHandler handler);
  ~LinkEndpoint();
  LinkEndpoint(const LinkEndpoint&) = delete;
  LinkEndpoint& operator=(const LinkEndpoint&) = delete;

  // Listens as the window `windowClass` with caption `caption` (stops listening
  // under an earlier name first). Fails when the runtime folder cannot be used or
  // another live window listens under the same class and caption.
  bool Listen(std::string_view windowClass, std::string_view caption, std::string* error = nullptr);
  bool Listening() const { return listenFd_ >= 0; }

  // The descriptors to watch for reading; they change as peers come and go.
  std::vector<int> Fds() const;
  // Takes what has arrived without waiting: answers sends and, unless a send of
  // this process is waiting, hands the queued posts to the handler.
  void Process();
  bool HasQueuedPosts() const { return !posts_.empty(); }

 private:
  friend class LinkPeer;
  struct Connection;

  void Pump();
  void ReadConnection(Connection& connection);
  void Drop(Connection& connection);
  void StopListening();

  LinkHandler handler_;
  std::string windowClass_;
  std::string caption_;
  std::string socketPath_;
  int listenFd_ = -1;
  int lockFd_ = -1;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::deque<LinkFrame> posts_;
  int pumpDepth_ = 0;   // Pump calls in progress (a handler may send, which pumps again)
  int sendsWaiting_ = 0;
};

class LinkPeer {
 public:
  // Connects to the window of this class and caption; nullopt when none listens.
  static std::optional<LinkPeer> Find(std::string_view windowClass, std::string_view caption);

  LinkPeer(LinkPeer&& other) noexcept;
  LinkPeer& operator=(LinkPeer&& other) noexcept;
  LinkPeer(const LinkPeer&) = delete;
  LinkPeer& operator=(const LinkPeer&) = delete;
  ~LinkPeer();

  // The receiver's result, or nullopt when the peer is gone, refused the message
  // or did not answer within `timeout`. `serving` is this process's own window,
  // whose incoming sends are answered meanwhile.
  std::optional<std::int64_t> Send(std::uint32_t message, std::int64_t wParam, std::int64_t lParam,
                                   LinkEndpoint* serving = nullptr,
                                   std::chrono::milliseconds timeout = kLinkSendTimeout);
  // Whether the message was handed on (it fails when the peer is gone or its queue is full).
  bool Post(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);

 private:
  explicit LinkPeer(int fd) : fd_(fd) {}
  int fd_ = -1;
  std::uint32_t nextSerial_ = 1;
};

}  // namespace platform
