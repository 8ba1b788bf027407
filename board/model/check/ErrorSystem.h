#pragma once
// The violation list of one board's rule checker: records in the order they were
// found, each numbered with the list's count when it was added. The checker owns
// the records and frees them last to first. Also fills the message list and writes
// the plain-text rule-check report.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/check/ErrorInfo.h"

namespace board {

// One line of the main window's message list.
struct TViolationViewItem {
  const TErrorInfo* Data = nullptr;
  std::string Caption;                // the severity text
  std::vector<std::string> SubItems;  // file, "Compiler", message, time, date, number, folder, ""
};

// Shows a written report: the report's folder and its file name without folder.
using TReportOpener = std::function<void(const std::string& folder, const std::string& fileName)>;

class TErrorSystem {
 public:
  TErrorSystem() = default;
  ~TErrorSystem() { ClearViolations(); }
  TErrorSystem(const TErrorSystem&) = delete;
  TErrorSystem& operator=(const TErrorSystem&) = delete;

  // Nil is ignored; otherwise appended and the count follows the list. The
  // caller numbers the record afterwards (AddNumbered does both).
  void AddViolation(std::unique_ptr<TErrorInfo> record);
  // Appends, numbers with the new count and sets the objects' error marks.
  TErrorInfo* AddNumbered(std::unique_ptr<TErrorInfo> record);
  std::int32_t GetViolationCount() const { return ViolationCount; }
  // Nil outside 0..count-1.
  TErrorInfo* GetViolation(std::int32_t index) const;
  // The first record of that number; nil for a negative number or none.
  TErrorInfo* FindViolation(std::int32_t number) const;
  // Frees the first record of that number; nothing when none has it.
  void DeleteViolation(std::int32_t number);
  void ClearViolations();

  // Empties the list, then runs the batch rule check over the board document
  // (TBrevanDatabase, for which it is defined) on `threads` threads (0: the
  // machine's).
  template <class Database>
  void StartBatchCheck(const Database& db, unsigned threads = 0);

  // The list's items in order; time and date are taken once for all of them.
  void FillViolationView(std::vector<TViolationViewItem>& view) const;
  void FillViolationView(std::vector<TViolationViewItem>& view, const std::string& time,
                         const std::string& date) const;

  // The report text for a report file of that full name on that date, in the
  // file's code page (936) with CRLF line ends.
  std::string BuildReport(const std::string& reportName, const std::string& date) const;
  // Writes the report next to `path` with the extension ".txt" (atomically,
  // replacing an earlier one), then hands it to the opener. False with the
  // system's reason in `error` when the file cannot be written; the opener is
  // then not called.
  bool WriteReport(const std::string& path, const TReportOpener& opener, std::string* error = nullptr) const;

 private:
  std::vector<std::unique_ptr<TErrorInfo>> Violations;
  std::int32_t ViolationCount = 0;
};

// The short date and time texts of the present moment ("2026-12-13", "18:05:09").
std::string CurrentDateText();
std::string CurrentTimeText();
// The path with its extension (after the last dot of the file name) replaced.
std::string ChangeFileExt(const std::string& path, const std::string& extension);

}  // namespace board
