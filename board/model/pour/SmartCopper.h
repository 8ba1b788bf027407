#pragma once
// A copper pour: an area of copper on one copper layer, bounded by a contour the user
// draws, tied to one net and filled by the pour engine with hatch lines. The fill
// result is a list of poured pieces, each a closed contour carrying its fill lines.
//
// Class chain: TDataSmartCopper (stored fields, owned lists and contours, copying),
// TBaseSmartCopper (visibility and the driver's three work lists), TSmartCopper
// (drawing, hit tests, selection, moving, the contour builders); the engine
// TRun_SmartCopper (RunSmartCopper.h) adds no fields.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/pour/Obstacle.h"
#include "board/model/shapes/BoardOutLine.h"
#include "geometry/GeoTypes.h"

namespace board {

class TBasePan;
class TLayerStack;
struct TPickScope;
class TElecPad;
class TElecVia;
class TPCBArc;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;
class TTrackSeg;
class TVia;

// One poured piece: its region's boundary, its holes' boundaries, then its hatch lines.
class TSmallCopper : public TPCBBoardOutLine {
 public:
  TSmallCopper() = default;

  // The four flag bytes (not the aperture) and the contour. Nothing for nil.
  void Assign(const TSmallCopper* source);

  std::uint8_t GetFirstFlag() const { return FirstFlag; }
  std::uint8_t GetSecondFlag() const { return SecondFlag; }
  std::uint8_t GetConnection() const { return Connection; }
  std::int32_t GetAperture() const { return Aperture; }
  std::uint8_t GetThirdFlag() const { return ThirdFlag; }
  void SetFirstFlag(std::uint8_t value);
  void SetSecondFlag(std::uint8_t value);
  void SetConnection(std::uint8_t value);
  void SetAperture(std::int32_t value);
  void SetThirdFlag(std::uint8_t value);

  // The copper area estimate in square mils from the elements' fill directions.
  double GetCopperMeasure(std::uint8_t hatchMode) const;
  // Box selection of one piece (see TSmartCopper::SelectInBox).
  void SelectInBox(std::vector<TPCBBoardOutLine*>& hits, TRect box, std::uint8_t pass, std::uint8_t inside);

 private:
  std::uint8_t FirstFlag = 0;
  std::uint8_t SecondFlag = 0;
  std::uint8_t Connection = 0;  // 1: the driver's connection lines from pads of the net
  std::int32_t Aperture = 0;    // the Gerber writer's aperture for the piece's width
  std::uint8_t ThirdFlag = 0;
};

using TSmallCopperList = std::vector<std::unique_ptr<TSmallCopper>>;

// A holder of poured pieces that owns them.
class TCopper {
 public:
  TCopper() = default;
  void Clear();
  TSmallCopperList& GetPieces() { return Pieces; }

 private:
  TSmallCopperList Pieces;
};

class TDataSmartCopper {
 public:
  // Pour widths and grid sizes never go below this (5 mil).
  static constexpr std::int32_t kMinimumWidth = 50000;

  TDataSmartCopper() = default;
  TDataSmartCopper(const TDataSmartCopper&) = delete;
  TDataSmartCopper& operator=(const TDataSmartCopper&) = delete;
  ~TDataSmartCopper();

  // Empties both contours, frees the obstacles and pieces; options and counters stay.
  void Clear();
  void Assign(const TDataSmartCopper* source);

  std::int32_t GetTag() const { return Tag; }
  std::uint8_t GetRemapMark() const { return RemapMark; }
  std::int32_t GetColor() const { return Color; }
  const std::string& GetNetName() const { return NetName; }
  std::int32_t GetId() const { return Id; }
  std::int32_t GetTrackWidth() const { return TrackWidth; }
  std::int32_t GetLayer() const { return Layer; }
  std::int32_t GetNetId() const { return NetId; }
  std::int32_t GetGridSize() const { return GridSize; }
  double GetIslandArea() const { return IslandArea; }
  std::uint8_t GetRemoveIslands() const { return RemoveIslands; }
  std::uint8_t GetRemoveDeadCopper() const { return RemoveDeadCopper; }
  std::uint8_t GetHatchMode() const { return HatchMode; }
  std::uint8_t GetPourOverSameNet() const { return PourOverSameNet; }
  std::int32_t GetPieceCounter() const { return PieceCounter; }
  std::int32_t GetObstacleCounter() const { return ObstacleCounter; }

  void SetTag(std::int32_t value) { Tag = value; }
  void SetId(std::int32_t value);
  void SetColor(std::int32_t value);
  void SetTrackWidth(std::int32_t value);
  void SetGridSize(std::int32_t value);
  void SetLayer(std::int32_t value);
  void SetNetId(std::int32_t value);
  // Stores the name only when it differs without regard to letter case.
  void SetNetName(const std::string& value);
  void SetIslandArea(double value);
  void SetRemoveIslands(std::uint8_t value);
  void SetRemoveDeadCopper(std::uint8_t value);
  void SetHatchMode(std::uint8_t value);
  void SetPourOverSameNet(std::uint8_t value);
  void SetRemapMark(std::uint8_t value);
  void SetPieceCounter(std::int32_t value) { PieceCounter = value; }

