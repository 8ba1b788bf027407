// The default dialogs of the editing frame: each builds the real dialog, sets it
// up and shows it modally through the frame.

#include "libraries/footprint/editor/FotrelDialogs.h"

#include <QDialog>

#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/dialogs/PrimitiveDialogs.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/editor/dialogs/StringDialog.h"
#include "libraries/footprint/editor/FotrelChooseDialog.h"
#include "libraries/footprint/editor/FotrelFootprintForm.h"
#include "libraries/footprint/editor/FotrelPadDialog.h"
#include "libraries/footprint/editor/FotrelPrimitiveDialogs.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"

namespace fotrel {

// Accepted with the answer 0 (a pad stack that no pad of the footprint uses, as a
// template's) still changed the pad: it counts as this pad only.
std::int32_t TFotrelDialogs::EditPad(board::TPad& pad, board::TFootprint& footprint, std::int32_t unitFactor,
                                     const board::TLayerStack& layers, std::string_view language) {
  TFrmPadDialog dialog;
  dialog.Setup(&pad, unitFactor, language, &footprint, &layers);
  // Dialogs that the pad dialog opens itself also run through the frame, so they get the same
  // modal handling as the outer one. Capturing `this` is enough, as the callback belongs to a
  // dialog that ends with this call.
  dialog.RunNested = [this](QDialog& nested) { return Frame.ShowDialog(nested); };
  if (Frame.ShowDialog(dialog) != QDialog::Accepted) return 0;
  // Accepted with a result of 4 returns 4, and accepted with 0 returns 1. That leaves 0 to mean
  // that the dialog was not accepted.
  return dialog.Result() > 0 ? dialog.Result() : 1;
}

bool TFotrelDialogs::EditLine(board::TPCBLine& line, const board::TLayerStack& layers, std::int32_t unitFactor,
                              std::string_view language) {
  TFrmLineDialog dialog;
  dialog.Setup(&layers, &line, language, unitFactor);
  // Any result other than Accepted counts as not confirmed, so closing the window gives false just
  // as cancelling does.
  return Frame.ShowDialog(dialog) == QDialog::Accepted;
}

bool TFotrelDialogs::EditCircle(board::TPCBCircle& circle, const board::TLayerStack& layers, std::int32_t unitFactor,
                                std::string_view language) {
  TFrmFullCircleDialog dialog;
  dialog.Setup(&layers, &circle, language, unitFactor);
  return Frame.ShowDialog(dialog) == QDialog::Accepted;
}

bool TFotrelDialogs::EditPolygon(board::TPCBPolygon& polygon, const board::TLayerStack& layers,
                                 std::string_view language) {
  TFrmPolygonDialog dialog;
  // Unlike the line and circle dialogs, this one is set up without a unit factor.
  dialog.Setup(&layers, &polygon, language);
  return Frame.ShowDialog(dialog) == QDialog::Accepted;
}

bool TFotrelDialogs::EditRectangle(board::TPCBRectangle& rectangle, const board::TLayerStack& layers,
                                   std::int32_t unitFactor, std::string_view language) {
  board::TFrmRectangleDialog dialog;
  dialog.InitDialog(&rectangle, unitFactor, 0, language, 0, TPoint{0, 0}, nullptr, &layers);
  // The rectangle dialog is shared with the board editor, so it is told to work in footprint
  // coordinates. This comes after InitDialog and before the dialog is shown.
  dialog.SetCoordinateWorld(board::TCoordinateWorld::Footprint);
  return Frame.ShowDialog(dialog) == QDialog::Accepted;
}

bool TFotrelDialogs::EditArc(board::TPCBArc& arc, const board::TLayerStack& layers, std::int32_t unitFactor,
                             std::string_view language) {
  board::TFrmArcDialog dialog;
  dialog.InitDialog(&arc, unitFactor, 0, language, 0, TPoint{0, 0}, nullptr, &layers);
  // The arc dialog is shared too and needs the same switch to footprint coordinates before it
  // opens.
  dialog.SetCoordinateWorld(board::TCoordinateWorld::Footprint);
  return Frame.ShowDialog(dialog) == QDialog::Accepted;
}

bool TFotrelDialogs::EditText(board::TPCBText& text, const board::TLayerStack& layers, std::int32_t unitFactor,
                              std::string_view language) {
  // The dialog receives a pointer to this list, so an empty list is supplied instead of null.
  // Being static, it outlives each dialog and is built only once.
  static const std::vector<std::string> kNoDesignators;
  board::TFrmStringDialog dialog;
  dialog.InitDialog(&text, unitFactor, board::kStringFootprintText, &kNoDesignators, language, 0, TPoint{0, 0},
                    &layers);
  return Frame.ShowDialog(dialog) == QDialog::Accepted;
}

void TFotrelDialogs::Choose(board::TFootprintSelection& selection, const board::TPCBBoardOption& option,
                            std::uint8_t withAll, platform::CanvasPoint at) {
  TFormChooseDialog dialog;
  dialog.move(at.X, at.Y);
  dialog.Setup(&selection, option, withAll);
  // The result is dropped on purpose: a click on "Cancel" is accepted just like a click on an
  // object. The caller reads the answer from `selection`, which the dialog has changed in place.
  Frame.ShowDialog(dialog);
}

bool TFotrelDialogs::PasteArray(board::TArraySetup& setup, std::int32_t unitFactor, std::string_view language) {
  board::TPasteArrayDialog dialog;
  // The dialog works on the caller's setup through the pointer, so the return value only says
  // whether it was confirmed.
  dialog.Init(&setup, unitFactor, language);
  return Frame.ShowDialog(dialog) == QDialog::Accepted;
}

bool TFotrelDialogs::Align(std::int32_t& horizontal, std::int32_t& vertical, std::string_view language) {
  board::TFrmAlign dialog;
  dialog.InitDialog(horizontal, vertical, language);
  // True means that the dialog was confirmed, not that an alignment was chosen, since both choices
  // may still be 0.
  return Frame.ShowDialog(dialog) == QDialog::Accepted;
}

bool TFotrelDialogs::EditFootprint(board::TFootprint& footprint, std::string_view language) {
  TFotrelComponentForm form;
  // The form gets the footprint itself and not a copy, so a caller that wants to undo the edit
  // must keep the former values before this call.
  form.Setup(&footprint, language);
  return Frame.ShowDialog(form) == QDialog::Accepted;
}

}  // namespace fotrel
