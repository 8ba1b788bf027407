/*
 * Holds the data of a copper pour, draws and selects it, and turns pads, vias, tracks and plain
 * shapes into obstacle contours. A pour keeps two outlines, its poured pieces and its obstacles;
 * changing its id, colour or width also changes contours it owns. Drawing runs from Draw through
 * PrepareDraw, which decides on visibility and colour, to DrawPieceElements, where figures kept
 * from an earlier drawing can be used again. Selection follows the filter in the shared
 * DrawingContext, the outline first and then, while nothing was hit, the pieces. The functions
 * that make outlines return new obstacles, or null for missing input.
 */
#include "board/model/pour/SmartCopper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "board/model/ModelHelpers.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/KeptDrawing.h"
#include "board/model/nets/PickScope.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/pads/BasePan.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pour/ClickRule.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"
#include "platform/Texts.h"

namespace board {

using platform::Extended;

namespace {

std::int32_t CopperSurfaceHeight() {
  const TSchPCBView* view = DrawingContext.CurrentView;
  return view != nullptr ? view->GetClientHeight() : 0;
}

bool CopperBoxWithin(const TRect& outer, const TRect& inner) {
  return IsBoxIncludeAnotherBox(outer.Left, outer.Top, outer.Right, outer.Bottom, inner.Left, inner.Top, inner.Right,
                                inner.Bottom, 1) == 1;
}

void Redraw(TPCBBoardOutLine& contour, std::uint8_t mode, std::uint8_t display = dmFinal) {
  contour.Draw(mode, 1, 0, display);
}

// Whether a run of a piece's elements may draw into the strip window of an
// area redraw: the box of the elements' ends (an arc's whole circle) grown by
// more than DrawContourElement grows each element's before it culls it. False
// only when that draw would leave every element of the run out, so the run is
// passed over without visiting each element's drawing.
bool RunMeetsStrip(const TSmallCopper& piece, std::int32_t first, std::int32_t count) {
  const TSchPCBView* view = DrawingContext.CurrentView;
  // Without a view, or with a scale that is not above zero, the margin below cannot be worked out,
  // so the run is drawn rather than wrongly left out.
  if (view == nullptr || !(view->GetScaleY() > 0)) return true;
  // The sum is taken in 64 bits, for first plus count can pass the 32-bit range; a negative count
  // becomes an empty run.
  const std::int64_t end = std::min<std::int64_t>(std::int64_t{first} + std::max(count, 0), piece.GetLineCount());
  std::int64_t left = INT64_MAX, right = INT64_MIN, bottom = INT64_MAX, top = INT64_MIN;
  for (std::int64_t i = std::max(first, 0); i < end; ++i) {
    const TBasicLine& e = *piece.GetLine(static_cast<std::int32_t>(i));
    if (e.GetIsArc() == 1) {
      const TPoint c = e.GetCenterPoint();
      const std::int64_t r = e.GetRadius();
      left = std::min(left, c.X - r);
      right = std::max(right, c.X + r);
      bottom = std::min(bottom, c.Y - r);
      top = std::max(top, c.Y + r);
    } else {
      for (const TPoint p : {e.GetStartPoint(), e.GetEndPoint()}) {
        left = std::min<std::int64_t>(left, p.X);
        right = std::max<std::int64_t>(right, p.X);
        bottom = std::min<std::int64_t>(bottom, p.Y);
        top = std::max<std::int64_t>(top, p.Y);
      }
    }
  }
  // The limits still hold their starting values when the run has no elements, and such a run meets
  // nothing.
  if (left > right) return false;
  // Half the line width, 8 divided by the scale and rounded up, and 2 more: width 100 at scale 0.5
  // gives 50 + 16 + 2 = 68.
  const std::int64_t grow = std::abs(std::int64_t{piece.GetLineWidth()}) / 2 +
                            static_cast<std::int64_t>(std::ceil(8.0 / view->GetScaleY())) + 2;
  // The box goes in as left, top, right, bottom, with top the larger Y; clamping keeps the grown
  // coordinates from wrapping.
  return IsBoxInView({platform::ClampToInt32(left - grow), platform::ClampToInt32(top + grow),
                      platform::ClampToInt32(right + grow), platform::ClampToInt32(bottom - grow)});
}

// The key of a run of a piece's elements drawn now in the pour's colour (as
// DrawRangeInColor draws them, unmirrored): the piece and the run, every value
// of each element its drawing reads, the contour's width, the step's
// arguments and the drawing context.
TRecordingKey PieceRunKey(const TSmallCopper& piece, std::int32_t first, std::int32_t count, std::uint8_t mode,
                          std::uint8_t skipSelected, TColorValue colour, std::uint8_t overlay, std::uint8_t display) {
  // A property that comes to affect the drawing of a run must be added here too, or kept figures
  // would be replayed for a piece that has changed.
  TDrawingDigest digest;
  const std::int32_t end =
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{first} + std::max(count, 0), piece.GetLineCount()));
  digest.Add(static_cast<std::uint64_t>(end));
  digest.Add(static_cast<std::uint32_t>(piece.GetLineWidth()));
  digest.Add((std::uint64_t{display} << 24) | (std::uint64_t{mode} << 16) | (std::uint64_t{skipSelected} << 8) |
             overlay);
  // A draft drawing shows the outline alone: the elements before where it ends.
  if (display == dmDraft) digest.Add(static_cast<std::uint64_t>(std::min(piece.DraftShownEnd(end), end)));
  digest.Add(static_cast<std::uint32_t>(colour));
  for (std::int32_t i = std::max(first, 0); i < end; ++i) {
    const TBasicLine& e = *piece.GetLine(i);
    digest.Add(e.GetStartPoint());
    digest.Add(e.GetEndPoint());
    digest.Add(e.GetCenterPoint());
    digest.Add((std::uint64_t{static_cast<std::uint32_t>(e.GetRadius())} << 32) |
               (std::uint64_t{e.GetIsArc()} << 24) | (std::uint64_t{e.GetArcDirection()} << 16) |
               (std::uint64_t{e.GetUsed()} << 8) | (std::uint64_t{e.GetVisible()} << 4) | e.GetSelected());
  }
  AddDrawingContext(digest);
  // The piece's address is part of the key, which keeps the runs of two pieces apart even when
  // their elements are equal.
  return {&piece, first, count, digest.Value()};
}

