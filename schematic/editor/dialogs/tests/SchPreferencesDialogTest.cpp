// The schematic preferences dialog on a working copy of a settings record: the
// pages' controls, the grid lists and their menus, the default primitives and OK.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "DialogFixture.h"
#include "NextModal.h"
#include "platform/FileDialog.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/editor/dialogs/SchPreferencesDialog.h"
#include "schematic/editor/dialogs/WiringDialogs.h"
#include "schematic/editor/shell/SchSettingsFile.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/GridStack.h"
#include "schematic/model/Line.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace {

// Runs the preferences dialog against a settings record and checks what its pages show, what stays
// in the working copy and what reaches the record. InitInfo fills the controls from the working
// copy; text typed on a page stays in its control until OK, while the primitive editors change the
// working copy directly. OK carries both into the record and Cancel drops them. Tests therefore
// set up the record before opening, and compare it with the working copy at each stage. The later
// tests add caption tables and files of primitive defaults, with file choices and message answers
// scripted in advance.
class SchPreferencesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Settings = std::make_unique<TSchUserSettings>(ssmCopy);
  }
  // The record has to be prepared before this call, because InitInfo fills the pages from it. The
  // caller owns the dialog, and letting go of it closes that session.
  std::unique_ptr<TFrmPerencesdialog> Open() {
    auto dialog = std::make_unique<TFrmPerencesdialog>();
    dialog->InitInfo(*Settings, "English");
    Show(*dialog);
    return dialog;
  }
  static QStringList Rows(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(0);
    return rows;
  }
  // A menu item of a grid list's popup, by its path ("AddGridSetting/15 mil").
  static void Pick(TFrmPerencesdialog& d, QTreeWidget* list, int row, const QString& path) {
    // The menu acts on the current row, so the row is selected before the menu is fetched.
    list->setCurrentItem(list->topLevelItem(row));
    QMenu* menu = d.GridMenu(list);
    ASSERT_NE(menu, nullptr);
    const QStringList parts = path.split('/');
    for (int i = 0; i < parts.size(); ++i) {
      QAction* found = nullptr;
      for (QAction* a : menu->actions())
        if (a->text() == parts[i]) found = a;
      ASSERT_NE(found, nullptr) << path.toStdString();
      // Each part but the last opens a submenu and the last is triggered. For "AddGridSetting/15
      // mil" the first pass steps into the submenu and the second fires "15 mil".
      if (i + 1 < parts.size()) menu = found->menu();
      else found->trigger();
    }
  }
  // What the user would keep: the tests read it after OK or Cancel to see what got through.
  std::unique_ptr<TSchUserSettings> Settings;
};

