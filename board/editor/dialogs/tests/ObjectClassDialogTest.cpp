// The object class explorer on the small board: copies with their own ids,
// Add Class after copied ids, moving members, OK against Close.

#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <set>
#include <string>
#include <vector>

#include "board/editor/connectivity/tests/FootprintFixtures.h"
#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/ObjectClassDialog.h"
#include "board/editor/dialogs/tests/DialogShot.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"

namespace board {
namespace {

// Each test gets its own board, so classes added by one test cannot reach the next. The tests
// compare two sides: the dialog's working copies, read through WorkingNets() and
// WorkingComponents(), and the board itself, which must change only when OK is clicked.
class ObjectClassDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The empty table belongs to the language "Test" that the dialogs are opened with, so they
    // keep their built-in captions and still find a table.
    WriteCaptions("");
    Board = testing::SmallBoard(true);
  }
  static std::vector<std::string> Items(const QListWidget* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(S(box->item(i)->text()));
    return items;
  }
  // Returns void because ASSERT_FALSE can only leave a void function. A failed search ends this
  // helper, not the calling test, which goes on with the old selection.
  static void Pick(QListWidget* box, const std::string& text) {
    const QList<QListWidgetItem*> found = box->findItems(Q(text), Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text;
    box->setCurrentItem(found.front());
  }
  // Reads the board, not the dialog, so before OK it still gives the old classes. The order is
  // that of the class indexes, with "All Nets" first.
  std::vector<std::string> ClassNames() const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < Board->GetNetSystem().GetClassCount(); ++i)
      names.push_back(Board->GetNetSystem().GetClass(i)->GetName());
    return names;
  }
  std::unique_ptr<TBrevanDatabase> Board;
};

TEST_F(ObjectClassDialogTest, AddedClassesNeverReuseACopiedId) {
  // A board whose classes carry ids above their count (a class was deleted).
  TNetSystem& nets = Board->GetNetSystem();
  // The new classes get ids 1, 2 and 3 behind "All Nets" with id 0. Deleting index 1 removes id 1,
  // id 2 slides into its place and goes next, so id 3 is left at index 1 with a class count of 2.
  for (int i = 0; i < 3; ++i) nets.AddNewClass();
  nets.DeleteClassAt(1);
  nets.DeleteClassAt(1);  // left: class 3
  nets.GetClass(1)->SetName("Power");
  nets.GetClass(1)->AddNetRef(nets.AllNets()->FindNetByName("VCC"));

  TObjectClassDialog dialog;
  dialog.Init(Board.get(), "Test");
  ASSERT_TRUE(dialog.SelectNode("Net Class"));
  // The next ids must follow the highest copied id, not the count. Counting from 2 classes would
  // give 2 and then 3, and 3 is already taken by "Power"; following the highest id gives 4 and 5.
  dialog.AddClassClick();
  dialog.AddClassClick();
  std::set<std::int32_t> ids;
  for (std::int32_t i = 0; i < dialog.WorkingNets().GetClassCount(); ++i) ids.insert(dialog.WorkingNets().GetClass(i)->GetID());
  EXPECT_EQ(ids, (std::set<std::int32_t>{0, 3, 4, 5}));
  // The default name is built from the new id, so index 2 shows "New Class4".
  EXPECT_EQ(dialog.WorkingNets().GetClass(2)->GetName(), "New Class4");
  EXPECT_EQ(dialog.WorkingNets().GetClass(1)->GetNetCount(), 1) << "copies keep their members";

  ASSERT_TRUE(dialog.SelectNode("Component Classes"));
  dialog.AddClassClick();
  // Component classes are numbered on their own: the first one added is 1 although the net classes
  // have already reached 5.
  EXPECT_EQ(dialog.WorkingComponents().GetClass(1)->GetName(), "New Class1");

  dialog.OKButtonClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"All Nets", "Power", "New Class4", "New Class5"}));
  // OK must carry the id over as well as the name. Renumbering by index would turn 3 into 1.
  EXPECT_EQ(nets.GetClass(1)->GetID(), 3);
  // The board's own counter follows, so the frame's later additions stay unique too.
  EXPECT_GT(nets.AddNewClass()->GetID(), 5);
  EXPECT_EQ(Board->GetComponentSystem().GetClassCount(), 2);
}

