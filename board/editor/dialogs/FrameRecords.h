#pragma once
// Two records that every board document frame owns, created and freed with it:
// its print settings and its polygon construction object.

#include <cstdint>
#include <string>

namespace board {

struct TPrintParameter {
  std::string PaperName = "A4";  // up to 32 characters
  std::uint8_t Flag = 0;
  std::int32_t Value1 = 0;
  std::int32_t Value2 = 0;
  std::string PrintMode = "Fit Document On Page";  // up to 39 characters
  double Scale = 1.0;
  std::int32_t Value3 = 1;
  std::int32_t Value4 = 1;
};

struct TCreatDrawPolygonData {
  std::uint8_t Flag = 0;
};

}  // namespace board
