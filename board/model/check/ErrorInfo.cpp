/*
 * Turns one rule violation into message text, answers whether it concerns a given board object,
 * and shows it by drawing a marker or flagging the objects. The record points at up to two
 * participants through typed slots, and an empty slot is skipped or writes nothing. Kind, values,
 * layer, unit and slots must be filled in before BuildText or BuildNetText runs, because the text
 * is composed once from what they hold then. The Involves overloads compare ids or net numbers
 * instead of pointers, so an equal copy of an object matches too.
 */
#include "board/model/check/ErrorInfo.h"

#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Upper limit in bytes, not characters, for the stored file name and folder.
constexpr std::size_t kShortTextBytes = 255;
// In board units, 10000 to the mil, so the circle keeps its size relative to the board and grows
// with the zoom.
constexpr std::int32_t kMarkerRadius = 200000;  // 20 mil

// A value as the message shows it: rounded to 1/factor of the display unit
// (halves to even), shortest general form, the unit right after it.
std::string Number(std::int32_t v, const TErrorUnit& unit) {
  // Dividing in Extended keeps the fraction that integer division would drop. With Scale 10000 and
  // Factor 100, 123456 becomes 12.3456 and then 1234.56; it is rounded to 1235 and divided back to
  // 12.35 before the unit text is appended.
  const platform::Extended shown = static_cast<platform::Extended>(v) / unit.Scale * unit.Factor;
  const platform::Extended rounded = static_cast<platform::Extended>(platform::Round(shown));
  return platform::FloatToStr(rounded / unit.Factor) + unit.Text;
}

std::string Pt(TPoint p, const TErrorUnit& unit) {
  return "(" + Number(p.X, unit) + "," + Number(p.Y, unit) + ")";
}

std::string TwoPoints(TPoint a, TPoint b, const TErrorUnit& unit) {
  return "[" + Pt(a, unit) + "," + Pt(b, unit) + "]";
}

// Reference texts of the objects; a missing object writes nothing.
std::string SegText(const TTrackSeg* s, const TErrorUnit& unit) {
  return s != nullptr ? TwoPoints(s->GetStartPoint(), s->GetEndPoint(), unit) : std::string();
}
std::string LineText(const TPCBLine* l, const TErrorUnit& unit) {
  return l != nullptr ? TwoPoints(l->GetStartPoint(), l->GetEndPoint(), unit) : std::string();
}
std::string RectText(const TPCBRectangle* r, const TErrorUnit& unit) {
  // Corners 1 and 3 are taken as the pair that describes the rectangle, while RectPt names it by
  // corner 1 alone.
  return r != nullptr ? TwoPoints(r->GetCorner1(), r->GetCorner3(), unit) : std::string();
}
std::string PadPt(const TElecPad* p, const TErrorUnit& unit) {
  return p != nullptr ? Pt(p->GetPosition(), unit) : std::string();
}
std::string PadName(const TElecPad* p) { return p != nullptr ? p->GetPadName() : std::string(); }
std::string ViaPt(const TElecVia* v, const TErrorUnit& unit) {
  return v != nullptr ? Pt(v->GetPosition(), unit) : std::string();
}
std::string ViaName(const TElecVia* v) { return v != nullptr ? v->GetStyleName() : std::string(); }
std::string ArcPt(const TPCBArc* a, const TErrorUnit& unit) {
  return a != nullptr ? Pt(a->GetCenter(), unit) : std::string();
}
std::string CirclePt(const TPCBCircle* c, const TErrorUnit& unit) {
  return c != nullptr ? Pt(c->GetCenter(), unit) : std::string();
}
std::string RectPt(const TPCBRectangle* r, const TErrorUnit& unit) {
  return r != nullptr ? Pt(r->GetCorner1(), unit) : std::string();
}
// A polygon's first vertex; without a polygon, the first vertex of the pour's outline.
std::string PolygonPt(const TPCBPolygon* p, TSmartCopper* pour, const TErrorUnit& unit) {
  // A polygon that is present but has no points gives empty text; the pour is consulted only when
  // the polygon pointer itself is null.
  if (p != nullptr) return !p->GetPoints().empty() ? Pt(p->GetPoints().front(), unit) : std::string();
  // GetLine(0) below needs at least one outline line, so an outline without lines ends here. The
  // outline pointer itself is not tested and has to exist for every pour passed in.
  if (pour == nullptr || pour->GetOutLine()->GetLineCount() == 0) return std::string();
  return Pt(pour->GetOutLine()->GetLine(0)->GetStartPoint(), unit);
}
std::string ComponentPt(const TPCBComponent* c, const TErrorUnit& unit) {
  return c != nullptr ? Pt(c->GetPosition(), unit) : std::string();
}
std::string Designator(const TPCBComponent* c) {
  return c != nullptr ? c->GetDesignator().GetText() : std::string();
}

