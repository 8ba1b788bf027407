/*
 * Holds the state and behaviour common to the rule kinds: defaults, scopes, copying and the stored
 * forms. The kind description given to the constructor drives the rest, as copying, reading,
 * sizing and writing walk the same Fields table and switch on the entry type. A record comes in
 * two forms, with short counted texts or with long texts, and both pass through ReadBody and
 * WriteFields. A new field type therefore needs a case in AssignRule, ReadValue, FixedBytes and
 * WriteFields, or the forms drift apart.
 */
#include "board/model/rules/RuleFrame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "board/model/ModelHelpers.h"
#include "board/model/display/StoredName.h"
#include "board/model/display/StoredTextField.h"
#include "outside/Wordane/Wordane.h"
#include "platform/CodePage936.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr const char* kFormatError = "The File Format Is Error ";

// Indexed by category - 1, as the codes start at 1: category 6 is "Placement".
constexpr std::string_view kCategoryTexts[] = {"Routing", "Plane", "SMT", "Mask", "Electrical", "Placement",
                                               "High Speed"};

// The stored image of a short text: its length byte and its code page 936 bytes,
// cut to whole characters so that the count n + 1 fits in a byte; the count is
// the string library's GetStrLen of the counted text.
std::string ShortTextImage(std::string_view text) {
  // The text is cut before it is converted and copied, since the copy into the fixed array checks
  // no size. "Via" gives the four bytes 3, 'V', 'i', 'a'; an empty text gives the single byte 0.
  const std::string bytes = platform::Utf8ToCp936(platform::CutShortText(text, kRuleShortTextBytes));
  std::array<std::uint8_t, kWordaneCountedTextSize> counted{};
  counted[0] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(counted.data() + 1, bytes.data(), bytes.size());
  const std::uint8_t count = GetStrLen(counted.data());
  return std::string(reinterpret_cast<const char*>(counted.data()), count);
}

// A count byte N and N bytes of a counted image, the same field as the short texts
// of the other stored records. True, with the text, when N > 0; an image whose
// length byte claims more than its N bytes hold is damaged.
bool ReadShortText(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text) {
  return ReadShortField(reader, enciphered, text, TOverlongLength::Refuse);
}

bool IsListField(const TRuleField& field) {
  return field.Type == TRuleFieldType::Int32List || field.Type == TRuleFieldType::UInt32List;
}

// Call it for list fields only: every type other than Int32List is taken as an unsigned list,
// whose member pointer is not set for other fields.
std::size_t ListSize(const TRuleFrame& rule, const TRuleField& field) {
  return field.Type == TRuleFieldType::Int32List ? (rule.*field.Int32ListField).size()
                                                 : (rule.*field.UInt32ListField).size();
}

// Fixed bytes of a field; lists count only their 4-byte count here.
std::size_t FixedBytes(TRuleFieldType type) {
  // These sizes must match what WriteFields writes, because RecordSize is built from them. The
  // default stands for the one-byte entries Enabled, AddedRule, ScopeKind and Byte, so a wider new
  // type needs its own case. Texts count 0 as their size depends on the content.
  switch (type) {
    case TRuleFieldType::Texts:
      return 0;
    case TRuleFieldType::Int16:
      return 2;
    case TRuleFieldType::Int32:
    case TRuleFieldType::RangeMinimum:
    case TRuleFieldType::RangeMaximum:
    case TRuleFieldType::RangePreferred:
    case TRuleFieldType::Int32List:
    case TRuleFieldType::UInt32List:
      return 4;
    case TRuleFieldType::Real:
    case TRuleFieldType::Point:
      return 8;
    default:
      return 1;
  }
}

}  // namespace

std::string_view CategoryText(std::uint8_t category) {
  return category >= 1 && category <= 7 ? kCategoryTexts[category - 1] : std::string_view();
}

// Deletion goes through the kind's Destroy, which casts to the concrete class before delete. The
// rule must therefore be a heap object of the class its kind description was made for.
void TRuleDeleter::operator()(TRuleFrame* rule) const {
  if (rule != nullptr) rule->Info().Destroy(rule);
}

