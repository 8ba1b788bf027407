// The net label, power port, port, sheet symbol and sheet entry dialogs through
// their fields: names trimmed and never emptied, the label and entry fonts, the
// style and I/O lists, and the sheet symbol's move and size rules.
#include "schematic/editor/dialogs/LabelDialogs.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"

#include <tuple>

namespace schematic {
namespace {

using testing::DialogTest;

// Adds nothing to the fixture; its name puts the tests of this file into a suite of their own.
class LabelDialogTest : public DialogTest {};

// A snapshot for comparing a label before and after a dialog. make_tuple copies the values, so the
// snapshot does not follow later changes. A property left out here would go unnoticed in the
// Cancel checks.
auto LabelState(const TNetLabel& l) {
  return std::make_tuple(l.GetLocation(), l.GetNetName(), l.GetColor(), l.GetOrientation(), l.GetSize(), l.GetFont());
}

// The font's colour differs from the label's own, so a test can tell which of the two a dialog
// uses. The size of 1000000 units stands for 10 points, that is 100000 units to a point.
void MakeLabel(TNetLabel& label) {
  label.SetLocation({1000000, 2000000});
  label.SetNetName("CLK");
  label.SetColor(0x800000);
  label.SetOrientation(90);
  label.SetSize(1000000);
  platform::CanvasFont font = label.GetFont();
  font.Color = 0x0000FF;
  font.Charset = 134;
  label.SetFont(font);
}

TEST_F(LabelDialogTest, NetLabelFontSizeNameRulesAndSeveralLabels) {
  // Set-up: the text size as whole points; plain OK keeps the size and gives
  // the font twice the points.
  {
    TNetLabel label;
    MakeLabel(label);
    TFrmNetLabelDialog dialog;
    // The second argument is the number of units in a mil; the third is 0 for a single label and 1
    // when several are edited together.
    dialog.InitInfo(label, 10000, 0, "English");
    EXPECT_EQ(dialog.FontDialog1.Points, 10);
    EXPECT_EQ(dialog.LocationXEdit->text(), "100Mils");
    EXPECT_EQ(dialog.OrientationComboBox->currentText(), "90 Degress");
    EXPECT_EQ(dialog.NetEdit->text(), "CLK");
    EXPECT_EQ(dialog.ColorPanel->Color(), 0x800000u);
    Show(dialog);
    // Enter without an edit must write back what was there. The font's size is the exception: it
    // is set to 2 * 10 = 20.
    Enter(dialog.NetEdit);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(label.GetSize(), 1000000);
    EXPECT_EQ(label.GetFont().Size(), 20);
    EXPECT_EQ(label.GetFont().Charset, 134);
    EXPECT_EQ(label.GetFont().Color, 0x0000FFu);
    EXPECT_EQ(label.GetNetName(), "CLK");
    EXPECT_EQ(label.GetLocation(), (TPoint{1000000, 2000000}));
    EXPECT_EQ(label.GetOrientation(), 90);
  }
  // Names: trailing spaces cut, spaces only keep the name.
  for (const auto& [typed, stored] : {std::pair{"DATA0   ", "DATA0"}, std::pair{"    ", "CLK"}, std::pair{"", "CLK"}}) {
    // A fresh label for each name, so "CLK" is the name to fall back to in every round.
    TNetLabel label;
    MakeLabel(label);
    TFrmNetLabelDialog dialog;
    dialog.InitInfo(label, 10000, 0, "English");
    Show(dialog);
    Type(dialog.NetEdit, typed);
    Enter(dialog.NetEdit);
    EXPECT_EQ(label.GetNetName(), stored) << "'" << typed << "'";
  }
  // The colour panel's dialog starts at the font's colour, not the label's.
  {
    TNetLabel label;
    MakeLabel(label);
    // The scripted answers of the colour and font choosers, used up as the dialog opens them. 12
    // points come back as a text size of 12 * 100000 = 1200000 and a font size of 2 * 12 = 24.
    Choosers.Colors = {0x00AA00};
    Choosers.Fonts = {TFontChoice{platform::CanvasFont{"Courier New"}, 12}};
    TFrmNetLabelDialog dialog;
    dialog.InitInfo(label, 10000, 0, "English");
    Show(dialog);
    QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);
    dialog.FontButton->click();
    dialog.OK->click();
    // ColorPresets records the colour each chooser was opened with. The label's own 0x800000 would
    // show up here if the panel used it.
    EXPECT_EQ(Choosers.ColorPresets, std::vector<platform::TColor>{0x0000FF});
    EXPECT_EQ(label.GetColor(), 0x00AA00u);
    EXPECT_EQ(label.GetSize(), 1200000);
    EXPECT_EQ(label.GetFont().Size(), 24);
    EXPECT_EQ(label.GetFont().Name, "Courier New");
  }
  // Several labels: only the name is editable.
  TNetLabel label;
  MakeLabel(label);
  TFrmNetLabelDialog dialog;
  dialog.InitInfo(label, 10000, 1, "English");
  // These hold values that may differ from label to label, so they are locked while several are
  // edited. The name stays open, and OK with it.
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.ColorPanel, dialog.LocationXEdit, dialog.LocationYEdit,
                                                    dialog.OrientationComboBox, dialog.FontButton})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(dialog.NetEdit->isEnabled());
  EXPECT_TRUE(dialog.OK->isEnabled());
  // Cancel after edits and Esc: untouched.
  const auto before = LabelState(label);
  // Both ways out are taken with edits pending. Enter pressed in a field accepts the dialog, so
  // the Cancel button needs the focus for Return to mean Cancel.
  for (const bool esc : {false, true}) {
    TFrmNetLabelDialog edit;
    edit.InitInfo(label, 10000, 0, "English");
    Show(edit);
    Type(edit.NetEdit, "OTHER");
    Type(edit.LocationXEdit, "5");
    if (esc) {
      QTest::keyClick(edit.NetEdit, Qt::Key_Escape);
    } else {
      edit.Cancel->setFocus();
      QTest::keyClick(edit.Cancel, Qt::Key_Return);  // Enter on Cancel cancels
    }
    EXPECT_EQ(edit.ModalResult(), mrCancel);
    EXPECT_EQ(LabelState(label), before);
  }
}

