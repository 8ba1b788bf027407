// The Gerber set held against the board's own drawing. Every layer file of the
// 1,000-part synthetic board (poured) and of a hand-made board is rendered by gerbv
// at a fixed resolution into a window round the board outline, and the same layer is
// drawn by the board's drawing routines through the Qt canvas into the same window;
// the two are compared as ink masks. The NC drill files are read back and held
// against the board's holes. Skipped, saying so, when gerbv is not installed.
//
// A pixel counts as different only when the other picture has no ink near it (see
// kBand), so the disagreements of two rasterisers on every edge are forgiven; what
// is left must stay within kBound of the pixels that either picture inks. A layer
// given a fault row is expected to stay beyond the bound while that fault stands;
// once the writer is mended the row fails and is to be removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>

#include "bench/SynthBoard.h"
#include "board/editor/outputs/GerberFormat.h"
#include "board/editor/outputs/GerberWriter.h"
#include "board/editor/outputs/NCDrillWriter.h"
#include "board/editor/outputs/tests/GerberPictureBoard.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/BasePan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/editor/outputs/tests/GerbvRun.h"
#include "platform/qt/QtCanvas.h"

extern char** environ;

namespace board {
namespace {

namespace fs = std::filesystem;

// 5 mil pixels: the 1,000-part board is 1.6 million pixels, drawn in about a second
// under the sanitizers (gerbv refuses a picture of it at 400 dots per inch).
constexpr int kDpi = 200;
constexpr double kUnitsPerInch = 1e7;
constexpr double kUnitsPerPixel = kUnitsPerInch / kDpi;
// The band: a pixel inked by one picture is forgiven when the other inks a pixel
// within kBand of it. The board's drawing rounds every corner to a whole pixel and
// outlines its figures with a one-pixel pen (one pixel more on the right and bottom
// edges), where gerbv fills the exact figure: two steps of one pixel, so small pads
// of the 1,000-part board stand up to two pixels taller on the screen. The bound:
// with that band the matching layers differ in at most 0.5 % of their inked pixels
// (the outline's path and its band are not counted: every layer carries it), but
// for the 1,000-part board's top overlay at 1.6 % (designator texts a few pixels
// high, which the two rasterise apart), and the writer's faults mended so far moved
// their layers 3.4 % to 100 %; 2 % keeps a margin both ways. A two-pixel band hides
// differences under 10 mil a side (a 6 mil line drawn 10 mil wide, a mask opening
// grown by half its expansion on each side instead of all of it), so the hand-made
// board's expansions and offsets are larger than that.
constexpr double kBound = 0.02;
constexpr int kBand = 2;

// A layer expected to differ while the named fault of the writer stands.
struct TFaultRow {
  std::int32_t Layer;
  const char* Fault;
};

using testing::HaveGerbv;

// The window of both pictures, in whole pixels: the outline's box and 50 mil round it.
struct TWindow {
  std::int64_t Left = 0, Bottom = 0;  // pixels from the board origin
  int Width = 0, Height = 0;
  double X0() const { return static_cast<double>(Left) / kDpi; }  // inches
  double Y0() const { return static_cast<double>(Bottom) / kDpi; }
};

TWindow WindowOf(TBrevanDatabase& board) {
  TRect box{};
  EXPECT_TRUE(board.GetBoardSystem().GetBoardOutLine()->GetBoundRect(box));
  const double margin = 500000;
  const auto px = [](double units) { return units / kUnitsPerPixel; };
  TWindow w;
  w.Left = static_cast<std::int64_t>(std::floor(px(std::min(box.Left, box.Right) - margin)));
  w.Bottom = static_cast<std::int64_t>(std::floor(px(std::min(box.Top, box.Bottom) - margin)));
  w.Width = static_cast<int>(std::ceil(px(std::max(box.Left, box.Right) + margin)) - w.Left);
  w.Height = static_cast<int>(std::ceil(px(std::max(box.Top, box.Bottom) + margin)) - w.Bottom);
  return w;
}

// gerbv's picture of one file, light ink on black; its messages beside it.
QImage RunGerbv(const std::string& file, const std::string& png, const TWindow& w, std::string& messages) {
  const auto inches = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return std::string(text);
  };
  const int status = testing::RunGerbv(file, png, kDpi, inches(w.X0()) + "x" + inches(w.Y0()), "-w",
                                       std::to_string(w.Width) + "x" + std::to_string(w.Height), messages);
  if (status != 0) return {};
  return QImage(QString::fromStdString(png));
}

// ---- the board's own drawing of one layer ----

platform::CanvasPoint Pixel(const TSchPCBView& view, double x, double y) {
  return {static_cast<std::int32_t>(view.ToScreenX(x)),
          static_cast<std::int32_t>(view.GetClientHeight() - view.ToScreenY(y))};
}

void Disc(platform::Canvas& canvas, const TSchPCBView& view, TPoint c, double diameter, platform::TColor colour) {
  const platform::CanvasPoint p = Pixel(view, c.X, c.Y);
  const double r = view.ToScreenLengthFloat(diameter / 2);
  canvas.SetBrushColor(colour);
  canvas.Ellipse(static_cast<std::int32_t>(std::lround(p.X - r)), static_cast<std::int32_t>(std::lround(p.Y - r)),
                 static_cast<std::int32_t>(std::lround(p.X + r)), static_cast<std::int32_t>(std::lround(p.Y + r)));
}

// An internal plane drawn negative, as its file is: about every hole that passes
// through it the opening its rules ask for. A pad or via joined to the plane on a
// listed net takes the relief of the net's plane-connect rule (an air-gap ring
// round the hole grown by the expansion, cut by the spokes at 45 degrees); direct
// connect takes nothing; every other hole the plane-clearance ring.
void DrawPlane(platform::Canvas& canvas, const TSchPCBView& view, const TBrevanDatabase& board, const TLayer& layer) {
  canvas.SetPenStyle(platform::PenStyle::Clear);
  canvas.SetBrushStyle(platform::BrushStyle::Solid);
  const std::int32_t code = layer.GetCode();
  const auto opening = [&](TPoint at, std::int32_t hole, const TSingleNet* net, bool joined) {
    if (hole <= 0) return;
    const auto* connect = net != nullptr ? static_cast<const TPlaneConnect*>(net->GetLink(15)) : nullptr;
    const bool listed = net != nullptr && layer.HasNetName(net->GetName());
    if (joined && listed && connect != nullptr && connect->GetConnectStyle() == 1) return;
    if (joined && listed && connect != nullptr && connect->GetConnectStyle() == 0) {
      const double inner = hole + 2.0 * connect->GetExpansion();
      const double outer = inner + 2.0 * connect->GetAirGap();
      Disc(canvas, view, at, outer, platform::clBlack);
      Disc(canvas, view, at, inner, platform::clWhite);
      canvas.SetBrushColor(platform::clWhite);
      const double half = connect->GetConductorWidth() / 2.0, reach = outer / 2 + 1;
      for (double a : {M_PI / 4, 3 * M_PI / 4}) {
        const double c = std::cos(a), s = std::sin(a);
        std::vector<platform::CanvasPoint> bar;
        for (auto [u, v] : {std::pair{-reach, -half}, std::pair{reach, -half}, std::pair{reach, half},
                            std::pair{-reach, half}})
          bar.push_back(Pixel(view, at.X + u * c - v * s, at.Y + u * s + v * c));
        canvas.Polygon(bar);
      }
      return;
    }
    const auto* clearance = net != nullptr ? static_cast<const TPlaneClearance*>(net->GetLink(17)) : nullptr;
    Disc(canvas, view, at, hole + 2.0 * (clearance != nullptr ? clearance->GetMinClearance() : 0),
         platform::clBlack);
  };
  std::map<std::int32_t, const TSingleNet*> nets;
  const TNetClass* all = board.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) nets[all->GetNet(n)->GetNetID()] = all->GetNet(n);
  const auto netOf = [&](std::int32_t id) { return nets.contains(id) ? nets[id] : nullptr; };
  const TPCBComponentClass* parts = board.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < parts->GetComponentCount(); ++c) {
    const TPCBComponent* part = parts->GetComponent(c);
    for (std::int32_t p = 0; p < part->GetPadCount(); ++p) {
      const TElecPad* pad = part->GetPad(p);
      if (pad->GetSurfaceMount() != 0) continue;
      opening(pad->GetPosition(), std::min(pad->GetHoleSize(), pad->GetHoleYSize()), netOf(pad->GetNetID()),
              pad->GetPlaneFlag(static_cast<std::uint32_t>(code)) != 0);
    }
  }
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
    const TSingleNet* net = all->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
        const TElecVia* via = track->GetVia(v);
        opening(via->GetPosition(), via->GetHoleSize(), net, via->GetPlaneFlag(static_cast<std::uint32_t>(code)) != 0);
      }
    }
  }
}

