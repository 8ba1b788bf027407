/*
 * Stores the test point settings, each through a setter that writes only a changed value. A setter
 * looks at no other field, so minimum and maximum sizes can be set in either order.
 */
#include "board/model/SetTestPoint.h"

namespace board {

namespace {

template <class T>
void Store(T& field, T value) {
  if (field != value) field = value;
}

}  // namespace

void TSetTestPoint::SetProbeTopSide(std::uint8_t value) { Store(ProbeTopSide, value); }
void TSetTestPoint::SetProbeVias(std::uint8_t value) { Store(ProbeVias, value); }
void TSetTestPoint::SetProbeUnusedPins(std::uint8_t value) { Store(ProbeUnusedPins, value); }
void TSetTestPoint::SetProbeToProbe(std::int32_t value) { Store(ProbeToProbe, value); }
void TSetTestPoint::SetProbeToBoard(std::int32_t value) { Store(ProbeToBoard, value); }
void TSetTestPoint::SetProbeToComponent(std::int32_t value) { Store(ProbeToComponent, value); }
void TSetTestPoint::SetProbeToTrace(std::int32_t value) { Store(ProbeToTrace, value); }
void TSetTestPoint::SetProbeToPad(std::int32_t value) { Store(ProbeToPad, value); }
void TSetTestPoint::SetViaMinSize(std::int32_t value) { Store(ViaMinSize, value); }
void TSetTestPoint::SetViaMaxSize(std::int32_t value) { Store(ViaMaxSize, value); }
void TSetTestPoint::SetPinMinSize(std::int32_t value) { Store(PinMinSize, value); }
void TSetTestPoint::SetPinMaxSize(std::int32_t value) { Store(PinMaxSize, value); }

void TSetTestPoint::Assign(const TSetTestPoint* source) {
  // The copy below goes through the class's own assignment rather than the setters. Null and self
  // are turned away first, and both leave the settings as they are.
  if (source == nullptr || source == this) return;
  *this = *source;
}

}  // namespace board
