#pragma once
// A board net: the placed pads that belong to it (referred to; their components
// own them), the tracks that connect them (owned), and the copper shapes that
// carry it (owned lines, arcs, circles, rectangles and polygons, with identifiers
// per kind handed out by the net). The chain: TDataSingleNet (stored fields) ->
// TBaseSingleNet (pads, tracks, shapes) -> TDRSingleNet (links to design rules) ->
// TSingleNet (connectivity, lookups, joining, drawing, selection, net-wide edits).
// Net identifier 0 is "No Net". Tracks are found by identifier, never by position.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/nets/PadIndex.h"
#include "board/model/nets/RuleLinks.h"
#include "board/model/shapes/BasePCBPlanarSystem.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/Track.h"

namespace board {

class TElecPad;
class TExtendPolygon;
struct TPickScope;
class TNearestPadGrid;
class TPCBDesignRuleSet;
class TTrackRecord;
class TViaGroup;

// A selection set of shapes: it refers to shapes that others own.
using TPCBPlanarSelection = TPCBPlanarSystemOf<TShapeOwnership::Refers>;

using TPadRefs = std::vector<TElecPad*>;
using TTrackRefs = std::vector<TTrack*>;

inline constexpr std::string_view kNoNetName = "No Net";

// Counts every change of a net's name and of a net class's list, program-wide:
// name indexes built at one count stay valid until it moves.
std::uint64_t NetNameGeneration();
void BumpNetNameGeneration();
inline constexpr TColorValue kDefaultNetColor = 7709086;

// The five kinds of copper shape: word, live class, stored-data class, kind code
// (as GetShapeCount takes it and a track stores its end kind).
#define BOARD_NET_SHAPE_KINDS(X)                 \
  X(Line, TPCBLine, TDataPCBLine, 1)             \
  X(Arc, TPCBArc, TDataPCBArc, 2)                \
  X(Circle, TPCBCircle, TDataPCBCircle, 3)       \
  X(Rectangle, TPCBRectangle, TDataPCBRectangle, 4) \
  X(Polygon, TPCBPolygon, TDataPCBPolygon, 5)

// One kind's shapes and the last identifier handed out.
template <class Shape>
struct TNetShapeList {
  std::int32_t LastId = 0;
  std::vector<std::unique_ptr<Shape>> List;
};

class TDataSingleNet : public TBaseComplexRuteFig {
 public:
  std::int32_t GetNetID() const { return NetID; }
  TColorValue GetColor() const { return Color; }
  std::uint8_t GetUseOwnColor() const { return UseOwnColor; }
  const std::string& GetName() const { return Name; }
  std::uint8_t GetVisible() const { return Visible; }

  // Store the value only; nothing reaches the pads or tracks.
  void SetDataNetID(std::int32_t id) { StoreChanged(NetID, id); }
  void SetColor(TColorValue colour) { StoreChanged(Color, colour); }
  void SetUseOwnColor(std::uint8_t flag) { StoreChanged(UseOwnColor, flag); }
  void SetVisible(std::uint8_t flag) { StoreChanged(Visible, flag); }
  void SetDataName(std::string_view name) {
    if (Name == name) return;
    Name = name;
    BumpNetNameGeneration();
  }
  // The root fields and Locked, then the stored fields. Nothing for nil.
  void Assign(const TDataSingleNet* source);

 protected:
  // The root's own NetID is not used; this one is the net's identifier.
  std::int32_t NetID = 0;
  TColorValue Color = kDefaultNetColor;
  std::uint8_t UseOwnColor = 0;
  std::string Name;
  std::uint8_t Visible = 1;
};

class TBaseSingleNet : public TDataSingleNet {
 public:
  TBaseSingleNet();
  ~TBaseSingleNet();
  TBaseSingleNet(const TBaseSingleNet&) = delete;
  TBaseSingleNet& operator=(const TBaseSingleNet&) = delete;

  // Frees the tracks; with all 1 also unlists the pads and frees every shape.
  // Either way the track and shape counters become 0.
  void Clear(std::uint8_t all);

