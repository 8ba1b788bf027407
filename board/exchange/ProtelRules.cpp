// The Protel design-rule records: the one-rule-per-record form (DXPRule) and the
// older form (Rule), in which a run of records of one kind and one name makes one
// rule. Every rule read is stored beside the built-in default of its kind; no
// default rule is changed here.
#include <cstdint>
#include <string>
#include <string_view>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Reads a design-rule record into a rule object and adds it to the rule set of the board. Both
// record forms first search the line for its kind, rewind Cursor, look the kind up in kRuleKinds
// and let ReadRuleKind create and fill the rule. Common fields are handled there, and the rest go
// to the key reader of the table entry. Scopes are resolved to nets, components or classes after
// the last field, falling back to all nets or all components. ReadDXPRuleRecord then adds one rule
// per record, while ReadRuleRecord may fold the scopes into the last rule of that kind.
enum class TFamily : std::uint8_t { Nets, Components };

// The outcome of one kind-specific key: not the kind's key, applied, or a value
// that does not convert (the record is dropped).
enum class TKeyResult : std::uint8_t { Unknown, Applied, Failed };

using TKeyReader = TKeyResult (*)(TRuleFrame& rule, const TKeyValue& field);

// One row ties a kind's text to the object created for it and the reader of its own keys. Kind and
// Keys must agree, since each reader casts the frame to a fixed rule class without a check.
struct TRuleKindEntry {
  std::string_view Text;     // the "RULEKIND" value
  std::int32_t Kind;         // the rule set's kind number; 0: recognised, passed over
  // Decides which scope words are understood and whether the scopes are looked up among nets or
  // components.
  TFamily Family;
  bool CaselessInRuleForm;   // the older form compares the kind with letter case for the first kinds
  // Null for a kind that is passed over and for the room, whose reader takes an extra argument and
  // is called by name.
  TKeyReader Keys;
};

// Pairs a word of the file with the code a rule stores for it. The tables need not be sorted,
// because WordCode tries the entries in turn.
struct TWord {
  std::string_view Text;
  std::uint8_t Code;
};

// The code of a listed word (compared without regard to case); false when the
// value matches none, which leaves the field as it is.
template <std::size_t N>
bool WordCode(const TWord (&words)[N], std::string_view value, std::uint8_t& code) {
  for (const TWord& word : words) {
    if (platform::SameText(word.Text, value)) {
      code = word.Code;
      return true;
    }
  }
  return false;
}

// Compares a key without regard to letter case; the readers use it for most of their keys.
bool Is(const TKeyValue& field, std::string_view key) { return platform::SameText(field.Key, key); }

// A length key: the value in 1/10000 mil, truncated.
template <class Rule>
TKeyResult Length(const TKeyValue& field, Rule& rule, void (Rule::*set)(std::int32_t)) {
  // The setter is reached only after a successful conversion, so a bad value never leaves a
  // half-set field; Failed makes ReadRuleKind drop the record.
  std::int32_t length = 0;
  if (!TReadPCBStream::ParseBoardLength(field.Value, length)) return TKeyResult::Failed;
  (rule.*set)(length);
  return TKeyResult::Applied;
}

// Same handling for the range object inside a width rule, which is not a rule itself.
TKeyResult Length(const TKeyValue& field, TDataRangeSet& range, void (TDataRangeSet::*set)(std::int32_t)) {
  std::int32_t length = 0;
  if (!TReadPCBStream::ParseBoardLength(field.Value, length)) return TKeyResult::Failed;
  (range.*set)(length);
  return TKeyResult::Applied;
}

template <class Rule>
TKeyResult Integer(const TKeyValue& field, Rule& rule, void (Rule::*set)(std::int32_t)) {
  // For plain counts, ranks and distances without a unit. As with lengths, text that does not
  // convert fails the record.
  std::int32_t number = 0;
  if (!TReadPCBStream::ParseInteger(field.Value, number)) return TKeyResult::Failed;
  (rule.*set)(number);
  return TKeyResult::Applied;
}

// An unlisted word still counts as Applied: the key was recognised, the rule keeps its default,
// and the record survives. This is milder than the treatment of bad numbers.
template <class Rule, std::size_t N>
TKeyResult Word(const TKeyValue& field, Rule& rule, void (Rule::*set)(std::uint8_t), const TWord (&words)[N]) {
  std::uint8_t code = 0;
  if (WordCode(words, field.Value, code)) (rule.*set)(code);
  return TKeyResult::Applied;
}

