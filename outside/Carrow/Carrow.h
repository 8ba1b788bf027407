#pragma once
// Taking a stored document into memory. The board reader hands LoadFileStream a
// memory stream it owns and reads the document from the stream's start.

#include <cstddef>
#include <cstdint>
#include <vector>

#define CARROW_API extern "C" __attribute__((visibility("default")))

// A document in memory: its bytes and a read position.
struct TMemoryStream {
  std::vector<std::uint8_t> Bytes;
  std::size_t Position = 0;
};

// Fills `stream` with the bytes of the file `fileName` and sets its position to the
// start; `result` becomes 0 on success and 1 when the file cannot be opened or read,
// the stream then empty. Nothing happens for a nil stream or result.
CARROW_API void LoadFileStream(TMemoryStream* stream, const char* fileName, std::uint8_t* result);
