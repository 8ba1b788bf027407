// The dimension tools of the board frame: each of the eleven kinds follows the
// cursor as a placing object (the program's default of the kind), fixes its
// points click by click and commits a copy into the board with one undo command.
#include <cmath>
#include <string>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "geometry/GeoBasic.h"
#include "board/model/document/FigParameter.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The display unit from the board's unit text: "mil" 0, "mm" 1, else unchanged.
template <class D>
void TakeBoardUnit(D& d, const std::string& unitText) {
  if (platform::SameText(unitText, "mil"))
    d.SetUnit(0);
  else if (platform::SameText(unitText, "mm"))
    d.SetUnit(1);
}

// The text is measured before the dimension is laid out about it.
template <class D>
void MeasureDimension(TImgBrevanFrame& f, D& d) {
  // Arming, the rubber image and the commit all come through here, so a changed point, unit or
  // text shows its effect at the next measuring and not before.
  MeasureAndLayOut(d, &f.BackCanvas(), f.View.get());
}

}  // namespace

// The commit of every kind: a copy joins the board with the kind's next id, is
// measured, recorded with group value 1 and drawn into the back image (the
// window already shows its last rubber image).
#define BOARD_FRAME_COMMIT_DIMENSION(Word, Class)                                \
  namespace {                                                                    \
  void Commit##Word(TImgBrevanFrame& f, Class* placing) {                        \
    TBrevanDatabase& db = *f.Database;                                           \
    db.Add##Word(placing);                                                       \
    Class* copy = db.Find##Word##ById(db.GetLastAdded##Word##Id());              \
    if (copy == nullptr) return;                                                 \
    MeasureDimension(f, *copy);                                                  \
    f.UndoLog->Record##Word##Added(copy, 1);                                     \
    copy->Draw(kOnBackBuffer, 0);                                                \
  }                                                                              \
  }
// The word is pasted into the names that the database and the undo log must offer. Linear, for
// example, defines CommitLinear, which calls AddLinear, FindLinearById with GetLastAddedLinearId,
// and RecordLinearAdded. If the copy isn't found, nothing is recorded or drawn.
BOARD_FRAME_COMMIT_DIMENSION(Linear, TLinear)
BOARD_FRAME_COMMIT_DIMENSION(Coordinate, TCoordinate)
BOARD_FRAME_COMMIT_DIMENSION(Dimension, TDimension)
BOARD_FRAME_COMMIT_DIMENSION(Angular, TAngular)
BOARD_FRAME_COMMIT_DIMENSION(Radial, TRadial)
BOARD_FRAME_COMMIT_DIMENSION(Leader, TLeader)
BOARD_FRAME_COMMIT_DIMENSION(Datum, TDatum)
BOARD_FRAME_COMMIT_DIMENSION(Baseline, TBaseline)
BOARD_FRAME_COMMIT_DIMENSION(Center, TCenter)
BOARD_FRAME_COMMIT_DIMENSION(LinearDiameter, TLinearDiameter)
BOARD_FRAME_COMMIT_DIMENSION(RadialDiameter, TRadialDiameter)
#undef BOARD_FRAME_COMMIT_DIMENSION

// ---- arming ----

namespace {

// The common start of a dimension tool; false when no mechanical layer can be
// made current. A tool under way ends first, as the other placing tools end it.
template <class D>
bool ArmDimension(TImgBrevanFrame& f, D* placing, std::uint8_t tool) {
  // The order of the tests matters: a document that is not ready or a nil object is refused before
  // the tool under way is ended. The layer check comes last, because it may change the current
  // layer that is read below.
  if (f.DocumentReady != 1 || placing == nullptr || !f.EndToolUnderWay() || !f.CheckDimensionLayer()) return false;
  f.SelectDatabase->ClearLists(0);
  // From here on clicks and moves are dispatched to the new tool. A refused arming never gets this
  // far.
  f.PlaceTool = tool;
  f.RemovePopupShortcuts();
  // The placing object is a lasting default and may still carry the layer of an earlier use, so it
  // takes the current one at each arming.
  placing->SetLayer(static_cast<std::uint16_t>(f.Database->GetLayerStack().GetCurrentLayerCode()));
  MeasureDimension(f, *placing);
  f.GrabHandle = 0;
  // The four flags are the step counter shared by all dimension tools. Linear uses the first two,
  // angular all four and datum only the fourth, so a flag left over from another tool would start
  // this one in the middle of its sequence.
  f.FirstPointTaken = f.SecondPointTaken = f.ThirdPointTaken = f.FourthPointTaken = 0;
  f.SetCanvasCursor(kCursorNone);
  return true;
}

// The kinds that show their value in the board's unit.
template <class D>
bool ArmDimensionWithUnit(TImgBrevanFrame& f, D* placing, std::uint8_t tool) {
  // A refused arming leaves the unit of the default object as it was.
  if (!ArmDimension(f, placing, tool)) return false;
  // The unit arrives after the arming has measured the text. That does no harm, since the tracking
  // measures again before it draws.
  TakeBoardUnit(*placing, f.Database->GetBoardOption().GetUnitName());
  return true;
}

}  // namespace

