/*
 * Keeps the list of net classes and turns board-wide requests into calls on class 0, which owns
 * the nets, so a pass meets each net once however many user classes refer to it. Most methods
 * start by fetching class 0 and do nothing, or give nil or zero, when it is absent. User classes
 * matter in three places: copying rebuilds their references by net name, deleting a net first
 * strips their references, and rule binding can address one by its identifier.
 */
#include "board/model/nets/NetSystem.h"

#include <algorithm>
#include <array>

#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuteObject.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

TNetSystem::TNetSystem() { AddAllNetsClass(); }

TNetSystem::~TNetSystem() { Clear(); }

// Afterwards there is no class 0, so the forwarders do nothing until AddAllNetsClass runs. That
// call must come before AddNewClass, which from a counter of -1 would hand out identifier 0.
void TNetSystem::Clear() {
  FreeEntriesLastToFirst(Classes);
  LastClassID = -1;
}

// Meant for an empty list: the counter restarts at 0 and the class is appended, while CopyFrom
// counts on finding it at index 0. No SetID is needed, since ClassID starts as 0.
void TNetSystem::AddAllNetsClass() {
  LastClassID = 0;
  auto all = std::make_unique<TNetClass>();
  all->SetName(kAllNetsClassName);
  all->AddNoNet();
  Classes.push_back(std::move(all));
}

TNetClass* TNetSystem::GetClass(std::int32_t index) const {
  return index >= 0 && index < GetClassCount() ? Classes[static_cast<std::size_t>(index)].get() : nullptr;
}

// AllNets() comes through here for every forwarded call; with class 0 in front the walk ends at
// its first step.
TNetClass* TNetSystem::FindClassByID(std::int32_t id) const {
  for (const auto& c : Classes)
    if (c->GetID() == id) return c.get();
  return nullptr;
}

TNetClass* TNetSystem::FindClassByName(std::string_view name) const {
  for (const auto& c : Classes)
    if (platform::SameText(c->GetName(), name)) return c.get();
  return nullptr;
}

// The list owns the new class. The returned pointer survives later additions, because the vector
// moves only the unique_ptrs and not the classes.
TNetClass* TNetSystem::AddNewClass() {
  ++LastClassID;
  auto added = std::make_unique<TNetClass>();
  added->SetID(LastClassID);
  // Must follow SetID, which sets a name of its own when the identifier changes. A counter of 2
  // gives identifier 3 and "New Class3".
  added->SetName("New Class" + platform::IntToStr(LastClassID));
  Classes.push_back(std::move(added));
  return Classes.back().get();
}

// An index out of range is ignored. The counter is not lowered, so the next new class does not
// take the identifier of the deleted one.
void TNetSystem::DeleteClassAt(std::int32_t index) {
  if (index >= 0 && index < GetClassCount()) Classes.erase(Classes.begin() + index);
}

void TNetSystem::DeleteClassByName(std::string_view name) {
  auto it = std::find_if(Classes.begin(), Classes.end(),
                         [name](const auto& c) { return platform::SameText(c->GetName(), name); });
  if (it != Classes.end()) Classes.erase(it);
}

