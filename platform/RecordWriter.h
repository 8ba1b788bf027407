#pragma once
// The writer matching RecordReader: little-endian values into a growing byte buffer,
// record bodies whose 2-byte length is filled in when the body ends, and the atomic
// save of the bytes to a file.
//
// A value the format cannot hold (a short text over 255 bytes, a long text over
// kMaxLongText bytes, a body over kMaxRecordBody bytes, unbalanced records) marks the
// writer failed with a detail; callers cut texts to their limits before writing, and
// fail the writer themselves for what they cannot store without losing it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "platform/RecordReader.h"

namespace platform {

class RecordWriter {
 public:
  void U8(std::uint8_t value);
  void I8(std::int8_t value);
  void U16(std::uint16_t value);
  void I16(std::int16_t value);
  void U32(std::uint32_t value);
  void I32(std::int32_t value);
  void F64(double value);
  // A length byte and the text's bytes (converted to code page 936 first with Cp936).
  void ShortText(std::string_view text, TextCoding coding = TextCoding::Cp936);
  // A 4-byte length and the text's bytes (converted first with Cp936).
  void LongText(std::string_view text, TextCoding coding = TextCoding::Cp936);
  void Bytes(std::span<const std::uint8_t> bytes);
  void Zeros(std::size_t count);

  // Starts a record body: reserves its 2-byte length. The opening tag, if any, is the
  // caller's to write before.
  void BeginRecord();
  // Ends the innermost body and fills in its length; nested records and the closing tag follow.
  void EndBody();
  // EndBody, then the closing tag.
  void EndRecord(std::uint8_t closingTag);

  // Bytes written so far (a body still open has its length unset).
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t OpenRecords() const { return bodies_.size(); }

  // Marks the writer failed; the detail, after the offset reached, is kept unless an
  // earlier failure's already is.
  void Fail(std::string detail);
  bool Failed() const { return failed_; }
  const std::string& ErrorDetail() const { return detail_; }

  // Saves the bytes with SaveFileAtomic; refuses (returns false) when the writer failed
  // or a body is still open.
  bool SaveToFile(const std::string& path, std::string* error = nullptr) const;

 private:
  std::vector<std::uint8_t> data_;
  std::vector<std::size_t> bodies_;  // offsets of the length fields of open bodies
  bool failed_ = false;
  std::string detail_;
};

}  // namespace platform
