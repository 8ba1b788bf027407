#pragma once
// The footprint library file reader ("*.Fotrel"): an 11-byte magic field "FTR."
// padded with zero bytes, a banner whose last byte (offset 58) is the version 10,
// then tagged sections: fonts (0xC8 record, 0xC9 adds it), the board option
// (0x03), the colours (0x05), layers (0x01) and footprints (0x39). Other bytes
// between sections are skipped.

#include <cstdint>
#include <string>

namespace board {

class TPureFotrelDatabase;

// The message of a damaged or foreign file, which names it.
inline constexpr const char* kFootprintLibraryFormatError = "The File Format Is Error ";
inline std::string FootprintLibraryFormatErrorOf(const std::string& fileName) {
  return kFootprintLibraryFormatError + fileName;
}

// Reads the file into the library: fonts and footprints are added to what it holds
// (each footprint with its Library set to `fileName` and the next footprint id),
// the board option and colours are read into the library's, and each layer record
// updates the library's layer of its code. All or nothing: a file that cannot be
// read, a wrong magic, a version other than 10, or a damaged section changes
// nothing, shows FootprintLibraryFormatErrorOf(fileName) when showErrors is 1, and gives false.
bool ReadFootprintLibraryFile(TPureFotrelDatabase& library, const std::string& fileName, std::uint8_t showErrors);

}  // namespace board
