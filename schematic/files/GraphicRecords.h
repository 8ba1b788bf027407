#pragma once
// The records of the nine graphic kinds of a planar container, one writer and one
// reader class each over the kind's data class. A writer writes its record with the
// tags of a set (kSetA sheet, kSetP component part, kSetT template); any other set
// writes the body alone. A reader is called after its open tag and accepts the close
// tag of any set. No record stores an id or a selected flag. A stored start angle of
// whole turns reads as 0, as a full turn does.

#include <cstdint>

#include "platform/RecordReader.h"
#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/Part.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"

namespace schematic::files {

class TSchFileWriter;

// Colour, style, second point, first point, width (22 bytes).
class TSave_Line : public TSrcLine {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_Line : public TSrcLine {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// The embedded text's fields (19 + n bytes); size and font come from the font table.
class TSave_Text : public TBaseText {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_Text : public TBaseText {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Colour, end angle, width, centre, radius, start angle, start and end point (41
// bytes). The reader recomputes the two points from centre, radius and angles.
class TSave_Arc : public TBaseArc {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_Arc : public TBaseArc {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Border colour and width, solid, fill colour, centre, transparent, radii (27 bytes).
class TSave_Elliptical : public TBaseElliptical {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_Elliptical : public TBaseElliptical {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Colour, end angle, width, centre, start angle, radii, start and end point (45 bytes).
class TSave_EllipticalArc : public TBaseEllipticalArc {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_EllipticalArc : public TBaseEllipticalArc {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Border colour and width, solid, end angle, fill colour, centre, radius, start
// angle, start and end point (46 bytes). The reader recomputes the points as the
// arc's does; a stored radius of 0 keeps the pie's radius.
class TSave_PieChart : public TBasePieChart {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_PieChart : public TBasePieChart {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Border colour and width, solid, fill colour, vertex count, transparent, vertices
// (15 + 8k bytes; at most 1278 vertices fit a record).
class TSave_Polygon : public TBasePolygon {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_Polygon : public TBasePolygon {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Border colour and width, solid, fill colour, the four corners, transparent (43
// bytes). The third corner has the first corner's x and the opposite corner's y, the
// fourth the opposite corner's x and the first corner's y; the reader takes the first
// and the opposite corner.
class TSave_Rectangle : public TSrcRectangle {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_Rectangle : public TSrcRectangle {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Border colour and width, fill colour, solid (fill before solid, unlike the
// rectangle), the four corners, the two corner radii (50 bytes).
class TSave_RoundRectangle : public TSrcRoundRectangle {
 public:
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;
};
class TOpen_RoundRectangle : public TSrcRoundRectangle {
 public:
  void LoadFromStream(platform::RecordReader& in);
};

// Writes a whole planar container with one tag set: lines, arcs, elliptical arcs,
// ellipses, pies, rectangles, round rectangles, polygons, then texts, each kind in its
// list order.
class TSave_SchPlanarSystem {
 public:
  explicit TSave_SchPlanarSystem(const TBaseSchPlanarSystem& container) : Container(container) {}
  void SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const;

 private:
  const TBaseSchPlanarSystem& Container;
};

// The graphic kind whose open tag in the set is `tag`; false for any other byte.
bool GraphicKindOfTag(std::uint8_t tag, std::uint8_t tagSet, TGraphicKind& kind);
// Reads one graphic record after its open tag and adds a copy of it (under the next id
// of its kind) to a container or to a part's graphics.
void ReadGraphicRecord(platform::RecordReader& in, TGraphicKind kind, TBaseSchPlanarSystem& target);
void ReadGraphicRecord(platform::RecordReader& in, TGraphicKind kind, TBasePart& target);

}  // namespace schematic::files
