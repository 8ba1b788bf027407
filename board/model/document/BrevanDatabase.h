#pragma once
// The board document database: one printed-circuit board with every system it
// owns (layer stack, colours, board options, via styles, test-point settings,
// free primitives, dimensions, design rules, its own footprint library, nets,
// components, board outline, split planes, pours), and held lists of
// references that let the same class serve as an object set.
//
// Ownership is in the type, as for the shape containers:
//   TBrevanDatabase   owns its systems and its free-primitive and dimension
//                     containers. The live document keeps its held lists empty;
//                     the board clipboard owns the copies in its held lists,
//                     which only FreeObjects and FreeSelectedObjects (or its
//                     destruction) free.
//   TBrevanSelection  a selection, pick or check set: its held lists and its
//                     free-primitive and dimension containers refer to objects
//                     of a live document and free nothing. Its other systems
//                     are its own and stay empty.
//
// Identifiers: free primitives and dimensions carry an id per kind, given by
// their container's counter; the last id handed out by an add is kept per kind
// so the caller can find the copy it just made. Replay and conversions find
// objects by identifiers, never by address.
//
// Counts of dimensions: GetDimensionObjectCount (the count other parts of the
// suite ask the dimension system for) and this database's GetDimensionCount are
// both the total over the twelve kinds, which is what the dimension system calls
// GetObjectCount; the plain dimensions alone are
// GetDimensionSystem().GetDimensionCount().

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/display/Layer.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}

