/*
 * Compares the components, nets and pads of two netlist files and reports the differences. Compare
 * checks and loads both files, RunComparison collects the differences in ErrorList, and
 * WriteReport shows a message or saves and opens a text report. Nodes are paired by folded key,
 * and their checked flags record what is already paired or reported: a pass over the first file
 * does the pairing, then a pass over the second picks up what is left. The nodes belong to the
 * loaders, so the lists held here are valid only while those live.
 */
#include "board/editor/netlist/CompareNetList.h"

#include <filesystem>
#include <span>
#include <unordered_map>

#include "board/editor/netlist/LoadPcbNetList.h"
#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr int kShowCheck = 0;    // a failed file check: confirmation box
constexpr int kShowSame = 1;     // the same-netlist message: information box
constexpr int kShowFailure = 2;  // the report could not be written: error box

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The extension includes its dot. A file named just ".net" has no extension for std::filesystem
// and is refused.
bool IsNetFile(const std::string& path) {
  return platform::SameText(std::filesystem::path(path).extension().string(), ".net");
}

// The error_code overload makes an unreadable path count as missing instead of throwing. A
// directory does not count as a file either.
bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Nodes of one file by their folded key, in list order; the partner of a node is the
// first of its key that is not yet matched.
template <class Node>
class TByKey {
 public:
  // Nodes with equal keys keep their list order, so duplicates are paired first with first, second
  // with second. The index borrows the pointers and does not own the nodes.
  template <class KeyOf>
  TByKey(const std::vector<Node*>& nodes, const KeyOf& keyOf) {
    for (Node* node : nodes) Index[keyOf(*node)].push_back(node);
  }
  // Reads the flags at the time of the call, so an index built before the matching stays correct.
  // It does not mark the node it returns; the caller must, or the next duplicate would get the
  // same partner. With "R1" twice in one file and once in the other, the second one gets null and
  // is reported as missing.
  Node* FirstUnmatched(const std::string& key) const {
    const auto found = Index.find(key);
    if (found == Index.end()) return nullptr;
    for (Node* node : found->second)
      if (!node->GetChecked()) return node;
    return nullptr;
  }

 private:
  std::unordered_map<std::string, std::vector<Node*>> Index;
};

// The zero byte keeps the two parts apart: without it, pad 12 of U1 and pad 2 of U11 would both
// give "U112".
std::string PadKey(const TPCBPadNode& pad) {
  return platform::FoldedText(pad.GetDesignator()) + '\0' + platform::FoldedText(pad.GetPadName());
}

}  // namespace

// Only the last extension is dropped, so "a/main.v2.net" gives "a/main.v2-ErrorReport.txt", beside
// the first file.
std::string CompareReportPath(const std::string& firstPath) {
  std::filesystem::path path(firstPath);
  path.replace_extension();
  return path.string() + "-ErrorReport.txt";
}

// An empty opener is replaced by the desktop's, so WriteReport can call Opener without testing it.
TPCBCompareNetList::TPCBCompareNetList(TOpener opener) : Opener(std::move(opener)) {
  if (!Opener) Opener = [](const std::string& path) { platform::OpenWithDesktop(path); };
}

// The text is also kept in Message, so it can be read after the box is closed.
void TPCBCompareNetList::Show(const std::string& text, int how) {
  Message = text;
  if (how == kShowCheck)
    platform::ShowMessageBox(text, "Confirm", platform::MsgIcon::Question, platform::MsgButtons::OK);
  else if (how == kShowSame)
    platform::ShowMessageBox(text, "Information", platform::MsgIcon::Information, platform::MsgButtons::OK);
  else
    platform::ShowMessageBox(text, "Error", platform::MsgIcon::Error, platform::MsgButtons::OK);
}

// Stops at the first problem, the first file before the second. Existence is tested before the
// extension, so a missing file with a wrong extension is reported as missing.
bool TPCBCompareNetList::CheckFiles(const std::string& firstPath, const std::string& secondPath) {
  for (const std::string* path : {&firstPath, &secondPath}) {
    if (!FileExists(*path)) {
      Show("Can not Find File  Named " + FileName(*path), kShowCheck);
      return false;
    }
    if (!IsNetFile(*path)) {
      Show("Sorroy File Extend Error Named " + FileName(*path), kShowCheck);
      return false;
    }
  }
  return true;
}

