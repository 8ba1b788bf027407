/*
 * Drives the board print preview and its layer dialog without a real printer or a modal loop. A
 * fake printer records each job as lines of drawing text, scripted message boxes collect the
 * messages, and the form's RunLayerDialog hook is replaced by functions that press the dialog's
 * controls. The usual path is to build a TFixture, open the form with InitInfo, change layers or
 * hole switches, print, and compare the recorded lines. InitInfo has to come before any printing
 * or layer choice, because it copies the board's layer stack and builds the menu from it. The
 * dialog is also tested alone on a hand-made layer stack.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>
#include <string>
#include <vector>

#include "board/editor/dialogs/FrameRecords.h"
#include "board/editor/dialogs/LayerforPreviewDialog.h"
#include "board/editor/print/BrevanPrePrint.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "output/qt/PrePrintFrame.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

// The small live board on a 3 x 2 inch sheet, with a cross of lines on the top
// layer and a box of lines on the top overlay, in the layers' own colours.
std::unique_ptr<TBrevanDatabase> SmallBoard() {
  std::unique_ptr<TBrevanDatabase> board = testing::SmallLiveBoard();
  TPCBBoardOption& options = board->GetBoardOption();
  options.SetSheetX(0);
  options.SetSheetY(0);
  options.SetSheetWidth(30000000);
  options.SetSheetHeight(20000000);
  const auto line = [&board](std::int32_t layer, TPoint a, TPoint b) {
    TPCBLine shape;
    shape.SetLayer(layer);
    shape.SetWidth(200000);
    shape.SetStartPoint(a);
    shape.SetEndPoint(b);
    // The returned box is not used; the call comes once width and end points are set and before
    // the line is handed to the board.
    shape.GetUpdatedBox();
    // The pointer refers to a local that ends with this lambda, so it is good only for the length
    // of the call.
    board->GetPlanarSystem().AddLine(&shape, 0);
  };
  line(kTopLayer, {2000000, 2000000}, {26000000, 18000000});
  line(kTopLayer, {2000000, 18000000}, {26000000, 2000000});
  // The box runs 1000000 units, a tenth of an inch, inside the sheet edge on all four sides.
  for (const auto& [a, b] : std::vector<std::pair<TPoint, TPoint>>{{{1000000, 1000000}, {29000000, 1000000}},
                                                                   {{29000000, 1000000}, {29000000, 19000000}},
                                                                   {{29000000, 19000000}, {1000000, 19000000}},
                                                                   {{1000000, 19000000}, {1000000, 1000000}}})
    line(kTopOverlay, a, b);
  TLayerStack& stack = board->GetLayerStack();
  // A layer has to be enabled to get a menu entry and to react to LayerClick, since the form skips
  // the others. The later tests rely on these four being in use.
  for (std::int32_t code : {kTopLayer, kBottomLayer, kTopOverlay, kFirstMechanical}) {
    stack.GetLayer(code)->SetEnabled(1);
    stack.GetLayer(code)->SetVisible(1);
  }
  return board;
}

// Member order matters: the printer and the message boxes come before the scoped objects that hold
// their addresses, so they are destroyed after them. Tests declare the fixture before the form,
// because the form keeps plain pointers to the board and to the print mode in Settings.
struct TFixture {
  platform::FakePrinter Printer{4800, 6000, 600};  // 8 x 10 inches at 600 dpi
  platform::ScopedPrinterService ScopedPrinter{&Printer};
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler ScopedBoxes{&Boxes};
  std::unique_ptr<TBrevanDatabase> Board = SmallBoard();
  TPrintParameter Settings;
  // Qt needs its application object before a widget is created, and the tests create their forms
  // after the fixture.
  TFixture() { EnsureQtApp(); }
  // Prints page 1 and gives its drawing.
  std::vector<std::string> PrintOnePage(TBrevanPrePrintForm& form) {
    // Dropping earlier jobs makes the result belong to this print alone; without a job it is an
    // empty list. The lines are returned by value, so a later print does not disturb a result kept
    // for comparison.
    Printer.Jobs.clear();
    form.PrintPages();
    return Printer.Jobs.empty() ? std::vector<std::string>{} : Printer.Jobs.back();
  }
};

std::vector<std::string> MenuTexts(const QMenu* menu) {
  std::vector<std::string> texts;
  for (const QAction* action : menu->actions()) texts.push_back(action->text().toStdString());
  return texts;
}

std::vector<std::string> Texts(const platform::ScriptedMessageBox& boxes) {
  std::vector<std::string> texts;
  for (const auto& request : boxes.Asked()) texts.push_back(request.Text);
  return texts;
}

// Counts the lines that begin with the given text; rfind from position 0 can match only at the
// very start of a line.
std::size_t Count(const std::vector<std::string>& lines, std::string_view start) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [start](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

// Without a printer there is no page size: the preview says so and does not
// open, and nothing is laid out on a page of size 0.
TEST(BrevanPrePrint, WithoutAPrinterThePreviewChecksFirstAndDoesNotOpen) {
  TFixture f;
  // With no printer names, the check fails before it matters whether a printer answers. The second
  // half restores a name but sets Answers to false, which leads to the other message.
  f.Printer.Names.clear();
  TBrevanPrePrintForm form;
  EXPECT_FALSE(form.InitInfo(&f.Settings, f.Board.get(), 0));
  EXPECT_EQ(Texts(f.Boxes), std::vector<std::string>{"Please InStall Printer"});
  // InitInfo has already handed over the document by now, so a count of 0 shows that the layout
  // step itself was not reached.
  EXPECT_EQ(form.Info().PageCount(), 0);
  // Clears the first message so that the next comparison sees only the one from the second form.
  f.Boxes.Clear();
  f.Printer.Names = {"Fake Printer"};
  f.Printer.Answers = false;
  TBrevanPrePrintForm second;
  EXPECT_FALSE(second.InitInfo(&f.Settings, f.Board.get(), 0));
  EXPECT_EQ(Texts(f.Boxes), std::vector<std::string>{"The Printer Is not Connect"});
  TBrevanPrePrintForm none;
  // Both pointers are tested first, so these calls return before the layers are copied or the
  // printer is asked.
  EXPECT_FALSE(none.InitInfo(nullptr, f.Board.get(), 0));
  EXPECT_FALSE(none.InitInfo(&f.Settings, nullptr, 0));
}

TEST(BrevanPrePrint, OpensOnTheBoardSheetWithItsOwnControls) {
  TFixture f;
  TBrevanPrePrintForm form;
  ASSERT_TRUE(form.InitInfo(&f.Settings, f.Board.get(), 0));
  EXPECT_TRUE(f.Boxes.Asked().empty());
  EXPECT_EQ(form.windowTitle(), "Print PreView");
  EXPECT_EQ(form.Info().PageCount(), 1);
  // Upright page: the sheet's left and right stay, the extent grows above and below.
  EXPECT_EQ(form.Info().ExtentLeft, 0);
  // The sheet is 3 by 2 inches, a ratio of 1.5, and the upright page is 8 by 10, a ratio of 0.8.
  // Width is therefore the limit, and only the height of the extent has to grow.
  EXPECT_EQ(form.Info().ExtentRight, 30000000);
  // The constructor removes the second scale mode, so the fitted one is the only choice left.
  EXPECT_EQ(form.ScaleModeComboBox->count(), 1);
  EXPECT_EQ(form.ScaleModeComboBox->itemText(0), "Fit Document On Page");
  EXPECT_EQ(form.OrientationLabel->text(), "Orientation");
  EXPECT_EQ(form.LandSpaceRadioButton->objectName(), "LandSpaceRadioButton");
  EXPECT_EQ(form.PortraitRadioButton->text(), "&Portrait");
  EXPECT_TRUE(form.PortraitRadioButton->isChecked());
  // InitInfo enables the splitter handle again after OpenPreview, so this also guards the order of
  // those two calls.
  EXPECT_TRUE(form.Splitter1->handle(1)->isEnabled());
  EXPECT_EQ(form.Option1->text(), "Option");
  // Neither pane scrolls, at any zoom.
  for (int step = 0; step < 3; ++step) {
    // The first round checks the panes as they open, the next two after one and two zoom steps.
    for (const output::TPrePrintFrame* pane : {form.LeftFrame, form.RightFrame}) {
      EXPECT_FALSE(pane->BottomScrollBar->isEnabled());
      EXPECT_FALSE(pane->RightScrollBar->isEnabled());
    }
    form.ZoomInClick();
  }
  // Turning the page recomputes the layout; the mode stays fitted.
  form.LandSpaceRadioButtonClick();
  // The long side of the paper is now the width: 6000 dots at 600 dpi are 10 inches, at 10000000
  // units per inch.
  EXPECT_EQ(form.Info().PageWidth, 100000000);
  form.PrintFormCloseClick();
  // InitInfo passed the address of Settings.PrintMode to the shared window, and the chosen mode is
  // in it after closing.
  EXPECT_EQ(f.Settings.PrintMode, "Fit Document On Page");
}

// The preview prints from a copy of the layers: every layer in use in black,
// chosen from the menu, the board's own stack untouched.
TEST(BrevanPrePrint, LayerMenuChoosesLayersOfTheCopyOnly) {
  TFixture f;
  TLayerStack& boardLayers = f.Board->GetLayerStack();
  // Name and visibility are changed before InitInfo, because the menu takes its captions from the
  // copy made there. The top layer is hidden on the board to show that the copy starts with it
  // visible all the same.
  boardLayers.GetLayer(kTopOverlay)->SetName("Silk Top");
  boardLayers.GetLayer(kTopLayer)->SetVisible(0);
  const TColorValue topColour = boardLayers.GetLayer(kTopLayer)->GetColor();
  TBrevanPrePrintForm form;
  ASSERT_TRUE(form.InitInfo(&f.Settings, f.Board.get(), 0));
  // Rebuilds the menu by the rule of BuildLayerMenu: "MultiLayer", the enabled layers in code
  // order, then "Option".
  std::vector<std::string> expected{"MultiLayer"};
  for (std::int32_t code = 1; code <= kLayerCount; ++code)
    if (boardLayers.GetLayer(code)->GetEnabled() != 0) expected.push_back(boardLayers.GetLayer(code)->GetName());
  expected.push_back("Option");
  EXPECT_EQ(MenuTexts(form.LayerMenu), expected);
  EXPECT_NE(std::find(expected.begin(), expected.end(), "Silk Top"), expected.end());
  // Layer 30 is not in use on this board, so its name must not appear.
  EXPECT_EQ(std::find(expected.begin(), expected.end(), boardLayers.GetLayer(30)->GetName()), expected.end());
  TLayerStack& copy = form.PreviewLayers();
  EXPECT_EQ(copy.GetCurrentLayerCode(), kTopLayer);
  for (std::int32_t code : {kTopLayer, kBottomLayer, kTopOverlay, kFirstMechanical}) {
    EXPECT_EQ(copy.GetLayer(code)->GetColor(), 0) << code;
    EXPECT_EQ(copy.GetLayer(code)->GetVisible(), 1) << code;
  }
  const std::vector<std::string> all = f.PrintOnePage(form);
  // Stops here on an empty print, since the loop over the pens below would otherwise pass without
  // checking anything.
  ASSERT_FALSE(all.empty());
  // Black pens only, whatever the layers' colours on the board.
  for (const std::string& line : all)
    if (line.rfind("Pen ", 0) == 0) EXPECT_EQ(line.rfind("Pen 0 ", 0), 0u) << line;

  // LayerClick skips layers that are not enabled, so the flag of layer 30 must stay whatever it
  // was.
  const TLayer* unused = copy.GetLayer(30);
  const std::uint8_t unusedVisible = unused->GetVisible();
  form.LayerClick(kTopOverlay);
  EXPECT_EQ(copy.GetCurrentLayerCode(), kTopOverlay);
  EXPECT_EQ(copy.GetLayer(kTopOverlay)->GetVisible(), 1);
  EXPECT_EQ(copy.GetLayer(kTopLayer)->GetVisible(), 0);
  EXPECT_EQ(copy.GetLayer(kBottomLayer)->GetVisible(), 0);
  EXPECT_EQ(unused->GetVisible(), unusedVisible);
  const std::vector<std::string> overlay = f.PrintOnePage(form);
  // The four overlay lines stay; the top layer's cross (and the copper) go.
  EXPECT_LT(Count(overlay, "LineTo") + Count(overlay, "Polygon"), Count(all, "LineTo") + Count(all, "Polygon"));
  // The drop in the count must not come from an empty page. LineTo and Polygon are added up so
  // that the check does not depend on which of the two a line is recorded as.
  EXPECT_GT(Count(overlay, "LineTo") + Count(overlay, "Polygon"), 0u);

  form.LayerClick(0);
  EXPECT_EQ(copy.GetCurrentLayerCode(), kTopLayer);
  for (std::int32_t code : {kTopLayer, kBottomLayer, kTopOverlay, kFirstMechanical})
    EXPECT_EQ(copy.GetLayer(code)->GetVisible(), 1) << code;
  // Tag 0 shows all layers in use again, and the print must match the first one line for line, so
  // neither the selection nor the printing in between leaves a trace.
  EXPECT_EQ(f.PrintOnePage(form), all);

  // The board's own stack never changed.
  EXPECT_EQ(boardLayers.GetLayer(kTopLayer)->GetVisible(), 0);
  EXPECT_EQ(boardLayers.GetLayer(kTopLayer)->GetColor(), topColour);
}

// The layer dialog's OK sets the copy's layers and the hole switches; Cancel
// changes nothing. Holes are drawn in white only through the switch, mirrored
// when asked, and the board's own hole and flying-line display is as it was after.
TEST(BrevanPrePrint, OptionDialogSetsLayersAndHoleSwitches) {
  TFixture f;
  TPCBsystemColor& colours = f.Board->GetSystemColor();
  // All three switches start on, the opposite of what DrawBoard sets while it draws. The checks at
  // the end would fail if it did not put them back.
  colours.SetPadHoleShow(1);
  colours.SetViaHoleShow(1);
  colours.SetSigflyShow(1);
  TBrevanPrePrintForm form;
  ASSERT_TRUE(form.InitInfo(&f.Settings, f.Board.get(), 0));
  EXPECT_EQ(form.ShowHoles(), 0);
  EXPECT_EQ(form.MirrorHoles(), 0);
  // The baseline has the preview's own hole switch off, though the board's hole display is on.
  const std::vector<std::string> plain = f.PrintOnePage(form);

  // Cancel after changes: nothing moves.
  form.RunLayerDialog = [](TLayerforPreview& dialog) {
    dialog.HoleShowCheck->setChecked(true);
    // This changes only the dialog's check boxes; the layer copy is written on OK, so after
    // Rejected the top layer is still visible. The hook returns a result itself instead of running
    // the dialog.
    dialog.SigShowAllOffClick();
    return static_cast<int>(QDialog::Rejected);
  };
  form.Option1Click();
  EXPECT_EQ(form.ShowHoles(), 0);
  EXPECT_EQ(form.PreviewLayers().GetLayer(kTopLayer)->GetVisible(), 1);

  form.RunLayerDialog = [](TLayerforPreview& dialog) {
    // The dialog opens on its fourth tab, counted from 0.
    EXPECT_EQ(dialog.PageControl->currentIndex(), 3);
    dialog.HoleShowCheck->setChecked(true);
    // OK stores the fields and sets the dialog's result, which the hook hands back. Option1Click
    // passes the hole switches to SetHoleOption only when that result is Accepted.
    dialog.OkButtonClick();
    return dialog.result();
  };
  form.Option1Click();
  EXPECT_EQ(form.ShowHoles(), 1);
  const std::vector<std::string> holes = f.PrintOnePage(form);
  // 16777215 is 0xFFFFFF, the white used for the holes. The count is compared with the plain print
  // because that one may hold white brushes too.
  EXPECT_GT(Count(holes, "Brush 16777215"), Count(plain, "Brush 16777215"));

  form.RunLayerDialog = [](TLayerforPreview& dialog) {
    // This one button sets the mirror box of the holes and, as checked below, the mirror flag of
    // the top overlay. The hole switch stays on from the round before, because the dialog starts
    // from the form's current values.
    dialog.OthMirrorAllOnClick();
    EXPECT_TRUE(dialog.HoleMirrorCheck->isChecked());
    dialog.SigShowAllOffClick();
    dialog.OkButtonClick();
    return dialog.result();
  };
  form.Option1Click();
  EXPECT_EQ(form.MirrorHoles(), 1);
  EXPECT_EQ(form.PreviewLayers().GetLayer(kTopOverlay)->GetMirror(), 1);
  EXPECT_EQ(form.PreviewLayers().GetLayer(kTopLayer)->GetVisible(), 0);
  EXPECT_EQ(form.PreviewLayers().GetLayer(kBottomLayer)->GetVisible(), 0);
  // Turning off the signal rows must leave the overlay visible.
  EXPECT_EQ(form.PreviewLayers().GetLayer(kTopOverlay)->GetVisible(), 1);
  EXPECT_NE(f.PrintOnePage(form), holes);

  // Several prints have run by now, each of which switched these three off for the time of its
  // drawing.
  EXPECT_EQ(colours.GetPadHoleShow(), 1);
  EXPECT_EQ(colours.GetViaHoleShow(), 1);
  EXPECT_EQ(colours.GetSigflyShow(), 1);
  EXPECT_EQ(f.Board->GetLayerStack().GetLayer(kTopOverlay)->GetMirror(), 0);
}

// The layer dialog's tabs: rows only for layers in use of the tab's kinds,
// labelled with their names; the mask, silkscreen and other rows always.
TEST(LayerforPreview, RowsFollowTheLayersInUse) {
  // There is no TFixture here to start Qt, so the test does it before creating the dialog.
  EnsureQtApp();
  TLayerStack stack;
  // Everything is switched off first, so that the rows shown come from the list below and not from
  // the stack's defaults.
  for (std::int32_t code = 1; code <= kLayerCount; ++code) stack.GetLayer(code)->SetEnabled(0);
  // Pairs of layer code and layer type. The type picks the tab: 1, 2 and 48 go to the signal rows,
  // 3 to the planes and 49 to the mechanical rows, so code 4 with type 3 is listed as a plane.
  const std::pair<std::int32_t, std::uint8_t> used[] = {{1, 1}, {2, 2}, {3, 2}, {48, 48}, {4, 3}, {50, 49}};
  for (const auto& [code, kind] : used) {
    stack.GetLayer(code)->SetEnabled(1);
    stack.GetLayer(code)->SetVisible(1);
    stack.GetLayer(code)->SetLayerType(kind);
    stack.GetLayer(code)->SetName("L" + std::to_string(code));
  }
  stack.GetLayer(2)->SetMirror(1);
  stack.GetLayer(3)->SetVisible(0);
  // The two values differ so that a mix-up of the pointers would show. The dialog writes back
  // through them, so they have to outlive it.
  std::uint8_t mirror = 1, show = 0;
  TLayerforPreview dialog;
  dialog.InitInfo(&stack, &mirror, &show);
  // Rows that are not needed stay in the vectors with a hidden label. isHidden works on a dialog
  // that was never shown, where isVisible would be false for every row.
  const auto shown = [](const std::vector<TLayerforPreview::TRow>& rows) {
    std::vector<std::string> labels;
    for (const auto& row : rows)
      if (!row.Label->isHidden()) labels.push_back(row.Label->text().toStdString());
    return labels;
  };
  EXPECT_EQ(shown(dialog.Signal), (std::vector<std::string>{"L1", "L2", "L3", "L48"}));
  EXPECT_EQ(shown(dialog.Plane), std::vector<std::string>{"L4"});
  // The mechanical row shows a label of its own, not the name "L50" given above.
  EXPECT_EQ(shown(dialog.Mechanical), std::vector<std::string>{"Mechanical2"});
  EXPECT_EQ(shown(dialog.Mask).size(), 4u);
  EXPECT_EQ(shown(dialog.Silkscreen), (std::vector<std::string>{"Top Overlay", "Bottom Overlay"}));
  EXPECT_EQ(shown(dialog.Other).size(), 3u);
  // Rows follow the layer codes, so index 1 is layer 2, which is mirrored, and index 2 is layer 3,
  // which is hidden.
  EXPECT_TRUE(dialog.Signal[1].Mirror->isChecked());
  EXPECT_FALSE(dialog.Signal[2].Show->isChecked());
  EXPECT_TRUE(dialog.HoleMirrorCheck->isChecked());
  EXPECT_FALSE(dialog.HoleShowCheck->isChecked());
  EXPECT_EQ(dialog.windowTitle(), "Board Layers and  Colors");

  // "Show All Off" on the signal tab clears only signal rows.
  dialog.SigShowAllOffClick();
  dialog.HoleShowCheck->setChecked(true);
  // Writes the check boxes to the stack and the hole switches through the pointers given to
  // InitInfo; until then the clicks above have changed only the dialog.
  dialog.ModifyInfo();
  for (std::int32_t code : {1, 2, 3, 48}) EXPECT_EQ(stack.GetLayer(code)->GetVisible(), 0) << code;
  // The plane and mechanical layers keep their visibility, as their rows are on other tabs.
  EXPECT_EQ(stack.GetLayer(4)->GetVisible(), 1);
  EXPECT_EQ(stack.GetLayer(50)->GetVisible(), 1);
  EXPECT_EQ(show, 1);
  EXPECT_EQ(mirror, 1);
}

// Pictures for a person to look at, when SUITE_SHOTS names a folder.
TEST(BrevanPrePrint, Screenshots) {
  TFixture f;
  TBrevanPrePrintForm form;
  form.resize(1000, 700);
  form.show();
  // Lets Qt handle the pending show and resize events before the preview is laid out.
  QApplication::processEvents();
  ASSERT_TRUE(form.InitInfo(&f.Settings, f.Board.get(), 0));
  form.SetHoleOption(0, 1);
  // SetHoleOption only stores the switches, so both panes need to be refreshed before the picture
  // shows the holes.
  form.ShowAllClick();
  form.LeftFrame->ShowAllPages();
  // The picture is taken and checked on every run; the variable read below decides only whether
  // files are written.
  const QImage image = form.grab().toImage();
  EXPECT_FALSE(image.isNull());
  TLayerforPreview dialog;
  std::uint8_t mirror = 0, show = 1;
  dialog.InitInfo(&form.PreviewLayers(), &mirror, &show);
  dialog.show();
  QApplication::processEvents();
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  if (folder.isEmpty()) return;
  image.save(QString::fromUtf8(folder) + "/board_printpreview.png");
  dialog.grab().toImage().save(QString::fromUtf8(folder) + "/board_printlayers.png");
  // The dialog opens on another tab, so the first one is selected and its events handled before
  // the last picture.
  dialog.PageControl->setCurrentIndex(0);
  QApplication::processEvents();
  dialog.grab().toImage().save(QString::fromUtf8(folder) + "/board_printlayers_signal.png");
}

}  // namespace
}  // namespace board
