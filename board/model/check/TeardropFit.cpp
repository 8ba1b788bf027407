/*
 * Decides whether teardrops keep their clearance to the copper of other nets, and switches off
 * those that do not. FitTeardrops gathers the copper once, then walks the tracks net by net and
 * tests each active teardrop against the objects a box search finds near it. TeardropFitsNet
 * answers the same question for one record and one given net, without the search. Both go through
 * TFlanks, which compares boxes first and outlines only when the boxes are close. Poured copper
 * yields no polygon here, so it never blocks a teardrop.
 */
#include "board/model/check/TeardropFit.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "board/model/check/BoardCopper.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TearDrop.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// An inverted box in the order left, top, right, bottom: left exceeds right, so IsBox rejects it
// and it can mark a missing flank.
constexpr TRect kNoBox{INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX};

bool IsBox(const TRect& box) { return box.Left <= box.Right && box.Bottom <= box.Top; }

// The two flanks of one teardrop drawn with a half width: their boxes, and their
// outlines built once when an object first comes near.
class TFlanks {
 public:
  TFlanks(const TDataTearDrop& record, std::int32_t halfWidth) : HalfWidth(halfWidth) {
    Shape.Assign(record);
    for (std::uint8_t f = 1; f <= 2; ++f) {
      // Preset to the empty box, so a flank for which GetFlankBox writes nothing is skipped later
      // instead of being read uninitialised.
      Boxes[f - 1] = kNoBox;
      Shape.GetFlankBox(halfWidth, f, Boxes[f - 1]);
    }
  }

  // The union of the flank boxes; false when neither flank has one.
  bool Reach(TRect& box) const {
    bool any = false;
    for (const TRect& b : Boxes) {
      if (!IsBox(b)) continue;
      // The first valid box is copied and the second widens it: spans 10 to 30 and 25 to 50 give
      // 10 to 50. The caller's box is left unwritten when neither flank has one.
      box = any ? TRect{std::min(box.Left, b.Left), std::max(box.Top, b.Top), std::max(box.Right, b.Right),
                        std::min(box.Bottom, b.Bottom)}
                : b;
      any = true;
    }
    return any;
  }

  // Flank 1, then (only when 1 fits) flank 2, against one object.
  bool Clash(const std::vector<TPoint>& object, const TRect& objectBox, std::int32_t gap) {
    for (std::uint8_t f = 1; f <= 2; ++f) {
      // The cheap box test comes first, so an outline is built only for a flank that has an object
      // within the gap.
      if (!IsBox(Boxes[f - 1]) || !BoxesWithin(Boxes[f - 1], objectBox, gap)) continue;
      std::vector<TPoint>& outline = Outline(f);
      // The call below passes size minus one, which would be -1 for an empty list.
      if (outline.empty() || object.empty()) continue;
      if (IsTwoPolygonLessThanMinClearance(object.data(), static_cast<std::int32_t>(object.size()) - 1, outline.data(),
                                           static_cast<std::int32_t>(outline.size()) - 1, gap) != 0)
        return true;
    }
    return false;
  }

 private:
  std::vector<TPoint>& Outline(std::uint8_t flank) {
    std::vector<TPoint>& outline = Outlines[flank - 1];
    // A separate flag, not emptiness, marks the outline as built, so a flank whose outline comes
    // out empty is not built again for every object.
    if (!Built[flank - 1]) {
      Shape.BuildFlankOutline(HalfWidth, flank);
      outline = Shape.GetOutline();
      Built[flank - 1] = true;
    }
    return outline;
  }

  TTearDrop Shape;
  std::int32_t HalfWidth;
  TRect Boxes[2];
  std::vector<TPoint> Outlines[2];
  bool Built[2] = {false, false};
};

// The object's polygon when it lies on the layer.
bool ObjectPolygon(const TNetCopper& net, TCopperType type, std::int32_t index, std::int32_t layer,
                   std::vector<TPoint>& points) {
  const auto i = static_cast<std::size_t>(index);
  switch (type) {
    case TCopperType::Pad: return PadLayerPolygon(net.Pads[i], layer, points, true);
    case TCopperType::Via: return ViaLayerPolygon(net.Vias[i], layer, points);
    case TCopperType::Seg:
      // On false the points may still hold the previous object, so callers must test the result
      // before using them.
      if (net.Segs[i]->GetLayer() != layer) return false;
      SegmentPolygon(net.Segs[i], points);
      return true;
    case TCopperType::Outline:
      if (net.Outlines[i].Layer != layer) return false;
      points = net.Outlines[i].Points;
      return true;
    case TCopperType::Poured: return false;
  }
  return false;
}

TRect ObjectBox(const TNetCopper& net, TCopperType type, std::int32_t index) {
  const auto i = static_cast<std::size_t>(index);
  switch (type) {
    case TCopperType::Pad: return net.Pads[i]->GetBox();
    case TCopperType::Via: return net.Vias[i]->GetBox();
    case TCopperType::Seg: return net.Segs[i]->GetBox();
    case TCopperType::Outline: return net.Outlines[i].Box;
    case TCopperType::Poured: return kNoBox;
  }
  return kNoBox;
}

