#pragma once
// The print settings that a schematic editing frame keeps for its sheet, created
// with the frame and freed with it. The page set-up writes every field but the
// last; the preview and the print library read and write the scale mode only.

#include <cstdint>
#include <string>

#include "output/PrintInfo.h"

namespace schematic {

struct TPrintParameter {
  std::string PaperName = "A4";  // at most 32 characters
  std::uint8_t Orientation = 0;  // 0 portrait, 1 landscape
  std::int32_t HorizontalMargin = 0;
  std::int32_t VerticalMargin = 0;
  // "Fit Document On Page" or "Scaled Print", at most 39 characters.
  std::string ScaleMode = std::string(output::kFitDocumentOnPage);
  double Scale = 1.0;
  std::int32_t ColorSet = 1;  // 1 colour, 2 gray
  std::int32_t LastFlag = 1;  // kept, read by nothing
};

}  // namespace schematic
