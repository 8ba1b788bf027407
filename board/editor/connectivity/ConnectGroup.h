#pragma once
// A copper connectivity group (TConnectGroup): references to copper objects of one
// net known to be joined — whole tracks, pieces of tracks cut at their flying
// lines, pads, copper shapes — and the junctions that tie it to figures of other
// tracks that a loose end of its pieces lands on. The group owns nothing; the
// objects belong to the net and its tracks. Also the tests that decide whether a
// group's objects touch a poured piece or lie inside a split plane.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TElecPad;
class TElecVia;
class TLayerStack;
class TObstacle;
class TPadCellSystem;
class TPCBArc;
class TPCBBoardOutLine;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;
class TPCBSplitMixPlane;
class TSigFly;
class TSmallCopper;
class TSmartCopper;
class TTrack;
class TTrackSeg;

// A track's segments, vias and flying lines by number 1..figure count (the first
// of a kind listed with a number), for walks along the track without a search per
// number.
struct TFiguresByNumber {
  explicit TFiguresByNumber(const TTrack& track);
  std::int32_t Count() const { return static_cast<std::int32_t>(Segs.size()) - 1; }
  TTrackSeg* Seg(std::int32_t n) const { return n >= 1 && n <= Count() ? Segs[static_cast<std::size_t>(n)] : nullptr; }
  TElecVia* Via(std::int32_t n) const { return n >= 1 && n <= Count() ? Vias[static_cast<std::size_t>(n)] : nullptr; }
  TSigFly* Fly(std::int32_t n) const { return n >= 1 && n <= Count() ? Flies[static_cast<std::size_t>(n)] : nullptr; }
  std::vector<TTrackSeg*> Segs;
  std::vector<TElecVia*> Vias;
  std::vector<TSigFly*> Flies;
};

// A figure of a track: its track id and sequence number.
struct TFigurePair {
  std::int32_t TrackID = -1;
  std::int32_t SeqNo = 0;
  bool operator==(const TFigurePair&) const = default;
};

using TSplitPlaneRefs = std::vector<TPCBSplitMixPlane*>;

// The objects a plane or poured piece joined in one run of the connectivity
// system: the eight lists in the order they are filled, with their identities
// filed for the membership test of every group.
class TMarkedObjects {
 public:
  void AddPad(TElecPad* pad);
  void AddVia(TElecVia* via);
  void AddSegment(TTrackSeg* segment);
  void AddLine(TPCBLine* shape);
  void AddArc(TPCBArc* shape);
  void AddCircle(TPCBCircle* shape);
  void AddRectangle(TPCBRectangle* shape);
  void AddPolygon(TPCBPolygon* shape);
  void Clear();

  const std::vector<TElecPad*>& Pads() const { return pads_; }
  const std::vector<TElecVia*>& Vias() const { return vias_; }
  const std::vector<TTrackSeg*>& Segments() const { return segments_; }
  std::int32_t GetShapeCount() const { return static_cast<std::int32_t>(shapes_.size()); }
  // The marked shapes as (kind << 32 | number), in order of marking.
  const std::vector<std::uint64_t>& ShapeKeys() const { return shapes_; }

  // The same pad, the same via or segment (track id and number), a shape of that
  // kind (1 line .. 5 polygon, as a track stores its end kind) with that number.
  bool HasPad(const TElecPad* pad) const;
  bool HasVia(const TElecVia* via) const;
  bool HasSegment(const TTrackSeg* segment) const;
  bool HasShape(std::uint8_t kind, std::int32_t number) const;
  bool IsEmpty() const { return pads_.empty() && vias_.empty() && segments_.empty() && shapes_.empty(); }

 private:
  std::vector<TElecPad*> pads_;
  std::vector<TElecVia*> vias_;
  std::vector<TTrackSeg*> segments_;
  std::vector<std::uint64_t> shapes_;  // kind and number, in order of marking
  std::unordered_set<std::uint64_t> padKeys_, viaKeys_, segmentKeys_, shapeKeys_;
};

// A poured piece as the contact tests meet it: the piece, its box taken once, and
// the layer of its pour.
struct TPourPiece {
  TPourPiece(TSmallCopper& piece, std::int32_t layer);
  TSmallCopper* Piece;
  TRect Box{0, 0, 0, 0};
  bool HasBox = false;
  std::int32_t Layer;
};

// An object of a group that a pour may join, with its copper outline as the pour
// builds it on the pour's layer (nil when it has none there) and that outline's box.
struct TPourCandidate {
  enum TKind : std::uint8_t { kPad, kVia, kSegment, kArc, kCircle, kLine, kRectangle, kPolygon };
  TKind Kind;
  void* Object;
  std::unique_ptr<TObstacle> Outline;
  TRect Box{0, 0, 0, 0};
  // The box that a pour's area must touch for the object to be tried at all (a
  // pad's or via's box, a straight segment's ends); arcs and shapes have none.
  TRect AreaBox{0, 0, 0, 0};
  bool HasAreaBox = false;
  // Files the object in the marked list of its kind.
  void Mark(TMarkedObjects& marked) const;
  // Tried against a pour whose elements lie within the area.
  bool InArea(const TRect& area) const;
};

