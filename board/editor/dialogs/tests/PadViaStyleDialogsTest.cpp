// The pad stack and via style dialogs driven through their fields offscreen: set-up,
// edits, OK and Cancel, every refusal, the stack modes, the layer editors, and
// pad stacks and via styles added and deleted with pads and vias still bound.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/PadLayerEditor.h"
#include "board/editor/dialogs/PadModuleDialog.h"
#include "board/editor/dialogs/PadModuleStackDialog.h"
#include "board/editor/dialogs/ViaEditDialog.h"
#include "board/editor/dialogs/ViaGroupDialog.h"
#include "board/editor/dialogs/ViaLayerEditor.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board {
namespace {

// Runs `act` on the modal dialog of type D that the next step opens.
template <class D>
void WhenShown(std::function<void(D&)> act) {
  // A zero timer fires once the event loop runs, which here is the loop of the modal dialog. The
  // call must therefore come before the click that opens the dialog, since that click does not
  // return until the dialog closes. `act` is copied because this function has returned by then,
  // and it has to close the dialog itself. If another dialog is active, the cast gives null and
  // nothing is run.
  QTimer::singleShot(0, [act] {
    if (auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget())) act(*dialog);
  });
}

// Inner layers 2 and 3 in use; the layer stack every shape lookup consults.
class PadViaTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    // With the top layer 1 and the bottom layer 48, these two give the four layers that the layer
    // editors and the via style's layer lists show.
    Layers.GetLayer(2)->SetEnabled(1);
    Layers.GetLayer(3)->SetEnabled(1);
    // The layer stack is a global pointer, so the old value is saved here and put back in
    // TearDown.
    Previous = DrawingContext.CurrentLayerStack;
    DrawingContext.CurrentLayerStack = &Layers;
  }
  void TearDown() override {
    // `Layers` dies with the fixture. Without this the global pointer would go on pointing at it
    // in the tests that follow.
    DrawingContext.CurrentLayerStack = Previous;
    DialogTest::TearDown();
  }
  TLayerStack Layers;
  const TLayerStack* Previous = nullptr;
};

using PadStackDialogTest = PadViaTest;