void TImgBrevanFrame::StartLinearDimension() {
  if (FigParameter == nullptr) return;
  // The pointer goes to the program's default itself, not to a copy, so what the tool sets stays
  // there for the next placement. It is set even if the arming is refused; the dispatch goes by
  // PlaceTool, not by this pointer.
  PlacingLinear = &FigParameter->GetLinear();
  ArmDimensionWithUnit(*this, PlacingLinear, PlaceLinearDimension);
}

void TImgBrevanFrame::StartCoordinateDimension() {
  if (FigParameter == nullptr) return;
  PlacingCoordinate = &FigParameter->GetCoordinate();
  // This kind takes the unit as text, so the board's unit name is passed on as it is instead of
  // being turned into 0 or 1.
  if (ArmDimension(*this, PlacingCoordinate, PlaceCoordinateDimension))
    PlacingCoordinate->SetUnitText(Database->GetBoardOption().GetUnitName());
}

void TImgBrevanFrame::StartStandardDimension() {
  if (FigParameter == nullptr) return;
  PlacingStandardDimension = &FigParameter->GetDimension();
  if (ArmDimension(*this, PlacingStandardDimension, PlaceStandardDimension))
    PlacingStandardDimension->SetUnitText(Database->GetBoardOption().GetUnitName());
}

void TImgBrevanFrame::StartAngularDimension() {
  if (FigParameter == nullptr) return;
  PlacingAngular = &FigParameter->GetAngular();
  ArmDimension(*this, PlacingAngular, PlaceAngularDimension);
}

void TImgBrevanFrame::StartRadialDimension() {
  if (FigParameter == nullptr) return;
  PlacingRadial = &FigParameter->GetRadial();
  ArmDimensionWithUnit(*this, PlacingRadial, PlaceRadialDimension);
}

void TImgBrevanFrame::StartLeaderDimension() {
  if (FigParameter == nullptr) return;
  PlacingLeader = &FigParameter->GetLeader();
  // The point whose number equals the count is the one that follows the cursor. A count of 1
  // therefore means that no point is fixed yet.
  if (ArmDimension(*this, PlacingLeader, PlaceLeaderDimension)) PlacingLeader->SetPointCount(1);
}

void TImgBrevanFrame::StartDatumDimension() {
  if (FigParameter == nullptr) return;
  PlacingDatum = &FigParameter->GetDatum();
  PlacingDatum->SetSelected(0);
  if (!ArmDimensionWithUnit(*this, PlacingDatum, PlaceDatumDimension)) return;
  PlacingDatum->SetPointCount(1);
  // In this tool the flag tells the cancel handling that the right click was used up by a step
  // back and the tool has to stay; see StepBackDatumDimension.
  PolygonCrossed = 0;
}

void TImgBrevanFrame::StartBaselineDimension() {
  if (FigParameter == nullptr) return;
  PlacingBaseline = &FigParameter->GetBaseline();
  if (!ArmDimensionWithUnit(*this, PlacingBaseline, PlaceBaselineDimension)) return;
  // Three points are the smallest baseline: point 1 is the common origin, and points 2 and 3 are
  // the first pair that the clicks will fix.
  PlacingBaseline->SetPointCount(3);
}

void TImgBrevanFrame::StartCenterDimension() {
  if (FigParameter == nullptr) return;
  PlacingCenter = &FigParameter->GetCenter();
  ArmDimension(*this, PlacingCenter, PlaceCenterDimension);
}

