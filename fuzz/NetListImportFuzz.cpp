// The board editor's netlist import as the user runs it: a netlist file, binary or
// text, chosen in the open dialog, its components checked against two footprint
// libraries and, matching by designator, against the open board, and built into a
// fresh target. Whatever the bytes: a result of 1 leaves something built and 0
// nothing; what is built is whole (every component on a footprint of the target's
// library with a placed pad per footprint pad, every pad in "No Net" or a net of the
// target, nets under ids and names of their own); the netlist file is never
// replaced by the error log; and the same file imported again builds the same.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "board/editor/netlist/NetListImport.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/tracks/ElecPad.h"
#include "fuzz/InputFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace {

using board::TFotrelDatabase;

void AddFootprint(TFotrelDatabase& library, const char* name, std::initializer_list<const char*> pads) {
  board::TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  footprint->SetName(name);
  std::int32_t number = 0;
  for (const char* designator : pads) {
    board::TPad* pad = footprint->AddNewPad();
    pad->SetDesignator(designator);
    pad->SetNumber(++number);
  }
}

// The libraries the seeds name: AXIAL0.4 and SO8 in the first, RAD0.1 (pads "+" and
// "-", numbers 1 and 2) and a second AXIAL0.4 in the second; the open board has U9
// on DIP8, which no library holds.
struct TSources {
  TSources() {
    AddFootprint(First, "AXIAL0.4", {"1", "2"});
    AddFootprint(First, "SO8", {"1", "2", "3", "4", "5", "6", "7", "8"});
    AddFootprint(Second, "RAD0.1", {"+", "-"});
    AddFootprint(Second, "AXIAL0.4", {"1", "2", "3"});
    AddFootprint(Open.GetFootprintLibrary(), "DIP8", {"1", "2", "3", "4", "5", "6", "7", "8"});
    board::TPCBComponent* u9 = Open.GetComponentSystem().AllComponents()->AddNewComponent();
    u9->SetFootprintID(Open.GetFootprintLibrary().GetLastFootprintId());
    u9->GetDesignator().SetText("U9");
  }
  TFotrelDatabase First{0};
  TFotrelDatabase Second{0};
  board::TFootprintLibraries Libraries{&First, &Second};
  board::TBrevanDatabase Open;
};

// The built board as texts, one per component and net, in list order.
std::vector<std::string> Built(const board::TBrevanDatabase& target) {
  std::vector<std::string> built;
  const board::TPCBComponentClass& components = *target.GetComponentSystem().AllComponents();
  const board::TNetClass& nets = *target.GetNetSystem().AllNets();
  std::set<std::int32_t> netIds;
  std::set<std::string> netNames;
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    const board::TSingleNet* net = nets.GetNet(i);
    fuzz::Check(netIds.insert(net->GetNetID()).second, "two nets of one id");
    fuzz::Check(netNames.insert(platform::FoldedText(net->GetName())).second, "two nets of one name");
    built.push_back("net " + std::to_string(net->GetNetID()) + " " + net->GetName());
  }
  fuzz::Check(netIds.count(0) == 1, "the target lost \"No Net\"");
  for (std::int32_t i = 0; i < components.GetComponentCount(); ++i) {
    const board::TPCBComponent* component = components.GetComponent(i);
    std::string text = "component " + std::to_string(component->GetID()) + " " +
                       component->GetDesignator().GetText() + " " + component->GetComment().GetText();
    if (component->GetID() != 0) {
      const board::TFootprint* footprint = component->GetFootprint();
      fuzz::Check(footprint != nullptr &&
                      target.GetFootprintLibrary().FindFootprintByShortName(footprint->GetName()) == footprint,
                  "a component on a footprint the target's library does not hold");
      fuzz::Check(component->GetPadCount() == footprint->GetPadCount(), "a component without its footprint's pads");
      text += " " + footprint->GetName();
    }
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      const std::int32_t net = component->GetPad(p)->GetNetID();
      fuzz::Check(netIds.count(net) == 1, "a pad on a net the target does not hold");
      text += " " + std::to_string(net);
    }
    built.push_back(std::move(text));
  }
  return built;
}

bool HoldsImported(const board::TBrevanDatabase& target) {
  const board::TPCBComponentClass& components = *target.GetComponentSystem().AllComponents();
  const board::TNetClass& nets = *target.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < components.GetComponentCount(); ++i)
    if (components.GetComponent(i)->GetID() != 0) return true;
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i)
    if (nets.GetNet(i)->GetNetID() != 0) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TSources sources;
  const fuzz::Bytes input(data, data + size);
  const std::string path = fuzz::WriteInputFile({data, size}, "Input.net");
  const bool binary = std::memchr(data, 0, std::min<std::size_t>(size, 40960)) != nullptr;
  for (const std::uint8_t match : {std::uint8_t{0}, std::uint8_t{1}}) {
    board::TBrevanDatabase target;
    std::vector<std::string> first;
    std::int32_t firstResult = 0;
    for (int pass = 0; pass < 2; ++pass) {
      platform::ScriptedFileDialog dialogs;
      platform::ScriptedMessageBox boxes;
      platform::ScopedFileDialogHandler dialogScope(&dialogs);
      platform::ScopedMessageBoxHandler boxScope(&boxes);
      dialogs.Push(path);
      std::uint8_t format = 0xAA;
      const std::int32_t result =
          board::NetListDeal(nullptr, format, &target.GetFootprintLibrary(), &target.GetComponentSystem(),
                             &target.GetNetSystem(), &sources.Libraries, &sources.Open.GetComponentSystem(), match);
      fuzz::Check(result == 0 || result == 1, "an import result other than 0 and 1");
      fuzz::Check(format == (binary ? board::kSelfNetListKind : board::kProtelNetListKind),
                  "a netlist read as the other kind");
      fuzz::Check(HoldsImported(target) == (result == 1), "the result disagrees with what the target holds");
      fuzz::Check(fuzz::WrittenFileBytes(path, "the netlist is gone after its import") == input,
                  "the netlist file was changed by its import");
      const std::vector<std::string> built = Built(target);
      if (pass == 0) {
        first = built;
        firstResult = result;
      } else {
        fuzz::Check(result == firstResult && built == first, "the same netlist imported again builds otherwise");
      }
    }
  }
  return 0;
}
