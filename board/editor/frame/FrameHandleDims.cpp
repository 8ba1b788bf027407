// The grab handles of the one selected dimension: their marks, the hit test of a
// press, the reshape at each drag step (a measuring dimension re-attached to the
// arc or circle under its curve point), and the copy kept for the commit or the
// cancel of the drag.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/PcbDrawRect.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {
namespace {

// Both corner pairs may come in either order, since the smaller and larger coordinate are picked
// per axis, and points on the edge count as inside. With a = (100, 50) and b = (0, 0), the point
// (40, 20) is inside, (100, 50) is inside and (120, 20) is not.
bool InBox(TPoint p, TPoint a, TPoint b) {
  return p.X >= std::min(a.X, b.X) && p.X <= std::max(a.X, b.X) && p.Y >= std::min(a.Y, b.Y) &&
         p.Y <= std::max(a.Y, b.Y);
}

// A new object replaces whatever the slot held, so a copy from an earlier drag is freed here. The
// id is set in a step of its own after AssignAll, because the copy later stands for the live
// dimension in the log and has to carry the same id.
template <class D>
void KeepCopy(std::unique_ptr<D>& slot, const D* live) {
  slot = std::make_unique<D>();
  slot->AssignAll(live);
  slot->SetId(live->GetId());
}

// The copy recorded as the live dimension's previous state, marked selected.
template <class D>
void RecordCopy(const std::unique_ptr<D>& copy, TCommandManger& log) {
  // An empty slot means that kind of dimension was not kept for this drag, so nothing is logged
  // for it.
  if (!copy) return;
  copy->SetSelected(1);
  // The kind is chosen at compile time, so only the matching Record call is built for each D. The
  // last branch takes every type not listed above it, which here is TDimension; a new kind needs
  // its own branch before it.
  if constexpr (std::is_same_v<D, TLinear>) log.RecordLinearChange(copy.get(), 1);
  else if constexpr (std::is_same_v<D, TAngular>) log.RecordAngularChange(copy.get(), 1);
  else if constexpr (std::is_same_v<D, TRadial>) log.RecordRadialChange(copy.get(), 1);
  else if constexpr (std::is_same_v<D, TLeader>) log.RecordLeaderChange(copy.get(), 1);
  else if constexpr (std::is_same_v<D, TDatum>) log.RecordDatumChange(copy.get(), 1);
  else if constexpr (std::is_same_v<D, TBaseline>) log.RecordBaselineChange(copy.get(), 1);
  else if constexpr (std::is_same_v<D, TCenter>) log.RecordCenterChange(copy.get(), 1);
  else if constexpr (std::is_same_v<D, TLinearDiameter>) log.RecordLinearDiameterChange(copy.get(), 1);
  else if constexpr (std::is_same_v<D, TRadialDiameter>) log.RecordRadialDiameterChange(copy.get(), 1);
  else log.RecordDimensionChange(copy.get(), 1);
}

// The live dimension takes the copy's data back; its selected flag stays.
template <class D>
void PutBack(const std::unique_ptr<D>& copy, D* live) {
  // The slot is empty when KeepDimensionOrigin never filled it, and then the live dimension must
  // stay as it is.
  if (copy && live != nullptr) live->AssignAll(copy.get());
}

}  // namespace

// The dimension's layout at its new points (the text extents need the back
// image's canvas), then the dimension onto the window.
template <class D>
static void ShowDragged(TImgBrevanFrame& f, D& d) {
  // The layout runs before the readiness check, so the dimension's derived points follow the drag
  // even when nothing can be drawn.
  MeasureAndLayOut(d, &f.BackCanvas(), f.View.get());
  if (f.DocumentReady != 1 || f.View == nullptr) return;
  f.BindDrawingContext();
  d.Draw(kOnWindow, 1);
}

