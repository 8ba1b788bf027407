// The stream loader: a file's bytes from the stream's start, and a missing file or a
// folder reported.

#include "outside/Carrow/Carrow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

TEST(Carrow, LoadsAFileAndReportsAMissingOne) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("carrow-" + std::to_string(::getpid()) + ".Brevan");
  {
    // The inner block closes the file before the load, so all four bytes are on disk by then.
    std::ofstream out(path, std::ios::binary);
    out.write("\x2e\x42\x00\x0a", 4);
  }
  TMemoryStream stream;
  // Stale values in the position and the result prove that the loader sets both.
  stream.Position = 3;
  std::uint8_t result = 9;
  LoadFileStream(&stream, path.c_str(), &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(stream.Position, 0u);
  ASSERT_NE(stream.File, nullptr);
  EXPECT_EQ(stream.File->Size(), 4u);
  // Asking for eight bytes of a four-byte file must give a short count.
  std::vector<std::uint8_t> bytes(8, 0xEE);
  EXPECT_EQ(stream.File->Read(bytes.data(), bytes.size()), 4u);
  bytes.resize(4);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x2E, 0x42, 0x00, 0x0A}));
  // Reading at the end gives 0 without counting as a failure.
  EXPECT_EQ(stream.File->Read(bytes.data(), 1), 0u);
  EXPECT_FALSE(stream.File->Failed());

  std::filesystem::remove(path);
  // The stream still holds the first file, so a failed load must also drop it.
  LoadFileStream(&stream, path.c_str(), &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(stream.File, nullptr);
  LoadFileStream(&stream, std::filesystem::temp_directory_path().c_str(), &result);
  EXPECT_EQ(result, 1);
  LoadFileStream(&stream, nullptr, &result);
  EXPECT_EQ(result, 1);
}

}  // namespace
