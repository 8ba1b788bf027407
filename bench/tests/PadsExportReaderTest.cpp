// PADS PowerPCB files written by TExportPcbToAsscii and loaded by an outside
// reader, pcb-rnd (Debian's pcb-rnd-core and pcb-rnd-io-alien): a small board of
// every object kind that pcb-rnd can place (parts on both footprints, a free pad,
// a routed net with a via, a net joined by flying lines) and the 1,000-part
// synthetic board, their connections made by the post-processing of an open.
// pcb-rnd runs headless ("--gui batch") with the action
// "SaveTo(LayoutAs, <file>, lihata)" on standard input and saves what it loaded
// as a pcb-rnd board; that file is read here. Every part, pad, net connection,
// via and track segment of the source is looked up in it by name and place and
// the counts are compared; any warning or error in pcb-rnd's log fails the test,
// apart from the note that the file carries no font (PADS files never do).
//
// The same file is read back by our own PADS import and compared in the same
// way, and so are the board outline with its cut and the copper pours (layer,
// corners; for our reader also net and order). Other drawing items are left to
// the hand-written fixtures of board/exchange/tests.
//
// pcb-rnd's own saves of the small board, "PADS ASCII board (V9.4)" (pieces with a
// line style ahead of the level) and "PADS ASCII board (V2005)", are read by our
// import: both put the same lines on the same layers, each source track segment
// on its own, none on a layer the file does not name.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "bench/tests/SmallExportBoard.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/exchange/PadsReadState.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace bench {
namespace {

class TFolder {
 public:
  TFolder() {
    Path = std::filesystem::temp_directory_path() / ("pads-reader-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(Path);
  }
  ~TFolder() { std::filesystem::remove_all(Path); }
  std::string File(const std::string& name) const { return (Path / name).string(); }
  std::filesystem::path Path;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trim(const std::string& text) {
  const std::size_t a = text.find_first_not_of(" \t\r");
  if (a == std::string::npos) return std::string();
  const std::size_t b = text.find_last_not_of(" \t\r");
  return text.substr(a, b - a + 1);
}

// ---- the lihata board pcb-rnd saves ----

struct TNode {
  std::string Name;
  std::map<std::string, std::string> Values;
  std::vector<std::string> Items;
  std::vector<std::unique_ptr<TNode>> Children;
  TNode* Parent = nullptr;

  const TNode* Child(const std::string& name) const {
    for (const auto& c : Children)
      if (c->Name == name) return c.get();
    return nullptr;
  }
  std::string Value(const std::string& key) const {
    auto it = Values.find(key);
    return it != Values.end() ? it->second : std::string();
  }
  std::string Attribute(const std::string& key) const {
    const TNode* a = Child("ha:attributes");
    return a != nullptr ? a->Value(key) : std::string();
  }
};

// Nodes "ha:name {", "li:name {" and "ta:name {" up to their "}", values
// "key=value;", list items "item;" and table rows "{ a; b }" (kept as "a; b");
// a value in braces loses them. Enough for what pcb-rnd
// writes of a board.
std::unique_ptr<TNode> ParseLihata(const std::string& text) {
  auto root = std::make_unique<TNode>();
  TNode* current = root.get();
  auto items = [&](const std::string& line) {
    std::size_t at = 0;
    while (at <= line.size()) {
      std::size_t end = line.find(';', at);
      if (end == std::string::npos) end = line.size();
      std::string piece = Trim(line.substr(at, end - at));
      at = end + 1;
      if (piece.empty()) continue;
      const bool closes = piece.back() == '}' && piece.find('=') == std::string::npos;
      if (closes) piece = Trim(piece.substr(0, piece.size() - 1));
      if (!piece.empty()) {
        const std::size_t eq = piece.find('=');
        if (eq == std::string::npos) {
          current->Items.push_back(piece);
        } else {
          std::string value = Trim(piece.substr(eq + 1));
          if (value.size() >= 2 && value.front() == '{' && value.back() == '}') value = value.substr(1, value.size() - 2);
          current->Values[Trim(piece.substr(0, eq))] = value;
        }
      }
      if (closes && current->Parent != nullptr) current = current->Parent;
    }
  };
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    const std::string line = Trim(raw);
    if (line.empty()) continue;
    if (line.size() >= 2 && line.front() == '{' && line.back() == '}' && line.find('=') == std::string::npos) {
      current->Items.push_back(Trim(line.substr(1, line.size() - 2)));  // a table row: "{ x; y }"
    } else if ((line.rfind("ha:", 0) == 0 || line.rfind("li:", 0) == 0 || line.rfind("ta:", 0) == 0) &&
               line.find('{') != std::string::npos) {
      const std::size_t brace = line.find('{');
      auto node = std::make_unique<TNode>();
      node->Name = Trim(line.substr(0, brace));
      node->Parent = current;
      current->Children.push_back(std::move(node));
      current = current->Children.back().get();
      items(line.substr(brace + 1));
    } else if (line == "}") {
      if (current->Parent != nullptr) current = current->Parent;
    } else {
      items(line);
    }
  }
  return root;
}

// A length as pcb-rnd writes it, in nanometres.
double Nanometres(const std::string& text) {
  double value = 0;
  std::size_t used = 0;
  try {
    value = std::stod(text, &used);
  } catch (...) {
    return NAN;
  }
  const std::string unit = text.substr(used);
  if (unit == "mil") return value * 25400;
  if (unit == "mm") return value * 1e6;
  if (unit == "in") return value * 25.4e6;
  if (unit == "um") return value * 1e3;
  if (unit == "nm" || unit.empty()) return value;
  return NAN;
}

struct TLoadedPour {
  std::string Layer;
  std::string Net;   // our reader's only: pcb-rnd's polygons carry none
  std::int32_t Arcs = -1;  // our reader's only: pcb-rnd's polygons have straight edges
  std::vector<std::pair<double, double>> Corners;  // the contour's corners in order
};

struct TLoaded {
  std::map<std::string, std::pair<double, double>> Parts;                 // refdes: origin
  std::map<std::string, std::pair<double, double>> Designators;           // refdes: its text's anchor
  std::map<std::string, double> DesignatorHeights;                        // refdes: its text's height (nm)
  std::multiset<std::string> PartLineLayers;  // pcb-rnd's: "silk", or the layer of a part's line elsewhere
  // pcb-rnd's: each line of a part by its refdes, its layer's name and type, and its ends.
  struct TPartLine {
    std::string Refdes, Layer;
    bool Silk = false, Doc = false;
    std::string Key;
  };
  std::vector<TPartLine> PartLines;
  std::map<std::string, std::pair<double, double>> Pads;                  // "refdes-term": place
  std::vector<std::pair<double, double>> LoosePadstacks;                 // vias and free pads
  std::map<std::string, std::set<std::string>> Nets;                     // name: "refdes-term"
  std::multiset<std::string> Lines;                                      // "layer x1 y1 x2 y2", ends ordered
  std::multiset<std::string> Outline;                                    // outline and cut edges, ends ordered
  std::vector<TLoadedPour> Pours;                                        // in the order read
  std::multiset<std::string> FreeLines;  // our reader's free lines, on the board or a net, as Lines
  std::int32_t MechanicalLines = 0;      // our reader's lines on a mechanical layer
};

bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

TLoaded ReadLoaded(const std::string& text, const std::function<std::string(double, double, double, double)>& key) {
  TLoaded loaded;
  std::unique_ptr<TNode> root = ParseLihata(text);
  const TNode* board = nullptr;
  for (const auto& c : root->Children)
    if (StartsWith(c->Name, "ha:pcb-rnd-board-v")) board = c.get();
  if (board == nullptr) return loaded;
  const TNode* data = board->Child("ha:data");
  if (data == nullptr) return loaded;
  if (const TNode* layers = data->Child("li:layers")) {
    for (const auto& layer : layers->Children) {
      const TNode* objects = layer->Child("li:objects");
      if (objects == nullptr) continue;
      const std::string name = layer->Name.substr(3);
      for (const auto& o : objects->Children) {
        if (StartsWith(o->Name, "ha:polygon.")) {
          // The contour's corners, "{ x; y }" items of its geometry.
          TLoadedPour pour;
          pour.Layer = name;
          if (const TNode* geometry = o->Child("li:geometry"))
            for (const auto& contour : geometry->Children)
              for (const std::string& item : contour->Items) {
                const std::size_t semicolon = item.find(';');
                if (semicolon == std::string::npos) continue;
                pour.Corners.push_back(
                    {Nanometres(Trim(item.substr(0, semicolon))), Nanometres(Trim(item.substr(semicolon + 1)))});
              }
          loaded.Pours.push_back(pour);
          continue;
        }
        if (!StartsWith(o->Name, "ha:line.")) continue;
        const std::string edge = key(Nanometres(o->Value("x1")), Nanometres(o->Value("y1")),
                                     Nanometres(o->Value("x2")), Nanometres(o->Value("y2")));
        if (name == "outline")
          loaded.Outline.insert(edge);
        else
          loaded.Lines.insert(name + " " + edge);
      }
    }
  }
  if (const TNode* objects = data->Child("li:objects")) {
    for (const auto& o : objects->Children) {
      if (StartsWith(o->Name, "ha:padstack_ref.")) {
        loaded.LoosePadstacks.push_back({Nanometres(o->Value("x")), Nanometres(o->Value("y"))});
        continue;
      }
      if (!StartsWith(o->Name, "ha:subc.")) continue;
      const std::string refdes = o->Attribute("refdes");
      const TNode* own = o->Child("ha:data");
      if (own == nullptr) continue;
      if (const TNode* parts = own->Child("li:objects")) {
        for (const auto& p : parts->Children)
          if (StartsWith(p->Name, "ha:padstack_ref."))
            loaded.Pads[refdes + "-" + p->Attribute("term")] = {Nanometres(p->Value("x")), Nanometres(p->Value("y"))};
      }
      if (const TNode* layers = own->Child("li:layers")) {
        // The designator: the text that shows the part's refdes. pcb-rnd draws its
        // font 50 mil high at scale 1.
        for (const auto& layer : layers->Children) {
          const TNode* objects = layer->Child("li:objects");
          if (objects == nullptr) continue;
          for (const auto& t : objects->Children) {
            if (StartsWith(t->Name, "ha:line.") && layer->Name != "ha:subc-aux") {
              const TNode* type = layer->Child("ha:type");
              loaded.PartLineLayers.insert(type != nullptr && type->Value("silk") == "1" ? std::string("silk")
                                                                                          : layer->Name.substr(3));
              loaded.PartLines.push_back({refdes, layer->Name.substr(3), type != nullptr && type->Value("silk") == "1",
                                          type != nullptr && type->Value("doc") == "1",
                                          key(Nanometres(t->Value("x1")), Nanometres(t->Value("y1")),
                                              Nanometres(t->Value("x2")), Nanometres(t->Value("y2")))});
            }
            if (!StartsWith(t->Name, "ha:text.") || t->Value("string").find("refdes") == std::string::npos) continue;
            loaded.Designators[refdes] = {Nanometres(t->Value("x")), Nanometres(t->Value("y"))};
            const std::string scale = t->Value("scale_y");
            loaded.DesignatorHeights[refdes] =
                (scale.empty() ? std::stod(t->Value("scale")) / 100 : std::stod(scale)) * 50 * 25400;
          }
        }
        if (const TNode* aux = layers->Child("ha:subc-aux"))
          if (const TNode* lines = aux->Child("li:objects"))
            for (const auto& l : lines->Children)
              if (l->Attribute("subc-role") == "origin")
                loaded.Parts[refdes] = {Nanometres(l->Value("x1")), Nanometres(l->Value("y1"))};
      }
    }
  }
  if (const TNode* netlists = board->Child("ha:netlists"))
    if (const TNode* input = netlists->Child("li:input"))
      for (const auto& net : input->Children)
        if (const TNode* conn = net->Child("li:conn"))
          loaded.Nets[net->Name.substr(3)].insert(conn->Items.begin(), conn->Items.end());
  return loaded;
}

// ---- running pcb-rnd ----

// Loads the PADS file and saves it in the format (a pcb-rnd board unless named);
// the log in `log`.
bool RunPcbRnd(const TFolder& folder, const std::string& pads, const std::string& saved, std::string& log,
               const std::string& format = "lihata") {
  const std::string actions = folder.File("actions.txt");
  std::ofstream(actions) << "SaveTo(LayoutAs, " << saved << ", \"" << format << "\")\n";
  const std::string command = "cd '" + folder.Path.string() + "' && pcb-rnd --gui batch '" + pads + "' < '" +
                              actions + "' > '" + folder.File("log.txt") + "' 2>&1";
  const int status = std::system(command.c_str());
  log = ReadFile(folder.File("log.txt"));
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Warnings and errors of the log; the missing-font note is expected of any PADS file,
// and some installations of pcb-rnd do not find their font file and take the
// embedded copy of it, which says nothing of the file read.
std::vector<std::string> Complaints(const std::string& log) {
  std::vector<std::string> found;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("has no font information, using default font") != std::string::npos) continue;
    if (line.find("Can't find font-symbol-file.") != std::string::npos &&
        line.find("falling back to the embedded default font") != std::string::npos)
      continue;
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (StartsWith(line, "W:") || StartsWith(line, "E:") || lower.find("error") != std::string::npos ||
        lower.find("warning") != std::string::npos || lower.find("fail") != std::string::npos)
      found.push_back(line);
  }
  return found;
}

bool HavePcbRnd() { return std::system("command -v pcb-rnd > /dev/null 2>&1") == 0; }

// ---- the source board, in pcb-rnd's terms ----

// Board units are 1/10000 mil: 2.54 nm each. pcb-rnd turns y downward.
constexpr double kNmPerUnit = 2.54;
constexpr double kTolerance = 500;  // nm: the file's basic units and pcb-rnd's printed digits

std::string PointText(double x, double y) {
  return std::to_string(std::llround(x / kTolerance)) + "," + std::to_string(std::llround(y / kTolerance));
}

// Ends in a fixed order, so that a line is found whichever way it runs.
std::string LineKey(double x1, double y1, double x2, double y2) {
  std::string a = PointText(x1, y1), b = PointText(x2, y2);
  if (b < a) std::swap(a, b);
  return a + " " + b;
}

struct TCheck {
  const board::TBrevanDatabase& Db;
  TLoaded Loaded;
  double OffsetY = 0;  // pcb-rnd y = OffsetY - board y (in nm)

