#pragma once
// The rules of the main window's dock panel and its three panes (library, board
// browser, message): which pane shows when a tab is chosen, a pane is closed or
// reopened, dragged out or dropped back, and how wide the dock panel is. Plain
// state, so the rules are tested without a window; the main window applies the
// state to its dock widgets after each step.
#include <array>
#include <cstdint>
#include <vector>

#include "board/editor/shell/MainFormStatus.h"

namespace board {

enum TPaneId : std::uint8_t { kLibraryPane = 0, kBoardPane = 1, kMessagePane = 2 };

struct TPaneView {
  bool Floating = false;
  bool Visible = true;
  bool HeaderShown = true;
  bool TabEnabled = true;
};

class TPaneDocking {
 public:
  static constexpr std::int32_t kOpenWidth = 250;
  static constexpr std::int32_t kClosedWidth = 1;

  // The shown flags live in `status` (all 1 at first).
  explicit TPaneDocking(TDockPanelStatus& status) : Status(status) {}

  bool Shown(TPaneId pane) const;
  bool Docked(TPaneId pane) const { return !Panes[pane].Floating; }
  const TPaneView& View(TPaneId pane) const { return Panes[pane]; }
  TPaneId ActiveTab() const { return Active; }
  std::int32_t Width() const { return DockWidth; }
  // The docked panes from the top of the dock panel down.
  const std::vector<TPaneId>& TopOrder() const { return Order; }
  // The check image of View > Toolbars > Navigation.
  bool NavigationChecked() const { return NavigationCheck; }
  bool MessageSheetShown() const { return MessageSheet; }

  // The tab strip's change: `tab` becomes the active tab, then the tab rule.
  void ChangeTab(TPaneId tab);
  // The tab rule for the active tab; every docked pane then goes to the top.
  void ApplyTabRule();
  void UpdateDockWidth();
  void ShowFirstDockedPane();
  void RestoreDockedPane(TPaneId pane);
  // The left button held over a header: the pane is dragged; `byBackground`: by
  // the header's background rather than its label.
  void StartDrag(TPaneId pane, bool byBackground);
  // The drag ended, the pane docked again or left floating.
  void EndDrag(TPaneId pane, bool docked);
  // The pane dropped onto the dock panel.
  void Drop(TPaneId pane);
  // The close image of the pane's header.
  void ToggleClose(TPaneId pane);
  // View > Toolbars > Navigation.
  void Navigation();
  // Design > Browse Components…: the library pane (its shown flag) on or off;
  // the tab stays.
  void BrowseComponents();

 private:
  static int Slot(TPaneId pane);
  void SetShown(TPaneId pane, bool shown);
  void MoveToTop(TPaneId pane);
  // Hides the other two panes where they are docked.
  void HideOtherDocked(TPaneId pane);

  TDockPanelStatus& Status;
  std::array<TPaneView, 3> Panes{};
  TPaneId Active = kLibraryPane;
  std::int32_t DockWidth = kOpenWidth;
  std::vector<TPaneId> Order{kLibraryPane, kBoardPane, kMessagePane};
  bool NavigationCheck = true;
  bool MessageSheet = true;
};

}  // namespace board
