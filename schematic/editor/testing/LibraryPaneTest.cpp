// The main window's library pane and library commands through the window's own
// API, offscreen: the rows and filters of the component list, the preview's pin
// list, Libraries with the available-libraries dialog, the refill after the
// system preferences, and Update From Liberaries over the active sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTreeWidget>

#include <filesystem>
#include <memory>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/AvailableDialog.h"
#include "schematic/editor/dialogs/LibraryDialogs.h"
#include "schematic/editor/dialogs/SearchComponentsDialog.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// What Library() needs to build one component. Parts falls back to 1, so {"CAP", "cap 10"}
// describes a component of a single part, while {"AND2", "gate", 2} asks for two.
struct TLibPart {
  const char* Name;
  const char* Description;
  int Parts = 1;
};

class LibraryPaneTest : public ::testing::Test {
 protected:
  LibraryPaneTest() : S("") {
    Files = S.ProgramFolder() + "parts/";
    fs::create_directories(Files);
  }
  // A library file of those components; the last part of each gets a hidden
  // pin "3" named "OUT", an output.
  void Library(const std::string& name, std::initializer_list<TLibPart> parts) {
    symvar::TBaseSymvarDataBase library;
    for (const TLibPart& spec : parts) {
      TSchComponent component;
      component.SetLibraryRef(spec.Name);
      component.SetDescription(spec.Description);
      component.GetDesignatorText().SetText("U?");
      // Parts must be at least 1, because the pin is later added to GetPart(spec.Parts - 1), which
      // counts from zero. For AND2 with two parts the pin goes to index 1, shown as "Part B", and
      // "Part A" stays without pins.
      for (int p = 0; p < spec.Parts; ++p) component.AddNewPart();
      TPin pin;
      pin.GetDesignatorText().SetText("3");
      pin.GetNameText().SetText("OUT");
      pin.SetElectricalType(TBasePin::kOutPut);
      pin.SetHidden(1);
      component.GetPart(spec.Parts - 1)->AddCopyPin(&pin);
      library.AddComponent(&component, 0);
    }
    WriteSymvarFile(Files, name, &library);
  }
  TEFotrelStack& Installed() { return *S.Form().GetWorkspace().GetLibraryStack(); }
  QTreeWidget* List() const { return S.Form().findChild<QTreeWidget*>("ComponentList"); }
  QTreeWidget* Pins() const { return S.Form().findChild<QTreeWidget*>("PinList"); }
  QComboBox* Chooser() const { return S.Form().findChild<QComboBox*>("SchFileComboBox"); }
  QLineEdit* Filter() const { return S.Form().findChild<QLineEdit*>("FilterEdit"); }
  // Reads one column of the top-level rows from top to bottom. The pane's part rows are top-level
  // rows as well, so they appear in the result right after their component.
  static Names Column(const QTreeWidget* list, int column) {
    Names texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts.push_back(list->topLevelItem(i)->text(column).toStdString());
    return texts;
  }
  Names ChooserItems() const {
    Names names;
    for (int i = 0; i < Chooser()->count(); ++i) names.push_back(Chooser()->itemText(i).toStdString());
    return names;
  }
  // Makes the first row with this caption current, so a caption that occurs twice reaches only the
  // upper one. A missing caption is recorded as a failure, but the test goes on with the old
  // selection.
  void Select(const std::string& caption) {
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
      if (List()->topLevelItem(i)->text(0).toStdString() == caption) {
        List()->setCurrentItem(List()->topLevelItem(i));
        return;
      }
    ADD_FAILURE() << "no row " << caption;
  }

  TScenario S;
  // The folder the test libraries are written to. It ends in a slash because file names are
  // appended to it directly, as in Files + "B.Symvar".
  std::string Files;
};

