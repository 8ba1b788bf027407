// The NC drill files read by an outside reader: gerbv loads every drill file of a
// small board with every hole kind (named with "*", "%", quotes, brackets and a
// non-ASCII letter) and of the 1,000-part synthetic board, renders it, and
// exports the holes it read. Its holes are compared with the pads and vias of
// the board, walked here without the writer. Skipped when gerbv is missing.
// A warning of gerbv is a complaint as much as an error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "bench/SynthBoard.h"
#include "board/editor/outputs/NCDrillWriter.h"
#include "board/editor/outputs/tests/OutputBoardFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool HaveGerbv() { return std::system("command -v gerbv >/dev/null 2>&1") == 0; }

// Runs gerbv with `args`, its messages into `messages`; false when it did not end with 0.
bool RunGerbv(const std::vector<std::string>& args, const fs::path& messages) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (std::freopen(messages.c_str(), "w", stderr) == nullptr) ::_exit(126);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>("gerbv")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp("gerbv", argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// gerbv's complaints about a file. It does not know the rout commands of a slot
// file (G00/M15/G01/M16/M17) and says so for each; those are its limits, not
// faults of the file, and are left out for slot files.
std::vector<std::string> Complaints(const std::string& messages, bool slotFile) {
  std::vector<std::string> found;
  std::istringstream lines(messages);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("CRITICAL") == std::string::npos && line.find("ERROR") == std::string::npos &&
        line.find("WARNING") == std::string::npos)
      continue;
    if (slotFile && line.find("Unsupported") != std::string::npos &&
        (line.find("G00") != std::string::npos || line.find("M15") != std::string::npos ||
         line.find("G01") != std::string::npos || line.find("M16") != std::string::npos ||
         line.find("M17") != std::string::npos))
      continue;
    found.push_back(line);
  }
  return found;
}

// (x, y in 1/10 mil, diameter in mil) of every hit of gerbv's own drill export
// (inches, 2:4 digits for positions, 3 decimals for tool sizes).
using THit = std::tuple<long, long, long>;
std::multiset<THit> ExportedHits(const std::string& text) {
  std::multiset<THit> hits;
  std::map<std::string, long> diameters;
  long current = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 1 && line[0] == 'T' && line.find('C') != std::string::npos) {
      const auto c = line.find('C');
      diameters[line.substr(0, c)] = std::lround(std::stod(line.substr(c + 1)) * 1000);
    } else if (line.size() > 1 && line[0] == 'T') {
      current = diameters[line];
    } else if (line.size() > 1 && line[0] == 'X') {
      const auto y = line.find('Y');
      hits.insert({std::stol(line.substr(1, y - 1)), std::stol(line.substr(y + 1)), current});
    }
  }
  return hits;
}

long TenthMil(std::int64_t units) { return std::lround(static_cast<double>(units) / 1000.0); }
long Mil(std::int64_t units) { return std::lround(static_cast<double>(units) / 10000.0); }

// The board's drilled positions: round pad holes and vias, once per position and size.
std::set<THit> BoardHoles(const board::TBrevanDatabase& db) {
  std::set<THit> holes;
  const board::TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const board::TSingleNet& net = *nets.GetNet(n);
    for (std::int32_t p = 0; p < net.GetPadCount(); ++p) {
      const board::TElecPad& pad = *net.GetPad(p);
      if (pad.GetHoleSize() > 0 && pad.GetSurfaceMount() == 0 && pad.GetHoleSize() == pad.GetHoleYSize())
        holes.insert({TenthMil(pad.GetPosition().X), TenthMil(pad.GetPosition().Y), Mil(pad.GetHoleSize())});
    }
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
      for (std::int32_t v = 0; v < net.GetTrack(t)->GetViaCount(); ++v) {
        const board::TElecVia& via = *net.GetTrack(t)->GetVia(v);
        holes.insert({TenthMil(via.GetPosition().X), TenthMil(via.GetPosition().Y), Mil(via.GetHoleSize())});
      }
  }
  return holes;
}

