/*
 * Holds what a netlist load gathers, the component nodes, net nodes and error records, and turns
 * the records into a log file and a message for the user. The setters cut node texts to short
 * texts, while error records keep theirs uncut. Records are built text first and type last,
 * because SetType composes the message from the texts. Their order in the list carries meaning:
 * NotPlacedMessage explains a component error by the record just before it. ShowImportErrors is
 * the way out, passing through the log text, the conversion to code page 936 and the atomic save
 * to the text editor.
 */
#include "board/editor/netlist/NetListImportNodes.h"

#include <cstdint>
#include <filesystem>
#include <span>

#include "board/editor/netlist/NetListRecords.h"
#include "board/model/ModelHelpers.h"
#include "board/model/check/ErrorSystem.h"
#include "platform/CodePage936.h"
#include "platform/FileDialog.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The short-text store of the nodes: a text equal but for letter case is kept as it was.
void StoreShortText(std::string& field, std::string_view text) {
  // The comparison uses the cut text, so what is compared is what would be stored. With "R1" in
  // the field, "r1" changes nothing and "R2" replaces it.
  const std::string cut = NetListShortText(text);
  if (!platform::SameText(field, cut)) field = cut;
}

void StoreText(std::string& field, std::string_view text) {
  if (!platform::SameText(field, text)) field = text;
}

bool InRange(std::int32_t index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

void TComponentNode::SetDesignator(std::string_view text) { StoreShortText(Designator, text); }
void TComponentNode::SetComment(std::string_view text) { StoreShortText(Comment, text); }

// A negative count empties the list. Growing adds empty names at the end, and shrinking drops the
// last ones.
void TComponentNode::SetFootprintCount(std::int32_t count) { Footprints.resize(count > 0 ? count : 0); }

// Stores without comparing first, so unlike the designator a name that differs only in case does
// replace the old one.
void TComponentNode::SetFootprint(std::int32_t index, std::string_view name) {
  if (InRange(index, Footprints.size())) Footprints[index] = NetListShortText(name);
}

// Returns by value because an index out of range has no string to refer to. A node without
// footprints thus gives an empty name for index 0, which BuildComponents asks for unchecked.
std::string TComponentNode::GetFootprint(std::int32_t index) const {
  return InRange(index, Footprints.size()) ? Footprints[index] : std::string();
}

void TComponentNode::AddFootprint(std::string_view name) {
  SetFootprintCount(GetFootprintCount() + 1);
  SetFootprint(GetFootprintCount() - 1, name);
}

void TNetNode::SetName(std::string_view text) { StoreShortText(Name, text); }

void TNetNode::SetNodeCount(std::int32_t count) { Nodes.resize(count > 0 ? count : 0); }

void TNetNode::SetNode(std::int32_t index, std::string_view text) {
  if (InRange(index, Nodes.size())) Nodes[index] = NetListShortText(text);
}

std::string TNetNode::GetNode(std::int32_t index) const {
  return InRange(index, Nodes.size()) ? Nodes[index] : std::string();
}

// Grows the list by one empty text and then fills it, so the cut to a short text stays in SetNode.
void TNetNode::AddNode(std::string_view text) {
  SetNodeCount(GetNodeCount() + 1);
  SetNode(GetNodeCount() - 1, text);
}

void TImpNetError::SetDesignator(std::string_view text) { StoreText(Designator, text); }
void TImpNetError::SetFootprintName(std::string_view text) { StoreText(FootprintName, text); }
void TImpNetError::SetNetName(std::string_view text) { StoreText(NetName, text); }
void TImpNetError::SetPinText(std::string_view text) { StoreText(PinText, text); }

// The message is a snapshot: a text set after this call does not reach it. An unknown type returns
// before Type is assigned, so kind, message and type stay consistent with each other.
void TImpNetError::SetType(std::uint8_t type) {
  switch (type) {
    case ietComponent:
      Kind = "Error";
      Message = "不能够导入元件" + Designator;
      break;
    case ietFootprint:
      Kind = "Waring";
      Message = "没有找到元件" + Designator + "底下的封装" + FootprintName;
      break;
    case ietNet:
      Kind = "Error";
      Message = "不能够导入网络" + NetName;
      break;
    case ietPin:
      Kind = "Waring";
      Message = "不能够找到" + NetName + "网络底下的" + PinText + "管脚";
      break;
    case ietNetList:
      Kind = "Error";
      Message = Reason;
      break;
    default: return;
  }
  Type = type;
}

// Takes over the record and sets its type before storing it; callers must have filled in the texts
// by then.
void TImportErrors::Add(std::unique_ptr<TImpNetError> error, std::uint8_t type) {
  error->SetType(type);
  Errors.push_back(std::move(error));
}

// When the component did name a footprint, its AddFootprintWarning must come directly before this
// call, with no other record between, or NotPlacedMessage reports that none was given.
void TImportErrors::AddComponentError(std::string_view designator) {
  auto error = std::make_unique<TImpNetError>();
  error->SetDesignator(designator);
  Add(std::move(error), ietComponent);
}

void TImportErrors::AddFootprintWarning(std::string_view designator, std::string_view footprint) {
  auto error = std::make_unique<TImpNetError>();
  error->SetDesignator(designator);
  error->SetFootprintName(footprint);
  Add(std::move(error), ietFootprint);
}

void TImportErrors::AddNetError(std::string_view net) {
  auto error = std::make_unique<TImpNetError>();
  error->SetNetName(net);
  Add(std::move(error), ietNet);
}

void TImportErrors::AddPinWarning(std::string_view net, std::string_view pin) {
  auto error = std::make_unique<TImpNetError>();
  error->SetNetName(net);
  error->SetPinText(pin);
  Add(std::move(error), ietPin);
}

// The reason becomes the whole message, with no fixed text around it.
void TImportErrors::AddNetListError(std::string_view reason) {
  auto error = std::make_unique<TImpNetError>();
  error->SetReason(reason);
  Add(std::move(error), ietNetList);
}

const TImpNetError* TImportErrors::Get(std::int32_t index) const {
  return InRange(index, Errors.size()) ? Errors[index].get() : nullptr;
}

void TImportErrors::FreeImportErrors() { FreeEntriesLastToFirst(Errors); }

// Date and time are passed in, so the same records and texts give the same log.
std::string ImportErrorLogText(const TImportErrors& errors, std::string_view date, std::string_view time) {
  std::string text;
  const auto line = [&text](std::string_view content) {
    text += content;
    text += " \r\n";
  };
  line("Import Net List Error");
  line("Date   :" + std::string(date));
  line("Time   :" + std::string(time));
  line("ErrorType   Message");
  line(std::string(60, '-'));
  for (std::int32_t i = 0; i < errors.GetCount(); ++i)
    line(errors.Get(i)->GetKind() + "      " + errors.Get(i)->GetMessage());
  return text;
}

// Example: a footprint warning for U3 with DIP8, a component error for U3 and a component error
// for U4 give "2 components were not placed", with DIP8 named for U3. The record before U4's error
// is no footprint warning, so U4 is reported as having none given. Of several warnings for one
// component only the last is named.
std::string NotPlacedMessage(const TImportErrors& errors, const std::string& logPath) {
  std::string lines;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < errors.GetCount(); ++i) {
    const TImpNetError* error = errors.Get(i);
    if (error->GetType() != ietComponent) continue;
    // The footprint warning of a component comes just before its error.
    const TImpNetError* before = i > 0 ? errors.Get(i - 1) : nullptr;
    // The designators are compared too, so a warning that belongs to another component is not
    // taken as the reason for this one.
    const bool named = before != nullptr && before->GetType() == ietFootprint &&
                       platform::SameText(before->GetDesignator(), error->GetDesignator()) &&
                       !before->GetFootprintName().empty();
    lines += "\n" + error->GetDesignator() +
             (named ? ": its footprint \"" + before->GetFootprintName() + "\" is in no footprint library"
                    : ": no footprint is given for it");
    ++count;
  }
  // Net, pin and footprint records alone give an empty message; they appear only in the log.
  if (count == 0) return {};
  return std::to_string(count) + (count == 1 ? " component was" : " components were") +
         " not placed on the board:" + lines + "\n\nEvery problem of the import is listed in " + logPath + ".";
}

