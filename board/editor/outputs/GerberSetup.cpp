/*
 * Holds the set-up's out-of-line work: copying apertures, replacing the path, finding drill pairs
 * and emptying the owned lists, which the destructor does through the same clear methods.
 */
#include "board/editor/outputs/GerberSetup.h"

#include <algorithm>
#include <cctype>

namespace board {

namespace {

// The sizes must match first, as std::equal reads as many characters of b as a has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Popping fixes the order of destruction, which clear() leaves unspecified.
template <class T>
void FreeLastFirst(std::vector<std::unique_ptr<T>>& list) {
  while (!list.empty()) list.pop_back();
}

}  // namespace

void TDCode::Assign(const TDCode* source) {
  if (source != nullptr) *this = *source;
}

TGerberSetup::~TGerberSetup() {
  LayerStack = nullptr;
  ClearApertures();
  ClearDrillDrawingPairs();
  ClearDrillGuidePairs();
}

void TGerberSetup::SetCamPath(std::string_view path) {
  if (!SameIgnoringCase(CamPath, path)) CamPath.assign(path);
}

// The plot flag is not consulted: a pair 1, 16 with Plot 0 still matches 16, 1.
bool TGerberSetup::HasLayerPair(std::int32_t a, std::int32_t b) const {
  for (auto it = DrawingPairs.rbegin(); it != DrawingPairs.rend(); ++it) {
    const TGerberLayerPairs& pair = **it;
    if ((pair.GetFirstLayer() == a && pair.GetSecondLayer() == b) ||
        (pair.GetFirstLayer() == b && pair.GetSecondLayer() == a))
      return true;
  }
  return false;
}

void TGerberSetup::ClearApertures() { FreeLastFirst(ApertureList); }
void TGerberSetup::ClearDrillDrawingPairs() { FreeLastFirst(DrawingPairs); }
void TGerberSetup::ClearDrillGuidePairs() { FreeLastFirst(GuidePairs); }

}  // namespace board
