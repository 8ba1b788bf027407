#pragma once
// The 73 layers of one board or footprint library, the current layer, lookups by
// code, list position and name, and the layer each one takes when an object is
// flipped to the other side of the board.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/model/display/Layer.h"

namespace platform {
class RecordWriter;
}

namespace board {

// Layer codes.
constexpr std::int32_t kTopLayer = 1;
constexpr std::int32_t kFirstMidLayer = 2;
constexpr std::int32_t kLastMidLayer = 47;
constexpr std::int32_t kBottomLayer = 48;  // codes 1..48 are copper
constexpr std::int32_t kFirstMechanical = 49;
constexpr std::int32_t kLastMechanical = 64;
constexpr std::int32_t kTopPaste = 65;
constexpr std::int32_t kBottomPaste = 66;
constexpr std::int32_t kTopSolder = 67;
constexpr std::int32_t kBottomSolder = 68;
constexpr std::int32_t kTopOverlay = 69;
constexpr std::int32_t kBottomOverlay = 70;
constexpr std::int32_t kDrillGuide = 71;
constexpr std::int32_t kDrillDrawing = 72;
constexpr std::int32_t kKeepoutLayer = 73;
constexpr std::int32_t kLayerCount = 73;

class TLayerStack {
 public:
  // The 73 default layers in code order; current layer 1, option 0.
  TLayerStack();
  ~TLayerStack() { Clear(); }
  TLayerStack(const TLayerStack&) = delete;
  TLayerStack& operator=(const TLayerStack&) = delete;

  // Frees every layer, from the last list position to the first.
  void Clear();

  std::int32_t GetCount() const { return static_cast<std::int32_t>(Layers.size()); }
  // Null outside 0..count-1.
  TLayer* GetLayerByIndex(std::int32_t index) const;
  // The first layer of the code; null when none.
  TLayer* GetLayer(std::int32_t code) const;
  // The first layer whose name equals the text cut to 32 bytes, case-sensitive.
  TLayer* FindLayerByName(std::string_view name) const;
  // That layer's code, else 0.
  std::int32_t FindCodeByName(std::string_view name) const;

  void SetCurrentLayer(std::int32_t code) { CurrentLayer = code; }
  std::int32_t GetCurrentLayerCode() const { return CurrentLayer; }
  // The layer of the current code; null when none.
  TLayer* GetCurrentLayer() const { return GetLayer(CurrentLayer); }
  // Display option copied from a user setting; nothing in the model reads it.
  void SetOption(std::uint8_t value) { Option = value; }
  std::uint8_t GetOption() const { return Option; }

  // The layer exists, is enabled and is visible.
  bool IsLayerShown(std::int32_t code) const;
  // The layer's Selectable byte; 0 when there is no such layer.
  std::uint8_t IsLayerSelectable(std::int32_t code) const;
  // Selectable of every enabled layer of codes 1..73, or of the copper codes 1..48.
  void SetAllSelectable(std::uint8_t value);
  void SetCopperSelectable(std::uint8_t value);

  // Enabled layers among codes 1..48.
  std::int32_t GetUsedCopperCount() const;
  // The first copper code whose layer is not enabled; 49 when all are.
  std::int32_t GetFirstUnusedCopper() const;
  // The copper layer after the current one: 1 after 48, the next code when that
  // layer is enabled, else 48.
  std::int32_t GetNextCopperLayer() const;
  // The code an object on `code` takes when flipped to the other side; -1 for a mid
  // layer beyond the used ones. A code outside 1..73 is returned unchanged.
  std::int32_t GetFlipLayer(std::int32_t code) const;
  // The used mid layers 2..U-1 (U the first mid code not enabled, else 48) in
  // reverse order; -1 for a mid layer at or beyond U.
  std::int32_t GetMidFlipLayer(std::int32_t code) const;

  // Clear, then copies of the source's layers in list order, each with its code;
  // the current layer and option are kept. Nothing for a null source.
  void Assign(const TLayerStack* source);
  // Colour of each code 1..count that both stacks have.
  void CopyColors(const TLayerStack* source);
  // The records of the enabled layers, in list order.
  void SaveToFile(platform::RecordWriter& writer) const;
  // Default colour of each list position's code, but yellow for Mechanical1.
  void SetDefaultColors();
  void SortByCode();

 private:
  std::int32_t CurrentLayer = kTopLayer;
  std::vector<std::unique_ptr<TLayer>> Layers;  // owned; code order after construction
  std::uint8_t Option = 0;
};

}  // namespace board
