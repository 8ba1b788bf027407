#pragma once
// The schematic programs' part of the settings file "SysConf.xml" (the program
// folder's Library/SysConf.xml): the schematic editor keeps its language, full screen
// switch, four pane switches, import-report switch, default sheet size and template
// file in the element "toldan", the symbol library editor its language and full
// screen switch in "symvar". Everything else of the user settings starts from the
// defaults at every start.
//
// A missing file is first written with the defaults of all four programs. A damaged
// file is neither read nor overwritten: its message is shown and the settings keep
// what they hold.

#include <cstdint>
#include <string>
#include <string_view>

namespace schematic {

class TSchiniData;

// Whose settings an owner holds, and so which element it reads and writes.
enum TSchSettingsMode : std::uint8_t {
  ssmCopy = 0,     // a working copy (the preferences dialog's): reads and writes nothing
  ssmToldan = 1,   // the schematic editor: "toldan"
  ssmSymvar = 2,   // the symbol library editor: "symvar"
};

// The sheet size index of the "Definition" size (a sheet of its own template).
inline constexpr std::uint8_t kDefinitionSheetSize = 18;

// The text of a sheet size as the settings file keeps it: the standard style names of
// the outside string library ("A4" for 0 .. "OrCAD E" for 17) and "Definition" for 18.
std::string SheetSizeText(std::uint8_t size);
// The size index of such a text, without regard to letter case; 0 for any other text.
std::uint8_t SheetSizeOfText(std::string_view text);

// Reads the mode's element into the settings: each child element present sets its
// field, a missing one leaves it. False when nothing was read: mode 0 or another
// unknown mode, a file that could neither be found nor written, a damaged file.
bool LoadSysConf(TSchiniData& settings, std::uint8_t mode);
// Writes the settings into the children of the mode's element that the file holds
// (none is added) and saves the file. False when nothing was written.
bool SaveSysConf(const TSchiniData& settings, std::uint8_t mode);

}  // namespace schematic
