/*
 * Builds bill-of-materials rows, merges those that agree in the group columns, and formats cells
 * and lengths as text. Build makes one row per component; GroupRows then splits off rows with
 * equal text column by column, merges each cluster left after the last column into its first row,
 * and sorts. Merging only appends values to cells, and TBomCell::GetText turns them into a count
 * or a joined list when asked. Rows are owned through unique_ptr and move from list to list, so a
 * raw row pointer holds until its row is merged away or cleared.
 */
#include "plugins/reports/BomCell.h"

#include <algorithm>
#include <unordered_map>

#include "platform/NumberText.h"
#include "platform/Numerics.h"

namespace reports {

std::string TBomCell::GetText() const {
  if (Values.empty()) return {};
  // Repeated and empty values count as well: three merged rows with one value each in this cell
  // show "3".
  if (Name == "Quantity") return std::to_string(Values.size());
  std::string text;
  // Holds the values already written, as pointers into `Values`, which does not change here.
  // "100n", "", "100n", "10u" gives "100n,10u"; while `taken` is empty no comma is due.
  std::vector<const std::string*> taken;
  for (const std::string& value : Values) {
    if (value.empty()) continue;
    if (std::any_of(taken.begin(), taken.end(), [&](const std::string* t) { return *t == value; })) continue;
    if (!taken.empty()) text += ',';
    text += value;
    taken.push_back(&value);
  }
  return text;
}

void TBomCellGroup::AddCell(std::int32_t number, std::string_view name, std::string_view value) {
  TBomCell cell;
  cell.Number = number;
  cell.Name = std::string(name);
  cell.AddValue(value);
  Cells.push_back(std::move(cell));
}

// Number and Taken are replaced, but the cells are appended. Start from a fresh row for a true
// copy: on a row with cells, FindCell would still find the old cell of a name first.
void TBomCellGroup::Assign(const TBomCellGroup& source) {
  Number = source.Number;
  Taken = source.Taken;
  Cells.insert(Cells.end(), source.Cells.begin(), source.Cells.end());
}

TBomCell* TBomCellGroup::FindCell(std::string_view name) {
  for (TBomCell& cell : Cells)
    if (cell.Name == name) return &cell;
  return nullptr;
}

const TBomCell* TBomCellGroup::FindCell(std::string_view name) const {
  // The cast only reuses the search above, which changes nothing, and the result goes back as a
  // pointer to const.
  return const_cast<TBomCellGroup*>(this)->FindCell(name);
}

void TBomCellGroup::AddValueTo(std::string_view name, std::string_view text) {
  if (TBomCell* cell = FindCell(name)) cell->AddValue(text);
}

const TBomCell* TBomCellGroup::GetCell(std::int32_t index) const {
  if (index < 0 || index >= GetCellCount()) return nullptr;
  return &Cells[static_cast<std::size_t>(index)];
}

std::string TBomCellGroup::TextOf(std::string_view name) const {
  const TBomCell* cell = FindCell(name);
  return cell ? cell->GetText() : std::string();
}

void TBomCellSys::Clear() {
  while (!Groups.empty()) Groups.pop_back();
}

TBomCellGroup* TBomCellSys::GetGroup(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Groups[static_cast<std::size_t>(index)].get();
}

void TBomCellSys::Build(const TBomComponents& components) {
  Clear();
  const std::int32_t count = components.Count();
  for (std::int32_t i = 0; i < count; ++i) {
    if (components.IsNil(i)) continue;
    auto row = std::make_unique<TBomCellGroup>();
    components.Fill(i, *row);
    // Set after Fill, so the list position wins over any number Fill may have stored. With the
    // second of three components nil, the rows are numbered 1 and 3.
    row->Number = i + 1;
    Groups.push_back(std::move(row));
  }
}

void TBomCellSys::AddCopy(const TBomCellGroup* row) {
  if (!row) return;
  auto copy = std::make_unique<TBomCellGroup>();
  copy->Assign(*row);
  Groups.push_back(std::move(copy));
}

// `other` must be a different list, since AddCopy grows Groups and would upset a loop running over
// that same vector.
void TBomCellSys::AppendCopies(const TBomCellSys* other) {
  if (!other) return;
  for (const auto& row : other->Groups) AddCopy(row.get());
}

void TBomCellSys::ClearTaken() {
  for (auto& row : Groups) row->Taken = 0;
}

void TBomCellSys::SplitEqual(std::string_view column, std::vector<std::unique_ptr<TBomCellSys>>& clusters) {
  ClearTaken();
  // One pass with the rows indexed by their text: each row after the first of its
  // text joins that text's cluster, as a scan of every later row would put it.
  std::unordered_map<std::string, std::size_t> firstOfText;
  std::vector<std::vector<std::size_t>> members;
  for (std::size_t i = 0; i < Groups.size(); ++i) {
    // A row without the column has the empty text, so such rows cluster together. Texts A, B, A,
    // C, B give clusters of rows 0, 2 and 1, 4, and row 3 stays.
    const std::string text = Groups[i]->TextOf(column);
    const auto [at, fresh] = firstOfText.try_emplace(text, members.size());
    if (fresh) members.push_back({});
    members[at->second].push_back(i);
  }
  std::vector<std::size_t> order;  // clusters by their first row
  for (std::size_t c = 0; c < members.size(); ++c)
    if (members[c].size() > 1) order.push_back(c);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return members[a][0] < members[b][0]; });
  for (const std::size_t c : order) {
    auto cluster = std::make_unique<TBomCellSys>();
    for (const std::size_t i : members[c]) {
      Groups[i]->Taken = 1;
      // The move leaves a null slot instead of closing the gap, so the indices kept in `members`
      // stay right until the nulls are erased at the end. Taken has to be set before the move.
      cluster->Groups.push_back(std::move(Groups[i]));
    }
    clusters.push_back(std::move(cluster));
  }
  std::erase_if(Groups, [](const std::unique_ptr<TBomCellGroup>& row) { return !row; });
}

