#pragma once
// What the primitive sections of the Protel/Altium writer share: the flag texts,
// the angle texts, the two "All" classes and the move of a footprint primitive's
// point onto the board (offset from the component, turned with it, mirrored for
// the bottom side). Only reads the board.

#include <cstdint>
#include <string>

#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
class TNetClass;
class TPCBComponent;
class TPCBComponentClass;

// "TRUE" for a flag of 1, else "FALSE".
const char* UpperFlagText(std::uint8_t flag);
// An angle in 1/10000 degree as degrees rounded to three decimals ("123.457").
std::string RoundedAngleText(std::int64_t angle);
// A start angle brought below a full turn; an end angle the same, with 0 taken as
// the full turn (as the arc's own setters store them).
std::int32_t StartAngleValue(std::int64_t angle);
std::int32_t EndAngleValue(std::int64_t angle);
// Round(degrees x 10000) of a direction.
std::int64_t AngleUnits(double degrees);

// The net class of id 0 and the component class of id 0; nil when missing.
const TNetClass* AllNetsOf(const TBrevanDatabaseOf<TShapeOwnership::Owns>& database);
const TPCBComponentClass* AllComponentsOf(const TBrevanDatabaseOf<TShapeOwnership::Owns>& database);

// A point held relative to the component: its location added, then turned about
// the location by the component's rotation (counter-clockwise).
TPoint MoveOntoBoard(TPoint offset, const TPCBComponent& component);
// The vertical-line mirror of a point through the component's location.
TPoint MirrorAtComponent(TPoint point, const TPCBComponent& component);

}  // namespace board

namespace platform {
struct CanvasFont;
}

namespace board {

// The pixel height of the font at the given point size on a canvas of 96 pixels
// per inch, measured on a copy: the font itself is not changed.
std::int32_t FontPixelHeight(const platform::CanvasFont& font, std::int32_t points);

}  // namespace board

namespace board {

class TPCBText;

// The TEXTHEIGHT of a dimension's value text: (P - 0.3) x 10 followed by "mil",
// where P is the pixel height of the text's font at round(height / 100000) - 1
// points (the rounded value itself below 1). The text is not changed.
std::string DimensionTextHeight(const TPCBText* text);
// The FONT of a dimension's value text by its font name: "SANSSERIF", "SERIF" or
// "DEFAULT".
const char* DimensionFontText(const TPCBText* text);

}  // namespace board