// The board outline, which every layer file carries with the first aperture (10
// mil), as a path `width` pixels wide.
void DrawOutline(platform::Canvas& canvas, const TSchPCBView& view, TBrevanDatabase& board, std::int32_t width) {
  canvas.SetPenStyle(platform::PenStyle::Solid);
  canvas.SetPenColor(platform::clBlack);
  canvas.SetPenWidth(width);
  const TPCBBoardOutLine& outline = *board.GetBoardSystem().GetBoardOutLine();
  for (std::int32_t i = 0; i < outline.GetLineCount(); ++i) {
    const TBasicLine* e = outline.GetLine(i);
    if (e->GetVisible() == 0) continue;
    std::vector<platform::CanvasPoint> run;
    if (e->GetIsArc() != 0 && e->GetRadius() > 0) {
      const TPoint c = e->GetCenterPoint(), s = e->GetStartPoint(), m = e->GetMiddlePoint(), f = e->GetEndPoint();
      const double r = std::hypot(s.X - c.X, s.Y - c.Y), a0 = std::atan2(s.Y - c.Y, s.X - c.X);
      const auto ccw = [&](TPoint p) { return std::fmod(std::atan2(p.Y - c.Y, p.X - c.X) - a0 + 4 * M_PI, 2 * M_PI); };
      double sweep = ccw(f);
      if (ccw(m) > sweep) sweep -= 2 * M_PI;
      for (int k = 0; k <= 32; ++k)
        run.push_back(Pixel(view, c.X + r * std::cos(a0 + sweep * k / 32), c.Y + r * std::sin(a0 + sweep * k / 32)));
    } else {
      run = {Pixel(view, e->GetStartPoint().X, e->GetStartPoint().Y), Pixel(view, e->GetEndPoint().X, e->GetEndPoint().Y)};
    }
    canvas.Polyline(run);
  }
}

