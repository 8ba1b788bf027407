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
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

TRect NormalisedIndexBox(const TRect& r) {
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

TRect GrownIndexBox(const TRect& r, std::int64_t by) {
  return {Clamp(std::int64_t{r.Left} - by), Clamp(std::int64_t{r.Top} + by), Clamp(std::int64_t{r.Right} + by),
          Clamp(std::int64_t{r.Bottom} - by)};
}

// What a run of a contour's elements can cover when drawn: the ends of a line,
// the whole circle of an arc, grown by half the contour's width; the drawing
// layer grows each element by a few pixels more, which the query's margin covers.
TRect ContourBox(const TPCBBoardOutLine& contour, std::int32_t first, std::int32_t count) {
  // Side by side, as the union of each element's box (the runs are many: read
  // without a box made per element).
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  const std::int32_t end = std::min(first + count, contour.GetLineCount());
  for (std::int32_t i = first; i < end; ++i) {
    const TBasicLine* e = contour.GetLine(i);
    std::int32_t l, t, r, b;
    if (e->GetIsArc() == 1) {
      const TPoint c = e->GetCenterPoint();
      const std::int64_t radius = std::abs(std::int64_t{e->GetRadius()});
      l = Clamp(c.X - radius);
      t = Clamp(c.Y + radius);
      r = Clamp(c.X + radius);
      b = Clamp(c.Y - radius);
    } else {
      const TPoint s = e->GetStartPoint();
      const TPoint u = e->GetEndPoint();
      l = std::min(s.X, u.X);
      t = std::max(s.Y, u.Y);
      r = std::max(s.X, u.X);
      b = std::min(s.Y, u.Y);
    }
    if (!any) {
      left = l, top = t, right = r, bottom = b;
      any = true;
      continue;
    }
    left = std::min(left, l);
    top = std::max(top, t);
    right = std::max(right, r);
    bottom = std::min(bottom, b);
  }
  return GrownIndexBox(TRect{left, top, right, bottom}, std::abs(std::int64_t{contour.GetLineWidth()}) / 2 + 1);
}

// How a net is filed: drawn whole ("No Net"), with a unit of its shapes, or by its tracks alone.
std::uint8_t NetForm(const TSingleNet& net) { return net.GetNetID() == 0 ? 0 : net.HasShapes() ? 1 : 2; }

// Boxes filed again by refreshes beyond this many slow every query more than a build costs.
constexpr std::size_t kMostRefiled = 4096;

// Runs take(slice) for each slice of `count` units, the slices side by side and
// shared among a few threads when the units are many (a large board's units are
// read from memory far more than computed).
template <class Take>
std::size_t InSlices(std::size_t count, Take&& take) {
  constexpr std::size_t kPerThread = 16384;
  constexpr std::size_t kMostThreads = 4;
  const std::size_t threads = std::clamp<std::size_t>(count / kPerThread, 1, kMostThreads);
  RunInParallel(threads, static_cast<unsigned>(threads), [&take, count, threads](std::size_t t, unsigned) {
    take(t, count * t / threads, count * (t + 1) / threads);
  });
  return threads;
}

// The widest pen the drawing layer adds around a contour element, in world
// units of the current view, with room to spare.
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
  // The small boxes kept in place, side by side, the large ones moved out.
  std::size_t kept = 0;
  if (!Boxes.empty()) {
    TRect extent = Boxes.front();
    for (const TRect& b : Boxes) extent = Unite(extent, b);
    const double whole = (static_cast<double>(extent.Right) - extent.Left + 1) *
                         (static_cast<double>(extent.Top) - extent.Bottom + 1);
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
      const TRect b = Boxes[i];
      const double area = (static_cast<double>(b.Right) - b.Left + 1) * (static_cast<double>(b.Top) - b.Bottom + 1);
      if (area * kLargeShare > whole) {
        Large.push_back(Owners[i]);
        LargeBoxes.push_back(b);
      } else {
        Boxes[kept] = b;
        Owners[kept] = Owners[i];
        ++kept;
      }
    }
  }
  Boxes.resize(kept);
  Owners.resize(kept);
  Filed = std::move(Owners);
  std::sort(Always.begin(), Always.end());
  Always.erase(std::unique(Always.begin(), Always.end()), Always.end());
  Grid.Build(std::move(Boxes));
  LargeAtBuild = Large.size();
  Boxes = {};
  Owners = {};
}

