#pragma once
// What the harnesses of schematic sheet, symbol library and template files share: the
// loader's contract on a file that holds the input. A damaged file is refused with the
// format message naming it and gives no document; a file without the header loads as an empty
// file does; a file taken has no message and can be saved, and the saved file loads
// and saves again to the same bytes.
#include <span>
#include <string>
#include <string_view>

#include "fuzz/InputFile.h"
#include "platform/RecordReader.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/SchFileLoader.h"

namespace fuzz {

// `load(name)` loads the file of that name in the work folder; `save(document, bytes,
// reason)` builds a document's file, as the saver's Build routines do. Every load goes
// through the same name: a library's components keep the path they were loaded from.
template <class Document, class Load, class Save>
void CheckSchematicLoad(std::span<const std::uint8_t> data, const std::string& name, Load&& load, Save&& save,
                        std::string_view what) {
  const std::string kind(what);
  const auto loadBytes = [&](std::span<const std::uint8_t> bytes) {
    WriteInputFile(bytes, name);
    return load(name);
  };
  const auto saved = [&](Document& document) {
    Bytes bytes;
    std::string reason;
    Check(save(document, bytes, &reason), kind + ": a loaded document cannot be saved: " + reason);
    return bytes;
  };

  schematic::files::TLoaded<Document> loaded = loadBytes(data);
  if (!loaded.Document) {
    Check(loaded.Message == schematic::files::FormatErrorOf(WorkFolder() + name),
          kind + ": a file refused without the format message naming it: " + loaded.Message);
    return;
  }
  Check(loaded.Message.empty(), kind + ": a file taken with a message: " + loaded.Message);
  const Bytes written = saved(*loaded.Document);

  platform::RecordReader header(data, schematic::files::kFormatError);
  if (!schematic::files::ReadHeader(header)) {
    schematic::files::TLoaded<Document> empty = loadBytes({});
    Check(empty.Document != nullptr && written == saved(*empty.Document),
          kind + ": a file without the header loaded something");
    return;
  }
  schematic::files::TLoaded<Document> again = loadBytes(written);
  Check(again.Document != nullptr && again.Message.empty(), kind + ": a saved file was refused: " + again.Message);
  Check(saved(*again.Document) == written, kind + ": a saved file saves again to other bytes");
}

}  // namespace fuzz
