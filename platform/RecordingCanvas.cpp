/*
 * Turns canvas calls into text lines and, beside them, keeps a simple model of a drawing path.
 * Setters pass through the base class first and then log the resulting state, while the shape
 * calls only log their arguments. Between BeginPath and EndPath, MoveTo, LineTo, PolyBezierTo and
 * TextOut also add points to the path being built. EndPath hands those points over to the closed
 * path, which GetPath returns until FillPath uses it up or another BeginPath drops it.
 */
#include "platform/RecordingCanvas.h"

#include <string>

#include "platform/NullCanvas.h"

namespace platform {

namespace {

std::string Num(std::int64_t v) { return std::to_string(v); }

// Each point adds its two numbers after the name, so (1, 2) and (3, 4) under "Polyline" give
// "Polyline 1 2 3 4"; an empty span leaves the bare name.
std::string Points(const char* name, std::span<const CanvasPoint> points) {
  std::string line = name;
  for (const CanvasPoint& p : points) line += ' ' + Num(p.X) + ' ' + Num(p.Y);
  return line;
}

// The letters come in the fixed order B, I, U, S, so equal styles always give equal text: bold
// with underline is "BU". The dash keeps the field from being empty when none of these bits is
// set.
std::string StyleBits(std::uint8_t style) {
  std::string s;
  if (style & fsBold) s += 'B';
  if (style & fsItalic) s += 'I';
  if (style & fsUnderline) s += 'U';
  if (style & fsStrikeOut) s += 'S';
  return s.empty() ? "-" : s;
}

}  // namespace

// A value outside the listed styles falls out of the switch and is written as "?", so a bad cast
// still gives a readable line. The other switch-based overloads do the same.
const char* RecordingCanvas::Name(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return "Solid";
    case PenStyle::Dash: return "Dash";
    case PenStyle::Dot: return "Dot";
    case PenStyle::DashDot: return "DashDot";
    case PenStyle::DashDotDot: return "DashDotDot";
    case PenStyle::Clear: return "Clear";
    case PenStyle::InsideFrame: return "InsideFrame";
  }
  return "?";
}

const char* RecordingCanvas::Name(PenMode mode) {
  switch (mode) {
    case PenMode::Copy: return "Copy";
    case PenMode::Not: return "Not";
    case PenMode::Xor: return "Xor";
    case PenMode::NotXor: return "NotXor";
  }
  return "?";
}

const char* RecordingCanvas::Name(BrushStyle style) {
  switch (style) {
    case BrushStyle::Solid: return "Solid";
    case BrushStyle::Clear: return "Clear";
    case BrushStyle::Horizontal: return "Horizontal";
    case BrushStyle::Vertical: return "Vertical";
    case BrushStyle::FDiagonal: return "FDiagonal";
    case BrushStyle::BDiagonal: return "BDiagonal";
    case BrushStyle::Cross: return "Cross";
    case BrushStyle::DiagCross: return "DiagCross";
  }
  return "?";
}

const char* RecordingCanvas::Name(BkMode mode) { return mode == BkMode::Opaque ? "Opaque" : "Transparent"; }

const char* RecordingCanvas::Name(FontPitch pitch) {
  switch (pitch) {
    case FontPitch::Default: return "Default";
    case FontPitch::Variable: return "Variable";
    case FontPitch::Fixed: return "Fixed";
  }
  return "?";
}

std::string RecordingCanvas::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + '\n';
  return text;
}

// Writes all four pen attributes whichever one was set, so each Pen line can be read without the
// earlier ones. It reads the stored fields, which is why the setters call the base class before
// it.
void RecordingCanvas::LogPen() {
  Log("Pen " + Num(penColor_) + ' ' + Num(penWidth_) + ' ' + Name(penStyle_) + ' ' + Name(penMode_));
}

void RecordingCanvas::LogBrush() { Log("Brush " + Num(brushColor_) + ' ' + Name(brushStyle_)); }

