// The frame's netlist commands: import through the built-in reader and through
// the netlist plug-in (and without it), the footprint reconciliation, the update
// from the installed libraries, the comparison dialog, and the export in both
// forms against hand-written bytes. On the 1,000-part synthetic board: a changed
// board imports its own exported netlist and gets every net back.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/UpdateFromLibDialog.h"
#include "board/editor/dialogs/tests/FootprintLibraryFiles.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/netlist/qt/FrmCompareNetList.h"
#include "board/editor/netlist/tests/NetListFixtures.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/CommandManger.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

// Both English texts are compared whole with what the message box receives, so the bare \r breaks
// and the odd wording are part of what the tests pin down.
const char* const kMatchEnglish =
    "Do you want to try and match the remaining \rcomponents using their designators?\r"
    "Choose Yes to match remaining Components by designator.\rChoose No to leave out the components without a footprint.\r";
const char* const kKeepEnglish =
    "Do you want to remain the Components \rnot being in new New NetList File?\rChoose Yes to Remain.\r"
    "Choose No to Delete.\r";

// A footprint with pads named "1" .. "n", `span` mil apart, in the library; its id.
std::int32_t AddFootprint(TFotrelDatabase& library, const char* name, std::int32_t pads, std::int32_t span = 100) {
  // NewFootprint answers an id, not an object, so the footprint is looked up by that id before it
  // is filled.
  TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  footprint->SetName(name);
  for (std::int32_t i = 0; i < pads; ++i) {
    TPad* pad = footprint->AddNewPad();
    pad->SetDesignator(std::to_string(i + 1));
    pad->SetNumber(i + 1);
    // The pads stand in a row on y = 0, starting at the origin. With a span of 400, two pads land
    // at x = 0 and x = 400 mil.
    pad->SetLocation({i * span * kMil, 0});
  }
  // Comes after the loop, once all pads are in place.
  footprint->UpdateBoundingBox(0);
  return footprint->GetId();
}

// The footprint id must come from the library of the same database. That is why the reconcile test
// fills the netlist's own library separately, although some of the footprint names match the
// board's.
TPCBComponent* AddPart(TBrevanDatabase& db, const std::string& designator, std::int32_t footprint, TPoint at,
                       const std::string& comment = "") {
  TPCBComponent* c = db.AddNewComponent();
  c->GetDesignator().SetText(designator);
  c->GetComment().SetText(comment);
  c->SetFootprintID(footprint);
  c->MoveTo(at);
  c->UpdateOutlines();
  return c;
}

// Answers null when no part has this designator, and the tests use that to check that a part is
// gone. Calls that dereference the result directly need a part known to exist.
TPCBComponent* Part(TBrevanDatabase& db, std::string_view designator) {
  return db.GetComponentSystem().AllComponents()->FindComponentByDesignator(designator);
}

// Every net but "No Net" by name, with its pads as "designator.pad", from the
// pads' own net ids.
std::map<std::string, std::set<std::string>> NetsOfPads(TBrevanDatabase& db) {
  // Sorted maps and sets make two results comparable with == whatever order the board keeps its
  // nets, parts and pads in.
  std::map<std::string, std::set<std::string>> nets;
  const TNetClass& all = *db.GetNetSystem().AllNets();
  const TPCBComponentClass& parts = *db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i) {
    const TPCBComponent* c = parts.GetComponent(i);
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
      const TElecPad* pad = c->GetPad(p);
      // Id 0 is "No Net". Pads there are skipped, so a net without pads does not show up in the
      // result at all.
      if (pad->GetNetID() == 0) continue;
      const TSingleNet* net = all.FindNetByID(pad->GetNetID());
      // An id that no net answers to is collected under a made-up name. A pad left pointing at a
      // removed net then makes the comparison fail instead of crashing the helper.
      nets[net != nullptr ? net->GetName() : "(missing net)"].insert(c->GetDesignator().GetText() + "." +
                                                                     pad->GetPadName());
    }
  }
  return nets;
}