bool TDrawIndex::TFiling::Refile(std::int32_t owner, const std::vector<TRect>& boxes, bool always) {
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

bool TDrawIndex::TFiling::Differs(std::int32_t owner, const std::vector<TRect>& boxes) const {
  const auto at = static_cast<std::size_t>(owner);
  if (at + 1 >= First.size()) return true;
  const auto from = static_cast<std::size_t>(First[at]), to = static_cast<std::size_t>(First[at + 1]);
  if (from == to || std::binary_search(Always.begin(), Always.end(), owner)) return false;
  return to - from != boxes.size() ||
         !std::equal(boxes.begin(), boxes.end(), FiledBoxes.begin() + static_cast<std::ptrdiff_t>(from),
                     [](const TRect& a, const TRect& b) {
                       return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
                     });
}

bool TDrawIndex::TFiling::Append(std::int32_t owner, const std::vector<TRect>& boxes, bool always) {
  if (First.empty() || static_cast<std::size_t>(owner) + 1 != First.size()) return false;
  if (always || std::any_of(boxes.begin(), boxes.end(), Odd)) {
    First.push_back(First.back());
    Always.push_back(owner);  // the last owner: the list stays ascending
    return Always.size() + Large.size() - LargeAtBuild <= kMostRefiled;
  }
  First.push_back(First.back() + static_cast<std::int32_t>(boxes.size()));
  for (const TRect& box : boxes) {
    Large.push_back(owner);
    LargeBoxes.push_back(box);
    FiledBoxes.push_back(box);
  }
  return Large.size() - LargeAtBuild <= kMostRefiled;
}

void TDrawIndex::TFiling::Query(const TRect& window, TBoxGrid::TScratch& scratch,
                                std::vector<std::int32_t>& owners) const {
  Grid.QueryUnordered(window, scratch, owners);
  for (std::int32_t& hit : owners) hit = Filed[static_cast<std::size_t>(hit)];
  for (std::size_t i = 0; i < Large.size(); ++i) {
    const TRect& b = LargeBoxes[i];
    if (b.Left <= window.Right && b.Right >= window.Left && b.Bottom <= window.Top && b.Top >= window.Bottom)
      owners.push_back(Large[i]);
  }
  owners.insert(owners.end(), Always.begin(), Always.end());
  if (owners.empty()) return;
  // Ascending, each once: a window over much of the board meets a good share of
  // all the owners (a zoom's new view, hundreds of thousands), which are put in
  // order by marking them rather than by a sort.
  const auto [least, most] = std::minmax_element(owners.begin(), owners.end());
  const std::size_t span = static_cast<std::size_t>(*most) + 1;
  if (*least >= 0 && owners.size() * 8 >= span) {
    Marks.assign(span, 0);
    for (const std::int32_t owner : owners) Marks[static_cast<std::size_t>(owner)] = 1;
    owners.clear();
    for (std::size_t i = 0; i < span; ++i)
      if (Marks[i] != 0) owners.push_back(static_cast<std::int32_t>(i));
    return;
  }
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
}

void TDrawIndex::Clear() {
  WindowQueried = false;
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
  NetTracks.clear();
  DrawingOrder = true;
  // The texts' boxes stay: each is taken again when its text differs.
  PickFiling.Clear();
  PickFilled = false;
}

void TDrawIndex::Add(const TUnit& unit, const std::vector<TRect>& boxes, bool always) {
  Units.push_back(unit);
  File(static_cast<std::int32_t>(Units.size()) - 1, boxes, always);
}

void TDrawIndex::File(std::int32_t id, const std::vector<TRect>& boxes, bool always) {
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

std::vector<TRect> TDrawIndex::PieceBoxes(std::size_t count) const {
  // The contours are only read.
  std::vector<TRect> boxes(count);
  InSlices(count, [this, &boxes](std::size_t, std::size_t from, std::size_t to) {
    std::vector<TRect> one;
    for (std::size_t id = from; id < to; ++id) {
      UnitBoxes(Units[id], one);
      boxes[id] = one.front();
    }
  });
  return boxes;
}

bool TDrawIndex::UnitBoxes(const TUnit& u, std::vector<TRect>& boxes) const {
  boxes.clear();
  switch (u.Kind) {
    case TKind::Piece: {
      // The pour as the board's list gives it (the unit stands at its place).
      TSmartCopper* pour = Board->GetSmartCopperSystem().GetSmartCopper(u.Owner);
      const TPCBBoardOutLine& contour =
          u.Item < 0 ? *pour->GetPourOutLine() : *static_cast<const TPCBBoardOutLine*>(u.Sub);
      boxes.push_back(ContourBox(contour, u.From, kElementRun));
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
  {
    // Room for the units: the runs of each pour's contours, each net's shapes
    // and tracks, each component.
    std::size_t units = 0;
    TSmartCopperSystem& pours = board.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      TSmartCopper* pour = pours.GetSmartCopper(i);
      units += 1;
      for (const auto& piece : pour->GetPieceList())
        units += static_cast<std::size_t>(piece->GetLineCount() / kElementRun + 1);
    }
    if (const TNetClass* nets = board.GetNetSystem().AllNets())
      for (std::int32_t i = 0; i < nets->GetNetCount(); ++i)
        units += static_cast<std::size_t>(nets->GetNet(i)->GetTrackCount()) + 1;
    if (const TPCBComponentClass* components = board.GetComponentSystem().AllComponents())
      units += static_cast<std::size_t>(components->GetComponentCount());
    Units.reserve(units);
    Filing.Boxes.reserve(units + units / 4);
    Filing.Owners.reserve(units + units / 4);
  }
  std::vector<TRect> boxes;
  const auto add = [&](const TUnit& unit) { Add(unit, boxes, UnitBoxes(unit, boxes)); };
  // The pours' units first, filed once their boxes are all taken.
  TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours.GetSmartCopper(i);
    TSmallCopperList& pieces = pour->GetPieceList();
    PieceCounts.push_back(static_cast<std::int32_t>(pieces.size()));
    const auto addRuns = [&](std::int32_t item, const TPCBBoardOutLine& contour, const void* sub) {
      ContourLines.push_back(contour.GetLineCount());
      for (std::int32_t first = 0; first < std::max(contour.GetLineCount(), 1); first += kElementRun)
        Units.push_back({.Kind = TKind::Piece, .Owner = i, .Item = item, .From = first, .Object = pour, .Sub = sub});
    };
    if (pieces.empty()) addRuns(-1, *pour->GetPourOutLine(), pour);
    for (std::size_t j = 0; j < pieces.size(); ++j) addRuns(static_cast<std::int32_t>(j), *pieces[j], pieces[j].get());
  }
  {
    const std::vector<TRect> runs = PieceBoxes(Units.size());
    for (std::size_t id = 0; id < runs.size(); ++id) {
      boxes.assign(1, runs[id]);
      File(static_cast<std::int32_t>(id), boxes, false);
    }
  }
  if (const TNetClass* nets = board.GetNetSystem().AllNets()) {
    NetCount = nets->GetNetCount();
    NetForms.assign(static_cast<std::size_t>(NetCount), 0);
    NetTracks.assign(static_cast<std::size_t>(NetCount), 0);
    for (std::int32_t i = 0; i < NetCount; ++i) AddNet(i, nets->GetNet(i), false, boxes);
  }
  // A component's pads and footprint are culled by its box, its texts each by
  // its own (a text not laid out yet keeps a box at the origin: filed apart from
  // the body, it does not stretch the component's box across the board); the
  // placeholder's pads (the free pads) by their boxes.
  if (const TPCBComponentClass* components = board.GetComponentSystem().AllComponents()) {
    ComponentCount = components->GetComponentCount();
    for (std::int32_t i = 0; i < ComponentCount; ++i) {
      const TPCBComponent* c = components->GetComponent(i);
      add({.Kind = TKind::Component, .Owner = i, .Object = c, .Sub = c});
    }
  }
  Filing.Build(static_cast<std::int32_t>(Units.size()));
}

bool TDrawIndex::AddNet(std::int32_t place, const void* object, bool appended, std::vector<TRect>& boxes) {
  // A net is culled by its own box, then its shapes and each track by theirs;
  // "No Net" draws its figures unculled and is drawn whole.
  const auto* net = static_cast<const TSingleNet*>(object);
  const std::uint8_t form = NetForm(*net);
  NetForms[static_cast<std::size_t>(place)] = form;
  NetTracks[static_cast<std::size_t>(place)] = form == 0 ? 0 : net->GetTrackCount();
  const auto add = [&](const TUnit& unit) {
    const bool always = UnitBoxes(unit, boxes);
    if (!appended) {
      Add(unit, boxes, always);
      return true;
    }
    Units.push_back(unit);
    return Filing.Append(static_cast<std::int32_t>(Units.size()) - 1, boxes, always);
  };
  if (form == 0) return add({.Kind = TKind::Net, .Owner = place, .Object = net, .Sub = net});
  if (form == 1 && !add({.Kind = TKind::Net, .Part = TPart::Shapes, .Owner = place, .Object = net, .Sub = net}))
    return false;
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
    if (!add({.Kind = TKind::Net, .Part = TPart::Track, .Owner = place, .Item = t, .Object = net, .Sub = net->GetTrack(t)}))
      return false;
  return true;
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
  WindowQueried = false;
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
  // The nets whose units no longer hold them: another form, another number of
  // tracks, or a unit whose net or track is no longer at its place. With the
  // number of tracks the same, every track unit at its place means the units
  // hold the net's tracks, each once.
  const TNetClass* nets = board.GetNetSystem().AllNets();
  std::vector<std::uint8_t> anew(static_cast<std::size_t>(NetCount), 0);
  for (std::int32_t i = 0; i < NetCount; ++i) {
    const TSingleNet* net = nets->GetNet(i);
    const std::uint8_t form = NetForms[static_cast<std::size_t>(i)];
    anew[static_cast<std::size_t>(i)] =
        NetForm(*net) != form || (form != 0 && net->GetTrackCount() != NetTracks[static_cast<std::size_t>(i)]);
  }
  // Every unit checked at its place and its boxes taken, on a few threads (the
  // board is only read, each component's text boxes kept by one): the units
  // whose boxes differ from those filed are filed again after.
  struct TSlice {
    std::vector<std::int32_t> Anew, Moved, PickMoved;
    bool Gone = false;
  };
  std::vector<TSlice> slices(4);
  InSlices(Units.size(), [&](std::size_t t, std::size_t from, std::size_t to) {
    TSlice& slice = slices[t];
    std::vector<TRect> boxes;
    for (std::size_t id = from; id < to && !slice.Gone; ++id) {
      const TUnit& u = Units[id];
      if (u.Dropped || (u.Kind == TKind::Net && anew[static_cast<std::size_t>(u.Owner)] != 0)) continue;
      if (!UnitThere(u)) {
        if (u.Kind == TKind::Net)
          slice.Anew.push_back(u.Owner);
        else
          slice.Gone = true;
        continue;
      }
      UnitBoxes(u, boxes);
      if (Filing.Differs(static_cast<std::int32_t>(id), boxes)) slice.Moved.push_back(static_cast<std::int32_t>(id));
      if (PickFilled && u.Kind == TKind::Component) {
        PickBoxesAt(u.Owner, u.Object, boxes);
        if (PickFiling.Differs(u.Owner, boxes)) slice.PickMoved.push_back(static_cast<std::int32_t>(id));
      }
    }
  });
  for (const TSlice& slice : slices) {
    if (slice.Gone) return false;
    for (const std::int32_t net : slice.Anew) anew[static_cast<std::size_t>(net)] = 1;
  }
  for (TUnit& u : Units)
    if (u.Kind == TKind::Net && !u.Dropped && anew[static_cast<std::size_t>(u.Owner)] != 0) {
      u.Dropped = true;
      DrawingOrder = false;
    }
  std::vector<TRect> boxes;
  for (const TSlice& slice : slices) {
    for (const std::int32_t id : slice.Moved) {
      const TUnit& u = Units[static_cast<std::size_t>(id)];
      if (u.Dropped) continue;
      const bool always = UnitBoxes(u, boxes);
      if (!Filing.Refile(id, boxes, always)) return false;
    }
    for (const std::int32_t id : slice.PickMoved) {
      const TUnit& u = Units[static_cast<std::size_t>(id)];
      PickBoxesAt(u.Owner, u.Object, boxes);
      if (!PickFiling.Refile(u.Owner, boxes, false)) return false;
    }
  }
  for (std::int32_t i = 0; i < NetCount; ++i)
    if (anew[static_cast<std::size_t>(i)] != 0 && !AddNet(i, nets->GetNet(i), true, boxes)) return false;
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
  // The units met by a window are kept until the next: the nets and the
  // components ask for the same one.
  std::vector<std::int32_t>& hits = WindowHits;
  if (view == nullptr) {
    WindowQueried = false;
    hits.clear();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Units.size()); ++i) hits.push_back(i);
  } else {
    TRect window = NormalisedIndexBox(*view);
    if (dc.StripMode == 1) window = Unite(window, NormalisedIndexBox(dc.StripWindow));
    const TRect query = GrownIndexBox(window, margin);
    if (!WindowQueried || query.Left != QueriedWindow.Left || query.Top != QueriedWindow.Top ||
        query.Right != QueriedWindow.Right || query.Bottom != QueriedWindow.Bottom) {
      Filing.Query(query, Scratch, hits);
      QueriedWindow = query;
      WindowQueried = true;
    }
  }
  Found.clear();
  for (std::int32_t id : hits)
    if (Units[static_cast<std::size_t>(id)].Kind == kind) Found.push_back(id);
}

