#include "board/model/document/DealSmartCopper.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/KeepOutLines.h"
#include "board/model/document/PadPourGeometry.h"
#include "board/model/document/TrackOutline.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/Obstacle.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/Geomira.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace board {
namespace {

constexpr std::int32_t kMil = 10000;
constexpr std::int32_t kFallbackClearance = 100000;
constexpr std::uint8_t kPolygonConnectLink = 16;
constexpr std::uint8_t kClearanceToOutlineLink = 13;
constexpr std::int32_t kKeepOutLayer = 73;

bool IsCopperLayer(std::int32_t layer) { return layer >= 1 && layer <= kBottomLayer; }

TRect BoxOfPoints(const std::vector<TPoint>& points) {
  TRect box{0, 0, 0, 0};
  if (points.empty()) return box;
  box = {points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const TPoint& p : points) {
    box.Left = std::min(box.Left, p.X);
    box.Right = std::max(box.Right, p.X);
    box.Top = std::max(box.Top, p.Y);
    box.Bottom = std::min(box.Bottom, p.Y);
  }
  return box;
}

bool BoxesOverlap(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Bottom <= b.Top && b.Bottom <= a.Top;
}

// The last linked clearance rule's gap of a net, `none` without one.
std::int32_t LastLinkedGap(const TSingleNet& net, std::int32_t none) {
  const std::int32_t n = net.GetClearanceCount();
  const TClearance* rule = n > 0 ? net.GetClearance(n - 1) : nullptr;
  return rule != nullptr ? rule->GetGap() : none;
}

}  // namespace

// What one collection reads over and over: the pour, its net, its width and
// the box and vertices of its outline that every obstacle is tested against.
struct TDealSmartCopper::TPourContext {
  TSmartCopper& Pour;
  std::int32_t Layer = 0;
  std::int32_t NetID = 0;
  const TSingleNet* PourNet = nullptr;
  std::int32_t Width = 0;
  TRect Box{0, 0, 0, 0};

  explicit TPourContext(TSmartCopper& pour) : Pour(pour) {}

  const std::vector<TPoint>& Vertices() { return Pour.GetOutLine()->GetVertices(); }
  // The cheap test first: an obstacle whose box misses the outline's box cannot
  // cross it.
  bool Crosses(TObstacle& obstacle) {
    BuildVertices(obstacle);
    const std::vector<TPoint>& a = obstacle.GetVertices();
    const std::vector<TPoint>& b = Vertices();
    if (a.size() < 2 || b.size() < 2) return false;
    if (!BoxesOverlap(BoxOfPoints(a), Box)) return false;
    return IsPolygonCrossPolygon(a.data(), static_cast<std::int32_t>(a.size()) - 1, b.data(),
                                 static_cast<std::int32_t>(b.size()) - 1) != 0;
  }
  // Whether a box grown by `reach` can reach the outline at all.
  bool Near(const TRect& box, std::int64_t reach) const {
    const TRect grown{platform::ClampToInt32(box.Left - reach), platform::ClampToInt32(box.Top + reach),
                      platform::ClampToInt32(box.Right + reach), platform::ClampToInt32(box.Bottom - reach)};
    return BoxesOverlap(grown, Box);
  }
  // Adds the obstacle built with the clearance when it crosses the pour, then
  // the same built with 1 mil less as its check obstacle. False when dropped.
  template <class Build>
  bool AddWithCheck(std::int32_t clearance, const Build& build) {
    TObstacle obstacle;
    build(obstacle, clearance);
    if (!Crosses(obstacle)) return false;
    Pour.AddObstacle(&obstacle);
    TObstacle check;
    build(check, clearance - kMil);
    Pour.AddCheckObstacle(&check);
    return true;
  }
  // The grown shape becomes copper of the pour.
  void AddPiece(const TObstacle& obstacle) {
    TSmallCopper piece;
    piece.TPCBBoardOutLine::Assign(&obstacle);
    Pour.AddSmallCopper(&piece);
  }
};

std::int32_t TDealSmartCopper::GetNetClearance(const TSingleNet* net, const TSingleNet* pourNet,
                                               std::int32_t n0) const {
  if (net == nullptr) return kFallbackClearance;
  std::int32_t gap = 0;
  if (net->GetNetID() == n0) {
    gap = LastLinkedGap(*net, 0);
  } else if (Database != nullptr) {
    gap = Database->GetNetPairClearance(pourNet, net);
  }
  return gap == 0 ? kFallbackClearance : gap;
}

const TPolygonConnect* TDealSmartCopper::NetPolygonConnect(const TSingleNet* net) const {
  if (net != nullptr)
    if (const auto* rule = static_cast<const TPolygonConnect*>(net->GetLink(kPolygonConnectLink))) return rule;
  return Database != nullptr ? Database->GetDesignRuleSet().GetDefaultPolygonConnect() : nullptr;
}