  // Stored and passed on: the name to every pad and track, the selection to every
  // track, the identifier to every pad and track (and to the shapes when it is 0),
  // the lock to every track.
  void SetName(std::string_view name);
  void SetSelected(std::uint8_t flag);
  void SetNetID(std::int32_t id);
  void SetLocked(std::uint8_t flag);

  std::int32_t GetLastTrackID() const { return LastTrackID; }
  void ResetLastTrackID() { LastTrackID = GetTrackCount(); }

  // ---- pads (references) ----
  // Nothing for nil or a pad already listed (same component and pad identifiers);
  // the pad takes the net's identifier and name (and on "No Net" loses its plane
  // connections).
  void AddPad(TElecPad* pad);
  // AddPad of each pad of a list the caller knows holds none of the net's pads and
  // none twice (a board being opened), without the test of the net's list.
  void AddDistinctPads(std::span<TElecPad* const> pads);
  static bool IsPadInList(const TPadRefs* list, const TElecPad* pad);
  TElecPad* GetPad(std::int32_t index) const;
  std::int32_t GetPadCount() const { return static_cast<std::int32_t>(PadList.size()); }
  const TPadRefs& GetPadList() const { return PadList; }
  void DeletePad(std::int32_t index);
  // The first listed pad that is the same pad leaves the list, and the given pad
  // becomes "No Net".
  void RemovePad(TElecPad* pad);
  void ClearPads() {
    PadList.clear();
    PadLookup.Reset();
  }
  // Every pad of the other net, last first, is added here and dropped there.
  void TakePadsFrom(TBaseSingleNet* other);

  // ---- tracks (owned) ----
  TTrack* GetTrack(std::int32_t index) const;
  std::int32_t GetTrackCount() const { return static_cast<std::int32_t>(TrackList.size()); }
  TTrack* FindTrackByID(std::int32_t id) const;
  // Takes the track over with the next identifier.
  void AppendTrack(std::unique_ptr<TTrack> track);
  // Appends a copy whose end shape is relinked among this net's shapes; with
  // renumber 1 the copy takes the next identifier, else keeps the source's.
  TTrack* AddTrackCopy(const TTrack* track, std::uint8_t renumber);
  // A copy that keeps the source's identifier, put before the first track of a
  // higher identifier: a track taken back where it stood in the list.
  TTrack* AddTrackCopyInIdOrder(const TTrack* track);
  // Takes the entry at a valid index out of the list and hands it to the caller.
  std::unique_ptr<TTrack> DeleteTrack(std::int32_t index);
  void DeleteTrackByID(std::int32_t id);
  void FreeTracks();
  // The tracks as references, in list order.
  TTrackRefs TrackRefs() const;

  // ---- copying ----
  // Shapes, pads (as references) and tracks of the source. The shapes keep their
  // identifiers, so every copied track finds its end shape again.
  void Assign(const TBaseSingleNet* source);
  // What Assign gives, with the source's shapes and tracks taken over rather than
  // copied (a net handed back from a working copy costs no copy); the source is
  // left as Clear(1) leaves it.
  void TakeOver(TBaseSingleNet& source);
  // Only the tracks (pad links cleared for a later relink) and the stored fields.
  // The tracks keep their identifiers, and the identifier counters (tracks and
  // shapes) are the source's, so that later records still name the same tracks.
  void AssignTracks(const TBaseSingleNet* source);
  // Gives every track the identifier of the source's track at the same place in
  // the list, and takes the source's track counter: after an Assign of the same
  // source, the copy names its tracks as the source does. Nothing when the
  // track counts differ.
  void TakeTrackIdsFrom(const TBaseSingleNet& source);

  double GetRoutedLength() const;
  bool IsFullyRouted() const;
  // The union of the stored boxes of the tracks from the first with figures on;
  // unchanged when no track has figures.
  void UpdateBox();

  // ---- copper shapes ----
#define BOARD_NET_DECLARE_SHAPE_KIND(Word, Live, Data, Code)              \
  Live* Add##Word(const Live* source, std::uint8_t withFlyLine);        \
  Live* Add##Word(const Data* source, std::uint8_t withFlyLine);        \
  Live* Get##Word(std::int32_t index) const;                            \
  Live* Find##Word##ById(std::int32_t id) const;                        \
  void Delete##Word##ById(std::int32_t id);                             \
  void Free##Word##s();                                                 \
  void Set##Word##Counter(std::int32_t value);                          \
  std::int32_t GetLast##Word##Id() const { return Word##s.LastId; }
  BOARD_NET_SHAPE_KINDS(BOARD_NET_DECLARE_SHAPE_KIND)
#undef BOARD_NET_DECLARE_SHAPE_KIND

