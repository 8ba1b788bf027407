/*
 * Turns the rules of a set into the text rows of the rule editor's lists and checks what its pages
 * are given as typed text. AppendRuleRows walks one kind by priority, drops the rules whose scope
 * does not suit the dialog's focus, and hands the rest to RuleRow, which fills the columns and
 * takes the last one from RuleAttributes. Lengths pass through LengthText with the context's unit,
 * so the caller sets that unit, usually by DisplayUnitOf, before asking for rows. The context and
 * the rules are only read. The last functions copy text into counted buffers for the string
 * library, which works on a length byte followed by the characters.
 */
#include "board/editor/rules/RuleListRows.h"

#include <array>
#include <cstring>

#include "board/editor/rules/RuleKindTable.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "outside/Wordane/Wordane.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Limits handed to CutShortText when a row is built. A longer text loses its tail in the row only;
// the rule itself keeps its full text.
constexpr std::size_t kNameColumn = 64;
constexpr std::size_t kShortColumn = 32;
constexpr std::size_t kScopeColumn = 64;
constexpr std::size_t kAttributesColumn = 255;
constexpr std::size_t kTestedNameBytes = 32;

// An unchecked downcast: the caller must already know the rule's class from Info().Number, because
// a static_cast to the wrong class is undefined behaviour.
template <class Kind>
const Kind& As(const TRuleFrame& rule) {
  return static_cast<const Kind&>(rule);
}

// An index past the table gives an empty text instead of reading out of bounds, so a corner style
// of 3 leaves nothing between "Style-" and the setbacks. A negative value turned into the unsigned
// parameter becomes large and ends the same way.
std::string_view Pick(std::span<const std::string_view> texts, std::uint32_t index) {
  return index < texts.size() ? texts[index] : std::string_view{};
}

// In this table and the four after it the position of a text is the value stored in the rule:
// topology 5 reads "Daisy-Balanced". Reordering the entries would relabel existing rules.
constexpr std::string_view kTopologies[] = {"Shortest",        "Horizontal",     "Vertical", "Daisy-Simple",
                                            "Daisy-MidDriven", "Daisy-Balanced", "Starburst"};
constexpr std::string_view kCornerStyles[] = {"90 Degrees", "45 Degrees", "Rounded"};
constexpr std::string_view kFanoutStyles[] = {"Auto", "Inline Rows", "Staggered Rows", "GBA", "Under Pads"};
constexpr std::string_view kFanoutDirections[] = {"Disable", "In Only", "Out Only", "In Then Out", "Out Then In", "All"};
constexpr std::string_view kConnectStyles[] = {"Relief Connect", "Direct Connect", "No Connect"};
// Runs parallel to the flags array in case 30 of RuleAttributes. The separators are part of the
// texts, so the flags for 0 and 90 together give "0,90".
constexpr std::string_view kOrientationTexts[] = {"0", ",90", ",180", ",270", ",45", ",135", ",225", ",315", ",Any"};

// Only the value 1 counts as true, the same test RuleRow makes for the check box, so the text and
// the box of a row agree.
const char* TrueFalse(std::uint8_t flag) { return flag == 1 ? "True" : "False"; }

// The scope column of the kinds that name the whole board without a blank.
std::string CompactScopeName(const TRuteObject& scope) {
  // GetName gives these two scopes with a blank, as in "All Nets", so they are replaced here; the
  // other scopes keep the name they carry.
  if (scope.GetKind() == kScopeAllNets) return "AllNets";
  if (scope.GetKind() == kScopeAllComponents) return "AllComponents";
  return scope.GetName();
}

// Lists the board's enabled layers, each followed by whether the rule includes it: a rule with
// only the top layer on a two-layer board gives "TopLayer-Enable  BottomLayer-Disabled  ". The two
// blanks after each word are the separator, so the text ends in blanks too. Without a layer stack
// the text is empty.
std::string RouteLayerAttributes(const TRouteLayer& rule, const TRuleListContext& context) {
  std::string text;
  if (context.Layers == nullptr) return text;
  // Layer codes start at 1 and are walked upwards, which fixes the order of the names. A code with
  // no layer, or with a layer switched off on the board, is left out altogether; "Disabled" in the
  // text therefore speaks of the rule, not of the layer.
  for (std::int32_t code = 1; code <= 48; ++code) {
    const TLayer* layer = context.Layers->GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    text += layer->GetName();
    text += rule.HasLayer(static_cast<std::uint32_t>(code)) ? "-Enable  " : "-Disabled  ";
  }
  return text;
}