void TImgBrevanFrame::StartLinearDiameterDimension() {
  if (FigParameter == nullptr) return;
  PlacingLinearDiameter = &FigParameter->GetLinearDiameter();
  ArmDimensionWithUnit(*this, PlacingLinearDiameter, PlaceLinearDiameterDimension);
}

void TImgBrevanFrame::StartRadialDiameterDimension() {
  if (FigParameter == nullptr) return;
  PlacingRadialDiameter = &FigParameter->GetRadialDiameter();
  ArmDimensionWithUnit(*this, PlacingRadialDiameter, PlaceRadialDiameterDimension);
}

// ---- dispatch ----

void TImgBrevanFrame::DimensionToolClick() {
  // The click routines get no position. The tracking has already written the cursor into the
  // floating point, so a click mostly just advances a flag or the point count, and the next move
  // then leaves the fixed point alone. Only the kinds that bind to an arc or circle look at the
  // cursor again.
  switch (PlaceTool) {
    case PlaceLinearDimension: LinearDimensionClick(); break;
    case PlaceCoordinateDimension: CoordinateDimensionClick(); break;
    case PlaceStandardDimension: StandardDimensionClick(); break;
    case PlaceAngularDimension: AngularDimensionClick(); break;
    case PlaceRadialDimension: RadialDimensionClick(); break;
    case PlaceLeaderDimension: LeaderDimensionClick(); break;
    case PlaceDatumDimension: DatumDimensionClick(); break;
    case PlaceBaselineDimension: BaselineDimensionClick(); break;
    case PlaceCenterDimension: CenterDimensionClick(); break;
    case PlaceLinearDiameterDimension: LinearDiameterDimensionClick(); break;
    case PlaceRadialDiameterDimension: RadialDiameterDimensionClick(); break;
    default: break;
  }
}

// Each tracking routine reads the step flags or the point count to decide which points still
// follow the cursor, so it must agree with the click routine of the same kind.
void TImgBrevanFrame::DimensionToolMove() {
  switch (PlaceTool) {
    case PlaceLinearDimension: TrackLinearDimension(); break;
    case PlaceCoordinateDimension: TrackCoordinateDimension(); break;
    case PlaceStandardDimension: TrackStandardDimension(); break;
    case PlaceAngularDimension: TrackAngularDimension(); break;
    case PlaceRadialDimension: TrackRadialDimension(); break;
    case PlaceLeaderDimension: TrackLeaderDimension(); break;
    case PlaceDatumDimension: TrackDatumDimension(); break;
    case PlaceBaselineDimension: TrackBaselineDimension(); break;
    case PlaceCenterDimension: TrackCenterDimension(); break;
    case PlaceLinearDiameterDimension: TrackLinearDiameterDimension(); break;
    case PlaceRadialDiameterDimension: TrackRadialDiameterDimension(); break;
    default: break;
  }
}

// Refreshes the area of the dimension being placed, in its present shape. It has to run before a
// point is changed, or the area would be that of the new shape and the old rubber image would stay
// on the window.
void TImgBrevanFrame::RefreshPlacingDimension() {
  const std::int32_t h = CanvasHeight();
  switch (PlaceTool) {
    case PlaceLinearDimension: if (PlacingLinear) PlacingLinear->RefreshScreenArea(h); break;
    case PlaceCoordinateDimension: if (PlacingCoordinate) PlacingCoordinate->RefreshScreenArea(h); break;
    case PlaceStandardDimension:
      if (PlacingStandardDimension) PlacingStandardDimension->RefreshScreenArea(h);
      break;
    case PlaceAngularDimension: if (PlacingAngular) PlacingAngular->RefreshScreenArea(h); break;
    case PlaceRadialDimension: if (PlacingRadial) PlacingRadial->RefreshScreenArea(h); break;
    case PlaceLeaderDimension: if (PlacingLeader) PlacingLeader->RefreshScreenArea(h); break;
    case PlaceDatumDimension: if (PlacingDatum) PlacingDatum->RefreshScreenArea(h); break;
    case PlaceBaselineDimension: if (PlacingBaseline) PlacingBaseline->RefreshScreenArea(h); break;
    case PlaceCenterDimension: if (PlacingCenter) PlacingCenter->RefreshScreenArea(h); break;
    case PlaceLinearDiameterDimension:
      if (PlacingLinearDiameter) PlacingLinearDiameter->RefreshScreenArea(h);
      break;
    case PlaceRadialDiameterDimension:
      if (PlacingRadialDiameter) PlacingRadialDiameter->RefreshScreenArea(h);
      break;
    default: break;
  }
}

