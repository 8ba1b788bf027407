#pragma once
// The text netlist ("*.net", the Protel form): lines ending in carriage return and
// line feed, in code page 936. A component block is "[", the designator, the footprint
// name, the comment, three empty lines and "]"; a net block is "(", the net name, one
// line per pin (designator "-" pad name) and ")". Components come first, then nets.
//
// The schematic editor writes one line per footprint name of a component (none when
// it has none) between the designator and the comment.
//
// The reader compares each whole line, untrimmed, with the four bracket lines. Inside a
// component block it collects every line ("(" and ")" are data there), inside a net
// block the lines that are not empty; lines outside blocks are ignored; a block interrupted by another
// block's start is dropped. A file that ends inside a block is refused: its last block
// was cut off.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/netlist/NetListRecords.h"

namespace board {

// A written line holds at most this many bytes (code page 936) before its line end.
inline constexpr std::size_t kMaxNetListLine = 2048;

// Reads the bytes of a text netlist. True with `contents` filled in file order: a
// component block in the editors' layout (designator, footprint lines, comment, three
// empty lines) gives its designator, every footprint line and its comment, any other
// block its designator, footprint and comment from its lines that are not empty; a
// net block gives its name and pin texts.
// False with `contents` empty and where and why in `detail`.
bool ReadProtelNetList(std::string_view bytes, const std::string& source, TNetListContents& contents,
                       std::string* detail = nullptr);
bool ReadProtelNetListFile(const std::string& path, TNetListContents& contents, std::string* detail = nullptr);

// Appends the component blocks in list order, or the net blocks in list order, in code
// page 936. A component with more than one footprint name, or a line longer than
// kMaxNetListLine bytes, cannot be written: false with the message in `message`.
bool WriteTextComponents(std::string& out, const std::vector<TNetListComponent>& components,
                         std::string* message = nullptr);
bool WriteTextNets(std::string& out, const std::vector<TNetListNet>& nets, std::string* message = nullptr);

// Writes the file atomically: on any failure the old file stays as it was and
// `message` says why.
bool SaveTextNetList(const std::string& path, const std::vector<TNetListComponent>& components,
                     const std::vector<TNetListNet>& nets, std::string* message = nullptr);

}  // namespace board
