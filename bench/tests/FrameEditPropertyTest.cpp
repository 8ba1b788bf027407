// Deleting vias, segments and components and splitting and bending segments
// through the frame, on the kept 1,000-part synthetic board: every pad pair that
// copper joined before stays joined by copper or by a flying line of its net, no
// copper comes within the rule clearance of another net's copper unless the two
// pieces were already that close before, and Undo gives the board back field for
// field. Connectivity and distances are worked out here from the objects' own
// fields (pad shapes, segment ends and widths, via shapes), not by the routines
// under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/BasePan.h"
#include "board/model/pads/Pan.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "outside/Tovrin/Tovrin.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace bench {
namespace {

using board::TBrevanDatabase;

// ---- plane geometry of our own ----

struct P {
  double X, Y;
};

double Dot(P a, P b) { return a.X * b.X + a.Y * b.Y; }
P Sub(P a, P b) { return {a.X - b.X, a.Y - b.Y}; }
double Cross(P a, P b) { return a.X * b.Y - a.Y * b.X; }

double PointSegment(P p, P a, P b) {
  const P ab = Sub(b, a);
  const double len = Dot(ab, ab);
  double t = len > 0 ? Dot(Sub(p, a), ab) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  const P q{a.X + t * ab.X, a.Y + t * ab.Y};
  return std::hypot(p.X - q.X, p.Y - q.Y);
}

bool SegmentsCross(P a, P b, P c, P d) {
  const double d1 = Cross(Sub(b, a), Sub(c, a)), d2 = Cross(Sub(b, a), Sub(d, a));
  const double d3 = Cross(Sub(d, c), Sub(a, c)), d4 = Cross(Sub(d, c), Sub(b, c));
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A convex polygon (1, 2 or more points) grown by a radius: a disc, a capsule, a
// rectangle, an obround.
struct TCopper {
  std::int32_t Layer = 0;
  std::int32_t Net = 0;     // 0: no net, so joined to nothing and apart from everything
  std::int32_t Object = 0;  // index into the object list
  std::vector<P> Points;
  double Radius = 0;
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

bool Inside(P p, const std::vector<P>& poly) {
  if (poly.size() < 3) return false;
  bool pos = false, neg = false;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const double c = Cross(Sub(poly[(i + 1) % poly.size()], poly[i]), Sub(p, poly[i]));
    pos = pos || c > 0;
    neg = neg || c < 0;
  }
  return !(pos && neg);
}

// The gap between the two copper figures; negative or 0 when they overlap.
double Gap(const TCopper& a, const TCopper& b) {
  for (const P& p : a.Points)
    if (Inside(p, b.Points)) return -a.Radius - b.Radius;
  for (const P& p : b.Points)
    if (Inside(p, a.Points)) return -a.Radius - b.Radius;
  double best = 1e300;
  const std::size_t na = a.Points.size(), nb = b.Points.size();
  for (std::size_t i = 0; i < na; ++i) {
    const P a0 = a.Points[i], a1 = a.Points[(i + 1) % na];
    for (std::size_t j = 0; j < nb; ++j) {
      const P b0 = b.Points[j], b1 = b.Points[(j + 1) % nb];
      if (na > 1 && nb > 1 && SegmentsCross(a0, a1, b0, b1)) return -a.Radius - b.Radius;
      best = std::min({best, PointSegment(a0, b0, b1), PointSegment(a1, b0, b1), PointSegment(b0, a0, a1),
                       PointSegment(b1, a0, a1)});
    }
  }
  return best - a.Radius - b.Radius;
}

void Bound(TCopper& c) {
  c.MinX = c.MaxX = c.Points[0].X;
  c.MinY = c.MaxY = c.Points[0].Y;
  for (const P& p : c.Points) {
    c.MinX = std::min(c.MinX, p.X);
    c.MaxX = std::max(c.MaxX, p.X);
    c.MinY = std::min(c.MinY, p.Y);
    c.MaxY = std::max(c.MaxY, p.Y);
  }
  c.MinX -= c.Radius;
  c.MinY -= c.Radius;
  c.MaxX += c.Radius;
  c.MaxY += c.Radius;
}

// A pad or via shape at a point, turned (1/10000 degree): a rectangle, or a round
// figure that is a disc for equal sizes and an obround otherwise.
TCopper PadFigure(const board::TBasePan& pan, TPoint at, std::int32_t rotation) {
  TCopper c;
  const double hx = pan.GetXSize() / 2.0, hy = pan.GetYSize() / 2.0;
  const double a = rotation / 10000.0 * M_PI / 180.0, ca = std::cos(a), sa = std::sin(a);
  const auto place = [&](double x, double y) { return P{at.X + x * ca - y * sa, at.Y + x * sa + y * ca}; };
  if (pan.GetShape() == board::kPanRectangle) {
    c.Points = {place(-hx, -hy), place(hx, -hy), place(hx, hy), place(-hx, hy)};
  } else if (hx == hy) {
    c.Points = {place(0, 0)};
    c.Radius = hx;
  } else if (hx > hy) {
    c.Points = {place(-(hx - hy), 0), place(hx - hy, 0)};
    c.Radius = hy;
  } else {
    c.Points = {place(0, -(hy - hx)), place(0, hy - hx)};
    c.Radius = hx;
  }
  return c;
}

// ---- the board as objects and copper figures ----

enum class TKind { Pad, Via, Segment };

struct TObject {
  TKind Kind;
  std::int32_t Net;
  std::string Key;  // the same object before and after an edit
};

struct TBoardCopper {
  std::vector<TObject> Objects;
  std::vector<TCopper> Figures;
  std::map<std::int32_t, std::vector<std::pair<TPoint, TPoint>>> Flies;  // by net
  std::set<std::string> FigureKinds;  // pad figures seen: "rectangle", "disc", "obround"
};

std::string PointKey(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

TBoardCopper Collect(TBrevanDatabase& db) {
  TBoardCopper b;
  std::vector<std::int32_t> layers;
  for (std::int32_t code = 1; code <= 48; ++code) {
    const board::TLayer* layer = db.GetLayerStack().GetLayer(code);
    if (layer != nullptr && layer->GetEnabled() == 1) layers.push_back(code);
  }
  const auto add = [&](TKind kind, std::int32_t net, std::string key) {
    b.Objects.push_back({kind, net, std::move(key)});
    return static_cast<std::int32_t>(b.Objects.size() - 1);
  };
  const auto addFigure = [&](TCopper c, std::int32_t object, std::int32_t layer) {
    c.Layer = layer;
    c.Net = b.Objects[object].Net;
    c.Object = object;
    Bound(c);
    b.Figures.push_back(std::move(c));
  };
  const board::TPCBComponentClass& all = *db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) {
    const board::TPCBComponent& part = *all.GetComponent(i);
    for (std::int32_t k = 0; k < part.GetPadCount(); ++k) {
      const board::TElecPad& pad = *part.GetPad(k);
      const std::int32_t object =
          add(TKind::Pad, pad.GetNetID(), "pad " + std::to_string(part.GetID()) + "/" + std::to_string(pad.GetPadID()));
      for (const std::int32_t layer : layers) {
        const board::TPan* pan = pad.GetLayerPan(layer);
        if (pan == nullptr || !pan->IsValid()) continue;
        TCopper c = PadFigure(*pan, pad.GetPosition(), pad.GetRotation());
        b.FigureKinds.insert(c.Points.size() == 4 ? "rectangle" : c.Points.size() == 1 ? "disc" : "obround");
        addFigure(std::move(c), object, layer);
      }
    }
  }
  const board::TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const board::TSingleNet& net = *nets.GetNet(n);
    const std::int32_t id = net.GetNetID();
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const board::TTrack& track = *net.GetTrack(t);
      for (std::int32_t v = 0; v < track.GetViaCount(); ++v) {
        const board::TElecVia& via = *track.GetVia(v);
        const std::int32_t object = add(TKind::Via, id, "via " + PointKey(via.GetPosition()));
        for (const std::int32_t layer : layers) {
          const board::TPan* pan = via.GetLayerPan(layer);
          if (pan != nullptr && pan->IsValid()) addFigure(PadFigure(*pan, via.GetPosition(), 0), object, layer);
        }
      }
      for (const auto& seg : track.Segments()) {
        const TPoint s = seg->GetStartPoint(), e = seg->GetEndPoint();
        std::string ends[2] = {PointKey(s), PointKey(e)};
        if (ends[1] < ends[0]) std::swap(ends[0], ends[1]);
        const std::int32_t object = add(TKind::Segment, id,
                                        "seg " + std::to_string(seg->GetLayer()) + " " + ends[0] + " " + ends[1] +
                                            " " + std::to_string(seg->GetWidth()));
        std::vector<P> path;
        if (seg->GetIsArc() == 1) {
          // An arc as a chain of short chords from its start to its end.
          const TPoint c = seg->GetArcCenter();
          double a0 = std::atan2(s.Y - c.Y, s.X - c.X), a1 = std::atan2(e.Y - c.Y, e.X - c.X);
          if (seg->GetArcDirection() == 1) std::swap(a0, a1);
          if (a1 <= a0) a1 += 2 * M_PI;
          for (int k = 0; k <= 32; ++k) {
            const double a = a0 + (a1 - a0) * k / 32;
            path.push_back({c.X + seg->GetRadius() * std::cos(a), c.Y + seg->GetRadius() * std::sin(a)});
          }
        } else {
          path = {{double(s.X), double(s.Y)}, {double(e.X), double(e.Y)}};
        }
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
          TCopper c;
          c.Points = {path[k], path[k + 1]};
          c.Radius = seg->GetWidth() / 2.0;
          addFigure(std::move(c), object, seg->GetLayer());
        }
      }
      for (std::int32_t f = 0; f < track.GetFlyCount(); ++f)
        b.Flies[id].emplace_back(track.GetFly(f)->GetStartPoint(), track.GetFly(f)->GetEndPoint());
    }
  }
  return b;
}

