#include "platform/CodePage936.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace platform {
namespace {

// glibc's name; "GBK" is the same converter.
constexpr const char* kCodePage = "CP936";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// One descriptor per thread and direction: an iconv descriptor must not be used
// by two threads at once.
class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Descriptor() {
    if (cd_ != kNoDescriptor) iconv_close(cd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  iconv_t Get() const { return cd_; }

 private:
  iconv_t cd_;
};

iconv_t Decoder() {
  thread_local Descriptor descriptor("UTF-8", kCodePage);
  return descriptor.Get();
}

iconv_t Encoder() {
  thread_local Descriptor descriptor(kCodePage, "UTF-8");
  return descriptor.Get();
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Length of the bad stretch at the start of code page 936 input: a lead byte and
// a byte in the trail range form one unmapped character, anything else is one byte.
std::size_t BadCp936Length(const unsigned char* p, std::size_t left) {
  if (left >= 2 && p[0] >= 0x81 && p[0] <= 0xFE) {
    const unsigned char trail = p[1];
    if ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE)) return 2;
  }
  return 1;
}

// Length of the valid UTF-8 sequence at p (shortest form, no surrogates, at most
// U+10FFFF), or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length || p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return length;
}

// Runs iconv over the whole input. Where it stops on input it cannot convert,
// `badLength` says how many bytes to drop (at least 1) and `replacement` is
// written in their place; a sequence cut off at the end is dropped the same way,
// so bytes that are no character there are replaced one by one as anywhere else.
template <typename BadLength>
std::string Convert(iconv_t cd, std::string_view input, std::string_view replacement,
                    BadLength badLength) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  std::string out(input.size() * 2 + 16, '\0');
  std::size_t used = 0;
  char* in = const_cast<char*>(input.data());  // iconv does not write the input
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outPtr = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    used = static_cast<std::size_t>(outPtr - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    const int error = errno;
    if (error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    std::size_t skip = badLength(reinterpret_cast<const unsigned char*>(in), inLeft);
    if (skip == 0 || skip > inLeft) skip = 1;
    if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
    out.replace(used, replacement.size(), replacement);
    used += replacement.size();
    in += skip;
    inLeft -= skip;
  }
  out.resize(used);
  return out;
}

}  // namespace

std::string Cp936ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  const iconv_t cd = Decoder();
  if (cd == kNoDescriptor) {
    // Without the converter only ASCII can be read.
    std::string out;
    for (unsigned char c : bytes) {
      if (c < 0x80)
        out.push_back(static_cast<char>(c));
      else
        out.append(kReplacementUtf8);
    }
    return out;
  }
  return Convert(cd, bytes, kReplacementUtf8, BadCp936Length);
}

std::string Utf8ToCp936(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  const auto badLength = [](const unsigned char* p, std::size_t left) -> std::size_t {
    const std::size_t length = Utf8SequenceLength(p, left);
    return length == 0 ? 1 : length;
  };
  const iconv_t cd = Encoder();
  if (cd == kNoDescriptor) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
      if (p[i] < 0x80) {
        out.push_back(static_cast<char>(p[i]));
        ++i;
      } else {
        out.push_back('?');
        i += badLength(p + i, text.size() - i);
      }
    }
    return out;
  }
  return Convert(cd, text, "?", badLength);
}

}  // namespace platform
