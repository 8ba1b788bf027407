// The native board file: the frame and the file-level records from hand-built bytes,
// net classes with nets and tracks, damaged files refused whole, and a board of every
// object kind written, read and written again to the same bytes.

#include "board/model/document/BoardFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/NetRecords.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/MessageBox.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using testing::TRecordBytes;
using testing::TTempFolder;

// The 58-byte frame: the magic field, the banner and the byte at offset 57.
TRecordBytes Frame(std::uint8_t bannerEnd = 10) {
  // The parts add up to 4 for the magic, 7 single bytes, 46 for the banner and 1 for the last
  // byte, 58 in all. The size is checked because every hand-built file below starts with this
  // frame.
  TRecordBytes bytes;
  bytes.Raw(".BRV").U8(0).U8(0x41).U8(0x42).U8(0).U8(0).U8(0).U8(0);
  bytes.Raw("No--1.0.0 File Structure Is Designed By Kelmir");
  bytes.U8(bannerEnd);
  EXPECT_EQ(bytes.Size(), 58u);
  return bytes;
}

// A block is an opening tag, a 16-bit length, the body and a closing tag. Only code and colour
// vary here, so two blocks for one layer can be told apart by colour.
TRecordBytes LayerBlock(std::int32_t code, std::int32_t colour) {
  return TRecordBytes().Block(
      0x01, TRecordBytes().I32(code).I32(colour).U8(1).U8(1).I32(0).U8(2).U8(0).U8(0).U8(0).U8(1).Short("Mid").U8(0),
      0x02);
}

// The snapshot is created with the struct, so it is never null, even after a refused read; test
// `ok` before relying on its contents.
struct TRead {
  bool ok = false;
  std::string detail;
  std::unique_ptr<TPureBrevanDatabase> snapshot = std::make_unique<TPureBrevanDatabase>();
};

TRead Read(const TRecordBytes& bytes) {
  TRead read;
  read.ok = ReadBoardStream(*read.snapshot, bytes.Data, "/boards/", 0, "a.Brevan", &read.detail);
  return read;
}

// The frame holds neither folder nor file name, so both values checked here come from the
// arguments that Read passes in.
TEST(BoardFile, FrameAloneIsAnEmptyBoardNamedAfterTheFile) {
  const TRead read = Read(Frame());
  ASSERT_TRUE(read.ok) << read.detail;
  const TPureBrevanDatabase& board = *read.snapshot;
  EXPECT_EQ(board.GetDocumentName(), "a.Brevan");
  EXPECT_EQ(board.GetDocumentFolder(), "/boards/");
  EXPECT_EQ(board.GetSaved(), 1);
  EXPECT_EQ(board.GetModified(), 0);
  EXPECT_EQ(board.GetKeptFlag(), 1);
  EXPECT_EQ(board.GetNetSystem().GetClassCount(), 0);
  EXPECT_EQ(board.GetComponentSystem().GetClassCount(), 0);
  EXPECT_EQ(board.GetViaGroup().GetViaCount(), 0);
}

TEST(BoardFile, FrameAloneOpensIntoALiveBoardWithoutComponents) {
  // The new document's components are bound to footprints of the library that the
  // open replaces: none may be left behind pointing at them.
  const TRead read = Read(Frame());
  ASSERT_TRUE(read.ok) << read.detail;
  TBrevanDatabase live;
  CopySnapshotToDatabase(&live, read.snapshot.get());
  EXPECT_EQ(live.GetComponentSystem().AllComponents()->GetComponentCount(), 0);
  TPureBrevanDatabase saved;
  CopyDatabaseToSnapshot(&live, &saved);
  // The snapshot that was read had no component classes, yet the one saved from the live board has
  // class 0, and it must be empty.
  EXPECT_EQ(saved.GetComponentSystem().GetClass(0)->GetComponentCount(), 0);
}

