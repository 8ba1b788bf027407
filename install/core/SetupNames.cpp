/*
 * Builds desktop file IDs, in which '-' stands for the subfolder's slash.
 */
#include "install/core/SetupNames.h"

namespace setup {

std::string MenuEntryId(std::string_view program) {
  return std::string(kSuiteName) + "-" + std::string(program) + ".desktop";
}

}  // namespace setup
