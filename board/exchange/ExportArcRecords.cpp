// The arc section of the Protel/Altium writer: one "Arc" record per arc and per
// circle (a full turn), from the free primitives, the nets (their arcs, circles
// and the arc segments of their tracks), the component footprints moved onto the
// board and the arc edges of the poured copper. One counter runs over all of them.
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Angles are whole numbers with 10000 units to the degree, so a quarter turn is 900000 and this
// value is 360 degrees.
constexpr std::int32_t kArcFullTurn = 3600000;
// This default never reaches a record as things stand: ArcValues, CircleValues and SegmentValues
// each set a width of their own.
constexpr std::int32_t kNewArcWidth = 100000;

// The values of one board, net or component Arc record.
struct TArcRecordValues {
  // Both flags stay 0 for circles and track segments, whose value functions do not touch them.
  std::uint8_t Selected = 0;
  std::uint8_t Locked = 0;
  // This is the board's own layer code. It becomes the format's text only in WriteArcFields, so
  // that GetFlipLayer can still work on the code before that.
  std::int32_t Layer = 0;
  // Net IDs count from 1 here and from 0 in the file: net 1 is written as Net 0. A value below 1
  // means no net, and WriteArcRecord then leaves the field out.
  std::int32_t NetID = 0;
  std::int32_t Width = kNewArcWidth;
  TPoint Centre{0, 0};
  std::int32_t Radius = 0;
  // The default angles already make a full turn, and CircleValues relies on that by setting
  // neither of them.
  std::int32_t StartAngle = 0;
  std::int32_t EndAngle = kArcFullTurn;
};

// For a footprint's arc the centre and angles copied here are still in footprint coordinates;
// WriteArcsOfComponent must replace them, while radius, width and flags stay as copied.
TArcRecordValues ArcValues(const TPCBArc& arc) {
  TArcRecordValues v;
  v.Selected = arc.GetSelected();
  v.Locked = arc.GetLocked();
  v.Layer = arc.GetLayer();
  v.NetID = arc.GetNetID();
  v.Width = arc.GetWidth();
  v.Centre = arc.GetCenter();
  v.Radius = arc.GetRadius();
  v.StartAngle = arc.GetStartAngle();
  v.EndAngle = arc.GetEndAngle();
  return v;
}

// The format has no circle. A circle is a filled disc: it is written as a full turn
// of half its radius and as wide as its radius, which covers the disc to its centre
// (the reader takes such a turn back as a circle), with cleared flags.
TArcRecordValues CircleValues(const TPCBCircle& circle) {
  TArcRecordValues v;
  v.Layer = circle.GetLayer();
  v.NetID = circle.GetNetID();
  v.Centre = circle.GetCenter();
  // With a radius of 100000 the centre line lies at 50000 and the stroke is 100000 wide, so it
  // reaches from 0 to 100000. The division drops the half unit of an odd radius.
  v.Radius = circle.GetRadius() / 2;
  v.Width = circle.GetRadius();
  return v;
}

// The four public methods share one Counter, so the order in which they are called decides the
// INDEXFORSAVE numbers. They use the writer's database without checking it, which WriteArcs does
// beforehand.
class TArcSection {
 public:
  TArcSection(const TExportPcbToAsscii& writer, TAsciiOutput& file) : Writer(writer), File(file) {}