// The height is resolved when the snapshot is opened into a live board, by matching the text's
// font id against the fonts read from the same file. At 196850 units for half a millimetre, one
// millimetre is 393700 units.
TEST(BoardFile, AFootprintsOwnTextTakesTheHeightOfTheFontItNames) {
  // Font 2 is half a millimetre of Arial; a text record holds only its font's id.
  const TRecordBytes font =
      TRecordBytes().U8(0xC8).Record(TRecordBytes().U8(2).I32(196850).U8(0).I32(0).U8(0).U8(0).Short("Arial"));
  const auto text = [](std::uint8_t fontId, const char* string) {
    return TRecordBytes().Block(
        0x43, TRecordBytes().U8(fontId).I32(100).I32(-200).U8(0).I32(0).I32(69).Short(string).U8(0).I32(0).I32(0),
        0x44);
  };
  // One text names font 2, which the file defines, and the other font 7, which it does not, so a
  // single footprint covers both the match and the fallback.
  const TRecordBytes primitives = TRecordBytes().U8(0x41).Append(text(2, "REF")).Append(text(7, "VAL")).U8(0x42);
  const TRecordBytes bytes = Frame().Append(font).U8(0xC9).Block(
      0x39, TRecordBytes().Short("R0603").Short("").Short("").Short(""), 0x3A, primitives);
  const TRead read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.detail;
  TBrevanDatabase live;
  CopySnapshotToDatabase(&live, read.snapshot.get());
  const TFootprint* footprint = live.GetFootprintLibrary().FindFootprintByName("R0603");
  ASSERT_NE(footprint, nullptr);
  ASSERT_EQ(footprint->GetTextCount(), 2);
  EXPECT_EQ(footprint->GetText(0)->GetText(), "REF");
  EXPECT_EQ(footprint->GetText(0)->GetHeight(), 196850);
  EXPECT_EQ(footprint->GetText(0)->GetFont().Name, "Arial");
  // No font 7: the text keeps the height of a new text.
  EXPECT_EQ(footprint->GetText(1)->GetHeight(), TDataPCBText::kDefaultHeight);
}

// The stored identifier is free to differ from the net's position in its class, which is what the
// numbering test below needs.
TRecordBytes NetBody(std::int32_t id, const char* name) {
  return TRecordBytes().I32(0xFF).U8(1).U8(0).U8(0).I32(id).Short(name);
}

TEST(BoardFile, RefusedFiles) {
  TRecordBytes wrongMagic = Frame();
  // Index 4 is the byte right after ".BRV", so the magic is compared over more than its four
  // letters.
  wrongMagic.Data[4] = 'X';  // ".BRVX"
  // The length promises 20 body bytes and only 4 follow.
  const TRecordBytes truncated = Frame().U8(0x01).U16(20).I32(1);
  // One more than the longest body accepted, 10240.
  const TRecordBytes oversized = Frame().U8(0x05).U16(10241);
  const TRecordBytes noClosingTag = Frame().Append(LayerBlock(1, 5)).U8(0x8F).U8(0x91);
  // The net and the track are opened with Record, which writes tag-less length and body and adds
  // no closing tag, so the reader is still inside the track when the bytes run out. With both pad
  // flags 0 the track body has no component or pad identifiers and is 19 bytes long.
  const TRecordBytes unclosedTrack =
      Frame().Block(0x9F, TRecordBytes().Short("All Nets").I32(0).U8(1).I32(0).U8(0), 0xA0,
                    TRecordBytes().U8(0x07).Record(TRecordBytes().I32(0).U8(1).U8(0).U8(0).I32(1).Short("N"))
                        .U8(0x09).Record(TRecordBytes().U8(0).U8(0).U8(0).I32(0).I32(0).I32(0).I32(0)));
  struct Row {
    const char* name;
    TRecordBytes bytes;
  } rows[] = {
      {"empty", TRecordBytes()},
      {"magic with a further character", wrongMagic},
      {"shorter than the frame", TRecordBytes().Raw(".BRV").U8(0)},
      {"version byte 11", Frame(11)},
      {"ends inside a body", truncated},
      {"body length over 10240", oversized},
      {"ends before a closing tag", noClosingTag},
      {"ends inside a track", unclosedTrack},
  };
  // Each row gets a fresh snapshot, and a refusal must also leave a reason in `detail`, since that
  // is what a caller can show.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TRead read = Read(row.bytes);
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.detail.empty());
  }
}

