// The via tool: vias put into segments and flying lines, via tracks started on
// a net's copper, free vias, and the clearance test of a via.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/display/BoxGrid.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "geometry/SegmentCrossing.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// The number of the link slot that NetViaStyle reads from a net. The cast there is unchecked, so
// this slot must hold a TRouteVia or nothing.
constexpr std::uint8_t kRuleLinkVia = 7;
constexpr std::int32_t kArcEndSnap = 10000;  // 1 mil

// The via style the net's via rule names (style 1 when the rule names none);
// 0 without a rule.
std::int32_t NetViaStyle(const TSingleNet& net) {
  const auto* rule = static_cast<const TRouteVia*>(net.GetLink(kRuleLinkVia));
  if (rule == nullptr) return 0;
  // A rule without a style gives 1, so callers can read a result of 0 as "this net has no via
  // rule".
  return rule->GetCurrentViaStyle() != 0 ? rule->GetCurrentViaStyle() : 1;
}

// Accepts null, and a pan with either size zero counts as no copper, so callers can pass a layer's
// pan without testing it first.
bool HasCopper(const TPan* pan) { return pan != nullptr && pan->GetXSize() != 0 && pan->GetYSize() != 0; }

// The shape's box about the origin, from its outline's corners.
TRect ShapeBox(const TPan& shape) {
  std::vector<TPoint> points;
  shape.GetOutline(points);
  return BoxOfPoints(points);
}

// Squared distance, enough for comparing and free of a square root. The widening comes before the
// subtraction because the squares outgrow 32 bits: 1000 mil is 10,000,000 units, and its square is
// 10^14.
std::int64_t Distance2(TPoint a, TPoint b) {
  const std::int64_t dx = static_cast<std::int64_t>(a.X) - b.X;
  const std::int64_t dy = static_cast<std::int64_t>(a.Y) - b.Y;
  return dx * dx + dy * dy;
}

}  // namespace

// Arms the via tool. The value in kind goes into both test point flags, and a nonzero one makes
// FindSegmentForVia keep the chosen style instead of the net's rule style.
void TImgBrevanFrame::StartVia(std::uint8_t kind) {
  if (DocumentReady != 1 || !CurrentVia) return;
  EnsureCopperLayer();
  TViaGroup& group = Database->GetViaGroup();
  // Tested before the tool, selection and filter are touched, so a start without any via style
  // leaves those as they were.
  if (group.GetCount() == 0) {
    platform::ShowMessage("You Must Set ViaGroup  Kind");
    return;
  }
  PlaceTool = PlaceVia;
  RemovePopupShortcuts();
  SelectDatabase->SetSelectionState(0, nullptr);
  SelectDatabase->ClearLists(0);
  CurrentVia->SetViaGroup(&group);
  CurrentVia->SetViaStyleID(group.GetCurrentID() != 0 ? group.GetCurrentID() : 1);
  CurrentVia->SetTestPointTop(kind);
  CurrentVia->SetTestPointBottom(kind);
  TFigFilter& filter = Database->GetFilter();
  // The filter is emptied first, so that just the kinds PlaceViaClick can answer to are picked.
  // Vias are among them so that a click on an existing via is noticed and does not count as empty
  // board.
  filter.SelectNothing();
  filter.SetViaEn(1);
  filter.SetTraceEn(1);
  filter.SetSigFlyEn(1);
  filter.SetCopperEn(1);
  filter.SetArc(1);
  filter.SetCircle(1);
  filter.SetLine(1);
  filter.SetRectangle(1);
  filter.SetPolygon(1);
  TLayerStack& stack = Database->GetLayerStack();
  for (std::int32_t code = 1; code <= 73; ++code)
    if (TLayer* layer = stack.GetLayer(code); layer != nullptr && layer->GetVisible() == 1) layer->SetSelectable(1);
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
}

// Takes the floating via off its old place and moves it to the cursor. The area must be restored
// before the position changes, since GetBox would afterwards give the new place and the old
// picture would stay on the window.
void TImgBrevanFrame::MoveCurrentVia() {
  if (!CurrentVia) return;
  RestoreArea(CurrentVia->GetBox());
  if (Cursor) Cursor->Erase();
  CurrentVia->SetPosition(CursorPoint);
  CurrentVia->UpdateOutline();
}

