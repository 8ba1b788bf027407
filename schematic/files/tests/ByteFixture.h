#pragma once
// Fixtures of the schematic file format, written out field by field from the record
// layouts: little-endian values, counted texts, tagged records.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/RecordReader.h"
#include "schematic/files/SchFileFrame.h"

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

// Reads the record whose open tag starts the bytes; true when it read them all.
template <class Reader>
bool LoadRecord(const std::vector<std::uint8_t>& bytes, Reader& reader) {
  platform::RecordReader in(bytes, kFormatError, "fixture");
  in.U8();
  reader.LoadFromStream(in);
  EXPECT_FALSE(in.Failed()) << in.ErrorDetail();
  return !in.Failed() && in.AtEnd();
}

}  // namespace schematic::files::testing
