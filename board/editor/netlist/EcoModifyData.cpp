/*
 * Turns the kinds of a change record into its keyword and argument line. One constant table drives
 * this: FindEcoLayout picks a row by object and change kind, FindEcoLayoutByKeyword by keyword
 * text, and GetKeyword and GetArguments build their output from the row. The two kinds therefore
 * decide which texts are written; the others stay stored but unused.
 */
#include "board/editor/netlist/EcoModifyData.h"

#include "platform/Texts.h"

namespace board {

namespace {

using F = TEcoField;

// Change kinds repeat between object kinds, so only the pair identifies a row: 3 is a designator
// change for a component but an added track for a net. FieldCount must match the fields listed,
// because unused slots are zero and would read as Designator.
constexpr TEcoRecordLayout kLayouts[] = {
    {kEcoComponent, kEcoComponentAdded, "ADDCOMPONENT", 3, {F::Designator, F::Comment, F::Footprint}},
    {kEcoComponent, kEcoComponentDeleted, "DELETECOMPONENT", 3, {F::Designator, F::Comment, F::Footprint}},
    {kEcoComponent, kEcoDesignatorChanged, "MODIFYCOMPONENTDESIGNATOR", 2, {F::Designator, F::SecondDesignator}},
    {kEcoComponent, kEcoCommentChanged, "MODIFYCOMPONENTCOMMENT", 3, {F::Designator, F::Comment, F::NewComment}},
    {kEcoComponent, kEcoFootprintSwapped, "SWAPFOOTPRINT", 3, {F::Designator, F::Footprint, F::NewFootprint}},
    {kEcoComponent, kEcoDesignatorSortLine, "", 2, {F::Designator, F::SecondDesignator}},
    {kEcoNet, kEcoNetAdded, "ADDNET", 1, {F::NetName}},
    {kEcoNet, kEcoNetDeleted, "DELETENET", 1, {F::NetName}},
    {kEcoNet, kEcoTrackAdded, "ADDTRACK", 5, {F::NetName, F::Designator, F::FirstPin, F::SecondDesignator, F::SecondPin}},
    {kEcoNet, kEcoTrackDeleted, "DELETETRACK", 5,
     {F::NetName, F::Designator, F::FirstPin, F::SecondDesignator, F::SecondPin}},
    {kEcoNet, kEcoNetRenamed, "MODIFYNETNAME", 2, {F::NetName, F::NewNetName}},
};

}  // namespace

const TEcoRecordLayout* FindEcoLayout(std::uint8_t objectKind, std::uint8_t changeKind) {
  for (const auto& layout : kLayouts) {
    if (layout.ObjectKind == objectKind && layout.ChangeKind == changeKind) return &layout;
  }
  return nullptr;
}

const TEcoRecordLayout* FindEcoLayoutByKeyword(std::string_view line) {
  if (line.empty()) return nullptr;
  for (const auto& layout : kLayouts) {
    if (!layout.Keyword.empty() && platform::SameText(layout.Keyword, line)) return &layout;
  }
  return nullptr;
}

void TEcoModifyData::ClearRecord() { *this = TEcoModifyData(); }

void TEcoModifyData::StoreText(std::string& field, std::string_view text) {
  if (!platform::SameText(field, text)) field.assign(text);
}

// The const_cast is sound because this non-const method runs on a record that may be changed; it
// spares a second switch.
std::string& TEcoModifyData::FieldText(TEcoField field) {
  return const_cast<std::string&>(static_cast<const TEcoModifyData*>(this)->GetField(field));
}

const std::string& TEcoModifyData::GetField(TEcoField field) const {
  switch (field) {
    case F::Designator: return Designator;
    case F::Comment: return Comment;
    case F::Footprint: return Footprint;
    case F::NetName: return NetName;
    case F::FirstPin: return FirstPin;
    case F::SecondDesignator: return SecondDesignator;
    case F::NewComment: return NewComment;
    case F::NewFootprint: return NewFootprint;
    case F::SecondPin: return SecondPin;
    case F::NewNetName: return NewNetName;
  }
  return Designator;
}

std::string TEcoModifyData::GetKeyword() const {
  const TEcoRecordLayout* layout = FindEcoLayout(ObjectKind, ChangeKind);
  return layout ? std::string(layout->Keyword) : std::string();
}

std::string TEcoModifyData::GetArguments() const {
  const TEcoRecordLayout* layout = FindEcoLayout(ObjectKind, ChangeKind);
  if (!layout) return {};
  std::string line;
  // An empty text keeps its place: an added track with net GND, U1 pin 3 and R2 without a pin
  // gives GND|U1|3|R2|.
  for (std::uint8_t i = 0; i < layout->FieldCount; ++i) {
    if (i > 0) line += '|';
    line += GetField(layout->Fields[i]);
  }
  return line;
}

}  // namespace board
