// Cross-probing with the built board editor in its own process on a virtual X
// display, the schematic editor's main window in this one: "Find Comp In Pcb"
// makes the board editor select and zoom to the component, and the board
// editor's own "Find Comp In Sch", given by keys on its window, sends back what
// it selected, which this window selects on every open sheet holding it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/LinkEndpoint.h"
#include "platform/SharedBlock.h"
#include "platform/qt/QtLinkListener.h"
#include "platform/tests/VirtualDisplay.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic {
namespace board_probe {

using namespace std::chrono_literals;

constexpr std::int32_t M = 1000000;

void AddPart(TToldanDataBase& sheet, const char* designator, std::int32_t x) {
  auto component = schtest::MakeComponent({{x, 30 * M}});
  component->SetLocation({x, 30 * M});
  component->GetDesignatorText().SetText(designator);
  sheet.AddComponent(component.get());
  sheet.ComputeSheetBox();
}

std::string SelectedDesignators(TSchPCBFrame& frame) {
  std::string out;
  const TToldanDataBase& set = frame.GetSelectionSet();
  for (std::int32_t i = 0; i < set.GetComponentCount(); ++i)
    out += set.GetComponent(i)->GetDesignatorText().GetText() + " ";
  return out;
}

class BoardProbeProcess : public suite_testing::VirtualDisplayTest {
 protected:
  void SetUp() override {
    VirtualDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // This process meets the board editor in the display's runtime folder.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) OldRuntime = old;
    ::setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    platform::SharedBlock::Remove(TSchPCBFrame::kCrossProbeBlock);
  }
  void TearDown() override {
    Listener.reset();
    S.reset();
    platform::SharedBlock::Remove(TSchPCBFrame::kCrossProbeBlock);
    if (OldRuntime)
      ::setenv("XDG_RUNTIME_DIR", OldRuntime->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    VirtualDisplayTest::TearDown();
  }
  bool XdoTool(const std::string& arguments) const {
    return std::system(("DISPLAY=" + Display + " xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
  }
  // The whole display's picture as xwd dumps it; empty without xwd.
  std::string Screen() const {
    const std::string file = (Runtime / "screen.xwd").string();
    if (std::system(("DISPLAY=" + Display + " xwd -root -silent -out " + file + " 2>/dev/null").c_str()) != 0)
      return "";
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The display's picture once it stopped changing.
  std::string SettledScreen() const {
    std::string last = Screen();
    for (int tries = 0; tries < 20; ++tries) {
      std::this_thread::sleep_for(400ms);
      std::string next = Screen();
      if (next == last) return next;
      last = std::move(next);
    }
    return last;
  }
  TSchPCBFrame& Frame(std::int32_t index) { return S->Form().DocumentWindow(index)->Frame(); }

  std::optional<std::string> OldRuntime;
  std::unique_ptr<testing::TScenario> S;
  std::unique_ptr<platform::QtLinkListener> Listener;
};

TEST_F(BoardProbeProcess, FindCompInPcbSelectsAndZoomsOnTheBoardAndTheBoardProbesBack) {
  if (!suite_testing::FindProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
  const std::string board = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan";
  ASSERT_TRUE(std::filesystem::exists(board));

  // The schematic editor: two sheets holding U2 (one in another letter case),
  // its window's link socket bound as the program binds it.
  S = std::make_unique<testing::TScenario>("");
  Listener = std::make_unique<platform::QtLinkListener>(
      [this](std::uint32_t m, std::int64_t w, std::int64_t l) { return S->Form().LinkMessage(m, w, l); },
      &S->Form());
  ASSERT_TRUE(Listener->Listen("TfrmMain", "Toldan2.0"));
  S->Form().New1Click();
  AddPart(*Frame(0).GetSheet(), "R1", 10 * M);
  AddPart(*Frame(0).GetSheet(), "U2", 30 * M);
  S->Form().New1Click();
  AddPart(*Frame(1).GetSheet(), "u2", 20 * M);
  AddPart(*Frame(1).GetSheet(), "C1", 40 * M);

  // No board editor running: the probe does nothing.
  S->Form().ActivateDocumentWindow(0);
  TSchComponent* u2 = Frame(0).GetSheet()->GetComponent(1);
  u2->SetSelected(1);
  Frame(0).GetSelectionSet().AttachComponent(u2);
  EXPECT_TRUE(S->Trigger("Edit", "Find Comp In Pcb"));
  EXPECT_EQ(SelectedDesignators(Frame(0)), "U2 ");

  // The board editor on the sample board (R1, U1, U2, R2, C1), fitted.
  const pid_t brevan = StartOnDisplay({std::string(SUITE_PROGRAM_DIR) + "/Brevan", board});
  ASSERT_GT(brevan, 0);
  std::optional<platform::LinkPeer> window;
  for (int tries = 0; tries < 600 && !window; ++tries) {
    ASSERT_FALSE(WaitFor(brevan, 0ms)) << "the board editor ended before its window came up";
    window = platform::LinkPeer::Find("TMainForm", "Brevan2.0");
    if (!window) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(window) << "no window of class TMainForm with caption Brevan2.0";
  const std::string before = SettledScreen();

  // "Find Comp In Pcb" on U2: the board editor selects it and zooms to it.
  EXPECT_TRUE(S->Trigger("Edit", "Find Comp In Pcb"));
  const std::string after = SettledScreen();
  if (!before.empty()) EXPECT_NE(after, before) << "the board view did not move to the component";

  // The schematic's selection let go; the board editor's Edit > Find Comp In Sch
  // (the Edit menu's last item) sends back what it holds selected.
  Frame(0).Cancel1Click();
  EXPECT_EQ(SelectedDesignators(Frame(0)), "");
  ASSERT_TRUE(XdoTool("search --sync --name Brevan2.0 windowfocus --sync"));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(XdoTool("key --delay 150 alt+e Up Return"));
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (std::chrono::steady_clock::now() < deadline && SelectedDesignators(Frame(1)).empty())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(SelectedDesignators(Frame(0)), "U2 ");
  EXPECT_EQ(SelectedDesignators(Frame(1)), "u2 ");
  EXPECT_EQ(S->Form().GetActiveDocumentIndex(), 1) << "the later sheet ends in front";

  // Two components selected: nothing goes to the board editor, whose selection
  // comes back unchanged.
  Frame(1).SelectComponents({Frame(1).GetSheet()->GetComponent(0), Frame(1).GetSheet()->GetComponent(1)});
  S->Form().ActivateDocumentWindow(1);
  EXPECT_TRUE(S->Trigger("Edit", "Find Comp In Pcb"));
  std::optional<platform::SharedBlock> block =
      platform::SharedBlock::Open(TSchPCBFrame::kCrossProbeBlock, TSchPCBFrame::kCrossProbeBlockSize);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->ReadText(), "U2");

  window.reset();
  ASSERT_EQ(::kill(brevan, SIGTERM), 0);
  EXPECT_TRUE(WaitFor(brevan, 30s)) << "the board editor did not close";
  EXPECT_TRUE(S->TakeScreenFaults().empty());
}

}  // namespace board_probe
}  // namespace schematic
