#pragma once
// Taking a stored document into memory. The board reader hands LoadFileStream a
// memory stream it owns and reads the document from the stream's start.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/RecordReader.h"

#define CARROW_API extern "C" __attribute__((visibility("default")))

// A document being taken in: the file its bytes are read from as the reader needs
// them (a large board's file is never held whole), and a read position.
struct TMemoryStream {
  std::unique_ptr<platform::FileByteSource> File;
  std::size_t Position = 0;
};

// Takes the file `fileName` into `stream`, its position at the start; `result`
// becomes 0 on success and 1 when the file cannot be opened or is not a regular
// file, the stream then empty. Nothing happens for a nil stream or result.
CARROW_API void LoadFileStream(TMemoryStream* stream, const char* fileName, std::uint8_t* result);
