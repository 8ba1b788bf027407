// The Gerber set-up dialog and its two aperture dialogs, offscreen through their
// fields.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "board/editor/dialogs/ApertureDialogs.h"
#include "board/editor/dialogs/GerberSetupDialog.h"
#include "board/editor/dialogs/tests/DialogShot.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/editor/outputs/tests/OutputBoardFixture.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "platform/FileDialog.h"

namespace board {
namespace {

using GerberSetupDialogTest = DialogTest;

// Runs `act` on the next modal dialog of type D once the event loop turns.
template <class D>
void OnNextModal(std::function<void(D&)> act) {
  // The zero timer only fires when an event loop runs, which here is the loop the modal dialog
  // starts itself. So this has to be queued before the call that opens the dialog, because that
  // call does not return until the dialog closes. The lambda holds its own copy of act, since the
  // parameter is gone by then.
  QTimer::singleShot(0, [act] {
    // If the active modal widget is of another type, or there is none, act is skipped and the
    // timer is spent. Nested dialogs therefore need their timers queued one inside the other.
    if (auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

// The edit left: its exit check runs as on a loss of focus.
void Leave(TApertureDialog& dialog, QLineEdit* edit) { dialog.CheckSizeOnExit(edit); }

// Typing a whole text into an edit, as the change guards see it.
void Type(TGerberSetupDialog& dialog, QLineEdit* edit, const QString& text) {
  // setText from code emits textChanged but not textEdited, so the handler is called by hand and
  // the check runs in either case.
  edit->setText(text);
  dialog.SizeEditChange(edit);
}

TEST_F(GerberSetupDialogTest, ApertureDialogShowsEditsAndStoresTheSizes) {
  TDCode aperture;
  // Sizes are integers with 10000 units to the mil, so 123456 shows as 12.3456Mils and the limit
  // of 100Mils is 1000000.
  aperture.SetHoleSize(123456);
  aperture.SetReliefEntries(2);
  aperture.SetShape('R');
  aperture.SetUsage('F');
  {
    // The scope ends this dialog before the stored sizes are read and before a second dialog opens
    // on the same aperture.
    TApertureDialog dialog;
    dialog.Initialize(&aperture, QStringLiteral("100Mils"), QStringLiteral("Mils"), false, false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Aperture"));
    // No X size was set above, so the 10Mils is what an untouched TDCode gives, 100000 units.
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("10Mils"));
    EXPECT_EQ(dialog.Edit3->text(), QStringLiteral("12.3456Mils"));
    EXPECT_EQ(dialog.Edit5->text(), QStringLiteral("0Mils"));
    // Without relief shapes: three shapes and no relief controls; without flashes
    // the usage list has two items and a flash-only aperture shows the first.
    EXPECT_EQ(dialog.ComboBox1->count(), 3);
    EXPECT_EQ(dialog.ComboBox2->count(), 2);
    EXPECT_FALSE(dialog.Edit5->isEnabled());
    EXPECT_FALSE(dialog.Edit4->isEnabled());
    EXPECT_FALSE(dialog.RadioButton1->isEnabled());
    // The two radio buttons stand for the number of relief entries: 2 checks the first, and
    // checking the second stores 4 further down.
    EXPECT_TRUE(dialog.RadioButton1->isChecked());
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("Rectangle"));
    // Over the maximum on leaving: put back; a plain text without the unit too.
    dialog.Edit1->setText(QStringLiteral("150Mils"));
    Leave(dialog, dialog.Edit1);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("10Mils"));
    // 15 is below the maximum, so the missing unit alone causes the refusal. The set-up dialog
    // differs here: its SizeEditExit adds the unit to a bare number.
    dialog.Edit1->setText(QStringLiteral("15"));
    Leave(dialog, dialog.Edit1);
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("10Mils"));
    // While typing: an empty text and a bad number are put back, a sign dropped.
    dialog.Edit2->setText(QString());
    dialog.CheckSizeOnChange(dialog.Edit2);
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("10Mils"));
    dialog.Edit2->setText(QStringLiteral("1x2Mils"));
    dialog.CheckSizeOnChange(dialog.Edit2);
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("10Mils"));
    // This corrected text stays in the edit and is what OK stores as the Y size: 20 mils, 200000
    // units.
    dialog.Edit2->setText(QStringLiteral("-20Mils"));
    dialog.CheckSizeOnChange(dialog.Edit2);
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("20Mils"));
    // The extra digits tell cutting from rounding: three decimals are kept, so 12.3456789 becomes
    // 12.345 and 123450 units, where rounding would give 12.346 and 123460.
    dialog.Edit1->setText(QStringLiteral("12.3456789Mils"));
    dialog.Edit3->setText(QStringLiteral("1.5mils"));  // the unit in another letter case
    dialog.ComboBox1->setCurrentIndex(2);
    dialog.ComboBox2->setCurrentIndex(1);
    // setChecked works from code even on a disabled button, and the count of 4 is stored although
    // the chosen shape is not the relief one.
    dialog.RadioButton2->setChecked(true);
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(aperture.GetXSize(), 123450);  // cut to 12.345
  EXPECT_EQ(aperture.GetYSize(), 200000);
  EXPECT_EQ(aperture.GetHoleSize(), 15000);
  EXPECT_EQ(aperture.GetShape(), 'O');
  EXPECT_EQ(aperture.GetUsage(), 'D');
  EXPECT_EQ(aperture.GetReliefEntries(), 4);

