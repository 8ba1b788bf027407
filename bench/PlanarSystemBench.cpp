// A board's planar system of 100,000 mixed primitives: drawing it whole (onto the
// recording canvas and onto a QPainter canvas on an offscreen image), click and
// rubber-band selection, and its bounding box.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "platform/NullCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtCanvas.h"

namespace {

using namespace board;

// Dealt out by i % 6, this gives 16667 each of lines, arcs, circles and rectangles, and 16666 each
// of polygons and texts.
constexpr std::int32_t kShapes = 100000;
constexpr std::int32_t kBoardSize = 100000000;  // 10 inch square, 1/10000 mil
// At this size one pixel covers 100000 board units, so shape sizes of 20000 to 1000000 come to
// between 0.2 and 10 pixels.
constexpr std::int32_t kPixels = 1000;

// The drawing context of a frame showing the whole board on a 1000 x 1000 surface,
// and the planar system drawn in it. Layers 1, 48 and 69 carry the shapes.
struct TBoardScene {
  // The members are all constructed before this body runs, so the global DrawingContext can safely
  // take their addresses. There is one such context, so two scenes alive at once would overwrite
  // each other's settings.
  TBoardScene() : view(1) {
    view.Init(kPixels, kPixels);
    view.SetViewArea(0, kBoardSize, kBoardSize, 0);
    view.SetClientSize(kPixels, kPixels);
    for (std::int32_t code : {kTopLayer, kBottomLayer, kTopOverlay}) {
      stack.GetLayer(code)->SetEnabled(1);
      stack.GetLayer(code)->SetVisible(1);
    }
    DrawingContext = TDrawingContext{};
    // Every canvas starts as the null one. The drawing benchmarks replace BufferCanvas alone and
    // put it back afterwards.
    DrawingContext.WindowCanvas = &null;
    DrawingContext.BufferCanvas = &null;
    DrawingContext.CurrentCanvas = &null;
    DrawingContext.CurrentView = &view;
    DrawingContext.CurrentLayerStack = &stack;
    DrawingContext.CurrentColors = &colors;
    DrawingContext.CurrentFilter = &filter;
    DrawingContext.CurrentDrawMode = &drawMode;
    DrawingContext.CurrentBoardOption = &option;
    DrawingContext.ViewEdges = &edges;

    // The fixed seed repeats the same board from run to run with the same standard library. The
    // shapes share one generator, so an extra draw in one case shifts all the shapes after it.
    std::mt19937 rng(7);
    // The margin equals the largest size, so a line starting at 99000000 with size 1000000 ends
    // exactly on the board's edge. Only a polygon's peak, at one and a half sizes, can pass the
    // top, and text extents are not bounded here.
    std::uniform_int_distribution<std::int32_t> coord(1000000, kBoardSize - 1000000);
    std::uniform_int_distribution<std::int32_t> size(20000, 1000000);
    const std::int32_t layers[] = {kTopLayer, kBottomLayer, kTopOverlay};
    for (std::int32_t i = 0; i < kShapes; ++i) {
      const TPoint p{coord(rng), coord(rng)};
      const std::int32_t s = size(rng);
      // Since 3 divides 6, each kind of shape keeps to one layer: lines and rectangles on
      // kTopLayer, arcs and polygons on kBottomLayer, circles and texts on kTopOverlay.
      const std::int32_t layer = layers[i % 3];
      switch (i % 6) {
        case 0: {
          TPCBLine line;
          line.SetStartPoint(p);
          line.SetEndPoint({p.X + s, p.Y + s / 2});
          line.SetLayer(layer);
          system.AddLine(&line, 0);
          break;
        }
        case 1: {
          TPCBArc arc;
          arc.SetCenter(p);
          // The two angles are drawn independently, so the end can be smaller than the start.
          arc.SetStartAngle(static_cast<std::int32_t>(rng() % 3600000));
          arc.SetEndAngle(static_cast<std::int32_t>(rng() % 3600000));
          arc.SetRadius(s);
          arc.SetLayer(layer);
          system.AddArc(&arc, 0);
          break;
        }
        case 2: {
          TPCBCircle circle;
          circle.SetCenter(p);
          circle.SetRadius(s / 2);
          circle.SetLayer(layer);
          system.AddCircle(&circle, 0);
          break;
        }
        case 3: {
          TPCBRectangle rectangle;
          rectangle.SetCorner(p, 1);
          rectangle.SetSecondCorner({p.X + s, p.Y + s / 3});
          rectangle.SetLayer(layer);
          system.AddRectangle(&rectangle, 0);
          break;
        }
        case 4: {
          TPCBPolygon polygon;
          polygon.SetLayer(layer);
          // The count has to match the five points assigned next. With a size of 100 they lie at
          // (0,0), (100,0), (100,100), (50,150) and (0,100) from p, the shape of a house front.
          polygon.SetPointCount(5);
          polygon.GetPoints() = {p, {p.X + s, p.Y}, {p.X + s, p.Y + s}, {p.X + s / 2, p.Y + s + s / 2}, {p.X, p.Y + s}};
          system.AddPolygon(&polygon, 0);
          break;
        }
        default: {
          TPCBText text;
          text.SetText("U" + std::to_string(i));
          text.SetLocation(p);
          text.SetHeight(400000);
          text.SetLayer(kTopOverlay);
          system.AddText(&text, 0);
          break;
        }
      }
    }
    // Comes after the last shape is added, so that it covers them all, and happens once, outside
    // the timed loops.
    system.UpdateOutlines(&null, &view);
  }
  // Clears the global context, whose pointers lead to members about to be destroyed.
  ~TBoardScene() { DrawingContext = TDrawingContext{}; }

