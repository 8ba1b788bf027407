// Code page 936 both ways and the short-text cut. Decoding never fails: it gives
// valid UTF-8, keeps ASCII, and a decoded text without replacement characters (which
// only bytes that start no character give) encodes back to the very bytes it came
// from. The cut is the longest leading part of whole characters whose code page 936
// form fits the limit.
#include <string>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "platform/CodePage936.h"
#include "platform/Texts.h"

namespace {

// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                                      : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  const std::size_t limit = input.Byte();
  const auto rest = input.Rest();
  const std::string_view bytes(reinterpret_cast<const char*>(rest.data()), rest.size());

  const std::string decoded = platform::Cp936ToUtf8(bytes);
  fuzz::Check(IsUtf8(decoded), "decoding gave text that is not UTF-8");
  if (IsAscii(bytes)) fuzz::Check(decoded == bytes, "decoding changed ASCII");
  if (decoded.find("\xEF\xBF\xBD") == std::string::npos)
    fuzz::Check(platform::Utf8ToCp936(decoded) == bytes, "a decoded text does not encode back to its bytes");

  // The same bytes taken as UTF-8, as a text typed or pasted would come.
  const std::string encoded = platform::Utf8ToCp936(bytes);
  if (IsAscii(bytes)) fuzz::Check(encoded == bytes, "encoding changed ASCII");
  fuzz::Check(IsUtf8(platform::Cp936ToUtf8(encoded)), "encoded bytes do not decode to UTF-8");

  const std::string cut = platform::CutShortText(bytes, limit);
  fuzz::Check(bytes.substr(0, cut.size()) == cut, "the cut is not a leading part of the text");
  fuzz::Check(platform::Utf8ToCp936(cut).size() <= limit, "the cut does not fit its limit");
  if (IsUtf8(bytes)) fuzz::Check(IsUtf8(cut), "the cut split a character");
  if (cut.size() < bytes.size() && IsUtf8(bytes)) {
    std::size_t next = cut.size() + 1;
    while (next < bytes.size() && (static_cast<unsigned char>(bytes[next]) & 0xC0) == 0x80) ++next;
    fuzz::Check(platform::Utf8ToCp936(bytes.substr(0, next)).size() > limit, "the cut stopped short of its limit");
  }
  return 0;
}
