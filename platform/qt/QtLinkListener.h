#pragma once
// The main window's link socket in the Qt event loop: the endpoint's descriptors
// are watched with socket notifiers, and messages from peers reach the handler on
// the window thread.

#include <QObject>

#include <map>
#include <memory>

#include "platform/LinkEndpoint.h"

class QSocketNotifier;

namespace platform {

class QtLinkListener : public QObject {
 public:
  explicit QtLinkListener(LinkHandler handler, QObject* parent = nullptr);
  ~QtLinkListener() override;

  bool Listen(std::string_view windowClass, std::string_view caption, std::string* error = nullptr);
  // A listener of the window bound under its class and caption; a socket that
  // cannot be bound is noted on the log under the program's name, and the window
  // runs on without peers.
  static std::unique_ptr<QtLinkListener> Bind(LinkHandler handler, QObject* window, std::string_view windowClass,
                                              std::string_view caption, const char* program);
  // The same with the window's own message handler.
  template <class Window>
  static std::unique_ptr<QtLinkListener> Bind(Window* window,
                                              std::int64_t (Window::*handler)(std::uint32_t, std::int64_t, std::int64_t),
                                              std::string_view windowClass, std::string_view caption,
                                              const char* program) {
    return Bind([window, handler](std::uint32_t message, std::int64_t wParam,
                                  std::int64_t lParam) { return (window->*handler)(message, wParam, lParam); },
                window, windowClass, caption, program);
  }
  // Sends to a peer; this window's own incoming sends are answered meanwhile, and
  // posts that came in are handled from the event loop afterwards.
  std::optional<std::int64_t> Send(LinkPeer& peer, std::uint32_t message, std::int64_t wParam,
                                   std::int64_t lParam, std::chrono::milliseconds timeout = kLinkSendTimeout);
  LinkEndpoint& Endpoint() { return endpoint_; }

 private:
  void ProcessNow();
  void Watch();

  LinkEndpoint endpoint_;
  std::map<int, std::unique_ptr<QSocketNotifier>> notifiers_;
};

}  // namespace platform
