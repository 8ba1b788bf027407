#include "board/model/document/BoardConversion.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/document/NameIndex.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/SnapshotConversion.h"
#include "board/model/document/SnapshotRecords.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NearestPadGrid.h"
#include "board/model/nets/NetPadFinder.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

// The snapshot numbers a net's shapes of each kind 1, 2, 3 ... in list order, so a
// reference to a live shape (whose identifiers may have gaps) becomes its position.
class TLiveShapeNumbers {
 public:
  explicit TLiveShapeNumbers(const TSingleNet& net) : Net(net) {}

  // The number the snapshot gives the net's shape of the kind (1 line .. 5
  // polygon) with that identifier; the identifier itself when the net has none.
  std::int32_t Of(std::uint8_t kind, std::int32_t id) {
    if (kind < 1 || kind > 5) return id;
    auto& numbers = ByKind[kind - 1];
    if (numbers.empty()) {
      const std::int32_t count = Net.GetShapeCount(kind);
      numbers.reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = count - 1; i >= 0; --i) numbers[ShapeId(kind, i)] = i + 1;  // the first of equal ids
    }
    const auto it = numbers.find(id);
    return it != numbers.end() ? it->second : id;
  }

 private:
  std::int32_t ShapeId(std::uint8_t kind, std::int32_t index) const {
    switch (kind) {
#define BOARD_SHAPE_ID(Word, Live, Data, Code) \
      case Code: return Net.Get##Word(index)->GetId();
      BOARD_NET_SHAPE_KINDS(BOARD_SHAPE_ID)
#undef BOARD_SHAPE_ID
      default: return 0;
    }
  }

  const TSingleNet& Net;
  std::array<std::unordered_map<std::int32_t, std::int32_t>, 5> ByKind;
};

void CopyNetsToSnapshot(const TNetSystem& live, TPureNetSystem& plain) {
  const TNetClass* all = live.FindClassByID(0);
  TPureNetClass* plainAll = plain.GetClass(0);
  if (all == nullptr || plainAll == nullptr) return;
  plainAll->ClearNets();
  plainAll->ReserveMembers(static_cast<std::size_t>(all->GetNetCount()));
  for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
    const TSingleNet& source = *all->GetNet(n);
    TPureSingleNet& net = *plainAll->NewNet();
    net.Clear(1);
    net.TDataSingleNet::Assign(&source);
    net.SetLocked(source.GetLocked());
#define BOARD_COPY_SHAPES(Word, Live, Data, Code) \
    for (std::int32_t i = 0; i < source.GetShapeCount(Code); ++i) net.Add##Word##Copy(source.Get##Word(i));
    BOARD_NET_SHAPE_KINDS(BOARD_COPY_SHAPES)
#undef BOARD_COPY_SHAPES
    net.ReserveTracks(static_cast<std::size_t>(source.GetTrackCount()));
    TLiveShapeNumbers shapeNumbers(source);
    for (std::int32_t t = 0; t < source.GetTrackCount(); ++t) {
      TPureTrack& track = *net.NewTrack();
      CopyTrackToSnapshot(source.GetTrack(t), &track);
      if (track.GetHasEndPad() != 1 && track.GetEndShapeKind() != 0) {
        const auto id = static_cast<std::int32_t>(track.GetEndShapeID());
        track.SetEndShapeID(static_cast<std::uint32_t>(shapeNumbers.Of(track.GetEndShapeKind(), id)));
      }
    }
    net.SetTrackCounter(net.GetTrackCount());
  }
  if (live.GetClassCount() <= 1) return;
  const TFirstByName<TPureSingleNet> byName(
      plainAll->GetNetCount(), [plainAll](std::int32_t i) { return plainAll->GetNet(i); },
      [](const TPureSingleNet& net) -> const std::string& { return net.GetName(); });
  for (std::int32_t c = 1; c < live.GetClassCount(); ++c) {
    const TNetClass& source = *live.GetClass(c);
    TPureNetClass& added = *plain.NewClass();
    added.SetName(source.GetName());
    for (std::int32_t n = 0; n < source.GetNetCount(); ++n) added.AddNetRef(byName.Find(source.GetNet(n)->GetName()));
  }
}

