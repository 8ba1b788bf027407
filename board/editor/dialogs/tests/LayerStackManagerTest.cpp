// The layer stack manager through its rows and buttons: building the rows, the
// add, move, delete and naming rules with the layer objects moving with their
// rows, the Edit Layer dialog, OK keeping every field of every layer, Cancel,
// the captions and a look at the form.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/EditLayerDialog.h"
#include "board/editor/dialogs/LayerStackManagerDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace board {
namespace {

using platform::MsgResult;

// Sets up a board stack in memory, opens the layer stack manager on it and calls the button
// handlers directly, then compares rows, message texts and layer objects. Layers must be set up
// with Mids or by hand before Open, because InitDialog builds the rows from the stack as it
// stands. Edits stay in the form's working copy until OK carries them to Board, so tests read
// WorkingCopy before OK and Board after it. OnEditLayer has to be called before
// PropertiesButtonClick, since the modal dialog holds that call until it closes.
class LayerStackTest : public DialogTest {
 protected:
  // Enables the mid codes 2.. with the names and kinds given, in order.
  void Mids(std::initializer_list<std::pair<const char*, std::uint8_t>> mids) {
    std::int32_t code = 2;
    for (const auto& [name, kind] : mids) {
      TLayer* layer = Board.GetLayer(code);
      layer->SetEnabled(1);
      layer->SetName(name);
      layer->SetLayerType(kind);
      // The red part of the colour and the old code both record where the layer started. A layer
      // made at code 3 keeps RGB(3, 0, 0) and old code 3 after it has moved to code 4, so a test
      // can tell a moved object from a renamed one.
      layer->SetColor(RGB(static_cast<std::uint8_t>(code), 0, 0));
      layer->SetOldCode(code);
      ++code;
    }
  }
  // The default of 48 equals the code of the bottom layer, so a stack with codes 2 to 47 in use
  // still fits.
  std::unique_ptr<TLayerStackManagerForm> Open(std::int32_t maxRows = 48) {
    auto form = std::make_unique<TLayerStackManagerForm>();
    form->InitDialog(&Board, &Nets, maxRows, "English");
    return form;
  }
  static std::vector<std::string> Labels(const TLayerStackManagerForm& form) {
    std::vector<std::string> labels;
    // Joining text and code, as in "Sig2@2", lets one comparison check the order of the rows,
    // their names and their codes together.
    for (const auto& row : form.Rows()) labels.push_back(row->Text() + "@" + std::to_string(row->GetCode()));
    return labels;
  }
  // Runs `drive` on the Edit Layer dialog once it shows.
  void OnEditLayer(std::function<void(TFrmEditLayerDialog&)> drive) {
    // A zero timer fires once an event loop runs, which here is the loop of the modal dialog
    // opened afterwards. The lambda copies `drive` because this function has returned by then.
    QTimer::singleShot(0, [drive] {
      auto* dialog = dynamic_cast<TFrmEditLayerDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      drive(*dialog);
      // A drive that leaves the dialog open, for example after a refused name, would otherwise
      // keep the modal loop running and the test would hang.
      if (dialog->isVisible()) dialog->reject();
    });
  }