// Only the last extension is replaced: "main.net" gives "main_ImportError.txt" and "a.b.net" gives
// "a.b_ImportError.txt". Netlists in one folder that differ only in extension share a log.
std::string ImportErrorLogPath(const std::string& netListPath) {
  std::filesystem::path path(netListPath);
  return (path.parent_path() / (path.stem().string() + "_ImportError.txt")).string();
}

bool WriteImportErrorLog(const TImportErrors& errors, const std::string& logPath, std::string* error) {
  // The messages are held as UTF-8 and converted only here, as the last step before the bytes are
  // saved.
  const std::string bytes = platform::Utf8ToCp936(ImportErrorLogText(errors, CurrentDateText(), CurrentTimeText()));
  std::string reason;
  if (!platform::SaveFileAtomic(
          logPath, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &reason)) {
    if (error) *error = "The import error log " + logPath + " cannot be written: " + reason;
    return false;
  }
  // Reached only after a successful save, so the editor does not open an older log in place of
  // this one.
  platform::OpenInTextEditor(logPath);
  return true;
}

bool ShowImportErrors(const TImportErrors& errors, const std::string& logPath, std::string* error) {
  return errors.GetCount() == 0 || WriteImportErrorLog(errors, logPath, error);
}

// The size before the push is the index the new node will get, and the designator is read before
// the node is moved away. A later node with the same designator joins the list but not the lookup,
// so after "U1" and "u1" a search gives the first. The designator must be final by now, since the
// key is not updated.
void TComponentNodeList::Append(std::unique_ptr<TComponentNode> node) {
  ByDesignator.try_emplace(platform::FoldedText(node->GetDesignator()), Nodes.size());
  Nodes.push_back(std::move(node));
}

const TComponentNode* TComponentNodeList::Get(std::int32_t index) const {
  return InRange(index, Nodes.size()) ? Nodes[index].get() : nullptr;
}

const TComponentNode* TComponentNodeList::FindByDesignator(std::string_view designator) const {
  const auto found = ByDesignator.find(platform::FoldedText(designator));
  return found != ByDesignator.end() ? Nodes[found->second].get() : nullptr;
}

// The lookup is cleared first, as its indexes refer to nodes that are about to go.
void TComponentNodeList::FreeComponentNodes() {
  ByDesignator.clear();
  FreeEntriesLastToFirst(Nodes);
}

const TNetNode* TNetNodeList::Get(std::int32_t index) const {
  return InRange(index, Nodes.size()) ? Nodes[index].get() : nullptr;
}

void TNetNodeList::FreeNetNodes() { FreeEntriesLastToFirst(Nodes); }

}  // namespace board
