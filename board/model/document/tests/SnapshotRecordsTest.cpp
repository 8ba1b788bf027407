// Records that fill parts of the snapshot: hand-built blocks read into the plain
// parts, numbering by position, references between classes, and the writers' bytes
// compared with the same fixtures.

#include "board/model/document/SnapshotRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "board/model/testing/RecordBytes.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using testing::TRecordBytes;
using testing::kBoardFormatError;

// A reader of the bytes after their first byte (the opening tag the caller has read).
platform::RecordReader AfterTag(const TRecordBytes& bytes) {
  // The span does not own the bytes, so callers keep them in a named object for as long as the
  // reader is in use. At least one byte must be present, as subspan(1) on an empty span is
  // undefined.
  return platform::RecordReader(std::span(bytes.Data).subspan(1), kBoardFormatError);
}

// A straight element along the x axis, from (x1, 0) to (x2, 0). The body takes 16 bytes for the
// two points, 1 for the arc flag, 8 for the centre, 1, 4 for the radius and 1: 31 in all.
TRecordBytes Element(std::int32_t x1, std::int32_t x2) {
  return TRecordBytes().Block(0x95, TRecordBytes().I32(x1).I32(0).I32(x2).I32(0).U8(0).I32(0).I32(0).U8(1).I32(0).U8(1),
                              0x96);
}

// A contour is an opening tag, a record with the width, the elements and a closing tag. The tags
// are parameters because outlines, cuts, pour contours and pieces share this layout and differ
// just in them. Block takes the closing tag before the nested bytes, though it is written after
// them.
TRecordBytes Contour(std::uint8_t open, std::int32_t width, const TRecordBytes& elements, std::uint8_t close) {
  return TRecordBytes().Block(open, TRecordBytes().I32(width), close, elements);
}

TEST(SnapshotRecords, BoardOutlineSystemNumbersItsCutsAndElements) {
  // The closing tags, 0x94 here and 0x92 on the cut below, are the reverse of those the writer
  // gives, so the read has to accept either one for both kinds of contour.
  const TRecordBytes main = Contour(0x91, 10, TRecordBytes().Append(Element(1, 2)).Append(Element(2, 1)), 0x94);
  const TRecordBytes cut = Contour(0x93, 20, Element(5, 6), 0x92);
  // The byte 0x11 after the opening tag belongs to no block. The read must pass over it, and the
  // bytes expected from the writer further down do not have it.
  const TRecordBytes stored = TRecordBytes().U8(0x8F).U8(0x11).Append(main).Append(cut).Append(cut).U8(0x90);
  platform::RecordReader reader = AfterTag(stored);
  TOpen_BoardSystem system;
  // A cut left over from before the read would make the count below 3 instead of 2.
  system.AddCutCopy(&system.GetBoardOutLine());  // emptied by the read
  ASSERT_TRUE(system.ReadFromStream(reader));
  const TPurePCBBoardOutLine& outline = system.GetBoardOutLine();
  // The main outline has number 0, while the cuts count from 1.
  EXPECT_EQ(outline.GetNumber(), 0);
  EXPECT_EQ(outline.GetWidth(), 10);
  // The contour record stores a width but no colour, so this value comes from the part itself and
  // not from the bytes.
  EXPECT_EQ(outline.GetColor(), 0xFFFFFF);
  ASSERT_EQ(outline.GetLineCount(), 2);
  EXPECT_EQ(outline.GetLine(0)->GetNumber(), 1);
  EXPECT_EQ(outline.GetLine(1)->GetNumber(), 2);
  EXPECT_EQ(outline.GetLine(1)->GetStartPoint(), (TPoint{2, 0}));
  ASSERT_EQ(system.GetCutCount(), 2);
  EXPECT_EQ(system.GetCut(0)->GetNumber(), 1);
  EXPECT_EQ(system.GetCut(1)->GetNumber(), 2);
  EXPECT_EQ(system.GetCut(1)->GetLineCount(), 1);

  // The writer closes the main outline with 0x92 and cuts with 0x94.
  const TRecordBytes expected = TRecordBytes()
                                    .U8(0x8F)
                                    .Append(Contour(0x91, 10, TRecordBytes().Append(Element(1, 2)).Append(Element(2, 1)),
                                                    0x92))
                                    .Append(Contour(0x93, 20, Element(5, 6), 0x94))
                                    .Append(Contour(0x93, 20, Element(5, 6), 0x94))
                                    .U8(0x90);
  platform::RecordWriter writer;
  WriteBoardSystemBlock(writer, system);
  EXPECT_EQ(writer.Data(), expected.Data);
}

