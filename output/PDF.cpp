/*
 * Draws pages through the canvas interface and writes them out as a PDF 1.2 file. The drawing
 * calls do not touch the file: each records an item holding the colours, line width, cap and fill
 * mode in force at that moment. EndDoc then has each page turn its items into a content stream,
 * and adds the outline, the scripts and the cross-reference table. The table needs the byte offset
 * of each object, which is the bytes already handed to the file plus those still in the buffer.
 * The order is OpenFile, WriteHeader, AddPage with its drawing, and EndDoc last.
 */
#include "output/PDF.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>

#include "platform/NumberText.h"

namespace output {

namespace {

// How far a Bezier control point lies from the end of a quarter ellipse, as a fraction of the
// radius: 4/3 * (sqrt(2) - 1). With it one cubic curve follows a quarter turn closely.
constexpr Extended kBezier = 0.5522847498L;
constexpr std::string_view kEol = "\r\n";

// Decodes one UTF-8 character at `i`; a malformed byte is taken as U+FFFD.
char32_t NextChar(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The number of continuation bytes the lead byte announces, with 99 for a byte that cannot start
  // a character, such as a stray 0x80.
  std::size_t n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 99;
  if (n == 0) {
    ++i;
    return b;
  }
  // A sequence cut off by the end of the text counts as malformed too. Only one byte is consumed
  // here and in the loop below, so decoding picks up again at the very next byte and a valid
  // character after a broken one is kept.
  if (n == 99 || i + n >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte: five, four or three of them for one, two or three
  // continuation bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
  char32_t c = b & (0x3F >> n);
  for (std::size_t k = 1; k <= n; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (t & 0x3F);
  }
  i += n + 1;
  return c;
}

void AppendHex4(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

std::vector<unsigned> Utf16(std::string_view utf8) {
  std::vector<unsigned> units;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = NextChar(utf8, i);
    if (c >= 0x10000) {
      // Beyond 16 bits a character becomes a surrogate pair: U+1F600 leaves 0xF600, whose upper
      // ten bits give D83D and lower ten bits DE00.
      c -= 0x10000;
      units.push_back(0xD800 + static_cast<unsigned>(c >> 10));
      units.push_back(0xDC00 + static_cast<unsigned>(c & 0x3FF));
    } else {
      units.push_back(static_cast<unsigned>(c));
    }
  }
  return units;
}

std::string DateText(const TPDFDateTime& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second);
  return text;
}

// Colour components of 0 to 255 become PDF's 0 to 1, so 128 is written as "0.502". The operator in
// op brings its own leading space; FillRect relies on the text ending in the two letters of that
// operator.
std::string ColorString(std::int32_t r, std::int32_t g, std::int32_t b, const char* op) {
  std::string text;
  AppendCoord(text, r / 255.0L);
  text += ' ';
  AppendCoord(text, g / 255.0L);
  text += ' ';
  AppendCoord(text, b / 255.0L);
  text += op;
  return text;
}

// "x y m" or "x y l" (`op`), and "x1 y1 x2 y2 x3 y3 c", each ended, appended to a
// content stream.
void PutPoint(std::string& out, Extended x, Extended y, std::string_view op) {
  AppendCoord(out, x);
  out += ' ';
  AppendCoord(out, y);
  out += op;
  out += kEol;
}
void PutCurve(std::string& out, Extended x1, Extended y1, Extended x2, Extended y2, Extended x3, Extended y3) {
  for (Extended v : {x1, y1, x2, y2, x3}) {
    AppendCoord(out, v);
    out += ' ';
  }
  AppendCoord(out, y3);
  out += " c";
  out += kEol;
}

// FormatCoord by the number texts of platform/: the reference that the fast path
// of AppendCoord must agree with byte for byte, and the path it falls back to.
std::string SlowCoord(Extended value) {
  // Rounded at the fourth decimal first, so that a value that rounds to zero is
  // written "0" and never "0.0000" or "-0".
  const Extended rounded = static_cast<Extended>(platform::Round(value * 10000)) / 10000;
  return platform::FormatFloat("0.####", rounded == 0 ? 0 : value);
}

}  // namespace

void AppendCoord(std::string& out, Extended value) {
  // The text is the value rounded to four decimals. FormatFloat rounds the
  // decimal expansion (18 digits, then 15 significant digits, then four decimals,
  // halves away from zero); each of those steps moves a value of less than 10^9
  // by under 0.005 of the last shown digit, and none of them can carry it across a
  // half unless it lies that close to one. Away from halves (by more than 0.01)
  // the nearest integer to value * 10^4 is therefore the same digits, and near a
  // half the platform routine decides.
  const Extended scaled = std::fabs(value * 10000);
  // Below this bound, a value of 10^9, the scaled number fits the 64-bit integer used next. Larger
  // values, and NaN because it fails the comparison, go to SlowCoord.
  if (scaled < 1e13L) {
    const Extended whole = std::floor(scaled);
    const Extended part = scaled - whole;
    if (part < 0.49L || part > 0.51L) {
      std::uint64_t digits = static_cast<std::uint64_t>(whole) + (part > 0.5L ? 1 : 0);
      // Tested before the sign is written, so -0.00001 comes out as "0" and not as "-0".
      if (digits == 0) {
        out += '0';
        return;
      }
      if (value < 0) out += '-';
      char text[32];
      char* end = text + sizeof text;
      char* p = end;
      // The digits are split into a whole part and four decimals, then written backwards from the
      // end of the buffer. 12.5 is 125000 here: fraction 5000 and whole part 12.
      std::uint64_t fraction = digits % 10000;
      digits /= 10000;
      if (fraction != 0) {
        int places = 4;
        while (fraction % 10 == 0) fraction /= 10, --places;
        // The loop runs by the number of places left after trimming and not until the fraction is
        // used up, which keeps leading zeros: 0.05 has fraction 500, trimmed to 5 with two places,
        // and gives "05".
        for (int i = 0; i < places; ++i) *--p = static_cast<char>('0' + fraction % 10), fraction /= 10;
        *--p = '.';
      }
      // A do loop, so that a value below one still gets its "0" before the point.
      do *--p = static_cast<char>('0' + digits % 10), digits /= 10;
      while (digits != 0);
      out.append(p, static_cast<std::size_t>(end - p));
      return;
    }
  }
  out += SlowCoord(value);
}

std::string FormatCoord(Extended value) {
  std::string text;
  AppendCoord(text, value);
  return text;
}

std::string FormatGeneral(Extended value) {
  std::string text = platform::FloatToStr(value);
  // PDF has no exponent notation: values too small for the general form are
  // written in fixed notation instead.
  if (text.find('E') != std::string::npos) return platform::FormatFloat("0.##########", value);
  return text;
}

std::string EscapePdfLiteral(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out;
}

// Printable ASCII becomes a literal in parentheses. One character outside that range switches the
// whole text to big-endian UTF-16 in hexadecimal behind the byte order mark FEFF, so "é" is
// written <FEFF00E9>. The delimiters are part of the result.
std::string PdfTextString(std::string_view utf8) {
  bool plain = true;
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E) plain = false;
  }
  if (plain) return "(" + EscapePdfLiteral(utf8) + ")";
  std::string out = "<FEFF";
  for (unsigned u : Utf16(utf8)) AppendHex4(out, u);
  return out + ">";
}

