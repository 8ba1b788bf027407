#pragma once
// The hits of a text search over the open sheets: one record per object whose text
// matched, naming its kind, its id and the document it lies in. The searches fill one
// working record and hand it to Add for every hit; the list keeps copies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace schematic {

struct TFoundText {
  std::uint8_t Kind = 0;           // object kind code: 3, 5, 7, 16, 41, 42, 46
  std::int32_t ObjectId = 0;       // within its kind
  std::int32_t SecondaryNo = 0;    // the caller's number (a part's id for symbol texts)
  std::int32_t DocumentIndex = 0;  // the open document, as the main window numbers them
  std::int32_t WhichText = 0;      // 1 on sheet symbols; a pin's text: 1 number, 2 name
  std::int32_t ComponentNo = 0;    // the symbol library's component holding the text (0 on sheets)

  void SetKind(std::uint8_t value) { Kind = value; }
  void SetObjectId(std::int32_t value) { ObjectId = value; }
  void SetSecondaryNo(std::int32_t value) { SecondaryNo = value; }
  void SetDocumentIndex(std::int32_t value) { DocumentIndex = value; }
  void SetWhichText(std::int32_t value) { WhichText = value; }
  // Every field. Nothing for nil.
  void Assign(const TFoundText* source) {
    if (source != nullptr) *this = *source;
  }
};

// The rule a text search finds a text by, and what Replace makes of a text it
// found: letter case is ignored both ways, so that Replace changes every text the
// search found. With Whole 1 the whole text matches (Replace puts the replacement
// in its place), otherwise any occurrence (Replace puts it in place of each one).
struct TTextSearch {
  std::string_view Search;
  std::uint8_t Whole = 0;
  // Blanks around the text and the search left out; free texts keep theirs.
  bool Trim = true;

  bool Matches(std::string_view text) const;
  // The text with the replacement applied, or as it is when the search does not
  // find it.
  std::string Replaced(std::string_view text, std::string_view replacement) const;
};

class TFindTextsys {
 public:
  // Appends a copy; the caller keeps its record. Nothing for nil.
  void Add(const TFoundText* record);
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Items.size()); }
  // Nil outside 0..count-1.
  const TFoundText* GetItem(std::int32_t index) const;
  void Clear() { Items.clear(); }

 private:
  std::vector<TFoundText> Items;  // in the order added
};

}  // namespace schematic