  // With both flags set, the extra items come at the end of their lists, so the indexes of the
  // other shapes and usages stay the same.
  TApertureDialog relief;
  relief.Initialize(&aperture, QStringLiteral("100Mils"), QStringLiteral("Mils"), true, true);
  EXPECT_EQ(relief.ComboBox1->count(), 4);
  EXPECT_EQ(relief.ComboBox1->itemText(3), QStringLiteral("Relief"));
  EXPECT_EQ(relief.ComboBox2->itemText(2), QStringLiteral("Flashing"));
  EXPECT_TRUE(relief.Edit5->isEnabled());
  testing::TakeDialogShot(relief, "ApertureDialog");
  // 99Mils lies under the maximum and would be accepted, so the unchanged size below is the work
  // of Cancel and not of the size check.
  relief.Edit1->setText(QStringLiteral("99Mils"));
  relief.Button2->click();
  EXPECT_EQ(aperture.GetXSize(), 123450);  // Cancel changes nothing
}

TEST_F(GerberSetupDialogTest, DCodeDialogRefusesNumbersAndNewAddsOnlyAfterOk) {
  std::vector<std::unique_ptr<TDCode>> list;
  // The list owns its apertures and the dialogs work on it through a plain pointer. A fresh TDCode
  // already has number 10, which is why typing 10 is refused below as used and not as out of
  // range.
  list.push_back(std::make_unique<TDCode>());  // D10
  TDCodeDialog dialog;
  // A null aperture with the fifth argument true means a new entry. The rename further down passes
  // the existing entry and false.
  dialog.Initialize(&list, nullptr, QStringLiteral("100Mils"), QStringLiteral("Mils"), true, false, false);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DCode"));
  struct Case {
    const char* typed;
    const char* refusal;  // nullptr: accepted
  };
  // Edit1Change returns whether the number can be used and leaves the reason in ErrorText. An
  // empty text and one that is not a number share the range message. The range is tested before
  // the list: 9 is too low, 10 is in range but taken.
  for (const Case c : {Case{"9", "The Entered D Code is out of valid range"},
                       Case{"10", "The Entered D Code already used"}, Case{"", "The Entered D Code is out of valid range"},
                       Case{"x1", "The Entered D Code is out of valid range"}, Case{"1000", nullptr}}) {
    dialog.Edit1->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(dialog.Edit1Change(), c.refusal == nullptr) << c.typed;
    if (c.refusal != nullptr) EXPECT_EQ(dialog.ErrorText, QString::fromLatin1(c.refusal)) << c.typed;
  }
  // A refused number at OK: the box, and the dialog stays open.
  dialog.Edit1->setText(QStringLiteral("9"));
  dialog.Button1Click();
  // The assert stops the test here, because the next line would index an empty vector if no box
  // had been shown.
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "The Entered D Code is out of valid range");
  EXPECT_EQ(dialog.result(), 0);

