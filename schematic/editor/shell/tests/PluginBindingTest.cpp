/*
 * Checks how the plugin wrappers find their libraries, what they tell the user when a step fails,
 * and what they leave in the sheet, settings or file. Plain tests build a temporary program folder
 * and fill its System subfolder themselves, while the fixture tests run against a default
 * TProgramFolder whose libraries do load. In both kinds a scripted message box is installed before
 * the wrappers run and records their messages, so silence can be asserted as well as wording.
 * Helpers build small sheets whose wire count and title text show whether a call changed them.
 */
#include "schematic/editor/shell/PluginBinding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/shell/tests/LibraryFixture.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic::bindingtest {
namespace {

namespace fs = std::filesystem;

using librarytest::ReadFile;
using librarytest::TProgramFolder;
using librarytest::TTempFolder;

std::vector<std::string> Texts(const platform::ScriptedMessageBox& boxes) {
  std::vector<std::string> texts;
  for (const auto& box : boxes.Asked()) texts.push_back(box.Text);
  return texts;
}

// A sheet whose title block holds "=Title" showing the parameter's value "Amplifier".
void AddTitleBlock(TToldanDataBase& sheet) {
  // The placeholder text and the parameter of the same name must both be in the sheet before
  // Rebind, which makes the text show the value. Afterwards the first template text reads
  // "Amplifier" instead of "=Title".
  TText placeholder;
  placeholder.SetText("=Title");
  sheet.GetTemplateGraphics()->AddText(&placeholder);
  TRemarkText title;
  title.SetName("Title");
  title.SetValue("Amplifier");
  sheet.GetOption()->GetRemarkInfo()->AddCopy(title);
  sheet.GetOption()->GetRemarkInfo()->Rebind(0);
}

// Needs at least one template text. On a fresh sheet, index 0 is the placeholder that
// AddTitleBlock added.
const std::string& TitleText(const TBaseToldanDataBase& sheet) {
  return sheet.GetTemplateGraphics()->GetText(0)->GetText();
}

// Gives the sheet one wire, so a later wire count of 1 shows that a call neither cleared nor
// doubled the content.
void AddWire(TToldanDataBase& sheet) {
  TWire wire;
  TWireSeg segment;
  segment.SetEndPoint({1000000, 0});
  wire.AppendSegmentCopy(&segment);
  sheet.AddWire(&wire);
}

struct TCall {
  const char* Name;
  std::function<void()> Run;
};

// Every wrapper with targets given, so that each of them loads its library.
std::vector<TCall> EveryWrapper(const std::string& folder, TToldanDataBase& sheet,
                                symvar::TBaseSymvarDataBase& library, TSchiniData& settings,
                                std::vector<TSchComponent*>& components, TBaseSchPlanarSystem& container) {
  // The lambdas capture by reference, so the folder string and the objects passed in must outlive
  // the returned vector. ReadSymvarFile has to stay first, because the missing export check picks
  // out the symbol loader by its position.
  return {
      {"Kelvane.dll", [&] { ReadSymvarFile(folder, "L.Symvar", &library); }},
      {"Kelvane.dll", [&] { ReadToldanFile(&sheet, folder, "S.Toldan"); }},
      {"Kelvane.dll", [&] { ReadTemplateFile(&sheet, folder, "T.Toldot", 1); }},
      {"Kelvane.dll", [&] { LoadPreferencesFile(folder + "P.RIRUde", &settings); }},
      {"Welmar.dll", [&] { WriteToldanFile(folder, "S.Toldan", &sheet); }},
      {"Welmar.dll", [&] { WriteTemplateFile(&sheet, folder, "T.Toldot", 1); }},
      {"Welmar.dll", [&] { WriteSymvarFile(folder, "L.Symvar", &library); }},
      {"Welmar.dll", [&] { SavePreferencesFile(folder + "P.RIRUde", &settings); }},
      {"Partova.dll",
       [&] { ShowBillOfMaterials(nullptr, &components, folder, folder + "S.Toldan", "English", nullptr); }},
      {"Brimlet.dll", [&] { ShowQuickBom(nullptr, &components, folder, "S.Toldan"); }},
      {"Vantrel.dll", [&] { ExportForeignSchematic(folder + "S.Sch", &sheet); }},
      {"Intaker.dll", [&] { ImportForeignSchematic(folder + "S.Sch", nullptr); }},
      {"Draxel.dll", [&] { ImportDxfDrawing(folder + "D.dxf", nullptr, &sheet); }},
      {"Morvane.dll", [&] { ExportDxfDrawing(folder + "D.dxf", 0, &container); }},
  };
}

TEST(PluginBindingTest, AMissingLibraryIsNamedAndAMissingExportIsSilentButForTheSymbolLoader) {
  TTempFolder program, documents;
  fs::create_directories(program.Path + "System");
  TProgramFolder scoped(program.Path);
  TToldanDataBase sheet;
  AddWire(sheet);
  symvar::TBaseSymvarDataBase library;
  TSchiniData settings;
  std::vector<TSchComponent*> components;
  TBaseSchPlanarSystem container;
  const auto calls = EveryWrapper(documents.Path, sheet, library, settings, components, container);

  // First pass: System exists but is empty, so each wrapper must put up exactly one error naming
  // its own library. The box is cleared before each call to keep the count per wrapper, and the
  // ASSERT on the size guards the indexing after it.
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler handler(&boxes);
  for (const TCall& call : calls) {
    boxes.Clear();
    call.Run();
    ASSERT_EQ(boxes.Asked().size(), 1u) << call.Name;
    EXPECT_EQ(boxes.Asked()[0].Text, std::string("Can not find ") + call.Name);
    EXPECT_EQ(boxes.Asked()[0].Icon, platform::MsgIcon::Error);
    EXPECT_EQ(boxes.Asked()[0].Buttons, platform::MsgButtons::OK);
  }

  // Each library present, none with the export looked up.
  for (const char* name : {"Kelvane", "Welmar", "Partova", "Brimlet", "Vantrel", "Intaker", "Draxel", "Morvane"})
    fs::copy_file(SUITE_TEST_PLUGIN, program.Path + "System/" + name + ".so");
  // A missing drawing has a message of its own, as the DXF test further down shows. With this
  // minimal drawing in place, the import has a file to read and silence can be expected of it.
  std::ofstream(documents.Path + "D.dxf") << "0\nEOF\n";
  for (const TCall& call : calls) {
    boxes.Clear();
    call.Run();
    // Compares addresses, which works because the loop variable is a reference into calls; a copy
    // would never match.
    const bool symbolLoader = &call == &calls[0];
    EXPECT_EQ(Texts(boxes), symbolLoader ? std::vector<std::string>{"Can not find original Kelvane.dll"}
                                         : std::vector<std::string>{})
        << call.Name;
  }
  // The failed calls must leave no trace: the wire survives the failed reads, and the failed save
  // neither records a path in the sheet nor creates a file.
  EXPECT_EQ(sheet.GetWireCount(), 1);
  EXPECT_TRUE(sheet.GetFilePath().empty());
  EXPECT_FALSE(fs::exists(documents.Path + "S.Toldan"));

  // Nothing to read into or show: nothing is loaded, so nothing is said.
  boxes.Clear();
  // System is emptied again so that an attempt to load would show up as a "Can not find" message.
  // An empty box therefore means the null target was noticed before loading.
  fs::remove_all(program.Path + "System");
  fs::create_directories(program.Path + "System");
  ReadToldanFile(nullptr, documents.Path, "S.Toldan");
  ReadTemplateFile(nullptr, documents.Path, "T.Toldot", 0);
  WriteToldanFile(documents.Path, "S.Toldan", nullptr);
  WriteTemplateFile(nullptr, documents.Path, "T.Toldot", 1);
  ShowQuickBom(nullptr, nullptr, documents.Path, "S.Toldan");
  ImportDxfDrawing(documents.Path + "D.dxf", nullptr, nullptr);
  LoadPreferencesFile(documents.Path + "P.RIRUde", nullptr);
  SavePreferencesFile(documents.Path + "P.RIRUde", nullptr);
  EXPECT_TRUE(boxes.Asked().empty());
}

TEST(PluginBindingTest, ALibraryInASystemFolderOfTheWorkingFolderIsNeverLoaded) {
  TTempFolder program, working;
  fs::create_directories(program.Path + "System");
  fs::create_directories(working.Path + "System");
  // A real Kelvane library is used here, so the expected message can't be put down to a file that
  // fails to load.
  fs::copy_file(std::string(SUITE_PROGRAM_DIR) + "/System/Kelvane.so", working.Path + "System/Kelvane.so");
  const fs::path before = fs::current_path();
  // The working folder belongs to the whole process, so it is put back before the result is
  // checked and before the temporary folder goes away.
  fs::current_path(working.Path);
  TProgramFolder scoped(program.Path);
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler handler(&boxes);
  TToldanDataBase sheet;
  ReadToldanFile(&sheet, working.Path, "S.Toldan");
  fs::current_path(before);
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{"Can not find Kelvane.dll"});
}

