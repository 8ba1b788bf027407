/*
 * Lays a document out on the pages of the current printer, previews them in two panes and prints
 * them one job per page. SetDocument must come first; then ReadPaperSize fills info_ from the
 * printer, and UpdatePreview turns it into pages and lends the panes a pointer to it. A click in
 * the left pane picks a page there and makes the right pane show it. Printing takes its page
 * windows from the same info_ but sends the drawing straight to the printer's canvas, not through
 * the panes' bitmaps.
 */
#include "output/qt/PrePrintForm.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "output/qt/PrePrintFrame.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

namespace output {

namespace {

QToolButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setAutoRaise(true);
  return button;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

TPrePrintForm::TPrePrintForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TToldanPrePrintForm");
  setWindowTitle("Print PreView");
  resize(800, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  menuView = MainMenu1->addMenu("&View");
  menuView->setObjectName("menuView");
  menuView->addSeparator();
  menuZoomIn = menuView->addAction("Zoom &In");
  menuZoomIn->setObjectName("menuZoomIn");
  menuZoomIn->setShortcut(QKeySequence(Qt::Key_PageUp));
  menuZoomOut = menuView->addAction("Zoom &Out         ");
  menuZoomOut->setObjectName("menuZoomOut");
  menuZoomOut->setShortcut(QKeySequence(Qt::Key_PageDown));
  layout->setMenuBar(MainMenu1);

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName("Splitter1");
  LPanel = new QWidget(Splitter1);
  LPanel->setObjectName("LPanel");
  LeftFrame = new TPrePrintFrame(LPanel);
  LeftFrame->setObjectName("LeftFrame");
  (new QVBoxLayout(LPanel))->addWidget(LeftFrame);
  LPanel->layout()->setContentsMargins(0, 0, 0, 0);
  RPanel = new QWidget(Splitter1);
  RPanel->setObjectName("RPanel");
  RightFrame = new TPrePrintFrame(RPanel);
  RightFrame->setObjectName("RightFrame");
  (new QVBoxLayout(RPanel))->addWidget(RightFrame);
  RPanel->layout()->setContentsMargins(0, 0, 0, 0);
  // The panels already became children of the splitter when they were created; adding them again
  // in this order fixes the strip at index 0 and the page view at index 1, which the stretch
  // factors and handle(1) count on.
  Splitter1->addWidget(LPanel);
  Splitter1->addWidget(RPanel);
  // Spare width is shared one part to four: of 500 extra pixels the strip takes about 100 and the
  // page view about 400.
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 4);
  layout->addWidget(Splitter1, 1);

  BPanel = new QWidget(this);
  BPanel->setObjectName("BPanel");
  auto* bottom = new QHBoxLayout(BPanel);
  Print = Button(BPanel, "Print", "Print...");
  ZoomIn = Button(BPanel, "ZoomIn", "Zoom in...");
  ZoomOut = Button(BPanel, "ZoomOut", "Zoom Out...");
  ShowAll = Button(BPanel, "ShowAll", "Show All");
  PrintFormClose = Button(BPanel, "PrintFormClose", "Close");
  ScaleModeLabel = Label(BPanel, "ScaleModeLabel", "Scale Mode");
  ScaleModeComboBox = new QComboBox(BPanel);
  ScaleModeComboBox->setObjectName("ScaleModeComboBox");
  // The order is a rule: index 0 is fit, index 1 is scaled. ScaleModeComboBoxChange and
  // SelectScaleModeItem work by index, and StorePrintMode reads the item text back as the mode.
  ScaleModeComboBox->addItem(QString::fromUtf8(kFitDocumentOnPage.data(), kFitDocumentOnPage.size()));
  ScaleModeComboBox->addItem(QString::fromUtf8(kScaledPrint.data(), kScaledPrint.size()));
  ScaleModeComboBox->setToolTip("Scaled Print\nFit Document On Page");
  Label2 = Label(BPanel, "Label2", "Orientation:");
  LandscapeButton = new QRadioButton("Landscape", BPanel);
  LandscapeButton->setObjectName("LandscapeButton");
  LandscapeButton->setChecked(true);
  PortraitButton = new QRadioButton("Portrait", BPanel);
  PortraitButton->setObjectName("PortraitButton");
  Label1 = Label(BPanel, "Label1", "All Paper Count:");
  PaperCountEdit = new QLineEdit(BPanel);
  PaperCountEdit->setObjectName("PaperCountEdit");
  PaperCountEdit->setEnabled(false);
  PaperCountEdit->setMaximumWidth(60);
  for (QWidget* widget : std::initializer_list<QWidget*>{Print, ZoomIn, ZoomOut, ShowAll, PrintFormClose,
                                                          ScaleModeLabel, ScaleModeComboBox, Label2, LandscapeButton,
                                                          PortraitButton, Label1, PaperCountEdit})
    bottom->addWidget(widget);
  bottom->addStretch(1);
  layout->addWidget(BPanel);

