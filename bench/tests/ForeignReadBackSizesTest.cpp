// The synthetic boards of 1,000 and 10,000 parts, their connections made as an
// open makes them, written as PADS and as Protel ASCII files by our writer, read
// back by our imports and taken over into a new board as the editor takes them: every via, pad and track
// segment comes back at its place, on its net, with its sizes (via hole and copper
// on the top and bottom layer, pad hole and copper shapes on both sides, segment
// width and layer), and after the PADS import's clean-up each net's pads fall into
// as many groups, joined by copper and flying lines, as on the source board. The objects of both boards are walked here, by code of this
// test's own, and each source object is matched with one read object within the
// rounding of the file's units.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/exchange/ImportSequence.h"
#include "board/exchange/PadsReadState.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace bench {
namespace {

// Lengths written in mils with a few decimals, or in PADS units, come back within
// this many board units (0.002 mil).
constexpr std::int64_t kTolerance = 20;

// One object as numbers: its place first (x, y, and for a segment its other end),
// then the sizes; and the name of its net.
struct TItem {
  std::vector<std::int64_t> Values;
  std::string Net;
  std::string Text() const {
    std::ostringstream text;
    text << Net;
    for (const std::int64_t value : Values) text << ' ' << value;
    return text.str();
  }
};

struct TItems {
  std::vector<TItem> Vias, Pads, Segments;
};

// A copper shape as kind and sizes; -1 for none (or a shape of no size). `turned`
// gives the sizes across: a pad turned by a quarter turn has the copper of one of
// its sizes exchanged.
void AddShape(std::vector<std::int64_t>& values, const board::TPan* pan, bool turned = false) {
  const bool none = pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0;
  values.push_back(none ? -1 : pan->GetShape());
  values.push_back(none ? -1 : turned ? pan->GetYSize() : pan->GetXSize());
  values.push_back(none ? -1 : turned ? pan->GetXSize() : pan->GetYSize());
}

std::string NetName(const board::TBrevanDatabase& db, std::int32_t id) {
  const board::TSingleNet* net = db.GetNetSystem().AllNets()->FindNetByID(id);
  return net != nullptr && id != 0 ? net->GetName() : std::string("(none)");
}

TItems Walk(const board::TBrevanDatabase& db) {
  TItems items;
  const board::TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const board::TSingleNet& net = *nets.GetNet(n);
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const board::TTrack& track = *net.GetTrack(t);
      for (std::int32_t v = 0; v < track.GetViaCount(); ++v) {
        const board::TElecVia& via = *track.GetVia(v);
        // As the via itself gives them (its drawing and picking read them so), and
        // from the style of its number among the board's own styles.
        const board::TVia* style =
            via.GetViaGroup() == &db.GetViaGroup() ? db.GetViaGroup().FindViaByID(via.GetViaStyleID()) : nullptr;
        TItem item{{via.GetPosition().X, via.GetPosition().Y, via.GetHoleSize(),
                    style != nullptr ? style->GetHoleSize() : -1},
                   NetName(db, via.GetNetID())};
        AddShape(item.Values, via.GetLayerPan(board::kTopLayer));
        AddShape(item.Values, via.GetLayerPan(board::kBottomLayer));
        AddShape(item.Values, style != nullptr ? style->GetLayerPan(board::kTopLayer) : nullptr);
        AddShape(item.Values, style != nullptr ? style->GetLayerPan(board::kBottomLayer) : nullptr);
        items.Vias.push_back(std::move(item));
      }
      for (std::int32_t s = 0; s < track.GetSegCount(); ++s) {
        const board::TTrackSeg& seg = *track.GetSeg(s);
        const TPoint a = seg.GetStartPoint(), b = seg.GetEndPoint();
        items.Segments.push_back(
            {{a.X, a.Y, b.X, b.Y, seg.GetWidth(), seg.GetLayer()}, NetName(db, seg.GetNetID())});
      }
    }
  }
  const board::TPCBComponentClass& components = *db.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < components.GetComponentCount(); ++c) {
    const board::TPCBComponent& component = *components.GetComponent(c);
    for (std::int32_t p = 0; p < component.GetPadCount(); ++p) {
      const board::TElecPad& pad = *component.GetPad(p);
      const board::TPad* stack = pad.GetPad();
      TItem item{{pad.GetPosition().X, pad.GetPosition().Y, stack != nullptr ? stack->GetHoleSize() : -1},
                 NetName(db, pad.GetNetID())};
      const std::int32_t turn =
          stack != nullptr ? (component.GetRotation() + stack->GetRotation()) % 1800000 : 0;
      const bool turned = turn == 900000 || turn == -900000;
      AddShape(item.Values, stack != nullptr ? stack->GetLayerPan(board::kTopLayer, 0) : nullptr, turned);
      AddShape(item.Values, stack != nullptr ? stack->GetLayerPan(board::kBottomLayer, 0) : nullptr, turned);
      items.Pads.push_back(std::move(item));
    }
  }
  return items;
}

