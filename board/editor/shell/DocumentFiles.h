#pragma once
// Board files as the main window handles them: the kind test that picks the
// route of an open, paths as a folder (ending with its separator) and a file
// name, and the filters of the open and save dialogs.
#include <cstdint>
#include <string>
#include <string_view>

namespace board {

enum TBoardFileKind : std::int32_t {
  bfkNone = -1,      // empty name, or no such file
  bfkForeignAscii = 0,
  bfkNative = 1,
  bfkDrawing = 2,    // ".dxf"
  bfkPads = 3,       // ".asc"
};

// How much of a file the kind test reads for a 0 byte.
inline constexpr std::size_t kKindTestBytes = 40960;

// The extensions decide first (".dxf", ".asc", without regard to case); otherwise
// a 0 byte in the first 40960 bytes makes a native board, none a foreign text.
TBoardFileKind DetectFileKind(const std::string& path);

// Why a file of `kind` at `path` is no board to open, naming it; empty when its
// route may read it. An empty file holds no board whatever its name, and a file
// named as a native board without its binary bytes is text, not a board.
std::string RefusedBoardFile(const std::string& path, TBoardFileKind kind);

struct TDocumentPath {
  std::string Folder;  // with its trailing '/', or empty
  std::string Name;
};
TDocumentPath SplitDocumentPath(std::string_view path);
// The name without its last extension ("Board.Brevan" gives "Board").
std::string NameWithoutExtension(std::string_view name);
// The path with its extension replaced by `extension` (".Brevan").
std::string ForceExtension(std::string_view path, std::string_view extension);
// folder + name of both, the first compared without regard to ASCII case, the
// second byte for byte on the first 255 characters.
bool SameDocumentPath(std::string_view a, std::string_view b);
bool SameDocumentPathExact(std::string_view a, std::string_view b);

// The open dialog's seven entries and the save dialog's six (index 1 .. 6).
extern const char* const kOpenBoardFilter;
extern const char* const kSaveBoardFilter;
// The extension the save dialog forces for a filter index, empty outside 1..6.
std::string SaveFilterExtension(std::int32_t filterIndex);

}  // namespace board