TKeyResult WidthKeys(TRuleFrame& frame, const TKeyValue& field) {
  // The limits live in a range object owned by the width rule, so the setters named here belong to
  // the range and not to the rule.
  TDataRangeSet& range = *static_cast<TRouteWidth&>(frame).GetWidthRange();
  if (Is(field, "MINLIMIT")) return Length(field, range, &TDataRangeSet::SetMinimum);
  if (Is(field, "MAXLIMIT")) return Length(field, range, &TDataRangeSet::SetMaximum);
  if (Is(field, "PREFEREDWIDTH")) return Length(field, range, &TDataRangeSet::SetPreferred);
  return TKeyResult::Unknown;
}

// The codes start at 1, so an unlisted topology cannot be mistaken for one of them; it leaves the
// setting as it was.
TKeyResult TopologyKeys(TRuleFrame& frame, const TKeyValue& field) {
  static const TWord kTopologies[] = {{"Horizontal", 1},      {"Vertical", 2},       {"Daisy_Simple", 3},
                                      {"Daisy_MidDriven", 4}, {"Daisy_Balanced", 5}, {"Starburst", 6}};
  auto& rule = static_cast<TRouteTopology&>(frame);
  if (Is(field, "TOPOLOGY")) return Word(field, rule, &TRouteTopology::SetTopology, kTopologies);
  return TKeyResult::Unknown;
}

TKeyResult PriorityKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TRoutePriority&>(frame);
  if (Is(field, "ROUTINGPRIORITY")) return Integer(field, rule, &TRoutePriority::SetRoutingPriority);
  return TKeyResult::Unknown;
}

// The mid-layer number n of "MID LAYER n" (1..30) after the head; 0 otherwise.
std::int32_t MidLayerNumber(std::string_view digits) {
  // At most two digits can name a layer up to 30, so longer text is turned away before conversion.
  if (digits.empty() || digits.size() > 2) return 0;
  for (const char c : digits) {
    // Accepts bare digits alone, which keeps signs, blanks and suffixes such as "3_V5" from being
    // read as a number.
    if (c < '0' || c > '9') return 0;
  }
  std::int32_t number = 0;
  if (!platform::TryStrToInt(digits, number)) return 0;
  // The result 0 means no layer, and LayerKeys tests for it before adding anything: "30" gives 30,
  // while "0" and "31" give 0.
  return number >= 1 && number <= 30 ? number : 0;
}

// Each layer has a key of its own, and the value says whether it takes part. Names without a
// suffix count as used unless the value is "Not Used"; names ending in "_V5" need the value TRUE.
// Layers are added one by one, which is why ReadRuleKind empties the list beforehand.
TKeyResult LayerKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TRouteLayer&>(frame);
  constexpr std::string_view kMid = "MID LAYER ";
  constexpr std::string_view kV5 = "_V5";
  const std::string_view key = field.Key;
  const bool used = !platform::SameText(field.Value, "Not Used");
  const bool on = platform::SameText(field.Value, "TRUE");
  std::uint32_t code = 0;
  bool add = false;
  if (platform::SameText(key, "TOP LAYER")) {
    // Top is code 1 and bottom code 48, with the mid layers between them.
    code = 1, add = used;
  } else if (platform::SameText(key, "BOTTOM LAYER")) {
    code = 48, add = used;
  } else if (key == "TOP LAYER_V5") {
    code = 1, add = on;
  } else if (key == "BOTTOM LAYER_V5") {
    code = 48, add = on;
  } else if (key.size() > kMid.size() + kV5.size() && key.substr(0, kMid.size()) == kMid &&
             key.substr(key.size() - kV5.size()) == kV5) {
    // The "_V5" names compare with letter case.
    const std::int32_t n = MidLayerNumber(key.substr(kMid.size(), key.size() - kMid.size() - kV5.size()));
    // Mid layers follow the top, so the code is one above the number: "MID LAYER 3_V5" gives 4.
    // This branch must come before the plain one, which would see "3_V5" as the number, get 0 and
    // add nothing.
    code = static_cast<std::uint32_t>(n + 1), add = n > 0 && on;
  } else if (key.size() > kMid.size() && platform::SameText(key.substr(0, kMid.size()), kMid)) {
    // For a number out of range n is 0 and the code would be that of the top layer; the test n > 0
    // keeps it from being added.
    const std::int32_t n = MidLayerNumber(key.substr(kMid.size()));
    code = static_cast<std::uint32_t>(n + 1), add = n > 0 && used;
  } else {
    return TKeyResult::Unknown;
  }
  if (add) rule.AddLayer(code);
  // A recognised layer that is not in use also ends here, as it is a valid entry and not an
  // unknown key.
  return TKeyResult::Applied;
}

