#include "platform/qt/QtCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygon>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Parallel.h"

namespace platform {

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPolygon ToQPolygon(std::span<const CanvasPoint> points) {
  QPolygon polygon(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
  return polygon;
}

// GDI's bounding rectangle leaves out its right column and bottom row; Qt's outline of
// QRect(x, y, w, h) covers x..x+w, so the Qt rectangle is one pixel smaller.
bool FigureRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, QRect& rect) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // A figure far out at a deep zoom can span more pixels than an int counts: its
  // corners are taken within half the range, far outside any image, where a
  // rectangle's edges on the image stay where they were.
  constexpr std::int32_t kFar = INT32_MAX / 2;
  x1 = std::clamp(x1, -kFar, kFar);
  y1 = std::clamp(y1, -kFar, kFar);
  x2 = std::clamp(x2, -kFar, kFar);
  y2 = std::clamp(y2, -kFar, kFar);
  if (x2 - x1 < 2 || y2 - y1 < 2) return false;
  rect = QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  return true;
}

// The start angle and the counter-clockwise span, in degrees, of the part of the
// ellipse about the rectangle's centre between the rays through (x3, y3) and
// (x4, y4); equal rays give the whole turn.
void RayAngles(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
               std::int32_t y3, std::int32_t x4, std::int32_t y4, double& start, double& span) {
  // Corners at the ends of the int range: their sum is taken in doubles.
  const double cx = (static_cast<double>(x1) + x2) / 2.0, cy = (static_cast<double>(y1) + y2) / 2.0;
  start = std::atan2(cy - y3, x3 - cx) * 180.0 / std::numbers::pi;
  const double end = std::atan2(cy - y4, x4 - cx) * 180.0 / std::numbers::pi;
  span = end - start;
  if (span <= 0) span += 360.0;
}

// The path points as a Qt path: figures closed where marked, Bezier points in threes.
QPainterPath ToQPath(const std::vector<PathPoint>& points) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PathPoint& p = points[i];
    const std::uint8_t kind = p.Type & ~ptCloseFigure;
    bool close = (p.Type & ptCloseFigure) != 0;
    if (kind == ptMoveTo) {
      path.moveTo(p.Point.X, p.Point.Y);
    } else if (kind == ptBezierTo && i + 2 < points.size()) {
      path.cubicTo(p.Point.X, p.Point.Y, points[i + 1].Point.X, points[i + 1].Point.Y, points[i + 2].Point.X,
                   points[i + 2].Point.Y);
      close = (points[i + 2].Type & ptCloseFigure) != 0;
      i += 2;
    } else {
      path.lineTo(p.Point.X, p.Point.Y);
    }
    if (close) path.closeSubpath();
  }
  return path;
}

CanvasPoint RoundPoint(qreal x, qreal y) {
  return {static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
}

// A Qt path as path points, rounded to pixels as GDI keeps them. A figure that Qt
// closed (it ends where it began) marks its last point CloseFigure.
void AppendQPath(const QPainterPath& path, std::vector<PathPoint>& out) {
  std::size_t figureStart = out.size();
  const auto closeFigure = [&]() {
    if (out.size() > figureStart + 1 && out.back().Point == out[figureStart].Point)
      out.back().Type |= ptCloseFigure;
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        closeFigure();
        figureStart = out.size();
        out.push_back({RoundPoint(e.x, e.y), ptMoveTo});
        break;
      case QPainterPath::LineToElement:
        out.push_back({RoundPoint(e.x, e.y), ptLineTo});
        break;
      case QPainterPath::CurveToElement:
      case QPainterPath::CurveToDataElement:
        out.push_back({RoundPoint(e.x, e.y), ptBezierTo});
        break;
    }
  }
  closeFigure();
}

// Where the text's cell sits: top-left at (x, y), turned by the escapement
// (tenths of a degree, counter-clockwise on screen).
QTransform TextTransform(std::int32_t x, std::int32_t y, const CanvasFont& font) {
  QTransform transform;
  transform.translate(x, y);
  transform.rotate(-font.Escapement / 10.0);
  return transform;
}

}  // namespace

QRgb ToQRgb(TColor color) {
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

TColor FromQRgb(QRgb rgb) { return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

QFont ToQFont(const CanvasFont& font) {
  QFont qfont(QString::fromStdString(font.Name));
  qfont.setBold(font.Style & fsBold);
  qfont.setItalic(font.Style & fsItalic);
  qfont.setUnderline(font.Style & fsUnderline);
  qfont.setStrikeOut(font.Style & fsStrikeOut);
  if (font.Pitch == FontPitch::Fixed) {
    qfont.setFixedPitch(true);
    qfont.setStyleHint(QFont::TypeWriter);
  }
  if (font.Height < 0) {
    qfont.setPixelSize(-font.Height);  // the character (em) height, as GDI takes a negative height
  } else if (font.Height > 0) {
    // A positive height is the cell height: scale the em size to fit it.
    qfont.setPixelSize(font.Height);
    const int cell = QFontMetrics(qfont).height();
    if (cell > 0) qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(1.0 * font.Height * font.Height / cell))));
  } else {
    qfont.setPixelSize(12);  // GDI's choice for height 0 is a default size
  }
  return qfont;
}

