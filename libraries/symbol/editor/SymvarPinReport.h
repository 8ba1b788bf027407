#pragma once
// The pins of a component as text: the component pin report ("Symvar2.txt") and the
// rows of the library panel's pin list. No Qt: the frame puts the rows into its list
// and writes the report through the atomic writer.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {
class TBaseSchComponent;
class TBasePart;
}  // namespace schematic

namespace symvar {

// "Input", "IO", "OutPut", "OpenCollector", "Passive", "Hiz", "Emitter", "Power";
// empty outside 0..7.
std::string_view PinTypeText(int type);

// The component part by part with its normal and hidden pins, every line ended by a
// space and CR LF, in code page 936. The columns are as wide as the part's longest
// pin name and designator (hidden pins included), however many pins it has.
std::string ComponentPinReportText(const schematic::TBaseSchComponent& component);

// Writes the report into folder + "Symvar2.txt" in one piece: on failure the old
// file stays and `error` says why.
bool WriteComponentPinReport(const schematic::TBaseSchComponent& component, std::string_view folder,
                             std::string* error = nullptr);

// One row per pin in list order: designator, name, type text, "true"/"false" for
// hidden, the pin's id.
using TPinListRow = std::array<std::string, 5>;
std::vector<TPinListRow> PinListRows(const schematic::TBasePart* part);

}  // namespace symvar