  TPCBBoardOutLine* GetOutLine() { return &OutLine; }
  TPCBBoardOutLine* GetPourOutLine() { return &PourOutLine; }
  // Adds a copy numbered with the incremented counter.
  void AddSmallCopper(const TSmallCopper* piece);
  void AddObstacle(const TObstacle* obstacle);
  // The same for a piece or obstacle handed over whole: numbered as a copy would be,
  // without copying its elements (reading a large board).
  void AdoptSmallCopper(std::unique_ptr<TSmallCopper> piece);
  void AdoptObstacle(std::unique_ptr<TObstacle> obstacle);
  TSmallCopper* GetSmallCopper(std::int32_t index) const;
  TObstacle* GetObstacle(std::int32_t index) const;
  std::int32_t GetSmallCopperCount() const { return static_cast<std::int32_t>(Pieces.size()); }
  std::int32_t GetObstacleCount() const { return static_cast<std::int32_t>(Obstacles.size()); }
  void DeleteSmallCopper(std::int32_t number);
  void ClearSmallCoppers();
  void ClearObstacles();
  void DeleteSmallCoppers() { ClearSmallCoppers(); }
  void DeleteObstacles() { ClearObstacles(); }
  void CopyPourOutLineToOutLine();
  void CopyOutLineToPourOutLine();
  // The lists themselves, for the engine and the driver.
  TSmallCopperList& GetPieceList() { return Pieces; }
  TObstacleList& GetObstacleList() { return Obstacles; }

 protected:
  std::int32_t Tag = 0;
  std::uint8_t RemapMark = 0;       // set while the pour list moves pours between layers
  std::int32_t Color = 0;
  std::string NetName;
  std::int32_t Id = 1;
  std::int32_t TrackWidth = 100000;  // hatch line and piece contour width
  std::int32_t Layer = 1;
  std::int32_t NetId = 0;
  std::int32_t GridSize = 100000;    // distance between hatch lines
  double IslandArea = 20000.0;       // square mils
  std::uint8_t RemoveIslands = 0;
  std::uint8_t RemoveDeadCopper = 0;
  std::uint8_t HatchMode = 0;        // 0 "90 Degree", 1 "45 Degree"
  std::uint8_t PourOverSameNet = 0;
  std::int32_t PieceCounter = 0;
  std::int32_t ObstacleCounter = 0;
  TSmallCopperList Pieces;
  TObstacleList Obstacles;
  TPCBBoardOutLine OutLine;      // as the user placed and edited it
  TPCBBoardOutLine PourOutLine;  // what the fill is computed within
};

class TBaseSmartCopper : public TDataSmartCopper {
 public:
  TBaseSmartCopper() = default;
  ~TBaseSmartCopper();

  // Nothing for nil; the work lists are emptied, not copied.
  void Assign(const TBaseSmartCopper* source);
  void SetSelected(std::uint8_t value);
  // Owner ids and numbers 1..n of the contours, pieces and obstacles.
  void UpdateNumbers();
  std::uint8_t GetShown() const { return Shown; }
  void SetShown(std::uint8_t value);
  std::uint8_t GetSpareFlag() const { return SpareFlag; }
  std::int32_t GetSpareValue() const { return SpareValue; }
  std::int32_t GetDialogValue() const { return DialogValue; }
  void SetSpareFlag(std::uint8_t value) { SpareFlag = value; }
  void SetSpareValue(std::int32_t value) { SpareValue = value; }
  void SetDialogValue(std::int32_t value) { DialogValue = value; }

  void AddCheckObstacle(const TObstacle* obstacle);
  void AddRingIsland(const TObstacle* obstacle);
  void AddRingObstacle(const TObstacle* obstacle);
  void ClearWorkLists();
  // Frees this pour's work lists and moves the source's into them, leaving the
  // source's empty: how a prepared pour hands them to the copy that is filled.
  void TakeWorkLists(TBaseSmartCopper& source);
  std::int32_t GetCheckObstacleCount() const { return static_cast<std::int32_t>(CheckObstacles.size()); }
  std::int32_t GetRingIslandCount() const { return static_cast<std::int32_t>(RingIslands.size()); }
  std::int32_t GetRingObstacleCount() const { return static_cast<std::int32_t>(RingObstacles.size()); }
  TObstacle* GetCheckObstacle(std::int32_t index) const;
  TObstacle* GetRingIsland(std::int32_t index) const;
  TObstacle* GetRingObstacle(std::int32_t index) const;
  TObstacleList& GetCheckObstacleList() { return CheckObstacles; }
  TObstacleList& GetRingIslandList() { return RingIslands; }
  TObstacleList& GetRingObstacleList() { return RingObstacles; }