std::uint8_t TDealSmartCopper::PreparePour(TSmartCopper* pour, const TRun_SmartCopper::TProgress* progress) {
  if (pour == nullptr || Database == nullptr) return 1;
  TPoint at{0, 0};
  if (FindSelfCrossing(*pour->GetPourOutLine(), at)) {
    const std::int32_t unit = Database->GetUnitScale();
    const std::string units = Database->GetUnitText();
    const std::string text = "Sorroy  SmartCopper OutLine Cross Error ,Can not SmartCopper!Location: X= " +
                             platform::IntToStr(at.X / unit) + units + ", " + "Location: Y= " +
                             platform::IntToStr(at.Y / unit) + units + ", ";
    platform::ShowMessageBox(text, "", platform::MsgIcon::Question, platform::MsgButtons::OK);
    return 0;
  }
  for (TPCBBoardOutLine* contour : {pour->GetOutLine(), pour->GetPourOutLine()}) {
    contour->RemoveZeroLength();
    contour->MakeClockwise(0);
    BuildVertices(*contour);
  }
  DrawPour(pour, 0);
  pour->DeleteSmallCoppers();
  pour->DeleteObstacles();
  pour->ClearWorkLists();
  if (IsCopperLayer(pour->GetLayer())) CollectObstacles(*pour, progress);
  return 1;
}

void TDealSmartCopper::FillPourCopy(TRun_SmartCopper& copy, const TRun_SmartCopper::TProgress* progress) {
  const bool copper = IsCopperLayer(copy.GetLayer());
  if (copper) {
    copy.CleanObstacleArcs();
    copy.CleanObstacleCrossings();
  }
  copy.Pour(copper ? progress : nullptr);
  copy.SetSelected(0);
  copy.DeleteObstacles();
  copy.ClearWorkLists();
  copy.UpdateNumbers();
}

void TDealSmartCopper::FillPour(TSmartCopper* pour, const TRun_SmartCopper::TProgress* progress,
                                std::uint8_t redraw) {
  if (pour == nullptr || Database == nullptr) return;
  TRun_SmartCopper copy;
  copy.Assign(pour);
  FillPourCopy(copy, progress);
  pour->Assign(&copy);
  if (redraw == 1) DrawPour(pour, 1);
}

void TDealSmartCopper::DrawPour(TSmartCopper* pour, std::uint8_t redraw) {
  if (Database == nullptr || pour == nullptr) return;
  TLayer* layer = Database->GetLayerStack().GetLayer(pour->GetLayer());
  if (layer == nullptr) return;
  if (redraw == 1) {
    for (const std::uint8_t target : {std::uint8_t{0}, std::uint8_t{1}}) pour->Draw(target, 0);
    return;
  }
  const TColorValue kept = layer->GetColor();
  const TColorValue area = Database->GetSystemColor().GetBoardAreaColor();
  layer->SetColor(area);
  for (const std::uint8_t target : {std::uint8_t{0}, std::uint8_t{1}}) {
    pour->Draw(target, 0);
    pour->GetOutLine()->DrawInColor(target, 1, 0, area, 0, 1);
    pour->GetPourOutLine()->DrawInColor(target, 1, 0, area, 0, 1);
  }
  layer->SetColor(kept);
}

void TDealSmartCopper::RepourBoard(unsigned threads) {
  if (Database == nullptr) return;
  TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  std::vector<std::unique_ptr<TRun_SmartCopper>> copies;
  std::vector<TRun_SmartCopper*> work;
  std::vector<TSmartCopper*> targets;
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    if (pour == nullptr || PreparePour(pour) == 0) continue;
    copies.push_back(std::make_unique<TRun_SmartCopper>());
    copies.back()->Assign(pour);
    if (IsCopperLayer(pour->GetLayer())) {
      copies.back()->CleanObstacleArcs();
      copies.back()->CleanObstacleCrossings();
    }
    work.push_back(copies.back().get());
    targets.push_back(pour);
  }
  PourInParallel(work, threads);
  for (std::size_t i = 0; i < work.size(); ++i) {
    TRun_SmartCopper& copy = *work[i];
    copy.SetSelected(0);
    copy.DeleteObstacles();
    copy.ClearWorkLists();
    copy.UpdateNumbers();
    targets[i]->Assign(&copy);
  }
}

void TDealSmartCopper::RepourAll(const std::vector<TSmartCopper*>& list) {
  if (Database == nullptr || list.empty()) return;
  std::vector<TSmartCopper*> working = list;
  while (!working.empty()) {
    TSmartCopper* next = TakeNextPour(working, list);
    if (next == nullptr) break;
    RepourOne(*next, list);
  }
  while (!working.empty()) {
    if (working.back() != nullptr) RepourOne(*working.back(), list);
    working.pop_back();
  }
}