  TLayerStack Board;
  TNetSystem Nets;
};

TEST_F(LayerStackTest, RowsOfTheBoardStack) {
  Mids({{"Sig2", 2}, {"Gnd", 3}, {"Split", 4}});
  Board.GetLayer(3)->AddNetName("GND");
  auto form = Open();
  // Disabled mid codes get no row: the three enabled ones stand at 2, 3 and 4, and the bottom
  // layer follows at once but keeps code 48.
  EXPECT_EQ(Labels(*form), (std::vector<std::string>{"TopLayer@1", "Sig2@2", "Gnd@3", "Split@4", "BottomLayer@48"}));
  EXPECT_EQ(form->Rows()[2]->GetType(), kRowPlane);
  EXPECT_EQ(form->Rows()[2]->GetNetName(0), "GND");
  EXPECT_EQ(form->Rows()[4]->GetType(), kRowBottom);
  EXPECT_EQ(form->SelectedIndex(), -1);
  // Pictures stand one under the other from the top 32.
  EXPECT_EQ(form->Rows()[0]->Picture->y(), 32);
  EXPECT_EQ(form->Rows()[0]->Picture->x(), 132);
  EXPECT_EQ(form->Rows()[0]->Label->x(), 56);
  // The second picture starts where the first ends, so y follows from the height of the row above
  // and not from a fixed step.
  EXPECT_EQ(form->Rows()[1]->Picture->y(), 32 + form->Rows()[0]->Picture->height());
  EXPECT_EQ(form->Rows()[0]->Picture->width(), 345);
}

TEST_F(LayerStackTest, RefusalsWithTheirTexts) {
  auto form = Open();
  // Without a selection, adding and moving each report an error while delete and properties return
  // silently. The first four clicks therefore leave two texts, and the three clicks made with a
  // selection add the other three.
  form->AddSignalClick();
  form->MoveUpButtonClick();
  form->DeleteButtonClick();      // nothing without a selection
  form->PropertiesButtonClick();  // nor here
  form->SelectRow(0);
  form->MoveDownButtonClick();
  form->DeleteButtonClick();
  // No mid layer is enabled here, so the stack has two rows and row 1 is the bottom layer.
  form->SelectRow(1);
  form->DeleteButtonClick();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"No Signal or Plane or Mixed Plane Layer has been selected!",
                                                "No Signal or Plane or Mixed Plane Layer has been selected!",
                                                "You can only adjust the location of the two middle layers",
                                                "You Can't Delete TopLayer!", "You Can't Delete BottomLayer!"}));
  // Boxes 0 and 2 are the missing selection, an error, and the move that is not allowed, a
  // warning.
  EXPECT_EQ(Script.Asked()[0].Icon, platform::MsgIcon::Error);
  EXPECT_EQ(Script.Asked()[2].Icon, platform::MsgIcon::Warning);
}

TEST_F(LayerStackTest, AddOnATwoLayerBoard) {
  auto form = Open();
  // With the top row selected the new layer goes below it at code 2, the first free mid code, and
  // becomes the selected row.
  form->SelectRow(0);
  form->AddSignalClick();
  EXPECT_EQ(Labels(*form), (std::vector<std::string>{"TopLayer@1", "MidLayer1@2", "BottomLayer@48"}));
  EXPECT_EQ(form->SelectedIndex(), 1);
  EXPECT_EQ(form->WorkingCopy().GetLayer(2)->GetEnabled(), 1);
  EXPECT_EQ(form->WorkingCopy().GetLayer(2)->GetVisible(), 1);
  // A single mid row has no other mid row to change places with, so both directions are refused
  // with the same text.
  for (auto move : {&TLayerStackManagerForm::MoveUpButtonClick, &TLayerStackManagerForm::MoveDownButtonClick}) {
    (form.get()->*move)();
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>(2, "You can only adjust the location of the two middle layers")));
  // The bottom row selected: the new layer goes just above it, after the last mid code.
  form->SelectRow(2);
  form->AddPlaneButtonClick();
  EXPECT_EQ(Labels(*form),
            (std::vector<std::string>{"TopLayer@1", "MidLayer1@2", "InternalPlane1@3", "BottomLayer@48"}));
  EXPECT_EQ(form->WorkingCopy().GetLayer(2)->GetName(), "MidLayer1");  // no layer object moved
  EXPECT_EQ(form->WorkingCopy().GetLayer(3)->GetEnabled(), 1);
  form->OkButtonClick();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(Board.GetLayer(3)->GetName(), "InternalPlane1");
  EXPECT_EQ(Board.GetLayer(3)->GetLayerType(), 3);
  // Four copper layers: top, the two added mids at 2 and 3, and bottom.
  EXPECT_EQ(Board.GetUsedCopperCount(), 4);
}