// The largest gap of the net's enabled clearance rules.
std::int32_t LargestGap(const TSingleNet* net) {
  // Stays 0 when no rule is enabled, and the search box is then the bare flank box.
  std::int32_t gap = 0;
  for (std::int32_t i = 0; i < net->GetClearanceCount(); ++i)
    if (const TClearance* rule = net->GetClearance(i); rule != nullptr && rule->GetEnabled() == 1)
      gap = std::max(gap, rule->GetGap());
  return gap;
}

}  // namespace

bool TeardropFitsNet(const TDataTearDrop& record, const TNetCopper& net, std::int32_t gap, std::int32_t halfWidth,
                     std::int32_t layer) {
  // One TFlanks serves all objects of the net, so each outline is built at most once. The net is
  // not compared with the teardrop's own; that choice is the caller's.
  TFlanks flanks(record, halfWidth);
  std::vector<TPoint> points;
  auto clashes = [&](TCopperType type, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const auto index = static_cast<std::int32_t>(i);
      if (ObjectPolygon(net, type, index, layer, points) && flanks.Clash(points, ObjectBox(net, type, index), gap))
        return true;
    }
    return false;
  };
  return !clashes(TCopperType::Pad, net.Pads.size()) && !clashes(TCopperType::Outline, net.Outlines.size()) &&
         !clashes(TCopperType::Seg, net.Segs.size()) && !clashes(TCopperType::Via, net.Vias.size());
}

void FitTeardrops(const TScopeSystems& systems, const TCheckSettings& settings, std::uint8_t tryBoth) {
  const TNetClass* nets = systems.Nets != nullptr ? systems.Nets->AllNets() : nullptr;
  // With fewer than two nets there is no foreign copper to clash with.
  if (nets == nullptr || nets->GetNetCount() <= 1) return;
  TBoardCopper copper;
  copper.Gather(nets, settings, true);
  TBoxGrid::TScratch scratch;
  std::vector<std::int32_t> near;
  std::vector<TPoint> points;

  for (std::int32_t n = 0; n < copper.GetNetCount(); ++n) {
    const TSingleNet* net = copper.GetNet(n).Net;
    // Teardrops on net 0 are left as they are, but the filter in fits does not exclude net 0, so
    // its copper can still block others.
    if (net == nullptr || net->GetNetID() == 0) continue;
    const std::int32_t reach = LargestGap(net);
    // Declared inside the loop because the gaps hold for the current net only; each pair is looked
    // up once, on first need.
    std::unordered_map<std::int32_t, std::int32_t> gaps;  // by the other net's position
    auto gapTo = [&](std::int32_t m) {
      auto it = gaps.find(m);
      if (it == gaps.end()) it = gaps.emplace(m, GetNetClearance(systems, net, copper.GetNet(m).Net)).first;
      return it->second;
    };
    // The teardrop fits every other net: only objects near its flanks can clash.
    auto fits = [&](const TDataTearDrop& record, std::int32_t halfWidth, std::int32_t layer) {
      TFlanks flanks(record, halfWidth);
      TRect box;
      if (!flanks.Reach(box)) return true;
      // A single search box grown by the net's largest gap serves all neighbours; the gap of the
      // actual pair is applied afterwards in Clash.
      copper.Query(scratch, GrownBox(box, reach), near);
      for (std::int32_t item : near) {
        const TCopperItem& it = copper.GetItems()[static_cast<std::size_t>(item)];
        const TNetCopper& other = copper.GetNet(it.Net);
        if (other.Net == nullptr || other.Net->GetNetID() == net->GetNetID()) continue;
        if (!ObjectPolygon(other, it.Type, it.Index, layer, points)) continue;
        if (flanks.Clash(points, copper.ItemBox(item), gapTo(it.Net))) return false;
      }
      return true;
    };
    for (TTrackSeg* seg : copper.GetNet(n).Segs) {
      const std::int32_t halfWidth =
          platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(seg->GetWidth()) / 2));
      for (std::uint8_t end = 1; end <= 2; ++end) {
        const std::uint8_t flag = end == 1 ? seg->GetTearDropAtStart() : seg->GetTearDropAtEnd();
        TDataTearDrop* record = seg->GetTearDrop(end);
        if (flag != 1 || record->GetPresent() != 1) continue;
        bool kept;
        // The kind is written into the record before each test because fits builds its flanks from
        // the record. If straight clashes and arc fits, the record stays arc; if both clash, it
        // also stays arc and the flag is cleared below. The former kind is not restored.
        if (tryBoth == 1) {
          record->SetKind(kTearDropStraight);
          kept = fits(*record, halfWidth, seg->GetLayer());
          if (!kept) {
            record->SetKind(kTearDropArc);
            kept = fits(*record, halfWidth, seg->GetLayer());
          }
        } else {
          kept = fits(*record, halfWidth, seg->GetLayer());
        }
        if (!kept) (end == 1 ? seg->SetTearDropAtStart(0) : seg->SetTearDropAtEnd(0));
      }
    }
  }
}

}  // namespace board
