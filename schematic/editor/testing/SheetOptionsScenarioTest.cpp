// Design > Document Options and the export's template switch through the
// user's path: the menu item, then the dialog's own controls while it runs
// modally, then the sheet read back by code of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <functional>
#include <sstream>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SheetOptionsDialogs.h"
#include "schematic/editor/dialogs/SmallDialogs.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

namespace fs = std::filesystem;

void Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  edit->del();
  QTest::keyClicks(edit, text);
}

// The sheet's options as one text, and its objects by kind and place.
std::string Options(const TToldanDataBase& sheet) {
  const TToldanOption& o = *sheet.GetOption();
  std::ostringstream out;
  out << o.GetTemplateFile() << " style=" << int(o.GetStandardStyle()) << " orient=" << int(o.GetOrientation())
      << " size=" << o.GetSheetWidth() << 'x' << o.GetSheetHeight() << " snap=" << o.GetGridGroup()->GetSnapGrid()
      << " visible=" << o.GetGridGroup()->GetVisibleGrid() << " units=" << int(o.GetUseImperial())
      << int(o.GetUseMetric()) << " border=" << o.GetBorderColor() << " parameters=";
  for (std::int32_t i = 0; i < o.GetRemarkInfo()->GetCount(); ++i)
    out << o.GetRemarkInfo()->GetItem(i)->GetName() << '=' << o.GetRemarkInfo()->GetItem(i)->GetValue() << ';';
  return out.str();
}

class SheetOptionsScenario : public ::testing::Test {
 protected:
  SheetOptionsScenario() : Maker("") {
    EXPECT_TRUE(SaveSampleSheet(Maker.ProgramFolder() + "sheets/", "Ladder.Toldan"));
    S = std::make_unique<TScenario>(Maker.ProgramFolder() + "sheets/Ladder.Toldan");
  }
  TScenario Maker;
  std::unique_ptr<TScenario> S;
};

