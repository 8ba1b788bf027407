// Grips of the symbol editing frame through its own API: the grip under a press for
// every kind, each grip's drag, a reshape and a body drag undone and redone in one
// step, the reference point by kind, the selection kept on the sheet, the rubber
// band's picture, the before-state records of a set, and the undo and redo of every
// record code for every kind. The part is read back by code of its own, field by field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/ImgSymvarFrameKinds.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/UndoRedoOperateObject.h"
#include "platform/MessageBox.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/SchiniData.h"

namespace symvar::gripstest {

using schematic::TPart;

// ---- the part, field by field ----

std::string Pt(const TPoint& p) { return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")"; }

// The objects `get(0)` .. `get(count - 1)` in id order.
template <class Get>
auto ById(std::int32_t count, Get get) {
  std::vector<decltype(get(0))> list;
  for (std::int32_t i = 0; i < count; ++i) list.push_back(get(i));
  std::sort(list.begin(), list.end(), [](const auto* a, const auto* b) { return a->GetId() < b->GetId(); });
  return list;
}

std::string Dump(const TPart& part) {
  std::ostringstream out;
  for (const auto* p : ById(part.GetPinCount(), [&](std::int32_t i) { return part.GetPin(i); }))
    out << "pin " << p->GetId() << Pt(p->GetLocation()) << " o" << p->GetOrientation() << " l" << p->GetLength()
        << " h" << int(p->GetHidden()) << " c" << p->GetColor() << " e" << int(p->GetElectricalType()) << " '"
        << p->GetNameText().GetText() << "' '" << p->GetDesignatorText().GetText() << "'\n";
  for (const auto* l : ById(part.GetLineCount(), [&](std::int32_t i) { return part.GetLine(i); }))
    out << "line " << l->GetId() << Pt(l->GetStartPoint()) << Pt(l->GetEndPoint()) << " w" << int(l->GetLineWidth())
        << " c" << l->GetColor() << " s" << int(l->GetLineStyle()) << "\n";
  for (const auto* a : ById(part.GetArcCount(), [&](std::int32_t i) { return part.GetArc(i); }))
    out << "arc " << a->GetId() << Pt(a->GetCenter()) << " r" << a->GetRadius() << " " << a->GetStartAngle() << ".."
        << a->GetEndAngle() << Pt(a->GetStartPoint()) << Pt(a->GetEndPoint()) << " w" << int(a->GetLineWidth())
        << "\n";
  for (const auto* a : ById(part.GetEllipticalArcCount(), [&](std::int32_t i) { return part.GetEllipticalArc(i); }))
    out << "earc " << a->GetId() << Pt(a->GetCenter()) << " r" << a->GetXRadius() << "," << a->GetYRadius() << " "
        << a->GetStartAngle() << ".." << a->GetEndAngle() << "\n";
  for (const auto* e : ById(part.GetEllipticalCount(), [&](std::int32_t i) { return part.GetElliptical(i); }))
    out << "ellipse " << e->GetId() << Pt(e->GetCenter()) << " r" << e->GetXRadius() << "," << e->GetYRadius()
        << " b" << e->GetBorderColor() << " f" << e->GetFillColor() << "\n";
  for (const auto* p : ById(part.GetPieChartCount(), [&](std::int32_t i) { return part.GetPieChart(i); }))
    out << "pie " << p->GetId() << Pt(p->GetCenter()) << " r" << p->GetRadius() << " " << p->GetStartAngle() << ".."
        << p->GetEndAngle() << "\n";
  for (const auto* r : ById(part.GetRectangleCount(), [&](std::int32_t i) { return part.GetRectangle(i); }))
    out << "rect " << r->GetId() << Pt(r->GetLocation()) << Pt(r->GetCorner()) << " s" << int(r->GetDrawSolid())
        << "\n";
  for (const auto* r : ById(part.GetRoundRectangleCount(), [&](std::int32_t i) { return part.GetRoundRectangle(i); }))
    out << "rrect " << r->GetId() << Pt(r->GetLocation()) << Pt(r->GetCorner()) << " r" << r->GetXRadius() << ","
        << r->GetYRadius() << "\n";
  for (const auto* p : ById(part.GetPolygonCount(), [&](std::int32_t i) { return part.GetPolygon(i); })) {
    out << "polygon " << p->GetId();
    for (std::int32_t v = 0; v < p->GetVertexCount(); ++v) {
      TPoint at{0, 0};
      p->GetVertex(v, at);
      out << Pt(at);
    }
    out << "\n";
  }
  for (const auto* t : ById(part.GetTextCount(), [&](std::int32_t i) { return part.GetText(i); }))
    out << "text " << t->GetId() << Pt(t->GetLocation()) << " o" << t->GetOrientation() << " '" << t->GetText()
        << "'\n";
  return out.str();
}

// ---- one object of each kind, apart from each other in a window of 4000000 by 3000000 ----

enum class Kind { Pin, Line, Arc, EllipticalArc, Ellipse, Pie, Rectangle, RoundRectangle, Polygon, Text };
// in the order of the undo codes: line 1 .. pin 10
const Kind kAllKinds[] = {Kind::Line, Kind::Arc, Kind::EllipticalArc, Kind::Pie, Kind::Rectangle,
                          Kind::RoundRectangle, Kind::Polygon, Kind::Text, Kind::Ellipse, Kind::Pin};

void AddObject(TPart& part, Kind kind) {
  switch (kind) {
    case Kind::Pin: {
      schematic::TPin pin;
      pin.SetLocation({-1800000, 1200000});
      pin.SetLength(300000);
      pin.GetNameText().SetText("A");
      pin.GetDesignatorText().SetText("1");
      part.AddCopyPin(&pin);
      return;
    }
    case Kind::Line: {
      schematic::TLine line;
      line.SetStartPoint({-1500000, 1000000});
      line.SetEndPoint({-1000000, 1000000});
      part.AddCopyLine(&line);
      return;
    }
    case Kind::Arc: {
      schematic::TArc arc;
      arc.SetCenter({-500000, 1000000});
      arc.SetRadius(300000);
      arc.SetStartAngle(0);
      arc.SetEndAngle(1800000);
      part.AddCopyArc(&arc);
      return;
    }
    case Kind::EllipticalArc: {
      schematic::TEllipticalArc arc;
      arc.SetCenter({500000, 1000000});
      arc.SetXRadius(400000);
      arc.SetYRadius(200000);
      arc.SetStartAngle(0);
      arc.SetEndAngle(2700000);
      part.AddCopyEllipticalArc(&arc);
      return;
    }
    case Kind::Ellipse: {
      schematic::TElliptical ellipse;
      ellipse.SetCenter({1500000, 1000000});
      ellipse.SetXRadius(300000);
      ellipse.SetYRadius(200000);
      part.AddCopyElliptical(&ellipse);
      return;
    }
    case Kind::Pie: {
      schematic::TPieChart pie;
      pie.SetCenter({-1500000, -500000});
      pie.SetRadius(300000);
      pie.SetStartAngle(0);
      pie.SetEndAngle(900000);
      part.AddCopyPieChart(&pie);
      return;
    }
    case Kind::Rectangle: {
      schematic::TRectangle rect;
      rect.SetLocation({-800000, -300000});
      rect.SetCorner({-200000, -800000});
      part.AddCopyRectangle(&rect);
      return;
    }
    case Kind::RoundRectangle: {
      schematic::TRoundRectangle rect;
      rect.SetLocation({100000, -300000});
      rect.SetCorner({700000, -800000});
      rect.SetXRadius(50000);
      rect.SetYRadius(50000);
      part.AddCopyRoundRectangle(&rect);
      return;
    }
    case Kind::Polygon: {
      schematic::TPolygon polygon;
      polygon.SetVertexCount(3);
      polygon.SetVertex(0, {1000000, -300000});
      polygon.SetVertex(1, {1600000, -300000});
      polygon.SetVertex(2, {1300000, -900000});
      part.AddCopyPolygon(&polygon);
      return;
    }
    case Kind::Text: {
      schematic::TText text;
      text.SetLocation({-1800000, -1200000});
      text.SetText("T1");
      part.AddCopyText(&text);
      return;
    }
  }
}

void EnsureApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "symvar_editor_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

constexpr std::uint32_t kLeftHeld = 8;

// A frame on a new library of one component whose part holds the given kinds, shown in
// the window (-2000000, 1500000) .. (2000000, -1500000) on 800 x 600 pixels: 5000 world
// units a pixel. Snap on, grid 100000.
struct TGripFrame {
  platform::ScriptedMessageBox Box;
  platform::ScopedMessageBoxHandler BoxScope{&Box};
  schematic::TSchiniData Settings;
  TImgSymvarFrame Frame;

