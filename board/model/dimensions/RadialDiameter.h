#pragma once
// The radial diameter dimension: the radial layout (an arrow pointing at the
// rim from outside, a leader from the text point to its tail, the value text at
// the leader's start) with a second arrow standing outside the opposite side of
// the rim and pointing at it. The value is the diameter.
//
// Class chain: TDataRadialDiameter -> TBaseRadialDiameter -> TRadialDiameter.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/Arrow.h"
#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/dimensions/Radial.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace board {

class TExtendPolygon;
class TPCBArc;
class TPCBCircle;
class TSchPCBView;

class TDataRadialDiameter : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultArrowSize = 2000000;
  static constexpr std::int32_t kDefaultArrowLineWidth = 100000;
  static constexpr std::int32_t kDefaultAngleStep = 150000;    // 15 degrees
  static constexpr std::int32_t kDefaultArrowLength = 3000000;
  static constexpr std::int32_t kDefaultTextHeight = 2000000;

  TDataRadialDiameter();
  TDataRadialDiameter(const TDataRadialDiameter&) = delete;
  TDataRadialDiameter& operator=(const TDataRadialDiameter&) = delete;

  TPCBText* GetText() { return &ValueText; }
  const TPCBText* GetText() const { return &ValueText; }

  std::int32_t GetReference() const { return Reference; }
  const std::string& GetPrefix() const { return Prefix; }
  const std::string& GetText3() const { return Text3; }
  const std::string& GetTextFormat() const { return TextFormat; }
  std::uint8_t GetTextPosition() const { return TextPosition; }
  std::uint8_t GetArrowPosition() const { return ArrowPosition; }
  std::int32_t GetTextGap() const { return TextGap; }
  std::int32_t GetArrowSize() const { return ArrowSize; }
  std::int32_t GetArrowLineWidth() const { return ArrowLineWidth; }
  TPoint GetTextPoint() const { return {TextPointX, TextPointY}; }
  TPoint GetRimPoint() const { return {RimPointX, RimPointY}; }
  TPoint GetPickPoint() const { return {PickPointX, PickPointY}; }
  std::uint8_t GetMeasuredKind() const { return MeasuredKind; }
  std::int32_t GetMeasuredId() const { return MeasuredId; }
  std::int32_t GetMeasuredNetId() const { return MeasuredNetId; }
  std::int32_t GetAngleStep() const { return AngleStep; }
  std::int32_t GetArrowLength() const { return ArrowLength; }
  std::uint8_t GetPrecision() const { return Precision; }
  const std::string& GetSuffix() const { return Suffix; }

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
  void SetPrecision(std::uint8_t value);
  void SetArrowLength(std::int32_t value);

  std::int32_t GetTextBoxWidth() const { return ValueText.GetBoxWidth(); }
  void SetTextBoxWidth(std::int32_t value) { ValueText.SetBoxWidth(value); }
  std::int32_t GetTextBoxHeight() const { return ValueText.GetBoxHeight(); }
  void SetTextBoxHeight(std::int32_t value) { ValueText.SetBoxHeight(value); }
  std::uint8_t GetFontKind() const { return GetTextFontKind(&ValueText); }
  void SetFontKind(std::uint8_t kind) { SetTextFontKind(&ValueText, kind); }

  // The root part and every stored field; the long strings only when the
  // source's is not empty; then the value text. Nothing for nil.
  void Assign(const TDataRadialDiameter* source);

 protected:
  std::int32_t Reference = -1;     // from a foreign file; stored only
  std::string Prefix;              // foreign formats only
  std::string Text3;               // stored and copied only
  std::string TextFormat;          // foreign formats only
  std::uint8_t TextPosition = 0;   // 0 "Aligned", 1 "Unidirectional", 2 "Manual"; stored only
  std::uint8_t ArrowPosition = 0;  // stored only
  std::int32_t TextGap = 0;        // stored only
  std::int32_t ArrowSize = kDefaultArrowSize;
  std::int32_t ArrowLineWidth = kDefaultArrowLineWidth;  // leader and both arrows
  std::int32_t TextPointX = 0;
  std::int32_t TextPointY = 0;
  std::int32_t RimPointX = 0;      // where the first arrow meets the rim; written by Update
  std::int32_t RimPointY = 0;
  std::int32_t PickPointX = 0;
  std::int32_t PickPointY = 0;
  std::uint8_t MeasuredKind = kMeasuredNothing;
  std::int32_t MeasuredId = 0;
  std::int32_t MeasuredNetId = 0;
  std::int32_t AngleStep = kDefaultAngleStep;  // 1/10000 degree; 0 = horizontal layout
  std::int32_t ArrowLength = kDefaultArrowLength;  // shaft length of the second arrow
  std::uint8_t Precision = 2;
  std::string Suffix;              // appended to the value
  TPCBText ValueText;
};

