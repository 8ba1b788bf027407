#pragma once
// The installer's fixed names and the choices the wizard hands to its steps.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

inline constexpr std::string_view kSetupIniName = "SetUp.Ini";
inline constexpr std::string_view kUninstallIniName = "UnInstall.Ini";
inline constexpr std::string_view kUninstallProgram = "UnInstall";
// The default destination's folder under the data folder.
inline constexpr std::string_view kDefaultFolderName = "Halvorn";
// The programs-menu folder, the MIME comment and the MIME package's name.
inline constexpr std::string_view kSuiteName = "Zentrio";
inline constexpr std::string_view kMimePackageName = "Zentrio.xml";

// "UnInstall.Ini": [Count] Count = the number of recorded files, [File] 1..Count
// their full paths. [Made] Count and 1..Count: the folders (and the mimeapps.list)
// that the registration created, which the uninstaller removes when they are empty
// (resp. hold none of the user's lines).
inline constexpr std::string_view kCountSection = "Count";
inline constexpr std::string_view kCountKey = "Count";
inline constexpr std::string_view kFileSection = "File";
inline constexpr std::string_view kMadeSection = "Made";
// [Sum] <record number> = "<size> <CRC-32 in hex>" of each file the copy step
// installed, so that a later setup and the uninstaller can tell a file the user
// changed since from one still as installed.
inline constexpr std::string_view kSumSection = "Sum";
// [MimeApps] Before = the user's mimeapps.list as the install found it (line
// breaks escaped), After = the sum of the list the install wrote: while the list is
// still as written, the uninstaller gives the user's list back exactly.
inline constexpr std::string_view kMimeAppsSection = "MimeApps";
inline constexpr std::string_view kBeforeKey = "Before";
inline constexpr std::string_view kAfterKey = "After";
// [Replaced] <n> = a desktop or menu entry that started another installation
// (a setup into another folder) when this setup wrote its own in its place, and
// [ReplacedText] <n> = that entry's text (line breaks escaped): the uninstaller
// writes it back while that installation's program is there.
inline constexpr std::string_view kReplacedSection = "Replaced";
inline constexpr std::string_view kReplacedTextSection = "ReplacedText";
// A file the user changed since it was installed is kept; a later setup puts the
// version it installs beside it, under its name followed by this ending.
inline constexpr std::string_view kShippedSuffix = ".shipped";

// The wizard's texts are in one of two languages.
inline constexpr std::string_view kEnglish = "English";
inline constexpr std::string_view kChinese = "Chinese";

// A module of the suite: its program (an executable in the destination folder)
// and the document type it opens.
struct TModule {
  std::string_view Program;    // "Toldan"
  std::string_view Extension;  // ".Toldan"
  std::string_view TypeName;   // "Toldan"
  std::string_view MimeType;   // "application/x-toldan"
};

inline constexpr TModule kToldan{"Toldan", ".Toldan", "Toldan", "application/x-toldan"};
inline constexpr TModule kSymvar{"Symvar", ".Symvar", "Symvar", "application/x-symvar"};
inline constexpr TModule kBrevan{"Brevan", ".Brevan", "Brevan", "application/x-brevan"};
inline constexpr TModule kFotrel{"Fotrel", ".Fotrel", "Fotrel", "application/x-fotrel"};

// The order of the desktop and programs-menu shortcuts.
inline constexpr std::array<TModule, 4> kShortcutOrder{kToldan, kSymvar, kBrevan, kFotrel};
// The order in which the file types are registered.
inline constexpr std::array<TModule, 4> kFileTypeOrder{kBrevan, kFotrel, kToldan, kSymvar};

// What the wizard's pages chose: the inputs of the copy step and the registration.
struct TInstallChoices {
  std::string SetupFolder;  // the setup program's folder ("SetUp.Ini" and the packages)
  std::string Destination;  // the destination folder, ending with '/'
  std::string Language{kEnglish};
  bool Toldan = true;
  bool Symvar = false;
  bool Brevan = false;
  bool Fotrel = false;
  bool DesktopShortcut = true;
  // The folders the wizard made for the destination, outermost first: recorded in
  // [Made] together with the installed files, so that the uninstaller removes them.
  std::vector<std::string> MadeFolders;
};

// The desktop file ID of a module's programs-menu entry ("Zentrio-Toldan.desktop":
// the entry lies in applications/Zentrio/).
std::string MenuEntryId(std::string_view program);

}  // namespace setup
