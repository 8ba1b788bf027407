// Dynamic routing of the router module: legs that hug the obstacles they reach,
// laid legs that fix the part of a route already bent around an obstacle, and
// the push of another net's track out of the way, which changes the board only
// when the whole push succeeds.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "board/editor/router/LegContact.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/editor/router/PushRuteTrack.h"
#include "board/editor/router/PushTrack.h"
#include "board/editor/router/PushedTracksGroup.h"
#include "board/editor/router/RectModel.h"
#include "board/editor/router/RectModelDataBase.h"
#include "board/editor/router/RectModelSys.h"
#include "board/editor/router/RouteDirections.h"
#include "board/editor/router/RouteUndoSystem.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/document/BrevanDatabase.h"
#include "outside/Pathorn/Pathorn.h"

namespace board {

namespace {

double Length(const TTrackSeg& s) {
  return std::hypot(static_cast<double>(s.GetEndPoint().X) - s.GetStartPoint().X,
                    static_cast<double>(s.GetEndPoint().Y) - s.GetStartPoint().Y);
}

// The second leg moved to start at the point, keeping its vector.
void MoveSecondLeg(TTrackSeg& second, TPoint start) {
  const TPoint d{second.GetEndPoint().X - second.GetStartPoint().X, second.GetEndPoint().Y - second.GetStartPoint().Y};
  second.SetStartPoint(start);
  second.SetEndPoint({start.X + d.X, start.Y + d.Y});
}

// 1 parallel the same way, 2 opposite, 0 otherwise.
std::uint8_t Relation(std::uint8_t a, std::uint8_t b) {
  if (a < 2 || b < 2) return 0;
  if (a == b) return 1;
  return (a - 2 + 4) % 8 == b - 2 ? 2 : 0;
}

// Within 90 degrees of each other (codes 2..9 step by 45 degrees).
bool Within90(std::uint8_t a, std::uint8_t b) {
  if (a < 2 || b < 2) return false;
  const int d = std::abs(static_cast<int>(a) - static_cast<int>(b)) % 8;
  return std::min(d, 8 - d) <= 2;
}

}  // namespace

std::int32_t TPCBRouteModule::Clearance(const TSingleNet* a, const TSingleNet* b) const {
  return Needle.Document != nullptr && a != nullptr ? Needle.Document->GetNetPairClearance(a, b) : 0;
}

std::vector<TTrack*> TPCBRouteModule::PushedTracks(bool lastGroupOnly, std::int32_t fromStep) const {
  std::vector<TTrack*> tracks;
  const TRouteUndoSystem& undo = *Inner.UndoSystem;
  TNetClass* all = Needle.NetSystem != nullptr ? Needle.NetSystem->AllNets() : nullptr;
  if (all == nullptr) return tracks;
  for (std::int32_t g = lastGroupOnly ? undo.GetGroupCount() - 1 : 0; g < undo.GetGroupCount(); ++g) {
    const TPushedTracksGroup* group = undo.GetGroup(g);
    if (group == nullptr || (!lastGroupOnly && group->GetStep() < fromStep)) continue;
    for (std::int32_t i = 0; i < group->GetTrackCount(); ++i) {
      const TPushRuteTrack* p = group->GetTrack(i);
      TSingleNet* net = all->FindNetByID(p->GetNetID());
      TTrack* t = net != nullptr ? net->FindTrackByID(p->GetTrackID()) : nullptr;
      if (t != nullptr && std::find(tracks.begin(), tracks.end(), t) == tracks.end()) tracks.push_back(t);
    }
  }
  return tracks;
}

void TPCBRouteModule::ShowMoved(const std::vector<TTrack*>& tracks, const std::function<void()>& change) {
  std::vector<std::unique_ptr<TTrackSeg>> before;
  for (const TTrack* t : tracks)
    for (std::int32_t i = 0; i < t->GetSegCount(); ++i) {
      before.push_back(std::make_unique<TTrackSeg>());
      before.back()->Assign(t->GetSeg(i));
    }
  change();
  if (DrawingContext.WindowCanvas == nullptr) return;
  constexpr std::uint8_t kScreen = 0;
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  const std::uint8_t tracksMode = mode != nullptr ? mode->GetTracksMode() : std::uint8_t{dmFinal};
  const TColorValue board =
      DrawingContext.CurrentColors != nullptr ? DrawingContext.CurrentColors->GetBoardAreaColor() : 0;
  for (const auto& s : before) s->Draw(board, 1, kScreen, 1, tracksMode);
  for (const TTrack* t : tracks)
    for (std::int32_t i = 0; i < t->GetSegCount(); ++i)
      t->GetSeg(i)->Draw(DimmedLayerColour(t->GetSeg(i)->GetLayer()), 1, kScreen, 1, tracksMode);
}

void TPCBRouteModule::DynamicMove() {
  StartAdjust();
  // A first leg cut to nothing at the anchor takes the last laid leg back with
  // its pushes; the legs are then laid out again from the restored anchor, so no
  // leg of the old way (running through the tracks just put back) is left drawn.
  // Each round takes one laid leg back, so the rounds end.
  for (;;) {
    const std::int32_t laid = Inner.RouteTrack->GetSavedSegCount();
    LegTakenBack = false;
    std::uint8_t cont = 0;
    if (DynamicLegs(cont) && Data.FirstLegFlag == 1) DynamicContact(cont);
    if (!LegTakenBack || Inner.RouteTrack->GetSavedSegCount() >= laid) break;
  }
  LegTakenBack = false;
}

void TPCBRouteModule::StartAdjust() {
  TTrack& r = *Inner.RouteTrack;
  const std::int32_t n = r.GetSavedSegCount();
  if (n == 0) return;
  const TTrackSeg& h = *r.GetLastSavedSeg();
  if (h.GetRouterFlag() == 1) {
    // The cursor behind the hugged leg's end with respect to its hug direction.
    const TPoint ahead = OffsetByDirection({0, 0}, h.GetRouterDirection(), 1000);
    const double along = static_cast<double>(Cursor.X - h.GetEndPoint().X) * ahead.X +
                         static_cast<double>(Cursor.Y - h.GetEndPoint().Y) * ahead.Y;
    if (along < 0) {
      TakeBackLast();
      std::vector<TTrack*> touched;
      ShowMoved(PushedTracks(false, n - 1),
                [&] { Inner.UndoSystem->RestoreFrom(Needle.NetSystem->AllNets(), n - 1, touched); });
      Inner.RectSystem->RefreshTracks(touched);
    }
  } else if (Data.LegTag != 0) {
    if (JustPointStartforRoute(Data.LegTag, Data.LastLeg[0], Data.LastLeg[1], Data.LastLeg[2], Data.LastLeg[3],
                               Cursor.X, Cursor.Y) == 1)
      TakeBackLast();
  }
}

bool TPCBRouteModule::DynamicLegs(std::uint8_t& cont) {
  TTrack& r = *Inner.RouteTrack;
  if (r.GetSavedSegCount() == 0) {
    ManualLegs(Cursor);
    if (Data.FirstLegFlag == 0) return true;
    TTrackSeg probe;
    probe.Assign(Inner.FirstLeg.get());
    Contact.Clear();
    const std::uint8_t hit = FindLegContact(Needle, Inner, &probe, 0, Contact);
    if (hit == 1 && Data.SecondLegFlag == 1) {
      *LegOrder ^= 1;
      cont = 1;
      return true;
    }
    cont = 0;
    if (hit == 1) {
      Inner.FirstLeg->SetEndPoint(probe.GetEndPoint());
      if (Inner.FirstLeg->GetStartPoint() == Inner.FirstLeg->GetEndPoint()) {
        Data.FirstLegFlag = 0;
        return false;
      }
      return true;
    }
    if (Contact.NetSeg != nullptr) {
      Inner.FirstLeg->SetEndPoint(probe.GetEndPoint());
      Data.SecondLegFlag = 0;
      Data.ContactObject = Contact.NetSeg;
      return false;
    }
    if (Contact.OwnTrackCode == 1) {
      Inner.FirstLeg->SetEndPoint(probe.GetEndPoint());
      Data.ContactObject = r.FindSegBySeqNo(Contact.Index);
      Data.SecondLegFlag = 0;
      return false;
    }
    if (Contact.OwnTrackCode == 0) Data.ContactObject = nullptr;
    return true;
  }
  const TTrackSeg& h = *r.GetLastSavedSeg();
  const TPoint a = h.GetEndPoint();
  cont = 1;
  TTrackSeg& first = *Inner.FirstLeg;
  TTrackSeg& second = *Inner.SecondLeg;
  first.SetIsArc(0);
  first.SetLayer(Needle.LayerStack->GetCurrentLayerCode());
  second.SetLayer(first.GetLayer());
  first.SetStartPoint(a);
  Data.SecondLegFlag = 0;
  if (h.GetRouterFlag() == 1) {
    // Leave in the hug direction: the corner is the cursor's foot on that line.
    const TPoint d = OffsetByDirection({0, 0}, h.GetRouterDirection(), 1000);
    const double len2 = static_cast<double>(d.X) * d.X + static_cast<double>(d.Y) * d.Y;
    const double t = ((static_cast<double>(Cursor.X) - a.X) * d.X + (static_cast<double>(Cursor.Y) - a.Y) * d.Y) / len2;
    if (len2 == 0 || t <= 0) {
      Data.FirstLegFlag = Data.SecondLegFlag = 0;
      return false;
    }
    const TPoint corner{static_cast<std::int32_t>(std::lround(a.X + t * d.X)),
                        static_cast<std::int32_t>(std::lround(a.Y + t * d.Y))};
    Data.FirstLegFlag = 1;
    first.SetEndPoint(corner);
    if (corner != Cursor) {
      second.SetStartPoint(corner);
      second.SetEndPoint(Cursor);
      Data.SecondLegFlag = 1;
    }
    return true;
  }
  if (a == Cursor || Data.LegTag < 1 || Data.LegTag > 8) return false;
  TPoint corner{0, 0};
  if (!GetTwoLegCorner(a, Cursor, Data.LegTag, CornerMode, corner)) return false;
  if (GetRelaRutePointWithPStartPEnd(corner.X, corner.Y, a.X, a.Y, Data.LastLeg[2], Data.LastLeg[3]) < 0) {
    Data.FirstLegFlag = 0;
    return false;
  }
  Data.FirstLegFlag = 1;
  first.SetEndPoint(corner);
  if (corner != Cursor) {
    second.SetStartPoint(corner);
    second.SetEndPoint(Cursor);
    Data.SecondLegFlag = 1;
  }
  return true;
}

void TPCBRouteModule::DynamicContact(std::uint8_t cont) {
  if (!Inner.IsActive() || Data.FirstLegFlag != 1) return;
  TRectModel* model = cont == 1 ? FirstLegContact() : nullptr;
  if (Data.SecondLegFlag == 1 && Data.FirstLegFlag == 1) SecondLegContact(model);
  Data.SpareFlag = 0;
}

TRectModel* TPCBRouteModule::FirstLegContact() {
  TRouteContactFig record;
  TTrackSeg& first = *Inner.FirstLeg;
  TRectModel* model = nullptr;
  if (FindLegContact(Needle, Inner, &first, 0, record) == 1) {
    model = record.Obstacle;
    TTrack& r = *Inner.RouteTrack;
    if (Length(first) < 10000) {
      if (r.GetSavedSegCount() > 0) {
        // The leg goes with the pushes that made room for it: tracks pushed for it
        // stay pushed for no leg otherwise, and the next push meets them there.
        first.Assign(r.GetLastSavedSeg());
        TakeBackTo(r.GetSavedSegCount() - 1);
        Data.FirstLegFlag = 0;
        LegTakenBack = true;
      }
      Data.SecondLegFlag = 0;
      // A leg cut to nothing is no leg: nothing of it can be laid or committed.
      if (first.GetStartPoint() == first.GetEndPoint()) Data.FirstLegFlag = 0;
    } else if (Data.SecondLegFlag == 1) {
      MoveSecondLeg(*Inner.SecondLeg, first.GetEndPoint());
      if (Inner.SecondLeg->GetStartPoint() == Inner.SecondLeg->GetEndPoint()) Data.SecondLegFlag = 0;
    }
    return model;
  }
  if (record.NetSeg != nullptr) {
    Data.ContactObject = record.NetSeg;
    Data.SecondLegFlag = 0;
  } else if (record.OwnTrackCode >= 1 && record.OwnTrackCode <= 3) {
    Data.FirstLegFlag = Data.SecondLegFlag = 0;
    if (record.OwnTrackCode == 1) Data.ContactObject = Inner.RouteTrack->FindSegBySeqNo(record.Index);
    else if (record.OwnTrackCode == 2) Data.ContactObject = Inner.RouteTrack->GetSavedSeg(record.Index);
    else {
      TakeBackTo(record.Index);
      Data.ContactObject = nullptr;
    }
  } else {
    Data.ContactObject = nullptr;
  }
  return nullptr;
}

void TPCBRouteModule::SecondLegContact(TRectModel* model) {
  TRouteContactFig record;
  TTrackSeg& second = *Inner.SecondLeg;
  std::int32_t r = 0;
  if (model != nullptr) {
    const std::int32_t c = Clearance(Inner.RoutedNet, model->GetOwner());
    TPoint back{0, 0};
    std::uint8_t code = 0;
    r = BackPointOfSegToModel(&second, second.GetEndPoint(), model, c, 1, back, code);
    if (r == 1) {
      second.SetEndPoint(back);
      if (second.GetStartPoint() == second.GetEndPoint()) Data.SecondLegFlag = 0;
      record.ObstacleCode = code;
    }
    if (r == 0 || r == 1) record.Obstacle = model;
  } else {
    r = FindLegContact(Needle, Inner, &second, 1, record);
  }
  if (record.Obstacle != nullptr) {
    Data.ContactCode = record.ObstacleCode;
    Hug(record.Obstacle, static_cast<std::uint8_t>(r));
  } else if (record.NetSeg != nullptr) {
    Data.ContactObject = record.NetSeg;
  } else if (record.OwnTrackCode == 3) {
    // The way to the cursor runs back over a laid leg: the route is taken back to
    // before that leg, with its pushes, and the legs are laid out again from there.
    TakeBackTo(record.Index);
    Data.FirstLegFlag = Data.SecondLegFlag = 0;
    Data.ContactObject = nullptr;
    LegTakenBack = true;
  } else if (record.OwnTrackCode == 0) {
    Data.ContactObject = nullptr;
  }
  // A leg cut to nothing is no leg.
  if (Data.SecondLegFlag == 1 && second.GetStartPoint() == second.GetEndPoint()) Data.SecondLegFlag = 0;
}

std::int32_t TPCBRouteModule::Hug(TRectModel* model, std::uint8_t contact) {
  TTrackSeg& first = *Inner.FirstLeg;
  TTrackSeg& second = *Inner.SecondLeg;
  std::int32_t result = 0;
  if (contact == 0) {
    LayFirstLeg(GetQieOri(first.GetStartPoint().X, first.GetStartPoint().Y, first.GetEndPoint().X,
                          first.GetEndPoint().Y, second.GetEndPoint().X, second.GetEndPoint().Y));
    return 1;
  }
  if (Data.ContactCode != 0) {
    std::uint8_t side = Data.ContactCode;
    TPoint tangent{0, 0};
    const std::uint8_t answer =
        QieLinePointToModel(model, &first, Clearance(Inner.RoutedNet, model->GetOwner()), tangent, side);
    Data.ContactCode = side;
    if (answer == 1 || answer == 2) {
      first.SetEndPoint(tangent);
      MoveSecondLeg(second, tangent);
      if (answer == 1) {
        TRouteContactFig probe;
        TTrackSeg moved;
        moved.Assign(&second);
        if (FindLegContact(Needle, Inner, &moved, 0, probe) != 1) {
          LayFirstLeg(Data.ContactCode);
          result = 1;
        }
      } else if (PushStart() == 1) {
        LayFirstLeg(Data.ContactCode);
        result = 1;
      }
    }
  }
  if (result == 0 && Data.SecondLegFlag == 1 && second.GetStartPoint() == second.GetEndPoint())
    Data.SecondLegFlag = 0;
  return result;
}

void TPCBRouteModule::LayFirstLeg(std::uint8_t orientation) {
  TTrackSeg& first = *Inner.FirstLeg;
  TTrack& r = *Inner.RouteTrack;
  if (first.GetStartPoint() != first.GetEndPoint()) {
    r.AddSavedSeg(&first);
    LaidTags.push_back(Data.LegTag);
  }
  first.SetRouterFlag(0);
  first.SetRouterDirection(0);
  Data.Anchor = first.GetEndPoint();
  Data.LegTag = orientation;
  Data.ContactCode = 0;
  const TTrackSeg& second = *Inner.SecondLeg;
  Data.LastLeg[0] = second.GetStartPoint().X;
  Data.LastLeg[1] = second.GetStartPoint().Y;
  Data.LastLeg[2] = second.GetEndPoint().X;
  Data.LastLeg[3] = second.GetEndPoint().Y;
}

void TPCBRouteModule::TakeBackLast() {
  TTrack& r = *Inner.RouteTrack;
  const TTrackSeg* l = r.GetLastSavedSeg();
  if (l == nullptr) return;
  Data.Anchor = l->GetStartPoint();
  Data.LastLeg[0] = l->GetStartPoint().X;
  Data.LastLeg[1] = l->GetStartPoint().Y;
  Data.LastLeg[2] = l->GetEndPoint().X;
  Data.LastLeg[3] = l->GetEndPoint().Y;
  Data.LegTag = LaidTags.empty() ? 0 : LaidTags.back();
  Data.ContactCode = 0;
  r.DeleteLastSavedSeg();
  if (!LaidTags.empty()) LaidTags.pop_back();
}

void TPCBRouteModule::TakeBackTo(std::int32_t index) {
  TTrack& r = *Inner.RouteTrack;
  if (index < 0) return;
  while (r.GetSavedSegCount() > index) {
    if (r.GetSavedSegCount() == index + 1) Data.TakenBackFlag = 1;
    TakeBackLast();
  }
  std::vector<TTrack*> touched;
  ShowMoved(PushedTracks(false, index),
            [&] { Inner.UndoSystem->RestoreFrom(Needle.NetSystem->AllNets(), index, touched); });
  Inner.RectSystem->RefreshTracks(touched);
}

std::int32_t TPCBRouteModule::PushStart() {
  TTrackSeg first;
  first.Assign(Inner.FirstLeg.get());
  const TTrackSeg& second = *Inner.SecondLeg;
  TLegContactContext context;
  context.Bind(Needle, Inner);
  const TPoint uncut = first.GetEndPoint();
  std::uint8_t code = 0;
  TRectModel* m = ClipLegAtObstacles(context, &first, Inner.RoutedNet, 0, code, *Inner.RectSystem);
  if (m == nullptr) return 1;
  const TPoint clipped = first.GetEndPoint();
  const auto blocked = [&] {
    Inner.FirstLeg->SetEndPoint(clipped);
    Data.SecondLegFlag = 0;
    return 0;
  };
  if (m->GetKind() != 1 || m->GetOwner() == nullptr ||
      IsPointInModel(uncut, first.GetWidth(), Clearance(Inner.RoutedNet, m->GetOwner()), m) != 1)
    return blocked();
  first.SetEndPoint(uncut);
  const TTrack* t = m->GetOwner()->FindTrackByID(m->GetTrackID());
  const TTrackSeg* s = t != nullptr && m->GetSeqNo() > 0 ? t->FindSegBySeqNo(m->GetSeqNo()) : nullptr;
  if (s == nullptr) return blocked();
  const std::uint8_t dir = GetDirectionCode(s->GetStartPoint(), s->GetEndPoint());
  const std::uint8_t rel = Relation(GetDirectionCode(second.GetStartPoint(), second.GetEndPoint()), dir);
  if (rel == 0) return blocked();
  const std::uint8_t forward = rel == 1 ? 1 : 0;
  // The stretch of straight segments around the hit one.
  const auto walk = [&](std::int32_t from, std::int32_t step, std::int32_t end, std::int32_t& stop) {
    for (std::int32_t n = from; n != end + step; n += step) {
      const TTrackSeg* g = t->FindSegBySeqNo(n);
      if (g == nullptr) {
        stop = n;
        return true;
      }
      if (g->GetIsArc() != 0) return false;
      const std::uint8_t d = GetDirectionCode(g->GetStartPoint(), g->GetEndPoint());
      if (d == dir) continue;
      if (!Within90(d, dir)) return false;
      stop = n;
      return true;
    }
    stop = end + step;
    return true;
  };
  std::int32_t low = 0;
  std::int32_t high = 0;
  if (!walk(s->GetSeqNo() - 1, -1, 1, low) || !walk(s->GetSeqNo() + 1, 1, t->GetFigCount(), high)) return blocked();
  std::int32_t firstSeq = low + 1;
  std::int32_t lastSeq = high - 1;
  if (forward == 0) std::swap(firstSeq, lastSeq);
  static constexpr std::uint8_t kCodeToDirection[9] = {0, 4, 8, 6, 2, 5, 9, 3, 7};
  const std::uint8_t contact = Data.ContactCode <= 8 ? kCodeToDirection[Data.ContactCode] : 0;
  if (contact < 2 || contact > 9) return blocked();
  // The stretch is pushed ahead of the first leg: the detour steps the way the
  // first leg runs and goes on along the second leg. The push type is the side
  // the first leg pushes towards (the contact met ahead of it; a diagonal contact
  // at a track end still pushes straight ahead), the corner kind picks the turn.
  const std::uint8_t firstDir = GetDirectionCode(first.GetStartPoint(), first.GetEndPoint());
  const std::uint8_t pushType = pathorn::DirectionToSide(firstDir);
  if (pushType == 0) return blocked();
  TRouteUndoSystem& undo = *Inner.UndoSystem;
  undo.BeginGroup(Inner.RouteTrack->GetSavedSegCount(), Data.LegTag, pushType, firstDir,
                  GetDirectionCode(second.GetStartPoint(), second.GetEndPoint()), CornerMode);
  const_cast<TTrack*>(t)->UpdateOutlines();
  TPushRuteTrack* pushed = undo.PushTrack(t, firstSeq, lastSeq, forward, CornerMode);
  const TTrackSeg* widthSeg = t->FindSegBySeqNo(lastSeq);
  if (pushed == nullptr) {
    // Only the group begun for this step goes: earlier pushes stay undoable.
    undo.DropLastGroup();
    return blocked();
  }
  pushed->SetPushMode(2);
  pushed->SetPushingLeg(&first, Inner.RoutedNet, Clearance(m->GetOwner(), Inner.RoutedNet),
                        widthSeg != nullptr ? widthSeg->GetWidth() : s->GetWidth());
  if (PushChain() != 1) return blocked();
  Inner.FirstLeg->SetRouterFlag(1);
  Inner.FirstLeg->SetRouterDirection(GetDirectionCode(second.GetStartPoint(), second.GetEndPoint()));
  return 1;
}

namespace {

// What the search after a pushed track's detour found.
enum class TNextContact { Fail, None, Hit, Blocker };

struct TNextSearch {
  const TTrack* HitTrack = nullptr;
  std::int32_t FirstSeq = 0;
  std::int32_t LastSeq = 0;
  std::uint8_t Forward = 1;
  const TTrackSeg* Pushing[2] = {nullptr, nullptr};
  TRectModel Blocker;
  // The blocker stands in the way of the step that leaves the stretch, not of
  // the run beside what pushes.
  bool BlockerOnStep = false;
  TRectModel Stop;
  bool HasStop = false;
  std::int32_t HitWidth = 0;
};

// Boxes with y upward (Top above Bottom).
TRect Grown(const TRect& b, std::int32_t d) { return {b.Left - d, b.Top + d, b.Right + d, b.Bottom - d}; }
TRect Union(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

std::int32_t PairClearance(TBrevanDatabase* document, const TSingleNet* a, const TSingleNet* b) {
  return document != nullptr && a != nullptr ? document->GetNetPairClearance(a, b) : 0;
}

std::uint8_t LegDirection(const TTrackSeg* leg) { return GetDirectionCode(leg->GetStartPoint(), leg->GetEndPoint()); }

// The candidate the leg first runs into, or nil; the list keeps its models.
TRectModel* LegTouch(const TTrackSeg* leg, const TSingleNet* net, TBrevanDatabase* document,
                     TLayerRectModel& candidates) {
  if (leg == nullptr) return nullptr;
  TTrackSeg probe;
  probe.Assign(leg);
  const std::int32_t before = candidates.GetCount();
  TRectModel* m = ClipLegAtModels(&probe, net, document, &candidates);
  if (m != nullptr && candidates.GetCount() < before) candidates.AddRef(m);
  return m;
}

// The models on the pushed track's layer that its detour may reach: other nets'
// copper within 1000 mil of the new legs, less the stretches the group moves.
// The routed net's pads and vias (routeCopper; the obstacle system leaves that
// net out) are gone round like any other; its tracks and the route's legs are
// never pushed, and the final clearance test refuses a detour that reaches them.
void CollectCandidates(TRectModelSys& rects, const TPushedTracksGroup& group, const TPushRuteTrack& p,
                       const TSingleNet* own, TRectModelDataBase& routeCopper, TLayerRectModel& out) {
  TRect box{};
  if (!p.GetLegsBox(box)) return;
  constexpr std::int32_t kReach = 10000000;
  const TRect grown{box.Left - kReach, box.Top + kReach, box.Right + kReach, box.Bottom - kReach};
  if (TLayerRectModel* routed = routeCopper.FindLayer(p.GetLayer()))
    for (std::int32_t i = 0; i < routed->GetCount(); ++i) {
      TRectModel* m = routed->GetModel(i);
      const TRect& b = m->GetBoundBox();
      if ((m->GetKind() == kModelPad || m->GetKind() == kModelVia) && m->GetOwner() != own &&
          b.Left <= grown.Right && b.Right >= grown.Left && b.Bottom <= grown.Top && b.Top >= grown.Bottom)
        out.AddRef(m);
    }
  TLayerRectModel* list = rects.GetObstaclesInBox(grown, p.GetLayer());
  if (list == nullptr) return;
  for (std::int32_t i = 0; i < list->GetCount(); ++i) {
    TRectModel* m = list->GetModel(i);
    if (m == nullptr || m->GetOwner() == own) continue;
    if (m->GetKind() == kModelSeg && group.GetTrackCount() > 1 &&
        !group.IsRangeFree(m->GetOwner()->GetNetID(), m->GetTrackID(), m->GetSeqNo()))
      continue;
    out.AddRef(m);
  }
}

// The search for the next contact of the last pushed track P (see PushChain).
TNextContact SearchNext(TBrevanDatabase* document, TRectModelSys& rects, const TPushedTracksGroup& group,
                        const TPushRuteTrack& p, const TSingleNet* own, TRectModelDataBase& routeCopper,
                        TNextSearch& found) {
  if (p.GetLegCount() < 2) return TNextContact::None;
  TLayerRectModel candidates;
  struct Refs {
    TLayerRectModel& list;
    ~Refs() { list.ClearRefs(); }
  } refs{candidates};
  CollectCandidates(rects, group, p, own, routeCopper, candidates);
  if (candidates.GetCount() == 0) return TNextContact::None;
  // B: the leg before the run along the push's second direction, D: the run's
  // last leg, F: the leg after the run.
  const std::uint8_t run = p.GetDirection2();
  const std::int32_t from = p.GetDetourAtStart() == 1 ? 0 : 1;
  std::int32_t k = from;
  while (k < p.GetLegCount() && LegDirection(p.GetLeg(k)) != run) ++k;
  if (k >= p.GetLegCount()) return TNextContact::Fail;
  std::int32_t j = k;
  while (j + 1 < p.GetLegCount() && LegDirection(p.GetLeg(j + 1)) == run) ++j;
  const TTrackSeg* b = k > from ? p.GetLeg(k - 1) : nullptr;
  const TTrackSeg* d = p.GetLeg(j);
  const TTrackSeg* f = j + 1 < p.GetLegCount() ? p.GetLeg(j + 1) : nullptr;
  const TRectModel* hit = nullptr;
  std::uint8_t relation = 0;
  if (const TRectModel* m = LegTouch(b, own, document, candidates)) {
    if (m->GetKind() == kModelPad || m->GetKind() == kModelVia) {
      found.Blocker.Assign(m);
      found.BlockerOnStep = true;
      return TNextContact::Blocker;
    }
    const TTrack* t = m->GetKind() == kModelSeg && m->GetOwner() != nullptr
                          ? m->GetOwner()->FindTrackByID(m->GetTrackID())
                          : nullptr;
    const TTrackSeg* s = t != nullptr ? t->FindSegBySeqNo(m->GetSeqNo()) : nullptr;
    relation = s != nullptr ? Relation(LegDirection(s), run) : 0;
    if (relation == 0) return TNextContact::Fail;
    hit = m;
    found.Pushing[0] = b;
    found.Pushing[1] = d;
  }
  if (hit == nullptr) {
    const TRectModel* m = LegTouch(d, own, document, candidates);
    if (m == nullptr) return LegTouch(f, own, document, candidates) != nullptr ? TNextContact::Fail : TNextContact::None;
    const std::int32_t c = PairClearance(document, own, m->GetOwner());
    if (m->GetKind() == kModelSeg) {
      hit = m;
      found.Pushing[0] = d;
    } else if ((m->GetKind() == kModelPad || m->GetKind() == kModelVia) &&
               IsPointInModel(d->GetEndPoint(), d->GetWidth(), c, m) != 1) {
      found.Blocker.Assign(m);
      return TNextContact::Blocker;
    } else if (m->GetKind() == kModelRectangle) {
      return TNextContact::Fail;
    } else {
      found.Stop.Assign(m);
      found.HasStop = true;
      return TNextContact::None;
    }
  }
  const TTrack* t = hit->GetOwner()->FindTrackByID(hit->GetTrackID());
  const TTrackSeg* s = t != nullptr ? t->FindSegBySeqNo(hit->GetSeqNo()) : nullptr;
  if (s == nullptr || s->GetIsArc() != 0) return TNextContact::Fail;
  if (relation == 0) relation = Relation(LegDirection(s), run);
  if (relation == 0) return TNextContact::Fail;
  // The stretch: every segment of the hit track that a new leg comes within the
  // clearance of.
  std::int32_t low = hit->GetSeqNo();
  std::int32_t high = low;
  const std::int32_t c = PairClearance(document, own, hit->GetOwner());
  for (std::int32_t i = 0; i < candidates.GetCount(); ++i) {
    const TRectModel* m = candidates.GetModel(i);
    if (m->GetKind() != kModelSeg || m->GetOwner() != hit->GetOwner() || m->GetTrackID() != hit->GetTrackID())
      continue;
    for (std::int32_t n = 0; n < p.GetLegCount(); ++n) {
      TPoint back{};
      std::uint8_t code = 0;
      if (BackPointOfSegToModel(p.GetLeg(n), p.GetLeg(n)->GetEndPoint(), m, c, 0, back, code) == 1) {
        low = std::min(low, m->GetSeqNo());
        high = std::max(high, m->GetSeqNo());
        break;
      }
    }
  }
  for (std::int32_t n = low; n <= high; ++n) {
    const TTrackSeg* g = t->FindSegBySeqNo(n);
    if (g == nullptr || g->GetIsArc() != 0) return TNextContact::Fail;
  }
  found.HitTrack = t;
  found.HitWidth = s->GetWidth();
  found.Forward = relation == 1 ? 1 : 0;
  found.FirstSeq = found.Forward == 1 ? low : high;
  found.LastSeq = found.Forward == 1 ? high : low;
  return TNextContact::Hit;
}

// 1 when every new leg of the group keeps the clearance from the other nets'
// copper that stays where it is, from the routed net's copper and the route's own
// (routeCopper: its pads, tracks and shapes, the route's committed figures, laid
// legs and first leg, none of which the obstacle system holds) and from the new
// legs of the group's other nets.
bool GroupKeepsClearance(TBrevanDatabase* document, TNetSystem* nets, TRectModelSys& rects,
                         const TPushedTracksGroup& group, TRectModelDataBase& routeCopper) {
  const auto inStretch = [&](const TRectModel* m) {
    if (m->GetKind() != kModelSeg || m->GetOwner() == nullptr) return false;
    for (std::int32_t i = 0; i < group.GetTrackCount(); ++i) {
      const TPushRuteTrack& q = *group.GetTrack(i);
      const std::int32_t lo = std::min(q.GetFirstSeq(), q.GetLastSeq());
      const std::int32_t hi = std::max(q.GetFirstSeq(), q.GetLastSeq());
      if (q.GetNetID() == m->GetOwner()->GetNetID() && q.GetTrackID() == m->GetTrackID() && lo <= m->GetSeqNo() &&
          m->GetSeqNo() <= hi)
        return true;
    }
    return false;
  };
  for (std::int32_t i = 0; i < group.GetTrackCount(); ++i) {
    const TPushRuteTrack& p = *group.GetTrack(i);
    const TSingleNet* own = nets->FindNetByID(p.GetNetID());
    std::vector<TRectModel> others;
    for (std::int32_t k = 0; k < group.GetTrackCount(); ++k) {
      const TPushRuteTrack& q = *group.GetTrack(k);
      if (q.GetNetID() == p.GetNetID()) continue;
      for (std::int32_t n = 0; n < q.GetLegCount(); ++n) {
        others.emplace_back();
        others.back().SetFromTrackSeg(0, q.GetLeg(n), nets->FindNetByID(q.GetNetID()));
      }
    }
    for (std::int32_t n = 0; n < p.GetLegCount(); ++n) {
      const TTrackSeg* leg = p.GetLeg(n);
      TPoint back{};
      std::uint8_t code = 0;
      TTrackSeg probe;
      probe.Assign(leg);
      probe.UpdateOutline();
      const TRect lb = probe.GetBox();
      const auto violates = [&](const TRectModel* m) {
        const std::int32_t c = PairClearance(document, own, m->GetOwner());
        const TRect& mb = m->GetBoundBox();
        const std::int32_t g = c + leg->GetWidth() / 2 + 1;
        // Boxes apart by more than the clearance: nothing to measure.
        if (mb.Left - g > lb.Right || mb.Right + g < lb.Left || mb.Bottom - g > lb.Top || mb.Top + g < lb.Bottom)
          return false;
        return BackPointOfSegToModel(leg, leg->GetEndPoint(), m, c, 0, back, code) == 1;
      };
      if (TLayerRectModel* list = routeCopper.FindLayer(leg->GetLayer()))
        for (std::int32_t m = 0; m < list->GetCount(); ++m)
          if (violates(list->GetModel(m))) return false;
      for (const TRectModel& m : others)
        if (violates(&m)) return false;
      constexpr std::int32_t kReach = 1000000;
      const TRect grown{lb.Left - kReach, lb.Top + kReach, lb.Right + kReach, lb.Bottom - kReach};
      if (TLayerRectModel* list = rects.GetObstaclesInBox(grown, p.GetLayer()))
        for (std::int32_t m = 0; m < list->GetCount(); ++m) {
          const TRectModel* model = list->GetModel(m);
          if (model == nullptr || model->GetOwner() == own || inStretch(model)) continue;
          if (violates(model)) return false;
        }
    }
  }
  return true;
}

}  // namespace

TRectModelDataBase& TPCBRouteModule::RouteCopper(const TTrackSeg& first) {
  // The obstacle system leaves the routed net out for the routed legs' sake; the
  // tracks pushed aside must keep clear of it all the same.
  if (!RouteCopperModels) RouteCopperModels = std::make_unique<TRectModelSys>();
  TRectModelSys& copper = *RouteCopperModels;
  copper.Bind(Needle.Document);
  copper.AddNetObstacles(Inner.RoutedNet, 1, 1, 1, 1);
  const TTrack& route = *Inner.RouteTrack;
  copper.AddTrack(&route, 1, Inner.RoutedNet, 1);
  TRectModelDataBase& models = copper.GetObstacles();
  const auto addLeg = [&](const TTrackSeg* leg) {
    TLayerRectModel* list = leg != nullptr ? models.FindLayer(leg->GetLayer()) : nullptr;
    if (list == nullptr || Inner.RoutedNet == nullptr) return;
    TRectModel model;
    model.SetFromTrackSeg(0, leg, Inner.RoutedNet);
    list->AddCopy(&model);
  };
  for (std::int32_t i = 0; i < route.GetSavedSegCount(); ++i) addLeg(route.GetSavedSeg(i));
  addLeg(&first);
  return models;
}

std::int32_t TPCBRouteModule::PushChain() {
  TRouteUndoSystem& undo = *Inner.UndoSystem;
  TPushedTracksGroup* group = undo.GetGroupCount() > 0 ? undo.GetGroup(undo.GetGroupCount() - 1) : nullptr;
  if (group == nullptr || group->GetTrackCount() != 1) {
    undo.DropLastGroup();
    return 0;
  }
  TBrevanDatabase* document = Needle.Document;
  const TTrackSeg routed = [&] {
    TTrackSeg copy;
    copy.Assign(Inner.FirstLeg.get());
    return copy;
  }();
  TRectModelDataBase& routeCopper = RouteCopper(routed);
  // A pass pushes the last track and looks at what its detour runs into next: a
  // track is pushed in turn by the detour's legs, a pad or via is gone around.
  for (std::int32_t passes = 0; passes <= 100;) {
    TPushRuteTrack* p = group->GetLastTrack();
    if (p->Push() == 0) {
      p->ClearWork();
      break;
    }
    TSingleNet* own = Needle.NetSystem->FindNetByID(p->GetNetID());
    TNextSearch next;
    const TNextContact found = SearchNext(document, *Inner.RectSystem, *group, *p, own, routeCopper, next);
    if (found == TNextContact::Fail) {
      p->ClearWork();
      break;
    }
    if (found == TNextContact::None) {
      if (next.HasStop) p->SetBlocker(&next.Stop);
      break;
    }
    if (found == TNextContact::Blocker) {
      // The same pad or via again (here or two tracks back): the tracks would
      // push each other round for ever.
      const TRectModel* back = group->GetTrackCount() >= 3 ? group->GetTrack(group->GetTrackCount() - 3)->GetBlocker()
                                                          : nullptr;
      if ((p->GetBlocker() != nullptr && TRectModel::IsSameFigure(p->GetBlocker(), &next.Blocker)) ||
          (back != nullptr && TRectModel::IsSameFigure(back, &next.Blocker))) {
        p->ClearObstacles();
        p->SetBlocker(&next.Blocker);
        p->ClearWork();
        break;
      }
      if (next.BlockerOnStep && p->GetObstacleCount() > 0) {
        // The detour leaves the stretch into a pad or via: it steps out before
        // both and runs past both, what pushes and the blocker, each kept at its
        // clearance (their grown boxes taken as one).
        TRect box = Grown(next.Blocker.GetBoundBox(), Clearance(own, next.Blocker.GetOwner()));
        for (std::int32_t i = 0; i < p->GetObstacleCount(); ++i)
          box = Union(box, Grown(p->GetObstacle(i)->GetBoundBox(), p->GetClearance()));
        TRectModel both;
        both.SetBox(box, next.Blocker.GetOwner());
        p->SetPushMode(kPushAlongLeg);
        p->SetObstacle(&both, 0);
      } else {
        p->SetPushMode(kPushAroundObstacle);
        p->SetObstacle(&next.Blocker, Clearance(own, next.Blocker.GetOwner()));
      }
      p->SetBlocker(&next.Blocker);
      ++passes;
      continue;
    }
    TTrackSeg pushing[2];
    std::int32_t legs = 0;
    for (const TTrackSeg* leg : next.Pushing)
      if (leg != nullptr) pushing[legs++].Assign(leg);
    p->ClearObstacles();
    TSingleNet* hitNet = Needle.NetSystem->FindNetByID(next.HitTrack->GetNetID());
    const TTrackSeg* widthSeg = next.HitTrack->FindSegBySeqNo(next.LastSeq);
    TPushRuteTrack* q = undo.PushTrack(next.HitTrack, next.FirstSeq, next.LastSeq, next.Forward, CornerMode);
    if (q == nullptr) {
      p->ClearWork();
      break;
    }
    q->SetPushMode(legs == 2 ? kPushAlongTwoLegs : kPushAlongOneLeg);
    const std::int32_t width = widthSeg != nullptr ? widthSeg->GetWidth() : next.HitWidth;
    if (!q->SetPushingLegs(&pushing[0], legs == 2 ? &pushing[1] : nullptr, own, Clearance(hitNet, own), width)) {
      q->ClearWork();
      break;
    }
    ++passes;
  }
  TPushRuteTrack* last = group->GetLastTrack();
  if (last != nullptr && last->GetLegCount() > 1 &&
      GroupKeepsClearance(document, Needle.NetSystem, *Inner.RectSystem, *group, routeCopper)) {
    std::vector<TTrack*> touched;
    std::uint8_t applied = 0;
    ShowMoved(PushedTracks(true, 0), [&] {
      applied = group->ApplyAll(Needle.NetSystem->AllNets(), touched);
      if (applied == 1) return;
      // A track only partly written goes back as it was.
      touched.clear();
      group->RestoreAll(Needle.NetSystem->AllNets(), touched);
    });
    Inner.RectSystem->RefreshTracks(touched);
    if (applied == 1) return 1;
  }
  undo.DropLastGroup();
  return 0;
}

}  // namespace board
