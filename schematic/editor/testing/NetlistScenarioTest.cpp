// What the schematic editor hands on to the board, made as a user makes it: a
// design drawn through the window's menus and mouse, saved, reopened, compiled
// and written as a netlist through Design > NetList. Each netlist is read back
// by the board editor's netlist reader and compared with the nets the test
// expects from the drawing, worked out by the test itself.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/NetListRecords.h"
#include "board/editor/netlist/TextNetList.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/AnnotateDialogs.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/ErrorInfo.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace netlist_scenario {

constexpr std::int32_t M = 1000000;

TPoint P(double x, double y) { return {static_cast<std::int32_t>(x * M), static_cast<std::int32_t>(y * M)}; }

struct TPinAt {
  const char* Number;
  TPoint End;               // the electrical end, on the sheet
  std::int32_t Orientation;  // 0: the pin runs right from its end, 180: left
};

// A component of one part made of its pins alone, each one pin length long.
void AddPart(TBaseToldanDataBase& sheet, const char* designator, const std::vector<TPinAt>& pins) {
  TSchComponent component;
  TPart part;
  for (const TPinAt& each : pins) {
    TPin pin;
    pin.GetDesignatorText().SetText(each.Number);
    pin.SetLocation(each.End);
    pin.SetOrientation(each.Orientation);
    pin.SetLength(M);
    part.AddCopyPin(&pin);
  }
  component.AddPartCopy(&part);
  component.SetPartCount(1);
  component.SetCurrentPart(1);
  component.SetLibraryRef("PART");
  component.GetDesignatorText().SetText(designator);
  sheet.AddComponent(&component);
}

void AddWire(TBaseToldanDataBase& sheet, std::vector<TPoint> points) {
  TWire wire;
  for (std::size_t i = 1; i < points.size(); ++i) {
    TWireSeg segment;
    segment.SetStartPoint(points[i - 1]);
    segment.SetEndPoint(points[i]);
    wire.AppendSegmentCopy(&segment);
  }
  sheet.AddWire(&wire);
}

void AddPort(TBaseToldanDataBase& sheet, const char* name, std::uint8_t io, TPoint at, TPoint end) {
  TPort port;
  port.GetNameText().SetText(name);
  port.SetIOType(io);
  port.SetLocation(at);
  port.SetEndPoint(end);
  sheet.AddPort(&port);
}

