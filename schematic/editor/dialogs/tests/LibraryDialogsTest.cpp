// The library dialogs through their controls: the mask, "Borwse Libraries" and
// "Place Part", "Update from libraries", "Available Libraries" and the component
// search with its worker, over symbol library files written in a scratch folder.
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/FileDialog.h"
#include "schematic/editor/dialogs/AvailableDialog.h"
#include "schematic/editor/dialogs/LibraryDialogs.h"
#include "schematic/editor/dialogs/SearchComponentsDialog.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"

namespace schematic {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

// One component to write into a library file. The defaults let a test name the fields it is about:
// {"CAP"} is a component with one part and an empty description and comment.
struct TPartSpec {
  const char* Name;
  const char* Description = "";
  const char* Comment = "";
  // Number of AddNewPart calls made for the component, and so its part count in the file.
  int Parts = 1;
};

// Gives each test a scratch folder laid out like a program folder, an empty library stack rooted
// there, and scripted answers for the file chooser. Tests write libraries with Library(), install
// them through Libraries or through a dialog, and compare the outcome with Installed() and
// Column().
class LibraryDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    // The base goes first, since everything below is built inside its Folder.
    DialogTest::SetUp();
    // The loader and saver of the build beside the test's own program folder.
    fs::create_directories(Folder / "System");
    // Links rather than copies, so a test can take a plug-in away by removing its link and leave
    // the built one in place.
    for (const char* plugin : {"Kelvane.so", "Welmar.so"})
      fs::create_symlink(fs::path(SUITE_PROGRAM_DIR) / "System" / plugin, Folder / "System" / plugin);
    // The trailing slash matters: paths are formed by plain joining, as in Files + "B.Symvar", and
    // the dialogs' folder column is compared with this very text.
    Files = (Folder / "files").string() + "/";
    fs::create_directories(Files);
    // The stack gets the scratch folder as its root, with the slash added. It must come after the
    // System links, so that the plug-ins can be found there from the start.
    Libraries = std::make_unique<TEFotrelStack>(TEFotrelStack::kNoSettings, Folder.string() + "/");
    // From here on, file choosers are answered from Chooser instead of opening a window; a test
    // pushes the path before the click that asks for it.
    Dialogs = std::make_unique<platform::ScopedFileDialogHandler>(&Chooser);
  }
  void TearDown() override {
    // Taken down in reverse order of SetUp, and before the base, so neither the handler nor the
    // stack outlives the fixture state it was built on.
    Dialogs.reset();
    Libraries.reset();
    DialogTest::TearDown();
  }
  // A symbol library file of those components (through the saver plug-in).
  std::string Library(const std::string& name, std::initializer_list<TPartSpec> parts,
                      const std::string& folder = {}) {
    // A given folder must end in a slash, because the name is appended to it directly. It is
    // created when missing, parents included, so a test can ask for "sub/deeper/" in one step.
    const std::string where = folder.empty() ? Files : folder;
    fs::create_directories(where);
    symvar::TBaseSymvarDataBase library;
    for (const TPartSpec& spec : parts) {
      TSchComponent component;
      component.SetLibraryRef(spec.Name);
      component.SetDescription(spec.Description);
      component.GetCommentText().SetText(spec.Comment);
      component.GetDesignatorText().SetText("U?");
      // A fresh component has no parts, so the loop count is the final part count: Parts = 3 gives
      // a component of three.
      for (int p = 0; p < spec.Parts; ++p) component.AddNewPart();
      library.AddComponent(&component, 0);
    }
    WriteSymvarFile(where, name, &library);
    // The full path, ready to be pushed to the chooser or handed to a dialog.
    return where + name;
  }
  // The file names of the installed libraries in stack order. Libraries are numbered from 1, so
  // the loop runs up to and including GetCount(); an empty stack gives an empty list.
  std::vector<std::string> Installed() const {
    std::vector<std::string> names;
    for (std::int32_t n = 1; n <= Libraries->GetCount(); ++n) names.push_back(Libraries->FindByNumber(n)->GetFileName());
    return names;
  }
  // The texts of one column, top to bottom, over the top-level rows. An empty list gives an empty
  // vector, which compares equal to Names{}.
  static std::vector<std::string> Column(const QTreeWidget* list, int column) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts.push_back(list->topLevelItem(i)->text(column).toStdString());
    return texts;
  }

  std::string Files;
  std::unique_ptr<TEFotrelStack> Libraries;
  // Declared before Dialogs, which holds its address, so it is destroyed after the handler.
  platform::ScriptedFileDialog Chooser;
  std::unique_ptr<platform::ScopedFileDialogHandler> Dialogs;
};

using Names = std::vector<std::string>;

