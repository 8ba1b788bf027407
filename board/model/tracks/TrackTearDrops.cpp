// Teardrops of a track where its segments meet its end pads and the net's vias.
#include <cmath>

#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Adds or removes teardrops where straight track segments run into pads and vias. SetTearDrops
// picks the targets, the pad and via passes find the segment end that touches each one, and
// MakeRoundTearDrop or MakeOblongTearDrop works out width, length and contact points before
// StoreTearDrop writes them into the segment. Side 1 means the segment's start and side 0 its end.
// The flag kept per side on the segment is the shared state: adding skips a side whose flag is
// set, and removing clears that flag.
bool IsRound(const TPan* shape) { return shape != nullptr && shape->GetShape() == kPanRound && shape->IsValid(); }

// Fills the record of one side and sets the side's flag.
void StoreTearDrop(TTrackSeg* segment, std::uint8_t side, std::uint8_t kind, TPoint contact, TPoint track,
                   TPoint centre, std::int32_t length, std::int32_t width) {
  // The segment's own record is filled in place. The side flag raised at the end is what SideFlag
  // reads, so a later add leaves this side alone.
  TDataTearDrop* record = segment->GetTearDrop(side);
  record->SetKind(kind);
  record->SetStartPoint(contact);
  record->SetEndPoint(track);
  record->SetAnchor(centre);
  record->SetLength(length);
  record->SetWidth(width);
  record->SetPresent(1);
  if (side == 1) {
    segment->SetTearDropAtStart(1);
  } else {
    segment->SetTearDropAtEnd(1);
  }
}

std::uint8_t SideFlag(const TTrackSeg* segment, std::uint8_t side) {
  return side == 1 ? segment->GetTearDropAtStart() : segment->GetTearDropAtEnd();
}

// Only the flag is lowered here; the record's points and sizes are left for the next StoreTearDrop
// to overwrite.
void ClearSide(TTrackSeg* segment, std::uint8_t side) {
  if (side == 1) {
    segment->SetTearDropAtStart(0);
  } else {
    segment->SetTearDropAtEnd(0);
  }
}

}  // namespace

// SelectedOnly takes precedence: when it is 1, OnPads and OnVias are not consulted.
void TTrack::SetTearDrops(const TTearDropOptions& options, const std::vector<TElecVia*>& vias) {
  if (options.SelectedOnly == 1) {
    SetSelectedTearDrops(options.Kind, options.Add, vias, options.WidthFactor, options.LengthFactor);
    return;
  }
  if (options.OnPads == 1) SetPadTearDrops(options.Kind, options.Add, options.WidthFactor, options.LengthFactor);
  if (options.OnVias == 1) SetViaTearDrops(options.Kind, options.Add, vias, options.WidthFactor, options.LengthFactor);
}

// The start pad goes with the segment numbered 1 and the end pad with the one numbered
// GetFigCount(), so sequence numbers must be up to date. When that count is 1, both teardrops go
// to the same segment, on sides 1 and 0.
void TTrack::SetPadTearDrops(std::uint8_t kind, std::uint8_t add, double widthFactor, double lengthFactor) {
  if (Segs.empty()) return;
  if (IsEndConnected(1) && StartPad != nullptr) {
    TTrackSeg* s = FindSegBySeqNo(1);
    if (s != nullptr && s->GetIsArc() == 0) {
      const TPan* shape = StartPad->GetLayerPan(s->GetLayer());
      if (shape != nullptr && shape->IsValid()) SetPadTearDrop(StartPad, shape, add, kind, 1, widthFactor, lengthFactor, s);
    }
  }
  if (IsEndConnected(2) && EndPad != nullptr) {
    TTrackSeg* s = FindSegBySeqNo(GetFigCount());
    if (s != nullptr && s->GetIsArc() == 0) {
      const TPan* shape = EndPad->GetLayerPan(s->GetLayer());
      if (shape != nullptr && shape->IsValid()) SetPadTearDrop(EndPad, shape, add, kind, 0, widthFactor, lengthFactor, s);
    }
  }
}