bool IsMaskLayer(std::int32_t code) { return code >= kTopPaste && code <= kBottomSolder; }

// The layer as the board draws it alone, in black on white: the board's drawing
// through a copy of its layer stack with only that layer shown; on the paste and
// solder layers the pads' mask figures with their components' rule expansions,
// which the board drawing leaves to the pads' mask mode, and the vias' openings,
// which it leaves to the vias' mask-layer mode; holes, flying lines and pad labels
// off.
void SetView(TSchPCBView& view, const TWindow& w) {
  view.Init(w.Width, w.Height);
  view.SetViewArea(static_cast<double>(w.Left) * kUnitsPerPixel,
                   static_cast<double>(w.Bottom + w.Height) * kUnitsPerPixel,
                   static_cast<double>(w.Left + w.Width) * kUnitsPerPixel,
                   static_cast<double>(w.Bottom) * kUnitsPerPixel);
  view.SetClientSize(w.Width, w.Height);
}

QImage DrawLayer(TBrevanDatabase& board, const TLayer& layer, const TWindow& w) {
  QImage image(w.Width, w.Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::QtCanvas canvas(image);
  TSchPCBView view(0);
  SetView(view, w);
  TLayerStack layers;
  layers.Assign(&board.GetLayerStack());
  for (std::int32_t i = 0; i < layers.GetCount(); ++i) {
    TLayer* l = layers.GetLayerByIndex(i);
    l->SetVisible(l->GetCode() == layer.GetCode() ? 1 : 0);
    l->SetColor(0);
  }
  layers.SetCurrentLayer(layer.GetCode());
  TPCBDrawMode mode;
  mode.SetDisplayPadsNumber(0);
  mode.SetDisplayPadsNet(0);
  mode.SetDisplayViasNet(0);
  TPCBsystemColor& colours = board.GetSystemColor();
  const std::uint8_t fly = colours.GetSigflyShow(), padHoles = colours.GetPadHoleShow(),
                     viaHoles = colours.GetViaHoleShow();
  colours.SetSigflyShow(0);
  colours.SetPadHoleShow(0);
  colours.SetViaHoleShow(0);
  DrawingContext = TDrawingContext{};
  DrawingContext.WindowCanvas = DrawingContext.BufferCanvas = DrawingContext.CurrentCanvas = &canvas;
  DrawingContext.CurrentView = &view;
  DrawingContext.CurrentLayerStack = &layers;
  DrawingContext.CurrentColors = &colours;
  DrawingContext.CurrentFilter = &board.GetFilter();
  DrawingContext.CurrentDrawMode = &mode;
  DrawingContext.CurrentBoardOption = &board.GetBoardOption();
  if (layer.GetLayerType() == 3) {
    DrawPlane(canvas, view, board, layer);
  } else {
    board.DrawTo(&canvas, &view, &layers, 0, 0);
    if (IsMaskLayer(layer.GetCode())) {
      const TPCBComponentClass* parts = board.GetComponentSystem().AllComponents();
      for (std::int32_t c = 0; c < parts->GetComponentCount(); ++c) {
        const TPCBComponent* part = parts->GetComponent(c);
        for (std::int32_t p = 0; p < part->GetPadCount(); ++p)
          part->GetPad(p)->Draw(1, 1, part->GetPasteExpansion(), part->GetSolderExpansion(), 0, 1, 0, 0);
      }
      // The vias' mask openings, drawn by their own routine for the mask layers.
      const TNetClass* nets = board.GetNetSystem().AllNets();
      for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
        const TSingleNet* net = nets->GetNet(n);
        for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
          for (std::int32_t v = 0; v < net->GetTrack(t)->GetViaCount(); ++v)
            net->GetTrack(t)->GetVia(v)->Draw(1, 1, 1, 0, 0, 1);
      }
    }
  }
  DrawingContext = TDrawingContext{};
  colours.SetSigflyShow(fly);
  colours.SetPadHoleShow(padHoles);
  colours.SetViaHoleShow(viaHoles);
  return image;
}

