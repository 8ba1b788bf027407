#pragma once
// The canvas on a QImage through QPainter, for the windows (front and back images),
// printing and pictures. The image should be QImage::Format_RGB32: the pen modes Not,
// Xor and NotXor use QPainter's raster operations, which work on such images.
// Figures are drawn without antialiasing, as GDI draws them.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStaticText>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

class QPainter;
class QRect;

namespace platform {

// 0x00BBGGRR <-> QRgb (0xAARRGGBB, alpha 0xFF). A system colour converts as its low 24 bits.
QRgb ToQRgb(TColor color);
TColor FromQRgb(QRgb rgb);
inline QColor ToQColor(TColor color) { return QColor::fromRgb(ToQRgb(color)); }

// The QFont of a canvas font (family, pixel size from Height, style bits, pitch);
// escapement and colour are applied when drawing.
QFont ToQFont(const CanvasFont& font);

class QtCanvas : public Canvas {
 public:
  // Draws on `image`, which the caller owns and keeps alive. One painter stays open
  // across drawing calls (opening one per call dominated redraws); it is closed
  // before the image is read through Image(), Pixel or CopyRect, and by Flush.
  explicit QtCanvas(QImage& image);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // The image, with every drawing call so far finished in it.
  QImage& Image() const {
    Flush();
    return *image_;
  }
  // Closes the open painter, if any.
  void Flush() const;
  // Called as each drawing call begins to change the image: the window that
  // shows the image asks for its repaint there, so that nothing drawn stays off
  // the screen. Empty (the default): nothing is called.
  void SetDrawNotice(std::function<void()> notice) { drawNotice_ = std::move(notice); }

  CanvasRect ClipRect() const override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void Polyline(std::span<const CanvasPoint> points) override;
  void Lines(std::span<const CanvasPoint> ends) override;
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
  // The texts not yet kept in this face are measured over the cores, each thread
  // with a face it makes itself (a copy would share the face's engine data), and
  // kept as TextExtent keeps what it measures.
  void MeasureTextsAhead(std::span<const std::string_view> texts) const override;
  void BeginPath() override;
  void EndPath() override;
  void FillPath() override;
  void WidenPath() override;
  std::vector<PathPoint> GetPath() const override;
  void CopyRect(const CanvasRect& dest, const Canvas& source, const CanvasRect& sourceRect) override;
  TColor Pixel(std::int32_t x, std::int32_t y) const override;

 private:
  // The 32-bit pixels of the image being drawn on, to be set directly.
  struct TPixelRows {
    uchar* Bits;
    qsizetype Stride;
    int Width, Height;