  // Kind 0: all five; 1..5 one kind; any other 0.
  std::int32_t GetShapeCount(std::uint8_t kind) const;
  void SetShapeLayerMarks(std::uint8_t value);
  void SetLayerMarks(std::uint8_t value);
  // One new outline per shape (lines, arcs, circles, rectangles, polygons); the
  // caller owns them.
  void GetShapeOutlines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // The shapes as a track's copy needs them to relink its end.
  TEndShapeLists EndShapeLists() const;

  // The first pad strictly nearest the point (the first pad when none is nearer
  // than 1000000000); nil without pads.
  TElecPad* FindNearestPad(TPoint point) const;

  void SetFlyPlaneConnected(std::uint8_t value);
  void SetPlaneLayerConnected(std::int32_t layer, std::uint8_t value, TPadRefs* pads, std::vector<TElecVia*>* vias);
  void SetViaGroup(TViaGroup* table);

 protected:
  template <class Shape, class Source>
  Shape* AddShape(TNetShapeList<Shape>& kind, const Source* source, std::uint8_t withFlyLine);
  // The connection track from the nearest pad to a shape just added.
  template <class Shape>
  void ConnectShape(Shape* shape);
  TTrack* AddTrackCopyWith(const TTrack* track, std::uint8_t renumber, const TEndShapeLists& shapes);

  std::int32_t LastTrackID = 0;
  TPadRefs PadList;
  // AddPad's duplicate check on big nets; dropped whenever PadList loses pads.
  TPadIndex PadLookup;
  std::vector<std::unique_ptr<TTrack>> TrackList;
#define BOARD_NET_SHAPE_MEMBER(Word, Live, Data, Code) TNetShapeList<Live> Word##s;
  BOARD_NET_SHAPE_KINDS(BOARD_NET_SHAPE_MEMBER)
#undef BOARD_NET_SHAPE_MEMBER
};

class TDRSingleNet : public TBaseSingleNet {
 public:
  // Every link, ClearanceCount and ClearanceChecked stay empty and 0.
  void ClearRules();
  void ClearRuleLinks() { ClearRules(); }
  std::int32_t GetClearanceCount() const { return static_cast<std::int32_t>(Links.Clearances.size()); }
  TClearance* GetClearance(std::int32_t index) const { return Links.GetClearance(index); }
  // Appends unless a listed clearance has the same name (ignoring case).
  void AddClearance(TRuleFrame* rule) { Links.AddClearance(rule); }
  // The rule of that link kind and priority, linked when the set has it; kinds
  // that do not belong to nets are ignored.
  void SetRule(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority);
  void LinkRule(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority) {
    SetRule(rules, code, priority);
  }
  // The rules whose scope is "All Nets" (see the binding order in the source).
  void BindAllNetsRules(const TPCBDesignRuleSet* rules);
  TRuleFrame* GetLink(std::uint8_t code) const { return Links.Get(code); }
  TRouteTopology* GetRouteTopology() const;
  void SetRouteTopology(TRouteTopology* rule);
  bool IsLayerAllowed(std::int32_t layer) const;

  std::uint8_t GetClearanceChecked() const { return ClearanceChecked; }
  void SetClearanceChecked(std::uint8_t flag) { StoreChanged(ClearanceChecked, flag); }
  void SetCheckedMark(std::uint8_t flag) { SetClearanceChecked(flag); }
  // Nothing without tracks; otherwise every segment and via, then every shape.
  void SetErrorMark(std::uint8_t value);
  void SetErrorMarks(std::uint8_t value) { SetErrorMark(value); }

