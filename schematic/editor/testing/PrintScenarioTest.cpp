// File > Print Preview, Print and Page Setup and Edit > CopyImg through the
// user's path, with the fake printer: the menu item, then the preview's and the
// page set-up's own controls while they run modally, then the printed jobs, the
// frame's settings, the canvas and the sheet read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "output/qt/PrePrintFrame.h"
#include "platform/Printer.h"
#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/print/CompositePropertiesForm.h"
#include "schematic/editor/print/ToldanPrePrint.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic::testing {
namespace {

using TPreview = TNextModal<TToldanPrePrintForm>;

std::vector<std::string> Messages(const platform::ScriptedMessageBox& boxes) {
  std::vector<std::string> texts;
  for (const auto& request : boxes.Asked()) texts.push_back(request.Text);
  return texts;
}

// The frame's view of the sheet as the user meets it again after a command:
// the canvas, both scroll bars and the drawing area the objects are culled by.
struct TFrameState {
  QImage Canvas;
  std::string Bars;
  std::string Area;
  bool operator==(const TFrameState&) const = default;
};

TFrameState StateOf(const TScenario& s) {
  TFrameState state;
  state.Canvas = s.CanvasImage();
  std::ostringstream bars;
  for (const TSchScrollBar* bar : {&s.Frame().HorizontalBar(), &s.Frame().VerticalBar()})
    bars << bar->Min << ' ' << bar->Max << ' ' << bar->Position << ' ' << bar->PageSize << ' ' << bar->LargeChange
         << ' ' << bar->SmallChange << ' ' << int(bar->Enabled) << ';';
  state.Bars = bars.str();
  TRect area{0, 0, 0, 0};
  std::ostringstream text;
  if (GetDrawArea(area)) text << area.Left << ' ' << area.Top << ' ' << area.Right << ' ' << area.Bottom;
  const TDrawAreaRefs refs = GetDrawAreaRefs();
  text << (refs.Left == &s.Frame().ViewLeft && refs.Bottom == &s.Frame().ViewBottom ? " frame" : " other");
  state.Area = text.str();
  return state;
}

// Clicks the strip's slot of page k (counted from 0) as the user does.
void ClickStripPage(TToldanPrePrintForm& form, std::size_t k) {
  ASSERT_LT(k, form.LeftFrame->Slots().size());
  const output::TPageRect slot = form.LeftFrame->Slots()[k];
  const output::TPreviewView& strip = form.LeftFrame->ScreenView();
  const QPoint at(strip.ToScreenX((slot.Left + slot.Right) / 2.0),
                  strip.ClientHeight - strip.ToScreenY((slot.Top + slot.Bottom) / 2.0));
  ASSERT_TRUE(form.LeftFrame->PrintImage->rect().contains(at)) << at.x() << ',' << at.y();
  QTest::mouseClick(form.LeftFrame->PrintImage, Qt::LeftButton, Qt::NoModifier, at);
}

// Picks the scale mode box's item by the keyboard.
void ChooseScaleMode(TToldanPrePrintForm& form, int index) {
  form.ScaleModeComboBox->setFocus();
  while (form.ScaleModeComboBox->currentIndex() < index) QTest::keyClick(form.ScaleModeComboBox, Qt::Key_Down);
  while (form.ScaleModeComboBox->currentIndex() > index) QTest::keyClick(form.ScaleModeComboBox, Qt::Key_Up);
}

// The pointer put back where it was, so that the zoom commands of later tests
// meet it as they would have.
struct TPointerKept {
  QPoint At = QCursor::pos();
  ~TPointerKept() { QCursor::setPos(At); }
};

double CentreX(const output::TPreviewView& view) { return (view.Left + view.Right) / 2; }
double CentreY(const output::TPreviewView& view) { return (view.Top + view.Bottom) / 2; }

class PrintScenario : public ::testing::Test {
 protected:
  PrintScenario()
      : Sheets(std::filesystem::temp_directory_path() / ("toldan_print_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(Sheets);
    EXPECT_TRUE(SaveSampleSheet(Sheets.string() + "/", "Ladder.Toldan"));
    S = std::make_unique<TScenario>((Sheets / "Ladder.Toldan").string());
  }
  ~PrintScenario() override {
    S.reset();
    std::filesystem::remove_all(Sheets);
  }
  // 6 x 5 inches at 600 dots per inch: the A4 sheet (11.5 x 7.6 inches) at true
  // size takes two pages across and two down.
  platform::FakePrinter Printer{3600, 3000, 600};
  platform::ScopedPrinterService ScopedPrinter{&Printer};
  std::filesystem::path Sheets;
  std::unique_ptr<TScenario> S;
};

// Fit gives one page; Scaled Print four, the strip's third page printed alone as
// the selection, pages 2 to 3 as two jobs of their own; the mode chosen stays for
// the next preview, and the frame's canvas, bars and drawing area are as before.
TEST_F(PrintScenario, PreviewLaysThePagesOutAndPrintsTheChosenOnes) {
  ASSERT_TRUE(S->Open());
  const TFrameState before = StateOf(*S);
  std::vector<std::vector<std::string>> single;  // each page printed by its number
  std::vector<std::vector<std::string>> picked, range;

  TPreview preview{[&](TToldanPrePrintForm& form) {
    EXPECT_EQ(form.windowTitle(), "Print PreView");
    EXPECT_EQ(form.ScaleModeComboBox->currentText(), "Fit Document On Page");
    EXPECT_EQ(form.PaperCountEdit->text(), "1");
    EXPECT_TRUE(form.PortraitButton->isChecked());
    EXPECT_EQ(form.LeftFrame->Slots().size(), 1u);

    ChooseScaleMode(form, 1);
    EXPECT_EQ(S->Frame().GetPrintSettings().ScaleMode, "Scaled Print");
    EXPECT_EQ(form.PaperCountEdit->text(), "4");
    ASSERT_EQ(form.LeftFrame->Slots().size(), 4u);
    ASSERT_EQ(form.RightFrame->Slots().size(), 4u);

    // Each page by its number, for comparison.
    Printer.DialogRange = platform::PrintRangeKind::PageNumbers;
    for (int page = 1; page <= 4; ++page) {
      Printer.DialogFrom = Printer.DialogTo = page;
      QTest::mouseClick(form.Print, Qt::LeftButton);
    }
    EXPECT_EQ(Printer.LastRequest.MaxPage, 4);
    EXPECT_EQ(Printer.LastRequest.Range, platform::PrintRangeKind::AllPages);
    single = Printer.Jobs;
    Printer.Jobs.clear();

    // The third page picked in the strip: the dialog starts on the selection.
    ClickStripPage(form, 2);
    EXPECT_EQ(form.LeftFrame->SelQueNum, 2);
    Printer.DialogRange = platform::PrintRangeKind::Selection;
    QTest::mouseClick(form.Print, Qt::LeftButton);
    EXPECT_EQ(Printer.LastRequest.Range, platform::PrintRangeKind::Selection);
    picked = Printer.Jobs;
    Printer.Jobs.clear();

    Printer.DialogRange = platform::PrintRangeKind::PageNumbers;
    Printer.DialogFrom = 2;
    Printer.DialogTo = 3;
    QTest::mouseClick(form.Print, Qt::LeftButton);
    range = Printer.Jobs;
    QTest::mouseClick(form.PrintFormClose, Qt::LeftButton);
  }};
  preview.Arm();
  ASSERT_TRUE(S->Trigger("File", "Print Preview"));
  ASSERT_TRUE(preview.Seen);
  EXPECT_FALSE(preview.LeftOpen);
  ASSERT_EQ(single.size(), 4u);
  EXPECT_NE(single[0], single[1]);
  EXPECT_NE(single[1], single[2]);
  EXPECT_EQ(picked, (std::vector<std::vector<std::string>>{single[2]}));
  EXPECT_EQ(range, (std::vector<std::vector<std::string>>{single[1], single[2]}));
  EXPECT_TRUE(S->Boxes().Asked().empty());

  EXPECT_TRUE(StateOf(*S) == before);
  EXPECT_EQ(S->Sheet().GetView(), &S->Frame().GetView());

  // The next preview opens on the mode chosen last.
  TPreview again{[](TToldanPrePrintForm& form) {
    EXPECT_EQ(form.ScaleModeComboBox->currentText(), "Scaled Print");
    EXPECT_EQ(form.PaperCountEdit->text(), "4");
    QTest::mouseClick(form.PrintFormClose, Qt::LeftButton);
  }};
  again.Arm();
  ASSERT_TRUE(S->Trigger("File", "Print Preview"));
  ASSERT_TRUE(again.Seen);
  EXPECT_EQ(S->Frame().GetPrintSettings().ScaleMode, "Scaled Print");

  const TSheetReport report = CheckSheet(S->Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// PageUp zooms about the mouse, or about the centre when the mouse is within 25
// pixels of the page view's bottom edge; an orientation recomputes the pages and
// shows both panes whole; Print without a printer, or with one that does not
// answer, says so and leaves the preview open.
TEST_F(PrintScenario, PreviewZoomOrientationAndPrinterMessages) {
  ASSERT_TRUE(S->Open());
  const TPointerKept pointer;
  S->Frame().GetPrintSettings().ScaleMode = "Scaled Print";
  TPreview preview{[&](TToldanPrePrintForm& form) {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form, 2000));
    const output::TPreviewView& view = form.RightFrame->ScreenView();
    const output::TPrintInfo& info = form.Info();
    const double width = view.Width();
    const double x = CentreX(view), y = CentreY(view);
    QCursor::setPos(form.RightFrame->mapToGlobal(QPoint(form.RightFrame->width() / 2,
                                                        form.RightFrame->height() - 10)));
    QTest::keyClick(&form, Qt::Key_PageUp);
    EXPECT_NEAR(view.Width(), width / 2, 1);
    EXPECT_NEAR(CentreX(view), x, width / 100);
    EXPECT_NEAR(CentreY(view), y, width / 100);

    // Well inside the pane the point under the mouse becomes the centre.
    QCursor::setPos(form.RightFrame->mapToGlobal(QPoint(form.RightFrame->width() / 4, 60)));
    QTest::keyClick(&form, Qt::Key_PageUp);
    EXPECT_NEAR(view.Width(), width / 4, 1);
    EXPECT_LT(CentreX(view), x - width / 20);
    EXPECT_GT(CentreY(view), y + width / 40);

    // Landscape: the page's sides swap, six pages, both panes whole again.
    EXPECT_EQ(form.PaperCountEdit->text(), "4");
    const std::int32_t portraitWidth = info.PageWidth;
    QTest::mouseClick(form.LandscapeButton, Qt::LeftButton);
    EXPECT_EQ(info.PageHeight, portraitWidth);
    EXPECT_EQ(form.PaperCountEdit->text(), "6");
    EXPECT_EQ(form.LeftFrame->Slots().size(), 6u);
    EXPECT_GE(view.Width(), info.ExtentRight - info.ExtentLeft - 1);
    EXPECT_GE(view.Height(), info.ExtentTop - info.ExtentBottom - 1);
    QTest::mouseClick(form.PortraitButton, Qt::LeftButton);
    EXPECT_EQ(info.PageWidth, portraitWidth);
    EXPECT_EQ(form.PaperCountEdit->text(), "4");
    EXPECT_EQ(Printer.Orientation(), platform::PrinterOrientation::Portrait);

    // The printer messages; the window stays.
    Printer.Answers = false;
    QTest::mouseClick(form.Print, Qt::LeftButton);
    Printer.Answers = true;
    Printer.Names.clear();
    QTest::mouseClick(form.Print, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Printer.Dialogs, 0);
    Printer.Names = {"Fake Printer"};
    QTest::mouseClick(form.PrintFormClose, Qt::LeftButton);
  }};
  preview.Arm();
  ASSERT_TRUE(S->Trigger("File", "Print Preview"));
  ASSERT_TRUE(preview.Seen);
  EXPECT_FALSE(preview.LeftOpen);
  EXPECT_EQ(Messages(S->Boxes()),
            (std::vector<std::string>{"The Printer Is not Connect", "Please InStall Printer"}));
  EXPECT_TRUE(Printer.Jobs.empty());
}

// File > Print (Ctrl+P): the print dialog and one job per page, no preview.
TEST_F(PrintScenario, PrintGoesStraightToThePrintDialog) {
  ASSERT_TRUE(S->Open());
  const TFrameState before = StateOf(*S);
  int windows = 0;
  TPreview none{[&](TToldanPrePrintForm&) { ++windows; }};
  none.Arm();
  S->Key(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(windows, 0);
  EXPECT_EQ(Printer.Dialogs, 1);
  EXPECT_EQ(Printer.LastRequest.MaxPage, 1);
  ASSERT_EQ(Printer.Jobs.size(), 1u);
  EXPECT_GT(Printer.Jobs[0].size(), 10u);
  EXPECT_TRUE(StateOf(*S) == before);

  S->Frame().GetPrintSettings().ScaleMode = "Scaled Print";
  Printer.DialogAccepts = false;
  ASSERT_TRUE(S->Trigger("File", "Print"));
  EXPECT_EQ(Printer.LastRequest.MaxPage, 4);
  EXPECT_EQ(Printer.Jobs.size(), 1u);
  EXPECT_TRUE(S->Boxes().Asked().empty());
}

// Without an installed printer, print, preview and page set-up open nothing and
// change nothing, but each says why, as the preview window does; without a sheet
// they do nothing at all.
TEST_F(PrintScenario, NothingWithoutAPrinterOrASheet) {
  ASSERT_TRUE(S->Open());
  Printer.Names.clear();
  const TPrintParameter settings = S->Frame().GetPrintSettings();
  int modals = 0;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++modals;
      modal->close();
    }
  });
  watcher.start(5);
  for (const char* item : {"Print Preview", "Print", "Page Setup"}) EXPECT_TRUE(S->Trigger("File", item)) << item;
  S->Key(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(S->Frame().GetPrintSettings().ScaleMode, settings.ScaleMode);
  EXPECT_EQ(S->Frame().GetPrintSettings().PaperName, settings.PaperName);
  EXPECT_EQ(Messages(S->Boxes()), std::vector<std::string>(4, "Please InStall Printer"));
  S->Boxes().Clear();
  S->Boxes().Push(platform::MsgResult::No);  // not saved
  ASSERT_TRUE(S->Trigger("File", "Close"));
  S->Boxes().Clear();
  Printer.Names = {"Fake Printer"};
  for (const char* item : {"Print Preview", "Print", "Page Setup"}) EXPECT_TRUE(S->Trigger("File", item)) << item;
  watcher.stop();
  EXPECT_EQ(modals, 0);
  EXPECT_EQ(Printer.Dialogs, 0);
  EXPECT_TRUE(Printer.Jobs.empty());
  EXPECT_TRUE(S->Boxes().Asked().empty());
}

// Page Setup opens on the frame's settings and Close writes back what was
// changed: Scaled Print then shows in the preview. Opening and closing at once,
// or the close box after changes, leave the settings as they were; a typed paper
// size of 33 characters keeps 32.
TEST_F(PrintScenario, PageSetupShowsAndKeepsTheSettings) {
  ASSERT_TRUE(S->Open());
  TPrintParameter& settings = S->Frame().GetPrintSettings();
  settings.PaperName = "Letter";
  settings.Scale = 2.5;
  settings.Orientation = 1;
  const auto run = [&](std::function<void(TCompositePropertiesForm&)> act) {
    TNextModal<TCompositePropertiesForm> setup{std::move(act)};
    setup.Arm();
    EXPECT_TRUE(S->Trigger("File", "Page Setup"));
    EXPECT_TRUE(setup.Seen);
    EXPECT_FALSE(setup.LeftOpen);
  };

  run([](TCompositePropertiesForm& d) {
    EXPECT_EQ(d.windowTitle(), "Composite Properties");
    EXPECT_EQ(d.SizeComboBox->currentText(), "Letter");
    EXPECT_TRUE(d.LandscapeRadioButton->isChecked());
    EXPECT_EQ(d.ScaleModeComboBox->currentText(), "Fit Document On Page");
    EXPECT_EQ(d.ScaleSpinEdit->value(), 3);
    QTest::mouseClick(d.CloseBitBtn, Qt::LeftButton);
  });
  EXPECT_EQ(settings.PaperName, "Letter");
  EXPECT_EQ(settings.ScaleMode, "Fit Document On Page");
  EXPECT_EQ(settings.Scale, 2.5);
  EXPECT_EQ(settings.Orientation, 1);
  EXPECT_EQ(settings.HorizontalMargin, 0);
  EXPECT_EQ(settings.ColorSet, 1);

  // Changes left by the close box are not written.
  run([](TCompositePropertiesForm& d) {
    d.ScaleModeComboBox->setFocus();
    QTest::keyClick(d.ScaleModeComboBox, Qt::Key_Down);
    QTest::mouseClick(d.GrayRadioButton, Qt::LeftButton);
    d.close();
  });
  EXPECT_EQ(settings.ScaleMode, "Fit Document On Page");
  EXPECT_EQ(settings.ColorSet, 1);

  run([](TCompositePropertiesForm& d) {
    d.ScaleModeComboBox->setFocus();
    QTest::keyClick(d.ScaleModeComboBox, Qt::Key_Down);
    d.SizeComboBox->setFocus();
    d.SizeComboBox->lineEdit()->selectAll();
    QTest::keyClicks(d.SizeComboBox->lineEdit(), QString(33, QChar('W')));
    QTest::mouseClick(d.CloseBitBtn, Qt::LeftButton);
  });
  EXPECT_EQ(settings.ScaleMode, "Scaled Print");
  EXPECT_EQ(settings.PaperName, std::string(32, 'W'));
  EXPECT_EQ(settings.Scale, 2.5);

  TPreview preview{[](TToldanPrePrintForm& form) {
    EXPECT_EQ(form.ScaleModeComboBox->currentText(), "Scaled Print");
    EXPECT_EQ(form.PaperCountEdit->text(), "4");
    QTest::mouseClick(form.PrintFormClose, Qt::LeftButton);
  }};
  preview.Arm();
  ASSERT_TRUE(S->Trigger("File", "Print Preview"));
  EXPECT_TRUE(preview.Seen);
  const TSheetReport report = CheckSheet(S->Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// The sheet's outline on the canvas as it stands.
QRect Outline(const TScenario& s) {
  const TToldanDataBase& sheet = s.Sheet();
  const QPoint a = s.ToWidget({sheet.GetSheetLeft(), sheet.GetSheetTop()});
  const QPoint b = s.ToWidget({sheet.GetSheetRight(), sheet.GetSheetBottom()});
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QSize(std::abs(b.x() - a.x()),
                                                                             std::abs(b.y() - a.y())));
}

// How many pixels of the picture differ from the canvas where the canvas shows
// them, and how many not white lie off the canvas.
std::pair<int, int> CompareWithCanvas(const QImage& picture, const QImage& canvas, QPoint corner) {
  int differ = 0, drawnOff = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QPoint at = corner + QPoint(x, y);
      const QRgb pixel = picture.pixel(x, y) | 0xFF000000u;
      if (canvas.rect().contains(at)) {
        differ += pixel != (canvas.pixel(at) | 0xFF000000u);
      } else {
        drawnOff += pixel != 0xFFFFFFFFu;
      }
    }
  return {differ, drawnOff};
}

// Edit > CopyImg (Alt+C): with the whole sheet in view the clipboard holds the
// picture of the sheet's outline as the canvas shows it; zoomed in, the outline's
// size with drawing only where the canvas shows it; zoomed far in, the part on the
// canvas alone.
TEST_F(PrintScenario, CopyImgPutsTheSheetsOutlineOnTheClipboard) {
  ASSERT_TRUE(S->Open());
  const TPointerKept pointer;
  // The zoom goes about the pointer, held over the middle of the canvas.
  QCursor::setPos(S->Canvas().mapToGlobal(S->Canvas().rect().center()));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  ASSERT_TRUE(S->Trigger("Edit", "CopyImg"));
  QImage picture = clipboard->image();
  QRect outline = Outline(*S);
  const QImage canvas = S->CanvasImage();
  ASSERT_TRUE(canvas.rect().contains(outline.adjusted(0, 0, -1, -1)));
  EXPECT_EQ(picture.size(), outline.size());
  EXPECT_EQ(CompareWithCanvas(picture, canvas, outline.topLeft()), std::make_pair(0, 0));
  int drawn = 0;
  for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, picture.height() / 2) != canvas.pixel(0, 0);
  EXPECT_GT(drawn, 0);