namespace board {

class TDrawIndex;
struct TPickScope;
class TEFotrelStack;
class TLayerStack;
class TPCBsystemColor;
class TPCBBoardOption;
class TViaGroup;
struct TTearDropOptions;
class TSetTestPoint;
class TPCBDesignRuleSet;
class TFotrelDatabase;
class TFigFilter;
class TSmallCopper;
class TPCBBoardOutLine;
class TPCBSplitMixPlane;
class TSigFly;
class TElecPad;
class TElecVia;
class TSingleNet;
class TTrack;
class TTrackSeg;
class TPCBText;
class TPCBComponent;
class TExtendPolygon;
class TElecPadOutLine;
class TSchPCBView;
class TDFontSystem;
class TNetClass;
class TNetSystem;
class TComponentSystem;
class TBoardSystem;
class TSplitMixPlaneSystem;
class TSmartCopperSystem;
class TClearance;
class TRuteObject;

// The held lists: (kind word, class).
#define BOARD_DB_HELD_LISTS(X)                                                                               \
  X(PourPiece, TSmallCopper) X(PourOutline, TPCBBoardOutLine) X(SplitPlane, TPCBSplitMixPlane)              \
  X(SigFly, TSigFly) X(Pad, TElecPad) X(Via, TElecVia) X(Net, TSingleNet) X(Track, TTrack)                  \
  X(TrackSeg, TTrackSeg) X(Designator, TPCBText) X(Comment, TPCBText) X(Component, TPCBComponent)            \
  X(CopperLine, TPCBLine) X(CopperArc, TPCBArc) X(CopperCircle, TPCBCircle)                                 \
  X(CopperRectangle, TPCBRectangle) X(CopperPolygon, TPCBPolygon)
// The held lists that can be emptied on their own. The copper shapes are those
// of nets (a hit under the cursor), which the free-primitive lists never hold.
#define BOARD_DB_CLEARABLE_LISTS(X) \
  X(PourOutline) X(Pad) X(Via) X(Track) X(TrackSeg) X(Component) X(CopperLine) X(CopperArc) X(CopperCircle) \
  X(CopperRectangle) X(CopperPolygon)
// The free-primitive kinds: (kind word, class, stored-data class).
#define BOARD_DB_PRIMITIVES(X)                                                                            \
  X(Arc, TPCBArc, TDataPCBArc) X(Line, TPCBLine, TDataPCBLine) X(Text, TPCBText, TDataPCBText)            \
  X(Circle, TPCBCircle, TDataPCBCircle) X(Rectangle, TPCBRectangle, TDataPCBRectangle)                    \
  X(Polygon, TPCBPolygon, TDataPCBPolygon)
// The dimension kinds that can be found, added and deleted: (kind word, class,
// stored-data class). TOriginal markers are only counted and read.
#define BOARD_DB_DIMENSIONS(X)                                                                             \
  X(Dimension, TDimension, TDataDimension) X(Coordinate, TCoordinate, TDataCoordinate)                     \
  X(Linear, TLinear, TDataLinear) X(Angular, TAngular, TDataAngular) X(Radial, TRadial, TDataRadial)       \
  X(Leader, TLeader, TDataLeader) X(Datum, TDatum, TDataDatum) X(Baseline, TBaseline, TDataBaseline)       \
  X(Center, TCenter, TDataCenter) X(LinearDiameter, TLinearDiameter, TDataLinearDiameter)                  \
  X(RadialDiameter, TRadialDiameter, TDataRadialDiameter)
// The dimension kinds counted one by one; the plain dimensions' own count is the
// dimension system's (GetDimensionCount here is the total).
#define BOARD_DB_COUNTED_DIMENSIONS(X)                                                                      \
  X(Coordinate) X(Linear) X(Angular) X(Radial) X(Leader) X(Datum) X(Baseline) X(Center) X(Original)        \
  X(LinearDiameter) X(RadialDiameter)
// The dimension kinds whose stored copy can be updated from an object.
#define BOARD_DB_UPDATABLE_DIMENSIONS(X)                                                                    \
  X(Coordinate, TCoordinate) X(Dimension, TDimension) X(Linear, TLinear) X(Angular, TAngular)              \
  X(Leader, TLeader) X(Datum, TDatum) X(Baseline, TBaseline) X(Center, TCenter)

// Board units per display unit.
constexpr std::int32_t kUnitScaleMil = 10000;
constexpr std::int32_t kUnitScaleMm = 393700;

// The grid lines of one visible grid over the board rectangle.
struct TGridLines {
  std::int32_t FirstX = 0;
  std::int32_t LastX = 0;
  std::int32_t FirstY = 0;
  std::int32_t LastY = 0;
};

// Counts the moves and turns through a set (MoveSelection, RotateSelection). A
// set holds a board's own objects, and a move preview shifts them with the
// board's change count left alone; what is kept about a board's geometry (the
// point pick's index) is rebuilt when this count moved too.
inline std::uint32_t HeldObjectMoves = 0;

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf {
 public:
  static constexpr bool kOwns = Ownership == TShapeOwnership::Owns;
  using PlanarSystem = TPCBPlanarSystemOf<Ownership>;
  using DimensionSystem = TPCBDimensionSystemOf<Ownership>;

  // An empty board: every system created, the board rectangle and grid caches
  // of the board options' area, origin (0, 0), saved 0, modified 1, kept 1, the
  // filter bound to the layer stack, the room rules fitted to the board.
  TBrevanDatabaseOf();
  // The owning form also frees the copies its held lists own.
  ~TBrevanDatabaseOf();
  TBrevanDatabaseOf(const TBrevanDatabaseOf&) = delete;
  TBrevanDatabaseOf& operator=(const TBrevanDatabaseOf&) = delete;

  // Empties the held lists; frees nothing.
  void ClearSelection();
  // ClearSelection, then forgets the references of the free-primitive and
  // dimension containers. The other systems of a set never hold references, so
  // the flag (0: forget every reference) asks nothing more of them.
  void ClearLists(std::uint8_t flag) requires(!kOwnsShapes<Ownership>);
  // Drops from every list of the set (held lists, free primitives, dimensions,
  // outline elements and cuts) the objects that are no longer selected.
  void KeepSelected() requires(!kOwnsShapes<Ownership>);
  // Appends to every list of this set (held lists, free primitives, dimensions,
  // outline elements and cuts) the references the other set holds; no flag is
  // changed and nothing drawn.
  void AppendReferences(const TBrevanDatabaseOf& source) requires(!kOwnsShapes<Ownership>);
  // Frees the entries of the components, pads, vias, nets, track segments,
  // tracks and flying lines lists, each last first, and empties them; the other
  // held lists stay.
  void FreeSelectedObjects() requires(kOwnsShapes<Ownership>);
  // FreeSelectedObjects, then every free primitive and dimension.
  void FreeObjects() requires(kOwnsShapes<Ownership>);

  void SetLibraryStack(TEFotrelStack* stack) { LibraryStack = stack; }
  TEFotrelStack* GetLibraryStack() const { return LibraryStack; }
  TPoint GetOrigin() const { return Origin; }
  void SetOrigin(TPoint origin) { StoreChanged(Origin, origin); }
  const std::string& GetDocumentName() const { return DocumentName; }
  const std::string& GetDocumentFolder() const { return DocumentFolder; }
  // At most 255 characters are kept.
  void SetDocumentName(std::string_view name);
  void SetDocumentFolder(std::string_view folder);
  std::uint8_t GetSaved() const { return Saved; }
  std::uint8_t GetModified() const { return Modified; }
  std::uint8_t GetKeptFlag() const { return Kept; }
  void SetSaved(std::uint8_t flag) { StoreChanged(Saved, flag); }
  // Every call counts as a change of the board (an edit marks the document
  // modified): what is kept about the board's objects, such as a drawing index,
  // is rebuilt when the count moved.
  void SetModified(std::uint8_t flag) {
    ++ChangeCount;
    StoreChanged(Modified, flag);
  }
  std::uint32_t GetChangeCount() const { return ChangeCount; }
  void SetKeptFlag(std::uint8_t flag) { StoreChanged(Kept, flag); }

  TLayerStack& GetLayerStack() const { return *LayerStack; }
  TPCBsystemColor& GetSystemColor() const { return *SystemColor; }
  TPCBBoardOption& GetBoardOption() const { return *BoardOption; }
  TViaGroup& GetViaGroup() const { return *ViaGroup; }
  TSetTestPoint& GetTestPointSettings() const { return *TestPoint; }
  PlanarSystem& GetPlanarSystem() const { return *Planar; }
  DimensionSystem& GetDimensionSystem() const { return *Dimensions; }
  TPCBDesignRuleSet& GetDesignRuleSet() const { return *Rules; }
  TFotrelDatabase& GetFootprintLibrary() const { return *Library; }
  TFigFilter& GetFilter() const { return *Filter; }
  TNetSystem& GetNetSystem() const { return *Nets; }
  TComponentSystem& GetComponentSystem() const { return *Components; }
  TBoardSystem& GetBoardSystem() const { return *Board; }
  TSplitMixPlaneSystem& GetSplitMixPlaneSystem() const { return *Planes; }
  TSmartCopperSystem& GetSmartCopperSystem() const { return *Pours; }

  // The net of that id in the class of all nets, or nil.
  TSingleNet* FindNetById(std::int32_t id) const;
  // The component system and then the net system take the rule set (each
  // object links the rules whose scopes cover it); the board is modified.
  void ApplyRules();
  // The clearance between two nets: the last enabled clearance rule of the
  // net, walked from the last to the first, whose counterpart scope covers the
  // other net; else the last one whose counterpart exists; 0 for none.
  std::int32_t GetNetPairClearance(const TSingleNet* net, const TSingleNet* other) const;
  // Takes the net out of every net class, then deletes it.
  void DeleteNet(TSingleNet* net) requires(kOwnsShapes<Ownership>);
  // A copy of the component in the class of all components, with its next id.
  TPCBComponent* AddComponent(const TPCBComponent* component) requires(kOwnsShapes<Ownership>);
  // A new empty component with a new empty footprint of the own library.
  TPCBComponent* AddNewComponent() requires(kOwnsShapes<Ownership>);
  // Takes the free pads of that number out of "No Net", then frees the pad.
  void DeleteFreePad(std::int32_t padID) requires(kOwnsShapes<Ownership>);
  // Takes the component's pads out of "No Net" and the component out of every
  // user component class, then frees it. Returns its places (PlacesOf of the
  // component system), so that it can be put back where it stood.
  std::vector<std::int32_t> DeleteComponentById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  // Takes the component out of every user component class, each of its pads out
  // of its net with the net's tracks that start or end there, then frees it.
  // Nothing for nil or a component that is not the board's own of its id.
  void DeleteComponent(TPCBComponent* component) requires(kOwnsShapes<Ownership>);
  // The held components: the first of that id, the first of that designator
  // (letter case aside); nil when none.
  TPCBComponent* FindSelectedComponentById(std::int32_t id) const;
  TPCBComponent* FindSelectedComponentByDesignator(std::string_view designator) const;
  // Pours take the name of the net of their id (an unknown id: net 0 and the
  // name of "No Net"); then each pour is numbered by its position.
  void RefreshPourNetNames();
  // Pours take the id of the net of their name (an unknown name: net 0 and
  // "No Net"); then each pour is numbered by its position.
  void RefreshPourNetIds();
  // Binds rule scopes to the identifiers of the nets, components and classes
  // they name; a scope whose name names nothing keeps kind and name and
  // reaches nothing (kScopeGone).
  void BindNetScope(TRuteObject* scope) const;
  void BindComponentScope(TRuteObject* scope) const;
  void BindRuleScopes();
  // Only the scopes whose object was gone, after nets, components or classes
  // came back (an undo of their deletion): those bound keep their objects.
  void BindGoneRuleScopes();
  // After a load or merge: components and nets take their positions as ids,
  // the rule scopes are bound and the rules applied again, the free primitives are numbered per kind, the
  // board extents refreshed.
  void Renumber() requires(kOwnsShapes<Ownership>);
  // The scope the other object must match for a rule of scopes (a, b) seen from
  // the object of `id`, or nil.
  const TRuteObject* GetCounterpartScope(const TRuteObject* a, const TRuteObject* b, std::int32_t id) const;
  // Copper layers (codes 1..48) the layer stack has in use.
  std::int32_t GetCopperLayerCount() const;

  // Held lists: count, entry (nil outside), add a reference (nil ignored; nets,
  // tracks, segments and components are not added twice by their identifiers),
  // delete an entry without freeing it (nothing outside the list).
#define BOARD_DB_DECLARE_HELD(Word, Class)                    \
  std::int32_t GetSelected##Word##Count() const;              \
  Class* GetSelected##Word(std::int32_t index) const;         \
  void AddSelected##Word(Class* object);                      \
  void DeleteSelected##Word(std::int32_t index);
  BOARD_DB_HELD_LISTS(BOARD_DB_DECLARE_HELD)
#undef BOARD_DB_DECLARE_HELD
#define BOARD_DB_DECLARE_CLEAR(Word) void ClearSelected##Word##s();
  BOARD_DB_CLEARABLE_LISTS(BOARD_DB_DECLARE_CLEAR)
#undef BOARD_DB_DECLARE_CLEAR

  // Free primitives, through the free-primitive container. Add<Kind> (owning
  // form) copies a shape into the document with the kind's next id and keeps
  // that id as the last added; a shape on a copper layer (1..48) belongs to its
  // net instead and changes neither. Texts always go to the free primitives.
  // Update<Kind> copies the object's values into the stored shape of its id.
  // MoveRotate<Kind>ById: forward moves then turns by the angle (degrees) about
  // the centre; undo (flag 1) turns by 360 - angle, then moves back.
#define BOARD_DB_DECLARE_PRIMITIVE(Word, Class, DataClass)                                                 \
  std::int32_t Get##Word##Count() const;                                                                  \
  Class* Get##Word(std::int32_t index) const;                                                             \
  Class* Find##Word##ById(std::int32_t id) const;                                                         \
  void Delete##Word##ById(std::int32_t id) requires(kOwnsShapes<Ownership>);                                               \
  typename PlanarSystem::template Entry<Class> Remove##Word##At(std::int32_t index);                       \
  void Add##Word##Ref(Class* object) requires(!kOwnsShapes<Ownership>);                                                    \
  void Add##Word(const Class* object) requires(kOwnsShapes<Ownership>);                                                    \
  void Add##Word(const DataClass* object) requires(kOwnsShapes<Ownership>);                                                \
  void Update##Word(const Class* object);                                                                 \
  void MoveRotate##Word##ById(std::int32_t id, std::int32_t dx, std::int32_t dy, TPoint centre, double angle, \
                              std::uint8_t undo);                                                         \
  std::int32_t GetLastAdded##Word##Id() const { return LastAdded##Word##Id; }
  BOARD_DB_PRIMITIVES(BOARD_DB_DECLARE_PRIMITIVE)
#undef BOARD_DB_DECLARE_PRIMITIVE

