#pragma once
// The bill-of-materials row model: a TBomCell holds the values of one property in
// one row, a TBomCellGroup is one row, a TBomCellSys the ordered list of rows.
// Grouping merges the rows that agree in every group column into one row whose
// "Quantity" counts them and whose other cells list their distinct values.
//
// The board and the schematic fill rows from their own components through
// TBomComponents; everything else here is shared by both report plug-ins.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// The value of a property a component does not have.
inline constexpr std::string_view kNoProperty = "No Proterty";

class TBomCell {
 public:
  std::int32_t Number = 0;
  std::string Name;
  std::vector<std::string> Values;

  void Assign(const TBomCell& source) { *this = source; }
  void AddValue(std::string_view text) { Values.emplace_back(text); }
  std::int32_t GetValueCount() const { return static_cast<std::int32_t>(Values.size()); }
  // "Quantity": the number of values. Any other cell: its distinct non-empty
  // values in order, joined by ",".
  std::string GetText() const;
};

class TBomCellGroup {
 public:
  std::int32_t Number = 0;
  std::vector<TBomCell> Cells;
  std::uint8_t Taken = 0;

  void AddCell(std::int32_t number, std::string_view name, std::string_view value);
  void AddCopy(const TBomCell& cell) { Cells.push_back(cell); }
  void Assign(const TBomCellGroup& source);
  // The first cell of exactly that name, or nullptr.
  TBomCell* FindCell(std::string_view name);
  const TBomCell* FindCell(std::string_view name) const;
  // Appends the text to the cell of that name; nothing without such a cell.
  void AddValueTo(std::string_view name, std::string_view text);
  std::int32_t GetCellCount() const { return static_cast<std::int32_t>(Cells.size()); }
  const TBomCell* GetCell(std::int32_t index) const;
  // The shown text of the named cell, or the empty text without one.
  std::string TextOf(std::string_view name) const;
};

// The components a bill of materials is built from, in list order. A nil entry
// fills no row but still counts for the row numbers.
class TBomComponents {
 public:
  virtual ~TBomComponents() = default;
  virtual std::int32_t Count() const = 0;
  virtual bool IsNil(std::int32_t index) const = 0;
  // The string of the component's designator text.
  virtual std::string Designator(std::int32_t index) const = 0;
  // Fills a fresh row with the component's cells, in catalogue order.
  virtual void Fill(std::int32_t index, TBomCellGroup& row) const = 0;
};

class TBomCellSys {
 public:
  std::vector<std::unique_ptr<TBomCellGroup>> Groups;

  void Clear();
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Groups.size()); }
  TBomCellGroup* GetGroup(std::int32_t index) const;
  // One row per non-nil component, numbered by its 1-based list position.
  void Build(const TBomComponents& components);
  void AddCopy(const TBomCellGroup* row);
  void AppendCopies(const TBomCellSys* other);
  void ClearTaken();
  // Takes every row whose cell of `column` shows a text that another row shares
  // out of this list into one cluster per text (in the order of each cluster's
  // first row); the rows of unshared texts stay, in order.
  void SplitEqual(std::string_view column, std::vector<std::unique_ptr<TBomCellSys>>& clusters);
  // Appends every other row's cells (but the `column` cell) to the first row as
  // values, then drops every row but the first.
  void MergeIntoFirst(std::string_view column);
  // By the shown "Designator" text, ASCII letters folded to upper case, then bytes.
  void SortByDesignator();
};

// The grouping pass over `rows` by the group columns in order, from `level` on:
// rows that agree exactly in every group column become one merged row. The rows
// end sorted by designator.
void GroupRows(TBomCellSys& rows, const std::vector<std::string>& groupColumns, std::size_t level = 0);

// A length in internal units (1/10000 mil) as a "(Mil)" cell shows it (3 decimals)
// and as a "(mm)" cell shows it (4 decimals), halves to the even neighbour.
std::string LengthMilText(double units);
std::string LengthMmText(double units);
// `value` / `scale` rounded to 1/`rounding`, halves to even, in the shortest
// general form.
std::string RoundedLengthText(double value, std::int32_t scale, std::int32_t rounding);

// The ASCII comparison without regard to case that the reports sort by.
bool DesignatorLess(std::string_view a, std::string_view b);

}  // namespace reports