// Builds a pour of layer 2 and net 3 with its outline, its pour outline and two pieces. The
// elements start at x = 1, 3, 5 and 7 in that order, so a contour read into the wrong place shows
// by its start point.
TRecordBytes PourBlock() {
  TRecordBytes body = TRecordBytes().I32(2).I32(3).I32(30000).I32(40000);
  const double area = 1.5;
  std::uint64_t bits;
  std::memcpy(&bits, &area, 8);
  // The double goes out lowest byte first whatever the byte order of the machine. For 1.5, whose
  // bits are 0x3FF8000000000000, that gives six zero bytes, then 0xF8 and 0x3F.
  for (int i = 0; i < 8; ++i) body.U8(static_cast<std::uint8_t>(bits >> (8 * i)));
  body.U8(1).U8(1).U8(1).U8(1);
  // Four integers, the double and four flag bytes: 16 + 8 + 4 = 28. EXPECT is needed here, because
  // ASSERT does not compile in a function that returns a value.
  EXPECT_EQ(body.Size(), 28u);
  const TRecordBytes nested = TRecordBytes()
                                  .Append(Contour(0xB1, 30000, Element(1, 2), 0xB2))
                                  .Append(Contour(0xB7, 30000, Element(3, 4), 0xB8))
                                  .Append(Contour(0xB5, 30000, Element(5, 6), 0xB6))
                                  .Append(Contour(0xB5, 30000, Element(7, 8), 0xB6));
  return TRecordBytes().Block(0xAF, body, 0xB0, nested);
}

TEST(SnapshotRecords, CopperPourKeepsItsStoredWidthsAndNumbersItsPieces) {
  const TRecordBytes stored = PourBlock();
  platform::RecordReader reader = AfterTag(stored);
  TOpen_SmartCopper pour;
  ASSERT_TRUE(pour.ReadFromStream(reader));
  EXPECT_EQ(pour.GetLayer(), 2);
  EXPECT_EQ(pour.GetNetId(), 3);
  EXPECT_EQ(pour.GetTrackWidth(), 30000);  // below the setters' minimum, taken as stored
  EXPECT_EQ(pour.GetGridSize(), 40000);
  EXPECT_EQ(pour.GetMinimumArea(), 1.5);
  EXPECT_EQ(pour.GetSameNetOption(), 1);
  EXPECT_EQ(pour.GetColor(), 0);
  EXPECT_EQ(pour.GetOutLine().GetLine(0)->GetStartPoint(), (TPoint{1, 0}));
  EXPECT_EQ(pour.GetPourOutLine().GetLine(0)->GetStartPoint(), (TPoint{3, 0}));
  ASSERT_EQ(pour.GetPieceCount(), 2);
  EXPECT_EQ(pour.GetPiece(1)->GetNumber(), 2);

  TPureSmartCopperSystem pours;
  pours.AddPourCopy(&pour);
  // The same pour is added twice. The second copy becomes number 2, and its pieces must take that
  // as their owner number, while the stored widths stay as they were read.
  pours.AddPourCopy(&pour);
  EXPECT_EQ(pours.GetPour(1)->GetNumber(), 2);
  EXPECT_EQ(pours.GetPour(1)->GetPiece(0)->GetOwnerNumber(), 2);
  EXPECT_EQ(pours.GetPour(1)->GetTrackWidth(), 30000);

  platform::RecordWriter writer;
  // The net number to write is an argument; 3 is the one the block was read with. The result
  // equals the original bytes although this copy is pour number 2, so the position number is not
  // part of the block.
  WriteSmartCopperBlock(writer, *pours.GetPour(1), 3);
  EXPECT_EQ(writer.Data(), stored.Data);
}

// A contour element from a to b: straight, or an arc about the centre.
TRecordBytes Element(TPoint a, TPoint b, bool arc = false, TPoint centre = {0, 0}, std::int32_t radius = 0) {
  // Chosen over the overload above by its TPoint arguments. It has the same 31-byte layout, with
  // the centre ahead of the radius and one byte between them.
  return TRecordBytes().Block(0x95,
                              TRecordBytes()
                                  .I32(a.X)
                                  .I32(a.Y)
                                  .I32(b.X)
                                  .I32(b.Y)
                                  .U8(arc ? 1 : 0)
                                  .I32(centre.X)
                                  .I32(centre.Y)
                                  .U8(1)
                                  .I32(radius)
                                  .U8(1),
                              0x96);
}

