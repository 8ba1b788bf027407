#pragma once
// Stored fields of a via style: the hole, the copper layers the via spans, mask
// tenting and solder-mask expansion, the name, and how its pad shapes are laid
// out per layer. Lengths in coordinate units (1/10000 mil).

#include <cstdint>
#include <string>
#include <string_view>

#include "board/model/display/LayerStack.h"
#include "board/model/pads/PurePadModule.h"

namespace board {

class TDataVia {
 public:
  TDataVia() = default;

  std::int32_t GetID() const { return ID; }
  std::uint8_t GetThrough() const { return Through; }
  std::int32_t GetHoleSize() const { return HoleSize; }
  std::int32_t GetStartLayer() const { return StartLayer; }
  std::int32_t GetEndLayer() const { return EndLayer; }
  std::uint8_t GetSpareFlag1() const { return SpareFlag1; }
  std::uint8_t GetSpareFlag2() const { return SpareFlag2; }
  std::int32_t GetSolderMaskExpansion() const { return SolderMaskExpansion; }
  const std::string& GetName() const { return Name; }
  std::uint8_t GetStackMode() const { return StackMode; }
  std::uint8_t GetTentTop() const { return TentTop; }
  std::uint8_t GetTentBottom() const { return TentBottom; }
  std::uint8_t GetStartLayerChanged() const { return StartLayerChanged; }
  std::uint8_t GetEndLayerChanged() const { return EndLayerChanged; }

  // Each stores only a different value (names compared with letter case).
  void SetID(std::int32_t value);
  void SetThrough(std::uint8_t value);
  void SetHoleSize(std::int32_t value);
  void SetStartLayer(std::int32_t value);
  void SetEndLayer(std::int32_t value);
  void SetSpareFlag1(std::uint8_t value);
  void SetSpareFlag2(std::uint8_t value);
  void SetSolderMaskExpansion(std::int32_t value);
  void SetName(std::string_view value);
  void SetTentTop(std::uint8_t value);
  void SetTentBottom(std::uint8_t value);
  void SetStartLayerChanged(std::uint8_t value);
  void SetEndLayerChanged(std::uint8_t value);

  // Copies every field, ID included, but keeps this style's name when the
  // source's is empty. Nothing for nil.
  void Assign(const TDataVia* source);

 protected:
  std::int32_t ID = 1;                   // 1-based position in the via-style table
  std::uint8_t Through = 1;              // 0: a partial (blind or buried) via
  std::int32_t HoleSize = 300000;        // drill diameter, 30 mil
  std::int32_t StartLayer = kTopLayer;
  std::int32_t EndLayer = kBottomLayer;
  std::uint8_t SpareFlag1 = 0;           // stored and copied; nothing reads them
  std::uint8_t SpareFlag2 = 0;
  std::int32_t SolderMaskExpansion = 0;
  std::string Name = "Standard";
  std::uint8_t StackMode = kStackSimple;  // set with the shapes by TBaseVia::SetStackMode
  std::uint8_t TentTop = 0;              // force complete tenting on top
  std::uint8_t TentBottom = 0;
  std::uint8_t StartLayerChanged = 0;    // working marks of the layer swap
  std::uint8_t EndLayerChanged = 0;
};

}  // namespace board
