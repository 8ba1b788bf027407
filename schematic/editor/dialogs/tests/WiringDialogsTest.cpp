// The wiring objects' dialogs through their fields: bus entry, bus, junction,
// wire and no-ERC mark.
#include "schematic/editor/dialogs/WiringDialogs.h"
#include "schematic/editor/dialogs/tests/DialogFixture.h"
#include "schematic/editor/dialogs/tests/ObjectFields.h"

namespace schematic {
namespace {

using testing::DialogTest;
using testing::Fields;

using testing::kMil;

// Runs from the origin to 1000000 on both axes, which is 100 mil at the 10000 units per mil the
// tests below expect. Each call builds a fresh entry, so a test can compare an edited one with an
// untouched copy.
TBusEntry SampleEntry() {
  TBusEntry entry;
  entry.Init();
  entry.SetStartPoint({0, 0});
  entry.SetEndPoint({1000000, 1000000});
  entry.SetColor(0x800000);
  entry.SetLineWidth(1);
  return entry;
}

// Two dialogs work on the same entry in turn: the first is accepted untouched, the second after
// edits. The second part starts from SampleEntry's values only because the first one wrote nothing
// different.
TEST_F(DialogTest, BusEntryShowsItsEndsInMilAndPlainOkKeepsThem) {
  TBusEntry entry = SampleEntry();
  TFrmBusEntryDialog dialog;
  dialog.InitInfo(entry, kMil, "English");
  EXPECT_EQ(dialog.LocationXEdit->text(), "0Mils");
  EXPECT_EQ(dialog.LocationY1Edit->text(), "0Mils");
  EXPECT_EQ(dialog.LocationX2Edit->text(), "100Mils");
  EXPECT_EQ(dialog.LocationY2Edit->text(), "100Mils");
  EXPECT_EQ(dialog.LineWidthComboBox->currentText(), "Small");
  Show(dialog);
  Enter(dialog.LocationX2Edit);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(Fields(entry), Fields(SampleEntry()));

  TFrmBusEntryDialog edit;
  edit.InitInfo(entry, kMil, "English");
  Show(edit);
  // Without a unit the number counts in the dialog's mil, so -50 becomes -500000; negative
  // coordinates are allowed.
  Type(edit.LocationY1Edit, "-50");
  Type(edit.LocationX2Edit, "abc");  // unreadable: the coordinate stays
  // The combo index is stored as the width code itself: code 1 showed as "Small" above, and index
  // 3 is read back as 3.
  edit.LineWidthComboBox->setCurrentIndex(3);
  edit.btnOKClick();
  EXPECT_EQ(entry.GetStartPoint(), (TPoint{0, -500000}));
  EXPECT_EQ(entry.GetEndPoint(), (TPoint{1000000, 1000000}));
  EXPECT_EQ(entry.GetLineWidth(), 3);
}

TEST_F(DialogTest, JunctionSizeLargeIsIndexThreeDrawnNineHundredThousand) {
  TJunction junction;
  junction.SetLocation({300000, 400000});
  junction.SetSizeIndex(0);
  TFrmJunctionDialog dialog;
  dialog.InitInfo(junction, kMil, "English");
  EXPECT_EQ(dialog.SizeComboBox->currentText(), "Smallest");
  EXPECT_EQ(dialog.LocationXEdit->text(), "30Mils");
  Show(dialog);
  // Looked up by its text, so the test also pins where "Large" stands in the list: the index
  // stored must be 3, and 3 must give the radius 900000.
  dialog.SizeComboBox->setCurrentIndex(dialog.SizeComboBox->findText("Large"));
  Type(dialog.LocationYEdit, "45");
  Enter(dialog.SizeComboBox);
  EXPECT_EQ(junction.GetSizeIndex(), 3);
  EXPECT_EQ(junction.GetRadius(), 900000);
  EXPECT_EQ(junction.GetLocation(), (TPoint{300000, 450000}));
}

TEST_F(DialogTest, NoErcMarkMovesItsJunction) {
  TNoERC mark;
  mark.SetLocation({100000, 100000});
  TFrmNoERCDialog dialog;
  dialog.InitInfo(mark, kMil, "English");
  EXPECT_EQ(dialog.LocationxEdit->text(), "10Mils");
  Show(dialog);
  Type(dialog.LocationxEdit, "250");
  // A unit typed with the number overrides the dialog's mil: 1.5 inches are 1500 mil, or 15000000
  // units, while the bare 250 above becomes 2500000.
  Type(dialog.LocationYEdit, "1.5In");
  dialog.OKClick();
  EXPECT_EQ(mark.GetLocation(), (TPoint{2500000, 15000000}));
  // The mark carries a node with a location of its own, which has to follow when the mark is
  // moved.
  EXPECT_EQ(mark.GetNode().GetLocation(), mark.GetLocation());
}

TEST_F(DialogTest, BusShowsItsValuesBeforeTheMissingTableMessage) {
  TBus bus;
  bus.SetColor(0x00FF00);
  bus.SetWidth(2);
  TfrmBusDialog dialog;
  // Stays empty unless the handler runs, so the comparison with "Medium" also proves that the
  // message was raised.
  QString widthWhenAsked;
  struct TWatch : platform::MessageBoxHandler {
    TfrmBusDialog* Dialog;
    QString* Seen;
    // Reads the combo box at the moment the message is asked. Had InitInfo loaded the captions
    // before filling the controls, the text seen here would not yet be "Medium", the name of width
    // 2.
    platform::MsgResult Ask(const platform::MessageRequest&) override {
      *Seen = Dialog->BusWidthComboBox->currentText();
      return platform::MsgResult::OK;
    }
  } watch;
  watch.Dialog = &dialog;
  watch.Seen = &widthWhenAsked;
  {
    // The inner braces confine the handler to InitInfo, the call expected to raise the message.
    platform::ScopedMessageBoxHandler scoped(&watch);
    dialog.InitInfo(bus, "Klingon");
  }
  EXPECT_EQ(widthWhenAsked, "Medium");
  Show(dialog);
  dialog.BusWidthComboBox->setCurrentIndex(0);
  dialog.OKClick();
  EXPECT_EQ(bus.GetWidth(), 0);
  EXPECT_EQ(bus.GetColor(), 0x00FF00u);
}

class WiringDialogs : public DialogTest {
 protected:
  // Every control changed; Cancel, Esc and the close box write nothing, Enter writes.
  template <class Dialog, class Object, class Init>
  void CheckWritesOnlyOnOk(const char* name, void (*fill)(Object&), Init init) {
    // Rounds 0 to 3 are Cancel, Esc, the close box and Enter. Object and dialog are built anew in
    // each, so no round sees the edits of the one before.
    for (int close = 0; close < 4; ++close) {
      Object object;
      fill(object);
      const std::string before = Fields(object);
      Dialog dialog;
      init(dialog, object);
      Show(dialog);
      EditEverything(dialog);
      // The key presses need a focused control inside the dialog: the first combo box if there is
      // one, otherwise the first line edit, which must then exist because front() is taken
      // unchecked.
      QWidget* focus = dialog.template findChildren<QComboBox*>().empty()
                           ? static_cast<QWidget*>(dialog.template findChildren<QLineEdit*>().front())
                           : dialog.template findChildren<QComboBox*>().front();
      focus->setFocus();
      if (close == 0) {
        auto buttons = dialog.template findChildren<QPushButton*>();
        buttons.back()->click();  // Cancel is the form's last button
      } else if (close == 1) {
        QTest::keyClick(focus, Qt::Key_Escape);
      } else if (close == 2) {
        dialog.close();
      } else {
        QTest::keyClick(focus, Qt::Key_Enter);
      }
      EXPECT_FALSE(dialog.isVisible()) << name << " " << close;
      EXPECT_EQ(dialog.ModalResult(), close == 3 ? mrOk : mrCancel) << name << " " << close;
      if (close == 3) {
        // Proves that EditEverything really changed something the dialog writes; without this
        // round the three cancelling ones would pass even if no edit had reached a control.
        EXPECT_NE(Fields(object), before) << name;
      } else {
        EXPECT_EQ(Fields(object), before) << name << " " << close;
      }
    }
  }
};

void FillEntry(TBusEntry& entry) { entry = SampleEntry(); }
void FillBus(TBus& bus) { bus.SetColor(0x123456); }
void FillWire(TWire& wire) {
  wire.SetColor(0x654321);
  wire.SetWidth(1);
}
void FillJunction(TJunction& junction) { junction.SetLocation({100000, 0}); }
void FillMark(TNoERC& mark) { mark.SetLocation({0, 100000}); }

TEST_F(WiringDialogs, EveryDialogWritesOnlyOnOk) {
  CheckWritesOnlyOnOk<TFrmBusEntryDialog>("bus entry", &FillEntry,
                                          [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  // The bus dialog takes no unit, having no coordinates to show here, so InitInfo is wrapped in a
  // lambda for each dialog.
  CheckWritesOnlyOnOk<TfrmBusDialog>("bus", &FillBus, [](auto& d, auto& o) { d.InitInfo(o, "English"); });
  CheckWritesOnlyOnOk<TFrmJunctionDialog>("junction", &FillJunction,
                                          [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  CheckWritesOnlyOnOk<TFrmWireDialog>("wire", &FillWire, [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
  CheckWritesOnlyOnOk<TFrmNoERCDialog>("no-ERC mark", &FillMark,
                                       [](auto& d, auto& o) { d.InitInfo(o, kMil, "English"); });
}

TEST_F(DialogTest, WiringCaptionsAndPictures) {
  CopyBuildImages();
  // Each row is a caption number, a tab and the text. The checks below tie 291 to the title, 295
  // to the group box, 296 to the label and 232 to Button2; no row supplies the "OK" expected on
  // btnOK.
  WriteCaptions("German", "291\tKnoten\n295\tGröße\n296\tMaß\n232\tAbbruch\n");
  TJunction junction;
  FillJunction(junction);
  TFrmJunctionDialog dialog;
  dialog.InitInfo(junction, kMil, "German");
  EXPECT_EQ(dialog.windowTitle(), "Knoten");
  EXPECT_EQ(dialog.GroupBox1->title(), "Größe");
  EXPECT_EQ(dialog.Label4->text(), "Maß");
  EXPECT_EQ(dialog.Button2->text(), "Abbruch");
  EXPECT_EQ(dialog.btnOK->text(), "OK");
  Show(dialog);
  EXPECT_FALSE(dialog.Image->pixmap().isNull());
}

}  // namespace
}  // namespace schematic