// Matches by net alone, so any object of that net counts, not just the one the slot points at. An
// empty slot matches nothing.
template <class Object>
bool SameNet(const Object* slot, std::int32_t netID) {
  return slot != nullptr && slot->GetNetID() == netID;
}

// Identity of a segment or via is the triple of net, track id and sequence number; all three must
// agree. Only the slot is tested for null, so callers check the object first.
template <class Figure>
bool SameFigure(const Figure* slot, const Figure* object) {
  return slot != nullptr && slot->GetNetID() == object->GetNetID() && slot->GetTrackID() == object->GetTrackID() &&
         slot->GetSeqNo() == object->GetSeqNo();
}

}  // namespace

// The scale serves twice: as the divisor in Number and as the key by which the database supplies
// the rounding factor and unit text. Setting Scale by hand without the other two would make the
// printed numbers and their unit disagree.
TErrorUnit ErrorUnitOfScale(std::int32_t scale) {
  TErrorUnit unit;
  unit.Scale = scale;
  TBrevanDatabase::GetUnitNameAndRounding(scale, unit.Factor, unit.Text);
  return unit;
}

void TErrorInfo::SetFileName(const std::string& name) { FileName = platform::CutShortText(name, kShortTextBytes); }

void TErrorInfo::SetFolder(const std::string& folder) { Folder = platform::CutShortText(folder, kShortTextBytes); }

