/*
 * Turns the surroundings of a copper pour into obstacles and has the pour filled around them. The
 * outline is first checked and normalised, then CollectObstacles walks the nearby board objects
 * kind by kind and passes them to helpers that grow them by clearance plus half the pour's width;
 * the fill then runs on a copy that is assigned back. PreparePour and FillPour do this for one
 * pour, in that order, RepourAll works through a list with inner pours first, and RepourBoard runs
 * pours in parallel against fixed views of their neighbours. A TPourContext carries the state of
 * one collection through the helpers.
 */
#include "board/model/document/DealSmartCopper.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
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

// One mil in board units, so lengths count ten-thousandths of a mil. Check obstacles are built
// with this much less clearance than the obstacles they go with.
constexpr std::int32_t kDealMil = 10000;
// Ten mils. Stands in where a rule gives no clearance or zero, and is the least clearance kept
// from a plane.
constexpr std::int32_t kDealFallbackClearance = 100000;
// The link number under which nets and components hold their TPolygonConnect rule. The static
// casts on GetLink depend on this number and that type belonging together.
constexpr std::uint8_t kPolygonConnectLink = 16;
constexpr std::uint8_t kDealClearanceToOutlineLink = 13;

// Both ends count. PreparePour and RepourBoard collect obstacles just for these layers; a pour on
// another layer is filled without them.
bool IsCopperLayer(std::int32_t layer) { return layer >= 1 && layer <= kBottomLayer; }

// Y grows upwards, so Top is the larger value. Boxes that merely touch count as overlapping, which
// keeps the quick tests on the cautious side.
bool BoxesOverlap(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && b.Left <= a.Right && a.Bottom <= b.Top && b.Bottom <= a.Top;
}

// The reach is 64 bits wide, so the sums are formed without overflow and then clamped to the
// 32-bit range. The fields go in the order left, top, right, bottom.
TRect GrownDealBox(const TRect& box, std::int64_t reach) {
  return {platform::ClampToInt32(box.Left - reach), platform::ClampToInt32(box.Top + reach),
          platform::ClampToInt32(box.Right + reach), platform::ClampToInt32(box.Bottom - reach)};
}

}  // namespace

// What the other pours and the planes look like to each pour of a board
// re-pour, fixed on the window thread before the collections run at once. A
// pour prepared one after the other sees the pours before it prepared (their
// outlines normalised) and those after it as they were; the views keep both.
struct TDealSmartCopper::TPourViews {
  // A pour's own fields, so that the collections need not read a pour whose
  // result may be taken over meanwhile.
  struct TPour {
    // Nil for an empty place in the board's list. Readers test this first, because such a place
    // has no outline in Before or After either.
    TSmartCopper* Pour = nullptr;
    std::int32_t Id = 0, Layer = 0, NetId = 0, Width = 0;
  };
  struct TOutline {
    std::unique_ptr<TPCBBoardOutLine> Outline;  // a copy with its vertex list built
    // Starts as crossing, so a view that was not filled in is passed over like an outline that
    // cannot be used.
    bool SelfCrossing = true;
    TRect Box{0, 0, 0, 0};  // of the vertices
  };
  // By position in the board's pour list.
  std::vector<TPour> Pours;
  // Before holds the outlines as found, After those left by BeginPreparation. After is filled just
  // where Prepared is 1.
  std::vector<TOutline> Before, After;
  std::vector<std::uint8_t> Prepared;
  // By position in the plane list: whether the plane's outline crosses itself
  // (asked once, on the window thread, with its vertices built there).
  std::vector<std::uint8_t> PlaneCrossing;

  static TPour Fields(TSmartCopper* pour) {
    if (pour == nullptr) return {};
    return {pour, pour->GetId(), pour->GetLayer(), pour->GetNetId(), pour->GetTrackWidth()};
  }
  // Works on a copy, so a later change to the pour on the board does not reach the view. Vertices
  // and box are built here once, and the workers then only read them.
  static TOutline Of(const TPCBBoardOutLine& outline) {
    TOutline view;
    view.Outline = std::make_unique<TPCBBoardOutLine>();
    view.Outline->Assign(&outline);
    TPoint at{0, 0};
    view.SelfCrossing = FindSelfCrossing(*view.Outline, at);
    BuildVertices(*view.Outline);
    view.Box = BoxOfPoints(view.Outline->GetVertices());
    return view;
  }
  // Picks the outline that pour number `by` would meet in a one-after-the-other run. With by = 3,
  // pour 1 is seen as After[1] if it was prepared and as Before[1] if it was refused, while pour 5
  // is seen as Before[5].
  const TOutline& Seen(std::int32_t pour, std::int32_t by) const {
    const auto k = static_cast<std::size_t>(pour);
    return pour < by && Prepared[k] != 0 ? After[k] : Before[k];
  }
};

// What one collection reads over and over: the pour, its net, its width and
// the box and vertices of its outline that every obstacle is tested against;
// the sources and the views it reads; and its own work state (the vias that
// track outlines took in, the clearances asked for, the pours to clear).
struct TDealSmartCopper::TPourContext {
  TSmartCopper& Pour;
  const TPourSources& Sources;
  TBoxGrid::TScratch& Scratch;
  const TPourViews* Views = nullptr;  // nil: other pours and planes are read from the board
  std::int32_t Self = -1;             // the pour's position in the board's pour list, for the views
  std::int32_t Layer = 0;
  std::int32_t NetID = 0;
  const TSingleNet* PourNet = nullptr;
  std::int32_t Width = 0;
  TRect Box{0, 0, 0, 0};
  // Written by AddTrackObstacles and read by AddTrackViaObstacle, so a track has to be handled
  // before its vias. A track without an entry has had no via taken in.
  std::unordered_map<const TTrack*, std::vector<std::uint8_t>> ViaMarks;
  std::unordered_map<std::int32_t, std::int32_t> Clearances;  // by the net's position in All Nets
  // Filled by AddPourObstacles with pours that this one lies inside of. The collection itself
  // leaves their copper alone; the caller decides what to do with the list.
  std::vector<TSmartCopper*> Cleared;

  TPourContext(TSmartCopper& pour, const TPourSources& sources, TBoxGrid::TScratch& scratch)
      : Pour(pour), Sources(sources), Scratch(scratch) {}