TKeyResult CornerKeys(TRuleFrame& frame, const TKeyValue& field) {
  static const TWord kStyles[] = {{"45-Degree", 1}, {"Round", 2}};
  auto& rule = static_cast<TRouteCorner&>(frame);
  // The style is a word and the two setbacks are lengths, so an unlisted style is forgiven while a
  // bad setback drops the rule.
  if (Is(field, "CORNERSTYLE")) return Word(field, rule, &TRouteCorner::SetCornerStyle, kStyles);
  if (Is(field, "MINSETBACK")) return Length(field, rule, &TRouteCorner::SetMinSetback);
  if (Is(field, "MAXSETBACK")) return Length(field, rule, &TRouteCorner::SetMaxSetback);
  return TKeyResult::Unknown;
}

// Each of the four keys has its own word list, because the same code means different things in
// each: 0 is "Auto" as a style, "Disable" as a direction and "Out" as a BGA direction.
TKeyResult FanoutKeys(TRuleFrame& frame, const TKeyValue& field) {
  static const TWord kStyles[] = {{"Auto", 0}, {"Rows", 1}, {"Staggered", 2}, {"BGA", 3}, {"UnderPads", 4}};
  static const TWord kDirections[] = {{"Disable", 0},   {"InOnly", 1},    {"OutOnly", 2},
                                      {"InThenOut", 3}, {"OutThenIn", 4}, {"Alternating", 5}};
  static const TWord kBgaDirections[] = {{"Out", 0}, {"NE", 1}, {"SE", 2}, {"SW", 3}, {"NW", 4}, {"In", 5}};
  static const TWord kBgaModes[] = {{"Closest", 0}, {"Centered", 1}};
  auto& rule = static_cast<TFanout&>(frame);
  if (Is(field, "FANOUTSTYLE")) return Word(field, rule, &TFanout::SetStyle, kStyles);
  if (Is(field, "FANOUTDIRECTION")) return Word(field, rule, &TFanout::SetDirection, kDirections);
  if (Is(field, "BGADIR")) return Word(field, rule, &TFanout::SetBgaDirection, kBgaDirections);
  if (Is(field, "BGAVIAMODE")) return Word(field, rule, &TFanout::SetBgaViaMode, kBgaModes);
  return TKeyResult::Unknown;
}

// Shared by the plane and polygon connections, so a change of code here affects both rule classes.
const TWord kConnectStyles[] = {{"Relief", 0}, {"Direct", 1}, {"NoConnect", 2}};

// The number of relief conductors keeps the low 8 bits of the integer.
template <class Rule>
TKeyResult ReliefEntries(const TKeyValue& field, Rule& rule) {
  std::int32_t number = 0;
  if (!TReadPCBStream::ParseInteger(field.Value, number)) return TKeyResult::Failed;
  // The cast to unsigned makes the cut well defined for negative input too: 4 stays 4, 260 becomes
  // 4 and -1 becomes 255.
  rule.SetConductorCount(static_cast<std::uint8_t>(static_cast<std::uint32_t>(number) & 0xFFu));
  return TKeyResult::Applied;
}

// The style key here is PLANECONNECTSTYLE, whereas the polygon rule uses CONNECTSTYLE; the two
// share their words and the reader for the number of conductors.
TKeyResult PlaneConnectKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TPlaneConnect&>(frame);
  if (Is(field, "PLANECONNECTSTYLE")) return Word(field, rule, &TPlaneConnect::SetConnectStyle, kConnectStyles);
  if (Is(field, "RELIEFENTRIES")) return ReliefEntries(field, rule);
  if (Is(field, "RELIEFCONDUCTORWIDTH")) return Length(field, rule, &TPlaneConnect::SetConductorWidth);
  if (Is(field, "RELIEFAIRGAP")) return Length(field, rule, &TPlaneConnect::SetAirGap);
  if (Is(field, "RELIEFEXPANSION")) return Length(field, rule, &TPlaneConnect::SetExpansion);
  return TKeyResult::Unknown;
}

