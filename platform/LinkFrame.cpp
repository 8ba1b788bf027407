/*
 * Turns link frames into bytes and back, and decides what a listener does with each packet.
 * EncodeLinkFrame and ParseLinkFrame enforce the same limits, so what one writes the other reads.
 * ReadListenerPacket parses a packet and moves a connection from waiting for its hello to taking
 * posts and sends, with the flag kept by the caller. The last two functions decide who may connect
 * and derive the socket name both sides look for.
 */
#include "platform/LinkFrame.h"

#include <unistd.h>

#include <cstring>
#include <utility>

namespace platform {
namespace {

constexpr char kMagic[4] = {'S', 'L', 'K', '1'};
// Serial and message at 4 bytes each, then two 8-byte parameters.
constexpr std::size_t kMessageBody = 24;
constexpr std::size_t kReplyBody = 16;

// Low byte first whatever the host's order: 0x0201 with width 2 gives 01 02.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Has no bounds check of its own; callers test the size first so that at + width stays within
// bytes.
std::uint64_t Get(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) value |= std::uint64_t{bytes[at + i]} << (8 * i);
  return value;
}

bool IsLinkMessage(std::uint32_t message) { return message >= kWmUser && message <= kLastLinkMessage; }

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeLinkFrame(const LinkFrame& frame) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  out.push_back(static_cast<std::uint8_t>(frame.kind));
  Put(out, 0, 3);
  switch (frame.kind) {
    case LinkFrameKind::kHello:
      if (frame.windowClass.empty() || frame.windowClass.size() > kMaxLinkName || frame.caption.size() > kMaxLinkName)
        return std::nullopt;
      Put(out, frame.windowClass.size(), 2);
      Put(out, frame.caption.size(), 2);
      out.insert(out.end(), frame.windowClass.begin(), frame.windowClass.end());
      out.insert(out.end(), frame.caption.begin(), frame.caption.end());
      break;
    case LinkFrameKind::kPost:
    case LinkFrameKind::kSend:
      if (!IsLinkMessage(frame.message) || (frame.kind == LinkFrameKind::kPost && frame.serial != 0))
        return std::nullopt;
      Put(out, frame.serial, 4);
      Put(out, frame.message, 4);
      // The cast keeps the bit pattern, so -1 travels as eight 0xff bytes and parses back as -1.
      Put(out, static_cast<std::uint64_t>(frame.wParam), 8);
      Put(out, static_cast<std::uint64_t>(frame.lParam), 8);
      break;
    case LinkFrameKind::kReply:
      Put(out, frame.serial, 4);
      Put(out, 0, 4);
      Put(out, static_cast<std::uint64_t>(frame.result), 8);
      break;
    default:
      return std::nullopt;
  }
  return out;
}

std::optional<LinkFrame> ParseLinkFrame(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kLinkHeaderSize || bytes.size() > kMaxLinkFrame) return std::nullopt;
  if (std::memcmp(bytes.data(), kMagic, 4) != 0 || Get(bytes, 5, 3) != 0) return std::nullopt;
  const auto body = bytes.subspan(kLinkHeaderSize);
  LinkFrame frame;
  // The byte may be no known kind; the switch then matches nothing and the end of the function
  // refuses it.
  frame.kind = static_cast<LinkFrameKind>(bytes[4]);
  switch (frame.kind) {
    case LinkFrameKind::kHello: {
      if (body.size() < 4) return std::nullopt;
      const std::size_t classLength = Get(body, 0, 2);
      const std::size_t captionLength = Get(body, 2, 2);
      // Lengths must fill the body exactly: class 3 and caption 5 need a body of 12, a packet of
      // 20. Checked before the copies below, which rely on it.
      if (classLength == 0 || classLength > kMaxLinkName || captionLength > kMaxLinkName ||
          body.size() != 4 + classLength + captionLength)
        return std::nullopt;
      frame.windowClass.assign(body.begin() + 4, body.begin() + 4 + classLength);
      frame.caption.assign(body.begin() + 4 + classLength, body.end());
      return frame;
    }
    case LinkFrameKind::kPost:
    case LinkFrameKind::kSend:
      if (body.size() != kMessageBody) return std::nullopt;
      frame.serial = static_cast<std::uint32_t>(Get(body, 0, 4));
      frame.message = static_cast<std::uint32_t>(Get(body, 4, 4));
      frame.wParam = static_cast<std::int64_t>(Get(body, 8, 8));
      frame.lParam = static_cast<std::int64_t>(Get(body, 16, 8));
      if (!IsLinkMessage(frame.message) || (frame.kind == LinkFrameKind::kPost && frame.serial != 0))
        return std::nullopt;
      return frame;
    case LinkFrameKind::kReply:
      if (body.size() != kReplyBody || Get(body, 4, 4) != 0) return std::nullopt;
      frame.serial = static_cast<std::uint32_t>(Get(body, 0, 4));
      frame.result = static_cast<std::int64_t>(Get(body, 8, 8));
      return frame;
  }
  return std::nullopt;
}

LinkVerdict ReadListenerPacket(std::span<const std::uint8_t> packet, bool& greeted, std::string_view windowClass,
                               std::string_view caption, LinkFrame& frame) {
  auto parsed = ParseLinkFrame(packet);
  if (!parsed) return LinkVerdict::kDrop;
  frame = std::move(*parsed);
  // greeted changes only on a matching hello, so a wrong first frame drops the connection. A
  // second hello, or a reply, falls through to the drop at the end.
  if (!greeted) {
    if (frame.kind != LinkFrameKind::kHello || frame.windowClass != windowClass || frame.caption != caption)
      return LinkVerdict::kDrop;
    greeted = true;
    return LinkVerdict::kGreeted;
  }
  if (frame.kind == LinkFrameKind::kPost) return LinkVerdict::kPost;
  if (frame.kind == LinkFrameKind::kSend) return LinkVerdict::kSend;
  return LinkVerdict::kDrop;
}

bool LinkPeerAllowed(const ucred& peer) { return peer.uid == getuid(); }

std::string LinkSocketName(std::string_view windowClass, std::string_view caption) {
  // FNV-1a over the class, a zero byte and the caption.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 0x100000001b3ULL; };
  for (const char c : windowClass) mix(static_cast<unsigned char>(c));
  // Without this separator "ab" with "c" and "a" with "bc" would hash alike.
  mix(0);
  for (const char c : caption) mix(static_cast<unsigned char>(c));
  static const char kHex[] = "0123456789abcdef";
  std::string name = "window-";
  // Highest four bits first, 16 digits with leading zeros kept, so each name is 23 characters
  // long.
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 15];
  return name;
}

}  // namespace platform
