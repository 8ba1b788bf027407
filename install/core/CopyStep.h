#pragma once
// The copy page's work: the suite's packages, zip archives named in "SetUp.Ini"
// beside the setup program, extracted into the destination folder entry by entry,
// each entry recorded in the destination's "UnInstall.Ini". The page implements
// TCopySink and calls RunCopyStep from its Next button.
//
// Extraction never writes outside the destination folder: an entry whose name is
// absolute or has a ".." component, an entry stored as a symbolic link, and an
// entry whose path would pass through a symbolic link (or a file) in the
// destination are refused, reported once per package through the sink's message,
// and neither written nor recorded. Files are written beside their target and
// renamed over it, so existing and read-only files are replaced, never written
// through. Stored Unix permission bits (rwx for user, group and others) are kept.

#include <cstdint>
#include <string>
#include <vector>

#include "install/core/SetupNames.h"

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

// The running state of one copy step, shared by its packages.
struct TCopyState {
  std::int64_t Total = 0;           // entries of all chosen packages
  std::int64_t EarlierEntries = 0;  // entries of the packages already extracted
  std::int64_t Recorded = 0;        // files recorded in "UnInstall.Ini" (from 0 each run)
  std::int32_t Position = 0;        // the progress bar
  TProgressPlan Plan;
  bool Cancelled = false;           // the sink reported the installation cancelled
};

// Extracts one package (setup folder + archive name) into the destination folder,
// entry by entry in archive order while the sink is not cancelled: updates the
// labels, records the entry ([Count] Count and [File] n = destination + stored
// path), writes it, advances the bar. Adds the archive's entry count to
// state.EarlierEntries afterwards. False when the archive cannot be opened
// (nothing extracted).
bool ExtractPackage(const std::string& folder, const std::string& archiveName, const std::string& destination,
                    TCopyState& state, TCopySink& sink);

enum class TCopyOutcome {
  NoSetupIni,  // "Can not Find File Named SetUp.Ini ?" was shown; the installer ends
  Copied,      // the completion page follows (also when nothing was copied)
  Cancelled,   // the sink reported the installation cancelled
};
inline constexpr const char* kNoSetupIniMessage = "Can not Find File Named SetUp.Ini ?";

// The whole copy step of the copy page's Next: the counting pass, the progress
// plan, the extraction pass. The page disables its buttons and sets its
// navigation state around the call. `state` (optional) receives the counters.
TCopyOutcome RunCopyStep(const TInstallChoices& choices, TCopySink& sink, TCopyState* state = nullptr);

}  // namespace setup
