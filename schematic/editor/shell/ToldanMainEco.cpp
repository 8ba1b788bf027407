// Reading a board's ECO file: the change records are dispatched to the frames of
// the open sheets, the designator sort block renames all at once, and the report
// the frames append to is shown at the end.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

constexpr const char* kEcoFilter = "Eco Ascii File(*.eco)|*.eco|All Files Format(*.*)|*.*";

// A line of the file without the carriage return a DOS line ends with.
bool ReadEcoLine(std::ifstream& file, std::string& line) {
  if (!std::getline(file, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The frames of the project's documents that have a window, in project order.
std::vector<TSchPCBFrame*> ProjectFrames(const TfrmMain& form, const TSchProject& project) {
  std::vector<TSchPCBFrame*> frames;
  for (std::int32_t i = 0; i < project.GetEntryCount(); ++i)
    if (const TToldanCon* entry = project.GetEntry(i))
      if (TToldanForm* window = form.DocumentWindow(entry->GetWindowIndex())) frames.push_back(&window->Frame());
  return frames;
}

}  // namespace

bool TfrmMain::SplitEcoField(std::string& line, std::string& field) { return TSchPCBFrame::TakeField(line, field); }

void TfrmMain::BuildSymbolTripCommands() {
  AddCommand("Design", "Make Current Document Library", "MakeCurrentDocumentLibrary1", {},
             [this] { MakeCurrentDocument1Click(); });
  AddCommand("Design", "&Make Project Library", "MakeProjectLibrary1", {}, [this] { MakeProjectLibrary1Click(); });
  AddCommand("Design", "Read ECO File", "ReadECOFile1", {}, [this] { ReadECOFile1Click(); });
}

void TfrmMain::ReadECOFile1Click() {
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kEcoFilter, 1, {}});
  if (chosen && !chosen->empty()) ApplyEcoFile(*chosen);
}

void TfrmMain::ApplyEcoFile(const std::string& path) {
  TSchProject* project = CurrentProject;
  if (project == nullptr) return;
  const bool free = project->IsFreeDocuments();
  if (!free) {
    // Every document of the project gets a window first; copies of the entries'
    // names, as opening a document can change the project's current entry.
    std::vector<std::pair<std::string, std::string>> documents;
    for (std::int32_t i = 0; i < project->GetEntryCount(); ++i)
      if (const TToldanCon* entry = project->GetEntry(i)) documents.emplace_back(entry->GetName(), entry->GetFolder());
    const std::string projectFolder = project->GetFolder();
    const std::string projectName = project->GetName();
    for (const auto& [name, folder] : documents) ShowProjectDocument(projectFolder, projectName, name, folder);
  }
  TSchPCBFrame* active = ActiveFrame();
  std::error_code error;
  if (active == nullptr || !std::filesystem::is_regular_file(path, error) ||
      !platform::SameText(std::filesystem::path(path).extension().string(), ".eco"))
    return;
  const std::string report = std::filesystem::path(path).replace_extension().string() + "_success.txt";
  std::ifstream file(path, std::ios::binary);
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
      written = ApplyDesignatorSort(file, report);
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
      frames = ProjectFrames(*this, *project);
    for (TSchPCBFrame* frame : frames) {
      if (!written) break;
      if (keyword == "addcomponent")
        written = frame->EcoAddComponent(arguments, report);
      else if (keyword == "deletecomponent")
        written = frame->EcoDeleteComponent(arguments, report);
      else if (keyword == "modifycomponentdesignator")
        written = frame->EcoModifyDesignator(arguments, report);
      else if (keyword == "modifycomponentcomment")
        written = frame->EcoModifyComment(arguments, report);
      else if (keyword == "modifynetname")
        written = frame->EcoModifyNetName(arguments, report);
      else
        written = frame->EcoSwapFootprint(arguments, report);
    }
  }
  file.close();
  for (TSchPCBFrame* frame : ProjectFrames(*this, *project)) frame->Redraw();
  if (std::filesystem::is_regular_file(report, error)) platform::OpenInTextEditor(report);
}

bool TfrmMain::ApplyDesignatorSort(std::ifstream& file, const std::string& reportPath) {
  TSchProject* project = CurrentProject;
  TSchPCBFrame* active = ActiveFrame();
  std::vector<TSchPCBFrame*> searched;
  if (project != nullptr && project->IsFreeDocuments())
    searched = ProjectFrames(*this, *project);
  else if (active != nullptr)
    searched.push_back(active);
  // Every list is made before any designator changes, so a block that swaps two
  // designators renames both.
  std::vector<std::pair<std::vector<TSchComponent*>, std::string>> renames;
  bool written = true;
  std::string line;
  while (ReadEcoLine(file, line) && !platform::SameText(line, "ENDSORTCOMPONENTDESIGNATOR")) {
    std::string rest = line;
    std::string oldName, newName;
    const bool first = SplitEcoField(rest, oldName);
    std::vector<TSchComponent*> list;
    if (first && SplitEcoField(rest, newName))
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

}  // namespace schematic