  // New with 25: Cancel in the Aperture dialog adds nothing.
  dialog.Edit1->setText(QStringLiteral("25"));
  // Button1Click opens the Aperture dialog modally and waits for it, so the answer has to be
  // queued first.
  OnNextModal<TApertureDialog>([](TApertureDialog& a) { a.Button2->click(); });
  dialog.Button1Click();
  // The number dialog counts as accepted even when the Aperture dialog was cancelled. Its result
  // alone does not tell that an aperture was added; the list size does.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(list.size(), 1u);

  TDCodeDialog again;
  again.Initialize(&list, nullptr, QStringLiteral("100Mils"), QStringLiteral("Mils"), true, false, false);
  again.Edit1->setText(QStringLiteral("25"));
  // The same steps with OK in the inner dialog. Its edits are left alone, so the new entry gets
  // the number typed outside and the default 10 mil size and shape.
  OnNextModal<TApertureDialog>([](TApertureDialog& a) { a.Button1->click(); });
  again.Button1Click();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->GetDCodeNumber(), 25);
  EXPECT_EQ(list[1]->GetXSize(), 100000);
  EXPECT_EQ(list[1]->GetShape(), 'C');

  // Rename: its own number is refused, another taken.
  TDCodeDialog rename;
  rename.Initialize(&list, list[1].get(), QStringLiteral("100Mils"), QStringLiteral("Mils"), false, false, false);
  rename.Edit1->setText(QStringLiteral("25"));
  // The used-number check does not leave out the entry being renamed, so 25 finds itself in the
  // list and is refused.
  EXPECT_FALSE(rename.Edit1Change());
  rename.Edit1->setText(QStringLiteral("30"));
  // No modal answer is queued here: a rename only changes the number in place and opens no
  // Aperture dialog, and the list keeps its length.
  rename.Button1Click();
  EXPECT_EQ(list[1]->GetDCodeNumber(), 30);
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(GerberSetupDialogTest, OpeningBuildsRowsPairsAndTheBoardListAndOkWritesBack) {
  auto db = testing::DrillBoard();
  for (std::int32_t code : {2, 3, 4}) db->GetLayerStack().GetLayer(code)->SetEnabled(1);
  TGerberSetup setup;
  setup.SetLayerStack(&db->GetLayerStack());
  setup.SetCamPath(Folder->Path.string());
  setup.SetGenerateRulesExportFile(1);
  TGerberSetupDialog dialog;
  // Opening already writes to the set-up: the drill pairs and the board's aperture list are built
  // into it here, before any button is pressed, as the checks on setup below show.
  dialog.Initialize(&setup, kUnitScaleMil, "English", db.get());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Gerber Setup"));
  EXPECT_EQ(dialog.PageControl->currentIndex(), 0);
  EXPECT_EQ(dialog.PageControl->tabText(3), QStringLiteral("Apertures "));
  // The dialog is not open at this point, so isVisible would be false for each child. isVisibleTo
  // asks whether the widget would show if the dialog did.
  EXPECT_TRUE(dialog.FormatRadioGroup->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.GeneralMillFormatRadioGroup->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.FormatButtons->button(1)->isChecked());
  EXPECT_EQ(dialog.MaxapertureEdit->text(), QStringLiteral("100Mils"));
  // 0.005 mils is 50 units, while the film width of 21000 mils is 210000000 units, so the shown
  // texts span a wide range of magnitudes.
  EXPECT_EQ(dialog.AperturePlusEdit->text(), QStringLiteral("0.005Mils"));
  EXPECT_EQ(dialog.FilmSizeXEdit->text(), QStringLiteral("21000Mils"));
  EXPECT_EQ(dialog.CamPathEdit->text(), QString::fromStdString(Folder->Path.string()));
  // Embedded apertures: the options and the list's buttons are disabled.
  EXPECT_FALSE(dialog.OptionsGroupBox->isEnabled());
  EXPECT_FALSE(dialog.AperturesNewButton->isEnabled());
  EXPECT_FALSE(dialog.AperturesLoadButton->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.CheckBox12->isChecked());
  EXPECT_FALSE(dialog.CheckBox12->isEnabled());

  // Rows for the enabled layers in code order; pairs top-bottom, 1-2 and 3-4
  // (the second through via adds nothing).
  ASSERT_FALSE(dialog.Rows().empty());
  EXPECT_EQ(dialog.Rows()[0].LayerCode, 1);
  EXPECT_EQ(dialog.Rows()[1].LayerCode, 2);
  // Drawing and guide pairs are two separate lists of the same length. The assert guards the
  // indexing of boxes and pairs below.
  ASSERT_EQ(setup.DrillDrawingPairs().size(), 3u);
  ASSERT_EQ(setup.DrillGuidePairs().size(), 3u);
  const QString top = QString::fromStdString(db->GetLayerStack().GetLayer(1)->GetName());
  const QString bottom = QString::fromStdString(db->GetLayerStack().GetLayer(48)->GetName());
  EXPECT_EQ(dialog.DrillDrawingBoxes()[0]->text(), top + "-" + bottom);
  EXPECT_EQ(setup.DrillDrawingPairs()[1]->GetFirstLayer(), 1);
  EXPECT_EQ(setup.DrillDrawingPairs()[1]->GetSecondLayer(), 2);
  EXPECT_EQ(setup.DrillGuidePairs()[2]->GetFirstLayer(), 3);
  // The set-up holds the board's apertures although the list box is empty: the box shows the
  // dialog's working list, which is filled only on request.
  EXPECT_FALSE(setup.Apertures().empty());
  EXPECT_EQ(setup.Apertures()[0]->GetDCodeNumber(), 10);
  EXPECT_EQ(dialog.ListBox1->count(), 0);

  // Plot all drill guide pairs checks and locks their boxes.
  dialog.CheckBox4->setChecked(true);
  dialog.CheckBox4Click();
  EXPECT_TRUE(dialog.DrillGuideBoxes()[1]->isChecked());
  EXPECT_FALSE(dialog.DrillGuideBoxes()[1]->isEnabled());
  dialog.DrillDrawingBoxes()[2]->setChecked(true);
  dialog.CheckBox3->setChecked(true);
  dialog.PlotlayersComboBox->setCurrentIndex(0);
  dialog.PlotlayersComboBoxChange();
  dialog.Rows()[1].MirrorCheckBox->setChecked(true);
  // The relief choice is turned off while the rules-file setting was put to 1 at the start, so the
  // two checks at the end would show one overwriting the other.
  dialog.GeneraeShapesCheckBox->setChecked(false);
  dialog.CharactersRadioButton->setChecked(true);
  dialog.UnConpadCheckBox1->setChecked(true);
  dialog.ZeroButtons->button(0)->setChecked(true);
  dialog.CamPathEdit->setText(QStringLiteral("/tmp/out"));
  testing::TakeDialogShot(dialog, "GerberSetupDialog");
  dialog.PageControl->setCurrentIndex(2);
  testing::TakeDialogShot(dialog, "GerberSetupDialog_DrillDrawing");
  dialog.PageControl->setCurrentIndex(1);
  testing::TakeDialogShot(dialog, "GerberSetupDialog_Layers");
  // Embedded apertures are switched off for a while so that the aperture page is shown with its
  // buttons usable and a filled list, then on again before OK.
  dialog.EmbeddedApertureCheckBox->setChecked(false);
  dialog.EmbeddedApertureCheckBoxClick();
  dialog.AperturesCreatePCBButtonClick();
  dialog.PageControl->setCurrentIndex(3);
  testing::TakeDialogShot(dialog, "GerberSetupDialog_Apertures");
  dialog.PageControl->setCurrentIndex(4);
  testing::TakeDialogShot(dialog, "GerberSetupDialog_Advanced");
  dialog.EmbeddedApertureCheckBox->setChecked(true);
  dialog.OkButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  EXPECT_EQ(setup.GetDrillGuideAllPairs(), 1);
  // The guide pair was not ticked itself; its plot flag comes from the box that was checked and
  // locked by the choice of all pairs.
  EXPECT_EQ(setup.DrillGuidePairs()[1]->GetPlot(), 1);
  EXPECT_EQ(setup.DrillDrawingPairs()[2]->GetPlot(), 1);
  EXPECT_EQ(setup.DrillDrawingPairs()[2]->GetMirror(), 1);
  EXPECT_EQ(setup.DrillDrawingPairs()[1]->GetPlot(), 0);
  // The layer choices go to the board's own layer stack and not to the set-up, so OK changes the
  // board as well.
  EXPECT_EQ(db->GetLayerStack().GetLayer(2)->GetPlot(), 1);
  EXPECT_EQ(db->GetLayerStack().GetLayer(2)->GetMirror(), 1);
  EXPECT_EQ(setup.GetDrillSymbolKind(), 2);
  EXPECT_EQ(setup.GetIncludeUnconnectedMidLayerPads(), 1);
  EXPECT_EQ(setup.GetZeroSuppression(), 0);
  EXPECT_EQ(setup.GetCamPath(), "/tmp/out");
  // The rules-file box keeps a setting of its own: the relief choice stands.
  EXPECT_EQ(setup.GetGenerateReliefShapes(), 0);
  EXPECT_EQ(setup.GetGenerateRulesExportFile(), 1);
  // Untouched sizes keep their exact settings.
  EXPECT_EQ(setup.GetMaxApertureSize(), 1000000);
  EXPECT_EQ(setup.GetFilmSizeX(), 210000000);
}

