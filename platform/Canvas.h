#pragma once
// The drawing surface that model code draws on, in place of the VCL canvas and the
// GDI calls around it. Implementations: QPainter on an image (platform/qt), a
// recording canvas for tests (RecordingCanvas.h) and a null canvas (NullCanvas.h).
//
// Coordinates are pixels of the surface, y downward. Rectangles and bounding boxes
// follow GDI: the right column and the bottom row are not part of the figure.
// The canvas keeps its pen, brush, font and current position here; implementations
// read them when they draw. A setter stores its value; overriders call the base.
// Only ClipRect, FillRect, Ellipse and Pixel must be written by every canvas; the
// other calls do nothing by default, so a small test surface overrides what it uses.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Colour 0x00BBGGRR. A value whose high byte is 0xFF names a system colour by its low
// byte (a COLOR_ index); no canvas resolves it: the caller turns it into an RGB value
// before it sets it (a canvas given one anyway draws its low 24 bits).
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clInvalid = 0xFFFFFFFF;  // a pixel read outside the surface

constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr bool IsSystemColor(TColor color) { return (color >> 24) == 0xFF; }

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class BrushStyle : std::uint8_t { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

// How the pen and the brush of a figure combine with the surface (GDI ROP2). Text,
// FillRect and CopyRect always copy, as in GDI.
enum class PenMode : std::uint8_t {
  Copy,    // pen colour
  Not,     // inverted surface; the pen colour is not used
  Xor,     // pen colour xor surface
  NotXor,  // not (pen colour xor surface)
};

// Text background: Opaque fills each text's cell with the brush colour first.
enum class BkMode : std::uint8_t { Transparent, Opaque };

// Font style bits, as stored with texts.
enum FontStyleBits : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum class FontPitch : std::uint8_t { Default, Variable, Fixed };

// Windows MulDiv: a * b / c rounded to the nearest, halves away from zero; -1 when c is 0.
constexpr std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  std::int64_t n = static_cast<std::int64_t>(a) * b;
  std::int64_t d = c;
  if (d < 0) n = -n, d = -d;
  return static_cast<std::int32_t>(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d));
}

// A font as the VCL keeps it: Height is in pixels (negative: the character height
// without internal leading; positive: the cell height), Size in points at
// PixelsPerInch. Escapement turns the text's base line about the text's top-left
// corner, counter-clockwise on screen, in tenths of a degree; Orientation is kept
// beside it and drawn as the escapement.
struct CanvasFont {
  std::string Name = "Arial";
  std::int32_t Height = -11;
  std::int32_t PixelsPerInch = 96;
  std::uint8_t Style = 0;  // FontStyleBits
  FontPitch Pitch = FontPitch::Default;
  std::uint8_t Charset = 1;  // DEFAULT_CHARSET; kept, not used for drawing
  TColor Color = clBlack;
  std::int32_t Escapement = 0;
  std::int32_t Orientation = 0;

  std::int32_t Size() const { return -MulDiv(Height, 72, PixelsPerInch); }
  void SetSize(std::int32_t points) { Height = -MulDiv(points, PixelsPerInch, 72); }
  bool operator==(const CanvasFont&) const = default;
};

struct CanvasRect {
  std::int32_t Left, Top, Right, Bottom;  // pixels; Top is the upper row
};

struct CanvasPoint {
  std::int32_t X, Y;
  bool operator==(const CanvasPoint&) const = default;
};

struct CanvasSize {
  std::int32_t Width, Height;
  bool operator==(const CanvasSize&) const = default;
};

// Point types of a path, with the GDI values: a figure starts with a MoveTo point;
// Bezier points come in threes; CloseFigure is or-ed into the last point of a closed
// figure (the figure runs on from it to its first point).
enum PathPointType : std::uint8_t { ptCloseFigure = 1, ptLineTo = 2, ptBezierTo = 4, ptMoveTo = 6 };