// Keeps a pointer to the description, which must outlive the rule; the kinds pass their static
// Kind. Only the first ScopeCount scopes get defaults. The members of the derived class are
// initialized after this constructor has run.
TRuleFrame::TRuleFrame(const TRuleKindInfo& info)
    : Name(info.DefaultName),
      Comment(info.DefaultComment),
      Category(info.Category),
      RuleKind(info.RuleKind),
      KindInfo(&info) {
  for (std::uint8_t i = 0; i < info.ScopeCount; ++i) {
    Scopes[i].SetKind(info.DefaultScopeKind[i]);
    Scopes[i].SetName(info.DefaultScopeName[i]);
  }
}

void TRuleFrame::SetPriority(std::int32_t value) { StoreChanged(Priority, value); }
void TRuleFrame::SetEnabled(std::uint8_t value) { StoreChanged(Enabled, value); }
void TRuleFrame::SetAddedRule(std::uint8_t value) { StoreChanged(AddedRule, value); }

void TRuleFrame::SetName(std::string_view value) {
  // For a caseless kind, a value that differs only in case counts as equal and the old spelling
  // stays: "width" would not replace "Width". MakeKind turns this off, so it applies only where a
  // description is patched.
  if (KindInfo->CaselessName ? !platform::SameText(Name, value) : Name != value) Name = value;
}

void TRuleFrame::SetComment(std::string_view value) {
  if (KindInfo->CaselessComment ? !platform::SameText(Comment, value) : Comment != value) Comment = value;
}

void TRuleFrame::GetCategoryText(std::string& text) const {
  // The rule's own category byte must still match its kind; otherwise the text is empty.
  text = Category == KindInfo->Category ? std::string(CategoryText(Category)) : std::string();
}

void TRuleFrame::GetKindText(std::string& text) const {
  text = RuleKind == KindInfo->RuleKind ? std::string(KindInfo->KindText) : std::string();
}

TRuteObject* TRuleFrame::GetScopeAt(std::int32_t index) {
  // The pointer leads into this rule, which keeps ownership, so it must not outlive the rule. The
  // limit is the kind's ScopeCount: index 1 gives null for a kind with one scope.
  return index >= 0 && index < KindInfo->ScopeCount ? &Scopes[index] : nullptr;
}

const TRuteObject* TRuleFrame::GetScopeAt(std::int32_t index) const {
  return index >= 0 && index < KindInfo->ScopeCount ? &Scopes[index] : nullptr;
}

// Creates a default rule of the same class and assigns this one to it. What AssignRule leaves out
// keeps the new rule's default: an empty name here becomes the kind's default name in the copy.
TRulePtr TRuleFrame::Clone() const {
  TRulePtr copy(KindInfo->Create());
  copy->AssignRule(this);
  return copy;
}

// Copies only between rules that share the same kind description, compared by address; a null
// source or another kind changes nothing. Priority is not copied, so the target keeps its own.
void TRuleFrame::AssignRule(const TRuleFrame* source) {
  if (source == nullptr || source->KindInfo != KindInfo) return;
  // An empty name or comment in the source does not erase the target's text.
  if (!source->Name.empty()) Name = source->Name;
  if (!source->Comment.empty()) Comment = source->Comment;
  Enabled = source->Enabled;
  Category = source->Category;
  RuleKind = source->RuleKind;
  AddedRule = source->AddedRule;
  for (std::uint8_t i = 0; i < KindInfo->ScopeCount; ++i) Scopes[i].Assign(&source->Scopes[i]);
  // Members of the concrete class are copied only if the table lists them. Working state such as
  // the layer remap marks stays out by being absent from it.
  for (const TRuleField& field : KindInfo->Fields) {
    switch (field.Type) {
      case TRuleFieldType::Byte:
        this->*field.ByteField = source->*field.ByteField;
        break;
      case TRuleFieldType::Int16:
        this->*field.Int16Field = source->*field.Int16Field;
        break;
      case TRuleFieldType::Int32:
        this->*field.Int32Field = source->*field.Int32Field;
        break;
      case TRuleFieldType::Real:
        this->*field.RealField = source->*field.RealField;
        break;
      case TRuleFieldType::Point:
        this->*field.PointField = source->*field.PointField;
        break;
      case TRuleFieldType::RangeMinimum:
        (this->*field.RangeField).SetMinimum((source->*field.RangeField).GetMinimum());
        break;
      case TRuleFieldType::RangeMaximum:
        (this->*field.RangeField).SetMaximum((source->*field.RangeField).GetMaximum());
        break;
      case TRuleFieldType::RangePreferred:
        (this->*field.RangeField).SetPreferred((source->*field.RangeField).GetPreferred());
        break;
      case TRuleFieldType::Int32List:
        this->*field.Int32ListField = source->*field.Int32ListField;
        break;
      case TRuleFieldType::UInt32List:
        this->*field.UInt32ListField = source->*field.UInt32ListField;
        break;
      default:  // the frame's own fields, copied above
        break;
    }
  }
}

