/*
 * Keeps the docking state of four panes: which are visible, floating or on top, which tab is
 * active and how wide the dock is. Toggling, tab changes, drags and saved switches each edit the
 * per-pane records, then choose a new active or top pane and recompute the width. Docked panes
 * share one place, so bringing one to the front hides the others. The pane number indexes the
 * records directly and must be valid, except in ChangeTab, which checks it.
 */
#include "schematic/editor/shell/DockPanes.h"

namespace schematic {

std::size_t TDockPanelStatus::Slot(int pane) {
  // Records in the order navigator, library, message, project.
  switch (pane) {
    case kNavigatorPane: return 0;
    case kLibraryPane: return 1;
    case kMessagePane: return 2;
    default: return 3;
  }
}

TPanePlace& TMainFormStatus::Pane(int pane) {
  switch (pane) {
    case kLibraryPane: return Library;
    case kNavigatorPane: return Navigator;
    case kProjectPane: return Project;
    default: return Message;
  }
}

TSchPaneDocking::TSchPaneDocking() { SetVisible(kLibraryPane, true); }

bool TSchPaneDocking::Toggle(int pane) {
  TPaneState& state = Panes[static_cast<std::size_t>(pane)];
  bool shown = false;
  if (state.Visible) {
    state.Visible = false;
    Status.SetShown(pane, false);
    state.TabVisible = false;
    // The hidden pane may have been the active one, so another is chosen.
    SelectActivePage();
  } else {
    state.Visible = true;
    Status.SetShown(pane, true);
    ChangeTab(pane);
    state.TabVisible = true;
    shown = true;
  }
  UpdateDockWidth();
  return shown;
}

void TSchPaneDocking::SelectActivePage() {
  // Stays -1 when no docked pane is shown; otherwise the first match in the order below wins.
  Active = -1;
  for (int pane : {kLibraryPane, kNavigatorPane, kProjectPane, kMessagePane})
    if (Docked(pane) && Shown(pane)) {
      Active = pane;
      return;
    }
}

void TSchPaneDocking::HideDocked(int pane) {
  for (int other = 0; other < kPaneCount; ++other)
    if (other != pane && Docked(other)) SetVisible(other, false);
}

void TSchPaneDocking::ChangeTab(int tab) {
  // Recorded even when the call returns on the next line: tab -1 leaves no active tab, while Top
  // and the panes' visibility stay as they were.
  Active = tab;
  if (tab < 0 || tab >= kPaneCount || !Docked(tab) || !Shown(tab)) return;
  SetVisible(tab, true);
  HideDocked(tab);
  Top = tab;
}

void TSchPaneDocking::UpdateDockWidth() {
  // Closed unless at least one docked pane is shown; the order of the list does not affect the
  // result.
  Width = kClosedWidth;
  for (int pane : {kMessagePane, kNavigatorPane, kProjectPane, kLibraryPane})
    if (Docked(pane) && Shown(pane)) {
      Width = kOpenWidth;
      return;
    }
}

void TSchPaneDocking::StartDrag(int pane) {
  TPaneState& state = Panes[static_cast<std::size_t>(pane)];
  state.Floating = true;
  state.TitleShown = false;
}

void TSchPaneDocking::Drop(int pane) {
  TPaneState& state = Panes[static_cast<std::size_t>(pane)];
  Width = kOpenWidth;
  state.Floating = false;
  state.TitleShown = true;
  Top = pane;
}

void TSchPaneDocking::EndDrag(int pane, bool docked) {
  Panes[static_cast<std::size_t>(pane)].Floating = !docked;
  // The first other docked pane with its shown flag comes to the top; the
  // library pane's list names itself in the middle.
  static constexpr int kNext[kPaneCount][3] = {
      {kMessagePane, kLibraryPane, kProjectPane},      // library
      {kMessagePane, kLibraryPane, kProjectPane},      // navigator
      {kMessagePane, kLibraryPane, kNavigatorPane},    // project
      {kNavigatorPane, kLibraryPane, kProjectPane}};   // message
  if (pane != kLibraryPane) UpdateDockWidth();
  // If the navigator is dragged out while message and library are docked and shown, message comes
  // first in its row and becomes Top.
  for (int next : kNext[pane])
    if (Docked(next) && Shown(next)) {
      SetVisible(next, true);
      Top = next;
      break;
    }
  if (pane == kLibraryPane) UpdateDockWidth();
  // For a pane that ends docked this overrides the choice above: the pane itself becomes Top and
  // the other visible docked ones are hidden.
  if (docked) ArrangeDockedPanes(pane);
}

void TSchPaneDocking::ArrangeDockedPanes(int pane) {
  for (int other = 0; other < kPaneCount; ++other)
    if (other != pane && Docked(other) && State(other).Visible) SetVisible(other, false);
  Top = pane;
}

// Switches only turn panes off; a true switch leaves its pane as it is.
void TSchPaneDocking::ApplySwitches(const std::array<bool, kPaneCount>& switches) {
  for (int pane : {kProjectPane, kNavigatorPane, kLibraryPane, kMessagePane})
    if (!switches[static_cast<std::size_t>(pane)]) {
      TPaneState& state = Panes[static_cast<std::size_t>(pane)];
      state.Visible = false;
      Status.SetShown(pane, false);
      state.TabVisible = false;
    }
  SelectActivePage();
  UpdateDockWidth();
}

// Clears just the visible flags; the shown flags in Status, the active tab and Top are kept.
void TSchPaneDocking::HideAll() {
  Width = kClosedWidth;
  for (TPaneState& state : Panes) state.Visible = false;
}

void TSchPaneDocking::Restore(const std::array<bool, kPaneCount>& visible,
                              const std::array<bool, kPaneCount>& floating) {
  for (std::size_t i = 0; i < Panes.size(); ++i) {
    Panes[i].Visible = visible[i];
    Panes[i].Floating = floating[i];
  }
  const bool otherShown = visible[kMessagePane] || visible[kNavigatorPane] || visible[kProjectPane];
  const bool noneFloats = !floating[kNavigatorPane] && !floating[kProjectPane] && !floating[kLibraryPane];
  // A visible library pane counts only while navigator, project and library are all docked. With
  // library alone visible and project floating, Width keeps its earlier value.
  if (otherShown || (visible[kLibraryPane] && noneFloats)) Width = kRestoredWidth;
}

}  // namespace schematic
