#pragma once
// Drawing context shared by the rectangle and polygon tests: a 200 x 100 pixel
// view of the world 0..2000000 x 0..1000000 (10000 units a pixel, row = 100 -
// y / 10000), recording canvases for window and back buffer, and a layer stack
// whose layers 1 (red) and 48 (blue) are shown. The board area's centre is at
// x = 1000000, the mirror line of layers with the Mirror flag.

#include <string>
#include <vector>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "platform/RecordingCanvas.h"

namespace board {
namespace {

constexpr TColorValue kTopColour = RGB(255, 0, 0);       // 255
constexpr TColorValue kBottomColour = RGB(0, 0, 255);    // 16711680
constexpr TColorValue kSelectionColour = RGB(255, 255, 0);  // 65535

class FillShapeTestContext {
 public:
  FillShapeTestContext() : view_(1), window_(200, 100), buffer_(200, 100) {
    view_.Init(200, 100);
    view_.SetViewArea(0, 1000000, 2000000, 0);
    view_.SetClientSize(200, 100);
    colors_.SetSelectionColor(kSelectionColour);
    for (std::int32_t code = 1; code <= kLayerCount; ++code) {
      TLayer* layer = stack_.GetLayer(code);
      layer->SetEnabled(0);
      layer->SetVisible(0);
    }
    ShowLayer(kTopLayer, kTopColour);
    ShowLayer(kBottomLayer, kBottomColour);
    option_.SetSheetX(0);
    option_.SetSheetWidth(2000000);
    DrawingContext = TDrawingContext{};
    DrawingContext.WindowCanvas = &window_;
    DrawingContext.BufferCanvas = &buffer_;
    DrawingContext.CurrentView = &view_;
    DrawingContext.CurrentLayerStack = &stack_;
    DrawingContext.CurrentColors = &colors_;
    DrawingContext.CurrentFilter = &filter_;
    DrawingContext.CurrentBoardOption = &option_;
    DrawingContext.ViewEdges = &edges_;
  }
  ~FillShapeTestContext() { DrawingContext = TDrawingContext{}; }

  void ShowLayer(std::int32_t code, TColorValue colour) {
    TLayer* layer = stack_.GetLayer(code);
    layer->SetEnabled(1);
    layer->SetVisible(1);
    layer->SetColor(colour);
  }

  // The figures drawn on a canvas, each with the pen and brush it was drawn with;
  // style calls alone are left out.
  static std::vector<std::string> Drawn(const platform::RecordingCanvas& canvas) {
    std::string pen = "Pen ?", brush = "Brush ?";
    std::vector<std::string> drawn;
    for (const std::string& line : canvas.Lines()) {
      if (line.rfind("Pen ", 0) == 0) pen = line;
      else if (line.rfind("Brush ", 0) == 0) brush = line;
      else if (line.rfind("Polygon", 0) == 0) drawn.push_back(line + " | " + pen + " | " + brush);
      else drawn.push_back(line);
    }
    return drawn;
  }

  TSchPCBView view_;
  platform::RecordingCanvas window_;
  platform::RecordingCanvas buffer_;
  TLayerStack stack_;
  TPCBsystemColor colors_;
  TFigFilter filter_;
  TPCBBoardOption option_;
  TRect edges_{0, 1000000, 2000000, 0};
};

}  // namespace
}  // namespace board
