/*
 * Fills the undo log's records from live nets, pads, component classes, rules and pours, and
 * trades some of them back. A snapshot copies values and identifiers, not pointers to live
 * objects, so replay looks its targets up again by id. Records with an exchange method work as a
 * two-way swap: the board takes the recorded state while the record takes what the board held, so
 * the same call serves undo and then redo. The exchanges therefore save the current state before
 * they overwrite or delete anything.
 */
#include "board/model/document/UndoRecords.h"

#include <algorithm>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/tracks/ElecPad.h"

namespace board {

void TModifyPadInfo::SetPadState(std::int32_t componentID, std::int32_t padID, std::int32_t netID,
                                 std::int32_t padStackID, TPoint position) {
  ComponentID = componentID;
  PadID = padID;
  NetID = netID;
  PadStackID = padStackID;
  PositionX = position.X;
  PositionY = position.Y;
}

void TElecPadInfo::FillFromPad(const TElecPad* pad, std::int32_t secondNetID) {
  if (pad == nullptr) return;
  ComponentID = pad->GetComponentID();
  PadID = pad->GetPadID();
  FirstNetID = pad->GetNetID();
  SecondNetID = secondNetID;
  TakeLayerFlags(pad);
}

void TElecPadInfo::TakeLayerFlags(const TElecPad* pad) {
  if (pad == nullptr) return;
  // Layer codes start at 1 and the array at 0, so layer 48 lands at index 47. ApplyLayerFlags uses
  // the same shift, and the two must stay in step.
  for (std::int32_t layer = 1; layer <= kPlaneFlagCount; ++layer)
    LayerFlags[static_cast<std::size_t>(layer - 1)] = pad->GetPlaneFlag(static_cast<std::uint32_t>(layer));
}

void TElecPadInfo::ApplyLayerFlags(TElecPad* pad) const {
  if (pad == nullptr) return;
  for (std::int32_t layer = 1; layer <= kPlaneFlagCount; ++layer)
    pad->SetPlaneFlag(static_cast<std::uint32_t>(layer), LayerFlags[static_cast<std::size_t>(layer - 1)]);
}

bool TElecPadInfo::HasLayerFlag() const {
  // Only the value 1 counts as set; a record whose flags are all 2 answers false.
  return std::any_of(LayerFlags.begin(), LayerFlags.end(), [](std::uint8_t flag) { return flag == 1; });
}

// All six arguments have the same type, so a swapped pair compiles without complaint. Callers must
// keep the order track, line, rectangle, arc, polygon, circle.
void TStackNet::SetCounters(std::int32_t track, std::int32_t line, std::int32_t rectangle, std::int32_t arc,
                            std::int32_t polygon, std::int32_t circle) {
  LastTrackID = track;
  LastLineID = line;
  LastRectangleID = rectangle;
  LastArcID = arc;
  LastPolygonID = polygon;
  LastCircleID = circle;
}

void TStackNet::FillFromNet(const TSingleNet* net) {
  if (net == nullptr) return;
  // AddPadRecord only appends, so without this a refilled snapshot would hold the pads of both
  // fillings.
  ClearPadRecords();
  NetID = net->GetNetID();
  Color = static_cast<std::uint32_t>(net->GetColor());
  OwnColor = net->GetUseOwnColor();
  Show = net->GetVisible();
  Name = net->GetName();
  Locked = net->GetLocked();
  SetCounters(net->GetLastTrackID(), net->GetLastLineId(), net->GetLastRectangleId(), net->GetLastArcId(),
              net->GetLastPolygonId(), net->GetLastCircleId());
  for (std::int32_t i = 0; i < net->GetPadCount(); ++i) {
    TElecPadInfo record;
    record.FillFromPad(net->GetPad(i), 0);
    AddPadRecord(&record);
  }
}

void TStackNet::Assign(const TStackNet* other) {
  // The self check matters: clearing the records first would otherwise destroy the very list that
  // is copied below.
  if (other == nullptr || other == this) return;
  ClearPadRecords();
  NetID = other->NetID;
  Color = other->Color;
  OwnColor = other->OwnColor;
  Show = other->Show;
  Name = other->Name;
  Locked = other->Locked;
  SetCounters(other->LastTrackID, other->LastLineID, other->LastRectangleID, other->LastArcID, other->LastPolygonID,
              other->LastCircleID);
  for (const auto& record : other->PadRecords) AddPadRecord(record.get());
}

void TStackNet::AddPadRecord(const TElecPadInfo* record) {
  if (record == nullptr) return;
  auto copy = std::make_unique<TElecPadInfo>();
  copy->Assign(record);
  PadRecords.push_back(std::move(copy));
}

// The snapshot keeps ownership. The pointer dies with ClearPadRecords, and so also with the next
// FillFromNet or Assign.
TElecPadInfo* TStackNet::GetPadRecord(std::int32_t index) const {
  if (index < 0 || index >= GetPadRecordCount()) return nullptr;
  return PadRecords[static_cast<std::size_t>(index)].get();
}

void TUserClasses::FillFrom(const TNetSystem& nets, const TComponentSystem& components,
                            const TPCBDesignRuleSet* rules) {
  NetClasses.clear();
  ComponentClasses.clear();
  RuleScopes.clear();
  // Rule kinds count from 1. A null rule set ends the loop at once and leaves RuleScopes empty,
  // which ExchangeWith reads as "leave the rules alone".
  for (std::int32_t kind = 1; rules != nullptr && kind <= TPCBDesignRuleSet::kKindCount; ++kind)
    for (std::int32_t i = 0; i < rules->GetRuleCount(kind); ++i) {
      const TRuleFrame& rule = *rules->GetRule(kind, i);
      if (rule.GetScopeCount() == 0) continue;
      // The reference points into RuleScopes and may dangle after the next emplace_back, so a
      // rule's scopes are filled in before the next rule is added.
      TRuleScopes& kept = RuleScopes.emplace_back(TRuleScopes{kind, i, rule.GetName(), {}});
      for (std::int32_t k = 0; k < rule.GetScopeCount(); ++k) {
        const TRuteObject& scope = *rule.GetScopeAt(k);
        kept.Scopes.push_back({scope.GetKind(), scope.GetName(), scope.GetNetId(), scope.GetNetClassId(),
                               scope.GetComponentId(), scope.GetCompClassId()});
      }
    }
  LastNetClassID = nets.GetLastClassID();
  LastComponentClassID = components.GetLastClassID();
  // Index 0 is the class of all nets, which is not a user class. It is left out here and never
  // deleted by ExchangeWith, which needs it to find members by id.
  for (std::int32_t i = 1; i < nets.GetClassCount(); ++i) {
    const TNetClass& c = *nets.GetClass(i);
    TClass& kept = NetClasses.emplace_back(TClass{c.GetID(), c.GetName(), {}});
    for (std::int32_t n = 0; n < c.GetNetCount(); ++n) kept.Members.push_back(c.GetNet(n)->GetNetID());
  }
  for (std::int32_t i = 1; i < components.GetClassCount(); ++i) {
    const TPCBComponentClass& c = *components.GetClass(i);
    TClass& kept = ComponentClasses.emplace_back(TClass{c.GetID(), c.GetName(), {}});
    for (std::int32_t n = 0; n < c.GetComponentCount(); ++n) kept.Members.push_back(c.GetComponent(n)->GetID());
  }
}

void TUserClasses::ExchangeWith(TNetSystem& nets, TComponentSystem& components, TPCBDesignRuleSet* rules) {
  TUserClasses now;
  // The board's state is taken before any change, since the steps below destroy it. Rule scopes
  // are included only if this record has some, so a record made without them gives a reverse
  // record without them.
  now.FillFrom(nets, components, rules != nullptr && !RuleScopes.empty() ? rules : nullptr);
  for (const TRuleScopes& kept : RuleScopes) {
    TRuleFrame* rule = rules != nullptr && kept.Index < rules->GetRuleCount(kept.RuleKind)
                           ? rules->GetRule(kept.RuleKind, kept.Index)
                           : nullptr;
    // Index alone could hit another rule after the list has changed, so name and scope count must
    // agree too. A record with 3 scopes skips a rule that now has 2, which also keeps the index
    // into kept.Scopes in range.
    if (rule == nullptr || rule->GetName() != kept.RuleName ||
        rule->GetScopeCount() != static_cast<std::int32_t>(kept.Scopes.size()))
      continue;
    for (std::int32_t k = 0; k < rule->GetScopeCount(); ++k) {
      const TScope& from = kept.Scopes[static_cast<std::size_t>(k)];
      TRuteObject& scope = *rule->GetScopeAt(k);
      scope.SetKind(from.Kind);
      scope.SetName(from.Name);
      scope.SetNetId(from.NetId);
      scope.SetNetClassId(from.NetClassId);
      scope.SetComponentId(from.ComponentId);
      scope.SetCompClassId(from.CompClassId);
    }
  }
  // The user classes only refer to the members that the first class owns.
  for (std::int32_t i = nets.GetClassCount() - 1; i >= 1; --i) {
    // The references are dropped before the class is deleted, so that its removal leaves the nets
    // themselves alone. Going from the last index down keeps the remaining indices valid: with 4
    // classes, 3, 2 and 1 go.
    nets.GetClass(i)->ClearNetList();
    nets.DeleteClassAt(i);
  }
  for (std::int32_t i = components.GetClassCount() - 1; i >= 1; --i) {
    components.GetClass(i)->ForgetMembers();
    components.DeleteClassAt(i);
  }
  const TNetClass* allNets = nets.AllNets();
  for (const TClass& kept : NetClasses) {
    TNetClass* added = nets.AddNewClass();
    // The recorded id replaces the one the new class came with, because the restored rule scopes
    // name classes by id.
    added->SetID(kept.ID);
    added->SetName(kept.Name);
    for (std::int32_t id : kept.Members)
      if (TSingleNet* net = allNets != nullptr ? allNets->FindNetByID(id) : nullptr) added->AddNetRef(net);
  }
  const TPCBComponentClass* allComponents = components.AllComponents();
  for (const TClass& kept : ComponentClasses) {
    TPCBComponentClass* added = components.AddClass();
    added->SetID(kept.ID);
    added->SetName(kept.Name);
    for (std::int32_t id : kept.Members)
      if (TPCBComponent* c = allComponents != nullptr ? allComponents->FindComponentByID(id) : nullptr)
        added->AddMember(c);
  }
  // The counters are set last, so whatever adding the classes did to them is overwritten by the
  // recorded values.
  nets.SetLastClassID(LastNetClassID);
  components.SetLastClassID(LastComponentClassID);
  *this = std::move(now);
}

// Defined here because the header only forward-declares TPCBComponent and TSingleNet, and
// unique_ptr needs the complete type to delete its object. The two pour records below do the same.
TComponentNetsState::TComponentNetsState() = default;
TComponentNetsState::~TComponentNetsState() = default;
TComponentNetsState::TComponentNetsState(TComponentNetsState&&) noexcept = default;
TComponentNetsState& TComponentNetsState::operator=(TComponentNetsState&&) noexcept = default;

std::vector<std::int32_t> TComponentNetsState::NetsOf(const TPCBComponent& component) {
  // The list starts with net 0, so unconnected pads add nothing: pads on nets 5, 0, 5, 7 give 0,
  // 5, 7.
  std::vector<std::int32_t> ids{0};
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i) {
    const std::int32_t id = component.GetPad(i)->GetNetID();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

std::vector<TComponentNetsState::TNetState> TComponentNetsState::TakeNets(const TNetClass& nets,
                                                                         const std::vector<std::int32_t>& netIDs) {
  std::vector<TNetState> states;
  for (const std::int32_t id : netIDs) {
    const TSingleNet* net = nets.FindNetByID(id);
    // An id without a net is skipped, so the result can be shorter than netIDs. Match states by
    // NetID, not by position.
    if (net == nullptr) continue;
    TNetState state;
    state.NetID = id;
    state.Pads.reserve(net->GetPadList().size());
    for (const TElecPad* pad : net->GetPadList()) state.Pads.emplace_back(pad->GetComponentID(), pad->GetPadID());
    // A detached net serves purely as the holder of the copied tracks; its pads are kept apart, as
    // the id pairs above.
    state.Tracks = std::make_unique<TSingleNet>();
    state.Tracks->AssignTracks(net);
    states.push_back(std::move(state));
  }
  return states;
}

std::unique_ptr<TComponentNetsState> TComponentNetsState::Take(const TPCBComponent* component, const TNetClass& nets,
                                                               const std::vector<std::int32_t>& netIDs) {
  if (component == nullptr) return nullptr;
  auto state = std::make_unique<TComponentNetsState>();
  state->Component = std::make_unique<TPCBComponent>();
  state->Component->SetLibDatabase(component->GetLibDatabase());
  state->Component->Assign(component, 1, component->GetFootprintID());
  // The copy carries the original's id, so that it can stand for the same component.
  state->Component->SetID(component->GetID());
  state->Nets = TakeNets(nets, netIDs);
  return state;
}

TPourFillState::TPourFillState() = default;
TPourFillState::~TPourFillState() = default;
TPourFillState::TPourFillState(TPourFillState&&) noexcept = default;
TPourFillState& TPourFillState::operator=(TPourFillState&&) noexcept = default;

std::unique_ptr<TPourFillState> TPourFillState::Take(TSmartCopper* pour) {
  if (pour == nullptr) return nullptr;
  auto state = std::make_unique<TPourFillState>();
  state->PourID = pour->GetId();
  state->PieceCounter = pour->GetPieceCounter();
  state->Pieces.reserve(pour->GetPieceList().size());
  for (const auto& piece : pour->GetPieceList()) {
    auto copy = std::make_unique<TSmallCopper>();
    copy->Assign(piece.get());
    // Aperture and owner id are set explicitly, so the copy has them whatever Assign carries over.
    copy->SetAperture(piece->GetAperture());
    copy->SetOwnerId(piece->GetOwnerId());
    state->Pieces.push_back(std::move(copy));
  }
  return state;
}

std::unique_ptr<TPourFillState> TPourFillState::TakeFillOutline(TSmartCopper* pour) {
  if (pour == nullptr) return nullptr;
  auto state = std::make_unique<TPourFillState>();
  state->PourID = pour->GetId();
  // A non-null FillOutline marks this kind of record. Pieces and PieceCounter keep their defaults,
  // and Exchange does not touch the pour's pieces.
  state->FillOutline = std::make_unique<TPCBBoardOutLine>();
  state->FillOutline->Assign(pour->GetPourOutLine());
  return state;
}

void TPourFillState::Exchange(TSmartCopper& pour) {
  if (FillOutline != nullptr) {
    // The outline is traded by content through a temporary, so the pour keeps its own outline
    // object and only the contour changes.
    TPCBBoardOutLine live;
    live.Assign(pour.GetPourOutLine());
    pour.GetPourOutLine()->Assign(FillOutline.get());
    FillOutline->Assign(&live);
    return;
  }
  // Swapping the lists hands over ownership of the pieces without copying them. The counter must
  // travel along, so that it still belongs to the pieces the pour now holds.
  std::swap(pour.GetPieceList(), Pieces);
  const std::int32_t counter = pour.GetPieceCounter();
  pour.SetPieceCounter(PieceCounter);
  PieceCounter = counter;
}

TPourDeletedState::TPourDeletedState() = default;
TPourDeletedState::~TPourDeletedState() = default;
TPourDeletedState::TPourDeletedState(TPourDeletedState&&) noexcept = default;
TPourDeletedState& TPourDeletedState::operator=(TPourDeletedState&&) noexcept = default;

}  // namespace board
