/*
 * Checks its arguments, picks the writer that matches the kind and turns that writer's success
 * into 1 or 0.
 */
#include "outside/Tovrin/Tovrin.h"

#include <string>

#include "board/model/document/BoardFile.h"
#include "board/model/footprints/SaveFotrelLibrary.h"

std::uint8_t SaveBrevanToFile(board::TPureBrevanDatabase* snapshot, std::int32_t kind, const char* folder,
                              const char* fileName, std::int32_t /*reserved1*/, std::int32_t /*reserved2*/) {
  if (snapshot == nullptr || folder == nullptr || fileName == nullptr) return 0;
  // Folder and name are joined as they are, so "boards/" and "b.Brevan" give "boards/b.Brevan".
  if (kind == kTovrinBoard) return board::SaveBoardFile(*snapshot, std::string(folder) + fileName) ? 1 : 0;
  if (kind == kTovrinFootprintLibrary) {
    return board::SaveFotrelLibrary(snapshot->GetFootprintLibrary(), folder, fileName) ? 1 : 0;
  }
  return 0;
}
