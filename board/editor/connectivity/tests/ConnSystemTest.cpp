// Copper connectivity through planes and pours: the groups of a net's copper,
// their merges, the plane flags of pads and vias and the plane-connected flying
// lines.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "board/editor/connectivity/ConnSystem.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/PCBRectangle.h"

namespace board {
namespace {

constexpr std::int32_t kNet = 3;

// A contour of straight elements through the points, closed when asked.
template <class Contour>
void AddPath(Contour& contour, const std::vector<TPoint>& points, bool closed) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    TBasicLine e;
    e.SetStartPoint(points[i]);
    e.SetEndPoint(points[i + 1]);
    contour.AddLine(&e);
  }
  if (closed && points.size() > 2) {
    TBasicLine e;
    e.SetStartPoint(points.back());
    e.SetEndPoint(points.front());
    contour.AddLine(&e);
  }
}

TPoint Half(std::int32_t x2, std::int32_t y2) { return {x2 * 50 * kMil, y2 * 50 * kMil}; }

// A pour of the net on layer 1 whose pieces are the given paths (fill lines).
std::unique_ptr<TSmartCopper> Pour(const std::vector<std::vector<TPoint>>& pieces, std::uint8_t overSameNet) {
  auto pour = std::make_unique<TSmartCopper>();
  pour->SetNetId(kNet);
  pour->SetLayer(1);
  pour->SetPourOverSameNet(overSameNet);
  for (const auto& path : pieces) {
    TSmallCopper piece;
    AddPath(piece, path, false);
    pour->AddSmallCopper(&piece);
  }
  return pour;
}

std::unique_ptr<TPCBSplitMixPlane> Plane(std::int32_t number, std::int32_t net, std::int32_t layer, TPoint a,
                                         TPoint b) {
  auto plane = std::make_unique<TPCBSplitMixPlane>();
  plane->SetOutlineNumber(number);
  plane->SetNetId(net);
  plane->SetLayer(layer);
  AddPath(*plane, {a, {b.X, a.Y}, b, {a.X, b.Y}}, true);
  BuildVertices(*plane);
  return plane;
}

// A layer stack made the current one, which a pad's shape on a mid layer is read
// from.
struct CurrentLayers {
  TLayerStack layers;
  const TLayerStack* before = DrawingContext.CurrentLayerStack;
  CurrentLayers() { DrawingContext.CurrentLayerStack = &layers; }
  ~CurrentLayers() { DrawingContext.CurrentLayerStack = before; }
};

// The net "GND" with its id, outlines and the rules of a default rule set bound.
struct GndNet : CurrentLayers {
  NetBoard b;
  TPCBDesignRuleSet rules;
  void Finish(std::uint8_t padMode = 0) {
    b.Net.SetName("GND");
    b.Net.SetNetID(kNet);
    b.Net.UpdateOutlines();
    b.Net.BindAllNetsRules(&rules);
    auto* connect = static_cast<TPolygonConnect*>(b.Net.GetLink(16));
    if (connect != nullptr) connect->SetConnectStyle(padMode);
  }
  void PlaneLayer(std::int32_t code, std::uint8_t type, const char* net = "gnd") {
    TLayer* layer = layers.GetLayer(code);
    layer->SetEnabled(1);
    layer->SetLayerType(type);
    layer->AddNetName(net);
  }
};

// Each flying line of the net as "track.number=flag", in track and list order.
std::string Flies(const TSingleNet& net) {
  std::string text;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i)
    for (const auto& f : net.GetTrack(i)->FlyLines())
      text += (text.empty() ? "" : " ") + std::to_string(net.GetTrack(i)->GetTrackID()) + "." +
              std::to_string(f->GetSeqNo()) + "=" + std::to_string(f->GetPlaneConnected());
  return text;
}

