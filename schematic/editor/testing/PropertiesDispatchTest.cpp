// The frame's property dispatch, through its own API: which dialog opens for the
// selection, what is recorded for undo, and the extra work of comments, several
// components and net labels; Tab on a running tool; the Align Objects command.
// The dialogs are answered by scripted values through the frame's dialog table,
// and one kind through the editor's real dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "libraries/symbol/model/SchfigParameter.h"
#include "platform/MessageBox.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic {
namespace {

using testing::EnsureApplication;

// Scale for sheet coordinates: positions are written as a small count times Mu, so 20 * Mu is
// 20000000. A 32-bit coordinate holds up to 2147 * Mu, far above the largest value used here, 80 *
// Mu.
constexpr std::int32_t Mu = 1000000;
constexpr std::uint8_t kGraphics = TBaseToldanDataBase::kSheetGraphics;

// A frame on an A4 sheet with a workspace of its own; message boxes answered
// from a script.
struct TDispatchFrame {
  // Members are destroyed in reverse order, so Frame goes before the Sheet and Workspace it was
  // attached to, and Scope goes before the Boxes whose address it holds. Keep this order when
  // adding members.
  TFilesystem Workspace{0};
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler Scope{&Boxes};

  // Frame stays null until EnsureApplication has run, which is why it is built in the body and not
  // as a member initialiser. The modified flag is cleared last, so a later 1 comes from what the
  // test itself does.
  TDispatchFrame() {
    EnsureApplication();
    Sheet.ComputeSheetBox();
    Frame = std::make_unique<TSchPCBFrame>(1000, 800);
    Frame->AttachSheet(&Sheet, &Workspace, nullptr, nullptr);
    Sheet.SetModified(0);
  }
  // Returns the component as found in the sheet, at the last index, and not the local one, which
  // ends with this call. Tests must edit and select through the returned pointer.
  TSchComponent* AddComponent(const std::string& designator, const std::string& comment, TPoint at) {
    auto component = schtest::MakeComponent({at});
    component->GetDesignatorText().SetText(designator);
    component->GetCommentText().SetText(comment);
    Sheet.AddComponentAndConnect(component.get());
    return Sheet.GetComponent(Sheet.GetComponentCount() - 1);
  }
  TToldanDataBase& Selection() { return Frame->GetSelectionSet(); }
  // Counts commands, not undo steps: three components edited together give 3 records that a single
  // UndoStep takes back. Tests prove a single step by checking that GetCanUndo is 0 afterwards.
  std::int32_t Records() const { return Frame->GetUndoLog().GetCommandCount(); }
  // Texts come in sheet order, which is the order of the AddComponent calls, so expected lists are
  // written in that order.
  std::vector<std::string> Comments() const {
    std::vector<std::string> comments;
    for (std::int32_t i = 0; i < Sheet.GetComponentCount(); ++i)
      comments.push_back(Sheet.GetComponent(i)->GetCommentText().GetText());
    return comments;
  }
  void ExpectClean() const {
    const testing::TSheetReport report = testing::CheckSheet(Sheet);
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
};

// Edits R1's comment through the text dialog and checks which other components follow. The old
// text "10k" matches R2's "10K" and R3's "10k" but not R4's "4k7", so Yes changes three comments
// and No changes one.
TEST(PropertiesDispatch, ChangedCommentAsksAboutTheSameCommentsCaseIgnored) {
  struct TCase {
    const char* Name;
    const char* NewComment;
    platform::MsgResult Answer;
    std::size_t Asked;
    std::vector<std::string> After;
  };
  // In the last case "10k" becomes "10K", which is equal when case is ignored, so no question is
  // asked. R3 keeps its "10k" even though a Yes is waiting in the script.
  const TCase cases[] = {
      {"yes", "22k", platform::MsgResult::Yes, 1, {"22k", "22k", "22k", "4k7"}},
      {"no", "22k", platform::MsgResult::No, 1, {"22k", "10K", "10k", "4k7"}},
      {"case only", "10K", platform::MsgResult::Yes, 0, {"10K", "10K", "10k", "4k7"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDispatchFrame t;
    TSchComponent* edited = t.AddComponent("R1", "10k", {20 * Mu, 20 * Mu});
    t.AddComponent("R2", "10K", {40 * Mu, 20 * Mu});
    t.AddComponent("R3", "10k", {60 * Mu, 20 * Mu});
    t.AddComponent("R4", "4k7", {80 * Mu, 20 * Mu});
    const std::vector<std::string> before = t.Comments();
    // The comment itself is picked and its component is not attached to the selection, so the
    // click leads to the TextParameter dialog and not to the Component one.
    t.Selection().PickedComment = &edited->GetCommentText();
    std::vector<std::string> names;
    t.Frame->PropertyDialogs.TextParameter = [&](TText& text, const std::string& name) {
      names.push_back(name);
      // The comment is recorded before its dialog opens.
      EXPECT_EQ(t.Records(), 1);
      text.SetText(c.NewComment);
      return true;
    };
    // The answer has to be queued before the click, because the question is asked while
    // ObjPropertiesClick is still running.
    t.Boxes.Push(c.Answer);
    t.Frame->ObjPropertiesClick();
    EXPECT_EQ(names, std::vector<std::string>{"Comment"});
    // An assertion that stops the test, since the next line reads the first entry. The question is
    // then compared letter for letter, so a change of its wording in the frame must be made here
    // too.
    ASSERT_EQ(t.Boxes.Asked().size(), c.Asked);
    if (c.Asked == 1) EXPECT_EQ(t.Boxes.Asked()[0].Text, "Do you wanto to Modify All Same Comment?");
    EXPECT_EQ(t.Comments(), c.After);
    EXPECT_EQ(t.Sheet.GetModified(), 1);
    // One undo step takes every comment back.
    t.Frame->UndoStep();
    EXPECT_EQ(t.Comments(), before);
    EXPECT_EQ(t.Frame->GetUndoLog().GetCanUndo(), 0);
    t.Frame->RedoStep();
    EXPECT_EQ(t.Comments(), c.After);
    t.ExpectClean();
  }
}

// The dialog opens once, on the first selected component, and its properties are then copied to
// the others. Designators and owner ids must stay each component's own, while comment, footprints
// and parameters are replaced, not merged.
TEST(PropertiesDispatch, SeveralComponentsShareOneDialogAndTakeTheFirstsPropertiesInOneUndoStep) {
  TDispatchFrame t;
  TSchComponent* components[3];
  for (int i = 0; i < 3; ++i) {
    components[i] = t.AddComponent("U" + std::to_string(i + 1), "part" + std::to_string(i), {(20 + 20 * i) * Mu, 20 * Mu});
    components[i]->AddFootprint("FP" + std::to_string(i), "second" + std::to_string(i));
  }
  components[0]->AddFootprint("SO8", "wide");
  // Footprints are counted from 1: FP0 is number 1 and SO8, added second, is number 2. Parameters,
  // read further down, are counted from 0.
  components[0]->SetCurrentFootprint(2);
  TParameterText parameter;
  parameter.SetName("Tolerance");
  parameter.SetValue("1%");
  components[0]->AddParameterCopy(&parameter);
  // The sheet component took a copy, so this object can be renamed and used again without touching
  // the first component's "Tolerance". The third component gets "Stale" so that the test can see
  // it replaced.
  parameter.SetName("Stale");
  components[2]->AddParameterCopy(&parameter);
  for (TSchComponent* component : components) t.Selection().AttachComponent(component);

  int opened = 0;
  // The script changes just the comment of the first component. The footprints and parameters
  // checked below on the other two therefore come from the frame's copying, not from the dialog.
  t.Frame->PropertyDialogs.Component = [&](TSchComponent& component, bool several) {
    ++opened;
    EXPECT_EQ(&component, components[0]);
    EXPECT_TRUE(several);
    component.GetCommentText().SetText("LM358");
    return true;
  };
  const std::vector<std::string> before = t.Comments();
  t.Frame->ObjPropertiesClick();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(t.Records(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TSchComponent& c = *components[i];
    EXPECT_EQ(c.GetCommentText().GetText(), "LM358");
    // The copied comment text must carry the id of the component it now sits in. Taking over the
    // first component's id along with the text would tie it to the wrong owner.
    EXPECT_EQ(c.GetCommentText().GetOwnerId(), c.GetId());
    EXPECT_EQ(c.GetDesignatorText().GetText(), "U" + std::to_string(i + 1));
    // Two, not three: the component's own footprint, such as FP1 on the second, gives way to the
    // first component's list.
    ASSERT_EQ(c.GetFootprintCount(), 2);
    EXPECT_EQ(c.GetFootprint(1), "FP0");
    EXPECT_EQ(c.GetFootprintSecond(1), "second0");
    EXPECT_EQ(c.GetFootprint(2), "SO8");
    EXPECT_EQ(c.GetCurrentFootprint(), 2);
    ASSERT_EQ(c.GetParameterCount(), 1);
    EXPECT_EQ(c.GetParameter(0)->GetName(), "Tolerance");
    EXPECT_EQ(c.GetParameter(0)->GetValue(), "1%");
  }
  EXPECT_EQ(t.Sheet.GetModified(), 1);
  t.ExpectClean();

  // One Undo gives every component back whole, Redo the shared properties again;
  // a later comment edit of a copied-to component stays with that component.
  t.Frame->UndoStep();
  EXPECT_EQ(t.Comments(), before);
  EXPECT_EQ(t.Frame->GetUndoLog().GetCanUndo(), 0);
  // The pointers taken before the edit are read again here, so the test relies on undo restoring
  // these components in place.
  EXPECT_EQ(components[1]->GetFootprintCount(), 1);
  EXPECT_EQ(components[2]->GetParameter(0)->GetName(), "Stale");
  t.Frame->RedoStep();
  EXPECT_EQ(t.Comments(), (std::vector<std::string>{"LM358", "LM358", "LM358"}));
  // The record is made before the text changes, so that it holds "LM358" for the undo. This is a
  // step of its own: undoing it must leave the shared edit standing.
  t.Frame->GetUndoLog().RecordCommentChanged(&components[2]->GetCommentText(), 1);
  components[2]->GetCommentText().SetText("TL072");
  t.Frame->UndoStep();
  EXPECT_EQ(t.Comments(), (std::vector<std::string>{"LM358", "LM358", "LM358"}));
  t.ExpectClean();
}

// With a tool running there is no selected object to edit, so the dialog works on the workspace's
// wire prototype itself, as the address check shows. No undo record is written, and the sheet is
// marked modified on OK but not on Cancel.
TEST(PropertiesDispatch, TabDuringTheWireToolEditsTheDefaultWire) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    TDispatchFrame t;
    // The tool must be started first, as the running tool decides which defaults
    // EditPlacingDefaults opens. ToolMode is still 6 at the end, so the dialog does not stop the
    // tool.
    t.Frame->StartWireTool();
    TWire* defaults = t.Workspace.GetDefaultParameters()->GetWireProto();
    TWire* edited = nullptr;
    t.Frame->PropertyDialogs.Wire = [&](TWire& wire) {
      edited = &wire;
      wire.SetWidth(3);
      return ok;
    };
    t.Frame->EditPlacingDefaults();
    EXPECT_EQ(edited, defaults);
    EXPECT_EQ(t.Records(), 0);
    EXPECT_EQ(t.Sheet.GetModified(), ok ? 1 : 0);
    EXPECT_EQ(t.Frame->ToolMode, 6);
  }
}

TEST(PropertiesDispatch, OneWireIsRecordedBeforeItsDialogAndUndone) {
  TDispatchFrame t;
  TWire wire;
  TWireSeg segment;
  segment.SetStartPoint({20 * Mu, 20 * Mu});
  segment.SetEndPoint({40 * Mu, 20 * Mu});
  wire.AppendSegmentCopy(&segment);
  t.Sheet.AddWireAndConnect(&wire);
  TWire& stored = *t.Sheet.GetWire(0);
  // Width and colour are copied as values before the edit, because stored refers to the very wire
  // the dialog changes.
  const std::uint8_t width = stored.GetWidth();
  const platform::TColor color = stored.GetColor();
  t.Selection().AttachWire(&stored);
  t.Frame->PropertyDialogs.Wire = [&](TWire& w) {
    EXPECT_EQ(t.Records(), 1);
    // Both new values are sure to differ from the old ones: a width of 2 becomes 3 and any other
    // becomes 2, and the XOR flips the low eight bits of the colour.
    w.SetWidth(width == 2 ? 3 : 2);
    w.SetColor(color ^ 0xFF);
    return true;
  };
  t.Frame->ObjPropertiesClick();
  ASSERT_EQ(t.Records(), 1);
  // The command code is a number for the kind of object plus kChangedOffset: 16 for this wire, and
  // 1 and 5 for the line and rectangle in a later test.
  EXPECT_EQ(t.Frame->GetUndoLog().GetCommand(0)->Code, 16 + kChangedOffset);
  EXPECT_NE(t.Sheet.GetWire(0)->GetWidth(), width);
  t.Frame->UndoStep();
  EXPECT_EQ(t.Sheet.GetWire(0)->GetWidth(), width);
  EXPECT_EQ(t.Sheet.GetWire(0)->GetColor(), color);
  t.ExpectClean();
}

// The editor's own wire dialog opens when no answer is set; closed with Esc, it
// writes nothing and leaves the sheet unmodified.
TEST(PropertiesDispatch, TheEditorsOwnDialogOpensWithoutAnAnswer) {
  TDispatchFrame t;
  TWire wire;
  TWireSeg segment;
  segment.SetStartPoint({20 * Mu, 20 * Mu});
  segment.SetEndPoint({40 * Mu, 20 * Mu});
  wire.AppendSegmentCopy(&segment);
  t.Sheet.AddWireAndConnect(&wire);
  t.Selection().AttachWire(t.Sheet.GetWire(0));
  QString title;
  QTimer timer;
  timer.setInterval(10);
  // ObjPropertiesClick blocks while the modal dialog is open, so the dialog is closed from a timer
  // that fires inside its event loop. A tick that finds no dialog does nothing and the next one
  // tries again. If none ever opens, title stays empty and the check fails.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      dialog->reject();
    }
  });
  timer.start();
  t.Frame->ObjPropertiesClick();
  timer.stop();
  EXPECT_EQ(title, "Wire");
  EXPECT_EQ(t.Sheet.GetModified(), 0);
}

