/*
 * Gives labels their buddies by watching the whole application for windows being shown. The event
 * filter passes each shown window to a binding pass, which takes its labels with a mnemonic and no
 * buddy, finds the layout that directly holds each one and asks that layout for the neighbouring
 * widget. Nothing is stored between passes: the buddy set on a label is the only record, so
 * showing a window again leaves bound labels alone.
 */
#include "platform/qt/LabelMnemonics.h"
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace platform {

bool HasMnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    const QChar next = text[i + 1];
    if (next == u'&') {
      // Steps over the second "&" so that it can't start a mnemonic: "&&File" goes on at "F" and
      // gives false, while "&&&File" finds its third "&" before "F" and gives true.
      ++i;
      continue;
    }
    if (!next.isSpace()) return true;
  }
  return false;
}

namespace {

QWidget* WidgetAt(QLayoutItem* item) { return item != nullptr ? item->widget() : nullptr; }

// The layout directly holding the widget, searched from the parent's layout down.
QLayout* HoldingLayout(QLayout* layout, const QWidget* widget, int* index) {
  if (layout == nullptr) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget) {
      *index = i;
      return layout;
    }
    if (QLayout* inner = item->layout())
      if (QLayout* found = HoldingLayout(inner, widget, index)) return found;
  }
  return nullptr;
}

QWidget* ControlBeside(QLabel& label) {
  QWidget* parent = label.parentWidget();
  if (parent == nullptr) return nullptr;
  int index = -1;
  QLayout* layout = HoldingLayout(parent->layout(), &label, &index);
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // The span is added so that a label in column 0 spanning two columns looks in column 2; an
    // empty cell gives null.
    return WidgetAt(grid->itemAtPosition(row, column + columnSpan));
  }
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    int row = 0;
    QFormLayout::ItemRole role = QFormLayout::LabelRole;
    form->getWidgetPosition(&label, &row, &role);
    if (role == QFormLayout::LabelRole) return WidgetAt(form->itemAt(row, QFormLayout::FieldRole));
    return nullptr;
  }
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    if (box->direction() == QBoxLayout::LeftToRight && index + 1 < box->count())
      return WidgetAt(box->itemAt(index + 1));
  }
  return nullptr;
}

}  // namespace

void BindLabelMnemonics(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->buddy() != nullptr || !HasMnemonic(label->text())) continue;
    QWidget* control = ControlBeside(*label);
    if (control == nullptr || qobject_cast<QLabel*>(control) != nullptr) continue;
    // A row of several controls in a plain widget: the key goes to the first of
    // them that takes the focus.
    if (control->focusPolicy() == Qt::NoFocus && control->focusProxy() == nullptr)
      for (QWidget* child : control->findChildren<QWidget*>())
        if (child->focusPolicy() & Qt::TabFocus) {
          control = child;
          break;
        }
    label->setBuddy(control);
  }
}

class TLabelMnemonicBinder : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      // The filter sees the show events of child widgets too; only a window starts a pass over its
      // labels.
      if (widget->isWindow()) BindLabelMnemonics(*widget);
    }
    // False lets the event go on to the widget.
    return false;
  }
};

void InstallLabelMnemonicBinder(QObject& application) {
  // The application is the binder's parent and deletes it.
  application.installEventFilter(new TLabelMnemonicBinder(&application));
}

}  // namespace platform
