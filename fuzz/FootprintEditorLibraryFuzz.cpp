// The footprint editor's library loading a file that holds the input, past the
// parse: the library filled from what was read (live footprints, fonts applied to
// their texts, sorted by name). A file refused shows the format message and leaves
// the library, its name, folder and flags as they were; a file taken is the
// library's, and saved it loads back to a library that saves the same bytes.
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "fuzz/LibraryFiles.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/MessageBox.h"

namespace {

// Everything a load may change: the library as its data-only copy holds it, its
// name, folder, flags, origin, sheet and id counter.
fuzz::Bytes State(const fotrel::TFotrelDatabase& library) {
  board::TPureFotrelDatabase pure(0);
  library.CopyToPure(pure);
  fuzz::Bytes state = fuzz::LibraryState(pure);
  const fuzz::Bytes flags = fuzz::Written([&](platform::RecordWriter& writer) {
    writer.LongText(library.GetFolder(), platform::TextCoding::Raw);
    writer.LongText(library.GetFileName(), platform::TextCoding::Raw);
    writer.U8(library.GetHasFile());
    writer.U8(library.GetModified());
    writer.I32(library.GetOrigin().X);
    writer.I32(library.GetOrigin().Y);
    const TRect& sheet = library.GetSheet();
    for (const std::int32_t side : {sheet.Left, sheet.Top, sheet.Right, sheet.Bottom}) writer.I32(side);
    writer.I32(library.GetLastFootprintId());
    writer.I32(library.GetFootprintCount());
    for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) writer.I32(library.GetFootprint(i)->GetId());
  });
  state.insert(state.end(), flags.begin(), flags.end());
  return state;
}

// The library's file as its save writes it (the save adds only the atomic
// replacement of the file, which a run with a flush to disk per input would spend
// its time on).
fuzz::Bytes Saved(const fotrel::TFotrelDatabase& library) {
  board::TPureFotrelDatabase pure(0);
  library.CopyToPure(pure);
  return fuzz::LibraryFileBytes(pure);
}

fuzz::Bytes LoadIntoNew(std::span<const std::uint8_t> file) {
  fuzz::WriteInputFile(file, "Written.Fotrel");
  fotrel::TFotrelDatabase library(0);
  fuzz::Check(library.LoadFromFile(fuzz::WorkFolder(), "Written.Fotrel"), "a saved library file did not load");
  return Saved(library);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  messages.Clear();
  fuzz::WriteInputFile({data, size}, "Input.Fotrel");
  fotrel::TFotrelDatabase library(1);
  library.GetFootprint(0)->SetName("Kept");
  library.NewFootprint();
  library.SetOrigin({70, -30});
  const fuzz::Bytes before = State(library);
  if (!library.LoadFromFile(fuzz::WorkFolder(), "Input.Fotrel")) {
    fuzz::Check(State(library) == before, "a refused file changed the library");
    fuzz::Check(messages.Asked().size() == 1 && messages.Asked()[0].Text ==
                    board::FootprintLibraryFormatErrorOf(fuzz::WorkFolder() + "Input.Fotrel"),
                "a refused file without the format message");
    return 0;
  }
  fuzz::Check(messages.Asked().empty(), "a file taken showed a message");
  fuzz::Check(library.GetFolder() == fuzz::WorkFolder() && library.GetFileName() == "Input.Fotrel" &&
                  library.GetHasFile() == 1 && library.GetModified() == 0,
              "a file taken is not the library's");
  for (std::int32_t i = 1; i < library.GetFootprintCount(); ++i) {
    const int order =
        fotrel::TFotrelDatabase::CompareFootprintNames(*library.GetFootprint(i - 1), *library.GetFootprint(i));
    fuzz::Check(order <= 0, "the footprints of a file taken are not sorted by name");
  }
  fuzz::CheckWrittenSettles(Saved(library), LoadIntoNew, "loaded library");
  return 0;
}
