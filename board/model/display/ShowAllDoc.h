#pragma once
// The display list: figures and texts recorded in pixels while a board is drawn,
// then replayed onto a canvas with the objects of the current layer after all the
// others, so that the current layer is always on top. Colours are canvas colours
// (system colours already resolved by the drawing layer).

#include <cstdint>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "platform/Canvas.h"

namespace board {

// Kinds of recorded figures.
enum TFigKind : std::uint8_t {
  fkArc = 17,          // four points: the corners of the bounding square, then start and end
  fkLine = 20,         // pairs of points: the ends of lines of one style recorded one after another
  fkPolygonAlt = 22,   // replayed as a polygon; never recorded
  fkPolygon = 23,      // any number of points
  fkEllipse = 25,      // the two corners of its box
};

// One recorded figure: its pen and brush and where its points lie in the owning
// list's point store (figures are kept by value, their points side by side, so that
// recording a board costs no allocation per figure).
struct TFigDraw {
  platform::TColor PenColor = platform::clBlack;
  std::int32_t PenWidth = 1;                               // pixels
  platform::PenStyle PenStyle = platform::PenStyle::Solid;  // never set: always solid
  platform::TColor BrushColor = platform::clWhite;
  platform::BrushStyle BrushStyle = platform::BrushStyle::Solid;  // solid or clear
  std::uint8_t Kind = 0;                                   // TFigKind
  std::uint32_t FirstPoint = 0;                            // index into its block of the list's points
  std::uint32_t Count = 0;
  std::uint32_t PointBlock = 0;                            // which block of the list's points

  std::int32_t PointCount() const { return static_cast<std::int32_t>(Count); }
};

// Figures in drawing order with their points (pixels of the target surface). A
// large board records millions of figures in one pass: they are kept in blocks of
// a fixed size, so that the list grows without moving what it holds, and a list
// emptied for the next pass keeps its blocks. A figure's points lie in one block.
// The blocks are huge pages where the system grants them: the first pass of a
// process writes tens of megabytes, and page by page its faults cost more than
// the recording itself.
class TFigureList {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
  static constexpr std::size_t kFiguresPerBlock = kBlockBytes / sizeof(TFigDraw);
  static constexpr std::size_t kPointsPerBlock = kBlockBytes / sizeof(platform::CanvasPoint);

  std::size_t size() const { return Count; }
  bool empty() const { return Count == 0; }
  const TFigDraw& operator[](std::size_t i) const {
    return FigureBlocks[i / kFiguresPerBlock].Figures()[i % kFiguresPerBlock];
  }
  std::span<const platform::CanvasPoint> Points(const TFigDraw& figure) const {
    return {PointBlocks[figure.PointBlock].Points() + figure.FirstPoint, figure.Count};
  }

  // Appends a figure of the given style and kind with its points. A line of the
  // style of the line figure just before it joins that figure (a board at its fit
  // is millions of lines, most of them pour hatching of one colour).
  void Add(const TFigDraw& style, std::uint8_t kind, std::span<const platform::CanvasPoint> points);
  void Clear();

 private:
  // Room for a block's values, given back with it; its values are written before
  // they are read.
  class TRoom {
   public:
    TRoom() = default;
    explicit TRoom(std::size_t bytes);
    TRoom(TRoom&& other) noexcept;
    TRoom& operator=(TRoom&& other) noexcept;
    TRoom(const TRoom&) = delete;
    TRoom& operator=(const TRoom&) = delete;
    ~TRoom();

    TFigDraw* Figures() const { return static_cast<TFigDraw*>(Start); }
    platform::CanvasPoint* Points() const { return static_cast<platform::CanvasPoint*>(Start); }

    std::size_t Used = 0;      // values written
    std::size_t Capacity = 0;  // values it has room for

   private:
    void* Start = nullptr;
    std::size_t Bytes = 0;
    bool Large = false;  // a block of the system's, else of operator new
  };

  // Whether the line's ends were appended to the last figure, a line figure of that style.
  bool ExtendLines(const TFigDraw& style, std::span<const platform::CanvasPoint> points);

