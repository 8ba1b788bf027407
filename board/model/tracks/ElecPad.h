#pragma once
// A placed pad: one pad of a component as it lies on the board, made from a
// footprint pad (TPad) and put at a position, rotation and side, with its own net,
// plane connections and outline. Its pad stack is always read through the
// footprint pad (never copied), so editing the footprint changes every placed pad
// made from it. A placed pad is known across the board by (ComponentID, PadID).
// Components own their placed pads; nets and tracks only refer to them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/tracks/ElecPadOutLine.h"
#include "board/model/tracks/RuteFig.h"

namespace board {

class TPad;
class TLayerStack;
class TPan;

// Electrical types of a placed pad.
enum TPadElectricalType : std::uint8_t { petLoad = 1, petTerminator = 2, petSource = 3 };

class TDataElecPad : public TBaseRuteFig {
 public:
  std::int32_t GetWorkValue() const { return WorkValue; }
  std::int32_t GetPadID() const { return PadID; }
  std::int32_t GetRotation() const { return Rotation; }
  std::uint8_t GetSide() const { return Side; }
  TPoint GetPosition() const { return Position; }
  std::uint8_t GetElectricalType() const { return ElectricalType; }
  std::uint8_t GetPasteFromRules() const { return PasteFromRules; }
  std::uint8_t GetSolderFromRules() const { return SolderFromRules; }
  const std::string& GetName() const { return Name; }
  std::uint8_t GetPourMark() const { return PourMark; }
  std::int32_t GetComponentID() const { return ComponentID; }
  const std::string& GetNetName() const { return NetName; }
  std::int32_t GetAssignedNetID() const { return AssignedNetID; }
  // Joined track ends at the pad during one connectivity run of its net (negated
  // once the pad is taken into an arrow); 0 outside a run, never stored.
  std::int32_t GetJoinCount() const { return JoinCount; }
  void SetJoinCount(std::int32_t count) { JoinCount = count; }

  void SetPadID(std::int32_t id) { StoreChanged(PadID, id); }
  void SetWorkValue(std::int32_t value) { StoreChanged(WorkValue, value); }
  void SetComponentID(std::int32_t id) { StoreChanged(ComponentID, id); }
  void SetElectricalType(std::uint8_t type) { StoreChanged(ElectricalType, type); }
  void SetPasteFromRules(std::uint8_t flag) { StoreChanged(PasteFromRules, flag); }
  void SetSolderFromRules(std::uint8_t flag) { StoreChanged(SolderFromRules, flag); }
  void SetPourMark(std::uint8_t flag) { StoreChanged(PourMark, flag); }
  void SetPosition(TPoint p) { StoreChanged(Position, p); }
  // A value of a full turn or more is brought below it; negative values are kept.
  void SetRotation(std::int32_t angle);
  // An empty name is stored too; a change of letter case alone is not.
  void SetNetName(std::string_view name);

  void SetAllPlaneFlags(std::uint8_t value) { PlaneFlags.fill(value); }
  void CopyPlaneFlags(const TDataElecPad* source) {
    if (source != nullptr) PlaneFlags = source->PlaneFlags;
  }
  static constexpr std::int32_t GetPlaneFlagCount() { return kPlaneFlagCount; }
  const TPlaneFlags& GetPlaneFlags() const { return PlaneFlags; }
  // 1 when some flag is 1, else the flag of layer 48.
  std::uint8_t HasPlaneConnection() const;

  // The stored fields (not Selected). Nothing for nil.
  void Assign(const TDataElecPad* source);