// A mask is split at its stars. The first piece must stand at the start of the text, and each
// later piece must be found after the one before it. Letter case is ignored, and nothing ties the
// last piece to the end of the text.
TEST(LibraryMask, MatchesNameFromItsStartAndEachPieceAfterTheLast) {
  struct Case {
    const char* Mask;
    const char* Text;
    bool Matches;
  };
  // "*10" has an empty first piece, so 10 may stand anywhere: "X-10-Y" matches. "C*10" on "AC10"
  // fails at the first piece, as the text starts with A. "10*C" on "C10" fails because the C does
  // not come after the 10.
  const Case cases[] = {
      {"R", "R1", true},        {"R", "res 10k", true},   {"R", "CR2", false},     {"*10", "C10", true},
      {"*10", "X-10-Y", true},  {"*10", "C1", false},     {"C*10", "C210", true},  {"C*10", "c 1 10uF", true},
      {"C*10", "AC10", false},  {"C*10", "C1", false},    {"C*10*", "C10", true},  {"a**b", "axb", true},
      {"10*C", "10 pF C", true}, {"10*C", "C10", false},
  };
  for (const Case& c : cases) {
    // Names the mask and text of a failing row, as all rows share one EXPECT line.
    SCOPED_TRACE(std::string(c.Mask) + " / " + c.Text);
    EXPECT_EQ(TextMatchesMask(c.Text, c.Mask), c.Matches);
  }
  // The shortcut for listing everything covers the empty mask and a single star; "**" goes through
  // the ordinary matching.
  EXPECT_TRUE(MaskListsAll(""));
  EXPECT_TRUE(MaskListsAll("*"));
  EXPECT_FALSE(MaskListsAll("**"));
}

// The list shows the components of the chosen library whose name matches the mask, or whose
// description does when the name fails. OK hands over the previewed component, which need not be
// in the list at that moment.
TEST_F(LibraryDialogTest, BrowseListsTheLibraryAndFiltersByNameOrElseDescription) {
  // The saver keeps a library in the order of its references.
  Library("Parts.Symvar", {{"C10", "cap 10uF"}, {"C2", "ceramic 100n"}, {"R1", "resistor"}, {"Xtal", "Resonator 10MHz"}});
  Libraries->AddFile(Files, "Parts.Symvar");
  TSchComponent target;
  TBrowseLibDlg dialog;
  dialog.Setup(Libraries.get(), &target, "English");
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Borwse Libraries");
  EXPECT_EQ(dialog.LibComboBox->currentText(), "Parts.Symvar");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Column(dialog.ListView1, 0), (Names{"C10", "C2", "R1", "Xtal"}));
  EXPECT_EQ(Column(dialog.ListView1, 1)[0], "cap 10uF");
  // "R" lists R1 by name and Xtal by its description "Resonator 10MHz". "C*10" lists C2 through
  // "ceramic 100n", since its name has no 10. The order counts: "*" comes just before "zz", so
  // C10, the first row of the full list, is what the preview holds at the end.
  const std::pair<const char*, Names> masks[] = {
      {"R", {"R1", "Xtal"}}, {"*10", {"C10", "C2", "Xtal"}}, {"C*10", {"C10", "C2"}}, {"*", {"C10", "C2", "R1", "Xtal"}},
      {"zz", {}},
  };
  for (const auto& [mask, listed] : masks) {
    SCOPED_TRACE(mask);
    Type(dialog.MaskEdit, mask);
    EXPECT_EQ(Column(dialog.ListView1, 0), listed);
  }
  // The empty result kept the preview of the last listed component; OK copies it.
  dialog.Button2->click();
  EXPECT_EQ(target.GetLibraryRef(), "C10");
}

// The form starts on the first component of the library, follows the browser's choice, and on OK
// copies its edited fields into the target, with a designator left blank falling back to the
// component's own.
TEST_F(LibraryDialogTest, PlacePartTakesTheFieldsAndKeepsTheChosenDesignatorWhenCleared) {
  // The components are given as RES, CAP but stored in order of reference, so CAP comes first, and
  // row 1 in the browser is RES.
  Libraries->AddFile(Files, fs::path(Library("A.Symvar", {{"RES", "resistor", "10k"}, {"CAP"}})).filename().string());
  TSchComponent target;
  TSchPlacePartForm form;
  form.Setup(Libraries.get(), &target, "English");
  EXPECT_EQ(form.windowTitle(), "Place Part");
  EXPECT_FALSE(form.HistoryButton->isEnabled());
  EXPECT_EQ(form.LibRefEdit->text(), "CAP");
  EXPECT_EQ(form.DesignatorEdit->text(), "U?");
  EXPECT_EQ(form.CommentEdit->text(), "");
  EXPECT_EQ(form.LibPathEdit->text().toStdString(), Files + "A.Symvar");
  Show(form);
  // "..." picks the second component through the browser.
  form.RunBrowser = [](TBrowseLibDlg& browser) {
    browser.ListView1->setCurrentItem(browser.ListView1->topLevelItem(1));
    browser.Button2->click();
    return 1;
  };
  form.SpeedButton1Click();
  EXPECT_EQ(form.LibRefEdit->text(), "RES");
  EXPECT_EQ(form.CommentEdit->text(), "10k");
  // Blanks count as a cleared field, so the designator "U?" of RES survives. The comment below is
  // trimmed at its end and does replace "10k".
  Type(form.DesignatorEdit, "   ");
  Type(form.CommentEdit, "100n  ");
  form.OKButton->click();
  EXPECT_EQ(target.GetLibraryRef(), "RES");
  EXPECT_EQ(target.GetDesignatorText().GetText(), "U?");
  EXPECT_EQ(target.GetCommentText().GetText(), "100n");
}