void RecordingCanvas::SetPenColor(TColor color) {
  Canvas::SetPenColor(color);
  LogPen();
}
void RecordingCanvas::SetPenWidth(std::int32_t width) {
  Canvas::SetPenWidth(width);
  LogPen();
}
void RecordingCanvas::SetPenStyle(PenStyle style) {
  Canvas::SetPenStyle(style);
  LogPen();
}
void RecordingCanvas::SetPenMode(PenMode mode) {
  Canvas::SetPenMode(mode);
  LogPen();
}
void RecordingCanvas::SetBrushColor(TColor color) {
  Canvas::SetBrushColor(color);
  LogBrush();
}
void RecordingCanvas::SetBrushStyle(BrushStyle style) {
  Canvas::SetBrushStyle(style);
  LogBrush();
}

// The line is made from the argument, not from the stored font. The name is quoted because it may
// contain spaces.
void RecordingCanvas::SetFont(const CanvasFont& font) {
  Canvas::SetFont(font);
  Log("Font \"" + font.Name + "\" h=" + Num(font.Height) + " ppi=" + Num(font.PixelsPerInch) +
      " style=" + StyleBits(font.Style) + " esc=" + Num(font.Escapement) + " orient=" + Num(font.Orientation) +
      " color=" + Num(font.Color) + " pitch=" + Name(font.Pitch) + " charset=" + Num(font.Charset));
}

void RecordingCanvas::SetBkMode(BkMode mode) {
  Canvas::SetBkMode(mode);
  Log(std::string("BkMode ") + Name(mode));
}

void RecordingCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  Canvas::MoveTo(x, y);
  if (pathOpen_) path_.push_back({{x, y}, ptMoveTo});
  Log("MoveTo " + Num(x) + ' ' + Num(y));
}

void RecordingCanvas::LineTo(std::int32_t x, std::int32_t y) {
  Canvas::LineTo(x, y);
  if (pathOpen_) path_.push_back({{x, y}, ptLineTo});
  Log("LineTo " + Num(x) + ' ' + Num(y));
}

void RecordingCanvas::Polyline(std::span<const CanvasPoint> points) { Log(Points("Polyline", points)); }

void RecordingCanvas::PolyBezierTo(std::span<const CanvasPoint> points) {
  Canvas::PolyBezierTo(points);
  // Each curve takes three points, two controls and an end, so an incomplete last group is left
  // out: 7 points give 7 / 3 * 3 = 6. The base class still receives the full span, but the path
  // and the line get only the whole curves.
  const std::span<const CanvasPoint> used = points.first(points.size() / 3 * 3);
  if (pathOpen_)
    for (const CanvasPoint& p : used) path_.push_back({p, ptBezierTo});
  Log(Points("PolyBezierTo", used));
}

void RecordingCanvas::Polygon(std::span<const CanvasPoint> points) { Log(Points("Polygon", points)); }

void RecordingCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Log("Ellipse " + Num(x1) + ' ' + Num(y1) + ' ' + Num(x2) + ' ' + Num(y2));
}

void RecordingCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Log("Rectangle " + Num(x1) + ' ' + Num(y1) + ' ' + Num(x2) + ' ' + Num(y2));
}

void RecordingCanvas::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                          std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  Log("Arc " + Num(x1) + ' ' + Num(y1) + ' ' + Num(x2) + ' ' + Num(y2) + ' ' + Num(x3) + ' ' + Num(y3) + ' ' +
      Num(x4) + ' ' + Num(y4));
}

void RecordingCanvas::Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                          std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  Log("Pie " + Num(x1) + ' ' + Num(y1) + ' ' + Num(x2) + ' ' + Num(y2) + ' ' + Num(x3) + ' ' + Num(y3) + ' ' +
      Num(x4) + ' ' + Num(y4));
}