TSmartCopper* TDealSmartCopper::TakeNextPour(std::vector<TSmartCopper*>& working,
                                             const std::vector<TSmartCopper*>& list) {
  for (auto it = working.begin(); it != working.end(); ++it) {
    TSmartCopper* pour = *it;
    if (pour == nullptr) continue;
    TRun_SmartCopper probe;
    probe.Assign(pour);
    const bool holdsUnpoured = std::any_of(list.begin(), list.end(), [&](TSmartCopper* other) {
      return other != nullptr && other->GetNetId() != pour->GetNetId() && other->GetId() != pour->GetId() &&
             other->GetSmallCopperCount() == 0 &&
             TRun_SmartCopper::RelateContours(probe.GetPourOutLine(), other->GetPourOutLine()) == 2;
    });
    if (holdsUnpoured) continue;
    working.erase(it);
    return pour;
  }
  return nullptr;
}

void TDealSmartCopper::RepourOne(TSmartCopper& pour, const std::vector<TSmartCopper*>& list) {
  TRun_SmartCopper copy;
  copy.Assign(&pour);
  copy.DeleteSmallCoppers();
  copy.DeleteObstacles();
  for (TPCBBoardOutLine* contour : {copy.GetOutLine(), copy.GetPourOutLine()}) {
    contour->RemoveZeroLength();
    contour->MakeClockwise(0);
    BuildVertices(*contour);
  }
  CollectObstacles(copy, nullptr);
  AddListPourObstacles(copy, list);
  copy.CleanObstacleArcs();
  copy.CleanObstacleCrossings();
  copy.Pour(nullptr);
  copy.UpdateNumbers();
  copy.SetSelected(0);
  copy.DeleteObstacles();
  copy.ClearWorkLists();
  pour.Assign(&copy);
}

void TDealSmartCopper::AddListPourObstacles(TSmartCopper& copy, const std::vector<TSmartCopper*>& list) {
  const TSingleNet* net = Database->FindNetById(copy.GetNetId());
  if (net == nullptr) return;
  for (TSmartCopper* other : list) {
    if (other == nullptr || other->GetId() == copy.GetId() || other->GetLayer() != copy.GetLayer() ||
        copy.GetNetId() == 0 || copy.GetNetId() == other->GetNetId())
      continue;
    TRun_SmartCopper probe;
    probe.Assign(other);
    const std::uint8_t relation = probe.RelatePours(&copy);
    if (relation == 0 || relation == 2) continue;
    const TSingleNet* otherNet = Database->FindNetById(other->GetNetId());
    if (otherNet == nullptr) continue;
    const std::int32_t clearance =
        otherNet == net ? LastLinkedGap(*otherNet, 0) : Database->GetNetPairClearance(net, otherNet);
    TObstacle grown;
    grown.TPCBBoardOutLine::Assign(other->GetPourOutLine());
    if (grown.Grow(clearance + (copy.GetTrackWidth() + other->GetTrackWidth()) / 2) != 1) continue;
    BuildVertices(grown);
    copy.AddObstacle(&grown);
  }
}

void TDealSmartCopper::CollectObstacles(TSmartCopper& pour, const TRun_SmartCopper::TProgress* progress) {
  TPourContext ctx(pour);
  ctx.Layer = pour.GetLayer();
  ctx.NetID = pour.GetNetId();
  ctx.Width = pour.GetTrackWidth();
  ctx.Box = BoxOfPoints(ctx.Vertices());
  const TNetClass* all = Database->GetNetSystem().FindClassByID(0);
  if (all == nullptr) return;
  ctx.PourNet = all->FindNetByID(ctx.NetID);
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    TSingleNet* net = all->GetNet(i);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      TTrack* track = net->GetTrack(t);
      for (std::int32_t k = 0; k < track->GetViaCount(); ++k) track->GetVia(k)->SetPourMark(0);
      for (std::int32_t k = 0; k < track->GetSegCount(); ++k) track->GetSeg(k)->SetPourMark(0);
    }
  }
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const TSingleNet& net = *all->GetNet(i);
    AddNetPadObstacles(ctx, net, GetNetClearance(&net, ctx.PourNet, ctx.NetID));
  }
  const std::string netCount = platform::IntToStr(all->GetNetCount());
  for (const bool arcs : {false, true}) {
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      TSingleNet& net = *all->GetNet(i);
      if (net.GetNetID() == ctx.NetID && ctx.NetID != 0 && pour.GetPourOverSameNet() != 0) continue;
      if (progress != nullptr && *progress)
        (*progress)("Processing Net(" + platform::IntToStr(i + 1) + " of " + netCount + ")" + net.GetName());
      const std::int32_t c = GetNetClearance(&net, ctx.PourNet, ctx.NetID);
      AddNetShapeObstacles(ctx, net, c, arcs);
      if (arcs) continue;
      for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) AddTrackObstacles(ctx, *net.GetTrack(t), c);
      for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) AddTrackViaObstacles(ctx, *net.GetTrack(t), c);
      AddNetTearDropObstacles(ctx, net, c);
    }
  }
  AddOutlineCutObstacles(ctx);
  AddPourObstacles(ctx);
  AddPlaneObstacles(ctx);
  AddKeepOutObstacles(ctx);
}

