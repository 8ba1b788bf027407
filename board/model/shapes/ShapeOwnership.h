#pragma once
// Whether a container owns its objects (a board, a clipboard) or only refers to
// objects owned elsewhere (a selection, a pick or check set).

namespace board {

enum class TShapeOwnership { Owns, Refers };

// The constraint of the members that only an owning container has. Declarations and
// out-of-line definitions both name it, never the class's own kOwns: clang 14 does
// not look a trailing requires-clause of an out-of-line member up in its class. Their
// bodies repeat it in an `if constexpr`, since clang 14 also instantiates them in the
// explicit instantiation of the referring form, whose lists cannot run them.
template <TShapeOwnership Ownership>
inline constexpr bool kOwnsShapes = Ownership == TShapeOwnership::Owns;

}  // namespace board
