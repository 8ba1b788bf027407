#pragma once
// The router's obstacle shape: a board object reduced to one rotated rectangle, one
// round-ended line (or arc), or one circle, with an axis-aligned bounding box for
// quick rejection. Coordinates in board units (1/10000 mil), y upward; angles in
// 1/10000 degree. A model owns nothing: its owner is the net it belongs to.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

class TSingleNet;
class TTrackSeg;
class TPan;
class TPCBLine;
class TPCBArc;
class TPCBCircle;
class TPCBRectangle;
class TBasicLine;

// Shapes of a model.
constexpr std::uint8_t kModelRectangle = 0;
constexpr std::uint8_t kModelLine = 1;
constexpr std::uint8_t kModelCircle = 2;

// Kinds of a model: what it stands for.
constexpr std::uint8_t kModelSeg = 1;         // straight track segment
constexpr std::uint8_t kModelArcSeg = 2;      // arc track segment; also a pad shape
constexpr std::uint8_t kModelPad = 2;
constexpr std::uint8_t kModelVia = 3;
constexpr std::uint8_t kModelLineShape = 4;   // copper line, board outline element
constexpr std::uint8_t kModelArcShape = 5;
constexpr std::uint8_t kModelCircleShape = 6;  // also a copper arc whose ends coincide
constexpr std::uint8_t kModelRectShape = 7;
constexpr std::uint8_t kModelPolygonEdge = 8;

class TRectModel {
 public:
  const TRect& GetBody() const { return Body; }
  std::int32_t GetAngle() const { return Angle; }
  TSingleNet* GetOwner() const { return Owner; }
  std::int32_t GetTrackID() const { return TrackID; }
  std::int32_t GetSeqNo() const { return SeqNo; }
  std::uint8_t GetKind() const { return Kind; }
  std::uint8_t GetFlagA() const { return FlagA; }
  std::uint8_t GetFlagB() const { return FlagB; }
  std::int32_t GetWidth() const { return Width; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::uint8_t GetIsArc() const { return IsArc; }
  std::uint8_t GetArcDirection() const { return ArcDirection; }
  TPoint GetCentre() const { return Centre; }
  std::int32_t GetRadius() const { return Radius; }
  std::uint8_t GetShape() const { return Shape; }
  const TRect& GetBoundBox() const { return BoundBox; }
  TPoint GetContactPoint() const { return ContactPoint; }
  // An element of a poured piece's contour (SetFromPourElement).
  bool GetPoured() const { return Poured; }
  void SetKind(std::uint8_t kind) { Kind = kind; }
  void SetContactPoint(TPoint p) { ContactPoint = p; }
  void SetFlagB(std::uint8_t flag) { FlagB = flag; }
  // A kept model belongs to the obstacle system's per-net store, not to the list
  // that holds it: the lists' Clear and removals leave it alone. A copy is never
  // kept.
  bool GetKept() const { return Kept; }
  void SetKept(bool kept) { Kept = kept; }
  void SetTrack(std::int32_t trackID, std::int32_t seqNo) {
    TrackID = trackID;
    SeqNo = seqNo;
  }

  // Every field but the contact point. Nothing for nil.
  void Assign(const TRectModel* source);

  // A round-ended line of half width h from p to q, or a dot when they coincide.
  void SetLine(TPoint p, TPoint q, std::int32_t h);
  // Each does nothing for a nil object or owner. The clearance grows the model;
  // the router passes 0 and adds clearances at search time.
  void SetFromTrackSeg(std::int32_t clearance, const TTrackSeg* segment, TSingleNet* owner);
  // The kind is left to the caller (pad or via). Nothing for a nil shape.
  void SetFromPadShape(std::int32_t clearance, std::int32_t angle, TSingleNet* owner, const TPan* shape,
                       std::uint8_t side, std::int32_t offsetY, std::int32_t offsetX, TPoint centre);
  void SetFromLine(std::int32_t clearance, const TPCBLine* line, TSingleNet* owner);
  void SetFromArc(std::int32_t clearance, const TPCBArc* arc, TSingleNet* owner);
  void SetFromCircle(std::int32_t clearance, const TPCBCircle* circle, TSingleNet* owner);
  void SetFromRectangle(std::int32_t clearance, const TPCBRectangle* rectangle, TSingleNet* owner);
  void SetFromPolygonEdge(TPoint p, TPoint q, TSingleNet* owner, std::int32_t trackID, std::int32_t seqNo);
  void SetFromOutlineElement(std::int32_t clearance, const TBasicLine* element, TSingleNet* owner);
  // A plain box, as wide as it is (no clearance added).
  void SetBox(const TRect& box, TSingleNet* owner);
  // An element of a poured piece's contour, drawn with the piece's line width.
  void SetFromPourElement(const TBasicLine* element, std::int32_t width, TSingleNet* owner);

  // Every stored field but the contact point, the flag B and the owner itself
  // agree (the owners by net id); both owners must be set.
  static bool Equals(const TRectModel* a, const TRectModel* b);
  // The figure fields agree (owners by routing-figure net number); boxes and
  // flags are not compared.
  static bool IsSameFigure(const TRectModel* a, const TRectModel* b);

 private:
  // An arc whose ends coincide becomes a dot of the arc's width.
  void SetArcOrDot();
  TRect Body{0, 0, 0, 0};
  std::int32_t Angle = 0;  // 0..3599999 after construction
  TSingleNet* Owner = nullptr;
  std::int32_t TrackID = 0;  // -9 for a polygon edge
  std::int32_t SeqNo = 0;    // a copper shape's net id
  std::uint8_t Kind = 0;
  std::uint8_t FlagA = 0;
  std::uint8_t FlagB = 0;  // the obstacle system marks the models of track figures with 1
  std::int32_t Width = 0;
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  std::uint8_t IsArc = 0;
  std::uint8_t ArcDirection = 0;
  TPoint Centre{0, 0};
  std::int32_t Radius = 0;  // half width of a line model
  std::uint8_t Shape = kModelCircle;
  TRect BoundBox{0, 0, 0, 0};
  TPoint ContactPoint{0, 0};
  bool Kept = false;
  bool Poured = false;
};

// 1 when a round track end of that width at the point violates the clearance to
// the model; 0 for a nil model.
std::uint8_t IsPointInModel(TPoint p, std::int32_t width, std::int32_t clearance, const TRectModel* model);

}  // namespace board