// ---- the comparison ----

using TMask = std::vector<std::uint8_t>;

TMask InkOf(const QImage& image, bool lightInk) {
  TMask mask(static_cast<std::size_t>(image.width()) * image.height());
  for (int j = 0; j < image.height(); ++j) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(j));
    for (int i = 0; i < image.width(); ++i) {
      const int grey = qGray(row[i]);
      mask[static_cast<std::size_t>(j) * image.width() + i] = lightInk ? grey > 127 : grey < 250;
    }
  }
  return mask;
}

TMask Grown(const TMask& mask, int w, int h) {
  TMask out(mask.size());
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (!mask[static_cast<std::size_t>(j) * w + i]) continue;
      for (int dj = -kBand; dj <= kBand; ++dj)
        for (int di = -kBand; di <= kBand; ++di) {
          const int x = i + di, y = j + dj;
          if (x >= 0 && y >= 0 && x < w && y < h) out[static_cast<std::size_t>(y) * w + x] = 1;
        }
    }
  return out;
}

struct TComparison {
  std::int64_t Inked = 0;   // pixels either picture inks
  std::int64_t Differ = 0;  // inked by one with no ink of the other within a pixel
  double Share() const { return Inked > 0 ? static_cast<double>(Differ) / Inked : 0; }
  QImage Difference;  // white: both; red: gerbv only; blue: the board's drawing only; grey: not compared
};

