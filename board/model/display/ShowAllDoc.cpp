/*
 * Records figures and texts into a base and a top list, then replays them on a canvas. The style
 * setters change the current style held in TShowAllDoc; each Add call copies that style with the
 * item, so the style must be set first and later changes do not reach recorded items. Figures go
 * through AddFigure into a TFigureList, which keeps figures and their points in separate blocks
 * and merges consecutive lines of one style. DrawAll walks the lists without changing them, so it
 * can be repeated until Clear or Reset empties them.
 */
#include "board/model/display/ShowAllDoc.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "geometry/GeoBasic.h"
#include "platform/LargeBlock.h"
#include "platform/Numerics.h"

namespace board {

using platform::Canvas;
using platform::CanvasPoint;

namespace {

// The figure's own pen and brush, then the figure.
void DrawFigure(Canvas& canvas, const TFigDraw& f, std::span<const CanvasPoint> p) {
  canvas.SetPenColor(f.PenColor);
  canvas.SetPenWidth(f.PenWidth);
  canvas.SetPenStyle(f.PenStyle);
  canvas.SetBrushColor(f.BrushColor);
  canvas.SetBrushStyle(f.BrushStyle);
  switch (f.Kind) {
    case fkArc:
      // The fixed-size kinds check their point count before indexing; a figure with too few points
      // draws nothing.
      if (p.size() >= 4) canvas.Arc(p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y);
      break;
    case fkLine:
      canvas.Lines(p);
      break;
    case fkPolygonAlt:
    case fkPolygon:
      canvas.Polygon(p);
      break;
    case fkEllipse:
      if (p.size() >= 2) canvas.Ellipse(p[0].X, p[0].Y, p[1].X, p[1].Y);
      break;
    // An unknown kind, including the default 0, leaves only its pen and brush on the canvas.
    default:
      break;
  }
}

void DrawFigures(Canvas& canvas, const TShowAllDoc::FigureList& figures) {
  // Each figure sets its own pen and brush, so the canvas's values are saved here and put back
  // after the loop.
  const platform::TColor penColor = canvas.GetPenColor();
  const std::int32_t penWidth = canvas.GetPenWidth();
  const platform::PenStyle penStyle = canvas.GetPenStyle();
  const platform::TColor brushColor = canvas.GetBrushColor();
  const platform::BrushStyle brushStyle = canvas.GetBrushStyle();
  for (std::size_t i = 0; i < figures.size(); ++i) DrawFigure(canvas, figures[i], figures.Points(figures[i]));
  canvas.SetPenColor(penColor);
  canvas.SetPenWidth(penWidth);
  canvas.SetPenStyle(penStyle);
  canvas.SetBrushColor(brushColor);
  canvas.SetBrushStyle(brushStyle);
}

// The pen, font and background mode set here stay on the canvas afterwards; only DrawFigures
// restores what it changes. Each pass starts from the font the previous text left, so every field
// that may differ between texts has to be set again.
void DrawTexts(Canvas& canvas, const TShowAllDoc::TextList& texts) {
  for (const TTextDraw& t : texts) {
    canvas.SetPenColor(t.PenColor);
    canvas.SetPenWidth(t.PenWidth);
    platform::CanvasFont font = canvas.GetFont();
    font.SetSize(t.FontSize);  // at the canvas font's resolution, before it takes the recorded one
    canvas.SetPenStyle(platform::PenStyle::Solid);
    canvas.SetBkMode(platform::BkMode::Transparent);
    font.Pitch = t.FontPitch;
    font.Charset = t.FontCharset;
    font.Name = t.FontName;
    font.Color = t.FontColor;
    font.Style = t.FontStyle;
    font.PixelsPerInch = t.PixelsPerInch;
    // The recorded angle is passed to DrawRotatedText, which applies it to the font or to the
    // outline. A turn left over from the previous text must not remain here.
    font.Escapement = 0;
    font.Orientation = 0;
    canvas.SetFont(font);
    DrawRotatedText(canvas, t.Text, t.X, t.Y, t.Angle, t.Mirror);
  }
}

// Keeps the low 32 bits instead of clamping: 5000000000 becomes 705032704.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// The text traced into a path, mirrored and turned about the anchor, filled.
void DrawOutlineText(Canvas& canvas, std::string_view text, std::int32_t x, std::int32_t y, std::int32_t angle) {
  platform::CanvasFont font = canvas.GetFont();
  // FillPath paints with the brush, so the brush has to carry the font's colour.
  canvas.SetBrushColor(font.Color);
  // A colour given to a clear brush makes it solid, as the VCL brush does; else the
  // filled outline would not show.
  if (canvas.GetBrushStyle() == platform::BrushStyle::Clear) canvas.SetBrushStyle(platform::BrushStyle::Solid);
  // The text is traced level, because the turn is applied to the path's points below; a font that
  // kept an escapement would be turned twice.
  font.Escapement = 0;
  font.Orientation = 0;
  canvas.SetFont(font);
  canvas.SetBkMode(platform::BkMode::Transparent);
  canvas.BeginPath();
  canvas.TextOut(x, y, text);
  canvas.EndPath();
  std::vector<platform::PathPoint> path = canvas.GetPath();
  for (platform::PathPoint& p : path) {
    // Mirrors x about the anchor's vertical line: with the anchor at 100, a point at 130 goes to
    // 70. This comes before the turn, since mirroring a turned outline would reverse the direction
    // of the turn.
    p.Point.X = Wrap(2 * static_cast<std::int64_t>(x) - p.Point.X);
    if (angle != 0) {
      TPoint turned;
      // The angle changes from 1/10000 degree to degrees, so 900000 is 90. The sign is reversed
      // because y grows downward in pixels, and the turn is meant to be counter-clockwise on
      // screen.
      RotatePoint(&turned, p.Point.X, p.Point.Y, x, y, -angle / 10000.0);
      p.Point = {turned.X, turned.Y};
    }
  }
  // The changed points are replayed as a new path, since GetPath only handed over a list of them.
  canvas.BeginPath();
  CanvasPoint start{x, y};
  for (std::size_t i = 0; i < path.size(); ++i) {
    const CanvasPoint point = path[i].Point;
    // The close flag shares the byte with the point type and is masked off, or a closing point
    // would match none of the kinds below.
    const std::uint8_t kind = path[i].Type & ~platform::ptCloseFigure;
    const bool closes = (path[i].Type & platform::ptCloseFigure) != 0;
    if (kind == platform::ptMoveTo) {
      canvas.MoveTo(point.X, point.Y);
      start = point;
    } else if (kind == platform::ptLineTo) {
      const CanvasPoint to = closes ? start : point;
      canvas.LineTo(to.X, to.Y);
    } else if (kind == platform::ptBezierTo) {
      if (i + 2 >= path.size()) break;  // an incomplete curve ends the outline
      std::array<CanvasPoint, 3> curve = {point, path[i + 1].Point, path[i + 2].Point};
      if ((path[i + 2].Type & platform::ptCloseFigure) != 0) curve[2] = start;
      canvas.PolyBezierTo(curve);
      // A curve takes three entries of the path; two are skipped here and the loop's own step
      // passes the third.
      i += 2;
    }
  }
  canvas.EndPath();
  canvas.FillPath();
}

}  // namespace

void DrawRotatedText(Canvas& canvas, std::string_view text, std::int32_t x, std::int32_t y, std::int32_t angle,
                     std::uint8_t mirror) {
  // Only the value 1 mirrors; any other value draws ordinary text.
  if (mirror == 1) {
    DrawOutlineText(canvas, text, x, y, angle);
    return;
  }
  platform::CanvasFont font = canvas.GetFont();
  // Font escapement counts tenths of a degree, hence the division by 1000: 450000, which is 45
  // degrees, becomes 450. Escapement and orientation get the same value so that the characters
  // turn with their base line.
  const std::int32_t tenths = platform::RoundToInt(static_cast<platform::Extended>(angle) / 1000);
  font.Escapement = tenths;
  font.Orientation = tenths;
  canvas.SetFont(font);
  canvas.TextOut(x, y, text);
}

TFigureList::TRoom::TRoom(std::size_t bytes) : Bytes(bytes) {
  Start = platform::AllocateLargeBlock(bytes);
  // Remembers which allocator supplied the room, because the destructor must give it back to the
  // same one.
  Large = Start != nullptr;
  // Without the system's block the room still comes, from the ordinary heap.
  if (Start == nullptr) Start = ::operator new(bytes);
}

// Taking Start and leaving null behind passes on ownership; the source's destructor then returns
// at once. The block itself does not move, so pointers into it stay valid when a vector of rooms
// grows.
TFigureList::TRoom::TRoom(TRoom&& other) noexcept
    : Used(other.Used),
      Capacity(other.Capacity),
      Start(std::exchange(other.Start, nullptr)),
      Bytes(other.Bytes),
      Large(other.Large) {}

TFigureList::TRoom& TFigureList::TRoom::operator=(TRoom&& other) noexcept {
  if (this != &other) {
    // The old block moves into a local that frees it at the end of this scope. Without this,
    // overwriting Start would leak it.
    TRoom gone(std::move(*this));
    Used = other.Used;
    Capacity = other.Capacity;
    Start = std::exchange(other.Start, nullptr);
    Bytes = other.Bytes;
    Large = other.Large;
  }
  return *this;
}

// Releases raw memory only; no destructors run for the figures or points in it, so their types
// must not come to own anything.
TFigureList::TRoom::~TRoom() {
  if (Start == nullptr) return;
  if (Large)
    platform::FreeLargeBlock(Start, Bytes);
  else
    ::operator delete(Start);
}

bool TFigureList::ExtendLines(const TFigDraw& style, std::span<const CanvasPoint> points) {
  if (Count == 0) return false;
  TFigDraw& last = FigureBlocks[(Count - 1) / kFiguresPerBlock].Figures()[(Count - 1) % kFiguresPerBlock];
  // Every style field must match, as the merged figure is replayed with one pen and one brush.
  // Only the last figure is considered, which keeps the drawing order.
  if (last.Kind != fkLine || last.PenColor != style.PenColor || last.PenWidth != style.PenWidth ||
      last.PenStyle != style.PenStyle || last.BrushColor != style.BrushColor || last.BrushStyle != style.BrushStyle)
    return false;
  TRoom& block = PointBlocks[last.PointBlock];
  // Points returns one continuous span, so the new ends must directly follow the figure's own in
  // the block now in use. With FirstPoint 10, Count 4 and Used 14, a line's two points fit on and
  // give Count 6 and Used 16.
  if (last.PointBlock != PointBlock || last.FirstPoint + last.Count != block.Used ||
      block.Used + points.size() > block.Capacity)
    return false;
  std::copy(points.begin(), points.end(), block.Points() + block.Used);
  block.Used += points.size();
  last.Count += static_cast<std::uint32_t>(points.size());
  return true;
}

void TFigureList::Add(const TFigDraw& style, std::uint8_t kind, std::span<const CanvasPoint> points) {
  if (kind == fkLine && ExtendLines(style, points)) return;
  const std::size_t slot = Count % kFiguresPerBlock;
  // A new block is needed only when Count stands at a block boundary and no block from an earlier
  // pass is waiting there. After Clear, Count runs through the kept blocks again.
  if (slot == 0 && Count / kFiguresPerBlock == FigureBlocks.size()) {
    FigureBlocks.emplace_back(kFiguresPerBlock * sizeof(TFigDraw)).Capacity = kFiguresPerBlock;
  }
  // The block is raw memory, so the figure is constructed in place, over whatever an earlier pass
  // left in the slot.
  TFigDraw& figure = *new (FigureBlocks[Count / kFiguresPerBlock].Figures() + slot) TFigDraw(style);
  figure.Kind = kind;
  ++Count;

  if (PointBlocks.empty()) PointBlocks.emplace_back(kPointsPerBlock * sizeof(CanvasPoint)).Capacity = kPointsPerBlock;
  if (PointBlocks[PointBlock].Used + points.size() > PointBlocks[PointBlock].Capacity) {
    // The next block, kept or new, with room for the figure's points.
    if (PointBlocks[PointBlock].Used != 0) ++PointBlock;
    // A kept block may be too small for a large figure, in which case a bigger room takes its
    // place; move assignment frees the old one. It holds no points, so no recorded figure refers
    // to it.
    if (PointBlock == PointBlocks.size() || PointBlocks[PointBlock].Capacity < points.size()) {
      // A figure larger than a normal block gets a block of exactly its own size, which keeps its
      // points together.
      const std::size_t capacity = std::max(kPointsPerBlock, points.size());
      TRoom room(capacity * sizeof(CanvasPoint));
      room.Capacity = capacity;
      if (PointBlock == PointBlocks.size())
        PointBlocks.push_back(std::move(room));
      else
        PointBlocks[PointBlock] = std::move(room);
    }
  }
  TRoom& block = PointBlocks[PointBlock];
  // The position is stored as block and index before Used advances, so FirstPoint names the first
  // of the points copied below.
  figure.PointBlock = static_cast<std::uint32_t>(PointBlock);
  figure.FirstPoint = static_cast<std::uint32_t>(block.Used);
  figure.Count = static_cast<std::uint32_t>(points.size());
  std::copy(points.begin(), points.end(), block.Points() + block.Used);
  block.Used += points.size();
}

void TFigureList::Clear() {
  // Count alone says which figures exist, so resetting it is enough to drop them. The point blocks
  // need Used set to 0, as Add relies on the blocks after the one in use being empty.
  Count = 0;
  for (TRoom& block : PointBlocks) block.Used = 0;
  PointBlock = 0;
}

// A value other than the three constants clears nothing.
void TShowAllDoc::Clear(std::uint8_t which) {
  if (which == kClearAll || which == kClearBase) {
    BaseFigures.Clear();
    BaseTexts.clear();
  }
  if (which == kClearAll || which == kClearTop) {
    TopTexts.clear();
    TopFigures.Clear();
  }
}

void TShowAllDoc::Reset() {
  Clear(kClearAll);
  // A default-constructed list supplies the initial styles, so the header's member initialisers
  // remain their only source. A style member added later needs a line below, or it will survive
  // Reset.
  const TShowAllDoc fresh;
  PenWidth = fresh.PenWidth;
  PenColor = fresh.PenColor;
  BrushColor = fresh.BrushColor;
  BrushStyle = fresh.BrushStyle;
  FontSize = fresh.FontSize;
  FontPitch = fresh.FontPitch;
  FontCharset = fresh.FontCharset;
  FontName = fresh.FontName;
  FontColor = fresh.FontColor;
  FontStyle = fresh.FontStyle;
  PixelsPerInch = fresh.PixelsPerInch;
}

void TShowAllDoc::SetPenStyle(std::int32_t width, platform::TColor penColor, platform::TColor brushColor,
                              platform::BrushStyle brushStyle) {
  PenWidth = width;
  PenColor = penColor;
  BrushColor = brushColor;
  BrushStyle = brushStyle;
}

void TShowAllDoc::SetTextStyle(std::int32_t size, platform::TColor penColor, platform::TColor brushColor,
                               std::int32_t pixelsPerInch, std::uint8_t style, platform::TColor fontColor,
                               std::string_view name, std::uint8_t charset, platform::FontPitch pitch) {
  FontSize = size;
  // The pen and brush colours are shared with the figures, so figures added after this call take
  // them too. The pen width and brush style keep the values from SetPenStyle.
  PenColor = penColor;
  BrushColor = brushColor;
  PixelsPerInch = pixelsPerInch;
  FontStyle = style;
  FontColor = fontColor;
  FontName = std::string(name);
  FontCharset = charset;
  FontPitch = pitch;
}

void TShowAllDoc::ApplyStyle(TTextDraw& text) const {
  text.PenColor = PenColor;
  text.PenWidth = PenWidth;
  text.BrushColor = BrushColor;
  text.FontSize = FontSize;
  text.FontPitch = FontPitch;
  text.FontCharset = FontCharset;
  text.FontName = FontName;
  text.FontColor = FontColor;
  text.FontStyle = FontStyle;
  text.PixelsPerInch = PixelsPerInch;
}

void TShowAllDoc::AddFigure(std::uint8_t overlay, std::uint8_t kind, std::span<const CanvasPoint> points) {
  // PenStyle keeps its default, and the kind is passed separately because Add writes it into the
  // stored copy.
  TFigDraw style;
  style.PenColor = PenColor;
  style.PenWidth = PenWidth;
  style.BrushColor = BrushColor;
  style.BrushStyle = BrushStyle;
  (overlay == 1 ? TopFigures : BaseFigures).Add(style, kind, points);
}

void TShowAllDoc::AddLine(std::uint8_t overlay, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const CanvasPoint points[2] = {{x1, y1}, {x2, y2}};
  AddFigure(overlay, fkLine, points);
}

void TShowAllDoc::AddEllipse(std::uint8_t overlay, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2) {
  const CanvasPoint points[2] = {{x1, y1}, {x2, y2}};
  AddFigure(overlay, fkEllipse, points);
}

void TShowAllDoc::AddArc(std::uint8_t overlay, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  const CanvasPoint points[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  AddFigure(overlay, fkArc, points);
}

void TShowAllDoc::AddPolygon(std::uint8_t overlay, std::span<const CanvasPoint> points) {
  // The caller's points are copied into the list's blocks during this call, so the span need not
  // outlive it.
  AddFigure(overlay, fkPolygon, points);
}

void TShowAllDoc::AddText(std::uint8_t overlay, std::string_view text, std::int32_t x, std::int32_t y,
                          std::int32_t angle, std::uint8_t mirror) {
  // The reference is good only until the next append to the same vector, which may move the items;
  // it is used at once and not kept.
  TTextDraw& item = (overlay == 1 ? TopTexts : BaseTexts).emplace_back();
  ApplyStyle(item);
  item.Text = std::string(text);
  item.X = x;
  item.Y = y;
  item.Angle = angle;
  item.Mirror = mirror;
}

void TShowAllDoc::DrawAll(Canvas* canvas) const {
  if (canvas == nullptr) return;
  // The base texts come before the top figures, so a figure on the current layer can cover a text
  // of another layer.
  DrawFigures(*canvas, BaseFigures);
  DrawTexts(*canvas, BaseTexts);
  DrawFigures(*canvas, TopFigures);
  DrawTexts(*canvas, TopTexts);
}

}  // namespace board