  // Dimensions, through the dimension container, as their primitive twins.
#define BOARD_DB_DECLARE_DIMENSION(Word, Class, DataClass)                  \
  Class* Get##Word(std::int32_t index) const;                              \
  Class* Find##Word##ById(std::int32_t id) const;                          \
  void Delete##Word##ById(std::int32_t id) requires(kOwnsShapes<Ownership>);                \
  typename DimensionSystem::template Entry<Class> Remove##Word##At(std::int32_t index); \
  void Add##Word(const Class* object) requires(kOwnsShapes<Ownership>);                     \
  void Add##Word(const DataClass* object) requires(kOwnsShapes<Ownership>);                 \
  std::int32_t GetLastAdded##Word##Id() const { return LastAdded##Word##Id; }
  BOARD_DB_DIMENSIONS(BOARD_DB_DECLARE_DIMENSION)
#undef BOARD_DB_DECLARE_DIMENSION
#define BOARD_DB_DECLARE_DIMENSION_COUNT(Word) std::int32_t Get##Word##Count() const;
  BOARD_DB_COUNTED_DIMENSIONS(BOARD_DB_DECLARE_DIMENSION_COUNT)
#undef BOARD_DB_DECLARE_DIMENSION_COUNT
#define BOARD_DB_DECLARE_UPDATE(Word, Class) void Update##Word(const Class* object);
  BOARD_DB_UPDATABLE_DIMENSIONS(BOARD_DB_DECLARE_UPDATE)
#undef BOARD_DB_DECLARE_UPDATE
  TOriginal* GetOriginal(std::int32_t index) const;
  // The total over the twelve dimension kinds (both names).
  std::int32_t GetDimensionCount() const;
  std::int32_t GetDimensionObjectCount() const { return GetDimensionCount(); }

