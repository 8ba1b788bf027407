// Cross-probing and the find commands through the frame's API: the probe sent to
// a peer playing the board editor in its own process (nothing for a selection
// other than one component, nor for a designator the block cannot hold whole),
// the listing by designator, the selection it makes, the find-all-same commands,
// the complete-net hand-over and Cancel; and the main window's handling of a
// probe from the board editor over every open sheet.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/SharedBlock.h"
#include "platform/qt/QtLinkListener.h"
#include "platform/tests/PeerProcess.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic {
namespace probe_test {

using namespace std::chrono_literals;
using testing_links::PeerProcess;

constexpr std::int32_t M = 1000000;

struct TProbePart {
  std::string Designator, LibraryRef, Comment;
};

// Components in a row 10 M apart, then one wire below them.
void FillSheet(TToldanDataBase& sheet, const std::vector<TProbePart>& parts) {
  std::int32_t x = 10 * M;
  for (const TProbePart& p : parts) {
    auto component = schtest::MakeComponent({{x, 30 * M}});
    component->SetLocation({x, 30 * M});
    component->GetDesignatorText().SetText(p.Designator);
    component->SetLibraryRef(p.LibraryRef);
    component->GetCommentText().SetText(p.Comment);
    sheet.AddComponent(component.get());
    x += 10 * M;
  }
  auto wire = schtest::MakeLine({{10 * M, 10 * M}, {60 * M, 10 * M}});
  sheet.AddWire(wire.get());
  sheet.ComputeSheetBox();
}

TSchComponent* Part(TToldanDataBase& sheet, const std::string& designator) {
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    if (sheet.GetComponent(i)->GetDesignatorText().GetText() == designator) return sheet.GetComponent(i);
  return nullptr;
}

void Select(TSchPCBFrame& frame, TSchComponent* component) {
  component->SetSelected(1);
  frame.GetSelectionSet().AttachComponent(component);
}

void SelectWire(TSchPCBFrame& frame, TWire* wire) {
  wire->SetSelected(1);
  frame.GetSelectionSet().AttachWire(wire);
}

// The designators of the selection set, and of the sheet's components marked selected.
std::string Selected(const TSchPCBFrame& frame) {
  std::string out;
  const TToldanDataBase& set = frame.GetSelectionSet();
  for (std::int32_t i = 0; i < set.GetComponentCount(); ++i)
    out += set.GetComponent(i)->GetDesignatorText().GetText() + " ";
  out += "|";
  const TToldanDataBase& sheet = *frame.GetSheet();
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    if (sheet.GetComponent(i)->GetSelected() != 0) out += " " + sheet.GetComponent(i)->GetDesignatorText().GetText();
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i)
    if (sheet.GetWire(i)->GetSelected() != 0) out += " wire";
  return out;
}

const std::vector<TProbePart> kParts = {{"R1", "RES", "10k"},   {"U7", "OPAMP", "LM358"}, {"r2", "res", "10K"},
                                   {"C3", "CAP", "100n"}, {"R10", "RES", "1k"},      {"u7", "OPAMP", "lm358"}};

struct TProbeSheet {
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  TProbeSheet() {
    testing::EnsureApplication();
    FillSheet(Sheet, kParts);
    Frame = std::make_unique<TSchPCBFrame>(800, 600);
    Frame->AttachSheet(&Sheet, nullptr, nullptr, nullptr);
    Frame->FitDocument();
  }
  std::string Selection() const { return Selected(*Frame); }
};

// The find-all-same commands select the components of the single selected
// component's library reference or comment, letter case ignored; with anything
// but one component selected they change nothing.
TEST(FrameProbe, FindAllCompsSameLibRefAndComment) {
  struct TCase {
    const char* Pick;
    bool ByLibRef;
    const char* After;
  } cases[] = {{"R1", true, "R1 r2 R10 | R1 r2 R10"},
               {"R1", false, "R1 r2 | R1 r2"},
               {"U7", false, "U7 u7 | U7 u7"},
               {"C3", true, "C3 | C3"}};
  for (const TCase& c : cases) {
    TProbeSheet s;
    Select(*s.Frame, Part(s.Sheet, c.Pick));
    if (c.ByLibRef)
      s.Frame->FindAllCompsSameLibRef1Click();
    else
      s.Frame->FindAllCompsSameComment1Click();
    EXPECT_EQ(s.Selection(), c.After) << c.Pick << (c.ByLibRef ? " by library reference" : " by comment");
    EXPECT_EQ(s.Frame->HasSelection, 1);
  }
  // Two components, or a component and a wire: nothing changes.
  TProbeSheet two;
  Select(*two.Frame, Part(two.Sheet, "R1"));
  Select(*two.Frame, Part(two.Sheet, "C3"));
  two.Frame->FindAllCompsSameComment1Click();
  two.Frame->FindAllCompsSameLibRef1Click();
  EXPECT_EQ(two.Selection(), "R1 C3 | R1 C3");
  TProbeSheet mixed;
  Select(*mixed.Frame, Part(mixed.Sheet, "R1"));
  SelectWire(*mixed.Frame, mixed.Sheet.GetWire(0));
  mixed.Frame->FindAllCompsSameLibRef1Click();
  EXPECT_EQ(mixed.Selection(), "R1 | R1 wire");
}