class FrameNetlistTest : public testing::FrameTest {
 protected:
  // One test also calls this by hand, once for each of its rows, to start again from an untouched
  // board.
  void SetUp() override {
    FrameTest::SetUp();
    Frame->SetDocumentReady(1);
  }

  // The small board of the netlist fixtures with X9 (AXIAL0.4) beside it, no nets.
  void BuildSmallBoard() {
    // Axial and Rad keep the ids for the test. X9 is the part the fixture netlist does not list,
    // which gives the keep-or-delete question something to decide about.
    Axial = AddFootprint(Db().GetFootprintLibrary(), "AXIAL0.4", 2, 400);
    Rad = AddFootprint(Db().GetFootprintLibrary(), "RAD0.1", 2, 100);
    AddPart(Db(), "R1", Axial, {5000000, 5000000});
    AddPart(Db(), "C3", Rad, {9000000, 5000000});
    AddPart(Db(), "X9", Axial, {5000000, 9000000});
  }
  // The parts must already be on the board with their footprints set, since each one is looked up
  // and its pad taken without a null check.
  void Net(const char* name, std::initializer_list<std::pair<const char*, const char*>> pads) {
    TSingleNet* net = Db().GetNetSystem().AllNets()->AddNewNet();
    net->SetName(name);
    for (const auto& [part, pad] : pads) net->AddPad(Part(Db(), part)->FindPadByName(pad));
  }
  // Returns the full path, so the result can go straight into the scripted file dialog as the
  // user's choice.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Folder.File(name);
    testing::WriteFileText(path, bytes);
    return path;
  }
  // Something to undo: a designator change recorded as the property edits do.
  void RecordSomething() {
    UndoMarker = true;
    // Parts must have been added before this call, because the component at index 1 is taken from
    // the board.
    TPCBComponent* c = Db().GetComponentSystem().AllComponents()->GetComponent(1);
    Frame->UndoLog->RecordComponentChange(c, 1);
    // A failed ASSERT leaves only this helper, and the calling test runs on. The check matters
    // because later expectations that nothing can be undone prove something only if there was a
    // step to lose.
    ASSERT_TRUE(Frame->UndoLog->GetCanUndo());
  }

  platform::ScriptedMessageBox Boxes;
  // Holds a pointer to the script declared just above it. Members are destroyed in reverse order,
  // so the handler goes before the script it points to; the file dialog pair below follows the
  // same order.
  platform::ScopedMessageBoxHandler BoxScope{&Boxes};
  platform::ScriptedFileDialog Dialogs;
  platform::ScopedFileDialogHandler DialogScope{&Dialogs};
  std::int32_t Axial = 0;
  std::int32_t Rad = 0;
  bool UndoMarker = false;
};

