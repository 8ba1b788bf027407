#include "board/model/document/DrawIndex.h"

#include <algorithm>
#include <array>
#include <functional>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/PickScope.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

TRect Normalised(const TRect& r) {
  return {std::min(r.Left, r.Right), std::max(r.Top, r.Bottom), std::max(r.Left, r.Right), std::min(r.Top, r.Bottom)};
}

bool Odd(const TRect& box) {
  constexpr std::int64_t kWorld = 1000000000;
  return box.Left > box.Right || box.Bottom > box.Top || std::int64_t{box.Right} - box.Left > kWorld ||
         std::int64_t{box.Top} - box.Bottom > kWorld;
}

TRect Unite(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

std::int32_t Clamp(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

TRect Grown(const TRect& r, std::int64_t by) {
  return {Clamp(std::int64_t{r.Left} - by), Clamp(std::int64_t{r.Top} + by), Clamp(std::int64_t{r.Right} + by),
          Clamp(std::int64_t{r.Bottom} - by)};
}

// What a run of a contour's elements can cover when drawn: the ends of a line,
// the whole circle of an arc, grown by half the contour's width; the drawing
// layer grows each element by a few pixels more, which the query's margin covers.
TRect ContourBox(const TPCBBoardOutLine& contour, std::int32_t first, std::int32_t count) {
  TRect box{0, 0, 0, 0};
  bool any = false;
  const std::int32_t end = std::min(first + count, contour.GetLineCount());
  for (std::int32_t i = first; i < end; ++i) {
    const TBasicLine* e = contour.GetLine(i);
    TRect b{};
    if (e->GetIsArc() == 1) {
      const TPoint c = e->GetCenterPoint();
      const std::int64_t r = std::abs(std::int64_t{e->GetRadius()});
      b = {Clamp(c.X - r), Clamp(c.Y + r), Clamp(c.X + r), Clamp(c.Y - r)};
    } else {
      const TPoint s = e->GetStartPoint();
      const TPoint t = e->GetEndPoint();
      b = {std::min(s.X, t.X), std::max(s.Y, t.Y), std::max(s.X, t.X), std::min(s.Y, t.Y)};
    }
    box = any ? Unite(box, b) : b;
    any = true;
  }
  return Grown(box, std::abs(std::int64_t{contour.GetLineWidth()}) / 2 + 1);
}

// The widest pen the drawing layer adds around a contour element, in world
// units of the current view, with room to spare.
// How a net is filed: drawn whole ("No Net"), with a unit of its shapes, or by its tracks alone.
std::uint8_t NetForm(const TSingleNet& net) { return net.GetNetID() == 0 ? 0 : net.HasShapes() ? 1 : 2; }

std::int64_t ElementMargin() {
  const TSchPCBView* view = DrawingContext.CurrentView;
  const double scale = view != nullptr ? view->GetScaleY() : 0.0;
  return scale > 0 ? static_cast<std::int64_t>(8.0 / scale) + 2 : 0;
}

}  // namespace

void TDrawIndex::TFiling::Clear() {
  Grid.Build({});
  Filed.clear();
  Large.clear();
  LargeBoxes.clear();
  Always.clear();
  Boxes.clear();
  Owners.clear();
  First.clear();
  FiledBoxes.clear();
  LargeAtBuild = 0;
}

void TDrawIndex::TFiling::Build(std::int32_t owners) {
  Filed.clear();
  Large.clear();
  LargeBoxes.clear();
  // Each owner's boxes, in owner order (the owners come ascending, each once
  // with all its boxes together, or not at all when met by every window).
  First.assign(static_cast<std::size_t>(owners) + 1, 0);
  for (const std::int32_t owner : Owners) ++First[static_cast<std::size_t>(owner) + 1];
  for (std::size_t i = 1; i < First.size(); ++i) First[i] += First[i - 1];
  FiledBoxes.assign(Boxes.size(), TRect{0, 0, 0, 0});
  {
    std::vector<std::int32_t> next(First.begin(), First.end() - 1);
    for (std::size_t i = 0; i < Boxes.size(); ++i)
      FiledBoxes[static_cast<std::size_t>(next[static_cast<std::size_t>(Owners[i])]++)] = Boxes[i];
  }
  std::vector<TRect> small;
  if (!Boxes.empty()) {
    TRect extent = Boxes.front();
    for (const TRect& b : Boxes) extent = Unite(extent, b);
    const double whole = (static_cast<double>(extent.Right) - extent.Left + 1) *
                         (static_cast<double>(extent.Top) - extent.Bottom + 1);
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
      const TRect& b = Boxes[i];
      const double area = (static_cast<double>(b.Right) - b.Left + 1) * (static_cast<double>(b.Top) - b.Bottom + 1);
      if (area * kLargeShare > whole) {
        Large.push_back(Owners[i]);
        LargeBoxes.push_back(b);
      } else {
        Filed.push_back(Owners[i]);
        small.push_back(b);
      }
    }
  }
  std::sort(Always.begin(), Always.end());
  Always.erase(std::unique(Always.begin(), Always.end()), Always.end());
  Grid.Build(small);
  LargeAtBuild = Large.size();
  Boxes = {};
  Owners = {};
}