// Cancel deselects every object of the selection and empties it; Find Complete
// Net hands the selection itself to the main window's net command.
TEST(FrameProbe, CancelAndFindCompleteNet) {
  TProbeSheet s;
  Select(*s.Frame, Part(s.Sheet, "R1"));
  SelectWire(*s.Frame, s.Sheet.GetWire(0));
  s.Frame->HasSelection = 1;
  s.Frame->FindNetClick();  // no net command: nothing happens
  const TToldanDataBase* handed = nullptr;
  std::int32_t wires = -1;
  s.Frame->FindNetHook = [&](TToldanDataBase& selection) {
    handed = &selection;
    wires = selection.GetWireCount();
  };
  s.Frame->FindNetClick();
  EXPECT_EQ(handed, &s.Frame->GetSelectionSet());
  EXPECT_EQ(wires, 1);
  s.Frame->Cancel1Click();
  EXPECT_EQ(s.Selection(), "|");
  EXPECT_EQ(s.Frame->GetSelectionSet().GetSelectionCount(), 0);
  EXPECT_EQ(s.Frame->HasSelection, 0);
}

// The listing by designator ignores letter case and keeps sheet order; a pending
// edit, a running tool or an empty designator leaves the list as it was.
TEST(FrameProbe, ListComponentsByDesignator) {
  TProbeSheet s;
  auto list = [&s](const std::string& designator) {
    std::vector<TSchComponent*> found{nullptr};
    s.Frame->ListComponentsByDesignator(designator, found);
    std::string out;
    for (TSchComponent* c : found) out += c != nullptr ? c->GetDesignatorText().GetText() + " " : "- ";
    return out;
  };
  EXPECT_EQ(list("u7"), "U7 u7 ");
  EXPECT_EQ(list("R2"), "r2 ");
  EXPECT_EQ(list("R"), "");
  EXPECT_EQ(list(""), "- ");
  s.Frame->EditState = 3;
  EXPECT_EQ(list("U7"), "- ");
  s.Frame->EditState = 0;
  s.Frame->ToolMode = 6;
  EXPECT_EQ(list("U7"), "- ");
  s.Frame->ToolMode = 0;
}

// SelectComponents: the former selection let go, the listed components selected,
// the view fitted about them; an empty list changes nothing.
TEST(FrameProbe, SelectComponentsFitsTheViewToThem) {
  TProbeSheet s;
  Select(*s.Frame, Part(s.Sheet, "R1"));
  SelectWire(*s.Frame, s.Sheet.GetWire(0));
  s.Frame->SelectComponents({});
  EXPECT_EQ(s.Selection(), "R1 | R1 wire");
  const TPoint fitA = s.Frame->ClientToSheet(0, 0), fitB = s.Frame->ClientToSheet(800, 600);
  s.Frame->SelectComponents({Part(s.Sheet, "C3")});
  EXPECT_EQ(s.Selection(), "C3 | C3");
  EXPECT_EQ(s.Frame->GetSelectionSet().GetWireCount(), 0);
  const TPoint a = s.Frame->ClientToSheet(0, 0), b = s.Frame->ClientToSheet(800, 600);
  const TPoint at = Part(s.Sheet, "C3")->GetLocation();
  EXPECT_LE(std::min(a.X, b.X), at.X);
  EXPECT_GE(std::max(a.X, b.X), at.X);
  EXPECT_LE(std::min(a.Y, b.Y), at.Y);
  EXPECT_GE(std::max(a.Y, b.Y), at.Y);
  EXPECT_LT(std::abs(b.X - a.X), std::abs(fitB.X - fitA.X) / 2) << "zoomed in onto the component";
}

