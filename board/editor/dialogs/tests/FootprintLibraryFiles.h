#pragma once
// Footprint library files for the search and chooser tests: footprints of one
// pad each with the given names (and descriptions), saved where the test says.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/pads/BasePad.h"
#include "board/model/pads/PurePadModule.h"

namespace board::testing {

inline void WriteLibrary(const std::filesystem::path& file, const std::vector<std::string>& names,
                         const std::vector<std::string>& descriptions = {}) {
  std::filesystem::create_directories(file.parent_path());
  TPureFotrelDatabase library(0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto footprint = std::make_unique<TPureFootprint>();
    footprint->SetName(names[i]);
    if (i < descriptions.size()) footprint->SetDescription(descriptions[i]);
    TPurePadModule padStack;
    footprint->GetPadStackTable().AddCopy(&padStack);
    TBasePad pad;
    pad.SetDesignator("1");
    pad.StorePadModuleID(1);
    footprint->AddPad(&pad);
    library.AddFootprint(std::move(footprint));
  }
  ASSERT_TRUE(SaveFotrelLibrary(library, file.parent_path().string() + "/", file.filename().string()));
}

}  // namespace board::testing