TEST_F(GerberSetupDialogTest, CancelStoresNothingAndPairsAreRebuiltUnchecked) {
  auto db = testing::DrillBoard();
  TGerberSetup setup;
  setup.SetLayerStack(&db->GetLayerStack());
  {
    // The first dialog stores a plot flag through OK and is destroyed, so that the second opens on
    // a set-up with something to reset.
    TGerberSetupDialog dialog;
    dialog.Initialize(&setup, kUnitScaleMil, "English", db.get());
    dialog.DrillDrawingBoxes()[0]->setChecked(true);
    dialog.OkButton->click();
  }
  EXPECT_EQ(setup.DrillDrawingPairs()[0]->GetPlot(), 1);
  TGerberSetupDialog dialog;
  dialog.Initialize(&setup, kUnitScaleMil, "English", db.get());
  // The flag is already back to 0 before any button of the second dialog is used: Initialize
  // rebuilds the pairs, and an earlier plot choice does not carry over to the next opening.
  EXPECT_EQ(setup.DrillDrawingPairs()[0]->GetPlot(), 0);
  EXPECT_FALSE(dialog.DrillDrawingBoxes()[0]->isChecked());
  dialog.UnitButtons->button(1)->click();
  dialog.CheckBox9->setChecked(false);
  // 3 mm would be about 1181100 units, clearly different from the 1000000 expected after Cancel.
  dialog.MaxapertureEdit->setText(QStringLiteral("3mm"));
  dialog.CancelButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(setup.GetUnits(), 0);
  EXPECT_EQ(setup.GetG54OnApertureChange(), 1);
  EXPECT_EQ(setup.GetMaxApertureSize(), 1000000);
}

