#pragma once
// The connections of a board's nets, counted by code of its own from what the
// board stores, for the tests that change pads under tracks or save and open a
// board again. Per net (by name, "No Net" too):
// - its pads, named "designator.pad" by their component and footprint pad, each
//   with " (on <net>)" added when the pad itself names another net;
// - its joins: each track whose figures run unbroken from the track's start
//   point to its end point (segments and flying lines either way round, vias
//   where the chain stands), named by the pads its ends are linked to, the two
//   names in order ("R1.1-R2.1"). An end linked to no pad, or to a pad that
//   does not lie at the end's point or is no pad of a component of the board,
//   is named "?"; a broken chain is named "broken".
// Pads that no net lists are gathered under "<unlisted>".
// Test support, not a feature of the editor.

#include <map>
#include <set>
#include <string>

#include "board/model/document/BrevanDatabase.h"

namespace board::testing {

struct TNetConnections {
  std::multiset<std::string> Pads;
  std::multiset<std::string> Joins;
  bool operator==(const TNetConnections&) const = default;
};

using TBoardConnections = std::map<std::string, TNetConnections>;

TBoardConnections NetConnections(const TBrevanDatabase& board);

// One line per net: its name, its pads and its joins.
std::string ConnectionsText(const TBoardConnections& connections);

}  // namespace board::testing
