/*
 * Holds one row of the layer stack list as two labels plus a code, a kind and net names, and shows
 * its selection by the label's text colour.
 */
#include "board/editor/dialogs/LayerEditControl.h"

#include <QLabel>

#include "board/editor/dialogs/DialogCommon.h"
#include "platform/Texts.h"

namespace board {

TLayerEditControl::TLayerEditControl(QWidget* parent)
    : Label(new QLabel(parent)), Picture(new QLabel(parent)) {
  Picture->setFixedWidth(kLayerPictureWidth);
  SetSelected(false);
}

// Deleting a label also removes it from its parent's children, so the parent does not free it
// twice. The row must therefore be destroyed before its parent.
TLayerEditControl::~TLayerEditControl() {
  delete Picture;
  delete Label;
}

std::string TLayerEditControl::Text() const { return S(Label->text()); }
void TLayerEditControl::SetText(std::string_view text) {
  Label->setText(Q(text));
  Label->adjustSize();
}

void TLayerEditControl::AddNetName(std::string_view name) {
  for (const std::string& held : NetNames) {
    if (platform::SameText(held, name)) return;
  }
  NetNames.emplace_back(name);
}

std::string TLayerEditControl::GetNetName(std::int32_t index) const {
  if (index < 0 || index >= GetNetCount()) return {};
  return NetNames[static_cast<std::size_t>(index)];
}

void TLayerEditControl::SetSelected(bool selected) {
  Selected = selected;
  QPalette palette = Label->palette();
  palette.setColor(QPalette::WindowText, selected ? QColor(255, 0, 0) : QColor(0, 0, 0));
  Label->setPalette(palette);
}

}  // namespace board