// Handles one click of the via tool: limits the pick to layers the via reaches, picks, then
// extends a via track, splits a segment or flying line, starts a via track on copper, or places a
// free via. Nothing returns early once the layers have been limited, so the last loop always makes
// them selectable again.
void TImgBrevanFrame::PlaceViaClick() {
  if (!CurrentVia || !Database) return;
  TLayerStack& stack = Database->GetLayerStack();
  CurrentVia->SetPosition(CursorPoint);
  CurrentVia->UpdateOutline();
  // Only objects on layers where the via has copper can take it.
  for (std::int32_t code = 1; code <= 48; ++code) {
    TLayer* layer = stack.GetLayer(code);
    if (layer != nullptr && layer->GetEnabled() == 1 && layer->GetVisible() == 1 &&
        !HasCopper(CurrentVia->GetLayerPan(code)))
      layer->SetSelectable(0);
  }
  // The pick goes by the selectable flags, so it has to follow the loop above.
  PickAtCursor(0, 1);
  // Counts drawn shapes and poured pieces; segments, flying lines and vias do not count as copper
  // here.
  const auto hasCopper = [&] {
    return SelectDatabase->GetLineCount() + SelectDatabase->GetArcCount() + SelectDatabase->GetCircleCount() +
               SelectDatabase->GetRectangleCount() + SelectDatabase->GetPolygonCount() +
               SelectDatabase->GetSelectedPourPieceCount() >
           0;
  };
  bool place = true;
  // With a via track under way, copper of the same net adds a via to it and ends the click. Copper
  // of another net, or a click on no copper, finishes the track, and the click then goes on as an
  // ordinary one. Copper without a net goes on below with no finishing.
  if (ViaTrack != nullptr) {
    if (SelectDatabase->GetObjectCount() > 0 && hasCopper()) {
      TSingleNet* net = GetSelectedCopperNet();
      if (net != nullptr && net->GetNetID() == ViaTrack->GetNetID()) {
        PickAtCursor(1, 1);
        AddViaToViaTrack(ViaTrack);
        SelectDatabase->ClearLists(0);
        place = false;
      } else if (net != nullptr) {
        FinishViaPlacement(0);
      }
    } else {
      FinishViaPlacement(0);
    }
  }
  if (place) {
    if (SelectDatabase->GetObjectCount() == 0) {
      if (ViaTrack != nullptr) FinishViaPlacement(0);
      PlaceFreeVia();
    } else {
      // The click point is kept here because the searches below move CurrentVia onto their
      // candidates.
      const TPoint p = CurrentVia->GetPosition();
      // Segments come first, then flying lines, then copper. If the pick holds a via but no
      // segment or flying line, nothing is placed, which keeps a second via off the first.
      if (SelectDatabase->GetSelectedTrackSegCount() > 0) {
        // A null result means that no picked segment gives the via its clearance, and then no via
        // goes in.
        if (TTrackSeg* seg = FindSegmentForVia())
          InsertViaIntoSegment(seg, p, Database->FindNetById(seg->GetNetID()));
      } else if (SelectDatabase->GetSelectedSigFlyCount() > 0) {
        if (TSigFly* fly = FindFlyForVia()) InsertViaIntoFly(fly, p, Database->FindNetById(fly->GetNetID()));
      } else if (SelectDatabase->GetSelectedViaCount() == 0 && hasCopper()) {
        // Copper without a usable net, or whose net has no pad, still gets a free via.
        if (!StartViaTrack()) PlaceFreeVia();
      }
      PickAtCursor(1, 1);
    }
    // A via the click put on the board shows at once, as a fresh redraw draws it
    // (the floating one is drawn over the window alone and erased as it moves).
    RedrawChangedArea({CurrentVia->GetBox()});
  }
  for (std::int32_t code = 1; code <= 48; ++code) {
    TLayer* layer = stack.GetLayer(code);
    if (layer != nullptr && layer->GetEnabled() == 1 && layer->GetVisible() == 1) layer->SetSelectable(1);
  }
}

