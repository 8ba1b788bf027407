// The canvas's popup menus prepared as the right button goes down: each item
// of the edit popup offered only where it applies to the selection, and the
// popup the canvas gets.
#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

// Decides from the selection which items the edit popup shows and allows, and which popup the
// canvas gets for the press. UpdateEditPopupMenu resets the items first, then lets later rules
// override earlier ones, so their order matters. Last it picks CanvasPopup from the selection,
// ToolMode, EditState and ToolWasRunning; it may clear the last two on the way, so a second call
// can choose differently.
void TSchPCBFrame::PrepareEditPopup() { UpdateEditPopupMenu(); }

void TSchPCBFrame::UpdateEditPopupMenu() {
  ResetEditPopup();
  auto set = [this](const char* caption, bool visible, bool enabled) {
    if (TSchMenuItemState* item = FindEditPopupItem(caption)) item->Visible = visible, item->Enabled = enabled;
  };
  auto enable = [this](const char* caption, bool enabled) {
    if (TSchMenuItemState* item = FindEditPopupItem(caption)) item->Enabled = enabled;
  };
  TToldanDataBase& s = *SelectionSet;
  const std::int32_t n = s.GetSelectionCount();
  const std::int32_t components = s.GetComponentCount();
  enable("FindCompInPcb", false);
  if (n <= 1) {
    if (n == 1 && components == 1) {
      for (const char* caption : {"EditPart1", "FindCompInPcb", "FindAllCompsSameLibRef1",
                                  "FindAllCompsSameComment1"})
        set(caption, true, true);
    } else if (n == 1 && s.GetWireCount() == 1) {
      set("FindNet", true, true);
    }
    enable("objAlign", false);
  } else {
    enable("ObjProperties", false);
    set("EditPart1", false, false);
    if (components == n) {
      if (SelectedComponentsShareLibRef() == 1) {
        enable("ObjProperties", true);
        set("EditPart1", true, true);
      }
    } else if (s.GetNetLabelCount() == n) {
      enable("ObjProperties", true);
    }
    enable("objAlign", true);
    enable("FindAllCompsSameLibRef1", false);
    enable("FindAllCompsSameComment1", false);
  }
  // A single component passes, since the loop starts at 1 and never runs. With three, numbers 1
  // and 2 are compared with number 0, and the first mismatch ends the loop. An empty or mixed
  // selection gives false.
  bool same = components > 0 && components == n;
  for (std::int32_t i = 1; same && i < components; ++i) {
    const TSchComponent& first = *s.GetComponent(0);
    const TSchComponent& other = *s.GetComponent(i);
    same = platform::SameText(first.GetDescription(), other.GetDescription()) &&
           platform::SameText(first.GetLibraryRef(), other.GetLibraryRef()) &&
           platform::SameText(first.GetLibrary(), other.GetLibrary());
  }
  for (const char* caption : {"AddFootPrint", "EditComment1", "mirroredX1"}) enable(caption, same);
  const bool symbolText = s.PickedFileName != nullptr || s.PickedSymbolDesignator != nullptr;
  enable("ObjDelete", !(s.PickedComment != nullptr || s.PickedDesignator != nullptr || symbolText));
  enable("ObjRotate", !symbolText);
  // Has to follow the ObjRotate rule above, which would otherwise turn the item on again.
  if (s.GetSheetSymbolCount() == 1 && n == 1) {
    enable("ObjRotate", false);
    enable("RotateGroup1", false);
  }
  if (n > 0 && s.PickedPin == nullptr) {
    // ToolWasRunning holds the popup back once: it is cleared right after, so the next press gets
    // popup 1 unless the flag is set again.
    if (EditState == 0) CanvasPopup = ToolWasRunning != 0 ? 0 : 1;
    ToolWasRunning = 0;
  } else if (n == 0 && ToolMode == 0 && EditState == 0) {
    if (ToolWasRunning != 0) {
      ToolWasRunning = 0;
      CanvasPopup = 0;
    } else {
      CanvasPopup = 2;
    }
  } else {
    CanvasPopup = 0;
  }
  // Reset only after the choice above, so this press is still judged by state 3 or 6.
  if (EditState == 3 || EditState == 6) EditState = 0;
}

}  // namespace schematic