void QtCanvas::SetUpPen(QPainter& painter) const {
  const bool own = &painter == painter_.get();
  if (own && applied_.Pen && applied_.PenColor == penColor_ && applied_.PenWidth == penWidth_ &&
      applied_.PenKind == penStyle_)
    return;
  if (own) {
    applied_.Pen = true;
    applied_.PenColor = penColor_;
    applied_.PenWidth = penWidth_;
    applied_.PenKind = penStyle_;
  }
  if (penStyle_ == PenStyle::Clear) {
    painter.setPen(Qt::NoPen);
    return;
  }
  QPen pen(ToQColor(penColor_));
  Qt::PenStyle style = Qt::SolidLine;
  switch (penStyle_) {
    case PenStyle::Dash: style = Qt::DashLine; break;
    case PenStyle::Dot: style = Qt::DotLine; break;
    case PenStyle::DashDot: style = Qt::DashDotLine; break;
    case PenStyle::DashDotDot: style = Qt::DashDotDotLine; break;
    default: break;
  }
  if (penWidth_ <= 1) {
    pen.setWidth(0);  // one pixel, and the end pixel of a line is left out
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(style);
  } else {
    // Wide GDI pens are solid, with round ends and joins.
    pen.setWidth(penWidth_);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  painter.setPen(pen);
}

void QtCanvas::SetUpBrush(QPainter& painter) const {
  const bool own = &painter == painter_.get();
  if (own && applied_.Brush && applied_.BrushColor == brushColor_ && applied_.BrushKind == brushStyle_) return;
  if (own) {
    applied_.Brush = true;
    applied_.BrushColor = brushColor_;
    applied_.BrushKind = brushStyle_;
  }
  Qt::BrushStyle style = Qt::SolidPattern;
  switch (brushStyle_) {
    case BrushStyle::Solid: break;
    case BrushStyle::Clear: painter.setBrush(Qt::NoBrush); return;
    case BrushStyle::Horizontal: style = Qt::HorPattern; break;
    case BrushStyle::Vertical: style = Qt::VerPattern; break;
    case BrushStyle::FDiagonal: style = Qt::FDiagPattern; break;
    case BrushStyle::BDiagonal: style = Qt::BDiagPattern; break;
    case BrushStyle::Cross: style = Qt::CrossPattern; break;
    case BrushStyle::DiagCross: style = Qt::DiagCrossPattern; break;
  }
  painter.setBrush(QBrush(ToQColor(brushColor_), style));
}

void QtCanvas::SetComposition(QPainter& painter, int mode) const {
  if (applied_.Composition == mode) return;
  applied_.Composition = mode;
  painter.setCompositionMode(static_cast<QPainter::CompositionMode>(mode));
}

void QtCanvas::SetUpMode(QPainter& painter) const {
  switch (penMode_) {
    case PenMode::Copy: SetComposition(painter, QPainter::CompositionMode_SourceOver); break;
    case PenMode::Not: SetComposition(painter, QPainter::RasterOp_NotDestination); break;
    case PenMode::Xor: SetComposition(painter, QPainter::RasterOp_SourceXorDestination); break;
    case PenMode::NotXor: SetComposition(painter, QPainter::RasterOp_NotSourceXorDestination); break;
  }
}

QtCanvas::QtCanvas(QImage& image) : image_(&image) {}

QtCanvas::~QtCanvas() { Flush(); }

void QtCanvas::Flush() const {
  if (painter_ != nullptr) {
    painter_->end();
    painter_.reset();
  }
  bits_ = nullptr;
  applied_ = TApplied{};
}

QPainter& QtCanvas::Painter() {
  if (drawNotice_) drawNotice_();
  if (painter_ == nullptr) {
    painter_ = std::make_unique<QPainter>(image_);
    const QImage::Format format = image_->format();
    const bool wholePixels = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                             format == QImage::Format_ARGB32_Premultiplied;
    // Opening the painter detached the image, so this takes no copy.
    bits_ = painter_->isActive() && wholePixels ? image_->bits() : nullptr;
    applied_ = TApplied{};
    applied_.Composition = QPainter::CompositionMode_SourceOver;
  }
  if (applied_.Transformed) {
    painter_->resetTransform();
    applied_.Transformed = false;
  }
  SetComposition(*painter_, QPainter::CompositionMode_SourceOver);
  return *painter_;
}

CanvasRect QtCanvas::ClipRect() const { return {0, 0, image_->width(), image_->height()}; }

void QtCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  Canvas::MoveTo(x, y);
  if (pathOpen_) path_.push_back({{x, y}, ptMoveTo});
}

