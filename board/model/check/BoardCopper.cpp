/*
 * Flattens the copper of a net class into one numbered list of items with a parallel list of
 * boxes, and builds a grid over the boxes. Poured pieces are built first on several threads and
 * then handed to the nets by identifier. An item's number is its position in both lists, and First
 * leads back from a net and type to that number. Everything is filled by Gather, so the lookups
 * are meaningful only after it has returned.
 */
#include "board/model/check/BoardCopper.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <unordered_map>

#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

void TBoardCopper::Gather(const TNetClass* nets, const TCheckSettings& settings, bool wholeNoNet,
                          const TSmartCopperSystem* pours, unsigned threads) {
  Nets.clear();
  Items.clear();
  Boxes.clear();
  First.clear();
  Pieces.clear();
  if (nets == nullptr) return;
  static std::atomic<std::uint64_t> gatherings{0};
  // A process-wide counter, so pieces built by different gatherings carry different numbers; it is
  // atomic because gatherings may run at the same time.
  const std::uint64_t gathering = ++gatherings;
  // The poured pieces, built on the threads, by the identifier of their pour's net.
  std::vector<std::pair<TSmartCopper*, const TSmallCopper*>> sources;
  for (std::int32_t i = 0; pours != nullptr && i < pours->GetSmartCopperCount(); ++i) {
    TSmartCopper* pour = pours->GetSmartCopper(i);
    if (pour == nullptr || pour->GetNetId() == 0 || !settings.IsCopperEnabled(pour->GetLayer())) continue;
    for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p)
      if (const TSmallCopper* piece = pour->GetSmallCopper(p)) sources.emplace_back(pour, piece);
  }
  std::vector<std::unique_ptr<TPouredPiece>> built(sources.size());
  // The shared counter gives each index to exactly one thread, which writes only its own slot of
  // built. No lock is needed, and the pieces keep the order of sources whichever thread finishes
  // first.
  std::atomic<std::size_t> next{0};
  const auto build = [&] {
    for (std::size_t i = next++; i < sources.size(); i = next++)
      built[i] = std::make_unique<TPouredPiece>(sources[i].first, *sources[i].second, gathering);
  };
  std::vector<std::thread> workers;
  // The calling thread builds too, so threads 4 starts at most three workers, and two sources
  // start only one.
  for (unsigned t = 1; t < std::max(1u, threads) && t < sources.size(); ++t) workers.emplace_back(build);
  build();
  for (std::thread& w : workers) w.join();
  std::unordered_map<std::int32_t, std::vector<const TPouredPiece*>> poured;
  for (auto& piece : built) {
    if (piece->Empty()) continue;
    // The raw pointer stays good after the move below, since only the owner changes and the piece
    // stays where it is on the heap.
    poured[piece->GetPour()->GetNetId()].push_back(piece.get());
    Pieces.push_back(std::move(piece));
  }
  Nets.resize(static_cast<std::size_t>(nets->GetNetCount()));
  First.resize(Nets.size());
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    TNetCopper& copper = Nets[static_cast<std::size_t>(n)];
    copper.Gather(nets->GetNet(n), settings, wholeNoNet);
    if (copper.Net != nullptr && copper.Net->GetNetID() != 0)
      if (auto found = poured.find(copper.Net->GetNetID()); found != poured.end()) copper.Pieces = found->second;
    auto add = [&](TCopperType type, std::int32_t index, const TRect& box) {
      Items.push_back({n, type, index});
      Boxes.push_back(box);
    };
    auto& first = First[static_cast<std::size_t>(n)];
    // Each start is noted even when the type has no objects. With 2 pads, no vias and 3 segments
    // from item 10 on, the starts are 10, 12, 12, 15, 15.
    first[0] = static_cast<std::int32_t>(Items.size());
    for (std::size_t i = 0; i < copper.Pads.size(); ++i)
      add(TCopperType::Pad, static_cast<std::int32_t>(i), copper.Pads[i]->GetBox());
    first[1] = static_cast<std::int32_t>(Items.size());
    for (std::size_t i = 0; i < copper.Vias.size(); ++i)
      add(TCopperType::Via, static_cast<std::int32_t>(i), copper.Vias[i]->GetBox());
    first[2] = static_cast<std::int32_t>(Items.size());
    for (std::size_t i = 0; i < copper.Segs.size(); ++i)
      add(TCopperType::Seg, static_cast<std::int32_t>(i), copper.Segs[i]->GetBox());
    first[3] = static_cast<std::int32_t>(Items.size());
    for (std::size_t i = 0; i < copper.Outlines.size(); ++i)
      add(TCopperType::Outline, static_cast<std::int32_t>(i), copper.Outlines[i].Box);
    first[4] = static_cast<std::int32_t>(Items.size());
    for (std::size_t i = 0; i < copper.Pieces.size(); ++i)
      add(TCopperType::Poured, static_cast<std::int32_t>(i), copper.Pieces[i]->GetBox());
  }
  Grid.Build(Boxes);
}

std::int32_t TBoardCopper::ItemOf(std::int32_t net, TCopperType type, std::int32_t index) const {
  return First[static_cast<std::size_t>(net)][static_cast<std::size_t>(type)] + index;
}

// Items of one net are contiguous, so the net ends where the next one's pads start; the last net
// has no successor and ends at the list's size.
void TBoardCopper::ItemRange(std::int32_t net, std::int32_t& begin, std::int32_t& end) const {
  begin = ItemOf(net, TCopperType::Pad, 0);
  end = net + 1 < GetNetCount() ? ItemOf(net + 1, TCopperType::Pad, 0) : static_cast<std::int32_t>(Items.size());
}

}  // namespace board
