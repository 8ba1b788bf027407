/*
 * Turns the graphic objects of a sheet, component part or template into binary records and back.
 * Saving runs from a container's lists through WriteList, which copies each object into a writer
 * class, to WriteGraphic, which frames the writer's body with the tags of the chosen set. Loading
 * begins after the caller has consumed an open tag: ReadGraphicRecord picks the reader class for
 * the kind, and the filled reader is copied into an editor object that joins the container or
 * part. A body carries no field names, so each reader must take its fields in exactly the order
 * and widths its writer used.
 */
#include "schematic/files/GraphicRecords.h"

#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/model/ArcAngles.h"

namespace schematic::files {

namespace {

// Indexed by the numeric value of TGraphicKind, so the names must stay in enum order: Elliptical
// is 3 and gives "ellipse". A kind added to the enum needs its name at the same position.
constexpr const char* kKindNames[kGraphicKindCount] = {"line",           "text", "arc",
                                                       "ellipse",        "elliptical arc", "pie",
                                                       "polygon",        "rectangle", "round rectangle"};

// Tags, length and close tag around the body for sets A, P and T; the body alone else.
template <class Body>
void WriteGraphic(TSchFileWriter& stream, TGraphicKind kind, std::uint8_t tagSet, Body body) {
  // This test has to come before GraphicTag, which indexes its row with tagSet - 1: set 0 would
  // reach in front of the row and set 4 past its end.
  if (tagSet < kSetA || tagSet > kSetT) {
    body(stream.Out);
    return;
  }
  // An arc in set P, for example, opens with 0x87 and closes with 0x88.
  const std::uint8_t tag = GraphicTag(kind, tagSet);
  const std::size_t start = stream.BeginRecord(tag);
  body(stream.Out);
  stream.EndRecord(start, kKindNames[static_cast<int>(kind)], kClose(tag));
}

// The body after the open tag, then bytes up to the close tag of any set.
template <class Body>
void ReadGraphic(platform::RecordReader& in, TGraphicKind kind, Body body) {
  // When the record can't be opened, neither the body nor the close tag is read, and the reader
  // object keeps the values it was constructed with.
  if (!in.OpenRecord(kKindNames[static_cast<int>(kind)])) return;
  body();
  const std::uint8_t* tags = kGraphicTags[static_cast<int>(kind)];
  // The reader isn't told which set the open tag came from, so the close tags of all three are
  // offered. For an arc these are 0x6A, 0x88 and 0xCF.
  const std::uint8_t closes[3] = {kClose(tags[0]), kClose(tags[1]), kClose(tags[2])};
  in.CloseRecord(closes);
}

// A stored start angle, reduced before its setter reduces it again. The setter takes a
// full turn as 0 but leaves two or more whole turns at one full turn, which, saved,
// would read back as 0; reduced twice, every angle reads as its saved value does.
std::int32_t ReadStartAngle(platform::RecordReader& in) { return NormalizeStartAngle(in.I32()); }

// Border colour and width index, the fields every closed figure begins with.
void WriteBorder(platform::RecordWriter& out, const TCloseShape& shape) {
  out.U32(shape.GetBorderColor());
  out.U8(shape.GetLineWidth());
}

// Mirrors WriteBorder. One read per statement fixes the order of the reads; as arguments of a
// single call they could be evaluated in either order.
void ReadBorder(platform::RecordReader& in, TCloseShape& shape) {
  shape.SetBorderColor(in.U32());
  shape.SetLineWidth(in.U8());
}

}  // namespace

void TSave_Line::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  // The lambda runs inside WriteGraphic, before this call returns, so the captured pointer can't
  // outlive the writer.
  WriteGraphic(stream, TGraphicKind::Line, tagSet, [this](platform::RecordWriter& out) {
    out.U32(Color);
    out.U8(LineStyle);
    // The end point goes out before the start point, and the reader below sets them in that order
    // too. Swapping one side alone would reverse every line at load.
    WritePoint(out, EndPoint);
    WritePoint(out, StartPoint);
    out.U8(LineWidth);
  });
}