// Find installs a library picked in the file chooser. One already in the stack leads to a question
// first, and one without components leaves both the stack and the list as they were.
TEST_F(LibraryDialogTest, BrowseFindAddsALibraryOrAsksAboutOneAlreadyInstalled) {
  const std::string a = Library("A.Symvar", {{"RA"}});
  const std::string b = Library("B.Symvar", {{"RB1"}, {"RB2"}});
  Libraries->AddFile(Files, "A.Symvar");
  Libraries->AddFile(Files, "B.Symvar");
  TSchComponent target;
  TBrowseLibDlg dialog;
  dialog.Setup(Libraries.get(), &target, "English");
  Show(dialog);
  // Installed already: No changes nothing.
  Chooser.Push(a);
  Script.Push(MsgResult::No);
  dialog.Button1->click();
  EXPECT_EQ(Texts(), (Names{"The file had joined ! Do you want to replace the file?"}));
  EXPECT_EQ(Installed(), (Names{"A.Symvar", "B.Symvar"}));
  // Library numbers start at 1, so the first library, A, is still the one shown.
  EXPECT_EQ(dialog.ShownLibrary(), 1);
  // Yes moves it to the end, lists it and shows its last component.
  Chooser.Push(a);
  Script.Push(MsgResult::Yes);
  dialog.Button1->click();
  // Replacing takes the library out and adds it again at the end, so A.Symvar moves behind
  // B.Symvar and the count stays at two.
  EXPECT_EQ(Installed(), (Names{"B.Symvar", "A.Symvar"}));
  EXPECT_EQ(dialog.LibComboBox->currentText(), "A.Symvar");
  EXPECT_EQ(Column(dialog.ListView1, 0), Names{"RA"});
  // A library without components is not added; the last one stays listed.
  Chooser.Push(Library("Empty.Symvar", {}));
  dialog.Button1->click();
  EXPECT_EQ(Installed(), (Names{"B.Symvar", "A.Symvar"}));
  EXPECT_EQ(dialog.LibComboBox->currentText(), "A.Symvar");
  (void)b;
}

// With two libraries installed, the box of this form lists just the first, and OK leaves the form
// open.
TEST_F(LibraryDialogTest, BrowseLibrariesShowsTheFirstLibraryAndItsOkDoesNothing) {
  Library("A.Symvar", {{"RA"}});
  Library("B.Symvar", {{"RB"}});
  Libraries->AddFile(Files, "A.Symvar");
  Libraries->AddFile(Files, "B.Symvar");
  TBrowseLibrariesForm form;
  form.Setup(nullptr, Libraries.get(), "English");
  Show(form);
  EXPECT_EQ(form.windowTitle(), "Browse Libraries");
  // ASSERT rather than EXPECT, because the next line reads item 0.
  ASSERT_EQ(form.LibrariesComboBox->count(), 1);
  EXPECT_EQ(form.LibrariesComboBox->itemText(0), "A.Symvar");
  form.OKButton->click();
  EXPECT_TRUE(form.isVisible());
}

