#pragma once
// The frames that the programs' main windows exchange over their link sockets.
//
// One frame per packet (SOCK_SEQPACKET), little-endian:
//   "SLK1", kind byte, three zero bytes, then the kind's body:
//   hello  u16 class length, u16 caption length, the class bytes, the caption bytes
//          (the first frame of a connection: the window the caller looks for)
//   post   u32 zero, u32 message, i64 wParam, i64 lParam
//   send   u32 serial, u32 message, i64 wParam, i64 lParam
//   reply  u32 serial, u32 zero, i64 result
// A frame of any other length, kind or content is malformed; message numbers are
// those the programs use, WM_USER to WM_USER + 8.

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::uint32_t kWmUser = 1024;
inline constexpr std::uint32_t kLastLinkMessage = kWmUser + 8;
// The longest window class and caption a hello carries.
inline constexpr std::size_t kMaxLinkName = 512;
inline constexpr std::size_t kLinkHeaderSize = 8;
inline constexpr std::size_t kMaxLinkFrame = kLinkHeaderSize + 4 + 2 * kMaxLinkName;

enum class LinkFrameKind : std::uint8_t { kHello = 1, kPost = 2, kSend = 3, kReply = 4 };

struct LinkFrame {
  LinkFrameKind kind = LinkFrameKind::kPost;
  std::uint32_t serial = 0;   // send and reply
  std::uint32_t message = 0;  // post and send
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
  std::int64_t result = 0;  // reply
  std::string windowClass;  // hello
  std::string caption;      // hello

  bool operator==(const LinkFrame&) const = default;
};

// The frame's bytes; nullopt for a frame that ParseLinkFrame would refuse.
std::optional<std::vector<std::uint8_t>> EncodeLinkFrame(const LinkFrame& frame);
// The frame in `bytes` (one whole packet), or nullopt when it is malformed.
std::optional<LinkFrame> ParseLinkFrame(std::span<const std::uint8_t> bytes);

// What a listener does with one packet of a connection. The first frame must be
// a hello naming exactly the listener's class and caption (then `greeted` is
// set); afterwards only posts and sends are taken. Anything else, and a packet
// over kMaxLinkFrame bytes, drops the connection.
enum class LinkVerdict { kGreeted, kPost, kSend, kDrop };
LinkVerdict ReadListenerPacket(std::span<const std::uint8_t> packet, bool& greeted, std::string_view windowClass,
                               std::string_view caption, LinkFrame& frame);

// Whether a connecting process may talk to this one: only the same user.
bool LinkPeerAllowed(const ucred& peer);

// The socket's file name in the runtime folder for a window class and caption: a
// hash of both, so any caption gives a short name; the hello checks them exactly.
std::string LinkSocketName(std::string_view windowClass, std::string_view caption);

}  // namespace platform