TEST_F(PadStackDialogTest, SetUpShowsTheStackAndOkWritesTheFields) {
  TPadModule stack;
  TPadModuleDialog dialog;
  // The null table means that there are no other pad stacks to compare the name with.
  dialog.InitDialog(&stack, nullptr, "Test", kMilScale, &Layers);
  EXPECT_EQ(S(dialog.NameEdit->text()), "Standard");
  EXPECT_EQ(S(dialog.HoleSizeEdit->text()), "25Mils");
  EXPECT_EQ(S(dialog.SolderSpecifyEdit->text()), "4Mils");
  EXPECT_TRUE(dialog.SimpleRadioButton->isChecked());
  EXPECT_FALSE(dialog.EditFullPadLayerDefinitionButton->isEnabled());
  dialog.NameEdit->setText("Big");
  // The unit typed wins over the dialog's mil scale: 1 mm is 39.37008 mil or 393700.8 units, and
  // the fraction is cut off, giving 393700 and not 393701.
  dialog.HoleSizeEdit->setText("1mm");  // its own unit
  // Angles are stored in steps of 1/10000 degree, so 12.5 becomes 125000.
  dialog.HoleOrientationEdit->setText("12.5");
  dialog.RotationLabelEdit->setText("abc");  // no number: kept
  dialog.OfferXEdit->setText("-5");
  dialog.TopXSizeEdit->setText("80");  // the rows of this dialog are not linked
  // The box counts from 0 and the shape codes from 1, so index 1 is stored as shape 2.
  dialog.TopShapeComboBox->setCurrentIndex(1);
  dialog.PlatedCheckBox->setChecked(false);
  ASSERT_TRUE(dialog.OkButtonClick());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(stack.GetName(), "Big");
  EXPECT_EQ(stack.GetHoleSize(), 393700);
  EXPECT_EQ(stack.GetHoleRotation(), 125000);
  EXPECT_EQ(stack.GetRotation(), 0);
  EXPECT_EQ(stack.GetOffsetX(), -50000);
  EXPECT_EQ(stack.GetPlated(), 0);
  EXPECT_EQ(stack.GetPan(0)->GetXSize(), 800000);
  // Only X was typed, so Y keeps its 62 mil.
  EXPECT_EQ(stack.GetPan(0)->GetYSize(), 620000);
  EXPECT_EQ(stack.GetPan(0)->GetShape(), 2);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PadStackDialogTest, RefusalsKeepTheDialogOpenAndTheStackAsItWas) {
  TPadModuleSystem table;
  table.AddNew();  // "Standard"
  // This stack is not in the table, yet its default name is "Standard" as well. The table's entry
  // therefore counts as a different stack, and using its name is a clash.
  TPadModule fresh;
  struct Case {
    const char* name;
    const char* size;
    const char* message;
  } cases[] = {
      {"", "60", "PadModule Name is nil! Please Fill Name property"},
      {"standard", "60", "The standard has existed! "},
      {"Other", "0", " At Least One Layer Pan XSize And YSize More than Zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Clears the recorded messages, so that the comparison below sees just the one from this case.
    Script.Clear();
    TPadModuleDialog dialog;
    dialog.InitDialog(&fresh, &table, "Test", kMilScale, &Layers);
    dialog.NameEdit->setText(c.name);
    dialog.TopXSizeEdit->setText(c.size);
    // A valid change that must not get through. If fields were written before the checks were
    // finished, the hole size would become 990000 instead of staying at 250000.
    dialog.HoleSizeEdit->setText("99");
    EXPECT_FALSE(dialog.OkButtonClick());
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(fresh.GetName(), "Standard");
    EXPECT_EQ(fresh.GetHoleSize(), 250000);
    EXPECT_EQ(fresh.GetPan(0)->GetXSize(), TPadModule().GetPan(0)->GetXSize());
  }
  // The record is cleared in each pass, so this looks at the message of the last case, the zero
  // size.
  EXPECT_EQ(Script.Asked().front().Icon, platform::MsgIcon::Error);

  // Enter runs the same handling: refused, the dialog stays open.
  Script.Clear();
  TPadModuleDialog dialog;
  dialog.InitDialog(&fresh, &table, "Test", kMilScale, &Layers);
  dialog.NameEdit->setText("");
  // The dialog has to be shown first: a dialog that was not shown would be invisible anyway, and
  // the check that it stays open would mean nothing.
  dialog.show();
  dialog.findChild<QAction*>("OK1")->trigger();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Texts().size(), 1u);
  dialog.findChild<QAction*>("ESC1")->trigger();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(fresh.GetName(), "Standard");
}

TEST_F(PadStackDialogTest, RenamingToOtherCaseKeepsTheName) {
  TPadModuleSystem table;
  table.AddNew();
  TPadModuleDialog dialog;
  // The stack being edited is itself the table's entry, so its own name must not count as a clash.
  // OK therefore succeeds, but a name that differs only in case is not written.
  dialog.InitDialog(table.GetByIndex(0), &table, "Test", kMilScale, &Layers);
  dialog.NameEdit->setText("STANDARD");
  ASSERT_TRUE(dialog.OkButtonClick());
  EXPECT_EQ(table.GetByIndex(0)->GetName(), "Standard");
}

