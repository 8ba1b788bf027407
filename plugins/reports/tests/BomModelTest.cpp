// The row model, the grouping pass, the column catalogue and the lengths.

#include <gtest/gtest.h>

#include "plugins/reports/BomCell.h"
#include "plugins/reports/ReportListView.h"
#include "plugins/reports/tests/ReportsFixtures.h"

namespace reports {
namespace {

using testing::PlainComponents;
using testing::PlainPart;

// Exercises the bill of materials model on plain values, with no board or schematic behind it. The
// grouping tests build rows from PlainPart values, pass them through GroupRows and read four cells
// of each row back into this struct, whose default equality lets a whole table be compared at
// once. The catalogue tests watch the four parallel lists of TReportListView, which share one
// index per column and must grow together.
struct Shown {
  std::string Designator;
  std::string Quantity;
  std::string FootPrint;
  std::string Comment;
  bool operator==(const Shown&) const = default;
};

// Keeps the order of the groups, so a comparison with an expected table checks the sorting as well
// as the contents.
std::vector<Shown> Rows(const TBomCellSys& rows) {
  std::vector<Shown> out;
  for (const auto& row : rows.Groups)
    out.push_back({row->TextOf("Designator"), row->TextOf("Quantity"), row->TextOf("FootPrint"),
                   row->TextOf("Comment")});
  return out;
}

TEST(BomCell, ShownTextListsDistinctValuesAndQuantityCountsThem) {
  TBomCell cell;
  cell.Name = "Comment";
  // The empty value and the second 10k leave no trace in the text, and the rest stay in order of
  // arrival: 10k,4k7.
  for (const char* value : {"10k", "", "4k7", "10k"}) cell.AddValue(value);
  EXPECT_EQ(cell.GetText(), "10k,4k7");
  TBomCell quantity;
  quantity.Name = "Quantity";
  // The name Quantity switches the cell to counting. Empty and repeated values count too, so three
  // calls give 3.
  for (const char* value : {"x", "", "x"}) quantity.AddValue(value);
  EXPECT_EQ(quantity.GetText(), "3");
  EXPECT_EQ(TBomCell().GetText(), "");
  TBomCell cased;
  cased.Name = "Comment";
  // Values that differ only in case are distinct here, unlike designators in the sort order or
  // names in the catalogue.
  for (const char* value : {"a", "A", "a"}) cased.AddValue(value);
  EXPECT_EQ(cased.GetText(), "a,A");
}

TEST(BomCell, LookupsOutsideTheRangeGiveNothing) {
  TBomCellGroup row;
  row.AddCell(1, "Comment", "x");
  // The cell's number is 1 but its index is 0, so index 1 is already past the end.
  EXPECT_EQ(row.GetCell(1), nullptr);
  EXPECT_EQ(row.GetCell(-1), nullptr);
  EXPECT_EQ(row.FindCell("comment"), nullptr);  // names are exact
  row.AddValueTo("Nowhere", "y");                // dropped
  EXPECT_EQ(row.GetCellCount(), 1);
  TBomCellSys rows;
  EXPECT_EQ(rows.GetGroup(0), nullptr);
}

TEST(BomGrouping, TableOfGroupColumns) {
  const std::vector<PlainPart> three = {{"R1", "10k", "0805"}, {"R2", "10k", "0603"}, {"R3", "4k7", "0805"}};
  struct Case {
    const char* Name;
    std::vector<PlainPart> Parts;
    std::vector<std::string> Groups;
    std::vector<Shown> Expected;
  };
  // Rows come out in designator text order, so R10 stands between R1 and R2. A column that is not
  // grouped on collects its distinct values: by Comment, R1 and R2 share 10k and show 0805,0603.
  // Adding FootPrint as a second column splits them again. Capacitance holds the same filler text
  // in each row, so all three parts merge.
  const std::vector<Case> cases = {
      {"no group: own rows in designator text order",
       {{"R2", "a", "x"}, {"R10", "a", "x"}, {"C1", "a", "x"}, {"R1", "a", "x"}},
       {},
       {{"C1", "1", "x", "a"}, {"R1", "1", "x", "a"}, {"R10", "1", "x", "a"}, {"R2", "1", "x", "a"}}},
      {"by Comment", three, {"Comment"}, {{"R1,R2", "2", "0805,0603", "10k"}, {"R3", "1", "0805", "4k7"}}},
      {"by Comment then FootPrint",
       three,
       {"Comment", "FootPrint"},
       {{"R1", "1", "0805", "10k"}, {"R2", "1", "0603", "10k"}, {"R3", "1", "0805", "4k7"}}},
      {"by FootPrint then Comment",
       {{"R1", "10k", "0805"}, {"R2", "10k", "0603"}, {"R3", "10k", "0805"}, {"R4", "4k7", "0805"}},
       {"FootPrint", "Comment"},
       {{"R1,R3", "2", "0805", "10k"}, {"R2", "1", "0603", "10k"}, {"R4", "1", "0805", "4k7"}}},
      {"a column of No Proterty merges all", three, {"Capacitance"}, {{"R1,R2,R3", "3", "0805,0603", "10k,4k7"}}},
      {"lower case sorts with upper", {{"r2", "a", "x"}, {"R1", "b", "x"}}, {}, {{"R1", "1", "x", "b"}, {"r2", "1", "x", "a"}}},
  };
  for (const Case& c : cases) {
    TBomCellSys rows;
    // The component source is a temporary that is gone after this statement, so the rows must hold
    // their own copies of the texts.
    rows.Build(PlainComponents(c.Parts));
    GroupRows(rows, c.Groups);
    EXPECT_EQ(Rows(rows), c.Expected) << c.Name;
  }
}

TEST(BomGrouping, TenThousandRowsGroupInOnePass) {
  std::vector<PlainPart> parts;
  // i % 7 yields seven comments, hence seven rows: four with quantity 1429 and three with 1428,
  // together 10000.
  for (int i = 0; i < 10000; ++i) parts.push_back({"R" + std::to_string(i), std::to_string(i % 7), "0805"});
  TBomCellSys rows;
  rows.Build(PlainComponents(parts));
  GroupRows(rows, {"Comment"});
  ASSERT_EQ(rows.GetCount(), 7);
  int total = 0;
  for (const auto& row : rows.Groups) total += std::stoi(row->TextOf("Quantity"));
  EXPECT_EQ(total, 10000);
}

TEST(BomCatalogue, FixedNamesAndDefaultShownColumns) {
  TReportListView view;
  // Entry 0 has an empty name and the 63 named columns follow, so column numbers start at 1.
  ASSERT_EQ(view.GetColumnCount(), 64);
  EXPECT_EQ(view.GetColumnName(0), "");
  EXPECT_EQ(view.GetColumnName(1), "Capacitance");
  EXPECT_EQ(view.GetColumnName(63), "Voltage-Rated");
  EXPECT_EQ(view.GetColumnName(64), "");
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < view.ColumnChecked.size(); ++i)
    if (view.ColumnChecked[i]) shown.push_back(view.ColumnNames[i]);
  EXPECT_EQ(shown, (std::vector<std::string>{"Designator", "FootPrint", "LibRef", "Quantity"}));
  EXPECT_TRUE(std::all_of(view.GroupNames.begin(), view.GroupNames.end(), [](const auto& n) { return n.empty(); }));
}

// Only names present when a call begins are compared, without regard to case.
TEST(BomCatalogue, AddNamesAppendsNewParameterNames) {
  struct Case {
    const char* Name;
    // Each inner list is passed to one AddNames call, because the result depends on how the names
    // are spread over calls.
    std::vector<std::vector<std::string>> Calls;
    std::vector<std::string> Appended;
  };
  const std::vector<Case> cases = {
      {"a fixed name in other case adds nothing", {{"comment", "FOOTPRINT"}}, {}},
      {"reporting twice adds once", {{"Value", "Tol"}, {"value", "Tol", "Pkg"}}, {"Value", "Tol", "Pkg"}},
      {"a name twice in one list is appended twice", {{"Value", "VALUE"}}, {"Value", "VALUE"}},
      {"a later call finds it", {{"Value", "Value"}, {"VALUE"}}, {"Value", "Value"}},
      {"an empty list", {{}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TReportListView view;
    view.ColumnChecked[6] = true;  // a choice of the dialog stays
    for (const auto& names : c.Calls) view.AddNames(&names);
    // A null list must add nothing; the comparison below would show an extra name.
    view.AddNames(nullptr);
    const std::vector<std::string> appended(view.ColumnNames.begin() + 64, view.ColumnNames.end());
    EXPECT_EQ(appended, c.Appended);
    const std::size_t n = view.ColumnNames.size();
    // Equal lengths are asserted first, since the loop below uses one index for all four lists.
    ASSERT_EQ(view.ColumnChecked.size(), n);
    ASSERT_EQ(view.GroupNames.size(), n);
    ASSERT_EQ(view.GroupChecked.size(), n);
    for (std::size_t i = 64; i < n; ++i)
      EXPECT_TRUE(!view.ColumnChecked[i] && view.GroupNames[i].empty() && !view.GroupChecked[i]) << i;
    EXPECT_TRUE(view.ColumnChecked[6]);
  }
}

TEST(BomLengths, RoundedInTheShortestForm) {
  // At 10000 units per mil this is 1234.5678, rounded to three decimals.
  EXPECT_EQ(LengthMilText(12345678), "1234.568");
  // A millimetre counts as 39.37 mil, or 393700 units: 12345678 / 393700 = 31.35809, which rounds
  // to 31.3581 at four decimals. A factor of 0.0254 mm per mil would give 31.3580 and fail here.
  EXPECT_EQ(LengthMmText(12345678), "31.3581");
  // Trailing zeros and the decimal point are dropped: 100, not 100.000.
  EXPECT_EQ(LengthMilText(1000000), "100");
  EXPECT_EQ(LengthMmText(1000000), "2.54");
  EXPECT_EQ(LengthMilText(-500000), "-50");
}

}  // namespace
}  // namespace reports