// The outline's path and the band round it: the same on every layer, it is left
// out of the comparison so that it does not dilute the layer's own objects.
TMask OutlineZone(TBrevanDatabase& board, const TWindow& w) {
  QImage image(w.Width, w.Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::QtCanvas canvas(image);
  TSchPCBView view(0);
  SetView(view, w);
  DrawOutline(canvas, view, board, static_cast<std::int32_t>(view.ToScreenLength(100000)) + 2 * kBand + 2);
  TMask zone(static_cast<std::size_t>(w.Width) * w.Height);
  for (int j = 0; j < w.Height; ++j)
    for (int i = 0; i < w.Width; ++i) zone[static_cast<std::size_t>(j) * w.Width + i] = qGray(image.pixel(i, j)) < 250;
  return zone;
}

TComparison Compare(const TMask& theirs, const TMask& ours, const TMask& skip, int w, int h) {
  const TMask theirsNear = Grown(theirs, w, h), oursNear = Grown(ours, w, h);
  TComparison result;
  result.Difference = QImage(w, h, QImage::Format_RGB32);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const std::size_t k = static_cast<std::size_t>(j) * w + i;
      if (skip[k]) {
        result.Difference.setPixel(i, j, qRgb(64, 64, 64));
        continue;
      }
      result.Inked += theirs[k] || ours[k];
      const bool onlyTheirs = theirs[k] && !oursNear[k], onlyOurs = ours[k] && !theirsNear[k];
      result.Differ += onlyTheirs || onlyOurs;
      result.Difference.setPixel(i, j, onlyTheirs ? qRgb(255, 0, 0)
                                       : onlyOurs ? qRgb(0, 96, 255)
                                       : (theirs[k] || ours[k]) ? qRgb(255, 255, 255)
                                                                : qRgb(0, 0, 0));
    }
  return result;
}

fs::path OutputFolder(const std::string& name) {
  const fs::path folder = fs::path(GERBER_PICTURE_OUTPUT) / name;
  fs::create_directories(folder);
  return folder;
}


// ---- the NC drill files ----

// A drilled hole: a round or square hole at A (B equal to it), or a slot from A to
// B (the centres of its ends), `Size` its diameter or width.
struct THole {
  TPoint A{}, B{};
  std::int32_t Size = 0;
  char Kind = 'R';  // 'R' round, 'Q' square, 'S' slot
};

std::string Describe(const THole& h) {
  std::ostringstream s;
  s << h.Kind << " " << h.Size / 10000.0 << " mil at (" << h.A.X / 10000.0 << ", " << h.A.Y / 10000.0 << ")";
  if (h.Kind == 'S') s << " to (" << h.B.X / 10000.0 << ", " << h.B.Y / 10000.0 << ")";
  return s.str();
}

// Every hole of the board's pads and vias, read from the board's model: a pad's hole
// lies at the pad's position (its copper may be offset), a slot runs along its longer
// size turned by the pad's and the hole's rotations.
std::vector<THole> BoardHoles(const TBrevanDatabase& board) {
  std::vector<THole> holes;
  const TPCBComponentClass* parts = board.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < parts->GetComponentCount(); ++c) {
    const TPCBComponent* part = parts->GetComponent(c);
    for (std::int32_t p = 0; p < part->GetPadCount(); ++p) {
      const TElecPad* pad = part->GetPad(p);
      const std::int32_t sx = pad->GetHoleSize(), sy = pad->GetHoleYSize();
      if (pad->GetSurfaceMount() != 0 || sx <= 0 || sy <= 0) continue;
      THole h;
      h.A = h.B = pad->GetPosition();
      h.Size = std::min(sx, sy);
      if (pad->GetHoleShape() == kPanRectangle) {
        h.Kind = 'Q';
      } else if (sx != sy) {
        h.Kind = 'S';
        const double half = (std::max(sx, sy) - h.Size) / 2.0;
        const double a = (pad->GetRotation() + pad->GetHoleRotation()) / 10000.0 * M_PI / 180 + (sy > sx ? M_PI / 2 : 0);
        const TPoint at = pad->GetPosition();
        h.A = {static_cast<std::int32_t>(std::lround(at.X - half * std::cos(a))),
               static_cast<std::int32_t>(std::lround(at.Y - half * std::sin(a)))};
        h.B = {static_cast<std::int32_t>(std::lround(at.X + half * std::cos(a))),
               static_cast<std::int32_t>(std::lround(at.Y + half * std::sin(a)))};
      }
      holes.push_back(h);
    }
  }
  const TNetClass* nets = board.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    const TSingleNet* net = nets->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
        THole h;
        h.A = h.B = track->GetVia(v)->GetPosition();
        h.Size = track->GetVia(v)->GetHoleSize();
        if (h.Size > 0) holes.push_back(h);
      }
    }
  }
  return holes;
}

