// The frame's commands through the user's path: the real main window offscreen, driven
// by Qt's test events, the library panel's buttons and the menus; each case ends with
// a look at the library itself.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"

namespace symvar::testing {
namespace {

const std::string kSampleLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

std::vector<std::string> LibraryNames(const TSymvarDataBase& library) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < library.GetComponentCount(); ++i)
    names.push_back(library.GetComponent(i)->GetLibraryRef());
  return names;
}

TEST(SymvarFrameScenario, PinDeletedFromThePanelComesBackWithOneUndo) {
  TSymvarScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> components = s.ListedComponents();
  ASSERT_FALSE(components.empty());
  ASSERT_TRUE(s.ClickComponentRow(components.front()));
  const schematic::TPart* part = s.Frame()->GetCurrentPart();
  ASSERT_NE(part, nullptr);
  const std::int32_t pins = part->GetPinCount();
  ASSERT_GT(pins, 0);
  ASSERT_EQ(static_cast<std::int32_t>(s.ListedPins().size()), pins);
  QTreeWidget* list = s.Form().GetAliasesListView();
  QTreeWidgetItem* row = list->topLevelItem(0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(row).center());
  ASSERT_TRUE(s.ClickButton("PinDeleteButton"));
  EXPECT_EQ(s.Frame()->GetCurrentPart()->GetPinCount(), pins - 1);
  EXPECT_EQ(static_cast<std::int32_t>(s.ListedPins().size()), pins - 1);
  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  // The step emptied the undo side: the list and the modified mark follow all the same.
  EXPECT_EQ(s.Frame()->GetCurrentPart()->GetPinCount(), pins);
  EXPECT_EQ(static_cast<std::int32_t>(s.ListedPins().size()), pins);
  EXPECT_EQ(s.Library()->GetModified(), 1);
}

TEST(SymvarFrameScenario, PastedAndDeduplicatedComponentsMarkTheLibrary) {
  TSymvarScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> before = LibraryNames(*s.Library());
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(s.ClickComponentRow(before.front()));
  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("Tools", "Copy Component"));
  ASSERT_TRUE(s.Trigger("Tools", "Paste Component"));
  std::vector<std::string> names = LibraryNames(*s.Library());
  ASSERT_EQ(names.size(), before.size() + 1);
  EXPECT_EQ(names.back(), before.front() + "_" + std::to_string(before.size() + 2));
  EXPECT_EQ(s.Library()->GetModified(), 1);
  // A second paste under the first copy's name, then Remove Duplicates takes it away.
  s.Library()->GetComponent(static_cast<std::int32_t>(names.size()) - 1)->SetLibraryRef(before.front());
  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("Tools", "Remove Duplicates"));
  EXPECT_EQ(LibraryNames(*s.Library()), before);
  EXPECT_EQ(s.Library()->GetModified(), 1);
}

}  // namespace
}  // namespace symvar::testing