// Pairs of figures on one layer whose grown boxes meet, through a grid of cells.
template <class Fn>
void ForNearPairs(const std::vector<TCopper>& figures, double reach, Fn fn) {
  constexpr double kCell = 2000000.0;  // 200 mil
  std::unordered_map<std::int64_t, std::vector<std::int32_t>> cells;
  const auto cellKey = [](std::int64_t layer, std::int64_t x, std::int64_t y) {
    return (layer << 48) ^ ((x & 0xFFFFFF) << 24) ^ (y & 0xFFFFFF);
  };
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(figures.size()); ++i) {
    const TCopper& c = figures[i];
    for (auto x = std::int64_t(std::floor((c.MinX - reach) / kCell)); x <= std::int64_t(std::floor((c.MaxX + reach) / kCell)); ++x)
      for (auto y = std::int64_t(std::floor((c.MinY - reach) / kCell)); y <= std::int64_t(std::floor((c.MaxY + reach) / kCell)); ++y)
        cells[cellKey(c.Layer, x, y)].push_back(i);
  }
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  for (const auto& [key, list] : cells)
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        const TCopper& a = figures[list[i]];
        const TCopper& b = figures[list[j]];
        if (a.Object == b.Object || a.MaxX + reach < b.MinX || b.MaxX + reach < a.MinX ||
            a.MaxY + reach < b.MinY || b.MaxY + reach < a.MinY)
          continue;
        if (!seen.insert(std::minmax(list[i], list[j])).second) continue;
        fn(a, b);
      }
}