namespace {

// Reads a list whose count a damaged record may give as negative or as more than
// the record holds: it is bounded to the entries that fit before the end of the body.
template <class T>
void ReadList(platform::RecordReader& reader, std::size_t length, std::vector<T>& list) {
  // The room is measured after the count has been read. With the position at 20 and a body length
  // of 40, five entries fit, so a stored count of 10 is cut to 5. The length has to be checked
  // here because the area behind the reader can be longer than the body, and entries would then be
  // taken from its padding.
  const std::int32_t stored = reader.I32();
  const std::size_t position = reader.Position();
  const std::size_t room = position < length ? (length - position) / 4 : 0;
  const std::size_t count = stored <= 0 ? 0 : std::min(static_cast<std::size_t>(stored), room);
  list.clear();
  list.reserve(count);
  for (std::size_t i = 0; i < count; ++i) list.push_back(static_cast<T>(reader.U32()));
}

}  // namespace

// Reads one entry at the reader's position, so the calls must follow table order. The body length
// matters only to the list types; the fixed-size fields are read without a check against it.
void TRuleFrame::ReadValue(platform::RecordReader& reader, const TRuleField& field, std::size_t length) {
  switch (field.Type) {
    case TRuleFieldType::Enabled:
      Enabled = reader.U8();
      break;
    case TRuleFieldType::AddedRule:
      AddedRule = reader.U8();
      break;
    case TRuleFieldType::ScopeKind:
      Scopes[field.Index].SetKind(reader.U8());
      break;
    case TRuleFieldType::Texts:  // read by the caller, in the record's own form
      break;
    case TRuleFieldType::Byte:
      this->*field.ByteField = reader.U8();
      break;
    case TRuleFieldType::Int16:
      this->*field.Int16Field = reader.I16();
      break;
    case TRuleFieldType::Int32:
      this->*field.Int32Field = reader.I32();
      break;
    case TRuleFieldType::Real:
      this->*field.RealField = reader.F64();
      break;
    case TRuleFieldType::Point:
      (this->*field.PointField).X = reader.I32();
      (this->*field.PointField).Y = reader.I32();
      break;
    case TRuleFieldType::RangeMinimum:
      (this->*field.RangeField).SetMinimum(reader.I32());
      break;
    case TRuleFieldType::RangeMaximum:
      (this->*field.RangeField).SetMaximum(reader.I32());
      break;
    case TRuleFieldType::RangePreferred:
      (this->*field.RangeField).SetPreferred(reader.I32());
      break;
    case TRuleFieldType::Int32List:
      ReadList(reader, length, this->*field.Int32ListField);
      break;
    case TRuleFieldType::UInt32List:
      ReadList(reader, length, this->*field.UInt32ListField);
      break;
  }
}

// Reads the name, the comment and the scope names in that order, stopping once the body is used
// up. Texts not reached keep their present values, which is how a shorter record leaves defaults
// in place.
void TRuleFrame::ReadLongTexts(platform::RecordReader& reader, std::uint8_t enciphered, std::size_t length) {
  std::string* direct[] = {&Name, &Comment};
  for (std::string* field : direct) {
    if (reader.Position() >= length) return;
    ReadOptionalExtension(reader, enciphered, *field);
  }
  std::string text;
  for (std::uint8_t i = 0; i < KindInfo->ScopeCount && reader.Position() < length; ++i) {
    // Starting from the present name means that a zero length, which leaves the text alone, puts
    // the same name back.
    text = Scopes[i].GetName();
    ReadOptionalExtension(reader, enciphered, text);
    Scopes[i].SetName(text);
  }
}

