#pragma once
// The pin fix of a foreign schematic taken over as a document: parts whose pins all
// carry the number "1" are numbered with their pins' names. Each renumbered pin
// becomes a row of the import report, a text file written next to the imported file
// and opened for the user.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

class TToldanDataBase;

// One renumbered pin: the component, the pin number before and after, each with
// the pin's location. A setter stores a text only when it differs ignoring case.
class TPinReportDesignator {
 public:
  const std::string& GetComponent() const { return Component; }
  void SetComponent(std::string_view value);
  const std::string& GetOldDesignator() const { return OldDesignator; }
  void SetOldDesignator(std::string_view value);
  const std::string& GetNewDesignator() const { return NewDesignator; }
  void SetNewDesignator(std::string_view value);

 private:
  std::string Component;
  std::string OldDesignator;
  std::string NewDesignator;
};

class TImportSchAssciiReport {
 public:
  // Shows a written report by its path. The default opens it with the desktop.
  using TOpener = std::function<void(const std::string& path)>;

  explicit TImportSchAssciiReport(TOpener opener = {});
  // Frees the rows from the last to the first.
  ~TImportSchAssciiReport();
  TImportSchAssciiReport(const TImportSchAssciiReport&) = delete;
  TImportSchAssciiReport& operator=(const TImportSchAssciiReport&) = delete;

  // A new empty row, appended; it becomes the last added row.
  TPinReportDesignator* AddRow();
  std::int32_t GetRowCount() const { return static_cast<std::int32_t>(Rows.size()); }
  // Nil outside 0..count-1.
  TPinReportDesignator* GetRow(std::int32_t index) const;
  TPinReportDesignator* GetLastRow() const { return LastRow; }

  // The report file's bytes (code page 936, CR LF line ends) for that path, date and
  // time. Columns are 30 bytes wide; a wider text pushes the rest of its line.
  std::string ReportText(const std::string& path, const std::string& date, const std::string& time) const;
  // Writes the report with the current date and time to the path, replacing the file
  // atomically, then hands the path to the opener. False with the reason in `error`
  // when the file cannot be written; nothing is opened then.
  bool WriteReport(const std::string& path, std::string* error = nullptr);

 private:
  std::vector<std::unique_ptr<TPinReportDesignator>> Rows;
  TPinReportDesignator* LastRow = nullptr;
  TOpener Opener;
};

// For every part of every component of the sheet whose pins all carry the number
// "1": each pin takes its name as number and gets a row in the report. A part
// without pins is left alone.
void FixImportedPins(TToldanDataBase& sheet, TImportSchAssciiReport& report);

}  // namespace schematic