namespace {
// Beyond this the painter's own clipping of a figure is left to it.
constexpr std::int32_t kNear = 1 << 24;
bool Near(CanvasPoint p) { return p.X >= -kNear && p.X <= kNear && p.Y >= -kNear && p.Y <= kNear; }

// The pixels the painter's one-pixel solid pen sets for a line along a row or a
// column: from the smaller end up to, not including, the larger, whichever way
// the line runs; a line of no length sets its one pixel. False for any other line.
bool AxisLinePixels(CanvasPoint from, CanvasPoint to, CanvasRect& box) {
  if (from.X != to.X && from.Y != to.Y) return false;
  if (!Near(from) || !Near(to)) return false;
  box = {std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X), std::max(from.Y, to.Y)};
  if (box.Left == box.Right && box.Top == box.Bottom) {
    ++box.Right;
    ++box.Bottom;
  } else if (box.Top == box.Bottom) {
    ++box.Bottom;
  } else {
    ++box.Right;
  }
  return true;
}

}  // namespace

void QtCanvas::TPixelRows::Set(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, QRgb colour) const {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Width);
  y2 = std::min(y2, Height);
  if (x1 >= x2 || y1 >= y2) return;
  if (x2 - x1 == 1) {
    for (int y = y1; y < y2; ++y) reinterpret_cast<QRgb*>(Bits + Stride * y)[x1] = colour;
    return;
  }
  // The first row filled, the others copied from it (a block copy per row).
  QRgb* first = reinterpret_cast<QRgb*>(Bits + Stride * y1) + x1;
  std::fill(first, first + (x2 - x1), colour);
  const std::size_t rowBytes = static_cast<std::size_t>(x2 - x1) * sizeof(QRgb);
  for (int y = y1 + 1; y < y2; ++y) std::memcpy(reinterpret_cast<QRgb*>(Bits + Stride * y) + x1, first, rowBytes);
}

bool QtCanvas::FillBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Painter();
  if (bits_ == nullptr) return false;
  TPixelRows{bits_, image_->bytesPerLine(), image_->width(), image_->height()}.Set(x1, y1, x2, y2, ToQRgb(penColor_));
  return true;
}

bool QtCanvas::AxisLine(CanvasPoint from, CanvasPoint to) {
  if (penMode_ != PenMode::Copy || penStyle_ != PenStyle::Solid || penWidth_ > 1) return false;
  CanvasRect box;
  return AxisLinePixels(from, to, box) && FillBox(box.Left, box.Top, box.Right, box.Bottom);
}

bool QtCanvas::TPixelRows::Line(CanvasPoint from, CanvasPoint to, QRgb colour) const {
  // Within 2^15 pixels the fixed-point values fit in 32 bits.
  constexpr std::int32_t kMost = 1 << 15;
  const auto inside = [this](CanvasPoint p) {
    return p.X >= 0 && p.Y >= 0 && p.X < Width && p.Y < Height && p.X < kMost && p.Y < kMost;
  };
  if (!inside(from) || !inside(to)) return false;
  // The painter's line, drawn alone: the ends in 26.6 fixed point, the run along
  // the longer axis (along the rows when the two are equal) from the smaller end
  // up to, not including, the larger, the other coordinate stepped in 16.16 fixed
  // point from the start, or from half a step on when it grows.
  const auto step = [](std::int32_t across, std::int32_t along) {
    return static_cast<std::int32_t>(std::int64_t{across} * 65536 / along);
  };
  std::int32_t x1 = from.X * 64, y1 = from.Y * 64, x2 = to.X * 64, y2 = to.Y * 64;
  if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const std::int32_t inc = step(x2 - x1, y2 - y1);
    std::int32_t x = x1 * 1024 + (inc > 0 ? 32 * inc >> 6 : 0);
    for (std::int32_t y = y1 >> 6; y < y2 >> 6; ++y, x += inc)
      reinterpret_cast<QRgb*>(Bits + Stride * y)[x >> 16] = colour;
  } else {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const std::int32_t inc = step(y2 - y1, x2 - x1);
    std::int32_t y = y1 * 1024 + (inc > 0 ? 32 * inc >> 6 : 0);
    for (std::int32_t x = x1 >> 6; x < x2 >> 6; ++x, y += inc)
      reinterpret_cast<QRgb*>(Bits + Stride * (y >> 16))[x] = colour;
  }
  return true;
}

bool QtCanvas::AxisBox(std::span<const CanvasPoint> points) {
  if (points.size() != 4 || penMode_ != PenMode::Copy || penStyle_ != PenStyle::Solid || penWidth_ > 1 ||
      brushStyle_ != BrushStyle::Solid || brushColor_ != penColor_)
    return false;
  // The four corners in either turn, starting along a row or along a column.
  const CanvasPoint a = points[0], b = points[1], c = points[2], d = points[3];
  const bool rowFirst = a.Y == b.Y && b.X == c.X && c.Y == d.Y && d.X == a.X;
  const bool columnFirst = a.X == b.X && b.Y == c.Y && c.X == d.X && d.Y == a.Y;
  if (!rowFirst && !columnFirst) return false;
  if (!Near(a) || !Near(c)) return false;
  // The fill and the one-pixel outline in the same colour cover the box of the
  // corners with its far column and row; a box of no width or no height is its
  // outline alone, the same pixels. The painter draws nothing for a box of no
  // width and height, and leaves out the far corner of a box it clips on the left
  // or at the top: those stay its own.
  const std::int32_t left = std::min(a.X, c.X), top = std::min(a.Y, c.Y);
  const std::int32_t right = std::max(a.X, c.X), bottom = std::max(a.Y, c.Y);
  if (left < 0 || top < 0 || (left == right && top == bottom)) return false;
  return FillBox(left, top, right + 1, bottom + 1);
}

