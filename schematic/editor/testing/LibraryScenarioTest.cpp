// Placing parts of the installed libraries through the user's path: a row of the
// pane's component list clicked and "Place" pressed, or Place > Part with its
// form; the part put down by the mouse on the canvas, checked, and undone back to
// the sheet as it was.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/LibraryDialogs.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

// A new sheet zoomed in, with the library "Parts.Symvar" (AND2 of two parts, RES)
// installed and listed in the pane.
void OpenSheetWithLibrary(TScenario& s) {
  ASSERT_TRUE(s.Trigger("File", "New"));
  TScenario::ProcessEvents();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  const std::string files = s.ProgramFolder() + "parts/";
  std::filesystem::create_directories(files);
  {
    symvar::TBaseSymvarDataBase library;
    for (const char* name : {"AND2", "RES"}) {
      TSchComponent component;
      component.SetLibraryRef(name);
      component.GetDesignatorText().SetText("U?");
      component.AddNewPart();
      if (std::string(name) == "AND2") component.AddNewPart();
      library.AddComponent(&component, 0);
    }
    WriteSymvarFile(files, "Parts.Symvar", &library);
  }
  s.Form().GetWorkspace().GetLibraryStack()->AddFile(files, "Parts.Symvar");
  // The preferences put the list in place; they are left without a change.
  s.Form().RunModal = [](QDialog&) { return 0; };
  ASSERT_TRUE(s.Trigger("Tools", "System Perferences"));
}

// The part tool running: a click at a grid point in the middle of the canvas puts
// the part down and the right button ends the tool. The point placed at.
TPoint PlaceAtTheMiddle(TScenario& s) {
  const TSchPCBView& view = s.Frame().GetView();
  const TPoint at{static_cast<std::int32_t>(view.ToWorldX(s.Frame().CanvasWidth() / 2) / 1000000) * 1000000,
                  static_cast<std::int32_t>(view.ToWorldY(s.Frame().CanvasHeight() / 2) / 1000000) * 1000000};
  s.MoveTo(at);
  s.Press(at);
  s.Release(at);
  s.RightClick(at);
  return at;
}

