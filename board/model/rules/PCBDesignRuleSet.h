#pragma once
// The design rules of one board: one owned list and one counter per rule kind,
// and the five options of the batch rule check.
//
// Within a kind the rules carry the priorities 1..n, each once, as long as rules
// enter through the add operations and MakeDefaultRules and leave through the
// delete and clear operations; a list keeps insertion order, so list position and
// priority are different orders. The set answers by position, priority and name;
// callers decide by scope which rule applies. Adding a caller's rule stores a copy.
//
// Kinds are numbered 1..30 (the numbers MakeUniqueName takes); every operation
// exists once by number and, under the kind's own name, for each kind that offers
// it (GetRouteWidthCount, AddNewClearance, ...).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/rules/RuleFrame.h"

namespace platform {
class RecordReader;
}

// The kinds by their word (the class name without its T) and number. These 26
// offer the default-rule lookup as well.
#define BOARD_RULE_KINDS_WITH_DEFAULT(X) \
  X(RouteWidth, 1) \
  X(RouteTopology, 2) \
  X(RoutePriority, 3) \
  X(RouteLayer, 4) \
  X(RouteCorner, 5) \
  X(RouteVia, 6) \
  X(Fanout, 7) \
  X(PlaneConnect, 8) \
  X(PlaneClearance, 9) \
  X(PolygonConnect, 10) \
  X(SMDtoCorner, 11) \
  X(SMDtoPlane, 12) \
  X(SMDNeckDown, 13) \
  X(SolderMaskExp, 14) \
  X(PasteMaskExp, 15) \
  X(Clearance, 16) \
  X(RoomDefinition, 17) \
  X(CompClearance, 18) \
  X(ClearanceToOutLine, 19) \
  X(CompClearanceToOutLine, 20) \
  X(PCBParallelSegMent, 21) \
  X(PcbRuleLength, 22) \
  X(PCBMatchedLengths, 23) \
  X(PcbStubLength, 24) \
  X(PcbViasUnderSmd, 25) \
  X(PcbMaximumViaCount, 26)
// Kinds with a delete by priority and an import conversion.
#define BOARD_RULE_KINDS_WITH_PRIORITY_DELETE(X) \
  BOARD_RULE_KINDS_WITH_DEFAULT(X) X(PermittedLayers, 29) X(CompOrientations, 30)
#define BOARD_RULE_KINDS(X) \
  BOARD_RULE_KINDS_WITH_PRIORITY_DELETE(X) X(RuleShield, 27) X(DifferentialPairs, 28)

namespace board {

#define BOARD_RULE_DECLARE_CLASS(Word, Number) class T##Word;
BOARD_RULE_KINDS(BOARD_RULE_DECLARE_CLASS)
#undef BOARD_RULE_DECLARE_CLASS

// The description of kind 1..30; nil for any other number.
const TRuleKindInfo* RuleKindInfo(std::int32_t kind);

class TPCBDesignRuleSet {
 public:
  static constexpr std::int32_t kKindCount = 30;
  static constexpr std::int32_t kLongTextTypes = 10;
  static constexpr std::uint8_t kSectionOpenTag = 0x65;
  static constexpr std::uint8_t kSectionCloseTag = 0x66;

  // Empty lists, then MakeDefaultRules.
  TPCBDesignRuleSet();
  // Frees every rule.
  ~TPCBDesignRuleSet();
  TPCBDesignRuleSet(const TPCBDesignRuleSet&) = delete;
  TPCBDesignRuleSet& operator=(const TPCBDesignRuleSet&) = delete;