void TBomCellSys::MergeIntoFirst(std::string_view column) {
  if (Groups.empty()) return;
  // The reference is to the row itself, not to its slot in the vector, and the first row is never
  // popped. A cell whose name this row lacks is ignored by AddValueTo.
  TBomCellGroup& first = *Groups.front();
  for (std::size_t r = 1; r < Groups.size(); ++r)
    for (const TBomCell& cell : Groups[r]->Cells)
      if (cell.Name != column) first.AddValueTo(cell.Name, cell.GetText());
  while (Groups.size() > 1) Groups.pop_back();
}

bool DesignatorLess(std::string_view a, std::string_view b) {
  // Working on unsigned bytes puts those above 127 after the ASCII ones, whether or not plain char
  // is signed.
  const auto upper = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    return upper(static_cast<unsigned char>(x)) < upper(static_cast<unsigned char>(y));
  });
}

void TBomCellSys::SortByDesignator() {
  std::vector<std::pair<std::string, std::unique_ptr<TBomCellGroup>>> keyed;
  keyed.reserve(Groups.size());
  // std::move is only a cast here, so the row is still in place when TextOf runs, in whichever
  // order the arguments are evaluated. The key is worked out once per row, not at each comparison.
  for (auto& row : Groups) keyed.emplace_back(row->TextOf("Designator"), std::move(row));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return DesignatorLess(a.first, b.first); });
  for (std::size_t i = 0; i < keyed.size(); ++i) Groups[i] = std::move(keyed[i].second);
}

namespace {
void GroupLevel(TBomCellSys& rows, const std::vector<std::string>& groupColumns, std::size_t level) {
  const std::size_t count = groupColumns.size();
  // The test for 0 must come first: `count` is unsigned, and 0 - 1 would wrap to a huge number.
  if (count == 0 || level > count - 1) return;
  const std::string& column = groupColumns[level];
  std::vector<std::unique_ptr<TBomCellSys>> clusters;
  rows.SplitEqual(column, clusters);
  // Clusters come off the back, so their rows return in reverse cluster order; GroupRows sorts
  // afterwards. With columns Value and Footprint, R1 and R2 (10k, 0603) and R3 (10k, 0805) form
  // one cluster by Value; the next level merges R1 with R2 and leaves R3 alone.
  while (!clusters.empty()) {
    std::unique_ptr<TBomCellSys> cluster = std::move(clusters.back());
    clusters.pop_back();
    if (level < count - 1)
      GroupLevel(*cluster, groupColumns, level + 1);
    else
      cluster->MergeIntoFirst(column);
    // The rows move over as they are: the cluster is dropped right after.
    for (auto& row : cluster->Groups) rows.Groups.push_back(std::move(row));
  }
}
}  // namespace

// With no group columns, or a level past the last one, the rows are only sorted.
void GroupRows(TBomCellSys& rows, const std::vector<std::string>& groupColumns, std::size_t level) {
  GroupLevel(rows, groupColumns, level);
  rows.SortByDesignator();
}

std::string RoundedLengthText(double value, std::int32_t scale, std::int32_t rounding) {
  // `scale` and `rounding` must not be 0. For 123456 with scale 10000 and rounding 1000, the
  // quotient 12.3456 becomes 12345.6, rounds to 12346 and is shown as 12.346.
  const platform::Extended quotient = static_cast<platform::Extended>(value) / scale;
  const platform::Extended rounded =
      static_cast<platform::Extended>(platform::Round(quotient * rounding)) / rounding;
  return platform::FloatToStr(rounded);
}

std::string LengthMilText(double units) { return RoundedLengthText(units, 10000, 1000); }
// 1000000 units are 100 mil; divided by 393700 they make about 2.540005, which shows as 2.54.
std::string LengthMmText(double units) { return RoundedLengthText(units, 393700, 10000); }

}  // namespace reports