// Handler is declared after Boxes because it takes its address: members are built in this order
// and destroyed in reverse, so the handler goes first.
class PluginBindingSuiteTest : public ::testing::Test {
 protected:
  TProgramFolder Program;
  TTempFolder Documents;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Handler{&Boxes};
};

TEST_F(PluginBindingSuiteTest, ATitleBlockValueIsSavedAsItsPlaceholderAndShownAgain) {
  const std::string& dir = Documents.Path;
  TToldanDataBase sheet;
  AddTitleBlock(sheet);
  AddWire(sheet);
  ASSERT_EQ(TitleText(sheet), "Amplifier");

  WriteToldanFile(dir, "Amp.Toldan", &sheet);
  EXPECT_TRUE(Boxes.Asked().empty());
  EXPECT_EQ(TitleText(sheet), "Amplifier");
  EXPECT_EQ(sheet.GetFilePath(), dir);
  EXPECT_EQ(sheet.GetFileName(), "Amp.Toldan");
  EXPECT_EQ(sheet.GetSaved(), 1);

  // The file itself, read by the loader without the binding, holds the placeholder.
  {
    // The handle stays in scope while the loaded sheet is inspected, since both the function
    // pointer and the sheet come from that library.
    auto kelvane = platform::PluginLibrary::Load("System\\Kelvane.dll");
    ASSERT_TRUE(kelvane);
    auto* load = kelvane->Find<TBaseToldanDataBase*(const char*, const char*)>("LoadToldanInfo");
    ASSERT_NE(load, nullptr);
    const TBaseToldanDataBase* stored = load(dir.c_str(), "Amp.Toldan");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(TitleText(*stored), "=Title");
  }

  // Going through the binding this time, the same file shows "Amplifier" again, so the value is
  // put back on reading.
  TToldanDataBase reread;
  ReadToldanFile(&reread, dir, "Amp.Toldan");
  EXPECT_TRUE(Boxes.Asked().empty());
  EXPECT_EQ(reread.GetWireCount(), 1);
  EXPECT_EQ(TitleText(reread), "Amplifier");
  EXPECT_EQ(reread.GetFileName(), "Amp.Toldan");

  // A save that writes nothing leaves the sheet naming its own file, values shown.
  WriteToldanFile(dir + "missing/", "Other.Toldan", &sheet);
  EXPECT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(sheet.GetFilePath(), dir);
  EXPECT_EQ(sheet.GetFileName(), "Amp.Toldan");
  EXPECT_EQ(sheet.GetSaved(), 1);
  EXPECT_EQ(TitleText(sheet), "Amplifier");
}