TEST_F(FrameNetlistTest, ImportAsksBothQuestionsMergesAndKeepsOrDropsTheMissingComponents) {
  const struct {
    MsgResult keep;
    bool x9Stays;
  } rows[] = {{MsgResult::Yes, true}, {MsgResult::No, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.x9Stays ? "keep" : "delete");
    // The first row has already merged the netlist, so the second needs a new board. The frame is
    // released before the settings, then SetUp is run again by hand.
    Frame.reset();
    Settings.reset();
    SetUp();
    BuildSmallBoard();
    RecordSomething();
    Boxes.Clear();
    // Answers are used in the order the questions come: the first is for matching by designator,
    // the second for keeping the parts missing from the netlist.
    Boxes.Push(MsgResult::No);  // no matching by designator
    Boxes.Push(row.keep);
    Dialogs.Push(Write("small.net", testing::kSmallBoardText));
    Frame->ImportNetlistFile(-1);

    ASSERT_EQ(Boxes.Asked().size(), 2u);
    EXPECT_EQ(Boxes.Asked()[0], (platform::MessageRequest{kMatchEnglish, "Confirm", platform::MsgIcon::Question,
                                                          platform::MsgButtons::YesNo}));
    EXPECT_EQ(Boxes.Asked()[1].Text, kKeepEnglish);
    EXPECT_EQ(Boxes.Asked()[1].Buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(NetsOfPads(Db()), (std::map<std::string, std::set<std::string>>{{"GND", {"R1.2", "C3.1"}}}))
        << "VCC holds one pad and leaves the board";
    EXPECT_EQ(Part(Db(), "X9") != nullptr, row.x9Stays);
    ASSERT_NE(Part(Db(), "C3"), nullptr);
    // C3 was built with an empty comment, so this text can only have come from the netlist. It
    // also shows that a non-ASCII character survives the reading.
    EXPECT_EQ(Part(Db(), "C3")->GetComment().GetText(), "中");
    // RecordSomething left a step that could be undone, so false here means the import itself
    // emptied the history.
    EXPECT_FALSE(Frame->UndoLog->GetCanUndo());
  }
}

TEST_F(FrameNetlistTest, QuestionsFollowTheInterfaceLanguage) {
  const struct {
    const char* language;
    const char* match;
    const char* keep;
  } rows[] = {
      {"SimpleChinese",
       "你要根据元器件标号尝试匹配多余的\r找不到PCB封装的元器件吗？\r选择Yes就是根据元器件标号尝试匹配。\r"
       "选择No就是放弃没有PCB封装的元器件。\r",
       "你要保留新导入的网络表中没有的元器件吗？\r\r选择Yes就是保留。\r选择No就是删除。\r"},
      {"TraditionalChinese",
       "你要根據元器件標號嘗試匹配多余的\r找不到PCB封裝的元器件嗎？\r選擇Yes就是根據元器件標號嘗試匹配。\r"
       "選擇No就是放棄沒有PCB封裝的元器件。\r",
       "你要保留新導入的網絡表中沒有的元器件嗎？\r\r選擇Yes就是保留。\r選擇No就是刪除。\r"},
      {"English", kMatchEnglish, kKeepEnglish},
  };
  // Built once for all languages: each round imports into the board as the round before left it.
  // Only the wording is checked, so no answers are queued.
  BuildSmallBoard();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.language);
    Settings->SetLanguageName(row.language);
    Boxes.Clear();
    Dialogs.Push(Write("small.net", testing::kSmallBoardText));
    Frame->ImportNetlistFile(-1);
    ASSERT_EQ(Boxes.Asked().size(), 2u);
    EXPECT_EQ(Boxes.Asked()[0].Text, row.match);
    EXPECT_EQ(Boxes.Asked()[1].Text, row.keep);
  }
  // The built-in import of the net command asks the English match question
  // whatever the language; the keep question follows the language.
  Settings->SetLanguageName("SimpleChinese");
  Boxes.Clear();
  Dialogs.Push(Write("small.net", testing::kSmallBoardText));
  Frame->RunNetCommand(4, -1);
  ASSERT_EQ(Boxes.Asked().size(), 2u);
  EXPECT_EQ(Boxes.Asked()[0].Text, kMatchEnglish);
  // rows[0] is the Simplified Chinese row, the language set just before this import. The two
  // questions of a single command therefore come in different languages.
  EXPECT_EQ(Boxes.Asked()[1].Text, rows[0].keep);
}

