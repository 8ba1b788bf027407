/*
 * Builds a record stream in memory: the value writers append to one byte buffer, and a stack of
 * offsets remembers which body lengths are still to be filled in. Bodies end in the reverse of the
 * order they began, and saving comes last, once the stack is empty. Writing goes on after a
 * failure, but the first failure's detail is kept and blocks the save.
 */
#include "platform/RecordWriter.h"

#include <bit>

#include "platform/CodePage936.h"

namespace platform {

namespace {

// Taking the low byte first gives little-endian order whatever the host's own: 0x1234 with width 2
// appends 34, then 12.
void PutLE(std::vector<std::uint8_t>& data, std::uint64_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::string Encode(std::string_view text, TextCoding coding) {
  return coding == TextCoding::Cp936 ? Utf8ToCp936(text) : std::string(text);
}

}  // namespace

void RecordWriter::Fail(std::string detail) {
  if (failed_) return;
  failed_ = true;
  detail_ = "offset " + std::to_string(data_.size()) + ": " + detail;
}

void RecordWriter::U8(std::uint8_t value) { data_.push_back(value); }
void RecordWriter::I8(std::int8_t value) { data_.push_back(static_cast<std::uint8_t>(value)); }
void RecordWriter::U16(std::uint16_t value) { PutLE(data_, value, 2); }
void RecordWriter::I16(std::int16_t value) { PutLE(data_, static_cast<std::uint16_t>(value), 2); }
void RecordWriter::U32(std::uint32_t value) { PutLE(data_, value, 4); }
void RecordWriter::I32(std::int32_t value) { PutLE(data_, static_cast<std::uint32_t>(value), 4); }
void RecordWriter::F64(double value) { PutLE(data_, std::bit_cast<std::uint64_t>(value), 8); }

void RecordWriter::ShortText(std::string_view text, TextCoding coding) {
  const std::string bytes = Encode(text, coding);
  if (bytes.size() > 255) {
    Fail("short text of " + std::to_string(bytes.size()) + " bytes");
    // A zero length takes the rejected text's place, so the field is still present for whatever is
    // written next.
    U8(0);
    return;
  }
  U8(static_cast<std::uint8_t>(bytes.size()));
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

void RecordWriter::LongText(std::string_view text, TextCoding coding) {
  const std::string bytes = Encode(text, coding);
  if (bytes.size() > static_cast<std::size_t>(kMaxLongText)) {
    Fail("long text of " + std::to_string(bytes.size()) + " bytes");
    I32(0);
    return;
  }
  I32(static_cast<std::int32_t>(bytes.size()));
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

void RecordWriter::Bytes(std::span<const std::uint8_t> bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }

void RecordWriter::Zeros(std::size_t count) { data_.insert(data_.end(), count, 0); }

void RecordWriter::BeginRecord() {
  bodies_.push_back(data_.size());
  U16(0);
}

void RecordWriter::EndBody() {
  if (bodies_.empty()) {
    Fail("a record body ended with no record begun");
    return;
  }
  const std::size_t at = bodies_.back();
  // Popped before the length check, so a body that is too long still counts as ended and the
  // enclosing one becomes innermost.
  bodies_.pop_back();
  // The 2 is the length field itself, which the stored length leaves out: a field at offset 5 with
  // 305 bytes written gives 298, stored as 2A 01.
  const std::size_t length = data_.size() - at - 2;
  if (length > kMaxRecordBody) {
    Fail("record body of " + std::to_string(length) + " bytes");
    return;
  }
  data_[at] = static_cast<std::uint8_t>(length);
  data_[at + 1] = static_cast<std::uint8_t>(length >> 8);
}

void RecordWriter::EndRecord(std::uint8_t closingTag) {
  EndBody();
  U8(closingTag);
}

bool RecordWriter::SaveToFile(const std::string& path, std::string* error) const {
  if (failed_ || !bodies_.empty()) {
    if (error) *error = failed_ ? detail_ : "a record body is still open";
    return false;
  }
  return SaveFileAtomic(path, data_, error);
}

}  // namespace platform
