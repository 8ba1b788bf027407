/*
 * Exercises the footprint library in memory, its data-only counterpart and the trip through a
 * file. Most tests build a small library, change it through its public calls and compare ids,
 * names or drawn output. The constructor's mode decides the first id, 0 for mode 1 and 1 for mode
 * 0, and deleting renumbers what remains, while sorting leaves ids alone. The file tests copy a
 * library to the data-only form and back, then save and load it, and check that the modified and
 * has-file flags change just on success.
 */
#include "libraries/footprint/model/FotrelDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/model/display/PCBView.h"
#include "geometry/tests/GeoTestUtil.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "platform/MessageBox.h"
#include "platform/RecordingCanvas.h"

#include <unistd.h>

namespace fotrel {
namespace {

// Lists the ids in list order, which shows both renumbering and reordering; after a sort an id no
// longer tells the position.
std::vector<std::int32_t> Ids(const TFotrelDatabase& library) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) ids.push_back(library.GetFootprint(i)->GetId());
  return ids;
}

TEST(FotrelDatabase, CreatedPerMode) {
  // Mode 1 starts with one footprint of id 0, so the next new one gets 1. Mode 0 starts empty with
  // last id 0, so its first footprint also gets 1.
  TFotrelDatabase withEmpty(1);
  EXPECT_EQ(Ids(withEmpty), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(withEmpty.GetLastFootprintId(), 0);
  EXPECT_EQ(withEmpty.NewFootprint(), 1);

  TFotrelDatabase plain(0);
  EXPECT_EQ(plain.GetFootprintCount(), 0);
  EXPECT_EQ(plain.GetLastFootprintId(), 0);
  EXPECT_EQ(plain.GetFileName(), "Fotrel.Fotrel");
  EXPECT_EQ(plain.GetModified(), 1);
  EXPECT_EQ(plain.GetHasFile(), 0);
  // Compares addresses: the filter has to refer to the layer stack of this very library.
  EXPECT_EQ(plain.GetFilter().GetLayerStack(), &plain.GetLayerStack());
  // Kind 3 centres the 100000000 x 80000000 area on the origin.
  EXPECT_EQ(plain.GetSheet(), (TRect{-50000000, 40000000, 50000000, -40000000}));
}

TEST(FotrelDatabase, AddFindDeleteKeepIdsDense) {
  TFotrelDatabase library(0);
  for (const char* name : {"A", "B", "C"}) {
    auto footprint = std::make_unique<TFootprint>();
    footprint->SetName(name);
    // The library takes ownership and assigns the next id, here 1, 2 and 3.
    library.AddFootprint(std::move(footprint));
  }
  EXPECT_EQ(Ids(library), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(library.FindFootprintByID(2)->GetName(), "B");
  EXPECT_EQ(library.FindFootprintByID(4), nullptr);
  // An index past the end gives null; valid indexes are 0 to 2, whereas ids run from 1 to 3.
  EXPECT_EQ(library.GetFootprint(3), nullptr);

  // Removing B moves C from id 3 to id 2, so an id kept from before a deletion may name a
  // different footprint afterwards.
  library.DeleteFootprintById(2);
  EXPECT_EQ(Ids(library), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(library.FindFootprintByID(2)->GetName(), "C");
  EXPECT_EQ(library.GetLastFootprintId(), 2);
  // An unknown id deletes nothing and leaves the numbering as it was.
  library.DeleteFootprintById(9);
  EXPECT_EQ(library.GetLastFootprintId(), 2);

  TFootprint source;
  source.SetName("D");
  source.AddNewPad();
  // The copy brings the pad along and takes the next free id, 3; the source stays with the caller.
  library.AddFootprintCopy(&source);
  EXPECT_EQ(library.FindFootprintByID(3)->GetPadCount(), 1);
  library.NewFootprint();
  library.AddFootprintCopy(nullptr);
  // A name alone does not save a footprint from removal: A and C have names but no pads. D goes
  // from id 3 to 1.
  library.DeleteEmptyFootprints();  // the new one and A and C: only D is left
  EXPECT_EQ(Ids(library), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(library.GetFootprint(0)->GetName(), "D");
  EXPECT_EQ(library.GetLastFootprintId(), 1);
}

TEST(FotrelDatabase, DeleteEmptyFootprintsClosesTheGaps) {
  TFotrelDatabase library(1);
  for (const char* name : {"X", "Y"}) library.FindFootprintByID(library.NewFootprint())->SetName(name);
  // The library now holds the initial footprint with id 0, X with 1 and Y with 2, and just Y has a
  // pad. After the clean-up Y gets id 0, the first id of mode 1, not the 1 a mode 0 library would
  // give.
  library.FindFootprintByID(2)->AddNewPad();
  library.DeleteEmptyFootprints();
  ASSERT_EQ(library.GetFootprintCount(), 1);
  EXPECT_EQ(library.GetFootprint(0)->GetName(), "Y");
  EXPECT_EQ(library.GetFootprint(0)->GetId(), 0);
  library.ClearFootprints();
  // With no footprints left the last id is one below the first of the mode, so the next one added
  // would get 0 again.
  EXPECT_EQ(library.GetLastFootprintId(), -1);
}

TEST(FotrelDatabase, NamesSortAndRepeatsBeforeTheLast) {
  TFotrelDatabase library(0);
  EXPECT_FALSE(library.IsNameUsedBeforeLast("anything"));
  library.FindFootprintByID(library.NewFootprint())->SetName("dip8");
  // The last footprint is left out of the search, so a name that it alone carries does not count
  // as used.
  EXPECT_FALSE(library.IsNameUsedBeforeLast("dip8"));
  library.FindFootprintByID(library.NewFootprint())->SetName("Axial");
  library.FindFootprintByID(library.NewFootprint())->SetName("DIP8");
  // Footprint 1 is called "dip8", so the comparison ignores case.
  EXPECT_TRUE(library.IsNameUsedBeforeLast("DIP8"));
  EXPECT_FALSE(library.IsNameUsedBeforeLast("SO8"));
  library.SortByName();
  EXPECT_EQ(library.GetFootprint(0)->GetName(), "Axial");
  EXPECT_EQ(Ids(library), (std::vector<std::int32_t>{2, 1, 3}));  // ids stay, equal names keep their order
}

TEST(FotrelDatabase, OptionsByKindAndStepLists) {
  struct Case {
    std::int32_t kind, x, y;
  };
  // Kind 3 puts the corner at minus half of the 100000000 x 80000000 area, kind 4 at a fixed
  // 10000000 in both directions, and kind 0 at the origin.
  for (const Case& c : {Case{3, -50000000, -40000000}, Case{4, 10000000, 10000000}, Case{0, 0, 0}}) {
    const board::TPCBBoardOption option(c.kind);
    EXPECT_EQ(option.GetAreaX(), c.x) << c.kind;
    EXPECT_EQ(option.GetAreaY(), c.y) << c.kind;
  }
  TFotrelDatabase library(0);
  const board::TPCBBoardOption& option = library.GetBoardOption();  // always kind 3
  EXPECT_EQ(option.GetAreaX(), -50000000);
  // Five of the lists share these values. Index 7, one past the last real step, gives 0.
  const std::int32_t longSteps[] = {10000, 50000, 100000, 200000, 250000, 500000, 1000000, 0};
  for (std::uint8_t i = 0; i < 8; ++i) {
    EXPECT_EQ(option.GetSnapStep(i), longSteps[i]) << int(i);
    EXPECT_EQ(option.GetSnapYStep(i), longSteps[i]) << int(i);
    EXPECT_EQ(option.GetComponentXStep(i), longSteps[i]) << int(i);
    EXPECT_EQ(option.GetComponentYStep(i), longSteps[i]) << int(i);
    EXPECT_EQ(option.GetRangeStep(i), longSteps[i]) << int(i);
  }
  // The visible grid has a list of its own that starts at 100000, so the same index means a
  // different step here than above: index 0 is 100000, not 10000. Indexes from 5 on, tried with 5
  // and 255, give 0.
  const std::int32_t shortSteps[] = {100000, 200000, 250000, 500000, 1000000, 0};
  for (std::uint8_t i = 0; i < 6; ++i) EXPECT_EQ(option.GetVisibleGridStep(i), shortSteps[i]) << int(i);
  EXPECT_EQ(option.GetVisibleGridStep(255), 0);
}

TEST(FotrelDatabase, UnitToggleAndFactor) {
  TFotrelDatabase library(0);
  // The factor is the number of internal units in one displayed unit: 10000 for a mil and, at
  // 39.37 mil to the millimetre, 393700 for a millimetre.
  EXPECT_EQ(library.GetUnitFactor(), 10000);
  EXPECT_EQ(library.GetUnitText(), "mil");
  library.ToggleUnit();
  EXPECT_EQ(library.GetUnitFactor(), 393700);
  EXPECT_EQ(library.GetUnitText(), "mm");
  library.ToggleUnit();
  EXPECT_EQ(library.GetBoardOption().GetUnit(), 1);
}

TEST(FotrelDatabase, DuplicatePadNamesOfEveryFootprintInTheUnit) {
  TFotrelDatabase library(0);
  for (const char* name : {"F1", "F2"}) {
    TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
    footprint->SetName(name);
    footprint->AddNewPad()->SetDesignator("1");
    footprint->AddNewPad()->SetDesignator("1");
    // Moves the second pad so that the two equal names can be told apart in the message: 15000
    // units are 1.5 mil.
    footprint->GetPad(1)->SetLocation({15000, 0});
  }
  std::vector<std::unique_ptr<TCheckRuleError>> findings;
  library.CheckDuplicatePadNames(findings);
  // Pads are compared within one footprint. Across both footprints four pads are called "1", yet
  // there is one finding for each footprint.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[1]->FootprintName, "F2");
  EXPECT_EQ(findings[1]->Message, "Duplicate Pad Name On Pads Pad Free-1(0mil,0mil)And Pad Free-1(1.5mil,0mil)");
}

TEST(FotrelDatabase, AlignAreaToGrid) {
  // Rectangles are given as left, top, right, bottom. The left and bottom edges move up to a grid
  // line and the top and right edges move down to one, so the result lies inside the area. A left
  // or bottom edge already on a line above the origin still moves a whole step, as 2000000 to
  // 3000000 shows, while a top or right edge on a line stays.
  struct Row {
    const char* name;
    TPoint origin;
    TRect area, aligned;
  };
  // Visible grid 2 is 1000000.
  const Row rows[] = {
      {"AboveTheOriginMovesUp", {0, 0}, {1500000, 9000000, 6700000, 300000}, {2000000, 9000000, 6000000, 1000000}},
      {"OnALineMovesAWholeStep", {0, 0}, {2000000, 5000000, 5000000, 1000000}, {3000000, 5000000, 5000000, 2000000}},
      {"BelowTheOriginMovesUp", {0, 0}, {-1500000, 0, 0, -2500000}, {-1000000, 0, 0, -2000000}},
      {"AtTheOriginStays", {100, 200}, {100, 3000300, 2000100, 200}, {100, 3000200, 2000100, 200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TFotrelDatabase library(0);
    // Grid lines are counted from the origin, not from zero. In the last row the top 3000300 lies
    // 3000100 above the origin's 200, goes down to 3000000 and ends at 3000200.
    library.SetOrigin(row.origin);
    EXPECT_EQ(library.AlignAreaToGrid(row.area), row.aligned);
  }
}

TEST(FotrelDatabase, GridInAreaNeedsMoreThanTenPixels) {
  TFotrelDatabase library(0);
  board::TSchPCBView view(0);
  view.Init(200, 100);
  view.SetViewArea(0, 10000000, 20000000, 0);  // 100000 units a pixel: grid 2 is 10 pixels
  view.SetClientSize(200, 100);
  platform::RecordingCanvas canvas(200, 100);
  library.DrawGridInArea(canvas, view, {0, 10000000, 20000000, 0});
  std::vector<std::string> figures;
  // Drops the pen and brush settings, so that the comparison covers what is painted. At exactly 10
  // pixels the grid is left out and the background fill remains.
  for (const std::string& line : canvas.Lines())
    if (line.rfind("Brush", 0) != 0 && line.rfind("Pen", 0) != 0) figures.push_back(line);
  EXPECT_EQ(figures, (std::vector<std::string>{"FillRect 0 0 200 100"}));

  library.GetBoardOption().SetVisibleGrid2(5000000);  // 50 pixels, lines
  // Without this the figures of the first drawing would still be among the recorded lines.
  canvas.Clear();
  library.DrawGridInArea(canvas, view, {0, 10000000, 20000000, 0});
  std::size_t lines = 0;
  // Each grid line ends in one LineTo, so counting these counts the lines.
  for (const std::string& line : canvas.Lines()) lines += line.rfind("LineTo", 0) == 0;
  EXPECT_EQ(lines, 5u + 3u);  // columns 0, 50, 100, 150, 200; rows 0, 50, 100 from the aligned top
}

TEST(FotrelDatabase, ListingOfAnEmptyLibrary) {
  TFotrelDatabase library(0);
  library.SetFileName("Parts.Fotrel");
  std::tm when{};
  // Years count from 1900, so 126 is 2026; the month is left at 0, which is January.
  when.tm_year = 126;
  when.tm_mday = 1;
  EXPECT_EQ(library.BuildListing(when), "PCB Library:   Parts.Fotrel.Fotrel \r\n"
                                        "2026-01-01 00:00:00 \r\n"
                                        " \r\n"
                                        "Component Count:  0 \r\n"
                                        " \r\n"
                                        "Component Name \r\n" +
                                            std::string(88, '-') + " \r\n");
  std::string error;
  // A folder that does not exist makes the call return false with a reason in the error text.
  EXPECT_FALSE(library.WriteListing("/nonexistent-folder/", &error));
  EXPECT_FALSE(error.empty());
}

// ---- the data-only library ----

TEST(PureFotrelDatabase, IdsStartPerModeAndCopiesAreWhole) {
  // Unlike TFotrelDatabase, mode 1 adds no initial footprint here, but it does make the first id
  // 0.
  board::TPureFotrelDatabase snapshot(1);
  EXPECT_EQ(snapshot.GetFootprintCount(), 0);
  board::TPureFootprint source;
  source.SetName("first");
  snapshot.AddFootprintCopy(&source);
  snapshot.AddFootprint(std::make_unique<board::TPureFootprint>());
  // A null footprint is ignored and uses up no id, so the count stays at 2.
  snapshot.AddFootprint(nullptr);
  ASSERT_EQ(snapshot.GetFootprintCount(), 2);
  EXPECT_EQ(snapshot.GetFootprint(0)->GetId(), 0);
  EXPECT_EQ(snapshot.GetFootprint(0)->GetName(), "first");
  EXPECT_EQ(snapshot.GetFootprint(1)->GetId(), 1);
  EXPECT_EQ(snapshot.GetFootprint(2), nullptr);
  snapshot.ClearFootprints();
  EXPECT_EQ(snapshot.GetLastFootprintId(), -1);

  board::TPureFotrelDatabase plain(0);
  plain.AddFootprintCopy(&source);
  EXPECT_EQ(plain.GetFootprint(0)->GetId(), 1);
  EXPECT_EQ(plain.GetFileName(), "Fotrel.Fotrel");
  EXPECT_EQ(plain.GetBoardOption().GetAreaX(), -50000000);

  // The caller owns the returned list. It holds one default font with id 1 although the library
  // has no text at all.
  const std::unique_ptr<board::TDFontSystem> fonts = plain.GetFontList();
  ASSERT_EQ(fonts->GetCount(), 1);
  EXPECT_EQ(fonts->GetFont(0)->GetDFontID(), 1);
  EXPECT_EQ(fonts->GetFont(0)->GetDFontSize(), 1000000);
  EXPECT_EQ(fonts->GetFont(0)->Name, "Times New Roman");
  EXPECT_EQ(fonts->GetFont(0)->Charset, 50);
}

}  // namespace
}  // namespace fotrel

namespace fotrel {
namespace {

// ---- the library's data-only copies and its file ----

class LibraryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    folder = std::filesystem::temp_directory_path() / ("fotrel_library_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Message boxes go to the scripted handler, which records them, so a failed load can be
    // checked without a dialog.
    platform::SetMessageBoxHandler(&messages);
  }
  void TearDown() override {
    // The handler is a member of the fixture, so it has to be unset before the fixture is
    // destroyed.
    platform::SetMessageBoxHandler(nullptr);
    std::filesystem::remove_all(folder);
  }
  // The library joins folder and file name as they are, so the folder must end in a slash.
  std::string Folder() const { return folder.string() + "/"; }
  std::filesystem::path folder;
  platform::ScriptedMessageBox messages;
};

TEST_F(LibraryFile, CopiesToAndFromTheDataOnlyForm) {
  TFotrelDatabase library(0);
  library.SetOrigin({10, 20});
  library.GetBoardOption().SetUnit(0);
  library.GetBoardOption().SetSheetX(-1000);
  library.GetLayerStack().GetLayer(1)->SetName("Copper");
  // The names are added out of alphabetical order so that sorting on the way back is visible.
  for (const char* name : {"b2", "A1"}) library.FindFootprintByID(library.NewFootprint())->SetName(name);
  library.FindFootprintByID(1)->AddNewPad()->SetDesignator("7");

  board::TPureFotrelDatabase pure(0);
  library.CopyToPure(pure);
  ASSERT_EQ(pure.GetFootprintCount(), 2);
  EXPECT_EQ(pure.GetFootprint(0)->GetName(), "b2");
  EXPECT_EQ(pure.GetFootprint(1)->GetId(), 2);
  EXPECT_EQ(pure.GetOrigin(), (TPoint{10, 20}));
  EXPECT_EQ(pure.GetBoardOption().GetUnit(), 0);

  TFotrelDatabase copy(0);
  // This footprint must vanish, since filling replaces the contents and does not add to them.
  copy.FindFootprintByID(copy.NewFootprint())->SetName("gone");
  copy.FillFromPure(pure);
  ASSERT_EQ(copy.GetFootprintCount(), 2);
  EXPECT_EQ(copy.GetFootprint(0)->GetName(), "A1");  // sorted by name, ids kept from the order read
  EXPECT_EQ(copy.GetFootprint(0)->GetId(), 2);
  // The footprint "b2" with id 1 now stands at index 1, and its pad came through both copies.
  EXPECT_EQ(copy.GetFootprint(1)->GetPad(0)->GetDesignator(), "7");
  EXPECT_EQ(copy.GetOrigin(), (TPoint{10, 20}));
  EXPECT_EQ(copy.GetSheet().Left, -1000);
  EXPECT_EQ(copy.GetLayerStack().GetLayer(1)->GetName(), "Copper");
  // A library filled from the data-only form counts as read from a file: it has one and holds no
  // unsaved changes.
  EXPECT_EQ(copy.GetHasFile(), 1);
  EXPECT_EQ(copy.GetModified(), 0);
}

TEST_F(LibraryFile, SaveAndLoadAndOnlyASuccessfulSaveClearsModified) {
  TFotrelDatabase library(0);
  library.FindFootprintByID(library.NewFootprint())->SetName("SO8");
  std::string error;
  EXPECT_FALSE(library.SaveToFile(Folder() + "missing/", "Parts.Fotrel", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(library.GetModified(), 1);  // unsaved changes stay marked
  ASSERT_TRUE(library.SaveToFile(Folder(), "Parts.Fotrel", &error)) << error;
  EXPECT_EQ(library.GetModified(), 0);

  TFotrelDatabase loaded(0);
  // Loading also takes over the folder and the file name, which later saves and reports can build
  // on.
  ASSERT_TRUE(loaded.LoadFromFile(Folder(), "Parts.Fotrel"));
  EXPECT_EQ(loaded.GetFolder(), Folder());
  EXPECT_EQ(loaded.GetFileName(), "Parts.Fotrel");
  EXPECT_EQ(loaded.GetHasFile(), 1);
  EXPECT_EQ(loaded.GetModified(), 0);
  ASSERT_EQ(loaded.GetFootprintCount(), 1);
  EXPECT_EQ(loaded.GetFootprint(0)->GetName(), "SO8");
  EXPECT_TRUE(messages.Asked().empty());
}

TEST_F(LibraryFile, AFileThatCannotBeReadChangesNothing) {
  {
    // The magic field of another format, then the banner up to the version byte.
    std::ofstream out(folder / "Other.Fotrel", std::ios::binary);
    // The stream closes at the end of the enclosing block, so the 59 bytes are on disk before the
    // load begins. The strings are built with a count because a plain literal would end at its
    // first zero byte.
    out << std::string("PCB.", 4) << std::string(54, '\0') << char(10);
  }
  TFotrelDatabase library(0);
  library.FindFootprintByID(library.NewFootprint())->SetName("KEEP");
  // Both a file of the wrong format and an absent one must leave name, folder, flags and
  // footprints untouched, so a load has to succeed before it replaces anything.
  for (const char* name : {"Other.Fotrel", "Absent.Fotrel"}) {
    EXPECT_FALSE(library.LoadFromFile(Folder(), name)) << name;
    EXPECT_EQ(library.GetFileName(), "Fotrel.Fotrel");
    EXPECT_EQ(library.GetFolder(), "");
    EXPECT_EQ(library.GetHasFile(), 0);
    EXPECT_EQ(library.GetModified(), 1);
    ASSERT_EQ(library.GetFootprintCount(), 1);
    EXPECT_EQ(library.GetFootprint(0)->GetName(), "KEEP");
  }
  // Each failed load shows one message, in the order of the attempts.
  ASSERT_EQ(messages.Asked().size(), 2u);
  EXPECT_EQ(messages.Asked()[0].Text, "The File Format Is Error " + Folder() + "Other.Fotrel");
}

}  // namespace
}  // namespace fotrel