void TDealSmartCopper::AddNetPadObstacles(TPourContext& ctx, const TSingleNet& net, std::int32_t clearance) {
  const TPolygonConnect* netRule = NetPolygonConnect(&net);
  const TPCBComponentClass* components = Database->GetComponentSystem().FindClassByID(0);
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) {
    const TElecPad* pad = net.GetPad(i);
    if (pad == nullptr || !ctx.Near(pad->GetBox(), std::int64_t{clearance} + ctx.Width)) continue;
    const TPan* shape = pad->GetLayerPan(ctx.Layer);
    if (shape == nullptr || shape->GetXSize() <= 0 || shape->GetYSize() <= 0) continue;
    const std::uint8_t angle = netRule != nullptr ? netRule->GetReliefAngle() : 1;
    const std::uint8_t count = netRule != nullptr ? netRule->GetConductorCount() : 4;
    const std::int32_t width = netRule != nullptr ? netRule->GetConductorWidth() : 100000;
    // A pad on the bottom side lies mirrored, whether a component holds it or not.
    const std::uint8_t mirror = pad->GetSide() == 0 ? 1 : 0;
    if (pad->GetComponentID() == 0 && pad->GetNetID() != ctx.NetID) {
      AddPadObstacle(ctx, *pad, clearance, mirror, angle, count, width, 0, false);
      continue;
    }
    if (net.GetNetID() != 0 && net.GetNetID() == ctx.NetID) {
      const TPolygonConnect* rule = netRule;
      if (components != nullptr && pad->GetComponentID() != 0) {
        const TPCBComponent* component = components->FindComponentByID(pad->GetComponentID());
        const auto* own = component != nullptr
                              ? static_cast<const TPolygonConnect*>(component->GetLink(kPolygonConnectLink))
                              : nullptr;
        if (own != nullptr && own->GetEnabled() == 1) rule = own;
      }
      const std::uint8_t style = rule != nullptr ? rule->GetConnectStyle() : 0;
      const std::uint8_t a = rule != nullptr ? rule->GetReliefAngle() : 1;
      const std::uint8_t n = rule != nullptr ? rule->GetConductorCount() : 4;
      const std::int32_t w = rule != nullptr ? rule->GetConductorWidth() : 100000;
      if (style == 0) {
        AddPadObstacle(ctx, *pad, clearance, mirror, a, n, w, 1, false);
      } else if (style == 1) {
        AddPadObstacle(ctx, *pad, clearance, mirror, a, n, w, 0, true);
      } else if (style == 2) {
        AddPadObstacle(ctx, *pad, clearance, mirror, angle, count, width, 0, false);
      }
      continue;
    }
    AddPadObstacle(ctx, *pad, clearance, mirror, angle, count, width, 0, false);
  }
}