// The probe to the board editor, a peer process listening as its window.
struct TProbePeer : ::testing::Test {
  testing_links::ScopedRuntimeFolder Runtime;
  void SetUp() override { platform::SharedBlock::Remove(TSchPCBFrame::kCrossProbeBlock); }
  void TearDown() override { platform::SharedBlock::Remove(TSchPCBFrame::kCrossProbeBlock); }
  static std::string Block(PeerProcess& board) {
    board.Line("read\tSPFINDCOMP\t512");
    return board.ReadLine(5s).value_or("no answer");
  }
};

TEST_F(TProbePeer, OnlyOneSelectedComponentIsSentAndOnlyWhenTheBlockHoldsItWhole) {
  TProbeSheet s;
  // No board editor running: nothing happens.
  Select(*s.Frame, Part(s.Sheet, "U7"));
  s.Frame->CrossProbeToBoard();
  EXPECT_EQ(s.Selection(), "U7 | U7");

  PeerProcess board({"--listen", "TMainForm", "Brevan2.0"});
  ASSERT_EQ(board.ReadLine(5s), "ready");
  s.Frame->FindCompInPcbClick();
  EXPECT_EQ(board.ReadLine(5s), "got 1028 0 0");
  EXPECT_EQ(Block(board), "read U7");

  // Two components, or a component and a wire: nothing is sent.
  Select(*s.Frame, Part(s.Sheet, "C3"));
  s.Frame->CrossProbeToBoard();
  s.Frame->Cancel1Click();
  Select(*s.Frame, Part(s.Sheet, "C3"));
  SelectWire(*s.Frame, s.Sheet.GetWire(0));
  s.Frame->CrossProbeToBoard();
  EXPECT_EQ(board.ReadLine(300ms), std::nullopt);

  // 511 characters fit with the closing zero; 512 would be cut, and are not sent:
  // the block keeps what it held.
  const std::string fits(511, 'F'), tooLong(512, 'L');
  s.Frame->Cancel1Click();
  Part(s.Sheet, "R1")->GetDesignatorText().SetText(fits);
  Select(*s.Frame, Part(s.Sheet, fits));
  s.Frame->CrossProbeToBoard();
  EXPECT_EQ(board.ReadLine(5s), "got 1028 0 0");
  EXPECT_EQ(Block(board), "read " + fits);
  s.Frame->Cancel1Click();
  Part(s.Sheet, "C3")->GetDesignatorText().SetText(tooLong);
  Select(*s.Frame, Part(s.Sheet, tooLong));
  s.Frame->CrossProbeToBoard();
  EXPECT_EQ(board.ReadLine(500ms), std::nullopt);
  EXPECT_EQ(Block(board), "read " + fits);
}

// The main window on three sheets, its link socket bound as the program binds it;
// the peer plays the board editor's probe.
struct TProbeWindow : TProbePeer {
  std::unique_ptr<testing::TScenario> S;
  std::unique_ptr<platform::QtLinkListener> Listener;
  void SetUp() override {
    TProbePeer::SetUp();
    S = std::make_unique<testing::TScenario>("");
    Listener = std::make_unique<platform::QtLinkListener>(
        [this](std::uint32_t m, std::int64_t w, std::int64_t l) { return S->Form().LinkMessage(m, w, l); },
        &S->Form());
    ASSERT_TRUE(Listener->Listen("TfrmMain", "Toldan2.0"));
    const std::vector<std::vector<TProbePart>> sheets = {
        {{"R1", "RES", "1k"}, {"U7", "OPAMP", "x"}}, {{"C3", "CAP", "1n"}}, {{"u7", "OPAMP", "x"}, {"U7", "OPAMP", "y"}}};
    for (const auto& parts : sheets) {
      S->Form().New1Click();
      FillSheet(*Frame(S->Form().DocumentCount() - 1).GetSheet(), parts);
    }
  }
  void TearDown() override {
    Listener.reset();
    S.reset();
    TProbePeer::TearDown();
  }
  TSchPCBFrame& Frame(std::int32_t index) { return S->Form().DocumentWindow(index)->Frame(); }
  // The peer writes the block and sends WM_USER+4; this process answers from its
  // event loop meanwhile.
  std::string Probe(PeerProcess& board, const std::string& designator) {
    board.Line("write\tSPFINDCOMP\t512\t" + designator);
    EXPECT_EQ(board.ReadLine(5s), "written");
    board.Line("send\tTfrmMain\tToldan2.0\t1028\t0\t0\t4000");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (auto line = board.ReadLine(10ms)) return *line;
    }
    return "no answer";
  }
};

