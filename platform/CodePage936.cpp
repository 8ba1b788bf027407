#include "platform/CodePage936.h"

#include <iconv.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

// glibc's name; "GBK" is the same converter.
constexpr const char* kCodePage = "CP936";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;
constexpr std::size_t kTrailSpan = kLastTrail - kFirstTrail + 1;  // 0x7F included, never filled
constexpr unsigned kEuroByte = 0x80;
constexpr char16_t kFirstPrivateUse = 0xE000;

bool IsLead(unsigned byte) { return byte >= kFirstLead && byte <= kLastLead; }
bool IsTrail(unsigned byte) { return byte >= kFirstTrail && byte <= kLastTrail && byte != 0x7F; }

// Rectangles of codes (rows firstLead..lastLead, trail bytes firstTrail..lastTrail
// in each) that the code page maps to private-use characters, in the order of those
// characters from U+E000: the three user-defined areas, then the codes GBK leaves
// unassigned.
struct PrivateUseArea {
  unsigned char firstLead, lastLead, firstTrail, lastTrail;
};
constexpr PrivateUseArea kPrivateUseAreas[] = {
    {0xAA, 0xAF, 0xA1, 0xFE}, {0xF8, 0xFE, 0xA1, 0xFE}, {0xA1, 0xA7, 0x40, 0xA0},
    {0xA2, 0xA2, 0xAB, 0xB0}, {0xA2, 0xA2, 0xE3, 0xE4}, {0xA2, 0xA2, 0xEF, 0xF0}, {0xA2, 0xA2, 0xFD, 0xFE},
    {0xA4, 0xA4, 0xF4, 0xFE}, {0xA5, 0xA5, 0xF7, 0xFE}, {0xA6, 0xA6, 0xB9, 0xC0}, {0xA6, 0xA6, 0xD9, 0xDF},
    {0xA6, 0xA6, 0xEC, 0xED}, {0xA6, 0xA6, 0xF3, 0xF3}, {0xA6, 0xA6, 0xF6, 0xFE}, {0xA7, 0xA7, 0xC2, 0xD0},
    {0xA7, 0xA7, 0xF2, 0xFE}, {0xA8, 0xA8, 0x96, 0xA0}, {0xA8, 0xA8, 0xBC, 0xBC}, {0xA8, 0xA8, 0xBF, 0xBF},
    {0xA8, 0xA8, 0xC1, 0xC4}, {0xA8, 0xA8, 0xEA, 0xFE}, {0xA9, 0xA9, 0x58, 0x58}, {0xA9, 0xA9, 0x5B, 0x5B},
    {0xA9, 0xA9, 0x5D, 0x5F}, {0xA9, 0xA9, 0x89, 0x95}, {0xA9, 0xA9, 0x97, 0xA3}, {0xA9, 0xA9, 0xF0, 0xFE},
    {0xD7, 0xD7, 0xFA, 0xFE}, {0xFE, 0xFE, 0x50, 0xA0},
};

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// The decode table and its inverse. Built once; read only afterwards, so any
// thread may use it.
class Tables {
 public:
  Tables() {
    const iconv_t cd = iconv_open("UTF-32LE", kCodePage);
    // Without the converter only ASCII can be read.
    if (cd == kNoDescriptor) return;
    if (const char32_t euro = Convert(cd, kEuroByte, 0); euro > 0x7F && euro <= 0xFFFF) {
      euro_ = static_cast<char16_t>(euro);
      encode_[euro_] = kEuroByte;
    }
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
      for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        if (!IsTrail(trail)) continue;
        const char32_t c = Convert(cd, lead, trail);
        if (c != 0 && c <= 0xFFFF) Enter(lead, trail, static_cast<char16_t>(c));
      }
    }
    iconv_close(cd);
    // Private-use characters go to the codes the converter left, each area row by
    // row; a code the converter maps keeps its character and its slot goes unused.
    char16_t next = kFirstPrivateUse;
    for (const PrivateUseArea& area : kPrivateUseAreas) {
      for (unsigned lead = area.firstLead; lead <= area.lastLead; ++lead) {
        for (unsigned trail = area.firstTrail; trail <= area.lastTrail; ++trail) {
          if (!IsTrail(trail)) continue;
          if (Decode(lead, trail) == 0) Enter(lead, trail, next);
          ++next;
        }
      }
    }
  }

  // The character of a double-byte code, 0 where it has none.
  char16_t Decode(unsigned lead, unsigned trail) const { return decode_[Index(lead, trail)]; }
  // The character of the single byte 0x80, 0 where it has none.
  char16_t Euro() const { return euro_; }
  // The code of a character: lead << 8 | trail, 0x80 for the one single byte, 0
  // where the character has none.
  std::uint16_t Encode(char16_t c) const { return encode_[c]; }

 private:
  static std::size_t Index(unsigned lead, unsigned trail) {
    return (lead - kFirstLead) * kTrailSpan + (trail - kFirstTrail);
  }

  // The one character that the converter gives for the byte `first`, followed by
  // `second` unless that is 0; 0 where it gives none.
  static char32_t Convert(iconv_t cd, unsigned first, unsigned second) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char bytes[2] = {static_cast<char>(first), static_cast<char>(second)};
    char* in = bytes;
    std::size_t inLeft = second == 0 ? 1 : 2;
    unsigned char out[16];
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 4)
      return 0;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24);
  }

  // Keeps the table one-to-one: a character that ASCII or another code already
  // stands for is not entered, and its code stays without one.
  void Enter(unsigned lead, unsigned trail, char16_t c) {
    if (c < 0x80 || encode_[c] != 0) return;
    decode_[Index(lead, trail)] = c;
    encode_[c] = static_cast<std::uint16_t>(lead << 8 | trail);
  }

  std::array<char16_t, (kLastLead - kFirstLead + 1) * kTrailSpan> decode_{};
  std::array<std::uint16_t, 0x10000> encode_{};
  char16_t euro_ = 0;
};