 protected:
  std::int32_t WorkValue = 0;  // aperture code of the Gerber writer; net passes mark pads by negating it
  std::int32_t PadID = 0;      // the footprint pad's identifier
  std::int32_t Rotation = 0;   // 1/10000 degree: footprint pad rotation plus component rotation
  std::uint8_t Side = 1;       // 1 top, 0 bottom (mirrored)
  TPoint Position{0, 0};
  std::uint8_t ElectricalType = petLoad;
  std::uint8_t PasteFromRules = 0;
  std::uint8_t SolderFromRules = 0;
  std::string Name;  // copy of the footprint pad's name
  TPlaneFlags PlaneFlags{};  // by layer code 1..48
  std::uint8_t PourMark = 0;
  std::int32_t ComponentID = 0;
  std::string NetName;
  std::int32_t AssignedNetID = 0;  // chosen by assignment or import, before it is applied
  std::int32_t JoinCount = 0;
};

class TBaseElecPad : public TDataElecPad {
 public:
  // The footprint pad's shape for the layer, looked up on the opposite side for a
  // bottom pad; nil without footprint pad.
  TPan* GetLayerPan(std::int32_t layer) const;
  // The same with the side's flip and the mid layers taken from the given stack:
  // work on a board whatever the window shows passes the board's own stack.
  TPan* GetLayerPan(std::int32_t layer, const TLayerStack& stack) const;
  // A shape of positive size on the layer.
  bool HasShapeOn(std::int32_t layer) const;
  std::string GetPadName() const;
  void SetPadName(std::string_view name);
  std::int32_t GetPadNumber() const;
  void SetPadNumber(std::int32_t number);
  void SetAssignedNetID(std::int32_t id) { StoreChanged(AssignedNetID, id); }
  // A different side is stored and Position mirrored about origin's vertical line.
  // Outline and box are not rebuilt.
  void SetSide(std::uint8_t side, TPoint origin);
  // Layer codes 1..48 only (false otherwise, nothing stored). Without a shape of
  // positive size there the flag becomes 0 and the answer is false.
  bool SetPlaneFlag(std::uint32_t layer, std::uint8_t value);
  std::uint8_t GetPlaneFlag(std::uint32_t layer) const {
    return layer >= 1 && layer <= kPlaneFlagCount ? PlaneFlags[layer - 1] : 0;
  }
  bool HasPlaneConnectionOn(std::uint8_t requireShape) const;
  // The stored fields and the same footprint pad. Nothing for nil.
  void Assign(const TBaseElecPad* source);

  std::int32_t GetHoleSize() const;
  std::int32_t GetHoleYSize() const;
  std::int32_t GetHoleRotation() const;
  std::uint8_t GetHoleShape() const;
  std::uint8_t GetStackMode() const;
  std::uint8_t GetSurfaceMount() const;
  std::int32_t GetOffsetX() const;
  std::int32_t GetOffsetY() const;
  void SetHoleSize(std::int32_t value);
  void SetHoleYSize(std::int32_t value);
  void SetStackMode(std::uint8_t mode);
  void SetSurfaceMount(std::uint8_t flag);

 protected:
  TPad* FootprintPad = nullptr;  // not owned: it belongs to the board's footprint library
};

class TElecPad : public TBaseElecPad {
 public:
  TElecPad() = default;
  TElecPad(const TElecPad&) = delete;
  TElecPad& operator=(const TElecPad&) = delete;

