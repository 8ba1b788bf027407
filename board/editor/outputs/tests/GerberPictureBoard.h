#pragma once
// A small board made by hand for the Gerber picture test: each kind of object the
// Gerber set draws, on the layers where its picture shows best. Coordinates in mil
// below (board units are 1/10000 mil). Outline (1000, 1000) to (3000, 2600).
//
//  Top Layer: four two-pad surface-mount parts "TURN" (rectangular 40 x 80 mil pads
//    at -/+50 mil x): U1 at (1300, 2300) turned 30 degrees, U2 at (1700, 2300) turned
//    150 degrees; U3 and U4 the same on the bottom side at y 1300. Their pads take the
//    solder and paste mask expansions from the rules (solder 40 mil, paste -30 mil:
//    each edge of both openings 30 to 40 mil beyond the copper; the pad stacks say
//    4 and 0 mil).
//  J1 "OFFS" at (2200, 2300): through-hole pads whose copper (60 mil round) is offset
//    50 mil in x from the hole (32 mil); pad 2 a 20 x 50 mil slot.
//  J2 "TH" at (2200, 1600): three through-hole pads, 60 mil round, 32 mil hole, 100 mil
//    apart in x: pad 1 on GND (joined to the plane), pad 2 on SIG, pad 3 on SIG with an
//    empty (0 x 0) shape on the plane layer (a full stack).
//  Vias (24 mil, hole 12 mil): GND at (2700, 2000) joined to the plane, covered by
//    both solder masks; SIG at (2700, 1800), its style opening it in the top solder
//    mask. A 12 mil SIG track on the top layer from J2 pad 2 to the SIG via.
//  Free copper on the top layer: an 8 mil line and a 10 mil arc.
//  Footprint graphics of "TURN" on the top overlay (bottom overlay once flipped):
//    6 mil lines round the pads, an arc, a circle and a rectangle.
//  Mechanical 1: free texts "HEH" (100 mil, no descender) and "gyp" (80 mil, with
//    descenders) and the designators.
//  Mid layer 2: an internal plane (negative) listing GND; plane connect relief
//    (4 spokes 10 mil, gap 10 mil, expansion 10 mil) and clearance 20 mil by the
//    default rules.
// Plotted: top, bottom, the plane, both pastes, both solders, both overlays and
// Mechanical 1.

#include <memory>

#include "board/model/document/BrevanDatabase.h"

namespace board::testing {

inline constexpr std::int32_t kPictureMil = 10000;
inline constexpr std::int32_t kPicturePlane = 2;

std::unique_ptr<TBrevanDatabase> PictureBoard();

}  // namespace board::testing
