/*
 * Renumbers the pins of imported parts and records each change as a row, then lays the rows out as
 * a fixed-width text report. FixImportedPins fills the report object, and WriteReport later turns
 * the rows into bytes, saves them and shows the file, so the pins have to be fixed before the
 * report is written. All text is converted to code page 936 piece by piece while the report is put
 * together.
 */
#include "schematic/editor/shell/ImportReport.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "platform/AtomicFileWriter.h"
#include "platform/CodePage936.h"
#include "platform/NumberText.h"
#include "platform/ProgramStart.h"
#include "platform/Texts.h"
#include "schematic/model/ErrorInfo.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace import_report {

constexpr std::size_t kReportColumnWidth = 30;
constexpr char kEol[] = "\r\n";

// A change of letter case alone is not stored: a field holding "vcc" keeps it when given "VCC".
void StoreUnlessSame(std::string& field, std::string_view value) {
  if (!platform::SameText(field, value)) field = std::string(value);
}

// The text in code page 936, padded with blanks to the column width; a text as wide
// as the column or wider stays as it is and pushes what follows.
std::string Cell(std::string_view text) {
  // The width is measured after the conversion, in bytes: five Chinese characters take 10 bytes
  // and get 20 blanks.
  std::string bytes = platform::Utf8ToCp936(text);
  if (bytes.size() < kReportColumnWidth) bytes.append(kReportColumnWidth - bytes.size(), ' ');
  return bytes;
}

std::string Line(std::string_view text) { return platform::Utf8ToCp936(text) + kEol; }

// The text "1" at X 100, Y 200 gives "1(100,200)".
std::string AtLocation(std::string_view text, const TPoint& location) {
  return std::string(text) + "(" + platform::IntToStr(location.X) + "," + platform::IntToStr(location.Y) + ")";
}

// True when the part has pins and every one carries the number "1".
bool AllPinsNumberedOne(const TPart& part) {
  // Without this check the loop would find no offending pin and a part without pins would pass. A
  // part with a single pin numbered "1" does pass.
  if (part.GetPinCount() == 0) return false;
  for (const TPin* pin : part.GetPins())
    if (pin->GetDesignatorText().GetText() != "1") return false;
  return true;
}

}  // namespace import_report

void TPinReportDesignator::SetComponent(std::string_view value) {
  import_report::StoreUnlessSame(Component, value);
}

void TPinReportDesignator::SetOldDesignator(std::string_view value) {
  import_report::StoreUnlessSame(OldDesignator, value);
}

void TPinReportDesignator::SetNewDesignator(std::string_view value) {
  import_report::StoreUnlessSame(NewDesignator, value);
}

TImportSchAssciiReport::TImportSchAssciiReport(TOpener opener) : Opener(std::move(opener)) {
  // An empty std::function throws when called, so the default is put in here and WriteReport can
  // call Opener without a test.
  if (!Opener) Opener = [](const std::string& path) { platform::OpenWithDesktop(path); };
}

TImportSchAssciiReport::~TImportSchAssciiReport() {
  while (!Rows.empty()) Rows.pop_back();
}

TPinReportDesignator* TImportSchAssciiReport::AddRow() {
  Rows.push_back(std::make_unique<TPinReportDesignator>());
  // Each row has its own allocation, so this pointer and those handed out earlier stay valid while
  // the vector grows.
  LastRow = Rows.back().get();
  return LastRow;
}

TPinReportDesignator* TImportSchAssciiReport::GetRow(std::int32_t index) const {
  if (index < 0 || index >= GetRowCount()) return nullptr;
  return Rows[static_cast<std::size_t>(index)].get();
}

std::string TImportSchAssciiReport::ReportText(const std::string& path, const std::string& date,
                                               const std::string& time) const {
  using import_report::Cell, import_report::Line, import_report::kEol;
  std::string text;
  text += Line("\"" + path + "\"");
  text += Line(" ");
  text += Line("\"On  " + date + "    at " + time + "\"");
  text += Line(" ");
  text += Line(" ");
  text += Line("      Pin Designator Modified ");
  text += Line(" ");
  // Cells are already in code page 936, so the line end is added directly. Passing them through
  // Line would convert them a second time.
  text += Cell("Component") + Cell("Old Pin  Designator") + Cell("new Pin  Designator") + kEol;
  text += Line(" ");
  for (const auto& row : Rows)
    text += Cell(row->GetComponent()) + Cell(row->GetOldDesignator()) + Cell(row->GetNewDesignator()) + kEol;
  return text;
}

bool TImportSchAssciiReport::WriteReport(const std::string& path, std::string* error) {
  // The date and time are those of the writing, not of the import.
  const std::string text = ReportText(path, CurrentDateText(), CurrentTimeText());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!platform::SaveFileAtomic(path, std::span<const std::uint8_t>(bytes, text.size()), error)) return false;
  std::error_code ignored;
  // The report counts as written even if it is not found here; it is then just not shown.
  if (std::filesystem::exists(path, ignored)) Opener(path);
  return true;
}

void FixImportedPins(TToldanDataBase& sheet, TImportSchAssciiReport& report) {
  for (std::int32_t c = 0; c < sheet.GetComponentCount(); ++c) {
    TSchComponent* component = sheet.GetComponent(c);
    for (std::int32_t number = 1; number <= component->GetPartCount(); ++number) {
      TPart* part = component->FindPart(number);
      // The whole part is tested before its first pin changes, because renumbering one pin would
      // already make the test fail. Part numbers start at 1, and a number without a part is
      // skipped.
      if (part == nullptr || !import_report::AllPinsNumberedOne(*part)) continue;
      for (TPin* pin : part->GetPins()) {
        // The old number is copied before SetText replaces it, as the row needs both. A pin "1"
        // named "VCC" at (100,200) is reported as "1(100,200)" and "VCC(100,200)".
        const std::string oldNumber = pin->GetDesignatorText().GetText();
        const std::string name = pin->GetNameText().GetText();
        pin->GetDesignatorText().SetText(name);
        TPinReportDesignator* row = report.AddRow();
        row->SetComponent(component->GetDescription());
        row->SetOldDesignator(import_report::AtLocation(oldNumber, pin->GetLocation()));
        row->SetNewDesignator(import_report::AtLocation(name, pin->GetLocation()));
      }
    }
  }
}

}  // namespace schematic