TEST(BoardFile, FileLevelRecordsInAnyOrder) {
  // The byte before the name is 1 here and a long string follows the short one; the font record in
  // the footprint test has 0 there and stops after the short name.
  const TRecordBytes font = TRecordBytes().U8(0xC8).Record(
      TRecordBytes().U8(3).I32(500000).U8(0).I32(0).U8(0).U8(1).Short("Arial").Long(""));
  // Stray or unknown content between records must not stop the read: the lone 0xC9, the 0x11 byte
  // and the block for layer 99 are passed over, and what follows them is still found.
  const TRecordBytes bytes = Frame()
                                 .U8(0xC9)  // no font read yet: adds nothing
                                 .Append(LayerBlock(2, 111))
                                 .U8(0x11)  // a stray byte between records
                                 .Append(LayerBlock(2, 222))
                                 .Append(LayerBlock(99, 333))  // no such layer
                                 .Append(font)
                                 .U8(0xC9)
                                 .Block(0xCE, TRecordBytes().I32(-7).I32(8), 0xCF);
  const TRead read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.detail;
  const TPureBrevanDatabase& board = *read.snapshot;
  // Two blocks name layer 2, with colours 111 and 222, and the later one wins.
  EXPECT_EQ(board.GetLayerStack().GetLayer(2)->GetColor(), 222);
  ASSERT_EQ(board.GetFontSystem().GetCount(), 1);
  EXPECT_EQ(board.GetFontSystem().GetFont(0)->GetDFontID(), 3);
  EXPECT_EQ(board.GetOrigin(), (TPoint{-7, 8}));
}

// The first container holds two centres and the second one. A result of 1, not 3, shows that the
// second container starts from an empty list, and its centre is numbered from 1 again.
TEST(BoardFile, ALaterDimensionContainerReplacesAnEarlierOne) {
  const TRecordBytes center =
      TRecordBytes().Block(0x2F, TRecordBytes().I32(1).I32(2).I32(3).I32(4).I32(5).U8(1).U16(6), 0x30);
  const TRecordBytes bytes = Frame()
                                 .U8(0x37).Append(center).Append(center).U8(0x38)
                                 .U8(0x37).Append(center).U8(0x38);
  const TRead read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.detail;
  ASSERT_EQ(read.snapshot->GetDimensionSystem().GetCenterCount(), 1);
  EXPECT_EQ(read.snapshot->GetDimensionSystem().GetCenter(0)->GetId(), 1);
}

