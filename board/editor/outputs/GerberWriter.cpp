#include "board/editor/outputs/GerberWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <future>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>

#include "board/editor/outputs/ApertureList.h"
#include "board/editor/outputs/GerberDrillPlot.h"
#include "board/editor/outputs/GerberBoardWalk.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/TrackOutline.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Canvas.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// A placement of footprint coordinates on the board: turn about the origin, then
// mirror in x for the bottom side, then move.
struct TPlacement {
  TPoint Origin{};
  std::int32_t Rotation = 0;
  bool Flip = false;
  TPoint Apply(TPoint p) const {
    TPoint q{p.X + Origin.X, p.Y + Origin.Y};
    // Turning by 0 leaves a point where it is: the sine and cosine are skipped.
    if (Rotation != 0) RotatePoint(&q, q.X, q.Y, Origin.X, Origin.Y, Rotation / 10000.0);
    if (Flip) q.X = 2 * Origin.X - q.X;
    return q;
  }
};

// One thing drawn with an aperture. Its points (Run: the polyline; Arc: start, end,
// centre, counter-clockwise; Flash: the centre) are kept in the item up to three,
// so that a line, an arc or a flash takes no allocation of its own; a longer
// polyline lies in its layer's store of polylines. An item is plain bytes, so
// that the lists of items grow by copying them whole.
struct TPlotItem {
  enum Kind : std::uint8_t { Run, Arc, Flash, Contour } What = Run;
  std::uint8_t Few = 0;      // the points in Near
  std::uint32_t Longer = 0;  // a longer polyline: its number in the store + 1, else 0
  TPoint Near[3]{};
  const TPCBBoardOutLine* Outline = nullptr;

  void SetPoints(std::initializer_list<TPoint> points) {
    Few = 0;
    for (TPoint p : points) Near[Few++] = p;
  }
};

TPoint ArcPoint(TPoint centre, std::int32_t radius, std::int32_t angle) {
  const double a = angle / 10000.0 * kGerberPi / 180.0;
  return {static_cast<std::int32_t>(std::lround(centre.X + radius * std::cos(a))),
          static_cast<std::int32_t>(std::lround(centre.Y + radius * std::sin(a)))};
}

double SignedArea(std::span<const TPoint> poly) {
  double area = 0;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
    const TPoint a = poly[i], b = poly[(i + 1) % n];
    area += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
  }
  return area / 2;
}

bool Inside(const std::vector<TPoint>& poly, TPoint p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TPoint a = poly[i], b = poly[j];
    if ((a.Y > p.Y) != (b.Y > p.Y)) {
      const double x = a.X + static_cast<double>(b.X - a.X) * (p.Y - a.Y) / static_cast<double>(b.Y - a.Y);
      if (p.X < x) in = !in;
    }
  }
  return in;
}

// The points of a software arc: counter-clockwise from `start` to `end` about
// `centre` (a full turn when they meet), chords within 0.1 mil of the arc and at
// least eight to a turn.
std::vector<TPoint> ArcPoints(TPoint start, TPoint end, TPoint centre) {
  const double r = std::hypot(static_cast<double>(start.X) - centre.X, static_cast<double>(start.Y) - centre.Y);
  const double a0 = std::atan2(static_cast<double>(start.Y) - centre.Y, static_cast<double>(start.X) - centre.X);
  double a1 = std::atan2(static_cast<double>(end.Y) - centre.Y, static_cast<double>(end.X) - centre.X);
  while (a1 <= a0) a1 += 2 * kGerberPi;
  constexpr double kTolerance = 1000;
  const double perTurn = r > kTolerance ? kGerberPi / std::acos(1 - kTolerance / r) : 8;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::clamp(perTurn, 8.0, 720.0) * (a1 - a0) / (2 * kGerberPi))));
  std::vector<TPoint> points{start};
  for (int i = 1; i < steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    points.push_back({static_cast<std::int32_t>(std::lround(centre.X + r * std::cos(a))),
                      static_cast<std::int32_t>(std::lround(centre.Y + r * std::sin(a)))});
  }
  points.push_back(end);
  return points;
}

// Whether the counter-clockwise arc from a to b about c turns by at most a quarter
// degree (its directions rounded to 1/10000 degree, as an arc's angles are kept)
// without being a full turn: its ends may meet in the file's digits, and a reader
// would draw a full circle. Such an arc is written as its chord, which lies
// within a few millionths of its radius of it.
bool TinyArc(TPoint a, TPoint b, TPoint c) {
  if (a == b) return false;
  const auto direction = [&](TPoint p) {
    return static_cast<std::int64_t>(
        std::llround(std::atan2(static_cast<double>(p.Y) - c.Y, static_cast<double>(p.X) - c.X) * 180.0 / kGerberPi * 10000.0));
  };
  return ReduceTurn(direction(b) - direction(a)) <= 2500;
}

// The body of one layer: the aperture buckets and the regions drawn after them.
class TLayerPlot {
 public:
  TLayerPlot(TGerberSetup& setup, const TGerberNumberFormat& format)
      : Setup(setup), Format(format), Digits(format.Digits()), Matcher(setup) {
    Buckets.resize(setup.Apertures().size());
  }

  void Add(const TApertureWant& want, TPlotItem item) {
    const std::int32_t index = Matcher.Match(want);
    if (index >= 0) Buckets[static_cast<std::size_t>(index)].push_back(item);
  }
  // A polyline of any length.
  void AddRun(const TApertureWant& want, std::span<const TPoint> points) {
    TPlotItem item;
    item.What = TPlotItem::Run;
    if (points.size() <= std::size(item.Near)) {
      for (TPoint p : points) item.Near[item.Few++] = p;
    } else {
      const std::int32_t index = Matcher.Match(want);
      if (index < 0) return;
      Longer.Add(points);
      item.Longer = static_cast<std::uint32_t>(Longer.Count());
      Buckets[static_cast<std::size_t>(index)].push_back(item);
      return;
    }
    Add(want, item);
  }
  std::span<const TPoint> Points(const TPlotItem& item) const {
    return item.Longer == 0 ? std::span<const TPoint>(item.Near, item.Few) : Longer[item.Longer - 1];
  }
  void AddAt(std::size_t index, TPlotItem item) {
    if (index < Buckets.size()) Buckets[index].push_back(std::move(item));
  }
  void AddRegion(std::span<const TPoint> polygon) {
    if (polygon.size() >= 3) Regions.Add(polygon);
  }
  // A text written as the regions of its letters' outlines, after every other
  // region. The text must stay until Write.
  void PlotTextOutline(TTextTracer& tracer, const TPCBText& text, bool mirror) {
    Tracer = &tracer;
    Texts.emplace_back(&text, mirror);
  }