void TDealSmartCopper::AddPadObstacle(TPourContext& ctx, const TElecPad& pad, std::int32_t clearance,
                                      std::uint8_t mirror, std::uint8_t angleByte, std::uint8_t spokes,
                                      std::int32_t spokeWidth, std::uint8_t connect, bool asPiece) {
  const TPan* pan = pad.GetLayerPan(ctx.Layer);
  const TPoint position{platform::ClampToInt32(std::int64_t{pad.GetPosition().X} + pad.GetOffsetX()),
                        platform::ClampToInt32(std::int64_t{pad.GetPosition().Y} + pad.GetOffsetY())};
  const std::int32_t e = clearance + ctx.Width / 2;
  const TPadPourShape shape =
      PadPourShape(pan->GetShape(), pan->GetXSize(), pan->GetYSize(), position, pad.GetRotation(), mirror, e);
  const auto build = [&](TObstacle& obstacle, std::int32_t c) {
    if (shape.Kind == TPadPourShape::kCircle) {
      TPCBCircle circle;
      circle.SetCenter(shape.Centre);
      circle.SetRadius(shape.Radius);
      obstacle.BuildCircle(c, ctx.Width, &circle);
    } else if (shape.Kind == TPadPourShape::kSlot) {
      obstacle.BuildLineFrom(c, ctx.Width, 1, shape.SlotStart, shape.SlotEnd, shape.SlotWidth);
    } else {
      const std::array<TPoint, 4> corners = PadRectangleCorners(shape, mirror);
      obstacle.BuildPolygonFrom(c, ctx.Width, {corners.begin(), corners.end()});
      obstacle.SetShapeKind(TObstacle::kRectangle);
    }
  };
  if (shape.Kind == TPadPourShape::kNone) return;
  if (asPiece) {
    TObstacle grown;
    build(grown, clearance);
    if (ctx.Crosses(grown)) ctx.AddPiece(grown);
    return;
  }
  const std::int32_t before = ctx.Pour.GetObstacleCount();
  ctx.AddWithCheck(clearance, build);
  if (connect != 1 || ctx.Pour.GetObstacleCount() <= before) return;
  const std::array<TPoint, 4> ends = SpokeEndsLaid(shape, angleByte, mirror);
  TSmallCopper piece;
  piece.SetLineWidth(spokeWidth);
  piece.SetColor(ctx.Pour.GetColor());
  // Each spoke is cut to the pour outline: near its edge a spoke would run out
  // of it, and one that enters it only beyond the pad joins nothing.
  const auto spoke = [&](TPoint end, bool inward) {
    TPoint from{0, 0}, to{0, 0};
    if (!SpokeInContour(shape, mirror, end, *ctx.Pour.GetPourOutLine(), from, to)) return;
    TBasicLine element;
    element.SetStartPoint(inward ? to : from);
    element.SetEndPoint(inward ? from : to);
    piece.AddLine(&element);
  };
  spoke(ends[0], true);
  spoke(ends[1], false);
  if (spokes == 4) {
    spoke(ends[2], true);
    spoke(ends[3], false);
  }
  if (piece.GetLineCount() == 0) return;
  piece.SetFirstFlag(0);
  piece.SetConnection(1);
  ctx.Pour.AddSmallCopper(&piece);
}

bool TDealSmartCopper::AddArcObstacle(TPourContext& ctx, std::int32_t c, std::uint8_t check, const TPCBArc& arc) {
  const std::int32_t w = ctx.Width;
  TObstacle obstacle, hole;
  std::uint8_t holeFlag = 0;
  obstacle.BuildArc(&hole, c, holeFlag, &arc, w);
  if (!ctx.Crosses(obstacle)) return holeFlag != 0;
  if (holeFlag == 1) {
    const std::int64_t reach = std::int64_t{arc.GetRadius()} -
                               platform::Round(c + (static_cast<platform::Extended>(arc.GetWidth()) + w) / 2) + 10;
    const TPCBBoardOutLine& outline = *ctx.Pour.GetOutLine();
    const TPoint centre = arc.GetCenter();
    for (std::int32_t i = 0; i < outline.GetLineCount(); ++i) {
      const TPoint p = outline.GetLine(i)->GetStartPoint();
      if (GetDistance(p.X, p.Y, centre.X, centre.Y) > reach) {
        ctx.Pour.AddRingObstacle(&obstacle);
        ctx.Pour.AddRingIsland(&hole);
        break;
      }
    }
    return true;
  }
  ctx.Pour.AddObstacle(&obstacle);
  if (check == 1) {
    TObstacle checkObstacle, checkHole;
    std::uint8_t checkFlag = 0;
    checkObstacle.BuildArc(&checkHole, c - kMil, checkFlag, &arc, w);
    ctx.Pour.AddCheckObstacle(&checkObstacle);
  }
  return false;
}

void TDealSmartCopper::AddNetShapeObstacles(TPourContext& ctx, const TSingleNet& net, std::int32_t c, bool arcs) {
  const std::int32_t w = ctx.Width;
  if (arcs) {
    for (std::int32_t i = net.GetShapeCount(2) - 1; i >= 0; --i) {
      const TPCBArc* arc = net.GetArc(i);
      if (arc == nullptr || arc->GetLayer() != ctx.Layer || !ctx.Near(arc->GetBox(), std::int64_t{c} + w)) continue;
      AddArcObstacle(ctx, c, 1, *arc);
    }
    return;
  }
  for (std::int32_t i = 0; i < net.GetShapeCount(3); ++i)
    if (const TPCBCircle* s = net.GetCircle(i); s != nullptr && s->GetLayer() == ctx.Layer)
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildCircle(g, w, s); });
  for (std::int32_t i = 0; i < net.GetShapeCount(1); ++i)
    if (const TPCBLine* s = net.GetLine(i); s != nullptr && s->GetLayer() == ctx.Layer)
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildLine(g, w, 0, s); });
  for (std::int32_t i = 0; i < net.GetShapeCount(4); ++i)
    if (const TPCBRectangle* s = net.GetRectangle(i); s != nullptr && s->GetLayer() == ctx.Layer)
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildRectangle(g, w, s); });
  for (std::int32_t i = 0; i < net.GetShapeCount(5); ++i)
    if (const TPCBPolygon* s = net.GetPolygon(i); s != nullptr && s->GetLayer() == ctx.Layer)
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildPolygon(g, w, s); });
}

