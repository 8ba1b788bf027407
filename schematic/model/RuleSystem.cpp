/*
 * Supplies the rule texts, the default levels and the lookups behind the report levels. The tables
 * are indexed by field number, and a group's names and defaults must keep the same order. The
 * matrix stores a pair of kinds once, in the row of the higher index, and turns a column into a
 * stored field by counting back from the diagonal. For the project file, one table of group and
 * field pairs drives both reading and writing, so the two directions share one order. Fields left
 * out of that table keep their levels when a file's levels are taken in.
 */
#include "schematic/model/RuleSystem.h"

#include <array>
#include <algorithm>

namespace schematic {

namespace {

// N comes from the table, so the range check follows a table that grows. Fields count from 1:
// field 7 of a seven-name table reads entry 6, while 0 and 8 give an empty view. The views refer
// to string literals and stay valid for the whole run.
template <std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, std::int32_t field) {
  return field >= 1 && field <= static_cast<std::int32_t>(N) ? names[field - 1] : std::string_view();
}

constexpr std::array<std::string_view, 7> kComponentNames = {
    "Component containing duplicate sub-parts", "Component with duplicate pins",
    "Sheet Symbol with duplicate entries",      "Duplicate Component Footprint",
    "Duplicate Part Designators",               "Duplicate Designators With Sheet Symbol",
    "Mismatched hidden pin connections"};
// Entry i is the level of field i + 1, in the order of the names above: the fourth, 1, makes a
// duplicate footprint a warning.
constexpr std::array<std::int32_t, 7> kComponentDefaults = {2, 3, 2, 1, 3, 2, 1};

// The doubled backslashes are C++ escapes; the text itself holds one in each place.
constexpr std::array<std::string_view, 7> kBusNames = {
    "Bus indices out of range",          "Bus range syntax errors",
    "Illegal bus definitions",           "Mismatched bus label ordering",
    "Mismatched Bus\\Wire object on Wire\\Bus", "Mismatched electrical types on bus",
    "Missing generic and numeric bus labeling"};
constexpr std::array<std::int32_t, 7> kBusDefaults = {2, 2, 2, 2, 3, 3, 1};

// Three of these texts end in a space that belongs to them, so a comparison by text has to include
// it.
constexpr std::array<std::string_view, 6> kDocumentNames = {
    "Duplicate sheet numbers",      "Missing child sheet for sheet symbol",   "Duplicate Sheet Symbol Names",
    "Multiple Top-Level Documents ", "Sheet Entry not linked to child sheet ", "Unique Identifiers Error "};
constexpr std::array<std::int32_t, 6> kDocumentDefaults = {1, 1, 2, 3, 1, 0};

constexpr std::array<std::string_view, 18> kNetNames = {
    "Adding hidden net to sheet ",        "Adding Items form hidden net to net",
    "Duplicate Nets",                     "Floating net labels",
    "Floating Errors",                    "Floating power objects",
    "Nets Containing floating input pins", "Nets Containing multiple similar objects",
    "Nets with multiple names",           "Nets with no driving source",
    "Nets with only one pin",             "Unconnected wires",
    "Unconnected Pin",                    "Unconnected SheetEntry",
    "Bus Label on Pin",                   "PowerPort with Bus Name",
    "Bus Label on Wire",                  "Floating Ports"};
// Field 16, the power port with a bus name, is the one net rule that starts as a fatal error.
constexpr std::array<std::int32_t, 18> kNetDefaults = {0, 0, 0, 1, 1, 1, 0, 0, 2, 0, 0, 0, 1, 1, 2, 3, 2, 1};

// The parameters and others groups have no default table; their levels start at 0 from the zeroed
// array in TRuleGroup.
constexpr std::array<std::string_view, 2> kParameterNames = {"Same parameter containing different value",
                                                             "Same Parameter containing different types"};
constexpr std::array<std::string_view, 2> kOtherNames = {"Object not completely within sheet boundaries",
                                                         "Off-grid object"};

// Counted from 0, unlike the rule names, in the order of the kind enumeration and of the matrix
// rows. A new kind has to take the same place in all three.
constexpr std::array<std::string_view, 17> kKindNames = {
    "Unconnected",     "Unspecified sheet entry", "Bidirectional sheet entry", "Output sheet entry",
    "Input sheet entry", "Unspecified port",      "Bidirectional port",        "Output port",
    "Input port",      "Power pin",               "Open emitter pin",          "HiZ pin",
    "Passive pin",     "Open collector pin",      "Output pin",                "IO pin",
    "Input pin"};

// The default matrix, row r holding columns 0..r.
constexpr std::array<std::array<std::int8_t, 17>, 17> kMatrixDefaults = {{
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
}};

// The order in which the matrix object holds its rows.
constexpr std::array<std::int32_t, 17> kStoredRowOrder = {16, 0, 1, 2, 3, 6, 8, 9, 4, 5, 7, 15, 14, 13, 10, 11, 12};

}  // namespace