  // Pads and vias as copies. To the document (flag 1): a pad joins the
  // free-pad holder (its pad stack in the holder's footprint, the next pad
  // number, component 0); a via joins the track 0 of "No Net" (made once) with
  // the next sequence number. Into the held list (flag 0): a copy of the stored
  // fields, no net (a pad keeps its footprint pad; a via takes sequence number
  // 0, no track). Vias take this database's via styles and the source's style.
  void AddPad(const TElecPad* pad, std::uint8_t toDocument) requires(kOwnsShapes<Ownership>);
  void AddVia(const TElecVia* via, std::uint8_t toDocument) requires(kOwnsShapes<Ownership>);

  // Board rectangle: left = area x, bottom = area y, right = x + width, top =
  // y + height. Refreshed with both grid caches by RefreshBoardExtents.
  const TRect& GetBoardRect() const { return BoardRect; }
  void RefreshBoardExtents();
  // The grid lines of one step over the board rectangle, aligned to the origin.
  TGridLines ComputeGridLines(std::int32_t step) const;
  const TGridLines& GetGrid1Lines() const { return Grid1; }
  const TGridLines& GetGrid2Lines() const { return Grid2; }
  // "mm" for unit 0, "mil" for unit 1.
  std::string GetUnitText() const;
  void ToggleUnit();
  // 393700 for mm (0), 10000 for mil (1).
  std::int32_t GetUnitScale() const;
  // 10000: "mils" and 1000; 393700: "mm" and 10000; any other scale writes nothing.
  static void GetUnitNameAndRounding(std::int32_t scale, std::int32_t& rounding, std::string& name);