// The pads of every component of the live class of all components, in order.
std::vector<TElecPad*> CollectPads(const TComponentSystem& components) {
  std::vector<TElecPad*> pads;
  if (const TPCBComponentClass* all = components.FindClassByID(0)) {
    for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
      const TPCBComponent& component = *all->GetComponent(c);
      for (std::int32_t p = 0; p < component.GetPadCount(); ++p) pads.push_back(component.GetPad(p));
    }
  }
  return pads;
}

// The end shape of the stored kind and identifier among the net's shapes.
void BindEndShape(TTrack& track, const TSingleNet& net, std::uint8_t kind, std::int32_t id) {
  switch (kind) {
    case 1: if (auto* s = net.FindLineById(id)) track.SetEndLine(s); break;
    case 2: if (auto* s = net.FindArcById(id)) track.SetEndArc(s); break;
    case 3: if (auto* s = net.FindCircleById(id)) track.SetEndCircle(s); break;
    case 4: if (auto* s = net.FindRectangleById(id)) track.SetEndRectangle(s); break;
    case 5: if (auto* s = net.FindPolygonById(id)) track.SetEndPolygon(s); break;
    default: break;
  }
}

// The pad list ordered by net identifier, each net's pads in list order.
class TPadsByNet {
 public:
  explicit TPadsByNet(const std::vector<TElecPad*>& pads) {
    std::vector<std::pair<std::int32_t, TElecPad*>> keyed;
    keyed.reserve(pads.size());
    for (TElecPad* pad : pads)
      if (pad != nullptr) keyed.emplace_back(pad->GetNetID(), pad);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    NetIDs.reserve(keyed.size());
    Pads.reserve(keyed.size());
    for (const auto& [netID, pad] : keyed) {
      NetIDs.push_back(netID);
      Pads.push_back(pad);
    }
  }

  std::span<TElecPad* const> Of(std::int32_t netID) const {
    const auto [from, to] = std::equal_range(NetIDs.begin(), NetIDs.end(), netID);
    return {Pads.data() + (from - NetIDs.begin()), static_cast<std::size_t>(to - from)};
  }

 private:
  std::vector<std::int32_t> NetIDs;
  std::vector<TElecPad*> Pads;
};

// Fills a live net from a snapshot net: fields, copper, its pads from the pad list,
// its tracks with their ends and figures.
void FillNet(TSingleNet& net, const TPureSingleNet& plain, const TPadsByNet& pads) {
  net.Clear(1);
  net.TDataSingleNet::Assign(&plain);
  const TPureNetCopper& copper = plain.GetCopper();
  for (std::int32_t i = 0; i < copper.GetLineCount(); ++i) net.AddLine(copper.GetLine(i), 0);
  for (std::int32_t i = 0; i < copper.GetArcCount(); ++i) net.AddArc(copper.GetArc(i), 0);
  for (std::int32_t i = 0; i < copper.GetCircleCount(); ++i) net.AddCircle(copper.GetCircle(i), 0);
  for (std::int32_t i = 0; i < copper.GetRectangleCount(); ++i) net.AddRectangle(copper.GetRectangle(i), 0);
  for (std::int32_t i = 0; i < copper.GetPolygonCount(); ++i) net.AddPolygon(copper.GetPolygon(i), 0);
  // Each pad of the list is under one net only, so the net's own list need not be searched.
  const std::span<TElecPad* const> own = pads.Of(plain.GetNetID());
  net.AddDistinctPads(own);
  const TNetPadFinder finder(net, own);
  for (std::int32_t t = 0; t < plain.GetTrackCount(); ++t) {
    const TPureTrack& source = *plain.GetTrack(t);
    TTrack& track = *net.AddNewTrack();
    track.TDataTrack::Assign(&source);
    if (source.GetHasStartPad() == 1) {
      if (TElecPad* pad = finder.Find(source.GetStartComponentID(), source.GetStartPadID())) track.SetStartPad(pad);
    }
    if (source.GetHasEndPad() == 1) {
      if (TElecPad* pad = finder.Find(source.GetEndComponentID(), source.GetEndPadID())) track.SetEndPad(pad);
    } else {
      BindEndShape(track, net, source.GetEndShapeKind(), static_cast<std::int32_t>(source.GetEndShapeID()));
    }
    AddTrackFiguresFromSnapshot(&track, &source);
  }
}

