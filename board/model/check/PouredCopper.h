#pragma once
// The poured copper of a pour as the clash tests take it: each poured piece is
// copper of the pour's net on the pour's layer, made of the piece's elements
// (its boundary, the boundaries of the holes cleared round obstacles, its fill
// lines), each a stroke of the piece's line width about its centre line, a
// straight piece or an arc. Distances are measured to the centre lines, so a
// hole's copper ends where the pour left it. A grid over the strokes' boxes
// lets a test look only at the strokes near the object; the piece is only read
// once built, and any number of threads may test it, each with its own query.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/model/display/BoxGrid.h"
#include "geometry/GeoTypes.h"

namespace board {

class TBasicLine;
class TObstacle;
class TSmallCopper;
class TSmartCopper;

// A stroke's centre line: a straight piece A-B, or an arc of radius R about C
// running counter-clockwise from the angle From through Sweep (radians; a whole
// circle sweeps 2 pi), A and B then its first and last points.
struct TStrokeCore {
  bool Arc = false;
  double AX = 0, AY = 0, BX = 0, BY = 0;
  double CX = 0, CY = 0, R = 0, From = 0, Sweep = 0;
};

TStrokeCore StrokeCoreOf(const TBasicLine& line);
// A straight centre line, or (arc) one running counter-clockwise from `from` to
// `to` about the centre.
TStrokeCore StrokeCoreOf(TPoint from, TPoint to, bool arc = false, TPoint centre = {0, 0}, std::int32_t radius = 0);

// The least distance between two centre lines and a point halfway between the
// nearest points of each.
double CoreDistance(const TStrokeCore& a, const TStrokeCore& b, double& midX, double& midY);

// The least box holding every point a distance to the centre line may be
// measured from: its ends and, for an arc, the arc's own extent; for an arc
// also the ring about its centre holding those points.
struct TCoreBox {
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
  bool Arc = false;
  double CX = 0, CY = 0, Inner = 0, Outer = 0;
};

TCoreBox CoreBoxOf(const TStrokeCore& core);
// No more than the least distance between two centre lines, from their boxes
// (and rings).
double CoreBoxGap(const TCoreBox& a, const TCoreBox& b);

class TPouredPiece;

// One thread's scratch for the piece tests, a grid scratch per piece. Kept
// from test to test (a scratch is as long as the piece's strokes are many);
// the pieces of another gathering empty it.
struct TPieceQuery {
  std::uint64_t Gathering = 0;
  std::unordered_map<const TPouredPiece*, TBoxGrid::TScratch> Scratch;
  std::vector<std::int32_t> Found;
  std::vector<TStrokeCore> Edges;  // a contour's edges and their boxes
  std::vector<TCoreBox> EdgeBoxes;
};

class TPouredPiece {
 public:
  // `gathering` names the gathering of the board's copper the piece belongs to.
  TPouredPiece(TSmartCopper* pour, const TSmallCopper& piece, std::uint64_t gathering);

  TSmartCopper* GetPour() const { return Pour; }
  std::int32_t GetLayer() const { return Layer; }
  // The box of the piece's copper (its strokes at their width); all zero without strokes.
  const TRect& GetBox() const { return Box; }
  bool Empty() const { return Cores.empty(); }

  // The piece's copper comes closer than the clearance to the closed polygon
  // (last point repeating the first), overlapping it included; `at` is then a
  // point of the clash.
  bool NearPolygon(const std::vector<TPoint>& polygon, std::int32_t clearance, TPieceQuery& query, TPoint& at) const;
  // Some stroke's box meets the box (grown by the stroke's width).
  bool AnyNear(const TRect& box, TPieceQuery& query) const;
  // The piece's copper comes into the area the closed contour bounds (an
  // object's copper already grown by the clearance, as the pour's obstacles are
  // built, its box up to date), touching its edge excepted.
  bool NearContour(TObstacle& contour, TPieceQuery& query, TPoint& at) const;
  // The piece's copper comes closer than the reach to the centre line.
  bool NearCore(const TStrokeCore& core, double reach, TPieceQuery& query, TPoint& at) const;
  // The same between the copper of two pieces.
  bool NearPiece(const TPouredPiece& other, std::int32_t clearance, TPieceQuery& query, TPoint& at) const;

 private:
  void Near(const TRect& box, TPieceQuery& query) const;

  TSmartCopper* Pour;
  std::uint64_t Gathering;
  std::int32_t Layer;
  double Half;
  TRect Box{0, 0, 0, 0};
  std::vector<TStrokeCore> Cores;
  std::vector<TCoreBox> CoreBoxes;  // each centre line's
  std::vector<TRect> Boxes;  // each stroke's copper
  TBoxGrid Grid;
};

}  // namespace board