QTreeWidgetItem* TreeItem(const QTreeWidget& tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// A document of the project tree opened by a double click on its node, as the
// window system delivers it.
void OpenFromTree(TfrmMain& form, const char* name) {
  QTreeWidget& tree = *form.ProjectTreeView;
  QTreeWidgetItem* node = TreeItem(tree, name);
  ASSERT_NE(node, nullptr) << name;
  const QPoint at = tree.visualItemRect(node).center();
  QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
  TScenario::ProcessEvents();
}

// Place > Wire from one point to another: two clicks, a right click ends the
// wire and a second one the tool.
void DrawWire(TScenario& s, TPoint from, TPoint to) {
    ASSERT_TRUE(s.Trigger("Place", "Wire"));
    s.MoveTo(from);
    s.Click(from);
    s.MoveTo(to);
    s.Click(to);
    s.RightClick(to);
    s.RightClick(to);
    ASSERT_EQ(s.Frame().ToolMode, 0);
}

// The nets of a netlist that hold pins, each as the set of its pin texts.
using TNetSets = std::set<std::set<std::string>>;
TNetSets NetsOf(const board::TNetListContents& contents) {
  TNetSets nets;
  for (const board::TNetListReadNet& net : contents.Nets)
    if (!net.PinTexts.empty()) nets.insert(std::set<std::string>(net.PinTexts.begin(), net.PinTexts.end()));
  return nets;
}

// Every pin text of a netlist, once.
std::set<std::string> PinsOf(const board::TNetListContents& contents) {
  std::set<std::string> pins;
  for (const board::TNetListReadNet& net : contents.Nets) pins.insert(net.PinTexts.begin(), net.PinTexts.end());
  return pins;
}

void ExpectSheetClean(const TToldanDataBase& sheet) {
  const TSheetReport report = CheckSheet(sheet);
  EXPECT_TRUE(report.Clean()) << sheet.GetFileName() << "\n" << report.Text();
}

// The project Design.PCF of two documents. Child.Toldan: R1 between the ports IN
// and OUT, R2 between OUT and D0, each pin on its port by a wire. Top.Toldan: U1
// with its pins 1 and 2 ending at (12, 12) and (12, 11.2), U2 with its pin 1
// ending at (30, 12), and two far wires that the fit takes in. The user places
// the sheet symbol made from Child.Toldan with its top-left corner at
// (16, 12.8): IN then stands at (16, 12), D0 at (16, 11.2) and OUT at (26, 12),
// and draws the three wires from the pins to the entries.
TEST(NetlistScenario, NetsJoinAcrossASheetSymbolMadeInTheWindowAfterTheProjectIsReopened) {
  TScenario s("");
  TfrmMain& form = s.Form();
  const std::string folder = s.ProgramFolder() + "sheets/";
  std::filesystem::create_directories(folder);
  {
    TBaseToldanDataBase child;
    child.GetOption()->SetOrientation(0);
    AddPart(child, "R1", {{"1", P(10, 20), 0}, {"2", P(16, 20), 180}});
    AddPart(child, "R2", {{"1", P(22, 14), 0}, {"2", P(28, 14), 180}});
    AddPort(child, "IN", 2, P(4, 20), P(0, 20));
    AddPort(child, "OUT", 1, P(22, 24), P(26, 24));
    AddPort(child, "D0", 3, P(34, 14), P(38, 14));
    AddWire(child, {P(4, 20), P(10, 20)});
    AddWire(child, {P(16, 20), P(22, 20)});
    AddWire(child, {P(22, 24), P(22, 20), P(22, 14)});
    AddWire(child, {P(28, 14), P(34, 14)});
    ASSERT_TRUE(SaveSheetFile(child, folder, "Child.Toldan"));
    TBaseToldanDataBase top;
    top.GetOption()->SetOrientation(0);
    AddPart(top, "U1", {{"1", P(12, 12), 180}, {"2", P(12, 11.2), 180}});
    AddPart(top, "U2", {{"1", P(30, 12), 0}});
    AddWire(top, {P(0, 4), P(1, 4)});
    AddWire(top, {P(34, 22), P(35, 22)});
    ASSERT_TRUE(SaveSheetFile(top, folder, "Top.Toldan"));
    TSchProject project;
    for (const char* name : {"Top.Toldan", "Child.Toldan"}) {
      auto entry = std::make_unique<TToldanCon>();
      entry->SetName(name);
      entry->SetFolder(folder);
      project.AddEntry(std::move(entry));
    }
    ASSERT_TRUE(project.WriteProjectFile(folder, "Design.PCF"));
  }
  // The compile writes its report in the working folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);

  s.Files().Push(folder + "Design.PCF");
  ASSERT_TRUE(s.Trigger("File/Project", "Open"));
  OpenFromTree(form, "Top.Toldan");
  ASSERT_EQ(s.Sheet().GetFileName(), "Top.Toldan");
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  const TSchPCBView& view = s.Frame().GetView();
  ASSERT_LT(view.ToWorldX(1) - view.ToWorldX(0), 100000.0);

  // Design > Create Sheet Symbol from sheet, Child.Toldan chosen in the list.
  {
    TModalAnswer answer([](QDialog& dialog) {
      auto* list = dialog.findChild<QTreeWidget*>("ChooseListView");
      QTreeWidgetItem* row = list != nullptr ? TreeItem(*list, "Child.Toldan") : nullptr;
      if (row == nullptr) {
        dialog.reject();
        return;
      }
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
      QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    ASSERT_TRUE(s.Trigger("Design", "Create Sheet Symbol from sheet"));
    EXPECT_EQ(answer.Titles.size(), 1);
  }
  ASSERT_EQ(s.Frame().ToolMode, 49);
  s.MoveTo(P(18, 14));
  s.MoveTo(P(16, 12.8));
  s.Click(P(16, 12.8));
  ASSERT_EQ(s.Sheet().GetSheetSymbolCount(), 1);
  const TSheetSymbol& symbol = *s.Sheet().GetSheetSymbol(0);
  std::vector<std::pair<std::string, TPoint>> entries;
  for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e)
    entries.emplace_back(symbol.GetEntry(e)->GetNameText().GetText(), symbol.GetEntry(e)->GetLocation());
  ASSERT_EQ(entries, (std::vector<std::pair<std::string, TPoint>>{
                         {"IN", P(16, 12)}, {"OUT", P(26, 12)}, {"D0", P(16, 11.2)}}));

  // The wires, each from a pin to an entry.
  for (const auto& [from, to] : {std::pair{P(12, 12), P(16, 12)}, std::pair{P(12, 11.2), P(16, 11.2)},
                                 std::pair{P(26, 12), P(30, 12)}})
    ASSERT_NO_FATAL_FAILURE(DrawWire(s, from, to));
  ASSERT_EQ(s.Sheet().GetWireCount(), 5);
  ExpectSheetClean(s.Sheet());
  ASSERT_TRUE(s.Trigger("File", "Save"));
  ASSERT_EQ(s.Sheet().GetModified(), 0);

  // Closed and opened again: the sheet file keeps no entry's owner. The window
  // closes without a question: its document is saved already.
  ASSERT_TRUE(s.Trigger("File/Project", "Close"));
  ASSERT_EQ(form.DocumentCount(), 0);
  s.Files().Push(folder + "Design.PCF");
  ASSERT_TRUE(s.Trigger("File/Project", "Open"));
  OpenFromTree(form, "Top.Toldan");
  ASSERT_EQ(s.Sheet().GetFileName(), "Top.Toldan");
  ASSERT_EQ(s.Sheet().GetSheetSymbolCount(), 1);

  // Design > NetList for Project, without sheet paths, as a text netlist.
  const std::string netlist = folder + "Design.Net";
  s.Boxes().Push(platform::MsgResult::No);
  s.Files().PushSave(platform::SaveFileAnswer{netlist, 2});
  ASSERT_TRUE(s.Trigger("Design", "NetList for Project"));
  board::TNetListContents contents;
  std::string detail;
  ASSERT_TRUE(board::ReadProtelNetListFile(netlist, contents, &detail)) << detail;
  // Each port of the child and the entry of that name on the symbol are one
  // net: IN joins U1-1 to R1-1, OUT R1-2 and R2-1 to U2-1, D0 R2-2 to U1-2.
  EXPECT_EQ(NetsOf(contents), (TNetSets{{"U1-1", "R1-1"}, {"R1-2", "R2-1", "U2-1"}, {"R2-2", "U1-2"}}));
  EXPECT_EQ(PinsOf(contents), (std::set<std::string>{"R1-1", "R1-2", "R2-1", "R2-2", "U1-1", "U1-2", "U2-1"}));
  // Only the netlist asks: the saved document closed unasked.
  EXPECT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Pending(), 0u);

  ASSERT_EQ(form.DocumentCount(), 2);
  for (std::int32_t i = 0; i < form.DocumentCount(); ++i) {
    form.ActivateDocumentWindow(i);
    ExpectSheetClean(s.Sheet());
  }
  std::filesystem::current_path(before);
}

// A free document saved as folder + name and opened through File > Open; the
// compile behind a netlist writes its report in the working folder, which the
// scenario sets to that folder and puts back at its end.
class NetlistDocumentScenario : public ::testing::Test {
 protected:
  void Open(const std::function<void(TBaseToldanDataBase&)>& fill) {
    S = std::make_unique<TScenario>("");
    Folder = S->ProgramFolder() + "sheets/";
    std::filesystem::create_directories(Folder);
    TBaseToldanDataBase sheet;
    sheet.GetOption()->SetOrientation(0);
    fill(sheet);
    ASSERT_TRUE(SaveSheetFile(sheet, Folder, "Parts.Toldan"));
    Before = std::filesystem::current_path();
    std::filesystem::current_path(Folder);
    S->Files().Push(Folder + "Parts.Toldan");
    ASSERT_TRUE(S->Trigger("File", "Open"));
    ASSERT_EQ(S->Sheet().GetFileName(), "Parts.Toldan");
  }
  void TearDown() override {
    if (S) ExpectSheetClean(S->Sheet());
    if (!Before.empty()) std::filesystem::current_path(Before);
  }
  // Design > NetList of Document without sheet paths, the name typed into the
  // save dialog with the entry chosen (1 binary, 2 text); `more` answers the
  // questions after the dialog.
  void WriteNetlist(const std::string& typed, int entry, std::vector<platform::MsgResult> more = {}) {
    S->Boxes().Push(platform::MsgResult::No);
    for (platform::MsgResult answer : more) S->Boxes().Push(answer);
    S->Files().PushSave(platform::SaveFileAnswer{Folder + typed, entry});
    ASSERT_TRUE(S->Trigger("Design", "NetList of Document"));
    EXPECT_EQ(S->Boxes().Pending(), 0u);
  }

  std::unique_ptr<TScenario> S;
  std::string Folder;
  std::filesystem::path Before;
};

// R1 between two gates: U1 and U2, both on pin 1 of R1 by a wire from (12, 10)
// to (20, 10) and on to (28, 10); R1's pin 2 and U2's pin 2 on the wire from
// (20, 6) to (28, 6).
void FillDivider(TBaseToldanDataBase& sheet, const char* second) {
  AddPart(sheet, "U1", {{"1", P(12, 10), 180}});
  AddPart(sheet, "R1", {{"1", P(20, 10), 0}, {"2", P(20, 6), 0}});
  AddPart(sheet, second, {{"1", P(28, 10), 0}, {"2", P(28, 6), 0}});
  AddWire(sheet, {P(12, 10), P(20, 10), P(28, 10)});
  AddWire(sheet, {P(20, 6), P(28, 6)});
}

// Two parts of one designator: the compile reports the second as a fatal error
// and leaves it and its pins out of the nets. The netlist is not written as if
// it were right: the question names the error, No writes nothing, Yes writes
// what the compile gave.
TEST_F(NetlistDocumentScenario, AFatalCompileErrorIsShownAndTheUserDecidesWhetherTheNetlistIsWritten) {
  Open([](TBaseToldanDataBase& sheet) { FillDivider(sheet, "U1"); });
  const std::string path = Folder + "Parts.Net";
  WriteNetlist("Parts.Net", 2, {platform::MsgResult::No});
  ASSERT_EQ(S->Boxes().Asked().size(), 2u);
  const platform::MessageRequest& asked = S->Boxes().Asked()[1];
  EXPECT_EQ(asked.Buttons, platform::MsgButtons::YesNo);
  EXPECT_NE(asked.Text.find("1 fatal error"), std::string::npos) << asked.Text;
  EXPECT_NE(asked.Text.find("Parts.Toldan: This Component have Same Name with the other Component"), std::string::npos)
      << asked.Text;
  EXPECT_FALSE(std::filesystem::exists(path)) << "written after No";

  WriteNetlist("Parts.Net", 2, {platform::MsgResult::Yes});
  board::TNetListContents contents;
  std::string detail;
  ASSERT_TRUE(board::ReadProtelNetListFile(path, contents, &detail)) << detail;
  EXPECT_EQ(NetsOf(contents), (TNetSets{{"U1-1", "R1-1"}, {"R1-2"}}));

}

// A name typed without ".Net" gets it; one that ends in it, in any letter case,
// is kept. The replace question asks about the file that is written.
TEST_F(NetlistDocumentScenario, ANetlistNameTypedWithoutItsExtensionGetsIt) {
  Open([](TBaseToldanDataBase& sheet) { FillDivider(sheet, "U2"); });
  struct TCase {
    const char* Typed;
    int Entry;
    const char* Written;
  };
  for (const TCase& c : {TCase{"plain", 1, "plain.Net"}, TCase{"text", 2, "text.Net"},
                         TCase{"dotted.v2", 2, "dotted.v2.Net"}, TCase{"kept.NET", 1, "kept.NET"}}) {
    SCOPED_TRACE(c.Typed);
    WriteNetlist(c.Typed, c.Entry);
    ASSERT_TRUE(std::filesystem::exists(Folder + c.Written));
    if (std::string(c.Written) != c.Typed) EXPECT_FALSE(std::filesystem::exists(Folder + c.Typed));
    board::TNetListContents contents;
    std::string detail;
    const bool read = c.Entry == 1 ? board::ReadSelfNetListFile(Folder + c.Written, contents, &detail)
                                   : board::ReadProtelNetListFile(Folder + c.Written, contents, &detail);
    ASSERT_TRUE(read) << detail;
    EXPECT_EQ(NetsOf(contents).size(), 2u);
  }
  // Nothing but the sheet paths was asked: no fatal error.
  EXPECT_EQ(S->Boxes().Asked().size(), 4u);
  // Typed again without the extension: the question names the file there.
  WriteNetlist("plain", 1, {platform::MsgResult::No});
  ASSERT_FALSE(S->Boxes().Asked().empty());
  EXPECT_EQ(S->Boxes().Asked().back().Text.rfind("plain.Net already exist.", 0), 0u) << S->Boxes().Asked().back().Text;
}

// The first hour of a new user: a fresh program folder with the libraries the
// suite ships. On a new sheet the user places from the library pane two NAND2,
// two RES and the three parts of a U74 (a row clicked, Place, a click on the
// canvas, a right click), draws a wire from pin to pin for each connection, runs
// Tools > ReAnnotate and Tools > Annotate, and writes the netlist of the document.
// The parts come with their designator prefix and comment, Annotate numbers them
// uniquely, the compile finds no fatal error, and the netlist holds every pin on
// the nets the wires make.
TEST(NetlistFirstStartScenario, PartsOfTheShippedLibraryAreNumberedCompiledAndWrittenWithEveryPin) {
  TScenarioOptions options;
  options.ShippedLibraries = true;
  TScenario s("", options);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(s.ProgramFolder());
  ASSERT_TRUE(s.Trigger("File", "New"));
  TScenario::ProcessEvents();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  const TSchPCBView& view = s.Frame().GetView();
  ASSERT_LT(view.ToWorldX(1) - view.ToWorldX(0), 100000.0);
  const TPoint mid{static_cast<std::int32_t>(view.ToWorldX(s.Frame().CanvasWidth() / 2) / M) * M,
                   static_cast<std::int32_t>(view.ToWorldY(s.Frame().CanvasHeight() / 2) / M) * M};
  auto at = [&mid](double x, double y) { return TPoint{mid.X + P(x, y).X, mid.Y + P(x, y).Y}; };
  auto* list = s.Form().findChild<QTreeWidget*>("ComponentList");
  ASSERT_NE(list, nullptr);

  // Each part with where it goes; its pins then end, from the origin, at
  // NAND2 (-3, 1.5), (-3, 0.5), (6, 1); RES (-3, 0.25), (5, 0.25); U74 (-3, 1).
  struct TPlaced {
    const char* Row;
    TPoint Origin;
  };
  const std::vector<TPlaced> placed = {{"NAND2", at(-20, 10)}, {"NAND2", at(-8, 10)},  {"RES", at(4, 10)},
                                       {"RES", at(4, 4)},      {"Part A", at(-20, -6)}, {"Part B", at(-8, 0)},
                                       {"Part C", at(4, -6)}};
  for (const TPlaced& part : placed) {
    SCOPED_TRACE(part.Row);
    const QList<QTreeWidgetItem*> rows = list->findItems(part.Row, Qt::MatchExactly);
    ASSERT_FALSE(rows.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.front()).center());
    TScenario::ProcessEvents();
    QTest::mouseClick(s.Form().findChild<QPushButton*>("PlaceButton"), Qt::LeftButton);
    TScenario::ProcessEvents();
    ASSERT_EQ(s.Frame().ToolMode, 3);
    s.MoveTo(part.Origin);
    s.Click(part.Origin);
    s.RightClick(part.Origin);
    ASSERT_EQ(s.Frame().ToolMode, 0);
  }
  const TToldanDataBase& sheet = s.Sheet();
  ASSERT_EQ(sheet.GetComponentCount(), 7);
  // Each placed part as a user sees it: its designator, its comment.
  std::vector<std::string> named;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    named.push_back(sheet.GetComponent(i)->GetDesignatorText().GetText() + " " +
                    sheet.GetComponent(i)->GetCommentText().GetText());
  EXPECT_EQ(named, (std::vector<std::string>{"U? NAND2", "U? NAND2", "R? RES", "R? RES", "U? U74", "U? U74",
                                             "U? U74"}));

  // The wires, each from one pin end to another.
  const std::vector<std::pair<TPoint, TPoint>> wires = {
      {at(-23, 11.5), at(-23, 10.5)}, {at(-14, 11), at(-11, 11.5)}, {at(-11, 10.5), at(-11, 1)},
      {at(-2, 11), at(1, 10.25)},     {at(9, 10.25), at(9, 4.25)},  {at(1, 4.25), at(1, -5)},
      {at(-23, -5), at(1, -5)}};
  for (const auto& [from, to] : wires) ASSERT_NO_FATAL_FAILURE(DrawWire(s, from, to));

  // Tools > ReAnnotate, then Tools > Annotate from 1.
  TNextModal<TCompReAnnotateDlg> reset{[](TCompReAnnotateDlg& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); }};
  reset.Arm();
  ASSERT_TRUE(s.Trigger("Tools", "ReAnnotate"));
  ASSERT_TRUE(reset.Seen);
  TNextModal<TCompAnnotateDlg> annotate{[](TCompAnnotateDlg& d) {
    d.NumberEidt->clear();
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  }};
  annotate.Arm();
  ASSERT_TRUE(s.Trigger("Tools", "Annotate"));
  ASSERT_TRUE(annotate.Seen);
  // Unique designators: a part of several parts once for each of its parts.
  std::set<std::string> designators;
  std::vector<std::string> pinOwner;  // the designator of each placed part, in order
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
    const TSchComponent& component = *sheet.GetComponent(i);
    const std::string designator = component.GetDesignatorText().GetText();
    EXPECT_EQ(designator.find('?'), std::string::npos) << designator;
    EXPECT_TRUE(designators.insert(designator + "/" + std::to_string(component.GetCurrentPartNo())).second)
        << designator << " part " << component.GetCurrentPartNo();
    pinOwner.push_back(designator);
  }

  // Design > NetList of Document: only the sheet paths are asked, no fatal error.
  s.Boxes().Push(platform::MsgResult::No);
  s.Files().PushSave(platform::SaveFileAnswer{s.ProgramFolder() + "First", 2});
  ASSERT_TRUE(s.Trigger("Design", "NetList of Document"));
  ASSERT_NE(s.Form().ShownProject, nullptr);
  for (const auto& message : s.Form().ShownProject->GetMessages())
    EXPECT_LT(message->GetLevel(), 3) << message->GetText();
  EXPECT_EQ(s.Boxes().Asked().size(), 1u);
  board::TNetListContents contents;
  std::string detail;
  ASSERT_TRUE(board::ReadProtelNetListFile(s.ProgramFolder() + "First.Net", contents, &detail)) << detail;
  auto pin = [&pinOwner](int part, const char* number) { return pinOwner[static_cast<std::size_t>(part)] + "-" + number; };
  const TNetSets expected = {{pin(0, "1"), pin(0, "2")},          {pin(0, "3"), pin(1, "1")},
                             {pin(1, "2"), pin(5, "2")},          {pin(1, "3"), pin(2, "1")},
                             {pin(2, "2"), pin(3, "2")},          {pin(3, "1"), pin(6, "3"), pin(4, "1")}};
  EXPECT_EQ(NetsOf(contents), expected);
  std::set<std::string> everyPin;
  for (const auto& net : expected) everyPin.insert(net.begin(), net.end());
  EXPECT_EQ(everyPin.size(), 13u);
  EXPECT_EQ(PinsOf(contents), everyPin);
  ExpectSheetClean(sheet);
  std::filesystem::current_path(before);
}