void DeselectCopperContour(TPCBBoardOutLine& contour, std::uint8_t display = dmFinal) {
  // The flag is cleared before the redraw, so that the contour is drawn unselected.
  contour.SetSelected(0);
  Redraw(contour, 1, display);
  contour.RefreshScreenArea(CopperSurfaceHeight());
}

// Box selection of one contour by the pour's rule; answers whether it had a box.
bool SelectContourInBox(TPCBBoardOutLine& contour, std::vector<TPCBBoardOutLine*>& hits, TRect box, std::uint8_t pass,
                        std::uint8_t inside, std::uint8_t display = dmFinal) {
  TRect own{};
  if (contour.GetLineCount() == 0 || !contour.GetBoundRect(own)) return false;
  const bool within = CopperBoxWithin(box, own);
  // With `inside` 1 a contour is taken when its bounds lie wholly in the box, otherwise when they
  // do not. Pass 1 builds the selection: it selects what is taken and deselects a selected contour
  // that is not. Another pass only takes away, deselecting what is taken, and adds nothing to
  // `hits`.
  const bool taken = inside == 1 ? within : !within;
  if (pass == 1) {
    if (taken) {
      contour.SetSelected(1);
      Redraw(contour, 0, display);
      hits.push_back(&contour);
    } else if (contour.GetSelected() == 1) {
      DeselectCopperContour(contour, display);
    }
  } else if (taken && contour.GetSelected() == 1) {
    DeselectCopperContour(contour, display);
  }
  return true;
}

using pour::ContourElement;


// Four quarter arcs through the given circle points in order, back to the first.
void AppendQuarterCircle(TObstacle& contour, TPoint c, std::int32_t r, const TPoint (&through)[4], std::uint8_t direction) {
  for (int i = 0; i < 4; ++i) {
    // The index wraps at four, so the last arc ends on the very point where the first begins and
    // the contour closes exactly.
    const TBasicLine arc = ContourElement(through[i], through[(i + 1) % 4], 1, c, r, direction);
    contour.AddLine(&arc);
  }
}

void AppendChain(TObstacle& contour, const std::vector<TPoint>& points) {
  // The last side runs back to the first point, so callers pass each corner once. An empty list
  // adds nothing.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TBasicLine side = ContourElement(points[i], points[(i + 1) % points.size()]);
    contour.AddLine(&side);
  }
}

TPoint CopperRotated(TPoint p, TPoint about, double angle) {
  TPoint result{0, 0};
  RotatePoint(&result, p.X, p.Y, about.X, about.Y, angle);
  return result;
}

TPoint Placed(TPoint p, const TPourPadShape& pad) {
  // Rotation counts in ten-thousandths, so 900000 turns by 90.0. The turn comes before the
  // mirroring about the pad's centre; in the other order a turned pad on a side other than 1 would
  // lean the wrong way.
  TPoint turned = CopperRotated(p, pad.Center, static_cast<double>(pad.Rotation) / 10000.0);
  if (pad.Side != 1) FlipPoint(&turned, turned.X, turned.Y, pad.Center.X, pad.Center.Y);
  return turned;
}

std::unique_ptr<TObstacle> RoundOutline(TPoint c, std::int32_t r) {
  auto obstacle = std::make_unique<TObstacle>();
  // From the right the points go to the lowest Y, the left and the highest Y, which is clockwise
  // with Y upwards and matches the direction passed with them.
  const TPoint through[4] = {{c.X + r, c.Y}, {c.X, c.Y - r}, {c.X - r, c.Y}, {c.X, c.Y + r}};
  AppendQuarterCircle(*obstacle, c, r, through, TDataBasicLine::kClockwise);
  obstacle->UpdateBox();
  return obstacle;
}

}  // namespace