  // The drawing pass, on the drawing context's view and canvases (target 0 the
  // window's picture, 1 the back buffer). Without a view or a canvas nothing is
  // drawn. With a drawing index built on this board, the pours, nets and
  // components it files are drawn through it (only what meets the window).
  void Draw(std::uint8_t target, std::uint8_t displayMode, std::uint8_t noBackground, std::uint8_t currentLayerOnly,
            const TDrawIndex* index = nullptr);
  // The drawing pass (background included) for an area of the picture, with the
  // cull window already the area (in strip mode its strip window): the nets and
  // components only touched where their tracks', bodies' or texts' boxes meet
  // it, so that the pass costs what the area holds rather than what the board
  // holds. What it draws into the area is what Draw draws there.
  void DrawArea(std::uint8_t target, std::uint8_t displayMode, const TRect& area);
  // Only the current layer; nothing when it is missing or hidden.
  void DrawCurrentLayer(std::uint8_t target, std::uint8_t displayMode, std::uint8_t extra,
                        std::uint8_t noBackground);
  // The background colour over the back buffer's clipping rectangle (in strip
  // mode the window's picture, grown to the strip), the border in black when
  // the board options ask for it, then the board area.
  void DrawBackground();
  // The shown grids; with both shown the finer first and the other over it,
  // only grid 2 when their steps are equal.
  void DrawGrids();
  // One grid when its step is more than 10 pixels: lines (grid-style switch 1)
  // from the grid cache over the board, or dots from the visible edge.
  void DrawGrid(std::int32_t step, TColorValue colour, std::uint8_t grid1);
  // The whole board onto another canvas with another view and layer stack (no
  // background, no grid), for printing; the context is put back after.
  void DrawTo(platform::Canvas* canvas, const TSchPCBView* view, const TLayerStack* stack, std::uint8_t mirror,
              std::uint8_t holes);
  // The drill holes of every pad of every component of "All Components" and of
  // every via of every track of every net, on the back buffer; with `mirror` 1
  // each hole position is mirrored about the board area's centre.
  void DrawHoles(std::uint8_t mirror);
  void DrawPrimitives(std::uint8_t target, std::uint8_t displayMode, std::uint8_t noBackground);
  void DrawPrimitivesOnLayer(std::uint8_t target, std::uint8_t displayMode, std::uint8_t noBackground);
  void DrawDimensions(std::uint8_t target, std::uint8_t displayMode, std::uint8_t noBackground);
  void DrawDimensionsOnLayer(std::uint8_t target, std::uint8_t displayMode, std::uint8_t noBackground);