TEST_F(LibraryPaneTest, RowsFiltersAndThePinListOfTheChosenLibrary) {
  Library("Gates.Symvar", {{"AND2", "gate", 2}, {"CAP", "cap 10"}, {"R1", "resistor 10k"}});
  Library("Other.Symvar", {{"X1", "crystal"}});
  Installed().AddFile(Files, "Gates.Symvar");
  Installed().AddFile(Files, "Other.Symvar");
  S.Form().FillLibraryPane();
  EXPECT_EQ(ChooserItems(), (Names{"Gates.Symvar", "Other.Symvar"}));
  // SelectedLibrary counts from 1 while the chooser's index counts from 0, so index 0 goes with 1
  // and index 1 with 2. The value 0 is left for no selection.
  EXPECT_EQ(S.Form().SelectedLibrary, 1);
  EXPECT_EQ(Column(List(), 0), (Names{"AND2", "Part A", "Part B", "CAP", "R1"}));
  EXPECT_EQ(Column(List(), 1), (Names{"gate", "gate", "gate", "cap 10", "resistor 10k"}));
  EXPECT_EQ(Column(List(), 2)[0], "Gates.Symvar");
  // Column 4 holds the component's number in the library, from 1. Part rows repeat the number of
  // their component, so AND2 and its two parts all show 1, CAP shows 2 and R1 shows 3.
  EXPECT_EQ(Column(List(), 4), (Names{"1", "1", "1", "2", "3"}));

  // Descriptions are matched as well as names, and text may follow the match: "*10" finds CAP by
  // "cap 10" and R1 by "resistor 10k". Case is ignored, since "a*2" finds AND2. Part rows stay
  // with their component although "Part A" itself has no 2. The empty filter comes last and leaves
  // every row in place for the selections below.
  const std::pair<const char*, Names> filters[] = {
      {"R", {"R1"}},
      {"*10", {"CAP", "R1"}},
      {"a*2", {"AND2", "Part A", "Part B"}},
      {"g*z", {}},
      {"*", {"AND2", "Part A", "Part B", "CAP", "R1"}},
      {"", {"AND2", "Part A", "Part B", "CAP", "R1"}},
  };
  for (const auto& [filter, rows] : filters) {
    SCOPED_TRACE(filter);
    // Changing the text is enough to refresh the list; no refill is requested here.
    Filter()->setText(filter);
    EXPECT_EQ(Column(List(), 0), rows);
  }

  // The second part row: part 2 with its pin.
  Select("Part B");
  EXPECT_EQ(S.Form().SelectedComponentId, 1);
  EXPECT_EQ(S.Form().SelectedPartNo, 2);
  ASSERT_EQ(Pins()->topLevelItemCount(), 1);
  EXPECT_EQ(Column(Pins(), 0), Names{"3"});
  EXPECT_EQ(Column(Pins(), 1), Names{"OUT"});
  EXPECT_EQ(Column(Pins(), 2), Names{"OutPut"});
  EXPECT_EQ(Column(Pins(), 3), Names{"true"});
  Select("Part A");
  EXPECT_EQ(S.Form().SelectedPartNo, 1);
  // The pin belongs to the last part only, so the row shown for "Part B" must be gone again.
  EXPECT_EQ(Pins()->topLevelItemCount(), 0);

  // Numbered parts when the settings ask for no letters.
  S.Form().GetWorkspace().GetSettings()->SetAlphaSuffix(0);
  S.Form().FillLibraryPane();
  EXPECT_EQ(Column(List(), 0), (Names{"AND2", "Part 1", "Part 2", "CAP", "R1"}));
  Select("Part 2");
  EXPECT_EQ(S.Form().SelectedPartNo, 2);

  // The chooser's second library, its first row selected.
  Chooser()->setCurrentIndex(1);
  // The test calls the change handler itself, so the outcome does not depend on which signals Qt
  // sends for an index set from code.
  S.Form().SchFileComboBoxChange();
  EXPECT_EQ(S.Form().SelectedLibrary, 2);
  EXPECT_EQ(Column(List(), 0), Names{"X1"});
  EXPECT_EQ(List()->currentItem(), List()->topLevelItem(0));
}