namespace pour {

// Returns true only for a fresh selection, which SelectAt uses to select the poured outline along
// with it. A contour that stays selected is still listed but not drawn again.
bool ApplyClick(TPCBBoardOutLine& contour, TClickAction action, std::vector<TPCBBoardOutLine*>& list,
                std::uint8_t display) {
  switch (action) {
    case TClickAction::kSelect:
      contour.SetSelected(1);
      Redraw(contour, 0, display);
      list.push_back(&contour);
      return true;
    case TClickAction::kDeselect:
      DeselectCopperContour(contour, display);
      return false;
    case TClickAction::kKeepListed:
      list.push_back(&contour);
      return false;
    case TClickAction::kNothing:
      return false;
  }
  return false;
}

}  // namespace pour

void TSmallCopper::Assign(const TSmallCopper* source) {
  if (source == nullptr || source == this) return;
  FirstFlag = source->FirstFlag;
  SecondFlag = source->SecondFlag;
  Connection = source->Connection;
  ThirdFlag = source->ThirdFlag;
  TPCBBoardOutLine::Assign(source);
}

void TSmallCopper::SetFirstFlag(std::uint8_t value) { StoreChanged(FirstFlag, value); }
void TSmallCopper::SetSecondFlag(std::uint8_t value) { StoreChanged(SecondFlag, value); }
void TSmallCopper::SetConnection(std::uint8_t value) { StoreChanged(Connection, value); }
void TSmallCopper::SetAperture(std::int32_t value) { StoreChanged(Aperture, value); }
void TSmallCopper::SetThirdFlag(std::uint8_t value) { StoreChanged(ThirdFlag, value); }

// Adds width times length for the lines of each of the two fill directions and returns the larger
// sum; arcs and lines with another fill direction count for nothing. Values are divided by 10000,
// so a line of width 100000 and length 200000 adds 10 x 20 = 200.
double TSmallCopper::GetCopperMeasure(std::uint8_t hatchMode) const {
  if (GetLineCount() == 0) return 0;
  const Extended w = static_cast<Extended>(GetLineWidth()) / 10000;
  Extended alongY = 0, alongX = 0;
  for (std::int32_t i = 0; i < GetLineCount(); ++i) {
    const TBasicLine& line = *GetLine(i);
    if (line.GetIsArc() == 1) continue;
    const Extended dy = std::fabs(static_cast<Extended>(line.GetStartPoint().Y) - line.GetEndPoint().Y);
    const Extended dx = std::fabs(static_cast<Extended>(line.GetStartPoint().X) - line.GetEndPoint().X);
    // In hatch mode 1 the lines are taken as lying at 45 degrees, where the length is the Y
    // difference times the root of two: 200000 gives 20 x 1.414 = 28.28. Both directions can use
    // dy, since dx and dy are equal on such a line.
    const Extended diagonal = dy * 1.414L / 10000;
    if (line.GetFillDirection() == 1) alongY += w * (hatchMode == 1 ? diagonal : dy / 10000);
    if (line.GetFillDirection() == 2) alongX += w * (hatchMode == 1 ? diagonal : dx / 10000);
  }
  // The sums are compared after rounding: 200.4 against 200.3 is a tie, and a tie returns the
  // second sum, 200.3.
  return static_cast<double>(platform::Round(alongY) > platform::Round(alongX) ? alongY : alongX);
}

void TSmallCopper::SelectInBox(std::vector<TPCBBoardOutLine*>& hits, TRect box, std::uint8_t pass, std::uint8_t inside) {
  SelectContourInBox(*this, hits, box, pass, inside, TSmartCopper::DisplayMode());
}

void TCopper::Clear() { FreeEntriesLastToFirst(Pieces); }

TDataSmartCopper::~TDataSmartCopper() { Clear(); }

void TDataSmartCopper::Clear() {
  OutLine.ClearAndFree();
  PourOutLine.ClearAndFree();
  ClearObstacles();
  ClearSmallCoppers();
}

void TDataSmartCopper::Assign(const TDataSmartCopper* source) {
  if (source == nullptr || source == this) return;
  Clear();
  Id = source->Id;
  Tag = source->Tag;
  Color = source->Color;
  Layer = source->Layer;
  NetId = source->NetId;
  TrackWidth = source->TrackWidth;
  GridSize = source->GridSize;
  IslandArea = source->IslandArea;
  RemoveIslands = source->RemoveIslands;
  RemoveDeadCopper = source->RemoveDeadCopper;
  HatchMode = source->HatchMode;
  PourOverSameNet = source->PourOverSameNet;
  if (!source->NetName.empty()) NetName = source->NetName;
  OutLine.Assign(&source->OutLine);
  PourOutLine.Assign(&source->PourOutLine);
  for (const auto& obstacle : source->Obstacles) AddObstacle(obstacle.get());
  for (const auto& piece : source->Pieces) AddSmallCopper(piece.get());
  RemapMark = source->RemapMark;
  // AddObstacle and AddSmallCopper advance the counters, so the source's values are put in only
  // after the copying.
  PieceCounter = source->PieceCounter;
  ObstacleCounter = source->ObstacleCounter;
}

void TDataSmartCopper::SetId(std::int32_t value) {
  // The outlines and pieces name their pour even when the id was already this
  // value (a new pour starts with id 1 and outlines owned by 0).
  Id = value;
  OutLine.SetOwnerId(value);
  PourOutLine.SetOwnerId(value);
  for (auto& piece : Pieces) piece->SetOwnerId(value);
}