// ---- tracking ----

namespace {

// Steps 1 to 4 of every tracking routine: the point, the rubber image erased, the
// cross-hair erased, the point snapped (not for the leader).
TPoint BeginTracking(TImgBrevanFrame& f, bool snap) {
  // A copy is snapped, so CursorPoint keeps the true cursor position, which the binding to an arc
  // or circle uses later.
  TPoint p = f.CursorPoint;
  f.RefreshPlacingDimension();
  if (f.Cursor) f.Cursor->Erase();
  if (snap) f.SnapPoint(p);
  return p;
}

template <class D>
void ShowRubber(TImgBrevanFrame& f, D& d) {
  // The rubber image goes to the window only. The back image stays free of it and receives the
  // dimension once, at the commit.
  MeasureDimension(f, d);
  d.Draw(kOnWindow, 0);
}

}  // namespace

void TImgBrevanFrame::TrackLinearDimension() {
  if (PlacingLinear == nullptr) return;
  const TPoint p = BeginTracking(*this, true);
  // Before the first click there is only a single point and nothing to show, so the routine
  // returns without a rubber image.
  if (FirstPointTaken == 0) {
    LegStart = p;
    PlacingLinear->SetPoint1(p);
    return;
  }
  // Between the first and second click, point 2 and the location move together. After the second
  // click point 2 stays fixed and only the location follows the cursor.
  if (SecondPointTaken == 0) {
    SecondClickPoint = p;
    PlacingLinear->SetPoint2(p);
  } else {
    ThirdClickPoint = p;
  }
  PlacingLinear->SetLocation(p);
  ShowRubber(*this, *PlacingLinear);
}

void TImgBrevanFrame::TrackCoordinateDimension() {
  if (PlacingCoordinate == nullptr) return;
  // A coordinate has one point and no steps: it is shown from the first move on, and a click
  // commits it where it stands.
  PlacingCoordinate->SetLocation(BeginTracking(*this, true));
  ShowRubber(*this, *PlacingCoordinate);
}

void TImgBrevanFrame::TrackStandardDimension() {
  if (PlacingStandardDimension == nullptr) return;
  const TPoint p = BeginTracking(*this, true);
  if (FirstPointTaken == 0) {
    LegStart = p;
    PlacingStandardDimension->SetStart(p);
    return;
  }
  SecondClickPoint = p;
  PlacingStandardDimension->SetEnd(p);
  ShowRubber(*this, *PlacingStandardDimension);
}

void TImgBrevanFrame::TrackAngularDimension() {
  if (PlacingAngular == nullptr) return;
  const TPoint p = BeginTracking(*this, true);
  if (FirstPointTaken == 0) {
    LegStart = p;
    PlacingAngular->SetRef0(p);
    return;
  }
  // The flags are tested in click order, so just one reference point moves at a time: Ref1 after
  // the first click, Ref2 after the second, Ref3 after the third. Once all four are taken, only
  // the location below still moves.
  if (SecondPointTaken == 0) {
    SecondClickPoint = p;
    PlacingAngular->SetRef1(p);
  } else if (ThirdPointTaken == 0) {
    ThirdClickPoint = p;
    PlacingAngular->SetRef2(p);
  } else if (FourthPointTaken == 0) {
    FourthClickPoint = p;
    PlacingAngular->SetRef3(p);
  }
  PlacingAngular->SetLocation(p);
  ShowRubber(*this, *PlacingAngular);
}

namespace {

// The radial kinds before their first click: unbound, the arc point at the
// cursor and the other two points well to its right.
template <class D>
void TrackRadialKind(TImgBrevanFrame& f, D* d) {
  const TPoint p = BeginTracking(f, true);
  if (f.FirstPointTaken == 0) {
    // Until the first click the object is unbound at every move, so a binding from an earlier
    // placement cannot take part in the image.
    d->SetArc(nullptr);
    d->SetCircle(nullptr);
    f.LegStart = p;
    d->SetRimPoint(p);
    // The offset gives the figure some length before anything is fixed. With the cursor at (1000,
    // 2000) the rim point is (1000, 2000), and the pick and text points are both (5001000, 2000).
    d->SetPickPoint({p.X + 5000000, p.Y});
    d->SetTextPoint({p.X + 5000000, p.Y});
  } else {
    // After the first click the rim point is left alone. The text and pick points move together
    // until the second click fixes the pick point; then only the text moves.
    d->SetTextPoint(p);
    if (f.SecondPointTaken == 0) d->SetPickPoint(p);
  }
  ShowRubber(f, *d);
}

}  // namespace

