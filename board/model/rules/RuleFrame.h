#pragma once
// The frame every design-rule kind shares: priority, name, comment, enabled and
// added-rule flags, category and kind codes, one or two scopes, and the stored
// records. The thirty kinds are plain classes on this frame, without virtual
// methods; what differs between them (defaults, texts, tags, record layout) is
// described once per kind by a TRuleKindInfo and its table of stored fields, and
// one codec reads, writes and copies every kind from that table.
//
// Short-text records (twenty kinds with tags): a 2-byte body length, the body
// (fixed fields, short texts, AddedRule, then optional long texts while the body
// lasts), bytes up to the closing tag. Long-text records (ten kinds, handed over
// by the rule set with a type code): fixed fields, then every text as a long text.
// A short text is a count byte N and N bytes of the text's counted image (its
// length byte n = N - 1, then n bytes); a long text a 4-byte length L and L bytes
// up to the first zero byte. Scope identifiers are never stored.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/rules/RuteObject.h"
#include "geometry/GeoTypes.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

class TRuleFrame;

// Size of the body area a short-text record is read into, and the most bytes
// (length field included) that WriteRecord stores.
constexpr std::size_t kRuleRecordArea = 10240;
// The most bytes of a short text; its count byte n + 1 must fit in one byte.
constexpr std::size_t kRuleShortTextBytes = 254;

enum class TRuleFieldType : std::uint8_t {
  Enabled,
  AddedRule,
  ScopeKind,  // the kind byte of scope Index
  Texts,      // Name, Comment, then every scope name
  Byte,
  Int16,
  Int32,
  Real,       // IEEE 754 double
  Point,      // x then y, 4 bytes each
  RangeMinimum,
  RangeMaximum,
  RangePreferred,
  Int32List,  // a 4-byte count, then the entries
  UInt32List,
};

// One stored field of a rule kind; the member pointer of its type is set. The
// pointers name members of the kind's own class, seen through the frame, so a
// table is only ever applied to a rule of its own kind.
struct TRuleField {
  TRuleFieldType Type;
  std::uint8_t Index = 0;
  std::uint8_t TRuleFrame::*ByteField = nullptr;
  std::int16_t TRuleFrame::*Int16Field = nullptr;
  std::int32_t TRuleFrame::*Int32Field = nullptr;
  double TRuleFrame::*RealField = nullptr;
  TPoint TRuleFrame::*PointField = nullptr;
  TDataRangeSet TRuleFrame::*RangeField = nullptr;
  std::vector<std::int32_t> TRuleFrame::*Int32ListField = nullptr;
  std::vector<std::uint32_t> TRuleFrame::*UInt32ListField = nullptr;
};

// How the board resolves the scopes of a kind by name after loading.
enum class TScopeFamily : std::uint8_t { None, Nets, Components, ByKind };

// Everything that tells one rule kind from another.
struct TRuleKindInfo {
  std::uint8_t Number;          // 1..30, the rule set's kind number
  std::uint8_t Category;        // 1 Routing .. 7 High Speed
  std::uint8_t RuleKind;        // code within the category
  std::string_view KindText;
  std::string_view DefaultName;
  std::string_view DefaultComment;
  std::uint8_t ScopeCount;      // 1 (Scope) or 2 (FirstScope, SecondScope)
  std::uint8_t DefaultScopeKind[2];
  std::string_view DefaultScopeName[2];
  bool CaselessName;            // SetName ignores a change of letter case
  bool CaselessComment;
  std::uint8_t OpenTag;         // short-text kinds; 0 for the long-text kinds
  std::uint8_t CloseTag;
  std::uint8_t LongTextType;    // long-text kinds, 1..10; 0 otherwise
  bool Writable;                // has WriteRecord and GetRecordSize
  TScopeFamily Family;
  std::uint8_t WholeBoardScopeKind;  // 0 All Nets or 3 All Components: the import's promotion test
  std::span<const TRuleField> Fields;
  TRuleFrame* (*Create)();
  void (*Destroy)(TRuleFrame*);
};

// Frees a rule as the kind it is.
struct TRuleDeleter {
  void operator()(TRuleFrame* rule) const;
};
using TRulePtr = std::unique_ptr<TRuleFrame, TRuleDeleter>;

// "Routing" .. "High Speed" for the category codes 1..7; empty for any other.
std::string_view CategoryText(std::uint8_t category);

class TRuleFrame {
 public:
  TRuleFrame(const TRuleFrame&) = delete;
  TRuleFrame& operator=(const TRuleFrame&) = delete;

  const TRuleKindInfo& Info() const { return *KindInfo; }

  std::int32_t GetPriority() const { return Priority; }
  const std::string& GetName() const { return Name; }
  const std::string& GetComment() const { return Comment; }
  std::uint8_t GetEnabled() const { return Enabled; }
  std::uint8_t GetCategory() const { return Category; }
  std::uint8_t GetRuleKind() const { return RuleKind; }
  std::uint8_t GetAddedRule() const { return AddedRule; }

  // Each stores only a different value. Names and comments compare with letter
  // case, except where the kind ignores it.
  void SetPriority(std::int32_t value);
  void SetEnabled(std::uint8_t value);
  void SetAddedRule(std::uint8_t value);
  void SetName(std::string_view value);
  void SetComment(std::string_view value);

  // The kind's category and kind texts; empty when the codes are not the kind's own.
  void GetCategoryText(std::string& text) const;
  void GetKindText(std::string& text) const;

  // Scope i of the rule (0: Scope or FirstScope, 1: SecondScope); nil beyond the kind's scopes.
  TRuteObject* GetScopeAt(std::int32_t index);
  const TRuteObject* GetScopeAt(std::int32_t index) const;
  std::int32_t GetScopeCount() const { return KindInfo->ScopeCount; }

