#include "platform/qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/tests/QtTestApp.h"

namespace {

using platform::CanvasPoint;
using platform::TColor;

constexpr TColor kRed = platform::RGBColor(255, 0, 0);
constexpr TColor kBlue = platform::RGBColor(0, 0, 255);
constexpr TColor kGround = 0x123456;

// The colours of the generated figures, the last a system colour.
constexpr TColor kFigureColours[] = {kRed, kBlue, 0x00FF00, 0xFF000005};

// A small seeded generator of figure positions and choices: next(n) is in [0, n).
struct FigureRandom {
  std::uint32_t Seed;
  int operator()(int n) {
    Seed = Seed * 1103515245u + 12345u;
    return static_cast<int>((Seed >> 8) % static_cast<std::uint32_t>(n));
  }
};

// The pen the canvas gives the painter: one pixel with flat ends, or wider with
// round ends and joins.
QPen PainterPen(TColor colour, std::int32_t width) {
  QPen pen(platform::ToQColor(colour));
  if (width > 1) {
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else {
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

class QtCanvasTest : public ::testing::Test {
 protected:
  QtCanvasTest() : image_(100, 80, QImage::Format_RGB32), canvas_(image_) {
    EnsureQtApp();
    Fill(kGround);
  }
  void Fill(TColor color) { image_.fill(platform::ToQColor(color)); }
  // Whether any pixel of the rectangle differs from `color`.
  bool AnyOtherThan(TColor color, int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (canvas_.Pixel(x, y) != color) return true;
    return false;
  }
  // The pixels in which the canvas differs from `expected`, the first few reported.
  int DifferingPixels(const QImage& expected) const {
    const QImage& drawn = canvas_.Image();
    int differ = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (drawn.pixel(x, y) != expected.pixel(x, y) && differ++ < 5) ADD_FAILURE() << "pixel " << x << "," << y;
    return differ;
  }
  QImage image_;
  platform::QtCanvas canvas_;
};

TEST_F(QtCanvasTest, ColoursConvertBothWays) {
  EXPECT_EQ(platform::ToQRgb(kRed), qRgb(255, 0, 0));
  EXPECT_EQ(platform::ToQRgb(0x00332211), qRgb(0x11, 0x22, 0x33));
  EXPECT_EQ(platform::FromQRgb(qRgba(0x11, 0x22, 0x33, 0x80)), 0x00332211u);
  EXPECT_EQ(canvas_.Pixel(0, 0), kGround);
  EXPECT_EQ(canvas_.Pixel(-1, 0), platform::clInvalid);
  EXPECT_EQ(canvas_.Pixel(100, 0), platform::clInvalid);
  EXPECT_EQ(canvas_.Pixel(0, 80), platform::clInvalid);
  EXPECT_EQ(canvas_.ClipRect().Right, 100);
  EXPECT_EQ(canvas_.ClipRect().Bottom, 80);
}

TEST_F(QtCanvasTest, FillRectCoversItsRectangleWithoutTheRightColumnAndBottomRow) {
  canvas_.SetBrushColor(kRed);
  canvas_.SetPenMode(platform::PenMode::Xor);  // FillRect copies whatever the pen mode
  canvas_.FillRect({10, 20, 30, 40});
  EXPECT_EQ(canvas_.Pixel(10, 20), kRed);
  EXPECT_EQ(canvas_.Pixel(29, 39), kRed);
  EXPECT_EQ(canvas_.Pixel(30, 30), kGround);
  EXPECT_EQ(canvas_.Pixel(20, 40), kGround);
  EXPECT_EQ(canvas_.Pixel(9, 30), kGround);
  canvas_.SetBrushStyle(platform::BrushStyle::Clear);
  canvas_.SetBrushColor(kBlue);
  canvas_.FillRect({0, 0, 50, 50});
  EXPECT_EQ(canvas_.Pixel(0, 0), kGround) << "a clear brush fills nothing";
}

TEST_F(QtCanvasTest, LinePixels) {
  canvas_.SetPenColor(kRed);
  canvas_.MoveTo(10, 10);
  canvas_.LineTo(20, 10);
  for (int x = 10; x < 20; ++x) EXPECT_EQ(canvas_.Pixel(x, 10), kRed) << x;
  EXPECT_EQ(canvas_.Pixel(20, 10), kGround) << "the end pixel is left out";
  EXPECT_EQ(canvas_.Pixel(9, 10), kGround);
  EXPECT_EQ(canvas_.Pixel(15, 9), kGround);
  EXPECT_EQ(canvas_.Pixel(15, 11), kGround);
  EXPECT_EQ(canvas_.PenPos(), (CanvasPoint{20, 10}));

  canvas_.MoveTo(30, 30);
  canvas_.LineTo(40, 40);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(canvas_.Pixel(30 + i, 30 + i), kRed) << i;
  EXPECT_EQ(canvas_.Pixel(40, 40), kGround);
  EXPECT_EQ(canvas_.Pixel(31, 30), kGround);

  // A wide pen covers the rows beside the line.
  canvas_.SetPenWidth(5);
  canvas_.SetPenColor(kBlue);
  canvas_.MoveTo(50, 60);
  canvas_.LineTo(90, 60);
  for (int dy = -2; dy <= 2; ++dy) EXPECT_EQ(canvas_.Pixel(70, 60 + dy), kBlue) << dy;
  EXPECT_EQ(canvas_.Pixel(70, 64), kGround);
}

// Lines along rows and columns are written into the image without the painter:
// the pixels must be the painter's, for every length (none included) and way,
// clipped at every edge, and in order with what the painter draws between them.
TEST_F(QtCanvasTest, LinesDrawThePaintersPixels) {
  struct Line {
    CanvasPoint From, To;
    std::int32_t Width;
    TColor Color;
  };
  std::vector<Line> lines;
  const auto& colours = kFigureColours;
  FigureRandom next{12345u};
  // Ends on and about every edge, lengths 0 to 4 and across, both ways.
  for (const int a : {-5, -1, 0, 1, 40, 78, 79, 80, 99, 100, 101, 130})
    for (const int b : {-3, 0, 1, 2, 3, 4, 60, 99, 100, 102})
      for (const int across : {0, 7, 79, 80, -1}) {
        const TColor c = colours[lines.size() % 4];
        lines.push_back({{a, across}, {b, across}, 0, c});
        lines.push_back({{across, a}, {across, b}, 1, c});
      }
  // Far ends, crossing diagonals and wide lines between them, in any order.
  lines.push_back({{-2000000000, 5}, {2000000000, 5}, 1, kBlue});
  lines.push_back({{50, -40000000}, {50, 16777300}, 1, kRed});
  for (int i = 0; i < 400; ++i) {
    const CanvasPoint from{next(140) - 20, next(120) - 20};
    CanvasPoint to{next(140) - 20, next(120) - 20};
    if (i % 3 == 0) to.Y = from.Y;
    if (i % 3 == 1) to.X = from.X;
    lines.push_back({from, to, i % 7 == 0 ? 3 : i % 2, colours[next(4)]});
  }

  QImage expected(image_.size(), QImage::Format_RGB32);
  expected.fill(platform::ToQColor(kGround));
  {
    QPainter painter(&expected);
    for (const Line& l : lines) {
      painter.setPen(PainterPen(l.Color, l.Width));
      painter.drawLine(l.From.X, l.From.Y, l.To.X, l.To.Y);
    }
  }
  for (const Line& l : lines) {
    canvas_.SetPenColor(l.Color);
    canvas_.SetPenWidth(l.Width);
    canvas_.MoveTo(l.From.X, l.From.Y);
    canvas_.LineTo(l.To.X, l.To.Y);
  }
  EXPECT_EQ(DifferingPixels(expected), 0);
}

// Lines handed over together (a display list's figure) set the pixels the
// painter sets for each line drawn alone, in turn: for every pen a figure
// takes, with lines along the axes, diagonals, lines of no length, crossing
// ones and ones beyond the edges in one call, and one call over another.
TEST_F(QtCanvasTest, LinesOfOneCallDrawThePaintersPixelsOfEachLineAlone) {
  struct Pen {
    const char* Name;
    std::int32_t Width;
    TColor Color;
    platform::PenMode Mode;
    platform::PenStyle Style;
  };
  const Pen pens[] = {
      {"one pixel", 1, kRed, platform::PenMode::Copy, platform::PenStyle::Solid},
      {"width 0", 0, kBlue, platform::PenMode::Copy, platform::PenStyle::Solid},
      {"system colour", 1, 0xFF000005, platform::PenMode::Copy, platform::PenStyle::Solid},
      {"xor", 1, 0x00FF00, platform::PenMode::Xor, platform::PenStyle::Solid},
      {"not xor", 1, kRed, platform::PenMode::NotXor, platform::PenStyle::Solid},
      {"dotted", 1, kBlue, platform::PenMode::Copy, platform::PenStyle::Dot},
      {"wide", 3, 0x00FF00, platform::PenMode::Copy, platform::PenStyle::Solid},
      {"wide xor", 4, kRed, platform::PenMode::Xor, platform::PenStyle::Solid},
  };
  FigureRandom next{9876u};
  for (const Pen& pen : pens) {
    SCOPED_TRACE(pen.Name);
    Fill(kGround);
    std::vector<std::vector<CanvasPoint>> calls;
    for (int call = 0; call < 3; ++call) {
      std::vector<CanvasPoint> ends;
      for (int i = 0; i < 300; ++i) {
        const CanvasPoint from{next(140) - 20, next(120) - 20};
        // Mostly short, as a board's figures at its fit are.
        const int reach = i % 5 == 0 ? 60 : 4;
        CanvasPoint to{from.X + next(2 * reach + 1) - reach, from.Y + next(2 * reach + 1) - reach};
        if (i % 4 == 0) to.Y = from.Y;
        if (i % 4 == 1) to.X = from.X;
        ends.insert(ends.end(), {from, to});
      }
      ends.insert(ends.end(), {{-2000000000, 7 + call}, {2000000000, 7 + call}, {30, 30}, {30, 30}});
      calls.push_back(std::move(ends));
    }
    QImage expected(image_.size(), QImage::Format_RGB32);
    expected.fill(platform::ToQColor(kGround));
    {
      QPainter painter(&expected);
      QPen qpen = PainterPen(pen.Color, pen.Width);
      if (pen.Style == platform::PenStyle::Dot) qpen.setStyle(Qt::DotLine);
      painter.setPen(qpen);
      if (pen.Mode == platform::PenMode::Xor) painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      if (pen.Mode == platform::PenMode::NotXor)
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      for (const auto& ends : calls)
        for (std::size_t i = 0; i < ends.size(); i += 2)
          painter.drawLine(ends[i].X, ends[i].Y, ends[i + 1].X, ends[i + 1].Y);
    }
    canvas_.SetPenColor(pen.Color);
    canvas_.SetPenWidth(pen.Width);
    canvas_.SetPenMode(pen.Mode);
    canvas_.SetPenStyle(pen.Style);
    for (const auto& ends : calls) canvas_.Lines(ends);
    EXPECT_EQ(DifferingPixels(expected), 0);
    EXPECT_EQ(canvas_.PenPos(), calls.back().back()) << "the pen rests at the last line's end";
  }
}

// A one-pixel line across the axes is written into the pixels where both its
// ends lie in the image: each line alone must set the painter's pixels, for
// every run and rise up to 18 from the middle, from every edge and corner and
// from beyond them, and for lines of any length across the image, through
// Lines and through LineTo.
TEST_F(QtCanvasTest, EveryLineAcrossTheAxesDrawsThePaintersPixels) {
  struct Line {
    CanvasPoint From, To;
  };
  std::vector<Line> lines;
  constexpr int kSide = 40;
  const CanvasPoint starts[] = {{20, 20}, {0, 0},  {39, 39}, {0, 20}, {20, 0},
                                {39, 20}, {20, 39}, {3, 36},  {-2, 10}, {41, 41}};
  for (const CanvasPoint from : starts)
    for (int dx = -18; dx <= 18; ++dx)
      for (int dy = -18; dy <= 18; ++dy) lines.push_back({from, {from.X + dx, from.Y + dy}});
  FigureRandom next{31337u};
  for (int i = 0; i < 3000; ++i) lines.push_back({{next(kSide), next(kSide)}, {next(kSide), next(kSide)}});
  QImage drawn(kSide, kSide, QImage::Format_RGB32), expected(kSide, kSide, QImage::Format_RGB32);
  platform::QtCanvas canvas(drawn);
  canvas.SetPenColor(kRed);
  int differ = 0;
  for (const bool lineTo : {false, true})
    for (const Line& l : lines) {
      expected.fill(Qt::black);
      {
        QPainter painter(&expected);
        painter.setPen(PainterPen(kRed, 1));
        painter.drawLine(l.From.X, l.From.Y, l.To.X, l.To.Y);
      }
      drawn.fill(Qt::black);
      if (lineTo) {
        canvas.MoveTo(l.From.X, l.From.Y);
        canvas.LineTo(l.To.X, l.To.Y);
      } else {
        const CanvasPoint ends[] = {l.From, l.To};
        canvas.Lines(ends);
      }
      if (canvas.Image() != expected && differ++ < 5)
        ADD_FAILURE() << (lineTo ? "LineTo" : "Lines") << " from " << l.From.X << "," << l.From.Y << " to " << l.To.X
                      << "," << l.To.Y;
    }
  EXPECT_EQ(differ, 0);
}

// Rectangles along the axes filled and outlined in one colour (a board's pads)
// set exactly the pixels the painter sets for the same polygon: corners in either
// turn, starting anywhere, of no width or no height or neither, about and beyond
// every edge;
// other polygons and other brushes among them still go to the painter.
TEST_F(QtCanvasTest, AxisRectanglesDrawThePaintersPixels) {
  struct Figure {
    std::vector<CanvasPoint> Points;
    TColor Pen, Brush;
  };
  std::vector<Figure> figures;
  const auto& colours = kFigureColours;
  FigureRandom next{777u};
  const auto box = [](int x1, int y1, int x2, int y2, int turn) {
    std::vector<CanvasPoint> p{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    if (turn & 4) std::swap(p[1], p[3]);  // the other way round
    std::rotate(p.begin(), p.begin() + (turn & 3), p.end());
    return p;
  };
  for (const int a : {-5, -1, 0, 1, 40, 98, 99, 100, 130})
    for (const int size : {0, 1, 2, 3, 7, -2})
      for (const int turn : {0, 1, 2, 3, 4, 5, 6, 7}) {
        const TColor c = colours[figures.size() % 4];
        figures.push_back({box(a, a * 4 / 5, a + size, a * 4 / 5 + size * 2, turn), c, c});
        // Of no height, and of no width.
        figures.push_back({box(a, a * 3 / 5, a + size, a * 3 / 5, turn), c, c});
        figures.push_back({box(a * 4 / 5, a, a * 4 / 5, a + size, turn), c, c});
      }
  for (int i = 0; i < 600; ++i) {
    const int x = next(140) - 20, y = next(120) - 20;
    const TColor c = colours[next(4)];
    Figure f{box(x, y, x + next(12) - 3, y + next(12) - 3, next(8)), c, c};
    if (i % 9 == 0) f.Brush = colours[(next(4) + 1) % 4];  // outline and fill apart
    if (i % 11 == 0) f.Points[2].X += 1;                    // not a rectangle
    if (i % 13 == 0) f.Points.push_back(f.Points[0]);       // closed by a fifth corner
    figures.push_back(f);
  }
  figures.push_back({box(-40000000, 5, 40000000, 9, 0), kBlue, kBlue});

  QImage expected(image_.size(), QImage::Format_RGB32);
  expected.fill(platform::ToQColor(kGround));
  {
    QPainter painter(&expected);
    for (const Figure& f : figures) {
      painter.setPen(PainterPen(f.Pen, 1));
      painter.setBrush(QBrush(platform::ToQColor(f.Brush)));
      QPolygon polygon;
      for (const CanvasPoint& p : f.Points) polygon << QPoint(p.X, p.Y);
      painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
  }
  canvas_.SetPenWidth(1);
  canvas_.SetBrushStyle(platform::BrushStyle::Solid);
  for (const Figure& f : figures) {
    canvas_.SetPenColor(f.Pen);
    canvas_.SetBrushColor(f.Brush);
    canvas_.Polygon(f.Points);
  }
  EXPECT_EQ(DifferingPixels(expected), 0);
}

// Small ellipses filled and outlined in one colour (a board's round pads) set
// exactly the pixels the painter sets for the same ellipse: every size up to and
// beyond the kept ones, corners given either way, at every edge and beyond it, in
// order with ellipses of other styles, which the painter still draws.
TEST_F(QtCanvasTest, SmallEllipsesDrawThePaintersPixels) {
  struct Figure {
    CanvasPoint A, B;
    TColor Pen, Brush;
    std::int32_t Width;
  };
  std::vector<Figure> figures;
  const auto& colours = kFigureColours;
  FigureRandom next{4242u};
  // Every size from none to past the largest kept, each at a place of its own.
  for (int w = 0; w <= 67; ++w)
    for (int h = 0; h <= 67; h += (w < 12 ? 1 : 5)) {
      const TColor c = colours[figures.size() % 4];
      const int x = next(110) - 30, y = next(90) - 30;
      if (figures.size() % 2 == 0)
        figures.push_back({{x, y}, {x + w, y + h}, c, c, 1});
      else
        figures.push_back({{x + w, y + h}, {x, y}, c, c, 0});  // corners the other way
    }
  // Sizes about every edge of the image, just in, on and beyond it.
  for (const int at : {-9, -4, -2, -1, 0, 1, 2, 60, 70, 75, 76, 77, 78, 79, 80, 96, 97, 98, 99, 100, 101})
    for (const int size : {2, 3, 4, 5, 9, 16}) {
      const TColor c = colours[next(4)];
      figures.push_back({{at, 40}, {at + size, 40 + size - 1}, c, c, 1});
      figures.push_back({{50, at}, {50 + size + 1, at + size}, c, c, 1});
      figures.push_back({{at, at}, {at + size, at + size}, c, c, 1});
    }
  // Random ones, some outlined apart from their fill or with a wide pen (the painter's).
  for (int i = 0; i < 500; ++i) {
    const int x = next(140) - 20, y = next(120) - 20;
    const TColor c = colours[next(4)];
    Figure f{{x, y}, {x + next(20), y + next(20)}, c, c, 1};
    if (i % 7 == 0) f.Brush = colours[(next(4) + 1) % 4];
    if (i % 11 == 0) f.Width = 3;
    figures.push_back(f);
  }
  figures.push_back({{-40000000, 5}, {40000000, 9}, kBlue, kBlue, 1});

  QImage expected(image_.size(), QImage::Format_RGB32);
  expected.fill(platform::ToQColor(kGround));
  {
    QPainter painter(&expected);
    for (const Figure& f : figures) {
      painter.setPen(PainterPen(f.Pen, f.Width));
      painter.setBrush(QBrush(platform::ToQColor(f.Brush)));
      const int left = std::min(f.A.X, f.B.X), top = std::min(f.A.Y, f.B.Y);
      const int w = std::abs(f.B.X - f.A.X), h = std::abs(f.B.Y - f.A.Y);
      if (w >= 2 && h >= 2) painter.drawEllipse(QRect(left, top, w - 1, h - 1));
    }
  }
  canvas_.SetBrushStyle(platform::BrushStyle::Solid);
  for (const Figure& f : figures) {
    canvas_.SetPenColor(f.Pen);
    canvas_.SetBrushColor(f.Brush);
    canvas_.SetPenWidth(f.Width);
    canvas_.Ellipse(f.A.X, f.A.Y, f.B.X, f.B.Y);
  }
  EXPECT_EQ(DifferingPixels(expected), 0);
}

TEST_F(QtCanvasTest, XorTwiceRestoresThePixels) {
  canvas_.SetPenMode(platform::PenMode::Xor);
  canvas_.SetPenColor(kRed);
  canvas_.SetBrushColor(kBlue);
  const auto draw = [&] {
    canvas_.MoveTo(5, 5);
    canvas_.LineTo(60, 5);
    canvas_.Ellipse(20, 20, 60, 60);
    const CanvasPoint triangle[] = {{70, 10}, {95, 10}, {80, 40}};
    canvas_.Polygon(triangle);
  };
  const QImage before = image_.copy();
  draw();
  EXPECT_EQ(canvas_.Pixel(30, 5), kGround ^ kRed);
  EXPECT_EQ(canvas_.Pixel(40, 40), kGround ^ kBlue);
  draw();
  for (int y = 0; y < image_.height(); ++y)
    for (int x = 0; x < image_.width(); ++x)
      ASSERT_EQ(canvas_.Pixel(x, y), platform::FromQRgb(before.pixel(x, y))) << x << "," << y;
}

TEST_F(QtCanvasTest, NotXorAndNotOnWhiteAndBlack) {
  struct Row {
    const char* name;
    platform::PenMode mode;
    TColor pen, ground, result;
  };
  const Row rows[] = {
      {"not-xor black pen on white", platform::PenMode::NotXor, platform::clBlack, platform::clWhite, platform::clBlack},
      {"not-xor black pen on black", platform::PenMode::NotXor, platform::clBlack, platform::clBlack, platform::clWhite},
      {"not-xor white pen on white", platform::PenMode::NotXor, platform::clWhite, platform::clWhite, platform::clWhite},
      {"not-xor red pen on white", platform::PenMode::NotXor, kRed, platform::clWhite, kRed},
      {"xor white pen on black", platform::PenMode::Xor, platform::clWhite, platform::clBlack, platform::clWhite},
      {"not on white", platform::PenMode::Not, kRed, platform::clWhite, platform::clBlack},
      {"not on a colour", platform::PenMode::Not, kRed, kGround, kGround ^ 0xFFFFFF},
      {"copy", platform::PenMode::Copy, kRed, platform::clWhite, kRed},
  };
  for (const Row& row : rows) {
    Fill(row.ground);
    canvas_.SetPenMode(row.mode);
    canvas_.SetPenColor(row.pen);
    canvas_.MoveTo(10, 10);
    canvas_.LineTo(30, 10);
    EXPECT_EQ(canvas_.Pixel(20, 10), row.result) << row.name;
    EXPECT_EQ(canvas_.Pixel(20, 11), row.ground) << row.name;
    EXPECT_EQ(qAlpha(image_.pixel(20, 10)), 255) << row.name;
  }
}

TEST_F(QtCanvasTest, FiguresOutlineWithThePenAndFillWithTheBrush) {
  canvas_.SetPenColor(kRed);
  canvas_.SetBrushColor(kBlue);
  canvas_.Ellipse(10, 10, 51, 41);
  EXPECT_EQ(canvas_.Pixel(30, 25), kBlue) << "centre";
  EXPECT_EQ(canvas_.Pixel(11, 11), kGround) << "corner of the bounding box";
  EXPECT_EQ(canvas_.Pixel(10, 25), kRed) << "left end of the outline";

  canvas_.Rectangle(60, 10, 80, 30);
  EXPECT_EQ(canvas_.Pixel(60, 10), kRed);
  EXPECT_EQ(canvas_.Pixel(79, 29), kRed);
  EXPECT_EQ(canvas_.Pixel(80, 20), kGround);
  EXPECT_EQ(canvas_.Pixel(70, 20), kBlue);

  canvas_.SetBrushStyle(platform::BrushStyle::Clear);
  const CanvasPoint triangle[] = {{10, 50}, {50, 50}, {30, 75}};
  canvas_.Polygon(triangle);
  EXPECT_EQ(canvas_.Pixel(30, 50), kRed);
  EXPECT_EQ(canvas_.Pixel(30, 60), kGround) << "a clear brush leaves the inside";
}

// A figure whose box spans more pixels than an int counts (far out at a deep
// zoom) draws without overflowing its width; a rectangle's edges on the image
// stay where they are.
TEST_F(QtCanvasTest, AFigureWiderThanAnIntCountsDrawsWhatTheImageShowsOfIt) {
  canvas_.SetPenColor(kRed);
  canvas_.SetBrushColor(kBlue);
  canvas_.Ellipse(-2000000000, 10, 2000000000, 41);
  canvas_.Rectangle(60, -2000000000, 81, 2000000000);
  EXPECT_EQ(canvas_.Pixel(60, 60), kRed);
  EXPECT_EQ(canvas_.Pixel(70, 60), kBlue);
  EXPECT_EQ(canvas_.Pixel(81, 60), kGround);
  // An arc and a pie whose corners are the int range's ends.
  canvas_.Arc(INT32_MIN, INT32_MIN, -1, -1, 0, 0, 0, 0);
  canvas_.Pie(INT32_MIN, 0, INT32_MAX, 1, 5, 0, 0, 5);
}

TEST_F(QtCanvasTest, ArcRunsCounterClockwiseFromTheFirstRayToTheSecond) {
  canvas_.SetPenColor(kRed);
  // Circle in (20, 20)-(61, 61): from the right-hand ray to the upward ray is the
  // upper-right quarter only.
  canvas_.Arc(20, 20, 61, 61, 60, 40, 40, 20);
  EXPECT_TRUE(AnyOtherThan(kGround, 45, 20, 62, 36)) << "upper right";
  EXPECT_FALSE(AnyOtherThan(kGround, 20, 20, 36, 62)) << "left half";
  EXPECT_FALSE(AnyOtherThan(kGround, 20, 45, 62, 62)) << "lower half";
  // The other way round: three quarters, the upper right left out.
  Fill(kGround);
  canvas_.Arc(20, 20, 61, 61, 40, 20, 60, 40);
  EXPECT_FALSE(AnyOtherThan(kGround, 45, 20, 62, 36));
  EXPECT_TRUE(AnyOtherThan(kGround, 20, 20, 36, 62));
  EXPECT_TRUE(AnyOtherThan(kGround, 20, 45, 62, 62));
  // Equal rays: the whole ellipse.
  Fill(kGround);
  canvas_.Arc(20, 20, 61, 61, 60, 40, 60, 40);
  EXPECT_TRUE(AnyOtherThan(kGround, 45, 20, 62, 36));
  EXPECT_TRUE(AnyOtherThan(kGround, 20, 45, 36, 62));
}

TEST_F(QtCanvasTest, PieFillsItsWedgeAndRoundRectKeepsItsCorners) {
  canvas_.SetPenColor(kRed);
  canvas_.SetBrushColor(kBlue);
  // The upper-right quarter of the circle in (20, 20)-(61, 61).
  canvas_.Pie(20, 20, 61, 61, 60, 40, 40, 20);
  EXPECT_EQ(canvas_.Pixel(48, 32), kBlue) << "inside the wedge";
  EXPECT_EQ(canvas_.Pixel(30, 50), kGround) << "the opposite quarter";
  EXPECT_TRUE(canvas_.Pixel(50, 39) == kRed || canvas_.Pixel(50, 40) == kRed) << "the radius along the first ray";

  Fill(kGround);
  canvas_.RoundRect(10, 10, 51, 41, 20, 20);
  EXPECT_EQ(canvas_.Pixel(11, 11), kGround) << "the rounded corner is cut off";
  EXPECT_EQ(canvas_.Pixel(30, 10), kRed) << "the straight top edge";
  EXPECT_EQ(canvas_.Pixel(30, 25), kBlue);
}

TEST_F(QtCanvasTest, FloodFillStopsAtTheBorderColour) {
  canvas_.SetPenColor(kRed);
  canvas_.SetBrushStyle(platform::BrushStyle::Clear);
  canvas_.Rectangle(10, 10, 41, 41);
  canvas_.SetBrushStyle(platform::BrushStyle::Solid);
  canvas_.SetBrushColor(kBlue);
  canvas_.FloodFill(20, 20, kRed);
  EXPECT_FALSE(AnyOtherThan(kBlue, 11, 11, 40, 40)) << "the whole inside";
  EXPECT_EQ(canvas_.Pixel(10, 20), kRed) << "the border stays";
  EXPECT_EQ(canvas_.Pixel(50, 20), kGround) << "outside the border";
  // Starting on the border colour, or off the surface, fills nothing.
  canvas_.SetBrushColor(kGround);
  canvas_.FloodFill(10, 20, kRed);
  canvas_.FloodFill(-1, 20, kRed);
  EXPECT_EQ(canvas_.Pixel(10, 20), kRed);
  EXPECT_EQ(canvas_.Pixel(20, 20), kBlue);
  // A hatch sets the pixels of its pattern only.
  Fill(kGround);
  canvas_.SetBrushColor(platform::clWhite);
  canvas_.SetBrushStyle(platform::BrushStyle::DiagCross);
  canvas_.FloodFill(20, 20, kRed);
  EXPECT_TRUE(AnyOtherThan(kGround, 0, 0, 100, 80));
  EXPECT_TRUE(AnyOtherThan(platform::clWhite, 0, 0, 100, 80));
  // A box bounds the fill as the border does; a seed outside it fills nothing.
  Fill(kGround);
  canvas_.SetBrushStyle(platform::BrushStyle::Solid);
  canvas_.SetBrushColor(kBlue);
  canvas_.FloodFill(50, 50, kRed, {40, 45, 60, 55});
  canvas_.FloodFill(5, 5, kRed, {40, 45, 60, 55});
  EXPECT_FALSE(AnyOtherThan(kBlue, 40, 45, 60, 55)) << "the whole box";
  EXPECT_EQ(canvas_.Pixel(39, 50), kGround);
  EXPECT_EQ(canvas_.Pixel(60, 50), kGround) << "the box's right edge is excluded";
  EXPECT_EQ(canvas_.Pixel(50, 55), kGround) << "the box's bottom edge is excluded";
  EXPECT_EQ(canvas_.Pixel(5, 5), kGround);
}

// A large board's designators are measured ahead over the cores, in each face
// its texts use; what TextExtent then gives is what a canvas that measures each
// text when asked gives, in every face measured ahead.
TEST_F(QtCanvasTest, TextsMeasuredAheadMeasureAsTextsMeasuredWhenAsked) {
  std::vector<std::string> made;
  for (int i = 1; i <= 3000; ++i) made.push_back("R" + std::to_string(i));
  for (const char* other : {"10k", "U12", "WWWW", "i", "", "R17", "10k", "Ünïcödé"}) made.push_back(other);
  const std::vector<std::string_view> texts(made.begin(), made.end());
  platform::CanvasFont plain;
  plain.Height = -16;
  platform::CanvasFont bold = plain;
  bold.Height = -40;
  bold.Style = platform::fsBold;
  for (const platform::CanvasFont& font : {plain, bold}) {
    canvas_.SetFont(font);
    canvas_.MeasureTextsAhead(texts);
  }
  QImage other(10, 10, QImage::Format_RGB32);
  platform::QtCanvas whenAsked(other);
  for (const platform::CanvasFont& font : {plain, bold}) {
    canvas_.SetFont(font);
    whenAsked.SetFont(font);
    for (const std::string_view text : texts)
      ASSERT_EQ(canvas_.TextExtent(text), whenAsked.TextExtent(text)) << text << " at height " << font.Height;
  }
  whenAsked.SetFont(plain);
  const platform::CanvasSize small = whenAsked.TextExtent("R2999");
  whenAsked.SetFont(bold);
  EXPECT_GT(whenAsked.TextExtent("R2999").Width, small.Width) << "the faces measure apart";
}

TEST_F(QtCanvasTest, TextIsDrawnWithinItsExtent) {
  Fill(platform::clWhite);
  platform::CanvasFont font;
  font.Height = -16;
  font.Color = platform::clBlack;
  canvas_.SetFont(font);
  canvas_.SetBkMode(platform::BkMode::Transparent);
  const platform::CanvasSize extent = canvas_.TextExtent("HHH");
  ASSERT_GT(extent.Width, 0);
  ASSERT_GT(extent.Height, 0);
  EXPECT_GT(canvas_.TextExtent("HHHHHH").Width, extent.Width);
  canvas_.TextOut(10, 20, "HHH");
  EXPECT_TRUE(AnyOtherThan(platform::clWhite, 10, 20, 10 + extent.Width, 20 + extent.Height));
  EXPECT_FALSE(AnyOtherThan(platform::clWhite, 0, 0, 100, 18)) << "nothing above the cell";
  EXPECT_FALSE(AnyOtherThan(platform::clWhite, 0, 22 + extent.Height, 100, 80)) << "nothing below the cell";

  // Opaque: the whole cell takes the brush colour behind the text.
  Fill(platform::clWhite);
  canvas_.SetBkMode(platform::BkMode::Opaque);
  canvas_.SetBrushColor(kBlue);
  canvas_.TextOut(10, 20, "HHH");
  EXPECT_EQ(canvas_.Pixel(10, 20), kBlue);
  EXPECT_EQ(canvas_.Pixel(9 + extent.Width, 19 + extent.Height), kBlue);
}

// Upright text, in several faces, drawn again and again and with other faces
// between: the same pixels as the painter's own drawText at the face's ascent.
TEST_F(QtCanvasTest, UprightTextDrawsAsThePainterDrawsIt) {
  struct Face {
    const char* name;
    std::int32_t height;
    std::uint8_t style;
  };
  const Face faces[] = {{"Arial", -9, 0},  {"Arial", -13, platform::fsBold}, {"Times New Roman", 14, 0},
                        {"Courier New", -11, platform::fsItalic}, {"Arial", -30, platform::fsBold | platform::fsItalic}};
  const char* const texts[] = {"1", "P2000", "NAND2", "gj|Qy_", "wide  gap", "\xC3\x84\xC3\x96"};
  QImage expected(image_.size(), QImage::Format_RGB32);
  for (int round = 0; round < 2; ++round)
    for (const Face& face : faces)
      for (const char* text : texts) {
        SCOPED_TRACE(std::string(face.name) + " " + std::to_string(face.height) + " " + text);
        platform::CanvasFont font;
        font.Name = face.name;
        font.Height = face.height;
        font.Style = face.style;
        font.Color = kBlue;
        Fill(kGround);
        expected.fill(platform::ToQColor(kGround));
        canvas_.SetFont(font);
        canvas_.SetBkMode(platform::BkMode::Transparent);
        canvas_.TextOut(7, 11, text);
        {
          const QFont qfont = platform::ToQFont(font);
          QPainter painter(&expected);
          painter.translate(7, 11);
          painter.setFont(qfont);
          painter.setPen(platform::ToQColor(kBlue));
          painter.drawText(QPointF(0, QFontMetrics(qfont).ascent()), QString::fromUtf8(text));
        }
        EXPECT_TRUE(canvas_.Image() == expected) << "round " << round;
      }
}

// A text large enough to be drawn as its outline, drawn on canvases of its own
// after texts of the same face at other sizes: the same pixels each time (the
// outline Qt loads anew followed what the face loaded before).
TEST_F(QtCanvasTest, ALargeTextDrawsTheSamePixelsWhateverWasDrawnBefore) {
  const std::int32_t between[] = {-35, -19, -247, -35, -124, -12, -19, -135, -35};
  for (const char* name : {"Times New Roman", "Arial"}) {
    SCOPED_TRACE(name);
    platform::CanvasFont font;
    font.Name = name;
    font.Height = -247;
    font.Color = platform::RGBColor(255, 255, 0);
    const auto draw = [&] {
      QImage image(600, 300, QImage::Format_RGB32);
      image.fill(Qt::black);
      platform::QtCanvas canvas(image);
      canvas.SetFont(font);
      canvas.SetBkMode(platform::BkMode::Transparent);
      canvas.TextOut(2, 20, "VAL");
      canvas.Flush();
      return image;
    };
    const QImage first = draw();
    int drawn = 0;
    for (int y = 0; y < first.height(); ++y)
      for (int x = 0; x < first.width(); ++x) drawn += first.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_GT(drawn, 1000) << "the text was drawn";
    for (const std::int32_t height : between) {
      platform::CanvasFont other = font;
      other.Height = height;
      canvas_.SetFont(other);
      canvas_.TextOut(0, 0, "REF");
      canvas_.TextOut(0, 0, "VAL");
      const QImage again = draw();
      int differ = 0;
      for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) differ += first.pixel(x, y) != again.pixel(x, y);
      EXPECT_EQ(differ, 0) << "after texts of height " << height;
    }
  }
}

TEST_F(QtCanvasTest, EscapementTurnsTextCounterClockwiseAboutItsTopLeft) {
  Fill(platform::clWhite);
  platform::CanvasFont font;
  font.Height = -12;
  font.Escapement = font.Orientation = 900;
  canvas_.SetFont(font);
  canvas_.SetBkMode(platform::BkMode::Transparent);
  const platform::CanvasSize extent = canvas_.TextExtent("HHHHH");
  ASSERT_GT(extent.Width, extent.Height + 10);
  canvas_.TextOut(20, 70, "HHHHH");
  // Upward from the point, to the right of it.
  EXPECT_TRUE(AnyOtherThan(platform::clWhite, 20, 70 - extent.Width, 20 + extent.Height, 70));
  EXPECT_FALSE(AnyOtherThan(platform::clWhite, 0, 72, 100, 80)) << "nothing below the point";
}

TEST_F(QtCanvasTest, TextOutlineIntoAPathAndFilled) {
  Fill(platform::clWhite);
  platform::CanvasFont font;
  font.Height = -20;
  canvas_.SetFont(font);
  const platform::CanvasSize extent = canvas_.TextExtent("O");
  canvas_.BeginPath();
  canvas_.TextOut(10, 10, "O");
  canvas_.EndPath();
  EXPECT_FALSE(AnyOtherThan(platform::clWhite, 0, 0, 100, 80)) << "a path draws nothing";
  const std::vector<platform::PathPoint> path = canvas_.GetPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front().Type, platform::ptMoveTo);
  int figures = 0, closed = 0, beziers = 0;
  for (const platform::PathPoint& p : path) {
    EXPECT_GE(p.Point.X, 10 - 2);
    EXPECT_LE(p.Point.X, 10 + extent.Width + 2);
    EXPECT_GE(p.Point.Y, 10);
    EXPECT_LE(p.Point.Y, 10 + extent.Height);
    figures += p.Type == platform::ptMoveTo;
    closed += (p.Type & platform::ptCloseFigure) != 0;
    beziers += (p.Type & ~platform::ptCloseFigure) == platform::ptBezierTo;
  }
  EXPECT_EQ(figures, 2) << "the outer and the inner outline of the O";
  EXPECT_EQ(closed, 2);
  EXPECT_GT(beziers, 0);
  EXPECT_EQ(beziers % 3, 0);

  canvas_.SetBrushColor(kRed);
  canvas_.FillPath();
  EXPECT_TRUE(canvas_.GetPath().empty());
  EXPECT_TRUE(AnyOtherThan(platform::clWhite, 10, 10, 10 + extent.Width, 10 + extent.Height));
}

TEST_F(QtCanvasTest, FigurePathFillsEvenOddWithTheBrush) {
  canvas_.BeginPath();
  canvas_.MoveTo(10, 10);
  canvas_.LineTo(50, 10);
  canvas_.LineTo(50, 50);
  canvas_.LineTo(10, 50);  // left open: FillPath closes it
  const CanvasPoint curve[] = {{60, 60}, {70, 60}, {80, 70}};
  canvas_.MoveTo(60, 70);
  canvas_.PolyBezierTo(curve);
  canvas_.EndPath();
  EXPECT_EQ(canvas_.GetPath().size(), 8u);
  canvas_.SetBrushColor(kBlue);
  canvas_.FillPath();
  EXPECT_EQ(canvas_.Pixel(30, 30), kBlue);
  EXPECT_EQ(canvas_.Pixel(55, 30), kGround);
}

TEST_F(QtCanvasTest, WidenedPathFillsTheStrokeOutline) {
  canvas_.SetPenWidth(10);
  canvas_.BeginPath();
  canvas_.MoveTo(20, 40);
  canvas_.LineTo(80, 40);
  canvas_.EndPath();
  canvas_.WidenPath();
  canvas_.SetBrushColor(kBlue);
  canvas_.FillPath();
  EXPECT_EQ(canvas_.Pixel(50, 43), kBlue) << "inside the pen's width";
  EXPECT_EQ(canvas_.Pixel(50, 48), kGround);
  EXPECT_EQ(canvas_.Pixel(17, 40), kBlue) << "round ends";
  canvas_.BeginPath();
  canvas_.MoveTo(20, 70);
  canvas_.LineTo(80, 70);
  canvas_.EndPath();
  canvas_.FillPath();
  EXPECT_EQ(canvas_.Pixel(50, 73), kGround) << "the next path is not widened";
}

TEST_F(QtCanvasTest, CopyRectFromAnotherCanvas) {
  QImage back(40, 40, QImage::Format_RGB32);
  back.fill(platform::ToQColor(kBlue));
  platform::QtCanvas source(back);
  source.SetBrushColor(kRed);
  source.FillRect({10, 10, 20, 20});
  canvas_.SetPenMode(platform::PenMode::Xor);  // copying ignores the pen mode
  canvas_.CopyRect({50, 50, 60, 60}, source, {10, 10, 20, 20});
  EXPECT_EQ(canvas_.Pixel(50, 50), kRed);
  EXPECT_EQ(canvas_.Pixel(59, 59), kRed);
  EXPECT_EQ(canvas_.Pixel(60, 60), kGround);
  EXPECT_EQ(canvas_.Pixel(49, 50), kGround);
  // Within one image too.
  canvas_.CopyRect({0, 0, 10, 10}, canvas_, {50, 50, 60, 60});
  EXPECT_EQ(canvas_.Pixel(5, 5), kRed);
}

// Rectangles reaching beyond the image (an object's box at a far zoom): what
// lands on the image is copied from the matching place of the source, a
// rectangle much larger than both images included, and nothing else changes.
TEST_F(QtCanvasTest, CopyRectBeyondTheImage) {
  QImage back(100, 80, QImage::Format_RGB32);
  back.fill(platform::ToQColor(kBlue));
  platform::QtCanvas source(back);
  source.SetBrushColor(kRed);
  source.FillRect({0, 0, 10, 10});
  source.FillRect({90, 70, 100, 80});
  struct TCase {
    platform::CanvasRect dest, from;
    int x, y;
    TColor expected;
  };
  const platform::CanvasRect huge{-200000, -150000, 300000, 250000};
  const platform::CanvasRect edge{-2000000000, -2000000000, 2000000000, 2000000000};
  const TCase cases[] = {
      // Shifted: the source from (0, 0) lands at (-5, -5).
      {{-5, -5, 15, 15}, {0, 0, 20, 20}, 0, 0, kRed},
      {{-5, -5, 15, 15}, {0, 0, 20, 20}, 4, 4, kRed},
      {{-5, -5, 15, 15}, {0, 0, 20, 20}, 5, 5, kBlue},
      {{-5, -5, 15, 15}, {0, 0, 20, 20}, 15, 15, kGround},
      {{-5, -5, 15, 15}, {0, 0, 20, 20}, 0, 15, kGround},
      // Far larger than both images, in place.
      {huge, huge, 0, 0, kRed},
      {huge, huge, 50, 40, kBlue},
      {huge, huge, 99, 79, kRed},
      // Wholly off the image.
      {{200, 200, 300, 300}, {0, 0, 100, 100}, 50, 40, kGround},
      // Corners at the ends of the int range: sides that overflow an int.
      {edge, edge, 0, 0, kRed},
      {edge, edge, 99, 79, kRed},
      {edge, {0, 0, 10, 10}, 50, 40, kGround},
  };
  for (const TCase& c : cases) {
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(platform::ToQColor(kGround));
    platform::QtCanvas canvas(image);
    canvas.CopyRect(c.dest, source, c.from);
    EXPECT_EQ(canvas.Pixel(c.x, c.y), c.expected)
        << "to " << c.dest.Left << "," << c.dest.Top << " at " << c.x << "," << c.y;
  }
}

}  // namespace
