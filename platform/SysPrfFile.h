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
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

class RecordReader;
class RecordWriter;
struct SysPrfFolders;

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
struct SysPrfClearLibraries {};
// One installed library as its record gave it.
struct SysPrfLibrary {
  std::string FileName;
  std::string Folder;
  std::string Extension;
};
using SysPrfSection = std::variant<SysPrfSettings, SysPrfClearLibraries, SysPrfLibrary>;

// Reads one library record into the entry; false on a fault of the reader.
using SysPrfLibraryReader = std::function<bool(RecordReader& reader, SysPrfLibrary& entry)>;
// Writes the record of the library numbered `number` (1 to the count).
using SysPrfLibraryWriter = std::function<void(RecordWriter& writer, std::int32_t number)>;

// The whole file: the settings, "EPCBSysLib", then one "TEFotrel" section for each
// of the numbers 1 to libraryCount. Empty, with `error`, when a text does not fit
// its field (a folder over 255 bytes is never cut: it would name another folder).
std::string SysPrfFileBytes(const SysPrfSettings& settings, std::int32_t libraryCount,
                            const SysPrfLibraryWriter& writeLibrary, std::string* error = nullptr);

// The sections of a file, in file order, only when the whole file reads: a file
// that does not start with "iniCfg" shows "This File is Wrong"; one whose byte 53 is
// not a line feed is passed over silently; one that ends inside a section shows the
// reason. False in these cases.
bool ReadSysPrfSections(std::string_view bytes, const std::string& source, const SysPrfLibraryReader& readLibrary,
                        std::vector<SysPrfSection>& sections);
// ReadSysPrfSections of a file's bytes; a file that cannot be read shows why.
bool LoadSysPrfSections(const std::string& path, const SysPrfLibraryReader& readLibrary,
                        std::vector<SysPrfSection>& sections);
// Applies the sections in order: the settings record to `folders`, "EPCBSysLib"
// through clearLibraries, each library through addLibrary.
void ApplySysPrfSections(const std::vector<SysPrfSection>& sections, SysPrfFolders& folders,
                         const std::function<void()>& clearLibraries,
                         const std::function<void(const SysPrfLibrary&)>& addLibrary);
// Writes the bytes atomically; false, after a message naming the file, when the
// bytes are empty (see `error`) or the file cannot be written.
bool SaveSysPrfBytes(const std::string& path, const std::string& bytes, const std::string& error);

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

}  // namespace platform
