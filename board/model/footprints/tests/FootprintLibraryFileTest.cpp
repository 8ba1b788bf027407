// The footprint library file reader on byte-built "*.Fotrel" files: the header, each
// section, and damaged or foreign files, which load nothing.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/shapes/DFont.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using testing::TRecordBytes;
using testing::TTempFolder;

// Ends in a space because the path is appended directly.
const char* const kFormatError = "The File Format Is Error ";

// Magic field (padded to 11 bytes), the 47 bytes of the banner before the version, the version.
TRecordBytes Header(std::string_view magic = "FTR.", std::uint8_t version = 10) {
  TRecordBytes bytes;
  bytes.Raw(magic);
  // Resizing pads a short magic with zeros and would cut a longer one. "FTR." takes 4 bytes and
  // gets 7 zeros behind it.
  bytes.Data.resize(11, 0);
  bytes.Raw("No--1.0.0 File Structure Is Designed By Kelmir").U8(0);
  // The banner is 46 characters plus a zero, so 11 + 47 = 58 is the offset of the version byte.
  // EXPECT is used because the fatal ASSERT form works only in functions that return void.
  EXPECT_EQ(bytes.Size(), 58u);
  return bytes.U8(version);
}

TRecordBytes FontSection(std::uint8_t id, std::int32_t size, std::string_view name) {
  // The closing 0xC9 is left to the caller, so that a test can also write a font section without
  // it.
  return TRecordBytes().U8(0xC8).Record(TRecordBytes().U8(id).I32(size).U8(134).I32(0x112233).U8(2).U8(1).Short(name));
}

TRecordBytes BoardOptionBlock(std::uint8_t unit, std::int32_t areaX) {
  TRecordBytes body;
  body.U8(unit).I32(1).I32(2).I32(3).I32(4).U8(1).I32(5).U8(1).U8(1).I32(6).I32(7).I32(areaX).I32(-9).I32(1000).I32(2000)
      .U8(1);
  // The fields have no tags of their own, so a dropped or widened one would shift all those behind
  // it; the size check catches that before the reader sees the bytes.
  EXPECT_EQ(body.Size(), 49u);
  return TRecordBytes().Block(0x03, body, 0x04);
}

TRecordBytes ColorsBlock(std::int32_t first) {
  // Fourteen consecutive colours make a swapped pair visible, and the seven flags alternate 1, 0,
  // 1 and so on. The body is 14 * 4 + 7 = 63 bytes long.
  TRecordBytes body;
  for (std::int32_t i = 0; i < 14; ++i) body.I32(first + i);
  for (std::int32_t i = 0; i < 7; ++i) body.U8((i + 1) % 2);
  return TRecordBytes().Block(0x05, body, 0x06);
}

TRecordBytes LayerBlock(std::int32_t code, std::int32_t color, std::string_view name) {
  // The leading code decides which layer of the stack receives the fields; the place of the block
  // in the file plays no part.
  TRecordBytes body;
  body.I32(code).I32(color).U8(1).U8(1).I32(0).U8(1).U8(0).U8(1).U8(1).U8(1).Short(name).U8(0).I32(0);
  return TRecordBytes().Block(0x01, body, 0x02);
}

TRecordBytes FootprintBlock(std::string_view name, std::string_view description) {
  // The tags nest: 0x39 and 0x3A enclose the footprint, 0x41 and 0x42 enclose its primitives, and
  // each pad or line has a pair of its own. Only the four texts come as a bare record right after
  // the opening tag.
  const TRecordBytes body = TRecordBytes().Short(name).Short("").Short("").Short(description);
  const TRecordBytes pad = TRecordBytes().I32(1).I32(0).I32(0).Short("1").I32(1);
  const TRecordBytes line = TRecordBytes().I32(1).I32(2).I32(3).I32(4).I32(5).I32(21).U8(0);
  return TRecordBytes()
      .U8(0x39)
      .Record(body)
      .Block(0x3B, pad, 0x3C)
      .U8(0x41)
      .Block(0x49, line, 0x4A)
      .U8(0x42)
      .U8(0x3A);
}

class FootprintLibraryFile : public ::testing::Test {
 protected:
  // Asks the scripted box instead of a real one.
  platform::ScriptedMessageBox box_;
  // Holds a pointer to the box above, so it must be declared after it.
  platform::ScopedMessageBoxHandler handler_{&box_};
  TTempFolder folder_;
};

