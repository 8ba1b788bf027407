// The Gerber files read by an outside reader (gerbv): the kept 1,000-part
// synthetic board, poured, with texts traced through the Qt canvas and names full
// of "*", "%", quotes, brackets and non-ASCII letters. gerbv must render every file
// without a complaint, and its picture of each copper layer must match a drawing of
// the board's own copper made here from the model's shapes (pads by their hit
// test, vias, segments and poured elements by distance), pixel for pixel within a
// small share. Skipped, saying so, when gerbv is not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/SynthBoard.h"
#include "board/editor/outputs/GerberWriter.h"
#include "board/editor/outputs/tests/GerberTestReader.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/ShowAllDoc.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/editor/outputs/tests/GerbvRun.h"
#include "platform/qt/QtCanvas.h"

extern char** environ;

namespace board {
namespace {

namespace fs = std::filesystem;

constexpr double kDpi = 200;
constexpr double kUnitsPerInch = 1e7;

using testing::HaveGerbv;

// Runs gerbv on one file into a PNG of the window; the exit status and stderr.
int RunGerbv(const std::string& file, const std::string& png, double x0, double y0, double w, double h,
             std::string& messages) {
  std::ostringstream origin, window;
  origin << x0 << "x" << y0;
  window << w << "x" << h;
  return testing::RunGerbv(file, png, static_cast<int>(kDpi), origin.str(), "-W", window.str(), messages);
}

// The board's copper of one layer drawn independently of the writer.
class TCopperRaster {
 public:
  TCopperRaster(double x0, double y0, int w, int h) : X0(x0), Y0(y0), W(w), H(h), Bits(static_cast<size_t>(w) * h) {}

  TPoint Centre(int i, int j) const {
    return {static_cast<std::int32_t>(std::lround((X0 + (i + 0.5) / kDpi) * kUnitsPerInch)),
            static_cast<std::int32_t>(std::lround((Y0 + (H - j - 0.5) / kDpi) * kUnitsPerInch))};
  }
  // Every pixel of the box for which `inside` holds.
  template <class F>
  void Fill(TRect box, F inside) {
    const int i0 = std::max(0, static_cast<int>(std::floor((std::min(box.Left, box.Right) / kUnitsPerInch - X0) * kDpi)));
    const int i1 = std::min(W - 1, static_cast<int>(std::ceil((std::max(box.Left, box.Right) / kUnitsPerInch - X0) * kDpi)));
    const int jb = static_cast<int>(std::floor((std::min(box.Top, box.Bottom) / kUnitsPerInch - Y0) * kDpi));
    const int jt = static_cast<int>(std::ceil((std::max(box.Top, box.Bottom) / kUnitsPerInch - Y0) * kDpi));
    const int j0 = std::max(0, H - 1 - jt), j1 = std::min(H - 1, H - 1 - jb);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i)
        if (!Bits[static_cast<size_t>(j) * W + i] && inside(Centre(i, j))) Bits[static_cast<size_t>(j) * W + i] = 1;
  }
  void Stroke(TPoint a, TPoint b, std::int32_t width) {
    const std::int32_t r = width / 2;
    TRect box{std::min(a.X, b.X) - r, std::max(a.Y, b.Y) + r, std::max(a.X, b.X) + r, std::min(a.Y, b.Y) - r};
    Fill(box, [&](TPoint p) {
      const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = a.X + t * dx - p.X, ey = a.Y + t * dy - p.Y;
      return ex * ex + ey * ey <= static_cast<double>(r) * r;
    });
  }
  // An arc through three points as short strokes.
  void ArcStroke(TPoint s, TPoint m, TPoint e, TPoint c, std::int32_t width) {
    const double r = std::hypot(s.X - c.X, s.Y - c.Y);
    const double as = std::atan2(s.Y - c.Y, s.X - c.X), am = std::atan2(m.Y - c.Y, m.X - c.X),
                 ae = std::atan2(e.Y - c.Y, e.X - c.X);
    const auto ccw = [](double from, double to) { return std::fmod(to - from + 4 * M_PI, 2 * M_PI); };
    double sweep = ccw(as, ae);
    if (ccw(as, am) > sweep) sweep -= 2 * M_PI;  // the middle lies the other way round
    if (s == e) sweep = 2 * M_PI;
    TPoint last = s;
    for (int k = 1; k <= 32; ++k) {
      const double a = as + sweep * k / 32;
      const TPoint p{static_cast<std::int32_t>(std::lround(c.X + r * std::cos(a))),
                     static_cast<std::int32_t>(std::lround(c.Y + r * std::sin(a)))};
      Stroke(last, p, width);
      last = p;
    }
  }
  std::vector<std::uint8_t>& Pixels() { return Bits; }

