#pragma once
// Names as stored records hold them: code page 936, optionally enciphered.

#include <cstdint>
#include <string>

namespace board {

// A stored short name, taken up to its first zero byte; with the enciphered flag 1 it
// is deciphered as a short text first.
std::string DecodeShortName(const std::string& stored, std::uint8_t enciphered);

// A stored long name, already taken up to its first zero byte.
std::string DecodeLongName(const std::string& stored, std::uint8_t enciphered);

}  // namespace board
