// The frame every schematic property dialog shares: lengths and angles shown and
// read back, names, captions, keys and the colour panel.
#include <QLabel>
#include <QVBoxLayout>

#include "schematic/editor/dialogs/tests/DialogFixture.h"

namespace schematic {
namespace {

using testing::DialogTest;

// Each row is formatted and that same text is parsed again, so the round trip may lose digits.
// With scale 10000, 12345678 is 1234.5678 mil, is shown as 1234.568 and comes back as 12345680.
// The scale is the number of stored units in one displayed unit: 25000000 / 10000000 gives 2.5In.
TEST(DialogFrameUnits, LengthsShowAndReadBackThroughTheStringRoutines) {
  struct Case {
    std::int32_t Scale;
    std::int32_t Value;
    const char* Shown;
    std::int32_t ReadBack;  // the shown text read back
  };
  const Case cases[] = {
      {10000, 0, "0Mils", 0},
      {10000, 12345678, "1234.568Mils", 12345680},  // rounded to 1/1000 mil
      {10000, -1000000, "-100Mils", -1000000},
      {393700, 3937000, "10mm", 3937000},
      {10000000, 25000000, "2.5In", 25000000},
  };
  for (const Case& c : cases) {
    const TUnitData unit = UnitDataOf(c.Scale);
    EXPECT_EQ(LengthText(c.Value, unit).toStdString(), c.Shown) << c.Value;
    // 777 is the current value handed in as the fallback. It matches no expected result in the
    // table, so a text that failed to parse could not pass unnoticed.
    EXPECT_EQ(ReadLength(LengthText(c.Value, unit), unit, 777), c.ReadBack) << c.Shown;
  }
  const TUnitData mil = UnitDataOf(10000);
  EXPECT_EQ(mil.Rounding, 1000);
  EXPECT_EQ(ReadLength("abc", mil, 777), 777);  // unreadable: the current value
  // A number without a suffix is taken in the unit passed in: 150 * 10000 = 1500000.
  EXPECT_EQ(ReadLength("150", mil, 777), 1500000);
  EXPECT_EQ(ReadLengthUnlessEmpty("   ", mil, 777), 777);
}

// Angles are stored in 1/10000 degree, so 1234567 shows as 123.4567. Only zeros after the decimal
// point are dropped: 400000 stays "40".
TEST(DialogFrameUnits, AnglesShowInDegreesAndReadBackUnderTheRules) {
  EXPECT_EQ(AngleText(900000), "90");
  EXPECT_EQ(AngleText(1234567), "123.4567");
  EXPECT_EQ(AngleText(400000), "40");
  EXPECT_EQ(AngleText(0), "0");
  struct Case {
    const char* Typed;
    bool Clean;
    std::int32_t Stored;  // from 123
  };
  // The two rejected numbers fail for different reasons. 359.9999 would fit as 3599999 but is too
  // long, while 1234567 has only seven characters but would need 12345670000, above the 32-bit
  // limit of 2147483647.
  const Case cases[] = {
      {"90", false, 900000},      {"45.5", false, 455000},  {"-30", false, -300000},
      {"359.9999", false, 123},  // eight characters: not taken although a number
      {"", false, 123},           {"abc", false, 123},      {"12deg", false, 123},
      {"12deg", true, 120000},  // cleaned to its number first
      {"1234567", false, 123},  // beyond the 32-bit range in 1/10000 degree
  };
  // The start value 123 doubles as the mark for "not taken": the expected return value is derived
  // from Stored != 123. A new row must therefore not expect 123 as an accepted angle.
  for (const Case& c : cases) {
    std::int32_t angle = 123;
    EXPECT_EQ(ReadAngle(c.Typed, angle, c.Clean), c.Stored != 123) << c.Typed;
    EXPECT_EQ(angle, c.Stored) << c.Typed;
  }
}

// The return value tells whether the name was replaced. Blanks alone count as empty once trimmed,
// and leading blanks are kept.
TEST(DialogFrameUnits, NamesLoseTrailingBlanksAndEmptyKeepsTheOld) {
  std::string name = "OLD";
  EXPECT_TRUE(ReadName("NEW  ", name));
  EXPECT_EQ(name, "NEW");
  EXPECT_FALSE(ReadName("   ", name));
  EXPECT_EQ(name, "NEW");
  EXPECT_TRUE(ReadName("  lead", name));
  EXPECT_EQ(name, "  lead");
}

// A small form on the frame: one colour panel, one edit, OK and Cancel.
class TProbeDialog : public TSchPropertyDialog {
 public:
  QLabel* Label1 = new QLabel("Color", this);
  TColorPanel* ColorPanel = new TColorPanel(this);
  QLineEdit* LocationXEdit = new QLineEdit(this);
  QPushButton* OKButton = new QPushButton("Ok", this);
  QPushButton* CancelButton = new QPushButton("Cancel", this);
  QLabel* Image = new QLabel(this);
  // Color and X point at the caller's variables, which must outlive the dialog's use of them. They
  // are null until InitInfo runs, and ModifyInfo dereferences them unchecked, so InitInfo has to
  // come before any OK.
  platform::TColor* Color = nullptr;
  std::int32_t* X = nullptr;
  // Counts the ModifyInfo calls, so a test can tell one write-back on OK from none on Cancel or a
  // repeated one.
  int Modified = 0;