struct TUnion {
  std::vector<std::int32_t> Up;
  explicit TUnion(std::size_t n) : Up(n) { std::iota(Up.begin(), Up.end(), 0); }
  std::int32_t Find(std::int32_t x) {
    while (Up[x] != x) x = Up[x] = Up[Up[x]];
    return x;
  }
  void Join(std::int32_t a, std::int32_t b) { Up[Find(a)] = Find(b); }
};

constexpr double kTouch = 10.0;  // a thousandth of a mil: rounding of shared end points

// Pad groups: for every pad key of a net, the key of the first pad it is joined to.
// With flies, the net's flying lines join what lies under their two ends.
std::map<std::string, std::string> PadGroups(const TBoardCopper& b, bool withFlies) {
  TUnion sets(b.Objects.size());
  ForNearPairs(b.Figures, kTouch, [&](const TCopper& x, const TCopper& y) {
    if (x.Net != 0 && x.Net == y.Net && Gap(x, y) <= kTouch) sets.Join(x.Object, y.Object);
  });
  if (withFlies) {
    std::map<std::int32_t, std::vector<const TCopper*>> byNet;
    for (const TCopper& c : b.Figures)
      if (c.Net != 0) byNet[c.Net].push_back(&c);
    for (const auto& [netNumber, flies] : b.Flies) {
      const auto net = netNumber;
      // Every copper object of the net under an end: a flying line between the
      // two layers at a deleted via's place starts and ends at one point.
      const auto under = [&](TPoint p) {
        TCopper dot;
        dot.Points = {{double(p.X), double(p.Y)}};
        std::vector<std::int32_t> found;
        for (const TCopper* c : byNet[net])
          if (Gap(*c, dot) <= kTouch) found.push_back(c->Object);
        return found;
      };
      for (const auto& [s, e] : flies) {
        std::vector<std::int32_t> ends = under(s);
        for (const std::int32_t o : under(e)) ends.push_back(o);
        for (std::size_t k = 1; k < ends.size(); ++k) sets.Join(ends[0], ends[k]);
      }
    }
  }
  std::map<std::int32_t, std::string> first;
  std::map<std::string, std::string> groups;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(b.Objects.size()); ++i) {
    if (b.Objects[i].Kind != TKind::Pad || b.Objects[i].Net == 0) continue;
    const auto [it, added] = first.emplace(sets.Find(i), b.Objects[i].Key);
    groups[b.Objects[i].Key] = it->second;
  }
  return groups;
}

