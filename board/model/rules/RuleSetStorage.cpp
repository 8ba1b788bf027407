// Storage of the design-rule set: the rule-set section of the board file and the
// options record that both the board file and the rule files carry.
//
// Section: the opening tag 0x65 (read by the board file reader), the options
// record (a 2-byte length N, CheckUnrouted, CreateReport, ShowErrors, MaxErrors,
// then, when N reaches them, a 4-byte long-text type, a 2-byte length and one
// long-text rule body), any number of short-text rule records each behind its
// opening tag, and the closing tag 0x66. Bytes between records that are no
// opening tag are passed over.

#include <algorithm>
#include <string>
#include <vector>

#include "board/model/rules/PCBDesignRuleSet.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

constexpr const char* kFormatError = "The File Format Is Error ";
// The options record is read into a zeroed area one byte larger than a long text.
constexpr std::size_t kOptionsArea = 102401;
constexpr std::size_t kLongTextRuleStart = 13;

std::int32_t KindOfOpenTag(std::uint8_t tag) {
  if (tag == 0) return 0;  // the long-text kinds have no tag
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    if (RuleKindInfo(kind)->OpenTag == tag) return kind;
  }
  return 0;
}

std::int32_t KindOfLongTextType(std::int32_t type) {
  if (type <= 0) return 0;  // the short-text kinds have no type
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    if (RuleKindInfo(kind)->LongTextType == type) return kind;
  }
  return 0;
}

}  // namespace

bool TPCBDesignRuleSet::ParseLongTextRule(std::int32_t type, std::span<const std::uint8_t> body,
                                          std::uint8_t enciphered, TStagedRule& staged, std::string* detail) {
  const std::int32_t kind = KindOfLongTextType(type);
  if (kind == 0) return true;  // no rule of that type: nothing to add
  TRulePtr rule(RuleKindInfo(kind)->Create());
  if (!static_cast<TLongTextRule&>(*rule).ReadRecord(body, enciphered, detail)) return false;
  staged.Kind = kind;
  staged.LongTextType = type;
  staged.Rule = std::move(rule);
  return true;
}

bool TPCBDesignRuleSet::ParseOptionsRecord(std::span<const std::uint8_t> body, std::uint16_t n,
                                           std::uint8_t enciphered, TOptionsRecord& record, std::string* detail) {
  // The seven option bytes are taken whatever N is; bytes of the area past N are zero.
  platform::RecordReader reader(body, kFormatError, "options");
  record.CheckUnrouted = reader.U8();
  record.CreateReport = reader.U8();
  record.ShowErrors = reader.U8();
  record.MaxErrors = reader.I32();
  record.LongTextType = 0;
  if (!AtRecordEnd(reader.Position(), 0, n)) {
    record.LongTextType = reader.I32();
    if (!AtRecordEnd(reader.Position(), 0, n)) {
      reader.U16();  // the body's length; the rule's own fields bound what is read
      if (!reader.Failed() &&
          !ParseLongTextRule(record.LongTextType, body.subspan(kLongTextRuleStart), enciphered, record.Rule, detail)) {
        return false;
      }
    }
  }
  if (reader.Failed() && detail != nullptr) *detail = reader.ErrorDetail();
  return !reader.Failed();
}

void TPCBDesignRuleSet::ApplyOptions(const TOptionsRecord& record) {
  CheckUnrouted = record.CheckUnrouted;
  CreateReport = record.CreateReport;
  ShowErrors = record.ShowErrors;
  MaxErrors = record.MaxErrors;
  ApplyLongTextRule(record.Rule);
}

void TPCBDesignRuleSet::ApplyLongTextRule(const TStagedRule& staged) {
  if (staged.Rule == nullptr) return;
  std::uint8_t& read = LongTextTypeRead[static_cast<std::size_t>(staged.LongTextType - 1)];
  if (read == 0) {
    read = 1;
    ClearRuleList(staged.Kind);
  }
  AddRule(staged.Kind, staged.Rule.get());
}

bool TPCBDesignRuleSet::ReadOptionsRecord(std::span<const std::uint8_t> body, std::int32_t& longTextType,
                                          std::uint16_t n, std::uint8_t enciphered, std::string* detail) {
  longTextType = 0;
  TOptionsRecord record;
  if (!ParseOptionsRecord(body, n, enciphered, record, detail)) return false;
  longTextType = record.LongTextType;
  ApplyOptions(record);
  return true;
}

bool TPCBDesignRuleSet::ReadLongTextRule(std::int32_t type, std::span<const std::uint8_t> body,
                                         std::uint16_t /*length*/, std::uint8_t enciphered, std::string* detail) {
  TStagedRule staged;
  if (!ParseLongTextRule(type, body, enciphered, staged, detail)) return false;
  ApplyLongTextRule(staged);
  return true;
}

