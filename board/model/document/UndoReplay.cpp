/*
 * Replays recorded board edits backwards for an undo (undo = 1) or forwards for a redo (undo = 0).
 * A step empties the list of touched tracks, reads the size of the group from the log, and replays
 * its commands one at a time, moving the log's position after each success. Replay picks a handler
 * by operation code, and the handler finds the live object by its identifiers and adds, deletes,
 * moves or exchanges it. Along the way the handlers leave notes in the shared replay state:
 * changed boxes, touched tracks, components put back and whether the rules are stale. Those notes
 * are settled only when the group has ended, because objects may be missing or tracks broken
 * between two of its commands. A command that fails ends the group and clears the log.
 */
#include "board/model/document/UndoReplay.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "board/model/ModelHelpers.h"
#include "platform/Texts.h"
#include "board/model/components/ComponentSystem.h"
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
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Rotations of the object kinds, whose own operations differ in their
// arguments: about (x, y) by degrees.
template <class T>
void RotateAbout(T& o, std::int32_t x, std::int32_t y, double degrees) {
  // These two kinds take the byte before the degrees, the last branch takes it after them. Numbers
  // convert into each other silently in a call, so swapped arguments could still compile; the
  // types are therefore named here instead of being probed with a requires test.
  if constexpr (std::is_same_v<T, TElecVia> || std::is_same_v<T, TPCBComponent>) {
    o.Rotate(x, y, std::uint8_t{0}, degrees);
  } else if constexpr (requires { o.Rotate(x, y, degrees); }) {
    o.Rotate(x, y, degrees);
  } else {
    o.Rotate(x, y, degrees, std::uint8_t{0});
  }
}

// The move rule of a compact record: forwards moves, then turns about the
// centre; backwards turns back (360 - angle), then moves back.
template <class T>
void ApplyMove(T& o, const TCodeStoreObject& r, std::uint8_t undo) {
  // The record keeps the angle as a whole number of ten-thousandths of a degree, so 900000 means
  // 90 degrees. Dividing by a floating-point value keeps the fraction: 455000 gives 45.5.
  const double angle = r.GetAngle() / 10000.0;
  // The recorded centre belongs to the position after the move, which fixes the order in both
  // directions. With a move of (100, 0) and a turn of 90 degrees, forwards shifts by 100 and then
  // turns by 90; backwards turns by 270 about the same centre, completing a full circle, and then
  // shifts by -100. A zero angle skips the turn.
  if (undo == 0) {
    o.MoveBy(r.GetDX(), r.GetDY());
    if (r.GetAngle() != 0) RotateAbout(o, r.GetCenterX(), r.GetCenterY(), angle);
  } else {
    if (r.GetAngle() != 0) RotateAbout(o, r.GetCenterX(), r.GetCenterY(), 360.0 - angle);
    o.MoveBy(-r.GetDX(), -r.GetDY());
  }
}

// The live object and the copy trade their data through a temporary.
template <class T>
void ExchangeData(T& live, T& copy) {
  // After the trade the record holds the state the board had before. The same call thus serves
  // undo and redo alike, and replaying a command twice brings both sides back to where they began.
  // AssignAll is preferred wherever the kind offers it.
  if constexpr (requires { live.AssignAll(&copy); }) {
    T temporary;
    temporary.AssignAll(&live);
    live.AssignAll(&copy);
    copy.AssignAll(&temporary);
  } else if constexpr (std::is_same_v<T, TElecVia>) {
    T temporary;
    // The temporary is a new via without the live one's group, so it is handed the group before it
    // takes over the rest of the data.
    temporary.SetViaGroup(live.GetViaGroup());
    temporary.Assign(&live);
    live.Assign(&copy);
    copy.Assign(&temporary);
  } else {
    T temporary;
    temporary.Assign(&live);
    live.Assign(&copy);
    copy.Assign(&temporary);
  }
}

// Kinds that have no UpdateOutline compile to an empty body, so the callers need not tell the
// kinds apart.
template <class T>
void RefreshOutline(T& o) {
  if constexpr (requires { o.UpdateOutline(); }) o.UpdateOutline();
}

}  // namespace

namespace {

// Joins a box into a running one. While any is false the content of box is ignored and replaced,
// so a zero box from the caller doesn't pull the origin into the result. Corners may come in
// either order, and Top ends up as the larger Y. Joining left 20, top -3, right 8, bottom 4 to
// left 0, top 10, right 5, bottom 0 gives left 0, top 10, right 20, bottom -3.
void Unite(TRect& box, bool& any, const TRect& more) {
  const TRect m{std::min(more.Left, more.Right), std::max(more.Top, more.Bottom), std::max(more.Left, more.Right),
                std::min(more.Top, more.Bottom)};
  if (!any) {
    box = m;
    any = true;
    return;
  }
  box.Left = std::min(box.Left, m.Left);
  box.Right = std::max(box.Right, m.Right);
  box.Top = std::max(box.Top, m.Top);
  box.Bottom = std::min(box.Bottom, m.Bottom);
}

// A box around two points grown by a reach on every side.
TRect Around(TPoint a, TPoint b, std::int64_t reach) {
  // The sums are made in 64 bits and then held within the 32-bit range. An X of 2147483640 with a
  // reach of 100 gives 2147483647 instead of wrapping round to a negative number.
  const auto narrow = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return TRect{narrow(std::int64_t{std::min(a.X, b.X)} - reach), narrow(std::int64_t{std::max(a.Y, b.Y)} + reach),
               narrow(std::int64_t{std::max(a.X, b.X)} + reach), narrow(std::int64_t{std::min(a.Y, b.Y)} - reach)};
}

// Only a box that is a single point counts as empty. A box with height but no width, or the
// reverse, is still a real extent and is joined.
bool IsEmptyBox(const TRect& b) { return b.Left == b.Right && b.Top == b.Bottom; }

// The figure's own box together with its geometry: a segment's ends (an arc's
// whole circle) grown by half its width, a flying line's ends, a via's centre.
void AddFigureBox(const TTrackSeg& seg, TRect& box, bool& any) {
  // A box that is just a point, such as one still at its zero values, is left out; otherwise it
  // could stretch the result to a place where nothing is drawn.
  if (!IsEmptyBox(seg.GetBox())) Unite(box, any, seg.GetBox());
  // The one extra unit makes up for the half lost in the division: a width of 7 gives 3 + 1 = 4,
  // which covers the real 3.5.
  const std::int64_t half = seg.GetWidth() / 2 + 1;
  Unite(box, any, Around(seg.GetStartPoint(), seg.GetEndPoint(), half));
  // The two ends don't bound the bulge of an arc, so the full circle is taken. A radius of 100 and
  // a width of 10 reach 100 + 6 = 106 from the centre on each side.
  if (seg.GetIsArc() == 1) {
    const TPoint c = seg.GetArcCenter();
    Unite(box, any, Around(c, c, std::int64_t{seg.GetRadius()} + half));
  }
}
void AddFigureBox(const TElecVia& via, TRect& box, bool& any) {
  if (!IsEmptyBox(via.GetBox())) Unite(box, any, via.GetBox());
  // The centre is added even when the via holds no box, and the reach of 1 gives that point an
  // area of two by two units.
  Unite(box, any, Around(via.GetPosition(), via.GetPosition(), 1));
}
void AddFigureBox(const TSigFly& fly, TRect& box, bool& any) {
  if (!IsEmptyBox(fly.GetBox())) Unite(box, any, fly.GetBox());
  Unite(box, any, Around(fly.GetStartPoint(), fly.GetEndPoint(), 1));
}

// The corners are handed over as two points and sorted again by Around, so a rectangle with
// swapped sides is also grown outwards and not shrunk.
TRect Grown(const TRect& r, std::int64_t reach) { return Around({r.Left, r.Top}, {r.Right, r.Bottom}, reach); }

// A free or net shape as drawn: the box of its geometry and the box it holds,
// grown by half its pen; a text's also by the margin of a text's refresh, for
// a font measured at another zoom.
template <class T>
void AddShapeBox(const T& shape, TRect& box, bool& any) {
  std::int64_t reach = 1;
  // The width is widened to 64 bits before its sign is dropped, because the lowest 32-bit value
  // has no positive counterpart. A width of 9 or of -9 gives a reach of 1 + 4 = 5.
  if constexpr (requires { shape.GetWidth(); }) reach += std::abs(std::int64_t{shape.GetWidth()}) / 2;
  TRect geometry = shape.GetBox();
  // Each kind has its own way to give a box computed from its geometry, here asked for with zero
  // shifts. That box is joined next to the one the shape holds, so the area is covered even when
  // the two differ.
  if constexpr (std::is_same_v<T, TPCBText>) {
    reach += TPCBText::kRefreshMargin;
    geometry = shape.GetShiftedBox(0, 0);
  } else if constexpr (std::is_same_v<T, TPCBPolygon>) {
    shape.GetTransformedBox(0, 0, 0, 0, geometry);
  } else {
    geometry = shape.GetTransformedBox(0, 0, 0, 0);
  }
  // The held box counts only when it is more than a point, whereas the geometry is joined in any
  // case, so a shape adds at least one box.
  if (!IsEmptyBox(shape.GetBox())) Unite(box, any, Grown(shape.GetBox(), reach));
  Unite(box, any, Grown(geometry, reach));
}

// A component as drawn: its body, both texts (shown or not) and every pad.
void AddComponentBox(const TPCBComponent& c, TRect& box, bool& any) {
  Unite(box, any, c.GetBox());
  AddShapeBox(c.GetDesignator(), box, any);
  AddShapeBox(c.GetComment(), box, any);
  for (std::int32_t i = 0; i < c.GetPadCount(); ++i) Unite(box, any, Grown(c.GetPad(i)->GetBox(), 1));
}

// A net as drawn: its copper shapes, its tracks and its pads.
void AddNetBox(const TSingleNet& net, TRect& box, bool& any) {
// Expands to one loop for each shape kind in the list. A loop has no count to go by: it ends at
// the first index for which the net returns null.
#define BOARD_REPLAY_NET_SHAPE_BOX(Word, Live, Data, Code) \
  for (std::int32_t i = 0; const Live* s = net.Get##Word(i); ++i) AddShapeBox(*s, box, any);
  BOARD_NET_SHAPE_KINDS(BOARD_REPLAY_NET_SHAPE_BOX)
#undef BOARD_REPLAY_NET_SHAPE_BOX
  TRect track{0, 0, 0, 0};
  // The box is reused from track to track without carrying anything over, because TrackFiguresBox
  // starts again with its first figure. A track without figures returns false, and its leftover
  // box is not joined.
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i)
    if (TrackFiguresBox(*net.GetTrack(i), track)) Unite(box, any, track);
  for (std::int32_t i = 0; i < net.GetPadCount(); ++i) Unite(box, any, Grown(net.GetPad(i)->GetBox(), 1));
}

}  // namespace

// ---------------------------------------------------------------------------
// The replay of each family; `r` is the replay's state.
struct TUndoReplay::Impl {
  // An Impl is made on the spot for one call and keeps nothing of its own. Whatever has to outlast
  // a command must be stored through this reference, and the replay must outlive the Impl.
  TUndoReplay& r;

  // Gives null both when there is no list of nets and when the number is unknown. The handlers
  // test for it and mostly turn it into a failed command. Number 0 is the net that holds the pads
  // of no net.
  TSingleNet* Net(std::int32_t id) const { return r.AllNets != nullptr ? r.AllNets->FindNetByID(id) : nullptr; }
  TTrack* Track(std::int32_t netID, std::int32_t trackID) const {
    TSingleNet* net = Net(netID);
    return net != nullptr ? net->FindTrackByID(trackID) : nullptr;
  }
  TPCBComponent* Component(std::int32_t id) const {
    return r.AllComponents != nullptr ? r.AllComponents->FindComponentByID(id) : nullptr;
  }
  // When the caller supplied a pad lookup its answer is final, even a null one. Otherwise the net
  // is asked first and the component second, which also finds a pad that the net doesn't list at
  // the moment.
  TElecPad* Pad(std::int32_t netID, std::int32_t componentID, std::int32_t padID) const {
    if (r.Pads) return r.Pads(componentID, padID);
    TElecPad* pad = nullptr;
    if (TSingleNet* net = Net(netID)) pad = net->FindPad(componentID, padID);
    if (pad == nullptr)
      if (TPCBComponent* c = Component(componentID)) pad = c->FindPadByID(padID);
    return pad;
  }
  // The live track's end pads from its stored numbers, or its end shape.
  void Relink(TSingleNet& net, TTrack& track) const {
    // Without a supplied lookup the work goes to the shared relinking helper, using the finder
    // kept for this net. That finder is made once and reused, so the net's pad list must be
    // complete before the first track is linked.
    if (!r.Pads) {
      RelinkTrackEnds(net, &track, r.PadFinderOf(net));
      return;
    }
    track.SetStartPad(Pad(net.GetNetID(), track.GetStartComponentID(), track.GetStartPadID()));
    TElecPad* end = Pad(net.GetNetID(), track.GetEndComponentID(), track.GetEndPadID());
    track.SetEndPad(end);
    if (end == nullptr) {
      // No end pad was found, so the track may end on a shape. ClearPads drops both links, and the
      // start pad is looked up again by the stored component and pad numbers, which are read here
      // after the clearing.
      track.ClearPads();
      track.SetStartPad(Pad(net.GetNetID(), track.GetStartComponentID(), track.GetStartPadID()));
      net.RelinkTrack(&track);
      // RelinkTrack works on the whole track, so the start pad is set once more and the answer of
      // the supplied lookup is the one that stands.
      track.SetStartPad(Pad(net.GetNetID(), track.GetStartComponentID(), track.GetStartPadID()));
    }
  }

