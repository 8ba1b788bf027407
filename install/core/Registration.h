#pragma once
// The registration after Finish, each step mapped onto what a
// freedesktop desktop reads: desktop entries for the desktop and programs-menu shortcuts, a
// shared-mime-info package and the user's mimeapps.list for the file types, and
// the update of the MIME and desktop databases in place of the shell's notice.
// Every folder comes from GetSpecialFolder, so nothing is written outside the home
// that HOME and the XDG variables name. The uninstall entry of the system's program
// list and the system archive have no counterpart here.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "install/core/SetupNames.h"

namespace setup {

// The desktop entry of `target` (a program path) in `folder`: folder + '/' + the
// program's file name without extension + ".desktop", written by
// shortcut::CreateShortcut with the target's folder as working folder and the
// given MIME types. The entry's path, or empty when it could not be written.
std::string MakeShortcut(const std::string& target, const std::string& folder, std::string_view mimeTypes = {});

// Desktop entries "Toldan.desktop", "Symvar.desktop", "Brevan.desktop",
// "Fotrel.desktop" in the desktop folder for the programs present in the
// destination (when the desktop-shortcut choice is set), each recorded in
// "UnInstall.Ini" after the recorded files.
void CreateDesktopShortcuts(const TInstallChoices& choices);

// The programs-menu folder <applications>/Zentrio/ (made with its parents), the
// uninstaller's entry first (counted, not recorded), then the four programs',
// each recorded.
void CreateMenuShortcuts(const TInstallChoices& choices);

// The text of the MIME package: the four types with the comment "Zentrio" and
// their globs ("*.Brevan", ...), in the registration order.
std::string MimePackageText();

// Edits mimeapps.list text: sets "type=desktop id" in [Default Applications] for
// each pair (replacing the type's line there, keeping every other line; the
// section is added when missing).
std::string SetDefaultApplications(std::string_view text,
                                   const std::vector<std::pair<std::string, std::string>>& defaults);
// The reverse: removes the lines "type=desktop id" of the pairs that still read so,
// keeping every other line.
std::string RemoveDefaultApplications(std::string_view text,
                                      const std::vector<std::pair<std::string, std::string>>& defaults);

// The file types of the programs present: the MIME package in
// <data folder>/mime/packages/, the programs' menu entries rewritten naming their
// type (MimeType=), and mimeapps.list's default lines for them (the list made is
// recorded in [Made], an edited one in [MimeApps]).
void RegisterFileTypes(const TInstallChoices& choices);
// Records in [MimeApps] of the destination's "UnInstall.Ini" the user's list
// `before` the install's edit and the sum of the list `after` it. A list larger
// than kMimeAppsKeptBytes is not kept (the uninstaller then removes the suite's
// lines from it one by one).
inline constexpr std::size_t kMimeAppsKeptBytes = 64 * 1024;
void RecordMimeAppsEdit(const std::string& destination, const std::string& before, const std::string& after);

// "Please Restart Computer After Installed" (Chinese: "安装完成后，请重新启动一下系统").
void ShowRestartNotice(const TInstallChoices& choices);
std::string RestartNoticeText(std::string_view language);

// update-mime-database on <data folder>/mime and update-desktop-database on
// <data folder>/applications, each where the program is installed and the folder
// exists; waits for both.
void NotifyShell();

// The whole registration after Finish, in order: desktop shortcuts, menu
// shortcuts, file types, restart notice, the database updates (a database cache
// they make where there was none is recorded in [Made]).
void RegisterAfterFinish(const TInstallChoices& choices);

// The program a desktop entry's text starts: its Exec line's quoted path, as
// MakeShortcut writes it; empty when it has none of that form.
std::string EntryProgram(std::string_view text);
// Whether the suite's entry at `path` starts the program of its name in
// `destination` (folders compared with their links resolved).
bool EntryStartsInstall(const std::string& path, const std::string& destination);
// Before the setup into `destination` writes the entry at `path`: an entry there
// that starts another installation is recorded in [Replaced] and [ReplacedText]
// (once: a setup again keeps the first record).
void RecordReplacedEntry(const std::string& destination, const std::string& path);
// The recorded text of the entry at `path` that the setup replaced; empty when none.
std::string ReplacedEntryText(const std::string& destination, const std::string& path);

// The path of an executable of the destination folder: destination + program.
std::string ProgramPath(const std::string& destination, std::string_view program);
// The pairs (MIME type, menu entry id) of mimeapps.list for the programs present.
std::vector<std::pair<std::string, std::string>> DefaultApplications(const std::string& destination);

}  // namespace setup