void TOpen_Line::LoadFromStream(platform::RecordReader& in) {
  ReadGraphic(in, TGraphicKind::Line, [&] {
    SetColor(in.U32());
    SetLineStyle(in.U8());
    SetEndPoint(ReadPoint(in));
    SetStartPoint(ReadPoint(in));
    SetLineWidth(in.U8());
  });
}

void TSave_Text::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteGraphic(stream, TGraphicKind::Text, tagSet, [this](platform::RecordWriter& out) { WriteEmbeddedText(out, *this); });
}

void TOpen_Text::LoadFromStream(platform::RecordReader& in) {
  // The helper fills this reader object directly. The text body has a variable length, so no fixed
  // size can be assumed for it.
  ReadGraphic(in, TGraphicKind::Text, [&] { ReadEmbeddedText(in, *this); });
}

void TSave_Arc::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteGraphic(stream, TGraphicKind::Arc, tagSet, [this](platform::RecordWriter& out) {
    out.U32(Color);
    out.I32(EndAngle);
    out.U8(LineWidth);
    WritePoint(out, Center);
    out.I32(Radius);
    out.I32(StartAngle);
    // Both points are stored although the reader skips them. Dropping them would shorten the
    // 41-byte body and break the reader's skip of 16 bytes.
    WritePoint(out, StartPoint);
    WritePoint(out, EndPoint);
  });
}

void TOpen_Arc::LoadFromStream(platform::RecordReader& in) {
  ReadGraphic(in, TGraphicKind::Arc, [&] {
    SetColor(in.U32());
    // Only the start angle goes through ReadStartAngle; the end angle reaches its setter as
    // stored.
    SetEndAngle(in.I32());
    SetLineWidth(in.U8());
    SetCenter(ReadPoint(in));
    SetRadius(in.I32());
    SetStartAngle(ReadStartAngle(in));
    in.Skip(16);  // the two points follow from centre, radius and angles
  });
}

void TSave_Elliptical::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteGraphic(stream, TGraphicKind::Elliptical, tagSet, [this](platform::RecordWriter& out) {
    WriteBorder(out, *this);
    out.U8(DrawSolid);
    out.U32(FillColor);
    WritePoint(out, Center);
    // The transparent flag sits between the centre and the radii here, while the polygon has it
    // before its vertices and the rectangle at its very end.
    out.U8(Transparent);
    out.I32(XRadius);
    out.I32(YRadius);
  });
}

void TOpen_Elliptical::LoadFromStream(platform::RecordReader& in) {
  ReadGraphic(in, TGraphicKind::Elliptical, [&] {
    ReadBorder(in, *this);
    SetDrawSolid(in.U8());
    SetFillColor(in.U32());
    SetCenter(ReadPoint(in));
    SetTransparent(in.U8());
    SetXRadius(in.I32());
    SetYRadius(in.I32());
  });
}

void TSave_EllipticalArc::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteGraphic(stream, TGraphicKind::EllipticalArc, tagSet, [this](platform::RecordWriter& out) {
    out.U32(Color);
    out.I32(EndAngle);
    out.U8(LineWidth);
    WritePoint(out, Center);
    // Here the start angle precedes the two radii, whereas the circular arc stores its radius
    // first. The two layouts can't share one field sequence.
    out.I32(StartAngle);
    out.I32(XRadius);
    out.I32(YRadius);
    WritePoint(out, StartPoint);
    WritePoint(out, EndPoint);
  });
}

void TOpen_EllipticalArc::LoadFromStream(platform::RecordReader& in) {
  ReadGraphic(in, TGraphicKind::EllipticalArc, [&] {
    SetColor(in.U32());
    SetEndAngle(in.I32());
    SetLineWidth(in.U8());
    SetCenter(ReadPoint(in));
    SetStartAngle(ReadStartAngle(in));
    SetXRadius(in.I32());
    SetYRadius(in.I32());
    in.Skip(16);  // the two points follow from centre, radii and angles
  });
}

