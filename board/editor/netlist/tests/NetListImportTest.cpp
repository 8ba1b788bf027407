// The netlist import: hand-written binary and text netlists imported into a fresh
// board against footprint libraries built here; the records of the error log, its
// name and bytes; damaged and empty netlists refused with nothing built.
#include "board/editor/netlist/NetListImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "board/editor/netlist/tests/NetListFixtures.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/CodePage936.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"

namespace board {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

struct TFootprintPadOf {
  const char* Name;
  std::int32_t Number;
};

void AddFootprint(TFotrelDatabase& library, std::string_view name, std::initializer_list<TFootprintPadOf> pads) {
  TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  footprint->SetName(name);
  for (const TFootprintPadOf& entry : pads) {
    TPad* pad = footprint->AddNewPad();
    pad->SetDesignator(entry.Name);
    pad->SetNumber(entry.Number);
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The libraries searched: AXIAL0.4 (pads 1, 2) and SO8 in the first; RAD0.1, whose
// pads are named "+" and "-" with numbers 1 and 2, and another AXIAL0.4 of three pads
// in the second. The open board has U9 on DIP8, a footprint no library holds.
class NetListImportTest : public ::testing::Test {
 protected:
  NetListImportTest() : dialogScope_(&dialogs), boxScope_(&boxes) {
    AddFootprint(first, "AXIAL0.4", {{"1", 1}, {"2", 2}});
    AddFootprint(first, "SO8", {{"1", 1}, {"2", 2}});
    AddFootprint(second, "RAD0.1", {{"+", 1}, {"-", 2}});
    AddFootprint(second, "AXIAL0.4", {{"1", 1}, {"2", 2}, {"3", 3}});
    AddFootprint(open.GetFootprintLibrary(), "DIP8", {{"1", 1}, {"2", 2}});
    TPCBComponent* u9 = open.GetComponentSystem().AllComponents()->AddNewComponent();
    u9->SetFootprintID(open.GetFootprintLibrary().GetLastFootprintId());
    u9->GetDesignator().SetText("U9");
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder.Path / name;
    testing::WriteFileText(path, bytes);
    return path.string();
  }

  // Chooses the file in the dialog and imports it into the target.
  std::int32_t Import(const std::optional<std::string>& chosen, std::uint8_t option = 0) {
    dialogs.Push(chosen);
    return NetListDeal(nullptr, format, &target.GetFootprintLibrary(), &target.GetComponentSystem(),
                       &target.GetNetSystem(), &libraries, &open.GetComponentSystem(), option);
  }
  std::int32_t Import(const std::string& name, const std::string& bytes, std::uint8_t option = 0) {
    return Import(std::optional<std::string>(Write(name, bytes)), option);
  }

  TPCBComponentClass& Components() const { return *target.GetComponentSystem().AllComponents(); }
  TNetClass& Nets() const { return *target.GetNetSystem().AllNets(); }

  // The name of the net a pad of a target component was given.
  std::string NetOfPad(std::string_view designator, std::string_view pad) const {
    const TPCBComponent* component = Components().FindComponentByDesignator(designator);
    const TElecPad* found = component != nullptr ? component->FindPadByName(pad) : nullptr;
    if (found == nullptr) return "(no pad)";
    const TSingleNet* net = Nets().FindNetByID(found->GetNetID());
    return net != nullptr ? net->GetName() : "(no net)";
  }

  std::vector<std::string> NetNames() const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < Nets().GetNetCount(); ++i)
      names.push_back(platform::IntToStr(Nets().GetNet(i)->GetNetID()) + " " + Nets().GetNet(i)->GetName());
    return names;
  }

  std::vector<std::string> LogLines(const std::string& netlist) const {
    return Lines(platform::Cp936ToUtf8(testing::FileText(ImportErrorLogPath(netlist))));
  }

  testing::TScratchFolder folder;
  platform::ScriptedFileDialog dialogs;
  platform::ScriptedMessageBox boxes;
  TFotrelDatabase first{0};
  TFotrelDatabase second{0};
  TFootprintLibraries libraries{&first, &second};
  TBrevanDatabase open;
  TBrevanDatabase target;
  std::uint8_t format = 0xAA;

 private:
  platform::ScopedFileDialogHandler dialogScope_;
  platform::ScopedMessageBoxHandler boxScope_;
};

TEST_F(NetListImportTest, BuildsTheSmallBoardFromEitherFile) {
  const struct {
    const char* name;
    std::string bytes;
    std::uint8_t kind;
    std::vector<std::string> nets;  // the nets as built, in the file's order
  } rows[] = {
      {"small.net", testing::kSmallBoardBinary, kSelfNetListKind, {"0 No Net", "1 VCC", "2 GND"}},
      {"small.net", testing::kSmallBoardText, kProtelNetListKind, {"0 No Net", "1 GND", "2 VCC"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name + ("/"s + platform::IntToStr(row.kind)));
    ASSERT_EQ(Import(row.name, row.bytes), 1);
    EXPECT_EQ(format, row.kind);
    EXPECT_EQ(dialogs.Asked().back().Filter, "Net Binary  File(*.net)|*.net|Net Protel Ascii   File(*.net)|*.net");

    // The footprints come from the first library that holds them.
    ASSERT_EQ(target.GetFootprintLibrary().FindFootprintByShortName("AXIAL0.4")->GetPadCount(), 2);
    ASSERT_NE(target.GetFootprintLibrary().FindFootprintByShortName("RAD0.1"), nullptr);
    ASSERT_EQ(Components().GetComponentCount(), 3);
    const struct {
      const char* designator;
      const char* comment;
      const char* footprint;
    } components[] = {{"R1", "10K", "AXIAL0.4"}, {"C3", "中", "RAD0.1"}};
    for (std::int32_t i = 0; i < 2; ++i) {
      const TPCBComponent* c = Components().GetComponent(i + 1);
      EXPECT_EQ(c->GetID(), i + 1);
      EXPECT_EQ(c->GetDesignator().GetText(), components[i].designator);
      EXPECT_EQ(c->GetComment().GetText(), components[i].comment);
      EXPECT_EQ(c->GetFootprintName(), components[i].footprint);
      EXPECT_EQ(c->GetDesignator().GetLayer(), kTopOverlay);
      EXPECT_EQ(c->GetComment().GetLayer(), kTopOverlay);
      EXPECT_EQ(c->GetPosition(), (TPoint{10000000, 30000000}));
      EXPECT_EQ(c->GetSide(), 1);
      EXPECT_EQ(c->GetRotation(), 0);
    }
    EXPECT_EQ(NetNames(), row.nets);
    // Pins match a pad by name, or by number: C3.1 is the pad named "+".
    EXPECT_EQ(NetOfPad("R1", "1"), "VCC");
    EXPECT_EQ(NetOfPad("R1", "2"), "GND");
    EXPECT_EQ(NetOfPad("C3", "+"), "GND");
    EXPECT_EQ(NetOfPad("C3", "-"), "No Net");

    // A load without problems writes no log and opens nothing.
    EXPECT_TRUE(dialogs.Opened().empty());
    EXPECT_FALSE(fs::exists(ImportErrorLogPath((folder.Path / row.name).string())));
    EXPECT_TRUE(boxes.Asked().empty());
  }
}

TEST_F(NetListImportTest, RecordsEveryProblemInTheLogAndBuildsWhatPassed) {
  // A net before the components of its pins; a footprint no library holds; a
  // component without a footprint line; a pad the footprint lacks; a pin of a
  // component that was not imported.
  const std::string text =
      "(\r\nEARLY\r\nR1-1\r\n)\r\n"
      "[\r\nR1\r\nAXIAL0.4\r\n10K\r\n\r\n\r\n\r\n]\r\n"
      "[\r\nU1\r\nMISSING\r\nIC\r\n\r\n\r\n\r\n]\r\n"
      "[\r\nJ1\r\n]\r\n"
      "(\r\nN1\r\nR1-1\r\nR1-9\r\nU1-1\r\n)\r\n";
  ASSERT_EQ(Import("mixed.net", text), 1);
  EXPECT_EQ(format, kProtelNetListKind);
  EXPECT_EQ(Components().GetComponentCount(), 2);
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"0 No Net", "1 N1"}));
  EXPECT_EQ(NetOfPad("R1", "1"), "N1");

  const std::string log = (folder.Path / "mixed_ImportError.txt").string();
  ASSERT_EQ(dialogs.Opened(), std::vector<std::string>{log});
  const std::vector<std::string> lines = LogLines((folder.Path / "mixed.net").string());
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Import Net List Error ");
  EXPECT_EQ(lines[1].substr(0, 8), "Date   :");
  EXPECT_EQ(lines[2].substr(0, 8), "Time   :");
  const std::vector<std::string> rest(lines.begin() + 3, lines.end());
  EXPECT_EQ(rest, (std::vector<std::string>{
                      "ErrorType   Message ",
                      std::string(60, '-') + " ",
                      "Waring      不能够找到EARLY网络底下的R1-1管脚 ",
                      "Error      不能够导入网络EARLY ",
                      "Waring      没有找到元件U1底下的封装MISSING ",
                      "Error      不能够导入元件U1 ",
                      "Error      不能够导入元件J1 ",
                      "Waring      不能够找到N1网络底下的R1-9管脚 ",
                      "Waring      不能够找到N1网络底下的U1-1管脚 ",
                  }));
  // The log is kept in code page 936.
  EXPECT_NE(testing::FileText(log).find("Error      \xB2\xBB\xC4\xDC\xB9\xBB\xB5\xBC\xC8\xEB\xD4\xAA\xBC\xFEU1 \r\n"),
            std::string::npos);
}

