#pragma once
// The project file written by hand from its layout, for the tests that read it: the
// header, the "Project" record and the entry records, byte by byte.

#include <cstdint>
#include <fstream>
#include <string>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "schematic/model/RuleSystem.h"

namespace schematic::projectbytes {

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

inline void Le(Bytes& bytes, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A length byte, the text, zeros up to the field's size.
inline void Field(Bytes& bytes, std::string_view text, std::size_t size) {
  bytes.push_back(static_cast<std::uint8_t>(text.size()));
  Put(bytes, text);
  bytes.resize(bytes.size() + size - 1 - text.size(), 0);
}

inline Bytes Header() {
  Bytes bytes;
  Put(bytes, ".PCF");
  Put(bytes, "No--1.0.0 File Structure Is Designed By Kelmir");
  bytes.push_back(0x00);
  bytes.push_back(0x0A);
  return bytes;
}

// The levels as the file orders them, read from the groups by field number.
inline std::vector<std::int32_t> StoredLevels(const TRuleSystem& rules) {
  std::vector<std::int32_t> levels;
  for (std::int32_t f = 1; f <= 7; ++f) levels.push_back(rules.Components().GetLevel(f));
  for (std::int32_t f = 1; f <= 7; ++f) levels.push_back(rules.Buses().GetLevel(f));
  for (std::int32_t f = 1; f <= 5; ++f) levels.push_back(rules.Documents().GetLevel(f));
  for (std::int32_t f : {4, 5, 6, 9, 13, 14, 15, 16, 17, 18}) levels.push_back(rules.Nets().GetLevel(f));
  return levels;
}

inline void ProjectRecord(Bytes& bytes, const std::vector<std::int32_t>& levels) {
  Field(bytes, "Project", 33);
  Le(bytes, 124, 2);
  Le(bytes, 0, 4);
  Le(bytes, 0, 4);
  for (std::size_t i = 0; i < levels.size(); ++i)
    Le(bytes, static_cast<std::uint32_t>(levels[i]), i + 1 < levels.size() ? 4 : 3);
}

inline void EntryRecord(Bytes& bytes, std::string_view name, std::string_view folder, std::int32_t window) {
  Field(bytes, "ToldanCon", 33);
  Le(bytes, 325, 2);
  Field(bytes, name, 65);
  Field(bytes, folder, 256);
  Le(bytes, static_cast<std::uint32_t>(window), 3);
  Field(bytes, "ToldanConEnd", 33);
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace schematic::projectbytes