  explicit TGripFrame(std::initializer_list<Kind> kinds) {
    EnsureApp();
    Settings.SetGridStyle(0);
    Frame.NewDocument(nullptr, &Settings);
    Frame.panelSchPCBFrameResize(800, 600);
    schematic::TSchComponent component;
    component.SetLibraryRef("G");
    TPart part;
    for (Kind kind : kinds) AddObject(part, kind);
    component.AddPartCopy(&part);
    component.SetPartCount(1);
    component.SetCurrentPart(1);
    Library().AddComponent(&component, 0);
    Library().GetOption().SetSnapOn(1);
    Library().GetOption().SetSnapGrid(100000);
    Library().GetOption().SetVisibleGridOn(0);  // no dots over the whole sheet at each redraw
    Frame.ShowComponent(1, 1);
    Frame.ShowViewWindow({-2000000, 1500000, 2000000, -1500000});
    Library().SetModified(0);
  }
  TSymvarDataBase& Library() { return *Frame.GetLibrary(); }
  TPart& Part() { return *Frame.GetCurrentPart(); }
  platform::CanvasPoint Pixel(TPoint world) const { return Frame.WorldToSurface(world); }
  void Click(TPoint at) {
    Frame.MouseDown(0, Pixel(at), 0);
    Frame.MouseUp(0, Pixel(at));
  }
  // A press at `from`, moves through `path` with the left button held, the release at its end.
  void Drag(TPoint from, const std::vector<TPoint>& path) {
    Frame.MouseDown(0, Pixel(from), 0);
    for (const TPoint& p : path) Frame.MouseMove(Pixel(p), kLeftHeld);
    Frame.MouseUp(0, Pixel(path.empty() ? from : path.back()));
  }
  const TR_Command* Last() const { return Frame.GetUndoLog().GetUndoCommand(); }
  // Everything selected, with its grips, as a release on it leaves it.
  void SelectWithGrips() {
    Frame.SelectAllCommand();
    Frame.DrawGrips();
  }
};

template <class T>
TRect Box(const T& object) {
  return framekinds::BoxOf(object);
}

// ---- the grip under a press ----

TEST(SymvarGrips, APressFindsTheGripWithin37PixelsAndOtherwiseTheMoveCode) {
  struct Case {
    Kind kind;
    TPoint grip;  // world
    int dx, dy;   // pixels from it (y down)
    std::uint8_t code;
  };
  const Case cases[] = {
      // line: start 25, end 26; 37 pixels right and above still hits, 38 misses
      {Kind::Line, {-1500000, 1000000}, 37, -37, 25},
      {Kind::Line, {-1500000, 1000000}, 38, -37, 39},
      {Kind::Line, {-1500000, 1000000}, 37, -38, 39},
      {Kind::Line, {-1000000, 1000000}, -37, 37, 26},
      // arc (0 to 180 degrees, radius 300000): the middle first, then start and end
      {Kind::Arc, {-500000, 1300000}, 0, 0, 38},
      {Kind::Arc, {-200000, 1000000}, 0, 0, 36},
      {Kind::Arc, {-800000, 1000000}, 0, 0, 37},
      {Kind::Arc, {-500000, 1000000}, 0, 0, 44},
      // rectangle, corner 1 (-800000, -300000), corner 2 (-200000, -800000)
      {Kind::Rectangle, {-800000, -300000}, 0, 0, 45},
      {Kind::Rectangle, {-800000, -550000}, 0, 0, 46},
      {Kind::Rectangle, {-800000, -800000}, 0, 0, 47},
      {Kind::Rectangle, {-500000, -800000}, 0, 0, 48},
      {Kind::Rectangle, {-200000, -800000}, 0, 0, 49},
      {Kind::Rectangle, {-200000, -550000}, 0, 0, 50},
      {Kind::Rectangle, {-200000, -300000}, 0, 0, 51},
      {Kind::Rectangle, {-500000, -300000}, 0, 0, 52},
      {Kind::Rectangle, {-500000, -550000}, 0, 0, 53},
      // round rectangle: the edge midpoints only
      {Kind::RoundRectangle, {100000, -550000}, 0, 0, 68},
      {Kind::RoundRectangle, {400000, -800000}, 0, 0, 69},
      {Kind::RoundRectangle, {700000, -550000}, 0, 0, 70},
      {Kind::RoundRectangle, {400000, -300000}, 0, 0, 71},
      {Kind::RoundRectangle, {100000, -300000}, 0, 0, 80},
      // elliptical arc (0 to 270, radii 400000 and 200000): start, end, x radius, y radius
      {Kind::EllipticalArc, {900000, 1000000}, 0, 0, 55},
      {Kind::EllipticalArc, {500000, 800000}, 0, 0, 56},
      {Kind::EllipticalArc, {500000, 1200000}, 0, 0, 58},
      {Kind::EllipticalArc, {200000, 1000000}, 0, 0, 59},
      {Kind::Ellipse, {1800000, 1000000}, 0, 0, 62},
      {Kind::Ellipse, {1500000, 1200000}, 0, 0, 63},
      {Kind::Ellipse, {1500000, 1000000}, 0, 0, 61},
      // pie (0 to 90): start, end; its middle mark is no grip
      {Kind::Pie, {-1200000, -500000}, 0, 0, 64},
      {Kind::Pie, {-1500000, -200000}, 0, 0, 65},
      {Kind::Pie, {-1287868, -287868}, 0, 0, 67},
      {Kind::Polygon, {1600000, -300000}, 10, 10, 3},
      {Kind::Polygon, {1300000, -500000}, 0, 0, 43},
      // text and pin: always their move code
      {Kind::Text, {-1800000, -1200000}, 0, 0, 42},
      {Kind::Text, {1900000, 1400000}, 0, 0, 42},
      {Kind::Pin, {-1800000, 1200000}, 0, 0, 60},
      {Kind::Pin, {1900000, -1400000}, 0, 0, 60},
  };
  // one frame per kind; the cases of a kind stand together
  std::unique_ptr<TGripFrame> frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + Pt(c.grip) + " +" + std::to_string(c.dx) + "," +
                 std::to_string(c.dy));
    if (!frame || frame->Part().ObjectCount() != 1 || &c == cases || c.kind != (&c - 1)->kind) {
      frame.reset();
      frame = std::make_unique<TGripFrame>(std::initializer_list<Kind>{c.kind});
    }
    TGripFrame& g = *frame;
    g.Frame.SelectAllCommand();
    ASSERT_EQ(g.Frame.SelectedCount(), 1);
    const platform::CanvasPoint p = g.Pixel(c.grip);
    g.Frame.HitTestGrips(p.X + c.dx, p.Y + c.dy);
    EXPECT_EQ(int(g.Frame.GetGripCode()), int(c.code));
    if (c.kind == Kind::Polygon) EXPECT_EQ(g.Part().GetPolygon(0)->GetEditVertex(), c.code == 3 ? 2 : -1);
  }
}

