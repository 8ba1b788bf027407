// A drawing read from a DXF file brought into the board: the "Import From Cad
// Files" dialog maps the drawing's layers to board layers and gives its unit and
// the width of its lines; on OK the drawing's primitives are scaled into board
// units, moved so that the drawing's lower-left corner lands on the board origin,
// and added to the board.

#include <QDialog>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/dialogs/DraxelDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Taken as is and never run through the drawing's scaling, so it is already in board units, 10000
// to the mil.
constexpr std::int32_t kDefaultDrawingWidth = 50000;  // 5 mil
// A divisor, not a multiplier: a drawing value of 254000 becomes 254000 / 25.4 = 10000 board
// units, which is 1 mil.
constexpr platform::Extended kMetricFactor = 25.4L;

// Each primitive of the drawing carries the index of its drawing layer as its layer.
template <class Shape, class Get>
void Relayer(std::int32_t count, Get get, const std::vector<std::int32_t>& codes) {
  // Run this once per drawing. It reads the layer field as an index into codes and overwrites it
  // with a board code, so a second pass would take board codes for indexes. An index outside codes
  // leaves the shape's layer as it was.
  for (std::int32_t i = 0; i < count; ++i) {
    Shape* shape = get(i);
    if (shape == nullptr) continue;
    const std::int32_t index = shape->GetLayer();
    if (index >= 0 && static_cast<std::size_t>(index) < codes.size())
      shape->SetLayer(codes[static_cast<std::size_t>(index)]);
  }
}

}  // namespace

// Returns false before anything is changed when there is no drawing, no database or the dialog is
// not accepted. Once accepted, layers are assigned first and the shapes placed second, because
// placing hands each shape to the board with the layer it carries at that moment.
bool TImgBrevanFrame::ImportCadDrawing(TPCBPlanarSystem* planar, std::uint8_t reduced,
                                       const std::vector<std::string>& layerNames) {
  if (planar == nullptr || Database == nullptr) return false;
  TDraxelDialog dialog(DocumentWindowHandle);
  // Owns the TLayer objects that the entries of layers point to, so it has to live as long as they
  // are used. Growing the vector moves only the owning pointers; the addresses already stored in
  // layers stay valid.
  std::vector<std::unique_ptr<TLayer>> chosen;
  std::vector<TDrawingLayer> layers;
  for (const std::string& name : layerNames) {
    chosen.push_back(std::make_unique<TLayer>());
    layers.push_back({name, chosen.back().get()});
  }
  std::int32_t width = kDefaultDrawingWidth;
  std::uint8_t unit = 0;
  // The dialog is given the addresses of these locals, and their values are read back after
  // RunDialog, so they must stay in scope until then.
  dialog.Load(&Database->GetLayerStack(), &layers, &width, &unit);
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  AssignImportedLayers(*planar, layers);
  PlaceImportedDrawing(*planar, width, reduced, unit == 1 ? kMetricFactor : 1.0L);
  DocumentReady = 1;
  RouteModule->Bind(Database.get(), Database.get(), UndoLog.get(), PCBiniData);
  RefreshLayerDisplay();
  RebuildLayerTabs();
  TLogicalPBDataBase::UpdateAllTextExtents(Database.get());
  return true;
}

void TImgBrevanFrame::AssignImportedLayers(TPCBPlanarSystem& planar, const std::vector<TDrawingLayer>& layers) {
  // Runs parallel to layers: a drawing layer without a board layer still gets an entry, code 0,
  // because skipping it would shift the index of every layer after it.
  std::vector<std::int32_t> codes;
  for (const TDrawingLayer& layer : layers) {
    const std::int32_t code = layer.Layer != nullptr ? layer.Layer->GetCode() : 0;
    codes.push_back(code);
    // A board layer that receives a drawing layer is switched on, so the imported shapes can be
    // seen. A code the stack does not know is passed over here but still goes to the shapes.
    if (TLayer* board = Database->GetLayerStack().GetLayer(code); board != nullptr) {
      board->SetEnabled(1);
      board->SetVisible(1);
    }
  }
  Relayer<TPCBLine>(planar.GetLineCount(), [&](std::int32_t i) { return planar.GetLine(i); }, codes);
  Relayer<TPCBArc>(planar.GetArcCount(), [&](std::int32_t i) { return planar.GetArc(i); }, codes);
  Relayer<TPCBCircle>(planar.GetCircleCount(), [&](std::int32_t i) { return planar.GetCircle(i); }, codes);
  Relayer<TPCBRectangle>(planar.GetRectangleCount(), [&](std::int32_t i) { return planar.GetRectangle(i); }, codes);
  Relayer<TPCBPolygon>(planar.GetPolygonCount(), [&](std::int32_t i) { return planar.GetPolygon(i); }, codes);
  Relayer<TPCBText>(planar.GetTextCount(), [&](std::int32_t i) { return planar.GetText(i); }, codes);
}

