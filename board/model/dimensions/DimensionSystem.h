#pragma once
// The container of the dimensions of one board: one list per dimension kind in
// insertion order and one id counter per kind.
//
// Ids are per kind (a linear and a radial may both be 3). The adders number each
// new copy from the kind's counter, which only grows (the first dimension of a
// kind gets 1); ids change only through Assign, which gives every copy its
// source's id.
//
// Ownership, as for the planar system (BasePCBPlanarSystem.h), is in the type:
//   TPCBDimensionSystem    the board's or a clipboard's dimensions; it frees
//                          them kind by kind, each list from its last entry to
//                          its first;
//   TPCBDimensionSelection a selection or rule-check set: it refers to dimensions
//                          another container owns and frees nothing.
// Operations that create or free dimensions exist only on the owning form. No
// list ever holds a null entry.
//
// Copies are made by the static type of the source: a live dimension (the plain
// class) is copied whole with every part (AssignAll); a stored-data one (the
// Data class) gives its stored fields, pushed through the kind's setters so the
// parts follow (AssignData). A half-built dimension (the Base class) is no
// source. `TOriginal` markers are always copied field by field.
//
//   kind             attach, remove at, find, delete by id   exchange
//   coordinate       yes                                     yes
//   dimension        yes                                     yes
//   linear           yes                                     yes
//   angular          yes                                     yes
//   radial           yes                                     no
//   leader           yes                                     yes
//   datum            yes                                     yes
//   baseline         yes                                     yes
//   centre           yes                                     yes
//   TOriginal        no                                      no
//   linear diameter  yes                                     no
//   radial diameter  yes                                     no
//
// Drawing and selection read the drawing context (DrawingLayer.h): the draw
// mode's "Coordinates" entry gates the coordinate markers, its "Dimensions"
// entry the eleven other kinds (a kind in "Hidden" is neither drawn nor
// selected), and the filter's "DimensionEn" switch gates both selections.
// Without a draw mode both count as "Final", without a filter the switch as on;
// without a layer stack nothing is drawn or selected. Locked dimensions are
// drawn, selected, moved and rotated like the others. `TOriginal` markers are
// never drawn, hit, boxed, moved or turned.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/dimensions/Angular.h"
#include "board/model/shapes/BasePCBPlanarSystem.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Original.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}

namespace board {

class TDFont;
class TDFontSystem;
class TExtendPolygon;
class TPCBBoardOutLine;
class TSchPCBView;

// The arguments of drawing a whole dimension system.
struct TDimensionDrawArgs {
  std::uint8_t Target = 0;        // 1 = back buffer, any other value = window
  // 1: selected dimensions are not drawn, except on the current layer outside
  // single-layer mode.
  std::uint8_t SkipSelected = 0;
  std::uint8_t Direct = 0;        // handed to the value texts: straight onto the canvas
  std::uint8_t SingleLayer = 0;   // 1: only the current layer and single-layer mechanical layers
};

template <TShapeOwnership Ownership>
class TPCBDimensionSystemOf {
 public:
  static constexpr bool kOwns = Ownership == TShapeOwnership::Owns;
  template <class Dimension>
  using List = TShapeList<Dimension, Ownership>;
  template <class Dimension>
  using Entry = TShapeEntry<Dimension, Ownership>;
  using Selection = TPCBDimensionSystemOf<TShapeOwnership::Refers>;

  // Twelve empty lists, every counter 0.
  TPCBDimensionSystemOf() = default;
  // The owning form frees its dimensions as FreeObjects does.
  ~TPCBDimensionSystemOf();
  TPCBDimensionSystemOf(const TPCBDimensionSystemOf&) = delete;
  TPCBDimensionSystemOf& operator=(const TPCBDimensionSystemOf&) = delete;

