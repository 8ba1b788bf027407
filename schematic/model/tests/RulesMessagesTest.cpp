// Compile messages (texts, location text, marker, list rows), the electrical rule
// levels and the designator annotation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "schematic/model/CompentsAnnotate.h"
#include "schematic/model/ErrorInfo.h"
#include "schematic/model/GridStack.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/RuleSystem.h"
#include "schematic/model/SheetEntry.h"
#include "SchTestView.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

// ---- messages ----

TEST(ErrorInfoTest, LocationTextRoundsInTheSheetUnit) {
  TPin pin;
  pin.GetDesignatorText().SetText("3");
  TErrorInfo m;
  m.Kind = TErrorInfo::kPin;
  // Kind tells Compose which of the object pointers to read, so the matching pointer has to be set
  // with it.
  m.Pin = &pin;
  m.SetLocation({30000, 20000});
  m.SetUnit(10000, 100);
  // Compose takes the message type first and the level second. Location and unit are set before
  // it, because the finished text ends with them: 30000 / 10000 gives 3.
  m.Compose(3, 2);
  EXPECT_EQ(m.GetText(), "This Pin 3 has different Name,Located on [3,2]");
  EXPECT_EQ(m.GetLevel(), 2);

  struct Case {
    std::int32_t unit, rounding, x, y;
    const char* text;
  };
  // The second number is the count of steps per unit. A coordinate is turned into steps, rounded
  // with halves going to the even step, and divided back: 12345 * 1000 / 10000 is 1234.5, which
  // becomes 1234 and prints as 1.234. Trailing zeros are dropped.
  const Case cases[] = {
      {10000, 1000, 12345, -5, ",Located on [1.234,0]"},      // 1234.5 -> 1234 (even), -0.5 -> 0
      {10000, 1000, 12355, 15, ",Located on [1.236,0.002]"},  // 1235.5 -> 1236, 1.5 -> 2
      {393700, 10000, 393700, 787400, ",Located on [1,2]"},   // mm
      {10000000, 1000000, 25000000, -5000000, ",Located on [2.5,-0.5]"},
      {0, 0, 30000, 20000, ",Located on [3,2]"},  // no unit: mil, never a division by zero
  };
  for (const Case& c : cases) {
    TErrorInfo e;
    e.SetUnit(c.unit, c.rounding);
    e.SetLocation({c.x, c.y});
    EXPECT_EQ(e.LocationText(), c.text) << c.unit << " " << c.x;
  }
}

