// Dynamic routing of the router module: legs that hug the obstacles they reach,
// laid legs that fix the part of a route already bent around an obstacle, and
// the push of another net's track out of the way, which changes the board only
// when the whole push succeeds.
#include <cmath>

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
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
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

void TPCBRouteModule::DynamicMove() {
  StartAdjust();
  std::uint8_t cont = 0;
  if (DynamicLegs(cont) && Data.FirstLegFlag == 1) DynamicContact(cont);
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
      Inner.UndoSystem->RestoreFrom(Needle.NetSystem->AllNets(), n - 1, touched);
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
        first.Assign(r.GetLastSavedSeg());
        TakeBackLast();
      }
      Data.SecondLegFlag = 0;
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
  } else if (record.OwnTrackCode == 0) {
    Data.ContactObject = nullptr;
  }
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
  Inner.UndoSystem->RestoreFrom(Needle.NetSystem->AllNets(), index, touched);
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
  TRouteUndoSystem& undo = *Inner.UndoSystem;
  undo.BeginGroup(Inner.RouteTrack->GetSavedSegCount(), Data.LegTag, CornerMode,
                  GetDirectionCode(second.GetStartPoint(), second.GetEndPoint()),
                  GetDirectionCode(first.GetStartPoint(), first.GetEndPoint()), Data.ContactCode);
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

std::int32_t TPCBRouteModule::PushChain() {
  TRouteUndoSystem& undo = *Inner.UndoSystem;
  TPushedTracksGroup* group = undo.GetGroupCount() > 0 ? undo.GetGroup(undo.GetGroupCount() - 1) : nullptr;
  if (group == nullptr || group->GetTrackCount() != 1) {
    undo.DropLastGroup();
    return 0;
  }
  TPushRuteTrack* p = group->GetLastTrack();
  if (p->Push() == 0) {
    p->ClearWork();
  } else if (p->GetLegCount() >= 2) {
    // Whatever else of another net lies near the detour: this router pushes one
    // track per step, so a detour that would reach further copper is refused.
    TRect box{};
    if (p->GetLegsBox(box)) {
      constexpr std::int32_t kReach = 10000000;
      const TRect grown{box.Left - kReach, box.Top + kReach, box.Right + kReach, box.Bottom - kReach};
      const TSingleNet* own = nullptr;
      if (TTrackSeg* leg = p->GetLeg(0)) own = Needle.NetSystem->FindNetByID(leg->GetNetID());
      if (TLayerRectModel* list = Inner.RectSystem->GetObstaclesInBox(grown, p->GetLayer())) {
        for (std::int32_t k = 0; k < p->GetLegCount() && p->GetLegCount() >= 2; ++k) {
          TTrackSeg probe;
          probe.Assign(p->GetLeg(k));
          for (std::int32_t i = 0; i < list->GetCount(); ++i) {
            const TRectModel* m = list->GetModel(i);
            if (m == nullptr || m->GetOwner() == own) continue;
            if (m->GetKind() == 1 && m->GetTrackID() == p->GetLeg(0)->GetTrackID()) continue;
            const std::int32_t c = Clearance(own, m->GetOwner());
            TPoint back{0, 0};
            std::uint8_t code = 0;
            if (BackPointOfSegToModel(&probe, probe.GetEndPoint(), m, c, 0, back, code) == 1) {
              p->ClearWork();
              break;
            }
          }
        }
      }
    }
  }
  if (p->GetLegCount() > 1) {
    std::vector<TTrack*> touched;
    if (group->ApplyAll(Needle.NetSystem->AllNets(), touched) != 0) {
      Inner.RectSystem->RefreshTracks(touched);
      return 1;
    }
  }
  undo.DropLastGroup();
  return 0;
}

}  // namespace board