TSingleNet* TImgBrevanFrame::GetSelectedCopperNet() {
  TSingleNet* net = board::GetSelectedCopperNet(*Database, *SelectDatabase);
  // Without a net from a copper primitive, poured copper gives its pour's net.
  if (net == nullptr && SelectDatabase->GetSelectedPourPieceCount() > 0) {
    const TSmallCopper* piece = SelectDatabase->GetSelectedPourPiece(0);
    if (const TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(piece->GetOwnerId()))
      net = Database->FindNetById(pour->GetNetId());
  }
  // Net 0 is the net of the free vias, so an ID of 0 or less is reported as no net.
  if (net == nullptr || net->GetNetID() <= 0) return nullptr;
  return net;
}

// Opens a via track from the pad of the copper's net nearest to the via. False means nothing was
// started, and the caller falls back to a free via.
bool TImgBrevanFrame::StartViaTrack() {
  if (ViaTrack != nullptr) return false;
  TSingleNet* net = GetSelectedCopperNet();
  // The net was read first because it comes from the selection, and this call picks again.
  PickAtCursor(1, 1);
  if (net == nullptr) return false;
  TElecPad* pad = net->FindNearestPad(CurrentVia->GetPosition());
  if (pad == nullptr) return false;
  ViaTrack = new TTrack(kEmptyTrack);
  ViaTrack->SetViaGroup(&Database->GetViaGroup());
  // The start point and net ID must be set before AddViaToViaTrack, which reads both: with no via
  // in the track yet, the first flying line runs from the pad to the via.
  ViaTrack->SetStartPad(pad);
  ViaTrack->SetStartPoint(pad->GetPosition());
  ViaTrack->SetNetID(net->GetNetID());
  ViaTrack->SetNetName(net->GetName());
  AddViaToViaTrack(ViaTrack);
  return true;
}

// Appends a flying line and the via at its end. On a track with a stored count of 0 the line gets
// number 1 and the via 2; the next click gives 3 and 4. A net without a via rule gets neither.
void TImgBrevanFrame::AddViaToViaTrack(TTrack* track) {
  if (track == nullptr) return;
  const TSingleNet* net = Database->FindNetById(track->GetNetID());
  if (net == nullptr || NetViaStyle(*net) == 0) return;
  const std::int32_t n = track->GetStoredFigCount();
  const TElecVia* last = track->GetViaCount() > 0 ? track->GetVia(track->GetViaCount() - 1) : nullptr;
  TSigFly fly;
  fly.SetNetID(net->GetNetID());
  fly.SetTrackID(track->GetTrackID());
  fly.SetSeqNo(n + 1);
  // Each line starts at the last via, so the vias form a chain back to the start pad.
  fly.SetStartPoint(last != nullptr ? last->GetPosition() : track->GetStartPoint());
  fly.SetEndPoint(CurrentVia->GetPosition());
  fly.UpdateOutline();
  track->AddFly(static_cast<const TBaseSigFly*>(&fly));
  CurrentVia->SetNetID(net->GetNetID());
  CurrentVia->SetNetName(net->GetName());
  CurrentVia->SetTrackID(track->GetTrackID());
  CurrentVia->SetSeqNo(n + 2);
  track->AddVia(static_cast<const TBaseElecVia*>(CurrentVia.get()));
  // The next call numbers from this count, so it must grow by both figures or numbers would
  // repeat.
  track->SetFigCount(n + 2);
}