bool TDrawIndex::DrawPours(std::uint8_t displayMode) const {
  if (!DrawingOrder) return Miss();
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
  // In the pour system's layer order (the deeper copper first), each pour's
  // pieces as found.
  std::stable_sort(Found.begin(), Found.end(), [&](std::int32_t a, std::int32_t b) {
    return TSmartCopperSystem::DrawRank(pours.GetSmartCopper(Units[static_cast<std::size_t>(a)].Owner)->GetLayer()) <
           TSmartCopperSystem::DrawRank(pours.GetSmartCopper(Units[static_cast<std::size_t>(b)].Owner)->GetLayer());
  });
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
    if (shown) pour->DrawPieceElements(u.Item, u.From, kElementRun, displayMode, 0, colour);
  }
  return true;
}

bool TDrawIndex::DrawNets(std::uint8_t target) const {
  if (!DrawingOrder) return Miss();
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
  if (!DrawingOrder) return Miss();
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

void TDrawIndex::PickBoxesAt(std::int32_t place, const void* component, std::vector<TRect>& boxes) const {
  const auto* c = static_cast<const TPCBComponent*>(component);
  boxes.clear();
  if (c->GetID() == 0) {
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) boxes.push_back(c->GetPad(p)->GetBox());
    return;
  }
  boxes.push_back(c->GetBox());
  const TPCBText* texts[2] = {&c->GetDesignator(), &c->GetComment()};
  for (std::size_t k = 0; k < 2; ++k) {
    const TPCBText& text = *texts[k];
    TTextBox& kept = TextBoxes[2 * static_cast<std::size_t>(place) + k];
    // The corners are made of these alone: the same values give the same box.
    if (!kept.Taken || kept.X != text.GetLocationX() || kept.Y != text.GetLocationY() ||
        kept.Width != text.GetBoxWidth() || kept.Height != text.GetBoxHeight() || kept.Rotation != text.GetRotation() ||
        kept.Mirror != text.GetMirror()) {
      const std::array<TPoint, 4> corners = text.GetCorners();
      TRect box{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
      for (const TPoint& p : corners) box = Unite(box, TRect{p.X, p.Y, p.X, p.Y});
      kept = {text.GetLocationX(), text.GetLocationY(), text.GetBoxWidth(), text.GetBoxHeight(), text.GetRotation(),
              text.GetMirror(), true, box};
    }
    boxes.push_back(kept.Box);
  }
}

void TDrawIndex::FillPickFiling() const {
  if (PickFilled || Board == nullptr) return;
  PickFilled = true;
  TakeNetPlaces();
  const TPCBComponentClass* components = Board->GetComponentSystem().AllComponents();
  if (components == nullptr) return;
  const std::int32_t count = components->GetComponentCount();
  TextBoxes.resize(2 * static_cast<std::size_t>(count));
  // The texts' boxes taken on a few threads (each component's by one), then filed.
  InSlices(static_cast<std::size_t>(count), [this, components](std::size_t, std::size_t from, std::size_t to) {
    std::vector<TRect> boxes;
    for (std::size_t i = from; i < to; ++i)
      PickBoxesAt(static_cast<std::int32_t>(i), components->GetComponent(static_cast<std::int32_t>(i)), boxes);
  });
  PickFiling.Boxes.reserve(3 * static_cast<std::size_t>(count));
  PickFiling.Owners.reserve(3 * static_cast<std::size_t>(count));
  std::vector<TRect> boxes;
  for (std::int32_t i = 0; i < count; ++i) {
    PickBoxesAt(i, components->GetComponent(i), boxes);
    for (const TRect& box : boxes) {
      if (Odd(box)) {
        PickFiling.Always.push_back(i);
        continue;
      }
      PickFiling.Boxes.push_back(box);
      PickFiling.Owners.push_back(i);
    }
  }
  PickFiling.Build(count);
}

void TDrawIndex::TakeNetPlaces() const {
  NetPlaces.clear();
  if (const TNetClass* nets = Board->GetNetSystem().AllNets()) {
    NetPlaces.reserve(static_cast<std::size_t>(nets->GetNetCount()));
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) NetPlaces.emplace_back(nets->GetNet(i)->GetNetID(), i);
    std::sort(NetPlaces.begin(), NetPlaces.end());
  }
}

