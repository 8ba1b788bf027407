#pragma once
// The PDF 1.2 document writer that both editors draw their documents into. Pages
// keep their drawing items in memory; the file is written in one pass at the end
// (EndDoc) through a platform::AtomicFileWriter, so the target is replaced only
// when every byte is written. A page is also a drawing surface of the
// canvas interface, so code that draws through a canvas can draw into a page.
//
// Device units: y grows downward from the top of the page; one device unit is
// 72/Resolution points. Angles of Arc and Pie are in degrees measured from the x
// axis toward the device y axis (clockwise as seen on the page).

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "platform/Canvas.h"
#include "platform/Numerics.h"

namespace output {

using platform::Extended;

class TPDF;
class TPDFPage;

// A write or create failure of the document file; what() is the message to show.
class PdfFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The number texts of the file, always with a dot.
std::string FormatCoord(Extended value);   // at most four decimals, trailing zeros dropped
void AppendCoord(std::string& out, Extended value);  // FormatCoord's text appended
std::string FormatGeneral(Extended value);  // shortest form, up to 15 significant digits
// A literal string's content: every backslash, "(" and ")" preceded by a backslash.
std::string EscapePdfLiteral(std::string_view text);
// A text written as a PDF text string with its delimiters: "(...)" for printable
// ASCII, else a hexadecimal UTF-16BE string with a byte-order mark, so that
// outline titles and information values show their letters in any reader.
std::string PdfTextString(std::string_view utf8);
// A text as a double-quoted JavaScript string literal's content: backslash and
// double quote escaped, every character outside printable ASCII as \uXXXX.
std::string EscapeJavaScript(std::string_view utf8);
// A UTF-8 text in the bytes of the fonts' encoding (WinAnsiEncoding); a character
// that the encoding lacks becomes "?".
std::string ToWinAnsi(std::string_view utf8);

struct TPDFDateTime {
  std::int32_t Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
  static TPDFDateTime Now();
};

struct TPDFInfo {
  std::int32_t ObjectNumber = 0;
  std::string Title;
  std::string Author = "user";
  std::string Subject = "None";  // held, not written
  std::string Keywords = "@Halvorn";
  TPDFDateTime CreationDate = TPDFDateTime::Now();
  std::string Creator = "Zentrio";
};

// One outline (bookmark) entry; the writer's root holds the page entries.
class TPDFOutLines {
 public:
  TPDFOutLines(TPDF* owner, TPDFOutLines* parent, std::string title);
  TPDFOutLines(const TPDFOutLines&) = delete;
  TPDFOutLines& operator=(const TPDFOutLines&) = delete;

  // A new last child; the entry owns it.
  TPDFOutLines* AddChild(std::string title);
  // The target in device units of the current page (y measured upward from the
  // bottom of the page), stored in points.
  void SetDestination(Extended x, Extended y);

  const std::string& GetTitle() const { return Title; }
  std::int32_t GetChildCount() const { return static_cast<std::int32_t>(Children.size()); }
  TPDFOutLines* GetChild(std::int32_t index) const { return Children[static_cast<std::size_t>(index)].get(); }
  TPDFOutLines* GetParent() const { return Parent; }
  Extended GetDestinationX() const { return DestX; }
  Extended GetDestinationY() const { return DestY; }

 private:
  friend class TPDF;
  TPDF* Owner;
  TPDFOutLines* Parent;
  std::vector<std::unique_ptr<TPDFOutLines>> Children;
  std::string Title;
  std::int32_t ObjectNumber = 0;
  std::int32_t ActionNumber = 0;
  const TPDFOutLines* Next = nullptr;
  const TPDFOutLines* Previous = nullptr;
  Extended DestX = 0, DestY = 0;
};

// The standard fonts and the baseline offset of each (thousandths of the size).
inline constexpr const char* StandardFontNames[14] = {
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique", "Times-Roman",
    "Times-Bold", "Times-Italic", "Times-BoldItalic", "Courier", "Courier-Bold", "Courier-Oblique",
    "Courier-BoldOblique", "Symbol", "ZapfDingbats"};
inline constexpr std::int32_t FontAscent[14] = {728, 728, 728, 728, 613, 633, 613, 633, 693, 677, 694, 677, 1000, 1000};
// The index of the standard font that serves a font name and style bits (bit 0
// bold, bit 1 italic); unknown names give Helvetica.
std::int32_t StandardFontIndex(std::string_view name, std::uint8_t style);

struct TPDFPoint {
  Extended X, Y;
};

// One page: drawing state and the list of drawing items.
class TPDFPage : public platform::Canvas {
 public:
  TPDFPage(TPDF* document, std::int32_t objectNumber, std::string title, TPDFOutLines* outline);
  ~TPDFPage() override;