bool TDrawIndex::TFiling::Refile(std::int32_t owner, const std::vector<TRect>& boxes, bool always) {
  // Boxes filed again beyond this many slow every query more than a build costs.
  constexpr std::size_t kMostRefiled = 4096;
  const auto at = static_cast<std::size_t>(owner);
  if (at + 1 >= First.size()) return false;
  const auto from = static_cast<std::size_t>(First[at]), to = static_cast<std::size_t>(First[at + 1]);
  // Met by every window already.
  if (from == to || std::binary_search(Always.begin(), Always.end(), owner)) return true;
  if (to - from != boxes.size()) return false;
  if (std::equal(boxes.begin(), boxes.end(), FiledBoxes.begin() + static_cast<std::ptrdiff_t>(from),
                 [](const TRect& a, const TRect& b) {
                   return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
                 }))
    return true;
  if (always || std::any_of(boxes.begin(), boxes.end(), Odd)) {
    Always.insert(std::upper_bound(Always.begin(), Always.end(), owner), owner);
    return Always.size() + Large.size() - LargeAtBuild <= kMostRefiled;
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    Large.push_back(owner);
    LargeBoxes.push_back(boxes[i]);
    FiledBoxes[from + i] = boxes[i];
  }
  return Large.size() - LargeAtBuild <= kMostRefiled;
}

void TDrawIndex::TFiling::Query(const TRect& window, TBoxGrid::TScratch& scratch,
                                std::vector<std::int32_t>& owners) const {
  Grid.Query(window, scratch, owners);
  for (std::int32_t& hit : owners) hit = Filed[static_cast<std::size_t>(hit)];
  for (std::size_t i = 0; i < Large.size(); ++i) {
    const TRect& b = LargeBoxes[i];
    if (b.Left <= window.Right && b.Right >= window.Left && b.Bottom <= window.Top && b.Top >= window.Bottom)
      owners.push_back(Large[i]);
  }
  owners.insert(owners.end(), Always.begin(), Always.end());
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
}

void TDrawIndex::Clear() {
  Board = nullptr;
  Missed = false;
  Units.clear();
  Filing.Clear();
  PieceCounts.clear();
  NetCount = 0;
  ComponentCount = 0;
  Found.clear();
  ContourLines.clear();
  NetForms.clear();
  Places.clear();
  PlaceOrder.clear();
  PickFiling.Clear();
  PlacesFilled = false;
}

void TDrawIndex::Add(const TUnit& unit, const std::vector<TRect>& boxes, bool always) {
  const std::int32_t id = static_cast<std::int32_t>(Units.size());
  Units.push_back(unit);
  // A box turned inside out (never computed, or kept empty that way) or wider
  // than the world would file the unit everywhere and stretch the grid: such a
  // unit is drawn every time and left to its own culling.
  if (always || std::any_of(boxes.begin(), boxes.end(), Odd)) {
    Filing.Always.push_back(id);
    return;
  }
  for (const TRect& box : boxes) {
    Filing.Boxes.push_back(box);
    Filing.Owners.push_back(id);
  }
}