TEST_F(ObjectClassDialogTest, MembersMoveInAndOutAndCloseDiscardsEverything) {
  TObjectClassDialog dialog;
  dialog.Init(Board.get(), "Test");
  EXPECT_EQ(dialog.LeftTreeView->topLevelItem(0)->child(1)->childCount(), 1) << "All Nets alone";
  EXPECT_EQ(dialog.NetListView->topLevelItemCount(), 4) << "GND, VCC, R1, C3";

  ASSERT_TRUE(dialog.SelectNode("All Nets"));
  EXPECT_EQ(dialog.GetNodeRole(dialog.LeftTreeView->currentItem()), cnrAllNets);
  EXPECT_EQ(Items(dialog.MemberListBox), (std::vector<std::string>{"GND", "VCC"}));
  dialog.DeleteClassClick();
  dialog.RenameClassClick();
  EXPECT_EQ(dialog.WorkingNets().GetClassCount(), 1) << "All Nets cannot be deleted";
  dialog.AllLeftBitBtnClick();
  EXPECT_EQ(Items(dialog.MemberListBox).size(), 2u) << "the move buttons do nothing on All Nets";

  // The new class becomes the current node at once, so the lists below already show its members
  // without another SelectNode call.
  dialog.AddClassClick();
  EXPECT_TRUE(Items(dialog.MemberListBox).empty());
  EXPECT_EQ(Items(dialog.NonMemberListBox), (std::vector<std::string>{"GND", "VCC"}));
  Pick(dialog.NonMemberListBox, "VCC");
  dialog.RightBitBtnClick();
  EXPECT_EQ(Items(dialog.MemberListBox), (std::vector<std::string>{"VCC"}));
  dialog.AllRightBitBtnClick();
  // VCC was added first but GND is listed first, so the list does not follow the order of adding.
  EXPECT_EQ(Items(dialog.MemberListBox), (std::vector<std::string>{"GND", "VCC"}));
  // The class holds GND, VCC and the unnamed-in-the-lists "No Net", so its count is one more than
  // the rows shown.
  EXPECT_EQ(dialog.WorkingNets().GetClass(1)->GetNetCount(), 3) << "No Net included";
  // Moving all to the left also takes out "No Net": after GND alone is put back, the count is 1
  // and not 2.
  dialog.AllLeftBitBtnClick();
  Pick(dialog.NonMemberListBox, "GND");
  dialog.RightBitBtnClick();
  EXPECT_EQ(dialog.WorkingNets().GetClass(1)->GetNetCount(), 1);
  Pick(dialog.MemberListBox, "GND");
  dialog.LeftBitBtnClick();
  EXPECT_EQ(dialog.WorkingNets().GetClass(1)->GetNetCount(), 0);
  // A net moved back goes to the end of the list, giving VCC, GND instead of the starting order.
  EXPECT_EQ(Items(dialog.NonMemberListBox).back(), "GND");

  ASSERT_TRUE(dialog.SelectNode("All Components"));
  dialog.AddClassClick();
  Pick(dialog.NonMemberListBox, "C3");
  dialog.RightBitBtnClick();
  EXPECT_EQ(Items(dialog.MemberListBox), (std::vector<std::string>{"C3"}));
  // Both a net class and a component class have been added by now, so the two checks on the board
  // below show that Close drops each of them.
  dialog.CloseButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"All Nets"}));
  EXPECT_EQ(Board->GetComponentSystem().GetClassCount(), 1);
}

TEST_F(ObjectClassDialogTest, RenamedAndSameNamedClassesStayTwoClasses) {
  TObjectClassDialog dialog;
  dialog.Init(Board.get(), "Test");
  ASSERT_TRUE(dialog.SelectNode("Net Class"));
  dialog.AddClassClick();
  ASSERT_TRUE(dialog.SelectNode("Net Class"));
  dialog.AddClassClick();
  // Typed names reach the classes at the next click or at OK.
  QTreeWidgetItem* nets = dialog.LeftTreeView->topLevelItem(0)->child(1);
  // Child 0 is "All Nets", so children 1 and 2 are the two added classes. Setting the item text
  // stands for typing in the tree.
  nets->child(1)->setText(0, QStringLiteral("Same"));
  nets->child(2)->setText(0, QStringLiteral("Same"));
  dialog.OKButtonClick();
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"All Nets", "Same", "Same"}));
  // A class is told apart by its id, so equal names must not merge the two or let one replace the
  // other.
  EXPECT_NE(Board->GetNetSystem().GetClass(1)->GetID(), Board->GetNetSystem().GetClass(2)->GetID());

  TObjectClassDialog shown;
  shown.Init(Board.get(), "English");
  shown.SelectNode("Same");
  testing::TakeDialogShot(shown, "objectclass");
}

}  // namespace
}  // namespace board
