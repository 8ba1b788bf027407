// The fill and region sections of the Protel/Altium writer: one "Fill" record per
// rectangle and one "Region" record per polygon, from the free primitives, the
// nets' copper and the component footprints moved onto the board. A fill is
// written as its two opposite corners turned back to rotation 0 and the rotation;
// a region as its vertices in board units.
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "geometry/GeoBasic.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Rotations are in ten-thousandths of a degree, so 3600000 is 360 degrees. The 64-bit type makes
// the sums built with these constants 64-bit too.
constexpr std::int64_t kFillFullTurn = 3600000;
constexpr std::int64_t kFillHalfTurn = 1800000;

// The values that fills and regions have in common, copied out of the shape so that the layer can
// be flipped for a bottom component without changing the model.
struct TShapeHead {
  std::uint8_t Selected = 0;
  std::uint8_t Locked = 0;
  std::int32_t Layer = 0;
  std::int32_t NetID = 0;
};

// Works for both rectangles and polygons, as it needs just these four getters. Their order must
// follow the fields of TShapeHead, because the braces fill it by position.
template <class Shape>
TShapeHead HeadOf(const Shape& shape) {
  return {shape.GetSelected(), shape.GetLocked(), shape.GetLayer(), shape.GetNetID()};
}

struct TFillValues {
  TShapeHead Head;
  std::int32_t Rotation = 0;
  TPoint Corner1{0, 0};
  TPoint Corner2{0, 0};
};

// Vertices is borrowed: it points at the polygon's own list or at a local buffer of moved points,
// and has to stay valid until the record is written.
struct TRegionValues {
  TShapeHead Head;
  const std::vector<TPoint>* Vertices = nullptr;
};

// "Net" for a board or net shape of a real net, "COMPONENT" for a footprint's.
void AddOwner(TAsciiRecordLine& line, const TShapeHead& head, std::int32_t componentID) {
  // IDs count from 1 and the record from 0, so component 5 is written as 4. A component takes
  // precedence over the shape's net, and a shape with neither gets no owner key.
  if (componentID != 0) line.AddInt("COMPONENT", static_cast<std::int64_t>(componentID) - 1);
  else if (head.NetID >= 1) line.AddInt("Net", static_cast<std::int64_t>(head.NetID) - 1);
}

// The rotation of a footprint rectangle on a bottom component: its own less the
// component's, half a turn on, within one turn.
std::int32_t BottomFillRotation(std::int64_t own, std::int64_t component) {
  // The full turn is added first so that the remainder is not negative for angles within one turn.
  // With own 300000 and component 900000, r is 3000000, and taking off half a turn leaves 1200000:
  // 30 less 90 plus 180 is 120 degrees.
  std::int64_t r = (own + kFillFullTurn - component) % kFillFullTurn;
  if (r <= kFillHalfTurn) r += kFillHalfTurn;
  else r -= kFillHalfTurn;
  // An r of exactly half a turn becomes a full turn above, and this remainder brings it back to 0.
  return static_cast<std::int32_t>(r % kFillFullTurn);
}

// Gathers shapes from three sources and numbers fills and regions separately. The constructor
// dereferences the writer's database, so callers must have checked it for null.
class TFillSection {
 public:
  TFillSection(const TExportPcbToAsscii& writer, TAsciiOutput& file)
      : Writer(writer), Database(*writer.GetDatabase()), File(file) {}

