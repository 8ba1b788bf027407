// A foreign schematic taken over by the entry: the sheet the import library returned,
// its pins fixed and reported.
#include <filesystem>

#include "schematic/editor/shell/ImportReport.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

void TToldanCon::ImportForeign(const std::string& path, const TToldanDataBase* imported, std::uint8_t writeReport) {
  Sheet->AssignFrom(imported);
  TImportSchAssciiReport report;
  FixImportedPins(*Sheet, report);
  // The report opens itself once written.
  if (report.GetRowCount() > 0 && writeReport == 1)
    report.WriteReport(std::filesystem::path(path).replace_extension(".txt").string());
  Sheet->RefreshJunctionDots();
  PostProcess();
}

}  // namespace schematic
