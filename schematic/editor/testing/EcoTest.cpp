// Reading ECO files into open sheets through the main window: each case a file
// written here by hand, the report lines it must append and the sheets it must
// leave, written out by code of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/editor/netlist/WriteEco.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace eco_test {

// Applies ECO files to sheets held in a running main window and compares two texts: the report
// written beside the ECO file and a one-line description of each sheet. Fill builds the starting
// sheets, TTwoSheets opens them as free documents, and Describe turns them back into text after
// ApplyEcoFile. A table drives the single-record cases and the parsing edge cases; separate tests
// cover repeated runs, a project with two documents and a log written by the board editor. The
// expected strings depend on component order, footprint order and which document is active, so a
// change to the starting sheets reaches nearly every expectation.
constexpr std::int32_t M = 1000000;

// The order of Footprints matters: AddPart adds them in turn, so the first entry becomes footprint
// 1 of the component and comes first in Describe.
struct TPartSpec {
  const char* Designator;
  const char* Comment;
  std::vector<const char*> Footprints;
};

void AddPart(TToldanDataBase& sheet, const TPartSpec& spec, std::int32_t x) {
  TSchComponent component;
  component.SetLocation({x, 40 * M});
  component.GetDesignatorText().SetText(spec.Designator);
  component.GetCommentText().SetText(spec.Comment);
  for (const char* footprint : spec.Footprints) component.AddFootprint(footprint, "");
  sheet.AddComponentAndConnect(&component);
}

// Each part stands 10 * M to the right of the one before. The step is added before the call, so
// three parts land at x = 20, 30 and 40 times M. Without nets the sheet gets its parts only.
void Fill(TToldanDataBase& sheet, const std::vector<TPartSpec>& parts, bool nets) {
  std::int32_t x = 10 * M;
  for (const TPartSpec& part : parts) AddPart(sheet, part, x += 10 * M);
  if (!nets) return;
  for (const char* name : {"NETA", "OTHER"}) {
    TNetLabel label;
    label.SetNetName(name);
    sheet.AddNetLabelAndConnect(&label);
  }
  TPowerPort power;
  // Differs from the label NETA in case alone, so a rename of NETA that also reaches this port
  // shows that net names are matched without regard to case.
  power.GetNameText().SetText("netA");
  sheet.AddPowerPortAndConnect(&power);
  TPort port;
  port.GetNameText().SetText("NETA");
  sheet.AddPort(&port);
}

// "designator/comment/footprints" per component in sheet order, then the net
// labels (N), power ports (P) and ports (O).
std::string Describe(const TToldanDataBase& sheet) {
  std::string out;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    const TSchComponent& c = *sheet.GetComponent(i);
    out += c.GetDesignatorText().GetText() + "/" + c.GetCommentText().GetText() + "/";
    // Footprints are numbered from 1 while components, labels and ports count from 0. The comma
    // goes before every footprint but the first, giving for example "R1/10k/AXIAL0.4,0805;".
    for (std::int32_t k = 1; k <= c.GetFootprintCount(); ++k) out += (k > 1 ? "," : "") + c.GetFootprint(k);
    out += ";";
  }
  for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) out += "N:" + sheet.GetNetLabel(i)->GetNetName() + ";";
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i)
    out += "P:" + sheet.GetPowerPort(i)->GetNameText().GetText() + ";";
  for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i) out += "O:" + sheet.GetPort(i)->GetNameText().GetText() + ";";
  return out;
}

// A file that does not exist gives an empty string, the same as an empty file. A case expecting no
// report can therefore compare with "" whether or not one was created.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Replaces what the file held and writes the bytes unchanged, so the case with DOS line ends
// really contains \r\n. The stream closes on return, which leaves the file ready for ApplyEcoFile.
void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

