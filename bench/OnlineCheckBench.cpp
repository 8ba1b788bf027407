// The online check of one edit on the synthetic board of 10,000 parts (six pour
// tiles, pours left unfilled: the check does not look at them), connections
// built: one moved component and one moved track segment, in "Prevent Errors"
// with stretching on (a clean move, so every test runs to its end) and in "Warn
// Errors" with a move onto a neighbour that the user keeps (a scripted No). The
// edit is moved back after every check, so each iteration checks the same edit.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SynthBoard.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/check/PushRecords.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/MessageBox.h"

namespace {

board::TBrevanDatabase& Board() {
  static std::unique_ptr<board::TBrevanDatabase> db;
  if (db) return *db;
  bench::TSynthDescription description = bench::GenerateSynthDescription(10000, 6);
  db = std::make_unique<board::TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  db->GetNetSystem().ApplyTopologies();
  return *db;
}

// The component in the middle of the list, and the first segment of the net in
// the middle of "All Nets" that has one.
board::TPCBComponent* MiddleComponent(board::TBrevanDatabase& db) {
  const board::TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  return all->GetComponent(all->GetComponentCount() / 2);
}

board::TTrackSeg* MiddleSegment(board::TBrevanDatabase& db) {
  const board::TNetClass* all = db.GetNetSystem().AllNets();
  for (std::int32_t n = all->GetNetCount() / 2; n < all->GetNetCount(); ++n) {
    const board::TSingleNet* net = all->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
      if (net->GetTrack(t)->GetSegCount() > 0) return net->GetTrack(t)->GetSeg(0);
  }
  return nullptr;
}

// The mode, and how far the edit moves (1 mil for the clean move; onto the
// next part for the violating one).
struct TEdit {
  std::uint8_t Mode;
  bool Violating;
};
constexpr TEdit kEdits[] = {{board::kOnlinePrevent, false}, {board::kOnlineWarn, true}};

template <class Move>
void RunChecks(benchmark::State& state, board::TBrevanSelection& selection, const TEdit& edit, const Move& move) {
  board::TBrevanDatabase& db = Board();
  board::TErrorSystem checker;
  board::TCommandManger scratch;
  board::TPadLinkList moves;
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  std::int32_t kept = 0;
  for (auto _ : state) {
    if (edit.Violating) box.Push(platform::MsgResult::No);
    move(1);
    kept = checker.CheckEdit(&db, &selection, &scratch, &moves, edit.Mode, 1);
    move(-1);
  }
  state.counters["kept"] = kept;
  state.counters["objects"] = db.GetTotalObjectCount();
  state.counters["questions"] = static_cast<double>(box.Asked().size()) / static_cast<double>(state.iterations());
}

void BM_OnlineCheckComponent(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  const TEdit edit = kEdits[state.range(0)];
  board::TPCBComponent* component = MiddleComponent(db);
  // The violating move puts its first pad onto the middle segment (of another net).
  TPoint step{10000, 0};
  if (edit.Violating) {
    const TPoint onto = MiddleSegment(db)->GetStartPoint();
    const TPoint pad = component->GetPad(0)->GetPosition();
    step = {onto.X - pad.X, onto.Y - pad.Y};
  }
  board::TBrevanSelection selection;
  selection.AddSelectedComponent(component);
  RunChecks(state, selection, edit, [&](std::int32_t sign) { component->MoveBy(sign * step.X, sign * step.Y); });
}
BENCHMARK(BM_OnlineCheckComponent)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OnlineCheckSegment(benchmark::State& state) {
  board::TBrevanDatabase& db = Board();
  const TEdit edit = kEdits[state.range(0)];
  board::TTrackSeg* segment = MiddleSegment(db);
  if (segment == nullptr) {
    state.SkipWithError("no segment");
    return;
  }
  // The violating move puts it onto the middle component's first pad.
  TPoint step{0, 10000};
  if (edit.Violating) {
    const TPoint pad = MiddleComponent(db)->GetPad(0)->GetPosition();
    step = {pad.X - segment->GetStartPoint().X, pad.Y - segment->GetStartPoint().Y};
  }
  board::TBrevanSelection selection;
  selection.AddSelectedTrackSeg(segment);
  RunChecks(state, selection, edit, [&](std::int32_t sign) { segment->MoveBy(sign * step.X, sign * step.Y); });
}
BENCHMARK(BM_OnlineCheckSegment)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
