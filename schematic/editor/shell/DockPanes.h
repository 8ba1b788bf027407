#pragma once
// The rules of the main window's left dock and its four panes (library,
// navigator, project, message): which pane shows when a tab is chosen, a pane is
// toggled, dragged out or dropped back, how wide the dock is, and the layout kept
// over full screen. Plain state, so the rules are tested without a window; the
// main window applies it to its dock widgets after each step.
#include <array>
#include <cstdint>
#include <string>

namespace schematic {

// The panes in the order of their tabs ("Sch Lib", "Navigator", "Project",
// "Message"); the same order as the main window's TSchPane.
inline constexpr int kLibraryPane = 0;
inline constexpr int kNavigatorPane = 1;
inline constexpr int kProjectPane = 2;
inline constexpr int kMessagePane = 3;
inline constexpr int kPaneCount = 4;

// For each pane a shown flag, set at creation, and a second flag that starts
// clear; kept in the order navigator, library, message, project.
class TDockPanelStatus {
 public:
  bool Shown(int pane) const { return Records[Slot(pane)].Shown != 0; }
  void SetShown(int pane, bool shown) { Records[Slot(pane)].Shown = shown ? 1 : 0; }

 private:
  static std::size_t Slot(int pane);
  struct TRecord {
    std::uint8_t Shown = 1;
    std::uint8_t Second = 0;
  };
  std::array<TRecord, kPaneCount> Records{};
};

// One pane's saved place (pixels).
struct TPanePlace {
  std::int32_t Width = 0;
  std::uint8_t Shown = 0;
  std::int32_t Top = 0;
  std::int32_t Left = 0;
  std::int32_t Height = 0;
};

// The main window's layout saved when full screen is entered and read back when
// it is left, its fields in their order.
struct TMainFormStatus {
  TPanePlace Library;
  std::uint8_t StandardFloating = 0;
  std::uint8_t StandardShown = 0;
  std::int32_t FormLeft = 0;
  std::int32_t FormTop = 0;
  std::int32_t FormWidth = 0;
  std::int32_t FormHeight = 0;
  TPanePlace Navigator;
  TPanePlace Project;
  TPanePlace Message;
  std::uint8_t DrawShown = 0;
  std::uint8_t DrawFloating = 0;
  std::uint8_t WiringShown = 0;
  std::uint8_t WiringFloating = 0;

  TPanePlace& Pane(int pane);
};

// What the window shows of one pane.
struct TPaneState {
  bool Floating = false;
  bool Visible = false;
  bool TitleShown = true;  // the title bar; hidden while the pane floats
  bool TabVisible = true;
};

class TSchPaneDocking {
 public:
  static constexpr std::int32_t kOpenWidth = 250;
  static constexpr std::int32_t kRestoredWidth = 230;
  static constexpr std::int32_t kClosedWidth = 1;

  // The library pane shown and docked, the others hidden, every shown flag set.
  TSchPaneDocking();

  const TPaneState& State(int pane) const { return Panes[static_cast<std::size_t>(pane)]; }
  bool Docked(int pane) const { return !State(pane).Floating; }
  bool Shown(int pane) const { return Status.Shown(pane); }
  // The active tab of the tab strip, -1 for none.
  int ActiveTab() const { return Active; }
  std::int32_t DockWidth() const { return Width; }
  void SetDockWidth(std::int32_t width) { Width = width; }
  // The pane last moved to the top of the dock, -1 for none.
  int TopPane() const { return Top; }

  // A pane's menu item, close button or Browse Library: hidden when visible,
  // shown otherwise. The pane's new switch (true shown) is returned for the
  // user settings.
  bool Toggle(int pane);
  // The first docked pane with its shown flag, in the order library, navigator,
  // project, message, becomes the active tab; none when no pane qualifies.
  void SelectActivePage();
  // The tab strip's change to `tab`: its pane shown, the other docked panes
  // hidden, when that pane is docked and has its shown flag.
  void ChangeTab(int tab);
  void UpdateDockWidth();
  // The pane dragged out of the dock: it floats without its title bar.
  void StartDrag(int pane);
  // The pane dropped on the dock: a dock of 250, the title bar back, on top.
  void Drop(int pane);
  // The end of a drag, the pane docked or still floating.
  void EndDrag(int pane, bool docked);
  // After `pane` was docked, the other docked visible panes give way to it.
  void ArrangeDockedPanes(int pane);
  // The user settings' switches at the first show (true shown), in pane order.
  void ApplySwitches(const std::array<bool, kPaneCount>& switches);
  // Full screen: every pane hidden and a dock of 1.
  void HideAll();
  // Leaving full screen: visibility and floating from the saved layout, then a
  // dock of 230 when a pane needs one.
  void Restore(const std::array<bool, kPaneCount>& visible, const std::array<bool, kPaneCount>& floating);

 private:
  void SetVisible(int pane, bool visible) { Panes[static_cast<std::size_t>(pane)].Visible = visible; }
  void HideDocked(int pane);

  TDockPanelStatus Status;
  std::array<TPaneState, kPaneCount> Panes{};
  int Active = kLibraryPane;
  int Top = kLibraryPane;
  std::int32_t Width = kOpenWidth;
};

}  // namespace schematic
