/*
 * Builds the six controls of one grid row, keeps the texts of its two size edits equal and places
 * the row in a scroll box. The controls start without a parent, so they become visible only
 * through Place.
 */
#include "board/editor/dialogs/SASControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace board {

TSASControl::TSASControl()
    : Shape(new QComboBox), XSize(new QLineEdit), YSize(new QLineEdit), Color(new QLabel),
      LayerName(new QLineEdit), LayerNumber(new QLineEdit) {
  Shape->addItems({QStringLiteral("Round"), QStringLiteral("Rectangle")});
  Shape->setFixedSize(78, 21);
  XSize->setFixedSize(63, 21);
  YSize->setFixedSize(64, 21);
  Color->setFixedSize(51, 20);
  Color->setAutoFillBackground(true);
  LayerName->setFixedSize(88, 21);
  LayerName->setEnabled(false);
  LayerNumber->setFixedSize(39, 22);
  LayerNumber->setEnabled(false);
  // The edit serves as context object because this class is no QObject; the connection ends when
  // the edit is deleted.
  QObject::connect(XSize, &QLineEdit::textChanged, XSize, [this] { XSizeEditChange(); });
  QObject::connect(YSize, &QLineEdit::textChanged, YSize, [this] { YSizeEditChange(); });
}

TSASControl::~TSASControl() {
  // The controls may already be gone with a parent that was freed first.
  delete Shape;
  delete XSize;
  delete YSize;
  delete Color;
  delete LayerName;
  delete LayerNumber;
}

void TSASControl::Place(QWidget* box, int row) {
  // Row 0 starts at 1, row 2 at 1 + 21 * 2 = 43.
  const int top = 1 + kRowPitch * row;
  const struct {
    QWidget* control;
    int left;
  } cells[] = {{Shape, 1}, {XSize, 79}, {YSize, 142}, {Color, 210}, {LayerName, 268}, {LayerNumber, 357}};
  for (const auto& cell : cells) {
    // Changing the parent hides a widget in Qt, hence the show below.
    cell.control->setParent(box);
    cell.control->move(cell.left, top);
    cell.control->show();
  }
}

// Copying only a differing text ends the echo between the two edits.
void TSASControl::XSizeEditChange() {
  if (YSize->text() != XSize->text()) YSize->setText(XSize->text());
}

void TSASControl::YSizeEditChange() {
  if (XSize->text() != YSize->text()) XSize->setText(YSize->text());
}

}  // namespace board