TEST_F(NetListImportTest, FootprintChoicesAndMatchingByDesignator) {
  // U2: the first of two names is missing (one warning); U3: the second is (none);
  // U9: no library holds XYZ, but the open board has U9 (on DIP8, which no library
  // holds either): accepted, its pins checked on the board's footprint, not built.
  const std::string bytes =
      "*Tarnevo Netlist File 1.0#\n"s
      "\xDE"s
      "\xE0" "\x17\0\0\0"s "\x13\0\0\0"s "*U2/LM358$NOPE@SO8#" "\xE1"s
      "\xE0" "\x13\0\0\0"s "\x0F\0\0\0"s "*U3/x$SO8@NOPE#" "\xE1"s
      "\xE0" "\x0E\0\0\0"s "\x0A\0\0\0"s "*U9/y$XYZ#" "\xE1"s
      "\xDF"s
      "\xE2"s
      "\xE4" "\x11\0\0\0"s "\x0D\0\0\0"s "*N/U9.1@U2.1#" "\xE5"s
      "\xE3"s;
  ASSERT_EQ(Import("choices.dat", bytes, 1), 1);
  EXPECT_EQ(format, kSelfNetListKind);
  ASSERT_EQ(Components().GetComponentCount(), 3);
  EXPECT_EQ(Components().GetComponent(1)->GetDesignator().GetText(), "U2");
  EXPECT_EQ(Components().GetComponent(1)->GetFootprintName(), "SO8");
  EXPECT_EQ(Components().GetComponent(2)->GetDesignator().GetText(), "U3");
  EXPECT_EQ(Components().GetComponent(2)->GetID(), 2) << "the skipped U9 uses no id";
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"0 No Net", "1 N"}));
  EXPECT_EQ(NetOfPad("U2", "1"), "N");
  const std::vector<std::string> lines = LogLines((folder.Path / "choices.dat").string());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "Waring      没有找到元件U2底下的封装NOPE ");

  // Without matching, U9 and its pin are refused.
  ASSERT_EQ(Import("choices.dat", bytes, 0), 1);
  const std::vector<std::string> refused = LogLines((folder.Path / "choices.dat").string());
  ASSERT_EQ(refused.size(), 9u);
  EXPECT_EQ(refused[6], "Waring      没有找到元件U9底下的封装XYZ ");
  EXPECT_EQ(refused[7], "Error      不能够导入元件U9 ");
  EXPECT_EQ(refused[8], "Waring      不能够找到N网络底下的U9.1管脚 ");
}