TEST_F(SchPreferencesTest, GridRowsOfAFreshRecordAndTheirMenus) {
  auto d = Open();
  TGridLists& imp = d->ImperialLists;
  EXPECT_EQ(Rows(imp.Snap), QStringList({"10Mils", "10Mils", "25Mils"}));
  EXPECT_EQ(Rows(imp.Electrical), QStringList({"40Mils", "20Mils", "20Mils"}));
  EXPECT_EQ(Rows(imp.Visible), QStringList({"100Mils", "50Mils", "25Mils"}));
  for (QTreeWidget* list : {d->MetricLists.Snap, d->MetricLists.Electrical, d->MetricLists.Visible})
    EXPECT_EQ(Rows(list), QStringList({"1.0000mm", "2.5000mm", "5.0000mm"}));
  EXPECT_EQ(imp.Snap->topLevelItem(0)->checkState(0), Qt::Checked);

  // "15 mil" with row 2 selected: the new row 2 in all three lists.
  Pick(*d, imp.Snap, 1, "AddGridSetting/15 mil");
  EXPECT_EQ(Rows(imp.Snap), QStringList({"10Mils", "15Mil", "10Mils", "25Mils"}));
  EXPECT_EQ(Rows(imp.Visible), QStringList({"100Mils", "15Mil", "50Mils", "25Mils"}));
  // The inserted row carries code 0, while the rows around it keep 1, 2 and 3, the codes of their
  // stored groups.
  EXPECT_EQ(Rows(imp.Code), QStringList({"1", "0", "2", "3"}));

  // Presets replace the rows; the stack is untouched until written back.
  Pick(*d, imp.Snap, 0, "Presets/Fine  (3 Setting)");
  EXPECT_EQ(Rows(imp.Snap), QStringList({"10Mils", "20Mils", "50Mils"}));
  EXPECT_EQ(Settings->GetImperialGrids()->GetCount(), 3);
  // Lengths are stored at 10000 to the mil, so 250000 is the old 25 mil of group 3, although the
  // list now shows 50Mils there.
  EXPECT_EQ(d->Working().GetImperialGrids()->FindGridGroupByCode(3)->GetSnapGrid(), 250000);

  // Remove down to one row, then the message.
  Pick(*d, imp.Snap, 0, "Remove");
  Pick(*d, imp.Snap, 0, "Remove");
  EXPECT_TRUE(Texts().empty());
  Pick(*d, imp.Snap, 0, "Remove");
  EXPECT_EQ(Texts(), std::vector<std::string>({"At Least 1 grid preset must exist. Deletion aborted"}));
  EXPECT_EQ(Rows(imp.Snap), QStringList({"50Mils"}));

  // Edited in place to 12Mils, the visible switch off: stored on OK.
  imp.Snap->topLevelItem(0)->setText(0, "12Mils");
  imp.Visible->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  QTest::mouseClick(d->OKButton, Qt::LeftButton);
  ASSERT_EQ(Settings->GetImperialGrids()->GetCount(), 1);
  // The surviving row was the third of the preset but is stored as group 1. Its "12Mils" becomes
  // 12 * 10000 = 120000, and the visible switch is kept apart from the snap one.
  const TGridGroup* g = Settings->GetImperialGrids()->FindGridGroupByCode(1);
  EXPECT_EQ(g->GetSnapGrid(), 120000);
  EXPECT_EQ(g->GetVisibleEnabled(), 0);
  EXPECT_EQ(g->GetSnapEnabled(), 1);
}

TEST_F(SchPreferencesTest, PresetThenCancelAndPageDefaultsOnTheGridsTab) {
  Settings->SetGridStyle(0);
  Settings->SetAutoIncrement(4);
  auto d = Open();
  d->ShowGridPreset(d->ImperialLists, 4);
  QTest::mouseClick(d->CancelButton, Qt::LeftButton);
  // The preset reached the lists and no further: group 2 still snaps at 100000, which is 10 mil.
  EXPECT_EQ(Settings->GetImperialGrids()->FindGridGroupByCode(2)->GetSnapGrid(), 100000);

  // The new dialog is built first and the cancelled one is destroyed on assignment. It opens on
  // the unchanged record.
  d = Open();
  Type(d->IncrementEdit, "9");
  d->LineGrid->setCurrentIndex(0);
  // The page in front decides what the defaults button resets, so the grids tab is chosen before
  // the call.
  d->PageControl->setCurrentIndex(4);
  d->Defaultpage1Click();
  EXPECT_EQ(d->LineGrid->currentIndex(), 1);       // the grid style is back
  EXPECT_EQ(d->IncrementEdit->text(), "9");        // the Schematic page keeps its edit
  // The typed 9 is still in its box alone; the working copy holds 4 until OK reads the pages.
  EXPECT_EQ(d->Working().GetAutoIncrement(), 4);
  QTest::mouseClick(d->OKButton, Qt::LeftButton);
  EXPECT_EQ(Settings->GetGridStyle(), 1);
  EXPECT_EQ(Settings->GetAutoIncrement(), 9);
}