// Pairs of copper of different nets closer than the gap, each as its two keys.
std::set<std::pair<std::string, std::string>> Violations(const TBoardCopper& b, double gap) {
  std::set<std::pair<std::string, std::string>> found;
  ForNearPairs(b.Figures, gap, [&](const TCopper& x, const TCopper& y) {
    if (x.Net == y.Net && x.Net != 0) return;
    if (Gap(x, y) < gap - kTouch) found.insert(std::minmax(b.Objects[x.Object].Key, b.Objects[y.Object].Key));
  });
  return found;
}

// The board's components and nets as lines of their fields, sorted: the same for
// two boards that hold the same objects in another list order (a replay appends
// what it re-creates).
std::vector<std::string> FieldLines(TBrevanDatabase& db) {
  std::vector<std::string> lines;
  const auto pt = [](TPoint p) { return PointKey(p); };
  const auto padKey = [](const board::TElecPad* pad) {
    return pad == nullptr ? std::string("-")
                          : std::to_string(pad->GetComponentID()) + "/" + std::to_string(pad->GetPadID());
  };
  const board::TPCBComponentClass& all = *db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) {
    const board::TPCBComponent& c = *all.GetComponent(i);
    lines.push_back("component " + std::to_string(c.GetID()) + " " + c.GetDesignator().GetText() + " " +
                    pt(c.GetPosition()) + " " + std::to_string(c.GetRotation()) + " " + c.GetFootprintName() + " " +
                    std::to_string(c.GetPadCount()));
    for (std::int32_t k = 0; k < c.GetPadCount(); ++k) {
      const board::TElecPad& pad = *c.GetPad(k);
      lines.push_back("pad " + padKey(&pad) + " net " + std::to_string(pad.GetNetID()) + " " + pad.GetNetName() +
                      " " + pt(pad.GetPosition()) + " " + std::to_string(pad.GetRotation()));
    }
  }
  const board::TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const board::TSingleNet& net = *nets.GetNet(n);
    const std::string id = std::to_string(net.GetNetID());
    lines.push_back("net " + id + " " + net.GetName() + " last track " + std::to_string(net.GetLastTrackID()) +
                    " pads " + std::to_string(net.GetPadCount()) + " tracks " + std::to_string(net.GetTrackCount()));
    for (std::int32_t k = 0; k < net.GetPadCount(); ++k) lines.push_back("net " + id + " pad " + padKey(net.GetPad(k)));
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const board::TTrack& track = *net.GetTrack(t);
      const std::string tid = "track " + id + "/" + std::to_string(track.GetTrackID());
      lines.push_back(tid + " pads " + padKey(track.GetStartPad()) + " " + padKey(track.GetEndPad()) + " " +
                      pt(track.GetStartPoint()) + " " + pt(track.GetEndPoint()) + " figures " +
                      std::to_string(track.GetFigCount()));
      for (const auto& seg : track.Segments())
        lines.push_back(tid + " seg " + std::to_string(seg->GetSeqNo()) + " " + std::to_string(seg->GetLayer()) +
                        " " + std::to_string(seg->GetWidth()) + " " + pt(seg->GetStartPoint()) + " " +
                        pt(seg->GetEndPoint()) + " " + std::to_string(seg->GetIsArc()));
      for (std::int32_t v = 0; v < track.GetViaCount(); ++v)
        lines.push_back(tid + " via " + std::to_string(track.GetVia(v)->GetSeqNo()) + " " +
                        pt(track.GetVia(v)->GetPosition()));
      for (std::int32_t f = 0; f < track.GetFlyCount(); ++f)
        lines.push_back(tid + " fly " + std::to_string(track.GetFly(f)->GetSeqNo()) + " " +
                        pt(track.GetFly(f)->GetStartPoint()) + " " + pt(track.GetFly(f)->GetEndPoint()));
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The lines of one list that the other lacks, the first few of each side.
std::string LineDifferences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> onlyA, onlyB;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
  std::string text;
  for (std::size_t i = 0; i < onlyA.size() && i < 8; ++i) text += "- " + onlyA[i] + "\n";
  for (std::size_t i = 0; i < onlyB.size() && i < 8; ++i) text += "+ " + onlyB[i] + "\n";
  if (!text.empty()) text = std::to_string(onlyA.size()) + " lost, " + std::to_string(onlyB.size()) + " new\n" + text;
  return text;
}

