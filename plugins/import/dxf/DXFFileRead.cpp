/*
 * Reads a DXF file group by group and moves the progress bar along. ReadPair loads two lines, then
 * looks one character ahead to learn whether the file is finished. Once it is, the current group
 * becomes "0"/"EOF" and stays that way. The accessors trim the stored lines when asked, and the
 * number functions add the line number to the error they throw.
 */
#include "plugins/import/dxf/DXFFileRead.h"

#include <sys/stat.h>

#include <cstdlib>

#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace dxfimport {

namespace messages {
std::string NotANumber(std::int64_t line, std::string_view value) {
  return "第" + std::to_string(line) + "行不是有效的数值：" + std::string(value);
}
}  // namespace messages

std::string_view TrimDXF(std::string_view text) {
  // The cast to unsigned matters for text outside ASCII: where char is signed, its bytes would be
  // negative, compare below the blank and be trimmed away.
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  std::size_t last = text.size();
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

std::int64_t TDXF_FileRead::GetFileSize(const std::string& fileName) {
  struct stat info {};
  // Folders and devices also give -1, since S_ISREG accepts regular files only.
  if (fileName.empty() || ::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

TDXF_FileRead::TDXF_FileRead(const std::string& fileName, TDXFProgress* progress, std::int32_t steps)
    : progress_(progress) {
  // A missing file or one that is not a plain file is refused before the bar is
  // touched, so a bar never gets a maximum below its minimum.
  const std::int64_t size = GetFileSize(fileName);
  if (size >= 0) file_ = std::fopen(fileName.c_str(), "rb");
  if (file_ == nullptr) throw TDXFImportError(std::string(messages::kCannotOpen) + fileName);
  if (progress_ != nullptr) {
    progress_->SetMaximum(size);
    // 1000 bytes with 20 steps give a step of 50. A file no larger than the step count leaves the
    // bar's step alone, since the division could give 0.
    if (size > steps) progress_->SetStep(size / steps);
  }
}

TDXF_FileRead::~TDXF_FileRead() {
  if (file_ != nullptr) std::fclose(file_);
  std::free(buffer_);
}

bool TDXF_FileRead::ReadLine(std::string& line) {
  line.clear();
  // getline allocates and enlarges buffer_ as needed and reuses it for later lines. The destructor
  // therefore releases it with free.
  const ssize_t length = ::getline(&buffer_, &capacity_, file_);
  if (length < 0) {
    if (std::ferror(file_)) throw TDXFImportError(std::string(messages::kTruncated));
    return false;
  }
  ++lineNumber_;
  std::size_t end = static_cast<std::size_t>(length);
  // The line feed goes first, then a carriage return before it, so files with Windows and Unix
  // line ends give the same text.
  if (end > 0 && buffer_[end - 1] == '\n') --end;
  if (end > 0 && buffer_[end - 1] == '\r') --end;
  line.assign(buffer_, end);
  return true;
}

void TDXF_FileRead::ReadPair() {
  if (!ended_) {
    ReadLine(code_);
    ReadLine(value_);
    valueLine_ = lineNumber_;
    // Line ends are not counted, so the total stays below the file size used as the bar's maximum.
    counter_ += static_cast<std::int64_t>(code_.size() + value_.size());
    if (progress_ != nullptr) {
      const std::int64_t step = progress_->GetStep();
      // At most one step per group: the bar may lag on long values, never run ahead.
      if (step > 0 && counter_ / step > 0) {
        progress_->StepIt();
        counter_ -= step;
      }
    }
    // The end of the file: the group just read (normally "0"/"EOF" itself) gives
    // way to "0"/"EOF", and so does every later read.
    const int next = std::fgetc(file_);
    if (next == EOF) {
      if (std::ferror(file_)) throw TDXFImportError(std::string(messages::kTruncated));
      ended_ = true;
      // This has to be decided before the group is overwritten below, or a file that was cut short
      // would look complete.
      cleanEnd_ = TrimDXF(code_) == "0" && platform::SameText(TrimDXF(value_), "EOF");
    } else {
      std::ungetc(next, file_);
    }
  }
  if (ended_) {
    code_ = "0";
    value_ = "EOF";
  }
}

std::string TDXF_FileRead::GetCode() const { return std::string(TrimDXF(code_)); }
std::string TDXF_FileRead::GetValue() const { return std::string(TrimDXF(value_)); }

bool TDXF_FileRead::IsCode(std::string_view code) const { return TrimDXF(code_) == code; }

bool TDXF_FileRead::Is(std::string_view code, std::string_view value) const {
  return TrimDXF(code_) == code && platform::SameText(TrimDXF(value_), value);
}

long double TDXF_FileRead::NumberValue() const {
  platform::Extended value = 0;
  if (!platform::TryStrToFloat(TrimDXF(value_), value))
    throw TDXFImportError(messages::NotANumber(valueLine_, TrimDXF(value_)));
  return value;
}

std::int32_t TDXF_FileRead::IntegerValue() const {
  std::int32_t value = 0;
  if (!platform::TryStrToInt(TrimDXF(value_), value))
    throw TDXFImportError(messages::NotANumber(valueLine_, TrimDXF(value_)));
  return value;
}

}  // namespace dxfimport