  // ---- free primitives (1..40) ----
  template <class T>
  std::uint8_t FreeDelete(const T* copy) {
    // Identifier 0 marks a copy that names no stored object. The result is 1 once the delete has
    // been asked for, whether or not the board still held the object.
    if (copy == nullptr || copy->GetId() == 0 || r.Document == nullptr) return 0;
    DeleteById(*r.Document, copy);
    return 1;
  }
  template <class T>
  static void DeleteById(TBrevanDatabase& db, const T* copy) {
    // One test holds for each kind, so a single call is compiled in. A new kind must be added here
    // and in the find and add functions that follow, or its delete would do nothing.
    if constexpr (std::is_same_v<T, TPCBLine>) db.DeleteLineById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBArc>) db.DeleteArcById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBRectangle>) db.DeleteRectangleById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBPolygon>) db.DeletePolygonById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBText>) db.DeleteTextById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBCircle>) db.DeleteCircleById(copy->GetId());
  }
  template <class T>
  static T* AddAndFind(TBrevanDatabase& db, const T* copy) {
    // The document is given the copy and assigns an identifier of its own. The object is then
    // fetched by the last identifier given out, so the caller gets the one the board holds and can
    // restore its old number.
    if constexpr (std::is_same_v<T, TPCBLine>) {
      db.AddLine(copy);
      return db.FindLineById(db.GetLastAddedLineId());
    } else if constexpr (std::is_same_v<T, TPCBArc>) {
      db.AddArc(copy);
      return db.FindArcById(db.GetLastAddedArcId());
    } else if constexpr (std::is_same_v<T, TPCBRectangle>) {
      db.AddRectangle(copy);
      return db.FindRectangleById(db.GetLastAddedRectangleId());
    } else if constexpr (std::is_same_v<T, TPCBPolygon>) {
      db.AddPolygon(copy);
      return db.FindPolygonById(db.GetLastAddedPolygonId());
    } else if constexpr (std::is_same_v<T, TPCBText>) {
      db.AddText(copy);
      return db.FindTextById(db.GetLastAddedTextId());
    } else {
      db.AddCircle(copy);
      return db.FindCircleById(db.GetLastAddedCircleId());
    }
  }
  template <class T>
  static T* FindFree(TBrevanDatabase& db, std::int32_t id) {
    if constexpr (std::is_same_v<T, TPCBLine>) return db.FindLineById(id);
    if constexpr (std::is_same_v<T, TPCBArc>) return db.FindArcById(id);
    if constexpr (std::is_same_v<T, TPCBRectangle>) return db.FindRectangleById(id);
    if constexpr (std::is_same_v<T, TPCBPolygon>) return db.FindPolygonById(id);
    if constexpr (std::is_same_v<T, TPCBText>) return db.FindTextById(id);
    if constexpr (std::is_same_v<T, TPCBCircle>) return db.FindCircleById(id);
  }
  template <class T>
  static T* FindInNet(TSingleNet& net, std::int32_t id) {
    // Nets are not searched for texts: that kind falls through to the null at the end.
    if constexpr (std::is_same_v<T, TPCBLine>) return net.FindLineById(id);
    if constexpr (std::is_same_v<T, TPCBArc>) return net.FindArcById(id);
    if constexpr (std::is_same_v<T, TPCBRectangle>) return net.FindRectangleById(id);
    if constexpr (std::is_same_v<T, TPCBPolygon>) return net.FindPolygonById(id);
    if constexpr (std::is_same_v<T, TPCBCircle>) return net.FindCircleById(id);
    return nullptr;
  }
  // Both limits belong to the range: layers 1 and 48 are copper here, 0 and 49 are not.
  static bool OnCopper(std::int32_t layer) { return layer >= 1 && layer <= 48; }

  template <class T>
  std::uint8_t FreeReAdd(const T* copy) {
    if (copy == nullptr || r.Document == nullptr) return 0;
    // A shape on a copper layer belongs to a net, even when a command for free shapes recorded it,
    // so it goes back through the net named in the copy. Texts stay with the document on whatever
    // layer they lie.
    if constexpr (!std::is_same_v<T, TPCBText>) {
      if (OnCopper(copy->GetLayer())) return NetReAdd(copy);
    }
    T* added = AddAndFind(*r.Document, copy);
    if (added == nullptr) return 0;
    // The old identifier must come back, because other commands of the log name the object by it.
    // With the new number an earlier move or delete would look for an object that isn't there.
    added->SetId(copy->GetId());
    // A text's extent depends on its font, which the hook measures; the other kinds compute their
    // outline from their own points.
    if constexpr (std::is_same_v<T, TPCBText>) {
      r.Hooks->MeasureText(added);
    } else {
      RefreshOutline(*added);
    }
    return 1;
  }
  template <class T>
  std::uint8_t ExchangePrimitive(T* copy) {
    // The direction isn't needed, since an exchange is its own opposite. The copy's layer decides
    // whether the live object is looked for in a net or among the free shapes; if it is found in
    // neither, the command fails and nothing has been changed.
    if (copy == nullptr || r.Document == nullptr) return 0;
    if constexpr (!std::is_same_v<T, TPCBText>) {
      if (OnCopper(copy->GetLayer())) {
        TSingleNet* net = Net(copy->GetNetID());
        T* live = net != nullptr ? FindInNet<T>(*net, copy->GetId()) : nullptr;
        if (live == nullptr) return 0;
        ExchangeData(*live, *copy);
        // The object is part of the net's drawing, so the net refreshes its outlines as a whole
        // rather than the single shape.
        net->UpdateOutlines();
        return 1;
      }
    }
    T* live = FindFree<T>(*r.Document, copy->GetId());
    if (live == nullptr) return 0;
    ExchangeData(*live, *copy);
    if constexpr (std::is_same_v<T, TPCBText>) {
      r.Hooks->MeasureText(live);
    } else {
      RefreshOutline(*live);
    }
    return 1;
  }
  template <class T>
  std::uint8_t FreeMove(const TCodeStoreObject* s, std::uint8_t undo) {
    if (s == nullptr || s->GetObjectID() == 0 || r.Document == nullptr) return 0;
    if constexpr (std::is_same_v<T, TPCBText>) {
      // A text with an owner is not a free one and is passed over. It counts as done, so that the
      // rest of the group still runs. AddCommandBoxes leaves out the same texts.
      if (s->GetOwnerID() != 0) return 1;
    }
    // The container's own move and turn, the one the edits use (the rule above).
    TBrevanDatabase& db = *r.Document;
    const std::int32_t id = s->GetObjectID();
    // The same unit as in ApplyMove: 10000 stands for one degree. The direction is passed on, and
    // the document's own functions apply the order of move and turn.
    const double angle = s->GetAngle() / 10000.0;
    if constexpr (std::is_same_v<T, TPCBLine>) db.MoveRotateLineById(id, s->GetDX(), s->GetDY(), s->GetCenter(), angle, undo);
    if constexpr (std::is_same_v<T, TPCBArc>) db.MoveRotateArcById(id, s->GetDX(), s->GetDY(), s->GetCenter(), angle, undo);
    if constexpr (std::is_same_v<T, TPCBRectangle>)
      db.MoveRotateRectangleById(id, s->GetDX(), s->GetDY(), s->GetCenter(), angle, undo);
    if constexpr (std::is_same_v<T, TPCBPolygon>)
      db.MoveRotatePolygonById(id, s->GetDX(), s->GetDY(), s->GetCenter(), angle, undo);
    if constexpr (std::is_same_v<T, TPCBCircle>)
      db.MoveRotateCircleById(id, s->GetDX(), s->GetDY(), s->GetCenter(), angle, undo);
    if constexpr (std::is_same_v<T, TPCBText>) {
      db.MoveRotateTextById(id, s->GetDX(), s->GetDY(), s->GetCenter(), angle, undo);
      if (TPCBText* text = db.FindTextById(id)) r.Hooks->MeasureText(text);
    }
    return 1;
  }

  // ---- copper of nets (54..68) ----
  template <class T>
  std::uint8_t NetReAdd(const T* copy) {
    // The net must already exist. When a group brings back both a net and its copper, the command
    // for the net has to be replayed first; otherwise this one fails and ends the group.
    TSingleNet* net = copy != nullptr ? Net(copy->GetNetID()) : nullptr;
    if (net == nullptr) return 0;
    T* added = nullptr;
    if constexpr (std::is_same_v<T, TPCBLine>) added = net->AddLine(copy, 0);
    if constexpr (std::is_same_v<T, TPCBArc>) added = net->AddArc(copy, 0);
    if constexpr (std::is_same_v<T, TPCBRectangle>) added = net->AddRectangle(copy, 0);
    if constexpr (std::is_same_v<T, TPCBPolygon>) added = net->AddPolygon(copy, 0);
    if constexpr (std::is_same_v<T, TPCBCircle>) added = net->AddCircle(copy, 0);
    if (added == nullptr) return 0;
    // Adding to the net assigns a number of its own, which is replaced by the recorded one, the
    // number by which NetMove and NetDelete find the shape.
    added->SetId(copy->GetId());
    net->UpdateOutlines();
    return 1;
  }
  template <class T>
  std::uint8_t NetDelete(const T* copy) {
    TSingleNet* net = copy != nullptr ? Net(copy->GetNetID()) : nullptr;
    // The shape is looked for before it is deleted, so a record that no longer matches the net is
    // reported as a failure instead of passing unnoticed.
    if (net == nullptr || FindInNet<T>(*net, copy->GetId()) == nullptr) return 0;
    if constexpr (std::is_same_v<T, TPCBLine>) net->DeleteLineById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBArc>) net->DeleteArcById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBRectangle>) net->DeleteRectangleById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBPolygon>) net->DeletePolygonById(copy->GetId());
    if constexpr (std::is_same_v<T, TPCBCircle>) net->DeleteCircleById(copy->GetId());
    return 1;
  }
  template <class T>
  std::uint8_t NetMove(const TCodeStoreObject* s, std::uint8_t undo) {
    TSingleNet* net = s != nullptr ? Net(s->GetNetID()) : nullptr;
    T* live = net != nullptr ? FindInNet<T>(*net, s->GetObjectID()) : nullptr;
    if (live == nullptr) return 0;
    // For copper the move rule is applied straight to the shape inside the net, whereas the free
    // shapes are moved by the document.
    ApplyMove(*live, *s, undo);
    net->UpdateOutlines();
    return 1;
  }

  // ---- pads (9, 19, 112, 115) ----
  std::uint8_t FreePadDelete(const TElecPad* copy) {
    if (copy == nullptr || r.Document == nullptr) return 0;
    r.Document->DeleteFreePad(copy->GetPadID());
    return 1;
  }
  std::uint8_t FreePadReAdd(const TElecPad* copy) {
    // Free pads live in component 0 and are listed by net 0. Both must be there before anything is
    // added, so that a failure leaves no pad in one of them without the other.
    TPCBComponent* holder = copy != nullptr ? Component(0) : nullptr;
    TSingleNet* noNet = Net(0);
    if (holder == nullptr || noNet == nullptr) return 0;
    TElecPad* added = holder->ReAddPad(copy);
    if (added == nullptr) return 0;
    // The pad gets its owner, its number and its net before net 0 lists it, so the list doesn't
    // receive a pad that still names another place.
    added->SetComponentID(0);
    added->SetPadID(copy->GetPadID());
    added->SetNetID(0);
    noNet->AddPad(added);
    return 1;
  }
  std::uint8_t PadNet(const TElecPadInfo* info, std::uint16_t code, std::uint8_t undo) {
    if (info == nullptr) return 0;
    TPCBComponent* c = Component(info->GetComponentID());
    TElecPad* pad = c != nullptr ? c->FindPadByID(info->GetPadID()) : nullptr;
    TSingleNet* a = Net(info->GetFirstNetID());
    TSingleNet* b = Net(info->GetSecondNetID());
    if (pad == nullptr || a == nullptr || b == nullptr) return 0;
    // From B to A (undo of 112, redo of 115) or from A to B.
    const bool backToA = (code == 112) == (undo == 1);
    // With A as the first net and B as the second, undoing code 112 and redoing code 115 take the
    // pad from B to A; redoing 112 and undoing 115 take it from A to B. Code 115 is thus the
    // mirror image of 112.
    TSingleNet* from = backToA ? b : a;
    TSingleNet* to = backToA ? a : b;
    // The pad leaves the old net while it still carries that net's number, and gets the new number
    // before the new net lists it. The recorded layer flags come back only when a 112 is undone.
    from->RemovePad(pad);
    if (code == 112 && undo == 1) info->ApplyLayerFlags(pad);
    pad->SetNetID(to->GetNetID());
    to->AddPad(pad);
    return 1;
  }

  // ---- tracks and their figures ----
  std::uint8_t TrackDelete(const TTrack* copy) {
    TSingleNet* net = copy != nullptr ? Net(copy->GetNetID()) : nullptr;
    TTrack* live = net != nullptr ? net->FindTrackByID(copy->GetTrackID()) : nullptr;
    if (live == nullptr) return 0;
    // The list of touched tracks holds plain pointers. The track must leave it before it is
    // deleted, or the repair at the end of the step would read an object that is gone.
    r.RemoveTouchedTrack(copy->GetNetID(), copy->GetTrackID());
    // A connection is reported only if both ends lie on pads, and before the delete, while the
    // track handed to the hook still exists.
    if (live->GetStartPad() != nullptr && live->GetEndPad() != nullptr)
      r.Hooks->ConnectionDeleted(net->GetName(), live);
    net->DeleteTrackByID(copy->GetTrackID());
    return 1;
  }
  std::uint8_t TrackReAdd(const TTrack* copy) {
    TSingleNet* net = copy != nullptr ? Net(copy->GetNetID()) : nullptr;
    if (net == nullptr || copy->GetTrackID() == 0) return 0;
    // Back in its place among the net's tracks, as the board was written.
    net->AddTrackCopyInIdOrder(copy);
    // The net made its own track from the copy, so the live one is fetched by its number. All that
    // follows must act on that track and not on the record.
    TTrack* live = net->FindTrackByID(copy->GetTrackID());
    if (live == nullptr) return 0;
    // The pads may have been deleted and put back since the copy was taken, so its pointers can't
    // be relied on. The links are made anew from the stored numbers, and only then can the test
    // for two end pads tell whether this is a connection.
    Relink(*net, *live);
    if (live->GetStartPad() != nullptr && live->GetEndPad() != nullptr) r.Hooks->ConnectionAdded(net->GetName(), live);
    net->UpdateOutlines();
    return 1;
  }
  template <class F>
  TTrack* OwnerOf(const F* copy) const {
    // Figures are numbered from 1. A copy with number 0 or below was not part of a track, gets no
    // owner, and so makes its command fail.
    return copy != nullptr && copy->GetSeqNo() > 0 ? Track(copy->GetNetID(), copy->GetTrackID()) : nullptr;
  }
  template <class F>
  static F* FindFigure(const TTrack& t, std::int32_t n) {
    if constexpr (std::is_same_v<F, TTrackSeg>) return t.FindSegBySeqNo(n);
    if constexpr (std::is_same_v<F, TElecVia>) return t.FindViaBySeqNo(n);
    if constexpr (std::is_same_v<F, TSigFly>) return t.FindFlyBySeqNo(n);
  }
  template <class F>
  std::uint8_t FigureDelete(const F* copy) {
    TTrack* t = OwnerOf(copy);
    if (t == nullptr || FindFigure<F>(*t, copy->GetSeqNo()) == nullptr) return 0;
    if constexpr (std::is_same_v<F, TTrackSeg>) t->DeleteSegBySeqNo(copy->GetSeqNo());
    if constexpr (std::is_same_v<F, TElecVia>) t->DeleteViaBySeqNo(copy->GetSeqNo());
    if constexpr (std::is_same_v<F, TSigFly>) t->DeleteFlyBySeqNo(copy->GetSeqNo());
    // Deleting by number leaves the stored count alone, so it is lowered here by one. FigureReAdd
    // has no such line because its insert counts the figure itself.
    t->SetFigCount(t->GetStoredFigCount() - 1);
    // The track is only noted, not repaired. If a group swaps one segment for two, the chain has a
    // gap after the delete and is whole again after the inserts; a repair at this point would
    // throw the track's copper away.
    r.AddTouchedTrack(t);
    return 1;
  }
  template <class F>
  std::uint8_t FigureReAdd(const F* copy) {
    TTrack* t = OwnerOf(copy);
    if (t == nullptr) return 0;
    // Back at its place among the figures of its kind, so that an undone edit
    // lists the track's figures as they were listed before it. The insert counts
    // the figure in the track's figure count.
    if constexpr (std::is_same_v<F, TTrackSeg>) t->AddSegInOrder(static_cast<const TBaseTrackSeg*>(copy));
    if constexpr (std::is_same_v<F, TElecVia>) t->AddViaInOrder(static_cast<const TBaseElecVia*>(copy));
    if constexpr (std::is_same_v<F, TSigFly>) t->AddFlyInOrder(static_cast<const TBaseSigFly*>(copy));
    r.AddTouchedTrack(t);
    return 1;
  }
  template <class F>
  std::uint8_t FigureExchange(F* copy) {
    // A figure must name a real net and a real track; with 0 for either the exchange is refused
    // before any lookup.
    if (copy == nullptr || copy->GetNetID() == 0 || copy->GetTrackID() == 0) return 0;
    TTrack* t = OwnerOf(copy);
    F* live = t != nullptr ? FindFigure<F>(*t, copy->GetSeqNo()) : nullptr;
    if (live == nullptr) return 0;
    ExchangeData(*live, *copy);
    RefreshOutline(*live);
    return 1;
  }
  template <class F>
  std::uint8_t FigureMove(const TCodeStoreObject* s, std::uint8_t undo) {
    // In a figure's record the owner is the track, and the object number is the figure's place in
    // that track, not an identifier on the board.
    TTrack* t = s != nullptr ? Track(s->GetNetID(), s->GetOwnerID()) : nullptr;
    F* live = t != nullptr ? FindFigure<F>(*t, s->GetObjectID()) : nullptr;
    if (live == nullptr) return 0;
    ApplyMove(*live, *s, undo);
    RefreshOutline(*live);
    TPoint first, last;
    // A via has one point, which serves as both its beginning and its end.
    if constexpr (std::is_same_v<F, TElecVia>) {
      first = last = live->GetPosition();
    } else {
      first = live->GetStartPoint();
      last = live->GetEndPoint();
    }
    // The track keeps end points of its own, so it is told which figure moved and where that
    // figure now begins and ends.
    t->FollowFigureEnds(live->GetSeqNo(), first, last);
    return 1;
  }
  std::uint8_t TrackMove(const TCodeStoreObject* s, std::uint8_t undo) {
    TTrack* t = s != nullptr ? Track(s->GetNetID(), s->GetObjectID()) : nullptr;
    if (t == nullptr) return 0;
    // The ends the recorded move held stay put again; the track's own flags
    // are not part of the move and come back as they were.
    const std::int32_t v = s->GetValue();
    // The record's value tells which ends stayed put: 0 none, 1 the start, 2 the end, 3 both. The
    // track's present flags are kept aside, since they are only borrowed for the move.
    const std::uint8_t startHeld = t->GetStartHeld(), endHeld = t->GetEndHeld();
    // With a value of 2 the start is free and the end is held, so the move carries the start along
    // and leaves the end. The same flags apply on the way back; otherwise an undo would shift an
    // end that the edit hadn't moved.
    t->SetStartHeld(v == 1 || v == 3 ? 1 : 0);
    t->SetEndHeld(v == 2 || v == 3 ? 1 : 0);
    ApplyMove(*t, *s, undo);
    t->SetStartHeld(startHeld);
    t->SetEndHeld(endHeld);
    t->UpdateOutlines();
    return 1;
  }
  std::uint8_t NetMoveAll(const TCodeStoreObject* s, std::uint8_t undo) {
    TSingleNet* net = s != nullptr ? Net(s->GetNetID()) : nullptr;
    if (net == nullptr) return 0;
    ApplyMove(*net, *s, undo);
    net->UpdateOutlines();
    return 1;
  }
  std::uint8_t Shift(const TCodeStoreObject* s, std::uint8_t undo) {
    TTrack* t = s != nullptr ? Track(s->GetNetID(), s->GetObjectID()) : nullptr;
    // A track that is gone has no numbers left to shift. That counts as done, unlike the moves,
    // which fail when their track is missing.
    if (t == nullptr) return 1;
    if (undo == 0) {
      // Here DX and DY are no distance but the first number and the amount of the shift. With 3
      // and 2 the redo shifts by 2 from number 3 on; the undo starts at 3 + 2 = 5, where those
      // figures now stand, and shifts by -2.
      t->ShiftSeqNos(s->GetDX(), s->GetDY());
    } else {
      t->ShiftSeqNos(s->GetDX() + s->GetDY(), -s->GetDY());
    }
    return 1;
  }
  std::uint8_t ExchangeEnds(TTrackStartAndEndInfo* ends) {
    if (ends == nullptr || ends->GetNetID() == 0 || ends->GetTrackID() == 0) return 0;
    TSingleNet* net = Net(ends->GetNetID());
    TTrack* live = net != nullptr ? net->FindTrackByID(ends->GetTrackID()) : nullptr;
    if (live == nullptr) return 0;
    // This links the pads through the net's own finder. If the caller supplied a pad lookup, the
    // links are made a second time, so that its answers are the ones that stay.
    SwapTrackEnds(*ends, *live, *net, r.PadFinderOf(*net));
    if (r.Pads) Relink(*net, *live);
    return 1;
  }
  std::uint8_t ExchangeTrack(TTrack* copy) {
    TSingleNet* net = copy != nullptr ? Net(copy->GetNetID()) : nullptr;
    TTrack* live = net != nullptr ? net->FindTrackByID(copy->GetTrackID()) : nullptr;
    if (live == nullptr) return 0;
    live->Swap(copy);
    // The record may wait in the log while pads are deleted, so it gives up its pointers. The live
    // track gets its links back from the stored numbers.
    copy->ClearPads();
    Relink(*net, *live);
    return 1;
  }
  std::uint8_t SegWidth(TCodeStoreObject* s) {
    TTrack* t = s != nullptr ? Track(s->GetNetID(), s->GetOwnerID()) : nullptr;
    TTrackSeg* seg = t != nullptr ? t->FindSegBySeqNo(s->GetObjectID()) : nullptr;
    if (seg == nullptr) return 0;
    // The width and the record's value change places, so the same command works in both
    // directions: a segment of 10 with a recorded 6 becomes 6 and leaves 10 in the record.
    const std::int32_t width = seg->GetWidth();
    seg->SetWidth(s->GetValue());
    s->SetValue(width);
    seg->UpdateOutline();
    return 1;
  }

  // ---- nets ----
  std::uint8_t NetDeleteWhole(const TStackNet* stack) {
    TSingleNet* net = stack != nullptr ? Net(stack->GetNetID()) : nullptr;
    if (net == nullptr || r.AllNets == nullptr) return 0;
    // The order matters here. The hook gets the name while the net exists, the touched tracks are
    // dropped before their objects go, and the pads move to net 0, since they belong to components
    // and must outlast the net.
    r.Hooks->NetDeleted(net->GetName());
    r.RemoveTouchedTracksOfNet(net->GetNetID());
    r.AllNets->MovePadsToNoNet(net);
    if (r.Document != nullptr) {
      r.Document->DeleteNet(net);
    } else {
      r.AllNets->DeleteNetByID(stack->GetNetID());
    }
    return 1;
  }
  std::uint8_t NetReCreate(const TStackNet* stack, std::uint8_t undo) {
    // A record without pads is refused, so a net comes back only together with at least one
    // recorded pad.
    if (stack == nullptr || stack->GetPadRecordCount() == 0 || r.AllNets == nullptr) return 0;
    TSingleNet* noNet = Net(0);
    // Back at its place among the nets, under its own identifier.
    TSingleNet* net = r.AllNets->AddNetWithID(stack->GetNetID());
    if (net == nullptr || noNet == nullptr) return 0;
    net->SetColor(stack->GetColor());
    net->SetUseOwnColor(stack->GetOwnColor());
    net->SetVisible(stack->GetShow());
    net->SetLocked(stack->GetLocked());
    net->SetName(stack->GetName());
    // The counters are restored along with the net, so that numbering goes on from where it stood
    // and objects added later don't take numbers that the log still uses.
    net->SetLastTrackID(stack->GetLastTrackID());
    net->SetLineCounter(stack->GetLastLineID());
    net->SetArcCounter(stack->GetLastArcID());
    net->SetRectangleCounter(stack->GetLastRectangleID());
    net->SetPolygonCounter(stack->GetLastPolygonID());
    net->SetCircleCounter(stack->GetLastCircleID());
    // The rules are applied again once the group has ended, when all of its objects are back, and
    // not here, where the net still lacks its pads.
    r.RulesStale = true;
    for (std::int32_t i = 0; i < stack->GetPadRecordCount(); ++i) {
      const TElecPadInfo* info = stack->GetPadRecord(i);
      // The delete moved the pads to net 0, so they are looked for there first. A pad that can't
      // be found is skipped, and the net comes back without it.
      TElecPad* pad = Pad(0, info->GetComponentID(), info->GetPadID());
      if (pad == nullptr) continue;
      noNet->RemovePad(pad);
      pad->SetNetID(net->GetNetID());
      net->AddPad(pad);
      // The layer flags belong to the state before the recorded edit, so they are put back on an
      // undo and left alone on a redo.
      if (undo == 1) info->ApplyLayerFlags(pad);
    }
    r.Hooks->NetAdded(net->GetName());
    net->UpdateOutlines();
    return 1;
  }
  std::uint8_t ExchangeNet(TSingleNet* copy) {
    TSingleNet* live = copy != nullptr ? Net(copy->GetNetID()) : nullptr;
    // A net that is gone is passed over and counts as done, so the group goes on.
    if (live == nullptr) return 1;
    // The net's tracks are replaced by the copy's: none of the old ones stays listed.
    r.RemoveTouchedTracksOfNet(live->GetNetID());
    // The copy lists the pads as they were when it was taken: a pad deleted and
    // brought back since is another object. Which pads a net holds is recorded
    // by commands of its own, so the board's net keeps its pads.
    const TPadRefs pads = live->GetPadList();
    // Data and tracks are assigned separately, so each of the three steps of the exchange takes
    // two calls. The board's pad list was copied beforehand, because the live net is overwritten
    // here.
    TSingleNet temporary;
    temporary.Assign(live);
    temporary.AssignTracks(live);
    live->Assign(copy);
    live->AssignTracks(copy);
    copy->Assign(&temporary);
    copy->AssignTracks(&temporary);
    // Whatever pads came along with the copy are dropped, and the list saved from the board is put
    // back before the tracks are linked. Linking first would tie the tracks to pads from an old
    // list.
    live->ClearPads();
    live->AddDistinctPads(pads);
    for (std::int32_t i = 0; i < live->GetTrackCount(); ++i) Relink(*live, *live->GetTrack(i));
    return 1;
  }
  std::uint8_t NetClassLink(const TDelNeadleInNetClass* link, std::uint8_t undo) {
    if (link == nullptr || r.Document == nullptr) return 0;
    TNetClass* cls = r.Document->GetNetSystem().FindClassByID(link->GetNetClassID());
    TSingleNet* net = Net(link->GetNetID());
    if (cls == nullptr || net == nullptr) return 0;
    // The record tells that a net was taken out of a class. The undo puts the reference back, the
    // redo takes it out again. The class of all nets keeps its references, since a net belongs to
    // it as long as it exists.
    if (undo == 1) {
      cls->AddNetRef(net);
    } else if (!cls->IsAllNets()) {
      cls->RemoveNetRefByID(link->GetNetID());
    }
    return 1;
  }
  std::uint8_t NetProperties(TStackNet* stack) {
    TSingleNet* net = stack != nullptr ? Net(stack->GetNetID()) : nullptr;
    if (net == nullptr) return 0;
    const std::string before = net->GetName();
    const std::string after = stack->GetName();
    // This comparison decides whether the planes are touched. The hook at the end compares the
    // names character by character and thus reports any difference.
    const bool renamed = !platform::SameText(before, after);
    if (renamed && r.Document != nullptr) {
      // The internal planes that carry the net keep its name.
      for (std::int32_t code = 0; code <= 255; ++code)
        if (TLayer* layer = r.Document->GetLayerStack().GetLayer(code)) {
          // A negative index means that the layer doesn't carry the net. The search uses the old
          // name, so it must run before the net is renamed.
          const std::int32_t at = layer->IndexOfNetName(before);
          if (at >= 0) layer->SetNetName(at, after);
        }
    }
    // Two sets of values trade places without a temporary net: the record's are read into locals,
    // the record then takes the net's, and the net takes the locals. The next replay finds the
    // opposite state in the record.
    const std::uint32_t colour = stack->GetColor();
    const std::uint8_t own = stack->GetOwnColor(), show = stack->GetShow(), locked = stack->GetLocked();
    stack->SetColor(net->GetColor());
    stack->SetOwnColor(net->GetUseOwnColor());
    stack->SetShow(net->GetVisible());
    stack->SetLocked(net->GetLocked());
    stack->SetName(before);
    net->SetColor(colour);
    net->SetUseOwnColor(own);
    net->SetVisible(show);
    net->SetName(after);
    net->SetLocked(locked);
    if (r.Document != nullptr) {
      // The pours and split planes look up the names of the nets, so they are refreshed only after
      // the net carries its new one.
      r.Document->RefreshPourNetNames();
      r.Document->GetSplitMixPlaneSystem().UpdateNetNamesById(r.AllNets);
    }
    if (before != after) r.Hooks->NetRenamed(before, after);
    return 1;
  }

  // ---- the user classes ----
  std::uint8_t ExchangeUserClasses(TUserClasses* kept) {
    if (kept == nullptr || r.Document == nullptr) return 0;
    // The record and the board trade their classes, which works the same way in both directions.
    kept->ExchangeWith(r.Document->GetNetSystem(), r.Document->GetComponentSystem(), &r.Document->GetDesignRuleSet());
    // The classes keep their ids, by which the rules' scopes name them: the
    // rules are applied again.
    r.RulesStale = true;
    return 1;
  }

  // ---- the footprint library ----
  // A footprint a placement appended. Its undo takes it out of the library
  // while it is the last one there and no component is bound to it (the ids of
  // the others stay as they are), and the command keeps the footprint itself:
  // the component copies of the log stay bound to it. Otherwise it stays,
  // unused. Its redo puts it back under its own id, unless it is still there.
  std::uint8_t FootprintRemove(TR_Command& c) {
    const TFootprint* copy = c.GetFootprint();
    if (copy == nullptr || r.Document == nullptr) return 0;
    TFotrelDatabase& library = r.Document->GetFootprintLibrary();
    TFootprint* live = library.FindFootprintByID(copy->GetId());
    // Only the footprint with the highest identifier is taken out. With 7 as the last one, 7 can
    // go and come back as 7; taking out 5 would leave a gap that FootprintReAdd can't fill, since
    // it accepts only the last identifier plus one. Leaving it in place still counts as done.
    if (live == nullptr || copy->GetId() != library.GetLastFootprintId()) return 1;
    const TPCBComponentClass* all = r.Document->GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i)
      if (all->GetComponent(i)->GetFootprint() == live) return 1;
    // The hook is called while the library still holds the footprint. After that the object itself
    // passes to the command and keeps its address, which the component copies bound to it rely on.
    r.Hooks->FootprintRemoved(*live);
    c.Hold(library.TakeFootprint(copy->GetId()));
    return 1;
  }
  std::uint8_t FootprintReAdd(TR_Command& c) {
    const TFootprint* held = c.GetFootprint();
    if (held == nullptr || r.Document == nullptr) return 0;
    TFotrelDatabase& library = r.Document->GetFootprintLibrary();
    // Left in the library by the undo.
    if (library.FindFootprintByID(held->GetId()) != nullptr) return 1;
    // Another footprint has taken the next number in the meantime, or the numbering has fallen
    // back, so this one can't return under its own identifier and the redo fails.
    if (held->GetId() != library.GetLastFootprintId() + 1) return 0;
    // The library must receive the very object the command holds, as the component copies point to
    // it. The command therefore makes itself a duplicate first, identifiers included, and only
    // then lets go of the original; afterwards held points to an object of the library.
    auto copy = std::make_unique<TFootprint>();
    copy->CopyWithIds(*held, 1);
    copy->SetId(held->GetId());
    library.AddFootprintObject(c.ReleaseFootprint());
    c.Hold(std::move(copy));
    return 1;
  }

  // ---- components ----
  // The command keeps the component's places in the classes it leaves, for
  // its return.
  std::uint8_t ComponentDelete(TR_Command& c) {
    const TPCBComponent* copy = c.GetComponent();
    TPCBComponent* live = copy != nullptr ? Component(copy->GetID()) : nullptr;
    if (live == nullptr) return 0;
    // The hook sees the component complete, with its pads and texts, so it has to be called before
    // the delete.
    r.Hooks->ComponentDeleted(*live);
    if (r.Document != nullptr) {
      c.SetComponentClassIDs(r.Document->DeleteComponentById(copy->GetID()));
      return 1;
    }
    // Without a document the pads must be taken out of net 0 by hand, before the component goes.
    // The loop runs from the end, so that removing pad i doesn't shift those still to be looked
    // at.
    if (TSingleNet* noNet = Net(0))
      for (std::int32_t i = noNet->GetPadCount() - 1; i >= 0; --i)
        if (noNet->GetPad(i)->GetComponentID() == copy->GetID()) noNet->DeletePad(i);
    // The places are pairs of a class number and a position in that class. Only class 0, the list
    // of all components, is known here, so a component at position 4 is kept as 0, 4.
    // ComponentReAdd reads the pair in the same form.
    c.SetComponentClassIDs({0, r.AllComponents->IndexOfID(copy->GetID())});
    r.AllComponents->DeleteComponentByID(copy->GetID());
    return 1;
  }
  std::uint8_t ComponentReAdd(const TR_Command& c) {
    const TPCBComponent* copy = c.GetComponent();
    if (copy == nullptr || r.AllComponents == nullptr) return 0;
    TPCBComponent* added = r.AllComponents->AddCopy(copy, 1);
    if (added == nullptr) return 0;
    // The added copy gets its old identifier back first, because its place in the classes is then
    // set and looked up by that number.
    added->SetID(copy->GetID());
    added->UpdateOutlines();
    const std::vector<std::int32_t>& places = c.GetComponentClassIDs();
    if (r.Document != nullptr)
      r.Document->GetComponentSystem().PutBackAtPlaces(added, places);
    else if (places.size() >= 2 && places[0] == 0)
      r.AllComponents->MoveMemberTo(added->GetID(), places[1]);
    if (TSingleNet* noNet = Net(0))
      for (std::int32_t i = 0; i < added->GetPadCount(); ++i) {
        // The pads all come back on net 0, whatever net they had. Putting them on their nets is
        // the work of other commands in the group, which expect to find them there.
        added->GetPad(i)->SetNetID(0);
        noNet->AddPad(added->GetPad(i));
      }
    // The rules for this component are bound when the group ends, since its nets and classes may
    // not be complete yet.
    r.ReAddedComponents.push_back(copy->GetID());
    r.Hooks->ComponentAdded(*added);
    return 1;
  }
  std::uint8_t ComponentPartMove(std::uint16_t code, const TCodeStoreObject* s, std::uint8_t undo) {
    if (s == nullptr) return 0;
    // For a whole component (52) the record names it as the object. For a pad or one of its texts
    // the component is the owner, and the object number is the pad's.
    TPCBComponent* c = Component(code == 52 ? s->GetObjectID() : s->GetOwnerID());
    if (c == nullptr) return 0;
    switch (code) {
      case 52: ApplyMove(*c, *s, undo); c->UpdateOutlines(); return 1;
      case 70: {
        TElecPad* pad = c->FindPadByID(s->GetObjectID());
        if (pad == nullptr) return 0;
        ApplyMove(*pad, *s, undo);
        pad->UpdateOutline();
        return 1;
      }
      // The designator and the comment are parts of the component and aren't looked up by number.
      // A moved text is measured again so that its extent fits the new place.
      case 116: ApplyMove(c->GetDesignator(), *s, undo); r.Hooks->MeasureText(&c->GetDesignator()); return 1;
      default: ApplyMove(c->GetComment(), *s, undo); r.Hooks->MeasureText(&c->GetComment()); return 1;
    }
  }
  std::uint8_t Flip(const TCodeStoreObject* s) {
    TPCBComponent* c = s != nullptr ? Component(s->GetObjectID()) : nullptr;
    if (c == nullptr) return 0;
    // Side and mirror flags are toggled, so a second flip restores the first state and the
    // direction plays no part. No point is moved here; the outlines are recomputed from the new
    // flags.
    c->SetSide(c->GetSide() == 0 ? 1 : 0);
    c->GetDesignator().SetMirror(c->GetDesignator().GetMirror() == 0 ? 1 : 0);
    c->GetComment().SetMirror(c->GetComment().GetMirror() == 0 ? 1 : 0);
    c->UpdateOutlines();
    return 1;
  }
  std::uint8_t ExchangeComponent(TPCBComponent* copy) {
    TPCBComponent* live = copy != nullptr ? Component(copy->GetID()) : nullptr;
    if (live == nullptr) return 0;
    // The old texts are copied before the swap, and the hooks are told of the change while the
    // record still holds the new ones. The comment's hook gets the new designator, because the
    // renaming has been reported just before.
    const std::string designator = live->GetDesignator().GetText();
    const std::string comment = live->GetComment().GetText();
    if (!platform::SameText(designator, copy->GetDesignator().GetText()))
      r.Hooks->DesignatorChanged(designator, copy->GetDesignator().GetText());
    if (!platform::SameText(comment, copy->GetComment().GetText()))
      r.Hooks->CommentChanged(copy->GetDesignator().GetText(), comment, copy->GetComment().GetText());
    live->Swap(copy);
    live->UpdateOutlines();
    return 1;
  }
  // The component and the nets it touches trade places with the record: the
  // tracks first (the live ones may end at pads the component is about to
  // free), then the component, then each net lists its pads again by their
  // identifiers and its tracks are linked to them.
  std::uint8_t ExchangeComponentNets(TComponentNetsState* state) {
    if (state == nullptr || state->Component == nullptr || r.AllNets == nullptr) return 0;
    TPCBComponent* live = Component(state->Component->GetID());
    if (live == nullptr) return 0;
    std::vector<std::int32_t> ids;
    std::vector<TSingleNet*> nets;
    // All nets are checked before anything is changed. If one is missing, the command fails with
    // the board still as it was.
    for (const TComponentNetsState::TNetState& s : state->Nets) {
      TSingleNet* net = Net(s.NetID);
      if (net == nullptr || s.Tracks == nullptr) return 0;
      ids.push_back(s.NetID);
      nets.push_back(net);
    }
    // The present state is taken before the first track is replaced; it becomes the record at the
    // end and serves the opposite direction. The lists ids, nets and the record's nets run in
    // step, so one index fits all three.
    std::vector<TComponentNetsState::TNetState> now = TComponentNetsState::TakeNets(*r.AllNets, ids);
    for (std::size_t i = 0; i < nets.size(); ++i) {
      r.RemoveTouchedTracksOfNet(ids[i]);
      nets[i]->AssignTracks(state->Nets[i].Tracks.get());
      nets[i]->ClearPads();
    }
    live->Swap(state->Component.get());
    live->UpdateOutlines();
    std::uint8_t done = 1;
    for (std::size_t i = 0; i < nets.size(); ++i)
      for (const auto& [componentID, padID] : state->Nets[i].Pads) {
        // After the swap the component's pads are other objects than before, so they are found by
        // component and pad number and not by pointer.
        TPCBComponent* owner = Component(componentID);
        TElecPad* pad = owner != nullptr ? owner->FindPadByID(padID) : nullptr;
        if (pad == nullptr) {
          // A missing pad makes the command report failure, but the remaining pads and tracks are
          // still put in order first, so the nets aren't left half filled.
          done = 0;
          continue;
        }
        nets[i]->AddPad(pad);
      }
    // Linking waits until all the nets have their pads. The finder made by the first lookup in a
    // net is reused for its other tracks and would otherwise lack the pads added later.
    for (TSingleNet* net : nets)
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) Relink(*net, *net->GetTrack(t));
    state->Nets = std::move(now);
    return done;
  }
  std::uint8_t ExchangeComponentText(std::uint16_t code, TPCBText* copy) {
    // For the two component texts the link number is the identifier of the component; the code
    // tells which of them is meant, 118 the designator and 119 the comment.
    TPCBComponent* c = copy != nullptr ? Component(copy->GetLinkID()) : nullptr;
    if (c == nullptr) return 0;
    TPCBText& live = code == 118 ? c->GetDesignator() : c->GetComment();
    ExchangeData(live, *copy);
    r.Hooks->MeasureText(&live);
    return 1;
  }
  std::uint8_t ExchangeHidden(std::uint16_t code, TCodeStoreObject* s) {
    TPCBComponent* c = s != nullptr ? Component(s->GetOwnerID()) : nullptr;
    if (c == nullptr) return 0;
    // The flag in the record and the one in the component change places, so an undo followed by a
    // redo returns to the same setting.
    const std::uint8_t flag = s->GetFlag();
    if (code == 137) {
      s->SetFlag(c->GetDesignatorHidden());
      c->SetDesignatorHidden(flag);
    } else {
      s->SetFlag(c->GetCommentHidden());
      c->SetCommentHidden(flag);
    }
    return 1;
  }

  // ---- contours ----
  std::uint8_t ExchangeOutline(TPCBBoardOutLine* copy) {
    if (copy == nullptr || r.Document == nullptr) return 0;
    ExchangeData(*r.Document->GetBoardSystem().GetBoardOutLine(), *copy);
    return 1;
  }
  std::uint8_t OutlineCut(std::uint16_t code, TPCBBoardOutLine* copy, std::uint8_t undo) {
    // A cut-out must carry a number other than 0, as the number is the only thing by which it is
    // found again.
    if (copy == nullptr || copy->GetOutlineNumber() == 0 || r.Document == nullptr) return 0;
    TBoardSystem& board = r.Document->GetBoardSystem();
    if (code == 124) {
      TPCBBoardOutLine* live = board.FindCut(copy->GetOutlineNumber());
      if (live == nullptr) return 0;
      ExchangeData(*live, *copy);
      return 1;
    }
    // The other code that arrives here records a cut-out being added: the undo deletes it, and the
    // redo adds it from the copy.
    if (undo == 1) {
      board.DeleteCut(copy->GetOutlineNumber());
      return 1;
    }
    board.AddCut(copy);
    // The new cut-out is taken to be the last in the list and gets its recorded number back, so
    // that later moves and deletes find it.
    TPCBBoardOutLine* added = board.GetOutLineCut(board.GetOutLineCutCount() - 1);
    if (added == nullptr) return 0;
    added->SetOutlineNumber(copy->GetOutlineNumber());
    return 1;
  }
  std::uint8_t ContourMove(std::uint16_t code, const TCodeStoreObject* s, std::uint8_t undo) {
    if (s == nullptr || r.Document == nullptr) return 0;
    if (code == 121) {
      TPCBBoardOutLine* outline = r.Document->GetBoardSystem().GetBoardOutLine();
      // A board outline without elements has nothing to move, and the command still counts as
      // done.
      if (!outline->GetElementList().empty()) ApplyMove(*outline, *s, undo);
      return 1;
    }
    if (code == 122) {
      TPCBBoardOutLine* cut = r.Document->GetBoardSystem().FindCut(s->GetObjectID());
      if (cut == nullptr) return 0;
      ApplyMove(*cut, *s, undo);
      return 1;
    }
    if (code == 143) {
      // A pour's outline, by the pour's number. The commit of the move gives
      // the fill's outline the moved shape, so both outlines take the move.
      TSmartCopper* pour = r.Document->GetSmartCopperSystem().FindSmartCopperById(s->GetObjectID());
      if (pour == nullptr) return 0;
      ApplyMove(*pour->GetOutLine(), *s, undo);
      ApplyMove(*pour->GetPourOutLine(), *s, undo);
      return 1;
    }
    // What remains is the split plane, code 142, found by its number.
    TPCBSplitMixPlane* plane = r.Document->GetSplitMixPlaneSystem().FindPlane(s->GetObjectID());
    if (plane == nullptr) return 0;
    ApplyMove(*plane, *s, undo);
    return 1;
  }
  // A pour's copper before and after it was filled again, by the pour's number.
  std::uint8_t ExchangePourFill(TPourFillState* fill) {
    if (fill == nullptr || r.Document == nullptr) return 0;
    TSmartCopper* pour = r.Document->GetSmartCopperSystem().FindSmartCopperById(fill->PourID);
    if (pour == nullptr) return 0;
    fill->Exchange(*pour);
    return 1;
  }

  std::uint8_t PourReAdd(TPourDeletedState* deleted) {
    if (deleted == nullptr || deleted->Pour == nullptr || r.Document == nullptr) return 0;
    // The pour comes back unselected, whatever state it was in when it was deleted.
    deleted->Pour->SetSelected(0);
    // The command owns the pour while it is off the board and hands it over here. A filled pointer
    // means deleted, an empty one means on the board; both handlers test for that, so the same
    // direction can't run twice in a row.
    r.Document->GetSmartCopperSystem().InsertSmartCopper(std::move(deleted->Pour), deleted->Place);
    return 1;
  }
  std::uint8_t PourTakeOff(TPourDeletedState* deleted) {
    if (deleted == nullptr || deleted->Pour != nullptr || r.Document == nullptr) return 0;
    deleted->Pour = r.Document->GetSmartCopperSystem().ReleaseSmartCopper(deleted->PourID, deleted->Place);
    return deleted->Pour != nullptr ? 1 : 0;
  }

  // ---- dimensions ----
  template <class D>
  static D* FindDimension(TBrevanDatabase& db, std::int32_t id);
  // The lookups are only declared here. The macro behind this struct defines them for each
  // dimension class, and those definitions must stand before Dispatch, whose calls bring them into
  // use.
  template <class D>
  static D* AddDimension(TBrevanDatabase& db, const D* copy);
  template <class D>
  std::uint8_t DimensionDelete(const D* copy) {
    if (copy == nullptr || r.Document == nullptr) return 0;
#define BOARD_REPLAY_DELETE_DIM(Word, Class, Data) \
  if constexpr (std::is_same_v<D, Class>) r.Document->Delete##Word##ById(copy->GetId());
    BOARD_DB_DIMENSIONS(BOARD_REPLAY_DELETE_DIM)
#undef BOARD_REPLAY_DELETE_DIM
    return 1;
  }
  template <class D>
  void Rebind(D* d) {
    // These three kinds refer to other objects and have to be tied to them again; for the other
    // kinds nothing is compiled. The document is used without a test, so the callers must have
    // made sure that there is one.
    if constexpr (std::is_same_v<D, TRadial>) r.Document->RebindRadial(d);
    if constexpr (std::is_same_v<D, TLinearDiameter>) r.Document->RebindLinearDiameter(d);
    if constexpr (std::is_same_v<D, TRadialDiameter>) r.Document->RebindRadialDiameter(d);
  }
  template <class D>
  std::uint8_t DimensionReAdd(const D* copy) {
    if (copy == nullptr || r.Document == nullptr) return 0;
    D* added = AddDimension(*r.Document, copy);
    if (added == nullptr) return 0;
    // The recorded identifier comes first, then the binding, so the dimension is already under its
    // own number when it is tied to its objects.
    added->SetId(copy->GetId());
    Rebind(added);
    return 1;
  }
  template <class D>
  std::uint8_t DimensionExchange(D* copy) {
    if (copy == nullptr || r.Document == nullptr) return 0;
    D* live = FindDimension<D>(*r.Document, copy->GetId());
    // Only the three measuring kinds pass over a dimension that is gone (their
    // exchange also serves the property edits of arcs and circles).
    if (live == nullptr)
      return std::is_same_v<D, TRadial> || std::is_same_v<D, TLinearDiameter> || std::is_same_v<D, TRadialDiameter>
                 ? 1
                 : 0;
    ExchangeData(*live, *copy);
    Rebind(live);
    // The record now holds what was on the board a moment ago, so its references are renewed as
    // well and are ready for the exchange back.
    Rebind(copy);
    return 1;
  }
  template <class D>
  std::uint8_t DimensionMove(const TCodeStoreObject* s, std::uint8_t undo) {
    if (s == nullptr || r.Document == nullptr) return 1;
    // A dimension that no longer exists is passed over, and the command counts as done in either
    // case.
    if (D* live = FindDimension<D>(*r.Document, s->GetObjectID())) ApplyMove(*live, *s, undo);
    return 1;
  }

  std::uint8_t Dispatch(TR_Command& c, std::uint8_t undo);

  // ---- the boxes of what a command changes ----
  // The objects the command names as the board holds them now, with the record's
  // copy; false for a kind that gives no boxes (contours, a net's rename).
  bool AddCommandBoxes(TR_Command& c, TRect& box, bool& any) const;
  // A shape's copy and the live shape of its id (in its net when `inNet`).
  template <class T>
  void AddPrimitiveBoxes(const T* copy, bool inNet, TRect& box, bool& any) const;
  template <class D>
  void AddDimensionBoxes(D* copy, std::int32_t id, TRect& box, bool& any) const;
  // The component (with the tracks ending on its pads) and the pad with its tracks.
  void AddComponentBoxes(const TPCBComponent* c, TRect& box, bool& any) const;
  void AddPadTracks(const TElecPad& pad, TRect& box, bool& any) const;
  void AddTrackBox(const TTrack* t, TRect& box, bool& any) const {
    TRect figures{0, 0, 0, 0};
    // A missing track and a track without figures both add nothing, so the callers can hand over
    // the result of a lookup as it is.
    if (t != nullptr && TrackFiguresBox(*t, figures)) Unite(box, any, figures);
  }
};

