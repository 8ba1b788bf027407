// The layers and colours dialog: which rows each page shows and fills, colour
// and font choosers, OK writing only what was filled, "Default Color Set" and
// Cancel, the captions.

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include "board/editor/dialogs/LayersAndColorsDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"

namespace board {
namespace {

// Fills a layer stack and a colour object, opens the layers and colours dialog on them, works its
// controls and checks what was written back. SetUp puts a plane at code 2, a signal layer at 3 and
// a disabled plane at 9 whose own colour would reveal an unwanted write. Open replaces the colour
// chooser with one that hands out NextColor, so a test sets that value before PanelClick; while it
// is empty the chooser acts as cancelled. The forms work on Stack and Colors of the fixture, which
// outlive them.
class LayersAndColorsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    TLayer* plane = Stack.GetLayer(2);
    plane->SetEnabled(1);
    // The kind decides the page: 3 lists this layer among the planes, while 2 puts the next one
    // among the signal rows.
    plane->SetLayerType(3);
    plane->SetName("GND plane");
    plane->SetColor(RGB(1, 2, 3));
    plane->SetVisible(1);
    TLayer* signal = Stack.GetLayer(3);
    signal->SetEnabled(1);
    signal->SetLayerType(2);
    signal->SetName("Inner");
    // A plane that is not in use: its row is never filled.
    TLayer* unused = Stack.GetLayer(9);
    unused->SetEnabled(0);
    unused->SetLayerType(4);
    // Colour and show flag differ from what an unfilled row would hold, so OK writing that row
    // back would change them visibly.
    unused->SetColor(RGB(9, 9, 9));
    unused->SetVisible(1);
  }
  std::unique_ptr<TLayerandColorForm> Open() {
    auto form = std::make_unique<TLayerandColorForm>();
    form->ChooseColor = [this](TColorValue& color) {
      ++ColorAsks;
      // Returning false without touching `color` stands for a cancelled chooser, and the panel
      // must then keep its colour.
      if (!NextColor) return false;
      color = *NextColor;
      return true;
    };
    form->InitDialog(&Stack, &Colors, "English");
    return form;
  }
  static std::vector<std::string> Shown(const std::vector<TColorLayerRow>& rows) {
    std::vector<std::string> shown;
    for (const TColorLayerRow& row : rows) {
      if (row.IsShown()) shown.push_back(row.Label->text().toStdString());
    }
    return shown;
  }

  TLayerStack Stack;
  TPCBsystemColor Colors;
  std::optional<TColorValue> NextColor;
  int ColorAsks = 0;
};

TEST_F(LayersAndColorsTest, PagesShowTheStack) {
  auto form = Open();
  EXPECT_EQ(Shown(form->SignalRows()), (std::vector<std::string>{"TopLayer", "Inner", "BottomLayer"}));
  EXPECT_EQ(Shown(form->PlaneRows()), std::vector<std::string>{"GND plane"});
  const TColorLayerRow& plane = form->PlaneRows()[0];
  EXPECT_EQ(plane.Panel->Color(), RGB(1, 2, 3));
  EXPECT_TRUE(plane.CheckBox->isChecked());
  // Shown rows are stacked under the first row's place.
  EXPECT_EQ(form->SignalRows()[2].Label->y(), form->SignalRows()[0].Label->y() + 20);
  // Signal row n belongs to layer n + 1, so row 47 is the bottom layer. It is the third one shown
  // and stands 2 * 20 = 40 below the first, whatever its index.
  EXPECT_EQ(form->SignalRows()[47].Label->y(), form->SignalRows()[0].Label->y() + 2 * 20);
  EXPECT_EQ(form->ScrollWidth(0), 349);

  form->ShowLayerCheckBox->setChecked(false);
  // Changing the box from code does not emit a click, so the handler that lays the rows out again
  // is called here.
  form->ShowLayerCheckBoxClick();
  const std::vector<std::string> all = Shown(form->SignalRows());
  EXPECT_EQ(all.size(), 46u);  // every row but the two of plane kind, in use or not
  EXPECT_EQ(all[1], "Inner");
  // The list runs 1, 3, 4, 5, 6, 7, 8 because layer 2 is a plane. Entry 6 is therefore layer 8,
  // whose built-in caption carries its code less one.
  EXPECT_EQ(all[6], "Mid-Layer7");  // a disabled layer keeps the built-in caption
  // The full list makes the scrolled area 15 wider than the short one, 364 against 349.
  EXPECT_EQ(form->ScrollWidth(0), 364);
}