  TSchPCBView view;
  TLayerStack stack;
  TPCBsystemColor colors;
  TFigFilter filter;
  TPCBDrawMode drawMode;
  TPCBBoardOption option;
  TRect edges{0, kBoardSize, kBoardSize, 0};
  platform::NullCanvas null{kPixels, kPixels};
  TPCBPlanarSystem system;
};

// Built at the first call, inside whichever benchmark runs first but before its loop. The
// benchmarks share it, so each has to leave it as found, with the null canvas in BufferCanvas and
// nothing selected.
TBoardScene& Scene() {
  static TBoardScene scene;
  return scene;
}

void BM_DrawOnRecordingCanvas(benchmark::State& state) {
  TBoardScene& scene = Scene();
  platform::RecordingCanvas canvas(kPixels, kPixels);
  DrawingContext.BufferCanvas = &canvas;
  for (auto _ : state) {
    // Without this the recording would grow with each pass, and the later ones would cost more
    // memory and time.
    canvas.Clear();
    scene.system.Draw({.Shape = {.CanvasSel = 1}});
    benchmark::DoNotOptimize(canvas.Lines().size());
  }
  // The canvas is a local of this function; leaving its address in the shared context would let a
  // later benchmark draw into a destroyed object.
  DrawingContext.BufferCanvas = &scene.null;
  state.SetItemsProcessed(state.iterations() * kShapes);
}

void BM_DrawOnQtCanvas(benchmark::State& state) {
  TBoardScene& scene = Scene();
  QImage image(kPixels, kPixels, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels. It is filled once only, so later passes paint over
  // the earlier picture and the fill is not timed.
  image.fill(Qt::black);
  platform::QtCanvas canvas(image);
  DrawingContext.BufferCanvas = &canvas;
  for (auto _ : state) {
    scene.system.Draw({.Shape = {.CanvasSel = 1}});
    benchmark::ClobberMemory();
  }
  DrawingContext.BufferCanvas = &scene.null;
  state.SetItemsProcessed(state.iterations() * kShapes);
}

// A click on empty board: every shape of a shown, selectable layer is hit-tested.
void BM_SelectAt(benchmark::State& state) {
  TBoardScene& scene = Scene();
  TPCBPlanarSelection selection;
  for (auto _ : state) {
    selection.ClearLists();
    // The point (1, 1) lies in the empty margin. Even the largest arc around the nearest possible
    // centre, (1000000, 1000000), stays about 414000 units away from it.
    scene.system.SelectAt(selection, 0, {1, 1}, 1, 10000);
    benchmark::DoNotOptimize(selection.GetObjectCount());
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
}

// A rubber band over a quarter of the board (after the first pass the shapes in it
// are already selected, so no redraws follow).
void BM_SelectInRect(benchmark::State& state) {
  TBoardScene& scene = Scene();
  TPCBPlanarSelection selection;
  const TRect quarter{0, kBoardSize / 2, kBoardSize / 2, 0};
  for (auto _ : state) {
    scene.system.SelectInRect(selection, quarter, 1, 1);
    benchmark::DoNotOptimize(selection.GetObjectCount());
  }
  // Takes the selection off the shared scene again, with the texts cleared by their own loop, so
  // that a later benchmark does not start with selected shapes.
  scene.system.SetSelectedAll(0);
  for (std::int32_t i = 0; i < scene.system.GetTextCount(); ++i) scene.system.GetText(i)->SetSelected(0);
  state.SetItemsProcessed(state.iterations() * kShapes);
}

void BM_GetBoundRect(benchmark::State& state) {
  TBoardScene& scene = Scene();
  for (auto _ : state) {
    // A fresh box on each pass receives the result; both it and the return value are kept from
    // being optimised away.
    TRect box;
    benchmark::DoNotOptimize(scene.system.GetBoundRect(box, nullptr, nullptr, nullptr, 1));
    benchmark::DoNotOptimize(box);
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
}

BENCHMARK(BM_DrawOnRecordingCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOnQtCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectInRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBoundRect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The QPainter canvas needs a GUI application; no display is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Has to be made after the platform variable is set, as Qt reads it here, and before any
  // benchmark paints. It takes Qt's own options out of argc and argv, Initialize takes the
  // benchmark library's, and whatever remains is reported as unrecognised and ends the program
  // with 1 before the scene is built.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
