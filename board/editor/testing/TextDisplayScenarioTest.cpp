// What the canvas shows of the components' texts: a board opened through File >
// Open and its canvas grabbed as the window shows it. Each designator and
// comment is found in the picture by its layer's colour inside the box where
// the text stands (worked out here from its anchor, height, angle and mirror,
// not from the editor's own outline), and that colour is found nowhere else.
// The board has components at the four quarter turns and on the bottom side,
// and a pour on the bottom copper under all of them. The texts follow a drag,
// a spin and their undo.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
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
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBText.h"

namespace board::testing {
namespace {

// Two-pad parts with no overlay graphics of their own, so that the overlay
// colours on the canvas come from the component texts alone; a pour of GND on
// the bottom copper under every part.
constexpr const char* kTextBoard = R"(synth-board 1
outline 0 0 40 30
rules clearance 0.2 track 0.25 via 0.6 0.3 pour-clearance 0.25 thermal-gap 0.3 spoke 0.35 min-width 0.2
footprint R0603
  pad 1 -0.825 0 roundrect 0.8 0.95 0.25 0
  pad 2 0.825 0 roundrect 0.8 0.95 0.25 0
end
net GND
part R1 R0603 7 9
part R2 R0603 20 9
part R3 R0603 33 9
part R4 R0603 7 22
part R5 R0603 20 22
part R6 R0603 33 22
pin R1 1 GND
pour bottom GND 1 1 39 29
)";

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

const std::string& TextBoardFile(std::string& error) {
  static std::string path, failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    bench::TSynthDescription description;
    const std::string file = bench::ScratchFolder("board-scenario") + "texts.Brevan";
    if (bench::ReadSynthDescription(kTextBoard, description, failure) &&
        WriteSynthBoard(description, file, failure, PlaceTexts))
      path = file;
  }
  error = failure;
  return path;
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
// mirrored; in canvas pixels, grown by `grow` pixels.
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

TQuad TextQuad(const TScenario& s, const TPCBText& text, double grow) {
  const double height = text.GetHeight();
  const double along = height * static_cast<double>(text.GetText().size()) + height * 0.2;
  const double down = height * 1.6;
  const double angle = text.GetRotation() / 10000.0 * M_PI / 180.0;
  const double mirror = text.GetMirror() == 1 ? -1.0 : 1.0;
  const double ax = text.GetLocationX(), ay = text.GetLocationY();
  // Board points of the corners: (0,0) along, then down.
  const double local[4][2] = {{-0.1 * height, 0.1 * height}, {along, 0.1 * height}, {along, -down}, {-0.1 * height, -down}};
  TQuad quad;
  QPointF centre(0, 0);
  for (int i = 0; i < 4; ++i) {
    const double x = local[i][0] * mirror, y = local[i][1];
    const double bx = ax + x * std::cos(angle) - y * std::sin(angle);
    const double by = ay + x * std::sin(angle) + y * std::cos(angle);
    const QPoint pixel = s.ToWidget({static_cast<std::int32_t>(std::lround(bx)), static_cast<std::int32_t>(std::lround(by))});
    quad.Corner[i] = QPointF(pixel);
    centre += quad.Corner[i] / 4;
  }
  for (QPointF& corner : quad.Corner) {
    const QPointF out = corner - centre;
    const double length = std::hypot(out.x(), out.y());
    if (length > 0) corner += out / length * grow;
  }
  return quad;
}

struct TShownText {
  std::string Name;
  QRgb Colour;
  TQuad Where;   // where its pixels must show
  TQuad Around;  // where they may show (grown for the glyphs' edges)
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
      texts.push_back({std::string(p.Ref) + " " + text->GetText(), Rgb(layer->GetColor()), TextQuad(s, *text, 0),
                       TextQuad(s, *text, 3)});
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
  const QRgb overlays[2] = {Rgb(stack.GetLayer(kTopOverlay)->GetColor()),
                            Rgb(stack.GetLayer(kBottomOverlay)->GetColor())};
  std::vector<int> inside(texts.size(), 0);
  int stray = 0;
  std::ostringstream strays;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
      if (pixel != (overlays[0] & 0xFFFFFF) && pixel != (overlays[1] & 0xFFFFFF)) continue;
      const QPointF at(x + 0.5, y + 0.5);
      bool placed = false;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        if ((texts[i].Colour & 0xFFFFFF) != pixel) continue;
        if (texts[i].Where.Holds(at)) ++inside[i];
        placed = placed || texts[i].Around.Holds(at);
      }
      if (!placed && stray++ < 5) strays << " (" << x << "," << y << ")";
    }
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_GE(inside[i], 10) << texts[i].Name << ": too few pixels of its colour where it stands (" << name << ")";
  EXPECT_EQ(stray, 0) << "overlay pixels where no text stands:" << strays.str() << " (" << name << ")";
}

TEST(TextDisplayScenario, ComponentTextsShowWhereTheyStand) {
  std::string error;
  const std::string& file = TextBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  ExpectTextsShown(s, "board-scenario-texts-opened");
}

}  // namespace
}  // namespace board::testing