  std::pair<double, double> Map(TPoint p) const { return {p.X * kNmPerUnit, OffsetY - p.Y * kNmPerUnit}; }
  bool Near(std::pair<double, double> a, std::pair<double, double> b) const {
    return std::abs(a.first - b.first) <= kTolerance && std::abs(a.second - b.second) <= kTolerance;
  }
};

// The designator the file gives a component (the free-pad component's is made up).
std::string Designator(const board::TPCBComponent& component) {
  return component.GetID() == 0 ? "Component0" : component.GetDesignator().GetText();
}

std::string WithoutSpaces(const std::string& text) {
  std::string result;
  for (char c : text)
    if (c != ' ') result.push_back(c);
  return result;
}

// The name the file gives a board layer, which both readers take as theirs.
std::string LayerName(const board::TBrevanDatabase& db, std::int32_t code) {
  return WithoutSpaces(db.GetLayerStack().GetLayer(code)->GetName());
}

// The file read back by our own import, as the editor opens it (the reader, then
// the post-processing into the document), in pcb-rnd's terms: the import moves the
// board into place and keeps the move as its origin, so a point less the origin is
// the file's.
TLoaded ReadOwn(const std::string& pads) {
  TLoaded loaded;
  std::string message;
  std::unique_ptr<board::TBrevanDatabase> scratch = board::ImportPadsFile(pads, message);
  EXPECT_NE(scratch, nullptr) << message;
  if (scratch == nullptr) return loaded;
  board::TBrevanDatabase document;
  board::TLogicalPBDataBase(&document).Process(scratch.get(),
                                               static_cast<std::uint8_t>(board::TPostProcessKind::AfterPadsImport));
  const TPoint origin = document.GetOrigin();
  const auto map = [&](TPoint p) {
    return std::pair<double, double>{(p.X - origin.X) * kNmPerUnit, -(p.Y - origin.Y) * kNmPerUnit};
  };
  const board::TPCBComponentClass& all = *document.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) {
    const board::TPCBComponent& c = *all.GetComponent(i);
    if (c.GetID() == 0) continue;
    loaded.Parts[c.GetDesignator().GetText()] = map(c.GetPosition());
    loaded.Designators[c.GetDesignator().GetText()] = map(c.GetDesignator().GetLocation());
    loaded.DesignatorHeights[c.GetDesignator().GetText()] = c.GetDesignator().GetHeight() * kNmPerUnit;
    for (std::int32_t p = 0; p < c.GetPadCount(); ++p)
      loaded.Pads[c.GetDesignator().GetText() + "-" + std::to_string(c.GetPad(p)->GetPadNumber())] =
          map(c.GetPad(p)->GetPosition());
  }
  const board::TNetClass& nets = *document.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    const board::TSingleNet& net = *nets.GetNet(i);
    if (net.GetNetID() == 0) continue;
    std::set<std::string>& pins = loaded.Nets[net.GetName()];
    for (std::int32_t p = 0; p < net.GetPadCount(); ++p) {
      const board::TElecPad& pad = *net.GetPad(p);
      const board::TPCBComponent* c = all.FindComponentByID(pad.GetComponentID());
      pins.insert((c != nullptr ? c->GetDesignator().GetText() : std::string("?")) + "-" +
                  std::to_string(pad.GetPadNumber()));
    }
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const board::TTrack& track = *net.GetTrack(t);
      for (std::int32_t v = 0; v < track.GetViaCount(); ++v) loaded.LoosePadstacks.push_back(map(track.GetVia(v)->GetPosition()));
      for (std::int32_t k = 0; k < track.GetSegCount(); ++k) {
        const board::TTrackSeg& seg = *track.GetSeg(k);
        const auto a = map(seg.GetStartPoint()), b = map(seg.GetEndPoint());
        loaded.Lines.insert(LayerName(document, seg.GetLayer()) + " " + LineKey(a.first, a.second, b.first, b.second));
      }
    }
  }
  const auto freeLine = [&](const board::TPCBLine& line) {
    const auto a = map(line.GetStartPoint()), b = map(line.GetEndPoint());
    loaded.FreeLines.insert(LayerName(document, line.GetLayer()) + " " + LineKey(a.first, a.second, b.first, b.second));
    if (line.GetLayer() >= board::kFirstMechanical && line.GetLayer() < board::kFirstMechanical + 16)
      ++loaded.MechanicalLines;
  };
  const auto& planar = document.GetPlanarSystem();
  for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) freeLine(*planar.GetLine(i));
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i)
    for (std::int32_t k = 0; k < nets.GetNet(i)->GetShapeCount(1); ++k) freeLine(*nets.GetNet(i)->GetLine(k));
  // The outline and its cuts edge by edge; the pours with their net and arcs.
  board::TBoardSystem& outline = document.GetBoardSystem();
  const auto edges = [&](const board::TPCBBoardOutLine& contour) {
    for (std::int32_t k = 0; k < contour.GetLineCount(); ++k) {
      const auto a = map(contour.GetLine(k)->GetStartPoint()), b = map(contour.GetLine(k)->GetEndPoint());
      loaded.Outline.insert(LineKey(a.first, a.second, b.first, b.second));
    }
  };
  edges(*outline.GetBoardOutLine());
  for (std::int32_t i = 0; i < outline.GetOutLineCutCount(); ++i) edges(*outline.GetOutLineCut(i));
  board::TSmartCopperSystem& pours = document.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    board::TSmartCopper& pour = *pours.GetSmartCopper(i);
    TLoadedPour read{LayerName(document, pour.GetLayer()), pour.GetNetName(), 0, {}};
    for (std::int32_t k = 0; k < pour.GetOutLine()->GetLineCount(); ++k) {
      read.Corners.push_back(map(pour.GetOutLine()->GetLine(k)->GetStartPoint()));
      read.Arcs += pour.GetOutLine()->GetLine(k)->GetIsArc();
    }
    loaded.Pours.push_back(read);
  }
  return loaded;
}