TEST_F(FootprintLibraryFile, HeaderOnlyLeavesTheLibraryUnchanged) {
  const std::string path = folder_.Write("empty.Fotrel", Header().Data);
  TPureFotrelDatabase library(0);
  // A header without sections is a valid, empty file: the call succeeds and no message appears.
  ASSERT_TRUE(ReadFootprintLibraryFile(library, path, 1));
  EXPECT_EQ(library.GetFootprintCount(), 0);
  EXPECT_EQ(library.GetFontTable().GetCount(), 0);
  EXPECT_TRUE(box_.Asked().empty());
}

TEST_F(FootprintLibraryFile, EverySection) {
  // A font enters the table only once its 0xC9 has been read, so the third one is dropped. The
  // stray byte is skipped and reading goes on at the next tag, and a layer code the stack does not
  // have is read past without effect.
  const TRecordBytes file = Header()
                                .Append(FontSection(1, 1000000, "Times New Roman"))
                                .U8(0xC9)
                                .Append(FontSection(2, 500000, "Arial"))
                                .U8(0xC9)
                                .Append(FontSection(3, 1, "not added"))  // no 0xC9 follows
                                .U8(0x77)                                // a stray byte
                                .Append(BoardOptionBlock(0, -123))
                                .Append(ColorsBlock(100))
                                .Append(LayerBlock(5, 0x0000FF, "Mid 4"))
                                .Append(LayerBlock(99, 0x00FF00, "no such layer"))
                                .Append(FootprintBlock("SO8", "small outline"))
                                .Append(FootprintBlock("DIP8", ""));
  const std::string path = folder_.Write("lib.Fotrel", file.Data);

  TPureFotrelDatabase library(0);
  // Taken before the load, as the value to compare with afterwards.
  const std::int32_t layer6Color = library.GetLayerStack().GetLayer(6)->GetColor();
  ASSERT_TRUE(ReadFootprintLibraryFile(library, path, 1));
  EXPECT_TRUE(box_.Asked().empty());

  ASSERT_EQ(library.GetFontTable().GetCount(), 2);
  EXPECT_EQ(library.GetFontTable().GetFont(0)->GetDFontID(), 1);
  EXPECT_EQ(library.GetFontTable().GetFont(1)->GetDFontID(), 2);
  EXPECT_EQ(library.GetFontTable().GetFont(1)->GetDFontSize(), 500000);
  EXPECT_EQ(library.GetFontTable().GetFont(1)->Name, "Arial");

  EXPECT_EQ(library.GetBoardOption().GetUnit(), 0);
  // A negative value comes back with its sign, so the field is read as a signed number.
  EXPECT_EQ(library.GetBoardOption().GetAreaX(), -123);
  EXPECT_EQ(library.GetBoardOption().GetAreaHeight(), 2000);
  EXPECT_EQ(library.GetSystemColor().GetSigflyColor(), 100);
  // The colours count up from 100, so the fourteenth is 100 + 13 = 113. Getting it right means
  // that none before it was skipped.
  EXPECT_EQ(library.GetSystemColor().GetWorkspaceEndColor(), 113);
  EXPECT_EQ(library.GetSystemColor().GetDRCErrorMarkersShow(), 1);
  EXPECT_EQ(library.GetSystemColor().GetPadHoleShow(), 0);

  EXPECT_EQ(library.GetLayerStack().GetLayer(5)->GetColor(), 0x0000FF);
  EXPECT_EQ(library.GetLayerStack().GetLayer(5)->GetName(), "Mid 4");
  EXPECT_EQ(library.GetLayerStack().GetLayer(5)->GetCode(), 5);
  // Neither the block for layer 5 nor the one with code 99 may spill over into a neighbouring
  // layer.
  EXPECT_EQ(library.GetLayerStack().GetLayer(6)->GetColor(), layer6Color);

  ASSERT_EQ(library.GetFootprintCount(), 2);
  const TPureFootprint* first = library.GetFootprint(0);
  const TPureFootprint* second = library.GetFootprint(1);
  // A library in mode 0 numbers the footprints from 1 in file order, and each one records the path
  // it was read from.
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_EQ(first->GetName(), "SO8");
  EXPECT_EQ(first->GetDescription(), "small outline");
  EXPECT_EQ(first->GetLibrary(), path);
  EXPECT_EQ(first->GetPadCount(), 1);
  EXPECT_EQ(first->GetPlanarSystem().GetLineCount(), 1);
  EXPECT_EQ(second->GetId(), 2);
  EXPECT_EQ(second->GetDescription(), "");
}