std::string_view TComponentsRule::RuleName(std::int32_t field) { return NameOf(kComponentNames, field); }
void TComponentsRule::SetDefaults() { Levels = kComponentDefaults; }
std::string_view TBusesRule::RuleName(std::int32_t field) { return NameOf(kBusNames, field); }
void TBusesRule::SetDefaults() { Levels = kBusDefaults; }
std::string_view TDocumentsRule::RuleName(std::int32_t field) { return NameOf(kDocumentNames, field); }
void TDocumentsRule::SetDefaults() { Levels = kDocumentDefaults; }
std::string_view TNetsRule::RuleName(std::int32_t field) { return NameOf(kNetNames, field); }
void TNetsRule::SetDefaults() { Levels = kNetDefaults; }
std::string_view TParametersRule::RuleName(std::int32_t field) { return NameOf(kParameterNames, field); }
std::string_view TOthersRule::RuleName(std::int32_t field) { return NameOf(kOtherNames, field); }

// The fields get their size before SetDefaults runs, because SetField drops a write past the end.
TConnectionRow::TConnectionRow(std::int32_t index) : Index(index), Fields(static_cast<std::size_t>(index) + 1, 0) {
  SetDefaults();
}

std::int32_t TConnectionRow::GetField(std::int32_t field) const {
  return field >= 0 && field < GetFieldCount() ? Fields[static_cast<std::size_t>(field)] : 0;
}

void TConnectionRow::SetField(std::int32_t field, std::int32_t level) {
  if (field >= 0 && field < GetFieldCount()) Fields[static_cast<std::size_t>(field)] = level;
}

void TConnectionRow::SetDefaults() {
  // A row can be built on its own with an index the matrix does not have; it then keeps its zeros
  // instead of reading past the table.
  if (Index < 0 || Index >= TConnectionMatrixRule::kKinds) return;
  // Row 3 has the defaults 1, 1, 2, 2 for columns 0 to 3. Column 0 goes to field 3 and column 3 to
  // field 0, so the fields end up as 2, 2, 1, 1.
  for (std::int32_t c = 0; c <= Index; ++c) SetLevel(c, kMatrixDefaults[Index][c]);
}

std::string_view TConnectionRow::KindName(std::int32_t index) {
  return index >= 0 && index < TConnectionMatrixRule::kKinds ? kKindNames[index] : std::string_view();
}

// Rows go in by ascending index, so Rows[r] is the row of kind r, which GetRow relies on.
TConnectionMatrixRule::TConnectionMatrixRule() {
  Rows.reserve(kKinds);
  for (std::int32_t r = 0; r < kKinds; ++r) Rows.emplace_back(r);
}

// The order of the arguments does not matter: kinds 9 and 15 either way read row 15, column 9,
// which is 1 by default. A kind that is too high gives no row, and a negative one fails the second
// test.
std::int32_t TConnectionMatrixRule::GetLevel(std::int32_t a, std::int32_t b) const {
  const TConnectionRow* row = GetRow(std::max(a, b));
  return row != nullptr && std::min(a, b) >= 0 ? row->GetLevel(std::min(a, b)) : 0;
}