bool TDrawIndex::UnitBoxes(const TUnit& u, std::vector<TRect>& boxes) const {
  boxes.clear();
  switch (u.Kind) {
    case TKind::Piece: {
      // The pour as the board's list gives it (the unit stands at its place).
      TSmartCopper* pour = Board->GetSmartCopperSystem().GetSmartCopper(u.Owner);
      const TPCBBoardOutLine& contour =
          u.Item < 0 ? *pour->GetPourOutLine() : *static_cast<const TPCBBoardOutLine*>(u.Sub);
      boxes.push_back(ContourBox(contour, u.From, u.Count));
      return false;
    }
    case TKind::Net: {
      const auto* net = static_cast<const TSingleNet*>(u.Object);
      if (u.Part == TPart::Whole) return true;
      boxes.push_back(u.Part == TPart::Shapes ? net->ShapesBox() : static_cast<const TTrack*>(u.Sub)->GetBox());
      return false;
    }
    case TKind::Component: {
      const auto* c = static_cast<const TPCBComponent*>(u.Object);
      if (c->GetID() != 0) {
        boxes = {c->GetBox(), c->GetDesignator().GetBox(), c->GetComment().GetBox()};
        return false;
      }
      if (c->GetPadCount() == 0) return true;
      TRect box = c->GetPad(0)->GetBox();
      bool odd = false;
      for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
        odd = odd || Odd(c->GetPad(p)->GetBox());
        box = Unite(box, c->GetPad(p)->GetBox());
      }
      boxes.push_back(box);
      return odd;
    }
  }
  return true;
}

void TDrawIndex::Build(TBrevanDatabase& board) {
  Clear();
  Board = &board;
  std::vector<TRect> boxes;
  const auto add = [&](const TUnit& unit) { Add(unit, boxes, UnitBoxes(unit, boxes)); };
  TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    TSmallCopperList& pieces = pour->GetPieceList();
    PieceCounts.push_back(static_cast<std::int32_t>(pieces.size()));
    const auto addRuns = [&](std::int32_t item, const TPCBBoardOutLine& contour, const void* sub) {
      ContourLines.push_back(contour.GetLineCount());
      for (std::int32_t first = 0; first < std::max(contour.GetLineCount(), 1); first += kElementRun)
        add({TKind::Piece, TPart::Whole, i, item, pour, sub, first, kElementRun});
    };
    if (pieces.empty()) addRuns(-1, *pour->GetPourOutLine(), pour);
    for (std::size_t j = 0; j < pieces.size(); ++j) addRuns(static_cast<std::int32_t>(j), *pieces[j], pieces[j].get());
  }
  // A net is culled by its own box, then its shapes and each track by theirs;
  // "No Net" draws its figures unculled and is drawn whole.
  if (const TNetClass* nets = board.GetNetSystem().AllNets()) {
    NetCount = nets->GetNetCount();
    for (std::int32_t i = 0; i < NetCount; ++i) {
      const TSingleNet* net = nets->GetNet(i);
      NetForms.push_back(NetForm(*net));
      if (net->GetNetID() == 0) {
        add({TKind::Net, TPart::Whole, i, 0, net, net});
        continue;
      }
      if (net->HasShapes()) add({TKind::Net, TPart::Shapes, i, 0, net, net});
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) add({TKind::Net, TPart::Track, i, t, net, net->GetTrack(t)});
    }
  }
  // A component's pads and footprint are culled by its box, its texts each by
  // its own (a text not laid out yet keeps a box at the origin: filed apart from
  // the body, it does not stretch the component's box across the board); the
  // placeholder's pads (the free pads) by their boxes.
  if (const TPCBComponentClass* components = board.GetComponentSystem().AllComponents()) {
    ComponentCount = components->GetComponentCount();
    for (std::int32_t i = 0; i < ComponentCount; ++i) {
      const TPCBComponent* c = components->GetComponent(i);
      add({TKind::Component, TPart::Whole, i, 0, c, c});
    }
  }
  Filing.Build(static_cast<std::int32_t>(Units.size()));
}