  // The list must have been built by BuildVertices beforehand; this just returns it.
  const std::vector<TPoint>& Vertices() { return Pour.GetOutLine()->GetVertices(); }
  // The cheap test first: an obstacle whose box misses the outline's box cannot
  // cross it.
  bool Crosses(TObstacle& obstacle) {
    BuildVertices(obstacle);
    return CrossesBuilt(obstacle);
  }
  // The same for an obstacle whose vertex list is built already.
  bool CrossesBuilt(const TObstacle& obstacle) {
    const std::vector<TPoint>& a = obstacle.GetVertices();
    const std::vector<TPoint>& b = Vertices();
    // The lengths go on as size minus one, so an empty or one-point list would be passed as -1 or
    // 0 and is turned away here.
    if (a.size() < 2 || b.size() < 2) return false;
    if (!BoxesOverlap(BoxOfPoints(a), Box)) return false;
    return IsPolygonCrossPolygon(a.data(), static_cast<std::int32_t>(a.size()) - 1, b.data(),
                                 static_cast<std::int32_t>(b.size()) - 1) != 0;
  }
  // Whether a box grown by `reach` can reach the outline at all.
  bool Near(const TRect& box, std::int64_t reach) const { return BoxesOverlap(GrownDealBox(box, reach), Box); }
  // Adds the obstacle built with the clearance when it crosses the pour, then
  // the same built with 1 mil less as its check obstacle. False when dropped.
  template <class Build>
  bool AddWithCheck(std::int32_t clearance, const Build& build) {
    // The builder is called twice, with 100000 and then 90000 for a ten-mil clearance. Copper
    // lying exactly at the clearance therefore stays a mil outside the check obstacle.
    TObstacle obstacle;
    build(obstacle, clearance);
    if (!Crosses(obstacle)) return false;
    Pour.AddObstacle(&obstacle);
    TObstacle check;
    build(check, clearance - kDealMil);
    Pour.AddCheckObstacle(&check);
    return true;
  }
  // The grown shape becomes copper of the pour.
  void AddPiece(const TObstacle& obstacle) {
    // The qualified Assign copies just the outline part of the obstacle, as a piece of copper has
    // no use for the rest.
    TSmallCopper piece;
    piece.TPCBBoardOutLine::Assign(&obstacle);
    Pour.AddSmallCopper(&piece);
  }
  // Returns 0 for a track that has no entry. An entry is sized to the track's via count, so `via`
  // must be an index into that track's vias.
  std::uint8_t ViaMark(const TTrack& track, std::int32_t via) const {
    const auto it = ViaMarks.find(&track);
    return it != ViaMarks.end() ? it->second[static_cast<std::size_t>(via)] : 0;
  }
};

std::int32_t TDealSmartCopper::GetNetClearance(const TSingleNet* net, const TSingleNet* pourNet,
                                               std::int32_t n0) const {
  // A net that cannot be found gets the fallback, so an object without a known net still keeps its
  // distance.
  if (net == nullptr) return kDealFallbackClearance;
  std::int32_t gap = 0;
  // Within the pour's own net the gap comes from the net's own link, as a pair rule needs two
  // nets. A result of 0 from either way is replaced by the fallback below, so callers get a
  // nonzero clearance.
  if (net->GetNetID() == n0) {
    gap = LastLinkedGap(*net, 0);
  } else if (Database != nullptr) {
    gap = Database->GetNetPairClearance(pourNet, net);
  }
  return gap == 0 ? kDealFallbackClearance : gap;
}

// The net's own rule goes before the default of the rule set. The result may be nil, and callers
// then use fixed values.
const TPolygonConnect* TDealSmartCopper::NetPolygonConnect(const TSingleNet* net) const {
  if (net != nullptr)
    if (const auto* rule = static_cast<const TPolygonConnect*>(net->GetLink(kPolygonConnectLink))) return rule;
  return Database != nullptr ? Database->GetDesignRuleSet().GetDefaultPolygonConnect() : nullptr;
}

// First step of PreparePour and RepourBoard. It returns false before anything on the pour has
// changed, so a refused pour keeps its old copper. On success the pour is left erased on screen,
// without pieces or obstacles, and with both outlines clockwise and their vertex lists built.
bool TDealSmartCopper::BeginPreparation(TSmartCopper& pour) {
  TPoint at{0, 0};
  if (FindSelfCrossing(*pour.GetPourOutLine(), at)) {
    const std::int32_t unit = Database->GetUnitScale();
    const std::string units = Database->GetUnitText();
    // The place found is given in the user's unit; integer division drops the fraction, so 25999
    // with a unit of 10000 is shown as 2.
    const std::string text = "Sorroy  SmartCopper OutLine Cross Error ,Can not SmartCopper!Location: X= " +
                             platform::IntToStr(at.X / unit) + units + ", " + "Location: Y= " +
                             platform::IntToStr(at.Y / unit) + units + ", ";
    platform::ShowMessageBox(text, "", platform::MsgIcon::Question, platform::MsgButtons::OK);
    return false;
  }
  // The vertices are built last, because removing lines and turning the direction both change what
  // the list is made from.
  for (TPCBBoardOutLine* contour : {pour.GetOutLine(), pour.GetPourOutLine()}) {
    contour->RemoveZeroLength();
    contour->MakeClockwise(0);
    BuildVertices(*contour);
  }
  // Erasing draws the pour as it stands in the background colour, so it has to come before the
  // pieces are deleted.
  DrawPour(&pour, 0);
  pour.DeleteSmallCoppers();
  pour.DeleteObstacles();
  pour.ClearWorkLists();
  return true;
}

// Gives the one width for which shared sources are built, so that they suit the widest pour using
// them. Nil entries are passed over and an empty list gives 0.
std::int32_t TDealSmartCopper::WidestPour(const std::vector<TSmartCopper*>& pours) {
  std::int32_t widest = 0;
  for (const TSmartCopper* pour : pours)
    if (pour != nullptr) widest = std::max(widest, pour->GetTrackWidth());
  return widest;
}

// Leaves the collected obstacles and work lists on the pour itself, where FillPour picks them up.
// Returns 0 when the outline crosses itself and 1 otherwise, including the case of no pour or no
// database, where nothing is done.
std::uint8_t TDealSmartCopper::PreparePour(TSmartCopper* pour, const TRun_SmartCopper::TProgress* progress,
                                           std::vector<std::int32_t>* cleared, const TClearing* clearing) {
  if (pour == nullptr || Database == nullptr) return 1;
  if (!BeginPreparation(*pour)) return 0;
  if (IsCopperLayer(pour->GetLayer())) {
    const TPourSources sources(*Database, pour->GetTrackWidth());
    TBoxGrid::TScratch scratch;
    TPourContext ctx(*pour, sources, scratch);
    CollectObstacles(ctx, progress);
    // Clearing waits until the collection is finished, so the other pours stay unchanged while
    // they are being read.
    for (TSmartCopper* other : ctx.Cleared) {
      // Only a pour that had copper is named to be poured again: one left
      // unpoured (answered No, or never poured) stays so.
      const bool hadCopper = other->GetSmallCopperCount() > 0;
      // The callback runs before the copper goes, so it still finds the pieces, for instance to
      // erase them.
      if (hadCopper && clearing != nullptr && *clearing) (*clearing)(*other);
      other->ClearObstacles();
      other->ClearSmallCoppers();
      if (cleared != nullptr && hadCopper) cleared->push_back(other->GetId());
    }
  }
  return 1;
}

