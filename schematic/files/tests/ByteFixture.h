#pragma once
// Fixtures of the schematic file format, written out field by field from the record
// layouts: little-endian values, counted texts, tagged records.

#include <cstdint>
#include <string_view>
#include <vector>

namespace schematic::files::testing {

struct Bytes {
  std::vector<std::uint8_t> v;

  Bytes& u8(int value) {
    v.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  Bytes& u16(int value) { return u8(value & 0xFF).u8((value >> 8) & 0xFF); }
  Bytes& i32(std::int64_t value) {
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((value >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& pt(std::int32_t x, std::int32_t y) { return i32(x).i32(y); }
  Bytes& raw(std::string_view text) {
    v.insert(v.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& raw(const std::vector<std::uint8_t>& bytes) {
    v.insert(v.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // A short text: count n + 1, length n, the bytes.
  Bytes& text(std::string_view bytes) {
    return u8(static_cast<int>(bytes.size()) + 1).u8(static_cast<int>(bytes.size())).raw(bytes);
  }
  // A whole record: open tag, the body's length, the body, the close tag.
  Bytes& record(int tag, const Bytes& body) { return u8(tag).u16(static_cast<int>(body.v.size())).raw(body.v).u8(tag + 1); }
};

}  // namespace schematic::files::testing
