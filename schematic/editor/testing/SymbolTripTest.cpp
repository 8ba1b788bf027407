// The round trip with the symbol editor, the link layer's peer program playing
// the editor in its own process: the component goes out through the temporary
// library and the shared blocks, the editor is woken, and its answer comes back
// to the main window as a message over the link socket.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/SharedBlock.h"
#include "platform/qt/QtLinkListener.h"
#include "platform/tests/PeerProcess.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace symbol_trip {

using namespace std::chrono_literals;
using testing_links::PeerProcess;

constexpr std::int32_t M = 1000000;

void AddPart(TToldanDataBase& sheet, const char* designator, const char* libraryRef, std::int32_t x) {
  TSchComponent component;
  component.SetLibrary("Parts.Symvar");
  component.SetLibraryRef(libraryRef);
  component.AddNewPart();
  component.SetLocation({x, 40 * M});
  component.GetDesignatorText().SetText(designator);
  component.GetCommentText().SetText(std::string("c-") + designator);
  component.AddFootprint("OLD", "");
  sheet.AddComponentAndConnect(&component);
}

TSchComponent* Find(TToldanDataBase& sheet, const std::string& designator) {
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    if (sheet.GetComponent(i)->GetDesignatorText().GetText() == designator) return sheet.GetComponent(i);
  return nullptr;
}

// Edited: the part's footprint list came back from the editor, the placed
// component's own designator, comment and place kept.
bool Edited(TToldanDataBase& sheet, const std::string& designator) {
  const TSchComponent* c = Find(sheet, designator);
  return c != nullptr && c->GetFootprintCount() == 1 && c->GetFootprint(1) == "EDITED" &&
         c->GetCommentText().GetText() == "c-" + designator;
}

void Select(TSchPCBFrame& frame, TSchComponent* component) {
  component->SetSelected(1);
  frame.GetSelectionSet().AttachComponent(component);
}

struct TSymbolTrip : ::testing::Test {
  testing_links::ScopedRuntimeFolder Runtime;
  std::unique_ptr<TScenario> S;
  std::unique_ptr<platform::QtLinkListener> Listener;

  void SetUp() override {
    for (const char* block : {"SymvarMapName", "SymvarMapFilePath", "ToldanMapUpdateLib"})
      platform::SharedBlock::Remove(block);
    S = std::make_unique<TScenario>("");
    // The main window's link socket, as the program binds it.
    Listener = std::make_unique<platform::QtLinkListener>(
        [this](std::uint32_t m, std::int64_t w, std::int64_t l) { return S->Form().LinkMessage(m, w, l); },
        &S->Form());
    ASSERT_TRUE(Listener->Listen("TfrmMain", "Toldan2.0"));
    S->Form().New1Click();
    TToldanDataBase& sheet = Sheet();
    AddPart(sheet, "R1", "RES", 20 * M);
    AddPart(sheet, "R2", "RES", 40 * M);
    AddPart(sheet, "U1", "OPAMP", 60 * M);
    S->Boxes().Clear();
  }
  void TearDown() override {
    Listener.reset();
    S.reset();
    for (const char* block : {"SymvarMapName", "SymvarMapFilePath", "ToldanMapUpdateLib"})
      platform::SharedBlock::Remove(block);
  }

  TSchPCBFrame& Frame() { return *S->Form().ActiveFrame(); }
  TToldanDataBase& Sheet() { return *Frame().GetSheet(); }
  std::string TempLibrary() const { return S->ProgramFolder() + "Temp.Symvar"; }
  bool Locked(TSchPCBFrame& frame) const {
    return frame.GetFrameAlive() == 0 && !S->Form().menuBar()->actions().front()->isEnabled() &&
           !S->Form().GetToolbarDock()->isEnabled();
  }
  bool Unlocked(TSchPCBFrame& frame) const {
    return frame.GetFrameAlive() == 1 && S->Form().menuBar()->actions().front()->isEnabled() &&
           S->Form().GetToolbarDock()->isEnabled();
  }

