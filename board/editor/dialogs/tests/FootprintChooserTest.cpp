// The footprint chooser and the place-component dialog driven offscreen: the
// name mask, choosing installed and searched footprints, the refusal box, and
// the designator and comment written into the template component.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "board/editor/connectivity/tests/FootprintFixtures.h"
#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/FootprintChooserDialog.h"
#include "board/editor/dialogs/PlaceComponentDialog.h"
#include "board/editor/dialogs/tests/DialogShot.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/editor/dialogs/tests/FootprintLibraryFiles.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/footprints/FotrelDatabase.h"

namespace board {
namespace {

// Checks which footprints the chooser offers for a typed mask and which footprint it hands back,
// first through the matching function alone and then through the dialogs. The fixture writes two
// small library files and registers one of them, so a test can tell an installed footprint from
// one found elsewhere. The chooser lists rows from the registered library or from a query result,
// and its choice is compared by pointer with the library's own object. The place-component dialog
// takes such a footprint and, on OK, writes its typed designator into the component it was opened
// for.
TEST(FootprintMask, PiecesPickTheNameOrTheDescriptionAndFollowInOrder) {
  struct Case {
    const char* Mask;
    const char* Name;
    const char* Description;
    bool Listed;
  };
  // Columns are mask, name, description and the expected answer. Letters match in either case, and
  // the pieces between stars must follow one another: R*08*08 fails on R0805 because after R and
  // 08 just 05 is left. A leading star lifts the tie to the start of the name, so *08 finds CR08
  // where r08 does not.
  const Case cases[] = {
      {"r08", "R0805", "", true},      {"r08", "CR08", "", false},   {"*08", "R0805", "", true},
      {"*08", "CR08", "", true},       {"R*5", "R0805", "", true},   {"R*5", "R1506", "", true},
      {"R*5", "C0805", "", false},     {"", "ANY", "", true},        {"*", "ANY", "", true},
      {"R*C", "R0805", "RC chip", false},  // the name holds "R": it decides, and has no C
      {"chip", "R0805", "Chip resistor", true},  // the description when the name lacks it
      {"r0805", "R0805", "", true},    {"R08*05*", "R0805", "", true}, {"R*08*08", "R0805", "", false},
      {"**", "X", "", true},           {"0805", "R0805", "", false},  // no anchoring at the end, but at the start
  };
  for (const Case& c : cases)
    EXPECT_EQ(FootprintMaskMatches(c.Mask, c.Name, c.Description), c.Listed) << c.Mask << " / " << c.Name;
}

class FootprintChooserTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    Lib = Folder->Path / "lib";
    testing::WriteLibrary(Lib / "A.Fotrel", {"R0805", "R1506", "CR08", "SO8"},
                          {"chip", "chip", "", "Small outline"});
    // Other.Fotrel stays out of the library stack, so OUT1 serves as a footprint that is not
    // installed; a test has to open the file by hand to get it.
    testing::WriteLibrary(Lib / "Other.Fotrel", {"OUT1"});
    Settings = std::make_unique<TFilesystem>(0, Folder->Path.string() + "/");
    Settings->GetLibraryStack().AddFile(Lib.string() + "/", "A.Fotrel");
    // An entry with another extension, there to show that the chooser's library list passes over
    // it.
    Settings->GetLibraryStack().AddFile(Lib.string() + "/", "notes.Symvar");
  }
  // Returns the texts in the order shown, so comparing them with a fixed list also checks the
  // sorting.
  static std::vector<std::string> Column(const QTreeWidget* view, int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i) texts.push_back(S(view->topLevelItem(i)->text(column)));
    return texts;
  }
  // Sets the current item as well as the selection, the two states a test clears to choose
  // nothing. A failed assertion returns from this helper alone; the calling test runs on.
  static void Pick(QTreeWidget* view, const std::string& name) {
    const QList<QTreeWidgetItem*> found = view->findItems(Q(name), Qt::MatchExactly, 0);
    ASSERT_FALSE(found.isEmpty()) << name;
    view->setCurrentItem(found.front());
    found.front()->setSelected(true);
  }
  // Library 1 is A.Fotrel, the first one added. The result is a reference into Settings, so it
  // also shows footprints that a dialog adds later.
  TFotrelDatabase& Installed() { return Settings->GetLibraryStack().FindLibByNumber(1)->GetFootprintLibrary(); }
  std::filesystem::path Lib;
  std::unique_ptr<TFilesystem> Settings;
  TLayerStack Stack;
};

