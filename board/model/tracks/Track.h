#pragma once
// A track: one connection of a net, from a start point (normally on a placed pad)
// to an end point on another placed pad or on a copper shape of the net, as an
// ordered chain of track segments, vias and flying lines. The three kinds share
// one sequence numbering 1..figure count in connection order; figures are found
// by number, never by list position. The net owns its tracks, a track owns its
// figures; pads and end shapes are only referred to.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/tracks/DataTrack.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

class TElecPad;
class TPCBLine;
class TPCBArc;
class TPCBCircle;
class TPCBRectangle;
class TPCBPolygon;
class TPCBBoardOutLine;
class TViaGroup;
class TExtendTrackSegFly;

// A track made without its first flying line.
struct TEmptyTrack {};
inline constexpr TEmptyTrack kEmptyTrack{};

// The copper shapes of a net a copy relinks its end to, by kind.
struct TEndShapeLists {
  std::vector<TPCBLine*> Lines;
  std::vector<TPCBArc*> Arcs;
  std::vector<TPCBRectangle*> Rectangles;
  std::vector<TPCBPolygon*> Polygons;
  std::vector<TPCBCircle*> Circles;
};

// Where a figure of a track lies (TTrack::GetFigureInfo).
struct TFigureInfo {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t FirstLayer = 0;
  std::int32_t LastLayer = 0;
  std::uint8_t Fly = 0;
};

class TBaseTrack : public TDataTrack {
 public:
  using SegList = std::vector<std::unique_ptr<TTrackSeg>>;
  using ViaList = std::vector<std::unique_ptr<TElecVia>>;
  using FlyList = std::vector<std::unique_ptr<TSigFly>>;

  // Empty lists and one flying line numbered 1; figure count 1.
  TBaseTrack();
  // No figures; figure count 0.
  explicit TBaseTrack(TEmptyTrack);
  ~TBaseTrack();
  TBaseTrack(const TBaseTrack&) = delete;
  TBaseTrack& operator=(const TBaseTrack&) = delete;

  void Clear();
  // Frees the segments, then the vias, then the flying lines, each last first.
  void ClearFigures();
  void Reset();
  void ResetToFly();

  // A copy of the stored fields (not Selected), the working fields, the pad links
  // and every figure; end-shape links are not copied.
  void Assign(const TBaseTrack* source);
  // Assign, then the end shape of the stored kind and identifier is linked again
  // from the net's shapes.
  void AssignRelinked(const TBaseTrack* source, const TEndShapeLists* shapes);
  // The track kept in place as AssignRelinked would have copied it, for a net that
  // takes over another's tracks: saved figures, selection marks and the drag and
  // hold marks dropped, the figure count and the end shape taken again, the box
  // refreshed.
  void KeepAsCopied(const TEndShapeLists* shapes);

  // Figures. Copies keep the source's sequence number; a stored record gives its
  // stored fields only, a live figure a whole copy.
  void AddSeg(const TDataTrackSeg* segment);
  void AddSeg(const TBaseTrackSeg* segment);
  void AddVia(const TDataElecVia* via);
  void AddVia(const TBaseElecVia* via);
  void AddFly(const TDataSigFly* fly);
  void AddFly(const TBaseSigFly* fly);
  // As AddSeg/AddVia/AddFly, the copy listed before the first figure of its
  // kind with a higher number (last when none): a track whose lists run in
  // the order of the numbers keeps that order.
  void AddSegInOrder(const TBaseTrackSeg* segment);
  void AddViaInOrder(const TBaseElecVia* via);
  void AddFlyInOrder(const TBaseSigFly* fly);
  // As AddSegInOrder/AddFlyInOrder after raising every number at or above the new one; a
  // zero-length segment is not inserted.
  void InsertSeg(const TBaseTrackSeg* segment);
  void InsertFly(const TBaseSigFly* fly);
  // Appends the object itself (the track takes it over); no count change.
  void AddViaObject(std::unique_ptr<TElecVia> via);
  void AddFlyObject(std::unique_ptr<TSigFly> fly);
  void AddSegObject(std::unique_ptr<TTrackSeg> segment);
  // Before the first figure of its kind with a higher number: a figure put in
  // at a number the others were raised from is listed where Undo and Redo put it.
  void AddFlyObjectInOrder(std::unique_ptr<TSigFly> fly);
  void AddSegObjectInOrder(std::unique_ptr<TTrackSeg> segment);