  // What the editor does when the user saved: the part in the library it was
  // handed gets a new footprint list.
  void EditLibrary() {
    symvar::TBaseSymvarDataBase library;
    const std::string folder = S->ProgramFolder();
    ReadSymvarFile(folder, "Temp.Symvar", &library);
    ASSERT_EQ(library.GetComponentCount(), 1);
    library.GetComponent(0)->ClearFootprints();
    library.GetComponent(0)->AddFootprint("EDITED", "");
    WriteSymvarFile(folder, "Temp.Symvar", &library);
  }
  static void SetFlag(std::uint8_t value) {
    std::optional<platform::SharedBlock> flag = platform::SharedBlock::Open("ToldanMapUpdateLib", 1);
    ASSERT_TRUE(flag);
    flag->Bytes()[0] = value;
  }
  // The peer sends WM_USER+3 to this program's main window, which handles it
  // from its event loop meanwhile.
  static std::string Answer(PeerProcess& editor) {
    editor.Line("send\tTfrmMain\tToldan2.0\t1027\t0\t0\t4000");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (auto line = editor.ReadLine(10ms)) return *line;
    }
    return "no answer";
  }
  // "Open Symvar" on R1 with the editor's window listening: the blocks written,
  // the window locked, WM_USER+1 received.
  void OpenForR1(PeerProcess& editor) {
    ASSERT_EQ(editor.ReadLine(5s), "ready");
    Select(Frame(), Find(Sheet(), "R1"));
    Frame().OpenSymvar1Click();
    EXPECT_EQ(editor.ReadLine(5s), "got 1025 0 0");
    EXPECT_TRUE(Locked(Frame()));
    ASSERT_TRUE(std::filesystem::exists(TempLibrary()));
    editor.Line("read\tSymvarMapName\t512");
    EXPECT_EQ(editor.ReadLine(5s), "read RES");
    editor.Line("read\tSymvarMapFilePath\t512");
    EXPECT_EQ(editor.ReadLine(5s), "read " + TempLibrary());
  }
};

TEST_F(TSymbolTrip, TheEditedPartComesBackOntoTheActiveSheet) {
  struct TCase {
    std::uint8_t Flag;
    platform::MsgResult SameFootprint;
    bool R1, R2;
  };
  const TCase cases[] = {{1, platform::MsgResult::Yes, true, true},
                         {1, platform::MsgResult::No, true, false},
                         {0, platform::MsgResult::Yes, false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Flag) * 10 + (c.SameFootprint == platform::MsgResult::Yes));
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    PeerProcess editor({"--listen", "TFrmMain", "Symvar2.0"});
    OpenForR1(editor);
    EditLibrary();
    SetFlag(c.Flag);
    S->Boxes().Clear();
    S->Boxes().Push(platform::MsgResult::No);  // not the whole project
    S->Boxes().Push(c.SameFootprint);
    const TPoint r1At = Find(Sheet(), "R1")->GetLocation();
    EXPECT_EQ(Answer(editor), "sent 0");
    EXPECT_EQ(Edited(Sheet(), "R1"), c.R1);
    EXPECT_EQ(Edited(Sheet(), "R2"), c.R2);
    EXPECT_FALSE(Edited(Sheet(), "U1"));
    EXPECT_EQ(Find(Sheet(), "R1")->GetLocation(), r1At);
    ASSERT_EQ(S->Boxes().Asked().size(), c.Flag == 1 ? 2u : 0u);
    if (c.Flag == 1) {
      EXPECT_EQ(S->Boxes().Asked()[0].Text, "Do you wanto to Replace All Project");
      EXPECT_EQ(S->Boxes().Asked()[1].Text, " Do you wanto Replace AllComponent With Same FootPrint");
    }
    // Saved: the file is gone; not saved: it stays.
    EXPECT_EQ(std::filesystem::exists(TempLibrary()), c.Flag == 0);
    EXPECT_TRUE(Unlocked(Frame()));
    // Unlocked means a trip can start again.
    EXPECT_TRUE(Frame().GetOpenSymbolTrip().empty());
  }
}