// Class 0 stores nets 0, 5 and 7, which become identifiers 0, 1 and 2. Tracks keep the stored
// number of their net, so the tracks of net 2 still say 7.
TEST(BoardFile, NetsAreNumberedByPositionAndTheirTracksByTheStoredNet) {
  // start-has-pad 0 and end-has-pad 1: 1 + 1 + 8 + 1 + 16 = 27 bytes.
  const TRecordBytes trackBody =
      TRecordBytes().U8(0).U8(1).I32(4).I32(2).U8(1).I32(10).I32(20).I32(30).I32(40);
  ASSERT_EQ(trackBody.Size(), 27u);
  const TRecordBytes fly = TRecordBytes().Block(0x0F, TRecordBytes().I32(1).I32(0).I32(0).I32(5).I32(5).U8(1), 0x10);
  const TRecordBytes track =
      TRecordBytes().Block(0x09, trackBody, 0x0A, TRecordBytes().Append(fly).U8(0xA5).I32(2).U8(0xA6));
  // Both tracks of net B are built from the same bytes, so the second one's number 2 can only come
  // from its place in the net.
  const TRecordBytes nets = TRecordBytes()
                                .Block(0x07, NetBody(0, "No Net"), 0x08)
                                .Block(0x07, NetBody(5, "A"), 0x08)
                                .Block(0x07, NetBody(7, "B"), 0x08, TRecordBytes().Append(track).Append(track));
  const TRecordBytes class0 =
      TRecordBytes().Block(0x9F, TRecordBytes().Short("All Nets").I32(3).U8(1).I32(0).U8(0), 0xA0, nets);
  // In a later class a 0x07 record has no length and no name, just an identifier. It is the
  // position in class 0, not the stored number: 2 means net B, which was stored as 7.
  const TRecordBytes refs = TRecordBytes().U8(0x07).I32(2).U8(0x08).U8(0x07).I32(9).U8(0x08);
  const TRecordBytes class1 =
      TRecordBytes().Block(0x9F, TRecordBytes().Short("Power").I32(0).U8(0).I32(1).U8(1).Long("Power nets"), 0xA0, refs);
  // The class is third, at index 2, but stores the identifier 5, and that mismatch replaces the
  // name "Odd".
  const TRecordBytes class2 =
      TRecordBytes().Block(0x9F, TRecordBytes().Short("Odd").I32(0).U8(0).I32(5).U8(0), 0xA0);
  // A later class stored with the identifier 0 still holds references, not nets.
  const TRecordBytes class3 = TRecordBytes().Block(0x9F, TRecordBytes().Short("Zero").I32(0).U8(0).I32(0).U8(0),
                                                   0xA0, TRecordBytes().U8(0x07).I32(1).U8(0x08));
  const TRead read = Read(Frame().Append(class0).Append(class1).Append(class2).Append(class3));
  ASSERT_TRUE(read.ok) << read.detail;
  const TPureNetSystem& system = read.snapshot->GetNetSystem();
  ASSERT_EQ(system.GetClassCount(), 4);
  const TPureNetClass& all = *system.GetClass(0);
  EXPECT_EQ(all.GetName(), "All Nets");
  EXPECT_EQ(all.GetClassValue(), 3);
  ASSERT_EQ(all.GetNetCount(), 3);
  const TPureSingleNet& b = *all.GetNet(2);
  EXPECT_EQ(b.GetNetID(), 2);  // stored 7, the third net
  ASSERT_EQ(b.GetTrackCount(), 2);
  const TPureTrack& second = *b.GetTrack(1);
  EXPECT_EQ(second.GetNetID(), 7);
  EXPECT_EQ(second.GetTrackID(), 2);
  EXPECT_EQ(second.GetHasStartPad(), 0);
  EXPECT_EQ(second.GetHasEndPad(), 1);
  EXPECT_EQ(second.GetEndComponentID(), 4);
  EXPECT_EQ(second.GetEndPadID(), 2);
  EXPECT_EQ(second.GetEndPoint(), (TPoint{30, 40}));
  EXPECT_EQ(second.GetEndShapeKind(), 2);
  EXPECT_EQ(second.GetEndShapeID(), 2u);
  ASSERT_EQ(second.GetFlyCount(), 1);
  // The fly takes its track and net numbers from the track that encloses it, so it follows the
  // same rule: position for the track, stored number for the net.
  EXPECT_EQ(second.GetFly(0)->GetTrackID(), 2);
  EXPECT_EQ(second.GetFly(0)->GetNetID(), 7);
  EXPECT_EQ(second.GetFigCount(), 1);

  const TPureNetClass& power = *system.GetClass(1);
  EXPECT_EQ(power.GetName(), "Power nets");
  ASSERT_EQ(power.GetNetCount(), 1);  // identifier 9 is not in class 0
  // The reference resolves to the same object as in class 0, so a net is held once however many
  // classes list it.
  EXPECT_EQ(power.GetNet(0), &b);
  // A stored identifier other than the class's own renames it.
  EXPECT_EQ(system.GetClass(2)->GetName(), "Class5");
  ASSERT_EQ(system.GetClass(3)->GetNetCount(), 1);
  EXPECT_EQ(system.GetClass(3)->GetNet(0), all.GetNet(1));
  // Reading class "Zero" must not have added a net to class 0, even though it stores the
  // identifier 0.
  EXPECT_EQ(all.GetNetCount(), 3);
}

// A failed write is reported here but does not stop the caller, which then goes on with whatever
// bytes were written.
std::vector<std::uint8_t> Written(const TPureBrevanDatabase& board) {
  platform::RecordWriter writer;
  std::string detail;
  EXPECT_TRUE(WriteBoardStream(board, writer, &detail)) << detail;
  return writer.Data();
}

