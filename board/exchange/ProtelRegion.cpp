// The Protel Region, Polygon and Fill records: filled polygons, split planes,
// copper pours with their outlines, and filled rectangles.
#include <vector>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Reads the records for filled areas and stores each result with a net, a component or the board
// itself. Every reader gathers fields up to LastIndex, checks them afterwards and stores nothing
// when a required number fails to convert or too few points arrive. Regions and fills share their
// last step: a component record goes to the component, copper layers 1 to 48 go to the net, and
// other layers go to the board with net 0. ReadPolygonRecord looks ahead to choose between a split
// plane and a pour, both of which get their border from BuildClosedOutline. File numbers for nets,
// components and pours are raised by one.
bool IsRegionCopperLayer(std::int32_t code) { return code >= 1 && code <= 48; }

bool Contains(const std::string& key, const char* part) { return key.find(part) != std::string::npos; }

// A length times 10000, rounded (halves to even); false when it does not convert.
bool ReadRoundedLength(std::string_view value, std::int32_t& target) {
  double length = 0;
  // On failure the target is left alone, so a caller that ignores the result goes on with the
  // earlier value.
  if (!TReadPCBStream::ParseLength(value, length)) return false;
  target = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(length) * 10000));
  return true;
}

// The distinct points of the lists in order, then one straight element from
// each to the next and a closing one from the last to the first; nothing with
// fewer than three distinct points.
void BuildClosedOutline(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys,
                        TPCBBoardOutLine& outline) {
  std::vector<TPoint> points;
  for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
    // Pairs the lists by position and stops at the shorter one.
    const TPoint p{xs[i], ys[i]};
    bool seen = false;
    for (const TPoint& q : points) seen = seen || q == p;
    // Files may repeat the first point at the end: A, B, C, A is kept as A, B, C. The closing line
    // added below then does the job of the repeat, and no line of zero length arises.
    if (!seen) points.push_back(p);
  }
  if (points.size() < 3) return;
  for (std::size_t i = 0; i < points.size(); ++i) {
    TBasicLine element;
    element.SetStartPoint(points[i]);
    // The remainder wraps the last point to the first: with three points the lines run 0 to 1, 1
    // to 2 and 2 to 0.
    element.SetEndPoint(points[(i + 1) % points.size()]);
    outline.AddLine(&element);
  }
}

}  // namespace

void TReadPCBStream::FillPolygon(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys,
                                 TPCBPolygon& polygon) {
  // The point count is set before the vector is fetched, so that there are entries to fill; the
  // loop still checks both sizes. Called once the fields are read, this also replaces the keepout
  // value from a KEEPOUT field with 1.
  polygon.SetPointCount(static_cast<std::int32_t>(xs.size()));
  polygon.SetKeepout(1);
  std::vector<TPoint>& points = polygon.GetPoints();
  for (std::size_t i = 0; i < xs.size() && i < points.size(); ++i) points[i] = TPoint{xs[i], ys[i]};
}

// Builds the polygon point by point. An X is held in the caller's point until the next Y, which
// completes the pair and appends it, so X must come before its Y. A coordinate that does not
// convert keeps the value of the previous vertex.
void TReadPCBStream::ReadRegionVertex(const TKeyValue& field, TPoint& point, TPCBPolygon& polygon) {
  if (Contains(field.Key, "VX")) {
    ReadRoundedLength(field.Value, point.X);
  } else if (Contains(field.Key, "VY")) {
    ReadRoundedLength(field.Value, point.Y);
    polygon.SetPointCount(polygon.GetPointCount() + 1);
    polygon.GetPoints().back() = point;
  }
}