TEST_F(TSymbolTrip, AnAnswerForNoOpenTripOrAnotherFileTakesNothing) {
  const std::string precious = S->ProgramFolder() + "keep.Symvar";
  PeerProcess editor({"--listen", "TFrmMain", "Symvar2.0"});
  ASSERT_EQ(editor.ReadLine(5s), "ready");
  // No trip open: a library named in the blocks is neither read nor removed.
  {
    symvar::TBaseSymvarDataBase library;
    TSchComponent part;
    part.SetLibraryRef("RES");
    part.AddNewPart();
    part.AddFootprint("EDITED", "");
    library.AddComponent(&part, 0);
    WriteSymvarFile(S->ProgramFolder(), "keep.Symvar", &library);
  }
  ASSERT_TRUE(std::filesystem::exists(precious));
  editor.Line("write\tSymvarMapFilePath\t512\t" + precious);
  EXPECT_EQ(editor.ReadLine(5s), "written");
  editor.Line("write\tSymvarMapName\t512\tRES");
  EXPECT_EQ(editor.ReadLine(5s), "written");
  SetFlag(1);
  Select(Frame(), Find(Sheet(), "R1"));
  EXPECT_EQ(Answer(editor), "sent 0");
  EXPECT_TRUE(std::filesystem::exists(precious));
  EXPECT_FALSE(Edited(Sheet(), "R1"));
  EXPECT_TRUE(S->Boxes().Asked().empty());

  // A trip open, the answer naming the other file: only the unlock.
  Frame().OpenSymvar1Click();
  EXPECT_EQ(editor.ReadLine(5s), "got 1025 0 0");
  ASSERT_TRUE(Locked(Frame()));
  editor.Line("write\tSymvarMapFilePath\t512\t" + precious);
  EXPECT_EQ(editor.ReadLine(5s), "written");
  SetFlag(1);
  EXPECT_EQ(Answer(editor), "sent 0");
  EXPECT_TRUE(std::filesystem::exists(precious));
  EXPECT_FALSE(Edited(Sheet(), "R1"));
  EXPECT_TRUE(Unlocked(Frame()));

  // A part name the returned library lacks: unlocked, nothing replaced, the
  // temporary file removed.
  Frame().OpenSymvar1Click();
  EXPECT_EQ(editor.ReadLine(5s), "got 1025 0 0");
  EditLibrary();
  editor.Line("write\tSymvarMapName\t512\tNOSUCH");
  EXPECT_EQ(editor.ReadLine(5s), "written");
  SetFlag(1);
  EXPECT_EQ(Answer(editor), "sent 0");
  EXPECT_FALSE(Edited(Sheet(), "R1"));
  EXPECT_TRUE(Unlocked(Frame()));
  EXPECT_FALSE(std::filesystem::exists(TempLibrary()));
}

TEST_F(TSymbolTrip, WhatStartsNoTrip) {
  PeerProcess editor({"--listen", "TFrmMain", "Symvar2.0"});
  ASSERT_EQ(editor.ReadLine(5s), "ready");
  // Two components.
  Select(Frame(), Find(Sheet(), "R1"));
  Select(Frame(), Find(Sheet(), "R2"));
  Frame().OpenSymvar1Click();
  EXPECT_TRUE(Unlocked(Frame()));
  Frame().DeselectAll();
  // A library reference longer than its block, and an empty one.
  for (const std::string& name : {std::string(600, 'L'), std::string()}) {
    Find(Sheet(), "U1")->SetLibraryRef(name);
    Select(Frame(), Find(Sheet(), "U1"));
    Frame().OpenSymvar1Click();
    EXPECT_TRUE(Unlocked(Frame()));
    Frame().DeselectAll();
  }
  EXPECT_EQ(editor.ReadLine(300ms), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(TempLibrary()));
}

TEST_F(TSymbolTrip, TheEditorIsStartedWhenNoneListens) {
  // Missing from the program folder: said, and the trip closed at once.
  Select(Frame(), Find(Sheet(), "R1"));
  Frame().OpenSymvar1Click();
  ASSERT_EQ(S->Boxes().Asked().size(), 1u);
  EXPECT_NE(S->Boxes().Asked()[0].Text.find("The symbol editor could not be started: " + S->ProgramFolder() + "Symvar"),
            std::string::npos);
  EXPECT_TRUE(Unlocked(Frame()));
  EXPECT_FALSE(std::filesystem::exists(TempLibrary()));
  // A program that starts keeps the trip open for its answer (one that ends at
  // once, so that nothing is left running).
  Frame().SymvarProgram = "/bin/true";
  Frame().OpenSymvar1Click();
  EXPECT_EQ(S->Boxes().Asked().size(), 1u);
  EXPECT_TRUE(Locked(Frame()));
  EXPECT_TRUE(std::filesystem::exists(TempLibrary()));
}