bool TDrawIndex::UnitThere(const TUnit& u) const {
  switch (u.Kind) {
    case TKind::Piece: {
      TSmartCopperSystem& pours = Board->GetSmartCopperSystem();
      if (u.Owner >= pours.GetSmartCopperCount() || pours.GetSmartCopper(u.Owner) != u.Object) return false;
      const TSmallCopperList& pieces = pours.GetSmartCopper(u.Owner)->GetPieceList();
      return u.Item < 0 ? pieces.empty()
                        : u.Item < static_cast<std::int32_t>(pieces.size()) &&
                              pieces[static_cast<std::size_t>(u.Item)].get() == u.Sub;
    }
    case TKind::Net: {
      const TNetClass* nets = Board->GetNetSystem().AllNets();
      if (nets == nullptr || u.Owner >= nets->GetNetCount() || nets->GetNet(u.Owner) != u.Object) return false;
      return u.Part != TPart::Track ||
             (u.Item < nets->GetNet(u.Owner)->GetTrackCount() && nets->GetNet(u.Owner)->GetTrack(u.Item) == u.Sub);
    }
    case TKind::Component: {
      const TPCBComponentClass* components = Board->GetComponentSystem().AllComponents();
      return components != nullptr && u.Owner < components->GetComponentCount() &&
             components->GetComponent(u.Owner) == u.Object;
    }
  }
  return false;
}

bool TDrawIndex::Refresh(TBrevanDatabase& board) {
  if (!Fits(board)) return false;
  // The lists are as long as at the build: each object at its place, each
  // contour and net of the form that gave its units.
  std::size_t contour = 0;
  TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    const TSmallCopperList& pieces = pour->GetPieceList();
    const auto same = [&](const TPCBBoardOutLine& c) {
      return contour < ContourLines.size() && ContourLines[contour++] == c.GetLineCount();
    };
    if (pieces.empty() && !same(*pour->GetPourOutLine())) return false;
    for (const auto& piece : pieces)
      if (!same(*piece)) return false;
  }
  if (contour != ContourLines.size()) return false;
  if (const TNetClass* nets = board.GetNetSystem().AllNets())
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i)
      if (NetForm(*nets->GetNet(i)) != NetForms[static_cast<std::size_t>(i)]) return false;
  // The places of the pick, when taken: each object at the place it was taken at.
  if (PlacesFilled) {
    std::size_t at = 0;
    const auto same = [&](const void* object) { return at < PlaceOrder.size() && PlaceOrder[at++] == object; };
    if (const TNetClass* nets = board.GetNetSystem().AllNets())
      for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
        const TSingleNet* net = nets->GetNet(i);
        if (!same(net)) return false;
        for (std::int32_t p = 0; p < net->GetPadCount(); ++p)
          if (!same(net->GetPad(p))) return false;
      }
    if (const TPCBComponentClass* components = board.GetComponentSystem().AllComponents())
      for (std::int32_t i = 0; i < components->GetComponentCount(); ++i)
        if (!same(components->GetComponent(i))) return false;
    if (at != PlaceOrder.size()) return false;
  }
  std::vector<TRect> boxes;
  for (std::size_t id = 0; id < Units.size(); ++id) {
    const TUnit& u = Units[id];
    if (!UnitThere(u)) return false;
    const bool always = UnitBoxes(u, boxes);
    if (!Filing.Refile(static_cast<std::int32_t>(id), boxes, always)) return false;
    if (PlacesFilled && u.Kind == TKind::Component) {
      PickBoxes(u.Object, boxes);
      if (!PickFiling.Refile(u.Owner, boxes, false)) return false;
    }
  }
  Missed = false;
  return true;
}

bool TDrawIndex::Fits(const TBrevanDatabase& board) const {
  if (Board != &board) return false;
  TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  if (pours.GetSmartCopperCount() != static_cast<std::int32_t>(PieceCounts.size())) return false;
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    if (pours.GetSmartCopper(i)->GetSmallCopperCount() != PieceCounts[static_cast<std::size_t>(i)]) return false;
  const TNetClass* nets = board.GetNetSystem().AllNets();
  const TPCBComponentClass* components = board.GetComponentSystem().AllComponents();
  return (nets != nullptr ? nets->GetNetCount() : 0) == NetCount &&
         (components != nullptr ? components->GetComponentCount() : 0) == ComponentCount;
}

