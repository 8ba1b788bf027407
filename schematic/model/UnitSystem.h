#pragma once
// The display unit of a sheet or symbol library: an imperial and a metric system, each
// with its switch and unit, and the number of world units in one display unit.

#include <cstdint>

namespace schematic {

class TUnitSystem {
 public:
  std::uint8_t GetUseImperial() const { return UseImperial; }
  void SetUseImperial(std::uint8_t value) { UseImperial = value; }
  std::uint8_t GetImperialUnit() const { return ImperialUnit; }
  void SetImperialUnit(std::uint8_t value) { ImperialUnit = value; }
  std::uint8_t GetUseMetric() const { return UseMetric; }
  void SetUseMetric(std::uint8_t value) { UseMetric = value; }
  std::uint8_t GetMetricUnit() const { return MetricUnit; }
  void SetMetricUnit(std::uint8_t value) { MetricUnit = value; }

  // World units per display unit: 10000 mils and 10000000 inches while the imperial
  // system is on (0 for another unit), then 393700 millimetres, 3937000 centimetres and
  // 393700000 metres while the metric one is (another unit keeps the imperial result).
  // Metric wins when both are on; 0 when none is.
  std::int32_t GetUnitFactor() const {
    std::int32_t factor = 0;
    if (UseImperial == 1) factor = ImperialUnit == 0 ? 10000 : ImperialUnit == 1 ? 10000000 : 0;
    if (UseMetric == 1) {
      constexpr std::int32_t kMetric[] = {393700, 3937000, 393700000};
      if (MetricUnit < 3) factor = kMetric[MetricUnit];
    }
    return factor;
  }

 protected:
  std::uint8_t UseImperial = 1;
  std::uint8_t ImperialUnit = 0;  // 0 mils, 1 inches
  std::uint8_t UseMetric = 0;
  std::uint8_t MetricUnit = 0;  // 0 millimetres, 1 centimetres, 2 metres
};

}  // namespace schematic