  TTrackSeg* GetSeg(std::int32_t index) const;
  TElecVia* GetVia(std::int32_t index) const;
  TSigFly* GetFly(std::int32_t index) const;
  std::int32_t GetSegCount() const { return static_cast<std::int32_t>(Segs.size()); }
  std::int32_t GetViaCount() const { return static_cast<std::int32_t>(Vias.size()); }
  std::int32_t GetFlyCount() const { return static_cast<std::int32_t>(FlyFigures.size()); }
  std::int32_t GetFigCount() const { return GetSegCount() + GetViaCount() + GetFlyCount(); }
  std::int32_t GetStoredFigCount() const { return FigCount; }
  void SetFigCount(std::int32_t n) { FigCount = n; }
  // A figure of number n that is the first (1) or the last (the stored count)
  // of the track carries the track's start or end point: first and last are the
  // figure's own ends (a via's position for both).
  void FollowFigureEnds(std::int32_t n, TPoint first, TPoint last);
  TTrackSeg* FindSegBySeqNo(std::int32_t n) const;
  TElecVia* FindViaBySeqNo(std::int32_t n) const;
  TSigFly* FindFlyBySeqNo(std::int32_t n) const;
  // Remove and free the first figure of that number (negative numbers never
  // match); the figure count stays.
  void DeleteSegBySeqNo(std::int32_t n);
  void DeleteViaBySeqNo(std::int32_t n);
  void DeleteFlyBySeqNo(std::int32_t n);
  void RemoveSegBySeqNo(std::int32_t n) { DeleteSegBySeqNo(n); }
  // Take the entry at an index out of its list and hand it to the caller.
  std::unique_ptr<TTrackSeg> UnlinkSegAt(std::int32_t index);
  std::unique_ptr<TElecVia> UnlinkViaAt(std::int32_t index);
  std::unique_ptr<TSigFly> UnlinkFlyAt(std::int32_t index);
  std::unique_ptr<TTrackSeg> RemoveSegAt(std::int32_t index) { return UnlinkSegAt(index); }
  void ShiftSeqNos(std::int32_t from, std::int32_t delta);

  // Ends.
  TElecPad* GetStartPad() const { return StartPad; }
  TElecPad* GetEndPad() const { return EndPad; }
  void SetStartPad(TElecPad* pad);
  void SetEndPad(TElecPad* pad);
  void ClearPads() { StartPad = EndPad = nullptr; }
  TPCBLine* GetEndLine() const { return EndLine; }
  TPCBArc* GetEndArc() const { return EndArc; }
  TPCBCircle* GetEndCircle() const { return EndCircle; }
  TPCBRectangle* GetEndRectangle() const { return EndRectangle; }
  TPCBPolygon* GetEndPolygon() const { return EndPolygon; }
  // The end on that shape: its identifier and the kind are stored. Nil clears
  // the shape of that kind, the identifier and the kind.
  void SetEndLine(TPCBLine* shape);
  void SetEndArc(TPCBArc* shape);
  void SetEndCircle(TPCBCircle* shape);
  void SetEndRectangle(TPCBRectangle* shape);
  void SetEndPolygon(TPCBPolygon* shape);
  void ClearEndShapes();
  bool IsPadAtEnd(std::int32_t end, const TElecPad* pad) const;
  std::uint8_t GetPadEnd(const TElecPad* pad) const;
  bool IsEndLine(const TPCBLine* shape) const;
  bool IsEndArc(const TPCBArc* shape) const;
  bool IsEndCircle(const TPCBCircle* shape) const;
  bool IsEndRectangle(const TPCBRectangle* shape) const;
  bool IsEndPolygon(const TPCBPolygon* shape) const;
  void SetEndsFromLinks(std::uint8_t startFlag, std::uint8_t endFlag);
  // The reference point and layer of the linked end shape; false without one.
  bool GetEndShapePoint(TPoint& point, std::int32_t& layer) const;
  TElecPad* GetNearerEndPad(TPoint p) const;
  bool IsEndConnected(std::int32_t end) const;

