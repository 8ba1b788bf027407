#pragma once
// The status text that describes the one selected object of a board frame, and
// the area the frame's pan buffer covers.

#include <cstdint>
#include <string>

#include "board/model/document/BrevanDatabase.h"

namespace board {

// The text of the status panel for the selection of `document`: a description
// of the one selected object (its designator, net, width, length, radius, sizes
// in mils), or empty for no object, several objects, or one object of a kind
// the text does not describe (dimension, pour, pour piece, outline, cut, split
// plane, polygon off copper).
std::string BuildHoverText(const TBrevanDatabase& document, const TBrevanSelection& selection);

// The status text of a pick command that waits for its click (`editTool` of
// the frame's edit tools, no placement tool running): the command and what to
// click, and how to end it. Empty for every other state.
std::string PickPromptText(std::uint8_t placeTool, std::uint8_t editTool);

// A board length in mils, in the shortest general form ("1500.5", "200").
std::string MilText(double boardUnits);

// The area a pan buffer covers: twice the visible window about the anchor.
struct TPanArea {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  std::int32_t Top = 0;  // the larger y
  std::int32_t Bottom = 0;
};
// The window (left, top, right, bottom in board units) of width w and height h
// centred on the anchor: Left = x - w, Right = x + w, Bottom = y - h, Top = y + h
// (clamped to 32 bits).
TPanArea PanAreaAbout(TPoint anchor, std::int64_t w, std::int64_t h);
// True when the visible window (w by h) about the anchor lies inside the area.
bool PanAreaCovers(const TPanArea& area, TPoint anchor, std::int64_t w, std::int64_t h);

}  // namespace board
