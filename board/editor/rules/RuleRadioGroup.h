#pragma once
// A group box of radio items addressed by position, as the rule pages' scope and
// conductor choices are: one item checked at most, and a handler told the index of
// every item that becomes checked, whether by the user or by SetItemIndex.

#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace board {

class TRuleRadioGroup : public QGroupBox {
 public:
  TRuleRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

  int ItemCount() const { return static_cast<int>(Buttons.size()); }
  // -1 when no item is checked.
  int ItemIndex() const;
  // Checks the item (-1 or an index outside the items unchecks every item).
  void SetItemIndex(int index);
  QString ItemText(int index) const;
  void SetItemText(int index, const QString& text);
  QRadioButton* Item(int index) const;
  // Called with the index of an item that becomes checked.
  void SetOnItemChecked(std::function<void(int)> handler) { OnItemChecked = std::move(handler); }

 private:
  QButtonGroup* Group;
  std::vector<QRadioButton*> Buttons;
  std::function<void(int)> OnItemChecked;
};

}  // namespace board
