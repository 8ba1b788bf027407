/*
 * Creates the empty snapshot, its filter pointing to its own layer stack.
 */
#include "board/model/document/PureBrevanDatabase.h"

namespace board {

TPureBrevanDatabase::TPureBrevanDatabase() { Filter.SetLayerStack(&LayerStack); }

}  // namespace board