// The names of the permitted via styles that the board has, in the rule's order.
std::string RouteViaAttributes(const TRouteVia& rule, const TRuleListContext& context) {
  std::string text;
  if (context.ViaStyles == nullptr) return text;
  for (std::int32_t i = 0; i < rule.GetViaStyleCount(); ++i) {
    const TVia* via = context.ViaStyles->FindViaByID(rule.GetViaStyle(i));
    // A style that the rule lists but the board does not have is skipped before the comma is
    // added, so ids 2, 9, 1 with 9 unknown give two names and one comma.
    if (via == nullptr) continue;
    if (!text.empty()) text += ",";
    text += via->GetName();
  }
  return text;
}

// Looks at the scope from GetScope alone, which must not be null. A second scope of the rule plays
// no part in the filtering.
bool PassesFilter(const TRuleFrame& rule, TRowFilter filter, const TRuleListContext& context) {
  const TRuteObject& scope = *rule.GetScope();
  switch (filter) {
    case TRowFilter::None:
      return true;
    case TRowFilter::Net:
      return NetScopeMatchesFocus(scope, context);
    case TRowFilter::Component:
      return ComponentScopeMatchesFocus(scope, context);
    // Each of the two tests refuses the scope kinds of the other, so at most one can pass and
    // their order does not matter.
    case TRowFilter::NetOrComponent:
      return NetScopeMatchesFocus(scope, context) || ComponentScopeMatchesFocus(scope, context);
  }
  // Reached only by a value that is none of the enumerators; such a filter shows the rule rather
  // than hiding it.
  return true;
}

}  // namespace

bool DisplayUnitOf(std::uint8_t boardUnit, TDisplayUnit& unit) {
  if (boardUnit == 0) {
    // One mil is 0.0254 mm, so 10000 units per mil make about 393700.79 units per mm, and the
    // whole number 393700 is used. The difference shows in long values: 1000 mils, or 10000000
    // units, reads 25.4001mm.
    unit = {393700, 10000, "mm"};
    return true;
  }
  if (boardUnit == 1) {
    unit = {10000, 1000, "mils"};
    return true;
  }
  return false;
}

// Rounds to whole steps of 1/Precision first and divides afterwards, so the text has no more
// decimals than the unit allows. 12346 units in mils are 1.2346, then 1234.6 steps, rounded to
// 1235, shown as "1.235mils". Factor and Precision must not be zero.
std::string LengthText(std::int32_t value, const TDisplayUnit& unit) {
  // The cast keeps the whole expression in floating point; in 32-bit integers the division would
  // drop the fraction and the product could overflow.
  const platform::Extended steps =
      platform::Round(static_cast<platform::Extended>(value) / unit.Factor * unit.Precision);
  return platform::FloatToStr(steps / unit.Precision) + unit.Unit;
}

// Decides first by the kind of scope, then by the focus. A scope of all nets passes under every
// focus, a dialog without focus passes every net and net class scope, and component scopes are
// refused. Under a component focus, rules for a single net or net class are therefore hidden.
bool NetScopeMatchesFocus(const TRuteObject& scope, const TRuleListContext& context) {
  switch (scope.GetKind()) {
    case kScopeAllNets:
      return true;
    case kScopeNet:
      if (context.FocusKind == kFocusNone) return true;
      // A negative FocusId matches nothing, not even a scope that holds the same negative id.
      return context.FocusKind == kFocusNet && context.FocusId >= 0 && context.FocusId == scope.GetNetId();
    case kScopeNetClass:
      // A focused net accepts a class scope by membership: with net 2 in class 1, a rule for class
      // 1 is shown for net 2. If the net system is absent or the class is not found, the rule is
      // hidden.
      if (context.FocusKind == kFocusNet) {
        const TNetClass* netClass = context.Nets ? context.Nets->FindClassByID(scope.GetNetClassId()) : nullptr;
        return netClass != nullptr && netClass->HasNetID(context.FocusId);
      }
      // A focused class matches only its own id. Rules for single nets of that class are not
      // shown, since the case above asks for a net focus.
      if (context.FocusKind == kFocusNetClass) return context.FocusId >= 0 && context.FocusId == scope.GetNetClassId();
      return context.FocusKind == kFocusNone;
    default:
      return false;
  }
}

