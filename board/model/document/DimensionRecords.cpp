/*
 * Reads and writes the dimension records of the board file from one ordered field list per kind.
 * Each kind's Fields template names its stored fields once; ReadDimension runs it with a
 * TFieldReader and WriteDimension runs it with a TFieldWriter, so both directions share the same
 * order and widths. On reading, the caller has already taken the opening tag; the length and
 * fields follow, then CloseDimension takes the value text and the closing tag. The order of the
 * calls inside a Fields body is therefore the stored layout, and moving or resizing one changes
 * what existing files mean. The macros at the end bind each list to its tag, record name and value
 * text.
 */
#include "board/model/document/DimensionRecords.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/model/display/StoredTextField.h"
#include "board/model/footprints/Open_PCBText.h"
#include "board/model/footprints/Save_PCBText.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// The field forms of the dimension records, read into the fields given.
class TFieldReader {
 public:
  // The record reader is held by reference and has to outlive this object; the text mode is just
  // handed on to the text helpers.
  TFieldReader(platform::RecordReader& reader, std::uint8_t textMode) : Reader(reader), TextMode(textMode) {}
  // The method name fixes the stored width, and the reference parameter lets a Fields body pass
  // the same member to this class, which assigns it, or to TFieldWriter, which reads it.
  void U8(std::uint8_t& value) { value = Reader.U8(); }
  void U16(std::uint16_t& value) { value = Reader.U16(); }
  void I32(std::int32_t& value) { value = Reader.I32(); }
  void Point(std::int32_t& x, std::int32_t& y) {
    x = Reader.I32();
    y = Reader.I32();
  }
  // The attached shape: identifier, kind byte, net identifier.
  void Attached(std::int32_t& id, std::uint8_t& kind, std::int32_t& netId) {
    I32(id);
    U8(kind);
    I32(netId);
  }
  // A 2-byte count and that many points; a count the body's buffer cannot hold fails the reader.
  void Points(std::uint16_t& count, std::vector<TPoint>& points) {
    // Kept in a local first, so that a refused count leaves both the count and the points as they
    // were.
    const std::uint16_t stored = Reader.U16();
    // Each point takes 8 bytes, two 4-byte coordinates, so a count of 3 needs 24 bytes. The check
    // stands before the assign so that a damaged count, which can be as high as 65535, sizes no
    // list.
    if (!Reader.CheckCount(stored, 8, "dimension points")) return;
    count = stored;
    // Replaces any earlier points, which leaves the count and the list's length equal after a
    // read.
    points.assign(stored, TPoint{0, 0});
    for (TPoint& p : points) Point(p.X, p.Y);
  }
  // The short texts in order, then their long texts in the same order while the body lasts.
  void Texts(std::initializer_list<std::string*> texts) {
    // Two passes, not one: three texts are stored as short 1, 2, 3 and then long 1, 2, 3. Reading
    // each long text right after its short one would take the wrong bytes.
    for (std::string* text : texts) ReadShortField(Reader, TextMode, *text);
    for (std::string* text : texts) ReadOptionalExtension(Reader, TextMode, *text);
  }

 private:
  platform::RecordReader& Reader;
  std::uint8_t TextMode;
};

