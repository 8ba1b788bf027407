#pragma once
// The aperture list of a board's Gerber output: built from the board (one aperture
// per distinct flash or stroke size, D10 first), merged within the set-up's
// tolerances, and matched against each object when the layers are written. The
// size rules here are the contract between the list and the writer.

#include <cstdint>
#include <unordered_map>

#include "board/editor/outputs/GerberSetup.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership>
class TBrevanDatabaseOf;
class TSingleNet;
class TElecPad;
class TPan;
class TDataPCBRectangle;

// The aperture a board object asks for: shape 'C', 'R' or 'O' with its sizes, or a
// relief (outer diameter, inner diameter, spoke width, spokes, bar length).
struct TApertureWant {
  char Shape = 'C';
  std::int32_t XSize = 0;
  std::int32_t YSize = 0;
  std::int32_t Diameter = 0;
  bool Relief = false;
  std::uint8_t Spokes = 0;
  std::int32_t BarLength = 0;
  // How a tolerant match compares: 0 round by diameter (strokes), 1 round pad by
  // XSize, 2 'R'/'O' by both sizes, 3 painted shape (XSize to half the smaller side,
  // YSize to half the larger), 4 exact only (clearance and relief holes).
  std::uint8_t Tolerant = 0;
  std::int32_t TolerantY = 0;  // the YSize that kind 3 compares with
  bool operator==(const TApertureWant&) const = default;
};

struct TApertureWantHash {
  std::size_t operator()(const TApertureWant& w) const;
};

// An angle in 1/10000 degree reduced to one turn, 0 .. 3599999.
std::int32_t ReduceTurn(std::int64_t angle);

// A round stroke of the given width.
TApertureWant StrokeWant(std::int32_t width);
// A pad shape (kind 1 round, else rectangular) of sizes sx x sy grown by 2 x
// expansion, at a rotation in 1/10000 degree (any value; reduced to one turn).
TApertureWant PadShapeWant(std::int32_t sx, std::int32_t sy, std::uint8_t kind, std::int32_t rotation,
                           std::int32_t expansion);
// A rectangle of unrotated sides w x h placed at rotation r.
TApertureWant RectangleWant(std::int32_t w, std::int32_t h, std::int32_t rotation);
// A rectangle in its own unturned frame: the middle of its two stored opposite
// corners (1 and 2, halves toward zero) and those corners turned about it by minus
// the rectangle's rotation.
struct TRectangleFrame {
  TPoint Centre{}, A{}, B{};
  std::int32_t Width() const { return A.X > B.X ? A.X - B.X : B.X - A.X; }
  std::int32_t Height() const { return A.Y > B.Y ? A.Y - B.Y : B.Y - A.Y; }
};
TRectangleFrame RectangleFrameOf(const TDataPCBRectangle& r);
// A relief from a hole, the rule's conductor width and count, air gap and expansion.
TApertureWant ReliefWant(std::int32_t hole, std::int32_t width, std::uint8_t spokes, std::int32_t gap,
                         std::int32_t expansion);
// A round plane clearance: hole + 2 x clearance, matched exactly.
TApertureWant ClearanceWant(std::int32_t hole, std::int32_t clearance);

// Builds the set-up's aperture list from the board: frees the list, appends D10,
// then the apertures of free arcs, lines, circles and rectangles, pours, the pads
// of every component on every enabled layer of the set-up's layer stack (or the
// board's when it has none), footprint graphics, net graphics, track segments and
// vias, each appended only when no aperture of the list is its exact match. D
// numbers run on from 10 in that order.
void BuildAperturesFromBoard(const TBrevanDatabaseOf<TShapeOwnership::Owns>& board, TGerberSetup& setup);

// Removes every aperture that lies within the tolerances of an earlier one of the
// same kind (reliefs with reliefs, 'C' by XSize, 'R' and 'O' by both sizes).
void MergeApertures(TGerberSetup& setup);

// Finds the aperture of a wanted size: the first aperture of the list that fits
// exactly or within the set-up's tolerances, marked used; with no fit, or a list of
// one, the first aperture. Answers for equal wants are kept, so each distinct size
// is looked up once per run.
class TApertureMatcher {
 public:
  explicit TApertureMatcher(TGerberSetup& setup);
  // Index into the set-up's aperture list, -1 for an empty list.
  std::int32_t Match(const TApertureWant& want);

 private:
  bool Fits(const TDCode& a, const TApertureWant& want) const;
  TGerberSetup& Setup;
  std::unordered_map<TApertureWant, std::int32_t, TApertureWantHash> Cache;
};

// Plane rules of a pad or via on an internal plane layer: the wanted aperture
// (relief, clearance or the shape itself) or nothing (direct connect, or a split
// plane not listing the net). `shape` is the pad's own shape want.
enum class TPlaneUse : std::uint8_t { Shape, Relief, Clearance, Nothing };
TPlaneUse PlaneUseOf(const TSingleNet* net, bool connected, bool netListed, std::uint8_t kind);

}  // namespace board