TEST(BoardFile, ABoardOfEveryKindReadsBackToTheSameRecords) {
  const auto board = testing::EveryKindBoard();
  const std::vector<std::uint8_t> first = Written(*board);
  TPureBrevanDatabase read;
  std::string detail;
  ASSERT_TRUE(ReadBoardStream(read, first, "/b/", 0, "x.Brevan", &detail)) << detail;
  // Every stored field of the board read back is written again the same.
  EXPECT_EQ(Written(read), first);

  // Equal bytes alone cannot reveal a field that both writer and reader leave out, so a sample of
  // values from each part of the board is also checked directly.
  EXPECT_EQ(read.GetOrigin(), (TPoint{100, -200}));
  EXPECT_EQ(read.GetLayerStack().GetLayer(3)->GetColor(), 0x123456);
  EXPECT_EQ(read.GetSystemColor().GetCopperColor(), 0x654321);
  EXPECT_EQ(read.GetViaGroup().GetViaCount(), 2);
  EXPECT_EQ(read.GetFootprintLibrary().GetFootprint(0)->GetName(), "R0805");
  const TPurePCBComponentClass& components = *read.GetComponentSystem().GetClass(0);
  ASSERT_EQ(components.GetComponentCount(), 2);
  EXPECT_EQ(components.GetComponent(1)->GetComment().GetText(), std::string(200, 'x'));
  EXPECT_EQ(components.GetComponent(1)->GetPad(1)->GetNetID(), 2);
  // Component class 1 refers to the component object that class 0 owns, as net classes do with
  // nets.
  EXPECT_EQ(read.GetComponentSystem().GetClass(1)->GetComponent(0), components.GetComponent(1));
  const TPureSingleNet& net = *read.GetNetSystem().GetClass(0)->GetNet(2);
  EXPECT_EQ(net.GetName(), "N2");
  const TPureTrack& track = *net.GetTrack(0);
  EXPECT_EQ(track.GetStartComponentID(), 1);
  EXPECT_EQ(track.GetStartPadID(), 2);
  EXPECT_EQ(track.GetEndShapeKind(), 2);
  EXPECT_EQ(track.GetSeg(0)->GetTearDrop(1)->GetLength(), 77);
  EXPECT_EQ(track.GetFigCount(), 3);
  EXPECT_EQ(read.GetPlanarSystem().GetText(0)->GetText(), "TOP");
  EXPECT_EQ(read.GetDimensionSystem().GetLinearCount(), 1);
  EXPECT_EQ(read.GetSmartCopperSystem().GetPour(0)->GetPieceCount(), 1);
  EXPECT_EQ(read.GetSplitMixPlaneSystem().GetPlane(0)->GetLayer(), 40);
  // Rule kinds are numbered from 1, so the loop includes kKindCount itself.
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    EXPECT_EQ(read.GetDesignRuleSet().GetRuleCount(kind), board->GetDesignRuleSet().GetRuleCount(kind)) << kind;
  }
}

// The stored data of two elements agree.
void ExpectSameElement(const TDataBasicLine& got, const TDataBasicLine& want, std::int32_t number) {
  // The number is passed in rather than taken from `want`, because an element is numbered by its
  // place in the piece it now belongs to: a copy of the sixth element appended to 3000 others is
  // number 3001.
  EXPECT_EQ(got.GetNumber(), number);
  EXPECT_EQ(got.GetStartPoint(), want.GetStartPoint()) << number;
  EXPECT_EQ(got.GetEndPoint(), want.GetEndPoint()) << number;
  EXPECT_EQ(got.GetIsArc(), want.GetIsArc()) << number;
  EXPECT_EQ(got.GetCenterPoint(), want.GetCenterPoint()) << number;
  EXPECT_EQ(got.GetRadius(), want.GetRadius()) << number;
  EXPECT_EQ(got.GetArcDirection(), want.GetArcDirection()) << number;
}

