/*
 * Collects rows of component, old designator and new designator and turns them into a text file. A
 * caller takes a row from AddRow and fills it through the setters; SaveToFile then stamps the
 * local date and time, lets Text lay out the columns, writes the bytes and opens the file if
 * asked.
 */
#include "board/exchange/ImportPcbAssciiReport.h"

#include <cstdint>
#include <ctime>
#include <span>

#include "platform/ProgramStart.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace board {

namespace {

void SetUnlessSameText(std::string& field, std::string_view text) {
  if (!platform::SameText(field, text)) field.assign(text);
}

// Pads a column on the right to 30 characters; a longer text stands as it is.
void AppendColumn(std::string& out, const std::string& text) {
  out += text;
  // The size is unsigned, so without this test a text longer than 30 bytes would make the
  // subtraction wrap to a huge count.
  if (text.size() < 30) out.append(30 - text.size(), ' ');
}

}  // namespace

void TPadReportDesignator::SetComponent(std::string_view text) { SetUnlessSameText(ComponentText, text); }
void TPadReportDesignator::SetOldDesignator(std::string_view text) { SetUnlessSameText(OldText, text); }
void TPadReportDesignator::SetNewDesignator(std::string_view text) { SetUnlessSameText(NewText, text); }

TPadReportDesignator& TImportPcbAssciiReport::AddRow() {
  // Rows are held by pointer, so a returned reference stays valid while more rows are added, until
  // Clear.
  Rows.push_back(std::make_unique<TPadReportDesignator>());
  return *Rows.back();
}

std::string TImportPcbAssciiReport::Text(const std::string& fileName, const std::string& dateTime) const {
  std::string out;
  out += "\"" + fileName + "\"\n";
  out += " \n";
  out += "\"On  " + dateTime + "\"\n";
  out += " \n";
  out += " \n";
  out += "      Pad Designator Modified \n";
  out += " \n";
  AppendColumn(out, "Component");
  AppendColumn(out, "Old Pad  Designator");
  AppendColumn(out, "new Pad  Designator");
  out += "\n \n";
  for (const auto& row : Rows) {
    AppendColumn(out, row->Component());
    AppendColumn(out, row->OldDesignator());
    AppendColumn(out, row->NewDesignator());
    out += "\n";
  }
  return out;
}

bool TImportPcbAssciiReport::SaveToFile(const std::string& fileName, bool open) {
  // Cleared first, so that an earlier failure does not show after a later success.
  ErrorText.clear();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[32];
  char time[32];
  std::strftime(date, sizeof date, "%x", &local);
  std::strftime(time, sizeof time, "%X", &local);
  const std::string text = Text(fileName, std::string(date) + "    at " + time);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (!platform::SaveFileAtomic(fileName, bytes, &ErrorText)) return false;
  // Opening comes after the write, and its outcome does not change the result.
  if (open) platform::OpenWithDesktop(fileName);
  return true;
}

}  // namespace board
