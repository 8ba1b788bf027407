#pragma once
// The tracks pushed in one routing step, with the side and direction codes of the
// step (see the side table of the routing geometry).

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/document/BrevanDatabase.h"

namespace board {

class TPushRuteTrack;
class TTrack;
class TNetClass;
class TCommandManger;

class TPushedTracksGroup {
 public:
  explicit TPushedTracksGroup(TBrevanDatabase* document);
  ~TPushedTracksGroup();
  TPushedTracksGroup(const TPushedTracksGroup&) = delete;
  TPushedTracksGroup& operator=(const TPushedTracksGroup&) = delete;

  void SetUp(std::int32_t step, std::uint8_t side1, std::uint8_t side2, std::uint8_t direction1,
             std::uint8_t direction2, std::uint8_t selector);
  void DeriveCodes(std::uint8_t selector);
  std::int32_t GetStep() const { return Step; }
  std::int32_t GetTrackCount() const { return static_cast<std::int32_t>(Tracks.size()); }
  TPushRuteTrack* GetTrack(std::int32_t index) const;
  TPushRuteTrack* GetLastTrack() const;
  TPushRuteTrack* AddPushedTrack(const TTrack* track, std::int32_t firstSeq, std::int32_t lastSeq,
                                 std::uint8_t forward, std::uint8_t cornerKind);
  std::uint8_t ApplyAll(TNetClass* allNets, std::vector<TTrack*>& touched);
  void RestoreAll(TNetClass* allNets, std::vector<TTrack*>& touched);
  void RecordUndo(TCommandManger* log) const;
  bool IsRangeFree(std::int32_t netID, std::int32_t trackID, std::int32_t seqNo) const;
  void ClearTracks();
  // Frees the last pushed track without restoring it (a failed addition).
  void DropLastTrack();

  std::uint8_t Side1 = 0;
  std::uint8_t Side2 = 0;  // push type 1..8
  std::uint8_t Side3 = 0;
  std::uint8_t Direction1 = 0;
  std::uint8_t Direction2 = 0;
  std::uint8_t Direction3 = 0;

 private:
  TBrevanDatabase* Document = nullptr;  // not owned
  std::int32_t Step = -1;               // -1: closed
  std::vector<std::unique_ptr<TPushRuteTrack>> Tracks;
};

}  // namespace board