// With `release`, each plain net's tracks and copper are freed once the live net holds
// them (their names stay for the class references).
void CopyNetsFromSnapshot(const TPureNetSystem& plain, TNetSystem& live, const std::vector<TElecPad*>& pads,
                          bool release) {
  TNetClass* all = live.FindClassByID(0);
  const TPureNetClass* plainAll = plain.GetClass(0);
  if (all == nullptr || plainAll == nullptr) return;
  all->Clear();
  const std::int32_t count = plainAll->GetNetCount();
  const TPureSingleNet* setAside = nullptr;
  std::int32_t first = 0;
  if (count > 0 && plainAll->GetNet(0)->GetNetID() == 0 && plainAll->GetNet(0)->GetName() != kNoNetName) {
    // A real net stored with identifier 0: "No Net" takes its place, the net moves to the end.
    setAside = plainAll->GetNet(0);
    TSingleNet& noNet = *all->AddNewNet();
    noNet.SetName(kNoNetName);
    for (TElecPad* pad : pads)
      if (pad->GetNetID() == noNet.GetNetID()) noNet.AddPad(pad);
    // The pads at the set-aside net's track ends take the identifier it moves to.
    std::unordered_set<std::uint64_t> trackEnds;
    for (std::int32_t t = 0; t < setAside->GetTrackCount(); ++t) {
      const TPureTrack& track = *setAside->GetTrack(t);
      if (track.GetHasStartPad() == 1) trackEnds.insert(PadKeyOf(track.GetStartComponentID(), track.GetStartPadID()));
      if (track.GetHasEndPad() == 1) trackEnds.insert(PadKeyOf(track.GetEndComponentID(), track.GetEndPadID()));
    }
    for (TElecPad* pad : pads)
      if (trackEnds.contains(PadKeyOf(pad->GetComponentID(), pad->GetPadID()))) pad->SetNetID(count);
    first = 1;
  }
  const TPadsByNet byNet(pads);
  for (std::int32_t n = first; n < count; ++n) {
    FillNet(*all->AddNewNet(), *plainAll->GetNet(n), byNet);
    if (release) plainAll->GetNet(n)->Clear(1);
  }
  if (setAside != nullptr) {
    TPureSingleNet moved;
    moved.Assign(setAside);
    moved.SetDataNetID(count);
    TSingleNet temporary;
    FillNet(temporary, moved, TPadsByNet(pads));
    temporary.SetNetID(count);
    temporary.SetName(setAside->GetName());
    all->AddNetCopyWithFigures(&temporary);
  }
  // Nets of fewer than two pads go back to "No Net". A net of two or more pads stays
  // whatever tracks it holds: a board saved without its connections keeps its nets,
  // whose connections the open builds again. Every pad that can join "No Net" is in
  // the pad list, so a grid over it answers each join's nearest-pad search.
  TSingleNet* noNet = all->GetNet(0);
  TNearestPadGrid grid(pads);
  for (std::int32_t n = all->GetNetCount() - 1; n >= 1 && noNet != nullptr; --n) {
    TSingleNet& net = *all->GetNet(n);
    if (net.GetPadCount() >= 2) continue;
    for (std::int32_t p = net.GetPadCount() - 1; p >= 0; --p) {
      TElecPad* pad = net.GetPad(p);
      pad->SetNetID(0);
      pad->SetNetName(kNoNetName);
      // A pad on "No Net" has no plane connection, as when it is added to that net
      // any other way; kept, the flags would be saved and dropped at the next open.
      pad->SetAllPlaneFlags(0);
      noNet->AddPadAndConnect(pad, &grid);
    }
    net.Clear(1);
  }
  if (plain.GetClassCount() <= 1) return;
  const TFirstByName<TSingleNet> byName(
      all->GetNetCount(), [all](std::int32_t i) { return all->GetNet(i); },
      [](const TSingleNet& net) -> const std::string& { return net.GetName(); });
  for (std::int32_t c = 1; c < plain.GetClassCount(); ++c) {
    const TPureNetClass& source = *plain.GetClass(c);
    TNetClass& added = *live.AddNewClass();
    added.SetName(source.GetName());
    for (std::int32_t n = 0; n < source.GetNetCount(); ++n) added.AddNetRef(byName.Find(source.GetNet(n)->GetName()));
  }
}

