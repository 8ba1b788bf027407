#pragma once
// The state of one run of the installer's wizard. The welcome form owns it and
// hands it to each page by reference; a page reads it when it opens and writes
// back what its buttons decide (the next step, the flags, its choices).

#include <cstdint>
#include <string>
#include <vector>

namespace setup {

// The pages, by the step that shows them.
enum TWizardStep : std::int32_t {
  kWelcomeStep = 1,
  kReadMeStep = 2,
  kDestinationStep = 3,
  kModulesStep = 4,
  kCopyStep = 5,
  kCompleteStep = 6,
};

struct TWizardState {
  std::int32_t Step = kWelcomeStep;  // the page to show next
  std::uint8_t Cancelled = 0;        // 0 at the start of each run of the wizard
  std::uint8_t Finished = 0;
  // The copy step ended without installing (some entry could not be copied): the
  // completion page says so and nothing is registered.
  std::uint8_t CopyFailed = 0;
  // The files the copy kept because they were changed since they were installed;
  // the completion page names them.
  std::vector<std::string> KeptFiles;
  // The folders the wizard made (the destination and its parents, the browse
  // dialog's default), outermost first: recorded for the uninstaller when the copy
  // installs into them, removed again when empty once the wizard ends.
  std::vector<std::string> MadeFolders;
  std::string Language = "English";  // "Chinese" or "English"
  // The destination folder; ends with '/' once the destination page took it.
  std::string DesFolder;
  // The modules, one byte each: the schematic editor, the symbol library editor,
  // the board editor and the footprint library editor.
  std::uint8_t Toldan = 1;
  std::uint8_t Symvar = 0;
  std::uint8_t Brevan = 0;
  std::uint8_t Fotrel = 0;
  std::uint8_t DesktopShortcut = 1;
  // Where the last page stood on the screen; the next one opens there.
  std::int32_t Top = 0;
  std::int32_t Left = 0;
};

}  // namespace setup
