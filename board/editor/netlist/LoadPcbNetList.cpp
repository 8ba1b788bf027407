/*
 * Decides whether a netlist file is binary or text, has the matching reader fill a contents
 * record, and builds linked component and net nodes from it. Components are built first and
 * indexed by folded designator, so that each pin can then find its owner. The owner creates and
 * keeps the pad node; the net node only refers to it, so nets are freed before components.
 */
#include "board/editor/netlist/LoadPcbNetList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/TextNetList.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Splits at the first separator; the further separators are dropped from the pin.
TNetListPin SplitAtFirst(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  // Text without a separator becomes a pin name with an empty designator, which can match only a
  // component whose designator is empty too.
  if (at == std::string_view::npos) return {std::string(), std::string(text)};
  std::string pin(text.substr(at + 1));
  pin.erase(std::remove(pin.begin(), pin.end(), separator), pin.end());
  return {std::string(text.substr(0, at)), pin};
}

}  // namespace

// Copies the text outside parentheses: U1(Top)-3 becomes U1-3. Nesting is not counted, as a part
// ends at the first closing parenthesis, and a closing one without an opening one is kept.
std::string StripParenthesised(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '(') {
      kept += text[i];
      continue;
    }
    const std::size_t close = text.find(')', i);
    if (close == std::string_view::npos) break;
    i = close;
  }
  return kept;
}

TLoadPcbNetList::TKind TLoadPcbNetList::DetectNetlistKind(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return Missing;
  std::vector<char> probe(kNetListKindProbe);
  in.read(probe.data(), static_cast<std::streamsize>(probe.size()));
  const auto read = static_cast<std::size_t>(in.gcount());
  // Only the bytes really read are searched. The buffer starts out filled with zeros, so searching
  // all of it would make every shorter text file binary. An empty file counts as text.
  return std::find(probe.begin(), probe.begin() + static_cast<std::ptrdiff_t>(read), '\0') !=
                 probe.begin() + static_cast<std::ptrdiff_t>(read)
             ? Binary
             : Text;
}

bool TLoadPcbNetList::LoadNetlist(const std::string& path, std::string* detail) {
  // The earlier nodes go before the file is looked at, so a failed load leaves the loader empty.
  FreeNodes();
  const TKind kind = DetectNetlistKind(path);
  if (kind == Missing) {
    const std::string text = "Can not Find File Named " + std::filesystem::path(path).filename().string();
    // The answer is not used; the box only informs, and the load fails either way.
    platform::ConfirmYesNo(text);
    if (detail) *detail = text;
    return false;
  }
  TNetListContents contents;
  const bool read = kind == Binary ? ReadSelfNetListFile(path, contents, detail)
                                   : ReadProtelNetListFile(path, contents, detail);
  if (!read) return false;
  LoadContents(contents, kind == Binary);
  return true;
}

void TLoadPcbNetList::LoadContents(const TNetListContents& contents, bool binary) {
  FreeNodes();
  // Both forms are read alike: parenthesised text (the schematic editor's sheet paths)
  // is left out of every name.
  const auto clean = [](const std::string& text) { return StripParenthesised(text); };
  // The first component of each designator, letter case ignored.
  std::unordered_map<std::string, TPCBComponentNode*> byDesignator;
  for (const TNetListComponent& component : contents.Components) {
    auto node = std::make_unique<TPCBComponentNode>();
    node->SetDesignator(clean(component.Designator));
    node->SetComment(clean(component.Comment));
    // The chosen footprint comes first.
    if (!component.Footprints.empty()) node->SetFootprintName(clean(component.Footprints.front()));
    // The size is read before the node is appended, so numbering starts at 1.
    node->SetID(static_cast<std::int32_t>(Components.size()) + 1);
    // A later component with the same designator still gets a node, but its pins go to the first
    // one.
    byDesignator.try_emplace(platform::FoldedText(node->GetDesignator()), node.get());
    Components.push_back(std::move(node));
  }
  const char separator = binary ? '.' : '-';
  for (const TNetListReadNet& net : contents.Nets) {
    auto node = std::make_unique<TPCBSingleNetNode>();
    node->SetName(clean(net.Name));
    for (const std::string& text : net.PinTexts) {
      // Parentheses are removed before the split, so a separator inside them can't divide the
      // text: U1(A-B)-3 gives designator U1 and pin 3.
      const TNetListPin pin = SplitAtFirst(clean(text), separator);
      const auto owner = byDesignator.find(platform::FoldedText(pin.Designator));
      if (owner == byDesignator.end()) continue;
      // Each accepted pin makes a new pad node, even when the same pin was listed before.
      TPCBPadNode* pad = owner->second->AddPadNode();
      pad->SetPadName(pin.PadName);
      pad->SetNetName(node->GetName());
      node->AddPadNode(pad);
    }
    // A net is kept even when none of its pins found a component.
    node->SetID(static_cast<std::int32_t>(Nets.size()) + 1);
    Nets.push_back(std::move(node));
  }
}

// The pointers handed out are valid until the next load or FreeNodes.
void TLoadPcbNetList::GetNodes(std::vector<TPCBComponentNode*>& components,
                               std::vector<TPCBSingleNetNode*>& nets) const {
  components.clear();
  nets.clear();
  for (const auto& node : Components) components.push_back(node.get());
  for (auto node = Nets.rbegin(); node != Nets.rend(); ++node) nets.push_back(node->get());
}

void TLoadPcbNetList::FreeNodes() {
  FreeNetNodes(Nets);
  FreeComponentNodes(Components);
}

}  // namespace board