 protected:
  TRuleLinks Links;
  std::uint8_t ClearanceChecked = 0;
};

class TSingleNet : public TDRSingleNet {
 public:
  void SetLastTrackID(std::int32_t value) { LastTrackID = value; }
  // Last listed first; negative identifiers never match.
  TElecPad* FindPad(std::int32_t componentID, std::int32_t padID) const;
  // An empty track with the next identifier and the net's identifier.
  TTrack* AddNewTrack();
  // Nil for nil or refuse != 0; else a copy under the next identifier.
  TTrack* CopyTrackIn(const TTrack* track, std::uint8_t refuse);
  std::int32_t GetFlyCount() const;
  bool AreAllTracksSelected() const;
  bool GetBox(TRect& box) const;
  void GetPadsAndTracksBox(TRect& box) const;

  // ---- identifiers and layers ----
#define BOARD_NET_DECLARE_RENUMBER(Word, Live, Data, Code) \
  void Renumber##Word##s();                                \
  void Change##Word##Layer(std::int32_t from, std::int32_t to);
  BOARD_NET_SHAPE_KINDS(BOARD_NET_DECLARE_RENUMBER)
#undef BOARD_NET_DECLARE_RENUMBER
  void RenumberShapes();
  void RenumberTracks();
  void Renumber(std::uint8_t shapesOnly);
  void ChangeShapeLayers(std::int32_t from, std::int32_t to);
  void ChangeLayer(std::int32_t from, std::int32_t to);
  void SetLayerRenumberedMarks(std::uint8_t flag) { SetLayerMarks(flag); }
  void RenumberLayer(std::int32_t from, std::int32_t to) { ChangeLayer(from, to); }

  // ---- connectivity and flying lines ----
  TElecPad* FindNearestOtherPad(TPoint point, const TElecPad* pad) const;
  static void FindNearestPadPair(TPadRefs* a, TPadRefs* b, TElecPad*& padOfA, TElecPad*& padOfB, std::uint8_t move);
  static void CollectTrackPads(TPadRefs* list, const TTrackRefs* tracks);
  static void CollectRecordPads(TPadRefs* list, const TTrackRecord* record);
  static bool ExtendByTrack(const TTrack* track, TPadRefs* reached);
  static bool ExtendByShapeTrack(const TTrack* track, const TTrackRefs* tracks, TPadRefs* reached);
  static bool ArePadsConnected(TElecPad* pad1, TElecPad* pad2, const TTrackRefs* tracks);
  static bool IsPadReachableInRecord(TElecPad* start, TElecPad* pad, const TTrackRecord* record);
  static TElecPad* FindNearestRecordPad(const TTrackRecord* record, TPoint point, const TElecPad* pad);
  static bool IsStartShared(const TTrack* track, const TTrackRefs* tracks, std::int32_t ownIndex);
  static bool IsEndShared(const TTrack* track, const TTrackRefs* tracks, std::int32_t ownIndex);
  void ConnectGroups();
  void RebuildFlyLines();
  // The pad joins the net; a new track with a flying line ties it to the nearest
  // other pad, found by grid when one is given (it mirrors the pad list).
  void AddPadAndConnect(TElecPad* pad, TNearestPadGrid* grid = nullptr);
  void RemoveRedundantFlyTracks();
  void Unroute();
  void NormalizeTracks();
  void RelinkTrack(TTrack* track);
  void RelinkTracks();
  // Start and end pads of the tracks, each once, nil ends skipped.
  static void CollectEndPads(TPadRefs& pads, const TTrackRefs& tracks) { CollectTrackPads(&pads, &tracks); }
  // Prim's step: the closest pair of a remaining pad (outer) and a tree pad (inner).
  static void FindClosestPadPair(TPadRefs* remaining, TPadRefs* tree, std::uint8_t move, TElecPad*& treePad,
                                 TElecPad*& remainingPad);

