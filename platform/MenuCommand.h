#pragma once
// A row of a main window's command table, shared by the editors that build their
// menus, one-key popups and toolbars from one list, so that a command runs the
// same way whichever path the user took. `Form` is the main window, `Frame` the
// editing frame of its active document. No Qt here.
#include <cstdint>
#include <span>
#include <string>

namespace platform {

template <class Form, class Frame>
struct MenuCommand {
  // The menu and its submenus, "/" between them ("Edit/Select"); empty for a
  // hidden item that only carries a key.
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
  void (*OnForm)(Form& form);
  // A command of the active document's frame; nothing without one. Both nil: the
  // item is there with its key and does nothing yet.
  void (*OnFrame)(Form& form, Frame& frame);
  // 1: the frame's arrow-key moves are off while the command runs (it shows a
  // modal dialog).
  std::uint8_t Guarded;
  // 1: the item has a twin in its menu's one-key pop-up copy (for editors that
  // build the copies item by item).
  std::uint8_t InPopup = 0;
};

// The row of that name in the table; nil when none has it.
template <class Command>
const Command* FindCommandByName(std::span<const Command> table, const std::string& name) {
  for (const Command& command : table)
    if (name == command.Name) return &command;
  return nullptr;
}

}  // namespace platform