// Puts the via into track 0 of net 0, which holds all vias placed without a net. If net 0 is not
// found, the click places nothing.
void TImgBrevanFrame::PlaceFreeVia() {
  TSingleNet* noNet = Database->FindNetById(0);
  if (noNet == nullptr) return;
  TTrack* track = noNet->FindTrackByID(0);
  // The track that holds the free vias, made for the first one, goes with it into the history.
  const std::int32_t group = track == nullptr ? 2 : 1;
  if (track == nullptr) {
    // Recorded before the track is appended, so that the history holds the net as it was without
    // it.
    UndoLog->RecordNetChange(noNet, group);
    auto fresh = std::make_unique<TTrack>(kEmptyTrack);
    fresh->SetViaGroup(&Database->GetViaGroup());
    noNet->AppendTrack(std::move(fresh));
    // The move hands the track over to the net, so the pointer is fetched again from the end of
    // the net's list.
    track = noNet->GetTrack(noNet->GetTrackCount() - 1);
    track->SetTrackID(0);
    track->SetNetID(0);
    track->SetNetName(kNoNetName);
  }
  const std::int32_t n = track->GetStoredFigCount() + 1;
  CurrentVia->SetNetID(0);
  CurrentVia->SetNetName(kNoNetName);
  CurrentVia->SetTrackID(0);
  CurrentVia->SetSeqNo(n);
  track->AddVia(static_cast<const TBaseElecVia*>(CurrentVia.get()));
  track->SetFigCount(n);
  // The record is made from the via found in the track by its number, so it has to follow AddVia.
  UndoLog->RecordViaAdded(track->FindViaBySeqNo(n), group);
}

// Gives the foot of the perpendicular from p, or the nearer end when the foot falls outside the
// segment. For a (0,0) and b (100,0), p (30,40) gives (30,0). For p (130,40) the foot (130,0) lies
// outside; the squared distances are 18500 to a and 2500 to b, so b is returned.
TPoint TImgBrevanFrame::ProjectOntoSegment(TPoint p, TPoint a, TPoint b) {
  TPoint f{0, 0};
  GetVerCrossPoint(&f, p.X, p.Y, a.X, a.Y, b.X, b.Y);
  // On a slanted segment a foot in whole units can lie slightly off the line, so being inside the
  // segment's box is accepted too.
  const bool inBox = f.X >= std::min(a.X, b.X) && f.X <= std::max(a.X, b.X) && f.Y >= std::min(a.Y, b.Y) &&
                     f.Y <= std::max(a.Y, b.Y);
  if (IsPointOnLine(f.X, f.Y, a.X, a.Y, b.X, b.Y) || inBox) return f;
  // Equal distances give b.
  return Distance2(p, a) < Distance2(p, b) ? a : b;
}

// Tries the picked segments in order and returns the first where the via keeps its clearance. The
// others are deselected and their areas restored. On success CurrentVia stays at the projected
// point with that segment's net ID.
TTrackSeg* TImgBrevanFrame::FindSegmentForVia() {
  TTrackSeg* chosen = nullptr;
  // Without settings the mode is 3, which ViaClearanceOK passes untested.
  const std::uint8_t mode = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3;
  const TPoint p = CurrentVia->GetPosition();
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedTrackSegCount(); ++i) {
    TTrackSeg* seg = SelectDatabase->GetSelectedTrackSeg(i);
    if (chosen == nullptr) {
      const bool testPoint = CurrentVia->GetTestPointTop() != 0 || CurrentVia->GetTestPointBottom() != 0;
      const TSingleNet* net = Database->FindNetById(seg->GetNetID());
      // The style comes before the outline update and the clearance test, so that both work with
      // the via that will really be placed.
      if (!testPoint && net != nullptr && NetViaStyle(*net) != 0) CurrentVia->SetViaStyleID(NetViaStyle(*net));
      CurrentVia->SetPosition(ProjectOntoSegment(p, seg->GetStartPoint(), seg->GetEndPoint()));
      // The clearance test skips the via's own net, so without this ID the segment under the via
      // would itself count as a clash.
      CurrentVia->SetNetID(seg->GetNetID());
      CurrentVia->UpdateOutline();
      if (ViaClearanceOK(CurrentVia.get(), mode)) {
        chosen = seg;
        continue;
      }
    }
    seg->SetSelected(0);
    RestoreArea(seg->GetBox());
  }
  // The trials moved the via, so it goes back to the click point when none of them fits.
  if (chosen == nullptr) {
    CurrentVia->SetPosition(p);
    CurrentVia->UpdateOutline();
  }
  return chosen;
}