// The file keeps no flags of a poured piece: the relief spokes of a pad are told
// from fill by their shape, so that a pour read back keeps its gap around the
// pads its spokes join.
TEST(SnapshotRecords, PouredPiecesReadAsSpokesOrFillByTheirShape) {
  // The centre lies away from the origin, so spokes have to be recognised by how the elements
  // meet, not by their distance from (0, 0).
  const TPoint c{1000000, 1000000};
  const auto at = [&](std::int32_t dx, std::int32_t dy) { return TPoint{c.X + dx, c.Y + dy}; };
  const auto elements = [](std::initializer_list<TRecordBytes> list) {
    TRecordBytes all;
    for (const TRecordBytes& e : list) all.Append(e);
    return all;
  };
  // Connection 1 stands for spokes, 0 for fill. In the fill cases the elements join end to start
  // until they return to the first point, and hatch lines after that change nothing. Matching
  // outer ends are not enough: an outward spoke followed by an inward one starts and ends at the
  // centre, but the first ends at (500000, 0) from it and the second starts at (0, 500000), so it
  // stays a spoke.
  const struct {
    const char* Name;
    TRecordBytes Elements;
    std::uint8_t Connection;
  } cases[] = {
      {"four spokes through the pad's centre",
       elements({Element(at(-500000, 0), c), Element(c, at(500000, 0)), Element(at(0, -500000), c),
                 Element(c, at(0, 500000))}),
       1},
      {"two spokes", elements({Element(at(-500000, 0), c), Element(c, at(500000, 0))}), 1},
      {"one spoke left by the pruning", elements({Element(c, at(0, 500000))}), 1},
      {"spokes cut to the pour outline, apart from the centre",
       elements({Element(at(-500000, 0), at(-200000, 0)), Element(at(0, 200000), at(0, 500000))}), 1},
      // The first spoke pruned: the outward spoke that leads starts at the centre,
      // where the inward one after it ends.
      {"three spokes, the first one pruned",
       elements({Element(c, at(500000, 0)), Element(at(0, 500000), c), Element(c, at(0, -500000))}), 1},
      {"an outward spoke, then an inward one", elements({Element(c, at(500000, 0)), Element(at(0, 500000), c)}), 1},
      {"spokes at 45 degrees, the first one pruned",
       elements({Element(c, at(350000, 350000)), Element(at(-350000, 350000), c), Element(c, at(350000, -350000))}),
       1},
      {"a square region with a hatch line",
       elements({Element(at(0, 0), at(0, 400000)), Element(at(0, 400000), at(400000, 400000)),
                 Element(at(400000, 400000), at(400000, 0)), Element(at(400000, 0), at(0, 0)),
                 Element(at(0, 200000), at(400000, 200000))}),
       0},
      {"a triangle region",
       elements({Element(at(0, 0), at(0, 400000)), Element(at(0, 400000), at(400000, 0)),
                 Element(at(400000, 0), at(0, 0))}),
       0},
      {"a square region",
       elements({Element(at(0, 0), at(0, 400000)), Element(at(0, 400000), at(400000, 400000)),
                 Element(at(400000, 400000), at(400000, 0)), Element(at(400000, 0), at(0, 0))}),
       0},
      {"a triangle region with a hatch line",
       elements({Element(at(0, 0), at(0, 400000)), Element(at(0, 400000), at(400000, 0)),
                 Element(at(400000, 0), at(0, 0)), Element(at(0, 100000), at(300000, 100000))}),
       0},
      {"a round region of one arc", elements({Element(at(300000, 0), at(300000, 0), true, c, 300000)}), 0},
      {"a region of two arcs",
       elements({Element(at(300000, 0), at(-300000, 0), true, c, 300000),
                 Element(at(-300000, 0), at(300000, 0), true, c, 300000)}),
       0},
  };
  for (const auto& k : cases) {
    // Puts the name of the case in each failure message. The ASSERTs below end the whole test, so
    // a pour that cannot be read also keeps the later cases from running.
    SCOPED_TRACE(k.Name);
    TRecordBytes body = TRecordBytes().I32(1).I32(3).I32(80000).I32(80000);
    for (int i = 0; i < 8; ++i) body.U8(0);  // minimum area 0.0
    body.U8(0).U8(0).U8(0).U8(0);
    // One closed square, 9000000 to each side of the centre, serves as both outline and pour
    // outline. The pieces reach at most 500000 from the centre and so stay well inside.
    const TRecordBytes square = elements({Element(at(-9000000, -9000000), at(-9000000, 9000000)),
                                          Element(at(-9000000, 9000000), at(9000000, 9000000)),
                                          Element(at(9000000, 9000000), at(9000000, -9000000)),
                                          Element(at(9000000, -9000000), at(-9000000, -9000000))});
    const TRecordBytes stored = TRecordBytes().Block(0xAF, body, 0xB0,
                                                     TRecordBytes()
                                                         .Append(Contour(0xB1, 80000, square, 0xB2))
                                                         .Append(Contour(0xB7, 80000, square, 0xB8))
                                                         .Append(Contour(0xB5, 100000, k.Elements, 0xB6)));
    platform::RecordReader reader = AfterTag(stored);
    TOpen_SmartCopper pour;
    ASSERT_TRUE(pour.ReadFromStream(reader));
    ASSERT_EQ(pour.GetPieceCount(), 1);
    EXPECT_EQ(pour.GetPiece(0)->GetConnection(), k.Connection);
    // The piece has a width record of its own; 100000 differs from the 80000 of the pour, so
    // taking the pour's track width would fail.
    EXPECT_EQ(pour.GetPiece(0)->GetWidth(), 100000);
  }
}

