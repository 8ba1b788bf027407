/*
 * Runs a link endpoint from the Qt event loop. Watch gives each descriptor of the endpoint a read
 * notifier, and a notifier that fires calls ProcessNow, which lets the endpoint work. A call into
 * the endpoint may change its descriptors, so Listen, Send and ProcessNow each call Watch
 * afterwards.
 */
#include "platform/qt/QtLinkListener.h"

#include <QSocketNotifier>
#include <QTimer>

#include <set>

namespace platform {

QtLinkListener::QtLinkListener(LinkHandler handler, QObject* parent)
    : QObject(parent), endpoint_(std::move(handler)) {}

QtLinkListener::~QtLinkListener() = default;

bool QtLinkListener::Listen(std::string_view windowClass, std::string_view caption, std::string* error) {
  const bool listening = endpoint_.Listen(windowClass, caption, error);
  Watch();
  return listening;
}

std::optional<std::int64_t> QtLinkListener::Send(LinkPeer& peer, std::uint32_t message, std::int64_t wParam,
                                                 std::int64_t lParam, std::chrono::milliseconds timeout) {
  const auto result = peer.Send(message, wParam, lParam, &endpoint_, timeout);
  Watch();
  // Notifiers report descriptors, not posts already queued, so a zero timer handles these once
  // control is back in the event loop.
  if (endpoint_.HasQueuedPosts()) QTimer::singleShot(0, this, [this] { ProcessNow(); });
  return result;
}

void QtLinkListener::ProcessNow() {
  endpoint_.Process();
  Watch();
  if (endpoint_.HasQueuedPosts()) QTimer::singleShot(0, this, [this] { ProcessNow(); });
}

// Keeps one notifier per descriptor the endpoint has now; a descriptor that was
// closed loses its notifier before the event loop looks at it again.
void QtLinkListener::Watch() {
  const std::vector<int> fds = endpoint_.Fds();
  // With notifiers on 5 and 7 and descriptors 7 and 9 now, 5 loses its notifier, 7 keeps its own
  // and 9 gets a new one.
  const std::set<int> now(fds.begin(), fds.end());
  for (auto it = notifiers_.begin(); it != notifiers_.end();) {
    if (now.count(it->first)) {
      ++it;
    } else {
      it->second->setEnabled(false);
      // Watch may be running inside this notifier's own activated signal, so the object must
      // outlive the call.
      it->second.release()->deleteLater();
      it = notifiers_.erase(it);
    }
  }
  for (const int fd : fds) {
    if (notifiers_.count(fd)) continue;
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this] { ProcessNow(); });
    notifiers_.emplace(fd, std::move(notifier));
  }
}

std::unique_ptr<QtLinkListener> QtLinkListener::Bind(LinkHandler handler, QObject* window,
                                                     std::string_view windowClass, std::string_view caption,
                                                     const char* program) {
  // The listener is the window's child and also owned by the returned pointer, which must
  // therefore be let go before the window deletes its children.
  auto listener = std::make_unique<QtLinkListener>(std::move(handler), window);
  std::string error;
  if (!listener->Listen(windowClass, caption, &error))
    qWarning("%s: the link socket is not bound: %s", program, error.c_str());
  return listener;
}

}  // namespace platform