void TReadPCBStream::ReadRegionRecord() {
  // This member is shared by the record readers, so it is cleared here; otherwise a region without
  // a COMPONENT field could inherit the answer of an earlier record.
  ComponentRecord = false;
  TPCBPolygon polygon;
  std::int32_t componentID = 0;
  bool pourMember = false;
  bool ok = true;
  bool vertexReader = false;
  bool valid = true;
  TPoint point{0, 0};
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  while (ok && Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    if (platform::SameText(key, "NET")) {
      if ((ok = ParseInteger(value, number))) polygon.SetNetID(number + 1);
    } else if (platform::SameText(key, "POLYGON")) {
      // The mere presence of the key marks the region as part of a pour. Its value is not looked
      // at, and the region is dropped after the loop.
      pourMember = true;
    } else if (platform::SameText(key, "SELECTION")) {
      polygon.SetSelected(platform::SameText(value, "TRUE") ? 1 : 0);
    } else if (platform::SameText(key, "LAYER")) {
      polygon.SetLayer(LayerNameToCode(value));
    } else if (platform::SameText(key, "LOCKED")) {
      polygon.SetLocked(platform::SameText(value, "True") ? 1 : 0);
    } else if (platform::SameText(key, "KEEPOUT")) {
      polygon.SetKeepout(platform::SameText(value, "True") ? 1 : 0);
    } else if (platform::SameText(key, "COMPONENT")) {
      ComponentRecord = true;
      if ((ok = ParseInteger(value, number))) componentID = number + 1;
    }
    if (!ok) break;
    // KIND0 switches to the second way of storing vertices, where points go straight into the
    // polygon instead of the two lists. The field itself has no VX or VY in its key, so passing it
    // on adds no point.
    if (!vertexReader && platform::SameText(key, "KIND0")) vertexReader = true;
    if (vertexReader) {
      ReadRegionVertex(field, point, polygon);
      continue;
    }
    // X is tested first, so a key containing both marks counts as X and not twice.
    const bool isX = Contains(key, "VX");
    const bool isY = !isX && Contains(key, "VY");
    if (!isX && !isY) continue;
    if (IsOverlongNumber(value)) {
      valid = false;
      break;
    }
    double length = 0;
    ParseLength(value, length);
    // The number is rounded as it stands, without the factor of 10000 that ReadRoundedLength
    // applies: 12.5 gives 12, since halves go to the even number.
    const std::int32_t coordinate = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(length)));
    std::vector<std::int32_t>& list = isX ? xs : ys;
    const std::int32_t index = IndexFromKey3(key);
    // A coordinate is taken only when its index is the next free place. With two entries in the
    // list, index 2 is appended while 1 or 3 is passed over. The lists thus have no gaps, and a
    // lost coordinate shows up as unequal lengths.
    if (index >= 0 && static_cast<std::size_t>(index) == list.size()) list.push_back(coordinate);
    // A vertex at (0, 0) marks a damaged region.
    if (isY && coordinate == 0 && index >= 0 && static_cast<std::size_t>(index) < xs.size() &&
        xs[static_cast<std::size_t>(index)] == 0) {
      valid = false;
      break;
    }
  }
  // With empty lists the polygon receives no points from them and falls out at the point count
  // test below.
  if (!valid) {
    xs.clear();
    ys.clear();
  }
  // Only the list form is copied here; in the KIND0 form the polygon already has its points, and
  // copying would overwrite them.
  if (!vertexReader && valid && xs.size() == ys.size() && !xs.empty()) FillPolygon(xs, ys, polygon);
  // A polygon needs at least three points. Pour members are left out, because the pour itself is
  // read by ReadPourPolygon.
  if (!ok || pourMember || polygon.GetPointCount() <= 2) return;
  if (ComponentRecord) return PlaceComponentRegion(polygon, componentID);
  if (IsRegionCopperLayer(polygon.GetLayer())) {
    // A copper region lives inside its net, so one whose net is not found is not stored.
    if (TSingleNet* net = FindFileNet(polygon.GetNetID())) net->AddPolygon(&polygon, 0);
    return;
  }
  polygon.SetNetID(0);
  Db.AddPolygon(&polygon);
}

void TReadPCBStream::ReadPolygonRecord() {
  // The type may stand anywhere in the record, so it is searched for first and the cursor then
  // returns to the start for the chosen reader. A record without the split plane type goes to the
  // pour reader.
  const std::int32_t saved = Cursor;
  bool splitPlane = false;
  while (Cursor <= LastIndex && !splitPlane) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    splitPlane = platform::SameText(field.Key, "POLYGONTYPE") && platform::SameText(field.Value, "Split Plane");
  }
  Cursor = saved;
  if (splitPlane) {
    ReadSplitPlanePolygon();
  } else {
    ReadPourPolygon();
  }
}

