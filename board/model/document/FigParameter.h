#pragma once
// The figure parameters: one template object of each kind an editor can place. A
// placement tool starts from its kind's template, and the template's property
// dialog changes what the next placed object takes. The settings holder owns one
// for the whole program; nothing stores the templates between runs. The footprint
// editor places from the text, arc, full circle, line, rectangle, polygon and pad
// templates; the track, contour and dimension templates serve the board editor.

#include <memory>

#include "board/model/footprints/Footprint.h"

namespace board {
class TPCBComponent;
class TElecPad;
class TTrack;
class TTrackSeg;
class TSigFly;
class TCopper;
class TSmartCopper;
class TBasicLine;
class TPCBBoardOutLine;
class TLinear;
class TCoordinate;
class TDimension;
class TAngular;
class TRadial;
class TLeader;
class TDatum;
class TBaseline;
class TCenter;
class TOriginal;
class TLinearDiameter;
class TRadialDiameter;
}  // namespace board

namespace board {

class TPCBfigParameter {
 public:
  // Every template, then SetDefaults.
  TPCBfigParameter();
  ~TPCBfigParameter();
  TPCBfigParameter(const TPCBfigParameter&) = delete;
  TPCBfigParameter& operator=(const TPCBfigParameter&) = delete;

  // The primitive, pad, track and contour settings (every primitive unselected, on
  // layer code 1, net 0), then SetDimensionDefaults.
  void SetDefaults();
  // Every dimension template but the origin marker on layer code 1, unlocked,
  // unselected, its arrow flag 1, with its kind's widths, sizes and settings.
  void SetDimensionDefaults();

  board::TPCBComponent& GetComponent() { return *Component; }
  // The footprint that holds the pad template (its pad-stack table).
  board::TFootprint& GetPadFootprint() { return *PadFootprint; }
  board::TPad& GetPad() { return *Pad; }
  board::TElecPad& GetPlacedPad() { return *PlacedPad; }
  board::TTrack& GetTrack() { return *Track; }
  board::TTrackSeg& GetTrackSeg(int index) { return index == 0 ? *TrackSeg1 : *TrackSeg2; }
  board::TSigFly& GetFlyingLine() { return *FlyingLine; }
  board::TCopper& GetCopper() { return *Copper; }
  board::TSmartCopper& GetSmartCopper() { return *SmartCopper; }
  board::TBasicLine& GetContourElement(int index) { return index == 0 ? *Element1 : *Element2; }
  board::TPCBBoardOutLine& GetBoardOutline() { return *BoardOutline; }
  board::TPCBText& GetText() { return *Text; }
  board::TPCBArc& GetArc() { return *Arc; }
  board::TPCBCircle& GetCircle() { return *Circle; }
  board::TPCBLine& GetLine() { return *Line; }
  board::TPCBLine& GetSecondLine() { return *SecondLine; }
  board::TPCBRectangle& GetRectangle() { return *Rectangle; }
  board::TPCBPolygon& GetPolygon() { return *Polygon; }
  board::TLinear& GetLinear() { return *Linear; }
  board::TCoordinate& GetCoordinate() { return *Coordinate; }
  board::TDimension& GetDimension() { return *Dimension; }
  board::TAngular& GetAngular() { return *Angular; }
  board::TRadial& GetRadial() { return *Radial; }
  board::TLeader& GetLeader() { return *Leader; }
  board::TDatum& GetDatum() { return *Datum; }
  board::TBaseline& GetBaseline() { return *Baseline; }
  board::TCenter& GetCenter() { return *Center; }
  board::TOriginal& GetOriginal() { return *Original; }
  board::TLinearDiameter& GetLinearDiameter() { return *LinearDiameter; }
  board::TRadialDiameter& GetRadialDiameter() { return *RadialDiameter; }

 private:
  // Created in this order, freed in the reverse; the placed pad refers to the pad
  // template, which lives in the pad footprint.
  std::unique_ptr<board::TPCBComponent> Component;
  std::unique_ptr<board::TFootprint> PadFootprint;
  board::TPad* Pad = nullptr;  // owned by PadFootprint
  std::unique_ptr<board::TElecPad> PlacedPad;
  std::unique_ptr<board::TTrack> Track;
  std::unique_ptr<board::TTrackSeg> TrackSeg1;
  std::unique_ptr<board::TTrackSeg> TrackSeg2;
  std::unique_ptr<board::TSigFly> FlyingLine;
  std::unique_ptr<board::TCopper> Copper;
  std::unique_ptr<board::TSmartCopper> SmartCopper;
  std::unique_ptr<board::TBasicLine> Element1;
  std::unique_ptr<board::TBasicLine> Element2;
  std::unique_ptr<board::TPCBBoardOutLine> BoardOutline;
  std::unique_ptr<board::TPCBText> Text;
  std::unique_ptr<board::TPCBArc> Arc;
  std::unique_ptr<board::TPCBCircle> Circle;
  std::unique_ptr<board::TPCBLine> Line;
  std::unique_ptr<board::TPCBLine> SecondLine;
  std::unique_ptr<board::TPCBRectangle> Rectangle;
  std::unique_ptr<board::TPCBPolygon> Polygon;
  std::unique_ptr<board::TLinear> Linear;
  std::unique_ptr<board::TCoordinate> Coordinate;
  std::unique_ptr<board::TDimension> Dimension;
  std::unique_ptr<board::TAngular> Angular;
  std::unique_ptr<board::TRadial> Radial;
  std::unique_ptr<board::TLeader> Leader;
  std::unique_ptr<board::TDatum> Datum;
  std::unique_ptr<board::TBaseline> Baseline;
  std::unique_ptr<board::TCenter> Center;
  std::unique_ptr<board::TOriginal> Original;
  std::unique_ptr<board::TLinearDiameter> LinearDiameter;
  std::unique_ptr<board::TRadialDiameter> RadialDiameter;
};

}  // namespace board
