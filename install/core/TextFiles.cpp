/*
 * Reads and writes whole files as raw bytes and tests what a path names.
 */
#include "install/core/TextFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "platform/AtomicFileWriter.h"

namespace setup {

std::string ReadTextFile(const std::string& path, bool& exists) {
  std::ifstream in(path, std::ios::binary);
  // An empty file also gives an empty text, so only this flag tells it from a missing one.
  exists = static_cast<bool>(in);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SaveTextFile(const std::string& path, std::string_view text) {
  return platform::SaveFileAtomic(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool IsFile(const std::string& path) {
  // With the error code a failed lookup gives false instead of an exception.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace setup