  // Hands the body to `sink` piece by piece: the aperture buckets in pieces of
  // about kPiece bytes formed in one buffer, then the regions. The sink takes each
  // piece's bytes before the buffer is filled again, so the body is never held
  // whole.
  void Write(const TGerberPieceSink& sink) {
    Sink = &sink;
    Piece.clear();
    Piece.reserve(kPiece + kMargin);
    Words.Out = &Piece;
    auto& list = Setup.Apertures();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (Buckets[i].empty() || !InUse(*list[i])) continue;
      Line((Setup.GetG54OnApertureChange() == 1 ? "G54D" : "D") + std::to_string(list[i]->GetDCodeNumber()) + "*");
      bool continuing = false;
      for (const TPlotItem& item : Buckets[i]) {
        switch (item.What) {
          case TPlotItem::Run: WriteRun(Points(item), continuing); continuing = true; break;
          case TPlotItem::Arc: WriteArc(item.Near[0], item.Near[1], item.Near[2]); break;
          case TPlotItem::Flash: WriteFlash(item.Near[0]); break;
          case TPlotItem::Contour: WriteContour(*item.Outline, continuing); continuing = true; break;
        }
      }
    }
    if (!Piece.empty()) sink(Piece);
    // Every region starts its words afresh (its first line is written in full), so
    // runs of regions are written side by side on several threads, each into a
    // text of its own, and handed over in order, a batch of runs at a time. The
    // texts' letters are traced in the same runs, each run tracing its own texts,
    // so that their outlines are never kept.
    constexpr std::size_t kChunk = 512, kTextChunk = 128, kBatch = 64;
    const std::size_t regionChunks = (Regions.Count() + kChunk - 1) / kChunk;
    const std::size_t chunks = regionChunks + (Texts.size() + kTextChunk - 1) / kTextChunk;
    std::vector<std::string> texts(std::min(chunks, kBatch));
    // A run that fails (a coordinate beyond the format) is reported in its turn,
    // from the thread that hands the runs over.
    std::vector<std::exception_ptr> failures(texts.size());
    for (std::size_t batch = 0; batch < chunks; batch += kBatch) {
      const std::size_t count = std::min(kBatch, chunks - batch);
      RunInParallel(count, 0, [&](std::size_t k, unsigned) {
        const std::size_t c = batch + k;
        std::string& text = texts[k];
        text.clear();
        failures[k] = nullptr;
        TWords words;
        words.Out = &text;
        try {
          if (c >= regionChunks) {
            const std::size_t first = (c - regionChunks) * kTextChunk;
            const std::size_t end = std::min(Texts.size(), first + kTextChunk);
            for (std::size_t t = first; t < end; ++t) {
              Tracer->Trace(*Texts[t].first, Texts[t].second,
                            [&](std::span<const TPoint> polygon) { WriteRegion(Setup, Format, words, polygon); });
            }
            return;
          }
          const std::size_t end = std::min(Regions.Count(), (c + 1) * kChunk);
          std::size_t vertices = 0;
          for (std::size_t r = c * kChunk; r < end; ++r) vertices += Regions[r].size() + 4;
          text.reserve(vertices * 24);  // a coordinate line is rarely longer
          for (std::size_t r = c * kChunk; r < end; ++r) WriteRegion(Setup, Format, words, Regions[r]);
        } catch (...) {
          failures[k] = std::current_exception();
        }
      });
      for (std::size_t k = 0; k < count; ++k) {
        if (failures[k]) std::rethrow_exception(failures[k]);
        sink(texts[k]);
      }
    }
  }

 private:
  // Of an aperture that items of this layer matched (so marked used; read no
  // further, as other layers mark theirs at the same time).
  static bool InUse(const TDCode& a) {
    if (a.GetIsRelief() == 1) return a.GetDiameter() != 0 || a.GetXSize() != 0 || a.GetYSize() != 0;
    if (a.GetShape() == 'C') return a.GetDiameter() != 0;
    if (a.GetShape() == 'R' || a.GetShape() == 'O') return a.GetXSize() != 0 || a.GetYSize() != 0;
    return false;
  }

  static constexpr std::size_t kPiece = std::size_t{1} << 20;

  // Longer than any line or arc the writer forms at once.
  static constexpr std::size_t kMargin = 1024;

  // The piece handed over and its buffer started again when it could grow: a
  // piece is never copied to grow.
  void Room() {
    if (Piece.capacity() - Piece.size() >= kMargin) return;
    (*Sink)(Piece);
    Piece.clear();
  }

  void Line(std::string_view text) {
    Room();
    *Words.Out += text;
    *Words.Out += kGerberLineEnd;
  }

  void Coordinate(TPoint p, std::string_view d, bool first) {
    Room();
    WriteCoordinate(Setup, Format, Words, p, d, first);
  }

  // Whether the point's X and Y words are the last ones written.
  bool AtLastWords(TPoint p) {
    if (!(Words.Word(Format, 'X', p.X) == Words.LastX)) return false;
    return Words.Word(Format, 'Y', p.Y) == Words.LastY;
  }

  void WriteRun(std::span<const TPoint> points, bool continuing) {
    if (points.size() < 2) return;
    const TPoint s = points[0];
    if (!continuing || !AtLastWords(s)) Coordinate(s, "D02*", !continuing);
    for (std::size_t i = 1; i < points.size(); ++i) Coordinate(points[i], "D01*", false);
  }

  // The I or J word of an arc: the centre's offset from the start, "0" when none.
  void PutOffset(std::string& line, char letter, std::int32_t centre, std::int32_t start) {
    line += letter;
    if (centre == start) {
      line += '0';
      return;
    }
    const std::int64_t d = static_cast<std::int64_t>(centre) - start;
    if (d < 0) line += '-';
    TWord word;
    MakeWord(Digits, Format, letter, d < 0 ? -d : d, word);
    line.append(word.Text + 1, word.Size - 1u);
  }

  void WriteArc(TPoint start, TPoint end, TPoint centre) {
    if (Setup.GetUseSoftwareArcs() == 1) {
      WriteRun(ArcPoints(start, end, centre), false);
      return;
    }
    // Ends that the digits make one point would read as a full circle: such an arc
    // is as short as a digit, and its chord is written.
    if (!(start == end)) {
      TWord a, b;
      MakeWord(Digits, Format, 'X', start.X, a);
      MakeWord(Digits, Format, 'X', end.X, b);
      bool same = a == b;
      if (same) {
        MakeWord(Digits, Format, 'Y', start.Y, a);
        MakeWord(Digits, Format, 'Y', end.Y, b);
        same = a == b;
      }
      if (same) {
        const TPoint chord[2] = {start, end};
        WriteRun(chord, false);
        return;
      }
    }
    Room();
    Coordinate(start, "D02*", true);
    Line("G75*");
    Line("G03*");
    TWord x, y;
    MakeWord(Digits, Format, 'X', end.X, x);
    MakeWord(Digits, Format, 'Y', end.Y, y);
    std::string& out = *Words.Out;
    out += x.View();
    out += y.View();
    PutOffset(out, 'I', centre.X, start.X);
    PutOffset(out, 'J', centre.Y, start.Y);
    out += "D01*";
    out += kGerberLineEnd;
    Line("G01*");
    Words.Forget();
  }

  void WriteFlash(TPoint at) {
    Room();
    const TWord& x = Words.Word(Format, 'X', at.X);
    const TWord& y = Words.Word(Format, 'Y', at.Y);
    char line[2 * sizeof(TWord::Text) + 16];
    std::size_t n = 0;
    for (std::string_view part : {x.View(), y.View(), std::string_view("D02*"), kGerberLineEnd,
                                  std::string_view("D03*"), kGerberLineEnd}) {
      std::memcpy(line + n, part.data(), part.size());
      n += part.size();
    }
    Words.Out->append(line, n);
    if (Setup.GetOptimizeChangeLocations() == 1) {
      Words.LastX = x;
      Words.LastY = y;
      std::memcpy(Words.LastD, "D03*", 4);
      Words.LastDSize = 4;
    }
  }

  void WriteContour(const TPCBBoardOutLine& contour, bool continuing) {
    bool run = continuing;
    for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
      const TBasicLine* e = contour.GetLine(i);
      if (e->GetVisible() == 0) continue;
      if (e->GetIsArc() != 0 && e->GetRadius() > 0) {
        TPoint a = e->GetStartPoint(), b = e->GetEndPoint();
        if (e->GetArcDirection() != 1) std::swap(a, b);
        if (!TinyArc(a, b, e->GetCenterPoint())) {
          WriteArc(a, b, e->GetCenterPoint());
          continue;
        }
        const TPoint chord[2] = {e->GetStartPoint(), e->GetEndPoint()};
        WriteRun(chord, run);
        run = true;
      } else {
        const TPoint ends[2] = {e->GetStartPoint(), e->GetEndPoint()};
        WriteRun(ends, run);
        run = true;
      }
    }
  }

  TGerberSetup& Setup;
  const TGerberNumberFormat& Format;
  const TFixedDigits Digits;
  TApertureMatcher Matcher;
  std::vector<std::vector<TPlotItem>> Buckets;
  TPolygonList Regions;
  TPolygonList Longer;  // the polylines of more than three points
  TTextTracer* Tracer = nullptr;
  std::vector<std::pair<const TPCBText*, bool>> Texts;  // with the mirror flag
  TWords Words;
  const TGerberPieceSink* Sink = nullptr;
  std::string Piece;  // the piece being formed
};

