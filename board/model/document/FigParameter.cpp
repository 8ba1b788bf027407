/*
 * Creates the template objects and gives them their starting values. The constructor makes each
 * object, ties the placed pad to the pad held by the pad footprint, then runs SetDefaults, which
 * ends by calling SetDimensionDefaults. Both of those only call setters on objects that already
 * exist, so running them again restores the values they list and leaves references handed out by
 * the getters valid. The helpers in the unnamed namespace hold what the primitives, the dimensions
 * and the contour elements share; the lines after each helper call are particular to one kind.
 */
#include "board/model/document/FigParameter.h"

#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Original.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// Kept as a 32-bit value for the primitives but narrowed to 16 bits for the dimensions, so another
// code put here must fit a std::uint16_t.
constexpr std::int32_t kTemplateLayer = 1;

// Works on any type with these four setters, so the shapes need no common base here. The id is 0
// for every primitive set up below but the rectangle, which takes 1.
template <class Shape>
void PrimitiveDefaults(Shape& shape, std::int32_t id) {
  shape.SetId(id);
  shape.SetSelected(0);
  shape.SetLayer(kTemplateLayer);
  shape.SetNetID(0);
}

// What every dimension template but the origin marker starts with.
template <class Dimension>
void DimensionDefaults(Dimension& dimension) {
  // The cast makes the narrowing explicit; code 1 passes through it unchanged.
  dimension.SetLayer(static_cast<std::uint16_t>(kTemplateLayer));
  dimension.SetLocked(0);
  dimension.SetSelected(0);
  dimension.SetArrowFlag(1);
}