  void SetWidth(std::int32_t points) { Width = points; }
  void SetHeight(std::int32_t points) { Height = points; }
  void SetTitle(std::string title) { Title = std::move(title); }
  void SetColor(std::int32_t r, std::int32_t g, std::int32_t b);
  void SetFillColor(std::int32_t r, std::int32_t g, std::int32_t b);
  void SetStrokeColor(std::int32_t r, std::int32_t g, std::int32_t b);
  void SetLineWidth(Extended width);
  void SetLineCap(std::int32_t cap) { LineCap = cap; }
  void SetFillMode(std::uint8_t mode) { FillMode = mode; }
  void SetFont(std::string name, std::uint8_t style, Extended size);

  void TextOut(std::string_view text, Extended x, Extended y, Extended angle);
  void Line(Extended x1, Extended y1, Extended x2, Extended y2);
  void PinLine(Extended x1, Extended y1, Extended x2, Extended y2);
  void Rectangle(Extended x1, Extended y1, Extended x2, Extended y2);
  void RoundRect(Extended x1, Extended y1, Extended x2, Extended y2, Extended cornerWidth, Extended cornerHeight);
  void Ellipse(Extended cx, Extended cy, Extended rx, Extended ry);
  void Arc(Extended cx, Extended cy, Extended rx, Extended ry, Extended startAngle, Extended endAngle);
  void Pie(Extended cx, Extended cy, Extended x2, Extended y2, Extended radius, Extended startAngle,
           Extended endAngle);
  void Polygon(std::span<const TPDFPoint> points);

  std::int32_t GetObjectNumber() const { return ObjectNumber; }
  std::int32_t GetWidth() const { return Width; }
  std::int32_t GetHeight() const { return Height; }
  const std::string& GetTitle() const { return Title; }
  TPDFOutLines* GetOutLine() const { return OutLine; }
  Extended GetScale() const { return Scale; }
  std::size_t GetItemCount() const { return ItemCount; }

