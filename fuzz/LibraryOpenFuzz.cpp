// The board editor's footprint library opening a file that holds the input. A file
// refused shows the format message and leaves the library and its flags as they
// were; a file taken is loaded, and written back it opens to the same bytes.
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "fuzz/LibraryFiles.h"
#include "platform/MessageBox.h"

namespace {

struct Opened {
  fuzz::Bytes state;
  fuzz::Bytes file;
};

Opened Look(const board::TFotrelDatabase& library) {
  board::TPureFotrelDatabase snapshot(0);
  library.SaveToSnapshot(snapshot);
  Opened opened{fuzz::LibraryState(snapshot), fuzz::LibraryFileBytes(snapshot)};
  platform::RecordWriter flags;
  flags.LongText(library.GetFolder(), platform::TextCoding::Raw);
  flags.LongText(library.GetFileName(), platform::TextCoding::Raw);
  flags.U8(library.GetIsLoaded());
  flags.U8(library.GetIsNew());
  flags.I32(library.GetFootprintCount());
  flags.I32(library.GetLastFootprintId());
  opened.state.insert(opened.state.end(), flags.Data().begin(), flags.Data().end());
  return opened;
}

fuzz::Bytes OpenIntoNew(std::span<const std::uint8_t> file) {
  fuzz::WriteInputFile(file, "Written.Fotrel");
  board::TFotrelDatabase library(0);
  fuzz::Check(library.OpenFile(fuzz::WorkFolder(), "Written.Fotrel"), "a written library file did not open");
  return Look(library).file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  messages.Clear();
  fuzz::WriteInputFile({data, size}, "Input.Fotrel");
  board::TFotrelDatabase library(1);
  library.NewFootprint();
  const Opened before = Look(library);
  if (!library.OpenFile(fuzz::WorkFolder(), "Input.Fotrel")) {
    fuzz::Check(Look(library).state == before.state, "a refused file changed the library");
    fuzz::Check(messages.Asked().size() == 1 && messages.Asked()[0].Text ==
                    board::FootprintLibraryFormatErrorOf(fuzz::WorkFolder() + "Input.Fotrel"),
                "a refused file without the format message");
    return 0;
  }
  fuzz::Check(messages.Asked().empty(), "a file taken showed a message");
  fuzz::Check(library.GetIsLoaded() == 1 && library.GetFileName() == "Input.Fotrel", "a file taken is not loaded");
  fuzz::CheckWrittenSettles(Look(library).file, OpenIntoNew, "opened library");
  return 0;
}