void TDealSmartCopper::AddTrackObstacles(TPourContext& ctx, TTrack& track, std::int32_t c) {
  const std::int32_t w = ctx.Width;
  const std::int32_t e = c + w / 2;
  if (!ctx.Near(track.GetBox(), std::int64_t{e} + kMil)) return;
  std::vector<TTrackSeg*> straight;
  for (std::int32_t i = track.GetSegCount() - 1; i >= 0; --i) {
    TTrackSeg* seg = track.GetSeg(i);
    if (seg->GetLayer() != ctx.Layer || seg->GetPourMark() != 0) continue;
    if (seg->GetIsArc() == 1) {
      TPCBArc arc;
      SegmentToArc(*seg, arc);
      AddArcObstacle(ctx, c, 0, arc);
    }
  }
  for (std::int32_t i = 0; i < track.GetSegCount(); ++i) {
    TTrackSeg* seg = track.GetSeg(i);
    if (seg->GetLayer() == ctx.Layer && seg->GetPourMark() == 0 && seg->GetIsArc() != 1) straight.push_back(seg);
  }
  if (!straight.empty()) {
    std::vector<TRunVia> vias;
    std::vector<TElecVia*> viaObjects;
    for (std::int32_t i = 0; i < track.GetViaCount(); ++i) {
      TElecVia* via = track.GetVia(i);
      const TPan* pan = via->GetLayerPan(ctx.Layer);
      if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) continue;
      // A run takes a via in as a circle of half its X size; only a round via is
      // one. A square or oblong via reaches farther at its corners or ends, so it
      // keeps an obstacle of its own shape (its pour mark stays 0).
      if (pan->GetShape() != kPanRound || pan->GetXSize() != pan->GetYSize()) continue;
      vias.push_back({via->GetPosition(), e + pan->GetXSize() / 2, 0});
      viaObjects.push_back(via);
    }
    std::vector<TRunLine> lines;
    for (const TTrackSeg* seg : straight) lines.push_back({seg->GetStartPoint(), seg->GetEndPoint(), seg->GetWidth()});
    std::vector<std::uint8_t> marks(lines.size(), 0);
    MarkOddJoints(lines, e, marks);
    std::vector<TRunLine> kept;
    for (std::size_t i = lines.size(); i-- > 0;) {
      if (marks[i] == 0) continue;
      straight[i]->SetPourMark(1);
      const std::int32_t before = ctx.Pour.GetObstacleCount();
      TObstacle obstacle;
      obstacle.BuildLineFrom(c, w, 0, lines[i].Start, lines[i].End, lines[i].Width);
      if (!ctx.Crosses(obstacle)) continue;
      ctx.Pour.AddObstacle(&obstacle);
      if (straight[i]->GetNetID() != 0 && straight[i]->GetNetID() == ctx.NetID) {
        for (std::int32_t k = before; k < ctx.Pour.GetObstacleCount(); ++k) {
          ctx.Pour.GetObstacle(k)->SetOwnNet(1);
          if (ctx.Pour.GetPourOverSameNet() != 0) ctx.Pour.GetObstacle(k)->SetKeepClear(0);
        }
      }
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (marks[i] == 0) kept.push_back(lines[i]);
    for (std::vector<TRunLine> run : SplitIntoChains(kept)) {
      SegmentsToLines(run);
      if (run.empty()) continue;
      TObstacle obstacle;
      if (run.size() == 1 && vias.empty()) {
        obstacle.BuildLineFrom(c, w, 0, run[0].Start, run[0].End, run[0].Width);
      } else {
        std::vector<TSidePoint> left, right;
        ChainSides(run, e, vias.empty() ? nullptr : &vias, left, right);
        if (!BuildRunOutline(left, right, obstacle)) continue;
      }
      if (ctx.Crosses(obstacle)) ctx.Pour.AddObstacle(&obstacle);
    }
    for (std::size_t i = 0; i < vias.size(); ++i)
      if (vias[i].PourMark == 1) viaObjects[i]->SetPourMark(1);
  }
  for (std::int32_t i = 0; i < track.GetSegCount(); ++i) {
    const TTrackSeg* seg = track.GetSeg(i);
    if (seg->GetLayer() != ctx.Layer) continue;
    TObstacle check;
    if (seg->GetIsArc() == 1) {
      TPCBArc arc;
      SegmentToArc(*seg, arc);
      TObstacle hole;
      std::uint8_t holeFlag = 0;
      check.BuildArc(&hole, c - kMil, holeFlag, &arc, w);
      if (holeFlag != 0) continue;
    } else {
      check.BuildLineFrom(c - kMil, w, 0, seg->GetStartPoint(), seg->GetEndPoint(), seg->GetWidth());
    }
    ctx.Pour.AddCheckObstacle(&check);
  }
}