TKeyResult PlaneClearanceKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TPlaneClearance&>(frame);
  if (Is(field, "CLEARANCE")) return Length(field, rule, &TPlaneClearance::SetMinClearance);
  return TKeyResult::Unknown;
}

TKeyResult PolygonConnectKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TPolygonConnect&>(frame);
  if (Is(field, "CONNECTSTYLE")) return Word(field, rule, &TPolygonConnect::SetConnectStyle, kConnectStyles);
  if (Is(field, "RELIEFENTRIES")) return ReliefEntries(field, rule);
  if (Is(field, "RELIEFCONDUCTORWIDTH")) return Length(field, rule, &TPolygonConnect::SetConductorWidth);
  if (Is(field, "POLYGONRELIEFANGLE")) {
    // Compared exactly, with letter case: "90 Angle" gives 1 and other text gives 0, so this key
    // cannot fail the record.
    rule.SetReliefAngle(field.Value == "90 Angle" ? 1 : 0);
    return TKeyResult::Applied;
  }
  return TKeyResult::Unknown;
}

// The SMD distances are written in board units, without a unit text.
template <class Rule>
TKeyResult DistanceKeys(TRuleFrame& frame, const TKeyValue& field) {
  // Works for each rule class that has SetDistance; the table creates one version for the corner
  // distance and one for the plane distance.
  auto& rule = static_cast<Rule&>(frame);
  if (Is(field, "DISTANCE")) return Integer(field, rule, &Rule::SetDistance);
  return TKeyResult::Unknown;
}

TKeyResult NeckDownKeys(TRuleFrame& frame, const TKeyValue& field) {
  if (!Is(field, "PERCENT")) return TKeyResult::Unknown;
  double percent = 0;
  if (!TReadPCBStream::ParseReal(field.Value, percent)) return TKeyResult::Failed;
  // The file gives a percentage and the rule stores a fraction: 50 becomes 0.5.
  static_cast<TSMDNeckDown&>(frame).SetNeckDown(percent / 100);
  return TKeyResult::Applied;
}

// One reader for the solder mask and paste mask rules, which differ only in their class. A
// negative expansion is not turned away here.
template <class Rule>
TKeyResult ExpansionKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<Rule&>(frame);
  if (Is(field, "EXPANSION")) return Length(field, rule, &Rule::SetExpansion);
  return TKeyResult::Unknown;
}

// Serves the net clearance and the component clearance, both of which name their distance GAP.
template <class Rule>
TKeyResult GapKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<Rule&>(frame);
  if (Is(field, "GAP")) return Length(field, rule, &Rule::SetGap);
  return TKeyResult::Unknown;
}

// A room corner coordinate: a real rounded to the nearest integer, halves to
// even, in board units as written.
TKeyResult RoomCoordinate(const TKeyValue& field, std::int32_t& target) {
  double value = 0;
  if (!TReadPCBStream::ParseReal(field.Value, value)) return TKeyResult::Failed;
  // Rounding comes before the clamp, so 2.5 gives 2 and 3.5 gives 4, while a number beyond 32 bits
  // ends at the nearest limit instead of wrapping round.
  target = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(value)));
  return TKeyResult::Applied;
}

// The corners are gathered while the record is read and written after it; a
// corner coordinate the record lacks keeps the class default.
struct TRoomCorners {
  // Starts as the rule's own first corner, so that a record giving only REGION_X1 still has a
  // usable Y.
  TPoint First;
  TPoint Second;
};

// Takes the corners as a third argument, which does not fit TKeyReader; for this reason
// ReadRuleKind calls it directly and the table has no reader for the room.
TKeyResult RoomKeys(TRuleFrame& frame, const TKeyValue& field, TRoomCorners& corners) {
  auto& rule = static_cast<TRoomDefinition&>(frame);
  if (Is(field, "LOCKED")) {
    rule.SetRoomLocked(platform::SameText(field.Value, "True") ? 1 : 0);
    return TKeyResult::Applied;
  }
  // The lock of the components in the room comes from the field without a key.
  if (field.Key.empty()) {
    rule.SetComponentsLocked(platform::SameText(field.Value, "True") ? 1 : 0);
    return TKeyResult::Applied;
  }
  // The four coordinates arrive as separate fields, and each call writes one half of a corner. The
  // rule itself gets both corners after the loop.
  if (Is(field, "REGION_X1")) return RoomCoordinate(field, corners.First.X);
  if (Is(field, "REGION_Y1")) return RoomCoordinate(field, corners.First.Y);
  if (Is(field, "REGION_X2")) return RoomCoordinate(field, corners.Second.X);
  if (Is(field, "REGION_Y2")) return RoomCoordinate(field, corners.Second.Y);
  return TKeyResult::Unknown;
}

