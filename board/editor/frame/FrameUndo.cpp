// Committing the pending log into the undo log, and the undo and redo commands
// of the frame.

#include <algorithm>
#include <memory>
#include <utility>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"

namespace board {

void TImgBrevanFrame::CommitPendingLog(TCommandManger& source, TCommandManger& destination) {
  const std::int32_t n = source.GetCommandCount();
  if (n == 0) {
    destination.Clear();
    return;
  }
  for (std::unique_ptr<TR_Command>& command : source.TakeCommands()) {
    // A trimmed via is replayed as a removed one.
    if (command->GetOperationCode() == 71) command->SetOperationCode(49);
    command->SetActionSize(n);
    destination.AppendCommand(std::move(command));
  }
}

namespace {
template <class Figure>
TTrack* TrackOf(const TBrevanDatabase* db, const Figure* figure) {
  if (db == nullptr || figure == nullptr) return nullptr;
  TNetClass* all = db->GetNetSystem().AllNets();
  TSingleNet* net = all != nullptr ? all->FindNetByID(figure->GetNetID()) : nullptr;
  return net != nullptr ? net->FindTrackByID(figure->GetTrackID()) : nullptr;
}
}  // namespace

TTrack* TImgBrevanFrame::FindTrackOfFigure(const TElecVia* figure) const { return TrackOf(Database.get(), figure); }
TTrack* TImgBrevanFrame::FindTrackOfFigure(const TTrackSeg* figure) const { return TrackOf(Database.get(), figure); }
TTrack* TImgBrevanFrame::FindTrackOfFigure(const TSigFly* figure) const { return TrackOf(Database.get(), figure); }

void TImgBrevanFrame::RedrawTrackFlyLines(TTrack* track) {
  if (track == nullptr) return;
}

void TImgBrevanFrame::AddTouchedTrack(TTrack* track) {
  if (track == nullptr) return;
  for (const TTrack* t : TouchedTracks)
    if (t->GetNetID() == track->GetNetID() && t->GetTrackID() == track->GetTrackID()) return;
  TouchedTracks.push_back(track);
}

void TImgBrevanFrame::RemoveTouchedTrack(std::int32_t netId, std::int32_t trackId) {
  auto it = std::find_if(TouchedTracks.begin(), TouchedTracks.end(), [&](const TTrack* t) {
    return t->GetNetID() == netId && t->GetTrackID() == trackId;
  });
  if (it != TouchedTracks.end()) TouchedTracks.erase(it);
}

std::uint8_t TImgBrevanFrame::UndoCommand(TR_Command& /*command*/, TNetClass* /*allNets*/,
                                          TPCBComponentClass* /*allComponents*/) {
  return 0;
}

void TImgBrevanFrame::Undo() {
  if (DocumentReady != 1 || UndoLog == nullptr || !UndoLog->GetCanUndo() || PlaceTool != 0 || EditTool != 0) return;
}

void TImgBrevanFrame::Redo() {
  if (DocumentReady != 1 || UndoLog == nullptr || !UndoLog->GetCanRedo() || PlaceTool != 0 || EditTool != 0) return;
}

}  // namespace board