  // Marks and properties stamped into the figures.
  void SetNetID(std::int32_t id);
  void SetTrackID(std::int32_t id);
  void SetSelected(std::uint8_t flag);
  void SetLocked(std::uint8_t flag);
  void SetErrorMarks(std::uint8_t flag);
  void SetRouteMarks(std::uint8_t flag);
  void SetSegPourMarks(std::uint8_t flag);
  void SetViaPourMarks(std::uint8_t flag);
  void SetNetName(std::string_view name);
  void SetViaGroup(TViaGroup* table);
  std::uint8_t GetDragEnds() const { return DragEnds; }
  void SetDragEnds(std::uint8_t code) { DragEnds = code; }
  std::uint8_t GetMergeMark() const { return MergeMark; }
  void SetMergeMark(std::uint8_t flag) { MergeMark = flag; }
  std::int32_t GetCarriedValue() const { return CarriedValue; }
  void SetCarriedValue(std::int32_t value) { CarriedValue = value; }
  std::uint8_t GetCarriedByte() const { return CarriedByte; }
  void SetCarriedByte(std::uint8_t value) { CarriedByte = value; }
  TPoint GetConnectivityPoint() const { return ConnectivityPoint; }
  void SetConnectivityPoint(TPoint p) { ConnectivityPoint = p; }
  std::uint8_t GetStartHeld() const { return StartHeld; }
  std::uint8_t GetEndHeld() const { return EndHeld; }
  void SetStartHeld(std::uint8_t flag) { StartHeld = flag; }
  void SetEndHeld(std::uint8_t flag) { EndHeld = flag; }
  // 1 when that end is joined to its pad: working values of one connectivity run
  // of the net, 0 outside it.
  std::int32_t GetStartJoined() const { return StartJoined; }
  std::int32_t GetEndJoined() const { return EndJoined; }
  void SetJoinedFlags(std::int32_t startFlag, std::int32_t endFlag) {
    StartJoined = startFlag;
    EndJoined = endFlag;
  }

  // Plane connection of flying lines.
  bool ShareAPlane(const TElecVia* firstVia, const TElecPad* firstPad, const TElecPad* secondPad,
                   const TElecVia* secondVia) const;
  void UpdateFlyPlaneFlag(TSigFly* fly);
  void UpdatePlaneFlags();
  bool PadTouchesPlane(const TElecPad* pad) const;
  bool ViaTouchesPlane(const TElecVia* via) const;
  void SetViaPlaneLayer(std::int32_t layer, std::uint8_t flag, std::vector<TElecVia*>* list);
  void SetFliesPlaneConnected(std::uint8_t flag);
  void ShowFlies(std::uint8_t show, std::uint8_t keepJoinedHidden);
  bool AllFliesPlaneConnected() const;

  // Queries.
  bool IsAllSelected() const;
  double GetLength() const;
  void UpdateBox();
  TSigFly* FindFlyAtPoint(TPoint p) const;
  TTrackSeg* FindSegThroughPoint(TPoint p, std::int32_t layer) const;
  TTrackSeg* FindSegThroughPad(const TElecPad* pad) const;
  std::int32_t FindFlySeqNo(TPoint start, TPoint end) const;
  std::int32_t FindSegSeqNo(TPoint start, TPoint end) const;

  // Saved figures (the router's scratch list is the saved segments).
  void SaveFigures();
  void RestoreFigures();
  void ClearSaved();
  void AddSavedSeg(const TBaseTrackSeg* segment);
  std::int32_t GetSavedSegCount() const { return static_cast<std::int32_t>(SavedSegs.size()); }
  TTrackSeg* GetSavedSeg(std::int32_t index) const;
  TTrackSeg* GetLastSavedSeg() const { return SavedSegs.empty() ? nullptr : SavedSegs.back().get(); }
  void DeleteLastSavedSeg() {
    if (!SavedSegs.empty()) SavedSegs.pop_back();
  }
  std::int32_t FindSavedSegSeqNo(TPoint start, TPoint end, std::int32_t layer) const;