// The snapshot numbers the free shapes and each net's shapes by position; the
// dimensions' attached shapes follow (their net identifiers stay: nets keep theirs).
void FollowMeasuredShapes(const TBrevanDatabase& live, TPurePCBDimensionSystem& dimensions) {
  const TPCBPlanarSystem& free = live.GetPlanarSystem();
  const auto follow = [&](auto& dimension) {
    const std::int32_t id = dimension.GetMeasuredId();
    switch (dimension.GetMeasuredKind()) {
      case kMeasuredArc:
        dimension.SetMeasuredId(
            ShapePositionOf(free.GetArcCount(), id, [&free](std::int32_t i) { return free.GetArc(i)->GetId(); }));
        break;
      case kMeasuredCircle:
        dimension.SetMeasuredId(ShapePositionOf(free.GetCircleCount(), id,
                                                [&free](std::int32_t i) { return free.GetCircle(i)->GetId(); }));
        break;
      case kMeasuredCopperArc:
      case kMeasuredCopperCircle:
        if (const TSingleNet* net = live.GetNetSystem().FindNetByID(dimension.GetMeasuredNetId()))
          dimension.SetMeasuredId(TLiveShapeNumbers(*net).Of(dimension.GetMeasuredKind() == kMeasuredCopperArc ? 2 : 3, id));
        break;
      default: break;
    }
  };
  for (std::int32_t i = 0; i < dimensions.GetRadialCount(); ++i) follow(*dimensions.GetRadial(i));
  for (std::int32_t i = 0; i < dimensions.GetLinearDiameterCount(); ++i) follow(*dimensions.GetLinearDiameter(i));
  for (std::int32_t i = 0; i < dimensions.GetRadialDiameterCount(); ++i) follow(*dimensions.GetRadialDiameter(i));
}

// The snapshot's library numbers the footprints anew (a library with gaps in its
// ids loses them); each component takes the number its footprint was given.
void FollowFootprintIds(TPureComponentSystem& components, const std::vector<std::int32_t>& snapshotIds) {
  const TPurePCBComponentClass* all = components.GetClass(0);
  if (all == nullptr) return;
  for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
    TPurePCBComponent& component = *all->GetComponent(c);
    const std::int32_t id = component.GetFootprintId();
    if (id >= 0 && static_cast<std::size_t>(id) < snapshotIds.size() && snapshotIds[static_cast<std::size_t>(id)] >= 0)
      component.SetFootprintId(snapshotIds[static_cast<std::size_t>(id)]);
  }
}

// The free pads' footprint keeps the footprint pads of free pads taken away
// (undo records refer to them). The file keeps only those a free pad stands
// on: a footprint pad stored with no placed pad of its own becomes a pad of
// the board read back. The pad stacks at the end of its table that no stored
// pad uses (those the taken pads brought) are left out too; one further up
// stays, as leaving it out would renumber the others.
void LeaveOutTakenFreePads(const TComponentSystem& components, const TFotrelDatabase& library,
                           const std::vector<std::int32_t>& snapshotIds, TPureFotrelDatabase& plain) {
  const TPCBComponent* holder = components.FindComponentByID(0);
  const TFootprint* footprint = holder != nullptr ? holder->GetFootprint() : nullptr;
  if (footprint == nullptr || footprint->GetId() < 0 ||
      static_cast<std::size_t>(footprint->GetId()) >= snapshotIds.size())
    return;
  const TPCBComponentClass* all = components.FindClassByID(0);
  for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i)
    if (all->GetComponent(i) != holder && all->GetComponent(i)->GetFootprint() == footprint) return;  // shared
  if (library.FindFootprintByID(footprint->GetId()) != footprint) return;
  const std::int32_t id = snapshotIds[static_cast<std::size_t>(footprint->GetId())];
  TPureFootprint* stored = nullptr;
  for (std::int32_t i = 0; i < plain.GetFootprintCount() && stored == nullptr; ++i)
    if (plain.GetFootprint(i)->GetId() == id) stored = plain.GetFootprint(i);
  if (stored == nullptr || stored->GetPadCount() != footprint->GetPadCount()) return;
  std::unordered_set<const TPad*> placed;
  for (std::int32_t i = 0; i < holder->GetPadCount(); ++i) placed.insert(holder->GetPad(i)->GetPad());
  for (std::int32_t i = footprint->GetPadCount() - 1; i >= 0; --i)
    if (placed.count(footprint->GetPad(i)) == 0) stored->DeletePadAt(i);
  std::int32_t highest = 0;
  for (std::int32_t i = 0; i < stored->GetPadCount(); ++i)
    highest = std::max(highest, stored->GetPad(i)->GetStoredPadStackId());
  TPurePadModuleSystem& stacks = stored->GetPadModuleSystem();
  while (stacks.GetCount() > highest) stacks.DeleteLast();
}

