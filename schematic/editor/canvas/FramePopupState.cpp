// The canvas's popup menus prepared as the right button goes down: each item
// of the edit popup offered only where it applies to the selection, and the
// popup the canvas gets.
#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

void TSchPCBFrame::PrepareEditPopup() { UpdateEditPopupMenu(); }

void TSchPCBFrame::UpdateEditPopupMenu() {
  ResetEditPopup();
  for (const char* caption : {"Delete", "Rotate (90°)", "Rotate Group(90°)"})
    if (FindEditPopupItem(caption) == nullptr) EditPopupItems.push_back({caption, true, true});
  auto set = [this](const char* caption, bool visible, bool enabled) {
    if (TSchMenuItemState* item = FindEditPopupItem(caption)) item->Visible = visible, item->Enabled = enabled;
  };
  auto enable = [this](const char* caption, bool enabled) {
    if (TSchMenuItemState* item = FindEditPopupItem(caption)) item->Enabled = enabled;
  };
  TToldanDataBase& s = *SelectionSet;
  const std::int32_t n = s.GetSelectionCount();
  const std::int32_t components = s.GetComponentCount();
  enable("Find Comp In Pcb", false);
  if (n <= 1) {
    if (n == 1 && components == 1) {
      for (const char* caption : {"Edit Part", "Find Comp In Pcb", "Find All Comps Same  Lib Ref",
                                  "Find All Comps Same  Comment"})
        set(caption, true, true);
    } else if (n == 1 && s.GetWireCount() == 1) {
      set("Find Complete Net", true, true);
    }
    enable("Align", false);
  } else {
    enable("Properties", false);
    set("Edit Part", false, false);
    if (components == n) {
      if (SelectedComponentsShareLibRef() == 1) {
        enable("Properties", true);
        set("Edit Part", true, true);
      }
    } else if (s.GetNetLabelCount() == n) {
      enable("Properties", true);
    }
    enable("Align", true);
    enable("Find All Comps Same  Lib Ref", false);
    enable("Find All Comps Same  Comment", false);
  }
  bool same = components > 0 && components == n;
  for (std::int32_t i = 1; same && i < components; ++i) {
    const TSchComponent& first = *s.GetComponent(0);
    const TSchComponent& other = *s.GetComponent(i);
    same = platform::SameText(first.GetDescription(), other.GetDescription()) &&
           platform::SameText(first.GetLibraryRef(), other.GetLibraryRef()) &&
           platform::SameText(first.GetLibrary(), other.GetLibrary());
  }
  for (const char* caption : {"Add FootPrint", "EditComment", "mirroredX"}) enable(caption, same);
  const bool symbolText = s.PickedFileName != nullptr || s.PickedSymbolDesignator != nullptr;
  enable("Delete", !(s.PickedComment != nullptr || s.PickedDesignator != nullptr || symbolText));
  enable("Rotate (90°)", !symbolText);
  if (s.GetSheetSymbolCount() == 1 && n == 1) {
    enable("Rotate (90°)", false);
    enable("Rotate Group(90°)", false);
  }
  if (n > 0 && s.PickedPin == nullptr) {
    if (EditState == 0) CanvasPopup = 1;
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
  if (EditState == 3 || EditState == 6) EditState = 0;
}

}  // namespace schematic
