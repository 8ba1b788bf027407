#pragma once
// One record of the engineering-change (ECO) file: what changed (a component or a
// net, and how) and the texts of the change. The board editor's ECO log fills it for
// each change it writes; the ECO file reader hands the records it reads back in the
// same form. Texts are UTF-8 in memory.

#include <cstdint>
#include <string>
#include <string_view>

namespace board {

// Object kinds.
inline constexpr std::uint8_t kEcoNoObject = 0;
inline constexpr std::uint8_t kEcoComponent = 1;
inline constexpr std::uint8_t kEcoNet = 2;

// Change kinds of a component.
inline constexpr std::uint8_t kEcoComponentAdded = 1;
inline constexpr std::uint8_t kEcoComponentDeleted = 2;
inline constexpr std::uint8_t kEcoDesignatorChanged = 3;
inline constexpr std::uint8_t kEcoCommentChanged = 4;
inline constexpr std::uint8_t kEcoFootprintSwapped = 5;
inline constexpr std::uint8_t kEcoDesignatorSortLine = 6;  // a line of the renumbering block, no keyword
// Change kinds of a net.
inline constexpr std::uint8_t kEcoNetAdded = 1;
inline constexpr std::uint8_t kEcoNetDeleted = 2;
inline constexpr std::uint8_t kEcoTrackAdded = 3;
inline constexpr std::uint8_t kEcoTrackDeleted = 4;
inline constexpr std::uint8_t kEcoNetRenamed = 5;

// The record's text fields, as the argument line names them.
enum class TEcoField : std::uint8_t {
  Designator,  // for a connection, the first pad's designator
  Comment,     // of an added or deleted component, or the old comment
  Footprint,   // of an added or deleted component, or the old footprint
  NetName,     // or the old net name
  FirstPin,
  SecondDesignator,  // for a designator change, the new designator
  NewComment,
  NewFootprint,
  SecondPin,
  NewNetName,
};

// The argument line of each kind: its fields in the order they are written, joined
// by '|'. Kinds are (object kind, change kind); the keyword is empty for the
// renumbering line.
struct TEcoRecordLayout {
  std::uint8_t ObjectKind;
  std::uint8_t ChangeKind;
  std::string_view Keyword;
  std::uint8_t FieldCount;
  TEcoField Fields[5];
};

// The layout of a kind, or nullptr for a pair that is no record.
const TEcoRecordLayout* FindEcoLayout(std::uint8_t objectKind, std::uint8_t changeKind);
// The layout whose keyword equals the line (letter case ignored), or nullptr.
const TEcoRecordLayout* FindEcoLayoutByKeyword(std::string_view line);

class TEcoModifyData {
 public:
  // Both kinds 0, every text empty.
  void ClearRecord();

  void SetObjectKind(std::uint8_t kind) { ObjectKind = kind; }
  void SetChangeKind(std::uint8_t kind) { ChangeKind = kind; }
  std::uint8_t GetObjectKind() const { return ObjectKind; }
  std::uint8_t GetChangeKind() const { return ChangeKind; }

  // Each stores the text only when it differs from the present one, letter case ignored.
  void SetDesignator(std::string_view text) { StoreText(Designator, text); }
  void SetComment(std::string_view text) { StoreText(Comment, text); }
  void SetFootprint(std::string_view text) { StoreText(Footprint, text); }
  void SetNetName(std::string_view text) { StoreText(NetName, text); }
  void SetFirstPin(std::string_view text) { StoreText(FirstPin, text); }
  void SetSecondDesignator(std::string_view text) { StoreText(SecondDesignator, text); }
  void SetNewComment(std::string_view text) { StoreText(NewComment, text); }
  void SetNewFootprint(std::string_view text) { StoreText(NewFootprint, text); }
  void SetSecondPin(std::string_view text) { StoreText(SecondPin, text); }
  void SetNewNetName(std::string_view text) { StoreText(NewNetName, text); }
  void SetField(TEcoField field, std::string_view text) { StoreText(FieldText(field), text); }

  const std::string& GetDesignator() const { return Designator; }
  const std::string& GetComment() const { return Comment; }
  const std::string& GetFootprint() const { return Footprint; }
  const std::string& GetNetName() const { return NetName; }
  const std::string& GetFirstPin() const { return FirstPin; }
  const std::string& GetSecondDesignator() const { return SecondDesignator; }
  const std::string& GetNewComment() const { return NewComment; }
  const std::string& GetNewFootprint() const { return NewFootprint; }
  const std::string& GetSecondPin() const { return SecondPin; }
  const std::string& GetNewNetName() const { return NewNetName; }
  const std::string& GetField(TEcoField field) const;

  // The keyword of the kinds; empty for the renumbering line and any pair that is no record.
  std::string GetKeyword() const;
  // The argument line (UTF-8, without its line end); empty for object kind 0 and any
  // pair that is no record.
  std::string GetArguments() const;

  bool operator==(const TEcoModifyData&) const = default;

 private:
  static void StoreText(std::string& field, std::string_view text);
  std::string& FieldText(TEcoField field);

  std::uint8_t ObjectKind = kEcoNoObject;
  std::uint8_t ChangeKind = 0;
  std::string Designator;
  std::string Comment;
  std::string Footprint;
  std::string NetName;
  std::string FirstPin;
  std::string SecondDesignator;
  std::string NewComment;
  std::string NewFootprint;
  std::string SecondPin;
  std::string NewNetName;
};

}  // namespace board