// Every part, pad, net connection, via and track segment of the board against what
// a reader loaded, by name and place, and their counts.
void Compare(const board::TBrevanDatabase& db, const TLoaded& loaded, const std::string& reader) {
  SCOPED_TRACE(reader);
  const bool own = reader == "own reader";
  // y may run the other way in the reader: the offset comes from the first part.
  const board::TPCBComponentClass& all = *db.GetComponentSystem().FindClassByID(0);
  TCheck check{db, {}, 0};
  std::int32_t parts = 0;
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) {
    const board::TPCBComponent& c = *all.GetComponent(i);
    if (c.GetFootprint() == nullptr || c.GetFootprint()->GetObjectCount() == 0) continue;
    ++parts;
    auto it = loaded.Parts.find(Designator(c));
    ASSERT_NE(it, loaded.Parts.end()) << "part " << Designator(c);
    if (parts == 1) check.OffsetY = it->second.second + c.GetPosition().Y * kNmPerUnit;
    EXPECT_TRUE(check.Near(it->second, check.Map(c.GetPosition()))) << "part " << Designator(c);
    // Its designator where the board has it (the text's anchor, its top left
    // corner), as high as the board draws it.
    if (c.GetID() == 0) continue;
    const auto text = loaded.Designators.find(Designator(c));
    ASSERT_NE(text, loaded.Designators.end()) << "designator of " << Designator(c);
    EXPECT_TRUE(check.Near(text->second, check.Map(c.GetDesignator().GetLocation())))
        << "designator of " << Designator(c) << " at " << text->second.first << "," << text->second.second;
    // pcb-rnd fits its own font to the height and the stroke: near, not equal.
    EXPECT_NEAR(loaded.DesignatorHeights.at(Designator(c)), c.GetDesignator().GetHeight() * kNmPerUnit,
                (own ? 0.001 : 0.4) * c.GetDesignator().GetHeight() * kNmPerUnit)
        << "designator of " << Designator(c);
  }
  EXPECT_EQ(loaded.Parts.size(), static_cast<std::size_t>(parts));
  // pcb-rnd: each overlay line of a part's footprint on a silkscreen layer, not on
  // every layer (the lines of other layers stay drawings of every layer).
  if (!own) {
    std::size_t overlayLines = 0;
    for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) {
      const board::TFootprint* footprint = all.GetComponent(i)->GetFootprint();
      if (footprint == nullptr || footprint->GetObjectCount() == 0) continue;
      const auto& drawing = footprint->GetPlanarSystem();
      for (std::int32_t k = 0; k < drawing.GetLineCount(); ++k)
        if (drawing.GetLine(k)->GetLayer() == board::kTopOverlay || drawing.GetLine(k)->GetLayer() == board::kBottomOverlay)
          ++overlayLines;
    }
    EXPECT_EQ(loaded.PartLineLayers.count("silk"), overlayLines);
  }

  // Every pad by its component's designator and its number.
  std::size_t padCount = 0;
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) {
    const board::TPCBComponent& c = *all.GetComponent(i);
    for (std::int32_t p = 0; p < c.GetPadCount(); ++p) {
      const board::TElecPad& pad = *c.GetPad(p);
      const std::string key = Designator(c) + "-" + std::to_string(pad.GetPadNumber());
      ++padCount;
      auto it = loaded.Pads.find(key);
      ASSERT_NE(it, loaded.Pads.end()) << "pad " << key;
      EXPECT_TRUE(check.Near(it->second, check.Map(pad.GetPosition())))
          << "pad " << key << " at " << it->second.first << "," << it->second.second;
    }
  }
  EXPECT_EQ(loaded.Pads.size(), padCount);

  // Nets: the pads that the net's pad-to-pad tracks join; track segments: every
  // straight segment of the nets' tracks on its copper side.
  std::map<std::string, std::set<std::string>> nets;
  std::set<std::string> segments;
  std::set<std::string> vias;
  const board::TNetClass& allNets = *db.GetNetSystem().FindClassByID(0);
  for (std::int32_t i = 0; i < allNets.GetNetCount(); ++i) {
    const board::TSingleNet& net = *allNets.GetNet(i);
    if (net.GetNetID() == 0) continue;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const board::TTrack& track = *net.GetTrack(t);
      if (track.GetEndPad() != nullptr) {
        for (const board::TElecPad* pad : {track.GetStartPad(), track.GetEndPad()}) {
          const board::TPCBComponent* c = all.FindComponentByID(pad->GetComponentID());
          nets[net.GetName()].insert(Designator(*c) + "-" + std::to_string(pad->GetPadNumber()));
        }
      }
      for (std::int32_t v = 0; v < track.GetViaCount(); ++v) {
        const auto at = check.Map(track.GetVia(v)->GetPosition());
        vias.insert(PointText(at.first, at.second));
      }
      for (std::int32_t s = 0; s < track.GetSegCount(); ++s) {
        const board::TTrackSeg& seg = *track.GetSeg(s);
        if (seg.GetStartPoint() == seg.GetEndPoint()) continue;
        const auto a = check.Map(seg.GetStartPoint()), b = check.Map(seg.GetEndPoint());
        segments.insert(LayerName(db, seg.GetLayer()) + " " + LineKey(a.first, a.second, b.first, b.second));
      }
    }
  }
  EXPECT_EQ(loaded.Nets, nets);
  const std::set<std::string> lines(loaded.Lines.begin(), loaded.Lines.end());
  std::vector<std::string> missing;
  for (const std::string& s : segments)
    if (lines.count(s) == 0) missing.push_back(s);
  EXPECT_EQ(missing, std::vector<std::string>{}) << ::testing::PrintToString(lines);
  std::vector<std::string> extra;
  for (const std::string& l : lines)
    if (segments.count(l) == 0) extra.push_back(l);
  EXPECT_EQ(extra, std::vector<std::string>{});
  std::set<std::string> loadedVias;
  for (const auto& [x, y] : loaded.LoosePadstacks) loadedVias.insert(PointText(x, y));
  EXPECT_EQ(loadedVias, vias);
  EXPECT_EQ(loaded.LoosePadstacks.size(), vias.size());
  // The outline and its cuts, edge by edge.
  std::multiset<std::string> outline;
  board::TBoardSystem& boardSystem = db.GetBoardSystem();
  const auto edges = [&](const board::TPCBBoardOutLine& contour) {
    for (std::int32_t k = 0; k < contour.GetLineCount(); ++k) {
      const auto a = check.Map(contour.GetLine(k)->GetStartPoint()), b = check.Map(contour.GetLine(k)->GetEndPoint());
      outline.insert(LineKey(a.first, a.second, b.first, b.second));
    }
  };
  edges(*boardSystem.GetBoardOutLine());
  for (std::int32_t i = 0; i < boardSystem.GetOutLineCutCount(); ++i) edges(*boardSystem.GetOutLineCut(i));
  EXPECT_EQ(loaded.Outline, outline);
  // Pours: layer and corners (each element's start); our reader keeps the net,
  // the arcs and the pour order, pcb-rnd's straight-edged polygons only the corners.
  const auto describe = [&](const TLoadedPour& pour) {
    std::vector<std::string> corners;
    for (const auto& [x, y] : pour.Corners) corners.push_back(PointText(x, y));
    if (!own) std::sort(corners.begin(), corners.end());
    std::string text = pour.Layer + (own ? " " + pour.Net + " arcs " + std::to_string(pour.Arcs) : std::string()) + ":";
    for (const std::string& c : corners) text += " " + c;
    return text;
  };
  std::vector<std::string> pours, loadedPours;
  board::TSmartCopperSystem& sourcePours = db.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < sourcePours.GetSmartCopperCount(); ++i) {
    board::TSmartCopper& pour = *sourcePours.GetSmartCopper(i);
    TLoadedPour source{LayerName(db, pour.GetLayer()), pour.GetNetName(), 0, {}};
    for (std::int32_t k = 0; k < pour.GetOutLine()->GetLineCount(); ++k) {
      source.Corners.push_back(check.Map(pour.GetOutLine()->GetLine(k)->GetStartPoint()));
      source.Arcs += pour.GetOutLine()->GetLine(k)->GetIsArc();
    }
    pours.push_back(describe(source));
  }
  for (const TLoadedPour& pour : loaded.Pours) loadedPours.push_back(describe(pour));
  if (!own) {
    std::sort(pours.begin(), pours.end());
    std::sort(loadedPours.begin(), loadedPours.end());
  }
  EXPECT_EQ(loadedPours, pours);
  ::testing::Test::RecordProperty(reader + "-outline-edges", static_cast<int>(outline.size()));
  ::testing::Test::RecordProperty(reader + "-pours", static_cast<int>(pours.size()));
  ::testing::Test::RecordProperty(reader + "-parts", parts);
  ::testing::Test::RecordProperty(reader + "-nets", static_cast<int>(nets.size()));
  ::testing::Test::RecordProperty(reader + "-pads", static_cast<int>(padCount));
  ::testing::Test::RecordProperty(reader + "-vias", static_cast<int>(vias.size()));
  ::testing::Test::RecordProperty(reader + "-segments", static_cast<int>(segments.size()));
}