void TDataSmartCopper::SetColor(std::int32_t value) {
  Color = value;
  const auto colour = static_cast<TColorValue>(value);
  OutLine.SetColor(colour);
  PourOutLine.SetColor(colour);
  for (auto& piece : Pieces) piece->SetColor(colour);
  for (auto& obstacle : Obstacles) obstacle->SetColor(colour);
}

void TDataSmartCopper::SetTrackWidth(std::int32_t value) {
  // The stored width, raised to the minimum where needed, is what goes out to the contours. It
  // goes out even when the value is unchanged, so contours added since the last call get it too.
  if (value != TrackWidth) TrackWidth = std::max(value, kMinimumWidth);
  OutLine.SetLineWidth(TrackWidth);
  PourOutLine.SetLineWidth(TrackWidth);
  for (auto& obstacle : Obstacles) obstacle->SetWidthAll(TrackWidth);
  for (auto& piece : Pieces) piece->SetLineWidth(TrackWidth);
}

void TDataSmartCopper::SetGridSize(std::int32_t value) {
  if (value != GridSize) GridSize = std::max(value, kMinimumWidth);
}

void TDataSmartCopper::SetLayer(std::int32_t value) { StoreChanged(Layer, value); }
void TDataSmartCopper::SetNetId(std::int32_t value) { StoreChanged(NetId, value); }

void TDataSmartCopper::SetNetName(const std::string& value) {
  if (!platform::SameText(NetName, value)) NetName = value;
}

void TDataSmartCopper::SetIslandArea(double value) { StoreChanged(IslandArea, value); }
void TDataSmartCopper::SetRemoveIslands(std::uint8_t value) { StoreChanged(RemoveIslands, value); }
void TDataSmartCopper::SetRemoveDeadCopper(std::uint8_t value) { StoreChanged(RemoveDeadCopper, value); }
void TDataSmartCopper::SetHatchMode(std::uint8_t value) { StoreChanged(HatchMode, value); }
void TDataSmartCopper::SetPourOverSameNet(std::uint8_t value) { StoreChanged(PourOverSameNet, value); }
void TDataSmartCopper::SetRemapMark(std::uint8_t value) { StoreChanged(RemapMark, value); }

void TDataSmartCopper::AddSmallCopper(const TSmallCopper* piece) {
  if (piece == nullptr) return;
  auto copy = std::make_unique<TSmallCopper>();
  copy->Assign(piece);
  AdoptSmallCopper(std::move(copy));
}

// Takes ownership of the piece and numbers it from the counter. Deleting a piece does not lower
// the counter, so its number does not come back: after 1, 2, 3 with 2 deleted, the next piece gets
// 4.
void TDataSmartCopper::AdoptSmallCopper(std::unique_ptr<TSmallCopper> piece) {
  if (piece == nullptr) return;
  ++PieceCounter;
  piece->SetOutlineNumber(PieceCounter);
  Pieces.push_back(std::move(piece));
}

void TDataSmartCopper::AddObstacle(const TObstacle* obstacle) {
  if (obstacle == nullptr) return;
  auto copy = std::make_unique<TObstacle>();
  copy->Assign(obstacle);
  AdoptObstacle(std::move(copy));
}

void TDataSmartCopper::AdoptObstacle(std::unique_ptr<TObstacle> obstacle) {
  if (obstacle == nullptr) return;
  ++ObstacleCounter;
  obstacle->SetOutlineNumber(ObstacleCounter);
  Obstacles.push_back(std::move(obstacle));
}

TSmallCopper* TDataSmartCopper::GetSmallCopper(std::int32_t index) const {
  return index >= 0 && index < GetSmallCopperCount() ? Pieces[static_cast<std::size_t>(index)].get() : nullptr;
}

TObstacle* TDataSmartCopper::GetObstacle(std::int32_t index) const {
  return index >= 0 && index < GetObstacleCount() ? Obstacles[static_cast<std::size_t>(index)].get() : nullptr;
}

// Goes by outline number, not by position; the first match is removed and an unknown number
// changes nothing. The other pieces keep their numbers until UpdateNumbers closes the gap.
void TDataSmartCopper::DeleteSmallCopper(std::int32_t number) {
  for (auto it = Pieces.begin(); it != Pieces.end(); ++it) {
    if ((*it)->GetOutlineNumber() == number) {
      Pieces.erase(it);
      return;
    }
  }
}

void TDataSmartCopper::ClearSmallCoppers() { FreeEntriesLastToFirst(Pieces); }
void TDataSmartCopper::ClearObstacles() { FreeEntriesLastToFirst(Obstacles); }
void TDataSmartCopper::CopyPourOutLineToOutLine() { OutLine.Assign(&PourOutLine); }
void TDataSmartCopper::CopyOutLineToPourOutLine() { PourOutLine.Assign(&OutLine); }

TBaseSmartCopper::~TBaseSmartCopper() { ClearWorkLists(); }

void TBaseSmartCopper::Assign(const TBaseSmartCopper* source) {
  if (source == nullptr || source == this) return;
  // The pour's own work lists are emptied and the source's are not copied; TakeWorkLists is the
  // way to move those.
  ClearWorkLists();
  TDataSmartCopper::Assign(source);
  SpareFlag = source->SpareFlag;
  Shown = source->Shown;
  SpareValue = source->SpareValue;
  DialogValue = source->DialogValue;
}