TEST_F(FrameNetlistTest, NetCommandImportsThroughThePluginAndDoesNothingWithoutIt) {
  BuildSmallBoard();
  // The footprints come from an installed library: the plug-in import does not
  // search the board's own.
  TEFotrelStack& installed = Settings->GetLibraryStack();
  Boxes.Push(MsgResult::OK);  // the installed entry's file does not exist
  installed.AddFile(Folder.Folder(), "Parts.Fotrel");
  // The entry has no file behind it, so its library is filled in memory with the two footprints
  // the netlist names.
  TFotrelDatabase& library = installed.GetLib(0)->GetFootprintLibrary();
  AddFootprint(library, "AXIAL0.4", 2, 400);
  AddFootprint(library, "RAD0.1", 2, 100);
  RecordSomething();
  // Cleared so that the value of 1 checked below can only come from the net command.
  Db().SetModified(0);

  // Without the plug-in: no question, no dialog, the board and its history stay.
  {
    // Points the program folder at a subfolder the test never creates, so no plug-in can be found
    // there.
    platform::SetProgramFolder(Folder.File("no-plugins") + "/");
    Boxes.Clear();
    Frame->RunNetCommand(6, -1);
    EXPECT_TRUE(Boxes.Asked().empty());
    EXPECT_TRUE(Dialogs.Asked().empty());
    EXPECT_TRUE(NetsOfPads(Db()).empty());
    EXPECT_TRUE(Frame->UndoLog->GetCanUndo());
    EXPECT_EQ(Db().GetModified(), 1) << "the net command marks the document in every case";
    // The program folder is not part of the fixture, so it must be put back for the imports below
    // and for later tests. The checks in this block are EXPECT rather than ASSERT, so a failure
    // still reaches this line.
    platform::SetProgramFolder(SUITE_PROGRAM_DIR "/");
  }

  // The reader cancelled: nothing merged, the history stays.
  Boxes.Clear();
  Dialogs.Push(std::nullopt);
  Frame->RunNetCommand(6, -1);
  // The match question is asked even though the file dialog ends in a cancel, but the question
  // about keeping parts is not reached, so the count stays at one.
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text, kMatchEnglish);
  EXPECT_EQ(Dialogs.Asked().size(), 1u);
  EXPECT_TRUE(NetsOfPads(Db()).empty());
  EXPECT_TRUE(Frame->UndoLog->GetCanUndo());

  Boxes.Clear();
  Boxes.Push(MsgResult::No);
  Boxes.Push(MsgResult::Yes);
  // The same small board in its binary form this time; the nets expected below are the same as for
  // the text form.
  Dialogs.Push(Write("small.net", testing::kSmallBoardBinary));
  Frame->RunNetCommand(6, -1);
  ASSERT_EQ(Boxes.Asked().size(), 2u) << Boxes.Asked().back().Text << " " << Dialogs.Opened().size();
  EXPECT_EQ(Boxes.Asked()[1].Text, kKeepEnglish);
  EXPECT_EQ(NetsOfPads(Db()), (std::map<std::string, std::set<std::string>>{{"GND", {"R1.2", "C3.1"}}}));
  EXPECT_NE(Part(Db(), "X9"), nullptr);
  // The step recorded at the start survived both the run without the plug-in and the cancelled
  // one, so it was this successful import that cleared it.
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo());

  // Kinds that only refresh: nothing asked.
  Boxes.Clear();
  // Kinds 4 and 6 are left out because they are the two imports, which do ask.
  for (std::uint8_t kind : {0, 1, 2, 3, 5}) Frame->RunNetCommand(kind, -1);
  EXPECT_TRUE(Boxes.Asked().empty());
}

TEST_F(FrameNetlistTest, LibraryListPutsTheCurrentFootprintLibraryFirst) {
  TEFotrelStack& installed = Settings->GetLibraryStack();
  for (const char* name : {"A.Fotrel", "B.Symvar", "C.FOTREL", "D.Fotrel"}) {
    // None of the four files exists, and each AddFile reports that in a message box, so one OK is
    // queued for each.
    Boxes.Push(MsgResult::OK);
    installed.AddFile(Folder.Folder(), name);
  }
  // Numbers start at 1 in the order of adding: A is 1, B is 2, C is 3 and D is 4. GetLib, used
  // elsewhere, counts from 0.
  auto lib = [&](std::int32_t number) { return &installed.FindLibByNumber(number)->GetFootprintLibrary(); };
  using TList = std::vector<TFotrelDatabase*>;
  // Library 3 is current, so it moves to the front and the rest keep their order: 3, 1, 4. B is
  // missing as a symbol library, while C counts despite its upper-case extension.
  EXPECT_EQ(Frame->NetlistLibraries(false, 3), (TList{lib(3), lib(1), lib(4)}));
  EXPECT_EQ(Frame->NetlistLibraries(false, 2), (TList{lib(1), lib(3), lib(4)})) << "not a footprint library";
  // With -1 there is no current library, so the footprint libraries come in plain number order.
  EXPECT_EQ(Frame->NetlistLibraries(false, -1), (TList{lib(1), lib(3), lib(4)}));
  AddFootprint(Db().GetFootprintLibrary(), "OWN", 1);
  // With true the board's own library precedes even the current one: own, then 4, then 1 and 3.
  EXPECT_EQ(Frame->NetlistLibraries(true, 4), (TList{&Db().GetFootprintLibrary(), lib(4), lib(1), lib(3)}));
}

