#pragma once
// A canvas that draws nothing and writes every call as one text line, so tests can
// compare what was drawn exactly. Text metrics are the fixed ones of NullCanvas.h.
//
// Lines (numbers in decimal, colours as their 0x00BBGGRR value):
//   Pen <colour> <width> <style> <mode>      after any pen setter, e.g. "Pen 255 1 Solid Copy"
//   Brush <colour> <style>                   after any brush setter, e.g. "Brush 65280 Clear"
//   Font "<name>" h=<height> ppi=<n> style=<B|I|U|S or -> esc=<n> orient=<n> color=<c> pitch=<p> charset=<n>
//   BkMode <Transparent|Opaque>
//   MoveTo x y | LineTo x y | Polyline x y x y ... | Polygon x y ... | PolyBezierTo x y ...
//   Ellipse x1 y1 x2 y2 | Rectangle x1 y1 x2 y2 | Arc x1 y1 x2 y2 x3 y3 x4 y4
//   Pie x1 y1 x2 y2 x3 y3 x4 y4 | RoundRect x1 y1 x2 y2 w h | FloodFill x y <border colour>
//   FillRect l t r b | TextOut x y <text> | BeginPath | EndPath | FillPath | WidenPath
//   CopyRect l t r b from l t r b
// Queries (ClipRect, TextExtent, GetPath, Pixel, the getters) are not written.

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

class RecordingCanvas : public Canvas {
 public:
  // The size only answers ClipRect.
  explicit RecordingCanvas(std::int32_t width = 0, std::int32_t height = 0) : width_(width), height_(height) {}

  const std::vector<std::string>& Lines() const { return lines_; }
  // All lines, each ended by '\n'.
  std::string Text() const;
  void Clear() { lines_.clear(); }

  // What Pixel answers for every point; clInvalid until set.
  void SetPixelAnswer(TColor color) { pixelAnswer_ = color; }
  // The outline that a character traced into a path leaves, relative to the top-left
  // corner of its cell (unrotated). The default is the cell's rectangle: MoveTo (0, 0),
  // LineTo (8, 0), LineTo (8, h), LineTo|CloseFigure (0, h), h the text height.
  // Spaces leave nothing. An empty list goes back to the default.
  void SetGlyphPath(std::vector<PathPoint> glyph) { glyph_ = std::move(glyph); }

  void SetPenColor(TColor color) override;
  void SetPenWidth(std::int32_t width) override;
  void SetPenStyle(PenStyle style) override;
  void SetPenMode(PenMode mode) override;
  void SetBrushColor(TColor color) override;
  void SetBrushStyle(BrushStyle style) override;
  void SetFont(const CanvasFont& font) override;
  void SetBkMode(BkMode mode) override;

  CanvasRect ClipRect() const override { return {0, 0, width_, height_}; }
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void Polyline(std::span<const CanvasPoint> points) override;
  void PolyBezierTo(std::span<const CanvasPoint> points) override;
  void Polygon(std::span<const CanvasPoint> points) override;
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
           std::int32_t x4, std::int32_t y4) override;
  void Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
           std::int32_t x4, std::int32_t y4) override;
  void RoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t ellipseWidth,
                 std::int32_t ellipseHeight) override;
  void FillRect(const CanvasRect& rect) override;
  using Canvas::FloodFill;
  void FloodFill(std::int32_t x, std::int32_t y, TColor border, const CanvasRect& within) override;
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
  CanvasSize TextExtent(std::string_view text) const override;
  void BeginPath() override;
  void EndPath() override;
  void FillPath() override;
  void WidenPath() override;
  std::vector<PathPoint> GetPath() const override;
  void CopyRect(const CanvasRect& dest, const Canvas& source, const CanvasRect& sourceRect) override;
  TColor Pixel(std::int32_t x, std::int32_t y) const override;

  // Names used in the lines.
  static const char* Name(PenStyle style);
  static const char* Name(PenMode mode);
  static const char* Name(BrushStyle style);
  static const char* Name(BkMode mode);
  static const char* Name(FontPitch pitch);

 private:
  void Log(std::string line) { lines_.push_back(std::move(line)); }
  void LogPen();
  void LogBrush();

  std::int32_t width_, height_;
  std::vector<std::string> lines_;
  TColor pixelAnswer_ = clInvalid;
  std::vector<PathPoint> glyph_;
  bool pathOpen_ = false;
  std::vector<PathPoint> path_;     // the path being built
  std::vector<PathPoint> closed_;   // the path closed by EndPath
};

}  // namespace platform