// The same search over flying lines: first fit wins, the rest are deselected. The net's rule style
// is applied here whatever the test point flags say.
TSigFly* TImgBrevanFrame::FindFlyForVia() {
  TSigFly* chosen = nullptr;
  const std::uint8_t mode = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3;
  const TPoint p = CurrentVia->GetPosition();
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedSigFlyCount(); ++i) {
    TSigFly* fly = SelectDatabase->GetSelectedSigFly(i);
    if (chosen == nullptr) {
      const TSingleNet* net = Database->FindNetById(fly->GetNetID());
      if (net != nullptr && NetViaStyle(*net) != 0) CurrentVia->SetViaStyleID(NetViaStyle(*net));
      CurrentVia->SetPosition(ProjectOntoSegment(p, fly->GetStartPoint(), fly->GetEndPoint()));
      CurrentVia->SetNetID(fly->GetNetID());
      CurrentVia->UpdateOutline();
      if (ViaClearanceOK(CurrentVia.get(), mode)) {
        chosen = fly;
        continue;
      }
    }
    fly->SetSelected(0);
    RestoreArea(fly->GetBox());
  }
  if (chosen == nullptr) {
    CurrentVia->SetPosition(p);
    CurrentVia->UpdateOutline();
  }
  return chosen;
}

// Tells whether a shape, grown by the clearance, meets the box. The offset is taken as dy before
// dx, so callers pass Y first. Edges that merely touch do not conflict in the box tests, so a gap
// equal to the clearance passes there.
bool TImgBrevanFrame::PanConflictsWithBox(const TRect& box, std::int32_t clearance, const TPan& shape,
                                          std::int32_t dy, std::int32_t dx, std::int32_t rotation) const {
  TRect s = ShapeBox(shape);
  s = {s.Left + dx, s.Top + dy, s.Right + dx, s.Bottom + dy};
  // A shape from 95000 to 105000 with a clearance of 6000 is tested as 89000 to 111000. The via's
  // box stays as it is, so the clearance is counted once.
  if (clearance != 0) GetExtendDistanceBox(&s, s.Left, s.Top, s.Right, s.Bottom, clearance);
  if (rotation == 0)
    return IsRectCrossRectExcludeOnLine(box.Left, box.Top, box.Right, box.Bottom, s.Left, s.Top, s.Right, s.Bottom) !=
           0;
  // The box around the turned shape is a quick first test: if even that misses, the edges need no
  // comparing. Rotation is stored times 10000, so 450000 is passed on as 45.0.
  TRect hull{};
  GetMaxBoxOfRotationBox(&hull, s.Left, s.Top, s.Right, s.Bottom, rotation / 10000.0);
  if (IsRectCrossRectExcludeOnLine(box.Left, box.Top, box.Right, box.Bottom, hull.Left, hull.Top, hull.Right,
                                   hull.Bottom) == 0)
    return false;
  // Added in 64 bits, since two large coordinates could overflow 32 before the halving.
  const std::int32_t cx = static_cast<std::int32_t>((static_cast<std::int64_t>(s.Left) + s.Right) / 2);
  const std::int32_t cy = static_cast<std::int32_t>((static_cast<std::int64_t>(s.Top) + s.Bottom) / 2);
  const std::array<TPoint, 4> corners{TPoint{s.Left, s.Top}, TPoint{s.Right, s.Top}, TPoint{s.Right, s.Bottom},
                                      TPoint{s.Left, s.Bottom}};
  std::array<TPoint, 4> turned{};
  for (std::size_t i = 0; i < 4; ++i)
    RotatePoint(&turned[i], corners[i].X, corners[i].Y, cx, cy, rotation / 10000.0);
  const std::array<TPoint, 4> edges{TPoint{box.Left, box.Top}, TPoint{box.Right, box.Top},
                                    TPoint{box.Right, box.Bottom}, TPoint{box.Left, box.Bottom}};
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j) {
      TPoint hit{0, 0};
      // The remainder closes each ring: corner 3 is joined to corner 0. Both corner lists must
      // therefore stay in order round the shape.
      const TPoint a = edges[i], b = edges[(i + 1) % 4], c = turned[j], d = turned[(j + 1) % 4];
      if (GetIntersectPoint(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y, &hit) != 0) return true;
    }
  return false;
}

