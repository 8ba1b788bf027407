// Bringing the open board in line with a loaded netlist database: footprints,
// nets (renamed, added, deleted), components (added, refreshed, replaced, removed)
// and the net of every pad.

#include "board/editor/connectivity/LogicalPBDataBase.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/LengthMin_Net.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr std::size_t kMaxNetNameLength = 255;

std::string CutName(const std::string& name) { return name.substr(0, std::min(name.size(), kMaxNetNameLength)); }

// The components of a class by folded designator, each list in class order, so
// that the first of a designator is found as the class's own lookup finds it.
using TDesignatorIndex = std::unordered_map<std::string, std::vector<TPCBComponent*>>;

TDesignatorIndex IndexDesignators(const TPCBComponentClass& components) {
  TDesignatorIndex index;
  index.reserve(static_cast<std::size_t>(components.GetComponentCount()));
  for (std::int32_t i = 0; i < components.GetComponentCount(); ++i) {
    TPCBComponent* c = components.GetComponent(i);
    index[platform::FoldedText(c->GetDesignator().GetText())].push_back(c);
  }
  return index;
}

TPCBComponent* FirstOf(const TDesignatorIndex& index, const std::string& designator) {
  auto found = index.find(platform::FoldedText(designator));
  return found == index.end() || found->second.empty() ? nullptr : found->second.front();
}

void Forget(TDesignatorIndex& index, TPCBComponent* component) {
  auto found = index.find(platform::FoldedText(component->GetDesignator().GetText()));
  if (found == index.end()) return;
  std::erase(found->second, component);
}

}  // namespace

std::uint8_t AskKeepMissingComponents() {
  return platform::ShowMessageBox(kKeepComponentsQuestion, "", platform::MsgIcon::Question,
                                  platform::MsgButtons::YesNo) == platform::MsgResult::Yes
             ? 1
             : 0;
}

bool TLogicalPBDataBase::IsEmptyNetlist(const TBrevanDatabase& netlist) {
  const TNetClass* nets = netlist.GetNetSystem().AllNets();
  const TPCBComponentClass* components = netlist.GetComponentSystem().AllComponents();
  const auto netCount = nets != nullptr ? nets->GetNetCount() : 0;
  const auto componentCount = components != nullptr ? components->GetComponentCount() : 0;
  bool onlyNoNet = true;
  for (std::int32_t i = 0; i < netCount; ++i)
    if (nets->GetNet(i)->GetNetID() != 0) onlyNoNet = false;
  bool onlyPlaceholder = true;
  for (std::int32_t i = 0; i < componentCount; ++i)
    if (components->GetComponent(i)->GetID() != 0) onlyPlaceholder = false;
  return onlyNoNet && onlyPlaceholder;
}

bool TLogicalPBDataBase::ApplyNetlist(TBrevanDatabase* netlist, std::uint8_t keep) {
  if (Database == nullptr || netlist == nullptr) return false;
  // A netlist of nothing would delete every net of the board and, without keep,
  // every component with its tracks: it is refused and the board stays as it is.
  if (IsEmptyNetlist(*netlist)) {
    platform::ShowMessage(kEmptyNetlistMessage);
    return false;
  }
  MergeNetlist(netlist, keep);
  DissolveSinglePadNets();
  UpdateAllTextExtents(Database);
  Database->Renumber();
  // The minimum-length connections of every net but "No Net".
  if (const TNetClass* nets = Database->GetNetSystem().AllNets()) {
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
      TSingleNet* net = nets->GetNet(i);
      if (net->GetNetID() == 0) continue;
      TLengthMin_Net work;
      work.Assign(net);
      work.ApplyShortest();
      net->Assign(&work);
    }
  }
  Database->UpdateOutlines(nullptr, nullptr);
  return true;
}

void TLogicalPBDataBase::MergeNetlist(TBrevanDatabase* netlist, std::uint8_t keep) {
  TFotrelDatabase& board = Database->GetFootprintLibrary();
  const TFotrelDatabase& library = netlist->GetFootprintLibrary();
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    TFootprint* footprint = library.GetFootprint(i);
    if (footprint->GetId() == 0) continue;
    std::int32_t id = board.FindSameFootprint(footprint);
    if (id == 0) {
      board.AddFootprint(footprint, 0);
      id = board.GetFootprint(board.GetFootprintCount() - 1)->GetId();
    }
    footprint->SetId(id);
  }
  MergeNets(netlist);
  MergeComponents(netlist, keep);
}

