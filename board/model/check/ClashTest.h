#pragma once
// Clash tests between the copper of two nets: pads, vias, track segments and the
// nets' free copper primitives, pair by pair, each pair closer than the clearance
// becoming one violation record. Strict: a gap equal to the clearance is allowed.
// The tests read the board and never change it; the records are handed to the
// caller, and the objects' error marks are set only when a record joins the
// violation list (TErrorSystem::AddNumbered), so tests may run on several threads.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/check/ErrorInfo.h"
#include "board/model/check/PouredCopper.h"
#include "board/model/pour/Obstacle.h"

namespace board {

class TElecPad;
class TElecVia;
class TErrorSystem;
class TLayerStack;
class TNetClass;
class TObstacle;
class TPCBArc;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;
class TPouredPiece;
class TSingleNet;
class TTrackSeg;

using TErrorList = std::vector<std::unique_ptr<TErrorInfo>>;

// What every record of a run takes: the enabled copper layers, the display unit
// and the document's names.
struct TCheckSettings {
  std::array<std::uint8_t, 49> CopperEnabled{};  // by layer code 1..48
  const TLayerStack* Stack = nullptr;             // where a bottom-side pad's layers lie
  TErrorUnit Unit;
  std::string FileName;
  std::string Folder;

  // The copper layers 1..48 that are enabled in the stack (none without one).
  void SetLayers(const TLayerStack* stack);
  bool IsCopperEnabled(std::int32_t layer) const {
    return layer >= 1 && layer <= 48 && CopperEnabled[static_cast<std::size_t>(layer)] == 1;
  }
  // A new record of the kind with the run's unit and names.
  std::unique_ptr<TErrorInfo> NewRecord(std::uint8_t kind) const;
};

// Free primitive kinds in the order a net lists their outlines.
enum class TPrimitiveKind : std::uint8_t { Line, Arc, Circle, Rectangle, Polygon };

// The closed outline of one free copper primitive and the primitive behind it.
struct TCopperOutline {
  std::vector<TPoint> Points;
  TRect Box{0, 0, 0, 0};
  std::int32_t Layer = 0;
  TPrimitiveKind Kind = TPrimitiveKind::Line;
  void* Primitive = nullptr;  // the TPCBLine, TPCBArc, ... of Kind

  // Puts the primitive into the record's main ("1") or partner ("2") slot.
  void PutInto(TErrorInfo& record, bool main) const;
  // Its reference point: a line's midpoint, an arc's or circle's centre, a
  // rectangle's midpoint of corners 1 and 3, a polygon's first vertex.
  TPoint ReferencePoint() const;
  // The record kind when it is the main object (17, 20, 22, 23, 25).
  std::uint8_t RecordKind() const;
};

// The copper of one net as the tests take it: every pad, and for a net other
// than "No Net" the vias and segments of its tracks in track order and the
// outlines of its free primitives (lines, arcs, circles, rectangles, polygons).
// With wholeNoNet "No Net" gives its tracks and primitives too. Gathering builds the shape polygons of the pads' and vias' shapes on the
// enabled layers, so that the tests afterwards only read them. The poured pieces
// of the net's pours are added by whoever holds them (TBoardCopper); Gather
// empties their list.
struct TNetCopper {
  TSingleNet* Net = nullptr;
  std::vector<TElecPad*> Pads;
  std::vector<TElecVia*> Vias;
  std::vector<TTrackSeg*> Segs;
  std::vector<TCopperOutline> Outlines;
  std::vector<const TPouredPiece*> Pieces;

  void Gather(TSingleNet* net, const TCheckSettings& settings, bool wholeNoNet = false);
};

// Object types of a net's copper, in the order a net lists them.
enum class TCopperType : std::uint8_t { Pad, Via, Seg, Outline, Poured };

// The ten pair tests; each appends its records to the list.
class TClashTester {
 public:
  // With a piece query the piece tests keep their scratch there (one a thread).
  TClashTester(const TCheckSettings& settings, TErrorList& out, TPieceQuery* pieceQuery = nullptr)
      : Settings(settings), Out(out), PieceQuery(pieceQuery != nullptr ? *pieceQuery : OwnQuery) {}
  ~TClashTester();

  void PadPad(TElecPad* a, TElecPad* b, std::int32_t clearance);
  void PadVia(TElecPad* a, TElecVia* b, std::int32_t clearance);
  void PadSeg(TElecPad* a, TTrackSeg* b, std::int32_t clearance);
  void PadPrimitive(TElecPad* a, const TCopperOutline& b, std::int32_t clearance);
  void ViaVia(TElecVia* a, TElecVia* b, std::int32_t clearance);
  void ViaSeg(TElecVia* a, TTrackSeg* b, std::int32_t clearance);
  void ViaPrimitive(TElecVia* a, const TCopperOutline& b, std::int32_t clearance);
  void SegSeg(TTrackSeg* a, TTrackSeg* b, std::int32_t clearance);
  void SegPrimitive(TTrackSeg* a, const TCopperOutline& b, std::int32_t clearance);
  void PrimitivePrimitive(const TCopperOutline& a, const TCopperOutline& b, std::int32_t clearance);
  // Copper against a poured piece of another net's pour, on the pour's layer:
  // the record of the object's kind against a copper polygon, naming the pour,
  // its marker at the clash. Pads and vias are measured as the pour sees them
  // (their exact shapes grown by the clearance), segments by their centre lines
  // and round ends, free primitives by their outlines.
  void PadPiece(TElecPad* a, const TPouredPiece& b, std::int32_t clearance);
  void ViaPiece(TElecVia* a, const TPouredPiece& b, std::int32_t clearance);
  void SegPiece(TTrackSeg* a, const TPouredPiece& b, std::int32_t clearance);
  void PrimitivePiece(const TCopperOutline& a, const TPouredPiece& b, std::int32_t clearance);
  void PiecePiece(const TPouredPiece& a, const TPouredPiece& b, std::int32_t clearance);