TEST_F(FootprintLibraryFile, SectionsAddToWhatTheLibraryHolds) {
  // The file adds one font and one footprint to a library that already holds one of each, so both
  // counts end at 2.
  const TRecordBytes file = Header().Append(FontSection(4, 1, "A")).U8(0xC9).Append(FootprintBlock("NEW", ""));
  const std::string path = folder_.Write("more.Fotrel", file.Data);
  TPureFotrelDatabase library(1);
  // This library has no footprint at the start, even in mode 1. The one added here gets id 0 and
  // the one from the file continues with 1.
  library.AddFootprint(std::make_unique<TPureFootprint>());
  // AddCopy leaves the table with its own font; the temporary one is freed at the end of this
  // statement.
  library.GetFontTable().AddCopy(CreateDefaultFont().get());
  ASSERT_TRUE(ReadFootprintLibraryFile(library, path, 1));
  EXPECT_EQ(library.GetFontTable().GetCount(), 2);
  ASSERT_EQ(library.GetFootprintCount(), 2);
  EXPECT_EQ(library.GetFootprint(0)->GetId(), 0);
  EXPECT_EQ(library.GetFootprint(1)->GetId(), 1);
}

TEST_F(FootprintLibraryFile, DamagedOrForeignFilesLoadNothing) {
  const TRecordBytes good = Header().Append(FontSection(1, 1, "F")).U8(0xC9).Append(FootprintBlock("OK", ""));
  TRecordBytes truncatedFootprint = Header().Append(FontSection(1, 1, "F")).U8(0xC9).Append(FootprintBlock("CUT", ""));
  // The last six bytes are three closing tags and the end of the line's 25-byte body. The cut
  // therefore falls inside that body, after a complete font that must not be kept either.
  truncatedFootprint.Data.resize(truncatedFootprint.Size() - 6);
  // All 10241 bytes are really in the file, so it is the size limit of 10240 that refuses it and
  // not the end of the file.
  TRecordBytes oversized = Header().U8(0xC8).U16(10241);
  oversized.Data.resize(oversized.Size() + 10241, 0);
  // The footprint in front is complete, but the layer block announces 60 bytes and only 4 follow.
  TRecordBytes lengthPastEnd = Header().Append(FootprintBlock("OK", "")).U8(0x01).U16(60).I32(5);
  TRecordBytes noClosingTag = Header().Append(FootprintBlock("OK", ""));
  noClosingTag.Data.pop_back();
  TRecordBytes shortMagic = TRecordBytes().Raw("FTR.");
  TRecordBytes noVersion = Header();
  // Cuts the file inside the banner, well before the version at offset 58.
  noVersion.Data.resize(40);

  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Decides only whether a message appears; the result of the call is the same either way.
    std::uint8_t showErrors;
    bool ok;
  } rows[] = {
      {"good", good.Data, 1, true},
      {"magic in other case", Header("ftr.").Append(FootprintBlock("X", "")).Data, 1, false},
      {"magic with more text", Header("FTR.X").Data, 1, false},
      {"empty magic", Header("").Data, 1, false},
      {"version 9", Header("FTR.", 9).Append(FootprintBlock("X", "")).Data, 1, false},
      {"version 11", Header("FTR.", 11).Data, 1, false},
      {"shorter than the magic", shortMagic.Data, 1, false},
      {"ends before the version", noVersion.Data, 1, false},
      {"empty file", {}, 1, false},
      {"truncated inside a footprint", truncatedFootprint.Data, 1, false},
      {"font body over 10240", oversized.Data, 1, false},
      {"layer length past the end", lengthPastEnd.Data, 1, false},
      {"footprint without its closing tag", noClosingTag.Data, 1, false},
      {"wrong magic without messages", Header("FTR").Data, 0, false},
      {"wrong version without messages", Header("FTR.", 0).Data, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The box is shared by all rows, so messages of the previous one have to go first.
    box_.Clear();
    const std::string path = folder_.Write("case.Fotrel", row.bytes);
    TPureFotrelDatabase library(0);
    // The library starts with content, so that "unchanged" can be told apart from "emptied" when a
    // file is refused.
    library.AddFootprint(std::make_unique<TPureFootprint>());
    library.GetBoardOption().SetUnit(1);
    EXPECT_EQ(ReadFootprintLibraryFile(library, path, row.showErrors), row.ok);
    // The good file adds its footprint to the one already there, giving 2. After a refusal the
    // counts and the last id are exactly those from before, even where valid sections came ahead
    // of the damage.
    EXPECT_EQ(library.GetFootprintCount(), row.ok ? 2 : 1);
    EXPECT_EQ(library.GetFontTable().GetCount(), row.ok ? 1 : 0);
    EXPECT_EQ(library.GetLastFootprintId(), row.ok ? 2 : 1);
    EXPECT_EQ(library.GetBoardOption().GetUnit(), 1);
    // A message is due only when the load fails and the caller asked for messages.
    const bool shown = !row.ok && row.showErrors == 1;
    ASSERT_EQ(box_.Asked().size(), shown ? 1u : 0u);
    if (shown) {
      EXPECT_EQ(box_.Asked()[0].Text, kFormatError + path) << "the message names the file";
    }
  }
}