// The counterpart of NetScopeMatchesFocus for component scopes. It refuses net scopes, and under a
// net focus it passes the scope of all components alone.
bool ComponentScopeMatchesFocus(const TRuteObject& scope, const TRuleListContext& context) {
  switch (scope.GetKind()) {
    case kScopeAllComponents:
      return true;
    case kScopeComponent:
      if (context.FocusKind == kFocusNone) return true;
      return context.FocusKind == kFocusComponent && context.FocusId >= 0 &&
             context.FocusId == scope.GetComponentId();
    case kScopeComponentClass:
      // Here too membership decides: a rule for a component class is shown for each component the
      // class holds, and hidden when the class cannot be looked up.
      if (context.FocusKind == kFocusComponent) {
        const TPCBComponentClass* componentClass =
            context.Components ? context.Components->FindClassByID(scope.GetCompClassId()) : nullptr;
        return componentClass != nullptr && componentClass->HasComponentID(context.FocusId);
      }
      if (context.FocusKind == kFocusComponentClass) {
        return context.FocusId >= 0 && context.FocusId == scope.GetCompClassId();
      }
      return context.FocusKind == kFocusNone;
    default:
      return false;
  }
}

// Chooses by kind number and casts to the class that belongs to it, so a number paired with the
// wrong class here would read foreign memory. The labels with their uneven blanks are the shown
// text itself, and the dialog tests compare some of them exactly. The text is built in full and
// cut once at the end.
std::string RuleAttributes(const TRuleFrame& rule, const TRuleListContext& context) {
  const auto L = [&context](std::int32_t value) { return LengthText(value, context.Unit); };
  std::string text;
  switch (rule.Info().Number) {
    case 1: {
      // The range pointer is dereferenced without a test, so a width rule must own a range. A rule
      // from 1 to 50 mils preferring 10 reads "Max=50mils Min=1mils Pref Width=10mils ".
      const TDataRangeSet& range = *As<TRouteWidth>(rule).GetWidthRange();
      text = "Max=" + L(range.GetMaximum()) + " Min=" + L(range.GetMinimum()) + " Pref Width=" +
             L(range.GetPreferred()) + " ";
      break;
    }
    case 2:
      text = "Topology-" + std::string(Pick(kTopologies, As<TRouteTopology>(rule).GetTopology()));
      break;
    case 3:
      // The routing priority value, the number the rule's page edits.
      text = "Priority:" + platform::IntToStr(As<TRoutePriority>(rule).GetRoutingPriority());
      break;
    case 4:
      text = RouteLayerAttributes(As<TRouteLayer>(rule), context);
      break;
    case 5: {
      const TRouteCorner& corner = As<TRouteCorner>(rule);
      text = "Style-" + std::string(Pick(kCornerStyles, corner.GetCornerStyle())) + "  Min SetBack  " +
             L(corner.GetMinSetback()) + " " + " to " + L(corner.GetMaxSetback()) + " ";
      break;
    }
    case 6:
      text = RouteViaAttributes(As<TRouteVia>(rule), context);
      break;
    case 7: {
      const TFanout& fanout = As<TFanout>(rule);
      text = "Style-" + std::string(Pick(kFanoutStyles, fanout.GetStyle())) + " Direction-" +
             std::string(Pick(kFanoutDirections, fanout.GetDirection()));
      break;
    }
    case 8: {
      const TPlaneConnect& connect = As<TPlaneConnect>(rule);
      text = "Style-" + std::string(Pick(kConnectStyles, connect.GetConnectStyle())) + "  Expansion--" +
             L(connect.GetExpansion()) + " ";
      break;
    }
    case 9:
      text = "Clearance=" + L(As<TPlaneClearance>(rule).GetMinClearance());
      break;
    case 10: {
      const TPolygonConnect& connect = As<TPolygonConnect>(rule);
      text = "Style-" + std::string(Pick(kConnectStyles, connect.GetConnectStyle())) + "  Width " +
             L(connect.GetConductorWidth());
      break;
    }
    case 11:
      text = "Distance " + L(As<TSMDtoCorner>(rule).GetDistance());
      break;
    case 12:
      text = "Distance " + L(As<TSMDtoPlane>(rule).GetDistance());
      break;
    case 13:
      // The neck-down is stored as a fraction and shown as a percentage: 0.5 reads "Percent=50%".
      text = "Percent=" + platform::FloatToStr(As<TSMDNeckDown>(rule).GetNeckDown() * 100.0L) + "%";
      break;
    case 14:
      text = "Expansion=" + L(As<TSolderMaskExp>(rule).GetExpansion());
      break;
    case 15:
      text = "Expansion=" + L(As<TPasteMaskExp>(rule).GetExpansion());
      break;
    case 16:
      text = "Clearance=" + L(As<TClearance>(rule).GetGap());
      break;
    case 17: {
      // The row gives only the first corner of the room; the second one has to be looked up on the
      // rule's page.
      const TPoint corner = As<TRoomDefinition>(rule).GetFirstCorner();
      text = "Region(BR)=(" + L(corner.X) + "," + L(corner.Y) + ")";
      break;
    }
    case 18:
      text = "Clearance=" + L(As<TCompClearance>(rule).GetGap()) + "  Enable=" + TrueFalse(rule.GetEnabled());
      break;
    case 19:
      text = "ClearanceToOutLine=" + L(As<TClearanceToOutLine>(rule).GetMinClearance());
      break;
    case 20:
      text = "CompClearanceToOutLine=" + L(As<TCompClearanceToOutLine>(rule).GetMinClearance()) + "  Enable=" +
             TrueFalse(rule.GetEnabled());
      break;
    case 21: {
      const TPCBParallelSegMent& parallel = As<TPCBParallelSegMent>(rule);
      std::string layers;
      // The rule writes its layer wording into a string passed by reference, so this call has to
      // come before the text that uses it. Kinds 23 and 28 follow the same pattern.
      parallel.GetLayerCheckingText(layers);
      text = "Gap = " + L(parallel.GetGap()) + "  Limit = " + L(parallel.GetParallelLimit()) + "   Layer -" + layers;
      break;
    }
    case 22: {
      const TPcbRuleLength& length = As<TPcbRuleLength>(rule);
      text = "Min Length = " + L(length.GetMinLength()) + "  Max Length =" + L(length.GetMaxLength());
      break;
    }
    case 23: {
      const TPCBMatchedLengths& matched = As<TPCBMatchedLengths>(rule);
      std::string style;
      matched.GetStyleText(style);
      text = " Tolerance = " + L(matched.GetTolerance()) + " Style - " + style + "  Amplitude = " +
             L(matched.GetAmplitude()) + "  Gap = " + L(matched.GetGap());
      break;
    }
    case 24:
      text = " Limit = " + L(As<TPcbStubLength>(rule).GetMaxStubLength());
      break;
    case 25:
      // The flag is the model's ViasAllowed: 1 lets vias lie under SMD pads.
      text = As<TPcbViasUnderSmd>(rule).ViasAllowed == 1 ? "Vias Under SMD Pads -  Allowed"
                                                         : "Vias Under SMD Pads -  Not Allowed";
      break;
    case 26:
      text = " Max Count = " + platform::IntToStr(As<TPcbMaximumViaCount>(rule).GetMaxViaCount());
      break;
    case 27:
      text = "Gap=" + L(As<TRuleShield>(rule).GetGap());
      break;
    case 28: {
      const TDifferentialPairs& pairs = As<TDifferentialPairs>(rule);
      std::string layers;
      pairs.GetLayerCheckingText(layers);
      text = "Gap=" + L(pairs.GetDistance()) + "   Layer -" + layers + "  Enable=" + TrueFalse(rule.GetEnabled());
      break;
    }
    case 29: {
      const TPermittedLayers& permitted = As<TPermittedLayers>(rule);
      text = "PermittedLayers - ";
      if (permitted.GetTopAllowed()) text += "Top";
      if (permitted.GetBottomAllowed()) text += ",Bottom";
      break;
    }
    case 30: {
      const TCompOrientations& orientations = As<TCompOrientations>(rule);
      // The order must match kOrientationTexts entry by entry, because the loop pairs the two
      // arrays by index.
      const std::uint8_t flags[] = {orientations.GetAllow0(),   orientations.GetAllow90(),  orientations.GetAllow180(),
                                    orientations.GetAllow270(), orientations.GetAllow45(),  orientations.GetAllow135(),
                                    orientations.GetAllow225(), orientations.GetAllow315(), orientations.GetAllowAny()};
      text = "Allow Rotations - ";
      for (std::size_t i = 0; i < std::size(flags); ++i) {
        // "Any" is listed beside the single angles and does not replace them: the flags for 0 and
        // any give "Allow Rotations - 0,Any".
        if (flags[i]) text += kOrientationTexts[i];
      }
      break;
    }
    default:
      break;
  }
  return platform::CutShortText(text, kAttributesColumn);
}