TEST(ConnectGroup, FillingCountingAndMembership) {
  TConnectGroup g;
  TPCBRectangle r1, r2, r3;
  r1.SetId(4);
  r2.SetId(4);
  r3.SetId(5);
  g.AddRectangle(&r1);
  g.AddRectangle(&r2);  // the same number: one entry
  g.AddRectangle(&r3);
  g.AddPolygon(nullptr);
  EXPECT_EQ(g.GetRectangleCount(), 2);
  EXPECT_TRUE(g.HasRectangle(&r2));
  EXPECT_EQ(g.GetRectangle(2), nullptr);

  TConnectGroup pieces;
  std::vector<std::unique_ptr<TTrackSeg>> segs;
  for (std::int32_t n : {3, 7, 4}) {
    segs.push_back(std::make_unique<TTrackSeg>());
    segs.back()->SetTrackID(12);
    segs.back()->SetSeqNo(n);
    pieces.AddSegment(segs.back().get(), 0, nullptr);
  }
  std::int32_t id = 0, low = 0, high = 0;
  EXPECT_TRUE(pieces.GetTrackRange(id, low, high));
  EXPECT_EQ(std::vector<std::int32_t>({id, low, high}), std::vector<std::int32_t>({12, 3, 7}));
  EXPECT_TRUE(pieces.HoldsFigure({12, 7}));
  EXPECT_FALSE(pieces.HoldsFigure({12, 5}));
  EXPECT_FALSE(pieces.HoldsFigure({-1, 3}));
  TMarkedObjects marked;
  EXPECT_FALSE(g.TouchesMarked(marked));
  TPCBRectangle same;
  same.SetId(5);
  marked.AddRectangle(&same);  // marked by number: another object of the same number
  EXPECT_TRUE(g.TouchesMarked(marked));
  EXPECT_FALSE(pieces.TouchesMarked(marked));
  marked.AddSegment(segs[1].get());
  EXPECT_TRUE(pieces.TouchesMarked(marked));

  TConnectGroup junctions;
  junctions.AddJunction({9, 5});
  junctions.AddJunction({9, 5});
  junctions.AddJunction({2, 1});
  EXPECT_EQ(junctions.GetItemCount(), 0);
  EXPECT_EQ(junctions.GetJunctionCount(), 2);
  EXPECT_TRUE(junctions.HasJunctionInRange(9, 4, 6));
  EXPECT_FALSE(junctions.HasJunctionInRange(9, 6, 8));
  EXPECT_TRUE(junctions.HasJunctionOnTrack(2));
  EXPECT_EQ(junctions.GetJunction(2), (TFigurePair{-1, 0}));
  EXPECT_FALSE(junctions.GetTrackRange(id, low, high));
  EXPECT_EQ(id + low + high, 0);
}

// One piece, a fill line on layer 1 from a pad across a segment, a via and two
// copper rectangles (one on layer 1, one on layer 2).
TEST(ConnectGroup, PourContactsByConnectStyleAndSameNetOption) {
  NetBoard b;
  TElecPad* pad = b.Pad(At(0, 0));
  TElecPad* far = b.Pad(At(0, 9));
  TTrack* t = b.Track(far, pad, {{'S', At(1, 0), At(2, 0), 1}, {'V', At(3, 0)}, {'S', At(3, 0), At(4, 0), 2}});
  TConnectGroup g;
  g.AddPad(pad);
  g.AddSegment(t->FindSegBySeqNo(1), 0, nullptr);
  g.AddVia(t->FindViaBySeqNo(2), 0, nullptr);
  g.AddSegment(t->FindSegBySeqNo(3), 0, nullptr);  // on layer 2
  TPCBRectangle onLayer, offLayer;
  for (TPCBRectangle* r : {&onLayer, &offLayer}) {
    r->SetCorner(Half(10, -1), 1);
    r->SetCorner(Half(12, 1), 2);
    r->SetCorner(Half(12, -1), 3);
    r->SetCorner(Half(10, 1), 4);
  }
  onLayer.SetId(1);
  onLayer.SetLayer(1);
  offLayer.SetId(2);
  offLayer.SetLayer(2);
  g.AddRectangle(&onLayer);
  g.AddRectangle(&offLayer);
  TSmallCopper piece;
  AddPath(piece, {At(0, 0), At(6, 0)}, false);
  const TPourPiece probe(piece, 1);
  struct Row {
    std::uint8_t padMode, includeOthers;
    const char* marked;
  };
  const Row rows[] = {{0, 1, "1 1 1 1"}, {1, 1, "1 1 1 1"}, {2, 1, "0 1 1 1"}, {0, 0, "1 0 0 0"}, {2, 0, "0 0 0 0"}};
  for (const Row& row : rows) {
    TMarkedObjects marked;
    g.CollectPourContacts(probe, marked, row.includeOthers, row.padMode, nullptr);
    const std::string text = std::to_string(marked.Pads().size()) + " " + std::to_string(marked.Vias().size()) + " " +
                             std::to_string(marked.Segments().size()) + " " + std::to_string(marked.GetShapeCount());
    EXPECT_EQ(text, row.marked) << int{row.padMode} << "/" << int{row.includeOthers};
  }
  EXPECT_TRUE(TConnectGroup::PadMeetsPiece(*pad, probe));
  EXPECT_FALSE(TConnectGroup::PadMeetsPiece(*far, probe));
  EXPECT_TRUE(TConnectGroup::ViaMeetsPiece(*t->FindViaBySeqNo(2), probe));
  EXPECT_TRUE(TConnectGroup::SegmentMeetsPiece(*t->FindSegBySeqNo(1), probe));
}