  // Editing.
  void InsertVia(const TBaseElecVia* via);
  void DeleteSeg(const TTrackSeg* segment);
  void DeleteVia(const TElecVia* via);
  void DeleteViaBeforeLastFly();

  const SegList& Segments() const { return Segs; }
  const ViaList& ViaFigures() const { return Vias; }
  const FlyList& FlyLines() const { return FlyFigures; }

 protected:
  // The end shape of the stored kind and identifier linked from the shapes (none
  // when nil), then the box refreshed.
  void RelinkEndShape(const TEndShapeLists* shapes);
  // A new flying line with the track's net and track ids, built and appended.
  TSigFly* AppendFly(std::int32_t seqNo, TPoint start, TPoint end, bool buildOutline = true);
  TTrackSeg* AppendSeg(std::int32_t seqNo);

  std::int32_t FigCount = 0;   // number of figures, the highest number in use
  std::uint8_t MergeMark = 0;
  std::int32_t CarriedValue = 0;
  std::uint8_t CarriedByte = 0;
  TPoint ConnectivityPoint{0, 0};
  SegList SavedSegs;
  ViaList SavedVias;
  FlyList SavedFlies;
  ViaList Vias;
  FlyList FlyFigures;
  SegList Segs;
  TElecPad* StartPad = nullptr;  // not owned
  TElecPad* EndPad = nullptr;
  TPCBLine* EndLine = nullptr;   // not owned; at most one end shape is set
  TPCBArc* EndArc = nullptr;
  TPCBCircle* EndCircle = nullptr;
  TPCBRectangle* EndRectangle = nullptr;
  TPCBPolygon* EndPolygon = nullptr;
  std::uint8_t DragEnds = 0;   // 0 none, 1 start, 2 end, 3 both follow a dragged pad
  std::uint8_t StartHeld = 0;  // moving or rotating leaves this end in place
  std::uint8_t EndHeld = 0;
  std::int32_t StartJoined = 0;
  std::int32_t EndJoined = 0;
};

// The options of a track's teardrop operation.
struct TTearDropOptions {
  std::uint8_t Kind = kTearDropStraight;
  std::uint8_t OnPads = 1;
  std::uint8_t Add = 1;
  std::uint8_t SelectedOnly = 0;
  std::uint8_t OnVias = 1;
  double WidthFactor = 1.0;
  double LengthFactor = 1.0;
};

class TTrack : public TBaseTrack {
 public:
  using TBaseTrack::TBaseTrack;

  void Swap(TTrack* other);
  bool SharesEndShape(const TTrack* other) const;
  bool IsSingleFly() const;
  bool HasViaOfStyle(std::int32_t styleID) const;
  void InsertViaCopy(const TBaseElecVia* via, std::uint8_t shift);
  TTrackSeg* AppendNewSeg();
  TSigFly* AppendNewFly();
  void SetTearDropCreated(std::uint8_t flag);
  void SetTearDropShown(std::uint8_t flag);
  void ClearRenumberMarks(std::uint8_t flag);
  void RenumberLayer(std::int32_t oldLayer, std::int32_t newLayer);
  bool GetFigureInfo(std::uint8_t side, std::int32_t seqNo, TFigureInfo& info) const;
  bool GetEndFigureInfo(std::uint8_t side, TFigureInfo& info) const;
  bool IsPointOnTrack(TPoint p, std::int32_t layer) const;
  bool IsPointOnFigure(TPoint p, std::int32_t firstLayer, std::uint8_t side, std::int32_t seqNo,
                       std::int32_t lastLayer) const;
  void FindSeqRange(TPoint p, TPoint q, std::int32_t& first, std::int32_t& last) const;

