#pragma once
// The parameters of the last paste-array command: copies across and down and the
// distance between neighbouring copies (sheet units). The main window keeps one for the
// whole run, so the dialog opens with the values used last. No range is checked here.

#include <cstdint>

namespace schematic {

class TArraySetup {
 public:
  std::int32_t GetHorizontalCount() const { return HorizontalCount; }
  std::int32_t GetHorizontalIncrement() const { return HorizontalIncrement; }
  std::int32_t GetVerticalCount() const { return VerticalCount; }
  std::int32_t GetVerticalIncrement() const { return VerticalIncrement; }
  void SetHorizontalCount(std::int32_t value) { HorizontalCount = value; }
  void SetHorizontalIncrement(std::int32_t value) { HorizontalIncrement = value; }
  void SetVerticalCount(std::int32_t value) { VerticalCount = value; }
  void SetVerticalIncrement(std::int32_t value) { VerticalIncrement = value; }

 private:
  std::int32_t HorizontalCount = 1;
  std::int32_t HorizontalIncrement = 1;
  std::int32_t VerticalCount = 1;
  std::int32_t VerticalIncrement = 1;
};

}  // namespace schematic