// Tests the via against pads, vias and track segments of the other nets on each enabled layer
// where it has copper, stopping at the first conflict. Modes other than 0 and 1 pass at once, as
// does a null via.
bool TImgBrevanFrame::ViaClearanceOK(TElecVia* via, std::uint8_t mode) {
  if (mode != 0 && mode != 1) return true;
  if (via == nullptr) return true;
  const TLayerStack& stack = Database->GetLayerStack();
  const TNetClass* all = Database->GetNetSystem().AllNets();
  if (all == nullptr) return true;
  const TSingleNet* own = Database->FindNetById(via->GetNetID());
  const TPoint at = via->GetPosition();
  for (std::int32_t code = 1; code <= 48; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    const TPan* pan = via->GetLayerPan(code);
    if (layer == nullptr || layer->GetEnabled() != 1 || !HasCopper(pan)) continue;
    TRect box = ShapeBox(*pan);
    box = {box.Left + at.X, box.Top + at.Y, box.Right + at.X, box.Bottom + at.Y};
    TCheckWindow window;
    // The window holds the bare box, because SegmentClashes is given the clearance separately.
    window.Box = box;
    window.Layer = code;
    for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
      const TSingleNet* other = all->GetNet(n);
      // Copper of the via's own net may touch it.
      if (other == nullptr || other->GetNetID() == via->GetNetID()) continue;
      const std::int32_t c = Database->GetNetPairClearance(own, other);
      for (const TElecPad* pad : other->GetPadList()) {
        const TPan* shape = pad->GetLayerPan(code);
        if (HasCopper(shape) &&
            PanConflictsWithBox(box, c, *shape, pad->GetPosition().Y, pad->GetPosition().X, pad->GetRotation()))
          return false;
      }
      for (std::int32_t t = 0; t < other->GetTrackCount(); ++t) {
        const TTrack* track = other->GetTrack(t);
        for (const auto& v : track->ViaFigures()) {
          const TPan* shape = v->GetLayerPan(code);
          if (HasCopper(shape) && PanConflictsWithBox(box, c, *shape, v->GetPosition().Y, v->GetPosition().X, 0))
            return false;
        }
        // The via must keep its clearance to the other net's tracks as well.
        for (const auto& seg : track->Segments())
          if (TErrorSystem::SegmentClashes(window, *seg, c)) return false;
      }
    }
  }
  return true;
}

// A figure put into a track goes in at its place by number, as Undo and Redo put
// it back, so that the track lists its figures alike after either.
void TImgBrevanFrame::InsertViaAt(TTrack* track, std::int32_t number, std::uint8_t noRecord, std::int32_t group) {
  if (track == nullptr) return;
  // The number is set before the via is recorded, so that the history knows its place in the
  // track.
  CurrentVia->SetSeqNo(number);
  if (noRecord == 0) {
    UndoLog->RecordSeqNoShift(track, number, 1, group);
    UndoLog->RecordViaAdded(CurrentVia.get(), group);
  }
  // Opens a gap for the via: inserted at 3 among figures 1 to 5, it pushes 3, 4 and 5 to 4, 5 and
  // 6. Shifting after the insertion would move the via as well.
  track->ShiftSeqNos(number, 1);
  track->AddViaInOrder(static_cast<const TBaseElecVia*>(CurrentVia.get()));
}