std::string EscapeJavaScript(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x20 && b < 0x7F) {
      if (b == '\\' || b == '"') out += '\\';
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const std::size_t start = i;
    NextChar(utf8, i);
    for (unsigned u : Utf16(utf8.substr(start, i - start))) {
      out += "\\u";
      AppendHex4(out, u);
    }
  }
  return out;
}

std::string ToWinAnsi(std::string_view utf8) {
  // The characters of 0x80..0x9F in the Windows Western code page.
  static constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextChar(utf8, i);
    // In these two ranges the code page has the same numbers as Unicode, so the code point is the
    // byte. The rest is looked up in kHigh, where the position gives the byte: U+20AC is at 0 and
    // becomes 0x80. What is not found there, U+FFFD for a malformed byte included, becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    char mapped = '?';
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] != 0 && kHigh[k] == c) mapped = static_cast<char>(0x80 + k);
    out += mapped;
  }
  return out;
}

TPDFDateTime TPDFDateTime::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  // The C library counts years from 1900 and months from 0. The time is local, and DateText writes
  // it without a zone.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

// The result indexes both FontAscent and StandardFontNames, so the numbering here must follow the
// order of those tables. The two low style bits select one of four variants: "Courier" with style
// 3 is 8 + 3 = 11. The last two fonts have no variants, and an unknown name falls back to 0
// whatever its style.
std::int32_t StandardFontIndex(std::string_view name, std::uint8_t style) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::int32_t variant = (style & 1 ? 1 : 0) + (style & 2 ? 2 : 0);
  if (upper == "HELVETICA") return variant;
  if (upper == "TIMES NEW ROMAN") return 4 + variant;
  if (upper == "COURIER") return 8 + variant;
  if (upper == "SYMBOL") return 12;
  if (upper == "ZAPFDINGBATS") return 13;
  return 0;
}

// ---------------------------------------------------------------------------
// Outline entries

TPDFOutLines::TPDFOutLines(TPDF* owner, TPDFOutLines* parent, std::string title)
    : Owner(owner), Parent(parent), Title(std::move(title)) {}

// The parent owns the child. The returned pointer stays good when more children are added, since
// the vector moves its owning pointers and not the entries.
TPDFOutLines* TPDFOutLines::AddChild(std::string title) {
  Children.push_back(std::make_unique<TPDFOutLines>(Owner, this, std::move(title)));
  return Children.back().get();
}

// Divides by the scale of the page that is current at this moment, so it belongs before the next
// AddPage. Without a current page the values are stored undivided.
void TPDFOutLines::SetDestination(Extended x, Extended y) {
  const TPDFPage* page = Owner->CurrentPage();
  const Extended scale = page != nullptr ? page->GetScale() : 1;
  DestX = x / scale;
  DestY = y / scale;
}

// ---------------------------------------------------------------------------
// Page items


TPDFPage::TPDFPage(TPDF* document, std::int32_t objectNumber, std::string title, TPDFOutLines* outline)
    : Document(document),
      ObjectNumber(objectNumber),
      Scale(document->Resolution / 72.0L),
      Title(std::move(title)),
      OutLine(outline) {}

TPDFPage::~TPDFPage() = default;

void TPDFPage::SetColor(std::int32_t r, std::int32_t g, std::int32_t b) {
  SetFillColor(r, g, b);
  SetStrokeColor(r, g, b);
}
// Keeps the text of the last colour, because formatting three numbers for each repeated colour
// would be wasted work. The test for an empty text covers the first call, when the remembered
// components may happen to equal the new ones without any text having been made.
const std::string& TPDFPage::MemoColor(ColorMemo& memo, std::int32_t r, std::int32_t g, std::int32_t b,
                                       const char* op) {
  if (r != memo.R || g != memo.G || b != memo.B || memo.Text.empty()) {
    memo.Text = ColorString(r, g, b, op);
    memo.R = r, memo.G = g, memo.B = b;
  }
  return memo.Text;
}
void TPDFPage::SetFillColor(std::int32_t r, std::int32_t g, std::int32_t b) {
  FillColor = MemoColor(FillMemo, r, g, b, " rg");
}
void TPDFPage::SetStrokeColor(std::int32_t r, std::int32_t g, std::int32_t b) {
  StrokeColor = MemoColor(StrokeMemo, r, g, b, " RG");
}
// Scale is Resolution / 72, taken over when the page is constructed, so this turns canvas units
// into points: at 600 units to the inch, 25 units are 3 points.
void TPDFPage::SetLineWidth(Extended width) { LineWidth = width / Scale; }
void TPDFPage::SetFont(std::string name, std::uint8_t style, Extended size) {
  FontName = std::move(name);
  FontStyle = style;
  FontSize = size;
}

// Items hold an index into ColorTexts in place of the text itself. Texts are added at the end and
// not removed, so indices given out earlier keep their meaning until Write looks them up.
std::uint32_t TPDFPage::ColorIndex(const std::string& text) {
  // A page uses few colours, and most items the colour of the one before.
  for (std::size_t i = ColorTexts.size(); i-- > 0;)
    if (ColorTexts[i] == text) return static_cast<std::uint32_t>(i);
  ColorTexts.push_back(text);
  return static_cast<std::uint32_t>(ColorTexts.size() - 1);
}