void TTrack::SetViaTearDrops(std::uint8_t kind, std::uint8_t add, const std::vector<TElecVia*>& vias,
                             double widthFactor, double lengthFactor) {
  for (auto& s : Segs) {
    if (s->GetIsArc() != 0) continue;
    for (const TElecVia* via : vias) {
      if (via == nullptr || !via->SpansLayer(s->GetLayer())) continue;
      const TPan* shape = via->GetLayerPan(s->GetLayer());
      if (!IsRound(shape)) continue;
      // The via must sit exactly on a segment end; one unit off gives no teardrop. The start is
      // tested first, so a zero-length segment on the via gets side 1 alone.
      if (s->GetStartPoint() == via->GetPosition())
        SetViaTearDrop(via->GetPosition(), shape, add, kind, 1, widthFactor, lengthFactor, s.get());
      else if (s->GetEndPoint() == via->GetPosition())
        SetViaTearDrop(via->GetPosition(), shape, add, kind, 0, widthFactor, lengthFactor, s.get());
    }
  }
}

void TTrack::SetSelectedTearDrops(std::uint8_t kind, std::uint8_t add, const std::vector<TElecVia*>& vias,
                                  double widthFactor, double lengthFactor) {
  if (!Segs.empty()) {
    for (std::uint8_t end : {std::uint8_t{1}, std::uint8_t{2}}) {
      TElecPad* pad = end == 1 ? StartPad : EndPad;
      if (pad == nullptr || pad->GetSelected() == 0 || !IsEndConnected(end)) continue;
      TTrackSeg* s = FindSegBySeqNo(end == 1 ? 1 : GetFigCount());
      if (s == nullptr || s->GetIsArc() != 0) continue;
      const TPan* shape = pad->GetLayerPan(s->GetLayer());
      // Stricter than SetPadTearDrops, which takes any valid shape: here the pad's shape on the
      // segment's layer must be round, for removal as well.
      if (IsRound(shape)) SetPadTearDrop(pad, shape, add, kind, end == 1 ? 1 : 0, widthFactor, lengthFactor, s);
    }
  }
  std::vector<TElecVia*> selected;
  for (TElecVia* via : vias)
    if (via != nullptr && via->GetSelected() != 0) selected.push_back(via);
  SetViaTearDrops(kind, add, selected, widthFactor, lengthFactor);
}

// Any add value but 1 means removal. An add returns early while the flag is set, so changing the
// kind or factors of an existing teardrop takes a removal first. Equal sizes alone select the
// round method, whatever the shape's kind.
void TTrack::SetPadTearDrop(const TElecPad* pad, const TPan* shape, std::uint8_t add, std::uint8_t kind,
                            std::uint8_t side, double widthFactor, double lengthFactor, TTrackSeg* segment) {
  if (pad == nullptr || shape == nullptr || segment == nullptr) return;
  if (add != 1) {
    if (SideFlag(segment, side) == 1) ClearSide(segment, side);
    return;
  }
  if (SideFlag(segment, side) == 1) return;
  if (shape->GetXSize() == shape->GetYSize()) {
    MakeRoundTearDrop(pad->GetPosition(), shape, kind, side, widthFactor, lengthFactor, segment);
  } else {
    MakeOblongTearDrop(pad, shape, kind, side, widthFactor, lengthFactor, segment);
  }
}

void TTrack::SetViaTearDrop(TPoint position, const TPan* shape, std::uint8_t add, std::uint8_t kind,
                            std::uint8_t side, double widthFactor, double lengthFactor, TTrackSeg* segment) {
  if (shape == nullptr || segment == nullptr) return;
  if (add != 1) {
    if (SideFlag(segment, side) == 1) ClearSide(segment, side);
    return;
  }
  if (SideFlag(segment, side) == 1) return;
  MakeRoundTearDrop(position, shape, kind, side, widthFactor, lengthFactor, segment);
}