  // ---- lookups ----
  void CollectTracksAtPad(TTrackRefs* list, const TElecPad* pad) const;
  void CollectConnectedTracksAtPad(TTrackRefs* startList, TTrackRefs* endList, const TElecPad* pad) const;
  void CollectTracksEndingOnShape(TTrackRefs* list, std::uint8_t kind, std::int32_t id) const;
  void MarkTracksAtPad(TTrackRefs* list, const TElecPad* pad) const;
  TTrack* FindTrackBetweenPads(const TElecPad* pad1, const TElecPad* pad2, std::int32_t id) const;
  TTrack* FindTwinTrack(const TTrack* track, std::int32_t id) const;
  TTrack* FindTrackSharingEndShape(const TTrack* track) const;
  TElecPad* FindStartPadOfShapeTwin(std::int32_t excludedID, const TTrack* track) const;
  TElecPad* FindPadBeyond(const TTrack* track, std::uint8_t end) const;
  TElecPad* FindOtherEndPad(const TTrack* track, std::uint8_t end) const;
  void RemovePadAndTracks(TElecPad* pad);
  static bool IsOnTrackEnds(TPoint point, const TTrack* track, std::int32_t layer);
  static bool IsPointFree(TPoint point, const std::vector<TPoint>& excluded);
  static bool PickFlyEnd(TPoint& point, const TSigFly* fly, const std::vector<TPoint>& excluded);
  // The segment or via next to a flying line's end (nil when none) and the pad there.
  TBaseAloneRuteFig* GetFigureNextToFlyEnd(TPoint point, const TSigFly* fly, TElecPad*& endPad) const;
  // The pad or copper shape the nearest free connection point belongs to (the
  // point moves there), or nil.
  const void* FindNearestConnectPoint(TPoint& point, const std::vector<TPoint>& excluded, TElecPad* pad,
                                      TBaseAloneRuteFig** figure) const;

  // ---- joining tracks that end in a via ----
  // Tracks whose last two figures are a via and a flying line end instead on the
  // copper of another track that passes through the via.
  void JoinViaEndedTracks();
  void JoinTracksAtVias(TTrackRefs& list);
  void JoinAtLastVia(TTrack* track);
  static bool FindSegmentEndInVia(const TElecVia* via, const TTrack* other, TPoint& point, std::int32_t& layer,
                                  std::int32_t& width);
  bool JoinTrackToTrackAtVia(TTrack* track, const TTrack* other, const TElecVia* via, TPoint segmentPoint,
                             TPoint viaCentre, std::int32_t layer, std::int32_t width);
  // The variants differ only in the track's new end pad.
  void JoinAtViaToNearerPad(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                            std::int32_t layer, std::int32_t width);
  void JoinAtViaToEndPad(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                         std::int32_t layer, std::int32_t width);
  void JoinAtViaToStartPad(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                           std::int32_t layer, std::int32_t width);
  void JoinAtViaToStartPadOpenEnd(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                                  std::int32_t layer, std::int32_t width) {
    JoinAtViaToStartPad(track, other, via, s, c, layer, width);
  }
  void JoinAtViaToEndPadOpenStart(TTrack* track, const TTrack* other, const TElecVia* via, TPoint s, TPoint c,
                                  std::int32_t layer, std::int32_t width) {
    JoinAtViaToEndPad(track, other, via, s, c, layer, width);
  }

  // ---- net-wide passes ----
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void MoveTracksBy(std::int32_t dx, std::int32_t dy) { MoveBy(dx, dy); }
  void Rotate(std::int32_t x, std::int32_t y, double angle);
  void UpdateOutlines();
  void UpdateCopperOutlines() { UpdateOutlines(); }
  void ClearPlaneConnections();
  // Each track's segment and flying-line contours and via outlines, for the pour.
  void CollectOutlines(std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                       std::vector<std::unique_ptr<TElecPadOutLine>>* padOutlines) const;
  void SetRouteMarks(std::uint8_t value);
  void SetSegPourMarks(std::uint8_t value);
  void SetViaPourMarks(std::uint8_t value);
  void SetPadPourMarks(std::uint8_t value);
  void SetFlyLinesVisible(std::uint8_t value, std::uint8_t skipCopperConnected);
  void SetTearDropsPresent(std::uint8_t value);
  void SetTearDropsVisible(std::uint8_t value);
  void SetTearDropFlags(std::uint8_t value) { SetTearDropsPresent(value); }
  void SetTearDropValidFlags(std::uint8_t value) { SetTearDropsVisible(value); }
  void MakeTearDrops(const TTearDropOptions& options);
  void AddTearDrops(const TTearDropOptions& options) { MakeTearDrops(options); }
  void CollectVias(std::vector<TElecVia*>& list) const;
  bool UsesViaStyle(std::int32_t styleID) const;
  void ApplyViaStyles(TViaGroup* table) { SetViaGroup(table); }