// Kind selects the group and subType the sentence within it, so the same subType means different
// things per kind: 3 is segment to segment for a segment, pad to pad for a pad. An unknown
// combination leaves Message empty, replacing any earlier text, yet still sets Severity. A new
// case must use the slots that the code reporting the violation fills.
void TErrorInfo::BuildText(std::int32_t subType) {
  const TErrorUnit& u = Unit;
  // Formatted as a length up front for nearly all cases; a case whose Value is not a length has to
  // format it itself.
  const std::string v = Number(Value, u);
  const std::string l = platform::IntToStr(Layer);
  std::string m;
  switch (Kind) {
    case kErrorSegment: {
      const std::string seg = "TrackSeg:" + SegText(Segment1, u);
      switch (subType) {
        case 1: m = seg + " LayerCode" + l + "Has not in Routing Layer"; break;
        // The permitted width is a range, so Value is its lower end and MaxValue its upper end.
        case 2: m = seg + "Width Has Not in  Between " + v + "-" + Number(MaxValue, u); break;
        case 3: m = seg + "TrackSeg:" + SegText(Segment2, u) + "Between Distance Less  than " + v + "at " + l + "Layer"; break;
        case 4: m = seg + "Between  To BoardOutLine Distance Less  than " + v + "at" + l + "Layer"; break;
        case 5: m = seg + "With " + "CopperLine:" + LineText(Line2, u) + "Less  than" + v; break;
        case 6: m = seg + "With " + "CopperCircle:" + CirclePt(Circle2, u) + "Distance Less  than " + v; break;
        case 7: m = seg + " With " + "CopperArc:" + ArcPt(Arc2, u) + "Distance Less  than " + v; break;
        case 8: m = seg + " With " + "CopperRectangle:" + RectPt(Rectangle2, u) + "Distance Less  than " + v; break;
        case 9: m = seg + "And " + "CopperPolygon:" + PolygonPt(Polygon2, Pour2, u) + "Between Distance Less  than " + v; break;
        case 10: m = seg + " is on no net"; break;
        default: break;
      }
      break;
    }
    case kErrorPad: {
      const std::string pad = "Pad:" + PadName(Pad1) + PadPt(Pad1, u);
      switch (subType) {
        case 1: m = pad + "TrackSeg:" + SegText(Segment2, u) + "Between Distance Less  than " + v + "at" + l + "layer"; break;
        case 2:
          m = pad + "Via:" + ViaName(Via2) + ViaPt(Via2, u) + "Between Distance Less than" + v + "at" + l + "layer";
          break;
        case 3:
          m = pad + "Pad:" + PadName(Pad2) + PadPt(Pad2, u) + "Between Distance Less Than " + v + " at " + l + "layer";
          break;
        case 8:
          m = pad + "TrackSeg:" + SegText(Segment2, u) + "Between Distance Less than " + v +
              " And Not accord With SMDToCorner";
          break;
        case 9:
          // Value is a ratio in ten-thousandths here, not a length, so it bypasses Number and the
          // display unit: 2500 gives 0.25 and prints as 25%.
          m = pad + "TrackSeg:" + SegText(Segment2, u) + "Between Distance Less than " +
              platform::FloatToStr(static_cast<platform::Extended>(Value) / 10000 * 100) + "%" +
              " And Not accord With SMDToNeckDown";
          break;
        case 10:
          m = pad + "Between To BoardOutLine  Distance Less than " +
              platform::FloatToStr(static_cast<platform::Extended>(Value) / 10000);
          break;
        case 11: m = pad + "And " + "CopperLine:" + LineText(Line2, u) + "Between Distance Less than " + v; break;
        case 12: m = pad + " And " + "CopperCircle:" + CirclePt(Circle2, u) + "Between Distance Less than" + v; break;
        case 13: m = pad + " And " + "CopperArc:" + ArcPt(Arc2, u) + "Between Distance Less than" + v; break;
        case 14: m = pad + " And " + "CopperRectangle:" + RectPt(Rectangle2, u) + "Between Distance Less than" + v; break;
        case 15: m = pad + " And " + "CopperPolygon:" + PolygonPt(Polygon2, Pour2, u) + "Between Distance Less than" + v; break;
        default: break;
      }
      break;
    }
    case kErrorVia: {
      const std::string via = "Via:" + ViaName(Via1) + ViaPt(Via1, u);
      switch (subType) {
        case 1: m = std::string("this  ") + "Via:" + ViaPt(Via1, u) + "Is  not StandBy In This  Net"; break;
        case 2: m = via + "TrackSeg:" + SegText(Segment2, u) + "Between Distance Less Than " + v + "at" + l + "layer"; break;
        case 3:
          m = via + "Via:" + ViaName(Via2) + ViaPt(Via2, u) + "Between Distance Less Than" + v + "at" + l + "layer";
          break;
        case 4: m = via + "Between To BoardOutLine  Distance Less Than+" + v; break;
        case 5: m = via + " And " + "CopperLine:" + LineText(Line2, u) + "Between Distance Less Than " + v; break;
        case 6: m = via + " And " + "CopperCircle:" + CirclePt(Circle2, u) + "Between Distance Less Than " + v; break;
        case 7: m = via + "And " + "CopperArc:" + ArcPt(Arc2, u) + "Between Distance Less Than " + v; break;
        case 8: m = via + " And " + "CopperRectangle:" + RectPt(Rectangle2, u) + "Between Distance Less Than " + v; break;
        case 9: m = via + " And " + "CopperPolygon:" + PolygonPt(Polygon2, Pour2, u) + "Between Distance Less Than " + v; break;
        case 10: m = via + " is on no net"; break;
        default: break;
      }
      break;
    }
    case kErrorComponent: {
      const std::string c = "Component:" + Designator(Component1) + ComponentPt(Component1, u);
      if (subType == 1)
        m = c + "Component:" + Designator(Component2) + ComponentPt(Component2, u) + "Between Distance Less than  " + v;
      else if (subType == 2)
        m = c + "Between To BoardOutLine Distance Less than " + v;
      break;
    }
    case kErrorArc:
    case kErrorLine:
    case kErrorRectangle:
    case kErrorPolygon:
    case kErrorCircle: {
      // The partner of a primitive pair, by its kind.
      std::string x;
      // The first filled slot wins, in the order line, arc, circle, rectangle, polygon or pour.
      // Only one second slot should therefore be set, or the later ones go unnamed.
      if (Line2 != nullptr)
        x = "CopperLine" + LineText(Line2, u);
      else if (Arc2 != nullptr)
        x = "CopperArc[" + ArcPt(Arc2, u) + "]";
      else if (Circle2 != nullptr)
        x = "CopperCircle[" + CirclePt(Circle2, u) + "]";
      else if (Rectangle2 != nullptr)
        x = "CopperRectangle" + RectText(Rectangle2, u);
      else if (Polygon2 != nullptr || Pour2 != nullptr)
        x = "CopperPolygon" + PolygonPt(Polygon2, Pour2, u);
      // Leaves the outer switch with m still empty. Past this point subType 1 is a pair and 2 is
      // the distance to the board outline, where x is not used.
      if (subType != 1 && subType != 2) break;
      const bool pair = subType == 1;
      // Kind is already one of the five copper kinds here, so default can only be the circle. The
      // breaks inside leave just this inner switch.
      switch (Kind) {
        case kErrorArc:
          m = "CopperArc" + ArcPt(Arc1, u) +
              (pair ? " and " + x + "Between Distance Less Than " : "Between To BoardOutLine  Distance Less than ") + v;
          break;
        case kErrorLine:
          m = "CopperLine" + LineText(Line1, u) +
              (pair ? " And " + x + "Between Distance Less than  " : "Between To BoardOutLine Distance Less Than ") + v;
          break;
        case kErrorRectangle:
          m = "CopperRectangle" + RectText(Rectangle1, u) +
              (pair ? "And " + x + "Between Distance Less than  " : "Between To BoardOutLine Distance Less than ") + v;
          break;
        case kErrorPolygon:
          m = "CopperPolygon" + PolygonPt(Polygon1, Pour1, u) +
              (pair ? " And " + x + "Between Distance Less than  " : "Between To BoardOutline Less than ") + v;
          break;
        default:
          m = "CopperCircle" + CirclePt(Circle1, u) +
              (pair ? " And " + x + "Between Distance Less than  " : "Between To BoardOutLine  Distance Less than ") + v;
          break;
      }
      break;
    }
    default:
      break;
  }
  Message = std::move(m);
  Severity = "Error";
}

