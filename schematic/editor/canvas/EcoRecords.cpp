#include "schematic/editor/canvas/EcoRecords.h"

#include <utility>

#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// A line of the file without the carriage return a DOS line ends with.
bool ReadEcoLine(std::istream& file, std::string& line) {
  if (!std::getline(file, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The lines after "STARTSORTCOMPONENTDESIGNATOR" up to its end keyword (or the
// file's end): old and new designator each; all renamed at once at the end, so a
// block that swaps two designators renames both. False when the report could not
// be written.
bool ApplyDesignatorSort(std::istream& file, const TEcoTargets& targets, const std::string& reportPath) {
  std::vector<TSchPCBFrame*> searched;
  if (targets.FreeDocuments)
    searched = targets.ProjectFrames;
  else if (targets.Active != nullptr)
    searched.push_back(targets.Active);
  std::vector<std::pair<std::vector<TSchComponent*>, std::string>> renames;
  bool written = true;
  std::string line;
  while (ReadEcoLine(file, line) && !platform::SameText(line, "ENDSORTCOMPONENTDESIGNATOR")) {
    std::string rest = line;
    std::string oldName, newName;
    const bool first = TSchPCBFrame::TakeField(rest, oldName);
    std::vector<TSchComponent*> list;
    if (first && TSchPCBFrame::TakeField(rest, newName))
      for (const TSchPCBFrame* frame : searched) frame->FindComponentsByDesignator(oldName, list);
    if (list.empty()) {
      if (written)
        written = TSchPCBFrame::AppendReportLine(reportPath,
                                                 "SortComponentDesignator, Cann't find Component " + (first ? oldName : line));
      continue;
    }
    renames.emplace_back(std::move(list), newName);
  }
  for (auto it = renames.rbegin(); it != renames.rend(); ++it)
    for (TSchComponent* component : it->first) component->GetDesignatorText().SetText(it->second);
  for (TSchPCBFrame* frame : searched)
    if (!renames.empty() && frame->GetSheet() != nullptr) frame->GetSheet()->SetModified(1);
  return written;
}

}  // namespace

void ApplyEcoRecords(std::istream& file, const TEcoTargets& targets, const std::string& reportPath) {
  TSchPCBFrame* active = targets.Active;
  if (active == nullptr) return;
  const bool free = targets.FreeDocuments;
  std::string line;
  bool written = true;
  while (written && file && ReadEcoLine(file, line)) {
    const auto is = [&line](const char* keyword) { return platform::SameText(line, keyword); };
    const bool perSheet = is("DELETECOMPONENT") || is("MODIFYCOMPONENTDESIGNATOR");
    // A real project's sheets are all open: the changes that name no sheet of
    // their own go to each of them, as the deletes and renames do. The free
    // documents are independent sheets: those changes stay on the active one.
    const bool targeted = is("MODIFYCOMPONENTCOMMENT") || is("MODIFYNETNAME") || is("SWAPFOOTPRINT");
    if (is("STARTSORTCOMPONENTDESIGNATOR")) {
      written = ApplyDesignatorSort(file, targets, reportPath);
      continue;
    }
    if (!is("ADDCOMPONENT") && !perSheet && !targeted) continue;
    const std::string keyword = platform::FoldedText(line);
    std::string arguments;
    if (!ReadEcoLine(file, arguments)) arguments.clear();
    std::vector<TSchPCBFrame*> frames;
    if (keyword == "addcomponent" || (targeted && free))
      frames.push_back(active);
    else
      frames = targets.ProjectFrames;
    for (TSchPCBFrame* frame : frames) {
      if (!written) break;
      if (keyword == "addcomponent")
        written = frame->EcoAddComponent(arguments, reportPath);
      else if (keyword == "deletecomponent")
        written = frame->EcoDeleteComponent(arguments, reportPath);
      else if (keyword == "modifycomponentdesignator")
        written = frame->EcoModifyDesignator(arguments, reportPath);
      else if (keyword == "modifycomponentcomment")
        written = frame->EcoModifyComment(arguments, reportPath);
      else if (keyword == "modifynetname")
        written = frame->EcoModifyNetName(arguments, reportPath);
      else
        written = frame->EcoSwapFootprint(arguments, reportPath);
    }
  }
}

}  // namespace schematic
