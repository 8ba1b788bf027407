// The commands over the whole sheet and the hierarchy clicks, through the
// frame's API on small sheets built here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/FittedSheetFrame.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {
namespace {

using testing::EnsureApplication;

constexpr std::int32_t kSheetMil = 1000000;  // a sheet unit of the tests

// An At whose X is 0 counts as not given, whatever its Y, and the part then takes the next place
// in the row that Parts lays out.
struct TSheetPart {
  const char* Designator;
  std::vector<const char*> Footprints;
  TPoint At{0, 0};
};

// An A4 sheet in a 1000 x 800 frame fitted whole, filled by the test.
struct TSheetCommandFrame : TSchFrameHost {
  TSchiniData Settings;
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;

  // Settings and Sheet are already built when the constructor body runs, so the frame can be tied
  // to both. It also gets this object as its host, so the object has to stay where it was built.
  explicit TSheetCommandFrame(const std::function<void(TToldanDataBase&)>& fill) {
    Frame = testing::FitFrameOnSheet(Settings, Sheet, fill, this);
  }
  // Frame goes first, in the destructor body, while the sheet, the settings and the host it was
  // given still exist.
  ~TSheetCommandFrame() override { Frame.reset(); }

  // The returned function holds its own copy of the parts, so it can run after the caller's list
  // is gone.
  static std::function<void(TToldanDataBase&)> Parts(std::vector<TSheetPart> parts) {
    return [parts](TToldanDataBase& sheet) {
      std::int32_t x = 10 * kSheetMil;
      for (const TSheetPart& part : parts) {
        TSchComponent component;
        // Parts without a position stand at 10, 30, 50 and so on times kSheetMil, all at the same
        // height. The step is taken for a placed part too, so a part after it leaves that slot
        // free.
        component.SetLocation(part.At.X != 0 ? part.At : TPoint{x, 50 * kSheetMil});
        x += 20 * kSheetMil;
        component.GetDesignatorText().SetText(part.Designator);
        // Each entry its own second name, so that names differing in case both stay.
        for (std::size_t k = 0; k < part.Footprints.size(); ++k)
          component.AddFootprint(part.Footprints[k], std::to_string(k));
        // The component is a local of this loop pass, so the tests must read parts back from the
        // sheet by index and never through this address.
        sheet.AddComponentAndConnect(&component);
      }
    };
  }
  std::string Designators() const {
    std::string all;
    for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i)
      all += (i ? "|" : "") + Sheet.GetComponent(i)->GetDesignatorText().GetText();
    return all;
  }
  std::string Footprints() const {
    // Bars part the components and commas the footprints of one component. A component without
    // footprints adds nothing between its bars, so four of them give "|||".
    std::string all;
    for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i) {
      const TSchComponent* c = Sheet.GetComponent(i);
      all += i ? "|" : "";
      // Footprints are numbered from 1 up to and including the count, unlike the components, which
      // start at 0.
      for (std::int32_t k = 1; k <= c->GetFootprintCount(); ++k) all += (k > 1 ? "," : "") + c->GetFootprint(k);
    }
    return all;
  }
  // The groups of the recorded commands, one per record.
  std::vector<std::int32_t> Groups() const {
    // Equal numbers next to each other are the records of one command: {3, 3, 3} stands for three
    // changed footprint entries in group 3.
    std::vector<std::int32_t> groups;
    const TCommandManger& log = Frame->GetUndoLog();
    for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) groups.push_back(log.GetCommand(i)->Group);
    return groups;
  }
  // The handlers take client coordinates, so the sheet point is converted first. Button down and
  // up come at the same point, which makes a click without a drag.
  void Press(TPoint p) {
    const platform::CanvasPoint c = Frame->SheetToClient(p);
    Frame->imgSchPCBFrameMouseDown(TSchButton::Left, {}, c.X, c.Y);
    Frame->imgSchPCBFrameMouseUp(TSchButton::Left, {}, c.X, c.Y);
  }
};

