// The settings file "SysConf.xml" as bytes from disk. A damaged file gives the
// default document and a message; a loaded one has no message, and what it saves
// loads back to the same nodes (names, values, attributes, in document order) and
// saves to the same bytes.
#include <string>
#include <vector>

#include "fuzz/CodePageForm.h"
#include "fuzz/FuzzContract.h"
#include "platform/SysConf.h"

namespace {

using platform::SysConfDocument;
using platform::SysConfState;

std::string AsSaved(const char* text) { return fuzz::AsCodePageKeepsIt(text); }

// Every node of the document in document order: its depth, type, name, value and
// attributes as the code page holds them, one text per node (the walk keeps no
// recursion of its own, so a deep document does not exhaust the stack).
class NodeList : public pugi::xml_tree_walker {
 public:
  std::vector<std::string> Nodes;

  bool for_each(pugi::xml_node& node) override {
    std::string text = std::to_string(depth()) + " " + std::to_string(static_cast<int>(node.type())) + " <" +
                       AsSaved(node.name()) + "> [" + AsSaved(node.value()) + "]";
    for (const pugi::xml_attribute attribute : node.attributes()) {
      text += " " + AsSaved(attribute.name()) + "=[" + AsSaved(attribute.value()) + "]";
    }
    Nodes.push_back(std::move(text));
    return true;
  }
};

std::vector<std::string> Nodes(const SysConfDocument& document) {
  NodeList list;
  pugi::xml_node root = document.Root();
  root.parent().traverse(list);
  return list.Nodes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SysConfDocument document;
  document.Element("brevan").append_child("libref");  // something a load must replace
  const SysConfState state = document.LoadFromBytes(bytes, "SysConf.xml");
  if (state == SysConfState::Missing) fuzz::Broken("settings bytes taken for a missing file");
  if (state == SysConfState::Damaged) {
    fuzz::Check(!document.Message().empty(), "a damaged settings file without its message");
    fuzz::Check(document.ToBytes() == SysConfDocument().ToBytes(),
                "a damaged settings file left other than the defaults");
    return 0;
  }
  fuzz::Check(document.Message().empty(), "a loaded settings file with a message");
  fuzz::Check(static_cast<bool>(document.Root()), "a loaded settings file without its document element");
  const std::string saved = document.ToBytes();
  SysConfDocument again;
  fuzz::Check(again.LoadFromBytes(saved, "SysConf.xml") == SysConfState::Loaded,
              "a saved settings file does not load: " + again.Message());
  fuzz::Check(Nodes(again) == Nodes(document), "a saved settings file loads back to other nodes");
  fuzz::Check(again.ToBytes() == saved, "a saved settings file saves to other bytes");
  return 0;
}