void TBaseSmartCopper::SetSelected(std::uint8_t value) {
  OutLine.SetSelected(value);
  PourOutLine.SetSelected(value);
  for (auto& piece : Pieces) piece->SetSelected(value);
  for (auto& obstacle : Obstacles) obstacle->SetSelectedAll(value);
}

// Numbers the pieces and obstacles from 1 in list order and names this pour as their owner. The
// counters stay as they are: with 3 pieces left and the counter at 5, the pieces become 1 to 3 and
// the next one added gets 6.
void TBaseSmartCopper::UpdateNumbers() {
  OutLine.SetOwnerId(Id);
  PourOutLine.SetOwnerId(Id);
  for (std::size_t i = 0; i < Pieces.size(); ++i) {
    Pieces[i]->SetOwnerId(Id);
    Pieces[i]->SetOutlineNumber(static_cast<std::int32_t>(i + 1));
  }
  for (std::size_t i = 0; i < Obstacles.size(); ++i) {
    Obstacles[i]->SetOutlineNumber(static_cast<std::int32_t>(i + 1));
    Obstacles[i]->SetOwnerId(Id);
  }
}

void TBaseSmartCopper::SetShown(std::uint8_t value) { StoreChanged(Shown, value); }

namespace {
void AppendCopy(TObstacleList& list, const TObstacle* obstacle) {
  if (obstacle == nullptr) return;
  auto copy = std::make_unique<TObstacle>();
  copy->Assign(obstacle);
  list.push_back(std::move(copy));
}

TObstacle* ItemOf(const TObstacleList& list, std::int32_t index) {
  return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                                      : nullptr;
}
}  // namespace

void TBaseSmartCopper::AddCheckObstacle(const TObstacle* obstacle) { AppendCopy(CheckObstacles, obstacle); }
void TBaseSmartCopper::AddRingIsland(const TObstacle* obstacle) { AppendCopy(RingIslands, obstacle); }
void TBaseSmartCopper::AddRingObstacle(const TObstacle* obstacle) { AppendCopy(RingObstacles, obstacle); }

void TBaseSmartCopper::ClearWorkLists() {
  FreeEntriesLastToFirst(RingIslands);
  FreeEntriesLastToFirst(RingObstacles);
  FreeEntriesLastToFirst(CheckObstacles);
}

void TBaseSmartCopper::TakeWorkLists(TBaseSmartCopper& source) {
  // Without this check the next call would empty the very lists that are to be taken.
  if (&source == this) return;
  ClearWorkLists();
  // The exchange leaves the source with empty lists, so each obstacle has one owner; the obstacles
  // themselves stay where they are in memory.
  RingIslands = std::exchange(source.RingIslands, {});
  RingObstacles = std::exchange(source.RingObstacles, {});
  CheckObstacles = std::exchange(source.CheckObstacles, {});
}

TObstacle* TBaseSmartCopper::GetCheckObstacle(std::int32_t index) const { return ItemOf(CheckObstacles, index); }
TObstacle* TBaseSmartCopper::GetRingIsland(std::int32_t index) const { return ItemOf(RingIslands, index); }
TObstacle* TBaseSmartCopper::GetRingObstacle(std::int32_t index) const { return ItemOf(RingObstacles, index); }

std::uint8_t TSmartCopper::DisplayMode() {
  const TPCBDrawMode* drawMode = DrawingContext.CurrentDrawMode;
  return drawMode != nullptr && drawMode->GetSmartCopperMode() == dmDraft ? dmDraft : dmFinal;
}

// Must succeed before a piece is drawn. A pour not shown, a missing, invisible or disabled layer,
// or copper mode 2 answers false and leaves `colour` as it was. On success the colour is also
// stored in the pour and its contours, so drawing changes state.
bool TSmartCopper::PrepareDraw(TColorValue& colour) {
  if (Shown != 1) return false;
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const TLayer* layer = stack != nullptr ? stack->GetLayer(Layer) : nullptr;
  if (layer == nullptr || layer->GetVisible() != 1 || layer->GetEnabled() != 1) return false;
  const TPCBDrawMode* drawMode = DrawingContext.CurrentDrawMode;
  if (drawMode != nullptr && drawMode->GetSmartCopperMode() == 2) return false;
  const TPCBsystemColor* colors = DrawingContext.CurrentColors;
  colour = colors != nullptr && colors->GetCopperColorEnable() == 1 ? colors->GetCopperColor() : layer->GetColor();
  SetColor(static_cast<std::int32_t>(colour));
  return true;
}

void TSmartCopper::DrawPiece(std::int32_t index, std::uint8_t mode, std::uint8_t skipSelected, TColorValue colour) {
  // A negative index stands for the poured outline; any other must lie within Pieces, for it is
  // not checked here.
  const TPCBBoardOutLine& contour = index >= 0 ? *Pieces[static_cast<std::size_t>(index)] : PourOutLine;
  DrawPieceElements(index, 0, contour.GetLineCount(), mode, skipSelected, colour);
}

