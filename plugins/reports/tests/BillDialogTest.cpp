// The bill-of-materials dialog offscreen, through its named controls: shown
// columns, group entries, the stored catalogue and the file commands.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTreeWidget>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/tests/QtTestApp.h"
#include "plugins/reports/qt/BillDialog.h"
#include "plugins/reports/tests/ReportsFixtures.h"

namespace reports {
namespace {

using testing::PlainComponents;
using testing::PlainPart;

// The parts are out of designator order and they overlap: three share 10k, R2 and C1 share 0603,
// R10 and R1 share 0805. Grouping by one column or by both thus gives different rows.
const std::vector<PlainPart> kParts = {
    {"R2", "10k", "0603"}, {"R10", "10k", "0805"}, {"C1", "100n", "0603"}, {"R1", "10k", "0805"}};

// Member order matters, since members are destroyed from the last up: the dialog goes first, while
// the view it points to and the scripted message and file handlers still exist.
struct BillDialog {
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler BoxScope{&Boxes};
  platform::ScriptedFileDialog Files;
  platform::ScopedFileDialogHandler FileScope{&Files};
  TReportListView View;
  std::unique_ptr<TFrmBilldialog> Dialog;

  BillDialog() {
    EnsureQtApp();
    Open();
  }
  // View outlives each dialog, so a second Open shows what OK stored. The language has no caption
  // table, so Init raises a message box.
  void Open() {
    Dialog = std::make_unique<TFrmBilldialog>(nullptr);
    Dialog->Init(&View, std::make_unique<PlainComponents>(kParts), "", "/boards/amp.sch", "NoSuchLanguage");
  }
  QTreeWidget* List(const char* name) const { return Dialog->findChild<QTreeWidget*>(name); }
  // Picks the first row whose first column equals the caption. FAIL() returns from this function
  // only, and the test goes on after it.
  void Select(const char* list, const std::string& caption) {
    QTreeWidget* tree = List(list);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0).toStdString() == caption) {
        tree->setCurrentItem(tree->topLevelItem(i));
        return;
      }
    FAIL() << caption;
  }
  std::vector<std::string> Column(int c) const {
    std::vector<std::string> texts;
    QTreeWidget* main = List("MainListView");
    for (int i = 0; i < main->topLevelItemCount(); ++i) texts.push_back(main->topLevelItem(i)->text(c).toStdString());
    return texts;
  }
};

TEST(BillDialogView, DefaultCatalogueShowsFourColumnsAndOneRowPerComponent) {
  BillDialog d;
  ASSERT_EQ(d.Boxes.Asked().size(), 1u);
  EXPECT_TRUE(d.Boxes.Asked()[0].Text.ends_with("Orvellianth_NoSuchLanguage.cap Not Find")) << d.Boxes.Asked()[0].Text;
  const TBomTable table = d.Dialog->CollectRows(false);
  EXPECT_EQ(table.Captions, (std::vector<std::string>{"Designator", "FootPrint", "LibRef", "Quantity"}));
  // Rows are ordered by text, not by number, so R10 stands before R2.
  EXPECT_EQ(d.Column(0), (std::vector<std::string>{"C1", "R1", "R10", "R2"}));
  EXPECT_EQ(d.Column(3), (std::vector<std::string>{"1", "1", "1", "1"}));
  EXPECT_EQ(d.List("OtherColumnsListView")->topLevelItemCount(), 63);
  const QImage shot = d.Dialog->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  // The picture is saved only when the SUITE_SHOTS variable names a folder.
  if (const QByteArray folder = qgetenv("SUITE_SHOTS"); !folder.isEmpty())
    shot.save(QString::fromUtf8(folder) + "/BillDialog.png");
}