struct PathPoint {
  CanvasPoint Point;
  std::uint8_t Type;  // PathPointType, CloseFigure or-ed in
  bool operator==(const PathPoint&) const = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Pen: colour, width in pixels (0 draws as 1), style, raster mode.
  virtual void SetPenColor(TColor color) { penColor_ = color; }
  virtual void SetPenWidth(std::int32_t width) { penWidth_ = width; }
  virtual void SetPenStyle(PenStyle style) { penStyle_ = style; }
  virtual void SetPenMode(PenMode mode) { penMode_ = mode; }
  // Brush: fills figures, FillRect, FillPath and the opaque text background.
  virtual void SetBrushColor(TColor color) { brushColor_ = color; }
  virtual void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
  // Font for TextOut, TextExtent and text traced into a path; the font colour is the text colour.
  virtual void SetFont(const CanvasFont& font) { font_ = font; }
  virtual void SetBkMode(BkMode mode) { bkMode_ = mode; }

  TColor GetPenColor() const { return penColor_; }
  std::int32_t GetPenWidth() const { return penWidth_; }
  PenStyle GetPenStyle() const { return penStyle_; }
  PenMode GetPenMode() const { return penMode_; }
  TColor GetBrushColor() const { return brushColor_; }
  BrushStyle GetBrushStyle() const { return brushStyle_; }
  const CanvasFont& GetFont() const { return font_; }
  BkMode GetBkMode() const { return bkMode_; }
  // The current position that MoveTo, LineTo and PolyBezierTo move.
  CanvasPoint PenPos() const { return penPos_; }

  // The area that drawing is clipped to.
  virtual CanvasRect ClipRect() const = 0;

