#pragma once
// Project files for the scenarios: written as the project saver writes them, naming
// sheets that the test writes itself.
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"

namespace schematic::testing {

// folder + name naming the sheets, each in the folder; true when it was written.
inline bool WriteProjectOf(const std::string& folder, const std::string& name, const std::vector<std::string>& sheets) {
  TSchProject project;
  for (const std::string& sheet : sheets) {
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName(sheet);
    entry->SetFolder(folder);
    project.AddEntry(std::move(entry));
  }
  return project.WriteProjectFile(folder, name);
}

}  // namespace schematic::testing
