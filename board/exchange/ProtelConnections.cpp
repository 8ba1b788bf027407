// The Protel pieces of nets: net segments and teardrop lines of Track records,
// the placement of Arc records, and the flying lines of Connection records.
// Each of these records is read twice: once for its owner, then for its values.
#include <memory>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Both limits count as copper: 1 and 48 pass, 0 and 49 do not.
bool IsCopperLayer(std::int32_t code) { return code >= 1 && code <= 48; }

// An end point coordinate "X1" .. "Y2" (any letter case); false for any other
// key. ok tells whether its value converted.
bool ReadEndPoint(const TKeyValue& field, TPoint& start, TPoint& end, bool& ok) {
  const std::string& key = field.Key;
  // The key chooses the address to fill, so one conversion call serves all four coordinates.
  std::int32_t* target = platform::SameText(key, "X1")   ? &start.X
                         : platform::SameText(key, "Y1") ? &start.Y
                         : platform::SameText(key, "X2") ? &end.X
                         : platform::SameText(key, "Y2") ? &end.Y
                                                         : nullptr;
  // For another key ok is left untouched, and the caller's earlier result stands.
  if (target == nullptr) return false;
  ok = TReadPCBStream::ReadBoardLength(field.Value, *target);
  return true;
}

// The second pass of a net segment or teardrop line: layer, selection, width
// and end points, up to the first value that does not convert (or only the
// first field when the owner already failed). The piece gets the end points
// read so far.
template <class Piece>
void ReadPieceFields(TReadPCBStream& reader, Piece& piece, bool ok) {
  TPoint start{0, 0};
  TPoint end{0, 0};
  bool more = true;
  while (more && reader.Cursor <= reader.LastIndex) {
    const TKeyValue field = TReadPCBStream::SplitKeyValue(reader.ReadNextField());
    std::int32_t number = 0;
    // The condition itself stores the coordinate. The empty branch keeps such a field from being
    // tested against the other keys.
    if (ReadEndPoint(field, start, end, ok)) {
    } else if (platform::SameText(field.Key, "LAYER")) {
      piece.SetLayer(TReadPCBStream::LayerNameToCode(field.Value));
    } else if (platform::SameText(field.Key, "SELECTION")) {
      piece.SetSelected(platform::SameText(field.Value, "TRUE") ? 1 : 0);
    } else if (platform::SameText(field.Key, "WIDTH")) {
      // The assignment inside the condition is intended: the width is set only when it converted,
      // and after an owner failure the short circuit skips the conversion and leaves ok false.
      if ((ok = ok && TReadPCBStream::ParseBoardLength(field.Value, number))) piece.SetWidth(number);
    }
    more = ok;
  }
  // X and Y arrive as separate fields, so the points can be set only after the loop. A coordinate
  // whose key never came stays 0.
  piece.SetStartPoint(start);
  piece.SetEndPoint(end);
}

}  // namespace

// Looks ahead for the first field whose key matches exactly, letter case included. A missing key
// is no failure: it returns true with number 0. A value that does not convert returns false, also
// with number 0.
bool TReadPCBStream::FindOwnerNumber(std::string_view ownerKey, std::int32_t& number) {
  const std::int32_t saved = Cursor;
  bool ok = true;
  number = 0;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    if (field.Key != ownerKey) continue;
    std::int32_t value = 0;
    if (ParseInteger(field.Value, value)) {
      // The file counts owners from 0 while 0 here stands for no owner, so NET=4 yields 5.
      number = value + 1;
    } else {
      ok = false;
    }
    break;
  }
  // The cursor goes back to where it was, so the second pass sees the same fields again, including
  // those before the owner key.
  Cursor = saved;
  return ok;
}

// Returns null when the net class or the net itself is not found, so callers must test the result,
// even for net 0, which holds the shapes without a net.
TSingleNet* TReadPCBStream::FindFileNet(std::int32_t netID) const {
  TNetClass* nets = Db.GetNetSystem().AllNets();
  return nets != nullptr ? nets->FindNetByID(netID) : nullptr;
}

