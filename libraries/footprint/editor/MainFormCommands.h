#pragma once
// The main window's command table: every item of its menus and the hidden items
// that only carry a key, in one list. The menus, the toolbars and the one-key
// popups are built from it, so a command runs the same way whichever the user
// chose.
#include <cstdint>
#include <span>
#include <string>

namespace fotrel {

class TMainForm;
class TImgFotrelFrame;

struct TFotrelCommand {
  // The menu and submenus, "/" between them ("Edit/Select"); empty for a hidden item.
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
  void (*OnForm)(TMainForm& form);
  // A command of the active document's frame; nothing without one.
  void (*OnFrame)(TMainForm& form, TImgFotrelFrame& frame);
  // 1: the frame's arrow-key moves are off while the command runs (it shows a
  // modal dialog).
  std::uint8_t Guarded;
};

std::span<const TFotrelCommand> MainMenuCommands();
const TFotrelCommand* FindMenuCommand(const std::string& name);

// Captions of the top-level menus and submenus by path, with their ids.
struct TMenuCaption {
  const char* Path;
  std::uint32_t CaptionId;
};
std::span<const TMenuCaption> MenuCaptions();

}  // namespace fotrel