TEST_F(FrameNetlistTest, ReconcileSwapsFootprintsOfEqualPadCountAndRenamesLostDesignators) {
  const std::int32_t axial = AddFootprint(Db().GetFootprintLibrary(), "AXIAL0.4", 2, 400);
  const std::int32_t dip = AddFootprint(Db().GetFootprintLibrary(), "DIP8", 8);
  AddPart(Db(), "R1", axial, {5000000, 5000000});
  AddPart(Db(), "U1", dip, {5000000, 9000000});
  TPCBComponent* r7 = AddPart(Db(), "R7", axial, {9000000, 9000000});
  // The text is moved to a place of its own, so that the check after the renaming can tell whether
  // the designator stayed where the user put it.
  r7->GetDesignator().SetLocation({9100000, 9200000});
  const TPoint r7Text = r7->GetDesignator().GetLocation();

  // The netlist: R1 on RAD0.1 (two pads), U1 on SO14 (fourteen), R8 on AXIAL0.4
  // (no board part of that name) and C5 on RAD0.1 (none either).
  TBrevanDatabase netlist;
  const std::int32_t rad = AddFootprint(netlist.GetFootprintLibrary(), "RAD0.1", 2);
  const std::int32_t so = AddFootprint(netlist.GetFootprintLibrary(), "SO14", 14);
  // Spelt in lower case on purpose, like "r1" below: both must still match the board's upper-case
  // names.
  const std::int32_t nAxial = AddFootprint(netlist.GetFootprintLibrary(), "axial0.4", 2);
  AddPart(netlist, "r1", rad, {0, 0});
  AddPart(netlist, "U1", so, {0, 0});
  AddPart(netlist, "R8", nAxial, {0, 0});
  AddPart(netlist, "C5", rad, {0, 0});
  RecordSomething();

  // R7 is not in the netlist and R8 is not on the board, but both use the same footprint, so R7
  // takes the name R8. R1 has two pads on either footprint and is swapped; U1 has 8 against 14 and
  // is not.
  Frame->ReconcileNetlistComponents(&netlist);
  EXPECT_EQ(Part(Db(), "R1")->GetFootprintName(), "RAD0.1");
  EXPECT_EQ(Part(Db(), "U1")->GetFootprintName(), "DIP8") << "different pad counts";
  EXPECT_EQ(Part(Db(), "R7"), nullptr);
  // Compares pointers: the part must be the same object under a new name, not a new part put in
  // its place.
  ASSERT_EQ(Part(Db(), "R8"), r7);
  EXPECT_EQ(r7->GetDesignator().GetLocation(), r7Text);
  EXPECT_EQ(r7->GetFootprintName(), "AXIAL0.4");
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo());

  // A netlist whose class holds only its placeholder replaces nothing.
  TBrevanDatabase empty;
  Frame->ReconcileNetlistComponents(&empty);
  EXPECT_EQ(Part(Db(), "R1")->GetFootprintName(), "RAD0.1");
}

