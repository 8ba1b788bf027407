// The rule records of the Protel/Altium writer: seventeen rule kinds, each rule
// as a "DXPRule" record (scopes as expressions; left out when SkipDXPRules is
// set) followed by a "Rule" record (scopes as kind and value). Both records of a
// rule carry the same INDEXFORSAVE, one counter across all kinds.
#include "board/exchange/ExportIndex.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "board/model/shapes/PCBText.h"
#include "platform/NumberText.h"

namespace board {

namespace {

using platform::IntToStr;
using Mils = std::string (*)(std::int32_t);

// Where the kind's record keys come after the common ones.
enum class TRuleRecordForm { DXP, Rule };

struct TScopeText {
  // ScopeText fills all three texts at once, so one lookup serves both records of a rule.
  std::string Expression;  // "DXPRule" form
  std::string Kind;        // "Rule" form
  std::string Value;
};

// Shared by the polygon and plane connect rules. A code outside 0 to 2 gives an empty value, but
// the key is still written.
const char* ConnectStyleText(std::uint8_t code) {
  switch (code) {
    case 0: return "Relief";
    case 1: return "Direct";
    case 2: return "NoConnect";
    default: return "";
  }
}

// Code 0 and any unknown code share the default, so the result is never empty.
const char* TopologyText(std::uint8_t code) {
  switch (code) {
    case 1: return "Horizontal";
    case 2: return "Vertical";
    case 3: return "Daisy_Simple";
    case 4: return "Daisy_MidDriven";
    case 5: return "Daisy_Balanced";
    case 6: return "Starburst";
    default: return "Shortest";
  }
}

// Any code other than 1 and 2, 0 included, falls back to square corners.
const char* CornerStyleText(std::uint8_t code) {
  return code == 1 ? "45-Degree" : code == 2 ? "Round" : "90 Degrees";
}

// The default covers code 0 as well as codes above 5.
const char* BgaDirectionText(std::uint8_t code) {
  switch (code) {
    case 1: return "NE";
    case 2: return "SE";
    case 3: return "SW";
    case 4: return "NW";
    case 5: return "In";
    default: return "Out";
  }
}

// The default covers code 0 as well as codes above 4.
const char* FanoutStyleText(std::uint8_t code) {
  switch (code) {
    case 1: return "Rows";
    case 2: return "Staggered";
    case 3: return "BGA";
    case 4: return "UnderPads";
    default: return "Auto";
  }
}

// An unknown code reads as Disable, the same as code 0.
const char* FanoutDirectionText(std::uint8_t code) {
  switch (code) {
    case 1: return "InOnly";
    case 2: return "OutOnly";
    case 3: return "InThenOut";
    case 4: return "OutThenIn";
    case 5: return "Alternating";
    default: return "Disable";
  }
}

// One rule kind as the file writes it.
struct TRuleKindForm {
  // This number does double duty: it selects the list in the rule set and the cast in AddOwnKeys,
  // so a new row needs a matching case there if the kind has keys of its own.
  std::int32_t Kind;        // the rule set's kind number
  const char* Text;         // RULEKIND
  bool ComponentScopes;     // scopes name components (else nets)
  // When false, the second scope stays at the whole board and the rule's own second scope is not
  // read.
  bool TwoScopes;
  // 0: no common keys before the kind's own in the "Rule" form; 1: ENABLED;
  // 2: ENABLED and COMMENT.
  int RuleFormHead;
  // The kind's own keys of the "DXPRule" form repeat in the "Rule" form.
  bool OwnKeysInRuleForm;
};

// WriteRules walks this table from top to bottom, so row order is record order and also decides
// the INDEXFORSAVE numbers. Where the last flag is false, as for Clearance or PlaneConnect, the
// kind's values appear in the DXPRule record alone.
constexpr TRuleKindForm kRuleKindForms[] = {
    {1, "Width", false, false, 0, true},
    {16, "Clearance", false, true, 0, false},
    {10, "PolygonConnect", false, false, 0, false},
    {9, "PlaneClearance", false, false, 0, false},
    {8, "PlaneConnect", false, false, 0, false},
    {2, "RoutingTopology", false, false, 1, true},
    {3, "RoutingPriority", false, false, 2, true},
    {4, "RoutingLayers", false, false, 2, true},
    {5, "RoutingCorners", false, false, 2, true},
    {7, "FanoutControl", true, false, 2, false},
    {13, "SMDNeckDown", true, false, 2, true},
    {11, "SMDToCorner", true, false, 2, true},
    {12, "SMDToPlane", true, false, 2, true},
    {15, "PasteMaskExpansion", true, false, 2, true},
    {14, "SolderMaskExpansion", true, false, 2, true},
    {18, "ComponentClearance", true, true, 2, true},
    {17, "RoomDefinition", true, false, 0, false},
};

// These two must match the Kind column above, since WriteRules compares them with it to pick the
// special layouts.
constexpr std::int32_t kWidthKind = 1;
constexpr std::int32_t kRoomRuleKind = 17;

}  // namespace

// The texts of one scope of a rule; an object the board no longer holds is named
// by an empty text.
static TScopeText ScopeText(const TBrevanDatabase& database, const TExportIndex& index, const TRuteObject& scope,
                            bool componentScopes) {
  // The flag from the kind table decides whether the scope is read as nets or as components; the
  // two halves mirror each other, testing for all, then for one object, then taking a class.
  TScopeText text;
  if (!componentScopes) {
    if (scope.GetKind() == kScopeAllNets) return {"All", "Board", "Board"};
    if (scope.GetKind() == kScopeNet) {
      // The sign is tested before the cast because the index takes unsigned IDs; -1 would
      // otherwise be looked up as 4294967295.
      const TSingleNet* net =
          scope.GetNetId() >= 0 ? index.NetByID(static_cast<std::uint32_t>(scope.GetNetId())) : nullptr;
      const std::string name = net != nullptr ? net->GetName() : std::string();
      return {"InNet('" + name + "')", "Net", name};
    }
    // Reached for every scope kind other than all nets and a single net, so anything else is
    // treated as a net class.
    const TNetClass* cls = database.GetNetSystem().FindClassByID(scope.GetNetClassId());
    const std::string name = cls != nullptr ? cls->GetName() : std::string();
    return {"InNetClass('" + name + "')", "NetClass", name};
  }
  if (scope.GetKind() == kScopeAllComponents) return {"All", "Board", "Board"};
  if (scope.GetKind() == kScopeComponent) {
    // The same sign test as for nets guards the unsigned lookup.
    const TPCBComponent* component =
        scope.GetComponentId() >= 0 ? index.ComponentByID(static_cast<std::uint32_t>(scope.GetComponentId()))
                                    : nullptr;
    // A component is named by its designator text. If it is not found, the expression becomes
    // InComponent('') and the record is still written.
    const std::string name = component != nullptr ? component->GetDesignator().GetText() : std::string();
    return {"InComponent('" + name + "')", "Component", name};
  }
  const TPCBComponentClass* cls = database.GetComponentSystem().FindClassByID(scope.GetCompClassId());
  const std::string name = cls != nullptr ? cls->GetName() : std::string();
  return {"InComponentClass('" + name + "')", "ComponentClass", name};
}

// The kind's own keys of one form.
static void AddOwnKeys(const TExportPcbToAsscii& writer, const TRuleKindForm& form, const TRuleFrame& frame,
                       TRuleRecordForm which, TAsciiRecordLine& line) {
  // A short name for the static converter: this is a free function, so the member cannot be called
  // unqualified, and the plain name Mils means the pointer type here.
  const Mils mils = &TExportPcbToAsscii::Mils;
  // The casts below are unchecked. They hold because WriteRules fetches each frame from the list
  // of the same kind number; a frame of another kind passed here would be undefined behaviour.
  switch (form.Kind) {
    case 1: {
      const TDataRangeSet* range = static_cast<const TRouteWidth&>(frame).GetWidthRange();
      line.Add("MAXLIMIT", mils(range->GetMaximum()));
      line.Add("MINLIMIT", mils(range->GetMinimum()));
      line.Add("PREFEREDWIDTH", mils(range->GetPreferred()));
      break;
    }
    case 16: line.Add("GAP", mils(static_cast<const TClearance&>(frame).GetGap())); break;
    case 10: {
      const auto& rule = static_cast<const TPolygonConnect&>(frame);
      line.Add("CONNECTSTYLE", ConnectStyleText(rule.GetConnectStyle()));
      line.Add("RELIEFCONDUCTORWIDTH", mils(rule.GetConductorWidth()));
      line.AddInt("RELIEFENTRIES", rule.GetConductorCount());
      line.Add("POLYGONRELIEFANGLE", rule.GetReliefAngle() == 1 ? "90 Angle" : "45 Angle");
      break;
    }
    case 9: line.Add("CLEARANCE", mils(static_cast<const TPlaneClearance&>(frame).GetMinClearance())); break;
    case 8: {
      const auto& rule = static_cast<const TPlaneConnect&>(frame);
      line.Add("PLANECONNECTSTYLE", ConnectStyleText(rule.GetConnectStyle()));
      line.Add("RELIEFEXPANSION", mils(rule.GetExpansion()));
      line.AddInt("RELIEFENTRIES", rule.GetConductorCount());
      line.Add("RELIEFCONDUCTORWIDTH", mils(rule.GetConductorWidth()));
      line.Add("RELIEFAIRGAP", mils(rule.GetAirGap()));
      break;
    }
    case 2: line.Add("TOPOLOGY", TopologyText(static_cast<const TRouteTopology&>(frame).GetTopology())); break;
    case 3: {
      const auto value = static_cast<std::uint32_t>(static_cast<const TRoutePriority&>(frame).GetRoutingPriority());
      // The DXP form already uses PRIORITY for the rule's rank among its kind, so the routing
      // priority needs a key of its own there; the Rule form has no rank and uses the short key.
      line.AddInt(which == TRuleRecordForm::DXP ? "ROUTINGPRIORITY" : "PRIORITY", value);
      break;
    }
    case 4: {
      const auto& rule = static_cast<const TRouteLayer&>(frame);
      const bool dxp = which == TRuleRecordForm::DXP;
      for (std::int32_t i = 0; i < rule.GetLayerCount(); ++i) {
        const std::int32_t number = writer.LayerNumber(static_cast<std::int32_t>(rule.GetLayer(i)));
        // Only writer layer numbers 1 to 32 have a key in this record; layers with other numbers
        // are passed over and the rest of the list still goes out.
        if (number < 1 || number > 32) continue;
        if (number == 1)
          line.Add(dxp ? "TOP LAYER_V5" : "TOP LAYER", dxp ? "True" : "Automatic");
        else if (number == 32)
          line.Add(dxp ? "BOTTOM LAYER_V5" : "BOTTOM LAYER", dxp ? "TRUE" : "Automatic");
        else
          line.Add("MID LAYER " + IntToStr(number - 1) + (dxp ? "_V5" : ""), dxp ? "True" : "Automatic");
      }
      break;
    }
    case 5: {
      const auto& rule = static_cast<const TRouteCorner&>(frame);
      line.Add("CORNERSTYLE", CornerStyleText(rule.GetCornerStyle()));
      line.Add("MINSETBACK", mils(rule.GetMinSetback()));
      line.Add("MAXSETBACK", mils(rule.GetMaxSetback()));
      break;
    }
    case 7: {
      const auto& rule = static_cast<const TFanout&>(frame);
      line.Add("BGADIR", BgaDirectionText(rule.GetBgaDirection()));
      line.Add("BGAVIAMODE", rule.GetBgaViaMode() == 1 ? "Centered" : "Closest");
      line.Add("FANOUTSTYLE", FanoutStyleText(rule.GetStyle()));
      line.Add("FANOUTDIRECTION", FanoutDirectionText(rule.GetDirection()));
      break;
    }
    case 13:
      // The rule holds a fraction and the record a percentage, so 0.5 is written as 50. Widening
      // before the multiplication keeps the product in the larger type.
      line.Add("PERCENT", TExportPcbToAsscii::FloatText(
                              static_cast<platform::Extended>(static_cast<const TSMDNeckDown&>(frame).GetNeckDown()) * 100));
      break;
    case 11: line.AddInt("DISTANCE", static_cast<const TSMDtoCorner&>(frame).GetDistance()); break;
    case 12: line.AddInt("DISTANCE", static_cast<const TSMDtoPlane&>(frame).GetDistance()); break;
    case 15: line.Add("EXPANSION", mils(static_cast<const TPasteMaskExp&>(frame).GetExpansion())); break;
    case 14: line.Add("EXPANSION", mils(static_cast<const TSolderMaskExp&>(frame).GetExpansion())); break;
    case 18: line.Add("GAP", mils(static_cast<const TCompClearance&>(frame).GetGap())); break;
    // The room kind has no case because WriteRules writes its keys itself and its table row turns
    // them off for the Rule form.
    default: break;
  }
}

void TExportPcbToAsscii::WriteRules(TAsciiOutput& file) {
  if (Database == nullptr) return;
  const TPCBDesignRuleSet& rules = Database->GetDesignRuleSet();
  const TExportIndex& index = Index();
  std::int64_t counter = 0;
  for (const TRuleKindForm& form : kRuleKindForms) {
    const std::int32_t count = rules.GetRuleCount(form.Kind);
    // A kind without rules writes nothing and leaves the shared counter where it was.
    if (count <= 0) continue;
    // One more than the count, so that subtracting a priority turns the ranking round: with three
    // rules, priority 1 is written as 3 and priority 3 as 1.
    const auto base = static_cast<std::uint32_t>(count) + 1;
    for (std::int32_t i = 0; i < count; ++i) {
      const TRuleFrame* rule = rules.GetRule(form.Kind, i);
      // A null entry is skipped before the counter moves, so INDEXFORSAVE has no gaps, though the
      // count behind base still includes that entry.
      if (rule == nullptr) continue;
      const std::string priority = IntToStr(base - static_cast<std::uint32_t>(rule->GetPriority()));
      const bool enabled = rule->GetEnabled() == 1;

      // Whole-board scopes are the starting point and remain for both scopes of a room, and for
      // the second scope of a kind or rule that has none.
      TScopeText first{"All", "Board", "Board"};
      TScopeText second{"All", "Board", "Board"};
      // The scopes of a room rule are not read at all, so its records carry the whole-board texts
      // whatever the rule holds.
      if (form.Kind != kRoomRuleKind) {
        first = ScopeText(*Database, index, *rule->GetFirstScope(), form.ComponentScopes);
        if (form.TwoScopes && rule->GetSecondScope() != nullptr)
          second = ScopeText(*Database, index, *rule->GetSecondScope(), form.ComponentScopes);
      }

      // The flag drops this record alone; the Rule record below and the counter do not depend on
      // it, so the numbering is the same either way.
      if (SkipDXPRules == 0) {
        TAsciiRecordLine line;
        line.StartDXPRule();
        line.AddInt("INDEXFORSAVE", counter);
        line.Add("RULEKIND", form.Text);
        // The Width kind has its name ahead of the scope expressions and the other kinds after
        // them. The two tests are exact opposites, so NAME appears once in each record.
        if (form.Kind == kWidthKind) line.Add("NAME", rule->GetName());
        line.Add("Scope1Expression", first.Expression);
        line.Add("Scope2Expression", second.Expression);
        if (form.Kind != kWidthKind) line.Add("NAME", rule->GetName());
        line.Add("ENABLED", enabled ? "TRUE" : "FALSE");
        line.Add("PRIORITY", priority);
        if (form.Kind == kRoomRuleKind) {
          const auto& room = static_cast<const TRoomDefinition&>(*rule);
          line.Add("LOCKED", room.GetRoomLocked() == 1 ? "TRUE" : "False");
          line.Add("LOCKCOMPONENTS", room.GetComponentsLocked() == 1 ? "TRUE" : "FALSE");
          AddSheetPolygon(line);
        } else {
          // Width is also the one kind with own keys that gets no COMMENT in this form.
          if (form.Kind != kWidthKind) line.Add("COMMENT", rule->GetComment());
          AddOwnKeys(*this, form, *rule, TRuleRecordForm::DXP, line);
        }
        file.WriteLine(line);
      }

      TAsciiRecordLine line;
      line.Start("Rule");
      line.AddInt("INDEXFORSAVE", counter);
      line.Add("RULEKIND", form.Text);
      line.Add("SCOPE1COUNT", "1");
      line.Add("SCOPE1_0_KIND", first.Kind);
      line.Add("SCOPE1_0_VALUE", first.Value);
      // A room record leaves out the count of second scopes but still carries the kind and value
      // below.
      if (form.Kind != kRoomRuleKind) line.Add("SCOPE2COUNT", "1");
      line.Add("SCOPE2_0_KIND", second.Kind);
      line.Add("SCOPE2_0_VALUE", second.Value);
      line.Add("NAME", rule->GetName());
      // The head levels build on each other: 0 writes neither key, 1 writes ENABLED, and 2 adds
      // COMMENT. Topology rules, at level 1, thus have their comment in the DXPRule record only.
      if (form.RuleFormHead >= 1) line.Add("ENABLED", enabled ? "TRUE" : "False");
      if (form.RuleFormHead >= 2) line.Add("COMMENT", rule->GetComment());
      if (form.OwnKeysInRuleForm) AddOwnKeys(*this, form, *rule, TRuleRecordForm::Rule, line);
      file.WriteLine(line);
      // Advanced only after both records are out, which keeps the pair on one number. Two width
      // rules and one clearance rule get 0, 1 and 2.
      ++counter;
    }
  }
}

}  // namespace board
