// The board editor's footprint library: ids, lookups, equal footprints, snapshots
// and opening files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/shapes/DFont.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/testing/RecordBytes.h"
#include "geometry/tests/GeoTestUtil.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using testing::TRecordBytes;
using testing::TTempFolder;

// The loop goes by position, so the ids come back in list order, which need not be ascending:
// after a snapshot load the same call yields {2, 3, 1}.
std::vector<std::int32_t> Ids(const TFotrelDatabase& library) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) ids.push_back(library.GetFootprint(i)->GetId());
  return ids;
}

// Walks the list in the same order as Ids, so entry i of both results belongs to the same
// footprint.
std::vector<std::string> Names(const TFotrelDatabase& library) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) names.push_back(library.GetFootprint(i)->GetName());
  return names;
}

// A footprint with pads "1" at (0, 0) and "2" at (x2, 0), each on a default pad stack.
std::unique_ptr<TFootprint> TwoPads(std::string_view name, std::int32_t x2) {
  // The footprint owns its pads, and the raw pointers only serve to fill them in. The x of the
  // second pad is the one geometric difference between two results, which lets the tests tune how
  // far apart two footprints are.
  auto footprint = std::make_unique<TFootprint>();
  footprint->SetName(name);
  TPad* first = footprint->AddNewPad();
  first->SetDesignator("1");
  TPad* second = footprint->AddNewPad();
  second->SetDesignator("2");
  second->SetLocation({x2, 0});
  return footprint;
}

