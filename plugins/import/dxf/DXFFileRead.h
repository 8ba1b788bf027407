#pragma once
// The group reader of an ASCII DXF file: the file as a sequence of groups, each two
// lines (the group code, then its value), one group in memory at a time. At the end
// of the file the group just read is replaced by "0"/"EOF", and every further read
// gives that group again, so every reader above it ends there.
//
// What the readers above it may refuse is thrown as TDXFImportError; the exports
// catch it, show its message and hand back an empty result.

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plugins/import/dxf/DXFProgress.h"

namespace dxfimport {

// An import refused: the text the user is shown.
class TDXFImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The texts of the refusals that the group reader and both section readers share.
namespace messages {
// "The file cannot be opened: " followed by the file name.
inline constexpr std::string_view kCannotOpen = "无法打开文件：";
// The drawing ends inside a section: nothing is imported.
inline constexpr std::string_view kTruncated = "DXF文件不完整，不能导入";
// "Line N holds no valid number: " followed by the value.
std::string NotANumber(std::int64_t line, std::string_view value);
// The drawing is too large for the board's or the sheet's coordinates.
inline constexpr std::string_view kTooLarge = "图形太大，不能导入";
}  // namespace messages

class TDXF_FileRead {
 public:
  // Opens the file, sets the bar's maximum to the file's size and, when that is
  // larger than `steps`, its step to size div steps (Duvessa 20 steps, Draxel 10).
  // Throws TDXFImportError when the file cannot be opened. The bar may be nil.
  TDXF_FileRead(const std::string& fileName, TDXFProgress* progress, std::int32_t steps);
  ~TDXF_FileRead();
  TDXF_FileRead(const TDXF_FileRead&) = delete;
  TDXF_FileRead& operator=(const TDXF_FileRead&) = delete;

  void ReadPair();
  // The current group's code and value with blanks and control characters trimmed.
  std::string GetCode() const;
  std::string GetValue() const;
  // The code is compared exactly, the value without regard to case.
  bool Is(std::string_view code, std::string_view value) const;
  bool IsCode(std::string_view code) const;
  // True once the end of the file gave the "0"/"EOF" group.
  bool AtEnd() const { return ended_; }
  // True when the last group of the file was "0"/"EOF" itself: a file without it
  // was cut short.
  bool CleanEnd() const { return cleanEnd_; }
  // The 1-based line of the current group's value, for messages.
  std::int64_t ValueLine() const { return valueLine_; }

  // The size of the file in bytes, -1 when there is none of that name.
  static std::int64_t GetFileSize(const std::string& fileName);

  // The current value as a decimal number, as a 32-bit integer; both throw
  // TDXFImportError naming the line for a value that is no such number.
  long double NumberValue() const;
  std::int32_t IntegerValue() const;

 private:
  bool ReadLine(std::string& line);

  std::FILE* file_ = nullptr;
  std::int64_t counter_ = 0;  // characters read since the bar last advanced
  std::string code_;
  std::string value_;
  TDXFProgress* progress_ = nullptr;
  bool ended_ = false;
  bool cleanEnd_ = false;
  std::int64_t lineNumber_ = 0;
  std::int64_t valueLine_ = 0;
  char* buffer_ = nullptr;  // getline's buffer
  std::size_t capacity_ = 0;
};

// Delphi's Trim: characters up to the blank removed at both ends.
std::string_view TrimDXF(std::string_view text);

}  // namespace dxfimport
