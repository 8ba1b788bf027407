#pragma once
// The groups of a net's copper, by the checkers' own geometry (CopperGeometry.h;
// no connection routine of the model): its pads, track segments, vias and the
// pieces of its pours, two joined where their copper meets on a copper layer (a
// pad, via or segment inside a piece, or their edges touching, as a thermal
// spoke meets its pad), and the flying lines a user sees checked against them.
// Test support, not a feature of the editor.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/testing/CopperGeometry.h"
#include "board/model/shapes/ShapeOwnership.h"

namespace board {
class TSingleNet;
class TSmallCopper;
template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
}  // namespace board

namespace board::testing {

// Whether a point lies on a piece of poured copper: inside an odd number of the
// loops its outline is made of (the piece's holes follow its border in one
// outline, each loop ending where it began).
bool OnPieceCopper(const TSmallCopper& piece, TPoint at);

class TCopperGroups {
 public:
  TCopperGroups(TBrevanDatabaseOf<TShapeOwnership::Owns>& db, const TSingleNet& net);

  // The groups that hold a pad.
  std::int32_t PadGroups() const;
  // What is wrong with the flying lines a user sees (none joined through a
  // plane or poured copper): there must be one fewer than the groups, each
  // joining two groups that the copper and the lines before it leave apart.
  // Empty when nothing is.
  std::string FlyingLineFaults(const TSingleNet& net) const;

 private:
  struct TPart {
    std::int32_t Node;
    std::int32_t Layer;
    copper::TCore Core;
    copper::TBox Box;
    const TSmallCopper* Piece;  // the piece an element outlines, or whose whole area this is
    bool Area;                  // the piece's area: met by copper inside it
  };
  static bool Meet(const TPart& a, const TPart& b);
  std::int32_t Add(TPoint at);
  std::int32_t Find(std::int32_t i) const;
  std::int32_t NodeAt(TPoint p) const;

  std::vector<std::int32_t> Parent;
  std::vector<std::pair<TPoint, std::int32_t>> At;  // pad and via centres, segment ends
  std::int32_t Pads = 0;
};

}  // namespace board::testing