// An installed library holding one component, "LM358" (designator "U?",
// footprints DIP8 and SO8), written through the saver library.
void InstallLibrary(TScenario& s) {
  symvar::TBaseSymvarDataBase library;
  TSchComponent part;
  part.GetDesignatorText().SetText("U?");
  part.GetCommentText().SetText("LM358");
  part.SetLibraryRef("LM358");
  part.AddFootprint("DIP8", "");
  part.AddFootprint("SO8", "");
  part.AddNewPart();
  library.AddComponent(&part, 1);
  const std::string folder = s.ProgramFolder() + "libs/";
  std::filesystem::create_directories(folder);
  // The file has to be on disk before the library stack is given its folder and name.
  WriteSymvarFile(folder, "Op.Symvar", &library);
  s.Form().GetWorkspace().GetLibraryStack()->AddFile(folder, "Op.Symvar");
  // A fatal assertion returns from the function it stands in, so this function must stay void. A
  // failure here ends only InstallLibrary; the caller goes on.
  ASSERT_EQ(s.Form().GetWorkspace().GetLibraryStack()->GetCount(), 1);
}

// R1 is on both sheets while R2 and C1 are on the first only, so a record for R1 can touch two
// documents and one for C1 just one.
const std::vector<TPartSpec> kFirstSheet = {
    {"R1", "10k", {"AXIAL0.4", "0805"}}, {"R2", "10k", {"0805"}}, {"C1", "100n", {"A", "B"}}};
// The comment 22k differs from the first sheet's 10k, so a comment change from 10k must pass this
// R1 by.
const std::vector<TPartSpec> kSecondSheet = {{"R1", "22k", {"X"}}};

// Two free documents, the first active.
struct TTwoSheets {
  // Must stay declared above Folder: members are initialised in order of declaration, and Folder
  // asks s for the program folder.
  TScenario s{""};
  std::string Folder = s.ProgramFolder() + "eco/";
  TTwoSheets() {
    std::filesystem::create_directories(Folder);
    InstallLibrary(s);
    s.Form().New1Click();
    Fill(*s.Form().ActiveFrame()->GetSheet(), kFirstSheet, true);
    s.Form().New1Click();
    Fill(*s.Form().ActiveFrame()->GetSheet(), kSecondSheet, false);
    // The second document is the active one after New1Click. Going back to window 0 makes the
    // first sheet the one that receives added components, as the expected texts require.
    s.Form().ActivateDocumentWindow(0);
  }
  TToldanDataBase& Sheet(int i) { return *s.Form().DocumentWindow(i)->Frame().GetSheet(); }
};

// File is written byte for byte and Report must match exactly, spaces included. First and Second
// are the Describe texts of the two sheets afterwards.
struct TEcoCase {
  const char* Name;
  const char* File;
  const char* Report;
  const char* First;
  const char* Second;
};

// Must agree with kFirstSheet and with the nets Fill adds; every table case checks this before it
// applies its file.
constexpr const char* kFirstAsMade = "R1/10k/AXIAL0.4,0805;R2/10k/0805;C1/100n/A,B;N:NETA;N:OTHER;P:netA;O:NETA;";
constexpr const char* kSecondAsMade = "R1/22k/X;";