namespace {
// The largest side of a bounding rectangle whose ellipse's pixels are kept.
constexpr std::int32_t kMostKeptEllipse = 64;
// The room left about an ellipse drawn to take its pixels: the painter's pixels
// may lie up to one beyond the rectangle; any on the outermost ring of the image
// mark the size as not kept.
constexpr int kEllipseMargin = 2;
}  // namespace

bool QtCanvas::SolidEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (penMode_ != PenMode::Copy || penStyle_ != PenStyle::Solid || penWidth_ > 1 ||
      brushStyle_ != BrushStyle::Solid || brushColor_ != penColor_)
    return false;
  if (!Near({x1, y1}) || !Near({x2, y2})) return false;
  const std::int32_t w = x2 - x1, h = y2 - y1;
  if (w < 2 || h < 2 || w > kMostKeptEllipse || h > kMostKeptEllipse) return false;
  TEllipseShape& shape = ellipses_[static_cast<std::uint32_t>(w) << 16 | static_cast<std::uint32_t>(h)];
  if (!shape.Taken) {
    shape.Taken = true;
    // The painter draws the ellipse once on an image of its own, in the rectangle
    // and with the pen and brush that Ellipse gives it; its pixels are kept as runs.
    constexpr int m = kEllipseMargin;
    QImage drawn(w + 2 * m, h + 2 * m, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
      QPainter painter(&drawn);
      QPen pen(Qt::white);
      pen.setWidth(0);
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.setBrush(QBrush(Qt::white));
      QRect rect;
      FigureRect(m, m, m + w, m + h, rect);
      painter.drawEllipse(rect);
    }
    const QRgb set = QColor(Qt::white).rgb();
    bool strayed = false;
    shape.Left = w;
    shape.Top = h;
    for (int y = 0; y < drawn.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
      for (int x = 0; x < drawn.width();) {
        if (row[x] != set) {
          ++x;
          continue;
        }
        const int from = x;
        while (x < drawn.width() && row[x] == set) ++x;
        strayed = strayed || y == 0 || y == drawn.height() - 1 || from == 0 || x == drawn.width();
        shape.Runs.push_back({y - m, from - m, x - m});
        shape.Left = std::min(shape.Left, from - m);
        shape.Right = std::max(shape.Right, x - m);
        shape.Top = std::min(shape.Top, y - m);
        shape.Bottom = std::max(shape.Bottom, y - m + 1);
      }
    }
    shape.Usable = !strayed && !shape.Runs.empty();
  }
  if (!shape.Usable) return false;
  const int iw = image_->width(), ih = image_->height();
  if (x1 + shape.Left < 0 || y1 + shape.Top < 0 || x1 + shape.Right > iw || y1 + shape.Bottom > ih) return false;
  Painter();
  if (bits_ == nullptr) return false;
  const QRgb colour = ToQRgb(penColor_);
  const qsizetype stride = image_->bytesPerLine();
  for (const TEllipseRun& run : shape.Runs) {
    QRgb* row = reinterpret_cast<QRgb*>(bits_ + stride * (y1 + run.Row));
    std::fill(row + x1 + run.Left, row + x1 + run.Right, colour);
  }
  return true;
}

void QtCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const CanvasPoint from = penPos_;
  Canvas::LineTo(x, y);
  if (pathOpen_) {
    path_.push_back({{x, y}, ptLineTo});
    return;
  }
  if (AxisLine(from, {x, y})) return;
  QPainter& painter = Painter();
  if (bits_ != nullptr && penMode_ == PenMode::Copy && penStyle_ == PenStyle::Solid && penWidth_ <= 1 &&
      TPixelRows{bits_, image_->bytesPerLine(), image_->width(), image_->height()}.Line(from, {x, y},
                                                                                       ToQRgb(penColor_)))
    return;
  SetUpMode(painter);
  SetUpPen(painter);
  painter.drawLine(from.X, from.Y, x, y);
}

