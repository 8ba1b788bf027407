/*
 * Turns a world position into status bar text: the options pick a display unit, both coordinates
 * are divided by its factor, snapped to the grid if snap is on, then rounded and suffixed. With no
 * unit system on, the raw integers are printed unsnapped.
 */
#include "libraries/symbol/editor/SymvarStatusText.h"

#include <cmath>

#include "libraries/symbol/model/SymvarOption.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace symvar {

namespace {
namespace statustext {

struct TUnit {
  double Factor;  // world units per display unit
  const char* Text;
  double Decimals;  // shown values are rounded to 1 / Decimals
};

// Nothing when no unit system is on.
bool DisplayUnit(const TSymvarOption& option, TUnit& unit) {
  // Metric is tested first, so it wins when both flags are set.
  if (option.GetUseMetric() != 0) {
    switch (option.GetMetricUnit()) {
      case 1: unit = {3937000, "cm", 100000}; return true;
      case 2: unit = {393700000, "m", 10000000}; return true;
      default: unit = {393700, "mm", 10000}; return true;
    }
  }
  if (option.GetUseImperial() != 0) {
    if (option.GetImperialUnit() == 1) unit = {10000000, "in", 1000000};
    else unit = {10000, "mil", 1000};
    return true;
  }
  return false;
}

// World X 149004 in mil is 14.9004; times 1000 it rounds to 14900, giving 14.9.
std::string Shown(double value, double decimals) {
  return platform::FloatToStr(static_cast<platform::Extended>(platform::Round(decimals * value)) / decimals);
}

}  // namespace statustext
}  // namespace

std::string CursorStatusText(const TSymvarOption& option, TPoint world) {
  statustext::TUnit unit{};
  // Without a unit Factor stays 0, so this return must precede the divisions.
  if (!statustext::DisplayUnit(option, unit))
    return "X: " + platform::IntToStr(world.X) + " Y: " + platform::IntToStr(world.Y);
  double vx = world.X / unit.Factor;
  double vy = world.Y / unit.Factor;
  const double grid = option.GetSnapGrid() / unit.Factor;
  const std::string u = unit.Text;
  // Requiring a grid above 0 also prevents division by zero. In mil with grid 100000, X 149000
  // gives 14.9 / 10 = 1.49, rounded to 1, shown as 10mil.
  if (option.GetSnapOn() != 0 && option.GetSnapGrid() > 0) {
    vx = grid * static_cast<double>(platform::Round(vx / grid));
    vy = grid * static_cast<double>(platform::Round(vy / grid));
    return "X: " + statustext::Shown(vx, unit.Decimals) + u + " Y: " + statustext::Shown(vy, unit.Decimals) + u +
           " Grids: " + statustext::Shown(grid, unit.Decimals) + u;
  }
  return "X: " + statustext::Shown(vx, unit.Decimals) + u + " Y: " + statustext::Shown(vy, unit.Decimals) + u;
}

}  // namespace symvar