  TRuteObject* GetScope() { return &Scopes[0]; }
  const TRuteObject* GetScope() const { return &Scopes[0]; }
  TRuteObject* GetFirstScope() { return &Scopes[0]; }
  const TRuteObject* GetFirstScope() const { return &Scopes[0]; }
  TRuteObject* GetSecondScope() { return GetScopeAt(1); }
  const TRuteObject* GetSecondScope() const { return GetScopeAt(1); }

  // A new rule of the same kind made by its constructor and then Assign from this
  // one, so its Priority is the constructor's 1.
  TRulePtr Clone() const;

 protected:
  explicit TRuleFrame(const TRuleKindInfo& info);
  ~TRuleFrame() = default;

  // Copies every field of a rule of the same kind but Priority; the name and the
  // comment only when the source's are not empty. Nothing for nil or another kind.
  void AssignRule(const TRuleFrame* source);

  // The short-text record body in `area` (a zero-filled buffer of its capacity),
  // whose stored length is `length`. False, with a reason in `detail`, when the
  // body is damaged; the rule is then to be discarded.
  bool ReadShortTextBody(std::span<const std::uint8_t> area, std::size_t length, std::uint8_t enciphered,
                         std::string* detail);
  // The opening tag has been read: the length, the body, bytes up to the closing tag.
  bool LoadShortTextRecord(platform::RecordReader& reader, std::uint8_t enciphered);
  // A long-text record body from its first byte; `body` bounds what may be read.
  bool ReadLongTextBody(std::span<const std::uint8_t> body, std::uint8_t enciphered, std::string* detail);
  // The body length WriteRecord stores.
  std::uint16_t RecordSize() const;
  // The length field and the body, without long texts and tags, into `buffer`;
  // `count` is the bytes written, 0 when the buffer is too small.
  void WriteShortTextRecord(std::int32_t& count, std::span<std::uint8_t> buffer) const;
  // The long-text record body that ReadLongTextBody reads: the fields, every text as
  // a long text, and whole lists.
  void WriteLongTextBody(platform::RecordWriter& writer) const;

  std::int32_t Priority = 1;  // the rank within the kind; never stored in a record
  std::string Name;
  std::string Comment;
  std::uint8_t Enabled = 1;
  std::uint8_t Category;
  std::uint8_t RuleKind;
  std::uint8_t AddedRule = 1;  // 0 marks the one default rule of the kind
  TRuteObject Scopes[2];       // owned; the second only for two-scope kinds

 private:
  // Fields in table order; short texts, or long texts only (long-text records).
  bool ReadBody(std::span<const std::uint8_t> area, std::size_t length, std::uint8_t enciphered, bool shortTexts,
                std::string* detail);
  void ReadValue(platform::RecordReader& reader, const TRuleField& field, std::size_t length);
  // Name, Comment and the scope names as long texts, each while the position is short of `length`.
  void ReadLongTexts(platform::RecordReader& reader, std::uint8_t enciphered, std::size_t length);
  // Entries of a list field that a record written by this rule holds.
  std::size_t StoredEntries(const TRuleField& field) const;
  std::size_t FixedSizeWithoutLists() const;
  // The fields in table order; texts short or long.
  void WriteFields(platform::RecordWriter& writer, bool longTexts) const;

  const TRuleKindInfo* KindInfo;
};

// Kinds stored as short-text records.
class TShortTextRule : public TRuleFrame {
 public:
  // Reads one record from just after the kind's opening tag through its closing
  // tag. False on a fault of the reader (which then holds the reason); the rule is
  // then to be discarded.
  bool LoadFromStream(platform::RecordReader& reader, std::uint8_t enciphered) {
    return LoadShortTextRecord(reader, enciphered);
  }
  // Parses a record body already in memory: `body` is the zero-filled area (its
  // size the capacity), `length` the stored body length.
  bool ReadRecord(std::span<const std::uint8_t> body, std::uint16_t length, std::uint8_t enciphered,
                  std::string* detail = nullptr) {
    return ReadShortTextBody(body, length, enciphered, detail);
  }
  // The length field and the body that LoadFromStream reads, into `buffer`; `count`
  // is the bytes written, 0 when the buffer is too small.
  void SaveRecord(std::int32_t& count, std::span<std::uint8_t> buffer) const { WriteShortTextRecord(count, buffer); }

 protected:
  using TRuleFrame::TRuleFrame;
};

// Short-text kinds that can also be written.
class TWritableRule : public TShortTextRule {
 public:
  void WriteRecord(std::int32_t& count, std::span<std::uint8_t> buffer) const {
    WriteShortTextRecord(count, buffer);
  }
  std::uint16_t GetRecordSize() const { return RecordSize(); }

 protected:
  using TShortTextRule::TShortTextRule;
};

// Kinds stored as long-text records inside the rule set's options record.
class TLongTextRule : public TRuleFrame {
 public:
  bool ReadRecord(std::span<const std::uint8_t> body, std::uint8_t enciphered, std::string* detail = nullptr) {
    return ReadLongTextBody(body, enciphered, detail);
  }
  // The body that ReadRecord reads.
  void SaveRecord(platform::RecordWriter& writer) const { WriteLongTextBody(writer); }

 protected:
  using TRuleFrame::TRuleFrame;
};

// What every kind class declares: its constructor, its kind description and a
// typed Assign.
#define BOARD_RULE_KIND(Class)                                  \
 public:                                                        \
  Class();                                                      \
  static const TRuleKindInfo Kind;                              \
  void Assign(const Class* source) { AssignRule(source); }      \
                                                                \
 private:                                                       \
  static const TRuleField Fields[];                             \
                                                                \
 public:

}  // namespace board