// Unlike the single wire, the labels are recorded after the dialog is accepted: 0 records while it
// is open, then 3 on OK. Since the script writes to a working copy, Cancel leaves the sheet's
// labels at their old colour.
TEST(PropertiesDispatch, ThreeNetLabelsShareOneDialogAndOneUndoStep) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    TDispatchFrame t;
    for (int i = 0; i < 3; ++i) {
      TNetLabel label;
      label.SetLocation({(20 + 10 * i) * Mu, 30 * Mu});
      label.SetNetName("N" + std::to_string(i));
      label.SetColor(0x000080);
      t.Sheet.AddNetLabelAndConnect(&label);
      t.Selection().AttachNetLabel(t.Sheet.GetNetLabel(i));
    }
    int opened = 0;
    t.Frame->PropertyDialogs.NetLabel = [&](TNetLabel& label, bool several) {
      ++opened;
      EXPECT_TRUE(several);
      EXPECT_EQ(t.Records(), 0);
      // A working copy, not the label of the sheet.
      EXPECT_NE(&label, t.Sheet.GetNetLabel(0));
      label.SetColor(0x00FF00);
      return ok;
    };
    t.Frame->ObjPropertiesClick();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(t.Records(), ok ? 3 : 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(t.Sheet.GetNetLabel(i)->GetColor(), ok ? 0x00FF00u : 0x000080u);
      // The new colour is shared but the positions are not: the labels stay at x 20, 30 and 40 M.
      // Copying the whole working label over them would stack them on one point.
      EXPECT_EQ(t.Sheet.GetNetLabel(i)->GetLocation(), (TPoint{(20 + 10 * i) * Mu, 30 * Mu}));
    }
    EXPECT_EQ(t.Sheet.GetModified(), ok ? 1 : 0);
    if (ok) {
      t.Frame->UndoStep();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Sheet.GetNetLabel(i)->GetColor(), 0x000080u);
      EXPECT_EQ(t.Frame->GetUndoLog().GetCanUndo(), 0);
    }
    t.ExpectClean();
  }
}

