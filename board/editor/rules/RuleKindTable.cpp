/*
 * Holds the rule editor's constant tables and the lookups over them. A kind number, a tree
 * caption, a type text or a page index goes in, and a pointer into one table comes out, or nullptr
 * when nothing matches. Kinds are found by position in kKinds, while categories are found by
 * searching kCategories, whose order is that of the tree. The two tables are tied by category
 * code: each kind carries the code, and each category lists its kinds by number. Everything is
 * constexpr with static storage, so there is no set-up order to respect and the returned pointers
 * and spans stay valid for the whole run.
 */
#include "board/editor/rules/RuleKindTable.h"

#include "board/model/rules/PCBDesignRuleSet.h"

namespace board {

namespace {

using enum TRowFilter;
using enum TNameEntry;
// TCommentEntry has enumerators called Trimmed and Raw just as TNameEntry does, so opening both
// with using enum would clash. The comment column of the table therefore goes through these two
// constants, and a bare Trimmed or Raw there would not compile.
constexpr TCommentEntry kTrimmedComment = TCommentEntry::Trimmed;
// Taken by kinds 7, 16 and 28, the same three whose name edits are not trimmed. An emptied comment
// counts as an entry for them, whereas the other kinds ignore it.
constexpr TCommentEntry kRawComment = TCommentEntry::Raw;

// Scope slots by the lists they fill and search.
constexpr TScopeSlot NetSlot(TComboTrigger trigger) {
  // The three lists stand in the order LoadList, ClickList, ComboFind. They share one type, so
  // swapping two of them compiles silently. "No Net" is left out of all three here. The trigger is
  // a parameter because kinds with the same lists differ in it: kind 1 passes kTyped, kind 4
  // kChosen.
  return {TScopeChoice::Nets, TNetList::Nets, TNetList::Nets, TNetList::Nets, trigger};
}
// "No Net" is listed and found at every step, so a rule with this slot can be scoped to identifier
// 0.
constexpr TScopeSlot kAnyNetSlot{TScopeChoice::Nets, TNetList::AllNets, TNetList::AllNets, TNetList::AllNets,
                                 TComboTrigger::Choice};
// High-speed net scopes: shown with "No Net", offered without it on a click.
constexpr TScopeSlot kHighSpeedNetSlot{TScopeChoice::Nets, TNetList::AllNets, TNetList::Nets, TNetList::AllNets,
                                       TComboTrigger::Choice};
// The reverse of the high-speed slot: "No Net" is listed both on load and on a click, but the
// search by combo box text runs over the nets without it.
constexpr TScopeSlot kPairNetSlot{TScopeChoice::Nets, TNetList::AllNets, TNetList::AllNets, TNetList::Nets,
                                  TComboTrigger::Choice};
// "No Net" appears only when an existing rule is shown; a click and a text search both leave it
// out.
constexpr TScopeSlot kShieldFirstSlot{TScopeChoice::Nets, TNetList::AllNets, TNetList::Nets, TNetList::Nets,
                                      TComboTrigger::Choice};
// Same lists as the first shield slot, but the radio group has the single item "Net". That item
// sits at index 0 and stands for scope kind 1, so index and kind differ here, unlike in a Nets
// group.
constexpr TScopeSlot kShieldSecondSlot{TScopeChoice::OneNet, TNetList::AllNets, TNetList::Nets, TNetList::Nets,
                                       TComboTrigger::Choice};
// The net lists only fill the fields: a Components slot offers scope kinds 3..5, and none of those
// is a net.
constexpr TScopeSlot ComponentSlot(TComboTrigger trigger) {
  return {TScopeChoice::Components, TNetList::Nets, TNetList::Nets, TNetList::Nets, trigger};
}
// Offers all six scope kinds, so the net lists do count here, for kind 1. Only kind 10 uses it,
// matching its NetOrComponent row filter.
constexpr TScopeSlot kBothSlot{TScopeChoice::Both, TNetList::Nets, TNetList::Nets, TNetList::Nets,
                               TComboTrigger::TextChange};
// Short names that keep the table rows readable. TextChange covers typed text as well as a choice
// from the list, so its handler must expect unfinished names.
constexpr auto kTyped = TComboTrigger::TextChange;
constexpr auto kChosen = TComboTrigger::Choice;

// Row order is a rule: kind n must stand at index n - 1, because RuleKindDesc indexes without
// looking at Number. Kind 8, for example, is kKinds[7]. A surplus row fails to compile, but a
// missing one leaves a zeroed entry at the end. Kinds with one scope give one radio group, combo
// box and slot; the second of each is then zero-initialized, which reads as a valid Nets slot, so
// ScopeCount must decide how many are used. Filter can't be derived from the scope: kinds 11 and
// 12 share a slot, yet one filters by Component and the other by None.
constexpr TRuleKindDesc kKinds[kRuleKindCount] = {
    {1, 1, "Width", 1, 2, "WidthListView", "WidthNameEdit", "WidthCommentEdit", {"WidthProRadioGroup"},
     {"RouteWidthComboBox"}, Net, Trimmed, kTrimmedComment, 1, {NetSlot(kTyped)}, false},
    {2, 1, "Routing Topology", 3, 4, "RoutingTopologyListView", "RoutingTopologyNameEdit",
     "RoutingTopologyCommentEdit", {"RoutingTopologyRadioGroup"}, {"RouteTopologyComboBox"}, Net, Trimmed,
     kTrimmedComment, 1, {NetSlot(kTyped)}, false},
    {3, 1, "Routing Priority", 26, 27, "RoutePriorityListView", "RoutePriorityNameEdit", "RoutePriorityCommentEdit",
     {"RoutePriorityScopeRadioGroup"}, {"RoutePriorityComboBox"}, Net, Trimmed, kTrimmedComment, 1,
     {NetSlot(kTyped)}, false},
    {4, 1, "Routing Layer", 30, 31, "RouteLayerListView", "RouteLayerNameEdit", "RouteLayerCommentEdit",
     {"RouteLayerScopeRadioGroup"}, {"RouteLayerComboBox"}, Net, Trimmed, kTrimmedComment, 1,
     {NetSlot(kChosen)}, false},
    {5, 1, "Routing Corners", 28, 29, "RouteCornerListView", "RouteCornerNameEdit", "RouteCornerCommentEdit",
     {"RouteCornerScopeRadioGroup"}, {"RouteCornerComboBox"}, Net, Trimmed, kTrimmedComment, 1,
     {NetSlot(kTyped)}, false},
    {6, 1, "Routing Via", 33, 32, "RouteViaListView", "RouteViaNameEdit", "RouteViaCommentEdit",
     {"RouteViaScopeRadioGroup"}, {"RouteViaComboBox"}, Net, Trimmed, kTrimmedComment, 1, {NetSlot(kChosen)},
     false},
    {7, 1, "Fanout Control", 24, 25, "FanoutListView", "FanoutNameEdit", "FanoutCommentEdit",
     {"FanoutScopeRadioGroup"}, {"FanOutRadioComboBox"}, Component, Raw, kRawComment, 1,
     {ComponentSlot(kTyped)}, false},
    {8, 2, "Power Plane Connect Style", 18, 21, "PlaneConnectListView", "PlaneConnectNameEdit",
     "PlaneConnectCommentEdit", {"PlaneConnectScopeRadioGroup"}, {"PlaneConnectComboBox"}, Net, Trimmed,
     kTrimmedComment, 1, {NetSlot(kChosen)}, false},
    {9, 2, "Power Plane Clearance", 19, 22, "PlaneClearanceListView", "PlaneClearancenameEdit",
     "PlaneClearanceCommentEdit", {"PlaneClearanceScopeRadioGroup"}, {"PlaneClearanceComboBox"}, Net, Trimmed,
     kTrimmedComment, 1, {NetSlot(kChosen)}, false},
    {10, 2, "Polygon Connect Style", 20, 23, "PolygonConnectListView", "PolygonConnectNameEdit",
     "PolygonConnectCommentEdit", {"PolygonConnectScopeRadioGroup"}, {"PolygonConnectComboBox"}, NetOrComponent,
     Trimmed, kTrimmedComment, 1, {kBothSlot}, false},
    {11, 3, "SMD To Corner", 6, 9, "SMDCornerListView", "SMDCornerProNameEdit", "SMDCornerProComMentEdit",
     {"SMDCornerProScopeRadioGroup"}, {"SMDCornerComboBox"}, Component, Trimmed, kTrimmedComment, 1,
     {ComponentSlot(kTyped)}, false},
    {12, 3, "SMD To Plane", 7, 10, "SMDtoPlaneListView", "SMDtoPlaneNameEdit", "SMDtoPlaneCommentEdit",
     {"SMDtoPlaneScopeRadioGroup"}, {"SMDPlaneComboBox"}, None, Trimmed, kTrimmedComment, 1,
     {ComponentSlot(kTyped)}, false},
    {13, 3, "SMD To Neck Down", 8, 11, "SMDNeckDownListView", "SMDNeckDownNameEdit", "SMDNeckDownCommentEdit",
     {"SMDNeckDownScopeRadioGroup"}, {"SMDNeckDownComboBox"}, Component, Trimmed, kTrimmedComment, 1,
     {ComponentSlot(kTyped)}, false},
    {14, 4, "Solder Mask Expansion", 13, 15, "SolderMaskExpListView", "SolderMaskExpNameEdit",
     "SolderMaskExpCommenrEdit", {"SolderMaskExpScopeRadioGroup"}, {"SolderMaskExpComboBox"}, None, Trimmed,
     kTrimmedComment, 1, {ComponentSlot(kTyped)}, false},
    {15, 4, "Paste Mask Expansion", 14, 16, "PasteMaskExpListView", "PasteMaskExpNameEdit", "PasteMaskExpCommentEdit",
     {"PasteMaskExpScopeRadioGroup"}, {"PasteMaskExpComboBox"}, None, Trimmed, kTrimmedComment, 1,
     {ComponentSlot(kTyped)}, false},
    {16, 5, "Clearance", 34, 35, "ClearanceListView", "ClearanceNameEdit", "ClearanceCommentEdit",
     {"ClearanceFirstScopeRadioGroup", "ClearanceSecondScopeRadioGroup"},
     {"ClearanceFirstComboBox", "ClearanceSecondComboBox"}, None, Raw, kRawComment, 2,
     {kAnyNetSlot, kAnyNetSlot}, false},
    {17, 6, "Room Definition", 38, 39, "RoomDefinitionListView", "RoomDefinitionNameEdit", "RoomDefinitionCommentEdit",
     {"RoomDefinitionScopeRadioGroup"}, {"RoomDefinitionComboBox"}, None, Trimmed, kTrimmedComment, 1,
     {ComponentSlot(kTyped)}, false},
    {18, 6, "Component Clearance", 36, 37, "CompClearanceListView", "CompClearanceNameEdit",
     "CompClearanceCommentEdit", {"CompClearanceFirstScopeRadioGroup", "CompClearanceSecondScopeRadioGroup"},
     {"CompClearanceFirstComboBox", "CompClearanceSecondComboBox"}, None, Trimmed, kTrimmedComment, 2,
     {ComponentSlot(kChosen), ComponentSlot(kChosen)}, false},
    {19, 5, "ClearanceOutLine", 43, 45, "ClearanceToOutLineListView", "ClearanceToOutLineProNameEdit",
     "ClearanceToOutLineProCommentEdit", {"ClearanceToOutLineProRadioGroup1"}, {"ClearanceToOutLineProComboBox1"}, None,
     Trimmed, kTrimmedComment, 1, {kAnyNetSlot}, false},
    {20, 6, "ComponentClearanceToOutLine", 44, 46, "CompClearanceToOutLineListView",
     "CompClearanceToOutLineProNameEdit", "CompClearanceToOutLineProCommentEdit",
     {"CompClearanceToOutLineProRadioGroup1"}, {"CompClearanceToOutLineProComboBox1"}, None, Trimmed,
     kTrimmedComment, 1, {ComponentSlot(kChosen)}, false},
    {21, 7, "Parallel Segment", 48, 54, "ParallelSegmentListView", "ParallelSegmentNameEdit",
     "ParallelSegmentCommentEdit", {"ParallelSegmentFirstObjectRadioGroup", "ParallelSegmentSecondObjectRadioGroup"},
     {"ParallelSegmentFirstScopeComboBox", "ParallelSegmentSecondScopeComboBox"}, None, Trimmed,
     kTrimmedComment, 2, {kAnyNetSlot, kAnyNetSlot}, false},
    {22, 7, "Length", 49, 55, "LengthListView", "LengthNameEdit", "LengthCommentEdit", {"LengthFirstObjhectRadioGroup"},
     {"LengthFirstObjectComboBox"}, None, Trimmed, kTrimmedComment, 1, {kHighSpeedNetSlot}, false},
    {23, 7, "Matched Nets Lengths", 50, 56, "MatchedNetsLengthListView", "MatchedLengthsNameEdit",
     "MatchedLengthsCommentEdit", {"MatchedLengthsFirstObjectRadioGroup"}, {"MatchedLengthsFirstScopeComboBox"}, None,
     Trimmed, kTrimmedComment, 1, {kHighSpeedNetSlot}, false},
    {24, 7, "Daisy Chain Stub Length", 51, 57, "DaisyChainStubLengthListView", "StubLengthNameEdit",
     "StubLengthCommentEdit", {"StubLengthFirstObjectRadioGroup"}, {"StubLengthFirstScopeComboBox"}, None, Trimmed,
     kTrimmedComment, 1, {kHighSpeedNetSlot}, false},
    {25, 7, "Vias Under SMD", 52, 58, "ViasUnderSMDListView", "ViasUnderSMDNameEdit", "ViasUnderSMDCommentEdit",
     {"ViasUnderSMDFirstObjectRadioGroup"}, {"ViasUnderSMDFirstScopeComboBox"}, None, Trimmed,
     kTrimmedComment, 1, {ComponentSlot(kChosen)}, false},
    {26, 7, "Maximum Via Count", 53, 59, "MaximumViaCountListView", "MaximumViaCountNameEdit",
     "MaximumViaCountCommentEdit", {"MaximumViaCountFristObjectRadioGroup"}, {"MaximumViaCountFirstScopeComboBox"},
     None, Trimmed, kTrimmedComment, 1, {kHighSpeedNetSlot}, false},
    {27, 7, "Shield", 61, 60, "RuleShieldListView", "RuleShieldNameEdit", "RuleShieldCommentEdit",
     {"RuleShieldFirstScopeRadioGroup", "RuleShieldScopeSecondRadioGroup"},
     {"RuleShieldFirstComboBox", "RuleShieldSecondComboBox"}, None, Trimmed, kTrimmedComment, 2,
     {kShieldFirstSlot, kShieldSecondSlot}, true},
    {28, 7, "DifferentialPairs", 63, 62, "DifferentialPairsListView", "differentialPairsNameEdit",
     "differentialPairsCommentEdit", {"differentialPairsFirstScopeRadioGroup", "differentialPairsSecondScopeRadioGroup"},
     {"differentialPairsFirstScopeComboBox", "differentialPairsSecondComboBox"}, None, RawCaseless,
     kRawComment, 2, {kPairNetSlot, kPairNetSlot}, false},
    {29, 6, "Permitted Layers", 64, 65, "PermittedLayersListView", "PermittedLayersNameEdit",
     "PermittedLayersCommentEdit", {"PermittedLayersScopeRadioGroup"}, {"PermittedLayersComboBox"}, None, Trimmed,
     kTrimmedComment, 1, {ComponentSlot(kTyped)}, false},
    {30, 6, "Component Orientations", 66, 67, "ComponentOrientationsListView", "CompOrientationsNameEdit",
     "CompOrientationsCommentEdit", {"CompOrientationsScopeRadioGroup"}, {"CompOrientationsComboBox"}, None, Trimmed,
     kTrimmedComment, 1, {ComponentSlot(kTyped)}, false},
};

// Membership is stated twice, here and in each kind's Category field. Moving a kind to another
// category means changing both, or the lists and the caption lookup will disagree.
constexpr std::uint8_t kRoutingKinds[] = {1, 2, 3, 4, 5, 6, 7};
constexpr std::uint8_t kPlaneKinds[] = {8, 9, 10};
constexpr std::uint8_t kSMTKinds[] = {11, 12, 13};
constexpr std::uint8_t kMaskKinds[] = {14, 15};
// Numbers within a category need not be consecutive: 17 and 18 between these two belong to
// Placement.
constexpr std::uint8_t kElectricalKinds[] = {16, 19};
constexpr std::uint8_t kPlacementKinds[] = {17, 18, 20, 29, 30};
// Same kinds as kPlacementKinds, but the tree shows 30 before 29. A kind added to one array must
// be added to the other as well.
constexpr std::uint8_t kPlacementTree[] = {17, 18, 20, 30, 29};
constexpr std::uint8_t kHighSpeedKinds[] = {21, 22, 23, 24, 25, 26, 27, 28};

// The tree's order of the categories. New Rule on "High Speed" adds its first kind
// as every other category does.
constexpr TRuleCategoryDesc kCategories[] = {
    {1, "Routing", 0, "RoutingListView", kRoutingKinds, kRoutingKinds, 1},
    {2, "Plane", 17, "PlaneListView", kPlaneKinds, kPlaneKinds, 8},
    {3, "SMT", 5, "SMTListView", kSMTKinds, kSMTKinds, 11},
    {4, "Mask", 12, "MaskListView", kMaskKinds, kMaskKinds, 14},
    {5, "Electrical", 41, "ElectricalListView", kElectricalKinds, kElectricalKinds, 16},
    {6, "Placement", 42, "PlacementListView", kPlacementKinds, kPlacementTree, 17},
    {7, "High Speed", 47, "HighSpeedListView", kHighSpeedKinds, kHighSpeedKinds, 21},
};

// Not grouped strictly by category: 19 is Electrical but stands between the Placement kinds 18 and
// 20. The array size is deduced, so the compiler won't notice a kind left out.
constexpr std::uint8_t kAllRulesOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                           16, 17, 18, 19, 20, 29, 30, 21, 22, 23, 24, 25, 26, 27, 28};

std::string_view CategoryCaptionOf(std::uint8_t code) {
  for (const TRuleCategoryDesc& category : kCategories) {
    if (category.Code == code) return category.Caption;
  }
  // An unknown code gives an empty caption. The codes in kKinds all lie in 1..7, so its rows don't
  // reach this.
  return {};
}

}  // namespace