  // ---- drawing and selection ----
  void Draw(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t force, std::uint8_t currentLayerOnly,
            std::uint8_t viaFlag) const;
  void DrawContents(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t inside, std::uint8_t currentLayerOnly,
                    std::uint8_t viaFlag) const;
  // The colour and use-colour flag the net's figures are drawn with: its own
  // colour with its flag, the selection's while the net is selected.
  void GetDrawColour(TColorValue& colour, std::uint8_t& useColour) const;
  // Draw's parts, for a drawing index. The relation of the net's box to the
  // view's edges: 0 apart (nothing drawn), 1 within (everything drawn unculled),
  // 2 crossing (each figure culled); always 1 without edges.
  std::uint8_t ViewRelation() const;
  // The copper shapes, then one track, as DrawContents draws them (nothing while
  // the net is hidden).
  void DrawShapes(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t inside,
                  std::uint8_t currentLayerOnly) const;
  void DrawTrack(std::int32_t index, std::uint8_t target, std::uint8_t skipSelected, std::uint8_t inside,
                 std::uint8_t currentLayerOnly, std::uint8_t viaFlag) const;
  // The net as Draw draws it into an area of the picture: its shapes, each
  // culled by its own box, and the tracks whose boxes meet the area, culled as
  // when the net crosses the view's edges. The net's own box is not asked: it is
  // not kept up as tracks come and go, and can miss their flying lines.
  void DrawInArea(const TRect& area, std::uint8_t target) const;
  bool HasShapes() const {
    return !Lines.List.empty() || !Arcs.List.empty() || !Rectangles.List.empty() || !Circles.List.empty() ||
           !Polygons.List.empty();
  }
  // The union of the copper shapes' boxes (all zero without shapes).
  TRect ShapesBox() const;
  void RepaintFromBuffer(std::int32_t clientHeight);
  // Figures of the net under the point: pads, copper shapes and every figure of
  // its tracks; nothing changes.
  bool HitTestAt(TPoint point, std::int32_t tolerance) const;
  static bool IsTrackHit(const TTrack& track, TPoint point, std::int32_t tolerance);
  // Point selection of pads, shapes and track figures (whole tracks when the
  // filter's connection switch is on); the shapes go into the selection set.
  // With a scope only the pads, shapes and tracks it names are visited.
  void SelectAtPoint(std::uint8_t all, TPoint point, std::uint8_t single, TTrackRefs& tracks,
                     std::vector<TTrackSeg*>& segs, std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies,
                     TPadRefs& pads, TPCBPlanarSelection* selection, std::int32_t extend,
                     const TPickScope* scope = nullptr);
  void SelectShapesAtPoint(std::uint8_t all, TPoint point, std::uint8_t single, TPCBPlanarSelection& selection,
                           std::int32_t extend);
  // Apply 33 sets the selection flags and redraws; any other value only collects.
  void SelectTracksAtPoint(std::uint8_t all, TPoint point, std::uint8_t single, std::uint8_t apply,
                           TTrackRefs& tracks, std::int32_t extend, const TPickScope* scope = nullptr);
  void SelectInArea(std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies, std::vector<TTrackSeg*>& segs,
                    TTrackRefs& tracks, TPCBPlanarSelection* selection, const TRect& rect, std::uint8_t inside,
                    std::uint8_t select);
  void SelectShapesInArea(TPCBPlanarSelection& selection, const TRect& rect, std::uint8_t inside,
                          std::uint8_t select);
  void SelectTrackByBox(TTrackRefs& tracks, TTrack* track, const TRect& rect, std::uint8_t inside,
                        std::uint8_t select);

 private:
  std::int32_t TrackIndex(const TTrack* track) const;
  void JoinAtVia(TTrack* track, TElecPad* newEnd, const TElecVia* via, TPoint s, TPoint c, std::int32_t layer,
                 std::int32_t width);
};

}  // namespace board