// Each kind is tested separately rather than in an else chain, so a selection with exactly one
// dimension of two kinds gets marks for both. The result is true when at least one kind was
// marked. SelectDatabase and View are used without a test, so the caller must have both.
bool TImgBrevanFrame::ShowDimensionHandles() {
  const platform::TColor green = platform::RGBColor(0, 255, 0);
  platform::Canvas& canvas = WindowCanvas();
  const auto square = [&](TPoint p) { TPcbDrawRect::DrawSquareMark(p, green, *View, canvas); };
  const TBrevanSelection& s = *SelectDatabase;
  bool drew = false;
  if (s.GetDimensionSystem().GetDimensionCount() == 1) {
    const TDimension* d = s.GetDimension(0);
    square(d->GetStart());
    square(d->GetEnd());
    drew = true;
  }
  if (s.GetCenterCount() == 1) {
    const TCenter* d = s.GetCenter(0);
    for (TPoint p : {d->GetLine1Start(), d->GetLine1End(), d->GetLine2Start(), d->GetLine2End()}) square(p);
    drew = true;
  }
  if (s.GetAngularCount() == 1) {
    const TAngular* d = s.GetAngular(0);
    square(d->GetArrow1Tip());
    square(d->GetArrow2Tip());
    // The mark is drawn only while Ref0 lies in the box spanned by arrow tip 1 and Ref1. With the
    // tip at (0, 0) and Ref1 at (100, 50), a Ref0 at (40, 20) gets a mark and one at (120, 20)
    // does not. Ref2 is treated the same way against tip 2 and Ref3.
    if (InBox(d->GetRef0(), d->GetArrow1Tip(), d->GetRef1())) square(d->GetRef0());
    square(d->GetRef1());
    if (InBox(d->GetRef2(), d->GetArrow2Tip(), d->GetRef3())) square(d->GetRef2());
    square(d->GetRef3());
    drew = true;
  }
  if (s.GetBaselineCount() == 1) {
    const TBaseline* d = s.GetBaseline(0);
    // Marks count from 1, so the loop includes the count itself; the point loops for datum and
    // leader below do the same.
    for (std::int32_t i = 1; i <= d->GetMarkCount(); ++i) square(d->GetMark(i));
    drew = true;
  }
  if (s.GetDatumCount() == 1) {
    const TDatum* d = s.GetDatum(0);
    for (std::int32_t i = 1; i <= d->GetPointCount(); ++i) square(d->GetPoint(i));
    square(d->GetLineEnd());
    drew = true;
  }
  if (s.GetLeaderCount() == 1) {
    const TLeader* d = s.GetLeader(0);
    for (std::int32_t i = 1; i <= d->GetPointCount(); ++i) square(d->GetPoint(i));
    drew = true;
  }
  if (s.GetLinearCount() == 1) {
    const TLinear* d = s.GetLinear(0);
    for (TPoint p : {d->GetPoint1(), d->GetPoint2(), d->GetArrow1Tip(), d->GetArrow2Tip()}) square(p);
    drew = true;
  }
  if (s.GetLinearDiameterCount() == 1) {
    const TLinearDiameter* d = s.GetLinearDiameter(0);
    for (TPoint p : {d->GetExtensionLine1Start(), d->GetExtensionLine1End(), d->GetExtensionLine2Start(),
                     d->GetExtensionLine2End()})
      square(p);
    drew = true;
  }
  if (s.GetRadialCount() == 1) {
    const TRadial* d = s.GetRadial(0);
    for (TPoint p : {d->GetRimPoint(), d->GetLeaderEnd(), d->GetTextPoint()}) square(p);
    drew = true;
  }
  if (s.GetRadialDiameterCount() == 1) {
    const TRadialDiameter* d = s.GetRadialDiameter(0);
    for (TPoint p : {d->GetRimPoint(), d->GetLeaderEnd(), d->GetTextPoint()}) square(p);
    drew = true;
  }
  return drew;
}

