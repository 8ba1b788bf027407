/*
 * Checks the PDF writer by producing small files in a temporary folder and comparing their bytes,
 * cross-reference offsets and texts. A document goes through one order of calls: FileName,
 * OpenFile, WriteHeader, AddPage with its drawing and outline entries, then EndDoc, after which
 * the file is read back. PdfPageTest wraps those steps in Draw, so its tests look at the drawing
 * alone. The last tests call the number and escape helpers directly, one of them against the
 * platform's own number formatting over a large set of values.
 */
#include "output/PDF.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/NumberText.h"

namespace output {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs and byte offsets as they are on disk.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (auto l : lines) out.append(l).append("\r\n");
  return out;
}

// The folder's name holds the process id and the test's name, so tests run side by side in several
// processes do not share files. It is removed with its contents after each test.
class PdfFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("pdf_test_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }
  // Each cross-reference entry must hold the offset of the line that opens its object.
  static void ExpectCrossReference(const std::string& file) {
    const std::size_t startxref = file.rfind("startxref\r\n");
    ASSERT_NE(startxref, std::string::npos);
    // 11 skips the nine letters of startxref and its CR LF; what follows is the byte offset of the
    // table.
    const long xref = std::stol(file.substr(startxref + 11));
    ASSERT_EQ(file.compare(static_cast<std::size_t>(xref), 6, "xref\r\n"), 0);
    std::istringstream table(file.substr(static_cast<std::size_t>(xref) + 6));
    int first = 0, count = 0;
    table >> first >> count;
    ASSERT_EQ(first, 0);
    std::string line;
    // The extraction above stopped after count, so this call only eats the rest of that line.
    std::getline(table, line);
    std::getline(table, line);
    // Entry 0 heads the list of free objects and has no object in the file, so the loop starts at
    // 1. getline drops the LF and leaves the CR.
    EXPECT_EQ(line, "0000000000 65535 f\r");
    for (int n = 1; n < count; ++n) {
      std::getline(table, line);
      ASSERT_EQ(line.size(), 19u) << line;  // 20 bytes with the CR LF
      const std::size_t offset = std::stoul(line.substr(0, 10));
      EXPECT_EQ(file.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0)
          << "object " << n;
    }
    EXPECT_NE(file.find("/Size " + std::to_string(count) + "\r\n"), std::string::npos);
  }
  fs::path Folder;
};

