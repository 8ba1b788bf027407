// A hand-made board written by the Protel/Altium writer and imported as the editor
// imports it: circles, rules and names come back as the board holds them, and a name
// the format cannot carry is refused with a message; the reader's side of a circle
// from lines written by hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/ExportPcbPlacement.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/exchange/ImportSequence.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"

namespace board {
namespace {

constexpr std::int32_t kMil = 10000;

class TReadBackFolder {
 public:
  TReadBackFolder() {
    Path = std::filesystem::temp_directory_path() / ("protel-readback-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(Path);
  }
  ~TReadBackFolder() { std::filesystem::remove_all(Path); }
  std::string File(const std::string& name) const { return (Path / name).string(); }
  std::filesystem::path Path;
};

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// As the editor imports: the file into a scratch board, then into the document.
std::unique_ptr<TBrevanDatabase> Import(const std::string& file, std::string& message) {
  std::unique_ptr<TBrevanDatabase> source = ImportProtelFile(file, false, message);
  if (source == nullptr) return nullptr;
  auto document = std::make_unique<TBrevanDatabase>();
  TLogicalPBDataBase(document.get()).Process(source.get(), 0);
  PrepareOpenedDatabase(*document);
  return document;
}

// The kinds the file writes: their rules as "kind:name" in priority order.
std::vector<std::string> Rules(const TBrevanDatabase& db) {
  static constexpr std::int32_t kWritten[] = {1, 16, 10, 9, 8, 2, 3, 4, 5, 7, 13, 11, 12, 15, 14, 18, 17};
  std::vector<std::string> rules;
  const TPCBDesignRuleSet& set = db.GetDesignRuleSet();
  for (const std::int32_t kind : kWritten)
    for (std::int32_t p = 1; p <= set.GetRuleCount(kind); ++p)
      if (const TRuleFrame* rule = set.GetRuleByPriority(kind, p))
        rules.push_back(std::to_string(kind) + ":" + rule->GetName());
  return rules;
}

// Circles as "layer net (x, y) r" ("-" for a free one; "net" in place of the name
// without `names`), arcs as "layer net (x, y) r a..b w".
std::vector<std::string> Circles(const TBrevanDatabase& db, bool names = true) {
  std::vector<std::string> out;
  const auto add = [&out, names](const TPCBCircle& c, const std::string& net) {
    out.push_back(std::to_string(c.GetLayer()) + " " + (names || net == "-" ? net : "net") + " (" +
                  std::to_string(c.GetCenterX()) + ", " + std::to_string(c.GetCenterY()) + ") " +
                  std::to_string(c.GetRadius()));
  };
  const auto& planar = db.GetPlanarSystem();
  for (std::int32_t i = 0; i < planar.GetCircleCount(); ++i) add(*planar.GetCircle(i), "-");
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n)
    for (std::int32_t i = 0; i < nets.GetNet(n)->GetShapeCount(3); ++i)
      add(*nets.GetNet(n)->GetCircle(i), nets.GetNet(n)->GetName());
  return out;
}

// The footprint circles of each part as "designator: layer (x, y) r", at their
// places on the board (a part on the bottom side may come back turned by 180 degrees
// with its footprint turned back: the same place).
std::vector<std::string> PartCircles(const TBrevanDatabase& db) {
  std::vector<std::string> out;
  const TPCBComponentClass& parts = *db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i) {
    const TPCBComponent& part = *parts.GetComponent(i);
    if (part.GetID() == 0 || part.GetFootprint() == nullptr) continue;
    const auto& planar = part.GetFootprint()->GetPlanarSystem();
    for (std::int32_t c = 0; c < planar.GetCircleCount(); ++c) {
      const TPCBCircle& circle = *planar.GetCircle(c);
      TPoint at = MoveOntoBoard(circle.GetCenter(), part);
      if (part.GetSide() == 0) at = MirrorAtComponent(at, part);
      out.push_back(part.GetDesignator().GetText() + ": " + std::to_string(circle.GetLayer()) + " (" +
                    std::to_string(at.X) + ", " + std::to_string(at.Y) + ") " + std::to_string(circle.GetRadius()));
    }
  }
  return out;
}

std::vector<std::string> Arcs(const TBrevanDatabase& db) {
  std::vector<std::string> out;
  const auto add = [&out](const TPCBArc& a, const std::string& net) {
    out.push_back(std::to_string(a.GetLayer()) + " " + net + " (" + std::to_string(a.GetCenterX()) + ", " +
                  std::to_string(a.GetCenterY()) + ") " + std::to_string(a.GetRadius()) + " " +
                  std::to_string(a.GetStartAngle()) + ".." + std::to_string(a.GetEndAngle()) + " " +
                  std::to_string(a.GetWidth()));
  };
  const auto& planar = db.GetPlanarSystem();
  for (std::int32_t i = 0; i < planar.GetArcCount(); ++i) add(*planar.GetArc(i), "-");
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n)
    for (std::int32_t i = 0; i < nets.GetNet(n)->GetShapeCount(2); ++i)
      add(*nets.GetNet(n)->GetArc(i), nets.GetNet(n)->GetName());
  return out;
}