TEST_F(LibraryPaneTest, LibrariesCommandRefillsThePaneWithTheLastLibrary) {
  Library("A.Symvar", {{"RA", ""}});
  Library("B.Symvar", {{"RB", ""}});
  Installed().AddFile(Files, "A.Symvar");
  S.Form().FillLibraryPane();
  // The dialog installs B and closes.
  S.Form().RunModal = [&](QDialog& dialog) {
    auto* available = dynamic_cast<TFrmAvailabledialog*>(&dialog);
    EXPECT_NE(available, nullptr);
    if (available == nullptr) return 0;
    // The path has to be waiting before Install is clicked, as the click takes it from there.
    S.Files().Push(Files + "B.Symvar");
    available->InstallButton->click();
    available->CloseButton->click();
    return 1;
  };
  ASSERT_TRUE(S.Trigger("Design", "Add/Remove Library."));
  EXPECT_EQ(ChooserItems(), (Names{"A.Symvar", "B.Symvar"}));
  EXPECT_EQ(Chooser()->currentIndex(), 1);
  EXPECT_EQ(S.Form().SelectedLibrary, 2);
  EXPECT_EQ(Column(List(), 0), Names{"RB"});
  // Everything removed: the pane empties and nothing is selected.
  S.Form().RunModal = [&](QDialog& dialog) {
    auto* available = dynamic_cast<TFrmAvailabledialog*>(&dialog);
    for (int i = 0; i < 2; ++i) {
      // Row 0 is taken both times, because the second library moves up once the first has been
      // removed.
      available->LibInstallListView->topLevelItem(0)->setSelected(true);
      available->RemoveButton->click();
    }
    return 1;
  };
  // Opens the same dialog through the button's handler instead of the menu command.
  S.Form().LibSpeedButtonClick();
  EXPECT_EQ(Installed().GetCount(), 0);
  EXPECT_EQ(Chooser()->count(), 0);
  EXPECT_EQ(List()->topLevelItemCount(), 0);
  EXPECT_EQ(S.Form().SelectedLibrary, 0);
  EXPECT_EQ(S.Form().SelectedComponentId, 0);
}

// Tools > Find Component: libraries of chosen results join the installed list
// and the chooser lists the last of them.
TEST_F(LibraryPaneTest, SearchAddsTheLibrariesOfChosenRows) {
  Library("A.Symvar", {{"RA", "resistor"}});
  Library("B.Symvar", {{"RB", "resistor"}, {"RC", "resistor net"}});
  Installed().AddFile(Files, "A.Symvar");
  S.Form().FillLibraryPane();
  int rows = 0;
  std::string startFolder;
  S.Form().RunModal = [&](QDialog& dialog) {
    auto* search = dynamic_cast<TSearchComponentsDlg*>(&dialog);
    EXPECT_NE(search, nullptr);
    if (search == nullptr) return 0;
    // Read before PathEdit is overwritten below, so that the folder offered at the start can be
    // checked afterwards.
    startFolder = search->PathEdit->text().toStdString();
    search->OnPathButton->click();
    search->PathEdit->setText(QString::fromStdString(Files));
    search->SearchEdit->setText("resistor");
    search->SearchButton->click();
    // The search runs on a worker, so the test waits for it and then lets pending events run
    // before it counts the rows.
    search->WaitForWorker();
    QApplication::processEvents();
    rows = search->ResultList->topLevelItemCount();
    // The selection takes in RA, whose library is already installed, and two rows from B. The
    // chooser must still list A and B once each.
    for (int i = 0; i < rows; ++i) search->ResultList->topLevelItem(i)->setSelected(true);
    search->AddToLibButton->click();
    return 0;
  };
  ASSERT_TRUE(S.Trigger("Tools", "Find Component"));
  // The search starts in the Library folder of the program folder.
  EXPECT_EQ(startFolder, S.ProgramFolder() + "Library");
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(ChooserItems(), (Names{"A.Symvar", "B.Symvar"}));
  EXPECT_EQ(Chooser()->currentIndex(), 1);
  EXPECT_EQ(Column(List(), 0), (Names{"RB", "RC"}));
}

