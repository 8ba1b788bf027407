// Reading a board's ECO file: the project's sheets opened, the records applied to
// their frames (EcoRecords.h), and the report the frames append to shown at the end.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/Texts.h"
#include "schematic/editor/canvas/EcoRecords.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

constexpr const char* kEcoFilter = "Eco Ascii File(*.eco)|*.eco|All Files Format(*.*)|*.*";

// The frames of the project's documents that have a window, in project order.
std::vector<TSchPCBFrame*> ProjectFrames(const TfrmMain& form, const TSchProject& project) {
  std::vector<TSchPCBFrame*> frames;
  for (std::int32_t i = 0; i < project.GetEntryCount(); ++i)
    if (const TToldanCon* entry = project.GetEntry(i))
      if (TSchPCBFrame* frame = form.DocumentFrame(entry->GetWindowIndex())) frames.push_back(frame);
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
  ApplyEcoRecords(file, {active, ProjectFrames(*this, *project), free}, report);
  file.close();
  for (TSchPCBFrame* frame : ProjectFrames(*this, *project)) frame->Redraw();
  if (std::filesystem::is_regular_file(report, error)) platform::OpenInTextEditor(report);
}

}  // namespace schematic
