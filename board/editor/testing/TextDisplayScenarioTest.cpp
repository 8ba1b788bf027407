// What the canvas shows of the components' texts: a board opened through File >
// Open and its canvas grabbed as the window shows it. Each designator and
// comment is found in the picture by its layer's colour inside the box where
// the text stands (worked out here from its anchor, height, angle and mirror,
// not from the editor's own outline), and that colour is found nowhere else.
// The board has components at the four quarter turns and on the bottom side,
// and a pour on the bottom copper under most of them. The texts follow a drag,
// a spin and their undo.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBText.h"

namespace board::testing {
namespace {

// Two-pad parts with no overlay graphics of their own (their courtyard, which
// gives the body a box to be picked by, is on a mechanical layer), so that the
// overlay colours on the canvas come from the component texts alone; a pour of GND on
// the bottom copper under the parts right of R1 and R4 (whose clicks then take
// the components alone).
const std::string kTextBoard =
    SmallBoard({kR0603Pads, kR0603Courtyard}, R"(net GND
part R1 R0603 7 9
part R2 R0603 20 9
part R3 R0603 33 9
part R4 R0603 7 22
part R5 R0603 20 22
part R6 R0603 33 22
pour bottom GND 14 1 39 29
)");

constexpr double kTextHeightMm = 1.0;

struct TPlacement {
  const char* Ref;
  double Turn;  // degrees, counter-clockwise
  bool Bottom;
};
constexpr TPlacement kPlacements[] = {{"R1", 0, false},  {"R2", 90, false}, {"R3", 180, false},
                                      {"R4", 270, false}, {"R5", 0, true},   {"R6", 90, true}};

// The designator above the body and the comment below it, both on the top
// overlay, one millimetre high; then each part turned and put on its side.
void PlaceTexts(TBrevanDatabase& db) {
  TPCBComponentClass& all = *db.GetComponentSystem().AllComponents();
  for (const TPlacement& p : kPlacements) {
    TPCBComponent* c = all.FindComponentByDesignator(p.Ref);
    if (c == nullptr) continue;
    const TPoint at = c->GetPosition();
    TPCBText& designator = c->GetDesignator();
    TPCBText& comment = c->GetComment();
    comment.SetText(std::string("C") + (p.Ref + 1));
    for (TPCBText* text : {&designator, &comment}) {
      text->SetLayer(kTopOverlay);
      text->SetHeight(bench::MmToUnits(kTextHeightMm));
    }
    designator.SetLocation({at.X - bench::MmToUnits(1.2), at.Y + bench::MmToUnits(3.2)});
    comment.SetLocation({at.X - bench::MmToUnits(1.2), at.Y - bench::MmToUnits(1.6)});
    if (p.Turn != 0) c->Rotate(0, 0, 1, p.Turn);
    if (p.Bottom) c->SetSide(0);
    c->UpdateOutlines();
  }
}

// The board, and the same with a pour of GND on the top copper too, over the
// same parts as the bottom one.
const std::string& TextBoardFile(std::string& error, bool topPour = false) {
  static std::string paths[2], failures[2];
  static bool tried[2] = {false, false};
  const int which = topPour ? 1 : 0;
  if (!tried[which]) {
    tried[which] = true;
    bench::TSynthDescription description;
    const std::string file = bench::ScratchFolder("board-scenario") + (topPour ? "texts-top-pour.Brevan" : "texts.Brevan");
    const std::string text = std::string(kTextBoard) + (topPour ? "pour top GND 14 1 39 29\n" : "");
    if (bench::ReadSynthDescription(text, description, failures[which]) &&
        WriteSynthBoard(description, file, failures[which], PlaceTexts))
      paths[which] = file;
  }
  error = failures[which];
  return paths[which];
}

// ---------------------------------------------------------------- the picture

QRgb Rgb(TColorValue value) {
  const platform::TColor c = ToCanvasColor(value);
  return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Where a text stands on the canvas: the quadrilateral from its anchor along
// the base line for `length` (each character at most one height wide) and one
// line down (1.6 heights, the font's cell), the base line turned by the
// text's angle, the text mirrored to the left of its anchor when it is
// mirrored; grown all round by `margin` heights, in canvas pixels.
struct TQuad {
  QPointF Corner[4];
  bool Holds(QPointF p) const {
    // Inside a convex quadrilateral: on one side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
      const QPointF a = Corner[i], b = Corner[(i + 1) % 4];
      const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
      const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
      if (s == 0) continue;
      if (sign == 0) sign = s;
      if (s != sign) return false;
    }
    return true;
  }
};

TQuad TextQuad(const TScenario& s, const TPCBText& text, double margin) {
  const double height = text.GetHeight();
  const double grow = margin * height;
  const double along = height * static_cast<double>(text.GetText().size()) + height * 0.2 + grow;
  const double down = height * 1.6 + grow;
  const double back = 0.1 * height + grow;
  const double angle = text.GetRotation() / 10000.0 * M_PI / 180.0;
  const double mirror = text.GetMirror() == 1 ? -1.0 : 1.0;
  const double ax = text.GetLocationX(), ay = text.GetLocationY();
  // Board points of the corners: (0,0) along, then down.
  const double local[4][2] = {{-back, back}, {along, back}, {along, -down}, {-back, -down}};
  TQuad quad;
  for (int i = 0; i < 4; ++i) {
    const double x = local[i][0] * mirror, y = local[i][1];
    const double bx = ax + x * std::cos(angle) - y * std::sin(angle);
    const double by = ay + x * std::sin(angle) + y * std::cos(angle);
    const QPoint pixel = s.ToWidget({static_cast<std::int32_t>(std::lround(bx)), static_cast<std::int32_t>(std::lround(by))});
    quad.Corner[i] = QPointF(pixel);
  }
  return quad;
}

struct TShownText {
  std::string Name;
  QRgb Colour;
  TQuad Where;   // where its pixels must show
  TQuad Around;  // where they may show (grown by a third of a line for the glyphs' edges)
};

// The designators and comments of the placements as the board has them now.
std::vector<TShownText> ShownTexts(const TScenario& s) {
  std::vector<TShownText> texts;
  const TPCBComponentClass& all = *s.Board().GetComponentSystem().AllComponents();
  const TLayerStack& stack = s.Board().GetLayerStack();
  for (const TPlacement& p : kPlacements) {
    const TPCBComponent* c = all.FindComponentByDesignator(p.Ref);
    if (c == nullptr) continue;
    for (const TPCBText* text : {&c->GetDesignator(), &c->GetComment()}) {
      const TLayer* layer = stack.GetLayer(text->GetLayer());
      if (layer == nullptr) continue;
      // A picked component's texts are drawn in the selection colour.
      const bool picked = c->GetSelected() != 0 || text->GetSelected() != 0;
      const QRgb colour = Rgb(picked ? s.Board().GetSystemColor().GetSelectionsColor() : layer->GetColor());
      texts.push_back({std::string(p.Ref) + " " + text->GetText(), colour, TextQuad(s, *text, 0),
                       TextQuad(s, *text, 0.35)});
    }
  }
  return texts;
}

// Every text shows pixels of its colour inside its place, and no pixel of an
// overlay colour lies outside every text's place. The picture is kept under
// `name` in the temporary folder.
void ExpectTextsShown(TScenario& s, const std::string& name) {
  TScenario::ProcessEvents();
  const QImage image = s.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(image.isNull());
  image.save(QString::fromStdString((std::filesystem::temp_directory_path() / (name + ".png")).string()), "PNG");
  const std::vector<TShownText> texts = ShownTexts(s);
  ASSERT_EQ(texts.size(), std::size(kPlacements) * 2);
  const TLayerStack& stack = s.Board().GetLayerStack();
  const QRgb overlays[2] = {Rgb(stack.GetLayer(kTopOverlay)->GetColor()) & 0xFFFFFF,
                            Rgb(stack.GetLayer(kBottomOverlay)->GetColor()) & 0xFFFFFF};
  std::vector<int> inside(texts.size(), 0);
  int stray = 0;
  std::ostringstream strays;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
      const QPointF at(x + 0.5, y + 0.5);
      bool placed = false;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        if ((texts[i].Colour & 0xFFFFFF) == pixel && texts[i].Where.Holds(at)) ++inside[i];
        placed = placed || texts[i].Around.Holds(at);
      }
      // The overlays hold nothing but the texts: their colours stand nowhere else
      // (a text left behind where it stood before an edit included). The edge of
      // a glyph of one overlay may blend into the other's colour: any text's
      // place takes either.
      if (!placed && (pixel == overlays[0] || pixel == overlays[1]) && stray++ < 5)
        strays << " (" << x << "," << y << ")";
    }
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_GE(inside[i], 10) << texts[i].Name << ": too few pixels of its colour where it stands (" << name << ")";
  EXPECT_EQ(stray, 0) << "overlay pixels where no text stands:" << strays.str() << " (" << name << ")";
}