TEST(ConnSystem, InternalPlaneJoinsEveryPadWithAShapeOnIt) {
  GndNet n;
  TElecPad* p0 = n.b.Pad(At(0, 0));
  TElecPad* p1 = n.b.Pad(At(4, 0));
  TElecPad* p2 = n.b.Pad(At(8, 0));
  n.b.Track(p0, p1, {{'F', At(0, 0), At(4, 0)}});
  n.b.Track(p1, p2, {{'S', At(4, 0), At(6, 0)}, {'V', At(6, 0)}, {'F', At(6, 0), At(8, 0)}});
  n.Finish();
  TConnSystem system(&n.layers);
  EXPECT_FALSE(system.NeedsPlaneCheck(n.b.Net, {}, {}));
  n.PlaneLayer(2, 3);
  EXPECT_TRUE(system.NeedsPlaneCheck(n.b.Net, {}, {}));
  system.UpdateNet(&n.b.Net, {}, 1, {});
  EXPECT_EQ(system.GetGroupCount(), 1);
  EXPECT_EQ(Flies(n.b.Net), "1.1=1 2.3=1");
  EXPECT_EQ(p0->GetPlaneFlag(2), 1);
  EXPECT_EQ(p2->GetPlaneFlag(2), 1);
  EXPECT_EQ(p2->GetPlaneFlag(3), 0);
  EXPECT_EQ(n.b.Net.GetTrack(1)->GetVia(0)->GetPlaneFlag(2), 1);

  // The layer turned off: nothing needs the check; clear 0 keeps the marks,
  // clear 1 drops them all.
  n.layers.GetLayer(2)->SetEnabled(0);
  system.UpdateNet(&n.b.Net, {}, 0, {});
  EXPECT_EQ(Flies(n.b.Net), "1.1=1 2.3=1");
  system.UpdateNet(&n.b.Net, {}, 1, {});
  EXPECT_EQ(Flies(n.b.Net), "1.1=0 2.3=0");
  EXPECT_EQ(p0->GetPlaneFlag(2), 0);
  EXPECT_EQ(n.b.Net.GetTrack(1)->GetVia(0)->GetPlaneFlag(2), 0);
}