// One page with one line and one entry below the page entry: every object in its
// numbered place, the outline links, the actions and the trailer.
TEST_F(PdfFileTest, OnePageDocumentMatchesItsHandWrittenBytes) {
  TPDF pdf;
  pdf.FileName = (Folder / "board.pdf").string();
  pdf.Info.Title = "Board";
  pdf.Info.CreationDate = {2024, 3, 5, 14, 30, 7};
  pdf.OpenFile();
  pdf.WriteHeader();
  TPDFPage* page = pdf.AddPage("TopLayer");
  page->SetWidth(600);
  page->SetHeight(400);
  page->SetColor(255, 0, 0);
  page->SetLineWidth(2);
  page->Line(10, 20, 110, 20);
  // The brackets need escaping for PDF and the quote for JavaScript, so this one title passes
  // through both.
  TPDFOutLines* child = page->GetOutLine()->AddChild("R(1)\"");
  child->SetDestination(50, 60);
  pdf.EndDoc();

  const std::string file = ReadAll(Folder / "board.pdf");
  const std::string body = file.substr(0, file.find("xref\r\n"));
  // SetColor sets both the fill and the stroke colour. PDF's y runs upwards from the bottom, so y
  // 20 on a page 400 high becomes 380.
  const std::string content = Lines({"q", "1 0 0 rg", "1 0 0 RG", "2 w", "1 J", "10 380 m", "110 380 l", "S", "Q"});
  // Objects do not stand in number order: page 1 follows 2 and 3, and an entry's action follows
  // the entry's children, so 10 comes after 13. /Length leaves out the CR LF after Q: the 60 bytes
  // of content give 58.
  const std::string expected =
      Lines({"%PDF-1.2", "2 0 obj", "<<", "/Title (Board)", "/Keywords (@Halvorn)", "/Creator (Zentrio)",
             "/Author (user)", "/CreationDate (20240305143007)", ">>", "endobj",
             "3 0 obj", "<<", "/Type /Pages", "/Kids [", "1 0 R", "]", "/Count 1", ">>", "endobj",
             "1 0 obj", "<<", "/Type /Page", "/Parent 3 0 R", "/Resources 4 0 R", "/Contents [5 0 R]",
             "/MediaBox [0 0 600 400]", ">>", "endobj",
             "4 0 obj", "<<", " /ProcSet [/PDF ", "]", ">>", "endobj",
             "5 0 obj", "<<", "/Length " + std::to_string(content.size() - 2), ">>", "stream"}) +
      content +
      Lines({"endstream", "endobj",
             "6 0 obj", "<<", "/Type /Catalog", "/Pages 3 0 R", "/PageLayout /SinglePage", "/PageMode /UseOutlines",
             "/Outlines 7 0 R", "/Names 8 0 R", ">>", "endobj",
             "7 0 obj", "<<", "/First 9 0 R", "/Last 9 0 R", ">>", "endobj",
             "9 0 obj", "<<", "/Title (TopLayer)", "/Parent 7 0 R", "/First 11 0 R", "/Last 11 0 R", "/A 10 0 R",
             ">>", "endobj",
             "11 0 obj", "<<", "/Title (R\\(1\\)\")", "/Parent 9 0 R", "/A 12 0 R", ">>", "endobj",
             "12 0 obj", "<<", "/S /GoTo /D [1 0 R /FitR -50 160 150 -40 ]", "/Next 13 0 R", ">>", "endobj",
             "13 0 obj", "<<", "/S /JavaScript /JS (_FindWord\\(0, \"R\\(1\\)\\\\\"\"\\);)", ">>", "endobj",
             "10 0 obj", "<<", "/S /GoTo /D [1 0 R /XYZ null 842 null ]", ">>", "endobj",
             "8 0 obj", "<<", "/JavaScript 14 0 R", ">>", "endobj",
             "14 0 obj", "<<", "/Names [ (_FindWord) 15 0 R]", ">>", "endobj",
             "15 0 obj", "<<"});
  // The expected text stops where the script object's body begins; that body is only searched for
  // its opening line below.
  ASSERT_GE(body.size(), expected.size());
  EXPECT_EQ(body.substr(0, expected.size()), expected);
  EXPECT_NE(body.find("/S /JavaScript /JS (function _FindWord\\(pageIndex, wordToFind\\){"), std::string::npos);
  EXPECT_NE(file.find("xref\r\n0 16\r\n"), std::string::npos);
  EXPECT_TRUE(file.ends_with(Lines({"trailer", "<<", "/Size 16", "/Root 6 0 R", "/Info 2 0 R", ">>", "startxref",
                                    std::to_string(file.find("xref\r\n")), "%%EOF"})));
  ExpectCrossReference(file);
}

// Two pages take 1 and 2; siblings link both ways; titles from user data are
// escaped for the script before they are escaped for PDF, and letters outside
// ASCII keep their characters in a UTF-16 title.
TEST_F(PdfFileTest, TwoPagesLinkTheirEntriesAndEscapeUserTitles) {
  TPDF pdf;
  pdf.FileName = (Folder / "two.pdf").string();
  pdf.OpenFile();
  pdf.WriteHeader();
  TPDFPage* top = pdf.AddPage("TopLayer");
  top->SetHeight(100);
  TPDFOutLines* a = top->GetOutLine()->AddChild("U\\1");
  a->AddChild("Ä*%[");
  TPDFPage* bottom = pdf.AddPage("BottomLayer");
  EXPECT_EQ(top->GetObjectNumber(), 1);
  EXPECT_EQ(bottom->GetObjectNumber(), 2);
  pdf.EndDoc();
  const std::string file = ReadAll(Folder / "two.pdf");
  EXPECT_NE(file.find(Lines({"4 0 obj", "<<", "/Type /Pages", "/Kids [", "1 0 R", "2 0 R", "]", "/Count 2"})),
            std::string::npos);
  EXPECT_NE(file.find("/Title (U\\\\1)"), std::string::npos);
  // JavaScript "U\\1", then each backslash doubled for the literal.
  EXPECT_NE(file.find("(_FindWord\\(0, \"U\\\\\\\\1\"\\);)"), std::string::npos);
  // FEFF is the byte order mark; then come Ä as 00C4, * as 002A, % as 0025 and [ as 005B.
  EXPECT_NE(file.find("/Title <FEFF00C4002A0025005B>"), std::string::npos);
  EXPECT_NE(file.find("(_FindWord\\(0, \"\\\\u00C4*%[\"\\);)"), std::string::npos);
  // Page entries: the first has a Next, the second a Prev.
  const std::size_t first = file.find("/Title (TopLayer)");
  const std::size_t second = file.find("/Title (BottomLayer)");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(file.substr(first, 120).find("/Next "), std::string::npos);
  EXPECT_NE(file.substr(second, 120).find("/Prev "), std::string::npos);
  ExpectCrossReference(file);
}