// The schematic editor's netlists: the binary record's chosen footprint (written
// behind the list) is built; a text block's footprint lines and comment are told
// apart; sheet paths stay only where two components would meet without them.
TEST_F(NetListImportTest, TheSchematicEditorsNetlistsInBothForms) {
  const std::string bytes =
      "*Tarnevo Netlist File 1.0#\n"s
      "\xDE"s
      "\xE0" "\x1A\0\0\0"s "\x16\0\0\0"s "*U1(S1)/x$DIP8@SO8SO8#" "\xE1"s
      "\xE0" "\x1A\0\0\0"s "\x16\0\0\0"s "*U1(S2)/x$DIP8@SO8SO8#" "\xE1"s
      "\xE0" "\x20\0\0\0"s "\x1C\0\0\0"s "*R5(S1)/1k$AXIAL0.4AXIAL0.4#" "\xE1"s
      "\xDF"s
      "\xE2"s
      "\xE4" "\x22\0\0\0"s "\x1E\0\0\0"s "*N/U1(S1).1@U1(S2).1@R5(S1).2#" "\xE5"s
      "\xE3"s;
  ASSERT_EQ(Import("sheet.net", bytes), 1);
  ASSERT_EQ(Components().GetComponentCount(), 4);
  const struct {
    const char* designator;
    const char* footprint;
  } built[] = {{"U1(S1)", "SO8"}, {"U1(S2)", "SO8"}, {"R5", "AXIAL0.4"}};
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Components().GetComponent(i + 1)->GetDesignator().GetText(), built[i].designator);
    EXPECT_EQ(Components().GetComponent(i + 1)->GetFootprintName(), built[i].footprint);
  }
  EXPECT_EQ(NetOfPad("U1(S1)", "1"), "N");
  EXPECT_EQ(NetOfPad("U1(S2)", "1"), "N");
  EXPECT_EQ(NetOfPad("R5", "2"), "N");
  EXPECT_FALSE(fs::exists(ImportErrorLogPath((folder.Path / "sheet.net").string()))) << "nothing to log";

  // R7 has no footprint: its comment is no footprint name, and it alone is refused.
  const std::string text =
      "[\r\nR5(S1)\r\nAXIAL0.4\r\n1k\r\n\r\n\r\n\r\n]\r\n"
      "[\r\nU1\r\nSO8\r\nDIP8\r\nLM358\r\n\r\n\r\n\r\n]\r\n"
      "[\r\nR7\r\n10k\r\n\r\n\r\n\r\n]\r\n"
      "(\r\nN\r\nR5(S1)-2\r\nU1-1\r\n)\r\n";
  ASSERT_EQ(Import("sheet-text.net", text), 1);
  ASSERT_EQ(Components().GetComponentCount(), 3);
  EXPECT_EQ(Components().GetComponent(1)->GetDesignator().GetText(), "R5");
  EXPECT_EQ(Components().GetComponent(1)->GetComment().GetText(), "1k");
  EXPECT_EQ(Components().GetComponent(2)->GetFootprintName(), "SO8");
  EXPECT_EQ(Components().GetComponent(2)->GetComment().GetText(), "LM358");
  EXPECT_EQ(NetOfPad("R5", "2"), "N");
  EXPECT_EQ(NetOfPad("U1", "1"), "N");
  const std::vector<std::string> lines = LogLines((folder.Path / "sheet-text.net").string());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "Error      不能够导入元件R7 ");
}