// Expects a copy that already holds its obstacles and work lists. They are dropped after the fill,
// so assigning the copy back does not bring them onto the board.
void TDealSmartCopper::FillPourCopy(TRun_SmartCopper& copy, const TRun_SmartCopper::TProgress* progress) {
  const bool copper = IsCopperLayer(copy.GetLayer());
  // Obstacles are collected for copper layers alone, so other layers have nothing to tidy up. The
  // arcs are cleaned before the crossings, and both before the fill reads the obstacles.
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

// Second step after PreparePour. The pour on the board is replaced in one go by the finished copy,
// so it is not seen half filled.
void TDealSmartCopper::FillPour(TSmartCopper* pour, const TRun_SmartCopper::TProgress* progress,
                                std::uint8_t redraw) {
  if (pour == nullptr || Database == nullptr) return;
  TRun_SmartCopper copy;
  copy.Assign(pour);
  // The work lists are handed over by a call of their own, separate from Assign; without it the
  // fill would lack what the preparation gathered.
  copy.TakeWorkLists(*pour);
  FillPourCopy(copy, progress);
  pour->Assign(&copy);
  if (redraw == 1) DrawPour(pour, 1);
}

// With redraw 1 the pour is drawn in its layer's colour. Otherwise it is painted over in the board
// area colour, by lending that colour to the layer for the time of drawing.
void TDealSmartCopper::DrawPour(TSmartCopper* pour, std::uint8_t redraw) {
  if (Database == nullptr || pour == nullptr) return;
  TLayer* layer = Database->GetLayerStack().GetLayer(pour->GetLayer());
  if (layer == nullptr) return;
  if (redraw == 1) {
    for (const std::uint8_t target : {std::uint8_t{0}, std::uint8_t{1}}) pour->Draw(target, 0);
    return;
  }
  // The layer's colour is shared by whatever else lies on it, so it must be put back before
  // leaving; a return added between here and the last line would have to restore it too.
  const TColorValue kept = layer->GetColor();
  const TColorValue area = Database->GetSystemColor().GetBoardAreaColor();
  layer->SetColor(area);
  for (const std::uint8_t target : {std::uint8_t{0}, std::uint8_t{1}}) {
    pour->Draw(target, 0);
    // Both outlines are painted over separately, in addition to what Draw covers.
    pour->GetOutLine()->DrawInColor(target, 1, 0, area, 0, 1);
    pour->GetPourOutLine()->DrawInColor(target, 1, 0, area, 0, 1);
  }
  layer->SetColor(kept);
}

// Works in three stages: prepare the pours and record views on the calling thread, settle the
// questions about planes, then collect and fill in parallel. The stages must not overlap, since
// the workers read views and planes without locking.
void TDealSmartCopper::RepourBoard(unsigned threads) {
  if (Database == nullptr) return;
  TSmartCopperSystem& system = Database->GetSmartCopperSystem();
  const std::int32_t count = system.GetSmartCopperCount();
  std::vector<TSmartCopper*> pours(static_cast<std::size_t>(count));
  TPourViews views;
  views.Pours.resize(pours.size());
  views.Before.resize(pours.size());
  views.After.resize(pours.size());
  views.Prepared.assign(pours.size(), 0);
  // On this thread, in board order: the refusals with their messages, the
  // erasing, and what each pour will look like to the others.
  std::vector<std::int32_t> ready;
  std::vector<TSmartCopper*> copper;
  for (std::int32_t i = 0; i < count; ++i) {
    TSmartCopper* pour = system.GetSmartCopper(i);
    pours[static_cast<std::size_t>(i)] = pour;
    views.Pours[static_cast<std::size_t>(i)] = TPourViews::Fields(pour);
    if (pour == nullptr) continue;
    // Taken before BeginPreparation, which changes the outline in place. The After view follows
    // once it has succeeded.
    views.Before[static_cast<std::size_t>(i)] = TPourViews::Of(*pour->GetPourOutLine());
    // A refused pour keeps its copper and gets no After view. Its outline crosses itself, so the
    // other pours pass over it as an obstacle.
    if (!BeginPreparation(*pour)) continue;
    views.After[static_cast<std::size_t>(i)] = TPourViews::Of(*pour->GetPourOutLine());
    views.Prepared[static_cast<std::size_t>(i)] = 1;
    ready.push_back(i);
    if (IsCopperLayer(pour->GetLayer())) copper.push_back(pour);
  }
  // The planes the collections will ask about, asked once here: whether their
  // outlines cross themselves, and their vertex lists.
  TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
  const TNetClass* all = Database->GetNetSystem().FindClassByID(0);
  // Everything starts as 1, meaning crossing, which makes AddPlaneObstacles skip the plane. Just
  // the planes asked about below can turn to 0.
  views.PlaneCrossing.assign(static_cast<std::size_t>(planes.GetPlaneCount()), 1);
  std::vector<std::uint8_t> asked(views.PlaneCrossing.size(), 0);
  for (const TSmartCopper* pour : copper) {
    // A pour whose net is not in the class asks about no plane, since AddPlaneObstacles returns at
    // once for it.
    if (all == nullptr || all->FindNetByID(pour->GetNetId()) == nullptr) continue;
    for (std::int32_t k = 0; k < planes.GetPlaneCount(); ++k) {
      const TPCBSplitMixPlane* plane = planes.GetPlane(k);
      // These conditions mirror the filter in AddPlaneObstacles. If that one let through a plane
      // left out here, the plane would still read as crossing and give no obstacle, so both have
      // to change together.
      if (plane == nullptr || asked[static_cast<std::size_t>(k)] != 0 || plane->GetOutlineNumber() == pour->GetId() ||
          plane->GetLayer() != pour->GetLayer() || (pour->GetNetId() != 0 && plane->GetNetId() == pour->GetNetId()))
        continue;
      asked[static_cast<std::size_t>(k)] = 1;
    }
  }
  for (std::int32_t k = 0; k < planes.GetPlaneCount(); ++k) {
    if (asked[static_cast<std::size_t>(k)] == 0) continue;
    TPCBSplitMixPlane& plane = *planes.GetPlane(k);
    TPoint at{0, 0};
    const bool crossing = FindSelfCrossing(plane, at);
    views.PlaneCrossing[static_cast<std::size_t>(k)] = crossing ? 1 : 0;
    // The workers read the plane's vertices without building them, so the list must be there by
    // now. A plane that crosses itself or has an unknown net is dropped before its vertices are
    // looked at.
    if (!crossing && Database->FindNetById(plane.GetNetId()) != nullptr) BuildVertices(plane);
  }

  // Then each pour on a copy of its own, the board only read: its obstacles
  // collected into a stand-in for the pour (as a preparation of the pour itself
  // would hold them), the fill run on a copy of that which takes its work
  // lists over. The results are taken over in board order as soon as all
  // before them are there, so that few wait at a time; nothing reads a pour
  // once its own work has begun.
  const TPourSources sources(*Database, WidestPour(copper));
  std::vector<TBoxGrid::TScratch> scratch(ParallelWorkers(ready.size(), threads));
  // Sized before the run starts, so a worker fills its own slot without moving the others. An
  // empty slot means that this pour is not finished yet.
  std::vector<std::unique_ptr<TRun_SmartCopper>> results(ready.size());
  std::mutex taking;
  std::size_t taken = 0;
  bool committing = false;
  RunInParallel(ready.size(), threads, [&](std::size_t k, unsigned worker) {
    const std::int32_t i = ready[k];
    TSmartCopper& pour = *pours[static_cast<std::size_t>(i)];
    auto copy = std::make_unique<TRun_SmartCopper>();
    // The pour's count of pieces once prepared: it numbers the pieces it
    // receives from the copy.
    std::int32_t counted = pour.GetPieceCounter();
    if (IsCopperLayer(pour.GetLayer())) {
      TRun_SmartCopper prepared;
      prepared.Assign(&pour);
      TPourContext ctx(prepared, sources, scratch[worker]);
      // With the views set, the helpers take other pours and plane crossings from here and do not
      // build vertex lists on shared objects.
      ctx.Views = &views;
      ctx.Self = i;
      CollectObstacles(ctx, nullptr);
      // The pours this one lies inside of would be cleared here; each of them
      // is prepared in this run too and takes its own result over, so clearing
      // them would change nothing.
      copy->Assign(&prepared);
      copy->TakeWorkLists(prepared);
      counted = prepared.GetPieceCounter();
    } else {
      copy->Assign(&pour);
    }
    FillPourCopy(*copy, nullptr);
    // The pour as it will be once it has received the copy, its pieces copied
    // and numbered on from its count here, so that taking it over only moves
    // them.
    auto result = std::make_unique<TRun_SmartCopper>();
    // The count has to be set before Assign, which numbers the copied pieces on from it.
    result->SetPieceCounter(counted);
    result->Assign(copy.get());
    // Frees the working copy before waiting for a turn, so that a finished pour holds one result
    // in memory and not two.
    copy.reset();
    {
      const std::lock_guard<std::mutex> lock(taking);
      results[k] = std::move(result);
      // Storing the result and looking at `committing` happen under one lock. A worker that leaves
      // here can rely on the active one finding its result, since that one gives up its role under
      // the same lock.
      if (committing) return;
      committing = true;
    }
    // One worker at a time takes the results over, in board order, outside the
    // lock; the others go on meanwhile.
    for (;;) {
      std::size_t next = 0;
      {
        const std::lock_guard<std::mutex> lock(taking);
        // Stops at the first gap. If pours 0, 1 and 3 are done, 0 and 1 are taken over and 3 waits
        // until the worker that finishes 2 goes on from there.
        if (taken == results.size() || results[taken] == nullptr) {
          committing = false;
          return;
        }
        next = taken++;
        result = std::move(results[next]);
      }
      TSmartCopper& target = *pours[static_cast<std::size_t>(ready[next])];
      // The pieces are moved out and the list emptied before Assign, so Assign copies none of
      // them. They are then moved into the target with the numbers they already have.
      TSmallCopperList pieces = std::move(result->GetPieceList());
      result->GetPieceList().clear();
      target.Assign(result.get());
      target.GetPieceList() = std::move(pieces);
      result.reset();
    }
  });
}

// Pours that hold an unpoured one wait for it. This matters because collecting for an inner pour
// clears the copper of the outer one, so an outer pour done first would lose its fill again.
void TDealSmartCopper::RepourAll(const std::vector<TSmartCopper*>& list) {
  if (Database == nullptr || list.empty()) return;
  // Built once for the whole list, so pads, tracks and the like are gathered a single time; the
  // copper of other pours is not part of it.
  const TPourSources sources(*Database, WidestPour(list));
  std::vector<TSmartCopper*> working = list;
  while (!working.empty()) {
    TSmartCopper* next = TakeNextPour(working, list);
    // Reached when the rest is nil or each pour left holds an unpoured one, for example two
    // holding each other. Each turn before that removed one entry, so the loop ends.
    if (next == nullptr) break;
    RepourOne(*next, list, sources);
  }
  // The rest is poured without regard to what it holds, from the back of the list. Nil entries are
  // dropped here too.
  while (!working.empty()) {
    if (working.back() != nullptr) RepourOne(*working.back(), list, sources);
    working.pop_back();
  }
}

// Returns the first pour that holds no unpoured pour of another net and removes it from `working`.
// The test looks at the full `list`, not at what is left of it.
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

// Prepares and fills in one go on a copy. Unlike PreparePour it shows no message and erases
// nothing on screen.
void TDealSmartCopper::RepourOne(TSmartCopper& pour, const std::vector<TSmartCopper*>& list,
                                 const TPourSources& sources) {
  TRun_SmartCopper copy;
  copy.Assign(&pour);
  copy.DeleteSmallCoppers();
  copy.DeleteObstacles();
  // The copy's outlines get the same treatment as in BeginPreparation, because the collection
  // reads their vertex lists.
  for (TPCBBoardOutLine* contour : {copy.GetOutLine(), copy.GetPourOutLine()}) {
    contour->RemoveZeroLength();
    contour->MakeClockwise(0);
    BuildVertices(*contour);
  }
  TBoxGrid::TScratch scratch;
  // Without views the other pours are read straight from the board, so each pour meets the results
  // of those done before it. That is why these calls run one after the other.
  TPourContext ctx(copy, sources, scratch);
  CollectObstacles(ctx, nullptr);
  for (TSmartCopper* other : ctx.Cleared) {
    other->ClearObstacles();
    other->ClearSmallCoppers();
  }
  // Has to come after the collection and before the cleaning, so that the obstacles from the list
  // are cleaned along with the rest.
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

// Adds the outlines of the list's pours on the same layer but of another net. A pour on net 0 gets
// none here.
void TDealSmartCopper::AddListPourObstacles(TSmartCopper& copy, const std::vector<TSmartCopper*>& list) {
  const TSingleNet* net = Database->FindNetById(copy.GetNetId());
  if (net == nullptr) return;
  for (TSmartCopper* other : list) {
    if (other == nullptr || other->GetId() == copy.GetId() || other->GetLayer() != copy.GetLayer() ||
        copy.GetNetId() == 0 || copy.GetNetId() == other->GetNetId())
      continue;
    TRun_SmartCopper probe;
    probe.Assign(other);
    // 0 means the two are apart and 2 that the copy lies inside the other pour; in neither case
    // does the other pour take up room in the copy.
    const std::uint8_t relation = probe.RelatePours(&copy);
    if (relation == 0 || relation == 2) continue;
    const TSingleNet* otherNet = Database->FindNetById(other->GetNetId());
    if (otherNet == nullptr) continue;
    const std::int32_t clearance =
        otherNet == net ? LastLinkedGap(*otherNet, 0) : Database->GetNetPairClearance(net, otherNet);
    TObstacle grown;
    grown.TPCBBoardOutLine::Assign(other->GetPourOutLine());
    // The outlines are centre lines of strokes, so half of each width is added. With a clearance
    // of 100000 and widths of 80000 and 120000 the outline grows by 200000.
    if (grown.Grow(clearance + (copy.GetTrackWidth() + other->GetTrackWidth()) / 2) != 1) continue;
    BuildVertices(grown);
    copy.AddObstacle(&grown);
  }
}

// Reads the objects found near the pour in one pass: `at` moves on through the ids and each loop
// takes the run of kinds it knows. This depends on the query returning them ordered by kind in the
// sequence of the loops, and by net within the first group.
void TDealSmartCopper::CollectObstacles(TPourContext& ctx, const TRun_SmartCopper::TProgress* progress) {
  using TKind = TPourSources::TKind;
  TSmartCopper& pour = ctx.Pour;
  ctx.Layer = pour.GetLayer();
  ctx.NetID = pour.GetNetId();
  ctx.Width = pour.GetTrackWidth();
  ctx.Box = BoxOfPoints(ctx.Vertices());
  const TNetClass* all = ctx.Sources.GetNets();
  // Without the class of all nets nothing can be looked up, so the pour is left without obstacles.
  if (all == nullptr) return;
  ctx.PourNet = all->FindNetByID(ctx.NetID);
  // Every test below reaches at most a clearance and the pour's width beyond an
  // object's box, so the objects farther away can be passed over unasked.
  std::vector<std::int32_t> ids;
  ctx.Sources.Query(GrownDealBox(ctx.Box, ctx.Sources.GetClearanceBound() + std::llabs(std::int64_t{ctx.Width}) + kDealMil + 1),
                    ctx.Scratch, ids);
  std::size_t at = 0;
  const auto source = [&](std::size_t k) -> const TPourSources::TSource& { return ctx.Sources.GetSource(ids[k]); };
  const auto clearance = [&](std::int32_t position, const TSingleNet& net) {
    // A net's clearance is worked out at its first object and then reused. The 0 put in by emplace
    // is replaced at once, and real answers are nonzero.
    auto [it, fresh] = ctx.Clearances.emplace(position, 0);
    if (fresh) it->second = GetNetClearance(&net, ctx.PourNet, ctx.NetID);
    return it->second;
  };
  // Pads come first and are not subject to `skipped` below: a pad of the pour's own net still
  // needs its connection.
  for (; at < ids.size() && source(at).Kind == TKind::kPad; ++at) {
    const TPourSources::TSource& s = source(at);
    const TSingleNet& net = *all->GetNet(s.Net);
    AddNetPadObstacle(ctx, net, *net.GetPad(s.Index), clearance(s.Net, net));
  }
  // Free copper and tracks of the pour's own net are left out when the pour may cover them. Net 0
  // does not count as a net of its own, so its objects remain obstacles to a pour on net 0.
  const auto skipped = [&](const TSingleNet& net) {
    return net.GetNetID() == ctx.NetID && ctx.NetID != 0 && pour.GetPourOverSameNet() != 0;
  };
  const bool announcing = progress != nullptr && *progress;
  const std::string netCount = platform::IntToStr(all->GetNetCount());
  // The free shapes, tracks, vias and teardrops net by net, then the arcs; each
  // net not passed over is announced before its objects.
  for (const bool arcs : {false, true}) {
    std::int32_t announced = 0;
    const auto announce = [&](std::int32_t upTo) {
      // Catches up with nets that have no object nearby, so the messages count through the nets
      // even though the query returned just some of them.
      for (; announced < upTo; ++announced) {
        const TSingleNet& net = *all->GetNet(announced);
        if (!skipped(net))
          (*progress)("Processing Net(" + platform::IntToStr(announced + 1) + " of " + netCount + ")" + net.GetName());
      }
    };
    for (; at < ids.size(); ++at) {
      const TPourSources::TSource& s = source(at);
      // The first round ends at the first arc or later kind, the second at the first id that is no
      // arc; `at` then stands where the next loop has to begin.
      if (arcs ? s.Kind != TKind::kNetArc : (s.Kind < TKind::kNetCircle || s.Kind > TKind::kTearDrop)) break;
      const TSingleNet& net = *all->GetNet(s.Net);
      if (announcing) announce(s.Net + 1);
      if (skipped(net)) continue;
      const std::int32_t c = clearance(s.Net, net);
      const std::int32_t w = ctx.Width;
      switch (s.Kind) {
        case TKind::kNetCircle:
          if (const TPCBCircle* shape = net.GetCircle(s.Index); shape != nullptr && shape->GetLayer() == ctx.Layer)
            ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildCircle(g, w, shape); });
          break;
        case TKind::kNetLine:
          if (const TPCBLine* shape = net.GetLine(s.Index); shape != nullptr && shape->GetLayer() == ctx.Layer)
            ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildLine(g, w, 0, shape); });
          break;
        case TKind::kNetRectangle:
          if (const TPCBRectangle* shape = net.GetRectangle(s.Index); shape != nullptr && shape->GetLayer() == ctx.Layer)
            ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildRectangle(g, w, shape); });
          break;
        case TKind::kNetPolygon:
          if (const TPCBPolygon* shape = net.GetPolygon(s.Index); shape != nullptr && shape->GetLayer() == ctx.Layer)
            ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildPolygon(g, w, shape); });
          break;
        case TKind::kTrack:
          AddTrackObstacles(ctx, *net.GetTrack(s.Track), c);
          break;
        case TKind::kTrackVia:
          AddTrackViaObstacle(ctx, *net.GetTrack(s.Track), s.Index, c);
          break;
        case TKind::kTearDrop:
          if (const TTrackSeg* seg = net.GetTrack(s.Track)->GetSeg(s.Index))
            AddTearDropObstacle(ctx, *seg, s.End, c);
          break;
        default:
          if (const TPCBArc* arc = net.GetArc(s.Index);
              arc != nullptr && arc->GetLayer() == ctx.Layer && ctx.Near(arc->GetBox(), std::int64_t{c} + w))
            AddArcObstacle(ctx, c, 1, *arc);
          break;
      }
    }
    // Announces the nets after the last one with an object nearby. Each round therefore runs
    // through to the last net.
    if (announcing) announce(all->GetNetCount());
  }
  for (; at < ids.size() && source(at).Kind == TKind::kOutlineCut; ++at) {
    const TObstacle& cut = ctx.Sources.GetOutlineCut(source(at).Index);
    // The cuts are shared between pours and have their vertices already, hence the test that does
    // not build them. They get no check obstacle.
    if (ctx.CrossesBuilt(cut)) ctx.Pour.AddObstacle(&cut);
  }
  AddPourObstacles(ctx);
  AddPlaneObstacles(ctx);
  // Keep-outs take their clearance from the pour's net, so a pour without a known net ends here.
  if (ctx.PourNet == nullptr) return;
  std::int32_t c = 0;
  if (const auto* rule = static_cast<const TClearanceToOutLine*>(ctx.PourNet->GetLink(kDealClearanceToOutlineLink));
      rule != nullptr && rule->GetEnabled() == 1)
    c = rule->GetMinClearance();
  // Covers a missing rule, a disabled one and one set to 0 alike.
  if (c == 0) c = kDealFallbackClearance;
  // Whatever is left counts as a keep-out; AddKeepOutObstacle takes a kind it does not name for an
  // arc.
  for (; at < ids.size(); ++at) AddKeepOutObstacle(ctx, source(at), c);
}