class FrameEditProperty : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureQtApp();
    platform::SetProgramFolder(SUITE_PROGRAM_DIR "/");
    std::string error;
    ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", Description, error)) << error;
  }
  static void TearDownTestSuite() { platform::SetProgramFolder(""); }
  void SetUp() override {
    Folder = std::make_unique<board::testing::TTempFolder>();
    {
      board::TBrevanDatabase source;
      BuildSynthBoard(Description, source);
      source.GetNetSystem().ApplyTopologies();
      board::TPureBrevanDatabase snapshot;
      board::CopyDatabaseToSnapshot(&source, &snapshot);
      ASSERT_EQ(SaveBrevanToFile(&snapshot, kTovrinBoard, Folder->Folder().c_str(), "synth.Brevan", 0, 0), 1);
    }
    Settings = std::make_unique<board::TFilesystem>(board::fsmBoardEditor, Folder->Folder());
    F = std::make_unique<board::TImgBrevanFrame>();
    F->FotrelPanelResize(400, 300);
    F->BindSettings(Settings.get());
    ASSERT_TRUE(F->LoadNativeBoard(Folder->Folder(), "synth.Brevan"));
    F->PCBiniData->SetOnlineDRCMode(0);
    Gap = F->GetDatabase()->GetDesignRuleSet().GetDefaultClearance()->GetGap();
  }
  void TearDown() override {
    F.reset();
    Settings.reset();
    Folder.reset();
  }
  TBrevanDatabase& Db() { return *F->GetDatabase(); }

  std::unique_ptr<TBrevanDatabase> Copy() {
    auto copy = std::make_unique<TBrevanDatabase>();
    board::TPureBrevanDatabase snapshot;
    board::CopyDatabaseToSnapshot(&Db(), &snapshot);
    board::CopySnapshotToDatabase(copy.get(), &snapshot);
    return copy;
  }
  std::string Differences(TBrevanDatabase& before) {
    std::unique_ptr<TBrevanDatabase> now = Copy();
    const board::testing::TBoardDifferences d = board::testing::CompareBoards(before, *now, 20);
    return d.Empty() ? std::string() : d.Text();
  }
  // The last action's commands all carry the action's size as group value.
  void ExpectOneGroup() {
    const board::TCommandManger& log = *F->UndoLog;
    const std::int32_t n = log.GetCommandCount();
    ASSERT_GT(n, 0);
    const std::int32_t group = log.GetCommand(n - 1)->GetActionSize();
    ASSERT_LE(group, n);
    for (std::int32_t i = n - group; i < n; ++i) EXPECT_EQ(log.GetCommand(i)->GetActionSize(), group) << i;
  }

  // Runs the edit and checks the three properties, then its Undo.
  void Check(const std::string& what, const std::function<void()>& edit, bool samePlaces = true) {
    SCOPED_TRACE(what);
    F->UndoLog->Clear();
    // Drawing gives the pours their layers' colours: drawn once before the copy.
    F->RedrawBoard(1);
    const TBoardCopper before = Collect(Db());
    const std::map<std::string, std::string> joined = PadGroups(before, false);
    const auto violations = Violations(before, Gap);
    std::unique_ptr<TBrevanDatabase> kept = Copy();
    const std::vector<std::string> fields = FieldLines(Db());
    edit();
    if (F->UndoLog->GetCommandCount() > 0) ExpectOneGroup();
    const TBoardCopper after = Collect(Db());
    // Joined pads that are still on the board stay joined, by copper or by a
    // flying line where the deleted object was the only link.
    const std::map<std::string, std::string> now = PadGroups(after, true);
    std::int32_t parted = 0;
    std::string firstParted;
    for (const auto& [pad, group] : joined) {
      const auto p = now.find(pad), g = now.find(group);
      if (p == now.end() || g == now.end()) continue;
      if (p->second != g->second) {
        ++parted;
        if (firstParted.empty()) firstParted = pad + " from " + group;
      }
    }
    EXPECT_EQ(parted, 0) << "first pad parted from its group: " << firstParted;
    std::int32_t fresh = 0;
    std::string firstFresh;
    for (const auto& v : Violations(after, Gap))
      if (violations.count(v) == 0) {
        ++fresh;
        if (firstFresh.empty()) firstFresh = v.first + " / " + v.second;
      }
    EXPECT_EQ(fresh, 0) << "first new clearance fault: " << firstFresh;
    // Undo gives back the board field for field.
    if (F->UndoLog->GetCommandCount() > 0) F->Undo();
    EXPECT_EQ(LineDifferences(fields, FieldLines(Db())), "");
    // Where the replay re-adds nothing the objects keep their list places too.
    if (samePlaces) {
      EXPECT_EQ(Differences(*kept), "");
    }
  }

  // `count` objects spread evenly over the list.
  template <class T>
  static std::vector<T*> Spread(const std::vector<T*>& all, std::size_t count) {
    std::vector<T*> picked;
    const std::size_t step = std::max<std::size_t>(1, all.size() / (count + 1));
    for (std::size_t i = step / 2; i < all.size() && picked.size() < count; i += step) picked.push_back(all[i]);
    return picked;
  }
  // Every track of every net, in list order.
  std::vector<board::TTrack*> AllTracks() {
    std::vector<board::TTrack*> list;
    const board::TNetClass& nets = *Db().GetNetSystem().AllNets();
    for (std::int32_t n = 0; n < nets.GetNetCount(); ++n)
      for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t) list.push_back(nets.GetNet(n)->GetTrack(t));
    return list;
  }
  std::vector<board::TElecVia*> AllVias() {
    std::vector<board::TElecVia*> list;
    for (board::TTrack* track : AllTracks())
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) list.push_back(track->GetVia(v));
    return list;
  }
  std::vector<board::TTrackSeg*> AllSegments() {
    std::vector<board::TTrackSeg*> list;
    for (board::TTrack* track : AllTracks())
      for (std::int32_t k = 0; k < track->GetSegCount(); ++k) list.push_back(track->GetSeg(k));
    return list;
  }
  std::vector<board::TPCBComponent*> AllParts() {
    std::vector<board::TPCBComponent*> list;
    const board::TPCBComponentClass& all = *Db().GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; i < all.GetComponentCount(); ++i)
      if (all.GetComponent(i)->GetID() != 0 && all.GetComponent(i)->GetPadCount() > 0)
        list.push_back(all.GetComponent(i));
    return list;
  }

  static TSynthDescription Description;
  std::unique_ptr<board::testing::TTempFolder> Folder;
  std::unique_ptr<board::TFilesystem> Settings;
  std::unique_ptr<board::TImgBrevanFrame> F;
  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
  double Gap = 0;
};

