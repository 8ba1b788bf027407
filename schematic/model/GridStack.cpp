/*
 * Builds the fixed grid presets from an imperial or a metric value table and keeps the user's
 * numbered list beside them. The list holds copies, so editing a listed setting leaves the presets
 * alone. Preset codes start again at 1 in each named set, so a preset is found by set and code,
 * while a listed setting is found by code alone. The default switches and colours of the
 * rule-check markers are set here as well.
 */
#include "schematic/model/GridStack.h"

#include <algorithm>

namespace schematic {

namespace {

struct TPresetValues {
  std::int32_t Snap;
  std::int32_t Range;
  std::int32_t Visible;
  std::int32_t Code;
};

// Sheet units: 10000 a mil, 393700 a millimetre.
constexpr TPresetValues kImperialPresets[TGridStack::kPresetCount] = {
    {100000, 400000, 1000000, 1}, {100000, 200000, 500000, 2},   {250000, 200000, 250000, 3},
    {500000, 500000, 500000, 1},  {2000000, 2000000, 2000000, 2}, {500000, 500000, 500000, 1},
    {1000000, 1000000, 1000000, 2}, {2000000, 2000000, 2000000, 3}, {100000, 100000, 100000, 1},
    {500000, 500000, 500000, 2},  {100000, 100000, 100000, 1},   {200000, 200000, 200000, 2},
    {500000, 500000, 500000, 3},  {100000, 1500000, 100000, 1},  {500000, 1500000, 500000, 2}};

// Same order and codes as the imperial table, so a position means the same preset in both. In
// millimetres, 196850 is 0.5, 787400 is 2, 984250 is 2.5 and 1968500 is 5.
constexpr TPresetValues kMetricPresets[TGridStack::kPresetCount] = {
    {393700, 393700, 393700, 1},    {984250, 984250, 984250, 2},    {1968500, 1968500, 1968500, 3},
    {984250, 984250, 984250, 1},    {3937000, 3937000, 3937000, 2}, {984250, 984250, 984250, 1},
    {1968500, 1968500, 1968500, 2}, {3937000, 3937000, 3937000, 3}, {196850, 196850, 196850, 1},
    {787400, 787400, 787400, 2},    {196850, 196850, 196850, 1},    {393700, 393700, 393700, 2},
    {787400, 787400, 787400, 3},    {196850, 1968500, 196850, 1},   {787400, 1968500, 787400, 2}};

}  // namespace

TGridStack::TGridStack(std::uint8_t imperial) : Imperial(imperial) { ResetToDefaults(); }

void TGridStack::ResetToDefaults() {
  Clear();
  // Only the value 1 selects the imperial table; any other flag is metric.
  const TPresetValues* values = Imperial == 1 ? kImperialPresets : kMetricPresets;
  for (int i = 0; i < kPresetCount; ++i) {
    auto preset = std::make_unique<TGridGroup>();
    preset->SetSnapGrid(values[i].Snap);
    preset->SetElectricalGridRange(values[i].Range);
    preset->SetVisibleGrid(values[i].Visible);
    preset->SetCode(values[i].Code);
    // Destroys the preset that stood here, so pointers obtained earlier from GetPreset or the set
    // searches no longer hold.
    Presets[static_cast<std::size_t>(i)] = std::move(preset);
  }
  for (int i = 0; i < 3; ++i) Add(Presets[static_cast<std::size_t>(i)].get());
}

void TGridStack::Add(const TGridGroup* setting) {
  if (setting == nullptr) return;
  auto copy = std::make_unique<TGridGroup>(*setting);
  // Numbered before the append: the first setting added to an empty list gets 1. The code it had
  // in the source is dropped.
  copy->SetCode(GetCount() + 1);
  List.push_back(std::move(copy));
}

TGridGroup* TGridStack::GetAt(std::int32_t index) const {
  return index >= 0 && index < GetCount() ? List[static_cast<std::size_t>(index)].get() : nullptr;
}

TGridGroup* TGridStack::FindGridGroupByCode(std::int32_t code) const {
  if (code < 0) return nullptr;
  for (const auto& setting : List)
    if (setting->GetCode() == code) return setting.get();
  return nullptr;
}

TGridGroup* TGridStack::GetPreset(std::int32_t index) const {
  return index >= 0 && index < kPresetCount ? Presets[static_cast<std::size_t>(index)].get() : nullptr;
}

// The range keeps equal codes of different sets apart: FindFineTwo(1) looks at positions 8 and 9
// only and returns the preset at 8. The range must lie within the array, as it is not checked
// here.
TGridGroup* TGridStack::FindInSet(int first, int size, std::int32_t code) const {
  for (int i = first; i < first + size; ++i)
    if (Presets[static_cast<std::size_t>(i)]->GetCode() == code) return Presets[static_cast<std::size_t>(i)].get();
  return nullptr;
}

void TGridStack::Assign(const TGridStack* source) {
  // Assigning a stack to itself must stop here, because Clear would empty the source before it is
  // read.
  if (source == nullptr || source == this) return;
  Clear();
  // Every setting of the source, in the order of its code, renumbered 1 .. count: a list
  // whose codes have gaps (a hand-edited or older preferences file) loses none of them.
  std::vector<const TGridGroup*> ordered;
  for (const auto& setting : source->List) ordered.push_back(setting.get());
  // The stable sort keeps the list order among equal codes. Settings A, B and C with codes 2, 5
  // and 3 arrive as A 1, C 2 and B 3.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TGridGroup* a, const TGridGroup* b) { return a->GetCode() < b->GetCode(); });
  for (const TGridGroup* setting : ordered) Add(setting);
  // Copies values and codes into the existing objects, so pointers to this stack's presets stay
  // valid, unlike after ResetToDefaults.
  for (int i = 0; i < kPresetCount; ++i)
    Presets[static_cast<std::size_t>(i)]->Assign(source->Presets[static_cast<std::size_t>(i)].get());
  Imperial = source->Imperial;
}

// Colours hold red in the lowest byte and blue in the highest: 0x0000FF is red and 0x00FFFF
// yellow.
void TERRWarn::SetDefaults() {
  FatalShown = 1;
  FatalColor = 0x0000FF;
  ErrorShown = 1;
  ErrorColor = 0xFF00FF;
  WarningShown = 0;
  WarningColor = 0x00FFFF;
}

}  // namespace schematic