// A poured piece of thousands of elements (read in place, unlike small ones) beside a
// small one: the board read back gives its elements and writes the same bytes, a copy
// of the piece and the piece grown by one keep them, and the board opened from the
// snapshot holds them and gives them back to a snapshot for saving.
TEST(BoardFile, ALargePouredPieceReadsOpensAndSavesTheSame) {
  static constexpr std::int32_t kCount = 3000;
  auto board = testing::EveryKindBoard();
  TPureSmallCopper large;
  // The elements form a connected run with values that differ at each index, so a shifted or
  // repeated element shows up: element 5 goes from (50, -5) to (60, -6), where element 6 starts.
  // Every third one is also an arc; element 3 has centre (3, 7) and radius 53.
  for (std::int32_t i = 0; i < kCount; ++i) {
    TDataBasicLine element;
    element.SetStartPoint({i * 10, -i});
    element.SetEndPoint({i * 10 + 10, -i - 1});
    if (i % 3 == 0) {
      element.SetIsArc(1);
      element.SetCenterPoint({i, 7});
      element.SetRadius(50 + i);
      element.SetArcDirection(TDataBasicLine::kClockwise);
    }
    large.AddLineCopy(&element);
  }
  // Added after the board's own small piece, so it is piece 1 wherever it is looked up below.
  board->GetSmartCopperSystem().GetPour(0)->AddPieceCopy(&large);
  const std::vector<std::uint8_t> first = Written(*board);
  // Generic so that it takes pieces from snapshots and from the live board alike. A failed count
  // ends only this lambda; the test itself goes on.
  const auto expectLargePiece = [&large](auto& piece) {
    ASSERT_EQ(piece.GetLineCount(), kCount);
    for (std::int32_t i = 0; i < kCount; ++i) ExpectSameElement(*piece.GetLine(i), *large.GetLine(i), i + 1);
  };

  // The board is read anew on each pass, because one pass changes the piece and the other gives
  // the snapshot away to the live board.
  for (const bool grow : {false, true}) {
    auto read = std::make_unique<TPureBrevanDatabase>();
    std::string detail;
    ASSERT_TRUE(ReadBoardStream(*read, first, "/b/", 0, "x.Brevan", &detail)) << detail;
    EXPECT_EQ(Written(*read), first);
    TPureSmallCopper& piece = *read->GetSmartCopperSystem().GetPour(0)->GetPiece(1);
    expectLargePiece(piece);
    TPureSmallCopper copy;
    copy.Assign(&piece);
    expectLargePiece(copy);
    if (grow) {
      // Growing must leave the elements already there intact, so the last original one is compared
      // again after the new one is appended.
      piece.AddLineCopy(large.GetLine(5));
      ASSERT_EQ(piece.GetLineCount(), kCount + 1);
      ExpectSameElement(*piece.GetLine(kCount), *large.GetLine(5), kCount + 1);
      ExpectSameElement(*piece.GetLine(kCount - 1), *large.GetLine(kCount - 1), kCount);
      continue;
    }
    TBrevanDatabase live;
    // `piece` refers into the snapshot handed over here and must not be used after this call.
    MoveSnapshotToDatabase(&live, std::move(read));
    expectLargePiece(*live.GetSmartCopperSystem().GetSmartCopper(0)->GetSmallCopper(1));
    TPureBrevanDatabase saved;
    CopyDatabaseToSnapshot(&live, &saved);
    expectLargePiece(*saved.GetSmartCopperSystem().GetPour(0)->GetPiece(1));
  }
}

// References are translated on writing: component 40 sits at index 1 and net 30 at index 2, so
// each reference to them must read back as 1 and 2.
TEST(BoardFile, WrittenReferencesAreThePositionsTheReaderGives) {
  // Identifiers with gaps, as a board has after deletions.
  auto board = testing::EveryKindBoard();
  TPurePCBComponentClass& components = *board->GetComponentSystem().GetClass(0);
  components.GetComponent(1)->SetId(40);
  TPureNetClass& nets = *board->GetNetSystem().GetClass(0);
  nets.GetNet(2)->SetDataNetID(30);
  // Renumbering a net or component does not touch what refers to it, so the pad, the pour and the
  // track start are set to the new identifiers by hand.
  components.GetComponent(1)->GetPad(1)->SetNetID(30);
  board->GetSmartCopperSystem().GetPour(0)->SetNetId(30);
  TPureTrack& track = *nets.GetNet(2)->GetTrack(0);
  track.SetStartComponentID(40);

  TPureBrevanDatabase read;
  std::string detail;
  ASSERT_TRUE(ReadBoardStream(read, Written(*board), "/b/", 0, "x.Brevan", &detail)) << detail;
  const TPureSingleNet& net = *read.GetNetSystem().GetClass(0)->GetNet(2);
  EXPECT_EQ(net.GetNetID(), 2);
  EXPECT_EQ(read.GetComponentSystem().GetClass(0)->GetComponent(1)->GetPad(1)->GetNetID(), 2);
  EXPECT_EQ(read.GetSmartCopperSystem().GetPour(0)->GetNetId(), 2);
  EXPECT_EQ(net.GetTrack(0)->GetStartComponentID(), 1);
  // Net class membership goes through the same translation and must still land on the renumbered
  // net.
  EXPECT_EQ(read.GetNetSystem().GetClass(1)->GetNet(0), &net);
}

