#pragma once
// A netlist held as small node records: one component node per component, owning one
// pad node per pin, and one net node per net, listing pad nodes that the component
// nodes own. The export collects a board into them before it writes a file; the
// loader reads a file into them for the comparison. Texts are UTF-8.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace board {

class TElecPad;
class TPCBComponent;
class TSingleNet;

class TPCBPadNode {
 public:
  // From a placed pad: its identifier within its component (the key the board
  // finds it by together with the component identifier), net, component and name.
  void FillFromPad(const TElecPad& pad);

  std::int32_t GetPadNumber() const { return PadNumber; }
  std::int32_t GetNetID() const { return NetID; }
  const std::string& GetNetName() const { return NetName; }
  bool GetChecked() const { return Checked; }
  std::int32_t GetComponentID() const { return ComponentID; }
  const std::string& GetDesignator() const { return Designator; }
  const std::string& GetPadName() const { return PadName; }
  bool GetFromFirstFile() const { return FromFirstFile; }

  void SetPadNumber(std::int32_t number) { PadNumber = number; }
  void SetNetID(std::int32_t id) { NetID = id; }
  void SetComponentID(std::int32_t id) { ComponentID = id; }
  void SetChecked(bool flag) { Checked = flag; }
  void SetFromFirstFile(bool flag) { FromFirstFile = flag; }
  // The texts are stored only when they differ other than in letter case.
  void SetDesignator(std::string_view text);
  void SetNetName(std::string_view text);
  void SetPadName(std::string_view text);

 private:
  std::int32_t PadNumber = 0;
  std::int32_t NetID = 0;
  std::string NetName;
  bool Checked = false;
  std::int32_t ComponentID = 0;
  std::string Designator;
  std::string PadName;
  bool FromFirstFile = false;
};

class TPCBComponentNode {
 public:
  TPCBComponentNode() = default;
  TPCBComponentNode(const TPCBComponentNode&) = delete;
  TPCBComponentNode& operator=(const TPCBComponentNode&) = delete;
  ~TPCBComponentNode();

  // From a placed component: identifier, designator and comment texts, footprint
  // name, and one pad node per placed pad carrying the component's designator.
  void FillFromComponent(const TPCBComponent& component);
  // A new pad node with this node's identifier and designator, numbered by its
  // position (1-based) among the pad nodes.
  TPCBPadNode* AddPadNode();
  // The first pad node with the number, or nullptr.
  TPCBPadNode* FindPadNode(std::int32_t padNumber) const;

  std::int32_t GetID() const { return ID; }
  const std::string& GetDesignator() const { return Designator; }
  const std::string& GetComment() const { return Comment; }
  const std::string& GetFootprintName() const { return FootprintName; }
  bool GetChecked() const { return Checked; }
  bool GetFromFirstFile() const { return FromFirstFile; }
  std::int32_t GetPadNodeCount() const { return static_cast<std::int32_t>(PadNodes.size()); }
  TPCBPadNode* GetPadNode(std::int32_t index) const;

  // The identifier, the designator and the first-file flag pass on to every pad node.
  void SetID(std::int32_t id);
  void SetDesignator(std::string_view text);
  void SetComment(std::string_view text);
  void SetFootprintName(std::string_view text);
  void SetChecked(bool flag) { Checked = flag; }
  void SetFromFirstFile(bool flag);

 private:
  std::int32_t ID = 0;
  std::string Designator;
  std::string Comment;
  std::string FootprintName;
  bool Checked = false;
  bool FromFirstFile = false;
  std::vector<std::unique_ptr<TPCBPadNode>> PadNodes;
};

class TPCBSingleNetNode {
 public:
  // From a board net: its identifier and name.
  void FillFromNet(const TSingleNet& net);
  // Lists a pad node owned by a component node.
  void AddPadNode(TPCBPadNode* pad) { PadNodes.push_back(pad); }
  // The pad node at a 0-based index, or nullptr outside the list.
  TPCBPadNode* GetPadNode(std::int32_t index) const;
  std::int32_t GetPadNodeCount() const { return static_cast<std::int32_t>(PadNodes.size()); }

  std::int32_t GetID() const { return ID; }
  const std::string& GetName() const { return Name; }
  bool GetChecked() const { return Checked; }
  bool GetFromFirstFile() const { return FromFirstFile; }

  // The name, the identifier and the first-file flag pass on to every pad node.
  void SetName(std::string_view name);
  void SetID(std::int32_t id);
  void SetChecked(bool flag) { Checked = flag; }
  void SetFromFirstFile(bool flag);

 private:
  std::int32_t ID = 0;
  std::string Name;
  std::vector<TPCBPadNode*> PadNodes;  // owned by the component nodes
  bool Checked = false;
  bool FromFirstFile = false;
};

using TPCBComponentNodes = std::vector<std::unique_ptr<TPCBComponentNode>>;
using TPCBSingleNetNodes = std::vector<std::unique_ptr<TPCBSingleNetNode>>;

// Frees the nodes from the last to the first.
void FreeComponentNodes(TPCBComponentNodes& nodes);
void FreeNetNodes(TPCBSingleNetNodes& nodes);

}  // namespace board