  // The test of one object of a against one of b, whichever kinds they are (a
  // via or segment against a pad is the pad's test, with the pad first).
  void Pair(const TNetCopper& a, TCopperType typeA, std::int32_t indexA, const TNetCopper& b, TCopperType typeB,
            std::int32_t indexB, std::int32_t clearance);

  // Every pair of a's objects with b's, in the pairing order: a's pads, vias,
  // segments, outlines, each against b's pads, vias, segments, outlines (poured
  // pieces are not paired here). Two "No Net" pads that are the same pad are not
  // compared.
  void NetPair(const TNetCopper& a, const TNetCopper& b, std::int32_t clearance);

 private:
  // Pad or via against pad or via: one record per enabled layer where they clash.
  template <class A, class B, class Fill>
  void EveryLayer(A* a, B* b, std::int32_t clearance, std::uint8_t kind, std::int32_t subType, const Fill& fill);
  // Pad or via against a segment, on the segment's layer.
  template <class A, class Fill>
  void AgainstSeg(A* a, TTrackSeg* b, std::int32_t clearance, std::uint8_t kind, std::int32_t subType,
                  const Fill& fill);
  // Pad or via against a primitive's outline, on the primitive's layer.
  template <class A, class Fill>
  void AgainstPrimitive(A* a, const TCopperOutline& b, std::int32_t clearance, std::uint8_t kind,
                        std::int32_t subType, const Fill& fill);
  void Record(std::unique_ptr<TErrorInfo> record, std::int32_t subType, std::int32_t clearance, TPoint a, TPoint b,
              std::int32_t layer);

  template <class Fill>
  void AgainstPiece(TObstacle* grown, const TPouredPiece& b, std::int32_t clearance, std::uint8_t kind,
                    std::int32_t subType, const Fill& fill);
  // The pad's or via's shape on the layer grown by the clearance, kept for the
  // next pieces the same object meets.
  TObstacle* Grown(const void* object, std::int32_t layer, std::int32_t clearance,
                   const std::function<std::unique_ptr<TObstacle>()>& make);
  void RecordAt(std::unique_ptr<TErrorInfo> record, std::int32_t subType, std::int32_t clearance, TPoint at,
                std::int32_t layer);

  const TCheckSettings& Settings;
  TErrorList& Out;
  std::vector<TPoint> PolyA, PolyB;  // scratch of the pair tests
  struct TGrownShape {
    const void* Object = nullptr;
    std::int32_t Layer = 0;
    std::int32_t Clearance = 0;
    std::unique_ptr<TObstacle> Shape;
  };
  TGrownShape LastGrown;
  TPieceQuery OwnQuery;
  TPieceQuery& PieceQuery;  // scratch of the piece tests
};

// The polygons the tests measure (closed point lists).
// A pad's shape on the layer moved to its centre and turned by its rotation (and
// with mirrorBottom, mirrored about its centre's vertical line on the bottom
// side); false without a shape of positive size there.
bool PadLayerPolygon(const TElecPad* pad, std::int32_t layer, std::vector<TPoint>& points, bool mirrorBottom = false);
// A via's shape on the layer moved to its centre; false without one.
bool ViaLayerPolygon(const TElecVia* via, std::int32_t layer, std::vector<TPoint>& points);
// A straight segment's square-ended rectangle of half width round(width / 2),
// an arc segment's outline.
void SegmentPolygon(const TTrackSeg* seg, std::vector<TPoint>& points);
// The midpoint of two points, rounded halves to even.
TPoint Midpoint(TPoint a, TPoint b);
// The box grown by d on every side (held to the 32-bit plane).
TRect GrownBox(const TRect& box, std::int32_t d);
// The two boxes touch or overlap once the second grows by the clearance.
bool BoxesWithin(const TRect& a, const TRect& b, std::int32_t clearance);

// Records every clash between netA's copper and netB's into the checker, then
// marks netB checked. Nothing when both have the same non-zero identifier or netB
// is already checked; "No Net" is tested against itself.
void CheckNetPair(const TCheckSettings& settings, TErrorSystem& target, TSingleNet* netA, TSingleNet* netB,
                  std::int32_t clearance);
// CheckNetPair against every net of the class in order, each marked checked.
void CheckNetAgainstClass(const TCheckSettings& settings, TErrorSystem& target, TSingleNet* net,
                          const TNetClass* netClass, std::int32_t clearance);
// The two nets' copper overlaps or crosses (clearance 0). Clears both nets'
// checked flags.
bool NetsTouch(const TCheckSettings& settings, TSingleNet* netA, TSingleNet* netB);

}  // namespace board