const TRuleKindDesc* RuleKindDesc(std::int32_t number) {
  // Both bounds are tested before indexing, as 0 would read before the table and 31 past its end.
  // 30 gives kKinds[29].
  return number >= 1 && number <= kRuleKindCount ? &kKinds[number - 1] : nullptr;
}

const TRuleKindDesc* RuleKindByTreeCaption(std::string_view category, std::string_view caption) {
  for (const TRuleKindDesc& kind : kKinds) {
    // Both captions must match exactly, letter case included. "Routing" with "Width" gives kind 1,
    // while "Plane" with "Width" gives nullptr, because kind 1 has category code 1. The arguments
    // have the same type, so a swapped call compiles and finds nothing.
    if (kind.TreeCaption == caption && CategoryCaptionOf(kind.Category) == category) return &kind;
  }
  return nullptr;
}

const TRuleKindDesc* RuleKindByTypeText(std::string_view typeText) {
  for (const TRuleKindDesc& kind : kKinds) {
    // The text compared comes from the rule model, not from TreeCaption, so the two may differ for
    // a kind. The result is dereferenced unchecked: RuleKindInfo must have an entry for each
    // Number in kKinds.
    if (RuleKindInfo(kind.Number)->KindText == typeText) return &kind;
  }
  return nullptr;
}

