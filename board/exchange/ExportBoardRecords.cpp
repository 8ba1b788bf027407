// The board section of the Protel/Altium writer: the board options record, the
// fifteen layer-stack records and the TOGGLELAYERS record. Every line of the
// section ends with CR CR LF.
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/CodePage936.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace board {

namespace {

using platform::IntToStr;

// Kind 3 and kind 4 are both planes; only kind 4 can be reported as holding multiple nets. Kind 2
// is a mid layer.
bool IsPlaneLayerKind(std::uint8_t kind) { return kind == 3 || kind == 4; }

// The enabled layers of codes 2..47 of one family (mid layers, or planes), in
// ascending code order.
std::vector<const TLayer*> EnabledCopper(const TLayerStack& stack, bool planes) {
  std::vector<const TLayer*> layers;
  for (std::int32_t code = kFirstMidLayer; code <= kLastMidLayer; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    // Missing and disabled layers leave no gap, so index n - 1 is the n-th enabled layer of the
    // family. FileLayerName builds its numbering on this.
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    if (planes ? IsPlaneLayerKind(layer->GetLayerType()) : layer->GetLayerType() == 2) layers.push_back(layer);
  }
  return layers;
}

// A code without a layer gives an empty name, so the record still gets its NAME field.
std::string LayerName(const TLayerStack& stack, std::int32_t code) {
  const TLayer* layer = stack.GetLayer(code);
  return layer != nullptr ? layer->GetName() : std::string();
}

// The document's full path as its code page 936 form holds it: at most 255 bytes,
// never cutting a double-byte character in two.
std::string CutPath(const std::string& path) {
  std::string bytes = platform::Utf8ToCp936(path);
  // The limit counts code page bytes, not UTF-8 bytes. A path that fits is returned as it came,
  // without a round trip through the code page.
  if (bytes.size() <= 255) return path;
  std::size_t end = 0;
  while (end < bytes.size()) {
    // In code page 936 a byte from 0x81 up leads a two-byte character. If 254 bytes are taken and
    // such a character follows, 256 would exceed the limit and the cut stays at 254.
    const std::size_t step = static_cast<unsigned char>(bytes[end]) >= 0x81 ? 2 : 1;
    if (end + step > 255) break;
    end += step;
  }
  bytes.resize(end);
  return platform::Cp936ToUtf8(bytes);
}

// The sum is formed in 64 bits and then clamped, so a sheet near the edge of the coordinate range
// stops at the limit instead of wrapping to the other side.
std::int32_t Sum(std::int32_t a, std::int32_t b) { return platform::ClampToInt32(std::int64_t{a} + b); }

// The sheet rectangle as the five closed vertices of a polygon on the top layer,
// each with its eight fields: the board options record, the plane layers' Polygon
// records and the room rule's record carry it the same way.
void AddSheetVertices(TAsciiRecordLine& line, const TPCBBoardOption& option, const std::string& unit) {
  const std::int32_t x0 = option.GetAreaX();
  const std::int32_t y0 = option.GetAreaY();
  const std::int32_t x1 = Sum(x0, option.GetAreaWidth());
  const std::int32_t y1 = Sum(y0, option.GetAreaHeight());
  // The corners run round the rectangle and the fifth repeats the first: a sheet at 0,0 of 100 by
  // 50 gives (0,0), (100,0), (100,50), (0,50), (0,0).
  const std::int32_t xs[5] = {x0, x1, x1, x0, x0};
  const std::int32_t ys[5] = {y0, y0, y1, y1, y0};
  for (int i = 0; i < 5; ++i) {
    const std::string n = IntToStr(i);
    line.Add("KIND" + n, "0");
    line.AddMils("VX" + n, xs[i]);
    line.AddMils("VY" + n, ys[i]);
    line.Add("CX" + n, "0" + unit);
    line.Add("CY" + n, "0" + unit);
    line.Add("SA" + n, "0.000");
    line.Add("EA" + n, "0.000");
    line.Add("R" + n, "0" + unit);
  }
}

// The PREV or NEXT values that need no walk: "0" for code 0 and for the end of the
// chain (`end`), an empty text above the bottom layer or without a board.
bool FixedChainText(std::int32_t code, std::int32_t end, bool hasBoard, std::string& text) {
  // This test comes before the one for a missing board, so file layers without a chain code get
  // "0" in any case. It also catches the bottom layer as the end of the NEXT chain.
  if (code == 0 || code == end) {
    text = "0";
    return true;
  }
  if (code > kBottomLayer || !hasBoard) {
    text.clear();
    return true;
  }
  // On false the caller may use the database, and the code is neither 0, nor the end of its chain,
  // nor above the bottom layer.
  return false;
}

}  // namespace

// The database is used unchecked, so the caller must have made sure that there is one.
void TExportPcbToAsscii::AddSheetPolygon(TAsciiRecordLine& line) const {
  AddSheetVertices(line, Database->GetBoardOption(), GetUnitText());
}

void TExportPcbToAsscii::WriteBoardSection(TAsciiOutput& file) {
  WriteBoardOptionsRecord(file);
  // The starts are 1, 6, 11 and so on to 71, which makes fifteen records of five layers and covers
  // file layers 1 to 75 without overlap.
  for (std::int32_t first = 1; first <= 71; first += 5) WriteLayersRecord(file, first);
  WriteToggleLayersRecord(file);
}

void TExportPcbToAsscii::WriteBoardOptionsRecord(TAsciiOutput& file) {
  if (Database == nullptr) return;
  const TPCBBoardOption& option = Database->GetBoardOption();
  const std::string unit = GetUnitText();
  TAsciiRecordLine line;
  line.Start("Board");
  line.Add("SELECTION", "FALSE");
  line.Add("LAYER", "UNKNOWN");
  line.Add("LOCKED", "FALSE");
  line.Add("POLYGONOUTLINE", "FALSE");
  line.Add("USERROUTED", "TRUE");
  // Folder and name are joined as they stand, so the folder has to bring its own closing
  // separator.
  line.Add("FILENAME", CutPath(Database->GetDocumentFolder() + Database->GetDocumentName()));
  line.Add("KIND", "Protel_Advanced_PCB");
  line.Add("VERSION", "5.00");
  line.Add("DATE", Moment.DateText());
  line.Add("TIME", Moment.TimeText());
  line.AddMils("ORIGINX", Database->GetOrigin().X);
  line.AddMils("ORIGINY", Database->GetOrigin().Y);
  line.Add("BIGVISIBLEGRIDSIZE", FloatText(option.GetVisibleGrid2()));
  line.Add("VISIBLEGRIDSIZE", FloatText(option.GetVisibleGrid1()));
  line.AddMils("ELECTRICALGRIDRANGE", option.GetElectricalRange());
  line.Add("ELECTRICALGRIDENABLED", option.GetElectricalGrid() != 0 ? "TRUE" : "FALSE");
  // The single size repeats the X value; a differing Y step shows only in the Y field. The
  // component grid below does the same.
  line.Add("SNAPGRIDSIZE", FloatText(option.GetSnapX()));
  line.Add("SNAPGRIDSIZEX", FloatText(option.GetSnapX()));
  line.Add("SNAPGRIDSIZEY", FloatText(option.GetSnapY()));
  line.Add("TRACKGRIDSIZE", "200000.000000");
  line.Add("VIAGRIDSIZE", "200000.000000");
  line.Add("COMPONENTGRIDSIZE", FloatText(option.GetComponentX()));
  line.Add("COMPONENTGRIDSIZEX", FloatText(option.GetComponentX()));
  line.Add("COMPONENTGRIDSIZEY", FloatText(option.GetComponentY()));
  // The sense is reversed: a grid marker setting of 0 means dots.
  line.Add("DOTGRID", option.GetGridMarkers() == 0 ? "TRUE" : "FALSE");
  line.Add("DISPLAYUNIT", option.GetUnit() != 0 ? "1" : "0");
  line.Add("DESIGNATORDISPLAYMODE", "0");
  // The keys from SELECTION to USERROUTED appear a second time in this record, now with layer TOP
  // and followed by the outline's polygon fields. Keys are therefore not unique here, and their
  // order matters.
  line.Add("SELECTION", "FALSE");
  line.Add("LAYER", "TOP");
  line.Add("LOCKED", "FALSE");
  line.Add("POLYGONOUTLINE", "FALSE");
  line.Add("USERROUTED", "TRUE");
  line.Add("PRIMITIVELOCK", "TRUE");
  line.Add("POLYGONTYPE", "Polygon");
  line.Add("POUROVER", "FALSE");
  line.Add("REMOVEDEAD", "FALSE");
  line.Add("GRIDSIZE", "10" + unit);
  line.Add("TRACKWIDTH", "10" + unit);
  line.Add("HATCHSTYLE", "None");
  line.Add("USEOCTAGONS", "FALSE");
  line.Add("MINPRIMLENGTH", "3" + unit);
  AddSheetVertices(line, option, unit);
  line.AddMils("SHEETX", option.GetAreaX());
  line.AddMils("SHEETY", option.GetAreaY());
  line.AddMils("SHEETWIDTH", option.GetAreaWidth());
  line.AddMils("SHEETHEIGHT", option.GetAreaHeight());
  line.Add("SHOWSHEET", "FALSE");
  line.Add("LOCKSHEET", "TRUE");

  // The plane net names: one per enabled plane among codes 2..48, then "(No Net)"
  // up to the sixteenth.
  const TLayerStack& stack = Database->GetLayerStack();
  std::int32_t planes = 0;
  for (std::int32_t code = kFirstMidLayer; code <= kBottomLayer; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() == 0 || !IsPlaneLayerKind(layer->GetLayerType())) continue;
    // The number counts enabled planes and is not the layer code: planes at codes 3 and 10 become
    // PLANE1NETNAME and PLANE2NETNAME.
    ++planes;
    std::string value = "(No Net)";
    if (layer->GetNetCount() >= 1) {
      std::string first;
      layer->GetNetName(0, first);
      // A kind 4 plane with two nets gives Multiple Nets without brackets. A kind 3 plane with two
      // nets, or either kind with one, gives the first net's name in brackets.
      value = layer->GetLayerType() == 4 && layer->GetNetCount() > 1 ? "Multiple Nets" : "(" + first + ")";
    }
    line.Add("PLANE" + IntToStr(planes) + "NETNAME", value);
  }
  // With three planes this fills numbers 4 to 16; with sixteen or more it adds nothing.
  for (std::int32_t n = planes + 1; n <= 16; ++n) line.Add("PLANE" + IntToStr(n) + "NETNAME", "(No Net)");
  file.WriteBoardLine(line);
}