// Texts whose font identifier the snapshot's font table holds take that font.
void ApplyFonts(TBrevanDatabase& document, const TDFontSystem& fonts) {
  // Fonts are numbered from 1 when a board is saved; 0 is a text without a stored
  // font (a datum's value text), which keeps its own face.
  const auto apply = [&fonts](TBasePCBText* text) {
    if (text->GetFontID() == 0) return;
    if (const TDFont* font = fonts.FindByID(text->GetFontID())) font->ApplyToText(text);
  };
  if (const TPCBComponentClass* all = document.GetComponentSystem().FindClassByID(0)) {
    for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
      apply(&all->GetComponent(c)->GetDesignator());
      apply(&all->GetComponent(c)->GetComment());
    }
  }
  for (std::int32_t i = 0; i < document.GetTextCount(); ++i) apply(document.GetText(i));
  auto& dimensions = document.GetDimensionSystem();
#define BOARD_APPLY_KIND(Word) \
  for (std::int32_t i = 0; i < dimensions.Get##Word##Count(); ++i) apply(dimensions.Get##Word(i)->GetText());
  BOARD_APPLY_KIND(Linear) BOARD_APPLY_KIND(Angular) BOARD_APPLY_KIND(Radial) BOARD_APPLY_KIND(Leader)
  BOARD_APPLY_KIND(Datum) BOARD_APPLY_KIND(Baseline) BOARD_APPLY_KIND(Coordinate) BOARD_APPLY_KIND(Dimension)
  BOARD_APPLY_KIND(LinearDiameter) BOARD_APPLY_KIND(RadialDiameter)
#undef BOARD_APPLY_KIND
}

}  // namespace

void CopyTrackToSnapshot(const TBaseTrack* track, TPureTrack* plain) {
  if (track == nullptr || plain == nullptr) return;
  plain->FillFromTrack(*track);
}

void AddTrackFiguresFromSnapshot(TTrack* track, const TPureTrack* plain) {
  if (track == nullptr || plain == nullptr) return;
  for (std::int32_t i = 0; i < plain->GetSegCount(); ++i) track->AddSeg(plain->GetSeg(i));
  for (std::int32_t i = 0; i < plain->GetFlyCount(); ++i) track->AddFly(plain->GetFly(i));
  for (std::int32_t i = 0; i < plain->GetViaCount(); ++i) track->AddVia(plain->GetVia(i));
  track->SetFigCount(track->GetFigCount());
}

void CopyDatabaseToSnapshot(TBrevanDatabase* document, TPureBrevanDatabase* snapshot) {
  if (document == nullptr || snapshot == nullptr) return;
  TBrevanDatabase& d = *document;
  TPureBrevanDatabase& s = *snapshot;
  s.SetOrigin(d.GetOrigin());
  s.GetLayerStack().Assign(&d.GetLayerStack());
  s.GetSystemColor().Assign(&d.GetSystemColor());
  s.GetBoardOption().Assign(&d.GetBoardOption());
  CopyViaStylesToSnapshot(d.GetViaGroup(), s.GetViaGroup());
  // The fonts are gathered first: gathering gives every text its font identifier.
  const std::unique_ptr<TDFontSystem> fonts = d.CollectFonts();
  for (std::int32_t i = 0; fonts != nullptr && i < fonts->GetCount(); ++i) s.GetFontSystem().AddCopy(fonts->GetFont(i));
  ConvertPlanarToPure(&d.GetPlanarSystem(), &s.GetPlanarSystem());
  std::vector<std::int32_t> footprintIds;
  d.GetFootprintLibrary().SaveToSnapshot(s.GetFootprintLibrary(), &footprintIds);
  LeaveOutTakenFreePads(d.GetComponentSystem(), d.GetFootprintLibrary(), footprintIds, s.GetFootprintLibrary());
  CopyBoardSystemToSnapshot(d.GetBoardSystem(), s.GetBoardSystem());
  CopyPlanesToSnapshot(d.GetSplitMixPlaneSystem(), s.GetSplitMixPlaneSystem());
  CopyPoursToSnapshot(d.GetSmartCopperSystem(), s.GetSmartCopperSystem());
  s.GetDesignRuleSet().Assign(&d.GetDesignRuleSet());
  CopyDimensionsToSnapshot(d.GetDimensionSystem(), s.GetDimensionSystem());
  FollowMeasuredShapes(d, s.GetDimensionSystem());
  CopyComponentsToSnapshot(d.GetComponentSystem(), s.GetComponentSystem());
  FollowFootprintIds(s.GetComponentSystem(), footprintIds);
  CopyNetsToSnapshot(d.GetNetSystem(), s.GetNetSystem());
  s.SetDocumentName(d.GetDocumentName());
  s.SetDocumentFolder(d.GetDocumentFolder());
  s.SetSaved(d.GetSaved());
  s.SetKeptFlag(d.GetKeptFlag());
  s.GetFilter().Assign(&d.GetFilter());
}