// The same forms written from the fields given.
class TFieldWriter {
 public:
  // With null numbers an attached shape is written with the identifiers it holds.
  TFieldWriter(platform::RecordWriter& writer, const TAttachedShapeNumbers* numbers)
      : Writer(writer), Numbers(numbers) {}
  void U8(const std::uint8_t& value) { Writer.U8(value); }
  void U16(const std::uint16_t& value) { Writer.U16(value); }
  void I32(const std::int32_t& value) { Writer.I32(value); }
  void Point(const std::int32_t& x, const std::int32_t& y) {
    Writer.I32(x);
    Writer.I32(y);
  }
  void Attached(const std::int32_t& id, const std::uint8_t& kind, const std::int32_t& netId) {
    // Renumber changes its arguments in place, so it works on copies and the dimension being
    // written keeps its own numbers. The kind is passed by value and stored unchanged.
    std::int32_t storedId = id;
    std::int32_t storedNetId = netId;
    if (Numbers != nullptr) Numbers->Renumber(storedId, kind, storedNetId);
    I32(storedId);
    U8(kind);
    I32(storedNetId);
  }
  void Points(const std::uint16_t& count, const std::vector<TPoint>& points) {
    // The smaller of the two, so that the stored count always matches the points that follow it: a
    // count of 5 with 3 points writes 3 and three points, a count of 2 with 4 points writes 2 and
    // two. The result never exceeds the 16-bit count, so the cast below loses nothing.
    const std::size_t n = std::min<std::size_t>(count, points.size());
    Writer.U16(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i) Point(points[i].X, points[i].Y);
  }
  void Texts(std::initializer_list<const std::string*> texts) {
    // Each text is converted once and kept, because both passes below need it: the short fields of
    // all texts, then their extensions, in the order TFieldReader::Texts expects.
    std::vector<TStoredText> stored;
    stored.reserve(texts.size());
    for (const std::string* text : texts) stored.emplace_back(*text);
    for (const TStoredText& text : stored) WriteShortField(Writer, text);
    for (const TStoredText& text : stored) WriteExtension(Writer, text);
  }

 private:
  platform::RecordWriter& Writer;
  const TAttachedShapeNumbers* Numbers;
};

// After the body: with a text, each 0x59 record is read and copied into it; without
// one, every byte up to the closing tag is skipped.
bool CloseDimension(platform::RecordReader& reader, std::uint8_t textMode, std::uint8_t closeTag, TPCBText* text) {
  // Ends the length-counted body first, so that what follows is taken as tags and not as further
  // fields.
  reader.EndBody();
  if (text == nullptr) {
    reader.CloseRecord(closeTag);
    return !reader.Failed();
  }
  const std::array<std::uint8_t, 2> expected{tags::kDimensionTextOpen, closeTag};
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(expected);
    // Zero is neither of the expected tags: the data gave out before the closing tag, and the
    // record fails.
    if (tag == 0) return false;
    if (tag == closeTag) break;
    // A new object for each text record, so nothing carries over from the one before. When several
    // stand in one dimension, each is assigned in turn and the last one is what remains.
    TOpen_PCBText read;
    if (!read.LoadFromStream(reader, textMode)) return false;
    text->Assign(&read);
  }
  // No tag is passed here, unlike in the branch without a text, because SkipToTag has already met
  // the closing tag.
  reader.CloseRecord();
  return !reader.Failed();
}

// One record of a kind: its length, fields and value text, and the closing tag.
template <class Reader>
bool ReadDimension(Reader& dimension, platform::RecordReader& reader, std::uint8_t textMode, const char* kind,
                   std::uint8_t openTag, TPCBText* text) {
  if (!reader.OpenRecord(kind)) return false;
  TFieldReader io(reader, textMode);
  // Fields returns nothing, so a failure inside it, such as a refused point count, shows up
  // through the reader's Failed() when CloseDimension answers.
  Reader::Fields(io, dimension);
  // The sum is an int and is cast back to the tag's byte: a linear dimension opens with 0x23 and
  // closes with 0x24.
  return CloseDimension(reader, textMode, static_cast<std::uint8_t>(openTag + 1), text);
}

// The whole block of a kind, written from the same list of fields the reader reads.
template <class Reader, class Data>
void WriteDimension(platform::RecordWriter& writer, const Data& dimension, std::uint8_t openTag,
                    const TPCBText* text, const TAttachedShapeNumbers* numbers = nullptr) {
  // The tag stands before BeginRecord and so is outside the counted length, as are the value text
  // and the closing tag written after EndBody. Moving either across those calls would make the
  // length disagree with what ReadDimension expects.
  writer.U8(openTag);
  writer.BeginRecord();
  TFieldWriter io(writer, numbers);
  // The data object is const here, so D is deduced as a const type and the members reach the
  // writer as const references.
  Reader::Fields(io, dimension);
  writer.EndBody();
  if (text != nullptr) {
    writer.U8(tags::kDimensionTextOpen);
    WritePCBTextRecord(writer, *text);
    writer.U8(tags::kDimensionTextOpen + 1);
  }
  writer.U8(static_cast<std::uint8_t>(openTag + 1));
}

}  // namespace

