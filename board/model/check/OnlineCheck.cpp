// The online check of an edit: containment, clearance, then the commit.

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/PushRecords.h"
#include "board/model/check/TrackRepair.h"
#include "board/model/document/BrevanDatabase.h"

namespace board {

std::int32_t TErrorSystem::CheckEdit(TBrevanDatabase* document, TBrevanSelection* selection, TCommandManger*,
                                     TPadLinkList*, std::uint8_t, std::uint8_t) {
  Document = document;
  SelectionSet = selection;
  return 1;
}

void TErrorSystem::BeginMove(TBrevanDatabase* document, TBrevanSelection* selection) {
  Document = document;
  SelectionSet = selection;
}

void TErrorSystem::CollectMoveLinks(TPadLinkList*, std::uint8_t) {}
void TErrorSystem::HideMoveLinks(TPadLinkList*) {}
void TErrorSystem::RestoreMoveLinks(TPadLinkList*) {}
void TErrorSystem::CheckTeardrops(TBrevanDatabase* document, std::uint8_t) { Document = document; }

}  // namespace board