  // Every room rule gets the board area as its room.
  void FitRoomsToBoard();
  // Moved marks of every net figure, free primitive, rule, pour and plane to 0.
  void ResetLayerMoveMarks();
  // Every object on layer `from` whose moved mark is 0 goes to `to` and is marked.
  void MoveLayer(std::int32_t from, std::int32_t to);
  void NormalizeRules();
  // The components of "All Components" laid out in rows from the start point
  // (first, second) in the direction of the kind (0 to 3), as the component
  // class's Arrange says.
  void ArrangeComponents(std::int32_t kind, std::int32_t first, std::int32_t second);
  // The design-rule error mark of every net figure and copper shape, every
  // component and pad.
  void SetErrorMarks(std::uint8_t value);
  // Both test-point flags of every via of every track of every net to 0.
  void ClearViaTestPoints();
  // One teardrop flag of every segment of every net (with at least two nets).
  void ClearTeardropFlags(std::uint8_t value);
  // The further attribute of the teardrop at each segment end that has one,
  // over the same nets.
  void SetTeardropAttribute(std::uint8_t value);
  // Teardrops on every track of every net but "No Net" (with at least two nets).
  void MakeTeardrops(const TTearDropOptions& options);
  // Every net but "No Net" rebuilds its connections by its routing topology on
  // a working copy, which is copied back.
  void OptimizeNetConnections();
  // On plane layers (codes 2..47 of kind 3 or 4) the net names that are empty or
  // name no net of a non-zero id are dropped.
  void DropUnknownPlaneNets();
  // Kind 1 the free arc of the id, 2 the free circle, 3 the arc of the id in the
  // net of netID, 4 that net's circle; 0 and others nothing.
  void FindDimensionTarget(TPCBArc*& arc, TPCBCircle*& circle, std::int32_t kind, std::int32_t id,
                           std::int32_t netID) const;
  // The dimension attaches the arc or circle its stored target (kind, object
  // id, net id) names on this board, or nothing when none is found (its
  // target kind then becomes 0), and lays itself out again. It keeps no
  // reference its target does not name. Nothing for nil.
  void RebindRadial(TRadial* dimension) const;
  void RebindLinearDiameter(TLinearDiameter* dimension) const;
  void RebindRadialDiameter(TRadialDiameter* dimension) const;
  // Every radial, then every linear diameter, then every radial diameter.
  void RebindDimensionTargets();
  // Radials, linear diameters and radial diameters, each from the last to the
  // first, attach their held arc again (target kind not 0) or else their held
  // circle, so that the stored target follows the object's present id and
  // net; one holding neither lets go of both.
  void RefreshDimensionTargets();
  // Every footprint of the own library, component, free primitive (texts
  // measured on the canvas with the view), net and dimension recomputes its
  // outline.
  void UpdateOutlines(platform::Canvas* canvas, const TSchPCBView* view);
  // A new font table the caller owns: the default font first, then the fonts of
  // the components' comments and designators, the footprint library, the free
  // texts and the dimensions; each text takes the id of its equal font in the
  // table. Nets hold no texts.
  std::unique_ptr<TDFontSystem> CollectFonts();

