/*
 * Replaces a straight track segment by a row of meanders. BuildSerpentine only computes the new
 * pieces, walking from the segment's start to its end; MakeSerpentine finds the track, has the
 * pieces built, in one mode tests them against the nets nearby, and only then changes the track.
 * An output left empty after the track lookup means the track was not touched.
 */
#include "board/model/check/Serpentine.h"

#include <cstdlib>

#include "board/model/check/ErrorSystem.h"
#include "board/model/check/SnakeTrackSetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/SingleNet.h"
#include "platform/Numerics.h"

namespace board {

std::vector<std::unique_ptr<TTrackSeg>> BuildSerpentine(const TTrackSeg& seg, std::int32_t width,
                                                        std::int32_t height, std::int32_t gap,
                                                        std::int32_t style, std::int32_t side) {
  std::vector<std::unique_ptr<TTrackSeg>> out;
  const TPoint S = seg.GetStartPoint();
  const TPoint E = seg.GetEndPoint();
  // A segment of no length counts as vertical and comes back as a single copy.
  const bool vertical = S.X == E.X;
  if (!vertical && S.Y != E.Y) return out;
  const std::int64_t W = width, H = height, G = gap;
  // Slanted legs also advance along the run, by the height each: gap 10, height 20 and width 30
  // give a period of 80 in style 1 and 40 otherwise.
  const std::int64_t period = style == 1 ? G + 2 * H + W : G + W;
  // Each meander moves the track on by one period; without progress the walk
  // would never reach the segment's end.
  if (period <= 0) return out;

  // Work along the run axis u and across it v; for a horizontal segment u is x.
  auto U = [vertical](TPoint p) -> std::int64_t { return vertical ? p.Y : p.X; };
  auto V = [vertical](TPoint p) -> std::int64_t { return vertical ? p.X : p.Y; };
  auto Make = [vertical](std::int64_t u, std::int64_t v) {
    return vertical ? TPoint{platform::ClampToInt32(v), platform::ClampToInt32(u)}
                    : TPoint{platform::ClampToInt32(u), platform::ClampToInt32(v)};
  };
  const std::int64_t d = U(S) < U(E) ? 1 : -1;
  // The sign flips between the axes because right is the larger x while down is the smaller y.
  const std::int64_t s = vertical ? (side == 1 ? 1 : -1) : (side == 1 ? -1 : 1);
  const std::int64_t baseV = V(S);

  std::int32_t n = seg.GetSeqNo();
  int i = 0;
  TPoint C = S;
  TPoint N = Make(U(S) + G * d, baseV);
  auto Add = [&](TPoint a, TPoint b) -> TTrackSeg& {
    auto c = std::make_unique<TTrackSeg>();
    c->Assign(&seg);
    c->SetSeqNo(n);
    c->SetStartPoint(a);
    c->SetEndPoint(b);
    out.push_back(std::move(c));
    return *out.back();
  };
  // Step i cycles through gap, leg out, top and leg back. A run of 100 with period 40 gives two
  // meanders of four pieces, up to 80, and a last straight piece from 80 to 100.
  for (;;) {
    // Tested only on the base line, between meanders; elsewhere the closing piece would cut across
    // from the meander to the end.
    if (i == 0 && std::llabs(U(C) - U(E)) < period) {
      Add(C, E);
      break;
    }
    TTrackSeg& added = Add(C, N);
    if (style == 2 && i == 2) {
      added.SetIsArc(1);
      // The sum is taken in 64 bits, since two large coordinates can overflow 32.
      added.SetArcCenter(TPoint{static_cast<std::int32_t>((static_cast<std::int64_t>(C.X) + N.X) / 2),
                                static_cast<std::int32_t>((static_cast<std::int64_t>(C.Y) + N.Y) / 2)});
      added.SetRadius(width / 2);
      added.SetArcDirection(s == 1 ? 1 : 0);
    }
    // When the last leg lands exactly on the end, going on would add a piece of no length.
    if (N == E) break;
    i = (i + 1) % 4;
    C = N;
    ++n;
    const std::int64_t cu = U(C), cv = V(C);
    // Equal steps along and across make the slanted legs run at 45 degrees.
    const std::int64_t rise = style == 1 ? H * d : 0;
    switch (i) {
      case 1: N = Make(cu + rise, cv + H * s); break;
      case 2: N = Make(cu + W * d, cv); break;
      case 3: N = Make(cu + rise, baseV); break;
      default: N = Make(cu + G * d, cv); break;
    }
  }
  return out;
}

}  // namespace board

namespace board {

void TErrorSystem::MakeSerpentine(TTrackSeg* segment, TBrevanDatabase* document, std::uint8_t mode,
                                  const TSnakeTrackSetup* setup, std::vector<std::unique_ptr<TTrackSeg>>* output) {
  if (segment == nullptr || document == nullptr || setup == nullptr || output == nullptr) return;
  output->clear();
  Document = document;
  TSingleNet* net = document->FindNetById(segment->GetNetID());
  TTrack* track = net != nullptr ? net->FindTrackByID(segment->GetTrackID()) : nullptr;
  if (track == nullptr) return;
  *output = BuildSerpentine(*segment, setup->GetWidth(), setup->GetHeight(), setup->GetGap(),
                            setup->GetAngleMode(), setup->GetDirection());
  if (output->empty()) return;
  for (auto& s : *output) s->UpdateOutline();

  if (mode == kOnlinePrevent) {
    // The meanders stand out of the track's box: the nets near them count too.
    TTrack meander(kEmptyTrack);
    meander.SetNetID(net->GetNetID());
    for (const auto& s : *output) meander.AddSeg(s.get());
    meander.UpdateOutlines();
    CollectNearNets(document, {track, &meander});
    // The searches pass over this track, which would otherwise clash with its own replacement.
    SetSearchTrack(net, track->GetTrackID());
    const std::int32_t layer = segment->GetLayer();
    // The index refers to nets by their place in the near-net set and to objects by plain
    // pointers, so it is begun after the nets are collected and ended before the track changes.
    BeginIndexedSearches();
    bool hit = false;
    for (std::size_t k = 0; k < output->size() && !hit; ++k) hit = FindFirstBoxHit((*output)[k]->GetBox(), layer);
    EndIndexedSearches();
    if (hit) {
      output->clear();
      return;
    }
  }
  // The segment may be the track's own: nothing of it is read after this.
  track->DeleteSegBySeqNo(segment->GetSeqNo());
  // The first new piece carries the old segment's number, so the old one has to be gone by now.
  for (const auto& s : *output) track->AddSeg(s.get());
}

}  // namespace board
