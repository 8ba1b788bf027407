// From the schematic to the board as a new user goes: a small sheet compiled and
// written by the schematic model's netlist writer (parts on the footprints of the
// first-start library, "DIP" and "Resistors"), imported into a new board through
// Design > Netlist > Import NetList File, the parts dispersed, and the nets'
// flying lines looked for in the model and on the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/check/BatchCheck.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/ElecVia.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/SchErrorInfoSys.h"
#include "schematic/model/SheetNetlist.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SheetBuild.h"

namespace board::testing {
namespace {

// The sheet: U1 (three pins, on "DIP") and R1 (two pins, on "Resistors"); nets
// OUT (U1.3, R1.1) and IN (U1.1, R1.2) by wires and labels; U1.2 left open.
// `extra` adds C1 on a footprint that no library holds, its pins open;
// `footprints` false leaves every part without a footprint, as the first-start
// symbols are placed.
std::string WriteSheetNetlist(const std::string& folder, bool extra = false, bool footprints = true) {
  constexpr std::int32_t M = 1000000;
  schematic::TToldanDataBase sheet;
  sheet.ApplyFileName("Top.Toldan");
  const auto add = [&](const char* designator, const char* comment, const char* footprint,
                       std::initializer_list<TPoint> pins) {
    auto component = schtest::MakeComponent(pins);
    for (std::size_t i = 0; i < component->GetCurrentPart()->GetPins().size(); ++i)
      component->GetCurrentPart()->GetPins()[i]->GetDesignatorText().SetText(std::to_string(i + 1));
    component->GetDesignatorText().SetText(designator);
    component->GetCommentText().SetText(comment);
    if (footprints) {
      component->AddFootprint(footprint, "");
      component->SetCurrentFootprint(1);
    }
    sheet.AddComponentAndConnect(component.get());
  };
  add("U1", "NAND2", "DIP", {{0, 0}, {0, 2 * M}, {0, 4 * M}});
  add("R1", "10k", "Resistors", {{6 * M, 4 * M}, {6 * M, 0}});
  if (extra) add("C1", "100n", "CAP0805", {{12 * M, 4 * M}, {12 * M, 0}});
  for (const auto& line : {schtest::MakeLine({{0, 4 * M}, {6 * M, 4 * M}}), schtest::MakeLine({{0, 0}, {6 * M, 0}})})
    sheet.AddWireAndConnect(line.get());
  for (const auto& [at, name] : {std::pair{TPoint{M, 4 * M}, "OUT"}, std::pair{TPoint{M, 0}, "IN"}}) {
    schematic::TNetLabel label;
    label.SetLocation(at);
    label.SetNetName(name);
    sheet.AddNetLabelAndConnect(&label);
  }
  schematic::TSchErrorInfoSys compiler;
  compiler.CompileSheet(&sheet);
  compiler.EndRun();
  const std::string path = folder + (extra ? "Extra.net" : footprints ? "Top.net" : "Bare.net");
  std::string error;
  EXPECT_TRUE(schematic::WriteBinaryNetlist(sheet, path, 0, 0, &error)) << error;
  return path;
}

// Each net but "No Net" by name: its pads, and its flying lines as they tie them.
// A net of n pads without copper needs n - 1 visible lines joining all of its
// pads; the pads are found by position, not through the lines' own references.
struct TNetTies {
  std::int32_t Pads = 0;
  std::int32_t Lines = 0;
  std::int32_t Groups = 0;  // groups of pads the lines leave, 1 when all are joined
  std::vector<const TSigFly*> Shown;
};

std::map<std::string, TNetTies> NetTies(const TBrevanDatabase& board) {
  std::map<std::string, TNetTies> ties;
  const TNetClass& nets = *board.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const TSingleNet* net = nets.GetNet(n);
    if (net->GetNetID() == 0) continue;
    TNetTies& t = ties[net->GetName()];
    std::vector<TPoint> at;
    for (std::int32_t p = 0; p < net->GetPadCount(); ++p) at.push_back(net->GetPad(p)->GetPosition());
    t.Pads = static_cast<std::int32_t>(at.size());
    std::vector<std::size_t> group(at.size());
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&](std::size_t i) {
      while (group[i] != i) i = group[i];
      return i;
    };
    const auto padAt = [&](TPoint p) {
      for (std::size_t i = 0; i < at.size(); ++i)
        if (at[i].X == p.X && at[i].Y == p.Y) return i;
      return at.size();
    };
    for (std::int32_t k = 0; k < net->GetTrackCount(); ++k) {
      const TTrack* track = net->GetTrack(k);
      for (std::int32_t f = 0; f < track->GetFlyCount(); ++f) {
        const TSigFly* fly = track->GetFly(f);
        if (fly->GetVisible() != 1 || fly->GetPlaneConnected() != 0 || fly->GetCopperConnected() != 0) continue;
        ++t.Lines;
        t.Shown.push_back(fly);
        const std::size_t a = padAt(fly->GetStartPoint()), b = padAt(fly->GetEndPoint());
        if (a < at.size() && b < at.size()) group[root(a)] = root(b);
      }
    }
    for (std::size_t i = 0; i < at.size(); ++i) t.Groups += group[i] == i ? 1 : 0;
  }
  return ties;
}

