#pragma once
// Reader of the footprint record into a data-only footprint: four short texts
// (Name, Library, DefaultName, Description) and their optional extensions in the
// body, then nested pad stacks (0x3D), pads (0x3B) and planar sections (0x41, tag
// set 2) in any order and number, up to the closing tag 0x3A.

#include <cstdint>

namespace platform {
class RecordReader;
}

namespace board {

class TPureFootprint;

// From just after the opening tag: clears the footprint's primitives, pad stacks
// and pads, then reads the record with plain texts and its nested records. Each
// pad stack is added to the table (next id), each pad to the pad list (next pad
// id); a planar section replaces the primitives. False on a fault of the reader;
// the footprint is then to be discarded.
bool ReadFootprintFromFile(TPureFootprint& footprint, platform::RecordReader& reader);
// The same without clearing first; texts are deciphered when `flag` is 1, and the
// nested records are read with the flag.
bool ReadFootprintFromStream(TPureFootprint& footprint, platform::RecordReader& reader, std::uint8_t flag);

}  // namespace board