// Style and orientation are picked by their captions and checked by the stored numbers: "Power
// Ground" is style 4, "Earth" is 6, and "270 Degress" is stored as 270.
TEST_F(LabelDialogTest, PowerPortStyleOrientationNetAndColour) {
  TPowerPort port;
  port.SetLocation({1000000, 0});
  port.SetStyle(4);
  port.SetOrientation(0);
  port.GetNameText().SetText("GND");
  port.SetColor(0x0000FF);
  TFrmPowerPortDialog dialog;
  dialog.InitInfo(port, 10000, "English");
  EXPECT_EQ(dialog.StyleComboBox->currentText(), "Power Ground");
  EXPECT_EQ(dialog.NetEdit->text(), "GND");
  EXPECT_EQ(dialog.LocationXEdit->text(), "100Mils");
  {
    // A second dialog on the same port, cancelled while the first is set up but not yet shown. The
    // port must come out unchanged, because the first dialog goes on to write to it.
    TFrmPowerPortDialog cancel;
    cancel.InitInfo(port, 10000, "English");
    Show(cancel);
    cancel.StyleComboBox->setCurrentIndex(0);
    QTest::keyClick(cancel.NetEdit, Qt::Key_Escape);
    EXPECT_EQ(port.GetStyle(), 4);
  }
  Choosers.Colors = {0x00FF00};
  Show(dialog);
  dialog.StyleComboBox->setCurrentText("Earth");
  dialog.OrientationComboBox->setCurrentText("270 Degress");
  QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);
  Type(dialog.NetEdit, "AGND  ");
  // Only Y is typed. X still shows 100Mils and is read back as 1000000, so the port moves to
  // (1000000, 500000).
  Type(dialog.LocationYEdit, "50");
  Enter(dialog.LocationYEdit);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(port.GetStyle(), 6);
  EXPECT_EQ(port.GetOrientation(), 270);
  EXPECT_EQ(port.GetNameText().GetText(), "AGND");
  EXPECT_EQ(port.GetColor(), 0x00FF00u);
  EXPECT_EQ(port.GetNameText().GetColor(), 0x00FF00u) << "the net text takes the colour";
  EXPECT_EQ(port.GetLocation(), (TPoint{1000000, 500000}));
  // The port's node has to move along with the port; the two locations must not part after an
  // edit.
  EXPECT_EQ(port.GetNode().GetLocation(), port.GetLocation());
  EXPECT_EQ(port.GetDrawnOnce(), 0);

  // The dialog is used without being shown: the fields and OK work from InitInfo on. Three spaces
  // trim to nothing, so the net keeps the name "AGND" from the dialog above.
  TFrmPowerPortDialog blank;
  blank.InitInfo(port, 10000, "English");
  Type(blank.NetEdit, "   ");
  blank.OK->click();
  EXPECT_EQ(port.GetNameText().GetText(), "AGND");
}

