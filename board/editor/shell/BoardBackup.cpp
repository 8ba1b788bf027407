/*
 * Saves a board through a library loaded at run time, handing it a converted copy instead of the
 * live database; only a result of exactly 1 counts as success.
 */
#include "board/editor/shell/BoardBackup.h"

#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/BoardConversion.h"
#include "outside/Tovrin/Tovrin.h"
#include "platform/PluginLibrary.h"

namespace board {

bool SaveBoardBackup(TBrevanDatabase& db, const std::string& folder, const std::string& fileName) {
  std::optional<platform::PluginLibrary> saver = platform::PluginLibrary::Load("System\\Tovrin.dll");
  if (!saver) return false;
  auto* save = saver->Find<decltype(SaveBrevanToFile)>("SaveBrevanToFile");
  if (!save) return false;
  // Made after both lookups, so a failed one costs no copy.
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&db, &snapshot);
  return save(&snapshot, kTovrinBoard, folder.c_str(), fileName.c_str(), 0, 0) == 1;
}

}  // namespace board
