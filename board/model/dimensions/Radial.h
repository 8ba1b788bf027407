#pragma once
// The radial (radius) dimension: an arrow head pointing at the rim of an arc or
// circle from outside, along the direction of a pick point seen from the centre,
// a leader line from the text point to the arrow's tail, and the value text at
// the leader's start. The pick direction can snap to steps of an angle. The
// layout rules it shares with the radial diameter dimension are declared here too.
//
// Class chain: TDataRadial (stored fields) -> TBaseRadial (parts, layout) ->
// TRadial (boxes, hit test, selection, drawing, moves).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/Arrow.h"
#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/dimensions/BaseLinearDiameter.h"  // kMeasuredNothing .., AttachMeasuredArc
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace board {

class TExtendPolygon;
class TPCBArc;
class TPCBCircle;
class TSchPCBView;

// ---- layout shared with the radial diameter dimension ----

// Centre, radius and the two points of the arrow as laid out on the measured
// object: Rim on the rim, Tail at the pick point's distance, both in the
// (possibly snapped) pick direction.
struct TRadialLayout {
  TPoint Centre{0, 0};
  std::int32_t Radius = 0;
  TPoint Rim{0, 0};
  TPoint Tail{0, 0};
};

// The circle when given, else the arc, else the rim point as centre with radius 0.
// With angleStep (1/10000 degree) not 0 the pick direction snaps to steps from the
// start of the measured range and is kept within the range; with 0 it is 0 degrees.
TRadialLayout LayoutRadial(const TPCBArc* arc, const TPCBCircle* circle, const TPoint& rimPoint,
                           const TPoint& pickPoint, std::int32_t angleStep);

// The leader from the text point (or, with the text point inside the circle, from
// the arrow's tail) to the tail, and the value text's location: left of the
// leader's start when the tail lies right of the text point. With angleStep 0 the
// leader runs horizontally from the tail to the right, as long as the text point
// is far from the tail, and the text stands at its right end.
void PlaceRadialLeader(TPCBLine& leader, TPCBText& text, const TRadialLayout& layout, const TPoint& textPoint,
                       std::int32_t angleStep);

// ---- the radial dimension ----

class TDataRadial : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultArrowLineWidth = 200000;
  static constexpr std::int32_t kDefaultArrowSize = 2000000;
  static constexpr std::int32_t kDefaultTextHeight = 2000000;

  TDataRadial();
  TDataRadial(const TDataRadial&) = delete;
  TDataRadial& operator=(const TDataRadial&) = delete;

  TPCBText* GetText() { return &ValueText; }
  const TPCBText* GetText() const { return &ValueText; }

  std::uint8_t GetTextPosition() const { return TextPosition; }
  std::int32_t GetTextGap() const { return TextGap; }
  std::uint8_t GetPrecision() const { return Precision; }
  std::int32_t GetArrowLineWidth() const { return ArrowLineWidth; }
  std::int32_t GetArrowSize() const { return ArrowSize; }
  std::uint8_t GetArrowPosition() const { return ArrowPosition; }
  TPoint GetTextPoint() const { return {TextPointX, TextPointY}; }
  TPoint GetRimPoint() const { return {RimPointX, RimPointY}; }
  TPoint GetPickPoint() const { return {PickPointX, PickPointY}; }
  std::uint8_t GetMeasuredKind() const { return MeasuredKind; }
  std::int32_t GetMeasuredId() const { return MeasuredId; }
  std::int32_t GetMeasuredNetId() const { return MeasuredNetId; }
  std::int32_t GetReference() const { return Reference; }
  std::int32_t GetAngleStep() const { return AngleStep; }
  const std::string& GetPrefix() const { return Prefix; }
  const std::string& GetSuffix() const { return Suffix; }
  const std::string& GetText3() const { return Text3; }
  const std::string& GetTextFormat() const { return TextFormat; }

  // Plain stores: each writes a changed value and recomputes nothing.
  void SetReference(std::int32_t value);
  void SetTextGap(std::int32_t value);
  void SetTextFormat(const std::string& value);
  void SetTextPosition(std::uint8_t value);
  void SetArrowPosition(std::uint8_t value);
  void SetAngleStep(std::int32_t value);
  void SetMeasuredId(std::int32_t value);
  void SetPrefix(const std::string& value);
  void SetSuffix(const std::string& value);

  // The value text's last measured box.
  std::int32_t GetTextBoxWidth() const { return ValueText.GetBoxWidth(); }
  void SetTextBoxWidth(std::int32_t value) { ValueText.SetBoxWidth(value); }
  std::int32_t GetTextBoxHeight() const { return ValueText.GetBoxHeight(); }
  void SetTextBoxHeight(std::int32_t value) { ValueText.SetBoxHeight(value); }
  std::uint8_t GetFontKind() const { return GetTextFontKind(&ValueText); }
  void SetFontKind(std::uint8_t kind) { SetTextFontKind(&ValueText, kind); }

  // The root part and every stored field; the long strings only when the
  // source's is not empty; then the value text. Nothing for nil.
  void Assign(const TDataRadial* source);

 protected:
  std::uint8_t TextPosition = 0;  // 0 "Aligned", 1 "Unidirectional", 2 "Manual"; stored only
  std::int32_t TextGap = 0;       // stored only
  std::uint8_t Precision = 2;     // decimals of the value
  std::int32_t ArrowLineWidth = kDefaultArrowLineWidth;  // leader and arrow lines
  std::int32_t ArrowSize = kDefaultArrowSize;
  std::uint8_t ArrowPosition = 0;  // stored only
  std::int32_t TextPointX = 0;     // start of the leader, where the text stands
  std::int32_t TextPointY = 0;
  std::int32_t RimPointX = 0;      // where the arrow meets the rim; written by Update
  std::int32_t RimPointY = 0;
  std::int32_t PickPointX = 0;     // its direction from the centre chooses the rim point
  std::int32_t PickPointY = 0;
  std::uint8_t MeasuredKind = kMeasuredNothing;
  std::int32_t MeasuredId = 0;     // Id of the attached arc or circle
  std::int32_t MeasuredNetId = 0;  // its net on a copper layer, else 0
  std::int32_t Reference = -1;     // from a foreign file; stored only
  std::int32_t AngleStep = 0;      // 1/10000 degree; 0 = horizontal layout
  std::string Prefix;              // foreign formats only
  std::string Suffix;              // appended to the value
  std::string Text3;               // stored and copied only
  std::string TextFormat;          // foreign formats only
  TPCBText ValueText;
};

