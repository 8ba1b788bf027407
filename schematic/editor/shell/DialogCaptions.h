#pragma once
// How the schematic editor's dialogs take their captions: from the schematic
// family's caption table of the interface language, by id. A missing table is
// named in a plain message (its path and " Not Find") and the dialog keeps its
// own captions; an id the table lacks keeps its control's caption.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/CaptionTable.h"

namespace schematic {

// The shared OK and Cancel of the schematic editor's dialogs.
inline constexpr std::uint32_t kOkCaptionId = 231;
inline constexpr std::uint32_t kCancelCaptionId = 232;

inline constexpr platform::CaptionFailureTexts kSchematicCaptionFailures{" Not Find", false, {}};

inline platform::CaptionLoad ApplyDialogCaptions(std::string_view language, std::span<const std::uint32_t> ids,
                                                 const std::function<void(std::size_t, const std::string&)>& apply) {
  return platform::ApplyCaptions(platform::CaptionFamily::Schematic, language, ids, apply,
                                 kSchematicCaptionFailures);
}

}  // namespace schematic
