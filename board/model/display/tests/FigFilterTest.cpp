/*
 * Checks a filter made of nineteen on/off switches and a pointer to a layer stack. Switches turns
 * the state of a filter into one line of digits, so a test can compare the whole filter at once
 * rather than one getter at a time. The table applies one call or a short sequence to a new filter
 * and compares that line; the remaining cases cover the stack pointer and copying between filters.
 */
#include "board/model/display/FigFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/model/display/LayerStack.h"

namespace board {
namespace {

// The switches as text: the six primitives (Text, Arc, Circle, Line, Rectangle,
// Polygon), a space, then Designator, Comment, Pad, Via, Component, Trace,
// Copper, SigFly, Net, Connection, Dimension, Keepout, Shape.
std::string Switches(const TFigFilter& f) {
  // A switch holding 0 or 1 gives exactly one digit, so the position of a mismatch in the text
  // tells which switch is wrong.
  std::string s;
  for (std::uint8_t v : {f.GetText(), f.GetArc(), f.GetCircle(), f.GetLine(), f.GetRectangle(), f.GetPolygon()})
    s += static_cast<char>('0' + v);
  s += ' ';
  for (std::uint8_t v : {f.GetDesignatorEn(), f.GetCommentEn(), f.GetPadEn(), f.GetViaEn(), f.GetComponentEn(),
                         f.GetTraceEn(), f.GetCopperEn(), f.GetSigFlyEn(), f.GetNetEn(), f.GetConnectionEn(),
                         f.GetDimensionEn(), f.GetKeepoutEn(), f.GetShapeEn()})
    s += static_cast<char>('0' + v);
  return s;
}

// The two zeros are the ninth and tenth digits of the second group, Net and Connection.
constexpr const char* kNew = "111111 1111111100111";

TEST(FigFilterTest, NewFilterPicksAllButNetsAndConnections) {
  TFigFilter filter;
  EXPECT_EQ(Switches(filter), kNew);
  EXPECT_EQ(filter.GetLayerStack(), nullptr);
}

TEST(FigFilterTest, Switches) {
  // Because the expected text is whole, a row also fails when a call disturbs a switch it should
  // leave alone. DisableAll clears just the first six digits, while SelectNothing clears both
  // groups. Starting EnableRouting from nothing exposes what it turns on: Pad, Via, Trace, SigFly,
  // Net and Connection.
  struct Row {
    const char* name;
    std::function<void(TFigFilter&)> apply;
    const char* after;
  } rows[] = {
      {"SetText", [](auto& f) { f.SetText(0); }, "011111 1111111100111"},
      {"SetArc", [](auto& f) { f.SetArc(0); }, "101111 1111111100111"},
      {"SetCircle", [](auto& f) { f.SetCircle(0); }, "110111 1111111100111"},
      {"SetLine", [](auto& f) { f.SetLine(0); }, "111011 1111111100111"},
      {"SetRectangle", [](auto& f) { f.SetRectangle(0); }, "111101 1111111100111"},
      {"SetPolygon", [](auto& f) { f.SetPolygon(0); }, "111110 1111111100111"},
      {"SetDesignatorEn", [](auto& f) { f.SetDesignatorEn(0); }, "111111 0111111100111"},
      {"SetCommentEn", [](auto& f) { f.SetCommentEn(0); }, "111111 1011111100111"},
      {"SetPadEn", [](auto& f) { f.SetPadEn(0); }, "111111 1101111100111"},
      {"SetViaEn", [](auto& f) { f.SetViaEn(0); }, "111111 1110111100111"},
      {"SetComponentEn", [](auto& f) { f.SetComponentEn(0); }, "111111 1111011100111"},
      {"SetTraceEn", [](auto& f) { f.SetTraceEn(0); }, "111111 1111101100111"},
      {"SetCopperEn", [](auto& f) { f.SetCopperEn(0); }, "111111 1111110100111"},
      {"SetSigFlyEn", [](auto& f) { f.SetSigFlyEn(0); }, "111111 1111111000111"},
      {"SetNetEn", [](auto& f) { f.SetNetEn(1); }, "111111 1111111110111"},
      {"SetConnectionEn", [](auto& f) { f.SetConnectionEn(1); }, "111111 1111111101111"},
      {"SetDimensionEn", [](auto& f) { f.SetDimensionEn(0); }, "111111 1111111100011"},
      {"SetKeepoutEn", [](auto& f) { f.SetKeepoutEn(0); }, "111111 1111111100101"},
      {"SetShapeEn", [](auto& f) { f.SetShapeEn(0); }, "111111 1111111100110"},
      {"DisableAllOnlyPrimitives", [](auto& f) { f.DisableAll(); }, "000000 1111111100111"},
      {"EnableAllAfterDisable", [](auto& f) { f.DisableAll(); f.EnableAll(); }, kNew},
      {"SelectNothing", [](auto& f) { f.SelectNothing(); }, "000000 0000000000000"},
      {"SelectNothingThenTracks", [](auto& f) { f.SelectNothing(); f.SetTraceEn(1); }, "000000 0000010000000"},
      {"SelectAnythingAfterNothing", [](auto& f) { f.SelectNothing(); f.SelectAnything(); }, kNew},
      {"SelectAnythingSwitchesNetsOff",
       [](auto& f) { f.SetNetEn(1); f.SetConnectionEn(1); f.SelectAnything(); }, kNew},
      {"EnableRoutingAfterNothing", [](auto& f) { f.SelectNothing(); f.EnableRouting(); }, "000000 0011010111000"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new filter for each row keeps one row's changes out of the next; rows that need another
    // starting state make it in their own lambda.
    TFigFilter filter;
    r.apply(filter);
    EXPECT_EQ(Switches(filter), r.after);
  }
}

TEST(FigFilterTest, LayerStackIsKeptAgainstNil) {
  TLayerStack stack;
  TFigFilter filter;
  filter.SetLayerStack(&stack);
  // Null is ignored, so this setter cannot detach a stack once one is set.
  filter.SetLayerStack(nullptr);
  EXPECT_EQ(filter.GetLayerStack(), &stack);
}

TEST(FigFilterTest, AssignCopiesSwitchesButNotTheStack) {
  TLayerStack stackA, stackB;
  TFigFilter source, target;
  source.SetLayerStack(&stackA);
  target.SetLayerStack(&stackB);
  // Source is given a pattern unlike a new filter's, so matching digits in target must come from
  // the copy: Arc is second in the first group, Net and Shape are ninth and thirteenth in the
  // second.
  source.SelectNothing();
  source.SetArc(1);
  source.SetNetEn(1);
  source.SetShapeEn(1);
  target.Assign(&source);
  EXPECT_EQ(Switches(target), "010000 0000000010001");
  EXPECT_EQ(target.GetLayerStack(), &stackB);
  // A null source leaves the switches as they were.
  target.Assign(nullptr);
  EXPECT_EQ(Switches(target), "010000 0000000010001");
}

}  // namespace
}  // namespace board