// The file as the writer leaves it, read by our import and by pcb-rnd.
void CheckLoaded(const board::TBrevanDatabase& db, const std::string& name) {
  TFolder folder;
  const std::string pads = folder.File(name + ".asc");
  board::TExportPcbToAsscii writer(&db);
  std::string message;
  ASSERT_TRUE(writer.WritePadsFile(pads, message)) << message;
  Compare(db, ReadOwn(pads), "own reader");

  if (!HavePcbRnd()) GTEST_SKIP() << "pcb-rnd is not installed (scripts/setup.sh installs it)";
  std::string log;
  ASSERT_TRUE(RunPcbRnd(folder, pads, folder.File(name + ".lht"), log)) << log;
  EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << log;
  const std::string saved = ReadFile(folder.File(name + ".lht"));
  ASSERT_FALSE(saved.empty()) << log;
  Compare(db, ReadLoaded(saved, [](double x1, double y1, double x2, double y2) { return LineKey(x1, y1, x2, y2); }),
          "pcb-rnd");
}

const std::string kSmallBoard = std::string(kSmallExportBoardHead) + R"(part R2 R0603 25 15
pin R1 1 SIG
pin R1 2 GND
pin C1 1 SIG
pin C1 2 GND
pin R2 1 GND
seg 4.175 5 4.175 8 top 0.25 SIG
seg 4.175 8 13.75 8 bottom 0.25 SIG
via 4.175 8 0.6 0.3 SIG
seg 13.75 8 13.75 5 bottom 0.25 SIG
)";