// A field of the dimension being read or written: the member pointer named through
// the reader class reaches the data class's field in either.
#define F(field) (d.*&S::field)

// S has to name the reader class because F builds its member pointers from it. The fixed part
// takes 61 bytes: 24 for three points, 32 for eight 4-byte values, 2 for the layer and 3 single
// bytes.
template <class IO, class D>
void TOpen_Linear::Fields(IO& io, D& d) {
  using S = TOpen_Linear;
  io.Point(F(Point1X), F(Point1Y));
  io.Point(F(Point2X), F(Point2Y));
  io.Point(F(LocationX), F(LocationY));
  io.I32(F(Angle));
  io.I32(F(ExtensionLineWidth));
  io.I32(F(ArrowLineWidth));
  io.U16(F(Layer));
  io.I32(F(ArrowSize));
  io.I32(F(ArrowLength));
  io.I32(F(PickGap));
  io.I32(F(TextGap));
  io.I32(F(ExtensionOffset));
  io.U8(F(ArrowPosition));
  io.U8(F(Unit));
  io.U8(F(Precision));
  io.Texts({&F(TextFormat), &F(Prefix), &F(Suffix)});
}

// The four single bytes stand before the last four 4-byte values, not at the end as in the linear
// kind, and the format text comes last instead of first.
template <class IO, class D>
void TOpen_Angular::Fields(IO& io, D& d) {
  using S = TOpen_Angular;
  io.Point(F(Ref0X), F(Ref0Y));
  io.Point(F(Ref1X), F(Ref1Y));
  io.Point(F(Ref2X), F(Ref2Y));
  io.Point(F(Ref3X), F(Ref3Y));
  io.Point(F(LocationX), F(LocationY));
  io.U16(F(Layer));
  io.I32(F(PickGap));
  io.I32(F(TextLineWidth));
  io.I32(F(ArrowLength));
  io.I32(F(TextGap));
  io.I32(F(ArrowLineWidth));
  io.I32(F(ExtensionOffset));
  io.U8(F(TextPosition));
  io.U8(F(ArrowPosition));
  io.U8(F(Unit));
  io.U8(F(Precision));
  io.I32(F(Radius));
  io.I32(F(Sector));
  io.I32(F(ExtensionLineWidth));
  io.I32(F(ArrowSize));
  io.Texts({&F(Prefix), &F(Suffix), &F(Text3), &F(TextFormat)});
}

// The attached shape comes first and takes 9 bytes: identifier, kind, net identifier. This is
// where a writer given numbers stores the replaced ones.
template <class IO, class D>
void TOpen_Radial::Fields(IO& io, D& d) {
  using S = TOpen_Radial;
  io.Attached(F(MeasuredId), F(MeasuredKind), F(MeasuredNetId));
  io.I32(F(ArrowLineWidth));
  io.I32(F(ArrowSize));
  io.U16(F(Layer));
  io.I32(F(AngleStep));
  io.Point(F(TextPointX), F(TextPointY));
  io.Point(F(RimPointX), F(RimPointY));
  io.Point(F(PickPointX), F(PickPointY));
  io.I32(F(TextGap));
  io.U8(F(ArrowPosition));
  io.U8(F(Unit));
  io.U8(F(Precision));
  io.U8(F(TextPosition));
  io.Texts({&F(TextFormat), &F(Prefix), &F(Suffix), &F(Text3)});
}

// The point list ends the body and there are no texts in it; the label travels in the separate
// text record.
template <class IO, class D>
void TOpen_Leader::Fields(IO& io, D& d) {
  using S = TOpen_Leader;
  io.U8(F(Dot));
  io.I32(F(DotSize));
  io.I32(F(Height));
  io.I32(F(ArrowSize));
  io.U16(F(Layer));
  io.U8(F(Shape));
  io.I32(F(ArrowLineWidth));
  io.I32(F(TextGap));
  io.I32(F(PickGap));
  io.U8(F(TextPosition));
  io.Points(F(PointCount), F(Points));
}

