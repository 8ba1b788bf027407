#pragma once
// A small reader of RS-274X text for the tests, written from the format alone and
// sharing nothing with the writer: apertures, flashes, strokes, arcs and regions
// with their polarity, in board units (1/10000 mil), and the faults a strict
// reader would refuse the file for.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board::testing {

struct TReadAperture {
  char Shape = 0;             // 'C', 'R', 'O', or 'M' for a macro
  std::int64_t X = 0, Y = 0;  // 'C': the diameter in both
};

struct TReadFlash {
  int D = 0;
  TPoint At{};
};

struct TReadStroke {
  int D = 0;
  TPoint From{}, To{};
};

struct TReadArc {
  int D = 0;
  TPoint From{}, To{}, Centre{};
  bool Clockwise = false;
};

// One contour of a region, closed back to its first point as written.
struct TReadRegion {
  std::vector<TPoint> Points;
  bool Clear = false;
};

struct TGerberImage {
  std::map<int, TReadAperture> Apertures;
  std::vector<TReadFlash> Flashes;
  std::vector<TReadStroke> Strokes;
  std::vector<TReadArc> Arcs;
  std::vector<TReadRegion> Regions;
  std::vector<std::string> Faults;

  const TReadAperture& ApertureOf(int d) const;
};

TGerberImage ReadGerber(const std::string& text);

// The number of places where two edges of the closed contour cross (each pair
// counted once): edges that only touch, or run along each other, do not cross.
int SelfCrossings(const std::vector<TPoint>& contour);

}  // namespace board::testing
