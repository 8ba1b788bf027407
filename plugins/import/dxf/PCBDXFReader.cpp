/*
 * Turns a DXF drawing into board primitives, in one pass over its code/value pairs. ReadFile looks
 * for section names and hands each section to its own reader; ReadEntity then picks the entity
 * reader, which gathers groups into locals and gives the finished shape to Fill. The scaling in
 * Header and the names in LayerLookup are shared state, so the sections that fill them must come
 * before the geometry that uses them. Blocks are collected first, INSERT entities mark and
 * position them, and the placing happens when ENTITIES ends.
 */
#include "plugins/import/dxf/PCBDXFReader.h"

#include <cmath>

#include "platform/CodePage936.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace dxfimport {

TPCBDXFReader::TPCBDXFReader(const std::string& fileName, TDXFProgress* progress)
    : File(std::make_unique<TDXF_FileRead>(fileName, progress, 20)) {}

TPCBDXFReader::~TPCBDXFReader() = default;

// Guards the loops that wait for ENDSEC, ENDTAB or ENDBLK. Only the marker ends those loops, so a
// drawing cut before it has to leave by this exception.
void TPCBDXFReader::RequireMore() const {
  if (File->AtEnd()) throw TDXFImportError(std::string(messages::kTruncated));
}

std::int32_t TPCBDXFReader::ConvertValue(std::int32_t kind, platform::Extended value) {
  switch (kind) {
    case 0:
    case 4: {
      std::int32_t result = 0;
      // The scale depends on Header, so a length converted before the HEADER section is read uses
      // its initial values.
      if (FitInt32(ScaleLength(value, Header, ReducedScale == 1), result)) return result;
      // Too large for board units: the export reads the drawing again at 1/100;
      // what is still too large then is refused.
      if (Rereading) throw TDXFImportError(std::string(messages::kTooLarge));
      // Lengths converted after this point in the same pass use the reduced scale while earlier
      // ones did not, so the primitives of this pass do not fit together. The pass still runs to
      // its end, and the caller learns of it through GetReducedScale.
      ReducedScale = 1;
      return 0;
    }
    case 1: return DegreesValue(value);
    case 2: return RadiansValue(value);
    default: return 0;
  }
}

// The 0 for an unknown name is also the index of the first layer, so a primitive on an undeclared
// layer is filed there. Both this lookup and ReadTables fold the name; the two must keep using the
// same folding.
std::int32_t TPCBDXFReader::LayerIndex(const std::string& name) const {
  const auto found = LayerLookup.find(platform::FoldedText(name));
  return found != LayerLookup.end() ? found->second : 0;
}

// DXF uses negative weights as markers (-1 by layer, -2 by block, -3 default) rather than as
// widths, so they must not reach the length conversion.
std::int32_t TPCBDXFReader::LineWeight() {
  const platform::Extended weight = File->NumberValue();
  return weight >= 0 ? ConvertValue(0, weight) : 0;
}

// Works once per reader: File is released on every normal return, so a second reading needs a new
// TPCBDXFReader. The layers vector must outlive the call's use of it, since indices are taken from
// its size while names are appended.
bool TPCBDXFReader::ReadFile(board::TPCBPlanarSystem& planar, std::vector<std::string>& layers) {
  Fill = std::make_unique<TPCBEntityFill>(&planar);
  Layers = &layers;
  for (;;) {
    File->ReadPair();
    if (File->Is("2", "HEADER")) {
      if (!ReadHeader()) {
        platform::ShowMessageBox(kHeaderRefused, {}, platform::MsgIcon::None, platform::MsgButtons::OK);
        File.reset();
        return false;
      }
    } else if (File->Is("2", "TABLES")) {
      ReadTables();
    } else if (File->Is("2", "BLOCKS")) {
      ReadBlocks();
    } else if (File->Is("2", "ENTITIES")) {
      ReadEntities();
    }
    // Tested after the section readers, on whatever pair they left current, and the only normal
    // way out of the loop once the header is accepted.
    if (File->Is("0", "EOF")) {
      // A drawing cut anywhere, also in a section not read, is refused whole.
      if (File->AtEnd() && !File->CleanEnd()) throw TDXFImportError(std::string(messages::kTruncated));
      File.reset();
      return true;
    }
  }
}

bool TPCBDXFReader::ReadHeader() { return ReadDXFHeader(*File, Header); }

