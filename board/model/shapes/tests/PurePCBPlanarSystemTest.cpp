/*
 * Checks how a snapshot of planar shapes numbers what it is given, and that shapes survive the
 * trip between the live system and the snapshot. Shapes are added or assigned, then read back by
 * index and compared by id or by a tuple of their fields. The round trip runs from live to
 * snapshot, to a second live system, to a second snapshot, so a field dropped in either direction
 * shows up. Outlines stand apart: the opened system has to rebuild them before they can match.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PurePCBPlanarSystem.h"
#include "geometry/tests/GeoTestUtil.h"

namespace board {
namespace {

std::vector<std::int32_t> TextIds(const TPurePCBPlanarSystem& system) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < system.GetTextCount(); ++i) ids.push_back(system.GetText(i)->GetId());
  return ids;
}

// The ids 7, 3 and 9 set on the incoming texts are not kept: the system gives 1, 2, 3 in the order
// of the calls. A null text adds no entry and uses up no number, so the last id stays 3. Reading
// outside a list, at -1, at 3 with three texts or at 0 in an empty list, gives null.
TEST(PurePCBPlanarSystemTest, AddersNumberInArrivalOrder) {
  TPurePCBPlanarSystem system;
  for (std::int32_t id : {7, 3, 9}) {
    TDataPCBText text;
    text.SetId(id);
    // The text dies at the end of each pass, yet its entry is read after the loop, so the system
    // must hold its own copy.
    system.AddText(&text);
  }
  system.AddText(nullptr);
  EXPECT_EQ(TextIds(system), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(system.GetLastTextId(), 3);
  EXPECT_EQ(system.GetPolygon(0), nullptr);
  EXPECT_EQ(system.GetText(3), nullptr);
  EXPECT_EQ(system.GetText(-1), nullptr);
}

TEST(PurePCBPlanarSystemTest, AssignNumbersOnward) {
  TPurePCBPlanarSystem source;
  TDataPCBArc arc;
  source.AddArc(&arc);
  // The same arc goes in twice and makes two entries, with ids 1 and 2; equal shapes are not
  // merged.
  source.AddArc(&arc);
  TDataPCBLine line;
  source.AddLine(&line);

  TPurePCBPlanarSystem target;
  struct Row {
    const char* name;
    std::vector<std::int32_t> arcIds;
    std::int32_t lineId;
  } rows[] = {
      {"FirstAssign", {1, 2}, 1},
      {"SecondAssignKeepsCounting", {3, 4}, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Assign replaces the contents but does not restart the counters: the arc count stays at two
    // while the second pass moves the ids from 1, 2 to 3, 4. The rows share one target, so their
    // order matters.
    target.Assign(source);
    ASSERT_EQ(target.GetArcCount(), 2);
    EXPECT_EQ(target.GetArc(0)->GetId(), r.arcIds[0]);
    EXPECT_EQ(target.GetArc(1)->GetId(), r.arcIds[1]);
    ASSERT_EQ(target.GetLineCount(), 1);
    EXPECT_EQ(target.GetLine(0)->GetId(), r.lineId);
  }
}

// The stored fields of each kind, to compare shapes across the two forms.
auto Root(const TBasePCBShape& s) {
  // The id is part of the tuple, so two shapes compare equal only if they also got the same
  // number.
  return std::tuple(s.GetId(), s.GetLayer(), s.GetLocked(), s.GetNetID(), s.GetApertureCode(), s.GetSelected());
}
auto Stored(const TDataPCBArc& a) {
  return std::tuple(Root(a), a.GetWidth(), a.GetCenter(), a.GetRadiusPoint(), a.GetStartPoint(), a.GetEndPoint(),
                    a.GetRadius(), a.GetStartAngle(), a.GetEndAngle());
}
auto Stored(const TDataPCBCircle& c) { return std::tuple(Root(c), c.GetKeepout(), c.GetCenter(), c.GetRadius()); }
auto Stored(const TDataPCBLine& l) {
  return std::tuple(Root(l), l.GetWidth(), l.GetX1(), l.GetY1(), l.GetX2(), l.GetY2());
}
auto Stored(const TDataPCBRectangle& r) {
  return std::tuple(Root(r), r.GetKeepout(), r.GetRotation(), r.GetCorner1(), r.GetCorner2(), r.GetCorner3(),
                    r.GetCorner4());
}
auto Stored(const TDataPCBPolygon& p) { return std::tuple(Root(p), p.GetKeepout(), p.GetPointCount(), p.GetPoints()); }
auto Stored(const TDataPCBText& t) {
  return std::tuple(Root(t), t.GetKeepout(), t.GetText(), t.GetLocation(), t.GetRotation(), t.GetHeight(), t.GetWidth(),
                    t.GetMirror(), t.GetFontID(), t.GetBoxWidth(), t.GetBoxHeight());
}

// Saving walks the live system kind by kind into a snapshot; opening walks the
// snapshot back into a live system with new ids.
void SaveTo(const TPCBPlanarSystem& live, TPurePCBPlanarSystem& pure) {
  for (std::int32_t i = 0; i < live.GetArcCount(); ++i) pure.AddArc(live.GetArc(i));
  for (std::int32_t i = 0; i < live.GetLineCount(); ++i) pure.AddLine(live.GetLine(i));
  for (std::int32_t i = 0; i < live.GetTextCount(); ++i) pure.AddText(live.GetText(i));
  for (std::int32_t i = 0; i < live.GetCircleCount(); ++i) pure.AddCircle(live.GetCircle(i));
  for (std::int32_t i = 0; i < live.GetRectangleCount(); ++i) pure.AddRectangle(live.GetRectangle(i));
  for (std::int32_t i = 0; i < live.GetPolygonCount(); ++i) pure.AddPolygon(live.GetPolygon(i));
}
void OpenFrom(const TPurePCBPlanarSystem& pure, TPCBPlanarSystem& live) {
  // Each list is copied in index order. The test passes an empty system, which is why the new ids
  // can equal the old ones: two arcs become 1 and 2 again.
  for (std::int32_t i = 0; i < pure.GetArcCount(); ++i) live.AddArc(pure.GetArc(i), 0);
  for (std::int32_t i = 0; i < pure.GetLineCount(); ++i) live.AddLine(pure.GetLine(i), 0);
  for (std::int32_t i = 0; i < pure.GetTextCount(); ++i) live.AddText(pure.GetText(i), 0);
  for (std::int32_t i = 0; i < pure.GetCircleCount(); ++i) live.AddCircle(pure.GetCircle(i), 0);
  for (std::int32_t i = 0; i < pure.GetRectangleCount(); ++i) live.AddRectangle(pure.GetRectangle(i), 0);
  for (std::int32_t i = 0; i < pure.GetPolygonCount(); ++i) live.AddPolygon(pure.GetPolygon(i), 0);
}

TEST(PurePCBPlanarSystemTest, LiveAndDataFormsConvertWithoutLoss) {
  TPCBPlanarSystem live;
  // The second shape of each kind is shifted by 1000, so a swap of the two would show: the arc
  // centres are (100,200) and (1100,200).
  for (std::int32_t i = 0; i < 2; ++i) {
    const std::int32_t d = 1000 * i;
    TPCBArc arc;
    arc.SetCenter({100 + d, 200});
    arc.SetStartAngle(450000);
    arc.SetEndAngle(2700000 + d);
    arc.SetRadius(5000);
    arc.SetRadiusByPoint({100 + d, 5300});
    arc.SetWidth(30000 + d);
    arc.SetLayer(kTopOverlay);
    arc.SetNetID(4);
    live.AddArc(&arc, 0);

    TPCBLine line;
    line.SetStartPoint({-5 - d, 6});
    line.SetEndPoint({7, -8 - d});
    line.SetLocked(1);
    live.AddLine(&line, 0);

    TPCBText text;
    text.SetText(i == 0 ? "R1" : "板");
    text.SetLocation({11 + d, 12});
    text.SetRotation(900000);
    text.SetHeight(250000 + d);
    text.SetMirror(1);
    text.SetFontID(3);
    text.SetKeepout(1);
    text.SetBoxWidth(4000);
    live.AddText(&text, 0);

    TPCBCircle circle;
    circle.SetCenter({-300 - d, 400});
    circle.SetRadius(90 + d);
    circle.SetApertureCode(12);
    live.AddCircle(&circle, 0);

    TPCBRectangle rectangle;
    rectangle.SetRotation(300000);
    rectangle.SetCorner({0, 0}, 1);
    rectangle.SetSecondCorner({5000 + d, 3000});
    rectangle.SetLayer(kKeepoutLayer);
    live.AddRectangle(&rectangle, 0);

    TPCBPolygon polygon;
    polygon.SetLayer(kBottomLayer);
    polygon.SetPointCount(4 + i);
    // The points are written by index, so SetPointCount has to come first. For i = 1 this gives
    // five points: (1000,0), (1010,1), (1020,4), (1030,9), (1040,16).
    for (std::int32_t v = 0; v < 4 + i; ++v) polygon.GetPoints()[v] = {v * 10 + d, v * v};
    live.AddPolygon(&polygon, 0);
  }

  TPurePCBPlanarSystem pure;
  SaveTo(live, pure);
  TPCBPlanarSystem opened;
  OpenFrom(pure, opened);
  TPurePCBPlanarSystem saved;
  SaveTo(opened, saved);

  // Six kinds with two shapes each give 12.
  ASSERT_EQ(opened.GetObjectCount(), 12);
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Stored(*pure.GetArc(i)), Stored(*live.GetArc(i)));
    EXPECT_EQ(Stored(*opened.GetArc(i)), Stored(*live.GetArc(i)));
    EXPECT_EQ(Stored(*saved.GetArc(i)), Stored(*live.GetArc(i)));
    EXPECT_EQ(Stored(*opened.GetLine(i)), Stored(*live.GetLine(i)));
    EXPECT_EQ(Stored(*saved.GetLine(i)), Stored(*live.GetLine(i)));
    EXPECT_EQ(Stored(*opened.GetText(i)), Stored(*live.GetText(i)));
    EXPECT_EQ(Stored(*saved.GetText(i)), Stored(*live.GetText(i)));
    EXPECT_EQ(Stored(*opened.GetCircle(i)), Stored(*live.GetCircle(i)));
    EXPECT_EQ(Stored(*saved.GetCircle(i)), Stored(*live.GetCircle(i)));
    EXPECT_EQ(Stored(*opened.GetRectangle(i)), Stored(*live.GetRectangle(i)));
    EXPECT_EQ(Stored(*saved.GetRectangle(i)), Stored(*live.GetRectangle(i)));
    EXPECT_EQ(Stored(*opened.GetPolygon(i)), Stored(*live.GetPolygon(i)));
    EXPECT_EQ(Stored(*saved.GetPolygon(i)), Stored(*live.GetPolygon(i)));
  }

  // The opened shapes come without outlines; the outline update rebuilds them.
  live.UpdateOutlines(nullptr, nullptr);
  // Must be read before the opened system updates its own outlines; the empty outline shows that
  // updating the live system did not reach these shapes.
  EXPECT_EQ(opened.GetLine(1)->GetOutline().GetPointCount(), 0);
  opened.UpdateOutlines(nullptr, nullptr);
  for (std::int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(opened.GetLine(i)->GetOutline().GetPoints(), live.GetLine(i)->GetOutline().GetPoints());
    EXPECT_EQ(opened.GetRectangle(i)->GetBox(), live.GetRectangle(i)->GetBox());
    EXPECT_EQ(opened.GetArc(i)->GetBox(), live.GetArc(i)->GetBox());
  }
}

}  // namespace
}  // namespace board
