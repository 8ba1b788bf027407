/*
 * Tests a container that holds six kinds of board shape (texts, arcs, circles, rectangles,
 * polygons and lines) in lists with ids of their own, in an owning form and in a form that only
 * refers to shapes owned elsewhere. The first half builds shapes with small helpers, adds copies
 * of them to a system and checks ids, copying, removal, exchange, renumbering, layers and fonts.
 * The second half draws and selects through a fixture that holds one shape of each kind; it turns
 * the text log of a recording canvas into a list of kinds, so that one comparison checks both
 * which shapes were handled and in what order. Bounding boxes, moves and rotations follow with
 * exact coordinates. Tables of rows often share one fixture, so those loops put modes, filters and
 * selection flags back before each row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/DFont.h"
#include "board/model/display/ExtendPolygon.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "geometry/tests/GeoTestUtil.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

// Ownership shows in the type: only the owning form creates and frees shapes.
template <class System>
concept CreatesAndFrees = requires(System& system, const TPCBArc* arc) {
  // The three calls are only checked for whether they compile and are never run. One missing
  // member makes the concept false.
  system.AddArc(arc, 0);
  system.DeleteArcById(1);
  system.FreeObjects();
};
template <class System>
concept OnlyClears = requires(System& system) {
  system.ClearLists();
};
// Both concepts are tested on both forms, so giving either form the other's way of emptying its
// lists stops the build.
static_assert(CreatesAndFrees<TPCBPlanarSystem> && !OnlyClears<TPCBPlanarSystem>);
static_assert(!CreatesAndFrees<TPCBPlanarSelection> && OnlyClears<TPCBPlanarSelection>);
// The return type carries the ownership: the owning form gives up a unique_ptr that the caller
// must keep or let free the shape, the referring form a plain pointer that nobody may delete on
// its account. decltype does not evaluate the call, so no system is needed.
static_assert(std::is_same_v<decltype(std::declval<TPCBPlanarSystem&>().RemoveArcAt(0)), std::unique_ptr<TPCBArc>>);
static_assert(std::is_same_v<decltype(std::declval<TPCBPlanarSelection&>().RemoveArcAt(0)), TPCBArc*>);

// Angles count 10000 to the degree, so 900000 is a quarter turn. The width of 20000 puts 10000 on
// either side of the path, which the expected boxes further down rely on. The box is updated last,
// after the fields it is worked out from.
TPCBArc PlanarArc(TPoint centre, std::int32_t radius, std::int32_t start, std::int32_t end) {
  TPCBArc arc;
  arc.SetCenter(centre);
  arc.SetStartAngle(start);
  arc.SetEndAngle(end);
  arc.SetRadius(radius);
  arc.SetWidth(20000);
  arc.UpdateBox();
  return arc;
}

// The width of 20000 makes the line reach 10000 past its end points and to either side, as the
// layer box and the extended click tests count on.
TPCBLine PlanarLine(TPoint start, TPoint end) {
  TPCBLine line;
  line.SetStartPoint(start);
  line.SetEndPoint(end);
  line.SetWidth(20000);
  line.UpdateOutline();
  return line;
}

TPCBCircle PlanarCircle(TPoint centre, std::int32_t radius) {
  TPCBCircle circle;
  circle.SetCenter(centre);
  circle.SetRadius(radius);
  circle.UpdateOutline();
  return circle;
}

TPCBRectangle MakeRectangle(TPoint corner1, TPoint corner2) {
  TPCBRectangle rectangle;
  rectangle.SetCorner(corner1, 1);
  rectangle.SetSecondCorner(corner2);
  rectangle.UpdateOutline();
  return rectangle;
}

// The size is read before the vector is moved from; afterwards the parameter's content can no
// longer be relied on. This is the one builder that sets a layer itself.
TPCBPolygon MakePolygon(std::vector<TPoint> points) {
  TPCBPolygon polygon;
  polygon.SetLayer(kTopLayer);
  polygon.SetPointCount(static_cast<std::int32_t>(points.size()));
  polygon.GetPoints() = std::move(points);
  polygon.UpdateBox();
  return polygon;
}

// No outline is computed here, since measuring text takes a canvas. A test that needs the text's
// box has to call UpdateOutline itself, as the drawing fixture does.
TPCBText MakeText(TPoint location, std::string_view text) {
  TPCBText shape;
  shape.SetText(text);
  shape.SetLocation(location);
  shape.SetHeight(100000);
  return shape;
}

// Ids come back in list order and unsorted, so a comparison checks the order of the shapes as well
// as their numbers.
std::vector<std::int32_t> LineIds(const TPCBPlanarSystem& system) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < system.GetLineCount(); ++i) ids.push_back(system.GetLine(i)->GetId());
  return ids;
}

std::vector<std::int32_t> ArcIds(const TPCBPlanarSystem& system) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < system.GetArcCount(); ++i) ids.push_back(system.GetArc(i)->GetId());
  return ids;
}

// ---- lists, ids and copying ----

TEST(PCBPlanarSystemTest, GettersAnswerNilOutsideTheList) {
  // An index is valid from 0 to count - 1. With two lines, 1 is the last good index, while 2 and
  // -1 give a null pointer instead of failing.
  TPCBPlanarSystem system;
  EXPECT_EQ(system.GetObjectCount(), 0);
  EXPECT_EQ(system.GetText(0), nullptr);
  EXPECT_EQ(system.GetArc(0), nullptr);
  EXPECT_EQ(system.GetCircle(0), nullptr);
  EXPECT_EQ(system.GetRectangle(0), nullptr);
  EXPECT_EQ(system.GetPolygon(0), nullptr);
  const TPCBLine line = PlanarLine({0, 0}, {10, 0});
  system.AddLine(&line, 0);
  system.AddLine(&line, 0);
  EXPECT_EQ(system.GetLine(-1), nullptr);
  EXPECT_EQ(system.GetLine(2), nullptr);
  EXPECT_NE(system.GetLine(1), nullptr);
  EXPECT_EQ(system.GetObjectCount(), 2);
}

// The counter goes up by one for each shape added and is never wound back by deleting or freeing,
// so a freed number does not come back to name another shape.
TEST(PCBPlanarSystemTest, IdsOnlyGrow) {
  const TPCBLine line = PlanarLine({0, 0}, {10, 0});
  struct Row {
    const char* name;
    std::function<void(TPCBPlanarSystem&)> steps;
    std::vector<std::int32_t> ids;
    std::int32_t lastId;
  } rows[] = {
      {"NumberedFromOne",
       [&](TPCBPlanarSystem& s) {
         for (int i = 0; i < 3; ++i) s.AddLine(&line, 0);
       },
       {1, 2, 3},
       3},
      {"DeletedIdNotHandedOutAgain",
       [&](TPCBPlanarSystem& s) {
         for (int i = 0; i < 3; ++i) s.AddLine(&line, 0);
         // Ids 1, 2, 3 are given out and 2 is deleted. The counter still stands at 3, so the next
         // line becomes 4 and the gap stays open.
         s.DeleteLineById(2);
         s.AddLine(&line, 0);
       },
       {1, 3, 4},
       4},
      {"FreeObjectsKeepsTheCounter",
       [&](TPCBPlanarSystem& s) {
         s.AddLine(&line, 0);
         s.AddLine(&line, 0);
         // Two lines took 1 and 2. Emptying the lists leaves the counter at 2, so the next line
         // gets 3.
         s.FreeObjects();
         s.AddLine(&line, 0);
       },
       {3},
       3},
      {"NilSourceLeavesTheCounter",
       [&](TPCBPlanarSystem& s) { s.AddLine(static_cast<const TPCBLine*>(nullptr), 0); },
       {},
       0},
      {"KeptIdStillGrowsTheCounter",
       [&](TPCBPlanarSystem& s) {
         TPCBLine kept = PlanarLine({0, 0}, {10, 0});
         kept.SetId(40);
         // With the second argument 1 the copy keeps id 40, yet the counter only steps from 0 to
         // 1. It counts additions and does not follow the highest id, so the next line gets 2 and
         // not 41.
         s.AddLine(&kept, 1);
         s.AddLine(&line, 0);
       },
       {40, 2},
       2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPlanarSystem system;
    r.steps(system);
    EXPECT_EQ(LineIds(system), r.ids);
    EXPECT_EQ(system.GetLastLineId(), r.lastId);
  }
}

// The overload, and with it the depth of the copy, is chosen by the static type of the pointer.
// The same arc passed as a live shape and as its data base class therefore gives two different
// copies.
TEST(PCBPlanarSystemTest, CopyingByClassKeepsOnlyStoredFieldsFromDataShapes) {
  TPCBArc arc = PlanarArc({1000000, 1000000}, 500000, 0, 900000);
  arc.SetLayer(kTopOverlay);
  arc.SetSelected(1);
  arc.UpdateOutline(0);
  // Without points in the source, the later comparison of outlines would hold for two empty lists
  // and prove nothing.
  ASSERT_FALSE(arc.GetOutlinePoints().empty());
  TPCBPolygon polygon = MakePolygon({{0, 0}, {100, 0}, {0, 100}});
  // Second points and the edit vertex stand for the working state that only a whole copy takes
  // along.
  polygon.GetSecondPoints() = {{5, 5}};
  polygon.SetEditVertex(2);

  TPCBPlanarSystem system;
  system.AddArc(&arc, 0);                                   // a live shape: whole copy
  system.AddArc(static_cast<const TDataPCBArc*>(&arc), 0);  // a stored-data shape: fields only
  system.AddPolygon(&polygon, 0);
  system.AddPolygon(static_cast<const TDataPCBPolygon*>(&polygon), 0);

  // What both depths of copy share: a fresh id (1, then 2), the layer, the geometry, and a cleared
  // selection flag although the source arc is selected.
  for (std::int32_t i : {0, 1}) {
    SCOPED_TRACE(i);
    const TPCBArc& copy = *system.GetArc(i);
    EXPECT_EQ(copy.GetId(), i + 1);
    EXPECT_EQ(copy.GetLayer(), kTopOverlay);
    EXPECT_EQ(copy.GetSelected(), 0);
    EXPECT_EQ(copy.GetCenter(), arc.GetCenter());
    EXPECT_EQ(copy.GetEndPoint(), arc.GetEndPoint());
    EXPECT_EQ(system.GetPolygon(i)->GetPoints(), polygon.GetPoints());
  }
  // Index 0 holds the whole copies and index 1 the copies of stored fields, where working state is
  // empty or 0.
  EXPECT_EQ(system.GetArc(0)->GetOutlinePoints(), arc.GetOutlinePoints());
  EXPECT_TRUE(system.GetArc(1)->GetOutlinePoints().empty());
  EXPECT_EQ(system.GetPolygon(0)->GetSecondPoints(), polygon.GetSecondPoints());
  EXPECT_EQ(system.GetPolygon(0)->GetEditVertex(), 2);
  EXPECT_TRUE(system.GetPolygon(1)->GetSecondPoints().empty());
  EXPECT_EQ(system.GetPolygon(1)->GetEditVertex(), 0);
}

// The two texts are given the same id on purpose, to show that a search or deletion by id acts on
// the first match in the list and leaves the second alone.
TEST(PCBPlanarSystemTest, LookupRemovalAndAttachingByKind) {
  TPCBPlanarSystem system;
  TPCBText first = MakeText({0, 0}, "first");
  TPCBText second = MakeText({0, 0}, "second");
  first.SetId(7);
  second.SetId(7);
  system.AddText(&first, 1);
  system.AddText(&second, 1);
  // A text and a line may share an id.
  const TPCBLine line = PlanarLine({0, 0}, {10, 0});
  // The lines get ids 1 to 7, so the line with id 7 sits at index 6. The lookup among lines is not
  // disturbed by the texts numbered 7.
  for (int i = 0; i < 7; ++i) system.AddLine(&line, 0);

  EXPECT_EQ(system.FindTextById(7)->GetText(), "first");
  EXPECT_EQ(system.FindLineById(7), system.GetLine(6));
  EXPECT_EQ(system.FindTextById(8), nullptr);
  system.DeleteTextById(7);
  ASSERT_EQ(system.GetTextCount(), 1);
  EXPECT_EQ(system.FindTextById(7)->GetText(), "second");
  // No text has id 8, so the deletion changes nothing.
  system.DeleteTextById(8);
  EXPECT_EQ(system.GetTextCount(), 1);

  // Removing hands the owned shape back; attaching takes it as it is.
  std::unique_ptr<TPCBLine> removed = system.RemoveLineAt(0);
  ASSERT_NE(removed, nullptr);
  // After the first removal the lines with ids 2 to 7 have moved up to indices 0 to 5. Index 6 is
  // now past the end and gives null.
  EXPECT_EQ(system.RemoveLineAt(6), nullptr);
  EXPECT_EQ(system.GetLineCount(), 6);
  // The address has to be taken before the move below, which leaves the unique_ptr empty.
  TPCBLine* raw = removed.get();
  system.AttachLine(std::move(removed));
  system.AttachLine(nullptr);
  // The null attach added nothing. The returned line went to the end, with the same address and
  // its old id 1, and the counter stayed at 7 because attaching gives out no number.
  EXPECT_EQ(system.GetLineCount(), 7);
  EXPECT_EQ(system.GetLine(6), raw);
  EXPECT_EQ(raw->GetId(), 1);
  EXPECT_EQ(system.GetLastLineId(), 7);

  // A selection set refers: removing and clearing free nothing.
  TPCBPlanarSelection selection;
  // The list now runs 2, 3, 4, 5, 6, 7, 1, so the set refers to the lines with ids 2 and 3. The
  // system must outlive this set, which holds bare pointers into it.
  selection.AttachLine(system.GetLine(0));
  selection.AttachLine(system.GetLine(1));
  EXPECT_EQ(selection.RemoveLineAt(0), system.GetLine(0));
  selection.ClearLists();
  EXPECT_EQ(selection.GetObjectCount(), 0);
  // Reading the line through its owner after the set was cleared shows that it is still there.
  EXPECT_EQ(system.GetLine(1)->GetId(), 3);
}

// Contents trade places while the objects stay where they are, so pointers to the live shape
// remain good and the caller's object comes back holding the former state. Exchanging once more
// with that object would restore it.
TEST(PCBPlanarSystemTest, ExchangeSwapsContentsWithTheShapeOfTheSameId) {
  TPCBPlanarSystem system;
  const TPCBCircle a = PlanarCircle({100, 100}, 50);
  const TPCBCircle b = PlanarCircle({900, 900}, 70);
  system.AddCircle(&a, 0);
  system.AddCircle(&b, 0);
  TPCBCircle* live = system.GetCircle(1);
  live->SetSelected(1);

  TPCBCircle logged = PlanarCircle({500, 500}, 10);
  // The id is what ties the outside circle to the second one in the system; the list position
  // plays no part.
  logged.SetId(2);
  system.ExchangeCircle(&logged);
  EXPECT_EQ(system.GetCircle(1), live);
  EXPECT_EQ(live->GetCenter(), (TPoint{500, 500}));
  EXPECT_EQ(live->GetRadius(), 10);
  // The selection flag does not travel with the contents: the live circle stays selected and the
  // outside one stays unselected.
  EXPECT_EQ(live->GetSelected(), 1);
  EXPECT_EQ(logged.GetCenter(), (TPoint{900, 900}));
  EXPECT_EQ(logged.GetSelected(), 0);

  // An id that is not in the list and a null pointer both leave the two sides untouched.
  TPCBCircle stranger = PlanarCircle({1, 1}, 1);
  stranger.SetId(9);
  system.ExchangeCircle(&stranger);
  system.ExchangeCircle(nullptr);
  EXPECT_EQ(stranger.GetCenter(), (TPoint{1, 1}));
  EXPECT_EQ(system.GetCircle(0)->GetCenter(), (TPoint{100, 100}));
  EXPECT_EQ(live->GetCenter(), (TPoint{500, 500}));
}

// Assigning replaces the target's shapes but not its counters, which run on from where they stood.
// That keeps new ids clear of the numbers the target gave out earlier.
TEST(PCBPlanarSystemTest, AssignCopiesKindByKindAndNumbersOnward) {
  TPCBPlanarSystem source;
  TPCBArc arc = PlanarArc({0, 0}, 1000, 0, 900000);
  for (std::int32_t id : {11, 12}) {
    arc.SetId(id);
    source.AddArc(&arc, 1);
  }
  const TPCBText text = MakeText({0, 0}, "T");
  source.AddText(&text, 0);

  struct Row {
    const char* name;
    std::uint8_t keepIds;
    std::vector<std::int32_t> arcIds;
    std::int32_t lastArcId;
  } rows[] = {
      {"NewIdsAfterTheCounter", 0, {6, 7}, 7},
      {"KeptIdsStillGrowTheCounter", 1, {11, 12}, 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPlanarSystem target;
    // The five arcs bring the counter to 5 and are then dropped by Assign. Two copied arcs take it
    // to 7 whether or not they keep their ids: they are numbered 6 and 7, or stay 11 and 12.
    for (int i = 0; i < 5; ++i) target.AddArc(&arc, 0);
    target.Assign(source, r.keepIds);
    EXPECT_EQ(ArcIds(target), r.arcIds);
    EXPECT_EQ(target.GetLastArcId(), r.lastArcId);
    EXPECT_EQ(target.GetTextCount(), 1);
    // Two arcs and one text; nothing of the five earlier arcs is left.
    EXPECT_EQ(target.GetObjectCount(), 3);
  }

  // A clipboard copies what a selection set refers to; the set's shapes stay where they are.
  TPCBPlanarSelection selection;
  selection.AttachArc(source.GetArc(1));
  TPCBPlanarSystem clipboard;
  clipboard.Assign(selection, 1);
  ASSERT_EQ(clipboard.GetArcCount(), 1);
  // Different addresses show that the clipboard owns a copy, so it does not depend on the source
  // staying alive.
  EXPECT_NE(clipboard.GetArc(0), source.GetArc(1));
  EXPECT_EQ(clipboard.GetArc(0)->GetId(), 12);
}

TEST(PCBPlanarSystemTest, RenumberGivesEachNonEmptyKindOneToN) {
  TPCBPlanarSystem system;
  TPCBLine line = PlanarLine({0, 0}, {10, 0});
  for (std::int32_t id : {7, 9}) {
    line.SetId(id);
    system.AddLine(&line, 1);
  }
  TPCBText text = MakeText({0, 0}, "T");
  text.SetId(5);
  system.AddText(&text, 1);
  TPCBArc arc = PlanarArc({0, 0}, 1000, 0, 900000);
  system.AddArc(&arc, 0);
  // The arc took id 1, so its list is now empty while its counter stands at 1. Renumbering passes
  // over such a kind.
  system.DeleteArcById(1);

  system.Renumber();
  // Ids 7 and 9 become 1 and 2 in list order and the line counter follows to 2. The text below
  // keeps its id 5.
  EXPECT_EQ(LineIds(system), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(system.GetLastLineId(), 2);
  EXPECT_EQ(system.GetText(0)->GetId(), 5);
  EXPECT_EQ(system.GetLastTextId(), 1);
  EXPECT_EQ(system.GetLastArcId(), 1);  // no arcs left: the counter stays
}

// A move marks the shape, and a marked shape is passed over by later moves. This lets several
// layer changes run one after another without a shape being carried along twice, provided the
// marks are cleared before the series starts.
TEST(PCBPlanarSystemTest, ChangeLayerMovesEachUnmarkedShapeOnce) {
  struct Row {
    const char* name;
    bool clearMarks;
    std::int32_t lineLayer, textLayer;  // after moving 2 to 3 and then 3 to 2
  } rows[] = {
      {"SwapAfterClearingMarks", true, 3, 2},
      {"MarkedShapesStay", false, 2, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPlanarSystem system;
    TPCBLine line = PlanarLine({0, 0}, {10, 0});
    line.SetLayer(2);
    system.AddLine(&line, 0);
    TPCBText text = MakeText({0, 0}, "T");
    text.SetLayer(3);
    system.AddText(&text, 0);
    system.SetLayerMarks(1);  // an earlier remap
    if (r.clearMarks) system.SetLayerMarks(0);
    // With clear marks the line goes from 2 to 3 and is marked. The second call then takes the
    // text from 3 to 2 but leaves the line, which would otherwise return to 2. With the marks
    // still set, neither call moves anything.
    system.ChangeLayer(2, 3);
    system.ChangeLayer(3, 2);
    EXPECT_EQ(system.GetLine(0)->GetLayer(), r.lineLayer);
    EXPECT_EQ(system.GetText(0)->GetLayer(), r.textLayer);
  }
}

// A text's font is matched by name, without regard to case, together with the text's height. A
// match reuses the entry's id; otherwise an entry is appended. Ids start at 1, so the entry at
// index 1 has id 2.
TEST(PCBPlanarSystemTest, RegisterFontsAppendsEachNewFontOnce) {
  TDFontSystem fonts;
  fonts.AddCopy(CreateDefaultFont().get());  // "Times New Roman", size 1000000
  TPCBPlanarSystem system;
  struct Row {
    const char* name;
    const char* font;
    std::int32_t height;
    std::uint8_t fontId;
  } rows[] = {
      {"NewFont", "Arial", 100000, 2},
      {"AnotherNewFont", "Arial", 200000, 3},
      {"SameAsAnEarlierText", "ARIAL", 100000, 2},
      {"SameAsTheDefault", "Times New Roman", 1000000, 1},
  };
  for (const Row& r : rows) {
    TPCBText text = MakeText({0, 0}, r.name);
    platform::CanvasFont font = *CreateDefaultFont();
    font.Name = r.font;
    text.SetFont(font);
    text.SetHeight(r.height);
    system.AddText(&text, 0);
  }
  system.RegisterFonts(fonts);
  // Four texts need only two new entries beside the default: Arial at 100000 and Arial at 200000.
  // The third text finds the first Arial, the fourth the default.
  ASSERT_EQ(fonts.GetCount(), 3);
  EXPECT_EQ(fonts.GetFont(1)->GetDFontID(), 2);
  EXPECT_EQ(fonts.GetFont(2)->GetDFontSize(), 200000);
  for (std::int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(system.GetText(i)->GetFontID(), rows[i].fontId);
  }
}

// ---- drawing, selection, boxes and transforms ----

// One shape of each kind on the top layer, apart from each other, in the 200 x 100
// pixel view of FillShapeTestContext (10000 units a pixel).
class PlanarDrawTest : public ::testing::Test, public FillShapeTestContext {
 public:
  // The context keeps a pointer to the fixture's own mode object, so a test changes what is drawn
  // just by setting drawMode. A mechanical layer is set up beside the top layer for the single
  // layer rows.
  PlanarDrawTest() {
    DrawingContext.CurrentDrawMode = &drawMode;
    TLayer* mechanical = stack_.GetLayer(kFirstMechanical);
    mechanical->SetLayerType(kFirstMechanical);
    ShowLayer(kFirstMechanical, RGB(0, 255, 0));

    TPCBText text = MakeText({100000, 900000}, "AB");
    // The text is measured on the buffer canvas before it is added, so that the whole copy in the
    // system already has the box that tests read later.
    text.UpdateOutline(&buffer_, &view_, 0, 0);
    system.AddText(&text, 0);
    const TPCBCircle circle = PlanarCircle({500000, 500000}, 50000);
    system.AddCircle(&circle, 0);
    const TPCBLine line = PlanarLine({700000, 200000}, {900000, 200000});
    system.AddLine(&line, 0);
    const TPCBArc arc = PlanarArc({1100000, 500000}, 100000, 0, 900000);
    system.AddArc(&arc, 0);
    const TPCBRectangle rectangle = MakeRectangle({1300000, 300000}, {1500000, 500000});
    system.AddRectangle(&rectangle, 0);
    const TPCBPolygon polygon = MakePolygon({{1600000, 100000}, {1900000, 100000}, {1750000, 400000}});
    system.AddPolygon(&polygon, 0);
  }

  // The kinds of the figures drawn on a canvas, in order; circles and rectangles
  // with the brush they were drawn with.
  static std::vector<std::string> Kinds(const platform::RecordingCanvas& canvas) {
    std::vector<std::string> kinds;
    // The brush lasts from one log entry to the next, as on a real canvas, so the latest one seen
    // belongs to the next filled figure.
    std::string brush;
    for (const std::string& line : canvas.Lines()) {
      // rfind with position 0 can only match at the very start, which makes this a prefix test.
      auto starts = [&](const char* prefix) { return line.rfind(prefix, 0) == 0; };
      if (starts("Brush ")) brush = line.substr(line.rfind(' ') + 1);
      if (starts("TextOut")) kinds.push_back("text");
      if (starts("Ellipse")) kinds.push_back("circle " + brush);
      if (starts("MoveTo")) kinds.push_back("line");
      if (starts("Arc ")) kinds.push_back("arc");
      if (starts("Polygon")) {
        // Spaces stand for the numbers after the word: four corners with x and y give 8. A polygon
        // with four points would be reported as a rectangle too, so the fixture's polygon is a
        // triangle.
        const auto numbers = std::count(line.begin(), line.end(), ' ');
        kinds.push_back(numbers == 8 ? "rectangle " + brush : "polygon");
      }
    }
    return kinds;
  }

  std::vector<std::string> DrawnKinds(const TPlanarDrawArgs& args) {
    // The log grows with each drawing, so figures from an earlier row must go first.
    buffer_.Clear();
    system.Draw(args);
    return Kinds(buffer_);
  }

  // These members are public because the rows' lambdas reach them through a plain PlanarDrawTest
  // reference, which protected access would not allow from the test classes derived from it.
  TPCBDrawMode drawMode;
  TPCBPlanarSystem system;
};

// A draw mode whose circle entry, which no setter reaches, is `circles`.
void SetCirclesMode(TPCBDrawMode& mode, std::uint8_t circles) {
  // The mode is saved, one byte is changed in a copy of the saved data, and the result is loaded
  // back, so the other entries keep the values they had.
  platform::RecordWriter writer;
  mode.SaveToFile(writer);
  std::vector<std::uint8_t> bytes = writer.Data();
  bytes[3 + 5] = circles;  // tag, two length bytes, then ArcsMode .. CirclesMode
  // The reader starts after the tag, at the length bytes. It looks into the local vector, which
  // therefore has to live until loading is done.
  platform::RecordReader reader(std::span<const std::uint8_t>(bytes).subspan(1), "The File Format Is Error ");
  // A failed ASSERT leaves only this helper, not the test that called it; the test would go on
  // with whatever mode it then has.
  ASSERT_TRUE(mode.LoadFromFile(reader));
}

// Drawing order is text, circle, line, arc, rectangle, polygon. Circles answer to two entries:
// hidden fills remove them along with the rectangles, but whether they are drawn solid or clear
// depends on their own entry alone.
TEST_F(PlanarDrawTest, DrawsKindByKindUnderTheDisplayModes) {
  struct Row {
    const char* name;
    std::function<void(TPCBDrawMode&)> set;
    std::vector<std::string> kinds;
  } rows[] = {
      {"AllFinal", [](TPCBDrawMode&) {}, {"text", "circle Solid", "line", "arc", "rectangle Solid", "polygon"}},
      {"FillsHiddenHidesRectanglesAndCircles",
       [](TPCBDrawMode& m) { m.SetFillsMode(dmHidden); },
       {"text", "line", "arc", "polygon"}},
      {"FillsDraftLeavesCirclesToTheirEntry",
       [](TPCBDrawMode& m) { m.SetFillsMode(dmDraft); },
       {"text", "circle Solid", "line", "arc", "rectangle Clear", "polygon"}},
      {"CircleEntryDraft",
       [](TPCBDrawMode& m) { SetCirclesMode(m, dmDraft); },
       {"text", "circle Clear", "line", "arc", "rectangle Solid", "polygon"}},
      {"CircleEntryHiddenDrawsNoCircle",
       [](TPCBDrawMode& m) { SetCirclesMode(m, dmHidden); },
       {"text", "line", "arc", "rectangle Solid", "polygon"}},
      {"StringsHidden",
       [](TPCBDrawMode& m) { m.SetStringsMode(dmHidden); },
       {"circle Solid", "line", "arc", "rectangle Solid", "polygon"}},
      {"LinesArcsPolygonsHidden",
       [](TPCBDrawMode& m) {
         m.SetLinesMode(dmHidden);
         m.SetArcsMode(dmHidden);
         m.SetPolygonsMode(dmHidden);
       },
       {"text", "circle Solid", "rectangle Solid"}},
      // A gating entry of 2 or more skips the kind (only below 2 is it drawn), as a
      // settings file can hold any byte.
      {"ModesThreeAndAboveHideTheirKinds",
       [](TPCBDrawMode& m) {
         m.SetStringsMode(3);
         m.SetFillsMode(3);
         m.SetLinesMode(255);
       },
       {"arc", "polygon"}},
      {"ArcsAndPolygonsThree",
       [](TPCBDrawMode& m) {
         m.SetArcsMode(3);
         m.SetPolygonsMode(3);
       },
       {"text", "circle Solid", "line", "rectangle Solid"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The mode object is shared by the rows, so each row starts from the reset state and sets only
    // what it names.
    drawMode.Reset();
    r.set(drawMode);
    EXPECT_EQ(DrawnKinds({.Shape = {.CanvasSel = 1}}), r.kinds);
  }
}

// The top layer is the current one here. Without single layer, skipping applies to selected shapes
// off the current layer; with it, a selected shape on the current layer is skipped as well.
// Flipping is applied before the layer is compared, so a bottom arc then counts as lying on top.
TEST_F(PlanarDrawTest, SingleLayerAndSkipSelectedDecidePerShape) {
  struct Row {
    const char* name;
    std::uint8_t singleLayer, skipSelected, flip;
    std::int32_t layer;
    std::uint8_t selected, singleLayerMode;
    bool drawn;
  } rows[] = {
      {"OtherLayer", 0, 0, 0, kBottomLayer, 0, 0, true},
      {"SelectedOffTheCurrentLayerSkipped", 0, 1, 0, kBottomLayer, 1, 0, false},
      {"SelectedOnTheCurrentLayerDrawn", 0, 1, 0, kTopLayer, 1, 0, true},
      {"SingleLayerHidesOtherLayers", 1, 0, 0, kBottomLayer, 0, 0, false},
      {"SingleLayerMechanicalShown", 1, 0, 0, kFirstMechanical, 0, 1, true},
      {"SingleLayerMechanicalWithoutItsMode", 1, 0, 0, kFirstMechanical, 0, 0, false},
      {"SingleLayerSelectedOnTheCurrentLayerSkipped", 1, 1, 0, kTopLayer, 1, 0, false},
      {"SingleLayerFlippedOntoTheCurrentLayer", 1, 0, 1, kBottomLayer, 0, 0, true},
      {"SingleLayerFlippedAwayFromTheCurrentLayer", 1, 0, 1, kTopLayer, 0, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPlanarSystem arcs;
    TPCBArc arc = PlanarArc({1100000, 500000}, 100000, 0, 900000);
    arc.SetLayer(r.layer);
    arcs.AddArc(&arc, 0);
    // The flag is set on the copy in the system, since adding a shape clears its selection.
    arcs.GetArc(0)->SetSelected(r.selected);
    // Set in each row, because the layer stack outlives the row and the mode would otherwise carry
    // over to the next one.
    stack_.GetLayer(kFirstMechanical)->SetSingleLayerMode(r.singleLayerMode);
    buffer_.Clear();
    arcs.Draw({.Shape = {.CanvasSel = 1, .Force = 1, .Flip = r.flip},
               .SkipSelected = r.skipSelected,
               .SingleLayer = r.singleLayer});
    EXPECT_EQ(Kinds(buffer_), r.drawn ? std::vector<std::string>{"arc"} : std::vector<std::string>{});
  }
}

// Selection goes through line, text, rectangle, polygon, circle, arc, which is not the drawing
// order. The picked shapes are redrawn as they are found, so the window's log shows the visiting
// order.
TEST_F(PlanarDrawTest, ClickSelectionVisitsTheKindsInItsOrder) {
  struct Row {
    const char* name;
    std::function<void(PlanarDrawTest&)> set;
    std::vector<std::string> picked;  // drawn on the window as picked
  } rows[] = {
      {"All", [](PlanarDrawTest&) {}, {"line", "text", "rectangle Solid", "polygon", "circle Solid", "arc"}},
      {"FillsHidden", [](PlanarDrawTest& t) { t.drawMode.SetFillsMode(dmHidden); }, {"line", "text", "polygon", "arc"}},
      {"FillsAndStringsThree",
       [](PlanarDrawTest& t) {
         t.drawMode.SetFillsMode(3);
         t.drawMode.SetStringsMode(3);
       },
       {"line", "polygon", "arc"}},
      {"LinesArcsPolygonsAbove2",
       [](PlanarDrawTest& t) {
         t.drawMode.SetLinesMode(3);
         t.drawMode.SetArcsMode(4);
         t.drawMode.SetPolygonsMode(255);
       },
       {"text", "rectangle Solid", "circle Solid"}},
      {"CircleEntryHidden",
       [](PlanarDrawTest& t) { SetCirclesMode(t.drawMode, dmHidden); },
       {"line", "text", "rectangle Solid", "polygon", "arc"}},
      {"ArcAndTextFilteredOut",
       [](PlanarDrawTest& t) {
         t.filter_.SetArc(0);
         t.filter_.SetText(0);
       },
       {"line", "rectangle Solid", "polygon", "circle Solid"}},
      {"LayerNotSelectable", [](PlanarDrawTest& t) { t.stack_.GetLayer(kTopLayer)->SetSelectable(0); }, {}},
      {"LayerHidden", [](PlanarDrawTest& t) { t.stack_.GetLayer(kTopLayer)->SetVisible(0); }, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    drawMode.Reset();
    filter_.EnableAll();
    // Undoes what the two layer rows change; a hidden or unselectable layer would leave the
    // following rows with nothing to pick.
    ShowLayer(kTopLayer, kTopColour);
    stack_.GetLayer(kTopLayer)->SetSelectable(1);
    system.SetSelectedAll(0);
    // SetSelectedAll does not reach texts, so the text's flag has to be cleared by itself.
    system.GetText(0)->SetSelected(0);
    r.set(*this);
    window_.Clear();
    TPCBPlanarSelection selection;
    // With the fourth argument 0 the point is not tested: none of the shapes lies at (0, 0), yet
    // each one that passes the modes, filter and layer is picked.
    system.SelectAt(selection, 1, {0, 0}, 0, 0);
    EXPECT_EQ(Kinds(window_), r.picked);
    EXPECT_EQ(selection.GetObjectCount(), static_cast<std::int32_t>(r.picked.size()));
  }
}

// The line ends at 900000 and its half width carries it to 910000. A click at 930000 is 20000
// away: within an extend of 30000, but a miss with 0. The text is clicked at the same distance
// from its box and still is not picked.
TEST_F(PlanarDrawTest, ClickSelectionNeverExtendsTexts) {
  // The text's points are derived from its measured box and not written as numbers, since its size
  // depends on the font.
  const TRect textBox = system.GetText(0)->GetBox();
  const std::int32_t textMiddle = (textBox.Top + textBox.Bottom) / 2;
  struct Row {
    const char* name;
    TPoint point;
    std::int32_t extend;
    std::int32_t lines, texts;
  } rows[] = {
      {"LineReachedByExtend", {930000, 200000}, 30000, 1, 0},
      {"LineMissedWithoutExtend", {930000, 200000}, 0, 0, 0},
      {"TextBesideItNotReached", {textBox.Right + 20000, textMiddle}, 30000, 0, 0},
      {"TextHitOnItself", {textBox.Right - (textBox.Right - textBox.Left) / 4, textMiddle}, 0, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    system.SetSelectedAll(0);
    system.GetText(0)->SetSelected(0);
    TPCBPlanarSelection selection;
    system.SelectAt(selection, 0, r.point, 1, r.extend);
    EXPECT_EQ(selection.GetLineCount(), r.lines);
    EXPECT_EQ(selection.GetTextCount(), r.texts);
    EXPECT_EQ(selection.GetObjectCount(), r.lines + r.texts);
  }
}

// The set starts with an arc from another system, whose fate shows whether the arc list was
// emptied. A kind switched off in the filter is not visited, and its list keeps what it held.
TEST_F(PlanarDrawTest, RubberBandEmptiesOnlyTheListsOfVisitedKinds) {
  const TPCBArc elsewhere = PlanarArc({0, 0}, 10, 0, 900000);
  TPCBPlanarSystem other;
  other.AddArc(&elsewhere, 0);
  // The order is left, top, right, bottom with y pointing up, so the top is the larger number.
  const TRect all{0, 1000000, 2000000, 0};
  const TRect leftHalf{0, 1000000, 1000000, 0};
  struct Row {
    const char* name;
    std::function<void(PlanarDrawTest&)> set;
    TRect rect;
    std::vector<std::string> redrawn;  // newly selected, in visiting order
    bool keepsOldArc;
    std::int32_t count;
  } rows[] = {
      {"All",
       [](PlanarDrawTest&) {},
       all,
       {"line", "text", "arc", "rectangle Solid", "polygon", "circle Solid"},
       false,
       6},
      {"LeftHalf", [](PlanarDrawTest&) {}, leftHalf, {"line", "text", "circle Solid"}, false, 3},
      {"ArcFilterOffKeepsTheArcList",
       [](PlanarDrawTest& t) { t.filter_.SetArc(0); },
       all,
       {"line", "text", "rectangle Solid", "polygon", "circle Solid"},
       true,
       6},
      {"FillsHidden",
       [](PlanarDrawTest& t) { t.drawMode.SetFillsMode(dmHidden); },
       all,
       {"line", "text", "arc", "polygon"},
       false,
       4},
      {"LinesAndTextsThree",
       [](PlanarDrawTest& t) {
         t.drawMode.SetLinesMode(3);
         t.drawMode.SetStringsMode(3);
       },
       all,
       {"arc", "rectangle Solid", "polygon", "circle Solid"},
       false,
       4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    drawMode.Reset();
    filter_.EnableAll();
    system.SetSelectedAll(0);
    system.GetText(0)->SetSelected(0);
    r.set(*this);
    TPCBPlanarSelection selection;
    selection.AttachArc(other.GetArc(0));
    buffer_.Clear();
    system.SelectInRect(selection, r.rect, 1, 1);
    EXPECT_EQ(Kinds(buffer_), r.redrawn);
    // Compared by address, because after a full selection the list also holds one arc, but it is
    // this system's own. With the arc filter off, five new shapes and the old arc make 6; in the
    // left half the old arc is gone although no arc replaces it.
    EXPECT_EQ(selection.GetArcCount() > 0 && selection.GetArc(0) == other.GetArc(0), r.keepsOldArc);
    EXPECT_EQ(selection.GetObjectCount(), r.count);
  }
}

TEST_F(PlanarDrawTest, BoundRectUnitesBoxesAndCollectsOutlines) {
  std::vector<std::unique_ptr<TExtendPolygon>> segments;
  std::vector<std::unique_ptr<TPCBBoardOutLine>> contours;
  std::vector<std::unique_ptr<TPCBText>> texts;
  // The starting values must not leak into the result: were the old box united with the shapes,
  // its left edge of 1 would remain.
  TRect box{1, 2, 3, 4};
  ASSERT_TRUE(system.GetBoundRect(box, &segments, &contours, &texts, 0));
  // From the circle's left (its box is widened by 1) to the polygon's right end, up to
  // the arc's top widened by half its width; the text is left out.
  EXPECT_EQ(box, (TRect{449999, 610000, 1900000, 100000}));
  ASSERT_EQ(segments.size(), 3u);  // line, rectangle, polygon
  EXPECT_EQ(segments[0]->GetPointCount(), 2);
  EXPECT_EQ(segments[1]->GetPointCount(), 4);
  EXPECT_EQ(segments[2]->GetPointCount(), 3);
  ASSERT_EQ(contours.size(), 2u);  // circle, arc
  EXPECT_EQ(contours[0]->GetLineCount(), 2);
  EXPECT_EQ(contours[1]->GetLineCount(), 1);
  // A list for texts was passed, but with the last argument 0 texts count neither for the box nor
  // for the list.
  EXPECT_TRUE(texts.empty());

  DrawingContext.CurrentCanvas = &buffer_;
  // Null lists are allowed and only mean that nothing of that sort is collected. With texts
  // included, the box grows at the left and top, while right and bottom still come from the
  // polygon.
  ASSERT_TRUE(system.GetBoundRect(box, nullptr, nullptr, &texts, 1));
  const TRect textBox = system.GetText(0)->GetShiftedBox(0, 0);
  EXPECT_EQ(box, (TRect{textBox.Left, textBox.Top, 1900000, 100000}));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), "AB");
  // The collected text must be a copy: the caller's unique_ptr will free it, and the system still
  // owns the original.
  EXPECT_NE(texts[0].get(), system.GetText(0));
}

// When nothing counts towards the box, the answer is false and the caller's box keeps its values,
// so the result has to be checked before the box is used.
TEST_F(PlanarDrawTest, BoundRectOfTextsOnlyAndOfAWholeTurnArc) {
  TPCBPlanarSystem onlyTexts;
  onlyTexts.AddText(system.GetText(0), 0);
  TRect box{1, 2, 3, 4};
  EXPECT_FALSE(onlyTexts.GetBoundRect(box, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(box, (TRect{1, 2, 3, 4}));
  EXPECT_TRUE(onlyTexts.GetBoundRect(box, nullptr, nullptr, nullptr, 1));
  EXPECT_EQ(box, system.GetText(0)->GetShiftedBox(0, 0));

  // Equal angles and angles a whole turn apart, in either direction, are treated as a circle with
  // two contour elements. An end of 10, a thousandth of a degree, is still an open arc with one.
  struct Row {
    const char* name;
    std::int32_t start, end;
    std::int32_t elements;  // a circle's contour has two halves
  } rows[] = {
      {"OpenArc", 0, 10, 1},
      {"ZeroToFullTurn", 0, 3600000, 2},
      {"EqualAngles", 900000, 900000, 2},
      {"FullTurnBackwards", 3600000, 0, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPlanarSystem arcs;
    TPCBArc arc;
    arc.SetGeometry({0, 0}, 1000, r.start, r.end);
    arcs.AddArc(&arc, 0);
    std::vector<std::unique_ptr<TPCBBoardOutLine>> contours;
    arcs.GetBoundRect(box, nullptr, &contours, nullptr, 0);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0]->GetLineCount(), r.elements);
  }
}

// A layer without shapes gives false and leaves the box alone. For the bottom line, 10000 of half
// width is added around (0, 0) to (100000, 0), and the top layer's box is not affected by that
// line.
TEST_F(PlanarDrawTest, LayerBoxCoversOneLayer) {
  TPCBLine bottom = PlanarLine({0, 0}, {100000, 0});
  bottom.SetLayer(kBottomLayer);
  system.AddLine(&bottom, 0);
  TRect box{1, 2, 3, 4};
  EXPECT_FALSE(system.GetLayerBox(kTopOverlay, box));
  EXPECT_EQ(box, (TRect{1, 2, 3, 4}));
  EXPECT_TRUE(system.GetLayerBox(kBottomLayer, box));
  EXPECT_EQ(box, (TRect{-10000, 10000, 110000, -10000}));
  EXPECT_TRUE(system.GetLayerBox(kTopLayer, box));
  EXPECT_EQ(box, (TRect{449999, 610000, 1900000, 100000}));  // the text is not counted
}

TEST(PCBPlanarSystemTest, MoveAndRotateTheWholeSystem) {
  TPCBPlanarSystem system;
  const TPCBLine line = PlanarLine({0, 0}, {1000, 0});
  system.AddLine(&line, 0);
  const TPCBText text = MakeText({500, 0}, "T");
  system.AddText(&text, 0);
  const TPCBCircle circle = PlanarCircle({0, 1000}, 10);
  system.AddCircle(&circle, 0);
  // After the move the line runs from (100, 200) to (1100, 200), which makes its start the centre
  // of the next rotation.
  system.MoveBy(100, 200);
  EXPECT_EQ(system.GetLine(0)->GetEndPoint(), (TPoint{1100, 200}));
  EXPECT_EQ(system.GetText(0)->GetLocation(), (TPoint{600, 200}));
  EXPECT_EQ(system.GetCircle(0)->GetCenter(), (TPoint{100, 1200}));
  // A positive angle turns counter-clockwise: the line's end lies 1000 to the right of the centre
  // and goes to 1000 above it, (100, 1200). The angle is passed in degrees, but the text stores it
  // as 900000.
  system.Rotate(100, 200, 0, 90);
  EXPECT_EQ(system.GetLine(0)->GetEndPoint(), (TPoint{100, 1200}));
  EXPECT_EQ(system.GetText(0)->GetLocation(), (TPoint{100, 700}));
  EXPECT_EQ(system.GetText(0)->GetRotation(), 900000);
  EXPECT_EQ(system.GetCircle(0)->GetCenter(), (TPoint{-900, 200}));
  // With the third argument 1 the given centre is not used. The line turns about its start, so its
  // end goes from (100, 1200) to (-900, 200), and a circle about its own centre stays put.
  system.Rotate(100, 200, 1, 90);  // each about its own anchor
  EXPECT_EQ(system.GetLine(0)->GetStartPoint(), (TPoint{100, 200}));
  EXPECT_EQ(system.GetLine(0)->GetEndPoint(), (TPoint{-900, 200}));
  EXPECT_EQ(system.GetCircle(0)->GetCenter(), (TPoint{-900, 200}));
}

// Undo runs the steps in reverse order, which is what makes it the inverse. Replay takes (1000, 0)
// to (0, 1100); undoing from there turns by 270 to (1100, 0) and moves back by 100 to (1000, 0).
// Turning after moving back would end elsewhere.
TEST(PCBPlanarSystemTest, MoveRotateByIdReplaysAndUndoes) {
  const TPoint centre{0, 0};
  struct Row {
    const char* name;
    double angle;
    std::uint8_t undo;
    TPoint expected;  // where the arc's centre, first at (1000, 0), ends up
  } rows[] = {
      {"ReplayMovesThenTurns", 90, 0, {0, 1100}},                   // (1100, 0) turned by 90
      {"UndoTurnsBy360MinusAThenMovesBack", 90, 1, {-100, -1000}},  // (0, -1000) moved by (-100, 0)
      {"UndoWithoutAngleOnlyMovesBack", 0, 1, {900, 0}},
      {"ReplayWithoutAngleOnlyMoves", 0, 0, {1100, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPlanarSystem system;
    const TPCBArc arc = PlanarArc({1000, 0}, 100, 0, 900000);
    system.AddArc(&arc, 0);
    system.MoveRotateArc(1, 100, 0, centre, r.angle, r.undo);
    EXPECT_EQ(system.GetArc(0)->GetCenter(), r.expected);
    // The only arc has id 1, so this call finds nothing and the centre must stay as the first call
    // left it.
    system.MoveRotateArc(2, 100, 0, centre, r.angle, r.undo);  // no such id
    EXPECT_EQ(system.GetArc(0)->GetCenter(), r.expected);
  }
}

// The flag has three outcomes: 0 turns by the angle, 1 turns back by it, and another value such as
// 2 does nothing.
TEST(PCBPlanarSystemTest, RotateByIdTurnsBackForUndo) {
  struct Row {
    const char* name;
    std::uint8_t undo;
    TPoint expected;
  } rows[] = {
      {"Replay", 0, {0, 1000}},
      {"Undo", 1, {0, -1000}},
      {"NeitherLeavesIt", 2, {1000, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBPlanarSystem system;
    const TPCBCircle circle = PlanarCircle({1000, 0}, 10);
    system.AddCircle(&circle, 0);
    const TPCBText text = MakeText({1000, 0}, "T");
    system.AddText(&text, 0);
    // Both shapes have id 1, because each kind counts for itself; the kind is chosen by the method
    // called.
    system.RotateCircleById(1, 0, 0, 90, r.undo);
    system.RotateTextById(1, 0, 0, 90, r.undo);
    EXPECT_EQ(system.GetCircle(0)->GetCenter(), r.expected);
    EXPECT_EQ(system.GetText(0)->GetLocation(), r.expected);
  }
}

// Texts are left out of the bulk change, so code that wants everything deselected has to handle
// them separately, as the selection tests above do.
TEST(PCBPlanarSystemTest, SetSelectedAllLeavesTexts) {
  TPCBPlanarSystem system;
  const TPCBText text = MakeText({0, 0}, "T");
  system.AddText(&text, 0);
  const TPCBPolygon polygon = MakePolygon({{0, 0}, {1, 0}, {0, 1}});
  system.AddPolygon(&polygon, 0);
  const TPCBLine line = PlanarLine({0, 0}, {1, 0});
  system.AddLine(&line, 0);
  system.SetSelectedAll(1);
  EXPECT_EQ(system.GetText(0)->GetSelected(), 0);
  EXPECT_EQ(system.GetPolygon(0)->GetSelected(), 1);
  EXPECT_EQ(system.GetLine(0)->GetSelected(), 1);
}

}  // namespace
}  // namespace board
