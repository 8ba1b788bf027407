#pragma once
// Our stand-in for the outside shortcut library: a shortcut is a freedesktop
// desktop entry (format version 1.4) that starts a program.
//
// The entry written for a target "/home/u/Halvorn dir/Toldan":
//   [Desktop Entry]
//   Type=Application
//   Version=1.4
//   Name=Toldan
//   Exec="/home/u/Halvorn dir/Toldan" %f
//   Path=/home/u/Halvorn dir/
//   Icon=<an icon of the program, when one lies beside it>
//   Terminal=false
//   MimeType=<the types it opens, when given>
// The program path is always quoted as an Exec argument, and the file to open is
// passed as the field code %f, so a path with blanks or reserved characters starts
// the right program with the file as one argument.

#include <string>
#include <string_view>

namespace shortcut {

// The Exec argument for `argument`: in double quotes, with '"', '`', '$' and '\'
// escaped by a backslash, then escaped as a desktop entry string ('\' doubled) and
// '%' doubled, so that the desktop reads back exactly `argument`.
std::string QuoteExecArgument(std::string_view argument);

// A string value of a desktop entry: '\' as "\\", line breaks, tabs and carriage
// returns as "\n", "\t" and "\r".
std::string EscapeEntryString(std::string_view value);

// The icon shown for `target`: the first of <folder>/<name>.png, .svg, .xpm and
// <folder>/Images/<name>.png, .svg, .xpm that exists (name: the target's file name
// without its extension), else empty.
std::string FindProgramIcon(const std::string& target);

// Writes the desktop entry `linkFile` that starts `target` in `workingFolder`, and
// makes it executable for its user (0755; desktops start only such entries from
// the desktop folder). The entry's name is the target's file name without its
// extension; `mimeTypes` (";"-separated, ending with ';') becomes the MimeType
// key when not empty. The file is written atomically and overwritten when it
// exists. False, with the reason in `error`, when the entry cannot be written or a
// path is not UTF-8 (a desktop entry holds UTF-8 only).
bool CreateShortcut(const std::string& target, const std::string& linkFile, const std::string& workingFolder,
                    std::string_view mimeTypes = {}, std::string* error = nullptr);

}  // namespace shortcut