TEST_F(GerberSetupDialogTest, UnitSwitchConvertsAndOkReadsEachTextByItsUnit) {
  TBrevanDatabase db;
  TGerberSetup setup;
  setup.SetLayerStack(&db.GetLayerStack());
  TGerberSetupDialog dialog;
  dialog.Initialize(&setup, kUnitScaleMil, "English", &db);
  // A database with nothing on it still yields one aperture, D10, which gives the unit switch a
  // working entry to convert.
  dialog.AperturesCreatePCBButtonClick();
  ASSERT_EQ(dialog.Working().size(), 1u);
  dialog.UnitButtons->button(1)->click();
  EXPECT_EQ(dialog.GetUnitText(), QStringLiteral("mm"));
  EXPECT_TRUE(dialog.GeneralMillFormatRadioGroup->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.FormatRadioGroup->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.MaxapertureEdit->text(), QStringLiteral("2.54mm"));
  // Working sizes are held in ten-thousandths of the unit on show: 10 mils is 100000, and the same
  // 0.254 mm is 2540. Code that reads them has to know the current unit.
  EXPECT_EQ(dialog.Working()[0]->GetXSize(), 2540);
  EXPECT_EQ(dialog.ListBox1->item(0)->text(), QStringLiteral("D10 Round MULITIPLE X:0.254 Y:0.254 H:0"));
  dialog.UnitButtons->button(0)->click();
  EXPECT_EQ(dialog.MaxapertureEdit->text(), QStringLiteral("100Mils"));
  // The way back gives exactly 100000, so switching to and fro does not drift for this size.
  EXPECT_EQ(dialog.Working()[0]->GetXSize(), 100000);
  EXPECT_EQ(dialog.ListBox1->item(0)->text(), QStringLiteral("D10 Round MULITIPLE X:10 Y:10 H:0"));

  // Inches: a size typed in millimetres keeps its value, shown in mils; an empty
  // text or a bad number shows the setting.
  Type(dialog, dialog.AperturePlusEdit, QStringLiteral("0.0254mm"));
  EXPECT_EQ(dialog.AperturePlusEdit->text(), QStringLiteral("1Mils"));
  Type(dialog, dialog.ApertureMinusEdit, QString());
  EXPECT_EQ(dialog.ApertureMinusEdit->text(), QStringLiteral("0.005Mils"));
  Type(dialog, dialog.ApertureMinusEdit, QStringLiteral("a.bMils"));
  EXPECT_EQ(dialog.ApertureMinusEdit->text(), QStringLiteral("0.005Mils"));
  Type(dialog, dialog.ApertureMinusEdit, QStringLiteral("-2Mils"));
  EXPECT_EQ(dialog.ApertureMinusEdit->text(), QStringLiteral("2Mils"));
  // Leaving an edit keeps what was typed: a typed size stays, a bare number
  // takes the unit.
  dialog.MaxapertureEdit->setText(QStringLiteral("150.5Mils"));
  dialog.SizeEditExit(dialog.MaxapertureEdit);
  EXPECT_EQ(dialog.MaxapertureEdit->text(), QStringLiteral("150.5Mils"));
  // This value is carried through the rest of the test: 200 mils becomes 5.08 mm at the switch.
  dialog.MaxapertureEdit->setText(QStringLiteral("200"));
  dialog.SizeEditExit(dialog.MaxapertureEdit);
  EXPECT_EQ(dialog.MaxapertureEdit->text(), QStringLiteral("200Mils"));

  // Then millimetres: the typed values go along, and OK reads each by its unit.
  dialog.UnitButtons->button(1)->click();
  EXPECT_EQ(dialog.MaxapertureEdit->text(), QStringLiteral("5.08mm"));
  EXPECT_EQ(dialog.AperturePlusEdit->text(), QStringLiteral("0.0254mm"));
  // The metric format has its own button group. With millimetres chosen, the stored format comes
  // from this group.
  dialog.MillFormatButtons->button(2)->setChecked(true);
  dialog.OkButton->click();
  EXPECT_EQ(setup.GetUnits(), 1);
  EXPECT_EQ(setup.GetFormat(), 2);
  // The product is 4 units short of the 2000000 that 200 mils would give, because the factor per
  // millimetre is a rounded whole number.
  EXPECT_EQ(setup.GetMaxApertureSize(), 1999996);  // 5.08 x 393700
  // 0.0254 x 393700 is 9999.98, stored as the nearest whole number.
  EXPECT_EQ(setup.GetAperturePlusTolerance(), 10000);
  EXPECT_EQ(setup.GetApertureMinusTolerance(), 20000);

  // Opened again in millimetres on a mil board: the output sizes show in mm
  // and an untouched edit gives back the exact setting.
  TGerberSetupDialog metric;
  // The board unit passed in is mils, yet the dialog opens in millimetres because the set-up saved
  // that choice. The film size still shows in mils.
  metric.Initialize(&setup, kUnitScaleMil, "English", &db);
  EXPECT_TRUE(metric.UnitButtons->button(1)->isChecked());
  EXPECT_EQ(metric.GetUnitText(), QStringLiteral("mm"));
  EXPECT_EQ(metric.ApertureMinusEdit->text(), QStringLiteral("0.0508mm"));
  EXPECT_EQ(metric.FilmSizeXEdit->text(), QStringLiteral("21000Mils"));
  metric.AperturePlusEdit->setText(QStringLiteral("0"));  // reduces to 0: kept
  metric.OkButton->click();
  EXPECT_EQ(setup.GetMaxApertureSize(), 1999996);
  EXPECT_EQ(setup.GetApertureMinusTolerance(), 20000);
  EXPECT_EQ(setup.GetAperturePlusTolerance(), 10000);
}