  // Frees every dimension: linear, coordinate, dimension, angular, radial, leader,
  // datum, baseline, centre, TOriginal, linear diameter, radial diameter, each
  // list from its last entry to its first. The counters keep their values.
  void FreeObjects() requires(kOwnsShapes<Ownership>);
  // Empties the twelve lists of references (same kind order). The counters keep
  // their values.
  void ClearLists() requires(!kOwnsShapes<Ownership>);
  // Drops from the twelve lists of references the dimensions no longer selected.
  void KeepSelected() requires(!kOwnsShapes<Ownership>);

  // Per kind: Get (nil outside 0..count-1), the count, Add (owning form: nothing
  // for nil; else the counter grows by one and a new copy of the source, numbered
  // with the counter's new value, is appended), Attach (appends the dimension
  // itself, id unchanged; nothing for nil), RemoveAt (takes the entry out and
  // hands it back, the owned dimension included; nil when out of range), FindById
  // (first in list order), DeleteById (owning form: frees the first with that id)
  // and, for the kinds that have it, Exchange: finds the dimension with the given
  // one's id and swaps the whole contents of the two (their selected flags stay);
  // undo swaps a logged copy with the live dimension this way. Nothing when no
  // dimension has the id or for nil.
  TCoordinate* GetCoordinate(std::int32_t index) const;
  std::int32_t GetCoordinateCount() const;
  void AddCoordinate(const TCoordinate* source) requires(kOwnsShapes<Ownership>);
  void AddCoordinate(const TDataCoordinate* source) requires(kOwnsShapes<Ownership>);
  void AddCoordinate(const TBaseCoordinate* source) = delete;
  void AttachCoordinate(Entry<TCoordinate> dimension);
  Entry<TCoordinate> RemoveCoordinateAt(std::int32_t index);
  TCoordinate* FindCoordinateById(std::int32_t id) const;
  void DeleteCoordinateById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  void ExchangeCoordinate(TCoordinate* dimension);

  TDimension* GetDimension(std::int32_t index) const;
  std::int32_t GetDimensionCount() const;
  void AddDimension(const TDimension* source) requires(kOwnsShapes<Ownership>);
  void AddDimension(const TDataDimension* source) requires(kOwnsShapes<Ownership>);
  void AddDimension(const TBaseDimension* source) = delete;
  void AttachDimension(Entry<TDimension> dimension);
  Entry<TDimension> RemoveDimensionAt(std::int32_t index);
  TDimension* FindDimensionById(std::int32_t id) const;
  void DeleteDimensionById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  void ExchangeDimension(TDimension* dimension);

  TLinear* GetLinear(std::int32_t index) const;
  std::int32_t GetLinearCount() const;
  void AddLinear(const TLinear* source) requires(kOwnsShapes<Ownership>);
  void AddLinear(const TDataLinear* source) requires(kOwnsShapes<Ownership>);
  void AddLinear(const TBaseLinear* source) = delete;
  void AttachLinear(Entry<TLinear> dimension);
  Entry<TLinear> RemoveLinearAt(std::int32_t index);
  TLinear* FindLinearById(std::int32_t id) const;
  void DeleteLinearById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  void ExchangeLinear(TLinear* dimension);

  TAngular* GetAngular(std::int32_t index) const;
  std::int32_t GetAngularCount() const;
  void AddAngular(const TAngular* source) requires(kOwnsShapes<Ownership>);
  void AddAngular(const TDataAngular* source) requires(kOwnsShapes<Ownership>);
  void AddAngular(const TBaseAngular* source) = delete;
  void AttachAngular(Entry<TAngular> dimension);
  Entry<TAngular> RemoveAngularAt(std::int32_t index);
  TAngular* FindAngularById(std::int32_t id) const;
  void DeleteAngularById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  void ExchangeAngular(TAngular* dimension);