// Takes a snapshot of the drawing state, so changing a colour or width later does not alter items
// already recorded. The caller fills in whatever its kind needs: a text its font and text index, a
// shape its values.
TPDFPage::Item& TPDFPage::NewItem(std::uint8_t kind) {
  const std::uint32_t fill = ColorIndex(FillColor);
  const std::uint32_t stroke = ColorIndex(StrokeColor);
  // A full block is left alone and a new one begun, so a block never grows past its reserve and
  // its items are not copied. The reference returned here stays valid for the same reason.
  if (Items.empty() || Items.back().size() == Items.back().capacity()) Items.emplace_back().reserve(4096);
  Item& item = Items.back().emplace_back();
  ++ItemCount;
  item.Kind = kind;
  item.Fill = fill;
  item.Stroke = stroke;
  item.Width = LineWidth;
  item.Cap = LineCap;
  item.FillMode = FillMode;
  return item;
}

Extended* TPDFPage::NewValues(std::size_t count) {
  constexpr std::size_t kBlock = 1 << 16;
  // A request that does not fit the rest of the block starts a new one, and the remaining room
  // stays unused, because the values of one item must lie side by side. More than 65536 values get
  // a block of exactly their own size.
  if (Values.empty() || Values.back().capacity() - Values.back().size() < count)
    Values.emplace_back().reserve(std::max(kBlock, count));
  std::vector<Extended>& block = Values.back();
  block.resize(block.size() + count);  // within the block's capacity: earlier values stay where they are
  ValueCount += count;
  return block.data() + block.size() - count;
}

// The order of the values is an agreement with Write, which reads them by position according to
// the kind. A change to one of the lists below needs the same change in the matching case there.
void TPDFPage::AddItem(std::uint8_t kind, std::initializer_list<Extended> values) {
  Item& item = NewItem(kind);
  Extended* v = NewValues(values.size());
  std::copy(values.begin(), values.end(), v);
  item.V = v;
  item.Count = values.size();
}

void TPDFPage::TextOut(std::string_view text, Extended x, Extended y, Extended angle) {
  Item& item = NewItem(0);
  item.FontIndex = StandardFontIndex(FontName, FontStyle);
  const Extended z = FontSize;
  const Extended e = FontAscent[item.FontIndex] * z / 1000;
  const Extended t = angle * std::numbers::pi_v<Extended> / 180;
  const Extended sn = std::sin(t), cs = std::cos(t);
  // The caller gives the top of the text while PDF places its baseline, so the origin moves by the
  // ascent along the text's own downward direction. With e = 9, upright text goes 9 points down
  // the page; text turned by 90 degrees goes 9 points to the right instead.
  const Extended X = x / Scale + sn * e;
  const Extended Y = Height - y / Scale - cs * e;
  item.Text = static_cast<std::uint32_t>(TextItems.size());
  TextItem& words = TextItems.emplace_back();
  for (Extended v : {z * cs, z * sn, -z * sn, z * cs, X, Y}) {
    AppendCoord(words.Matrix, v);
    words.Matrix += ' ';
  }
  words.Matrix += "Tm";
  words.Text = ToWinAnsi(text);
  HasText = true;
}

void TPDFPage::Line(Extended x1, Extended y1, Extended x2, Extended y2) {
  AddItem(1, {ToX(x1), ToY(y1), ToX(x2), ToY(y2)});
}
// Same values as Line under a kind of its own: Write leaves out the fill colour for it.
void TPDFPage::PinLine(Extended x1, Extended y1, Extended x2, Extended y2) {
  AddItem(7, {ToX(x1), ToY(y1), ToX(x2), ToY(y2)});
}
void TPDFPage::Rectangle(Extended x1, Extended y1, Extended x2, Extended y2) {
  AddItem(4, {ToX(x1), ToY(y1), ToX(x2), ToY(y2)});
}
void TPDFPage::RoundRect(Extended x1, Extended y1, Extended x2, Extended y2, Extended cw, Extended ch) {
  AddItem(5, {ToX(x1), ToY(y1), ToX(x2), ToY(y2), cw, ch});
}
void TPDFPage::Ellipse(Extended cx, Extended cy, Extended rx, Extended ry) {
  AddItem(3, {ToX(cx), ToY(cy), rx, ry});
}
void TPDFPage::Arc(Extended cx, Extended cy, Extended rx, Extended ry, Extended a1, Extended a2) {
  AddItem(2, {ToX(cx), ToY(cy), rx, ry, a1, a2});
}
void TPDFPage::Pie(Extended cx, Extended cy, Extended x2, Extended y2, Extended r, Extended a1, Extended a2) {
  AddItem(8, {ToX(cx), ToY(cy), ToX(x2), ToY(y2), r, a1, a2});
}
// Stores the points as x, y pairs in one run, so Count is twice the number of points. An empty
// list still records an item, and Write checks Count before it reads the values.
void TPDFPage::Polygon(std::span<const TPDFPoint> points) {
  Item& item = NewItem(6);
  Extended* v = NewValues(points.size() * 2);
  item.V = v;
  item.Count = points.size() * 2;
  for (const TPDFPoint& p : points) {
    *v++ = ToX(p.X);
    *v++ = ToY(p.Y);
  }
}

// --- the canvas interface

namespace {
// Red sits in the low byte: 0x336699 gives red 0x99, green 0x66 and blue 0x33.
void ColorBytes(platform::TColor c, std::int32_t& r, std::int32_t& g, std::int32_t& b) {
  r = static_cast<std::int32_t>(c & 0xFF);
  g = static_cast<std::int32_t>((c >> 8) & 0xFF);
  b = static_cast<std::int32_t>((c >> 16) & 0xFF);
}
// The angle of the ray from the centre through a point, in degrees, counter-clockwise on screen.
Extended RayAngle(Extended cx, Extended cy, std::int32_t x, std::int32_t y) {
  // Canvas y grows downwards, hence cy - y: a point straight above the centre is at 90 degrees.
  // The result lies between -180 and 180.
  return std::atan2(cy - y, x - cx) * 180 / std::numbers::pi_v<Extended>;
}
}  // namespace

