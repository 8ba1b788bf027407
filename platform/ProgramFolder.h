#pragma once
// The program folder and the suite's Windows-style relative paths.
//
// The program folder is laid out like the installed tree (System/, Library/,
// Templates/, ...). The suite names files in it as "System\Geomira.dll" or
// "Library\SysConf.xml"; ResolvePath turns such a name into the path of the file
// on disk, matching each folder and file name without regard to ASCII letter case.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder of the running executable, or the folder last given to
// SetProgramFolder. Empty only when /proc/self/exe cannot be read.
std::string ProgramFolder();

// Makes `folder` the program folder for the whole process (tests, or a program
// that runs from elsewhere); an empty folder goes back to the executable's folder.
void SetProgramFolder(const std::string& folder);

// Resolves a relative path against the program folder. Components are split on
// '\' and '/'; empty and "." components are skipped. Each component takes the
// spelling of the entry on disk: an exact match first, otherwise a match without
// regard to ASCII case (the smallest such name by byte order when several match).
// A component with no match, and every component after it, keeps the given
// spelling, so the result names where a new file would go.
// A ".." component anywhere gives std::nullopt: a path must not leave the
// program folder. An absolute path (starting with '/') is returned unchanged.
// An empty path resolves to the program folder itself.
std::optional<std::string> ResolvePath(std::string_view path);

// `name`, a relative path of the suite ("System\languages", "brevan.eco"), in the
// program folder: the one join of the program folder with a name (the folder
// comes without a trailing separator), as ResolvePath finds it. Empty when the
// name has no place there (a ".." in it, or no program folder).
std::string InProgramFolder(std::string_view name);

// As ResolvePath, for a run-time loaded module: a last component ending in ".dll"
// (any case) names the module ending in ".so" instead ("System\Welmar.dll" is
// System/Welmar.so). The folder must be part of the name, as the suite gives it.
// Data files go through ResolvePath, which never renames anything.
std::optional<std::string> ResolveModulePath(std::string_view path);

}  // namespace platform