class TBaseRadialDiameter : public TDataRadialDiameter {
 public:
  TBaseRadialDiameter() = default;  // nothing attached; leader and arrows with their own defaults

  TPCBArc* GetMeasuredArc() const { return MeasuredArc; }
  TPCBCircle* GetMeasuredCircle() const { return MeasuredCircle; }
  const TPCBLine& GetLeader() const { return Leader; }
  const TArrow& GetArrow1() const { return Arrow1; }
  const TArrow& GetArrow2() const { return Arrow2; }
  TPoint GetLeaderEnd() const { return Leader.GetEndPoint(); }

  // Attach (or, for nil, forget) the measured object; no Update. An attached
  // circle takes precedence over an arc.
  void SetArc(TPCBArc* arc);
  void SetCircle(TPCBCircle* circle);

  // Store a changed point and Update.
  void SetTextPoint(const TPoint& point);
  void SetRimPoint(const TPoint& point);
  void SetPickPoint(const TPoint& point);

  // Store and give to the parts, changed or not.
  void SetArrowSize(std::int32_t value);       // both arrows
  void SetArrowLineWidth(std::int32_t value);  // leader and both arrows
  void SetLayer(std::uint16_t value);          // leader, both arrows, value text
  void SetLocked(std::uint8_t value);          // leader and value text
  void SetArrowFlag(std::uint8_t value);       // both arrows
  // On a change: stores it and gives it to the leader, both arrows and the value text.
  void SetSelected(std::uint8_t value);

  // The radial layout, the second arrow across the circle, the diameter as value.
  void Update();

  void AssignData(const TDataRadialDiameter* source);
  // The stored fields, the parts and the attached objects, then Update. Nothing for nil.
  void AssignAll(const TBaseRadialDiameter* source);
  void Swap(TBaseRadialDiameter* other) { SwapDimensions(*this, other); }

 protected:
  TPCBArc* MeasuredArc = nullptr;        // of the board, not owned
  TPCBCircle* MeasuredCircle = nullptr;  // of the board, not owned
  TPCBLine Leader;
  TArrow Arrow1;  // on the pick side
  TArrow Arrow2;  // on the opposite side of the rim
};

class TRadialDiameter : public TBaseRadialDiameter {
 public:
  // Parts: 1..3 Arrow1, 4..6 Arrow2 (shaft, barbs), 7 the value text, 8 the leader.
  static constexpr std::int32_t kPartCount = 8;

  TRadialDiameter() = default;

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  bool HitTest(const TPoint& point, std::int32_t distance) const;
  // Leader, both arrows and value text united.
  TRect GetBox();
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // Both arrows' lines and the leader as two-point polygons.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
  // The stored points and every part; the attached object stays.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
  // Value text, Arrow1, Arrow2, leader.
  void Draw(std::uint8_t target, std::uint8_t direct);
  void RefreshScreenArea(std::int32_t clientHeight);
};

}  // namespace board