// Two nested searches: the outer one walks the section to a TABLE named LAYER, the inner one walks
// that table's entries up to ENDTAB. Other tables are passed over pair by pair.
void TPCBDXFReader::ReadTables() {
  while (!File->Is("0", "ENDSEC")) {
    RequireMore();
    File->ReadPair();
    if (!File->Is("0", "TABLE")) continue;
    File->ReadPair();
    if (!File->Is("2", "LAYER")) continue;
    while (!File->Is("0", "ENDTAB")) {
      RequireMore();
      if (!File->Is("0", "LAYER")) {
        File->ReadPair();
        continue;
      }
      // Stops on the next "0" pair without consuming it, so the enclosing loop can see whether
      // another LAYER or ENDTAB follows.
      for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
        if (!File->IsCode("2")) continue;
        const std::string name = File->GetValue();
        // emplace keeps the first index of a repeated name, while the name is still appended below
        // so that list positions and indices stay in step. With an empty list, "Top", "TOP", "Bot"
        // gives three entries, and the lookup holds 0 for the first two and 2 for the last.
        LayerLookup.emplace(platform::FoldedText(name), static_cast<std::int32_t>(Layers->size()));
        Layers->push_back(name);
      }
    }
  }
}

// The result tells the caller who moves on. After true the entity reader has already advanced to
// the next "0" pair, and another ReadPair would lose that entity; after false nothing was consumed
// and the caller must step itself. INSERT is accepted only outside blocks, so a block nested in a
// block is not placed.
bool TPCBDXFReader::ReadEntity(std::int32_t target, bool insideBlock) {
  if (!File->IsCode("0")) return false;
  const std::string kind = File->GetValue();
  if (platform::SameText(kind, "LINE"))
    ReadLine(target);
  else if (platform::SameText(kind, "CIRCLE"))
    ReadCircle(target);
  else if (platform::SameText(kind, "ARC"))
    ReadArc(target);
  else if (platform::SameText(kind, "LWPOLYLINE"))
    ReadLwPolyline(target);
  else if (platform::SameText(kind, "POLYLINE"))
    ReadPolyline(target);
  else if (platform::SameText(kind, "TEXT"))
    ReadText(target);
  else if (platform::SameText(kind, "SOLID"))
    ReadSolid(target);
  else if (!insideBlock && platform::SameText(kind, "INSERT"))
    ReadInsert();
  else
    return false;
  return true;
}

void TPCBDXFReader::ReadBlocks() {
  while (!File->Is("0", "ENDSEC")) {
    RequireMore();
    File->ReadPair();
    if (!File->Is("0", "BLOCK")) continue;
    // The block's own groups come before its first entity; only there does a "2"
    // name the block. A "2" among the skipped groups of an entity kind not read
    // here (a nested INSERT's block, an attribute's tag) redirects nothing.
    Fill->GetBlocks().Deselect();
    bool blockHeader = true;
    File->ReadPair();
    for (;;) {
      // Checked on every round, since both the entity branch and the plain step return to the top
      // of this loop.
      RequireMore();
      if (File->Is("0", "ENDBLK")) break;
      if (File->IsCode("0")) {
        blockHeader = false;
        // The pair now current may be another entity or ENDBLK, so it goes back to the tests above
        // instead of being stepped over.
        if (ReadEntity(1, true)) continue;
      } else if (blockHeader && File->IsCode("2")) {
        Fill->SelectBlock(File->GetValue());
      }
      File->ReadPair();
    }
  }
}

void TPCBDXFReader::ReadEntities() {
  while (!File->Is("0", "ENDSEC")) {
    RequireMore();
    if (!ReadEntity(0, false)) File->ReadPair();
  }
  // ReadInsert only records which blocks are inserted and with what parameters; the placing waits
  // until the whole section has been read.
  Fill->PlaceInsertedBlocks();
}

namespace {

// Validates a colour group: a value that is no integer fails the import.
void SkipColour(const TDXF_FileRead& file) {
  // Group 62 is the indexed colour and 420 the true colour. The values are parsed and dropped,
  // because the shapes made here take a layer and no colour.
  if (file.IsCode("62") || file.IsCode("420")) file.IntegerValue();
}

}  // namespace

// The pattern shared by the entity readers: step past the entity's "0" pair, collect groups in any
// order, stop at the next "0". A group that is absent leaves its starting value, here 0, and a
// repeated one overwrites the earlier value.
void TPCBDXFReader::ReadLine(std::int32_t target) {
  std::int32_t layer = 0, width = 0;
  TPoint start{0, 0}, end{0, 0};
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "8") layer = LayerIndex(File->GetValue());
    else if (code == "10") start.X = Length();
    else if (code == "20") start.Y = Length();
    else if (code == "11") end.X = Length();
    else if (code == "21") end.Y = Length();
    else if (code == "370") width = LineWeight();
    else SkipColour(*File);
  }
  Fill->AddLine(target, start, end, layer, width);
}