void TImgBrevanFrame::PlaceImportedDrawing(TPCBPlanarSystem& planar, std::int32_t width, std::uint8_t reduced,
                                           platform::Extended factor) {
  // Dividing the divisor enlarges the result: with metric units the factor falls from 25.4 to
  // 0.254, and 254000 becomes 1000000 instead of 10000.
  if (reduced == 1) factor /= 100;
  const auto scale = [factor](std::int32_t value) { return platform::RoundToInt(value / factor); };
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  // The offset is worked out after scaling and rounding, so the box corner lands exactly on the
  // origin. With the origin at 1000000 and a left edge scaled to 200000, dx is 800000 and a point
  // scaled to 250000 goes to 1050000. If no box is found, the shapes are scaled but not moved.
  if (TRect box{0, 0, 0, 0}; planar.GetBoundRect(box, nullptr, nullptr, nullptr, 0)) {
    const TPoint origin = Database->GetOrigin();
    dx = origin.X - scale(std::min(box.Left, box.Right));
    dy = origin.Y - scale(std::min(box.Top, box.Bottom));
  }
  const auto place = [&](TPoint point) { return TPoint{scale(point.X) + dx, scale(point.Y) + dy}; };
  TPCBPlanarSystem& target = Database->GetPlanarSystem();
  for (std::int32_t i = 0; i < planar.GetTextCount(); ++i) {
    TPCBText* text = planar.GetText(i);
    if (text == nullptr) continue;
    // Only the location is scaled and moved; the text's size is left alone.
    text->SetLocation(place(text->GetLocation()));
    target.AddText(text, 0);
  }
  for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
    TPCBLine* line = planar.GetLine(i);
    if (line == nullptr) continue;
    // The width from the dialog replaces the line's own and is not scaled.
    line->SetWidth(width);
    line->SetStartPoint(place(line->GetStartPoint()));
    line->SetEndPoint(place(line->GetEndPoint()));
    target.AddLine(line, 0);
  }
  for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
    TPCBArc* arc = planar.GetArc(i);
    if (arc == nullptr) continue;
    arc->SetWidth(width);
    arc->MoveCenterTo(place(arc->GetCenter()));
    // A radius is a length, so it is scaled without the offset that place adds.
    arc->SetRadius(scale(arc->GetRadius()));
    target.AddArc(arc, 0);
  }
  for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
    TPCBCircle* circle = planar.GetCircle(i);
    if (circle == nullptr) continue;
    circle->SetCenter(place(circle->GetCenter()));
    circle->SetRadius(scale(circle->GetRadius()));
    target.AddCircle(circle, 0);
  }
  for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
    TPCBRectangle* rectangle = planar.GetRectangle(i);
    if (rectangle == nullptr) continue;
    // All corners are read before the first is written, so setting one cannot disturb the source
    // of another. SetCorner counts from 1.
    const TPoint corners[] = {rectangle->GetCorner1(), rectangle->GetCorner2(), rectangle->GetCorner3(),
                              rectangle->GetCorner4()};
    for (std::int32_t c = 0; c < 4; ++c) rectangle->SetCorner(place(corners[c]), c + 1);
    target.AddRectangle(rectangle, 0);
  }
  for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
    TPCBPolygon* polygon = planar.GetPolygon(i);
    if (polygon == nullptr) continue;
    // The vertices are changed in place through the reference, so the polygon's box has to be
    // recalculated before it is added.
    for (TPoint& vertex : polygon->GetPoints()) vertex = place(vertex);
    polygon->UpdateBox();
    target.AddPolygon(polygon, 0);
  }
}

}  // namespace board