void TReadPCBStream::ReadSplitPlanePolygon() {
  TPCBSplitMixPlane plane;
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  bool ok = true;
  while (ok && Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    std::int32_t number = 0;
    if (platform::SameText(key, "Net")) {
      if ((ok = ParseInteger(field.Value, number))) plane.SetNetId(number + 1);
    } else if (platform::SameText(key, "LAYER")) {
      plane.SetLayer(LayerNameToCode(field.Value));
      // The net is looked up while the fields are still being read, so the layer receives the name
      // only if the Net field came before LAYER. The range 32 to 47 and a nonzero net ID are both
      // required.
      const TSingleNet* net = FindFileNet(plane.GetNetId());
      TLayer* layer = Db.GetLayerStack().GetLayer(plane.GetLayer());
      if (plane.GetLayer() >= 32 && plane.GetLayer() <= 47 && net != nullptr && net->GetNetID() != 0 &&
          layer != nullptr) {
        plane.SetNetName(net->GetName());
        layer->AddNetName(net->GetName());
      }
    } else if (Contains(key, "VX") || Contains(key, "VY")) {
      // The index in the key picks the slot, so X and Y may come in either order. A key for which
      // no slot is given is skipped, while a length that does not convert ends the plane.
      std::int32_t* slot = VertexSlot(Contains(key, "VX") ? xs : ys, IndexFromKey2(key));
      if (slot != nullptr) ok = ReadBoardLength(field.Value, *slot);
    }
  }
  if (!ok || xs.size() != ys.size() || xs.size() < 3) return;
  BuildClosedOutline(xs, ys, plane);
  const TSingleNet* net = FindFileNet(plane.GetNetId());
  // A split plane without a real net is not stored, unlike a pour, which may go without one. The
  // lookup is repeated because the Net field may have come after LAYER.
  if (net == nullptr || net->GetNetID() == 0) return;
  plane.SetNetName(net->GetName());
  Db.GetSplitMixPlaneSystem().AddPlane(&plane);
}

void TReadPCBStream::ReadPourPolygon() {
  TSmartCopper pour;
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  bool ok = true;
  while (ok && Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    if (platform::SameText(key, "ID")) {
      if ((ok = ParseInteger(value, number))) pour.SetId(number + 1);
    } else if (platform::SameText(key, "LAYER")) {
      pour.SetLayer(LayerNameToCode(value));
      if (const TLayer* layer = Db.GetLayerStack().GetLayer(pour.GetLayer())) {
        // The pour takes the colour of its layer; on an unknown layer it keeps the colour it had.
        pour.SetColor(static_cast<std::int32_t>(layer->GetColor()));
      }
    } else if (platform::SameText(key, "NET")) {
      if ((ok = ParseInteger(value, number))) pour.SetNetId(number + 1);
    } else if (platform::SameText(key, "POUROVERSTYLE")) {
      // This key and POUROVER write the same setting, so the later one in the record decides. Here
      // any value but "0" switches it on.
      pour.SetPourOverSameNet(value == "0" ? 0 : 1);
    } else if (platform::SameText(key, "REMOVEDEAD")) {
      pour.SetRemoveDeadCopper(platform::SameText(value, "True") ? 1 : 0);
    } else if (platform::SameText(key, "POUROVER")) {
      pour.SetPourOverSameNet(platform::SameText(value, "TRUE") ? 1 : 0);
    } else if (platform::SameText(key, "GRIDSIZE")) {
      if (ParseBoardLength(value, number)) pour.SetGridSize(number);
    } else if (platform::SameText(key, "TRACKWIDTH")) {
      if (ParseBoardLength(value, number)) pour.SetTrackWidth(number);
    } else if (Contains(key, "VX")) {
      if (std::int32_t* slot = VertexSlot(xs, IndexFromKey2(key))) ReadRoundedLength(value, *slot);
    } else if (Contains(key, "VY")) {
      if (std::int32_t* slot = VertexSlot(ys, IndexFromKey2(key))) ReadBoardLength(value, *slot);
    } else if (platform::SameText(key, "POLYGONTYPE")) {
      // Another polygon type ends the loop and drops the record; a record without the key is still
      // accepted.
      ok = platform::SameText(value, "Polygon");
    } else if (platform::SameText(key, "HATCHSTYLE")) {
      if (platform::SameText(value, "45Degree")) pour.SetHatchMode(1);
    }
  }
  if (!ok || xs.size() != ys.size() || xs.size() < 3) return;
  // The outline must be complete before CopyOutLineToPourOutLine below, which works from it.
  BuildClosedOutline(xs, ys, *pour.GetOutLine());
  const TSingleNet* net = FindFileNet(pour.GetNetId());
  if (net != nullptr && net->GetNetID() != 0) pour.SetNetName(net->GetName());
  pour.CopyOutLineToPourOutLine();
  TSmallCopper piece;
  // The pour is given one new copper piece before it is added, so that the renumbering at the end
  // reaches the piece as well.
  pour.AddSmallCopper(&piece);
  TSmartCopperSystem& pours = Db.GetSmartCopperSystem();
  pours.AddSmartCopper(&pour);
  // The copy is renumbered by the list; its outlines and piece must name it
  // as their owner even when the number equals the one read from the file.
  if (TSmartCopper* added = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1)) added->UpdateNumbers();
}