// A board of two nets: a free circle on the top overlay, a circle
// of net SIG on the top layer, a free arc of a full turn (a ring, not a disc), the
// default rules and a clearance rule of its own for SIG.
struct THandMadeBoard {
  TBrevanDatabase Db;
  TSingleNet* Sig = nullptr;

  THandMadeBoard() {
    TNetClass& nets = *Db.GetNetSystem().AllNets();
    Sig = nets.AddNewNet();
    Sig->SetName("SIG");
    nets.AddNewNet()->SetName("GND");
    TPCBCircle circle;
    circle.SetLayer(69);
    circle.SetCenter({500 * kMil, 400 * kMil});
    circle.SetRadius(30 * kMil);
    Db.GetPlanarSystem().AddCircle(&circle, 0);
    TPCBCircle copper;
    copper.SetLayer(1);
    copper.SetNetID(Sig->GetNetID());
    copper.SetCenter({1100 * kMil, 600 * kMil});
    copper.SetRadius(20 * kMil);
    Sig->AddCircle(&copper, 0);
    TPCBArc ring;
    ring.SetLayer(70);
    ring.SetWidth(10 * kMil);
    ring.SetGeometry({300 * kMil, 300 * kMil}, 50 * kMil, 0, 3600000);
    Db.GetPlanarSystem().AddArc(&ring, 0);
    // A circle in the footprint of a part on the top side turned by 90 degrees, and
    // of one on the bottom side.
    for (const std::uint8_t side : {1, 0}) {
      TFotrelDatabase& library = Db.GetFootprintLibrary();
      const std::int32_t id = library.NewFootprint();
      TPCBCircle mark;
      mark.SetLayer(69);
      mark.SetCenter({40 * kMil, 10 * kMil});
      mark.SetRadius(8 * kMil);
      library.FindFootprintByID(id)->GetPlanarSystem().AddCircle(&mark, 0);
      TPCBComponent& part = *Db.GetComponentSystem().AllComponents()->AddNewComponent();
      part.SetFootprintID(id);
      part.MoveTo({(600 + 400 * side) * kMil, 800 * kMil});
      part.SetSide(side);
      part.SetRotation(side == 1 ? 900000 : 0);
      part.GetDesignator().SetText(side == 1 ? "U1" : "U2");
    }
    TPCBDesignRuleSet& rules = Db.GetDesignRuleSet();
    rules.AddNewClearance();
    TClearance& own = *rules.GetClearance(rules.GetClearanceCount() - 1);
    own.SetName("SigClearance");
    own.GetFirstScope()->SetKind(kScopeNet);
    own.GetFirstScope()->SetName("SIG");
    own.GetFirstScope()->SetNetId(Sig->GetNetID());
    own.SetGap(120000);
  }
};

// Through the editor's import the nets without pads are dissolved (their shapes go
// to "No Net"), so the nets and the rule's net scope are compared on the file as read.
TEST(ProtelReadBack, CirclesRulesAndNamesComeBackAsTheBoardHoldsThem) {
  THandMadeBoard board;
  TReadBackFolder folder;
  std::string message;
  const std::string file = folder.File("board.PcbDoc");
  ASSERT_TRUE(ExportProtelAscii(board.Db, 2, file, message)) << message;
  const auto read = Import(file, message);
  ASSERT_NE(read, nullptr) << message;

  EXPECT_EQ(Circles(*read, false), Circles(board.Db, false));
  EXPECT_EQ(PartCircles(*read), PartCircles(board.Db));
  EXPECT_EQ(PartCircles(board.Db).size(), 2u);
  EXPECT_EQ(Arcs(*read), Arcs(board.Db));
  // Each rule once: the file's rules that cover the board take the defaults' places.
  EXPECT_EQ(Rules(*read), Rules(board.Db));
  EXPECT_EQ(read->GetDesignRuleSet().GetRule(17, 0)->GetScopeAt(0)->GetKind(), kScopeAllComponents);
  const TClearance* own = nullptr;
  for (std::int32_t i = 0; i < read->GetDesignRuleSet().GetClearanceCount(); ++i)
    if (read->GetDesignRuleSet().GetClearance(i)->GetName() == "SigClearance") own = read->GetDesignRuleSet().GetClearance(i);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetGap(), 120000);

  const auto asRead = ImportProtelFile(file, false, message);
  ASSERT_NE(asRead, nullptr) << message;
  EXPECT_EQ(Circles(*asRead), Circles(board.Db));
  for (std::int32_t i = 0; i < asRead->GetDesignRuleSet().GetClearanceCount(); ++i)
    if (asRead->GetDesignRuleSet().GetClearance(i)->GetName() == "SigClearance")
      EXPECT_EQ(asRead->GetDesignRuleSet().GetClearance(i)->GetFirstScope()->GetName(), "SIG");
}