// Pads p0 (0,0), p1 (4,0), p2 (8,0), p3 (8,4). Track 1 a flying line p0-p1;
// track 2 from p3 on layer 2 down to a via at (8,2), then a flying line to p2;
// track 3 a flying line p1-p2. The pour's pieces are fill lines on layer 1.
TEST(ConnSystem, PourPiecesJoinWhatTheyTouch) {
  struct Row {
    const char* name;
    std::vector<std::vector<TPoint>> pieces;
    std::uint8_t overSameNet;
    std::uint8_t padMode;
    const char* flies;
  };
  const std::vector<TPoint> p0p1{At(0, 0), At(4, 0)};
  const std::vector<TPoint> p2via{At(8, 0), At(8, 2)};
  const Row rows[] = {
      {"relief, over same-net objects", {p0p1, p2via}, 1, 0, "1.1=1 2.4=1 3.1=0"},
      {"direct, pads only", {p0p1, p2via}, 0, 1, "1.1=1 2.4=0 3.1=0"},
      {"no connect: the via still joins, the pads do not", {p0p1, p2via}, 1, 2, "1.1=0 2.4=0 3.1=0"},
      {"a spoke piece meeting the main piece is one copper",
       {{At(0, 0), Half(4, 0)}, {Half(4, 0), At(4, 0)}}, 0, 0, "1.1=1 2.4=0 3.1=0"},
      {"two pieces apart join nothing together", {{At(0, 0), Half(3, 0)}, {Half(5, 0), At(4, 0)}}, 0, 0,
       "1.1=0 2.4=0 3.1=0"},
      {"one piece over all four pads", {{At(0, 0), At(8, 0), At(8, 2)}}, 1, 0, "1.1=1 2.4=1 3.1=1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GndNet n;
    TElecPad* p0 = n.b.Pad(At(0, 0));
    TElecPad* p1 = n.b.Pad(At(4, 0));
    TElecPad* p2 = n.b.Pad(At(8, 0));
    TElecPad* p3 = n.b.Pad(At(8, 4));
    n.b.Track(p0, p1, {{'F', At(0, 0), At(4, 0)}});
    n.b.Track(p3, p2, {{'S', At(8, 4), At(8, 3), 2}, {'S', At(8, 3), At(8, 2), 2}, {'V', At(8, 2)},
                       {'F', At(8, 2), At(8, 0)}});
    n.b.Track(p1, p2, {{'F', At(4, 0), At(8, 0)}});
    n.Finish(row.padMode);
    auto pour = Pour(row.pieces, row.overSameNet);
    TConnSystem system(&n.layers);
    system.UpdateNet(&n.b.Net, {pour.get()}, 1, {});
    EXPECT_EQ(Flies(n.b.Net), row.flies);
    // Pours mark no plane flags.
    EXPECT_EQ(p0->GetPlaneFlag(1), 0);
  }
}

// A pour on mid layer 2, one fill line over a top-side pad and two bottom-side
// pads chained by flying lines. Which pads it joins is the board's matter: the
// drawing context's stack belongs to whichever window drew last (or to none).
TEST(ConnSystem, APourJoinsBottomSidePadsWhateverStackTheDrawingContextHolds) {
  GndNet n;
  n.layers.GetLayer(2)->SetEnabled(1);
  TLayerStack layerOff;
  layerOff.GetLayer(2)->SetEnabled(0);
  struct Row {
    const char* name;
    const TLayerStack* context;
  };
  const Row rows[] = {{"no stack", nullptr}, {"a stack with the layer off", &layerOff}, {"the board's", &n.layers}};
  TElecPad* top = n.b.Pad(At(0, 0));
  TElecPad* bottom = n.b.Pad(At(4, 0));
  TElecPad* last = n.b.Pad(At(8, 0));
  for (TElecPad* pad : {bottom, last}) pad->SetSide(0, pad->GetPosition());
  n.b.Track(top, bottom, {{'F', At(0, 0), At(4, 0)}});
  n.b.Track(bottom, last, {{'F', At(4, 0), At(8, 0)}});
  n.Finish();
  auto pour = Pour({{At(0, 0), At(8, 0)}}, 0);
  pour->SetLayer(2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DrawingContext.CurrentLayerStack = row.context;
    TConnSystem system(&n.layers);
    system.UpdateNet(&n.b.Net, {pour.get()}, 1, {});
    EXPECT_EQ(Flies(n.b.Net), "1.1=1 2.1=1");
  }
}

// A pour under many pads (enough that they are tried side by side): a row of
// pads on one fill line is one copper, pads beyond a line's end are on none.
// Each row's pads are chained by flying lines and each row's last pad to the next
// row's first; a line is marked joined exactly when the rows' layout puts its two
// pads on one piece, as worked out here from the layout alone.
TEST(ConnSystem, ManyPadsOnAPourAreJoinedByThePiecesUnderThem) {
  constexpr std::int32_t kRows = 20, kPerRow = 16;
  // The piece a pad lies on, -1 for none: every third row is cut in two with a gap
  // over its pads 7 and 8.
  const auto pieceOf = [](std::int32_t row, std::int32_t column) {
    if (row % 3 != 0) return 2 * row;
    return column <= 6 ? 2 * row : column >= 9 ? 2 * row + 1 : -1;
  };
  GndNet n;
  std::vector<TElecPad*> pads;
  std::vector<std::int32_t> pieces;
  for (std::int32_t row = 0; row < kRows; ++row)
    for (std::int32_t column = 0; column < kPerRow; ++column) {
      pads.push_back(n.b.Pad(At(2 * column, 4 * row)));
      pieces.push_back(pieceOf(row, column));
    }
  for (std::size_t i = 0; i + 1 < pads.size(); ++i)
    n.b.Track(pads[i], pads[i + 1], {{'F', pads[i]->GetPosition(), pads[i + 1]->GetPosition()}});
  n.Finish(1);
  std::vector<std::vector<TPoint>> lines;
  for (std::int32_t row = 0; row < kRows; ++row) {
    if (row % 3 != 0) {
      lines.push_back({At(0, 4 * row), At(2 * kPerRow - 2, 4 * row)});
    } else {
      lines.push_back({At(0, 4 * row), At(13, 4 * row)});
      lines.push_back({At(17, 4 * row), At(2 * kPerRow - 2, 4 * row)});
    }
  }
  auto pour = Pour(lines, 0);
  TConnSystem system(&n.layers);
  system.UpdateNet(&n.b.Net, {pour.get()}, 1, {});
  std::string expected;
  for (std::size_t i = 0; i + 1 < pads.size(); ++i) {
    const bool joined = pieces[i] >= 0 && pieces[i] == pieces[i + 1];
    expected += (expected.empty() ? "" : " ") + std::to_string(i + 1) + ".1=" + (joined ? "1" : "0");
  }
  EXPECT_EQ(Flies(n.b.Net), expected);
}

// The sets of touching pieces: pieces are closed contours (a square from its lower
// left and upper right corner) or open paths; a piece may hold a hole contour.
TEST(ConnSystem, PourPiecesInSetsOfTouchingPieces) {
  const auto square = [](TPoint a, TPoint b) { return std::vector<TPoint>{a, {b.X, a.Y}, b, {a.X, b.Y}, a}; };
  const auto join = [](std::vector<TPoint> a, const std::vector<TPoint>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Row {
    const char* name;
    std::vector<std::vector<TPoint>> pieces;
    std::vector<std::vector<std::int32_t>> sets;
  };
  // A ring: the outer square (0,0)-(6,6) and the hole (2,2)-(4,4), one piece (the
  // path steps from the outer contour to the hole and back along one line).
  const std::vector<TPoint> ring = join(square(At(0, 0), At(6, 6)), square(At(2, 2), At(4, 4)));
  const Row rows[] = {
      {"squares touching only at a corner", {square(At(0, 0), At(2, 2)), square(At(2, 2), At(4, 4))}, {{0, 1}}},
      {"squares a little apart at a corner", {square(At(0, 0), At(2, 2)), square(Half(5, 5), At(4, 4))},
       {{0}, {1}}},
      {"a piece inside another's hole", {ring, square(Half(5, 5), Half(7, 7))}, {{0}, {1}}},
      {"a piece in the hole against its edge", {ring, square(At(2, 3), Half(5, 7))}, {{0, 1}}},
      {"a piece around the ring, touching nothing", {ring, square(At(-1, -1), At(7, 7))}, {{0}, {1}}},
      {"sets numbered by their first pieces, joined through a later one",
       {square(At(0, 0), At(1, 1)), square(At(5, 2), At(6, 3)), square(At(10, 0), At(11, 1)),
        {At(1, 0), At(10, 0)}},
       {{0, 2, 3}, {1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto pour = Pour(row.pieces, 0);
    EXPECT_EQ(TConnSystem::JoinedPieces(*pour), row.sets);
  }
}

// The sets of touching pieces as the index finds them equal the sets a walk over
// every pair of elements finds, on pours of random pieces: short elements, edges
// across the whole pour (level, upright and slanting), many meeting at ends or
// crossing, on a coarse lattice so that boxes touch exactly at their edges.
TEST(ConnSystem, PourPieceSetsEqualThoseOfEveryElementPair) {
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto pick = [&](std::int32_t low, std::int32_t high) {
      return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    constexpr std::int32_t kSpan = 400;  // lattice steps across the pour
    const auto point = [&](std::int32_t x, std::int32_t y) { return TPoint{x * 5 * kMil, y * 5 * kMil}; };
    auto pour = std::make_unique<TSmartCopper>();
    pour->SetNetId(kNet);
    pour->SetLayer(1);
    const std::int32_t pieces = pick(60, 90);
    for (std::int32_t p = 0; p < pieces; ++p) {
      TSmallCopper piece;
      const std::int32_t elements = pick(1, 12);
      for (std::int32_t e = 0; e < elements; ++e) {
        std::int32_t x0 = pick(0, kSpan), y0 = pick(0, kSpan), x1 = x0, y1 = y0;
        switch (pick(0, 40)) {
          case 0: x1 = pick(0, kSpan); break;                       // level, up to the whole width
          case 1: y1 = pick(0, kSpan); break;                       // upright
          case 2: x1 = pick(0, kSpan), y1 = pick(0, kSpan); break;  // slanting
          default: x1 = std::clamp(x0 + pick(-12, 12), 0, kSpan), y1 = std::clamp(y0 + pick(-12, 12), 0, kSpan);
        }
        if (x1 == x0 && y1 == y0) ++x1;
        TBasicLine line;
        line.SetStartPoint(point(x0, y0));
        line.SetEndPoint(point(x1, y1));
        piece.AddLine(&line);
      }
      pour->AddSmallCopper(&piece);
    }
    std::vector<std::int32_t> parent(static_cast<std::size_t>(pieces));
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&](std::int32_t i) {
      while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
      return i;
    };
    for (std::int32_t a = 0; a < pieces; ++a)
      for (std::int32_t b = a + 1; b < pieces; ++b) {
        TSmallCopper* pa = pour->GetSmallCopper(a);
        TSmallCopper* pb = pour->GetSmallCopper(b);
        // The element of the piece with fewer elements first, as the index asks.
        const bool aFirst = pa->GetLineCount() <= pb->GetLineCount();
        TSmallCopper& first = aFirst ? *pa : *pb;
        TSmallCopper& second = aFirst ? *pb : *pa;
        bool met = false;
        for (std::int32_t i = 0; i < first.GetLineCount() && !met; ++i)
          for (std::int32_t j = 0; j < second.GetLineCount() && !met; ++j) {
            first.GetLine(i)->UpdateBoundRect();
            second.GetLine(j)->UpdateBoundRect();
            met = TRun_SmartCopper::ElementsMeet(*first.GetLine(i), *second.GetLine(j));
          }
        if (met) parent[static_cast<std::size_t>(find(a))] = find(b);
      }
    std::vector<std::vector<std::int32_t>> expected;
    std::vector<std::int32_t> setOfRoot(static_cast<std::size_t>(pieces), -1);
    for (std::int32_t p = 0; p < pieces; ++p) {
      std::int32_t& set = setOfRoot[static_cast<std::size_t>(find(p))];
      if (set < 0) {
        set = static_cast<std::int32_t>(expected.size());
        expected.emplace_back();
      }
      expected[static_cast<std::size_t>(set)].push_back(p);
    }
    const auto sets = TConnSystem::JoinedPieces(*pour);
    EXPECT_EQ(sets, expected);
    EXPECT_GT(sets.size(), 1u);
    EXPECT_LT(sets.size(), static_cast<std::size_t>(pieces));
  }
}

// Pours of one net are one copper where their pieces touch or overlap, on one
// layer. Pads p0 (0,0) and p1 (8,0) joined by flying line 1.1, p2 (4,4) joined to
// p0 by flying line 2.1; each pour holds one piece, a fill line, on its layer.
TEST(ConnSystem, TouchingPoursOfTheNetAreOneCopper) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::int32_t, std::vector<TPoint>>> pours;  // layer, piece
    const char* flies;
  };
  const Row rows[] = {
      {"touching end to end", {{1, {At(0, 0), At(4, 0)}}, {1, {At(4, 0), At(8, 0)}}}, "1.1=1 2.1=0"},
      {"overlapping along a stretch", {{1, {At(0, 0), At(5, 0)}}, {1, {At(3, 0), At(8, 0)}}}, "1.1=1 2.1=0"},
      {"crossing", {{1, {At(0, 0), At(3, 0), At(3, 2)}}, {1, {At(8, 0), At(2, 1)}}}, "1.1=1 2.1=0"},
      {"through a third pour over no object",
       {{1, {At(0, 0), At(3, 0)}}, {1, {At(3, 0), At(5, 0)}}, {1, {At(5, 0), At(8, 0)}}},
       "1.1=1 2.1=0"},
      {"a little apart", {{1, {At(0, 0), Half(7, 0)}}, {1, {At(4, 0), At(8, 0)}}}, "1.1=0 2.1=0"},
      {"touching in plan on two layers", {{1, {At(0, 0), At(4, 0)}}, {48, {At(4, 0), At(8, 0)}}}, "1.1=0 2.1=0"},
      {"on two layers through a through pad both reach",
       {{1, {At(0, 0), At(4, 4)}}, {48, {At(4, 4), At(8, 0)}}},
       "1.1=1 2.1=1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GndNet n;
    TElecPad* p0 = n.b.Pad(At(0, 0));
    TElecPad* p1 = n.b.Pad(At(8, 0));
    TElecPad* p2 = n.b.Pad(At(4, 4));
    n.b.Track(p0, p1, {{'F', At(0, 0), At(8, 0)}});
    n.b.Track(p2, p0, {{'F', At(4, 4), At(0, 0)}});
    n.Finish();
    std::vector<std::unique_ptr<TSmartCopper>> owned;
    TSmartCopperRefs pours;
    for (const auto& [layer, piece] : row.pours) {
      owned.push_back(Pour({piece}, 0));
      owned.back()->SetLayer(layer);
      pours.push_back(owned.back().get());
    }
    TConnSystem system(&n.layers);
    system.UpdateNet(&n.b.Net, pours, 1, {});
    EXPECT_EQ(Flies(n.b.Net), row.flies);
  }
}

// A track cut by two flying lines gives three pieces; a flying line is joined
// when the pieces on both its sides end in one group.
TEST(ConnSystem, PiecesOfATrackBetweenItsFlyingLines) {
  struct Row {
    const char* name;
    std::vector<std::vector<TPoint>> pieces;
    const char* flies;
  };
  const Row rows[] = {
      {"first and middle piece", {{Half(1, -2), Half(1, 2), Half(5, 2), Half(5, -2)}}, "1.2=1 1.4=0"},
      {"first and last piece", {{Half(1, -2), Half(1, 2), Half(9, 2), Half(9, -2)}}, "1.2=0 1.4=0"},
      {"the middle piece under a piece of its own", {{Half(1, -2), Half(1, 2), Half(9, 2), Half(9, -2)},
                                                    {Half(5, -2), Half(5, 1)}},
       "1.2=0 1.4=0"},
      {"all three through touching pieces", {{Half(1, -2), Half(1, 2), Half(9, 2), Half(9, -2)}, {Half(5, 2), Half(5, -2)},
                                  {Half(1, 2), Half(5, 2)}},
       "1.2=1 1.4=1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GndNet n;
    TElecPad* p0 = n.b.Pad(At(0, 0));
    TElecPad* p1 = n.b.Pad(At(5, 0));
    n.b.Track(p0, p1, {{'S', At(0, 0), At(1, 0)}, {'F', At(1, 0), At(2, 0)}, {'S', At(2, 0), At(3, 0)},
                       {'F', At(3, 0), At(4, 0)}, {'S', At(4, 0), At(5, 0)}});
    n.Finish();
    auto pour = Pour(row.pieces, 1);
    TConnSystem system(&n.layers);
    system.UpdateNet(&n.b.Net, {pour.get()}, 1, {});
    EXPECT_EQ(Flies(n.b.Net), row.flies);
  }
}

// Track 1 runs p0 (0,0) to p1 (6,0) through a via at (4,0). Track 2 leaves p2 (3,5),
// breaks with a flying line and ends loose, on the start of segment 5 of track 1
// on its via or beside it. A pour piece ties p2 to p0: the flying line of track 2 is joined
// only when its end piece merged with track 1 through the loose end.
TEST(ConnSystem, ALooseEndMergesItsPieceWithTheTrackItLandsOn) {
  for (const bool onTrack : {true, false}) {
    SCOPED_TRACE(onTrack ? "on figure 5" : "beside it");
    GndNet n;
    TElecPad* p0 = n.b.Pad(At(0, 0));
    TElecPad* p1 = n.b.Pad(At(6, 0));
    TElecPad* p2 = n.b.Pad(At(3, 5));
    // Figure 5 is a via at (4,0), met before the segment ends there.
    n.b.Track(p0, p1, {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(2, 0)}, {'S', At(2, 0), At(3, 0)},
                       {'S', At(3, 0), At(4, 0)}, {'V', At(4, 0)}, {'S', At(4, 0), At(5, 0)},
                       {'S', At(5, 0), At(6, 0)}});
    const TPoint end = onTrack ? At(4, 0) : At(4, 1);
    n.b.Track(p2, p1, {{'S', At(3, 5), At(3, 3)}, {'F', At(3, 3), At(3, 2)}, {'S', At(3, 2), end}});
    n.Finish();
    auto pour = Pour({{At(0, 0), At(0, 5), At(3, 5)}}, 0);
    TConnSystem system(&n.layers);
    system.UpdateNet(&n.b.Net, {pour.get()}, 1, {});
    const TDuanPointInfo* loose = system.GetPadCells().FindEnd(2, 2);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->FoundNumber, onTrack ? 5 : 0);
    EXPECT_EQ(Flies(n.b.Net), onTrack ? "2.2=1" : "2.2=0");
  }
}

TEST(ConnSystem, SplitPlanes) {
  // Pads of the fixture are 0.2 units round; plane 1 of the net covers both pads
  // of the flying line, a via just past its right edge and nothing else.
  GndNet n;
  TElecPad* p0 = n.b.Pad(At(0, 0));
  TElecPad* p1 = n.b.Pad(At(4, 0));
  TElecPad* p2 = n.b.Pad(At(9, 0));
  n.b.Track(p0, p1, {{'F', At(0, 0), At(4, 0)}});
  n.b.Track(p1, p2, {{'S', At(4, 0), Half(10, 0), 1}, {'V', Half(10, 0)}, {'F', Half(10, 0), At(9, 0)}});
  n.Finish();
  auto plane = Plane(1, kNet, 5, At(-1, -1), Half(10, 2));
  auto otherLayer = Plane(2, kNet, 6, At(-1, -1), At(10, 1));
  const TSplitPlaneRefs planes{plane.get(), otherLayer.get()};
  TConnSystem system(&n.layers);
  n.PlaneLayer(5, 4);
  n.PlaneLayer(7, 4);  // lists the net but holds no plane of it
  EXPECT_TRUE(system.NeedsPlaneCheck(n.b.Net, {}, planes));
  EXPECT_FALSE(system.NeedsPlaneCheck(n.b.Net, {}, {otherLayer.get()}));
  system.UpdateNet(&n.b.Net, {}, 1, planes);
  EXPECT_EQ(Flies(n.b.Net), "1.1=1 2.3=0");
  EXPECT_EQ(p0->GetPlaneFlag(5), 1);
  EXPECT_EQ(p1->GetPlaneFlag(5), 1);
  EXPECT_EQ(p2->GetPlaneFlag(5), 0);
  EXPECT_EQ(n.b.Net.GetTrack(1)->GetVia(0)->GetPlaneFlag(5), 0);  // reaches past the edge
  EXPECT_EQ(p0->GetPlaneFlag(6), 0);                              // layer 6 is no split layer
}

TEST(ConnectGroup, NestedAndOverlappingSplitPlanes) {
  CurrentLayers current;
  current.layers.GetLayer(5)->SetEnabled(1);
  NetBoard b;
  TElecPad* inner = b.Pad(At(0, 0));
  TElecPad* outer = b.Pad(At(6, 0));
  TElecPad* overlap = b.Pad(At(20, 0));
  auto large = Plane(1, 7, 5, At(-10, -10), At(10, 10));    // net 7
  auto small = Plane(2, 8, 5, At(-2, -2), At(2, 2));        // net 8, within the large one
  auto left = Plane(3, 7, 5, At(15, -2), At(21, 2));        // nets 7 and 8 overlapping
  auto right = Plane(4, 8, 5, At(19, -2), At(25, 2));
  const TSplitPlaneRefs planes{large.get(), small.get(), left.get(), right.get()};
  struct Row {
    const char* name;
    TElecPad* pad;
    const TPCBSplitMixPlane* plane;
    bool joins;
  };
  const Row rows[] = {
      {"inside the small plane: it claims the pad", inner, small.get(), true},
      {"inside the small plane: the large plane does not", inner, large.get(), false},
      {"in the large plane only", outer, large.get(), true},
      {"outside the small plane", outer, small.get(), false},
      {"overlap of two nets: not the left", overlap, left.get(), false},
      {"overlap of two nets: not the right", overlap, right.get(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.pad->SetAllPlaneFlags(0);
    EXPECT_EQ(TConnectGroup::ConnectPadToSplitPlane(*row.pad, *row.plane, planes), row.joins);
    EXPECT_EQ(row.pad->GetPlaneFlag(5), row.joins ? 1 : 0);
  }
  // A single plane in the list has no other to yield to.
  EXPECT_TRUE(TConnectGroup::ConnectPadToSplitPlane(*overlap, *left, {left.get()}));
}

}  // namespace
}  // namespace board
