#pragma once
// The values of the frame's two tool bytes: PlaceTool, the running placement,
// drawing or routing tool, and EditTool, the running edit that waits for a
// click. The frame is idle when both are 0. Inside the frame's methods the
// component tool is TPlaceTool::PlaceComponent: the method PlaceComponent hides
// the bare name.

#include <cstdint>

namespace board {

// The canvas cursor id that hides the system pointer while a tool draws its own
// cross-hair.
constexpr std::int32_t kCursorNone = -1;
// The canvas cursor id of the system arrow.
constexpr std::int32_t kCursorArrow = 0;

// Where a tool draws its rubber band: straight on the window, or on the back
// buffer that the next paint copies out.
constexpr std::uint8_t kOnWindow = 0;
constexpr std::uint8_t kOnBackBuffer = 1;

enum TPlaceTool : std::uint8_t {
  PlaceNone = 0,
  PlaceArc = 17,
  PlaceFullCircle = 18,
  PlaceLine = 20,
  PlaceFill = 22,
  PlacePolygon = 23,
  PlaceText = 24,
  PlaceSolidCircle = 25,
  PlacePad = 26,
  PlaceVia = 27,
  PlaceConnection = 29,
  RouteManual = 30,
  RouteDynamic = 31,
  // Routing whose track menu applies as it does for the two route tools.
  RouteWithTrackMenu = 35,
  PlaceComponent = 36,
  PlacePourOutline = 37,
  PlaceLinearDimension = 42,
  PlaceCoordinateDimension = 43,
  PlaceStandardDimension = 44,
  PlaceAngularDimension = 45,
  PlaceRadialDimension = 46,
  PlaceLeaderDimension = 47,
  PlaceDatumDimension = 48,
  PlaceBaselineDimension = 49,
  PlaceCenterDimension = 50,
  PlaceLinearDiameterDimension = 52,
  PlaceRadialDiameterDimension = 53,
  PlaceBoardOutline = 65,
  PlaceBoardOutlineCut = 66,
  PlaceSplitPlane = 67,
  MeasureDistance = 68,
};

inline bool IsRouteTool(std::uint8_t tool) { return tool == RouteManual || tool == RouteDynamic; }

enum TEditTool : std::uint8_t {
  EditNone = 0,
  PickCopyReference = 1,
  PasteFloating = 2,
  PasteArrayPick = 3,
  MoveSelection = 4,
  SplitTrack = 5,
  StretchTrack = 6,
  DeletePick = 8,
  ChangePick = 9,
  ZoomArea = 12,
  SpinSelection = 13,
  RotateComponentPick = 14,
  FlipComponentPick = 15,
  SelectInsideArea = 16,
  SelectOutsideArea = 17,
  ShowNetPick = 20,
  ShowComponentNetsPick = 21,
  HideNetPick = 22,
  HideComponentNetsPick = 23,
  DeselectInsideArea = 24,
  DeselectOutsideArea = 25,
  RemoveConnectionPick = 28,
  UnrouteNetPick = 29,
  UnrouteConnectionPick = 30,
  UnrouteComponentPick = 31,
  SetOriginPick = 32,
  RotateAboutPointPick = 33,
  CombineBoardPick = 34,
  CombineBoardArray = 35,
  PasteArrayFloating = 36,
  ModuleCopyPick = 38,
};

// The dimension tools, PlaceLinearDimension to PlaceRadialDiameterDimension.
constexpr bool IsDimensionTool(std::uint8_t tool) {
  return tool >= PlaceLinearDimension && tool <= PlaceRadialDiameterDimension;
}

}  // namespace board
