#pragma once
// The netlist of one small board, written out by hand in both file forms, and a
// scratch folder for the files the tests write.
//
// Components R1 (comment 10K, footprint AXIAL0.4) and C3 (comment 中, code page 936
// D6 D0, footprint RAD0.1); nets GND (R1 pad 2, C3 pad 1) and VCC (R1 pad 1), in
// this order on the board.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "board/editor/netlist/NetListRecords.h"

namespace board::testing {

using namespace std::string_literals;

// The binary form: the net section holds the board's nets from the last to the first.
inline const std::string kSmallBoardBinary =
    "*Tarnevo Netlist File 1.0#\n"s
    "\xDE"s
    "\xE0" "\x15\0\0\0"s "\x11\0\0\0"s "*R1/10K$AXIAL0.4#" "\xE1"s
    "\xE0" "\x12\0\0\0"s "\x0E\0\0\0"s "*C3/\xD6\xD0$RAD0.1#" "\xE1"s
    "\xDF"s
    "\xE2"s
    "\xE4" "\x0E\0\0\0"s "\x0A\0\0\0"s "*VCC/R1.1#" "\xE5"s
    "\xE4" "\x13\0\0\0"s "\x0F\0\0\0"s "*GND/R1.2@C3.1#" "\xE5"s
    "\xE3"s;

// The text form: nets in the board's order.
inline const std::string kSmallBoardText =
    "[\r\nR1\r\nAXIAL0.4\r\n10K\r\n\r\n\r\n\r\n]\r\n"
    "[\r\nC3\r\nRAD0.1\r\n\xD6\xD0\r\n\r\n\r\n\r\n]\r\n"
    "(\r\nGND\r\nR1-2\r\nC3-1\r\n)\r\n"
    "(\r\nVCC\r\nR1-1\r\n)\r\n";

inline std::vector<TNetListComponent> SmallBoardComponents() {
  return {{"R1", "10K", {"AXIAL0.4"}}, {"C3", "\xE4\xB8\xAD", {"RAD0.1"}}};
}

inline std::vector<TNetListNet> SmallBoardNets() {
  return {{"GND", {{"R1", "2"}, {"C3", "1"}}}, {"VCC", {{"R1", "1"}}}};
}

inline std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder under the system's temporary folder, removed at the end.
class TScratchFolder {
 public:
  TScratchFolder() {
    Path = std::filesystem::temp_directory_path() / ("netlist-tests-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TScratchFolder() { std::filesystem::remove_all(Path); }
  std::filesystem::path Path;
};

}  // namespace board::testing
