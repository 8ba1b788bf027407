/*
 * Works out and draws the dimension of the angle between two reference lines, Ref0 to Ref1 and
 * Ref2 to Ref3, with a location point that picks the radius and the sector measured. The data
 * class holds the settings, the points and the value text; the base class adds the lines, arcs and
 * arrows and rebuilds them in Update; the last class passes outlines, hit tests, moves and drawing
 * on to those parts. The points are the source and the parts are derived from them, so a change to
 * a point must either end in Update or be applied to the parts too.
 */
#include "board/model/dimensions/Angular.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "board/model/shapes/BoardOutLine.h"
#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

namespace {

// Two reference points that coincide are taken this far apart in x.
constexpr std::int32_t kSeparation = 10000;
// The text fits in the arc when it is narrower than the chord less this.
constexpr std::int64_t kTextRoom = 1200000;
// Length of the short arcs beyond the sector when the text does not fit, degrees.
constexpr Extended kOuterArc = 15;

// Meant to be asked before a value is narrowed to a coordinate. NaN fails both comparisons and is
// refused as well.
bool FitsInt32(Extended value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

Extended TanDegrees(Extended degrees) { return std::tan(DimensionDegToRad(degrees)); }

// Where the line through p0 at a1 degrees meets the line through p2 at a2
// degrees; p0 for lines parallel to the degree, and (no 32-bit point standing
// for it) for a crossing out of the coordinate range.
TPoint Vertex(const TPoint& p0, const TPoint& p2, double a1, double a2) {
  // The difference is rounded to whole degrees, so lines at 45.0 and 45.3 count as parallel, as do
  // lines at 10 and 190, whose difference is 180.
  if (platform::Round(std::fabs(static_cast<Extended>(a1) - a2)) % 180 == 0) return p0;
  const Extended x0 = p0.X, y0 = p0.Y, x2 = p2.X, y2 = p2.Y;
  Extended vx = 0;
  Extended vy = 0;
  // A vertical line has no usable tangent, so x comes from its own point and y from the other
  // line. With p0 = (100, 0), a1 = 90, p2 = (0, 0) and a2 = 45 the crossing is (100, 100).
  if (a1 == 90 || a1 == 270) {
    vx = x0;
    vy = static_cast<Extended>(platform::Round((x0 - x2) * TanDegrees(a2))) + y2;
  } else if (a2 == 90 || a2 == 270) {
    vx = x2;
    vy = static_cast<Extended>(platform::Round((x2 - x0) * TanDegrees(a1))) + y0;
  } else {
    // The tangents are cut to double before the Extended arithmetic; without the casts a rounded
    // vertex could come out differently.
    const Extended t1 = static_cast<double>(TanDegrees(a1));
    const Extended t2 = static_cast<double>(TanDegrees(a2));
    // Solves y0 + (x - x0) * t1 = y2 + (x - x2) * t2 for x. With p0 = (0, 0) at 45 degrees and p2
    // = (100, 0) at 135 degrees the tangents are 1 and -1, which gives x = -100 / -2 = 50 and then
    // y = 50.
    vx = (x2 * t2 + (y0 - y2) - x0 * t1) / (t2 - t1);
    if (!FitsInt32(vx)) return p0;
    // x is rounded first so that y belongs to the whole-number x that is returned.
    vx = static_cast<Extended>(platform::Round(vx));
    vy = vx * t1 - x0 * t1 + y0;
  }
  // A steep line can put y out of range even where x fits, so both are checked again.
  if (!FitsInt32(vx) || !FitsInt32(vy)) return p0;
  return {static_cast<std::int32_t>(platform::Round(vx)), static_cast<std::int32_t>(platform::Round(vy))};
}

// Angles are stored in ten-thousandths of a degree: 45.5 becomes 455000.
std::int32_t AngleValue(Extended degrees) { return ClampShapeCoord(platform::Round(degrees * 10000)); }

// Passes the angles on without wrapping them. Update does hand over values outside 0 to 360, such
// as -15 for a short arc before a sector that starts at 0.
void SetArcAngles(TPCBArc& arc, Extended start, Extended end) {
  arc.SetStartAngle(AngleValue(start));
  arc.SetEndAngle(AngleValue(end));
}

}  // namespace

// ---- TDataAngular ----

TDataAngular::TDataAngular() {
  ValueText.SetHeight(kDefaultTextHeight);
  ValueText.SetText("0.0");
  SetFontKind(0);
  ValueText.SetBoxWidth(kDefaultTextBoxWidth);
  ValueText.SetBoxHeight(kDefaultTextBoxHeight);
}

// These setters store a value and do not call Update, so a setting that Update reads, such as the
// precision, shows in the text only after the next recalculation.
void TDataAngular::SetPickGap(std::int32_t value) { StoreChanged(PickGap, value); }
void TDataAngular::SetRadius(std::int32_t value) { StoreChanged(Radius, value); }
void TDataAngular::SetArrowLength(std::int32_t value) { StoreChanged(ArrowLength, value); }
void TDataAngular::SetArrowPosition(std::uint8_t value) { StoreChanged(ArrowPosition, value); }
void TDataAngular::SetPrecision(std::uint8_t value) { StoreChanged(Precision, value); }
void TDataAngular::SetSuffix(const std::string& value) { StoreChanged(Suffix, value); }
void TDataAngular::SetPrefix(const std::string& value) { StoreChanged(Prefix, value); }
void TDataAngular::SetShowConstruction(std::uint8_t value) { StoreChanged(ShowConstruction, value); }
void TDataAngular::SetTextFormat(const std::string& value) { StoreChanged(TextFormat, value); }
void TDataAngular::SetTextPosition(std::uint8_t value) { StoreChanged(TextPosition, value); }
void TDataAngular::SetExtensionOffset(std::int32_t value) { StoreChanged(ExtensionOffset, value); }
void TDataAngular::SetSector(std::int32_t value) { StoreChanged(Sector, value); }
void TDataAngular::SetTextLineWidth(std::int32_t value) { StoreChanged(TextLineWidth, value); }
void TDataAngular::SetTextGap(std::int32_t value) { StoreChanged(TextGap, value); }
void TDataAngular::SetExtensionLineWidth(std::int32_t value) { StoreChanged(ExtensionLineWidth, value); }

// Copies the settings, the value text and the points straight into the fields and ignores a null
// source. The lines, arcs and arrows belong to the derived class and are not touched, so a caller
// there has to bring them into step, as AssignData does.
void TDataAngular::Assign(const TDataAngular* source) {
  if (source == nullptr) return;
  TBaseDimenShape::Assign(source);
  ValueText.Assign(&source->ValueText);
  ShowConstruction = source->ShowConstruction;
  ArrowPosition = source->ArrowPosition;
  ArrowSize = source->ArrowSize;
  TextGap = source->TextGap;
  ArrowLength = source->ArrowLength;
  ExtensionLineWidth = source->ExtensionLineWidth;
  ArrowLineWidth = source->ArrowLineWidth;
  ExtensionOffset = source->ExtensionOffset;
  PickGap = source->PickGap;
  Precision = source->Precision;
  Radius = source->Radius;
  Sector = source->Sector;
  SetFontKind(source->GetFontKind());
  SetTextBoxHeight(source->GetTextBoxHeight());
  SetTextBoxWidth(source->GetTextBoxWidth());
  TextPosition = source->TextPosition;
  TextLineWidth = source->TextLineWidth;
  AssignNonEmptyText(Prefix, source->Prefix);
  AssignNonEmptyText(Suffix, source->Suffix);
  AssignNonEmptyText(Text3, source->Text3);
  AssignNonEmptyText(TextFormat, source->TextFormat);
  Ref0X = source->Ref0X;
  Ref0Y = source->Ref0Y;
  Ref1X = source->Ref1X;
  Ref1Y = source->Ref1Y;
  Ref2X = source->Ref2X;
  Ref2Y = source->Ref2Y;
  Ref3X = source->Ref3X;
  Ref3Y = source->Ref3Y;
  LocationX = source->LocationX;
  LocationY = source->LocationY;
}

// ---- TBaseAngular ----

TBaseAngular::TBaseAngular() {
  ConstructionLine1.SetWidth(kConstructionWidth);
  ConstructionLine2.SetWidth(kConstructionWidth);
  ConstructionArc.SetWidth(kConstructionWidth);
  SetArrowSize(kDefaultArrowSize);
  SetArrowLineWidth(kDefaultArrowLineWidth);
  ExtensionLineWidth = kDefaultExtensionLineWidth;
}

// Resizes the arrows but leaves their tails in place. Update sets each tail one ArrowSize away
// from its tip, so the new length needs an Update.
void TBaseAngular::SetArrowSize(std::int32_t value) {
  ArrowSize = value;
  Arrow1.SetSize(value);
  Arrow2.SetSize(value);
}

void TBaseAngular::SetExtensionLineWidth(std::int32_t value) {
  ExtensionLineWidth = value;
  ExtensionLine1.SetWidth(value);
  ExtensionLine2.SetWidth(value);
}

// The two dimension arcs share the arrows' line width, while the construction arc keeps the width
// given in the constructor.
void TBaseAngular::SetArrowLineWidth(std::int32_t value) {
  ArrowLineWidth = value;
  Arc1.SetWidth(value);
  Arc2.SetWidth(value);
  Arrow1.SetWidth(value);
  Arrow2.SetWidth(value);
}

// There is no early return for an equal value, and PassSettingsToParts relies on that when it
// calls this with the layer already stored.
void TBaseAngular::SetLayer(std::uint16_t value) {
  TBaseDimenShape::SetLayer(value);
  ExtensionLine1.SetLayer(value);
  ExtensionLine2.SetLayer(value);
  ConstructionLine1.SetLayer(value);
  ConstructionLine2.SetLayer(value);
  Arc1.SetLayer(value);
  Arc2.SetLayer(value);
  ConstructionArc.SetLayer(value);
  ValueText.SetLayer(value);
  Arrow1.SetLayer(value);
  Arrow2.SetLayer(value);
}

// Returns early when the value is already stored, on the assumption that the parts agree with it.
// Code that writes the field directly must pass the value to the parts itself.
void TBaseAngular::SetLocked(std::uint8_t value) {
  if (Locked == value) return;
  Locked = value;
  ExtensionLine1.SetLocked(value);
  ExtensionLine2.SetLocked(value);
  ConstructionLine1.SetLocked(value);
  ConstructionLine2.SetLocked(value);
  Arc1.SetLocked(value);
  Arc2.SetLocked(value);
  ValueText.SetLocked(value);
}

void TBaseAngular::SetArrowFlag(std::uint8_t value) {
  if (ArrowFlag == value) return;
  ArrowFlag = value;
  Arrow1.SetArrowFlag(value);
  Arrow2.SetArrowFlag(value);
}

void TBaseAngular::SetSelected(std::uint8_t value) {
  if (Selected == value) return;
  Selected = value;
  ExtensionLine1.SetSelected(value);
  ExtensionLine2.SetSelected(value);
  Arc1.SetSelected(value);
  Arc2.SetSelected(value);
  Arrow1.SetSelected(value);
  Arrow2.SetSelected(value);
  ConstructionArc.SetSelected(value);
  ConstructionLine1.SetSelected(value);
  ConstructionLine2.SetSelected(value);
  ValueText.SetSelected(value);
}

// Recalculates only when the point really changes. The location moves the arc's radius and may
// select another sector, but leaves the reference lines alone.
void TBaseAngular::SetLocation(const TPoint& point) {
  if (StoreChangedPoint(LocationX, LocationY, point)) Update();
}

void TBaseAngular::SetRef0(const TPoint& point) {
  if (StoreChangedPoint(Ref0X, Ref0Y, point)) Update();
}

// The points are meant to be set in order, because this one also resets the later ones. The second
// line becomes a copy of the first and the location moves to the new point, so until Ref2 is set
// the angles are equal, the vertex falls on Ref0 and the radius is the length of the first line.
// Calling it after Ref2 or Ref3 discards them.
void TBaseAngular::SetRef1(const TPoint& point) {
  if (point == GetRef1()) return;
  Ref1X = point.X;
  Ref1Y = point.Y;
  Ref2X = Ref0X;
  Ref2Y = Ref0Y;
  Ref3X = point.X;
  Ref3Y = point.Y;
  LocationX = point.X;
  LocationY = point.Y;
  Update();
}

// Until Ref3 is given, the second line runs from the new point back to Ref0. Unless the two lines
// are parallel, they then meet at Ref0. An earlier Ref3 and location are overwritten.
void TBaseAngular::SetRef2(const TPoint& point) {
  if (point == GetRef2()) return;
  Ref2X = point.X;
  Ref2Y = point.Y;
  Ref3X = Ref0X;
  Ref3Y = Ref0Y;
  LocationX = point.X;
  LocationY = point.Y;
  Update();
}

void TBaseAngular::SetRef3(const TPoint& point) {
  if (point == GetRef3()) return;
  Ref3X = point.X;
  Ref3Y = point.Y;
  LocationX = point.X;
  LocationY = point.Y;
  Update();
}

// Rebuilds every part from the five points and the settings. The steps depend on each other:
// vertex, radius, crossings, sector, then arcs and arrows, and last the text position, which is
// read back from the finished arcs. The stored points are not changed; the separations below act
// on local copies.
void TBaseAngular::Update() {
  const TPoint p0 = GetRef0();
  TPoint p1 = GetRef1();
  const TPoint p2 = GetRef2();
  TPoint p3 = GetRef3();
  const TPoint location = GetLocation();
  // Two equal points give no direction, so the second is shifted in x. The sum is made in 64 bits
  // and clamped because a point near the end of the range would overflow.
  if (p1 == p0) p1.X = ClampShapeCoord(std::int64_t{p1.X} + kSeparation);
  if (p3 == p2) p3.X = ClampShapeCoord(std::int64_t{p3.X} + kSeparation);
  const double a1 = GetAngle(p0.X, p0.Y, p1.X, p1.Y);
  const double a2 = GetAngle(p2.X, p2.Y, p3.X, p3.Y);
  const TPoint v = Vertex(p0, p2, a1, a2);

  // The circle through the location and where both lines cross it.
  const std::int32_t r = GetDistance(v.X, v.Y, location.X, location.Y);
  // Each line cuts the circle twice, 180 degrees apart, which gives four crossings and so four
  // possible sectors.
  const TPoint e1 = DimensionOffsetPoint(v, r, a1);
  const TPoint e2 = DimensionOffsetPoint(v, r, static_cast<Extended>(a1) + 180);
  const TPoint e3 = DimensionOffsetPoint(v, r, a2);
  const TPoint e4 = DimensionOffsetPoint(v, r, static_cast<Extended>(a2) + 180);
  // The angles are measured again from the rounded crossings. The sector limits are copies of
  // these values, so the exact comparisons with b1, b2 and s[3] further down are sound.
  const double b1 = GetAngle(v.X, v.Y, e1.X, e1.Y);
  const double b2 = GetAngle(v.X, v.Y, e2.X, e2.Y);
  const double b3 = GetAngle(v.X, v.Y, e3.X, e3.Y);
  const double b4 = GetAngle(v.X, v.Y, e4.X, e4.Y);
  const double bL = GetAngle(v.X, v.Y, location.X, location.Y);

  // The sector that holds the location.
  double s[4] = {b1, b2, b3, b4};
  // Lines at 0 and 60 degrees give the sorted angles 0, 60, 180, 240. A location at 30 picks 0 to
  // 60. One at 300 exceeds them all and keeps the initial choice, the sector from 240 through zero
  // to 0.
  std::sort(s, s + 4);
  double start = s[3];
  double end = s[0];
  if (bL <= s[0]) {
    start = s[3];
    end = s[0];
  } else if (bL <= s[1]) {
    start = s[0];
    end = s[1];
  } else if (bL <= s[2]) {
    start = s[1];
    end = s[2];
  } else if (bL <= s[3]) {
    start = s[2];
    end = s[3];
  }
  // The sector that passes through zero needs a full turn added: from 240 to 0 it is 0 + 360 - 240
  // = 120 degrees. If all four angles are equal this yields 360, which the next step turns into 0.
  Extended sweep = start == s[3] ? static_cast<Extended>(end) + 360 - start : static_cast<Extended>(end) - start;
  if (sweep >= 360) sweep -= 360;

  const TPoint end1 = DimensionOffsetPoint(v, r, start);
  const TPoint end2 = DimensionOffsetPoint(v, r, end);
  // Each extension line must run from the arc to the outer point of the line it lies on. The two
  // lines' crossings alternate around the circle, so if the sector starts on the first line it
  // ends on the second, and otherwise the points are swapped.
  if (start == b1 || start == b2) {  // the sector starts on the first line
    ExtensionLine1.SetStartPoint(end1);
    ExtensionLine1.SetEndPoint(p1);
    ExtensionLine2.SetStartPoint(end2);
    ExtensionLine2.SetEndPoint(p3);
  } else {
    ExtensionLine1.SetStartPoint(end1);
    ExtensionLine1.SetEndPoint(p3);
    ExtensionLine2.SetStartPoint(end2);
    ExtensionLine2.SetEndPoint(p1);
  }

  // The radius follows the location even when the location itself stays and
  // only the vertex moves.
  for (TPCBArc* arc : {&Arc1, &Arc2, &ConstructionArc}) {
    arc->MoveCenterTo(v);
    arc->SetRadius(r);
  }

  // The sweep is in degrees up to here; a right angle in radians becomes 90 * pi / 180, about
  // 1.5708.
  const Extended value = Unit == kAngularRadians ? sweep * kShapePi / 180 : sweep;
  ValueText.SetText(FormatDimensionValue(value, Precision));

  const std::int32_t w = ValueText.GetBoxWidth();
  const std::int32_t chord = GetDistance(end1.X, end1.Y, end2.X, end2.Y);
  Extended textAngle = 0;
  TPoint tail1{};
  TPoint tail2{};
  // With a text 1000000 wide, a chord of 2500000 leaves 1300000 and the text goes inside; a chord
  // of 2000000 leaves 800000 and it does not. For a short chord the right side is negative, so the
  // text goes outside.
  if (static_cast<std::int64_t>(w) < chord - kTextRoom) {
    // A gap as wide as the text in the middle of the arc; the arrows inside.
    const Extended middle = start + sweep / 2;
    textAngle = middle + 90;
    const TPoint m = DimensionOffsetPoint(v, r, middle);
    const Extended half = static_cast<Extended>(w) / 2;
    // The tangent at the middle of the arc points towards the larger angles, so g1 is the edge of
    // the gap nearer the end and g2 the one nearer the start. Arc1 therefore stops at g2 and Arc2
    // begins at g1.
    const TPoint g1 = DimensionOffsetPoint(m, half, textAngle);
    const TPoint g2 = DimensionOffsetPoint(m, -half, textAngle);
    SetArcAngles(Arc1, start, GetAngle(v.X, v.Y, g2.X, g2.Y));
    SetArcAngles(Arc2, GetAngle(v.X, v.Y, g1.X, g1.Y), end);
    // From the start, 90 degrees further is the direction into the sector; from the end it is 270.
    // The tails thus lie inside, with the tips on the extension lines.
    tail1 = DimensionOffsetPoint(end1, ArrowSize, static_cast<Extended>(start) + 90);
    tail2 = DimensionOffsetPoint(end2, ArrowSize, static_cast<Extended>(end) + 270);
  } else {
    // Short arcs beyond the sector; the arrows outside, pointing inward.
    SetArcAngles(Arc1, start - kOuterArc, start);
    SetArcAngles(Arc2, end, end + kOuterArc);
    textAngle = start - kOuterArc + 90;
    tail1 = DimensionOffsetPoint(end1, ArrowSize, static_cast<Extended>(start) + 270);
    tail2 = DimensionOffsetPoint(end2, ArrowSize, static_cast<Extended>(end) + 90);
  }
  Arrow1.SetTail(tail1);
  Arrow1.SetTip(end1);
  Arrow2.SetTail(tail2);
  Arrow2.SetTip(end2);

  // Readable text: never upside down between 90 and 270 degrees.
  textAngle -= 180;
  while (textAngle >= 360) textAngle -= 360;
  // With the text inside and the middle at 200 degrees, the tangent 290 has become 110 and is
  // turned back to 290. With the middle at 90, the tangent 180 has become 0 and stays.
  if (textAngle > 90 && textAngle < 270) textAngle += 180;
  ValueText.SetRotation(AngleValue(textAngle));

  // These are the edges of the gap when the text is inside and the two ends of the sector when it
  // is not. They come from the arcs, so the arc angles must be set before this point.
  const TPoint arc1End = Arc1.GetEndPoint();
  const TPoint arc2Start = Arc2.GetStartPoint();
  // The sum is made in Extended because two large 32-bit coordinates could overflow. The
  // comparison with the vertex decides which of the two points the text hangs on.
  const std::int64_t middleY = platform::Round((static_cast<Extended>(arc1End.Y) + arc2Start.Y) * 0.5L);
  const TPoint anchor = middleY > v.Y ? arc2Start : arc1End;
  const Extended radians = DimensionDegToRad(textAngle);
  // Shifts the text at right angles to its direction by half its box width. For a width of 800 the
  // shift is (0, 400) at rotation 0 and (-400, 0) at 90.
  ValueText.SetLocation(
      {ClampShapeCoord(anchor.X - platform::Round(platform::Sin(radians) * w * 0.5L)),
       ClampShapeCoord(anchor.Y + platform::Round(platform::Cos(radians) * w * 0.5L))});

  // End and start are exchanged on purpose: the construction arc covers the rest of the circle,
  // from 60 round to 0 for a sector from 0 to 60. The construction lines are the two diameters
  // along the reference lines.
  SetArcAngles(ConstructionArc, end, start);
  ConstructionLine1.SetStartPoint(e1);
  ConstructionLine1.SetEndPoint(e2);
  ConstructionLine2.SetStartPoint(e3);
  ConstructionLine2.SetEndPoint(e4);
}

// Writes the stored settings into the parts directly instead of through the setters that return
// early on an equal value. A new setting that the parts hold a copy of has to be added here, or
// AssignData will leave the parts with the old one.
void TBaseAngular::PassSettingsToParts() {
  ExtensionLine1.SetWidth(ExtensionLineWidth);
  ExtensionLine2.SetWidth(ExtensionLineWidth);
  Arrow1.SetSize(ArrowSize);
  Arrow2.SetSize(ArrowSize);
  SetLayer(Layer);
  ExtensionLine1.SetLocked(Locked);
  ExtensionLine2.SetLocked(Locked);
  ConstructionLine1.SetLocked(Locked);
  ConstructionLine2.SetLocked(Locked);
  Arc1.SetLocked(Locked);
  Arc2.SetLocked(Locked);
  ValueText.SetLocked(Locked);
  Arrow1.SetArrowFlag(ArrowFlag);
  Arrow2.SetArrowFlag(ArrowFlag);
  SetArrowLineWidth(ArrowLineWidth);
}

// Takes over plain dimension data, which has no parts to copy. The settings go to the parts before
// Update so that the geometry is rebuilt on matching parts.
void TBaseAngular::AssignData(const TDataAngular* source) {
  if (source == nullptr) return;
  Assign(source);
  // The lock and arrow-flag setters would skip values Assign has already stored.
  PassSettingsToParts();
  Update();
}

// Here the source has parts of its own, so they are copied with their settings and
// PassSettingsToParts is not needed. Update then places them by the copied points.
void TBaseAngular::AssignAll(const TBaseAngular* source) {
  if (source == nullptr) return;
  Assign(source);
  ExtensionLine1.Assign(&source->ExtensionLine1);
  ExtensionLine2.Assign(&source->ExtensionLine2);
  Arc1.Assign(&source->Arc1);
  Arc2.Assign(&source->Arc2);
  Arrow1.Assign(&source->Arrow1);
  Arrow2.Assign(&source->Arrow2);
  ConstructionArc.Assign(&source->ConstructionArc);
  ConstructionLine1.Assign(&source->ConstructionLine1);
  ConstructionLine2.Assign(&source->ConstructionLine2);
  Update();
}

// ---- TAngular ----

void TAngular::GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const {
  // Parts are numbered from 1: the two extension lines, the text, then three for each arrow. Part
  // 8 becomes part 2 of the second arrow. Any other number leaves the points as they were.
  switch (part) {
    case 1: ExtensionLine1.GetOutlinePoints(points); break;
    case 2: ExtensionLine2.GetOutlinePoints(points); break;
    case 3: ValueText.GetOutlinePoints(points); break;
    case 4:
    case 5:
    case 6: Arrow1.GetPartOutline(part - 3, points); break;
    case 7:
    case 8:
    case 9: Arrow2.GetPartOutline(part - 6, points); break;
    default: break;
  }
}

// The arcs have no part number and are tested by themselves. The construction lines and arc are
// not tested here, so they cannot be picked through this method.
bool TAngular::HitTest(const TPoint& point, std::int32_t distance) const {
  if (HitTestDimensionParts(*this, kPartCount, point, distance)) return true;
  return Arc1.HitTest(point, distance) || Arc2.HitTest(point, distance);
}

TRect TAngular::GetBox() {
  TRect box = ValueText.GetShiftedBox(0, 0);
  ConnectDimensionBox(box, ExtensionLine1.GetUpdatedBox());
  ConnectDimensionBox(box, ExtensionLine2.GetUpdatedBox());
  ConnectDimensionBox(box, Arc1.GetBoundRect());
  ConnectDimensionBox(box, Arc2.GetBoundRect());
  ConnectDimensionBox(box, Arrow1.GetBox());
  ConnectDimensionBox(box, Arrow2.GetBox());
  // Construction parts count only while they are switched on; otherwise their full circle would
  // enlarge the box.
  if (ShowConstruction == 1) {
    ConnectDimensionBox(box, ConstructionArc.GetBoundRect());
    ConnectDimensionBox(box, ConstructionLine1.GetUpdatedBox());
    ConnectDimensionBox(box, ConstructionLine2.GetUpdatedBox());
  }
  return box;
}

void TAngular::UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view) {
  ExtensionLine1.UpdateOutline();
  ExtensionLine2.UpdateOutline();
  ValueText.UpdateOutline(canvas, view, 0, 0);
  Arc1.RecalcBox();
  Arc2.RecalcBox();
  Arrow1.UpdateOutline();
  Arrow2.UpdateOutline();
}

