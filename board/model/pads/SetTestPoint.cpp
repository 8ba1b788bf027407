/*
 * Changes the test-point settings one by one through StoreChanged, or copies a whole set at once.
 * Each setter deals with its own field alone, so a minimum and its maximum can be set in either
 * order.
 */
#include "board/model/pads/SetTestPoint.h"

#include "board/model/ModelHelpers.h"

namespace board {

void TSetTestPoint::SetProbeTopSide(std::uint8_t value) { StoreChanged(ProbeTopSide, value); }
void TSetTestPoint::SetProbeVias(std::uint8_t value) { StoreChanged(ProbeVias, value); }
void TSetTestPoint::SetProbeUnusedPins(std::uint8_t value) { StoreChanged(ProbeUnusedPins, value); }
void TSetTestPoint::SetProbeToProbe(std::int32_t value) { StoreChanged(ProbeToProbe, value); }
void TSetTestPoint::SetProbeToBoard(std::int32_t value) { StoreChanged(ProbeToBoard, value); }
void TSetTestPoint::SetProbeToComponent(std::int32_t value) { StoreChanged(ProbeToComponent, value); }
void TSetTestPoint::SetProbeToTrace(std::int32_t value) { StoreChanged(ProbeToTrace, value); }
void TSetTestPoint::SetProbeToPad(std::int32_t value) { StoreChanged(ProbeToPad, value); }
void TSetTestPoint::SetViaMinSize(std::int32_t value) { StoreChanged(ViaMinSize, value); }
void TSetTestPoint::SetViaMaxSize(std::int32_t value) { StoreChanged(ViaMaxSize, value); }
void TSetTestPoint::SetPinMinSize(std::int32_t value) { StoreChanged(PinMinSize, value); }
void TSetTestPoint::SetPinMaxSize(std::int32_t value) { StoreChanged(PinMaxSize, value); }

// The members are plain integers, so the memberwise assignment copies every setting and the two
// objects share nothing afterwards. A setting added to the class is carried along without a change
// here.
void TSetTestPoint::Assign(const TSetTestPoint* source) {
  if (source == nullptr || source == this) return;
  *this = *source;
}

}  // namespace board
