// Readers of the stored object records: both layouts of the six primitives, pad
// shapes, pad stacks, pads, planar sections and footprints, from byte-built records.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/footprints/Open_Footprint.h"
#include "board/model/footprints/Open_PCBArc.h"
#include "board/model/footprints/Open_PCBCircle.h"
#include "board/model/footprints/Open_PCBLine.h"
#include "board/model/footprints/Open_PCBPlanarSystem.h"
#include "board/model/footprints/Open_PCBPolygon.h"
#include "board/model/footprints/Open_PCBRectangle.h"
#include "board/model/footprints/Open_PCBText.h"
#include "board/model/footprints/Open_Pad.h"
#include "board/model/footprints/Open_PadModule.h"
#include "board/model/footprints/Open_Pan.h"
#include "board/model/testing/RecordBytes.h"
#include "geometry/tests/GeoTestUtil.h"
#include "board/model/footprints/PureFootprint.h"
#include "platform/RecordReader.h"

namespace board {
namespace {

using testing::TRecordBytes;

// Each reader built here carries this text, so a test can tell a format failure from a clean load:
// after a failed read Error() must equal it, and after a good one Error() must be empty.
const char* const kRecordsFormatError = "The File Format Is Error ";

// The reader keeps a view of the bytes: they must outlive it.
platform::RecordReader ReaderOf(const TRecordBytes& bytes) { return platform::RecordReader(bytes.Data, kRecordsFormatError); }
// Deleting the overload for temporaries turns a call such as ReaderOf(Framed(body, 0x46)) into a
// compile error; otherwise the bytes would die at the end of the statement and the reader would
// look at freed memory. This is why the tests name their bytes first.
platform::RecordReader ReaderOf(TRecordBytes&&) = delete;

// How a record is read: the file form, or the stream form with a flag.
struct TForm {
  const char* name;
  bool fromFile;
  // Passed only to LoadFromStream; the file form takes no flag, so its 0 is a filler.
  std::uint8_t flag;
  // Tells the test which field order to build. It is true for flag 1 alone; flag 2 is listed to
  // show that other nonzero flags still mean the same order as the file form.
  bool layoutA;
};
const TForm kForms[] = {
    {"file", true, 0, false},
    {"stream flag 1", false, 1, true},
    {"stream flag 0", false, 0, false},
    {"stream flag 2", false, 2, false},
};

// Works for every object that offers both LoadFromFile and LoadFromStream, so one test body can
// run over all of kForms. The result is the loader's own success value.
template <class Reader>
bool Load(Reader& object, platform::RecordReader& reader, const TForm& form) {
  return form.fromFile ? object.LoadFromFile(reader) : object.LoadFromStream(reader, form.flag);
}

// A record, two stray bytes and a closing tag.
TRecordBytes Framed(const TRecordBytes& body, std::uint8_t close) {
  // Record puts a 16-bit length before the body. The two bytes after it are not closing tags, so a
  // load succeeds only if the reader skips forward until it meets a tag it accepts.
  return TRecordBytes().Record(body).U8(0x00).U8(0x99).U8(close);
}

TEST(OpenRecords, ArcBothLayouts) {
  for (const TForm& form : kForms) {
    SCOPED_TRACE(form.name);
    TRecordBytes body;
    if (form.layoutA) {
      // Layout A moves the width to the front and the locked byte behind the center. The values 11
      // to 20 are all different, so a field read from the wrong place shows up as a wrong number.
      body.I32(18).I32(11).I32(12).U8(1).I32(13).I32(14).I32(15).I32(16).I32(17).I32(1800000).I32(900000).I32(5)
          .I32(19).I32(20);
    } else {
      // In both layouts the end angle is stored before the start angle: 1800000 is the end and
      // 900000 the start.
      body.I32(11).I32(12).I32(13).I32(14).I32(15).I32(16).I32(17).I32(18).I32(1800000).I32(900000).I32(5)
          .I32(19).I32(20).U8(1);
    }
    // Thirteen 32-bit fields and one byte make 13 * 4 + 1 = 53. Both layouts have the same size,
    // so the length cannot tell them apart; only the form of the call does.
    ASSERT_EQ(body.Size(), 53u);
    // An arc may be closed by any of these three tags, whichever form is used to read it.
    for (std::uint8_t close : {0x5C, 0x46, 0x1C}) {
      const TRecordBytes bytes = Framed(body, close);
      platform::RecordReader reader = ReaderOf(bytes);
      TOpen_PCBArc arc;
      ASSERT_TRUE(Load(arc, reader, form));
      // Shows that the closing tag itself was consumed and not just found.
      EXPECT_TRUE(reader.AtEnd());
      EXPECT_EQ(arc.GetCenter(), (TPoint{11, 12}));
      EXPECT_EQ(arc.GetStartPoint(), (TPoint{13, 14}));
      EXPECT_EQ(arc.GetEndPoint(), (TPoint{15, 16}));
      EXPECT_EQ(arc.GetRadius(), 17);
      EXPECT_EQ(arc.GetWidth(), 18);
      EXPECT_EQ(arc.GetEndAngle(), 1800000);
      EXPECT_EQ(arc.GetStartAngle(), 900000);
      EXPECT_EQ(arc.GetLayer(), 5);
      EXPECT_EQ(arc.GetRadiusPoint(), (TPoint{19, 20}));
      EXPECT_EQ(arc.GetLocked(), 1);
    }
  }
}

TEST(OpenRecords, ArcAnglesAreBroughtIntoOneTurn) {
  // Start angles land in 0..3599999, end angles in 1..3600000: a whole turn at the end stays one.
  struct Row {
    const char* name;
    std::int32_t stored;
    // Expected start angle after the load, with a whole turn folded to 0.
    std::int32_t start;
    // Expected end angle after the load. It differs from the start only on whole turns, where 0
    // becomes 3600000, so that a full circle does not collapse to an empty arc.
    std::int32_t end;
  } rows[] = {
      {"minus a quarter", -900000, 2700000, 2700000}, {"full turn", 3600000, 0, 3600000},
      {"zero", 0, 0, 3600000},                        {"last unit", 3599999, 3599999, 3599999},
      {"two turns and one", 7200001, 1, 1},           {"lowest int", INT32_MIN, 1716352, 1716352},
      {"minus one", -1, 3599999, 3599999},            {"more than a turn", 3700000, 100000, 100000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TRecordBytes body;
    // The same stored number goes into both angle fields, so each row checks the start rule and
    // the end rule on one input. Everything but the layer is zero.
    body.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(row.stored).I32(row.stored).I32(1).I32(0)
        .I32(0).U8(0);
    const TRecordBytes stored = Framed(body, 0x46);
    platform::RecordReader reader = ReaderOf(stored);
    TOpen_PCBArc arc;
    ASSERT_TRUE(arc.LoadFromFile(reader));
    EXPECT_EQ(arc.GetStartAngle(), row.start);
    EXPECT_EQ(arc.GetEndAngle(), row.end);
  }
}

TEST(OpenRecords, CircleLineRectangleBothLayouts) {
  for (const TForm& form : kForms) {
    SCOPED_TRACE(form.name);
    {
      TRecordBytes body;
      if (form.layoutA) {
        // Layout A puts the layer first and splits the two flag bytes around the radius; layout B
        // keeps both flags at the end.
        body.I32(7).I32(-1).I32(-2).U8(1).I32(300).U8(1);
      } else {
        body.I32(-1).I32(-2).I32(300).I32(7).U8(1).U8(1);
      }
      ASSERT_EQ(body.Size(), 18u);
      const TRecordBytes stored = Framed(body, 0x1A);
      platform::RecordReader reader = ReaderOf(stored);
      TOpen_PCBCircle circle;
      ASSERT_TRUE(Load(circle, reader, form));
      EXPECT_EQ(circle.GetCenter(), (TPoint{-1, -2}));
      EXPECT_EQ(circle.GetRadius(), 300);
      EXPECT_EQ(circle.GetLayer(), 7);
      EXPECT_EQ(circle.GetKeepout(), 1);
      EXPECT_EQ(circle.GetLocked(), 1);
    }
    {
      TRecordBytes body;
      if (form.layoutA) {
        // Both layouts store the second end point (3, 4) before the first one (1, 2). Layout A
        // also places width and layer ahead of the point they precede in layout B.
        body.I32(50).I32(3).I32(4).I32(9).I32(1).I32(2).U8(1);
      } else {
        body.I32(3).I32(4).I32(1).I32(2).I32(50).I32(9).U8(1);
      }
      ASSERT_EQ(body.Size(), 25u);
      const TRecordBytes stored = Framed(body, 0x60);
      platform::RecordReader reader = ReaderOf(stored);
      TOpen_PCBLine line;
      ASSERT_TRUE(Load(line, reader, form));
      EXPECT_EQ(line.GetX1(), 1);
      EXPECT_EQ(line.GetY1(), 2);
      EXPECT_EQ(line.GetX2(), 3);
      EXPECT_EQ(line.GetY2(), 4);
      EXPECT_EQ(line.GetWidth(), 50);
      EXPECT_EQ(line.GetLayer(), 9);
      EXPECT_EQ(line.GetLocked(), 1);
    }
    {
      TRecordBytes body;
      if (form.layoutA) {
        // In layout A the two flag bytes sit behind the first and the second corner, so each later
        // corner lies at an offset that is not a multiple of four.
        body.I32(13).I32(1).I32(2).U8(1).I32(3).I32(4).U8(1).I32(5).I32(6).I32(7).I32(8).I32(-450000);
      } else {
        body.I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8).I32(13).I32(-450000).U8(1).U8(1);
      }
      ASSERT_EQ(body.Size(), 42u);
      const TRecordBytes stored = Framed(body, 0x4C);
      platform::RecordReader reader = ReaderOf(stored);
      TOpen_PCBRectangle rectangle;
      ASSERT_TRUE(Load(rectangle, reader, form));
      EXPECT_EQ(rectangle.GetCorner1(), (TPoint{1, 2}));
      EXPECT_EQ(rectangle.GetCorner2(), (TPoint{3, 4}));
      EXPECT_EQ(rectangle.GetCorner3(), (TPoint{5, 6}));
      EXPECT_EQ(rectangle.GetCorner4(), (TPoint{7, 8}));
      EXPECT_EQ(rectangle.GetLayer(), 13);
      EXPECT_EQ(rectangle.GetRotation(), -450000);  // stored as read
      EXPECT_EQ(rectangle.GetKeepout(), 1);
      EXPECT_EQ(rectangle.GetLocked(), 1);
    }
  }
}

TEST(OpenRecords, PolygonBothLayoutsAndCounts) {
  const std::vector<TPoint> points{{1, 2}, {30, 40}, {-5, 6}};
  for (const TForm& form : kForms) {
    SCOPED_TRACE(form.name);
    // The vertex list is a count followed by X and Y pairs. It is built once because only its
    // place in the body changes between the layouts.
    TRecordBytes vertices;
    vertices.I32(3);
    for (const TPoint& p : points) vertices.I32(p.X).I32(p.Y);
    TRecordBytes body;
    if (form.layoutA) {
      // The layer follows the vertices here, so its position depends on the count: with three
      // vertices it starts at byte 2 + 4 + 3 * 8 = 30.
      body.U8(1).U8(1).Append(vertices).I32(70);
    } else {
      body.I32(70).U8(1).U8(1).Append(vertices);
    }
    const TRecordBytes stored = Framed(body, 0x14);
    platform::RecordReader reader = ReaderOf(stored);
    TOpen_PCBPolygon polygon;
    ASSERT_TRUE(Load(polygon, reader, form));
    EXPECT_EQ(polygon.GetLayer(), 70);
    EXPECT_EQ(polygon.GetKeepout(), 1);
    EXPECT_EQ(polygon.GetLocked(), 1);
    EXPECT_EQ(polygon.GetPointCount(), 3);
    EXPECT_EQ(polygon.GetPoints(), points);
  }
  struct Row {
    const char* name;
    std::int32_t count;
    // Number of vertices really written, which may be lower than the count the record claims.
    std::size_t pointsStored;
    // The negative count must fail outright, not pass as an empty polygon. For 1280 vertices the
    // list takes 10240 bytes, and the 10 bytes before it make 10250, more than the 10240 a body
    // may have. INT32_MAX times 8 wraps to -8 in 32 bits, so a size check done in that width would
    // let it through.
    bool ok;
  } rows[] = {
      {"no vertices", 0, 0, true},
      {"negative count", -1, 0, false},
      // A short body reads as a zero-filled buffer: the missing vertex is (0, 0).
      {"more vertices than the body holds", 2, 1, true},
      {"more vertices than the body's buffer holds", 1280, 0, false},
      {"count beyond any body", INT32_MAX, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TRecordBytes body;
    // Uses the layout B order, since these rows are read with LoadFromFile only.
    body.I32(70).U8(0).U8(0).I32(row.count);
    for (std::size_t i = 0; i < row.pointsStored; ++i) body.I32(1).I32(1);
    const TRecordBytes stored = Framed(body, 0x4E);
    platform::RecordReader reader = ReaderOf(stored);
    TOpen_PCBPolygon polygon;
    EXPECT_EQ(polygon.LoadFromFile(reader), row.ok);
    EXPECT_EQ(reader.Error(), row.ok ? "" : kRecordsFormatError);
    if (row.ok) {
      EXPECT_EQ(polygon.GetPointCount(), row.count);
      // Only this row has a vertex that was never stored, so the points themselves are compared
      // here.
      if (row.count == 2) {
        EXPECT_EQ(polygon.GetPoints(), (std::vector<TPoint>{{1, 1}, {0, 0}}));
      }
    }
  }
}

TEST(OpenRecords, TextLayoutsDifferOnlyInOrder) {
  // Longer than the 126 characters of the short field in the row that uses it, so the full text
  // can only have come from the extension.
  const std::string longText(130, 'x');
  struct Row {
    const char* name;
    std::string shortText;
    std::string extension;  // empty: a zero length
    bool withExtension;     // false: the body ends after BoxHeight
    // Expected text: an extension with characters wins over the short text, while a missing or
    // zero-length one leaves the short text in place.
    std::string read;
  } rows[] = {
      {"short only", "R1", "", false, "R1"},
      {"zero extension", "R1", "", true, "R1"},
      {"extension replaces", std::string(126, 'x'), longText, true, longText},
      {"empty short text", "", "", true, ""},
  };
  for (const Row& row : rows) {
    for (const TForm& form : kForms) {
      SCOPED_TRACE(std::string(row.name) + ", " + form.name);
      TRecordBytes body;
      if (form.layoutA) {
        // Layout A swaps the places of the mirror and font bytes and stores the box width before
        // the text, which leaves only the locked byte and the box height behind it.
        body.U8(1).I32(100).I32(200).I32(21).U8(3).I32(900000).I32(5000).Short(row.shortText).U8(1).I32(6000);
      } else {
        body.U8(3).I32(100).I32(200).U8(1).I32(900000).I32(21).Short(row.shortText).U8(1).I32(5000).I32(6000);
      }
      // The text record without its extension: c + 28 bytes for a field of count c = n + 1.
      ASSERT_EQ(body.Size(), 29 + row.shortText.size());
      // The extension comes last in both layouts, so one append serves both. When it is left out,
      // the reader must notice that the body has ended.
      if (row.withExtension) body.Long(row.extension);
      const TRecordBytes stored = Framed(body, 0x44);
      platform::RecordReader reader = ReaderOf(stored);
      TOpen_PCBText text;
      ASSERT_TRUE(Load(text, reader, form));
      EXPECT_EQ(text.GetText(), row.read);
      EXPECT_EQ(text.GetFontID(), 3);
      EXPECT_EQ(text.GetLocation(), (TPoint{100, 200}));
      EXPECT_EQ(text.GetMirror(), 1);
      EXPECT_EQ(text.GetRotation(), 900000);
      EXPECT_EQ(text.GetLayer(), 21);
      EXPECT_EQ(text.GetLocked(), 1);
      EXPECT_EQ(text.GetBoxWidth(), 5000);
      EXPECT_EQ(text.GetBoxHeight(), 6000);
      EXPECT_EQ(text.GetHeight(), TDataPCBText::kDefaultHeight);  // not stored
    }
  }
}

TEST(OpenRecords, TextReadAtAdvancesThroughAnEmbeddedText) {
  TRecordBytes bytes;
  // An embedded text has neither a length prefix nor a closing tag. Its fields lie directly in the
  // stream in the layout B order, which the 0 passed to ReadAt goes with.
  bytes.U8(2).I32(-10).I32(-20).U8(0).I32(450000).I32(69).Short("U1").U8(0).I32(7).I32(8).U8(0xEE);
  platform::RecordReader reader = ReaderOf(bytes);
  TOpen_PCBText text;
  ASSERT_TRUE(text.ReadAt(reader, 0));
  EXPECT_EQ(text.GetText(), "U1");
  EXPECT_EQ(text.GetFontID(), 2);
  EXPECT_EQ(text.GetLocation(), (TPoint{-10, -20}));
  EXPECT_EQ(text.GetRotation(), 450000);
  EXPECT_EQ(text.GetLayer(), 69);
  EXPECT_EQ(text.GetBoxWidth(), 7);
  EXPECT_EQ(text.GetBoxHeight(), 8);
  // The marker byte must be the next one read: ReadAt stops right behind the box height and looks
  // for no extension, since it would otherwise consume data of the enclosing record.
  EXPECT_EQ(reader.U8(), 0xEE);
}

TEST(OpenRecords, ReferencesSkipToTheirTag) {
  struct Row {
    const char* name;
    std::uint8_t tag;
    // The ReadReference functions share one signature, so plain function pointers are enough to
    // run the same checks on each primitive.
    bool (*read)(platform::RecordReader&, std::int32_t&);
  } rows[] = {
      {"line", 0xA4, &TOpen_PCBLine::ReadReference},           {"polygon", 0xA2, &TOpen_PCBPolygon::ReadReference},
      {"arc", 0xA6, &TOpen_PCBArc::ReadReference},             {"circle", 0xA8, &TOpen_PCBCircle::ReadReference},
      {"rectangle", 0xAA, &TOpen_PCBRectangle::ReadReference},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A reference is a 32-bit id and then its tag. The bytes 0x01 and 0xA0 in between must be
    // skipped, although 0xA0 lies close to the real tags, and 0x77 shows that reading stops right
    // behind the tag.
    const TRecordBytes bytes = TRecordBytes().I32(4711).U8(0x01).U8(0xA0).U8(row.tag).U8(0x77);
    platform::RecordReader reader = ReaderOf(bytes);
    std::int32_t id = 0;
    ASSERT_TRUE(row.read(reader, id));
    EXPECT_EQ(id, 4711);
    EXPECT_EQ(reader.U8(), 0x77);

    const TRecordBytes missingTag = TRecordBytes().I32(4711).U8(0x01);
    platform::RecordReader missing = ReaderOf(missingTag);
    id = 0;
    EXPECT_FALSE(row.read(missing, id));
    // The id is handed out only once the tag has been found, so a caller's variable keeps its old
    // value on failure.
    EXPECT_EQ(id, 0);
  }
}

// The pad-stack body up to and including the name.
TRecordBytes PadStackHead(std::uint8_t stackMode, std::uint8_t isSmd, std::string_view name) {
  // Gives 31 bytes before the name. Neighboring flags get opposite values, such as 0 and 1 for the
  // two testpoints, so swapped reads are noticed. The name goes last because the optional fields
  // follow it directly.
  TRecordBytes body;
  body.I32(300000).U8(stackMode).I32(11).I32(12).I32(1800000).U8(0).U8(1).U8(0).I32(-5).I32(7).U8(1).U8(0).U8(isSmd)
      .Short(name);
  return body;
}

// The same body serves a lone shape and the shapes nested in a pad stack; the caller adds the
// tags.
TRecordBytes PanRecord(std::int32_t layer, std::int32_t x, std::int32_t y, std::uint8_t shape) {
  return TRecordBytes().I32(layer).I32(x).I32(y).U8(shape);
}

TEST(OpenRecords, PanAcceptsBothClosingTags) {
  for (std::uint8_t close : {0x40, 0x52}) {
    const TRecordBytes stored = Framed(PanRecord(48, 600000, 400000, 2), close);
    platform::RecordReader reader = ReaderOf(stored);
    TOpen_Pan pan;
    ASSERT_TRUE(pan.LoadFromFile(reader));
    EXPECT_EQ(pan.GetLayer(), 48);
    EXPECT_EQ(pan.GetXSize(), 600000);
    EXPECT_EQ(pan.GetYSize(), 400000);
    EXPECT_EQ(pan.GetShape(), 2);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(OpenRecords, PadStackTrailingFieldsAndShapes) {
  // Shapes lie between the pad stack's body and its closing tag 0x3E, each with its own opening
  // tag 0x3F. The middle one ends with 0x52, to show that the second closing tag is accepted
  // inside a list too.
  const TRecordBytes shapes = TRecordBytes()
                                  .Block(0x3F, PanRecord(0, 100, 200, 1), 0x40)
                                  .U8(0x55)  // a stray byte between shapes
                                  .Block(0x3F, PanRecord(1, 300, 400, 2), 0x52)
                                  .Block(0x3F, PanRecord(48, 500, 600, 1), 0x40);
  struct Row {
    const char* name;
    TRecordBytes tail;  // after the name
    // Falls back to the hole size, 300000, when the body ends before this field.
    std::int32_t holeYSize;
    std::int32_t holeRotation;
    // The fallback is 1, not 0, so the reader must decide from the body's length whether a
    // trailing field is present; taking the zeros behind a short body would give shape 0.
    std::uint8_t holeShape;
    std::string readName;
  } rows[] = {
      {"body ends after the name", {}, 300000, 0, 1, "Pad1"},
      {"hole Y only", TRecordBytes().I32(250000), 250000, 0, 1, "Pad1"},
      {"all trailing fields", TRecordBytes().I32(250000).I32(900000).U8(2).I32(0), 250000, 900000, 2, "Pad1"},
      {"extension replaces the name",
       TRecordBytes().I32(250000).I32(900000).U8(2).Long("A long pad stack name"), 250000, 900000, 2,
       "A long pad stack name"},
  };
  for (const Row& row : rows) {
    // The body is the same for every form: a pad stack has a single layout, and the flag must not
    // change how it is read.
    for (const TForm& form : kForms) {
      SCOPED_TRACE(std::string(row.name) + ", " + form.name);
      TRecordBytes body = PadStackHead(3, 1, "Pad1");
      ASSERT_EQ(body.Size(), 32u + 5u);  // the name's field: count 5, length 4, "Pad1"
      body.Append(row.tail);
      const TRecordBytes bytes = TRecordBytes().Record(body).Append(shapes).U8(0x3E);
      platform::RecordReader reader = ReaderOf(bytes);
      TOpen_PadModule padStack;
      ASSERT_TRUE(Load(padStack, reader, form));
      EXPECT_TRUE(reader.AtEnd());
      EXPECT_EQ(padStack.GetHoleSize(), 300000);
      EXPECT_EQ(padStack.GetHoleYSize(), row.holeYSize);
      EXPECT_EQ(padStack.GetHoleRotation(), row.holeRotation);
      EXPECT_EQ(padStack.GetHoleShape(), row.holeShape);
      EXPECT_EQ(padStack.GetName(), row.readName);
      // Stored as read: no stack-mode or surface-mount side effects.
      EXPECT_EQ(padStack.GetStackMode(), 3);
      EXPECT_EQ(padStack.GetIsSMD(), 1);
      EXPECT_EQ(padStack.GetOffsetX(), 11);
      EXPECT_EQ(padStack.GetOffsetY(), 12);
      EXPECT_EQ(padStack.GetRotation(), 1800000);
      EXPECT_EQ(padStack.GetTestpointTop(), 0);
      EXPECT_EQ(padStack.GetTestpointBottom(), 1);
      EXPECT_EQ(padStack.GetPlated(), 0);
      EXPECT_EQ(padStack.GetPasteMaskExpansion(), -5);
      EXPECT_EQ(padStack.GetSolderMaskExpansion(), 7);
      EXPECT_EQ(padStack.GetTentingTop(), 1);
      EXPECT_EQ(padStack.GetTentingBottom(), 0);
      // The default shape is gone; the three stored ones follow in file order.
      ASSERT_EQ(padStack.GetPanCount(), 3);
      EXPECT_EQ(padStack.GetPan(0)->GetXSize(), 100);
      EXPECT_EQ(padStack.GetPan(1)->GetLayer(), 1);
      EXPECT_EQ(padStack.GetPan(1)->GetShape(), 2);
      EXPECT_EQ(padStack.GetPan(2)->GetYSize(), 600);
    }
  }
}

TEST(OpenRecords, PadStackWithoutShapesAndWithEmptyName) {
  // A name field of count 0 stores nothing: the name keeps the default.
  TRecordBytes head = PadStackHead(1, 0, "");
  // Drops the two bytes an empty Short writes, its count of 1 and its length of 0, so that a lone
  // count of 0 can take their place.
  head.Data.resize(head.Data.size() - 2);
  head.U8(0);
  const TRecordBytes bytes = TRecordBytes().Record(head).U8(0x3E);
  platform::RecordReader reader = ReaderOf(bytes);
  TOpen_PadModule padStack;
  ASSERT_TRUE(padStack.LoadFromFile(reader));
  // The default shape is removed even if the record brings none of its own.
  EXPECT_EQ(padStack.GetPanCount(), 0);
  EXPECT_EQ(padStack.GetName(), "Standard");
  // Count 1 and length 0 is an empty text, taken as the name.
  const TRecordBytes empty = TRecordBytes().Record(PadStackHead(1, 0, "")).U8(0x3E);
  platform::RecordReader emptyReader = ReaderOf(empty);
  TOpen_PadModule emptyName;
  ASSERT_TRUE(emptyName.LoadFromFile(emptyReader));
  EXPECT_EQ(emptyName.GetName(), "");
}

TEST(OpenRecords, PadFields) {
  struct Row {
    const char* name;
    std::string shortText;
    std::string extension;
    bool withExtension;
    std::string read;
  } rows[] = {
      {"designator", "A1", "", true, "A1"},
      {"no extension", "A1", "", false, "A1"},
      {"empty designator", "", "", false, ""},
      {"extension replaces", "cut", "the whole designator", true, "the whole designator"},
      // Found by fuzzing: taken up to its first zero byte, as its extension is.
      {"designator to its first zero byte", std::string("A1\0junk", 7), "", false, "A1"},
  };
  for (const Row& row : rows) {
    for (const TForm& form : kForms) {
      SCOPED_TRACE(std::string(row.name) + ", " + form.name);
      TRecordBytes body;
      // One body is read by every form, as a pad has no second layout.
      body.I32(7).I32(-100).I32(250).Short(row.shortText).I32(2);
      ASSERT_EQ(body.Size(), 18 + row.shortText.size());  // c + 17 for a field of count c = n + 1
      if (row.withExtension) body.Long(row.extension);
      const TRecordBytes stored = Framed(body, 0x3C);
      platform::RecordReader reader = ReaderOf(stored);
      TOpen_Pad pad;
      ASSERT_TRUE(Load(pad, reader, form));
      EXPECT_EQ(pad.GetNumber(), 7);
      EXPECT_EQ(pad.GetLocation(), (TPoint{-100, 250}));
      EXPECT_EQ(pad.GetDesignator(), row.read);
      EXPECT_EQ(pad.GetStoredPadStackId(), 2);
      // Loading a pad does not number it; the id is given when the pad joins a footprint, as the
      // nested test shows.
      EXPECT_EQ(pad.GetId(), 0);
    }
  }
}

// Layout B order with the second end point first, so x2 is the value that identifies a line in the
// checks below.
TRecordBytes LineBody(std::int32_t x2) { return TRecordBytes().I32(x2).I32(0).I32(0).I32(0).I32(10).I32(1).U8(0); }
TRecordBytes CircleBody(std::int32_t r) { return TRecordBytes().I32(0).I32(0).I32(r).I32(1).U8(0).U8(0); }

TEST(OpenRecords, PlanarSectionReadsItsSetUpToItsEndTag) {
  // Set-2 primitives (one closed by set 1's closing tag), a stray set-1 opening tag, the end tag.
  const TRecordBytes section = TRecordBytes()
                                   .Block(0x49, LineBody(5), 0x4A)
                                   .Block(0x47, CircleBody(7), 0x48)
                                   .Block(0x49, LineBody(6), 0x60)
                                   .U8(0x5F)
                                   .U8(0x42)
                                   .U8(0xEE);
  // The section holds layout-B records: every form but the stream form with flag 1.
  for (const TForm& form : kForms) {
    if (form.layoutA) continue;
    SCOPED_TRACE(form.name);
    platform::RecordReader reader = ReaderOf(section);
    TOpen_PCBPlanarSystem planar;
    TRecordBytes oldLine = TRecordBytes().Record(LineBody(99)).U8(0x60);
    platform::RecordReader first = ReaderOf(oldLine);
    TOpen_PCBLine old;
    ASSERT_TRUE(old.LoadFromFile(first));
    // Gives the system a line, and so a used id, before the section is read.
    planar.AddLine(&old);
    // The overloads are easy to confuse: two arguments are the reader and the set, three are the
    // reader, the flag and the set.
    const bool ok = form.fromFile ? planar.ReadSection(reader, 2) : planar.ReadSection(reader, form.flag, 2);
    ASSERT_TRUE(ok);
    EXPECT_EQ(reader.U8(), 0xEE);
    ASSERT_EQ(planar.GetLineCount(), 2);  // the earlier line is gone
    EXPECT_EQ(planar.GetLine(0)->GetX2(), 5);
    EXPECT_EQ(planar.GetLine(1)->GetX2(), 6);
    // The earlier line took id 1, so the two new ones get 2 and 3 although the list was emptied in
    // between.
    EXPECT_EQ(planar.GetLine(1)->GetId(), 3);  // the counters stay
    ASSERT_EQ(planar.GetCircleCount(), 1);
    EXPECT_EQ(planar.GetCircle(0)->GetRadius(), 7);
  }
}

TEST(OpenRecords, PlanarSectionSets) {
  // Each set has its own opening, closing and end tags: a line is 0x5F in set 1, 0x49 in set 2 and
  // 0x17 in set 3.
  const TRecordBytes set1 = TRecordBytes().Block(0x5F, LineBody(1), 0x60).U8(0x58);
  const TRecordBytes set3 = TRecordBytes().Block(0x17, LineBody(3), 0x18).U8(0x12);
  {
    platform::RecordReader reader = ReaderOf(set1);
    TOpen_PCBPlanarSystem planar;
    ASSERT_TRUE(planar.ReadSection(reader, 1));
    EXPECT_EQ(planar.GetLineCount(), 1);
  }
  {
    platform::RecordReader reader = ReaderOf(set3);
    TOpen_PCBPlanarSystem planar;
    ASSERT_TRUE(planar.ReadSection(reader, 3));  // the file form reads nothing of set 3
    EXPECT_EQ(planar.GetLineCount(), 0);
    // Success with nothing consumed: the file form leaves even the end tag of set 3 unread, so a
    // caller must not assume that the reader has moved past the section.
    EXPECT_EQ(reader.Position(), 0u);
  }
  {
    platform::RecordReader reader = ReaderOf(set3);
    TOpen_PCBPlanarSystem planar;
    // Here 0 is the flag and 3 the set, and the stream form does read the set that the file form
    // passes over.
    ASSERT_TRUE(planar.ReadSection(reader, 0, 3));
    ASSERT_EQ(planar.GetLineCount(), 1);
    EXPECT_EQ(planar.GetLine(0)->GetX2(), 3);
  }
  {
    // A section that ends without its end tag fails.
    const TRecordBytes stored = TRecordBytes().Block(0x49, LineBody(1), 0x4A);
    platform::RecordReader reader = ReaderOf(stored);
    TOpen_PCBPlanarSystem planar;
    EXPECT_FALSE(planar.ReadSection(reader, 2));
    EXPECT_EQ(reader.Error(), kRecordsFormatError);
  }
}

TRecordBytes FootprintBody(std::string_view name, std::string_view library, std::string_view defaultName,
                           std::string_view description) {
  // Writes the four short texts alone; a row that needs long texts appends them in the same order.
  return TRecordBytes().Short(name).Short(library).Short(defaultName).Short(description);
}

TRecordBytes PadBody(std::int32_t number, std::string_view designator, std::int32_t padStackId) {
  // The x position is derived from the number, so pad 2 must be found at (2000, 0). The final zero
  // is an empty designator extension.
  return TRecordBytes().I32(number).I32(number * 1000).I32(0).Short(designator).I32(padStackId).I32(0);
}

TEST(OpenRecords, FootprintNestedRecords) {
  // Pad stacks, pads and planar sections are mixed on purpose, because the reader has to pick each
  // by its opening tag and not by a fixed order. Pad 2 even names pad stack 2 before that stack
  // has been stored.
  const TRecordBytes nested =
      TRecordBytes()
          .Block(0x3D, PadStackHead(1, 0, "Round"), 0x3E)
          .U8(0x12)  // stray
          .Block(0x3B, PadBody(1, "1", 1), 0x3C)
          .Append(TRecordBytes().U8(0x41).Block(0x49, LineBody(1), 0x4A).Block(0x49, LineBody(2), 0x4A).U8(0x42))
          .Block(0x3B, PadBody(2, "", 2), 0x3C)
          .Block(0x3D, PadStackHead(2, 0, "Square"), 0x3E, TRecordBytes().Block(0x3F, PanRecord(0, 1, 1, 2), 0x40))
          .Append(TRecordBytes().U8(0x41).Block(0x47, CircleBody(9), 0x48).U8(0x42));
  struct Row {
    const char* name;
    TRecordBytes body;
    std::string description;
    std::string longName;
  } rows[] = {
      {"short texts", FootprintBody("DIP8", "lib", "U?", "dual in line"), "dual in line", "DIP8"},
      {"extensions", FootprintBody("DIP", "lib", "U?", "").Long("DIP8 with a long name").I32(0).I32(0).I32(0), "",
       "DIP8 with a long name"},
  };
  for (const Row& row : rows) {
    for (const bool fromFile : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (fromFile ? ", file" : ", stream"));
      const TRecordBytes bytes = TRecordBytes().Record(row.body).Append(nested).U8(0x3A).U8(0xEE);
      platform::RecordReader reader = ReaderOf(bytes);
      TPureFootprint footprint;
      // The stream form gets flag 0 because the nested lines and circles are built in layout B.
      ASSERT_TRUE(fromFile ? ReadFootprintFromFile(footprint, reader) : ReadFootprintFromStream(footprint, reader, 0));
      EXPECT_EQ(reader.U8(), 0xEE);
      EXPECT_EQ(footprint.GetName(), row.longName);
      EXPECT_EQ(footprint.GetLibrary(), "lib");
      EXPECT_EQ(footprint.GetDefaultName(), "U?");
      EXPECT_EQ(footprint.GetDescription(), row.description);
      ASSERT_EQ(footprint.GetPadStackTable().GetCount(), 2);
      // Pad stacks are numbered in the order they are read, starting at 1.
      EXPECT_EQ(footprint.GetPadStackTable().FindById(1)->GetName(), "Round");
      EXPECT_EQ(footprint.GetPadStackTable().FindById(2)->GetName(), "Square");
      EXPECT_EQ(footprint.GetPadStackTable().FindById(2)->GetPanCount(), 1);
      ASSERT_EQ(footprint.GetPadCount(), 2);
      EXPECT_EQ(footprint.GetPad(0)->GetId(), 1);
      EXPECT_EQ(footprint.GetPad(0)->GetDesignator(), "1");
      EXPECT_EQ(footprint.GetPad(1)->GetId(), 2);
      EXPECT_EQ(footprint.GetPad(1)->GetDesignator(), "");  // not the previous pad's
      EXPECT_EQ(footprint.GetPad(1)->GetLocation(), (TPoint{2000, 0}));
      // A later planar section replaces the earlier one.
      EXPECT_EQ(footprint.GetPlanarSystem().GetLineCount(), 0);
      EXPECT_EQ(footprint.GetPlanarSystem().GetCircleCount(), 1);
    }
  }
}

TEST(OpenRecords, FootprintFileFormClearsFirstStreamFormAdds) {
  // Four fields of count 0: each leaves its text.
  const TRecordBytes bytes =
      TRecordBytes().Record(TRecordBytes{0, 0, 0, 0}).Block(0x3B, PadBody(1, "B", 1), 0x3C).U8(0x3A);
  for (const bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile ? "file" : "stream");
    TPureFootprint footprint;
    footprint.SetName("kept");
    TBasePad pad;
    // This pad is there before the load and shows which form clears the footprint first.
    footprint.AddPad(&pad);
    platform::RecordReader reader = ReaderOf(bytes);
    ASSERT_TRUE(fromFile ? ReadFootprintFromFile(footprint, reader) : ReadFootprintFromStream(footprint, reader, 0));
    EXPECT_EQ(footprint.GetName(), "kept");  // a field that stores nothing leaves the text
    // The file form drops the earlier pad and ends with 1, the stream form adds to it and ends
    // with 2. The name survives in both, so the clearing does not reach it.
    EXPECT_EQ(footprint.GetPadCount(), fromFile ? 1 : 2);
  }
  // Count 1 and length 0: an empty text, which is taken.
  const TRecordBytes empty = TRecordBytes().Record(FootprintBody("", "", "", "")).U8(0x3A);
  TPureFootprint footprint;
  footprint.SetName("replaced");
  platform::RecordReader reader = ReaderOf(empty);
  ASSERT_TRUE(ReadFootprintFromStream(footprint, reader, 0));
  EXPECT_EQ(footprint.GetName(), "");
}

TEST(OpenRecords, DamagedRecordsFail) {
  const TRecordBytes goodLine = TRecordBytes().Record(LineBody(1)).U8(0x4A);
  // All 10241 bytes and the closing tag are really there, so this row can fail only because of the
  // length limit.
  TRecordBytes oversized = TRecordBytes().U16(10241);
  oversized.Data.resize(oversized.Data.size() + 10241, 0);
  oversized.U8(0x4A);
  // Claims 25 bytes but holds 8. The next record stores the same 8 bytes with an honest length and
  // loads, so it is the length prefix that decides between failure and zero filling.
  TRecordBytes longerThanFile = TRecordBytes().U16(25);
  longerThanFile.Append(TRecordBytes().I32(1).I32(2));
  TRecordBytes shortBody = TRecordBytes().Record(TRecordBytes().I32(1).I32(2)).U8(0x4A);
  TRecordBytes noClose = TRecordBytes().Record(LineBody(1)).U8(0x00);
  TRecordBytes truncated(goodLine);
  // Keeps the two length bytes and 8 of the 25 body bytes.
  truncated.Data.resize(10);
  struct Row {
    const char* name;
    TRecordBytes bytes;
    bool ok;
  } rows[] = {
      {"good", goodLine, true},
      {"body length over 10240", oversized, false},
      {"length past the data", longerThanFile, false},
      {"body shorter than its fields (reads zeros)", shortBody, true},
      {"no closing tag", noClose, false},
      {"truncated inside the body", truncated, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::RecordReader reader = ReaderOf(row.bytes);
    TOpen_PCBLine line;
    EXPECT_EQ(line.LoadFromFile(reader), row.ok);
    EXPECT_EQ(reader.Error(), row.ok ? "" : kRecordsFormatError);
  }
  {
    // A long text whose length runs past the body's buffer.
    TRecordBytes body = TRecordBytes().I32(1).I32(0).I32(0).Short("A").I32(1).I32(20000).Raw("abc");
    const TRecordBytes stored = Framed(body, 0x3C);
    platform::RecordReader reader = ReaderOf(stored);
    TOpen_Pad pad;
    EXPECT_FALSE(pad.LoadFromFile(reader));
  }
  {
    // A footprint whose pad stack lacks its closing tag.
    const TRecordBytes bytes = TRecordBytes().Record(FootprintBody("F", "", "", "")).U8(0x3D).Record(
        PadStackHead(1, 0, "P"));
    platform::RecordReader reader = ReaderOf(bytes);
    TPureFootprint footprint;
    EXPECT_FALSE(ReadFootprintFromFile(footprint, reader));
    EXPECT_EQ(reader.Error(), kRecordsFormatError);
  }
}

}  // namespace
}  // namespace board
