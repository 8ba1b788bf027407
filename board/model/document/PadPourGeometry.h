#pragma once
// The shapes a pad or via makes in a pour: a circle, a slot (an oblong round
// pad as a wide line) or a rectangle to grow into an obstacle, and the ends of
// the thermal-relief spokes that join a pad of the pour's net to the copper,
// each cut to the pour outline.
// Coordinates in 1/10000 mil, rotations in 1/10000 degree.

#include <array>
#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

class TPCBBoardOutLine;

struct TPadPourShape {
  enum TKind : std::uint8_t { kNone = 0, kCircle = 1, kSlot = 2, kRectangle = 3 };
  std::uint8_t Kind = kNone;
  TPoint Centre{0, 0};
  std::int32_t Radius = 0;                 // a circle's
  TPoint SlotStart{0, 0}, SlotEnd{0, 0};   // a slot's centre line
  std::int32_t SlotWidth = 0;
  std::int32_t HalfX = 0, HalfY = 0;       // a rectangle's half sizes (rounded halves)
  std::array<TPoint, 4> SpokeEnds{};       // left, right, up, down before the turns
  std::int32_t Rotation = 0;               // a pad's turn, which its rectangle follows
  std::int32_t Growth = 0;                 // how far the relief reaches beyond the pad
};

// The pad's shape of the given kind (1 round, 2 rectangle; others none) and
// sizes at its position, with spoke ends reaching `growth` beyond it. Slots and
// their spoke ends follow the rotation; a mirrored slot's centre line is
// flipped about the position's vertical. Rectangles' spoke ends stay on the
// axes.
TPadPourShape PadPourShape(std::uint8_t kind, std::int32_t sizeX, std::int32_t sizeY, TPoint position,
                           std::int32_t rotation, std::uint8_t mirror, std::int32_t growth);
// The spoke ends as the spokes are laid: turned 45 degrees when the angle byte
// is 0, then mirrored about the position's vertical for slots and rectangles
// with mirror 1. Each spoke ends where it leaves the relief (the pad grown by
// the growth): a spoke of a slot or rectangle whose end lies off that edge (one
// on the board's axes beside a turned rectangle, or one turned 45 degrees) is
// lengthened or shortened along its own line onto it (two units beyond, so
// rounding cannot leave it inside), so that it neither runs
// past the relief toward other copper nor stops inside it, where it would meet
// no copper and be pruned.
std::array<TPoint, 4> SpokeEndsLaid(const TPadPourShape& shape, std::uint8_t angleByte, std::uint8_t mirror);

// The stretch of the spoke from the shape's centre to `end` (as laid) that
// copper may take inside `contour` (the pour outline): the part inside the
// contour that leaves the pad, from where it starts (the centre, or where the
// spoke enters the contour over the pad) to where it ends (`end`, or where it
// leaves the contour). False when no part inside the contour starts over the
// pad (the mirror as the shape's): that spoke would join nothing to the pad.
bool SpokeInContour(const TPadPourShape& shape, std::uint8_t mirror, TPoint end, TPCBBoardOutLine& contour,
                    TPoint& from, TPoint& to);

// A rectangle's four corners, (-rx, ry), (rx, ry), (rx, -ry), (-rx, -ry) about
// its centre, turned by its rotation and then mirrored about the centre's
// vertical when mirror is 1; open (the first is not repeated).
std::array<TPoint, 4> PadRectangleCorners(const TPadPourShape& shape, std::uint8_t mirror);

// A via's shape: as a pad's without rotation; an oblong via's slot is centred
// on its position with the smaller half size as its radius.
TPadPourShape ViaPourShape(std::uint8_t kind, std::int32_t sizeX, std::int32_t sizeY, TPoint position);

// The nearest integer to value / 2, halves to the even neighbour.
std::int32_t HalfRounded(std::int32_t value);

}  // namespace board