// Both orders of a pair name one cell, so setting (a, b) sets (b, a) as well.
void TConnectionMatrixRule::SetLevel(std::int32_t a, std::int32_t b, std::int32_t level) {
  TConnectionRow* row = GetRow(std::max(a, b));
  if (row != nullptr && std::min(a, b) >= 0) row->SetLevel(std::min(a, b), level);
}

TConnectionRow* TConnectionMatrixRule::GetRow(std::int32_t index) {
  return index >= 0 && index < kKinds ? &Rows[static_cast<std::size_t>(index)] : nullptr;
}

const TConnectionRow* TConnectionMatrixRule::GetRow(std::int32_t index) const {
  return index >= 0 && index < kKinds ? &Rows[static_cast<std::size_t>(index)] : nullptr;
}

// Position 0 leads to row 16 and position 1 to row 0. The order table names each row once, so
// positions 0 to 16 visit the whole matrix.
const TConnectionRow* TConnectionMatrixRule::GetStoredRow(std::int32_t position) const {
  return position >= 0 && position < kKinds ? GetRow(kStoredRowOrder[position]) : nullptr;
}

// The matrix has already filled itself here, since members are built before this body runs.
TRuleSystem::TRuleSystem() { SetDefaults(); }

void TRuleSystem::SetDefaults() {
  BusesRule.SetDefaults();
  ComponentsRule.SetDefaults();
  NetsRule.SetDefaults();
  DocumentsRule.SetDefaults();
}

namespace {

struct TStoredLevel {
  std::int8_t Group;  // 0 components, 1 buses, 2 documents, 3 nets
  std::int8_t Field;
};

// Keep the entries and the declared count equal: a shorter list still compiles, with {0, 0}
// filling the rest, and field 0 lies outside the components group. Documents 6 and nets 1 to 3, 7,
// 8 and 10 to 12 have no entry.
constexpr std::array<TStoredLevel, TRuleSystem::kProjectFileLevels> kProjectFileOrder = {{
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7},
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7},
    {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5},
    {3, 4}, {3, 5}, {3, 6}, {3, 9},
    {3, 13}, {3, 14}, {3, 15}, {3, 16}, {3, 17}, {3, 18},
}};

}  // namespace

// Entry 19 is {3, 4}, so element 19 of the result is the level for floating net labels, 1 by
// default.
std::vector<std::int32_t> TRuleSystem::GetProjectFileLevels() const {
  std::vector<std::int32_t> levels;
  levels.reserve(kProjectFileOrder.size());
  for (const TStoredLevel& s : kProjectFileOrder) {
    switch (s.Group) {
      case 0: levels.push_back(ComponentsRule.GetLevel(s.Field)); break;
      case 1: levels.push_back(BusesRule.GetLevel(s.Field)); break;
      case 2: levels.push_back(DocumentsRule.GetLevel(s.Field)); break;
      // Whatever is not group 0, 1 or 2 counts as nets, so a further group needs its own case here
      // and in SetProjectFileLevels.
      default: levels.push_back(NetsRule.GetLevel(s.Field)); break;
    }
  }
  return levels;
}

bool TRuleSystem::SetProjectFileLevels(const std::vector<std::int32_t>& levels) {
  // Tested before the loop, because levels are overwritten one by one and the old ones are not
  // kept.
  if (levels.size() != kProjectFileOrder.size()) return false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const TStoredLevel& s = kProjectFileOrder[i];
    switch (s.Group) {
      case 0: ComponentsRule.SetLevel(s.Field, levels[i]); break;
      case 1: BusesRule.SetLevel(s.Field, levels[i]); break;
      case 2: DocumentsRule.SetLevel(s.Field, levels[i]); break;
      default: NetsRule.SetLevel(s.Field, levels[i]); break;
    }
  }
  return true;
}

}  // namespace schematic
