#pragma once
// Test fixtures of stored records built byte by byte, without the writers under test.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/RecordReader.h"

namespace board::testing {

class TRecordBytes {
 public:
  TRecordBytes() = default;
  TRecordBytes(std::initializer_list<std::uint8_t> bytes) : Data(bytes) {}

  TRecordBytes& U8(std::uint8_t v) {
    Data.push_back(v);
    return *this;
  }
  TRecordBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  TRecordBytes& I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return U8(u & 0xFF).U8((u >> 8) & 0xFF).U8((u >> 16) & 0xFF).U8(u >> 24);
  }
  // The bytes of a text, no length.
  TRecordBytes& Raw(std::string_view text) {
    Data.insert(Data.end(), text.begin(), text.end());
    return *this;
  }
  // A short text field: the count n + 1, then the counted string, the
  // length n and the n bytes.
  TRecordBytes& Short(std::string_view text) {
    return U8(static_cast<std::uint8_t>(text.size() + 1)).U8(static_cast<std::uint8_t>(text.size())).Raw(text);
  }
  // A 4-byte length and the bytes; with `zero` a zero byte follows, counted in the length.
  TRecordBytes& Long(std::string_view text, bool zero = true) {
    if (text.empty()) return I32(0);
    I32(static_cast<std::int32_t>(text.size() + (zero ? 1 : 0))).Raw(text);
    return zero ? U8(0) : *this;
  }
  TRecordBytes& Append(const TRecordBytes& other) {
    Data.insert(Data.end(), other.Data.begin(), other.Data.end());
    return *this;
  }
  // A 2-byte length and the body.
  TRecordBytes& Record(const TRecordBytes& body) {
    return U16(static_cast<std::uint16_t>(body.Data.size())).Append(body);
  }
  // An opening tag, a record, nested bytes and a closing tag.
  TRecordBytes& Block(std::uint8_t open, const TRecordBytes& body, std::uint8_t close,
                      const TRecordBytes& nested = {}) {
    return U8(open).Record(body).Append(nested).U8(close);
  }

  std::size_t Size() const { return Data.size(); }

  std::vector<std::uint8_t> Data;
};

// The board side's format message.
inline constexpr const char* kBoardFormatError = "The File Format Is Error ";

// A reader of the bytes with the board side's format message. It keeps a view of
// the bytes, so they must outlive it.
inline platform::RecordReader BoardReaderOf(const TRecordBytes& bytes) {
  return platform::RecordReader(bytes.Data, kBoardFormatError);
}
platform::RecordReader BoardReaderOf(TRecordBytes&&) = delete;

// A folder of its own per test, removed afterwards.
class TTempFolder {
 public:
  TTempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Path = std::filesystem::temp_directory_path() /
           ("fotrel-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TTempFolder() { std::filesystem::remove_all(Path); }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // The folder with a trailing separator, as the library routines concatenate it.
  std::string Folder() const { return Path.string() + "/"; }
  std::string File(std::string_view name) const { return (Path / name).string(); }
  std::string Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::vector<std::uint8_t> Read(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path Path;
};

}  // namespace board::testing