// Reads every drill file of the folder, written in inches 2:5 with every zero kept:
// the tool table of the header, then per tool its holes (X and Y modal) and slots
// (G00 to the start, G01 to the end); the file name's last word gives the kind.
std::vector<THole> ReadDrillFiles(const fs::path& folder, std::string& error) {
  std::vector<THole> holes;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".Txt") continue;
    const std::string stem = entry.path().stem().string();
    const char kind = stem.find("_Square") != std::string::npos ? 'Q' : stem.find("_Slot") != std::string::npos ? 'S' : 'R';
    std::ifstream in(entry.path());
    std::string line;
    std::map<int, std::int32_t> tools;
    bool body = false;
    int tool = -1;
    std::int64_t x = 0, y = 0;
    TPoint slotStart{};
    const auto number = [&](const std::string& text, std::size_t at, std::size_t& end) {
      end = at;
      if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      return std::stoll(text.substr(at, end - at)) * 100;  // 1e-5 inch in board units
    };
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == "%") {
        body = true;
        continue;
      }
      if (!body) {
        if (line.size() > 1 && line[0] == 'T' && line.find('C') != std::string::npos)
          tools[std::stoi(line.substr(1))] =
              static_cast<std::int32_t>(std::lround(std::stod(line.substr(line.find('C') + 1)) * kUnitsPerInch));
        continue;
      }
      if (line.empty() || line == "M30" || line == "G90" || line == "G05" || line == "M15" || line == "M16" ||
          line == "M17")
        continue;
      if (line[0] == 'T') {
        tool = std::stoi(line.substr(1));
        if (!tools.contains(tool)) error += entry.path().filename().string() + ": tool " + line + " not in the table\n";
        continue;
      }
      std::size_t at = 0;
      std::string g;
      if (line.rfind("G00", 0) == 0 || line.rfind("G01", 0) == 0) g = line.substr(0, 3), at = 3;
      bool any = false;
      while (at < line.size()) {
        std::size_t end = at;
        if (line[at] == 'X') x = number(line, at + 1, end), any = true;
        else if (line[at] == 'Y') y = number(line, at + 1, end), any = true;
        else break;
        at = end;
      }
      if (!any || at != line.size()) {
        error += entry.path().filename().string() + ": unread line \"" + line + "\"\n";
        continue;
      }
      const TPoint p{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
      if (g == "G00") {
        slotStart = p;
        continue;
      }
      THole h;
      h.Kind = kind;
      h.Size = tools.contains(tool) ? tools[tool] : 0;
      h.A = g == "G01" ? slotStart : p;
      h.B = p;
      holes.push_back(h);
    }
  }
  return holes;
}

bool SameHole(const THole& a, const THole& b) {
  constexpr std::int32_t kPosition = 200;  // a digit of 2:5 is 100 units; both sides round
  const auto near = [](TPoint p, TPoint q) { return std::abs(p.X - q.X) <= kPosition && std::abs(p.Y - q.Y) <= kPosition; };
  if (a.Kind != b.Kind || std::abs(a.Size - b.Size) > 1000) return false;
  return (near(a.A, b.A) && near(a.B, b.B)) || (near(a.A, b.B) && near(a.B, b.A));
}

// Holes of equal place, size and kind are one drilling.
std::vector<THole> Distinct(std::vector<THole> holes) {
  std::vector<THole> out;
  for (const THole& h : holes)
    if (std::none_of(out.begin(), out.end(), [&](const THole& o) { return SameHole(o, h); })) out.push_back(h);
  return out;
}

