#pragma once
// The choose dialog of the footprint editor: a borderless list of the objects
// of a selection set, with their coordinates, opened where several objects lie
// under the mouse. A click on a row leaves only that row's object in the set;
// "All" keeps the set; "Cancel" and Esc leave it empty. Objects taken out of the
// set are deselected (their selected flags cleared), the chosen one is selected.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"

class QLabel;
class QListWidget;

namespace board {
class TPCBBoardOption;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprintSelection = TFootprintOf<TShapeOwnership::Refers>;
}  // namespace board

namespace fotrel {

class TFormChooseDialog : public QDialog {
 public:
  // The list's item height.
  static constexpr int kItemHeight = 13;

  explicit TFormChooseDialog(QWidget* owner = nullptr);
  ~TFormChooseDialog() override;

  // Lists the set's objects kind by kind (arcs, circles, rectangles, polygons,
  // texts, lines, pads), then with `withAll` the rows "All" and "Cancel", and
  // sizes the list and the form to the rows.
  void Setup(board::TFootprintSelection* selection, const board::TPCBBoardOption& option, std::uint8_t withAll);
  // A click on a row: the choice, then the form closes.
  void SelectedListBoxClick(int row);
  // Esc: the set emptied, the form closed.
  void EscapeClick() { reject(); }
  void reject() override;

  // The row texts, in order.
  std::vector<std::string> RowTexts() const;
  // A coordinate as the rows write it: the rounded number and the unit.
  std::string Coordinate(std::int32_t value) const;

  QListWidget* SelectedListBox = nullptr;
  QLabel* Label1 = nullptr;

 private:
  struct TRow {
    std::uint8_t Kind;  // 0 none ("All", "Cancel")
    void* Object;
  };
  void AddRow(const std::string& text, std::uint8_t kind, void* object);
  std::string Point(std::int32_t x, std::int32_t y) const;
  // Every object of the set deselected, the set emptied (nothing freed).
  void EmptySet();

  board::TFootprintSelection* Selection = nullptr;
  std::vector<TRow> Rows;
  std::string UnitText = "mils";
  std::int32_t Factor = 10000;
  double Rounding = 1000;
};

}  // namespace fotrel