  // Sets. The sweeps run on a live document and fill a set; the other
  // operations work on everything the database holds.
  using Selection = TBrevanDatabaseOf<TShapeOwnership::Refers>;
  // Window sweep into the target: components with their pads, designators and
  // comments; free primitives; dimensions; the nets' figures (each by its own
  // sweep and the current filter). The sweep sets the objects' flags and the
  // target's lists and draws nothing: the caller draws the outcome once. With
  // select 1 the target's lists become what the sweep caught; otherwise the
  // caught objects are deselected and the target keeps the rest of its set.
  void SelectInRect(Selection& target, const TRect& window, std::uint8_t inside, std::uint8_t select,
                    std::uint8_t forcePours) requires(kOwnsShapes<Ownership>);
  // The sweep of SelectInRect, whose sub-sweeps empty and refill the target's lists.
  void SweepRect(Selection& target, const TRect& window, std::uint8_t inside, std::uint8_t select,
                 std::uint8_t forcePours) requires(kOwnsShapes<Ownership>);
  // Point pick into the target: its texts, component and free-primitive lists
  // are emptied; the free primitives are picked with the electrical range when
  // useRange is 1, else 0; the nets' figures and pads (always with the range);
  // the dimensions; the designators and comments; last the components, unless
  // exactly one object was taken already.
  // The net part of the window sweep: whole nets, whole tracks or figures, as
  // the filter's net and connection switches say.
  void SelectNetsInRect(Selection& target, const TRect& window, std::uint8_t inside, std::uint8_t select)
    requires(kOwnsShapes<Ownership>);
  // The pour part of the window sweep: the target's pour pieces and outlines
  // are emptied; while the draw mode shows pours, each shown pour on a layer in
  // use, shown and selectable gives its outline (forcePours 1 or the filter's
  // shape switch) or, while no outline was taken and the copper switch is on,
  // its poured pieces.
  void SelectPoursInRect(Selection& target, const TRect& window, std::uint8_t inside, std::uint8_t select,
                         std::uint8_t forcePours) requires(kOwnsShapes<Ownership>);
  void PickAt(Selection& target, std::uint8_t mode, TPoint point, std::uint8_t secondMode, std::uint8_t useRange)
    requires(kOwnsShapes<Ownership>);
  // With a scope only the nets, tracks and pads it names are visited.
  void PickNetsAt(std::uint8_t mode, TPoint point, std::uint8_t secondMode, Selection& target,
                  const TPickScope* scope = nullptr) requires(kOwnsShapes<Ownership>);
  // The point pick's scope of nets and components: what the drawing index finds
  // near the point (the electrical range and a little more) and every object
  // flagged selected. False when the whole walk is needed (a unit of the index
  // no longer where the build found it).
  bool ScopePick(const Selection& target, TPoint point, TPickScope& scope) requires(kOwnsShapes<Ownership>);
  // Adds to the scope every net, track, pad, pour piece and component holding an
  // object flagged selected (a net also for its copper shapes, a track for its
  // segments, vias and flying lines). With counts, each net's pad and track
  // counts and each track's figure count go there in the walk's order.
  void ScopeSelected(TPickScope& scope, std::vector<std::int32_t>* counts) const requires(kOwnsShapes<Ownership>);
  // 1: every point pick walks the whole board, leaving the index aside (the
  // reference the index's answers are checked against).
  void SetPickWalksWhole(std::uint8_t flag) { PickWalksWhole = flag; }
  // The board options' electrical-grid range when that grid is on, else 0.
  std::int32_t GetElectricalRange() const;
  // Moves what the set holds: free pads (component 0), vias, tracks,
  // segments, flying lines, designators and comments (withTexts 1), free
  // primitives and dimensions, the board outline and cuts, pour outlines, split
  // planes (held and the set's own), pour pieces (withPourPieces 1); then the
  // last bounding box.
  void MoveSelection(std::int32_t dx, std::int32_t dy, std::uint8_t withPourPieces, std::uint8_t withTexts);
  // Turns what the set holds by `angle` degrees: designators, comments, pads,
  // free primitives and dimensions about their own reference point when
  // ownCentre is 1, else about the centre; tracks, segments, vias, flying
  // lines, the board outline and cuts and the pour outlines always about the
  // centre. Pour pieces and split planes are not turned.
  void RotateSelection(TPoint centre, double angle, std::uint8_t ownCentre);
  // The union of the boxes of everything held, written to `box` and kept as the
  // last bounding box; false when nothing gave a box. Each collector given
  // receives new outlines the caller owns: polygon outlines, contours, pad and
  // via outlines, text copies.
  bool GetBoundRect(TRect& box, std::vector<std::unique_ptr<TExtendPolygon>>* polygons,
                    std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                    std::vector<std::unique_ptr<TElecPadOutLine>>* pads,
                    std::vector<std::unique_ptr<TPCBText>>* texts);
  // The union of the outline boxes of the held components; false, with `box`
  // untouched, when none has an outline box.
  bool GetSelectedComponentsBox(TRect& box) const;
  // The box of a live document's content: free primitives, dimensions, nets,
  // component outlines and the free pads; false for an empty board.
  bool GetContentBox(TRect& box) const;
  // Moves the whole document: free primitives, dimensions, board outline and
  // cuts, components, nets, split planes and pours.
  void MoveAll(std::int32_t dx, std::int32_t dy);
  // Marks everything held as selected or not and draws it on the window and
  // into the back buffer: vias in red, pads and components in white,
  // designators, comments and free shapes in red, but a copper free shape in
  // its net's colour when a net class is given and has the net; tracks,
  // segments and flying lines take the flag and are drawn only with a net class
  // (in their net's colour). Dimensions take the flag.
  void SetSelectionState(std::uint8_t selected, const TNetClass* netClass);
  // Draws everything the set holds on the target (0 the window's picture, 1 the
  // back buffer) in the colour table's selection colour; nothing for an empty
  // set.
  void DrawSelection(std::uint8_t target);
  // The number of objects the set holds (0: an empty selection).
  std::int32_t GetObjectCount() const;
  // The number of objects of a live document (0: an empty board).
  std::int32_t GetTotalObjectCount() const;
  // Free arcs, lines, circles, rectangles and polygons on copper layers, and
  // the free primitives (texts included) on the other layers.
  std::int32_t GetCopperPrimitiveCount() const;
  std::int32_t GetNonCopperPrimitiveCount() const;
  // Into this board clipboard: the source's free primitives and dimensions with
  // their ids, a copy of every held component and of every held free pad.
  void CopySelection(const Selection& source) requires(kOwnsShapes<Ownership>);
  // Pads of every component of the class of all components, the free-pad
  // holder's included.
  std::int32_t GetPadCount() const;
  // Appends to the held components a copy bound to the source's library, its
  // pads on no net; the copy's id is the list's new count.
  void AddComponentCopy(const TPCBComponent* component) requires(kOwnsShapes<Ownership>);
  // Appends to the target every other component of the board with the same
  // footprint (identifier, name cut to 32 characters, the text after it), the
  // free-pad holder aside.
  void SelectSameFootprint(Selection& target, const TPCBComponent* component) const;
  // 1 when every held component has the footprint of every other (also for
  // none or one).
  std::uint8_t SelectedComponentsShareFootprint() const;