TEST_F(TSymbolTrip, ClosingTheDocumentEndsItsTrip) {
  PeerProcess editor({"--listen", "TFrmMain", "Symvar2.0"});
  OpenForR1(editor);
  S->Boxes().Push(platform::MsgResult::No);  // not saved
  ASSERT_TRUE(S->Form().DocumentWindow(0)->FormClose());
  EXPECT_TRUE(S->Form().menuBar()->actions().front()->isEnabled());
  EXPECT_TRUE(S->Form().GetToolbarDock()->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(TempLibrary()));
  // A late answer finds no trip and takes nothing.
  SetFlag(1);
  EXPECT_EQ(Answer(editor), "sent 0");
}

TEST_F(TSymbolTrip, AnAnswerWhileAnotherDocumentIsActiveReplacesNothingThere) {
  PeerProcess editor({"--listen", "TFrmMain", "Symvar2.0"});
  OpenForR1(editor);
  TToldanDataBase& first = Sheet();
  S->Form().New1Click();
  AddPart(Sheet(), "R5", "RES", 20 * M);
  Select(Frame(), Find(Sheet(), "R5"));
  // No second trip while one is open.
  Frame().OpenSymvar1Click();
  EXPECT_EQ(editor.ReadLine(300ms), std::nullopt);
  EXPECT_TRUE(Frame().GetOpenSymbolTrip().empty());
  EditLibrary();
  SetFlag(1);
  S->Boxes().Push(platform::MsgResult::No);
  EXPECT_EQ(Answer(editor), "sent 0");
  EXPECT_FALSE(Edited(Sheet(), "R5"));
  EXPECT_FALSE(Edited(first, "R1"));
  EXPECT_TRUE(Unlocked(Frame()));
  EXPECT_TRUE(Unlocked(S->Form().DocumentWindow(0)->Frame()));
}

TEST_F(TSymbolTrip, ReplaceAllProjectTakesOnlyTheEditedPartOnTheOtherSheets) {
  const std::string folder = S->ProgramFolder() + "prj/";
  std::filesystem::create_directories(folder);
  TSchProject* project = S->Form().GetWorkspace().NewProject();
  project->SetName("Two.PrjPcb");
  project->SetFolder(folder);
  for (const char* name : {"A.Toldan", "B.Toldan"}) {
    auto entry = std::make_unique<TToldanCon>();
    entry->SetName(name);
    entry->SetFolder(folder);
    project->AddEntry(std::move(entry));
  }
  AddPart(*project->GetEntry(0)->GetSheet(), "R1", "RES", 20 * M);
  AddPart(*project->GetEntry(0)->GetSheet(), "R2", "RES", 40 * M);
  AddPart(*project->GetEntry(1)->GetSheet(), "R3", "RES", 20 * M);
  AddPart(*project->GetEntry(1)->GetSheet(), "U2", "OPAMP", 40 * M);
  S->Form().CurrentProject = project;
  S->Form().ShowProjectDocument(folder, "Two.PrjPcb", "B.Toldan", folder);
  // Something else selected on the other sheet beforehand.
  Select(Frame(), Find(Sheet(), "U2"));
  TToldanDataBase& other = Sheet();
  TSchPCBFrame& otherFrame = Frame();
  S->Form().ShowProjectDocument(folder, "Two.PrjPcb", "A.Toldan", folder);
  TToldanDataBase& starting = Sheet();
  TSchPCBFrame& startingFrame = Frame();
  PeerProcess editor({"--listen", "TFrmMain", "Symvar2.0"});
  OpenForR1(editor);
  EditLibrary();
  SetFlag(1);
  S->Boxes().Clear();
  S->Boxes().Push(platform::MsgResult::Yes);  // the whole project
  S->Boxes().Push(platform::MsgResult::No);   // not every R on this sheet
  EXPECT_EQ(Answer(editor), "sent 0");
  EXPECT_TRUE(Edited(starting, "R1"));
  EXPECT_FALSE(Edited(starting, "R2"));
  EXPECT_TRUE(Edited(other, "R3"));
  EXPECT_FALSE(Edited(other, "U2"));
  EXPECT_EQ(otherFrame.GetSelectionSet().GetComponentCount(), 1);
  EXPECT_EQ(Find(other, "U2")->GetSelected(), 0);
  EXPECT_TRUE(Unlocked(startingFrame));
}