TEST_F(SchPreferencesTest, SchematicPageFieldsAndSheetSizes) {
  Settings->SetSheetSize(3);
  Settings->SetEarthName("EARTH");
  auto d = Open();
  EXPECT_EQ(d->SheetSizeComboBox->currentText(), "A1");
  // The millimetres follow from the mils at 0.0254 each: 31500 gives 800.1 and 22300 gives 566.42.
  EXPECT_EQ(d->MilSizeLabel->text(), "31500mil x 22300mil");
  EXPECT_EQ(d->MmSizeLabel->text(), "800.1mm x 566.42mm");
  EXPECT_FALSE(d->TemplateEdit->isVisible());
  d->SheetSizeComboBox->setCurrentIndex(10);
  // Setting the index from code doesn't send activated, so the signal is emitted here before the
  // size labels are checked.
  emit d->SheetSizeComboBox->activated(10);
  EXPECT_EQ(d->MilSizeLabel->text(), "11000mil x 8500mil");
  EXPECT_EQ(d->MmSizeLabel->text(), "279.4mm x 215.9mm");
  // Margins are shown in stored units, not in mils as in the pin dialog.
  EXPECT_EQ(d->PinNameEdit->text(), "500000");

  // Three kinds of input are tried at once: trailing blanks are ignored, so this gives 2; an empty
  // earth name keeps the stored one; "abc" stops the whole OK.
  Type(d->IncrementEdit, "2  ");
  Type(d->EarthEdit, "");
  Type(d->PinNumberEdit, "abc");
  d->ScopeComboBox->setCurrentIndex(1);
  d->OptimizeWiresBox->click();
  EXPECT_FALSE(d->ComponentsCutWiresBox->isEnabled());
  // A margin that is no number is refused by name; emptied, the box keeps its value.
  QTest::mouseClick(d->OKButton, Qt::LeftButton);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "Number: \"abc\" is not a number");
  EXPECT_TRUE(d->isVisible());
  // The refusal comes before anything is stored, so even the valid increment hasn't reached the
  // record.
  EXPECT_NE(Settings->GetAutoIncrement(), 2);
  Type(d->PinNumberEdit, "");
  QTest::mouseClick(d->OKButton, Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Settings->GetAutoIncrement(), 2);
  EXPECT_EQ(Settings->GetEarthName(), "EARTH");
  EXPECT_EQ(Settings->GetPinNumberMargin(), 800000);
  // The second item was chosen and the record holds 0, so the list index is not the stored scope.
  // The sheet size below does match its index, 10.
  EXPECT_EQ(Settings->GetDocumentScope(), 0);
  EXPECT_EQ(Settings->GetSheetSize(), 10);
  EXPECT_EQ(Settings->GetOptimizeWires(), 0);
}

// Without the loader plug-in, Load of an existing file changes nothing in the
// working copy but refills the pages from it.
TEST_F(SchPreferencesTest, LoadWithoutTheLoaderKeepsTheWorkingCopy) {
  Settings->SetAutoIncrement(5);
  auto d = Open();
  Type(d->IncrementEdit, "8");
  const std::string file = (Folder / "P.RIRUde").string();
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // dialog looks for it.
  std::ofstream(file) << "RIRUde";
  platform::ScriptedFileDialog files;
  platform::ScopedFileDialogHandler scope(&files);
  // The answer has to be queued before the click, because the click asks for the file at once.
  files.Push(file);
  QTest::mouseClick(d->LoadButton, Qt::LeftButton);
  // The typed 8 was never in the working copy, so refilling the page from it brings back 5.
  EXPECT_EQ(d->IncrementEdit->text(), "5");
  EXPECT_EQ(d->Working().GetAutoIncrement(), 5);
}

TEST_F(SchPreferencesTest, DefinitionSizeNeedsATemplateFile) {
  Settings->SetSheetSize(kDefinitionSheetSize);
  auto d = Open();
  EXPECT_TRUE(d->TemplateEdit->isVisible());
  struct Case {
    const char* Name;
    bool Accepted;
  };
  // The dialog stays open after a refusal and is used again for the next name. The accepted name
  // has to come last, since it closes the dialog.
  for (const Case c : {Case{"/t/Mine.txt", false}, Case{"/t/Mine", false}, Case{"/t/Mine.TOLDOT", true}}) {
    // Clears the messages of the pass before, so the count below belongs to this name alone.
    Script.Clear();
    Type(d->TemplateEdit, c.Name);
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(d->isVisible(), !c.Accepted);
    EXPECT_EQ(Texts().size(), c.Accepted ? 0u : 1u);
    if (!c.Accepted) EXPECT_EQ(Texts()[0], " Sorroy the TempPlate File Format Is Error ");
  }
  EXPECT_EQ(Settings->GetTemplateFileName(), "/t/Mine.TOLDOT");
}

