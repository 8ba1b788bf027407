// The board netlist import library: loaded by name from System/ of a program folder,
// its one export looked up and called once, then freed.
#include "plugins/reports/Nodrik.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "platform/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs a netlist import through the loaded library and then inspects the board it filled. This
// folder comes first, because the library is found through it; the test then writes a netlist,
// queues its path as the file dialog's answer and calls NetListDeal on the parts of an empty
// board. The components and nets are read after the library has been freed, so they must not
// depend on its code or memory.
class TProgramFolder {
 public:
  TProgramFolder() {
    char pattern[] = "/tmp/nodrik-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
    if (mkdtemp(pattern) != nullptr) Path = pattern;
    fs::create_directories(Path / "System");
    fs::copy_file(SUITE_NODRIK_PLUGIN, Path / "System" / "Nodrik.so");
    platform::SetProgramFolder(Path.string());
  }
  ~TProgramFolder() {
    platform::SetProgramFolder({});
    std::error_code error;
    // The form with an error code does not throw on a failed removal, which would end the program
    // from a destructor.
    fs::remove_all(Path, error);
  }
  fs::path Path;
};

// Gives the footprint pads 1 and 2, the pad names that the netlist's pins R1-2 and R2-1 refer to.
void AddFootprint(board::TFotrelDatabase& library, std::string_view name) {
  board::TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  footprint->SetName(name);
  for (const char* pad : {"1", "2"}) footprint->AddNewPad()->SetDesignator(pad);
}

TEST(Nodrik, LoadedByNameCalledOnceAndFreed) {
  TProgramFolder folder;
  const fs::path netlist = folder.Path / "board.net";
  // Two component blocks name a designator, a footprint and a comment; the net block joins pad 2
  // of R1 to pad 1 of R2. The stream is a temporary, so the file is closed and complete before the
  // import reads it.
  std::ofstream(netlist, std::ios::binary) << "[\r\nR1\r\nAXIAL0.4\r\n10K\r\n\r\n\r\n\r\n]\r\n"
                                              "[\r\nR2\r\nAXIAL0.4\r\n1K\r\n\r\n\r\n\r\n]\r\n"
                                              "(\r\nN1\r\nR1-2\r\nR2-1\r\n)\r\n";
  board::TFotrelDatabase library(0);
  AddFootprint(library, "AXIAL0.4");
  const board::TFootprintLibraries libraries{&library};
  board::TBrevanDatabase target;
  platform::ScriptedFileDialog dialogs;
  platform::ScopedFileDialogHandler dialogScope(&dialogs);
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler boxScope(&boxes);
  dialogs.Push(netlist.string());

  std::string path;
  {
    std::string error;
    const auto nodrik = platform::PluginLibrary::Load("System\\Nodrik.dll", &error);
    ASSERT_TRUE(nodrik) << error;
    // Copied out because the library object is gone when the path is needed again below.
    path = nodrik->Path();
    EXPECT_EQ(path, (folder.Path / "System" / "Nodrik.so").string());
    const auto deal = nodrik->Find<TNetListDealExport>("NetListDeal");
    ASSERT_NE(deal, nullptr);
    std::uint8_t format = 0;
    EXPECT_EQ(deal(nullptr, &format, &target.GetFootprintLibrary(), &target.GetComponentSystem(),
                   &target.GetNetSystem(), &libraries, nullptr, 0),
              1);
    // The export writes the format back through the pointer; it was 0 before the call.
    EXPECT_EQ(format, 6);
  }
  // RTLD_NOLOAD returns a handle only for a library that is still resident, so null shows that it
  // was unloaded.
  EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library is freed";

  const board::TPCBComponentClass& components = *target.GetComponentSystem().AllComponents();
  // Two parts were imported, yet the count is 3: R1 and R2 stand at positions 1 and 2.
  ASSERT_EQ(components.GetComponentCount(), 3);
  EXPECT_EQ(components.GetComponent(2)->GetDesignator().GetText(), "R2");
  const board::TSingleNet* net = target.GetNetSystem().AllNets()->FindNetByName("N1");
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(components.GetComponent(1)->FindPadByName("2")->GetNetID(), net->GetNetID());
  EXPECT_EQ(components.GetComponent(2)->FindPadByName("1")->GetNetID(), net->GetNetID());
  EXPECT_EQ(dialogs.Asked().size(), 1u);
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_TRUE(dialogs.Opened().empty());
}

}  // namespace
