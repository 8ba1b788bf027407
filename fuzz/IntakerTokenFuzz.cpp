// The foreign schematic import in the token format. Whatever the bytes, a database
// comes back; a refused file comes back empty with its reason.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "plugins/import/intaker/IntakerFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const intaker::TIntakerResult result = intaker::ImportSchematicBytes(bytes, 1, nullptr);
  fuzz::Check(result.Database != nullptr, "no database");
  if (!result.Message.empty())
    fuzz::Check(result.Database->GetObjectCount() == 0, "a refused file left objects behind");
  return 0;
}
