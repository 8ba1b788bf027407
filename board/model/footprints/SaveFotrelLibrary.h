#pragma once
// The footprint library file writer ("*.Fotrel"): the 11-byte magic field ("FTR."
// and seven zero bytes), the 48-byte banner ending in the version byte 10 at file
// offset 58, then the font blocks, the board option block, the colour block, a
// layer block per enabled layer and a footprint block per footprint. The file has
// no end marker. Every text is stored plain.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class RecordWriter;
}

namespace board {

class TPureFotrelDatabase;
class TPureFootprint;
class TPurePadModuleSystem;

// Writes the data-only library to folder + fileName (a plain concatenation: the
// folder ends with a separator), replacing the file atomically: on any failure the
// old file stays as it was. False, with the reason in `error`, when a record cannot
// be built (a body over 10240 bytes) or the file cannot be written.
bool SaveFotrelLibrary(TPureFotrelDatabase& library, std::string_view folder, std::string_view fileName,
                       std::string* error = nullptr);

// The whole file, as SaveFotrelLibrary writes it, appended to the writer.
void WriteLibraryFile(platform::RecordWriter& writer, TPureFotrelDatabase& library);

// Whether the footprint is the placeholder of a board's own library: the nameless
// footprint of id 0 that carries the free pads. It is no library footprint and is
// not written. The first footprint added to a fresh board snapshot also takes id 0
// (its library numbers from 0); having a name, it is written like any other.
bool IsBoardPlaceholder(const TPureFootprint& footprint);

// The parts of the file, each appended to the writer.
// The magic field and the banner.
void WriteLibraryHeader(platform::RecordWriter& writer);
// 0xC8, the font record, 0xC9 for each font of the library's font list.
void WriteLibraryFonts(platform::RecordWriter& writer, const TPureFotrelDatabase& library);
// A footprint block for every footprint but a board's placeholder, in list order.
void WriteLibraryFootprints(platform::RecordWriter& writer, const TPureFotrelDatabase& library);
// 0x39, the footprint record (name, library, default name and description short
// fields, then their extensions), its pad-stack blocks, its pad blocks in id order
// 1..count (an id without a pad is passed over), its planar-system block of tag
// set 2, 0x3A.
void WriteFootprintBlock(platform::RecordWriter& writer, const TPureFootprint& footprint);
// The pad stacks of ids 1..count in that order; an id without a pad stack is passed over.
void WritePadStackBlocks(platform::RecordWriter& writer, const TPurePadModuleSystem& table);

}  // namespace board