class TConnectGroup {
 public:
  TConnectGroup() = default;
  TConnectGroup(const TConnectGroup&) = delete;
  TConnectGroup& operator=(const TConnectGroup&) = delete;

  // Empties the nine lists and the junctions; the group stays usable.
  void Clear();

  // ---- filling ----
  // The whole track: its start pad (or, with a loose start, the junction of its
  // start), its end pad or end shape (or the junction of its end), its segments and
  // vias by number, then the track itself.
  void AddWholeTrack(TTrack* track, const TPadCellSystem* cells);
  // Unless the same pad is listed.
  void AddPad(TElecPad* pad);
  // With end code 1 or 2 the junction of that end of the figure's track comes
  // first (when the index has a record for it); no duplicate test.
  void AddSegment(TTrackSeg* segment, std::int32_t endCode, const TPadCellSystem* cells);
  void AddVia(TElecVia* via, std::int32_t endCode, const TPadCellSystem* cells);
  // Unless a shape of the same number is in that kind's list; nil is ignored.
  void AddArc(TPCBArc* shape);
  void AddCircle(TPCBCircle* shape);
  void AddLine(TPCBLine* shape);
  void AddRectangle(TPCBRectangle* shape);
  void AddPolygon(TPCBPolygon* shape);
  // The track's end copper shape, by its kind; nothing without one.
  void AddEndShape(const TTrack& track);
  // Unless an equal pair is there.
  void AddJunction(TFigurePair pair);
  // The source's lists appended to these, each from its last entry to its first,
  // without duplicate tests (junctions are not touched).
  void AppendListsOf(const TConnectGroup& source);
  // Exchanges every list and the junctions with the other group.
  void SwapContents(TConnectGroup& other);
  // Keeps only the junctions whose flag is set, in their order.
  void KeepJunctions(const std::vector<bool>& keep);

  // ---- counting and reading ----
  std::int32_t GetTrackCount() const { return Count(tracks_); }
  std::int32_t GetPadCount() const { return Count(pads_); }
  std::int32_t GetViaCount() const { return Count(vias_); }
  std::int32_t GetSegmentCount() const { return Count(segments_); }
  std::int32_t GetArcCount() const { return Count(arcs_); }
  std::int32_t GetCircleCount() const { return Count(circles_); }
  std::int32_t GetLineCount() const { return Count(lines_); }
  std::int32_t GetRectangleCount() const { return Count(rectangles_); }
  std::int32_t GetPolygonCount() const { return Count(polygons_); }
  // Nil outside the range.
  TTrack* GetTrack(std::int32_t index) const { return At(tracks_, index); }
  TElecPad* GetPad(std::int32_t index) const { return At(pads_, index); }
  TElecVia* GetVia(std::int32_t index) const { return At(vias_, index); }
  TTrackSeg* GetSegment(std::int32_t index) const { return At(segments_, index); }
  TPCBArc* GetArc(std::int32_t index) const { return At(arcs_, index); }
  TPCBCircle* GetCircle(std::int32_t index) const { return At(circles_, index); }
  TPCBLine* GetLine(std::int32_t index) const { return At(lines_, index); }
  TPCBRectangle* GetRectangle(std::int32_t index) const { return At(rectangles_, index); }
  TPCBPolygon* GetPolygon(std::int32_t index) const { return At(polygons_, index); }
  // The nine counts; junctions do not count. A group of item count 0 is empty.
  std::int32_t GetItemCount() const;
  std::int32_t GetJunctionCount() const { return Count(junctions_); }
  // (-1, 0) outside the range.
  TFigurePair GetJunction(std::int32_t index) const;
  // One whole track: its id, 1 and its figure count. Otherwise the id of the first
  // listed segment (else via) and the lowest and highest numbers of the listed
  // segments and vias. False, all 0, with neither.
  bool GetTrackRange(std::int32_t& trackID, std::int32_t& low, std::int32_t& high) const;

