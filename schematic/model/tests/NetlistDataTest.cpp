/*
 * Checks how a compiled sheet's nets and components become netlist files and how sheets merge into
 * a project. The helpers at the top build components, pins and expected record bytes by hand, so
 * the writers are compared with literals and not with their own output. Data runs from sheet
 * databases through the component and net systems, in some tests through a merge under a sheet
 * symbol's designator, then into the binary or text form and back through the board's readers.
 * Components have to be registered before their pins join a net, since a pin is added with the
 * component info looked up by designator.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/NetListImport.h"
#include "board/editor/netlist/TextNetList.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/RecordWriter.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/Part.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchErrorInfoSys.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetNetlist.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "SheetBuild.h"

namespace {

using namespace schematic;
using namespace std::string_literals;

// ---- building blocks ----

std::unique_ptr<TSchComponent> Component(const std::string& designator, const std::string& comment,
                                         std::vector<std::string> footprints = {}, std::uint8_t current = 0,
                                         std::int32_t parts = 1, std::int32_t part = 1,
                                         const std::string& libraryRef = "LIB") {
  auto component = std::make_unique<TSchComponent>();
  // The parts have to exist before one is selected, so they are added first. The part number
  // counts from 1: part 2 of 2 gives the letter B in the designator tests below.
  for (std::int32_t i = 0; i < parts; ++i) component->AddNewPart();
  component->SetPartCount(parts);
  component->SetCurrentPart(part);
  component->GetDesignatorText().SetText(designator);
  component->GetCommentText().SetText(comment);
  component->SetLibraryRef(libraryRef);
  for (const std::string& name : footprints) component->AddFootprint(name, "");
  // The chosen footprint is a position counted from 1, so {"DIP8", "SO8"} with 2 picks SO8.
  // Passing 0 skips the call and leaves the component without an explicit choice.
  if (current > 0) component->SetCurrentFootprint(current);
  return component;
}

// The pin belongs to no component here; AddPin ties it to one through the component info passed
// beside it. Callers hold the pointer for as long as the nets are in use.
std::unique_ptr<TPin> Pin(const std::string& designator) {
  auto pin = std::make_unique<TPin>();
  pin->GetDesignatorText().SetText(designator);
  return pin;
}

// A record of the binary netlist as the format gives it: tag, text length + 4, text length, text, tag.
std::string Record(std::uint8_t open, const std::string& text, std::uint8_t close) {
  std::string out(1, static_cast<char>(open));
  auto u32 = [&](std::uint32_t v) {
    // Lengths go out low byte first, whatever the host's byte order. A text of 39 characters gives
    // 43 as 2B 00 00 00 and then 39 as 27 00 00 00. With the two tags a record is its text plus 10
    // bytes.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  u32(static_cast<std::uint32_t>(text.size() + 4));
  u32(static_cast<std::uint32_t>(text.size()));
  return out + text + static_cast<char>(close);
}

// 27 bytes: 26 characters up to the # and a single line feed, with no carriage return. The size
// checks below count on this.
const std::string kHeader = std::string("*Tarnevo Netlist File 1.0#") + '\n';

// Binary mode keeps \r\n and the tag bytes as they are on disk, which the byte comparisons need. A
// file that can't be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TempFolder {
  std::filesystem::path Path;
  TempFolder() {
    // The name joins the run's seed and the test's name, so tests of one run don't share a folder.
    // It reads current_test_info(), which is null outside a running test, so create this object
    // only inside a test body.
    Path = std::filesystem::temp_directory_path() /
           ("netlist-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name; otherwise an old file
    // could satisfy a check on file contents.
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TempFolder() { std::filesystem::remove_all(Path); }
};

// A sheet's systems: components U1 (two footprints, the second chosen), R1 (none) and a
// two-part component with a 32-character designator; nets GND (two pins), N1 (one pin)
// and EMPTY (none).
struct FixtureSheet {
  TToldanDataBase Sheet;
  // These initializers run before the constructor body, so the body can hand out the raw pointers.
  // The unique_ptrs keep ownership, and the objects live as long as the fixture.
  std::unique_ptr<TSchComponent> U1 = Component("U1", "LM358", {"DIP8", "SO8"}, 2);
  std::unique_ptr<TSchComponent> R1 = Component("R1", "10k");
  std::unique_ptr<TSchComponent> Long = Component("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "X", {"F"}, 1, 2, 1);
  std::unique_ptr<TPin> U1p4 = Pin("4"), R1p2 = Pin("2"), R1p1 = Pin("1");

  FixtureSheet() {
    Sheet.ApplyFileName("Top.Toldan");
    std::int32_t counter = 0;
    TCompSystem& comps = *Sheet.GetCompSystem();
    // With no message receiver, a designator conflict would go unseen here, so the three
    // designators are kept distinct. This loop has to come before the nets, which look the
    // components up by designator.
    for (TSchComponent* c : {U1.get(), R1.get(), Long.get()})
      comps.AddComponent(c, "Top.Toldan", 2, 2, 1, nullptr, counter, nullptr);
    TNetSystem& nets = *Sheet.GetNetSystem();
    // With 1 as the second argument a missing net is created; with 0 the call just looks for one
    // and may return null.
    TSingleNet* gnd = nets.FindOrAddNet("GND", 1);
    // U1.4 goes in before R1.2, and the files list the pins in this order. Swapping the two lines
    // changes the expected GND record.
    gnd->AddPin(U1p4.get(), comps.FindByDesignator("U1"));
    gnd->AddPin(R1p2.get(), comps.FindByDesignator("R1"));
    nets.FindOrAddNet("N1", 1)->AddPin(R1p1.get(), comps.FindByDesignator("R1"));
    nets.FindOrAddNet("EMPTY", 1);
  }
};

// ---- netlist data ----

TEST(NetlistDataTest, SettersKeepTheCaseAndCutToTheirFields) {
  TPinNet pin;
  pin.SetComponentDesignator("U1");
  // A designator that differs only in case counts as the same, so the first spelling stays. The
  // net name below behaves the other way and takes the new spelling.
  pin.SetComponentDesignator("u1");
  EXPECT_EQ(pin.GetComponentDesignator(), "U1");
  pin.SetPinKey(std::string(40, 'K'));
  EXPECT_EQ(pin.GetPinKey(), std::string(32, 'K'));

  TSingleNet net;
  net.SetName("clk");
  net.SetName("CLK");  // a net's name is stored whenever its letters differ
  EXPECT_EQ(net.GetName(), "CLK");
  // Giving a net a number also replaces its name, so CLK is gone after this call.
  net.SetNumber(7);
  EXPECT_EQ(net.GetName(), "NewNet7");

  // The part letter only while it fits within 32 characters.
  const std::string d31(31, 'D');
  // 31 characters and the part letter B make exactly 32, so the letter is kept. With a
  // 32-character designator there is no room and it is dropped. A 33-character one is cut to 32
  // even for a single-part component, so "EF" ends as "E".
  EXPECT_EQ(ComponentEntryDesignator(*Component(d31, "", {}, 0, 2, 2)), d31 + "B");
  EXPECT_EQ(ComponentEntryDesignator(*Component(d31 + "E", "", {}, 0, 2, 2)), d31 + "E");
  EXPECT_EQ(ComponentEntryDesignator(*Component(d31 + "EF", "", {}, 0, 1, 1)), d31 + "E");
  EXPECT_EQ(ComponentEntryDesignator(*Component("U3", "", {}, 0, 4, 1)), "U3A");
}

TEST(NetlistDataTest, GroupZeroFindsOnlyNetsWithoutPathsAndFollowsRenames) {
  TNetSystem nets;
  TSingleNet* a = nets.FindOrAddNet("D0", 1);
  // The copy differs from the first net in the case of its name and, after AddPath, in having a
  // path. These two nets are what the lookups below have to tell apart.
  TSingleNet* copy = nets.AllNets().AddNetCopy(a);
  copy->SetName("d0");
  copy->AddPath("S1");
  // Two nets match the name when case is ignored, but the copy has a path and is passed over, so
  // the result is the first net.
  EXPECT_EQ(nets.FindOrAddNet("d0", 0), a);
  // The path is part of the match, and both name and path compare without regard to case: "D0"
  // with "s1" finds the net d0 under S1.
  EXPECT_EQ(nets.FindNetWithPaths("D0", {"s1"}), copy);
  EXPECT_EQ(nets.AllNets().HasNameTwin(a), 1);
  a->SetName("X");
  // Once the first net is called X, the sole D0 left has a path, so the lookup gives null and,
  // with 0, creates nothing. The twin test has to follow the rename as well, since X shares its
  // name with no other net.
  EXPECT_EQ(nets.FindOrAddNet("D0", 0), nullptr);
  EXPECT_EQ(nets.FindOrAddNet("x", 0), a);
  EXPECT_EQ(nets.AllNets().HasNameTwin(a), 0);
  // A bus group never creates nets.
  TNetClass* bus = nets.FindOrAddBusGroup("D[0..1]", 1);
  EXPECT_EQ(bus->FindOrAddNet("Q", 1), nullptr);
  // The two are the list of all nets and the one bus group; the refused net Q added nothing.
  EXPECT_EQ(nets.GetGroupCount(), 2);
}

// ---- netlist files against hand-written bytes ----

TEST(NetlistFileTest, EmptyDesignIsThirtyOneBytes) {
  TToldanDataBase sheet;
  std::string bytes;
  ASSERT_TRUE(BuildBinaryNetlist(*sheet.GetNetSystem(), *sheet.GetCompSystem(), 0, 0, bytes));
  // An empty design still has both sections: DE and DF enclose the components, E2 and E3 the nets.
  // That makes 27 header bytes plus 4 tags. The text form has no header, so there it is an empty
  // string.
  EXPECT_EQ(bytes, kHeader + "\xDE\xDF\xE2\xE3");
  EXPECT_EQ(bytes.size(), 31u);
  EXPECT_EQ(BuildTextNetlist(*sheet.GetNetSystem(), *sheet.GetCompSystem(), 0, 0), "");
}

TEST(NetlistFileTest, FixtureSheetBytesAndTheBoardReaders) {
  FixtureSheet fixture;
  TempFolder folder;
  const std::string binaryPath = (folder.Path / "a.net").string();
  const std::string textPath = (folder.Path / "b.net").string();
  std::string error;
  // Both path flags are on, yet no suffix shows up in the expected files, because nothing on this
  // sheet came through a merge and so has no path.
  ASSERT_TRUE(WriteBinaryNetlist(fixture.Sheet, binaryPath, 1, 1, &error)) << error;
  ASSERT_TRUE(WriteTextNetlist(fixture.Sheet, textPath, 1, 1, &error)) << error;

  // Sorted by designator and by name ignoring case; the one-pin and the empty net are no records.
  const std::string binary = kHeader + "\xDE" + Record(0xE0, "*ABCDEFGHIJKLMNOPQRSTUVWXYZ012345/X$FF#", 0xE1) +
                             Record(0xE0, "*R1/10k$#", 0xE1) + Record(0xE0, "*U1/LM358$DIP8@SO8SO8#", 0xE1) +
                             "\xDF\xE2" + Record(0xE4, "*GND/U1.4@R1.2#", 0xE5) + "\xE3";
  EXPECT_EQ(ReadFile(binaryPath), binary);
  // Each record counts 10 bytes beyond its text. In the U1 record the list DIP8@SO8 is followed
  // directly by the chosen SO8 with no separator, which makes 22 characters; for the single
  // footprint F the same rule gives FF. The whole file is 156 bytes.
  EXPECT_EQ(binary.size(), 27u + 1 + (10 + 39) + (10 + 9) + (10 + 22) + 2 + (10 + 15) + 1);
  const std::string text =
      "[\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ012345\r\nF\r\nX\r\n\r\n\r\n\r\n]\r\n"
      "[\r\nR1\r\n10k\r\n\r\n\r\n\r\n]\r\n"
      "[\r\nU1\r\nDIP8\r\nSO8\r\nLM358\r\n\r\n\r\n\r\n]\r\n"
      "(\r\nGND\r\nU1-4\r\nR1-2\r\n)\r\n"
      "(\r\nN1\r\nR1-1\r\n)\r\n";
  // The text form differs from the binary one in more than layout: it keeps the one-pin net N1,
  // dropping just the empty net, and writes a pin as U1-4 where the binary form has U1.4.
  EXPECT_EQ(ReadFile(textPath), text);

  // The board's binary reader: the chosen footprint first, then the rest of the list.
  board::TNetListContents read;
  std::string detail;
  ASSERT_TRUE(board::ReadSelfNetListFile(binaryPath, read, &detail)) << detail;
  const std::vector<board::TNetListComponent> binaryComponents = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "X", {"F"}},
      {"R1", "10k", {""}},
      {"U1", "LM358", {"SO8", "DIP8"}},
  };
  // R1 has no footprint, yet the binary reader gives it one empty name, while the text reader
  // below gives it an empty list. Code that takes both results has to cope with either.
  EXPECT_EQ(read.Components, binaryComponents);
  const std::vector<board::TNetListReadNet> binaryNets = {{"GND", {"U1.4", "R1.2"}}};
  EXPECT_EQ(read.Nets, binaryNets);

  // The board's text reader: the lines between the designator and the comment are
  // the footprints (none for R1); the text form does not say which one was chosen.
  board::TNetListContents readText;
  ASSERT_TRUE(board::ReadProtelNetListFile(textPath, readText, &detail)) << detail;
  const std::vector<board::TNetListComponent> textComponents = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "X", {"F"}},
      {"R1", "10k", {}},
      {"U1", "LM358", {"DIP8", "SO8"}},
  };
  EXPECT_EQ(readText.Components, textComponents);
  const std::vector<board::TNetListReadNet> textNets = {{"GND", {"U1-4", "R1-2"}}, {"N1", {"R1-1"}}};
  EXPECT_EQ(readText.Nets, textNets);
}

// Two instances of one sub-sheet merged through S1 and S2: the nets D0 and d0 are name
// twins and carry their paths; pins carry theirs only with both flags.
TEST(NetlistFileTest, NameTwinsCarryTheirPaths) {
  // These vectors own the objects whose addresses go to the systems. Growing a vector moves the
  // unique_ptrs but not the objects, so addresses handed out earlier stay valid.
  std::vector<std::unique_ptr<TToldanDataBase>> subs;
  std::vector<std::unique_ptr<TSchComponent>> components;
  std::vector<std::unique_ptr<TPin>> pins;
  TToldanDataBase project;
  for (const char* name : {"D0", "d0"}) {
    auto sub = std::make_unique<TToldanDataBase>();
    std::int32_t counter = 0;
    components.push_back(Component("U1", "C"));
    // Two documents: entries of one document with equal descriptions count as parts of one component.
    sub->GetCompSystem()->AddComponent(components.back().get(), "Sub" + std::to_string(subs.size()) + ".Toldan", 2, 2, 1, nullptr,
                                       counter, nullptr);
    TSingleNet* net = sub->GetNetSystem()->FindOrAddNet(name, 1);
    for (const char* p : {"1", "2"}) {
      pins.push_back(Pin(p));
      net->AddPin(pins.back().get(), sub->GetCompSystem()->FindByDesignator("U1"));
    }
    subs.push_back(std::move(sub));
  }
  // The merges use different designators, so the two U1 and the two nets stay apart by their
  // paths, S1 and S2. No port or sheet entry links them, so neither net is joined to the other.
  MergeSheetNetlist(project, "S1", *subs[0]->GetNetSystem(), *subs[0]->GetCompSystem());
  MergeSheetNetlist(project, "S2", *subs[1]->GetNetSystem(), *subs[1]->GetCompSystem());

  // One pair of flags with the records expected between the section tags of the binary form, and
  // the whole text netlist for the same flags.
  struct Case {
    std::uint8_t sheetPaths, pinPaths;
    std::string components, nets, text;
  };
  // With both flags on there are two U1 records, told apart by suffix. Without pin paths both
  // components read as U1 and are written once. With both flags off the binary net names lose
  // their suffix, but the text form still writes D0(S1) and d0(S2), so its last two cases are
  // equal.
  const Case cases[] = {
      {1, 1, Record(0xE0, "*U1(S1)/C$#", 0xE1) + Record(0xE0, "*U1(S2)/C$#", 0xE1),
       Record(0xE4, "*D0(S1)/U1(S1).1@U1(S1).2#", 0xE5) + Record(0xE4, "*d0(S2)/U1(S2).1@U1(S2).2#", 0xE5),
       "[\r\nU1(S1)\r\nC\r\n\r\n\r\n\r\n]\r\n[\r\nU1(S2)\r\nC\r\n\r\n\r\n\r\n]\r\n"
       "(\r\nD0(S1)\r\nU1(S1)-1\r\nU1(S1)-2\r\n)\r\n(\r\nd0(S2)\r\nU1(S2)-1\r\nU1(S2)-2\r\n)\r\n"},
      {1, 0, Record(0xE0, "*U1/C$#", 0xE1),
       Record(0xE4, "*D0(S1)/U1.1@U1.2#", 0xE5) + Record(0xE4, "*d0(S2)/U1.1@U1.2#", 0xE5),
       "[\r\nU1\r\nC\r\n\r\n\r\n\r\n]\r\n"
       "(\r\nD0(S1)\r\nU1-1\r\nU1-2\r\n)\r\n(\r\nd0(S2)\r\nU1-1\r\nU1-2\r\n)\r\n"},
      {0, 0, Record(0xE0, "*U1/C$#", 0xE1),
       Record(0xE4, "*D0/U1.1@U1.2#", 0xE5) + Record(0xE4, "*d0/U1.1@U1.2#", 0xE5),
       "[\r\nU1\r\nC\r\n\r\n\r\n\r\n]\r\n"
       "(\r\nD0(S1)\r\nU1-1\r\nU1-2\r\n)\r\n(\r\nd0(S2)\r\nU1-1\r\nU1-2\r\n)\r\n"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    ASSERT_TRUE(BuildBinaryNetlist(*project.GetNetSystem(), *project.GetCompSystem(), c.sheetPaths, c.pinPaths,
                                   bytes));
    EXPECT_EQ(bytes, kHeader + "\xDE" + c.components + "\xDF\xE2" + c.nets + "\xE3")
        << int(c.sheetPaths) << int(c.pinPaths);
    EXPECT_EQ(BuildTextNetlist(*project.GetNetSystem(), *project.GetCompSystem(), c.sheetPaths, c.pinPaths), c.text)
        << int(c.sheetPaths) << int(c.pinPaths);
  }

  // The board reader keeps the suffixes in the names.
  board::TNetListContents read;
  std::string bytes;
  ASSERT_TRUE(BuildBinaryNetlist(*project.GetNetSystem(), *project.GetCompSystem(), 1, 1, bytes));
  ASSERT_TRUE(board::ReadSelfNetList({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, "m", read));
  const std::vector<board::TNetListReadNet> nets = {{"D0(S1)", {"U1(S1).1", "U1(S1).2"}},
                                                    {"d0(S2)", {"U1(S2).1", "U1(S2).2"}}};
  EXPECT_EQ(read.Nets, nets);
  ASSERT_EQ(read.Components.size(), 2u);
  EXPECT_EQ(read.Components[0].Designator, "U1(S1)");
}

// A compiled sheet written by both netlist writers and imported into a board: U1 on
// DIP8 or SO8 with SO8 chosen, R1 on AXIAL0.4 chosen, R2 on AXIAL0.4 with none chosen,
// R3 without a footprint (comment 10k); nets VIN (U1.1, R1.1), GND (U1.2, R1.2, R2.1)
// and one unnamed (R2.2, R3.1).
TEST(NetlistFileTest, ACompiledSheetImportsIntoABoardInBothForms) {
  constexpr std::int32_t M = 1000000;
  TToldanDataBase sheet;
  sheet.ApplyFileName("Top.Toldan");
  const auto add = [&](const char* designator, const char* comment, std::vector<std::string> footprints,
                       std::uint8_t chosen, std::initializer_list<TPoint> pins) {
    auto component = schtest::MakeComponent(pins);
    // Pins are named by their place in the list, starting at 1, and the pads of the board
    // footprints use the same names. That match is what lets the pins be found on the board.
    for (std::size_t i = 0; i < component->GetCurrentPart()->GetPins().size(); ++i)
      component->GetCurrentPart()->GetPins()[i]->GetDesignatorText().SetText(std::to_string(i + 1));
    component->GetDesignatorText().SetText(designator);
    component->GetCommentText().SetText(comment);
    for (const std::string& name : footprints) component->AddFootprint(name, "");
    if (chosen > 0) component->SetCurrentFootprint(chosen);
    // The component is destroyed when the lambda returns, so everything it needs has to be set
    // before this call.
    sheet.AddComponentAndConnect(component.get());
  };
  add("U1", "LM358", {"DIP8", "SO8"}, 2, {{0, 0}, {0, 2 * M}});
  add("R1", "1k", {"AXIAL0.4"}, 1, {{4 * M, 0}, {4 * M, 2 * M}});
  add("R2", "2k", {"AXIAL0.4"}, 0, {{8 * M, 2 * M}, {8 * M, 4 * M}});
  add("R3", "10k", {}, 0, {{12 * M, 4 * M}});
  // The first wire joins U1.1 and R1.1, and the third joins R2.2 and R3.1. The second runs from x
  // = 0 to 8 M at y = 2 M, so it ends on U1.2 and R2.1 and passes over R1.2 at 4 M.
  for (const auto& line : {schtest::MakeLine({{0, 0}, {4 * M, 0}}), schtest::MakeLine({{0, 2 * M}, {8 * M, 2 * M}}),
                           schtest::MakeLine({{8 * M, 4 * M}, {12 * M, 4 * M}})})
    sheet.AddWireAndConnect(line.get());
  // Each label sits at x = M, on the run of a wire and away from its ends. The third wire gets
  // none, so its net has no name given here.
  for (const auto& [at, name] : {std::pair{TPoint{M, 0}, "VIN"}, std::pair{TPoint{M, 2 * M}, "GND"}}) {
    TNetLabel label;
    label.SetLocation(at);
    label.SetNetName(name);
    sheet.AddNetLabelAndConnect(&label);
  }
  TSchErrorInfoSys compiler;
  // The nets are read after the compile has ended, so the map below holds the sheet's final names
  // for comparison with the board.
  compiler.CompileSheet(&sheet);
  compiler.EndRun();

  // The sheet's nets as (designator, pin) -> net name.
  std::map<std::pair<std::string, std::string>, std::string> sheetPins;
  const TNetClass& all = sheet.GetNetSystem()->AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i)
    for (std::int32_t p = 0; p < all.GetNet(i)->GetPinCount(); ++p)
      sheetPins[{all.GetNet(i)->GetPin(p)->GetComponentDesignator(), all.GetNet(i)->GetPin(p)->GetPinDesignator()}] =
          all.GetNet(i)->GetName();
  // U1, R1 and R2 have two pins each and R3 has one, so seven entries mean that no pin was left
  // out of the nets. The map is keyed by pin, so a pin listed twice would still count once.
  ASSERT_EQ(sheetPins.size(), 7u);
  // The extra parentheses are needed: without them the preprocessor would split the macro's
  // arguments at the comma inside the braces.
  ASSERT_EQ((sheetPins[{"U1", "2"}]), "GND");

  // Holds the three footprint names used by the sheet, each with pads 1 and 2. The import looks
  // footprints up here, so a new name on the sheet needs an entry here too.
  board::TFotrelDatabase library{0};
  for (const char* name : {"DIP8", "SO8", "AXIAL0.4"}) {
    board::TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
    footprint->SetName(name);
    for (std::int32_t n = 1; n <= 2; ++n) {
      board::TPad* pad = footprint->AddNewPad();
      pad->SetDesignator(std::to_string(n));
      pad->SetNumber(n);
    }
  }
  const board::TFootprintLibraries libraries{&library};
  TempFolder folder;
  const struct {
    const char* name;
    bool binary;
    const char* u1Footprint;  // the text form lists the names without the choice
  } forms[] = {{"sheet-binary.net", true, "SO8"}, {"sheet-text.net", false, "DIP8"}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    const std::string path = (folder.Path / form.name).string();
    std::string error;
    ASSERT_TRUE(form.binary ? WriteBinaryNetlist(sheet, path, 0, 0, &error) : WriteTextNetlist(sheet, path, 0, 0, &error))
        << error;
    // Both boards are made anew for each form, so the second import can't pass on components or
    // nets left by the first.
    board::TBrevanDatabase open;
    board::TBrevanDatabase target;
    platform::ScriptedFileDialog dialogs;
    platform::ScopedFileDialogHandler dialogScope(&dialogs);
    platform::ScriptedMessageBox boxes;
    platform::ScopedMessageBoxHandler boxScope(&boxes);
    // The answer has to be queued before NetListDeal runs, since that call gets no path as an
    // argument and takes the file from the dialog. The scoped handlers must stay alive until it
    // returns.
    dialogs.Push(path);
    std::uint8_t format = 0;
    ASSERT_EQ(board::NetListDeal(nullptr, format, &target.GetFootprintLibrary(), &target.GetComponentSystem(),
                                 &target.GetNetSystem(), &libraries, &open.GetComponentSystem(), 0),
              1);

    // Every component with a footprint, on the footprint the sheet gives it; R3 refused.
    const board::TPCBComponentClass& components = *target.GetComponentSystem().AllComponents();
    std::map<std::string, std::string> built;
    // The walk starts at 1, as slot 0 holds none of the sheet's components. Each entry joins
    // comment and footprint name, so one map comparison checks both.
    for (std::int32_t i = 1; i < components.GetComponentCount(); ++i)
      built[components.GetComponent(i)->GetDesignator().GetText()] =
          components.GetComponent(i)->GetComment().GetText() + " on " + components.GetComponent(i)->GetFootprintName();
    const std::map<std::string, std::string> expected = {
        {"U1", "LM358 on "s + form.u1Footprint}, {"R1", "1k on AXIAL0.4"}, {"R2", "2k on AXIAL0.4"}};
    EXPECT_EQ(built, expected);

    // The sheet's three nets, every pin of a built component in the net the sheet gives it.
    const board::TNetClass& nets = *target.GetNetSystem().AllNets();
    std::int32_t sheetNets = 0;
    // VIN has two pins, GND three and the unnamed net two, so all three are counted.
    for (std::int32_t i = 0; i < all.GetNetCount(); ++i) sheetNets += all.GetNet(i)->GetPinCount() >= 2 ? 1 : 0;
    EXPECT_EQ(sheetNets, 3);
    EXPECT_EQ(nets.GetNetCount(), 1 + sheetNets) << "\"No Net\" and the sheet's nets";
    std::int32_t pins = 0;
    for (const auto& [pin, net] : sheetPins) {
      const board::TPCBComponent* component = components.FindComponentByDesignator(pin.first);
      // R3 was refused for want of a footprint, so its pin has no pad to check. Any other missing
      // component would show in the final pin count.
      if (component == nullptr) continue;
      const board::TElecPad* pad = component->FindPadByName(pin.second);
      ASSERT_NE(pad, nullptr) << pin.first << "." << pin.second;
      // The pad knows its net by ID, so the name comes from a lookup in the board's own net list.
      // R2.2 is checked too, though R3, the other end of its net, is not on the board.
      const board::TSingleNet* onBoard = nets.FindNetByID(pad->GetNetID());
      ASSERT_NE(onBoard, nullptr) << pin.first << "." << pin.second;
      EXPECT_EQ(onBoard->GetName(), net) << pin.first << "." << pin.second;
      ++pins;
    }
    // Seven pins on the sheet less R3.1 leaves six. Without this count, the skip above could hide
    // components that were not built.
    EXPECT_EQ(pins, 6);
  }
}

TEST(NetlistFileTest, FailedWritesLeaveTheOldFileAndSayWhy) {
  TempFolder folder;
  const std::filesystem::path path = folder.Path / "old.net";
  std::ofstream(path) << "old";
  TToldanDataBase sheet;
  std::vector<std::unique_ptr<TPin>> pins;
  auto component = Component("U1", "C");
  std::int32_t counter = 0;
  sheet.GetCompSystem()->AddComponent(component.get(), "S", 0, 0, 1, nullptr, counter, nullptr);
  TSingleNet* big = sheet.GetNetSystem()->FindOrAddNet("BIG", 1);
  // The pin numbers take 6,890 digits, "U1." adds 6,000 characters, the separators 1,999 and
  // "*BIG/" with "#" another 6. The net's record text is therefore 14,895 characters, more than
  // the binary writer accepts.
  for (int i = 0; i < 2000; ++i) {
    pins.push_back(Pin(std::to_string(i)));
    big->AddPin(pins.back().get(), sheet.GetCompSystem()->FindByDesignator("U1"));
  }
  std::string error;
  EXPECT_FALSE(WriteBinaryNetlist(sheet, path.string(), 0, 0, &error));
  // The message has to name the net in quotes, so that a user can tell which one is too large.
  EXPECT_NE(error.find("\"BIG\""), std::string::npos) << error;
  EXPECT_EQ(ReadFile(path), "old");
  // The text netlist has no record limit; the same net is written whole.
  ASSERT_TRUE(WriteTextNetlist(sheet, path.string(), 0, 0, &error)) << error;
  // Finding the last pin directly followed by the closing bracket shows that the net was written
  // to its end.
  EXPECT_NE(ReadFile(path).find("U1-1999\r\n)"), std::string::npos);

  // The refused binary write left its text in this string, so it is emptied to make sure that the
  // next message comes from the text writer.
  error.clear();
  const std::string missing = (folder.Path / "no-folder" / "x.net").string();
  EXPECT_FALSE(WriteTextNetlist(sheet, missing, 0, 0, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace

namespace {

// ---- systems and merges ----

struct Collected : TDesignatorMessages {
  // Keeps messages in the order they were reported. They hold pointers to components and symbols,
  // so those have to outlive the checks.
  std::vector<TDesignatorMessage> List;
  void AddDesignatorMessage(const TDesignatorMessage& message) override { List.push_back(message); }
};

std::unique_ptr<TSheetSymbol> Symbol(const std::string& designator) {
  auto symbol = std::make_unique<TSheetSymbol>();
  symbol->GetDesignatorText().SetText(designator);
  TSheetEntry entry;
  // The symbol is given a copy because the local entry is gone when the function returns. Tests
  // reach the copy through GetEntry(0).
  symbol->AddEntryCopy(&entry);
  return symbol;
}

TEST(CompSystemTest, DesignatorChecks) {
  // Four-part U1 twice: parts 1 and 2 coexist; parts 1 and 1 conflict.
  for (std::int32_t second : {2, 1}) {
    TCompSystem comps;
    Collected messages;
    // Starting at 5 shows that numbering continues from the caller's counter: the first message
    // gets number 6.
    std::int32_t counter = 5;
    auto a = Component("U1", "", {}, 0, 4, 1, "QUAD");
    // Designator and library reference differ from the first component's in case alone, so the
    // test also requires both comparisons to ignore case.
    auto b = Component("u1", "", {}, 0, 4, second, "quad");
    auto pin = std::make_unique<TPin>();
    b->GetCurrentPart()->AddCopyPin(pin.get());
    comps.AddComponent(a.get(), "A.Toldan", 3, 2, 1, nullptr, counter, &messages);
    comps.AddComponent(b.get(), "A.Toldan", 3, 2, 1, nullptr, counter, &messages);
    if (second == 2) {
      EXPECT_EQ(comps.AllComps().GetEntryCount(), 2);
      EXPECT_EQ(comps.AllComps().GetEntry(1)->GetDesignator(), "u1B");
      EXPECT_TRUE(messages.List.empty());
      continue;
    }
    // The refused component gets no entry, but it and its pin are marked. The message points at
    // the newcomer as Component and at the one already registered as OtherComponent.
    EXPECT_EQ(comps.AllComps().GetEntryCount(), 1);
    EXPECT_EQ(b->GetHandled(), 1);
    EXPECT_EQ(b->GetCurrentPart()->GetPin(0)->GetReported(), 1);
    ASSERT_EQ(messages.List.size(), 1u);
    const TDesignatorMessage& m = messages.List[0];
    EXPECT_EQ(m.Number, 6);
    EXPECT_EQ(m.Kind, 3);
    EXPECT_EQ(m.Type, 3);
    // Of the two levels passed, 3 and 2, a clash between two components uses the second. The sheet
    // symbol cases below use the first.
    EXPECT_EQ(m.Level, 2);
    EXPECT_EQ(m.Component, b.get());
    EXPECT_EQ(m.OtherComponent, a.get());
    EXPECT_EQ(m.DocumentName, "A.Toldan");
  }

  // Two parts of U1, then a sheet symbol U1: one message per conflicting entry, the
  // symbol and its entries reported; then a component U1 against the symbol.
  TCompSystem comps;
  Collected messages;
  std::int32_t counter = 0;
  auto a = Component("U1", "", {}, 0, 2, 1);
  auto b = Component("U1", "", {}, 0, 2, 2);
  auto symbol = Symbol("U1");
  comps.AddComponent(a.get(), "T", 1, 1, 1, nullptr, counter, &messages);
  comps.AddComponent(b.get(), "T", 1, 1, 1, nullptr, counter, &messages);
  comps.AddSheetSymbol(symbol.get(), "T", 3, 2, counter, &messages);
  ASSERT_EQ(messages.List.size(), 2u);
  for (const TDesignatorMessage& m : messages.List) {
    EXPECT_EQ(m.Kind, 42);
    EXPECT_EQ(m.Type, 3);
    EXPECT_EQ(m.Level, 3);
    EXPECT_EQ(m.SheetSymbol, symbol.get());
  }
  // Messages follow the order in which the entries were added, so the second is about part 2. The
  // symbol itself becomes no entry, and the count stays at two.
  EXPECT_EQ(messages.List[1].OtherComponent, b.get());
  EXPECT_EQ(symbol->GetFlagged(), 1);
  EXPECT_EQ(symbol->GetEntry(0)->GetFlagged(), 1);
  EXPECT_EQ(comps.AllComps().GetEntryCount(), 2);

  // A sheet symbol first: a component of its designator is reported at the symbol level.
  TCompSystem second;
  messages.List.clear();
  auto symbol2 = Symbol("U7");
  auto c = Component("U7", "");
  second.AddSheetSymbol(symbol2.get(), "T", 1, 1, counter, &messages);
  // Levels 4 and 0 are passed so that the result tells which was used: the message has to carry 4.
  second.AddComponent(c.get(), "T", 4, 0, 1, nullptr, counter, &messages);
  ASSERT_EQ(messages.List.size(), 1u);
  EXPECT_EQ(messages.List[0].Type, 4);
  EXPECT_EQ(messages.List[0].Level, 4);
  EXPECT_EQ(messages.List[0].OtherSheetSymbol, symbol2.get());
  EXPECT_EQ(symbol2->GetCompileName(), "T");

  // Across sheets of a run only when not limited to the same sheet.
  TCompSystem sheet1, sheet2;
  TCompClass cross(1);
  messages.List.clear();
  auto d = Component("R1", ""), e = Component("R1", "");
  // The other calls pass 1 and no shared class; here 0 and a class common to both sheets let R1 of
  // the second sheet meet R1 of the first. The second is then refused in its own sheet as well, so
  // both lists show the outcome.
  sheet1.AddComponent(d.get(), "1", 1, 1, 0, &cross, counter, &messages);
  sheet2.AddComponent(e.get(), "2", 1, 1, 0, &cross, counter, &messages);
  EXPECT_EQ(messages.List.size(), 1u);
  EXPECT_EQ(sheet2.AllComps().GetEntryCount(), 0);
  EXPECT_EQ(cross.GetEntryCount(), 1);
}

TEST(NetSystemTest, ExpandBusesTakesOnlyBusRanges) {
  TNetSystem nets;
  for (const char* name : {"D0", "D1", "DATA0", "A3"}) nets.FindOrAddNet(name, 1);
  TNetClass* range = nets.FindOrAddBusGroup("D[1..0]", 1);
  TNetClass* plain = nets.FindOrAddBusGroup("DATA", 1);
  TNetClass* wide = nets.FindOrAddBusGroup("A[0..999999999]", 1);
  nets.ExpandBuses();
  ASSERT_EQ(range->GetNetCount(), 2);
  // The members come as D0, D1 although the range is written from 1 down to 0, so their order here
  // does not follow the text. DATA has no range and takes nothing, not even DATA0.
  EXPECT_EQ(range->GetNet(0)->GetName(), "D0");
  EXPECT_EQ(range->GetNet(1)->GetName(), "D1");
  EXPECT_EQ(plain->GetNetCount(), 0);
  EXPECT_EQ(wide->GetNetCount(), 0);  // not a bus range: too wide
}

// The sub-sheet's bus D[7..0] leaves through its port D[7..0] into the parent's sheet
// entry on the bus D[0..7]: positions count from the first index as written.
TEST(NetSystemTest, DescendingChildBusJoinsAscendingParentBus) {
  TToldanDataBase parent, child;
  std::vector<std::unique_ptr<TSchComponent>> components;
  std::vector<std::unique_ptr<TPin>> pins;
  std::int32_t counter = 0;
  components.push_back(Component("U9", "C"));
  child.GetCompSystem()->AddComponent(components.back().get(), "C.Toldan", 0, 0, 1, nullptr, counter, nullptr);
  TNetSystem& childNets = *child.GetNetSystem();
  for (int i = 0; i <= 7; ++i) {
    // Net Di gets pin 10 + i, so after the merge the pin number alone tells which child net a
    // parent net was joined with.
    pins.push_back(Pin(std::to_string(10 + i)));
    childNets.FindOrAddNet("D" + std::to_string(i), 1)
        ->AddPin(pins.back().get(), child.GetCompSystem()->FindByDesignator("U9"));
  }
  TPort port;
  port.GetNameText().SetText("D[7..0]");
  TNetClass* childBus = childNets.FindOrAddBusGroup("D[7..0]", 1);
  childBus->AddPort(&port);
  // The child's bus needs its members before the merge, for the join pairs nets by their position
  // on the bus.
  childNets.ExpandBuses();
  ASSERT_EQ(childBus->GetNetCount(), 8);

  TSheetEntry entry;
  entry.GetNameText().SetText("D[7..0]");
  // The owner has to equal the designator given to MergeSheetNetlist, and the entry's name has to
  // equal the port's, for the two buses to meet.
  entry.SetOwnerDesignator("S1");
  parent.GetNetSystem()->FindOrAddBusGroup("D[0..7]", 1)->AddSheetEntry(&entry);
  MergeSheetNetlist(parent, "S1", childNets, *child.GetCompSystem());

  const TNetSystem& nets = *parent.GetNetSystem();
  ASSERT_EQ(nets.AllNets().GetNetCount(), 8);  // the copies through S1 were joined and removed
  for (int i = 0; i <= 7; ++i) {
    const TSingleNet* net = nets.AllNets().FindNetWithPaths("D" + std::to_string(i), {});
    ASSERT_NE(net, nullptr) << i;
    ASSERT_EQ(net->GetPinCount(), 1) << i;
    // Position 0 is D7 on the child's bus and D0 on the parent's, so parent D0 gets pin 17 and
    // parent D7 gets pin 10. Pairing by name would give D0 pin 10.
    EXPECT_EQ(net->GetPin(0)->GetPinDesignator(), std::to_string(10 + 7 - i)) << i;
    EXPECT_EQ(net->GetPin(0)->GetPaths(), TSheetPaths{"S1"}) << i;
  }
  // Eight joined members and eight more from the expansion: the group holds the nets twice, while
  // the list of all nets still has eight. Code that walks a bus group has to expect repeats.
  EXPECT_EQ(nets.GetGroupAt(1)->GetNetCount(), 16);  // joined members, then the expansion again
}

// Top (U1, VCC) includes Mid through S1, Mid includes Leaf through S2; Leaf holds U2 on
// the net N and on the power net VCC.
TEST(NetSystemTest, TwoLevelHierarchyMergedWithSheetPaths) {
  TToldanDataBase top, mid, leaf, project;
  auto u1 = Component("U1", "C"), u2 = Component("U2", "C");
  auto u1p8 = Pin("8"), u2p1 = Pin("1"), u2p2 = Pin("2"), u2p8 = Pin("8");
  std::int32_t counter = 0;
  top.GetCompSystem()->AddComponent(u1.get(), "Top", 0, 0, 1, nullptr, counter, nullptr);
  TSingleNet* vcc = top.GetNetSystem()->FindOrAddNet("VCC", 1);
  vcc->SetPowerFlag(1);
  vcc->AddPin(u1p8.get(), top.GetCompSystem()->FindByDesignator("U1"));
  leaf.GetCompSystem()->AddComponent(u2.get(), "Leaf", 0, 0, 1, nullptr, counter, nullptr);
  const TCompInfo* u2info = leaf.GetCompSystem()->FindByDesignator("U2");
  TSingleNet* n = leaf.GetNetSystem()->FindOrAddNet("N", 1);
  n->AddPin(u2p1.get(), u2info);
  n->AddPin(u2p2.get(), u2info);
  // The lower-case spelling checks that power nets join without regard to case. The top sheet is
  // merged first, so the result keeps its VCC.
  TSingleNet* leafVcc = leaf.GetNetSystem()->FindOrAddNet("vcc", 1);
  leafVcc->SetPowerFlag(1);
  leafVcc->AddPin(u2p8.get(), u2info);

  // Merging goes from the bottom up: the leaf has to be in the middle sheet before that sheet goes
  // into the project, or U2 would never arrive. Each merge adds its designator after those already
  // there, giving S2 and then S1.
  MergeSheetNetlist(mid, "S2", *leaf.GetNetSystem(), *leaf.GetCompSystem());
  Collected messages;
  // The top sheet goes in without a designator, so U1 and its net have no path.
  MergeSheetNets(project, *top.GetNetSystem());
  MergeSheetComponents(project, *top.GetCompSystem(), "Top", &messages, counter, 2, 2, 2);
  MergeSheetNetlist(project, "S1", *mid.GetNetSystem(), *mid.GetCompSystem());
  EXPECT_TRUE(messages.List.empty());

  std::string bytes;
  ASSERT_TRUE(BuildBinaryNetlist(*project.GetNetSystem(), *project.GetCompSystem(), 1, 1, bytes));
  // The suffix is written from the top down, (S1)(S2), the reverse of the stored order. N came
  // through both sheets but has no name twin, so its name has no suffix, while U2's pins carry
  // theirs. Both power nets have become one VCC record with a pin from each level.
  EXPECT_EQ(bytes, kHeader + "\xDE" + Record(0xE0, "*U1/C$#", 0xE1) + Record(0xE0, "*U2(S1)(S2)/C$#", 0xE1) +
                       "\xDF\xE2" + Record(0xE4, "*N/U2(S1)(S2).1@U2(S1)(S2).2#", 0xE5) +
                       Record(0xE4, "*VCC/U1.8@U2(S1)(S2).8#", 0xE5) + "\xE3");
  EXPECT_EQ(BuildTextNetlist(*project.GetNetSystem(), *project.GetCompSystem(), 0, 0),
            "[\r\nU1\r\nC\r\n\r\n\r\n\r\n]\r\n[\r\nU2\r\nC\r\n\r\n\r\n\r\n]\r\n"
            "(\r\nN\r\nU2-1\r\nU2-2\r\n)\r\n(\r\nVCC\r\nU1-8\r\nU2-8\r\n)\r\n");
  // Confirms the stored order, with the innermost sheet first.
  const TSingleNet* merged = project.GetNetSystem()->FindNetWithPaths("N", {"S2", "S1"});
  ASSERT_NE(merged, nullptr);
  // A lookup with 0 passes over nets that have paths, so finding VCC shows that the joined power
  // net has none, and that it kept its flag.
  EXPECT_EQ(project.GetNetSystem()->FindOrAddNet("VCC", 0)->GetPowerFlag(), 1);
}

}  // namespace