TEST(PropertiesDispatch, TwoComponentsWriteNoRecord) {
  TDispatchFrame t;
  t.Selection().AttachComponent(t.AddComponent("R1", "1k", {20 * Mu, 20 * Mu}));
  t.Selection().AttachComponent(t.AddComponent("R2", "2k", {40 * Mu, 20 * Mu}));
  int opened = 0;
  // Returning false stands for Cancel; with several components selected, that must leave the undo
  // log empty.
  t.Frame->PropertyDialogs.Component = [&](TSchComponent&, bool several) {
    ++opened;
    EXPECT_TRUE(several);
    return false;
  };
  t.Frame->ObjPropertiesClick();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(t.Records(), 0);
  EXPECT_EQ(t.Comments(), (std::vector<std::string>{"1k", "2k"}));
}

TEST(PropertiesDispatch, ALineAndARectangleOpenTheirDialogsInTurn) {
  TDispatchFrame t;
  TLine line;
  line.SetStartPoint({10 * Mu, 60 * Mu});
  line.SetEndPoint({40 * Mu, 60 * Mu});
  t.Sheet.GetSheetGraphics()->AddLine(&line);
  TRectangle rectangle;
  rectangle.SetLocation({10 * Mu, 10 * Mu});
  rectangle.SetCorner({30 * Mu, 30 * Mu});
  t.Sheet.GetSheetGraphics()->AddRectangle(&rectangle);
  TLine* storedLine = t.Sheet.GetGraphicLine(kGraphics, 0);
  TRectangle* storedRectangle = t.Sheet.GetGraphicRectangle(kGraphics, 0);
  t.Selection().AttachLine(kGraphics, storedLine);
  t.Selection().AttachRectangle(kGraphics, storedRectangle);
  std::vector<std::string> order;
  t.Frame->PropertyDialogs.Line = [&](TLine& l) {
    order.push_back("Line");
    l.SetColor(0x0000FF);
    return true;
  };
  t.Frame->PropertyDialogs.Rectangle = [&](TRectangle& r) {
    order.push_back("Rectangle");
    // One record is the line's, already accepted, and the other is the rectangle's own, written
    // before its dialog opens.
    EXPECT_EQ(t.Records(), 2);
    r.SetBorderColor(0x00FF00);
    return true;
  };
  const platform::TColor lineColor = storedLine->GetColor();
  const platform::TColor rectangleColor = storedRectangle->GetBorderColor();
  t.Frame->ObjPropertiesClick();
  EXPECT_EQ(order, (std::vector<std::string>{"Line", "Rectangle"}));
  ASSERT_EQ(t.Records(), 2);
  EXPECT_EQ(t.Frame->GetUndoLog().GetCommand(0)->Code, 1 + kChangedOffset);
  EXPECT_EQ(t.Frame->GetUndoLog().GetCommand(1)->Code, 5 + kChangedOffset);
  // Each its own undo step.
  t.Frame->UndoStep();
  EXPECT_EQ(t.Sheet.GetGraphicRectangle(kGraphics, 0)->GetBorderColor(), rectangleColor);
  EXPECT_EQ(t.Sheet.GetGraphicLine(kGraphics, 0)->GetColor(), 0x0000FFu);
  t.Frame->UndoStep();
  EXPECT_EQ(t.Sheet.GetGraphicLine(kGraphics, 0)->GetColor(), lineColor);
  t.ExpectClean();
}