TEST_F(LayersAndColorsTest, OkWritesOnlyFilledRows) {
  Stack.GetLayer(kTopPaste)->SetEnabled(0);
  // The paste layer is disabled but marked visible. Its row is filled all the same, with the box
  // off, so OK writes the show flag back as 0.
  Stack.GetLayer(kTopPaste)->SetVisible(1);
  auto form = Open();
  EXPECT_FALSE(form->MaskRows()[0].CheckBox->isChecked());  // visible but disabled
  // A cancelled chooser keeps the panel; a chosen colour takes it.
  TColorPanel* top = form->SignalRows()[0].Panel;
  const TColorValue before = top->Color();
  // NextColor is still empty, so this click is the cancelled one.
  form->PanelClick(top);
  EXPECT_EQ(top->Color(), before);
  NextColor = RGB(10, 20, 30);
  form->PanelClick(top);
  EXPECT_EQ(top->Color(), RGB(10, 20, 30));
  // This panel is looked up by its object name. NextColor is unchanged, so the sheet area gets the
  // same RGB(10, 20, 30).
  form->PanelClick(form->findChild<TColorPanel*>(QStringLiteral("SystemSheetAreaColoPanel")));
  form->SignalRows()[2].CheckBox->setChecked(false);
  // Kept to show that OK leaves the neighbouring system colour alone when just the sheet area was
  // changed.
  const TColorValue sheetLine = Colors.GetSheetLineColor();
  form->OkButtonClick();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(Stack.GetLayer(1)->GetColor(), RGB(10, 20, 30));
  EXPECT_EQ(Stack.GetLayer(3)->GetVisible(), 0);
  EXPECT_EQ(Stack.GetLayer(kTopPaste)->GetVisible(), 0);
  EXPECT_EQ(Colors.GetSheetAreaColor(), RGB(10, 20, 30));
  EXPECT_EQ(Colors.GetSheetLineColor(), sheetLine);
  // The unused plane keeps its colour and show flag.
  EXPECT_EQ(Stack.GetLayer(9)->GetColor(), RGB(9, 9, 9));
  EXPECT_EQ(Stack.GetLayer(9)->GetVisible(), 1);
  // The plane in use had a filled row, so writing it back gives the colour it had before.
  EXPECT_EQ(Stack.GetLayer(2)->GetColor(), RGB(1, 2, 3));
}