const TPCBComponent* Part(const TScenario& s, const char* ref) {
  return s.Board().GetComponentSystem().AllComponents()->FindComponentByDesignator(ref);
}

// The texts stand by their components: within a few millimetres of the
// component's point, as they were placed.
void ExpectTextsByTheirParts(const TScenario& s) {
  for (const TPlacement& p : kPlacements) {
    const TPCBComponent* c = Part(s, p.Ref);
    ASSERT_NE(c, nullptr) << p.Ref;
    for (const TPCBText* text : {&c->GetDesignator(), &c->GetComment()}) {
      const double dx = double(text->GetLocationX()) - c->GetPosition().X;
      const double dy = double(text->GetLocationY()) - c->GetPosition().Y;
      EXPECT_LT(std::hypot(dx, dy), bench::MmToUnits(4)) << p.Ref << " " << text->GetText();
    }
  }
}

TEST(TextDisplayScenario, ComponentTextsShowWhereTheyStand) {
  std::string error;
  const std::string& file = TextBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  ExpectTextsByTheirParts(s);
  ExpectTextsShown(s, "board-scenario-texts-opened");
}

// A component dragged elsewhere, and one spun a quarter turn with the mouse:
// their texts are drawn where they went, nothing is left where they stood,
// and after each undo they are drawn where they were.
TEST(TextDisplayScenario, ComponentTextsFollowADragASpinAndTheirUndo) {
  std::string error;
  const std::string& file = TextBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());

  const TPoint from = Part(s, "R1")->GetPosition();
  const TPoint to = MmPoint(9, 15.5);
  s.Drag(from, to);
  ASSERT_NE(Part(s, "R1")->GetPosition(), from) << "the drag moved nothing";
  ExpectTextsByTheirParts(s);
  ExpectTextsShown(s, "board-scenario-texts-dragged");
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Part(s, "R1")->GetPosition(), from);
  ExpectTextsShown(s, "board-scenario-texts-drag-undone");

  const TPCBComponent* spun = Part(s, "R4");
  const TPoint centre = spun->GetPosition();
  const std::int32_t before = spun->GetRotation();
  s.Click(centre);
  ASSERT_TRUE(s.Trigger("Edit/Component", "Spin"));
  for (const double degrees : {10.0, 30.0, 60.0, 90.0}) {
    const double a = degrees * M_PI / 180;
    s.MoveTo({centre.X + bench::MmToUnits(1.5 * std::cos(a)), centre.Y + bench::MmToUnits(1.5 * std::sin(a))});
  }
  s.Click({centre.X, centre.Y + bench::MmToUnits(1.5)});
  ASSERT_NE(Part(s, "R4")->GetRotation(), before) << "the spin turned nothing";
  ExpectTextsByTheirParts(s);
  ExpectTextsShown(s, "board-scenario-texts-spun");
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Part(s, "R4")->GetRotation(), before);
  ExpectTextsShown(s, "board-scenario-texts-spin-undone");
}

