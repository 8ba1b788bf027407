#pragma once
// A canvas that draws nothing: for code that must run its drawing calls without a
// surface, and the text metrics that the recording canvas shares.

#include "platform/Canvas.h"

namespace platform {

// Fixed, simple text metrics: every character (UTF-8 code point) is 8 pixels wide and
// the text is as tall as the font's Height without its sign.
constexpr std::int32_t kFixedCharWidth = 8;
CanvasSize FixedTextExtent(const CanvasFont& font, std::string_view text);

class NullCanvas : public Canvas {
 public:
  // The size only answers ClipRect.
  explicit NullCanvas(std::int32_t width = 0, std::int32_t height = 0) : width_(width), height_(height) {}

  CanvasRect ClipRect() const override { return {0, 0, width_, height_}; }
  void FillRect(const CanvasRect&) override {}
  void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  CanvasSize TextExtent(std::string_view text) const override { return FixedTextExtent(font_, text); }
  TColor Pixel(std::int32_t, std::int32_t) const override { return clInvalid; }

 private:
  std::int32_t width_, height_;
};

}  // namespace platform
