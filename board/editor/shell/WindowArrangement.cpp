/*
 * Tells the three tiling kinds, which set the origin, from the other arrangements.
 */
#include "board/editor/shell/WindowArrangement.h"

namespace board {

bool ArrangeSetsOrigin(TArrangeKind kind) {
  return kind == TArrangeKind::Tile || kind == TArrangeKind::TileHorizontally || kind == TArrangeKind::TileVertically;
}

}  // namespace board
