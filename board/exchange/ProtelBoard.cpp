// The Protel Board record: board options, the outline as vertex lists and the
// layer stack.
#include <algorithm>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Any value other than FALSE counts as on, including an empty or unknown one.
std::uint8_t OnUnlessFalse(const std::string& value) { return platform::SameText(value, "FALSE") ? 0 : 1; }

}  // namespace

// Reads fields until Cursor passes LastIndex, setting each option as it comes. Outline coordinates
// are only gathered in the loop, because X and Y of a vertex arrive in separate fields; lines and
// sheet are built once all are in.
void TReadPCBStream::ReadBoardRecord() {
  TPCBBoardOption& option = Db.GetBoardOption();
  std::vector<std::int32_t> outlineX;
  std::vector<std::int32_t> outlineY;
  while (Cursor <= LastIndex) {
    const TKeyValue field = SplitKeyValue(ReadNextField());
    const std::string& key = field.Key;
    const std::string& value = field.Value;
    double real = 0;
    std::int32_t length = 0;
    if (platform::SameText(key, "VERSION")) {
      VersionText = value;
    } else if (key == "BIGVISIBLEGRIDSIZE") {
      // As with the other numeric options here, a value that does not parse leaves the current
      // setting untouched.
      if (ParseReal(value, real)) option.SetVisibleGrid2(platform::RoundToInt(real));
    } else if (key == "VISIBLEGRIDSIZE") {
      if (ParseReal(value, real)) option.SetVisibleGrid1(platform::RoundToInt(real));
    } else if (key == "ELECTRICALGRIDRANGE") {
      if (ParseBoardLength(value, length)) option.SetElectricalRange(length);
    } else if (key == "ELECTRICALGRIDENABLED") {
      option.SetElectricalGrid(OnUnlessFalse(value));
    } else if (key == "SNAPGRIDSIZEX") {
      // Snap and component grids are truncated while the visible grids are rounded: 9.7 gives 9
      // here but 10 there.
      if (ParseReal(value, real)) option.SetSnapX(static_cast<std::int32_t>(platform::Trunc(real)));
    } else if (key == "SNAPGRIDSIZEY") {
      if (ParseReal(value, real)) option.SetSnapY(static_cast<std::int32_t>(platform::Trunc(real)));
    } else if (key == "COMPONENTGRIDSIZEX") {
      if (ParseReal(value, real)) option.SetComponentX(static_cast<std::int32_t>(platform::Trunc(real)));
    } else if (key == "COMPONENTGRIDSIZEY") {
      if (ParseReal(value, real)) option.SetComponentY(static_cast<std::int32_t>(platform::Trunc(real)));
    } else if (key == "DISPLAYUNIT") {
      if (value == "0") option.SetUnit(0);
      if (value == "1") option.SetUnit(1);
    } else if (key == "DOTGRID") {
      // The sense is inverted against the other switches: FALSE stores 1, anything else 0.
      option.SetGridMarkers(platform::SameText(value, "FALSE") ? 1 : 0);
    } else if (key == "SHEETX") {
      if (ParseBoardLength(value, length)) option.SetSheetX(length);
    } else if (key == "SHEETY") {
      if (ParseBoardLength(value, length)) option.SetSheetY(length);
    } else if (key == "SHEETWIDTH") {
      if (ParseBoardLength(value, length)) option.SetSheetWidth(length);
    } else if (key == "SHEETHEIGHT") {
      if (ParseBoardLength(value, length)) option.SetSheetHeight(length);
    } else if (key == "SHOWSHEET") {
      option.SetDisplaySheet(OnUnlessFalse(value));
    } else if (key == "ELECTRICALGRIDSNAPTOBO") {
      option.SetSnapToOutline(OnUnlessFalse(value));
    } else if (key.find("VX") != std::string::npos) {
      // Matches VX anywhere in the key, so it has to stay behind the exact names. The key's index
      // picks the slot, and a null slot drops the coordinate.
      if (std::int32_t* slot = VertexSlot(outlineX, IndexFromKey2(key))) ReadBoardLength(value, *slot);
    } else if (key.find("VY") != std::string::npos) {
      if (std::int32_t* slot = VertexSlot(outlineY, IndexFromKey2(key))) ReadBoardLength(value, *slot);
    }
    // Gets every field, also those handled above. For a layer key it reads on through that layer's
    // fields and moves Cursor, so this loop resumes behind them.
    ReadLayerStackField(field);
  }
  // Each vertex is joined to the next and no line is added from last to first. A rectangle given
  // as five vertices, the first repeated at the end, yields four lines.
  if (outlineX.size() == outlineY.size() && outlineX.size() > 2) {
    TPCBBoardOutLine* outline = Db.GetBoardSystem().GetBoardOutLine();
    for (std::size_t i = 0; i + 1 < outlineX.size(); ++i) {
      TBasicLine line;
      line.SetStartPoint({outlineX[i], outlineY[i]});
      line.SetEndPoint({outlineX[i + 1], outlineY[i + 1]});
      outline->AddLine(&line);
    }
  }
  // Runs after the loop, so the outline's bounding box replaces any SHEETX, SHEETY, SHEETWIDTH or
  // SHEETHEIGHT read above. X from 1000 to 5000 gives sheet X 1000 and width 4000.
  if (outlineX.size() == outlineY.size() && outlineX.size() > 1) {
    const auto [minX, maxX] = std::minmax_element(outlineX.begin(), outlineX.end());
    const auto [minY, maxY] = std::minmax_element(outlineY.begin(), outlineY.end());
    option.SetSheetX(*minX);
    option.SetSheetY(*minY);
    option.SetSheetWidth(*maxX - *minX);
    option.SetSheetHeight(*maxY - *minY);
  }
}