void QtCanvas::Lines(std::span<const CanvasPoint> ends) {
  const std::size_t count = ends.size() / 2 * 2;
  if (count == 0) return;
  if (pathOpen_) {
    Canvas::Lines(ends);
    return;
  }
  // Each line as LineTo draws it, in turn, with the painter and its pen set up once
  // for all of them. The painter is given one line per call: given several at once it
  // sets other end pixels. A one-pixel solid line along an axis or a short one
  // across them (a board at its fit is millions of lines a few pixels long) is
  // written into the pixels without it.
  QPainter& painter = Painter();
  const bool direct = bits_ != nullptr && penMode_ == PenMode::Copy && penStyle_ == PenStyle::Solid && penWidth_ <= 1;
  const TPixelRows rows{bits_, image_->bytesPerLine(), image_->width(), image_->height()};
  const QRgb colour = ToQRgb(penColor_);
  bool penSet = false;
  for (std::size_t i = 0; i < count; i += 2) {
    if (direct) {
      CanvasRect box;
      if (AxisLinePixels(ends[i], ends[i + 1], box)) {
        rows.Set(box.Left, box.Top, box.Right, box.Bottom, colour);
        continue;
      }
      if (rows.Line(ends[i], ends[i + 1], colour)) continue;
    }
    if (!penSet) {
      penSet = true;
      SetUpMode(painter);
      SetUpPen(painter);
    }
    painter.drawLine(ends[i].X, ends[i].Y, ends[i + 1].X, ends[i + 1].Y);
  }
  Canvas::MoveTo(ends[count - 2].X, ends[count - 2].Y);
  Canvas::LineTo(ends[count - 1].X, ends[count - 1].Y);
}

void QtCanvas::Polyline(std::span<const CanvasPoint> points) {
  if (points.size() < 2) return;
  QPainter& painter = Painter();
  SetUpMode(painter);
  SetUpPen(painter);
  painter.drawPolyline(ToQPolygon(points));
}

void QtCanvas::PolyBezierTo(std::span<const CanvasPoint> points) {
  const std::size_t count = points.size() / 3 * 3;
  if (count == 0) return;
  if (pathOpen_) {
    for (std::size_t i = 0; i < count; ++i) path_.push_back({points[i], ptBezierTo});
    Canvas::PolyBezierTo(points);
    return;
  }
  QPainterPath path(QPointF(penPos_.X, penPos_.Y));
  for (std::size_t i = 0; i < count; i += 3)
    path.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X, points[i + 2].Y);
  Canvas::PolyBezierTo(points);
  QPainter& painter = Painter();
  SetUpMode(painter);
  SetUpPen(painter);
  painter.setBrush(Qt::NoBrush);
  applied_.Brush = false;
  painter.drawPath(path);
}

void QtCanvas::Polygon(std::span<const CanvasPoint> points) {
  if (points.size() < 2 || AxisBox(points)) return;
  QPainter& painter = Painter();
  SetUpMode(painter);
  SetUpPen(painter);
  SetUpBrush(painter);
  painter.drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

QPainter* QtCanvas::FigurePainter(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, QRect& rect) {
  if (!FigureRect(x1, y1, x2, y2, rect)) return nullptr;
  QPainter& painter = Painter();
  SetUpMode(painter);
  SetUpPen(painter);
  SetUpBrush(painter);
  return &painter;
}

void QtCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (SolidEllipse(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) return;
  QRect rect;
  if (QPainter* painter = FigurePainter(x1, y1, x2, y2, rect)) painter->drawEllipse(rect);
}

void QtCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  QRect rect;
  if (QPainter* painter = FigurePainter(x1, y1, x2, y2, rect)) painter->drawRect(rect);
}

void QtCanvas::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                   std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  QRect rect;
  if (!FigureRect(x1, y1, x2, y2, rect)) return;
  double start, span;
  RayAngles(x1, y1, x2, y2, x3, y3, x4, y4, start, span);
  QPainterPath path;
  path.arcMoveTo(QRectF(rect), start);
  path.arcTo(QRectF(rect), start, span);
  QPainter& painter = Painter();
  SetUpMode(painter);
  SetUpPen(painter);
  painter.setBrush(Qt::NoBrush);
  applied_.Brush = false;
  painter.drawPath(path);
}

void QtCanvas::Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                   std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  QRect rect;
  QPainter* painter = FigurePainter(x1, y1, x2, y2, rect);
  if (painter == nullptr) return;
  double start, span;
  RayAngles(x1, y1, x2, y2, x3, y3, x4, y4, start, span);
  painter->drawPie(rect, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::RoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         std::int32_t ellipseWidth, std::int32_t ellipseHeight) {
  QRect rect;
  if (QPainter* painter = FigurePainter(x1, y1, x2, y2, rect))
    painter->drawRoundedRect(rect, std::abs(ellipseWidth) / 2.0, std::abs(ellipseHeight) / 2.0, Qt::AbsoluteSize);
}

