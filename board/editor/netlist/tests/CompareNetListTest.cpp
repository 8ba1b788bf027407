/*
 * Checks how board netlists in the binary and the text form are loaded, and how two of them are
 * compared. The loading tests write a file to a scratch folder, load it with TLoadPcbNetList and
 * flatten the nodes with Dump, so that whole netlists can be matched as short strings. One test
 * goes the other way and sends loaded components back through SaveBinaryNetList. The comparison
 * tests go through TCompareRun, which collects message boxes and opened paths, and judge the
 * outcome by these, the return value and the report on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/CompareNetList.h"
#include "board/editor/netlist/LoadPcbNetList.h"
#include "board/editor/netlist/tests/NetListFixtures.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using namespace std::string_literals;
using testing::FileText;
using testing::TScratchFolder;
using testing::WriteFileText;

// A loaded netlist as texts: "designator|comment|footprint|pins" per component and
// "name:designator.pin,..." per net, nets sorted by name.
struct TDump {
  std::vector<std::string> Components;
  std::vector<std::string> Nets;
};

// Visits the pads once by component and once by net, so a pad linked on one side only shows as a
// difference. A component's pads are written number=name: the number counts its pins in the order
// the nets bring them, so "1=2" means that pad 2 was met first.
TDump Dump(const TLoadPcbNetList& loaded) {
  TDump dump;
  for (const auto& node : loaded.ComponentNodes()) {
    std::string pins;
    for (std::int32_t i = 0; i < node->GetPadNodeCount(); ++i)
      pins += std::to_string(node->GetPadNode(i)->GetPadNumber()) + "=" + node->GetPadNode(i)->GetPadName() + " ";
    dump.Components.push_back(std::to_string(node->GetID()) + "|" + node->GetDesignator() + "|" +
                              node->GetComment() + "|" + node->GetFootprintName() + "|" + pins);
  }
  for (const auto& node : loaded.NetNodes()) {
    std::string text = node->GetName() + ":";
    for (std::int32_t i = 0; i < node->GetPadNodeCount(); ++i) {
      const TPCBPadNode* pad = node->GetPadNode(i);
      EXPECT_EQ(pad->GetNetName(), node->GetName());
      text += pad->GetDesignator() + "." + pad->GetPadName() + ",";
    }
    dump.Nets.push_back(text);
  }
  // The binary and the text file of the small board list their nets in opposite orders, so
  // unsorted lists would not match.
  std::sort(dump.Nets.begin(), dump.Nets.end());
  return dump;
}

TEST(LoadPcbNetList, TheBinaryAndTheTextNetlistOfOneBoardGiveTheSameNodes) {
  TScratchFolder folder;
  const auto binary = folder.Path / "board.net";
  const auto text = folder.Path / "board-text.net";
  WriteFileText(binary, testing::kSmallBoardBinary);
  WriteFileText(text, testing::kSmallBoardText);
  EXPECT_EQ(TLoadPcbNetList::DetectNetlistKind(binary.string()), TLoadPcbNetList::Binary);
  EXPECT_EQ(TLoadPcbNetList::DetectNetlistKind(text.string()), TLoadPcbNetList::Text);
  EXPECT_EQ(TLoadPcbNetList::DetectNetlistKind((folder.Path / "none.net").string()), TLoadPcbNetList::Missing);

  TLoadPcbNetList fromBinary, fromText;
  std::string detail;
  ASSERT_TRUE(fromBinary.LoadNetlist(binary.string(), &detail)) << detail;
  ASSERT_TRUE(fromText.LoadNetlist(text.string(), &detail)) << detail;
  const TDump a = Dump(fromBinary), b = Dump(fromText);
  // The binary file lists VCC first (nets from the last), so R1 pad 1 is its first pin.
  EXPECT_EQ(a.Components, (std::vector<std::string>{"1|R1|10K|AXIAL0.4|1=1 2=2 ", "2|C3|\xE4\xB8\xAD|RAD0.1|1=1 "}));
  EXPECT_EQ(a.Nets, (std::vector<std::string>{"GND:R1.2,C3.1,", "VCC:R1.1,"}));
  EXPECT_EQ(b.Components, (std::vector<std::string>{"1|R1|10K|AXIAL0.4|1=2 2=1 ", "2|C3|\xE4\xB8\xAD|RAD0.1|1=1 "}))
      << "the text file lists GND first, so R1 pad 2 is its first pin";
  EXPECT_EQ(b.Nets, a.Nets);

  // GetNodes hands the nets out last read first.
  std::vector<TPCBComponentNode*> components;
  std::vector<TPCBSingleNetNode*> nets;
  fromText.GetNodes(components, nets);
  ASSERT_EQ(nets.size(), 2u);
  EXPECT_EQ(nets[0]->GetName(), "VCC");
  // IDs count in reading order: VCC is the second net of the text file and stays 2, although it
  // leads this list.
  EXPECT_EQ(nets[0]->GetID(), 2);
}

TEST(LoadPcbNetList, PinsSplitAtTheFirstSeparatorAndParenthesesAreDropped) {
  TScratchFolder folder;
  const auto text = folder.Path / "pins.net";
  // U1 twice: pins go to the first, case ignored; X9 names no component; R1's
  // parenthesised note is dropped, its blank kept.
  WriteFileText(text,
                "[\r\nU1\r\nSO8\r\nOPAMP\r\n]\r\n[\r\nu1\r\nDIP8\r\n]\r\n[\r\nR1 (note)\r\nAX(IAL\r\n]\r\n"
                "(\r\nN1\r\nU1-A-3\r\nX9-1\r\nu1-2\r\n)\r\n");
  TLoadPcbNetList loaded;
  ASSERT_TRUE(loaded.LoadNetlist(text.string()));
  const TDump dump = Dump(loaded);
  // U1-A-3 splits at its first dash into U1 and A-3, and the second dash is then dropped, giving
  // A3. u1-2 becomes pad 2 of the first U1, so component 2 stays without pins. AX(IAL never closes
  // its parenthesis and loses everything from there on.
  EXPECT_EQ(dump.Components,
            (std::vector<std::string>{"1|U1|OPAMP|SO8|1=A3 2=2 ", "2|u1||DIP8|", "3|R1 ||AX|"}));
  EXPECT_EQ(dump.Nets, (std::vector<std::string>{"N1:U1.A3,U1.2,"}));

  // Each record has two lengths: the second counts the text from * to #, the first is 4 more.
  // "*U1/$SO8#" has 9 characters, hence 9 and 13; "*N/U1.A.3#" has 10, hence 10 and 14. The s
  // suffix is needed because the string would otherwise end at the first zero byte.
  const std::string binary = "*Tarnevo Netlist File 1.0#\n\xDE\xE0\x0D\0\0\0\x09\0\0\0*U1/$SO8#\xE1\xDF"
                             "\xE2\xE4\x0E\0\0\0\x0A\0\0\0*N/U1.A.3#\xE5\xE3"s;
  WriteFileText(folder.Path / "pins-binary.net", binary);
  ASSERT_TRUE(loaded.LoadNetlist((folder.Path / "pins-binary.net").string()));
  // The same object is loaded again and N1 is gone: a load replaces what was there before.
  EXPECT_EQ(Dump(loaded).Nets, (std::vector<std::string>{"N:U1.A3,"}));

  // Damaged: the readers refuse it, and nothing is loaded.
  WriteFileText(folder.Path / "cut.net", binary.substr(0, 40));
  std::string detail;
  // The cut falls inside the component record: 27 bytes of head line, 2 bytes before the lengths
  // and 8 bytes of lengths leave only 3 of the 9 announced text bytes.
  EXPECT_FALSE(loaded.LoadNetlist((folder.Path / "cut.net").string(), &detail));
  EXPECT_FALSE(detail.empty());
  // The nodes of the previous, successful load are gone too, so a failure leaves an empty netlist
  // and not the old one.
  EXPECT_TRUE(loaded.ComponentNodes().empty());
}

// The schematic editor's netlist with sheet paths, in both forms: the paths are left
// out of every name and both load alike; the binary record's chosen footprint counts.
TEST(LoadPcbNetList, BothFormsOfASchematicNetlistWithSheetPathsLoadAlike) {
  TScratchFolder folder;
  WriteFileText(folder.Path / "sheet.net",
                "[\r\nU1(S1)\r\nSO8\r\nx\r\n\r\n\r\n\r\n]\r\n(\r\nN(S1)\r\nU1(S1)-1\r\nU1(S1)-2\r\n)\r\n");
  // The lengths count the sheet paths as well: the component text has 22 characters (0x16), the
  // net text 25 (0x19). Changing a name here means changing both lengths of its record.
  WriteFileText(folder.Path / "sheet-binary.net",
                "*Tarnevo Netlist File 1.0#\n\xDE\xE0\x1A\0\0\0\x16\0\0\0*U1(S1)/x$DIP8@SO8SO8#\xE1\xDF"
                "\xE2\xE4\x1D\0\0\0\x19\0\0\0*N(S1)/U1(S1).1@U1(S1).2#\xE5\xE3"s);
  TLoadPcbNetList text;
  TLoadPcbNetList binary;
  ASSERT_TRUE(text.LoadNetlist((folder.Path / "sheet.net").string()));
  ASSERT_TRUE(binary.LoadNetlist((folder.Path / "sheet-binary.net").string()));
  for (const TDump& dump : {Dump(text), Dump(binary)}) {
    // DIP8@SO8SO8 has to come out as SO8, neither as DIP8 nor as the doubled SO8SO8, to equal the
    // text form.
    EXPECT_EQ(dump.Components, std::vector<std::string>{"1|U1|x|SO8|1=1 2=2 "});
    EXPECT_EQ(dump.Nets, std::vector<std::string>{"N:U1.1,U1.2,"});
  }
}

// A netlist the board editor writes loads as it was written, footprint names that
// are some text twice or end with a shorter name included, and so once more after
// it is written again from what was loaded.
TEST(LoadPcbNetList, AWrittenNetlistLoadsAsItWasWritten) {
  TScratchFolder folder;
  // 5050, 0505 and AXIAL0.4AXIAL0.4 each consist of one text written twice. A loader that took
  // every doubled text for a repeated name would cut them to 50, 05 and AXIAL0.4.
  const std::vector<TNetListComponent> parts = {
      {"D1", "LED", {"5050"}}, {"D2", "LED", {"0505"}}, {"R1", "10K", {"AXIAL0.4AXIAL0.4"}}, {"C1", "1u", {"C0805"}}};
  const std::vector<TNetListNet> nets = {{"N1", {{"D1", "1"}, {"R1", "2"}}}};
  const auto path = (folder.Path / "written.net").string();
  std::vector<TNetListComponent> again = parts;
  // Round 0 saves the original parts, round 1 the ones rebuilt from the loaded file. The nets are
  // not rebuilt; the same list is written both times.
  for (int round = 0; round < 2; ++round) {
    std::string message;
    ASSERT_TRUE(SaveBinaryNetList(path, again, nets, &message)) << message;
    TLoadPcbNetList loaded;
    ASSERT_TRUE(loaded.LoadNetlist(path));
    again.clear();
    for (const auto& node : loaded.ComponentNodes())
      again.push_back({node->GetDesignator(), node->GetComment(), {node->GetFootprintName()}});
    EXPECT_EQ(again, parts) << "round " << round;
    EXPECT_EQ(Dump(loaded).Nets, std::vector<std::string>{"N1:D1.1,R1.2,"}) << "round " << round;
  }
}

// Member order matters: Scope is given the address of Boxes and the callback appends to Opened, so
// both targets are declared first and destroyed later. As the callback captures this, an object
// must stay where it was created.
struct TCompareRun {
  TScratchFolder Folder;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};
  std::vector<std::string> Opened;
  TPCBCompareNetList Comparison{[this](const std::string& path) { Opened.push_back(path); }};

  // Rewrites both files on each call, so one object can run several comparisons; Opened and Boxes
  // keep their entries from one call to the next.
  TCompareResult Run(const std::string& first, const std::string& second, const std::string& secondName = "b.net") {
    WriteFileText(Folder.Path / "a.net", first);
    WriteFileText(Folder.Path / secondName, second);
    return Comparison.Compare((Folder.Path / "a.net").string(), (Folder.Path / secondName).string());
  }
};

TEST(CompareNetList, ADifferentComponentFootprintAndPinAreReportedNextToTheFirstFile) {
  TCompareRun run;
  // Against the small board: R1's footprint differs, C3 is gone and D5 is new, VCC
  // lost R1 pad 1 and gained D5 pad 1, GND lost C3 pad 1 (its component is gone).
  const std::string second =
      "[\r\nr1\r\nAXIAL0.3\r\n10K\r\n]\r\n[\r\nD5\r\nDIODE\r\n]\r\n"
      "(\r\ngnd\r\nR1-2\r\n)\r\n(\r\nVCC\r\nD5-1\r\n)\r\n";
  ASSERT_EQ(run.Run(testing::kSmallBoardText, second), TCompareResult::Differ);
  // The report takes the folder of the first file and its name without the extension, so a.net
  // gives a-ErrorReport.txt.
  const std::string report = (run.Folder.Path / "a-ErrorReport.txt").string();
  EXPECT_EQ(run.Opened, std::vector<std::string>{report});
  EXPECT_TRUE(run.Boxes.Asked().empty());
  // The order of the lines is checked too: components of the first file come before those only in
  // the second, and VCC before GND, as nets are taken last read first. r1 and gnd match R1 and
  // GND, yet each name is printed as its own file spells it. C3 is reported both as a component
  // and through its pin.
  EXPECT_EQ(FileText(report),
            "\r\n\r\n             COMPONENT ERROR            \r\n\r\n"
            "Component(Designator=R1 , FootPrint=AXIAL0.4) In (File=a.net) has Different FootPrintName With "
            "Component(Designator=r1 , FootPrint=AXIAL0.3) In (File=b.net)\r\n"
            "Component(Designator=C3) Is In (File=a.net) And not in(File=b.net)\r\n"
            "Component(Designator=D5) Is not In (File=a.net) And in(File=b.net)\r\n"
            "\r\n\r\n              NET ERROR              \r\n\r\n"
            "Pad(Component=R1 , PadDesignator=1) Is In Net(File=a.net , NetName=VCC) And Not In "
            "Net(File=b.net , NetName=VCC)\r\n"
            "Pad(Component=D5 , PadDesignator=1) Is Not In Net(File=a.net , NetName=VCC) And  In "
            "Net(File=b.net , NetName=VCC)\r\n"
            "Pad(Component=C3 , PadDesignator=1) Is In Net(File=a.net , NetName=GND) And Not In "
            "Net(File=b.net , NetName=gnd)\r\n");

  // A net in one file only.
  ASSERT_EQ(run.Run(testing::kSmallBoardText, testing::kSmallBoardText + "(\r\nSPARE\r\nR1-1\r\n)\r\n"),
            TCompareResult::Differ);
  // The whole text is matched, so the earlier report was replaced, not added to. The component
  // section disappears with its heading when it has no entries, and SPARE gets no line for its pin
  // R1-1.
  EXPECT_EQ(FileText(report),
            "\r\n\r\n              NET ERROR              \r\n\r\n"
            "Net(NetName=SPARE) Is not In File (File=a.net) And In File (File=b.net)\r\n");
}

TEST(CompareNetList, SameNetlistsGiveTheMessageAndNoReport) {
  TCompareRun run;
  // The text and the binary netlist of one board; footprint case alone differs nothing.
  std::string binary = testing::kSmallBoardBinary;
  // Both spellings have 8 characters, so the lengths stored in the binary file stay right.
  binary.replace(binary.find("AXIAL0.4"), 8, "axial0.4");
  ASSERT_EQ(run.Run(testing::kSmallBoardText, binary), TCompareResult::Same);
  EXPECT_TRUE(run.Opened.empty());
  EXPECT_FALSE(std::filesystem::exists(run.Folder.Path / "a-ErrorReport.txt"));
  ASSERT_EQ(run.Boxes.Asked().size(), 1u);
  EXPECT_EQ(run.Boxes.Asked()[0].Text, "Successful,File(a.net) And File(b.net) Have Same Net list");
  EXPECT_EQ(run.Boxes.Asked()[0].Icon, platform::MsgIcon::Information);
}

TEST(CompareNetList, MissingFilesAndWrongExtensionsEndItBeforeLoading) {
  TCompareRun run;
  const struct {
    const char* First;
    const char* Second;
    const char* Message;
  } rows[] = {
      {"none.net", "b.net", "Can not Find File  Named none.net"},
      {"a.txt", "b.net", "Sorroy File Extend Error Named a.txt"},
      {"a.net", "none.net", "Can not Find File  Named none.net"},
      {"a.net", "b.NET2", "Sorroy File Extend Error Named b.NET2"},
  };
  // Only none.net is left out, so its rows meet a missing file while a.txt and b.NET2 exist and
  // fail by extension alone.
  for (const char* name : {"a.net", "a.txt", "b.net", "b.NET2"}) WriteFileText(run.Folder.Path / name, "");
  for (const auto& row : rows) {
    // The boxes add up over the calls; without this the count of one would fail from the second
    // row on.
    run.Boxes.Clear();
    EXPECT_EQ(run.Comparison.Compare((run.Folder.Path / row.First).string(), (run.Folder.Path / row.Second).string()),
              TCompareResult::Refused);
    ASSERT_EQ(run.Boxes.Asked().size(), 1u) << row.Message;
    EXPECT_EQ(run.Boxes.Asked()[0].Text, row.Message);
  }
  EXPECT_TRUE(run.Opened.empty());
}

}  // namespace
}  // namespace board