void TReadPCBStream::ReadNetTrackSeg() {
  std::int32_t netID = 0;
  // A record with no NET key, or with one that does not convert, gets number 0, and its segment
  // goes to the track of net 0.
  bool ok = FindOwnerNumber("NET", netID);
  TSingleNet* net = FindFileNet(netID);
  TTrack* track = net != nullptr ? net->FindTrackByID(0) : nullptr;
  if (track == nullptr) return;
  auto made = std::make_unique<TTrackSeg>();
  TTrackSeg& segment = *made;
  segment.SetNetID(net->GetNetID());
  ReadPieceFields(*this, segment, ok);
  // Ownership passes to the track here, so the segment must be filled completely before this call.
  AddTrackSeg(*track, std::move(made));
}

// The next figure of the track, numbered after the last one; the object is
// handed over whole, so that its selection is kept.
void TReadPCBStream::AddTrackSeg(TTrack& track, std::unique_ptr<TTrackSeg> segment) {
  segment->SetTrackID(track.GetTrackID());
  // The sequence number must be taken before the count is raised. With 3 figures stored the
  // segment becomes number 4 and the count 4; in the opposite order it would become 5.
  segment->SetSeqNo(track.GetStoredFigCount() + 1);
  track.SetFigCount(track.GetStoredFigCount() + 1);
  track.AddSegObject(std::move(segment));
}

// Hands back the first piece of the pour. The pour itself is returned through the optional
// pointer, which is set even when there is no pour (null) or no piece.
TSmallCopper* TReadPCBStream::FindPourPiece(std::int32_t pourID, TSmartCopper** pour) const {
  TSmartCopper* found = Db.GetSmartCopperSystem().FindSmartCopperById(pourID);
  if (pour != nullptr) *pour = found;
  return found != nullptr ? found->GetSmallCopper(0) : nullptr;
}

void TReadPCBStream::ReadPourTrack() {
  std::int32_t pourID = 0;
  bool ok = FindOwnerNumber("POLYGON", pourID);
  TSmartCopper* pour = nullptr;
  TSmallCopper* piece = FindPourPiece(pourID, &pour);
  if (piece == nullptr) return;
  TPoint start{0, 0};
  TPoint end{0, 0};
  bool more = true;
  while (more && Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    std::int32_t number = 0;
    if (ReadEndPoint(field, start, end, ok)) {
    } else if (platform::SameText(field.Key, "LAYER")) {
      // Layer and width are kept on the pour and not on the edge, so each track record that
      // carries them overwrites what an earlier one set.
      pour->SetLayer(LayerNameToCode(field.Value));
    } else if (platform::SameText(field.Key, "WIDTH")) {
      if ((ok = ok && ParseBoardLength(field.Value, number))) pour->SetTrackWidth(number);
    }
    more = ok;
  }
  TBasicLine element;
  // The edge is added even when a value failed; coordinates whose fields were not reached stay 0.
  element.SetStartPoint(start);
  element.SetEndPoint(end);
  piece->AddLine(&element);
}

void TReadPCBStream::AddPourArc(TPCBArc& arc, std::int32_t pourID) {
  TSmallCopper* piece = FindPourPiece(pourID, nullptr);
  if (piece == nullptr) return;
  // Radius and centre are the same for all edges made from this arc, so the helper takes only the
  // two end points.
  const auto add = [&](TPoint start, TPoint end) {
    TBasicLine element;
    element.SetStartPoint(start);
    element.SetEndPoint(end);
    element.SetIsArc(1);
    element.SetRadius(arc.GetRadius());
    element.SetCenterPoint(arc.GetCenter());
    element.SetArcDirection(1);
    piece->AddLine(&element);
  };
  // A full turn starts and ends at the same point, so a single edge could not describe it by its
  // ends. Other arcs go in as one edge.
  if (arc.GetEndAngle() - arc.GetStartAngle() == 3600000) {
    // A circle is two half circles through its leftmost and rightmost points.
    const TPoint right{arc.GetCenterX() + arc.GetRadius(), arc.GetCenterY()};
    const TPoint left{arc.GetCenterX() - arc.GetRadius(), arc.GetCenterY()};
    // With centre (500,500) and radius 200 the first half runs from (700,500) to (300,500) and the
    // second runs back. Both have the same direction, which closes the outline.
    add(right, left);
    add(left, right);
  } else {
    add(arc.GetStartPoint(), arc.GetEndPoint());
  }
}