TEST_F(PluginBindingSuiteTest, ATemplateReadAloneKeepsTheSheetAndTakesItsGraphicsAndSize) {
  const std::string& dir = Documents.Path;
  // The source and target differ on purpose: the source has a line, size 3 and orientation 1, the
  // target a wire and its own file name. After the read the target must hold all of these.
  TToldanDataBase source;
  TLine frame;
  frame.SetStartPoint({0, 0});
  frame.SetEndPoint({5000000, 0});
  source.GetTemplateGraphics()->AddLine(&frame);
  source.GetOption()->SetStandardSize(3);
  source.GetOption()->SetOrientation(1);
  WriteTemplateFile(&source, dir, "B.Toldot", 1);
  ASSERT_TRUE(fs::exists(dir + "B.Toldot"));

  TToldanDataBase sheet;
  AddWire(sheet);
  sheet.SetFilePath(dir);
  sheet.SetFileName("Own.Toldan");
  ReadTemplateFile(&sheet, dir, "B.Toldot", 1);
  EXPECT_TRUE(Boxes.Asked().empty());
  EXPECT_EQ(sheet.GetWireCount(), 1);
  EXPECT_EQ(sheet.GetFileName(), "Own.Toldan");
  EXPECT_EQ(sheet.GetTemplateGraphics()->GetLineCount(), 1);
  EXPECT_EQ(sheet.GetOption()->GetStandardStyle(), 3);
  EXPECT_EQ(sheet.GetOption()->GetOrientation(), 1);
}

