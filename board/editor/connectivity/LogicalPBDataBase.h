#pragma once
// The whole-document passes a board database needs after it was filled from a
// file (a foreign import or an open), the merge of a loaded netlist into the
// board, and the island test a frame asks before dropping a track that is only a
// flying line. One object serves one call on the frame's document database; it
// asks nothing, records nothing in the undo log and draws nothing.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/document/BrevanDatabase.h"

namespace board {

class TPCBComponent;
class TPCBComponentClass;
class TPCBText;
class TSingleNet;
class TTrack;
class TElecPad;

// One copper shape of a net: its kind (1 line .. 5 polygon) and its number.
struct TCopperInfo {
  std::int32_t Kind = 0;
  std::int32_t Number = 0;
  bool operator==(const TCopperInfo&) const = default;
};

using TTrackGroup = std::vector<TTrack*>;

// What the merge tells the user when a netlist holds nothing to merge.
inline constexpr const char* kEmptyNetlistMessage =
    "The netlist holds no net and no component: the board was left as it was.";
// The question before a merge; Yes keeps the components the netlist lacks.
inline constexpr const char* kKeepComponentsQuestion =
    "Do you want to remain the Components \rnot being in new New NetList File?\rChoose Yes to Remain.\rChoose No to "
    "Delete.\r";
// Asks kKeepComponentsQuestion: 1 for Yes (keep), 0 for No.
std::uint8_t AskKeepMissingComponents();

// The moments a document is post-processed.
enum class TPostProcessKind : std::uint8_t { AfterImport = 0, AfterOpen = 1, AfterPadsImport = 2 };

class TLogicalPBDataBase {
 public:
  explicit TLogicalPBDataBase(TBrevanDatabase* database) : Database(database) {}

  // Kind 0 after a Protel/Altium import, 1 after an open (no source), 2 after a
  // PADS import; any other kind does nothing.
  void Process(TBrevanDatabase* source, std::uint8_t kind);
  void AfterImport(TBrevanDatabase* document, TBrevanDatabase* source);
  void AfterOpen();
  void AfterPadsImport(TBrevanDatabase* document, TBrevanDatabase* source);

  // ---- passes of the post-processing ----
  void CleanUpNets();
  void PrunePlaneNetNames();
  void RebuildPadNets();
  // Every net but "No Net" that has tracks through the import clean-up (plane nets
  // in their mode), then given flying lines to each of its copper shapes.
  void OptimizeNetTracks();
  void AddCopperFlyLines();
  // A net of at most one pad (never "No Net") leaves the board: its pad joins
  // "No Net", its segments and copper shapes become "No Net" copper.
  void DissolveSinglePadNets();
  // Texts measured on the drawing context's canvas with its view; nothing
  // without a canvas, a view or a database. The canvas's brush and pen are put back.
  static void UpdateAllTextExtents(TBrevanDatabase* database);
  static void UpdateTextExtent(TPCBText* text);
  void BindPourNets();
  void BindSplitPlaneNets();
  void ResetRouteLayers();
  static void RelinkAllNets(TBrevanDatabase* database);
  static void RelinkNetPads(TBrevanDatabase* database, TSingleNet* net);
  // The start and end pads of the net's tracks found again by component and name.
  static void RebindTrackPads(const TPCBComponentClass& components, TSingleNet* net);
  // Every net but "No Net" through the PADS clean-up on a working copy.
  static void RunPadsOptimizer(TBrevanDatabase* database);
  static bool IsPlaneNet(const TBrevanDatabase& database, const TSingleNet& net);

  // ---- netlist merge ----
  // False, and the board untouched, when the netlist holds nothing to merge (no
  // net but "No Net" and no component but the placeholder).
  bool ApplyNetlist(TBrevanDatabase* netlist, std::uint8_t keep);
  static bool IsEmptyNetlist(const TBrevanDatabase& netlist);
  void MergeNetlist(TBrevanDatabase* netlist, std::uint8_t keep);
  void MergeNets(TBrevanDatabase* netlist);
  void MergeComponents(TBrevanDatabase* netlist, std::uint8_t keep);
  TSingleNet* FindBoardNetOfNetlistNet(const std::string& name, TBrevanDatabase* netlist) const;
  // FindBoardNetOfNetlistNet for every netlist net name at once, by folded name.
  std::unordered_map<std::string, TSingleNet*> BoardNetsOfNetlistNets(TBrevanDatabase* netlist) const;
  void UpdateComponentPadNets(TPCBComponent* netlistComponent, TPCBComponent* boardComponent, std::uint8_t isNew,
                              TBrevanDatabase* netlist);

  // ---- island test ----
  // True when the net is one connected whole without the track of that
  // identifier (a negative identifier leaves none out).
  static bool IsNetConnectedWithout(const TSingleNet& net, std::int32_t trackID);
  static std::int32_t CountNetIslands(const TSingleNet& net, std::int32_t trackID, std::vector<TTrackGroup>& groups,
                                      std::vector<TElecPad*>& lonePads, std::vector<TCopperInfo>& loneCopper);
  static void AddTrackToGroups(TTrack* track, std::vector<TTrackGroup>& groups);
  static bool TrackTouchesGroup(const TTrack* track, const TTrackGroup& group);
  static void MoveItems(TTrackGroup& from, TTrackGroup& to);
  static bool TakeSamePad(const TElecPad* pad, std::vector<TElecPad*>& list, std::uint8_t remove);
  static bool HasCopperInfo(const TCopperInfo& record, const std::vector<TCopperInfo>& list);

 private:
  TBrevanDatabase* Database;  // not owned
};

}  // namespace board