  // Both panes, and both render bitmaps the size of the page view's picture as the
  // window's layout gives it.
  layout->activate();
  // The number is the pane's role: 0 makes it the page strip, 1 the page view. It decides which
  // slots are built and how the scroll bars behave.
  LeftFrame->InitPrintFrame(0);
  RightFrame->InitPrintFrame(1);
  const QSize size = RightFrame->PrintImage->size();
  LeftFrame->CreateRenderBitmap(size.width(), size.height());
  RightFrame->CreateRenderBitmap(size.width(), size.height());
  printView_.Init(0, 0);

  connect(Print, &QToolButton::clicked, this, [this] { PrintClick(); });
  connect(PrintFormClose, &QToolButton::clicked, this, [this] { PrintFormCloseClick(); });
  connect(ZoomIn, &QToolButton::clicked, this, [this] { ZoomInClick(); });
  connect(ZoomOut, &QToolButton::clicked, this, [this] { ZoomOutClick(); });
  connect(ShowAll, &QToolButton::clicked, this, [this] { ShowAllClick(); });
  connect(menuZoomIn, &QAction::triggered, this, [this] { menuZoomInClick(); });
  connect(menuZoomOut, &QAction::triggered, this, [this] { menuZoomOutClick(); });
  // activated and clicked fire for the user's actions, not for setCurrentIndex or setChecked, so
  // OpenPreview can set the controls to the current state without starting another layout.
  connect(ScaleModeComboBox, &QComboBox::activated, this, [this](int index) { ScaleModeComboBoxChange(index); });
  connect(LandscapeButton, &QRadioButton::clicked, this, [this] { LandscapeButtonClick(); });
  connect(PortraitButton, &QRadioButton::clicked, this, [this] { PortraitButtonClick(); });
  // The position is dropped because the frame has updated SelQueNum by the time it calls back, and
  // the handler reads the page from there.
  LeftFrame->OnPrintImageMouseDown = [this](QPoint) { LeftFramePrintImageMouseDown(); };
}

// The panes hold a pointer to info_, a member that is destroyed before QDialog deletes its child
// widgets. Releasing them here makes sure that no late resize or repaint reads it.
TPrePrintForm::~TPrePrintForm() {
  LeftFrame->ReleasePreview();
  RightFrame->ReleasePreview();
}

void TPrePrintForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window may open larger than it was laid out: the pages are rendered at the
  // size the page view really has, and laid out again.
  const QSize size = RightFrame->PrintImage->size();
  // An unchanged size keeps the present layout, zoom included; going on would reset both through
  // UpdatePreview.
  if (size == RightFrame->RenderBitmapSize()) return;
  LeftFrame->CreateRenderBitmap(size.width(), size.height());
  RightFrame->CreateRenderBitmap(size.width(), size.height());
  UpdatePreview();
}

// Keeps the scaleMode pointer itself, so the caller's string must outlive its use by this window.
// Each pane gets its own copy of the drawing. Nothing is laid out yet; that waits for
// UpdatePreview.
void TPrePrintForm::SetDocument(const TDocumentExtent& extent, TPrintDrawing drawing, std::string* scaleMode) {
  extent_ = extent;
  drawing_ = std::move(drawing);
  scaleMode_ = scaleMode;
  LeftFrame->SetDocument(drawing_);
  RightFrame->SetDocument(drawing_);
}

std::string TPrePrintForm::ScaleMode() const {
  return scaleMode_ != nullptr ? *scaleMode_ : std::string(kFitDocumentOnPage);
}

// The conditions run left to right, so info_ is asked to read a page size only when a printer
// service with at least one printer exists. The result stays in paperRead_, which UpdatePreview
// and PrintPages test later.
bool TPrePrintForm::ReadPaperSize() {
  const platform::PrinterService* printer = platform::CurrentPrinterService();
  paperRead_ = printer != nullptr && !printer->Printers().empty() && info_.ReadPaperSize(*printer);
  return paperRead_;
}