// A line of two points.
TPlotItem RunItem(TPoint a, TPoint b) {
  TPlotItem item;
  item.What = TPlotItem::Run;
  item.SetPoints({a, b});
  return item;
}

TPlotItem FlashItem(TPoint at) {
  TPlotItem item;
  item.What = TPlotItem::Flash;
  item.SetPoints({at});
  return item;
}

TPlotItem ArcItem(TPoint start, TPoint end, TPoint centre) {
  TPlotItem item;
  item.What = TPlotItem::Arc;
  item.SetPoints({start, end, centre});
  return item;
}

// A pad or via shape: flashed at its centre, or, turned by an angle that is not a
// quarter turn, a rectangle filled as a region of its corners and a round or oval
// shape painted with strokes of its aperture round its inset outline and along its
// longer axis.
void PlotPadShape(TLayerPlot& plot, const TPadPlot& pad) {
  if (pad.Flash) {
    plot.Add(pad.Want, FlashItem(pad.Centre));
    return;
  }
  if (pad.Square) {
    plot.AddRegion(TurnedPadCorners(pad));
    return;
  }
  for (const auto& run : PaintedPadRuns(pad, pad.Want.Diameter)) plot.AddRun(pad.Want, run);
}

// An arc of centre c and radius r from angle a0 to a1 (1/10000 degree), counter-clockwise.
void AddArc(TLayerPlot& plot, std::int32_t width, TPoint c, std::int32_t r, std::int32_t a0, std::int32_t a1,
            const TPlacement* place) {
  if (r <= 0) return;
  const std::int32_t span = std::abs(a1 - a0);
  if (span >= 1 && span <= 2500) return;
  TPoint s = ArcPoint(c, r, a0), e = ArcPoint(c, r, a1), centre = c;
  if (place != nullptr) {
    s = place->Apply(s);
    e = place->Apply(e);
    centre = place->Apply(c);
    if (place->Flip) std::swap(s, e);
  }
  plot.Add(StrokeWant(width), ArcItem(s, e, centre));
}

void AddRectangle(TLayerPlot& plot, TGerberSetup& setup, const TDataPCBRectangle& r, const TPlacement* place) {
  if (r.GetKeepout() != 0) return;
  const TRectangleFrame frame = RectangleFrameOf(r);
  const TPoint centre = frame.Centre, a = frame.A, b = frame.B;
  const std::int32_t w = frame.Width(), h = frame.Height();
  const std::int32_t rotation = ReduceTurn(static_cast<std::int64_t>(r.GetRotation()) + (place ? place->Rotation : 0));
  const TApertureWant want = RectangleWant(w, h, rotation);
  if (rotation % 900000 == 0) {
    plot.Add(want, FlashItem(place ? place->Apply(centre) : centre));
    return;
  }
  // Painted with strokes of a round aperture: twelve strokes over the inset box.
  const std::int32_t s = want.Diameter / 2;
  const std::int32_t L = std::min(a.X, b.X) + s, R = std::max(a.X, b.X) - s;
  const std::int32_t T = std::max(a.Y, b.Y) - s, B = std::min(a.Y, b.Y) + s;
  const std::int32_t M = (T + B) / 2, U = (M + T) / 2, V = (M + B) / 2;
  std::vector<TPoint> points;
  for (TPoint p : {TPoint{L, T}, TPoint{R, T}, TPoint{R, U}, TPoint{L, U}, TPoint{L, M}, TPoint{R, M}, TPoint{R, V},
                   TPoint{L, V}, TPoint{L, B}, TPoint{R, B}, TPoint{R, T}, TPoint{L, T}, TPoint{L, B}}) {
    TPoint q{};
    RotatePoint(&q, p.X, p.Y, centre.X, centre.Y, r.GetRotation() / 10000.0);
    points.push_back(place ? place->Apply(q) : q);
  }
  (void)setup;
  plot.AddRun(want, points);
}

std::vector<TPoint> PlacedPolygon(const std::vector<TPoint>& points, const TPlacement* place) {
  std::vector<TPoint> out;
  out.reserve(points.size());
  for (TPoint p : points) out.push_back(place ? place->Apply(p) : p);
  return out;
}

// Flattens a cubic Bezier from p0 into `out` (the end point included).
void Flatten(std::vector<TPoint>& out, TPoint p0, TPoint p1, TPoint p2, TPoint p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    const double x = u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X;
    const double y = u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y;
    out.push_back({static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))});
  }
}

void AddPoint(std::vector<TPoint>& poly, TPoint p) {
  if (poly.empty() || !(poly.back() == p)) poly.push_back(p);
}

std::string LayerName(const TLayer& layer) { return GerberSafeText(layer.GetName()); }

// The sign of the turn from a to b seen from o: 1 left, -1 right, 0 in line.
int TurnSign(TPoint o, TPoint a, TPoint b) {
  const std::int64_t c = (static_cast<std::int64_t>(a.X) - o.X) * (static_cast<std::int64_t>(b.Y) - o.Y) -
                         (static_cast<std::int64_t>(a.Y) - o.Y) * (static_cast<std::int64_t>(b.X) - o.X);
  return (c > 0) - (c < 0);
}

// Whether p, in line with a and b, lies between them (ends included).
bool Between(TPoint a, TPoint b, TPoint p) {
  return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
         p.Y <= std::max(a.Y, b.Y);
}

// Whether the segments ab and cd have a point in common.
bool SegmentsMeet(TPoint a, TPoint b, TPoint c, TPoint d) {
  const int d1 = TurnSign(c, d, a), d2 = TurnSign(c, d, b), d3 = TurnSign(a, b, c), d4 = TurnSign(a, b, d);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && Between(c, d, a)) || (d2 == 0 && Between(c, d, b)) || (d3 == 0 && Between(a, b, c)) ||
         (d4 == 0 && Between(a, b, d));
}

