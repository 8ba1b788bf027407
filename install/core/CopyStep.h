#pragma once
// The copy page's work: the suite's packages, zip archives named in "SetUp.Ini"
// beside the setup program, extracted entry by entry into a staging folder beside
// the destination, and put in place only once every entry of every package is
// written. Each entry is then recorded in the destination's "UnInstall.Ini",
// counting on from the records of earlier runs into the same folder (a path
// recorded before is not recorded again), so that the uninstaller removes all that
// any run installed. The page implements TCopySink and calls RunCopyStep from its
// Next button.
//
// A copy that cannot install an entry fails whole: the destination and its
// "UnInstall.Ini" are left as they were, and the staging folder goes. Refused are
// an entry whose name is absolute, has a ".." component or a line break (CR or
// LF, which "UnInstall.Ini" cannot record), an entry stored as a
// symbolic link, an entry that cannot be read (a damaged package) or written, and
// an entry whose path would pass through a symbolic link (or a file) in the
// destination; they are reported once per package through the sink's message.
// Nothing is ever written outside the destination and its staging folder. Files are
// renamed over their target, so existing and read-only files are replaced, never
// written through. Stored Unix permission bits (rwx for user, group and others)
// are kept.
//
// A file already in an entry's place is replaced only when it is still as an
// earlier setup installed it (its size and CRC-32 in [Sum] match) or holds what
// the entry holds. Any other (the user changed it, or no setup installed it, or a
// link stands there) is kept, and the entry goes beside it under its name +
// ".shipped"; RunCopyStep's state names the kept files in Kept.

#include <cstdint>
#include <string>
#include <vector>

#include "install/core/SetupNames.h"
#include "install/core/UninstallRecords.h"

