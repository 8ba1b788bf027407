#pragma once
// The baseline dimension's inner linear dimension, which lays out, draws and
// tests every measure in turn, and its marks (the base point, then for each
// measure its measured point and the tips of its two arrows).
//
// Measure i (i = 1, 3, 5, ...) measures from Points[0] to Points[i] with its
// dimension line through Points[i + 1]; it exists only while Points[i + 1] does,
// so the last point of an even count is not laid out.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/dimensions/DataBaseline.h"
#include "board/model/dimensions/Linear.h"
#include "geometry/GeoTypes.h"

namespace board {

class TExtendPolygon;

class TBaseBaseline : public TDataBaseline {
 public:
  TBaseBaseline();

  std::uint16_t GetMarkCount() const { return MarkCount; }
  const std::vector<TPoint>& GetMarks() const { return Marks; }
  TLinear& GetInner() { return Inner; }
  const TLinear& GetInner() const { return Inner; }
  // The inner linear dimension's value text.
  TPCBText* GetLinearText() { return Inner.GetText(); }

  // Store, and hand to the inner linear dimension's setter of the same name.
  void SetExtensionLineWidth(std::int32_t value);
  void SetArrowLength(std::int32_t value);  // the inner dimension recomputes
  void SetArrowLineWidth(std::int32_t value);
  void SetArrowSize(std::int32_t value);
  void SetAngle(std::int32_t value);        // the inner dimension recomputes
  void SetLayer(std::uint16_t value);
  void SetUnit(std::uint8_t value);
  void SetPrecision(std::uint8_t value);
  void SetLocked(std::uint8_t value);
  void SetArrowFlag(std::uint8_t value);
  void SetSelected(std::uint8_t value);     // the inner dimension always receives it
  // A changed count is stored and Points resized; then, always, MarkCount =
  // n + (n - 1) div 2 and Marks resized to it.
  void SetPointCount(std::uint16_t value);

  // On the inner dimension's value text.
  std::int32_t GetTextBoxWidth() const { return Inner.GetTextBoxWidth(); }
  std::int32_t GetTextBoxHeight() const { return Inner.GetTextBoxHeight(); }
  void SetTextBoxWidth(std::int32_t value) { Inner.SetTextBoxWidth(value); }
  void SetTextBoxHeight(std::int32_t value) { Inner.SetTextBoxHeight(value); }
  std::uint8_t GetFontKind() const { return Inner.GetFontKind(); }
  void SetFontKind(std::uint8_t kind) { Inner.SetFontKind(kind); }

  // Number of measures that can be laid out: (PointCount - 1) div 2 while the
  // Points hold them.
  std::int32_t GetMeasureCount() const;
  // Sets measure i up on the inner dimension (point 1, point 2, location).
  void SetUpMeasure(std::int32_t i);

  // Measure by measure: set up, outline without a canvas, the inner hit test.
  bool HitTest(const TPoint& point, std::int32_t distance);
  // Measure by measure: set up, the inner dimension's lines and arrows.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list);

  // Assign; the inner value text from the source's DataText; then the setters
  // with the source's values (the inner dimension follows). Nothing for nil.
  void AssignData(const TDataBaseline* source);
  // Assign, the marks and the inner dimension's AssignAll. Nothing for nil.
  void AssignAll(const TBaseBaseline* source);
  void Swap(TBaseBaseline* other) { SwapDimensions(*this, other); }

 protected:
  std::vector<TPoint> Marks;
  std::uint16_t MarkCount = 0;
  TLinear Inner;  // lays out every measure in turn
};

}  // namespace board