  TRadial* GetRadial(std::int32_t index) const;
  std::int32_t GetRadialCount() const;
  void AddRadial(const TRadial* source) requires(kOwnsShapes<Ownership>);
  void AddRadial(const TDataRadial* source) requires(kOwnsShapes<Ownership>);
  void AddRadial(const TBaseRadial* source) = delete;
  void AttachRadial(Entry<TRadial> dimension);
  Entry<TRadial> RemoveRadialAt(std::int32_t index);
  TRadial* FindRadialById(std::int32_t id) const;
  void DeleteRadialById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  TLeader* GetLeader(std::int32_t index) const;
  std::int32_t GetLeaderCount() const;
  void AddLeader(const TLeader* source) requires(kOwnsShapes<Ownership>);
  void AddLeader(const TDataLeader* source) requires(kOwnsShapes<Ownership>);
  void AddLeader(const TBaseLeader* source) = delete;
  void AttachLeader(Entry<TLeader> dimension);
  Entry<TLeader> RemoveLeaderAt(std::int32_t index);
  TLeader* FindLeaderById(std::int32_t id) const;
  void DeleteLeaderById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  void ExchangeLeader(TLeader* dimension);

  TDatum* GetDatum(std::int32_t index) const;
  std::int32_t GetDatumCount() const;
  void AddDatum(const TDatum* source) requires(kOwnsShapes<Ownership>);
  void AddDatum(const TDataDatum* source) requires(kOwnsShapes<Ownership>);
  void AddDatum(const TBaseDatum* source) = delete;
  void AttachDatum(Entry<TDatum> dimension);
  Entry<TDatum> RemoveDatumAt(std::int32_t index);
  TDatum* FindDatumById(std::int32_t id) const;
  void DeleteDatumById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  void ExchangeDatum(TDatum* dimension);

  TBaseline* GetBaseline(std::int32_t index) const;
  std::int32_t GetBaselineCount() const;
  void AddBaseline(const TBaseline* source) requires(kOwnsShapes<Ownership>);
  void AddBaseline(const TDataBaseline* source) requires(kOwnsShapes<Ownership>);
  void AddBaseline(const TBaseBaseline* source) = delete;
  void AttachBaseline(Entry<TBaseline> dimension);
  Entry<TBaseline> RemoveBaselineAt(std::int32_t index);
  TBaseline* FindBaselineById(std::int32_t id) const;
  void DeleteBaselineById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  void ExchangeBaseline(TBaseline* dimension);

  TCenter* GetCenter(std::int32_t index) const;
  std::int32_t GetCenterCount() const;
  void AddCenter(const TCenter* source) requires(kOwnsShapes<Ownership>);
  void AddCenter(const TDataCenter* source) requires(kOwnsShapes<Ownership>);
  void AddCenter(const TBaseCenter* source) = delete;
  void AttachCenter(Entry<TCenter> dimension);
  Entry<TCenter> RemoveCenterAt(std::int32_t index);
  TCenter* FindCenterById(std::int32_t id) const;
  void DeleteCenterById(std::int32_t id) requires(kOwnsShapes<Ownership>);
  void ExchangeCenter(TCenter* dimension);

  // TOriginal markers are only listed, counted and added.
  TOriginal* GetOriginal(std::int32_t index) const;
  std::int32_t GetOriginalCount() const;
  void AddOriginal(const TOriginal* source) requires(kOwnsShapes<Ownership>);