void ExpectDrillFilesHoldTheBoardHoles(TBrevanDatabase& board, const fs::path& folder) {
  TNCDrillSetUp setUp;
  setUp.SetUnits(0);
  setUp.SetNumberFormat(2);
  setUp.SetZeroSuppression(0);
  setUp.SetReference(1);
  TWriteNCDrillFiles writer;
  std::string error;
  ASSERT_TRUE(writer.WriteFiles(board.GetNetSystem().AllNets(), board.GetComponentSystem().AllComponents(), {0, 0},
                                board.GetDocumentName(), folder.string(), &board.GetLayerStack(), &setUp, &error))
      << error;
  const std::vector<THole> drilled = ReadDrillFiles(folder, error);
  EXPECT_EQ(error, "");
  const std::vector<THole> expected = Distinct(BoardHoles(board));
  ASSERT_FALSE(expected.empty());
  std::vector<std::string> missing, extra;
  for (const THole& h : expected)
    if (std::none_of(drilled.begin(), drilled.end(), [&](const THole& d) { return SameHole(d, h); }))
      missing.push_back(Describe(h));
  for (const THole& d : drilled)
    if (std::none_of(expected.begin(), expected.end(), [&](const THole& h) { return SameHole(d, h); }))
      extra.push_back(Describe(d));
  const auto some = [](const std::vector<std::string>& list) {
    std::string text;
    for (std::size_t i = 0; i < std::min<std::size_t>(list.size(), 8); ++i) text += "\n  " + list[i];
    return text;
  };
  EXPECT_TRUE(missing.empty()) << missing.size() << " holes of the board not drilled:" << some(missing);
  EXPECT_TRUE(extra.empty()) << extra.size() << " holes drilled that the board does not have:" << some(extra);
  EXPECT_EQ(Distinct(drilled).size(), drilled.size()) << "a hole drilled twice";
  std::printf("%s: %zu holes of the board, %zu drilled\n", board.GetDocumentName().c_str(), expected.size(),
              drilled.size());
}

class GerberPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "board_outputs_picture_tests";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) App = new QGuiApplication(argc, argv);
  }
  void SetUp() override {
    Work = fs::temp_directory_path() / ("gerber-picture-" + std::to_string(::getpid()));
    fs::remove_all(Work);
    fs::create_directories(Work);
  }
  void TearDown() override {
    if (std::getenv("GERBER_PICTURE_KEEP") == nullptr) fs::remove_all(Work);
  }

  // Writes the board's Gerber set and holds each layer file against the board's
  // drawing of that layer; the rows name the layers expected to differ.
  void CompareLayers(TBrevanDatabase& board, const std::string& name, std::span<const TFaultRow> faults) {
    QImage scratch(16, 16, QImage::Format_ARGB32);
    platform::QtCanvas textCanvas(scratch);
    TGerberSetup setup;
    setup.SetCamPath((Work / "cam").string());
    board.SetDocumentFolder(Work.string());
    // Written without a window, as a program that opens a board only to write its
    // outputs: no layer stack is set up for drawing, and the writer sets up what it
    // needs itself (bottom pads stay in the bottom files).
    DrawingContext = TDrawingContext{};
    TWriteGerberFiles writer(&textCanvas);
    std::string error;
    ASSERT_TRUE(writer.WriteFiles(board, setup, &error)) << error;
    DrawingContext = TDrawingContext{};
    const TWindow window = WindowOf(board);
    const TMask outline = OutlineZone(board, window);
    std::map<std::string, const TLayer*> byExtension;
    const TLayerStack& stack = board.GetLayerStack();
    for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
      const TLayer* layer = stack.GetLayerByIndex(i);
      if (layer->GetPlot() != 0) byExtension[".g" + LayerShortCode(layer->GetCode(), layer->GetLayerType())] = layer;
    }
    ASSERT_EQ(writer.GetWrittenFiles().size(), byExtension.size());
    const bool keepAll = std::getenv("GERBER_PICTURE_KEEP") != nullptr;
    for (const std::string& file : writer.GetWrittenFiles()) {
      const std::string ext = fs::path(file).extension().string();
      SCOPED_TRACE(name + ext);
      ASSERT_TRUE(byExtension.contains(ext));
      const TLayer& layer = *byExtension[ext];
      std::string messages;
      const std::string png = (Work / (ext.substr(1) + ".png")).string();
      const QImage theirs = RunGerbv(file, png, window, messages);
      ASSERT_FALSE(theirs.isNull()) << "gerbv did not render " << file << ": " << messages;
      ASSERT_EQ(theirs.width(), window.Width);
      ASSERT_EQ(theirs.height(), window.Height);
      const QImage ours = DrawLayer(board, layer, window);
      const TComparison c = Compare(InkOf(theirs, true), InkOf(ours, false), outline, window.Width, window.Height);
      const auto fault = std::find_if(faults.begin(), faults.end(), [&](const TFaultRow& r) { return r.Layer == layer.GetCode(); });
      const bool expectedToDiffer = fault != faults.end();
      const bool differs = c.Share() > kBound;
      std::printf("%s %s (%s): %lld of %lld inked pixels differ (%.2f %%)%s\n", name.c_str(), ext.c_str(),
                  layer.GetName().c_str(), static_cast<long long>(c.Differ), static_cast<long long>(c.Inked),
                  100 * c.Share(), expectedToDiffer ? "; expected while the fault stands" : "");
      if (differs || keepAll) {
        const fs::path out = OutputFolder(name);
        const std::string stem = (out / ext.substr(1)).string();
        theirs.save(QString::fromStdString(stem + "-gerbv.png"));
        ours.save(QString::fromStdString(stem + "-board.png"));
        c.Difference.save(QString::fromStdString(stem + "-difference.png"));
        std::printf("  pictures kept: %s-{gerbv,board,difference}.png\n", stem.c_str());
      }
      if (expectedToDiffer) {
        EXPECT_TRUE(differs) << "the layer now matches the board: the fault \"" << fault->Fault
                             << "\" looks mended; remove its row";
      } else {
        EXPECT_FALSE(differs) << c.Differ << " of " << c.Inked << " inked pixels differ, beyond " << 100 * kBound
                              << " %; pictures in " << OutputFolder(name).string();
      }
    }
  }

  static inline QGuiApplication* App = nullptr;
  fs::path Work;
};

