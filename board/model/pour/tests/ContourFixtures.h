#pragma once
// Contours of the pour tests, laid out piece by piece.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/pour/PourHelpers.h"
#include "board/model/shapes/BoardOutLine.h"

namespace board::testing {

struct Piece {
  TPoint start, end;
  std::uint8_t isArc = 0;
  TPoint centre{0, 0};
  std::int32_t radius = 0;
  std::uint8_t direction = 1;
};

inline TBasicLine MakeElement(const Piece& p) {
  TBasicLine line = pour::ContourElement(p.start, p.end, p.isArc, p.centre, p.radius, p.direction);
  line.UpdateBoundRect();
  return line;
}

// Fills the contour (or obstacle) with the pieces in list order, numbered 1..n.
template <class Contour>
void Fill(Contour& contour, const std::vector<Piece>& pieces) {
  contour.ClearAndFree();
  for (const Piece& p : pieces) {
    const TBasicLine line = MakeElement(p);
    contour.AddLine(&line);
  }
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) contour.GetLine(i)->UpdateBoundRect();
}

inline std::unique_ptr<TPCBBoardOutLine> MakeContour(const std::vector<Piece>& pieces) {
  auto contour = std::make_unique<TPCBBoardOutLine>();
  Fill(*contour, pieces);
  return contour;
}

// A clockwise (y up) axis-parallel rectangle starting at its bottom-left corner.
inline std::vector<Piece> Square(std::int32_t left, std::int32_t bottom, std::int32_t right, std::int32_t top) {
  return {{{left, bottom}, {left, top}}, {{left, top}, {right, top}}, {{right, top}, {right, bottom}},
          {{right, bottom}, {left, bottom}}};
}

inline std::vector<TPoint> Starts(const TPCBBoardOutLine& c) {
  std::vector<TPoint> starts;
  for (std::int32_t i = 0; i < c.GetLineCount(); ++i) starts.push_back(c.GetLine(i)->GetStartPoint());
  return starts;
}

// Every element starts where the previous one ends, and the last ends at the first start.
inline bool IsClosedChain(const TPCBBoardOutLine& c) {
  const std::int32_t n = c.GetLineCount();
  if (n == 0) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    if (c.GetLine(i)->GetEndPoint() != c.GetLine((i + 1) % n)->GetStartPoint()) return false;
  }
  return true;
}

}  // namespace board::testing
