#pragma once
// Giving a placed component another footprint while it keeps its place, side,
// rotation, nets and the tracks that lead to it: the swap of a footprint chosen
// for the component (with the pad mapping the user confirms and an ECO record),
// and the update of components from the current versions in footprint libraries.
// Neither is recorded in the undo log.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"

namespace board {

class TElecPad;

class TPCBComponent;
class TTrack;
class TWriteEco;

// The new footprint pad number each placed pad of a component goes to, by the
// pad's index in the component (0: none).
using TPadTargets = std::vector<std::int32_t>;

// 0 refuse (a netted pad has no pad of its number, or a pad without number none of
// its name), 1 free (no netted pad), 2 the same pads, 3 ask the user. With 1 and 2
// each pad is mapped to its own number where the footprint has it.
std::uint8_t ComparePadsForReplace(const TPCBComponent& component, const TFootprint& footprint,
                                   TPadTargets& targets);

// Why the swap refuses the footprint for the component (a netted pad whose
// number, or name for a pad without number, the footprint lacks), as a message
// for the user naming the component, the pad, its net and both pad counts; empty
// when nothing stands in the way.
std::string ReplaceRefusal(const TPCBComponent& component, const TFootprint& footprint);

// The "Set Pad Net" form for the component and the new footprint: fills the
// targets and answers true when it ended with its Ok.
using TSetPadNetQuestion = std::function<bool(TPCBComponent& component, const TFootprint& footprint,
                                              TPadTargets& targets)>;

// 1 when the component took a copy of the new footprint, else 0 (nothing changed).
// With report 1 and another footprint name (letter case aside) the swap is written
// to the ECO log.
std::uint8_t ReplaceComponentFootprint(TPCBComponent* component, TBrevanDatabase* database,
                                       const TFootprint* footprint, TWriteEco* eco, std::uint8_t report,
                                       const TSetPadNetQuestion& askPadNets);
// The same without ECO record, for a footprint handed back edited from the
// footprint editor: the component's new footprint is a copy of the given one with
// its graphics, its box counted with the texts, and the outlines redone.
std::uint8_t UpdateComponentFootprint(TPCBComponent* component, TBrevanDatabase* database,
                                      const TFootprint* footprint, const TSetPadNetQuestion& askPadNets);
// The swap itself: a copy of the footprint in the board library, the new pads
// taking the nets of the old pads mapped to them (by target number; a pad without
// number and target by its name), the tracks linked to the old pads linked to the
// new ones (a flying line bridging to a pad that moved), and the new pads no old
// pad went to in "No Net".
void ApplyFootprint(TPCBComponent& component, TBrevanDatabase& database, const TFootprint& footprint,
                    const TPadTargets& targets);

// The command that gives the components of a selection set (a second database
// whose held components are the selected ones, and nothing else) the new
// footprint, asking whether to replace this one and whether to replace every
// component of the same footprint. 1 when something was replaced.
std::uint8_t AskReplaceSelected(TBrevanDatabase* database, TBrevanSelection* selection, const TFootprint* footprint,
                                TWriteEco* eco, const TSetPadNetQuestion& askPadNets);

// ---- update from libraries ----

// The components of the board that use one footprint (by name and library, letter
// case aside); the library path with its extension made ".fotrel".
struct TFootPrintRecord {
  std::vector<TPCBComponent*> Components;
  std::string FootprintName;
  std::string LibraryFile;
  std::string StoredLibrary;  // the library path as the footprint stores it
};

std::vector<TFootPrintRecord> GroupComponents(const TBrevanDatabase& database);
// Every netted pad of every component of the group has a pad of its number.
bool FootprintFits(const TFootprint& footprint, const TFootPrintRecord& group);
// The component takes a new copy of the library footprint; pads matched by number
// (a pad without number by its name) keep their nets and the tracks at them are
// relinked (ApplyFootprint).
void ReplaceFootprint(TPCBComponent& component, TBrevanDatabase& database, const TFootprint& footprint);
// A footprint library read from a ".fotrel" file (letter case aside) that exists;
// nil for any other path or a file that cannot be read.
std::unique_ptr<TFotrelDatabase> LoadFootprintLibrary(const std::string& path);
// The first footprint of the library named as the group's (letter case aside)
// that fits it replaces the footprint of every component of the group; false when
// there is none.
bool UpdateFromLibrary(const TFootPrintRecord& group, const TFotrelDatabase& library, TBrevanDatabase& database);
// UpdateFromLibrary with the library the group's footprint came from (read for
// the call); false when that file is missing or is no ".fotrel" library.
bool UpdateFromOwnLibrary(const TFootPrintRecord& group, TBrevanDatabase& database);
// UpdateFromLibrary with each installed library in order, up to the first that
// succeeds.
bool UpdateFromInstalledLibraries(const TFootPrintRecord& group,
                                  const std::vector<std::unique_ptr<TFotrelDatabase>>& installed,
                                  TBrevanDatabase& database);
// From the library the footprint came from, else from the first installed library
// that succeeds.
bool UpdateGroup(const TFootPrintRecord& group, const std::vector<std::unique_ptr<TFotrelDatabase>>& installed,
                 TBrevanDatabase& database);
// The track ends at the old pad move to the new pad.
void RelinkTracks(const std::vector<TTrack*>& tracks, const TElecPad& oldPad, TElecPad& newPad);

}  // namespace board