  // The canvas interface: pen colour and width stroke, brush colour fills (a clear
  // brush strokes only), the font's height in device units sizes the text.
  void SetPenColor(platform::TColor color) override;
  void SetPenWidth(std::int32_t width) override;
  void SetBrushColor(platform::TColor color) override;
  void SetBrushStyle(platform::BrushStyle style) override;
  void SetFont(const platform::CanvasFont& font) override;
  platform::CanvasRect ClipRect() const override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void Polyline(std::span<const platform::CanvasPoint> points) override;
  void Polygon(std::span<const platform::CanvasPoint> points) override;
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
           std::int32_t x4, std::int32_t y4) override;
  void Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
           std::int32_t x4, std::int32_t y4) override;
  void RoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t ellipseWidth,
                 std::int32_t ellipseHeight) override;
  void FillRect(const platform::CanvasRect& rect) override;
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
  platform::TColor Pixel(std::int32_t, std::int32_t) const override { return platform::clInvalid; }

 private:
  friend class TPDF;
  // A drawing item. Its colours are indexes into ColorTexts, its geometry (in
  // points) is Count values from V, and a text item's text and matrix are
  // TextItems[Text]: an item holds no memory of its own, as a page may have
  // millions. Items and values are kept in blocks that are filled and never moved.
  struct Item {
    // 0 text, 1 line, 2 arc, 3 ellipse, 4 rectangle, 5 rounded rectangle,
    // 6 polygon, 7 pin line, 8 pie.
    std::uint8_t Kind = 0;
    std::uint8_t FillMode = 1;
    std::int32_t Cap = 1;
    std::uint32_t Fill = 0, Stroke = 0;
    std::int32_t FontIndex = 0;
    std::uint32_t Text = 0;
    const Extended* V = nullptr;
    std::size_t Count = 0;
    Extended Width = 0;
  };
  struct TextItem {
    std::string Text, Matrix;
  };
  Extended ToX(Extended x) const { return x / Scale; }
  Extended ToY(Extended y) const { return Height - y / Scale; }
  Item& NewItem(std::uint8_t kind);
  // A new item with its geometry.
  void AddItem(std::uint8_t kind, std::initializer_list<Extended> values);
  // The index of a colour operator text in ColorTexts, added when new.
  std::uint32_t ColorIndex(const std::string& text);
  // The colour operator of r, g, b, kept for the last colour asked for each operator.
  struct ColorMemo {
    std::int32_t R = -1, G = -1, B = -1;
    std::string Text;
  };
  static const std::string& MemoColor(ColorMemo& memo, std::int32_t r, std::int32_t g, std::int32_t b,
                                      const char* op);
  // The page object, resources, fonts and content stream.
  void Write();

  TPDF* Document;
  std::int32_t ObjectNumber;
  std::int32_t ResourcesNumber = 0, ContentsNumber = 0;
  std::int32_t Height = 0, Width = 0;
  bool HasText = false;
  Extended Scale = 1;
  std::string FontName = "Helvetica";
  Extended FontSize = 8;
  std::uint8_t FontStyle = 0;
  std::string FillColor = "0 0 0 rg";
  std::string StrokeColor = "0 0 0 RG";
  Extended LineWidth = 0;
  std::int32_t LineCap = 1;
  std::uint8_t FillMode = 1;
  std::string Title;
  // Room for `count` values in the last block of Values.
  Extended* NewValues(std::size_t count);
  std::vector<std::vector<Item>> Items;
  std::vector<std::vector<Extended>> Values;
  std::size_t ItemCount = 0, ValueCount = 0;
  std::vector<TextItem> TextItems;
  std::vector<std::string> ColorTexts;
  ColorMemo FillMemo, StrokeMemo;
  TPDFOutLines* OutLine;
};

class TPDF {
 public:
  TPDF();
  ~TPDF();  // a document never ended leaves no file behind
  TPDF(const TPDF&) = delete;
  TPDF& operator=(const TPDF&) = delete;

  std::string FileName;
  TPDFInfo Info;
  std::int32_t Resolution = 72;

  // Opens a temporary file beside FileName. PdfFileError "Cannot create file ..."
  // when that cannot be done.
  void OpenFile();
  void WriteHeader();
  TPDFPage* AddPage(std::string title);
  // Writes the rest, closes the file and renames it into place; PdfFileError when
  // a write fails (the target is then left as it was).
  void EndDoc();

  TPDFPage* CurrentPage() const { return Current; }
  TPDFOutLines& OutLine() { return *Root; }
  std::int32_t GetPageCount() const { return static_cast<std::int32_t>(Pages.size()); }
  TPDFPage* GetPage(std::int32_t index) const { return Pages[static_cast<std::size_t>(index)].get(); }

  // Building blocks for the pages.
  std::int32_t NewObjectNumber();
  void BeginObject(std::int32_t& number);
  void EndDict() { WriteString(">>"); }
  void EndObject() { WriteString("endobj"); }
  void WriteString(std::string_view line);
  // Raw bytes (a stream's data).
  void WriteBytes(std::string_view bytes);
  std::int32_t GetPageTreeNumber() const { return PageTreeNumber; }

 private:
  void WriteOutlineEntry(TPDFOutLines& entry, std::int32_t parentNumber, std::int32_t pageNumber);
  void NumberOutline(TPDFOutLines& entry);
  void LinkChildren(TPDFOutLines& entry);
  void Flush();
  void Discard();

  std::int32_t PageTreeNumber = 0;
  std::int32_t CatalogNumber = 0;
  std::int32_t ObjectCount = 0;
  std::int32_t NamesNumber = 0;
  std::int32_t ScriptTreeNumber = 0;
  std::int64_t XrefOffset = 0;
  std::vector<std::int64_t> Offsets;
  std::vector<std::unique_ptr<TPDFPage>> Pages;
  std::unique_ptr<TPDFOutLines> Root;
  TPDFPage* Current = nullptr;
  platform::AtomicFileWriter File;
  std::string Buffer;
  std::int64_t Position = 0;
};

}  // namespace output