// Walks the table once, with the texts read at the place their entry holds in the chosen form. The
// area may be longer than the body; length marks where the body ends.
bool TRuleFrame::ReadBody(std::span<const std::uint8_t> area, std::size_t length, std::uint8_t enciphered,
                          bool shortTexts, std::string* detail) {
  platform::RecordReader reader(area, kFormatError, std::string(KindInfo->KindText));
  std::string text;
  for (const TRuleField& field : KindInfo->Fields) {
    if (field.Type != TRuleFieldType::Texts) {
      ReadValue(reader, field, length);
    } else if (!shortTexts) {
      ReadLongTexts(reader, enciphered, length);
    } else {
      ReadShortText(reader, enciphered, Name);
      ReadShortText(reader, enciphered, Comment);
      for (std::uint8_t i = 0; i < KindInfo->ScopeCount; ++i) {
        // The name is set only when a text was present. The buffer is shared by the scopes, so
        // setting it regardless could give one scope the text of the one before.
        if (ReadShortText(reader, enciphered, text)) Scopes[i].SetName(text);
      }
    }
  }
  // A short-text record may repeat its texts as long texts while the body lasts.
  if (shortTexts) ReadLongTexts(reader, enciphered, length);
  // Failure is looked at once, after the whole walk, so a rule whose read returns false may
  // already hold some of the new values. The detail is written only on failure and may be null.
  if (reader.Failed() && detail != nullptr) *detail = reader.ErrorDetail();
  return !reader.Failed();
}

bool TRuleFrame::ReadShortTextBody(std::span<const std::uint8_t> area, std::size_t length, std::uint8_t enciphered,
                                   std::string* detail) {
  return ReadBody(area, length, enciphered, true, detail);
}

// Expects the reader to stand at the record's length field: the body is taken whole, the closing
// tag is checked and only then is the body parsed. A damaged frame thus returns false before the
// rule is changed.
bool TRuleFrame::LoadShortTextRecord(platform::RecordReader& reader, std::uint8_t enciphered) {
  if (!reader.OpenRecord(KindInfo->KindText)) return false;
  const std::size_t length = reader.BytesLeft();
  // The area starts as zeros, so fixed fields beyond the end of a short body read as 0 from the
  // padding.
  std::vector<std::uint8_t> area(kRuleRecordArea, 0);
  reader.Bytes(std::span(area.data(), length));
  reader.CloseRecord(KindInfo->CloseTag);
  if (reader.Failed()) return false;
  std::string detail;
  if (ReadShortTextBody(area, length, enciphered, &detail)) return true;
  // The body was parsed by a separate reader, so its error is passed to the outer one, where the
  // caller looks for failure.
  reader.Fail(detail);
  return false;
}

bool TRuleFrame::ReadLongTextBody(std::span<const std::uint8_t> body, std::uint8_t enciphered, std::string* detail) {
  // No length is consulted: every long text is present, bounded by the body.
  return ReadBody(body, body.size(), enciphered, false, detail);
}

// A text costs its count byte plus its image: "Via" takes 1 + 4 = 5 bytes and an empty text 2.
// Lists add only their 4-byte count, which lets StoredEntries use this sum without calling itself.
std::size_t TRuleFrame::FixedSizeWithoutLists() const {
  std::size_t size = 0;
  for (const TRuleField& field : KindInfo->Fields) {
    size += FixedBytes(field.Type);
    if (field.Type == TRuleFieldType::Texts) {
      size += 1 + ShortTextImage(Name).size();
      size += 1 + ShortTextImage(Comment).size();
      for (std::uint8_t i = 0; i < KindInfo->ScopeCount; ++i) size += 1 + ShortTextImage(Scopes[i].GetName()).size();
    }
  }
  return size;
}

// Limits how many list entries the short-text form stores. Room is rounded down to whole entries:
// 43 free bytes hold 10. It is not shared out between lists, so the sum relies on a kind having at
// most one.
std::size_t TRuleFrame::StoredEntries(const TRuleField& field) const {
  // The length field and the body stay within the area a reader takes them into.
  const std::size_t fixed = 2 + FixedSizeWithoutLists();
  const std::size_t room = fixed < kRuleRecordArea ? (kRuleRecordArea - fixed) / 4 : 0;
  return std::min(ListSize(*this, field), room);
}

std::uint16_t TRuleFrame::RecordSize() const {
  // Counts the body without the 2-byte length field and must equal what WriteFields writes for
  // short texts. A width rule named "Width", with no comment and the scope "All Nets", takes 15
  // fixed bytes plus 7, 2 and 10 for the texts: 34.
  std::size_t size = FixedSizeWithoutLists();
  for (const TRuleField& field : KindInfo->Fields) {
    if (IsListField(field)) size += 4 * StoredEntries(field);
  }
  return static_cast<std::uint16_t>(size);
}

