#pragma once
// Moving a whole board between the live document and its plain snapshot: before a
// save the document is copied into a new snapshot; after an open a new, empty
// document is filled from the snapshot the reader made. Objects are found by
// identifiers on either side, and the links between nets, pads, tracks and shapes
// are made again once the objects exist.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/document/BrevanDatabase.h"

namespace board {

class TBaseTrack;
class TPureBrevanDatabase;
class TPureTrack;
class TTrack;

// Fills an empty snapshot from the document; nothing when either is nil. Test-point
// settings and the modified flag are not copied.
void CopyDatabaseToSnapshot(TBrevanDatabase* document, TPureBrevanDatabase* snapshot);
// Fills a new, empty document from a snapshot; nothing when either is nil.
void CopySnapshotToDatabase(TBrevanDatabase* document, TPureBrevanDatabase* snapshot);
// The same for a snapshot that is not needed afterwards (the one a file was read
// into): its poured copper and net figures are freed as they reach the document, so
// that a large board is not held twice, and the snapshot is gone on return.
void MoveSnapshotToDatabase(TBrevanDatabase* document, std::unique_ptr<TPureBrevanDatabase> snapshot);
// The plain track's figures cleared, the track's stored fields, plain copies of its
// segments, flying lines and vias, and the figure count of what it holds. Nothing
// for a nil live track.
void CopyTrackToSnapshot(const TBaseTrack* track, TPureTrack* plain);
// Copies of the plain track's segments, flying lines and vias added to the live
// track, whose figure count is then the number it holds. Nothing for a nil plain track.
void AddTrackFiguresFromSnapshot(TTrack* track, const TPureTrack* plain);

}  // namespace board
