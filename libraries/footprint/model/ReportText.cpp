/*
 * Gathers report text in memory as UTF-8 and converts it to code page 936 when it measures a cell
 * and when it saves. The date and time helpers format a time passed in, so one reading of the
 * clock can serve a whole report.
 */
#include "libraries/footprint/model/ReportText.h"

#include <chrono>
#include <cstdint>
#include <span>

#include "platform/CodePage936.h"
#include "platform/RecordWriter.h"

namespace fotrel {

void TReportText::Line(std::string_view text) {
  Content += text;
  Content += " \r\n";
}

void TReportText::Append(std::string_view text) { Content += text; }

void TReportText::Cell(std::string_view text, std::size_t width) {
  Content += text;
  // Width counts stored bytes: four Chinese characters take 12 bytes in UTF-8 but 8 in code page
  // 936, so a cell of 19 gets 11 spaces.
  const std::size_t length = StoredLength(text);
  if (length < width) Content.append(width - length, ' ');
}

bool TReportText::Save(const std::string& path, std::string* error) const {
  const std::string bytes = platform::Utf8ToCp936(Content);
  return platform::SaveFileAtomic(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      error);
}

std::size_t StoredLength(std::string_view text) { return platform::Utf8ToCp936(text).size(); }

std::tm LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

namespace {
std::string Format(const std::tm& when, const char* format) {
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, format, &when);
  return std::string(text, length);
}
}  // namespace

std::string ShortDate(const std::tm& when) { return Format(when, "%Y-%m-%d"); }
std::string LongTime(const std::tm& when) { return Format(when, "%H:%M:%S"); }

}  // namespace fotrel