bool TTrack::MakeRoundTearDrop(TPoint centre, const TPan* shape, std::uint8_t kind, std::uint8_t side,
                               double widthFactor, double lengthFactor, TTrackSeg* segment) {
  if (shape == nullptr || segment == nullptr || shape->GetXSize() != shape->GetYSize()) return false;
  TPoint t = side == 1 ? segment->GetStartPoint() : segment->GetEndPoint();
  TPoint u = side == 1 ? segment->GetEndPoint() : segment->GetStartPoint();
  const std::int32_t d = shape->GetXSize();
  const std::int32_t w = platform::RoundToInt(static_cast<platform::Extended>(d) * widthFactor);
  // With a diameter of 600000 and a width factor of 0.5, w is 300000: a track 300000 wide is
  // refused, since the teardrop would not widen it, and one of 299999 goes on.
  if (segment->GetWidth() >= w) return false;
  const std::int32_t l = platform::RoundToInt(static_cast<platform::Extended>(d) * lengthFactor);
  // t and u go in as the near and far ends of the segment and come back as the contact and track
  // points to store.
  if (GetTearDropStartAndEnd(&t, &u, platform::RoundToInt(d / 2.0L), platform::RoundToInt(w / 2.0L), l) == 0)
    return false;
  StoreTearDrop(segment, side, kind, t, u, centre, l, w);
  return true;
}

bool TTrack::MakeOblongTearDrop(const TElecPad* pad, const TPan* shape, std::uint8_t kind, std::uint8_t side,
                                double widthFactor, double lengthFactor, TTrackSeg* segment) {
  if (pad == nullptr || shape == nullptr || segment == nullptr) return false;
  TPoint t = side == 1 ? segment->GetStartPoint() : segment->GetEndPoint();
  TPoint u = side == 1 ? segment->GetEndPoint() : segment->GetStartPoint();
  const TPoint m = pad->GetPosition();
  const std::int32_t e = std::min(shape->GetXSize(), shape->GetYSize());
  const std::int32_t big = std::max(shape->GetXSize(), shape->GetYSize());
  // For sizes 400000 by 200000, h is 100000 and k is 200000, so the two end centres lie 100000
  // either side of the pad centre. They are rotated first, then flipped for a pad on side 0.
  const std::int64_t h = e / 2, k = big / 2;
  TPoint candidates[2] = {{static_cast<std::int32_t>(m.X - k + h), m.Y}, {static_cast<std::int32_t>(m.X + k - h), m.Y}};
  for (TPoint& c : candidates) {
    RotatePoint(&c, c.X, c.Y, m.X, m.Y, pad->GetRotation() / 10000.0);
    if (pad->GetSide() == 0) FlipPoint(&c, c.X, c.Y, m.X, m.Y);
  }
  // The track must leave towards one of the end centres, compared as rounded angles: 0.4 matches
  // 0, while 0.6 rounds to 1 and does not. Without a match the pad gets no teardrop.
  const std::int64_t leave = platform::Round(GetAngle(t.X, t.Y, u.X, u.Y));
  const TPoint* anchor = nullptr;
  for (const TPoint& c : candidates) {
    if (platform::Round(GetAngle(m.X, m.Y, c.X, c.Y)) == leave) {
      anchor = &c;
      break;
    }
  }
  if (anchor == nullptr) return false;
  const std::int32_t w = platform::RoundToInt(static_cast<platform::Extended>(h) * widthFactor * 2);
  if (segment->GetWidth() >= w) return false;
  const std::int32_t l = platform::RoundToInt(static_cast<platform::Extended>(h) * lengthFactor * 2);
  // From here the chosen end acts as a round pad of radius h, so its centre replaces the segment's
  // own end.
  t = *anchor;
  if (GetTearDropStartAndEnd(&t, &u, static_cast<std::int32_t>(h), platform::RoundToInt(w / 2.0L), l) == 0)
    return false;
  StoreTearDrop(segment, side, kind, t, u, *anchor, l, w);
  return true;
}

}  // namespace board