// True when the bytes hold a record opened by `tag` whose body (after the 2-byte
// length) starts with `start`.
bool HasRecordStarting(const std::vector<std::uint8_t>& bytes, std::uint8_t tag, const TRecordBytes& start) {
  // The 3 covers the tag and the two length bytes. Every offset is tried without following record
  // boundaries, so `start` should be long enough not to turn up by chance; the callers pass nine
  // bytes. A stream too short for one match gives false.
  const std::vector<std::uint8_t>& head = start.Data;
  for (std::size_t i = 0; i + 3 + head.size() <= bytes.size(); ++i)
    if (bytes[i] == tag && std::equal(head.begin(), head.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i + 3)))
      return true;
  return false;
}

// A dimension stores which shape it measures by identifier, kind and net. Shape identifiers with
// gaps must be written as one-based positions, and the net as its zero-based index: arc 12 of net
// 30 becomes arc 2 of net 2.
TEST(BoardFile, DimensionAttachedShapesAreWrittenAsThePositionsTheReaderGives) {
  auto board = board::testing::EveryKindBoard();
  // With the list empty, each dimension added below is at index 0 of its kind.
  board->GetDimensionSystem().Clear();
  // Free arcs 4 and 9, free circles 3 and 6 (the first of each the board's own); net 2
  // renumbered 30 with arcs 5 and 12. The board's own dimensions are dropped.
  TPurePCBPlanarSystem& free = board->GetPlanarSystem();
  TDataPCBArc plainArc;
  TDataPCBCircle plainCircle;
  for (int i = 0; i < 2; ++i) {
    free.AddArc(&plainArc);
    free.AddCircle(&plainCircle);
  }
  free.GetArc(0)->SetId(4);
  free.GetArc(1)->SetId(9);
  free.GetCircle(0)->SetId(3);
  free.GetCircle(1)->SetId(6);
  TPureSingleNet& net = *board->GetNetSystem().GetClass(0)->GetNet(2);
  net.AddArcCopy(&plainArc);
  // Makes sure the net really has the two arcs that are renumbered next.
  ASSERT_EQ(net.GetPrimitiveCount(2), 2);
  net.GetArc(0)->SetId(5);
  net.GetArc(1)->SetId(12);
  net.SetDataNetID(30);

  // The layer 1 arc with a net is taken as a copper arc, while the layer 57 arc further down
  // counts as a free one. The kind decides whether the identifier is looked up in a net or among
  // the free shapes.
  TPCBArc copperArc;
  copperArc.SetLayer(1);
  copperArc.SetId(12);
  copperArc.SetNetID(30);
  TRadial radial;
  radial.SetArc(&copperArc);
  ASSERT_EQ(radial.GetMeasuredKind(), kMeasuredCopperArc);
  board->GetDimensionSystem().AddRadialCopy(&radial);
  TPCBArc freeArc;
  freeArc.SetLayer(57);
  freeArc.SetId(9);
  TLinearDiameter linearDiameter;
  linearDiameter.SetArc(&freeArc);
  ASSERT_EQ(linearDiameter.GetMeasuredKind(), kMeasuredArc);
  board->GetDimensionSystem().AddLinearDiameterCopy(&linearDiameter);
  TPCBCircle freeCircle;
  freeCircle.SetLayer(57);
  freeCircle.SetId(6);
  TRadialDiameter radialDiameter;
  radialDiameter.SetCircle(&freeCircle);
  board->GetDimensionSystem().AddRadialDiameterCopy(&radialDiameter);

  const std::vector<std::uint8_t> bytes = Written(*board);
  // Identifier, kind, net: the second arc of the net at position 2; the second free
  // arc; the second free circle.
  EXPECT_TRUE(HasRecordStarting(bytes, 0x27, TRecordBytes().I32(2).U8(3).I32(2)));
  EXPECT_TRUE(HasRecordStarting(bytes, 0x33, TRecordBytes().I32(2).U8(1).I32(0)));
  EXPECT_TRUE(HasRecordStarting(bytes, 0x35, TRecordBytes().I32(2).U8(2).I32(0)));

  TPureBrevanDatabase read;
  std::string detail;
  ASSERT_TRUE(ReadBoardStream(read, bytes, "/b/", 0, "x.Brevan", &detail)) << detail;
  const TDataRadial& readRadial = *read.GetDimensionSystem().GetRadial(0);
  // The net identifier read back is used directly as an index into class 0, which works because
  // the reader numbers nets by position.
  const TPureSingleNet* readNet = read.GetNetSystem().GetClass(0)->GetNet(readRadial.GetMeasuredNetId());
  ASSERT_NE(readNet, nullptr);
  EXPECT_EQ(readNet->GetName(), net.GetName());
  EXPECT_EQ(readNet->GetArc(1)->GetId(), readRadial.GetMeasuredId());
  EXPECT_EQ(read.GetPlanarSystem().GetArc(1)->GetId(), read.GetDimensionSystem().GetLinearDiameter(0)->GetMeasuredId());
  EXPECT_EQ(read.GetPlanarSystem().GetCircle(1)->GetId(),
            read.GetDimensionSystem().GetRadialDiameter(0)->GetMeasuredId());
}

