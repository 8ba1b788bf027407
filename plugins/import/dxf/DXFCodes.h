#pragma once
// The DXF colour numbers of the sheet import: the AutoCAD Color Index palette as
// Windows colour values (red in the low byte, blue in the third).

#include <cstdint>

#include "platform/Canvas.h"

namespace dxfimport {

class TDXF_Codes {
 public:
  // 0 and 256 (by block, by layer) give the colour of index 7; 1 to 255 the
  // palette entry; any other number is its own colour value (a true colour).
  static platform::TColor IndexToColor(std::int64_t number);
};

}  // namespace dxfimport