// Straight pieces and arcs go to separate lists. The text and the construction parts are not
// collected.
void TAngular::CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& lines,
                            std::vector<std::unique_ptr<TPCBBoardOutLine>>& arcs) const {
  ExtensionLine1.AddSegmentTo(lines);
  ExtensionLine2.AddSegmentTo(lines);
  Arrow1.CollectLines(lines);
  Arrow2.CollectLines(lines);
  Arc1.AddContourTo(arcs);
  Arc2.AddContourTo(arcs);
}

// Shifts the points and the parts by the same amount instead of calling Update, since a shift
// changes neither the angle nor the radius. A part left out would stay behind until the next
// Update; a point left out would distort that Update.
void TAngular::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  MoveDimensionPoint(Ref0X, Ref0Y, dx, dy);
  MoveDimensionPoint(Ref1X, Ref1Y, dx, dy);
  MoveDimensionPoint(Ref2X, Ref2Y, dx, dy);
  MoveDimensionPoint(Ref3X, Ref3Y, dx, dy);
  MoveDimensionPoint(LocationX, LocationY, dx, dy);
  ExtensionLine1.MoveBy(dx, dy);
  ExtensionLine2.MoveBy(dx, dy);
  ValueText.MoveBy(dx, dy);
  Arc1.MoveBy(dx, dy);
  Arc2.MoveBy(dx, dy);
  Arrow1.MoveBy(dx, dy);
  Arrow2.MoveBy(dx, dy);
  ConstructionArc.MoveBy(dx, dy);
  ConstructionLine1.MoveBy(dx, dy);
  ConstructionLine2.MoveBy(dx, dy);
}