TEST_F(PdfFileTest, DocumentWithoutPagesWritesNoOutline) {
  TPDF pdf;
  pdf.FileName = (Folder / "empty.pdf").string();
  pdf.OpenFile();
  pdf.WriteHeader();
  pdf.EndDoc();
  const std::string file = ReadAll(Folder / "empty.pdf");
  EXPECT_EQ(file.find("/Outlines"), std::string::npos);
  EXPECT_EQ(file.find("/First"), std::string::npos);
  EXPECT_NE(file.find(Lines({"/Kids [", "]", "/Count 0"})), std::string::npos);
  ExpectCrossReference(file);
}

TEST_F(PdfFileTest, FailuresLeaveTheTargetAsItWas) {
  {
    TPDF pdf;
    pdf.FileName = (Folder / "missing" / "x.pdf").string();
    try {
      pdf.OpenFile();
      FAIL() << "opened a file in a missing folder";
    } catch (const PdfFileError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("Cannot create file \"")) << e.what();
    }
  }
  const fs::path old = Folder / "old.pdf";
  std::ofstream(old) << "old";
  {
    TPDF pdf;
    pdf.FileName = old.string();
    pdf.OpenFile();
    pdf.WriteHeader();
    pdf.AddPage("TopLayer");
    // Dropped without EndDoc (a command that failed on the way).
  }
  // Opening, writing and dropping a document must not touch an existing file; its bytes may change
  // only once EndDoc has run.
  EXPECT_EQ(ReadAll(old), "old");
  // Just old.pdf is left: no temporary file stays behind, and the failed open did not create the
  // missing folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

// Cuts the drawing commands out of the file, from the q line to the Q line inclusive. Adding 8
// steps over "stream" and its CR LF, and 3 takes in Q with its own. The first match is used, so
// the file should hold one page.
std::string Content(const std::string& file) {
  const std::size_t begin = file.find("stream\r\nq\r\n");
  const std::size_t end = file.find("Q\r\nendstream");
  return file.substr(begin + 8, end + 3 - begin - 8);
}

class PdfPageTest : public PdfFileTest {
 protected:
  // Each call writes the same file again and reads it after EndDoc, when it is complete. The page
  // is 600 high, so a y given to a drawing call appears in the file as 600 - y.
  std::string Draw(const std::function<void(TPDFPage&)>& draw) {
    TPDF pdf;
    pdf.FileName = (Folder / "page.pdf").string();
    pdf.OpenFile();
    pdf.WriteHeader();
    TPDFPage* page = pdf.AddPage("P");
    page->SetWidth(800);
    page->SetHeight(600);
    draw(*page);
    pdf.EndDoc();
    return ReadAll(Folder / "page.pdf");
  }
};

