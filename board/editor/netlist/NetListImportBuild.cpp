/*
 * Fills a fresh target database from the nodes of a netlist: footprints first, then components,
 * then nets, and last the net ids of the pads. The component builders have to run before the net
 * builders, because AssignPadNets finds its pads on components already in the target. The binary
 * and text entry points share the same helpers and pass in the pin separator or the switch for
 * matching by designator. TImportSources is the reading side: it searches the libraries and the
 * open board and remembers what it found. Names are compared through case-folded keys, and the
 * first holder of a key wins.
 */
#include "board/editor/netlist/NetListImportBuild.h"

#include "board/editor/netlist/NetListRecords.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

namespace {

// A library finds a footprint by at most this many characters of the name.
constexpr std::size_t kFootprintNameLookup = 32;

// The designator stands this far (15 mil) above the outline's lower edge.
constexpr std::int32_t kDesignatorRise = 150000;

// The cut comes before the folding, so a 40-character name is looked up by its first 32
// characters, and two names that differ only after those share one key.
std::string FootprintKey(std::string_view name) {
  return platform::FoldedText(platform::CutShortText(name, kFootprintNameLookup));
}

// The target library's footprints by name as its lookup finds them, kept up to date
// while footprints are copied in.
class TLibraryIndex {
 public:
  explicit TLibraryIndex(TFotrelDatabase& library) : Library(library) {
    for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) File(library.GetFootprint(i));
  }
  TFootprint* Find(std::string_view name) const {
    const auto found = ByName.find(FootprintKey(name));
    return found != ByName.end() ? found->second : nullptr;
  }
  // Files the footprint fetched back from the target as its last entry, not the pointer passed in,
  // which comes from a source library. This relies on AddFootprint putting the new footprint at
  // the end.
  void AddCopy(TFootprint* footprint) {
    Library.AddFootprint(footprint, 0);
    File(Library.GetFootprint(Library.GetFootprintCount() - 1));
  }

 private:
  // A footprint whose name is longer than the lookup reads is never found by it.
  void File(TFootprint* footprint) {
    // Of several footprints with one folded name the first filed stays, since try_emplace leaves
    // an existing entry alone.
    if (footprint != nullptr && platform::CutShortText(footprint->GetName(), kFootprintNameLookup).size() ==
                                    footprint->GetName().size())
      ByName.try_emplace(platform::FoldedText(footprint->GetName()), footprint);
  }
  TFotrelDatabase& Library;
  std::unordered_map<std::string, TFootprint*> ByName;
};

// Goes through all footprint names of a node, although BuildComponents places by name 0. Each copy
// is filed at once, so when one node names DIP8 and a later one dip8, the second finds the first
// copy and adds nothing.
void CopyFootprints(const TComponentNodeList& nodes, const TImportSources& sources, TLibraryIndex& target) {
  for (std::int32_t n = 0; n < nodes.GetCount(); ++n) {
    const TComponentNode* node = nodes.Get(n);
    for (std::int32_t f = 0; f < node->GetFootprintCount(); ++f) {
      const std::string name = node->GetFootprint(f);
      TFootprint* footprint = sources.FindLibraryFootprint(name);
      if (footprint != nullptr && target.Find(name) == nullptr) target.AddCopy(footprint);
    }
  }
}

// Returns before any footprint is copied when the target has no class with id 0, since the
// components are appended to that class.
void BuildComponents(const TImportSources& sources, const TComponentNodeList& nodes, TComponentSystem* target,
                     TFotrelDatabase* targetLibrary, bool selfNetList) {
  if (nodes.GetCount() == 0 || target == nullptr || targetLibrary == nullptr) return;
  TPCBComponentClass* all = target->FindClassByID(0);
  if (all == nullptr) return;
  TLibraryIndex library(*targetLibrary);
  CopyFootprints(nodes, sources, library);
  for (std::int32_t n = 0; n < nodes.GetCount(); ++n) {
    const TComponentNode* node = nodes.Get(n);
    TFootprint* footprint = library.Find(node->GetFootprint(0));
    // The board component gives only its footprint name. That name is searched in the target
    // library, not in the source libraries, so a footprint the target does not hold by now leaves
    // the node skipped.
    if (footprint == nullptr && selfNetList && sources.GetMatchByDesignator() == 1)
      if (const TPCBComponent* onBoard = sources.FindBoardComponent(node->GetDesignator()))
        footprint = library.Find(onBoard->GetFootprintName());
    if (footprint == nullptr) continue;
    // The component's outline, and the texts put beside it, take the footprint's
    // box as the place tool has it.
    footprint->UpdateBoundingBox(0);
    // This object ends with the pass of the loop; what stays in the target is what AddCopy makes
    // of it, so everything must be set before that call.
    TPCBComponent component;
    component.SetLibDatabase(targetLibrary);
    component.SetFootprintID(footprint->GetId());
    component.GetDesignator().SetLayer(kTopOverlay);
    component.GetComment().SetLayer(kTopOverlay);
    component.GetDesignator().SetText(node->GetDesignator());
    component.GetComment().SetText(node->GetComment());
    // PutTextsBesideOutline reads the outline box as it stands, so the outline is brought up to
    // date and moved to its final position before the texts are put.
    component.UpdateOutlines();
    component.MoveTo(kImportedComponentPosition);
    PutTextsBesideOutline(component);
    all->AddCopy(&component, 1);
  }
}

