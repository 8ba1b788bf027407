#pragma once
// The small hand-made boards of the scenarios, as synthetic board descriptions
// (bench/SynthBoard.h), and the file a test writes one to.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "board/editor/testing/ScenarioBoards.h"
#include "geometry/GeoTypes.h"

namespace board::testing {

// Board units of a description point of the small boards: their outline is
// 0 0 40 30, so y turns about 30 (see BuildSynthBoard).
TPoint MmPoint(double x, double y, double flipY = 30);

// What the small boards' descriptions share: the design rules, and the lines
// of footprint R0603 by layer, of which each board draws what its checks need.
inline constexpr std::string_view kSmallBoardRules =
    "rules clearance 0.2 track 0.25 via 0.6 0.3 pour-clearance 0.25 thermal-gap 0.3 spoke 0.35 min-width 0.2\n";
inline constexpr std::string_view kR0603Pads =
    "  pad 1 -0.825 0 roundrect 0.8 0.95 0.25 0\n"
    "  pad 2 0.825 0 roundrect 0.8 0.95 0.25 0\n";
inline constexpr std::string_view kR0603Silk =
    "  line silk -0.237258 -0.5225 0.237258 -0.5225 0.12\n"
    "  line silk -0.237258 0.5225 0.237258 0.5225 0.12\n";
inline constexpr std::string_view kR0603Fab =
    "  line fab -0.8 -0.4 0.8 -0.4 0.1\n"
    "  line fab 0.8 -0.4 0.8 0.4 0.1\n"
    "  line fab 0.8 0.4 -0.8 0.4 0.1\n"
    "  line fab -0.8 0.4 -0.8 -0.4 0.1\n";
inline constexpr std::string_view kR0603Courtyard =
    "  line courtyard -1.48 -0.73 1.48 -0.73 0.05\n"
    "  line courtyard 1.48 -0.73 1.48 0.73 0.05\n"
    "  line courtyard 1.48 0.73 -1.48 0.73 0.05\n"
    "  line courtyard -1.48 0.73 -1.48 -0.73 0.05\n";
inline constexpr std::string_view kR0603Texts =
    "  text reference 0 -1.75 0.5 0.08\n"
    "  text value 0 1.75 0.5 0.08\n";

// The tracks the editing and picking boards share: net SIG routed from R1
// (5 22, pin 2) to R2 (35 22, pin 1) in five segments, the long middle one
// across the top at y 25 (R1 and R2 come before it), and net A straight from
// R3 (5 16) to R4 (35 16).
inline constexpr std::string_view kSigOverTheTopAndA =
    "seg 5.825 22 10 22 top 0.25 SIG\n"
    "seg 10 22 10 25 top 0.25 SIG\n"
    "seg 10 25 30 25 top 0.25 SIG\n"
    "seg 30 25 30 22 top 0.25 SIG\n"
    "seg 30 22 34.175 22 top 0.25 SIG\n"
    "part R3 R0603 5 16\n"
    "pin R3 2 A\n"
    "part R4 R0603 35 16\n"
    "pin R4 1 A\n"
    "seg 5.825 16 34.175 16 top 0.25 A\n";

// A small board's description: outline 0 0 40 30, the rules, footprint R0603
// made of `r0603` (its lines, in that order), then `body` (further footprints,
// nets, parts, pins, tracks and pours).
std::string SmallBoard(std::initializer_list<std::string_view> r0603, std::string_view body);

// A field for routing: net SIG from R1 pin 2 (5.825 15) to R2 pin 1
// (34.175 15), a wall of net W1 across the middle (x 20.825 from y 4 to 26,
// between R3 and R4), and a shorter wall of net W2 nearer R1 (x 12.825 from y 9
// to 21, between R5 and R6).
inline const std::string kRouteFieldBoard =
    SmallBoard({kR0603Pads, kR0603Silk, kR0603Fab, kR0603Courtyard, kR0603Texts}, R"(net SIG
net W1
net W2
part R1 R0603 5 15
pin R1 2 SIG
part R2 R0603 35 15
pin R2 1 SIG
part R3 R0603 20 4
pin R3 2 W1
part R4 R0603 20 26
pin R4 2 W1
part R5 R0603 12 9
pin R5 2 W2
part R6 R0603 12 21
pin R6 2 W2
seg 20.825 4 20.825 26 top 0.25 W1
seg 12.825 9 12.825 21 top 0.25 W2
)");

// Net A from R1 to R2 across the top (y 8); R3 and R4 of GND (y 22) under a
// pour of GND on the top layer that covers the lower half of the board.
inline constexpr std::string_view kPouredHalfBody = R"(net A
net GND
part R1 R0603 5 8
pin R1 2 A
part R2 R0603 35 8
pin R2 1 A
seg 5.825 8 34.175 8 top 0.25 A
part R3 R0603 10 22
pin R3 1 GND
part R4 R0603 30 22
pin R4 2 GND
pour top GND 2 15 38 28
)";
inline const std::string kPouredHalfBoard = SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts}, kPouredHalfBody);

// A description written to a board file in a folder of the test's own, removed
// with it.
class TBoardFile {
 public:
  TBoardFile(const std::string& name, const std::string& description);
  ~TBoardFile();
  TBoardFile(const TBoardFile&) = delete;
  TBoardFile& operator=(const TBoardFile&) = delete;
  bool Ok() const { return Written; }
  const std::string& Error() const { return Failure; }
  const std::string& Path() const { return File; }

 private:
  std::filesystem::path Folder;
  std::string File;
  std::string Failure;
  bool Written = false;
};

}  // namespace board::testing