  // Editing.
  void DeleteFlyAndClose(std::int32_t n);
  bool DeleteFlyShift(std::int32_t n);
  void MergeFlies();
  void DeleteRange(std::int32_t first, std::int32_t last);
  void CopyRange(const TBaseTrack* source, std::int32_t first, std::int32_t last);
  void DeleteSegsAndVias(std::int32_t first, std::int32_t last);
  void SplitSegsAtVia(const TElecVia* via);
  void SplitSegsAtVias();
  void SplitSegsAtPad(const TElecPad* pad);
  void SplitSegsAtCrossings();
  void SplitAtDistinctPoints(TTrackSeg* segment);
  void FliesToSegs();
  void FlyToSegAtPad(TSigFly* fly, std::int32_t end, const TTrackSeg* segment);
  void FlyToSegAtVia(TSigFly* fly, const TElecVia* via, std::uint8_t side, const TTrackSeg* segment);
  void Reverse();

  // Display and transforms.
  void Draw(std::uint8_t force, TColorValue colour, std::uint8_t useColour, std::uint8_t target,
            std::uint8_t skipSelected, std::uint8_t currentLayerOnly, std::uint8_t viaLayerMode) const;
  void DrawFigures(std::uint8_t figuresForced, TColorValue colour, std::uint8_t useColour, std::uint8_t target,
                   std::uint8_t skipSelected, std::uint8_t currentLayerOnly, std::uint8_t viaLayerMode) const;
  void RepaintFromBuffer(std::int32_t clientHeight);
  void UpdateOutlines();
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double angle);
  void AppendContours(std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                      std::vector<std::unique_ptr<TElecPadOutLine>>* viaContours) const;
  void UpdateViaStyleOutlines(std::uint8_t mirror);
  void SelectInBox(std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies, std::uint8_t select,
                   std::uint8_t inside, const TRect& box, std::vector<TTrackSeg*>& segs);
  void SelectAtPoint(std::uint8_t whole, TPoint p, std::int32_t tolerance, std::vector<TElecPad*>& pads,
                     std::vector<TSigFly*>& flies, std::vector<TElecVia*>& vias, std::vector<TTrackSeg*>& segs,
                     std::uint8_t allKinds, std::uint8_t mode);

  // Ordering.
  void Reorder(std::uint8_t flag);
  void Orient(std::uint8_t flag);
  bool FindPointSeqNo(TPoint p, std::int32_t& n, std::int32_t layer) const;
  bool FindPadSeqNo(std::int32_t& n, const TElecPad* pad) const;

  // Teardrops.
  void SetTearDrops(const TTearDropOptions& options, const std::vector<TElecVia*>& vias);
  void SetPadTearDrops(std::uint8_t kind, std::uint8_t add, double widthFactor, double lengthFactor);
  void SetViaTearDrops(std::uint8_t kind, std::uint8_t add, const std::vector<TElecVia*>& vias, double widthFactor,
                       double lengthFactor);
  void SetSelectedTearDrops(std::uint8_t kind, std::uint8_t add, const std::vector<TElecVia*>& vias,
                            double widthFactor, double lengthFactor);
  void SetPadTearDrop(const TElecPad* pad, const TPan* shape, std::uint8_t add, std::uint8_t kind, std::uint8_t side,
                      double widthFactor, double lengthFactor, TTrackSeg* segment);
  void SetViaTearDrop(TPoint position, const TPan* shape, std::uint8_t add, std::uint8_t kind, std::uint8_t side,
                      double widthFactor, double lengthFactor, TTrackSeg* segment);
  bool MakeRoundTearDrop(TPoint centre, const TPan* shape, std::uint8_t kind, std::uint8_t side, double widthFactor,
                         double lengthFactor, TTrackSeg* segment);
  bool MakeOblongTearDrop(const TElecPad* pad, const TPan* shape, std::uint8_t kind, std::uint8_t side,
                          double widthFactor, double lengthFactor, TTrackSeg* segment);

 private:
  // A segment of the given one's layer and width over the flying line, in its place.
  void ReplaceFlyBySeg(TSigFly* fly, const TTrackSeg* segment);
  // Splits the segments that pass through the via's or the pad's shape.
  void SplitSegsAt(const TElecVia* via, const TElecPad* pad);
};

}  // namespace board