TEST_F(PadStackDialogTest, StackModesShowTheirRowsAndSmdLocksSimple) {
  TPadModule stack;
  TPadModuleDialog dialog;
  dialog.InitDialog(&stack, nullptr, "Test", kMilScale, &Layers);
  dialog.TopMiddleBottomRadioButton->click();
  // Working() is the dialog's own copy. The modes are switched there, so the tested stack itself
  // is not read here.
  EXPECT_EQ(dialog.Working().GetStackMode(), 2);
  EXPECT_FALSE(dialog.MiddleXSizeEdit->isHidden());
  EXPECT_FALSE(dialog.TopLabel->isHidden());
  // With a full stack the shapes belong to single layers, so the size rows are hidden and the
  // button for the layer editor is switched on instead.
  dialog.FullStackRadioButton->click();
  EXPECT_TRUE(dialog.XSizeLabel->isHidden());
  EXPECT_TRUE(dialog.TopXSizeEdit->isHidden());
  EXPECT_TRUE(dialog.EditFullPadLayerDefinitionButton->isEnabled());
  // Going back to simple must show the column labels again that the full stack hid, but not the
  // middle row, which belongs to the top/middle/bottom mode.
  dialog.SimpleRadioButton->click();
  EXPECT_FALSE(dialog.XSizeLabel->isHidden());
  EXPECT_FALSE(dialog.ShapeLabel->isHidden());
  EXPECT_TRUE(dialog.MiddleLabel->isHidden());

  // Leaves simple mode first, so that the SMD box really has to switch back to it.
  dialog.TopMiddleBottomRadioButton->click();
  dialog.SMDCheckBox->click();
  EXPECT_TRUE(dialog.SimpleRadioButton->isChecked());
  EXPECT_FALSE(dialog.TopMiddleBottomRadioButton->isEnabled());
  EXPECT_FALSE(dialog.FullStackRadioButton->isEnabled());
  // An SMD pad has no hole, so the working copy drops to 0 at once, while the hole field goes on
  // showing the old size.
  EXPECT_EQ(dialog.Working().GetHoleSize(), 0);
  EXPECT_EQ(S(dialog.HoleSizeEdit->text()), "25Mils");  // the edits keep their texts
  dialog.SMDCheckBox->click();
  // Taking the tick away frees the other modes but does not bring back the one chosen before.
  EXPECT_TRUE(dialog.SimpleRadioButton->isChecked());
  EXPECT_TRUE(dialog.TopMiddleBottomRadioButton->isEnabled());
  EXPECT_TRUE(dialog.FullStackRadioButton->isEnabled());
}

TEST_F(PadStackDialogTest, LayerEditorRowsAndWhatOkWrites) {
  TPadModule stack;
  // Mode 3 is the full stack, in which a layer may have a shape of its own.
  stack.SetStackMode(3);
  TPan* top = stack.GetLayerPan(1, 1);
  top->SetXSize(600000);
  top->SetYSize(800000);
  {
    TPadLayerEditor editor;
    editor.InitDialog(&stack, &Layers, "Test", kMilScale);
    ASSERT_EQ(editor.RowCount(), 4);
    // Top and bottom come first, then the inner layers in use, so a row index is not a layer
    // number: row 2 is layer 2, but row 1 is layer 48. The rows are 21 pixels apart, which puts
    // row 3 at 1 + 21 x 3 = 64.
    const char* numbers[] = {"1", "48", "2", "3"};
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(S(editor.Row(r).LayerNumber->text()), numbers[r]);
      EXPECT_EQ(editor.Row(r).Shape->y(), 1 + 21 * r);
    }
    EXPECT_EQ(S(editor.Row(0).XSize->text()), "80Mils");  // filled X then Y: both show Y
    // The two sizes of a row are linked here: typing Y copies the text into X as it stands,
    // without a unit.
    editor.Row(2).YSize->setText("70");
    EXPECT_EQ(S(editor.Row(2).XSize->text()), "70");
    editor.OKButtonClick();
  }
  top = stack.GetLayerPan(1, 1);  // the pad stack took a new copy of its shapes
  EXPECT_EQ(top->GetXSize(), 800000);
  EXPECT_EQ(stack.GetPanCount(), 4) << "one shape of its own for layer 2, none for the untouched layer 3";
  EXPECT_EQ(stack.GetLayerPan(2, 1)->GetXSize(), 700000);
  // The comparison is of pointers: a layer without a shape of its own is given the shared shape at
  // index 0, not a copy of it.
  EXPECT_EQ(stack.GetLayerPan(3, 1), stack.GetPan(0));
  {
    TPadLayerEditor editor;
    editor.InitDialog(&stack, &Layers, "Test", kMilScale);
    editor.Row(2).XSize->setText("75");
    editor.OKButtonClick();
  }
  EXPECT_EQ(stack.GetPanCount(), 4) << "a second visit replaces the layer's shape";
  EXPECT_EQ(stack.GetLayerPan(2, 1)->GetXSize(), 750000);
  {
    TPadLayerEditor editor;
    editor.InitDialog(&stack, &Layers, "Test", kMilScale);
    editor.Row(3).XSize->setText("99");
    // Leaving by reject must not add a shape for layer 3, so the count stays at 4.
    editor.reject();
  }
  EXPECT_EQ(stack.GetPanCount(), 4);
}