// Chooses between isolating the pad, joining it by spokes and covering it with copper. A pad
// without a shape on this layer, or with a size of zero or less, is passed over.
void TDealSmartCopper::AddNetPadObstacle(TPourContext& ctx, const TSingleNet& net, const TElecPad& pad,
                                         std::int32_t clearance) {
  if (!ctx.Near(pad.GetBox(), std::int64_t{clearance} + ctx.Width)) return;
  const TPan* shape = pad.GetLayerPan(ctx.Layer, Database->GetLayerStack());
  if (shape == nullptr || shape->GetXSize() <= 0 || shape->GetYSize() <= 0) return;
  const TPolygonConnect* netRule = NetPolygonConnect(&net);
  // Without a rule the relief is set by angle code 1, four spokes and a width of ten mils.
  const std::uint8_t angle = netRule != nullptr ? netRule->GetReliefAngle() : 1;
  const std::uint8_t count = netRule != nullptr ? netRule->GetConductorCount() : 4;
  const std::int32_t width = netRule != nullptr ? netRule->GetConductorWidth() : 100000;
  // A pad on the bottom side lies mirrored, whether a component holds it or not.
  const std::uint8_t mirror = pad.GetSide() == 0 ? 1 : 0;
  // A free pad whose own net differs from the pour's is isolated, without looking at the
  // connection style.
  if (pad.GetComponentID() == 0 && pad.GetNetID() != ctx.NetID) {
    AddPadObstacle(ctx, pad, clearance, mirror, angle, count, width, 0, false);
    return;
  }
  if (net.GetNetID() != 0 && net.GetNetID() == ctx.NetID) {
    const TPolygonConnect* rule = netRule;
    const TPCBComponentClass* components = Database->GetComponentSystem().FindClassByID(0);
    if (components != nullptr && pad.GetComponentID() != 0) {
      const TPCBComponent* component = components->FindComponentByID(pad.GetComponentID());
      const auto* own = component != nullptr
                            ? static_cast<const TPolygonConnect*>(component->GetLink(kPolygonConnectLink))
                            : nullptr;
      // A component's own rule replaces that of the net, but just while it is enabled.
      if (own != nullptr && own->GetEnabled() == 1) rule = own;
    }
    const std::uint8_t style = rule != nullptr ? rule->GetConnectStyle() : 0;
    const std::uint8_t a = rule != nullptr ? rule->GetReliefAngle() : 1;
    const std::uint8_t n = rule != nullptr ? rule->GetConductorCount() : 4;
    const std::int32_t w = rule != nullptr ? rule->GetConductorWidth() : 100000;
    // Style 0 isolates the pad and adds spokes, 1 turns the grown pad shape into copper of the
    // pour, and 2 isolates it without spokes. Another value adds nothing.
    if (style == 0) {
      AddPadObstacle(ctx, pad, clearance, mirror, a, n, w, 1, false);
    } else if (style == 1) {
      AddPadObstacle(ctx, pad, clearance, mirror, a, n, w, 0, true);
    } else if (style == 2) {
      AddPadObstacle(ctx, pad, clearance, mirror, angle, count, width, 0, false);
    }
    return;
  }
  AddPadObstacle(ctx, pad, clearance, mirror, angle, count, width, 0, false);
}