  // ---- membership (false on an empty list) ----
  bool HasPad(const TElecPad* pad) const;
  bool ContainsPad(const TElecPad* pad) const { return HasPad(pad); }
  bool HasSegment(const TTrackSeg* segment) const;
  bool HasVia(const TElecVia* via) const;
  bool HasArc(const TPCBArc* shape) const;
  bool HasCircle(const TPCBCircle* shape) const;
  bool HasLine(const TPCBLine* shape) const;
  bool HasRectangle(const TPCBRectangle* shape) const;
  bool HasPolygon(const TPCBPolygon* shape) const;
  // The track's end shape (by kind) is listed; false without one.
  bool HasEndShape(const TTrack& track) const;
  // A whole track of the pair's id (an id of 0 or more), else a listed segment,
  // else a listed via of that track id and number.
  bool HoldsFigure(TFigurePair pair) const;
  bool HasJunctionOnTrack(std::int32_t trackID) const;
  bool HasJunctionInRange(std::int32_t trackID, std::int32_t low, std::int32_t high) const;
  // A listed segment (via), or one of a whole track, has the same id and number.
  bool HasMarkedSegment(const TTrackSeg* segment) const;
  bool HasMarkedVia(const TElecVia* via) const;
  // The group holds an object of the marked lists: pads, vias, segments, then
  // lines, arcs, circles, rectangles, polygons.
  bool TouchesMarked(const TMarkedObjects& marked) const;

  // ---- contact with poured pieces ----
  // An element of the contour has its start, end or middle inside the obstacle, or
  // crosses one of its elements.
  static bool ObstacleMeetsContour(TObstacle& obstacle, TPCBBoardOutLine& contour);
  // The object's copper outline on the piece's layer (a pad without added
  // clearance) meets the piece; false without an outline. Objects whose box misses
  // the piece's are not built.
  static bool PadMeetsPiece(const TElecPad& pad, const TPourPiece& piece);
  static bool ViaMeetsPiece(const TElecVia& via, const TPourPiece& piece);
  static bool SegmentMeetsPiece(const TTrackSeg& segment, const TPourPiece& piece);
  // What of the group a pour on the layer may join: pads (pad mode 0 relief or 1
  // direct; 2 no connect gives none), then, with includeOthers 1, vias and (on a
  // layer of 0 or more) the segments and the arcs, circles, lines, rectangles and
  // polygons on the layer; each kind from its last entry to its first. With an
  // area, pads, vias and straight segments whose boxes miss it are left out before
  // their outlines are built. A pad's shape on the layer is read through the
  // board's layer stack (nil: the drawing context's).
  void CollectPourCandidates(std::int32_t layer, std::uint8_t includeOthers, std::uint8_t padMode,
                             const TLayerStack* stack, std::vector<TPourCandidate>& out,
                             const TRect* area = nullptr) const;
  // The candidates that meet the piece go to the marked lists.
  void CollectPourContacts(const TPourPiece& piece, TMarkedObjects& marked, std::uint8_t includeOthers,
                           std::uint8_t padMode, const TLayerStack* stack) const;

  // ---- split planes ----
  // The object has a shape of positive size on the plane's layer and the four
  // corners of its box lie in the plane's polygon (built beforehand).
  static bool LiesInSplitPlane(const TElecPad& pad, const TPCBSplitMixPlane& plane);
  static bool LiesInSplitPlane(const TElecVia& via, const TPCBSplitMixPlane& plane);
  // The object lies in another plane of the list (other number and net) that is
  // not apart from the plane and does not hold the plane inside it: where planes
  // of different nets nest, the inner one claims what lies inside it.
  static bool LiesInOtherSplitPlane(const TElecPad& pad, const TSplitPlaneRefs& planes,
                                    const TPCBSplitMixPlane& plane);
  static bool LiesInOtherSplitPlane(const TElecVia& via, const TSplitPlaneRefs& planes,
                                    const TPCBSplitMixPlane& plane);
  // In the plane and in no other: the plane flag of the plane's layer is set.
  static bool ConnectPadToSplitPlane(TElecPad& pad, const TPCBSplitMixPlane& plane, const TSplitPlaneRefs& planes);
  static bool ConnectViaToSplitPlane(TElecVia& via, const TPCBSplitMixPlane& plane, const TSplitPlaneRefs& planes);
  // Pads (pad mode 0 or 1), then vias, each from the last to the first, that join
  // the plane go to the marked lists.
  void ConnectToSplitPlane(const TPCBSplitMixPlane& plane, std::uint8_t padMode, const TSplitPlaneRefs& planes,
                           TMarkedObjects& marked) const;

 private:
  template <class T>
  static std::int32_t Count(const std::vector<T>& list) {
    return static_cast<std::int32_t>(list.size());
  }
  template <class T>
  static T* At(const std::vector<T*>& list, std::int32_t index) {
    return index >= 0 && index < Count(list) ? list[static_cast<std::size_t>(index)] : nullptr;
  }
  void AddEndJunction(std::int32_t trackID, std::int32_t end, const TPadCellSystem* cells);

  std::vector<TTrack*> tracks_;
  std::vector<TElecPad*> pads_;
  std::vector<TElecVia*> vias_;
  std::vector<TTrackSeg*> segments_;
  std::vector<TPCBArc*> arcs_;
  std::vector<TPCBCircle*> circles_;
  std::vector<TPCBLine*> lines_;
  std::vector<TPCBRectangle*> rectangles_;
  std::vector<TPCBPolygon*> polygons_;
  std::vector<TFigurePair> junctions_;
};

}  // namespace board