// Writes the two lookups for every dimension class in the list. Adding works as for the free
// shapes: the document stores the copy, and the stored object is fetched by the last identifier
// given out.
#define BOARD_REPLAY_FIND_DIM(Word, Class, Data)                                             \
  template <>                                                                                \
  Class* TUndoReplay::Impl::FindDimension<Class>(TBrevanDatabase & db, std::int32_t id) {    \
    return db.Find##Word##ById(id);                                                          \
  }                                                                                          \
  template <>                                                                                \
  Class* TUndoReplay::Impl::AddDimension<Class>(TBrevanDatabase & db, const Class* copy) {   \
    db.Add##Word(copy);                                                                      \
    return db.Find##Word##ById(db.GetLastAdded##Word##Id());                                 \
  }
BOARD_DB_DIMENSIONS(BOARD_REPLAY_FIND_DIM)
#undef BOARD_REPLAY_FIND_DIM

template <class T>
void TUndoReplay::Impl::AddPrimitiveBoxes(const T* copy, bool inNet, TRect& box, bool& any) const {
  if (copy == nullptr) return;
  AddShapeBox(*copy, box, any);
  // The same rule as in FreeReAdd: a shape on a copper layer is found in its net, even if the
  // command is one for free shapes.
  if constexpr (!std::is_same_v<T, TPCBText>) inNet = inNet || OnCopper(copy->GetLayer());
  const T* live = nullptr;
  if (inNet) {
    if constexpr (!std::is_same_v<T, TPCBText>)
      if (TSingleNet* net = Net(copy->GetNetID())) live = FindInNet<T>(*net, copy->GetId());
  } else if (r.Document != nullptr) {
    live = FindFree<T>(*r.Document, copy->GetId());
  }
  // Copy and live shape are both joined. After an exchange they hold the new and the old state, so
  // the box covers the shape where it was and where it is now.
  if (live != nullptr) AddShapeBox(*live, box, any);
}