void RecordingCanvas::RoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                std::int32_t ellipseWidth, std::int32_t ellipseHeight) {
  Log("RoundRect " + Num(x1) + ' ' + Num(y1) + ' ' + Num(x2) + ' ' + Num(y2) + ' ' + Num(ellipseWidth) + ' ' +
      Num(ellipseHeight));
}

// The bounding rectangle is not written, so two fills that differ only in it give the same line.
void RecordingCanvas::FloodFill(std::int32_t x, std::int32_t y, TColor border, const CanvasRect& /*within*/) {
  Log("FloodFill " + Num(x) + ' ' + Num(y) + ' ' + Num(border));
}

void RecordingCanvas::FillRect(const CanvasRect& r) {
  Log("FillRect " + Num(r.Left) + ' ' + Num(r.Top) + ' ' + Num(r.Right) + ' ' + Num(r.Bottom));
}

// The text goes last in the line and unescaped, so its spaces need no quoting. With a path open,
// the characters also leave outlines in it; otherwise the line is the only effect.
void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  Log("TextOut " + Num(x) + ' ' + Num(y) + ' ' + std::string(text));
  if (!pathOpen_) return;
  // Each character's outline, placed in its cell; the escapement is not applied here.
  const std::int32_t h = FixedTextExtent(font_, "x").Height;
  const std::vector<PathPoint> cell = {
      {{0, 0}, ptMoveTo}, {{kFixedCharWidth, 0}, ptLineTo}, {{kFixedCharWidth, h}, ptLineTo},
      {{0, h}, ptLineTo | ptCloseFigure}};
  const std::vector<PathPoint>& glyph = glyph_.empty() ? cell : glyph_;
  std::int32_t left = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips UTF-8 continuation bytes, which have 10 as their top bits, so a character of several
    // bytes gets one outline and one advance: of C3 A9, only C3 counts.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (text[i] != ' ')
      for (const PathPoint& p : glyph) path_.push_back({{left + p.Point.X, y + p.Point.Y}, p.Type});
    // A space reaches this step too, so it leaves a gap without an outline: with cells 8 wide, "a
    // b" at x = 10 puts its outlines at 10 and 26.
    left += kFixedCharWidth;
  }
}

CanvasSize RecordingCanvas::TextExtent(std::string_view text) const { return FixedTextExtent(font_, text); }

// Drops the closed path as well as any unfinished one, so GetPath returns nothing until the next
// EndPath.
void RecordingCanvas::BeginPath() {
  pathOpen_ = true;
  path_.clear();
  closed_.clear();
  Log("BeginPath");
}

void RecordingCanvas::EndPath() {
  // Without an open path the earlier closed one stays as it was, so a second EndPath does not
  // erase it; the line is logged either way.
  if (pathOpen_) closed_ = std::move(path_);
  pathOpen_ = false;
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
  path_.clear();
  Log("EndPath");
}

// Filling consumes the path: a caller that needs the points must call GetPath before this.
void RecordingCanvas::FillPath() {
  closed_.clear();
  Log("FillPath");
}

// The closed path is left as it is, so GetPath afterwards still returns the outline before
// widening.
void RecordingCanvas::WidenPath() { Log("WidenPath"); }

std::vector<PathPoint> RecordingCanvas::GetPath() const { return closed_; }

// The source canvas is not identified in the line; only the two rectangles are, destination first.
void RecordingCanvas::CopyRect(const CanvasRect& d, const Canvas&, const CanvasRect& s) {
  Log("CopyRect " + Num(d.Left) + ' ' + Num(d.Top) + ' ' + Num(d.Right) + ' ' + Num(d.Bottom) + " from " +
      Num(s.Left) + ' ' + Num(s.Top) + ' ' + Num(s.Right) + ' ' + Num(s.Bottom));
}

TColor RecordingCanvas::Pixel(std::int32_t, std::int32_t) const { return pixelAnswer_; }

}  // namespace platform
