// The packets a program's link socket receives, read as its listener reads them.
// Input: packets, each a 2-byte little-endian length and that many bytes (a length
// past the input takes what is left). A frame is taken only whole: a taken frame
// writes back to exactly its bytes, carries a message the programs use, and
// posts and sends come only after the hello that names the listener; after the
// first refused packet the connection is gone and nothing more is read.
#include <algorithm>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "platform/LinkFrame.h"

namespace {

constexpr std::string_view kClass = "TFrmBrevanMain";
constexpr std::string_view kCaption = "Brevan 2.0";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  bool greeted = false;
  while (!input.Empty()) {
    const std::size_t length = input.Byte() | (std::size_t{input.Byte()} << 8);
    const auto packet = input.Take(length);

    const auto parsed = platform::ParseLinkFrame(packet);
    if (parsed) {
      const auto written = platform::EncodeLinkFrame(*parsed);
      fuzz::Check(written && std::equal(written->begin(), written->end(), packet.begin(), packet.end()),
                  "a taken frame does not write back to its own bytes");
      fuzz::Check(packet.size() <= platform::kMaxLinkFrame, "an oversized frame was taken");
      if (parsed->kind == platform::LinkFrameKind::kPost || parsed->kind == platform::LinkFrameKind::kSend)
        fuzz::Check(parsed->message >= platform::kWmUser && parsed->message <= platform::kLastLinkMessage,
                    "a message number the programs never use was taken");
    }

    const bool wasGreeted = greeted;
    platform::LinkFrame frame;
    const auto verdict = platform::ReadListenerPacket(packet, greeted, kClass, kCaption, frame);
    fuzz::Check(verdict == platform::LinkVerdict::kDrop || parsed, "a refused frame was acted on");
    switch (verdict) {
      case platform::LinkVerdict::kGreeted:
        fuzz::Check(!wasGreeted && greeted && frame.windowClass == kClass && frame.caption == kCaption,
                    "a hello was taken that does not name the listener, or twice");
        break;
      case platform::LinkVerdict::kPost:
      case platform::LinkVerdict::kSend:
        fuzz::Check(wasGreeted, "a message was taken before the hello");
        fuzz::Check(frame == *parsed, "the listener's frame differs from the parsed one");
        break;
      case platform::LinkVerdict::kDrop:
        return 0;
    }
  }
  return 0;
}