TEST_F(LayerStackTest, NewNamesCountPastTheLargestNumber) {
  struct Case {
    std::vector<const char*> labels;
    const char* expected;
  } cases[] = {
      {{}, "MidLayer1"},
      {{"MidLayer1", "midlayer3"}, "MidLayer4"},
      {{"MIDLAYER"}, "MidLayer1"},           // the bare prefix counts for nothing
      {{"MidLayer300"}, "MidLayer301"},      // past one byte: no wrap to 45
      {{"MidLayer255", "MidLayer2"}, "MidLayer256"},
      {{"MidLayerX"}, "MidLayer1"},
  };
  for (const Case& c : cases) {
    // A fresh stack for each case keeps labels of an earlier case from raising the number of the
    // next one.
    TLayerStack stack;
    std::int32_t code = 2;
    for (const char* label : c.labels) {
      stack.GetLayer(code)->SetEnabled(1);
      stack.GetLayer(code)->SetLayerType(2);
      stack.GetLayer(code++)->SetName(label);
    }
    TLayerStackManagerForm form;
    // The net system may be null when the form is opened for naming.
    form.InitDialog(&stack, nullptr, 48, "English");
    // The largest number after the prefix plus one is used, letter case is ignored and gaps stay
    // open: "MidLayer1" and "midlayer3" give "MidLayer4" although 2 is free. A tail that is not a
    // number, as in "MidLayerX", is not counted.
    EXPECT_EQ(form.NewLayerName("MidLayer"), c.expected) << (c.labels.empty() ? "" : c.labels[0]);
  }
}

TEST_F(LayerStackTest, AddInTheMiddleMovesTheLayersBelowWithTheirRows) {
  Mids({{"Sig2", 2}, {"Sig3", 2}});
  Board.GetLayer(3)->AddNetName("VCC");
  auto form = Open();
  // The new plane takes code 3, right below the selected row, so Sig3 has to go from 3 to 4 first.
  form->SelectRow(1);  // code 2
  form->AddPlaneButtonClick();
  EXPECT_EQ(Labels(*form),
            (std::vector<std::string>{"TopLayer@1", "Sig2@2", "InternalPlane1@3", "Sig3@4", "BottomLayer@48"}));
  TLayerStack& working = form->WorkingCopy();
  // The layer object itself moves with its colour, old code and nets. If just the labels were
  // shifted, code 4 would show Sig3 but hold the data of another layer.
  EXPECT_EQ(working.GetLayer(4)->GetName(), "Sig3");
  EXPECT_EQ(working.GetLayer(4)->GetColor(), RGB(3, 0, 0));
  // The old code stays 3 through the move and through OK, so it still tells where the layer came
  // from.
  EXPECT_EQ(working.GetLayer(4)->GetOldCode(), 3);
  EXPECT_TRUE(working.GetLayer(4)->HasNetName("VCC"));
  EXPECT_EQ(working.GetLayer(3)->GetEnabled(), 1);
  form->OkButtonClick();
  EXPECT_EQ(Board.GetLayer(3)->GetName(), "InternalPlane1");
  EXPECT_EQ(Board.GetLayer(3)->GetLayerType(), 3);
  EXPECT_EQ(Board.GetLayer(4)->GetName(), "Sig3");
  EXPECT_EQ(Board.GetLayer(4)->GetOldCode(), 3);
  // Position and code must still agree after layers changed places: index 3 has to hold code 4. A
  // moved object that kept its former code would fail here.
  for (std::int32_t index = 0; index < Board.GetCount(); ++index) {
    EXPECT_EQ(Board.GetLayerByIndex(index)->GetCode(), index + 1);
  }
}

TEST_F(LayerStackTest, MoveExchangesLayersAndRows) {
  Mids({{"A", 2}, {"B", 3}, {"C", 2}});
  auto form = Open();
  form->SelectRow(1);
  form->MoveUpButtonClick();  // the first mid row only moves down
  form->MoveDownButtonClick();
  EXPECT_EQ(Labels(*form), (std::vector<std::string>{"TopLayer@1", "B@2", "A@3", "C@4", "BottomLayer@48"}));
  // The selection follows the moved layer: A went from row 1 to row 2, so pressing the button
  // again would move the same layer on.
  EXPECT_EQ(form->SelectedIndex(), 2);
  form->SelectRow(3);
  form->MoveDownButtonClick();  // the last mid row only moves up
  EXPECT_EQ(Texts(), (std::vector<std::string>(2, "You can only adjust the location of the two middle layers")));
  form->OkButtonClick();
  // B started at code 3 with kind 3 and old code 3, and arrives at code 2 with both, so the
  // exchange covers the layer objects as well as the rows.
  EXPECT_EQ(Board.GetLayer(2)->GetName(), "B");
  EXPECT_EQ(Board.GetLayer(2)->GetLayerType(), 3);
  EXPECT_EQ(Board.GetLayer(2)->GetOldCode(), 3);
  EXPECT_EQ(Board.GetLayer(3)->GetName(), "A");
  EXPECT_EQ(Board.GetLayer(3)->GetOldCode(), 2);
}