// Whether a cut-in from o to h meets the edge ab anywhere but at its own ends: an
// edge that ends at o or h may only touch it there.
bool CutInMeets(TPoint o, TPoint h, TPoint a, TPoint b) {
  const bool sharesA = a == o || a == h, sharesB = b == o || b == h;
  if (sharesA && sharesB) return false;
  if (!sharesA && !sharesB) return SegmentsMeet(o, h, a, b);
  const TPoint shared = sharesA ? a : b, other = sharesA ? b : a;
  const TPoint far = shared == o ? h : o;
  // Sharing an end, the two meet elsewhere only when they lie in line and overlap.
  if (TurnSign(shared, far, other) != 0) return false;
  const std::int64_t dot = (static_cast<std::int64_t>(far.X) - shared.X) * (static_cast<std::int64_t>(other.X) - shared.X) +
                           (static_cast<std::int64_t>(far.Y) - shared.Y) * (static_cast<std::int64_t>(other.Y) - shared.Y);
  return dot > 0;
}

std::uint64_t PointKey(TPoint p) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) | static_cast<std::uint32_t>(p.Y);
}

// A letter's outer outline with its holes joined in, one after another, each by a
// cut-in: two coincident edges from a vertex of the outline built so far to a
// vertex of the hole, the nearest pair whose segment meets no other edge of the
// letter. The outline then runs round the outer and round each hole the other way
// and crosses itself nowhere. A hole that no cut-in reaches yet waits until the
// others are in (their vertices may reach it); one that none reaches at all is
// joined by its nearest pair.
std::vector<TPoint> JoinHoles(std::vector<TPoint> outer, std::vector<std::vector<TPoint>> holes) {
  if (SignedArea(outer) < 0) std::reverse(outer.begin(), outer.end());
  for (auto& hole : holes)
    if (SignedArea(hole) > 0) std::reverse(hole.begin(), hole.end());
  std::vector<TPoint> joined = std::move(outer);
  std::vector<std::size_t> waiting(holes.size());
  for (std::size_t k = 0; k < holes.size(); ++k) waiting[k] = k;
  std::size_t stalled = 0;
  while (!waiting.empty()) {
    const std::size_t k = waiting.front();
    waiting.erase(waiting.begin());
    const std::vector<TPoint>& hole = holes[k];
    // A vertex that the outline passes twice (an end of an earlier cut-in) is no
    // start: which of its two visits takes the hole would matter.
    std::unordered_map<std::uint64_t, int> visits;
    for (TPoint p : joined) ++visits[PointKey(p)];
    std::vector<std::tuple<std::int64_t, std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < joined.size(); ++i) {
      if (visits[PointKey(joined[i])] != 1) continue;
      for (std::size_t j = 0; j < hole.size(); ++j) {
        const std::int64_t dx = static_cast<std::int64_t>(joined[i].X) - hole[j].X;
        const std::int64_t dy = static_cast<std::int64_t>(joined[i].Y) - hole[j].Y;
        pairs.emplace_back(dx * dx + dy * dy, i, j);
      }
    }
    std::sort(pairs.begin(), pairs.end());
    const auto clear = [&](TPoint o, TPoint h) {
      const auto ring = [&](const std::vector<TPoint>& r) {
        for (std::size_t e = 0; e < r.size(); ++e)
          if (CutInMeets(o, h, r[e], r[(e + 1) % r.size()])) return false;
        return true;
      };
      if (!ring(joined) || !ring(hole)) return false;
      for (std::size_t other : waiting)
        if (!ring(holes[other])) return false;
      return true;
    };
    const std::tuple<std::int64_t, std::size_t, std::size_t>* chosen = nullptr;
    for (const auto& pair : pairs) {
      if (clear(joined[std::get<1>(pair)], hole[std::get<2>(pair)])) {
        chosen = &pair;
        break;
      }
    }
    if (chosen == nullptr && stalled < waiting.size()) {
      waiting.push_back(k);
      ++stalled;
      continue;
    }
    if (chosen == nullptr && pairs.empty()) continue;
    if (chosen == nullptr) chosen = &pairs.front();
    const std::size_t i = std::get<1>(*chosen), j = std::get<2>(*chosen);
    std::vector<TPoint> spliced;
    spliced.reserve(joined.size() + hole.size() + 2);
    spliced.insert(spliced.end(), joined.begin(), joined.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    for (std::size_t n = 0; n <= hole.size(); ++n) spliced.push_back(hole[(j + n) % hole.size()]);
    spliced.insert(spliced.end(), joined.begin() + static_cast<std::ptrdiff_t>(i), joined.end());
    joined.swap(spliced);
    stalled = 0;
  }
  return joined;
}

}  // namespace

const TTextTracer::Glyph& TTextTracer::GlyphOf(const std::string& fontKey, const std::string& character) {
  auto [it, added] = Glyphs.try_emplace({fontKey, character});
  if (!added) return it->second;
  Glyph& glyph = it->second;
  UseFont();
  Canvas.BeginPath();
  Canvas.TextOut(0, 0, character);
  Canvas.EndPath();
  for (const platform::PathPoint& p : Canvas.GetPath()) {
    if ((p.Type & ~platform::ptCloseFigure) == platform::ptMoveTo || glyph.Figures.empty()) glyph.Figures.emplace_back();
    glyph.Figures.back().push_back(p);
  }
  glyph.Advance = Canvas.TextExtent(character).Width;
  return glyph;
}

const std::vector<std::vector<TPoint>>& TTextTracer::ContoursOf(const std::string& fontKey,
                                                                const std::string& character, std::int32_t piece) {
  auto [it, added] = Contours.try_emplace({fontKey, character, piece});
  if (!added) return it->second;
  const Glyph& glyph = GlyphOf(fontKey, character);
  // Figures in pixels, curves flattened.
  std::vector<std::vector<TPoint>> figures;
  for (const auto& figure : glyph.Figures) {
    std::vector<TPoint> poly;
    for (std::size_t k = 0; k < figure.size(); ++k) {
      const TPoint p{figure[k].Point.X, figure[k].Point.Y};
      const std::uint8_t type = figure[k].Type & ~platform::ptCloseFigure;
      if (type == platform::ptBezierTo && k + 2 < figure.size() && !poly.empty()) {
        const TPoint p0 = poly.back();
        const TPoint p2{figure[k + 1].Point.X, figure[k + 1].Point.Y};
        const TPoint p3{figure[k + 2].Point.X, figure[k + 2].Point.Y};
        const double length = std::hypot(p.X - p0.X, p.Y - p0.Y) + std::hypot(p2.X - p.X, p2.Y - p.Y) +
                              std::hypot(p3.X - p2.X, p3.Y - p2.Y);
        const int steps = std::clamp(static_cast<int>(std::ceil(length / piece)), 1, 8);
        std::vector<TPoint> flat;
        Flatten(flat, p0, p, p2, p3, steps);
        for (TPoint q : flat) AddPoint(poly, q);
        k += 2;
      } else if (type == platform::ptMoveTo || type == platform::ptLineTo) {
        AddPoint(poly, p);
      }
    }
    if (poly.size() > 1 && poly.back() == poly.front()) poly.pop_back();
    if (poly.size() >= 3 && SignedArea(poly) != 0) figures.push_back(std::move(poly));
  }
  // Outers with their holes: largest first, a figure inside an outer (and not in
  // one of its holes) is that outer's hole.
  std::stable_sort(figures.begin(), figures.end(), [](const auto& a, const auto& b) {
    return std::abs(SignedArea(a)) > std::abs(SignedArea(b));
  });
  struct Group {
    std::vector<TPoint> Outer;
    std::vector<std::vector<TPoint>> Holes;
  };
  std::vector<Group> groups;
  for (auto& f : figures) {
    Group* owner = nullptr;
    for (auto& g : groups) {
      if (!Inside(g.Outer, f[0])) continue;
      bool inHole = false;
      for (const auto& h : g.Holes) inHole = inHole || Inside(h, f[0]);
      if (!inHole) owner = &g;
    }
    if (owner != nullptr) {
      owner->Holes.push_back(std::move(f));
    } else {
      groups.push_back({std::move(f), {}});
    }
  }
  for (auto& g : groups) it->second.push_back(JoinHoles(std::move(g.Outer), std::move(g.Holes)));
  return it->second;
}