class BoardFileOnDisk : public ::testing::Test {
 protected:
  // `handler_` is given the address of `box_`, so `box_` has to be declared first; members are
  // destroyed in reverse, which keeps the box alive as long as the handler.
  platform::ScriptedMessageBox box_;
  platform::ScopedMessageBoxHandler handler_{&box_};
  TTempFolder folder_;
};

// A file that is refused and one that is missing both give null, but each asks its own message,
// with the full path in it.
TEST_F(BoardFileOnDisk, RefusedAndMissingFilesGiveNoBoard) {
  folder_.Write("bad.Brevan", Frame(11).Data);
  EXPECT_EQ(LoadBoardFile(folder_.Folder(), "bad.Brevan"), nullptr);
  EXPECT_EQ(LoadBoardFile(folder_.Folder(), "missing.Brevan"), nullptr);
  ASSERT_EQ(box_.Asked().size(), 2u);
  EXPECT_EQ(box_.Asked()[0].Text, "The File Format Is Error " + folder_.Folder() + "bad.Brevan");
  EXPECT_EQ(box_.Asked()[1].Text, "This File Formate is Wrong " + folder_.Folder() + "missing.Brevan");

  const auto board = testing::EveryKindBoard();
  ASSERT_TRUE(SaveBoardFile(*board, folder_.File("good.Brevan")));
  const auto opened = LoadBoardFile(folder_.Folder(), "good.Brevan");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetDocumentName(), "good.Brevan");
  EXPECT_EQ(opened->GetDocumentFolder(), folder_.Folder());
  // Still the two from before: saving and opening a good file must ask nothing.
  EXPECT_EQ(box_.Asked().size(), 2u);
}

// A layer with more plane net names than its record counts fails the save with the
// layer named, and the file on disk stays as it was; one name fewer saves.
TEST_F(BoardFileOnDisk, TooManyPlaneNetNamesFailTheSaveAndKeepTheOldFile) {
  // These bytes are no board at all; they only serve to show whether the failed save touched the
  // file.
  const std::vector<std::uint8_t> old{1, 2, 3};
  folder_.Write("b.Brevan", old);
  TPureBrevanDatabase board;
  TLayer& plane = *board.GetLayerStack().GetLayer(2);
  plane.SetLayerType(3);
  // Names N0 to N255, 256 in all, one more than the limit.
  for (int i = 0; i < 256; ++i) plane.AddNetName("N" + std::to_string(i));
  std::string error;
  EXPECT_FALSE(SaveBoardFile(board, folder_.File("b.Brevan"), &error));
  EXPECT_NE(error.find(": layer \"MidLayer1\" (code 2) has 256 plane net names, more than the 255 a saved layer holds"),
            std::string::npos)
      << error;
  EXPECT_EQ(folder_.Read("b.Brevan"), old);

  // The argument is an index, so this drops the last name and leaves exactly 255.
  plane.DeleteNetName(255);
  ASSERT_TRUE(SaveBoardFile(board, folder_.File("b.Brevan"), &error)) << error;
  // Opening succeeds only if the save has now replaced the three old bytes.
  const auto opened = LoadBoardFile(folder_.Folder(), "b.Brevan");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetLayerStack().GetLayer(2)->GetNetCount(), 255);
  // The failed save reported through `error` alone, without a message box.
  EXPECT_TRUE(box_.Asked().empty());
}

}  // namespace
}  // namespace board