TEST_F(FrameNetlistTest, UpdateFromLibrariesHandsTheFootprintLibrariesToTheDialogAndClearsUndo) {
  // Two pads here against one in the library file of the same name, so a pad count of 1 later
  // proves that the footprint was replaced.
  const std::int32_t r0805 = AddFootprint(Db().GetFootprintLibrary(), "R0805", 2);
  AddPart(Db(), "R1", r0805, {5000000, 5000000});
  AddPart(Db(), "R2", r0805, {5000000, 8000000});
  // One-pad "R0805" in a footprint library; a symbol library is left out.
  testing::WriteLibrary(fs::path(Folder.File("Parts.Fotrel")), {"R0805"});
  testing::WriteLibrary(fs::path(Folder.File("Sym.Symvar")), {"R0805"});
  TEFotrelStack& installed = Settings->GetLibraryStack();
  installed.AddFile(Folder.Folder(), "Sym.Symvar");
  installed.AddFile(Folder.Folder(), "Parts.Fotrel");
  RecordSomething();

  std::size_t libraries = 0;
  // Stands in for showing the dialog: it works the real controls and returns the result the frame
  // would get from a user. The cast to a reference throws if the frame opens some other dialog.
  Frame->ExecDialog = [&](QDialog& dialog) {
    auto& update = dynamic_cast<TUpdateFromLibDlg&>(dialog);
    EXPECT_EQ(update.windowTitle(), "Update from libraries");
    libraries = update.Installed.size();
    update.SelectAll(true);
    update.OkButton->click();
    return update.result();
  };
  Frame->UpdateFromLibraries();
  EXPECT_EQ(libraries, 1u);
  EXPECT_EQ(Part(Db(), "R1")->GetPadCount(), 1);
  EXPECT_EQ(Part(Db(), "R2")->GetPadCount(), 1);
  EXPECT_FALSE(Frame->UndoLog->GetCanUndo());
  // With the history empty, Undo must leave the board alone; had a step survived, it could bring
  // the old footprints back.
  Frame->Undo();
  EXPECT_EQ(Part(Db(), "R1")->GetPadCount(), 1);
}

TEST_F(FrameNetlistTest, CompareWritesTheReportOfTwoNetlistsAndOpensIt) {
  const std::string first = Write("a.net", testing::kSmallBoardText);
  // The second netlist is the first plus one net, SPARE, on a single pad. That is the only
  // difference, so its name must appear in the report.
  const std::string second = Write("b.net", testing::kSmallBoardText + "(\r\nSPARE\r\nR1-1\r\n)\r\n");
  bool compared = false;
  Frame->ExecDialog = [&](QDialog& dialog) {
    auto& compare = dynamic_cast<TFrmCompareNetList&>(dialog);
    EXPECT_EQ(compare.windowTitle(), "CompareNetList");
    compare.findChild<QLineEdit*>("FirstPath")->setText(QString::fromStdString(first));
    compare.findChild<QLineEdit*>("SecondPath")->setText(QString::fromStdString(second));
    compare.findChild<QPushButton*>("OkButton")->click();
    // Read inside the hook, while the dialog is at hand; the flag carries the outcome out to the
    // test.
    compared = compare.HasCompared() && compare.LastResult() == TCompareResult::Differ;
    return compare.result();
  };
  Frame->CompareNetlist();
  EXPECT_TRUE(compared);
  // The report's path is derived from the first netlist's path, so the order of the two fields
  // matters.
  const std::string report = CompareReportPath(first);
  ASSERT_EQ(Dialogs.Opened(), std::vector<std::string>{report});
  const std::string text = testing::FileText(report);
  EXPECT_NE(text.find("SPARE"), std::string::npos) << text;
}