void TPCBDXFReader::ReadCircle(std::int32_t target) {
  std::int32_t layer = 0, width = 0, radius = 0;
  TPoint centre{0, 0};
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "8") layer = LayerIndex(File->GetValue());
    else if (code == "10") centre.X = Length();
    else if (code == "20") centre.Y = Length();
    else if (code == "40") radius = Length();
    else if (code == "370") width = LineWeight();
    else SkipColour(*File);
  }
  // A stroke wider than the diameter leaves no hole, so the circle is filled; otherwise it is a
  // full-turn arc of 3600000 units, 360 degrees. Radius 100 with width 250 is filled (200 < 250),
  // with width 150 it is an arc. The product is taken in 64 bits because twice a large radius
  // overflows 32.
  if (2 * static_cast<std::int64_t>(radius) < width)
    Fill->AddCircle(target, centre, radius, layer);
  else
    Fill->AddArc(target, centre, radius, 0, 3600000, layer, width);
}

// Angles go through kind 1, degrees to 1/10000 degree, and the start and end are passed on in the
// order the file gives them, without sorting.
void TPCBDXFReader::ReadArc(std::int32_t target) {
  std::int32_t layer = 0, width = 0, radius = 0, start = 0, end = 0;
  TPoint centre{0, 0};
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "8") layer = LayerIndex(File->GetValue());
    else if (code == "10") centre.X = Length();
    else if (code == "20") centre.Y = Length();
    else if (code == "40") radius = Length();
    else if (code == "50") start = ConvertValue(1, File->NumberValue());
    else if (code == "51") end = ConvertValue(1, File->NumberValue());
    else if (code == "370") width = LineWeight();
    else SkipColour(*File);
  }
  Fill->AddArc(target, centre, radius, start, end, layer, width);
}

void TPCBDXFReader::ReadText(std::int32_t target) {
  // The starting height is used when group 40 is absent. It is already in board units, 2500 mil,
  // and is not scaled by the header or the reduced scale.
  std::int32_t layer = 0, height = 25000000, rotation = 0;
  std::uint8_t mirrored = 0;
  TPoint position{0, 0};
  std::string text;
  // Group 41, the width factor, is parsed only so that a value that is no number fails the import.
  // The string of group 1 is converted from code page 936 to UTF-8 before it is stored.
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "8") layer = LayerIndex(File->GetValue());
    else if (code == "10") position.X = Length();
    else if (code == "20") position.Y = Length();
    else if (code == "1") text = platform::Cp936ToUtf8(File->GetValue());
    else if (code == "40") height = ConvertValue(4, File->NumberValue());
    else if (code == "50") rotation = ConvertValue(1, File->NumberValue());
    else if (code == "41") File->NumberValue();
    else if (code == "71") mirrored = File->GetValue() == "2" ? 1 : mirrored;
    else SkipColour(*File);
  }
  Fill->AddText(target, position, text, height, rotation, mirrored, layer);
}

// The corners are passed on in file order, and any corner not given stays at the origin.
void TPCBDXFReader::ReadSolid(std::int32_t target) {
  std::int32_t layer = 0;
  TPoint corners[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "8") {
      layer = LayerIndex(File->GetValue());
    } else if (code.size() == 2 && (code[0] == '1' || code[0] == '2') && code[1] >= '0' && code[1] <= '3') {
      const std::int32_t value = Length();
      // The second digit of the code picks the corner and the first the axis: "12" sets
      // corners[2].X and "23" sets corners[3].Y. The test above limits the digit to 0..3, which
      // keeps the index inside the array.
      TPoint& corner = corners[code[1] - '0'];
      (code[0] == '1' ? corner.X : corner.Y) = value;
    } else if (code == "39") {
      // The thickness is converted for its checks alone; like any other length it can switch on
      // the reduced scale or be refused.
      Length();
    } else {
      SkipColour(*File);
    }
  }
  Fill->AddRectangle(target, corners, layer);
}

void TPCBDXFReader::ReadLwPolyline(std::int32_t target) {
  std::int32_t layer = 0, width = 0;
  bool vertexPart = false, closed = false, bulged = false;
  std::vector<TDXFVertex> vertices;
  // Lends this reader's scaling to the shared ReadVertexGroup, so vertex coordinates obey the same
  // reduced-scale rules as other lengths.
  const auto length = [this] { return Length(); };
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "8") {
      layer = LayerIndex(File->GetValue());
    } else if (code == "90") {
      vertexPart = true;  // the count is not trusted: vertices are counted as read
    } else if (!vertexPart) {
      SkipColour(*File);
    } else if (code == "70") {
      closed = File->IntegerValue() == 1;
    } else if (code == "40" || code == "43") {
      // One width serves the whole polyline, so the last of these groups read decides it.
      width = Length();
    } else if (!ReadVertexGroup(*File, code, length, vertices, bulged)) {
      SkipColour(*File);
    }
  }
  BuildPolyline(target, vertices, closed, bulged, layer, width);
}