// Pad stacks "Standard", "Standard1", "Standard2"; pad 1 on the first, pad 2 on the third.
class PadStackListTest : public PadViaTest {
 protected:
  void SetUp() override {
    PadViaTest::SetUp();
    Footprint.SetName("DIP8");
    for (int i = 0; i < 3; ++i) Footprint.GetPadModuleSystem().AddNew();
    // Stack ids count from 1 while table indexes count from 0, so ids 1 and 3 are the stacks at
    // indexes 0 and 2. The one between them is left unused and can be deleted.
    for (std::int32_t stack : {1, 3}) {
      TBasePad source;
      source.StorePadModuleID(stack);
      Footprint.AddPad(&source);
    }
  }
  std::vector<std::string> ListNames(const TPadModuleStackDialog& dialog) const {
    std::vector<std::string> names;
    for (int i = 0; i < dialog.ModuleList->count(); ++i) names.push_back(S(dialog.ModuleList->item(i)->text()));
    return names;
  }
  TFootprint Footprint;
};

TEST_F(PadStackListTest, DeletingInTheMiddleKeepsEveryPadOnItsStack) {
  // Kept to show later that the same object moves down in the table, and that it is not replaced
  // by an equal one.
  TPadModule* third = Footprint.GetPadModuleSystem().GetByIndex(2);
  TPadModuleStackDialog dialog;
  dialog.InitDialog(&Footprint, &Layers, "Test", kMilScale);
  EXPECT_EQ(S(dialog.FootPrintEdit->text()), "DIP8");
  EXPECT_EQ(ListNames(dialog), (std::vector<std::string>{"Standard", "Standard1", "Standard2"}));
  dialog.ModuleList->setCurrentRow(0);
  dialog.DelModuleButtonClick();  // pad 1 uses it
  EXPECT_EQ(Texts(), std::vector<std::string>{"Is being used can not be deleted"});
  dialog.ModuleList->setCurrentRow(1);
  dialog.DelModuleButtonClick();
  EXPECT_EQ(ListNames(dialog), (std::vector<std::string>{"Standard", "Standard2"}));
  // The third stack is now second in the working table and still in use.
  dialog.ModuleList->setCurrentRow(1);
  // The pad still stores id 3 while the row is now the second. The in-use test must follow the
  // stack and not the row number, or it would find no pad on it and delete it.
  dialog.DelModuleButtonClick();
  EXPECT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Footprint.GetPadModuleSystem().GetCount(), 3) << "nothing written before OK";
  dialog.OKButtonClick();

  const TPadModuleSystem& table = Footprint.GetPadModuleSystem();
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetByIndex(1), third);
  // Ids follow the position after OK, so the third stack changes from 3 to 2. The id stored in pad
  // 2 has to change in the same step, or the pad would point at no stack.
  EXPECT_EQ(table.GetByIndex(1)->GetId(), 2);
  EXPECT_EQ(Footprint.GetPad(0)->GetStoredPadStackId(), 1);
  EXPECT_EQ(Footprint.GetPad(1)->GetStoredPadStackId(), 2);
  EXPECT_EQ(Footprint.GetPad(1)->GetPadModule(), third);
  EXPECT_EQ(Footprint.CountPadsOfPadModule(2), 1) << "a later in-use test sees the pad";
}

