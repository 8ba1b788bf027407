/*
 * Hands out, once each, the connections of a group that best serve given pairs of pads. The
 * constructor files the tracks twice, by end pad and by pad pair, sorted so that equal keys lie
 * side by side. A lookup finds such a run by binary search and walks from the run's cursor to a
 * track not yet taken. Taking sets a flag that both filings read and leaves the entries in place,
 * so the keys copied at construction must go on matching the tracks still in the group.
 */
#include "board/model/nets/ConnectionGroup.h"

#include <algorithm>
#include <tuple>

#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

bool Before(std::uint64_t a1, std::uint64_t a2, std::int32_t ap, std::uint64_t b1, std::uint64_t b2, std::int32_t bp) {
  return std::tie(a1, a2, ap) < std::tie(b1, b2, bp);
}

}  // namespace

void TConnectionGroup::TFiling::Sort() {
  std::sort(Entries.begin(), Entries.end(), [](const TFiled& a, const TFiled& b) {
    return Before(a.First, a.Second, a.Position, b.First, b.Second, b.Position);
  });
  // Only the cursor at a run's first entry is read: with keys 5, 5, 8 those are Cursors[0] and
  // Cursors[2].
  Cursors.resize(Entries.size());
  for (std::size_t i = 0; i < Entries.size(); ++i) Cursors[i] = static_cast<std::int32_t>(i);
}

TConnectionGroup::TConnectionGroup(const std::vector<TTrack*>& tracks)
    : Tracks(tracks), Taken(tracks.size(), 0), Left(tracks.size()) {
  ByPad.Entries.reserve(2 * tracks.size());
  ByPair.Entries.reserve(tracks.size());
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const auto position = static_cast<std::int32_t>(i);
    const TElecPad* start = tracks[i]->GetStartPad();
    const TElecPad* end = tracks[i]->GetEndPad();
    if (start != nullptr) ByPad.Entries.push_back({start->SamePadKey(), 0, position});
    // A track with both ends on one pad is filed there once.
    if (end != nullptr && (start == nullptr || !start->IsSamePad(end)))
      ByPad.Entries.push_back({end->SamePadKey(), 0, position});
    if (start != nullptr && end != nullptr) {
      // The braces pick the minmax that returns values; given the two temporaries directly, it
      // would return references that die with this statement.
      const auto [low, high] = std::minmax({start->SamePadKey(), end->SamePadKey()});
      ByPair.Entries.push_back({low, high, position});
    }
  }
  ByPad.Sort();
  ByPair.Sort();
}

std::int32_t TConnectionGroup::FirstLeft(TFiling& filing, std::uint64_t first, std::uint64_t second) const {
  const auto begin = filing.Entries.begin();
  // Position -1 sorts before the real ones, so the search lands on the run's first entry.
  const auto run = std::lower_bound(begin, filing.Entries.end(), TFiled{first, second, -1},
                                    [](const TFiled& a, const TFiled& b) {
                                      return Before(a.First, a.Second, a.Position, b.First, b.Second, b.Position);
                                    });
  if (run == filing.Entries.end() || run->First != first || run->Second != second) return -1;
  std::int32_t& cursor = filing.Cursors[static_cast<std::size_t>(run - begin)];
  for (; static_cast<std::size_t>(cursor) < filing.Entries.size(); ++cursor) {
    const TFiled& e = filing.Entries[static_cast<std::size_t>(cursor)];
    if (e.First != first || e.Second != second) break;
    if (Taken[static_cast<std::size_t>(e.Position)] == 0) return e.Position;
  }
  return -1;
}

std::int32_t TConnectionGroup::FirstAtPad(const TElecPad* pad) {
  return pad == nullptr ? -1 : FirstLeft(ByPad, pad->SamePadKey(), 0);
}

std::int32_t TConnectionGroup::FirstBetween(const TElecPad* a, const TElecPad* b) {
  if (a == nullptr || b == nullptr) return -1;
  const auto [low, high] = std::minmax({a->SamePadKey(), b->SamePadKey()});
  return FirstLeft(ByPair, low, high);
}

TTrack* TConnectionGroup::Take(std::int32_t position) {
  Taken[static_cast<std::size_t>(position)] = 1;
  --Left;
  return Tracks[static_cast<std::size_t>(position)];
}

bool TConnectionGroup::HasTrackBetween(const TElecPad* a, const TElecPad* b) { return FirstBetween(a, b) >= 0; }

TTrack* TConnectionGroup::TakeTrackFor(const TElecPad* a, const TElecPad* b) {
  // Without this test the loop below would run past the end of Taken.
  if (Left == 0) return nullptr;
  if (const std::int32_t p = FirstBetween(a, b); p >= 0) return Take(p);
  const std::int32_t atA = FirstAtPad(a);
  const std::int32_t atB = FirstAtPad(b);
  if (atA >= 0 || atB >= 0) return Take(atA < 0 ? atB : atB < 0 ? atA : std::min(atA, atB));
  while (Taken[FirstNotTaken] != 0) ++FirstNotTaken;
  return Take(static_cast<std::int32_t>(FirstNotTaken));
}

}  // namespace board