// Turns a file layer number into a name and, for copper layers that exist, the board's layer code.
// The code stays 0 for everything else, which PrevLayerText and NextLayerText turn into "0", so
// such layers stand outside the copper chain.
void TExportPcbToAsscii::FileLayerName(std::int32_t number, std::int32_t& code, std::string& name) const {
  code = 0;
  name.clear();
  if (Database == nullptr) return;
  const TLayerStack& stack = Database->GetLayerStack();
  // Only the top and bottom layers pass their code on; the other fixed layers give just their
  // name.
  auto fixed = [&](std::int32_t layerCode, bool copper) {
    name = LayerName(stack, layerCode);
    code = copper ? layerCode : 0;
  };
  // The n-th enabled mid layer or plane, or its placeholder name.
  auto copper = [&](bool planes, std::int32_t n, const char* placeholder) {
    const std::vector<const TLayer*> layers = EnabledCopper(stack, planes);
    if (static_cast<std::size_t>(n - 1) < layers.size()) {
      name = layers[static_cast<std::size_t>(n - 1)]->GetName();
      code = layers[static_cast<std::size_t>(n - 1)]->GetCode();
    } else {
      name = placeholder + IntToStr(n);
    }
  };
  // File layers 2 to 31 are mid layers 1 to 30, and 39 to 54 are planes 1 to 16. These offsets, 1
  // and 38, are the ones PrevLayerText and NextLayerText add back, so they have to change
  // together.
  if (number >= 2 && number <= 31) return copper(false, number - 1, "Mid-Layer ");
  if (number >= 39 && number <= 54) return copper(true, number - 38, "Internal Plane ");
  // File layers 57 to 72 stand for layer codes 49 to 64.
  if (number >= 57 && number <= 72) return fixed(number - 8, false);
  switch (number) {
    case 1: return fixed(kTopLayer, true);
    case 32: return fixed(kBottomLayer, true);
    case 33: return fixed(kTopOverlay, false);
    case 34: return fixed(kBottomOverlay, false);
    case 35: return fixed(kTopPaste, false);
    case 36: return fixed(kBottomPaste, false);
    case 37: return fixed(kTopSolder, false);
    case 38: return fixed(kBottomSolder, false);
    case 55: return fixed(kDrillGuide, false);
    case 56: return fixed(kKeepoutLayer, false);
    case 73: return fixed(kDrillDrawing, false);
    case 74: name = "Multi-Layer"; return;
    case 75: name = "Connections"; return;
    default: return;
  }
}

