/*
 * Turns the sheet symbols on a project's sheets into trees of documents and folds those trees into
 * one project-wide sheet. A builder looks up each symbol's file name among the documents and
 * descends, keeping the current path to stop at cycles and a record of reached documents to find
 * those still without a tree. Merging then walks each tree from the leaves up, writing into the
 * documents' own sheets before the roots go into "All Documents". Trees must therefore be built
 * before Merge is called.
 */
#include "schematic/editor/shell/SheetHierarchy.h"

#include <algorithm>
#include <unordered_set>

#include "platform/Texts.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/SheetNetlist.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace hierarchy {

constexpr std::size_t kHierTextLimit = 255;

// The text is cut before it is compared, so a longer text whose cut form equals the stored one
// leaves the field alone.
void StoreCut(std::string& field, std::string_view value) {
  std::string cut = platform::CutShortText(value, kHierTextLimit);
  if (cut != field) field = std::move(cut);
}

// The first document of that name, folder not compared, letter case ignored; -1 when none.
std::ptrdiff_t FindDocument(std::span<const THierDocument> documents, std::string_view name) {
  for (std::size_t i = 0; i < documents.size(); ++i)
    if (platform::SameText(documents[i].name, name)) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

// Calls visit(symbol) for each sheet-symbol entry of class 0 of the sheet's components.
template <class Visit>
void ForEachSheetSymbol(const TToldanDataBase* sheet, Visit visit) {
  // A node without a sheet simply gets no children.
  if (sheet == nullptr) return;
  const TCompClass& all = sheet->GetCompSystem()->AllComps();
  for (std::int32_t i = 0; i < all.GetEntryCount(); ++i) {
    const TCompInfo* info = all.GetEntry(i);
    if (info->GetKind() != kCompInfoSheetSymbol || info->GetSheetSymbol() == nullptr) continue;
    visit(*info->GetSheetSymbol());
  }
}

// One builder serves a whole build: Reached gathers over all the roots it makes, while the path is
// new for each root.
class TTreeBuilder {
 public:
  explicit TTreeBuilder(std::span<const THierDocument> documents)
      : Documents(documents), Reached(documents.size(), false) {}

  bool WasReached(std::size_t index) const { return Reached[index]; }

  // A root for the document; `index` is its position among the documents, or the
  // count when it is none of them.
  std::unique_ptr<TFileHier> Root(const THierDocument& document, std::size_t index, bool withChildren) {
    auto node = std::make_unique<TFileHier>();
    node->SetFileName(document.name);
    node->SetSheet(document.sheet);
    node->SetFound(1);
    std::vector<std::size_t> path;
    // A root that is none of the documents has no index to put on the path or to mark as reached.
    if (index < Documents.size()) {
      Reached[index] = true;
      path.push_back(index);
    }
    if (withChildren) BuildChildren(*node, path);
    return node;
  }

 private:
  // `path` holds the documents from the root down to the node.
  void BuildChildren(TFileHier& node, std::vector<std::size_t>& path) {
    // The recursion ends because the path never holds a document twice, so it is at most as deep
    // as there are documents.
    ForEachSheetSymbol(node.GetSheet(), [&](const TSheetSymbol& symbol) {
      auto child = std::make_unique<TFileHier>();
      child->SetParent(&node);
      child->SetName(symbol.GetDesignatorText().GetText());
      child->SetFileName(symbol.GetFileNameText().GetText());
      const std::ptrdiff_t found = FindDocument(Documents, symbol.GetFileNameText().GetText());
      const auto index = static_cast<std::size_t>(found);
      // When A includes B and B includes A, the tree from A is A, B, then a second A that is
      // already on the path: that node stays not found, without sheet or children. The index is
      // used only after found is known not to be -1, as the cast of -1 would be a huge number.
      if (found >= 0 && std::find(path.begin(), path.end(), index) == path.end()) {
        child->SetFound(1);
        child->SetSheet(Documents[index].sheet);
        Reached[index] = true;
        path.push_back(index);
        BuildChildren(*child, path);
        // Taking the document off again lets a sibling symbol name it too: two symbols for B on
        // one sheet give two found nodes, each with its own subtree.
        path.pop_back();
      }
      node.AddChild(std::move(child));
    });
  }

  std::span<const THierDocument> Documents;
  std::vector<bool> Reached;
};

// The descendants of the node merged into its sheet, bottom-up. A sheet receives its
// sub-sheets once per merge, however many nodes use it.
void MergeChildren(const TFileHier& node, std::unordered_set<const TToldanDataBase*>& merged) {
  // The sheet is entered in the set before its children are visited, so a second visit returns at
  // once and does not add the same sub-sheets again.
  TToldanDataBase* sheet = node.GetSheet();
  if (sheet == nullptr || !merged.insert(sheet).second) return;
  for (std::int32_t i = 0; i < node.GetChildCount(); ++i) {
    const TFileHier* child = node.GetChild(i);
    if (child->GetFound() != 1 || child->GetSheet() == nullptr) continue;
    // The child must be complete before it is merged upwards, or the parent would miss the nets
    // from deeper sheets. If B is used through U1 and U2, the second call here returns early, yet
    // the merge below still runs for both, once under each designator.
    MergeChildren(*child, merged);
    const TToldanDataBase& sub = *child->GetSheet();
    MergeSheetNetlist(*sheet, child->GetName(), *sub.GetNetSystem(), *sub.GetCompSystem());
  }
}

}  // namespace hierarchy