void TPDFPage::SetPenColor(platform::TColor color) {
  Canvas::SetPenColor(color);
  std::int32_t r, g, b;
  ColorBytes(color, r, g, b);
  SetStrokeColor(r, g, b);
}
void TPDFPage::SetPenWidth(std::int32_t width) {
  Canvas::SetPenWidth(width);
  SetLineWidth(width);
}
void TPDFPage::SetBrushColor(platform::TColor color) {
  Canvas::SetBrushColor(color);
  std::int32_t r, g, b;
  ColorBytes(color, r, g, b);
  SetFillColor(r, g, b);
}
void TPDFPage::SetBrushStyle(platform::BrushStyle style) {
  Canvas::SetBrushStyle(style);
  // Clear makes Write stroke the outline alone. Every other brush style, patterns included, fills
  // with the plain brush colour and strokes.
  SetFillMode(style == platform::BrushStyle::Clear ? 0 : 1);
}
void TPDFPage::SetFont(const platform::CanvasFont& font) {
  Canvas::SetFont(font);
  // The sign of the height is dropped and canvas units become points: at 600 units to the inch a
  // height of -100 gives 100 / 8.333 = 12.
  const Extended size = std::abs(font.Height) / Scale;
  SetFont(font.Name, font.Style, size);
}
platform::CanvasRect TPDFPage::ClipRect() const {
  // The page size is kept in points. The canvas reports it in its own units with the fraction cut
  // off, so 595 points at 600 units to the inch become 4958.
  return {0, 0, static_cast<std::int32_t>(Width * Scale), static_cast<std::int32_t>(Height * Scale)};
}
void TPDFPage::LineTo(std::int32_t x, std::int32_t y) {
  // The start is read from penPos_ before the base class handles the move. This method does not
  // set penPos_ itself.
  Line(penPos_.X, penPos_.Y, x, y);
  Canvas::LineTo(x, y);
}
void TPDFPage::Polyline(std::span<const platform::CanvasPoint> points) {
  // Each segment becomes an item of its own with its own stroke. Starting at 1 makes an empty list
  // or a single point draw nothing.
  for (std::size_t i = 1; i < points.size(); ++i)
    Line(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
}
void TPDFPage::Polygon(std::span<const platform::CanvasPoint> points) {
  std::vector<TPDFPoint> list;
  list.reserve(points.size());
  for (const auto& p : points) list.push_back({static_cast<Extended>(p.X), static_cast<Extended>(p.Y)});
  Polygon(std::span<const TPDFPoint>(list));
}
void TPDFPage::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // One operand is widened before each addition or subtraction, so corners near the ends of the
  // 32-bit range do not overflow. The absolute difference allows the corners in either order.
  Ellipse((x1 + static_cast<Extended>(x2)) / 2, (y1 + static_cast<Extended>(y2)) / 2,
          std::abs(x2 - static_cast<Extended>(x1)) / 2, std::abs(y2 - static_cast<Extended>(y1)) / 2);
}
void TPDFPage::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // The casts choose the Extended overload. With plain integers the call would come back to this
  // method and never end.
  Rectangle(static_cast<Extended>(x1), static_cast<Extended>(y1), static_cast<Extended>(x2),
            static_cast<Extended>(y2));
}
// The first two points span the bounding box, the other two only give directions from its centre
// and need not lie on the curve. Equal directions mean the whole ellipse, as their difference
// alone would give an empty arc.
void TPDFPage::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                   std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  const Extended cx = (x1 + static_cast<Extended>(x2)) / 2, cy = (y1 + static_cast<Extended>(y2)) / 2;
  const Extended rx = std::abs(x2 - static_cast<Extended>(x1)) / 2, ry = std::abs(y2 - static_cast<Extended>(y1)) / 2;
  const Extended a = RayAngle(cx, cy, x3, y3), b = RayAngle(cx, cy, x4, y4);
  // Counter-clockwise on screen from a to b is clockwise on the page from -b to -a.
  if (a == b) {
    Arc(cx, cy, rx, ry, 0, 360);
  } else {
    // Example: from the right (a = 0) to the top (b = 90) is passed on as -90 to 0. ArcPath counts
    // angles clockwise, so it starts at the top and runs a quarter turn to the right, which is the
    // same arc.
    Arc(cx, cy, rx, ry, -b, -a);
  }
}
void TPDFPage::Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                   std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  const Extended cx = (x1 + static_cast<Extended>(x2)) / 2, cy = (y1 + static_cast<Extended>(y2)) / 2;
  const Extended r = std::abs(x2 - static_cast<Extended>(x1)) / 2;
  const Extended a = RayAngle(cx, cy, x3, y3), b = RayAngle(cx, cy, x4, y4);
  const Extended t = -a * std::numbers::pi_v<Extended> / 180;
  // Two equal rays stand for a full turn, so the end is put 360 degrees after the start instead of
  // on it.
  Pie(cx, cy, cx + r * std::cos(t), cy + r * std::sin(t), r, -b, a == b ? 360 - b : -a);
}
void TPDFPage::RoundRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t w,
                         std::int32_t h) {
  RoundRect(static_cast<Extended>(x1), static_cast<Extended>(y1), static_cast<Extended>(x2),
            static_cast<Extended>(y2), static_cast<Extended>(w), static_cast<Extended>(h));
}
// Fills whatever the current pen and brush style are, by setting the state for one Rectangle and
// putting it back. That works because the item has copied the state by the time Rectangle returns.
void TPDFPage::FillRect(const platform::CanvasRect& rect) {
  const std::string stroke = StrokeColor;
  const Extended width = LineWidth;
  const std::uint8_t mode = FillMode;
  // The border takes the fill colour: the text ends in "rg", and exchanging those two letters for
  // "RG" makes it the stroke operator. "1 0 0 rg" becomes "1 0 0 RG".
  StrokeColor = FillColor.substr(0, FillColor.size() - 2) + "RG";
  LineWidth = 0;
  FillMode = 1;
  Rectangle(static_cast<Extended>(rect.Left), static_cast<Extended>(rect.Top), static_cast<Extended>(rect.Right),
            static_cast<Extended>(rect.Bottom));
  StrokeColor = stroke;
  LineWidth = width;
  FillMode = mode;
}
void TPDFPage::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  // PDF paints glyphs with the fill colour, so the font's colour takes its place for this one
  // item. Restoring the text is enough: FillMemo stays at the font's colour, but it merely pairs a
  // colour with its text and does not say which one is current.
  const std::string fill = FillColor;
  std::int32_t r, g, b;
  ColorBytes(font_.Color, r, g, b);
  SetFillColor(r, g, b);
  // Escapement is in tenths of a degree, so 900 is a quarter turn.
  TextOut(text, x, y, font_.Escapement / 10.0L);
  FillColor = fill;
}

