// The stream loader: a file's bytes at the stream's start, and a missing file reported.

#include "outside/Carrow/Carrow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

TEST(Carrow, LoadsAFileAndReportsAMissingOne) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("carrow-" + std::to_string(::getpid()) + ".Brevan");
  {
    std::ofstream out(path, std::ios::binary);
    out.write("\x2e\x42\x00\x0a", 4);
  }
  TMemoryStream stream;
  stream.Position = 3;
  std::uint8_t result = 9;
  LoadFileStream(&stream, path.c_str(), &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(stream.Position, 0u);
  EXPECT_EQ(stream.Bytes, (std::vector<std::uint8_t>{0x2E, 0x42, 0x00, 0x0A}));

  std::filesystem::remove(path);
  LoadFileStream(&stream, path.c_str(), &result);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(stream.Bytes.empty());
  LoadFileStream(&stream, nullptr, &result);
  EXPECT_EQ(result, 1);
}

}  // namespace