const TRuleKindDesc* RuleKindByListPage(std::int32_t page) {
  for (const TRuleKindDesc& kind : kKinds) {
    // List, property, category and all-rules pages together use each index 0..67 once, so the
    // first match is the only one. Page 33 gives kind 6, but its property page 32 gives nullptr
    // here, as do category page 0 and kAllRulesPage.
    if (kind.ListPage == page) return &kind;
  }
  return nullptr;
}

const TRuleKindDesc* RuleKindByPropertyPage(std::int32_t page) {
  for (const TRuleKindDesc& kind : kKinds) {
    // The property page can't be computed as the list page plus one: kind 1 has 1 and 2, but kind
    // 27 has 61 and 60. Hence the search, which gives kind 27 for 60 and nullptr for 61.
    if (kind.PropertyPage == page) return &kind;
  }
  return nullptr;
}

std::span<const TRuleCategoryDesc> RuleCategories() { return kCategories; }

const TRuleCategoryDesc* RuleCategoryByCaption(std::string_view caption) {
  for (const TRuleCategoryDesc& category : kCategories) {
    // An exact comparison. The root caption "Design Rules" is no category and gives nullptr.
    if (category.Caption == caption) return &category;
  }
  return nullptr;
}

const TRuleCategoryDesc* RuleCategoryByCode(std::int32_t code) {
  for (const TRuleCategoryDesc& category : kCategories) {
    // Searching by Code rather than indexing lets kCategories be reordered for the tree without
    // breaking this lookup. Codes 0 and 8 give nullptr.
    if (category.Code == code) return &category;
  }
  return nullptr;
}

std::span<const std::uint8_t> AllRulesOrder() { return kAllRulesOrder; }

}  // namespace board