TEST(ErrorInfoTest, EveryTextOfTheTable) {
  TBus bus;
  bus.SetNetName("D[0..7]");
  TWire wire;
  wire.SetNetName("CLK");
  TPin pin;
  pin.GetDesignatorText().SetText("7");
  TNetLabel label;
  label.SetNetName("A");
  TPort port;
  port.GetNameText().SetText("P1");
  TPowerPort power;
  power.GetNameText().SetText("GND[0..3]");
  TSheetEntry entry;
  entry.GetNameText().SetText("E1");
  // The entry has a name and a net name that differ, because the bus length message prints both
  // and a mix-up would show.
  entry.SetNetName("N5");

  struct Case {
    std::uint8_t kind;
    std::int32_t type;
    const char* text;
  };
  // The pairs are message kind and type. Some texts leave out the name even when the object has
  // one, and the spelling and spacing are compared exactly, so a change of wording has to be made
  // here too.
  const Case cases[] = {
      {1, 1, "This Bus is connected on Wire"},
      {1, 2, "This Bus D[0..7] is connected on Pin"},
      {1, 3, "This Bus D[0..7] is connected on PowerPort"},
      {1, 4, "This Bus D[0..7] is connected on NetName"},
      {1, 5, "This Bus D[0..7] has different BusName"},
      {1, 6, "This Bus have no BusName"},
      {3, 1, "This Component Duplicate Part"},
      {3, 2, "Two Pin have same Designator Name"},
      {3, 3, "This Component have Same Name with the other Component"},
      {3, 4, "This Component have Same Name with the other SheetSymbol"},
      {5, 1, "This PowerPort Name is nil"},
      {5, 2, "This PowerPort GND[0..3] is on different NetName"},
      {5, 3, "This PowerPort GND[0..3] is Bus Name"},
      {5, 4, "This PowerPort GND[0..3]Cannot be Placed on Bus"},
      {6, 1, "This Wire CLK has different Name"},
      {6, 2, "This Wire CLK is connected on BusName"},
      {6, 3, "This Wire CLK is connected on Bus"},
      {7, 1, "This NetLabel A is Floating"},
      {7, 2, "This NetLabel is nil"},
      {7, 3, "This NetLabel A is on different Name"},
      {41, 1, "This Port Name is nil"},
      {41, 2, "This Port P1 is on different Net/Bus Name"},
      {41, 3, "This Port P1 is Floating"},
      {42, 1, "Two SheetEntry have same EntryName"},
      {42, 2, "This SheetSymbol have Same Name with the other SheetSymbol"},
      {42, 3, "This SheetSymbol have Same Name with the other Component"},
      {42, 4, "This SheetSymbol have Same Name with the Document"},
      {43, 1, "This SheetEntry have not Net/Bus Name"},
      {43, 2, "This SheetEntry has no EntryName"},
      {43, 3, "This SheetEntry E1 is not Same Kind with the Net/Bus on the SheetEntry"},
      {43, 4, "This SheetEntry E1 has different Name"},
      {43, 5, "This SheetEntry E1 has different Bus Length with N5"},
      {44, 1, "This NoERC is Floating"},
      {46, 1, "This Pin have not NetName (pin 7)"},
      {46, 2, "This Pin 7 is connected on Bus"},
      {46, 3, "This Pin 7 has different Name"},
      {46, 4, "This Pin 7 is connected on BusName"},
  };
  for (const Case& c : cases) {
    TErrorInfo m;
    m.Kind = c.kind;
    // Every pointer is set in each round, so the kind alone decides whose name ends up in the
    // text.
    m.Bus = &bus;
    m.Wire = &wire;
    m.Pin = &pin;
    m.NetLabel = &label;
    m.Port = &port;
    m.PowerPort = &power;
    m.SheetEntry = &entry;
    m.SetUnit(10000, 1000);
    m.SetLocation({10000, 20000});
    m.Compose(c.type, 1);
    EXPECT_EQ(m.GetText(), std::string(c.text) + ",Located on [1,2]") << int(c.kind) << "/" << c.type;
  }

  // A kind or type outside the table leaves the text as it was, the level taken.
  TErrorInfo m;
  m.Kind = TErrorInfo::kNoERC;
  // This first text is the reference: the two calls after it use a type and a kind that the table
  // lacks, and must leave it standing.
  m.Compose(1, 1);
  const std::string before = m.GetText();
  // The level is taken even though the text is not, so after such a call the two can belong to
  // different messages.
  m.Compose(2, 3);
  EXPECT_EQ(m.GetText(), before);
  EXPECT_EQ(m.GetLevel(), 3);
  m.Kind = 2;
  m.Compose(1, 2);
  EXPECT_EQ(m.GetText(), before);
}

TEST(ErrorInfoTest, LevelNamesAndListRows) {
  EXPECT_EQ(LevelName(0), "No Report");
  EXPECT_EQ(LevelName(1), "Warning");
  EXPECT_EQ(LevelName(2), "Error");
  EXPECT_EQ(LevelName(3), "Fatal Error");
  EXPECT_EQ(LevelName(7), "7");  // never an index past the names
  EXPECT_EQ(LevelName(-1), "-1");

  std::vector<std::unique_ptr<TErrorInfo>> messages;
  // Level 3 has a name, while 9 has none and should show up in its row as a plain number.
  for (std::int32_t level : {3, 9}) {
    auto m = std::make_unique<TErrorInfo>();
    m->Kind = TErrorInfo::kNoERC;
    m->SetDocumentName("Sheet1.sch");
    // The size is read before the message is added, so the numbers run from 1.
    m->SetNumber(static_cast<std::int32_t>(messages.size()) + 1);
    m->Compose(1, level);
    messages.push_back(std::move(m));
  }
  messages[1]->SetNote("checked");
  std::vector<TMessageRow> rows;
  // Time and date are handed in as text, which keeps the rows independent of the clock.
  FillMessageRows(messages, rows, "12:00:01", "2026-01-02");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Caption, "Fatal Error");
  // The columns are document, source, text, time, date, number and note. The level is the caption
  // and not a column.
  EXPECT_EQ(rows[0].Columns, (std::vector<std::string>{"Sheet1.sch", "Compiler", messages[0]->GetText(), "12:00:01",
                                                       "2026-01-02", "1", ""}));
  EXPECT_EQ(rows[1].Caption, "9");
  EXPECT_EQ(rows[1].Columns.back(), "checked");
  // A row points at its message and does not own it, so the messages have to outlive the rows.
  EXPECT_EQ(rows[1].Message, messages[1].get());
}