  void WriteBoardArcs() {
    const auto& planar = Writer.GetDatabase()->GetPlanarSystem();
    for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
      // An empty slot is skipped without using up a number, so INDEXFORSAVE has no gaps.
      if (const TPCBArc* arc = planar.GetArc(i)) WriteArcRecord(ArcValues(*arc));
    }
    for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
      if (const TPCBCircle* circle = planar.GetCircle(i)) WriteArcRecord(CircleValues(*circle));
    }
  }

  void WriteNetArcs() {
    const TNetClass* nets = AllNetsOf(*Writer.GetDatabase());
    if (nets == nullptr) return;
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) WriteArcsOfNet(nets->GetNet(i));
  }

  void WriteComponentArcs() {
    const TPCBComponentClass* components = AllComponentsOf(*Writer.GetDatabase());
    if (components == nullptr) return;
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* component = components->GetComponent(i);
      // ID 0 marks a component that is not written; its zero-based COMPONENT value would come out
      // as -1.
      if (component != nullptr && component->GetID() != 0) WriteArcsOfComponent(*component);
    }
  }

  void WritePourArcs() {
    const TSmartCopperSystem& pours = Writer.GetDatabase()->GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      // The pour is known by its position in the list, and empty slots count too: if slot 0 is
      // empty, the pour in slot 1 still gets POLYGON 1.
      if (const TSmartCopper* pour = pours.GetSmartCopper(i)) WriteArcsOfPour(i, *pour);
    }
  }

 private:
  void WriteArcsOfNet(const TSingleNet* net) {
    if (net == nullptr) return;
    // Shape kind 2 counts the net's arcs and kind 3, below, its circles; each count must go with
    // its matching getter.
    for (std::int32_t i = 0; i < net->GetShapeCount(2); ++i) {
      if (const TPCBArc* arc = net->GetArc(i)) WriteArcRecord(ArcValues(*arc));
    }
    for (std::int32_t i = 0; i < net->GetShapeCount(3); ++i) {
      if (const TPCBCircle* circle = net->GetCircle(i)) WriteArcRecord(CircleValues(*circle));
    }
    // The entry without a real net still has its arcs and circles written above, but none of its
    // track segments.
    if (net->GetNetID() <= 0) return;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      if (track == nullptr) continue;
      for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
        const TTrackSeg* seg = track->GetSeg(s);
        if (seg != nullptr && seg->GetIsArc() == 1) WriteArcRecord(SegmentValues(*seg));
      }
    }
  }

  // An arc segment of a track: its centre, the distance to its start point as the
  // radius, and the directions to its ends as angles, turned round for sense 1.
  static TArcRecordValues SegmentValues(const TTrackSeg& seg) {
    const TPoint centre = seg.GetArcCenter();
    const TPoint start = seg.GetStartPoint();
    const TPoint end = seg.GetEndPoint();
    const std::int64_t a = AngleUnits(GetAngle(centre.X, centre.Y, start.X, start.Y));
    const std::int64_t b = AngleUnits(GetAngle(centre.X, centre.Y, end.X, end.Y));
    TArcRecordValues v;
    v.Layer = seg.GetLayer();
    v.Width = seg.GetWidth();
    v.NetID = seg.GetNetID();
    v.Centre = centre;
    // The radius is measured to the start point alone; the end point contributes only its
    // direction.
    v.Radius = GetDistance(start.X, start.Y, centre.X, centre.Y);
    // For ends at 0 and 90 degrees, direction 0 gives start 0 and end 90, and any other value
    // gives start 90 and end 0. WritePourArcRecord keeps the order for direction 1 instead, so one
    // shared test would swap the angles of one kind.
    const bool clockwise = seg.GetArcDirection() == 0;
    v.StartAngle = StartAngleValue(clockwise ? a : b);
    v.EndAngle = EndAngleValue(clockwise ? b : a);
    return v;
  }

  void WriteArcsOfComponent(const TPCBComponent& component) {
    const TFootprint* footprint = component.GetFootprint();
    if (footprint == nullptr) return;
    const auto& planar = footprint->GetPlanarSystem();
    const TLayerStack& layers = Writer.GetDatabase()->GetLayerStack();
    const bool bottom = component.GetSide() == 0;
    for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) {
      const TPCBArc* arc = planar.GetArc(i);
      if (arc == nullptr) continue;
      TArcRecordValues v = ArcValues(*arc);
      // The three points are moved and the angles measured again from them, so the component's
      // placement shows up in the angles without being added separately.
      TPoint centre = MoveOntoBoard(arc->GetCenter(), component);
      TPoint start = MoveOntoBoard(arc->GetStartPoint(), component);
      TPoint end = MoveOntoBoard(arc->GetEndPoint(), component);
      std::int64_t a = AngleUnits(GetAngle(centre.X, centre.Y, start.X, start.Y));
      std::int64_t b = AngleUnits(GetAngle(centre.X, centre.Y, end.X, end.Y));
      if (bottom) {
        // Mirroring turns the arc's sense round: start and end change places.
        v.Layer = layers.GetFlipLayer(v.Layer);
        // All three points have to be mirrored before an angle is taken, or the directions would
        // mix the two sides.
        centre = MirrorAtComponent(centre, component);
        start = MirrorAtComponent(start, component);
        end = MirrorAtComponent(end, component);
        // With a mirror that flips X, an arc from 0 to 90 degrees has its start at 180 and its end
        // still at 90. Exchanged, it runs from 90 to 180, again a quarter turn; unexchanged it
        // would cover the other three quarters.
        const std::int64_t mirroredStart = AngleUnits(GetAngle(centre.X, centre.Y, start.X, start.Y));
        a = AngleUnits(GetAngle(centre.X, centre.Y, end.X, end.Y));
        b = mirroredStart;
      }
      v.Centre = centre;
      v.StartAngle = StartAngleValue(a);
      v.EndAngle = EndAngleValue(b);
      WriteComponentArcRecord(component.GetID(), v);
    }
    for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) {
      const TPCBCircle* circle = planar.GetCircle(i);
      if (circle == nullptr) continue;
      TArcRecordValues v = CircleValues(*circle);
      v.NetID = 0;
      // Only the centre needs moving and mirroring, because a full turn looks the same in either
      // sense.
      v.Centre = MoveOntoBoard(circle->GetCenter(), component);
      if (bottom) {
        v.Centre = MirrorAtComponent(v.Centre, component);
        v.Layer = layers.GetFlipLayer(v.Layer);
      }
      WriteComponentArcRecord(component.GetID(), v);
    }
  }

  void WriteArcsOfPour(std::int32_t index, const TSmartCopper& pour) {
    for (std::int32_t p = 0; p < pour.GetSmallCopperCount(); ++p) {
      const TSmallCopper* piece = pour.GetSmallCopper(p);
      if (piece == nullptr) continue;
      for (std::int32_t e = 0; e < piece->GetLineCount(); ++e) {
        const TBasicLine* element = piece->GetLine(e);
        if (element != nullptr && element->GetIsArc() == 1) WritePourArcRecord(index, *element, pour);
      }
    }
  }

  // The caller adds the owner field first, so Net or COMPONENT stands before INDEXFORSAVE. Counter
  // is only read here; Finish advances it.
  void WriteArcFields(TAsciiRecordLine& line, const TArcRecordValues& v) {
    line.AddInt("INDEXFORSAVE", Counter);
    line.Add("SELECTION", UpperFlagText(v.Selected));
    line.Add("LAYER", Writer.LayerKeyText(v.Layer));
    line.Add("LOCKED", UpperFlagText(v.Locked));
    line.AddMils("LOCATION.X", v.Centre.X);
    line.AddMils("LOCATION.Y", v.Centre.Y);
    line.AddMils("RADIUS", v.Radius);
    line.Add("STARTANGLE", RoundedAngleText(v.StartAngle));
    line.Add("ENDANGLE", RoundedAngleText(v.EndAngle));
    line.AddMils("WIDTH", v.Width);
  }

  void WriteArcRecord(const TArcRecordValues& v) {
    TAsciiRecordLine line;
    line.Start("Arc");
    if (v.NetID >= 1) line.AddInt("Net", static_cast<std::int64_t>(v.NetID) - 1);
    WriteArcFields(line, v);
    Finish(line);
  }

  void WriteComponentArcRecord(std::int32_t componentID, const TArcRecordValues& v) {
    TAsciiRecordLine line;
    line.Start("Arc");
    // The ID is widened before the subtraction so that even the lowest 32-bit value cannot
    // overflow.
    line.AddInt("COMPONENT", static_cast<std::int64_t>(componentID) - 1);
    WriteArcFields(line, v);
    Finish(line);
  }

  // A pour's arc edge keeps its exact directions: the angles are not rounded.
  void WritePourArcRecord(std::int32_t index, const TBasicLine& element, const TSmartCopper& pour) {
    const TPoint centre = element.GetCenterPoint();
    const TPoint start = element.GetStartPoint();
    const TPoint end = element.GetEndPoint();
    const double toStart = GetAngle(centre.X, centre.Y, start.X, start.Y);
    const double toEnd = GetAngle(centre.X, centre.Y, end.X, end.Y);
    const bool counterClockwise = element.GetArcDirection() == 1;
    TAsciiRecordLine line;
    line.Start("Arc");
    line.AddInt("POLYGON", index);
    line.AddInt("INDEXFORSAVE", Counter);
    line.Add("SELECTION", "FALSE");
    // Layer and width come from the pour, since its edges are drawn with the pour's track; only
    // the geometry comes from the edge.
    line.Add("LAYER", Writer.LayerKeyText(pour.GetLayer()));
    line.Add("LOCKED", "FALSE");
    line.Add("POLYGONOUTLINE", "TRUE");
    line.Add("USERROUTED", "TRUE");
    line.AddMils("LOCATION.X", centre.X);
    line.AddMils("LOCATION.Y", centre.Y);
    line.AddMils("RADIUS", element.GetRadius());
    line.Add("STARTANGLE", platform::FloatToStr(counterClockwise ? toStart : toEnd));
    line.Add("ENDANGLE", platform::FloatToStr(counterClockwise ? toEnd : toStart));
    line.AddMils("WIDTH", pour.GetTrackWidth());
    line.Add("SUBPOLYINDEX", "0");
    Finish(line);
  }

  // Each record must pass through here exactly once, after its INDEXFORSAVE was added; a second
  // call would write it twice and shift the later numbers.
  void Finish(const TAsciiRecordLine& line) {
    File.WriteLine(line);
    ++Counter;
  }

  const TExportPcbToAsscii& Writer;
  TAsciiOutput& File;
  std::int32_t Counter = 0;
};

}  // namespace

void TExportPcbToAsscii::WriteArcs(TAsciiOutput& file) {
  // TArcSection dereferences the database freely, so this test has to come before it is used.
  if (Database == nullptr) return;
  TArcSection section(*this, file);
  section.WriteBoardArcs();
  section.WriteNetArcs();
  section.WriteComponentArcs();
  section.WritePourArcs();
}

}  // namespace board