// Alignment and I/O type are stored as rows of their lists: 1 shows as "Left" and 3 as
// "Bidirectional", and choosing rows 0 and 2 below stores 0 and 2.
TEST_F(LabelDialogTest, PortLengthAlignmentNameAndColours) {
  TPort port;
  port.SetLocation({1000000, 1000000});
  port.SetLength(2000000);
  port.SetAlignment(1);
  port.SetIOType(3);
  port.GetNameText().SetText("DATA");
  port.GetNameText().SetColor(0x0000FF);
  port.SetFillColor(0x00FFFF);
  port.SetBorderColor(0x000001);
  TPortForm form;
  form.InitInfo(port, 10000, "English");
  EXPECT_EQ(form.LengthEdit->text(), "200Mils");
  EXPECT_EQ(form.AlignmentComboBox->currentText(), "Left");
  EXPECT_EQ(form.IOTypeComboBox->currentText(), "Bidirectional");
  EXPECT_EQ(form.Edit1->text(), "DATA");
  EXPECT_EQ(form.PageControl1->tabText(0), "Graphical");
  // One answer for each panel in the order of the clicks below. The empty one is a chooser closed
  // without a choice, so the fill must keep 0x00FFFF while text and border take their new colours.
  Choosers.Colors = {0x111111, std::nullopt, 0x333333};
  Show(form);
  for (TColorPanel* panel : {form.TextColorPanel, form.FillColorPanel, form.BorderColorPanel})
    QTest::mouseClick(panel, Qt::LeftButton);
  // Every chooser opens at the colour of its own panel; mixed-up panels would show as a different
  // order here.
  EXPECT_EQ(Choosers.ColorPresets, (std::vector<platform::TColor>{0x0000FF, 0x00FFFF, 0x000001}));
  // Zero is a valid length and must be stored as it is, unlike the blank name typed next, which
  // leaves "DATA" in place.
  Type(form.LengthEdit, "0");
  Type(form.Edit1, " ");
  form.IOTypeComboBox->setCurrentIndex(2);
  form.AlignmentComboBox->setCurrentIndex(0);
  Enter(form.LengthEdit);
  EXPECT_EQ(form.ModalResult(), mrOk);
  EXPECT_EQ(port.GetLength(), 0);
  EXPECT_EQ(port.GetEndPoint(), port.GetLocation()) << "length 0: the far end on the location";
  EXPECT_EQ(port.GetNameText().GetText(), "DATA");
  EXPECT_EQ(port.GetNameText().GetColor(), 0x111111u);
  EXPECT_EQ(port.GetFillColor(), 0x00FFFFu);
  EXPECT_EQ(port.GetBorderColor(), 0x333333u);
  EXPECT_EQ(port.GetIOType(), 2);
  EXPECT_EQ(port.GetAlignment(), 0);
}

// A sheet symbol at (2000000, 3000000), 1000000 wide and high, with texts.
void MakeSymbol(TSheetSymbol& symbol) {
  // Y grows upwards, so the bottom right corner has the smaller y. The designator sits 100000
  // units above the top edge and the file name 100000 below the bottom edge; both distances must
  // survive a move.
  symbol.SetLocation({2000000, 3000000});
  symbol.SetBottomRight({3000000, 2000000});
  symbol.GetDesignatorText().SetText("U_Power");
  symbol.GetDesignatorText().SetLocation({2000000, 3100000});
  symbol.GetFileNameText().SetText("Power.Toldot");
  symbol.GetFileNameText().SetLocation({2000000, 1900000});
  symbol.SetBorderColor(0x000080);
  symbol.SetFillColor(0x80FFFF);
  symbol.SetLineWidth(1);
}

// All that a symbol dialog could change, copied for comparison. The entry locations are gathered
// as well, because a move shifts the entries along with the symbol.
auto SymbolState(const TSheetSymbol& s) {
  std::vector<TPoint> entries;
  for (std::int32_t i = 0; i < s.GetEntryCount(); ++i) entries.push_back(s.GetEntry(i)->GetLocation());
  return std::make_tuple(s.GetLocation(), s.GetBottomRight(), s.GetWidth(), s.GetHeight(),
                         s.GetDesignatorText().GetLocation(), s.GetFileNameText().GetLocation(),
                         s.GetDesignatorText().GetText(), s.GetFileNameText().GetText(), s.GetBorderColor(),
                         s.GetFillColor(), s.GetDrawSolid(), s.GetLineWidth(), s.GetShowHidden(), entries);
}