// Adds nothing to the drawing fixture but a suite name of its own; canvas, view and log come from
// the base.
class MarkerTest : public schtest::SchDrawTest {};

TEST_F(MarkerTest, CircleInTheLevelColourOnlyWhenShown) {
  TERRWarn settings;
  settings.SetFatalColor(0x0000FF);
  settings.SetWarningColor(0x00FFFF);
  TErrorInfo m;
  // World (1000000, 0) is pixel (600, 500), and a circle of 20 pixels radius around it gives the
  // box 580 480 620 520 in the log.
  m.SetLocation({1000000, 0});
  m.Kind = TErrorInfo::kNoERC;
  m.Compose(1, 3);
  m.DrawMarker(canvas, view, settings);
  // The log writes colours as decimal numbers, so 0x0000FF appears as 255 and 0x00FFFF further
  // down as 65535.
  EXPECT_TRUE(schtest::HasInOrder(Log(), {"Pen 255 2 Solid Copy", "Ellipse 580 480 620 520"}));

  // The old circle has to leave the log first, or the check that nothing was drawn would find it.
  canvas.Clear();
  m.Compose(1, 1);  // warnings are hidden by default
  m.DrawMarker(canvas, view, settings);
  EXPECT_FALSE(schtest::HasLine(Log(), "Ellipse 580 480 620 520"));
  settings.SetWarningShown(1);
  m.DrawMarker(canvas, view, settings);
  EXPECT_TRUE(schtest::HasInOrder(Log(), {"Pen 65535 2 Solid Copy", "Ellipse 580 480 620 520"}));

  canvas.Clear();
  // Level 0 and the unknown level 5 have no marker at all, even with warnings switched on by now.
  m.Compose(1, 0);
  m.DrawMarker(canvas, view, settings);
  m.Compose(1, 5);
  m.DrawMarker(canvas, view, settings);
  EXPECT_FALSE(schtest::HasLine(Log(), "Ellipse 580 480 620 520"));
}

// ---- rules ----

TEST(RuleSystemTest, DefaultsNamesAndSetDefaults) {
  TRuleSystem rules;
  const std::vector<std::int32_t> components = {2, 3, 2, 1, 3, 2, 1};
  const std::vector<std::int32_t> buses = {2, 2, 2, 2, 3, 3, 1};
  const std::vector<std::int32_t> documents = {1, 1, 2, 3, 1, 0};
  const std::vector<std::int32_t> nets = {0, 0, 0, 1, 1, 1, 0, 0, 2, 0, 0, 0, 1, 1, 2, 3, 2, 1};
  // Rule fields count from 1 and the vectors from 0, hence the f - 1.
  for (std::int32_t f = 1; f <= 7; ++f) EXPECT_EQ(rules.Components().GetLevel(f), components[f - 1]) << f;
  for (std::int32_t f = 1; f <= 7; ++f) EXPECT_EQ(rules.Buses().GetLevel(f), buses[f - 1]) << f;
  for (std::int32_t f = 1; f <= 6; ++f) EXPECT_EQ(rules.Documents().GetLevel(f), documents[f - 1]) << f;
  for (std::int32_t f = 1; f <= 18; ++f) EXPECT_EQ(rules.Nets().GetLevel(f), nets[f - 1]) << f;
  for (std::int32_t f = 1; f <= 2; ++f) {
    EXPECT_EQ(rules.Parameters().GetLevel(f), 0);
    EXPECT_EQ(rules.Others().GetLevel(f), 0);
  }
  EXPECT_EQ(TBusesRule::RuleName(5), "Mismatched Bus\\Wire object on Wire\\Bus");
  EXPECT_EQ(TDocumentsRule::RuleName(4), "Multiple Top-Level Documents ");
  // The trailing blank belongs to the name. Names are compared as they stand, and a field past the
  // last one gives an empty string.
  EXPECT_EQ(TNetsRule::RuleName(1), "Adding hidden net to sheet ");
  EXPECT_EQ(TNetsRule::RuleName(2), "Adding Items form hidden net to net");
  EXPECT_EQ(TNetsRule::RuleName(18), "Floating Ports");
  EXPECT_EQ(TComponentsRule::RuleName(8), "");

  // Setters store any integer; SetDefaults restores the four groups only.
  rules.Nets().SetLevel(TNetsRule::kMultipleNames, 7);
  rules.Components().SetLevel(1, -4);
  rules.Parameters().SetLevel(1, 2);
  rules.Others().SetLevel(2, 3);
  // Both values differ from the defaults of their cells, which are 1 and 2. Reading 3 and 1 after
  // SetDefaults therefore proves that the matrix was left alone.
  rules.Matrix().SetLevel(TConnectionMatrixRule::kInputPin, TConnectionMatrixRule::kUnconnected, 3);
  rules.Matrix().SetLevel(TConnectionMatrixRule::kPowerPin, TConnectionMatrixRule::kOutputPin, 1);
  EXPECT_EQ(rules.Nets().GetLevel(9), 7);
  rules.SetDefaults();
  // Field 9 is the one set through kMultipleNames above, now back at its default.
  EXPECT_EQ(rules.Nets().GetLevel(9), 2);
  EXPECT_EQ(rules.Components().GetLevel(1), 2);
  EXPECT_EQ(rules.Parameters().GetLevel(1), 2);
  EXPECT_EQ(rules.Others().GetLevel(2), 3);
  EXPECT_EQ(rules.Matrix().GetLevel(16, 0), 3);
  EXPECT_EQ(rules.Matrix().GetLevel(14, 9), 1);
}

