// The track section of the Protel/Altium writer: one "Track" record per straight
// piece, from five sources in turn (free lines; the nets' lines and straight track
// segments; footprint lines moved onto the board; straight edges of poured copper;
// the sheet rectangle of every internal plane that carries a net), all numbered by
// one counter.
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// The GetLayerType value that WritePlaneTracks looks for; layers of another type get no outline.
constexpr std::uint8_t kPlaneLayer = 3;

// Only 1 gives "True". Line and component records use this spelling for SELECTION, while their
// LOCKED value comes from UpperFlagText.
const char* MixedFlagText(std::uint8_t flag) { return flag == 1 ? "True" : "False"; }

// The values of a line, segment or component line record.
struct TTrackRecordValues {
  std::uint8_t Selected = 0;
  std::uint8_t Locked = 0;
  std::int32_t Layer = 0;
  // Read by WriteLineTrackRecord alone, which leaves out the NET key when the value is below 1.
  std::int32_t NetID = 0;
  std::int32_t Width = 0;
  TPoint Start{0, 0};
  TPoint End{0, 0};
};

// Filled by position, like the segment values in WriteTracksOfNet; both lists must follow the
// field order of TTrackRecordValues.
TTrackRecordValues LineValues(const TPCBLine& line) {
  return {line.GetSelected(), line.GetLocked(), line.GetLayer(), line.GetNetID(), line.GetWidth(),
          line.GetStartPoint(), line.GetEndPoint()};
}

class TTrackSection {
 public:
  // Needs a writer whose database is not null, which WriteTracks checks beforehand.
  TTrackSection(const TExportPcbToAsscii& writer, TAsciiOutput& file)
      : Writer(writer), Database(*writer.GetDatabase()), File(file) {}