// Of fifteen points along the line, at 1/16 .. 15/16 of it, those on the canvas
// and how many of them show the connection colour within a pixel, as it is on
// screen.
struct TShown {
  int OnCanvas = 0;
  int Coloured = 0;
};

TShown PointsShown(TScenario& s, const QImage& picture, const TSigFly& fly, QRgb colour) {
  const QPoint a = s.ToWidget(fly.GetStartPoint()), b = s.ToWidget(fly.GetEndPoint());
  TShown shown;
  for (int i = 1; i <= 15; ++i) {
    const QPoint p = a + (b - a) * i / 16;
    if (!picture.rect().adjusted(2, 2, -2, -2).contains(p)) continue;
    ++shown.OnCanvas;
    bool found = false;
    for (int dx = -1; dx <= 1 && !found; ++dx)
      for (int dy = -1; dy <= 1 && !found; ++dy)
        found = (picture.pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == (colour & 0xFFFFFF);
    shown.Coloured += found ? 1 : 0;
  }
  return shown;
}

// Every net ties all of its pads with n - 1 lines, each drawn on the canvas:
// most of its points shown, or, zoomed in so far that the parts' pads and
// bodies (drawn over the lines) may cover most of what is in view, some.
void ExpectEveryNetTiedAndDrawn(TScenario& s, const std::string& step, bool closeUp = false) {
  SCOPED_TRACE(step);
  const std::map<std::string, TNetTies> ties = NetTies(s.Board());
  ASSERT_EQ(ties.size(), 2u);
  const QImage picture = s.Canvas().grab().toImage();
  const TColorValue c = s.Board().GetSystemColor().GetSigflyColor();
  const QRgb colour = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  for (const auto& [name, t] : ties) {
    EXPECT_EQ(t.Pads, 2) << name;
    EXPECT_EQ(t.Lines, t.Pads - 1) << name;
    EXPECT_EQ(t.Groups, 1) << name;
    for (const TSigFly* fly : t.Shown) {
      const TShown shown = PointsShown(s, picture, *fly, colour);
      if (closeUp)
        EXPECT_TRUE(shown.OnCanvas < 2 || shown.Coloured > 0) << name << ": none of " << shown.OnCanvas;
      else
        EXPECT_GE(shown.Coloured * 2, shown.OnCanvas + 1) << name << ": " << shown.Coloured << " of " << shown.OnCanvas;
    }
  }
  EXPECT_TRUE(s.CheckScreen(step));
}

// The box around a text's four corners.
TRect CornerBox(const std::array<TPoint, 4>& c) {
  const auto [left, right] = std::minmax({c[0].X, c[1].X, c[2].X, c[3].X});
  const auto [bottom, top] = std::minmax({c[0].Y, c[1].Y, c[2].Y, c[3].Y});
  return {left, top, right, bottom};
}

// The designator and the comment of a part stand apart: their boxes share no area.
void ExpectTextsApart(const TPCBComponent& c) {
  const TRect d = CornerBox(c.GetDesignator().GetCorners()), m = CornerBox(c.GetComment().GetCorners());
  const bool meet = d.Left < m.Right && m.Left < d.Right && d.Bottom < m.Top && m.Bottom < d.Top;
  EXPECT_FALSE(meet) << c.GetDesignator().GetText() << "'s designator [" << d.Left << ", " << d.Bottom << " .. "
                     << d.Right << ", " << d.Top << "] and comment [" << m.Left << ", " << m.Bottom << " .. " << m.Right
                     << ", " << m.Top << "]";
}

// The import asks three questions: match by designator (No), keep the other
// components (Yes) and disperse (Yes on the first board). The parts land on the
// sheet in view, and each net's flying line follows them there, through wheel
// zooms (drawn through the drawing index) and Tools > Disperse Components. A
// second new board answers No to the disperse question and disperses the parts
// through the Tools menu alone.
TEST(NetlistFlowScenario, ASchematicNetlistOnANewBoardShowsEveryNetsFlyingLines) {
  TScenarioOptions options;
  options.FirstStartLibrary = true;
  options.FitBoard = false;
  TScenario s("", options);
  ASSERT_TRUE(s.Open());
  const std::string netlist = WriteSheetNetlist(s.ProgramFolder());
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first board" : "second board");
    if (!first) ASSERT_TRUE(s.Trigger("File", "New"));
    s.Files().Push(netlist);
    for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes,
                                             first ? platform::MsgResult::Yes : platform::MsgResult::No})
      s.Boxes().Push(answer);
    ASSERT_TRUE(s.Trigger("Design/Netlist", "Import NetList  File"));
    EXPECT_EQ(s.Boxes().Pending(), 0u);
    EXPECT_TRUE(s.Files().Opened().empty()) << "no import error log";
    const TPCBComponentClass& parts = *s.Board().GetComponentSystem().AllComponents();
    const auto part = [&](const char* designator) { return parts.FindComponentByDesignator(designator); };
    ASSERT_NE(part("U1"), nullptr);
    ASSERT_NE(part("R1"), nullptr);
    EXPECT_EQ(part("U1")->GetFootprintName(), "DIP");
    EXPECT_EQ(part("R1")->GetFootprintName(), "Resistors");
    ExpectTextsApart(*part("U1"));
    ExpectTextsApart(*part("R1"));
    // The PCB pane lists the imported nets with their nodes, no click needed.
    std::map<std::string, std::string> listed;
    const QTreeWidget& nets = *s.Form().GetSecListView();
    for (int i = 0; i < nets.topLevelItemCount(); ++i)
      listed[nets.topLevelItem(i)->text(0).toStdString()] = nets.topLevelItem(i)->text(1).toStdString();
    EXPECT_EQ(listed, (std::map<std::string, std::string>{{"IN", "2"}, {"OUT", "2"}}));
    ExpectEveryNetTiedAndDrawn(s, "import");
    // Wheel notches over the middle between the parts zoom in about it until
    // the parts stand outside the view and only the lines cross it, and back.
    const TPoint middle{(part("U1")->GetPosition().X + part("R1")->GetPosition().X) / 2,
                        (part("U1")->GetPosition().Y + part("R1")->GetPosition().Y) / 2};
    for (int notch = 1; notch <= 4; ++notch) {
      s.Wheel(middle, 120);
      ExpectEveryNetTiedAndDrawn(s, "wheel zoom in " + std::to_string(notch), notch > 1);
    }
    for (int notch = 1; notch <= 4; ++notch) s.Wheel(middle, -120);
    ExpectEveryNetTiedAndDrawn(s, "wheel zoom out");
    ASSERT_TRUE(s.Trigger("Tools", "Disperse Components"));
    for (const char* designator : {"U1", "R1"})
      EXPECT_TRUE(s.InView(part(designator)->GetPosition())) << designator << " is dispersed where the user sees it";
    ExpectEveryNetTiedAndDrawn(s, "tools disperse");
    s.Wheel(part("R1")->GetPosition(), -120);
    ExpectEveryNetTiedAndDrawn(s, "wheel zoom after disperse");
    ASSERT_TRUE(s.Trigger("View", "Fit Board"));
    ExpectEveryNetTiedAndDrawn(s, "fit board");
    ASSERT_TRUE(s.Trigger("View", "Refresh"));
    ExpectEveryNetTiedAndDrawn(s, "refresh");
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
  }
}