// Leaves a straight element of no length, with both ends and the centre at the origin. Only the
// number differs between the two templates: 0 for Element1 and 1 for Element2, matching the index
// 0 and 1 of GetContourElement.
void ContourElementDefaults(TBasicLine& element, std::int32_t number) {
  element.SetNumber(number);
  element.SetStartPoint({0, 0});
  element.SetEndPoint({0, 0});
  element.SetCenterPoint({0, 0});
  element.SetIsArc(0);
  element.SetRadius(0);
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// PadFootprint must therefore stay declared before Pad, since AddNewPad is called through it; Pad
// is a plain pointer into that footprint and must never be deleted by itself.
TPCBfigParameter::TPCBfigParameter()
    : Component(std::make_unique<TPCBComponent>()),
      PadFootprint(std::make_unique<TFootprint>()),
      Pad(PadFootprint->AddNewPad()),
      PlacedPad(std::make_unique<TElecPad>()),
      Track(std::make_unique<TTrack>()),
      TrackSeg1(std::make_unique<TTrackSeg>()),
      TrackSeg2(std::make_unique<TTrackSeg>()),
      FlyingLine(std::make_unique<TSigFly>()),
      Copper(std::make_unique<TCopper>()),
      SmartCopper(std::make_unique<TSmartCopper>()),
      Element1(std::make_unique<TBasicLine>()),
      Element2(std::make_unique<TBasicLine>()),
      BoardOutline(std::make_unique<TPCBBoardOutLine>()),
      Text(std::make_unique<TPCBText>()),
      Arc(std::make_unique<TPCBArc>()),
      Circle(std::make_unique<TPCBCircle>()),
      Line(std::make_unique<TPCBLine>()),
      SecondLine(std::make_unique<TPCBLine>()),
      Rectangle(std::make_unique<TPCBRectangle>()),
      Polygon(std::make_unique<TPCBPolygon>()),
      Linear(std::make_unique<TLinear>()),
      Coordinate(std::make_unique<TCoordinate>()),
      Dimension(std::make_unique<TDimension>()),
      Angular(std::make_unique<TAngular>()),
      Radial(std::make_unique<TRadial>()),
      Leader(std::make_unique<TLeader>()),
      Datum(std::make_unique<TDatum>()),
      Baseline(std::make_unique<TBaseline>()),
      Center(std::make_unique<TCenter>()),
      Original(std::make_unique<TOriginal>()),
      LinearDiameter(std::make_unique<TLinearDiameter>()),
      RadialDiameter(std::make_unique<TRadialDiameter>()) {
  // Set once here and not in SetDefaults, so a later reset of the defaults keeps the binding and
  // the name.
  PlacedPad->BindPad(Pad);
  PlacedPad->SetPadName("0");
  SetDefaults();
}

// Defaulted here and not in the header, where most of the member types are only forward declared:
// unique_ptr needs the complete type to delete its object.
TPCBfigParameter::~TPCBfigParameter() = default;

// Leaves alone the component, both pads, the track segments, the flying line, both coppers and the
// origin marker: they keep the state their constructors gave them, or whatever was changed since,
// even when this is called again.
void TPCBfigParameter::SetDefaults() {
  Track->SetNetID(0);
  Track->SetTrackID(0);
  Track->SetSelected(0);

  PrimitiveDefaults(*Arc, 0);
  // A radius set on a radius of 0 recomputes the end points from the angles.
  Arc->SetGeometry({0, 0}, 0, 300000, 1600000);
  // Must come after SetGeometry, which puts the radius back to 0 and gives the angles 300000 and
  // 1600000 that the new end points are computed from. This holds on a repeated call too.
  Arc->SetRadius(1000000);
  Arc->SetWidth(100000);

  PrimitiveDefaults(*Circle, 0);
  Circle->SetRadius(1000000);
  Circle->SetCenter({0, 0});

  PrimitiveDefaults(*Line, 0);
  Line->SetWidth(100000);
  Line->SetStartPoint({0, 0});

  PrimitiveDefaults(*SecondLine, 0);
  SecondLine->SetWidth(100000);
  SecondLine->SetStartPoint({0, 0});
  SecondLine->SetEndPoint({0, 0});

  PrimitiveDefaults(*Rectangle, 1);
  Rectangle->SetCorner({0, 0}, 1);
  Rectangle->SetSecondCorner({100, 100});

  PrimitiveDefaults(*Polygon, 0);
  Polygon->SetPointCount(1);

  PrimitiveDefaults(*Text, 0);
  Text->SetHeight(500000);
  // A local copy is changed and handed back, so nothing reaches the template before SetFont; font
  // fields not assigned here keep what the text already had.
  platform::CanvasFont font = Text->GetFont();
  font.Color = 0;
  font.Name = "Times New Roman";
  font.Charset = 50;
  font.Pitch = platform::FontPitch::Default;
  Text->SetFont(font);
  Text->SetLocation({0, 0});
  Text->SetMirror(0);
  Text->SetText("Text");

  ContourElementDefaults(*Element1, 0);
  ContourElementDefaults(*Element2, 1);
  BoardOutline->SetOutlineNumber(1);

  // Comes last so that one call resets both groups, while the dimensions can still be reset alone.
  SetDimensionDefaults();
}

// Each block starts with DimensionDefaults and then adds its own kind's values, so a setter placed
// after the helper call overrides the shared value for that kind only.
void TPCBfigParameter::SetDimensionDefaults() {
  DimensionDefaults(*Linear);
  Linear->SetExtensionLineWidth(100000);
  Linear->SetArrowLineWidth(50000);
  Linear->SetArrowSize(2000000);
  Linear->SetAngle(0);
  Linear->SetArrowLength(3000000);

  DimensionDefaults(*Coordinate);
  Coordinate->SetLineWidth(200000);
  Coordinate->SetSize(300000);

  DimensionDefaults(*Dimension);
  Dimension->SetLineWidth(200000);
  Dimension->SetHeight(400000);

  DimensionDefaults(*Angular);
  Angular->SetArrowLineWidth(100000);  // the arcs and the arrows
  Angular->SetExtensionLineWidth(100000);
  Angular->SetArrowSize(2000000);
  Angular->SetShowConstruction(1);
  Angular->SetTextGap(100000);

  DimensionDefaults(*Radial);
  Radial->SetArrowLineWidth(200000);  // the leader line and the arrow
  Radial->SetArrowSize(2000000);
  Radial->SetAngleStep(150000);
  // The template starts tied to no arc or circle, and a reset drops any it was given, so the next
  // dimension does not begin from an earlier one's shape.
  Radial->SetArc(nullptr);
  Radial->SetCircle(nullptr);

  DimensionDefaults(*Leader);
  Leader->SetArrowLineWidth(100000);  // the line, the round frame and the arrow
  Leader->SetArrowSize(2000000);
  Leader->SetPointCount(1);
  Leader->SetString("String");
  Leader->SetDotSize(400000);
  Leader->SetHeight(9000000);
  Leader->SetDot(0);
  Leader->SetShape(0);

  DimensionDefaults(*Datum);
  Datum->SetExtensionLineWidth(600000);
  Datum->SetPointCount(1);
  Datum->SetAngle(0);
  Datum->SetAutoBase(0);

  DimensionDefaults(*Baseline);
  Baseline->SetExtensionLineWidth(100000);
  Baseline->SetArrowLineWidth(150000);
  Baseline->SetArrowSize(2000000);
  Baseline->SetPointCount(3);
  Baseline->SetAngle(0);
  Baseline->SetArrowLength(3000000);

  DimensionDefaults(*Center);
  Center->SetLineWidth(200000);  // the arc takes half
  Center->SetShowCircle(1);
  Center->SetAngle(0);

  DimensionDefaults(*LinearDiameter);
  LinearDiameter->SetExtensionLineWidth(200000);
  LinearDiameter->SetArrowLineWidth(100000);
  LinearDiameter->SetArrowSize(2000000);
  // Starts at 900000, where the linear, datum, baseline and center templates start at 0.
  LinearDiameter->SetAngle(900000);
  LinearDiameter->SetArrowLength(3000000);
  LinearDiameter->SetArc(nullptr);
  LinearDiameter->SetCircle(nullptr);

  DimensionDefaults(*RadialDiameter);
  RadialDiameter->SetArrowLineWidth(100000);  // the leader line and both arrows
  RadialDiameter->SetArrowSize(2000000);
  RadialDiameter->SetAngleStep(150000);
  RadialDiameter->SetArrowLength(3000000);
  RadialDiameter->SetArc(nullptr);
  RadialDiameter->SetCircle(nullptr);
}

}  // namespace board