void TReadPCBStream::ReadTearDropTrack() {
  std::int32_t unused = 0;
  // The net number is not used, because the line goes to net 0, but a NET value that does not
  // convert still cuts the second pass short.
  bool ok = FindOwnerNumber("NET", unused);
  TSingleNet* noNet = FindFileNet(0);
  if (noNet == nullptr) return;
  TPCBLine line;
  ReadPieceFields(*this, line, ok);
  line.SetNetID(0);
  noNet->AddLine(&line, 0);
}

void TReadPCBStream::ReadConnection() {
  std::int32_t netID = 0;
  bool ok = FindOwnerNumber("NET", netID);
  TSingleNet* net = FindFileNet(netID);
  TTrack* track = net != nullptr ? net->FindTrackByID(0) : nullptr;
  if (track == nullptr) return;
  auto made = std::make_unique<TSigFly>();
  TSigFly& fly = *made;
  fly.SetNetID(net->GetNetID());
  TPoint start{0, 0};
  TPoint end{0, 0};
  bool more = true;
  while (more && Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    // Unlike the keys of segments and pour edges, these must match in letter case.
    std::int32_t* target = key == "X1"   ? &start.X
                           : key == "Y1" ? &start.Y
                           : key == "X2" ? &end.X
                           : key == "Y2" ? &end.Y
                                         : nullptr;
    if (target != nullptr) {
      // Because ok is part of the expression, a failure stays: later fields cannot turn it back to
      // true, and the end points are then not set.
      ok = ok && ReadBoardLength(field.Value, *target);
    } else if (key == "SELECTION") {
      // Here any value but "false" selects the line, while for segments only "TRUE" does.
      fly.SetSelected(platform::SameText(field.Value, "false") ? 0 : 1);
    }
    more = ok;
  }
  // A flying line whose points did not all read keeps its default points.
  if (ok) {
    fly.SetStartPoint(start);
    fly.SetEndPoint(end);
  }
  fly.SetTrackID(track->GetTrackID());
  // Flying lines draw their numbers from the same figure count as track segments, so both kinds
  // share one series. The number is taken before the count goes up.
  fly.SetSeqNo(track->GetStoredFigCount() + 1);
  track->SetFigCount(track->GetStoredFigCount() + 1);
  track->AddFlyObject(std::move(made));
}

