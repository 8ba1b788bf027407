/*
 * Checks the component list at two levels: the rows built directly from components in memory, and
 * the exported function loaded from the plugin library and run with its modal window. The second
 * test drives the window from a timer callback, because the exported call does not return until
 * the window closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "schematic/exports/Brimlet/BrimletList.h"
#include "platform/PluginLibrary.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"
#include "schematic/exports/OutsideExports.h"
#include "schematic/model/SchComponent.h"

namespace brimlet {
namespace {

std::unique_ptr<schematic::TSchComponent> Component(const char* designator, const char* comment,
                                                    const char* footprint) {
  auto component = std::make_unique<schematic::TSchComponent>();
  component->GetDesignatorText().SetText(designator);
  component->GetCommentText().SetText(comment);
  component->SetLibraryRef("RES");
  component->SetDescription("Resistor");
  // An empty footprint name leaves the component with none. Otherwise the wanted one is added
  // second and made current by number, counting from 1, so a row that took the first would show
  // AXIAL0.3 instead.
  if (footprint[0] != '\0') {
    component->AddFootprint("AXIAL0.3", "");
    component->AddFootprint(footprint, "");
    component->SetCurrentFootprint(2);
  }
  return component;
}

TEST(BrimletList, OneRowPerComponentInListOrder) {
  auto r2 = Component("R2", "10k", "0805");
  auto r1 = Component("R1", "4k7", "");
  // The null checks that gaps are passed over: four entries give three rows, and R1 moves from
  // index 2 to row 1.
  std::vector<schematic::TSchComponent*> list{r2.get(), nullptr, r1.get(), r2.get()};
  const std::vector<TBrimletRow> rows = BrimletRows(list);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Designator, "R2");
  EXPECT_EQ(rows[0].Comment, "10k");
  EXPECT_EQ(rows[0].Footprint, "0805");  // the current footprint, not the first
  EXPECT_EQ(rows[0].LibraryRef, "RES");
  EXPECT_EQ(rows[0].Description, "Resistor");
  EXPECT_EQ(rows[1].Designator, "R1");
  EXPECT_EQ(rows[1].Footprint, "");
  EXPECT_EQ(rows[2].Designator, "R2");  // listed twice, shown twice: the list is plain
}

TEST(BrimletPlugin, LoadedFromSystemShowsTheModalListUntilClosed) {
  EnsureQtApp();
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  {
    std::string error;
    const auto library = platform::PluginLibrary::Load("System\\Brimlet.dll", &error);
    ASSERT_TRUE(library) << error;
    auto* brimletFile = library->Find<schematic::outside::TBrimletFileExport>(schematic::outside::kBrimletFile);
    ASSERT_NE(brimletFile, nullptr);
    // Must return before any window opens, as no timer is set yet to close one.
    brimletFile(nullptr, nullptr, "/work/", "a.Toldan");  // no list: nothing shown, nothing waits

    auto r1 = Component("R1", "4k7", "0805");
    auto c1 = Component("C1", "100n", "");
    std::vector<schematic::TSchComponent*> list{r1.get(), c1.get()};
    QWidget frame;
    // Stays -1 if the callback finds no window or list, so the count check below fails.
    int rows = -1;
    QString title, second, header;
    // Queued before the call, since the call blocks; the dialog's own event loop then fires it.
    // Capturing locals by reference works because they outlive that loop.
    QTimer::singleShot(0, [&] {
      QWidget* window = QApplication::activeModalWidget();
      if (window == nullptr) return;
      title = window->windowTitle();
      if (auto* view = window->findChild<QTreeWidget*>("ComponentList")) {
        rows = view->topLevelItemCount();
        second = view->topLevelItem(1)->text(0) + "/" + view->topLevelItem(1)->text(1);
        header = view->headerItem()->text(3);
      }
      // Without this click exec() would keep waiting and the test would hang.
      window->findChild<QPushButton*>("CloseButton")->click();
    });
    brimletFile(&frame, &list, "/work/", "a.Toldan");
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(second, "C1/100n");
    EXPECT_EQ(header, "Library Reference");
    EXPECT_EQ(title, "Components of /work/a.Toldan");
    EXPECT_EQ(list.size(), 2u);  // the caller's list is left as it was
  }
  platform::SetProgramFolder({});
}

}  // namespace
}  // namespace brimlet
