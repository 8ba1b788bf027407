#pragma once
// The live footprint pad: the stored pad (TBasePad) bound to its footprint's
// pad-stack table and to the pad stack of its PadStackId there. It forwards the
// pad-stack properties, applies an edit of a shared pad stack by its edit mode
// (asking the user in mode 1), and draws, boxes and selects the pad with its
// designator. The pad owns neither the table nor the pad stack: its footprint does.

#include <cstdint>
#include <vector>

#include "board/model/pads/PadModule.h"
#include "geometry/GeoTypes.h"
#include "board/model/pads/BasePad.h"

namespace board {

class TPadModuleSystem;

// How a property change through a pad reaches its pad stack.
enum TPadEditMode : std::uint8_t {
  pemIgnore = 0,  // changes are dropped
  pemAsk = 1,     // the user chooses: change the shared pad stack, take an own copy, or cancel
  pemShared = 2,  // the bound pad stack is changed (the answer Yes or No leaves this)
  pemDirect = 3,  // the bound pad stack is changed; stack-mode changes pass only here
};

class TPad : public TBasePad {
 public:
  // Two locations closer than this on both axes may be the same pad (1 mil).
  static constexpr std::int32_t kSamePadDistance = 10000;
  // The question of edit mode 1.
  static constexpr const char* kAskText = "Do you Want to Replace All Or New PadModule Or Cancel ";

  // Stored fields cleared, the table given (may be nil), no pad stack, edit mode 3.
  explicit TPad(TPadModuleSystem* table);
  TPad(const TPad&) = delete;
  TPad& operator=(const TPad&) = delete;

  TPadModuleSystem* GetPadStackTable() const { return PadStackTable; }
  std::uint8_t GetEditMode() const { return EditMode; }
  void SetEditMode(std::uint8_t mode) { EditMode = mode; }

  // Stores the id and binds the table's pad stack of that id (nil when there is
  // none, or no table).
  void SetPadStackId(std::int32_t id);
  // The bound pad stack; nil without a table.
  TPadModule* GetPadModule() const;
  // The Id of the bound pad stack; 0 without one.
  std::int32_t GetPadStackId() const;
  // The bound pad stack's shape for the layer; nil without a pad stack.
  TPan* GetLayerPan(std::int32_t layer, std::uint8_t asIs) const;
  TPan* GetLayerPan(std::int32_t layer, std::uint8_t asIs, const TLayerStack* stack) const;

  // The bound pad stack's values; 0 without a table or a pad stack.
  std::int32_t GetRotation() const;
  std::int32_t GetSolderMaskExpansion() const;
  std::int32_t GetPasteMaskExpansion() const;
  std::uint8_t GetTestpointTop() const;
  std::uint8_t GetTestpointBottom() const;
  std::uint8_t GetPlated() const;
  std::uint8_t GetIsSMD() const;
  std::int32_t GetHoleSize() const;
  std::int32_t GetHoleYSize() const;
  std::int32_t GetHoleRotation() const;
  std::uint8_t GetHoleShape() const;
  std::int32_t GetOffsetX() const;
  std::int32_t GetOffsetY() const;
  std::uint8_t GetStackMode() const;

  // Nothing without a table or a pad stack, or for the pad stack's current value.
  // Otherwise edit mode 1 asks first; then in mode 2 or 3 the bound pad stack (a
  // new own one after the answer No) takes the value.
  void SetSolderMaskExpansion(std::int32_t value);
  void SetPasteMaskExpansion(std::int32_t value);
  void SetTestpointTop(std::uint8_t value);
  void SetTestpointBottom(std::uint8_t value);
  void SetPlated(std::uint8_t value);
  void SetSMD(std::uint8_t value);
  void SetRotation(std::int32_t value);
  void SetHoleYSize(std::int32_t value);
  void SetHoleSize(std::int32_t value);
  // Only in edit mode 3, with a table and a pad stack whose mode differs.
  void SetStackMode(std::uint8_t mode);

