/*
 * Builds the component report and the rule check as text and saves them to one path made from the
 * library's name. The build functions take the time as a parameter and only return text; the write
 * functions pass them the present local time and save the result. The component report counts
 * seven kinds of object per layer, and one fixed order of kinds ties together the count arrays,
 * the column widths, the titles and the Total row.
 */
#include "libraries/footprint/model/LibraryReports.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "board/model/footprints/LayerCensus.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/model/ReportText.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/RuntimeFolder.h"

namespace fotrel {

namespace {

constexpr std::size_t kDashes = 88;
constexpr std::size_t kFindingNameWidth = 33;
// Widths of the layer name and of the counts of pads, lines, full circles, arcs,
// texts, rectangles and polygons.
constexpr std::array<std::size_t, 8> kColumnWidths{19, 9, 10, 16, 9, 10, 12, 9};
using TKindCounts = std::array<std::int32_t, 7>;

// Leaves the row without a line ending, so the caller adds one where it wants it. Column 0 is the
// name, which is why count k uses width k + 1.
void CountRow(TReportText& report, std::string_view name, const TKindCounts& counts) {
  report.Cell(name, kColumnWidths[0]);
  for (std::size_t k = 0; k < counts.size(); ++k) report.Cell(platform::IntToStr(counts[k]), kColumnWidths[k + 1]);
}

// A length of the box in whole display units, halves to even.
std::string WholeUnits(std::int64_t length, std::int32_t factor) {
  // The division is done before rounding, so 25000 units at 10000 per mil is 2.5 and gives "2",
  // while 35000 is 3.5 and gives "4".
  return platform::IntToStr(platform::Round(platform::Extended(length) / factor));
}

}  // namespace

std::string UserReportFolder(std::string* error) { return platform::UserReportFolder(error); }

std::string ReportPath(const TFotrelDatabase& library, std::string_view folder) {
  // No separator is put in, so the folder must already end with one.
  return std::string(folder) + library.GetFileName() + ".txt";
}

std::string BuildComponentReport(TFotrelDatabase& library, board::TFootprint& footprint, const std::tm& when) {
  const bool imperial = library.GetBoardOption().GetUnit() == 1;
  const std::int32_t factor = imperial ? TFotrelDatabase::kImperialUnitFactor : TFotrelDatabase::kMetricUnitFactor;
  TRect box{0, 0, 0, 0};
  std::string width = "0";
  std::string height = "0";
  // Without a box both sizes keep the "0" set above.
  if (footprint.GetBox(box)) {
    // Widened to 64 bits before subtracting, since the distance between two 32-bit edges may not
    // fit in 32 bits.
    width = WholeUnits(std::int64_t(box.Right) - box.Left, factor);
    height = WholeUnits(std::int64_t(box.Top) - box.Bottom, factor);
  }

  TReportText report;
  report.Line("Component :  " + footprint.GetName());
  report.Line("PCB Library:" + library.GetFileName() + ".FFotrel");
  report.Line(ShortDate(when) + " " + LongTime(when));
  report.Line("");
  report.Line("Dimension:  " + width + "  *  " + height + "  " + (imperial ? "Mil" : "mm"));
  report.Line("");
  // Each title and the spaces after it fill one entry of kColumnWidths: "FullCircle(s)" is 13
  // characters plus 3 spaces, 16 in all. A changed title needs its width changed too.
  report.Line("Layer(s)           Pad(s)   Line(s)   FullCircle(s)   Arc(s)   Text(s)   Rectangle   Polyon");
  report.Line(std::string(kDashes, '-'));

  // The index of each counter array is the kind's column, so these calls must stay in the order of
  // the titles.
  std::array<board::TLayerCounters, 7> perLayer{};
  board::CountPadsPerLayer(footprint, perLayer[0]);
  board::CountLinesPerLayer(footprint, perLayer[1]);
  board::CountCirclesPerLayer(footprint, perLayer[2]);
  board::CountArcsPerLayer(footprint, perLayer[3]);
  board::CountTextsPerLayer(footprint, perLayer[4]);
  board::CountRectanglesPerLayer(footprint, perLayer[5]);
  board::CountPolygonsPerLayer(footprint, perLayer[6]);
  for (std::size_t layer = 0; layer < perLayer[0].size(); ++layer) {
    TKindCounts counts{};
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
      counts[k] = perLayer[k][layer];
      sum += counts[k];
    }
    // A layer with no object of the seven kinds gets no row.
    if (sum <= 0) continue;
    std::string name;
    // Layer codes start at 1 and the counters at 0, so index 0 is layer code 1.
    board::GetLayerNameOfCode(static_cast<std::int32_t>(layer) + 1, name, library.GetLayerStack());
    CountRow(report, name, counts);
    report.Line("");
  }
  report.Line(std::string(kDashes, '-'));
  // The totals come from the footprint's own object counts, not from adding up the rows above.
  CountRow(report, "Total",
           {footprint.GetPadCount(), footprint.GetLineCount(), footprint.GetCircleCount(), footprint.GetArcCount(),
            footprint.GetTextCount(), footprint.GetRectangleCount(), footprint.GetPolygonCount()});
  return report.Text();
}

std::string BuildRuleCheckReport(const TFotrelDatabase& library, const std::tm& when) {
  TReportText report;
  report.Line("Halvorn Design System: Library Component Rule Check");
  report.Line("PCBFile:" + library.GetFileName());
  report.Line("Date   :" + ShortDate(when));
  report.Line("Time   :" + LongTime(when));
  for (int i = 0; i < 4; ++i) report.Line("");
  report.Line("Name" + std::string(29, ' ') + "Waring");
  report.Line(std::string(61, '-'));
  std::vector<std::unique_ptr<TCheckRuleError>> findings;
  library.CheckDuplicatePadNames(findings);
  for (const auto& finding : findings) {
    // A name of up to 33 characters is followed by spaces up to column 34.
    report.Cell(finding->FootprintName, kFindingNameWidth + 1);
    // The cell is one wider than the longest padded name, so a name of 33 bytes still has a space
    // before its message.
    report.Line(finding->Message);
  }
  return report.Text();
}

bool WriteComponentReport(TFotrelDatabase& library, board::TFootprint* footprint, std::string_view folder,
                          std::string* error) {
  if (footprint == nullptr) return false;
  TReportText report;
  // Append adds no ending, so the finished text is saved exactly as it was built.
  report.Append(BuildComponentReport(library, *footprint, LocalNow()));
  return report.Save(ReportPath(library, folder), error);
}

bool WriteRuleCheckReport(const TFotrelDatabase& library, std::string_view folder, std::string* error) {
  TReportText report;
  report.Append(BuildRuleCheckReport(library, LocalNow()));
  return report.Save(ReportPath(library, folder), error);
}

}  // namespace fotrel