// --- writing a page

namespace {

// Appends one arc piece as a single Bezier curve, from beta over sweep, both in radians. Angles
// run clockwise on the page, as the sine is subtracted from Y. The first piece also moves to its
// start; later ones continue from the current point.
void ArcPiece(std::string& out, Extended X, Extended Y, Extended rx, Extended ry, Extended beta, Extended sweep,
              bool first) {
  // An empty sweep becomes a line to the point itself. The general formula below divides by the
  // sine of half the sweep, which is zero here.
  if (sweep == 0) {
    const Extended px = X + rx * std::cos(beta), py = Y - ry * std::sin(beta);
    if (first) PutPoint(out, px, py, " m");
    PutPoint(out, px, py, " l");
    return;
  }
  const Extended phi = sweep / 2, mu = beta + phi;
  const Extended c = std::cos(phi), s = std::sin(phi);
  const Extended L = 4 * (1 - c) / 3;
  // The four control points are laid out symmetrically about the angle 0 for a unit circle, then
  // turned to the middle angle mu. For a quarter turn c and s are 0.7071 and L is 0.3905, which
  // puts the second point at (1.0976, 0.3166).
  const Extended u[4][2] = {{c, s}, {c + L, s - L * c / s}, {c + L, -(s - L * c / s)}, {c, -s}};
  Extended p[4][2];
  for (int k = 0; k < 4; ++k) {
    p[k][0] = X + rx * (u[k][0] * std::cos(mu) + u[k][1] * std::sin(mu)) - 0.0001L;
    p[k][1] = Y + ry * (-u[k][0] * std::sin(mu) + u[k][1] * std::cos(mu)) - 0.0001L;
  }
  if (first) PutPoint(out, p[0][0], p[0][1], " m");
  PutCurve(out, p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1]);
}

void ArcPath(std::string& out, Extended X, Extended Y, Extended rx, Extended ry, Extended a1, Extended a2) {
  if (rx < 0) rx = 0;
  if (ry < 0) ry = 0;
  constexpr Extended kPi = std::numbers::pi_v<Extended>;
  Extended start = a1 * kPi / 180;
  Extended sweep = a2 * kPi / 180 - start;
  // An end before the start wraps round once: from 90 to 0 degrees is a sweep of 270. A span of 0
  // to 360 is left as a full turn.
  if (sweep < 0) sweep += 2 * kPi;
  bool first = true;
  // A sweep is at most one turn, so at most four quarter pieces come before the last.
  for (int guard = 0; sweep > kPi / 2 + 1e-12L && guard < 8; ++guard) {
    // One curve fits a quarter turn well but larger sweeps poorly, hence the split. The tolerance
    // in the loop condition stops rounding from leaving a tiny extra piece: a full turn takes
    // three quarters here and the fourth after the loop.
    ArcPiece(out, X, Y, rx, ry, start, kPi / 2, first);
    first = false;
    start += kPi / 2;
    sweep -= kPi / 2;
  }
  ArcPiece(out, X, Y, rx, ry, start, sweep, first);
}

void Put(std::string& out, std::string_view text) { out.append(text).append(kEol); }

}  // namespace

