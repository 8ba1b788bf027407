#pragma once
// The print settings that a schematic editing frame keeps for its sheet. The
// preview and the print library read and write its scale mode only.

#include <string>

#include "output/PrintInfo.h"

namespace schematic {

struct TPrintParameter {
  // "Fit Document On Page" or "Scaled Print", at most 32 characters.
  std::string ScaleMode = std::string(output::kFitDocumentOnPage);
};

}  // namespace schematic
