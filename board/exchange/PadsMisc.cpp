// The *MISC* block: its net classes, which hold references to the nets of
// "All Nets".
#include <string>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The non-blank characters before the first blank, and all non-blank ones after it.
void SplitKeyValue(const std::string& line, std::string& key, std::string& value) {
  const std::size_t blank = line.find(' ');
  key.clear();
  value.clear();
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] == ' ') continue;
    (blank == std::string::npos || k < blank ? key : value).push_back(line[k]);
  }
}

}  // namespace

void TPadsIntake::ReadPadsNetClasses() {
  const std::vector<std::string>& lines = SectionLines[psMisc];
  if (lines.size() <= 10) return;
  std::size_t i = 0;
  while (i < lines.size() && !platform::SameText(lines[i], "NET_CLASS DATA")) ++i;
  if (i == lines.size()) return;
  // The block after the header, up to where its braces balance.
  std::vector<std::string> block;
  std::size_t open = 0;
  std::size_t close = 0;
  for (++i; i < lines.size(); ++i) {
    block.push_back(lines[i]);
    if (lines[i] == "{") ++open;
    if (lines[i] == "}") ++close;
    if (open > 0 && open == close) break;
  }
  TNetSystem& nets = Database.GetNetSystem();
  const TNetClass* allNets = nets.AllNets();
  TNetClass* current = nullptr;
  std::string key;
  std::string value;
  for (const std::string& line : block) {
    if (line.empty() || line == "{" || line == "}") continue;
    SplitKeyValue(line, key, value);
    if (platform::SameText(key, "NET_CLASS")) {
      current = nets.AddNewClass();
      if (current != nullptr) current->SetName(value);
      continue;
    }
    if (current == nullptr || allNets == nullptr) continue;
    TSingleNet* net = allNets->FindNetByName(value);
    if (net != nullptr && net->GetNetID() != 0) current->AddNetRef(net);
  }
}

}  // namespace board