template <class D>
void TUndoReplay::Impl::AddDimensionBoxes(D* copy, std::int32_t id, TRect& box, bool& any) const {
  if (copy != nullptr) Unite(box, any, DimensionDrawnBox(*copy));
  // A move has no copy and passes null. The dimension then contributes only its present place, and
  // the calls before and after the replay together cover both places.
  if (D* live = r.Document != nullptr ? FindDimension<D>(*r.Document, id) : nullptr)
    Unite(box, any, DimensionDrawnBox(*live));
}

void TUndoReplay::Impl::AddPadTracks(const TElecPad& pad, TRect& box, bool& any) const {
  const TSingleNet* net = Net(pad.GetNetID());
  if (net == nullptr) return;
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
    const TTrack* t = net->GetTrack(i);
    // The pads are compared by address, so only tracks linked to this very object count, not those
    // linked to another pad with the same numbers.
    if (t->GetStartPad() == &pad || t->GetEndPad() == &pad) AddTrackBox(t, box, any);
  }
}

void TUndoReplay::Impl::AddComponentBoxes(const TPCBComponent* c, TRect& box, bool& any) const {
  if (c == nullptr) return;
  AddComponentBox(*c, box, any);
  // The flying lines and copper of the connections ending on its pads, each net
  // walked once however many of its pads the component holds.
  std::vector<std::int32_t> walked;
  for (std::int32_t i = 0; i < c->GetPadCount(); ++i) {
    const std::int32_t id = c->GetPad(i)->GetNetID();
    // A component with 100 pads on the ground net walks that net's tracks once and not 100 times.
    if (std::find(walked.begin(), walked.end(), id) != walked.end()) continue;
    walked.push_back(id);
    const TSingleNet* net = Net(id);
    for (std::int32_t k = 0; net != nullptr && k < net->GetTrackCount(); ++k) {
      const TTrack* t = net->GetTrack(k);
      const TElecPad* ends[] = {t->GetStartPad(), t->GetEndPad()};
      for (const TElecPad* end : ends)
        if (end != nullptr && end->GetComponentID() == c->GetID()) {
          AddTrackBox(t, box, any);
          // One end on the component is enough. A track with both ends on it is added a single
          // time.
          break;
        }
    }
  }
}

