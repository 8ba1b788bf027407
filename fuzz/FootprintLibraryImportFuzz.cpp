// The footprint editor's Import: the footprints of another library file are
// appended to the open library. Whatever the bytes: a file the library reader
// refuses changes nothing; one it reads appends a copy of each of its footprints
// in its order, whole (texts, pads each with its pad stack, primitives), after the library's own, which stay as they were,
// every footprint under an id of its own; the library is marked changed only when
// it grew; and saved, it loads back to the same footprints (sorted by name, as a
// load sorts them).
#include <QApplication>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/model/document/Filesystem.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/Save_PCBPlanarSystem.h"
#include "board/model/footprints/Save_Pad.h"
#include "board/model/footprints/Save_PadModule.h"
#include "board/model/pads/PurePadModuleSystem.h"
#include "board/model/pads/Pad.h"
#include "fuzz/LibraryFiles.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/MessageBox.h"

namespace {

board::TFilesystem& Settings() {
  static board::TFilesystem* settings = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_footprint_library_import";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
    return new board::TFilesystem(4, fuzz::WorkFolder());
  }();
  return *settings;
}

// A footprint as its file would hold it, whatever the numbers and names of its pad
// stacks (a copy numbers them in its own order and names the ones it makes unique
// in its table): its texts, then each pad's block with the block of its pad stack
// in place of the stack's number, then its primitives. A pad that names no stack of
// its footprint (a file may) is taken as a pad of a new default stack, which is what
// a copy gives it. `withPath` false leaves out the library file the footprint was
// read from, which a load sets.
fuzz::Bytes FootprintForm(const board::TPureFootprint& footprint, bool withPath) {
  return fuzz::Written([&](platform::RecordWriter& writer) {
    board::TPureFootprint texts;
    texts.SetName(footprint.GetName());
    if (withPath) texts.SetLibraryPath(footprint.GetLibraryPath());
    texts.SetExtraText(footprint.GetExtraText());
    texts.SetDescription(footprint.GetDescription());
    board::WriteFootprintBlock(writer, texts);
    for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) {
      board::TSave_Pad pad;
      pad.Assign(footprint.GetPad(i));
      pad.StorePadModuleID(0);
      pad.WriteBlock(writer);
      board::TSave_PadModule stack;
      if (const board::TPurePadModule* used =
              footprint.GetPadModuleSystem().FindById(footprint.GetPad(i)->GetStoredPadStackId()))
        stack.AssignPure(used);
      stack.SetName("");
      stack.WriteBlock(writer);
    }
    board::TSave_PCBPlanarSystem::WriteBlockOf(footprint.GetPlanarSystem(), writer, 2);
  });
}

// Each footprint in that form, in library order.
std::vector<fuzz::Bytes> Blocks(const fotrel::TFotrelDatabase& library, bool withPath = true) {
  board::TPureFotrelDatabase pure(0);
  library.CopyToPure(pure);
  std::vector<fuzz::Bytes> blocks;
  for (std::int32_t i = 0; i < pure.GetFootprintCount(); ++i) blocks.push_back(FootprintForm(*pure.GetFootprint(i), withPath));
  return blocks;
}

std::vector<fuzz::Bytes> Sorted(std::vector<fuzz::Bytes> blocks) {
  std::sort(blocks.begin(), blocks.end());
  return blocks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::TFilesystem& settings = Settings();
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  fuzz::WriteInputFile({data, size}, "Input.Fotrel");

  // What the file holds, as the library reader gives it.
  fotrel::TFotrelDatabase other(0);
  const bool reads = other.LoadFromFile(fuzz::WorkFolder(), "Input.Fotrel");

  fotrel::TImgFotrelFrame frame;
  frame.InitLibrary(settings);
  frame.BindDrawGlobals();
  fotrel::TFotrelDatabase& library = frame.GetLibrary();
  board::TFootprint* mine = library.FindFootprintByID(library.NewFootprint());
  mine->SetName("Mine");
  mine->AddNewPad()->SetDesignator("1");
  library.SetModified(0);
  const std::vector<fuzz::Bytes> before = Blocks(library);
  board::TPureFotrelDatabase pureBefore(0);
  library.CopyToPure(pureBefore);
  const fuzz::Bytes stateBefore = fuzz::LibraryState(pureBefore);

  const bool imported = frame.ImportLibrary(fuzz::WorkFolder() + "Input.Fotrel");
  fuzz::Check(imported == reads, "a file imported that the reader refuses, or refused that it reads");
  board::TPureFotrelDatabase pureAfter(0);
  library.CopyToPure(pureAfter);
  if (!imported) {
    fuzz::Check(fuzz::LibraryState(pureAfter) == stateBefore && library.GetModified() == 0,
                "a refused file changed the library");
    return 0;
  }
  std::vector<fuzz::Bytes> expected = before;
  const std::vector<fuzz::Bytes> added = Blocks(other);
  expected.insert(expected.end(), added.begin(), added.end());
  const std::vector<fuzz::Bytes> after = Blocks(library);
  fuzz::Check(after == expected, "the library is not its own footprints and the file's, whole and in order");
  std::set<std::int32_t> ids;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i)
    fuzz::Check(ids.insert(library.GetFootprint(i)->GetId()).second, "two footprints of one id");
  fuzz::Check(library.GetModified() == (added.empty() ? 0 : 1), "the library is marked changed otherwise than it grew");

  std::string error;
  fuzz::Check(frame.SaveLibrary(fuzz::WorkFolder(), "Imported.Fotrel", &error),
              "the library with the imported footprints cannot be saved: " + error);
  fotrel::TFotrelDatabase again(0);
  fuzz::Check(again.LoadFromFile(fuzz::WorkFolder(), "Imported.Fotrel"), "the saved library does not load");
  fuzz::Check(Sorted(Blocks(again, false)) == Sorted(Blocks(library, false)),
              "the saved library loads back to other footprints");
  fuzz::Check(boxes.Asked().empty(), "an import that was read showed a message");
  return 0;
}