namespace {

// Fills the document from the snapshot; with `release`, the snapshot's bulk (poured
// copper, net figures) is freed as it is taken.
void FillDatabase(TBrevanDatabase& d, TPureBrevanDatabase& s, bool release) {
  d.GetLayerStack().Assign(&s.GetLayerStack());
  d.GetSystemColor().Assign(&s.GetSystemColor());
  d.GetBoardOption().Assign(&s.GetBoardOption());
  CopyViaStylesFromSnapshot(s.GetViaGroup(), d.GetViaGroup());
  d.GetTestPointSettings().Assign(&s.GetTestPointSettings());
  d.SetOrigin(s.GetOrigin());
  ConvertPlanarFromPure(&d.GetPlanarSystem(), &s.GetPlanarSystem());
  d.GetFootprintLibrary().LoadFromSnapshot(s.GetFootprintLibrary());
  // A board keeps one font table for all its texts, the footprints' own among them
  // (CollectFonts numbers them into it when the board is saved); the library's
  // own table is empty for a board. Applied before the components take their
  // footprints, so that their outlines are made with the texts' heights.
  d.GetFootprintLibrary().ApplyFonts(s.GetFontSystem());
  CopyBoardSystemFromSnapshot(s.GetBoardSystem(), d.GetBoardSystem());
  CopyPlanesFromSnapshot(s.GetSplitMixPlaneSystem(), d.GetSplitMixPlaneSystem());
  if (release) {
    MovePoursFromSnapshot(s.GetSmartCopperSystem(), d.GetSmartCopperSystem());
  } else {
    CopyPoursFromSnapshot(s.GetSmartCopperSystem(), d.GetSmartCopperSystem());
  }
  d.GetDesignRuleSet().Assign(&s.GetDesignRuleSet());
  CopyDimensionsFromSnapshot(s.GetDimensionSystem(), d.GetDimensionSystem());
  d.GetComponentSystem().SetLibDatabase(&d.GetFootprintLibrary());
  if (release) {
    MoveComponentsFromSnapshot(s.GetComponentSystem(), d.GetComponentSystem());
  } else {
    CopyComponentsFromSnapshot(s.GetComponentSystem(), d.GetComponentSystem());
  }
  const std::vector<TElecPad*> pads = CollectPads(d.GetComponentSystem());
  CopyNetsFromSnapshot(s.GetNetSystem(), d.GetNetSystem(), pads, release);
  if (const TNetClass* all = d.GetNetSystem().FindClassByID(0))
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) all->GetNet(i)->SetViaGroup(&d.GetViaGroup());
  ApplyFonts(d, s.GetFontSystem());
  d.SetDocumentName(s.GetDocumentName());
  d.SetDocumentFolder(s.GetDocumentFolder());
  d.SetSaved(s.GetSaved());
  d.SetKeptFlag(s.GetKeptFlag());
  d.GetFilter().Assign(&s.GetFilter());
}

}  // namespace

void CopySnapshotToDatabase(TBrevanDatabase* document, TPureBrevanDatabase* snapshot) {
  if (document == nullptr || snapshot == nullptr) return;
  FillDatabase(*document, *snapshot, false);
}

void MoveSnapshotToDatabase(TBrevanDatabase* document, std::unique_ptr<TPureBrevanDatabase> snapshot) {
  if (document == nullptr || snapshot == nullptr) return;
  FillDatabase(*document, *snapshot, true);
}

}  // namespace board