TEST(SnapshotRecords, PlaneAndViaStyle) {
  {
    // A plane holds its elements directly after the record with net and layer, without an inner
    // contour block or a width.
    const TRecordBytes stored =
        TRecordBytes().Block(0xB9, TRecordBytes().I32(4).I32(50), 0xBA, TRecordBytes().Append(Element(1, 2)));
    platform::RecordReader reader = AfterTag(stored);
    TOpen_PCBSplitMixPlane plane;
    ASSERT_TRUE(plane.ReadFromStream(reader));
    EXPECT_EQ(plane.GetNetId(), 4);
    EXPECT_EQ(plane.GetLayer(), 50);
    EXPECT_EQ(plane.GetLineCount(), 1);
    platform::RecordWriter writer;
    WriteSplitMixPlaneBlock(writer, plane, 4);
    EXPECT_EQ(writer.Data(), stored.Data);
  }
  {
    const TRecordBytes body =
        TRecordBytes().U8(1).I32(300000).I32(1).I32(32).U8(0).U8(0).I32(0).U8(1).U8(0).U8(0).Short("Std").Long("");
    const TRecordBytes shape1 = TRecordBytes().Block(0x51, TRecordBytes().I32(1).I32(500000).I32(500000).U8(1), 0x52);
    // The two sizes differ, so the check for 400000 cannot pass on the other one. The different
    // layer, 32 against 1, shows that the shapes keep their order.
    const TRecordBytes shape2 = TRecordBytes().Block(0x51, TRecordBytes().I32(32).I32(600000).I32(400000).U8(2), 0x52);
    const TRecordBytes stored = TRecordBytes().Block(0x4F, body, 0x50, TRecordBytes().Append(shape1).Append(shape2));
    platform::RecordReader reader = AfterTag(stored);
    TOpen_PCBVia style;
    ASSERT_TRUE(style.ReadFromStream(reader, 0));
    EXPECT_EQ(style.GetName(), "Std");
    ASSERT_EQ(style.GetPanCount(), 2);  // the shape a new style holds is gone
    EXPECT_EQ(style.GetPan(1)->GetLayer(), 32);
    EXPECT_EQ(style.GetPan(1)->GetYSize(), 400000);

    TPureViaGroup group;
    // Emptied first, so that the two copies land at index 0 and 1 and get identifiers 1 and 2.
    group.Clear();
    group.AddViaCopy(&style);
    group.AddViaCopy(&style);
    EXPECT_EQ(group.GetVia(1)->GetID(), 2);
    platform::RecordWriter writer;
    WriteViaStyleBlock(writer, *group.GetVia(1));
    EXPECT_EQ(writer.Data(), stored.Data);
  }
}

// Text and layer vary between callers; the coordinates 5, 6, 7 and 8 are fixed filler that the
// write check must give back unchanged.
TRecordBytes EmbeddedText(const char* text, std::int32_t layer) {
  return TRecordBytes().U8(1).I32(5).I32(6).U8(0).I32(0).I32(layer).Short(text).U8(0).I32(7).I32(8);
}