// Three resistors and a capacitor placed from a library file since moved away;
// an installed library holds components of their names.
TEST_F(LibraryDialogTest, UpdateGroupsLikeComponentsAndKeepsTheirPlaces) {
  // The library spells its resistor "res" while the placed ones say "Res" and "RES", so a match
  // has to ignore letter case. Its part counts, 1 and 3, differ from the two parts of the placed
  // components, so an update shows in the count.
  const std::string installed = Library("New.Symvar", {{"CAP", "", "", 1}, {"res", "new resistor", "", 3}});
  Libraries->AddFile(Files, "New.Symvar");
  // Owns the components. The dialog works on plain pointers to them, so this vector is declared
  // before it and outlives it.
  std::vector<std::unique_ptr<TSchComponent>> placed;
  const char* designators[] = {"R1", "C1", "R2", "R3"};
  for (int i = 0; i < 4; ++i) {
    auto component = std::make_unique<TSchComponent>();
    // Index 1 is the capacitor. The resistors differ in the case of their names and library paths,
    // R2 against R1 and R3, yet must fall into one row.
    component->SetLibraryRef(i == 1 ? "CAP" : (i == 2 ? "RES" : "Res"));
    component->SetLibrary(i == 2 ? "/gone/old.symvar" : "/gone/OLD.Symvar");
    component->AddNewPart();
    component->AddNewPart();
    // Part 2 exists both before and after the update (two parts, then three), so the choice of
    // part can be kept.
    component->SetCurrentPart(2);
    component->GetDesignatorText().SetText(designators[i]);
    // Own comments and places for each component make it visible if an update copies them from the
    // library or from another member of the group.
    component->GetCommentText().SetText(std::string("c") + designators[i]);
    // The places are 1000000, 2000000, 3000000 and 4000000 across. The check below works them out
    // again from the same index.
    component->SetLocation({1000000 * (i + 1), 2000000});
    component->SetMirrored(i == 3 ? 1 : 0);
    placed.push_back(std::move(component));
  }
  std::vector<TSchComponent*> components;
  for (auto& c : placed) components.push_back(c.get());
  TUpdateFromLibDlg dialog;
  // The installed path is the library to update from; the one the components name does not exist
  // in the test.
  dialog.Setup(components, {installed}, "English");
  Show(dialog);
  EXPECT_EQ(dialog.windowTitle(), "Update from libraries");
  EXPECT_TRUE(dialog.SelectNoneBox->isChecked());
  ASSERT_EQ(dialog.ListView1->topLevelItemCount(), 2);
  // Rows come in the order their first member was placed: R1 opens the resistor row, C1 the next,
  // and R2 and R3 join the first.
  EXPECT_EQ(Column(dialog.ListView1, 0), (Names{"R1 , R2 , R3", "C1"}));
  // Column 3 holds the number of components in the group.
  EXPECT_EQ(Column(dialog.ListView1, 3), (Names{"3", "1"}));
  // One row of two is checked, so neither "all" nor "none" is true any more and both boxes must
  // clear.
  dialog.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  EXPECT_FALSE(dialog.SelectNoneBox->isChecked());
  EXPECT_FALSE(dialog.SelectAllBox->isChecked());
  dialog.OKButton->click();
  EXPECT_EQ(dialog.WasUpdated(), 1);
  // Indices 0, 2 and 3 are the resistors. Description and part count come from the library; part,
  // designator, comment, location and mirroring stay as placed.
  for (int i : {0, 2, 3}) {
    SCOPED_TRACE(designators[i]);
    const TSchComponent& c = *placed[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.GetDescription(), "new resistor");
    EXPECT_EQ(c.GetPartListCount(), 3);
    EXPECT_EQ(c.GetCurrentPartNo(), 2);
    EXPECT_EQ(c.GetDesignatorText().GetText(), designators[i]);
    EXPECT_EQ(c.GetCommentText().GetText(), std::string("c") + designators[i]);
    EXPECT_EQ(c.GetLocation(), (TPoint{1000000 * (i + 1), 2000000}));
    EXPECT_EQ(c.GetMirrored(), i == 3 ? 1 : 0);
  }
  // The unchecked row stays as it was.
  EXPECT_EQ(placed[1]->GetPartListCount(), 2);
}

// The two boxes exclude each other, and OK with no row checked reports no update. The empty
// library list is enough, as nothing is looked up.
TEST_F(LibraryDialogTest, UpdateWithNothingCheckedChangesNothing) {
  TSchComponent component;
  component.SetLibraryRef("X");
  std::vector<TSchComponent*> components{&component};
  TUpdateFromLibDlg dialog;
  dialog.Setup(components, {}, "English");
  Show(dialog);
  dialog.SelectAllBox->click();
  EXPECT_TRUE(dialog.SelectAllBox->isChecked());
  EXPECT_FALSE(dialog.SelectNoneBox->isChecked());
  dialog.SelectNoneBox->click();
  EXPECT_TRUE(dialog.SelectNoneBox->isChecked());
  dialog.OKButton->click();
  EXPECT_EQ(dialog.WasUpdated(), 0);
}

