// The shared pieces of the board dialogs: units of a scale, lengths, coordinates
// and angles both ways, captions with the shared OK and Cancel ids, the Enter and
// Escape keys, and pictures found without regard to letter case.

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"

namespace board {
namespace {

using CommonTest = DialogTest;

TEST_F(CommonTest, LengthsShowAndReadInMilsAndMillimetres) {
  const TDisplayUnit mils = UnitOfScale(kMilScale);
  const TDisplayUnit mm = UnitOfScale(kMillimetreScale);
  EXPECT_EQ(S(LengthQ(100000, mils)), "10Mils");
  EXPECT_EQ(S(LengthQ(393700, mm)), "1mm");
  EXPECT_EQ(S(LengthQ(12345, mils)), "1.234Mils");  // rounded to 1/1000 mil
  struct Case {
    const char* text;
    const TDisplayUnit* unit;
    bool signedValue;
    std::int32_t expected;
  } cases[] = {
      {"10", &mils, false, 100000},       {"10Mils", &mils, false, 100000}, {"1", &mm, false, 393700},
      {"2.54", &mm, false, 999998},      {"100mil", &mm, false, 1000000},  {"", &mils, false, 777},
      {"abc", &mils, false, 777},          {"-5", &mils, false, 777},        {"-5", &mils, true, -50000},
      {"10   ", &mils, false, 100000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLength(Q(c.text), *c.unit, 777, c.signedValue), c.expected) << c.text;
  }
  // What is shown reads back to the same value.
  for (std::int32_t value : {0, 1, 9999, 393700, 123456789}) {
    for (const TDisplayUnit* unit : {&mils, &mm}) {
      const QString shown = LengthQ(value, *unit);
      EXPECT_EQ(ReadLength(shown, *unit, -1), ReadLength(shown, *unit, -2)) << S(shown);
    }
  }
}

TEST_F(CommonTest, CoordinatesAreRelativeToTheOrigin) {
  const TDisplayUnit mils = UnitOfScale(kMilScale);
  EXPECT_EQ(S(CoordinateQ(150000, 50000, mils)), "10Mils");
  EXPECT_EQ(S(CoordinateQ(0, 50000, mils)), "-5Mils");
  EXPECT_EQ(ReadCoordinate(Q("-5"), 50000, mils, 123), 0);
  EXPECT_EQ(ReadCoordinate(Q(""), 50000, mils, 123), 123);
  EXPECT_EQ(ReadCoordinate(Q("x"), 50000, mils, 123), 123);
}

// A box set up with a value reads back that exact value until its text is
// edited; an edited text is read as typed.
TEST_F(CommonTest, UntouchedBoxesReadBackExactly) {
  const TDisplayUnit mils = UnitOfScale(kMilScale);
  const TDisplayUnit mm = UnitOfScale(kMillimetreScale);
  struct Case {
    const TDisplayUnit* unit;
    std::int32_t value;
    std::int32_t origin;  // used by the coordinate rows
    const char* typed;    // nullptr: left as shown
    std::int32_t length;
    std::int32_t coordinate;
  } cases[] = {
      {&mm, 12347, 0, nullptr, 12347, 12347},           // shown "0.0314mm" = 12362
      {&mm, -98765, 100000, nullptr, -98765, -98765},  // shown rounded by 14 units
      {&mils, 12347, 5, nullptr, 12347, 12347},         // shown to 1/1000 mil
      {&mm, 12347, 0, "0.0314mm   ", 12347, 12347},     // same text, trailing blanks
      {&mm, 12347, 0, "0.0314", 12362, 12362},          // other text, same number: read
      {&mm, 12347, 100000, "1", 393700, 493700},
      {&mils, 12347, 0, "-2", 12347, -20000},           // a length is not negative
      {&mm, 12347, 0, "x", 12347, 12347},
  };
  for (const Case& c : cases) {
    QLineEdit length;
    ShowLengthInBox(&length, c.value, *c.unit);
    QLineEdit coordinate;
    ShowCoordinateInBox(&coordinate, c.value, c.origin, *c.unit);
    if (c.typed != nullptr) {
      length.setText(Q(c.typed));
      coordinate.setText(Q(c.typed));
    }
    const char* label = c.typed != nullptr ? c.typed : "(untouched)";
    EXPECT_EQ(BoxEdited(&length), c.typed != nullptr && std::string(c.typed) != "0.0314mm   ") << label;
    EXPECT_EQ(ReadLengthBox(&length, *c.unit, c.value), c.length) << label;
    EXPECT_EQ(ReadCoordinateBox(&coordinate, c.origin, *c.unit, c.value), c.coordinate) << label;
  }
  // An untouched box gives the value it was set up with, not `current`: a
  // dialog may have moved the object through another box meanwhile.
  QLineEdit moved;
  ShowCoordinateInBox(&moved, 300017, 0, mm);
  EXPECT_EQ(ReadCoordinateBox(&moved, 0, mm, 200017), 300017);
  // A box never set up this way reads as typed.
  QLineEdit plain;
  plain.setText(QStringLiteral("0.0314mm"));
  EXPECT_TRUE(BoxEdited(&plain));
  EXPECT_EQ(ReadLengthBox(&plain, mm, 12347), 12362);
}

// What an edited box is refused for: no length, a length farther than the
// board square's edge (1000000000 units, 100000 mil), a coordinate outside the
// square, a count that is no whole number of 0 or more. The message names the
// box; an untouched or empty box is always taken.
TEST_F(CommonTest, BoxesRefuseWhatTheBoardCannotHold) {
  const TDisplayUnit mils = UnitOfScale(kMilScale);
  const TDisplayUnit mm = UnitOfScale(kMillimetreScale);
  const auto typed = [](const char* text) {
    auto box = std::make_unique<QLineEdit>();
    box->setText(Q(text));
    return box;
  };
  struct LengthCase {
    const char* text;
    const TDisplayUnit* unit;
    bool signedValue;
    const char* refusal;  // "" when taken
  } lengths[] = {
      {"100000", &mils, false, ""},
      {"2540.005", &mm, false, ""},  // 999999968 units: the edge shown inwards
      {"2540.0051", &mm, false, "Width: \"2540.0051\" is out of range (0mm to 2540.005mm)"},  // 1000000008
      {"", &mils, false, ""},
      {"100000.0001", &mils, false, "Width: \"100000.0001\" is out of range (0Mils to 100000Mils)"},
      {"99999999999", &mils, false, "Width: \"99999999999\" is out of range (0Mils to 100000Mils)"},
      {"2541", &mm, false, "Width: \"2541\" is out of range (0mm to 2540.005mm)"},
      {"-100000", &mils, true, ""},
      {"-100001", &mils, true, "Width: \"-100001\" is out of range (-100000Mils to 100000Mils)"},
      {"-1", &mils, false, "Width: \"-1\" is not a length of 0 or more"},
      {"abc", &mils, true, "Width: \"abc\" is not a length"},
  };
  for (const LengthCase& c : lengths) {
    const auto box = typed(c.text);
    EXPECT_EQ(LengthBoxRefusal(box.get(), *c.unit, "Width", c.signedValue), c.refusal) << c.text;
    std::int32_t value = 5;
    EXPECT_EQ(TakeLengthBox(box.get(), *c.unit, 5, value, "Width", c.signedValue), *c.refusal == '\0') << c.text;
  }
  EXPECT_EQ(Texts().size(), 7u);  // each refusal shown once
  // Coordinates: the square is 0..1000000000 whatever the origin, shown
  // relative to it.
  struct CoordinateCase {
    const char* text;
    std::int32_t origin;
    const char* refusal;
  } coordinates[] = {
      {"-5", 50000, ""},
      {"99995", 50000, ""},
      {"-5.001", 50000, "X: \"-5.001\" is out of range (-5Mils to 99995Mils)"},
      {"99995.001", 50000, "X: \"99995.001\" is out of range (-5Mils to 99995Mils)"},
      {"99999999999", 50000, "X: \"99999999999\" is out of range (-5Mils to 99995Mils)"},
      {"-99999999999", 0, "X: \"-99999999999\" is out of range (0Mils to 100000Mils)"},
      {"x", 0, "X: \"x\" is not a coordinate on the board"},
      {"-1.235", 12345, "X: \"-1.235\" is out of range (-1.234Mils to 99998.765Mils)"},  // bounds shown inwards
      {"-1.234", 12345, ""},
  };
  for (const CoordinateCase& c : coordinates)
    EXPECT_EQ(CoordinateBoxRefusal(typed(c.text).get(), c.origin, mils, "X"), c.refusal) << c.text;
  // A footprint's objects lie about its reference point (0, 0): as far from it
  // on either side.
  EXPECT_EQ(CoordinateBoxRefusal(typed("-100000").get(), 0, mils, "X", TCoordinateWorld::Footprint), "");
  EXPECT_EQ(CoordinateBoxRefusal(typed("-100001").get(), 0, mils, "X", TCoordinateWorld::Footprint),
            "X: \"-100001\" is out of range (-100000Mils to 100000Mils)");
  // A box left as shown is taken even off the square (a board read from a
  // file may hold such an object).
  QLineEdit shown;
  ShowCoordinateInBox(&shown, -70000, 0, mils);
  EXPECT_EQ(CoordinateBoxRefusal(&shown, 0, mils, "X"), "");
  struct WholeCase {
    const char* text;
    bool signedValue;
    const char* refusal;
    std::int32_t value;  // read, or the current 7 kept
  } wholes[] = {
      {"3", false, "", 3},
      {" +3 ", false, "", 3},
      {"0", false, "", 0},
      {"", false, "", 7},
      {"2147483647", false, "", 2147483647},
      {"-3", true, "", -3},
      {"-3", false, "Count: \"-3\" is not a whole number of 0 or more", 7},
      {"2147483648", false, "Count: \"2147483648\" is out of range (0 to 2147483647)", 7},
      {"-99999999999", true, "Count: \"-99999999999\" is out of range (-2147483648 to 2147483647)", 7},
      {"1.5", false, "Count: \"1.5\" is not a whole number", 7},
      {"x2", false, "Count: \"x2\" is not a whole number", 7},
  };
  for (const WholeCase& c : wholes) {
    const auto box = typed(c.text);
    EXPECT_EQ(WholeBoxRefusal(box.get(), "Count", c.signedValue), c.refusal) << c.text;
    std::int32_t value = 7;
    TakeWholeBox(box.get(), 7, value, "Count", c.signedValue);
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(CommonTest, AnglesInTenThousandthsOfADegree) {
  EXPECT_EQ(S(AngleQ(900000)), "90");
  EXPECT_EQ(S(AngleQ(12345)), "1.2345");
  EXPECT_EQ(S(AngleQ(900000, 3)), "90.000");
  struct Case {
    const char* text;
    bool ok;
    std::int32_t angle;
  } cases[] = {{"90", true, 900000}, {"-45.5", true, -455000}, {"1.00004", true, 10000},
               {"0.00005", true, 0},  {"abc", false, 7},       {"", false, 7},
               {"1e9", false, 7}};
  for (const Case& c : cases) {
    std::int32_t angle = 7;
    EXPECT_EQ(ReadAngle(Q(c.text), angle), c.ok) << c.text;
    EXPECT_EQ(angle, c.angle) << c.text;
  }
  EXPECT_TRUE(IsWholeText(Q("12")));
  EXPECT_FALSE(IsWholeText(Q("1.5")));
}

TEST_F(CommonTest, CaptionsKeysAndPictures) {
  WriteCaptions("501\tJa\n502\tNein\n7001\tForm\n");
  QDialog dialog;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setObjectName(QStringLiteral("OkButton"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  auto* label = new QLabel(QStringLiteral("Label"), &dialog);
  label->setObjectName(QStringLiteral("Label1"));
  const TCaptionTarget targets[] = {{7001, ""}, {kOkCaptionId, "OkButton"}, {kCancelCaptionId, "CancelButton"},
                                    {7002, "Label1"}};
  ApplyDialogCaptions(dialog, "Test", targets);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Form"));
  EXPECT_EQ(ok->text(), QStringLiteral("Ja"));
  EXPECT_EQ(cancel->text(), QStringLiteral("Nein"));
  EXPECT_EQ(label->text(), QStringLiteral("Label"));  // not in the table: built-in caption kept
  EXPECT_TRUE(Script.Asked().empty());
  ApplyDialogCaptions(dialog, "Klingon", targets);  // missing table: one error box, captions kept
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_NE(Script.Asked()[0].Text.find(" Not Find! The Dialog will use the default language"), std::string::npos);

  int entered = 0;
  InstallDialogKeys(dialog, "ESC1", "OkEnter", [&entered] { ++entered; });
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(dialog.isVisible());
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());

  // A JPEG picture, named in another letter case than asked for.
  std::filesystem::create_directories(Folder->Path / "Images" / "Image-Pad");
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString((Folder->Path / "Images" / "Image-Pad" / "ROUND.JPG").string()), "JPG"));
  const QPixmap picture = LoadDialogPicture("image-pad\\Round.jpg");
  EXPECT_EQ(picture.width(), 8);
  EXPECT_EQ(picture.height(), 6);
  EXPECT_TRUE(LoadDialogPicture("Image-Pad\\none.jpg").isNull());
  EXPECT_TRUE(LoadDialogPicture("..\\x.jpg").isNull());
}

}  // namespace
}  // namespace board