 protected:
  std::uint8_t SpareFlag = 0;
  std::uint8_t Shown = 1;
  TObstacleList RingIslands;     // areas enclosed by ring-shaped obstacles
  TObstacleList RingObstacles;   // the ring-shaped obstacles themselves
  TObstacleList CheckObstacles;  // each obstacle again, built 1 mil tighter, for the final check
  std::int32_t SpareValue = 0;
  std::int32_t DialogValue = 0;
};

// A pad's copper shape as the pour sees it: position, rotation (1/10000 degree),
// side (1 top) and its shape on the layer asked for (nil when it has none there).
struct TPourPadShape {
  TPoint Center{0, 0};
  std::int32_t Rotation = 0;
  std::uint8_t Side = 1;
  const TBasePan* Pan = nullptr;
};

// A placed pad's copper shape on a layer: its position, rotation, side and the shape
// its footprint pad has there for that side. The layer stack decides where a
// bottom-side pad's layers lie and which mid layers are in use; without one the
// drawing context's is read.
TPourPadShape PourPadShapeOf(const TElecPad& pad, std::int32_t layer, const TLayerStack* stack = nullptr);

class TSmartCopper : public TBaseSmartCopper {
 public:
  TSmartCopper() = default;

  void Draw(std::uint8_t mode, std::uint8_t skipSelected);
  // The display mode the pours' copper is drawn in now, by the drawing context's
  // draw mode: dmDraft (each piece's outline with a one-pixel pen, its hatch
  // lines left out: TPCBBoardOutLine::DraftShownEnd) while it holds Draft for
  // pours, else dmFinal. Pours it hides are not drawn at all (PrepareDraw).
  static std::uint8_t DisplayMode();
  // Draw's first step: false when the pour draws nothing now (hidden, its layer
  // shut, pours hidden by the draw mode); else its colour, which it also keeps.
  bool PrepareDraw(TColorValue& colour);
  // Draw's step for one piece (an index below the piece count), or for the pour
  // outline when the pour has no pieces (index -1), in the prepared colour.
  void DrawPiece(std::int32_t index, std::uint8_t mode, std::uint8_t skipSelected, TColorValue colour);
  // Only the elements first .. first + count - 1 of that piece or outline.
  void DrawPieceElements(std::int32_t index, std::int32_t first, std::int32_t count, std::uint8_t mode,
                         std::uint8_t skipSelected, TColorValue colour);
  // Moves the outline, the pour outline and every piece; obstacles stay.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // With a scope only the pieces it names are visited (the outlines always). A
  // piece that loses the selection is not drawn: the caller redraws its area.
  // With piecesMissed no piece is hit (something else lies over it at the
  // point): each takes the click as a miss.
  void SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance, std::vector<TPCBBoardOutLine*>& hits,
                std::vector<TPCBBoardOutLine*>& pieceHits, std::uint8_t toggle, const TPickScope* scope = nullptr,
                bool piecesMissed = false);
  void SelectInBox(std::vector<TPCBBoardOutLine*>& pieces, std::vector<TPCBBoardOutLine*>& hits, std::uint8_t force,
                   std::uint8_t pass, std::uint8_t inside, TRect box);

  // Contours of copper shapes; each a new obstacle the caller frees, or nil.
  // A pad's or via's shape on a layer grown by the clearance; nil without a shape of
  // positive size there.
  static std::unique_ptr<TObstacle> MakePadOutLine(const TElecPad* pad, std::int32_t layer, std::int32_t clearance,
                                                   const TLayerStack* stack = nullptr);
  static std::unique_ptr<TObstacle> MakePadOutLine(const TPourPadShape* pad, std::int32_t clearance);
  static std::unique_ptr<TObstacle> MakeViaOutLine(const TElecVia* via, std::int32_t layer, std::int32_t clearance);
  static std::unique_ptr<TObstacle> MakeViaOutLine(const TVia* via, TPoint center, std::int32_t layer,
                                                   std::int32_t clearance);
  static std::unique_ptr<TObstacle> MakeArcOutLine(const TPCBArc* arc);
  static std::unique_ptr<TObstacle> MakeCircleOutLine(const TPCBCircle* circle);
  static std::unique_ptr<TObstacle> MakeLineOutLine(const TPCBLine* line);
  static std::unique_ptr<TObstacle> MakeRectangleOutLine(const TPCBRectangle* rectangle);
  static std::unique_ptr<TObstacle> MakePolygonOutLine(const TPCBPolygon* polygon);
  // A track segment's centre line: its ends and arc data, counter-clockwise. A
  // segment's arc runs from its first end to its second.
  static std::unique_ptr<TObstacle> MakeTrackSegOutLine(const TTrackSeg* segment);
  static std::unique_ptr<TObstacle> MakeTrackSegOutLine(const TBasicLine* segment);
};

}  // namespace board
