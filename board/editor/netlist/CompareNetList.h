#pragma once
// Compares two netlist files, binary or text (LoadPcbNetList.h): components on their
// designators and footprint names, nets on their names and pins, letter case ignored
// throughout. Identical netlists give the same-netlist message; otherwise every
// difference becomes one line of a report written next to the first file (its path
// without extension and "-ErrorReport.txt"), which is then opened with the report
// opener (the desktop's program by default; tests put their own).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/editor/netlist/NetListNodes.h"

namespace board {

inline constexpr std::uint8_t kCompareComponentError = 0;
inline constexpr std::uint8_t kCompareNetError = 1;

struct TPCBCompareNetListError {
  std::uint8_t Kind = kCompareComponentError;
  std::string Text;
};

enum class TCompareResult : std::uint8_t {
  Refused,  // a file is missing, not a ".net" file, or unreadable: nothing compared
  Same,     // the same-netlist message was shown
  Differ,   // the report was written and handed to the opener
  Failed,   // the report could not be written; the reason was shown
};

// The report's path for the first file's path.
std::string CompareReportPath(const std::string& firstPath);

class TPCBCompareNetList {
 public:
  using TOpener = std::function<void(const std::string& path)>;
  // Without an opener the report is opened with the desktop's program.
  explicit TPCBCompareNetList(TOpener opener = {});

  // The whole comparison, from the file checks to the report or the message.
  TCompareResult Compare(const std::string& firstPath, const std::string& secondPath);

  // The comparison of node lists already loaded (components in reading order, nets
  // in reverse reading order, as TLoadPcbNetList::GetNodes gives them); fills the
  // error list. The file names name the files in the texts.
  void RunComparison(const std::vector<TPCBComponentNode*>& firstComponents,
                     const std::vector<TPCBSingleNetNode*>& firstNets,
                     const std::vector<TPCBComponentNode*>& secondComponents,
                     const std::vector<TPCBSingleNetNode*>& secondNets, const std::string& firstName,
                     const std::string& secondName);

  const std::vector<TPCBCompareNetListError>& Errors() const { return ErrorList; }
  // The report's text (lines ending in CR LF); empty without errors.
  std::string ReportText() const;
  // Any message the last Compare showed (its text), for callers that log it.
  const std::string& LastMessage() const { return Message; }

 private:
  bool CheckFiles(const std::string& firstPath, const std::string& secondPath);
  void CompareComponents();
  void CompareNets();
  void CompareNetPads(TPCBSingleNetNode& first, TPCBSingleNetNode& second);
  TCompareResult WriteReport(const std::string& firstPath);
  void AddError(std::uint8_t kind, std::string text) { ErrorList.push_back({kind, std::move(text)}); }
  void Show(const std::string& text, int how);

  TOpener Opener;
  std::vector<TPCBCompareNetListError> ErrorList;
  std::vector<TPCBComponentNode*> FirstComponents, SecondComponents;
  std::vector<TPCBSingleNetNode*> FirstNets, SecondNets;
  std::string FirstName, SecondName;
  std::string Message;
};

}  // namespace board