  // By kind number. A number outside 1..30 answers 0 or nil and changes nothing.
  // The number of rules in the kind's list.
  std::int32_t GetRuleCount(std::int32_t kind) const;
  // The kind's counter (equal to the count except after DetachAll).
  std::int32_t GetRuleCounter(std::int32_t kind) const;
  // Nil when the index is below 0 or not below the count.
  TRuleFrame* GetRule(std::int32_t kind, std::int32_t index) const;
  // The first rule of that priority (differential pairs are searched from the last).
  TRuleFrame* GetRuleByPriority(std::int32_t kind, std::int32_t priority) const;
  // The first rule whose name equals the text ignoring letter case.
  TRuleFrame* FindRule(std::int32_t kind, std::string_view name) const;
  // The first rule whose AddedRule is 0.
  TRuleFrame* GetDefaultRule(std::int32_t kind) const;
  // Appends a copy with the next priority; keeps the copy's name. Nothing for nil
  // or a rule of another kind.
  void AddRule(std::int32_t kind, const TRuleFrame* rule);
  // Appends a new added rule with the kind's defaults, the next priority and a
  // name no rule of the kind has.
  void AddNewRule(std::int32_t kind);
  // Frees the rule of that priority and moves every higher priority down by one.
  void DeleteRule(std::int32_t kind, std::int32_t priority);
  // Frees the first added rule of that name (ignoring letter case) and closes the
  // gap; the default rule is never deleted so.
  void DeleteRuleByName(std::int32_t kind, std::string_view name);
  // Frees every rule of the kind, last first; the counter becomes 0.
  void ClearRuleList(std::int32_t kind);
  // Every priority above the number goes down by one.
  void RenumberPriorities(std::int32_t kind, std::int32_t priority);
  // The base name (cut to 64 bytes) when no rule of the kind has it, else the base
  // name, "_" and the smallest free number, within 64 bytes (the base is cut to
  // make room). Names compare with letter case, except for the high-speed kinds
  // 21..28. Any other kind number gives the base name cut to 64 bytes.
  std::string MakeUniqueName(std::int32_t kind, std::string_view baseName) const;
  // The import conversion of one kind; see ConvertImportedPriorities.
  void ConvertImportedKindPriorities(std::int32_t kind);

#define BOARD_RULE_DECLARE_MEMBERS(Word, Number)                  \
  std::int32_t Get##Word##Count() const;                          \
  T##Word* Get##Word(std::int32_t index) const;                   \
  T##Word* Get##Word##ByPriority(std::int32_t priority) const;    \
  T##Word* Find##Word(std::string_view name) const;               \
  void Add##Word(const T##Word* rule);                            \
  void AddNew##Word();                                            \
  void Delete##Word##ByName(std::string_view name);               \
  void Clear##Word##List();                                       \
  void Renumber##Word##Priorities(std::int32_t priority);         \
  std::string MakeUnique##Word##Name(std::string_view baseName) const;
  BOARD_RULE_KINDS(BOARD_RULE_DECLARE_MEMBERS)
#undef BOARD_RULE_DECLARE_MEMBERS
#define BOARD_RULE_DECLARE_DEFAULT(Word, Number) T##Word* GetDefault##Word() const;
  BOARD_RULE_KINDS_WITH_DEFAULT(BOARD_RULE_DECLARE_DEFAULT)
#undef BOARD_RULE_DECLARE_DEFAULT
#define BOARD_RULE_DECLARE_DELETE(Word, Number) \
  void Delete##Word(std::int32_t priority);     \
  void ConvertImported##Word##Priorities();
  BOARD_RULE_KINDS_WITH_PRIORITY_DELETE(BOARD_RULE_DECLARE_DELETE)
#undef BOARD_RULE_DECLARE_DELETE

  // One default rule per kind (AddedRule 0, Priority 1) and the option defaults;
  // for a set whose lists are empty.
  void MakeDefaultRules();
  // Clears every kind; the options and the long-text marks stay.
  void ClearAll();
  // Takes every rule of every kind out of the set and hands them to the caller,
  // who owns them from then on; the counters become 0.
  std::vector<TRulePtr> DetachAll();
  // ClearAll, then copies of the source's rules kind by kind in priority order,
  // and the five options. Nothing for nil or the set itself.
  void Assign(const TPCBDesignRuleSet* source);
  // Every kind but shields and differential pairs: reverses the order of the added
  // rules and lets the first added rule that covers the whole board replace the
  // default rule; the priorities then run 1..n again.
  void ConvertImportedPriorities();

  // Layer renumbering of the routing-layer rules: reset the marks, then one
  // RenumberLayer per moved code; an entry moves at most once per pass.
  void SetLayerRenumberedMarks(std::uint8_t mark);
  void RenumberLayer(std::uint32_t oldCode, std::uint32_t newCode);