// With `asPiece` the grown shape becomes copper and no obstacle is made. With `connect` 1 the
// spokes are added as a piece after the obstacle. The pad must have a shape on the layer, which
// AddNetPadObstacle has checked.
void TDealSmartCopper::AddPadObstacle(TPourContext& ctx, const TElecPad& pad, std::int32_t clearance,
                                      std::uint8_t mirror, std::uint8_t angleByte, std::uint8_t spokes,
                                      std::int32_t spokeWidth, std::uint8_t connect, bool asPiece) {
  const TPan* pan = pad.GetLayerPan(ctx.Layer, Database->GetLayerStack());
  const TPoint position{platform::ClampToInt32(std::int64_t{pad.GetPosition().X} + pad.GetOffsetX()),
                        platform::ClampToInt32(std::int64_t{pad.GetPosition().Y} + pad.GetOffsetY())};
  // Half the pour's width is added because the fill is drawn with strokes of that width: a
  // clearance of 100000 and a width of 80000 give 140000.
  const std::int32_t e = clearance + ctx.Width / 2;
  const TPadPourShape shape =
      PadPourShape(pan->GetShape(), pan->GetXSize(), pan->GetYSize(), position, pad.GetRotation(), mirror, e);
  // The shape is worked out once above; the builder differs just in the clearance it receives, so
  // obstacle and check obstacle share one centre and form.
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
  // Must stand before the builder is used, since that takes whatever is neither circle nor slot
  // for a rectangle.
  if (shape.Kind == TPadPourShape::kNone) return;
  if (asPiece) {
    TObstacle grown;
    build(grown, clearance);
    if (ctx.Crosses(grown)) ctx.AddPiece(grown);
    return;
  }
  const std::int32_t before = ctx.Pour.GetObstacleCount();
  ctx.AddWithCheck(clearance, build);
  // A pad that added no obstacle has no gap around it, so there is nothing for spokes to bridge.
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
  // One pair of spokes is laid for any count other than 4, which adds the second pair. The two of
  // a pair are given opposite directions.
  spoke(ends[0], true);
  spoke(ends[1], false);
  if (spokes == 4) {
    spoke(ends[2], true);
    spoke(ends[3], false);
  }
  // Spokes can all fall outside the outline; an empty piece is not added.
  if (piece.GetLineCount() == 0) return;
  piece.SetFirstFlag(0);
  piece.SetConnection(1);
  ctx.Pour.AddSmallCopper(&piece);
}

