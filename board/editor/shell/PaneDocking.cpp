/*
 * Works out which pane is in front, in what order the panes stack and how wide the dock panel is.
 * Two flags per pane drive this: the shown flag in the shared TDockPanelStatus says whether the
 * pane is open, and Visible in Panes says whether it is in view now. A docked pane behind another
 * tab is therefore shown but not visible. Closing, reopening and Navigation set both flags first,
 * then choose a tab, then recompute the width.
 */
#include "board/editor/shell/PaneDocking.h"

#include <algorithm>

namespace board {

int TPaneDocking::Slot(TPaneId pane) {
  switch (pane) {
    case kLibraryPane:
      return TDockPanelStatus::kLibrarySlot;
    case kBoardPane:
      return TDockPanelStatus::kBoardSlot;
    case kMessagePane:
      return TDockPanelStatus::kMessageSlot;
  }
  return 0;
}

bool TPaneDocking::Shown(TPaneId pane) const { return Status.GetVisible(Slot(pane)) == 1; }

void TPaneDocking::SetShown(TPaneId pane, bool shown) { Status.SetVisible(Slot(pane), shown ? 1 : 0); }

void TPaneDocking::MoveToTop(TPaneId pane) {
  // The pane is taken out before it goes in at the front, so Order keeps one entry per pane.
  Order.erase(std::remove(Order.begin(), Order.end(), pane), Order.end());
  Order.insert(Order.begin(), pane);
}

void TPaneDocking::HideOtherDocked(TPaneId pane) {
  // The shown flag stays as it is, so a pane hidden here can still be found by
  // ShowFirstDockedPane.
  for (TPaneId other : {kLibraryPane, kBoardPane, kMessagePane})
    if (other != pane && Docked(other)) Panes[other].Visible = false;
}

void TPaneDocking::ChangeTab(TPaneId tab) {
  Active = tab;
  ApplyTabRule();
}

void TPaneDocking::ApplyTabRule() {
  // When the active pane floats or is closed, no pane is hidden, and the others keep their
  // visibility.
  if (Docked(Active) && Shown(Active)) {
    Panes[Active].Visible = true;
    HideOtherDocked(Active);
  }
  // Every docked pane to the top, the order among them kept.
  std::vector<TPaneId> docked;
  std::vector<TPaneId> floating;
  // Order library, board, message with the board floating becomes library, message, board.
  for (TPaneId pane : Order) (Docked(pane) ? docked : floating).push_back(pane);
  docked.insert(docked.end(), floating.begin(), floating.end());
  Order = docked;
}

void TPaneDocking::UpdateDockWidth() {
  bool any = false;
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane})
    if (Docked(pane) && Shown(pane)) any = true;
  DockWidth = any ? kOpenWidth : kClosedWidth;
}

void TPaneDocking::ShowFirstDockedPane() {
  // The board pane has first claim, then the library, then the message pane. If none qualifies,
  // the active tab stays as it was.
  for (TPaneId pane : {kBoardPane, kLibraryPane, kMessagePane})
    if (Docked(pane) && Shown(pane)) {
      ChangeTab(pane);
      return;
    }
}

void TPaneDocking::RestoreDockedPane(TPaneId pane) {
  for (TPaneId other : {kLibraryPane, kBoardPane, kMessagePane})
    if (other != pane && Docked(other) && Panes[other].Visible) Panes[other].Visible = false;
  MoveToTop(pane);
}

void TPaneDocking::StartDrag(TPaneId pane, bool byBackground) {
  Panes[pane].HeaderShown = false;
  Panes[pane].TabEnabled = false;
  if (pane == kMessagePane && byBackground) MessageSheet = false;
}

void TPaneDocking::EndDrag(TPaneId pane, bool docked) {
  Panes[pane].Floating = !docked;
  UpdateDockWidth();
  // The pane that takes the dragged one's place at the top.
  TPaneId next[2] = {kLibraryPane, kMessagePane};
  if (pane == kMessagePane) {
    next[0] = kLibraryPane;
    next[1] = kBoardPane;
  } else if (pane == kLibraryPane) {
    next[0] = kBoardPane;
    next[1] = kMessagePane;
  }
  // Only the first docked and shown candidate comes up.
  for (TPaneId other : next)
    if (Docked(other) && Shown(other)) {
      Panes[other].Visible = true;
      MoveToTop(other);
      break;
    }
  // Runs after the loop, because a pane that was docked again must hide the neighbour just raised
  // and take the top itself.
  if (docked) RestoreDockedPane(pane);
}

void TPaneDocking::Drop(TPaneId pane) {
  DockWidth = kOpenWidth;
  Panes[pane].Floating = false;
  Panes[pane].HeaderShown = true;
  MoveToTop(pane);
}

void TPaneDocking::ToggleClose(TPaneId pane) {
  if (Panes[pane].Visible) {
    Panes[pane].Visible = false;
    // Cleared before the search below, which would otherwise choose the pane being closed.
    SetShown(pane, false);
    ShowFirstDockedPane();
  } else {
    Panes[pane].Visible = true;
    // Set before ChangeTab, whose rule skips a pane that is not shown.
    SetShown(pane, true);
    ChangeTab(pane);
  }
  if (pane == kMessagePane) NavigationCheck = Shown(kMessagePane);
  UpdateDockWidth();
}

void TPaneDocking::Navigation() {
  // One visible pane is enough for the command to hide all three; they come back only when none is
  // visible.
  const bool anyVisible = Panes[kLibraryPane].Visible || Panes[kBoardPane].Visible || Panes[kMessagePane].Visible;
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane}) {
    Panes[pane].Visible = !anyVisible;
    SetShown(pane, !anyVisible);
  }
  NavigationCheck = !anyVisible;
  if (anyVisible)
    ShowFirstDockedPane();
  else
    ChangeTab(kBoardPane);
  UpdateDockWidth();
}

void TPaneDocking::BrowseComponents() {
  // A docked library pane behind another tab counts as shown: it goes.
  const bool show = !Shown(kLibraryPane);
  Panes[kLibraryPane].Visible = show;
  SetShown(kLibraryPane, show);
  UpdateDockWidth();
}

}  // namespace board
