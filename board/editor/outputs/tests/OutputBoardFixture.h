#pragma once
// A small live board for the drill and pick-and-place tests, and the board's
// bytes as its native file holds them (to show an output leaves it unchanged).
//
// Board1.Brevan, origin (0, 0); its component class 0 lists the free-pad
// component first, then J1, U1, L1:
//  J1 "TH" at (1000 mil, 500 mil): pad 1 round 30 mil hole; pad 2 at +100 mil x,
//     oblong hole 20 x 60 mil; pad 3 at +200 mil x, square 40 mil hole. Net GND.
//  U1 "SM" at (2000 mil, 1000 mil): two surface-mount pads at -/+10 mil x.
//  L1 "NP" at (0, 0) without pads, bottom side, turned 90 degrees.
//  GND's track: a through via (30 mil hole) on J1's pad 1 and one at
//  (1500 mil, 500 mil); a blind via 1-2 (10 mil) at (300 mil, 300 mil); a buried
//  via 3-4 (10 mil) at (400 mil, 400 mil).

#include <memory>
#include <string>

#include "board/model/document/BrevanDatabase.h"

namespace board::testing {

std::unique_ptr<TBrevanDatabase> DrillBoard();
std::string BoardBytes(TBrevanDatabase& db);

}  // namespace board::testing
