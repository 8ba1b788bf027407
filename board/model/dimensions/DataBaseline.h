#pragma once
// Stored fields of the baseline dimension: a series of linear measures from one
// base point. Points holds the base point, then for each measure its measured
// point and its location point (1 + 2k points for k measures). Coordinates and
// widths in 1/10000 mil, Angle in 1/10000 degree. The stores here never recompute.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoTypes.h"

namespace board {

class TDataBaseline : public TBaseDimenShape {
 public:
  TDataBaseline() = default;
  TDataBaseline(const TDataBaseline&) = delete;
  TDataBaseline& operator=(const TDataBaseline&) = delete;

  // The text carried with the record; AssignData copies it into the inner
  // linear dimension's value text.
  TPCBText* GetText() { return &DataText; }
  const TPCBText* GetText() const { return &DataText; }

  const std::string& GetTextFormat() const { return TextFormat; }
  const std::string& GetPrefix() const { return Prefix; }
  const std::string& GetSuffix() const { return Suffix; }
  const std::string& GetText4() const { return Text4; }
  std::uint8_t GetTextPosition() const { return TextPosition; }
  std::uint8_t GetArrowPosition() const { return ArrowPosition; }
  std::int32_t GetPickGap() const { return PickGap; }
  std::int32_t GetExtensionOffset() const { return ExtensionOffset; }
  std::int32_t GetTextGap() const { return TextGap; }
  std::int32_t GetArrowSize() const { return ArrowSize; }
  std::int32_t GetArrowLineWidth() const { return ArrowLineWidth; }
  std::int32_t GetExtensionLineWidth() const { return ExtensionLineWidth; }
  std::int32_t GetAngle() const { return Angle; }
  std::uint16_t GetPointCount() const { return PointCount; }
  std::uint8_t GetPrecision() const { return Precision; }
  std::int32_t GetArrowLength() const { return ArrowLength; }
  const std::vector<TPoint>& GetPoints() const { return Points; }
  // Points[index - 1]; (0, 0) for an index outside 1..size.
  TPoint GetPoint(std::int32_t index) const;

  // Stores of a changed value; nothing else.
  void SetPrefix(std::string_view value);
  void SetSuffix(std::string_view value);
  void SetTextFormat(std::string_view value);
  void SetText4(std::string_view value);
  void SetTextGap(std::int32_t value);
  void SetExtensionOffset(std::int32_t value);
  void SetPickGap(std::int32_t value);
  void SetArrowPosition(std::uint8_t value);
  void SetTextPosition(std::uint8_t value);
  // Stores for readers of stored data; the live baseline's setters of the same
  // names also hand the value to the inner linear dimension.
  void SetArrowSize(std::int32_t value);
  void SetArrowLineWidth(std::int32_t value);
  void SetExtensionLineWidth(std::int32_t value);
  void SetAngle(std::int32_t value);
  void SetPrecision(std::uint8_t value);
  void SetArrowLength(std::int32_t value);
  // A changed count is stored and Points resized to it.
  void SetPointCount(std::uint16_t value);
  // Points[index - 1] = point; nothing for an index outside 1..size.
  void SetPoint(const TPoint& point, std::int32_t index);

  // The root's fields; the stored fields (the four long texts only when the
  // source's is not empty); PointCount and the Points; DataText. Selected is
  // kept. Nothing for nil.
  void Assign(const TDataBaseline* source);

 protected:
  std::string TextFormat;  // foreign formats only
  std::string Prefix;      // foreign formats only
  std::string Suffix;      // foreign formats only
  std::string Text4;       // stored and copied only
  std::uint8_t TextPosition = 0;
  std::uint8_t ArrowPosition = 0;
  std::int32_t PickGap = 0;          // stored only
  std::int32_t ExtensionOffset = 0;  // stored only
  std::int32_t TextGap = 0;          // stored only
  std::int32_t ArrowSize = 2000000;
  std::int32_t ArrowLineWidth = 150000;
  std::int32_t ExtensionLineWidth = 100000;
  std::int32_t Angle = 0;
  std::uint16_t PointCount = 0;
  std::uint8_t Precision = 2;
  std::int32_t ArrowLength = 3000000;
  std::vector<TPoint> Points;
  TPCBText DataText;
};

}  // namespace board