// Builds the row from copies, so it stays valid when the rule is changed or deleted later. The
// rule's scope pointers must be set.
TRuleRow RuleRow(const TRuleFrame& rule, const TRuleListContext& context) {
  TRuleRow row;
  const std::int32_t kind = rule.Info().Number;
  row.Enabled = rule.GetEnabled() == 1;
  row.Name = platform::CutShortText(rule.GetName(), kNameColumn);
  row.Priority = platform::CutShortText(platform::IntToStr(rule.GetPriority()), kShortColumn);
  row.Type = platform::CutShortText(rule.Info().KindText, kShortColumn);
  row.Category = platform::CutShortText(CategoryText(rule.Info().Category), kShortColumn);
  std::string scope;
  // These kinds are tested before the scope count, so they show one scope in its compact spelling
  // whatever GetScopeCount says.
  if (kind == 17 || kind == 29 || kind == 30) {
    scope = CompactScopeName(*rule.GetScope());
  } else if (rule.GetScopeCount() == 2) {
    // Two scopes share the one column: GND against all nets reads "GND - All Nets", and kind 21
    // joins with an underscore. The cut below applies to the joined text, so a long first name can
    // push the second one out.
    scope = rule.GetFirstScope()->GetName() + (kind == 21 ? " _ " : " - ") + rule.GetSecondScope()->GetName();
  } else {
    scope = rule.GetScope()->GetName();
  }
  row.Scope = platform::CutShortText(scope, kScopeColumn);
  row.Attributes = RuleAttributes(rule, context);
  return row;
}