void QtCanvas::FloodFill(std::int32_t x, std::int32_t y, TColor border, const CanvasRect& within) {
  if (brushStyle_ == BrushStyle::Clear) return;
  Flush();
  QImage& image = *image_;
  // The fill reads and writes whole 32-bit pixels; an image of another format is
  // converted to the format the canvas asks for.
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_RGB32);
  // The box the fill may spread over: the given one on the surface.
  const int boxLeft = std::max(0, within.Left), boxTop = std::max(0, within.Top);
  const int boxRight = std::min(image.width(), within.Right), boxBottom = std::min(image.height(), within.Bottom);
  if (x < boxLeft || y < boxTop || x >= boxRight || y >= boxBottom) return;
  const QRgb stop = ToQRgb(border) & 0xFFFFFF;
  // Rows read straight from the bits: the fill may visit every pixel many times.
  const uchar* const bits = image.constBits();
  const qsizetype stride = image.bytesPerLine();
  const auto row = [&](int py) { return reinterpret_cast<const QRgb*>(bits + py * stride); };
  const auto isBorder = [&](int px, int py) { return (row(py)[px] & 0xFFFFFF) == stop; };
  if (isBorder(x, y)) return;
  // Scan-line fill into a mask of the box first, so the brush never changes what
  // bounds the area.
  const int w = boxRight - boxLeft, h = boxBottom - boxTop;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h, 0);
  const auto at = [&](int px, int py) -> std::uint8_t& {
    return mask[static_cast<std::size_t>(py - boxTop) * w + (px - boxLeft)];
  };
  int minX = x, maxX = x, minY = y, maxY = y;
  std::vector<QPoint> seeds{QPoint(x, y)};
  while (!seeds.empty()) {
    const QPoint seed = seeds.back();
    seeds.pop_back();
    const int py = seed.y();
    if (at(seed.x(), py) || isBorder(seed.x(), py)) continue;
    int left = seed.x(), right = seed.x();
    while (left > boxLeft && !at(left - 1, py) && !isBorder(left - 1, py)) --left;
    while (right < boxRight - 1 && !at(right + 1, py) && !isBorder(right + 1, py)) ++right;
    for (int px = left; px <= right; ++px) at(px, py) = 1;
    minX = std::min(minX, left);
    maxX = std::max(maxX, right);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
    for (const int next : {py - 1, py + 1}) {
      if (next < boxTop || next >= boxBottom) continue;
      bool open = false;  // one seed per run of fillable pixels
      for (int px = left; px <= right; ++px) {
        const bool fillable = !at(px, next) && !isBorder(px, next);
        if (fillable && !open) seeds.emplace_back(px, next);
        open = fillable;
      }
    }
  }
  // The brush over the filled area's box, its pattern anchored at the surface's
  // origin, then copied where the mask is set.
  const QRect area(minX, minY, maxX - minX + 1, maxY - minY + 1);
  QImage pattern(area.size(), QImage::Format_ARGB32);
  pattern.fill(Qt::transparent);
  {
    QPainter painter(&pattern);
    SetUpBrush(painter);
    painter.setBrushOrigin(-area.left(), -area.top());
    painter.fillRect(pattern.rect(), painter.brush());
  }
  for (int py = area.top(); py <= area.bottom(); ++py) {
    QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(py));
    const QRgb* brush = reinterpret_cast<const QRgb*>(pattern.constScanLine(py - area.top()));
    for (int px = area.left(); px <= area.right(); ++px)
      if (at(px, py) && qAlpha(brush[px - area.left()]) != 0) out[px] = brush[px - area.left()] | 0xFF000000u;
  }
}

void QtCanvas::FillRect(const CanvasRect& r) {
  if (brushStyle_ == BrushStyle::Clear || r.Right <= r.Left || r.Bottom <= r.Top) return;
  QPainter& painter = Painter();
  SetUpBrush(painter);
  painter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), painter.brush());
}

namespace {
// Whether two canvas fonts give the same QFont: colour, escapement and the rest
// are applied when drawing.
bool SameFace(const CanvasFont& a, const CanvasFont& b) {
  return a.Height == b.Height && a.Style == b.Style && a.Pitch == b.Pitch && a.Name == b.Name;
}

// The texts kept in the font's face, of a list of at most `faces` faces with the
// face used last first (a face new to the list takes the place of the one used
// longest ago).
template <class Kept>
auto& KeptInFace(std::vector<Kept>& kept, const CanvasFont& font, std::size_t faces) {
  auto face = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return SameFace(k.Font, font); });
  if (face == kept.end()) {
    if (kept.size() >= faces) kept.pop_back();
    kept.insert(kept.begin(), Kept{font, {}});
    face = kept.begin();
  } else if (face != kept.begin()) {
    std::rotate(kept.begin(), face, face + 1);
    face = kept.begin();
  }
  return face->Texts;
}
}  // namespace

namespace {
// From this pixel size on Qt draws a text as its glyphs' outline, filled.
constexpr int kOutlinedTextPixels = 64;

// A text's outline in a face, laid out at the face's ascent as drawText lays it.
// Qt loads each glyph's outline anew from the FreeType face it shares between
// sizes, and the hinting of that load follows what the face loaded before (the
// same letter of the same face came out a shade apart after a text of another
// size): traced once and kept, the text covers the same pixels however often
// and on whichever canvas it is drawn.
const QPainterPath& TextOutline(const CanvasFont& font, const QFont& face, int ascent, std::string_view text,
                                const QString& string) {
  constexpr std::size_t kMostOutlines = 4096;
  thread_local std::unordered_map<std::string, QPainterPath> kept;
  std::string key = font.Name;
  key.push_back('\0');
  const std::int32_t size[] = {font.Height, static_cast<std::int32_t>(font.Style),
                                static_cast<std::int32_t>(font.Pitch)};
  key.append(reinterpret_cast<const char*>(size), sizeof size);
  key.append(text);
  if (const auto found = kept.find(key); found != kept.end()) return found->second;
  if (kept.size() >= kMostOutlines) kept.clear();
  QPainterPath outline;
  outline.setFillRule(Qt::WindingFill);  // as Qt fills a text's glyphs
  outline.addText(QPointF(0, ascent), face, string);
  return kept.emplace(std::move(key), std::move(outline)).first->second;
}
}  // namespace

