// The live sheet database on sheets of 5,000 components and 20,000 wires, loaded from
// their files as the editor loads a sheet: the junction dots of all wires and buses and
// of all pins, the whole connection-node index, and one wire added with its dots.
//
// Two sheets: the file benchmark's, whose 20,000 wires all lie on the same spot (so
// every wire node touches every wire: the nodes on one spot share one list of them),
// and a spread sheet of the same counts, each
// component with four pins and a bent wire from each pin that ends on its neighbour's
// corner.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "schematic/files/SchFileLoader.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace {

using namespace schematic;

constexpr std::int32_t kComponents = 5000;
constexpr std::int32_t kWires = 20000;

void FillSpreadSheet(TBaseToldanDataBase& sheet) {
  for (std::int32_t i = 0; i < kComponents; ++i) {
    const std::int32_t cx = (i % 100) * 10000000, cy = (i / 100) * 10000000;
    TPart part;
    for (std::int32_t k = 0; k < 4; ++k) {
      TPin pin;
      pin.SetLocation({0, k * 1000000});
      part.AddCopyPin(&pin);
    }
    TSchComponent component;
    component.AddPartCopy(&part);
    component.SetPartCount(1);
    component.SetCurrentPart(1);
    component.SetLocation({cx, cy});  // the part, its pins and texts move along
    component.GetDesignatorText().SetText("U" + std::to_string(i + 1));
    sheet.AddComponent(&component);
    for (std::int32_t k = 0; k < kWires / kComponents; ++k) {
      const std::int32_t y = cy + k * 1000000;
      const TPoint points[] = {{cx, y}, {cx - 3000000, y}, {cx - 3000000, y - 1000000}};
      TWire wire;
      for (int s = 0; s < 2; ++s) {
        TWireSeg segment;
        segment.SetStartPoint(points[s]);
        segment.SetEndPoint(points[s + 1]);
        wire.AppendSegmentCopy(&segment);
      }
      sheet.AddWire(&wire);
    }
  }
}

// The sheet saved and loaded back, then copied into a live database.
template <class Fill>
TToldanDataBase* Loaded(Fill fill) {
  TBaseToldanDataBase filled;
  fill(filled);
  files::testing::TScratchFolder folder;
  std::string error;
  files::SaveSheet(filled, folder.Path(), "Large.Toldan", &error);
  files::TLoaded<TBaseToldanDataBase> loaded = files::LoadSheet(folder.Path(), "Large.Toldan");
  auto* live = new TToldanDataBase();
  live->Assign(loaded.Document.get());
  return live;
}

TToldanDataBase& StackedSheet() {
  static TToldanDataBase* sheet =
      Loaded([](TBaseToldanDataBase& s) { files::testing::FillLargeSheet(s, kComponents, kWires); });
  return *sheet;
}

TToldanDataBase& SpreadSheet() {
  static TToldanDataBase* sheet = Loaded(FillSpreadSheet);
  return *sheet;
}

TToldanDataBase& SheetOf(const benchmark::State& state) {
  return state.range(0) == 0 ? StackedSheet() : SpreadSheet();
}

// Argument 0: the stacked sheet of the file benchmark; 1: the spread sheet.
void BM_RefreshJunctionDots(benchmark::State& state) {
  TToldanDataBase& sheet = SheetOf(state);
  for (auto _ : state) sheet.RefreshJunctionDots();
}
BENCHMARK(BM_RefreshJunctionDots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RefreshPinDots(benchmark::State& state) {
  TToldanDataBase& sheet = SheetOf(state);
  for (auto _ : state) sheet.RefreshPinDots();
}
BENCHMARK(BM_RefreshPinDots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildConnectionIndex(benchmark::State& state) {
  TToldanDataBase& sheet = SheetOf(state);
  for (auto _ : state) sheet.BuildConnectionIndex();
}
BENCHMARK(BM_BuildConnectionIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AddWireAndConnect(benchmark::State& state) {
  TToldanDataBase& sheet = SheetOf(state);
  TWire wire;
  TBaseSeg segment;
  segment.SetStartPoint(sheet.GetWire(0)->GetSegment(0)->GetStartPoint());
  segment.SetEndPoint({segment.GetStartPoint().X, segment.GetStartPoint().Y + 3000000});
  wire.AppendSegmentCopy(&segment);
  for (auto _ : state) {
    sheet.AddWireAndConnect(&wire);
    state.PauseTiming();
    sheet.DeleteWireById(sheet.GetLastWireId());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddWireAndConnect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
