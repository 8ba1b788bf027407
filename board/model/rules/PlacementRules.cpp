/*
 * Describes the placement rule kinds to the shared rule frame. For each class, a Fields table
 * names the stored members in record order, and Kind joins that table to the kind's numbers, texts
 * and tags. The constructor hands Kind to the frame, which takes the default name, comment and
 * scopes from it and later walks Fields to copy, read and write a rule. Reordering a table
 * therefore changes the stored layout for reading and writing alike.
 */
#include "board/model/rules/PlacementRules.h"

#include "board/model/rules/RuleFieldTable.h"

namespace board {

using namespace rulefields;

// Record order differs from declaration order: the clearance is stored before the corners although
// the class declares it last. Without the texts the entries take 1 + 1 + 1 + 1 + 4 + 8 + 8 + 1 =
// 25 bytes.
const TRuleField TRoomDefinition::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    Byte(&TRoomDefinition::RoomLocked),
    Byte(&TRoomDefinition::ComponentsLocked),
    Int32(&TRoomDefinition::RoomClearance),
    Point(&TRoomDefinition::FirstCorner),
    Point(&TRoomDefinition::SecondCorner),
    TextFields,
    AddedRuleByte,
};
// A room keeps components: its scope is resolved as a component scope.
const TRuleKindInfo TRoomDefinition::Kind = MakeKind<TRoomDefinition>(
    {.Number = 17, .Category = 6, .RuleKind = 1, .KindText = "Room Definition", .DefaultName = "Room Definition",
     .ScopeCount = 1, .Family = TScopeFamily::Components, .OpenTag = 0x8B, .Writable = true},
    Fields, kScopeAllComponents);
TRoomDefinition::TRoomDefinition() : TWritableRule(Kind) {}

// The two ScopeKind entries must agree with ScopeCount 2 in Kind, because the texts entry handles
// as many scope names as ScopeCount says.
const TRuleField TCompClearance::Fields[] = {
    EnabledByte, ScopeKind(0), ScopeKind(1), Int32(&TCompClearance::Gap), TextFields, AddedRuleByte,
};
const TRuleKindInfo TCompClearance::Kind = MakeKind<TCompClearance>(
    {.Number = 18, .Category = 6, .RuleKind = 2, .KindText = "Component Clearance", .DefaultName = "CompClearance",
     .ScopeCount = 2, .Family = TScopeFamily::Components, .OpenTag = 0x8D, .Writable = true},
    Fields, kScopeAllComponents);
TCompClearance::TCompClearance() : TWritableRule(Kind) {}

const TRuleField TCompClearanceToOutLine::Fields[] = {
    EnabledByte, ScopeKind(0), Int32(&TCompClearanceToOutLine::MinClearance), TextFields, AddedRuleByte,
};
// MakeKind derives the closing tag as OpenTag + 1, here 0x8A. Writable is not given and so stays
// false.
const TRuleKindInfo TCompClearanceToOutLine::Kind = MakeKind<TCompClearanceToOutLine>(
    {.Number = 20, .Category = 6, .RuleKind = 3, .KindText = "CompClearanceToOutLine",
     .DefaultName = "CompClearanceToOutLine", .ScopeCount = 1, .Family = TScopeFamily::Components, .OpenTag = 0x89},
    Fields, kScopeAllComponents);
TCompClearanceToOutLine::TCompClearanceToOutLine() : TShortTextRule(Kind) {}

const TRuleField TPermittedLayers::Fields[] = {
    EnabledByte,   ScopeKind(0), Byte(&TPermittedLayers::TopAllowed), Byte(&TPermittedLayers::BottomAllowed),
    AddedRuleByte, TextFields,
};
// LongTextType is given in place of OpenTag, so MakeKind leaves both tags 0 and makes "Comment"
// the default comment.
const TRuleKindInfo TPermittedLayers::Kind = MakeKind<TPermittedLayers>(
    {.Number = 29, .Category = 6, .RuleKind = 1, .KindText = "Permitted Layers", .DefaultName = "Permitted Layers",
     .ScopeCount = 1, .Family = TScopeFamily::None, .LongTextType = 9},
    Fields, kScopeAllComponents);
TPermittedLayers::TPermittedLayers() : TLongTextRule(Kind) {}

// Nine angle flags with the enabled, scope and added-rule bytes make 12 bytes ahead of the texts.
// The texts come last, so a body that ends early can leave their defaults standing.
const TRuleField TCompOrientations::Fields[] = {
    EnabledByte,
    ScopeKind(0),
    Byte(&TCompOrientations::Allow0),
    Byte(&TCompOrientations::Allow90),
    Byte(&TCompOrientations::Allow180),
    Byte(&TCompOrientations::Allow270),
    Byte(&TCompOrientations::Allow45),
    Byte(&TCompOrientations::Allow135),
    Byte(&TCompOrientations::Allow225),
    Byte(&TCompOrientations::Allow315),
    Byte(&TCompOrientations::AllowAny),
    AddedRuleByte,
    TextFields,
};
const TRuleKindInfo TCompOrientations::Kind = MakeKind<TCompOrientations>(
    {.Number = 30, .Category = 6, .RuleKind = 1, .KindText = "Component Orientations",
     .DefaultName = "Component Orientations", .ScopeCount = 1, .Family = TScopeFamily::None, .LongTextType = 10},
    Fields, kScopeAllComponents);
TCompOrientations::TCompOrientations() : TLongTextRule(Kind) {}

}  // namespace board
