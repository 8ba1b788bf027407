// Lines and arcs of a component, written in board coordinates in the file, are
// moved into the component's footprint: the bottom-side mirroring is undone,
// then the shape is taken into the footprint's frame.
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

// The component comes back through the reference even when it has no footprint. Callers therefore
// test only the returned pointer: a non-null footprint implies a non-null component.
TFootprint* TReadPCBStream::FindComponentFootprint(std::int32_t componentID, TPCBComponent*& component) {
  component = Db.GetComponentSystem().FindComponentByID(componentID);
  return component != nullptr ? component->GetFootprint() : nullptr;
}

// Turns the point back by the component's rotation, reflects x about its position and turns it
// forward again, so the reflection runs along the component's own axis. With the centre at
// (100,100) and no rotation, (130,120) becomes (70,120); with a rotation of 900000 it becomes
// (130,80).
TPoint TReadPCBStream::MirrorAboutComponent(TPoint point, const TPCBComponent& component) {
  const TPoint centre = component.GetPosition();
  // Rotation is held in 1/10000 degree, so 900000 becomes 90.0.
  const double angle = component.GetRotation() / 10000.0;
  TPoint turned{};
  RotatePoint(&turned, point.X, point.Y, centre.X, centre.Y, -angle);
  turned.X = 2 * centre.X - turned.X;
  TPoint result{};
  RotatePoint(&result, turned.X, turned.Y, centre.X, centre.Y, angle);
  return result;
}

void TReadPCBStream::PlaceComponentLine(TPCBLine& line, std::int32_t componentID) {
  TPCBComponent* component = nullptr;
  TFootprint* footprint = FindComponentFootprint(componentID, component);
  // Without a component or a footprint the line is dropped without any report.
  if (footprint == nullptr) return;
  // Side 0 is the mirrored side. The points and the layer must change together, or the line would
  // end up on the wrong face.
  if (component->GetSide() == 0) {
    line.SetStartPoint(MirrorAboutComponent(line.GetStartPoint(), *component));
    line.SetEndPoint(MirrorAboutComponent(line.GetEndPoint(), *component));
    line.SetLayer(Db.GetLayerStack().GetFlipLayer(line.GetLayer()));
  }
  // This must follow the mirroring, which works in board coordinates about the component's
  // position.
  line.MakeRelative(component->GetPosition(), component->GetRotation());
  footprint->AddLine(&line);
}

void TReadPCBStream::PlaceComponentArc(TPCBArc& arc, std::int32_t componentID) {
  TPCBComponent* component = nullptr;
  TFootprint* footprint = FindComponentFootprint(componentID, component);
  if (footprint == nullptr) return;
  if (component->GetSide() == 0) {
    // The three points are taken before the centre and angles change, so they all describe the arc
    // as it was read.
    const TPoint centre = MirrorAboutComponent(arc.GetCenter(), *component);
    const TPoint start = MirrorAboutComponent(arc.GetStartPoint(), *component);
    const TPoint end = MirrorAboutComponent(arc.GetEndPoint(), *component);
    arc.MoveCenterTo(centre);
    // Mirroring reverses the sense of the arc: the old start is the new end.
    arc.SetEndAngle(platform::RoundToInt(GetAngle(centre.X, centre.Y, start.X, start.Y) * 10000));
    // For a component with no rotation, an arc from 0 to 90 degrees has its ends mirrored to 180
    // and 90. Swapping them gives 90 to 180, which keeps the sweep at 90 degrees.
    arc.SetStartAngle(platform::RoundToInt(GetAngle(centre.X, centre.Y, end.X, end.Y) * 10000));
    arc.SetLayer(Db.GetLayerStack().GetFlipLayer(arc.GetLayer()));
  }
  arc.MakeRelative(component->GetPosition(), component->GetRotation());
  footprint->AddArc(&arc);
}

void TReadPCBStream::PlaceComponentCircle(TPCBCircle& circle, std::int32_t componentID) {
  TPCBComponent* component = nullptr;
  TFootprint* footprint = FindComponentFootprint(componentID, component);
  if (footprint == nullptr) return;
  TPoint centre = circle.GetCenter();
  if (component->GetSide() == 0) {
    centre = MirrorAboutComponent(centre, *component);
    circle.SetLayer(Db.GetLayerStack().GetFlipLayer(circle.GetLayer()));
  }
  // The centre as the footprint holds it: from the component's place, turned back.
  const TPoint origin = component->GetPosition();
  // With the component at (1000,2000) and turned 180 degrees, a centre at (1000,2500) turns back
  // to (1000,1500) and is stored as (0,-500).
  TPoint turned{};
  RotatePoint(&turned, centre.X, centre.Y, origin.X, origin.Y, -component->GetRotation() / 10000.0);
  circle.SetCenter({turned.X - origin.X, turned.Y - origin.Y});
  // A NET field may have given the circle a board net; inside the footprint it is put on net 0.
  circle.SetNetID(0);
  footprint->AddCircle(&circle);
}

}  // namespace board

namespace board {

void TReadPCBStream::PlaceComponentFill(TPCBRectangle& fill, std::int32_t componentID) {
  TPCBComponent* component = nullptr;
  TFootprint* footprint = FindComponentFootprint(componentID, component);
  if (footprint == nullptr) return;
  if (component->GetSide() == 0) {
    const std::int32_t r = fill.GetRotation();
    // Mirroring adds half a turn and takes it off instead from 1800000 to 3600000: 900000 becomes
    // 2700000, and 2700000 becomes 900000.
    fill.SetRotation(r < 1800000 || r > 3600000 ? r + 1800000 : r - 1800000);
    // All corners are copied out before one is written, so each mirrored corner comes from the
    // unmirrored rectangle. SetCorner numbers them from 1, hence i + 1.
    const TPoint corners[4] = {fill.GetCorner1(), fill.GetCorner2(), fill.GetCorner3(), fill.GetCorner4()};
    for (std::int32_t i = 0; i < 4; ++i) fill.SetCorner(MirrorAboutComponent(corners[i], *component), i + 1);
    fill.SetLayer(Db.GetLayerStack().GetFlipLayer(fill.GetLayer()));
  }
  fill.MakeRelative(component->GetPosition(), component->GetRotation());
  footprint->AddRectangle(&fill);
}

void TReadPCBStream::PlaceComponentRegion(TPCBPolygon& region, std::int32_t componentID) {
  TPCBComponent* component = nullptr;
  TFootprint* footprint = FindComponentFootprint(componentID, component);
  if (footprint == nullptr) return;
  if (component->GetSide() == 0) {
    // The reference makes the loop overwrite the points in place; with a copy the region would
    // stay unmirrored.
    for (TPoint& p : region.GetPoints()) p = MirrorAboutComponent(p, *component);
    region.SetLayer(Db.GetLayerStack().GetFlipLayer(region.GetLayer()));
  }
  region.MakeRelative(component->GetPosition(), component->GetRotation());
  footprint->AddPolygon(&region);
}

}  // namespace board