TEST_F(SchPreferencesTest, DefaultPrimitivesEditedOnTheWorkingCopy) {
  const platform::TColor before = Settings->GetPrimitiveDefaults()->GetWireProto()->GetColor();
  // The cancelled pass comes first: it has to find the old colour in the record, which the second
  // pass then changes for good.
  for (const bool ok : {false, true}) {
    auto d = Open();
    d->PrimitivesListBox2->setCurrentRow(d->PrimitivesListBox2->row(
        d->PrimitivesListBox2->findItems("Wire", Qt::MatchExactly).front()));
    Choosers.Colors.push_back(0x00FF00);
    TNextModal<TFrmWireDialog> wire{[](TFrmWireDialog& w) {
      w.ColorPanel->Choose();
      w.OKButtonClick();
    }};
    // The click below opens a modal dialog and doesn't return until that is closed, so the handler
    // that fills and closes it has to be armed beforehand.
    wire.Arm();
    QTest::mouseClick(d->EditValuesButton, Qt::LeftButton);
    ASSERT_TRUE(wire.Seen);
    // The colour is in the working copy as soon as the wire dialog is accepted; the button pressed
    // next decides whether it goes further.
    EXPECT_EQ(d->Working().GetPrimitiveDefaults()->GetWireProto()->GetColor(), 0x00FF00u);
    QTest::mouseClick(ok ? d->OKButton : d->CancelButton, Qt::LeftButton);
    EXPECT_EQ(Settings->GetPrimitiveDefaults()->GetWireProto()->GetColor(), ok ? 0x00FF00u : before);
  }

  // The pin dialog shows lengths in mil (units of 10000).
  auto d = Open();
  d->PrimitivesListBox2->setCurrentRow(8);
  // Rows are picked by number here, so the text is checked to catch a change in the list's order.
  ASSERT_EQ(d->PrimitivesListBox2->currentItem()->text(), "Pin");
  QString shownLength;
  TNextModal<TFrmPinProertiesdialog> pin{[&](TFrmPinProertiesdialog& p) {
    shownLength = p.LengthEdit->text();
    p.reject();
  }};
  pin.Arm();
  emit d->PrimitivesListBox2->itemDoubleClicked(d->PrimitivesListBox2->currentItem());
  ASSERT_TRUE(pin.Seen);
  const std::int32_t length = d->Working().GetPrimitiveDefaults()->GetPinProto()->GetLength();
  // Guards the comparison below: with a length of 0 it would hold whatever the unit.
  ASSERT_NE(length, 0);
  EXPECT_EQ(shownLength, QString::number(length / 10000.0));

  // "&Reset" on Line resets both lines; the line dialog writes both.
  symvar::TSchfigParameter& defaults = *d->Working().GetPrimitiveDefaults();
  const platform::TColor lineColor = defaults.GetLineProto()->GetColor();
  // The two lines get different widths, 3 and 2, so that a reset of one alone would show.
  defaults.GetLineProto()->SetLineWidth(3);
  defaults.GetSecondLineProto()->SetLineWidth(2);
  d->PrimitivesListBox2->setCurrentRow(5);
  ASSERT_EQ(d->PrimitivesListBox2->currentItem()->text(), "Line");
  QTest::mouseClick(d->ResetButton, Qt::LeftButton);
  // Compared with a newly made line rather than a fixed number, so the test follows the model's
  // own default.
  EXPECT_EQ(defaults.GetLineProto()->GetLineWidth(), TLine().GetLineWidth());
  EXPECT_EQ(defaults.GetSecondLineProto()->GetLineWidth(), TLine().GetLineWidth());
  // The second line alone gets style 2. Finding 2 in the dialog shows which line fills it, and
  // finding 2 on both afterwards shows that the dialog writes to both.
  defaults.GetSecondLineProto()->SetLineStyle(2);
  TNextModal<TTParamLinedialog> line{[](TTParamLinedialog& l) {
    EXPECT_EQ(l.LineStyleComboBox->currentIndex(), 2);  // the second line's values
    l.LineWidthComboBox->setCurrentIndex(3);
    QTest::mouseClick(l.OKButton, Qt::LeftButton);
  }};
  line.Arm();
  QTest::mouseClick(d->EditValuesButton, Qt::LeftButton);
  ASSERT_TRUE(line.Seen);
  for (const TLine* l : {defaults.GetLineProto(), defaults.GetSecondLineProto()}) {
    EXPECT_EQ(l->GetLineWidth(), 3);
    EXPECT_EQ(l->GetLineStyle(), 2);
    // The colour wasn't touched in the dialog, and neither the reset nor the write to both lines
    // changed it.
    EXPECT_EQ(l->GetColor(), lineColor);
  }
}

}  // namespace
}  // namespace schematic::testing