TEST_F(PadStackListTest, AddAndEditGoThroughThePadStackDialogAndCancelDiscardsAll) {
  // Both passes work on the same footprint, with Cancel first. Anything that Cancel let through
  // would still be there in the second pass and would change the list checked below.
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept);
    TPadModuleStackDialog dialog;
    dialog.InitDialog(&Footprint, &Layers, "Test", kMilScale);
    // Has to be set up before the button is clicked, because the click waits in the pad stack
    // dialog until this handler closes it.
    WhenShown<TPadModuleDialog>([](TPadModuleDialog& d) {
      d.NameEdit->setText("Wide");
      d.TopXSizeEdit->setText("90");
      d.OkButtonClick();
    });
    dialog.AddModuleButtonClick();
    dialog.ModuleList->setCurrentRow(0);
    WhenShown<TPadModuleDialog>([](TPadModuleDialog& d) {
      d.HoleSizeEdit->setText("33");
      d.OkButtonClick();
    });
    dialog.EditModuleButtonClick();
    // Row 1 is "Standard1", the one stack without a pad, so the deletion goes through without a
    // message.
    dialog.ModuleList->setCurrentRow(1);
    dialog.DelModuleButtonClick();
    EXPECT_EQ(ListNames(dialog), (std::vector<std::string>{"Standard", "Standard2", "Wide"}));
    if (accept) dialog.OKButtonClick();
    else dialog.findChild<QAction*>("ESC1")->trigger();
  }
  const TPadModuleSystem& table = Footprint.GetPadModuleSystem();
  ASSERT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.GetByIndex(0)->GetHoleSize(), 330000);
  EXPECT_EQ(table.GetByIndex(2)->GetName(), "Wide");
  // "Wide" was added as the fourth stack; deleting "Standard1" moves it to index 2, and its id
  // becomes 3.
  EXPECT_EQ(table.GetByIndex(2)->GetId(), 3);
  EXPECT_EQ(table.GetByIndex(2)->GetPan(0)->GetXSize(), 900000);
  EXPECT_EQ(Footprint.GetPad(1)->GetStoredPadStackId(), 2);
  EXPECT_EQ(Footprint.GetPad(1)->GetPadModule()->GetName(), "Standard2");
}

// Styles 1 "Standard", 2 "Mid", 3 "Far"; a via of style 3 in net 1.
class ViaStyleTest : public PadViaTest {
 protected:
  void SetUp() override {
    PadViaTest::SetUp();
    // A new group already holds the style "Standard", so two calls give the three styles.
    Styles.AddNew();
    Styles.AddNew();
    Styles.GetVia(1)->SetName("Mid");
    Styles.GetVia(2)->SetName("Far");
    Nets.AddNewNet();
    TTrack* track = Nets.FindNetByID(1)->AddNewTrack();
    auto via = std::make_unique<TElecVia>();
    // The via stores only a style number and needs the group to turn it into a style.
    via->SetViaGroup(&Styles);
    via->SetViaStyleID(3);
    // The pointer is taken before the move, which leaves `via` empty. The track owns the via from
    // then on, and `Nets` keeps it alive for the whole test.
    Via = via.get();
    track->AddViaObject(std::move(via));
  }
  TViaGroup Styles;
  TNetSystem Nets;
  TElecVia* Via = nullptr;
};

TEST_F(ViaStyleTest, DeletingAStyleKeepsEveryViaOnItsStyle) {
  TVia* far = Styles.GetVia(2);
  Styles.SetCurrentID(3);
  TViaGroupDialog dialog;
  // There is no OK step in this test: the dialog changes `Styles` directly, so each deletion shows
  // in the styles and the via straight away.
  dialog.InitDialog(&Layers, &Styles, "Test", kMilScale, Nets.AllNets());
  EXPECT_EQ(dialog.ViaList->count(), 3);
  // The list starts on the first row and does not follow the current style, which is 3 here.
  EXPECT_EQ(dialog.ViaList->currentRow(), 0);
  dialog.ViaList->setCurrentRow(2);
  dialog.DelViaButtonClick();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Is being used can not be deleted"});
  dialog.ViaList->setCurrentRow(1);
  dialog.DelViaButtonClick();
  ASSERT_EQ(dialog.ViaList->count(), 2);
  EXPECT_EQ(S(dialog.ViaList->item(1)->text()), "Far");
  // Deleting style 2 moves "Far" from 3 to 2. The via's style number and the group's current
  // number must follow, or both would name a style that is gone.
  EXPECT_EQ(far->GetID(), 2);
  EXPECT_EQ(Via->GetViaStyleID(), 2);
  EXPECT_EQ(Via->GetVia(), far);
  EXPECT_EQ(Styles.GetCurrentID(), 2);
  dialog.ViaList->setCurrentRow(1);
  dialog.DelViaButtonClick();
  EXPECT_EQ(Texts().size(), 2u) << "the in-use test sees the via under its new identifier";
  EXPECT_EQ(Styles.GetCount(), 2);
}