// The texts start where the point list ends, so their position depends on the stored count: two
// points put them 18 bytes after the start of the list, 2 for the count and 16 for the points.
template <class IO, class D>
void TOpen_Datum::Fields(IO& io, D& d) {
  using S = TOpen_Datum;
  io.I32(F(ExtensionLineWidth));
  io.I32(F(Angle));
  io.U16(F(Layer));
  io.Point(F(BaseX), F(BaseY));
  io.U8(F(AutoBase));
  io.I32(F(PickGap));
  io.I32(F(TextGap));
  io.I32(F(TextLineWidth));
  io.U8(F(Unit));
  io.U8(F(TextPosition));
  io.U8(F(Precision));
  io.Points(F(PointCount), F(Points));
  io.Texts({&F(Prefix), &F(Suffix), &F(Text3)});
}

template <class IO, class D>
void TOpen_Baseline::Fields(IO& io, D& d) {
  using S = TOpen_Baseline;
  io.I32(F(ArrowSize));
  io.I32(F(ArrowLineWidth));
  io.I32(F(ExtensionLineWidth));
  io.U16(F(Layer));
  io.I32(F(Angle));
  io.I32(F(ArrowLength));
  io.I32(F(PickGap));
  io.I32(F(TextGap));
  io.I32(F(ExtensionOffset));
  io.U8(F(Unit));
  io.U8(F(Precision));
  io.U8(F(TextPosition));
  io.U8(F(ArrowPosition));
  io.Points(F(PointCount), F(Points));
  io.Texts({&F(TextFormat), &F(Prefix), &F(Suffix), &F(Text4)});
}

// A fixed 23 bytes, without points or texts.
template <class IO, class D>
void TOpen_Center::Fields(IO& io, D& d) {
  using S = TOpen_Center;
  io.I32(F(Size));
  io.I32(F(Angle));
  io.Point(F(CenterX), F(CenterY));
  io.I32(F(LineWidth));
  io.U8(F(ShowCircle));
  io.U16(F(Layer));
}

template <class IO, class D>
void TOpen_Coordinate::Fields(IO& io, D& d) {
  using S = TOpen_Coordinate;
  io.Point(F(LocationX), F(LocationY));
  io.I32(F(Size));
  io.I32(F(LineWidth));
  io.U16(F(Layer));
  io.U8(F(Unit));
  io.Texts({&F(UnitText)});
}

template <class IO, class D>
void TOpen_Dimension::Fields(IO& io, D& d) {
  using S = TOpen_Dimension;
  io.Point(F(StartX), F(StartY));
  io.Point(F(EndX), F(EndY));
  io.U16(F(Layer));
  io.I32(F(LineWidth));
  io.U8(F(Unit));
  io.I32(F(Height));
  io.U8(F(ShowMarks));
  io.Texts({&F(UnitText)});
}

template <class IO, class D>
void TOpen_LinearDiameter::Fields(IO& io, D& d) {
  using S = TOpen_LinearDiameter;
  io.Attached(F(MeasuredId), F(MeasuredKind), F(MeasuredNetId));
  io.I32(F(ArrowSize));
  io.I32(F(ExtensionLineWidth));
  io.U16(F(Layer));
  io.I32(F(ArrowLineWidth));
  io.I32(F(ArrowLength));
  io.I32(F(Angle));
  io.Point(F(CenterX), F(CenterY));
  io.Point(F(LocationX), F(LocationY));
  io.I32(F(PickGap));
  io.I32(F(TextGap));
  io.I32(F(ExtensionOffset));
  io.U8(F(ArrowPosition));
  io.U8(F(Unit));
  io.U8(F(Precision));
  io.U8(F(TextPosition));
  io.Texts({&F(Prefix), &F(Suffix), &F(Text3), &F(TextFormat)});
}

