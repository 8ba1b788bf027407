#pragma once
// The boards scenarios open: a synthetic board description (the text format of
// bench/SynthBoard.h, written by hand for a small board, or the kept 1,000-part
// board) built by the model's own routines, its connections made and its pours
// filled, written by the native writer, as the sample board is made. Test
// support, not a feature of the editor.

#include <string>
#include <string_view>

namespace bench {
struct TSynthDescription;
}

namespace board::testing {

// Writes the board of a description to `path`; false (with the reason in
// `error`) when the text does not read or the file was not written.
bool WriteSynthBoardText(std::string_view description, const std::string& path, std::string& error);
bool WriteSynthBoard(const bench::TSynthDescription& description, const std::string& path, std::string& error);

// The kept 1,000-part synthetic board written once per process into a scratch
// folder; the path, or empty (with the reason in `error`).
const std::string& Synth1000BoardFile(std::string& error);

}  // namespace board::testing
