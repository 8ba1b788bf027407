#pragma once
// The paste-array settings: counts and steps of the last paste-array command and
// the circular array's numbering state. A document frame owns one; the settings
// holder keeps the one all frames share.

#include <array>
#include <cstdint>
#include <string>

namespace board {

struct TArraySetup {
  std::int32_t HorizontalCount = 1;
  std::int32_t HorizontalIncrement = 100000;  // board units
  std::int32_t VerticalCount = 1;
  std::int32_t VerticalIncrement = 100000;  // board units
  std::array<std::uint8_t, 4> WorkBytes{};   // the placement tool's step and point flags
  std::int32_t ItemCount = 1;
  std::int32_t TextIncrement = 1;
  std::uint8_t RotateItems = 1;
  std::int32_t Spacing = 0;  // 1/10000 degree between the items of a circular array
  std::uint8_t ArrayType = 0;  // 0 linear, 1 circular
  std::string DesignatorPrefix;
  std::int32_t Counter = 0;
  std::uint8_t CounterFlag = 0;
  std::uint8_t CombineOtherBoard = 0;  // 1: the panel goes into another board
};

}  // namespace board