// Writes the page object, its resources, its fonts and its content stream, in that order. The page
// refers to the later objects by number, so their numbers are reserved before they are written.
// The page tree must have its number by now, since the page names it as its parent.
void TPDFPage::Write() {
  TPDF& doc = *Document;
  doc.BeginObject(ObjectNumber);
  doc.WriteString("/Type /Page");
  doc.WriteString("/Parent " + std::to_string(doc.GetPageTreeNumber()) + " 0 R");
  ResourcesNumber = doc.NewObjectNumber();
  ContentsNumber = doc.NewObjectNumber();
  doc.WriteString("/Resources " + std::to_string(ResourcesNumber) + " 0 R");
  doc.WriteString("/Contents [" + std::to_string(ContentsNumber) + " 0 R]");
  doc.WriteString("/MediaBox [0 0 " + std::to_string(Width) + " " + std::to_string(Height) + "]");
  doc.EndDict();
  doc.EndObject();

  // Distinct fonts in the order of first use.
  std::vector<std::int32_t> fonts;
  std::vector<std::int32_t> fontNumbers;
  for (const auto& block : Items) {
    for (const Item& item : block) {
      if (item.Kind != 0) continue;
      bool seen = false;
      for (std::int32_t f : fonts) seen = seen || f == item.FontIndex;
      if (!seen) fonts.push_back(item.FontIndex);
    }
  }
  doc.BeginObject(ResourcesNumber);
  doc.WriteString(" /ProcSet [/PDF ");
  if (HasText) doc.WriteString("/Text");
  doc.WriteString("]");
  if (HasText) {
    doc.WriteString("/Font <<");
    for (std::int32_t f : fonts) {
      // Only the number is reserved while the resources object is open. The font objects follow
      // once it is closed, because one object cannot be written inside another.
      fontNumbers.push_back(doc.NewObjectNumber());
      doc.WriteString("/TT" + std::to_string(f) + " " + std::to_string(fontNumbers.back()) + " 0 R");
    }
    doc.WriteString(">>");
  }
  doc.EndDict();
  doc.EndObject();
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    doc.BeginObject(fontNumbers[i]);
    doc.WriteString("/Type /Font");
    doc.WriteString("/Subtype /Type1");
    doc.WriteString("/Encoding /WinAnsiEncoding");
    doc.WriteString("/FirstChar 32");
    doc.WriteString("/LastChar 255");
    doc.WriteString(std::string("/BaseFont /") + StandardFontNames[fonts[i]]);
    doc.WriteString("/Name /TT" + std::to_string(fonts[i]));
    doc.EndDict();
    doc.EndObject();
  }

  // The whole stream is built in memory first, because its length stands in the dictionary ahead
  // of the data.
  std::string data;
  data.reserve(ItemCount * 80 + ValueCount * 8 + 16);
  Put(data, "q");
  // The line width of the item before, whose text most items repeat.
  Extended lastWidth = 0;
  std::string widthText = FormatGeneral(lastWidth) + " w";
  const auto putWidth = [&](Extended width) {
    // The formatted text is reused while the width stays the same, but the operator is still
    // written for each item.
    if (width != lastWidth) {
      lastWidth = width;
      widthText = FormatGeneral(width);
      widthText += " w";
    }
    Put(data, widthText);
  };
  const auto putCap = [&](std::int32_t cap) {
    if (cap >= 0 && cap <= 9) {
      data += static_cast<char>('0' + cap);
      data += " J";
      data += kEol;
    } else {
      Put(data, std::to_string(cap) + " J");
    }
  };
  for (const auto& block : Items) {
    for (const Item& it : block) {
      const Extended* v = it.V;
      const std::string& fill = ColorTexts[it.Fill];
      const std::string& stroke = ColorTexts[it.Stroke];
      const auto head = [&](bool cap) {
        Put(data, fill);
        Put(data, stroke);
        putWidth(it.Width);
        if (cap) putCap(it.Cap);
      };
      // "B" fills and strokes the path, "S" only strokes it.
      const char* close = it.FillMode == 1 ? "B" : "S";
      switch (it.Kind) {
        case 0: {
          const TextItem& words = TextItems[it.Text];
          // The size is in the text matrix; the font's own size is the page scale, so
          // that a text of size z stands z points tall.
          Put(data, "/TT" + std::to_string(it.FontIndex) + " " + FormatGeneral(Scale) + " Tf");
          Put(data, fill);
          Put(data, "BT");
          Put(data, words.Matrix);
          data += '(';
          data += EscapePdfLiteral(words.Text);
          data += ") Tj";
          data += kEol;
          Put(data, "ET");
          break;
        }
        case 1:
        case 7:
          if (it.Kind == 1) {
            head(true);
          } else {
            Put(data, stroke);
            putWidth(it.Width);
            putCap(it.Cap);
          }
          PutPoint(data, v[0], v[1], " m");
          PutPoint(data, v[2], v[3], " l");
          Put(data, "S");
          break;
        case 2:
          head(true);
          ArcPath(data, v[0], v[1], v[2], v[3], v[4], v[5]);
          Put(data, "S");
          break;
        case 3: {
          head(false);
          const Extended X = v[0], Y = v[1], rx = v[2], ry = v[3], k = kBezier;
          // Starts at the rightmost point and goes round by way of the top, the left and the
          // bottom in four quarter curves.
          PutPoint(data, X + rx, Y, " m");
          PutCurve(data, X + rx, Y + k * ry, X + k * rx, Y + ry, X, Y + ry);
          PutCurve(data, X - k * rx, Y + ry, X - rx, Y + k * ry, X - rx, Y);
          PutCurve(data, X - rx, Y - k * ry, X - k * rx, Y - ry, X, Y - ry);
          PutCurve(data, X + k * rx, Y - ry, X + rx, Y - k * ry, X + rx, Y);
          Put(data, close);
          break;
        }
        case 4: {
          head(false);
          // The re operator gets the lower left corner and a size. Sorting the corners makes width
          // and height positive whichever two opposite corners were given.
          const Extended x1 = std::min(v[0], v[2]), x2 = std::max(v[0], v[2]);
          const Extended y1 = std::min(v[1], v[3]), y2 = std::max(v[1], v[3]);
          for (Extended value : {x1, y1, x2 - x1, y2 - y1}) {
            AppendCoord(data, value);
            data += ' ';
          }
          data += "re";
          data += kEol;
          Put(data, close);
          break;
        }
        case 5: {
          head(false);
          const Extended x1 = std::min(v[0], v[2]), x2 = std::max(v[0], v[2]);
          const Extended y1 = std::min(v[1], v[3]), y2 = std::max(v[1], v[3]);
          const Extended rx = v[4] / 2, ry = v[5] / 2, k = kBezier;
          // Starts on the lower edge just after the left corner and runs counter-clockwise, with a
          // line for each side and a curve for each corner, back to the starting point.
          PutPoint(data, x1 + rx, y1, " m");
          PutPoint(data, x2 - rx, y1, " l");
          PutCurve(data, x2 - rx + k * rx, y1, x2, y1 + ry - k * ry, x2, y1 + ry);
          PutPoint(data, x2, y2 - ry, " l");
          PutCurve(data, x2, y2 - ry + k * ry, x2 - rx + k * rx, y2, x2 - rx, y2);
          PutPoint(data, x1 + rx, y2, " l");
          PutCurve(data, x1 + rx - k * rx, y2, x1, y2 - ry + k * ry, x1, y2 - ry);
          PutPoint(data, x1, y1 + ry, " l");
          PutCurve(data, x1, y1 + ry - k * ry, x1 + rx - k * rx, y1, x1 + rx, y1);
          Put(data, close);
          break;
        }
        case 6:
          head(false);
          if (it.Count >= 2) {
            PutPoint(data, v[0], v[1], " m");
            for (std::size_t i = 2; i + 1 < it.Count; i += 2) PutPoint(data, v[i], v[i + 1], " l");
            // Neither "S" nor "B" closes a path, so the last side is drawn back to the first point
            // explicitly.
            PutPoint(data, v[0], v[1], " l");
          }
          Put(data, close);
          break;
        case 8:
          Put(data, stroke);
          Put(data, fill);
          putWidth(it.Width);
          ArcPath(data, v[0], v[1], v[4], v[4], v[5], v[6]);
          PutPoint(data, v[0], v[1], " l");
          PutPoint(data, v[2], v[3], " l");
          Put(data, close);
          break;
        default:
          break;
      }
    }
  }
  Put(data, "Q");
  doc.BeginObject(ContentsNumber);
  // The end of line after the last operator is the one before "endstream", not data.
  doc.WriteString("/Length " + std::to_string(data.size() - kEol.size()));
  doc.EndDict();
  doc.WriteString("stream");
  doc.WriteBytes(data);
  doc.WriteString("endstream");
  doc.EndObject();
}

// ---------------------------------------------------------------------------
// The document

TPDF::TPDF() : Root(std::make_unique<TPDFOutLines>(this, nullptr, std::string())) {}

// Runs whether or not EndDoc got as far as its Commit, so a document given up halfway or ended by
// an exception goes through File.Discard.
TPDF::~TPDF() { Discard(); }

void TPDF::Discard() { File.Discard(); }