// A part whose footprint no library holds: the window names it and says why,
// the import log beside the netlist keeps every problem (in code page 936), and
// No to the match question leaves the part out, as the question says.
TEST(NetlistFlowScenario, APartWithoutAFootprintIsNamedInTheWindowAndLeftOut) {
  TScenarioOptions options;
  options.FirstStartLibrary = true;
  TScenario s("", options);
  ASSERT_TRUE(s.Open());
  const std::string netlist = WriteSheetNetlist(s.ProgramFolder(), true);
  s.Files().Push(netlist);
  for (const platform::MsgResult answer :
       {platform::MsgResult::No, platform::MsgResult::OK, platform::MsgResult::Yes, platform::MsgResult::Yes})
    s.Boxes().Push(answer);
  ASSERT_TRUE(s.Trigger("Design/Netlist", "Import NetList  File"));
  EXPECT_EQ(s.Boxes().Mismatches(), 0);
  ASSERT_EQ(s.Boxes().Asked().size(), 4u);
  EXPECT_NE(s.Boxes().Asked()[0].Text.find("Choose No to leave out the components without a footprint."),
            std::string::npos)
      << s.Boxes().Asked()[0].Text;
  const std::string logPath = s.ProgramFolder() + "Extra_ImportError.txt";
  EXPECT_EQ(s.Boxes().Asked()[1].Text,
            "1 component was not placed on the board:\nC1: its footprint \"CAP0805\" is in no footprint library\n\n"
            "Every problem of the import is listed in " + logPath + ".");
  EXPECT_EQ(s.Boxes().Asked()[1].Icon, platform::MsgIcon::Warning);
  const TPCBComponentClass& parts = *s.Board().GetComponentSystem().AllComponents();
  EXPECT_EQ(parts.FindComponentByDesignator("C1"), nullptr);
  EXPECT_NE(parts.FindComponentByDesignator("U1"), nullptr);
  EXPECT_NE(parts.FindComponentByDesignator("R1"), nullptr);
  // The log's records as their bytes go (code page 936: "没有找到元件" and so on).
  std::ifstream in(logPath, std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(log.find("Waring      \xC3\xBB\xD3\xD0\xD5\xD2\xB5\xBD\xD4\xAA\xBC\xFE" "C1"), std::string::npos);
  EXPECT_NE(log.find("Error      \xB2\xBB\xC4\xDC\xB9\xBB\xB5\xBC\xC8\xEB\xD4\xAA\xBC\xFE" "C1 \r\n"),
            std::string::npos);
  EXPECT_TRUE(s.CheckScreen("after the import"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// The schematic editor's own netlist of first-start symbols names no footprint
// ("*R1/RES$#"). With Yes to the match question on a new board, where no part
// matches, no part is placed as a bare pair of texts on the board library's
// unnamed placeholder: each is left out and named in the window, and the board
// stays empty. Nothing was taken in, so no part is offered for dispersing; nor
// after the file choice is cancelled.
TEST(NetlistFlowScenario, PartsWithoutAFootprintNameAreLeftOutAndNamed) {
  TScenarioOptions options;
  options.FirstStartLibrary = true;
  TScenario s("", options);
  ASSERT_TRUE(s.Open());
  const std::string netlist = WriteSheetNetlist(s.ProgramFolder(), false, false);
  {
    std::ifstream in(netlist, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_NE(bytes.find("*R1/10k$#"), std::string::npos) << "the fixture names no footprint";
  }
  s.Files().Push(netlist);
  for (const platform::MsgResult answer : {platform::MsgResult::Yes, platform::MsgResult::OK})
    s.Boxes().Push(answer);
  ASSERT_TRUE(s.Trigger("Design/Netlist", "Import NetList  File"));
  EXPECT_EQ(s.Boxes().Mismatches(), 0);
  ASSERT_EQ(s.Boxes().Asked().size(), 2u) << "the match question and the note, no more";
  EXPECT_EQ(s.Boxes().Asked()[1].Text,
            "2 components were not placed on the board:\nR1: no footprint is given for it\nU1: no footprint is given "
            "for it\n\nEvery problem of the import is listed in " + s.ProgramFolder() + "Bare_ImportError.txt.");
  for (const char* part : {"U1", "R1"})
    EXPECT_EQ(s.Board().GetComponentSystem().AllComponents()->FindComponentByDesignator(part), nullptr) << part;
  EXPECT_TRUE(s.CheckScreen("after the import"));

  s.Files().Push(std::nullopt);
  s.Boxes().Push(platform::MsgResult::No);
  ASSERT_TRUE(s.Trigger("Design/Netlist", "Import NetList  File"));
  EXPECT_EQ(s.Boxes().Asked().size(), 3u) << "only the match question before the cancelled file choice";
  EXPECT_EQ(s.Boxes().Pending(), 0u);
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// A routed board: net A from R1 to R2; GND on R3, R4 and R5 with a pour over the
// lower half, R3 and R4 routed through a via. Its updated netlist moves R5's pin
// off GND onto a new net SENSE with R1's free pin; GND stays in the netlist
// (listed first, as the fault needed it).
constexpr std::string_view kSenseBody = R"(net A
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
part R5 R0603 20 12
pin R5 1 GND
seg 9.175 22 9.175 19 top 0.25 GND
seg 9.175 19 20 19 top 0.25 GND
via 20 19 0.6 0.3 GND
seg 20 19 30.825 19 top 0.25 GND
seg 30.825 19 30.825 22 top 0.25 GND
pour top GND 2 15 38 28
)";

std::string NetlistPart(const char* designator) {
  return std::string("[\r\n") + designator + "\r\nR0603\r\n\r\n\r\n\r\n\r\n]\r\n";
}

struct TNetCopperCount {
  std::int32_t Segs = 0;
  std::int32_t Vias = 0;
  bool operator==(const TNetCopperCount&) const = default;
};

TNetCopperCount CopperOf(const TSingleNet& net) {
  TNetCopperCount count;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
    count.Segs += net.GetTrack(t)->GetSegCount();
    count.Vias += net.GetTrack(t)->GetViaCount();
  }
  return count;
}

// Each net by name: its identifier and its pads as "designator.pad".
std::map<std::string, std::pair<std::int32_t, std::set<std::string>>> NetsWithPads(const TBrevanDatabase& board) {
  std::map<std::string, std::pair<std::int32_t, std::set<std::string>>> nets;
  const TNetClass& all = *board.GetNetSystem().AllNets();
  const TPCBComponentClass& parts = *board.GetComponentSystem().AllComponents();
  for (std::int32_t n = 0; n < all.GetNetCount(); ++n)
    if (all.GetNet(n)->GetNetID() != 0) nets[all.GetNet(n)->GetName()].first = all.GetNet(n)->GetNetID();
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i)
    for (std::int32_t p = 0; p < parts.GetComponent(i)->GetPadCount(); ++p) {
      const TElecPad* pad = parts.GetComponent(i)->GetPad(p);
      const TSingleNet* net = pad->GetNetID() != 0 ? all.FindNetByID(pad->GetNetID()) : nullptr;
      if (net != nullptr)
        nets[net->GetName()].second.insert(parts.GetComponent(i)->GetDesignator().GetText() + "." +
                                           pad->GetPadName());
    }
  return nets;
}

// A netlist update that moves one pin of GND onto a new net: GND keeps its
// name, identifier, pour and copper; only the pin changes nets. Neither the
// update nor an Undo after it leaves copper on "No Net", and the rule check
// finds none.
TEST(NetlistFlowScenario, AnUpdateMovingOnePinOffGndKeepsGndWithItsPourAndCopper) {
  TBoardFile file("sense.Brevan", SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts}, kSenseBody));
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const TNetClass& nets = *s.Board().GetNetSystem().AllNets();
  ASSERT_NE(nets.FindNetByName("GND"), nullptr);
  const std::int32_t gnd = nets.FindNetByName("GND")->GetNetID();
  const TNetCopperCount gndCopper = CopperOf(*nets.FindNetByName("GND"));
  ASSERT_EQ(gndCopper, (TNetCopperCount{4, 1}));
  const std::int32_t a = nets.FindNetByName("A")->GetNetID();

  const std::string netlist = s.ProgramFolder() + "sense.net";
  std::ofstream(netlist, std::ios::binary)
      << NetlistPart("R1") + NetlistPart("R2") + NetlistPart("R3") + NetlistPart("R4") + NetlistPart("R5") +
             "(\r\nGND\r\nR3-1\r\nR4-2\r\n)\r\n(\r\nSENSE\r\nR1-1\r\nR5-1\r\n)\r\n(\r\nA\r\nR1-2\r\nR2-1\r\n)\r\n";
  s.Files().Push(netlist);
  s.Boxes().Push(platform::MsgResult::No);   // no matching by designator
  s.Boxes().Push(platform::MsgResult::Yes);  // keep the other components
  ASSERT_TRUE(s.Trigger("Design/Netlist", "Import NetList  File"));
  EXPECT_EQ(s.Boxes().Pending(), 0u);

  const auto expectUpdated = [&](const std::string& step) {
    SCOPED_TRACE(step);
    const auto now = NetsWithPads(s.Board());
    ASSERT_EQ(now.size(), 3u);
    ASSERT_EQ(now.count("GND"), 1u);
    ASSERT_EQ(now.count("SENSE"), 1u);
    EXPECT_EQ(now.at("GND"), (std::pair{gnd, std::set<std::string>{"R3.1", "R4.2"}}));
    EXPECT_EQ(now.at("A"), (std::pair{a, std::set<std::string>{"R1.2", "R2.1"}}));
    EXPECT_EQ(now.at("SENSE").second, (std::set<std::string>{"R1.1", "R5.1"}));
    EXPECT_NE(now.at("SENSE").first, gnd);
    ASSERT_EQ(s.Board().GetSmartCopperSystem().GetSmartCopperCount(), 1);
    EXPECT_EQ(s.Board().GetSmartCopperSystem().GetSmartCopper(0)->GetNetId(), gnd) << "the pour stays GND's";
    EXPECT_EQ(CopperOf(*nets.FindNetByID(gnd)), gndCopper) << "GND keeps its segments and via";
    EXPECT_EQ(CopperOf(*nets.FindNetByID(0)), TNetCopperCount{}) << "no copper left without a net";
    TErrorSystem errors;
    RunBatchCheck(s.Board(), errors, 1);
    for (std::int32_t i = 0; i < errors.GetViolationCount(); ++i)
      EXPECT_EQ(errors.GetViolation(i)->GetMessage().find("no net"), std::string::npos)
          << errors.GetViolation(i)->GetMessage();
    EXPECT_TRUE(s.CheckScreen(step));
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
  };
  expectUpdated("after the update");
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  expectUpdated("after Undo");
}

}  // namespace
}  // namespace board::testing
