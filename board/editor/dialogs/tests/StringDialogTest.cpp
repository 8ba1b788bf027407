// The string dialog: the private copy written back only on OK, layers by mode,
// rotation and location, the designator and font choosers.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <string>
#include <string_view>
#include <vector>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/editor/dialogs/StringDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBText.h"

namespace board {
namespace {

// Opens the string dialog on one shared text object and checks when edits reach it. Init takes a
// private copy, the boxes and the two choosers work on that copy, and only OK moves it back into
// the text. Locations are shown relative to an origin of 100000, 100000 and converted by the scale
// given to the dialog. The mode and the lock flag decide which boxes are enabled and which layers
// are offered. Since the text lives in the fixture, what one dialog writes is the starting point
// for the next one in the same test.
class StringDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    for (std::int32_t code : {1, 48, 69, 70, 73}) {
      Layers.GetLayer(code)->SetEnabled(1);
      Layers.GetLayer(code)->SetVisible(1);
    }
    // Layer 70 is enabled but hidden, unlike the other four.
    Layers.GetLayer(70)->SetVisible(0);
    Text.SetText("R1");
    Text.SetLayer(69);
    Text.SetLocation({300000, 400000});
  }
  // The result is held by pointer so that a test can keep several dialogs over the same text at
  // once. They refer to fixture members, which outlive them.
  std::unique_ptr<TFrmStringDialog> Open(std::uint8_t mode, std::uint8_t locked = 0) {
    auto dialog = std::make_unique<TFrmStringDialog>();
    dialog->InitDialog(&Text, kMilScale, mode, &Taken, "English", locked, {100000, 100000}, &Layers);
    return dialog;
  }
  static std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int index = 0; index < box->count(); ++index) items.push_back(S(box->itemText(index)));
    return items;
  }

  TLayerStack Layers;
  TPCBText Text;
  std::vector<std::string> Taken{"U1", "R2"};
};

TEST_F(StringDialogTest, ShowsEditsAndWritesOnOk) {
  auto dialog = Open(kStringFree);
  // 300000 less the origin's 100000 is 200000, or 20 mil.
  EXPECT_EQ(dialog->LocationXEdit->text(), QStringLiteral("20Mils"));
  EXPECT_EQ(dialog->TextComboBox->text(), QStringLiteral("R1"));
  EXPECT_EQ(dialog->LayerComboBox->currentText(), Q(Layers.GetLayer(69)->GetName()));
  EXPECT_EQ(dialog->LayerComboBox->findText(Q(Layers.GetLayer(1)->GetName())), -1);  // no copper offered
  EXPECT_TRUE(dialog->MirrorCheckBox->isEnabled());
  // Blanks count as an empty string, so OK must keep R1 while still applying the other edits.
  dialog->TextComboBox->setText(QStringLiteral("  "));
  // Rotation is stored in ten-thousandths of a degree and brought into one turn: -90 becomes 270,
  // stored as 2700000.
  dialog->RotationEdit->setText(QStringLiteral("-90"));
  // Zero is relative to the origin, so the stored Y is 100000, not 0.
  dialog->LocationYEdit->setText(QStringLiteral("0"));
  dialog->MirrorCheckBox->setChecked(true);
  dialog->LayerComboBox->setCurrentText(Q(Layers.GetLayer(73)->GetName()));
  dialog->OkButtonClick();
  EXPECT_EQ(Text.GetText(), "R1");  // a cleared string keeps the old one
  EXPECT_EQ(Text.GetRotation(), 2700000);
  EXPECT_EQ(Text.GetLocation(), (TPoint{300000, 100000}));
  EXPECT_EQ(Text.GetMirror(), 1);
  EXPECT_EQ(Text.GetLayer(), 73);

  // The cases run in order on the same text. 450 wraps to 90, stored as 900000, and the next two
  // rows expect that value because their input is not a number. 720 wraps to 0, and -0.5 becomes
  // 359.5, stored as 3595000.
  struct Case {
    const char* typed;
    std::int32_t rotation;
  } cases[] = {{"450", 900000}, {"abc", 900000}, {"", 900000}, {"720", 0}, {"-0.5", 3595000}};
  for (const Case& c : cases) {
    auto again = Open(kStringFree);
    again->RotationEdit->setText(QString::fromLatin1(c.typed));
    // A location that is no coordinate is refused as well, the text unchanged.
    if (std::string_view(c.typed) == "abc") again->LocationXEdit->setText(QStringLiteral("12q"));
    Script.Clear();
    again->OK1Click();
    EXPECT_EQ(Text.GetRotation(), c.rotation) << c.typed;
    if (std::string_view(c.typed) == "abc") {
      EXPECT_EQ(Texts(), std::vector<std::string>{"Location X: \"12q\" is not a coordinate on the board"});
      EXPECT_EQ(Text.GetLocation(), (TPoint{300000, 100000}));
    }
  }
  auto cancel = Open(kStringFree);
  cancel->TextComboBox->setText(QStringLiteral("X9"));
  cancel->ESC1Click();
  EXPECT_EQ(Text.GetText(), "R1");
}