TEST_F(LibraryPaneTest, SystemPreferencesRefillTheChooser) {
  Library("A.Symvar", {{"RA", ""}});
  S.Form().RunModal = [&](QDialog&) {
    // The preferences' library list changed while the dialog was open.
    Installed().AddFile(Files, "A.Symvar");
    // The answer 0 does not hold back the refill. The pane was not filled before the command, so
    // the row RA can only come from it.
    return 0;
  };
  ASSERT_TRUE(S.Trigger("Tools", "System Perferences"));
  EXPECT_EQ(ChooserItems(), Names{"A.Symvar"});
  EXPECT_EQ(Column(List(), 0), Names{"RA"});
}

// Three placed resistors of a library file that has since gone; the installed
// library holds a resistor of their name. A deleted installed file leaves the
// list before the dialog opens.
TEST_F(LibraryPaneTest, UpdateFromLibrariesReplacesTheSheetsComponentsInPlace) {
  ASSERT_TRUE(S.Trigger("File", "New"));
  TScenario::ProcessEvents();
  Library("New.Symvar", {{"RES", "new resistor", 2}});
  Library("Gone.Symvar", {{"RES", "old"}});
  Installed().AddFile(Files, "Gone.Symvar");
  Installed().AddFile(Files, "New.Symvar");
  // Removed after it was installed, so the list still names a file that no longer exists. Its RES
  // is described as "old", which would show up if it were used.
  fs::remove(Files + "Gone.Symvar");
  TToldanDataBase& sheet = S.Sheet();
  for (int i = 0; i < 3; ++i) {
    TSchComponent component;
    // "Res" has to find the library's "RES", so the match ignores case. Moved.Symvar is never
    // written, which leaves the name as the only link.
    component.SetLibraryRef("Res");
    component.SetLibrary(Files + "Moved.Symvar");
    component.AddNewPart();
    component.GetDesignatorText().SetText("R" + std::to_string(i + 1));
    component.GetCommentText().SetText("10k");
    component.SetLocation({1000000 * (i + 1), 3000000});
    sheet.AddComponent(&component);
  }
  int asked = 0;
  S.Form().RunModal = [&](QDialog& dialog) {
    auto* update = dynamic_cast<TUpdateFromLibDlg*>(&dialog);
    EXPECT_NE(update, nullptr);
    if (update == nullptr) return 0;
    // Counted because the checks in this lambda would be skipped unnoticed if the dialog did not
    // open.
    ++asked;
    EXPECT_EQ(Installed().GetCount(), 1);
    // Components of the same library name share one row, with their designators joined in the
    // first column and their number in the fourth.
    EXPECT_EQ(update->ListView1->topLevelItem(0)->text(0).toStdString(), "R1 , R2 , R3");
    EXPECT_EQ(update->ListView1->topLevelItem(0)->text(3).toStdString(), "3");
    update->SelectAllBox->click();
    update->OKButton->click();
    return 1;
  };
  ASSERT_TRUE(S.Trigger("Tools", "Update From Liberaries"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ChooserItems(), Names{"New.Symvar"});
  ASSERT_EQ(sheet.GetComponentCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const TSchComponent& c = *sheet.GetComponent(i);
    // Description and part count come from the library: each component began with one part and no
    // description set, and now has two parts. Designator, comment and location must stay those of
    // the sheet.
    EXPECT_EQ(c.GetDescription(), "new resistor");
    EXPECT_EQ(c.GetPartListCount(), 2);
    EXPECT_EQ(c.GetDesignatorText().GetText(), "R" + std::to_string(i + 1));
    EXPECT_EQ(c.GetCommentText().GetText(), "10k");
    EXPECT_EQ(c.GetLocation(), (TPoint{1000000 * (i + 1), 3000000}));
  }
  // The update cannot be taken back.
  EXPECT_EQ(S.Frame().GetUndoLog().GetCanUndo(), 0);
  const TSheetReport report = CheckSheet(sheet);
  EXPECT_TRUE(report.Clean()) << report.Text();
}

}  // namespace
}  // namespace schematic::testing