TEST(BoardFotrelDatabase, CreateByMode) {
  // A library in mode 1 starts with one footprint of id 0, while one in mode 0 starts empty. Both
  // report 0 as the last id, so that value alone does not tell whether a footprint exists.
  TFotrelDatabase board(1);
  EXPECT_EQ(Ids(board), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(board.GetLastFootprintId(), 0);
  TFotrelDatabase plain(0);
  EXPECT_EQ(plain.GetFootprintCount(), 0);
  EXPECT_EQ(plain.GetLastFootprintId(), 0);
  EXPECT_EQ(plain.GetFileName(), "Fotrel.Fotrel");
  EXPECT_EQ(plain.GetIsNew(), 1);
  EXPECT_EQ(plain.GetIsLoaded(), 0);
  // Compares addresses: the filter has to work on the library's own layer stack, not on a copy
  // that could drift from it.
  EXPECT_EQ(plain.GetFilter().GetLayerStack(), &plain.GetLayerStack());
  // The kind-3 area of 100000000 x 80000000 centred on the origin.
  EXPECT_EQ(plain.GetWorkArea(), (TRect{-50000000, 40000000, 50000000, -40000000}));
}

TEST(BoardFotrelDatabase, IdsStayDense) {
  TFotrelDatabase library(0);
  // Mode 0 numbers from 1, so the three footprints get the ids 1, 2 and 3. NewFootprint returns
  // the id, not a position, which is why it goes through FindFootprintByID.
  for (const char* name : {"A", "B", "C"}) library.FindFootprintByID(library.NewFootprint())->SetName(name);
  // Removing "B" closes the gap: "C" goes from id 3 to id 2. An id kept across a deletion can
  // therefore name another footprint afterwards.
  library.DeleteFootprint(2);
  EXPECT_EQ(Ids(library), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(library.GetLastFootprintId(), 2);
  // An id that no footprint has changes nothing.
  library.DeleteFootprint(7);
  EXPECT_EQ(library.GetLastFootprintId(), 2);

  TFotrelDatabase board(1);
  // "P" becomes id 1 behind the initial footprint 0, and the new one becomes id 2. Once both empty
  // ones are gone, "P" is renumbered to 0, the first id in mode 1.
  board.AddFootprintObject(TwoPads("P", 100));
  board.NewFootprint();
  board.RemoveEmptyFootprints();  // the empty footprint 0 and the new empty one go
  EXPECT_EQ(Ids(board), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(Names(board), (std::vector<std::string>{"P"}));
  EXPECT_EQ(board.GetLastFootprintId(), 0);

  // With nothing left, the last id is one below the first id of the mode, which gives -1 here.
  board.DeleteAll();
  EXPECT_EQ(board.GetLastFootprintId(), -1);
  // The footprints are handed back in the returned container, so the list is emptied without
  // losing them.
  const auto handed = library.ClearListOnly();
  EXPECT_EQ(handed.size(), 2u);
  EXPECT_EQ(library.GetFootprintCount(), 0);
}

TEST(BoardFotrelDatabase, AddFootprintWithUniqueName) {
  TFotrelDatabase library(0);
  auto source = TwoPads("SO8", 100);
  // The last argument 1 asks for a unique name. Names compare without regard to case, so "so8" is
  // turned away although its second pad lies elsewhere; with 0 the same footprint goes in. The
  // unique_ptr keeps its footprint throughout, so the library has to store a copy.
  library.AddFootprint(source.get(), 1);
  auto other = TwoPads("so8", 200);
  library.AddFootprint(other.get(), 1);
  EXPECT_EQ(library.GetFootprintCount(), 1);
  library.AddFootprint(other.get(), 0);
  EXPECT_EQ(Ids(library), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(library.GetFootprint(1)->GetPadCount(), 2);
  library.AddFootprint(nullptr, 0);
  EXPECT_EQ(library.GetFootprintCount(), 2);
}

TEST(BoardFotrelDatabase, SameFootprints) {
  // Sameness needs equal names apart from case, equal designators and nearly equal pad places. The
  // limit is exclusive: a shift of 9999 units still counts as the same, one of 10000 does not.
  auto base = TwoPads("SO8", 100000);
  struct Row {
    const char* name;
    std::unique_ptr<TFootprint> other;
    bool same;
  } rows[] = {
      {"itself in other case", TwoPads("so8", 100000), true},
      {"pad off by 9999 units", TwoPads("SO8", 100000 + 9999), true},
      {"pad off by 1 mil", TwoPads("SO8", 100000 + 10000), false},
      {"other name", TwoPads("SO9", 100000), false},
      {"no pads", std::make_unique<TFootprint>(), false},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TFotrelDatabase::IsSameFootprint(base.get(), row.other.get()), row.same);
  }
  // A footprint without pads is never the same, not even as itself.
  TFootprint empty;
  EXPECT_FALSE(TFotrelDatabase::IsSameFootprint(&empty, &empty));
  auto renamed = TwoPads("SO8", 100000);
  // GetPad takes a position, so this renames pad "2". Name and places still agree, which leaves
  // the designator as the only cause of the mismatch.
  renamed->GetPad(1)->SetDesignator("3");
  EXPECT_FALSE(TFotrelDatabase::IsSameFootprint(base.get(), renamed.get()));

  // Footprint 0 is there from the start, so the three additions get the ids 1, 2 and 3. Only id 2
  // matches the base, since id 3 has its second pad 20000 units further out.
  TFotrelDatabase library(1);
  library.AddFootprintObject(TwoPads("DIP", 5));
  library.AddFootprintObject(TwoPads("SO8", 100000));
  library.AddFootprintObject(TwoPads("SO8", 100000 + 20000));
  EXPECT_EQ(library.FindSameFootprint(base.get()), 2);
  // A match returns the id already in the library and adds nothing, which is why the next new
  // footprint gets 4. It keeps the name "SO8", though others have it too.
  EXPECT_EQ(library.AddOrFindFootprint(base.get()), 2);
  auto moved = TwoPads("SO8", 300000);
  EXPECT_EQ(library.AddOrFindFootprint(moved.get()), 4);
  EXPECT_EQ(library.GetFootprint(4)->GetName(), "SO8");
  EXPECT_EQ(library.AddOrFindFootprint(nullptr), 0);

  // The argument is both input and output. Without an equal footprint it stays as it was; with one
  // it is overwritten by the id of the earlier equal. Footprint 4 has its pad at 300000, unlike 2
  // and 3, so a match appears only once footprint 5 repeats it.
  std::int32_t id = 4;
  EXPECT_FALSE(library.FindDuplicateOf(id));
  EXPECT_EQ(id, 4);
  library.AddFootprintObject(TwoPads("SO8", 300000));
  id = 5;
  EXPECT_TRUE(library.FindDuplicateOf(id));
  EXPECT_EQ(id, 4);
}

TEST(BoardFotrelDatabase, Lookups) {
  TFotrelDatabase library(0);
  // The stored name is the first 32 of these 40 characters. The short-name lookup finds it from
  // the full 40, but 31 characters do not match, so it is no search by prefix.
  const std::string longName(40, 'Q');
  library.AddFootprintObject(TwoPads(longName.substr(0, 32), 1));
  library.AddFootprintObject(TwoPads("Resistor", 1));
  library.GetFootprint(1)->AddAlternativeName("R0805");
  EXPECT_EQ(library.FindFootprintByShortName(longName), library.GetFootprint(0));
  EXPECT_EQ(library.FindFootprintByShortName(longName.substr(0, 31)), nullptr);
  // The name lookup considers alternative names as well as the main name, and ignores case for
  // both.
  EXPECT_EQ(library.FindFootprintByName("r0805"), library.GetFootprint(1));
  EXPECT_EQ(library.FindFootprintByName("RESISTOR"), library.GetFootprint(1));
  EXPECT_EQ(library.FindFootprintByName("none"), nullptr);
  // Ids start at 1 in mode 0, so id 2 sits at position 1. Unknown ids and positions outside the
  // list give null.
  EXPECT_EQ(library.FindFootprintByID(2), library.GetFootprint(1));
  EXPECT_EQ(library.FindFootprintByID(3), nullptr);
  EXPECT_EQ(library.GetFootprint(-1), nullptr);
}

// A snapshot of footprints "C", "a", "B" with a pad, a text of font 7 and a line each.
void FillSnapshot(TPureFotrelDatabase& snapshot) {
  // The order is chosen so that three orders differ: as added it is C, a, B; sorted without case
  // it is a, B, C; sorted by character code it would be B, C, a.
  for (const char* name : {"C", "a", "B"}) {
    auto footprint = std::make_unique<TPureFootprint>();
    footprint->SetName(name);
    footprint->SetDescription(std::string("about ") + name);
    footprint->SetHeight(33);
    TPurePadModule padStack;
    padStack.SetName("Stack");
    footprint->GetPadStackTable().AddCopy(&padStack);
    TBasePad pad;
    pad.SetDesignator("1");
    pad.SetLocation({10, 20});
    // The pad carries only the number of its stack, here the one just added to the footprint's
    // table. The tie to the stack itself is made when the library loads the snapshot.
    pad.StorePadModuleID(1);
    footprint->AddPad(&pad);
    TDataPCBText text;
    text.SetText(name);
    text.SetFontID(7);
    footprint->GetPlanarSystem().AddText(&text);
    TDataPCBLine line;
    footprint->GetPlanarSystem().AddLine(&line);
    snapshot.AddFootprint(std::move(footprint));
  }
  snapshot.SetOrigin({5, 6});
  snapshot.GetBoardOption().SetUnit(0);
  snapshot.GetLayerStack().GetLayer(3)->SetColor(0x123456);
  auto font = CreateDefaultFont();
  // Id 7 is what the texts refer to, so the font is found by id and not by its place in the table.
  // The odd size 777 makes it visible later that this font was applied.
  font->SetDFontID(7);
  font->SetDFontSize(777);
  snapshot.GetFontTable().AddCopy(font.get());
}

TEST(BoardFotrelDatabase, SnapshotRoundTrip) {
  TPureFotrelDatabase snapshot(0);
  FillSnapshot(snapshot);
  TFotrelDatabase library(0);
  library.LoadFromSnapshot(snapshot);
  EXPECT_EQ(Names(library), (std::vector<std::string>{"a", "B", "C"}));
  // Ids follow the snapshot's order (C = 1, a = 2, B = 3) while the list is sorted by name without
  // case, hence 2, 3, 1.
  EXPECT_EQ(Ids(library), (std::vector<std::int32_t>{2, 3, 1}));
  EXPECT_EQ(library.GetIsLoaded(), 1);
  EXPECT_EQ(library.GetIsNew(), 0);
  EXPECT_EQ(library.GetReferencePoint(), (TPoint{5, 6}));
  EXPECT_EQ(library.GetBoardOption().GetUnit(), 0);
  EXPECT_EQ(library.GetLayerStack().GetLayer(3)->GetColor(), 0x123456);
  const TFootprint* a = library.GetFootprint(0);
  EXPECT_EQ(a->GetDescription(), "about a");
  EXPECT_EQ(a->GetHeight(), 33);
  ASSERT_EQ(a->GetPadCount(), 1);
  EXPECT_EQ(a->GetPad(0)->GetLocation(), (TPoint{10, 20}));
  // A module that is not null shows that the stored number 1 was resolved against the footprint's
  // loaded table.
  ASSERT_NE(a->GetPad(0)->GetPadModule(), nullptr);
  EXPECT_EQ(a->GetPad(0)->GetPadModule()->GetName(), "Stack");
  ASSERT_EQ(a->GetTextCount(), 1);
  EXPECT_EQ(a->GetText(0)->GetHeight(), 777);  // the font of its id applied
  EXPECT_EQ(a->GetLineCount(), 1);

  TPureFotrelDatabase saved(0);
  // Saving after a load gives back the snapshot's own order, so the sorting in the editor does not
  // leak into saved data.
  library.SaveToSnapshot(saved);
  ASSERT_EQ(saved.GetFootprintCount(), 3);
  // Identifier order, not list order.
  EXPECT_EQ(saved.GetFootprint(0)->GetName(), "C");
  EXPECT_EQ(saved.GetFootprint(1)->GetName(), "a");
  EXPECT_EQ(saved.GetFootprint(2)->GetName(), "B");
  EXPECT_EQ(saved.GetOrigin(), (TPoint{5, 6}));
  EXPECT_EQ(saved.GetLayerStack().GetLayer(3)->GetColor(), 0x123456);
  const TPureFootprint* c = saved.GetFootprint(0);
  EXPECT_EQ(c->GetDescription(), "about C");
  ASSERT_EQ(c->GetPadCount(), 1);
  EXPECT_EQ(c->GetPad(0)->GetStoredPadStackId(), 1);
  EXPECT_EQ(c->GetPadModuleSystem().GetCount(), 1);
  EXPECT_EQ(c->GetPlanarSystem().GetTextCount(), 1);
  EXPECT_EQ(c->GetPlanarSystem().GetText(0)->GetText(), "C");
  EXPECT_EQ(c->GetPlanarSystem().GetLineCount(), 1);
}

TEST(BoardFotrelDatabase, CopyFromOnlyInMode1) {
  TFotrelDatabase source(0);
  source.AddFootprintObject(TwoPads("X", 1));
  source.AddFootprintObject(TwoPads("Y", 1));
  TFotrelDatabase board(1);
  // The source's ids 1 and 2 become 0 and 1, and the board's initial footprint is replaced rather
  // than kept in front.
  board.CopyFrom(source);
  EXPECT_EQ(Ids(board), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(Names(board), (std::vector<std::string>{"X", "Y"}));
  TFotrelDatabase plain(0);
  // A target in mode 0 ignores the copy and stays as it was.
  plain.CopyFrom(source);
  EXPECT_EQ(plain.GetFootprintCount(), 0);
}

class BoardFotrelDatabaseFile : public ::testing::Test {
 protected:
  static TRecordBytes File(std::uint8_t version, std::string_view footprintName) {
    TRecordBytes bytes;
    bytes.Raw("FTR.");
    // Zeros stand in the whole stretch between the magic and the version at offset 58. The file
    // still opens, so the banner text there is not checked.
    bytes.Data.resize(58, 0);
    bytes.U8(version).U8(0x39).Record(TRecordBytes().Short(footprintName).Short("").Short("").Short("")).U8(0x3A);
    return bytes;
  }

  // The bytes come in by value, so only this copy loses its last byte, the footprint's closing tag
  // 0x3A.
  static std::vector<std::uint8_t> Truncated(TRecordBytes bytes) {
    bytes.Data.pop_back();
    return bytes.Data;
  }

  // The handler keeps a pointer to the box, so the box is declared first: it is built before the
  // handler and destroyed after it.
  platform::ScriptedMessageBox box_;
  platform::ScopedMessageBoxHandler handler_{&box_};
  TTempFolder folder_;
};

TEST_F(BoardFotrelDatabaseFile, OpenFileTakesTheFile) {
  folder_.Write("a.Fotrel", File(10, "FIRST").Data);
  TFotrelDatabase library(0);
  ASSERT_TRUE(library.OpenFile(folder_.Folder(), "a.Fotrel"));
  EXPECT_EQ(library.GetFolder(), folder_.Folder());
  EXPECT_EQ(library.GetFileName(), "a.Fotrel");
  EXPECT_EQ(library.GetIsLoaded(), 1);
  EXPECT_EQ(library.GetIsNew(), 0);
  ASSERT_EQ(library.GetFootprintCount(), 1);
  EXPECT_EQ(library.GetFootprint(0)->GetName(), "FIRST");
  // The footprint records the plain join of folder and file name, so the folder text has to carry
  // its own separator at the end.
  EXPECT_EQ(library.GetFootprint(0)->GetLibrary(), folder_.Folder() + "a.Fotrel");
  EXPECT_TRUE(box_.Asked().empty());
}

TEST_F(BoardFotrelDatabaseFile, RefusedFileLeavesTheLibraryAsItWas) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } rows[] = {
      {"wrong version", File(9, "SECOND").Data},
      {"wrong magic", TRecordBytes().Raw("NOPE").Data},
      {"truncated", Truncated(File(10, "SECOND"))},
  };
  folder_.Write("a.Fotrel", File(10, "FIRST").Data);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    box_.Clear();
    folder_.Write("b.Fotrel", row.bytes);
    TFotrelDatabase library(0);
    ASSERT_TRUE(library.OpenFile(folder_.Folder(), "a.Fotrel"));
    // Opening a file resets this flag to 0. Setting it to 1 between the two calls shows whether
    // the refused open touched it.
    library.SetIsNew(1);
    EXPECT_FALSE(library.OpenFile(folder_.Folder(), "b.Fotrel"));
    // The good file asks nothing, so the single message comes from the refused one.
    ASSERT_EQ(box_.Asked().size(), 1u);
    EXPECT_EQ(box_.Asked()[0].Text, "The File Format Is Error " + folder_.Folder() + "b.Fotrel");
    EXPECT_EQ(Names(library), (std::vector<std::string>{"FIRST"}));
    EXPECT_EQ(library.GetFolder(), folder_.Folder());
    EXPECT_EQ(library.GetFileName(), "a.Fotrel");
    EXPECT_EQ(library.GetIsNew(), 1);
  }
}

}  // namespace
}  // namespace board