TEST(RuleSystemTest, MatrixDefaultsAndStoredOrder) {
  const TConnectionMatrixRule matrix;
  // Half a table is enough because a pair of kinds has one level whichever is named first. Row r
  // has r + 1 cells, from column 0 up to the diagonal.
  const std::vector<std::vector<int>> defaults = {
      {0},
      {1, 0},
      {1, 1, 0},
      {1, 1, 2, 2},
      {1, 1, 0, 0, 0},
      {0, 0, 1, 1, 1, 0},
      {1, 1, 2, 0, 1, 2, 0},
      {0, 0, 0, 0, 0, 0, 0, 0},
      {1, 1, 2, 2, 0, 1, 2, 0, 2},
      {0, 2, 2, 0, 1, 0, 0, 2, 2, 1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 1, 0, 2, 0, 1, 0, 0, 2, 2, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 1, 0, 2, 0, 1, 0, 0, 2, 2, 1, 0, 0, 0},
      {0, 1, 2, 2, 0, 1, 2, 0, 2, 2, 2, 2, 0, 2, 2},
      {0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0},
      {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (int r = 0; r < 17; ++r)
    for (int c = 0; c <= r; ++c) {
      EXPECT_EQ(matrix.GetLevel(r, c), defaults[r][c]) << r << "," << c;
      EXPECT_EQ(matrix.GetLevel(c, r), defaults[r][c]);  // one cell per pair
    }
  // Within a row, from the diagonal outwards: row 3 is stored 2, 2, 1, 1.
  const TConnectionRow* row3 = matrix.GetRow(3);
  ASSERT_NE(row3, nullptr);
  EXPECT_EQ(row3->GetFieldCount(), 4);
  EXPECT_EQ((std::vector<int>{row3->GetField(0), row3->GetField(1), row3->GetField(2), row3->GetField(3)}),
            (std::vector<int>{2, 2, 1, 1}));
  // GetStoredRow goes by position in the stored sequence while GetRow goes by kind index, and the
  // two differ: position 0 holds row 16. Anything that walks the stored rows depends on this
  // sequence.
  const std::vector<int> order = {16, 0, 1, 2, 3, 6, 8, 9, 4, 5, 7, 15, 14, 13, 10, 11, 12};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(matrix.GetStoredRow(i)->GetIndex(), order[i]);
  EXPECT_EQ(matrix.GetStoredRow(17), nullptr);
  // An index past the last kind reads as level 0 and not as a failure.
  EXPECT_EQ(matrix.GetLevel(17, 0), 0);
  EXPECT_EQ(TConnectionRow::KindName(16), "Input pin");
}

TEST(RuleSystemTest, ProjectFileLevelOrder) {
  TRuleSystem rules;
  // Give every level its own value, then read the stored order back.
  for (std::int32_t f = 1; f <= 7; ++f) rules.Components().SetLevel(f, 100 + f);
  for (std::int32_t f = 1; f <= 7; ++f) rules.Buses().SetLevel(f, 200 + f);
  for (std::int32_t f = 1; f <= 6; ++f) rules.Documents().SetLevel(f, 300 + f);
  for (std::int32_t f = 1; f <= 18; ++f) rules.Nets().SetLevel(f, 400 + f);
  const std::vector<std::int32_t> expected = {101, 102, 103, 104, 105, 106, 107, 201, 202, 203,
                                              204, 205, 206, 207, 301, 302, 303, 304, 305, 404,
                                              405, 406, 409, 413, 414, 415, 416, 417, 418};
  // The list has 29 levels. Document field 6 and net fields 1 to 3, 7, 8 and 10 to 12 are not in
  // it.
  EXPECT_EQ(rules.GetProjectFileLevels(), expected);

  TRuleSystem other;
  // A list of the wrong length is refused as a whole, and the first component level keeps its
  // default 2.
  EXPECT_FALSE(other.SetProjectFileLevels({1, 2, 3}));
  EXPECT_EQ(other.Components().GetLevel(1), 2);
  ASSERT_TRUE(other.SetProjectFileLevels(expected));
  EXPECT_EQ(other.GetProjectFileLevels(), expected);
  // Fields outside the list are not touched by reading it, so they still have their defaults.
  EXPECT_EQ(other.Documents().GetLevel(6), 0);  // not stored
  EXPECT_EQ(other.Nets().GetLevel(1), 0);
}

// ---- annotation ----

std::unique_ptr<TSchComponent> Comp(const char* designator, TPoint at, const char* reference = "RES",
                                    std::int32_t parts = 1, std::int32_t current = 1) {
  auto c = std::make_unique<TSchComponent>();
  // The parts come before SetCurrentPart because AddNewPart makes the new part the current one,
  // which would undo the choice.
  for (std::int32_t p = 0; p < parts; ++p) c->AddNewPart();
  c->SetPartCount(parts);
  c->SetCurrentPart(current);
  c->GetDesignatorText().SetText(designator);
  c->SetLibraryRef(reference);
  c->SetLocation(at);
  return c;
}

// The list keeps ownership. Annotate works on the objects through these pointers, so the new
// designators are read back from the same list.
std::vector<TSchComponent*> Ptrs(const std::vector<std::unique_ptr<TSchComponent>>& list) {
  std::vector<TSchComponent*> out;
  for (const auto& c : list) out.push_back(c.get());
  return out;
}

// Goes through the list in its own order, not by place on the sheet, so the string shows which
// component got which number.
std::string Designators(const std::vector<std::unique_ptr<TSchComponent>>& list, bool parts = false) {
  std::string out;
  for (const auto& c : list) {
    out += c->GetDesignatorText().GetText();
    if (parts) out += "/" + std::to_string(c->GetCurrentPartNo());
    out += " ";
  }
  return out;
}

TEST(AnnotateTest, RowsTakenAndRepeatedMarks) {
  std::vector<std::unique_ptr<TSchComponent>> rs;
  rs.push_back(Comp("R?", {3000000, 0}));
  rs.push_back(Comp(" R? ", {1000000, 0}));
  rs.push_back(Comp("R?", {2000000, 0}));
  // The last two arguments are the row tolerance and the first number. By x the order is second,
  // third, first, which gives R3 R1 R2 in list order, and the blanks around the second mark do not
  // matter.
  TCompentsAnnotate::Annotate(TCompentsAnnotate::kAcrossThenDown, Ptrs(rs), {}, 0, 1);
  EXPECT_EQ(Designators(rs), "R3 R1 R2 ");

  // The marks are put back first, since numbers are given to designators with a question mark.
  for (auto& r : rs) r->GetDesignatorText().SetText("R?");
  std::vector<std::unique_ptr<TSchComponent>> taken;
  taken.push_back(Comp("r1", {0, 0}));
  // The third list holds designators already in use. "r1" blocks R1 despite its case, so numbering
  // starts at R2, and the taken component itself is left alone.
  TCompentsAnnotate::Annotate(TCompentsAnnotate::kAcrossThenDown, Ptrs(rs), Ptrs(taken), 0, 1);
  EXPECT_EQ(Designators(rs), "R4 R2 R3 ");
  EXPECT_EQ(taken[0]->GetDesignatorText().GetText(), "r1");

  // y within the tolerance counts as one row, ordered by x; beyond it the top row first.
  std::vector<std::unique_ptr<TSchComponent>> row;
  row.push_back(Comp("C?", {2000000, 1000040}, "CAP"));
  row.push_back(Comp("C?", {1000000, 1000000}, "CAP"));
  row.push_back(Comp("C?", {0, 0}, "CAP"));
  row.push_back(Comp("C??", {0, 2000000}, "CAP"));
  TCompentsAnnotate::Annotate(TCompentsAnnotate::kAcrossThenDown, Ptrs(row), {}, 50, 1);
  EXPECT_EQ(Designators(row), "C3 C2 C4 C1 ");

  // The other orders on a 2 x 2 square (a at bottom left, b top left, c bottom right, d top right).
  const char* expected[] = {"R1 R2 R3 R4 ", "R2 R1 R4 R3 ", "R1 R3 R2 R4 ", "R3 R1 R4 R2 "};
  // Orders 0 and 1 go column by column from the left, upwards and downwards; 2 and 3 go row by row
  // from the left, bottom row first and top row first. Annotating overwrites the marks, so each
  // order gets a new square.
  for (std::int32_t order = 0; order < 4; ++order) {
    std::vector<std::unique_ptr<TSchComponent>> sq;
    sq.push_back(Comp("R?", {0, 0}));
    sq.push_back(Comp("R?", {0, 1000000}));
    sq.push_back(Comp("R?", {1000000, 0}));
    sq.push_back(Comp("R?", {1000000, 1000000}));
    TCompentsAnnotate::Annotate(order, Ptrs(sq), {}, 0, 1);
    EXPECT_EQ(Designators(sq), expected[order]) << TCompentsAnnotate::OrderName(order);
  }
}

TEST(AnnotateTest, MultiPartAndLibraryReferences) {
  // Five gates of a quad part: U1 parts 1..4, then U2 part 1.
  std::vector<std::unique_ptr<TSchComponent>> gates;
  for (int i = 0; i < 5; ++i) gates.push_back(Comp("U?", {i * 1000000, 0}, "7400", 4, 1));
  // The components start on part 1, and the part number is assigned together with the designator.
  // Four parts fill U1, so the fifth gate opens U2.
  TCompentsAnnotate::Annotate(TCompentsAnnotate::kAcrossThenDown, Ptrs(gates), {}, 0, 1);
  EXPECT_EQ(Designators(gates, true), "U1/1 U1/2 U1/3 U1/4 U2/1 ");

  // Two library references in one prefix group: the second starts one higher, and
  // the part counter goes on from where the first reference stopped.
  std::vector<std::unique_ptr<TSchComponent>> mixed;
  mixed.push_back(Comp("U?", {0, 0}, "7400", 4, 1));
  mixed.push_back(Comp("U?", {1000000, 0}, "7400", 4, 1));
  mixed.push_back(Comp("U?", {2000000, 0}, "7404", 6, 1));
  mixed.push_back(Comp("U?", {3000000, 0}, "7404", 6, 1));
  TCompentsAnnotate::Annotate(TCompentsAnnotate::kAcrossThenDown, Ptrs(mixed), {}, 0, 1);
  EXPECT_EQ(Designators(mixed, true), "U1/1 U1/2 U2/1 U2/3 ");
  // The second 7404 found U2 part 1 taken: p went on from 2 (left by the 7400s) to 3.

  std::vector<std::unique_ptr<TSchComponent>> refs;
  refs.push_back(Comp("R?", {0, 0}, "A"));
  refs.push_back(Comp("R?", {1000000, 0}, "B"));
  refs.push_back(Comp("R?", {2000000, 0}, "A"));
  // Numbering starts at 5 and finishes one library reference before the next: the two A parts get
  // R5 and R6, and B, though it lies between them, gets R7.
  TCompentsAnnotate::Annotate(TCompentsAnnotate::kAcrossThenDown, Ptrs(refs), {}, 0, 5);
  EXPECT_EQ(Designators(refs), "R5 R7 R6 ");
}

}  // namespace
}  // namespace schematic
