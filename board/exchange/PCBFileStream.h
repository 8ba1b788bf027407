#pragma once
// The byte stream that a foreign board file is read through. Both formats read
// it a byte or a line at a time; the whole file is held in memory, so reading
// never touches the disk after Open and a short read cannot leave a record torn.

#include <cstdint>
#include <string>
#include <vector>

namespace board {

class TPCBFileStream {
 public:
  // The greatest number of bytes that ReadLine stores for one line.
  static constexpr std::int32_t kLineCapacity = 512000;

  // Reads the whole file; false (with Error set) when it cannot be read.
  bool Open(const std::string& fileName);
  // A stream over bytes already in memory (tests, fuzzing).
  void OpenBytes(std::vector<std::uint8_t> bytes);

  // Reads one byte into value; true when it is CR (13) or LF (10). At the end
  // of the stream value is 0 and the result false.
  bool ReadChar(std::uint8_t& value);
  // Stores the bytes of one line (without its line end) into buffer and gives
  // their number. CR LF is one line end; no byte of the next line is consumed.
  // A line longer than capacity sets Overlong and stops at the capacity: the
  // rest of that line is never read into the buffer.
  std::int32_t ReadLine(std::uint8_t* buffer, std::int32_t capacity);
  bool AtEnd() const { return Position >= Bytes.size(); }
  // Whether any byte is 0, which no text board file holds; the position stays.
  bool HoldsZeroByte() const;

  void Seek(std::size_t position) { Position = position < Bytes.size() ? position : Bytes.size(); }
  std::size_t Size() const { return Bytes.size(); }
  std::size_t GetPosition() const { return Position; }
  bool Overlong() const { return OverlongLine; }
  const std::string& Error() const { return ErrorText; }

 private:
  std::vector<std::uint8_t> Bytes;
  std::size_t Position = 0;
  bool OverlongLine = false;
  std::string ErrorText;
};

}  // namespace board
