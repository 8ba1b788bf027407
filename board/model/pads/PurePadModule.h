#pragma once
// Pad stacks: everything a footprint pad looks like apart from its position (the
// drill hole, plating, surface mount, test-point and tenting flags, mask
// expansions, copper offset and rotation, and the copper shapes per layer).
// TPadModuleCommon holds the fields and list handling that the data-only form
// (TPurePadModule, plain TBasePan shapes, used in snapshots and while files are
// read) and the live form (TPadModule, PadModule.h, TPan shapes) share.
//
// Layout of the shapes by stack mode:
//   Simple:            position 0 (Layer 0) serves every layer.
//   Top-Middle-Bottom: position 0 (Layer 0) the middle layers, 1 the top, 2 the
//                      bottom; top and bottom are found by position, not Layer.
//   Full Stack:        as Top-Middle-Bottom, then shapes of single mid layers
//                      (2..47), found by their Layer.
// Lengths in coordinate units (1/10000 mil), angles in 1/10000 degree.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/pads/BasePan.h"

namespace board {

class TLayerStack;

constexpr std::uint8_t kStackSimple = 1;
constexpr std::uint8_t kStackTopMiddleBottom = 2;
constexpr std::uint8_t kStackFull = 3;

template <class Pan>
class TPadModuleCommon {
 public:
  using PanType = Pan;

  // SetDefaults on an empty list.
  TPadModuleCommon();
  // Frees the shapes, last first.
  ~TPadModuleCommon();
  TPadModuleCommon(const TPadModuleCommon&) = delete;
  TPadModuleCommon& operator=(const TPadModuleCommon&) = delete;

  // Name "Standard", Id 0, hole 250000 x 250000 round at 0, Simple, one new default
  // shape with Layer 0 appended, test points and plated 1, paste expansion 0,
  // solder expansion 40000, no tenting, no offset, rotation 0, not surface-mount.
  void SetDefaults();

  std::int32_t GetId() const { return Id; }
  const std::string& GetName() const { return Name; }
  std::int32_t GetHoleSize() const { return HoleSize; }
  std::int32_t GetHoleYSize() const { return HoleYSize; }
  std::int32_t GetHoleRotation() const { return HoleRotation; }
  std::uint8_t GetHoleShape() const { return HoleShape; }
  std::uint8_t GetStackMode() const { return StackMode; }
  std::int32_t GetOffsetX() const { return OffsetX; }
  std::int32_t GetOffsetY() const { return OffsetY; }
  std::int32_t GetRotation() const { return Rotation; }
  std::uint8_t GetTestpointTop() const { return TestpointTop; }
  std::uint8_t GetTestpointBottom() const { return TestpointBottom; }
  std::uint8_t GetPlated() const { return Plated; }
  std::int32_t GetPasteMaskExpansion() const { return PasteMaskExpansion; }
  std::int32_t GetSolderMaskExpansion() const { return SolderMaskExpansion; }
  std::uint8_t GetTentingTop() const { return TentingTop; }
  std::uint8_t GetTentingBottom() const { return TentingBottom; }
  std::uint8_t GetIsSMD() const { return IsSMD; }

  // Each stores only a different value.
  void SetId(std::int32_t value);
  // Keeps the stored name when the new one differs only in letter case.
  void SetName(std::string_view value);
  void SetHoleSize(std::int32_t value);
  void SetHoleYSize(std::int32_t value);
  void SetHoleRotation(std::int32_t value);
  void SetHoleShape(std::uint8_t value);
  void SetOffsetX(std::int32_t value);
  void SetOffsetY(std::int32_t value);
  void SetRotation(std::int32_t value);
  void SetTestpointTop(std::uint8_t value);
  void SetTestpointBottom(std::uint8_t value);
  void SetPlated(std::uint8_t value);
  void SetPasteMaskExpansion(std::int32_t value);
  void SetSolderMaskExpansion(std::int32_t value);
  void SetTentingTop(std::uint8_t value);
  void SetTentingBottom(std::uint8_t value);

