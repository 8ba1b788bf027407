#pragma once
// A via placed on the board: a plated hole at one point joining copper layers.
// Its shapes, hole and span are those of its via style (TVia) in the board's
// via-style table (TViaGroup), bound by ViaStyleID; both belong to the board, the
// via owns only its outline. Style attributes written through a via change the
// style for every via of it. Reads of style attributes need a bound style.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/ElecPadOutLine.h"

namespace board {

class TLayerStack;
class TPan;
class TVia;
class TViaGroup;

class TBaseElecVia : public TDataElecVia {
 public:
  TViaGroup* GetViaGroup() const { return ViaGroup; }
  TVia* GetVia() const { return Via; }
  // Binds the table's current style and takes its identifier. Nothing for nil.
  void SetViaGroup(TViaGroup* table);
  // Stores the identifier and binds the style of it (none when the table has none).
  void SetViaStyleID(std::int32_t id);
  // The identifier the bound style itself holds.
  std::int32_t GetStyleID() const;
  // The stored fields, the source's table, the style of its identifier there and
  // the outline. Nothing for nil.
  void Assign(const TBaseElecVia* source);
  using TDataElecVia::Assign;
  // Merges this via's style into an equal style of the table (searched from the
  // last) and binds the survivor under its identifier after the renumbering.
  void MergeEqualStyle();
  // The style's shape for the layer; nil without a style.
  TPan* GetLayerPan(std::int32_t layer) const;
  // The same with the mid layers enabled in the given stack (the board's own).
  TPan* GetLayerPan(std::int32_t layer, const TLayerStack& stack) const;
  // A shape of positive size on the layer.
  bool HasShapeOn(std::int32_t layer) const;
  // Layer codes 1..48 only; without a shape there the flag becomes 0 and the
  // answer is false.
  bool SetLayerConnected(std::int32_t layer, std::uint8_t value);
  bool SetPlaneFlag(std::int32_t layer, std::uint8_t value) { return SetLayerConnected(layer, value); }
  std::uint8_t GetStartLayerMark() const;
  void SetStartLayerMark(std::uint8_t value);
  std::uint8_t GetEndLayerMark() const;
  void SetEndLayerMark(std::uint8_t value);
  const TElecPadOutLine& GetOutline() const { return Outline; }

 protected:
  TVia* Via = nullptr;            // the style of ViaStyleID; not owned
  TViaGroup* ViaGroup = nullptr;  // the board's table; not owned
  TElecPadOutLine Outline;
};

class TElecVia : public TBaseElecVia {
 public:
  void GetBox(TRect& box) const { box = Box; }
  const TRect& GetBox() const { return Box; }
  void UpdateBox();
  bool GetLayerBox(std::int32_t extension, std::uint8_t includeShapes, TRect& box, std::int32_t layer) const;
  void UpdateOutline();
  // The four corners of the style's first shape about the centre; entries
  // 0..highest are shifted. False without a style or a first shape.
  bool GetOutlinePoints(std::vector<TPoint>& points, std::int32_t highest) const;
  void AddOutlineCopyTo(std::vector<std::unique_ptr<TElecPadOutLine>>* list) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, std::uint8_t aboutOwn, double angle);
  bool HitTestOnLayer(std::int32_t tolerance, TPoint p, std::int32_t layer) const;
  bool IsPointInPad(std::int32_t extra, TPoint p, std::int32_t layer) const { return HitTestOnLayer(extra, p, layer); }
  bool HitTest(TPoint p, std::int32_t tolerance) const;

  std::string GetStyleName() const;
  bool IsThrough() const;
  std::int32_t GetHoleSize() const;
  void SetHoleSize(std::int32_t value);
  std::int32_t GetStartLayer() const;
  void SetStartLayer(std::int32_t value);
  std::int32_t GetEndLayer() const;
  void SetEndLayer(std::int32_t value);
  std::int32_t GetSolderExpansion() const;
  void SetSolderExpansion(std::int32_t value);
  std::uint8_t GetTentingTop() const;
  void SetTentingTop(std::uint8_t value);
  std::uint8_t GetTentingBottom() const;
  void SetTentingBottom(std::uint8_t value);
  // The style's span holds the layer (a through via holds every copper layer).
  bool SpansLayer(std::int32_t layer) const;
  // End layer - start layer, or 47 for a through via.
  std::int32_t GetSpan() const;

  void SelectByBox(std::vector<TElecVia*>& list, const TRect& box, std::uint8_t select, std::uint8_t inside);
  void ClickSelect(std::uint8_t force, TPoint p, std::vector<TElecVia*>& list, std::uint8_t apply,
                   std::uint8_t single);
  void RefreshScreenArea(std::int32_t clientHeight) const;
  void Draw(std::uint8_t target, std::uint8_t force, std::uint8_t layerMode, std::uint8_t useColour,
            TColorValue colour, std::uint8_t currentLayerPass) const;
  void DrawPlaneCross(std::uint8_t target) const;
  void DrawPlaneCrossOnCurrentLayer(std::uint8_t target) const;
  void DrawNetName(std::uint8_t target, std::uint8_t currentLayerPass, std::uint8_t layerMode) const;
  void DrawTestPointMarks(std::uint8_t target) const;
  void DrawMaskOpening(std::uint8_t target) const;
  void DrawHole(std::uint8_t mirrored) const;

 private:
  void Redraw(std::uint8_t direct);
};

}  // namespace board