// Turns points and parts about the same centre, again without Update. The text turns with the
// rest, and the choice of its readable direction is made anew only when Update next runs.
void TAngular::Rotate(std::int32_t cx, std::int32_t cy, double degrees) {
  TurnDimensionPoint(Ref0X, Ref0Y, cx, cy, degrees);
  TurnDimensionPoint(Ref1X, Ref1Y, cx, cy, degrees);
  TurnDimensionPoint(Ref2X, Ref2Y, cx, cy, degrees);
  TurnDimensionPoint(Ref3X, Ref3Y, cx, cy, degrees);
  TurnDimensionPoint(LocationX, LocationY, cx, cy, degrees);
  ExtensionLine1.Rotate(cx, cy, degrees, 0);
  ExtensionLine2.Rotate(cx, cy, degrees, 0);
  ValueText.Rotate(cx, cy, degrees, 0);
  Arc1.Rotate(cx, cy, degrees, 0);
  Arc2.Rotate(cx, cy, degrees, 0);
  Arrow1.Rotate(cx, cy, degrees);
  Arrow2.Rotate(cx, cy, degrees);
  ConstructionArc.Rotate(cx, cy, degrees, 0);
  ConstructionLine1.Rotate(cx, cy, degrees, 0);
  ConstructionLine2.Rotate(cx, cy, degrees, 0);
}

void TAngular::Draw(std::uint8_t target, std::uint8_t direct) {
  const TShapeDrawArgs args = DimensionDrawArgs(target);
  ExtensionLine1.Draw(args);
  ExtensionLine2.Draw(args);
  ValueText.Draw(args, direct);
  Arc1.Draw(args);
  Arc2.Draw(args);
  Arrow1.Draw(target);
  Arrow2.Draw(target);
  if (ShowsConstruction()) {
    ConstructionArc.Draw(args);
    ConstructionLine1.Draw(args);
    ConstructionLine2.Draw(args);
  }
}

// Covers the same parts as Draw, under the same condition for the construction parts. The two
// methods should be changed together, so that what is drawn is also refreshed.
void TAngular::RefreshScreenArea(std::int32_t clientHeight) {
  ExtensionLine1.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  ExtensionLine2.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  ValueText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Arc1.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Arc2.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  Arrow1.RefreshScreenArea(clientHeight);
  Arrow2.RefreshScreenArea(clientHeight);
  if (ShowsConstruction()) {
    ConstructionArc.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
    ConstructionLine1.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
    ConstructionLine2.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
  }
}

}  // namespace board
