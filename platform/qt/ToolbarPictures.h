#pragma once
// The pictures of the four editors' toolbar buttons, from one table: each row
// names a picture and the key by which each editor asks for it. A picture is a
// standard icon name taken from the desktop's icon theme (Breeze when the desktop
// has none), or a drawing of the suite's own, Images/Toolbar/<name>.svg of the
// program folder, drawn afresh at the size and scale it is shown at.

#include <QIcon>
#include <string_view>

namespace platform {

// The editor that asks; each names its buttons its own way.
enum class PictureEditor { Brevan, Toldan, Fotrel, Symvar };

// The picture of `key` in `editor`: the button's hint text for the board and the
// schematic editors (their command names are not at hand where the buttons are
// made, and the schematic editor's power ports share one command), the name of the
// command the button runs for the footprint and the symbol editors. A null icon
// for a key the table does not know, or a drawing missing from the program folder.
QIcon ToolbarPicture(PictureEditor editor, std::string_view key);

}  // namespace platform
