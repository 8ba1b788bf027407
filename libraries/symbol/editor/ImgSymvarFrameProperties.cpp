// The property dialogs of the symbol editing frame, one routine per object kind.
// Each dialog changes its object in place; the caller writes the undo record and
// redraws.
#include <QDialog>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/SymvarDialogs.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/editor/dialogs/PrimitiveDialogs.h"
#include "schematic/model/SchiniData.h"

namespace symvar {

std::string TImgSymvarFrame::LanguageName() const {
  return Settings != nullptr ? Settings->GetLanguageName() : std::string();
}

// Auto-pan would scroll the view behind the modal dialog: it is off while the
// dialog is open and as it was afterwards.
std::uint8_t TImgSymvarFrame::RunPropertyDialog(QDialog& dialog) {
  const std::uint8_t autoPan = AutoPanActive;
  AutoPanActive = 0;
  if (RunDialog)
    RunDialog(dialog);
  else
    dialog.exec();
  AutoPanActive = autoPan;
  return dialog.result() == QDialog::Accepted ? 1 : 0;
}

std::uint8_t TImgSymvarFrame::EditTextProperties(schematic::TText& text) {
  schematic::TUnitTextStringDialog dialog;
  dialog.InPlaceEditor = TextMemo;
  dialog.InitInfo(text, UnitFactor, LanguageName());
  return RunPropertyDialog(dialog);
}

// The kinds whose dialogs show lengths in the library's unit.
#define SYMVAR_EDIT_WITH_UNIT(Routine, Class, Dialog)                    \
  std::uint8_t TImgSymvarFrame::Routine(schematic::Class& object) {      \
    schematic::Dialog dialog;                                            \
    dialog.InitInfo(object, UnitFactor, LanguageName());                 \
    return RunPropertyDialog(dialog);                                    \
  }
SYMVAR_EDIT_WITH_UNIT(EditArcProperties, TArc, TFrmArcDialog)
SYMVAR_EDIT_WITH_UNIT(EditEllipticalArcProperties, TEllipticalArc, TFrmEllipticalArcDialog)
SYMVAR_EDIT_WITH_UNIT(EditEllipseProperties, TElliptical, TFrmEllipseDialog)
SYMVAR_EDIT_WITH_UNIT(EditPieProperties, TPieChart, TFrmPieChartDialog)
SYMVAR_EDIT_WITH_UNIT(EditRectangleProperties, TRectangle, TFrmRectangleDialog)
SYMVAR_EDIT_WITH_UNIT(EditRoundRectangleProperties, TRoundRectangle, TFrmRoundRectangleDialog)
#undef SYMVAR_EDIT_WITH_UNIT

// The pins edited here are the current part's, or the pin tool's, placed in it.
std::uint8_t TImgSymvarFrame::EditPinProperties(schematic::TPin& pin) {
  schematic::TFrmPinProertiesdialog dialog;
  dialog.InitInfo(pin, UnitFactor, LanguageName());
  ShowPartOfPin(dialog, CurrentPart);
  return RunPropertyDialog(dialog);
}

std::uint8_t TImgSymvarFrame::EditPolygonProperties(schematic::TPolygon& polygon) {
  schematic::TFrmPolygonDialog dialog;
  dialog.InitInfo(polygon, LanguageName());
  return RunPropertyDialog(dialog);
}

// The line tool draws two segments; after its first segment's template was edited
// (Tab) the second one looks the same.
std::uint8_t TImgSymvarFrame::EditLineProperties(schematic::TLine& line) {
  schematic::TFrmLinedialog dialog;
  dialog.InitInfo(line, LanguageName());
  const std::uint8_t accepted = RunPropertyDialog(dialog);
  if (LineTemplate2 != nullptr && LineTemplate != nullptr) {
    LineTemplate2->SetLineWidth(LineTemplate->GetLineWidth());
    LineTemplate2->SetColor(LineTemplate->GetColor());
    LineTemplate2->SetLineStyle(LineTemplate->GetLineStyle());
  }
  return accepted;
}

}  // namespace symvar
