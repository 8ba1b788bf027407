// The shell's plain parts: window arrangement, status-bar texts, file kinds and
// paths, and the layout records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/editor/shell/DocumentFiles.h"
#include "board/editor/shell/MainFormStatus.h"
#include "board/editor/shell/StatusBarTexts.h"
#include "board/editor/shell/WindowArrangement.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/FileDialog.h"

namespace board {
namespace {

struct ArrangeCase {
  const char* Name;
  TArrangeKind Kind;
  std::int32_t Count;
  TArrangeArea Area;
  std::vector<TWindowPlace> Expected;
};

// Neighbouring windows touch, since the step from one to the next is the reduced size and not the
// full cell: in the grid of five 7 + 247 = 254 and 254 + 247 = 501, and the fourth window starts a
// new row at top 5 + 190 = 195.
TEST(WindowArrangement, PlacesWindowsByTheCommandsArithmetic) {
  // W 1000, H 700, D 210, origin (T0 5, L0 7) unless a row says otherwise.
  const TArrangeArea area{1000, 700, 210, 5, 7};
  // An area takes its top origin before its left one, while a place starts with its left edge, so
  // the 5, 7 above comes back as {7, 5, ...}.
  const ArrangeCase cases[] = {
      {"tile one window fills W-D-30 by H-110", TArrangeKind::Tile, 1, area, {{7, 5, 760, 590}}},
      // Five windows: k = 3; (770/3 = 256.67 -> 257) - 10, (600/3 = 200) - 10.
      {"tile five windows in a 3 by 3 grid",
       TArrangeKind::Tile,
       5,
       area,
       {{7, 5, 247, 190}, {254, 5, 247, 190}, {501, 5, 247, 190}, {7, 195, 247, 190}, {254, 195, 247, 190}}},
      // 770 / 4 = 192.5 rounds to the even 192.
      {"tile horizontally rounds halves to even",
       TArrangeKind::TileHorizontally,
       4,
       area,
       {{7, 5, 182, 590}, {189, 5, 182, 590}, {371, 5, 182, 590}, {553, 5, 182, 590}}},
      {"tile vertically", TArrangeKind::TileVertically, 2, area, {{7, 5, 760, 290}, {7, 295, 760, 290}}},
      {"arrange horizontally sits 30 below the origin",
       TArrangeKind::ArrangeHorizontally,
       2,
       area,
       {{7, 35, 380, 600}, {387, 35, 380, 600}}},
      {"arrange vertically", TArrangeKind::ArrangeVertically, 3, area, {{7, 5, 740, 195}, {7, 200, 740, 195}, {7, 395, 740, 195}}},
      {"no window, no place", TArrangeKind::Tile, 0, area, {}},
  };
  for (const ArrangeCase& c : cases) EXPECT_EQ(ArrangeWindows(c.Kind, c.Count, c.Area), c.Expected) << c.Name;
  EXPECT_TRUE(ArrangeSetsOrigin(TArrangeKind::TileVertically));
  EXPECT_FALSE(ArrangeSetsOrigin(TArrangeKind::ArrangeHorizontally));
}

// The arranged windows moved or shrunk as one block into the document area.
TEST(WindowArrangement, FitsThePlacesIntoTheArea) {
  struct Case {
    const char* Name;
    std::vector<TWindowPlace> Places;
    std::vector<TWindowPlace> Expected;
  };
  // A block that fits keeps its sizes and moves as one: -82 to 898 is 980 wide, so both windows
  // move right by 82. Each axis shrinks by its own factor: the window at 500 starts 600 into a
  // block 1200 wide and lands at 600 * 5/6 = 500, while the heights go from 900 to 600.
  const Case cases[] = {
      {"inside stays", {{10, 20, 100, 50}, {110, 20, 100, 50}}, {{10, 20, 100, 50}, {110, 20, 100, 50}}},
      {"left of the area moves right", {{-82, 0, 490, 390}, {408, 0, 490, 390}},
       {{0, 0, 490, 390}, {490, 0, 490, 390}}},
      {"past the right and bottom moves back", {{700, 500, 200, 200}, {900, 500, 200, 200}},
       {{600, 400, 200, 200}, {800, 400, 200, 200}}},
      // 1200 wide into 1000: every edge at 5/6 of its offset; 900 tall into 600.
      {"too large shrinks in proportion", {{-100, 0, 600, 900}, {500, 0, 600, 900}},
       {{0, 0, 500, 600}, {500, 0, 500, 600}}},
      {"a negative size counts as none", {{-5, -5, -20, 10}}, {{0, 0, 0, 10}}},
      {"no place", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitIntoArea(c.Places, 1000, 600), c.Expected) << c.Name;
}

struct StatusCase {
  const char* Name;
  bool Mil;
  // The snap steps and the cursor are in units of 1/10000 mil: 100000 is 10 mil, and 39370 is
  // close enough to 0.1 mm to be shown as that.
  std::int32_t SnapX, SnapY;
  TPoint Cursor;
  std::optional<TMeasureSpan> Measure;
  TStatusBarTexts Expected;
};

TEST(StatusBarTexts, ShowTheSnappedCursorTheGridAndTheMeasure) {
  // Snapping goes to the nearest grid point and not towards zero, so -160000 on a grid of 100000
  // becomes -200000, shown as -20mil. A measure shows its offsets without a sign and then the
  // straight distance: -3 and 4 mil give 3, 4 and 5.
  const StatusCase cases[] = {
      {"mil grid 10: 12.3456 mil shows 10", true, 100000, 100000, {123456, -160000}, std::nullopt,
       {"X: 10mil Y: -20mil", " Grids: X:  10mil  Y:  10mil", ""}},
      {"mm grid 0.1: 39370 units shows 0.1", false, 39370, 39370, {39370, 0}, std::nullopt,
       {"X: 0.1mm Y: 0mm", " Grids: X:  0.1mm  Y:  0.1mm", ""}},
      {"a grid of 0 leaves the position unsnapped", true, 0, -5, {123456, 7}, std::nullopt,
       {"X: 12.346mil Y: 0.001mil", " Grids: X:  0mil  Y:  0mil", ""}},
      {"the measure tool between its clicks", true, 10000, 10000, {0, 0}, TMeasureSpan{{0, 0}, {-30000, 40000}},
       {"X: 0mil Y: 0mil", " Grids: X:  1mil  Y:  1mil", "  X=3mil , Y=4mil , T=5mil"}},
  };
  for (const StatusCase& c : cases) {
    const TStatusBarTexts texts = BuildStatusBarTexts(c.Mil, c.SnapX, c.SnapY, c.Cursor, c.Measure);
    EXPECT_EQ(texts.Position, c.Expected.Position) << c.Name;
    EXPECT_EQ(texts.Grids, c.Expected.Grids) << c.Name;
    EXPECT_EQ(texts.Measure, c.Expected.Measure) << c.Name;
  }
  // Halves go to the even neighbour at the last shown decimal.
  EXPECT_EQ(FormatStatusNumber(0.0625L, 3), "0.062");
  // Both 0.0625 and 0.1875 are exact in binary, so they are true halves; here 0.187 and 0.188 are
  // equally near and the even last digit wins.
  EXPECT_EQ(FormatStatusNumber(0.1875L, 3), "0.188");
  // A negative number that rounds to zero loses its sign too.
  EXPECT_EQ(FormatStatusNumber(-0.0004L, 3), "0");
}

TEST(DocumentFiles, KindTestReadsExtensionThenAZeroByteInTheHead) {
  testing::TTempFolder folder;
  // Writes a file and hands back its path, so the table below creates its files while it is being
  // built. Binary mode keeps line ends and zero bytes as given.
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream((folder.Path / name).string(), std::ios::binary) << bytes;
    return (folder.Path / name).string();
  };
  // The zero lands on the first byte after the head that the test reads.
  std::string late(kKindTestBytes, 'a');
  late += '\0';
  // The length given to std::string keeps the zero bytes, where a plain literal would end at the
  // first one. The single zero in board.ASC would not pass as text, so bfkPads shows that the
  // extension is looked at first.
  const struct {
    const char* Name;
    std::string Path;
    TBoardFileKind Kind;
  } cases[] = {
      {"a native board", write("b.Brevan", std::string("\x0b.BRV\0\0", 7)), bfkNative},
      {"a text board", write("t.Pcb", "PCB FILE 4\r\n"), bfkForeignAscii},
      {"an empty file", write("e.Pcb", ""), bfkForeignAscii},
      {"a zero past the head is not looked at", write("late.Pcb", late), bfkForeignAscii},
      {"a .ASC name goes to PADS whatever it holds", write("board.ASC", std::string("\0", 1)), bfkPads},
      {"x.DXF goes to the drawing route", write("x.DXF", "0\nSECTION\n"), bfkDrawing},
      {"a missing file", (folder.Path / "none.Brevan").string(), bfkNone},
      {"an empty name", "", bfkNone},
      {"a folder", folder.Path.string(), bfkNone},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectFileKind(c.Path), c.Kind) << c.Name;
}

TEST(DocumentFiles, PathsFiltersAndComparisons) {
  EXPECT_EQ(SplitDocumentPath("/b/x.Brevan").Folder, "/b/");
  EXPECT_EQ(SplitDocumentPath("/b/x.Brevan").Name, "x.Brevan");
  EXPECT_EQ(SplitDocumentPath("x").Folder, "");
  EXPECT_EQ(NameWithoutExtension("Brevan1.Brevan"), "Brevan1");
  // The dot in the folder name is no extension, so the new one is added at the end and the folder
  // stays whole.
  EXPECT_EQ(ForceExtension("/a.b/x", ".Brevan"), "/a.b/x.Brevan");
  EXPECT_EQ(ForceExtension("/a/y.txt", ".Pcb"), "/a/y.Pcb");
  EXPECT_TRUE(SameDocumentPath("/C/B/X.Brevan", "/c/b/x.brevan"));
  EXPECT_FALSE(SameDocumentPathExact("/C/B/X.Brevan", "/c/b/x.brevan"));
  // The two names differ in character 256, past the 255 that are compared.
  EXPECT_TRUE(SameDocumentPathExact(std::string(255, 'a') + "1", std::string(255, 'a') + "2"));

  const std::vector<platform::FileFilterEntry> open = platform::SplitFileFilter(kOpenBoardFilter);
  ASSERT_EQ(open.size(), 7u);
  EXPECT_EQ(open[3], (platform::FileFilterEntry{"Protel 99SE Ascii File(*.Pcb)", "*.Pcb"}));
  EXPECT_EQ(open[6], (platform::FileFilterEntry{"All Files Format(*.*)", "*.*"}));
  const std::vector<platform::FileFilterEntry> save = platform::SplitFileFilter(kSaveBoardFilter);
  ASSERT_EQ(save.size(), 6u);
  EXPECT_EQ(save[0], (platform::FileFilterEntry{"Brevan binary  File(*.Brevan)", " *.Brevan"}));
  EXPECT_EQ(save[4], (platform::FileFilterEntry{"Cad  File(*.dxf)", " *.dxf"}));
  // Filter numbers start at 1: the dxf entry save[4] is number 5. The numbers 0 and 7 lie outside
  // the six entries and give no extension.
  const char* extensions[] = {"", ".Brevan", ".PcbDoc", ".PcbDoc", ".Pcb", ".dxf", ".asc", ""};
  for (int index = 0; index <= 7; ++index) EXPECT_EQ(SaveFilterExtension(index), extensions[index]) << index;
}

TEST(MainFormStatus, StartsEmptyAndKeepsWhatTheSettersWrite) {
  TMainFormStatus status;
  EXPECT_EQ(status.LibWidth, 0);
  EXPECT_EQ(status.PcbVisible, 0);
  EXPECT_EQ(status.FormHeight, 0);
  status.SetMessageHeight(120);
  status.SetMessageHeight(120);
  status.SetPcbVisible(1);
  EXPECT_EQ(status.MessageHeight, 120);
  EXPECT_EQ(status.PcbVisible, 1);

  TDockPanelStatus panes;
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(panes.GetVisible(slot), 1) << slot;
  panes.SetVisible(TDockPanelStatus::kBoardSlot, 0);
  // Slot 9 is outside the four slots; setting it must leave the library slot alone, and reading it
  // gives 0.
  panes.SetVisible(9, 0);
  EXPECT_EQ(panes.GetVisible(TDockPanelStatus::kBoardSlot), 0);
  EXPECT_EQ(panes.GetVisible(9), 0);
  EXPECT_EQ(panes.GetVisible(TDockPanelStatus::kLibrarySlot), 1);
}

}  // namespace
}  // namespace board