// Throws PdfFileError with the system's reason when the file cannot be opened. The buffer and
// Position start afresh, since object offsets are counted from the first byte of the file.
void TPDF::OpenFile() {
  if (!File.Open(FileName))
    throw PdfFileError("Cannot create file \"" + FileName + "\". " + std::strerror(File.ErrorCode()));
  Buffer.clear();
  Position = 0;
}

void TPDF::WriteHeader() { WriteString("%PDF-1.2"); }

// Makes the page and a top-level outline entry together, so Pages[i] and Root->Children[i] belong
// together; EndDoc pairs them by index. An entry added straight to Root would break that pairing.
// The document owns the page and the returned pointer stays good as more are added.
TPDFPage* TPDF::AddPage(std::string title) {
  const std::int32_t number = NewObjectNumber();
  TPDFOutLines* entry = Root->AddChild(title);
  Pages.push_back(std::make_unique<TPDFPage>(this, number, std::move(title), entry));
  Current = Pages.back().get();
  return Current;
}

// Numbers start at 1, and object n has its offset at Offsets[n - 1]. Reserving a number leaves
// that offset at 0 until BeginObject sets it, so each reserved number must also be written before
// the cross-reference table is.
std::int32_t TPDF::NewObjectNumber() {
  ++ObjectCount;
  Offsets.resize(static_cast<std::size_t>(ObjectCount), 0);
  return ObjectCount;
}

// A number of 0 or less is replaced by a new one, which the caller gets back through the
// reference. The offset is recorded before any of the object's text goes into the buffer: with
// 65600 bytes in the file and 40 waiting, the object starts at 65640.
void TPDF::BeginObject(std::int32_t& number) {
  if (number <= 0) number = NewObjectNumber();
  Offsets[static_cast<std::size_t>(number - 1)] = Position + static_cast<std::int64_t>(Buffer.size());
  WriteString(std::to_string(number) + " 0 obj");
  WriteString("<<");
}

void TPDF::WriteString(std::string_view line) {
  Buffer.append(line);
  Buffer.append(kEol);
  if (Buffer.size() >= (1u << 16)) Flush();
}

// Unlike WriteString this adds no end of line. Large data bypass the buffer, which is flushed
// first so that the bytes reach the file in order.
void TPDF::WriteBytes(std::string_view bytes) {
  if (bytes.size() < (1u << 16)) {
    Buffer.append(bytes);
    if (Buffer.size() >= (1u << 16)) Flush();
    return;
  }
  // A page's content stream goes to the file as it is, not through the buffer.
  Flush();
  File.Write(bytes);
  Position += static_cast<std::int64_t>(bytes.size());
}

void TPDF::Flush() {
  if (Buffer.empty()) return;
  File.Write(Buffer);
  // Position moves on exactly when the buffer is emptied, so Position + Buffer.size() stays the
  // true offset of the next byte.
  Position += static_cast<std::int64_t>(Buffer.size());
  Buffer.clear();
}

// Sets the sibling pointers that WriteOutlineEntry turns into /Prev and /Next, so it has to run
// before the children are written.
void TPDF::LinkChildren(TPDFOutLines& entry) {
  const std::size_t n = entry.Children.size();
  for (std::size_t i = 0; i < n; ++i) {
    entry.Children[i]->Previous = i > 0 ? entry.Children[i - 1].get() : nullptr;
    entry.Children[i]->Next = i + 1 < n ? entry.Children[i + 1].get() : nullptr;
  }
}

// Numbers the whole tree before any entry is written, since an entry refers to siblings and
// children that come later in the file.
void TPDF::NumberOutline(TPDFOutLines& entry) {
  entry.ObjectNumber = NewObjectNumber();
  entry.ActionNumber = NewObjectNumber();
  for (auto& child : entry.Children) NumberOutline(*child);
}

// Writes an entry and then, depth first, everything below it. pageNumber is the object number of
// the page, and is the same for all entries below that page's own entry.
void TPDF::WriteOutlineEntry(TPDFOutLines& entry, std::int32_t parentNumber, std::int32_t pageNumber) {
  std::int32_t number = entry.ObjectNumber;
  BeginObject(number);
  WriteString("/Title " + PdfTextString(entry.Title));
  WriteString("/Parent " + std::to_string(parentNumber) + " 0 R");
  if (!entry.Children.empty()) {
    WriteString("/First " + std::to_string(entry.Children.front()->ObjectNumber) + " 0 R");
    WriteString("/Last " + std::to_string(entry.Children.back()->ObjectNumber) + " 0 R");
  }
  if (entry.Previous != nullptr) WriteString("/Prev " + std::to_string(entry.Previous->ObjectNumber) + " 0 R");
  if (entry.Next != nullptr) WriteString("/Next " + std::to_string(entry.Next->ObjectNumber) + " 0 R");
  WriteString("/A " + std::to_string(entry.ActionNumber) + " 0 R");
  EndDict();
  EndObject();
  // Entries below a page get two actions here: go to a square of 200 units around the destination,
  // then run the word search. The actions of the page entries themselves are written by EndDoc.
  if (entry.Parent != Root.get()) {
    std::int32_t findWord = NewObjectNumber();
    std::int32_t action = entry.ActionNumber;
    const Extended x = entry.DestX, y = entry.DestY;
    BeginObject(action);
    WriteString("/S /GoTo /D [" + std::to_string(pageNumber) + " 0 R /FitR " + FormatGeneral(x - 100) + " " +
                FormatGeneral(y + 100) + " " + FormatGeneral(x + 100) + " " + FormatGeneral(y - 100) + " ]");
    WriteString("/Next " + std::to_string(findWord) + " 0 R");
    EndDict();
    EndObject();
    BeginObject(findWord);
    // The title is user data: a JavaScript string first, then a PDF literal.
    WriteString("/S /JavaScript /JS (" +
                EscapePdfLiteral("_FindWord(" + std::to_string(pageNumber - 1) + ", \"" +
                                 EscapeJavaScript(entry.Title) + "\");") +
                ")");
    EndDict();
    EndObject();
  }
  LinkChildren(entry);
  for (auto& child : entry.Children) WriteOutlineEntry(*child, entry.ObjectNumber, pageNumber);
}