// Install sorts the chosen file into cases: a new library is added at the end, a foreign extension
// is passed over, an empty library is refused with a message, and a known path leads to a
// question.
TEST_F(LibraryDialogTest, AvailableLibrariesInstallAndReplace) {
  const std::string a = Library("A.Symvar", {{"RA"}});
  Library("B.Symvar", {{"RB"}});
  const std::string empty = Library("Empty.Symvar", {});
  TFrmAvailabledialog dialog;
  dialog.InitInfo(Libraries.get(), "English");
  EXPECT_EQ(dialog.windowTitle(), "Available Libraries");
  Chooser.Push(a);
  dialog.InstallButton->click();
  Chooser.Push(Files + "B.Symvar");
  dialog.InstallButton->click();
  EXPECT_EQ(Column(dialog.LibInstallListView, 0), (Names{"A.Symvar", "B.Symvar"}));
  EXPECT_EQ(Column(dialog.LibInstallListView, 1), (Names{Files, Files}));
  EXPECT_EQ(Column(dialog.LibInstallListView, 2), (Names{".Symvar", ".Symvar"}));
  // Another type is ignored without a word; an empty library is refused.
  Chooser.Push(Files + "notes.txt");
  dialog.InstallButton->click();
  Chooser.Push(empty);
  dialog.InstallButton->click();
  EXPECT_EQ(Texts(), Names{"This file have not any Component, So Cannot Add this file!"});
  // Forgets the message about the empty library, so the next Texts() holds the question alone.
  Script.Clear();
  // The same library, its path in other letter case: No keeps, Yes moves it last.
  std::string upper = a;
  // "A.Symvar" is eight characters long, so the last eight of the path are the file name. The
  // folder part keeps its case.
  upper.replace(upper.size() - 8, 8, "a.SYMVAR");
  // The file is renamed as well, so that the new spelling can be opened where file names are case
  // sensitive.
  fs::rename(a, upper);
  Chooser.Push(upper);
  Script.Push(MsgResult::No);
  dialog.InstallButton->click();
  EXPECT_EQ(Texts(), Names{"The file had joined ! Do you want to replace the file?"});
  EXPECT_EQ(Installed(), (Names{"A.Symvar", "B.Symvar"}));
  Chooser.Push(upper);
  Script.Push(MsgResult::Yes);
  dialog.InstallButton->click();
  // After Yes the entry carries the newly chosen spelling, which shows that it was installed again
  // and not just moved.
  EXPECT_EQ(Installed(), (Names{"B.Symvar", "a.SYMVAR"}));
  EXPECT_EQ(Column(dialog.LibInstallListView, 0), Installed());
}

// Moving and removing act on the selected row, and the selection is set anew before each step
// because the rows shift. The move buttons are checked for their enabled state after each
// successful move.
TEST_F(LibraryDialogTest, AvailableLibrariesMoveAndRemoveAtTheEnds) {
  for (const char* name : {"A.Symvar", "B.Symvar", "C.Symvar"}) {
    Library(name, {{"R"}});
    Libraries->AddFile(Files, name);
  }
  TFrmAvailabledialog dialog;
  dialog.InitInfo(Libraries.get(), "English");
  Show(dialog);
  // Clears first, so the given row is the sole selection. A row of -1 leaves nothing selected.
  const auto select = [&](int row) {
    dialog.LibInstallListView->clearSelection();
    if (row >= 0) dialog.LibInstallListView->topLevelItem(row)->setSelected(true);
  };
  // Nothing selected, or the first row: Move Up and Remove change nothing.
  select(-1);
  dialog.InstallMoveUpButton->click();
  dialog.InstallMoveDownButton->click();
  dialog.RemoveButton->click();
  select(0);
  dialog.InstallMoveUpButton->click();
  EXPECT_EQ(Installed(), (Names{"A.Symvar", "B.Symvar", "C.Symvar"}));
  // Row 2 is the last of three, so Move Down has nowhere to go.
  select(2);
  dialog.InstallMoveDownButton->click();
  EXPECT_EQ(Installed(), (Names{"A.Symvar", "B.Symvar", "C.Symvar"}));
  // The second row up: first, Move Up off and Move Down on.
  select(1);
  dialog.InstallMoveUpButton->click();
  EXPECT_EQ(Installed(), (Names{"B.Symvar", "A.Symvar", "C.Symvar"}));
  EXPECT_FALSE(dialog.InstallMoveUpButton->isEnabled());
  EXPECT_TRUE(dialog.InstallMoveDownButton->isEnabled());
  // The last but one down: last, Move Up on and Move Down off.
  select(1);
  dialog.InstallMoveDownButton->click();
  EXPECT_EQ(Installed(), (Names{"B.Symvar", "C.Symvar", "A.Symvar"}));
  EXPECT_TRUE(dialog.InstallMoveUpButton->isEnabled());
  EXPECT_FALSE(dialog.InstallMoveDownButton->isEnabled());
  EXPECT_EQ(Column(dialog.LibInstallListView, 0), Installed());
  select(0);
  dialog.RemoveButton->click();
  EXPECT_EQ(Installed(), (Names{"C.Symvar", "A.Symvar"}));
  // Removing a library asks no question.
  EXPECT_TRUE(Script.Asked().empty());
}

