/*
 * Fills a group box with radio buttons that are addressed by position. Each button's id in the
 * QButtonGroup equals its index in Buttons, so checked ids and item indexes are interchangeable.
 * Qt's parent chain owns the buttons, and the vector only points to them.
 */
#include "board/editor/rules/RuleRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QStringList>

namespace board {

TRuleRadioGroup::TRuleRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), Group(new QButtonGroup(this)) {
  auto* layout = new QGridLayout(this);
  // Rounds up, so that items fill column by column: five items in two columns need three rows,
  // with items 0 to 2 on the left and 3 and 4 on the right. `columns` must be above zero.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    Group->addButton(button, i);
    layout->addWidget(button, i % rows, i / rows);
    Buttons.push_back(button);
  }
  // Toggled, not clicked: a check set from code reaches the handler as a click does,
  // which the rule pages guard against while they load a rule.
  QObject::connect(Group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && OnItemChecked) OnItemChecked(id);
  });
}

int TRuleRadioGroup::ItemIndex() const { return Group->checkedId(); }

void TRuleRadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < ItemCount()) {
    Buttons[static_cast<std::size_t>(index)]->setChecked(true);
    return;
  }
  QAbstractButton* checked = Group->checkedButton();
  if (checked == nullptr) return;
  // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
  // for that moment. The handler is not called, as it hears only of checks being set.
  Group->setExclusive(false);
  checked->setChecked(false);
  Group->setExclusive(true);
}

QString TRuleRadioGroup::ItemText(int index) const {
  return index >= 0 && index < ItemCount() ? Buttons[static_cast<std::size_t>(index)]->text() : QString();
}

void TRuleRadioGroup::SetItemText(int index, const QString& text) {
  if (index >= 0 && index < ItemCount()) Buttons[static_cast<std::size_t>(index)]->setText(text);
}

QRadioButton* TRuleRadioGroup::Item(int index) const {
  return index >= 0 && index < ItemCount() ? Buttons[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace board