// The pixels of the designator of R1 (upright, on the top overlay, nothing else
// of that colour near it) as the canvas shows them: their bounding rectangle.
QRect InkOfDesignator(TScenario& s, const TPCBText& text) {
  TScenario::ProcessEvents();
  const QImage image = s.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb colour = Rgb(s.Board().GetLayerStack().GetLayer(text.GetLayer())->GetColor()) & 0xFFFFFF;
  const TQuad around = TextQuad(s, text, 0.35);
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == colour && around.Holds(QPointF(x + 0.5, y + 0.5)))
        ink |= QRect(x, y, 1, 1);
  return ink;
}

// The designator's box after the open is the text as drawn: it holds the ink
// and stands out of it by no more than the font's leading and descent, whatever
// the view was when the board was read. A click just beside the ink does not
// take the designator; one on the ink does.
TEST(TextDisplayScenario, ADesignatorsBoxIsItsInk) {
  std::string error;
  const std::string& file = TextBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  const TPCBText& text = Part(s, "R1")->GetDesignator();
  ASSERT_EQ(text.GetRotation(), 0);
  const QRect ink = InkOfDesignator(s, text);
  ASSERT_GE(ink.height(), 8) << "the designator is too small on the canvas to be measured";
  const TRect box = text.GetBox();
  const QRect boxPixels = QRect(s.ToWidget({box.Left, box.Top}), s.ToWidget({box.Right, box.Bottom})).normalized();
  // Each edge of the box outside the ink's edge (to a pixel or two of
  // antialiasing) and within 0.45 of the ink's height (the cap height) of it:
  // the font's leading above the capitals and its descent below (0.38 of it
  // here). The box measured at the view before the fit stood 0.57 of it below
  // the ink.
  const int slack = ink.height() * 9 / 20 + 1;
  std::ostringstream shown;
  shown << "ink (" << ink.left() << "," << ink.top() << ")-(" << ink.right() << "," << ink.bottom() << "), box ("
        << boxPixels.left() << "," << boxPixels.top() << ")-(" << boxPixels.right() << "," << boxPixels.bottom()
        << ")";
  EXPECT_LE(boxPixels.left(), ink.left() + 2) << shown.str();
  EXPECT_GE(boxPixels.left(), ink.left() - slack) << shown.str();
  EXPECT_LE(boxPixels.top(), ink.top() + 2) << shown.str();
  EXPECT_GE(boxPixels.top(), ink.top() - slack) << shown.str();
  EXPECT_GE(boxPixels.right(), ink.right() - 2) << shown.str();
  EXPECT_LE(boxPixels.right(), ink.right() + slack) << shown.str();
  EXPECT_GE(boxPixels.bottom(), ink.bottom() - 2) << shown.str();
  EXPECT_LE(boxPixels.bottom(), ink.bottom() + slack) << shown.str();

  // Beside the ink on the right, at its middle height, by one cap height:
  // clear of the text as drawn, inside a box grown to over twice its height.
  const TBrevanSelection& picked = *s.Frame().GetSelectDatabase();
  const QPoint beside(ink.right() + ink.height(), ink.center().y());
  s.Click(s.ToBoard(beside));
  // Taken to the grid, the click stays clear of the ink by half a cap height.
  ASSERT_GT(s.ToWidget(s.Frame().CursorPoint).x(), ink.right() + ink.height() / 2) << shown.str();
  EXPECT_EQ(picked.GetSelectedDesignatorCount(), 0) << "a click beside the ink took the designator; " << shown.str();
  s.Click(s.ToBoard(ink.center()));
  EXPECT_EQ(picked.GetSelectedDesignatorCount(), 1) << "a click on the ink missed the designator; " << shown.str();
}

