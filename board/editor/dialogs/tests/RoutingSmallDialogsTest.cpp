// The small frame and router dialogs: jump to location, width (with the routing
// command's width rule by online-check mode), layer, via type and split net.

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/FrameRecords.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/PCBBoardOption.h"

namespace board {
namespace {

// Fills small routing dialogs from a caller's variable, edits their boxes and checks what comes
// back in that same variable. Init binds the variable and a later store, Apply or OK call writes
// to it, so the variable has to outlive the dialog. Storing is separate from closing: the Enter
// action writes a width or layer number while the dialog stays visible. Lengths are integers,
// 10000 to a mil and 393700 to a millimetre. The routing width rule is a free function that may
// put a question, answered here from a scripted queue.
class SmallDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
  }
};

TEST_F(SmallDialogTest, JumpShowsTheBoardUnitAndEmptyBoxesKeepTheirCoordinate) {
  TPCBBoardOption option;
  option.SetUnit(0);
  // Unit 0 displays millimetres: 393700 / 393700 gives 1mm and -787400 / 393700 gives -2mm.
  TPoint point{393700, -787400};
  TFrmJumpdialog dialog;
  dialog.Init(point, &option, "Test");
  EXPECT_EQ(S(dialog.XEdit->text()), "1mm");
  EXPECT_EQ(S(dialog.YEdit->text()), "-2mm");
  // 1.2345 * 393700 = 486022.65, which must round to 486023 rather than truncate. The cleared Y
  // box does not count as zero; StorePoint leaves Y at -787400.
  dialog.XEdit->setText("1.2345");
  dialog.YEdit->clear();
  dialog.StorePoint();
  EXPECT_EQ(point.X, 486023);
  EXPECT_EQ(point.Y, -787400);
}

TEST_F(SmallDialogTest, WidthDialogAndTheRoutingWidthRule) {
  TPCBDesignRuleSet rules;
  TSingleNet net;
  net.SetName("GND");
  net.SetRule(&rules, 2, 1);  // 1 to 50 mil, preferred 10
  std::int32_t width = 120000;
  {
    TFrmWidthDialog dialog;
    // The scale passed here sets the unit of all four boxes, so 120000 / 10000 is shown as 12Mils.
    // The limits come from the net's rule, the fill value from the caller's width.
    dialog.Init(&net, width, "Test", kMilScale);
    EXPECT_EQ(S(dialog.MinEdit->text()), "1Mils");
    EXPECT_EQ(S(dialog.MaxEdit->text()), "50Mils");
    EXPECT_EQ(S(dialog.PreferEdit->text()), "10Mils");
    EXPECT_EQ(S(dialog.FillEdit->text()), "12Mils");
    // A bare number is read in the dialog's own unit, so 20 becomes 20 * 10000 = 200000 without a
    // suffix.
    dialog.FillEdit->setText("20");
    dialog.show();
    dialog.findChild<QAction*>("OkEnter")->trigger();
    EXPECT_EQ(width, 200000);
    EXPECT_TRUE(dialog.isVisible()) << "Enter stores and stays";
  }
  // Mode 0 refuses an excess width silently, mode 1 asks and follows the answer, and mode 2
  // accepts silently. The last two rows use a net without a rule, where there is no range to
  // exceed, so even modes 0 and 1 accept without asking.
  struct Case {
    std::uint8_t mode;
    bool withRule;
    platform::MsgResult answer;
    bool taken;
    std::size_t asked;
  } cases[] = {
      {0, true, platform::MsgResult::Yes, false, 0}, {1, true, platform::MsgResult::Yes, true, 1},
      {1, true, platform::MsgResult::No, false, 1},  {2, true, platform::MsgResult::Yes, true, 0},
      {0, false, platform::MsgResult::No, true, 0},  {1, false, platform::MsgResult::No, true, 0},
  };
  TSingleNet bare;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // An answer is queued even for cases that must not ask. Clearing first drops such a leftover,
    // which would otherwise answer a later case, and resets the count of questions.
    Script.Clear();
    Script.Push(c.answer);
    // 600000 is 60 mil, above the rule's maximum of 50 mil.
    EXPECT_EQ(AcceptRoutingWidth(c.mode, c.withRule ? &net : &bare, 600000), c.taken);
    EXPECT_EQ(Script.Asked().size(), c.asked);
    if (c.asked == 1) {
      EXPECT_EQ(Texts()[0], "This Value has exceed Width Range, whether Yes or not to continue ?");
    }
  }
  // 30 mil lies between 1 and 50, so even the refusing mode accepts it.
  EXPECT_TRUE(AcceptRoutingWidth(0, &net, 300000));
}