TEST_F(LayerStackTest, DeleteAMiddleLayer) {
  Mids({{"A", 2}, {"B", 3}, {"C", 4}});
  Board.GetLayer(3)->AddNetName("GND");
  auto form = Open();
  form->SelectRow(2);
  // Answers are queued before the button is pressed, because the question is put and answered
  // inside the click handler. Cancel leaves the five rows as they were.
  Script.Push(MsgResult::Cancel);
  form->DeleteButtonClick();
  EXPECT_EQ(form->Rows().size(), 5u);
  Script.Push(MsgResult::OK);
  form->DeleteButtonClick();
  EXPECT_EQ(Texts(), (std::vector<std::string>(2, "Confirm Remove Layer B")));
  EXPECT_EQ(Script.Asked()[0].Buttons, platform::MsgButtons::OKCancel);
  // C closes the gap and goes from code 4 to 3, so the mid codes in use stay without a hole.
  EXPECT_EQ(Labels(*form), (std::vector<std::string>{"TopLayer@1", "A@2", "C@3", "BottomLayer@48"}));
  EXPECT_EQ(form->SelectedIndex(), 2);  // the row that was below
  form->OkButtonClick();
  EXPECT_EQ(Board.GetLayer(3)->GetName(), "C");
  EXPECT_EQ(Board.GetLayer(3)->GetEnabled(), 1);
  // The deleted layer is not emptied. It takes the code that C left, 4, and is disabled there with
  // its name, kind and nets kept.
  const TLayer* deleted = Board.GetLayer(4);
  EXPECT_EQ(deleted->GetName(), "B");
  EXPECT_EQ(deleted->GetEnabled(), 0);
  EXPECT_EQ(deleted->GetLayerType(), 3);
  EXPECT_TRUE(deleted->HasNetName("GND"));
  // The last mid row deleted: nothing moves.
  auto again = std::make_unique<TLayerStackManagerForm>();
  // This form opens on the board written by the OK above, so its row 2 is C at code 3.
  again->InitDialog(&Board, &Nets, 48, "English");
  again->SelectRow(2);
  Script.Push(MsgResult::OK);
  again->DeleteButtonClick();
  EXPECT_EQ(Labels(*again), (std::vector<std::string>{"TopLayer@1", "A@2", "BottomLayer@48"}));
  // With no mid row below it, C is disabled in place and keeps its name at code 3.
  EXPECT_EQ(again->WorkingCopy().GetLayer(3)->GetName(), "C");
  EXPECT_EQ(again->WorkingCopy().GetLayer(3)->GetEnabled(), 0);
}

TEST_F(LayerStackTest, FullStack) {
  // The 46 mid codes from 2 to 47 together with top and bottom make 48 rows.
  for (std::int32_t code = 2; code <= 47; ++code) {
    Board.GetLayer(code)->SetEnabled(1);
    Board.GetLayer(code)->SetLayerType(2);
  }
  auto form = Open();
  EXPECT_EQ(form->Rows().size(), 48u);
  // The first row, a middle one and the last: the refusal of a full stack does not depend on which
  // row is selected.
  for (std::int32_t row : {0, 10, 47}) {
    form->SelectRow(row);
    form->AddSignalClick();
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>(3, "The LayerStack is Full !")));
  // A larger maximum is held to the 48 copper codes.
  auto wide = Open(60);
  // If 60 were taken as given, this click would ask for a 49th row while the mid codes 2 to 47 are
  // already in use.
  wide->SelectRow(1);
  wide->AddSignalClick();
  EXPECT_EQ(wide->Rows().size(), 48u);
  // A smaller maximum from the caller.
  TLayerStack small;
  TLayerStackManagerForm limited;
  limited.InitDialog(&small, nullptr, 3, "English");
  limited.SelectRow(0);
  // Two rows become three with the first click. The new row is then selected, so the second click
  // is refused for the limit and not for a missing selection.
  limited.AddSignalClick();
  limited.AddSignalClick();
  EXPECT_EQ(limited.Rows().size(), 3u);
  EXPECT_EQ(Texts().back(), "The LayerStack is Full !");
}