// For every netlist net name (folded), the board net FindBoardNetOfNetlistNet
// gives it: the board net of the first pad, in the netlist's component and pad
// order, whose netlist net bears the name and whose board pad has a net. One
// walk over the netlist's pads instead of one per net.
std::unordered_map<std::string, TSingleNet*> TLogicalPBDataBase::BoardNetsOfNetlistNets(
    TBrevanDatabase* netlist) const {
  std::unordered_map<std::string, TSingleNet*> found;
  const TPCBComponentClass* netComponents = netlist->GetComponentSystem().AllComponents();
  const TPCBComponentClass* boardComponents = Database->GetComponentSystem().AllComponents();
  const TNetClass* netNets = netlist->GetNetSystem().AllNets();
  const TNetClass* boardNets = Database->GetNetSystem().AllNets();
  if (netComponents == nullptr || boardComponents == nullptr || netNets == nullptr || boardNets == nullptr)
    return found;
  const TDesignatorIndex board = IndexDesignators(*boardComponents);
  for (std::int32_t c = 0; c < netComponents->GetComponentCount(); ++c) {
    const TPCBComponent* m = netComponents->GetComponent(c);
    const TPCBComponent* b = FirstOf(board, m->GetDesignator().GetText());
    if (b == nullptr) continue;
    for (std::int32_t p = 0; p < m->GetPadCount(); ++p) {
      const TElecPad* pad = m->GetPad(p);
      const TSingleNet* netlistNet = netNets->FindNetByID(pad->GetNetID());
      if (netlistNet == nullptr) continue;
      std::string key = platform::FoldedText(netlistNet->GetName());
      if (found.count(key) != 0) continue;
      const TElecPad* q = b->FindPadByName(pad->GetPadName());
      if (q == nullptr || q->GetNetID() == 0) continue;
      if (TSingleNet* net = boardNets->FindNetByID(q->GetNetID())) found.emplace(std::move(key), net);
    }
  }
  return found;
}

TSingleNet* TLogicalPBDataBase::FindBoardNetOfNetlistNet(const std::string& name, TBrevanDatabase* netlist) const {
  const TPCBComponentClass* netComponents = netlist->GetComponentSystem().AllComponents();
  const TPCBComponentClass* boardComponents = Database->GetComponentSystem().AllComponents();
  const TNetClass* netNets = netlist->GetNetSystem().AllNets();
  const TNetClass* boardNets = Database->GetNetSystem().AllNets();
  if (netComponents == nullptr || boardComponents == nullptr || netNets == nullptr || boardNets == nullptr)
    return nullptr;
  for (std::int32_t c = 0; c < netComponents->GetComponentCount(); ++c) {
    const TPCBComponent* m = netComponents->GetComponent(c);
    const TPCBComponent* b = boardComponents->FindComponentByDesignator(m->GetDesignator().GetText());
    if (b == nullptr) continue;
    for (std::int32_t p = 0; p < m->GetPadCount(); ++p) {
      const TElecPad* pad = m->GetPad(p);
      // A pad whose net the netlist does not hold is passed over.
      const TSingleNet* netlistNet = netNets->FindNetByID(pad->GetNetID());
      if (netlistNet == nullptr || !platform::SameText(netlistNet->GetName(), name)) continue;
      const TElecPad* q = b->FindPadByName(pad->GetPadName());
      if (q == nullptr || q->GetNetID() == 0) continue;
      if (TSingleNet* net = boardNets->FindNetByID(q->GetNetID())) return net;
    }
  }
  return nullptr;
}

void TLogicalPBDataBase::MergeNets(TBrevanDatabase* netlist) {
  const TNetClass* netNets = netlist->GetNetSystem().AllNets();
  TNetClass* boardNets = Database->GetNetSystem().AllNets();
  if (netNets == nullptr || boardNets == nullptr) return;
  if (netNets->GetNetCount() > 1) {
    // Renaming changes names only: which board net a netlist net leads to
    // follows the pads' nets, which stay. A board net whose name the netlist
    // still has keeps it, with its pour and copper, and no other net takes
    // that name: only pins change nets then. Only a net whose name left the
    // netlist takes a new one, and only a name no board net holds.
    const std::unordered_map<std::string, TSingleNet*> boardNetOf = BoardNetsOfNetlistNets(netlist);
    for (std::int32_t i = 0; i < netNets->GetNetCount(); ++i) {
      const TSingleNet* n = netNets->GetNet(i);
      if (n->GetNetID() == 0) continue;
      const std::string name = CutName(n->GetName());
      auto led = boardNetOf.find(platform::FoldedText(name));
      TSingleNet* b = led != boardNetOf.end() ? led->second : nullptr;
      if (b == nullptr || netNets->FindNetByName(b->GetName()) != nullptr) continue;
      if (boardNets->FindNetByName(name) != nullptr) continue;
      b->SetName(name);
    }
    for (std::int32_t i = 0; i < netNets->GetNetCount(); ++i) {
      const TSingleNet* n = netNets->GetNet(i);
      if (n->GetNetID() == 0) continue;
      const std::string name = CutName(n->GetName());
      if (boardNets->FindNetByName(name) != nullptr) continue;
      if (TSingleNet* added = boardNets->AddNewNet()) added->SetName(name);
    }
  }
  if (boardNets->GetNetCount() > 1) {
    for (std::int32_t i = boardNets->GetNetCount() - 1; i >= 0; --i) {
      TSingleNet* b = boardNets->GetNet(i);
      if (netNets->FindNetByName(b->GetName()) == nullptr) Database->DeleteNet(b);
    }
  }
}