TKeyResult ParallelKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TPCBParallelSegMent&>(frame);
  if (Is(field, "GAP")) return Length(field, rule, &TPCBParallelSegMent::SetGap);
  if (Is(field, "LIMIT")) return Length(field, rule, &TPCBParallelSegMent::SetParallelLimit);
  if (Is(field, "LAYERKIND")) {
    // "SameLayer", compared with letter case, gives 0; other text gives 1.
    rule.SetLayerChecking(field.Value == "SameLayer" ? 0 : 1);
    return TKeyResult::Applied;
  }
  return TKeyResult::Unknown;
}

// The same two limit names as in the width rule, but here they are lengths of a route, stored in
// the rule itself.
TKeyResult LengthKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TPcbRuleLength&>(frame);
  if (Is(field, "MINLIMIT")) return Length(field, rule, &TPcbRuleLength::SetMinLength);
  if (Is(field, "MAXLIMIT")) return Length(field, rule, &TPcbRuleLength::SetMaxLength);
  return TKeyResult::Unknown;
}

TKeyResult MatchedKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TPCBMatchedLengths&>(frame);
  if (Is(field, "TOLERANCE")) return Length(field, rule, &TPCBMatchedLengths::SetTolerance);
  if (Is(field, "AMPLITUDE")) return Length(field, rule, &TPCBMatchedLengths::SetAmplitude);
  if (Is(field, "GAP")) return Length(field, rule, &TPCBMatchedLengths::SetGap);
  if (Is(field, "STYLE")) {
    // The third code collects whatever is neither "90-Degree" nor "45-Degree", so an unknown style
    // changes the setting to 3 instead of keeping the default, as the word lists do.
    rule.SetStyle(field.Value == "90-Degree" ? 1 : field.Value == "45-Degree" ? 2 : 3);
    return TKeyResult::Applied;
  }
  return TKeyResult::Unknown;
}

// LIMIT is a length here; for the via count below, the same key is a plain number.
TKeyResult StubKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TPcbStubLength&>(frame);
  if (Is(field, "LIMIT")) return Length(field, rule, &TPcbStubLength::SetMaxStubLength);
  return TKeyResult::Unknown;
}

TKeyResult ViasUnderSmdKeys(TRuleFrame& frame, const TKeyValue& field) {
  if (!Is(field, "ALLOWED")) return TKeyResult::Unknown;
  // Writes the member directly, and only FALSE forbids the vias; other text, including an empty
  // value, allows them.
  static_cast<TPcbViasUnderSmd&>(frame).ViasAllowed = platform::SameText(field.Value, "FALSE") ? 0 : 1;
  return TKeyResult::Applied;
}

TKeyResult ViaCountKeys(TRuleFrame& frame, const TKeyValue& field) {
  auto& rule = static_cast<TPcbMaximumViaCount&>(frame);
  // Read as an integer, since it counts vias; a value carrying a length unit is not expected here.
  if (Is(field, "LIMIT")) return Integer(field, rule, &TPcbMaximumViaCount::SetMaxViaCount);
  return TKeyResult::Unknown;
}

// Named because the room needs its own path at several points: the key reader, the corners, the
// scope fallback and the check for an existing rule.
constexpr std::int32_t kRoomKind = 17;
// Named for the one kind whose component class scope may refer to class 0.
constexpr std::int32_t kSMDToPlaneKind = 12;