std::int32_t TTextTracer::KerningOf(const std::string& fontKey, const std::string& first, const std::string& second) {
  auto [it, added] = Kernings.try_emplace({fontKey, first, second}, 0);
  if (added) {
    UseFont();
    const std::int32_t a = Canvas.TextExtent(first).Width, b = Canvas.TextExtent(second).Width;
    const std::int32_t kerning = Canvas.TextExtent(first + second).Width - a - b;
    // Half a letter or more is no kerning but a canvas that does not measure a
    // string by its letters: the letters then stand by their advances alone.
    it->second = 2 * std::abs(kerning) < std::min(a, b) ? kerning : 0;
  }
  return it->second;
}

void TTextTracer::UseFont() {
  if (PendingFont == nullptr) return;
  Canvas.SetFont(*PendingFont);
  Canvas.SetBkMode(platform::BkMode::Transparent);
  PendingFont = nullptr;
}

void TTextTracer::Trace(const TPCBText& text, bool mirror, TPolygonList& polygons) {
  Trace(text, mirror, [&](std::span<const TPoint> polygon) { polygons.Add(polygon); });
}

void TTextTracer::Trace(const TPCBText& text, bool mirror, const std::function<void(std::span<const TPoint>)>& take) {
  constexpr std::int32_t kPixels = 1000;  // the traced em
  constexpr double kSegment = 50000;      // flattened curves: pieces of at most about 5 mil
  platform::CanvasFont font = text.GetFont();
  const std::int32_t perInch = font.PixelsPerInch > 0 ? font.PixelsPerInch : 96;
  font.Height = -kPixels;
  font.Escapement = font.Orientation = 0;
  const std::string fontKey = font.Name + "/" + std::to_string(font.Style);
  // The board sets a text's height as the font's point size: its em is the height
  // times the pixels per inch over 72.
  const double scale = static_cast<double>(text.GetHeight()) * perInch / 72.0 / kPixels;
  if (!(scale > 0)) return;
  const auto piece = static_cast<std::int32_t>(std::clamp(std::ceil(kSegment / scale), 1.0, 1e6));
  // Each letter's kept contours and where its pen stands, found under the lock;
  // kept contours never change once made, so they are placed outside it.
  struct Letter {
    const std::vector<std::vector<TPoint>>* Contours;
    std::int64_t Pen;
  };
  thread_local std::vector<Letter> letters;
  letters.clear();
  {
    const std::lock_guard<std::mutex> guard(Lock);
    PendingFont = &font;
    AsciiFont& ascii = AsciiFonts[{fontKey, piece}];
    std::int64_t pen = 0;
    std::string_view previous;
    const std::string& string = text.GetText();
    for (std::size_t i = 0; i < string.size();) {
      std::size_t n = 1;
      const auto lead = static_cast<unsigned char>(string[i]);
      if (lead >= 0xF0) n = 4;
      else if (lead >= 0xE0) n = 3;
      else if (lead >= 0xC0) n = 2;
      n = std::min(n, string.size() - i);
      const std::string_view character(string.data() + i, n);
      i += n;
      if (lead < 128) {
        // An ASCII letter after an ASCII letter or none: its kept values by its code.
        if (!previous.empty()) {
          const auto before = static_cast<unsigned char>(previous[0]);
          std::int32_t kerning = 0;
          if (before < 128) {
            std::int32_t& kept = ascii.Kerning[before * 128 + lead];
            if (kept == AsciiFont::kUnknown) kept = KerningOf(fontKey, std::string(previous), std::string(character));
            kerning = kept;
          } else {
            kerning = KerningOf(fontKey, std::string(previous), std::string(character));
          }
          pen += kerning;
        }
        const std::vector<std::vector<TPoint>>*& contours = ascii.LetterContours[lead];
        if (contours == nullptr) contours = &ContoursOf(fontKey, std::string(character), piece);
        letters.push_back({contours, pen});
        std::int32_t& advance = ascii.Advance[lead];
        if (advance == AsciiFont::kUnknown) advance = GlyphOf(fontKey, std::string(character)).Advance;
        pen += advance;
      } else {
        const std::string letter(character);
        if (!previous.empty()) pen += KerningOf(fontKey, std::string(previous), letter);
        letters.push_back({&ContoursOf(fontKey, letter, piece), pen});
        pen += GlyphOf(fontKey, letter).Advance;
      }
      previous = character;
    }
    PendingFont = nullptr;
  }
  // Into board units: the traced line's top on the location, y upwards.
  const TPoint at = text.GetLocation();
  const bool flip = mirror != (text.GetMirror() != 0);
  // Rounded half away from zero as std::lround does, without the library call: the
  // part after the point of a value this small is exact.
  const auto round = [](double v) {
    auto whole = static_cast<std::int64_t>(v);
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5) ++whole;
    else if (rest <= -0.5) --whole;
    return static_cast<std::int32_t>(whole);
  };
  const auto toBoard = [&](std::int64_t px, std::int64_t py) {
    std::int32_t x = at.X + round(static_cast<double>(px) * scale);
    const std::int32_t y = at.Y - round(static_cast<double>(py) * scale);
    if (flip) x = 2 * at.X - x;
    TPoint q{x, y};
    // Turning by 0 leaves a point where it is: the sine and cosine are skipped.
    if (text.GetRotation() != 0) RotatePoint(&q, x, y, at.X, at.Y, text.GetRotation() / 10000.0);
    return q;
  };
  thread_local std::vector<TPoint> points;  // the polygon being placed, kept for its room
  for (const Letter& letter : letters) {
    for (const auto& contour : *letter.Contours) {
      points.clear();
      for (TPoint p : contour) AddPoint(points, toBoard(p.X + letter.Pen, p.Y));
      if (points.size() > 1 && points.back() == points.front()) points.pop_back();
      if (points.size() < 3) continue;
      if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
      take(points);
    }
  }
}

void TPolygonList::Add(std::span<const TPoint> polygon) {
  if (Blocks.empty() || Blocks.back().capacity() - Blocks.back().size() < polygon.size())
    Blocks.emplace_back().reserve(std::max(kBlock, polygon.size()));
  std::vector<TPoint>& block = Blocks.back();
  const auto begin = static_cast<std::uint32_t>(block.size());
  block.insert(block.end(), polygon.begin(), polygon.end());
  Entries.push_back({static_cast<std::uint32_t>(Blocks.size() - 1), begin, static_cast<std::uint32_t>(block.size())});
}

std::vector<std::vector<TPoint>> TTextTracer::Trace(const TPCBText& text, bool mirror) {
  TPolygonList list;
  Trace(text, mirror, list);
  std::vector<std::vector<TPoint>> result;
  for (std::size_t i = 0; i < list.Count(); ++i) result.emplace_back(list[i].begin(), list[i].end());
  return result;
}