 private:
  double X0, Y0;
  int W, H;
  std::vector<std::uint8_t> Bits;
};

void DrawContour(TCopperRaster& raster, const TPCBBoardOutLine& contour, std::int32_t width) {
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    const TBasicLine* e = contour.GetLine(i);
    if (e->GetVisible() == 0) continue;
    if (e->GetIsArc() != 0 && e->GetRadius() > 0) {
      raster.ArcStroke(e->GetStartPoint(), e->GetMiddlePoint(), e->GetEndPoint(), e->GetCenterPoint(), width);
    } else {
      raster.Stroke(e->GetStartPoint(), e->GetEndPoint(), width);
    }
  }
}

void DrawCopper(TCopperRaster& raster, TBrevanDatabase& board, std::int32_t layer) {
  TBoardSystem& outlines = board.GetBoardSystem();
  DrawContour(raster, *outlines.GetBoardOutLine(), 100000);  // the outline plots with D10
  const TPCBComponentClass* parts = board.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < parts->GetComponentCount(); ++c) {
    const TPCBComponent* component = parts->GetComponent(c);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      const TElecPad* pad = component->GetPad(p);
      TRect box{};
      if (!pad->GetLayerBox(layer, box)) continue;
      raster.Fill(box, [&](TPoint q) { return pad->IsPointInShape(0, q, layer); });
    }
  }
  const TNetClass* nets = board.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    const TSingleNet* net = nets->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
        const TTrackSeg* seg = track->GetSeg(s);
        if (seg->GetLayer() == layer) raster.Stroke(seg->GetStartPoint(), seg->GetEndPoint(), seg->GetWidth());
      }
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
        const TElecVia* via = track->GetVia(v);
        const TPan* pan = via->GetLayerPan(layer);
        if (pan == nullptr || !pan->IsValid()) continue;
        raster.Stroke(via->GetPosition(), via->GetPosition(), pan->GetXSize());
      }
    }
  }
  const TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour->GetLayer() != layer) continue;
    for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); ++k)
      DrawContour(raster, *pour->GetSmallCopper(k), pour->GetTrackWidth());
  }
}

class GerberReaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "board_outputs_reader_tests";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) App = new QGuiApplication(argc, argv);
  }
  static inline QGuiApplication* App = nullptr;
};

bool InsidePolygon(const std::vector<TPoint>& poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TPoint a = poly[i], b = poly[j];
    if ((a.Y > y) != (b.Y > y) && x < a.X + (b.X - a.X) * (y - a.Y) / static_cast<double>(b.Y - a.Y)) in = !in;
  }
  return in;
}

struct TBox {
  double Left = 1e18, Bottom = 1e18, Right = -1e18, Top = -1e18;
  void Add(double x, double y) {
    Left = std::min(Left, x), Right = std::max(Right, x), Bottom = std::min(Bottom, y), Top = std::max(Top, y);
  }
};

// The text's ink as the board draws it: the text style's font (the height in
// pixels taken as the point size of a 96 pixels per inch canvas font) traced by
// the board's own text drawing at (0, 0), at 1000 board units to the pixel, laid
// into board units about the location as the screen lays its pixels (y down,
// mirrored about the location, then turned about it).
TBox ScreenInk(platform::QtCanvas& canvas, const TPCBText& text, bool mirror) {
  constexpr double kUnitsPerPixel = 1000;
  platform::CanvasFont font = canvas.GetFont();
  font.SetSize(static_cast<std::int32_t>(text.GetHeight() / kUnitsPerPixel));
  font.Name = text.GetFont().Name;
  font.Style = text.GetFont().Style;
  font.PixelsPerInch = text.GetFont().PixelsPerInch;
  canvas.SetFont(font);
  canvas.BeginPath();
  DrawRotatedText(canvas, text.GetText(), 0, 0, 0, 0);
  canvas.EndPath();
  const TPoint at = text.GetLocation();
  const double turn = text.GetRotation() / 10000.0 * M_PI / 180;
  TBox box;
  for (const platform::PathPoint& p : canvas.GetPath()) {
    double x = p.Point.X * kUnitsPerPixel, y = -p.Point.Y * kUnitsPerPixel;
    if (mirror != (text.GetMirror() == 1)) x = -x;
    box.Add(at.X + x * std::cos(turn) - y * std::sin(turn), at.Y + x * std::sin(turn) + y * std::cos(turn));
  }
  return box;
}