void TSmartCopper::DrawPieceElements(std::int32_t index, std::int32_t first, std::int32_t count, std::uint8_t mode,
                                     std::uint8_t skipSelected, TColorValue colour) {
  // Recorded with the objects of the current layer only when the pour is on
  // it: a pour of another layer lies under the current layer's objects and
  // under what is drawn after the pours (components, their texts).
  const std::uint8_t overlay = OverlayOf(Layer);
  const std::uint8_t display = DisplayMode();
  if (index >= 0) {
    const TSmallCopper& piece = *Pieces[static_cast<std::size_t>(index)];
    // A run left out here is neither looked up nor recorded, so no recording is made of a run that
    // the strip cuts off entirely.
    if (DrawingContext.StripMode == 1 && !RunMeetsStrip(piece, first, count)) return;
    if (!DrawKeeping()) {
      piece.DrawRangeInColor(first, count, mode, 1, skipSelected, colour, 0, overlay, display);
      return;
    }
    // A piece's drawing is the most of a board's: the figures of a run drawn
    // before are appended again while nothing they came from changed.
    const TRecordingKey key = PieceRunKey(piece, first, count, mode, skipSelected, colour, overlay, display);
    if (ReplayKeptFigures(key)) return;
    // The capture is opened before the drawing and kept after it, so that the figures added in
    // between are filed under this key.
    TFigureCapture capture(key);
    piece.DrawRangeInColor(first, count, mode, 1, skipSelected, colour, 0, overlay, display);
    capture.Keep();
    return;
  }
  // The poured outline is what appears while the pour has no pieces, so it takes on the selection
  // of the outline.
  PourOutLine.SetSelected(OutLine.GetSelected());
  PourOutLine.DrawRangeInColor(first, count, mode, 1, skipSelected, colour, 0, overlay, display);
}

void TSmartCopper::Draw(std::uint8_t mode, std::uint8_t skipSelected) {
  TColorValue colour = 0;
  if (!PrepareDraw(colour)) return;
  // A pour without pieces still shows on the board, by its poured outline.
  if (Pieces.empty()) {
    DrawPiece(-1, mode, skipSelected, colour);
    return;
  }
  for (std::size_t i = 0; i < Pieces.size(); ++i) DrawPiece(static_cast<std::int32_t>(i), mode, skipSelected, colour);
}

void TSmartCopper::MoveBy(std::int32_t dx, std::int32_t dy) {
  OutLine.MoveBy(dx, dy);
  PourOutLine.MoveBy(dx, dy);
  for (auto& piece : Pieces) piece->MoveBy(dx, dy);
}

void TSmartCopper::SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance,
                            std::vector<TPCBBoardOutLine*>& hits, std::vector<TPCBBoardOutLine*>& pieceHits,
                            std::uint8_t toggle, const TPickScope* scope, bool piecesMissed) {
  if (Shown != 1) return;
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  // The sum is formed in 64 bits and clamped, so a large tolerance cannot wrap to a negative
  // reach.
  const std::int32_t reach = platform::ClampToInt32(static_cast<std::int64_t>(tolerance) + TrackWidth);
  auto click = [&](TPCBBoardOutLine& contour, std::vector<TPCBBoardOutLine*>& list, bool isOutline) {
    // `piecesMissed` lets a caller that knows the point misses the pieces spare their hit tests.
    // The click still goes through ClickAction as a miss, because a miss has an action of its own
    // to decide.
    const bool hit = (isOutline || !piecesMissed) && contour.HitTest(point, reach);
    const pour::TClickAction action = pour::ClickAction(mode, toggle, hit, contour.GetSelected() == 1);
    // A deselected piece only loses its flag: drawn alone it would lie over
    // everything a whole redraw draws after the pours (pads, components, flying
    // lines). The caller redraws the pieces' areas in the board's order.
    if (!isOutline && action == pour::TClickAction::kDeselect) {
      contour.SetSelected(0);
      return;
    }
    const bool selected = pour::ApplyClick(contour, action, list, isOutline ? dmFinal : DisplayMode());
    if (selected && isOutline) {
      // The two outlines act as one when selected, so the poured outline follows and is redrawn
      // too.
      PourOutLine.SetSelected(1);
      Redraw(PourOutLine, 0);
    }
  };
  // The outline goes first, and the pieces are asked only while `hits` is empty. The list is the
  // caller's, so a hit already in it from before also holds the pieces back. Without a filter
  // nothing can be selected.
  if (filter != nullptr && filter->GetShapeEn() == 1) click(OutLine, hits, true);
  if (hits.empty() && filter != nullptr && filter->GetCopperEn() == 1) {
    // A piece the scope leaves out is neither hit nor selected: its click does nothing.
    for (auto& piece : Pieces)
      if (scope == nullptr || scope->Visits(piece.get())) click(*piece, pieceHits, false);
  }
}

void TSmartCopper::SelectInBox(std::vector<TPCBBoardOutLine*>& pieces, std::vector<TPCBBoardOutLine*>& hits,
                               std::uint8_t force, std::uint8_t pass, std::uint8_t inside, TRect box) {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  // `force` tests the outline even when the filter leaves shapes out or there is no filter; the
  // pieces still need the filter's consent and an empty `hits`.
  if (force == 1 || (filter != nullptr && filter->GetShapeEn() == 1)) {
    SelectContourInBox(OutLine, hits, box, pass, inside);
  }
  if (hits.empty() && filter != nullptr && filter->GetCopperEn() == 1) {
    for (auto& piece : Pieces) piece->SelectInBox(pieces, box, pass, inside);
  }
}

