#pragma once
// The main window's command table: every item of the main menu and the hidden items
// that only carry a key, in one list. The menus, their one-key pop-up copies and the
// toolbars are built from it, so a command runs the same way whichever path the
// user took.
#include <cstdint>
#include <span>
#include <string>

namespace symvar {

class TfrmMain;
class TImgSymvarFrame;

struct TSymvarCommand {
  // The menu and its submenus, "/" between them ("Edit/Select"); empty for a hidden item.
  const char* Menu;
  // The item's object name; unique in the window.
  const char* Name;
  const char* Caption;
  const char* Key;  // "" none
  // The caption's id in the language tables (0 none).
  std::uint32_t CaptionId;
  // 1: the command needs an active document and does nothing without one.
  std::uint8_t NeedsDocument;
  // A command of the window itself (it finds the active document itself).
  void (*OnForm)(TfrmMain& form);
  // A command of the active document's frame; nothing without one. Both nil: the
  // item is there with its key and does nothing yet.
  void (*OnFrame)(TfrmMain& form, TImgSymvarFrame& frame);
  // 1: the frame's arrow-key moves are off while the command runs (a modal dialog).
  std::uint8_t Guarded;
  // 1: the item has a twin in its menu's one-key pop-up copy.
  std::uint8_t InPopup;
};

std::span<const TSymvarCommand> MainMenuCommands();
const TSymvarCommand* FindMenuCommand(const std::string& name);

// The top-level menus and the submenus by path, with their caption ids. A top menu
// with a `PopupKey` has a one-key pop-up copy.
struct TSymvarMenuCaption {
  const char* Path;
  const char* Caption;
  std::uint32_t CaptionId;
  const char* PopupKey;
};
std::span<const TSymvarMenuCaption> MenuCaptions();

}  // namespace symvar
