#pragma once
// What the PADS export writes in place of the board's own names, worked out once
// per export from a board that is only read: the designator of the free-pad
// component and the name of each footprint the file holds (the free-pad
// footprint's generated name; every name without spaces and unique in the file),
// and the places of the free-pad footprint's pads (those of the board pads placed
// from them); and the corner lines that drawing items and decal pieces share.
// Shared by the sections of the PADS export and its route ordering.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

class TExportPcbToAsscii;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
class TPad;
class TPCBArc;
class TPCBComponent;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;

// Internal units to PADS basic units by unit name ("mil": 38100 per mil, "mm":
// 1500000 per mm), halves to even; any other unit name leaves the value.
std::int64_t PadsBasicUnits(std::int64_t value, const std::string& unitName);

struct TPadsExportNames {
  bool HasFreeComponent = false;
  std::string FreeDesignator;                         // "Component" + n
  std::int32_t FreeFootprintID = -1;                  // -1: no free-pad footprint
  std::string FreeFootprintName;                      // "FootPrint" + n
  std::unordered_map<std::int32_t, std::string> FootprintNames;  // by footprint id
  std::unordered_map<const TPad*, TPoint> FreePadPlaces;

  // The designator the file gives the component.
  const std::string& DesignatorOf(const TPCBComponent& component) const;
  // The name the file gives the footprint (its own name without spaces when it was
  // not named in advance).
  std::string FootprintNameOf(const TFootprint& footprint) const;
  // The place the file gives the footprint pad.
  TPoint PadPlace(const TPad& pad) const;
};

// num / den (den > 0) rounded to the nearest integer, halves to even.
std::int64_t RoundedQuotient(std::int64_t num, std::int64_t den);

// Begin and delta of an arc in tenths of a degree; equal angles give a full turn.
void PadsArcAngles(const TPCBArc& arc, std::int64_t& begin, std::int64_t& delta);

// Lines of coordinates in basic units, as drawing items and decal pieces give them.
class TPadsShapeWriter {
 public:
  TPadsShapeWriter(const TExportPcbToAsscii& writer, std::string& file) : Writer(writer), File(file) {}

  std::string U(std::int64_t value) const;
  std::string XY(TPoint p) const;
  void Line(std::string_view text) const;
  void Empty() const;

  void LineCorners(const TPCBLine& line) const;
  // Start point, begin and delta angles, the bounding square (each value followed
  // by a space), then the end point.
  void ArcCorners(const TPCBArc& arc, std::int64_t begin, std::int64_t delta) const;
  void CircleCorners(std::int64_t cx, std::int64_t cy, std::int64_t r) const;
  // Third, second, fourth, first and third corner again.
  void RectangleCorners(const TPCBRectangle& rectangle) const;
  // Each vertex with a trailing space, then the first again without; nothing for
  // a polygon without vertices.
  void PolygonCorners(const TPCBPolygon& polygon) const;

 private:
  const TExportPcbToAsscii& Writer;
  std::string& File;
};

}  // namespace board
