#pragma once
// The main window's command table: every item of its menus, and the hidden items
// that only carry a key, in one list. The menus are built from it, and the one-key
// popups hold the same items, so a command runs the same way whichever of them the
// user chose.

#include <cstdint>
#include <span>
#include <string>

namespace board {

class TMainForm;
class TImgBrevanFrame;

struct TMenuCommand {
  // The menu and submenus, "/" between them ("File/Fabrication Outputs"); empty
  // for a hidden item of the window. A '/' after a blank belongs to the caption
  // ("File/Print /Preview" is the submenu "Print /Preview" of File).
  const char* Menu;
  // The item's object name; unique in the window.
  const char* Name;
  const char* Caption;
  // The key that stays in force ("" none). The editing keys that the library
  // filter box takes over while it has the focus are set apart (MainFormKeys.cpp).
  const char* Key;
  // A command of the window itself, run with or without an open board.
  void (*OnForm)(TMainForm& form);
  // A command of the active board; nothing without one. Both nil: the item does
  // nothing at all.
  void (*OnFrame)(TMainForm& form, TImgBrevanFrame& frame);
  // kCommandGuarded: the board's arrow-key nudge is off while the command runs
  // (it shows a modal dialog whose arrow keys must not move the board cursor).
  // kCommandNeedsBoard: the item acts on the active board and is disabled
  // while no board is open.
  std::uint8_t Guarded;
};

inline constexpr std::uint8_t kCommandGuarded = 1;
inline constexpr std::uint8_t kCommandNeedsBoard = 2;

std::span<const TMenuCommand> MainMenuCommands();
const TMenuCommand* FindMenuCommand(const std::string& name);

// The question after a netlist import, in the interface language: the Chinese
// texts for "SimpleChinese" and "TraditionalChinese" (case ignored), else the
// English text with its full-width question mark (GB2312 A3 BF).
std::string DisperseQuestion(const std::string& language);

}  // namespace board
