#pragma once
// The routines that undo the installer's work, for the uninstaller. Each removes
// only what is the suite's own:
//  - recorded files only inside the destination folder (a recorded path outside it,
//    or reaching out of it through a symbolic link, is kept and reported), and
//    only while they are still as installed (a file whose size and CRC-32 differ
//    from its [Sum], or a link in its place, is the user's: kept and reported),
//    and the suite's own desktop and programs-menu entries where a record names them,
//    each only while it starts the program of the destination (not one of
//    another installation that a later setup into another folder wrote);
//  - the uninstaller's own menu entry (never recorded), on the same terms;
//  - the MIME package, and in mimeapps.list only the default lines the install
//    wrote (a line the user changed since stays);
//  - the folders the install made, when they are empty.
// Files the user put into the program folder after the install stay, with their
// folders.

#include <string>
#include <vector>

namespace setup {

struct TUndoReport {
  std::vector<std::string> Removed;      // files and entries removed
  std::vector<std::string> Refused;      // recorded paths that are not the suite's to remove
  std::vector<std::string> KeptFolders;  // folders left because they still hold files
  std::vector<std::string> Changed;      // recorded files changed since they were installed, kept
};

// Removes the files that destination + "UnInstall.Ini" records, except the paths in
// `keep` (the running uninstaller), and then the folders inside the destination
// that held them and are now empty.
void RemoveRecordedFiles(const std::string& destination, const std::vector<std::string>& keep, TUndoReport& report);

// Removes the programs-menu entries of the suite in <applications>/Zentrio/ (the
// uninstaller's and the four programs') that start the programs of `destination`,
// and the folder when it is then empty. An entry that starts another installation
// (a setup into another folder wrote it since) is kept and named in Refused; so is
// a recorded desktop entry that does.
void RemoveMenuEntries(const std::string& destination, TUndoReport& report);

// While a program's menu entry is left (another installation's), nothing: the
// types are that installation's too. Else removes the MIME package, and gives mimeapps.list back as the install found it
// while it is still as the install wrote it ([MimeApps] of the destination's
// "UnInstall.Ini"); else removes the default lines of the suite's types that still
// name the suite's entries.
void RemoveFileTypes(const std::string& destination, TUndoReport& report);

// Removes the folders and the mimeapps.list recorded in [Made] of the destination's
// "UnInstall.Ini", each when it is empty (the list: when no line but its section
// headers is left), deepest first. Only records of the folders the install writes
// into (desktop, programs menu, MIME packages, configuration folder, destination)
// and their parents are taken, never the home folder or one above it.
void RemoveMadeFolders(const std::string& destination, TUndoReport& report);

// The whole undo, in order: recorded files (but `keep`), menu entries, file types,
// the database updates (a database the install made, [Made], is removed once
// nothing else is in it, instead of being made anew); then "UnInstall.Ini", the `keep` files, the
// destination folder's emptied folders and the destination itself; last the
// [Made] records as RemoveMadeFolders takes them. A destination that still holds
// files is named in KeptFolders.
TUndoReport UndoInstall(const std::string& destination, const std::vector<std::string>& keep);

}  // namespace setup