TWriteGerberFiles::TWriteGerberFiles(platform::Canvas* textCanvas) : TextCanvas(textCanvas) {}
TWriteGerberFiles::~TWriteGerberFiles() = default;

const std::vector<std::unique_ptr<TSmartCopper>>& TWriteGerberFiles::SplitPours(const TBrevanDatabase& board,
                                                                               std::int32_t layer) {
  // Looked up first: the layers written at once read what was poured before.
  if (const auto kept = SplitPourCache.find(layer); kept != SplitPourCache.end()) return kept->second;
  auto [it, added] = SplitPourCache.try_emplace(layer);
  if (!added) return it->second;
  std::vector<std::unique_ptr<TSmartCopper>>& pours = it->second;
  const TSplitMixPlaneSystem& planes = board.GetSplitMixPlaneSystem();
  for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i) {
    const TPCBSplitMixPlane* region = planes.GetPlane(i);
    if (region == nullptr || region->GetLayer() != layer || region->GetLineCount() == 0) continue;
    auto pour = std::make_unique<TSmartCopper>();
    pour->SetLayer(layer);
    // The region shrunk by 5 mil, or the region itself when shrinking makes it cross itself.
    TObstacle contour;
    contour.TPCBBoardOutLine::Assign(region);
    const bool shrunk = contour.Grow(-50000) == 1 && contour.IsSelfCrossing() == 0;
    const TPCBBoardOutLine* outline = shrunk ? static_cast<const TPCBBoardOutLine*>(&contour) : region;
    pour->GetOutLine()->Assign(outline);
    pour->GetPourOutLine()->Assign(outline);
    pour->SetNetId(region->GetNetId());
    pour->SetNetName(region->GetNetName());
    pour->SetPourOverSameNet(1);
    pour->SetGridSize(10000);
    pour->SetTrackWidth(10000);
    pour->SetId(static_cast<std::int32_t>(pours.size()) + 1);
    pours.push_back(std::move(pour));
  }
  if (pours.empty()) return pours;
  // The pour driver only reads the board here: the pours are the writer's own.
  std::vector<TSmartCopper*> list;
  for (auto& pour : pours) list.push_back(pour.get());
  TDealSmartCopper(const_cast<TBrevanDatabase*>(&board)).RepourAll(list);
  return pours;
}

std::string TWriteGerberFiles::LayerFileText(const TBrevanDatabase& board, TGerberSetup& setup, const TLayer& layer) {
  if (setup.Apertures().empty()) BuildAperturesFromBoard(board, setup);
  // The first aperture is used for the outlines.
  if (!setup.Apertures().empty()) setup.Apertures()[0]->SetUsed(1);
  if (TextCanvas != nullptr && Tracer == nullptr) Tracer = std::make_unique<TTextTracer>(*TextCanvas);
  const TGerberBoardWalk walk(board, setup);
  std::string text;
  LayerFilePieces(board, setup, layer, walk, [&](std::string& piece) { text += piece; });
  return text;
}