void TDealSmartCopper::AddTrackViaObstacles(TPourContext& ctx, const TTrack& track, std::int32_t c) {
  const std::int32_t w = ctx.Width;
  for (std::int32_t i = 0; i < track.GetViaCount(); ++i) {
    const TElecVia* via = track.GetVia(i);
    if (via->GetPourMark() != 0 || !ctx.Near(via->GetBox(), std::int64_t{c} + w)) continue;
    const TPan* pan = via->GetLayerPan(ctx.Layer);
    if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) continue;
    const TPadPourShape shape = ViaPourShape(pan->GetShape(), pan->GetXSize(), pan->GetYSize(), via->GetPosition());
    if (shape.Kind == TPadPourShape::kCircle) {
      TPCBCircle circle;
      circle.SetCenter(shape.Centre);
      circle.SetRadius(shape.Radius);
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildCircle(g, w, &circle); });
    } else if (shape.Kind == TPadPourShape::kSlot) {
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) {
        o.BuildLineFrom(g, w, 0, shape.SlotStart, shape.SlotEnd, shape.SlotWidth);
      });
    } else if (shape.Kind == TPadPourShape::kRectangle) {
      // Like every other obstacle it gets a check obstacle, so the final check
      // sees it too.
      const std::array<TPoint, 4> corners = PadRectangleCorners(shape, 0);
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) {
        o.BuildPolygonFrom(g, w, {corners.begin(), corners.end()});
        o.SetShapeKind(TObstacle::kCopied);
      });
    }
  }
}

void TDealSmartCopper::AddNetTearDropObstacles(TPourContext& ctx, const TSingleNet& net, std::int32_t c) {
  const std::int32_t e = c + ctx.Width / 2;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    const TTrack* track = net.GetTrack(t);
    if (track == nullptr) continue;
    for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
      const TTrackSeg* seg = track->GetSeg(i);
      if (seg == nullptr || seg->GetLayer() != ctx.Layer) continue;
      for (const std::uint8_t which : {std::uint8_t{1}, std::uint8_t{2}}) {
        if ((which == 1 ? seg->GetTearDropAtStart() : seg->GetTearDropAtEnd()) != 1) continue;
        const TDataTearDrop& drop = *seg->GetTearDrop(which);
        // The whole teardrop lies within its width of its three points.
        const TRect box = BoxOfPoints({drop.GetAnchor(), drop.GetStartPoint(), drop.GetEndPoint()});
        if (!ctx.Near(box, std::int64_t{e} + drop.GetWidth() + seg->GetWidth())) continue;
        TObstacle obstacle;
        if (!TearDropOutline(drop, seg->GetWidth(), e, obstacle)) continue;
        if (ctx.Crosses(obstacle)) ctx.Pour.AddObstacle(&obstacle);
      }
    }
  }
}

void TDealSmartCopper::AddOutlineCutObstacles(TPourContext& ctx) {
  TBoardSystem& board = Database->GetBoardSystem();
  for (std::int32_t i = 0; i < board.GetOutLineCutCount(); ++i) {
    TObstacle obstacle;
    obstacle.TPCBBoardOutLine::Assign(board.GetOutLineCut(i));
    BuildVertices(obstacle);
    obstacle.PrepareArcs();
    obstacle.MakeClockwise(0);
    if (ctx.Crosses(obstacle)) ctx.Pour.AddObstacle(&obstacle);
  }
}

void TDealSmartCopper::AddPourObstacles(TPourContext& ctx) {
  if (ctx.PourNet == nullptr) return;
  TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* other = pours.GetSmartCopper(i);
    if (other == nullptr || other == &ctx.Pour || other->GetId() == ctx.Pour.GetId() ||
        other->GetLayer() != ctx.Layer || (ctx.NetID != 0 && other->GetNetId() == ctx.NetID))
      continue;
    TPoint at{0, 0};
    if (FindSelfCrossing(*other->GetPourOutLine(), at)) continue;
    const TSingleNet* otherNet = Database->FindNetById(other->GetNetId());
    // A pour whose net is unknown is left out rather than guessed at.
    if (otherNet == nullptr) continue;
    const std::int32_t clearance = otherNet == ctx.PourNet ? LastLinkedGap(*otherNet, kFallbackClearance)
                                                           : Database->GetNetPairClearance(ctx.PourNet, otherNet);
    const std::int32_t g = clearance + (other->GetTrackWidth() + ctx.Width) / 2;
    // Pours apart even when grown relate as apart: no growth, no relation test.
    BuildVertices(*other->GetPourOutLine());
    if (!ctx.Near(BoxOfPoints(other->GetPourOutLine()->GetVertices()), std::int64_t{g} + kMil)) continue;
    TObstacle grown;
    grown.TPCBBoardOutLine::Assign(other->GetPourOutLine());
    if (grown.Grow(g) != 1) continue;
    TRun_SmartCopper probe;
    probe.GetPourOutLine()->AssignShape(&grown);
    const std::uint8_t relation = probe.RelatePours(&ctx.Pour);
    if (relation == 0) continue;
    if (relation == 2) {
      other->ClearObstacles();
      other->ClearSmallCoppers();
      continue;
    }
    BuildVertices(grown);
    ctx.Pour.AddObstacle(&grown);
    TObstacle check;
    check.TPCBBoardOutLine::Assign(other->GetPourOutLine());
    if (check.Grow(g - kMil) == 1) ctx.Pour.AddCheckObstacle(&check);
  }
}