TEST_F(GerberPictureTest, EveryLayerOfTheHandMadeBoardMatchesItsDrawing) {
  if (!HaveGerbv()) GTEST_SKIP() << "gerbv is not installed (scripts/setup.sh installs it): the files were not read";
  auto board = testing::PictureBoard();
  CompareLayers(*board, "hand-made", {});
}

TEST_F(GerberPictureTest, EveryLayerOfThePouredSyntheticBoardMatchesItsDrawing) {
  if (!HaveGerbv()) GTEST_SKIP() << "gerbv is not installed (scripts/setup.sh installs it): the files were not read";
  bench::TSynthDescription description;
  std::string error;
  ASSERT_TRUE(bench::ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
  TBrevanDatabase board;
  bench::BuildSynthBoard(description, board);
  TDealSmartCopper(&board).RepourBoard(4);
  board.SetDocumentName("synth.Brevan");
  // A component's texts are linked to it, and the screen draws a dotted leader from
  // each to the component's place: an aid of the screen that no file carries. The
  // drawing held against the files is of the texts alone.
  TPCBComponentClass* parts = board.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < parts->GetComponentCount(); ++c)
    for (TPCBText* text : {&parts->GetComponent(c)->GetDesignator(), &parts->GetComponent(c)->GetComment()})
      text->SetIsLinked(0);
  TLayerStack& stack = board.GetLayerStack();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    TLayer* layer = stack.GetLayerByIndex(i);
    const std::int32_t code = layer->GetCode();
    layer->SetPlot(code == kTopLayer || code == kBottomLayer || (code >= kTopPaste && code <= kBottomOverlay) ||
                           code == kKeepoutLayer || code == kFirstMechanical
                       ? 1
                       : 0);
  }
  CompareLayers(board, "synthetic-1000", {});
}


TEST_F(GerberPictureTest, DrillFilesHoldEveryHoleOfBothBoardsAndNoOther) {
  {
    SCOPED_TRACE("hand-made");
    auto board = testing::PictureBoard();
    DrawingContext = TDrawingContext{};
    ExpectDrillFilesHoldTheBoardHoles(*board, Work / "hand-made");
  }
  {
    SCOPED_TRACE("synthetic-1000");
    bench::TSynthDescription description;
    std::string error;
    ASSERT_TRUE(bench::ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
    TBrevanDatabase board;
    bench::BuildSynthBoard(description, board);
    board.SetDocumentName("synth.Brevan");
    ExpectDrillFilesHoldTheBoardHoles(board, Work / "synthetic-1000");
  }
}

}  // namespace
}  // namespace board