  // One numbering runs through the free rectangles, then the nets' copper, then the component
  // footprints. The order of the three passes therefore decides each INDEXFORSAVE.
  void WriteFills() {
    const auto& planar = Database.GetPlanarSystem();
    for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
      if (const TPCBRectangle* rect = planar.GetRectangle(i)) WriteFillRecord(FillValues(*rect), 0);
    }
    if (const TNetClass* nets = AllNetsOf(Database)) {
      for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
        const TSingleNet* net = nets->GetNet(n);
        if (net == nullptr) continue;
        // Shape kind 4 is the count that goes with GetRectangle; WriteRegions uses kind 5 with
        // GetPolygon in the same way.
        for (std::int32_t i = 0; i < net->GetShapeCount(4); ++i) {
          if (const TPCBRectangle* rect = net->GetRectangle(i)) WriteFillRecord(FillValues(*rect), 0);
        }
      }
    }
    ForEachComponent([this](const TPCBComponent& component, const auto& planar) {
      for (std::int32_t i = 0; i < planar.GetRectangleCount(); ++i) {
        if (const TPCBRectangle* rect = planar.GetRectangle(i)) {
          WriteFillRecord(MovedFillValues(*rect, component), component.GetID());
        }
      }
    });
  }

  // Visits the sources in the same order as WriteFills. Board and net polygons are passed by
  // pointer to their own vertex lists, while footprint polygons need a moved copy.
  void WriteRegions() {
    const auto& planar = Database.GetPlanarSystem();
    for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
      if (const TPCBPolygon* polygon = planar.GetPolygon(i)) {
        WriteRegionRecord({HeadOf(*polygon), &polygon->GetPoints()}, 0);
      }
    }
    if (const TNetClass* nets = AllNetsOf(Database)) {
      for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
        const TSingleNet* net = nets->GetNet(n);
        if (net == nullptr) continue;
        for (std::int32_t i = 0; i < net->GetShapeCount(5); ++i) {
          if (const TPCBPolygon* polygon = net->GetPolygon(i)) {
            WriteRegionRecord({HeadOf(*polygon), &polygon->GetPoints()}, 0);
          }
        }
      }
    }
    ForEachComponent([this](const TPCBComponent& component, const auto& planar) {
      // One buffer serves the polygons of a component. Clearing it for the next one is allowed
      // because the record that points at it has been written by then.
      std::vector<TPoint> moved;
      for (std::int32_t i = 0; i < planar.GetPolygonCount(); ++i) {
        const TPCBPolygon* polygon = planar.GetPolygon(i);
        if (polygon == nullptr) continue;
        TShapeHead head = HeadOf(*polygon);
        moved.clear();
        for (const TPoint& vertex : polygon->GetPoints()) moved.push_back(MoveOntoBoard(vertex, component));
        // Side 0 is the bottom: the layer is exchanged for its counterpart and the points, already
        // moved onto the board, are mirrored at the component.
        if (component.GetSide() == 0) {
          head.Layer = Database.GetLayerStack().GetFlipLayer(head.Layer);
          for (TPoint& vertex : moved) vertex = MirrorAtComponent(vertex, component);
        }
        WriteRegionRecord({head, &moved}, component.GetID());
      }
    });
  }

 private:
  // Every component but the placeholder, with the planar system of its footprint.
  template <class Visit>
  void ForEachComponent(Visit visit) {
    const TPCBComponentClass* components = AllComponentsOf(Database);
    if (components == nullptr) return;
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* component = components->GetComponent(i);
      // Besides marking the placeholder, ID 0 means "no component" to AddOwner, so such shapes
      // could not be written with a COMPONENT key.
      if (component == nullptr || component->GetID() == 0 || component->GetFootprint() == nullptr) continue;
      visit(*component, component->GetFootprint()->GetPlanarSystem());
    }
  }

  static TFillValues FillValues(const TPCBRectangle& rect) {
    return {HeadOf(rect), rect.GetRotation(), rect.GetCorner1(), rect.GetCorner2()};
  }

  TFillValues MovedFillValues(const TPCBRectangle& rect, const TPCBComponent& component) const {
    TFillValues v = FillValues(rect);
    v.Corner1 = MoveOntoBoard(v.Corner1, component);
    v.Corner2 = MoveOntoBoard(v.Corner2, component);
    if (component.GetSide() != 0) {
      // The sum is made in 64 bits and reduced to one turn before narrowing: 2700000 plus 1800000
      // is 4500000, which becomes 900000.
      v.Rotation = static_cast<std::int32_t>((static_cast<std::int64_t>(rect.GetRotation()) + component.GetRotation()) %
                                             kFillFullTurn);
    } else {
      // The mirrored side needs its own rotation rule, and the corners are mirrored after the
      // move, in the same order as the region vertices.
      v.Rotation = BottomFillRotation(rect.GetRotation(), component.GetRotation());
      v.Corner1 = MirrorAtComponent(v.Corner1, component);
      v.Corner2 = MirrorAtComponent(v.Corner2, component);
      v.Head.Layer = Database.GetLayerStack().GetFlipLayer(v.Head.Layer);
    }
    return v;
  }

  // The corners are turned back about their middle by the rotation, so the record
  // holds the rectangle at rotation 0 and the rotation beside it.
  void WriteFillRecord(const TFillValues& v, std::int32_t componentID) {
    const double theta = v.Rotation / 10000.0;
    // The sum is made in extended precision, so two large corners of the same sign cannot overflow
    // 32 bits. The middle is then rounded to a whole board unit.
    const std::int32_t cx = platform::ClampToInt32(
        platform::Round((static_cast<platform::Extended>(v.Corner1.X) + v.Corner2.X) / 2));
    const std::int32_t cy = platform::ClampToInt32(
        platform::Round((static_cast<platform::Extended>(v.Corner1.Y) + v.Corner2.Y) / 2));
    TPoint first{};
    TPoint second{};
    // The negative angle undoes the rotation. At 90 degrees, corners (0, 0) and (20, 10) have
    // their middle at (10, 5), and the record gets opposite corners of a box 10 wide and 20 high
    // around that middle.
    RotatePoint(&first, v.Corner1.X, v.Corner1.Y, cx, cy, -theta);
    RotatePoint(&second, v.Corner2.X, v.Corner2.Y, cx, cy, -theta);
    TAsciiRecordLine line;
    line.Start("Fill");
    AddOwner(line, v.Head, componentID);
    line.AddInt("INDEXFORSAVE", FillCounter);
    line.Add("SELECTION", UpperFlagText(v.Head.Selected));
    line.Add("LAYER", Writer.LayerKeyText(v.Head.Layer));
    line.Add("LOCKED", UpperFlagText(v.Head.Locked));
    line.AddMils("X1", first.X);
    line.AddMils("Y1", first.Y);
    line.AddMils("X2", second.X);
    line.AddMils("Y2", second.Y);
    line.Add("ROTATION", RoundedAngleText(v.Rotation));
    File.WriteLine(line);
    ++FillCounter;
  }

  void WriteRegionRecord(const TRegionValues& v, std::int32_t componentID) {
    TAsciiRecordLine line;
    line.Start("Region");
    AddOwner(line, v.Head, componentID);
    line.AddInt("INDEXFORSAVE", RegionCounter);
    line.Add("SELECTION", UpperFlagText(v.Head.Selected));
    line.Add("LOCKED", UpperFlagText(v.Head.Locked));
    line.Add("LAYER", Writer.LayerKeyText(v.Head.Layer));
    const std::vector<TPoint>& vertices = *v.Vertices;
    // The count is that of the list as it stands, and the keys run from 0: four vertices give MVX0
    // to MVX3 and MVY0 to MVY3. AddInt writes plain numbers, where a fill's corners go through
    // AddMils.
    line.AddInt("MAINCONTOURVERTEXCOUNT", static_cast<std::int64_t>(vertices.size()));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const std::string number = platform::IntToStr(static_cast<std::int64_t>(i));
      line.AddInt("MVX" + number, vertices[i].X);
      line.AddInt("MVY" + number, vertices[i].Y);
    }
    File.WriteLine(line);
    ++RegionCounter;
  }

  const TExportPcbToAsscii& Writer;
  const TBrevanDatabase& Database;
  TAsciiOutput& File;
  std::int32_t FillCounter = 0;
  std::int32_t RegionCounter = 0;
};

}  // namespace

// The null check has to come before the section object is built. The object lives for this one
// call, so the fill numbers start at 0 each time.
void TExportPcbToAsscii::WriteFills(TAsciiOutput& file) {
  if (Database == nullptr) return;
  TFillSection(*this, file).WriteFills();
}

// Uses a section object of its own, so the region numbers do not depend on whether WriteFills has
// run.
void TExportPcbToAsscii::WriteRegions(TAsciiOutput& file) {
  if (Database == nullptr) return;
  TFillSection(*this, file).WriteRegions();
}

}  // namespace board