TSynthDescription FrameEditProperty::Description;

TEST_F(FrameEditProperty, TheCheckSeesEveryPadShapeAndACleanJoinedBoard) {
  const TBoardCopper b = Collect(Db());
  EXPECT_TRUE(b.FigureKinds.count("rectangle") == 1 && b.FigureKinds.count("disc") == 1)
      << "the pad shapes of the board: rectangles and discs";
  EXPECT_GT(Gap, 0);
  // The check finds the routed copper: many pads share a group.
  const auto groups = PadGroups(b, false);
  std::size_t grouped = 0;
  for (const auto& [pad, group] : groups) grouped += pad != group ? 1 : 0;
  EXPECT_GT(grouped, 500u);
  const auto clean = Violations(b, Gap);
  // The check sees a cut: every segment of a routed net's track moved off into
  // an empty corner of the board.
  board::TTrack* routed = nullptr;
  const board::TNetClass& nets = *Db().GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount() && routed == nullptr; ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount() && routed == nullptr; ++t)
      if (nets.GetNet(n)->GetNetID() != 0 && nets.GetNet(n)->GetTrack(t)->GetSegCount() > 0)
        routed = nets.GetNet(n)->GetTrack(t);
  ASSERT_NE(routed, nullptr);
  std::vector<std::pair<TPoint, TPoint>> kept;
  for (const auto& s : routed->Segments()) {
    kept.emplace_back(s->GetStartPoint(), s->GetEndPoint());
    s->SetStartPoint({1000, 1000});
    s->SetEndPoint({1000, 1000});
  }
  board::TTrackSeg* seg = routed->GetSeg(0);
  EXPECT_NE(PadGroups(Collect(Db()), true), groups);
  // And copper of one net laid over another net's pad.
  const TBoardCopper cut = Collect(Db());
  const TObject* otherPad = nullptr;
  TPoint at{0, 0};
  for (const TCopper& c : cut.Figures)
    if (cut.Objects[c.Object].Kind == TKind::Pad && c.Net != 0 && c.Net != seg->GetNetID() && c.Layer == seg->GetLayer()) {
      otherPad = &cut.Objects[c.Object];
      at = {static_cast<std::int32_t>(c.Points[0].X), static_cast<std::int32_t>(c.Points[0].Y)};
      break;
    }
  ASSERT_NE(otherPad, nullptr);
  seg->SetStartPoint(at);
  seg->SetEndPoint({at.X + 100000, at.Y});
  EXPECT_GT(Violations(Collect(Db()), Gap).size(), clean.size());
  for (std::int32_t i = 0; i < routed->GetSegCount(); ++i) {
    routed->GetSeg(i)->SetStartPoint(kept[i].first);
    routed->GetSeg(i)->SetEndPoint(kept[i].second);
  }
  EXPECT_EQ(PadGroups(Collect(Db()), false), groups);
}