// A click shows the grips (drawn in green on the picture), the press on one keeps a
// copy of the object as it was, and a click on nothing hides them.
TEST(SymvarGrips, AClickShowsTheGripsAndThePressKeepsTheObjectAsItWas) {
  TGripFrame g{Kind::Rectangle, Kind::Pin};
  const TPoint corner2{-200000, -800000};
  g.Click({-500000, -550000});
  ASSERT_EQ(g.Frame.SelectedCount(), 1);
  EXPECT_EQ(g.Frame.GetGripsShown(), 1);
  const platform::CanvasPoint mark = g.Pixel(corner2);
  EXPECT_EQ(g.Frame.GetFrontImage().pixel(mark.X, mark.Y) & 0xFFFFFF, 0x008000u);
  const std::string before = Dump(g.Part());
  g.Drag(corner2, {{0, -1000000}, {100000, -1100000}});
  EXPECT_EQ(g.Frame.GetGripCode(), 49);
  ASSERT_EQ(g.Frame.GetGripSnapshot().GetRectangleCount(), 1);
  const schematic::TRectangle& copy = *g.Frame.GetGripSnapshot().GetRectangle(0);
  EXPECT_EQ(copy.GetId(), g.Part().GetRectangle(0)->GetId());
  EXPECT_EQ(Pt(copy.GetLocation()) + Pt(copy.GetCorner()), "(-800000,-300000)(-200000,-800000)");
  EXPECT_EQ(Pt(g.Part().GetRectangle(0)->GetCorner()), "(100000,-1100000)");
  EXPECT_NE(Dump(g.Part()), before);
  // a click on nothing hides them
  g.Click({1500000, 1200000});
  EXPECT_EQ(g.Frame.SelectedCount(), 0);
  EXPECT_EQ(g.Frame.GetGripsShown(), 0);
  EXPECT_EQ(g.Frame.GetGripCode(), 24);
}

// ---- each grip's drag, one undo step from the copy, redo ----