void TReadPCBStream::ReadFillRecord() {
  ComponentRecord = false;
  TPCBRectangle fill;
  std::int32_t componentID = 0;
  double rotation = 0;
  TPoint first{0, 0};
  TPoint second{0, 0};
  bool ok = true;
  while (ok && Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    std::int32_t number = 0;
    if (platform::SameText(key, "COMPONENT")) {
      ComponentRecord = true;
      if ((ok = ParseInteger(value, number))) componentID = number + 1;
    } else if (platform::SameText(key, "NET")) {
      if ((ok = ParseInteger(value, number))) {
        // The net ID is set only for a net that exists; otherwise the fill keeps its initial one,
        // which decides below where a copper fill goes.
        if (const TSingleNet* net = FindFileNet(number + 1)) fill.SetNetID(net->GetNetID());
      }
    } else if (platform::SameText(key, "SELECTION")) {
      fill.SetSelected(platform::SameText(value, "false") ? 0 : 1);
    } else if (platform::SameText(key, "LOCKED")) {
      fill.SetLocked(platform::SameText(value, "false") ? 0 : 1);
    } else if (platform::SameText(key, "LAYER")) {
      fill.SetLayer(LayerNameToCode(value));
    } else if (platform::SameText(key, "KEEPOUT")) {
      fill.SetKeepout(platform::SameText(value, "false") ? 0 : 1);
    } else if (platform::SameText(key, "ROTATION")) {
      // Unlike an unknown layer or net, a rotation or corner that does not convert drops the whole
      // fill.
      ok = ParseReal(value, rotation);
    } else if (platform::SameText(key, "X1")) {
      ok = ReadBoardLength(value, first.X);
    } else if (platform::SameText(key, "Y1")) {
      ok = ReadBoardLength(value, first.Y);
    } else if (platform::SameText(key, "X2")) {
      ok = ReadBoardLength(value, second.X);
    } else if (platform::SameText(key, "Y2")) {
      ok = ReadBoardLength(value, second.Y);
    }
  }
  if (!ok) return;
  // The sum is formed in the wider type, because two large coordinates such as 2000000000 each
  // would not fit in 32 bits. Corners at X 1000 and 4000 give the centre 2500.
  const TPoint centre{platform::RoundToInt((static_cast<platform::Extended>(first.X) + second.X) / 2),
                      platform::RoundToInt((static_cast<platform::Extended>(first.Y) + second.Y) / 2)};
  fill.MoveFirstCornerTo(first);
  fill.SetSecondCorner(second);
  // Both corners are set before the turn, which goes about the middle of the rectangle and so
  // leaves its centre in place.
  fill.Rotate(centre.X, centre.Y, rotation, 0);
  if (ComponentRecord) return PlaceComponentFill(fill, componentID);
  // A copper fill belongs to its net and is not stored if that net is not found. Other layers
  // carry no net, so the ID is cleared before the board takes the fill.
  if (IsRegionCopperLayer(fill.GetLayer())) {
    if (TSingleNet* net = FindFileNet(fill.GetNetID())) net->AddRectangle(&fill, 0);
    return;
  }
  fill.SetNetID(0);
  Db.AddRectangle(&fill);
}

}  // namespace board
