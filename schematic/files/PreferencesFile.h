#pragma once
// The schematic preferences file ("RIRUde"): a 123-byte header, four marked sections
// each with a 2-byte length (the pages Schematic, Graphical Editing, Compiler and Grids
// of the preferences), then the grid tables of the imperial and the metric presets.
// Settings kept in "SysConf.xml" and the default primitive values are not in it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace schematic {
class TSchiniData;
}

namespace schematic::files {

constexpr std::size_t kPreferencesHeaderSize = 123;

// The whole file of the settings.
std::vector<std::uint8_t> WritePreferences(const TSchiniData& settings);
// Written atomically; false with the reason when it cannot be.
bool SavePreferences(const TSchiniData& settings, const std::string& path, std::string* error);
// Applies the file's sections in order until a wrong header or mark, or the end of the
// data: a section or grid table is applied only when it was read whole, so a file cut
// short keeps what came before the cut and reads nothing past its end.
void ReadPreferences(std::span<const std::uint8_t> data, TSchiniData& settings);
// A missing or unreadable file changes nothing.
void LoadPreferences(const std::string& path, TSchiniData& settings);

}  // namespace schematic::files
