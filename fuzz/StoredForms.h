#pragma once
// Stored forms that the suite reads but writes only in parts, written here for the
// harnesses and the seed maker: the rule-set section of the board file, built from
// the set's own record writers, and the teardrop record in its stored field order.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/tracks/TearDrop.h"
#include "platform/RecordWriter.h"

namespace fuzz {

// The bytes of one short-text rule record: the body length, the body, the closing
// tag (the opening tag is the caller's). Empty for a rule its kind cannot write.
inline std::vector<std::uint8_t> RuleRecord(const board::TRuleFrame& rule) {
  if (!rule.Info().Writable) return {};
  std::vector<std::uint8_t> record(board::kRuleRecordArea);
  std::int32_t count = 0;
  static_cast<const board::TWritableRule&>(rule).WriteRecord(count, record);
  if (count <= 0) return {};
  record.resize(static_cast<std::size_t>(count));
  record.push_back(rule.Info().CloseTag);
  return record;
}

// The section after its opening tag: the options record, every rule of the kinds
// that have a writer behind its opening tag (kind by kind, in list order), and the
// closing tag. The long-text rule an options record may carry has no writer.
inline void WriteRuleSetSection(const board::TPCBDesignRuleSet& set, platform::RecordWriter& writer) {
  std::uint8_t options[16] = {};
  std::int32_t count = 0;
  set.WriteOptionsRecord(count, options);
  writer.Bytes(std::span(options, static_cast<std::size_t>(count)));
  for (std::int32_t kind = 1; kind <= board::TPCBDesignRuleSet::kKindCount; ++kind) {
    for (std::int32_t i = 0; i < set.GetRuleCount(kind); ++i) {
      const std::vector<std::uint8_t> record = RuleRecord(*set.GetRule(kind, i));
      if (record.empty()) continue;
      writer.U8(board::RuleKindInfo(kind)->OpenTag);
      writer.Bytes(record);
    }
  }
  writer.U8(board::TPCBDesignRuleSet::kSectionCloseTag);
}

// A teardrop record after its opening tag: the body of every stored field, then
// `closingTag` (the start end's or the far end's).
inline void WriteTearDrop(const board::TDataTearDrop& drop, platform::RecordWriter& writer,
                          std::uint8_t closingTag = board::TDataTearDrop::kStartCloseTag) {
  writer.BeginRecord();
  writer.U8(drop.GetVisible());
  writer.I32(drop.GetSpare());
  writer.I32(drop.GetLength());
  writer.I32(drop.GetWidth());
  writer.U8(drop.GetKind());
  for (const TPoint point : {drop.GetAnchor(), drop.GetStartPoint(), drop.GetEndPoint()}) {
    writer.I32(point.X);
    writer.I32(point.Y);
  }
  writer.EndRecord(closingTag);
}

}  // namespace fuzz
