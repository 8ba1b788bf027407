#include "outside/Carrow/Carrow.h"

#include <string>

#include "platform/RecordReader.h"

void LoadFileStream(TMemoryStream* stream, const char* fileName, std::uint8_t* result) {
  if (stream == nullptr || result == nullptr) return;
  stream->Position = 0;
  const bool read = fileName != nullptr && platform::ReadFileBytes(fileName, stream->Bytes);
  if (!read) stream->Bytes.clear();
  *result = read ? 0 : 1;
}
