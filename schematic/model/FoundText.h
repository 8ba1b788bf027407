#pragma once
// The hits of a text search over the open sheets: one record per object whose text
// matched, naming its kind, its id and the document it lies in. The searches fill one
// working record and hand it to Add for every hit; the list keeps copies.

#include <cstdint>
#include <memory>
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