void TSave_PieChart::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteGraphic(stream, TGraphicKind::PieChart, tagSet, [this](platform::RecordWriter& out) {
    WriteBorder(out, *this);
    out.U8(DrawSolid);
    // The end angle falls between the solid flag and the fill colour, so the pair that the ellipse
    // and rectangle store side by side is split here.
    out.I32(EndAngle);
    out.U32(FillColor);
    WritePoint(out, Center);
    out.I32(Radius);
    out.I32(StartAngle);
    WritePoint(out, StartPoint);
    WritePoint(out, EndPoint);
  });
}

void TOpen_PieChart::LoadFromStream(platform::RecordReader& in) {
  ReadGraphic(in, TGraphicKind::PieChart, [&] {
    ReadBorder(in, *this);
    SetDrawSolid(in.U8());
    SetEndAngle(in.I32());
    SetFillColor(in.U32());
    SetCenter(ReadPoint(in));
    // A stored radius of 0 keeps the radius and the points, as the arc's reader does.
    // The pie's own SetRadius(0) would put both points on the centre, which no record
    // can hold (the points are derived), so the pie would change at its next load.
    if (const std::int32_t radius = in.I32(); radius != 0) SetRadius(radius);
    SetStartAngle(ReadStartAngle(in));
    in.Skip(16);  // the two points follow from centre, radius and angles
  });
}

void TSave_Polygon::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteGraphic(stream, TGraphicKind::Polygon, tagSet, [this](platform::RecordWriter& out) {
    WriteBorder(out, *this);
    out.U8(DrawSolid);
    out.U32(FillColor);
    // The reader takes exactly as many points as this count says, so VertexCount must equal the
    // number of elements in Vertices. A triangle writes 3 and then 24 bytes of points.
    out.I32(VertexCount);
    out.U8(Transparent);
    for (const TPoint& vertex : Vertices) WritePoint(out, vertex);
  });
}

void TOpen_Polygon::LoadFromStream(platform::RecordReader& in) {
  ReadGraphic(in, TGraphicKind::Polygon, [&] {
    ReadBorder(in, *this);
    SetDrawSolid(in.U8());
    SetFillColor(in.U32());
    const std::int32_t count = in.I32();
    // Read before the count is checked because the flag's byte lies between the count and the
    // vertices.
    SetTransparent(in.U8());
    // The count comes from the file, so it is checked at 8 bytes per vertex before it sizes
    // anything. A refused count leaves only this lambda: the vertices stay unset and ReadGraphic
    // still goes on to the close tag.
    if (!in.CheckCount(count, 8, "polygon vertices")) return;
    SetVertexCount(count);
    for (std::int32_t i = 0; i < count; ++i) SetVertex(i, ReadPoint(in));
  });
}

void TSave_Rectangle::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteGraphic(stream, TGraphicKind::Rectangle, tagSet, [this](platform::RecordWriter& out) {
    WriteBorder(out, *this);
    out.U8(DrawSolid);
    out.U32(FillColor);
    WritePoint(out, Location);
    WritePoint(out, Corner);
    // With Location (10, 20) and Corner (50, 60), the third corner is (10, 60) and the fourth (50,
    // 20).
    WritePoint(out, TPoint{Location.X, Corner.Y});
    WritePoint(out, TPoint{Corner.X, Location.Y});
    out.U8(Transparent);
  });
}

void TOpen_Rectangle::LoadFromStream(platform::RecordReader& in) {
  ReadGraphic(in, TGraphicKind::Rectangle, [&] {
    ReadBorder(in, *this);
    SetDrawSolid(in.U8());
    SetFillColor(in.U32());
    SetLocation(ReadPoint(in));
    SetCorner(ReadPoint(in));
    // The skip can't be left out even though the corners are unused: the transparent flag follows
    // them and would otherwise be taken from a coordinate byte.
    in.Skip(16);  // the third and fourth corners follow from the other two
    SetTransparent(in.U8());
  });
}