// Other versions of the system write shorter bodies. The reader reads each body into a
// zero-filled buffer: the fields past a short body
// read as zero, optional fields keep their values.
TEST_F(FootprintLibraryFile, ShortBodiesLoadWithTheMissingFieldsZero) {
  // A font of id and size only; the colours' first ten colours; a layer's code and
  // colour only; an arc that stops after its centre and start point.
  const TRecordBytes font = TRecordBytes().U8(0xC8).Record(TRecordBytes().U8(3).I32(500000)).U8(0xC9);
  TRecordBytes colorBody;
  for (std::int32_t i = 0; i < 10; ++i) colorBody.I32(100 + i);
  const TRecordBytes colors = TRecordBytes().Block(0x05, colorBody, 0x06);
  const TRecordBytes layer = TRecordBytes().Block(0x01, TRecordBytes().I32(5).I32(0x0000FF), 0x02);
  const TRecordBytes arc = TRecordBytes().I32(10).I32(20).I32(30).I32(40);
  const TRecordBytes footprint = TRecordBytes()
                                     .U8(0x39)
                                     .Record(TRecordBytes().Short("ARC"))
                                     .U8(0x41)
                                     .Block(0x45, arc, 0x46)
                                     .U8(0x42)
                                     .U8(0x3A);
  const TRecordBytes file = Header().Append(font).Append(colors).Append(layer).Append(footprint);
  const std::string path = folder_.Write("short.Fotrel", file.Data);

  TPureFotrelDatabase library(0);
  // Set to 1 beforehand, so that the 0 found after the load proves the missing field was taken as
  // zero and not skipped.
  library.GetLayerStack().GetLayer(5)->SetVisible(1);
  ASSERT_TRUE(ReadFootprintLibraryFile(library, path, 1));
  EXPECT_TRUE(box_.Asked().empty());

  ASSERT_EQ(library.GetFontTable().GetCount(), 1);
  const TDFont* readFont = library.GetFontTable().GetFont(0);
  EXPECT_EQ(readFont->GetDFontID(), 3);
  EXPECT_EQ(readFont->GetDFontSize(), 500000);
  EXPECT_EQ(readFont->Charset, 0);
  EXPECT_EQ(readFont->Color, 0u);
  EXPECT_EQ(readFont->Style, 0);

  const TPCBsystemColor& c = library.GetSystemColor();
  EXPECT_EQ(c.GetSigflyColor(), 100);
  // Ten colours are present, 100 to 109, so this is the last real one. Those from the eleventh on,
  // and all flags behind them, read as zero.
  EXPECT_EQ(c.GetBoardAreaColor(), 109);
  EXPECT_EQ(c.GetSheetLineColor(), 0);
  EXPECT_EQ(c.GetWorkspaceEndColor(), 0);
  EXPECT_EQ(c.GetDRCErrorMarkersShow(), 0);
  EXPECT_EQ(c.GetCommentShow(), 0);
  EXPECT_EQ(c.GetCopperColor(), TPCBsystemColor().GetCopperColor()) << "the file form never takes it";

  const TLayer* mid4 = library.GetLayerStack().GetLayer(5);
  EXPECT_EQ(mid4->GetColor(), 0x0000FF);
  EXPECT_EQ(mid4->GetVisible(), 0);
  EXPECT_EQ(mid4->GetEnabled(), 0);
  EXPECT_EQ(mid4->GetName(), "") << "the name is always taken; its field read as count 0";
  EXPECT_EQ(mid4->GetNetCount(), 0);

  ASSERT_EQ(library.GetFootprintCount(), 1);
  const TPurePCBPlanarSystem& planar = library.GetFootprint(0)->GetPlanarSystem();
  ASSERT_EQ(planar.GetArcCount(), 1);
  const TDataPCBArc* readArc = planar.GetArc(0);
  EXPECT_EQ(readArc->GetCenter(), (TPoint{10, 20}));
  EXPECT_EQ(readArc->GetStartPoint(), (TPoint{30, 40}));
  // The body has room for two points only; the end point, radius and layer lie past it.
  EXPECT_EQ(readArc->GetEndPoint(), (TPoint{0, 0}));
  EXPECT_EQ(readArc->GetRadius(), 0);
  EXPECT_EQ(readArc->GetLayer(), 0);
}

