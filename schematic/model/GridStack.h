#pragma once
// A grid preset list: the user's numbered grid settings, which the editing frame steps
// through, and the fifteen fixed presets of the six named sets. Every setting is a
// TGridGroup whose code is its number (1 .. count) in the list or its position in its set.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "schematic/model/GridGroup.h"

namespace schematic {

class TGridStack {
 public:
  // The fifteen presets in stored order: defaults 1-3, coarse-two 1-2, coarse-three 1-3,
  // fine-two 1-2, fine-three 1-3, electrical 1-2.
  static constexpr int kPresetCount = 15;

  explicit TGridStack(std::uint8_t imperial = 1);
  TGridStack(const TGridStack&) = delete;
  TGridStack& operator=(const TGridStack&) = delete;

  // Presets built anew from the imperial flag; the list holds copies of defaults 1, 2, 3.
  void ResetToDefaults();
  void Clear() { List.clear(); }
  // Appends a copy numbered count + 1; nothing for nil.
  void Add(const TGridGroup* setting);
  std::int32_t GetCount() const { return static_cast<std::int32_t>(List.size()); }
  TGridGroup* GetAt(std::int32_t index) const;
  // The first setting with the code; nil for none and for a negative code.
  TGridGroup* FindGridGroupByCode(std::int32_t code) const;

  TGridGroup* FindDefaults(std::int32_t code) const { return FindInSet(0, 3, code); }
  TGridGroup* FindCoarseTwo(std::int32_t code) const { return FindInSet(3, 2, code); }
  TGridGroup* FindCoarseThree(std::int32_t code) const { return FindInSet(5, 3, code); }
  TGridGroup* FindFineTwo(std::int32_t code) const { return FindInSet(8, 2, code); }
  TGridGroup* FindFineThree(std::int32_t code) const { return FindInSet(10, 3, code); }
  TGridGroup* FindElectrical(std::int32_t code) const { return FindInSet(13, 2, code); }
  // Preset at its stored position 0 .. 14; nil outside.
  TGridGroup* GetPreset(std::int32_t index) const;

  std::uint8_t GetImperial() const { return Imperial; }
  void SetImperial(std::uint8_t value) { Imperial = value; }

  // The source's settings in the order of their codes, renumbered without gaps; its
  // preset values and its flag.
  void Assign(const TGridStack* source);

 private:
  TGridGroup* FindInSet(int first, int size, std::int32_t code) const;

  std::vector<std::unique_ptr<TGridGroup>> List;
  std::array<std::unique_ptr<TGridGroup>, kPresetCount> Presets;
  std::uint8_t Imperial = 1;  // 1: imperial preset values
};

// Show switch and colour of the rule-check markers of each message level.
class TERRWarn {
 public:
  TERRWarn() { SetDefaults(); }
  // Fatal errors and errors shown (red, fuchsia), warnings not (yellow).
  void SetDefaults();
  void Assign(const TERRWarn* source) {
    if (source != nullptr) *this = *source;
  }

  std::uint8_t GetFatalShown() const { return FatalShown; }
  void SetFatalShown(std::uint8_t value) { FatalShown = value; }
  std::uint32_t GetFatalColor() const { return FatalColor; }
  void SetFatalColor(std::uint32_t value) { FatalColor = value; }
  std::uint8_t GetErrorShown() const { return ErrorShown; }
  void SetErrorShown(std::uint8_t value) { ErrorShown = value; }
  std::uint32_t GetErrorColor() const { return ErrorColor; }
  void SetErrorColor(std::uint32_t value) { ErrorColor = value; }
  std::uint8_t GetWarningShown() const { return WarningShown; }
  void SetWarningShown(std::uint8_t value) { WarningShown = value; }
  std::uint32_t GetWarningColor() const { return WarningColor; }
  void SetWarningColor(std::uint32_t value) { WarningColor = value; }

 private:
  std::uint8_t FatalShown = 1;
  std::uint32_t FatalColor = 0x0000FF;
  std::uint8_t ErrorShown = 1;
  std::uint32_t ErrorColor = 0xFF00FF;
  std::uint8_t WarningShown = 0;
  std::uint32_t WarningColor = 0x00FFFF;
};

}  // namespace schematic