TEST_F(GerberSetupDialogTest, TheWriterGetsTheEditedListWithRoundDiametersFollowingTheirXSize) {
  TBrevanDatabase db;
  TGerberSetup setup;
  setup.SetLayerStack(&db.GetLayerStack());
  {
    // Embedded: the board list, whatever the list box holds.
    TGerberSetupDialog dialog;
    dialog.Initialize(&setup, kUnitScaleMil, "English", &db);
    EXPECT_EQ(dialog.ListBox1->count(), 0);  // an empty board shows nothing at first
    dialog.AperturesCreatePCBButtonClick();
    ASSERT_EQ(dialog.ListBox1->count(), 1);
    EXPECT_EQ(dialog.ListBox1->item(0)->text(), QStringLiteral("D10 Round MULITIPLE X:10 Y:10 H:0"));
    // The working copy is changed to 30 mils behind the dialog's back. With embedded apertures OK
    // ignores it, and the set-up keeps the board's 10 mils.
    dialog.Working()[0]->SetXSize(300000);
    dialog.OkButton->click();
    ASSERT_EQ(setup.Apertures().size(), 1u);
    EXPECT_EQ(setup.Apertures()[0]->GetXSize(), 100000);
  }
  setup.SetEmbeddedApertures(0);
  // The list is emptied so that apertures left by the block before cannot satisfy the checks that
  // follow.
  setup.ClearApertures();
  {
    // Not embedded, empty working list: the board list.
    TGerberSetupDialog dialog;
    dialog.Initialize(&setup, kUnitScaleMil, "English", &db);
    EXPECT_TRUE(dialog.OptionsGroupBox->isEnabled());
    dialog.OkButton->click();
    ASSERT_EQ(setup.Apertures().size(), 1u);
    EXPECT_EQ(setup.Apertures()[0]->GetDCodeNumber(), 10);
  }
  setup.ClearApertures();
  {
    // Not embedded, in millimetres: a new D25 and D10 edited; the writer gets
    // exactly those, in board units, each round diameter its X size.
    TGerberSetupDialog dialog;
    dialog.Initialize(&setup, kUnitScaleMil, "English", &db);
    // The unit is switched before the list is made, so the board's apertures have to enter the
    // working list already in millimetres.
    dialog.UnitButtons->button(1)->click();
    dialog.AperturesCreatePCBButtonClick();
    OnNextModal<TDCodeDialog>([](TDCodeDialog& d) {
      d.Edit1->setText(QStringLiteral("25"));
      // This timer is queued from inside the first one. Queued earlier, it would fire while the
      // DCode dialog was still the active modal widget, fail the cast and leave the Aperture
      // dialog open.
      OnNextModal<TApertureDialog>([](TApertureDialog& a) {
        a.Edit1->setText(QStringLiteral("0.5mm"));
        a.Edit2->setText(QStringLiteral("0.5mm"));
        a.Button1->click();
      });
      d.Button1Click();
    });
    dialog.AperturesNewButton->click();
    ASSERT_EQ(dialog.ListBox1->count(), 2);
    EXPECT_EQ(dialog.ListBox1->item(1)->text(), QStringLiteral("D25 Round MULITIPLE X:0.5 Y:0.5 H:0"));
    // Edit works on the selected line, here D10.
    dialog.ListBox1->setCurrentRow(0);
    OnNextModal<TApertureDialog>([](TApertureDialog& a) {
      // Only X is changed, so the list shows a round aperture with X 0.508 and Y 0.254 until OK,
      // when the diameter is taken from X.
      a.Edit1->setText(QStringLiteral("0.508mm"));
      a.Button1->click();
    });
    dialog.AperturesEditButton->click();
    EXPECT_EQ(dialog.ListBox1->item(0)->text(), QStringLiteral("D10 Round MULITIPLE X:0.508 Y:0.254 H:0"));
    dialog.OkButton->click();
  }
  ASSERT_EQ(setup.Apertures().size(), 2u);
  EXPECT_EQ(setup.Apertures()[0]->GetDCodeNumber(), 10);
  // Back in board units: 0.508 x 393700 is 199999.6, rounded to 200000. For D25, 0.5 x 393700 is
  // exactly 196850.
  EXPECT_EQ(setup.Apertures()[0]->GetXSize(), 200000);
  EXPECT_EQ(setup.Apertures()[0]->GetDiameter(), 200000);
  EXPECT_EQ(setup.Apertures()[1]->GetDCodeNumber(), 25);
  EXPECT_EQ(setup.Apertures()[1]->GetXSize(), 196850);
  EXPECT_EQ(setup.Apertures()[1]->GetDiameter(), 196850);
}