constexpr std::int32_t kMil = 10000;

constexpr std::int32_t kMm = 393700;

// A closed contour through the corners (millimetres); a corner with a centre
// starts a counter-clockwise arc about it.
struct TCorner {
  double X, Y;
  bool Arc = false;
  double CX = 0, CY = 0;
};
void AddContour(board::TPCBBoardOutLine& contour, const std::vector<TCorner>& corners) {
  const auto at = [](double x, double y) {
    return TPoint{static_cast<std::int32_t>(std::lround(x * kMm)), static_cast<std::int32_t>(std::lround(y * kMm))};
  };
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const TCorner& p = corners[k];
    const TCorner& q = corners[(k + 1) % corners.size()];
    board::TBasicLine element;
    element.SetStartPoint(at(p.X, p.Y));
    element.SetEndPoint(at(q.X, q.Y));
    if (p.Arc) {
      element.SetIsArc(1);
      element.SetCenterPoint(at(p.CX, p.CY));
      element.SetRadius(static_cast<std::int32_t>(std::lround(std::hypot(p.X - p.CX, p.Y - p.CY) * kMm)));
      element.SetArcDirection(board::TBasicLine::kCounterClockwise);
    }
    contour.AddLine(&element);
  }
}

void AddPour(board::TBrevanDatabase& db, const std::string& netName, std::int32_t layer,
             const std::vector<TCorner>& corners) {
  const board::TSingleNet& net = *db.GetNetSystem().AllNets()->FindNetByName(netName);
  board::TSmartCopper pour;
  pour.SetNetName(net.GetName());
  pour.SetNetId(net.GetNetID());
  pour.SetLayer(layer);
  pour.SetTrackWidth(10 * kMil);
  AddContour(*pour.GetOutLine(), corners);
  pour.CopyOutLineToPourOutLine();
  board::TSmartCopperSystem& pours = db.GetSmartCopperSystem();
  pours.AddSmartCopper(&pour);
  pours.GetSmartCopper(pours.GetSmartCopperCount() - 1)->UpdateNumbers();
}