// Worked results: a swap puts the new footprint in front and keeps the old one, so A to C on A,B
// gives C,A,B. An added LM358 asking for SO8 turns the library's DIP8,SO8 into SO8,DIP8. A
// designator rename tries both sheets, so U5 to U6 succeeds on the first and reports a miss on the
// second. The sort block swaps R1 and R2 without chaining: the old R2 becomes R1, and the
// footprint record that follows finds it under that name. Successful sort lines add nothing to the
// report.
const TEcoCase kCases[] = {
    {"added component takes the record's designator, the rename after it finds it",
     "ADDCOMPONENT\nU5|LM358|SO8\nMODIFYCOMPONENTDESIGNATOR\nU5|U6\nADDCOMPONENT\nU7||SO8\n",
     " Add Component U5 Success \n"
     "Modify Component Designator U5 to U6 Success\n"
     "ModifyComponentDesignator, Cann't find Component U5\n",
     "R1/10k/AXIAL0.4,0805;R2/10k/0805;C1/100n/A,B;U6/LM358/SO8,DIP8;N:NETA;N:OTHER;P:netA;O:NETA;", kSecondAsMade},
    {"a designator no sheet has: one line per sheet", "MODIFYCOMPONENTDESIGNATOR\nQ9|Q10\n",
     "ModifyComponentDesignator, Cann't find Component Q9\nModifyComponentDesignator, Cann't find Component Q9\n",
     kFirstAsMade, kSecondAsMade},
    {"rename on both sheets, a record without its first field", "MODIFYCOMPONENTDESIGNATOR\nR1|R9\nMODIFYCOMPONENTDESIGNATOR\n|R7\n",
     "Modify Component Designator R1 to R9 Success\nModify Component Designator R1 to R9 Success\n"
     "ModifyComponentDesignator, Cann't find Component R7\nModifyComponentDesignator, Cann't find Component R7\n",
     "R9/10k/AXIAL0.4,0805;R2/10k/0805;C1/100n/A,B;N:NETA;N:OTHER;P:netA;O:NETA;", "R9/22k/X;"},
    {"footprint A to C on A, B", "SWAPFOOTPRINT\nC1|A|C\n", " Modify Component(C1) FootPrint AtoC\n",
     "R1/10k/AXIAL0.4,0805;R2/10k/0805;C1/100n/C,A,B;N:NETA;N:OTHER;P:netA;O:NETA;", kSecondAsMade},
    {"net rename on labels, power ports and ports", "MODIFYNETNAME\nNETA|NETB\n", " Modify NetName  NETA to NETB\n",
     "R1/10k/AXIAL0.4,0805;R2/10k/0805;C1/100n/A,B;N:NETB;N:OTHER;P:NETB;O:NETB;", kSecondAsMade},
    {"lower-case keyword and designator delete", "deletecomponent\nr2|10K\n", " Delete Component r2 Success \n",
     "R1/10k/AXIAL0.4,0805;C1/100n/A,B;N:NETA;N:OTHER;P:netA;O:NETA;", kSecondAsMade},
    {"a keyword followed by spaces is no keyword", "ADDCOMPONENT  \nU5|LM358|SO8\n", "", kFirstAsMade, kSecondAsMade},
    {"header lines skipped; a comment change only where the comment matched",
     "Brevan ECO file\nDate 2026\nMODIFYCOMPONENTCOMMENT\nR1|10k|4k7\nMODIFYCOMPONENTCOMMENT\nR1|1M|2M\n",
     " Modify Component(R1) Comment 10k to 4k7\n",
     "R1/4k7/AXIAL0.4,0805;R2/10k/0805;C1/100n/A,B;N:NETA;N:OTHER;P:netA;O:NETA;", kSecondAsMade},
    {"a sort block swapping R1 and R2 on every free document",
     "STARTSORTCOMPONENTDESIGNATOR\nR1|R2\nR2|R1\nENDSORTCOMPONENTDESIGNATOR\nSWAPFOOTPRINT\nR1|0805|SMD\n",
     " Modify Component(R1) FootPrint 0805toSMD\n",
     "R2/10k/AXIAL0.4,0805;R1/10k/SMD,0805;C1/100n/A,B;N:NETA;N:OTHER;P:netA;O:NETA;", "R2/22k/X;"},
    {"sort lines without a bar, empty, and no end keyword",
     "STARTSORTCOMPONENTDESIGNATOR\nC1\n\nC1|C9\n",
     "SortComponentDesignator, Cann't find Component C1\nSortComponentDesignator, Cann't find Component \n",
     "R1/10k/AXIAL0.4,0805;R2/10k/0805;C9/100n/A,B;N:NETA;N:OTHER;P:netA;O:NETA;", kSecondAsMade},
    {"DOS line ends", "SWAPFOOTPRINT\r\nC1|A|C\r\n", " Modify Component(C1) FootPrint AtoC\n",
     "R1/10k/AXIAL0.4,0805;R2/10k/0805;C1/100n/C,A,B;N:NETA;N:OTHER;P:netA;O:NETA;", kSecondAsMade},
};