TEST_F(LabelDialogTest, SheetSymbolMovesWithEntriesAndTextsAndKeepsItsSizeWhileItHasEntries) {
  TSheetSymbol symbol;
  MakeSymbol(symbol);
  // Sits on the left edge at half height. The symbol holds a copy, so the checks below read
  // GetEntry(0) and not this local.
  TSheetEntry entry;
  entry.SetLocation({2000000, 2500000});
  symbol.AddEntryCopy(&entry);

  // Plain OK: not moved, nothing changed.
  const auto before = SymbolState(symbol);
  {
    // An untouched dialog must shift nothing: the location read back equals the stored one, so the
    // move is zero for the corners, texts and entry.
    TFrmSheetSymbolDialog dialog;
    dialog.InitInfo(symbol, 10000, "English");
    EXPECT_EQ(dialog.LocationX->text(), "200Mils");
    EXPECT_EQ(dialog.XSizeEdit->text(), "100Mils");
    EXPECT_EQ(dialog.BorderWidthComboBox->currentText(), "Small");
    EXPECT_EQ(dialog.DesignatorEdit->text(), "U_Power");
    dialog.OKButton->click();
  }
  EXPECT_EQ(SymbolState(symbol), before);

  // Cancel and Esc after edits: untouched.
  for (const bool esc : {false, true}) {
    // The X typed here would move the whole symbol and the tick would change its filling, so a
    // write before OK would show in the snapshot.
    TFrmSheetSymbolDialog dialog;
    dialog.InitInfo(symbol, 10000, "English");
    Show(dialog);
    Type(dialog.LocationX, "0");
    dialog.DrawSolidCheckBox->setChecked(true);
    if (esc) {
      QTest::keyClick(dialog.LocationX, Qt::Key_Escape);
    } else {
      dialog.CancelButton->click();
    }
    EXPECT_EQ(SymbolState(symbol), before);
  }

  // Moved 1000000 to the left: corners, texts and the entry follow; the size
  // edits are ignored while it has an entry.
  {
    // X goes from 200 to 100 mil, so everything shifts by -1000000 and no y changes. The typed 300
    // and 400 would make it 3000000 by 4000000, but the size stays 1000000 by 1000000, which keeps
    // the entry on its edge. The blank designator is ignored and the file name loses its trailing
    // spaces.
    TFrmSheetSymbolDialog dialog;
    dialog.InitInfo(symbol, 10000, "English");
    Show(dialog);
    Type(dialog.LocationX, "100");
    Type(dialog.XSizeEdit, "300");
    Type(dialog.YSizeEdit, "400");
    Type(dialog.DesignatorEdit, "   ");
    Type(dialog.FilenameEdit, "Supply.Toldot  ");
    Enter(dialog.LocationX);
  }
  EXPECT_EQ(symbol.GetLocation(), (TPoint{1000000, 3000000}));
  // The far corner shifts by the same amount as the location, from 3000000 to 2000000, so the
  // width is kept.
  EXPECT_EQ(symbol.GetBottomRight(), (TPoint{2000000, 2000000}));
  EXPECT_EQ(symbol.GetWidth(), 1000000);
  EXPECT_EQ(symbol.GetHeight(), 1000000);
  EXPECT_EQ(symbol.GetDesignatorText().GetLocation(), (TPoint{1000000, 3100000}));
  EXPECT_EQ(symbol.GetFileNameText().GetLocation(), (TPoint{1000000, 1900000}));
  EXPECT_EQ(symbol.GetEntry(0)->GetLocation(), (TPoint{1000000, 2500000}));
  EXPECT_EQ(symbol.GetDesignatorText().GetText(), "U_Power");
  EXPECT_EQ(symbol.GetFileNameText().GetText(), "Supply.Toldot");

  // Without entries the same size edit resizes it.
  symbol.ClearEntries();
  // The top left corner stays fixed and the far corner is worked out from the typed size: x =
  // 1000000 + 3000000 = 4000000 and y = 3000000 - 4000000 = -1000000. A corner below zero is
  // accepted.
  TFrmSheetSymbolDialog dialog;
  dialog.InitInfo(symbol, 10000, "English");
  Type(dialog.XSizeEdit, "300");
  Type(dialog.YSizeEdit, "400");
  dialog.OKButton->click();
  EXPECT_EQ(symbol.GetWidth(), 3000000);
  EXPECT_EQ(symbol.GetHeight(), 4000000);
  EXPECT_EQ(symbol.GetBottomRight(), (TPoint{4000000, -1000000}));
  EXPECT_EQ(symbol.GetLocation(), (TPoint{1000000, 3000000}));
}

