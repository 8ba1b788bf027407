#pragma once
// Removes the teardrops that would come closer than the clearance to the copper of
// another net. A teardrop end keeps its flag only when its flanks fit every other
// net in the style it ends with; with tryBoth the straight style is tried first
// and the arc style when the straight one does not fit.

#include <cstdint>

#include "board/model/components/ClearanceLookup.h"

namespace board {

class TDataTearDrop;
struct TCheckSettings;
struct TNetCopper;

// Neither flank of the teardrop (drawn with the half width) comes closer than the
// gap to an object of the net's copper on the layer.
bool TeardropFitsNet(const TDataTearDrop& record, const TNetCopper& net, std::int32_t gap, std::int32_t halfWidth,
                     std::int32_t layer);

// Fits every teardrop of every net of "All Nets" with a non-zero identifier
// against all the other nets, at the clearance of each pair. Nothing when the
// class holds one net or none.
void FitTeardrops(const TScopeSystems& systems, const TCheckSettings& settings, std::uint8_t tryBoth);
// The same over a board document (TBrevanDatabase): its nets, and the copper
// layers its layer stack has enabled.
template <class Database>
void FitTeardrops(const Database& db, std::uint8_t tryBoth);

}  // namespace board
