#pragma once
// Small pieces the forms of the pad, via, routing and preferences dialogs are
// built from: controls that carry their form names as object names, and the
// layout of the size rows by stack mode that the pad stack and via style dialogs
// share.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <initializer_list>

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

// The size rows of a stack mode: the column labels and the Top row are shown in
// Simple (1) and Top-Middle-Bottom (2); the row labels and the Middle and Bottom
// rows only in Top-Middle-Bottom; the layer editor's button is enabled only in
// Full Stack (3).
inline void ShowStackModeRows(std::uint8_t mode, std::initializer_list<QWidget*> simpleRows,
                              std::initializer_list<QWidget*> layeredRows, QPushButton* fullStackButton) {
  for (QWidget* w : simpleRows) w->setVisible(mode != 3);
  for (QWidget* w : layeredRows) w->setVisible(mode == 2);
  fullStackButton->setEnabled(mode == 3);
}

}  // namespace board