TEST_F(SmallDialogTest, LayerDialogStoresANumber) {
  std::int32_t number = 48;
  TFrmLayerDialog dialog;
  dialog.Init(number, "Test");
  EXPECT_EQ(S(dialog.LayerCodeEdit->text()), "48");
  dialog.LayerCodeEdit->setText("3");
  dialog.show();
  dialog.findChild<QAction*>("OkEnter")->trigger();
  EXPECT_EQ(number, 3);
  EXPECT_TRUE(dialog.isVisible());
  // Text that is no number must not overwrite the value, so the 3 stored by the Enter action
  // survives.
  dialog.LayerCodeEdit->setText("abc");
  dialog.StoreLayer();
  EXPECT_EQ(number, 3);
}

TEST_F(SmallDialogTest, ViaTypeListsByModeAndAppliesTheChosenStyle) {
  // The dialog works on raw pointers, so this vector keeps the vias alive for the whole test.
  std::vector<std::unique_ptr<TVia>> owned;
  const struct {
    const char* name;
    std::int32_t start, end;
  } rows[] = {{"Thru", 1, 48}, {"Blind", 1, 2}, {"Buried", 2, 3}, {"Thru2", 1, 48}};
  std::vector<TVia*> styles;
  for (const auto& r : rows) {
    owned.push_back(std::make_unique<TVia>());
    // The size is taken after the push, so IDs run from 1: Thru 1, Blind 2, Buried 3, Thru2 4. The
    // dialog reads and writes these IDs, not row numbers.
    owned.back()->SetID(static_cast<std::int32_t>(owned.size()));
    owned.back()->SetName(r.name);
    owned.back()->SetStartLayer(r.start);
    owned.back()->SetEndLayer(r.end);
    styles.push_back(owned.back().get());
  }
  const auto names = [](const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(S(list->item(i)->text()));
    return out;
  };
  // ID 3 is Buried, whose span 2 to 3 is not the full 1 to 48, so Init selects mode 1. The current
  // style is listed first, ahead of Blind, although Blind comes earlier in the input.
  std::int32_t current = 3;
  TFrmViaTypeDiaog dialog;
  dialog.Init(styles, current, "Test");
  EXPECT_EQ(dialog.ViaModeRadioGroup->checkedId(), 1);
  EXPECT_EQ(names(dialog.ViaListBox), (std::vector<std::string>{"Buried", "Blind"}));
  // Row 1 is Blind, so Apply stores ID 2 and rebuilds the list with Blind on top. Row numbers
  // taken before Apply therefore no longer hold afterwards.
  dialog.ViaListBox->setCurrentRow(1);
  dialog.ApplyButtonClick();
  EXPECT_EQ(current, 2);
  EXPECT_EQ(names(dialog.ViaListBox), (std::vector<std::string>{"Blind", "Buried"}));
  // Mode 2 lists the styles spanning 1 to 48. The current style, Blind, is not among them, so the
  // input order stays and row 1 is Thru2 with ID 4.
  dialog.ViaModeRadioGroup->button(2)->click();
  EXPECT_EQ(names(dialog.ViaListBox), (std::vector<std::string>{"Thru", "Thru2"}));
  dialog.ViaListBox->setCurrentRow(1);
  dialog.OKButtonClick();
  EXPECT_EQ(current, 4);

  // No style has ID 9, so no mode can be derived from it and the group stays at 0.
  std::int32_t unknown = 9;
  TFrmViaTypeDiaog other;
  other.Init(styles, unknown, "Test");
  EXPECT_EQ(other.ViaModeRadioGroup->checkedId(), 0);
  EXPECT_EQ(other.ViaListBox->count(), 0) << "empty until a mode is clicked";
}

TEST_F(SmallDialogTest, SplitNetChoiceAndFrameRecords) {
  TLayerStack layers;
  TLayer* plane = layers.GetLayer(2);
  plane->AddNetName("GND");
  plane->AddNetName("VCC");
  // The stored name is matched without regard to case, and the box shows the layer's own spelling.
  std::string name = "vcc";
  TChooseSplitFrm dialog;
  dialog.Init(plane, name);
  EXPECT_EQ(S(dialog.NetComboBox->currentText()), "VCC");
  dialog.NetComboBox->setCurrentIndex(0);
  dialog.StoreNet();
  EXPECT_EQ(name, "GND");
  // A layer without net names leaves the box empty; StoreNet then has no choice to write and keeps
  // the caller's name.
  std::string kept = "Other";
  TChooseSplitFrm empty;
  empty.Init(layers.GetLayer(3), kept);
  EXPECT_EQ(empty.NetComboBox->count(), 0);
  empty.StoreNet();
  EXPECT_EQ(kept, "Other");

  const TPrintParameter print;
  EXPECT_EQ(print.PaperName, "A4");
  EXPECT_EQ(print.PrintMode, "Fit Document On Page");
  EXPECT_EQ(print.Scale, 1.0);
  EXPECT_EQ(print.Value3 + print.Value4, 2);
}

}  // namespace
}  // namespace board