// A3 with a snap of half a mil: stored as A3 with a 1-mil snap, the sheet box and
// the fitted view follow; Cancel afterwards changes nothing, but a parameter the
// user added stays; the sheet's objects are where they were.
TEST_F(SheetOptionsScenario, DocumentOptionsChangeTheSheetAndCancelLeavesIt) {
  ASSERT_TRUE(S->Open());
  TToldanDataBase& sheet = S->Sheet();
  const std::int32_t objects = sheet.GetObjectCount();
  ASSERT_GT(objects, 0);
  EXPECT_EQ(sheet.GetModified(), 0);

  TNextModal<TDocumentOptionsDialog> edit{[](TDocumentOptionsDialog& d) {
    EXPECT_EQ(d.StandardStyleComboBox->currentText(), "A4");
    Type(d.SnapEdit, "0.5");
    d.StandardStyleComboBox->setCurrentIndex(1);
    QTest::keyClick(d.SnapEdit, Qt::Key_Return);
  }};
  edit.Arm();
  ASSERT_TRUE(S->Trigger("Design", "Document Options"));
  ASSERT_TRUE(edit.Seen);
  EXPECT_FALSE(edit.LeftOpen);
  const TToldanOption& option = *sheet.GetOption();
  EXPECT_EQ(option.GetStandardStyle(), 1);
  EXPECT_EQ(option.GetGridGroup()->GetSnapGrid(), 10000);
  // The new style loads its template again; the scenario's program folder has no
  // Templates/A3.Toldot, so the sheet names no template.
  EXPECT_EQ(option.GetTemplateFile(), "");
  EXPECT_EQ(option.GetSheetWidth(), kStandardSheetSizes[1].Width);
  EXPECT_EQ(sheet.GetSheetRight() - sheet.GetSheetLeft(), kStandardSheetSizes[1].Width);
  EXPECT_EQ(sheet.GetModified(), 1);
  EXPECT_EQ(S->Frame().GetInputEnabled(), 1);
  ASSERT_TRUE(S->Trigger("View", "Fit Document"));
  EXPECT_EQ(S->Frame().ViewRight - S->Frame().ViewLeft, kStandardSheetSizes[1].Width);
  const std::string afterOk = Options(sheet);

  // Every field changed, a parameter added, then Cancel: only the parameter stays.
  TNextModal<TFrmParameterDialog> parameter{[](TFrmParameterDialog& d) {
    Type(d.NameEdit, "Checker");
    Type(d.ValueEdit, "Grace");
    d.OkButton->click();
  }};
  TNextModal<TDocumentOptionsDialog> cancel{[&parameter](TDocumentOptionsDialog& d) {
    Type(d.SnapEdit, "50");
    Type(d.VisbleEdit, "20");
    d.StandardStyleComboBox->setCurrentIndex(4);
    d.UseMetricCheckBox2->click();
    d.PageControl1->setCurrentIndex(2);
    parameter.Arm();
    d.AddNameValue->click();
    QTest::keyClick(d.ParametersListView, Qt::Key_Escape);
  }};
  cancel.Arm();
  ASSERT_TRUE(S->Trigger("Design", "Document Options"));
  ASSERT_TRUE(cancel.Seen);
  ASSERT_TRUE(parameter.Seen);
  EXPECT_FALSE(cancel.LeftOpen);
  EXPECT_EQ(Options(sheet), afterOk + "Checker=Grace;");

  // The whole sheet: its objects untouched, ids and wires sound, the box as the
  // options give it.
  EXPECT_EQ(sheet.GetObjectCount(), objects);
  const TSheetReport report = CheckSheet(sheet);
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// File > ExPort as a drawing-exchange file: the export dialog's switch decides
// whether the template graphics go along; Cancel writes no file.
TEST_F(SheetOptionsScenario, DxfExportTakesTheTemplateOnlyWhenChecked) {
  ASSERT_TRUE(S->Open());
  TToldanDataBase& sheet = S->Sheet();
  TRectangle frame;
  frame.SetLocation({1000000, 1000000});
  frame.SetCorner({90000000, 60000000});
  sheet.GetTemplateGraphics()->AddRectangle(&frame);
  const std::string before = Options(sheet);
  const std::int32_t objects = sheet.GetObjectCount();
  const std::string dir = S->ProgramFolder() + "out/";
  fs::create_directories(dir);

  struct Case {
    const char* Name;
    bool Check;
    bool Ok;
  };
  for (const Case& c : {Case{"Plain", false, true}, Case{"WithTemplate", true, true}, Case{"Refused", true, false}}) {
    SCOPED_TRACE(c.Name);
    TNextModal<TExportCadDlg> answer{[&c](TExportCadDlg& d) {
      EXPECT_FALSE(d.chkTemplate->isChecked());
      if (c.Check) d.chkTemplate->click();
      (c.Ok ? d.OKBtn : d.CancelBtn)->click();
    }};
    answer.Arm();
    S->Files().PushSave(platform::SaveFileAnswer{dir + c.Name, 6});
    ASSERT_TRUE(S->Trigger("File", "ExPort"));
    EXPECT_TRUE(answer.Seen);
    EXPECT_FALSE(answer.LeftOpen);
  }
  ASSERT_TRUE(fs::exists(dir + "Plain.dxf"));
  ASSERT_TRUE(fs::exists(dir + "WithTemplate.dxf"));
  EXPECT_FALSE(fs::exists(dir + "Refused.dxf"));
  EXPECT_GT(fs::file_size(dir + "WithTemplate.dxf"), fs::file_size(dir + "Plain.dxf"));

  EXPECT_EQ(Options(sheet), before);
  EXPECT_EQ(sheet.GetObjectCount(), objects);
  const TSheetReport report = CheckSheet(sheet);
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// View > Grids > Set Snap: the sheet's step shown with its unit; Cancel and a
// plain OK leave the step and the sheet as they were.
TEST_F(SheetOptionsScenario, SetSnapShowsTheStepWithItsUnit) {
  ASSERT_TRUE(S->Open());
  TToldanDataBase& sheet = S->Sheet();
  const std::string before = Options(sheet);
  const std::int32_t objects = sheet.GetObjectCount();
  const QString shown = QString::fromStdString(std::to_string(sheet.GetOption()->GetGridGroup()->GetSnapGrid() / 10000)) +
                        "Mils";
  for (const bool ok : {false, true}) {
    TNextModal<TFormSetGridDialog> answer{[&](TFormSetGridDialog& d) {
      EXPECT_EQ(d.GridEdit->text(), shown);
      if (ok) {
        QTest::keyClick(d.GridEdit, Qt::Key_Return);
      } else {
        Type(d.GridEdit, "2.5");
        d.CancelButton->click();
      }
    }};
    answer.Arm();
    ASSERT_TRUE(S->Trigger("View/Grids", "Set Snap\xE2\x80\xA6"));  // the caption ends in an ellipsis
    EXPECT_TRUE(answer.Seen);
    EXPECT_FALSE(answer.LeftOpen);
    EXPECT_EQ(S->Frame().GetInputEnabled(), 1);
  }
  EXPECT_EQ(Options(sheet), before);
  EXPECT_EQ(sheet.GetObjectCount(), objects);
  const TSheetReport report = CheckSheet(sheet);
  EXPECT_TRUE(report.Clean()) << report.Text();
}

}  // namespace
}  // namespace schematic::testing