TEST_F(ViaStyleTest, TheLastStyleCannotBeDeleted) {
  TViaGroup single;
  TViaGroupDialog dialog;
  // No nets are passed, so no via can be using the style. The refusal comes from its being the
  // last one, although the message is the same.
  dialog.InitDialog(&Layers, &single, "Test", kMilScale, nullptr);
  dialog.DelViaButtonClick();
  EXPECT_EQ(Texts(), std::vector<std::string>{"Is being used can not be deleted"});
  EXPECT_EQ(single.GetCount(), 1);
}

TEST_F(ViaStyleTest, AddingGoesThroughTheStyleDialogWithItsKindFree) {
  TViaGroupDialog dialog;
  dialog.InitDialog(&Layers, &Styles, "Test", kMilScale, Nets.AllNets());
  // Leaving the style dialog by reject must take the new style away again, so the count stays at
  // 3.
  WhenShown<TViaEditDialog>([](TViaEditDialog& d) { d.reject(); });
  dialog.AddViaButtonClick();
  EXPECT_EQ(Styles.GetCount(), 3);
  WhenShown<TViaEditDialog>([](TViaEditDialog& d) {
    EXPECT_TRUE(d.ThroughRadio->isEnabled());
    // A through via runs from top to bottom, so its end layers cannot be chosen until the partial
    // kind is picked.
    EXPECT_FALSE(d.StartComboBox->isEnabled());
    d.PartialRadio->click();
    EXPECT_TRUE(d.StartComboBox->isEnabled());
    d.ViaNameEdit->setText("Blind");
    // The start box is left on its first entry, layer 1. Index 1 is layer 2, so the new style
    // reaches from layer 1 to layer 2.
    d.EndComboBox->setCurrentIndex(1);  // layers 1, 2, 3, 48 listed
    d.OKButtonClick();
  });
  dialog.AddViaButtonClick();
  ASSERT_EQ(Styles.GetCount(), 4);
  const TVia* blind = Styles.FindViaByID(4);
  EXPECT_EQ(blind->GetName(), "Blind");
  EXPECT_EQ(blind->GetThrough(), 0);
  EXPECT_EQ(blind->GetStartLayer(), 1);
  EXPECT_EQ(blind->GetEndLayer(), 2);
  dialog.ViaList->setCurrentRow(0);
  WhenShown<TViaEditDialog>([](TViaEditDialog& d) {
    // For a style that already exists the kind and its layers are locked, unlike when one is
    // added.
    EXPECT_FALSE(d.ThroughRadio->isEnabled());
    EXPECT_FALSE(d.PartialRadio->isEnabled());
    EXPECT_FALSE(d.StartComboBox->isEnabled());
    d.reject();
  });
  dialog.EditViaButtonClick();
}