void TRuleFrame::WriteFields(platform::RecordWriter& writer, bool longTexts) const {
  const auto writeText = [&writer, longTexts](std::string_view text) {
    if (longTexts) {
      // A length of 0 would leave the reader's default ("Comment", "All Nets"): an
      // empty text is one zero byte, where the text ends.
      if (text.empty()) {
        // Writes the length 1 and the zero byte it covers, so that the reader replaces its default
        // with an empty text.
        writer.I32(1);
        writer.U8(0);
      } else {
        writer.LongText(text);
      }
      return;
    }
    const std::string image = ShortTextImage(text);
    writer.U8(static_cast<std::uint8_t>(image.size()));
    writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(image.data()), image.size()));
  };
  // Must mirror ReadBody entry by entry, as the record carries no field names or types and a
  // reader finds its place by order alone.
  for (const TRuleField& field : KindInfo->Fields) {
    switch (field.Type) {
      case TRuleFieldType::Enabled:
        writer.U8(Enabled);
        break;
      case TRuleFieldType::AddedRule:
        writer.U8(AddedRule);
        break;
      case TRuleFieldType::ScopeKind:
        writer.U8(Scopes[field.Index].GetKind());
        break;
      case TRuleFieldType::Texts:
        writeText(Name);
        writeText(Comment);
        for (std::uint8_t i = 0; i < KindInfo->ScopeCount; ++i) writeText(Scopes[i].GetName());
        break;
      case TRuleFieldType::Byte:
        writer.U8(this->*field.ByteField);
        break;
      case TRuleFieldType::Int16:
        writer.I16(this->*field.Int16Field);
        break;
      case TRuleFieldType::Int32:
        writer.I32(this->*field.Int32Field);
        break;
      case TRuleFieldType::Real:
        writer.F64(this->*field.RealField);
        break;
      case TRuleFieldType::Point:
        writer.I32((this->*field.PointField).X);
        writer.I32((this->*field.PointField).Y);
        break;
      case TRuleFieldType::RangeMinimum:
        writer.I32((this->*field.RangeField).GetMinimum());
        break;
      case TRuleFieldType::RangeMaximum:
        writer.I32((this->*field.RangeField).GetMaximum());
        break;
      case TRuleFieldType::RangePreferred:
        writer.I32((this->*field.RangeField).GetPreferred());
        break;
      case TRuleFieldType::Int32List:
      case TRuleFieldType::UInt32List: {
        // The long-text form writes the whole list. The short-text form writes the limited number
        // that RecordSize also counted, and entries beyond it are left out of the record.
        const std::size_t entries = longTexts ? ListSize(*this, field) : StoredEntries(field);
        writer.I32(static_cast<std::int32_t>(entries));
        for (std::size_t i = 0; i < entries; ++i) {
          // The cast keeps the bit pattern, so -1 is written as 0xFFFFFFFF and ReadList casts it
          // back to -1.
          writer.U32(field.Type == TRuleFieldType::Int32List
                         ? static_cast<std::uint32_t>((this->*field.Int32ListField)[i])
                         : (this->*field.UInt32ListField)[i]);
        }
        break;
      }
    }
  }
}

// Writes the length field and the body, without the opening and closing tags. The record is built
// in its own writer first, so on failure or with too small a buffer the count is 0 and the buffer
// is untouched. On success the count includes the length field: a 34-byte body gives 36.
void TRuleFrame::WriteShortTextRecord(std::int32_t& count, std::span<std::uint8_t> buffer) const {
  count = 0;
  platform::RecordWriter writer;
  writer.U16(RecordSize());
  WriteFields(writer, false);
  const std::vector<std::uint8_t>& bytes = writer.Data();
  if (writer.Failed() || bytes.size() > buffer.size()) return;
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  count = static_cast<std::int32_t>(bytes.size());
}

// Writes the body alone, with neither a length nor the kind's LongTextType; framing it is left to
// the caller.
void TRuleFrame::WriteLongTextBody(platform::RecordWriter& writer) const { WriteFields(writer, true); }

}  // namespace board