bool TUndoReplay::Impl::AddCommandBoxes(TR_Command& c, TRect& box, bool& any) const {
  const std::uint16_t code = c.GetOperationCode();
  const TCodeStoreObject* s = c.GetCodeStore();
  // The result doesn't tell whether a box was found: true with no box means that nothing is drawn
  // for it, while false means that the area can't be narrowed down and the caller must give up on
  // boxes for the replay.
  switch (code) {
    // Tracks and their figures: the recorded copy (an exchange holds the other
    // state, an add or a delete the object itself) and the live track.
    case 41:
    case 73:
    case 53:
      if (c.GetTrack() == nullptr) return false;
      AddTrackBox(c.GetTrack(), box, any);
      AddTrackBox(Track(c.GetTrack()->GetNetID(), c.GetTrack()->GetTrackID()), box, any);
      return true;
    case 43:
    case 50:
    case 145:
      // For a figure the record alone is enough. In an add or a delete it is the figure itself; in
      // an exchange it holds one state before the replay and the other after it, so the two calls
      // see both.
      if (c.GetFly() == nullptr) return false;
      AddFigureBox(*c.GetFly(), box, any);
      return true;
    case 45:
    case 46:
    case 47:
    case 146:
      if (c.GetSeg() == nullptr) return false;
      AddFigureBox(*c.GetSeg(), box, any);
      return true;
    case 48:
    case 49:
    case 71:
    case 151:
      if (c.GetVia() == nullptr) return false;
      AddFigureBox(*c.GetVia(), box, any);
      return true;
    case 140:
    case 144:
      // The record of a move has no shape in it, only numbers. The live track is boxed before and
      // after the replay, which gives its old and its new place.
      if (s != nullptr) AddTrackBox(Track(s->GetNetID(), s->GetObjectID()), box, any);
      return true;
    case 136:
    case 147:
    case 148:
    case 149:
      if (s != nullptr) AddTrackBox(Track(s->GetNetID(), s->GetOwnerID()), box, any);
      return true;
    case 51:
      if (c.GetTrackEnds() != nullptr)
        AddTrackBox(Track(c.GetTrackEnds()->GetNetID(), c.GetTrackEnds()->GetTrackID()), box, any);
      return true;
    // Free primitives and the copper shapes of nets.
    case 1: case 11: case 21: AddPrimitiveBoxes(c.GetLine(), false, box, any); return true;
    case 2: case 12: case 22: AddPrimitiveBoxes(c.GetArc(), false, box, any); return true;
    case 4: case 14: case 24: AddPrimitiveBoxes(c.GetRectangle(), false, box, any); return true;
    case 6: case 16: case 26: AddPrimitiveBoxes(c.GetPolygon(), false, box, any); return true;
    case 7: case 17: case 27: AddPrimitiveBoxes(c.GetText(), false, box, any); return true;
    case 10: case 20: case 30: AddPrimitiveBoxes(c.GetCircle(), false, box, any); return true;
    case 54: case 55: AddPrimitiveBoxes(c.GetLine(), true, box, any); return true;
    case 57: case 58: AddPrimitiveBoxes(c.GetArc(), true, box, any); return true;
    case 60: case 61: AddPrimitiveBoxes(c.GetCircle(), true, box, any); return true;
    case 63: case 64: AddPrimitiveBoxes(c.GetRectangle(), true, box, any); return true;
    case 66: case 67: AddPrimitiveBoxes(c.GetPolygon(), true, box, any); return true;
    case 31:
    case 32:
    case 34:
    case 36:
    case 37:
    case 40: {
      // The free shapes that were moved are found by number alone. If there is none, the answer is
      // still true, as nothing drawn was changed.
      if (s == nullptr || r.Document == nullptr) return true;
      TBrevanDatabase& db = *r.Document;
      const std::int32_t id = s->GetObjectID();
      if (code == 31) {
        if (const TPCBLine* o = FindFree<TPCBLine>(db, id)) AddShapeBox(*o, box, any);
      } else if (code == 32) {
        if (const TPCBArc* o = FindFree<TPCBArc>(db, id)) AddShapeBox(*o, box, any);
      } else if (code == 34) {
        if (const TPCBRectangle* o = FindFree<TPCBRectangle>(db, id)) AddShapeBox(*o, box, any);
      } else if (code == 36) {
        if (const TPCBPolygon* o = FindFree<TPCBPolygon>(db, id)) AddShapeBox(*o, box, any);
      } else if (code == 37) {
        if (const TPCBText* o = s->GetOwnerID() == 0 ? FindFree<TPCBText>(db, id) : nullptr) AddShapeBox(*o, box, any);
      } else if (const TPCBCircle* o = FindFree<TPCBCircle>(db, id)) {
        AddShapeBox(*o, box, any);
      }
      return true;
    }
    case 56:
    case 59:
    case 62:
    case 65:
    case 68: {
      const TSingleNet* net = s != nullptr ? Net(s->GetNetID()) : nullptr;
      if (net == nullptr) return true;
      const std::int32_t id = s->GetObjectID();
      if (code == 56) {
        if (const TPCBLine* o = net->FindLineById(id)) AddShapeBox(*o, box, any);
      } else if (code == 59) {
        if (const TPCBArc* o = net->FindArcById(id)) AddShapeBox(*o, box, any);
      } else if (code == 62) {
        if (const TPCBCircle* o = net->FindCircleById(id)) AddShapeBox(*o, box, any);
      } else if (code == 65) {
        if (const TPCBRectangle* o = net->FindRectangleById(id)) AddShapeBox(*o, box, any);
      } else if (const TPCBPolygon* o = net->FindPolygonById(id)) {
        AddShapeBox(*o, box, any);
      }
      return true;
    }
    // Pads: the free pad's copy and the live one; a pad between nets with the
    // connections ending on it in the net that holds it.
    case 9:
    case 19:
      if (c.GetPad() == nullptr) return true;
      Unite(box, any, Grown(c.GetPad()->GetBox(), 1));
      if (const TPCBComponent* holder = Component(0))
        if (const TElecPad* live = holder->FindPadByID(c.GetPad()->GetPadID())) Unite(box, any, Grown(live->GetBox(), 1));
      return true;
    case 112:
    case 115: {
      const TElecPadInfo* info = c.GetPadNet();
      const TPCBComponent* owner = info != nullptr ? Component(info->GetComponentID()) : nullptr;
      const TElecPad* pad = owner != nullptr ? owner->FindPadByID(info->GetPadID()) : nullptr;
      if (pad == nullptr) return true;
      Unite(box, any, Grown(pad->GetBox(), 1));
      AddPadTracks(*pad, box, any);
      return true;
    }
    // Nets: everything the net draws. A rename reaches the names shown by
    // planes and pours: the whole board is drawn again.
    case 141:
    case 114:
    case 110:
    case 139:
    case 111:
    case 120: {
      // Each code keeps the number of its net in a record of its own kind. A missing record leaves
      // 0, which leads to the test for net 0 further down.
      std::int32_t id = 0;
      if (code == 141) id = s != nullptr ? s->GetNetID() : 0;
      if (code == 114 || code == 110 || code == 120) id = c.GetStackNet() != nullptr ? c.GetStackNet()->GetNetID() : 0;
      if (code == 139) id = c.GetNet() != nullptr ? c.GetNet()->GetNetID() : 0;
      if (code == 111) id = c.GetNetClassRemoval() != nullptr ? c.GetNetClassRemoval()->GetNetID() : 0;
      const TSingleNet* net = Net(id);
      if (code == 120 && net != nullptr && c.GetStackNet() != nullptr && net->GetName() != c.GetStackNet()->GetName())
        return false;
      // "No Net" holds the free pads and is drawn whole: not a change of one area.
      if (id == 0 && net != nullptr) return false;
      // A net that doesn't exist at this moment adds no box. For one being created or deleted, one
      // of the two calls around the replay finds it.
      if (net != nullptr) AddNetBox(*net, box, any);
      // A re-created net takes its pads from "No Net".
      if (code == 114 || code == 110)
        if (const TStackNet* stack = c.GetStackNet())
          for (std::int32_t i = 0; i < stack->GetPadRecordCount(); ++i)
            if (const TElecPad* pad = Pad(0, stack->GetPadRecord(i)->GetComponentID(), stack->GetPadRecord(i)->GetPadID()))
              Unite(box, any, Grown(pad->GetBox(), 1));
      return true;
    }
    // The footprint library shows nothing on the board.
    case 153: return true;
    // Components: the copy and the live one with their texts, pads and the
    // connections ending on the pads.
    case 85:
    case 113:
    case 69:
      if (c.GetComponent() == nullptr) return true;
      AddComponentBox(*c.GetComponent(), box, any);
      AddComponentBoxes(Component(c.GetComponent()->GetID()), box, any);
      return true;
    case 52:
    case 150:
      // The component is looked up anew in each of the two calls, so its former and its present
      // place are both covered, along with the tracks that end on its pads.
      if (s != nullptr) AddComponentBoxes(Component(s->GetObjectID()), box, any);
      return true;
    case 70:
    case 116:
    case 117:
    case 137:
    case 138:
      if (s != nullptr) AddComponentBoxes(Component(s->GetOwnerID()), box, any);
      return true;
    case 118:
    case 119:
      if (c.GetText() == nullptr) return true;
      AddShapeBox(*c.GetText(), box, any);
      AddComponentBoxes(Component(c.GetText()->GetLinkID()), box, any);
      return true;
    // Dimensions.
#define BOARD_REPLAY_DIM_BOXES(Changed, Added, Deleted, Moved, Get, Class)                                 \
  case Changed:                                                                                          \
  case Added:                                                                                            \
  case Deleted:                                                                                          \
    if (c.Get() != nullptr) AddDimensionBoxes(c.Get(), c.Get()->GetId(), box, any);                      \
    return true;                                                                                         \
  case Moved:                                                                                            \
    if (s != nullptr) AddDimensionBoxes<Class>(nullptr, s->GetObjectID(), box, any);                     \
    return true;
      // The numbers stand in the order changed, added, deleted, moved. For a coordinate 74, 86 and
      // 99 carry a copy, while 134 has only the number of the live object.
      BOARD_REPLAY_DIM_BOXES(74, 86, 99, 134, GetCoordinate, TCoordinate)
      BOARD_REPLAY_DIM_BOXES(75, 87, 100, 135, GetDimension, TDimension)
      BOARD_REPLAY_DIM_BOXES(76, 88, 101, 125, GetLinear, TLinear)
      BOARD_REPLAY_DIM_BOXES(77, 89, 102, 126, GetAngular, TAngular)
      BOARD_REPLAY_DIM_BOXES(78, 90, 103, 127, GetRadial, TRadial)
      BOARD_REPLAY_DIM_BOXES(79, 91, 104, 128, GetLeader, TLeader)
      BOARD_REPLAY_DIM_BOXES(80, 92, 105, 129, GetDatum, TDatum)
      BOARD_REPLAY_DIM_BOXES(81, 93, 106, 130, GetBaseline, TBaseline)
      BOARD_REPLAY_DIM_BOXES(82, 94, 107, 131, GetCenter, TCenter)
      BOARD_REPLAY_DIM_BOXES(83, 95, 108, 132, GetLinearDiameter, TLinearDiameter)
      BOARD_REPLAY_DIM_BOXES(84, 96, 109, 133, GetRadialDiameter, TRadialDiameter)
#undef BOARD_REPLAY_DIM_BOXES
    // Contours (the board's outline, cut-outs, pours, split planes) change what
    // is drawn beneath everything.
    default: return false;
  }
}