TEST(SymvarGrips, EachGripDragReshapesAndIsUndoneAndRedoneInOneStep) {
  struct Case {
    const char* name;
    Kind kind;
    TPoint press;  // on the grip; the click before it selects the object
    std::vector<TPoint> path;
    std::function<std::string(const TPart&)> shape;
    std::string expected;
    std::int32_t code;  // the grip record's code
  };
  const auto rect = [](const TPart& p) {
    return Pt(p.GetRectangle(0)->GetLocation()) + Pt(p.GetRectangle(0)->GetCorner());
  };
  const auto arcAngles = [](const TPart& p) {
    return std::to_string(p.GetArc(0)->GetStartAngle()) + ".." + std::to_string(p.GetArc(0)->GetEndAngle());
  };
  const std::vector<Case> cases = {
      // grip 47 (corner 1's x, corner 2's y): the corners stay unnormalised
      {"rectangle 47", Kind::Rectangle, {-800000, -800000}, {{-100000, -900000}, {0, -1000000}}, rect,
       "(0,-300000)(-200000,-1000000)", 45},
      {"rectangle 45", Kind::Rectangle, {-800000, -300000}, {{-900000, 0}}, rect, "(-900000,0)(-200000,-800000)", 45},
      {"rectangle 51", Kind::Rectangle, {-200000, -300000}, {{300000, 100000}}, rect,
       "(-800000,100000)(300000,-800000)", 45},
      {"line end", Kind::Line, {-1000000, 1000000}, {{-900000, 1200000}, {-700000, 1300000}},
       [](const TPart& p) { return Pt(p.GetLine(0)->GetStartPoint()) + Pt(p.GetLine(0)->GetEndPoint()); },
       "(-1500000,1000000)(-700000,1300000)", 41},
      // the arc's start straight above the centre, and straight below
      {"arc start above", Kind::Arc, {-200000, 1000000}, {{-500000, 1400000}}, arcAngles, "900000..1800000", 42},
      {"arc start below", Kind::Arc, {-200000, 1000000}, {{-500000, 600000}}, arcAngles, "2700000..1800000", 42},
      {"arc radius", Kind::Arc, {-500000, 1300000}, {{-500000, 1400000}},
       [](const TPart& p) { return std::to_string(p.GetArc(0)->GetRadius()); }, "400000", 42},
      {"pie end", Kind::Pie, {-1500000, -200000}, {{-1800000, -500000}},
       [](const TPart& p) { return std::to_string(p.GetPieChart(0)->GetEndAngle()); }, "1800000", 44},
      {"ellipse y radius", Kind::Ellipse, {1500000, 1200000}, {{1600000, 1400000}},
       [](const TPart& p) { return std::to_string(p.GetElliptical(0)->GetYRadius()); }, "400000", 49},
      {"round rectangle 70", Kind::RoundRectangle, {700000, -550000}, {{900000, -500000}},
       [](const TPart& p) {
         return Pt(p.GetRoundRectangle(0)->GetLocation()) + Pt(p.GetRoundRectangle(0)->GetCorner());
       },
       "(100000,-300000)(900000,-800000)", 46},
      {"polygon vertex 3", Kind::Polygon, {1300000, -900000}, {{1300000, -1200000}},
       [](const TPart& p) {
         TPoint v{0, 0};
         p.GetPolygon(0)->GetVertex(2, v);
         return Pt(v);
       },
       "(1300000,-1200000)", 47},
      {"elliptical arc end", Kind::EllipticalArc, {500000, 800000}, {{500000, 1400000}},
       [](const TPart& p) { return std::to_string(p.GetEllipticalArc(0)->GetEndAngle()); }, "900000", 43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGripFrame g{c.kind};
    const std::string opened = Dump(g.Part());
    g.SelectWithGrips();
    ASSERT_EQ(g.Frame.SelectedCount(), 1);
    const std::int32_t records = g.Frame.GetUndoLog().GetCommandCount();
    g.Drag(c.press, c.path);
    EXPECT_EQ(c.shape(g.Part()), c.expected);
    EXPECT_EQ(g.Frame.GetGripsShown(), 1);  // still on the reshaped object
    ASSERT_EQ(g.Frame.GetUndoLog().GetCommandCount(), records + 1);
    EXPECT_EQ(g.Last()->Code, c.code);
    EXPECT_EQ(g.Last()->GroupSize, 1);
    EXPECT_EQ(g.Library().GetModified(), 1);
    const std::string after = Dump(g.Part());
    g.Frame.UndoStep();
    EXPECT_EQ(Dump(g.Part()), opened);
    g.Frame.RedoStep();
    EXPECT_EQ(Dump(g.Part()), after);
    g.Frame.UndoStep();
    EXPECT_EQ(Dump(g.Part()), opened);
  }
}

// Grip 57 takes the whole pixel distance from the centre to the pointer: (30, 40)
// pixels away is 50 pixels of world length, whatever the snap does to the cursor.
TEST(SymvarGrips, TheEllipticalArcsRadiusGripTakesThePixelDistanceFromTheCentre) {
  TGripFrame g{Kind::EllipticalArc};
  g.Part().GetEllipticalArc(0)->SetStartAngle(450000);  // its start off the radius grips
  g.SelectWithGrips();
  const platform::CanvasPoint rx = g.Pixel({900000, 1000000});
  g.Frame.HitTestGrips(rx.X, rx.Y);
  ASSERT_EQ(g.Frame.GetGripCode(), 57);
  const platform::CanvasPoint centre = g.Pixel({500000, 1000000});
  g.Frame.GripDrag(centre.X + 30, centre.Y + 40);
  EXPECT_EQ(g.Part().GetEllipticalArc(0)->GetXRadius(), 50 * 5000);
  EXPECT_EQ(g.Part().GetEllipticalArc(0)->GetYRadius(), 200000);
  EXPECT_EQ(g.Frame.GetGripsShown(), 1);
}

// The body of the selected object dragged: the whole move from the press on is one
// step, its first move included, so undo puts the object back where it stood.
TEST(SymvarGrips, ABodyDragIsRecordedFromThePressSoUndoPutsTheObjectBack) {
  struct Case {
    Kind kind;
    TPoint press;
    std::int32_t code;
  };
  for (const Case& c : {Case{Kind::Pin, {-1700000, 1200000}, 40}, Case{Kind::Rectangle, {-500000, -550000}, 35},
                        Case{Kind::Line, {-1300000, 1000000}, 31}, Case{Kind::Polygon, {1300000, -500000}, 37}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TGripFrame g{c.kind};
    const std::string opened = Dump(g.Part());
    g.SelectWithGrips();
    const std::int32_t records = g.Frame.GetUndoLog().GetCommandCount();
    g.Drag(c.press, {{c.press.X + 100000, c.press.Y}, {c.press.X + 200000, c.press.Y - 100000},
                     {c.press.X + 300000, c.press.Y + 200000}});
    EXPECT_EQ(g.Frame.GetGripsShown(), 0);
    ASSERT_EQ(g.Frame.GetUndoLog().GetCommandCount(), records + 1);
    EXPECT_EQ(g.Last()->Code, c.code);
    EXPECT_EQ(g.Last()->OffsetX, 300000);
    EXPECT_EQ(g.Last()->OffsetY, 200000);
    const std::string moved = Dump(g.Part());
    EXPECT_NE(moved, opened);
    g.Frame.UndoStep();
    EXPECT_EQ(Dump(g.Part()), opened);
    g.Frame.RedoStep();
    EXPECT_EQ(Dump(g.Part()), moved);
  }
}

// A press and release on the selected object without a drag writes nothing; a reshape
// cancelled by the right button puts the object back and writes nothing.
TEST(SymvarGrips, AClickWritesNothingAndARightPressCancelsAReshape) {
  TGripFrame g{Kind::Rectangle};
  const std::string opened = Dump(g.Part());
  g.Click({-500000, -550000});
  ASSERT_EQ(g.Frame.GetGripsShown(), 1);
  g.Click({-500000, -550000});
  g.Click({-800000, -300000});
  EXPECT_EQ(g.Frame.GetUndoLog().GetCommandCount(), 0);
  g.Frame.MouseDown(0, g.Pixel({-800000, -300000}), 0);
  g.Frame.MouseMove(g.Pixel({-1000000, 0}), kLeftHeld);
  EXPECT_NE(Dump(g.Part()), opened);
  g.Frame.MouseDown(1, g.Pixel({-1000000, 0}), kLeftHeld);
  g.Frame.MouseUp(1, g.Pixel({-1000000, 0}));
  g.Frame.MouseUp(0, g.Pixel({-1000000, 0}));
  EXPECT_EQ(Dump(g.Part()), opened);
  EXPECT_EQ(g.Frame.GetUndoLog().GetCommandCount(), 0);
}

// ---- the reference point ----

TEST(SymvarGrips, TheReferencePointComesFromTheFirstKindInOrder) {
  // kinds added from the last of the order to the first; each comes first in turn
  struct Step {
    Kind kind;
    TPoint point;
  };
  const Step steps[] = {
      {Kind::RoundRectangle, {100000, -300000}}, {Kind::Rectangle, {-800000, -300000}},
      {Kind::Pie, {-1500000, -500000}},          {Kind::EllipticalArc, {500000, 1000000}},
      {Kind::Arc, {-500000, 1000000}},           {Kind::Polygon, {1000000, -300000}},
      {Kind::Ellipse, {1500000, 1000000}},       {Kind::Text, {-1800000, -1200000}},
      {Kind::Line, {-1500000, 1000000}},         {Kind::Pin, {-1800000, 1200000}},
  };
  TGripFrame g{};
  EXPECT_EQ(g.Frame.GetReferencePoint(), (TPoint{0, 0}));
  for (const Step& s : steps) {
    AddObject(g.Part(), s.kind);
    g.Frame.SelectAllCommand();
    EXPECT_EQ(g.Frame.GetReferencePoint(), s.point) << static_cast<int>(s.kind);
    g.Frame.DeselectAllCommand();
  }
  // the last object of the kind gives it
  schematic::TPin pin;
  pin.SetLocation({700000, 700000});
  g.Part().AddCopyPin(&pin);
  g.Frame.SelectAllCommand();
  EXPECT_EQ(g.Frame.GetReferencePoint(), (TPoint{700000, 700000}));
}

// ---- the selection kept on the sheet ----

TEST(SymvarGrips, ADraggedSelectionIsPushedBackInsideTheSheet) {
  TGripFrame g{Kind::Rectangle, Kind::Pin};
  const TRect sheet = g.Library().GetSheetRect();
  // one object past each edge in turn: that edge ends on the sheet's edge
  struct Case {
    TPoint by;
    std::function<bool(const TRect&)> onEdge;
  };
  const Case cases[] = {
      {{sheet.Left - 1000000, 0}, [&](const TRect& b) { return b.Left == sheet.Left; }},
      {{0, sheet.Top + 1000000}, [&](const TRect& b) { return b.Top == sheet.Top; }},
      {{sheet.Right + 1000000, 0}, [&](const TRect& b) { return b.Right == sheet.Right; }},
      {{0, sheet.Bottom - 1000000}, [&](const TRect& b) { return b.Bottom == sheet.Bottom; }},
  };
  ASSERT_LT(sheet.Left, -2000000) << Pt({sheet.Left, sheet.Top}) << Pt({sheet.Right, sheet.Bottom});
  for (const Case& c : cases) {
    g.Frame.DeselectAllCommand();
    schematic::TRectangle& rect = *g.Part().GetRectangle(0);
    rect.SetLocation({-800000, -300000});
    rect.SetCorner({-200000, -800000});
    rect.MoveBy(c.by.X, c.by.Y);
    g.Part().GetPin(0)->SetLocation({-1800000, 1200000});
    g.Frame.SelectAllCommand();
    EXPECT_FALSE(g.Frame.SelectionInsideSheet());
    g.Frame.KeepSelectionInsideSheet();
    EXPECT_TRUE(g.Frame.SelectionInsideSheet());
    EXPECT_TRUE(c.onEdge(rect.GetBoundRect())) << Pt(c.by);
    // the pin went with it: both as one block
    EXPECT_EQ(g.Part().GetPin(0)->GetLocation().X - rect.GetLocation().X, -1800000 - (-800000 + c.by.X));
    EXPECT_EQ(rect.GetBoundRect().Right - rect.GetBoundRect().Left, 600000);
  }
  // a selection wider than the sheet: each object is pushed on its own
  g.Frame.DeselectAllCommand();
  g.Part().GetRectangle(0)->SetLocation({sheet.Left - 500000, 0});
  g.Part().GetRectangle(0)->SetCorner({sheet.Left - 100000, -500000});
  g.Part().GetPin(0)->SetLocation({sheet.Right + 200000, 0});
  g.Frame.SelectAllCommand();
  g.Frame.KeepSelectionInsideSheet();
  EXPECT_EQ(g.Part().GetRectangle(0)->GetBoundRect().Left, sheet.Left);
  EXPECT_LE(Box(*g.Part().GetPin(0)).Right, sheet.Right);
}

// Two objects dragged past the sheet's left edge go back as one block: they keep
// their distance, and undo of the drop puts both back where they were.
TEST(SymvarGrips, AMultiObjectDragPastTheEdgeKeepsItsShapeAndUndoesExactly) {
  TGripFrame g{Kind::Rectangle, Kind::Polygon};
  const TRect sheet = g.Library().GetSheetRect();
  // a window on the sheet's left edge
  g.Frame.ShowViewWindow({sheet.Left - 1000000, 1500000, sheet.Left + 3000000, -1500000});
  const std::int32_t shift = sheet.Left + 1000000 - (-800000);  // the rectangle's left 1000000 inside
  for (std::int32_t i = 0; i < g.Part().GetRectangleCount(); ++i) g.Part().GetRectangle(i)->MoveBy(shift, 0);
  g.Part().GetPolygon(0)->MoveBy(shift, 0);
  const std::string opened = Dump(g.Part());
  g.Frame.SelectAllCommand();
  const TPoint press{-500000 + shift, -550000};
  // two selected: the drag carries them until the next press
  g.Drag(press, {{press.X - 500000, press.Y}, {press.X - 1500000, press.Y}, {press.X - 2000000, press.Y}});
  g.Click({press.X - 2000000, press.Y});
  EXPECT_EQ(g.Frame.GetState(), 0);
  EXPECT_TRUE(g.Frame.SelectionInsideSheet());
  const TRect polygonBox = Box(*g.Part().GetPolygon(0));
  EXPECT_EQ(g.Part().GetRectangle(0)->GetBoundRect().Left, sheet.Left);
  EXPECT_EQ(polygonBox.Left - g.Part().GetRectangle(0)->GetBoundRect().Left, 1000000 - (-800000));
  g.Frame.UndoStep();
  EXPECT_EQ(Dump(g.Part()), opened);
}

// ---- the rubber band ----

TEST(SymvarGrips, TheRubberBandIsDrawnWhileDraggedAndGoneAtTheRelease) {
  TGripFrame g{Kind::Pin};
  const TPoint from{-1000000, -200000}, to{1000000, -1000000};
  const platform::CanvasPoint edge = g.Pixel({-450000, -200000});  // on the band's top edge, off the grid
  const QRgb plain = g.Frame.GetFrontImage().pixel(edge.X, edge.Y);
  g.Frame.MouseDown(0, g.Pixel(from), 0);
  g.Frame.MouseMove(g.Pixel({0, -500000}), kLeftHeld);
  g.Frame.MouseMove(g.Pixel(to), kLeftHeld);
  EXPECT_EQ(g.Frame.GetRubberBandShown(), 1);
  EXPECT_NE(g.Frame.GetFrontImage().pixel(edge.X, edge.Y), plain);
  g.Frame.MouseUp(0, g.Pixel(to));
  EXPECT_EQ(g.Frame.GetRubberBandShown(), 0);
  EXPECT_EQ(g.Frame.GetFrontImage().pixel(edge.X, edge.Y), plain);
  EXPECT_EQ(g.Frame.SelectedCount(), 0);
}

// A dragged object is drawn where it hangs while the button is held.
TEST(SymvarGrips, ADraggedObjectIsDrawnWhereItHangs) {
  TGripFrame g{Kind::Rectangle};
  g.SelectWithGrips();
  const platform::CanvasPoint there = g.Pixel({100000, -550000});  // inside it only once moved
  const QRgb plain = g.Frame.GetFrontImage().pixel(there.X, there.Y);
  g.Frame.MouseDown(0, g.Pixel({-500000, -550000}), 0);
  g.Frame.MouseMove(g.Pixel({-300000, -550000}), kLeftHeld);
  g.Frame.MouseMove(g.Pixel({-100000, -550000}), kLeftHeld);
  EXPECT_NE(g.Frame.GetFrontImage().pixel(there.X, there.Y), plain);
  g.Frame.MouseUp(0, g.Pixel({-100000, -550000}));
  EXPECT_EQ(Pt(g.Part().GetRectangle(0)->GetLocation()), "(-400000,-300000)");
}

// ---- paste ----

// Three objects of two kinds pasted: three placed records of group 3 naming the new
// copies; one undo takes them away, one redo brings them back with the same ids.
TEST(SymvarGrips, APasteOfThreeObjectsIsOneStepOfThreePlacedRecords) {
  TGripFrame g{Kind::Rectangle, Kind::Pin, Kind::Pin};
  TPart clipboard;
  g.Frame.SetClipboardPart(&clipboard);
  const std::string opened = Dump(g.Part());
  g.Frame.SelectAllCommand();
  ASSERT_EQ(g.Frame.CopySelection(), 1);
  g.Click({-500000, -550000});  // the clipboard's reference point
  g.Frame.StartPaste();
  ASSERT_EQ(g.Frame.GetState(), 2);
  g.Frame.MouseMove(g.Pixel({-500000, 450000}), 0);
  g.Frame.MouseDown(0, g.Pixel({-500000, 450000}), 0);
  g.Frame.MouseUp(0, g.Pixel({-500000, 450000}));
  g.Frame.CancelCommand();
  const TCommandManger& log = g.Frame.GetUndoLog();
  ASSERT_EQ(log.GetCommandCount(), 3);
  std::vector<std::int32_t> codes;
  for (std::int32_t i = 0; i < 3; ++i) {
    codes.push_back(log.GetCommand(i)->Code);
    EXPECT_EQ(log.GetCommand(i)->GroupSize, 3);
  }
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::int32_t>{5, 10, 10}));
  ASSERT_EQ(g.Part().GetRectangleCount(), 2);
  EXPECT_EQ(Pt(g.Part().GetRectangle(1)->GetLocation()), "(-800000,700000)");
  EXPECT_EQ(g.Part().GetPin(2)->GetId(), 3);
  EXPECT_EQ(g.Part().GetPin(3)->GetId(), 4);
  const std::string pasted = Dump(g.Part());
  g.Frame.UndoStep();
  EXPECT_EQ(Dump(g.Part()), opened);
  g.Frame.RedoStep();
  EXPECT_EQ(Dump(g.Part()), pasted);
  g.Frame.SetClipboardPart(nullptr);
}