TEST(BillDialogView, GroupEntriesMergeAndSplitRows) {
  BillDialog d;
  d.Select("OtherColumnsListView", "Comment");
  d.Dialog->MoveUpBitBtnClick();
  d.Dialog->MoveUpBitBtnClick();  // once only
  EXPECT_EQ(d.Dialog->GroupColumnNames(), (std::vector<std::string>{"Comment"}));
  // The three 10k parts become one row with quantity 3. Their designators are joined in the order
  // of kParts, not sorted.
  EXPECT_EQ(d.Column(0), (std::vector<std::string>{"C1", "R2,R10,R1"}));
  EXPECT_EQ(d.Column(3), (std::vector<std::string>{"1", "3"}));
  d.Select("OtherColumnsListView", "FootPrint");
  d.Dialog->MoveUpBitBtnClick();
  // With both entries R2 splits off: it is 10k like R10 and R1, but on 0603.
  EXPECT_EQ(d.Column(0), (std::vector<std::string>{"C1", "R10,R1", "R2"}));
  d.Select("GroupCulumnsListView", "Comment");
  d.Dialog->MoveDownBitBtnClick();
  EXPECT_EQ(d.Dialog->GroupColumnNames(), (std::vector<std::string>{"FootPrint"}));
  // 0805 holds R10 and R1, 0603 holds R2 and C1, so two rows remain; "R10" sorts before "R2".
  EXPECT_EQ(d.Column(0), (std::vector<std::string>{"R10,R1", "R2,C1"}));  // merged in list order
  d.Select("GroupCulumnsListView", "FootPrint");
  d.Dialog->MoveDownBitBtnClick();
  EXPECT_EQ(d.Column(0), (std::vector<std::string>{"C1", "R1", "R10", "R2"}));
  d.List("GroupCulumnsListView")->setCurrentItem(nullptr);
  d.Dialog->MoveDownBitBtnClick();  // no selection: nothing
  EXPECT_EQ(d.Dialog->CellRows().GetCount(), 4);
}

TEST(BillDialogView, ShownColumnsFollowTheCheckMarksAndOkStoresThem) {
  BillDialog d;
  d.Dialog->AllUnSelectButtonClick();
  EXPECT_TRUE(d.Dialog->CollectRows(false).Captions.empty());
  EXPECT_EQ(d.List("MainListView")->topLevelItemCount(), 4);
  d.Dialog->OKButtonClick();
  EXPECT_TRUE(std::none_of(d.View.ColumnChecked.begin(), d.View.ColumnChecked.end(), [](bool b) { return b; }));
  d.Dialog->AllSelectButtonClick();
  EXPECT_EQ(d.Dialog->CollectRows(false).Captions.size(), 63u);
  d.Dialog->AllUnSelectButtonClick();
  d.Select("OtherColumnsListView", "Comment");
  // No command is called here: the check mark alone has to change the shown columns.
  d.List("OtherColumnsListView")->currentItem()->setCheckState(0, Qt::Checked);  // the mouse press
  EXPECT_EQ(d.Dialog->CollectRows(false).Captions, (std::vector<std::string>{"Comment"}));
  d.Select("OtherColumnsListView", "FootPrint");
  d.Dialog->MoveUpBitBtnClick();
  d.Select("OtherColumnsListView", "Comment");
  d.Dialog->MoveUpBitBtnClick();
  d.Dialog->OKButtonClick();
  // Stored names start at index 1, in the order the entries were moved up. The flags below match
  // the shown columns: Comment is checked, FootPrint is not.
  EXPECT_EQ(d.View.GroupNames[1], "FootPrint");
  EXPECT_EQ(d.View.GroupNames[2], "Comment");
  EXPECT_FALSE(d.View.GroupChecked[1]);
  EXPECT_TRUE(d.View.GroupChecked[2]);
  EXPECT_EQ(d.View.GroupNames[3], "");
  d.Open();  // the next showing takes the stored choice
  EXPECT_EQ(d.Dialog->GroupColumnNames(), (std::vector<std::string>{"FootPrint", "Comment"}));
  EXPECT_EQ(d.Dialog->CollectRows(false).Captions, (std::vector<std::string>{"Comment"}));
  // C1 alone, R2 alone and R10 with R1 make three rows; the two 10k rows differ in footprint,
  // which is grouped but not shown.
  EXPECT_EQ(d.Column(0), (std::vector<std::string>{"100n", "10k", "10k"}));
}

