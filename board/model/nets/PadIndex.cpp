#include "board/model/nets/PadIndex.h"

#include <algorithm>

#include "board/model/tracks/ElecPad.h"

namespace board {

std::uint64_t TPadIndex::KeyOf(const TElecPad* pad) { return pad->SamePadKey(); }

void TPadIndex::Reset() {
  // Only a build fills the tables: an index never built has nothing to drop, and
  // nets are reset far more often than they are indexed.
  if (!Built) return;
  ByKey = {};
  Listed = {};
  Mirrored = 0;
  Built = false;
}

void TPadIndex::File(const TElecPad* pad) {
  if (pad == nullptr) return;
  const std::uint64_t key = KeyOf(pad);
  TFiled& filed = ByKey[key];
  if (filed.Count++ == 0) filed.Pad = pad;  // the first of equal pads stays filed
  Listed.emplace(pad, key);
}

void TPadIndex::Rebuild(const std::vector<TElecPad*>& list) {
  Reset();
  ByKey.reserve(list.size());
  Listed.reserve(list.size());
  for (const TElecPad* p : list) File(p);
  Mirrored = list.size();
  Built = true;
}

bool TPadIndex::Contains(const std::vector<TElecPad*>& list, const TElecPad* pad) {
  if (pad == nullptr) return false;
  if (list.size() < kMinIndexed) {
    if (Built) Reset();
    return std::any_of(list.begin(), list.end(), [pad](const TElecPad* p) { return pad->IsSamePad(p); });
  }
  if (!Built || Mirrored != list.size()) Rebuild(list);
  const std::uint64_t key = KeyOf(pad);
  auto it = ByKey.find(key);
  if (it != ByKey.end() && KeyOf(it->second.Pad) != key) {
    // Renumbered since it was filed: file everything anew.
    Rebuild(list);
    it = ByKey.find(key);
  }
  return it != ByKey.end() || Listed.contains(pad);
}

void TPadIndex::Removed(const std::vector<TElecPad*>& list, const TElecPad* pad) {
  if (!Built) return;
  const auto listed = pad != nullptr ? Listed.find(pad) : Listed.end();
  if (Mirrored != list.size() + 1 || listed == Listed.end()) {
    Reset();
    return;
  }
  const auto filed = ByKey.find(listed->second);
  // The pad filed first of several equal ones: another is filed only by a
  // build, which the next lookup makes.
  if (filed == ByKey.end() || (filed->second.Pad == pad && filed->second.Count > 1)) {
    Reset();
    return;
  }
  if (--filed->second.Count == 0) ByKey.erase(filed);
  Listed.erase(listed);
  --Mirrored;
}

void TPadIndex::Appended(const std::vector<TElecPad*>& list, const TElecPad* pad) {
  if (!Built) return;
  if (Mirrored + 1 != list.size()) {
    Reset();
    return;
  }
  File(pad);
  ++Mirrored;
}

}  // namespace board