void TSave_RoundRectangle::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteGraphic(stream, TGraphicKind::RoundRectangle, tagSet, [this](platform::RecordWriter& out) {
    WriteBorder(out, *this);
    out.U32(FillColor);
    out.U8(DrawSolid);
    WritePoint(out, Location);
    WritePoint(out, Corner);
    WritePoint(out, TPoint{Location.X, Corner.Y});
    WritePoint(out, TPoint{Corner.X, Location.Y});
    out.I32(XRadius);
    out.I32(YRadius);
  });
}

void TOpen_RoundRectangle::LoadFromStream(platform::RecordReader& in) {
  ReadGraphic(in, TGraphicKind::RoundRectangle, [&] {
    ReadBorder(in, *this);
    // Fill colour and solid flag are read in the opposite order to the plain rectangle. Using that
    // order here would shift the colour by one byte.
    SetFillColor(in.U32());
    SetDrawSolid(in.U8());
    SetLocation(ReadPoint(in));
    SetCorner(ReadPoint(in));
    in.Skip(16);  // the third and fourth corners follow from the other two
    SetXRadius(in.I32());
    SetYRadius(in.I32());
  });
}

namespace {

// One writer for the kind, each object copied into it and written in list order.
template <class Writer, class Get>
void WriteList(TSchFileWriter& stream, std::int32_t count, Get get, std::uint8_t tagSet) {
  if (count == 0) return;
  Writer writer;
  for (std::int32_t i = 0; i < count; ++i) {
    // The same writer serves the whole list, so Assign must replace every field that the body
    // stores, or a value of the previous object would leak into the next record.
    writer.Assign(get(i));
    writer.SaveToStream(stream, tagSet);
  }
}

// Adding a copy to either kind of target, by the target's own operation names.
#define SCH_ADD_COPY_TO(Kind, Type, List)                                                        \
  void AddCopyTo(TBaseSchPlanarSystem& target, const Type* object) { target.Add##Kind(object); } \
  void AddCopyTo(TBasePart& target, const Type* object) { target.AddCopy##Kind(object); }
// Expands to two AddCopyTo overloads per kind, one calling the target's Add operation and one its
// AddCopy operation. The type of the target selects between them, which lets ReadInto be written
// once for both.
SCH_PLANAR_KINDS(SCH_ADD_COPY_TO)
#undef SCH_ADD_COPY_TO

// The reader's data copied into the editor class that the containers hold.
template <class Reader, class Editor, class Base, class Target>
void ReadInto(platform::RecordReader& in, Target& target) {
  // The reader is a fresh object for each record, so no field carries over from an earlier one.
  Reader reader;
  reader.LoadFromStream(in);
  // A record that failed part way is dropped here, before the target is touched, so no half-read
  // object is added.
  if (in.Failed()) return;
  Editor object;
  // The cast makes the lookup of Assign start in Base, which the reader class also derives from,
  // so an Assign declared by the editor class itself can't hide it.
  static_cast<Base&>(object).Assign(&reader);
  // The object is local and dies on return, so the target has to take a copy and must not keep the
  // pointer.
  AddCopyTo(target, &object);
}

// Maps each kind to its reader class, the editor class the containers hold, and the data class the
// two share. There is no default case: a value outside the nine kinds reads nothing and adds
// nothing.
template <class Target>
void ReadGraphicInto(platform::RecordReader& in, TGraphicKind kind, Target& target) {
  switch (kind) {
    case TGraphicKind::Line: return ReadInto<TOpen_Line, TLine, TSrcLine>(in, target);
    case TGraphicKind::Text: return ReadInto<TOpen_Text, TText, TBaseText>(in, target);
    case TGraphicKind::Arc: return ReadInto<TOpen_Arc, TArc, TBaseArc>(in, target);
    case TGraphicKind::Elliptical: return ReadInto<TOpen_Elliptical, TElliptical, TBaseElliptical>(in, target);
    case TGraphicKind::EllipticalArc:
      return ReadInto<TOpen_EllipticalArc, TEllipticalArc, TBaseEllipticalArc>(in, target);
    case TGraphicKind::PieChart: return ReadInto<TOpen_PieChart, TPieChart, TBasePieChart>(in, target);
    case TGraphicKind::Polygon: return ReadInto<TOpen_Polygon, TPolygon, TBasePolygon>(in, target);
    case TGraphicKind::Rectangle: return ReadInto<TOpen_Rectangle, TRectangle, TSrcRectangle>(in, target);
    case TGraphicKind::RoundRectangle:
      return ReadInto<TOpen_RoundRectangle, TRoundRectangle, TSrcRoundRectangle>(in, target);
  }
}

}  // namespace

// Each kind is passed as a count and a getter, so WriteList needs no knowledge of the container.
// The sequence differs from the enum's, where text comes second. With a set that writes no tags,
// the bodies follow one another with neither separator nor count.
void TSave_SchPlanarSystem::SaveToStream(TSchFileWriter& stream, std::uint8_t tagSet) const {
  WriteList<TSave_Line>(
      stream, Container.GetLineCount(), [this](std::int32_t i) { return Container.GetLine(i); }, tagSet);
  WriteList<TSave_Arc>(
      stream, Container.GetArcCount(), [this](std::int32_t i) { return Container.GetArc(i); }, tagSet);
  WriteList<TSave_EllipticalArc>(
      stream, Container.GetEllipticalArcCount(), [this](std::int32_t i) { return Container.GetEllipticalArc(i); }, tagSet);
  WriteList<TSave_Elliptical>(
      stream, Container.GetEllipticalCount(), [this](std::int32_t i) { return Container.GetElliptical(i); }, tagSet);
  WriteList<TSave_PieChart>(
      stream, Container.GetPieChartCount(), [this](std::int32_t i) { return Container.GetPieChart(i); }, tagSet);
  WriteList<TSave_Rectangle>(
      stream, Container.GetRectangleCount(), [this](std::int32_t i) { return Container.GetRectangle(i); }, tagSet);
  WriteList<TSave_RoundRectangle>(
      stream, Container.GetRoundRectangleCount(), [this](std::int32_t i) { return Container.GetRoundRectangle(i); }, tagSet);
  WriteList<TSave_Polygon>(
      stream, Container.GetPolygonCount(), [this](std::int32_t i) { return Container.GetPolygon(i); }, tagSet);
  WriteList<TSave_Text>(
      stream, Container.GetTextCount(), [this](std::int32_t i) { return Container.GetText(i); }, tagSet);
}

bool GraphicKindOfTag(std::uint8_t tag, std::uint8_t tagSet, TGraphicKind& kind) {
  // Guards the tagSet - 1 index below, as the same test does in WriteGraphic.
  if (tagSet < kSetA || tagSet > kSetT) return false;
  for (int i = 0; i < kGraphicKindCount; ++i)
    if (kGraphicTags[i][tagSet - 1] == tag) {
      // Byte 0x8D in set P matches row 5 and gives PieChart; the same byte in set A matches no
      // row.
      kind = static_cast<TGraphicKind>(i);
      return true;
    }
  // The output kind is left as it was, so callers must test the result before using it.
  return false;
}

// The two overloads differ only in the target type, which decides the AddCopyTo that is finally
// called. They keep the templates private to this source.
void ReadGraphicRecord(platform::RecordReader& in, TGraphicKind kind, TBaseSchPlanarSystem& target) {
  ReadGraphicInto(in, kind, target);
}

void ReadGraphicRecord(platform::RecordReader& in, TGraphicKind kind, TBasePart& target) {
  ReadGraphicInto(in, kind, target);
}

}  // namespace schematic::files
