// The foreign schematic import library: one export that the schematic editor looks
// up by name and calls once. It returns a new sheet database, never nil, that the
// caller owns. A file that cannot be read or is refused is explained in a message
// box and gives an empty database: nothing half-read reaches a document.

#include <cstdint>
#include <string>

#include "platform/MessageBox.h"
#include "plugins/import/intaker/IntakerFile.h"

#define INTAKER_API extern "C" __attribute__((visibility("default")))

INTAKER_API schematic::TBaseToldanDataBase* IntakerInfo(const char* fileName, intaker::TIntakerProgress* progress,
                                                        std::uint8_t format) {
  try {
    intaker::TIntakerResult result =
        intaker::ImportSchematicFile(fileName != nullptr ? fileName : "", format, progress);
    if (!result.Message.empty())
      platform::ShowMessageBox(result.Message, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return result.Database.release();
  } catch (...) {
    return new schematic::TBaseToldanDataBase();
  }
}
