// The sheet renderer on small sheets built here: the content stream of the page
// compared line by line with what each object must give. The view maps 100000
// world units to one point with the world origin at the page's bottom-left
// corner, so every PDF coordinate below is the world coordinate / 100000.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "output/PDF.h"
#include "schematic/editor/print/SchPDF.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic {
namespace {

using Lines = std::vector<std::string>;

// Binary mode keeps the "\r\n" pairs that PageContents searches for. A file that cannot be opened
// gives an empty string, which Draw turns into "no page".
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The content stream of each page, between its opening "q" and closing "Q".
std::vector<Lines> PageContents(const std::string& file) {
  std::vector<Lines> pages;
  std::size_t at = 0;
  // A page counts only when "q" stands alone on the stream's first line, so other streams in the
  // file are passed over.
  while ((at = file.find("stream\r\nq\r\n", at)) != std::string::npos) {
    // The marker is 11 characters long: "stream" 6, two line ends of 2 each, and "q" 1. The
    // content starts right after it.
    at += 11;
    // On a page with nothing drawn the closing "Q" stands exactly at `at`, so the page gives an
    // empty list, not a list with one empty line. Without a closing "Q" the rest of the file is
    // taken and the next search, starting from npos, ends the loop.
    const std::size_t end = file.find("Q\r\nendstream", at);
    Lines lines;
    std::istringstream in(file.substr(at, end - at));
    for (std::string line; std::getline(in, line);) {
      // getline splits at "\n" only, so the "\r" left at the end must go or no line would equal an
      // expected one.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    pages.push_back(lines);
    at = end;
  }
  return pages;
}

// A stroked line item: fill, stroke, width, cap, the two points.
Lines LineItem(const std::string& from, const std::string& to, const std::string& width = "1") {
  return {"0 0 0 rg", "0 0 0 RG", width + " w", "1 J", from + " m", to + " l", "S"};
}
// The left operand is taken by value, so shared pieces such as kSymbolBox stay unchanged when a
// longer list is built from them. A bare braced list cannot be an operand of +, which is why the
// tables spell out Lines{...}.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An arc's path (its "m" and the curves after it) as the one word "arc": the
// curves themselves are the writer's.
Lines ArcsAsWords(const Lines& lines) {
  Lines out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only an "m" directly followed by a curve starts an arc; an "m" followed by an "l" is copied
    // as it is, so polygons and straight lines keep their coordinates.
    const bool curve = i + 1 < lines.size() && lines[i].ends_with(" m") && lines[i + 1].ends_with(" c");
    if (curve) {
      // The loop below stops on the last curve and the outer loop steps past it. For example "1
      // J", "14 0 m", two curves and "S" become "1 J", "arc", "S", however many curves the arc was
      // split into.
      out.push_back("arc");
      while (i + 1 < lines.size() && lines[i + 1].ends_with(" c")) ++i;
    } else {
      out.push_back(lines[i]);
    }
  }
  return out;
}

// The fixture holds one sheet and one view. A test fills the sheet, calls Draw, and compares the
// returned lines, or looks at Outline and File, which hold the results of the latest Draw. A test
// that draws several sheets has to clear the sheet in between.
class SchPdfTest : public ::testing::Test {
 public:
  SchPdfTest() {
    // With the border on, the frame's operators would come ahead of the objects' own in the
    // expected lists; BorderAndReferenceZones turns it on itself.
    sheet.GetOption()->SetShowBorder(0);
    view.Left = 0;
    view.Bottom = 0;
    view.ScaleX = view.ScaleY = 1e-5;
    view.ClientWidth = 1200;
    view.ClientHeight = 700;
  }

  // Draws the sheet onto a page, writes the document and gives the page's content.
  Lines Draw() {
    output::TPDF pdf;
    pdf.FileName = dir.filePath("sheet.pdf").toStdString();
    pdf.OpenFile();
    pdf.WriteHeader();
    output::TPDFPage* page = pdf.AddPage("Sheet1");
    TSchPDF(*page, view, sheet).DrawSheet();
    // The titles are copied out as strings here because the page belongs to this call's document,
    // while the tests read Outline after Draw has returned.
    Outline = Titles(*page->GetOutLine());
    pdf.EndDoc();
    // The file is read back only after EndDoc has finished it, so the checks see the written bytes
    // and not the writer's state in memory.
    File = ReadFile(pdf.FileName);
    const std::vector<Lines> pages = PageContents(File);
    return pages.empty() ? Lines{"no page"} : pages[0];
  }