TEST(Eco, FilesAppliedToFreeDocuments) {
  for (const TEcoCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    // Built anew for each case, so no case sees the changes of the one before.
    TTwoSheets t;
    ASSERT_EQ(Describe(t.Sheet(0)), kFirstAsMade);
    // The extension is in capitals here and in small letters in the other tests; both must be
    // accepted. The report name replaces it with "_success.txt".
    const std::string path = t.Folder + "Change.ECO";
    WriteAll(path, c.File);
    t.s.Form().ApplyEcoFile(path);
    EXPECT_EQ(ReadAll(t.Folder + "Change_success.txt"), c.Report);
    EXPECT_EQ(Describe(t.Sheet(0)), c.First);
    EXPECT_EQ(Describe(t.Sheet(1)), c.Second);
    // The report is shown whenever there is one.
    const std::vector<std::string> expected =
        std::string(c.Report).empty() ? std::vector<std::string>{} : std::vector<std::string>{t.Folder + "Change_success.txt"};
    EXPECT_EQ(t.s.Files().Opened(), expected);
  }
}

// The two records rename NETA to NETB and back, so the second run meets the same names and reports
// the same two lines. A report that was overwritten would hold them once instead of twice.
TEST(Eco, RunTwiceAppendsAndOtherFilesAreIgnored) {
  TTwoSheets t;
  const std::string path = t.Folder + "Twice.eco";
  WriteAll(path, "MODIFYNETNAME\nNETA|NETB\nMODIFYNETNAME\nNETB|NETA\n");
  t.s.Form().ApplyEcoFile(path);
  t.s.Form().ApplyEcoFile(path);
  const std::string once = " Modify NetName  NETA to NETB\n Modify NetName  NETB to NETA\n";
  EXPECT_EQ(ReadAll(t.Folder + "Twice_success.txt"), once + once);
  // Not named ".eco", or missing: nothing read, no report.
  WriteAll(t.Folder + "Other.txt", "DELETECOMPONENT\nR1|10k\n");
  t.s.Form().ApplyEcoFile(t.Folder + "Other.txt");
  t.s.Form().ApplyEcoFile(t.Folder + "Missing.eco");
  // The power port's "netA" was renamed there and back in capitals.
  EXPECT_EQ(Describe(t.Sheet(0)), "R1/10k/AXIAL0.4,0805;R2/10k/0805;C1/100n/A,B;N:NETA;N:OTHER;P:NETA;O:NETA;");
  EXPECT_FALSE(std::filesystem::exists(t.Folder + "Other_success.txt"));
}

TEST(Eco, ChangesWithoutTargetGoToEveryDocumentOfAProject) {
  TScenario s("");
  const std::string folder = s.ProgramFolder() + "prj/";
  std::filesystem::create_directories(folder);
  TSchProject* project = s.Form().GetWorkspace().NewProject();
  project->SetName("Board.PrjPcb");
  project->SetFolder(folder);
  for (const char* name : {"A.Toldan", "B.Toldan"}) {
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName(name);
    entry->SetFolder(folder);
    Fill(*entry->GetSheet(), {{"R1", "10k", {"X", "Y"}}}, true);
    // The move leaves entry empty, so its name, folder and sheet have to be set before this line.
    project->AddEntry(std::move(entry));
  }
  // Set before the menu command, which then works on this project's documents; none of them has
  // been opened yet.
  s.Form().CurrentProject = project;
  // Read ECO File from the Design menu: every document opens, each takes the changes.
  const std::string path = folder + "Board.eco";
  WriteAll(path,
           "SWAPFOOTPRINT\nR1|X|Y\nMODIFYCOMPONENTCOMMENT\nR1|10k|1k\nMODIFYNETNAME\nOTHER|GND\n"
           "STARTSORTCOMPONENTDESIGNATOR\nR1|R5\nENDSORTCOMPONENTDESIGNATOR\n");
  s.Files().Push(path);
  ASSERT_TRUE(s.Trigger("Design", "Read ECO File"));
  // Both entries are now open in project order, so window 0 is A.Toldan and window 1 is B.Toldan.
  // Fatal, since the checks below use both windows.
  ASSERT_EQ(s.Form().DocumentCount(), 2);
  const std::string once = " Modify Component(R1) FootPrint XtoY\n";
  // Each record runs over both sheets before the next one starts, so the lines come in pairs by
  // record, not in blocks by sheet. The sort block leaves no line.
  EXPECT_EQ(ReadAll(folder + "Board_success.txt"),
            once + once + " Modify Component(R1) Comment 10k to 1k\n Modify Component(R1) Comment 10k to 1k\n"
                          " Modify NetName  OTHER to GND\n Modify NetName  OTHER to GND\n");
  // The sort of a real project renames on the active sheet only (the last opened).
  EXPECT_EQ(Describe(*s.Form().DocumentWindow(0)->Frame().GetSheet()),
            "R1/1k/Y,X;N:NETA;N:GND;P:netA;O:NETA;");
  // Y was already on the part, so the swap from X to Y only changes the order, from X,Y to Y,X,
  // and adds no second Y.
  EXPECT_EQ(Describe(*s.Form().DocumentWindow(1)->Frame().GetSheet()),
            "R5/1k/Y,X;N:NETA;N:GND;P:netA;O:NETA;");
}