// Adds an arc either as a plain obstacle or, when it closes into a ring, as an outer contour with
// an island. Returns whether it has a hole. `check` is 0 for track arcs, as AddTrackObstacles
// makes their check obstacles itself.
bool TDealSmartCopper::AddArcObstacle(TPourContext& ctx, std::int32_t c, std::uint8_t check, const TPCBArc& arc) {
  const std::int32_t w = ctx.Width;
  TObstacle obstacle, hole;
  std::uint8_t holeFlag = 0;
  obstacle.BuildArc(&hole, c, holeFlag, &arc, w);
  if (!ctx.Crosses(obstacle)) return holeFlag != 0;
  if (holeFlag == 1) {
    // The radius of the hole plus a slack of 10. With radius 1000000, clearance 100000 and both
    // widths 100000 this is 1000000 - 200000 + 10 = 800010.
    const std::int64_t reach = std::int64_t{arc.GetRadius()} -
                               platform::Round(c + (static_cast<platform::Extended>(arc.GetWidth()) + w) / 2) + 10;
    const TPCBBoardOutLine& outline = *ctx.Pour.GetOutLine();
    const TPoint centre = arc.GetCenter();
    for (std::int32_t i = 0; i < outline.GetLineCount(); ++i) {
      const TPoint p = outline.GetLine(i)->GetStartPoint();
      // One corner beyond the hole is enough to need the ring, and the break keeps it from being
      // added twice. If the corners all lie within the hole, the ring does not touch the pour and
      // is left out.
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
    checkObstacle.BuildArc(&checkHole, c - kDealMil, checkFlag, &arc, w);
    ctx.Pour.AddCheckObstacle(&checkObstacle);
  }
  return false;
}

// Arcs become obstacles one by one, while straight segments are joined into chains with one
// outline each, which also takes in round vias. Check obstacles are made per segment at the end.
void TDealSmartCopper::AddTrackObstacles(TPourContext& ctx, const TTrack& track, std::int32_t c) {
  const std::int32_t w = ctx.Width;
  const std::int32_t e = c + w / 2;
  if (!ctx.Near(track.GetBox(), std::int64_t{e} + kDealMil)) return;
  std::vector<const TTrackSeg*> straight;
  for (std::int32_t i = track.GetSegCount() - 1; i >= 0; --i) {
    const TTrackSeg* seg = track.GetSeg(i);
    if (seg->GetLayer() != ctx.Layer) continue;
    if (seg->GetIsArc() == 1) {
      TPCBArc arc;
      SegmentToArc(*seg, arc);
      AddArcObstacle(ctx, c, 0, arc);
    }
  }
  for (std::int32_t i = 0; i < track.GetSegCount(); ++i) {
    const TTrackSeg* seg = track.GetSeg(i);
    // `straight`, `lines` and `marks` share one index from here on, so none of them may be
    // reordered or filtered before the marked lines are done.
    if (seg->GetLayer() == ctx.Layer && seg->GetIsArc() != 1) straight.push_back(seg);
  }
  if (!straight.empty()) {
    std::vector<TRunVia> vias;
    std::vector<std::int32_t> viaIndexes;
    for (std::int32_t i = 0; i < track.GetViaCount(); ++i) {
      const TElecVia* via = track.GetVia(i);
      const TPan* pan = via->GetLayerPan(ctx.Layer, Database->GetLayerStack());
      if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) continue;
      // A run takes a via in as a circle of half its X size; only a round via is
      // one. A square or oblong via reaches farther at its corners or ends, so it
      // keeps an obstacle of its own shape (no run marks it taken in).
      if (pan->GetShape() != kPanRound || pan->GetXSize() != pan->GetYSize()) continue;
      // The radius is half the via plus the clearance and half the pour's width: a via of 240000
      // with e = 140000 gives 260000. The mark starts at 0 and is read again below.
      vias.push_back({via->GetPosition(), e + pan->GetXSize() / 2, 0});
      // Unsuitable vias are skipped, so this keeps the way back from a place in `vias` to the
      // via's index in the track.
      viaIndexes.push_back(i);
    }
    std::vector<TRunLine> lines;
    for (const TTrackSeg* seg : straight) lines.push_back({seg->GetStartPoint(), seg->GetEndPoint(), seg->GetWidth()});
    std::vector<std::uint8_t> marks(lines.size(), 0);
    // Marked lines get an obstacle of their own, the others go on to the chains. A line thus takes
    // one of the two ways, not both.
    MarkOddJoints(lines, e, marks);
    std::vector<TRunLine> kept;
    for (std::size_t i = lines.size(); i-- > 0;) {
      if (marks[i] == 0) continue;
      const std::int32_t before = ctx.Pour.GetObstacleCount();
      TObstacle obstacle;
      obstacle.BuildLineFrom(c, w, 0, lines[i].Start, lines[i].End, lines[i].Width);
      if (!ctx.Crosses(obstacle)) continue;
      ctx.Pour.AddObstacle(&obstacle);
      // Compares the net of the segment itself, not of the track. The loop marks whatever
      // obstacles the call above has added, counted from `before`.
      if (straight[i]->GetNetID() != 0 && straight[i]->GetNetID() == ctx.NetID) {
        for (std::int32_t k = before; k < ctx.Pour.GetObstacleCount(); ++k) {
          ctx.Pour.GetObstacle(k)->SetOwnNet(1);
          if (ctx.Pour.GetPourOverSameNet() != 0) ctx.Pour.GetObstacle(k)->SetKeepClear(0);
        }
      }
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (marks[i] == 0) kept.push_back(lines[i]);
    // Each chain is taken by value, since SegmentsToLines changes it and may leave it empty.
    for (std::vector<TRunLine> run : SplitIntoChains(kept)) {
      SegmentsToLines(run);
      if (run.empty()) continue;
      TObstacle obstacle;
      // A single line without vias to consider has a simple outline. Otherwise the two sides are
      // followed and joined, and ChainSides sets the mark on vias it takes in.
      if (run.size() == 1 && vias.empty()) {
        obstacle.BuildLineFrom(c, w, 0, run[0].Start, run[0].End, run[0].Width);
      } else {
        std::vector<TSidePoint> left, right;
        ChainSides(run, e, vias.empty() ? nullptr : &vias, left, right);
        if (!BuildRunOutline(left, right, obstacle)) continue;
      }
      if (ctx.Crosses(obstacle)) ctx.Pour.AddObstacle(&obstacle);
    }
    for (std::size_t i = 0; i < vias.size(); ++i) {
      // Passes the vias already covered by a chain's outline on to AddTrackViaObstacle, which
      // would otherwise add them a second time.
      if (vias[i].PourMark != 1) continue;
      std::vector<std::uint8_t>& taken = ctx.ViaMarks[&track];
      taken.resize(static_cast<std::size_t>(track.GetViaCount()), 0);
      taken[static_cast<std::size_t>(viaIndexes[i])] = 1;
    }
  }
  // Check obstacles follow the single segments and not the chains, and are added without testing
  // whether they cross the pour. An arc that closes into a ring gets none.
  for (std::int32_t i = 0; i < track.GetSegCount(); ++i) {
    const TTrackSeg* seg = track.GetSeg(i);
    if (seg->GetLayer() != ctx.Layer) continue;
    TObstacle check;
    if (seg->GetIsArc() == 1) {
      TPCBArc arc;
      SegmentToArc(*seg, arc);
      TObstacle hole;
      std::uint8_t holeFlag = 0;
      check.BuildArc(&hole, c - kDealMil, holeFlag, &arc, w);
      if (holeFlag != 0) continue;
    } else {
      check.BuildLineFrom(c - kDealMil, w, 0, seg->GetStartPoint(), seg->GetEndPoint(), seg->GetWidth());
    }
    ctx.Pour.AddCheckObstacle(&check);
  }
}

// Handles the vias that no chain took in, such as square and oblong ones. It relies on the track
// having been handled before.
void TDealSmartCopper::AddTrackViaObstacle(TPourContext& ctx, const TTrack& track, std::int32_t index,
                                           std::int32_t c) {
  const std::int32_t w = ctx.Width;
  const TElecVia* via = track.GetVia(index);
  if (ctx.ViaMark(track, index) != 0 || !ctx.Near(via->GetBox(), std::int64_t{c} + w)) return;
  const TPan* pan = via->GetLayerPan(ctx.Layer, Database->GetLayerStack());
  if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) return;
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
      // The corners are those of a rectangle, but the obstacle is marked as kCopied and not as
      // kRectangle, unlike that of a pad.
      o.SetShapeKind(TObstacle::kCopied);
    });
  }
}

