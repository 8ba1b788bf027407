/*
 * Sorts the copper of the no-net into groups that touch, one shape at a time. Each shape starts as
 * a group of its own, absorbs the listed groups it overlaps and then joins the list, so listed
 * groups stay apart from one another. Pads go through the same merge afterwards, but one that
 * absorbs nothing is released instead of listed. The export at the end builds the groups, asks for
 * a file and writes while the groups are still alive.
 */
#include "board/editor/netlist/CopperNets.h"

#include <algorithm>

#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace board {

namespace {

// Copies every shape of `from` into `to`, kind by kind.
void CopyShapes(TSingleNet& to, const TSingleNet& from) {
  // The number given to GetShapeCount selects the kind and must match the getter beside it: 1
  // lines, 2 arcs, 3 circles, 4 rectangles, 5 polygons.
  for (std::int32_t i = 0; i < from.GetShapeCount(1); ++i) to.AddLine(from.GetLine(i), 0);
  for (std::int32_t i = 0; i < from.GetShapeCount(2); ++i) to.AddArc(from.GetArc(i), 0);
  for (std::int32_t i = 0; i < from.GetShapeCount(3); ++i) to.AddCircle(from.GetCircle(i), 0);
  for (std::int32_t i = 0; i < from.GetShapeCount(4); ++i) to.AddRectangle(from.GetRectangle(i), 0);
  for (std::int32_t i = 0; i < from.GetShapeCount(5); ++i) to.AddPolygon(from.GetPolygon(i), 0);
}

}  // namespace

std::unique_ptr<TCopperNets::TGroup> TCopperNets::NewGroup() {
  auto group = std::make_unique<TGroup>();
  group->Net = std::make_unique<TSingleNet>();
  // The increment comes first, so provisional identifiers start at 1 and none equals 0, the
  // identifier of "No Net". BuildCopperNets replaces them once the groups are final.
  group->Net->SetNetID(++Counter);
  return group;
}

bool TCopperNets::Touch(const TGroup& a, const TGroup& b) const {
  TErrorList found;
  // Reads the gathered copper, not the nets, so both groups must have been gathered since their
  // last change.
  TClashTester(Settings, found).NetPair(a.Copper, b.Copper, 0);
  return !found.empty();
}

void TCopperNets::MergeTouching(TGroup& group) {
  group.Copper.Gather(group.Net.get(), Settings);
  std::vector<std::unique_ptr<TGroup>> taken;
  // Scanning backwards keeps the indexes still to be visited valid when an entry is erased.
  for (std::size_t i = Groups.size(); i-- > 0;)
    if (Touch(*Groups[i], group)) {
      taken.push_back(std::move(Groups[i]));
      Groups.erase(Groups.begin() + static_cast<std::ptrdiff_t>(i));
    }
  if (taken.empty()) return;
  // If groups 1 and 3 touch, `taken` holds 3 then 1, and the reverse walk merges 1 before 3.
  for (auto other = taken.rbegin(); other != taken.rend(); ++other) {
    CopyShapes(*group.Net, *(*other)->Net);
    group.Net->TakePadsFrom((*other)->Net.get());
  }
  taken.clear();
  // The first gathering covered only the group's own shape or pad; later touch tests need the
  // absorbed copper too.
  group.Copper.Gather(group.Net.get(), Settings);
}

