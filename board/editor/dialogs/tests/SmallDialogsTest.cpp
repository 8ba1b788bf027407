// The font, designator and align dialogs.

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/SmallDialogs.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/shapes/PCBText.h"

namespace board {
namespace {

using SmallDialogsTest = DialogTest;

// Follows a font from the text into the dialog and back. Names are translated on display and again
// on writing, so a stored name can come back in another spelling even when the user changes
// nothing. "times new roman", for example, is shown as Default and written as "Times New Roman",
// while "MS Sans Serif" loses its prefix for good.
TEST_F(SmallDialogsTest, FontNamesSizesAndStyle) {
  struct Case {
    const char* stored;
    const char* shown;
    const char* written;
  } names[] = {{"Times New Roman", "Default", "Times New Roman"}, {"times new roman", "Default", "Times New Roman"},
               {"MS Sans Serif", "Sans Serif", "Sans Serif"},     {"Ms Serif", "Serif", "Serif"},
               {"Arial", "Arial", "Arial"}};
  for (const Case& c : names) {
    TPCBText text;
    platform::CanvasFont font = text.GetFont();
    font.Name = c.stored;
    font.Style = platform::fsBold;
    text.SetFont(font);
    // The size box shows the height divided by 100000, so 600000 appears as 6.
    text.SetHeight(600000);
    TExtendFontFrm dialog;
    dialog.InitDialog(&text, "English");
    EXPECT_EQ(S(dialog.NameEdit->text()), c.shown);
    EXPECT_EQ(dialog.SizeEdit->text(), QStringLiteral("6"));
    dialog.OkButtonClick();
    EXPECT_EQ(text.GetFont().Name, c.written);
    EXPECT_EQ(text.GetFont().Style, platform::fsBold);  // OK without "Change..." keeps the style
    EXPECT_EQ(text.GetHeight(), 600000);
  }
  // Only a whole number changes the height: 12 gives 12 * 100000 = 1200000. A fraction, an empty
  // box and a letter all keep the old 600000, and OK raises no error for them.
  struct SizeCase {
    const char* typed;
    std::int32_t height;
  } sizes[] = {{"12", 1200000}, {"1.5", 600000}, {"", 600000}, {"x", 600000}};
  for (const SizeCase& c : sizes) {
    TPCBText text;
    text.SetHeight(600000);
    TExtendFontFrm dialog;
    dialog.InitDialog(&text, "English");
    dialog.SizeEdit->setText(QString::fromLatin1(c.typed));
    dialog.OkButtonClick();
    EXPECT_EQ(text.GetHeight(), c.height) << c.typed;
  }
  // A bold font chosen, then Cancel: the text keeps its style; then OK takes it.
  TPCBText text;
  text.SetHeight(600000);
  TExtendFontFrm dialog;
  dialog.InitDialog(&text, "English");
  // This hook takes the place of the font chooser. It gets the current font to edit in place, and
  // returning true means the choice was accepted.
  dialog.ChooseFont = [](platform::CanvasFont& font) {
    EXPECT_EQ(font.Size(), 6);
    font.Name = "MS Sans Serif";
    font.Style = platform::fsBold | platform::fsItalic;
    font.SetSize(9);
    return true;
  };
  // The chosen font goes into the boxes and the dialog's own state only; the text is not touched
  // until OK.
  dialog.FontButtonClick();
  EXPECT_EQ(dialog.NameEdit->text(), QStringLiteral("Sans Serif"));
  EXPECT_EQ(dialog.SizeEdit->text(), QStringLiteral("9"));
  dialog.reject();
  EXPECT_EQ(text.GetFont().Style, 0);
  // The dialog object keeps the chosen font after reject, so calling OK on it still writes bold
  // italic and 9 * 100000 = 900000.
  dialog.OkButtonClick();
  EXPECT_EQ(text.GetFont().Style, platform::fsBold | platform::fsItalic);
  EXPECT_EQ(text.GetFont().Name, "Sans Serif");
  EXPECT_EQ(text.GetHeight(), 900000);
}

// A refused designator raises one message, keeps the dialog open and leaves the caller's string at
// U9, so the user can correct the entry. The comparison ignores case: u1 collides with the taken
// U1.
TEST_F(SmallDialogsTest, DesignatorRefusals) {
  const std::vector<std::string> taken{"U1", "R2"};
  struct Case {
    const char* typed;
    const char* message;  // nil: accepted
  } cases[] = {{"", "Component Designator is Null"}, {"u1", "Find Same Component Designator"}, {"U3", nullptr}};
  for (const Case& c : cases) {
    // Messages from the previous case would otherwise show up in Texts() and break the exact
    // comparison.
    Script.Clear();
    std::string designator = "U9";
    TDesignatorDlg dialog;
    dialog.InitDialog(designator, &taken);
    EXPECT_EQ(dialog.DesignatorEdit->text(), QStringLiteral("U9"));
    dialog.show();
    dialog.DesignatorEdit->setText(QString::fromLatin1(c.typed));
    dialog.OkButtonClick();
    if (c.message != nullptr) {
      EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(designator, "U9");
    } else {
      EXPECT_TRUE(Texts().empty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(designator, "U3");
    }
  }
  std::string designator = "U9";
  TDesignatorDlg free;
  // A null list turns the duplicate check off, so U1 is accepted here although it is refused
  // above.
  free.InitDialog(designator, nullptr);
  free.DesignatorEdit->setText(QStringLiteral("U1"));
  free.OkButtonClick();
  EXPECT_EQ(designator, "U1");
}

TEST_F(SmallDialogsTest, AlignChoices) {
  // Caption 521 is the window title, 522 the first tab and 525 the horizontal button with ID 1.
  WriteCaptions("521\tAlign\n522\tChoices\n525\tTo the left\n");
  std::int32_t horizontal = 0;
  std::int32_t vertical = 0;
  {
    TFrmAlign dialog;
    dialog.InitDialog(horizontal, vertical, "Test");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Align"));
    EXPECT_EQ(dialog.TabbedNotebook1->tabText(0), QStringLiteral("Choices"));
    EXPECT_EQ(dialog.Horizontal->button(1)->text(), QStringLiteral("To the left"));
    // The choice is made but then abandoned through ESC1Click, so both numbers must stay 0.
    dialog.Horizontal->button(3)->setChecked(true);
    dialog.ESC1Click();
  }
  EXPECT_EQ(horizontal, 0);
  EXPECT_EQ(vertical, 0);
  TFrmAlign dialog;
  dialog.InitDialog(horizontal, vertical, "English");
  // The stored values are the button IDs within their groups, so changing an ID changes what
  // callers receive.
  dialog.Horizontal->button(2)->setChecked(true);
  dialog.Vertical->button(3)->setChecked(true);
  dialog.OKButtonClick();
  EXPECT_EQ(horizontal, 2);
  EXPECT_EQ(vertical, 3);
}

}  // namespace
}  // namespace board
