#pragma once
// The main window's command table: every item of its menus and the hidden items
// that only carry a key, in one list. The menus, the toolbars and the one-key
// popups are built from it, so a command runs the same way whichever the user
// chose.
#include <cstdint>
#include <span>
#include <string>

#include "platform/MenuCommand.h"

namespace fotrel {

class TMainForm;
class TImgFotrelFrame;

// The one-key popups repeat whole menus: no row has a twin of its own.
using TFotrelCommand = platform::MenuCommand<TMainForm, TImgFotrelFrame>;

std::span<const TFotrelCommand> MainMenuCommands();
inline const TFotrelCommand* FindMenuCommand(const std::string& name) {
  return platform::FindCommandByName(MainMenuCommands(), name);
}

// Captions of the top-level menus and submenus by path, with their ids.
struct TMenuCaption {
  const char* Path;
  std::uint32_t CaptionId;
};
std::span<const TMenuCaption> MenuCaptions();

}  // namespace fotrel
