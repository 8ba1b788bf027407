#pragma once
// The angular dimension: the angle between two lines, each given by two
// reference points, in the sector that holds a location point. An arc through
// the location around the lines' vertex carries an arrow head at each boundary
// of the sector, two extension lines run from the arc's ends back to the
// reference lines, and the value text stands in a gap in the middle of the arc
// (or beside it when it does not fit). While placed, or when flagged, the rest
// of the circle and both reference lines through the vertex are drawn too.
//
// Class chain: TDataAngular -> TBaseAngular -> TAngular.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/Arrow.h"
#include "board/model/dimensions/BaseDimenShape.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace board {

class TExtendPolygon;
class TPCBBoardOutLine;
class TSchPCBView;

// Unit byte of the angular kind.
enum : std::uint8_t {
  kAngularDegrees = 0,
  kAngularRadians = 1,
};

class TDataAngular : public TBaseDimenShape {
 public:
  static constexpr std::int32_t kDefaultArrowSize = 2000000;
  static constexpr std::int32_t kDefaultExtensionLineWidth = 100000;
  static constexpr std::int32_t kDefaultArrowLineWidth = 100000;
  static constexpr std::int32_t kDefaultTextHeight = 2000000;
  // The box of "0.0" in the default font, until the text is first measured.
  static constexpr std::int32_t kDefaultTextBoxWidth = 1502003;
  static constexpr std::int32_t kDefaultTextBoxHeight = 767690;

  TDataAngular();
  TDataAngular(const TDataAngular&) = delete;
  TDataAngular& operator=(const TDataAngular&) = delete;

  TPCBText* GetText() { return &ValueText; }
  const TPCBText* GetText() const { return &ValueText; }

  const std::string& GetPrefix() const { return Prefix; }
  const std::string& GetSuffix() const { return Suffix; }
  const std::string& GetText3() const { return Text3; }
  const std::string& GetTextFormat() const { return TextFormat; }
  std::int32_t GetPickGap() const { return PickGap; }
  std::int32_t GetTextLineWidth() const { return TextLineWidth; }
  std::int32_t GetArrowLength() const { return ArrowLength; }
  std::int32_t GetTextGap() const { return TextGap; }
  std::int32_t GetExtensionOffset() const { return ExtensionOffset; }
  std::uint8_t GetTextPosition() const { return TextPosition; }
  std::uint8_t GetArrowPosition() const { return ArrowPosition; }
  TPoint GetRef0() const { return {Ref0X, Ref0Y}; }
  TPoint GetRef1() const { return {Ref1X, Ref1Y}; }
  TPoint GetRef2() const { return {Ref2X, Ref2Y}; }
  TPoint GetRef3() const { return {Ref3X, Ref3Y}; }
  TPoint GetLocation() const { return {LocationX, LocationY}; }
  std::int32_t GetArrowSize() const { return ArrowSize; }
  std::int32_t GetExtensionLineWidth() const { return ExtensionLineWidth; }
  std::uint8_t GetShowConstruction() const { return ShowConstruction; }
  std::int32_t GetArrowLineWidth() const { return ArrowLineWidth; }
  std::uint8_t GetPrecision() const { return Precision; }
  std::int32_t GetRadius() const { return Radius; }
  std::int32_t GetSector() const { return Sector; }

  // Plain stores: each writes a changed value and recomputes nothing.
  void SetPickGap(std::int32_t value);
  void SetRadius(std::int32_t value);
  void SetArrowLength(std::int32_t value);
  void SetArrowPosition(std::uint8_t value);
  void SetPrecision(std::uint8_t value);
  void SetSuffix(const std::string& value);
  void SetPrefix(const std::string& value);
  void SetShowConstruction(std::uint8_t value);
  void SetTextFormat(const std::string& value);
  void SetTextPosition(std::uint8_t value);
  void SetExtensionOffset(std::int32_t value);
  void SetSector(std::int32_t value);
  void SetTextLineWidth(std::int32_t value);
  void SetTextGap(std::int32_t value);
  // The stored width only; TBaseAngular's setter of the same name also widens the lines.
  void SetExtensionLineWidth(std::int32_t value);

  std::uint8_t GetFontKind() const { return GetTextFontKind(&ValueText); }
  void SetFontKind(std::uint8_t kind) { SetTextFontKind(&ValueText, kind); }
  std::int32_t GetTextBoxWidth() const { return ValueText.GetBoxWidth(); }
  void SetTextBoxWidth(std::int32_t value) { ValueText.SetBoxWidth(value); }
  std::int32_t GetTextBoxHeight() const { return ValueText.GetBoxHeight(); }
  void SetTextBoxHeight(std::int32_t value) { ValueText.SetBoxHeight(value); }

  // The root part, the value text, the stored numbers, the font kind and text
  // box, the long strings (only when the source's is not empty), and last the
  // reference points and the location. Nothing for nil.
  void Assign(const TDataAngular* source);

