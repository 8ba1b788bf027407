/*
 * Renders each pad, line, arc, circle, rectangle, polygon and text of a footprint as one formatted
 * line, collects the lines in a vector and sorts it. Comparing two vectors then compares two
 * footprints, and an object with one changed field shows up as one line gone and one line new.
 * Nothing is kept between calls, so a state taken before an edit stays valid as a snapshot after
 * it.
 */
#pragma once
// Test support: a footprint's whole state as sorted lines of text, one per pad and
// primitive, keyed by kind and id, read only through the objects' getters. Two
// footprints hold the same objects when their states are equal, whatever the
// order of their lists; selection flags are left out. Shared by the frame tests
// and the scenarios; written apart from the editing code it checks.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/PadModule.h"

namespace fotrel::testing {

// The values pass through C varargs, so each must match its specifier and a std::string must come
// as c_str(). snprintf ends the text within the 512 bytes, cutting it after 511 characters.
inline std::string StateLine(const char* format, auto... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

inline std::vector<std::string> FootprintState(const board::TFootprint& footprint) {
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) {
    const board::TPad* pad = footprint.GetPad(i);
    const board::TPadModule* stack = pad->GetPadModule();
    // Of the pad stack only the id, rotation and hole size enter the line. A pad without a stack
    // gets -1 for the last two.
    lines.push_back(StateLine("pad %04d no %d \"%s\" at (%d, %d) stack %d rot %d hole %d", pad->GetId(),
                              pad->GetNumber(), pad->GetDesignator().c_str(), pad->GetLocationX(),
                              pad->GetLocationY(), pad->GetStoredPadStackId(),
                              stack != nullptr ? stack->GetRotation() : -1, stack != nullptr ? stack->GetHoleSize() : -1));
  }
  for (std::int32_t i = 0; i < footprint.GetLineCount(); ++i) {
    const board::TPCBLine* s = footprint.GetLine(i);
    // The ends are written in stored order, so a line with its ends swapped counts as different.
    lines.push_back(StateLine("line %04d layer %d width %d (%d, %d)-(%d, %d)", s->GetId(), s->GetLayer(),
                              s->GetWidth(), s->GetX1(), s->GetY1(), s->GetX2(), s->GetY2()));
  }
  for (std::int32_t i = 0; i < footprint.GetArcCount(); ++i) {
    const board::TPCBArc* s = footprint.GetArc(i);
    lines.push_back(StateLine("arc %04d layer %d width %d centre (%d, %d) r %d angles %d %d", s->GetId(),
                              s->GetLayer(), s->GetWidth(), s->GetCenterX(), s->GetCenterY(), s->GetRadius(),
                              s->GetStartAngle(), s->GetEndAngle()));
  }
  for (std::int32_t i = 0; i < footprint.GetCircleCount(); ++i) {
    const board::TPCBCircle* s = footprint.GetCircle(i);
    lines.push_back(StateLine("circle %04d layer %d centre (%d, %d) r %d", s->GetId(), s->GetLayer(),
                              s->GetCenterX(), s->GetCenterY(), s->GetRadius()));
  }
  for (std::int32_t i = 0; i < footprint.GetRectangleCount(); ++i) {
    const board::TPCBRectangle* s = footprint.GetRectangle(i);
    lines.push_back(StateLine("rectangle %04d layer %d rot %d (%d, %d) (%d, %d) (%d, %d) (%d, %d)", s->GetId(),
                              s->GetLayer(), s->GetRotation(), s->GetCorner1().X, s->GetCorner1().Y,
                              s->GetCorner2().X, s->GetCorner2().Y, s->GetCorner3().X, s->GetCorner3().Y,
                              s->GetCorner4().X, s->GetCorner4().Y));
  }
  for (std::int32_t i = 0; i < footprint.GetPolygonCount(); ++i) {
    const board::TPCBPolygon* s = footprint.GetPolygon(i);
    std::string line = StateLine("polygon %04d layer %d", s->GetId(), s->GetLayer());
    // Stops at the smaller of the two counts: 5 points declared with 4 stored gives 4. Each vertex
    // is formatted on its own, so the buffer's limit does not bound the whole polygon.
    for (std::int32_t v = 0; v < s->GetPointCount() && v < static_cast<std::int32_t>(s->GetPoints().size()); ++v)
      line += StateLine(" (%d, %d)", s->GetPoints()[v].X, s->GetPoints()[v].Y);
    lines.push_back(line);
  }
  for (std::int32_t i = 0; i < footprint.GetTextCount(); ++i) {
    const board::TPCBText* s = footprint.GetText(i);
    lines.push_back(StateLine("text %04d layer %d \"%s\" at (%d, %d) rot %d height %d", s->GetId(), s->GetLayer(),
                              s->GetText().c_str(), s->GetLocationX(), s->GetLocationY(), s->GetRotation(),
                              s->GetHeight()));
  }
  // Ids padded to four digits sort as numbers up to 9999: 0007 comes before 0012. Identical lines
  // are all kept, so duplicates count.
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace fotrel::testing