  // Lines with the pen. LineTo draws from the current position and moves it there;
  // the end pixel is left out. Polyline joins the points and leaves the position alone.
  virtual void MoveTo(std::int32_t x, std::int32_t y) { penPos_ = {x, y}; }
  virtual void LineTo(std::int32_t x, std::int32_t y) { penPos_ = {x, y}; }
  virtual void Polyline(std::span<const CanvasPoint> /*points*/) {}
  // Separate lines, each from ends[2i] to ends[2i + 1], as MoveTo and LineTo of each
  // pair in turn draw them (an odd last point is left out); the current position is
  // left at the last end drawn to. A canvas may draw them in one step.
  virtual void Lines(std::span<const CanvasPoint> ends) {
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
      MoveTo(ends[i].X, ends[i].Y);
      LineTo(ends[i + 1].X, ends[i + 1].Y);
    }
  }
  // Cubic Bezier curves from the current position, three points each (two controls,
  // then the end, which becomes the current position); a count that is not a multiple
  // of three leaves the extra points out.
  virtual void PolyBezierTo(std::span<const CanvasPoint> points) {
    if (points.size() >= 3) penPos_ = points[points.size() / 3 * 3 - 1];
  }

  // Closed figures, outlined with the pen and filled with the brush.
  // Polygon: the points joined and closed, filled even-odd.
  virtual void Polygon(std::span<const CanvasPoint> /*points*/) {}
  // An ellipse in the bounding rectangle.
  virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  virtual void Rectangle(std::int32_t /*x1*/, std::int32_t /*y1*/, std::int32_t /*x2*/, std::int32_t /*y2*/) {}
  // An arc of the ellipse in the bounding rectangle (x1, y1)-(x2, y2), drawn with the
  // pen counter-clockwise on screen from the ray of the centre through (x3, y3) to the
  // ray through (x4, y4); the full ellipse when the two rays coincide.
  virtual void Arc(std::int32_t /*x1*/, std::int32_t /*y1*/, std::int32_t /*x2*/, std::int32_t /*y2*/,
                   std::int32_t /*x3*/, std::int32_t /*y3*/, std::int32_t /*x4*/, std::int32_t /*y4*/) {}
  // The wedge of the ellipse in the bounding rectangle between the rays through
  // (x3, y3) and (x4, y4), counter-clockwise on screen as for Arc, outlined with the
  // pen and filled with the brush.
  virtual void Pie(std::int32_t /*x1*/, std::int32_t /*y1*/, std::int32_t /*x2*/, std::int32_t /*y2*/,
                   std::int32_t /*x3*/, std::int32_t /*y3*/, std::int32_t /*x4*/, std::int32_t /*y4*/) {}
  // A rectangle whose corners are rounded by an ellipse ellipseWidth wide and
  // ellipseHeight high, outlined with the pen and filled with the brush.
  virtual void RoundRect(std::int32_t /*x1*/, std::int32_t /*y1*/, std::int32_t /*x2*/, std::int32_t /*y2*/,
                         std::int32_t /*ellipseWidth*/, std::int32_t /*ellipseHeight*/) {}
  // Fills the rectangle with the brush, without an outline, whatever the pen mode.
  virtual void FillRect(const CanvasRect& rect) = 0;
  // Fills with the brush the area around (x, y) that pixels of the border colour bound
  // (GDI's border flood fill), the fill kept within the box (right and bottom
  // excluded): the box's edge bounds it as the border colour does. Nothing when
  // (x, y) lies off the surface, outside the box or has that colour. A hatch brush
  // sets only the pixels of its pattern.
  virtual void FloodFill(std::int32_t /*x*/, std::int32_t /*y*/, TColor /*border*/, const CanvasRect& /*within*/) {}
  // The same over the whole surface.
  void FloodFill(std::int32_t x, std::int32_t y, TColor border) { FloodFill(x, y, border, ClipRect()); }

  // Text (UTF-8) in the font, its cell's top-left corner at (x, y), turned about that
  // point by the font's escapement.
  virtual void TextOut(std::int32_t /*x*/, std::int32_t /*y*/, std::string_view /*text*/) {}
  // Width and height of the text's cell in the font, unrotated.
  virtual CanvasSize TextExtent(std::string_view /*text*/) const { return {0, 0}; }
  // Measures ahead, in the font, texts that TextExtent is about to be asked for,
  // where the canvas keeps what it measures and can measure several at once (a
  // large board's thousands of designators, each new, as it opens); TextExtent
  // gives the same either way. Nothing by default.
  virtual void MeasureTextsAhead(std::span<const std::string_view> /*texts*/) const {}

  // Paths. BeginPath drops any earlier path and opens a new one; until EndPath, MoveTo,
  // LineTo, PolyBezierTo and TextOut (the outlines of the glyphs, transparent) go into
  // the path instead of onto the surface. GetPath gives the points of the path closed
  // by EndPath; FillPath closes its open figures, fills it even-odd with the brush and
  // drops it.
  virtual void BeginPath() {}
  virtual void EndPath() {}
  virtual void FillPath() {}
  // Turns the closed path into the outline of its stroke with the present pen (its
  // width, round ends), which the next FillPath fills; GetPath keeps the unwidened points.
  virtual void WidenPath() {}
  virtual std::vector<PathPoint> GetPath() const { return {}; }

  // Copies the source rectangle of another canvas (or of this one) into the
  // destination rectangle, scaled when the sizes differ.
  virtual void CopyRect(const CanvasRect& /*dest*/, const Canvas& /*source*/, const CanvasRect& /*sourceRect*/) {}

  // The colour of one pixel; clInvalid outside the surface.
  virtual TColor Pixel(std::int32_t x, std::int32_t y) const = 0;

 protected:
  TColor penColor_ = clBlack;
  std::int32_t penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  PenMode penMode_ = PenMode::Copy;
  TColor brushColor_ = clWhite;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  CanvasFont font_;
  BkMode bkMode_ = BkMode::Opaque;
  CanvasPoint penPos_ = {0, 0};
};

}  // namespace platform