TEST(Eco, TheBoardEditorsEcoLogAppliedToSheets) {
  TTwoSheets t;
  // The board editor logs its changes as they happen.
  board::TWriteEco log;
  const std::string path = t.Folder + "brevan.eco";
  log.SetEcoFileName(path);
  log.SetDocumentName(t.Folder + "Board.Brevan");
  // File name, document name and mode are all set before StartEcoFile opens the log.
  log.SetMode(board::kEcoNewFile);
  std::string error;
  ASSERT_TRUE(log.StartEcoFile(&error)) << error;
  ASSERT_TRUE(log.WriteComponentAdded("U9", "LM358", "SO8", &error)) << error;
  ASSERT_TRUE(log.WriteDesignatorChange("R1", "R10", &error)) << error;
  // Names R10, not R1, because the rename was logged just before and records are applied in file
  // order.
  ASSERT_TRUE(log.WriteCommentChange("R10", "10k", "4k7", &error)) << error;
  ASSERT_TRUE(log.WriteFootprintSwap("C1", "A", "C", &error)) << error;
  // The added net and the added track have no counterpart on the sheets: they leave no report line
  // and change nothing in the descriptions.
  ASSERT_TRUE(log.WriteNetAdded("EXTRA", &error)) << error;
  ASSERT_TRUE(log.WriteTrackAdded("EXTRA", "U9", "1", "C1", "2", &error)) << error;
  ASSERT_TRUE(log.WriteNetRenamed("NETA", "NETB", &error)) << error;
  ASSERT_TRUE(log.BeginDesignatorSort(&error)) << error;
  ASSERT_TRUE(log.WriteDesignatorSortLine("R2", "R20", &error)) << error;
  ASSERT_TRUE(log.EndDesignatorSort(&error)) << error;
  // Removes the part added by the first record, so U9 shows up in the report twice but in neither
  // sheet at the end.
  ASSERT_TRUE(log.WriteComponentDeleted("U9", "LM358", "SO8", &error)) << error;

  // Here log is still in scope, so its records must have reached the file without waiting for its
  // destructor.
  t.s.Form().ApplyEcoFile(path);
  // R1 to R10 appears twice because both sheets hold an R1. The comment change appears once, since
  // the second sheet's part has 22k and not 10k.
  EXPECT_EQ(ReadAll(t.Folder + "brevan_success.txt"),
            " Add Component U9 Success \n"
            "Modify Component Designator R1 to R10 Success\n"
            "Modify Component Designator R1 to R10 Success\n"
            " Modify Component(R10) Comment 10k to 4k7\n"
            " Modify Component(C1) FootPrint AtoC\n"
            " Modify NetName  NETA to NETB\n"
            " Delete Component U9 Success \n");
  // R20 is the trace of the sort line, which renamed R2 without a report line.
  EXPECT_EQ(Describe(t.Sheet(0)), "R10/4k7/AXIAL0.4,0805;R20/10k/0805;C1/100n/C,A,B;N:NETB;N:OTHER;P:NETB;O:NETB;");
  EXPECT_EQ(Describe(t.Sheet(1)), "R10/22k/X;");
}

}  // namespace eco_test
}  // namespace schematic::testing
