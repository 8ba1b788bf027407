// The frame's menu commands that arm an edit command for the next click, keep
// the pointer on a carried selection after a zoom, open the sheet options, put
// a template on the sheet or write the sheet as one, show the quick component
// list, switch the unit system, and prepare a sheet that has just been opened.
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CursorService.h"
#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SheetOptionsDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/RemarkInfo.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {

namespace {

bool HasExtension(const std::string& fileName, const char* extension) {
  return platform::SameText(std::filesystem::path(fileName).extension().string(), extension);
}

}  // namespace

// ---- the edit-command starters ----

void TSchPCBFrame::StartMove() {
  if (DocumentAttached == 0) return;
  if (PutBackPendingEdit()) Redraw();
  EditState = 3;
  CanvasCursor = -1;
  SetCanvasCursor(-1);
}

void TSchPCBFrame::StartDeleteByClick() {
  if (DocumentAttached == 0) return;
  if (PutBackPendingEdit()) Redraw();
  EditState = 5;
  CanvasCursor = -1;
  SetCanvasCursor(-1);
}

void TSchPCBFrame::StartChangeByClick() {
  if (DocumentAttached == 0) return;
  if (PutBackPendingEdit()) Redraw();
  EditState = 6;
  CanvasCursor = -1;
  SetCanvasCursor(-1);
}

// The click of the Delete command: what it selected goes.
void TSchPCBFrame::DeleteSelectionClick() { DeleteSelection(); }

void TSchPCBFrame::RotateGroup1Click() {
  EditState = 18;
  CanvasCursor = -1;
  SetCanvasCursor(-1);
}

// ---- after a zoom ----

void TSchPCBFrame::KeepCursorOnSelection() {
  if (SheetDatabase == nullptr || SelectionSet->GetSelectionCount() == 0) return;
  if (ToolMode == 0 && EditState == 0 && LeftDown == 0) return;
  TRect box{0, 0, 0, 0};
  SelectionSet->GetBoundRect(box);
  const platform::CanvasPoint desktop =
      SheetToDesktop({std::min(box.Left, box.Right), std::max(box.Top, box.Bottom)});
  platform::SetCursorPos(desktop.X, desktop.Y);
}

// ---- the sheet options and the template ----

void TSchPCBFrame::DocumentOptions() {
  SetInputEnabled(0);
  if (SheetDatabase != nullptr && DocumentAttached == 1) {
    TToldanOption& option = *SheetDatabase->GetOption();
    const bool sheetFile = HasExtension(SheetDatabase->GetFileName(), ".Toldan");
    const std::uint8_t orientation = option.GetOrientation();
    const std::uint8_t style = option.GetStandardStyle();
    TDocumentOptionsDialog dialog(static_cast<QWidget*>(WindowHandle));
    dialog.InitInfo(option, SheetDatabase->GetSettings(),
                    Workspace != nullptr ? Workspace->GetLanguageName() : std::string("English"));
    if (dialog.ShowModal() == mrOk) {
      if (sheetFile) {
        if (orientation == option.GetOrientation() && style == option.GetStandardStyle())
          option.GetRemarkInfo()->ShowValues();
        else
          LoadSheetTemplate(0);
      }
      SheetDatabase->ComputeSheetBox();
      SheetUnits = SheetDatabase->GetUnitFactor();
      // No undo record, but the sheet is no longer what its file holds.
      SheetDatabase->SetModified(1);
      Redraw();
    }
  }
  SetInputEnabled(1);
}

void TSchPCBFrame::SetTemplateFile(const std::string& folder, const std::string& name) {
  if (SheetDatabase == nullptr) return;
  // The old template's texts go with their parameters' bindings; the new ones
  // are bound when the title block shows its values.
  SheetDatabase->RemoveTemplate();
  TToldanOption& option = *SheetDatabase->GetOption();
  option.SetTemplateFile(ReadTemplateFile(SheetDatabase, folder, name, 1) ? folder + name : std::string());
  option.GetRemarkInfo()->ShowValues();
  SheetDatabase->ComputeSheetBox();
  SheetDatabase->SetModified(1);
  Redraw();
}

void TSchPCBFrame::SaveAsTemplate(const std::string& folder, const std::string& name, std::int32_t flag) {
  if (SheetDatabase == nullptr) return;
  WriteTemplateFile(SheetDatabase, folder, name, flag);
}

// ---- reports and units ----

void TSchPCBFrame::SimpleBillOfMaterials() {
  if (SheetDatabase == nullptr) return;
  std::vector<TSchComponent*> components;
  for (std::int32_t i = 0; i < SheetDatabase->GetComponentCount(); ++i)
    components.push_back(SheetDatabase->GetComponent(i));
  ShowQuickBom(static_cast<QWidget*>(WindowHandle), &components, SheetDatabase->GetFilePath(),
               SheetDatabase->GetFileName());
}

void TSchPCBFrame::ToggleUnits() {
  if (SheetDatabase == nullptr) return;
  SheetDatabase->ToggleUnitSystem();
  SheetUnits = SheetDatabase->GetUnitFactor();
}

// ---- the sheet just opened ----

void TSchPCBFrame::PrepareOpenedSheet() {
  if (SheetDatabase != nullptr && SheetDatabase->GetComponentCount() > 0) {
    SheetDatabase->RefreshPowerPortDots();
    SheetDatabase->RefreshPortDots();
    SheetDatabase->RefreshSheetEntryDots();
    SheetDatabase->HideBusEntryDots();
    for (std::int32_t c = 0; c < SheetDatabase->GetComponentCount(); ++c) {
      const TPart* part = SheetDatabase->GetComponent(c)->GetCurrentPart();
      if (part == nullptr) continue;
      for (std::int32_t p = 0; p < part->GetPinCount(); ++p) {
        TPin& pin = *part->GetPin(p);
        pin.SetLength(pin.GetLength());
      }
    }
  }
  Redraw();
}

}  // namespace schematic