// ---- before-state records of a set ----

TEST(SymvarGrips, BeforeStateRecordsOfASetAreOneStepInKindOrder) {
  TGripFrame g{Kind::Line, Kind::Pin, Kind::Polygon, Kind::Text, Kind::Arc};
  g.Frame.SelectAllCommand();
  g.Frame.RecordPartSnapshot(g.Frame.GetSelection(), 0);
  EXPECT_EQ(g.Frame.GetUndoLog().GetCommandCount(), 0);
  g.Frame.RecordPartSnapshot(g.Frame.GetSelection(), 1);
  std::vector<std::int32_t> codes;
  for (std::int32_t i = 0; i < g.Frame.GetUndoLog().GetCommandCount(); ++i) {
    codes.push_back(g.Frame.GetUndoLog().GetCommand(i)->Code);
    EXPECT_EQ(g.Frame.GetUndoLog().GetCommand(i)->GroupSize, 5);
  }
  // pins, lines, texts, arcs, ..., polygons
  EXPECT_EQ(codes, (std::vector<std::int32_t>{30, 21, 28, 22, 27}));
}

// ---- undo and redo of every record code for every kind ----

// Each action changes the part and writes its records as the frame's edits write them;
// undo must give back the part before it, redo the part after it, field by field.
TEST(SymvarGrips, UndoAndRedoOfEveryRecordCodeForEveryKind) {
  using Object = std::function<void(TPart&, TCommandManger&, Kind)>;
  // the object of the kind in the part, by its kind
  const auto with = [](TPart& part, Kind kind, auto&& act) {
    switch (kind) {
      case Kind::Pin: act(*part.GetPin(0)); break;
      case Kind::Line: act(*part.GetLine(0)); break;
      case Kind::Arc: act(*part.GetArc(0)); break;
      case Kind::EllipticalArc: act(*part.GetEllipticalArc(0)); break;
      case Kind::Ellipse: act(*part.GetElliptical(0)); break;
      case Kind::Pie: act(*part.GetPieChart(0)); break;
      case Kind::Rectangle: act(*part.GetRectangle(0)); break;
      case Kind::RoundRectangle: act(*part.GetRoundRectangle(0)); break;
      case Kind::Polygon: act(*part.GetPolygon(0)); break;
      case Kind::Text: act(*part.GetText(0)); break;
    }
  };
  struct Action {
    const char* name;
    std::int32_t block;
    Object run;
  };
  const std::vector<Action> actions = {
      {"placed", kUndoPlaced,
       [&](TPart& part, TCommandManger& log, Kind kind) {
         TPart source;
         AddObject(source, kind);
         with(source, kind, [&](auto& object) {
           using T = std::remove_cvref_t<decltype(object)>;
           object.MoveBy(50000, 70000);
           if constexpr (std::is_same_v<T, schematic::TPin>) {
             part.AddCopyPin(&object);
             log.RecordPlaced(part.GetPin(part.GetPinCount() - 1), 1);
           }
#define PLACE_KIND(Word, Class, Slot, Field)                                       \
  else if constexpr (std::is_same_v<T, Class>) {                                   \
    part.AddCopy##Word(&object);                                                   \
    log.RecordPlaced(part.Get##Word(part.Get##Word##Count() - 1), 1);              \
  }
           SYMVAR_UNDO_KINDS(PLACE_KIND)
#undef PLACE_KIND
         });
       }},
      {"deleted", kUndoDeleted,
       [&](TPart& part, TCommandManger& log, Kind kind) {
         with(part, kind, [&](auto& object) {
           using T = std::remove_cvref_t<decltype(object)>;
           log.RecordDeleted(&object, 1);
           const std::int32_t id = object.GetId();
           if constexpr (std::is_same_v<T, schematic::TPin>) part.DeletePin(id);
#define DELETE_KIND(Word, Class, Slot, Field) else if constexpr (std::is_same_v<T, Class>) part.Delete##Word(id);
           SYMVAR_UNDO_KINDS(DELETE_KIND)
#undef DELETE_KIND
         });
       }},
      // a property change: the state before, then the change of shape or text
      {"before", kUndoBefore,
       [&](TPart& part, TCommandManger& log, Kind kind) {
         with(part, kind, [&](auto& object) {
           log.RecordBefore(&object, 1);
           object.Rotate({0, 0}, 90);
           object.MoveBy(30000, 0);
         });
       }},
      {"moved", kUndoMoved,
       [&](TPart& part, TCommandManger& log, Kind kind) {
         with(part, kind, [&](auto& object) {
           object.MoveBy(-200000, 300000);
           log.RecordMoved(&object, -200000, 300000, 1);
         });
       }},
      // the copy taken at the press, written at the release
      {"grip", kUndoAfterGrip,
       [&](TPart& part, TCommandManger& log, Kind kind) {
         with(part, kind, [&](auto& object) {
           using T = std::remove_cvref_t<decltype(object)>;
           T copy;
           copy.Assign(&object);
           copy.SetId(object.GetId());
           object.Rotate({100000, 100000}, 180);
           log.RecordAfter(&copy, 1);
         });
       }},
      {"rotated", kUndoRotated,
       [&](TPart& part, TCommandManger& log, Kind kind) {
         with(part, kind, [&](auto& object) {
           object.Rotate({100000, -200000}, 270);
           log.RecordRotated(&object, 100000, -200000, 3, 1);
         });
       }},
  };
  for (const Action& action : actions) {
    for (std::int32_t slot = 1; slot <= 10; ++slot) {
      const Kind kind = kAllKinds[slot - 1];  // in the order of the codes
      SCOPED_TRACE(std::string(action.name) + " code " + std::to_string(action.block + slot));
      TPart part;
      for (Kind k : kAllKinds) AddObject(part, k);
      TCommandManger log;
      TUndoRedoOperateObject applier;
      applier.Part = &part;
      applier.Log = &log;
      const std::string before = Dump(part);
      action.run(part, log, kind);
      const std::string after = Dump(part);
      ASSERT_NE(after, before);
      ASSERT_EQ(log.GetCommandCount(), 1);
      EXPECT_EQ(log.GetCommand(0)->Code, action.block + slot);
      applier.Undo(1);
      EXPECT_EQ(Dump(part), before);
      applier.Redo(1);
      EXPECT_EQ(Dump(part), after);
      applier.Undo(1);
      EXPECT_EQ(Dump(part), before);
    }
  }
}

// ---- through the user's path ----

// The sample's NAND2 body: a click shows its grips, a drag of its second corner
// reshapes it, Edit > Undo gives back the library as opened and Redo the reshape.
TEST(SymvarGripsScenario, ACornerGripDraggedOnTheCanvasIsUndoneAndRedone) {
  testing::TSymvarScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar");
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const auto library = [&] {
    std::string all;
    for (std::int32_t c = 0; c < s.Library()->GetComponentCount(); ++c) {
      const schematic::TSchComponent* component = s.Library()->GetComponent(c);
      for (std::int32_t p = 0; p < component->GetPartCount(); ++p)
        if (component->GetPart(p) != nullptr) all += component->GetLibraryRef() + "\n" + Dump(*component->GetPart(p));
    }
    return all;
  };
  const std::string opened = library();
  const schematic::TPart* part = s.Frame()->GetCurrentPart();
  ASSERT_EQ(part->GetRectangleCount(), 1);
  const TPoint c1 = part->GetRectangle(0)->GetLocation(), c2 = part->GetRectangle(0)->GetCorner();
  // On the snap grid: a point halfway between two grid lines would snap either way
  // by a pixel's rounding.
  const TPoint inBody{(c1.X + c2.X) / 2, (c1.Y + c2.Y) / 2 + 200000};
  s.Click(inBody);
  ASSERT_EQ(s.Frame()->SelectedCount(), 1);
  ASSERT_EQ(s.Frame()->GetGripsShown(), 1);
  const TPoint to{c2.X + 1000000, c2.Y + 1000000};
  s.Press(c2);
  s.DragTo({c2.X + 500000, c2.Y + 500000});
  s.DragTo(to);
  s.Release(to);
  EXPECT_EQ(s.Frame()->GetGripCode(), 49);
  EXPECT_EQ(Pt(part->GetRectangle(0)->GetLocation()), Pt(c1));
  EXPECT_EQ(Pt(part->GetRectangle(0)->GetCorner()), Pt(to));
  const std::string reshaped = library();
  EXPECT_EQ(s.Library()->GetModified(), 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(library(), opened);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(library(), reshaped);
  // then its body dragged, and everything undone
  s.Click(inBody);
  ASSERT_EQ(s.Frame()->SelectedCount(), 1);
  ASSERT_EQ(s.Frame()->GetSelection().GetRectangleCount(), 1);
  s.Press(inBody);
  s.DragTo({inBody.X - 500000, inBody.Y});
  s.DragTo({inBody.X - 1000000, inBody.Y - 500000});
  s.Release({inBody.X - 1000000, inBody.Y - 500000});
  EXPECT_EQ(Pt(part->GetRectangle(0)->GetLocation()), Pt({c1.X - 1000000, c1.Y - 500000}));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(library(), reshaped);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(library(), opened);
  EXPECT_EQ(s.Frame()->GetUndoLog().CanUndo(), 0);
}

// Space and an arrow key while a corner handle is held: the reshape goes on from
// the same corner, the opposite one stays; one undo gives back the library as opened.
TEST(SymvarGripsScenario, SpaceDuringACornerReshapeLeavesTheOppositeCorner) {
  testing::TSymvarScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar");
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const std::string opened = Dump(*s.Frame()->GetCurrentPart());
  const schematic::TPart* part = s.Frame()->GetCurrentPart();
  ASSERT_EQ(part->GetRectangleCount(), 1);
  const TPoint c1 = part->GetRectangle(0)->GetLocation(), c2 = part->GetRectangle(0)->GetCorner();
  s.Click({(c1.X + c2.X) / 2, (c1.Y + c2.Y) / 2 + 200000});
  ASSERT_EQ(s.Frame()->GetGripsShown(), 1);
  const TPoint to{c2.X + 1000000, c2.Y + 1000000};
  s.Press(c2);
  for (int step = 1; step <= 4; ++step) s.DragTo({c2.X + step * 100000, c2.Y + step * 100000});
  s.Key(Qt::Key_Space);
  EXPECT_EQ(Pt(part->GetRectangle(0)->GetLocation()), Pt(c1)) << "turned by Space";
  EXPECT_EQ(Pt(part->GetRectangle(0)->GetCorner()), Pt({c2.X + 400000, c2.Y + 400000})) << "turned by Space";
  s.Key(Qt::Key_Right);
  for (int step = 5; step <= 10; ++step) s.DragTo({c2.X + step * 100000, c2.Y + step * 100000});
  s.Release(to);
  EXPECT_EQ(Pt(part->GetRectangle(0)->GetLocation()), Pt(c1));
  EXPECT_EQ(Pt(part->GetRectangle(0)->GetCorner()), Pt(to));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Dump(*s.Frame()->GetCurrentPart()), opened);
}

}  // namespace symvar::gripstest