void TLogicalPBDataBase::UpdateComponentPadNets(TPCBComponent* m, TPCBComponent* b, std::uint8_t isNew,
                                                TBrevanDatabase* netlist) {
  if (netlist == nullptr || m == nullptr || b == nullptr) return;
  const TNetClass* netNets = netlist->GetNetSystem().AllNets();
  TNetClass* boardNets = Database->GetNetSystem().AllNets();
  if (netNets == nullptr || boardNets == nullptr) return;
  for (std::int32_t i = 0; i < m->GetPadCount(); ++i) {
    const TElecPad* p = m->GetPad(i);
    TElecPad* q = b->FindPadByName(p->GetPadName());
    if (q == nullptr) continue;
    if (isNew == 1) {
      if (p->GetPadID() == 0) {
        q->SetNetID(0);
        if (TSingleNet* noNet = boardNets->FindNetByID(0)) noNet->AddPad(q);
        continue;
      }
      const TSingleNet* n = netNets->FindNetByID(q->GetNetID());
      TSingleNet* target = n != nullptr ? boardNets->FindNetByName(CutName(n->GetName())) : nullptr;
      if (target == nullptr) continue;
      q->SetNetID(target->GetNetID());
      target->AddPad(q);
      continue;
    }
    const TSingleNet* n = netNets->FindNetByID(p->GetNetID());
    TSingleNet* b2 = n != nullptr ? boardNets->FindNetByName(CutName(n->GetName())) : nullptr;
    if (b2 == nullptr || q->GetNetID() == b2->GetNetID()) continue;
    // A pad whose current net the board does not hold is not moved.
    TSingleNet* current = boardNets->FindNetByID(q->GetNetID());
    if (current == nullptr) continue;
    current->RemovePadAndTracks(q);
    b2->AddPad(q);
  }
}

void TLogicalPBDataBase::MergeComponents(TBrevanDatabase* netlist, std::uint8_t keep) {
  const TPCBComponentClass* netComponents = netlist->GetComponentSystem().AllComponents();
  TPCBComponentClass* boardComponents = Database->GetComponentSystem().AllComponents();
  if (netComponents == nullptr || boardComponents == nullptr) return;
  // The board's and the netlist's designators, held in step with the additions
  // and deletions below.
  TDesignatorIndex board = IndexDesignators(*boardComponents);
  const TDesignatorIndex inNetlist = IndexDesignators(*netComponents);
  if (netComponents->GetComponentCount() > 1) {
    for (std::int32_t i = 0; i < netComponents->GetComponentCount(); ++i) {
      TPCBComponent* m = netComponents->GetComponent(i);
      if (m->GetID() == 0) continue;
      TPCBComponent* b = FirstOf(board, m->GetDesignator().GetText());
      if (b == nullptr) {
        TPCBComponent* added = boardComponents->AddCopy(m, 1);
        board[platform::FoldedText(added->GetDesignator().GetText())].push_back(added);
        UpdateComponentPadNets(m, added, 1, netlist);
        continue;
      }
      const TPoint commentAt = b->GetComment().GetLocation();
      b->GetComment().Assign(&m->GetComment());
      b->GetComment().SetLocation(commentAt);
      const TPoint position = b->GetPosition();
      if (b->GetFootprintID() == m->GetFootprintID()) {
        UpdateComponentPadNets(m, b, 0, netlist);
        continue;
      }
      Forget(board, b);
      Database->DeleteComponent(b);
      TPCBComponent* added = boardComponents->AddCopy(m, 1);
      board[platform::FoldedText(added->GetDesignator().GetText())].push_back(added);
      UpdateComponentPadNets(m, added, 1, netlist);
      added->MoveTo(position);
    }
  }
  if (keep == 1) return;
  for (std::int32_t i = boardComponents->GetComponentCount() - 1; i >= 0; --i) {
    TPCBComponent* b = boardComponents->GetComponent(i);
    if (b->GetID() != 0 && FirstOf(inNetlist, b->GetDesignator().GetText()) == nullptr) Database->DeleteComponent(b);
  }
}

}  // namespace board