TEST(MakeLibrary, DocumentLibrarySavedWhereChosenAfterARefusedReplace) {
  TScenario s("");
  s.Form().New1Click();
  TToldanDataBase& sheet = *s.Form().ActiveFrame()->GetSheet();
  s.Boxes().Clear();
  ASSERT_TRUE(s.Trigger("Design", "Make Current Document Library"));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Boxes().Asked()[0].Text,
            "This File " + sheet.GetFileName() + " Have not Any Component. \r\rSo Cannot Create Symvar File!");
  EXPECT_TRUE(s.Files().SaveAsked().empty());
  ASSERT_TRUE(s.Trigger("Design", "Make Project Library"));
  ASSERT_EQ(s.Boxes().Asked().size(), 2u);
  EXPECT_EQ(s.Boxes().Asked()[1].Text, "This Project is Free Documents,so it Cannot be created Project Library!");

  AddPart(sheet, "R1", "RES", 20 * M);
  AddPart(sheet, "R2", "RES", 40 * M);
  AddPart(sheet, "U1", "OPAMP", 60 * M);
  // The parts were put on the sheet behind the window: it shows them once refreshed.
  ASSERT_TRUE(s.Trigger("View", "Refresh"));
  const std::string folder = s.ProgramFolder() + "lib/";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "Old.Symvar") << "keep";
  s.Files().PushSave(platform::SaveFileAnswer{folder + "Old.Symvar", 1});
  s.Files().PushSave(platform::SaveFileAnswer{folder + "New.Symvar", 1});
  s.Boxes().Push(platform::MsgResult::No);
  ASSERT_TRUE(s.Trigger("Design", "Make Current Document Library"));
  ASSERT_EQ(s.Files().SaveAsked().size(), 2u);
  EXPECT_EQ(s.Files().SaveAsked()[0].Filter, "Toldan File(*.Symvar)|*.Symvar");
  EXPECT_EQ(s.Files().SaveAsked()[0].FileName,
            std::filesystem::path(sheet.GetFileName()).stem().string() + ".Symvar");
  // Asked again from the chosen place.
  EXPECT_EQ(s.Files().SaveAsked()[1].Folder, folder);
  EXPECT_EQ(s.Files().SaveAsked()[1].FileName, "Old.Symvar");
  ASSERT_EQ(s.Boxes().Asked().size(), 3u);
  EXPECT_EQ(s.Boxes().Asked()[2].Text, "This File Exist ,Do you want to Replace Old.Symvar");
  std::ifstream old(folder + "Old.Symvar");
  std::string kept;
  old >> kept;
  EXPECT_EQ(kept, "keep");
  // One part per library reference, each naming its new library file by its path.
  symvar::TBaseSymvarDataBase library;
  ReadSymvarFile(folder, "New.Symvar", &library);
  ASSERT_EQ(library.GetComponentCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) EXPECT_EQ(library.GetComponent(i)->GetLibrary(), folder + "New.Symvar");
}

// Edit Part, Add FootPrint and EditComment on a sheet of R1, R2 (RES) and U1.
struct TPartEdits : ::testing::Test {
  TScenario S{""};
  TPartEdits() {
    S.Form().New1Click();
    AddPart(Sheet(), "R1", "RES", 20 * M);
    AddPart(Sheet(), "R2", "RES", 40 * M);
    AddPart(Sheet(), "U1", "OPAMP", 60 * M);
    S.Boxes().Clear();
    // The browser's choice: a capacitor.
    Frame().BrowseForPartHook = [this](TSchComponent& part) {
      ++Browsed;
      part.SetLibraryRef("CAP");
      part.ClearFootprints();
      part.AddFootprint("0603", "");
      part.GetDesignatorText().SetText("C?");
      part.GetCommentText().SetText("100n");
      if (part.GetPartListCount() == 0) part.AddNewPart();
      return true;
    };
  }
  TSchPCBFrame& Frame() { return *S.Form().ActiveFrame(); }
  TToldanDataBase& Sheet() { return *Frame().GetSheet(); }
  // An undoable step in the log first: a comment given to U1.
  void RecordSomething() {
    Select(Frame(), Find(Sheet(), "U1"));
    Frame().CommentDialogHook = [](std::string& comment) {
      comment = "dual";
      return true;
    };
    Frame().EditComment1Click();
    Frame().DeselectAll();
    ASSERT_EQ(Frame().GetUndoLog().GetCommandCount(), 1);
  }
  int Browsed = 0;
};

