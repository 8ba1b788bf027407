#pragma once
// The native board file ("*.Brevan"): an 11-byte magic field (".BRV" and zero bytes),
// a 46-byte banner, the byte 10 at offset 57, then the records of a board snapshot.
// The reader fills a snapshot; the writer stores one in exactly the layout the reader
// takes, references written as the positions the reader numbers objects by.
//
// A file is read whole before anything is handed on: a file that cannot be read, a
// wrong magic or version byte, a record that overruns its body or the data, or data
// that ends inside a record refuses the whole file, and the caller gets no snapshot.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/model/document/PureBrevanDatabase.h"

namespace platform {
class RecordWriter;
}

namespace board {

// The board side's format message, shown when a file is refused.
inline constexpr const char* kBoardFormatError = "The File Format Is Error ";
// Shown when the file cannot be taken in at all.
inline constexpr const char* kBoardFileWrong = "This File Formate is Wrong";
inline constexpr const char* kBoardMagic = ".BRV";
inline constexpr const char* kBoardBanner = "No--1.0.0 File Structure Is Designed By Kelmir";

// Reads folder + fileName (the folder ends with its separator) into a new snapshot,
// owned by the caller. A file that cannot be taken in gives "This File Formate is
// Wrong", a refused one "The File Format Is Error " (message box), each followed by
// the file's path; either way the result is nil, so nothing is bound to the file. The file is read as it is parsed,
// never held whole.
std::unique_ptr<TPureBrevanDatabase> LoadBoardFile(const std::string& folder, const std::string& fileName);

// Fills `snapshot` from the bytes of a board file. True when the whole file was read;
// the snapshot then carries the name and folder, saved 1, modified 0, kept 1. False
// (with where and why in `detail`) when the file is refused; the snapshot is then to
// be discarded. Shows nothing.
bool ReadBoardStream(TPureBrevanDatabase& snapshot, std::span<const std::uint8_t> stream, const std::string& folder,
                     std::uint8_t textMode, const std::string& fileName, std::string* detail = nullptr);

// Appends the whole file. False, with the reason in `detail`, when a record cannot
// hold what the snapshot has (a body over its limit).
bool WriteBoardStream(const TPureBrevanDatabase& snapshot, platform::RecordWriter& writer,
                      std::string* detail = nullptr);

// Writes the file to `path`, replacing it atomically: on any failure the old file
// stays as it was. False with the reason in `error`.
bool SaveBoardFile(const TPureBrevanDatabase& snapshot, const std::string& path, std::string* error = nullptr);

}  // namespace board
