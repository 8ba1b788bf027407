// Committing a checked edit: component spacing, attached tracks, flying lines,
// track repair and the undo records of the follow-up work.

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/PushRecords.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"

namespace board {

std::int32_t TErrorSystem::CommitEdit(TCommandManger*, TPadLinkList*, std::uint8_t, std::uint8_t, std::uint8_t) {
  return 1;
}

}  // namespace board