TEST_F(TPartEdits, EditPartReplacesKeepingPlaceAndEmptiesTheLogOnlyWhenItReplaced) {
  RecordSomething();
  // Two references: no browser, the log kept.
  Select(Frame(), Find(Sheet(), "R1"));
  Select(Frame(), Find(Sheet(), "U1"));
  Frame().EditPart1Click();
  EXPECT_EQ(Browsed, 0);
  EXPECT_EQ(Frame().GetUndoLog().GetCommandCount(), 1);
  Frame().DeselectAll();
  // One component, the first question answered No: nothing replaced, the log kept.
  Select(Frame(), Find(Sheet(), "R1"));
  S.Boxes().Push(platform::MsgResult::No);
  Frame().EditPart1Click();
  EXPECT_EQ(Browsed, 1);
  ASSERT_EQ(S.Boxes().Asked().size(), 1u);
  EXPECT_EQ(S.Boxes().Asked()[0].Text, " Do you Replace  Component(RES) From Component(RES) to Component(CAP)");
  EXPECT_NE(Find(Sheet(), "R1"), nullptr);
  EXPECT_EQ(Frame().GetUndoLog().GetCommandCount(), 1);
  // Yes and Yes: every RES becomes the capacitor where it stood.
  const TPoint r2At = Find(Sheet(), "R2")->GetLocation();
  S.Boxes().Push(platform::MsgResult::Yes);
  S.Boxes().Push(platform::MsgResult::Yes);
  Frame().EditPart1Click();
  ASSERT_EQ(S.Boxes().Asked().size(), 3u);
  EXPECT_EQ(S.Boxes().Asked()[2].Text, " Do you Replace All Component From Component(RES) to Component(CAP)");
  std::int32_t caps = 0;
  for (std::int32_t i = 0; i < Sheet().GetComponentCount(); ++i) {
    const TSchComponent& c = *Sheet().GetComponent(i);
    if (c.GetLibraryRef() != "CAP") continue;
    ++caps;
    EXPECT_EQ(c.GetDesignatorText().GetText(), "C?");
    EXPECT_EQ(c.GetFootprint(1), "0603");
  }
  EXPECT_EQ(caps, 2);
  EXPECT_EQ(Sheet().GetComponent(1)->GetLocation(), r2At);
  EXPECT_EQ(Find(Sheet(), "U1")->GetLibraryRef(), "OPAMP");
  EXPECT_EQ(Frame().GetUndoLog().GetCommandCount(), 0);
}

TEST_F(TPartEdits, AddFootprintAndCommentAreUndoneInOneStep) {
  Select(Frame(), Find(Sheet(), "R1"));
  Select(Frame(), Find(Sheet(), "R2"));
  Find(Sheet(), "R2")->AddFootprint("B", "");
  std::string typed = "NEW";
  Frame().AddFootprintDialogHook = [&typed](std::string& name) {
    name = typed;
    return true;
  };
  Frame().AddFootPrintClick();
  // The new name first, the former first at the end; a name already there changes nothing.
  EXPECT_EQ(Find(Sheet(), "R1")->GetFootprint(1), "NEW");
  EXPECT_EQ(Find(Sheet(), "R1")->GetFootprint(2), "OLD");
  const TSchComponent& r2 = *Find(Sheet(), "R2");
  EXPECT_EQ(r2.GetFootprint(1) + "," + r2.GetFootprint(2) + "," + r2.GetFootprint(3), "NEW,B,OLD");
  typed = "old";
  Frame().AddFootPrintClick();
  EXPECT_EQ(Find(Sheet(), "R1")->GetFootprintCount(), 2);
  Frame().Undo();
  Frame().Undo();
  EXPECT_EQ(Find(Sheet(), "R1")->GetFootprintCount(), 1);
  EXPECT_EQ(Find(Sheet(), "R2")->GetFootprint(1), "OLD");

  // Three components take the comment; one undo gives each its own back.
  for (const char* d : {"R1", "R2", "U1"}) Select(Frame(), Find(Sheet(), d));
  Frame().CommentDialogHook = [](std::string& comment) {
    comment = "fitted";
    return true;
  };
  Frame().EditComment1Click();
  for (const char* d : {"R1", "R2", "U1"}) EXPECT_EQ(Find(Sheet(), d)->GetCommentText().GetText(), "fitted");
  Frame().Undo();
  for (const char* d : {"R1", "R2", "U1"})
    EXPECT_EQ(Find(Sheet(), d)->GetCommentText().GetText(), std::string("c-") + d);
}

}  // namespace symbol_trip
}  // namespace schematic::testing