// Refused means that nothing was compared: a path failed its check or a file did not load. The
// other results come from WriteReport.
TCompareResult TPCBCompareNetList::Compare(const std::string& firstPath, const std::string& secondPath) {
  ErrorList.clear();
  Message.clear();
  if (!CheckFiles(firstPath, secondPath)) return TCompareResult::Refused;
  // The loaders own the nodes that the comparison works on, so they must stay in scope until it is
  // done.
  TLoadPcbNetList first, second;
  // The pairs hold pointers so that the loop fills these two loaders and not copies. If the first
  // file fails to load, the second is not read.
  for (const auto& [loader, path] : {std::pair{&first, &firstPath}, std::pair{&second, &secondPath}}) {
    std::string detail;
    if (!loader->LoadNetlist(*path, &detail)) {
      Show(detail, kShowFailure);
      return TCompareResult::Refused;
    }
  }
  std::vector<TPCBComponentNode*> firstComponents, secondComponents;
  std::vector<TPCBSingleNetNode*> firstNets, secondNets;
  first.GetNodes(firstComponents, firstNets);
  second.GetNodes(secondComponents, secondNets);
  RunComparison(firstComponents, firstNets, secondComponents, secondNets, FileName(firstPath),
                FileName(secondPath));
  const TCompareResult result = WriteReport(firstPath);
  // The node lists refer to the loaders' nodes, which end here.
  FirstComponents.clear();
  SecondComponents.clear();
  FirstNets.clear();
  SecondNets.clear();
  return result;
}

// Copies the lists of pointers but changes the nodes themselves. They must arrive unchecked:
// nothing here resets the flags, and a checked node is skipped, so a second run over the same
// nodes would find no differences.
void TPCBCompareNetList::RunComparison(const std::vector<TPCBComponentNode*>& firstComponents,
                                       const std::vector<TPCBSingleNetNode*>& firstNets,
                                       const std::vector<TPCBComponentNode*>& secondComponents,
                                       const std::vector<TPCBSingleNetNode*>& secondNets,
                                       const std::string& firstName, const std::string& secondName) {
  ErrorList.clear();
  FirstComponents = firstComponents;
  FirstNets = firstNets;
  SecondComponents = secondComponents;
  SecondNets = secondNets;
  FirstName = firstName;
  SecondName = secondName;
  for (TPCBComponentNode* node : FirstComponents) node->SetFromFirstFile(true);
  for (TPCBSingleNetNode* node : FirstNets) node->SetFromFirstFile(true);
  // Components go first so that their errors stand together ahead of the net errors, which
  // ReportText relies on for its headings.
  CompareComponents();
  CompareNets();
}

void TPCBCompareNetList::CompareComponents() {
  const auto key = [](const TPCBComponentNode& node) { return platform::FoldedText(node.GetDesignator()); };
  const TByKey<TPCBComponentNode> firstIndex(FirstComponents, key), secondIndex(SecondComponents, key);
  const auto compare = [&](TPCBComponentNode& node, const TByKey<TPCBComponentNode>& other, bool fromFirst) {
    if (node.GetChecked()) return;
    if (TPCBComponentNode* partner = other.FirstUnmatched(key(node))) {
      // A different footprint is one error about a matched pair, not two about missing components.
      // The text may name the node as the first file's because partners are found only in the pass
      // over the first file.
      if (!platform::SameText(node.GetFootprintName(), partner->GetFootprintName()))
        AddError(kCompareComponentError,
                 "Component(Designator=" + node.GetDesignator() + " , FootPrint=" + node.GetFootprintName() +
                     ") In (File=" + FirstName + ") has Different FootPrintName With Component(Designator=" +
                     partner->GetDesignator() + " , FootPrint=" + partner->GetFootprintName() + ") In (File=" +
                     SecondName + ")");
      partner->SetChecked(true);
    } else if (fromFirst) {
      AddError(kCompareComponentError, "Component(Designator=" + node.GetDesignator() + ") Is In (File=" +
                                           FirstName + ") And not in(File=" + SecondName + ")");
    } else {
      AddError(kCompareComponentError, "Component(Designator=" + node.GetDesignator() + ") Is not In (File=" +
                                           FirstName + ") And in(File=" + SecondName + ")");
    }
    node.SetChecked(true);
  };
  for (TPCBComponentNode* node : FirstComponents) compare(*node, secondIndex, true);
  // By now every component of the first file is checked, so the lookup finds no partner, and each
  // second-file component still unchecked is reported as being in that file only.
  for (TPCBComponentNode* node : SecondComponents) compare(*node, firstIndex, false);
}

