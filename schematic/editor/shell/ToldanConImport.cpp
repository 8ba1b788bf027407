// A foreign schematic taken over by the entry: the sheet the import library returned,
// its pins fixed and reported.
#include <filesystem>

#include "platform/FileDialog.h"
#include "schematic/editor/shell/ImportReport.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

void TToldanCon::ImportForeign(const std::string& path, const TToldanDataBase* imported, std::uint8_t writeReport) {
  Sheet->AssignFrom(imported);
  // The report opens in the text editor once written, as the other text reports do.
  TImportSchAssciiReport report([](const std::string& written) { platform::OpenInTextEditor(written); });
  FixImportedPins(*Sheet, report);
  if (report.GetRowCount() > 0 && writeReport == 1)
    report.WriteReport(std::filesystem::path(path).replace_extension(".txt").string());
  Sheet->RefreshJunctionDots();
  PostProcess();
}

}  // namespace schematic