// Complements BuildText, which has no sentence for unrouted nets and would blank the message.
// Other kinds and subtypes return with Message and Severity untouched. The track only decides
// whether there is text; the net name comes from the caller.
void TErrorInfo::BuildNetText(std::int32_t subType, const std::string& netName) {
  if (Kind != kErrorUnrouted || subType != 1) return;
  Severity = "Error";
  Message = Track != nullptr ? "Net " + netName + " Has Not Routed" : std::string();
}

// Components are compared by id in either slot, so the order in which the pair was reported does
// not matter.
bool TErrorInfo::Involves(const TPCBComponent* object) const {
  if (object == nullptr) return false;
  return (Component1 != nullptr && Component1->GetID() == object->GetID()) ||
         (Component2 != nullptr && Component2->GetID() == object->GetID());
}

// Any track of the reported net matches, whatever its track id.
bool TErrorInfo::Involves(const TTrack* object) const {
  return object != nullptr && SameNet(Track, object->GetNetID());
}

// Unlike the other overloads, the slots are passed on without a null test, which leaves an empty
// slot to IsSamePad.
bool TErrorInfo::Involves(const TElecPad* object) const {
  return object != nullptr && (object->IsSamePad(Pad1) || object->IsSamePad(Pad2));
}

bool TErrorInfo::Involves(const TElecVia* object) const {
  return object != nullptr && (SameFigure(Via1, object) || SameFigure(Via2, object));
}

bool TErrorInfo::Involves(const TTrackSeg* object) const {
  return object != nullptr && (SameFigure(Segment1, object) || SameFigure(Segment2, object));
}