  void WriteBoardTracks() {
    const auto& planar = Database.GetPlanarSystem();
    for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
      if (const TPCBLine* line = planar.GetLine(i)) WriteLineTrackRecord(LineValues(*line));
    }
  }

  void WriteNetTracks() {
    const TNetClass* nets = AllNetsOf(Database);
    if (nets == nullptr) return;
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
      if (const TSingleNet* net = nets->GetNet(i)) WriteTracksOfNet(*net);
    }
  }

  void WriteComponentTracks() {
    const TPCBComponentClass* components = AllComponentsOf(Database);
    if (components == nullptr) return;
    for (std::int32_t i = 0; i < components->GetComponentCount(); ++i) {
      const TPCBComponent* component = components->GetComponent(i);
      // Component 0 is passed over, since its COMPONENT value would be -1.
      if (component != nullptr && component->GetID() != 0) WriteTracksOfComponent(*component);
    }
  }

  void WritePourTracks() {
    const TSmartCopperSystem& pours = Database.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      const TSmartCopper* pour = pours.GetSmartCopper(i);
      if (pour == nullptr) continue;
      for (std::int32_t p = 0; p < pour->GetSmallCopperCount(); ++p) {
        const TSmallCopper* piece = pour->GetSmallCopper(p);
        if (piece == nullptr) continue;
        for (std::int32_t e = 0; e < piece->GetLineCount(); ++e) {
          const TBasicLine* element = piece->GetLine(e);
          if (element != nullptr && element->GetIsArc() == 0) {
            // The pour's position i becomes the POLYGON value. A null pour is skipped without
            // renumbering, so the pours after it keep their own positions, and all pieces of one
            // pour share one value.
            WritePourTrackRecord(i, element->GetStartPoint(), element->GetEndPoint(), *pour);
          }
        }
      }
    }
  }

  void WritePlaneTracks() {
    const TLayerStack& layers = Database.GetLayerStack();
    const TNetClass* nets = AllNetsOf(Database);
    // Layer codes start at 1, so the loop includes GetCount() itself.
    for (std::int32_t code = 1; code <= layers.GetCount(); ++code) {
      const TLayer* layer = layers.GetLayer(code);
      // The net count is tested here because the name of net 0 of the layer is read right below.
      if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetLayerType() != kPlaneLayer ||
          layer->GetNetCount() < 1) {
        continue;
      }
      std::string name;
      layer->GetNetName(0, name);
      // The layer knows its net by name only, so the net is looked up in the net class. Without a
      // class or a match the pointer is null, and WritePlaneOutlineTracks then writes nothing.
      const TSingleNet* net = nets != nullptr ? nets->FindNetByName(name) : nullptr;
      WritePlaneOutlineTracks(net, *layer);
    }
  }

 private:
  void WriteTracksOfNet(const TSingleNet& net) {
    for (std::int32_t i = 0; i < net.GetShapeCount(1); ++i) {
      if (const TPCBLine* line = net.GetLine(i)) WriteLineTrackRecord(LineValues(*line));
    }
    // This test comes after the loop over the lines on purpose of order: a net with ID 0 or less
    // still gets its lines written, but none of its track segments.
    if (net.GetNetID() <= 0) return;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack* track = net.GetTrack(t);
      if (track == nullptr) continue;
      for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
        const TTrackSeg* seg = track->GetSeg(s);
        if (seg == nullptr || seg->GetIsArc() != 0) continue;
        // The net written is the one stored in the segment, not the ID of the net being walked.
        WriteLineTrackRecord({seg->GetSelected(), seg->GetLocked(), seg->GetLayer(), seg->GetNetID(),
                              seg->GetWidth(), seg->GetStartPoint(), seg->GetEndPoint()});
      }
    }
  }

  void WriteTracksOfComponent(const TPCBComponent& component) {
    const TFootprint* footprint = component.GetFootprint();
    if (footprint == nullptr) return;
    const auto& planar = footprint->GetPlanarSystem();
    const bool bottom = component.GetSide() == 0;
    for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) {
      const TPCBLine* line = planar.GetLine(i);
      if (line == nullptr) continue;
      TTrackRecordValues v = LineValues(*line);
      // Both ends are moved onto the board before either is mirrored, since MirrorAtComponent is
      // given board coordinates. The width is carried over as it is.
      v.Start = MoveOntoBoard(v.Start, component);
      v.End = MoveOntoBoard(v.End, component);
      if (bottom) {
        v.Start = MirrorAtComponent(v.Start, component);
        v.End = MirrorAtComponent(v.End, component);
        // The layer has to change sides together with the points, or a bottom component's lines
        // would be written on the layer its footprint was drawn for.
        v.Layer = Database.GetLayerStack().GetFlipLayer(v.Layer);
      }
      WriteComponentTrackRecord(component.GetID(), v);
    }
  }

  // The sides are written only for a plane whose first net exists and is a real net.
  void WritePlaneOutlineTracks(const TSingleNet* net, const TLayer& layer) {
    if (net == nullptr || net->GetNetID() == 0) return;
    const TPCBBoardOption& option = Database.GetBoardOption();
    const std::int32_t x0 = option.GetAreaX();
    const std::int32_t y0 = option.GetAreaY();
    // Origin and size are added in 64 bits and then clamped: 2000000000 + 1000000000 is held at
    // 2147483647 instead of overflowing.
    const std::int32_t x1 = platform::ClampToInt32(static_cast<std::int64_t>(x0) + option.GetAreaWidth());
    const std::int32_t y1 = platform::ClampToInt32(static_cast<std::int64_t>(y0) + option.GetAreaHeight());
    // The four sides run round the sheet, each starting where the one before ended. A sheet at (0,
    // 0) of 100 by 50 gives (0, 0) to (100, 0), to (100, 50), to (0, 50) and back to (0, 0).
    WritePlaneTrackRecord(layer, {x0, y0}, {x1, y0});
    WritePlaneTrackRecord(layer, {x1, y0}, {x1, y1});
    WritePlaneTrackRecord(layer, {x1, y1}, {x0, y1});
    WritePlaneTrackRecord(layer, {x0, y1}, {x0, y0});
  }

  // Adds the fields common to line and component records. It comes after the caller's own NET or
  // COMPONENT key, and it reads the counter without raising it; Finish does that.
  void AddLineFields(TAsciiRecordLine& line, const TTrackRecordValues& v) {
    line.AddInt("INDEXFORSAVE", Counter);
    line.Add("SELECTION", MixedFlagText(v.Selected));
    line.Add("LAYER", Writer.LayerKeyText(v.Layer));
    line.Add("LOCKED", UpperFlagText(v.Locked));
    line.AddMils("X1", v.Start.X);
    line.AddMils("Y1", v.Start.Y);
    line.AddMils("X2", v.End.X);
    line.AddMils("Y2", v.End.Y);
    line.AddMils("WIDTH", v.Width);
  }

  void WriteLineTrackRecord(const TTrackRecordValues& v) {
    TAsciiRecordLine line;
    line.Start("Track");
    // Net IDs are written one lower: net 1 becomes NET 0, and an ID below 1 leaves the key out.
    if (v.NetID >= 1) line.AddInt("NET", static_cast<std::int64_t>(v.NetID) - 1);
    AddLineFields(line, v);
    Finish(line);
  }

  // The NetID among the values is not used here; a component's line is tied to its component and
  // carries no NET key.
  void WriteComponentTrackRecord(std::int32_t componentID, const TTrackRecordValues& v) {
    TAsciiRecordLine line;
    line.Start("Track");
    line.AddInt("COMPONENT", static_cast<std::int64_t>(componentID) - 1);
    AddLineFields(line, v);
    Finish(line);
  }

  // Pour edges and plane sides share these leading keys and differ in two: a pour passes its index
  // and POLYGONOUTLINE TRUE, a plane passes polygon 0 and FALSE. The caller must add the ends and
  // the width afterwards.
  void AddOutlineHead(TAsciiRecordLine& line, std::int32_t polygon, std::int32_t layer, bool pourEdge) {
    line.Start("Track");
    line.AddInt("POLYGON", polygon);
    line.AddInt("INDEXFORSAVE", Counter);
    line.Add("SELECTION", "FALSE");
    line.Add("LAYER", Writer.LayerKeyText(layer));
    line.Add("LOCKED", "FALSE");
    line.Add("POLYGONOUTLINE", pourEdge ? "TRUE" : "FALSE");
    line.Add("USERROUTED", "TRUE");
  }

  static void AddEnds(TAsciiRecordLine& line, TPoint start, TPoint end) {
    line.AddMils("X1", start.X);
    line.AddMils("Y1", start.Y);
    line.AddMils("X2", end.X);
    line.AddMils("Y2", end.Y);
  }

  void WritePourTrackRecord(std::int32_t index, TPoint start, TPoint end, const TSmartCopper& pour) {
    TAsciiRecordLine line;
    AddOutlineHead(line, index, pour.GetLayer(), true);
    AddEnds(line, start, end);
    line.AddMils("WIDTH", pour.GetTrackWidth());
    line.Add("SUBPOLYINDEX", "0");
    Finish(line);
  }

  void WritePlaneTrackRecord(const TLayer& layer, TPoint start, TPoint end) {
    TAsciiRecordLine line;
    AddOutlineHead(line, 0, layer.GetCode(), false);
    AddEnds(line, start, end);
    // The width of a plane side is the fixed number 10 with the writer's unit text behind it, not
    // a measure taken from the board.
    line.Add("WIDTH", "10" + Writer.GetUnitText());
    Finish(line);
  }

  // Every record of this section ends here. Raising the counter right after the write keeps
  // INDEXFORSAVE free of gaps and repeats, so a new kind of record must finish here too.
  void Finish(const TAsciiRecordLine& line) {
    File.WriteLine(line);
    ++Counter;
  }

  const TExportPcbToAsscii& Writer;
  const TBrevanDatabase& Database;
  TAsciiOutput& File;
  std::int32_t Counter = 0;
};

}  // namespace

void TExportPcbToAsscii::WriteTracks(TAsciiOutput& file) {
  if (Database == nullptr) return;
  // The section lives for one call, so numbering restarts at 0 with each export, and the order of
  // the calls below decides which number a track gets.
  TTrackSection section(*this, file);
  section.WriteBoardTracks();
  section.WriteNetTracks();
  section.WriteComponentTracks();
  section.WritePourTracks();
  section.WritePlaneTracks();
}

}  // namespace board
