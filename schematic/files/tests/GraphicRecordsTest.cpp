/*
 * Pins the byte layout of the graphic records and the rules their readers apply. TSave_ objects
 * write a record, TOpen_ objects read one, and Bytes builds the expected or hand-damaged input. A
 * record is an open tag, a two-byte body length, the body and a close tag one above the open tag.
 * Some tests compare saved bytes with a golden body, some load bytes and check the fields, and
 * others go both ways to show that a value corrected on reading stays stable when saved again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/CodePage936.h"
#include "schematic/files/GraphicRecords.h"
#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/tests/ByteFixture.h"

namespace schematic::files {
namespace {

using testing::Bytes;
using testing::LoadRecord;

template <class Writer>
std::vector<std::uint8_t> Saved(const Writer& writer, std::uint8_t tagSet) {
  // Returns the bytes one writer produces in a fresh stream. The check is an EXPECT because a
  // fatal gtest assertion cannot be used in a function that returns a value.
  TSchFileWriter stream;
  writer.SaveToStream(stream, tagSet);
  EXPECT_FALSE(stream.Failed()) << stream.Reason();
  return stream.Out.Data();
}

TEST(GraphicRecordsTest, EachKindHasItsGoldenBody) {
  // The setters give each shape its distinguishing values. What is left at its default is in
  // several cases read back through getters below, so those cases pin field order and not the
  // default itself.
  TSave_Line line;
  line.SetStartPoint({0, 0});
  line.SetEndPoint({1000000, 0});
  line.SetLineStyle(2);

  TSave_Text text;
  text.SetFontId(1);
  text.SetLocation({10, 20});

  TSave_Arc arc;
  arc.SetCenter({100, 200});
  arc.SetRadius(1000);
  arc.SetStartAngle(0);
  arc.SetEndAngle(900000);

  TSave_Elliptical ellipse;
  ellipse.SetCenter({5, 6});
  ellipse.SetXRadius(300);
  ellipse.SetYRadius(400);
  ellipse.SetTransparent(1);

  TSave_EllipticalArc ellipticalArc;
  ellipticalArc.SetXRadius(2000);
  ellipticalArc.SetYRadius(1000);

  TSave_PieChart pie;
  pie.SetRadius(1000);
  pie.SetCenter({-1, -2});

  TSave_Polygon polygon;
  polygon.SetVertexCount(2);
  polygon.SetVertex(0, {1, 2});
  polygon.SetVertex(1, {3, 4});

  TSave_Rectangle rectangle;
  rectangle.SetLocation({0, 0});
  rectangle.SetCorner({40, 30});

  TSave_RoundRectangle round;
  round.SetLocation({0, 0});
  round.SetCorner({40, 30});
  round.SetXRadius(7);
  round.SetYRadius(8);

  // bodySize is a count made apart from the body, so a mistake in the expected bytes shows up as
  // such before they are compared with the saved ones.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> saved;
    int tag;
    Bytes body;
    std::size_t bodySize;
  };
  // An i32 takes 4 bytes and a point 8, so the line is 4 + 1 + 8 + 8 + 1 = 22, with its end point
  // before its start point. The arc ends in its two derived points: centre (100, 200) and radius
  // 1000 give (1100, 200) at angle 0 and (100, 1200) at 900000, which is 90 degrees. The polygon
  // has 15 fixed bytes plus 8 for each vertex. The round rectangle stores its fill colour before
  // the solid flag, while the ellipse, pie and polygon store the flag first.
  const Case cases[] = {
      {"line", Saved(line, kSetA), 0x65,
       Bytes().i32(0xFF0000).u8(2).pt(1000000, 0).pt(0, 0).u8(1), 22},
      {"text", Saved(text, kSetA), 0x67,
       Bytes().u16(1).pt(10, 20).u8(0).u8(1).u8(0).i32(0xFF0000).u8(5).u8(4).raw("Text"), 23},
      {"arc", Saved(arc, kSetA), 0x69,
       Bytes().i32(arc.GetColor()).i32(900000).u8(arc.GetLineWidth()).pt(100, 200).i32(1000).i32(0)
           .pt(1100, 200).pt(100, 1200), 41},
      {"ellipse", Saved(ellipse, kSetA), 0x6B,
       Bytes().i32(ellipse.GetBorderColor()).u8(ellipse.GetLineWidth()).u8(ellipse.GetDrawSolid())
           .i32(ellipse.GetFillColor()).pt(5, 6).u8(1).i32(300).i32(400), 27},
      {"elliptical arc", Saved(ellipticalArc, kSetA), 0x6D,
       Bytes().i32(ellipticalArc.GetColor()).i32(ellipticalArc.GetEndAngle()).u8(ellipticalArc.GetLineWidth())
           .pt(0, 0).i32(ellipticalArc.GetStartAngle()).i32(2000).i32(1000)
           .pt(ellipticalArc.GetStartPoint().X, ellipticalArc.GetStartPoint().Y)
           .pt(ellipticalArc.GetEndPoint().X, ellipticalArc.GetEndPoint().Y), 45},
      {"pie", Saved(pie, kSetA), 0x6F,
       Bytes().i32(pie.GetBorderColor()).u8(pie.GetLineWidth()).u8(pie.GetDrawSolid()).i32(pie.GetEndAngle())
           .i32(pie.GetFillColor()).pt(-1, -2).i32(1000).i32(pie.GetStartAngle())
           .pt(pie.GetStartPoint().X, pie.GetStartPoint().Y).pt(pie.GetEndPoint().X, pie.GetEndPoint().Y), 46},
      {"polygon", Saved(polygon, kSetA), 0x71,
       Bytes().i32(polygon.GetBorderColor()).u8(polygon.GetLineWidth()).u8(polygon.GetDrawSolid())
           .i32(polygon.GetFillColor()).i32(2).u8(0).pt(1, 2).pt(3, 4), 15 + 16},
      {"rectangle", Saved(rectangle, kSetA), 0x73,
       Bytes().i32(0x000080).u8(0).u8(1).i32(0xB0FFFF).pt(0, 0).pt(40, 30).pt(0, 30).pt(40, 0).u8(0), 43},
      {"round rectangle", Saved(round, kSetA), 0x75,
       Bytes().i32(0xFF0000).u8(0).i32(0x808080).u8(1).pt(0, 0).pt(40, 30).pt(0, 30).pt(40, 0).i32(7).i32(8),
       50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.body.v.size(), c.bodySize) << c.name;
    // record() adds the tag, length and close tag, so this comparison covers the frame as well as
    // the body.
    EXPECT_EQ(c.saved, Bytes().record(c.tag, c.body).v) << c.name;
  }
}

TEST(GraphicRecordsTest, TheSetsDifferOnlyInTheirTagsAndNoSetWritesTheBodyAlone) {
  TSave_Text text;
  const std::vector<std::uint8_t> a = Saved(text, kSetA), p = Saved(text, kSetP), t = Saved(text, kSetT);
  // With kSetNone there is no tag, length or close tag, which leaves just the 23 body bytes.
  const std::vector<std::uint8_t> body = Saved(text, kSetNone);
  EXPECT_EQ(body.size(), 23u);
  for (auto [bytes, tag] : {std::pair{a, 0x67}, {p, 0x85}, {t, 0xCC}}) {
    EXPECT_EQ(bytes.front(), tag);
    EXPECT_EQ(bytes.back(), tag + 1);
    // The body starts at offset 3, after one tag byte and two length bytes.
    EXPECT_TRUE(std::equal(body.begin(), body.end(), bytes.begin() + 3));
  }
  // A reader takes the close tag of any set.
  std::vector<std::uint8_t> mixed = a;
  // 0xCD closes a text of set T (0xCC + 1), here put on a record opened with 0x67 from set A.
  mixed.back() = 0xCD;
  TOpen_Text back;
  EXPECT_TRUE(LoadRecord(mixed, back));
}

TEST(GraphicRecordsTest, ReadersApplyTheFieldsAndRecomputeTheDerivedPoints) {
  // A line from (0, 0) to (1000000, 0): second point first.
  TOpen_Line line;
  // The two points are stored in the opposite order to the setters, so a reader that took them as
  // start and end would swap the line's ends.
  ASSERT_TRUE(LoadRecord(Bytes().record(0x65, Bytes().i32(0xFF).u8(1).pt(1000000, 0).pt(0, 0).u8(3)).v, line));
  EXPECT_EQ(line.GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(line.GetEndPoint(), (TPoint{1000000, 0}));
  EXPECT_EQ(line.GetLineStyle(), 1);
  EXPECT_EQ(line.GetLineWidth(), 3);

  // Stored start and end points that do not match the angles are not taken.
  TOpen_Arc arc;
  // 0x87 is an arc of another set: it lies 0x1E above 0x69, just as text goes from 0x67 to 0x85.
  // The stored points (7, 7) and (8, 8) are ignored. Radius 1000 around (100, 200) gives (100,
  // 1200) at 90 degrees and (-900, 200) at 180.
  ASSERT_TRUE(LoadRecord(Bytes().record(0x87, Bytes().i32(0xFF).i32(1800000).u8(2).pt(100, 200).i32(1000).i32(900000)
                                           .pt(7, 7).pt(8, 8)).v,
                   arc));
  EXPECT_EQ(arc.GetCenter(), (TPoint{100, 200}));
  EXPECT_EQ(arc.GetStartAngle(), 900000);
  EXPECT_EQ(arc.GetStartPoint(), (TPoint{100, 1200}));
  EXPECT_EQ(arc.GetEndPoint(), (TPoint{-900, 200}));

  TOpen_PieChart pie;
  // 0xD4 is the pie tag 0x6F plus 0x65, the step that takes text from 0x67 to 0xCC. Both stored
  // points are (9, 9), and the expected ones come from radius 500 at 0 and 180 degrees.
  ASSERT_TRUE(LoadRecord(Bytes().record(0xD4, Bytes().i32(1).u8(2).u8(0).i32(1800000).i32(3).pt(0, 0).i32(500)
                                           .i32(0).pt(9, 9).pt(9, 9)).v,
                   pie));
  EXPECT_EQ(pie.GetStartPoint(), (TPoint{500, 0}));
  EXPECT_EQ(pie.GetEndPoint(), (TPoint{-500, 0}));
  EXPECT_EQ(pie.GetFillColor(), 3u);

  TOpen_RoundRectangle round;
  // The fill colour 3 comes before the solid flag 0, so reading them in the order of the other
  // filled shapes would give wrong values for both.
  ASSERT_TRUE(LoadRecord(Bytes().record(0x75, Bytes().i32(1).u8(2).i32(3).u8(0).pt(10, 10).pt(50, 40).pt(0, 0).pt(0, 0)
                                           .i32(5).i32(6)).v,
                   round));
  EXPECT_EQ(round.GetFillColor(), 3u);
  EXPECT_EQ(round.GetDrawSolid(), 0);
  EXPECT_EQ(round.GetLocation(), (TPoint{10, 10}));
  EXPECT_EQ(round.GetCorner(), (TPoint{50, 40}));
  EXPECT_EQ(round.GetYRadius(), 6);

  TOpen_Polygon empty;
  // Zero vertices is a valid polygon: the body ends after its 15 fixed bytes, the last of which is
  // the transparent flag.
  const Bytes emptyBody = Bytes().i32(1).u8(0).u8(0).i32(2).i32(0).u8(1);
  EXPECT_EQ(emptyBody.v.size(), 15u);
  ASSERT_TRUE(LoadRecord(Bytes().record(0x71, emptyBody).v, empty));
  EXPECT_EQ(empty.GetVertexCount(), 0);
  EXPECT_EQ(empty.GetTransparent(), 1);
}

// Reads the record into a new reader, saves what it read and reads that back: the
// second save gives the same bytes. Returns the first reader's object.
template <class Open, class Save>
Open ReadSaveAndReadBack(const Bytes& record, const char* name) {
  Open first;
  EXPECT_TRUE(LoadRecord(record.v, first)) << name;
  Save writer;
  // The first save may differ from the input, because the reader corrects some values. Stability
  // is therefore judged between the first save and the second, not against the original record.
  writer.Assign(&first);
  const std::vector<std::uint8_t> saved = Saved(writer, kSetA);
  Open second;
  EXPECT_TRUE(LoadRecord(saved, second)) << name;
  // The same writer is used again, so Assign has to replace the earlier contents.
  writer.Assign(&second);
  EXPECT_EQ(Saved(writer, kSetA), saved) << name;
  return first;
}

TEST(GraphicRecordsTest, AStoredRadiusOfZeroKeepsTheRadiusAndTheCirclePoints) {
  // Centre (0, 0), radius 0, from 0 to 180 degrees: the default radius stays, and
  // both points lie on its circle, for arcs and pies alike.
  const TOpen_Arc arc = ReadSaveAndReadBack<TOpen_Arc, TSave_Arc>(
      Bytes().record(0x69, Bytes().i32(0xFF).i32(1800000).u8(1).pt(0, 0).i32(0).i32(0).pt(0, 0).pt(0, 0)), "arc");
  const TOpen_PieChart pie = ReadSaveAndReadBack<TOpen_PieChart, TSave_PieChart>(
      Bytes().record(0x6F, Bytes().i32(1).u8(1).u8(0).i32(1800000).i32(3).pt(0, 0).i32(0).i32(0).pt(0, 0).pt(0, 0)),
      "pie");
  struct Case {
    const char* name;
    std::int32_t radius;
    TPoint start, end;
  };
  const Case cases[] = {{"arc", arc.GetRadius(), arc.GetStartPoint(), arc.GetEndPoint()},
                        {"pie", pie.GetRadius(), pie.GetStartPoint(), pie.GetEndPoint()}};
  for (const Case& c : cases) {
    // The stored zero is not taken, so the radius is still the default 1000000. The points follow
    // from it: (1000000, 0) at angle 0 and (-1000000, 0) at 180 degrees.
    EXPECT_EQ(c.radius, 1000000) << c.name;
    EXPECT_EQ(c.start, (TPoint{1000000, 0})) << c.name;
    EXPECT_EQ(c.end, (TPoint{-1000000, 0})) << c.name;
  }
}

TEST(GraphicRecordsTest, AStartAngleOfWholeTurnsReadsAsZero) {
  // Two turns reads as a full turn does, and the shape saved from it reads back alike.
  const std::int32_t twoTurns = 7200000;
  struct Case {
    const char* name;
    std::int32_t startAngle;
  };
  const Case cases[] = {
      {"arc", ReadSaveAndReadBack<TOpen_Arc, TSave_Arc>(
                  Bytes().record(0x69, Bytes().i32(0xFF).i32(1800000).u8(1).pt(0, 0).i32(1000).i32(twoTurns)
                                           .pt(0, 0).pt(0, 0)),
                  "arc")
                  .GetStartAngle()},
      {"pie", ReadSaveAndReadBack<TOpen_PieChart, TSave_PieChart>(
                  Bytes().record(0x6F, Bytes().i32(1).u8(1).u8(0).i32(1800000).i32(3).pt(0, 0).i32(1000)
                                           .i32(twoTurns).pt(0, 0).pt(0, 0)),
                  "pie")
                  .GetStartAngle()},
      {"elliptical arc", ReadSaveAndReadBack<TOpen_EllipticalArc, TSave_EllipticalArc>(
                             Bytes().record(0x6D, Bytes().i32(0xFF).i32(1800000).u8(1).pt(0, 0).i32(twoTurns)
                                                      .i32(2000).i32(1000).pt(0, 0).pt(0, 0)),
                             "elliptical arc")
                             .GetStartAngle()},
  };
  // The end angle stays at 180 degrees in all three records, so just the start angle is being
  // reduced.
  for (const Case& c : cases) EXPECT_EQ(c.startAngle, 0) << c.name;
}

TEST(GraphicRecordsTest, TextStringsCountZeroKeepsTextEmptyIsEmpty) {
  struct Case {
    const char* name;
    Bytes string;
    std::string text;
  };
  // A string is a count byte, a length byte and the characters, where the count includes the
  // length byte: "Hello" is 6, 5 and five characters. Count 0 means nothing follows and the
  // default "Text" stays, while count 1 with length 0 is a real empty string.
  const Case cases[] = {{"count 0", Bytes().u8(0), "Text"}, {"empty", Bytes().u8(1).u8(0), ""},
                        {"stored", Bytes().text("Hello"), "Hello"}};
  for (const Case& c : cases) {
    TOpen_Text text;
    Bytes body = Bytes().u16(1).pt(0, 0).u8(0).u8(1).u8(0).i32(0).raw(c.string.v);
    ASSERT_TRUE(LoadRecord(Bytes().record(0x67, body).v, text)) << c.name;
    EXPECT_EQ(text.GetText(), c.text) << c.name;
  }
}

// A sheet text of code page 936 codes, one from every lead byte (user-defined areas
// and codes GBK leaves unassigned among them), reads without a replacement character
// and is saved back to the bytes it came from.
TEST(GraphicRecordsTest, ATextKeepsEveryCodePage936Code) {
  // The two rows split the trail byte range, so that every lead byte is tried once with a low
  // trail byte and once with a high one.
  struct Row {
    const char* name;
    int firstTrail, trails;  // the trail byte of lead L: firstTrail + (L - 0x81) % trails
  };
  const Row rows[] = {{"trail bytes 0x40-0xA0", 0x40, 0x61}, {"trail bytes 0xA1-0xFE", 0xA1, 0x5E}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string stored;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      // The trail byte moves on with the lead and wraps. In the first row lead 0x81 gets 0x40 and
      // lead 0xE2, 97 steps later, gets 0x40 again.
      const int trail = row.firstTrail + (lead - 0x81) % row.trails;
      stored += static_cast<char>(lead);
      // 0x7F is not a valid trail byte in code page 936, so lead 0xC0, which would land on it,
      // takes 0x80 instead.
      stored += static_cast<char>(trail == 0x7F ? 0x80 : trail);
    }
    // 126 lead bytes with one trail byte each make 252 bytes. With the length byte the count is
    // 253, which still fits in its single byte.
    ASSERT_EQ(stored.size(), 252u);
    const std::vector<std::uint8_t> record =
        Bytes().record(0x67, Bytes().u16(1).pt(10, 20).u8(0).u8(1).u8(0).i32(0xFF0000).text(stored)).v;
    TOpen_Text read;
    ASSERT_TRUE(LoadRecord(record, read));
    // These three bytes are U+FFFD in UTF-8, the usual mark of a failed conversion. A question
    // mark is the other common substitute, and none can come from the input, whose bytes are all
    // 0x40 or above.
    EXPECT_EQ(read.GetText().find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(read.GetText().find('?'), std::string::npos);
    EXPECT_EQ(read.GetText(), platform::Cp936ToUtf8(stored));

    TSave_Text save;
    save.Assign(&read);
    EXPECT_EQ(Saved(save, kSetA), record);
  }
}

TEST(GraphicRecordsTest, APolygonOverTheBufferFailsTheSave) {
  // The body is 15 bytes plus 8 for each vertex: 1278 vertices make 10239 bytes and fit, and 1279
  // make 10247 and do not. The writer must report this as a failure that names the polygon.
  for (auto [count, fits] : {std::pair{1278, true}, {1279, false}}) {
    TSave_Polygon polygon;
    polygon.SetVertexCount(count);
    TSchFileWriter stream;
    polygon.SaveToStream(stream, kSetA);
    EXPECT_EQ(stream.Failed(), !fits) << count;
    if (!fits) {
      EXPECT_NE(stream.Reason().find("polygon"), std::string::npos);
    }
  }
}

TEST(GraphicRecordsTest, DamagedRecordsFailTheReader) {
  const Bytes line = Bytes().i32(0).u8(0).pt(0, 0).pt(0, 0).u8(0);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Each case breaks one thing. The first declares 22 bytes but holds 21, and the second has 0x55
  // where 0x66 belongs. The third is complete, with 10241 body bytes and a matching close tag, so
  // just its size can make it fail. The last two have an intact frame and an impossible vertex
  // count.
  std::vector<Case> cases = {
      {"body past the data", Bytes().u8(0x65).u16(22).raw(std::vector<std::uint8_t>(line.v.begin(), line.v.end() - 1))},
      {"no close tag", Bytes().u8(0x65).u16(22).raw(line.v).u8(0x55)},
      {"body over the buffer", Bytes().u8(0x65).u16(10241).raw(std::vector<std::uint8_t>(10242, 0x66))},
      {"vertex count past the buffer", Bytes().record(0x71, Bytes().i32(0).u8(0).u8(0).i32(0).i32(1279).u8(0))},
      {"negative vertex count", Bytes().record(0x71, Bytes().i32(0).u8(0).u8(0).i32(0).i32(-1).u8(0))},
  };
  for (const Case& c : cases) {
    platform::RecordReader in(c.bytes.v, kFormatError, "fixture");
    // LoadFromStream starts after the open tag, so the tag is read here and selects the reader.
    const std::uint8_t tag = in.U8();
    if (tag == 0x65) {
      TOpen_Line reader;
      reader.LoadFromStream(in);
    } else {
      TOpen_Polygon reader;
      reader.LoadFromStream(in);
    }
    EXPECT_TRUE(in.Failed()) << c.name;
    // Every kind of damage ends in the same error text.
    EXPECT_EQ(in.Error(), "Stream read error") << c.name;
  }
}

}  // namespace
}  // namespace schematic::files
