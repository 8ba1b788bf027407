/*
 * Reads a whole file into memory and then serves it from one shared read position, a byte or a
 * line at a time. Both ways of opening reset the position, the overlong flag and the error text,
 * so one object can be used for file after file. Byte and line reads move the same position and
 * can be mixed.
 */
#include "board/exchange/PCBFileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace board {

bool TPCBFileStream::Open(const std::string& fileName) {
  Bytes.clear();
  Position = 0;
  OverlongLine = false;
  ErrorText.clear();
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) {
    ErrorText = "Cannot open " + fileName + ": " + std::strerror(errno);
    return false;
  }
  std::uint8_t chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) Bytes.insert(Bytes.end(), chunk, chunk + got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    // Drops the part that was read, so after a failure the stream is empty and at its end.
    Bytes.clear();
    ErrorText = "Cannot read " + fileName;
    return false;
  }
  return true;
}

void TPCBFileStream::OpenBytes(std::vector<std::uint8_t> bytes) {
  Bytes = std::move(bytes);
  Position = 0;
  OverlongLine = false;
  ErrorText.clear();
}

bool TPCBFileStream::ReadChar(std::uint8_t& value) {
  if (AtEnd()) {
    value = 0;
    return false;
  }
  value = Bytes[Position++];
  return value == 13 || value == 10;
}

std::int32_t TPCBFileStream::ReadLine(std::uint8_t* buffer, std::int32_t capacity) {
  std::int32_t count = 0;
  while (!AtEnd()) {
    const std::uint8_t byte = Bytes[Position];
    if (byte == 13 || byte == 10) {
      ++Position;
      if (byte == 13 && !AtEnd() && Bytes[Position] == 10) ++Position;
      return count;
    }
    // The line end is tested first, so a line of exactly capacity bytes still passes.
    if (count >= capacity) {
      // The buffer is full and the line goes on: stop here so that nothing is
      // written past it; the caller refuses the file.
      OverlongLine = true;
      return count;
    }
    buffer[count++] = byte;
    ++Position;
  }
  return count;
}

bool TPCBFileStream::HoldsZeroByte() const {
  return std::find(Bytes.begin(), Bytes.end(), std::uint8_t{0}) != Bytes.end();
}

}  // namespace board
