/*
 * Opens the named file as the stream's byte source and rewinds; no content is read here.
 */
#include "outside/Carrow/Carrow.h"

void LoadFileStream(TMemoryStream* stream, const char* fileName, std::uint8_t* result) {
  if (stream == nullptr || result == nullptr) return;
  stream->Position = 0;
  stream->File = fileName != nullptr ? platform::FileByteSource::Open(fileName) : nullptr;
  *result = stream->File != nullptr ? 0 : 1;
}