TEST_F(FrameNetlistTest, ExportWritesEitherFormAndOpensOnlyTheText) {
  Axial = AddFootprint(Db().GetFootprintLibrary(), "AXIAL0.4", 2, 400);
  Rad = AddFootprint(Db().GetFootprintLibrary(), "RAD0.1", 2, 100);
  AddPart(Db(), "R1", Axial, {5000000, 5000000}, "10K");
  AddPart(Db(), "C3", Rad, {9000000, 5000000}, "1N");
  Net("GND", {{"R1", "2"}, {"C3", "1"}});
  Net("VCC", {{"R1", "1"}});
  Db().SetDocumentFolder(Folder.Folder());
  // The save dialog below must propose "board", the document name without its extension.
  Db().SetDocumentName("board.Brevan");

  using namespace std::string_literals;
  const std::string text =
      "[\r\nR1\r\nAXIAL0.4\r\n10K\r\n\r\n\r\n\r\n]\r\n"
      "[\r\nC3\r\nRAD0.1\r\n1N\r\n\r\n\r\n\r\n]\r\n"
      "(\r\nGND\r\nR1-2\r\nC3-1\r\n)\r\n"
      "(\r\nVCC\r\nR1-1\r\n)\r\n";
  // The s suffix is needed because the data holds zero bytes, at which a plain C string would end.
  // Parts come in the order they were added, but the nets come reversed, VCC before GND, unlike in
  // the text form.
  const std::string binary =
      "*Tarnevo Netlist File 1.0#\n"s
      "\xDE"s
      "\xE0" "\x15\0\0\0"s "\x11\0\0\0"s "*R1/10K$AXIAL0.4#" "\xE1"s
      "\xE0" "\x12\0\0\0"s "\x0E\0\0\0"s "*C3/1N$RAD0.1#" "\xE1"s
      "\xDF"s
      "\xE2"s
      "\xE4" "\x0E\0\0\0"s "\x0A\0\0\0"s "*VCC/R1.1#" "\xE5"s
      "\xE4" "\x13\0\0\0"s "\x0F\0\0\0"s "*GND/R1.2@C3.1#" "\xE5"s
      "\xE3"s;

  // The second value is the chosen filter, counted from 1 in the order of the filter string: 1
  // gives the text form and 2 the binary. Both end in .net, so the extension cannot decide.
  Dialogs.PushSave(platform::SaveFileAnswer{Folder.File("text.net"), 1});
  Frame->ExportNetlist();
  ASSERT_EQ(Dialogs.SaveAsked().size(), 1u);
  EXPECT_EQ(Dialogs.SaveAsked()[0].Filter, "NetList Ascii File(*.net)|*.net|NetList Binary File(*.net)|*.net");
  EXPECT_EQ(Dialogs.SaveAsked()[0].FileName, "board");
  EXPECT_EQ(testing::FileText(Folder.File("text.net")), text);
  EXPECT_EQ(Dialogs.Opened(), std::vector<std::string>{Folder.File("text.net")});

  Dialogs.PushSave(platform::SaveFileAnswer{Folder.File("binary.net"), 2});
  Frame->ExportNetlist();
  EXPECT_EQ(testing::FileText(Folder.File("binary.net")), binary);
  // Still the one entry from the text export, so the binary file was written but not opened.
  EXPECT_EQ(Dialogs.Opened().size(), 1u);

  // A cancelled dialog writes nothing.
  Frame->ExportNetlist();
  // The third request shows that the dialog did appear and that the export stopped there, not
  // earlier.
  EXPECT_EQ(Dialogs.SaveAsked().size(), 3u);
  EXPECT_EQ(Dialogs.Opened().size(), 1u);
}

TEST_F(FrameNetlistTest, CopperNetlistExportFreesItsNetsOnEveryPath) {
  BuildSmallBoard();
  // A cancelled dialog writes nothing, and no pad keeps a derived net.
  Frame->ExportCopperNetlist();
  ASSERT_EQ(Dialogs.SaveAsked().size(), 1u);
  EXPECT_EQ(Dialogs.SaveAsked()[0].Filter, "NetList Ascii File(*.net)|*.net|NetList Binary File(*.net)|*.net");
  EXPECT_TRUE(Dialogs.Opened().empty());
  // The small board is built without nets, so every pad starts at id 0, and any other value here
  // would be left over from the export.
  for (std::int32_t i = 0; i < Db().GetComponentSystem().AllComponents()->GetComponentCount(); ++i) {
    const TPCBComponent* c = Db().GetComponentSystem().AllComponents()->GetComponent(i);
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) EXPECT_EQ(c->GetPad(p)->GetNetID(), 0);
  }
}