void TDrawIndex::Collect(TKind kind, std::int64_t margin) const {
  const TDrawingContext& dc = DrawingContext;
  // The view's edges cull nets, components and texts, the strip the figures
  // while scrolling: the query takes both.
  const TRect* view = dc.ViewEdges;
  std::vector<std::int32_t> hits;
  if (view == nullptr) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Units.size()); ++i) hits.push_back(i);
  } else {
    TRect window = Normalised(*view);
    if (dc.StripMode == 1) window = Unite(window, Normalised(dc.StripWindow));
    Filing.Query(Grown(window, margin), Scratch, hits);
  }
  Found.clear();
  for (std::int32_t id : hits)
    if (Units[static_cast<std::size_t>(id)].Kind == kind) Found.push_back(id);
}

bool TDrawIndex::DrawPours(std::uint8_t displayMode) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr || stack->GetCurrentLayer() == nullptr) return true;
  Collect(TKind::Piece, ElementMargin());
  TSmartCopperSystem& pours = Board->GetSmartCopperSystem();
  for (std::int32_t id : Found) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    if (u.Owner >= pours.GetSmartCopperCount() || pours.GetSmartCopper(u.Owner) != u.Object) return Miss();
    const TSmallCopperList& pieces = pours.GetSmartCopper(u.Owner)->GetPieceList();
    const bool there = u.Item < 0 ? pieces.empty()
                                  : u.Item < static_cast<std::int32_t>(pieces.size()) &&
                                        pieces[static_cast<std::size_t>(u.Item)].get() == u.Sub;
    if (!there) return Miss();
  }
  std::int32_t prepared = -1;
  bool shown = false;
  TColorValue colour = 0;
  for (std::int32_t id : Found) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    TSmartCopper* pour = pours.GetSmartCopper(u.Owner);
    if (u.Owner != prepared) {
      prepared = u.Owner;
      shown = pour->GetShown() == 1 && pour->PrepareDraw(colour);
    }
    if (shown) pour->DrawPieceElements(u.Item, u.From, u.Count, displayMode, 0, colour);
  }
  return true;
}

bool TDrawIndex::DrawNets(std::uint8_t target) const {
  const TNetClass* nets = Board->GetNetSystem().AllNets();
  if (nets == nullptr) return true;
  Collect(TKind::Net, 0);
  for (std::int32_t id : Found) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    if (u.Owner >= nets->GetNetCount() || nets->GetNet(u.Owner) != u.Object) return Miss();
    if (u.Part == TPart::Track &&
        (u.Item >= nets->GetNet(u.Owner)->GetTrackCount() || nets->GetNet(u.Owner)->GetTrack(u.Item) != u.Sub))
      return Miss();
  }
  // The units of a net follow one another: the net's relation to the view,
  // taken once, says whether none, all or only the units found are drawn.
  std::int32_t net = -1;
  std::uint8_t relation = 0;
  for (std::int32_t id : Found) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    const TSingleNet* n = nets->GetNet(u.Owner);
    if (u.Owner != net) {
      net = u.Owner;
      if (u.Part == TPart::Whole) {
        n->Draw(target, 0, 1, 0, 0);
        relation = 0;
        continue;
      }
      relation = n->ViewRelation();
      if (relation == 1) n->DrawContents(target, 0, 1, 0, 0);
    }
    if (relation != 2) continue;
    if (u.Part == TPart::Shapes)
      n->DrawShapes(target, 0, 0, 0);
    else
      n->DrawTrack(u.Item, target, 0, 0, 0, 0);
  }
  return true;
}

bool TDrawIndex::DrawComponents(std::uint8_t target) const {
  TPCBComponentClass* components = Board->GetComponentSystem().AllComponents();
  if (components == nullptr) return true;
  Collect(TKind::Component, 0);
  for (std::int32_t id : Found) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    if (u.Owner >= components->GetComponentCount() || components->GetComponent(u.Owner) != u.Object) return Miss();
  }
  for (std::int32_t id : Found) {
    TPCBComponent* c = components->GetComponent(Units[static_cast<std::size_t>(id)].Owner);
    if (c->GetID() == 0)
      c->DrawPads(target, 0, 0);
    else
      c->Draw(target, 0, 0xFFFFFF, 0, 0, 0, 0, 0);
  }
  return true;
}

