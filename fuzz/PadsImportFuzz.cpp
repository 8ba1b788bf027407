// The PADS PowerPCB ASCII board import whole: any bytes give either a board or
// a refusal with its reason, never both and never neither; binary bytes are
// always refused, and a board comes only from a file whose layer block closed.
#include <cstdint>
#include <cstring>
#include <span>

#include "board/exchange/PadsReadState.h"
#include "board/model/document/BrevanDatabase.h"
#include "fuzz/FuzzContract.h"
#include "fuzz/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInputFile(std::span(data, size), "board.asc");
  std::string message;
  const auto database = board::ImportPadsFile(path, message);
  const bool binary = size > 0 && std::memchr(data, 0, size) != nullptr;
  fuzz::Check(!binary || database == nullptr, "binary bytes read as a board");
  fuzz::Check(database != nullptr || !message.empty(), "a refusal without its reason");
  fuzz::Check(database == nullptr || message.empty(), "a board and a refusal at once");
  return 0;
}
