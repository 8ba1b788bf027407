#pragma once
// Saving a board, or the footprint library a board carries, from its snapshot. The
// editors load the library by name at each save and look SaveBrevanToFile up.

#include <cstdint>

#define TOVRIN_API extern "C" __attribute__((visibility("default")))

namespace board {
class TPureBrevanDatabase;
}

// Kinds of what is saved.
constexpr std::int32_t kTovrinBoard = 0;
constexpr std::int32_t kTovrinFootprintLibrary = 1;

// Writes folder + fileName (the folder ends with its separator): for kind 0 the
// native board file of the snapshot, for kind 1 the footprint library file of the
// snapshot's footprint library. The file is replaced atomically: it is the old file
// or the complete new one, never a mixture. Returns 1 when the file was written,
// 0 when nothing was (another kind, a nil argument, a record the snapshot overfills,
// a file that cannot be written). The last two arguments are not used.
TOVRIN_API std::uint8_t SaveBrevanToFile(board::TPureBrevanDatabase* snapshot, std::int32_t kind,
                                         const char* folder, const char* fileName, std::int32_t reserved1,
                                         std::int32_t reserved2);