std::uint8_t TUndoReplay::Impl::Dispatch(TR_Command& c, std::uint8_t undo) {
  const std::uint16_t code = c.GetOperationCode();
  const bool back = undo == 1;
  // The code decides which record a command carries, so this may well be null. The handlers test
  // their record themselves, and Dispatch passes it on unchecked.
  TCodeStoreObject* s = c.GetCodeStore();
  switch (code) {
    // Free primitives added / deleted.
    case 1: return back ? FreeDelete(c.GetLine()) : FreeReAdd(c.GetLine());
    // Adding and deleting are mirror images: undoing an add and redoing a delete both delete, and
    // the other two both add. That is why 2 and 12 use the same two handlers with the sides
    // swapped.
    case 2: return back ? FreeDelete(c.GetArc()) : FreeReAdd(c.GetArc());
    case 4: return back ? FreeDelete(c.GetRectangle()) : FreeReAdd(c.GetRectangle());
    case 6: return back ? FreeDelete(c.GetPolygon()) : FreeReAdd(c.GetPolygon());
    case 7: return back ? FreeDelete(c.GetText()) : FreeReAdd(c.GetText());
    case 10: return back ? FreeDelete(c.GetCircle()) : FreeReAdd(c.GetCircle());
    case 11: return back ? FreeReAdd(c.GetLine()) : FreeDelete(c.GetLine());
    case 12: return back ? FreeReAdd(c.GetArc()) : FreeDelete(c.GetArc());
    case 14: return back ? FreeReAdd(c.GetRectangle()) : FreeDelete(c.GetRectangle());
    case 16: return back ? FreeReAdd(c.GetPolygon()) : FreeDelete(c.GetPolygon());
    case 17: return back ? FreeReAdd(c.GetText()) : FreeDelete(c.GetText());
    case 20: return back ? FreeReAdd(c.GetCircle()) : FreeDelete(c.GetCircle());
    // The exchanges are not told the direction, because trading states works the same both ways.
    case 21: return ExchangePrimitive(c.GetLine());
    case 22: return ExchangePrimitive(c.GetArc());
    case 24: return ExchangePrimitive(c.GetRectangle());
    case 26: return ExchangePrimitive(c.GetPolygon());
    case 27: return ExchangePrimitive(c.GetText());
    case 30: return ExchangePrimitive(c.GetCircle());
    case 31: return FreeMove<TPCBLine>(s, undo);
    case 32: return FreeMove<TPCBArc>(s, undo);
    case 34: return FreeMove<TPCBRectangle>(s, undo);
    case 36: return FreeMove<TPCBPolygon>(s, undo);
    case 37: return FreeMove<TPCBText>(s, undo);
    case 40: return FreeMove<TPCBCircle>(s, undo);
    // Copper of nets.
    case 54: return back ? NetReAdd(c.GetLine()) : NetDelete(c.GetLine());
    // In this block the codes 54, 57, 60, 63 and 66 record a delete, and the numbers that follow
    // each of them record an add, so their sides are the reverse of each other.
    case 57: return back ? NetReAdd(c.GetArc()) : NetDelete(c.GetArc());
    case 60: return back ? NetReAdd(c.GetCircle()) : NetDelete(c.GetCircle());
    case 63: return back ? NetReAdd(c.GetRectangle()) : NetDelete(c.GetRectangle());
    case 66: return back ? NetReAdd(c.GetPolygon()) : NetDelete(c.GetPolygon());
    case 55: return back ? NetDelete(c.GetLine()) : NetReAdd(c.GetLine());
    case 58: return back ? NetDelete(c.GetArc()) : NetReAdd(c.GetArc());
    case 61: return back ? NetDelete(c.GetCircle()) : NetReAdd(c.GetCircle());
    case 64: return back ? NetDelete(c.GetRectangle()) : NetReAdd(c.GetRectangle());
    case 67: return back ? NetDelete(c.GetPolygon()) : NetReAdd(c.GetPolygon());
    case 56: return NetMove<TPCBLine>(s, undo);
    case 59: return NetMove<TPCBArc>(s, undo);
    case 62: return NetMove<TPCBCircle>(s, undo);
    case 65: return NetMove<TPCBRectangle>(s, undo);
    case 68: return NetMove<TPCBPolygon>(s, undo);
    // Pads.
    case 9: return back ? FreePadDelete(c.GetPad()) : FreePadReAdd(c.GetPad());
    case 19: return back ? FreePadReAdd(c.GetPad()) : FreePadDelete(c.GetPad());
    case 112:
    case 115: return PadNet(c.GetPadNet(), code, undo);
    // Tracks and their figures.
    case 41: return back ? TrackDelete(c.GetTrack()) : TrackReAdd(c.GetTrack());
    case 73: return back ? TrackReAdd(c.GetTrack()) : TrackDelete(c.GetTrack());
    case 43: return back ? FigureDelete(c.GetFly()) : FigureReAdd(c.GetFly());
    case 50: return back ? FigureReAdd(c.GetFly()) : FigureDelete(c.GetFly());
    case 47: return back ? FigureDelete(c.GetSeg()) : FigureReAdd(c.GetSeg());
    case 45:
    case 46: return back ? FigureReAdd(c.GetSeg()) : FigureDelete(c.GetSeg());
    case 48: return back ? FigureDelete(c.GetVia()) : FigureReAdd(c.GetVia());
    case 49:
    // Codes 49 and 71 replay alike, as do 45 and 46 for segments. MoveAsOneGroup relies on this
    // when it turns a 71 into a 49.
    case 71: return back ? FigureReAdd(c.GetVia()) : FigureDelete(c.GetVia());
    case 145: return FigureExchange(c.GetFly());
    case 146: return FigureExchange(c.GetSeg());
    case 151: return FigureExchange(c.GetVia());
    case 147: return FigureMove<TTrackSeg>(s, undo);
    case 148: return FigureMove<TElecVia>(s, undo);
    case 149: return FigureMove<TSigFly>(s, undo);
    case 140: return TrackMove(s, undo);
    case 141: return NetMoveAll(s, undo);
    case 144: return Shift(s, undo);
    case 51: return ExchangeEnds(c.GetTrackEnds());
    case 53: return ExchangeTrack(c.GetTrack());
    case 136: return SegWidth(s);
    // Nets.
    case 114: return back ? NetDeleteWhole(c.GetStackNet()) : NetReCreate(c.GetStackNet(), undo);
    case 110: return back ? NetReCreate(c.GetStackNet(), undo) : NetDeleteWhole(c.GetStackNet());
    case 139: return ExchangeNet(c.GetNet());
    case 111: return NetClassLink(c.GetNetClassRemoval(), undo);
    case 120: return NetProperties(c.GetStackNet());
    case 152: return ExchangeUserClasses(c.GetUserClasses());
    case 153: return back ? FootprintRemove(c) : FootprintReAdd(c);
    // Components.
    case 85: return back ? ComponentDelete(c) : ComponentReAdd(c);
    case 113: return back ? ComponentReAdd(c) : ComponentDelete(c);
    case 52:
    case 70:
    case 116:
    case 117: return ComponentPartMove(code, s, undo);
    case 150: return Flip(s);
    case 69: return ExchangeComponent(c.GetComponent());
    case 154: return ExchangeComponentNets(c.GetComponentNets());
    case 118:
    case 119: return ExchangeComponentText(code, c.GetText());
    case 137:
    case 138: return ExchangeHidden(code, s);
    // Contours.
    case 97:
    case 123: return ExchangeOutline(c.GetBoardOutline());
    case 98:
    case 124: return OutlineCut(code, c.GetOutlineCut(), undo);
    case 121:
    case 122:
    case 142:
    case 143: return ContourMove(code, s, undo);
    case 155: return ExchangePourFill(c.GetPourFill());
    case 156: return back ? PourReAdd(c.GetPourDeleted()) : PourTakeOff(c.GetPourDeleted());
    // Dimensions: changed, added, deleted, moved.
    case 74: return DimensionExchange(c.GetCoordinate());
    case 75: return DimensionExchange(c.GetDimension());
    case 76: return DimensionExchange(c.GetLinear());
    case 77: return DimensionExchange(c.GetAngular());
    case 78: return DimensionExchange(c.GetRadial());
    case 79: return DimensionExchange(c.GetLeader());
    case 80: return DimensionExchange(c.GetDatum());
    case 81: return DimensionExchange(c.GetBaseline());
    case 82: return DimensionExchange(c.GetCenter());
    case 83: return DimensionExchange(c.GetLinearDiameter());
    case 84: return DimensionExchange(c.GetRadialDiameter());
// Gives each dimension kind its pair of cases. With 86 and 99 for a coordinate, undoing 86 deletes
// and undoing 99 adds.
#define BOARD_REPLAY_DIM_ADD_DEL(Added, Deleted, Get)                              \
  case Added: return back ? DimensionDelete(c.Get()) : DimensionReAdd(c.Get());   \
  case Deleted: return back ? DimensionReAdd(c.Get()) : DimensionDelete(c.Get());
      BOARD_REPLAY_DIM_ADD_DEL(86, 99, GetCoordinate)
      BOARD_REPLAY_DIM_ADD_DEL(87, 100, GetDimension)
      BOARD_REPLAY_DIM_ADD_DEL(88, 101, GetLinear)
      BOARD_REPLAY_DIM_ADD_DEL(89, 102, GetAngular)
      BOARD_REPLAY_DIM_ADD_DEL(90, 103, GetRadial)
      BOARD_REPLAY_DIM_ADD_DEL(91, 104, GetLeader)
      BOARD_REPLAY_DIM_ADD_DEL(92, 105, GetDatum)
      BOARD_REPLAY_DIM_ADD_DEL(93, 106, GetBaseline)
      BOARD_REPLAY_DIM_ADD_DEL(94, 107, GetCenter)
      BOARD_REPLAY_DIM_ADD_DEL(95, 108, GetLinearDiameter)
      BOARD_REPLAY_DIM_ADD_DEL(96, 109, GetRadialDiameter)
#undef BOARD_REPLAY_DIM_ADD_DEL
    case 125: return DimensionMove<TLinear>(s, undo);
    case 126: return DimensionMove<TAngular>(s, undo);
    case 127: return DimensionMove<TRadial>(s, undo);
    case 128: return DimensionMove<TLeader>(s, undo);
    case 129: return DimensionMove<TDatum>(s, undo);
    case 130: return DimensionMove<TBaseline>(s, undo);
    case 131: return DimensionMove<TCenter>(s, undo);
    case 132: return DimensionMove<TLinearDiameter>(s, undo);
    case 133: return DimensionMove<TRadialDiameter>(s, undo);
    case 134: return DimensionMove<TCoordinate>(s, undo);
    case 135: return DimensionMove<TDimension>(s, undo);
    // An unknown code counts as a failure, which makes StepGroup stop and clear the log rather
    // than skip a change and go on with a board that no longer matches.
    default: return 0;
  }
}