  TLinearDiameter* GetLinearDiameter(std::int32_t index) const;
  std::int32_t GetLinearDiameterCount() const;
  void AddLinearDiameter(const TLinearDiameter* source) requires(kOwnsShapes<Ownership>);
  void AddLinearDiameter(const TDataLinearDiameter* source) requires(kOwnsShapes<Ownership>);
  void AddLinearDiameter(const TBaseLinearDiameter* source) = delete;
  void AttachLinearDiameter(Entry<TLinearDiameter> dimension);
  Entry<TLinearDiameter> RemoveLinearDiameterAt(std::int32_t index);
  TLinearDiameter* FindLinearDiameterById(std::int32_t id) const;
  void DeleteLinearDiameterById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  TRadialDiameter* GetRadialDiameter(std::int32_t index) const;
  std::int32_t GetRadialDiameterCount() const;
  void AddRadialDiameter(const TRadialDiameter* source) requires(kOwnsShapes<Ownership>);
  void AddRadialDiameter(const TDataRadialDiameter* source) requires(kOwnsShapes<Ownership>);
  void AddRadialDiameter(const TBaseRadialDiameter* source) = delete;
  void AttachRadialDiameter(Entry<TRadialDiameter> dimension);
  Entry<TRadialDiameter> RemoveRadialDiameterAt(std::int32_t index);
  TRadialDiameter* FindRadialDiameterById(std::int32_t id) const;
  void DeleteRadialDiameterById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  // The twelve counts together.
  std::int32_t GetObjectCount() const;

  // FreeObjects, then a whole copy of every dimension of the source (a container
  // of either role; only read): coordinate, dimension, linear, angular, radial,
  // leader, datum, baseline, centre, TOriginal, linear diameter, radial diameter,
  // each list in order. Every copy carries its source's id except TOriginal
  // markers, which are numbered onward. The counters are not reset first and
  // grow by the number of dimensions copied.
  void Assign(const TPCBDimensionSystemOf<TShapeOwnership::Owns>& source) requires(kOwnsShapes<Ownership>);
  void Assign(const TPCBDimensionSystemOf<TShapeOwnership::Refers>& source) requires(kOwnsShapes<Ownership>);

  // Gives every value text the id of its font (height and face) in the table:
  // leader, datum, baseline, linear, angular, radial, dimension, coordinate,
  // linear diameter, radial diameter (centre marks and TOriginal markers have no
  // text). A font not yet in the table is appended as a copy whose id is the
  // table's new count (its low byte). The table stays the caller's.
  void RegisterFonts(TDFontSystem& fonts);
  // The id of the first font of the table equal to `font` (TDFont::SameFont).
  // `id` is -1 and the answer false when there is none, or for a nil font or table.
  static bool FindFontId(const TDFont* font, const TDFontSystem* fonts, std::int32_t& id);

  // Rebuilds the outlines of every dimension's parts and measures its value text
  // on the canvas with the view: coordinate, dimension, linear, angular, radial,
  // leader, datum, baseline, centre (no text), linear diameter, radial diameter.
  void UpdateOutlines(platform::Canvas* canvas, const TSchPCBView* view);

  // The coordinate markers unless "Coordinates" is "Hidden"; then, unless
  // "Dimensions" is "Hidden": dimension, linear, angular, radial, leader, datum,
  // baseline, centre, TOriginal, linear diameter, radial diameter; each list in
  // order. The filter does not gate drawing. A dimension (its own layer, no flip)
  // is drawn when its layer is current; off the current layer it is skipped when
  // SkipSelected is 1 and it is selected, and in single-layer mode skipped unless
  // its layer is a mechanical layer (type 49) with SingleLayerMode 1 (for
  // coordinate markers that test is made on the current layer instead, so a
  // current single-layer mechanical layer shows every marker).
  void Draw(const TDimensionDrawArgs& args);
  // One kind, without the draw-mode gate.
  void DrawCoordinates(const TDimensionDrawArgs& args);
  void DrawDimensions(const TDimensionDrawArgs& args);
  void DrawLinears(const TDimensionDrawArgs& args);
  void DrawAngulars(const TDimensionDrawArgs& args);
  void DrawRadials(const TDimensionDrawArgs& args);
  void DrawLeaders(const TDimensionDrawArgs& args);
  void DrawDatums(const TDimensionDrawArgs& args);
  void DrawBaselines(const TDimensionDrawArgs& args);
  void DrawCenters(const TDimensionDrawArgs& args);
  void DrawOriginals(const TDimensionDrawArgs& args);
  void DrawLinearDiameters(const TDimensionDrawArgs& args);
  void DrawRadialDiameters(const TDimensionDrawArgs& args);

