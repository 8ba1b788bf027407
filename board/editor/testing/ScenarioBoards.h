#pragma once
// The boards scenarios open: a synthetic board description (the text format of
// bench/SynthBoard.h, written by hand for a small board, or the kept 1,000-part
// board) built by the model's own routines, its connections made and its pours
// filled, written by the native writer, as the sample board is made. Test
// support, not a feature of the editor.

#include <functional>
#include <string>
#include <string_view>

#include "board/model/shapes/ShapeOwnership.h"

namespace bench {
struct TSynthDescription;
}

namespace board {
template <TShapeOwnership>
class TBrevanDatabaseOf;
}

namespace board::testing {

// Writes the board of a description to `path`; false (with the reason in
// `error`) when the text does not read or the file was not written.
bool WriteSynthBoardText(std::string_view description, const std::string& path, std::string& error);
bool WriteSynthBoard(const bench::TSynthDescription& description, const std::string& path, std::string& error);
// The same with `adjust` run on the built board before it is written: what the
// description cannot say (free shapes, dimensions, layer settings).
using TBoardAdjust = std::function<void(board::TBrevanDatabaseOf<board::TShapeOwnership::Owns>&)>;
bool WriteSynthBoard(const bench::TSynthDescription& description, const std::string& path, std::string& error,
                     const TBoardAdjust& adjust);

// The kept 1,000-part synthetic board written once per process into a scratch
// folder; the path, or empty (with the reason in `error`).
const std::string& Synth1000BoardFile(std::string& error);
// The same board without its pours (the ground net joined by flying lines
// alone, long ones among them, which pass over pads of other parts).
const std::string& BareSynth1000BoardFile(std::string& error);

}  // namespace board::testing
