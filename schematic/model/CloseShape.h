#pragma once
// The closed figures' border and fill (ellipse, pie, polygon, rectangles, sheet
// symbol), and the pen and brush they all draw with.

#include <cstdint>

#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"

namespace schematic {

class TSchPCBView;

class TCloseShape : public TBaseShape {
 public:
  platform::TColor GetBorderColor() const { return BorderColor; }
  void SetBorderColor(platform::TColor value) { BorderColor = value; }
  std::uint8_t GetLineWidth() const { return LineWidth; }
  void SetLineWidth(std::uint8_t value) { LineWidth = value; }
  platform::TColor GetFillColor() const { return FillColor; }
  void SetFillColor(platform::TColor value) { FillColor = value; }
  std::uint8_t GetDrawSolid() const { return DrawSolid; }
  void SetDrawSolid(std::uint8_t value) { DrawSolid = value; }

  // The visible flag and the four fields. Nothing for nil.
  void Assign(const TCloseShape* source);

 protected:
  // Pen and brush of a closed figure: mode 1 black; otherwise the border colour,
  // solid, and when selected a white brush and an aqua pen; the pen width of
  // LineWidth. Then the fill rule: brush FillColor, solid when DrawSolid is 1, else
  // clear; pen mode not-xor when `transparent` and DrawSolid are both 1, else copy.
  void SetFigureStyle(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                      std::uint8_t transparent) const;
  // True when the figure is drawn with a not-xor pen.
  bool UsesNotXor(std::uint8_t transparent) const { return transparent == 1 && DrawSolid == 1; }

  platform::TColor BorderColor = 0;  // pen colour of the outline
  std::uint8_t LineWidth = 0;        // width index 0..3
  platform::TColor FillColor = 0;    // brush colour of the inside
  std::uint8_t DrawSolid = 0;        // 1 fills the inside
};

}  // namespace schematic