TEST_F(GerberSetupDialogTest, ListCommandsAndSave) {
  TBrevanDatabase db;
  TGerberSetup setup;
  setup.SetEmbeddedApertures(0);
  setup.SetLayerStack(&db.GetLayerStack());
  platform::ScriptedFileDialog files;
  // The handler refers to files, which is declared first and so destroyed last; the scoped object
  // takes the handler off before it goes.
  platform::ScopedFileDialogHandler scoped(&files);
  TGerberSetupDialog dialog;
  dialog.Initialize(&setup, kUnitScaleMil, "English", &db);
  // Nothing selected: Edit, Rename and Delete do nothing.
  dialog.AperturesCreatePCBButtonClick();
  // Row -1 is how a QListWidget expresses that there is no current line.
  dialog.ListBox1->setCurrentRow(-1);
  dialog.AperturesDeleteButtonClick();
  EXPECT_EQ(dialog.Working().size(), 1u);
  // Saved: the list file's layout, in mils.
  const std::string path = (Folder->Path / "list.apt").string();
  files.PushSave(platform::SaveFileAnswer{path, 1});
  dialog.AperturesSaveButtonClick();
  // Binary mode keeps the line end as it was written, so the carriage return is compared on each
  // platform.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "D10   ROUNDED           10.000      10.000       0.000  MULTI \r\n");
  // Delete the selected line, then Save with an empty list and Cancel: nothing.
  dialog.ListBox1->setCurrentRow(0);
  dialog.AperturesDeleteButtonClick();
  EXPECT_TRUE(dialog.Working().empty());
  EXPECT_EQ(dialog.ListBox1->count(), 0);
  // The file from the first save is removed, so that its absence below shows the cancelled save
  // wrote nothing.
  std::filesystem::remove(path);
  Script.Push(platform::MsgResult::Cancel);
  // A file answer is queued although it should stay unused: had the save gone on past the
  // question, the count of save requests would be 2.
  files.PushSave(platform::SaveFileAnswer{path, 1});
  dialog.AperturesSaveButtonClick();
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "The List is Empty! Do you want to use System create List to Save?");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(files.SaveAsked().size(), 1u);  // only the first save asked for a file
  // Clear empties the list.
  dialog.AperturesCreatePCBButtonClick();
  dialog.AperturesClearButtonClick();
  EXPECT_TRUE(dialog.Working().empty());
}