bool Near(const TItem& a, const TItem& b) {
  if (a.Net != b.Net || a.Values.size() != b.Values.size()) return false;
  for (std::size_t k = 0; k < a.Values.size(); ++k)
    if (std::llabs(a.Values[k] - b.Values[k]) > kTolerance) return false;
  return true;
}

// A segment from its other end.
TItem Reversed(TItem item) {
  std::swap(item.Values[0], item.Values[2]);
  std::swap(item.Values[1], item.Values[3]);
  return item;
}

// The first few of a list of faults, a line each.
std::string FirstFew(const std::vector<std::string>& texts) {
  std::string list;
  for (std::size_t i = 0; i < texts.size() && i < 5; ++i) list += "\n  " + texts[i];
  return list;
}

// Each source object matched with one read object near its place (a grid of
// 0.1 mil cells, the neighbouring cells searched too), a segment also from its
// other end; the unmatched of both sides are listed, the first few of each.
void ExpectSame(const std::vector<TItem>& source, const std::vector<TItem>& read, const std::string& what,
                bool segments = false) {
  constexpr std::int64_t kCell = 1000;
  const auto cell = [](std::int64_t value) { return static_cast<std::int64_t>(std::floor(value / double(kCell))); };
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> grid;
  for (std::size_t i = 0; i < read.size(); ++i) {
    grid[{cell(read[i].Values[0]), cell(read[i].Values[1])}].push_back(i);
    if (segments) grid[{cell(read[i].Values[2]), cell(read[i].Values[3])}].push_back(i);
  }
  std::vector<bool> used(read.size(), false);
  std::vector<std::string> missing;
  for (const TItem& item : source) {
    bool found = false;
    for (std::int64_t dx = -1; dx <= 1 && !found; ++dx)
      for (std::int64_t dy = -1; dy <= 1 && !found; ++dy) {
        const auto at = grid.find({cell(item.Values[0]) + dx, cell(item.Values[1]) + dy});
        if (at == grid.end()) continue;
        for (const std::size_t i : at->second)
          if (!used[i] && (Near(item, read[i]) || (segments && Near(Reversed(item), read[i])))) {
            used[i] = found = true;
            break;
          }
      }
    if (!found) missing.push_back(item.Text());
  }
  std::vector<std::string> extra;
  for (std::size_t i = 0; i < read.size(); ++i)
    if (!used[i]) extra.push_back(read[i].Text());
  EXPECT_EQ(source.size(), read.size()) << what;
  EXPECT_TRUE(missing.empty()) << what << ": " << missing.size() << " not read back, such as" << FirstFew(missing);
  EXPECT_TRUE(extra.empty()) << what << ": " << extra.size() << " read that the board lacks, such as" << FirstFew(extra);
}

// The groups each net's pads fall into, joined by the net's copper segments and
// flying lines: a union-find of this test's own over the places of the pads, vias
// and the ends of every segment and flying line, two places of one net being one
// where they lie within the files' rounding of each other.
std::map<std::string, std::size_t> GroupsPerNet(const board::TBrevanDatabase& db) {
  constexpr std::int64_t kCell = 100;
  const auto cell = [](std::int64_t value) { return static_cast<std::int64_t>(std::floor(value / double(kCell))); };
  std::map<std::tuple<std::string, std::int64_t, std::int64_t>, std::vector<std::size_t>> grid;
  std::vector<TPoint> places;
  std::vector<std::size_t> up;
  const auto root = [&](std::size_t i) {
    while (up[i] != i) i = up[i] = up[up[i]];
    return i;
  };
  const auto node = [&](const std::string& net, TPoint p) {
    const std::size_t added = up.size();
    places.push_back(p);
    up.push_back(added);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto at = grid.find({net, cell(p.X) + dx, cell(p.Y) + dy});
        if (at == grid.end()) continue;
        for (const std::size_t i : at->second)
          if (std::llabs(std::int64_t(places[i].X) - p.X) <= kTolerance &&
              std::llabs(std::int64_t(places[i].Y) - p.Y) <= kTolerance)
            up[root(i)] = root(added);
      }
    grid[{net, cell(p.X), cell(p.Y)}].push_back(added);
    return added;
  };
  const auto join = [&](const std::string& net, TPoint a, TPoint b) { up[root(node(net, a))] = root(node(net, b)); };
  std::map<std::string, std::vector<std::size_t>> padsOfNet;
  const board::TPCBComponentClass& components = *db.GetComponentSystem().AllComponents();
  for (std::int32_t c = 0; c < components.GetComponentCount(); ++c)
    for (std::int32_t p = 0; p < components.GetComponent(c)->GetPadCount(); ++p) {
      const board::TElecPad& pad = *components.GetComponent(c)->GetPad(p);
      if (pad.GetNetID() == 0) continue;
      const std::string net = NetName(db, pad.GetNetID());
      padsOfNet[net].push_back(node(net, pad.GetPosition()));
    }
  const board::TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const board::TSingleNet& net = *nets.GetNet(n);
    const std::string name = NetName(db, net.GetNetID());
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const board::TTrack& track = *net.GetTrack(t);
      for (std::int32_t k = 0; k < track.GetViaCount(); ++k) node(name, track.GetVia(k)->GetPosition());
      for (std::int32_t k = 0; k < track.GetSegCount(); ++k)
        join(name, track.GetSeg(k)->GetStartPoint(), track.GetSeg(k)->GetEndPoint());
      for (std::int32_t k = 0; k < track.GetFlyCount(); ++k)
        join(name, track.GetFly(k)->GetStartPoint(), track.GetFly(k)->GetEndPoint());
    }
  }
  std::map<std::string, std::size_t> groups;
  for (const auto& [net, pads] : padsOfNet) {
    std::vector<std::size_t> roots;
    for (const std::size_t pad : pads) roots.push_back(root(pad));
    std::sort(roots.begin(), roots.end());
    groups[net] = static_cast<std::size_t>(std::unique(roots.begin(), roots.end()) - roots.begin());
  }
  return groups;
}