TEST_F(ViaStyleTest, StyleDialogRefusalsAndFields) {
  TVia* style = Styles.GetVia(1);
  struct Case {
    const char* name;
    bool partial;
    int start, end;
    const char* message;
  } cases[] = {
      {"", false, 0, 3, "Via Name is nil! Please Fill Name property"},
      {"far", false, 0, 3, "The far has existed! "},
      {"Mid", true, 1, 1, "Layer must be greater than the beginning of the end layer!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Script.Clear();
    TViaEditDialog dialog;
    dialog.InitDialog(style, &Layers, "Test", 1, kMilScale, &Styles);
    dialog.ViaNameEdit->setText(c.name);
    if (c.partial) dialog.PartialRadio->click();
    dialog.StartComboBox->setCurrentIndex(c.start);
    dialog.EndComboBox->setCurrentIndex(c.end);
    // Would be stored as 10000. The hole still has 300000 after the refusal, so nothing is written
    // until the checks have passed.
    dialog.HoleSizeEdit->setText("1");
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(style->GetName(), "Mid");
    EXPECT_EQ(style->GetHoleSize(), 300000);
  }
  TViaEditDialog dialog;
  dialog.InitDialog(style, &Layers, "Test", 0, kMilScale, &Styles);
  EXPECT_EQ(S(dialog.TopXSizeEdit->text()), "62Mils");
  EXPECT_FALSE(dialog.TopShapeComboBox->isEnabled());
  dialog.TopXSizeEdit->setText("50");
  // Here X and Y of a row are linked, unlike in the pad stack dialog, so one entry sets both.
  EXPECT_EQ(S(dialog.TopYSizeEdit->text()), "50");
  dialog.RadioButton2->click();
  EXPECT_FALSE(dialog.MiddleLabel->isHidden());
  dialog.MiddleXSizeEdit->clear();  // clears both: the reference sizes stay
  // Only Y is typed for the bottom, and the link fills in X, which is why both sizes of layer 48
  // are 400000 below.
  dialog.BottomYSizeEdit->setText("40");
  dialog.HoleSizeEdit->setText("12");
  ASSERT_TRUE(dialog.OKButtonClick());
  EXPECT_EQ(style->GetStackMode(), 2);
  EXPECT_EQ(style->GetHoleSize(), 120000);
  // The shape for layer 0 keeps 62 mil after the middle fields were cleared: an empty field means
  // no change, not a size of 0.
  EXPECT_EQ(style->GetLayerPan(0)->GetXSize(), 620000);
  EXPECT_EQ(style->GetLayerPan(48)->GetXSize(), 400000);
  EXPECT_EQ(style->GetLayerPan(48)->GetYSize(), 400000);
}

TEST_F(ViaStyleTest, ViaLayerEditorRows) {
  TVia* style = Styles.GetVia(0);
  style->SetStackMode(3);
  {
    TViaLayerEditor editor;
    editor.InitDialog(style, &Layers, "Test", kMilScale);
    ASSERT_EQ(editor.RowCount(), 4);
    EXPECT_EQ(S(editor.Row(3).LayerNumber->text()), "3");
    editor.Row(3).XSize->setText("70");
    editor.OKButtonClick();
  }
  // Only the edited layer gets a shape of its own, one on top of the three a style starts with.
  // Layer 2 still shares the shape at index 0.
  EXPECT_EQ(style->GetPanCount(), 4);
  EXPECT_EQ(style->GetLayerPan(3)->GetXSize(), 700000);
  EXPECT_EQ(style->GetLayerPan(2), style->GetPan(0));
  {
    TViaLayerEditor editor;
    editor.InitDialog(style, &Layers, "Test", kMilScale);
    EXPECT_EQ(S(editor.Row(3).XSize->text()), "70Mils");
    // Editing the same layer again must replace its shape, so the count below stays at 4 and does
    // not grow to 5.
    editor.Row(3).XSize->setText("72");
    editor.OKButtonClick();
  }
  EXPECT_EQ(style->GetPanCount(), 4);
  EXPECT_EQ(style->GetLayerPan(3)->GetXSize(), 720000);

  // A partial style from layer 2 to 3 has no top or bottom shape: rows 0 and 1 write nothing.
  TVia buried;
  buried.SetThrough(0);
  buried.SetStartLayer(2);
  buried.SetEndLayer(3);
  buried.SetStackMode(2);
  TViaLayerEditor editor;
  editor.InitDialog(&buried, &Layers, "Test", kMilScale);
  // A layer outside the via's range has no shape to read, so its row is left blank and locked. OK
  // must skip such a row, and the count of 3 shows that it creates no shape from the blank fields.
  EXPECT_TRUE(editor.Row(0).XSize->text().isEmpty());
  EXPECT_FALSE(editor.Row(0).XSize->isEnabled());
  editor.OKButtonClick();
  EXPECT_EQ(buried.GetPanCount(), 3);
}

}  // namespace
}  // namespace board