TEST_F(FootprintChooserTest, MaskListsRowsAndKeepsTheColumns) {
  TFrmFootPrintDlg dialog;
  dialog.Init(&Stack, Settings.get(), 0, "Test", 0);
  ASSERT_EQ(dialog.LibraryComboBox->count(), 1) << "only footprint libraries";
  EXPECT_EQ(S(dialog.LibraryComboBox->itemText(0)), "A.Fotrel");
  EXPECT_FALSE(dialog.FindButton->isVisible());
  // Sorted by name: the file was written as R0805, R1506, CR08, SO8.
  EXPECT_EQ(Column(dialog.LibraryListView, 0), (std::vector<std::string>{"CR08", "R0805", "R1506", "SO8"}));
  // Setting the text is enough to refill the list; no button or Enter is involved.
  dialog.MaskEdit->setText(QStringLiteral("r08"));
  EXPECT_EQ(Column(dialog.LibraryListView, 0), (std::vector<std::string>{"R0805"}));
  // SO8 is absent because it holds the letter O and not a zero.
  dialog.MaskEdit->setText(QStringLiteral("*08"));
  EXPECT_EQ(Column(dialog.LibraryListView, 0), (std::vector<std::string>{"CR08", "R0805"}));
  dialog.MaskEdit->setText(QStringLiteral("small"));
  EXPECT_EQ(Column(dialog.LibraryListView, 0), (std::vector<std::string>{"SO8"}));
  EXPECT_EQ(Column(dialog.LibraryListView, 2), (std::vector<std::string>{"Small outline"}));
  EXPECT_NE(Column(dialog.LibraryListView, 1).front().find("A.Fotrel"), std::string::npos);

  TFrmFootPrintDlg empty;
  empty.Init(nullptr, Settings.get(), 0, "Test", 0);
  EXPECT_EQ(empty.LibraryComboBox->count(), 0) << "without a layer stack the dialog opens empty";
}

TEST_F(FootprintChooserTest, ChoosingGivesTheInstalledFootprintOrAddsACopy) {
  TFrmFootPrintDlg dialog;
  dialog.Init(&Stack, Settings.get(), 0, "Test", 0);
  // With neither a selected nor a current row, OK must ask for a choice and leave the dialog open
  // for the next try.
  dialog.LibraryListView->clearSelection();
  dialog.LibraryListView->setCurrentItem(nullptr);
  dialog.OkButtonClick();
  EXPECT_EQ(Texts(), (std::vector<std::string>{" Please Choose One FootPrint !"}));
  EXPECT_NE(dialog.result(), QDialog::Accepted) << "stays open";
  Pick(dialog.LibraryListView, "R1506");
  dialog.OkButtonClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Pointer equality: the caller gets the object held by the installed library, not a copy of it.
  EXPECT_EQ(dialog.GetChosenFootprint(), Installed().FindFootprintByName("R1506"));

  // Query results: one copied from the installed library, one from elsewhere.
  TFrmFootPrintDlg query;
  query.Init(&Stack, Settings.get(), 0, "Test", 0);
  TFotrelDatabase other(0);
  ASSERT_TRUE(other.OpenFile(Lib.string() + "/", "Other.Fotrel"));
  query.QueryLibrary().AddFootprint(Installed().FindFootprintByName("SO8"), 0);
  query.QueryLibrary().AddFootprint(other.GetFootprint(0), 0);
  query.ShowQueryResult();
  EXPECT_EQ(S(query.LibraryComboBox->currentText()), "Query Result");
  // SO8 was added first; the rows of a query result are sorted too.
  EXPECT_EQ(Column(query.LibraryListView, 0), (std::vector<std::string>{"OUT1", "SO8"}));
  Pick(query.LibraryListView, "SO8");
  query.ChooseSelected();
  EXPECT_EQ(query.GetChosenFootprint(), Installed().FindFootprintByName("SO8")) << "the library's own, not the copy";
  const std::int32_t before = Installed().GetFootprintCount();
  Pick(query.LibraryListView, "OUT1");
  query.ChooseSelected();
  ASSERT_NE(query.GetChosenFootprint(), nullptr);
  EXPECT_EQ(Installed().GetFootprintCount(), before + 1) << "copied into library 1";
  EXPECT_EQ(query.GetChosenFootprint()->GetName(), "OUT1");
  query.ChooseSelected();
  EXPECT_EQ(Installed().GetFootprintCount(), before + 1)
      << "the copy is now installed and found equal, so it is chosen again";
  query.ShowQueryResult();
  EXPECT_EQ(query.LibraryComboBox->count(), 2) << "Query Result is added once";

  TFrmFootPrintDlg entered;
  entered.Init(&Stack, Settings.get(), 0, "Test", 0);
  entered.LibraryListView->clearSelection();
  // Unlike OkButtonClick, this path accepts without a selection, so code that opens the chooser
  // has to test the footprint for null even after Accepted.
  entered.FindFootPrintOkEnterClick();
  EXPECT_EQ(entered.result(), QDialog::Accepted);
  EXPECT_EQ(entered.GetChosenFootprint(), nullptr) << "Enter closes with OK and nothing chosen";
}