const QtCanvas::TTextFace& QtCanvas::TextFace() const {
  if (!face_.Valid || !SameFace(face_.Font, font_)) {
    face_.Font = font_;
    face_.Face = ToQFont(font_);
    face_.Ascent = QFontMetrics(face_.Face).ascent();
    face_.Valid = true;
  }
  return face_;
}

void QtCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  const TTextFace& face = TextFace();
  const QString string = ToQString(text);
  if (pathOpen_) {
    AppendQPath(TextTransform(x, y, font_).map(TextOutline(font_, face.Face, face.Ascent, text, string)), path_);
    return;
  }
  QPainter& painter = Painter();
  painter.setTransform(TextTransform(x, y, font_));
  applied_.Transformed = true;
  if (bkMode_ == BkMode::Opaque) {
    const QFontMetrics metrics(face.Face);
    painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(string), metrics.height()), ToQColor(brushColor_));
  }
  painter.setFont(face.Face);
  painter.setPen(ToQColor(font_.Color));
  applied_.Pen = false;
  // A large text is filled from its kept outline (TextOutline). A turned text, an
  // underline or a strike-out, and a control character (which a laid-out text
  // would take as a line break) go the plain way.
  const bool plain = (font_.Style & (fsUnderline | fsStrikeOut)) == 0 &&
                     std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (plain && face.Face.pixelSize() >= kOutlinedTextPixels) {
    // Filled as Qt fills a large text: antialiased, in the pen's colour.
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(TextOutline(font_, face.Face, face.Ascent, text, string), painter.pen().brush());
    painter.setRenderHint(QPainter::Antialiasing, smooth);
  } else if (plain && font_.Escapement == 0) {
    painter.drawStaticText(QPointF(0, 0), LaidOutText(text, string));
  } else {
    painter.drawText(QPointF(0, face.Ascent), string);
  }
}

const QStaticText& QtCanvas::LaidOutText(std::string_view text, const QString& string) {
  // A few faces kept, each with room for the pin names and numbers of a large
  // part or the pad numbers of a large footprint; a laid-out text holds its glyphs,
  // so the room is bounded.
  constexpr std::size_t kFacesKept = 4, kMostKept = 8192;
  auto& texts = KeptInFace(laidOut_, font_, kFacesKept);
  if (const auto found = texts.find(text); found != texts.end()) return found->second;
  if (texts.size() >= kMostKept) texts.clear();
  QStaticText laid(string);
  laid.setTextFormat(Qt::PlainText);
  return texts.emplace(std::string(text), std::move(laid)).first->second;
}

namespace {
// Room for the pad and net names of a large board, which a fit draw measures each
// time, in a few faces.
constexpr std::size_t kExtentFacesKept = 4, kMostExtentsKept = 65536;
}  // namespace

QtCanvas::TTextMap& QtCanvas::KeptExtents() const {
  TTextMap& sizes = KeptInFace(extents_, font_, kExtentFacesKept);
  if (sizes.size() >= kMostExtentsKept) sizes.clear();
  return sizes;
}