// The small board: two resistors and a disc; SIG routed with a via, GND joined by
// flying lines; a free pad on GND; the outline with a square cut; a GND pour on
// the bottom with a rounded corner and a SIG pour on the top.
void BuildSmallBoard(board::TBrevanDatabase& db) {
  using namespace board;
  TSynthDescription description;
  std::string error;
  ASSERT_TRUE(ReadSynthDescription(kSmallBoard, description, error)) << error;
  BuildSynthBoard(description, db);
  TSingleNet& gnd = *db.GetNetSystem().AllNets()->FindNetByName("GND");
  TPCBComponent& placeholder = *db.GetComponentSystem().FindComponentByID(0);
  TElecPad& free = *placeholder.AddNewFreePad();
  free.GetPad()->SetNumber(1);
  free.SetPosition({500 * kMil, 600 * kMil});
  gnd.AddPad(&free);
  board::TPCBBoardOutLine cut;
  AddContour(cut, {{19, 11}, {21, 11}, {21, 13}, {19, 13}});
  db.GetBoardSystem().AddCut(&cut);
  AddPour(db, "GND", board::kBottomLayer, {{1, 10}, {10, 10, true, 10, 12}, {12, 12}, {12, 18}, {1, 18}});
  AddPour(db, "SIG", board::kTopLayer, {{17, 2}, {28, 2}, {28, 7}, {17, 7}});
  board::TLogicalPBDataBase(&db).Process(nullptr, 1);

}