TEST_F(NetListImportTest, NetsMeetByNameAndPinsPreferAPadsNameToItsNumber) {
  // SWAP's pads: "2" numbered 1, "1" numbered 2, "X" numbered 3.
  AddFootprint(first, "SWAP", {{"2", 1}, {"1", 2}, {"X", 3}});
  const std::string text =
      "[\r\nR1\r\nSWAP\r\n]\r\n"
      "(\r\nno net\r\nR1-2\r\n)\r\n"
      "(\r\nB\r\nR1-1\r\n)\r\n"
      "(\r\nb\r\nR1-3\r\n)\r\n";
  ASSERT_EQ(Import("swap.net", text), 1);
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"0 No Net", "1 B"})) << "one net per name, and No Net is there";
  EXPECT_EQ(NetOfPad("R1", "2"), "No Net");
  EXPECT_EQ(NetOfPad("R1", "1"), "B") << "the pad named 1, not the pad numbered 1";
  EXPECT_EQ(NetOfPad("R1", "X"), "B") << "by number when no name matches";
}

TEST_F(NetListImportTest, DamagedAndEmptyNetlistsAreRefusedWithTheLogAndNothingBuilt) {
  const std::string header = "*Tarnevo Netlist File 1.0#\n";
  const std::string body = testing::kSmallBoardBinary.substr(header.size());
  const struct {
    const char* name;
    std::string bytes;
    std::uint8_t kind;
    bool formatBox;        // the readers' format message is shown
    const char* logDetail;  // what the last log line, which names the file, says
    bool notPlaced = false;  // the window names a component left out
  } rows[] = {
      {"truncated", testing::kSmallBoardBinary.substr(0, 50), kSelfNetListKind, true,
       "count 21 of component record payload bytes cannot fit in the 17 bytes left"},
      {"oversized length", header + "\xDE\xE0\xFF\xFF\xFF\x7F\x00\x00\x00\x00"s, kSelfNetListKind, true,
       "component record: payload length 2147483647"},
      {"wrong header", "*Tarnevo Netlist File 1.1#\n" + body, kSelfNetListKind, true, "not a netlist file"},
      {"stray bytes", testing::kSmallBoardBinary + "\0"s, kSelfNetListKind, true, "1 stray bytes"},
      {"text cut inside a block", "[\r\nR1\r\nAXIAL0.4\r\n", kProtelNetListKind, true,
       "the file ends inside the component block"},
      // Without a zero byte an empty binary netlist reads as a text netlist.
      {"empty binary netlist", header + "\xDE\xDF\xE2\xE3", kProtelNetListKind, false,
       "the netlist holds no component and no net"},
      {"text without blocks", "R1 AXIAL0.4\r\n", kProtelNetListKind, false,
       "the netlist holds no component and no net"},
      {"nothing passes the checks", "[\r\nR1\r\nMISSING\r\n]\r\n(\r\nN\r\nR1-1\r\n)\r\n", kProtelNetListKind,
       false, "no component and no net of the netlist could be imported", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    boxes.Clear();
    const std::string path = Write("bad.net", row.bytes);
    const std::int32_t libraryBefore = target.GetFootprintLibrary().GetFootprintCount();
    EXPECT_EQ(Import(std::optional<std::string>(path)), 0);
    EXPECT_EQ(format, row.kind);
    EXPECT_EQ(Components().GetComponentCount(), 1);
    EXPECT_EQ(Components().GetComponent(0)->GetID(), 0);
    EXPECT_EQ(NetNames(), std::vector<std::string>{"0 No Net"});
    EXPECT_EQ(target.GetFootprintLibrary().GetFootprintCount(), libraryBefore);
    ASSERT_EQ(boxes.Asked().size(), (row.formatBox ? 1u : 0u) + (row.notPlaced ? 1u : 0u));
    if (row.formatBox) {
      EXPECT_EQ(boxes.Asked()[0].Text, "The File Format Is Error ");
    }
    if (row.notPlaced) {
      EXPECT_EQ(boxes.Asked().back().Text.rfind("1 component was not placed on the board:\nR1: its footprint "
                                                "\"MISSING\" is in no footprint library\n", 0),
                0u)
          << boxes.Asked().back().Text;
    }
    const std::vector<std::string> lines = LogLines(path);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines.back().rfind("Error      " + path + ": ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find(row.logDetail), std::string::npos) << lines.back();
    EXPECT_EQ(testing::FileText(path), row.bytes) << "the netlist itself is never touched";
  }
}

TEST_F(NetListImportTest, TheLogNeverReplacesTheNetlistAndAFailedLogEndsTheLoad) {
  // A binary netlist named like a text file: read as binary; its log takes another name.
  const std::string bytes = "*Tarnevo Netlist File 1.0#\n"s + "\xDE" "\xE0" "\x0E\0\0\0"s "\x0A\0\0\0"s
                            "*R1/1k$NO#" "\xE1" "\xDF\xE2\xE3";
  for (const char* name : {"board.txt", "board_ImportError", "board"}) {
    SCOPED_TRACE(name);
    const std::string path = Write(name, bytes);
    EXPECT_EQ(Import(std::optional<std::string>(path)), 0);
    EXPECT_EQ(format, kSelfNetListKind);
    EXPECT_NE(ImportErrorLogPath(path), path);
    EXPECT_EQ(testing::FileText(path), bytes);
    EXPECT_EQ(LogLines(path).size(), 8u);
  }
  EXPECT_EQ(ImportErrorLogPath("/a/board.txt"), "/a/board_ImportError.txt");
  EXPECT_EQ(ImportErrorLogPath("/a/b.c/board"), "/a/b.c/board_ImportError.txt");

  // A log that cannot be written (a folder holds its name): the error is shown, no
  // editor opens, and the import fails with nothing built.
  const std::string text = "[\r\nR1\r\nAXIAL0.4\r\n]\r\n(\r\nN\r\nR1-1\r\nR1-7\r\n)\r\n";
  const std::string path = Write("locked.net", text);
  fs::create_directory(ImportErrorLogPath(path));
  const std::size_t opened = dialogs.Opened().size();
  boxes.Clear();
  EXPECT_EQ(Import(std::optional<std::string>(path)), 0);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].Text.rfind("The import error log " + ImportErrorLogPath(path) + " cannot be written", 0),
            0u);
  EXPECT_EQ(dialogs.Opened().size(), opened);
  EXPECT_EQ(Components().GetComponentCount(), 1);
  EXPECT_EQ(NetNames(), std::vector<std::string>{"0 No Net"});
}