// ---- the search ------------------------------------------------------------------------

TEST(SearchPaths, LongPathsAreShortenedAroundTheirFileName) {
  // One slash, 40 letters and the nine characters of "/x.Symvar" make exactly 50, the last length
  // left untouched; one more letter crosses the limit.
  const std::string fifty = "/" + std::string(40, 'a') + "/x.Symvar";
  ASSERT_EQ(fifty.size(), 50u);
  EXPECT_EQ(ShortSearchPath(fifty), fifty);
  const std::string path = "/" + std::string(41, 'a') + "/x.Symvar";
  ASSERT_EQ(path.size(), 51u);
  EXPECT_EQ(ShortSearchPath(path), path.substr(0, 35) + "......." + "/x.Symvar");
}

// Adds a way to run a search to its end. The worker finds matches on its own thread and posts them
// to the window thread, so results appear once events are processed.
class SearchDialogTest : public LibraryDialogTest {
 protected:
  // Runs the search to its end and hands the window thread what the worker posted.
  void RunSearch(TSearchComponentsDlg& dialog) {
    dialog.SearchButton->click();
    // Waiting comes before the events are processed. The other way round, rows posted after that
    // pass would be missing when the test looks.
    dialog.WaitForWorker();
    QApplication::processEvents();
  }
};

// Takes one dialog through both scopes, the folder path and the installed libraries. Later steps
// depend on earlier ones: Two.symvar, added from the results, is what the second scope searches.
TEST_F(SearchDialogTest, SearchesTheFolderTreeAndAddsANewLibraryOnce) {
  const std::string root = Files + "tree/";
  Library("One.Symvar", {{"R1", "resistor 10k", "10k"}, {"C1", "cap", "100n"}}, root);
  Library("Two.symvar", {{"R2", "Resistor", "4k7"}, {"R3", "RESISTOR big", "1M"}}, root + "sub/deeper/");
  // Holds a match under a foreign extension, so a search that ignored the extension would show a
  // fourth row.
  Library("Other.txt", {{"R9", "resistor"}}, root + "sub/");
  TSearchComponentsDlg dialog;
  dialog.Setup(Libraries.get(), nullptr, "English", nullptr);
  Show(dialog);
  EXPECT_FALSE(dialog.PathEdit->isEnabled());
  EXPECT_FALSE(dialog.StopButton->isEnabled());
  EXPECT_FALSE(dialog.AddToLibButton->isEnabled());
  dialog.OnPathButton->click();
  EXPECT_TRUE(dialog.PathEdit->isEnabled());
  // The blanks around the path and the search text must be trimmed, or neither would match
  // anything.
  Type(dialog.PathEdit, QString::fromStdString("  " + root + "  "));
  Type(dialog.SearchEdit, " resistor ");
  dialog.SearchButton->click();
  // Checked before any events are processed, so a worker that finishes at once cannot yet have
  // changed the status or the buttons.
  EXPECT_EQ(dialog.StatusText(), kSearchingText);
  EXPECT_FALSE(dialog.SearchButton->isEnabled());
  EXPECT_TRUE(dialog.StopButton->isEnabled());
  dialog.WaitForWorker();
  QApplication::processEvents();
  EXPECT_EQ(dialog.StatusText(), kSearchDoneText);
  EXPECT_EQ(dialog.Running(), 0);
  EXPECT_TRUE(dialog.SearchButton->isEnabled());
  EXPECT_TRUE(dialog.AddToLibButton->isEnabled());
  std::vector<std::string> rows;
  for (int i = 0; i < dialog.ResultList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = dialog.ResultList->topLevelItem(i);
    rows.push_back((row->text(0) + "|" + row->text(1) + "|" + row->text(2)).toStdString());
  }
  // The order of the rows follows the folder listing, which is not fixed, so they are sorted.
  // "10k" comes before "1M" because '0' sorts before 'M'.
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (Names{"10k|resistor 10k|" + root + "One.Symvar", "1M|RESISTOR big|" + root + "sub/deeper/Two.symvar",
                         "4k7|Resistor|" + root + "sub/deeper/Two.symvar"}));
  // The two rows of Two.symvar add it once; the box is refilled.
  int refills = 0;
  dialog.LibrariesAdded = [&] { ++refills; };
  for (int i = 0; i < dialog.ResultList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = dialog.ResultList->topLevelItem(i);
    // Both rows of Two.symvar, R2 and R3, are selected, so adding must notice that they name one
    // file.
    row->setSelected(row->text(2).endsWith("Two.symvar"));
  }
  dialog.AddToLibButton->click();
  EXPECT_EQ(Installed(), Names{"Two.symvar"});
  EXPECT_EQ(refills, 1);
  // Selected again: installed already, nothing added.
  dialog.AddToLibButton->click();
  EXPECT_EQ(Installed(), Names{"Two.symvar"});
  // The installed libraries as scope: only Two.symvar is searched.
  dialog.AvailableButton->click();
  EXPECT_FALSE(dialog.PathEdit->isEnabled());
  // The search text is still "resistor"; R2 and R3 match in any letter case, giving two rows.
  RunSearch(dialog);
  EXPECT_EQ(dialog.ResultList->topLevelItemCount(), 2);
  // An empty text matches nothing; a missing folder gives no files.
  Type(dialog.SearchEdit, "");
  RunSearch(dialog);
  EXPECT_EQ(dialog.ResultList->topLevelItemCount(), 0);
  dialog.OnPathButton->click();
  Type(dialog.SearchEdit, "resistor");
  Type(dialog.PathEdit, QString::fromStdString(Files + "missing"));
  RunSearch(dialog);
  EXPECT_EQ(dialog.ResultList->topLevelItemCount(), 0);
  EXPECT_EQ(dialog.StatusText(), kSearchDoneText);
  EXPECT_TRUE(Script.Asked().empty());
}