TEST_F(LayersAndColorsTest, MechanicalRowsAndSwitches) {
  auto form = Open();
  const auto& rows = form->MechanicalRows();
  ASSERT_EQ(rows.size(), 16u);
  // The first mechanical row has its enable and show boxes locked, so the user cannot switch that
  // layer off.
  EXPECT_FALSE(rows[0].EnableBox->isEnabled());
  EXPECT_FALSE(rows[0].CheckBox->isEnabled());
  std::size_t shown = 0;
  // The count before any change depends on which mechanical layers the stack starts with enabled,
  // so it is measured and not written as a number.
  for (const TColorLayerRow& row : rows) shown += row.IsShown() ? 1 : 0;
  form->ShowMechanicalCheckBox->setChecked(false);
  form->ShowMechanicalCheckBoxClick();
  for (const TColorLayerRow& row : rows) EXPECT_TRUE(row.IsShown());
  EXPECT_EQ(form->ScrollWidth(2), 528);
  // Row 4 belongs to layer 53, as the checks below show. Ticking its enable box must be enough to
  // keep it in the short list.
  rows[4].EnableBox->setChecked(true);
  rows[4].SingleModeBox->setChecked(true);
  form->ShowMechanicalCheckBox->setChecked(true);
  form->ShowMechanicalCheckBoxClick();
  std::size_t after = 0;
  for (const TColorLayerRow& row : rows) after += row.IsShown() ? 1 : 0;
  // The stack is still unchanged before OK, so it tells how layer 53 started. If it was disabled
  // the short list grows by one row, and if it was enabled the count stays the same.
  EXPECT_EQ(after, shown + (Stack.GetLayer(53)->GetEnabled() == 1 ? 0 : 1));
  EXPECT_TRUE(rows[4].IsShown());
  form->OkEnter1Click();
  if (Stack.GetLayer(53)->GetLayerType() == 49) {
    EXPECT_EQ(Stack.GetLayer(53)->GetEnabled(), 1);
    EXPECT_EQ(Stack.GetLayer(53)->GetSingleLayerMode(), 1);
  }
}

TEST_F(LayersAndColorsTest, FontsDefaultsAndCancel) {
  // Starting from 0 makes sure that the 1 read after OK comes from the check box.
  Colors.SetAllDesignatorFont(0);
  auto form = Open();
  form->ChooseFont = [](platform::CanvasFont& font) {
    font.Name = "Courier";
    font.SetSize(14);
    font.Style = platform::fsBold;
    return true;
  };
  form->DesignatorAllFontPanelClick();
  // The chosen font is held in the form first and reaches Colors when OK is pressed.
  EXPECT_EQ(form->WorkingDesignatorFont().Name, "Courier");
  form->AllDesignatorFontCheckBox->setChecked(true);
  form->OkButtonClick();
  EXPECT_EQ(Colors.GetDesignatorFont().Name, "Courier");
  EXPECT_EQ(Colors.GetDesignatorFont().Size(), 14);
  EXPECT_EQ(Colors.GetDesignatorFont().Style, platform::fsBold);
  EXPECT_EQ(Colors.GetAllDesignatorFont(), 1);

  // "Default Color Set" writes at once; Cancel does not take it back.
  Stack.GetLayer(1)->SetColor(RGB(7, 7, 7));
  // Both objects get a colour of the test's own, so the checks below can tell a reset from values
  // that were left alone.
  Colors.SetSelectionColor(RGB(7, 7, 7));
  auto again = Open();
  again->DefaultColorButtonClick();
  again->ESC1Click();
  EXPECT_EQ(again->result(), QDialog::Rejected);
  // Fresh objects supply the expected values, so the test does not repeat the default colours and
  // follows them if they change.
  TLayerStack defaults;
  defaults.SetDefaultColors();
  TPCBsystemColor defaultColors;
  defaultColors.Reset();
  EXPECT_EQ(Stack.GetLayer(1)->GetColor(), defaults.GetLayer(1)->GetColor());
  EXPECT_EQ(Colors.GetSelectionsColor(), defaultColors.GetSelectionsColor());
  // The panel must show the default too, not just the stack behind it.
  EXPECT_EQ(again->SignalRows()[0].Panel->Color(), defaults.GetLayer(1)->GetColor());
}

TEST_F(LayersAndColorsTest, Captions) {
  WriteCaptions("851\tLayers\n852\tSignals\n857\tSignal header\n501\tGo\n");
  TLayerandColorForm form;
  form.InitDialog(&Stack, &Colors, "Test");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Layers"));
  EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("Signals"));
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("ListView1"))->text(), QStringLiteral("Signal header"));
  EXPECT_EQ(form.OkButton->text(), QStringLiteral("Go"));
  // Number 501 is in the table and renames OK, while no line is given for Cancel, which keeps its
  // built-in text.
  EXPECT_EQ(form.CancelButton->text(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace board