// An entry's side changed in its dialog puts it on that edge of its symbol at its
// distance from the top (left and right) or from the left (top and bottom).
TEST(PropertiesDispatch, ASheetEntryEndsOnTheEdgeItsSideNames) {
  struct TCase {
    std::uint8_t Side;
    TPoint At;
  };
  // The symbol spans x 20..40 M and y 30..50 M; the entry stands 3 M along.
  const TCase cases[] = {{kSideLeft, {20 * Mu, 47 * Mu}},
                         {kSideRight, {40 * Mu, 47 * Mu}},
                         {kSideTop, {23 * Mu, 50 * Mu}},
                         {kSideBottom, {23 * Mu, 30 * Mu}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Side));
    TDispatchFrame t;
    TSheetSymbol symbol;
    symbol.SetLocation({20 * Mu, 50 * Mu});
    symbol.SetBottomRight({40 * Mu, 30 * Mu});
    TSheetEntry entry;
    // The entry starts on a side other than the one under test, so each case is a real change:
    // from right for the left case, from left for the others.
    entry.SetSide(c.Side == kSideLeft ? kSideRight : kSideLeft);
    entry.SetPosition(3 * Mu);
    symbol.AddEntryCopy(&entry);
    t.Sheet.AddSheetSymbolAndConnect(&symbol);
    TSheetSymbol& stored = *t.Sheet.GetSheetSymbol(0);
    ASSERT_EQ(stored.GetEntryCount(), 1);
    TSheetEntry& target = *stored.GetEntry(0);
    // EditSheetEntry is given just the entry, yet the edge it must land on belongs to the symbol,
    // so the link through the owner id is checked first.
    ASSERT_EQ(target.GetOwnerId(), stored.GetId());
    t.Frame->PropertyDialogs.SheetEntry = [&](TSheetEntry& e) {
      e.SetSide(c.Side);
      return true;
    };
    t.Frame->EditSheetEntry(target);
    EXPECT_EQ(target.GetLocation(), c.At);
    EXPECT_EQ(t.Sheet.GetModified(), 1);
  }
}