// Lets the via take the place of a zero-length flying line next to a segment's end, when the via
// itself joins what lies beyond. True means the line stays and the caller must still insert the
// via; false means the via is already in.
bool TImgBrevanFrame::MergeViaWithEmptyFly(TTrack* track, TSigFly* fly, std::uint8_t before, std::uint8_t noRecord,
                                           std::int32_t group, std::int32_t number) {
  if (track == nullptr || fly == nullptr) return true;
  if (fly->GetStartPoint() != fly->GetEndPoint()) return true;
  // The figure beyond the flying line. For segment 5 with the line before it, the line is 4 and
  // this is 3; with the line after it, they are 6 and 7.
  const std::int32_t far = before == 1 ? number - 2 : number + 2;
  const TElecVia& via = *CurrentVia;
  const auto outsideSpan = [&](std::int32_t layer) {
    return layer < via.GetStartLayer() || layer > via.GetEndLayer();
  };
  bool keep = true;
  if (const TTrackSeg* seg = track->FindSegBySeqNo(far)) {
    // A via that reaches the far segment's layer makes the connection, so the flying line is no
    // longer needed.
    keep = outsideSpan(seg->GetLayer());
  } else if (far != 0 && far != track->GetStoredFigCount() + 1) {
    keep = true;
  } else if (const TElecPad* pad = far == 0 ? track->GetStartPad() : track->GetEndPad()) {
    if (via.GetEndLayer() < via.GetStartLayer()) {
      keep = true;
    } else {
      keep = true;
      // One layer in the via's span with pad copper is enough to join, and it ends the loop.
      for (std::int32_t layer = via.GetStartLayer(); layer <= via.GetEndLayer() && keep; ++layer)
        if (HasCopper(pad->GetLayerPan(layer))) keep = false;
    }
  } else {
    TPoint point{0, 0};
    std::int32_t layer = -1;
    // Layer -1 stands for no end shape found, and the flying line is then kept.
    if (!track->GetEndShapePoint(point, layer)) layer = -1;
    keep = layer < 0 || outsideSpan(layer);
  }
  if (keep) return true;
  // Read before the line is deleted. The via takes over this number, so no other figure needs
  // renumbering.
  const std::int32_t flyNumber = fly->GetSeqNo();
  CurrentVia->SetSeqNo(flyNumber);
  if (noRecord == 0) {
    // Both records come before the deletion, while the line is still there to be recorded.
    UndoLog->RecordFlyRemoved(fly, group);
    UndoLog->RecordViaAdded(CurrentVia.get(), group);
  }
  track->DeleteFlyBySeqNo(flyNumber);
  track->SetFigCount(track->GetStoredFigCount() - 1);
  track->AddViaInOrder(static_cast<const TBaseElecVia*>(CurrentVia.get()));
  return false;
}

// Puts the via at an end of the segment or splits the segment in two around it. At an end, a via
// already next in the track means nothing is added, and an empty flying line there may be
// replaced.
void TImgBrevanFrame::InsertViaIntoSegment(TTrackSeg* segment, TPoint point, TSingleNet* net) {
  if (segment == nullptr || net == nullptr) return;
  CurrentVia->SetNetID(segment->GetNetID());
  CurrentVia->SetNetName(net->GetName());
  CurrentVia->SetTrackID(segment->GetTrackID());
  const TPoint a = segment->GetStartPoint(), b = segment->GetEndPoint();
  TPoint v;
  if (segment->GetIsArc() == 0) {
    v = ProjectOntoSegment(point, a, b);
  } else if (Distance2(point, a) <= static_cast<std::int64_t>(kArcEndSnap) * kArcEndSnap) {
    v = a;
  } else if (Distance2(point, b) > static_cast<std::int64_t>(kArcEndSnap) * kArcEndSnap) {
    v = point;
  } else {
    v = b;
  }
  TTrack* track = net->FindTrackByID(segment->GetTrackID());
  if (track == nullptr) return;
  CurrentVia->SetPosition(v);
  CurrentVia->UpdateOutline();
  const std::int32_t n = segment->GetSeqNo();
  if (v == a || v == b) {
    const std::uint8_t before = v == a ? 1 : 0;
    // The neighbour that shares this end: the figure before the segment at its start, the one
    // after it at its end.
    const std::int32_t next = before == 1 ? n - 1 : n + 1;
    if (TSigFly* fly = track->FindFlyBySeqNo(next)) {
      if (!MergeViaWithEmptyFly(track, fly, before, 0, 2, n)) return;
    } else if (track->FindViaBySeqNo(next) != nullptr) {
      return;
    }
    // At the start the via takes the segment's own number and the segment moves up by one; at the
    // end the via follows it.
    InsertViaAt(track, before == 1 ? n : n + 1, 0, 2);
    return;
  }
  // Two numbers are freed, for the via and the second half. Splitting segment 3 moves old 4 to 6,
  // the via becomes 4 and the second half 5. The last argument, 4, matches the four records this
  // split makes.
  UndoLog->RecordSeqNoShift(track, n + 1, 2, 4);
  track->ShiftSeqNos(n + 1, 2);
  // Must come before the teardrops and the end point change, so that the history keeps the segment
  // whole.
  UndoLog->RecordSegChange(segment, 4);
  segment->SetTearDropAtStart(0);
  segment->SetTearDropAtEnd(0);
  TTrackSeg second;
  // Copied after the teardrops are cleared and before the end moves, so the second half has no
  // teardrops and still ends at the old end point.
  second.Assign(segment);
  segment->SetEndPoint(v);
  segment->UpdateOutline();
  CurrentVia->SetSeqNo(n + 1);
  UndoLog->RecordViaAdded(CurrentVia.get(), 4);
  track->AddViaInOrder(static_cast<const TBaseElecVia*>(CurrentVia.get()));
  second.SetSeqNo(n + 2);
  second.SetStartPoint(v);
  second.UpdateOutline();
  UndoLog->RecordSegAdded(&second, 4);
  track->AddSegInOrder(static_cast<const TBaseTrackSeg*>(&second));
}