TBox RegionBox(const testing::TGerberImage& image) {
  TBox box;
  for (const auto& region : image.Regions)
    for (TPoint p : region.Points) box.Add(p.X, p.Y);
  return box;
}

// The top overlay file of a board holding the one text, read back.
testing::TGerberImage WrittenText(platform::QtCanvas& canvas, const TPCBText& text, bool layerMirror) {
  TBrevanDatabase board;
  board.GetPlanarSystem().AddText(&text, 0);
  board.GetLayerStack().GetLayer(kTopOverlay)->SetMirror(layerMirror ? 1 : 0);
  TGerberSetup setup;
  setup.SetFormat(2);
  TWriteGerberFiles writer(&canvas);
  testing::TGerberImage image =
      testing::ReadGerber(writer.LayerFileText(board, setup, *board.GetLayerStack().GetLayer(kTopOverlay)));
  for (const std::string& fault : image.Faults) ADD_FAILURE() << fault;
  return image;
}

TPCBText SansText(const std::string& string, std::int32_t height, TPoint at) {
  TPCBText text;
  platform::CanvasFont font = text.GetFont();
  font.Name = "Arial";
  text.SetFont(font);
  text.SetLayer(kTopOverlay);
  text.SetHeight(height);
  text.SetLocation(at);
  text.SetText(string);
  return text;
}

// Letters through the Qt canvas: a counter is cut into its own letter (one closed
// polygon, no clear polarity that would cut the copper under the text), curves are
// flattened onto the letter, and the mirror flags cancel.
TEST_F(GerberReaderTest, TextOutlinesKeepTheirCountersInsideTheirLetters) {
  QImage scratch(16, 16, QImage::Format_ARGB32);
  platform::QtCanvas canvas(scratch);
  TTextTracer tracer(canvas);
  TPCBText text;
  text.SetHeight(1000000);  // 100 mil
  text.SetLocation({5000000, 2000000});
  text.SetText("O");
  const auto o = tracer.Trace(text, false);
  ASSERT_EQ(o.size(), 1u);
  // Filled in the ring, clear in the counter.
  std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  for (TPoint p : o[0]) {
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X), minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
  const double cx = (minX + maxX) / 2.0, cy = (minY + maxY) / 2.0;
  EXPECT_FALSE(InsidePolygon(o[0], cx, cy));
  EXPECT_TRUE(InsidePolygon(o[0], minX + 0.03 * (maxX - minX), cy));
  EXPECT_TRUE(InsidePolygon(o[0], cx, maxY - 0.03 * (maxY - minY)));
  // Flattened: consecutive vertices lie close together (the cut-in too, across the ring).
  for (std::size_t i = 1; i < o[0].size(); ++i)
    EXPECT_LE(std::hypot(o[0][i].X - o[0][i - 1].X, o[0][i].Y - o[0][i - 1].Y), 400000) << i;
  text.SetText("i");
  EXPECT_EQ(tracer.Trace(text, false).size(), 2u);
  // Mirrored by the layer and by the text: read as written.
  text.SetText("L");
  const auto plain = tracer.Trace(text, false);
  text.SetMirror(1);
  EXPECT_EQ(tracer.Trace(text, true), plain);
  EXPECT_NE(tracer.Trace(text, false), plain);
}