// Finds the nearest enabled copper layer below the code and gives its file number. Mids and planes
// are numbered separately, so both are counted on the way and the kind met last decides which
// count is used.
void TExportPcbToAsscii::PrevLayerText(std::int32_t code, std::string& text) const {
  if (FixedChainText(code, kTopLayer, Database != nullptr, text)) return;
  const TLayerStack& stack = Database->GetLayerStack();
  std::int32_t mids = 0;
  std::int32_t planes = 0;
  bool lastIsPlane = false;
  for (std::int32_t below = kFirstMidLayer; below < code; ++below) {
    const TLayer* layer = stack.GetLayer(below);
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    if (layer->GetLayerType() == 2) {
      ++mids;
      lastIsPlane = false;
    } else if (IsPlaneLayerKind(layer->GetLayerType())) {
      ++planes;
      lastIsPlane = true;
    }
  }
  // With no enabled inner layer in between, the previous layer is the top one, file layer 1.
  if (mids == 0 && planes == 0)
    text = "1";
  else
    text = IntToStr(lastIsPlane ? planes + 38 : mids + 1);
}

void TExportPcbToAsscii::NextLayerText(std::int32_t code, std::string& text) const {
  if (FixedChainText(code, kBottomLayer, Database != nullptr, text)) return;
  const TLayerStack& stack = Database->GetLayerStack();
  std::int32_t mids = 0;
  std::int32_t planes = 0;
  // The walk starts at the first mid layer and not just above the code, because the layers passed
  // on the way are needed for the count.
  for (std::int32_t above = kFirstMidLayer; above <= kLastMidLayer; ++above) {
    const TLayer* layer = stack.GetLayer(above);
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    const bool mid = layer->GetLayerType() == 2;
    const bool plane = IsPlaneLayerKind(layer->GetLayerType());
    if (!mid && !plane) continue;
    mid ? ++mids : ++planes;
    // The test follows the counting, so the number includes the layer found. With mids at codes 2
    // and 6 and a plane at 3, the layer after code 3 is the second mid, file layer 3.
    if (above > code) {
      text = IntToStr(mid ? mids + 1 : planes + 38);
      return;
    }
  }
  // No enabled inner layer lies above the code, so the next one is the bottom layer, file layer
  // 32.
  text = "32";
}

