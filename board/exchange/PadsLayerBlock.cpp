// The PADS layer block: one record per PADS layer, then the records copied onto
// the board's fixed layer stack. Later sections find board layers only through
// the PADS level each mapped layer keeps, so a level left unmapped has no layer.
#include <algorithm>

#include "board/exchange/PadsIntake.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

namespace {

bool IsType(const TLayer& record, std::string_view type) { return platform::SameText(record.GetLayerTypeName(), type); }

// The level of a line "LAYER" n (n > 0), else 0.
std::int32_t LayerOpeningLevel(const std::string& line) {
  if (line.size() < 7 || line.compare(0, 5, "LAYER") != 0 || line[5] != ' ') return 0;
  std::int32_t level = 0;
  if (!platform::TryStrToInt(std::string_view(line).substr(6), level)) return 0;
  return level > 0 ? level : 0;
}

}  // namespace

void TPadsIntake::BuildPadsLayers() {
  const std::vector<std::string>& lines = SectionLines[psLayerData];
  std::unique_ptr<TLayer> record;
  std::int32_t opened = 0;
  std::int32_t closed = 0;
  // The first and last lines are the block's own braces.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (record != nullptr) {
      if (line == "{") {
        ++opened;
      } else if (line == "}") {
        ++closed;
      } else {
        const std::size_t start = line.find_first_not_of(' ');
        const std::size_t blank = start == std::string::npos ? std::string::npos : line.find(' ', start);
        const std::string key = start == std::string::npos ? std::string() : line.substr(start, blank - start);
        std::string value;
        if (blank != std::string::npos) {
          for (std::size_t c = blank; c < line.size(); ++c) {
            if (line[c] != ' ') value += line[c];
          }
        }
        if (platform::SameText(key, "LAYER_NAME")) {
          record->SetName(value);
        } else if (platform::SameText(key, "LAYER_TYPE")) {
          record->SetLayerTypeName(value);
        } else if (platform::SameText(key, "PLANE")) {
          record->SetPlaneName(value);
        } else if (platform::SameText(key, "VISIBLE")) {
          record->SetVisible(platform::SameText(value, "Y") ? 1 : 0);
        } else if (platform::SameText(key, "SELECTABLE")) {
          record->SetSelectable(platform::SameText(value, "Y") ? 1 : 0);
        } else if (platform::SameText(key, "NET")) {
          bool held = false;
          for (std::int32_t n = 0; n < record->GetNetCount() && !held; ++n) {
            std::string name;
            record->GetNetName(n, name);
            held = platform::SameText(name, value);
          }
          if (!value.empty() && !held) record->AddNetName(value);
        }
      }
      if (opened >= 1 && opened == closed) PadsLayers.push_back(std::move(record));
    }
    const std::int32_t level = LayerOpeningLevel(line);
    if (level > 0) {
      record = std::make_unique<TLayer>();
      record->SetImportNumber(level);
      opened = 0;
      closed = 0;
    }
  }
}

void TPadsIntake::TakePadsLayer(const TLayer& record, std::int32_t code, std::uint8_t kind) {
  TLayer* layer = Database.GetLayerStack().GetLayer(code);
  if (layer == nullptr) return;
  const TColorValue color = layer->GetColor();
  layer->Assign(&record);
  layer->SetColor(color);
  layer->SetEnabled(1);
  layer->SetLayerType(kind);
  layer->SetLayerTypeName(record.GetLayerTypeName());
  layer->SetPlaneName(record.GetPlaneName());
  layer->SetImportNumber(record.GetImportNumber());
}

void TPadsIntake::MapPadsLayers() {
  const auto count = static_cast<std::int32_t>(PadsLayers.size());
  if (count == 0) return;
  const auto at = [this](std::int32_t index) -> const TLayer& { return *PadsLayers[static_cast<std::size_t>(index)]; };
  TakePadsLayer(at(0), kTopLayer, 1);

  // The bottom is the last routing record of the first run of routing records
  // after the top that some other record follows.
  std::int32_t bottom = 0;
  for (std::int32_t b = 1; b + 1 < count; ++b) {
    if (IsType(at(b), "ROUTING") && !IsType(at(b + 1), "ROUTING")) {
      bottom = b;
      break;
    }
  }
  if (bottom > 0) TakePadsLayer(at(bottom), kBottomLayer, kBottomLayer);

  TLayerStack& stack = Database.GetLayerStack();
  for (std::int32_t i = 1; i < bottom; ++i) {
    const TLayer& record = at(i);
    if (!IsType(record, "ROUTING")) continue;
    std::uint8_t kind = 0;
    if (platform::SameText(record.GetPlaneName(), "NONE")) kind = 2;
    else if (platform::SameText(record.GetPlaneName(), "CAM")) kind = 3;
    else if (platform::SameText(record.GetPlaneName(), "MIXED")) kind = 4;
    if (kind == 0) continue;
    const std::int32_t code = stack.GetFirstUnusedCopper();
    if (code > kBottomLayer) continue;
    TakePadsLayer(record, code, kind);
  }

  // Walking up from the last record, the first of a kind is the bottom-side layer
  // and the second the top-side one.
  struct TPair {
    const char* Type;
    std::int32_t First;
    std::int32_t Second;
    std::int32_t Found;
  };
  TPair pairs[] = {{"SILK_SCREEN", kBottomOverlay, kTopOverlay, 0},
                   {"PASTE_MASK", kBottomPaste, kTopPaste, 0},
                   {"SOLDER_MASK", kBottomSolder, kTopSolder, 0},
                   {"DRILL", kDrillDrawing, 0, 0}};
  for (TPair& pair : pairs) {
    for (std::int32_t i = count - 1; i >= bottom; --i) {
      if (!IsType(at(i), pair.Type)) continue;
      const std::int32_t code = pair.Found == 0 ? pair.First : pair.Second;
      if (code == 0) break;
      TakePadsLayer(at(i), code, static_cast<std::uint8_t>(code));
      if (code == kDrillDrawing) stack.GetLayer(code)->SetVisible(1);
      if (++pair.Found == 2) break;
    }
  }
}

}  // namespace board
