#pragma once
// The captions of the three canvas popups in the interface language, read from
// the board programs' caption table each time a popup opens, and the few texts
// the program carries itself.

#include <string_view>

#include "platform/CaptionTable.h"

namespace board {

class TPopupMenu;

// Each reads the table of the language. A missing table shows its path and
// " Not Find! The Dialog will use the default language" in an error box and
// changes nothing; a table that cannot be read changes nothing, silently. Only
// after a read are the built-in texts of the known languages (the name compared
// without regard to case) applied over the table's.
platform::CaptionLoad LoadTrackMenuCaptions(TPopupMenu& trackMenu, std::string_view language);
platform::CaptionLoad LoadObjectMenuCaptions(TPopupMenu& objectMenu, std::string_view language);
// The selection-filter rows include the caption of the object menu's Turn item.
platform::CaptionLoad LoadSelectMenuCaptions(TPopupMenu& selectMenu, TPopupMenu& objectMenu,
                                             std::string_view language);

}  // namespace board
