#pragma once
// The poured copper of a pour as the clash tests take it: each poured piece is
// copper of the pour's net on the pour's layer, made of the piece's elements
// (its boundary, the boundaries of the holes cleared round obstacles, its fill
// lines), each a stroke of the piece's line width about its centre line, a
// straight piece or an arc. Distances are measured to the centre lines, so a
// hole's copper ends where the pour left it. A grid over the strokes' boxes
// lets a test look only at the strokes near the object; a straight stroke's
// centre line is read back from its box in the grid and a byte saying which
// corners its ends are, an arc's from the pour's own element, so a piece costs
// little more than its grid (a large board's pours hold millions of strokes). The piece and its pour are only read once built, and any number of
// threads may test it, each with its own query.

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
// the pieces of another gathering empty it, and so does Release.
struct TPieceQuery {
  void Release();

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
  bool Empty() const { return Strokes == 0; }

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
  static constexpr std::uint8_t kStartLeft = 1, kStartBottom = 2, kFromElement = 4;
  // The centre line of stroke `id` (a number the grid gives).
  TStrokeCore Core(std::int32_t id) const;
  // The straight centre line whose ends are those corners of the box less Grow.
  TStrokeCore CoreFromBox(const TRect& box, std::uint8_t ends) const;
  // The box of a stroke's copper, grown by a unit more than its half width.
  TRect StrokeBox(const TStrokeCore& core) const;

  TSmartCopper* Pour;
  const TSmallCopper* Source;
  std::uint64_t Gathering;
  std::int32_t Layer;
  double Half;
  std::int64_t Grow;
  TRect Box{0, 0, 0, 0};
  std::int32_t Strokes = 0;  // stroke i is the piece's element i
  // Per stroke: kFromElement, or which corners of its box (less Grow) its ends are.
  std::vector<std::uint8_t> Ends;
  TBoxGrid Grid;
};

}  // namespace board
