// Electrical snapping and wire optimization on the sheet of 5,000 components and
// 20,000 wires running between their pins (bench/SchWiredSheet.h), offscreen:
// - starting a move of one component: the static set loaded from the whole sheet;
// - one tracking step of that move (the shift query, the move and the marking);
// - placing one wire from a pin to the middle of another wire with optimization
//   on: the optimization and its commit with the undo records (the undo between
//   iterations is not timed);
// - the whole sheet's wiring optimized, as after a foreign import.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/SchWiredSheet.h"
#include "schematic/editor/canvas/DynamicCheckDoc.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/WireOptimize.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace {

using namespace schematic;

constexpr std::int32_t kComponents = 5000;
constexpr std::int32_t kWires = 20000;

QApplication& Application() {
  static QApplication* application = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "sheet_wiring_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *application;
}

const TToldanDataBase& WiredSheet() {
  static const TToldanDataBase* sheet = [] {
    auto* made = new TToldanDataBase();
    bench::FillWiredSheet(*made, kComponents, kWires);
    made->ComputeSheetBox();
    made->RefreshJunctionDots();
    return made;
  }();
  return *sheet;
}

// A frame on a copy of the wired sheet, fitted whole.
struct TFramedCopy {
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  TFramedCopy() {
    Application();
    Sheet.AssignFrom(&WiredSheet());
    Sheet.ComputeSheetBox();
    Frame = std::make_unique<TSchPCBFrame>(1280, 900);
    Frame->AttachSheet(&Sheet, nullptr, nullptr, nullptr);
    Frame->FitDocument();
  }
};

// The component in the middle of the sheet, selected alone.
TSchComponent* SelectMiddleComponent(TFramedCopy& framed) {
  TSchComponent* component = framed.Sheet.GetComponent(kComponents / 2 + 50);
  component->SetSelected(1);
  framed.Frame->GetSelectionSet().AttachComponent(component);
  return component;
}

void BM_StartMoveOfOneComponent(benchmark::State& state) {
  TFramedCopy framed;
  SelectMiddleComponent(framed);
  TDynamicCheckDoc& check = framed.Frame->GetDynamicCheck();
  for (auto _ : state) {
    check.StartMove(&framed.Frame->GetSelectionSet(), &framed.Sheet, TDynamicCheckDoc::kFilterUnselected);
    benchmark::DoNotOptimize(check.StaticPoints().size());
  }
  state.counters["static_points"] = static_cast<double>(check.StaticPoints().size());
  framed.Frame->GetSelectionSet().DetachAll();
}
BENCHMARK(BM_StartMoveOfOneComponent)->Unit(benchmark::kMillisecond);

void BM_TrackingStepOfOneComponent(benchmark::State& state) {
  TFramedCopy framed;
  const TSchComponent* moved = SelectMiddleComponent(framed);
  const TPoint start = moved->GetLocation();
  framed.Frame->GetDynamicCheck().StartMove(&framed.Frame->GetSelectionSet(), &framed.Sheet,
                                            TDynamicCheckDoc::kFilterUnselected);
  std::int32_t step = 0;
  for (auto _ : state) {
    // Back and forth over a few pitches of the pins, meeting pins and wires on the way and leaving them.
    const std::int32_t dx = (step++ % 8 < 4) ? 2300000 : -2300000;
    framed.Frame->MoveFloatingSet(framed.Frame->GetSelectionSet(), dx, 0);
  }
  // How far the component ended from where it started, snapping included.
  state.counters["offset_x"] = moved->GetLocation().X - start.X;
  state.counters["offset_y"] = moved->GetLocation().Y - start.Y;
  framed.Frame->GetSelectionSet().DetachAll();
}
BENCHMARK(BM_TrackingStepOfOneComponent)->Unit(benchmark::kMicrosecond);

void BM_PlaceWireMeetingAnother(benchmark::State& state) {
  TFramedCopy framed;
  TToldanDataBase& sheet = framed.Sheet;
  // From a free pin's neighbourhood to the middle of a wire's first segment.
  const TWire* target = sheet.GetWire(kWires / 2);
  const TBaseSeg* first = target->GetSegment(0);
  const TPoint middle{(first->GetStartPoint().X + first->GetEndPoint().X) / 2,
                      (first->GetStartPoint().Y + first->GetEndPoint().Y) / 2};
  TWire placed;
  TWireSeg leg;
  leg.SetStartPoint({middle.X - 1500000, middle.Y + 700000});
  leg.SetEndPoint({middle.X - 1500000, middle.Y});
  placed.AppendSegmentCopy(&leg);
  leg.SetStartPoint({middle.X - 1500000, middle.Y});
  leg.SetEndPoint(middle);
  placed.AppendSegmentCopy(&leg);
  std::int64_t records = 0;
  double add = 0, optimize = 0, commit = 0;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  for (auto _ : state) {
    const auto t0 = Clock::now();
    sheet.AddWireAndConnect(&placed);
    std::vector<TWire*> wires{sheet.GetWire(sheet.GetWireCount() - 1)};
    std::int32_t count = 0;
    TLineList<TWire> result;
    const auto t1 = Clock::now();
    OptimizeWires(sheet, wires, count, result);
    const auto t2 = Clock::now();
    framed.Frame->CommitOptimizedWires(wires, result, 0, 0, count, 1, 1);
    const auto t3 = Clock::now();
    add += ms(t1 - t0);
    optimize += ms(t2 - t1);
    commit += ms(t3 - t2);
    records = count;
    state.PauseTiming();
    framed.Frame->UndoStep();
    state.ResumeTiming();
  }
  state.counters["records"] = static_cast<double>(records);
  // Wall milliseconds of the three steps, per placement.
  const double n = static_cast<double>(state.iterations());
  state.counters["add_ms"] = add / n;
  state.counters["optimize_ms"] = optimize / n;
  state.counters["commit_ms"] = commit / n;
}
BENCHMARK(BM_PlaceWireMeetingAnother)->Unit(benchmark::kMillisecond);

void BM_OptimizeSheetWiring(benchmark::State& state) {
  TFramedCopy framed;
  std::int32_t after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    framed.Sheet.AssignFrom(&WiredSheet());
    state.ResumeTiming();
    framed.Frame->OptimizeSheetWiring();
    after = framed.Sheet.GetWireCount();
  }
  state.counters["wires_after"] = after;
}
BENCHMARK(BM_OptimizeSheetWiring)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
