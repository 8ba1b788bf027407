#pragma once
// Opening a native board file into a live board as the editor opens it: the file is
// taken in through the stream loader and read into a snapshot, the snapshot is
// copied into a new live board, and the board is then brought to the state a board
// built by editing has: the parts the file does not keep (boxes and outlines, rule
// links, pour and plane net names, the connections of every net) are built again,
// so that the opened board pours and checks as the board that was saved.

#include <memory>
#include <string>

#include "board/model/document/BrevanDatabase.h"

namespace board {

class TEFotrelStack;

// The file read into a new live board bound to `libraries`, without the passes that
// follow an open: the snapshot the reader made is handed over part by part and freed
// as it goes, so the board and its whole snapshot are never held together. The board
// carries the file's name and folder, saved 1 and modified 0. Nil, after the reader's
// message, when the file cannot be taken in or is refused.
std::unique_ptr<TBrevanDatabase> ReadBoardFileToDatabase(const std::string& folder, const std::string& fileName,
                                                         TEFotrelStack* libraries = nullptr);

// A new live board from folder + fileName (the folder ends with its separator),
// bound to the installed libraries when given, ready to edit, pour and check; it
// carries the file's name and folder, saved 1 and modified 0. Nil, after the
// reader's message, when the file cannot be taken in or is refused.
std::unique_ptr<TBrevanDatabase> OpenBoardFile(const std::string& folder, const std::string& fileName,
                                               TEFotrelStack* libraries = nullptr);

// What follows the copy of a snapshot into a new live board: the passes that make it
// the board that was saved. The modified flag is left as it was.
void PrepareOpenedDatabase(TBrevanDatabase& db);

}  // namespace board