TEST_F(FrameEditProperty, DeletingViasKeepsThePadsJoined) {
  Check("vias", [&] {
    const std::size_t before = AllVias().size();
    for (board::TElecVia* via : Spread(AllVias(), 12)) F->GetSelectDatabase()->AddSelectedVia(via);
    F->DeleteSelection();
    EXPECT_EQ(AllVias().size(), before - 12);
  });
}

TEST_F(FrameEditProperty, DeletingSegmentsKeepsThePadsJoined) {
  Check("segments", [&] {
    const std::size_t before = AllSegments().size();
    for (board::TTrackSeg* seg : Spread(AllSegments(), 12)) F->GetSelectDatabase()->AddSelectedTrackSeg(seg);
    F->DeleteSelection();
    EXPECT_LT(AllSegments().size(), before);
  });
}

TEST_F(FrameEditProperty, DeletingComponentsKeepsTheOtherPadsJoined) {
  Check("components", [&] {
    const std::size_t before = AllParts().size();
    for (board::TPCBComponent* part : Spread(AllParts(), 6)) F->GetSelectDatabase()->AddSelectedComponent(part);
    F->DeleteSelection();
    EXPECT_EQ(AllParts().size(), before - 6);
  }, false);
}

TEST_F(FrameEditProperty, SplittingAndBendingSegmentsKeepsJoinsAndClearances) {
  // Straight segments over 40 mil, each cut at its middle and pulled aside by 2
  // and by 15 mil: a bend the check allows and one that may run into other copper.
  std::vector<board::TTrackSeg*> longOnes;
  for (board::TTrackSeg* seg : AllSegments())
    if (seg->GetIsArc() == 0 && seg->GetLength() > 400000.0) longOnes.push_back(seg);
  ASSERT_GE(longOnes.size(), 8u);
  const std::vector<board::TTrackSeg*> picked = Spread(longOnes, 8);
  std::vector<std::tuple<TPoint, TPoint, std::int32_t>> ends;
  for (board::TTrackSeg* s : picked) ends.emplace_back(s->GetStartPoint(), s->GetEndPoint(), s->GetLayer());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    for (const std::int32_t pull : {20000, 150000}) {
      Check("segment " + std::to_string(i) + " pulled " + std::to_string(pull), [&] {
        // Find the segment again: the previous case's Undo may have rebuilt it.
        board::TTrackSeg* s = nullptr;
        for (board::TTrackSeg* seg : AllSegments())
          if (seg->GetStartPoint() == std::get<0>(ends[i]) && seg->GetEndPoint() == std::get<1>(ends[i]) &&
              seg->GetLayer() == std::get<2>(ends[i]))
            s = seg;
        ASSERT_NE(s, nullptr);
        const TPoint a = s->GetStartPoint(), b = s->GetEndPoint();
        const TPoint mid{a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2};
        const double len = std::hypot(double(b.X - a.X), double(b.Y - a.Y));
        const TPoint aside{mid.X + static_cast<std::int32_t>(-(b.Y - a.Y) / len * pull),
                                  mid.Y + static_cast<std::int32_t>((b.X - a.X) / len * pull)};
        F->GetSelectDatabase()->ClearLists(0);
        s->SetSelected(1);
        F->GetSelectDatabase()->AddSelectedTrackSeg(s);
        F->OutlinePickPoint = mid;
        F->SplitSegment(s);
        ASSERT_EQ(F->EditTool, board::SplitTrack);
        F->CursorPoint = aside;
        F->DragSplitSegments();
        F->CommitSplitSegments();
        EXPECT_EQ(F->EditTool, board::EditNone);
      }, false);
    }
  }
}

}  // namespace
}  // namespace bench