TEST_F(LayerStackTest, OkKeepsEveryFieldAndCutsNamesCancelKeepsAll) {
  Mids({{"A", 2}});
  // The test sets these fields straight on the board and does not touch them in the dialogs, so OK
  // must bring them back from the working copy unchanged.
  Board.GetLayer(2)->SetSingleLayerMode(1);
  Board.GetLayer(2)->SetLayerTypeName("Signal");
  Board.GetLayer(2)->SetPlaneName("PlaneX");
  Board.GetLayer(2)->SetImportNumber(7);
  {
    auto form = Open();
    form->SelectRow(0);
    form->AddSignalClick();
    form->AddSignalClick();
    // The two added rows exist in the working copy alone. Closing this way drops them, so the
    // board still counts three: top, A and bottom.
    form->ESC1Click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
  }
  EXPECT_EQ(Board.GetUsedCopperCount(), 3);
  EXPECT_EQ(Board.GetLayer(2)->GetName(), "A");

  auto form = Open();
  form->SelectRow(1);
  OnEditLayer([](TFrmEditLayerDialog& dialog) {
    // Forty characters are eight more than the 32 that reach the board. The row and its caption
    // keep all forty, and the cut is made by OK.
    dialog.NameEdit->setText(QString(40, QLatin1Char('N')));
    dialog.OKButtonClick();
  });
  form->PropertiesButtonClick();
  EXPECT_EQ(form->Rows()[1]->Text(), std::string(40, 'N'));  // the row takes the whole name
  // A second way to accept the form, which must do the same work as OkButtonClick.
  form->layerOkEnterClick();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  const TLayer* layer = Board.GetLayer(2);
  EXPECT_EQ(layer->GetName(), std::string(32, 'N'));
  EXPECT_EQ(layer->GetSingleLayerMode(), 1);
  EXPECT_EQ(layer->GetLayerTypeName(), "Signal");
  EXPECT_EQ(layer->GetPlaneName(), "PlaneX");
  EXPECT_EQ(layer->GetImportNumber(), 7);
}