// The first handle hit wins, so the order of the tests decides between handles that overlap. A hit
// leaves its code in GrabHandle, and for baseline, datum and leader the point number in
// GrabVertexIndex; KeepDimensionOrigin and the Drag methods act on these. On a miss both keep
// their former values, so only a true result makes them meaningful.
bool TImgBrevanFrame::FindDimensionHandle(std::int32_t x, std::int32_t y) {
  const auto hit = [&](TPoint p) { return HitsHandle(p, x, y); };
  const auto grab = [&](std::uint8_t code) {
    GrabHandle = code;
    return true;
  };
  const TBrevanSelection& s = *SelectDatabase;
  if (s.GetDimensionSystem().GetDimensionCount() == 1) {
    const TDimension* d = s.GetDimension(0);
    if (hit(d->GetStart())) return grab(25);
    if (hit(d->GetEnd())) return grab(26);
  }
  if (s.GetCenterCount() == 1) {
    const TCenter* d = s.GetCenter(0);
    // All four line ends share one code because DragCenterDimension uses only the cursor's
    // distance from the centre, whichever end was grabbed.
    for (TPoint p : {d->GetLine1Start(), d->GetLine1End(), d->GetLine2Start(), d->GetLine2End()})
      if (hit(p)) return grab(24);
  }
  if (s.GetAngularCount() == 1) {
    const TAngular* d = s.GetAngular(0);
    // The array order fixes the codes: index 0 to 3 becomes 27 to 30, so a hit on Ref2 gives 29,
    // the case that calls SetRef2 in DragAngularDimension. The reference points are tested before
    // the arrow tips and win where they coincide.
    const TPoint points[] = {d->GetRef0(), d->GetRef1(), d->GetRef2(), d->GetRef3()};
    for (std::uint8_t i = 0; i < 4; ++i)
      if (hit(points[i])) return grab(static_cast<std::uint8_t>(27 + i));
    if (hit(d->GetArrow1Tip()) || hit(d->GetArrow2Tip())) return grab(31);
  }
  if (s.GetBaselineCount() == 1) {
    // Mark 1 is the base point; then each pair of points shows three marks.
    const TBaseline* d = s.GetBaseline(0);
    const std::int32_t n = d->GetMarkCount();
    if (hit(d->GetMark(1))) {
      GrabVertexIndex = 1;
      return grab(35);
    }
    // k counts the groups of three marks and g is the first mark of each. Mark 2 gives point 2,
    // marks 3 and 4 give point 3, mark 5 gives point 4, marks 6 and 7 give point 5. With 7 marks g
    // takes 2 and 5 and stops at 8, so g + 2 stays within the count; a lone base mark skips the
    // loop.
    for (std::int32_t k = 0, g = 2; g < n; ++k, g += 3) {
      if (hit(d->GetMark(g))) {
        GrabVertexIndex = 2 + 2 * k;
        return grab(35);
      }
      if (hit(d->GetMark(g + 1)) || hit(d->GetMark(g + 2))) {
        GrabVertexIndex = 3 + 2 * k;
        return grab(35);
      }
    }
  }
  if (s.GetDatumCount() == 1) {
    const TDatum* d = s.GetDatum(0);
    // The datum line's end wins over a point under it.
    if (hit(d->GetLineEnd())) {
      // Zero is free to stand for the line's end because datum points count from 1;
      // DragDatumDimension tests for it.
      GrabVertexIndex = 0;
      return grab(36);
    }
    for (std::int32_t i = 1; i <= d->GetPointCount(); ++i)
      if (hit(d->GetPoint(i))) {
        GrabVertexIndex = i;
        return grab(36);
      }
  }
  if (s.GetLeaderCount() == 1) {
    const TLeader* d = s.GetLeader(0);
    for (std::int32_t i = 1; i <= d->GetPointCount(); ++i)
      if (hit(d->GetPoint(i))) {
        GrabVertexIndex = i;
        return grab(37);
      }
  }
  if (s.GetLinearCount() == 1) {
    const TLinear* d = s.GetLinear(0);
    if (hit(d->GetPoint1())) return grab(32);
    if (hit(d->GetPoint2())) return grab(33);
    // Either arrow tip moves the dimension line as a whole, so both give the code that ends in
    // SetLocation.
    if (hit(d->GetArrow1Tip()) || hit(d->GetArrow2Tip())) return grab(34);
  }
  if (s.GetLinearDiameterCount() == 1) {
    const TLinearDiameter* d = s.GetLinearDiameter(0);
    // The two start points share the code that re-attaches the dimension to a curve, and the two
    // end points below share the code that only moves its location.
    if (hit(d->GetExtensionLine2Start()) || hit(d->GetExtensionLine1Start())) return grab(41);
    if (hit(d->GetExtensionLine2End()) || hit(d->GetExtensionLine1End())) return grab(42);
  }
  if (s.GetRadialCount() == 1) {
    const TRadial* d = s.GetRadial(0);
    // The three codes must stay consecutive, in the order rim, leader end, text: DragRadialKind
    // finds the second as the first plus one. The radial diameter's 43 to 45 follow the same rule.
    if (hit(d->GetRimPoint())) return grab(38);
    if (hit(d->GetLeaderEnd())) return grab(39);
    if (hit(d->GetTextPoint())) return grab(40);
  }
  if (s.GetRadialDiameterCount() == 1) {
    const TRadialDiameter* d = s.GetRadialDiameter(0);
    if (hit(d->GetRimPoint())) return grab(43);
    if (hit(d->GetLeaderEnd())) return grab(44);
    if (hit(d->GetTextPoint())) return grab(45);
  }
  return false;
}

