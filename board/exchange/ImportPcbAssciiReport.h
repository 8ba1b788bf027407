#pragma once
// The pad designator report of a Protel/Altium import: one row per pad whose
// repeated designator was replaced, written next to the imported file.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace board {

class TPadReportDesignator {
 public:
  // Each setter keeps the old text when the new one differs only in case.
  void SetComponent(std::string_view text);
  void SetOldDesignator(std::string_view text);
  void SetNewDesignator(std::string_view text);
  const std::string& Component() const { return ComponentText; }
  const std::string& OldDesignator() const { return OldText; }
  const std::string& NewDesignator() const { return NewText; }

 private:
  std::string ComponentText;
  std::string OldText;
  std::string NewText;
};

class TImportPcbAssciiReport {
 public:
  TPadReportDesignator& AddRow();
  int GetCount() const { return static_cast<int>(Rows.size()); }
  const TPadReportDesignator& Row(int index) const { return *Rows[index]; }
  void Clear() { Rows.clear(); }

  // The report's text; dateTime is the "On ..." part between the quotes.
  std::string Text(const std::string& fileName, const std::string& dateTime) const;
  // Writes the report atomically (the file is either the whole report or left
  // as it was) and opens it in the desktop's text viewer. False with Error set
  // when the file could not be written.
  bool SaveToFile(const std::string& fileName, bool open = true);
  const std::string& Error() const { return ErrorText; }

 private:
  std::vector<std::unique_ptr<TPadReportDesignator>> Rows;
  std::string ErrorText;
};

}  // namespace board