TEST(PadsExportReader, SmallBoardOfEveryObjectKind) {
  board::TBrevanDatabase db;
  BuildSmallBoard(db);
  CheckLoaded(db, "small");
}

// A part's fab and courtyard lines (mechanical layers) on a drawing layer that the
// file names, not on every layer, and its overlay line on the silkscreen: each
// where the board draws it, on a part of each side.
TEST(PadsExportReader, FootprintDrawingOnItsOwnLayers) {
  if (!HavePcbRnd()) GTEST_SKIP() << "pcb-rnd is not installed (scripts/setup.sh installs it)";
  std::string text = kSmallExportBoardHead;
  text.insert(text.find("  text reference"),
              "  line fab -0.8 -0.4 0.8 -0.4 0.1\n  line courtyard -1.5 -0.8 1.5 -0.8 0.05\n");
  text += "part R2 R0603 25 15\n";
  TSynthDescription description;
  std::string error;
  ASSERT_TRUE(ReadSynthDescription(text, description, error)) << error;
  board::TBrevanDatabase db;
  BuildSynthBoard(description, db);
  // R2 on the bottom side, which the file writes as a mirrored part.
  for (std::int32_t i = 0; i < db.GetComponentSystem().FindClassByID(0)->GetComponentCount(); ++i)
    if (board::TPCBComponent* part = db.GetComponentSystem().FindClassByID(0)->GetComponent(i);
        part->GetDesignator().GetText() == "R2")
      part->SetSide(0);

  TFolder folder;
  const std::string pads = folder.File("drawing.asc");
  board::TExportPcbToAsscii writer(&db);
  std::string message;
  ASSERT_TRUE(writer.WritePadsFile(pads, message)) << message;
  std::string log;
  ASSERT_TRUE(RunPcbRnd(folder, pads, folder.File("drawing.lht"), log)) << log;
  EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << log;
  const TLoaded loaded = ReadLoaded(ReadFile(folder.File("drawing.lht")),
                                    [](double x1, double y1, double x2, double y2) { return LineKey(x1, y1, x2, y2); });

  std::set<std::string> drawingLayers;
  for (std::int32_t code = board::kFirstMechanical; code <= board::kLastMechanical; ++code)
    drawingLayers.insert(LayerName(db, code));
  // A line by its part, where it lies and what the reader makes of its layer.
  const auto kind = [&](bool silk, bool doc, const std::string& layer) {
    if (silk) return std::string("silkscreen");
    if (doc && drawingLayers.contains(layer)) return std::string("drawing layer");
    return "layer " + layer;
  };
  std::multiset<std::string> read;
  for (const TLoaded::TPartLine& line : loaded.PartLines)
    read.insert(line.Refdes + " " + kind(line.Silk, line.Doc, line.Layer) + " " + line.Key);

  const board::TPCBComponentClass& all = *db.GetComponentSystem().FindClassByID(0);
  std::multiset<std::string> expected;
  std::int32_t parts = 0;
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i) {
    const board::TPCBComponent& part = *all.GetComponent(i);
    if (part.GetFootprint() == nullptr || part.GetFootprint()->GetName() != "R0603") continue;
    ++parts;
    const auto origin = loaded.Parts.find(Designator(part));
    ASSERT_NE(origin, loaded.Parts.end()) << Designator(part);
    TCheck check{db, {}, origin->second.second + part.GetPosition().Y * kNmPerUnit};
    const auto& drawing = part.GetFootprint()->GetPlanarSystem();
    for (std::int32_t k = 0; k < drawing.GetLineCount(); ++k) {
      const board::TPCBLine& line = *drawing.GetLine(k);
      // Placed as the board places it: at the part, mirrored in x on the bottom side.
      const auto placed = [&](TPoint p) {
        const std::int32_t x = part.GetSide() == 0 ? -p.X : p.X;
        return check.Map({part.GetPosition().X + x, part.GetPosition().Y + p.Y});
      };
      const auto a = placed(line.GetStartPoint()), b = placed(line.GetEndPoint());
      const bool overlay = line.GetLayer() == board::kTopOverlay || line.GetLayer() == board::kBottomOverlay;
      expected.insert(Designator(part) + " " + (overlay ? "silkscreen" : "drawing layer") + " " +
                      LineKey(a.first, a.second, b.first, b.second));
    }
  }
  EXPECT_EQ(parts, 2);
  EXPECT_EQ(read, expected);
}

