/*
 * Builds synthetic boards in memory and saves them as native board files for tests to open. A
 * description, read from text or a data file, becomes a database that is adjusted, connected,
 * poured, copied to a snapshot and written. The 1,000-part boards take the same path, but their
 * file path and failure reason stay in function statics, so later calls in the process reuse the
 * first result.
 */
#include "board/editor/testing/ScenarioBoards.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "bench/SynthBoard.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "outside/Tovrin/Tovrin.h"

namespace board::testing {

bool WriteSynthBoard(const bench::TSynthDescription& description, const std::string& path, std::string& error) {
  return WriteSynthBoard(description, path, error, nullptr);
}

bool WriteSynthBoard(const bench::TSynthDescription& description, const std::string& path, std::string& error,
                     const TBoardAdjust& adjust) {
  auto db = std::make_unique<TBrevanDatabase>();
  bench::BuildSynthBoard(description, *db);
  // Runs before the topologies and the pour, so both work on the adjusted board; an empty function
  // is skipped.
  if (adjust) adjust(*db);
  db->GetNetSystem().ApplyTopologies();
  TDealSmartCopper(db.get()).RepourBoard(1);
  const std::filesystem::path target(path);
  std::error_code made;
  std::filesystem::create_directories(target.parent_path(), made);
  // The writer takes folder and name apart: /tmp/a/b.Brevan becomes /tmp/a/ and b.Brevan.
  const std::string folder = target.parent_path().string() + "/";
  const std::string name = target.filename().string();
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(db.get(), &snapshot);
  if (SaveBrevanToFile(&snapshot, kTovrinBoard, folder.c_str(), name.c_str(), 0, 0) != 1) {
    error = path + " was not written";
    return false;
  }
  return true;
}

bool WriteSynthBoardText(std::string_view text, const std::string& path, std::string& error) {
  bench::TSynthDescription description;
  if (!bench::ReadSynthDescription(text, description, error)) return false;
  return WriteSynthBoard(description, path, error);
}

namespace {

// The 1,000-part board written once per process under `name`, its pours taken
// out when `pours` is false.
const std::string& WriteSynth1000Once(const char* name, bool pours, std::string& path, std::string& failure,
                                      bool& tried, std::string& error) {
  // Set before the work, so a failed build is not repeated: later calls return the empty path and
  // the same kept reason.
  if (!tried) {
    tried = true;
    bench::TSynthDescription description;
    const std::string file = bench::ScratchFolder("board-scenario") + name;
    if (bench::ReadSynthFile(SUITE_SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, failure)) {
      if (!pours) description.Pours.clear();
      // The path is filled only after a successful write, so an empty one means failure.
      if (WriteSynthBoard(description, file, failure)) path = file;
    }
  }
  error = failure;
  return path;
}

}  // namespace

const std::string& Synth1000BoardFile(std::string& error) {
  static std::string path, failure;
  static bool tried = false;
  return WriteSynth1000Once("synth-1000.Brevan", true, path, failure, tried, error);
}

const std::string& BareSynth1000BoardFile(std::string& error) {
  // These statics are separate from the full board's, so each variant is built, or fails, on its
  // own.
  static std::string path, failure;
  static bool tried = false;
  return WriteSynth1000Once("synth-1000-bare.Brevan", false, path, failure, tried, error);
}

}  // namespace board::testing