void ExpectReadBack(board::TBrevanDatabase& db, const std::string& name) {
  const TItems source = Walk(db);
  ASSERT_FALSE(source.Vias.empty());
  ASSERT_FALSE(source.Segments.empty());
  const std::map<std::string, std::size_t> sourceGroups = GroupsPerNet(db);
  const std::string folder = ScratchFolder("foreign-read-back");
  for (const bool pads : {true, false}) {
    SCOPED_TRACE(name + (pads ? " as PADS" : " as Protel"));
    const std::string path = folder + name + (pads ? ".asc" : ".PcbDoc");
    board::TExportPcbToAsscii writer(&db);
    std::string message;
    ASSERT_TRUE(pads ? writer.WritePadsFile(path, message) : writer.WriteAltiumFile(path, message)) << message;
    std::unique_ptr<board::TBrevanDatabase> read =
        pads ? board::ImportPadsFile(path, message) : board::ImportProtelFile(path, false, message);
    ASSERT_NE(read, nullptr) << message;
    // Taken over into a new board as the editor takes an imported board.
    board::TBrevanDatabase opened;
    board::TLogicalPBDataBase(&opened).Process(
        read.get(), static_cast<std::uint8_t>(pads ? board::TPostProcessKind::AfterPadsImport
                                                   : board::TPostProcessKind::AfterImport));
    // A file may place the board elsewhere: the read board is moved by the one
    // distance that puts the lowest pad corner of its pads' places on the source's.
    read.reset();  // the editor frees the imported board once it has taken it over
    TItems back = Walk(opened);
    const auto lowest = [](const std::vector<TItem>& pads, std::size_t k) {
      std::int64_t low = INT64_MAX;
      for (const TItem& pad : pads) low = std::min(low, pad.Values[k]);
      return low;
    };
    ASSERT_EQ(source.Pads.size(), back.Pads.size());
    const std::int64_t dx = lowest(source.Pads, 0) - lowest(back.Pads, 0);
    const std::int64_t dy = lowest(source.Pads, 1) - lowest(back.Pads, 1);
    for (std::vector<TItem>* items : {&back.Vias, &back.Pads, &back.Segments})
      for (TItem& item : *items) {
        item.Values[0] += dx;
        item.Values[1] += dy;
        if (items == &back.Segments) {
          item.Values[2] += dx;
          item.Values[3] += dy;
        }
      }
    ExpectSame(source.Vias, back.Vias, "vias");
    ExpectSame(source.Pads, back.Pads, "pads");
    ExpectSame(source.Segments, back.Segments, "track segments", true);
    // The PADS import's clean-up drops a flying line only where the net's pads
    // stay joined without it: each net's pads form as many groups as on the
    // source board, one where the source joins them all. (The synthetic boards'
    // nets are routed wholly in copper or wholly by flying lines; none has two
    // routed groups joined by a flying line.)
    if (pads) {
      const std::map<std::string, std::size_t> backGroups = GroupsPerNet(opened);
      EXPECT_EQ(sourceGroups.size(), backGroups.size());
      std::vector<std::string> split;
      for (const auto& [net, count] : sourceGroups) {
        const auto at = backGroups.find(net);
        const std::size_t read = at == backGroups.end() ? 0 : at->second;
        if (read != count)
          split.push_back(net + ": " + std::to_string(count) + " groups on the board, " + std::to_string(read) +
                          " read back");
      }
      EXPECT_TRUE(split.empty()) << split.size() << " nets fall into other groups than on the board, such as"
                                 << FirstFew(split);
    }
  }
}

TEST(ForeignReadBackSizes, TheBoardOf1000Parts) {
  TSynthDescription description;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
  board::TBrevanDatabase db;
  BuildSynthBoard(description, db);
  board::TLogicalPBDataBase(&db).Process(nullptr, 1);
  ExpectReadBack(db, "synth1000");
}

TEST(ForeignReadBackSizes, TheBoardOf10000Parts) {
  const TSynthDescription description = GenerateSynthDescription(10000, 1);
  ASSERT_FALSE(description.Parts.empty());
  board::TBrevanDatabase db;
  BuildSynthBoard(description, db);
  board::TLogicalPBDataBase(&db).Process(nullptr, 1);
  ExpectReadBack(db, "synth10000");
}

}  // namespace
}  // namespace bench