// In the order the older form compares them: the kinds up to ComponentClearance
// with letter case, the rest without.
const TRuleKindEntry kRuleKinds[] = {
    {"Width", 1, TFamily::Nets, false, WidthKeys},
    {"RoutingTopology", 2, TFamily::Nets, false, TopologyKeys},
    {"RoutingPriority", 3, TFamily::Nets, false, PriorityKeys},
    {"RoutingLayers", 4, TFamily::Nets, false, LayerKeys},
    {"RoutingCorners", 5, TFamily::Nets, false, CornerKeys},
    {"RoutingVias", 0, TFamily::Nets, false, nullptr},
    {"FanoutControl", 7, TFamily::Components, false, FanoutKeys},
    {"PlaneConnect", 8, TFamily::Nets, false, PlaneConnectKeys},
    {"PlaneClearance", 9, TFamily::Nets, false, PlaneClearanceKeys},
    {"PolygonConnect", 10, TFamily::Nets, false, PolygonConnectKeys},
    {"SMDToCorner", 11, TFamily::Components, false, DistanceKeys<TSMDtoCorner>},
    {"SMDToPlane", 12, TFamily::Components, false, DistanceKeys<TSMDtoPlane>},
    {"SMDNeckDown", 13, TFamily::Components, false, NeckDownKeys},
    {"SolderMaskExpansion", 14, TFamily::Components, false, ExpansionKeys<TSolderMaskExp>},
    {"PasteMaskExpansion", 15, TFamily::Components, false, ExpansionKeys<TPasteMaskExp>},
    {"Clearance", 16, TFamily::Nets, false, GapKeys<TClearance>},
    {"RoomDefinition", kRoomKind, TFamily::Nets, false, nullptr},
    {"ComponentClearance", 18, TFamily::Components, false, GapKeys<TCompClearance>},
    {"ParallelSegment", 21, TFamily::Nets, true, ParallelKeys},
    {"Length", 22, TFamily::Nets, true, LengthKeys},
    {"MatchedLengths", 23, TFamily::Nets, true, MatchedKeys},
    {"StubLength", 24, TFamily::Nets, true, StubKeys},
    {"ViasUnderSMD", 25, TFamily::Nets, true, ViasUnderSmdKeys},
    {"MaximumViaCount", 26, TFamily::Nets, true, ViaCountKeys},
};

const TRuleKindEntry* FindKindEntry(std::string_view kind, bool ruleForm) {
  for (const TRuleKindEntry& entry : kRuleKinds) {
    // The newer form ignores letter case throughout. In the older form "width" does not match
    // "Width", while "length" does match "Length".
    const bool caseless = !ruleForm || entry.CaselessInRuleForm;
    // The search ends at the first match. RoutingVias has kind 0 and gives null like an unknown
    // kind, so both callers skip its record.
    if (caseless ? platform::SameText(kind, entry.Text) : kind == entry.Text) return entry.Kind != 0 ? &entry : nullptr;
  }
  return nullptr;
}

// The scope kind a "SCOPEn_0_KIND" value names within the family; false leaves
// the kind as it is.
bool ScopeKindCode(TFamily family, std::string_view value, std::uint8_t& kind) {
  // Words of the other family are not accepted: "Component" in a net rule returns false, and the
  // scope keeps the kind it was created with.
  if (family == TFamily::Nets) {
    if (platform::SameText(value, "Net")) return kind = kScopeNet, true;
    if (platform::SameText(value, "NetClass")) return kind = kScopeNetClass, true;
  } else {
    if (platform::SameText(value, "Component")) return kind = kScopeComponent, true;
    if (platform::SameText(value, "ComponentClass")) return kind = kScopeComponentClass, true;
  }
  return false;
}

// Turns the name read from the file into an ID. A net or class that cannot be found widens the
// scope to all nets, so the rule stays in force instead of pointing at nothing. The nets must
// therefore be in the database before the rules are read.
void ResolveNetScope(TBrevanDatabase& db, TRuteObject& scope) {
  TNetSystem& nets = db.GetNetSystem();
  const TNetClass* all = nets.AllNets();
  if (scope.GetKind() == kScopeNet && all != nullptr) {
    if (const TSingleNet* net = all->FindNetByName(scope.GetName())) {
      scope.SetNetId(net->GetNetID());
      return;
    }
  }
  if (scope.GetKind() == kScopeNetClass) {
    const TNetClass* found = nets.FindClassByName(scope.GetName());
    // Class 0 is not accepted as a named class; a scope that names it takes the fallback below,
    // which sets class ID 0 together with the matching kind.
    if (found != nullptr && found->GetID() != 0) {
      scope.SetNetClassId(found->GetID());
      return;
    }
  }
  // Kind, name and class ID are changed together, so that no part of the failed name stays behind.
  // The constant name is used only when the class of all nets is absent.
  scope.SetKind(kScopeAllNets);
  scope.SetName(all != nullptr ? std::string_view(all->GetName()) : kAllNetsName);
  scope.SetNetClassId(0);
}

