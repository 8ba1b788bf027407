// The design rules as the board file stores them: the rule-set section, and the
// single rule record of each of the thirty kinds (a short-text record behind its
// tag, or a long-text body that an options record hands over to the set).
//
// Input: a mode byte (even: the section, odd: one rule), a flag byte (its low bit
// the enciphered flag), a kind byte (the rule's kind, counted in kind order), then
// the section from just after its opening tag, the rule record from just after its
// opening tag, or the long-text body. Everything read is written in the plain form,
// and that reads back to the same bytes.
#include <type_traits>

#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/HighSpeedRules.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/PlacementRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/rules/SMTRules.h"
#include "fuzz/FuzzContract.h"
#include "fuzz/StoredForms.h"

namespace {

using board::TPCBDesignRuleSet;
using board::TRuleFrame;
using platform::RecordReader;

void AddValue(fuzz::Bytes& bytes, std::int64_t value) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void AddText(fuzz::Bytes& bytes, std::string_view text) {
  AddValue(bytes, static_cast<std::int64_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// Everything a load may change: the options, the long-text marks, and per kind its
// counter and every rule's frame fields, scopes and (where the kind has a writer)
// its record.
fuzz::Bytes SetState(const TPCBDesignRuleSet& set) {
  fuzz::Bytes bytes;
  for (std::int64_t value : {std::int64_t{set.GetCheckUnrouted()}, std::int64_t{set.GetCheckRoute()},
                             std::int64_t{set.GetCreateReport()}, std::int64_t{set.GetShowErrors()},
                             std::int64_t{set.GetMaxErrors()}}) {
    AddValue(bytes, value);
  }
  for (std::int32_t type = 1; type <= TPCBDesignRuleSet::kLongTextTypes; ++type) {
    AddValue(bytes, set.GetLongTextTypeRead(type));
  }
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    AddValue(bytes, set.GetRuleCount(kind));
    AddValue(bytes, set.GetRuleCounter(kind));
    for (std::int32_t i = 0; i < set.GetRuleCount(kind); ++i) {
      const TRuleFrame& rule = *set.GetRule(kind, i);
      for (std::int64_t value : {std::int64_t{rule.GetPriority()}, std::int64_t{rule.GetEnabled()},
                                 std::int64_t{rule.GetAddedRule()}, std::int64_t{rule.GetCategory()},
                                 std::int64_t{rule.GetRuleKind()}}) {
        AddValue(bytes, value);
      }
      AddText(bytes, rule.GetName());
      AddText(bytes, rule.GetComment());
      for (std::int32_t s = 0; s < rule.GetScopeCount(); ++s) {
        AddValue(bytes, rule.GetScopeAt(s)->GetKind());
        AddText(bytes, rule.GetScopeAt(s)->GetName());
      }
      const fuzz::Bytes record = fuzz::RuleRecord(rule);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
  }
  return bytes;
}

void CheckSection(std::span<const std::uint8_t> section, std::uint8_t enciphered) {
  TPCBDesignRuleSet set;
  set.SetMaxErrors(-3);
  auto read = [enciphered](TPCBDesignRuleSet& object, RecordReader& reader) {
    return object.LoadFromStream(reader, enciphered);
  };
  auto readPlain = [](TPCBDesignRuleSet& object, RecordReader& reader) { return object.LoadFromStream(reader, 0); };
  auto write = [](const TPCBDesignRuleSet& object) {
    return fuzz::Written([&](platform::RecordWriter& writer) { fuzz::WriteRuleSetSection(object, writer); });
  };
  auto empty = [](TPCBDesignRuleSet& object) { object.ClearAll(); };
  fuzz::CheckRecordReaderPlainBack(section, set, read, readPlain, SetState, write, 0, "rule-set section", empty);
}

template <class Kind>
void CheckRule(std::span<const std::uint8_t> record, std::uint8_t enciphered) {
  const std::string_view what = Kind::Kind.KindText;
  if constexpr (std::is_base_of_v<board::TLongTextRule, Kind>) {
    // A long-text rule has no record of its own: the set takes it from an options
    // record's area, which bounds what may be read; a damaged one changes nothing.
    TPCBDesignRuleSet set;
    const fuzz::Bytes before = SetState(set);
    std::string detail;
    const bool ok = set.ReadLongTextRule(Kind::Kind.LongTextType, record, 0, enciphered, &detail);
    fuzz::Check(ok == detail.empty(), std::string(what) + ": result disagrees with its reason");
    if (!ok) {
      fuzz::Check(SetState(set) == before, std::string(what) + ": a refused rule changed the set");
    } else {
      // The first rule of its type replaces the kind's default rule.
      fuzz::Check(set.GetRuleCount(Kind::Kind.Number) == 1, std::string(what) + ": the kind holds other rules");
    }
  } else {
    auto read = [enciphered](Kind& rule, RecordReader& reader) { return rule.LoadFromStream(reader, enciphered); };
    if constexpr (std::is_base_of_v<board::TWritableRule, Kind>) {
      auto readPlain = [](Kind& rule, RecordReader& reader) { return rule.LoadFromStream(reader, 0); };
      auto write = [](const Kind& rule) { return fuzz::RuleRecord(rule); };
      fuzz::CheckNewObjectReader<Kind>(record, read, readPlain, write, 0, what);
    } else {
      Kind rule;
      RecordReader reader(record, fuzz::kBoardFormatError);
      fuzz::CheckAgrees(read(rule, reader), reader, what);
    }
  }
}

using RuleCheck = void (*)(std::span<const std::uint8_t>, std::uint8_t);
#define FUZZ_RULE_CHECK(Word, Number) &CheckRule<board::T##Word>,
constexpr RuleCheck kRuleChecks[] = {BOARD_RULE_KINDS(FUZZ_RULE_CHECK)};
#undef FUZZ_RULE_CHECK

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  const std::uint8_t mode = input.Byte();
  const std::uint8_t enciphered = input.Byte() & 1;
  const std::uint8_t kind = input.Byte();
  if (mode % 2 == 0) {
    CheckSection(input.Rest(), enciphered);
  } else {
    kRuleChecks[kind % std::size(kRuleChecks)](input.Rest(), enciphered);
  }
  return 0;
}