// ---------------------------------------------------------------------------

TUndoReplay::TUndoReplay(TBrevanDatabase* document, TNetClass* allNets, TPCBComponentClass* allComponents,
                         TUndoReplayHooks* hooks)
    : Document(document), AllNets(allNets), AllComponents(allComponents), Hooks(hooks) {
  // A shared default object takes the place of missing hooks, so the handlers can call them
  // without a test. Hooks passed in are kept by pointer and must outlive the replay.
  static TUndoReplayHooks none;
  if (Hooks == nullptr) Hooks = &none;
}

// Takes both lists from the document itself; the class with number 0 is the one that holds all
// components.
TUndoReplay::TUndoReplay(TBrevanDatabase& document, TUndoReplayHooks* hooks)
    : TUndoReplay(&document, document.GetNetSystem().AllNets(), document.GetComponentSystem().FindClassByID(0),
                  hooks) {}

// Joins the boxes of all figures of a track. The first figure replaces whatever the caller had in
// box; with no figures the result is false and box stays untouched.
bool TrackFiguresBox(const TTrack& track, TRect& box) {
  bool any = false;
  for (std::int32_t i = 0; i < track.GetSegCount(); ++i) AddFigureBox(*track.GetSeg(i), box, any);
  for (std::int32_t i = 0; i < track.GetViaCount(); ++i) AddFigureBox(*track.GetVia(i), box, any);
  for (std::int32_t i = 0; i < track.GetFlyCount(); ++i) AddFigureBox(*track.GetFly(i), box, any);
  return any;
}

bool TUndoReplay::NoteCommandBoxes(TR_Command& command) {
  TRect box{0, 0, 0, 0};
  bool any = false;
  if (!Impl{*this}.AddCommandBoxes(command, box, any)) return false;
  // A command that shows nothing adds no box but still counts as known, so it doesn't spoil the
  // boxes of the others.
  if (any) ChangedBoxes.push_back(box);
  return true;
}