// The loader's boxes come from the window thread, not from the worker.
TEST_F(SearchDialogTest, LoaderBoxesAreShownOnTheWindowThread) {
  Library("One.Symvar", {{"R1", "resistor"}}, Files + "tree/");
  // Removed after the library is written, so that the loss of the plug-in is first met by the
  // search.
  fs::remove(Folder / "System" / "Kelvane.so");
  struct TThreadBoxes : platform::MessageBoxHandler {
    std::vector<std::pair<std::string, std::thread::id>> Asked;
    MsgResult Ask(const platform::MessageRequest& request) override {
      Asked.emplace_back(request.Text, std::this_thread::get_id());
      return MsgResult::OK;
    }
  } boxes;
  // Declared after boxes, so the handler is taken out again before the object it points to is
  // destroyed.
  platform::ScopedMessageBoxHandler scope(&boxes);
  TSearchComponentsDlg dialog;
  dialog.Setup(Libraries.get(), nullptr, "English", nullptr);
  Show(dialog);
  dialog.OnPathButton->click();
  Type(dialog.PathEdit, QString::fromStdString(Files + "tree"));
  Type(dialog.SearchEdit, "resistor");
  RunSearch(dialog);
  // One library file was tried, so one box is due. The search still ends normally, with no rows.
  ASSERT_EQ(boxes.Asked.size(), 1u);
  EXPECT_EQ(boxes.Asked[0].first, "Can not find Kelvane.dll");
  EXPECT_EQ(boxes.Asked[0].second, std::this_thread::get_id());
  EXPECT_EQ(dialog.ResultList->topLevelItemCount(), 0);
  EXPECT_EQ(dialog.StatusText(), kSearchDoneText);
}

// Links to folders: each real folder is walked once, whatever links lead back to it.
TEST_F(SearchDialogTest, FolderLinksWalkEachRealFolderOnce) {
  struct TTree {
    const char* Name;
    std::vector<const char*> Folders;                        // below the tree
    std::vector<std::pair<const char*, const char*>> Links;  // link -> folder, below the tree
    // Must be in sorted order, since it is compared with a sorted result.
    Names Found;                                             // the libraries, below the tree
  };
  const TTree trees[] = {
      {"a link back to its parent", {"sub"}, {{"sub/up", ""}}, {"One.Symvar", "sub/Two.Symvar"}},
      {"two links forming a cycle", {"a", "b"}, {{"a/tob", "b"}, {"b/toa", "a"}}, {"a/One.Symvar", "b/Two.Symvar"}},
      {"one folder along two links", {"x", "y"}, {{"x/alias", "y"}}, {"x/One.Symvar", "y/Two.Symvar"}},
  };
  // Stays 0 throughout, so the walk is not cut short.
  const std::atomic<std::uint8_t> running{0};
  for (const TTree& tree : trees) {
    const std::string root = Files + tree.Name + "/";
    for (const char* folder : tree.Folders) fs::create_directories(root + folder);
    fs::create_directories(root);
    // An empty target gives the root itself, which makes "sub/up" point back to its own parent.
    for (const auto& [link, target] : tree.Links) fs::create_directory_symlink(root + target, root + link);
    for (const std::string& library : tree.Found) {
      const std::string folder = fs::path(library).parent_path().string();
      // A library directly below the tree has an empty parent path; adding a slash to that would
      // double the one ending root.
      Library(fs::path(library).filename().string(), {{"R", "resistor"}}, root + (folder.empty() ? "" : folder + "/"));
    }
    // Each library by its real path: which link reaches it depends on the listing's order.
    Names found = FindFiles(root, ".Symvar", running);
    // canonical() resolves the links, so a file reached as "x/alias/Two.Symvar" becomes
    // "y/Two.Symvar". The root is resolved too, because lexically_relative compares the text of
    // the paths and the scratch folder may itself lie behind a link.
    for (std::string& path : found) path = fs::canonical(path).lexically_relative(fs::canonical(root)).string();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, tree.Found) << tree.Name;
  }
  // Through the dialog: each library's rows once.
  TSearchComponentsDlg dialog;
  dialog.Setup(Libraries.get(), nullptr, "English", nullptr);
  Show(dialog);
  dialog.OnPathButton->click();
  Type(dialog.PathEdit, QString::fromStdString(Files + trees[0].Name));
  Type(dialog.SearchEdit, "resistor");
  RunSearch(dialog);
  EXPECT_EQ(Column(dialog.ResultList, 0).size(), 2u);
  EXPECT_EQ(dialog.StatusText(), kSearchDoneText);
}