void TDrawIndex::AddPadNets(const std::vector<const void*>& pads, TPickScope& scope) const {
  const TNetClass* nets = Board->GetNetSystem().AllNets();
  if (nets == nullptr || pads.empty()) return;
  const std::int32_t count = nets->GetNetCount();
  // A pad is listed by the net of its number; a pad that net does not list (or
  // no net of that number found at its place) is looked for in every net.
  std::vector<const void*> elsewhere;
  for (const void* object : pads) {
    const auto* pad = static_cast<const TElecPad*>(object);
    const std::int32_t id = pad->GetNetID();
    const auto it = std::lower_bound(NetPlaces.begin(), NetPlaces.end(), std::pair<std::int32_t, std::int32_t>{id, INT32_MIN});
    std::int32_t place = it != NetPlaces.end() && it->first == id ? it->second : -1;
    if (place >= count || (place >= 0 && nets->GetNet(place)->GetNetID() != id)) place = -1;
    if (place >= 0) {
      const TPadRefs& listed = nets->GetNet(place)->GetPadList();
      if (std::find(listed.begin(), listed.end(), pad) != listed.end()) {
        scope.Nets.push_back(place);
        continue;
      }
    }
    elsewhere.push_back(pad);
  }
  if (elsewhere.empty()) return;
  std::sort(elsewhere.begin(), elsewhere.end(), std::less<const void*>());
  for (std::int32_t i = 0; i < count; ++i)
    for (const TElecPad* pad : nets->GetNet(i)->GetPadList())
      if (std::binary_search(elsewhere.begin(), elsewhere.end(), static_cast<const void*>(pad), std::less<const void*>())) {
        scope.Nets.push_back(i);
        break;
      }
  // The nets may have been numbered or placed anew since the places were taken.
  TakeNetPlaces();
}

