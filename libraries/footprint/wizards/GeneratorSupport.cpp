/*
 * Frames the making of a footprint: the name, a first pad and an outline pen are prepared, then a
 * caller's function adds the rest. The pen reuses one line and one arc, changing them before each
 * add. The pad setters work on one pad at a time and keep no state.
 */
#include "libraries/footprint/wizards/GeneratorSupport.h"

#include "libraries/footprint/wizards/WizardComp.h"

namespace fotrel::wizard {

TOutlinePen::TOutlinePen(TFootprint& footprint, std::int32_t width) : Footprint(footprint) {
  LineTemplate.SetWidth(width);
  ArcTemplate.SetWidth(width);
}

void TOutlinePen::Line(const TPoint& from, const TPoint& to) {
  LineTemplate.SetStartPoint(from);
  LineTemplate.SetEndPoint(to);
  // Rebuilt before the add, since the footprint's copy is taken from the template as it then
  // stands.
  LineTemplate.UpdateOutline();
  Footprint.AddLine(&LineTemplate);
}

void TOutlinePen::Path(std::initializer_list<TPoint> points, bool closed) {
  const TPoint* previous = nullptr;
  for (const TPoint& point : points) {
    if (previous != nullptr) Line(*previous, point);
    previous = &point;
  }
  // Five points give four lines plus this closing one; the size check also keeps previous from
  // being null here.
  if (closed && points.size() > 1) Line(*previous, *points.begin());
}

const board::TPCBArc& TOutlinePen::Arc(const TPoint& centre, std::int32_t radius, std::int32_t startAngle,
                                       std::int32_t endAngle, bool radiusPointAtCentre) {
  ArcTemplate.MoveCenterTo(centre);
  if (radiusPointAtCentre) ArcTemplate.SetRadiusByPoint(centre);
  // Comes after the radius point so that the caller's radius is the last one written.
  ArcTemplate.SetRadius(radius);
  ArcTemplate.SetStartAngle(startAngle);
  ArcTemplate.SetEndAngle(endAngle);
  Footprint.AddArc(&ArcTemplate);
  // The next Arc call changes what this reference shows, and it ends with the pen.
  return ArcTemplate;
}

void FillFootprint(TFootprint* footprint, const TWizardCompParameter& record, const TFill& fill) {
  if (footprint == nullptr) return;
  footprint->SetName(record.GetFootprintName());
  // Made before fill runs, because the grid generators measure their positions from this pad's
  // location.
  TPad* first = footprint->AddNewPad();
  TOutlinePen pen(*footprint, record.GetOutlineWidth());
  fill(*footprint, *first, pen);
}

void SetHole(TPad& pad, std::int32_t size) {
  pad.SetHoleSize(size);
  pad.SetHoleYSize(size);
}

void SetPadShape(TPad& pad, std::int32_t layer, std::int32_t xSize, std::int32_t ySize, std::uint8_t kind) {
  board::TPan* shape = pad.GetLayerPan(layer, 1);
  if (shape == nullptr) return;
  shape->SetXSize(xSize);
  shape->SetYSize(ySize);
  if (kind != kKeepShape) shape->SetShape(kind);
}

void SetLayerShapes(TPad& pad, const TWizardCompParameter& record, std::uint8_t kind) {
  SetPadShape(pad, kTopLayer, record.GetPadXSize(), record.GetPadYSize(), kind);
  SetPadShape(pad, kBottomLayer, record.GetBottomPadXSize(), record.GetBottomPadYSize(), kind);
  SetPadShape(pad, kMiddleLayers, record.GetMidPadXSize(), record.GetMidPadYSize(), kind);
}

// The two are independent: in a ten-column grid, pad 21 can be renamed "C1" and still keep number
// 21.
void NamePad(TPad& pad, std::string_view designator, std::int32_t number) {
  pad.SetDesignator(designator);
  pad.SetNumber(number);
}

}  // namespace fotrel::wizard