TEST_F(StringDialogTest, UntouchedLocationIsKeptInMillimetres) {
  // X lies 200017 units from the origin, about 0.508044 mm, and rounding it for display could lose
  // the last units. A box that was not edited must therefore keep the stored coordinate instead of
  // being parsed back.
  Text.SetLocation({300017, -400023});
  for (std::int32_t scale : {kMillimetreScale, kMilScale}) {
    TFrmStringDialog dialog;
    dialog.InitDialog(&Text, scale, kStringFree, &Taken, "English", 0, {100000, 100000}, &Layers);
    dialog.OkButtonClick();
    EXPECT_EQ(Text.GetLocation(), (TPoint{300017, -400023}));
  }
  TFrmStringDialog dialog;
  dialog.InitDialog(&Text, kMillimetreScale, kStringFree, &Taken, "English", 0, {100000, 100000}, &Layers);
  // Only X is edited: 100000 + 393700 = 493700. Y keeps its odd value, so the rule holds for each
  // box separately.
  dialog.LocationXEdit->setText(QStringLiteral("1"));
  dialog.OkButtonClick();
  EXPECT_EQ(Text.GetLocation(), (TPoint{493700, -400023}));
}

TEST_F(StringDialogTest, LayersAndBoxesByMode) {
  Text.SetLayer(1);  // on copper, as a foreign file may leave it
  auto free = Open(kStringFree);
  // The text's layer is not on offer, so nothing is selected. OK must read index -1 as no change,
  // not as a move to the first layer listed.
  EXPECT_EQ(free->LayerComboBox->currentIndex(), -1);
  free->OkButtonClick();
  EXPECT_EQ(Text.GetLayer(), 1);
  auto footprint = Open(kStringFootprintText);
  // Footprint text can go on layer 69 only, even though 73 is enabled and visible too.
  EXPECT_EQ(Items(footprint->LayerComboBox), std::vector<std::string>{Layers.GetLayer(69)->GetName()});
  EXPECT_FALSE(footprint->LockedCheckBox->isEnabled());
  EXPECT_FALSE(footprint->MirrorCheckBox->isEnabled());
  auto comment = Open(kStringComment);
  EXPECT_TRUE(comment->LockedCheckBox->isEnabled());
  EXPECT_FALSE(comment->MirrorCheckBox->isEnabled());
  // The lock flag disables the boxes but still fills them, and OK then leaves location and string
  // as they were.
  auto locked = Open(kStringFree, 1);
  EXPECT_FALSE(locked->LocationXEdit->isEnabled());
  EXPECT_FALSE(locked->TextComboBox->isEnabled());
  EXPECT_EQ(locked->TextComboBox->text(), QStringLiteral("R1"));
  locked->OkButtonClick();
  EXPECT_EQ(Text.GetLocation(), (TPoint{300000, 400000}));
  EXPECT_EQ(Text.GetText(), "R1");
}

TEST_F(StringDialogTest, DesignatorChooserOnlyForDesignators) {
  auto free = Open(kStringFree);
  free->show();
  // No timer is queued to close a chooser, so a modal one opened by this click would block the
  // test.
  QTest::mouseClick(free->TextComboBox, Qt::LeftButton);  // typed into, no chooser
  EXPECT_EQ(free->TextComboBox->text(), QStringLiteral("R1"));

  auto designator = Open(kStringDesignator);
  designator->show();
  bool shown = false;
  // The chooser is modal and the click below does not return until it closes. The callback has to
  // be queued first, so that it runs inside the chooser's own event loop.
  QTimer::singleShot(0, [&shown] {
    auto* chooser = dynamic_cast<TDesignatorDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    shown = true;
    EXPECT_EQ(chooser->DesignatorEdit->text(), QStringLiteral("R1"));
    // Matches the taken R2 despite the case.
    chooser->DesignatorEdit->setText(QStringLiteral("r2"));
    chooser->OkButtonClick();  // taken: refused, still open
    chooser->DesignatorEdit->setText(QStringLiteral("R7"));
    chooser->OkButtonClick();
  });
  QTest::mouseClick(designator->TextComboBox, Qt::RightButton);
  // A failed ASSERT leaves only the callback, and a callback that never ran would fail nothing, so
  // this flag proves that the chooser appeared.
  EXPECT_TRUE(shown);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Find Same Component Designator"});
  // The chooser's result first lands in the dialog's box; the text itself receives R7 with the OK
  // below.
  EXPECT_EQ(designator->TextComboBox->text(), QStringLiteral("R7"));
  designator->OkButtonClick();
  EXPECT_EQ(Text.GetText(), "R7");
}

TEST_F(StringDialogTest, FontChangesLandInTheCopy) {
  auto dialog = Open(kStringFree);
  // Queued before the button click for the same reason as with the designator chooser: the click
  // blocks until the font dialog closes.
  QTimer::singleShot(0, [] {
    auto* chooser = dynamic_cast<TExtendFontFrm*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    chooser->SizeEdit->setText(QStringLiteral("15"));
    chooser->OkButtonClick();
  });
  dialog->FontButtonClick();
  // 15 * 100000 = 1500000 is already in the private copy, although the string dialog is still
  // open.
  EXPECT_EQ(dialog->Copy().GetHeight(), 1500000);
  const std::int32_t before = Text.GetHeight();
  dialog->ESC1Click();
  EXPECT_EQ(Text.GetHeight(), before);
  // The same change is repeated from a fresh copy, this time ending in OK, which carries the new
  // height into the text.
  auto again = Open(kStringFree);
  QTimer::singleShot(0, [] {
    auto* chooser = dynamic_cast<TExtendFontFrm*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    chooser->SizeEdit->setText(QStringLiteral("15"));
    chooser->OkButtonClick();
  });
  again->FontButtonClick();
  again->OkButtonClick();
  EXPECT_EQ(Text.GetHeight(), 1500000);
}

}  // namespace
}  // namespace board
