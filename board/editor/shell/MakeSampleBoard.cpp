// Writes the sample board that ./run.sh opens: the synthetic description given
// first, built into a board by the model's routines, its connections made and its
// pours filled, saved by the native writer to the path given second.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "outside/Tovrin/Tovrin.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sample_board <description> <board file>\n");
    return 2;
  }
  bench::TSynthDescription description;
  std::string error;
  if (!bench::ReadSynthFile(argv[1], description, error)) {
    std::fprintf(stderr, "make_sample_board: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  auto db = std::make_unique<board::TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  db->GetNetSystem().ApplyTopologies();
  board::TDealSmartCopper(db.get()).RepourBoard(1);

  // A bare file name stands in the current folder: the writer takes a folder
  // and a name, and the folder of a bare name is empty.
  const std::filesystem::path target = std::filesystem::absolute(argv[2]);
  std::error_code made;
  std::filesystem::create_directories(target.parent_path(), made);
  const std::string folder = target.parent_path().string() + "/";
  const std::string name = target.filename().string();
  board::TPureBrevanDatabase snapshot;
  board::CopyDatabaseToSnapshot(db.get(), &snapshot);
  if (SaveBrevanToFile(&snapshot, kTovrinBoard, folder.c_str(), name.c_str(), 0, 0) != 1) {
    std::fprintf(stderr, "make_sample_board: %s was not written\n", argv[2]);
    return 1;
  }
  return 0;
}