// The counterpart of the fallback for nets, kept as a function because ReadRuleKind also uses it
// for rooms.
void SetAllComponents(TBrevanDatabase& db, TRuteObject& scope) {
  const TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  scope.SetKind(kScopeAllComponents);
  scope.SetName(all != nullptr ? std::string_view(all->GetName()) : kAllComponentsName);
  scope.SetCompClassId(0);
}

// Works like ResolveNetScope, with designators in place of net names. The extra flag lets class 0
// count as found, which ReadRuleKind allows for SMDToPlane alone.
void ResolveComponentScope(TBrevanDatabase& db, TRuteObject& scope, bool classZeroAllowed) {
  TComponentSystem& components = db.GetComponentSystem();
  const TPCBComponentClass* all = components.AllComponents();
  if (scope.GetKind() == kScopeComponent && all != nullptr) {
    if (const TPCBComponent* component = all->FindComponentByDesignator(scope.GetName())) {
      scope.SetComponentId(component->GetID());
      return;
    }
  }
  if (scope.GetKind() == kScopeComponentClass) {
    const TPCBComponentClass* found = components.FindClassByName(scope.GetName());
    if (found != nullptr && (found->GetID() != 0 || classZeroAllowed)) {
      scope.SetCompClassId(found->GetID());
      return;
    }
  }
  SetAllComponents(db, scope);
}

// Reads the rest of the line into a new rule of the entry's kind and resolves
// its scopes; nil when a value does not convert (the fields after it are not
// read).
TRulePtr ReadRuleKind(TReadPCBStream& reader, const TRuleKindEntry& entry) {
  TBrevanDatabase& db = reader.Database();
  const TRuleKindInfo* info = RuleKindInfo(entry.Kind);
  if (info == nullptr) return nullptr;
  TRulePtr rule(info->Create());
  // A new layer rule may already list layers. They are removed so that the rule ends up with just
  // those the record switches on.
  if (entry.Kind == 4) static_cast<TRouteLayer&>(*rule).ClearLayers();
  TRoomCorners corners{};
  if (entry.Kind == kRoomKind) {
    const auto& room = static_cast<const TRoomDefinition&>(*rule);
    // Seeds the corners from the new rule, because all four coordinates are written back after the
    // loop whether or not the record gave them.
    corners = {room.GetFirstCorner(), room.GetSecondCorner()};
  }
  // Guards the second scope: for a rule with one scope the SCOPE2 keys go on to the kind's own
  // reader, and GetScopeAt(1) is not called.
  const std::int32_t scopes = rule->GetScopeCount();
  bool ok = true;
  while (ok && reader.Cursor <= reader.LastIndex) {
    const TKeyValue field = TReadPCBStream::SplitKeyValue(reader.ReadNextField());
    std::uint8_t kind = 0;
    if (Is(field, "NAME")) {
      rule->SetName(field.Value);
    } else if (Is(field, "COMMENT")) {
      rule->SetComment(field.Value);
    } else if (Is(field, "ENABLED")) {
      rule->SetEnabled(platform::SameText(field.Value, "TRUE") ? 1 : 0);
    } else if (Is(field, "PRIORITY")) {
      std::int32_t priority = 0;
      ok = TReadPCBStream::ParseInteger(field.Value, priority);
      if (ok) rule->SetPriority(priority);
    } else if (Is(field, "SCOPE1_0_KIND")) {
      // Only noted here. Kind and value are separate fields that may come in either order, so the
      // lookup waits until both have been read.
      if (ScopeKindCode(entry.Family, field.Value, kind)) rule->GetScopeAt(0)->SetKind(kind);
    } else if (Is(field, "SCOPE1_0_VALUE")) {
      rule->GetScopeAt(0)->SetName(field.Value);
    } else if (scopes == 2 && Is(field, "SCOPE2_0_KIND")) {
      if (ScopeKindCode(entry.Family, field.Value, kind)) rule->GetScopeAt(1)->SetKind(kind);
    } else if (scopes == 2 && Is(field, "SCOPE2_0_VALUE")) {
      rule->GetScopeAt(1)->SetName(field.Value);
    } else if (entry.Kind == kRoomKind) {
      // Unknown counts as success here and below. Fields such as RULEKIND, which are read again
      // after the rewind, pass through without effect.
      ok = RoomKeys(*rule, field, corners) != TKeyResult::Failed;
    } else if (entry.Keys != nullptr) {
      ok = entry.Keys(*rule, field) != TKeyResult::Failed;
    }
  }
  if (entry.Kind == kRoomKind) {
    auto& room = static_cast<TRoomDefinition&>(*rule);
    room.SetFirstCorner(corners.First);
    room.SetSecondCorner(corners.Second);
  }
  // Runs once per scope, after the loop, when kind and name are final. The SMDToPlane comparison
  // supplies the permission for class 0.
  for (std::int32_t i = 0; i < scopes; ++i) {
    if (entry.Family == TFamily::Nets) {
      ResolveNetScope(db, *rule->GetScopeAt(i));
    } else {
      ResolveComponentScope(db, *rule->GetScopeAt(i), entry.Kind == kSMDToPlaneKind);
    }
  }
  // A room holds components: a room that names no net covers every component, as
  // the rule of the board does, and takes the place of the board's default room
  // when the import's rules are settled.
  if (entry.Kind == kRoomKind && rule->GetScopeAt(0)->GetKind() == kScopeAllNets)
    SetAllComponents(db, *rule->GetScopeAt(0));
  // The rule is released here with its pointer, so nothing of a failed record reaches the rule
  // set.
  if (!ok) return nullptr;
  return rule;
}

}  // namespace