// Call this after FindDimensionHandle has set GrabHandle and before the first drag step, or the
// copy would hold an already altered shape. Slots of kinds that are not selected are left
// untouched, and RecordDimensionOrigin logs every filled slot, so HandleOrigin has to be empty
// when a drag begins.
void TImgBrevanFrame::KeepDimensionOrigin() {
  const TBrevanSelection& s = *SelectDatabase;
  THandleDragOrigin& o = HandleOrigin;
  if (s.GetLinearCount() == 1) KeepCopy(o.Linear, s.GetLinear(0));
  if (s.GetAngularCount() == 1) KeepCopy(o.Angular, s.GetAngular(0));
  if (s.GetRadialCount() == 1) KeepCopy(o.Radial, s.GetRadial(0));
  if (s.GetLeaderCount() == 1) KeepCopy(o.Leader, s.GetLeader(0));
  if (s.GetDatumCount() == 1) KeepCopy(o.Datum, s.GetDatum(0));
  if (s.GetBaselineCount() == 1) KeepCopy(o.Baseline, s.GetBaseline(0));
  if (s.GetCenterCount() == 1) KeepCopy(o.Center, s.GetCenter(0));
  if (s.GetLinearDiameterCount() == 1) KeepCopy(o.LinearDiameter, s.GetLinearDiameter(0));
  if (s.GetRadialDiameterCount() == 1) KeepCopy(o.RadialDiameter, s.GetRadialDiameter(0));
  if (s.GetDimensionSystem().GetDimensionCount() == 1) KeepCopy(o.Dimension, s.GetDimension(0));
  // The handle that re-attaches a measuring dimension lets go of its curve first.
  if (GrabHandle == 38 && s.GetRadialCount() == 1) {
    // This comes after the copies above, so the copy is taken while the dimension still measures
    // its curve. Both pointers are cleared because either an arc or a circle may have been
    // attached.
    s.GetRadial(0)->SetArc(nullptr);
    s.GetRadial(0)->SetCircle(nullptr);
  } else if (GrabHandle == 43 && s.GetRadialDiameterCount() == 1) {
    s.GetRadialDiameter(0)->SetArc(nullptr);
    s.GetRadialDiameter(0)->SetCircle(nullptr);
  } else if (GrabHandle == 41 && s.GetLinearDiameterCount() == 1) {
    s.GetLinearDiameter(0)->SetArc(nullptr);
    s.GetLinearDiameter(0)->SetCircle(nullptr);
  }
}