TEST_F(TProbeWindow, AProbeSelectsTheDesignatorOnEveryOpenSheetAndLeavesTheLaterInFront) {
  PeerProcess board({"--listen", "TMainForm", "Brevan2.0"});
  ASSERT_EQ(board.ReadLine(5s), "ready");
  S->Form().ActivateDocumentWindow(1);
  Select(Frame(1), Part(*Frame(1).GetSheet(), "C3"));

  EXPECT_EQ(Probe(board, "U7"), "sent 0");
  EXPECT_EQ(Selected(Frame(0)), "U7 | U7");
  EXPECT_EQ(Selected(Frame(1)), "C3 | C3") << "a sheet without it keeps its selection";
  EXPECT_EQ(Selected(Frame(2)), "u7 U7 | u7 U7");
  EXPECT_EQ(S->Form().GetActiveDocumentIndex(), 2);
  const TPoint a = Frame(2).ClientToSheet(0, 0);
  const TPoint b = Frame(2).ClientToSheet(Frame(2).GetView().ClientWidth, Frame(2).GetView().ClientHeight);
  EXPECT_LT(std::min(a.X, b.X), 10 * M);
  EXPECT_GT(std::max(a.X, b.X), 20 * M);

  // A designator no sheet holds, or none: nothing changes.
  EXPECT_EQ(Probe(board, "Q9"), "sent 0");
  EXPECT_EQ(Probe(board, ""), "sent 0");
  EXPECT_EQ(S->Form().GetActiveDocumentIndex(), 2);
  EXPECT_EQ(Selected(Frame(2)), "u7 U7 | u7 U7");

  // A sheet with an edit pending keeps its selection; the others answer.
  Frame(2).Cancel1Click();
  Frame(2).EditState = 3;
  Frame(0).Cancel1Click();
  S->Form().ActivateDocumentWindow(1);
  EXPECT_EQ(Probe(board, "r1"), "sent 0");
  EXPECT_EQ(Probe(board, "u7"), "sent 0");
  EXPECT_EQ(Selected(Frame(2)), "|");
  EXPECT_EQ(Selected(Frame(0)), "U7 | U7");
  EXPECT_EQ(S->Form().GetActiveDocumentIndex(), 0);
  Frame(2).EditState = 0;

  // The schematic's own probe from Edit > Find Comp In Pcb of the active sheet.
  EXPECT_TRUE(S->Trigger("Edit", "Find Comp In Pcb"));
  EXPECT_EQ(board.ReadLine(5s), "got 1028 0 0");
  EXPECT_EQ(Block(board), "read U7");

  // The active sheet placing a wire (Place > Wire, one click made) selects nothing.
  S->Form().ActivateDocumentWindow(2);
  ASSERT_TRUE(S->Trigger("Place", "Wire"));
  S->Click({30 * M, 60 * M});
  ASSERT_NE(Frame(2).ToolMode, 0);
  EXPECT_EQ(Probe(board, "U7"), "sent 0");
  EXPECT_EQ(Selected(Frame(2)), "|");
  EXPECT_EQ(Selected(Frame(0)), "U7 | U7");
  EXPECT_EQ(S->Form().GetActiveDocumentIndex(), 0) << "the sheet that took the probe is in front";
  S->Form().ActivateDocumentWindow(2);
  S->Key(Qt::Key_Escape);
  EXPECT_TRUE(S->TakeScreenFaults().empty());
}

// The object popup's "Find Comp In Pcb" over the selected component, through the
// user's path: a right click and the item chosen from the popup.
TEST_F(TProbeWindow, FindCompInPcbFromThePopup) {
  PeerProcess board({"--listen", "TMainForm", "Brevan2.0"});
  ASSERT_EQ(board.ReadLine(5s), "ready");
  S->Form().ActivateDocumentWindow(1);
  Select(Frame(1), Part(*Frame(1).GetSheet(), "C3"));
  Frame(1).HasSelection = 1;
  QStringList items;
  testing::TModalAnswer answer({}, [&items](QMenu& menu) {
    for (QAction* action : menu.actions()) items << action->text();
    EXPECT_TRUE(testing::ChooseMenuItem(menu, "Find Comp In Pcb"));
  });
  S->Click({5 * M, 50 * M}, Qt::NoModifier, Qt::RightButton);
  EXPECT_EQ(answer.Menus, 1) << items.join(",").toStdString();
  EXPECT_EQ(board.ReadLine(5s), "got 1028 0 0");
  EXPECT_EQ(Block(board), "read C3");
  EXPECT_TRUE(S->TakeScreenFaults().empty());
}

}  // namespace probe_test
}  // namespace schematic