  ASSERT_TRUE(S->Trigger("View", "Zoom In"));
  ASSERT_TRUE(S->Trigger("View", "Zoom In"));
  clipboard->clear();
  S->Key(Qt::Key_C, Qt::AltModifier);
  picture = clipboard->image();
  outline = Outline(*S);
  ASSERT_GT(outline.width(), S->CanvasImage().width());
  EXPECT_EQ(picture.size(), outline.size());
  EXPECT_EQ(CompareWithCanvas(picture, S->CanvasImage(), outline.topLeft()), std::make_pair(0, 0));

  // As far in as the view goes the outline would be gigapixels: the canvas's part.
  for (int i = 0; i < 12; ++i) S->Trigger("View", "Zoom In");
  outline = Outline(*S);
  ASSERT_GT(std::int64_t{outline.width()} * outline.height(), TSchPCBFrame::kMaxSheetImagePixels);
  ASSERT_TRUE(S->Trigger("Edit", "CopyImg"));
  picture = clipboard->image();
  const QRect shown = outline.intersected(S->CanvasImage().rect());
  EXPECT_EQ(picture.size(), shown.size());
  EXPECT_EQ(CompareWithCanvas(picture, S->CanvasImage(), shown.topLeft()), std::make_pair(0, 0));
  const TSheetReport report = CheckSheet(S->Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

}  // namespace
}  // namespace schematic::testing