  // Copies the stored fields of a pad of another footprint, then binds this pad to
  // a pad stack of its own table equal to the source's (found, or copied in), or
  // to a new default one when the source has none. Nothing for nil.
  void Assign(const TPad* source);
  // Locations less than kSamePadDistance apart on both axes and equal pad stacks
  // (the table's IsSameStack). False for nil or without a table or pad stack.
  bool IsSamePad(const TPad* other) const;
  // Merges the bound pad stack into an equal one of the table (MergeDuplicate)
  // and binds the resulting Id. Other pads bound to a merged-away pad stack must
  // be bound again by their owner.
  void MergeDuplicateStack(std::uint8_t renumber);
  void MoveBy(std::int32_t dx, std::int32_t dy);

  // Draws the bound pad stack on the current layer (nothing of it while pads are
  // hidden). With relative 1 it is drawn at location + Location with the pad's own
  // Selected flag and the pad stack's own rotation, and the designator follows
  // (DrawDesignator(target, asIs, maskMode)); otherwise at `location` with
  // `rotation`, without designator.
  void Draw(std::uint8_t target, std::uint8_t selected, std::uint8_t noHole, std::uint8_t relative,
            std::uint8_t maskMode, std::int32_t rotation, TPoint location, std::uint8_t asIs) const;
  // The same through the pad stack's DrawWithExpansions; the designator follows
  // with DrawDesignator(target, 0, 0).
  void DrawWithExpansions(std::uint8_t target, std::uint8_t selected, std::uint8_t noHole, std::uint8_t relative,
                          std::int32_t rotation, TPoint location, std::uint8_t asIs, std::int32_t pasteValue,
                          std::int32_t solderValue, std::uint8_t usePaste, std::uint8_t useSolder) const;
  // The pad stack's shape on one layer in the given colour (TPadModule's
  // DrawShapeOnLayer) at `location` with `rotation`, without hole or designator;
  // nothing while pads are hidden. True when the shape was drawn.
  bool DrawOnLayer(std::uint8_t target, std::int32_t layer, TColorValue colour, std::int32_t rotation,
                   TPoint location, std::uint8_t asIs) const;
  // The designator in white on the current layer, centred on the pad's Location
  // (measured on the window canvas when there is one) and moved by the pad stack's
  // offset. Drawn only with a draw mode whose pad-number switch is 1 and whose pads
  // are not hidden, with a pad stack, and (check not 0) when the pad stack has a
  // shape on the current layer.
  void DrawDesignator(std::uint8_t target, std::uint8_t asIs, std::uint8_t check) const;
  // The pad stack's DrawHoleAt at (x, y). Nothing without a table or a pad stack.
  void DrawHoleOnCanvas(std::int32_t x, std::int32_t y, std::int32_t rotation) const;
  // The pad stack's box (all shapes for layer 0) at (x, y) + Location, not
  // mirrored. False, with `box` not to be used, without a pad stack or when
  // nothing was boxed.
  bool GetBox(std::int32_t clearance, std::int32_t layer, std::int32_t x, std::int32_t y, TRect& box) const;

  // Footprint editor only.
  // Takes the source pad's table as its own (the reference). Nothing for nil.
  void ShareTable(const TPad* source);
  // Swaps the stored fields with another pad; each pad with a table then binds the
  // pad stack of its new PadStackId. Nothing for nil.
  void Exchange(TPad* other);
  // Copies the screen area of the pad's box (GetBox at (x, y)) from the back
  // buffer to the window with the current view.
  void RefreshScreenArea(std::int32_t clientHeight, std::int32_t x, std::int32_t y) const;
  // Click selection (nothing when the pad has no box at its own location): with
  // select 1 it is selected and listed (single 0) or deselected (single 1);
  // otherwise a point in its box, edges included, selects and lists it (single 1
  // or not yet selected) or deselects it (single 0, selected), and a miss
  // deselects a selected pad (single 1) or lists it (single 0). The pad is then
  // drawn on the window canvas.
  void SelectAtPoint(std::uint8_t select, const TPoint& point, std::uint8_t single, std::vector<TPad*>& selection,
                     std::int32_t clearance, std::int32_t clientHeight);

 private:
  // The question of edit mode 1 and what its answer does.
  void Ask();
  // The common path of the property setters.
  template <class Value>
  void ChangeStack(Value value, Value (TPadModule::*get)() const, void (TPadModule::*set)(Value));

  TPadModuleSystem* PadStackTable = nullptr;  // the owning footprint's table; not owned
  TPadModule* PadStack = nullptr;             // the pad stack of PadStackId in it; not owned
  std::uint8_t EditMode = pemDirect;
};

}  // namespace board