namespace {

// Codes whose replay leaves every net's pad list and every pad's identifiers as
// they were: moves, track ends, tracks and their figures.
bool KeepsNetPads(std::uint16_t code) {
  switch (code) {
    // A code may stand here only if its handler leaves the pad lists of all nets alone. Codes not
    // listed are taken to change them, which costs no more than building the finders again; a
    // wrong entry would leave finders with outdated pads.
    case 41: case 43: case 45: case 46: case 47: case 48: case 49: case 50: case 51: case 52: case 53:
    case 70: case 71: case 73: case 116: case 117: case 136: case 140: case 141: case 144: case 145:
    case 146: case 147: case 148: case 149: case 151:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Makes a finder for a net on first use and keeps it under the net's address. The entries have to
// be cleared before nets or their pads change, since another net could later lie at the same
// address and would get the wrong finder. The pointer returned is valid only until then.
const TNetPadFinder* TUndoReplay::PadFinderOf(const TSingleNet& net) {
  auto& finder = PadFinders[&net];
  if (finder == nullptr) finder = std::make_unique<TNetPadFinder>(net);
  return finder.get();
}

// Runs one command and returns exactly 1 or 0. The boxes are noted before and after it, so that
// the old and the new place are both covered; once one command can't name its area, no more boxes
// are taken.
std::uint8_t TUndoReplay::Replay(TR_Command& command, std::uint8_t undo) {
  // The recorded object before and after: an exchange leaves the other state in
  // the record, an add or a delete leaves the record as it was.
  if (BoxesKnown) BoxesKnown = NoteCommandBoxes(command);
  const bool keepsPads = KeepsNetPads(command.GetOperationCode());
  // Finders from earlier commands would not know the pads this one adds or removes. They are
  // cleared again afterwards, because those made during the command may have been built before its
  // last change.
  if (!keepsPads) PadFinders.clear();
  Impl impl{*this};
  const std::uint8_t done = impl.Dispatch(command, undo) == 1 ? 1 : 0;
  if (!keepsPads) PadFinders.clear();
  if (BoxesKnown) BoxesKnown = NoteCommandBoxes(command);
  return done;
}

// Undoes the group that ends at the present position. The commands of a group carry the group's
// size, so the last one tells how many to take back. A size of 0 or less is refused, and the log
// stays as it is.
bool TUndoReplay::UndoGroup(TCommandManger& log) {
  const TR_Command* last = log.GetCommand(log.GetPosition() - 1);
  if (!log.GetCanUndo() || last == nullptr || last->GetActionSize() <= 0) return false;
  return StepGroup(log, last->GetActionSize(), 1);
}

bool TUndoReplay::RedoGroup(TCommandManger& log) {
  if (!log.GetCanRedo()) return false;
  // For a redo the first command of the group comes next, and its size tells how many to play. If
  // the log offers a redo but has no command there, it is cleared.
  const TR_Command* next = log.GetCommand(log.GetRedoPosition() - 1);
  if (next == nullptr) {
    log.Clear();
    return false;
  }
  return next->GetActionSize() > 0 && StepGroup(log, next->GetActionSize(), 0);
}

bool TUndoReplay::StepGroup(TCommandManger& log, std::int32_t count, std::uint8_t undo) {
  // A large group gives up on separate boxes from the start, as collecting two for each command
  // would cost more than it helps.
  if (count > kMostBoxedCommands) BoxesKnown = false;
  bool done = true;
  for (std::int32_t k = 0; k < count && done; ++k) {
    // The position is read anew for each command, because the log moves with every success. An
    // undo runs from the last command of the group to the first, a redo from the first to the
    // last.
    TR_Command* command = log.GetCommand(undo == 1 ? log.GetPosition() - 1 : log.GetRedoPosition() - 1);
    done = command != nullptr && Replay(*command, undo) == 1;
    if (!done) {
      // The board is now somewhere in the middle of the group, so neither the rest of this group
      // nor the older commands fit it any more. The whole log is dropped, and the loop ends.
      log.Clear();
    } else if (undo == 1) {
      log.StepBack();
    } else {
      log.StepForward();
    }
  }
  // This also runs after a failure, since the commands that did succeed may have left stale rules
  // or components to bind.
  FinishGroup();
  return done;
}

void TUndoReplay::FinishGroup() {
  // A rule whose net, component or class was gone takes it back when the group
  // brought an object of that name back.
  if (Document != nullptr && (RulesStale || !ReAddedComponents.empty())) Document->BindGoneRuleScopes();
  // Applying all rules takes in the components put back as well, so the binding of single
  // components is needed only if the rules as a whole are still valid.
  if (Document != nullptr && RulesStale) {
    Document->ApplyRules();
  } else if (Document != nullptr && !ReAddedComponents.empty()) {
    // Only the components put back take links; every other object keeps the
    // links the whole binding gave it.
    TComponentSystem& components = Document->GetComponentSystem();
    // A component may have been put back and deleted again within the group, so each number is
    // looked up and a missing one is skipped.
    for (std::int32_t id : ReAddedComponents)
      if (TPCBComponent* c = components.FindComponentByID(id)) components.BindRulesOf(*c, &Document->GetDesignRuleSet());
    Document->SetModified(1);
  }
  // The notes are cleared even without a document, so that nothing carries over into the next
  // group.
  RulesStale = false;
  ReAddedComponents.clear();
}

bool TUndoReplay::UndoStep(TCommandManger& log) {
  // Tracks noted in an earlier step may have been deleted since, so the list starts empty. The
  // repair comes after the whole group, when the chains are as complete as they will get, and also
  // runs if the group failed.
  SetTouchedTracks({});
  const bool done = UndoGroup(log);
  RepairTouchedTracks();
  return done;
}

bool TUndoReplay::RedoStep(TCommandManger& log) {
  SetTouchedTracks({});
  const bool done = RedoGroup(log);
  RepairTouchedTracks();
  return done;
}

namespace {
std::int64_t TrackKey(std::int32_t netID, std::int32_t trackID) {
  // The net's number fills the upper 32 bits and the track's the lower ones: net 2 and track 5
  // give 2 * 4294967296 + 5 = 8589934597. The track's number is made unsigned first, as a negative
  // one would otherwise fill the upper half with ones and hide the net.
  return (static_cast<std::int64_t>(netID) << 32) | static_cast<std::uint32_t>(trackID);
}
}  // namespace

void TUndoReplay::AddTouchedTrack(TTrack* track) {
  // The set of keys tells at once whether the track is listed, without going through the list. Set
  // and list must stay in step, so the list is changed only together with the keys.
  if (track == nullptr || !TouchedKeys.insert(TrackKey(track->GetNetID(), track->GetTrackID())).second) return;
  TouchedTracks.push_back(track);
}

void TUndoReplay::RemoveTouchedTrack(std::int32_t netID, std::int32_t trackID) {
  // Most deleted tracks were not touched before; the key shows that straight away and saves the
  // search through the list.
  if (TouchedKeys.erase(TrackKey(netID, trackID)) == 0) return;
  RemoveTrackByIds(TouchedTracks, netID, trackID);
}

void TUndoReplay::RemoveTouchedTracksOfNet(std::int32_t netID) {
  // Reads the numbers from the tracks themselves, so it has to be called while they still exist,
  // before their net is deleted or its tracks are replaced.
  std::erase_if(TouchedTracks, [&](const TTrack* t) {
    if (t->GetNetID() != netID) return false;
    TouchedKeys.erase(TrackKey(netID, t->GetTrackID()));
    return true;
  });
}

// The list is taken by value, so clearing the replay's own list can't empty the one being read.
// Null and repeated tracks are dropped on the way in.
void TUndoReplay::SetTouchedTracks(std::vector<TTrack*> tracks) {
  TouchedTracks.clear();
  TouchedKeys.clear();
  for (TTrack* t : tracks) AddTouchedTrack(t);
}

void AddTrackOnce(std::vector<TTrack*>& tracks, TTrack* track) {
  if (track == nullptr) return;
  // Two tracks are the same if their net and track numbers agree, even when they are different
  // objects. The whole list is searched, which suits short lists; the replay itself uses its set
  // of keys.
  for (const TTrack* t : tracks)
    if (t->GetNetID() == track->GetNetID() && t->GetTrackID() == track->GetTrackID()) return;
  tracks.push_back(track);
}

void RemoveTrackByIds(std::vector<TTrack*>& tracks, std::int32_t netID, std::int32_t trackID) {
  auto it = std::find_if(tracks.begin(), tracks.end(),
                         [&](const TTrack* t) { return t->GetNetID() == netID && t->GetTrackID() == trackID; });
  // Removes the first match only, which is enough for a list in which each track stands once.
  if (it != tracks.end()) tracks.erase(it);
}

void TUndoReplay::RepairTouchedTracks() {
  for (TTrack* t : TouchedTracks)
    if (t->GetNetID() != 0 && t->GetTrackID() != 0) RepairTrackChain(*t);
}

std::int32_t MoveAsOneGroup(TCommandManger& source, TCommandManger& destination) {
  // The number is read before the commands are taken, as the source may have none left afterwards.
  const std::int32_t n = source.GetCommandCount();
  for (std::unique_ptr<TR_Command>& command : source.TakeCommands()) {
    if (command->GetOperationCode() == 71) command->SetOperationCode(49);
    // Every command gets the size of the whole, because an undo reads it from the last one and a
    // redo from the first. Groups of 2 and 3 commands in the source become a single group of 5, in
    // the same order.
    command->SetActionSize(n);
    destination.AppendCommand(std::move(command));
  }
  return n;
}

// Trades the ends of a live track with a recorded set and links the track again, so the same
// record works in both directions. The number of the track is written too, and the points and
// numbers are in place before the pads are looked up.
void SwapTrackEnds(TTrackStartAndEndInfo& ends, TTrack& live, TSingleNet& net, const TNetPadFinder* pads) {
  TTrackStartAndEndInfo now;
  // The present ends are taken from the live links first; once the lines below have run, they
  // could no longer be read.
  now.FillFromLinks(live);
  live.SetTrackID(ends.GetTrackID());
  live.SetStartPoint(ends.GetStartPoint());
  live.SetEndPoint(ends.GetEndPoint());
  live.SetStartComponentID(ends.GetStartComponentID());
  live.SetStartPadID(ends.GetStartPadID());
  live.SetEndComponentID(ends.GetEndComponentID());
  live.SetEndPadID(ends.GetEndPadID());
  live.SetEndShapeKind(ends.GetEndShapeKind());
  live.SetEndShapeID(ends.GetEndShapeID());
  live.ClearPads();
  // A track that now ends on a pad must not keep the shape it ended on before.
  live.ClearEndShapes();
  // The old links are gone at this point, so the helper finds the pads and shapes from the numbers
  // just written. The record gets the former ends last, as its own values were needed until here.
  RelinkTrackEnds(net, &live, pads);
  ends.Assign(&now);
}

// Checks whether a track's figures form an unbroken chain and returns true if they do. If not, all
// figures are replaced by one flying line between the track's ends, so the connection remains but
// its copper is gone, and the result is false.
bool RepairTrackChain(TTrack& track) {
  // Flying lines are merged before the check, and the stored count is then set anew, since both
  // the merging and the replayed commands may have changed the number of figures.
  track.MergeFlies();
  track.SetFigCount(track.GetFigCount());
  // The figures in the order of their numbers: each must begin where the one
  // before it ends (a via at that point). The track's own ends lie on its end
  // objects, not necessarily on a figure.
  struct Step {
    std::int32_t SeqNo;
    TPoint From;
    TPoint To;
  };
  std::vector<Step> steps;
  steps.reserve(static_cast<std::size_t>(track.GetFigCount()));
  // The three kinds are kept in separate lists, so they are gathered into one before sorting. A
  // via enters with the same point as its beginning and its end.
  for (const auto& seg : track.Segments()) steps.push_back({seg->GetSeqNo(), seg->GetStartPoint(), seg->GetEndPoint()});
  for (const auto& via : track.ViaFigures()) steps.push_back({via->GetSeqNo(), via->GetPosition(), via->GetPosition()});
  for (const auto& fly : track.FlyLines()) steps.push_back({fly->GetSeqNo(), fly->GetStartPoint(), fly->GetEndPoint()});
  std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.SeqNo < b.SeqNo; });
  // A track without figures counts as broken and so gets its flying line.
  bool joined = !steps.empty();
  // The points must match exactly; gaps in the numbers don't matter. Segment 1 from (0, 0) to (10,
  // 0), a via 2 at (10, 0) and segment 3 from (10, 0) to (10, 5) are joined, and without the via
  // the two segments still are. If segment 3 began at (10, 1), the chain would be broken.
  for (std::size_t k = 1; k < steps.size() && joined; ++k) joined = steps[k].From == steps[k - 1].To;
  if (joined) return true;
  track.ClearFigures();
  // The new line takes its points from the track's own ends, which survive the clearing of the
  // figures. As the only figure left it gets number 1, the first valid one.
  TSigFly fly;
  fly.SetStartPoint(track.GetStartPoint());
  fly.SetEndPoint(track.GetEndPoint());
  fly.SetSeqNo(1);
  fly.SetNetID(track.GetNetID());
  fly.SetTrackID(track.GetTrackID());
  fly.SetVisible(1);
  fly.UpdateOutline();
  track.AddFly(static_cast<const TBaseSigFly*>(&fly));
  // The count is set outright and not raised, so it is 1 whatever the clearing and the insert have
  // made of it.
  track.SetFigCount(1);
  return false;
}

}  // namespace board