// Every step undone: the sheet as it was, and sound at both ends.
void UndoToTheStart(TScenario& s, std::int32_t start) {
  TSheetReport report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
  while (s.Frame().GetUndoLog().GetCanUndo() == 1 && s.Trigger("Edit", "Undo")) {
  }
  EXPECT_EQ(s.Sheet().GetObjectCount(), start);
  EXPECT_EQ(s.Sheet().GetComponentCount(), 0);
  report = CheckSheet(s.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

TEST(LibraryScenario, PartPlacedFromThePane) {
  TScenario s("");
  OpenSheetWithLibrary(s);
  auto* list = s.Form().findChild<QTreeWidget*>("ComponentList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 4);  // AND2, Part A, Part B, RES
  const std::int32_t start = s.Sheet().GetObjectCount();

  // "Part B" of AND2 clicked, then Place.
  QTreeWidgetItem* row = list->topLevelItem(2);
  ASSERT_EQ(row->text(0), "Part B");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
  TScenario::ProcessEvents();
  QTest::mouseClick(s.Form().findChild<QPushButton*>("PlaceButton"), Qt::LeftButton);
  TScenario::ProcessEvents();
  ASSERT_EQ(s.Frame().ToolMode, 3);

  const TPoint at = PlaceAtTheMiddle(s);
  EXPECT_EQ(s.Frame().ToolMode, 0);
  ASSERT_EQ(s.Sheet().GetComponentCount(), 1);
  const TSchComponent& placed = *s.Sheet().GetComponent(0);
  EXPECT_EQ(placed.GetLibraryRef(), "AND2");
  EXPECT_EQ(placed.GetCurrentPartNo(), 2);
  EXPECT_EQ(placed.GetLocation(), at);
  UndoToTheStart(s, start);
}

// Place > Part: the form offers the first component; "..." browses to RES, a
// designator is typed, and OK starts the part tool on that choice. Cancel starts
// nothing.
TEST(LibraryScenario, PartPlacedThroughThePlacePartForm) {
  TScenario s("");
  OpenSheetWithLibrary(s);
  const std::int32_t start = s.Sheet().GetObjectCount();

  s.Form().RunModal = [](QDialog& dialog) {
    auto* form = dynamic_cast<TSchPlacePartForm*>(&dialog);
    if (form == nullptr) return 0;
    form->CancelButton->click();
    return dialog.result();
  };
  ASSERT_TRUE(s.Trigger("Place", "Part"));
  EXPECT_EQ(s.Frame().ToolMode, 0);

  std::string offered;
  TSchPlacePartForm* kept = nullptr;
  s.Form().RunModal = [&offered, &kept](QDialog& dialog) {
    auto* form = dynamic_cast<TSchPlacePartForm*>(&dialog);
    if (form == nullptr) return 0;
    kept = form;
    offered = form->LibRefEdit->text().toStdString();
    form->RunBrowser = [](TBrowseLibDlg& browser) {
      browser.ListView1->setCurrentItem(browser.ListView1->topLevelItem(1));
      browser.Button2->click();
      return 1;
    };
    form->SpeedButton1Click();
    form->DesignatorEdit->setText("R7");
    form->OKButton->click();
    return dialog.result();
  };
  ASSERT_TRUE(s.Trigger("Place", "Part"));
  EXPECT_EQ(offered, "AND2");
  ASSERT_EQ(s.Frame().ToolMode, 3);

  const TPoint at = PlaceAtTheMiddle(s);
  EXPECT_EQ(s.Frame().ToolMode, 0);
  ASSERT_EQ(s.Sheet().GetComponentCount(), 1);
  const TSchComponent& placed = *s.Sheet().GetComponent(0);
  EXPECT_EQ(placed.GetLibraryRef(), "RES");
  EXPECT_EQ(placed.GetDesignatorText().GetText(), "R7");
  EXPECT_EQ(placed.GetLocation(), at);
  // The form outlives the component the menu command gave it: its Browse
  // button, reached after the dialog closed, reads nothing that is gone.
  ASSERT_NE(kept, nullptr);
  kept->SpeedButton1Click();
  UndoToTheStart(s, start);
}

// The part tool stays armed after a part is put down: each click puts down the
// next part of the two-part AND2 under the same designator, then the first part
// of the next designator; each is one undo step.
TEST(LibraryScenario, EachClickPlacesTheNextPartOrDesignator) {
  TScenario s("");
  OpenSheetWithLibrary(s);
  const std::int32_t start = s.Sheet().GetObjectCount();
  std::string offered;
  s.Form().RunModal = [&offered](QDialog& dialog) {
    auto* form = dynamic_cast<TSchPlacePartForm*>(&dialog);
    if (form == nullptr) return 0;
    offered = form->LibRefEdit->text().toStdString();
    form->DesignatorEdit->clear();
    QTest::keyClicks(form->DesignatorEdit, "U1");
    form->OKButton->click();
    return dialog.result();
  };
  ASSERT_TRUE(s.Trigger("Place", "Part"));
  ASSERT_EQ(offered, "AND2");
  ASSERT_EQ(s.Frame().ToolMode, 3);
  const TSchPCBView& view = s.Frame().GetView();
  const TPoint first{static_cast<std::int32_t>(view.ToWorldX(s.Frame().CanvasWidth() / 3) / 1000000) * 1000000,
                     static_cast<std::int32_t>(view.ToWorldY(s.Frame().CanvasHeight() / 2) / 1000000) * 1000000};
  const std::vector<TPoint> clicks = {first, {first.X + 3000000, first.Y}, {first.X + 6000000, first.Y}};
  for (const TPoint at : clicks) {
    s.MoveTo(at);
    s.Press(at);
    s.Release(at);
  }
  s.RightClick(clicks.back());
  EXPECT_EQ(s.Frame().ToolMode, 0);
  struct TPlaced {
    const char* Designator;
    std::int32_t Part;
  };
  const TPlaced expected[] = {{"U1", 1}, {"U1", 2}, {"U2", 1}};
  ASSERT_EQ(s.Sheet().GetComponentCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const TSchComponent& placed = *s.Sheet().GetComponent(i);
    EXPECT_EQ(placed.GetDesignatorText().GetText(), expected[i].Designator) << i;
    EXPECT_EQ(placed.GetCurrentPartNo(), expected[i].Part) << i;
    EXPECT_EQ(placed.GetLocation(), clicks[static_cast<std::size_t>(i)]) << i;
  }
  const std::string placed = WholeSheet(s.Sheet());
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Sheet().GetComponentCount(), 2);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(WholeSheet(s.Sheet()), placed);
  UndoToTheStart(s, start);
}

// The first start after an installation: a fresh program folder holding only the
// libraries the suite ships, no settings yet. File > New and Place > Part offer
// the default symbol library's parts, read apart from the editor from the file
// the installation put there, and the part chosen is placed.
TEST(LibraryScenario, PlacePartAtTheFirstStartOffersTheShippedLibrarysParts) {
  TScenarioOptions options;
  options.ShippedLibraries = true;
  TScenario s("", options);
  const std::string folder = s.ProgramFolder() + "Library/";
  std::vector<std::string> shipped;
  {
    symvar::TBaseSymvarDataBase library;
    ReadSymvarFile(folder, "Miscellaneous Devices.Symvar", &library);
    for (std::int32_t i = 0; i < library.GetComponentCount(); ++i)
      if (const TSchComponent* component = library.GetComponent(i)) shipped.push_back(component->GetLibraryRef());
  }
  ASSERT_GE(shipped.size(), 2u) << "no parts in the shipped library";
  ASSERT_TRUE(s.Trigger("File", "New"));
  TScenario::ProcessEvents();
  const std::int32_t start = s.Sheet().GetObjectCount();

  std::string offered;
  std::vector<std::string> listed;
  std::string libraryShown;
  s.Form().RunModal = [&](QDialog& dialog) {
    auto* form = dynamic_cast<TSchPlacePartForm*>(&dialog);
    if (form == nullptr) return 0;
    offered = form->LibRefEdit->text().toStdString();
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    form->RunBrowser = [&](TBrowseLibDlg& browser) {
      libraryShown = browser.LibComboBox->currentText().toStdString();
      for (int i = 0; i < browser.ListView1->topLevelItemCount(); ++i)
        listed.push_back(browser.ListView1->topLevelItem(i)->text(0).toStdString());
      // On screen, the last part of the list clicked as a user picks it, and OK.
      browser.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&browser));
      QTreeWidgetItem* last = browser.ListView1->topLevelItem(browser.ListView1->topLevelItemCount() - 1);
      if (last != nullptr) {
        browser.ListView1->scrollToItem(last);
        TScenario::ProcessEvents();
        QTest::mouseClick(browser.ListView1->viewport(), Qt::LeftButton, {},
                          browser.ListView1->visualItemRect(last).center());
      }
      QTest::mouseClick(browser.Button2, Qt::LeftButton);
      return browser.result();
    };
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
    return dialog.result();
  };
  ASSERT_TRUE(s.Trigger("Place", "Part"));
  EXPECT_EQ(offered, shipped.front());
  EXPECT_NE(libraryShown.find("Miscellaneous Devices.Symvar"), std::string::npos) << libraryShown;
  EXPECT_EQ(listed, shipped);
  ASSERT_EQ(s.Frame().ToolMode, 3);

  const TPoint at = PlaceAtTheMiddle(s);
  ASSERT_EQ(s.Sheet().GetComponentCount(), 1);
  const TSchComponent& placed = *s.Sheet().GetComponent(0);
  EXPECT_EQ(placed.GetLibraryRef(), shipped.back());
  // Put down where the user clicked, within the snap of one grid step.
  EXPECT_LT(std::abs(static_cast<std::int64_t>(placed.GetLocation().X) - at.X), 1000000);
  EXPECT_LT(std::abs(static_cast<std::int64_t>(placed.GetLocation().Y) - at.Y), 1000000);
  UndoToTheStart(s, start);
}

}  // namespace
}  // namespace schematic::testing