// Nets are paired by name as components are by designator, but a pair goes on to have its pads
// compared. A net without a partner gives a single error, and its pads are not listed.
void TPCBCompareNetList::CompareNets() {
  const auto key = [](const TPCBSingleNetNode& node) { return platform::FoldedText(node.GetName()); };
  const TByKey<TPCBSingleNetNode> firstIndex(FirstNets, key), secondIndex(SecondNets, key);
  const auto compare = [&](TPCBSingleNetNode& node, const TByKey<TPCBSingleNetNode>& other, bool fromFirst) {
    if (node.GetChecked()) return;
    if (TPCBSingleNetNode* partner = other.FirstUnmatched(key(node))) {
      partner->SetChecked(true);
      // Every first-file net is matched by the first pass, so a pair is always
      // (first file's net, second file's net).
      if (fromFirst)
        CompareNetPads(node, *partner);
      else
        CompareNetPads(*partner, node);
    } else if (fromFirst) {
      AddError(kCompareNetError, "Net(NetName=" + node.GetName() + ") Is In File (File=" + FirstName +
                                     ") And not In File (File=" + SecondName + ")");
    } else {
      AddError(kCompareNetError, "Net(NetName=" + node.GetName() + ") Is not In File (File=" + FirstName +
                                     ") And In File (File=" + SecondName + ")");
    }
    node.SetChecked(true);
  };
  for (TPCBSingleNetNode* node : FirstNets) compare(*node, secondIndex, true);
  for (TPCBSingleNetNode* node : SecondNets) compare(*node, firstIndex, false);
}

// Compares the pads as sets that respect duplicates. If the first net has R1.1 and R1.2 and the
// second R1.1 and R1.3, R1.1 is paired, R1.2 is reported as only in the first and R1.3 as only in
// the second.
void TPCBCompareNetList::CompareNetPads(TPCBSingleNetNode& first, TPCBSingleNetNode& second) {
  const auto padsOf = [](const TPCBSingleNetNode& net) {
    std::vector<TPCBPadNode*> pads;
    for (std::int32_t i = 0; i < net.GetPadNodeCount(); ++i) pads.push_back(net.GetPadNode(i));
    return pads;
  };
  const std::vector<TPCBPadNode*> padsA = padsOf(first), padsB = padsOf(second);
  const TByKey<TPCBPadNode> indexA(padsA, PadKey), indexB(padsB, PadKey);
  // Both nets are named whichever side the pad is on; fromFirst changes only the wording between
  // them.
  const auto pinText = [&](const TPCBPadNode& pad, bool fromFirst) {
    return "Pad(Component=" + pad.GetDesignator() + " , PadDesignator=" + pad.GetPadName() + ")" +
           (fromFirst ? " Is In " : " Is Not In ") + "Net(File=" + FirstName + " , NetName=" + first.GetName() + ")" +
           (fromFirst ? " And Not In " : " And  In ") + "Net(File=" + SecondName + " , NetName=" + second.GetName() +
           ")";
  };
  for (TPCBPadNode* pad : padsA) {
    if (pad->GetChecked()) continue;
    if (TPCBPadNode* partner = indexB.FirstUnmatched(PadKey(*pad)))
      partner->SetChecked(true);
    else
      AddError(kCompareNetError, pinText(*pad, true));
    pad->SetChecked(true);
  }
  // Only pads that the loop above left unpaired are still unchecked, and these are the ones the
  // first net lacks.
  for (TPCBPadNode* pad : padsB) {
    if (pad->GetChecked()) continue;
    pad->SetChecked(true);
    if (TPCBPadNode* partner = indexA.FirstUnmatched(PadKey(*pad)))
      partner->SetChecked(true);
    else
      AddError(kCompareNetError, pinText(*pad, false));
  }
}

// A heading is written once, before the first error of its kind, and is left out if there is none.
// Each error then takes one line ending in CR LF.
std::string TPCBCompareNetList::ReportText() const {
  std::string text;
  bool componentsHeaded = false, netsHeaded = false;
  for (const TPCBCompareNetListError& error : ErrorList) {
    if (error.Kind == kCompareComponentError && !componentsHeaded) {
      text += "\r\n\r\n             COMPONENT ERROR            \r\n\r\n";
      componentsHeaded = true;
    } else if (error.Kind == kCompareNetError && !netsHeaded) {
      text += "\r\n\r\n              NET ERROR              \r\n\r\n";
      netsHeaded = true;
    }
    text += error.Text + "\r\n";
  }
  return text;
}

// An empty error list means the netlists match: a message is shown and no report is written.
TCompareResult TPCBCompareNetList::WriteReport(const std::string& firstPath) {
  if (ErrorList.empty()) {
    Show("Successful,File(" + FirstName + ") And File(" + SecondName + ") Have Same Net list", kShowSame);
    return TCompareResult::Same;
  }
  const std::string path = CompareReportPath(firstPath);
  const std::string text = ReportText();
  std::string reason;
  if (!platform::SaveFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                &reason)) {
    Show(path + ": " + reason, kShowFailure);
    return TCompareResult::Failed;
  }
  // Reached only once the report is saved, so the opener gets a finished file. No message box is
  // shown for this result, and Message stays empty after Compare.
  Opener(path);
  return TCompareResult::Differ;
}

}  // namespace board