TPourPadShape PourPadShapeOf(const TElecPad& pad, std::int32_t layer, const TLayerStack* stack) {
  // A given stack takes part in finding the pan; without one the pad is asked by the layer number
  // alone.
  return TPourPadShape{pad.GetPosition(), pad.GetRotation(), pad.GetSide(),
                       stack != nullptr ? pad.GetLayerPan(layer, *stack) : pad.GetLayerPan(layer)};
}

std::unique_ptr<TObstacle> TSmartCopper::MakePadOutLine(const TElecPad* pad, std::int32_t layer,
                                                        std::int32_t clearance, const TLayerStack* stack) {
  if (pad == nullptr) return nullptr;
  const TPourPadShape shape = PourPadShapeOf(*pad, layer, stack);
  return MakePadOutLine(&shape, clearance);
}

// Builds the pad's contour grown by the clearance: four sides for a rectangular pan, a circle for
// equal sizes, and otherwise two straight sides joined by round ends. A missing pan or a size of
// zero or less gives null, so callers must check.
std::unique_ptr<TObstacle> TSmartCopper::MakePadOutLine(const TPourPadShape* pad, std::int32_t clearance) {
  if (pad == nullptr || pad->Pan == nullptr) return nullptr;
  const std::int32_t sx = pad->Pan->GetXSize(), sy = pad->Pan->GetYSize();
  if (sx <= 0 || sy <= 0) return nullptr;
  const TPoint c = pad->Center;
  if (pad->Pan->GetShape() == kPanRectangle) {
    // The clearance counts on both sides: size 600 with clearance 100 gives (600 + 200) / 2 = 400
    // from the centre to a side. The corners are grown first and then placed, so the margin turns
    // with the pad.
    const std::int32_t x = pour::RoundCoord((static_cast<Extended>(sx) + 2.0L * clearance) / 2);
    const std::int32_t y = pour::RoundCoord((static_cast<Extended>(sy) + 2.0L * clearance) / 2);
    std::vector<TPoint> corners = {{c.X - x, c.Y + y}, {c.X + x, c.Y + y}, {c.X + x, c.Y - y}, {c.X - x, c.Y - y}};
    for (TPoint& corner : corners) corner = Placed(corner, *pad);
    auto obstacle = std::make_unique<TObstacle>();
    AppendChain(*obstacle, corners);
    return obstacle;
  }
  if (sx == sy) {
    // A circle looks the same when turned or mirrored about its centre, so neither is applied.
    return RoundOutline(c, static_cast<std::int32_t>(platform::Half64(static_cast<std::int64_t>(sx) + 2LL * clearance)));
  }
  // h is the radius of the pad's round ends and `half` the distance from the pad's centre to
  // theirs. For 1000 by 600, h is 300 and half is 500 - 300 = 200; with clearance 100 the end
  // radius becomes 400, and the contour reaches 200 + 400 = 600 along the axis, 100 beyond the
  // pad.
  const std::int32_t h = platform::Half(std::min(sx, sy));
  const bool alongX = sx > sy;
  const std::int32_t half = (alongX ? platform::Half(sx) : platform::Half(sy)) - h;
  const TPoint first = Placed(alongX ? TPoint{c.X - half, c.Y} : TPoint{c.X, c.Y - half}, *pad);
  const TPoint second = Placed(alongX ? TPoint{c.X + half, c.Y} : TPoint{c.X, c.Y + half}, *pad);
  const std::int32_t r = h + clearance;
  // The angle is measured between end centres that are already placed, so the pad's rotation and
  // side are in it. `side` steps off an end centre by the offset in Y and turns that point by the
  // angle, which puts it square to the axis.
  const double theta = GetAngle(first.X, first.Y, second.X, second.Y);
  auto side = [&](TPoint end, std::int32_t offset) { return CopperRotated({end.X, end.Y + offset}, end, theta); };
  const TPoint leftFirst = side(first, r), leftSecond = side(second, r);
  const TPoint rightFirst = side(first, -r), rightSecond = side(second, -r);
  auto obstacle = std::make_unique<TObstacle>();
  // The parts join end to end: along one side, round the second end, back along the other side and
  // round the first end to the start, so the contour is closed.
  const TBasicLine parts[] = {ContourElement(leftFirst, leftSecond), ContourElement(leftSecond, rightSecond, 1, second, r, 0),
                              ContourElement(rightSecond, rightFirst), ContourElement(rightFirst, leftFirst, 1, first, r, 0)};
  for (const TBasicLine& part : parts) obstacle->AddLine(&part);
  obstacle->PrepareArcs();
  obstacle->UpdateBox();
  return obstacle;
}

std::unique_ptr<TObstacle> TSmartCopper::MakeViaOutLine(const TElecVia* via, std::int32_t layer,
                                                        std::int32_t clearance) {
  return via != nullptr ? MakeViaOutLine(via->GetVia(), via->GetPosition(), layer, clearance) : nullptr;
}