// pcb-rnd's saves of our file as version 9.4 and as version 2005 read by our
// import: the same parts, pads and lines per layer from both, every track segment
// of the board among them on its own layer, and none on a mechanical layer.
TEST(PadsExportReader, OutsideSavesOfVersion94And2005) {
  if (!HavePcbRnd()) GTEST_SKIP() << "pcb-rnd is not installed (scripts/setup.sh installs it)";
  board::TBrevanDatabase db;
  BuildSmallBoard(db);
  // pcb-rnd's PADS writer stops (SIGSEGV) on this board's outline and on a pour
  // it read with an arc: they go (the other test loads them), and pcb-rnd sizes
  // the board from its objects.
  db.GetBoardSystem().GetBoardOutLine()->ClearAndFree();
  while (db.GetBoardSystem().GetOutLineCutCount() > 0) db.GetBoardSystem().RemoveCutAt(0);
  db.GetSmartCopperSystem().DeleteSmartCopper(db.GetSmartCopperSystem().GetSmartCopper(0)->GetId());
  TFolder folder;
  const std::string pads = folder.File("small.asc");
  board::TExportPcbToAsscii writer(&db);
  std::string message;
  ASSERT_TRUE(writer.WritePadsFile(pads, message)) << message;
  std::map<std::string, TLoaded> saves;
  for (const char* version : {"V9.4", "V2005"}) {
    SCOPED_TRACE(version);
    const std::string saved = folder.File(std::string("saved-") + version + ".asc");
    std::string log;
    ASSERT_TRUE(RunPcbRnd(folder, pads, saved, log, std::string("PADS ASCII board (") + version + ")")) << log;
    ASSERT_NE(ReadFile(saved).find(std::string("!PADS-POWERPCB-") + version), std::string::npos) << log;
    saves[version] = ReadOwn(saved);
  }
  const TLoaded& v94 = saves["V9.4"];
  const TLoaded& v2005 = saves["V2005"];
  // Lines per layer: the tracks pcb-rnd writes as drawn lines and the signals' routes.
  const auto perLayer = [](const TLoaded& loaded) {
    std::map<std::string, std::multiset<std::string>> layers;
    for (const std::multiset<std::string>* lines : {&loaded.Lines, &loaded.FreeLines})
      for (const std::string& line : *lines) layers[line.substr(0, line.find(' '))].insert(line.substr(line.find(' ') + 1));
    return layers;
  };
  const auto layers94 = perLayer(v94);
  EXPECT_EQ(layers94, perLayer(v2005));
  EXPECT_EQ(v94.MechanicalLines, 0);
  EXPECT_EQ(v2005.MechanicalLines, 0);
  // The three parts and the free-pad component, with their pads.
  EXPECT_EQ(v94.Parts.size(), 4u);
  EXPECT_EQ(v94.Parts, v2005.Parts);
  EXPECT_EQ(v94.Pads.size(), 7u);
  EXPECT_EQ(v94.Pads, v2005.Pads);
  // Each track segment of the board on its layer, by its length: pcb-rnd's saves
  // place the board anew (y turned down, the origin moved).
  const auto length = [](const std::string& key) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::sscanf(key.c_str(), "%lf,%lf %lf,%lf", &x1, &y1, &x2, &y2);
    return std::llround(std::hypot(x2 - x1, y2 - y1));
  };
  const board::TSingleNet& sig = *db.GetNetSystem().AllNets()->FindNetByName("SIG");
  std::int32_t segments = 0;
  for (std::int32_t t = 0; t < sig.GetTrackCount(); ++t) {
    for (std::int32_t k = 0; k < sig.GetTrack(t)->GetSegCount(); ++k) {
      const board::TTrackSeg& seg = *sig.GetTrack(t)->GetSeg(k);
      const TPoint a = seg.GetStartPoint(), b = seg.GetEndPoint();
      const std::string layer = LayerName(db, seg.GetLayer());
      const std::int64_t want = length(LineKey(a.X * kNmPerUnit, a.Y * kNmPerUnit, b.X * kNmPerUnit, b.Y * kNmPerUnit));
      ++segments;
      ASSERT_EQ(layers94.count(layer), 1u) << layer;
      std::int32_t found = 0;
      for (const std::string& line : layers94.at(layer)) found += std::llabs(length(line) - want) <= 1;
      EXPECT_GE(found, 1) << layer << " " << want << " " << ::testing::PrintToString(layers94);
    }
  }
  EXPECT_EQ(segments, 3);
  for (const auto& [layer, lines] : layers94)
    ::testing::Test::RecordProperty("lines-" + layer, static_cast<int>(lines.size()));
}

TEST(PadsExportReader, SynthBoardOf1000Parts) {
  // The kept description of the 1,000-part board, so the test needs nothing
  // beside the repository.
  TSynthDescription description;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, error)) << error;
  ASSERT_FALSE(description.Parts.empty());
  board::TBrevanDatabase db;
  BuildSynthBoard(description, db);
  board::TLogicalPBDataBase(&db).Process(nullptr, 1);
  CheckLoaded(db, "synth1000");
}

}  // namespace
}  // namespace bench
