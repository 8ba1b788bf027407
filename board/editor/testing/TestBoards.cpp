/*
 * Joins text pieces into small board descriptions and writes one to a folder living as long as its
 * TBoardFile.
 */
#include "board/editor/testing/TestBoards.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

#include "bench/SynthBoard.h"

namespace board::testing {

// With flipY 30, a description y of 22 becomes 8 mm.
TPoint MmPoint(double x, double y, double flipY) { return {bench::MmToUnits(x), bench::MmToUnits(flipY - y)}; }

std::string SmallBoard(std::initializer_list<std::string_view> r0603, std::string_view body) {
  std::string text = "synth-board 1\noutline 0 0 40 30\n";
  text += kSmallBoardRules;
  text += "footprint R0603\n";
  // Pieces are joined without separators, so each must end its own last line.
  for (const std::string_view lines : r0603) text += lines;
  text += "end\n";
  text += body;
  return text;
}

TBoardFile::TBoardFile(const std::string& name, const std::string& description) {
  static std::atomic<int> counter{0};
  Folder = std::filesystem::temp_directory_path() /
           ("board-file-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  // Process ids recur, so an earlier run may have left this folder behind.
  std::filesystem::remove_all(Folder);
  std::filesystem::create_directories(Folder);
  File = (Folder / name).string();
  Written = WriteSynthBoardText(description, File, Failure);
}

TBoardFile::~TBoardFile() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(Folder, error);
}

}  // namespace board::testing