TEST_F(LabelDialogTest, SheetEntryFontSideNameAndPosition) {
  TSheetEntry entry;
  entry.GetNameText().SetText("DATA");
  entry.GetNameText().SetSize(1200000);
  entry.SetPosition(1000000);
  entry.SetSide(0);
  entry.SetIOType(1);
  entry.SetFillColor(0x00FFFF);
  entry.SetTextColor(0x000080);
  entry.SetBorderColor(0x000001);
  // Captures the entry by reference, so each call reads its present values, while the returned
  // tuple is a copy. Calling it again after Cancel and comparing with the first result shows
  // whether anything was written.
  const auto state = [&] {
    return std::make_tuple(entry.GetNameText().GetText(), entry.GetNameText().GetSize(), entry.GetNameText().GetFont(),
                           entry.GetPosition(), entry.GetSide(), entry.GetIOType(), entry.GetFillColor(),
                           entry.GetTextColor(), entry.GetBorderColor());
  };
  const auto before = state();
  {
    // Side and name are both edited before Esc, so a field written at once rather than at OK would
    // break the comparison.
    TFrmSheetEntryDialog cancel;
    cancel.InitInfo(entry, 10000, "English");
    Show(cancel);
    cancel.SideComboBox->setCurrentIndex(3);
    Type(cancel.NameEdit, "X");
    QTest::keyClick(cancel.NameEdit, Qt::Key_Escape);
    EXPECT_EQ(state(), before);
  }
  TFrmSheetEntryDialog dialog;
  dialog.InitInfo(entry, 10000, "English");
  // The name's size of 1200000 gives 12 points at 100000 units to a point.
  EXPECT_EQ(dialog.FontDialog1.Points, 12);
  EXPECT_EQ(dialog.PositionEdit->text(), "100Mils");
  EXPECT_EQ(dialog.SideComboBox->currentText(), "Left");
  EXPECT_EQ(dialog.IOTypeComboBox->currentText(), "OutPut");
  Choosers.Colors = {0x222222};
  Show(dialog);
  QTest::mouseClick(dialog.TextColorPanel, Qt::LeftButton);
  // The text panel opens at the entry's text colour, not at its fill or border colour.
  EXPECT_EQ(Choosers.ColorPresets, std::vector<platform::TColor>{0x000080});
  // Sides are stored by list row: "Left" is 0 and "Top" is 2.
  dialog.SideComboBox->setCurrentText("Top");
  Type(dialog.NameEdit, "ADDR   ");
  // A bare number is read in mils: 50 * 10000 = 500000.
  Type(dialog.PositionEdit, "50");
  Enter(dialog.PositionEdit);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(entry.GetSide(), 2);
  EXPECT_EQ(entry.GetNameText().GetText(), "ADDR");
  EXPECT_EQ(entry.GetNameText().GetSize(), 1200000) << "no font change keeps the size";
  EXPECT_EQ(entry.GetPosition(), 500000);
  EXPECT_EQ(entry.GetTextColor(), 0x222222u);
  // The fill panel was not clicked, so its colour passes through OK unchanged.
  EXPECT_EQ(entry.GetFillColor(), 0x00FFFFu);
}

}  // namespace
}  // namespace schematic

namespace schematic {
namespace {

// Notebook pages and list columns take their captions as the labels do.
TEST_F(LabelDialogTest, CaptionTablesReachNotebookPagesAndListColumns) {
  // One table serves both dialogs below, each picking the captions by id. It leaves out the id of
  // the symbol's first page on purpose, to show what happens to a caption without a translation.
  WriteCaptions("German",
                "341\tAnschluss\n356\tGrafik\n431\tBlatt\n433\tParameter\n449\tTyp\n1830\tPin\n1831\tLogik\n"
                "1853\tArt\n413\tBauteil\n406\tModelltyp\n448\tWert\n231\tJa\n232\tNein\n");
  TPort port;
  TPortForm portForm;
  portForm.InitInfo(port, 10000, "German");
  EXPECT_EQ(portForm.windowTitle(), "Anschluss");
  EXPECT_EQ(portForm.PageControl1->tabText(0), "Grafik");
  EXPECT_EQ(portForm.OKButton->text(), "Ja");
  TSheetSymbol symbol;
  TFrmSheetSymbolDialog symbolForm;
  symbolForm.InitInfo(symbol, 10000, "German");
  EXPECT_EQ(symbolForm.PageControl1->tabText(0), "Properties") << "an id the table lacks keeps its caption";
  EXPECT_EQ(symbolForm.PageControl1->tabText(1), "Parameter");
  // Columns count from 0, so this is the fourth one; its caption sits in the list's header item
  // and not in a label.
  EXPECT_EQ(symbolForm.ParameterListView->headerItem()->text(3), "Typ");
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace schematic