// Writes the drill files (inches 2:4, absolute, with the given zero suppression)
// and has gerbv read and render each. Returns the hits gerbv exported from the
// files other than slot files. Without the format comment gerbv takes the zero
// form from the unit line ("LZ": a number reads from its left, "TZ": from its
// right) and 2:4 digits.
std::multiset<THit> ReadBack(board::TBrevanDatabase& db, const std::string& documentName, const fs::path& folder,
                             std::size_t& files, std::uint8_t zeros = 0, bool formatComment = true) {
  board::TNCDrillSetUp setUp;
  setUp.SetNumberFormat(1);
  setUp.SetReference(1);
  setUp.SetZeroSuppression(zeros);
  board::TWriteNCDrillFiles writer;
  std::string error;
  EXPECT_TRUE(writer.WriteFiles(db.GetNetSystem().AllNets(), db.GetComponentSystem().AllComponents(), {0, 0},
                                documentName, folder.string(), &db.GetLayerStack(), &setUp, &error))
      << error;
  std::multiset<THit> hits;
  files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path file = entry.path();
    if (file.extension() != ".Txt") continue;
    ++files;
    const bool slot = file.filename().string().find("_Slot") != std::string::npos;
    if (!formatComment) {
      std::string text = ReadText(file);
      const std::size_t at = text.find(";FILE_FORMAT=");
      EXPECT_NE(at, std::string::npos) << file;
      if (at != std::string::npos) text.erase(at, text.find('\n', at) + 1 - at);
      std::ofstream(file, std::ios::binary) << text;
    }
    const fs::path exported = folder / "gerbv-export.drl";
    const fs::path picture = folder / "gerbv.png";
    const fs::path messages = folder / "gerbv-messages.txt";
    EXPECT_TRUE(RunGerbv({"-x", "drill", "-o", exported.string(), file.string()}, messages)) << file;
    EXPECT_EQ(Complaints(ReadText(messages), slot), std::vector<std::string>{}) << file;
    EXPECT_TRUE(RunGerbv({"-x", "png", "-w", "400x400", "-o", picture.string(), file.string()}, messages)) << file;
    EXPECT_EQ(Complaints(ReadText(messages), slot), std::vector<std::string>{}) << file;
    EXPECT_GT(fs::file_size(picture), 0u) << file;
    if (!slot)
      for (const THit& hit : ExportedHits(ReadText(exported))) hits.insert(hit);
    fs::remove(exported);
    fs::remove(picture);
    fs::remove(messages);
  }
  return hits;
}

fs::path FreshFolder(const std::string& name) {
  const fs::path path = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(path);
  return path;
}

TEST(DrillReader, GerbvReadsEveryDrillFileOfTheSmallBoard) {
  if (!HaveGerbv()) GTEST_SKIP() << "gerbv is not installed (scripts/setup.sh installs it): drill files not read";
  auto db = board::testing::DrillBoard();
  const fs::path folder = FreshFolder("drill-reader-small");
  std::size_t files = 0;
  const auto hits = ReadBack(*db, "Bo*a%r\"d'[1]\xC3\xA9.Brevan", folder, files);
  EXPECT_EQ(files, 5u);
  EXPECT_TRUE(fs::exists(folder / "Bo*a%r\"d'[1]\xC3\xA9_Round_1_2.Txt"));
  EXPECT_TRUE(fs::exists(folder / "Bo*a%r\"d'[1]\xC3\xA9.DRR"));
  // Round through (30 mil), square (40 mil), blind and buried (10 mil).
  const std::multiset<THit> expected{{10000, 5000, 30}, {15000, 5000, 30}, {12000, 5000, 40},
                                     {3000, 3000, 10},   {4000, 4000, 10}};
  EXPECT_EQ(hits, expected);
  fs::remove_all(folder);
}

// The unit line names the zeros the coordinates carry: a reader that goes by it
// alone finds every hole of the small board in each zero form.
TEST(DrillReader, GerbvPlacesTheHolesByTheUnitLinesZeroForm) {
  if (!HaveGerbv()) GTEST_SKIP() << "gerbv is not installed (scripts/setup.sh installs it): drill files not read";
  auto db = board::testing::DrillBoard();
  const std::multiset<THit> expected{{10000, 5000, 30}, {15000, 5000, 30}, {12000, 5000, 40},
                                     {3000, 3000, 10},   {4000, 4000, 10}};
  for (std::uint8_t zeros : {0, 1, 2}) {
    SCOPED_TRACE("zero suppression " + std::to_string(zeros));
    const fs::path folder = FreshFolder("drill-reader-zeros");
    std::size_t files = 0;
    EXPECT_EQ(ReadBack(*db, "Board1.Brevan", folder, files, zeros, false), expected);
    fs::remove_all(folder);
  }
}

TEST(DrillReader, GerbvReadsTheDrillFilesOfTheThousandPartBoard) {
  if (!HaveGerbv()) GTEST_SKIP() << "gerbv is not installed (scripts/setup.sh installs it): drill files not read";
  bench::TSynthDescription d;
  std::string error;
  ASSERT_TRUE(bench::ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  board::TBrevanDatabase db;
  bench::BuildSynthBoard(d, db);
  db.SetDocumentName("synth1000.Brevan");
  const fs::path folder = FreshFolder("drill-reader-synth");
  std::size_t files = 0;
  const auto hits = ReadBack(db, db.GetDocumentName(), folder, files);
  EXPECT_GE(files, 1u);
  const std::set<THit> holes = BoardHoles(db);
  ASSERT_FALSE(holes.empty());
  EXPECT_EQ(std::set<THit>(hits.begin(), hits.end()), holes);
  EXPECT_EQ(hits.size(), holes.size());  // no position drilled twice by one size
  fs::remove_all(folder);
}

}  // namespace