// This relies on the selection being the one KeepDimensionOrigin saw, since each copy goes back to
// the first selected dimension of its kind.
void TImgBrevanFrame::RestoreDimensionOrigin() {
  const TBrevanSelection& s = *SelectDatabase;
  const THandleDragOrigin& o = HandleOrigin;
  if (s.GetLinearCount() == 1) PutBack(o.Linear, s.GetLinear(0));
  if (s.GetAngularCount() == 1) PutBack(o.Angular, s.GetAngular(0));
  if (s.GetRadialCount() == 1) PutBack(o.Radial, s.GetRadial(0));
  if (s.GetLeaderCount() == 1) PutBack(o.Leader, s.GetLeader(0));
  if (s.GetDatumCount() == 1) PutBack(o.Datum, s.GetDatum(0));
  if (s.GetBaselineCount() == 1) PutBack(o.Baseline, s.GetBaseline(0));
  if (s.GetCenterCount() == 1) PutBack(o.Center, s.GetCenter(0));
  if (s.GetLinearDiameterCount() == 1) PutBack(o.LinearDiameter, s.GetLinearDiameter(0));
  if (s.GetRadialDiameterCount() == 1) PutBack(o.RadialDiameter, s.GetRadialDiameter(0));
  if (s.GetDimensionSystem().GetDimensionCount() == 1) PutBack(o.Dimension, s.GetDimension(0));
}

// The filled slots alone decide what is logged; the selection is not consulted. The live dimension
// already has its new shape by then, so the log is given the state from before the drag. The log
// receives plain pointers while HandleOrigin keeps ownership of the copies.
void TImgBrevanFrame::RecordDimensionOrigin(TCommandManger& log) {
  const THandleDragOrigin& o = HandleOrigin;
  RecordCopy(o.Linear, log);
  RecordCopy(o.Angular, log);
  RecordCopy(o.Radial, log);
  RecordCopy(o.Leader, log);
  RecordCopy(o.Datum, log);
  RecordCopy(o.Baseline, log);
  RecordCopy(o.Center, log);
  RecordCopy(o.LinearDiameter, log);
  RecordCopy(o.RadialDiameter, log);
  RecordCopy(o.Dimension, log);
}

void TImgBrevanFrame::DragCenterDimension() {
  if (!SingleSelected(SelectDatabase->GetCenterCount())) return;
  TCenter* d = SelectDatabase->GetCenter(0);
  const TPoint p = SnappedCursor();
  const TPoint c = d->GetCenter();
  // The size spans both sides of the centre, hence twice the distance: centre (0, 0) and cursor
  // (300, 400) give 500 and a size of 1000. The doubling is done in 64 bits and then clamped, as a
  // distance above 1073741823 would overflow 32 bits.
  d->SetSize(platform::ClampToInt32(2 * std::int64_t{GetDistance(c.X, c.Y, p.X, p.Y)}));
  ShowDragged(*this, *d);
}

void TImgBrevanFrame::DragStandardDimension() {
  if (!SingleSelected(SelectDatabase->GetDimensionSystem().GetDimensionCount())) return;
  TDimension* d = SelectDatabase->GetDimension(0);
  const TPoint p = SnappedCursor();
  // FindDimensionHandle gives a standard dimension only 25 or 26, so the other branch is the end
  // point.
  if (GrabHandle == 25)
    d->SetStart(p);
  else
    d->SetEnd(p);
  ShowDragged(*this, *d);
}