  const TRect& GetLastBoundRect() const { return LastBoundRect; }

 private:
  template <TShapeOwnership>
  friend class TBrevanDatabaseOf;

  // The shared path of Add<Kind>: nil ignored; copper shapes (not texts) go to
  // their net; otherwise a copy with the kind's next id, kept as last added.
  template <class Source, class Adder>
  void AddPrimitiveCopy(const Source* object, Adder adder, std::int32_t& lastAdded,
                        std::int32_t (PlanarSystem::*lastId)() const, bool alwaysFree);
  // The free shapes and dimensions on the target, all layers or the current one.
  void DrawFreeShapes(std::uint8_t target, std::uint8_t currentLayerOnly);
  void DrawDimensionShapes(std::uint8_t target, std::uint8_t currentLayerOnly);
  // A copper shape joins the net its net id names.
  template <class Shape>
  void AddCopperShape(const Shape* shape);

  TEFotrelStack* LibraryStack = nullptr;  // the program's, not owned
#define BOARD_DB_LAST_ADDED(Word, Class, DataClass) std::int32_t LastAdded##Word##Id = 0;
  BOARD_DB_PRIMITIVES(BOARD_DB_LAST_ADDED)
  BOARD_DB_DIMENSIONS(BOARD_DB_LAST_ADDED)
#undef BOARD_DB_LAST_ADDED
#define BOARD_DB_HELD_FIELD(Word, Class) std::vector<Class*> Held##Word;
  BOARD_DB_HELD_LISTS(BOARD_DB_HELD_FIELD)
#undef BOARD_DB_HELD_FIELD
  TRect BoardRect{0, 0, 0, 0};
  std::unique_ptr<TLayerStack> LayerStack;
  std::unique_ptr<TPCBsystemColor> SystemColor;
  std::unique_ptr<TPCBBoardOption> BoardOption;
  std::unique_ptr<TViaGroup> ViaGroup;
  std::unique_ptr<TSetTestPoint> TestPoint;
  TPoint Origin{0, 0};  // the user's relative origin; grids align to it
  std::unique_ptr<PlanarSystem> Planar;
  std::unique_ptr<DimensionSystem> Dimensions;
  std::unique_ptr<TPCBDesignRuleSet> Rules;
  std::unique_ptr<TFotrelDatabase> Library;  // the board's own footprints
  std::string DocumentName;
  std::string DocumentFolder;  // ends with the path separator
  std::uint8_t Saved = 0;
  std::uint8_t Modified = 1;
  std::uint32_t ChangeCount = 0;
  // The drawing index of the point pick, built by the open's fix-ups or the first
  // pick, brought up to the board when the change or move count moved, and built
  // again when the board's lists no longer fit it.
  std::unique_ptr<TDrawIndex> PickIndex;
  std::uint32_t PickIndexChangeCount = 0;
  std::uint32_t PickIndexMoves = 0;
  // At the index's build or refresh: each net's pad and track counts, then each
  // track's figure count; a pick finding other counts (a track routed or removed
  // with no change announced) brings the index up to the board for that pick.
  std::vector<std::int32_t> PickIndexCounts;
  bool PickIndexStale = false;
  std::uint8_t PickWalksWhole = 0;
  std::uint8_t Kept = 1;
  std::unique_ptr<TFigFilter> Filter;
  std::unique_ptr<TNetSystem> Nets;
  std::unique_ptr<TComponentSystem> Components;  // bound to the own library
  std::unique_ptr<TBoardSystem> Board;
  std::unique_ptr<TSplitMixPlaneSystem> Planes;
  std::unique_ptr<TSmartCopperSystem> Pours;
  TGridLines Grid2;  // the coarse visible grid
  TGridLines Grid1;  // the fine visible grid
  TRect LastBoundRect{0, 0, 0, 0};
};

using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
using TBrevanSelection = TBrevanDatabaseOf<TShapeOwnership::Refers>;

extern template class TBrevanDatabaseOf<TShapeOwnership::Owns>;
extern template class TBrevanDatabaseOf<TShapeOwnership::Refers>;

}  // namespace board