void TWriteGerberFiles::LayerFilePieces(const TBrevanDatabase& board, TGerberSetup& setup, const TLayer& layer,
                                        const TGerberBoardWalk& walk, const TGerberPieceSink& sink) {
  const TGerberNumberFormat format = TGerberNumberFormat::FromSetup(setup);
  std::string out;  // the head, up to the first draw
  const auto line = [&](std::string_view text) {
    out += text;
    out += kGerberLineEnd;
  };
  const std::string document = GerberSafeText(board.GetDocumentName());
  line(format.FormatStatement());
  line(format.ModeStatement());
  line("%SFA1B1*%");
  line("");
  line("%IPPOS*%");
  line("G04 " + document + "_" + LayerName(layer) + "*");
  line("G04 Layer_Color=" + std::to_string(layer.GetColor()) + "*");
  for (const auto& a : setup.Apertures()) out += ApertureDefinition(*a, format.Units);
  // Linear interpolation before the first draw (the separate form has it in its own head).
  line("G01*");
  line("%LN" + document + " -" + LayerName(layer) + "*%");
  line("%LPD*%");
  TLayerPlot plot(setup, format);
  const std::int32_t code = layer.GetCode();
  const std::uint8_t kind = layer.GetLayerType();
  TBoardSystem& outlines = board.GetBoardSystem();
  const auto addOutline = [&](const TPCBBoardOutLine* contour) {
    if (contour == nullptr || contour->GetLineCount() == 0) return;
    TPlotItem item;
    item.What = TPlotItem::Contour;
    item.Outline = contour;
    plot.AddAt(0, std::move(item));
  };
  addOutline(outlines.GetBoardOutLine());
  for (std::int32_t i = 0; i < outlines.GetOutLineCutCount(); ++i) addOutline(outlines.GetOutLineCut(i));

  std::vector<std::pair<const TPCBText*, bool>> texts;  // with the layer's mirror flag
  std::vector<std::unique_ptr<TPCBText>> placedTexts;   // footprint texts placed as copies
  const bool layerMirror = layer.GetMirror() != 0;
  const auto addShapes = [&](const auto& planar, const TPlacement* place, auto layerOf) {
    for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
      const auto* l = planar.GetLine(i);
      if (layerOf(l->GetLayer()) != code) continue;
      const TPoint a = l->GetStartPoint(), b = l->GetEndPoint();
      plot.Add(StrokeWant(l->GetWidth()), place ? RunItem(place->Apply(a), place->Apply(b)) : RunItem(a, b));
    }
    for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
      const auto* a = planar.GetArc(i);
      if (layerOf(a->GetLayer()) != code) continue;
      AddArc(plot, a->GetWidth(), a->GetCenter(), a->GetRadius(), a->GetStartAngle(), a->GetEndAngle(), place);
    }
    for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
      const auto* c = planar.GetCircle(i);
      if (layerOf(c->GetLayer()) != code || c->GetKeepout() != 0) continue;
      const TPoint centre = place ? place->Apply(c->GetCenter()) : c->GetCenter();
      if (setup.GetUseSoftwareArcs() == 1) {
        // A region of the circle's outline instead of a flash.
        const TPoint start{centre.X + c->GetRadius(), centre.Y};
        std::vector<TPoint> ring = ArcPoints(start, start, centre);
        ring.pop_back();
        plot.AddRegion(std::move(ring));
        continue;
      }
      plot.Add(StrokeWant(2 * c->GetRadius()), FlashItem(centre));
    }
    for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
      const auto* r = planar.GetRectangle(i);
      if (layerOf(r->GetLayer()) == code) AddRectangle(plot, setup, *r, place);
    }
    for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
      const auto* p = planar.GetPolygon(i);
      if (layerOf(p->GetLayer()) != code || p->GetKeepout() != 0 || p->GetPoints().size() <= 2) continue;
      plot.AddRegion(PlacedPolygon(p->GetPoints(), place));
    }
  };
  const auto same = [](std::int32_t l) { return l; };
  addShapes(board.GetPlanarSystem(), nullptr, same);
  for (std::int32_t i = 0; i < board.GetPlanarSystem().GetTextCount(); ++i) {
    const TPCBText* t = board.GetPlanarSystem().GetText(i);
    if (t->GetLayer() == code) texts.emplace_back(t, layerMirror);
  }
  // Poured copper of the layer.
  const TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour->GetLayer() != code) continue;
    for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); ++k) {
      TPlotItem item;
      item.What = TPlotItem::Contour;
      item.Outline = pour->GetSmallCopper(k);
      plot.Add(StrokeWant(pour->GetTrackWidth()), std::move(item));
    }
  }
  // Split plane copper, poured for the output (kind 4).
  if (kind == 4) {
    for (const auto& pour : SplitPours(board, code)) {
      for (std::int32_t k = 0; k < pour->GetSmallCopperCount(); ++k) {
        TPlotItem item;
        item.What = TPlotItem::Contour;
        item.Outline = pour->GetSmallCopper(k);
        plot.Add(StrokeWant(pour->GetTrackWidth()), std::move(item));
      }
    }
  }
  // Components: pads through the walk; texts and footprint graphics placed as copies.
  walk.ForEachPad(layer, [&](const TPadPlot& pad) { PlotPadShape(plot, pad); });
  const TLayerStack& stack = board.GetLayerStack();
  const TComponentSystem& components = board.GetComponentSystem();
  const TPCBComponentClass* allComponents = components.GetClassCount() > 0 ? components.GetClass(0) : nullptr;
  for (std::int32_t c = 0; allComponents != nullptr && c < allComponents->GetComponentCount(); ++c) {
    const TPCBComponent* component = allComponents->GetComponent(c);
    if (component->GetFootprint() == nullptr) continue;
    if (component->GetDesignatorHidden() == 0 && component->GetDesignator().GetLayer() == code)
      texts.emplace_back(&component->GetDesignator(), layerMirror);
    if (component->GetCommentHidden() == 0 && component->GetComment().GetLayer() == code)
      texts.emplace_back(&component->GetComment(), layerMirror);
    TPlacement place;
    place.Origin = component->GetPosition();
    place.Rotation = component->GetRotation();
    place.Flip = component->GetSide() == 0;
    const auto footprintLayer = [&](std::int32_t l) { return place.Flip ? stack.GetFlipLayer(l) : l; };
    addShapes(*component->GetFootprint(), &place, footprintLayer);
    const auto& footprint = *component->GetFootprint();
    for (std::int32_t i = 0; i < footprint.GetTextCount(); ++i) {
      const TPCBText* t = footprint.GetText(i);
      if (footprintLayer(t->GetLayer()) != code || t->GetText().empty()) continue;
      auto copy = std::make_unique<TPCBText>();
      copy->Assign(t);
      copy->SetLocation(place.Apply(t->GetLocation()));
      copy->SetRotation(ReduceTurn(static_cast<std::int64_t>(t->GetRotation()) + place.Rotation));
      if (place.Flip) copy->SetMirror(t->GetMirror() != 0 ? 0 : 1);
      texts.emplace_back(copy.get(), layerMirror);
      placedTexts.push_back(std::move(copy));
    }
  }
  // Copper shapes owned by nets.
  walk.ForEachNet([&](const TSingleNet& net) { addShapes(TNetShapes(net), nullptr, same); });
  // Tracks: segments, teardrops, vias.
  walk.ForEachTrack([&](const TTrack& track) {
    for (std::int32_t s = 0; s < track.GetSegCount(); ++s) {
      const TTrackSeg* seg = track.GetSeg(s);
      if (seg->GetLayer() != code) continue;
      if (seg->GetIsArc() != 0 && seg->GetRadius() > 0) {
        const TPoint c = seg->GetArcCenter();
        TPoint a = seg->GetStartPoint(), b = seg->GetEndPoint();
        if (seg->GetArcDirection() != 0) std::swap(a, b);
        plot.Add(StrokeWant(seg->GetWidth()),
                 TinyArc(a, b, c) ? RunItem(seg->GetStartPoint(), seg->GetEndPoint()) : ArcItem(a, b, c));
      } else {
        plot.Add(StrokeWant(seg->GetWidth()), RunItem(seg->GetStartPoint(), seg->GetEndPoint()));
      }
      for (std::uint8_t which : {std::uint8_t{1}, std::uint8_t{2}}) {
        const bool flagged = which == 1 ? seg->GetTearDropAtStart() != 0 : seg->GetTearDropAtEnd() != 0;
        const TDataTearDrop* drop = seg->GetTearDrop(which);
        if (!flagged || drop == nullptr || drop->GetPresent() == 0) continue;
        TPCBBoardOutLine contour;
        if (!TearDropOutline(*drop, seg->GetWidth(), 0, contour)) continue;
        std::vector<TPoint> polygon;
        for (std::int32_t e = 0; e < contour.GetLineCount(); ++e) AddPoint(polygon, contour.GetLine(e)->GetStartPoint());
        plot.AddRegion(std::move(polygon));
      }
    }
  });
  walk.ForEachVia(layer, [&](const TPadPlot& via) { PlotPadShape(plot, via); });
  // Texts as regions of their glyph outlines.
  if (Tracer != nullptr) {
    for (const auto& [text, mirror] : texts) {
      if (text->GetText().empty()) continue;
      plot.PlotTextOutline(*Tracer, *text, mirror);
    }
  }
  sink(out);
  plot.Write(sink);
  std::string end("M02*");
  end += kGerberLineEnd;
  sink(end);
}

std::string TWriteGerberFiles::DrillFileText(const TBrevanDatabase& board, const TGerberSetup& setup,
                                             const TGerberLayerPairs& pair, int kind) {
  const TGerberNumberFormat format = TGerberNumberFormat::FromSetup(setup);
  std::string out;
  for (const std::string& line : {format.FormatStatement(), format.ModeStatement(),
                                  std::string(format.Units == 1 ? "G71*" : "G70*"), std::string("G01*"),
                                  std::string("G75*")}) {
    out += line;
    out += kGerberLineEnd;
  }
  if (setup.GetEmbeddedApertures() == 1) {
    out += "%ADD10C," + ExactLengthText(50000, format.Units) + "*%";
    out += kGerberLineEnd;
  }
  if (TextCanvas != nullptr && Tracer == nullptr) Tracer = std::make_unique<TTextTracer>(*TextCanvas);
  TDrillPlot plot(board, setup, format, Tracer.get());
  plot.PlotDrillDrawing(out, pair.GetFirstLayer(), pair.GetSecondLayer(), pair.GetMirror() == 1, kind);
  out += "M02*";
  out += kGerberLineEnd;
  return out;
}

std::string TWriteGerberFiles::DrillApertureListText() {
  std::string line = "D10   ROUNDED       ";
  for (int i = 0; i < 3; ++i) line += ListLengthText(50000) + "  ";
  line += kGerberLineEnd;
  return line;
}