// Each case fills a fresh sheet, runs one command and compares texts, record groups, replace count
// and modified flag, then undoes once. Annotation goes by position and not by sheet order: the
// first "R?" stands at 30 and becomes R2, the second at 10 becomes R1, and C5 keeps its number.
TEST(FrameSheetCommands, EachCommandRecordsOneGroupAndUndoesToTheStart) {
  // Declared before the table because the annotation cases capture it by reference.
  std::vector<TSchComponent*> annotated;
  const struct {
    const char* what;
    std::vector<TSheetPart> parts;
    std::function<void(TSchPCBFrame&)> act;
    const char* designators;
    const char* footprints;
    // An empty list means the command must write nothing: the modified flag stays 0, nothing is
    // collected and the undo part is skipped.
    std::vector<std::int32_t> groups;
    std::int32_t replaceCount;
  } cases[] = {
      {"footprints matched without regard to case, two entries of one part counted twice",
       {{"R1", {"DIP8", "dip8"}}, {"R2", {"Dip8"}}, {"R3", {"DIP14"}}},
       [](TSchPCBFrame& f) { f.ReplaceFootprintName("dip8", "SO8"); },
       "R1|R2|R3", "SO8,SO8|SO8|DIP14", {3, 3, 3}, 3},
      {"no footprint matching",
       {{"R1", {"DIP8"}}},
       [](TSchPCBFrame& f) { f.ReplaceFootprintName("SO8", "DIP8"); },
       "R1", "DIP8", {}, 0},
      {"numbered designators reset, one ending in a letter left alone",
       {{"R12", {}}, {" 123 ", {}}, {"RA", {}}, {"U1A", {}}},
       [](TSchPCBFrame& f) { f.ResetDesignators(); },
       "R?|?|RA|U1A", "|||", {2, 2}, 0},
      {"nothing numbered: nothing written",
       {{"RA", {}}, {"C?", {}}},
       [](TSchPCBFrame& f) { f.ResetDesignators(); },
       "RA|C?", "|", {}, 0},
      {"annotation without a question mark writes nothing",
       {{"R1", {}}, {"R2", {}}},
       [&](TSchPCBFrame& f) { f.AnnotateSheet(3, annotated, 0, 1); },
       "R1|R2", "|", {}, 0},
      {"annotation numbers the question marks across then down",
       {{"R?", {}, {30 * kSheetMil, 50 * kSheetMil}}, {"R?", {}, {10 * kSheetMil, 50 * kSheetMil}}, {"C5", {}, {50 * kSheetMil, 50 * kSheetMil}}},
       [&](TSchPCBFrame& f) { f.AnnotateSheet(3, annotated, 0, 1); },
       "R2|R1|C5", "||", {2, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The list holds pointers to components of the sheet of an earlier case, which is destroyed by
    // now.
    annotated.clear();
    TSheetCommandFrame f(TSheetCommandFrame::Parts(c.parts));
    // Taken before the command runs, as the state a single undo has to bring back.
    const std::string designators = f.Designators();
    const std::string footprints = f.Footprints();
    c.act(*f.Frame);
    EXPECT_EQ(f.Designators(), c.designators);
    EXPECT_EQ(f.Footprints(), c.footprints);
    EXPECT_EQ(f.Groups(), c.groups);
    EXPECT_EQ(f.Frame->ReplaceCount, c.replaceCount);
    // This also relies on filling the sheet leaving the flag at 0, or the cases that write nothing
    // would fail.
    EXPECT_EQ(f.Sheet.GetModified(), c.groups.empty() ? 0 : 1);
    EXPECT_TRUE(testing::CheckSheet(f.Sheet).Clean()) << testing::CheckSheet(f.Sheet).Text();
    if (c.groups.empty()) {
      EXPECT_TRUE(annotated.empty());
      continue;
    }
    // A single step must take back every record of the group, three in the first case, and so
    // bring the log's position to 0.
    f.Frame->UndoStep();
    EXPECT_EQ(f.Designators(), designators);
    EXPECT_EQ(f.Footprints(), footprints);
    EXPECT_EQ(f.Frame->GetUndoLog().GetCurrentPosition(), 0) << "one undo takes the whole command";
    EXPECT_TRUE(testing::CheckSheet(f.Sheet).Clean()) << testing::CheckSheet(f.Sheet).Text();
  }
}

// The list passed to both calls carries the numbers used so far. The first sheet takes R1 and R2,
// so the second goes on with R3, while C has no number yet and starts at 1. Both sheets stay alive
// to the end because the list points into them.
TEST(FrameSheetCommands, AnnotationOfTheNextSheetContinuesAfterThePrevious) {
  std::vector<TSchComponent*> annotated;
  TSheetCommandFrame first(TSheetCommandFrame::Parts({{"R?", {}}, {"R?", {}}}));
  TSheetCommandFrame second(TSheetCommandFrame::Parts({{"R?", {}}, {"C?", {}}}));
  first.Frame->AnnotateSheet(2, annotated, 0, 1);
  // Stops the test here if the count is wrong, since the next line reads the first entry.
  ASSERT_EQ(annotated.size(), 2u);
  EXPECT_EQ(annotated[0], first.Sheet.GetComponent(1)) << "last collected first";
  second.Frame->AnnotateSheet(2, annotated, 0, 1);
  EXPECT_EQ(first.Designators(), "R1|R2");
  EXPECT_EQ(second.Designators(), "R3|C1");
  EXPECT_EQ(annotated.size(), 4u);
}

TEST(FrameSheetCommands, UpdateFromLibrariesLeavesNothingToUndo) {
  for (const bool changed : {true, false}) {
    SCOPED_TRACE(changed);
    TSheetCommandFrame f(TSheetCommandFrame::Parts({{"R12", {}}, {"R7", {}}}));
    // Gives the log two records, so that the test can tell a cleared log from an untouched one.
    f.Frame->ResetDesignators();
    ASSERT_EQ(f.Groups().size(), 2u);
    std::size_t handed = 0;
    // The hook stands in for the dialog: it edits the component directly, without a record, and
    // its result tells the frame whether anything changed.
    f.Frame->UpdateFromLibDialogHook = [&](std::vector<TSchComponent*>& components, TFilesystem*, const std::string&) {
      handed = components.size();
      if (changed) components[0]->GetDesignatorText().SetText("R5");
      return changed;
    };
    f.Frame->UpdateFromLibrariesDialog();
    EXPECT_EQ(handed, 2u);
    // After a change the log is empty, so the undo below finds nothing and "R5|R?" stays. Without
    // one, both records survive and the undo restores "R12|R7".
    EXPECT_EQ(f.Groups().size(), changed ? 0u : 2u);
    f.Frame->UndoStep();
    EXPECT_EQ(f.Designators(), changed ? "R5|R?" : "R12|R7");
  }
}

TEST(FrameSheetCommands, HierarchyClicksOpenTheSymbolsDocumentOrGoUp) {
  // The port starts at X 60 with length 5, so the click at 62 lands on it. The symbol covers X 20
  // to 40 and Y 40 to 50, and the click at 30, 45 hits its middle.
  const auto fill = [](TToldanDataBase& sheet) {
    TPort port;
    port.SetLocation({60 * kSheetMil, 30 * kSheetMil});
    port.SetOrientation(0);
    port.SetLength(5 * kSheetMil);
    sheet.AddPortAndConnect(&port);
    TSheetSymbol symbol;
    symbol.SetLocation({20 * kSheetMil, 50 * kSheetMil});
    symbol.SetBottomRight({40 * kSheetMil, 40 * kSheetMil});
    symbol.GetFileNameText().SetText("Power.Toldan");
    sheet.AddSheetSymbolAndConnect(&symbol);
  };
  const struct {
    const char* what;
    // 17 is the state set by StartUpDownHierarchy and 16 the one set by
    // StartCreateSheetFromSymbol. A hit ends 17 but leaves 16 on, so further symbols can be
    // clicked.
    std::uint8_t state;
    TPoint at;
    std::uint8_t stateAfter;
    const char* opened;  // file name and create flag handed over, or "" / "up"
  } cases[] = {
      {"empty space keeps the state", 17, {50 * kSheetMil, 5 * kSheetMil}, 17, ""},
      {"a port no symbol refers to ends the state and goes up", 17, {62 * kSheetMil, 30 * kSheetMil}, 0, "up"},
      {"a sheet symbol opens its document", 17, {30 * kSheetMil, 45 * kSheetMil}, 0, "Power.Toldan 0"},
      {"a sheet symbol in the create state makes its sheet", 16, {30 * kSheetMil, 45 * kSheetMil}, 16, "Power.Toldan 1"},
      {"empty space in the create state", 16, {50 * kSheetMil, 5 * kSheetMil}, 16, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TSheetCommandFrame f(fill);
    // Both hooks write here, so an empty string after the click shows that neither was called.
    std::string opened;
    f.Frame->OpenSymbolDocumentHook = [&](const std::string& name, std::uint8_t create, TSheetSymbol* symbol) {
      EXPECT_EQ(symbol, f.Sheet.GetSheetSymbol(0));
      opened = name + " " + std::to_string(create);
    };
    f.Frame->GoUpHierarchyHook = [&] { opened = "up"; };
    if (c.state == 17) f.Frame->StartUpDownHierarchy(); else f.Frame->StartCreateSheetFromSymbol();
    ASSERT_EQ(f.Frame->EditState, c.state);
    f.Press(c.at);
    EXPECT_EQ(f.Frame->EditState, c.stateAfter);
    EXPECT_EQ(opened, c.opened);
    // Following the hierarchy is no edit: even the click that asks for a new sheet leaves this
    // sheet's log and modified flag untouched.
    EXPECT_EQ(f.Frame->GetUndoLog().GetCommandCount(), 0);
    EXPECT_EQ(f.Sheet.GetModified(), 0);
  }
}

}  // namespace
}  // namespace schematic
