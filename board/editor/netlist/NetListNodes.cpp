/*
 * Fills netlist nodes from board objects and keeps the values they share in step. A component node
 * owns its pad nodes, while a net node lists bare pointers to the same objects, so a change made
 * through one side shows on the other. The setters that pass a value on store it in the node and
 * then push it to the pads held at that moment; a pad added later gets nothing from that earlier
 * call. Once the component nodes are freed, the pointers in the net nodes dangle and must not be
 * followed.
 */
#include "board/editor/netlist/NetListNodes.h"

#include "board/model/components/PCBComponent.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/Texts.h"

namespace board {

namespace {

// With "r1" stored, "R1" leaves the old spelling in place, while "R2" replaces it.
void StoreNodeText(std::string& field, std::string_view text) {
  if (!platform::SameText(field, text)) field.assign(text);
}

}  // namespace

void TPCBPadNode::FillFromPad(const TElecPad& pad) {
  PadNumber = pad.GetPadID();
  NetID = pad.GetNetID();
  SetNetName(pad.GetNetName());
  ComponentID = pad.GetComponentID();
  SetPadName(pad.GetName());
}

void TPCBPadNode::SetDesignator(std::string_view text) { StoreNodeText(Designator, text); }
void TPCBPadNode::SetNetName(std::string_view text) { StoreNodeText(NetName, text); }
void TPCBPadNode::SetPadName(std::string_view text) { StoreNodeText(PadName, text); }

// Popping from the back fixes the order of destruction, which the standard leaves open for a
// vector's own destructor.
TPCBComponentNode::~TPCBComponentNode() {
  while (!PadNodes.empty()) PadNodes.pop_back();
}

void TPCBComponentNode::FillFromComponent(const TPCBComponent& component) {
  ID = component.GetID();
  SetDesignator(component.GetDesignator().GetText());
  SetComment(component.GetComment().GetText());
  SetFootprintName(component.GetFootprintName());
  // Pads are appended and none are removed, so a second fill would leave the first fill's pads in
  // front.
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const TElecPad* pad = component.GetPad(i);
    if (pad == nullptr) continue;
    auto node = std::make_unique<TPCBPadNode>();
    node->FillFromPad(*pad);
    // FillFromPad does not touch the designator, so it comes from the component text set above.
    node->SetDesignator(Designator);
    PadNodes.push_back(std::move(node));
  }
}

TPCBPadNode* TPCBComponentNode::AddPadNode() {
  auto node = std::make_unique<TPCBPadNode>();
  node->SetComponentID(ID);
  node->SetDesignator(Designator);
  // With two pad nodes held, the new one gets number 3. The returned pointer outlives later growth
  // of the vector, because growth moves the unique_ptr and not the node.
  node->SetPadNumber(static_cast<std::int32_t>(PadNodes.size()) + 1);
  PadNodes.push_back(std::move(node));
  return PadNodes.back().get();
}

TPCBPadNode* TPCBComponentNode::FindPadNode(std::int32_t padNumber) const {
  for (const auto& node : PadNodes)
    if (node->GetPadNumber() == padNumber) return node.get();
  return nullptr;
}

TPCBPadNode* TPCBComponentNode::GetPadNode(std::int32_t index) const {
  return index >= 0 && index < GetPadNodeCount() ? PadNodes[static_cast<std::size_t>(index)].get() : nullptr;
}

void TPCBComponentNode::SetID(std::int32_t id) {
  ID = id;
  for (const auto& node : PadNodes) node->SetComponentID(id);
}

void TPCBComponentNode::SetDesignator(std::string_view text) {
  StoreNodeText(Designator, text);
  for (const auto& node : PadNodes) node->SetDesignator(text);
}

void TPCBComponentNode::SetComment(std::string_view text) { StoreNodeText(Comment, text); }
void TPCBComponentNode::SetFootprintName(std::string_view text) { StoreNodeText(FootprintName, text); }

void TPCBComponentNode::SetFromFirstFile(bool flag) {
  FromFirstFile = flag;
  for (const auto& node : PadNodes) node->SetFromFirstFile(flag);
}

void TPCBSingleNetNode::FillFromNet(const TSingleNet& net) {
  ID = net.GetNetID();
  SetName(net.GetName());
}

TPCBPadNode* TPCBSingleNetNode::GetPadNode(std::int32_t index) const {
  return index >= 0 && index < GetPadNodeCount() ? PadNodes[static_cast<std::size_t>(index)] : nullptr;
}

void TPCBSingleNetNode::SetName(std::string_view name) {
  StoreNodeText(Name, name);
  for (TPCBPadNode* node : PadNodes) node->SetNetName(name);
}

void TPCBSingleNetNode::SetID(std::int32_t id) {
  ID = id;
  for (TPCBPadNode* node : PadNodes) node->SetNetID(id);
}

void TPCBSingleNetNode::SetFromFirstFile(bool flag) {
  FromFirstFile = flag;
  for (TPCBPadNode* node : PadNodes) node->SetFromFirstFile(flag);
}

void FreeComponentNodes(TPCBComponentNodes& nodes) {
  while (!nodes.empty()) nodes.pop_back();
}

// Destroys the net records alone; the pads they point to belong to the component nodes and stay.
void FreeNetNodes(TPCBSingleNetNodes& nodes) {
  while (!nodes.empty()) nodes.pop_back();
}

}  // namespace board