bool TDrawIndex::CollectNear(TPoint point, std::int64_t margin, std::int64_t pieceMargin, TPickScope& scope) const {
  if (Board == nullptr) return false;
  const TNetClass* nets = Board->GetNetSystem().AllNets();
  const TPCBComponentClass* components = Board->GetComponentSystem().AllComponents();
  FillPickFiling();
  const TRect around = GrownIndexBox(TRect{point.X, point.Y, point.X, point.Y}, margin);
  std::vector<std::int32_t> hits;
  Filing.Query(around, Scratch, hits);
  for (std::int32_t id : hits) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    if (u.Kind == TKind::Piece || u.Dropped) continue;
    // A component is only checked here: the components come from the pick grid.
    if (!UnitThere(u)) return false;
    if (u.Kind != TKind::Net) continue;
    const TSingleNet* net = nets->GetNet(u.Owner);
    scope.Nets.push_back(u.Owner);
    if (u.Part == TPart::Track) {
      scope.Take(u.Sub);
      continue;
    }
    scope.Take(net);
    if (u.Part == TPart::Whole)
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) scope.Take(net->GetTrack(t));
  }
  Filing.Query(GrownIndexBox(TRect{point.X, point.Y, point.X, point.Y}, pieceMargin), Scratch, hits);
  for (std::int32_t id : hits) {
    const TUnit& u = Units[static_cast<std::size_t>(id)];
    if (u.Kind != TKind::Piece || u.Item < 0) continue;
    if (!UnitThere(u)) return false;
    scope.Take(u.Sub);
  }
  std::vector<std::int32_t> near;
  PickFiling.Query(around, Scratch, near);
  std::vector<const void*> pads;
  for (std::int32_t place : near) {
    if (components == nullptr || place >= components->GetComponentCount()) return false;
    const TPCBComponent* c = components->GetComponent(place);
    scope.Components.push_back(place);
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
      const TElecPad* pad = c->GetPad(p);
      scope.Take(pad);
      pads.push_back(pad);
    }
  }
  AddPadNets(pads, scope);
  return true;
}

}  // namespace board