// Moves Cursor past the RULEKIND field, or to the end if there is none; callers save the position
// first and restore it to read the line in full. A missing key and an empty value both give an
// empty text. The key is compared with letter case.
std::string TReadPCBStream::FindRuleKind() {
  while (Cursor <= LastIndex) {
    TKeyValue field = SplitKeyValue(ReadNextField());
    if (field.Key == "RULEKIND") return std::move(field.Value);
  }
  return {};
}

void TReadPCBStream::ReadDXPRuleRecord() {
  const std::int32_t start = Cursor;
  const std::string kindText = FindRuleKind();
  if (kindText.empty()) return;
  // NAME, PRIORITY and other fields may stand before RULEKIND, so reading starts again at the
  // first field.
  Cursor = start;
  const TRuleKindEntry* entry = FindKindEntry(kindText, false);
  if (entry == nullptr) return;
  const TRulePtr rule = ReadRuleKind(*this, *entry);
  if (rule == nullptr) return;
  // Every record is a rule of its own, one rank below the priority it gives
  // (the built-in default keeps rank 1).
  TPCBDesignRuleSet& rules = Db.GetDesignRuleSet();
  rules.AddRule(entry->Kind, rule.get());
  // The rank is changed on the stored rule, fetched back as the last of its kind, and not on the
  // local one, which ends with this function. A priority of 1 in the file becomes 2.
  if (TRuleFrame* stored = rules.GetRule(entry->Kind, rules.GetRuleCount(entry->Kind) - 1)) {
    stored->SetPriority(rule->GetPriority() + 1);
  }
}

void TReadPCBStream::ReadRuleRecord() {
  const std::int32_t start = Cursor;
  const std::string kindText = FindRuleKind();
  if (kindText.empty()) return;
  Cursor = start;
  // True selects the comparison of the older form, where the first kinds must match in letter
  // case.
  const TRuleKindEntry* entry = FindKindEntry(kindText, true);
  if (entry == nullptr) return;
  const TRulePtr rule = ReadRuleKind(*this, *entry);
  if (rule == nullptr) return;
  TPCBDesignRuleSet& rules = Db.GetDesignRuleSet();
  const std::int32_t count = rules.GetRuleCount(entry->Kind);
  // A room is accepted only when the set already holds one.
  if (entry->Kind == kRoomKind && count == 0) return;
  TRuleFrame* last = rules.GetRule(entry->Kind, count - 1);
  // A run of records of one kind and one name makes one rule: its values come
  // from the first record, its scopes from the last.
  if (last != nullptr && last->GetAddedRule() == 1 && platform::SameText(last->GetName(), rule->GetName())) {
    // Only the latest rule of this kind is compared, so the names A, A, B, A make three rules: the
    // second A updates the first, while the one after B starts anew. The local rule has the same
    // kind and hence the same number of scopes.
    for (std::int32_t i = 0; i < rule->GetScopeCount(); ++i) last->GetScopeAt(i)->Assign(rule->GetScopeAt(i));
    return;
  }
  // Here the priority stays as the record gave it, without the step of one that ReadDXPRuleRecord
  // adds.
  rules.AddRule(entry->Kind, rule.get());
}

}  // namespace board
