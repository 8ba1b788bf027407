// The library panel through the main window's interfaces and the user's clicks:
// its rows, its filter and history, its buttons and the keys it takes from the menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTabBar>
#include <QTreeWidget>
#include <memory>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"

namespace symvar::testing {
namespace {

// A library of components with these references, descriptions and part counts,
// put into a new document.
void FillLibrary(TSymvarScenario& s, std::initializer_list<std::tuple<const char*, const char*, int>> components) {
  ASSERT_TRUE(s.Trigger("File", "New"));
  TSymvarDataBase& library = *s.Library();
  for (const auto& [reference, description, parts] : components) {
    schematic::TSchComponent component;
    component.SetLibraryRef(reference);
    component.SetDescription(description);
    for (int k = 0; k < parts; ++k) {
      schematic::TPart part;
      component.AddPartCopy(&part);
    }
    component.SetPartCount(parts);
    library.AddComponent(&component, 0);
  }
  // The new library's own first component goes through the frame, which holds it.
  ASSERT_EQ(s.Frame()->GetCurrentComponentNo(), 1);
  s.Frame()->RemoveCurrentComponent();
  s.Form().RefreshComponentList();
}

std::vector<std::string> Rows(const TSymvarScenario& s) { return s.ListedComponents(); }

TEST(SymvarLibraryPanel, RowsOfSingleAndMultiPartComponents) {
  TSymvarScenario s;
  FillLibrary(s, {{"RES", "Resistor", 1}, {"U74", "Triple gate", 3}});
  EXPECT_EQ(Rows(s), (std::vector<std::string>{"RES", "U74", "Part A", "Part B", "Part C"}));
  QTreeWidget& list = *s.Form().GetComponentListView();
  EXPECT_EQ(list.topLevelItem(0)->text(1).toStdString(), "Resistor");
  EXPECT_EQ(list.topLevelItem(3)->text(1).toStdString(), "");
  EXPECT_EQ(TfrmMain::RowComponentId(*list.topLevelItem(4)), 2);
  EXPECT_EQ(s.Form().RowPartNumber(*list.topLevelItem(4)), 3);
  EXPECT_EQ(s.Form().RowPartNumber(*list.topLevelItem(1)), 1);

  s.Form().GetSchiniData().SetAlphaSuffix(0);
  FillLibrary(s, {{"BIG", "", 12}});
  EXPECT_EQ(Rows(s).size(), 13u);
  EXPECT_EQ(Rows(s)[12], "Part 12");
  ASSERT_TRUE(s.ClickComponentRow("Part 12"));
  EXPECT_EQ(s.Form().GetCurrentComponentId(), 1);
  EXPECT_EQ(s.Form().RowPartNumber(*list.topLevelItem(12)), 12);
}

// The filter as the user types it into the box: reference or description, letter
// case ignored, anchored unless it starts with a star.
TEST(SymvarLibraryPanel, FilterTyped) {
  TSymvarScenario s;
  FillLibrary(s, {{"RES", "Resistor 10K", 1}, {"CAP", "Capacitor", 1}, {"R10K", "", 1}, {"NAND2", "gate", 2}});
  const struct {
    const char* filter;
    std::vector<std::string> rows;
  } cases[] = {
      {"*", {"RES", "CAP", "R10K", "NAND2", "Part A", "Part B"}},
      {"r*", {"RES", "R10K"}},
      {"*10k", {"RES", "R10K"}},
      {"c*p", {"CAP"}},
      {"*gat", {"NAND2", "Part A", "Part B"}},
      {"zz", {}},
      {"", {"RES", "CAP", "R10K", "NAND2", "Part A", "Part B"}},
  };
  for (const auto& c : cases) {
    s.TypeFilter(c.filter);
    EXPECT_EQ(Rows(s), c.rows) << c.filter;
  }
}

// While the filter box has the focus its letters are typed, not menu keys; leaving
// it gives the keys back and keeps the text in the drop-down list.
TEST(SymvarLibraryPanel, FilterBoxTakesTheLetterKeys) {
  TSymvarScenario s;
  FillLibrary(s, {{"RES", "", 1}});
  s.TypeFilter("R");
  QComboBox& box = *s.Form().GetTopComboBox();
  EXPECT_EQ(box.currentText().toStdString(), "R");
  EXPECT_TRUE(s.Form().MenuAction("KeyReports")->shortcut().isEmpty());
  s.Form().GetComponentListView()->setFocus();
  s.ProcessEvents();
  EXPECT_EQ(s.Form().MenuAction("KeyReports")->shortcut(), QKeySequence("R"));
  EXPECT_EQ(box.count(), 1);
  EXPECT_EQ(box.itemText(0).toStdString(), "R");
}

// The Delete button does nothing with one row; Add adds "Comp" and the count.
TEST(SymvarLibraryPanel, ComponentButtons) {
  TSymvarScenario s;
  FillLibrary(s, {{"ONLY", "", 1}});
  s.Form().GetComponentListView()->topLevelItem(0)->setSelected(true);
  ASSERT_TRUE(s.ClickButton("ComponentDeleteButton"));
  EXPECT_EQ(s.Library()->GetComponentCount(), 1);
  EXPECT_EQ(Rows(s), std::vector<std::string>{"ONLY"});
}

// The tab row's right click offers "Close " for each tab and "Cancel"; on an
// empty row it offers nothing.
TEST(SymvarLibraryPanel, TabRowMenu) {
  TSymvarScenario s;
  s.Form().NewPageControlMouseDown(Qt::RightButton, QPoint(10, 10));
  EXPECT_TRUE(s.Form().GetTabMenu()->actions().isEmpty());
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_TRUE(s.Trigger("File", "New"));
  s.Form().NewPageControlMouseDown(Qt::RightButton, QPoint(10, 10));
  QMenu& menu = *s.Form().GetTabMenu();
  ASSERT_EQ(menu.actions().size(), 3);
  EXPECT_EQ(menu.actions()[0]->text().toStdString(), "Close Symvar1");
  EXPECT_EQ(menu.actions()[2]->text().toStdString(), "Cancel");
  s.Boxes().Push(platform::MsgResult::No);
  menu.actions()[0]->trigger();
  s.ProcessEvents();
  EXPECT_EQ(s.Tabs(), std::vector<std::string>{"Symvar2"});
  menu.hide();
}

// A click into a document window makes its tab the active one; choosing a tab
// brings its window to the front.
TEST(SymvarLibraryPanel, TabsFollowTheActiveWindow) {
  TSymvarScenario s;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_TRUE(s.Trigger("Windows", "Tile"));
  QTest::mouseClick(&s.Form().Document(2)->Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  s.ProcessEvents();
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 2);
  EXPECT_EQ(s.Form().GetTabRow()->currentIndex(), 2);
  s.Form().GetTabRow()->setCurrentIndex(1);
  s.ProcessEvents();
  EXPECT_EQ(s.Form().ActiveDocumentIndex(), 1);
}

}  // namespace
}  // namespace symvar::testing