class TBaseRadial : public TDataRadial {
 public:
  TBaseRadial() = default;  // nothing attached; leader and arrow with their own defaults

  TPCBArc* GetMeasuredArc() const { return MeasuredArc; }
  TPCBCircle* GetMeasuredCircle() const { return MeasuredCircle; }
  const TPCBLine& GetLeader() const { return Leader; }
  const TArrow& GetArrow() const { return Arrow; }
  // The leader's second end point.
  TPoint GetLeaderEnd() const { return Leader.GetEndPoint(); }

  // Attach (or, for nil, forget) the measured object; no Update. An attached
  // circle takes precedence over an arc.
  void SetArc(TPCBArc* arc);
  void SetCircle(TPCBCircle* circle);

  // Store a changed value and Update.
  void SetTextPoint(const TPoint& point);
  void SetRimPoint(const TPoint& point);
  void SetPickPoint(const TPoint& point);
  void SetPrecision(std::uint8_t value);

  // Each acts only on a changed value: stores it and gives it to the parts.
  void SetArrowLineWidth(std::int32_t value);  // leader and arrow
  void SetArrowSize(std::int32_t value);       // arrow
  void SetLocked(std::uint8_t value);          // leader and value text
  void SetArrowFlag(std::uint8_t value);       // arrow
  void SetSelected(std::uint8_t value);        // leader, arrow, value text
  // Stores the layer and gives it to the leader, the arrow and the value text.
  void SetLayer(std::uint16_t value);

  // Lays the dimension out on the attached object's current centre and radius
  // (or on the rim point), and writes the value and the rim point.
  void Update();

  // The stored fields of a Data object, handed to the parts, then Update.
  void AssignData(const TDataRadial* source);
  // The stored fields, the parts and the attached objects, then Update. Nothing for nil.
  void AssignAll(const TBaseRadial* source);
  // Exchanges the whole contents with another radial. Nothing for nil.
  void Swap(TBaseRadial* other) { SwapDimensions(*this, other); }

 protected:
  // Gives the widths, size, layer, lock and arrow flag to the parts as they stand.
  void PassSettingsToParts();

  TPCBArc* MeasuredArc = nullptr;        // of the board, not owned
  TPCBCircle* MeasuredCircle = nullptr;  // of the board, not owned
  TPCBLine Leader;
  TArrow Arrow;
};

class TRadial : public TBaseRadial {
 public:
  // Parts: 1..3 the arrow's shaft and barbs, 4 the value text, 5 the leader.
  static constexpr std::int32_t kPartCount = 5;

  TRadial() = default;

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  // The outline of part 1..5 as last built by UpdateOutline; nothing for another number.
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  bool HitTest(const TPoint& point, std::int32_t distance) const;
  // Leader, arrow and value text united.
  TRect GetBox();
  // Measures the value text on the canvas (keeps its last measurement without
  // one), then the outlines of the leader and the arrow.
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // The leader's and the arrow's lines as two-point polygons.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // The stored points and every part; the attached object stays.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
  // Value text, leader, arrow (target 1 = back buffer).
  void Draw(std::uint8_t target, std::uint8_t direct);
  void RefreshScreenArea(std::int32_t clientHeight);
};

}  // namespace board
