/*
 * Holds a text's font, outline and component link, copies them between texts and re-expresses the
 * anchor in a turned frame. Assign leaves the inherited fields to AssignData and copies the rest
 * itself, the font field by field. MakeRelative works on the anchor alone and stores it through
 * SetLocation.
 */
#include "board/model/shapes/BasePCBText.h"

#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "board/model/ModelHelpers.h"

namespace board {

TBasePCBText::TBasePCBText() {
  Font.Name = kDefaultFontName;
  ResetLink();
}

// FontID, the font and the Outline stay as they are; only the link group and Corners are cleared.
void TBasePCBText::ResetLink() {
  IsLinked = 0;
  LinkID = 0;
  LinkX = 0;
  LinkY = 0;
  LinkExtra = 0;
  Corners.clear();
}

void TBasePCBText::SetFont(const platform::CanvasFont& font) { StoreChanged(Font, font); }
void TBasePCBText::SetIsLinked(std::uint8_t value) { StoreChanged(IsLinked, value); }
void TBasePCBText::SetLinkID(std::int32_t value) { StoreChanged(LinkID, value); }
void TBasePCBText::SetLinkExtra(std::uint8_t value) { StoreChanged(LinkExtra, value); }

void TBasePCBText::SetLinkPoint(const TPoint& point) {
  if (LinkX != point.X || LinkY != point.Y) {
    LinkX = point.X;
    LinkY = point.Y;
  }
}

void TBasePCBText::Assign(const TBasePCBText* source) {
  if (source == nullptr) return;
  AssignData(source);
  // The font's setters in the toolkit's order: the size step recomputes the height
  // from the size in points at the copied resolution.
  const platform::CanvasFont& from = source->Font;
  Font.Color = from.Color;
  Font.Height = from.Height;
  Font.PixelsPerInch = from.PixelsPerInch;
  Font.Charset = from.Charset;
  Font.Name = from.Name;
  Font.Pitch = from.Pitch;
  Font.SetSize(from.Size());
  Font.Style = from.Style;
  IsLinked = source->IsLinked;
  LinkID = source->LinkID;
  LinkX = source->LinkX;
  LinkY = source->LinkY;
  LinkExtra = source->LinkExtra;
  FontID = source->FontID;
  if (!source->Corners.empty()) Corners = source->Corners;
  Outline.Assign(&source->Outline);
}

void TBasePCBText::MakeRelative(const TPoint& origin, std::int32_t angle) {
  TPoint turned{};
  // An angle of 900000 turns the anchor by -90 degrees. Widening before the negation lets even the
  // lowest 32-bit angle change sign without overflow.
  RotatePoint(&turned, LocationX, LocationY, origin.X, origin.Y,
              static_cast<double>(-static_cast<platform::Extended>(angle) / 10000));
  // The subtraction runs in 64 bits, since two coordinates far apart can differ by more than 32
  // bits hold.
  SetLocation({static_cast<std::int32_t>(std::int64_t{turned.X} - origin.X),
               static_cast<std::int32_t>(std::int64_t{turned.Y} - origin.Y)});
}

}  // namespace board
