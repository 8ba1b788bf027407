#pragma once
// The text primitive's font, its outline of four box corners and its link to a
// component's reference point.

#include <cstdint>
#include <vector>

#include "board/model/shapes/DataPCBText.h"
#include "board/model/display/ExtendPolygon.h"
#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

namespace board {

class TBasePCBText : public TDataPCBText {
 public:
  static constexpr const char* kDefaultFontName = "Times New Roman";

  TBasePCBText();

  // Not linked, link point (0, 0), link bytes 0, Corners empty.
  void ResetLink();

  const platform::CanvasFont& GetFont() const { return Font; }
  const TExtendPolygon& GetOutline() const { return Outline; }
  std::uint8_t GetIsLinked() const { return IsLinked; }
  std::int32_t GetLinkID() const { return LinkID; }
  std::int32_t GetLinkX() const { return LinkX; }
  std::int32_t GetLinkY() const { return LinkY; }
  TPoint GetLinkPoint() const { return {LinkX, LinkY}; }
  std::uint8_t GetLinkExtra() const { return LinkExtra; }
  // The corner list that Assign copies (not the box corners of the drawn text).
  const std::vector<TPoint>& GetStoredCorners() const { return Corners; }

  // Each stores only a changed value.
  void SetFont(const platform::CanvasFont& font);
  void SetIsLinked(std::uint8_t value);
  void SetLinkID(std::int32_t value);
  void SetLinkPoint(const TPoint& point);
  void SetLinkExtra(std::uint8_t value);

  // Nothing for nil. The stored fields, the font face, the link group and FontID;
  // Corners only when the source has some, the Outline only when the source's has
  // points. An empty Text is copied too.
  void Assign(const TBasePCBText* source);

  // Turns the anchor about the origin by -angle (1/10000 degree) and makes it
  // relative to the origin; Rotation is kept.
  void MakeRelative(const TPoint& origin, std::int32_t angle);

 protected:
  platform::CanvasFont Font;  // measured and drawn with
  TExtendPolygon Outline;     // the four box corners as last built
  std::uint8_t IsLinked = 0;  // 1 = a dotted line joins anchor and link point while selected
  std::int32_t LinkID = 0;    // link group, recorded by the undo log
  std::int32_t LinkX = 0;     // link point; its component moves it with its texts
  std::int32_t LinkY = 0;
  std::uint8_t LinkExtra = 0;  // further byte of the link group
  std::vector<TPoint> Corners;
};

}  // namespace board