void TPrePrintForm::UpdatePreview() {
  // Without a page size there is nothing to lay out (and nothing to divide by).
  if (!paperRead_) return;
  const std::string mode = ScaleMode();
  info_.CountPages(mode, extent_);
  PaperCountEdit->setText(QString::number(info_.PageCount()));
  info_.ComputePrintExtent(mode, extent_);
  info_.BuildPageRects(mode);
  // SetPrintInfo computes slots from the extents and page rectangles at once, so it has to follow
  // the three layout steps. ShowAllPages then resets the zoom, which means that a change of mode
  // or orientation also drops the user's zoom and scroll position.
  LeftFrame->SetPrintInfo(&info_, mode);
  RightFrame->SetPrintInfo(&info_, mode);
  RightFrame->ShowAllPages();
  LeftFrame->ShowAllPages();
}

bool TPrePrintForm::OpenPreview() {
  if (!CheckPrinter()) return false;
  // Handle 1 is the one between the two panes; handle 0 of a QSplitter is always hidden. Disabling
  // it stops the user from dragging the panes to other widths.
  Splitter1->handle(1)->setEnabled(false);
  if (!ReadPaperSize()) {
    platform::ShowMessageBox("The Printer Is not Connect", {}, platform::MsgIcon::Information);
    return false;
  }
  UpdatePreview();
  SelectOrientationButton();
  SelectScaleModeItem();
  return true;
}

void TPrePrintForm::PrintDirect() {
  Splitter1->handle(1)->setEnabled(false);
  // A failed read is not reported here: PrintPages checks the printer and the paper again and
  // shows the message, so the user sees it once.
  if (ReadPaperSize()) UpdatePreview();
  PrintPages();
}

void TPrePrintForm::SelectOrientationButton() {
  const platform::PrinterService* printer = platform::CurrentPrinterService();
  const bool landscape =
      printer != nullptr && printer->Orientation() == platform::PrinterOrientation::Landscape;
  (landscape ? LandscapeButton : PortraitButton)->setChecked(true);
}

void TPrePrintForm::SelectScaleModeItem() { ScaleModeComboBox->setCurrentIndex(IsScaledPrint(ScaleMode()) ? 1 : 0); }

// Page k counts from 0. The window is read back from printView_ after the client size is set, not
// copied from the page rectangle, so the drawing gets the window as the view holds it for this
// printable area.
TPrintArea TPrePrintForm::SetPrintView(std::int32_t width, std::int32_t height, std::int32_t k) {
  printView_.Init(width, height);
  const TPageRect page = info_.GetPageRect(k);
  printView_.SetViewArea(page.Left, page.Top, page.Right, page.Bottom);
  printView_.SetClientSize(width, height);
  return {printView_.Left, printView_.Top, printView_.Right, printView_.Bottom, width, height};
}

bool TPrePrintForm::CheckPrinter() {
  const platform::PrinterService* printer = platform::CurrentPrinterService();
  if (printer == nullptr || printer->Printers().empty()) {
    platform::ShowMessageBox("Please InStall Printer", {}, platform::MsgIcon::Information);
    return false;
  }
  if (!printer->CurrentPrinterAnswers()) {
    platform::ShowMessageBox("The Printer Is not Connect", {}, platform::MsgIcon::Information);
    return false;
  }
  return true;
}

void TPrePrintForm::PrintPages() {
  if (!CheckPrinter()) return;
  platform::PrinterService* printer = platform::CurrentPrinterService();
  // A printer that answers but gives no page size has nothing to print on.
  if (!paperRead_ && !ReadPaperSize()) {
    platform::ShowMessageBox("The Printer Is not Connect", {}, platform::MsgIcon::Information);
    return;
  }
  // Covers a call with no layout made yet, for instance when the paper size was first read just
  // above.
  if (info_.PageCount() <= 0) UpdatePreview();
  const std::int32_t pages = info_.PageCount();
  platform::PrintDialogRequest request;
  // The dialog counts pages from 1, the layout from 0, hence the minus ones below.
  request.MinPage = 1;
  request.MaxPage = pages;
  request.FromPage = 1;
  request.ToPage = pages;
  // SelRowNum stays -1 until a page is picked in the strip, so a picked page makes Selection the
  // preset range.
  if (LeftFrame->SelRowNum != -1) request.Range = platform::PrintRangeKind::Selection;
  if (!printer->ExecutePrintDialog(request)) return;
  // These start values describe an empty range: a range kind that no case handles prints nothing.
  std::int32_t first = 0, last = -1;
  switch (request.Range) {
    case platform::PrintRangeKind::AllPages: first = request.MinPage - 1, last = request.MaxPage - 1; break;
    case platform::PrintRangeKind::Selection: first = last = LeftFrame->SelQueNum; break;
    // Pages 3 to 5 in the dialog become k = 2, 3 and 4.
    case platform::PrintRangeKind::PageNumbers: first = request.FromPage - 1, last = request.ToPage - 1; break;
  }
  // Only pages of the layout are printed.
  first = std::max(first, 0);
  // With 5 pages and a last page of 9, last is min(8, 4) = 4. A Selection with no page picked
  // gives -1 for both ends; first is raised to 0, last stays -1, and the loop does not run.
  last = std::min(last, pages - 1);
  for (std::int32_t k = first; k <= last; ++k) {
    platform::Canvas* canvas = printer->BeginJob();
    // A job that cannot start ends the whole run; pages already sent stay printed.
    if (canvas == nullptr) return;
    const TPrintArea area = SetPrintView(printer->PageWidth(), printer->PageHeight(), k);
    if (drawing_) drawing_(*canvas, area);
    printer->EndJob();
  }
}

