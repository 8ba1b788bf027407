#pragma once
// Test support: the footprint editor's whole-document check, written apart from
// the editing code and read only through the model's getters. A library is sound
// when every object of every footprint lies inside the world, ids are unique
// within each kind, every pad is bound to a pad stack of its own footprint's
// table, the edited footprint and the selection refer only to objects the library
// holds, and the library panel lists footprints of the library as they are.
#include <cstdint>
#include <string>
#include <vector>

namespace fotrel {
class TFotrelDatabase;
class TImgFotrelFrame;
class TMainForm;
}  // namespace fotrel

namespace fotrel::testing {

// The world is the coordinates' range: a user may zoom out and place objects far
// beyond the sheet, but every object's extent (a pad's shapes, a line's width, an
// arc's radius) must stay inside it, or its box cannot be worked out.
inline constexpr std::int64_t kWorldLimit = 2147483647;

// The faults of the library's footprints, one a line; empty when none.
std::vector<std::string> CheckFootprintLibrary(const TFotrelDatabase& library);

// The frame's edited footprint is one of its library's, and the selection set
// refers only to objects of it, each marked selected; with nothing in hand, no
// object is marked selected outside the set either.
std::vector<std::string> CheckFrameReferences(const TImgFotrelFrame& frame);

// The footprint list's rows: each a footprint of the active library by its
// identifier, named and counted as it is, once and in the library's order; all
// of them while the filter box is empty.
std::vector<std::string> CheckFootprintPanel(const TMainForm& form);

}  // namespace fotrel::testing