void TImgBrevanFrame::DragAngularDimension() {
  if (!SingleSelected(SelectDatabase->GetAngularCount())) return;
  TAngular* d = SelectDatabase->GetAngular(0);
  const TPoint p = SnappedCursor();
  switch (GrabHandle) {
    case 27: d->SetRef0(p); break;
    case 28: d->SetRef1(p); break;
    case 29: d->SetRef2(p); break;
    case 30: d->SetRef3(p); break;
    // Code 31, either arrow tip, lands here and moves the dimension's location, leaving the four
    // reference points alone.
    default: d->SetLocation(p); break;
  }
  ShowDragged(*this, *d);
}

void TImgBrevanFrame::DragLinearDimension() {
  if (!SingleSelected(SelectDatabase->GetLinearCount())) return;
  TLinear* d = SelectDatabase->GetLinear(0);
  const TPoint p = SnappedCursor();
  if (GrabHandle == 32)
    d->SetPoint1(p);
  else if (GrabHandle == 33)
    d->SetPoint2(p);
  else
    d->SetLocation(p);
  ShowDragged(*this, *d);
}

void TImgBrevanFrame::DragBaselineDimension() {
  if (!SingleSelected(SelectDatabase->GetBaselineCount())) return;
  TBaseline* d = SelectDatabase->GetBaseline(0);
  // The index is the point number worked out from the mark in FindDimensionHandle, not the mark
  // number itself: grabbing mark 5 moves point 4.
  d->SetPoint(SnappedCursor(), GrabVertexIndex);
  ShowDragged(*this, *d);
}

void TImgBrevanFrame::DragDatumDimension() {
  if (!SingleSelected(SelectDatabase->GetDatumCount())) return;
  TDatum* d = SelectDatabase->GetDatum(0);
  const TPoint p = SnappedCursor();
  if (GrabVertexIndex == 0)
    d->SetBase(p);
  else
    d->SetPoint(p, GrabVertexIndex);
  ShowDragged(*this, *d);
}

void TImgBrevanFrame::DragLeaderDimension() {
  if (!SingleSelected(SelectDatabase->GetLeaderCount())) return;
  TLeader* d = SelectDatabase->GetLeader(0);
  d->SetPointAndUpdate(SnappedCursor(), GrabVertexIndex);
  ShowDragged(*this, *d);
}

// At most one of arc and circle is set, and the first match wins: the board's own arcs, its own
// circles, then net by net the arcs before the circles. The point is both input and output: on a
// hit it is moved onto the curve, on a miss it stays as given.
void TImgBrevanFrame::FindArcOrCircleAt(TPCBArc*& arc, TPCBCircle*& circle, TPoint& point) const {
  arc = nullptr;
  circle = nullptr;
  const auto onCircle = [&](const TPCBCircle* c) {
    // A circle is hit anywhere within its radius, not just near its rim: with radius 500 a point
    // 200 from the centre counts. The projection at the end then moves that point out to the rim.
    return GetDistance(c->GetCenterX(), c->GetCenterY(), point.X, point.Y) <= c->GetRadius();
  };
  const TBrevanDatabase& db = *Database;
  for (std::int32_t i = 0; i < db.GetArcCount() && arc == nullptr; ++i)
    if (db.GetArc(i)->HitTest(point, 0)) arc = db.GetArc(i);
  for (std::int32_t i = 0; i < db.GetCircleCount() && arc == nullptr && circle == nullptr; ++i)
    if (onCircle(db.GetCircle(i))) circle = db.GetCircle(i);
  if (arc == nullptr && circle == nullptr)
    if (const TNetClass* nets = db.GetNetSystem().FindClassByID(0))
      for (std::int32_t n = 0; n < nets->GetNetCount() && arc == nullptr && circle == nullptr; ++n) {
        const TSingleNet* net = nets->GetNet(n);
        // The shape count is asked by kind: 2 bounds the net's arcs and 3, below, its circles.
        for (std::int32_t i = 0; i < net->GetShapeCount(2) && arc == nullptr; ++i)
          if (net->GetArc(i)->HitTest(point, 0)) arc = net->GetArc(i);
        for (std::int32_t i = 0; i < net->GetShapeCount(3) && arc == nullptr && circle == nullptr; ++i)
          if (onCircle(net->GetCircle(i))) circle = net->GetCircle(i);
      }
  TPoint centre{0, 0};
  std::int32_t radius = 0;
  if (arc != nullptr) {
    centre = arc->GetCenter();
    radius = arc->GetRadius();
  } else if (circle != nullptr) {
    centre = circle->GetCenter();
    radius = circle->GetRadius();
  } else {
    return;
  }
  // The angle is converted from degrees to radians for cos and sin, then the point is placed at
  // the radius in that direction. With centre (0, 0), radius 500 and an angle of 90 degrees it
  // becomes (0, 500), however far from the centre it was.
  const double a = GetAngle(centre.X, centre.Y, point.X, point.Y) * M_PI / 180.0;
  point = {platform::RoundToInt(centre.X + radius * std::cos(a)), platform::RoundToInt(centre.Y + radius * std::sin(a))};
}