std::unique_ptr<TObstacle> TSmartCopper::MakeViaOutLine(const TVia* via, TPoint center, std::int32_t layer,
                                                        std::int32_t clearance) {
  // The check for a negative layer must come before the cast below, which would turn -1 into a
  // huge layer number.
  if (via == nullptr || layer < 0) return nullptr;
  const TPan* pan = via->GetLayerPan(static_cast<std::uint32_t>(layer));
  if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) return nullptr;
  // The contour is a circle from the X size alone; the Y size only has to be positive.
  return RoundOutline(center,
                      static_cast<std::int32_t>(platform::Half64(static_cast<std::int64_t>(pan->GetXSize()) + 2LL * clearance)));
}

std::unique_ptr<TObstacle> TSmartCopper::MakeArcOutLine(const TPCBArc* arc) {
  if (arc == nullptr) return nullptr;
  auto obstacle = std::make_unique<TObstacle>();
  // The contour is the arc itself as one element, with neither width nor clearance added, and
  // nothing here closes it into a loop.
  const TBasicLine element = ContourElement(arc->GetStartPoint(), arc->GetEndPoint(), 1, arc->GetCenter(), arc->GetRadius());
  obstacle->AddLine(&element);
  obstacle->PrepareArcs();
  obstacle->UpdateBox();
  return obstacle;
}

std::unique_ptr<TObstacle> TSmartCopper::MakeCircleOutLine(const TPCBCircle* circle) {
  if (circle == nullptr) return nullptr;
  const TPoint c = circle->GetCenter();
  const std::int32_t r = circle->GetRadius();
  auto obstacle = std::make_unique<TObstacle>();
  // These points go round the other way from those of RoundOutline, from the right to the highest
  // Y, to match the counter-clockwise direction.
  const TPoint through[4] = {{c.X + r, c.Y}, {c.X, c.Y + r}, {c.X - r, c.Y}, {c.X, c.Y - r}};
  AppendQuarterCircle(*obstacle, c, r, through, TDataBasicLine::kCounterClockwise);
  obstacle->UpdateBox();
  return obstacle;
}

std::unique_ptr<TObstacle> TSmartCopper::MakeLineOutLine(const TPCBLine* line) {
  if (line == nullptr) return nullptr;
  auto obstacle = std::make_unique<TObstacle>();
  const TBasicLine element = ContourElement(line->GetStartPoint(), line->GetEndPoint());
  obstacle->AddLine(&element);
  obstacle->UpdateBox();
  return obstacle;
}

std::unique_ptr<TObstacle> TSmartCopper::MakeRectangleOutLine(const TPCBRectangle* rectangle) {
  if (rectangle == nullptr) return nullptr;
  auto obstacle = std::make_unique<TObstacle>();
  // Corners 1 and 2 are taken as opposite, with 4 and 3 between them; in numerical order the
  // contour would cross itself.
  AppendChain(*obstacle, {rectangle->GetCorner1(), rectangle->GetCorner4(), rectangle->GetCorner2(),
                          rectangle->GetCorner3()});
  return obstacle;
}

std::unique_ptr<TObstacle> TSmartCopper::MakePolygonOutLine(const TPCBPolygon* polygon) {
  if (polygon == nullptr || polygon->GetPointCount() <= 0 || polygon->GetPoints().empty()) return nullptr;
  std::vector<TPoint> points = polygon->GetPoints();
  // The stated count and the number of stored points may differ, and the smaller one holds: 6
  // stored points with a count of 4 give the first 4, and a count of 8 gives the 6. AppendChain
  // then closes the contour from the last point to the first.
  points.resize(std::min(points.size(), static_cast<std::size_t>(polygon->GetPointCount())));
  auto obstacle = std::make_unique<TObstacle>();
  AppendChain(*obstacle, points);
  return obstacle;
}

std::unique_ptr<TObstacle> TSmartCopper::MakeTrackSegOutLine(const TTrackSeg* segment) {
  if (segment == nullptr) return nullptr;
  // A reversed arc runs counter-clockwise from its end point to its start point.
  const bool arc = segment->GetIsArc() == 1;
  // An arc goes by its first and second end, which allow for a reversed one; a straight segment
  // uses its start and end as stored.
  const TBasicLine line = ContourElement(arc ? segment->FirstEnd() : segment->GetStartPoint(),
                                         arc ? segment->SecondEnd() : segment->GetEndPoint(), segment->GetIsArc(),
                                         segment->GetArcCenter(), segment->GetRadius());
  return MakeTrackSegOutLine(&line);
}

std::unique_ptr<TObstacle> TSmartCopper::MakeTrackSegOutLine(const TBasicLine* segment) {
  if (segment == nullptr) return nullptr;
  auto obstacle = std::make_unique<TObstacle>();
  // Only the end points, arc flag, centre and radius are taken over; the given segment's
  // direction, width and marks are not passed on.
  const TBasicLine element = ContourElement(segment->GetStartPoint(), segment->GetEndPoint(), segment->GetIsArc(),
                                     segment->GetCenterPoint(), segment->GetRadius());
  obstacle->AddLine(&element);
  obstacle->PrepareArcs();
  obstacle->UpdateBox();
  return obstacle;
}

}  // namespace board