void TPrePrintForm::StorePrintMode() {
  // The cut at 32 counts UTF-8 bytes, and SetPrintInfo in the panes cuts its copy of the mode at
  // the same length.
  if (scaleMode_ != nullptr) *scaleMode_ = ScaleModeComboBox->currentText().toStdString().substr(0, 32);
}

void TPrePrintForm::PrintClick() {
  StorePrintMode();
  PrintPages();
}

void TPrePrintForm::PrintFormCloseClick() {
  StorePrintMode();
  close();
}

void TPrePrintForm::ScaleModeComboBoxChange(int index) {
  if (scaleMode_ != nullptr) *scaleMode_ = std::string(index == 1 ? kScaledPrint : kFitDocumentOnPage);
  UpdatePreview();
}

void TPrePrintForm::LandscapeButtonClick() {
  if (platform::PrinterService* printer = platform::CurrentPrinterService())
    printer->SetOrientation(platform::PrinterOrientation::Landscape);
  // The page size depends on the orientation, so it is read again before the layout. If that
  // fails, UpdatePreview returns early and the old pages stay on view.
  ReadPaperSize();
  UpdatePreview();
}

void TPrePrintForm::PortraitButtonClick() {
  if (platform::PrinterService* printer = platform::CurrentPrinterService())
    printer->SetOrientation(platform::PrinterOrientation::Portrait);
  ReadPaperSize();
  UpdatePreview();
}

// Zooms the page view about its centre or, when started from the menu or its shortcut, about the
// mouse. The toolbar buttons use the centre because the cursor is then on the button itself.
void TPrePrintForm::Zoom(bool in) {
  bool useCentre = true;
  QPoint point;
  if (menuZoom_) {
    const QPoint mouse = RightFrame->mapFromGlobal(QCursor::pos());
    const int w = RightFrame->width(), h = RightFrame->height();
    // The mouse counts only inside a border: in a pane of 600 x 500 it must lie within x 0 to 575
    // and y 25 to 475, otherwise the centre is used.
    if (mouse.x() >= 0 && mouse.y() >= 25 && mouse.x() <= w - 25 && mouse.y() <= h - 25) {
      useCentre = false;
      point = mouse;
    }
  }
  if (in)
    RightFrame->ZoomInAt(useCentre, point);
  else
    RightFrame->ZoomOutAt(useCentre, point);
}

void TPrePrintForm::ZoomInClick() { Zoom(true); }
void TPrePrintForm::ZoomOutClick() { Zoom(false); }

void TPrePrintForm::menuZoomInClick() {
  // The flag is raised just for this call, so a later click on the toolbar button zooms about the
  // centre again.
  menuZoom_ = true;
  ZoomInClick();
  menuZoom_ = false;
}

void TPrePrintForm::menuZoomOutClick() {
  menuZoom_ = true;
  ZoomOutClick();
  menuZoom_ = false;
}

void TPrePrintForm::ShowAllClick() { RightFrame->ShowAllPages(); }

void TPrePrintForm::LeftFramePrintImageMouseDown() {
  const std::int32_t k = LeftFrame->SelQueNum;
  // No page picked, or no columns, which would make the division below fail.
  if (k < 0 || info_.ColCount <= 0) return;
  // Pages run row by row: with 3 columns, strip page 7 is column 1, row 2. CopyPageImages numbers
  // the strip's slots by the same rule.
  RightFrame->ShowPage(k % info_.ColCount, k / info_.ColCount);
}

}  // namespace output