bool TWriteGerberFiles::WriteFiles(const TBrevanDatabase& board, TGerberSetup& setup, std::string* error) {
  Written.clear();
  SplitPourCache.clear();
  namespace fs = std::filesystem;
  // The files are put in place without flushing their folder each time: every
  // folder written into is flushed once, after the last file.
  const auto syncFolders = [&] {
    std::set<std::string> folders;
    for (const std::string& path : Written)
      if (folders.insert(fs::path(path).parent_path().string()).second) platform::SyncFolderOf(path);
  };
  try {
    if (setup.Apertures().empty()) BuildAperturesFromBoard(board, setup);
    const TGerberBoardWalk walk(board, setup);
    const std::vector<const TLayer*> layers = walk.PlottedLayers();
    const auto plotted = [](const std::vector<std::unique_ptr<TGerberLayerPairs>>& pairs) {
      std::vector<const TGerberLayerPairs*> list;
      for (const auto& pair : pairs)
        if (pair->GetPlot() == 1) list.push_back(pair.get());
      return list;
    };
    const std::vector<const TGerberLayerPairs*> drawings = plotted(setup.DrillDrawingPairs());
    const std::vector<const TGerberLayerPairs*> guides = plotted(setup.DrillGuidePairs());
    if (layers.empty() && drawings.empty() && guides.empty()) return true;
    const auto makeFolder = [](const std::string& folder) {
      std::error_code ec;
      if (!fs::is_directory(folder)) {
        fs::create_directory(folder, ec);
        if (ec) throw TGerberError("the folder " + folder + " cannot be made: " + ec.message());
      }
    };
    std::string folder = setup.GetCamPath();
    for (char& c : folder)
      if (c == '\\') c = '/';
    if (folder.empty()) folder = board.GetDocumentFolder() + "/CamFiles";
    if (!layers.empty()) makeFolder(folder);
    std::string base = board.GetDocumentName();
    if (const auto dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.erase(dot);
    if (base.empty()) base = "Board";
    const TGerberNumberFormat format = TGerberNumberFormat::FromSetup(setup);
    // Each file is saved on a thread of its own while the next one is formed; the
    // save before is waited for first, so the files are still written one after
    // another, in order, and the first failure stops the run.
    const auto saveIn = [&](const std::string& into, const std::string& name, std::vector<std::string> pieces) {
      FinishSave();
      const std::string path = (fs::path(into) / name).string();
      Saving = std::async(std::launch::async, [path, pieces = std::move(pieces)] {
        platform::AtomicFileWriter file;
        bool written = file.Open(path);
        for (std::size_t i = 0; written && i < pieces.size(); ++i) written = file.Write(pieces[i]);
        if (written && file.Commit(platform::AtomicFileWriter::FolderSync::ByCaller)) return std::string();
        return "the file " + path + " cannot be written: " + file.Error();
      });
      SavingPath = path;
    };
    const auto one = [](std::string text) {
      std::vector<std::string> pieces;
      pieces.push_back(std::move(text));
      return pieces;
    };
    const auto save = [&](const std::string& name, std::vector<std::string> pieces) {
      saveIn(folder, name, std::move(pieces));
    };
    // The layers' files are formed at once, each on a thread of its own and
    // written as it is formed into a file that is put in place afterwards, in
    // order: a file that fails stops the run there, after the files of the layers
    // before it, and the later ones are discarded. What the layers share (the
    // split plane copper, the text tracer, the first aperture's mark) is made
    // before.
    if (!setup.Apertures().empty()) setup.Apertures()[0]->SetUsed(1);
    if (TextCanvas != nullptr && Tracer == nullptr) Tracer = std::make_unique<TTextTracer>(*TextCanvas);
    for (const TLayer* layer : layers)
      if (layer->GetLayerType() == 4) SplitPours(board, layer->GetCode());
    const bool embedded = setup.GetEmbeddedApertures() == 1;
    const auto upperCode = [](const TLayer& layer) {
      std::string upper = LayerShortCode(layer.GetCode(), layer.GetLayerType());
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return upper;
    };
    struct TFormed {
      platform::AtomicFileWriter File;
      std::string Path;
      std::exception_ptr Failure;
    };
    std::vector<TFormed> formed(layers.size());
    const auto cannotWrite = [](const TFormed& f) {
      return TGerberError("the file " + f.Path + " cannot be written: " + f.File.Error());
    };
    // The drill plots are formed beside the layers and saved after them.
    struct TDrillFormed {
      const TGerberLayerPairs* Pair;
      int Kind;
      char Letter;
      std::size_t Number;
      std::string Text;
      std::exception_ptr Failure;
    };
    std::vector<TDrillFormed> drills;
    for (const auto& [pairs, kind, letter] : {std::tuple(&drawings, 1, 'D'), std::tuple(&guides, 2, 'G')}) {
      for (std::size_t n = 0; n < pairs->size(); ++n) drills.push_back({(*pairs)[n], kind, letter, n + 1, {}, {}});
    }
    RunInParallel(layers.size() + drills.size(), 0, [&](std::size_t i, unsigned) {
      if (i >= layers.size()) {
        TDrillFormed& d = drills[i - layers.size()];
        try {
          d.Text = DrillFileText(board, setup, *d.Pair, d.Kind);
        } catch (...) {
          d.Failure = std::current_exception();
        }
        return;
      }
      const TLayer& layer = *layers[i];
      TFormed& f = formed[i];
      try {
        f.Path = (fs::path(folder) /
                  (embedded ? base + ".g" + LayerShortCode(layer.GetCode(), layer.GetLayerType())
                            : base + ".G" + upperCode(layer)))
                     .string();
        if (!f.File.Open(f.Path)) throw cannotWrite(f);
        bool head = true;
        LayerFilePieces(board, setup, layer, walk, [&](std::string& piece) {
          if (head && !embedded) {
            // The plain form: the head without aperture definitions (the list file
            // has them).
            std::string plain;
            const auto line = [&](std::string_view t) {
              plain += t;
              plain += kGerberLineEnd;
            };
            line(format.FormatStatement());
            line(format.ModeStatement());
            line(format.Units == 1 ? "G71*" : "G70*");
            line("G01*");
            line("G75*");
            line("G04 " + GerberSafeText(board.GetDocumentName()) + "_" + LayerName(layer) + "*");
            line("G04 Layer_Color=" + std::to_string(layer.GetColor()) + "*");
            piece = std::move(plain);
          }
          head = false;
          if (!f.File.Write(piece)) throw cannotWrite(f);
        });
        // Flushed to disk here, on the layer's own thread, rather than one file
        // after another when they are put in place.
        if (!f.File.Flush()) throw cannotWrite(f);
      } catch (...) {
        f.Failure = std::current_exception();
      }
    });
    for (std::size_t i = 0; i < layers.size(); ++i) {
      TFormed& f = formed[i];
      FinishSave();
      if (f.Failure) std::rethrow_exception(f.Failure);
      if (!f.File.Commit(platform::AtomicFileWriter::FolderSync::ByCaller)) throw cannotWrite(f);
      Written.push_back(f.Path);
      if (!embedded) {
        std::string list;
        for (const auto& a : setup.Apertures()) list += ApertureListLine(*a);
        save(base + ".A" + upperCode(*layers[i]), one(std::move(list)));
      }
    }
    // The drill plots lie in the CamFiles folder beside the board, numbered over
    // the plotted pairs of each list.
    if (!drills.empty()) {
      const std::string drillFolder = board.GetDocumentFolder() + "/CamFiles";
      makeFolder(drillFolder);
      for (TDrillFormed& d : drills) {
        if (d.Failure) std::rethrow_exception(d.Failure);
        const std::string number = std::to_string(d.Number);
        saveIn(drillFolder, base + ".G" + d.Letter + number, one(std::move(d.Text)));
        if (setup.GetEmbeddedApertures() != 1)
          saveIn(drillFolder, base + ".A" + d.Letter + number, one(DrillApertureListText()));
      }
    }
    FinishSave();
    syncFolders();
  } catch (const std::exception& e) {
    // A save still running ends first (and counts as written when it succeeded).
    try {
      FinishSave();
    } catch (const std::exception&) {
    }
    syncFolders();
    if (error != nullptr) *error = e.what();
    return false;
  }
  return true;
}

void TWriteGerberFiles::FinishSave() {
  if (!Saving.valid()) return;
  const std::string failure = Saving.get();
  if (!failure.empty()) throw TGerberError(failure);
  Written.push_back(SavingPath);
}

}  // namespace board