TFileHier::TFileHier() = default;

TFileHier::~TFileHier() {
  while (!Children.empty()) Children.pop_back();
}

void TFileHier::SetName(std::string_view name) { hierarchy::StoreCut(Name, name); }

void TFileHier::SetFileName(std::string_view name) { hierarchy::StoreCut(FileName, name); }

TFileHier* TFileHier::GetChild(std::int32_t index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return Children[static_cast<std::size_t>(index)].get();
}

// The node's parent pointer is not set here; BuildChildren sets it before it hands the node over.
TFileHier* TFileHier::AddChild(std::unique_ptr<TFileHier> node) {
  if (!node) return nullptr;
  Children.push_back(std::move(node));
  return Children.back().get();
}

TPrjHierSystem::TPrjHierSystem() : AllDocuments(std::make_unique<TToldanDataBase>()) {
  AllDocuments->ApplyFileName("All Documents");
  AllDocuments->ApplyFilePath("All Documents Path");
}

TPrjHierSystem::~TPrjHierSystem() { Clear(); }

TFileHier* TPrjHierSystem::GetRoot(std::int32_t index) const {
  if (index < 0 || index >= GetRootCount()) return nullptr;
  return Roots[static_cast<std::size_t>(index)].get();
}

TFileHier* TPrjHierSystem::AddRoot(std::unique_ptr<TFileHier> node) {
  if (!node) return nullptr;
  Roots.push_back(std::move(node));
  return Roots.back().get();
}

// Pointers obtained from GetRoot or GetChild are dead after this.
void TPrjHierSystem::Clear() {
  while (!Roots.empty()) Roots.pop_back();
  AllDocuments->ClearAll();
}

void TPrjHierSystem::Merge(TDesignatorMessages* messages, std::int32_t& messageCount, std::int32_t levelA,
                           std::int32_t levelB, std::int32_t levelC) {
  // Only "All Documents" is emptied here; the sheets of the tree keep what they hold.
  AllDocuments->GetNetSystem()->Clear();
  AllDocuments->GetCompSystem()->Clear();
  // One set is shared by all the roots, so a sheet that appears in several trees also gathers its
  // sub-sheets once.
  std::unordered_set<const TToldanDataBase*> merged;
  for (const auto& root : Roots) {
    TToldanDataBase* sheet = root->GetSheet();
    if (sheet == nullptr) continue;
    // This comes before the two merges below, which copy from the root's sheet and so pass on what
    // it has just received.
    hierarchy::MergeChildren(*root, merged);
    MergeSheetComponents(*AllDocuments, *sheet->GetCompSystem(), root->GetFileName(), messages, messageCount, levelA,
                         levelB, levelC);
    MergeSheetNets(*AllDocuments, *sheet->GetNetSystem());
  }
}

void BuildAllHierarchy(TPrjHierSystem& system, std::span<const THierDocument> documents, bool freeDocuments) {
  hierarchy::TTreeBuilder builder(documents);
  if (freeDocuments) {
    for (std::size_t i = 0; i < documents.size(); ++i) system.AddRoot(builder.Root(documents[i], i, false));
    return;
  }
  std::vector<bool> included(documents.size(), false);
  // A document naming itself is not marked, so it can still be a root. All documents of a matching
  // name are marked, while the tree follows the first: if Main includes B and two entries are
  // called B, the second B gets its root from the last loop.
  for (std::size_t i = 0; i < documents.size(); ++i) {
    hierarchy::ForEachSheetSymbol(documents[i].sheet, [&](const TSheetSymbol& symbol) {
      const std::string& fileName = symbol.GetFileNameText().GetText();
      for (std::size_t j = 0; j < documents.size(); ++j)
        if (j != i && platform::SameText(documents[j].name, fileName)) included[j] = true;
    });
  }
  // With a ring of A and B both are marked, so this loop adds neither. The last loop then makes A
  // a root, which reaches B, and B gets no root of its own.
  for (std::size_t i = 0; i < documents.size(); ++i)
    if (!included[i]) system.AddRoot(builder.Root(documents[i], i, true));
  // Documents that include one another in a ring are all included: the first of them
  // that no tree has reached yet stands for the ring.
  for (std::size_t i = 0; i < documents.size(); ++i)
    if (!builder.WasReached(i)) system.AddRoot(builder.Root(documents[i], i, true));
}

void BuildHierarchyFor(TPrjHierSystem& system, const THierDocument& root, std::span<const THierDocument> documents,
                       bool freeDocuments) {
  // The count stands for "not found" and also keeps the loop going. Compile passes a freshly made
  // root, which has another address than the list's element, so sheet and name are compared as
  // well.
  std::size_t index = documents.size();
  for (std::size_t i = 0; i < documents.size() && index == documents.size(); ++i)
    if (&documents[i] == &root ||
        (documents[i].sheet == root.sheet && platform::SameText(documents[i].name, root.name)))
      index = i;
  hierarchy::TTreeBuilder builder(documents);
  system.AddRoot(builder.Root(root, index, !freeDocuments));
}

}  // namespace schematic