  // FootprintPad := pad and Name := its name. Nothing for nil.
  void BindPad(TPad* pad);
  TPad* GetPad() const { return FootprintPad; }
  // Equal ComponentID and PadID; false for nil.
  bool IsSamePad(const TElecPad* other) const {
    return other != nullptr && other->ComponentID == ComponentID && other->PadID == PadID;
  }
  // (ComponentID, PadID) as one number: two pads have equal keys exactly when
  // IsSamePad says they are the same pad, so hashed pad sets agree with it.
  std::uint64_t SamePadKey() const {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ComponentID)) << 32) |
           static_cast<std::uint32_t>(PadID);
  }
  const TElecPadOutLine& GetOutline() const { return Outline; }

  std::uint8_t GetPlated() const;
  std::uint8_t GetTestPointTop() const;
  std::uint8_t GetTestPointBottom() const;
  std::int32_t GetPasteMaskExpansion() const;
  std::int32_t GetSolderMaskExpansion() const;
  void SetPlated(std::uint8_t flag);
  void SetTestPointTop(std::uint8_t flag);
  void SetTestPointBottom(std::uint8_t flag);
  void SetPasteMaskExpansion(std::int32_t value);
  void SetSolderMaskExpansion(std::int32_t value);

  // The outline of the pad stack's largest shape (at least the hole size), then UpdateBox.
  void UpdateOutline();
  // The box of half side 10000 about Position joined with the pad stack's box,
  // unturned and turned by the pad's own rotation.
  void UpdateBox();
  bool GetLayerBox(std::int32_t layer, TRect& box) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // About Position when aboutOwn is not 0, else about (cx, cy); degrees. A bottom
  // pad's Rotation turns the other way.
  void Rotate(std::int32_t cx, std::int32_t cy, double angle, std::uint8_t aboutOwn);

  // The shape's own outline shifted by Position (not turned, not mirrored).
  bool GetShapePolygon(std::int32_t layer, std::vector<TPoint>& points) const;
  // Five closed corners (points 0..4) of the shape's rectangle grown by the
  // clearance, turned and mirrored for the pad; round shapes as their rectangle.
  bool GetShapeCorners(std::array<TPoint, 5>& points, std::int32_t layer, std::int32_t clearance) const;
  bool IsPointInShape(std::int32_t clearance, TPoint p, std::int32_t layer) const;
  bool IsSegmentInside(TPoint start, TPoint end, std::int32_t halfWidth, std::int32_t layer) const;
  bool IsNearPoint(TPoint p, std::int32_t distance) const;
  bool HitTest(TPoint p, std::int32_t clearance) const;
  bool HasVisibleShape() const;

  void SelectInBox(std::vector<TElecPad*>& list, const TRect& box, std::uint8_t inside, std::uint8_t select);
  void SelectAtPoint(std::uint8_t select, TPoint p, std::uint8_t single, std::uint8_t redraw,
                     std::vector<TElecPad*>& list, std::int32_t clearance);

  void Draw(std::uint8_t canvasSel, std::uint8_t skipViewTest, std::int32_t pasteExpansion,
            std::int32_t solderExpansion, std::uint8_t forceSelected, std::uint8_t maskMode, std::uint8_t flip,
            std::uint8_t outlineOnly) const;
  // The pad's shape on one layer in the given colour, without hole, labels or
  // plane marker; nothing without a footprint pad or a shape on that layer.
  bool DrawOnLayer(std::uint8_t canvasSel, std::int32_t layer, TColorValue colour) const;
  // The footprint pad's hole at Position with Side and Rotation, straight onto
  // the back buffer. With `mirrored` 1 the position is first mirrored about the
  // board area's centre (printing of mirrored output).
  void DrawHole(std::uint8_t canvasSel, std::uint8_t mirrored = 0) const;
  void RepaintFromBuffer(std::int32_t clientHeight);
  void AddOutlineCopy(std::vector<std::unique_ptr<TElecPadOutLine>>* list) const;
  std::int32_t MapLayerToSide(std::int32_t layer) const;
  // The footprint pad's offset and rotation made to agree with this pad for a
  // component at origin turned by angle (1/10000 degree).
  void WriteBackToFootprint(TPoint origin, std::int32_t angle);

 private:
  void DrawPlaneMarker(std::uint8_t canvasSel) const;
  void DrawPlaneMarkerOnCurrentLayer(std::uint8_t canvasSel) const;
  void DrawLabels(std::uint8_t canvasSel, std::uint8_t maskMode) const;
  void Redraw();
  // The pad's shape on a hit-test layer: copper 1..48 as it is, paste and solder
  // 65..68 as the top or bottom copper shape.
  bool LayerHit(std::int32_t layer, TPoint p, std::int32_t clearance) const;
  // Some enabled, visible and selectable copper layer, or paste or solder layer
  // taken as its copper side, passes the test.
  template <class Test>
  bool AnyUsableLayer(const Test& test) const;

  TElecPadOutLine Outline;
};

}  // namespace board