// Both sides are hashed once, so each pin costs two lookups and a search through the pads of one
// component. With duplicate net names or designators the first entry takes all the pins.
void AssignPadNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components, char separator) {
  if (nets == nullptr || components == nullptr) return;
  const TNetClass* allNets = nets->FindClassByID(0);
  const TPCBComponentClass* allComponents = components->FindClassByID(0);
  if (allNets == nullptr || allComponents == nullptr) return;
  std::unordered_map<std::string, TSingleNet*> netsByName;
  for (std::int32_t i = 0; i < allNets->GetNetCount(); ++i)
    netsByName.try_emplace(platform::FoldedText(allNets->GetNet(i)->GetName()), allNets->GetNet(i));
  std::unordered_map<std::string, TPCBComponent*> componentsByDesignator;
  for (std::int32_t i = 0; i < allComponents->GetComponentCount(); ++i) {
    TPCBComponent* component = allComponents->GetComponent(i);
    componentsByDesignator.try_emplace(platform::FoldedText(component->GetDesignator().GetText()), component);
  }
  for (std::int32_t n = 0; n < nodes.GetCount(); ++n) {
    const TNetNode* node = nodes.Get(n);
    const auto net = netsByName.find(platform::FoldedText(node->GetName()));
    // Id 0 is "No Net", so the pins of a node with that name are left as they are.
    if (net == netsByName.end() || net->second->GetNetID() == 0) continue;
    for (std::int32_t p = 0; p < node->GetNodeCount(); ++p) {
      // With the separator '-', "U1-3" gives designator U1 and pad 3. The split is at the last
      // separator, so "J-1-2" gives J-1 and 2.
      const TNetListPin pin = SplitPinText(node->GetNode(p), separator);
      const auto component = componentsByDesignator.find(platform::FoldedText(pin.Designator));
      if (component == componentsByDesignator.end()) continue;
      // A pad name goes before a pad number: for pad text "3", a pad named 3 is taken even if
      // another pad has number 3. The number is compared as decimal text, so "03" does not match
      // number 3.
      TElecPad* pad = component->second->FindPadByName(pin.PadName);
      for (std::int32_t i = 0; pad == nullptr && i < component->second->GetPadCount(); ++i)
        if (platform::IntToStr(component->second->GetPad(i)->GetPadNumber()) == pin.PadName)
          pad = component->second->GetPad(i);
      // A pin listed under two nets ends with the id of the later node, which overwrites the
      // earlier one.
      if (pad != nullptr) pad->SetNetID(net->second->GetNetID());
    }
  }
}

// Pads are assigned only after every net exists. Nodes whose name was already present take part
// too, so two nodes called VCC and vcc feed the pads of one net.
void BuildNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components, char separator) {
  if (nodes.GetCount() == 0 || nets == nullptr) return;
  if (TNetClass* all = nets->FindClassByID(0)) {
    std::unordered_set<std::string> names;
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) names.insert(platform::FoldedText(all->GetNet(i)->GetName()));
    for (std::int32_t n = 0; n < nodes.GetCount(); ++n) {
      const std::string& name = nodes.Get(n)->GetName();
      // The set starts with the names already in the target and grows with each node, so this one
      // test catches both an existing net and a repeated name in the netlist.
      if (!names.insert(platform::FoldedText(name)).second) continue;
      if (TSingleNet* net = all->AddNewNet()) net->SetName(name);
    }
  }
  AssignPadNets(nodes, nets, components, separator);
}

}  // namespace

