#pragma once
// The system preferences file ("*.SysPrf") that the board and schematic programs
// save and load from their system preferences dialogs: the magic "iniCfg", a banner
// whose line feed is byte 53, then sections, each a 33-byte tag (a length byte, the
// name, zeros) and what the name calls for:
//   "iniData"    the folder settings record (a 2-byte body length, the font's colour,
//                character set, pitch and style, the system font and auto-save
//                switches, the auto-save interval and the versions kept, then the
//                document, library and recovery folders as short texts);
//   "EPCBSysLib" nothing: the installed-library list starts empty;
//   "TEFotrel"   one installed library, in the record layout of the program's own
//                library list;
// any other name is passed over with nothing after its tag.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

namespace platform {

class RecordReader;
class RecordWriter;

inline constexpr std::string_view kSysPrfMagic = "iniCfg";
inline constexpr std::string_view kSysPrfBanner = "No--1.0.0 File Structure Is Designed By Kelmir";
inline constexpr std::size_t kSysPrfLineFeedOffset = 53;
inline constexpr std::size_t kSysPrfTagSize = 33;
inline constexpr std::string_view kSysPrfSettingsTag = "iniData";
inline constexpr std::string_view kSysPrfLibrariesTag = "EPCBSysLib";
inline constexpr std::string_view kSysPrfLibraryTag = "TEFotrel";
inline constexpr std::string_view kSysPrfFormatError = "This File is Wrong";

// The folder settings record.
struct SysPrfSettings {
  TColor FontColor = 0;
  std::uint8_t Charset = 0;
  std::uint8_t Pitch = 0;
  std::uint8_t Style = 0;
  std::uint8_t UseSystemFont = 0;
  std::uint8_t AutoSaveOn = 0;
  std::int32_t AutoSaveInterval = 0;  // minutes
  std::int32_t VersionsKept = 0;
  std::string DocumentFolder;  // an empty text leaves the reader's folder as it is
  std::string LibraryFolder;
  std::string AutoSaveFolder;
};
// One installed library as its record gave it.
struct SysPrfLibrary {
  std::string FileName;
  std::string Folder;
  std::string Extension;
};

// How a program's installed-library list takes part in the file.
struct SysPrfLibraryList {
  std::int32_t Count = 0;
  // Writes the record of the library numbered `number` (1 to Count); false when
  // no library has the number.
  std::function<bool(RecordWriter& writer, std::int32_t number)> Write;
  // Reads one library record; false on a fault of the reader.
  std::function<bool(RecordReader& reader, SysPrfLibrary& entry)> Read;
  // "EPCBSysLib": the list starts empty.
  std::function<void()> Clear;
  std::function<void(const SysPrfLibrary& entry)> Add;
};

// The SysPrfLibraryList of a program's list, given its members: the count, the
// lookup by number, the entry's record writer and reader, and the add of a copy.
// Entry has the file name, folder and extension getters and setters.
template <class List, class Entry>
SysPrfLibraryList MakeSysPrfLibraryList(List& list, std::int32_t count, Entry* (List::*find)(std::int32_t) const,
                                        void (Entry::*write)(RecordWriter&) const, bool (Entry::*read)(RecordReader&),
                                        void (List::*add)(const Entry&)) {
  SysPrfLibraryList libraries;
  libraries.Count = count;
  libraries.Write = [&list, find, write](RecordWriter& writer, std::int32_t number) {
    const Entry* entry = (list.*find)(number);
    if (entry != nullptr) (entry->*write)(writer);
    return entry != nullptr;
  };
  libraries.Read = [read](RecordReader& reader, SysPrfLibrary& library) {
    Entry entry;
    if (!(entry.*read)(reader)) return false;
    library = {entry.GetFileName(), entry.GetFolder(), entry.GetExtension()};
    return true;
  };
  libraries.Clear = [&list] { list.Clear(); };
  libraries.Add = [&list, add](const SysPrfLibrary& library) {
    Entry entry;
    entry.SetFileName(library.FileName);
    entry.SetFolder(library.Folder);
    entry.SetExtension(library.Extension);
    (list.*add)(entry);
  };
  return libraries;
}

// What the board and schematic programs' system preferences hold besides their
// installed libraries. Folders end with a path separator.
struct SysPrfFolders {
  std::string TemplatesFolder;
  std::string SystemFolder;
  std::string ImagesFolder;
  std::string ProgramFolder;
  std::string DocumentFolder;
  std::string LibraryFolder;
  std::string AutoSaveFolder;  // where the auto-save backups go
  std::uint8_t UseSystemFont = 0;
  std::uint8_t AutoSaveOn = 1;
  std::int32_t AutoSaveInterval = 30;  // minutes
  std::int32_t VersionsKept = 5;
  CanvasFont SystemFont;

  // The seven folders under `programFolder` ("Templates/", "System/", "Images/", the
  // folder itself, "Files/", "Library/", "Recovery/"), auto-save on every 30
  // minutes, 5 versions kept. The font and its switch stay.
  void SetDefaults(const std::string& programFolder);
  // Each folder whose source text is not empty, the switches, the numbers and the
  // font's colour, character set, pitch and style.
  void Assign(const SysPrfFolders& source);
  SysPrfSettings Record() const;
  // The record's values; a folder text that is empty leaves its folder.
  void Apply(const SysPrfSettings& record);
  // Replaces a folder that differs without regard to letter case.
  static void StoreFolder(std::string& field, std::string_view folder);
  // The colour, character set, pitch and style of the font; its name and size stay.
  void SetSystemFont(const CanvasFont& font);
};

// The whole file: the settings, "EPCBSysLib", then one "TEFotrel" section for each
// of the list's numbers 1 to Count. Empty, with `error`, when a text does not fit
// its field (a folder over 255 bytes is never cut: it would name another folder).
std::string SysPrfFileBytes(const SysPrfFolders& folders, const SysPrfLibraryList& libraries,
                            std::string* error = nullptr);
// Written atomically; false, after a message naming the file, when a text does not
// fit or the file cannot be written.
bool SaveSysPrfFile(const std::string& path, const SysPrfFolders& folders, const SysPrfLibraryList& libraries);

// Reads the whole file and only then applies it in file order: the settings record
// to `folders`, "EPCBSysLib" and each library to the list. A file that does not
// start with "iniCfg" shows "This File is Wrong"; one whose byte 53 is not a line
// feed is passed over silently; one that ends inside a section shows the reason.
// False, nothing applied, in these cases.
bool LoadSysPrfBytes(std::string_view bytes, const std::string& source, SysPrfFolders& folders,
                     const SysPrfLibraryList& libraries);
// LoadSysPrfBytes of a file; one that cannot be read shows why.
bool LoadSysPrfFile(const std::string& path, SysPrfFolders& folders, const SysPrfLibraryList& libraries);

}  // namespace platform