// Adds to the end of `rows` without clearing it, so a caller can gather several kinds in one list
// by calling it once per kind.
void AppendRuleRows(std::int32_t kind, const TRuleListContext& context, std::vector<TRuleRow>& rows) {
  const TRuleKindDesc* desc = RuleKindDesc(kind);
  if (desc == nullptr || context.Rules == nullptr) return;
  const std::int32_t count = context.Rules->GetRuleCount(kind);
  // Relies on the kind's priorities running from 1 without gaps. The count bounds the loop, so a
  // rule with a number above the count is never asked for.
  for (std::int32_t priority = 1; priority <= count; ++priority) {
    const TRuleFrame* rule = context.Rules->GetRuleByPriority(kind, priority);
    if (rule == nullptr || !PassesFilter(*rule, desc->Filter, context)) continue;
    rows.push_back(RuleRow(*rule, context));
  }
}

// Compares by index, not by priority, and stops at the first match. Every index below the count
// must give a rule, as the result is dereferenced at once.
bool IsRuleNameFree(const TPCBDesignRuleSet& rules, std::int32_t kind, std::string_view name, bool caseless) {
  // Only the name under test is cut; stored names are compared in full. A 40-letter name is tested
  // by its first 32 letters and so differs from a stored name of the same 40 letters.
  const std::string tested = platform::CutShortText(name, kTestedNameBytes);
  const std::int32_t count = rules.GetRuleCount(kind);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string& other = rules.GetRule(kind, i)->GetName();
    if (caseless ? platform::SameText(other, tested) : other == tested) return false;
  }
  return true;
}

std::string TrimTrailingBlanks(std::string_view text) {
  // The library's counted form: byte 0 holds the length and the text starts at byte 1, so the
  // buffer needs 256 bytes for the longest text. The zero fill leaves the unused tail defined.
  std::array<std::uint8_t, kWordaneCountedTextSize> counted{};
  // A length byte cannot hold more than 255, so the text is cut before its size is stored.
  const std::string cut = platform::CutShortText(text, 255);
  counted[0] = static_cast<std::uint8_t>(cut.size());
  std::memcpy(counted.data() + 1, cut.data(), cut.size());
  DeleteStringLastAllSpace(counted.data());
  // The library edits the buffer in place, so the length byte is read again after the call; the
  // size of `cut` is out of date by then.
  return std::string(reinterpret_cast<const char*>(counted.data() + 1), counted[0]);
}

// Builds the same counted buffer as TrimTrailingBlanks and leaves all parsing to the library.
// `factor` and `current` are passed on unchanged, and nothing here checks the range of the result.
std::int32_t ReadTypedLength(std::string_view text, std::int32_t factor, std::int32_t current, bool signedValue) {
  std::array<std::uint8_t, kWordaneCountedTextSize> counted{};
  const std::string cut = platform::CutShortText(text, 255);
  counted[0] = static_cast<std::uint8_t>(cut.size());
  std::memcpy(counted.data() + 1, cut.data(), cut.size());
  return signedValue ? PCB_GetZhengFuLocationXY(counted.data(), factor, current)
                     : PCB_GetLocationXY(counted.data(), factor, current);
}

}  // namespace board
