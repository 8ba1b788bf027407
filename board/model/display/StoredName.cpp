#include "board/model/display/StoredName.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "outside/Hushel/Hushel.h"
#include "platform/CodePage936.h"

namespace board {

std::string DecodeShortName(const std::string& stored, std::uint8_t enciphered) {
  // Taken up to its first zero byte, as a long name is: a name written back whole
  // into its long form is read only that far.
  if (enciphered != 1) return platform::Cp936ToUtf8(std::string_view(stored.c_str()));
  std::array<char, kHushelShortBufferSize> source{};
  std::memcpy(source.data(), stored.data(), std::min(stored.size(), source.size() - 1));
  std::array<std::uint8_t, kHushelShortBufferSize> destination{};
  DecryptMess(source.data(), destination.data());
  const std::string_view deciphered(reinterpret_cast<const char*>(destination.data()) + 1, destination[0]);
  return platform::Cp936ToUtf8(deciphered.substr(0, deciphered.find('\0')));
}

std::string DecodeLongName(const std::string& stored, std::uint8_t enciphered) {
  if (enciphered != 1 || stored.empty()) return platform::Cp936ToUtf8(stored);
  std::vector<char> destination(static_cast<std::size_t>(kHushelLongTextSize) + 1, '\0');
  DecryptMessByArrayChar(stored.c_str(), destination.data(), kHushelLongTextSize);
  return platform::Cp936ToUtf8(destination.data());
}

}  // namespace board
