#pragma once
// The sheet DXF reader: the HEADER and ENTITIES sections of a drawing into the
// graphic primitives of a schematic planar system, coloured by the DXF colour
// groups. Lengths in 1/10000 mil (one inch is 10000000), angles in 1/10000 degree,
// text orientations in whole degrees. A drawing that ends inside a section, holds a
// value that is no number or does not fit the sheet's coordinates throws
// TDXFImportError.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plugins/import/dxf/DXFDrawing.h"
#include "plugins/import/dxf/DXFFileRead.h"
#include "schematic/model/PlanarSystem.h"

namespace dxfimport {

class TDXF_Reader {
 public:
  // Ten progress steps over the file. Throws TDXFImportError when the file cannot
  // be opened.
  TDXF_Reader(const std::string& fileName, TDXFProgress* progress);
  ~TDXF_Reader();

  // False when the header refused the version (both messages shown).
  bool ReadFile(schematic::TBaseSchPlanarSystem& planar);

  // Kind 0 a length, 4 a text height (as a length), 1 degrees, 2 radians; other
  // kinds give 0.
  std::int32_t ConvertValue(std::int32_t kind, platform::Extended value) const;
  // The schematic width class 0..3 of a converted width.
  static std::uint8_t WidthIndex(std::int32_t width);
  // The direction of (dx, dy) in [0, 3600000).
  std::int32_t AxisAngle(std::int32_t dx, std::int32_t dy) const;

 private:
  void ReadEntities();
  void ReadLine();
  void ReadCircle();
  void ReadArc();
  void ReadLwPolyline();
  void ReadPolyline();
  void ReadEllipse();
  void ReadText();
  void BuildPolyline(const std::vector<TDXFVertex>& vertices, bool closed, bool bulged, std::int64_t colour,
                     std::int32_t width);

  void AddLine(const TPoint& start, const TPoint& end, platform::TColor colour, std::uint8_t width);
  void AddArc(const TPoint& centre, std::int32_t radius, std::int32_t start, std::int32_t end,
              platform::TColor colour, std::uint8_t width);
  void AddPolygon(const std::vector<TPoint>& vertices, platform::TColor colour, std::uint8_t width);
  void AddRectangle(const TPoint& corner, const TPoint& opposite, platform::TColor colour, std::uint8_t width);
  void AddText(const TPoint& location, const std::string& text, std::int32_t size, std::int32_t orientation,
               std::uint8_t mirrored, platform::TColor colour);
  void AddEllipse(const TPoint& centre, std::int32_t xRadius, std::int32_t yRadius, platform::TColor colour);
  void AddEllipticalArc(const TPoint& centre, std::int32_t xRadius, std::int32_t yRadius, std::int32_t start,
                        std::int32_t end, platform::TColor colour);

  std::int32_t Length() const { return ConvertValue(0, File->NumberValue()); }
  void RequireMore() const;

  TDXFHeaderInfo Header;
  std::unique_ptr<TDXF_FileRead> File;
  schematic::TBaseSchPlanarSystem* Planar = nullptr;
};

}  // namespace dxfimport
