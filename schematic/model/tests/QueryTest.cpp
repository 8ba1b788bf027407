/*
 * Runs queries against a sheet filled in memory: text search, the next free designator, filling a
 * sheet symbol from ports, and the search for a point to snap to. Objects are added first and get
 * ids from 1 in that order, which is how the results name them. Results come back through a result
 * list or reference arguments, and some of these also steer the call, so they are reset between
 * calls where the test needs a fresh search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/model/FoundText.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

using schtest::MakeComponent;
using schtest::MakeLine;

// The local component is gone at the end of each turn, so the sheet has to hold its own copy. The
// comment text is shared by the whole batch.
void AddDesignated(TToldanDataBase& sheet, std::initializer_list<const char*> designators,
                   const char* comment = "") {
  for (const char* designator : designators) {
    auto component = MakeComponent({{0, 0}});
    component->GetDesignatorText().SetText(designator);
    component->GetCommentText().SetText(comment);
    sheet.AddComponent(component.get());
  }
}

// Keeps the order in which the objects were found, so a comparison checks order and doubles as
// well as membership.
std::vector<std::int32_t> Ids(const TFindTextsys& results, std::uint8_t kind) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < results.GetCount(); ++i)
    if (results.GetItem(i)->Kind == kind) ids.push_back(results.GetItem(i)->ObjectId);
  return ids;
}

TEST(QueryTest, TextSearch) {
  TToldanDataBase sheet;
  AddDesignated(sheet, {"R1", "R10", " R1 ", "C1"}, "r1 too");
  // The fourth component loses the shared comment, which contains "r1". Without this it would be
  // found through that text, as "C1" alone does not match.
  sheet.GetComponent(3)->GetCommentText().SetText("other");
  for (const char* name : {"clk", "CLK1"}) {
    TNetLabel label;
    label.SetNetName(name);
    sheet.AddNetLabel(&label);
  }
  sheet.GetComponent(2)->SetVisible(0);
  TFindTextsys results;
  // The first three match in designator and comment, yet give one record each. The 4 comes back as
  // document index, while the secondary number stays 0 for a component.
  sheet.FindText("r1", 0, results, 4, 9);
  EXPECT_EQ(Ids(results, 3), (std::vector<std::int32_t>{1, 2, 3})) << "one record per component";
  EXPECT_EQ(results.GetItem(0)->DocumentIndex, 4);
  EXPECT_EQ(results.GetItem(0)->SecondaryNo, 0);
  EXPECT_EQ(sheet.GetComponent(2)->GetVisible(), 1) << "a found object is made visible";
  results.Clear();
  // Whole-text search ignores case, so "clk" is found and "CLK1" is not.
  sheet.FindText("CLK", 1, results, 0, 0);
  EXPECT_EQ(Ids(results, 7), (std::vector<std::int32_t>{1}));
  results.Clear();
  sheet.FindText(" r1 ", 1, results, 0, 0);
  EXPECT_EQ(Ids(results, 3), (std::vector<std::int32_t>{1, 3})) << "blanks trimmed on both sides";
}

TEST(QueryTest, NextFreeDesignator) {
  struct Case {
    std::initializer_list<const char*> sheet;
    const char* designator;
    std::int32_t step;
    const char* expected;
  };
  // Numbers are tried from 1 in the given step until one is free: with step 2, R1, R3 and R5 are
  // taken and R7 is next, passing over R2. Case is ignored, so u1 blocks U1, and a bare number has
  // an empty prefix. A "?" or a step of 0 gives the designator back unchanged.
  const Case cases[] = {
      {{"U1", "U2", "U3"}, "U3", 1, "U4"},
      {{"U1", "U3"}, "U3", 1, "U2"},
      {{"U1", "U3"}, "U?", 1, "U?"},
      {{"U1", "U2"}, "U3", 1, "U3"},
      {{"R1", "R3", "R5"}, "R5", 2, "R7"},
      {{"u1", "U2"}, "U1", 1, "U3"},
      {{"12", "1"}, "12", 1, "2"},
      {{"R1"}, "R1", 0, "R1"},
  };
  for (const Case& c : cases) {
    TToldanDataBase sheet;
    AddDesignated(sheet, c.sheet);
    EXPECT_EQ(sheet.NextFreeDesignator(c.designator, c.step), c.expected) << c.designator << " step " << c.step;
  }
}

TEST(QueryTest, SheetSymbolFromPorts) {
  TToldanDataBase sheet;
  sheet.SetFileName("Sub.Toldan");
  for (auto [name, io] : {std::pair{"IN1", 2}, std::pair{"OUT1", 1}, std::pair{"IO1", 3}}) {
    TPort port;
    port.GetNameText().SetText(name);
    port.SetIOType(static_cast<std::uint8_t>(io));
    sheet.AddPort(&port);
  }
  TSheetSymbol symbol;
  symbol.SetLocation({0, 10000000});
  symbol.SetBottomRight({5000000, 9000000});
  TSheetEntry entry;
  sheet.FillSheetSymbolFromPorts(symbol, entry);
  EXPECT_EQ(symbol.GetFileNameText().GetText(), "Sub.Toldan");
  ASSERT_EQ(symbol.GetEntryCount(), 3);
  struct Want {
    const char* name;
    std::uint8_t side;
    TPoint at;
  };
  // IO type 1 goes to the right side, 2 and 3 to the left. Each side counts its own rows, 800000
  // apart from the top at 10000000: IN1 and OUT1 share 9200000, and IO1 is second on the left at
  // 8400000.
  const Want want[] = {{"IN1", 0, {0, 9200000}}, {"OUT1", 1, {5000000, 9200000}}, {"IO1", 0, {0, 8400000}}};
  for (int i = 0; i < 3; ++i) {
    const TSheetEntry& e = *symbol.GetEntry(i);
    EXPECT_EQ(e.GetNameText().GetText(), want[i].name);
    EXPECT_EQ(e.GetSide(), want[i].side) << want[i].name;
    EXPECT_EQ(e.GetLocation(), want[i].at) << want[i].name;
    EXPECT_EQ(e.GetId(), i + 1);
  }
  EXPECT_LE(symbol.GetBottomRight().Y, 8400000 - 600000) << "the symbol grew to hold its entries";
}

TEST(QueryTest, HotSpotSkipsTheExcludedWireAndReportsEntriesAsPins) {
  TToldanDataBase sheet;
  sheet.AddWire(MakeLine({{0, 0}, {2000000, 0}}).get());
  sheet.AddWire(MakeLine({{0, 100000}, {2000000, 100000}}).get());
  std::uint8_t found = 0;
  TPoint snapped{0, 0};
  std::int32_t objectId = 0, subId = 0;
  std::uint8_t code = 0;
  // The fourth argument is the id of the wire to leave out, here the one the point lies on, and -1
  // leaves out none.
  sheet.FindHotSpot({1000000, 0}, found, snapped, 1, 0, 6, objectId, subId, code);
  EXPECT_TRUE(found == 0 || objectId != 1) << "the excluded wire is never snapped to";
  // The flag must be cleared before a new search, since a 1 on entry makes the call skip it.
  found = 0;
  sheet.FindHotSpot({1000000, 0}, found, snapped, -1, 0, 6, objectId, subId, code);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(objectId, 1);
  EXPECT_EQ(code, 47);

  TSheetSymbol symbol;
  symbol.SetLocation({5000000, 5000000});
  symbol.SetWidth(2000000);
  symbol.SetHeight(2000000);
  TSheetEntry entry;
  // The entry lies halfway down the left edge of a symbol that runs from y 5000000 to 3000000. It
  // is reported with its own id as sub id and code 46, where a wire gives 47.
  entry.SetLocation({5000000, 4000000});
  symbol.AddEntryCopy(&entry);
  sheet.AddSheetSymbol(&symbol);
  found = 0;
  sheet.FindHotSpot({5000000, 4000000}, found, snapped, -1, 0, 6, objectId, subId, code);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(code, 46);
  EXPECT_EQ(subId, 1);
  const TPoint kept = snapped;
  sheet.FindHotSpot({1, 1}, found, snapped, -1, 0, 6, objectId, subId, code);
  EXPECT_EQ(snapped, (TPoint{1, 1})) << "found 1 only copies the point";
  (void)kept;
}

}  // namespace
}  // namespace schematic
