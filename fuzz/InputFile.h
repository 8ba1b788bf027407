#pragma once
// The harnesses of file loaders hand the input to the loader as a file on disk, in a
// work folder of this process.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "fuzz/FuzzContract.h"
#include "platform/RecordReader.h"

namespace fuzz {

// The folder (ending in a separator) where this process keeps its input files;
// removed when the process ends.
inline const std::string& WorkFolder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/suite-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr, "no work folder");
    return pattern + "/";
  }();
  static const bool removedAtExit = [] {
    return std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }) == 0;
  }();
  (void)removedAtExit;
  return folder;
}

// Writes the bytes to the file of that name in the work folder; returns its path.
inline std::string WriteInputFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  const std::string path = WorkFolder() + name;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Check(file.good(), "cannot write the input file");
  return path;
}

// The bytes of a file the program wrote; `what` names the failure when it cannot
// be read.
inline Bytes WrittenFileBytes(const std::string& path, std::string_view what) {
  Bytes bytes;
  Check(platform::ReadFileBytes(path, bytes), what);
  return bytes;
}

}  // namespace fuzz