void TExportPcbToAsscii::LayerNameFields(std::int32_t number, TAsciiRecordLine& line) const {
  std::int32_t code = 0;
  std::string name;
  // The code found here feeds both chain lookups below, so this call has to come first.
  FileLayerName(number, code, name);
  std::string prev;
  std::string next;
  PrevLayerText(code, prev);
  NextLayerText(code, next);
  const std::string layer = "LAYER" + IntToStr(number);
  line.Add(layer + "NAME", name);
  line.Add(layer + "PREV", prev);
  line.Add(layer + "NEXT", next);
}

void TExportPcbToAsscii::WriteLayersRecord(TAsciiOutput& file, std::int32_t first) {
  if (Database == nullptr) return;
  const TLayerStack& stack = Database->GetLayerStack();
  const std::string unit = GetUnitText();
  TAsciiRecordLine line;
  line.Start("Board");
  // The fields for the whole stack go only into the first of the fifteen records, ahead of its
  // layers.
  if (first == 1) {
    line.Add("TOPTYPE", "3");
    line.Add("TOPCONST", "3.500");
    line.Add("TOPHEIGHT", "0.4" + unit);
    line.Add("TOPMATERIAL", "Solder Resist");
    line.Add("BOTTOMTYPE", "3");
    line.Add("BOTTOMCONST", "3.500");
    line.Add("BOTTOMHEIGHT", "0.4" + unit);
    line.Add("BOTTOMMATERIAL", "Solder Resist");
    line.Add("LAYERSTACKSTYLE", "0");
    line.Add("SHOWTOPDIELECTRIC", "FALSE");
    line.Add("SHOWBOTTOMDIELECTRIC", "FALSE");
  }
  for (std::int32_t n = first; n < first + 5; ++n) {
    const std::string layer = "LAYER" + IntToStr(n);
    if (n == 74 || n == 75) {
      line.Add(layer + "NAME", n == 74 ? "Multi-Layer" : "Connections");
      line.Add(layer + "PREV", "0");
      line.Add(layer + "NEXT", "0");
    } else {
      LayerNameFields(n, line);
    }
    // The mechanical layer behind file layers 57..72.
    const TLayer* mechanical = n >= 57 && n <= 72 ? stack.GetLayer(n - 8) : nullptr;
    // For file layers outside 57 to 72 there is no mechanical layer, and this is false without
    // touching the stack.
    const bool enabled = mechanical != nullptr && mechanical->GetEnabled() != 0;
    std::string mechEnabled = "FALSE";
    std::string sheetLinked = "FALSE";
    // File layers 57 to 65 show the enabled state in SHEETLINKED, and 66 to 72 show it in
    // MECHENABLED. File layer 60, for example, takes it from layer code 52.
    if (n >= 57 && n <= 65) sheetLinked = enabled ? "TRUE" : "FALSE";
    if (n >= 66 && n <= 72) mechEnabled = enabled ? (n == 68 ? "True" : "TRUE") : "FALSE";
    if (n == 71) sheetLinked = "0";
    if (n == 72) sheetLinked = "True";
    // File layer 73 is the one layer written without a MECHENABLED field.
    if (n != 73) line.Add(layer + "MECHENABLED", mechEnabled);
    line.Add(layer + "SHEETLINKED", sheetLinked);
    line.Add(layer + "COPTHICK", "1.4" + unit);
    line.Add(layer + "DIELTYPE", n == 1 ? "1" : "0");
    line.Add(layer + "DIELCONST", "4.800");
    line.Add(layer + "DIELHEIGHT", n == 7 ? "12.6mil" : n == 48 ? "12.7" + unit : "12.6" + unit);
    line.Add(layer + "DIELMATERIAL", "FR-4");
  }
  file.WriteBoardLine(line);
}

void TExportPcbToAsscii::WriteToggleLayersRecord(TAsciiOutput& file) {
  if (Database == nullptr) return;
  const TLayerStack& stack = Database->GetLayerStack();
  std::string flags = "0000000000000000000000000000000000000000000000000000000000000000000000011110101111";
  for (std::int32_t code = 1; code <= kLayerCount; ++code) {
    const TLayer* layer = stack.GetLayer(code);
    // A layer must be both enabled and visible to have its flag set.
    if (layer == nullptr || layer->GetEnabled() == 0 || layer->GetVisible() == 0) continue;
    // LayerNumber gives a position counted from 1, hence the - 1 below; a position outside the
    // text is passed over, so the text keeps its length.
    const std::int32_t position = LayerNumber(code);
    // Flags are only ever switched on, so a '1' in the starting text stays even when its layer is
    // hidden.
    if (position >= 1 && position <= static_cast<std::int32_t>(flags.size())) flags[position - 1] = '1';
  }
  TAsciiRecordLine line;
  line.Start("Board");
  line.Add("TOGGLELAYERS", flags);
  file.WriteBoardLine(line);
}

}  // namespace board