TEST_F(GerberSetupDialogTest, CaptionsFromTheLanguageTable) {
  // Each line of the table is a caption number, a tab and the text. It has to be written before
  // Initialize, which looks the language up by name.
  WriteCaptions("1911\tGerber-Einstellung\n1912\tAllgemein\n1918\tZoll\n1922\tEbene\n1939\tEingebettet\n501\tJa\n");
  TBrevanDatabase db;
  TGerberSetup setup;
  TGerberSetupDialog dialog;
  dialog.Initialize(&setup, kUnitScaleMil, "Test", &db);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Gerber-Einstellung"));
  EXPECT_EQ(dialog.PageControl->tabText(0), QStringLiteral("Allgemein"));
  EXPECT_EQ(dialog.UnitButtons->button(0)->text(), QStringLiteral("Zoll"));
  EXPECT_EQ(dialog.ListView3->headerItem()->text(0), QStringLiteral("Ebene"));
  EXPECT_EQ(dialog.EmbeddedApertureCheckBox->text(), QStringLiteral("Eingebettet"));
  EXPECT_EQ(dialog.OkButton->text(), QStringLiteral("Ja"));
  TGerberSetupDialog missing;
  missing.Initialize(&setup, kUnitScaleMil, "Klingon", &db);
  // The count covers both dialogs, so it also shows that the language found above raised no
  // message.
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_NE(Script.Asked()[0].Text.find(" Not Find! The Dialog will use the default language"), std::string::npos);
}

}  // namespace
}  // namespace board