// A 100 mil "HEH" in the file covers what the board draws of it (264 x 86 mil
// hanging below the location, not 199 x 65 mil standing on it), plain and turned
// a quarter with both mirror flags; a text with a descender keeps its line's top.
TEST_F(GerberReaderTest, TextsStandWhereAndAsLargeAsTheBoardDrawsThem) {
  QImage scratch(16, 16, QImage::Format_ARGB32);
  platform::QtCanvas canvas(scratch);
  struct Case {
    std::int32_t Rotation;
    std::uint8_t Mirror;
    bool LayerMirror;
  };
  for (const Case& c : {Case{0, 0, false}, Case{900000, 1, false}, Case{2700000, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.Rotation) + " " + std::to_string(c.Mirror) + " " + std::to_string(c.LayerMirror));
    TPCBText text = SansText("HEH", 1000000, {10000000, 5000000});
    text.SetRotation(c.Rotation);
    text.SetMirror(c.Mirror);
    const TBox want = ScreenInk(canvas, text, c.LayerMirror);
    const TBox got = RegionBox(WrittenText(canvas, text, c.LayerMirror));
    constexpr double kBound = 3000;  // 0.3 mil: a pixel at either size, and the digits
    EXPECT_NEAR(got.Left, want.Left, kBound);
    EXPECT_NEAR(got.Right, want.Right, kBound);
    EXPECT_NEAR(got.Top, want.Top, kBound);
    EXPECT_NEAR(got.Bottom, want.Bottom, kBound);
  }
  const TBox plain = RegionBox(WrittenText(canvas, SansText("HEH", 1000000, {10000000, 5000000}), false));
  const TBox descending = RegionBox(WrittenText(canvas, SansText("gH", 1000000, {10000000, 5000000}), false));
  EXPECT_NEAR(descending.Top, plain.Top, 3000);
  EXPECT_LT(descending.Bottom, plain.Bottom - 100000);
}

// Letters with one and with several counters, and signs with counters inside
// counters: every region contour of the file is free of crossings, and every
// letter is one region whose counters stay clear.
TEST_F(GerberReaderTest, TextRegionsNeverCrossThemselves) {
  QImage scratch(16, 16, QImage::Format_ARGB32);
  platform::QtCanvas canvas(scratch);
  for (const char* font : {"Arial", "Times New Roman"}) {
    SCOPED_TRACE(font);
    TPCBText text = SansText("B8&@%ABDOPQRabdegopq0469#\xC3\xA4\xC3\xB6\xE2\x82\xAC", 1000000, {0, 0});
    platform::CanvasFont face = text.GetFont();
    face.Name = font;
    text.SetFont(face);
    const testing::TGerberImage image = WrittenText(canvas, text, false);
    ASSERT_GT(image.Regions.size(), 20u);
    for (const auto& region : image.Regions) {
      EXPECT_FALSE(region.Clear);
      EXPECT_EQ(testing::SelfCrossings(region.Points), 0)
          << "a contour of " << region.Points.size() << " points from " << region.Points[0].X << ", "
          << region.Points[0].Y;
    }
  }
}

