#pragma once
// Applies the commands of the undo log to a board, backwards (undo) or forwards
// (redo). Every object is found again by the identifiers its record carries,
// never by address, and an object re-created by a replay takes back its
// recorded id, so that older commands that name it still find it. A change of
// properties is held as a whole copy of the other state: the live object and
// the copy exchange their data, so the same step serves both directions.
//
// The replay knows the model only. What a document's window adds (measuring
// texts on its canvas, the ECO log) reaches it through TUndoReplayHooks; the
// tracks whose figures a step added or removed are gathered in TouchedTracks
// for the caller to re-chain and redraw.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/model/nets/NetPadFinder.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
class TCommandManger;
class TElecPad;
class TNetClass;
class TPCBComponent;
class TPCBComponentClass;
class TPCBText;
class TR_Command;
class TSingleNet;
class TTrack;
class TTrackStartAndEndInfo;

// The document's side of a replay. Every call has a default that does nothing.
class TUndoReplayHooks {
 public:
  virtual ~TUndoReplayHooks() = default;
  // A re-added free text is measured again for its outline.
  virtual void MeasureText(TPCBText* /*text*/) {}
  // The ECO records of a replay: connections, nets and components that come and
  // go, changed designators, comments and net names.
  virtual void ConnectionAdded(const std::string& /*netName*/, const TTrack* /*track*/) {}
  virtual void ConnectionDeleted(const std::string& /*netName*/, const TTrack* /*track*/) {}
  virtual void NetAdded(const std::string& /*name*/) {}
  virtual void NetDeleted(const std::string& /*name*/) {}
  virtual void NetRenamed(const std::string& /*before*/, const std::string& /*after*/) {}
  virtual void ComponentAdded(const TPCBComponent& /*component*/) {}
  virtual void ComponentDeleted(const TPCBComponent& /*component*/) {}
  // A footprint leaves the board's library (it is freed after the call).
  virtual void FootprintRemoved(const TFootprint& /*footprint*/) {}
  virtual void DesignatorChanged(const std::string& /*before*/, const std::string& /*after*/) {}
  virtual void CommentChanged(const std::string& /*designator*/, const std::string& /*before*/,
                              const std::string& /*after*/) {}
};

class TUndoReplay {
 public:
  // A pad by component id and pad id (nil when none); by default the pads of the
  // net, then of the component of that id.
  using PadLookup = std::function<TElecPad*(std::int32_t componentID, std::int32_t padID)>;

  // `document` may be nil for a board held as a bare net class and component
  // class (the commands of free primitives, dimensions and contours then fail).
  TUndoReplay(TBrevanDatabase* document, TNetClass* allNets, TPCBComponentClass* allComponents,
              TUndoReplayHooks* hooks = nullptr);
  // The nets and components of the document.
  explicit TUndoReplay(TBrevanDatabase& document, TUndoReplayHooks* hooks = nullptr);

  void SetPadLookup(PadLookup lookup) { Pads = std::move(lookup); }

  // One command: undo 1 backwards, 0 forwards. 1 on success, 0 on failure
  // (also for a code that has no replay).
  std::uint8_t Replay(TR_Command& command, std::uint8_t undo);

  // The group before the log's position, newest first (undo), or the group at
  // it, oldest first (redo), stepping the log after each command. A command
  // that fails clears the whole log and ends the group; the commands replayed
  // before it stay replayed. False when nothing was replayed or a step failed.
  bool UndoGroup(TCommandManger& log);
  bool RedoGroup(TCommandManger& log);
  // The document's Undo and Redo without the screen: TouchedTracks emptied, the
  // group replayed, the touched tracks chained again.
  bool UndoStep(TCommandManger& log);
  bool RedoStep(TCommandManger& log);

