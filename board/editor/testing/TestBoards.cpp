#include "board/editor/testing/TestBoards.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

#include "bench/SynthBoard.h"

namespace board::testing {

TPoint MmPoint(double x, double y, double flipY) { return {bench::MmToUnits(x), bench::MmToUnits(flipY - y)}; }

TBoardFile::TBoardFile(const std::string& name, const std::string& description) {
  static std::atomic<int> counter{0};
  Folder = std::filesystem::temp_directory_path() /
           ("board-file-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  std::filesystem::remove_all(Folder);
  std::filesystem::create_directories(Folder);
  File = (Folder / name).string();
  Written = WriteSynthBoardText(description, File, Failure);
}

TBoardFile::~TBoardFile() {
  std::error_code error;
  std::filesystem::remove_all(Folder, error);
}

}  // namespace board::testing