namespace schematic::testing {
namespace {

TEST_F(SchPreferencesTest, CaptionTableReachesTabsGroupsButtonsAndTheLevelColumns) {
  WriteCaptions("German", "731\tEinstellungen\n812\tSchaltplan\n732\tOptionen\n741\tBuchstabe\n785\tStufe\n"
                          "787\tFarbe\n790\tSichern unter...\n791\tLaden...\n799\tZollraster\n231\tJa\n");
  // Open is bypassed because it loads "English"; the captions can be read without showing the
  // form.
  auto d = std::make_unique<TFrmPerencesdialog>();
  d->InitInfo(*Settings, "German");
  EXPECT_EQ(d->windowTitle(), "Einstellungen");
  EXPECT_EQ(d->PageControl->tabText(0), "Schaltplan");
  EXPECT_EQ(d->AlphaButton->text(), "Buchstabe");
  EXPECT_EQ(d->CompilerHeader->headerItem()->text(0), "Stufe");
  EXPECT_EQ(d->CompilerHeader->headerItem()->text(1), "Display");  // not in the table
  EXPECT_EQ(d->CompilerHeader->headerItem()->text(2), "Farbe");
  EXPECT_EQ(d->SaveAsButton->text(), "Sichern unter...");
  EXPECT_EQ(d->LoadFigButton->text(), "Laden...");
  EXPECT_EQ(d->OKButton->text(), "Ja");
  // List items keep their own texts.
  EXPECT_EQ(d->ScopeComboBox->itemText(0), "Current Document");
  // The look-up of "Wire" or "Pin" by text in the other tests relies on this.
  EXPECT_EQ(d->PrimitivesListBox2->item(0)->text(), "Arc");
}

class PrimitiveDefaultsFileTest : public SchPreferencesTest {
 protected:
  void SetUp() override {
    // The base comes first, as it prepares the folder that the plug-ins are copied into.
    SchPreferencesTest::SetUp();
    // The saver and loader plug-ins with the libraries they stand on.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SUITE_PROGRAM_DIR) / "System"))
      if (entry.path().extension() == ".so")
        std::filesystem::copy_file(entry.path(), Folder / "System" / entry.path().filename());
    Scope = std::make_unique<platform::ScopedFileDialogHandler>(&Files);
  }
  platform::ScriptedFileDialog Files;
  // Declared after Files so that it is destroyed first: the handler is gone before the script it
  // points to.
  std::unique_ptr<platform::ScopedFileDialogHandler> Scope;
};

// The defaults edited on the page go to a file and come back from it after a reset;
// an existing file is replaced only on Yes.
TEST_F(PrimitiveDefaultsFileTest, SaveAsThenLoadBringsTheDefaultsBack) {
  auto d = Open();
  symvar::TSchfigParameter& defaults = *d->Working().GetPrimitiveDefaults();
  // The two lines get different widths, 1 and 3, so that a mix-up of the two in the file would
  // show after loading.
  defaults.GetWireProto()->SetColor(0x00FF00);
  defaults.GetLineProto()->SetLineWidth(1);
  defaults.GetSecondLineProto()->SetLineWidth(3);
  defaults.GetPinProto()->SetLength(450000);
  defaults.GetSheetEntryProto()->SetFillColor(0x123456);
  defaults.GetTextProto()->SetText("Note");
  const std::string file = (Folder / "Mine.dft").string();
  // The name is given without an extension; the file looked for next is Mine.dft.
  Files.PushSave(platform::SaveFileAnswer{(Folder / "Mine").string(), 1});
  QTest::mouseClick(d->SaveAsButton, Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto written = std::filesystem::file_size(file);

  // Over the existing file: No writes nothing.
  defaults.GetWireProto()->SetColor(0x0000FF);
  Files.PushSave(platform::SaveFileAnswer{file, 1});
  Script.Push(platform::MsgResult::No);
  QTest::mouseClick(d->SaveAsButton, Qt::LeftButton);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "Mine.dft already exist. \r\rDo you want to replace them?");

  // With everything reset before the load, the values checked below can come from nowhere but the
  // file.
  QTest::mouseClick(d->ResetAllButton, Qt::LeftButton);
  Files.Push(file);
  QTest::mouseClick(d->LoadFigButton, Qt::LeftButton);
  // Still the one message from the question about replacing: the load itself reported nothing.
  EXPECT_EQ(Texts().size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(file), written);
  EXPECT_EQ(defaults.GetWireProto()->GetColor(), 0x00FF00u);
  EXPECT_EQ(defaults.GetLineProto()->GetLineWidth(), 1);
  EXPECT_EQ(defaults.GetSecondLineProto()->GetLineWidth(), 3);
  EXPECT_EQ(defaults.GetPinProto()->GetLength(), 450000);
  EXPECT_EQ(defaults.GetSheetEntryProto()->GetFillColor(), 0x123456u);
  // Loading leaves the sheet symbol with as many entries as a new one has, so the saved sheet
  // entry isn't added to it.
  EXPECT_EQ(defaults.GetSheetSymbolProto()->GetEntryCount(), TSheetSymbol().GetEntryCount());
  EXPECT_EQ(defaults.GetTextProto()->GetText(), "Note");
  // Loaded into the working copy only: Cancel leaves the editor's defaults.
  QTest::mouseClick(d->CancelButton, Qt::LeftButton);
  EXPECT_EQ(Settings->GetPrimitiveDefaults()->GetPinProto()->GetLength(), TPin().GetLength());
}

// A file that is no defaults file is refused with a message and changes nothing.
TEST_F(PrimitiveDefaultsFileTest, LoadOfAFileThatHoldsNoDefaultsChangesNothing) {
  const struct {
    const char* Name;
    // A std::string keeps zero bytes, which a plain C string would end at. The "cut" case
    // therefore states its length: 4 bytes and 6 letters make 10.
    std::string Bytes;
  } cases[] = {
      {"text", "not a sheet at all\n"},
      {"cut", std::string("\x0A\x00\x00\x00Toldan", 10)},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new dialog for each file, so its working copy starts from the untouched record.
    auto d = Open();
    symvar::TSchfigParameter& defaults = *d->Working().GetPrimitiveDefaults();
    // An edit made before the load; finding it afterwards shows that the refused file neither
    // replaced nor reset the defaults.
    defaults.GetWireProto()->SetColor(0x00FF00);
    const std::string file = (Folder / (std::string(c.Name) + ".dft")).string();
    // Binary mode keeps the bytes as given, with no line-end conversion.
    std::ofstream(file, std::ios::binary) << c.Bytes;
    Script.Clear();
    Files.Push(file);
    QTest::mouseClick(d->LoadFigButton, Qt::LeftButton);
    ASSERT_FALSE(Texts().empty());
    // The last message is the one compared, which leaves room for others before it.
    EXPECT_EQ(Texts().back(), file + " holds no primitive defaults. Nothing was loaded.");
    EXPECT_EQ(defaults.GetWireProto()->GetColor(), 0x00FF00u);
  }
}

}  // namespace
}  // namespace schematic::testing
