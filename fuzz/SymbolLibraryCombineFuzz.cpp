// The symbol editor's Combine: the components of a library file that the open
// library lacks (by library reference, letter case ignored) are added to it, read
// through the loader plug-in of the build's program folder. Whatever the bytes: a
// file the loader refuses changes nothing; one it reads adds, in its order, exactly
// the components whose references are new, each with its parts, numbered on from
// the library's last; the library is marked changed only when it grew; a second
// Combine of the file adds nothing; and the combined library, saved, opens again
// to the same components (in the order of their references, as a save sorts them).
#include <dlfcn.h>

#include <QApplication>
#include <filesystem>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "fuzz/InputFile.h"
#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Texts.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"

namespace {

void Prepare() {
  static const bool prepared = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_symbol_library_combine";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
    platform::SetProgramFolder(SUITE_PROGRAM_DIR);
    // The binding unloads a plug-in after each call; libFuzzer's counters of an
    // unloaded module would then be gone, so the plug-ins stay loaded.
    for (const char* plugin : {"/System/Kelvane.so", "/System/Welmar.so"})
      fuzz::Check(dlopen((std::string(SUITE_PROGRAM_DIR) + plugin).c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr,
                  "cannot load a plug-in");
    return true;
  }();
  (void)prepared;
}

struct TEntry {
  std::int32_t Id;
  std::string Reference;
  std::int32_t Parts;
  bool operator==(const TEntry&) const = default;
};

std::vector<TEntry> Entries(const symvar::TSymvarDataBase& library) {
  std::vector<TEntry> entries;
  for (std::int32_t i = 0; i < library.GetComponentCount(); ++i) {
    const schematic::TSchComponent* component = library.GetComponent(i);
    entries.push_back({component->GetId(), component->GetLibraryRef(), component->GetPartCount()});
  }
  return entries;
}

// References and part counts, in the order of the references (a save sorts them).
std::multiset<std::pair<std::string, std::int32_t>> Components(const symvar::TSymvarDataBase& library) {
  std::multiset<std::pair<std::string, std::int32_t>> components;
  for (const TEntry& entry : Entries(library)) components.insert({entry.Reference, entry.Parts});
  return components;
}

// The open library: two components, one of two parts, and a reference that a file
// may give in other letters.
void FillOpenLibrary(symvar::TSymvarDataBase& library) {
  for (const auto& [reference, parts] : {std::pair{"RES", 1}, std::pair{"Dual", 2}}) {
    schematic::TSchComponent component;
    component.SetLibraryRef(reference);
    for (int p = 0; p < parts; ++p) component.AddNewPart();
    library.AddComponent(&component, 0);
  }
  library.SetModified(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Prepare();
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  schematic::TSchiniData settings;
  const std::string path = fuzz::WriteInputFile({data, size}, "Input.Symvar");

  // What the file holds, as the editor opens it.
  symvar::TImgSymvarFrame reference;
  reference.NewDocument(nullptr, &settings);
  const bool opens = reference.OpenLibrary(path);

  symvar::TImgSymvarFrame frame;
  frame.NewDocument(nullptr, &settings);
  symvar::TSymvarDataBase& library = *frame.GetLibrary();
  FillOpenLibrary(library);
  const std::vector<TEntry> before = Entries(library);
  const bool combined = frame.CombineLibrary(path);
  fuzz::Check(combined == opens, "a file combined that does not open, or not combined that does");
  if (!combined) {
    fuzz::Check(Entries(library) == before && library.GetModified() == 0, "a refused file changed the library");
    return 0;
  }
  std::vector<TEntry> expected = before;
  for (const TEntry& entry : Entries(*reference.GetLibrary())) {
    bool known = false;
    for (const TEntry& present : expected) known = known || platform::SameText(present.Reference, entry.Reference);
    if (!known) expected.push_back({static_cast<std::int32_t>(expected.size()) + 1, entry.Reference, entry.Parts});
  }
  fuzz::Check(Entries(library) == expected, "the combined library is not the library and the file's new components");
  fuzz::Check(library.GetModified() == (expected.size() > before.size() ? 1 : 0),
              "the library is marked changed otherwise than it grew");
  fuzz::Check(frame.CombineLibrary(path) && Entries(library) == expected, "a second Combine of the file changed it");

  const std::string saved = fuzz::WorkFolder() + "Combined.Symvar";
  fuzz::Check(frame.SaveLibrary(saved), "the combined library cannot be saved");
  symvar::TImgSymvarFrame again;
  again.NewDocument(nullptr, &settings);
  fuzz::Check(again.OpenLibrary(saved), "the saved combined library does not open");
  fuzz::Check(Components(*again.GetLibrary()) == Components(library),
              "the saved combined library opens to other components");
  fuzz::Check(boxes.Asked().empty(), "a Combine showed a message");
  return 0;
}