// Pads differ here in name and net alone, so the identifiers the test expects come from their
// order. The 48 is the count of the zero bytes added by the loop, and the two have to change
// together.
TRecordBytes PadBlock(const char* name, std::int32_t net) {
  TRecordBytes body = TRecordBytes().I32(0).U8(1).I32(1).I32(2).U8(1).U8(0).U8(0).I32(net).U8(0).Short(name).Long("")
                          .I32(48);
  for (int i = 0; i < 48; ++i) body.U8(0);
  return TRecordBytes().Block(0x55, body, 0x56);
}

// Ends after the two embedded texts, designator on layer 33 and comment on layer 35. The long
// texts are left to the caller, which lets the test read a component with them and one without.
TRecordBytes ComponentBody(const char* designator) {
  return TRecordBytes().U8(1).I32(900000).I32(100).I32(200).U8(0).U8(0).U8(1).U8(1).U8(1).U8(1).U8(1).U8(0).I32(3)
      .Append(EmbeddedText(designator, 33)).Append(EmbeddedText("10k", 35));
}

TEST(SnapshotRecords, ComponentClassesOwnAndRefer) {
  const TRecordBytes first = TRecordBytes().Block(
      0x53, ComponentBody("R1"), 0x54, TRecordBytes().Append(PadBlock("1", 2)).Append(PadBlock("2", 0)));
  // The non-empty long designator must win over the embedded "R2". The first component has no long
  // texts at all and keeps its embedded ones.
  const TRecordBytes second =
      TRecordBytes().Block(0x53, ComponentBody("R2").Long("R2_LONG").Long(""), 0x54, PadBlock("1", 1));
  const TRecordBytes class0 = TRecordBytes().Block(0x9D, TRecordBytes().Short("All Components").Long(""), 0x9E,
                                                   TRecordBytes().Append(first).Append(second));
  // In a later class the tag 0x53 is followed by a component's identifier instead of a record.
  // Identifier 1 means the second component of class 0. The second reference names none and has a
  // stray 0x00 before its closing tag, which must not upset the read.
  const TRecordBytes refs = TRecordBytes().U8(0x53).I32(1).U8(0x54).U8(0x53).I32(9).U8(0x00).U8(0x54);
  const TRecordBytes class1 = TRecordBytes().Block(0x9D, TRecordBytes().Short("Power").Long(""), 0x9E, refs);
  const TRecordBytes stored = TRecordBytes().Append(class0).Append(class1);

  // The reader starts at the very first byte, unlike the tests that use AfterTag, because the loop
  // below reads each opening tag itself.
  platform::RecordReader reader(stored.Data, kBoardFormatError);
  TPureComponentSystem system;
  // A new system already has a class 0. Left in place, it would make the count 3 and push the
  // class that owns the components away from index 0. The order of reading matters too, since
  // references are resolved against class 0.
  system.Clear();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(reader.U8(), 0x9D);
    ASSERT_TRUE(ReadComponentClass(reader, system, 0)) << reader.ErrorDetail();
  }
  ASSERT_EQ(system.GetClassCount(), 2);
  const TPurePCBComponentClass& all = *system.GetClass(0);
  EXPECT_EQ(all.GetName(), "All Components");
  ASSERT_EQ(all.GetComponentCount(), 2);
  const TPurePCBComponent& r1 = *all.GetComponent(0);
  // Components are numbered from 0 by position, unlike pads, cuts and dimensions, which start at
  // 1.
  EXPECT_EQ(r1.GetId(), 0);
  EXPECT_EQ(r1.GetRotation(), 900000);
  EXPECT_EQ(r1.GetPosition(), (TPoint{100, 200}));
  EXPECT_EQ(r1.GetFlag(3), 0);
  EXPECT_EQ(r1.GetFlag(4), 0);
  EXPECT_EQ(r1.GetFootprintId(), 3);
  EXPECT_EQ(r1.GetDesignator().GetText(), "R1");  // no long texts: the embedded strings stand
  EXPECT_EQ(r1.GetDesignator().GetLayer(), 33);
  EXPECT_EQ(r1.GetComment().GetText(), "10k");
  ASSERT_EQ(r1.GetPadCount(), 2);
  EXPECT_EQ(r1.GetPad(1)->GetComponentID(), 0);
  EXPECT_EQ(r1.GetPad(1)->GetPadID(), 2);
  EXPECT_EQ(r1.GetPad(0)->GetNetID(), 2);
  const TPurePCBComponent& r2 = *all.GetComponent(1);
  EXPECT_EQ(r2.GetId(), 1);
  EXPECT_EQ(r2.GetDesignator().GetText(), "R2_LONG");
  EXPECT_EQ(r2.GetPad(0)->GetComponentID(), 1);
  const TPurePCBComponentClass& power = *system.GetClass(1);
  EXPECT_EQ(power.GetId(), 1);
  EXPECT_EQ(power.GetName(), "Power");
  ASSERT_EQ(power.GetComponentCount(), 1);  // identifier 9 is not in class 0
  // The reference resolves to the very object in class 0, so the addresses must be equal.
  EXPECT_EQ(power.GetComponent(0), &r2);

  // The map is left empty, and the expected bytes still carry net 2 for the first pad: a net
  // without an entry is written with the number it has.
  TIdPositions nets;
  platform::RecordWriter writer;
  WriteComponentBlock(writer, r1, nets, r1.GetFootprintId());
  // The writer puts both long texts after the embedded ones even when they are empty, so the
  // result is longer than the block that was read, which had none.
  EXPECT_EQ(writer.Data(), TRecordBytes()
                               .Block(0x53, ComponentBody("R1").Long("").Long(""), 0x54,
                                      TRecordBytes().Append(PadBlock("1", 2)).Append(PadBlock("2", 0)))
                               .Data);
}