  // The outline under the page's entry, one "parent/child" path per entry.
  static Lines Titles(const output::TPDFOutLines& entry, const std::string& path = {}) {
    // Parents come before their children, depth first. The path handed down already ends in "/",
    // so a pin "1" under "U1" becomes "Components/U1/1"; an entry without children gives an empty
    // list and ends the recursion.
    Lines out;
    for (std::int32_t i = 0; i < entry.GetChildCount(); ++i) {
      const std::string title = path + entry.GetChild(i)->GetTitle();
      out.push_back(title);
      const Lines below = Titles(*entry.GetChild(i), title + "/");
      out.insert(out.end(), below.begin(), below.end());
    }
    return out;
  }

  static TPort Port(std::uint8_t type, std::int32_t length) {
    TPort port;
    port.SetIOType(type);
    port.SetLength(length);
    // White fill and black border give the "1 1 1 rg" and "0 0 0 RG" that Outline6 expects, and
    // the hidden name keeps text operators out of the content.
    port.SetFillColor(0xFFFFFF);
    port.SetBorderColor(0);
    port.GetNameText().SetVisible(0);
    return port;
  }

  // A sheet symbol from (0, 2000000) to (3000000, -2000000) with one entry at (0, 0).
  void AddSymbolWithEntry(std::uint8_t side, std::uint8_t type) {
    // The symbol's own box must match kSymbolBox, so location, corner, colours, width code 0 and
    // solid fill belong together with that constant; change one and the other has to follow.
    TSheetSymbol symbol;
    symbol.SetLocation({0, 2000000});
    symbol.SetBottomRight({3000000, -2000000});
    symbol.SetFillColor(0xFFFFFF);
    symbol.SetBorderColor(0);
    symbol.SetLineWidth(0);
    symbol.SetDrawSolid(1);
    symbol.GetDesignatorText().SetVisible(0);
    symbol.GetFileNameText().SetVisible(0);
    TSheetEntry entry;
    entry.SetLocation({0, 0});
    entry.SetSide(side);
    entry.SetIOType(type);
    entry.SetFillColor(0xFFFFFF);
    entry.SetBorderColor(0);
    entry.GetNameText().SetVisible(0);
    symbol.AddEntryCopy(&entry);
    sheet.AddSheetSymbol(&symbol);
  }

  // A component "U1" whose texts are hidden, with one pin at (0, 0).
  void AddComponentWithPin(std::int32_t orientation, std::uint8_t type, std::uint8_t hidden) {
    // The designator is hidden on the page but still set, because the outline names the component
    // by it. With the pin's own texts hidden too, the content holds just the pin's line and its
    // marks.
    auto component = schtest::MakeComponent({});
    component->GetDesignatorText().SetText("U1");
    component->GetDesignatorText().SetVisible(0);
    component->GetCommentText().SetVisible(0);
    TPin pin;
    pin.SetOrientation(orientation);
    pin.SetLength(3000000);
    pin.SetElectricalType(type);
    pin.SetHidden(hidden);
    pin.GetNameText().SetVisible(0);
    pin.GetDesignatorText().SetVisible(0);
    component->GetCurrentPart()->AddCopyPin(&pin);
    sheet.AddComponent(component.get());
  }

  // The width is a code and not a length: code 0 is expected as 0.1 points for a wire but 2 points
  // for a bus.
  template <class Line>
  void AddLine(std::uint8_t width) {
    auto line = schtest::MakeLine<Line>({{0, 0}, {1000000, 0}});
    line->SetWidth(width);
    line->SetColor(0);
    // Both end nodes are hidden so that the content is the bare line.
    line->GetEndNode().SetVisible(0);
    line->GetSegment(0)->GetNode().SetVisible(0);
    // The branch not taken is discarded at compile time, so each Add call only has to accept its
    // own type of line.
    if constexpr (std::is_same_v<Line, TWire>)
      sheet.AddWire(line.get());
    else
      sheet.AddBus(line.get());
  }

