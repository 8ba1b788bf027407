/*
 * Tests the cursor cross through the text log of a recording canvas, so expected results are lists
 * of drawing calls. A cursor is given its style, limits and position first and is then drawn on
 * the window; erasing is checked as rectangles copied back onto that window. The marker octagon is
 * examined both as its eight stored points and as the lines drawn once a view is passed.
 */
#include "board/model/display/CursorCross.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/model/display/PCBView.h"
#include "platform/RecordingCanvas.h"

namespace board {
namespace {

using platform::CanvasPoint;

// Pen calls are dropped so that the tables can compare geometry alone, whatever style changes come
// between the lines.
std::vector<std::string> DrawnLines(const platform::RecordingCanvas& canvas) {
  std::vector<std::string> lines;
  for (const std::string& line : canvas.Lines())
    if (line.rfind("Pen ", 0) != 0) lines.push_back(line);
  return lines;
}

TEST(CursorCrossTest, NewCursorIsASmallWhiteCrossAtTheOrigin) {
  TCursorCross cursor;
  platform::RecordingCanvas canvas;
  cursor.Draw(&canvas, nullptr);
  EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{"Pen 0 1 Solid Copy", "Pen 16777215 1 Solid Copy",
                                                      "Pen 16777215 1 Solid Copy", "MoveTo -50 0", "LineTo 50 0",
                                                      "MoveTo 0 -50", "LineTo 0 50"}));
  cursor.Draw(nullptr, nullptr);  // no canvas: nothing
}

// Limits are 10 to 300 across and 20 to 200 down. With the cursor at (50, 40) the full cross runs
// from 10 to 300 on row 40, and its first erased band is that width by 100 pixels either side of
// the row: -60 to 140. At x = 5, left of the limit, nothing is drawn, yet both bands are still
// erased.
TEST(CursorCrossTest, StylesDrawAndErase) {
  struct Row {
    const char* name;
    std::uint8_t style;
    CanvasPoint at;
    std::vector<std::string> drawn;
    std::vector<std::string> erased;
  } rows[] = {
      {"Full", 0, {50, 40}, {"MoveTo 10 40", "LineTo 300 40", "MoveTo 50 200", "LineTo 50 20"},
       {"CopyRect 10 -60 300 140 from 10 -60 300 140", "CopyRect -50 20 150 300 from -50 20 150 300"}},
      {"FullOutsideLimitsDrawsNothing", 0, {5, 40}, {},
       {"CopyRect 10 -60 300 140 from 10 -60 300 140", "CopyRect -95 20 105 300 from -95 20 105 300"}},
      {"FullOnTheLimit", 0, {300, 200}, {"MoveTo 10 200", "LineTo 300 200", "MoveTo 300 200", "LineTo 300 20"},
       {"CopyRect 10 100 300 300 from 10 100 300 300", "CopyRect 200 20 400 300 from 200 20 400 300"}},
      // (100 - 50) x 0.9 - 50 = -5; (100 + 50) x 1.1 + 50 = 215.
      {"Small", 1, {100, 100}, {"MoveTo 50 100", "LineTo 150 100", "MoveTo 100 50", "LineTo 100 150"},
       {"CopyRect -5 -5 215 215 from -5 -5 215 215"}},
      // a = b = round(50 x cos 45) = 35; the erased edges round halves to even:
      // 65 x 0.9 = 58.5 -> 58, 135 x 0.9 = 121.5 -> 122, 135 x 1.1 = 148.5 -> 148, 65 x 1.1 = 71.5 -> 72.
      {"Diagonal", 2, {100, 100}, {"MoveTo 65 135", "LineTo 135 65", "MoveTo 65 65", "LineTo 135 135"},
       {"CopyRect -42 22 248 172 from -42 22 248 172"}},
      {"OtherStyle", 3, {100, 100}, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TCursorCross cursor;
    platform::RecordingCanvas window, buffer;
    cursor.SetCanvases(&window, &buffer);
    cursor.SetStyle(r.style);
    cursor.SetMinX(10);
    cursor.SetMaxX(300);
    cursor.SetMinY(20);
    cursor.SetMaxY(200);
    cursor.SetPosition(r.at);
    cursor.Draw(&window, nullptr);
    EXPECT_EQ(DrawnLines(window), r.drawn);
    window.Clear();
    cursor.Erase();
    // The edges in the table's notes are widened by 100 once more for the diagonal cross: 58, 122,
    // 148 and 72 become -42, 22, 248 and 172.
    EXPECT_EQ(window.Lines(), r.erased);
    EXPECT_TRUE(buffer.Lines().empty());
  }
}

// Kind 1 places the corners 7 and 15 pixels from the cursor: at (100, 50) the first is (100 - 7,
// 50 + 15) = (93, 65). Kind 3 uses 5 and 10, so at (110, 40) its first corner is (105, 50).
TEST(CursorCrossTest, MarkerOctagonIsBuiltOnceAndThenMoved) {
  TCursorCross cursor;
  cursor.SetPosition({100, 50});
  cursor.SetMarkerKind(1);
  const std::array<CanvasPoint, 8> built = {CanvasPoint{93, 65}, {107, 65}, {115, 57}, {115, 43},
                                            {107, 35},           {93, 35},  {85, 43},  {85, 57}};
  EXPECT_EQ(cursor.GetMarker(), built);
  cursor.SetPosition({110, 40});
  cursor.SetMarkerKind(1);  // the same kind moves it
  std::array<CanvasPoint, 8> moved = built;
  for (CanvasPoint& p : moved) p = {p.X + 10, p.Y - 10};
  EXPECT_EQ(cursor.GetMarker(), moved);

  cursor.SetMarkerKind(3);  // another kind builds it anew, size 10
  EXPECT_EQ(cursor.GetMarker()[0], (CanvasPoint{105, 50}));
  EXPECT_EQ(cursor.GetMarker()[2], (CanvasPoint{120, 45}));
  cursor.SetMarkerKind(2);  // an octagon of size 0 at the cursor
  for (const CanvasPoint& p : cursor.GetMarker()) EXPECT_EQ(p, (CanvasPoint{110, 40}));
}

TEST(CursorCrossTest, MarkerIsDrawnOnlyWithAView) {
  TCursorCross cursor;
  cursor.SetStyle(5);  // no cross
  cursor.SetColor(RGB(255, 0, 0));
  cursor.SetPosition({100, 50});
  cursor.SetMarkerKind(3);
  platform::RecordingCanvas canvas;
  cursor.Draw(&canvas, nullptr);
  EXPECT_TRUE(DrawnLines(canvas).empty());
  const TSchPCBView view(1);
  cursor.Draw(&canvas, &view);
  // Eight corners give nine calls, because the last line returns to the first corner.
  EXPECT_EQ(DrawnLines(canvas), (std::vector<std::string>{"MoveTo 95 60", "LineTo 105 60", "LineTo 110 55",
                                                          "LineTo 110 45", "LineTo 105 40", "LineTo 95 40",
                                                          "LineTo 90 45", "LineTo 90 55", "LineTo 95 60"}));
  // Red is the lowest byte of a colour value, so RGB(255, 0, 0) reads back as 0x0000FF.
  EXPECT_EQ(canvas.GetPenColor(), 0x0000FFu);
}

}  // namespace
}  // namespace board
