// Plays another program of the suite over the links, for tests: holds an
// instance lock, listens as a window, and obeys lines on its standard input,
// one answer line each on its standard output. Fields are separated by tabs.
//
//   link_peer [--instance NAME] [--listen CLASS CAPTION] [--delay-ms N] [--hang-on MESSAGE]
//
//   send CLASS CAPTION MESSAGE W L TIMEOUT_MS  ->  "sent R" (the result) or "sent none"
//   post CLASS CAPTION MESSAGE W L             ->  "posted 1" or "posted 0"
//   write BLOCK SIZE TEXT                      ->  "written"
//   read BLOCK SIZE                            ->  "read TEXT"
//   quit
//
// Each message handled prints "got MESSAGE W L" (with " while sending" when a send
// of the peer's own waits meanwhile) and answers W + L, after N ms when
// --delay-ms is given; the message --hang-on makes the handler hang (up to 60 s).
// With --instance, a second start ends at once without a word, as the programs do.
// The peer ends when its input closes, and after two minutes in any case.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/InstanceLock.h"
#include "platform/LinkEndpoint.h"
#include "platform/SharedBlock.h"

namespace {

using namespace platform;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  alarm(120);
  std::optional<InstanceLock> instance;
  std::string windowClass, caption;
  long delayMs = 0;
  long hangOn = -1;
  bool sending = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--instance" && i + 1 < argc) {
      instance = InstanceLock::Acquire(argv[++i]);
      if (instance->State() == InstanceState::kAlreadyRunning) return 0;
      if (instance->State() == InstanceState::kUnchecked) {
        std::fprintf(stderr, "%s\n", instance->Error().c_str());
        return 2;
      }
    } else if (option == "--listen" && i + 2 < argc) {
      windowClass = argv[++i];
      caption = argv[++i];
    } else if (option == "--delay-ms" && i + 1 < argc) {
      delayMs = std::atol(argv[++i]);
    } else if (option == "--hang-on" && i + 1 < argc) {
      hangOn = std::atol(argv[++i]);
    } else {
      std::fprintf(stderr, "link_peer: unknown option %s\n", option.c_str());
      return 2;
    }
  }

  LinkEndpoint endpoint([&](std::uint32_t message, std::int64_t w, std::int64_t l) -> std::int64_t {
    Say("got " + std::to_string(message) + " " + std::to_string(w) + " " + std::to_string(l) +
        (sending ? " while sending" : ""));
    if (static_cast<long>(message) == hangOn) std::this_thread::sleep_for(std::chrono::seconds(60));
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    return w + l;
  });
  if (!windowClass.empty()) {
    std::string error;
    if (!endpoint.Listen(windowClass, caption, &error)) {
      std::fprintf(stderr, "link_peer: %s\n", error.c_str());
      return 2;
    }
  }
  Say("ready");

  std::string pending;
  for (;;) {
    std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
    for (const int fd : endpoint.Fds()) fds.push_back({fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), endpoint.HasQueuedPosts() ? 0 : 1000) < 0) continue;
    endpoint.Process();
    if (!(fds[0].revents & (POLLIN | POLLHUP))) continue;
    char chunk[4096];
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof(chunk));
    if (got <= 0) return 0;
    pending.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const auto f = Fields(pending.substr(0, end));
      pending.erase(0, end + 1);
      if (f.empty()) continue;
      if (f[0] == "quit") return 0;
      if (f[0] == "send" && f.size() == 7) {
        auto peer = LinkPeer::Find(f[1], f[2]);
        sending = true;
        const auto result = peer ? peer->Send(std::stoul(f[3]), std::stoll(f[4]), std::stoll(f[5]), &endpoint,
                                              std::chrono::milliseconds(std::stol(f[6])))
                                 : std::nullopt;
        sending = false;
        Say(result ? "sent " + std::to_string(*result) : "sent none");
      } else if (f[0] == "post" && f.size() == 6) {
        auto peer = LinkPeer::Find(f[1], f[2]);
        Say(std::string("posted ") + (peer && peer->Post(std::stoul(f[3]), std::stoll(f[4]), std::stoll(f[5])) ? "1" : "0"));
      } else if (f[0] == "write" && f.size() >= 3) {
        auto block = SharedBlock::Open(f[1], std::stoul(f[2]));
        if (block) block->WriteText(f.size() > 3 ? f[3] : "");
        Say(block ? "written" : "not written");
      } else if (f[0] == "read" && f.size() == 3) {
        auto block = SharedBlock::Open(f[1], std::stoul(f[2]));
        Say(block ? "read " + block->ReadText() : "not read");
      } else {
        Say("unknown");
      }
    }
  }
}
