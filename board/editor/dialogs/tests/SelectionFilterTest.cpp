// The selection filter driven through its boxes offscreen: the exclusive Net
// and Connection choices, Anything and Nothing per page, the layer rows, and OK
// against Cancel.

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <vector>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/SelectionFilterDialog.h"
#include "board/editor/dialogs/tests/DialogShot.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"

namespace board {
namespace {

// Runs the filter dialog against a real filter and layer stack and compares box states with the
// model behind them. Init copies the filter flags into the boxes of the object page and the
// layers' selectable flags into the rows of the layer page. Clicks then change only the dialog,
// with Net and Connection also steering the routing boxes. OK writes both pages back in one go,
// while Cancel leaves the filter as it was. The filter reaches its layers through the stack it is
// given, so that link is made before a dialog is filled.
class SelectionFilterTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    Filter.SetLayerStack(&Stack);
  }
  // The four boxes that Net and Connection switch as a group.
  std::vector<QCheckBox*> Routing(TFilterDialog& d) {
    return {d.ViaEnCheckBox, d.TraceEnCheckBox, d.SigFlyEnCheckBox, d.CopperEnCheckBox};
  }
  static bool All(const std::vector<QCheckBox*>& boxes, bool checked) {
    for (const QCheckBox* b : boxes)
      if (b->isChecked() != checked) return false;
    return true;
  }
  // Reads the layer code back from the first column, so a test can compare both which layers are
  // listed and their order.
  static std::vector<int> Rows(const QTreeWidget* view) {
    std::vector<int> codes;
    for (int i = 0; i < view->topLevelItemCount(); ++i) codes.push_back(view->topLevelItem(i)->text(0).toInt());
    return codes;
  }
  // Declared before Filter, which is given its address, so the stack is destroyed last.
  TLayerStack Stack;
  TFigFilter Filter;
};

TEST_F(SelectionFilterTest, NetAndConnectionExcludeEachOtherAndTheRoutingBoxes) {
  // Net together with ticked routing boxes is a state the click rules would not produce, which
  // shows whether Init runs them.
  Filter.SetNetEn(1);
  Filter.SetViaEn(1);
  Filter.SetTraceEn(1);
  TFilterDialog dialog;
  dialog.Init(&Filter, "Test");
  // Filling runs no rule: Net is shown ticked with the routing boxes as they are.
  EXPECT_TRUE(dialog.NetEnCheckBox->isChecked());
  EXPECT_TRUE(dialog.ViaEnCheckBox->isChecked());

  dialog.NetEnCheckBox->click();  // off, Connection off: routing on
  EXPECT_TRUE(All(Routing(dialog), true));
  dialog.NetEnCheckBox->click();  // on, Connection off: routing off
  EXPECT_TRUE(All(Routing(dialog), false));
  // Makes a mixed state, Via on and the other three off. Only then can the next click prove that
  // it leaves the boxes alone instead of setting them all alike.
  dialog.ViaEnCheckBox->setChecked(true);
  dialog.ConnectionEnCheckBox->click();  // on while Net on: Net off, routing untouched
  EXPECT_FALSE(dialog.NetEnCheckBox->isChecked());
  EXPECT_TRUE(dialog.ViaEnCheckBox->isChecked());
  EXPECT_FALSE(dialog.TraceEnCheckBox->isChecked());
  dialog.ConnectionEnCheckBox->click();  // off, Net off: routing on
  EXPECT_TRUE(All(Routing(dialog), true));

  // Ticks Net again so that Nothing has an exclusive choice to clear, not just routing boxes.
  dialog.NetEnCheckBox->click();
  dialog.NothingButton->click();
  for (QCheckBox* b : dialog.findChildren<QCheckBox*>()) EXPECT_FALSE(b->isChecked()) << S(b->objectName());
  // Anything leaves Net and Connection off, since ticking either would conflict with the routing
  // boxes it turns on.
  dialog.AnythingButton->click();
  for (QCheckBox* b : dialog.findChildren<QCheckBox*>())
    EXPECT_EQ(b->isChecked(), b != dialog.NetEnCheckBox && b != dialog.ConnectionEnCheckBox) << S(b->objectName());

  // Net is unticked in the dialog by now, so the filter still reading 1 proves that nothing was
  // written.
  dialog.CancelButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Filter.GetNetEn(), 1) << "Cancel leaves the filter";
  EXPECT_EQ(Filter.GetPolygon(), 1);
}

