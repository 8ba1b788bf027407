/*
 * Builds the text of two board reports and puts a finished text on disk. The two text functions
 * only read the database and return a string; WriteAndOpenReport does the file work and shows the
 * result, with BoardReportPath supplying the file name. Both texts begin with a head that is
 * returned alone when there is nothing to list, and both leave out null entries and entries with
 * id 0.
 */
#include "plugins/reports/BoardReports.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "plugins/reports/BomCell.h"

namespace reports {

namespace {
constexpr std::string_view kLineEnd = " \r\n";

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}
}  // namespace

std::string BoardReportPath(std::string_view documentPath) { return std::string(documentPath) + ".txt"; }

std::string ComponentListText(const board::TBrevanDatabase& database, std::string_view reportPath,
                              const TReportStamp& stamp) {
  std::string out;
  AddLine(out, "\"" + std::string(reportPath) + "\"");
  AddLine(out, "\"On  " + stamp.Date + "    at " + stamp.Time + "\"");
  AddLine(out, "");
  AddLine(out, "\"Comment\",\"Pattern\",\"Quantity\",\"Components\"");
  AddLine(out, "");
  const board::TPCBComponentClass* all = database.GetComponentSystem().AllComponents();
  // A missing list, or one with a single entry, ends the report after its head, before any id is
  // looked at.
  if (!all || all->GetComponentCount() <= 1) return out;
  // Groups by footprint identifier in the order of their seeds; a group lists its
  // seed, then the other members from the end of the list back.
  std::unordered_map<std::int32_t, std::size_t> groupOf;
  std::vector<std::vector<const board::TPCBComponent*>> groups;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const board::TPCBComponent* component = all->GetComponent(i);
    if (!component || component->GetID() == 0) continue;
    // `groups.size()` is the index the new group will get if the footprint is new; for a known
    // footprint try_emplace leaves the stored index alone. The group must be added right after, or
    // the index would point past the end.
    const auto [at, fresh] = groupOf.try_emplace(component->GetFootprintID(), groups.size());
    if (fresh) groups.emplace_back();
    groups[at->second].push_back(component);
  }
  for (auto& group : groups) {
    // A group is created together with its first member, so `begin() + 1` and `front()` are valid
    // here. U1, U2 and U3 of one footprint come out as "U1,U3,U2" with quantity 3.
    std::reverse(group.begin() + 1, group.end());
    std::string designators;
    for (const board::TPCBComponent* member : group) {
      if (!designators.empty()) designators += ',';
      designators += member->GetDesignator().GetText();
    }
    AddLine(out, "\"Comment\",\"" + group.front()->GetFootprintName() + "\"," + std::to_string(group.size()) +
                     ",\"" + designators + "\"");
  }
  return out;
}

std::string NetReportText(const board::TBrevanDatabase& database, const TReportStamp& stamp) {
  std::string out;
  AddLine(out, " Net Reprot For");
  AddLine(out, " On  " + stamp.Date + "    at " + stamp.Time);
  AddLine(out, "");
  const board::TNetClass* all = database.GetNetSystem().AllNets();
  if (!all || all->GetNetCount() <= 1) return out;
  const std::int32_t scale = database.GetUnitScale();
  std::int32_t rounding = 1;
  std::string unit;
  // Asked once ahead of the loop, so each net line shares one scale, rounding and unit name.
  board::TBrevanDatabase::GetUnitNameAndRounding(scale, rounding, unit);
  std::vector<const board::TSingleNet*> nets;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    const board::TSingleNet* net = all->GetNet(i);
    if (net && net->GetNetID() != 0) nets.push_back(net);
  }
  // Names that differ only in ASCII case compare as equal, and the stable sort keeps those in list
  // order. Digits compare as characters, so "NET10" comes before "NET2".
  std::stable_sort(nets.begin(), nets.end(),
                   [](const auto* a, const auto* b) { return DesignatorLess(a->GetName(), b->GetName()); });
  for (const board::TSingleNet* net : nets)
    AddLine(out, net->GetName() + "   Signal Layers Only   Length: " +
                     RoundedLengthText(net->GetRoutedLength(), scale, rounding) + unit);
  return out;
}

bool WriteAndOpenReport(const std::string& reportPath, std::string_view text) {
  std::string error;
  if (!WriteReportFile(reportPath, text, &error)) {
    platform::ShowMessageBox("Cannot create file " + reportPath + ". " + error, "Error", platform::MsgIcon::Error);
    return false;
  }
  // Reached only after the file has been written. The editor's outcome is not looked at, so true
  // tells the caller that the file was written, not that it was shown.
  platform::OpenInTextEditor(reportPath);
  return true;
}

}  // namespace reports