CanvasSize QtCanvas::TextExtent(std::string_view text) const {
  TTextMap& kept = KeptExtents();
  if (const auto found = kept.find(text); found != kept.end()) return found->second;
  const QFontMetrics metrics(TextFace().Face);
  const CanvasSize size{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
  kept.emplace(std::string(text), size);
  return size;
}

void QtCanvas::MeasureTextsAhead(std::span<const std::string_view> texts) const {
  // Below this many new texts a thread costs more than it saves.
  constexpr std::size_t kTextsPerThread = 1024;
  TTextMap& kept = KeptExtents();
  std::vector<std::string_view> fresh;
  std::unordered_set<std::string_view> listed;
  // No more than the room left, so that what is measured ahead is still kept
  // when TextExtent asks for it.
  const std::size_t room = kMostExtentsKept - 1 - std::min(kept.size(), kMostExtentsKept - 1);
  for (const std::string_view text : texts) {
    if (fresh.size() >= room) break;
    if (!kept.contains(text) && listed.insert(text).second) fresh.push_back(text);
  }
  if (fresh.empty()) return;
  std::vector<CanvasSize> sizes(fresh.size());
  const std::size_t chunks = (fresh.size() + kTextsPerThread - 1) / kTextsPerThread;
  const CanvasFont font = font_;
  RunInParallel(chunks, 0, [&](std::size_t chunk, unsigned) {
    // A face made by the thread itself: a copy of a face shares its engine data,
    // which each thread that measures with it would replace with its own.
    const QFontMetrics metrics(ToQFont(font));
    const std::size_t end = std::min(fresh.size(), (chunk + 1) * kTextsPerThread);
    for (std::size_t i = chunk * kTextsPerThread; i < end; ++i)
      sizes[i] = {metrics.horizontalAdvance(ToQString(fresh[i])), metrics.height()};
  });
  for (std::size_t i = 0; i < fresh.size(); ++i) kept.emplace(std::string(fresh[i]), sizes[i]);
}

void QtCanvas::BeginPath() {
  pathOpen_ = true;
  widened_ = false;
  path_.clear();
  closed_.clear();
}

void QtCanvas::EndPath() {
  if (pathOpen_) closed_ = std::move(path_);
  pathOpen_ = false;
  path_.clear();
}

void QtCanvas::FillPath() {
  if (pathOpen_) EndPath();
  if (!closed_.empty()) {
    QPainter& painter = Painter();
    SetUpMode(painter);
    painter.setPen(Qt::NoPen);
    applied_.Pen = false;
    SetUpBrush(painter);
    QPainterPath path = ToQPath(closed_);
    if (widened_) {
      QPainterPathStroker stroker;
      stroker.setWidth(std::max(1, GetPenWidth()));
      stroker.setCapStyle(Qt::RoundCap);
      stroker.setJoinStyle(Qt::RoundJoin);
      path = stroker.createStroke(path);
    }
    painter.drawPath(path);
  }
  closed_.clear();
  widened_ = false;
}

void QtCanvas::WidenPath() {
  if (pathOpen_) EndPath();
  widened_ = true;
}

std::vector<PathPoint> QtCanvas::GetPath() const { return closed_; }

void QtCanvas::CopyRect(const CanvasRect& d, const Canvas& source, const CanvasRect& s) {
  // Sides in 64 bits: at a far zoom a rectangle's corners lie near the ends of
  // the int range and its sides overflow an int.
  const std::int64_t dw = std::int64_t{d.Right} - d.Left, dh = std::int64_t{d.Bottom} - d.Top;
  const std::int64_t sw = std::int64_t{s.Right} - s.Left, sh = std::int64_t{s.Bottom} - s.Top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  QRect dest, from;
  if (dw == sw && dh == sh) {
    // Pixels beyond this image are never written: an unscaled copy takes only the
    // part of the rectangles that lands on it (a far zoom gives an object's box
    // many thousand pixels, and copying all of it took a whole image that size).
    const std::int64_t left = std::max<std::int64_t>(d.Left, 0), top = std::max<std::int64_t>(d.Top, 0);
    const std::int64_t right = std::min<std::int64_t>(d.Right, image_->width());
    const std::int64_t bottom = std::min<std::int64_t>(d.Bottom, image_->height());
    if (right <= left || bottom <= top) return;
    const std::int64_t fromLeft = s.Left + (left - d.Left), fromTop = s.Top + (top - d.Top);
    if (fromLeft < INT32_MIN || fromLeft > INT32_MAX - (right - left) || fromTop < INT32_MIN ||
        fromTop > INT32_MAX - (bottom - top))
      return;
    dest = QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
    from = QRect(static_cast<int>(fromLeft), static_cast<int>(fromTop), dest.width(), dest.height());
  } else {
    // A scaled copy this large draws nothing a window could show.
    if (dw > INT32_MAX || dh > INT32_MAX || sw > INT32_MAX || sh > INT32_MAX) return;
    dest = QRect(d.Left, d.Top, static_cast<int>(dw), static_cast<int>(dh));
    from = QRect(s.Left, s.Top, static_cast<int>(sw), static_cast<int>(sh));
  }
  QImage part;
  if (const auto* qt = dynamic_cast<const QtCanvas*>(&source)) {
    qt->Flush();
    Flush();
    if (qt->image_ != image_ && qt->image_->rect().contains(from)) {
      // From another image and inside it: straight across, without a copy between.
      QPainter& painter = Painter();
      SetComposition(painter, QPainter::CompositionMode_Source);
      painter.drawImage(dest, *qt->image_, from);
      return;
    }
    part = qt->image_->copy(from);  // a copy, so copying within one image is safe
  } else {
    part = QImage(from.size(), QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y)
      for (int x = 0; x < from.width(); ++x) {
        const TColor c = source.Pixel(from.left() + x, from.top() + y);
        part.setPixel(x, y, ToQRgb(c == clInvalid ? clBlack : c));
      }
  }
  QPainter& painter = Painter();
  SetComposition(painter, QPainter::CompositionMode_Source);
  painter.drawImage(dest, part);
}

TColor QtCanvas::Pixel(std::int32_t x, std::int32_t y) const {
  Flush();
  if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return clInvalid;
  return FromQRgb(image_->pixel(x, y));
}

}  // namespace platform