void TReadPCBStream::ReadLayerStackField(const TKeyValue& field) {
  // 0 means the key opens no layer block; otherwise the field's own value is the layer's name.
  const std::int32_t number = LayerKeyNumber(field.Key);
  if (number != 0) {
    LayerNumberWasProtel = false;
    const std::int32_t code = LayerNumberToCode(number);
    const std::string prefix = "LAYER" + std::to_string(number);
    // The block ends at this key, for instance LAYER5DIELMATERIAL for layer 5. Without it the loop
    // below reads to the end of the record.
    const std::string lastKey = prefix + "DIELMATERIAL";
    // Numbers above 73 get no layer, yet their fields are still read below so that Cursor ends up
    // behind the block.
    TLayer* layer = number <= 73 ? Db.GetLayerStack().GetLayer(code) : nullptr;
    if (layer != nullptr) {
      layer->SetName(platform::CutShortText(field.Value, 255));
      if (number >= 39 && number <= 54 && layer->GetLayerType() == 2) layer->SetLayerType(3);
    }
    // A layer line that lacks its PREV or NEXT field counts it as 0.
    std::int32_t prev = 0;
    std::int32_t next = 0;
    while (Cursor <= LastIndex) {
      const TKeyValue inner = SplitKeyValue(ReadNextField());
      if (layer != nullptr) {
        std::int32_t value = 0;
        if (platform::SameText(inner.Key, prefix + "PREV")) {
          if (ParseInteger(inner.Value, value)) prev = value;
        } else if (platform::SameText(inner.Key, prefix + "NEXT")) {
          if (ParseInteger(inner.Value, value)) next = value;
        } else if (platform::SameText(inner.Key, prefix + "MECHENABLED")) {
          if (code >= 49 && code <= 64) layer->SetEnabled(platform::SameText(inner.Value, "TRUE") ? 1 : 0);
        }
      }
      if (platform::SameText(inner.Key, lastKey)) break;
    }
    // For codes 2 to 47, being linked to a neighbour is what enables the layer. PREV 0 with NEXT 3
    // enables it, both 0 disable it. NEXT serves only this test, while PREV is also stored as a
    // layer code.
    if (layer != nullptr && code >= 2 && code <= 47) {
      if (prev != 0 || next != 0) {
        layer->SetEnabled(1);
        layer->SetPrevLayer(LayerNumberToCode(prev));
      } else {
        layer->SetEnabled(0);
      }
    }
  }
  // The value holds one character per layer number, starting with layer 1. With "101" layers 1 and
  // 3 are on, and layer 2 and all past the end of the text are off.
  if (platform::SameText(field.Key, "TOGGLELAYERS")) {
    for (std::int32_t i = 1; i <= 73; ++i) {
      TLayer* layer = Db.GetLayerStack().GetLayer(LayerNumberToCode(i));
      if (layer == nullptr) continue;
      const std::int32_t code = layer->GetCode();
      const bool on = static_cast<std::size_t>(i) <= field.Value.size() && field.Value[static_cast<std::size_t>(i - 1)] == '1';
      if (!on) {
        // Only visibility is cleared; a hidden layer keeps its enabled state.
        layer->SetVisible(0);
      } else if (code >= 49 && code <= 64) {
        layer->SetVisible(1);
      } else if (code >= 2 && code <= 47) {
        // Depends on the enabled state set by the layer blocks, so those must be read before this
        // field for their PREV and NEXT to count here.
        if (layer->GetEnabled() != 0) layer->SetVisible(1);
      } else {
        layer->SetEnabled(1);
        layer->SetVisible(1);
      }
    }
  }
}

}  // namespace board