TEST_F(GerberReaderTest, GerbvReadsEveryFileOfThePouredBoardAndSeesTheSameCopper) {
  if (!HaveGerbv()) GTEST_SKIP() << "gerbv is not installed (scripts/setup.sh installs it): the files were not read";
  bench::TSynthDescription description;
  std::string error;
  ASSERT_TRUE(bench::ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
  TBrevanDatabase board;
  bench::BuildSynthBoard(description, board);
  TDealSmartCopper(&board).RepourBoard(4);
  board.SetDocumentName("synth*1000%\"[q]\".Brevan");
  // Texts that reach the files: designators, layer names. The designators go on
  // the top overlay, so that the copper holds only what the drawing below draws.
  TPCBComponentClass* parts = board.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < parts->GetComponentCount(); ++c) parts->GetComponent(c)->GetDesignator().SetLayer(kTopOverlay);
  parts->GetComponent(0)->GetDesignator().SetText("R*%\"[1]\"\xC3\xA9\xC3\xB8");
  TLayerStack& stack = board.GetLayerStack();
  stack.GetLayer(kTopLayer)->SetName("Top*%\"[\xC3\xA9]\"");
  std::vector<std::int32_t> copper;
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    TLayer* layer = stack.GetLayerByIndex(i);
    const std::int32_t code = layer->GetCode();
    const bool wanted = code == kTopLayer || code == kBottomLayer || (code >= kTopPaste && code <= kBottomOverlay) ||
                        code == kKeepoutLayer || code == kFirstMechanical;
    layer->SetPlot(wanted ? 1 : 0);
    if (wanted && (code == kTopLayer || code == kBottomLayer)) copper.push_back(code);
  }
  const fs::path folder = fs::temp_directory_path() / ("gerber-reader-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  TGerberSetup setup;
  setup.SetCamPath((folder / "cam").string());
  // The drill drawing (graphic symbols and a legend inside the outline) and the
  // drill guide of the through holes, beside the board in CamFiles.
  board.SetDocumentFolder(folder.string());
  for (auto* pairs : {&setup.DrillDrawingPairs(), &setup.DrillGuidePairs()}) {
    auto pair = std::make_unique<TGerberLayerPairs>();
    pair->SetFirstLayer(kTopLayer);
    pair->SetSecondLayer(kBottomLayer);
    pair->SetPlot(1);
    pairs->push_back(std::move(pair));
  }
  {
    TRect box{};
    ASSERT_TRUE(board.GetBoardSystem().GetBoardOutLine()->GetBoundRect(box));
    TPCBText legend;
    legend.SetText(".Legend");
    legend.SetLayer(kDrillDrawing);
    legend.SetLocation({std::min(box.Left, box.Right) + 1000000, std::min(box.Top, box.Bottom) + 1000000});
    board.GetPlanarSystem().AddText(&legend, 0);
  }
  QImage scratch(16, 16, QImage::Format_ARGB32);
  platform::QtCanvas canvas(scratch);
  TWriteGerberFiles writer(&canvas);
  ASSERT_TRUE(writer.WriteFiles(board, setup, &error)) << error;
  ASSERT_GE(writer.GetWrittenFiles().size(), 10u);
  EXPECT_TRUE(fs::exists(folder / "CamFiles" / "synth*1000%\"[q]\".GD1"));

  TRect outline{};
  ASSERT_TRUE(board.GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline));
  const double x0 = std::min(outline.Left, outline.Right) / kUnitsPerInch - 0.1;
  const double y0 = std::min(outline.Top, outline.Bottom) / kUnitsPerInch - 0.1;
  const double w = std::abs(outline.Right - outline.Left) / kUnitsPerInch + 0.2;
  const double h = std::abs(outline.Top - outline.Bottom) / kUnitsPerInch + 0.2;
  const int pw = static_cast<int>(std::lround(w * kDpi)), ph = static_cast<int>(std::lround(h * kDpi));
  for (const std::string& file : writer.GetWrittenFiles()) {
    SCOPED_TRACE(file);
    const std::string png = (folder / (fs::path(file).extension().string().substr(1) + ".png")).string();
    std::string messages;
    EXPECT_EQ(RunGerbv(file, png, x0, y0, w, h, messages), 0);
    EXPECT_EQ(messages.find("rror"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("arning"), std::string::npos) << messages;
    QImage picture(QString::fromStdString(png));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), pw);
    std::int64_t lit = 0;
    for (int j = 0; j < picture.height(); ++j)
      for (int i = 0; i < picture.width(); ++i) lit += qGray(picture.pixel(i, j)) > 127;
    EXPECT_GT(lit, 0) << "an empty picture";
    const std::string ext = fs::path(file).extension().string();
    const std::int32_t layer = ext == ".gtl" ? kTopLayer : ext == ".gbl" ? kBottomLayer : 0;
    if (layer == 0) continue;
    TCopperRaster ours(x0, y0, picture.width(), picture.height());
    DrawCopper(ours, board, layer);
    std::int64_t differ = 0, copperPixels = 0;
    QImage diff(picture.width(), picture.height(), QImage::Format_RGB32);
    for (int j = 0; j < picture.height(); ++j) {
      for (int i = 0; i < picture.width(); ++i) {
        const bool theirs = qGray(picture.pixel(i, j)) > 127;
        const bool mine = ours.Pixels()[static_cast<size_t>(j) * picture.width() + i] != 0;
        differ += theirs != mine;
        copperPixels += mine;
        diff.setPixel(i, j, qRgb(theirs ? 255 : 0, mine ? 255 : 0, 0));
      }
    }
    if (const char* keep = std::getenv("GERBER_DIFF_DIR")) diff.save(QString::fromStdString(std::string(keep) + "/diff" + ext + ".png"));
    const double share = static_cast<double>(differ) / std::max<std::int64_t>(copperPixels, 1);
    std::printf("%s: %lld copper pixels, %lld differ (%.4f)\n", ext.c_str(), static_cast<long long>(copperPixels),
                static_cast<long long>(differ), share);
    // At 200 dots per inch (5 mil pixels) the pixels on the many edges of pads,
    // tracks and pour gaps, which either drawing may light, make up a few per cent
    // (1 % on the bottom, under 5 % on the top with its rows of small pads).
    EXPECT_LT(share, 0.06);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace board