TEST_F(NetListImportTest, ACancelledOrMissingFileChangesNothing) {
  Nets().AddNewNet()->SetName("KEEP");
  for (const std::optional<std::string>& chosen :
       {std::optional<std::string>(), std::optional<std::string>((folder.Path / "none.net").string())}) {
    EXPECT_EQ(Import(chosen), 0);
    EXPECT_EQ(format, 0xAA) << "the format byte is not written";
    EXPECT_EQ(NetNames(), (std::vector<std::string>{"0 No Net", "1 KEEP"}));
  }
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_TRUE(dialogs.Opened().empty());
}

TEST(NetListImport, KindDetectionAndTheMatchQuestion) {
  std::vector<std::uint8_t> bytes(40961, 'x');
  EXPECT_EQ(DetectNetListKind(bytes), kProtelNetListKind);
  bytes[40960] = 0;
  EXPECT_EQ(DetectNetListKind(bytes), kProtelNetListKind) << "only the first 40960 bytes count";
  bytes[40959] = 0;
  EXPECT_EQ(DetectNetListKind(bytes), kSelfNetListKind);
  EXPECT_EQ(DetectNetListKind({}), kProtelNetListKind);

  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scope(&boxes);
  boxes.Push(platform::MsgResult::Yes);
  boxes.Push(platform::MsgResult::No);
  EXPECT_EQ(AskMatchByDesignator(), 1);
  EXPECT_EQ(AskMatchByDesignator(), 0);
  ASSERT_EQ(boxes.Asked().size(), 2u);
  EXPECT_EQ(boxes.Asked()[0].Buttons, platform::MsgButtons::YesNo);
  EXPECT_EQ(boxes.Asked()[0].Text,
            "Do you want to try and match the remaining \ncomponents using their designators?\n"
            "Choose Yes to match remaining Components by designator.\nChoose No to leave out the components without a footprint.");
}

}  // namespace
}  // namespace board