  // Tracks whose figures were added or removed, each once (by net and track id),
  // in the order they were touched.
  const std::vector<TTrack*>& GetTouchedTracks() const { return TouchedTracks; }
  void SetTouchedTracks(std::vector<TTrack*> tracks);
  void AddTouchedTrack(TTrack* track);
  void RemoveTouchedTrack(std::int32_t netID, std::int32_t trackID);
  // Every listed track of the net leaves the list (before the net's tracks are
  // freed or replaced).
  void RemoveTouchedTracksOfNet(std::int32_t netID);
  // Each touched track with non-zero ids is chained again (RepairTrackChain).
  void RepairTouchedTracks();

  // The world boxes of what the replayed commands changed on the board (each
  // object as it was and as it is: a component with its texts, its pads and the
  // connections ending on them, a net with all it draws), for a redraw of only
  // that area. Known while every command replayed was of a kind that gives its
  // boxes; once a contour changed or a net was renamed, the area is unknown.
  const std::vector<TRect>& GetChangedBoxes() const { return ChangedBoxes; }
  bool ChangedBoxesKnown() const { return BoxesKnown; }
  // The caller redraws the whole view after this replay: the boxes are not
  // gathered, and the area is unknown. A group of more commands than
  // kMostBoxedCommands leaves the area unknown too: each box costs a walk of
  // the connections at the objects it names, and so many changes are seldom a
  // small part of the view.
  void SkipChangedBoxes() { BoxesKnown = false; }
  static constexpr std::int32_t kMostBoxedCommands = 1000;

 private:
  struct Impl;
  // The commands of one group, stepping the log after each; a failure clears it.
  bool StepGroup(TCommandManger& log, std::int32_t count, std::uint8_t undo);
  std::vector<TTrack*> TouchedTracks;
  std::unordered_set<std::int64_t> TouchedKeys;  // net id and track id of each
  TBrevanDatabase* Document;
  TNetClass* AllNets;
  TPCBComponentClass* AllComponents;
  // A re-created net waits for the whole rule set, bound once when the group
  // ends rather than per command; re-added components (by id) are bound alone.
  void FinishGroup();
  bool RulesStale = false;
  std::vector<std::int32_t> ReAddedComponents;
  TUndoReplayHooks* Hooks;  // never nil: a shared one that does nothing by default
  PadLookup Pads;
  // The pads of the nets whose tracks were bound again, by net, kept while the
  // commands replayed leave every net's pads as they are.
  const TNetPadFinder* PadFinderOf(const TSingleNet& net);
  std::unordered_map<const TSingleNet*, std::unique_ptr<TNetPadFinder>> PadFinders;
  // The boxes of the objects the command names, as they are now, and of its
  // recorded copy; false for a kind without boxes.
  bool NoteCommandBoxes(TR_Command& command);
  std::vector<TRect> ChangedBoxes;
  bool BoxesKnown = true;
};

// The world box a track's figures cover, widths and via pads included; false for
// a track without figures.
bool TrackFiguresBox(const TTrack& track, TRect& box);

// A list of tracks holding each (net id, track id) once: the track is appended
// unless one of its ids is listed; the first entry of those ids is taken out.
void AddTrackOnce(std::vector<TTrack*>& tracks, TTrack* track);
void RemoveTrackByIds(std::vector<TTrack*>& tracks, std::int32_t netID, std::int32_t trackID);

// Moves every command of `source` to the end of `destination` as one group:
// each takes the number of commands moved as its group value, and a trimmed via
// (71) is kept as a removed one (49). `source` is empty afterwards. Returns the
// number moved; nothing is moved (0) from an empty source.
std::int32_t MoveAsOneGroup(TCommandManger& source, TCommandManger& destination);

// The track and the record of its ends trade their end data; the track takes
// the record's track id (stamped into its figures) and is linked to its pads
// again from the net.
void SwapTrackEnds(TTrackStartAndEndInfo& ends, TTrack& live, TSingleNet& net, const TNetPadFinder* pads = nullptr);

// A track after figures were added to or removed from it: consecutive flying
// lines are joined and the chain is followed from its start point; when it
// reaches the end point the answer is true, otherwise the figures are replaced
// by one flying line from the start point to the end point.
bool RepairTrackChain(TTrack& track);

}  // namespace board