TEST_F(PluginBindingSuiteTest, ADxfDrawingReplacesTheSheetGraphicsAndAnUnreadableOneChangesNothing) {
  const std::string& dir = Documents.Path;
  // DXF is pairs of a group code and a value. This drawing holds one LINE on layer 0 from (0, 0)
  // to (10, 0), hence the line count of 1 expected below.
  std::ofstream(dir + "D.dxf")
      << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n0\nEOF\n";
  TToldanDataBase sheet;
  AddTitleBlock(sheet);
  TText note;
  note.SetText("note");
  sheet.GetSheetGraphics()->AddText(&note);

  // The file does not exist, so the note must still be there after the message.
  ImportDxfDrawing(dir + "None.dxf", nullptr, &sheet);
  EXPECT_EQ(Texts(Boxes), std::vector<std::string>{std::string(kDxfImportOccupied)});
  EXPECT_EQ(sheet.GetSheetGraphics()->GetTextCount(), 1);

  Boxes.Clear();
  ImportDxfDrawing(dir + "D.dxf", nullptr, &sheet);
  EXPECT_TRUE(Boxes.Asked().empty());
  // The note is gone because the drawing replaces the sheet graphics, while the title block text
  // in the template graphics stays.
  EXPECT_EQ(sheet.GetSheetGraphics()->GetTextCount(), 0);
  EXPECT_EQ(sheet.GetSheetGraphics()->GetLineCount(), 1);
  EXPECT_EQ(sheet.GetTemplateGraphics()->GetTextCount(), 1);
}

TEST_F(PluginBindingSuiteTest, SavedPreferencesReadBackAndAMissingFileKeepsTheSettings) {
  const std::string& dir = Documents.Path;
  TSchiniData saved;
  // Flipping the default matters: a load that did nothing would leave the fresh dialog settings at
  // the default and fail the comparison.
  saved.SetDragOrthogonal(!saved.GetDragOrthogonal());
  SavePreferencesFile(dir + "P.RIRUde", &saved);
  ASSERT_TRUE(fs::exists(dir + "P.RIRUde"));

  TSchiniData dialog;
  LoadPreferencesFile(dir + "P.RIRUde", &dialog);
  EXPECT_EQ(dialog.GetDragOrthogonal(), saved.GetDragOrthogonal());
  // The dialog still holds the flipped value from the first load, so falling back to defaults here
  // would be noticed.
  LoadPreferencesFile(dir + "None.RIRUde", &dialog);
  EXPECT_EQ(dialog.GetDragOrthogonal(), saved.GetDragOrthogonal());
  EXPECT_TRUE(Boxes.Asked().empty());
}

TEST_F(PluginBindingSuiteTest, TheForeignOpenWarnsThatItTakesTime) {
  ImportForeignSchematic(Documents.Path + "None.Sch", nullptr);
  // Only the first message is checked, so others may follow it. The ASSERT keeps the indexing from
  // running on an empty list.
  ASSERT_FALSE(Boxes.Asked().empty());
  EXPECT_EQ(Boxes.Asked()[0].Text, kForeignImportWait);
  EXPECT_EQ(Boxes.Asked()[0].Icon, platform::MsgIcon::Information);
}

// The outside libraries' call sites, through a stand-in that writes what it was given.
TEST(PluginBindingOutsideTest, TheOutsideLibrariesGetTheirArguments) {
  TTempFolder program, documents;
  fs::create_directories(program.Path + "System");
  for (const char* name : {"Brimlet", "Vantrel", "Morvane"})
    fs::copy_file(SUITE_TEST_OUTSIDE, program.Path + "System/" + name + ".so");
  TProgramFolder scoped(program.Path);
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler handler(&boxes);
  const std::string& dir = documents.Path;

  TToldanDataBase sheet;
  struct Case {
    const char* File;
    const char* Written;
  };
  // The kind is 1 when the name ends in .sch in any letter case, otherwise 0. "E.Sch.txt" gives 0
  // because only the last extension counts. The final 1 in each line means the sheet pointer
  // arrived non-null.
  for (const Case& c : {Case{"A.Sch", "kind 1 sheet 1\n"}, Case{"B.SCH", "kind 1 sheet 1\n"},
                        Case{"C.sch", "kind 1 sheet 1\n"}, Case{"D.asc", "kind 0 sheet 1\n"},
                        Case{"E.Sch.txt", "kind 0 sheet 1\n"}}) {
    ExportForeignSchematic(dir + c.File, &sheet);
    EXPECT_EQ(ReadFile(dir + c.File), c.Written) << c.File;
  }

  std::vector<TSchComponent*> components(2, nullptr);
  ShowQuickBom(nullptr, &components, dir, "S.Toldan");
  EXPECT_EQ(ReadFile(dir + "S.Toldan.list"), "window 0 components 2\n");

  TBaseSchPlanarSystem container;
  ExportDxfDrawing(dir + "D.dxf", 7, &container);
  EXPECT_EQ(ReadFile(dir + "D.dxf"), "style 7 container 1\n");
  EXPECT_TRUE(boxes.Asked().empty());
  // Opening an output stream does not create folders, so nothing can be written below missing/ and
  // the user must be told once.
  ExportDxfDrawing(dir + "missing/D.dxf", 7, &container);
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{std::string(kDxfExportOccupied)});
}

}  // namespace
}  // namespace schematic::bindingtest