// The 1,000-part synthetic board: its netlist exported, then the board changed
// (some nets' pads put back on "No Net", some parts renamed) and the exported
// netlist imported again. Every net of the description comes back with the same
// pads, checked from the description itself.
TEST(FrameNetlistSynthBoard, ImportOfTheExportedNetlistRestoresEveryNet) {
  // The plain TEST has no fixture behind it, so the synthetic frame, the scripts and their
  // handlers are all local here.
  testing::TSynthFrame synth;
  std::string error;
  ASSERT_TRUE(synth.Open(error)) << error;
  TImgBrevanFrame& frame = *synth.Frame;
  const bench::TSynthDescription& d = synth.Description;
  const testing::TTempFolder& folder = synth.Folder;
  TBrevanDatabase& db = *frame.GetDatabase();

  // What the description says, net by net.
  std::map<std::string, std::set<std::string>> expected;
  for (const bench::TSynthPin& pin : d.Pins) expected[pin.Net].insert(pin.Ref + "." + pin.Pin);
  const std::map<std::string, std::set<std::string>> before = NetsOfPads(db);
  // These two loops name each net that differs, since a failed comparison of two maps this large
  // would be hard to read. The ASSERT after them stops the test if the starting board is already
  // wrong.
  for (const auto& [name, pads] : before)
    if (expected.count(name) == 0 || expected[name] != pads) ADD_FAILURE() << "extra " << name << " " << pads.size();
  for (const auto& [name, pads] : expected)
    if (before.count(name) == 0) ADD_FAILURE() << "missing " << name << " " << pads.size();
  ASSERT_EQ(before, expected);

  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler boxScope(&boxes);
  platform::ScriptedFileDialog dialogs;
  platform::ScopedFileDialogHandler dialogScope(&dialogs);
  const std::string path = folder.File("synth.net");
  dialogs.PushSave(platform::SaveFileAnswer{path, 1});
  frame.ExportNetlist();
  ASSERT_TRUE(fs::exists(path));

  // Every fifth net loses its pads; every seventh part takes another designator.
  TNetClass& nets = *db.GetNetSystem().AllNets();
  TSingleNet* noNet = nets.FindNetByID(0);
  std::int32_t emptied = 0;
  for (std::int32_t i = 1; i < nets.GetNetCount(); i += 5, ++emptied) {
    TSingleNet* net = nets.GetNet(i);
    // Takes pads from the end until none is left; the loop ends because each removal shortens the
    // list. The net's tracks go too, but only pads are compared afterwards.
    while (net->GetPadCount() > 0) {
      TElecPad* pad = net->GetPad(net->GetPadCount() - 1);
      net->RemovePadAndTracks(pad);
      // Gives the pad the id of "No Net", so NetsOfPads passes over it and the emptied net
      // disappears from the result.
      noNet->AddPad(pad);
    }
  }
  TPCBComponentClass& parts = *db.GetComponentSystem().AllComponents();
  std::int32_t renamed = 0;
  // The index keeps the new names distinct: ZZ1, ZZ8, ZZ15 and so on.
  for (std::int32_t i = 1; i < parts.GetComponentCount(); i += 7, ++renamed)
    parts.GetComponent(i)->GetDesignator().SetText("ZZ" + std::to_string(i));
  // Guards against a test that passes because hardly anything was changed.
  ASSERT_GT(emptied, 10);
  ASSERT_GT(renamed, 10);
  ASSERT_NE(NetsOfPads(db), expected);
  const std::int32_t partCount = parts.GetComponentCount();

  boxes.Push(MsgResult::No);
  // No to keeping: a ZZ part that took back no lost designator is not in the netlist and would be
  // deleted.
  boxes.Push(MsgResult::No);
  dialogs.Push(path);
  frame.ImportNetlistFile(-1);
  EXPECT_EQ(boxes.Asked().size(), 2u);
  EXPECT_EQ(parts.GetComponentCount(), partCount) << "every renamed part took a lost designator back";
  const std::map<std::string, std::set<std::string>> after = NetsOfPads(db);
  std::int32_t wrong = 0;
  // Pads are compared by designator and pad name, so a renamed part may take over another part's
  // lost name without failing the check.
  for (const auto& [name, pads] : expected) {
    auto found = after.find(name);
    if (found == after.end() || found->second != pads) {
      // Prints at most five nets, while the counter still covers all of them.
      if (++wrong <= 5) ADD_FAILURE() << "net " << name << " differs";
    }
  }
  EXPECT_EQ(wrong, 0);
  // The loop finds nets that are missing or wrong; equal sizes then rule out extra ones.
  EXPECT_EQ(after.size(), expected.size());
}

}  // namespace
}  // namespace board