  // Stores the mode and adds or drops per-layer shapes to fit it: to Simple, every
  // shape of a code 1..48 that GetLayerPan(code, 1) then answers for is dropped; to
  // Top-Middle-Bottom from Simple and to Full Stack from Simple, copies of position 0
  // for layers 1 and 48 are appended; to Top-Middle-Bottom from Full Stack, the
  // shapes of the enabled mid layers are dropped. Without shapes only stores it.
  void SetStackMode(std::uint8_t mode);
  // Stores a changed flag; becoming 1 also makes the stack Simple and both hole
  // sizes 0 (the drop then runs under the surface-mount rule of GetLayerPan, so
  // only the layer-1 shape goes).
  void SetSMD(std::uint8_t flag);

  std::int32_t GetPanCount() const { return static_cast<std::int32_t>(Pans.size()); }
  // Nil outside 0..count-1.
  Pan* GetPan(std::int32_t index) const;
  // The shape that applies on a layer. With asIs 0 the layer is first taken to the
  // other side through the current layer stack's flip map. A surface-mount stack
  // answers only codes 0 and 1 (position 0). Otherwise 0 is position 0; 1 and 48
  // are position 0 in Simple, positions 1 and 2 in the other modes; a mid layer that
  // the current layer stack enables gets position 0, or in Full Stack the first
  // shape of its code (position 0 when none); anything else nil.
  Pan* GetLayerPan(std::int32_t layer, std::uint8_t asIs) const;
  // The same through the given layer stack (nil: no flip, no mid layer enabled),
  // for work on a board whatever the window shows: the board's own stack.
  Pan* GetLayerPan(std::int32_t layer, std::uint8_t asIs, const TLayerStack* stack) const;

  // Appends a copy of the shape with its Layer set to `layer` (a TPan copy gets its
  // outline built). Nothing for nil.
  void AddPanForLayer(const TBasePan* shape, std::int32_t layer);
  // Frees and removes the first shape of that Layer, if any.
  void DeletePanOfLayer(std::int32_t layer);
  // Frees and removes every shape, last first.
  void ClearPans();

 protected:
  // Every field except Id, Name and the shapes.
  template <class Other>
  void CopyStackFields(const TPadModuleCommon<Other>& source);
  // Appends an owned shape.
  void AppendPan(std::unique_ptr<Pan> shape) { Pans.push_back(std::move(shape)); }

  std::int32_t Id = 0;                       // 1-based position in the footprint's table
  std::string Name = "Standard";             // unique within a table, ignoring case
  std::int32_t HoleSize = 250000;            // 0 for surface mount
  std::int32_t HoleYSize = 250000;           // differs from HoleSize for a slot
  std::int32_t HoleRotation = 0;
  std::uint8_t HoleShape = kPanRound;        // round: circle or slot with round ends
  std::uint8_t StackMode = kStackSimple;
  std::int32_t OffsetX = 0;                  // of the copper from the hole
  std::int32_t OffsetY = 0;
  std::int32_t Rotation = 0;                 // of the copper
  std::uint8_t TestpointTop = 1;
  std::uint8_t TestpointBottom = 1;
  std::uint8_t Plated = 1;
  std::int32_t PasteMaskExpansion = 0;       // paste figure inside the copper's edge by this
  std::int32_t SolderMaskExpansion = 40000;  // solder figure beyond the copper's edge by this
  std::uint8_t TentingTop = 0;
  std::uint8_t TentingBottom = 0;
  std::uint8_t IsSMD = 0;                    // copper on the top layer only, no hole
  std::vector<std::unique_ptr<Pan>> Pans;    // owned

  template <class>
  friend class TPadModuleCommon;
};

// Both forms are instantiated once, in PurePadModule.cpp.
extern template class TPadModuleCommon<TBasePan>;

// The data-only pad stack.
class TPurePadModule : public TPadModuleCommon<TBasePan> {
 public:
  TPurePadModule() = default;

  // Appends a new shape with the source's Layer, sizes and Shape. False for nil.
  bool AddPan(const TBasePan* shape);
  // Clears the shapes; copies Id, Name (when the source's is not empty) and every
  // other field; appends a copy of each source shape. Nothing for nil.
  void AssignPure(const TPurePadModule* source);
};

}  // namespace board
