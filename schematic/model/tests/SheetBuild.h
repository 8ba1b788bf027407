#pragma once
// Small sheets for the live database tests: wires from point lists, components with one
// part and pins at given points, and the connectors at a point.

#include <initializer_list>
#include <memory>

#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Wire.h"

namespace schtest {

// A wire (or bus) through the points, one segment between each neighbouring pair.
template <class Line = schematic::TWire>
inline std::unique_ptr<Line> MakeLine(std::initializer_list<TPoint> points) {
  auto line = std::make_unique<Line>();
  const TPoint* previous = nullptr;
  for (const TPoint& p : points) {
    if (previous != nullptr) {
      schematic::TBaseSeg segment;
      segment.SetStartPoint(*previous);
      segment.SetEndPoint(p);
      line->AppendSegmentCopy(&segment);
    }
    previous = &p;
  }
  return line;
}

// A component of one part whose pins (default length, orientation 0) end at the points.
inline std::unique_ptr<schematic::TSchComponent> MakeComponent(std::initializer_list<TPoint> pins) {
  schematic::TPart part;
  for (const TPoint& p : pins) {
    schematic::TPin pin;
    pin.SetLocation(p);
    part.AddCopyPin(&pin);
  }
  auto component = std::make_unique<schematic::TSchComponent>();
  component->AddPartCopy(&part);
  component->SetPartCount(1);
  component->SetCurrentPart(1);
  return component;
}

inline schematic::TPowerPort MakePowerPort(TPoint at) {
  schematic::TPowerPort port;
  port.SetLocation(at);
  return port;
}

inline schematic::TPort MakePort(TPoint at) {
  schematic::TPort port;
  port.SetLocation(at);
  return port;
}

}  // namespace schtest