void TCopperNets::BuildCopperNets(TSingleNet* source) {
  FreeCopperNets();
  Source = source;
  Counter = 0;
  if (source == nullptr || source->GetNetID() != 0 || source->GetShapeCount(0) == 0) return;

  // Listing comes after merging, so a group is never tested against itself. With A and B apart and
  // C bridging them, C absorbs both and one group remains.
  const auto addShape = [this](const auto& add) {
    std::unique_ptr<TGroup> group = NewGroup();
    add(*group->Net);
    MergeTouching(*group);
    Groups.push_back(std::move(group));
  };
  for (std::int32_t i = 0; i < source->GetShapeCount(1); ++i)
    addShape([&](TSingleNet& net) { net.AddLine(source->GetLine(i), 0); });
  for (std::int32_t i = 0; i < source->GetShapeCount(2); ++i)
    addShape([&](TSingleNet& net) { net.AddArc(source->GetArc(i), 0); });
  for (std::int32_t i = 0; i < source->GetShapeCount(4); ++i)
    addShape([&](TSingleNet& net) { net.AddRectangle(source->GetRectangle(i), 0); });
  for (std::int32_t i = 0; i < source->GetShapeCount(3); ++i)
    addShape([&](TSingleNet& net) { net.AddCircle(source->GetCircle(i), 0); });
  for (std::int32_t i = 0; i < source->GetShapeCount(5); ++i)
    addShape([&](TSingleNet& net) { net.AddPolygon(source->GetPolygon(i), 0); });

  // The pads are listed by the source net, which keeps them: the groups only refer.
  const TPadRefs pads = source->GetPadList();
  // Without a copper group no pad can find a partner. Once the loop runs the list cannot become
  // empty, as whatever a pad absorbs returns in its group.
  for (auto pad = pads.rbegin(); pad != pads.rend() && !Groups.empty(); ++pad) {
    if (*pad == nullptr) continue;
    std::unique_ptr<TGroup> group = NewGroup();
    group->Net->AddPad(*pad);
    const std::size_t before = Groups.size();
    MergeTouching(*group);
    // Absorbing a group shortens the list, so an equal size means nothing touched. The pad gets
    // its identity back through the temporary net, which must happen before that net is destroyed.
    if (Groups.size() == before) {
      group->Net->SetNetID(0);
      group->Net->SetName(kNoNetName);
      continue;
    }
    Groups.push_back(std::move(group));
  }

  for (std::size_t i = Groups.size(); i-- > 0;)
    if (Groups[i]->Net->GetPadCount() == 0) Groups.erase(Groups.begin() + static_cast<std::ptrdiff_t>(i));
  // Numbering restarts to close the gaps left by merged and dropped groups: if provisional groups
  // 4 and 9 survive, they become 1 and 2.
  Counter = 0;
  for (const auto& group : Groups) {
    ++Counter;
    group->Net->SetNetID(Counter);
    group->Net->SetName("NewNet " + std::to_string(Counter));
  }
}

void TCopperNets::FreeCopperNets() {
  for (const auto& group : Groups) {
    group->Net->SetNetID(0);
    group->Net->SetName(kNoNetName);
  }
  while (!Groups.empty()) Groups.pop_back();
}

// The pointers are borrowed and stay valid only until the groups are freed or rebuilt.
std::vector<TSingleNet*> TCopperNets::Nets() const {
  std::vector<TSingleNet*> nets;
  nets.reserve(Groups.size());
  for (const auto& group : Groups) nets.push_back(group->Net.get());
  return nets;
}

TNetListSave ExportCopperNetList(TBrevanDatabase& database,
                                 const std::function<bool(std::string& path, bool& asText)>& chooseFile,
                                 std::string* message) {
  const TPCBComponentClass* components = database.GetComponentSystem().AllComponents();
  TSingleNet* noNet = database.GetNetSystem().FindNetByID(0);
  if (components == nullptr || noNet == nullptr) return TNetListSave::Declined;
  TCheckSettings settings;
  settings.SetLayers(&database.GetLayerStack());
  TCopperNets groups(settings);
  groups.BuildCopperNets(noNet);
  std::string path;
  bool asText = false;
  // Returning here still runs the destructor of `groups`, which restores the pads.
  if (!chooseFile || !chooseFile(path, asText)) return TNetListSave::Declined;
  TExportPcbNetList writer;
  return writer.SaveGiven(*components, groups.Nets(), asText, path, message);
}

}  // namespace board