  std::uint8_t GetCheckUnrouted() const { return CheckUnrouted; }
  std::uint8_t GetCheckRoute() const { return CheckRoute; }
  std::uint8_t GetCreateReport() const { return CreateReport; }
  std::uint8_t GetShowErrors() const { return ShowErrors; }
  std::int32_t GetMaxErrors() const { return MaxErrors; }
  void SetCheckUnrouted(std::uint8_t value);
  void SetCheckRoute(std::uint8_t value);
  void SetCreateReport(std::uint8_t value);
  void SetShowErrors(std::uint8_t value);
  void SetMaxErrors(std::int32_t value);

  // Storage (RuleSetStorage.cpp).
  // One rule-set section, from just after its opening tag through its closing tag;
  // its rules are appended with the next priorities. A damaged section (a record
  // over its limits, data that ends before a closing tag) fails on the reader and
  // leaves the set as it was.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered);
  // Writes the set as the sections LoadFromStream reads, each from its opening tag
  // through its closing tag: every rule of every kind in list order, with the
  // options. False, with a reason in `detail`, when a rule does not fit its record.
  bool SaveToStream(platform::RecordWriter& writer, std::string* detail = nullptr) const;
  // An options record body already in memory: `body` is the zero-filled area whose
  // size is its capacity, `n` the stored length. Sets the four stored options and
  // reads the long-text rule the record carries. False, changing nothing, for a
  // damaged long-text rule.
  bool ReadOptionsRecord(std::span<const std::uint8_t> body, std::int32_t& longTextType, std::uint16_t n,
                         std::uint8_t enciphered, std::string* detail = nullptr);
  // Builds one long-text rule of type 1..10 and appends it; the first of its type
  // in the set's lifetime first clears the kind. Other types add nothing.
  bool ReadLongTextRule(std::int32_t type, std::span<const std::uint8_t> body, std::uint16_t length,
                        std::uint8_t enciphered, std::string* detail = nullptr);
  static bool AtRecordEnd(std::size_t position, std::size_t start, std::size_t n) { return position - start >= n; }
  static std::uint16_t GetOptionsRecordSize() { return 7; }
  // The options record (length 7, then CheckUnrouted, CreateReport, ShowErrors and
  // MaxErrors), nine bytes; `count` is 9, or 0 when the buffer is shorter.
  void WriteOptionsRecord(std::int32_t& count, std::span<std::uint8_t> buffer) const;
  std::uint8_t GetLongTextTypeRead(std::int32_t type) const;

 private:
  struct TKindList {
    std::vector<TRulePtr> Rules;  // owned, in insertion order
    std::int32_t Count = 0;       // the counter that hands out priorities
  };
  struct TStagedRule {
    std::int32_t Kind = 0;
    std::int32_t LongTextType = 0;  // 1..10 for the rule of an options record
    TRulePtr Rule;
  };
  struct TOptionsRecord {
    std::uint8_t CheckUnrouted = 0;
    std::uint8_t CreateReport = 0;
    std::uint8_t ShowErrors = 0;
    std::int32_t MaxErrors = 0;
    std::int32_t LongTextType = 0;
    TStagedRule Rule;
  };

  TKindList* List(std::int32_t kind);
  const TKindList* List(std::int32_t kind) const;
  // Removes and frees the rule at a list position and closes the priority gap.
  void RemoveAt(std::int32_t kind, std::size_t position);
  static bool ParseOptionsRecord(std::span<const std::uint8_t> body, std::uint16_t n, std::uint8_t enciphered,
                                 TOptionsRecord& record, std::string* detail);
  static bool ParseLongTextRule(std::int32_t type, std::span<const std::uint8_t> body, std::uint8_t enciphered,
                                TStagedRule& staged, std::string* detail);
  void ApplyOptions(const TOptionsRecord& record);
  void ApplyLongTextRule(const TStagedRule& staged);

  std::uint8_t CheckUnrouted = 0;
  std::uint8_t CheckRoute = 0;
  std::uint8_t CreateReport = 0;
  std::uint8_t ShowErrors = 0;
  std::int32_t MaxErrors = 0;
  std::array<TKindList, kKindCount> Lists;
  // One per long-text type: the first rule of the type read in the set's lifetime
  // replaces the kind's rules; later ones append.
  std::array<std::uint8_t, kLongTextTypes> LongTextTypeRead{};
};

}  // namespace board