// Enough files that the worker is still busy when Stop or Close comes.
class LongSearchTest : public SearchDialogTest {
 protected:
  // Each file gives one matching row, so a full search yields exactly kFiles rows and a stopped
  // one fewer.
  static constexpr int kFiles = 400;
  void SetUp() override {
    SearchDialogTest::SetUp();
    // One file goes through the saver and the others, L001 to L399, are plain copies of it, which
    // keeps the setup short.
    const std::string first = Library("L000.Symvar", {{"R", "resistor"}}, Files + "many/");
    for (int i = 1; i < kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "L%03d.Symvar", i);
      fs::copy_file(first, Files + "many/" + name);
    }
  }
  // Returns right after the click, with the worker still running; the tests decide when to stop,
  // close or free the dialog.
  void Start(TSearchComponentsDlg& dialog) {
    dialog.Setup(Libraries.get(), nullptr, "English", nullptr);
    Show(dialog);
    dialog.OnPathButton->click();
    Type(dialog.PathEdit, QString::fromStdString(Files + "many"));
    Type(dialog.SearchEdit, "resistor");
    dialog.SearchButton->click();
  }
};

TEST_F(LongSearchTest, StopKeepsTheRowsFoundSoFar) {
  TSearchComponentsDlg dialog;
  Start(dialog);
  // A time limit, so that a search which never delivers a row fails the test instead of hanging
  // it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Events must be processed inside the loop, because rows reach the list on this thread.
  while (dialog.ResultList->topLevelItemCount() == 0 && std::chrono::steady_clock::now() < until)
    QApplication::processEvents();
  ASSERT_GT(dialog.ResultList->topLevelItemCount(), 0);
  dialog.StopButton->click();
  // Lets the worker end and then takes in its last messages, so the row count read below is final.
  dialog.WaitForWorker();
  QApplication::processEvents();
  const int rows = dialog.ResultList->topLevelItemCount();
  EXPECT_GT(rows, 0);
  EXPECT_LT(rows, kFiles);
  EXPECT_EQ(dialog.StatusText(), kSearchStoppedText);
  EXPECT_EQ(dialog.Running(), 0);
  EXPECT_TRUE(dialog.SearchButton->isEnabled());
  // The next search starts afresh and runs to its end.
  RunSearch(dialog);
  // Exactly kFiles rows, so the rows of the stopped search were cleared and not added to.
  EXPECT_EQ(dialog.ResultList->topLevelItemCount(), kFiles);
  EXPECT_EQ(dialog.StatusText(), kSearchDoneText);
}

// Closing during a search ends the worker before the dialog goes; nothing it
// posted reaches a freed dialog.
TEST_F(LongSearchTest, ClosingDuringASearchIsSafe) {
  for (int round = 0; round < 3; ++round) {
    auto dialog = std::make_unique<TSearchComponentsDlg>();
    Start(*dialog);
    // Waits of 0, 5 and 10 ms let the close meet the worker at different points of its work.
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 5));
    dialog->CloseButton->click();
    // Closing must already have told the worker to stop, before the destructor runs.
    EXPECT_NE(dialog->StopFlag().load(), 0);
    dialog.reset();
    QApplication::processEvents();
  }
  // Freed while a search runs, without a close.
  {
    // The end of the block destroys the dialog with no stop asked for, so the destructor has to
    // end the worker itself.
    auto dialog = std::make_unique<TSearchComponentsDlg>();
    Start(*dialog);
  }
  QApplication::processEvents();
}

}  // namespace
}  // namespace schematic
