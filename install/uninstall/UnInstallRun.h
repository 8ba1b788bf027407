#pragma once
// The uninstaller's one run, without widgets: it asks once through the message-box
// interface, undoes the install of the folder it lies in through SetupCore
// (install/core/UninstallUndo.h), removing itself last, and closes with a message
// that names the installed files it kept because they were changed, and the
// program folder when files saved there after the install kept it.

#include <string>
#include <string_view>

#include "install/core/UninstallUndo.h"

namespace uninstall {

enum class TRunResult {
  Removed,    // the install was undone
  Declined,   // the question was answered No: nothing was touched
  NoRecords,  // the folder holds no "UnInstall.Ini": nothing was touched
  Running,    // another uninstaller is undoing this install: nothing was touched
};

// The texts of the run in the wizard's language ("English" or "Chinese").
std::string QuestionText(std::string_view language);
std::string CaptionText(std::string_view language);
std::string MissingRecordsText(std::string_view language);
std::string RunningText(std::string_view language);
// The closing message: done, then the installed files kept because they were
// changed, the kept folders and the recorded paths left alone, each on its own line.
std::string ClosingText(std::string_view language, const setup::TUndoReport& report);

// Undoes the install recorded in `destination` (ending with '/'), `self` being the
// running uninstaller's executable. `closing`, when given, receives the closing
// message's text. One run at a time undoes an install: the run holds a lock on
// "UnInstall.Ini" from before its question to the end, and a second run meanwhile
// says that one is running and touches nothing; a run that waited on records the
// first one has removed since finds none.
TRunResult RunUninstall(const std::string& destination, const std::string& self, std::string_view language,
                        std::string* closing = nullptr);

}  // namespace uninstall
