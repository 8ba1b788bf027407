/*
 * Keeps the texts, sheet paths and pin reference of one net member, and compares and prints path
 * lists. The six text setters go through one helper that cuts and then compares ignoring case,
 * while AddPath cuts but stores without comparing.
 */
#include "schematic/model/PinNet.h"

#include "platform/Texts.h"

namespace schematic {

namespace {

// The cut comes before the comparison, so a value that differs from the stored text only beyond
// the limit counts as the same and changes nothing.
void StoreFolded(std::string& field, std::string_view value, std::size_t limit) {
  std::string cut = platform::CutShortText(value, limit);
  if (!platform::SameText(field, cut)) field = std::move(cut);
}

}  // namespace

// Order and count matter: the same paths in another order are not the same.
bool SamePaths(const TSheetPaths& a, const TSheetPaths& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!platform::SameText(a[i], b[i])) return false;
  return true;
}

// The list {A, B} gives "(B)(A)", and an empty list gives an empty text.
std::string PathSuffix(const TSheetPaths& paths) {
  std::string out;
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    out += '(';
    out += *it;
    out += ')';
  }
  return out;
}

void TPinNet::SetComponentDesignator(std::string_view value) {
  StoreFolded(ComponentDesignator, value, kNetlistNameLimit);
}
void TPinNet::SetTaggedDesignator(std::string_view value) { StoreFolded(TaggedDesignator, value, kNetlistNameLimit); }
void TPinNet::SetPinKey(std::string_view value) { StoreFolded(PinKey, value, kNetlistPinKeyLimit); }
void TPinNet::SetDocumentName(std::string_view value) { StoreFolded(DocumentName, value, kNetlistLongLimit); }
void TPinNet::SetDocumentPath(std::string_view value) { StoreFolded(DocumentPath, value, kNetlistLongLimit); }
void TPinNet::SetPinDesignator(std::string_view value) { StoreFolded(PinDesignator, value, kNetlistLongLimit); }

// A smaller count drops the paths added last and keeps the earlier ones.
void TPinNet::SetPathCount(std::int32_t count) { Paths.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

std::string TPinNet::GetPath(std::int32_t index) const {
  if (index < 0 || index >= GetPathCount()) return {};
  return Paths[static_cast<std::size_t>(index)];
}

void TPinNet::AddPath(std::string_view path) { Paths.push_back(platform::CutShortText(path, kNetlistLongLimit)); }

// The texts are copied directly, not through the setters, so the source's letter case replaces the
// stored one even where the setters would keep it. Both objects then refer to the same pin.
void TPinNet::Assign(const TPinNet* source) {
  if (source == nullptr) return;
  ComponentDesignator = source->ComponentDesignator;
  TaggedDesignator = source->TaggedDesignator;
  PinKey = source->PinKey;
  DocumentName = source->DocumentName;
  DocumentPath = source->DocumentPath;
  PinDesignator = source->PinDesignator;
  Paths = source->Paths;
  Pin = source->Pin;
}

}  // namespace schematic