// Gives the teardrop at one end of a segment its own outline, already grown by e. It adds no check
// obstacle, and none at all when no outline can be formed.
void TDealSmartCopper::AddTearDropObstacle(TPourContext& ctx, const TTrackSeg& seg, std::uint8_t end,
                                           std::int32_t c) {
  const std::int32_t e = c + ctx.Width / 2;
  if (seg.GetLayer() != ctx.Layer) return;
  const TDataTearDrop& drop = *seg.GetTearDrop(end);
  // The whole teardrop lies within its width of its three points.
  const TRect box = BoxOfPoints(std::array<TPoint, 3>{drop.GetAnchor(), drop.GetStartPoint(), drop.GetEndPoint()});
  if (!ctx.Near(box, std::int64_t{e} + drop.GetWidth() + seg.GetWidth())) return;
  TObstacle obstacle;
  if (!TearDropOutline(drop, seg.GetWidth(), e, obstacle)) return;
  if (ctx.Crosses(obstacle)) ctx.Pour.AddObstacle(&obstacle);
}

// Called once this pour is known to lie inside the other's grown outline, to see whether the
// reverse holds too. If growing fails the answer is false, and this pour then takes the place.
bool TDealSmartCopper::EachInside(TPourContext& ctx, const TPCBBoardOutLine& other, std::int32_t g) {
  TObstacle grown;
  grown.TPCBBoardOutLine::Assign(ctx.Pour.GetPourOutLine());
  if (grown.Grow(g) != 1) return false;
  TRun_SmartCopper probe;
  probe.GetPourOutLine()->AssignShape(&grown);
  return TRun_SmartCopper::RelateContours(probe.GetPourOutLine(), &other) == 2;
}

