#pragma once
// Lookups that the section walks of the Protel/Altium writer repeat, built once
// per export from the board (which is only read): nets and components by
// identifier, and where each net's arcs begin among the Arc records, so that a
// walk stays linear in the board's size.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

class TTrack;

// The arc segments (segments with the arc flag) of a net's tracks; the arc
// section writes them after the net's arcs and circles.
std::int32_t TrackArcSegmentCount(const TSingleNet& net);

struct TExportIndex {
  explicit TExportIndex(const TBrevanDatabase* database);

  // The net of an identifier in "All Nets", null when none.
  TSingleNet* NetByID(std::uint32_t id) const;
  // The component of an identifier in "All Components", null when none.
  TPCBComponent* ComponentByID(std::uint32_t id) const;

  std::vector<TSingleNet*> Nets;            // by identifier
  std::vector<TPCBComponent*> Components;   // by identifier

  // The place among the Arc records of the first arc of the first net of "All
  // Nets" that has the identifier (after the free arcs and circles and every
  // earlier net's arcs, circles and track arc segments); filled on first use.
  std::unordered_map<std::int32_t, std::int32_t> NetArcStart;
  // The places of the free arcs and circles by object identifier (first one kept).
  std::unordered_map<std::int32_t, std::int32_t> FreeArcPlace;
  std::unordered_map<std::int32_t, std::int32_t> FreeCirclePlace;
  bool ArcPlacesBuilt = false;
};

struct TExportPcbToAsscii::TLayerTable {
  static constexpr std::int32_t kCodes = 75;
  std::string Keys[kCodes];
  std::int32_t Numbers[kCodes];
};

}  // namespace board
