// A library editor's round-trip request, the two shared blocks another program
// writes (the library's path and the item's name), as both library editors read
// it, and as the schematic editor reads the symbol editor's answer in the same
// blocks. Input: the path block's bytes, then the name block's (each 512 bytes, zeros
// past the input). A request is taken only with both texts, each the block's bytes
// up to its first zero and never the whole block, and without a zero inside.
#include <unistd.h>

#include <algorithm>
#include <string>

#include "fuzz/FuzzContract.h"
#include "platform/RoundTripRequest.h"
#include "platform/SharedBlock.h"

namespace {

constexpr std::size_t kRequestBlock = 512;

std::string RequestBlockName(const char* what) { return "FuzzRequest" + std::string(what) + std::to_string(getpid()); }

// The text a block holds: up to its first zero, at most size - 1 bytes.
std::string ExpectedText(const platform::SharedBlock& block) {
  const auto bytes = block.Bytes();
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  std::string text(bytes.begin(), end);
  if (text.size() == bytes.size()) text.pop_back();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::optional<platform::SharedBlock> pathBlock = [] {
    auto block = platform::SharedBlock::Open(RequestBlockName("Path"), kRequestBlock);
    platform::SharedBlock::Remove(RequestBlockName("Path"));
    return block;
  }();
  static std::optional<platform::SharedBlock> nameBlock = [] {
    auto block = platform::SharedBlock::Open(RequestBlockName("Name"), kRequestBlock);
    platform::SharedBlock::Remove(RequestBlockName("Name"));
    return block;
  }();
  fuzz::Check(pathBlock && nameBlock, "cannot open the request blocks");
  fuzz::Input input({data, size});
  for (platform::SharedBlock* block : {&*pathBlock, &*nameBlock}) {
    const auto taken = input.Take(kRequestBlock);
    auto bytes = block->Bytes();
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    std::copy(taken.begin(), taken.end(), bytes.begin());
  }
  std::string path = "stale", name = "stale";
  const bool taken = platform::ReadRoundTripRequest(*pathBlock, *nameBlock, path, name);
  const std::string wantedPath = ExpectedText(*pathBlock), wantedName = ExpectedText(*nameBlock);
  fuzz::Check(taken == (!wantedPath.empty() && !wantedName.empty()), "a request taken or refused wrongly");
  if (!taken) {
    fuzz::Check(path.empty() && name.empty(), "a refused request left texts");
    return 0;
  }
  fuzz::Check(path == wantedPath && name == wantedName, "the request reads otherwise");
  fuzz::Check(path.find('\0') == std::string::npos && name.find('\0') == std::string::npos, "a zero in a text");
  return 0;
}
