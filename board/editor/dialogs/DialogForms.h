#pragma once
// Small pieces the forms of the pad, via, routing and preferences dialogs are
// built from: controls that carry their form names as object names and the
// label and control rows of a grid.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace board {

// The control, named as the form names it (tests and captions find it by name).
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

inline QLabel* NamedLabel(const char* name, const char* text) {
  return Named(new QLabel(QString::fromUtf8(text)), name);
}

// A row of a grid: the named label in column 0, a new named control (an edit
// box unless said otherwise) in column 1.
template <class W = QLineEdit>
W* AddGridRow(QGridLayout* grid, int row, const char* labelName, const char* caption, const char* name) {
  grid->addWidget(NamedLabel(labelName, caption), row, 0);
  auto* widget = Named(new W, name);
  grid->addWidget(widget, row, 1);
  return widget;
}

}  // namespace board