TEST_F(FootprintChooserTest, PlaceComponentWritesTheTypedTexts) {
  auto board = testing::SmallBoard(false);
  TPCBComponent* component = board->GetComponentSystem().FindComponentByDesignator("R1");
  ASSERT_NE(component, nullptr);
  struct Case {
    const char* Typed;
    const char* Designator;
  };
  for (const Case& c : {Case{"U?", "U"}, Case{"R1??", "R1?"}, Case{"C5   ", "C5"}, Case{"   ", "C5"}}) {
    TFrmPlaceComponentDialog dialog;
    dialog.Init(&Stack, component, 1, "Test", Settings.get());
    dialog.DesignatorEdit->setText(QString::fromLatin1(c.Typed));
    dialog.OkButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetChosenFootprint(), nullptr) << "OK without a footprint places nothing";
    EXPECT_EQ(component->GetDesignator().GetText(), c.Designator) << c.Typed;
  }
  TFrmPlaceComponentDialog dialog;
  dialog.Init(&Stack, component, 1, "Test", Settings.get());
  dialog.CommentEdit->setText(QStringLiteral("100n  "));
  // Taking a footprint fills the name and library boxes at once, before OK or Cancel.
  dialog.TakeFootprint(Installed().FindFootprintByName("SO8"));
  EXPECT_EQ(S(dialog.FootPrintEdit->text()), "SO8");
  EXPECT_NE(S(dialog.LibRefEdit->text()).find("A.Fotrel"), std::string::npos);
  dialog.CancelButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.GetChosenFootprint(), nullptr) << "Cancel places nothing";
  EXPECT_EQ(component->GetComment().GetText(), "10K") << "nor writes the texts";
}

TEST_F(FootprintChooserTest, Screenshots) {
  TFrmFootPrintDlg chooser;
  chooser.Init(&Stack, Settings.get(), 1, "English", 1);
  Pick(chooser.LibraryListView, "SO8");
  chooser.PreviewFootprint(Installed().FindFootprintByName("SO8"));
  TFrmPlaceComponentDialog place;
  // The component may be null here; the dialog then opens without a template to write into.
  place.Init(&Stack, nullptr, 1, "English", Settings.get());
  place.TakeFootprint(Installed().FindFootprintByName("SO8"));
  testing::TakeDialogShot(chooser, "footprintchooser");
  testing::TakeDialogShot(place, "placecomponent");
}

}  // namespace
}  // namespace board
