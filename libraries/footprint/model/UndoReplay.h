#pragma once
// Undo and redo of the footprint editor: the log's newest group replayed against
// the edited footprint, without any window. The editing frame calls these and
// then refills its pad list and repaints.

#include <cstdint>

#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/model/CommandManger.h"

namespace fotrel {

// What one undo or redo did.
struct TReplayResult {
  std::int32_t Replayed = 0;  // commands replayed (0: nothing to undo or redo)
  bool AddedOrDeleted = false;  // an added or deleted command (codes 1 to 20) was among them
};

// With the log's can-undo flag 1, the group of the newest applied command is
// reversed, newest first: an added object is deleted, a deleted one added again
// with its old id (a pad bound to its old pad stack), a modified one exchanges its
// state with the command's copy, a moved one moves back, a rotated one turns back.
// An object that is gone is skipped. The kinds' id counters are never lowered.
TReplayResult UndoGroup(board::TFootprint& footprint, TCommandManger& log);
// With the can-redo flag 1, the group of the next undone command is applied
// again, oldest first.
TReplayResult RedoGroup(board::TFootprint& footprint, TCommandManger& log);

// Turns a pad's pad stack by `step` (1/10000 degree) and leaves the pad where it
// is: the pad is bound to a pad stack of the footprint's table equal to its own
// turned to the new rotation (found, or copied in). The rotation is kept in
// [0, 3600000]: a full turn is taken off while above, added while below 0. A
// rotation of a pad, its undo and its redo all go through here.
void RotatePadStack(board::TFootprint& footprint, board::TPad& pad, std::int32_t step);

}  // namespace fotrel