// The save dialogs start in the document folder at first, then beside the
// project or the document last opened: a netlist goes beside its design.
TEST(NetlistFolderScenario, TheSaveDialogsStartBesideWhatWasOpened) {
  TScenario s("");
  TfrmMain& form = s.Form();
  const std::string design = s.ProgramFolder() + "design/";
  const std::string loose = s.ProgramFolder() + "loose/";
  for (const std::string& folder : {design, loose}) std::filesystem::create_directories(folder);
  {
    TToldanDataBase sheet;
    FillSampleSheet(sheet);
    ASSERT_TRUE(SaveSheetFile(sheet, design, "Top.Toldan"));
    ASSERT_TRUE(SaveSheetFile(sheet, loose, "Loose.Toldan"));
    TSchProject project;
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName("Top.Toldan");
    entry->SetFolder(design);
    project.AddEntry(std::move(entry));
    ASSERT_TRUE(project.WriteProjectFile(design, "Design.PCF"));
  }
  const struct {
    const char* what;
    std::function<void()> open;
    const char* menu;
    const char* item;
    std::string folder;
  } cases[] = {
      {"a new sheet at start", [&s] { ASSERT_TRUE(s.Trigger("File", "New")); }, "File", "Save As",
       form.GetDefaultFolder()},
      {"a project opened",
       [&] {
         s.Files().Push(design + "Design.PCF");
         ASSERT_TRUE(s.Trigger("File/Project", "Open"));
         OpenFromTree(form, "Top.Toldan");
         s.Boxes().Push(platform::MsgResult::No);
       },
       "Design", "NetList for Project", design},
      {"a document opened",
       [&] {
         s.Files().Push(loose + "Loose.Toldan");
         ASSERT_TRUE(s.Trigger("File", "Open"));
         s.Boxes().Push(platform::MsgResult::No);
       },
       "Design", "NetList of Document", loose},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(c.open());
    const std::size_t asked = s.Files().SaveAsked().size();
    s.Files().PushSave(std::nullopt);
    ASSERT_TRUE(s.Trigger(c.menu, c.item));
    ASSERT_EQ(s.Files().SaveAsked().size(), asked + 1);
    EXPECT_EQ(s.Files().SaveAsked().back().Folder, c.folder);
    EXPECT_EQ(s.Boxes().Pending(), 0u);
    ExpectSheetClean(s.Sheet());
    EXPECT_TRUE(s.CheckScreen(c.what));
  }
  EXPECT_FALSE(form.GetDefaultFolder().empty());
}

}  // namespace netlist_scenario
}  // namespace schematic::testing