 protected:
  std::string Prefix;               // foreign formats only
  std::string Suffix;               // foreign formats only; not shown
  std::string Text3;                // stored and copied only
  std::string TextFormat;           // foreign formats only
  std::int32_t PickGap = 0;         // stored only
  std::int32_t TextLineWidth = 0;   // stored only
  std::int32_t ArrowLength = 0;     // stored only
  std::int32_t TextGap = 0;         // stored only
  std::int32_t ExtensionOffset = 0;  // stored only
  std::uint8_t TextPosition = 0;    // stored only
  std::uint8_t ArrowPosition = 0;   // stored only
  std::int32_t Ref0X = 0;           // first reference line: point 0 -> point 1
  std::int32_t Ref0Y = 0;
  std::int32_t Ref1X = 0;
  std::int32_t Ref1Y = 0;
  std::int32_t Ref2X = 0;           // second reference line: point 2 -> point 3
  std::int32_t Ref2Y = 0;
  std::int32_t Ref3X = 0;
  std::int32_t Ref3Y = 0;
  std::int32_t LocationX = 0;       // the arc passes through it; it chooses the sector
  std::int32_t LocationY = 0;
  std::int32_t ArrowSize = kDefaultArrowSize;  // head size and shaft length of both arrows
  std::int32_t ExtensionLineWidth = kDefaultExtensionLineWidth;
  std::uint8_t ShowConstruction = 0;  // 1 = draw the rest of the circle and the reference lines
  std::int32_t ArrowLineWidth = kDefaultArrowLineWidth;  // both arcs and the arrows' lines
  std::uint8_t Precision = 1;
  std::int32_t Radius = 0;          // stored only (foreign formats)
  std::int32_t Sector = 0;          // stored only (foreign formats)
  TPCBText ValueText;
};

class TBaseAngular : public TDataAngular {
 public:
  static constexpr std::int32_t kConstructionWidth = 50000;

  TBaseAngular();

  const TPCBLine& GetExtensionLine1() const { return ExtensionLine1; }
  const TPCBLine& GetExtensionLine2() const { return ExtensionLine2; }
  const TPCBArc& GetArc1() const { return Arc1; }
  const TPCBArc& GetArc2() const { return Arc2; }
  const TArrow& GetArrow1() const { return Arrow1; }
  const TArrow& GetArrow2() const { return Arrow2; }
  const TPCBArc& GetConstructionArc() const { return ConstructionArc; }
  const TPCBLine& GetConstructionLine1() const { return ConstructionLine1; }
  const TPCBLine& GetConstructionLine2() const { return ConstructionLine2; }
  TPoint GetArrow1Tip() const { return Arrow1.GetTip(); }
  TPoint GetArrow2Tip() const { return Arrow2.GetTip(); }

  // Store and give to the parts, changed or not.
  void SetArrowSize(std::int32_t value);           // both arrows
  void SetExtensionLineWidth(std::int32_t value);  // both extension lines
  void SetArrowLineWidth(std::int32_t value);      // Arc1, Arc2 and both arrows
  void SetLayer(std::uint16_t value);              // every part
  // On a change: store and give to the parts.
  void SetLocked(std::uint8_t value);     // extension and construction lines, Arc1, Arc2, value text
  void SetArrowFlag(std::uint8_t value);  // both arrows
  void SetSelected(std::uint8_t value);   // every part

  // Store a changed point and Update. Placement follows the clicks: SetRef1 also
  // starts the second line at point 0 and moves its end and the location to the
  // point; SetRef2 sets point 2, ends the second line at point 0 and moves the
  // location; SetRef3 moves the location with point 3.
  void SetLocation(const TPoint& point);
  void SetRef0(const TPoint& point);
  void SetRef1(const TPoint& point);
  void SetRef2(const TPoint& point);
  void SetRef3(const TPoint& point);

  // Recomputes the vertex, the sector, the value and every part.
  void Update();

  void AssignData(const TDataAngular* source);
  // The stored fields and every part, then Update. Nothing for nil.
  void AssignAll(const TBaseAngular* source);
  void Swap(TBaseAngular* other) { SwapDimensions(*this, other); }

 protected:
  // Gives the widths, size, layer, lock and arrow flag to the parts as they stand.
  void PassSettingsToParts();

  TPCBLine ExtensionLine1;
  TPCBLine ExtensionLine2;
  TPCBArc Arc1;  // the dimension arc from the sector's start to the text gap
  TPCBArc Arc2;  // from the text gap to the sector's end
  TArrow Arrow1;  // at the sector's start
  TArrow Arrow2;  // at its end
  TPCBArc ConstructionArc;    // the rest of the circle
  TPCBLine ConstructionLine1;  // the reference lines through the vertex
  TPCBLine ConstructionLine2;
};

class TAngular : public TBaseAngular {
 public:
  // Parts: 1 ExtensionLine1, 2 ExtensionLine2, 3 the value text, 4..6 Arrow1's
  // shaft and barbs, 7..9 Arrow2's.
  static constexpr std::int32_t kPartCount = 9;

  TAngular() = default;

  template <class List>
  void SelectInBox(List& list, const TRect& box, std::uint8_t inside, std::uint8_t mode) {
    SelectDimensionInBox(*this, list, GetBox(), box, inside, mode);
  }
  void GetPartOutline(std::int32_t part, std::vector<TPoint>& points) const;
  // Parts 1..9, then Arc1 and Arc2 with the arc's own hit test.
  bool HitTest(const TPoint& point, std::int32_t distance) const;
  // Value text, extension lines, arcs, arrows; with ShowConstruction the
  // construction arc and lines too.
  TRect GetBox();
  void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
  // Extension lines and arrows as two-point polygons into `lines`; Arc1 and Arc2
  // as closed contours of one arc element into `arcs`.
  void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& lines,
                    std::vector<std::unique_ptr<TPCBBoardOutLine>>& arcs) const;
  // The five stored points and every part.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double degrees);
  // Extension lines, value text, arcs, arrows; the construction while placed
  // (ShowConstruction 1) or selected.
  void Draw(std::uint8_t target, std::uint8_t direct);
  void RefreshScreenArea(std::int32_t clientHeight);

 private:
  bool ShowsConstruction() const { return ShowConstruction == 1 || Selected == 1; }
};

}  // namespace board