void TImgBrevanFrame::TrackRadialDimension() {
  if (PlacingRadial != nullptr) TrackRadialKind(*this, PlacingRadial);
}

void TImgBrevanFrame::TrackRadialDiameterDimension() {
  if (PlacingRadialDiameter != nullptr) TrackRadialKind(*this, PlacingRadialDiameter);
}

void TImgBrevanFrame::TrackLinearDiameterDimension() {
  if (PlacingLinearDiameter == nullptr) return;
  const TPoint p = BeginTracking(*this, true);
  // Before the first click the centre and the location both sit at the cursor. Afterwards the
  // centre and a binding made by the click are kept, and only the location moves.
  if (FirstPointTaken == 0) {
    PlacingLinearDiameter->SetArc(nullptr);
    PlacingLinearDiameter->SetCircle(nullptr);
    LegStart = p;
    PlacingLinearDiameter->SetCenter(p);
  }
  PlacingLinearDiameter->SetLocation(p);
  ShowRubber(*this, *PlacingLinearDiameter);
}

void TImgBrevanFrame::TrackCenterDimension() {
  if (PlacingCenter == nullptr) return;
  const TPoint p = BeginTracking(*this, true);
  if (FirstPointTaken == 0) {
    LegStart = p;
    PlacingCenter->SetCenter(p);
  } else {
    const TPoint c = PlacingCenter->GetCenter();
    // The size is the full width, twice the distance from the centre to the cursor. A cursor 300
    // to the right and 400 up is 500 away and gives a size of 1000.
    PlacingCenter->SetSize(platform::RoundToInt(2.0 * GetDistance(c.X, c.Y, p.X, p.Y)));
  }
  ShowRubber(*this, *PlacingCenter);
}

void TImgBrevanFrame::TrackLeaderDimension() {
  if (PlacingLeader == nullptr) return;
  const TPoint p = BeginTracking(*this, false);
  // Only the last point follows the cursor; the ones before it were fixed by clicks.
  PlacingLeader->SetPoint(p, PlacingLeader->GetPointCount());
  ShowRubber(*this, *PlacingLeader);
}

void TImgBrevanFrame::TrackDatumDimension() {
  if (PlacingDatum == nullptr) return;
  const TPoint p = BeginTracking(*this, true);
  // Two stages: while the flag is 0 the last point moves and the base is left automatic. Once
  // StepBackDatumDimension has set the flag, the points stay and the cursor moves the base.
  if (FourthPointTaken == 0) {
    PlacingDatum->SetAutoBase(1);
    PlacingDatum->SetPoint(p, PlacingDatum->GetPointCount());
  } else {
    PlacingDatum->SetAutoBase(0);
    PlacingDatum->SetBase(p);
  }
  ShowRubber(*this, *PlacingDatum);
}

void TImgBrevanFrame::TrackBaselineDimension() {
  if (PlacingBaseline == nullptr) return;
  const TPoint p = BeginTracking(*this, true);
  if (FirstPointTaken == 0) {
    PlacingBaseline->SetPoint(p, 1);
    return;
  }
  // The last two points are the pair in work. With n = 3, points 2 and 3 move together until the
  // second click; after it only point 3 moves. With n = 5 the same holds for points 4 and 5.
  const std::int32_t n = PlacingBaseline->GetPointCount();
  if (SecondPointTaken == 0) PlacingBaseline->SetPoint(p, n - 1);
  PlacingBaseline->SetPoint(p, n);
  ShowRubber(*this, *PlacingBaseline);
}

// ---- clicks ----

