#pragma once
// A library editor's round-trip request as another program leaves it in two named
// shared blocks: the library file's path and the item's name.

#include <string>

#include "platform/SharedBlock.h"

namespace platform {

// The path from `pathBlock` and the name from `nameBlock`, each the block's text up
// to its first zero and at most the block's size - 1 bytes. False, with both texts
// empty, when either is empty.
bool ReadRoundTripRequest(const SharedBlock& pathBlock, const SharedBlock& nameBlock, std::string& path,
                          std::string& name);

}  // namespace platform