// Keeps plain pointers to the libraries and the board's components, so both must outlive this
// object. Nil libraries are dropped here, which lets the search go without a check.
TImportSources::TImportSources(const TFootprintLibraries* libraries, const TComponentSystem* openBoard,
                               std::uint8_t matchByDesignator)
    : MatchByDesignator(matchByDesignator) {
  if (libraries != nullptr)
    for (TFotrelDatabase* library : *libraries)
      if (library != nullptr) Libraries.push_back(library);
  if (const TPCBComponentClass* all = openBoard != nullptr ? openBoard->FindClassByID(0) : nullptr)
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
      const TPCBComponent* component = all->GetComponent(i);
      BoardComponents.try_emplace(platform::FoldedText(component->GetDesignator().GetText()), component);
    }
}

TFootprint* TImportSources::FindLibraryFootprint(std::string_view name) const {
  // A netlist part without a footprint name names none: a library's unnamed
  // placeholder is no part of it.
  if (name.empty()) return nullptr;
  // A name is searched in the libraries once. A miss is remembered as nil as well, so a footprint
  // added to a library after the first request for its name is not seen by this object.
  const auto [entry, added] = Footprints.try_emplace(FootprintKey(name), nullptr);
  if (added)
    for (const TFotrelDatabase* library : Libraries)
      if ((entry->second = library->FindFootprintByShortName(name)) != nullptr) break;
  return entry->second;
}

const TPCBComponent* TImportSources::FindBoardComponent(std::string_view designator) const {
  const auto found = BoardComponents.find(platform::FoldedText(designator));
  return found != BoardComponents.end() ? found->second : nullptr;
}

bool TImportSources::FootprintHasPad(const TFootprint* footprint, std::string_view padText) const {
  if (footprint == nullptr) return false;
  // The first question about a footprint collects the texts of all its pads, and later ones are
  // answered from that set. Numbers and names lie in one set: a pad with number 1 and name A
  // accepts "1", "A" and "a". AssignPadNets accepts the same texts, so the two must change
  // together.
  const auto [entry, added] = PadTexts.try_emplace(footprint);
  if (added)
    for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i) {
      entry->second.insert(platform::IntToStr(footprint->GetPad(i)->GetNumber()));
      entry->second.insert(platform::FoldedText(footprint->GetPad(i)->GetDesignator()));
    }
  return entry->second.contains(platform::FoldedText(padText));
}

void PutTextsBesideOutline(TPCBComponent& component) {
  TRect box{0, 0, 0, 0};
  // Without an outline box both texts keep the location they had.
  if (!component.GetOutlineBox(0, box)) return;
  component.GetDesignator().SetLocation({box.Left, box.Bottom + kDesignatorRise});
  component.GetComment().SetLocation({box.Left, box.Top});
}

// The index lives only for this call. BuildComponents does the same copying itself and adds
// nothing twice when this ran before it.
void CopyNodeFootprints(const TComponentNodeList& nodes, const TImportSources& sources, TFotrelDatabase& target) {
  TLibraryIndex library(target);
  CopyFootprints(nodes, sources, library);
}

void BuildSelfComponents(const TImportSources& sources, const TComponentNodeList& nodes, TComponentSystem* target,
                         TFotrelDatabase* targetLibrary) {
  // The true allows the fallback to the board component's footprint; the text path passes false
  // and skips such nodes whatever the user answered.
  BuildComponents(sources, nodes, target, targetLibrary, true);
}

void BuildProtelComponents(const TImportSources& sources, const TComponentNodeList& nodes, TComponentSystem* target,
                           TFotrelDatabase* targetLibrary) {
  BuildComponents(sources, nodes, target, targetLibrary, false);
}

void BuildSelfNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components) {
  BuildNets(nodes, nets, components, '.');
}

void BuildProtelNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components) {
  BuildNets(nodes, nets, components, '-');
}

// Assigns pads without creating nets: a node whose name the target does not hold is passed over.
void AssignSelfPadNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components) {
  AssignPadNets(nodes, nets, components, '.');
}

void AssignProtelPadNets(const TNetNodeList& nodes, TNetSystem* nets, TComponentSystem* components) {
  AssignPadNets(nodes, nets, components, '-');
}

}  // namespace board
