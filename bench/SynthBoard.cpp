/*
 * Turns the plain text of a synthetic board into records and runs the generator that writes such
 * text. GenerateSynthDescription drives the whole path: GenerateSynthBoard starts the child
 * process and names the file it wrote, ReadSynthFile loads that file, ReadSynthDescription parses
 * it line by line, and the file and its folder are then removed. Parsing is strict and stops at
 * the first fault, and names must be declared before they are used. Lengths stay in millimetres
 * here until a caller passes them through MmToUnits.
 */
#include "bench/SynthBoard.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/NumberText.h"
#include "platform/Numerics.h"

// Programs declare environ themselves under POSIX; it is handed to the child so that the generator
// runs with this process's environment.
extern char** environ;

namespace bench {
namespace {

// One mil is 0.0254 mm and holds 10000 units, so 1 mm is about 393700.79 units.
constexpr double kUnitsPerMm = 10000.0 / 0.0254;

// The fields are views into the line, so the text behind it must outlive them. A carriage return
// counts as a blank, which makes files with CRLF line ends read the same. There is no quoting: a
// name cannot contain a blank.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave start at the end of the line, which must not add an empty field.
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The reader of one line's fields: every read checks its field.
class TFieldReader {
 public:
  explicit TFieldReader(const std::vector<std::string_view>& fields) : fields_(fields) {}
  bool Number(double& value) {
    if (next_ >= fields_.size()) return Fail("a field is missing");
    platform::Extended v = 0;
    if (!platform::TryStrToFloat(fields_[next_++], v)) return Fail("a number is wrong");
    value = static_cast<double>(v);
    return true;
  }
  bool Text(std::string& value) {
    if (next_ >= fields_.size()) return Fail("a field is missing");
    value = std::string(fields_[next_++]);
    return true;
  }
  // Moves on only when the word matches; the words label the numbers of a rules record and their
  // order is fixed.
  bool Keyword(std::string_view word) {
    if (next_ >= fields_.size() || fields_[next_] != word) return Fail("expected " + std::string(word));
    ++next_;
    return true;
  }
  bool Done() { return next_ == fields_.size() ? true : Fail("too many fields"); }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(std::string message) {
    // The first message stays, so the reported fault is the one that stopped the record.
    if (error_.empty()) error_ = std::move(message);
    return false;
  }
  // Held by reference: the field list must live as long as the reader.
  const std::vector<std::string_view>& fields_;
  std::size_t next_ = 1;  // after the record word
  std::string error_;
};

}  // namespace

std::int64_t TSynthDescription::CountPlacedPads() const {
  std::map<std::string, std::size_t> pads;
  // The reader refuses a footprint declared twice, so no entry replaces another here. A part whose
  // footprint is not in the map adds zero.
  for (const TSynthFootprint& footprint : Footprints) pads[footprint.Name] = footprint.Pads.size();
  std::int64_t n = 0;
  for (const TSynthPart& part : Parts) n += static_cast<std::int64_t>(pads[part.Footprint]);
  return n;
}

bool ReadSynthDescription(std::string_view text, TSynthDescription& description, std::string& error) {
  // Everything is collected in a local description and moved out at the very end, so a failed read
  // leaves the caller's one untouched.
  TSynthDescription d;
  std::set<std::string> footprints, nets, parts;
  TSynthFootprint* open = nullptr;
  std::int32_t lineNo = 0;
  bool magic = false;
  std::size_t pos = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + platform::IntToStr(lineNo) + ": " + what;
    return false;
  };
  // The bound includes text.size() so that the last line is handled with or without a newline. For
  // "synth-board 1\n", 14 characters, the first pass ends at 13 and sets pos to 14; the second
  // finds no newline, gets an empty line with end at 14 and stops.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) {
      if (end == text.size()) break;
      continue;
    }
    TFieldReader r(fields);
    const std::string_view word = fields[0];
    bool ok = true;
    // The first line that is not blank must be exactly the header; blank lines before it are
    // skipped but still counted for messages.
    if (!magic) {
      if (word != "synth-board" || fields.size() != 2 || fields[1] != "1") return fail("not a synth-board 1 file");
      magic = true;
      continue;
    }
    // Between footprint and end only pad, line and text records are accepted, so a part or net
    // there is reported as an unknown footprint record.
    if (open != nullptr) {
      if (word == "pad") {
        TSynthPad p;
        ok = r.Text(p.Pin) && r.Number(p.X) && r.Number(p.Y) && r.Text(p.Shape) && r.Number(p.SizeX) &&
             r.Number(p.SizeY) && r.Number(p.Ratio) && r.Number(p.Drill) && r.Done();
        // A record that failed part way is still appended, here and below; the check of ok after
        // the branches then returns and the local description is dropped.
        open->Pads.push_back(p);
      } else if (word == "line") {
        TSynthLine l;
        ok = r.Text(l.Layer) && r.Number(l.X1) && r.Number(l.Y1) && r.Number(l.X2) && r.Number(l.Y2) &&
             r.Number(l.Width) && r.Done();
        open->Lines.push_back(l);
      } else if (word == "text") {
        TSynthText t;
        ok = r.Text(t.Kind) && r.Number(t.X) && r.Number(t.Y) && r.Number(t.Height) && r.Number(t.Width) && r.Done();
        open->Texts.push_back(t);
      } else if (word == "end") {
        ok = r.Done();
        open = nullptr;
      } else {
        return fail("unknown footprint record " + std::string(word));
      }
    } else if (word == "outline") {
      ok = r.Number(d.OutlineX0) && r.Number(d.OutlineY0) && r.Number(d.OutlineX1) && r.Number(d.OutlineY1) &&
           r.Done();
    } else if (word == "rules") {
      TSynthRules& u = d.Rules;
      ok = r.Keyword("clearance") && r.Number(u.Clearance) && r.Keyword("track") && r.Number(u.Track) &&
           r.Keyword("via") && r.Number(u.Via) && r.Number(u.ViaDrill) && r.Keyword("pour-clearance") &&
           r.Number(u.PourClearance) && r.Keyword("thermal-gap") && r.Number(u.ThermalGap) && r.Keyword("spoke") &&
           r.Number(u.Spoke) && r.Keyword("min-width") && r.Number(u.MinWidth) && r.Done();
    } else if (word == "footprint") {
      TSynthFootprint f;
      ok = r.Text(f.Name) && r.Done();
      if (ok && !footprints.insert(f.Name).second) return fail("footprint " + f.Name + " declared twice");
      d.Footprints.push_back(std::move(f));
      // The pointer stays valid because no footprint can be added until end clears it; another
      // push_back could move the vector's elements.
      open = &d.Footprints.back();
    } else if (word == "net") {
      std::string name;
      ok = r.Text(name) && r.Done();
      if (ok && !nets.insert(name).second) return fail("net " + name + " declared twice");
      d.Nets.push_back(name);
    } else if (word == "part") {
      TSynthPart p;
      ok = r.Text(p.Ref) && r.Text(p.Footprint) && r.Number(p.X) && r.Number(p.Y) && r.Done();
      // The sets hold only what earlier lines declared, so a footprint has to stand before its
      // parts, and parts and nets before the pins.
      if (ok && footprints.count(p.Footprint) == 0) return fail("unknown footprint " + p.Footprint);
      if (ok && !parts.insert(p.Ref).second) return fail("part " + p.Ref + " placed twice");
      d.Parts.push_back(p);
    } else if (word == "pin") {
      TSynthPin p;
      ok = r.Text(p.Ref) && r.Text(p.Pin) && r.Text(p.Net) && r.Done();
      // Only the part and the net are looked up; the pin name is not compared with the pads of the
      // footprint.
      if (ok && (parts.count(p.Ref) == 0 || nets.count(p.Net) == 0)) return fail("pin of an unknown part or net");
      d.Pins.push_back(p);
    } else if (word == "seg") {
      TSynthSeg s;
      ok = r.Number(s.X1) && r.Number(s.Y1) && r.Number(s.X2) && r.Number(s.Y2) && r.Text(s.Layer) &&
           r.Number(s.Width) && r.Text(s.Net) && r.Done();
      if (ok && nets.count(s.Net) == 0) return fail("unknown net " + s.Net);
      d.Segs.push_back(s);
    } else if (word == "via") {
      TSynthVia v;
      ok = r.Number(v.X) && r.Number(v.Y) && r.Number(v.Diameter) && r.Number(v.Drill) && r.Text(v.Net) && r.Done();
      if (ok && nets.count(v.Net) == 0) return fail("unknown net " + v.Net);
      d.Vias.push_back(v);
    } else if (word == "pour") {
      TSynthPour p;
      ok = r.Text(p.Layer) && r.Text(p.Net) && r.Number(p.X0) && r.Number(p.Y0) && r.Number(p.X1) &&
           r.Number(p.Y1) && r.Done();
      if (ok && nets.count(p.Net) == 0) return fail("unknown net " + p.Net);
      d.Pours.push_back(p);
    } else {
      return fail("unknown record " + std::string(word));
    }
    if (!ok) return fail(r.Error());
    if (end == text.size()) break;
  }
  if (!magic) return fail("empty description");
  // Reached when the text runs out while a footprint is still open.
  if (open != nullptr) return fail("footprint " + open->Name + " has no end");
  description = std::move(d);
  return true;
}