TEST(BillDialogFiles, ReportAndExportsWriteTheShownTable) {
  BillDialog d;
  testing::TempFolder folder;
  // The report: a name typed with another extension gets ".txt"; it opens.
  d.Files.PushSave(platform::SaveFileAnswer{folder / "bom.dat", 1});
  d.Dialog->ReportCommand(false);
  const std::string report = folder / "bom.txt";
  ASSERT_EQ(d.Files.Opened(), (std::vector<std::string>{report}));
  ASSERT_EQ(d.Files.SaveAsked().size(), 1u);
  EXPECT_EQ(d.Files.SaveAsked()[0].Filter, "Report File(*.txt)| *.txt|");
  EXPECT_EQ(d.Files.SaveAsked()[0].Folder, QDir::homePath().toStdString());
  EXPECT_NE(testing::ReadFile(report).find("Path=/boards/amp.sch\r\n"), std::string::npos);
  // The longest text is "No Proterty": fields of 16.
  const std::string c1 = "C1" + std::string(14, ' ') + "0603" + std::string(12, ' ') + "No Proterty" +
                         std::string(5, ' ') + "1" + std::string(15, ' ') + "\r\n";
  // The leading line end pins C1 to the start of a line. Each text is padded to 16, as "No
  // Proterty" with 11 characters and 5 blanks.
  EXPECT_NE(testing::ReadFile(report).find("\r\n" + c1), std::string::npos) << testing::ReadFile(report);
  // A template of a title only: the plain CSV. No to the replace question asks again.
  const std::string layout = folder / "title.csv";
  testing::WriteFile(layout, "BILL OF MATERIALS\r\n");
  d.Dialog->findChild<QComboBox*>("TemplateComboBox")->setEditText(QString::fromStdString(layout));
  const std::string csv = folder / "bom.csv";
  testing::WriteFile(csv, "old");
  d.Files.PushSave(platform::SaveFileAnswer{csv, 1});
  d.Files.PushSave(platform::SaveFileAnswer{csv, 1});
  // Drops the box raised by Init, so that the count below covers the replace questions only.
  d.Boxes.Clear();
  d.Boxes.Push(platform::MsgResult::No);
  d.Boxes.Push(platform::MsgResult::Yes);
  d.Dialog->ExportCommand(false);
  ASSERT_EQ(d.Boxes.Asked().size(), 2u);
  EXPECT_EQ(d.Boxes.Asked()[0].Text, "bom.csv already exist. \r\rDo you want to replace them?");
  // The 48 characters are the header of 42, its line end of 2 and the quoted C1 of 4. Quantity
  // stands without quotes in the header.
  EXPECT_EQ(testing::ReadFile(csv).substr(0, 48), "\"Designator\",\"FootPrint\",\"LibRef\",Quantity\r\n\"C1\"");
  // A template with columns, one naming no shown column.
  testing::WriteFile(layout, "Author:=me\r\nClomumns:=Designator,B:=Comment\r\n");
  testing::WriteFile(csv, "");
  // Removed so that no replace question is raised; none is scripted for this export.
  std::remove(csv.c_str());
  d.Files.PushSave(platform::SaveFileAnswer{csv, 1});
  d.Dialog->ExportCommand(false);
  EXPECT_EQ(testing::ReadFile(csv),
            "Author:\r\n\"Designator\",\"Comment\",\r\n\"C1\",\"\",\r\n\"R1\",\"\",\r\n\"R10\",\"\",\r\n\"R2\",\"\",\r\n");
  // The selected row alone; nothing selected gives the header line only.
  std::remove(csv.c_str());
  d.Files.PushSave(platform::SaveFileAnswer{csv, 1});
  // The template box still names the file with a columns line, but the export of the selected row
  // is expected to write the shown columns.
  d.Dialog->ExportCommand(true);
  EXPECT_EQ(testing::ReadFile(csv), "\"Designator\",\"FootPrint\",\"LibRef\",Quantity\r\n");
  // The rows stand as C1, R1, R10, R2, so index 1 is R1.
  d.List("MainListView")->setCurrentItem(d.List("MainListView")->topLevelItem(1));
  d.Files.PushSave(platform::SaveFileAnswer{csv, 1});
  // The file of the previous export still exists, so the replace question comes and needs an
  // answer.
  d.Boxes.Push(platform::MsgResult::Yes);
  d.Dialog->ExportCommand(true);
  EXPECT_EQ(testing::ReadFile(csv),
            "\"Designator\",\"FootPrint\",\"LibRef\",Quantity\r\n\"R1\",\"0805\",\"No Proterty\",\"1\"\r\n");
  // Cancel writes nothing.
  d.Dialog->ReportCommand(true);
  // Still the one report from the start: neither the exports nor the cancelled report opened a
  // file.
  EXPECT_EQ(d.Files.Opened().size(), 1u);
}

}  // namespace
}  // namespace reports