TEST_F(PdfPageTest, TextMatricesAndFonts) {
  const std::string file = Draw([](TPDFPage& p) {
    p.SetFont("Helvetica", 0, 10);
    // The baseline goes 7.28 below the given y, so the text matrix has 600 - 50 - 7.28 = 542.72.
    p.TextOut("R(1)", 100, 50, 0);
    p.SetFont("Arial", 1, 10);
    p.TextOut("b", 0, 0, 0);
    p.SetFont("Times New Roman", 2, 10);
    p.TextOut("c", 0, 0, 90);
    p.SetFont("Helvetica", 0, 10);
    p.TextOut("d", 0, 0, 0);
  });
  // The size is in the text matrix; the font's own size is the page scale, 1, so the
  // text stands 10 points tall and not 10 x 10.
  EXPECT_NE(file.find(Lines({"/TT0 1 Tf", "0 0 0 rg", "BT", "10 0 0 10 100 542.72 Tm", "(R\\(1\\)) Tj", "ET"})),
            std::string::npos);
  // Angle 90: the origin moves by the offset along x (6.13 for Times at 10).
  EXPECT_NE(file.find("0 10 -10 0 6.13 600 Tm"), std::string::npos);
  EXPECT_NE(file.find(Lines({" /ProcSet [/PDF ", "/Text", "]", "/Font <<"})), std::string::npos);
  EXPECT_NE(file.find("/TT0 6 0 R\r\n/TT6 7 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(file.find("/BaseFont /Times-Italic\r\n/Name /TT6"), std::string::npos);
  // Arial with style 1 has no entry of its own: it falls back to index 0 like plain Helvetica, so
  // nothing asks for index 1.
  EXPECT_EQ(file.find("/TT1"), std::string::npos);
}

TEST_F(PdfPageTest, FiguresAndTheirPaths) {
  struct Case {
    const char* name;
    std::function<void(TPDFPage&)> draw;
    std::string lines;
  };
  // The rectangle's corners are sorted first: x 10 to 30 and y 20 to 40 give 10 560 20 20. The
  // ellipse is four curves whose control points lie 0.55228 of the radius out, hence 500 + 5.5228.
  // The dot lies at 30 degrees: 100 + 10 cos 30 = 108.6603 and 500 - 10 sin 30 = 495.
  const std::vector<Case> cases = {
      {"rectangle from bottom-right to top-left", [](TPDFPage& p) { p.Rectangle(30, 40, 10, 20); },
       Lines({"0 0 0 rg", "0 0 0 RG", "0 w", "10 560 20 20 re", "B"})},
      {"polygon closes on its first point",
       [](TPDFPage& p) {
         // Fill mode 0 strokes only, so the path ends in S where the filled figures end in B.
         p.SetFillMode(0);
         const TPDFPoint pts[] = {{0, 0}, {10, 0}, {10, 10}};
         p.Polygon(std::span<const TPDFPoint>(pts));
       },
       Lines({"0 0 0 rg", "0 0 0 RG", "0 w", "0 600 m", "10 600 l", "10 590 l", "0 600 l", "S"})},
      {"ellipse", [](TPDFPage& p) { p.Ellipse(100.0L, 100.0L, 10.0L, 10.0L); },
       Lines({"0 0 0 rg", "0 0 0 RG", "0 w", "110 500 m", "110 505.5228 105.5228 510 100 510 c",
              "94.4772 510 90 505.5228 90 500 c", "90 494.4772 94.4772 490 100 490 c",
              "105.5228 490 110 494.4772 110 500 c", "B"})},
      {"arc of equal angles is a dot", [](TPDFPage& p) { p.Arc(100, 100, 10, 10, 30, 30); },
       Lines({"0 0 0 rg", "0 0 0 RG", "0 w", "1 J", "108.6603 495 m", "108.6603 495 l", "S"})},
      {"colour components", [](TPDFPage& p) {
         // 128 / 255 = 0.50196 becomes 0.502 at four decimals. The fill colour stays black, as
         // only the stroke is set.
         p.SetStrokeColor(255, 128, 0);
         p.SetLineWidth(0.5L);
         p.Line(0, 0, 1, 1);
       },
       Lines({"0 0 0 rg", "1 0.502 0 RG", "0.5 w", "1 J", "0 600 m", "1 599 l", "S"})},
  };
  for (const Case& c : cases) {
    const std::string content = Content(Draw(c.draw));
    EXPECT_EQ(content, Lines({"q"}) + c.lines + Lines({"Q"})) << c.name;
  }
}

TEST_F(PdfPageTest, ArcsSplitIntoQuarterCurves) {
  const auto curves = [&](Extended a1, Extended a2) {
    const std::string content = Content(Draw([&](TPDFPage& p) { p.Arc(100, 100, 10, 10, a1, a2); }));
    std::size_t n = 0;
    for (std::size_t at = content.find(" c\r\n"); at != std::string::npos; at = content.find(" c\r\n", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(curves(0, 360), 4u);
  EXPECT_EQ(curves(0, 100), 2u);
  // An end below the start runs on through 360: 350 to 10 is 20 degrees, one curve.
  EXPECT_EQ(curves(350, 10), 1u);
}

// The page numbers' text as the platform's number texts give it: rounded at the
// fourth decimal, and "0" for what rounds to zero. FormatCoord takes a fast path
// away from halves; every value must get these bytes.
std::string CoordReference(Extended value) {
  // The rounded value only decides whether the text is "0", so -0.00001 loses its sign; otherwise
  // the unrounded value is formatted.
  const Extended rounded = static_cast<Extended>(platform::Round(value * 10000)) / 10000;
  return platform::FormatFloat("0.####", rounded == 0 ? 0 : value);
}

TEST(PdfTexts, CoordinatesMatchThePlatformNumberTexts) {
  std::vector<Extended> values = {0, -0.0L, 1, -1, 0.5L, 12.5L, -3.25L, 0.00001L, 0.00005L, -0.00005L, 0.00015L,
                                  0.00025L, 1.00005L, 2.00015L, 0.12345L, -0.12345L, 0.99995L, 9.99995L,
                                  99999.99995L, 1e-300L, 123456789.123456L, 999999999.99995L, 1e9L, 1e12L,
                                  123456789012345.6789L, 1e20L, -1e20L, 1e300L, 0.1L, 0.2L, 0.3L, 1.0L / 3,
                                  2.0L / 3, 255.0L / 255, 128.0L / 255, 842, 595.2756L};
  // Halves of the last digit and their neighbours, exact in binary and not.
  for (int k = -3000; k <= 3000; ++k) {
    const Extended half = (k + 0.5L) / 10000;
    // Each half, k = 1 giving 0.00015, is tried with its nearest neighbours on both sides,
    // slightly shifted, scaled up, and as the nearest double, because the last digit flips right
    // there.
    for (Extended v : {half, std::nextafter(half, Extended(1e30L)), std::nextafter(half, Extended(-1e30L)),
                       half + 1e-13L, half - 1e-13L, half * 1000, half * 65536, static_cast<Extended>(
                                                                                    static_cast<double>(half))})
      values.push_back(v);
  }
  // Colour components, a usual point scale, and random values of every size.
  for (int c = 0; c < 256; ++c) values.push_back(c / 255.0L);
  // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
  std::mt19937_64 random(38);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 200000; ++i) {
    const double e = std::ldexp(1.0, static_cast<int>(random() % 80) - 40);
    values.push_back(static_cast<Extended>(unit(random)) * e);
    values.push_back(static_cast<Extended>(unit(random) * e) / 7.2L);
  }
  std::size_t differences = 0;
  for (Extended v : values) {
    const std::string fast = FormatCoord(v);
    const std::string reference = CoordReference(v);
    // The count is raised only on a mismatch. Mismatches beyond the tenth are counted but not
    // printed, as the set holds over 448000 values.
    if (fast != reference && ++differences <= 10)
      ADD_FAILURE() << static_cast<double>(v) << ": " << fast << " instead of " << reference;
    std::string appended = "x";
    // AppendCoord must add to the text it is given and not replace it, hence the x in front.
    AppendCoord(appended, v);
    EXPECT_EQ(appended, "x" + fast);
  }
  EXPECT_EQ(differences, 0u);
  EXPECT_EQ(FormatCoord(0.00005L), CoordReference(0.00005L));
  EXPECT_EQ(FormatCoord(-0.0L), "0");
  EXPECT_EQ(FormatCoord(1234.56789L), "1234.5679");
  EXPECT_EQ(FormatCoord(-0.10004L), "-0.1");
}

TEST(PdfTexts, EscapesAndEncodings) {
  EXPECT_EQ(EscapePdfLiteral("a(b)c\\"), "a\\(b\\)c\\\\");
  EXPECT_EQ(EscapeJavaScript("a\"b\\c\n€"), "a\\\"b\\\\c\\u000A\\u20AC");
  // A character beyond U+FFFF becomes a surrogate pair: 1F600 less 10000 is F600, whose upper bits
  // give D83D and lower ten bits DE00.
  EXPECT_EQ(EscapeJavaScript("\xF0\x9F\x98\x80"), "\\uD83D\\uDE00");
  // The euro sign sits at 80 in this code page, and a character without a place in it becomes a
  // question mark.
  EXPECT_EQ(ToWinAnsi("Ä€中"), "\xC4\x80?");
  EXPECT_EQ(PdfTextString("(x)"), "(\\(x\\))");
  EXPECT_EQ(FormatCoord(12.5L), "12.5");
  EXPECT_EQ(FormatCoord(0.00001L), "0");
  EXPECT_EQ(FormatCoord(-3.25L), "-3.25");
  EXPECT_EQ(FormatGeneral(0.1L), "0.1");
  // FormatCoord turns the same value into 0; this one keeps the small digits and writes no
  // exponent.
  EXPECT_EQ(FormatGeneral(0.00001L), "0.00001");
  EXPECT_EQ(StandardFontIndex("courier", 3), 11);
  EXPECT_EQ(StandardFontIndex("Arial", 3), 0);
}

}  // namespace
}  // namespace output