// Collects all fields first and chooses the destination afterwards, because the keys that name a
// component, a pour or a teardrop can stand anywhere in the record. A component takes precedence
// over a pour, and a pour over the teardrop flag.
void TReadPCBStream::ReadArcRecord() {
  TPCBArc arc;
  std::int32_t componentID = 0;
  std::int32_t pourID = 0;
  // -1 means the record has no save index; PlaceArc and PlaceCircle note a reference only from 0
  // up.
  std::int32_t saveIndex = -1;
  bool teardrop = false;
  TPoint centre{0, 0};
  bool ok = true;
  while (ok && Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    if (platform::SameText(key, "COMPONENT")) {
      // Owners count from 1 here, as in FindOwnerNumber, so that 0 can mean none.
      if ((ok = ParseInteger(value, number))) componentID = number + 1;
    } else if (platform::SameText(key, "POLYGON")) {
      if ((ok = ParseInteger(value, number))) pourID = number + 1;
    } else if (platform::SameText(key, "INDEXFORSAVE")) {
      if ((ok = ParseInteger(value, number))) saveIndex = number;
    } else if (platform::SameText(key, "NET")) {
      if ((ok = ParseInteger(value, number))) {
        // A net number the board does not know is no failure; the arc keeps the net it was
        // constructed with.
        if (const TSingleNet* net = FindFileNet(number + 1)) arc.SetNetID(net->GetNetID());
      }
    } else if (platform::SameText(key, "SELECTION")) {
      arc.SetSelected(platform::SameText(value, "TRUE") ? 1 : 0);
    } else if (platform::SameText(key, "LAYER")) {
      arc.SetLayer(LayerNameToCode(value));
    } else if (platform::SameText(key, "LOCKED")) {
      arc.SetLocked(platform::SameText(value, "TRUE") ? 1 : 0);
    } else if (platform::SameText(key, "LOCATION.X")) {
      ok = ReadBoardLength(value, centre.X);
    } else if (platform::SameText(key, "LOCATION.Y")) {
      ok = ReadBoardLength(value, centre.Y);
    } else if (platform::SameText(key, "RADIUS")) {
      if ((ok = ParseBoardLength(value, number))) arc.SetRadius(number);
    } else if (platform::SameText(key, "STARTANGLE")) {
      if ((ok = ParseAngle(value, number))) arc.SetStartAngle(number);
    } else if (platform::SameText(key, "ENDANGLE")) {
      if ((ok = ParseAngle(value, number))) arc.SetEndAngle(number);
    } else if (platform::SameText(key, "WIDTH")) {
      if ((ok = ParseBoardLength(value, number))) arc.SetWidth(number);
    } else if (platform::SameText(key, "TEARDROP")) {
      teardrop = platform::SameText(value, "True");
    }
  }
  // One value that does not convert drops the whole record, unlike a track segment, which is added
  // with what was read.
  if (!ok) return;
  // The format has no circle: a board's circle (a filled disc) is written as a full
  // turn whose width reaches its centre, and such a turn is read as a circle of its
  // outer radius. Pour edges and teardrops stay arcs.
  const std::int64_t outer = (2 * std::int64_t{arc.GetRadius()} + arc.GetWidth() + 1) / 2;
  if (componentID != 0 || (pourID == 0 && !teardrop)) {
    // Radius 500 with width 1000 just reaches the centre and gives a circle of radius (1000 + 1000
    // + 1) / 2 = 1000. With width 1001 the half unit rounds up to 1001. The sums are made in 64
    // bits because twice the radius plus the width can exceed 32.
    if (arc.GetEndAngle() - arc.GetStartAngle() == 3600000 && arc.GetWidth() > 0 &&
        arc.GetWidth() >= 2 * std::int64_t{arc.GetRadius()} && outer <= INT32_MAX) {
      TPCBCircle circle;
      circle.SetLayer(arc.GetLayer());
      circle.SetNetID(arc.GetNetID());
      circle.SetSelected(arc.GetSelected());
      circle.SetLocked(arc.GetLocked());
      circle.SetCenter(centre);
      // The condition above limits outer to INT32_MAX, so the cast keeps its value.
      circle.SetRadius(static_cast<std::int32_t>(outer));
      if (componentID != 0)
        PlaceComponentCircle(circle, componentID);
      else
        PlaceCircle(circle, saveIndex);
      return;
    }
  }
  // This test has to come after the circle case: a full turn of radius 0 and width 400 is a disc
  // of radius 200 and would otherwise be lost.
  if (arc.GetRadius() == 0) return;
  arc.MoveCenterTo(centre);
  if (componentID != 0) {
    PlaceComponentArc(arc, componentID);
  } else if (pourID == 0 && !teardrop) {
    PlaceArc(arc, saveIndex);
  } else if (pourID != 0) {
    AddPourArc(arc, pourID);
  } else {
    // Teardrop arcs go to net 0, as teardrop lines do, whatever net the record named.
    arc.SetNetID(0);
    if (TSingleNet* noNet = FindFileNet(0)) noNet->AddArc(&arc, 0);
  }
}