// The flying line's counterpart of InsertViaIntoSegment: at an end the via goes in beside the line
// unless a via is already there, and elsewhere the line is split.
void TImgBrevanFrame::InsertViaIntoFly(TSigFly* fly, TPoint point, TSingleNet* net) {
  if (fly == nullptr || net == nullptr) return;
  CurrentVia->SetNetID(fly->GetNetID());
  CurrentVia->SetNetName(net->GetName());
  CurrentVia->SetTrackID(fly->GetTrackID());
  const TPoint a = fly->GetStartPoint(), b = fly->GetEndPoint();
  const TPoint v = ProjectOntoSegment(point, a, b);
  TTrack* track = net->FindTrackByID(fly->GetTrackID());
  if (track == nullptr) return;
  CurrentVia->SetPosition(v);
  CurrentVia->UpdateOutline();
  // When the history already holds this track, the single changes below are not recorded again.
  const std::uint8_t recorded = UndoLog->IsTrackRecorded(track) ? 1 : 0;
  // A line of no length has no inside to split, so no via is added.
  if (a == b) return;
  const std::int32_t n = fly->GetSeqNo();
  if (v == a) {
    if (track->FindViaBySeqNo(n - 1) == nullptr) InsertViaAt(track, n, recorded, 2);
    return;
  }
  if (v == b) {
    if (track->FindViaBySeqNo(n + 1) == nullptr) InsertViaAt(track, n + 1, recorded, 2);
    return;
  }
  // Recorded while the line still has its old end. The split uses group 3, matching its three
  // records: line changed, via added, line added.
  if (recorded == 0) UndoLog->RecordFlyChange(fly, 3);
  TSigFly second;
  // The copy is taken before the end moves, so the second part keeps the old end point.
  second.Assign(fly);
  fly->SetEndPoint(v);
  fly->UpdateOutline();
  // With the line at 3, old 4 becomes 6, which leaves 4 for the via and 5 for the second part.
  track->ShiftSeqNos(n + 1, 2);
  CurrentVia->SetSeqNo(n + 1);
  if (recorded == 0) UndoLog->RecordViaAdded(CurrentVia.get(), 3);
  track->AddViaInOrder(static_cast<const TBaseElecVia*>(CurrentVia.get()));
  second.SetSeqNo(n + 2);
  second.SetStartPoint(v);
  second.UpdateOutline();
  if (recorded == 0) UndoLog->RecordFlyAdded(&second, 3);
  track->AddFlyInOrder(static_cast<const TBaseSigFly*>(&second));
}

}  // namespace board
