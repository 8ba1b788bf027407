/*
 * Gathers components and nets into linked nodes, flattens these into plain records and hands them
 * to the binary or text writer. Component nodes come first, since AddNetNode finds each pad
 * through ComponentIndex and skips pads it can't resolve. Component nodes own the pad nodes, while
 * net nodes only point to them, which also fixes the order of freeing. Save and SaveGiven put the
 * overwrite question and the error box around this path; SaveBinary and SaveText run it without
 * either.
 */
#include "board/editor/netlist/ExportPcbNetList.h"

#include <filesystem>

#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/TextNetList.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// Asks before replacing; true when the file may be written.
bool MayWrite(const std::string& path) {
  // With the error code, a failing check throws nothing and counts as no existing file, so the
  // write is tried without a question.
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  return platform::ConfirmYesNo(NetListOverwriteQuestion(path)) == platform::MsgResult::Yes;
}

}  // namespace

std::string NetListOverwriteQuestion(const std::string& path) {
  return std::filesystem::path(path).filename().string() + " already exist. \n\nDo you want to replace them?";
}

TPCBComponentNode* TExportPcbNetList::FindComponentNode(std::int32_t componentID) const {
  const auto found = ComponentIndex.find(componentID);
  return found != ComponentIndex.end() ? found->second : nullptr;
}

// Pad identifiers are looked up within their component's node, so the component must be resolved
// first.
TPCBPadNode* TExportPcbNetList::FindPadNode(const TElecPad& pad) const {
  const TPCBComponentNode* component = FindComponentNode(pad.GetComponentID());
  return component != nullptr ? component->FindPadNode(pad.GetPadID()) : nullptr;
}

void TExportPcbNetList::AddComponentNodes(const TPCBComponentClass& components) {
  for (std::int32_t i = 0; i < components.GetComponentCount(); ++i) {
    const TPCBComponent* component = components.GetComponent(i);
    if (component == nullptr || component->GetID() == 0) continue;
    auto node = std::make_unique<TPCBComponentNode>();
    node->FillFromComponent(*component);
    // The first node of a repeated identifier stays in the index, so pads resolve to it although
    // both nodes are listed. The pointer is taken before the move below, which empties `node` but
    // leaves the object where it is.
    ComponentIndex.try_emplace(node->GetID(), node.get());
    Components.push_back(std::move(node));
  }
}

void TExportPcbNetList::AddNetNode(const TSingleNet& net) {
  auto node = std::make_unique<TPCBSingleNetNode>();
  node->FillFromNet(net);
  for (const TElecPad* pad : net.GetPadList()) {
    if (pad == nullptr) continue;
    TPCBPadNode* padNode = FindPadNode(*pad);
    // The second test keeps out a pad node that carries component 0, the placeholder.
    if (padNode != nullptr && padNode->GetComponentID() != 0) node->AddPadNode(padNode);
  }
  Nets.push_back(std::move(node));
}

void TExportPcbNetList::CollectBoard() {
  FreeNodes();
  // Without a database both lists stay empty, and the save goes on with no records.
  if (Database == nullptr) return;
  if (const TPCBComponentClass* components = Database->GetComponentSystem().AllComponents())
    AddComponentNodes(*components);
  if (const TNetClass* nets = Database->GetNetSystem().AllNets())
    for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
      const TSingleNet* net = nets->GetNet(i);
      if (net != nullptr && net->GetNetID() != 0) AddNetNode(*net);
    }
}

void TExportPcbNetList::CollectGiven(const TPCBComponentClass& components, const std::vector<TSingleNet*>& nets) {
  FreeNodes();
  AddComponentNodes(components);
  for (const TSingleNet* net : nets)
    if (net != nullptr && net->GetNetID() != 0) AddNetNode(*net);
}

void TExportPcbNetList::FreeNodes() {
  // Net nodes first: they list pad nodes that the component nodes own.
  FreeNetNodes(Nets);
  // The index holds plain pointers to the component nodes, so it is emptied before they are freed.
  ComponentIndex.clear();
  FreeComponentNodes(Components);
}

std::vector<TNetListComponent> TExportPcbNetList::ComponentRecords() const {
  std::vector<TNetListComponent> records;
  records.reserve(Components.size());
  // The record takes a list of footprints; a board component has just one, so the list gets a
  // single entry.
  for (const auto& node : Components)
    records.push_back({node->GetDesignator(), node->GetComment(), {node->GetFootprintName()}});
  return records;
}

std::vector<TNetListNet> TExportPcbNetList::NetRecords() const {
  std::vector<TNetListNet> records;
  records.reserve(Nets.size());
  for (const auto& node : Nets) {
    TNetListNet& net = records.emplace_back();
    net.Name = node->GetName();
    for (std::int32_t i = 0; i < node->GetPadNodeCount(); ++i) {
      const TPCBPadNode* pad = node->GetPadNode(i);
      net.Pins.push_back({pad->GetDesignator(), pad->GetPadName()});
    }
  }
  return records;
}

// The records hold their own copies of the texts, so the nodes can be freed before the file is
// written. They are gone whether or not the write succeeds.
bool TExportPcbNetList::WriteCollected(const std::string& path, bool asText, std::string* message) {
  const std::vector<TNetListComponent> components = ComponentRecords();
  const std::vector<TNetListNet> nets = NetRecords();
  FreeNodes();
  return asText ? SaveTextNetList(path, components, nets, message)
                : SaveBinaryNetList(path, components, nets, message);
}

bool TExportPcbNetList::SaveBinary(const std::string& path, std::string* message) {
  CollectBoard();
  return WriteCollected(path, false, message);
}

bool TExportPcbNetList::SaveText(const std::string& path, std::string* message) {
  CollectBoard();
  return WriteCollected(path, true, message);
}

// `message` is set only on failure; after a successful write it keeps whatever the caller had in
// it.
TNetListSave TExportPcbNetList::Finish(bool written, const std::string& reason, std::string* message) {
  if (written) return TNetListSave::Written;
  platform::ShowMessageBox(reason, "Error", platform::MsgIcon::Error, platform::MsgButtons::OK);
  if (message) *message = reason;
  return TNetListSave::Failed;
}

TNetListSave TExportPcbNetList::Save(const std::string& path, bool asText, std::string* message) {
  if (!MayWrite(path)) return TNetListSave::Declined;
  // A local reason is passed on so that the error box has its text even when the caller gives no
  // `message`.
  std::string reason;
  const bool written = asText ? SaveText(path, &reason) : SaveBinary(path, &reason);
  return Finish(written, reason, message);
}

TNetListSave TExportPcbNetList::SaveGiven(const TPCBComponentClass& components, const std::vector<TSingleNet*>& nets,
                                          bool asText, const std::string& path, std::string* message) {
  // The question comes before collecting, so a declined save leaves the present nodes untouched.
  // Database plays no part in this path.
  if (!MayWrite(path)) return TNetListSave::Declined;
  CollectGiven(components, nets);
  std::string reason;
  const bool written = WriteCollected(path, asText, &reason);
  return Finish(written, reason, message);
}

}  // namespace board
