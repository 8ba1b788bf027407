/*
 * Drives the print preview window with a fake printer and a scripted message box in place of the
 * platform's, so opening, picking, zooming and printing run without a device or a user. A test
 * sets up a TFixture, adjusts its printer, extent or scale mode, and then works a TPrePrintForm on
 * its document. The drawing callback records the areas it is asked for, which shows which page
 * went to the printer and at what size. The preview draws through the same callback, so tests that
 * count printed areas clear the record just before printing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>
#include <vector>

#include "output/qt/PrePrintForm.h"
#include "output/qt/PrePrintFrame.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

namespace output {
namespace {

// Widgets need a QApplication and Qt allows one per process, so the first fixture creates it and
// later calls return at once.
void App() {
  if (QApplication::instance()) return;
  // The constructor loads the platform plugin, so the choice must be made before it; a value
  // already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv for its whole life, so neither may live on the
  // stack.
  static int argc = 1;
  static char name[] = "output_qt_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// A document of 16 x 10 inches: its border, a cross and a box, drawn through the
// area handed in; every area asked for is kept.
struct TDocument {
  TDocumentExtent Extent{0, 160000000, 100000000, 0};
  std::vector<TPrintArea> Areas;

  // The lambda holds this, so the document must outlive the forms it is handed to; it reads Extent
  // when it draws, not when it is made.
  TPrintDrawing Drawing() {
    return [this](platform::Canvas& canvas, const TPrintArea& area) {
      Areas.push_back(area);
      // Maps the area's width onto its pixels: with 0 to 80000000 on 4800 pixels, 20000000 lands
      // on 1200.
      const auto x = [&](double wx) {
        return static_cast<std::int32_t>(std::lround((wx - area.Left) * area.Width / (area.Right - area.Left)));
      };
      // World y grows upwards and canvas y downwards, hence the subtraction: with 0 to 100000000
      // on 6000 pixels, 90000000 lands on 6000 - 5400 = 600.
      const auto y = [&](double wy) {
        return static_cast<std::int32_t>(
            std::lround(area.Height - (wy - area.Bottom) * area.Height / (area.Top - area.Bottom)));
      };
      canvas.SetPenColor(platform::clBlack);
      canvas.SetPenWidth(2);
      canvas.SetBrushStyle(platform::BrushStyle::Clear);
      canvas.Rectangle(x(Extent.Left), y(Extent.Top), x(Extent.Right), y(Extent.Bottom));
      canvas.MoveTo(x(Extent.Left), y(Extent.Bottom));
      canvas.LineTo(x(Extent.Right), y(Extent.Top));
      canvas.MoveTo(x(Extent.Left), y(Extent.Top));
      canvas.LineTo(x(Extent.Right), y(Extent.Bottom));
      canvas.SetPenColor(platform::RGBColor(0, 0, 255));
      canvas.Rectangle(x(20000000), y(90000000), x(60000000), y(60000000));
    };
  }
};

// Members are destroyed in reverse order, so the scoped installers go before the printer and
// message box whose addresses they hold. Declare the fixture before the form, which is given
// pointers into it.
struct TFixture {
  platform::FakePrinter Printer{4800, 6000, 600};  // 8 x 10 inches at 600 dpi
  platform::ScopedPrinterService ScopedPrinter{&Printer};
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler ScopedBoxes{&Boxes};
  TDocument Document;
  std::string ScaleMode = "Fit Document On Page";
  TFixture() { App(); }
  void Open(TPrePrintForm& form) {
    form.SetDocument(Document.Extent, Document.Drawing(), &ScaleMode);
    ASSERT_TRUE(form.OpenPreview());
  }
};

std::vector<std::string> Texts(const platform::ScriptedMessageBox& boxes) {
  std::vector<std::string> texts;
  for (const auto& request : boxes.Asked()) texts.push_back(request.Text);
  return texts;
}

TEST(PrePrintForm, WithoutAPrinterThePreviewDoesNotOpenAndNothingPrints) {
  TFixture f;
  f.Printer.Names.clear();
  TPrePrintForm form;
  form.SetDocument(f.Document.Extent, f.Document.Drawing(), &f.ScaleMode);
  EXPECT_FALSE(form.OpenPreview());
  form.PrintDirect();
  EXPECT_EQ(Texts(f.Boxes), (std::vector<std::string>{"Please InStall Printer", "Please InStall Printer"}));
  EXPECT_EQ(f.Boxes.Asked()[0].Icon, platform::MsgIcon::Information);
  EXPECT_EQ(form.Info().PageCount(), 0);
  EXPECT_EQ(f.Printer.Dialogs, 0);
  EXPECT_TRUE(f.Printer.Jobs.empty());

  f.Boxes.Clear();
  f.Printer.Names = {"Fake Printer"};
  // A printer that is listed but does not answer gets a message of its own, still before the print
  // dialog.
  f.Printer.Answers = false;
  form.PrintDirect();
  EXPECT_EQ(Texts(f.Boxes), (std::vector<std::string>{"The Printer Is not Connect"}));
  EXPECT_EQ(f.Printer.Dialogs, 0);
}

TEST(PrePrintForm, FitShowsOnePageAndPrintsIt) {
  TFixture f;
  TPrePrintForm form;
  f.Open(form);
  EXPECT_EQ(form.PaperCountEdit->text().toStdString(), "1");
  EXPECT_EQ(form.ScaleModeComboBox->currentIndex(), 0);
  EXPECT_TRUE(form.PortraitButton->isChecked());
  EXPECT_EQ(form.LeftFrame->Slots().size(), 1u);
  EXPECT_EQ(form.RightFrame->Slots().size(), 1u);
  f.Document.Areas.clear();
  form.PrintClick();
  EXPECT_EQ(f.Printer.LastRequest.MaxPage, 1);
  EXPECT_EQ(f.Printer.LastRequest.Range, platform::PrintRangeKind::AllPages);
  ASSERT_EQ(f.Printer.Jobs.size(), 1u);
  ASSERT_EQ(f.Document.Areas.size(), 1u);
  // The full 4800 pixels of the printer's width: the page is drawn afresh for the printer, not
  // copied from the preview's bitmap.
  EXPECT_EQ(f.Document.Areas[0].Width, 4800);
  EXPECT_FALSE(f.Printer.Jobs[0].empty());
  EXPECT_EQ(f.ScaleMode, "Fit Document On Page");
}

TEST(PrePrintForm, ScaledPagesArePickedInTheStripAndPrintedOneJobEach) {
  TFixture f;
  f.ScaleMode = "Scaled Print";
  f.Document.Extent = {0, 160000000, 200000000, 0};  // two by two pages
  TPrePrintForm form;
  form.resize(900, 700);
  f.Open(form);
  EXPECT_EQ(form.ScaleModeComboBox->currentIndex(), 1);
  EXPECT_EQ(form.PaperCountEdit->text().toStdString(), "4");
  EXPECT_EQ(form.LeftFrame->Slots().size(), 4u);
  EXPECT_EQ(form.RightFrame->Slots().size(), 4u);

  // A printed page at 600 dpi maps 10,000,000 world units to 600 pixels.
  f.Printer.DialogRange = platform::PrintRangeKind::PageNumbers;
  // Dialog pages count from 1, row by row: page 2 is the right one of the top row, page 3 the left
  // one of the bottom row.
  f.Printer.DialogFrom = 2;
  f.Printer.DialogTo = 3;
  f.Document.Areas.clear();
  form.PrintPages();
  ASSERT_EQ(f.Printer.Jobs.size(), 2u);
  ASSERT_EQ(f.Document.Areas.size(), 2u);
  EXPECT_EQ(f.Printer.LastRequest.MaxPage, 4);
  const TPrintArea& page1 = f.Document.Areas[0];
  EXPECT_DOUBLE_EQ((page1.Right - page1.Left) / page1.Width * 600, 10000000);
  EXPECT_DOUBLE_EQ(page1.Left, 80000000);
  EXPECT_DOUBLE_EQ(page1.Top, 200000000);
  EXPECT_DOUBLE_EQ(f.Document.Areas[1].Left, 0);
  EXPECT_DOUBLE_EQ(f.Document.Areas[1].Top, 100000000);

  // Picking the third page in the strip shows it and makes the print a selection.
  const TPageRect slot = form.LeftFrame->Slots()[2];
  const TPreviewView& strip = form.LeftFrame->ScreenView();
  // Aims at the middle of the slot. ToScreenY counts from the bottom edge and Qt's mouse positions
  // from the top, so y is taken from the client height.
  const QPoint click(strip.ToScreenX((slot.Left + slot.Right) / 2.0),
                     strip.ClientHeight - strip.ToScreenY((slot.Top + slot.Bottom) / 2.0));
  QMouseEvent press(QEvent::MouseButtonPress, click, form.LeftFrame->PrintImage->mapToGlobal(click), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.LeftFrame->PrintImage, &press);
  EXPECT_EQ(form.LeftFrame->SelRowNum, 0);
  // The strip is a single column, so the second index is the slot's place in it, and 2 is the
  // third page.
  EXPECT_EQ(form.LeftFrame->SelQueNum, 2);
  // The third page spans 0 to 80000000, so centring on it puts the view's middle at 40000000.
  EXPECT_NEAR(form.RightFrame->ScreenView().Left + form.RightFrame->ScreenView().Width() / 2, 40000000, 1);
  f.Printer.DialogRange = platform::PrintRangeKind::Selection;
  f.Document.Areas.clear();
  form.PrintPages();
  EXPECT_EQ(f.Printer.LastRequest.Range, platform::PrintRangeKind::Selection);
  ASSERT_EQ(f.Document.Areas.size(), 1u);
  EXPECT_DOUBLE_EQ(f.Document.Areas[0].Top, 100000000);
  EXPECT_DOUBLE_EQ(f.Document.Areas[0].Left, 0);

  // A cancelled dialog prints nothing.
  f.Printer.DialogAccepts = false;
  form.PrintPages();
  // Two jobs came from the page range and one from the selection; the cancelled dialog adds none.
  EXPECT_EQ(f.Printer.Jobs.size(), 3u);

  // Back to fit through the box: the settings keep the mode, one page.
  form.ScaleModeComboBoxChange(0);
  EXPECT_EQ(f.ScaleMode, "Fit Document On Page");
  EXPECT_EQ(form.PaperCountEdit->text().toStdString(), "1");
}

TEST(PrePrintForm, OrientationSwapsThePageAndStaysWithThePrinter) {
  TFixture f;
  f.ScaleMode = "Scaled Print";
  TPrePrintForm form;
  f.Open(form);
  EXPECT_EQ(form.Info().PageWidth, 80000000);
  EXPECT_EQ(form.PaperCountEdit->text().toStdString(), "2");
  form.LandscapeButtonClick();
  EXPECT_EQ(form.Info().PageWidth, 100000000);
  // On its side the page is 100000000 by 80000000, so the document's 1.6 page widths and 1.25 page
  // heights round up to two by two.
  EXPECT_EQ(form.PaperCountEdit->text().toStdString(), "4");
  EXPECT_EQ(f.Printer.Orientation(), platform::PrinterOrientation::Landscape);
  // The next preview starts from the printer's orientation.
  TPrePrintForm again;
  f.Open(again);
  EXPECT_TRUE(again.LandscapeButton->isChecked());
}

TEST(PrePrintForm, ZoomInAndOutKeepsTheScreenViewAndLeavesTheRenderViewCovering) {
  TFixture f;
  TPrePrintForm form;
  form.resize(900, 700);
  f.Open(form);
  const double screenWidth = form.RightFrame->ScreenView().Width();
  const double renderScale = form.RightFrame->RenderView().Scale;
  form.ZoomInClick();
  EXPECT_NEAR(form.RightFrame->ScreenView().Width(), screenWidth / 2, 1);
  form.ZoomOutClick();
  EXPECT_NEAR(form.RightFrame->ScreenView().Width(), screenWidth, 1);
  // The two zooms cancel out on the screen view, but the render scale ends at nine tenths of its
  // start.
  EXPECT_NEAR(form.RightFrame->RenderView().Scale, renderScale * 0.9, renderScale * 1e-9);
}

// A picture of the window, for a person to look at, when SUITE_SHOTS names a folder.
TEST(PrePrintForm, Screenshot) {
  TFixture f;
  f.ScaleMode = "Scaled Print";
  // One unit past two page widths forces a third column, so column 1, shown below, has a neighbour
  // on each side.
  f.Document.Extent = {0, 160000001, 100000000, 0};
  TPrePrintForm form;
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
  f.Open(form);
  form.RightFrame->ShowPage(1, 0);
  const QImage image = form.grab().toImage();
  EXPECT_FALSE(image.isNull());
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  if (!folder.isEmpty()) image.save(QString::fromUtf8(folder) + "/printpreview.png");
}

}  // namespace
}  // namespace output