// Copper shapes, from here to the rectangle overload, match by net, so one error can involve
// several shapes of the same net.
bool TErrorInfo::Involves(const TPCBLine* object) const {
  return object != nullptr && (SameNet(Line1, object->GetNetID()) || SameNet(Line2, object->GetNetID()));
}

bool TErrorInfo::Involves(const TPCBArc* object) const {
  return object != nullptr && (SameNet(Arc1, object->GetNetID()) || SameNet(Arc2, object->GetNetID()));
}

bool TErrorInfo::Involves(const TPCBCircle* object) const {
  return object != nullptr && (SameNet(Circle1, object->GetNetID()) || SameNet(Circle2, object->GetNetID()));
}

bool TErrorInfo::Involves(const TPCBPolygon* object) const {
  return object != nullptr && (SameNet(Polygon1, object->GetNetID()) || SameNet(Polygon2, object->GetNetID()));
}

bool TErrorInfo::Involves(const TPCBRectangle* object) const {
  return object != nullptr &&
         (SameNet(Rectangle1, object->GetNetID()) || SameNet(Rectangle2, object->GetNetID()));
}

// Draws on the canvas and view of the shared drawing context, and does nothing when either is
// missing. The given colour is used only when useColour is exactly 1; otherwise the colour set's
// marker colour applies, or 0 without a colour set.
void TErrorInfo::DrawMarker(TColorValue colour, std::uint8_t useColour) const {
  platform::Canvas* canvas = DrawingContext.CurrentCanvas;
  const TSchPCBView* view = DrawingContext.CurrentView;
  if (canvas == nullptr || view == nullptr) return;
  // The canvas is shared with other drawing, so the four settings changed below are saved here and
  // put back at the end. A further setting changed in this method needs the same treatment, and no
  // return may come in between.
  const auto brushStyle = canvas->GetBrushStyle();
  const auto penColor = canvas->GetPenColor();
  const auto penStyle = canvas->GetPenStyle();
  const auto penWidth = canvas->GetPenWidth();
  TColorValue drawn = colour;
  if (useColour != 1) drawn = DrawingContext.CurrentColors != nullptr ? DrawingContext.CurrentColors->GetDRCErrorMarkersColor() : 0;
  // A clear brush leaves the circle unfilled, so the objects under the marker stay visible.
  canvas->SetBrushStyle(platform::BrushStyle::Clear);
  canvas->SetPenStyle(platform::PenStyle::Solid);
  canvas->SetPenWidth(1);
  canvas->SetPenColor(ToCanvasColor(drawn));
  const platform::CanvasPoint c = WorldToPixel(*view, Marker.X, Marker.Y);
  // The radius follows the zoom: if 10000 units cover 2 pixels, it is 40 and the circle's box is
  // 80 pixels wide. Clamping keeps a very large length within 32 bits.
  const std::int32_t r = platform::ClampToInt32(view->ToScreenLength(kMarkerRadius));
  canvas->Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
  canvas->SetBrushStyle(brushStyle);
  canvas->SetPenColor(penColor);
  canvas->SetPenStyle(penStyle);
  canvas->SetPenWidth(penWidth);
}

// Const applies to the record only; the live board objects it points at are changed. Marks are set
// and never cleared here, so resetting them is up to the caller.
void TErrorInfo::MarkObjects() const {
  // Generic because the slots have unrelated types that share only SetErrorMark; empty slots are
  // passed over.
  auto mark = [](auto* object) {
    if (object != nullptr) object->SetErrorMark(1);
  };
  if (Track != nullptr) Track->SetErrorMark(1);
  // Components carry their flag through SetViolation instead of SetErrorMark, so they cannot go
  // through the lambda.
  if (Component1 != nullptr) Component1->SetViolation(1);
  if (Component2 != nullptr) Component2->SetViolation(1);
  mark(Pad1);
  mark(Pad2);
  mark(Via1);
  mark(Via2);
  mark(Segment1);
  mark(Segment2);
  mark(Line1);
  mark(Arc1);
  mark(Polygon1);
  mark(Rectangle1);
  mark(Circle1);
  mark(Line2);
  mark(Arc2);
  mark(Polygon2);
  mark(Rectangle2);
  mark(Circle2);
}

}  // namespace board