void TNetSystem::DetachAll() {
  // Walking backwards keeps the indexes still to be visited valid when an entry is erased.
  for (std::size_t i = Classes.size(); i-- > 0;) {
    if (Classes[i]->IsAllNets()) {
      Classes[i]->ClearNetList();
    } else {
      // A user class only refers to nets; dropping it frees none of them.
      Classes[i]->ClearNetList();
      Classes.erase(Classes.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Adds to what is here: user classes already present stay, and the copied ones get identifiers
// from this system's counter, not those they had in the other. Nil or the system itself changes
// nothing.
void TNetSystem::CopyFrom(const TNetSystem* other) {
  if (other == nullptr || other == this) return;
  TNetClass* own = AllNets();
  const TNetClass* theirs = other->AllNets();
  // Nets come first, because the classes below look up their members among this system's own nets.
  if (own != nullptr && theirs != nullptr) own->CopyNetsFrom(*theirs);
  // Starts at 1 to pass over "All Nets", whose nets were copied above.
  for (std::int32_t i = 1; i < other->GetClassCount(); ++i) {
    const TNetClass* source = other->GetClass(i);
    TNetClass* added = AddNewClass();
    added->SetName(platform::CutShortText(source->GetName(), 255));
    if (own == nullptr) continue;
    // References are matched by name, so a copied class never points into the other system. A name
    // not found here is left out, and nets sharing a name all resolve to the first of that name.
    for (std::int32_t n = 0; n < source->GetNetCount(); ++n)
      if (TSingleNet* net = own->FindNetByName(source->GetNet(n)->GetName())) added->AddNetRef(net);
  }
}

TSingleNet* TNetSystem::FindNetByID(std::int32_t id) const {
  const TNetClass* all = AllNets();
  return all != nullptr ? all->FindNetByID(id) : nullptr;
}

std::int32_t TNetSystem::GetNetCount() const {
  const TNetClass* all = AllNets();
  return all != nullptr ? all->GetNetCount() : 0;
}

TSingleNet* TNetSystem::AddNewNet() {
  TNetClass* all = AllNets();
  return all != nullptr ? all->AddNewNet() : nullptr;
}

void TNetSystem::RenumberNets() {
  if (TNetClass* all = AllNets()) all->RenumberNets();
}

void TNetSystem::DeleteNet(TSingleNet* net) {
  if (net == nullptr) return;
  // Read up front, since the last step frees the net. The user classes have to let go before that,
  // or they would keep pointers to a freed net. A net listed twice in a class takes three calls,
  // the third returning false and ending the loop.
  const std::int32_t id = net->GetNetID();
  // A user class may list a net more than once; every reference goes.
  for (const auto& c : Classes)
    if (!c->IsAllNets())
      while (c->RemoveNetRefByID(id)) {
      }
  if (TNetClass* all = AllNets()) all->DeleteNetByID(id);
}

void TNetSystem::ApplyTopologies() {
  if (TNetClass* all = AllNets()) all->ApplyTopologies();
}

void TNetSystem::ClearRuleLinks() {
  if (TNetClass* all = AllNets()) all->ClearRuleLinks();
}

// Links one rule to the nets its scope names; a nil scope, an identifier that is not found and any
// other kind of scope link nothing.
void TNetSystem::BindScope(const TPCBDesignRuleSet* rules, const TRuteObject* scope, std::uint8_t code,
                           std::int32_t priority, bool bindsNoNet) {
  if (scope == nullptr) return;
  switch (scope->GetKind()) {
    case kScopeAllNets:
      if (TNetClass* all = AllNets()) all->LinkRule(rules, code, priority);
      break;
    case kScopeNetClass:
      // Class 0 is refused here: a rule reaches the whole board only through the all-nets scope.
      if (TNetClass* c = FindClassByID(scope->GetNetClassId()); c != nullptr && c->GetID() > 0)
        c->LinkRule(rules, code, priority);
      break;
    case kScopeNet:
      if (TSingleNet* net = FindNetByID(scope->GetNetId()); net != nullptr && (bindsNoNet || net->GetNetID() != 0))
        net->LinkRule(rules, code, priority);
      break;
    default:
      break;
  }
}

void TNetSystem::BindDesignRules(const TPCBDesignRuleSet* rules) {
  // Done before the nil test, so that binding a nil rule set leaves the nets without links.
  ClearRuleLinks();
  if (rules == nullptr) return;
  struct Pass {
    std::uint8_t code;
    bool twoScopes;
    bool bindsNoNet;  // a Net scope naming "No Net" binds it
  };
  // One row for each rule kind, by link code. Only codes 0 and 18 have a second scope to bind, and
  // only 0 and 13 may bind "No Net" through a net scope.
  static constexpr std::array<Pass, 17> kPasses = {{{0, true, true},
                                                    {2, false, false},
                                                    {5, false, false},
                                                    {7, false, false},
                                                    {13, false, true},
                                                    {3, false, false},
                                                    {6, false, false},
                                                    {4, false, false},
                                                    {15, false, false},
                                                    {16, false, false},
                                                    {17, false, false},
                                                    {18, true, false},
                                                    {19, false, false},
                                                    {23, false, false},
                                                    {24, false, false},
                                                    {25, false, false},
                                                    {26, false, false}}};
  for (const Pass& pass : kPasses) {
    const std::int32_t count = rules->GetRuleCount(RuleSetKindOfLink(pass.code));
    // Priorities count from 1, and the loop variable is both the look-up position and the priority
    // stored in the link.
    for (std::int32_t p = 1; p <= count; ++p) {
      const TRuleFrame* rule = TRuleLinks::Lookup(rules, pass.code, p);
      if (rule == nullptr) continue;
      // The default rule of a kind is in force even when disabled.
      const bool inForce = rule->GetAddedRule() == 0 || (rule->GetAddedRule() == 1 && rule->GetEnabled() == 1);
      // A skipped rule still uses up its number: with the second of three disabled, the others are
      // linked as 1 and 3.
      if (!inForce) continue;
      BindScope(rules, rule->GetFirstScope(), pass.code, p, pass.bindsNoNet);
      // Both scopes are linked under the same code and priority, so nets on either side refer to
      // the same rule.
      if (pass.twoScopes) BindScope(rules, rule->GetSecondScope(), pass.code, p, pass.bindsNoNet);
    }
  }
}

// ---- whole-board forwarders ----

void TNetSystem::RenumberLayer(std::int32_t from, std::int32_t to) {
  if (TNetClass* all = AllNets()) all->RenumberLayer(from, to);
}
void TNetSystem::SetLayerRenumberedMarks(std::uint8_t flag) {
  if (TNetClass* all = AllNets()) all->SetLayerRenumberedMarks(flag);
}
void TNetSystem::ApplyViaStyles(TViaGroup* table) {
  if (TNetClass* all = AllNets()) all->ApplyViaStyles(table);
}
void TNetSystem::UpdateCopperOutlines() {
  if (TNetClass* all = AllNets()) all->UpdateCopperOutlines();
}
void TNetSystem::ClearCheckedMarks() {
  if (TNetClass* all = AllNets()) all->ClearCheckedMarks();
}
void TNetSystem::MoveTracksBy(std::int32_t dx, std::int32_t dy) {
  if (TNetClass* all = AllNets()) all->MoveTracksBy(dx, dy);
}
void TNetSystem::SetErrorMarks(std::uint8_t flag) {
  if (TNetClass* all = AllNets()) all->SetErrorMarks(flag);
}
void TNetSystem::SetTearDropFlags(std::uint8_t flag) {
  if (TNetClass* all = AllNets()) all->SetTearDropFlags(flag);
}
void TNetSystem::SetTearDropValidFlags(std::uint8_t flag) {
  if (TNetClass* all = AllNets()) all->SetTearDropValidFlags(flag);
}
void TNetSystem::AddTearDrops(const TTearDropOptions& options) {
  if (TNetClass* all = AllNets()) all->AddTearDrops(options);
}
void TNetSystem::DrawNets(std::uint8_t target, std::uint8_t skipSelected, std::uint8_t currentLayerOnly,
                          std::uint8_t viaFlag) const {
  if (const TNetClass* all = AllNets()) all->DrawNets(target, skipSelected, currentLayerOnly, viaFlag);
}
// Defines one forwarder for each shape kind in the shared list. Data and Code are not used here
// but must be accepted, as the list passes four arguments. A kind added to the list gets its
// declaration and forwarder without further edits here.
#define BOARD_NET_SYSTEM_DEFINE_ADD_COPPER(Word, Live, Data, Code) \
  void TNetSystem::AddCopper##Word(const Live* shape) {            \
    if (TNetClass* all = AllNets()) all->AddCopper##Word(shape);   \
  }
BOARD_NET_SHAPE_KINDS(BOARD_NET_SYSTEM_DEFINE_ADD_COPPER)
#undef BOARD_NET_SYSTEM_DEFINE_ADD_COPPER

void TNetSystem::SelectInBox(std::vector<TElecVia*>& vias, std::vector<TSigFly*>& flies,
                             std::vector<TTrackSeg*>& segs, TTrackRefs& tracks, std::vector<TSingleNet*>& nets,
                             std::uint8_t select, std::uint8_t inside, const TRect& box,
                             TPCBPlanarSelection* selection) {
  if (TNetClass* all = AllNets()) all->SelectInBox(vias, flies, segs, tracks, nets, select, inside, box, selection);
}

void TNetSystem::SelectAtPoint(std::uint8_t select, TPoint point, std::int32_t tolerance, TTrackRefs& tracks,
                               std::vector<TTrackSeg*>& segs, std::vector<TElecVia*>& vias,
                               std::vector<TSigFly*>& flies, TPadRefs& pads, TPCBPlanarSelection* selection,
                               std::vector<TSingleNet*>& nets, std::uint8_t exclusive, const TPickScope* scope) {
  // The result lists stand in a different order than in SelectInBox, with tracks first and vias
  // after the segments.
  if (TNetClass* all = AllNets())
    all->SelectAtPoint(select, point, tolerance, tracks, segs, vias, flies, pads, selection, nets, exclusive, scope);
}

}  // namespace board
