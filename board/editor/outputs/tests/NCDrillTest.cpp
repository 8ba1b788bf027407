// The NC drill output: hole groups, coordinate digits, and the report and drill
// files of a small board against texts written by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "board/editor/outputs/NCDrillWriter.h"
#include "board/editor/outputs/tests/OutputBoardFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/nets/NetSystem.h"

namespace board {
namespace {

// Puts CR LF after each line, the last one included, as the expected files have it.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Binary mode keeps the CR LF pairs as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Returns a path that does not exist yet, so a test can see whether the writer makes the folder.
// The process number keeps test programs running at the same time apart.
std::filesystem::path FreshFolder(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(path);
  return path;
}

TEST(HoleGroup, HolesOncePerPositionSlotsAlwaysAndGettersBoundByTheArray) {
  THoleStyle round;
  round.HoleSize = 300000;
  THoleGroup holes(&round);
  holes.AddHole({5, 6});
  // The same position again adds nothing, while (6, 5) is a different hole, so the count is 2.
  holes.AddHole({5, 6});
  holes.AddHole({6, 5});
  EXPECT_EQ(holes.GetCount(), 2);
  TPoint p{-1, -1};
  EXPECT_TRUE(holes.GetHole(1, p));
  EXPECT_EQ(p, (TPoint{6, 5}));
  // Index 2 equals the count and is already out of range.
  EXPECT_FALSE(holes.GetHole(2, p));
  EXPECT_FALSE(holes.GetHole(-1, p));

  THoleStyle slotStyle;
  slotStyle.HoleSize = 200000;
  slotStyle.Kind = hkSlot;
  THoleGroup slots(&slotStyle);
  slots.AddSlot({0, 0}, 600000, 0);
  // Slots are not merged: this repeat of the first one counts, which makes three in all.
  slots.AddSlot({0, 0}, 600000, 0);
  slots.AddSlot({0, 0}, 600000, 900000);
  EXPECT_EQ(slots.GetCount(), 3);
  TPoint a{}, b{};
  ASSERT_TRUE(slots.GetSlot(0, a, b));
  // The ends are the centres of the rounded tips: a length of 600000 less the width of 200000
  // leaves 400000, half of it on each side of the middle.
  EXPECT_EQ(a, (TPoint{-200000, 0}));
  EXPECT_EQ(b, (TPoint{200000, 0}));
  ASSERT_TRUE(slots.GetSlot(2, a, b));
  // The angle 900000 is a quarter turn, so the slot stands along Y. Which end comes first is left
  // open, hence the absolute difference.
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(b.X, 0);
  EXPECT_EQ(std::abs(a.Y - b.Y), 400000);
  // Outside the array: failure, and the outputs as they were.
  const TPoint keepA = a, keepB = b;
  EXPECT_FALSE(slots.GetSlot(3, a, b));
  EXPECT_FALSE(slots.GetSlot(-1, a, b));
  EXPECT_EQ(a, keepA);
  EXPECT_EQ(b, keepB);

  // A group built without a style falls back to a round hole of size 0.
  THoleGroup fromNil(nullptr);
  EXPECT_EQ(fromNil.GetStyle().HoleSize, 0);
  EXPECT_EQ(fromNil.GetStyle().Kind, hkRound);
}

TEST(NCDrillSetUp, DefaultsAndDigits) {
  TNCDrillSetUp s;
  EXPECT_EQ(s.GetUnits(), 0);
  EXPECT_EQ(s.GetNumberFormat(), 0);
  EXPECT_EQ(s.GetZeroSuppression(), 0);
  EXPECT_EQ(s.GetOptimize(), 0);
  EXPECT_EQ(s.GetReference(), 0);
  // Inch formats have two digits before the point and three to five after it; millimetre formats
  // have four before and two to four after.
  const struct {
    std::uint8_t units, format, before, after;
  } rows[] = {{0, 0, 2, 3}, {0, 1, 2, 4}, {0, 2, 2, 5}, {1, 0, 4, 2}, {1, 1, 4, 3}, {1, 2, 4, 4}};
  for (const auto& r : rows) {
    s.SetUnits(r.units);
    s.SetNumberFormat(r.format);
    EXPECT_EQ(s.DigitsBefore(), r.before);
    EXPECT_EQ(s.DigitsAfter(), r.after);
  }
}

// The value is in board units, 10000000 to the inch, so one step of the inch 2:3 format is 10000
// units.
struct TCoordinateRow {
  const char* name;
  std::uint8_t units, format, zeros;
  std::int32_t value;
  const char* text;  // nullptr: refused
};

TEST(NCDrillWriter, CoordinateDigitsFromIntegerUnits) {
  // With zeros 0 all digits stay. With 1 the integer part loses its leading zeros but keeps at
  // least one digit, and the decimals stay whole: 0.5 inch is "0500". With 2 the integer part
  // stays whole and the decimals lose their trailing zeros: "005". Exact halves round to the even
  // step, so 5000 units give 0 and 15000 give 2. The range is checked after rounding: 999995000 is
  // 99999.5 steps, becomes 100000 and no longer fits five digits.
  const TCoordinateRow rows[] = {
      {"inch 2:3 half inch", 0, 0, 0, 5000000, "X00500"},
      {"inch 2:3 1.25", 0, 0, 0, 12500000, "X01250"},
      {"inch 2:3 leading suppressed", 0, 0, 1, 5000000, "X0500"},
      {"inch 2:3 leading suppressed 1.25", 0, 0, 1, 12500000, "X1250"},
      {"inch 2:3 trailing suppressed", 0, 0, 2, 5000000, "X005"},
      {"inch 2:3 trailing suppressed 1.25", 0, 0, 2, 12500000, "X0125"},
      {"inch 2:3 zero, trailing suppressed", 0, 0, 2, 0, "X00"},
      {"inch 2:3 zero, leading suppressed", 0, 0, 1, 0, "X0000"},
      {"inch 2:4", 0, 1, 0, 12345678, "X012346"},
      {"inch 2:5 one hundredth of a mil", 0, 2, 0, 100, "X0000001"},
      {"inch 2:3 half a step goes to even 0", 0, 0, 0, 5000, "X00000"},
      {"inch 2:3 one and a half steps go to even 2", 0, 0, 0, 15000, "X00002"},
      {"inch 2:3 just above half", 0, 0, 0, 5001, "X00001"},
      {"inch negative", 0, 0, 0, -5000000, "X-00500"},
      {"inch negative rounding to zero", 0, 0, 0, -4000, "X00000"},
      {"inch 99.999", 0, 0, 0, 999990000, "X99999"},
      {"inch 100 refused", 0, 0, 0, 1000000000, nullptr},
      {"inch rounding up to 100 refused", 0, 0, 0, 999995000, nullptr},
      {"inch -100 refused", 0, 0, 0, -1000000000, nullptr},
      {"mm 4:2 12.345 (board units 4860236)", 1, 0, 0, 4860236, "X001234"},
      {"mm 4:2 one board millimetre", 1, 0, 0, 393700, "X000100"},
      {"mm 4:3 one board millimetre", 1, 1, 0, 393700, "X0001000"},
      {"mm 4:4 one board millimetre", 1, 2, 0, 393700, "X00010000"},
      {"mm 4:4 leading suppressed", 1, 2, 1, 393700, "X10000"},
      {"mm 4:4 trailing suppressed", 1, 2, 2, 393700, "X0001"},
      {"mm 4:2 one inch", 1, 0, 0, 10000000, "X002540"},
      {"mm 4:2 the largest board coordinate", 1, 0, 0, 2147483647, "X545461"},
  };
  // A new set-up and writer for each row keep one row's format from reaching the next.
  for (const auto& r : rows) {
    TNCDrillSetUp s;
    s.SetUnits(r.units);
    s.SetNumberFormat(r.format);
    s.SetZeroSuppression(r.zeros);
    TWriteNCDrillFiles writer;
    // Only the set-up matters for coordinate text, so the nets, components and layer stack can be
    // null.
    writer.Begin(nullptr, nullptr, {0, 0}, "B.Brevan", nullptr, &s);
    std::string text = "unchanged";
    const bool ok = writer.CoordinateText('X', r.value, text);
    if (r.text == nullptr) {
      EXPECT_FALSE(ok) << r.name;
    } else {
      EXPECT_TRUE(ok) << r.name;
      EXPECT_EQ(text, r.text) << r.name;
    }
  }
}

// One section of hand-made tools, to show tool selection and the optimise option.
TEST(NCDrillWriter, ToolNumbersAndOptimisedLocations) {
  TNCDrillSetUp s;
  // With this option a coordinate equal to the previous one is left out: after X00500Y01000 the
  // next hole at the same X is just Y02000. A tool change starts afresh, so T10 begins with both X
  // and Y although its first hole is where T9 ended.
  s.SetOptimize(1);
  TWriteNCDrillFiles writer;
  writer.Begin(nullptr, nullptr, {0, 0}, "B.Brevan", nullptr, &s);
  THoleStyle style;
  style.HoleSize = 300000;
  style.StartLayer = 1;
  style.EndLayer = 48;
  style.ToolNumber = 9;
  THoleGroup nine(&style);
  for (std::int32_t y : {10000000, 20000000, 30000000}) nine.AddHole({5000000, y});
  // The style is changed after the first group was built from it. The expected text still gives T9
  // the size 0.03, so a group must keep the values it was given.
  style.ToolNumber = 10;
  style.HoleSize = 393700;
  THoleGroup ten(&style);
  ten.AddHole({5000000, 30000000});
  ten.AddHole({6000000, 30000000});
  // The section holds the addresses of the groups, so both must outlive it.
  TDrillSection section{{&nine, &ten}, "Round"};
  std::string text, error;
  ASSERT_TRUE(writer.DrillFileText(section, text, &error)) << error;
  // Tool numbers are plain in the header (T9) and have at least two digits in the body (T09). The
  // size is in inches and not cut to the 2:3 format: 393700 units are written as 0.03937.
  EXPECT_EQ(text, Lines({"M48", ";Layer_Color=15461320", ";FILE_FORMAT=2:3", "INCH,LZ", ";TYPE=PLATED",
                         "T9F00S00C0.03", "T10F00S00C0.03937", "%", "T09", "X00500Y01000", "Y02000", "Y03000",
                         "T10", "X00500Y03000", "X00600", "M30"}));
  // The document name loses its extension before the section name is added.
  EXPECT_EQ(writer.DrillFileName(section), "B_Round.Txt");
}

// A fixed time, so that the whole report can be compared as text.
const char* kStamp = "2026-12-14 10:00:00";

// Runs Begin, CollectHoles and FormTexts in that order and returns the texts by file name, without
// writing to disk. The extra key "order" lists the names in the order formed. On failure the map
// is empty and the reason goes to error when that is not null.
std::map<std::string, std::string> DrillTexts(TBrevanDatabase& db, const TNCDrillSetUp& setUp, TPoint origin,
                                              std::string* error = nullptr) {
  TWriteNCDrillFiles writer;
  writer.Begin(db.GetNetSystem().AllNets(), db.GetComponentSystem().AllComponents(), origin, db.GetDocumentName(),
               &db.GetLayerStack(), &setUp);
  writer.CollectHoles();
  std::vector<TDrillFileText> files;
  std::string detail;
  if (!writer.FormTexts(kStamp, files, &detail)) {
    if (error != nullptr) *error = detail;
    return {};
  }
  std::map<std::string, std::string> byName;
  std::string order;
  for (const auto& f : files) {
    byName[f.Name] = f.Bytes;
    order += f.Name + " ";
  }
  byName["order"] = order;
  return byName;
}

// The start of an inch 2:3 drill file. The tool lines passed in must already end in CR LF, since
// only the percent line is added after them.
std::string Header(std::string_view tools) {
  return Lines({"M48", ";Layer_Color=15461320", ";FILE_FORMAT=2:3", "INCH,LZ", ";TYPE=PLATED"}) + std::string(tools) +
         "%\r\n";
}

TEST(NCDrillWriter, BoardSectionsToolNumbersFilesAndReport) {
  auto db = testing::DrillBoard();
  TNCDrillSetUp absolute;
  // Reference 1 gives absolute coordinates; the default 0 measures from the origin passed to
  // Begin.
  absolute.SetReference(1);
  const auto files = DrillTexts(*db, absolute, {0, 0});
  // Six files and the "order" entry.
  ASSERT_EQ(files.size(), 7u);
  EXPECT_EQ(files.at("order"),
            "Board1.DRR Board1_Square.Txt Board1_Slot.Txt Board1_Round.Txt Board1_Round_1_2.Txt "
            "Board1_Round_3_4.Txt ");
  // The via on pad 1 of J1 shares its tool and its hole; tool numbers run through
  // round, slot, square, then the layer pairs in the order formed (3-4 first: the
  // tools are taken from the last collected).
  EXPECT_EQ(files.at("Board1_Round.Txt"),
            Header("T1F00S00C0.03\r\n") + Lines({"T01", "X01000Y00500", "X01500Y00500", "M30"}));
  // A slot is cut along a path between its two end centres, here from Y 480 to 520 mil. With the
  // 20 mil tool the opening is 60 mil long.
  EXPECT_EQ(files.at("Board1_Slot.Txt"),
            Header("T2F00S00C0.02\r\n") +
                Lines({"G90", "G05", "T02", "G00X01100Y00480", "M15", "G01X01100Y00520", "M16", "M17", "M30"}));
  EXPECT_EQ(files.at("Board1_Square.Txt"), Header("T3F00S00C0.04\r\n") + Lines({"T03", "X01200Y00500", "M30"}));
  EXPECT_EQ(files.at("Board1_Round_3_4.Txt"), Header("T4F00S00C0.01\r\n") + Lines({"T04", "X00400Y00400", "M30"}));
  EXPECT_EQ(files.at("Board1_Round_1_2.Txt"), Header("T5F00S00C0.01\r\n") + Lines({"T05", "X00300Y00300", "M30"}));

  const std::string rule(75, '-');
  // Builds the report block of a section with a single tool, so the total equals that tool's
  // count.
  auto block = [&](std::string_view pair, std::string_view file, std::string_view tool, std::string_view count) {
    return Lines({std::string("Layer Pair : ") + std::string(pair), std::string("ASCII File : ") + std::string(file),
                  "", "Tool         Hole Size          Hole Type          Hole Count", rule, tool, rule,
                  std::string("Totals                             ") + std::string(count), ""});
  };
  // The report follows the tool numbers T1 to T5. The file list above has another order, with
  // square before slot and round, and layers 1-2 before 3-4.
  EXPECT_EQ(files.at("Board1.DRR"),
            Lines({rule, "NCDrill File Report For: Board1   2026-12-14 10:00:00", rule, "", "", ""}) +
                block("TopLayer to BottomLayer", "Board1_Round.Txt", "T1        30mil (0.762mm)        Round        2",
                      "2") +
                block("TopLayer to BottomLayer", "Board1_Slot.Txt", "T2        20mil (0.508mm)        Slot        1",
                      "1") +
                block("TopLayer to BottomLayer", "Board1_Square.Txt",
                      "T3        40mil (1.016mm)        Square        1", "1") +
                block("MidLayer2 to MidLayer3", "Board1_Round_3_4.Txt",
                      "T4        10mil (0.254mm)        Round        1", "1") +
                block("TopLayer to MidLayer1", "Board1_Round_1_2.Txt",
                      "T5        10mil (0.254mm)        Round        1", "1"));
}

TEST(NCDrillWriter, RelativeOriginMillimetresAndSuppressedZeros) {
  auto db = testing::DrillBoard();
  TNCDrillSetUp s;  // relative to the origin
  s.SetUnits(1);
  s.SetZeroSuppression(2);
  // The origin is at (300, 300) mil, where the via between layers 1 and 2 stands, so that hole
  // comes out at zero.
  const auto files = DrillTexts(*db, s, {3000000, 3000000});
  const std::string header =
      Lines({"M48", ";Layer_Color=15461320", ";FILE_FORMAT=4:2", "METRIC,LZ", ";TYPE=PLATED", "T5F00S00C0.254", "%"});
  // Suppressing trailing zeros removes both decimals of the 4:2 format and leaves the four integer
  // digits, hence X0000 and not X0.
  EXPECT_EQ(files.at("Board1_Round_1_2.Txt"), header + Lines({"T05", "X0000Y0000", "M30"}));
  // (700, 200) mil from the origin: 17.78 mm and 5.08 mm.
  EXPECT_EQ(files.at("Board1_Round.Txt").substr(files.at("Board1_Round.Txt").find("T01\r\n")),
            Lines({"T01", "X001778Y000508", "X003048Y000508", "M30"}));
}

TEST(NCDrillWriter, AHoleOutsideTheFormatRefusesTheOutputAndNamesIt) {
  auto db = testing::DrillBoard();
  // X becomes 100 inches, while the 2:3 format ends at 99.999.
  db->GetComponentSystem().AllComponents()->GetComponent(1)->MoveTo({1000000000, 5000000});
  TNCDrillSetUp s;
  s.SetReference(1);
  const auto folder = FreshFolder("drill-refused");
  TWriteNCDrillFiles writer;
  std::string error;
  EXPECT_FALSE(writer.WriteFiles(db->GetNetSystem().AllNets(), db->GetComponentSystem().AllComponents(), {0, 0},
                                 "Board1.Brevan", folder.string(), &db->GetLayerStack(), &s, &error));
  EXPECT_NE(error.find("pad J1-3 of net GND"), std::string::npos) << error;
  EXPECT_NE(error.find("2:3"), std::string::npos) << error;
  // One hole that does not fit refuses the whole output, so neither the report nor a drill file
  // may be there.
  EXPECT_FALSE(std::filesystem::exists(folder / "Board1.DRR"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Board1_Square.Txt"));
  std::filesystem::remove_all(folder);
}

TEST(NCDrillWriter, WritesTheFilesLeavesTheBoardAndReportsWriteErrors) {
  auto db = testing::DrillBoard();
  // A byte copy of the board from before the run, to show that writing changes nothing in it.
  const std::string before = testing::BoardBytes(*db);
  TNCDrillSetUp s;
  s.SetReference(1);
  const auto folder = FreshFolder("drill-written");
  // Only the parent is made here; the output folder itself is left for WriteFiles to create.
  std::filesystem::create_directories(folder.parent_path());
  TWriteNCDrillFiles writer;
  std::string error;
  ASSERT_TRUE(writer.WriteFiles(db->GetNetSystem().AllNets(), db->GetComponentSystem().AllComponents(), {0, 0},
                                "Board1.Brevan", folder.string(), &db->GetLayerStack(), &s, &error))
      << error;
  EXPECT_EQ(testing::BoardBytes(*db), before);
  const auto expected = DrillTexts(*db, s, {0, 0});
  for (const auto& [name, bytes] : expected) {
    // "order" is not a file, and the report holds the time of writing, which differs from kStamp,
    // so only its existence is checked below.
    if (name == "order" || name == "Board1.DRR") continue;
    EXPECT_EQ(ReadFile(folder / name), bytes) << name;
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "Board1.DRR"));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 6u);  // no temporary file left behind

  // A folder that cannot be made (its parent is a file): the failure is reported.
  const auto blocker = folder / "plain-file";
  std::ofstream(blocker) << "x";
  TWriteNCDrillFiles failing;
  // Emptied so that the text checked below can only come from the failing call.
  error.clear();
  EXPECT_FALSE(failing.WriteFiles(db->GetNetSystem().AllNets(), nullptr, {0, 0}, "Board1.Brevan",
                                  (blocker / "out").string(), &db->GetLayerStack(), &s, &error));
  // The report is the first file in the output order, so it is the one named in the failure.
  EXPECT_NE(error.find("Board1.DRR"), std::string::npos) << error;
  std::filesystem::remove_all(folder);

  // Nothing drilled, or no set-up: no file and no failure.
  TBrevanDatabase empty;
  const auto none = FreshFolder("drill-none");
  TWriteNCDrillFiles quiet;
  EXPECT_TRUE(quiet.WriteFiles(empty.GetNetSystem().AllNets(), nullptr, {0, 0}, "E.Brevan", none.string(),
                               &empty.GetLayerStack(), &s, &error));
  // The board has holes here, but a null set-up still counts as nothing to do: the call succeeds.
  EXPECT_TRUE(quiet.WriteFiles(db->GetNetSystem().AllNets(), nullptr, {0, 0}, "E.Brevan", none.string(),
                               &db->GetLayerStack(), nullptr, &error));
  // Neither call may leave even an empty folder behind.
  EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
}  // namespace board
