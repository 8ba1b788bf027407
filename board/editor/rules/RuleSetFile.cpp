/*
 * Builds the rule-set file in memory and saves it in one step. RuleSetFileBytes writes the head
 * and the options record, then goes through kFileKinds, and each kind by priority, reusing one
 * buffer that every rule fills with its record.
 */
#include "board/editor/rules/RuleSetFile.h"

#include <array>
#include <string_view>

#include "board/model/rules/PCBDesignRuleSet.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// One length byte and up to 32 characters. The longest tags in use, such as "PolygonConnectEnd",
// have 17.
constexpr std::size_t kTagField = 33;
constexpr std::size_t kRecordBuffer = 10241;

struct TFileKind {
  std::int32_t Number;
  std::string_view Tag;
};

// The writable kinds in the file's order.
constexpr TFileKind kFileKinds[] = {
    {1, "RouteWidth"},    {2, "RouteTopology"},  {3, "RoutePriority"},   {4, "RouteLayer"},     {5, "RouteCorner"},
    {6, "RouteVia"},      {7, "Fanout"},         {8, "PlaneConnect"},    {9, "PlaneClearance"}, {10, "PolygonConnect"},
    {11, "SMDToCorner"},  {12, "SMDToPlane"},    {13, "SMDNeckDown"},    {14, "SolderMaskExp"}, {15, "PasteMaskExp"},
    {16, "Clearance"},    {17, "RoomDefinition"}, {18, "CompClearance"},
};

// The tag must fit the field, since the copy does not check its length.
void WriteTag(platform::RecordWriter& writer, std::string_view tag) {
  std::array<std::uint8_t, kTagField> field{};
  field[0] = static_cast<std::uint8_t>(tag.size());
  for (std::size_t i = 0; i < tag.size(); ++i) field[1 + i] = static_cast<std::uint8_t>(tag[i]);
  writer.Bytes(field);
}

// All but the last of the `count` bytes a record writer filled in.
void WriteRecordWithoutLastByte(platform::RecordWriter& writer, std::span<const std::uint8_t> buffer,
                                std::int32_t count) {
  // A count of 10 writes 9 bytes; a count of 0 or 1 writes nothing.
  if (count > 1) writer.Bytes(buffer.first(static_cast<std::size_t>(count - 1)));
}

}  // namespace

std::vector<std::uint8_t> RuleSetFileBytes(const TPCBDesignRuleSet& rules) {
  platform::RecordWriter writer;
  // Four bytes leave out the literal's closing zero.
  writer.Bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(".Drs"), 4));
  WriteTag(writer, "PCBDesignRuleSet");
  std::vector<std::uint8_t> buffer(kRecordBuffer);
  std::int32_t count = 0;
  rules.WriteOptionsRecord(count, buffer);
  WriteRecordWithoutLastByte(writer, buffer, count);
  for (const TFileKind& kind : kFileKinds) {
    const std::int32_t rulesOfKind = rules.GetRuleCount(kind.Number);
    for (std::int32_t priority = 1; priority <= rulesOfKind; ++priority) {
      // The cast holds because the table lists only writable kinds; a kind added there must derive
      // from TWritableRule.
      const auto* rule = static_cast<const TWritableRule*>(rules.GetRuleByPriority(kind.Number, priority));
      if (rule == nullptr) continue;
      WriteTag(writer, kind.Tag);
      // Buffer and count are reset so that no record carries over bytes from the rule before it.
      std::fill(buffer.begin(), buffer.end(), 0);
      count = 0;
      rule->WriteRecord(count, buffer);
      WriteRecordWithoutLastByte(writer, buffer, count);
      WriteTag(writer, std::string(kind.Tag) + "End");
    }
  }
  return writer.Data();
}

bool SaveRuleSetFile(const std::string& path, const TPCBDesignRuleSet& rules, std::string* error) {
  const std::vector<std::uint8_t> bytes = RuleSetFileBytes(rules);
  return platform::SaveFileAtomic(path, bytes, error);
}

}  // namespace board