// A body that claims more bytes than the file holds cannot be read: the whole file is
// refused and the library is unchanged.
TEST_F(FootprintLibraryFile, BodyClaimingMoreThanTheFileHoldsLoadsNothing) {
  // A complete footprint comes first in each row, so the refusal also has to discard what was
  // already read.
  const TRecordBytes lead = Header().Append(FootprintBlock("OK", ""));
  // The lengths claimed against the bytes present are 40 and 8 for the layer, 63 and 8 for the
  // colours, 23 and 5 for the font, and 53 and 8 for the arc, which sits inside an open footprint.
  // A short body is accepted only when its length states the true size.
  const TRecordBytes rows[] = {
      TRecordBytes(lead).U8(0x01).U16(40).I32(5).I32(0xFF),
      TRecordBytes(lead).U8(0x05).U16(63).I32(1).I32(2),
      TRecordBytes(lead).U8(0xC8).U16(23).U8(1).I32(1000),
      TRecordBytes(lead).U8(0x39).Record(TRecordBytes().Short("F")).U8(0x41).U8(0x45).U16(53).I32(1).I32(2),
  };
  for (const TRecordBytes& row : rows) {
    box_.Clear();
    const std::string path = folder_.Write("claims.Fotrel", row.Data);
    TPureFotrelDatabase library(0);
    // Both values are read before the call, because the first two rows carry a layer colour and a
    // system colour that must not arrive.
    const std::int32_t colorBefore = library.GetLayerStack().GetLayer(5)->GetColor();
    const std::int32_t sigflyBefore = library.GetSystemColor().GetSigflyColor();
    EXPECT_FALSE(ReadFootprintLibraryFile(library, path, 1));
    EXPECT_EQ(library.GetFootprintCount(), 0);
    EXPECT_EQ(library.GetFontTable().GetCount(), 0);
    EXPECT_EQ(library.GetLayerStack().GetLayer(5)->GetColor(), colorBefore);
    EXPECT_EQ(library.GetSystemColor().GetSigflyColor(), sigflyBefore);
    ASSERT_EQ(box_.Asked().size(), 1u);
    EXPECT_EQ(box_.Asked()[0].Text, kFormatError + path);
  }
}

TEST_F(FootprintLibraryFile, MissingFileIsReportedAndLoadsNothing) {
  TPureFotrelDatabase library(0);
  // The file was never written. It gets the same message as a damaged one, with the path that was
  // asked for.
  EXPECT_FALSE(ReadFootprintLibraryFile(library, folder_.File("none.Fotrel"), 1));
  ASSERT_EQ(box_.Asked().size(), 1u);
  EXPECT_EQ(box_.Asked()[0].Text, kFormatError + folder_.File("none.Fotrel"));
  EXPECT_EQ(library.GetFootprintCount(), 0);
}

}  // namespace
}  // namespace board
