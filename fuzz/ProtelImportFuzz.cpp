// The Protel/Altium ASCII board import whole: any bytes give either a board or
// a refusal with its reason, never both and never neither.
#include <cstdint>
#include <cstring>
#include <span>

#include "board/exchange/ImportSequence.h"
#include "board/model/document/BrevanDatabase.h"
#include "fuzz/FuzzContract.h"
#include "fuzz/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInputFile(std::span(data, size), "board.PcbDoc");
  std::string message;
  const auto database = board::ImportProtelFile(path, false, message);
  const bool binary = size > 0 && std::memchr(data, 0, size) != nullptr;
  fuzz::Check((database == nullptr) == binary, "binary bytes neither refused nor read");
  fuzz::Check(database != nullptr || !message.empty(), "a refusal without its reason");
  return 0;
}