bool TPCBDesignRuleSet::LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered) {
  // Everything is read first and applied only when the whole section is sound.
  std::vector<std::uint8_t> area(kOptionsArea, 0);
  const std::uint16_t n = reader.U16();
  reader.Bytes(std::span(area.data(), n));
  if (reader.Failed()) return false;
  TOptionsRecord options;
  std::string detail;
  if (!ParseOptionsRecord(area, n, enciphered, options, &detail)) {
    reader.Fail("options record: " + detail);
    return false;
  }
  std::vector<TStagedRule> rules;
  for (;;) {
    const std::uint8_t tag = reader.U8();  // fails when the data ends before the closing tag
    if (reader.Failed()) return false;
    if (tag == kSectionCloseTag) break;
    const std::int32_t kind = KindOfOpenTag(tag);
    if (kind == 0) continue;
    TRulePtr rule(RuleKindInfo(kind)->Create());
    if (!static_cast<TShortTextRule&>(*rule).LoadFromStream(reader, enciphered)) return false;
    rules.push_back({kind, 0, std::move(rule)});
  }
  ApplyOptions(options);
  for (const TStagedRule& staged : rules) AddRule(staged.Kind, staged.Rule.get());
  return true;
}

void TPCBDesignRuleSet::WriteOptionsRecord(std::int32_t& count, std::span<std::uint8_t> buffer) const {
  platform::RecordWriter writer;
  writer.U16(GetOptionsRecordSize());
  writer.U8(CheckUnrouted);
  writer.U8(CreateReport);
  writer.U8(ShowErrors);
  writer.I32(MaxErrors);
  const std::vector<std::uint8_t>& bytes = writer.Data();
  count = 0;
  if (bytes.size() > buffer.size()) return;
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  count = static_cast<std::int32_t>(bytes.size());
}

bool TPCBDesignRuleSet::SaveToStream(platform::RecordWriter& writer, std::string* detail) const {
  // The options record carries at most one long-text rule: the first section takes
  // the first of them and every short-text rule; each further long-text rule gets a
  // section of its own. Sections append, so the rules come back in this order.
  std::vector<const TRuleFrame*> longTextRules;
  for (std::int32_t kind = 1; kind <= kKindCount; ++kind) {
    if (RuleKindInfo(kind)->LongTextType == 0) continue;
    for (std::int32_t i = 0; i < GetRuleCount(kind); ++i) longTextRules.push_back(GetRule(kind, i));
  }
  const auto writeOptions = [this, &writer](const TRuleFrame* rule) {
    platform::RecordWriter body;
    body.U8(CheckUnrouted);
    body.U8(CreateReport);
    body.U8(ShowErrors);
    body.I32(MaxErrors);
    if (rule != nullptr) {
      platform::RecordWriter ruleBody;
      static_cast<const TLongTextRule&>(*rule).SaveRecord(ruleBody);
      body.I32(rule->Info().LongTextType);
      body.U16(static_cast<std::uint16_t>(std::min<std::size_t>(ruleBody.Size(), 0xFFFF)));
      body.Bytes(ruleBody.Data());
    }
    if (body.Size() > 0xFFFF) return false;
    writer.U16(static_cast<std::uint16_t>(body.Size()));
    writer.Bytes(body.Data());
    return true;
  };

  std::vector<std::uint8_t> buffer(kRuleRecordArea);
  for (std::size_t section = 0; section == 0 || section < longTextRules.size(); ++section) {
    writer.U8(kSectionOpenTag);
    if (!writeOptions(section < longTextRules.size() ? longTextRules[section] : nullptr)) {
      if (detail != nullptr) *detail = "a long-text rule does not fit its record";
      return false;
    }
    for (std::int32_t kind = 1; section == 0 && kind <= kKindCount; ++kind) {
      const TRuleKindInfo& info = *RuleKindInfo(kind);
      if (info.OpenTag == 0) continue;
      for (std::int32_t i = 0; i < GetRuleCount(kind); ++i) {
        std::int32_t count = 0;
        static_cast<const TShortTextRule&>(*GetRule(kind, i)).SaveRecord(count, buffer);
        if (count == 0) {
          if (detail != nullptr) *detail = "a " + std::string(info.KindText) + " rule does not fit its record";
          return false;
        }
        writer.U8(info.OpenTag);
        writer.Bytes(std::span(buffer.data(), static_cast<std::size_t>(count)));
        writer.U8(info.CloseTag);
      }
    }
    writer.U8(kSectionCloseTag);
  }
  return true;
}

std::uint8_t TPCBDesignRuleSet::GetLongTextTypeRead(std::int32_t type) const {
  return type >= 1 && type <= kLongTextTypes ? LongTextTypeRead[static_cast<std::size_t>(type - 1)] : 0;
}

}  // namespace board
