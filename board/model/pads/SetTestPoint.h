#pragma once
// The board's test-point settings: what a bed-of-nails tester may probe and the
// least distances and pad sizes for probing. Distances and sizes in coordinate
// units (1/10000 mil); everything 0 when created.

#include <cstdint>

namespace board {

class TSetTestPoint {
 public:
  TSetTestPoint() = default;

  std::uint8_t GetProbeTopSide() const { return ProbeTopSide; }
  std::uint8_t GetProbeVias() const { return ProbeVias; }
  std::uint8_t GetProbeUnusedPins() const { return ProbeUnusedPins; }
  std::int32_t GetProbeToProbe() const { return ProbeToProbe; }
  std::int32_t GetProbeToBoard() const { return ProbeToBoard; }
  std::int32_t GetProbeToComponent() const { return ProbeToComponent; }
  std::int32_t GetProbeToTrace() const { return ProbeToTrace; }
  std::int32_t GetProbeToPad() const { return ProbeToPad; }
  std::int32_t GetViaMinSize() const { return ViaMinSize; }
  std::int32_t GetViaMaxSize() const { return ViaMaxSize; }
  std::int32_t GetPinMinSize() const { return PinMinSize; }
  std::int32_t GetPinMaxSize() const { return PinMaxSize; }

  // Each stores only a different value.
  void SetProbeTopSide(std::uint8_t value);
  void SetProbeVias(std::uint8_t value);
  void SetProbeUnusedPins(std::uint8_t value);
  void SetProbeToProbe(std::int32_t value);
  void SetProbeToBoard(std::int32_t value);
  void SetProbeToComponent(std::int32_t value);
  void SetProbeToTrace(std::int32_t value);
  void SetProbeToPad(std::int32_t value);
  void SetViaMinSize(std::int32_t value);
  void SetViaMaxSize(std::int32_t value);
  void SetPinMinSize(std::int32_t value);
  void SetPinMaxSize(std::int32_t value);

  // Copies all twelve settings. Nothing for nil.
  void Assign(const TSetTestPoint* source);

 private:
  std::uint8_t ProbeTopSide = 0;     // probe from the top side
  std::uint8_t ProbeVias = 0;
  std::uint8_t ProbeUnusedPins = 0;
  std::int32_t ProbeToProbe = 0;     // least distance between probes
  std::int32_t ProbeToBoard = 0;     // to the board edge
  std::int32_t ProbeToComponent = 0;
  std::int32_t ProbeToTrace = 0;
  std::int32_t ProbeToPad = 0;
  std::int32_t ViaMinSize = 0;       // via pads that may be probed
  std::int32_t ViaMaxSize = 0;
  std::int32_t PinMinSize = 0;       // component pads that may be probed
  std::int32_t PinMaxSize = 0;
};

}  // namespace board