TEST_F(LayerStackTest, EditLayerNamesKindsAndNets) {
  Mids({{"A", 2}, {"P", 3}});
  // The layer holds "vcc" while the net system holds "VCC". The lists must match them without
  // regard to case, or the net would appear on both sides.
  Board.GetLayer(3)->AddNetName("vcc");
  for (const char* name : {"GND", "VCC", "CLK"}) Nets.AddNewNet()->SetName(name);
  auto form = Open();

  // The top row: a signal kind that cannot change, lists and buttons off.
  form->SelectRow(0);
  OnEditLayer([](TFrmEditLayerDialog& dialog) {
    EXPECT_EQ(dialog.TypeComboBox->currentText(), QStringLiteral("SignalLayer"));
    EXPECT_FALSE(dialog.TypeComboBox->isEnabled());
    EXPECT_FALSE(dialog.AllNetsListBox->isEnabled());
    EXPECT_FALSE(dialog.AddAllButton->isEnabled());
    dialog.NameEdit->setText(QStringLiteral("p"));  // another row's name, in another case
    // The refused name leaves the dialog open and puts the former text back into the field. The
    // helper then closes the dialog by rejecting it.
    dialog.OKButtonClick();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.NameEdit->text(), QStringLiteral("TopLayer"));
  });
  form->PropertiesButtonClick();
  EXPECT_EQ(Texts(), std::vector<std::string>{"p has existed"});

  // The plane: its net in the right list, the others (not "No Net") in the left.
  form->SelectRow(2);
  OnEditLayer([](TFrmEditLayerDialog& dialog) {
    EXPECT_EQ(dialog.TypeComboBox->currentText(), QStringLiteral("PlaneLayer"));
    // Three nets less the chosen "vcc" leaves two. They are listed by name, CLK before GND,
    // although GND was added first. The assertion stops the test before item 0 is read from an
    // empty list.
    ASSERT_EQ(dialog.AllNetsListBox->count(), 2);
    EXPECT_EQ(dialog.AllNetsListBox->item(0)->text(), QStringLiteral("CLK"));
    EXPECT_EQ(dialog.SelectNetsListBox->count(), 1);
    EXPECT_TRUE(dialog.AddAllButton->isEnabled());
    EXPECT_TRUE(dialog.RemoveAllButton->isEnabled());
    EXPECT_FALSE(dialog.AddButton->isEnabled());
    dialog.AllNetsListBox->setCurrentRow(1);  // GND
    // Setting the current row from code does not count as a click, so the handler that updates the
    // buttons is called by hand.
    dialog.AllNetsListBoxClick();
    EXPECT_TRUE(dialog.AddButton->isEnabled());
    EXPECT_FALSE(dialog.RemoveButton->isEnabled());
    dialog.AddButtonClick();
    EXPECT_EQ(dialog.SelectNetsListBox->count(), 2);
    // Index 0 is the signal kind and index 2 the mixed plane. The change handler is called after
    // it to switch the lists and buttons.
    dialog.TypeComboBox->setCurrentIndex(0);  // to a signal layer: the nets stay chosen
    dialog.TypeComboBoxChange();
    EXPECT_FALSE(dialog.SelectNetsListBox->isEnabled());
    EXPECT_FALSE(dialog.RemoveAllButton->isEnabled());
    dialog.OKButtonClick();
    EXPECT_FALSE(dialog.isVisible());
  });
  form->PropertiesButtonClick();
  const TLayerEditControl& row = *form->Rows()[2];
  EXPECT_EQ(row.GetType(), kRowSignal);
  // The row is now a signal row but still holds "vcc" and GND, so turning it back into a plane
  // would not lose the choice.
  EXPECT_EQ(row.GetNetCount(), 2);

  // Add all and remove all.
  form->SelectRow(1);
  OnEditLayer([](TFrmEditLayerDialog& dialog) {
    // Row 1 is layer A, a signal layer without nets. The mixed plane kind turns the net lists on,
    // so there is something to add.
    dialog.TypeComboBox->setCurrentIndex(2);
    dialog.TypeComboBoxChange();
    EXPECT_TRUE(dialog.AddAllButton->isEnabled());
    dialog.AddAllButtonClick();
    EXPECT_EQ(dialog.SelectNetsListBox->count(), 3);
    // With the three nets on the right the left list is empty, and adding has nothing left to work
    // on.
    EXPECT_FALSE(dialog.AddAllButton->isEnabled());
    EXPECT_TRUE(dialog.RemoveAllButton->isEnabled());
    dialog.OKButtonClick();
  });
  form->PropertiesButtonClick();
  EXPECT_EQ(form->Rows()[1]->GetType(), kRowMixedPlane);
  EXPECT_EQ(form->Rows()[1]->GetNetCount(), 3);
  form->OkButtonClick();
  // The rows' new kinds reach the board as layer types: mixed plane as 4 for code 2, signal as 2
  // for code 3.
  EXPECT_EQ(Board.GetLayer(2)->GetLayerType(), 4);
  EXPECT_EQ(Board.GetLayer(2)->GetNetCount(), 3);
  EXPECT_EQ(Board.GetLayer(3)->GetLayerType(), 2);
}

TEST_F(LayerStackTest, CaptionsAndALook) {
  // One caption per line, its number and text parted by a tab. The form reads this table because
  // it is opened with the language "Test".
  WriteCaptions("901\tStack\n902\tSignal +\n501\tYes\n502\tNo\n");
  Mids({{"MidLayer1", 2}, {"InternalPlane1", 3}, {"MixedPlane1", 4}});
  auto form = std::make_unique<TLayerStackManagerForm>();
  form->InitDialog(&Board, &Nets, 48, "Test");
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Stack"));
  EXPECT_EQ(form->AddSignal->text(), QStringLiteral("Signal +"));
  EXPECT_EQ(form->OkButton->text(), QStringLiteral("Yes"));
  EXPECT_EQ(form->CancelButton->text(), QStringLiteral("No"));
  // The table has no line for this button, so the built-in caption stays.
  EXPECT_EQ(form->AddPlaneButton->text(), QStringLiteral("Add &Plane"));
  form->SelectRow(2);
  form->show();
  // A picture is written just when the environment variable names a folder; an ordinary run leaves
  // no file behind.
  if (const char* shots = std::getenv("BOARD_DIALOG_SHOTS")) {
    form->grab().save(QString::fromUtf8(shots) + QStringLiteral("/LayerStackManager.png"));
  }
}

}  // namespace
}  // namespace board