TEST(SnapshotRecords, DimensionContainerNumbersEachKind) {
  TRecordBytes angular;
  // The first ten integers hold their own index, so a value tells which field it came from: the
  // reference point (2, 3) is made of the third and fourth.
  for (int i = 0; i < 10; ++i) angular.I32(i);
  angular.U16(1);
  for (int i = 0; i < 10; ++i) angular.I32(0);
  angular.U8(0).U8(0).U8(0).U8(0);
  const TRecordBytes center = TRecordBytes().I32(1).I32(2).I32(3).I32(4).I32(5).U8(1).U16(6);
  // The 0x77 between the blocks opens nothing known, and the read must go on past it to the two
  // centres. Numbers run within each kind: the last centre is the third dimension in the stream
  // but gets identifier 2.
  const TRecordBytes stored = TRecordBytes()
                                  .U8(0x37)
                                  .Append(TRecordBytes().Block(0x25, angular, 0x26))
                                  .U8(0x77)
                                  .Append(TRecordBytes().Block(0x2F, center, 0x30))
                                  .Append(TRecordBytes().Block(0x2F, center, 0x30))
                                  .U8(0x38);
  platform::RecordReader reader = AfterTag(stored);
  TOpen_PCBDimensionSystem system;
  ASSERT_TRUE(system.ReadFromStream(reader, 0));
  ASSERT_EQ(system.GetAngularCount(), 1);
  EXPECT_EQ(system.GetAngular(0)->GetId(), 1);
  EXPECT_EQ(system.GetAngular(0)->GetRef1(), (TPoint{2, 3}));
  ASSERT_EQ(system.GetCenterCount(), 2);
  EXPECT_EQ(system.GetCenter(1)->GetId(), 2);
  EXPECT_EQ(system.FindCenterById(2), system.GetCenter(1));

  TPurePCBDimensionSystem copy;
  // Assign must drop this centre before copying; otherwise the count below would be 3.
  copy.AddCenterCopy(system.GetCenter(0));
  copy.Assign(&system);
  EXPECT_EQ(copy.GetCenterCount(), 2);
  EXPECT_EQ(copy.GetAngular(0)->GetId(), 1);
}

TEST(SnapshotRecords, DamagedContainersFail) {
  // The first row has a complete contour but ends before the 0x90 that closes the system. The
  // second stops right after the length of an element, 31, with none of the bytes it promises.
  struct Row {
    const char* name;
    TRecordBytes bytes;
  } rows[] = {
      {"outline system without its closing tag", TRecordBytes().U8(0x8F).Append(Contour(0x91, 1, Element(1, 2), 0x92))},
      {"contour ends inside an element", TRecordBytes().U8(0x8F).U8(0x91).Record(TRecordBytes().I32(1)).U8(0x95).U16(31)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::RecordReader reader = AfterTag(row.bytes);
    TOpen_BoardSystem system;
    EXPECT_FALSE(system.ReadFromStream(reader));
    // The failure must also be recorded in the reader, with the error code that AfterTag handed to
    // it, so a caller can tell damage from the return value and the reader alike.
    EXPECT_EQ(reader.Error(), kBoardFormatError);
  }
}

}  // namespace
}  // namespace board