  TProbeDialog() {
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Image, Label1, ColorPanel, LocationXEdit, OKButton, CancelButton})
      layout->addWidget(w);
    setWindowTitle("Probe");
    SetButtons(OKButton, CancelButton);
    SetPicture(Image, "Images\\Toldan\\ElectricalSys\\Bus.JPG");
  }
  void InitInfo(platform::TColor& color, std::int32_t& x, std::int32_t scale, std::string_view language) {
    // A null target stands for the window title: caption 901 ends up there, 902 on Label1.
    const TCaptionTarget targets[] = {{901, nullptr}, {902, Label1}};
    ApplyCaptions(language, targets);
    Color = &color;
    X = &x;
    // The scale is set before ShowLength, which takes no unit of its own and formats with the one
    // the frame holds.
    SetUnitScale(scale);
    ColorPanel->SetStoredColor(color);
    ShowLength(LocationXEdit, x);
  }
  // Copies the controls back into the caller's variables. X is read from the displayed text, so it
  // takes on the rounding of that text even when nobody edited it.
  void ModifyInfo() override {
    ++Modified;
    *Color = ColorPanel->Color();
    *X = ReadEditLength(LocationXEdit, *X);
  }
};

// SetUp writes only the English table, so this language has none. The "0Mils" at the end shows
// that InitInfo carries on after the message and still fills the controls.
TEST_F(DialogTest, MissingCaptionTableShowsOneBoxAndKeepsTheBuiltInCaptions) {
  platform::TColor color = 0x123456;
  std::int32_t x = 0;
  TProbeDialog dialog;
  dialog.InitInfo(color, x, 10000, "Klingon");
  ASSERT_EQ(Texts().size(), 1u);
  const std::string path = (Folder / "System" / "languages" / "Orvellianth_Klingon.cap").string();
  EXPECT_EQ(Texts()[0], path + " Not Find");
  EXPECT_EQ(dialog.windowTitle(), "Probe");
  EXPECT_EQ(dialog.Label1->text(), "Color");
  EXPECT_EQ(dialog.OKButton->text(), "Ok");
  EXPECT_EQ(dialog.LocationXEdit->text(), "0Mils");
}

// Captions 231 and 232 are not among the form's own targets; the frame applies them to the buttons
// given to SetButtons.
TEST_F(DialogTest, CaptionTableReplacesTitleLabelsAndTheSharedButtons) {
  WriteCaptions("German", "901\tSonde\n902\tFarbe\n231\tJa\n232\tAbbrechen\n");
  platform::TColor color = 0;
  std::int32_t x = 0;
  TProbeDialog dialog;
  dialog.InitInfo(color, x, 10000, "German");
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(dialog.windowTitle(), "Sonde");
  EXPECT_EQ(dialog.Label1->text(), "Farbe");
  EXPECT_EQ(dialog.OKButton->text(), "Ja");
  EXPECT_EQ(dialog.CancelButton->text(), "Abbrechen");
}

