#pragma once
// The install media: the folder the installer runs from, laid out by the build
// beside the program folder. It holds the installer's programs (setup, Launa) with
// the suite libraries they load, "SetUp.Ini", the two read-me texts and the zip
// packages packed from the program folder. Every file of the program folder goes
// into exactly one package (PackageKeyOf), so that an install with every module
// chosen recreates the program folder; only the installer's own programs stay out.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace media {

// One package: its key in "SetUp.Ini" [File] and its archive's file name.
struct Package {
  std::string Key;
  std::string Archive;
};

// The packages in the order "SetUp.Ini" lists them.
const std::vector<Package>& Packages();

// The installer's own programs: laid beside the packages, never packed.
const std::vector<std::string>& InstallerPrograms();

// The key of the package holding the program folder's file at `relative`
// ('/'-separated, relative to the program folder); empty for the installer's
// programs.
std::string PackageKeyOf(std::string_view relative);

// The files and empty folders under `suite` by their paths relative to it
// ('/'-separated; a folder's path ends in '/'), sorted. Symbolic links are
// followed as the install would copy them.
std::vector<std::string> ProgramFolderEntries(const std::filesystem::path& suite);

// The shared libraries of the program folder's System/ that the executable at
// `program` needs, directly or through one another (by the file names its ELF
// dynamic section names), as paths relative to `suite`, sorted.
std::vector<std::string> SuiteLibrariesNeeded(const std::filesystem::path& program,
                                              const std::filesystem::path& suite);

// What LayOutMedia lays out.
struct MediaSources {
  std::filesystem::path Suite;      // the program folder
  std::filesystem::path Media;      // the folder laid out
  std::filesystem::path State;      // a file outside the media: what the last run packed
  std::vector<std::filesystem::path> Programs;  // the installer's programs
  std::vector<std::filesystem::path> Files;     // the read-me texts
};

// Packs the program folder into the media folder: one zip archive per non-empty
// package (paths relative to the program folder, Unix permission bits stored),
// "SetUp.Ini" naming them (an empty value for a package without files), the
// installer's programs with the suite libraries they need (in System/ beside
// them, where their run path finds them) and the read-me texts. Every file is
// written beside its target and renamed into place. Nothing is packed again while
// the state file says that the program folder has not changed since the last run.
// False, with `error`, on failure.
bool LayOutMedia(const MediaSources& sources, std::string* error);

}  // namespace media
