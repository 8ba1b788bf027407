/*
 * Sorts board files by kind and takes their paths apart for the main window. An open asks first
 * for the kind and then for a reason to refuse the file; a save looks up the extension of the
 * chosen filter entry and forces it onto the path. The functions keep no state and answer through
 * their return values, so showing a message is left to the caller. Paths are split at '/' alone.
 */
#include "board/editor/shell/DocumentFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <filesystem>
#include <vector>

namespace board {

namespace {

// Folds only A to Z, whatever the locale: other bytes pass unchanged, so accented letters in a
// name still differ by case.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  const std::string_view end = text.substr(text.size() - tail.size());
  return std::equal(end.begin(), end.end(), tail.begin(), [](char a, char b) { return Lower(a) == Lower(b); });
}

}  // namespace

// OpenClick preselects entry 1 and ImportClick entry 4 by number, so the order of the entries
// matters.
const char* const kOpenBoardFilter =
    "Brevan File(*.Brevan)|*.Brevan|Altium Design Ascii File(*.PcbDoc)|*.PcbDoc|"
    "Protel 2004 Ascii File(*.PcbDoc)|*.PcbDoc|Protel 99SE Ascii File(*.Pcb)|*.Pcb|"
    "PowerPCB 2007 Ascii File(*.asc)|*.asc|DXF File (*.dxf)_release2000|*.dxf|All Files Format(*.*)|*.*";

const char* const kSaveBoardFilter =
    "Brevan binary  File(*.Brevan)| *.Brevan|Altium Design Ascii File(*.PcbDoc)| *.PcbDoc|"
    "Protel 2004 Ascii File(*.PcbDoc)|*.PcbDoc|Protel 99SE Ascii File(*.Pcb)|*.Pcb|"
    "Cad  File(*.dxf)| *.dxf|PowerPcb 2007 Ascii File(*.asc)|*.asc|";

// The ASCII entries have extensions of their own, so that the name proposed
// from the board's own never leads to the native file being replaced by text.
std::string SaveFilterExtension(std::int32_t filterIndex) {
  // The indexes count from 1 in the order of kSaveBoardFilter, and ShowSaveAsDialog picks its
  // writer by the same numbers: a reordered filter needs all three changed together.
  switch (filterIndex) {
    case 1:
      return ".Brevan";
    case 2:
    case 3:
      return ".PcbDoc";
    case 4:
      return ".Pcb";
    case 5:
      return ".dxf";
    case 6:
      return ".asc";
    default:
      return {};
  }
}

TBoardFileKind DetectFileKind(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return bfkNone;
  if (EndsWithIgnoringCase(path, ".dxf")) return bfkDrawing;
  if (EndsWithIgnoringCase(path, ".asc")) return bfkPads;
  std::ifstream file(path, std::ios::binary);
  if (!file) return bfkNone;
  std::vector<char> head(kKindTestBytes);
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A short file leaves the rest of the buffer zeroed, so the search must end at the count read: a
  // 10-byte text would otherwise find a 0 at index 10 and pass as native.
  const auto got = static_cast<std::size_t>(file.gcount());
  return std::find(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(got), '\0') !=
                 head.begin() + static_cast<std::ptrdiff_t>(got)
             ? bfkNative
             : bfkForeignAscii;
}

std::string RefusedBoardFile(const std::string& path, TBoardFileKind kind) {
  if (kind != bfkForeignAscii && kind != bfkNative) return {};
  std::error_code error;
  if (std::filesystem::file_size(path, error) == 0 && !error)
    return "The file " + path + " was not opened: it is empty, so it holds no board.";
  if (kind == bfkForeignAscii && EndsWithIgnoringCase(path, ".Brevan"))
    return "The file " + path + " was not opened: it is plain text, not a Brevan board.";
  return {};
}

TDocumentPath SplitDocumentPath(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {{}, std::string(path)};
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

std::string NameWithoutExtension(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string ForceExtension(std::string_view path, std::string_view extension) {
  // The folder is split off first, so that a dot in it is not taken for the extension:
  // "/v1.2/board" with ".dxf" gives "/v1.2/board.dxf".
  const TDocumentPath parts = SplitDocumentPath(path);
  return parts.Folder + NameWithoutExtension(parts.Name) + std::string(extension);
}

bool SameDocumentPath(std::string_view a, std::string_view b) {
  // The sizes must match first, because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool SameDocumentPathExact(std::string_view a, std::string_view b) {
  return a.substr(0, 255) == b.substr(0, 255);
}

}  // namespace board