TEST_F(SelectionFilterTest, LayerRowsListEnabledVisibleLayersAndOkAppliesBothPages) {
  for (std::int32_t code = 1; code <= 73; ++code) {
    TLayer* layer = Stack.GetLayer(code);
    // Not every code in the range need have a layer.
    if (layer == nullptr) continue;
    // Four layers are enabled, and 57 is then hidden, so it alone tests visibility apart from
    // enabling. All start selectable, so a 0 later can only come from the dialog.
    layer->SetEnabled(code == 1 || code == 48 || code == 57 || code == 69 ? 1 : 0);
    layer->SetVisible(code == 57 ? 0 : 1);
    layer->SetSelectable(1);
  }
  TFilterDialog dialog;
  dialog.Init(&Filter, "Test");
  EXPECT_EQ(Rows(dialog.SelLayerListView), (std::vector<int>{1, 48, 69})) << "hidden layer 57 is not listed";

  // Anything and Nothing act on the page in front, so the page has to be switched before the
  // button is clicked.
  dialog.PageControl->setCurrentIndex(1);
  dialog.NothingButton->click();
  EXPECT_TRUE(dialog.PCBLineCheckBox->isChecked()) << "the layer page leaves the object boxes";
  // Row 2 is layer 69, the third listed code. After Nothing it becomes the only ticked row.
  dialog.SelLayerListView->topLevelItem(2)->setCheckState(0, Qt::Checked);
  dialog.PageControl->setCurrentIndex(0);
  dialog.AnythingButton->click();
  EXPECT_EQ(dialog.SelLayerListView->topLevelItem(0)->checkState(0), Qt::Unchecked) << "the object page leaves layers";
  dialog.PCBLineCheckBox->setChecked(false);
  // One OK applies the layer rows and the object boxes, whichever page is showing: layers 1 and 48
  // become 0, 69 stays 1, and Line goes to 0.
  dialog.OKButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Stack.GetLayer(1)->GetSelectable(), 0);
  EXPECT_EQ(Stack.GetLayer(48)->GetSelectable(), 0);
  EXPECT_EQ(Stack.GetLayer(69)->GetSelectable(), 1);
  EXPECT_EQ(Stack.GetLayer(57)->GetSelectable(), 1) << "an unlisted layer keeps its flag";
  EXPECT_EQ(Filter.GetLine(), 0);
  EXPECT_EQ(Filter.GetArc(), 1);
  EXPECT_EQ(Filter.GetNetEn(), 0);
}

TEST_F(SelectionFilterTest, CaptionsAndTheShapeBoxByLanguage) {
  // A caption line is a number, a tab and the text. These three reach the window title, the Net
  // box and the header of the layer list.
  WriteCaptions("2991\tAuswahlfilter\n3003\tNetz\n3017\tLage\n");
  TFilterDialog dialog;
  dialog.Init(&Filter, "Test");
  EXPECT_EQ(S(dialog.windowTitle()), "Auswahlfilter");
  EXPECT_EQ(S(dialog.NetEnCheckBox->text()), "Netz");
  EXPECT_EQ(S(dialog.SelLayerListView->headerItem()->text(0)), "Lage");
  // This box has no caption number here; its text depends on the language name given to Init.
  EXPECT_EQ(S(dialog.ShapeEnCheckBox->text()), "ShapeEn");
  TFilterDialog chinese;
  // Init must accept a null filter, and the OK click below must get through without one.
  chinese.Init(nullptr, "simplechinese");
  EXPECT_EQ(S(chinese.ShapeEnCheckBox->text()), "\xE6\x98\xBE\xE7\xA4\xBA\xE5\x9B\xBE\xE5\xBD\xA2\xE5\xA4\x96\xE6\xA1\x86");
  chinese.OKButton->click();  // without a filter OK changes nothing

  TFilterDialog shown;
  shown.Init(&Filter, "English");
  testing::TakeDialogShot(shown, "selectionfilter");
}

}  // namespace
}  // namespace board