  QTemporaryDir dir;
  TToldanDataBase sheet;
  TSchPCBView view;
  Lines Outline;
  std::string File;
};

// "re" takes left, bottom, width and height, so the corners (0, 2000000) and (3000000, -2000000)
// become 0 -20 30 40. "B" fills and strokes the box.
const Lines kSymbolBox = {"1 1 1 rg", "0 0 0 RG", "0.5 w", "0 -20 30 40 re", "B"};
// The points must come in the order drawn, starting at the object's location. The path returns to
// the first point with an explicit "l" before "B", so six points give seven path lines; an empty
// list is not allowed, as points[0] is read.
Lines Outline6(const Lines& points) {
  Lines out = {"1 1 1 rg", "0 0 0 RG", "0.1 w"};
  for (std::size_t i = 0; i < points.size(); ++i) out.push_back(points[i] + (i == 0 ? " m" : " l"));
  out.push_back(points[0] + " l");
  out.push_back("B");
  return out;
}

TEST_F(SchPdfTest, EachObjectKindGivesItsOperators) {
  struct TCase {
    const char* Name;
    std::function<void(SchPdfTest&)> Build;
    Lines Expected;
  };
  // The pins are 3000000 long, so their line ends at 30 or -30. An arrow is 7.5 points long and 2
  // to each side: 30 - 7.5 = 22.5. The second arrow of a bidirectional pin has its tip 16 points
  // further in, at 14.
  const TCase cases[] = {
      {"port of I/O type 1: the arrow at its end point",
       [](SchPdfTest& t) {
         // The length of 4000000 gives 40 points, with the band 5 to each side of the axis. The
         // arrow takes the last 5 points, so its shoulders lie at 35.
         const TPort port = Port(kIOOutPut, 4000000);
         t.sheet.AddPort(&port);
       },
       Outline6({"0 0", "0 -5", "35 -5", "40 0", "35 5", "0 5"})},
      {"port of I/O type 0: a plain band 1000000 high",
       [](SchPdfTest& t) {
         const TPort port = Port(kIOUnspecified, 4000000);
         t.sheet.AddPort(&port);
       },
       Outline6({"0 0", "0 -5", "40 -5", "40 0", "40 5", "0 5"})},
      {"port of I/O type 3 turned to 90 degrees: arrows at both ends",
       [](SchPdfTest& t) {
         // Turned by 90 degrees, the length runs along y. Each end tapers over 5 points, which
         // puts the shoulders at 5 and 35.
         TPort port = Port(kIOBidirectional, 4000000);
         port.SetOrientation(90);
         port.SetLength(4000000);
         t.sheet.AddPort(&port);
       },
       Outline6({"0 0", "5 5", "5 35", "0 40", "-5 35", "-5 5"})},
      {"sheet entry on the left side, input: a 600000 by 300000 banner",
       [](SchPdfTest& t) { t.AddSymbolWithEntry(kSideLeft, kIOInPut); },
       kSymbolBox + Outline6({"0 0", "0 3", "9 3", "12 0", "9 -3", "0 -3"})},
      {"sheet entry on the bottom runs upward",
       [](SchPdfTest& t) { t.AddSymbolWithEntry(kSideBottom, kIOUnspecified); },
       kSymbolBox + Outline6({"0 0", "3 0", "3 12", "0 12", "-3 12", "-3 0"})},
      {"sheet entry on the right side, output: the arrow at the location",
       [](SchPdfTest& t) { t.AddSymbolWithEntry(kSideRight, kIOOutPut); },
       kSymbolBox + Outline6({"0 0", "-3 3", "-12 3", "-12 0", "-12 -3", "-3 -3"})},
      {"passive pin: its line, no mark",
       [](SchPdfTest& t) { t.AddComponentWithPin(0, TBasePin::kPassive, 0); },
       {"0 0 0 RG", "1 w", "1 J", "0 0 m", "30 0 l", "S"}},
      {"input pin at 180 degrees: the tip on the inner end, opening toward the location",
       [](SchPdfTest& t) { t.AddComponentWithPin(180, TBasePin::kInput, 0); },
       Lines{"0 0 0 RG", "1 w", "1 J", "0 0 m", "-30 0 l", "S"} +
           Lines{"1 1 1 rg", "0 0 0 RG", "0.1 w", "-30 0 m", "-22.5 -2 l", "-22.5 2 l", "-30 0 l", "B"}},
      {"output pin: the arrow points out of the body",
       [](SchPdfTest& t) { t.AddComponentWithPin(0, TBasePin::kOutPut, 0); },
       Lines{"0 0 0 RG", "1 w", "1 J", "0 0 m", "30 0 l", "S"} +
           Lines{"1 1 1 rg", "0 0 0 RG", "0.1 w", "22.5 0 m", "30 2 l", "30 -2 l", "22.5 0 l", "B"}},
      {"bidirectional pin: two arrows",
       [](SchPdfTest& t) { t.AddComponentWithPin(0, TBasePin::kIO, 0); },
       Lines{"0 0 0 RG", "1 w", "1 J", "0 0 m", "30 0 l", "S"} +
           Lines{"1 1 1 rg", "0 0 0 RG", "0.1 w", "30 0 m", "22.5 2 l", "22.5 -2 l", "30 0 l", "B"} +
           Lines{"1 1 1 rg", "0 0 0 RG", "0.1 w", "14 0 m", "21.5 2 l", "21.5 -2 l", "14 0 l", "B"}},
      {"hidden pin: nothing drawn",
       [](SchPdfTest& t) { t.AddComponentWithPin(0, TBasePin::kInput, 1); }, {}},
      {"wire of width code 0: 10000 wide", [](SchPdfTest& t) { t.AddLine<TWire>(0); },
       LineItem("0 0", "10 0", "0.1")},
      {"bus of width code 0: 200000 wide", [](SchPdfTest& t) { t.AddLine<TBus>(0); },
       LineItem("0 0", "10 0", "2")},
      {"no-ERC mark: a cross of 80000 each way",
       [](SchPdfTest& t) {
         // The centre is at 10 points and each arm reaches 0.8 from it, hence 9.2 and 10.8.
         TNoERC mark;
         mark.SetLocation({1000000, 1000000});
         mark.SetColor(0);
         t.sheet.AddNoERC(&mark);
       },
       LineItem("9.2 9.2", "10.8 10.8", "0.8") + LineItem("9.2 10.8", "10.8 9.2", "0.8")},
      {"empty sheet", [](SchPdfTest&) {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SchPdfTest& t = *this;
    // All rows share this fixture's sheet, so without clearing it a row would also show the
    // objects of the rows before. The last row, which adds nothing, checks that clearing leaves
    // nothing to draw.
    t.sheet.Clear();
    c.Build(t);
    EXPECT_EQ(Draw(), c.Expected);
  }
}

TEST_F(SchPdfTest, PowerPortStylesAndTheirTexts) {
  const Lines stem5 = LineItem("0 0", "5 0"), stem10 = LineItem("0 0", "10 0");
  // The index is the style's number, so the rows must stay in this order. In the power ground, the
  // bars stand a third of 10 points apart from 10 to 20, and their half lengths fall by 3: 10, 7,
  // 4, 1.
  const Lines expected[7] = {
      // Circle: the circle about the stem's end, then the stem.
      Lines{"0 0 0 rg", "0 0 0 RG", "1 w", "1 J", "arc", "S"} + stem10,
      // Arrow: the stem, then the head, stroked only.
      stem5 + Lines{"0 0 0 rg", "0 0 0 RG", "1 w", "5 0 m", "5 2.5 l", "13 0 l", "5 -2.5 l", "5 0 l", "S"},
      // Bar.
      stem10 + LineItem("10 5", "10 -5"),
      // Wave: the stem and two half waves.
      stem5 + Lines{"0 0 0 rg", "0 0 0 RG", "1 w", "1 J", "arc", "S"} +
          Lines{"0 0 0 rg", "0 0 0 RG", "1 w", "1 J", "arc", "S"},
      // Power ground: four bars, shorter and shorter.
      stem10 + LineItem("10 10", "10 -10") + LineItem("13.3333 7", "13.3333 -7") +
          LineItem("16.6667 4", "16.6667 -4") + LineItem("20 1", "20 -1"),
      // Signal ground.
      stem5 + Lines{"0 0 0 rg", "0 0 0 RG", "1 w", "5 0 m", "5 7 l", "10 0 l", "5 -7 l", "5 0 l", "S"},
      // Earth: the bar and three strokes.
      stem10 + LineItem("10 10", "10 -10") + LineItem("10 10", "20 7.5") + LineItem("10 0", "20 -2.5") +
          LineItem("10 -10", "20 -12.5"),
  };
  for (std::uint8_t style = 0; style < 7; ++style) {
    SCOPED_TRACE(static_cast<int>(style));
    // Each style is drawn twice: with the text hidden the whole content is compared, with it shown
    // only the number of text operators is, so the text's place and font are not checked here.
    for (std::uint8_t textShown : {0, 1}) {
      sheet.Clear();
      TPowerPort port = schtest::MakePowerPort({0, 0});
      port.SetStyle(style);
      port.SetColor(0);
      port.GetNameText().SetColor(0);
      port.GetNameText().SetVisible(textShown);
      sheet.AddPowerPort(&port);
      const Lines content = Draw();
      if (textShown == 0) {
        // The raw content is kept beside the reduced one because the check below reads the arc's
        // "m", the fifth line after fill, stroke, width and cap. The circle's centre at 10 plus
        // the radius 4 is 14, less the shift 13.9999.
        EXPECT_EQ(ArcsAsWords(content), expected[style]);
        // The radius of 450000 is rounded to 4 points (the writer shifts arc paths by
        // -0.0001).
        if (style == 0) EXPECT_EQ(content[4], "13.9999 -0.0001 m");
      } else {
        // The text comes only with the circle, arrow, bar and wave.
        std::size_t texts = 0;
        for (const std::string& line : content) texts += line.ends_with(" Tj") ? 1 : 0;
        EXPECT_EQ(texts, style <= 3 ? 1u : 0u);
      }
    }
  }
}

TEST_F(SchPdfTest, TextsAndTheOutline) {
  // An overlined text loses its backslashes; a hidden designator is not drawn but
  // names its component's entry; a hidden pin keeps its entry.
  TText reset;
  // In the C++ literal each pair is one backslash, so the text holds one after every letter.
  reset.SetText("R\\E\\S\\E\\T\\");
  reset.SetLocation({1000000, 1000000});
  sheet.GetSheetGraphics()->AddText(&reset);
  AddComponentWithPin(0, TBasePin::kPassive, 1);
  const TPort port = Port(kIOUnspecified, 1000000);
  sheet.AddPort(&port);
  const Lines content = Draw();
  // The whole line has to match, so a text with a backslash left in it, or one split over several
  // operators, is not found.
  const auto has = [&content](const std::string& line) {
    return std::find(content.begin(), content.end(), line) != content.end();
  };
  EXPECT_TRUE(has("(RESET) Tj"));
  EXPECT_FALSE(has("(U1) Tj"));
  EXPECT_EQ(Outline, (Lines{"Components", "Components/U1", "Components/U1/1", "Port", "Port/Port"}));
  // The outline lives in the file as well, the component entry pointing at its designator.
  EXPECT_NE(File.find("/Title (U1)"), std::string::npos);

  // A sheet without components and ports has neither branch.
  sheet.Clear();
  // The text alone keeps the page from being empty while adding no outline entry, so an empty
  // Outline shows that texts are not listed.
  sheet.GetSheetGraphics()->AddText(&reset);
  Draw();
  EXPECT_TRUE(Outline.empty());
}

TEST_F(SchPdfTest, PageIsTheWindowsClientArea) {
  // The sheet is empty on purpose: the page size comes from the view's 1200 by 700 client area,
  // taken as points and not multiplied by the view's scale.
  Draw();
  EXPECT_NE(File.find("/MediaBox [0 0 1200 700]"), std::string::npos);
}

TEST_F(SchPdfTest, BorderAndReferenceZones) {
  TToldanOption& option = *sheet.GetOption();
  // A custom sheet of 100 by 50 points, no margin, two zones each way.
  option.SetCustomWidth(10000000);
  option.SetCustomHeight(5000000);
  option.SetMarginWidth(0);
  option.SetXRegionCount(2);
  option.SetYRegionCount(2);
  option.SetUseCustomStyle(1);
  // The outer frame starts at the bottom-left corner and the inner one at the top-left, running
  // the other way round. With a band of 0 they cover the same rectangle and differ only in that
  // order.
  const Lines outer = {"0 0 0 rg", "0 0 0 RG", "0.1 w", "0 0 m", "100 0 l", "100 50 l", "0 50 l", "0 0 l", "S"};
  const Lines inner = {"0 0 0 rg", "0 0 0 RG", "0.1 w", "0 50 m", "100 50 l", "100 0 l", "0 0 l", "0 50 l", "S"};
  const auto mark = [](const std::string& from, const std::string& to) { return LineItem(from, to, "0.1"); };

  option.SetShowBorder(0);
  option.SetShowReferenceZones(1);
  EXPECT_EQ(Draw(), Lines{}) << "border off: nothing of the frame or the zones";

  option.SetShowBorder(1);
  option.SetShowReferenceZones(0);
  EXPECT_EQ(Draw(), outer) << "zones off: the outer frame only";

  option.SetShowReferenceZones(1);
  // Two zones each way put one mark in the middle of each side, at 50 / 2 = 25 and 100 / 2 = 50.
  // Marks without length are still written, so they have to be listed.
  EXPECT_EQ(Draw(), outer + inner + mark("0 25", "0 25") + mark("100 25", "100 25") + mark("50 50", "50 50") +
                        mark("50 0", "50 0"))
      << "a custom sheet's band is 0: its marks have no length";

  // A standard sheet of style 0: a band of 2000000 and three marks on each side.
  option.SetUseCustomStyle(0);
  option.SetStandardStyle(0);
  // The expected coordinates below are taken from the sheet's box, so it is computed anew after
  // the change of style.
  sheet.ComputeSheetBox();
  const Lines content = Draw();
  const std::int32_t right = sheet.GetSheetRight(), top = sheet.GetSheetTop();
  const auto at = [](std::int64_t x, std::int64_t y) {
    return output::FormatCoord(x / 100000.0L) + " " + output::FormatCoord(y / 100000.0L);
  };
  Lines expected = Lines{"0 0 0 rg", "0 0 0 RG", "0.1 w", "0 0 m", at(right, 0) + " l", at(right, top) + " l",
                         at(0, top) + " l", "0 0 l", "S"} +
                   Lines{"0 0 0 rg", "0 0 0 RG", "0.1 w", at(2000000, top - 2000000) + " m",
                         at(right - 2000000, top - 2000000) + " l", at(right - 2000000, 2000000) + " l",
                         at(2000000, 2000000) + " l", at(2000000, top - 2000000) + " l", "S"};
  for (std::int64_t k = 1; k < 4; ++k) {
    // The quarter is cut to a whole number before it is multiplied, so the order of the operations
    // matters: a top of 10 would give 2, 4, 6 and not 2, 5, 7.
    const std::int64_t y = k * (top / 4);
    expected = expected + mark(at(0, y), at(2000000, y)) + mark(at(right, y), at(right - 2000000, y));
  }
  for (std::int64_t k = 1; k < 4; ++k) {
    // The columns are counted from the right edge, so what the division drops ends up in the
    // leftmost zone: a right edge of 10 would give 8, 6, 4.
    const std::int64_t x = right - k * (right / 4);
    // The top mark runs from the edge inward but the bottom one from the inner frame out to the
    // edge. The direction counts, because the points are compared as text in the order written.
    expected = expected + mark(at(x, top), at(x, top - 2000000)) + mark(at(x, 2000000), at(x, 0));
  }
  EXPECT_EQ(content, expected);
}

}  // namespace
}  // namespace schematic