bool ReadSynthFile(const std::string& path, TSynthDescription& description, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until the call returns, and the records keep their own copies of
  // the names, so no view outlasts it.
  return ReadSynthDescription(text.str(), description, error);
}

std::string GenerateSynthBoard(std::int32_t parts, std::int32_t zoneTiles) {
  // A writable array, because mkdtemp replaces the six X characters in place with the unique name.
  char folder[] = "/tmp/synth-board-XXXXXX";
  if (mkdtemp(folder) == nullptr) return {};
  const std::string out = std::string(folder) + "/board.txt";
  std::string script = SUITE_SYNTH_BOARD_SCRIPT;
  std::string partText = platform::IntToStr(parts);
  std::string tileText = platform::IntToStr(zoneTiles);
  std::string python = "python3", tiles = "--zone-tiles", outText = out;
  // The argument list takes pointers to non-const characters, so each argument is a local string
  // that stays alive through the spawn. The command is python3, script, parts, output file,
  // --zone-tiles, tiles.
  char* argv[] = {python.data(), script.data(), partText.data(), outText.data(), tiles.data(), tileText.data(),
                  nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Drops the generator's standard output, keeping it out of the benchmark's own; its error output
  // still shows.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, "python3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return {};
  int status = 0;
  // Waiting to the end guarantees that the file is complete before it is read. Death by a signal
  // counts as a failure, like a nonzero exit code.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return out;
}

// The result fits 32 bits up to about 5454 mm in either direction.
std::int32_t MmToUnits(double mm) { return platform::RoundToInt(static_cast<platform::Extended>(mm) * kUnitsPerMm); }

TSynthDescription TileSynthPours(TSynthDescription d) {
  std::vector<TSynthPour> tiles;
  for (const TSynthPour& p : d.Pours) {
    const std::string& other = d.Nets[0] != p.Net ? d.Nets[0] : d.Nets[1];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        TSynthPour tile = p;
        // A pour from 0 to 90 gives tiles 0 to 30, 30 to 60 and 60 to 90. Neighbours compute their
        // common edge with the same expression, so they meet without a gap or an overlap.
        tile.X0 = p.X0 + (p.X1 - p.X0) * i / 3;
        tile.X1 = p.X0 + (p.X1 - p.X0) * (i + 1) / 3;
        tile.Y0 = p.Y0 + (p.Y1 - p.Y0) * j / 3;
        tile.Y1 = p.Y0 + (p.Y1 - p.Y0) * (j + 1) / 3;
        // A checkerboard: the four tiles with an odd i + j change net, while the corners and the
        // middle keep the pour's own.
        if ((i + j) % 2 == 1) tile.Net = other;
        tiles.push_back(tile);
      }
  }
  d.Pours = tiles;
  return d;
}

TSynthDescription GenerateSynthDescription(std::int32_t parts, std::int32_t zoneTiles) {
  TSynthDescription description;
  const std::string path = GenerateSynthBoard(parts, zoneTiles);
  std::string error;
  // An empty path skips the read, and the message then says that nothing was generated.
  if (path.empty() || !ReadSynthFile(path, description, error))
    std::fprintf(stderr, "synthetic board of %d parts: %s\n", parts, path.empty() ? "not generated" : error.c_str());
  if (!path.empty()) {
    std::remove(path.c_str());
    // rmdir removes only an empty folder, so the file has to go first.
    rmdir(path.substr(0, path.rfind('/')).c_str());
  }
  return description;
}

namespace {
// Never freed: the removal at exit still reads it.
const std::string* scratchFolder = nullptr;
}  // namespace

const std::string& ScratchFolder(const std::string& name) {
  if (scratchFolder == nullptr) {
    // The process id keeps programs running at the same time in separate folders.
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    scratchFolder = new std::string(path.string() + "/");
    // The handler can capture nothing, as atexit takes a plain function pointer, so it reads the
    // path from the global.
    std::atexit([] { std::filesystem::remove_all(*scratchFolder); });
  }
  return *scratchFolder;
}

}  // namespace bench