// The current layer is drawn over all the others: with the top copper current
// its pour covers the top overlay's texts standing on it; a click on the "Top
// Overlay" tab makes the overlay current, and every text shows again.
TEST(TextDisplayScenario, TheLayerTabPutsTheOverlayOnTop) {
  std::string error;
  const std::string& file = TextBoardFile(error, true);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  ASSERT_EQ(s.Board().GetLayerStack().GetCurrentLayerCode(), kTopLayer);
  ASSERT_TRUE(s.ClickLayerTab("Top Overlay"));
  EXPECT_EQ(s.Board().GetLayerStack().GetCurrentLayerCode(), kTopOverlay);
  ExpectTextsShown(s, "board-scenario-texts-overlay-current");
  ASSERT_TRUE(s.ClickLayerTab("TopLayer"));
  EXPECT_EQ(s.Board().GetLayerStack().GetCurrentLayerCode(), kTopLayer);
}

// Two pours of GND over the same area, the top one made first: with a layer
// current that is neither copper (the top overlay), the top copper is drawn over
// the bottom copper whatever the order the pours were made in.
TEST(TextDisplayScenario, TopCopperPourDrawnOverTheBottomOneWhenNeitherIsCurrent) {
  std::string board = kTextBoard;
  const std::string bottomPour = "pour bottom GND 14 1 39 29\n";
  const std::size_t at = board.find(bottomPour);
  ASSERT_NE(at, std::string::npos);
  board.insert(at, "pour top GND 14 1 39 29\n");
  std::string error;
  bench::TSynthDescription description;
  ASSERT_TRUE(bench::ReadSynthDescription(board, description, error)) << error;
  const std::string file = bench::ScratchFolder("board-scenario") + "pours-top-first.Brevan";
  ASSERT_TRUE(WriteSynthBoard(description, file, error, PlaceTexts)) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickLayerTab("Top Overlay"));
  ASSERT_EQ(s.Board().GetLayerStack().GetCurrentLayerCode(), kTopOverlay);
  const TLayerStack& stack = s.Board().GetLayerStack();
  const QRgb top = Rgb(stack.GetLayer(kTopLayer)->GetColor()) & 0xFFFFFF;
  const QRgb bottom = Rgb(stack.GetLayer(kBottomLayer)->GetColor()) & 0xFFFFFF;
  ASSERT_NE(top, bottom);
  // Open copper of both pours: right of R3 and midway between the two rows.
  const TPCBComponent* r3 = s.Board().GetComponentSystem().AllComponents()->FindComponentByDesignator("R3");
  ASSERT_NE(r3, nullptr);
  const QPoint centre =
      s.ToWidget({r3->GetPosition().X + bench::MmToUnits(4), r3->GetPosition().Y + bench::MmToUnits(6.5)});
  const QImage image = s.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  int topPixels = 0, bottomPixels = 0;
  for (int y = centre.y() - 5; y <= centre.y() + 5; ++y)
    for (int x = centre.x() - 5; x <= centre.x() + 5; ++x) {
      ASSERT_TRUE(image.rect().contains(x, y));
      const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
      topPixels += pixel == top;
      bottomPixels += pixel == bottom;
    }
  EXPECT_GT(topPixels, 0);
  EXPECT_EQ(bottomPixels, 0) << "the bottom pour is drawn over the top one";
}

}  // namespace
}  // namespace board::testing
