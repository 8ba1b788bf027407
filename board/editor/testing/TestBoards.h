#pragma once
// The small hand-made boards of the scenarios, as synthetic board descriptions
// (bench/SynthBoard.h), and the file a test writes one to.

#include <filesystem>
#include <string>

#include "board/editor/testing/ScenarioBoards.h"
#include "geometry/GeoTypes.h"

namespace board::testing {

// Board units of a description point of the small boards: their outline is
// 0 0 40 30, so y turns about 30 (see BuildSynthBoard).
TPoint MmPoint(double x, double y, double flipY = 30);

// A field for routing: net SIG from R1 pin 2 (5.825 15) to R2 pin 1
// (34.175 15), a wall of net W1 across the middle (x 20.825 from y 4 to 26,
// between R3 and R4), and a shorter wall of net W2 nearer R1 (x 12.825 from y 9
// to 21, between R5 and R6).
inline constexpr const char* kRouteFieldBoard = R"(synth-board 1
outline 0 0 40 30
rules clearance 0.2 track 0.25 via 0.6 0.3 pour-clearance 0.25 thermal-gap 0.3 spoke 0.35 min-width 0.2
footprint R0603
  pad 1 -0.825 0 roundrect 0.8 0.95 0.25 0
  pad 2 0.825 0 roundrect 0.8 0.95 0.25 0
  line silk -0.237258 -0.5225 0.237258 -0.5225 0.12
  line silk -0.237258 0.5225 0.237258 0.5225 0.12
  line fab -0.8 -0.4 0.8 -0.4 0.1
  line fab 0.8 -0.4 0.8 0.4 0.1
  line fab 0.8 0.4 -0.8 0.4 0.1
  line fab -0.8 0.4 -0.8 -0.4 0.1
  line courtyard -1.48 -0.73 1.48 -0.73 0.05
  line courtyard 1.48 -0.73 1.48 0.73 0.05
  line courtyard 1.48 0.73 -1.48 0.73 0.05
  line courtyard -1.48 0.73 -1.48 -0.73 0.05
  text reference 0 -1.75 0.5 0.08
  text value 0 1.75 0.5 0.08
end
net SIG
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
)";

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