  // Click selection. Nothing at all unless the filter's DimensionEn is 1. Unless
  // "Dimensions" is "Hidden": leader, datum, baseline, TOriginal, linear diameter,
  // linear, angular, radial, radial diameter, dimension, centre; then, unless
  // "Coordinates" is "Hidden", the coordinate markers.
  //
  // Each per-kind selector empties the set's list of its kind, then walks its own
  // list. A dimension takes part when its ArrowFlag is 1 and its layer is shown
  // and selectable:
  //   allFlag 1: singleFlag 1 deselects it, any other value selects it, whatever
  //              its state (so a select-all appends every one), drawn only when
  //              the state changes;
  //   else, hit by `point` widened by `extend`: selected unless it was selected
  //              and singleFlag is 0, which deselects it;
  //   else, not hit and selected: deselected for singleFlag 1, otherwise
  //              appended again and left selected.
  // Select: the flag, the set's list, and drawn at once on the window. Deselect:
  // the flag, drawn into the back buffer, and its screen area refreshed.
  void SelectAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                std::int32_t extend);
  void SelectCoordinatesAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                           std::int32_t extend);
  void SelectDimensionsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                          std::int32_t extend);
  void SelectLinearsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                       std::int32_t extend);
  void SelectAngularsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                        std::int32_t extend);
  void SelectRadialsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                       std::int32_t extend);
  void SelectLeadersAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                       std::int32_t extend);
  void SelectDatumsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                      std::int32_t extend);
  void SelectBaselinesAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                         std::int32_t extend);
  void SelectCentersAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                       std::int32_t extend);
  // TOriginal markers are never hit: only the all flag selects or deselects them.
  void SelectOriginalsAt(Selection& selection, std::uint8_t allFlag, const TPoint& point, std::uint8_t singleFlag,
                         std::int32_t extend);
  void SelectLinearDiametersAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                               std::uint8_t singleFlag, std::int32_t extend);
  void SelectRadialDiametersAt(Selection& selection, std::uint8_t allFlag, const TPoint& point,
                               std::uint8_t singleFlag, std::int32_t extend);

  // Rubber-band selection. Nothing unless the filter's DimensionEn is 1. Unless
  // "Dimensions" is "Hidden": dimension, linear, angular, radial, leader, datum,
  // baseline, centre, linear diameter, radial diameter; then, unless
  // "Coordinates" is "Hidden", the coordinate markers. A visited kind's list in
  // the set is emptied first; then every dimension gets its own SelectInBox. The
  // set's TOriginal list is neither emptied nor filled.
  void SelectInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectCoordinatesInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                               std::uint8_t selectMode);
  void SelectDimensionsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                              std::uint8_t selectMode);
  void SelectLinearsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectAngularsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                            std::uint8_t selectMode);
  void SelectRadialsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectLeadersInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectDatumsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  void SelectBaselinesInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                             std::uint8_t selectMode);
  void SelectCentersInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode, std::uint8_t selectMode);
  // Does nothing: TOriginal markers have no box.
  void SelectOriginalsInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                             std::uint8_t selectMode);
  void SelectLinearDiametersInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                   std::uint8_t selectMode);
  void SelectRadialDiametersInRect(Selection& selection, const TRect& rect, std::uint8_t insideMode,
                                   std::uint8_t selectMode);

  // The selected flag of every dimension, each then drawn on the window and into
  // the back buffer: linear, coordinate, dimension, angular, radial, leader,
  // datum, baseline, centre, TOriginal, linear diameter, radial diameter. Draw
  // mode and filter are not consulted.
  void SetSelectedAll(std::uint8_t value);

  // The union of the boxes of all dimensions: coordinate, dimension, baseline,
  // linear diameter, linear, angular, datum, leader, centre, radial diameter,
  // radial, each list in order. False, with `box` untouched, when no dimension
  // gave a box (TOriginal markers give none). Each dimension first adds its
  // pieces, which the caller then owns:
  //   with `segments`: the line pieces and arrow heads of coordinate, dimension,
  //     baseline, linear diameter, linear, centre, radial diameter and radial as
  //     two-point polygons;
  //   with both lists: besides, an angular's lines and arrows into `segments` and
  //     its arcs into `contours`, and the closed contour of a datum or a leader
  //     into `contours`.
  bool GetBoundRect(std::vector<std::unique_ptr<TExtendPolygon>>* segments,
                    std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours, TRect& box);

  // Every dimension by the offset: coordinate, dimension, baseline, linear,
  // angular, datum, leader, centre, radial, radial diameter, linear diameter.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Every dimension about (x, y) by `angle` degrees: coordinate (not about its
  // own location), dimension, linear, angular, radial, leader, datum, baseline,
  // centre, linear diameter, radial diameter. The about-own-anchor flag is taken
  // for the planar system's sake and not used.
  void Rotate(std::int32_t x, std::int32_t y, std::uint8_t aboutOwnAnchor, double angle);

  // The last id handed out per kind.
  std::int32_t GetLastDimensionId() const { return LastDimensionId; }
  std::int32_t GetLastCoordinateId() const { return LastCoordinateId; }
  std::int32_t GetLastLinearId() const { return LastLinearId; }
  std::int32_t GetLastAngularId() const { return LastAngularId; }
  std::int32_t GetLastRadialId() const { return LastRadialId; }
  std::int32_t GetLastLeaderId() const { return LastLeaderId; }
  std::int32_t GetLastDatumId() const { return LastDatumId; }
  std::int32_t GetLastBaselineId() const { return LastBaselineId; }
  std::int32_t GetLastCenterId() const { return LastCenterId; }
  std::int32_t GetLastOriginalId() const { return LastOriginalId; }
  std::int32_t GetLastLinearDiameterId() const { return LastLinearDiameterId; }
  std::int32_t GetLastRadialDiameterId() const { return LastRadialDiameterId; }

 private:
  // Assign reads a source of the other role; selection fills a set's lists.
  template <TShapeOwnership>
  friend class TPCBDimensionSystemOf;

  template <class Source>
  void AssignFrom(const Source& source);

  std::int32_t LastDimensionId = 0;
  std::int32_t LastCoordinateId = 0;
  std::int32_t LastLinearId = 0;
  std::int32_t LastAngularId = 0;
  std::int32_t LastRadialId = 0;
  std::int32_t LastLeaderId = 0;
  std::int32_t LastDatumId = 0;
  std::int32_t LastBaselineId = 0;
  std::int32_t LastCenterId = 0;
  std::int32_t LastOriginalId = 0;
  std::int32_t LastLinearDiameterId = 0;
  std::int32_t LastRadialDiameterId = 0;
  List<TCoordinate> CoordinateList;
  List<TDimension> DimensionList;
  List<TLinear> LinearList;
  List<TAngular> AngularList;
  List<TRadial> RadialList;
  List<TLeader> LeaderList;
  List<TDatum> DatumList;
  List<TBaseline> BaselineList;
  List<TCenter> CenterList;
  List<TOriginal> OriginalList;
  List<TLinearDiameter> LinearDiameterList;
  List<TRadialDiameter> RadialDiameterList;
};

// A board's or a clipboard's dimensions: owns them.
using TPCBDimensionSystem = TPCBDimensionSystemOf<TShapeOwnership::Owns>;
// A selection or rule-check set: refers to dimensions another system owns.
using TPCBDimensionSelection = TPCBDimensionSystemOf<TShapeOwnership::Refers>;

extern template class TPCBDimensionSystemOf<TShapeOwnership::Owns>;
extern template class TPCBDimensionSystemOf<TShapeOwnership::Refers>;

}  // namespace board