TEST_F(DialogTest, EnterIsOkUnlessCancelHasTheFocusAndEscCancels) {
  struct Case {
    const char* Name;
    int Key;
    bool OnCancel;
    TModalResult Result;
  };
  const Case cases[] = {
      {"Enter in an edit", Qt::Key_Return, false, mrOk},
      {"keypad Enter", Qt::Key_Enter, false, mrOk},
      {"Enter on Cancel", Qt::Key_Return, true, mrCancel},
      {"Esc in an edit", Qt::Key_Escape, false, mrCancel},
      {"Esc on Cancel", Qt::Key_Escape, true, mrCancel},
  };
  for (const Case& c : cases) {
    platform::TColor color = 0xFF;
    std::int32_t x = 1000000;
    TProbeDialog dialog;
    dialog.InitInfo(color, x, 10000, "English");
    Show(dialog);
    QWidget* target = c.OnCancel ? static_cast<QWidget*>(dialog.CancelButton) : dialog.LocationXEdit;
    target->setFocus();
    // Type moves the focus to the edit, so it is skipped in the rows that need it on Cancel. In
    // the Esc row the typed 250 must be dropped and x stay 1000000; with Enter it becomes 250 *
    // 10000 = 2500000.
    if (!c.OnCancel) Type(dialog.LocationXEdit, "250");
    QTest::keyClick(target, static_cast<Qt::Key>(c.Key));
    EXPECT_FALSE(dialog.isVisible()) << c.Name;
    EXPECT_EQ(dialog.ModalResult(), c.Result) << c.Name;
    EXPECT_EQ(dialog.Modified, c.Result == mrOk ? 1 : 0) << c.Name;
    EXPECT_EQ(x, c.Result == mrOk ? 2500000 : 1000000) << c.Name;
  }
}

TEST_F(DialogTest, ColorPanelPresetsTheStoredColourAndCancelLeavesTheObject) {
  platform::TColor color = 0x0000FF;
  std::int32_t x = 12345678;
  // One answer per click: the first picks a colour, the second cancels.
  Choosers.Colors = {0x00FF00, std::nullopt};
  {
    TProbeDialog dialog;
    dialog.InitInfo(color, x, 10000, "English");
    Show(dialog);
    QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);
    EXPECT_EQ(dialog.ColorPanel->Color(), 0x00FF00u);
    QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);  // cancelled: the panel keeps the choice
    EXPECT_EQ(dialog.ColorPanel->Color(), 0x00FF00u);
    dialog.CancelButton->click();
    EXPECT_EQ(dialog.ModalResult(), mrCancel);
  }
  // Both presets are the stored colour, although the panel already showed 0x00FF00 at the second
  // click. A choice does not become the stored colour of the panel.
  EXPECT_EQ(Choosers.ColorPresets, (std::vector<platform::TColor>{0x0000FF, 0x0000FF}));
  EXPECT_EQ(color, 0x0000FFu);
  EXPECT_EQ(x, 12345678);

  Choosers.Colors = {0xABCDEF};
  TProbeDialog dialog;
  dialog.InitInfo(color, x, 10000, "English");
  Show(dialog);
  QTest::mouseClick(dialog.ColorPanel, Qt::LeftButton);
  dialog.OKButton->click();
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_EQ(color, 0xABCDEFu);
  EXPECT_EQ(x, 12345680) << "plain OK re-reads the rounded coordinate";
}

TEST_F(DialogTest, PictureFoundWithoutRegardToCaseAndMissingLeavesItEmpty) {
  platform::TColor color = 0;
  std::int32_t x = 0;
  {
    // With the Images folder empty the label stays without a pixmap, and no message box appears.
    TProbeDialog dialog;
    dialog.InitInfo(color, x, 10000, "English");
    Show(dialog);
    EXPECT_TRUE(dialog.Image->pixmap().isNull());
    EXPECT_TRUE(Texts().empty());
  }
  std::filesystem::create_directories(Folder / "images" / "toldan" / "electricalsys");
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(QString::fromStdString((Folder / "images" / "toldan" / "electricalsys" / "bus.jpg").string()),
                           "JPG"));
  // Removes the empty folder made by SetUp, leaving the lower-case one as the only match for the
  // mixed-case path given to SetPicture. This relies on a case-sensitive file system, where the
  // two are separate folders.
  std::filesystem::remove(Folder / "Images");
  TProbeDialog dialog;
  dialog.InitInfo(color, x, 10000, "English");
  Show(dialog);
  EXPECT_EQ(dialog.Image->pixmap().size(), QSize(8, 6));
}

}  // namespace
}  // namespace schematic