const Tables& TheTables() {
  static const Tables tables;  // built by the first caller; others wait for it
  return tables;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

void AppendUtf8(std::string& out, char16_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The code point of a valid UTF-8 sequence of `length` bytes at p.
char32_t Utf8CodePoint(const unsigned char* p, std::size_t length) {
  if (length == 1) return p[0];
  char32_t c = p[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = c << 6 | (p[i] & 0x3F);
  return c;
}

}  // namespace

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

std::string Cp936ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  const Tables& tables = TheTables();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::string out;
  out.reserve(size + size / 2);  // a double-byte character is at most three bytes of UTF-8
  for (std::size_t i = 0; i < size;) {
    const unsigned c = p[i];
    if (c < 0x80) {
      std::size_t end = i + 1;
      while (end < size && p[end] < 0x80) ++end;
      out.append(bytes.data() + i, end - i);
      i = end;
      continue;
    }
    char16_t decoded = 0;
    if (IsLead(c) && i + 1 < size && IsTrail(p[i + 1])) {
      decoded = tables.Decode(c, p[i + 1]);
      i += 2;
    } else {
      if (c == kEuroByte) decoded = tables.Euro();
      ++i;
    }
    if (decoded == 0)
      out.append(kReplacementUtf8);
    else
      AppendUtf8(out, decoded);
  }
  return out;
}

std::string Utf8ToCp936(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  const Tables& tables = TheTables();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  // A character of two or more UTF-8 bytes takes at most two here, a bad byte one.
  std::string out(size, '\0');
  char* to = out.data();
  for (std::size_t i = 0; i < size;) {
    if (p[i] < 0x80) {
      *to++ = static_cast<char>(p[i]);
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(p + i, size - i);
    if (length == 0) {
      *to++ = '?';
      ++i;
      continue;
    }
    const char32_t c = Utf8CodePoint(p + i, length);
    const std::uint16_t code = c <= 0xFFFF ? tables.Encode(static_cast<char16_t>(c)) : 0;
    if (code == 0) {
      *to++ = '?';
    } else if (code <= 0xFF) {
      *to++ = static_cast<char>(code);
    } else {
      *to++ = static_cast<char>(code >> 8);
      *to++ = static_cast<char>(code & 0xFF);
    }
    i += length;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

}  // namespace platform