// Writes everything that follows the header and commits the file. Nothing can be drawn after it,
// since each page's items are turned into its stream here.
void TPDF::EndDoc() {
  const std::int32_t n = GetPageCount();
  std::int32_t infoNumber = Info.ObjectNumber;
  BeginObject(infoNumber);
  Info.ObjectNumber = infoNumber;
  WriteString("/Title " + PdfTextString(Info.Title));
  WriteString("/Keywords " + PdfTextString(Info.Keywords));
  WriteString("/Creator " + PdfTextString(Info.Creator));
  WriteString("/Author " + PdfTextString(Info.Author));
  WriteString("/CreationDate (" + DateText(Info.CreationDate) + ")");
  EndDict();
  EndObject();

  // Comes before the pages are written: BeginObject settles PageTreeNumber, which each page needs
  // for its /Parent. The list of kids can already be written because AddPage reserved the page
  // numbers.
  BeginObject(PageTreeNumber);
  WriteString("/Type /Pages");
  WriteString("/Kids [");
  for (const auto& page : Pages) WriteString(std::to_string(page->ObjectNumber) + " 0 R");
  WriteString("]");
  WriteString("/Count " + std::to_string(n));
  EndDict();
  EndObject();

  for (const auto& page : Pages) page->Write();

  // A document without pages has no outline: its entries would name nothing.
  const bool outline = n > 0;
  std::int32_t rootNumber = 0;
  BeginObject(CatalogNumber);
  WriteString("/Type /Catalog");
  WriteString("/Pages " + std::to_string(PageTreeNumber) + " 0 R");
  WriteString("/PageLayout /SinglePage");
  if (outline) {
    // Reserved only when there are pages; rootNumber stays 0 otherwise and the outline block below
    // is skipped, which also keeps front() and back() off an empty list.
    rootNumber = NewObjectNumber();
    WriteString("/PageMode /UseOutlines");
    WriteString("/Outlines " + std::to_string(rootNumber) + " 0 R");
  }
  NamesNumber = NewObjectNumber();
  WriteString("/Names " + std::to_string(NamesNumber) + " 0 R");
  EndDict();
  EndObject();

  if (outline) {
    for (auto& page : Root->Children) NumberOutline(*page);
    BeginObject(rootNumber);
    WriteString("/First " + std::to_string(Root->Children.front()->ObjectNumber) + " 0 R");
    WriteString("/Last " + std::to_string(Root->Children.back()->ObjectNumber) + " 0 R");
    EndDict();
    EndObject();
    LinkChildren(*Root);
    for (std::size_t i = 0; i < Root->Children.size(); ++i)
      WriteOutlineEntry(*Root->Children[i], rootNumber, Pages[i]->ObjectNumber);
    // The action numbers were handed out by NumberOutline. Each page entry jumps to height 842 on
    // its page; the nulls keep the viewer's horizontal position and zoom.
    for (std::size_t i = 0; i < Root->Children.size(); ++i) {
      std::int32_t action = Root->Children[i]->ActionNumber;
      BeginObject(action);
      WriteString("/S /GoTo /D [" + std::to_string(Pages[i]->ObjectNumber) + " 0 R /XYZ null 842 null ]");
      EndDict();
      EndObject();
    }
  }

  BeginObject(NamesNumber);
  ScriptTreeNumber = NewObjectNumber();
  WriteString("/JavaScript " + std::to_string(ScriptTreeNumber) + " 0 R");
  EndDict();
  EndObject();
  BeginObject(ScriptTreeNumber);
  std::int32_t function = NewObjectNumber();
  // Document-level scripts are found through this name tree, so the viewer defines _FindWord on
  // opening the file. The outline actions call it by that name, and the two must stay the same.
  WriteString("/Names [ (_FindWord) " + std::to_string(function) + " 0 R]");
  EndDict();
  EndObject();
  BeginObject(function);
  // The text is already escaped for a PDF literal: each parenthesis has a backslash and line ends
  // are written as \r\n. The script selects the page's first word, then moves the selection to the
  // first word equal to the one sought, if there is one.
  WriteString(
      "/S /JavaScript /JS (function _FindWord\\(pageIndex, wordToFind\\){this.selectPageNthWord\\(pageIndex, "
      "0, bScroll=false\\);\\r\\nvar numWords = this.getPageNumWords\\(pageIndex\\);"
      "\\r\\nfor \\(var nWord = 0; nWord < numWords; nWord++\\)\\r\\n{\\r\\n    var matchWord = "
      "this.getPageNthWord\\(pageIndex, nWord, true\\);\\r\\n    if \\( matchWord == wordToFind\\)\\r\\n   "
      "{\\r\\n        this.selectPageNthWord\\(pageIndex, nWord, bScroll=false\\);\\r\\n        break;\\r\\n    "
      "}\\r\\n}})");
  EndDict();
  EndObject();

  // Taken before "xref" is written, as startxref must give the offset of that very word.
  XrefOffset = Position + static_cast<std::int64_t>(Buffer.size());
  WriteString("xref");
  // One more than the objects written, for the entry of object 0 that heads the list of free
  // objects. /Size in the trailer counts the same way.
  WriteString("0 " + std::to_string(ObjectCount + 1));
  WriteString("0000000000 65535 f");
  char entry[32];
  for (std::int32_t i = 0; i < ObjectCount; ++i) {
    // A table entry must be exactly 20 bytes: ten digits, a space, five digits, a space and the
    // letter make 18, and the line end adds two. Readers find an entry by its position, so the
    // width must not change.
    std::snprintf(entry, sizeof entry, "%010lld 00000 n", static_cast<long long>(Offsets[static_cast<std::size_t>(i)]));
    WriteString(entry);
  }
  WriteString("trailer");
  WriteString("<<");
  WriteString("/Size " + std::to_string(ObjectCount + 1));
  WriteString("/Root " + std::to_string(CatalogNumber) + " 0 R");
  WriteString("/Info " + std::to_string(Info.ObjectNumber) + " 0 R");
  WriteString(">>");
  WriteString("startxref");
  WriteString(std::to_string(XrefOffset));
  WriteString("%%EOF");
  // The rest of the buffer, with at least the trailer's end in it, has to reach the file before
  // Commit. If the file is not open or Commit fails, PdfFileError tells the caller that no
  // finished document was made.
  Flush();

  if (!File.IsOpen()) throw PdfFileError("Cannot write file \"" + FileName + "\": it is not open.");
  if (!File.Commit()) throw PdfFileError("Cannot write file \"" + FileName + "\". " + std::strerror(File.ErrorCode()));
}

}  // namespace output