void TImgBrevanFrame::LinearDimensionClick() {
  if (PlacingLinear == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  if (SecondPointTaken == 0) {
    SecondPointTaken = 1;
    return;
  }
  // Reached by the third click, which fixes the location. The flags are cleared afterwards, so the
  // tool goes straight on with the first point of another dimension.
  CommitLinear(*this, PlacingLinear);
  FirstPointTaken = SecondPointTaken = 0;
  Database->SetModified(1);
  PlacingLinear = &FigParameter->GetLinear();
}

void TImgBrevanFrame::CoordinateDimensionClick() {
  // The tool stays armed after the commit, so further clicks place further coordinates.
  if (PlacingCoordinate != nullptr) CommitCoordinate(*this, PlacingCoordinate);
}

void TImgBrevanFrame::StandardDimensionClick() {
  if (PlacingStandardDimension == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  CommitDimension(*this, PlacingStandardDimension);
  FirstPointTaken = 0;
}

void TImgBrevanFrame::AngularDimensionClick() {
  if (PlacingAngular == nullptr) return;
  // One click sets one flag, the first that is still 0. The fifth click finds all four set, falls
  // out of the loop and commits.
  for (std::uint8_t* step : {&FirstPointTaken, &SecondPointTaken, &ThirdPointTaken, &FourthPointTaken})
    if (*step == 0) {
      *step = 1;
      return;
    }
  // The construction is switched off just for the commit, so that the copy is made without it, and
  // on again for the next rubber image.
  PlacingAngular->SetShowConstruction(0);
  CommitAngular(*this, PlacingAngular);
  FirstPointTaken = SecondPointTaken = ThirdPointTaken = FourthPointTaken = 0;
  PlacingAngular->SetShowConstruction(1);
}

namespace {

// The radial kinds: the first click binds to the arc or circle under it, the
// second fixes the middle point, the third commits and unbinds.
bool RadialKindClick(TImgBrevanFrame& f, std::uint8_t bindKind) {
  if (f.FirstPointTaken == 0) {
    // The flag must be set before the binding. The binding moves the mouse cursor, and a tracking
    // that still found the flag at 0 would unbind the arc or circle again.
    f.FirstPointTaken = 1;
    f.BindDimensionToSelectedArc(bindKind);
    return false;
  }
  if (f.SecondPointTaken == 0) {
    f.SecondPointTaken = 1;
    return false;
  }
  // True means that both points were fixed by earlier clicks and the caller has to commit now.
  return true;
}

template <class D>
void EndRadialKind(TImgBrevanFrame& f, D* d) {
  // Runs after the commit, so the copy is taken while the object is still bound. Without the
  // unbinding the program's default would go on pointing at a figure of the board.
  f.FirstPointTaken = f.SecondPointTaken = 0;
  d->SetArc(nullptr);
  d->SetCircle(nullptr);
}

}  // namespace

void TImgBrevanFrame::RadialDimensionClick() {
  if (PlacingRadial == nullptr || !RadialKindClick(*this, 1)) return;
  CommitRadial(*this, PlacingRadial);
  EndRadialKind(*this, PlacingRadial);
}

void TImgBrevanFrame::RadialDiameterDimensionClick() {
  if (PlacingRadialDiameter == nullptr || !RadialKindClick(*this, 2)) return;
  CommitRadialDiameter(*this, PlacingRadialDiameter);
  EndRadialKind(*this, PlacingRadialDiameter);
}

void TImgBrevanFrame::LinearDiameterDimensionClick() {
  if (PlacingLinearDiameter == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    BindDimensionToSelectedArc(3);
    return;
  }
  // The second click commits, since this kind has only a location left to fix after the binding.
  CommitLinearDiameter(*this, PlacingLinearDiameter);
  FirstPointTaken = 0;
  PlacingLinearDiameter->SetArc(nullptr);
  PlacingLinearDiameter->SetCircle(nullptr);
}

void TImgBrevanFrame::CenterDimensionClick() {
  if (PlacingCenter == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    // For this kind the binding only moves the centre onto that of the arc or circle. No pointer
    // to the figure is kept, so there is nothing to undo after the commit.
    BindDimensionToSelectedArc(4);
    return;
  }
  // The circle belongs to the rubber image only: it is off while the copy is made and on again
  // afterwards.
  PlacingCenter->SetShowCircle(0);
  CommitCenter(*this, PlacingCenter);
  FirstPointTaken = 0;
  PlacingCenter->SetShowCircle(1);
}

void TImgBrevanFrame::LeaderDimensionClick() {
  if (PlacingLeader == nullptr) return;
  // The click fixes point n by adding another one at the same place, which then follows the
  // cursor. With one point, the count becomes 2 and point 2 starts on point 1. The commit is left
  // to FinishLeaderDimension.
  const std::uint16_t n = PlacingLeader->GetPointCount();
  const TPoint last = PlacingLeader->GetPoint(n);
  PlacingLeader->SetPointCount(static_cast<std::uint16_t>(n + 1));
  PlacingLeader->SetPoint(last, n + 1);
}

void TImgBrevanFrame::DatumDimensionClick() {
  if (PlacingDatum == nullptr) return;
  // In the first stage a click adds a point, as for the leader. In the base stage a click commits
  // and the tool starts over with one floating point.
  if (FourthPointTaken == 0) {
    const std::uint16_t n = PlacingDatum->GetPointCount();
    const TPoint last = PlacingDatum->GetPoint(n);
    PlacingDatum->SetPointCount(static_cast<std::uint16_t>(n + 1));
    PlacingDatum->SetPoint(last, n + 1);
    return;
  }
  CommitDatum(*this, PlacingDatum);
  FourthPointTaken = 0;
  PolygonCrossed = 0;
  PlacingDatum->SetPointCount(1);
}

void TImgBrevanFrame::BaselineDimensionClick() {
  if (PlacingBaseline == nullptr) return;
  if (FirstPointTaken == 0) {
    FirstPointTaken = 1;
    return;
  }
  if (SecondPointTaken == 0) {
    SecondPointTaken = 1;
    return;
  }
  // The third click completes a pair and opens the next: the count goes from 3 to 5 and the second
  // flag back to 0. FirstPointTaken stays set, since all pairs share point 1.
  SecondPointTaken = 0;
  PlacingBaseline->SetPointCount(static_cast<std::uint16_t>(PlacingBaseline->GetPointCount() + 2));
}

// ---- finishing ----

void TImgBrevanFrame::FinishLeaderDimension() {
  if (PlacingLeader == nullptr) return;
  // The count includes the floating point, which is dropped before the commit. With 3 points the
  // two fixed ones are committed; with 2 only one is fixed, which makes no leader, and nothing is
  // committed.
  if (PlacingLeader->GetPointCount() > 2) {
    PlacingLeader->SetPointCount(static_cast<std::uint16_t>(PlacingLeader->GetPointCount() - 1));
    CommitLeader(*this, PlacingLeader);
  }
  PlacingLeader->RefreshScreenArea(CanvasHeight());
  PlacingLeader->SetPointCount(1);
}

void TImgBrevanFrame::FinishBaselineDimension() {
  if (PlacingBaseline == nullptr) return;
  // The pair still in work is left out, even if its first point was already clicked. A count of 5
  // commits points 1 to 3; a count of 3 leaves only the origin, so nothing is committed.
  const std::int32_t left = PlacingBaseline->GetPointCount() - 2;
  if (left > 1) {
    PlacingBaseline->SetPointCount(static_cast<std::uint16_t>(left));
    CommitBaseline(*this, PlacingBaseline);
  }
  PlacingBaseline->SetPointCount(3);
  // The tool itself stays armed and waits for a new origin.
  FirstPointTaken = SecondPointTaken = 0;
}

void TImgBrevanFrame::StepBackDatumDimension() {
  if (PlacingDatum == nullptr) return;
  const std::uint16_t n = PlacingDatum->GetPointCount();
  const TPoint last = PlacingDatum->GetPoint(n);
  // Counts the points fixed by clicks, without the floating one. A count of 1 gives 0 and leads to
  // the end of the tool below.
  const std::int32_t left = n - 1;
  if (left > 0 && FourthPointTaken == 0) {
    FourthPointTaken = 1;
    PolygonCrossed = 1;
    RemovePopupShortcuts();
    // The base starts at the last tracked point, so it does not jump before the next move.
    PlacingDatum->SetBase(last);
    PlacingDatum->SetAutoBase(0);
    return;
  }
  if (left > 0) {
    // The datum is abandoned but the tool stays: PolygonCrossed keeps it through
    // the cancel, and the next right click, with no point, ends it.
    FourthPointTaken = 0;
    PolygonCrossed = 1;
    PlacingDatum->SetPointCount(1);
    return;
  }
  // No point is fixed, so there is nothing to step back from: the tool ends, the cross-hair goes
  // and the normal arrow returns in place of the hidden cursor.
  PlaceTool = 0;
  FourthPointTaken = 0;
  PolygonCrossed = 0;
  if (Cursor) Cursor->Erase();
  RemovePopupShortcuts();
  SetCanvasCursor(kCursorArrow);
  PlacingDatum->SetPointCount(1);
}

// ---- binding to an arc or circle ----

namespace {

// The point on the circle in the direction of the given point, whose distance does not count. The
// angle comes in degrees and is turned into radians: 90 degrees about (0, 0) with radius 1000
// gives (0, 1000).
TPoint PointOnCircle(TPoint centre, std::int32_t radius, TPoint toward) {
  const double angle = GetAngle(centre.X, centre.Y, toward.X, toward.Y) * M_PI / 180.0;
  return {centre.X + platform::RoundToInt(std::cos(angle) * radius),
          centre.Y + platform::RoundToInt(std::sin(angle) * radius)};
}

template <class D>
void BindRadialKind(TImgBrevanFrame& f, D* d, TPCBArc* arc, TPCBCircle* circle, bool firstPoint) {
  // An arc goes before a circle, and setting one clears the other, so the object is bound to one
  // figure at most. With neither, it is unbound and the mouse cursor stays where it is.
  TPoint centre{0, 0};
  std::int32_t radius = 0;
  if (arc != nullptr) {
    d->SetArc(arc);
    d->SetCircle(nullptr);
    centre = arc->GetCenter();
    radius = arc->GetRadius();
  } else if (circle != nullptr) {
    d->SetArc(nullptr);
    d->SetCircle(circle);
    centre = circle->GetCenter();
    radius = circle->GetRadius();
  } else {
    d->SetArc(nullptr);
    d->SetCircle(nullptr);
    return;
  }
  const TPoint on = PointOnCircle(centre, radius, f.CursorPoint);
  // Decided at compile time, so each kind needs only the setter of its own branch: the linear
  // diameter takes the point through SetCenter, the two radial kinds through SetRimPoint.
  if constexpr (std::is_same_v<D, TLinearDiameter>) {
    (void)firstPoint;
    d->SetCenter(on);
  } else {
    d->SetRimPoint(on);
  }
  // The mouse cursor is placed on the computed point, so the following moves start from the circle
  // and not from where the click landed.
  const platform::CanvasPoint at = f.WorldToDesktop(on);
  platform::SetCursorPos(at.X, at.Y);
}

}  // namespace

void TImgBrevanFrame::BindDimensionToSelectedArc(std::uint8_t kind) {
  TFigFilter& filter = Database->GetFilter();
  // The filter is narrowed to arcs and circles for this one pick, so a track or pad under the
  // cursor cannot be taken instead.
  filter.SelectNothing();
  filter.SetArc(1);
  filter.SetCircle(1);
  filter.SetCopperEn(1);
  PickAtCursor(0, 1);
  // Only a single hit counts. Two arcs under the cursor bind to no arc, though a lone circle
  // picked with them is still used; with one arc and one circle the arc wins.
  TPCBArc* arc = SelectDatabase->GetArcCount() == 1 ? SelectDatabase->GetArc(0) : nullptr;
  TPCBCircle* circle = arc == nullptr && SelectDatabase->GetCircleCount() == 1 ? SelectDatabase->GetCircle(0) : nullptr;
  switch (kind) {
    case 1: if (PlacingRadial) BindRadialKind(*this, PlacingRadial, arc, circle, true); break;
    case 2: if (PlacingRadialDiameter) BindRadialKind(*this, PlacingRadialDiameter, arc, circle, true); break;
    case 3: if (PlacingLinearDiameter) BindRadialKind(*this, PlacingLinearDiameter, arc, circle, true); break;
    case 4:
      // Without a hit the centre stays where the tracking put it.
      if (PlacingCenter != nullptr && (arc != nullptr || circle != nullptr)) {
        const TPoint centre = arc != nullptr ? arc->GetCenter() : circle->GetCenter();
        PlacingCenter->SetCenter(centre);
        const platform::CanvasPoint at = WorldToDesktop(centre);
        platform::SetCursorPos(at.X, at.Y);
      }
      break;
    default: break;
  }
  // The pick was only a means to find the figure, so its selection is dropped and the filter
  // opened again; left narrowed, it would limit later picks to arcs and circles.
  SelectDatabase->ClearLists(0);
  filter.SelectAnything();
}

}  // namespace board