// Searches by id, because the context's pour may be a copy that is not in the list itself. One
// that is not found counts as coming after all the others.
std::int32_t TDealSmartCopper::PourPosition(const TPourContext& ctx) const {
  if (ctx.Views != nullptr) return ctx.Self;
  const TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    if (const TSmartCopper* pour = pours.GetSmartCopper(i); pour != nullptr && pour->GetId() == ctx.Pour.GetId())
      return i;
  return pours.GetSmartCopperCount();
}

void TDealSmartCopper::AddPourObstacles(TPourContext& ctx) {
  if (ctx.PourNet == nullptr) return;
  TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  const std::int32_t count =
      ctx.Views != nullptr ? static_cast<std::int32_t>(ctx.Views->Pours.size()) : pours.GetSmartCopperCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const TPourViews::TPour q =
        ctx.Views != nullptr ? ctx.Views->Pours[static_cast<std::size_t>(i)] : TPourViews::Fields(pours.GetSmartCopper(i));
    TSmartCopper* other = q.Pour;
    // The id is compared as well as the address: during a re-pour the context holds a copy, and
    // the original on the board must not become its obstacle.
    if (other == nullptr || other == &ctx.Pour || q.Id == ctx.Pour.GetId() || q.Layer != ctx.Layer ||
        (ctx.NetID != 0 && q.NetId == ctx.NetID))
      continue;
    const TPourViews::TOutline* seen = ctx.Views != nullptr ? &ctx.Views->Seen(i, ctx.Self) : nullptr;
    TPoint at{0, 0};
    if (seen != nullptr ? seen->SelfCrossing : FindSelfCrossing(*other->GetPourOutLine(), at)) continue;
    const TSingleNet* otherNet = Database->FindNetById(q.NetId);
    // A pour whose net is unknown is left out rather than guessed at.
    if (otherNet == nullptr) continue;
    // The pour's own net can turn up here just for net 0, as the test above passes over other
    // pours of the same net.
    const std::int32_t clearance = otherNet == ctx.PourNet ? LastLinkedGap(*otherNet, kDealFallbackClearance)
                                                           : Database->GetNetPairClearance(ctx.PourNet, otherNet);
    // Clearance plus half of both stroke widths, as the outlines are centre lines. Kept apart from
    // the check below, which uses a mil less.
    const std::int32_t g = clearance + (q.Width + ctx.Width) / 2;
    // Pours apart even when grown relate as apart: no growth, no relation test.
    const TPCBBoardOutLine* outline = nullptr;
    TRect box{0, 0, 0, 0};
    if (seen != nullptr) {
      outline = seen->Outline.get();
      box = seen->Box;
    } else {
      outline = other->GetPourOutLine();
      // Writes to the pour on the board, which is acceptable here because without views one pour
      // is worked on at a time.
      BuildVertices(*other->GetPourOutLine());
      box = BoxOfPoints(outline->GetVertices());
    }
    if (!ctx.Near(box, std::int64_t{g} + kDealMil)) continue;
    TObstacle grown;
    grown.TPCBBoardOutLine::Assign(outline);
    if (grown.Grow(g) != 1) continue;
    TRun_SmartCopper probe;
    probe.GetPourOutLine()->AssignShape(&grown);
    const std::uint8_t relation = probe.RelatePours(&ctx.Pour);
    if (relation == 0) continue;
    // Inside the other's grown outline the pour takes the place and the other is
    // poured around it; when each lies inside the other's, both cannot hold
    // copper: the later of the two in the board's list takes the place.
    if (relation == 2 && !(EachInside(ctx, *outline, g) && PourPosition(ctx) < i)) {
      ctx.Cleared.push_back(other);
      continue;
    }
    BuildVertices(grown);
    ctx.Pour.AddObstacle(&grown);
    TObstacle check;
    check.TPCBBoardOutLine::Assign(outline);
    if (check.Grow(g - kDealMil) == 1) ctx.Pour.AddCheckObstacle(&check);
  }
}

// Works like AddPourObstacles, but a plane does not give way: a pour lying inside it gets no
// obstacle and clears nothing.
void TDealSmartCopper::AddPlaneObstacles(TPourContext& ctx) {
  if (ctx.PourNet == nullptr) return;
  TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
  for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i) {
    TPCBSplitMixPlane* plane = planes.GetPlane(i);
    if (plane == nullptr || plane->GetOutlineNumber() == ctx.Pour.GetId() || plane->GetLayer() != ctx.Layer ||
        (ctx.NetID != 0 && plane->GetNetId() == ctx.NetID))
      continue;
    TPoint at{0, 0};
    // The crossing flags in the views also stand for planes left out beforehand, so this must be
    // read before the plane's vertices.
    if (ctx.Views != nullptr ? ctx.Views->PlaneCrossing[static_cast<std::size_t>(i)] != 0 : FindSelfCrossing(*plane, at))
      continue;
    const TSingleNet* planeNet = Database->FindNetById(plane->GetNetId());
    if (planeNet == nullptr) continue;
    std::int32_t clearance = planeNet == ctx.PourNet ? LastLinkedGap(*planeNet, 0)
                                                     : Database->GetNetPairClearance(ctx.PourNet, planeNet);
    clearance = std::max(clearance, kDealFallbackClearance);
    // The plane's outline counts as a line one mil wide. With a pour width of 80000 and the least
    // clearance this is 100000 + 45000 = 145000.
    const std::int32_t g = clearance + (ctx.Width + kDealMil) / 2;
    if (ctx.Views == nullptr) BuildVertices(*plane);
    if (!ctx.Near(BoxOfPoints(plane->GetVertices()), std::int64_t{g} + kDealMil)) continue;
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
    if (check.Grow(g - kDealMil) == 1) ctx.Pour.AddCheckObstacle(&check);
  }
}

// The clearance comes from the net's distance to the outline and is the same for each keep-out.
// Lines are held by the sources, the other shapes by the board's planar system.
void TDealSmartCopper::AddKeepOutObstacle(TPourContext& ctx, const TPourSources::TSource& source, std::int32_t c) {
  using TKind = TPourSources::TKind;
  const std::int32_t w = ctx.Width;
  const TPCBPlanarSystem& free = Database->GetPlanarSystem();
  switch (source.Kind) {
    case TKind::kKeepOutLine: {
      const TPCBLine* line = &ctx.Sources.GetKeepOutLine(source.Index);
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildLine(g, w, 0, line); });
      break;
    }
    case TKind::kKeepOutCircle: {
      const TPCBCircle* s = free.GetCircle(source.Index);
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildCircle(g, w, s); });
      break;
    }
    case TKind::kKeepOutPolygon: {
      const TPCBPolygon* s = free.GetPolygon(source.Index);
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildPolygon(g, w, s); });
      break;
    }
    case TKind::kKeepOutRectangle: {
      const TPCBRectangle* s = free.GetRectangle(source.Index);
      ctx.AddWithCheck(c, [&](TObstacle& o, std::int32_t g) { o.BuildRectangle(g, w, s); });
      break;
    }
    default:
      AddArcObstacle(ctx, c, 1, *free.GetArc(source.Index));
      break;
  }
}

}  // namespace board
