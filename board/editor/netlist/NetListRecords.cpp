/*
 * Loads the raw bytes of a netlist file and takes its designators and pin texts apart.
 * DropUniqueSheetPaths builds on two of the other helpers: WithoutSheetPaths gives the bare
 * designator and SplitPinText finds the designator inside a pin text, so that a component and the
 * pins naming it are renamed alike.
 */
#include "board/editor/netlist/NetListRecords.h"

#include <map>
#include <set>

#include "platform/RecordReader.h"
#include "platform/Texts.h"

namespace board {

TNetListPin SplitPinText(std::string_view text, char separator) {
  // The search runs from the end because a designator may hold the separator itself: "R1(A-1)-2"
  // split at '-' gives "R1(A-1)" and "2".
  const std::size_t at = text.rfind(separator);
  if (at == std::string_view::npos) return {std::string(), std::string(text)};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

bool ReadNetListFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* detail) {
  std::string reason;
  if (platform::ReadFileBytes(path, bytes, &reason)) return true;
  if (detail) *detail = path + ": " + reason;
  return false;
}

std::string WithoutSheetPaths(std::string_view designator) {
  std::string_view bare = designator;
  // "R1(A)(B)" becomes "R1(A)" and then "R1". A "(" in first place ends the loop, so the text is
  // not cut down to nothing.
  while (!bare.empty() && bare.back() == ')') {
    const std::size_t open = bare.rfind('(');
    if (open == std::string_view::npos || open == 0) break;
    bare = bare.substr(0, open);
  }
  return std::string(bare);
}

void DropUniqueSheetPaths(TNetListContents& contents, char separator) {
  // The qualified designators behind each bare one, letter case ignored.
  std::map<std::string, std::set<std::string>> behind;
  // All designators are gathered before one is changed. "R2(A)" and "R2(B)" put two entries behind
  // the same bare text and keep their paths; a lone "R1(A)" puts one there and becomes "R1".
  for (const TNetListComponent& component : contents.Components)
    behind[platform::FoldedText(WithoutSheetPaths(component.Designator))].insert(
        platform::FoldedText(component.Designator));
  std::map<std::string, std::string> renamed;  // folded qualified designator -> bare
  for (TNetListComponent& component : contents.Components) {
    std::string bare = WithoutSheetPaths(component.Designator);
    if (bare.size() == component.Designator.size() || behind[platform::FoldedText(bare)].size() != 1) continue;
    renamed.emplace(platform::FoldedText(component.Designator), bare);
    component.Designator = std::move(bare);
  }
  if (renamed.empty()) return;
  for (TNetListReadNet& net : contents.Nets)
    for (std::string& text : net.PinTexts) {
      // Once "R1(A)" is renamed, the pin text "R1(A)-2" becomes "R1-2"; the pad name is carried
      // over unchanged.
      const TNetListPin pin = SplitPinText(text, separator);
      const auto found = renamed.find(platform::FoldedText(pin.Designator));
      if (found != renamed.end()) text = found->second + separator + pin.PadName;
    }
}

std::string NetListShortText(std::string_view text) { return platform::CutShortText(text, kNetListShortText); }

}  // namespace board