void TReadPCBStream::PlaceArc(TPCBArc& arc, std::int32_t saveIndex) {
  TSingleNet* net = FindFileNet(arc.GetNetID());
  if (net == nullptr) return;
  const bool copper = IsCopperLayer(arc.GetLayer());
  TPCBArc* placed = nullptr;
  // A turn from exactly 0 to 3600000 is left out: it leads nowhere as routing and is stored as an
  // arc of the net instead.
  if (arc.GetNetID() != 0 && copper && !(arc.GetStartAngle() == 0 && arc.GetEndAngle() == 3600000)) {
    // A net's arc on copper is a piece of its routing: an arc segment, or a
    // straight one when it turns 10 degrees or less.
    TTrack* track = net->FindTrackByID(0);
    if (track == nullptr) return;
    auto made = std::make_unique<TTrackSeg>();
    TTrackSeg& segment = *made;
    segment.SetNetID(arc.GetNetID());
    segment.SetLayer(arc.GetLayer());
    segment.SetWidth(arc.GetWidth());
    segment.SetStartPoint(arc.GetStartPoint());
    segment.SetEndPoint(arc.GetEndPoint());
    // An arc may pass through zero: from 3500000 to 50000 the difference is -3450000, and adding a
    // turn gives 150000, or 15 degrees, so it stays an arc. A sweep of exactly 100000 becomes a
    // straight segment.
    std::int32_t sweep = arc.GetEndAngle() - arc.GetStartAngle();
    if (sweep < 0) sweep += 3600000;
    if (sweep > 100000) {
      segment.SetArcCenter(arc.GetCenter());
      segment.SetRadius(arc.GetRadius());
      segment.SetIsArc(1);
    }
    AddTrackSeg(*track, std::move(made));
    // Routing pieces leave here, so they get no entry in ArcReferences even when the record had a
    // save index.
    return;
  }
  if (copper) {
    placed = net->AddArc(&arc, 0);
  } else {
    arc.SetNetID(0);
    Db.AddArc(&arc);
    // The stored arc is fetched as the last one in the planar system, so nothing may be added
    // between these two lines.
    placed = Db.GetPlanarSystem().GetArc(Db.GetPlanarSystem().GetArcCount() - 1);
  }
  if (placed != nullptr && saveIndex >= 0) {
    TArcExtend reference;
    // Ties the file's index to the arc as it is stored, and not to the caller's temporary.
    reference.SaveIndex = saveIndex;
    reference.SetShape(placed);
    ArcReferences.push_back(reference);
  }
}

void TReadPCBStream::PlaceCircle(TPCBCircle& circle, std::int32_t saveIndex) {
  TSingleNet* net = FindFileNet(circle.GetNetID());
  if (net == nullptr) return;
  TPCBCircle* placed = nullptr;
  // On copper the circle stays with its net; on other layers it loses the net and goes to the
  // planar system, where it is again picked up as the last entry.
  if (IsCopperLayer(circle.GetLayer())) {
    placed = net->AddCircle(&circle, 0);
  } else {
    circle.SetNetID(0);
    auto& planar = Db.GetPlanarSystem();
    planar.AddCircle(&circle, 0);
    placed = planar.GetCircle(planar.GetCircleCount() - 1);
  }
  if (placed != nullptr && saveIndex >= 0) {
    TArcExtend reference;
    reference.SaveIndex = saveIndex;
    // Arcs and circles share the ArcReferences list, and this flag tells which of the two the
    // entry points to.
    reference.Circle = true;
    reference.SetShape(placed);
    ArcReferences.push_back(reference);
  }
}

}  // namespace board