void TDealSmartCopper::AddPlaneObstacles(TPourContext& ctx) {
  if (ctx.PourNet == nullptr) return;
  TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
  for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i) {
    TPCBSplitMixPlane* plane = planes.GetPlane(i);
    if (plane == nullptr || plane->GetOutlineNumber() == ctx.Pour.GetId() || plane->GetLayer() != ctx.Layer ||
        (ctx.NetID != 0 && plane->GetNetId() == ctx.NetID))
      continue;
    TPoint at{0, 0};
    if (FindSelfCrossing(*plane, at)) continue;
    const TSingleNet* planeNet = Database->FindNetById(plane->GetNetId());
    if (planeNet == nullptr) continue;
    std::int32_t clearance = planeNet == ctx.PourNet ? LastLinkedGap(*planeNet, 0)
                                                     : Database->GetNetPairClearance(ctx.PourNet, planeNet);
    clearance = std::max(clearance, kFallbackClearance);
    const std::int32_t g = clearance + (ctx.Width + kMil) / 2;
    BuildVertices(*plane);
    if (!ctx.Near(BoxOfPoints(plane->GetVertices()), std::int64_t{g} + kMil)) continue;
    TObstacle grown;
    grown.TPCBBoardOutLine::Assign(plane);
    if (grown.Grow(g) != 1) continue;
    TRun_SmartCopper probe;
    probe.GetPourOutLine()->AssignShape(&grown);
    const std::uint8_t relation = probe.RelatePours(&ctx.Pour);
    if (relation == 0 || relation == 2) continue;
    BuildVertices(grown);
    ctx.Pour.AddObstacle(&grown);
    TObstacle check;
    check.TPCBBoardOutLine::Assign(plane);
    if (check.Grow(g - kMil) == 1) ctx.Pour.AddCheckObstacle(&check);
  }
}

void TDealSmartCopper::AddKeepOutObstacles(TPourContext& ctx) {
  if (ctx.PourNet == nullptr) return;
  std::int32_t c = 0;
  if (const auto* rule = static_cast<const TClearanceToOutLine*>(ctx.PourNet->GetLink(kClearanceToOutlineLink));
      rule != nullptr && rule->GetEnabled() == 1)
    c = rule->GetMinClearance();
  if (c == 0) c = kFallbackClearance;
  const std::int32_t w = ctx.Width;
  const TPCBPlanarSystem& free = Database->GetPlanarSystem();
  std::vector<std::unique_ptr<TPCBLine>> lines;
  for (std::int32_t i = 0; i < free.GetLineCount(); ++i) {
    if (free.GetLine(i)->GetLayer() != kKeepOutLayer) continue;
    lines.push_back(std::make_unique<TPCBLine>());
    lines.back()->Assign(free.GetLine(i));
  }
  MergeKeepOutLines(lines);
  for (std::size_t i = lines.size(); i-- > 0;) {
    lines[i]->UpdateOutline();
    const TPCBLine* line = lines[i].get();
    ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildLine(g, w, 0, line); });
  }
  for (std::int32_t i = 0; i < free.GetCircleCount(); ++i)
    if (const TPCBCircle* s = free.GetCircle(i); s->GetLayer() == kKeepOutLayer)
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildCircle(g, w, s); });
  for (std::int32_t i = 0; i < free.GetPolygonCount(); ++i)
    if (const TPCBPolygon* s = free.GetPolygon(i); s->GetLayer() == kKeepOutLayer)
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildPolygon(g, w, s); });
  for (std::int32_t i = 0; i < free.GetRectangleCount(); ++i)
    if (const TPCBRectangle* s = free.GetRectangle(i); s->GetLayer() == kKeepOutLayer)
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildRectangle(g, w, s); });
  for (std::int32_t i = free.GetArcCount() - 1; i >= 0; --i)
    if (const TPCBArc* s = free.GetArc(i); s->GetLayer() == kKeepOutLayer) AddArcObstacle(ctx, c, 1, *s);
}

}  // namespace board