// Reads in two stages: the groups of the POLYLINE itself, then each VERTEX entity that follows,
// all adding to one vertex list.
void TPCBDXFReader::ReadPolyline(std::int32_t target) {
  std::int32_t layer = 0, width = 0;
  bool closed = false, bulged = false;
  std::vector<TDXFVertex> vertices;
  const auto length = [this] { return Length(); };
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "70") closed = File->IntegerValue() == 1;
    else if (code == "40" || code == "43") width = Length();
    else SkipColour(*File);
  }
  // Ends at the first entity that is not a VERTEX, normally SEQEND. That pair stays current;
  // ReadEntity does not know SEQEND, so the section loop steps over it.
  while (File->Is("0", "VERTEX")) {
    for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
      const std::string code = File->GetCode();
      if (code == "8") layer = LayerIndex(File->GetValue());
      else if (!ReadVertexGroup(*File, code, length, vertices, bulged)) SkipColour(*File);
    }
  }
  BuildPolyline(target, vertices, closed, bulged, layer, width);
}

void TPCBDXFReader::BuildPolyline(std::int32_t target, const std::vector<TDXFVertex>& vertices, bool closed,
                                  bool bulged, std::int32_t layer, std::int32_t width) {
  // Every piece carries the polyline's layer and width; the closed figure is a
  // polygon (no width); the two-vertex full circle is a filled circle when the
  // width covers it.
  class TBoardPieces : public TPolylinePieces {
   public:
    TBoardPieces(TPCBEntityFill& fill, std::int32_t target, std::int32_t layer, std::int32_t width)
        : Fill(fill), Target(target), Layer(layer), Width(width) {}
    void Line(const TPoint& from, const TPoint& to) override { Fill.AddLine(Target, from, to, Layer, Width); }
    void Arc(const TBulgeArc& arc) override {
      Fill.AddArc(Target, arc.Centre, arc.Radius, arc.Start, arc.End, Layer, Width);
    }
    void FullCircle(const TPoint& centre, std::int32_t radius) override {
      if (2 * static_cast<std::int64_t>(Width) < radius)
        Fill.AddArc(Target, centre, radius, 0, 3600000, Layer, Width);
      else
        Fill.AddCircle(Target, centre, Width, Layer);
    }
    // Only the vertex points are handed on; bulge values do not reach the polygon.
    void ClosedFigure(const std::vector<TDXFVertex>& vertices) override {
      std::vector<TPoint> points;
      points.reserve(vertices.size());
      for (const TDXFVertex& vertex : vertices) points.push_back(vertex.Point);
      Fill.AddPolygon(Target, points, Layer);
    }

   private:
    TPCBEntityFill& Fill;
    std::int32_t Target, Layer, Width;
  } pieces(*Fill, target, layer, width);
  // The namespace must be written out: inside this class the plain name finds the member function,
  // which hides the shared one that splits the vertices into pieces. The pieces object borrows
  // Fill and lives only for this call.
  dxfimport::BuildPolyline(vertices, closed, bulged, pieces);
}

void TPCBDXFReader::ReadInsert() {
  std::int32_t x = 0, y = 0, z = 0;
  // Unlike x, y and z, the scale factors and the rotation are passed on as the file states them,
  // without ConvertValue.
  double scaleX = 0, scaleY = 0, scaleZ = 0, rotation = 0;
  for (File->ReadPair(); !File->IsCode("0"); File->ReadPair()) {
    const std::string code = File->GetCode();
    if (code == "2") {
      // Selecting comes first because the inserted mark and the parameters set after the loop both
      // apply to the current block.
      Fill->SelectBlock(File->GetValue());
      Fill->SetBlockInserted(1);
    } else if (code == "10") x = Length();
    else if (code == "20") y = Length();
    else if (code == "30") z = Length();
    else if (code == "41") scaleX = static_cast<double>(File->NumberValue());
    else if (code == "42") scaleY = static_cast<double>(File->NumberValue());
    else if (code == "43") scaleZ = static_cast<double>(File->NumberValue());
    else if (code == "50") rotation = static_cast<double>(File->NumberValue());
    else SkipColour(*File);
  }
  // Without a name the placement goes to the current block, as before; with no
  // block at all it is dropped.
  Fill->SetInsertParams(x, y, z, scaleX, scaleY, scaleZ, rotation);
}

}  // namespace dxfimport