TEST(PropertiesDispatch, AlignObjectsCentreAndBottomInOneUndoStep) {
  TDispatchFrame t;
  // The fields run left, top, right, bottom. The first box spans x 10..30 and y 10..30 M, the
  // second x 40..80 and y 20..50 M.
  const TRect boxes[] = {{10 * Mu, 30 * Mu, 30 * Mu, 10 * Mu}, {40 * Mu, 50 * Mu, 80 * Mu, 20 * Mu}};
  for (const TRect& box : boxes) {
    TRectangle rectangle;
    rectangle.SetLocation({box.Left, box.Bottom});
    rectangle.SetCorner({box.Right, box.Top});
    t.Sheet.GetSheetGraphics()->AddRectangle(&rectangle);
  }
  for (int i = 0; i < 2; ++i) t.Selection().AttachRectangle(kGraphics, t.Sheet.GetGraphicRectangle(kGraphics, i));
  // Measures one rectangle by attaching it alone to a temporary database. The rectangle still
  // belongs to the sheet, so DetachAll must run before the temporary one is destroyed.
  auto bounds = [&](int i) {
    TToldanDataBase single;
    single.AttachRectangle(kGraphics, t.Sheet.GetGraphicRectangle(kGraphics, i));
    TRect r{0, 0, 0, 0};
    single.GetBoundRect(r);
    single.DetachAll();
    return r;
  };
  const TRect before0 = bounds(0);
  const TRect before1 = bounds(1);
  t.Frame->PropertyDialogs.Align = [](TSchPCBFrame::TAlignChoice& choice) {
    // As the checks below show, Horizontal 2 brings the centres together and Vertical 3 the bottom
    // edges.
    choice.Horizontal = 2;
    choice.Vertical = 3;
    return true;
  };
  t.Frame->AlignObjectsDialog();
  const TRect after0 = bounds(0);
  const TRect after1 = bounds(1);
  EXPECT_EQ(after0.Left + (after0.Right - after0.Left) / 2, after1.Left + (after1.Right - after1.Left) / 2);
  // The common centre is the middle of the whole selection, (10 + 80) / 2 = 45 M, not the mean of
  // the two centres, 20 and 60, which would be 40. The common bottom is the lower of 10 and 20 M.
  EXPECT_EQ(after0.Left + (after0.Right - after0.Left) / 2, 45 * Mu);
  EXPECT_EQ(after0.Bottom, after1.Bottom);
  EXPECT_EQ(after0.Bottom, 10 * Mu);
  EXPECT_EQ(t.Sheet.GetModified(), 1);
  t.Frame->UndoStep();
  EXPECT_EQ(bounds(0), before0);
  EXPECT_EQ(bounds(1), before1);
  EXPECT_EQ(t.Frame->GetUndoLog().GetCanUndo(), 0);

  // Cancel aligns nothing, and the sheet is marked modified all the same.
  t.Sheet.SetModified(0);
  t.Frame->PropertyDialogs.Align = [](TSchPCBFrame::TAlignChoice& choice) {
    // A choice is filled in before the refusal, so the unchanged bounds show that the return value
    // decides and not the contents of choice.
    choice.Horizontal = 1;
    return false;
  };
  t.Frame->AlignObjectsDialog();
  EXPECT_EQ(bounds(1), before1);
  EXPECT_EQ(t.Sheet.GetModified(), 1);
  t.ExpectClean();
}

}  // namespace
}  // namespace schematic