    // Sets the pixels from (x1, y1) up to, not including, (x2, y2), clipped to the image.
    void Set(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, QRgb colour) const;
    // Sets the pixels the painter's one-pixel solid pen sets for the line drawn
    // alone (a board at its fit is millions of lines, and the painter's cost per
    // line and per pixel was most of their drawing); false, with nothing set,
    // unless both ends lie in the image (the painter clips its own way).
    bool Line(CanvasPoint from, CanvasPoint to, QRgb colour) const;
  };
  void SetUpPen(QPainter& painter) const;
  void SetUpBrush(QPainter& painter) const;
  void SetUpMode(QPainter& painter) const;
  void SetComposition(QPainter& painter, int mode) const;
  // The open painter, in its neutral state: no transform, source-over, no clip.
  QPainter& Painter();
  // The painter set up with mode, pen and brush for a closed figure in its GDI
  // bounding rectangle; null (nothing to draw) for a rectangle under 2 pixels.
  QPainter* FigurePainter(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, QRect& rect);
  // A one-pixel solid line along a row or a column, copied in the pen colour, written
  // straight into the image's pixels: the pixels the painter sets for it, without
  // its per-line cost (a board at its fit is millions of such lines). False, with
  // nothing drawn, for any other line, which the painter draws.
  bool AxisLine(CanvasPoint from, CanvasPoint to);
  // A rectangle along the axes, filled and outlined in one colour with a
  // one-pixel solid pen, written straight into the pixels as AxisLine writes (the
  // pads of a board are mostly such rectangles); false, with nothing drawn, for
  // any other polygon or style.
  bool AxisBox(std::span<const CanvasPoint> points);
  // The pixels from (x1, y1) up to, not including, (x2, y2), clipped to the image,
  // set to the pen colour; false when the image's pixels cannot be written.
  bool FillBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  // A small ellipse filled and outlined in one colour with a one-pixel solid pen
  // (a board's round pads at its fit), written straight into the pixels: the
  // painter's own pixels for an ellipse of that size, taken once from its drawing
  // on a small image of its own and kept, then set wherever the size is drawn. The
  // bounding rectangle is (x1, y1)-(x2, y2) in order, at least 2 pixels on each
  // side. False, with nothing drawn, for any other style, a larger size, or an
  // ellipse not wholly in the image.
  bool SolidEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  QImage* image_;
  mutable std::unique_ptr<QPainter> painter_;
  // The pixels the open painter draws into, taken as it opened (a later shallow
  // copy of the image must not move them away from the painter); nil while none
  // is open or when the image is not of 32-bit pixels.
  mutable uchar* bits_ = nullptr;
  // What the open painter was last given, so that a pen, brush or mode that did
  // not change is not built and set again for every figure; forgotten when the
  // painter closes, and by each call that sets the painter directly.
  struct TApplied {
    bool Pen = false;
    TColor PenColor = 0;
    std::int32_t PenWidth = 0;
    platform::PenStyle PenKind = platform::PenStyle::Solid;
    bool Brush = false;
    TColor BrushColor = 0;
    platform::BrushStyle BrushKind = platform::BrushStyle::Solid;
    int Composition = -1;
    bool Transformed = false;
  };
  mutable TApplied applied_;
  // Looked up by a string_view, with no string made for the look-up.
  struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using TTextMap = std::unordered_map<std::string, CanvasSize, TTextHash, std::equal_to<>>;
  // Text extents measured by face, for a few faces: a board measures the same pad
  // names and net names over and over as it draws, and a part's designator and
  // comment may be in different faces.
  struct TExtents {
    CanvasFont Font;
    TTextMap Texts;
  };
  mutable std::vector<TExtents> extents_;  // the face used last first
  // What is kept of the current face (made empty for a new face, or when full).
  TTextMap& KeptExtents() const;
  // The QFont of the canvas font and its ascent, kept while the face (name, height,
  // style and pitch) stays the same: a part or a sheet writes thousands of texts in
  // a few faces, and a QFont made afresh for each looks its face up again.
  struct TTextFace {
    CanvasFont Font;
    bool Valid = false;
    QFont Face;
    int Ascent = 0;
  };
  mutable TTextFace face_;
  const TTextFace& TextFace() const;
  // Upright texts laid out once by face: a redraw writes the same pin names and
  // numbers again and again, and each plain drawText shapes its string anew. A
  // laid-out text draws the same pixels as drawText at the face's ascent.
  struct TLaidOutTexts {
    CanvasFont Font;
    std::unordered_map<std::string, QStaticText, TTextHash, std::equal_to<>> Texts;
  };
  std::vector<TLaidOutTexts> laidOut_;  // the face used last first
  const QStaticText& LaidOutText(std::string_view text, const QString& string);
  // The pixels of the painter's solid ellipses by size (width << 16 | height of the
  // bounding rectangle): runs along rows, from the rectangle's top-left corner.
  struct TEllipseRun {
    std::int32_t Row, Left, Right;  // Right not included
  };
  struct TEllipseShape {
    bool Taken = false;   // drawn once by the painter
    bool Usable = false;  // false: its drawing strayed too far from the rectangle to be kept
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the box of the runs, far sides not included
    std::vector<TEllipseRun> Runs;
  };
  std::unordered_map<std::uint32_t, TEllipseShape> ellipses_;
  bool pathOpen_ = false;
  std::function<void()> drawNotice_;
  std::vector<PathPoint> path_;    // the path being built
  std::vector<PathPoint> closed_;  // the path closed by EndPath
  bool widened_ = false;           // FillPath fills the stroke's outline
};

}  // namespace platform
