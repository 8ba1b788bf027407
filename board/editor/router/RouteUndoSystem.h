#pragma once
// The route undo system of the push-and-shove: per routing step a group of pushed
// tracks with their snapshots, so a step back or a cancel puts them back and a
// commit records them in the document's undo log.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/document/BrevanDatabase.h"

namespace board {

class TPushedTracksGroup;
class TPushRuteTrack;
class TTrack;
class TNetClass;
class TCommandManger;

class TRouteUndoSystem {
 public:
  TRouteUndoSystem();
  ~TRouteUndoSystem();
  TRouteUndoSystem(const TRouteUndoSystem&) = delete;
  TRouteUndoSystem& operator=(const TRouteUndoSystem&) = delete;

  void Bind(TBrevanDatabase* document) { Document = document; }
  std::int32_t GetGroupCount() const { return static_cast<std::int32_t>(Groups.size()); }
  TPushedTracksGroup* GetGroup(std::int32_t index) const;
  void BeginGroup(std::int32_t step, std::uint8_t side1, std::uint8_t side2, std::uint8_t direction1,
                  std::uint8_t direction2, std::uint8_t selector);
  // Adds a pushed track to the last group; nil without a group or track, or when
  // the set-up fails. A failure leaves every group as it was: the caller drops the
  // group it began for the step (DropLastGroup), never the older ones.
  TPushRuteTrack* PushTrack(const TTrack* track, std::int32_t firstSeq, std::int32_t lastSeq,
                            std::uint8_t forward, std::uint8_t cornerKind);
  void RestoreAll(TNetClass* allNets, std::vector<TTrack*>& touched);
  void RestoreFrom(TNetClass* allNets, std::int32_t step, std::vector<TTrack*>& touched);
  void CloseGroups();
  // Frees the last group without putting its tracks back.
  void DropLastGroup();
  // Puts the last group's tracks back (listing them), then frees it: for a step
  // whose group was applied only in part.
  void RestoreLastGroup(TNetClass* allNets, std::vector<TTrack*>& touched);
  void Commit(TCommandManger* log);
  void Clear();

 private:
  TBrevanDatabase* Document = nullptr;  // not owned
  std::vector<std::unique_ptr<TPushedTracksGroup>> Groups;  // oldest first
};

}  // namespace board