  std::vector<TRoom> FigureBlocks;  // kFiguresPerBlock each, filled in order; the last in use partly
  std::size_t Count = 0;
  // Point blocks hold kPointsPerBlock points, or one larger figure's; the block in
  // use is the last one with points, the ones after it are kept empty for reuse.
  std::vector<TRoom> PointBlocks;
  std::size_t PointBlock = 0;
};

struct TTextDraw {
  std::string Text;
  std::int32_t X = 0;      // pixel anchor: the top-left corner of the text's cell
  std::int32_t Y = 0;
  std::int32_t Angle = 0;  // 1/10000 degree
  platform::TColor PenColor = platform::clBlack;
  std::int32_t PenWidth = 1;
  std::uint8_t Mirror = 0;  // 1 = drawn as the left-right mirror image about the anchor
  platform::TColor BrushColor = platform::clWhite;
  std::int32_t FontSize = 0;  // points, as the font's Size
  platform::FontPitch FontPitch = platform::FontPitch::Default;
  std::uint8_t FontCharset = 1;
  std::string FontName;
  platform::TColor FontColor = platform::clBlack;
  std::uint8_t FontStyle = 0;  // platform::FontStyleBits
  std::int32_t PixelsPerInch = 96;
};

class TShowAllDoc {
 public:
  // Which lists Clear empties.
  static constexpr std::uint8_t kClearAll = 0;
  static constexpr std::uint8_t kClearBase = 1;
  static constexpr std::uint8_t kClearTop = 2;

  TShowAllDoc() = default;
  ~TShowAllDoc() { Clear(kClearAll); }
  TShowAllDoc(const TShowAllDoc&) = delete;
  TShowAllDoc& operator=(const TShowAllDoc&) = delete;

  // Empties the chosen lists.
  void Clear(std::uint8_t which);
  // Empties every list and takes the styles of a new list, keeping the storage.
  void Reset();

  // The pen and brush that the following figures take.
  void SetPenStyle(std::int32_t width, platform::TColor penColor, platform::TColor brushColor,
                   platform::BrushStyle brushStyle);
  // The font (and pen and brush colour) that the following texts take; size in points.
  void SetTextStyle(std::int32_t size, platform::TColor penColor, platform::TColor brushColor,
                    std::int32_t pixelsPerInch, std::uint8_t style, platform::TColor fontColor,
                    std::string_view name, std::uint8_t charset, platform::FontPitch pitch);

  // Each appends to the top lists when overlay is 1, else to the base lists.
  void AddLine(std::uint8_t overlay, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void AddEllipse(std::uint8_t overlay, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void AddArc(std::uint8_t overlay, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);
  void AddPolygon(std::uint8_t overlay, std::span<const platform::CanvasPoint> points);
  void AddText(std::uint8_t overlay, std::string_view text, std::int32_t x, std::int32_t y, std::int32_t angle,
               std::uint8_t mirror);

  // Replays base figures, base texts, top figures, then top texts. Nothing for nil.
  void DrawAll(platform::Canvas* canvas) const;

  using FigureList = TFigureList;
  using TextList = std::vector<TTextDraw>;
  const FigureList& GetBaseFigures() const { return BaseFigures; }
  const TextList& GetBaseTexts() const { return BaseTexts; }
  const TextList& GetTopTexts() const { return TopTexts; }
  const FigureList& GetTopFigures() const { return TopFigures; }

  std::int32_t GetPenWidth() const { return PenWidth; }
  platform::TColor GetPenColor() const { return PenColor; }
  platform::TColor GetBrushColor() const { return BrushColor; }
  platform::BrushStyle GetBrushStyle() const { return BrushStyle; }

 private:
  void AddFigure(std::uint8_t overlay, std::uint8_t kind, std::span<const platform::CanvasPoint> points);
  void ApplyStyle(TTextDraw& text) const;

  FigureList BaseFigures;  // objects not on the current layer
  TextList BaseTexts;
  TextList TopTexts;       // objects on the current layer
  FigureList TopFigures;
  std::int32_t PenWidth = 1;
  platform::TColor PenColor = platform::clBlack;
  platform::TColor BrushColor = platform::clWhite;
  platform::BrushStyle BrushStyle = platform::BrushStyle::Solid;
  std::int32_t FontSize = 0;
  platform::FontPitch FontPitch = platform::FontPitch::Default;
  std::uint8_t FontCharset = 1;
  std::string FontName;
  platform::TColor FontColor = platform::clBlack;
  std::uint8_t FontStyle = 0;
  std::int32_t PixelsPerInch = 96;
};

// Draws one text on a canvas in the canvas's font, its cell's top-left corner at the
// anchor (x, y), turned counter-clockwise on screen by angle (1/10000 degree). A
// mirrored text is traced into a path, mirrored about the anchor's vertical line,
// turned, and filled in the font colour.
void DrawRotatedText(platform::Canvas& canvas, std::string_view text, std::int32_t x, std::int32_t y,
                     std::int32_t angle, std::uint8_t mirror);

}  // namespace board