// "|" ends a field and a line break ends a record; the format has no escape for
// either, and the file is in code page 936: a text holding one of these, or a letter
// that code page lacks, is refused with a message naming it, and the old file stays
// as it was.
TEST(ProtelReadBack, ATextTheFormatCannotCarryIsRefusedWithAMessage) {
  TReadBackFolder folder;
  const std::string file = folder.File("board.PcbDoc");
  const struct {
    const char* name;
    std::function<void(THandMadeBoard&)> change;
    const char* named;
  } rows[] = {
      {"a net name", [](THandMadeBoard& b) { b.Sig->SetName("SIG|A"); }, "\"SIG|A\""},
      {"a rule name", [](THandMadeBoard& b) {
         b.Db.GetDesignRuleSet().GetClearance(b.Db.GetDesignRuleSet().GetClearanceCount() - 1)->SetName("C|1");
       }, "\"C|1\""},
      {"a layer name", [](THandMadeBoard& b) { b.Db.GetLayerStack().GetLayer(1)->SetName("Top|Copper"); },
       "\"Top|Copper\""},
      {"a line break in a net name", [](THandMadeBoard& b) { b.Sig->SetName("SIG\nB"); }, "SIG"},
      {"a letter code page 936 lacks", [](THandMadeBoard& b) { b.Sig->SetName("SIG\xF0\x9F\x98\x80"); },
       "code page 936"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::ofstream(file, std::ios::binary) << "old";
    THandMadeBoard board;
    row.change(board);
    std::string message;
    EXPECT_FALSE(ExportProtelAscii(board.Db, 2, file, message));
    EXPECT_NE(message.find(row.named), std::string::npos) << message;
    EXPECT_TRUE(FileText(file) == "old") << "the old file is kept";
  }
}

// The reader's side: a full turn whose width fills it to the centre is a circle (of
// the outer radius, 2 + 5 / 2 rounded up); a narrower full turn stays an arc; a name
// in code page 936 is read as the letters it encodes.
TEST(ProtelReadBack, AFilledFullTurnIsReadAsACircleAndNamesFromCodePage936) {
  TReadBackFolder folder;
  const std::string file = folder.File("circles.PcbDoc");
  std::ofstream(file, std::ios::binary)
      << "|RECORD=Board|VERSION=5.00\r\n"
         "|RECORD=Net|ID=0|NAME=SIG\r\n"
         "|RECORD=Net|ID=1|NAME=\xCA\xB1\xD6\xD3\r\n"
         "|RECORD=Arc|LAYER=TOPOVERLAY|LOCATION.X=500mil|LOCATION.Y=400mil|RADIUS=0.0002mil|STARTANGLE=0"
         "|ENDANGLE=360|WIDTH=0.0005mil\r\n"
         "|RECORD=Arc|NET=0|LAYER=TOP|LOCATION.X=1100mil|LOCATION.Y=600mil|RADIUS=10mil|STARTANGLE=0"
         "|ENDANGLE=360|WIDTH=20mil\r\n"
         "|RECORD=Arc|LAYER=BOTTOMOVERLAY|LOCATION.X=300mil|LOCATION.Y=300mil|RADIUS=50mil|STARTANGLE=0"
         "|ENDANGLE=360|WIDTH=10mil\r\n";
  std::string message;
  const auto read = ImportProtelFile(file, false, message);
  ASSERT_NE(read, nullptr) << message;
  EXPECT_EQ(Circles(*read), (std::vector<std::string>{"69 - (5000000, 4000000) 5", "1 SIG (11000000, 6000000) 200000"}));
  EXPECT_EQ(Arcs(*read), std::vector<std::string>{"70 - (3000000, 3000000) 500000 0..3600000 100000"});
  // Texts are read from code page 936.
  EXPECT_NE(read->GetNetSystem().AllNets()->FindNetByName("时钟"), nullptr);
}

}  // namespace
}  // namespace board
