#pragma once
// The sheet hierarchy of a project: the tree of documents that sheet symbols lead
// to, and the merge of the nets and components of every document into the
// project-wide sheet "All Documents".
//
// A node points at its document's sheet without owning it; the tree must be
// cleared before a sheet it points at is freed. A sheet symbol that names a
// document already on the path from its root (a sheet including itself, directly
// or through other sheets) gives a node that is not found: it has no sheet and
// takes no part in the merge, so building and merging always end.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

class TDesignatorMessages;
class TToldanDataBase;

// One node of the tree.
class TFileHier {
 public:
  TFileHier();
  // Frees the children from the last to the first.
  ~TFileHier();
  TFileHier(const TFileHier&) = delete;
  TFileHier& operator=(const TFileHier&) = delete;

  // The designator of the sheet symbol leading here; empty for a root. At most 255
  // characters; stored only when it differs.
  const std::string& GetName() const { return Name; }
  void SetName(std::string_view name);
  // The document's name: a root's own, a child's file-name text of its symbol.
  const std::string& GetFileName() const { return FileName; }
  void SetFileName(std::string_view name);
  TFileHier* GetParent() const { return Parent; }
  void SetParent(TFileHier* parent) { Parent = parent; }
  // 1 when a document of the file name was found among the project's documents.
  std::uint8_t GetFound() const { return Found; }
  void SetFound(std::uint8_t found) { Found = found; }
  // The document's sheet, not owned; nil when not found.
  TToldanDataBase* GetSheet() const { return Sheet; }
  void SetSheet(TToldanDataBase* sheet) { Sheet = sheet; }
  // The main window's tree-view node that shows this node; opaque here.
  void* GetTreeNode() const { return TreeNode; }
  void SetTreeNode(void* node) { TreeNode = node; }

  std::int32_t GetChildCount() const { return static_cast<std::int32_t>(Children.size()); }
  // Nil outside 0..count-1.
  TFileHier* GetChild(std::int32_t index) const;
  // Appends and owns the node; nil is ignored. Answers the node.
  TFileHier* AddChild(std::unique_ptr<TFileHier> node);

 private:
  std::string Name;
  std::string FileName;
  TFileHier* Parent = nullptr;
  std::uint8_t Found = 0;
  TToldanDataBase* Sheet = nullptr;
  void* TreeNode = nullptr;
  std::vector<std::unique_ptr<TFileHier>> Children;
};

// The hierarchy of one project.
class TPrjHierSystem {
 public:
  // The sheet "All Documents" in the folder "All Documents Path", no roots.
  TPrjHierSystem();
  ~TPrjHierSystem();
  TPrjHierSystem(const TPrjHierSystem&) = delete;
  TPrjHierSystem& operator=(const TPrjHierSystem&) = delete;

  std::int32_t GetRootCount() const { return static_cast<std::int32_t>(Roots.size()); }
  // Nil outside 0..count-1.
  TFileHier* GetRoot(std::int32_t index) const;
  // Appends and owns the node; nil is ignored. Answers the node.
  TFileHier* AddRoot(std::unique_ptr<TFileHier> node);
  TToldanDataBase* GetAllDocuments() const { return AllDocuments.get(); }

  // Frees the roots from the last to the first, then empties "All Documents".
  void Clear();
  // Empties the nets and components of "All Documents"; then for each root merges
  // its descendants into it bottom-up through their sheet symbols, and the root's
  // components (with the designator checks at the three levels, numbering messages
  // from messageCount) and nets into "All Documents". The sheets of the tree receive
  // the merged entries of the sheets below them; a sheet used by several nodes
  // receives those of its own sub-sheets once.
  void Merge(TDesignatorMessages* messages, std::int32_t& messageCount, std::int32_t levelA, std::int32_t levelB,
             std::int32_t levelC);

 private:
  std::vector<std::unique_ptr<TFileHier>> Roots;
  std::unique_ptr<TToldanDataBase> AllDocuments;
};

// A document of the project as the tree builders see it: its name (the entry's
// name, without folder) and its sheet.
struct THierDocument {
  std::string name;
  TToldanDataBase* sheet = nullptr;
};

// Adds the roots of the project's documents (given in entry order): every document
// that no other document's sheet includes through a sheet symbol (file names compared
// without regard to case), with the tree below it; then, in entry order, every
// document that no tree reaches (the members of an inclusion cycle). With
// freeDocuments every document is a root without children, in entry order.
void BuildAllHierarchy(TPrjHierSystem& system, std::span<const THierDocument> documents, bool freeDocuments);
// Adds a root for one document, with the tree below it unless freeDocuments.
void BuildHierarchyFor(TPrjHierSystem& system, const THierDocument& root, std::span<const THierDocument> documents,
                       bool freeDocuments);

}  // namespace schematic
