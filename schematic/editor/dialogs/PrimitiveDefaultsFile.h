#pragma once
// A file of the placement defaults: the default objects stored as the objects of a
// sheet file, written and read through the saver and loader plug-ins, so the file
// takes every field the sheet format keeps. The graphic defaults lie in the sheet's
// graphics (the two lines first and second), the wiring defaults in their lists, the
// sheet entry inside the sheet symbol and the pin inside the one part of the one
// component. The part and component defaults, which no page edits, are not stored.

#include <string>

namespace symvar {
class TSchfigParameter;
}

namespace schematic {

// Writes the defaults to the file; false when the saver did not write it (the saver
// has then said why).
bool SavePrimitiveDefaults(const symvar::TSchfigParameter& defaults, const std::string& path);
// Reads a file written by SavePrimitiveDefaults into the defaults. A file that cannot
// be read, or that does not hold exactly the objects such a file holds, changes
// nothing and returns false with `error` set to the text the user is to see.
bool LoadPrimitiveDefaults(symvar::TSchfigParameter& defaults, const std::string& path, std::string* error);

}  // namespace schematic