// Handles 38, 41 and 43: the curve the dimension measured lets go, the one under
// the point (if any) is selected and measured, and the point moves onto it.
template <class D>
static TPoint Reattach(TImgBrevanFrame& f, D& d, TPoint p) {
  // The old curve is deselected before the search, so finding the same curve again selects it once
  // more below; the other order would leave it unselected.
  if (TPCBArc* old = d.GetMeasuredArc()) old->SetSelected(0);
  if (TPCBCircle* old = d.GetMeasuredCircle()) old->SetSelected(0);
  TPCBArc* arc = nullptr;
  TPCBCircle* circle = nullptr;
  f.FindArcOrCircleAt(arc, circle, p);
  // Both are cleared even when nothing was found, so a drag over empty space leaves the dimension
  // measuring no curve, and it never holds an arc and a circle together.
  d.SetArc(nullptr);
  d.SetCircle(nullptr);
  if (arc != nullptr) {
    arc->SetSelected(1);
    d.SetArc(arc);
  } else if (circle != nullptr) {
    circle->SetSelected(1);
    d.SetCircle(circle);
  }
  // The parameter is a local copy that the search may have moved onto the curve, so the caller
  // must use this value rather than its own cursor point.
  return p;
}

// The radial kinds: the point on the curve (re-attached), the end of the
// dimension line (the pick point that places it) or the end point.
template <class D>
static void DragRadialKind(TImgBrevanFrame& f, D& d, std::uint8_t curveCode) {
  const TPoint p = f.SnappedCursor();
  // With curveCode 43, handle 43 re-attaches the rim point, 44 sets the pick point and 45 falls
  // through to the text point.
  if (f.GrabHandle == curveCode)
    d.SetRimPoint(Reattach(f, d, p));
  else if (f.GrabHandle == curveCode + 1)
    d.SetPickPoint(p);
  else
    d.SetTextPoint(p);
  ShowDragged(f, d);
}

void TImgBrevanFrame::DragRadialDimension() {
  if (!SingleSelected(SelectDatabase->GetRadialCount())) return;
  DragRadialKind(*this, *SelectDatabase->GetRadial(0), 38);
}

void TImgBrevanFrame::DragLinearDiameter() {
  if (!SingleSelected(SelectDatabase->GetLinearDiameterCount())) return;
  TLinearDiameter* d = SelectDatabase->GetLinearDiameter(0);
  const TPoint p = SnappedCursor();
  // SetCenter gets the point Reattach returns: on the found curve's rim, or the snapped cursor
  // itself when no curve lies there. Handle 42 leaves the measured curve alone.
  if (GrabHandle == 41)
    d->SetCenter(Reattach(*this, *d, p));
  else
    d->SetLocation(p);
  ShowDragged(*this, *d);
}

void TImgBrevanFrame::DragRadialDiameter() {
  if (!SingleSelected(SelectDatabase->GetRadialDiameterCount())) return;
  DragRadialKind(*this, *SelectDatabase->GetRadialDiameter(0), 43);
}

}  // namespace board
