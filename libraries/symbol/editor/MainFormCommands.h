#pragma once
// The main window's command table: every item of the main menu and the hidden items
// that only carry a key, in one list. The menus, their one-key pop-up copies and the
// toolbars are built from it, so a command runs the same way whichever path the
// user took.
#include <cstdint>
#include <span>
#include <string>

#include "platform/MenuCommand.h"

namespace symvar {

class TfrmMain;
class TImgSymvarFrame;

using TSymvarCommand = platform::MenuCommand<TfrmMain, TImgSymvarFrame>;

std::span<const TSymvarCommand> MainMenuCommands();
inline const TSymvarCommand* FindMenuCommand(const std::string& name) {
  return platform::FindCommandByName(MainMenuCommands(), name);
}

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