void TDrawIndex::PickBoxes(const void* component, std::vector<TRect>& boxes) {
  const auto* c = static_cast<const TPCBComponent*>(component);
  boxes.clear();
  if (c->GetID() == 0) {
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) boxes.push_back(c->GetPad(p)->GetBox());
    return;
  }
  boxes.push_back(c->GetBox());
  for (const TPCBText* text : {&c->GetDesignator(), &c->GetComment()}) {
    const std::array<TPoint, 4> corners = text->GetCorners();
    TRect box{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const TPoint& p : corners) box = Unite(box, TRect{p.X, p.Y, p.X, p.Y});
    boxes.push_back(box);
  }
}

void TDrawIndex::FillPlaces() const {
  if (PlacesFilled || Board == nullptr) return;
  PlacesFilled = true;
  const auto place = [this](const void* object, std::int32_t at) {
    Places.emplace_back(object, at);
    PlaceOrder.push_back(object);
  };
  if (const TNetClass* nets = Board->GetNetSystem().AllNets())
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
      const TSingleNet* net = nets->GetNet(i);
      place(net, i);
      for (std::int32_t p = 0; p < net->GetPadCount(); ++p) place(net->GetPad(p), i);
    }
  if (const TPCBComponentClass* components = Board->GetComponentSystem().AllComponents()) {
    std::vector<TRect> boxes;
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* c = components->GetComponent(i);
      place(c, i);
      Places.emplace_back(&c->GetDesignator(), i);
      Places.emplace_back(&c->GetComment(), i);
      PickBoxes(c, boxes);
      for (const TRect& box : boxes) {
        if (Odd(box)) {
          PickFiling.Always.push_back(i);
          continue;
        }
        PickFiling.Boxes.push_back(box);
        PickFiling.Owners.push_back(i);
      }
    }
    PickFiling.Build(components->GetComponentCount());
  }
  // One sorted list instead of a hashed node per object (a board's every pad):
  // of an object taken twice the first place stays first.
  std::stable_sort(Places.begin(), Places.end(),
                   [](const TPlace& a, const TPlace& b) { return std::less<const void*>()(a.first, b.first); });
}

std::int32_t TDrawIndex::PlaceOf(const void* object) const {
  FillPlaces();
  const auto it = std::lower_bound(Places.begin(), Places.end(), object, [](const TPlace& a, const void* key) {
    return std::less<const void*>()(a.first, key);
  });
  return it != Places.end() && it->first == object ? it->second : -1;
}

bool TDrawIndex::CollectNear(TPoint point, std::int64_t margin, std::int64_t pieceMargin, TPickScope& scope) const {
  if (Board == nullptr) return false;
  const TNetClass* nets = Board->GetNetSystem().AllNets();
  const TPCBComponentClass* components = Board->GetComponentSystem().AllComponents();
  FillPlaces();
  const TRect around = Grown(TRect{point.X, point.Y, point.X, point.Y}, margin);
  std::vector<std::int32_t> hits;
  Filing.Query(around, Scratch, hits);
  for (std::int32_t id : hits) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    if (u.Kind == TKind::Piece) continue;
    // A component is only checked here: the components come from the pick grid.
    if (!UnitThere(u)) return false;
    if (u.Kind != TKind::Net) continue;
    const TSingleNet* net = nets->GetNet(u.Owner);
    scope.Nets.push_back(u.Owner);
    if (u.Part == TPart::Track) {
      scope.Visit.insert(u.Sub);
      continue;
    }
    scope.Visit.insert(net);
    if (u.Part == TPart::Whole)
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) scope.Visit.insert(net->GetTrack(t));
  }
  Filing.Query(Grown(TRect{point.X, point.Y, point.X, point.Y}, pieceMargin), Scratch, hits);
  for (std::int32_t id : hits) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    if (u.Kind != TKind::Piece || u.Item < 0) continue;
    if (!UnitThere(u)) return false;
    scope.Visit.insert(u.Sub);
  }
  std::vector<std::int32_t> near;
  PickFiling.Query(around, Scratch, near);
  for (std::int32_t place : near) {
    if (components == nullptr || place >= components->GetComponentCount()) return false;
    const TPCBComponent* c = components->GetComponent(place);
    scope.Components.push_back(place);
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
      const TElecPad* pad = c->GetPad(p);
      scope.Visit.insert(pad);
      const std::int32_t net = PlaceOf(pad);
      if (net >= 0) scope.Nets.push_back(net);
    }
  }
  return true;
}

}  // namespace board