namespace setup {

// The copy page as the copy step sees it.
class TCopySink {
 public:
  virtual ~TCopySink() = default;
  // The source and destination path labels.
  virtual void SetSourceLabel(const std::string& text) = 0;
  virtual void SetDestinationLabel(const std::string& text) = 0;
  // The progress bar (0..100) moved to `position`.
  virtual void SetProgressPosition(std::int32_t position) = 0;
  // Asked before each entry; true stops the extraction (the wizard's cancelled
  // flag). The page may handle its pending events here.
  virtual bool Cancelled() = 0;
  // A message box with an OK button (default: platform::ShowMessage).
  virtual void ShowMessage(const std::string& text);
};

// "SetUp.Ini" [File] keys in the order of extraction, with the module each needs.
enum class TPackageCondition { Always, Symvar, Toldan, Brevan, Fotrel };
struct TPackageKey {
  const char* Key;
  TPackageCondition Condition;
};
inline constexpr TPackageKey kPackageKeys[] = {
    {"num1", TPackageCondition::Always},  {"num2", TPackageCondition::Always},  {"num3", TPackageCondition::Always},
    {"Num4", TPackageCondition::Always},  {"Num5", TPackageCondition::Always},  {"Num6", TPackageCondition::Always},
    {"Num7", TPackageCondition::Symvar},  {"Num8", TPackageCondition::Toldan},  {"Num9", TPackageCondition::Brevan},
    {"Num10", TPackageCondition::Fotrel}, {"Num11", TPackageCondition::Always}, {"Num12", TPackageCondition::Always},
    {"Num15", TPackageCondition::Always},
};

// The archive names of the packages to install, in order: the keys whose condition
// holds and whose value is not empty (names of missing files included; the passes
// skip them).
std::vector<std::string> ChosenPackages(const TInstallChoices& choices);

// The progress arithmetic (rounding halves to even): up to 100 entries the bar
// advances by Step = round(100 / total) on every entry (Interval 1); above 100 by
// 1 whenever (the entry's 0-based index in its package + the entries of the earlier
// packages) is a multiple of Interval = round(total / 100). Total 0: nothing moves.
struct TProgressPlan {
  std::int32_t Step = 0;
  std::int32_t Interval = 1;
};
TProgressPlan PlanProgress(std::int64_t total);
// Whether the entry at `index` (0-based in its package) after `earlier` entries of
// earlier packages advances the bar.
bool AdvancesAt(const TProgressPlan& plan, std::int64_t index, std::int64_t earlier);
// The bar's position after an advance from `position`: never beyond 100, and no
// advance once it is there.
std::int32_t AdvancedPosition(const TProgressPlan& plan, std::int32_t position);

// A path label: the path when it is at most 20 bytes in code page 936, else its
// longest leading part of at most 20 such bytes (no character split) + "...".
// Returns false (label left as it was) for the short case.
bool LabelText(const std::string& path, std::string& label);

// The number of entries of folder + archive name; 0 when either text is empty, the
// file does not exist or is no readable zip archive.
std::int64_t CountPackageEntries(const std::string& folder, const std::string& archiveName);

// An entry written into the staging folder, waiting to be put in place.
struct TStagedEntry {
  std::string Name;                     // the stored name
  std::vector<std::string> Components;  // its path below the folder
  bool IsFolder = false;
  std::uint32_t Permissions = 0;        // the stored rwx bits (0: none stored)
  TFileSum Sum;                         // of the bytes written (files)
  // The name it is put in place under, when the file in its place is kept: its own
  // name + ".shipped" (empty: its own name).
  std::string PlacedLeaf;
};

// The running state of one copy step, shared by its packages.
struct TCopyState {
  std::string Destination;          // the destination folder, ending with '/'
  std::string Staging;              // the staging folder beside it, ending with '/'
  std::int64_t Total = 0;           // entries of all chosen packages
  std::int64_t EarlierEntries = 0;  // entries of the packages already extracted
  std::int64_t Recorded = 0;        // files recorded in "UnInstall.Ini", earlier runs' included
  std::int32_t Position = 0;        // the progress bar
  TProgressPlan Plan;
  std::vector<TStagedEntry> Staged;  // in archive order, each path once
  std::vector<std::string> MadeFolders;  // the wizard's, recorded in [Made] when the copy is placed
  // The files in the destination that were changed since they were installed (or
  // were never installed) and were kept, the shipped version put beside each.
  std::vector<std::string> Kept;
  bool Cancelled = false;            // the sink reported the installation cancelled
  bool Failed = false;               // an entry or a package could not be installed
};

// The staging folder of a destination: "." + its name + ".setup-staging" beside it.
std::string StagingFolderOf(const std::string& destination);

// Extracts one package (setup folder + archive name) into state.Staging, entry by
// entry in archive order while the sink is not cancelled: updates the labels
// (with the paths in the destination), writes the entry, notes it in state.Staged,
// advances the bar. Adds the archive's entry count to state.EarlierEntries
// afterwards. An entry that cannot be written, or an archive that cannot be
// opened, sets state.Failed and is named through the sink. False when the archive
// is missing or cannot be opened (nothing extracted).
bool ExtractPackage(const std::string& folder, const std::string& archiveName, TCopyState& state, TCopySink& sink);

// Puts the staged entries in place in state.Destination: first checks that no
// path passes through a link or a file there and chooses the ".shipped" names
// beside kept files, then records them with their sums and the wizard's made
// folders in "UnInstall.Ini" (one save), then renames each over its target. False, with the
// reasons through the sink, when the check or the record fails (nothing moved) or
// an entry cannot be moved.
bool PlaceStagedEntries(TCopyState& state, TCopySink& sink);

enum class TCopyOutcome {
  NoSetupIni,  // "Can not Find File Named SetUp.Ini ?" was shown; the installer ends
  Copied,      // the completion page follows (also when nothing was copied)
  Cancelled,   // the sink reported the installation cancelled; nothing was installed
  Failed,      // some entry could not be installed; nothing was, nor recorded
};
inline constexpr const char* kNoSetupIniMessage = "Can not Find File Named SetUp.Ini ?";

// The whole copy step of the copy page's Next: the counting pass, the progress
// plan, the extraction pass into the staging folder, then (when every entry was
// written) the entries put in place; the staging folder goes in every case. The
// page disables its buttons and sets its navigation state around the call.
// `state` (optional) receives the counters.
TCopyOutcome RunCopyStep(const TInstallChoices& choices, TCopySink& sink, TCopyState* state = nullptr);

}  // namespace setup