// Close to the radial list but not interchangeable with it: the arrow size precedes the line
// width, an arrow length follows the points, and the texts start with the prefix.
template <class IO, class D>
void TOpen_RadialDiameter::Fields(IO& io, D& d) {
  using S = TOpen_RadialDiameter;
  io.Attached(F(MeasuredId), F(MeasuredKind), F(MeasuredNetId));
  io.I32(F(ArrowSize));
  io.I32(F(ArrowLineWidth));
  io.U16(F(Layer));
  io.I32(F(AngleStep));
  io.Point(F(TextPointX), F(TextPointY));
  io.Point(F(RimPointX), F(RimPointY));
  io.Point(F(PickPointX), F(PickPointY));
  io.I32(F(ArrowLength));
  io.I32(F(TextGap));
  io.U8(F(ArrowPosition));
  io.U8(F(Unit));
  io.U8(F(Precision));
  io.U8(F(TextPosition));
  io.Texts({&F(Prefix), &F(Suffix), &F(Text3), &F(TextFormat)});
}

#undef F

// Each kind: its reader, writer, record name, opening tag and value text (nil: none).
#define BOARD_DIMENSION_RECORD(Name, Data, Kind, Tag, TextField, TextOf)                                   \
  bool TOpen_##Name::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {               \
    return ReadDimension(*this, reader, textMode, Kind, Tag, TextField);                                   \
  }                                                                                                        \
  void Write##Name##Block(platform::RecordWriter& writer, const Data& dimension) {                         \
    WriteDimension<TOpen_##Name>(writer, dimension, Tag, TextOf);                                          \
  }
// These expansions also instantiate the Fields templates, whose bodies exist in this file alone,
// so they have to stay below them. A kind's two text arguments go together: the first is the
// member filled on reading, the second the text written, and both are null for the datum and
// centre kinds.
BOARD_DIMENSION_RECORD(Linear, TDataLinear, "linear dimension", tags::kLinearOpen, &ValueText, dimension.GetText())
BOARD_DIMENSION_RECORD(Angular, TDataAngular, "angular dimension", tags::kAngularOpen, &ValueText,
                       dimension.GetText())
BOARD_DIMENSION_RECORD(Radial, TDataRadial, "radial dimension", tags::kRadialOpen, &ValueText, dimension.GetText())
BOARD_DIMENSION_RECORD(Leader, TDataLeader, "leader", tags::kLeaderOpen, &LabelText, dimension.GetText())
BOARD_DIMENSION_RECORD(Datum, TDataDatum, "datum dimension", tags::kDatumOpen, nullptr, nullptr)
BOARD_DIMENSION_RECORD(Baseline, TDataBaseline, "baseline dimension", tags::kBaselineOpen, &DataText,
                       dimension.GetText())
BOARD_DIMENSION_RECORD(Center, TDataCenter, "centre mark", tags::kCenterOpen, nullptr, nullptr)
BOARD_DIMENSION_RECORD(Coordinate, TDataCoordinate, "coordinate marker", tags::kCoordinateOpen, &ValueText,
                       dimension.GetText())
BOARD_DIMENSION_RECORD(Dimension, TDataDimension, "dimension", tags::kDimensionOpen, &ValueText, dimension.GetText())
BOARD_DIMENSION_RECORD(LinearDiameter, TDataLinearDiameter, "linear diameter dimension", tags::kLinearDiameterOpen,
                       &ValueText, dimension.GetText())
BOARD_DIMENSION_RECORD(RadialDiameter, TDataRadialDiameter, "radial diameter dimension", tags::kRadialDiameterOpen,
                       &ValueText, dimension.GetText())
#undef BOARD_DIMENSION_RECORD

#define BOARD_ATTACHED_DIMENSION_WRITER(Name, Data, Tag)                                                     \
  void Write##Name##Block(platform::RecordWriter& writer, const Data& dimension,                           \
                          const TAttachedShapeNumbers& numbers) {                                          \
    WriteDimension<TOpen_##Name>(writer, dimension, Tag, dimension.GetText(), &numbers);                    \
  }
BOARD_ATTACHED_DIMENSION_WRITER(Radial, TDataRadial, tags::kRadialOpen)
BOARD_ATTACHED_DIMENSION_WRITER(LinearDiameter, TDataLinearDiameter, tags::kLinearDiameterOpen)
BOARD_ATTACHED_DIMENSION_WRITER(RadialDiameter, TDataRadialDiameter, tags::kRadialDiameterOpen)
#undef BOARD_ATTACHED_DIMENSION_WRITER

}  // namespace board
