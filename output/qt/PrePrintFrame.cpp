/*
 * Draws one preview pane in two stages. The document is rendered into bitmap_ through the view
 * render_, then the part belonging to each page is copied into that page's slot on image_, placed
 * by the view screen_; the picture widget paints image_. SetPrintInfo builds the slots, and
 * zooming, scrolling and resizing adjust the views and then call RefreshPreview to run both stages
 * again. The role given to InitPrintFrame, 0 for the page strip and 1 for the page view, selects
 * the slot layout and scroll bar rules. CreateRenderBitmap must have run before a model is shown.
 */
#include "output/qt/PrePrintFrame.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/Numerics.h"
#include "platform/qt/QtCanvas.h"

namespace output {

namespace {

constexpr int kBarSize = 16;
constexpr std::int32_t kDisplayUnit = 10000;  // world units per display unit in the strip

// Clamps as well as rounds, because converting a double outside the range of int32 would be
// undefined.
std::int32_t RoundInt(double value) { return platform::ClampToInt32(platform::Round(value)); }

}  // namespace

// The picture of a pane: shows the frame's image stretched over itself and hands
// resizes and clicks to the frame.
class TPrintImageWidget : public QWidget {
 public:
  explicit TPrintImageWidget(TPrePrintFrame* frame) : QWidget(frame), frame_(frame) {
    setMinimumSize(32, 32);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // ImageResized gives image_ the widget's size, so this normally draws one to one and a mouse
    // position can be used directly as an image pixel.
    painter.drawImage(rect(), frame_->image_);
  }
  void resizeEvent(QResizeEvent*) override { frame_->ImageResized(); }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) frame_->PrintImageMouseDownAt(event->position().toPoint());
  }

 private:
  TPrePrintFrame* frame_;
};

TPrePrintFrame::TPrePrintFrame(QWidget* parent) : QWidget(parent) {
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  ImgPanel = new QWidget(this);
  ImgPanel->setObjectName("ImgPanel");
  outer->addWidget(ImgPanel, 0, 0);
  auto* grid = new QGridLayout(ImgPanel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  PrintImage = new TPrintImageWidget(this);
  PrintImage->setObjectName("PrintImage");
  // Joining this grid makes ImgPanel the widget's parent, which is why the widget keeps its own
  // pointer to the frame.
  grid->addWidget(PrintImage, 0, 0);
  RightPanel = new QWidget(ImgPanel);
  RightPanel->setObjectName("RightPanel");
  RightPanel->setFixedWidth(kBarSize);
  RightScrollBar = new QScrollBar(Qt::Vertical, RightPanel);
  RightScrollBar->setObjectName("RightScrollBar");
  auto* rightLayout = new QGridLayout(RightPanel);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(RightScrollBar);
  grid->addWidget(RightPanel, 0, 1);
  BottomPanel = new QWidget(ImgPanel);
  BottomPanel->setObjectName("BottomPanel");
  BottomPanel->setFixedHeight(kBarSize);
  BottomScrollBar = new QScrollBar(Qt::Horizontal, BottomPanel);
  BottomScrollBar->setObjectName("BottomScrollBar");
  auto* bottomLayout = new QGridLayout(BottomPanel);
  // The bottom panel spans both columns; the right margin of one bar width keeps the horizontal
  // bar out of the corner below the vertical one.
  bottomLayout->setContentsMargins(0, 0, kBarSize, 0);
  bottomLayout->addWidget(BottomScrollBar);
  grid->addWidget(BottomPanel, 1, 0, 1, 2);
  // valueChanged also fires when code sets the value, so UpdateScrollBars has to block the bars'
  // signals while it adjusts them.
  connect(BottomScrollBar, &QScrollBar::valueChanged, this, [this](int value) { BottomScrollBarScroll(value); });
  connect(RightScrollBar, &QScrollBar::valueChanged, this, [this](int value) { RightScrollBarScroll(value); });
  // At least 1 x 1: a QImage with a zero side is null and cannot be painted on.
  image_ = QImage(std::max(1, PrintImage->width()), std::max(1, PrintImage->height()), QImage::Format_RGB32);
  image_.fill(Qt::gray);
}

TPrePrintFrame::~TPrePrintFrame() = default;

void TPrePrintFrame::InitPrintFrame(std::int32_t role) {
  role_ = role;
  image_.fill(Qt::gray);
  screen_.Init(image_.width(), image_.height());
  SelRowNum = SelQueNum = -1;
  if (role_ == 0) BottomPanel->hide();
}

// Replaces the bitmap and starts its view afresh, so a new layout should follow, as in the form's
// showEvent. Clearing released_ lets a released pane draw again once it has a model.
void TPrePrintFrame::CreateRenderBitmap(std::int32_t width, std::int32_t height) {
  bitmap_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  bitmap_.fill(Qt::white);
  render_.Init(bitmap_.width(), bitmap_.height());
  released_ = false;
}

void TPrePrintFrame::SetDocument(TPrintDrawing drawing) { drawing_ = std::move(drawing); }

void TPrePrintFrame::SetPrintInfo(const TPrintInfo* info, std::string_view scaleMode) {
  // The model is borrowed, not copied: it must stay alive until ReleasePreview or another call
  // replaces it. With a null model the pane shows plain gray, and zooming and scrolling do
  // nothing.
  info_ = info;
  // The slots follow the mode handed in with the model, so the mode is kept first.
  scaleMode_ = std::string(scaleMode.substr(0, 32));
  if (info_ == nullptr) return;
  render_.ZoomFactor = 1;
  render_.SetViewArea(info_->ExtentLeft, info_->ExtentTop, info_->ExtentRight, info_->ExtentBottom);
  if (role_ == 0)
    BuildStripSlots();
  else
    BuildViewSlots();
  screen_.ZoomFactor = 1;
  screen_.SetViewArea(displayLeft_, displayTop_, displayRight_, displayBottom_);
}

// Stacks the pages in one column, in units of kDisplayUnit, with y falling from 0. For PageWidth
// 180000, PageHeight 280000 and both margins 10000, r is 20, e is 30 and mx and my are 1: page 0
// takes {1, -1, 19, -29} and page 1 takes {1, -31, 19, -59}.
void TPrePrintFrame::BuildStripSlots() {
  const std::int32_t r = (info_->PageWidth + 2 * info_->MarginX) / kDisplayUnit;
  displayLeft_ = 0;
  displayTop_ = 0;
  displayRight_ = r;
  // The strip's window gets the proportions of the picture: 100 x 400 pixels with r = 20 gives a
  // bottom of -80. This is the height visible at once, not the length of the strip.
  displayBottom_ = image_.width() > 0 ? -RoundInt(static_cast<double>(image_.height()) / image_.width() * r) : 0;
  const std::int32_t n = info_->PageCount();
  const std::int32_t e = (info_->PageHeight + 2 * info_->MarginY) / kDisplayUnit;
  const std::int32_t mx = info_->MarginX / kDisplayUnit;
  const std::int32_t my = info_->MarginY / kDisplayUnit;
  slots_.clear();
  slotColumns_ = 1;
  slotRows_ = n;
  for (std::int32_t j = 0; j < n; ++j) slots_.push_back({mx, -e * j - my, r - mx, -e * (j + 1) + my});
}

void TPrePrintFrame::BuildViewSlots() {
  displayLeft_ = info_->ExtentLeft;
  displayRight_ = info_->ExtentRight;
  displayBottom_ = info_->ExtentBottom;
  displayTop_ = info_->ExtentTop;
  slots_.clear();
  slotColumns_ = info_->ColCount;
  slotRows_ = info_->RowCount;
  // Shrinks a rectangle by the margins on its four sides; y grows upwards, so the top goes down by
  // subtracting and the bottom up by adding.
  const auto inset = [this](TPageRect page) {
    return TPageRect{page.Left + info_->MarginX, page.Top - info_->MarginY, page.Right - info_->MarginX,
                     page.Bottom + info_->MarginY};
  };
  if (IsScaledPrint(scaleMode_)) {
    // Columns are the outer loop because Slot computes its index as column times rows plus row.
    for (std::int32_t i = 0; i < slotColumns_; ++i)
      for (std::int32_t j = 0; j < slotRows_; ++j) slots_.push_back(inset(info_->PageRect(i, j)));
  } else {
    // Outside scaled mode the page view has a single slot for the whole print extent, so Slot
    // returns null for any place but (0, 0).
    slotColumns_ = slotRows_ = 1;
    slots_.push_back(inset(info_->PrintExtent()));
  }
}

const TPageRect* TPrePrintFrame::Slot(std::int32_t column, std::int32_t row) const {
  if (column < 0 || row < 0 || column >= slotColumns_ || row >= slotRows_) return nullptr;
  // With 2 rows, column 2, row 1 is entry 2 * 2 + 1 = 5. The size test below covers a list shorter
  // than the grid.
  const std::size_t index = static_cast<std::size_t>(column) * slotRows_ + row;
  return index < slots_.size() ? &slots_[index] : nullptr;
}

QRect TPrePrintFrame::ScreenRect(const TPageRect& rect) const {
  // The view measures y from the bottom edge, the image from the top, so y is flipped: in a height
  // of 400, a view y of 300 becomes pixel row 100.
  const int h = screen_.ClientHeight;
  return QRect(QPoint(screen_.ToScreenX(rect.Left), h - screen_.ToScreenY(rect.Top)),
               QPoint(screen_.ToScreenX(rect.Right), h - screen_.ToScreenY(rect.Bottom)));
}

void TPrePrintFrame::RefreshPreview() {
  image_.fill(Qt::gray);
  if (info_ != nullptr && !released_) {
    {
      // This painter lives in its own block because Qt allows one active painter per image, and
      // CopyPageImages opens another on image_. The frames go first, so the page pictures cover
      // the inner part of the 4 pixel line.
      QPainter painter(&image_);
      painter.setPen(QPen(Qt::black, 4, Qt::SolidLine));
      painter.setBrush(Qt::NoBrush);
      for (const TPageRect& slot : slots_) painter.drawRect(ScreenRect(slot));
    }
    RenderDocument();
    CopyPageImages();
  }
  PrintImage->update();
}

void TPrePrintFrame::RenderDocument() {
  render_.SetClientSize(bitmap_.width(), bitmap_.height());
  bitmap_.fill(Qt::white);
  if (!drawing_) return;
  platform::QtCanvas canvas(bitmap_);
  // The canvas covers the whole bitmap and the window is that of render_, so CopyPageImages can
  // find a page again through the same view. Flush comes before the bitmap is read.
  drawing_(canvas, {render_.Left, render_.Top, render_.Right, render_.Bottom, bitmap_.width(), bitmap_.height()});
  canvas.Flush();
}

void TPrePrintFrame::CopyPageImages() {
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const int bh = bitmap_.height();
  // Finds a page's pixels in the bitmap, with the same flip of y as ScreenRect but against the
  // bitmap's height.
  const auto source = [&](const TPageRect& page) {
    return QRect(QPoint(render_.ToScreenX(page.Left), bh - render_.ToScreenY(page.Top)),
                 QPoint(render_.ToScreenX(page.Right), bh - render_.ToScreenY(page.Bottom)));
  };
  for (std::int32_t row = 0; row < info_->RowCount; ++row)
    for (std::int32_t column = 0; column < info_->ColCount; ++column) {
      // The strip has one column, so a page is found by its running number: with 2 columns, row 1,
      // column 1 is slot 3. The page view uses column and row as they are.
      const TPageRect* slot = role_ == 0 ? Slot(0, row * info_->ColCount + column) : Slot(column, row);
      if (slot == nullptr) continue;
      painter.drawImage(ScreenRect(*slot), bitmap_, source(info_->PageRect(column, row)));
    }
}

// Fits the bars to the visible window. Callers run it before RefreshPreview, since it also gives
// screen_ the current image size, by which the slots are placed.
void TPrePrintFrame::UpdateScrollBars() {
  screen_.SetClientSize(image_.width(), image_.height());
  visibleLeft_ = RoundInt(screen_.Left);
  visibleRight_ = visibleLeft_ + RoundInt(screen_.Width());
  visibleBottom_ = RoundInt(screen_.Bottom);
  visibleTop_ = visibleBottom_ + RoundInt(screen_.Height());
  // Differences are taken in 64 bits because two int32 values far apart can differ by more than an
  // int32 holds.
  const std::int64_t visibleWidth = static_cast<std::int64_t>(visibleRight_) - visibleLeft_;
  const std::int64_t visibleHeight = static_cast<std::int64_t>(visibleTop_) - visibleBottom_;
  const std::int64_t displayWidth = static_cast<std::int64_t>(displayRight_) - displayLeft_;
  const std::int64_t displayHeight = static_cast<std::int64_t>(displayTop_) - displayBottom_;
  const std::int64_t hPage = visibleWidth <= displayWidth ? visibleWidth : 0;
  const std::int64_t vPage = visibleHeight <= displayHeight ? visibleHeight : 0;
  const std::int64_t step = std::max(visibleWidth, visibleHeight);
  // Without the blockers, setting a range or value would call the scroll handlers, which move the
  // view and redraw in the middle of this update.
  const QSignalBlocker blockBottom(BottomScrollBar);
  const QSignalBlocker blockRight(RightScrollBar);
  BottomScrollBar->setRange(0, 100);
  BottomScrollBar->setPageStep(0);
  BottomScrollBar->setRange(displayLeft_ / 10000, displayRight_ / 10000);
  BottomScrollBar->setPageStep(static_cast<int>(hPage / 10000));
  // A bar unit is 10000 world units, so dividing by 500000 makes one step a fiftieth of the larger
  // visible side: 5000000 visible is 500 units and gives a step of 10.
  BottomScrollBar->setSingleStep(static_cast<int>(step / 500000));
  // The window reaches past the display on both sides, so there is nothing to scroll to.
  if (visibleLeft_ < displayLeft_ && displayRight_ < visibleRight_) {
    BottomScrollBar->setEnabled(false);
  } else {
    BottomScrollBar->setEnabled(true);
    BottomScrollBar->setValue(visibleLeft_ / 10000);
  }
  if (role_ == 1) {
    const int minimum = displayBottom_ / 10000, maximum = displayTop_ / 10000;
    RightScrollBar->setRange(minimum, maximum);
    RightScrollBar->setPageStep(static_cast<int>(vPage / 10000));
    RightScrollBar->setSingleStep(static_cast<int>(step / 500000));
    if (visibleBottom_ < displayBottom_ && displayTop_ < visibleTop_) {
      RightScrollBar->setEnabled(false);
    } else {
      RightScrollBar->setEnabled(true);
      // The bar's value grows downwards while world y grows upwards, so the value is mirrored.
      // With a range of -500 to 0, a visible top of -1000000 gives 0 - 500 + 100 = -400, and
      // RightScrollBarScroll turns -400 back into -1000000.
      RightScrollBar->setValue(maximum + minimum - visibleTop_ / 10000);
    }
  } else {
    BottomScrollBar->setEnabled(false);
    // displayBottom_ is negative here, so its negation is the visible height. If that exceeds the
    // strip's length, the pages all fit and the bar is switched off.
    if (-static_cast<std::int64_t>(displayBottom_) > stripLength_) {
      RightScrollBar->setEnabled(false);
    } else {
      // Scrolling ends when the last page reaches the bottom: a strip of 300 with 80 visible
      // leaves 220 positions.
      const int maximum = stripLength_ + displayBottom_;
      RightScrollBar->setEnabled(true);
      RightScrollBar->setRange(0, maximum);
      RightScrollBar->setPageStep(maximum / 10);
      RightScrollBar->setSingleStep(maximum / 50);
      RightScrollBar->setValue(0);
    }
  }
}

// Scrolling moves screen_ alone; this takes the world point now at the picture's centre and brings
// render_ there with factor 1, so that the bitmap covers the part being shown.
void TPrePrintFrame::RecentreRenderView() {
  const std::int32_t cx = RoundInt(image_.width() / 2.0);
  const std::int32_t cy = image_.height() - RoundInt(image_.height() / 2.0);
  render_.ZoomAt(std::round(screen_.ToWorldX(cx)), std::round(screen_.ToWorldY(cy)), 1);
}

void TPrePrintFrame::BottomScrollBarScroll(int position) {
  if (role_ != 1 || info_ == nullptr) return;
  const double w = std::fabs(std::round(screen_.Width()));
  double left = static_cast<double>(position) * 10000, right = left + w;
  // The window is shifted back inside the display without changing its width: for a display of 0
  // to 1000 and a width of 300, a left of 900 becomes 700 to 1000.
  if (left < displayLeft_) left = displayLeft_, right = left + w;
  if (right > displayRight_) right = displayRight_, left = right - w;
  screen_.SetViewArea(left, screen_.Top, right, screen_.Bottom);
  RecentreRenderView();
  RefreshPreview();
}

void TPrePrintFrame::RightScrollBarScroll(int position) {
  if (info_ == nullptr) return;
  if (role_ == 0) {
    // The strip's bar counts display units from the top: position 30 with a bottom of -80 shows
    // -30 to -110. render_ stays on the whole document, so it needs no recentring.
    const double top = -static_cast<double>(position);
    screen_.SetViewArea(screen_.Left, top, screen_.Right, top + displayBottom_);
    RefreshPreview();
    return;
  }
  const double h = std::fabs(std::round(screen_.Height()));
  double top = static_cast<double>(displayTop_) + displayBottom_ - static_cast<double>(position) * 10000;
  double bottom = top - h;
  // The bottom is corrected before the top, so for a window taller than the display the top edge
  // wins.
  if (bottom < displayBottom_) bottom = displayBottom_, top = bottom + h;
  if (top > displayTop_) top = displayTop_, bottom = top - h;
  screen_.SetViewArea(screen_.Left, top, screen_.Right, bottom);
  RecentreRenderView();
  RefreshPreview();
}

void TPrePrintFrame::ZoomInAt(bool useCentre, QPoint point) {
  if (info_ == nullptr) return;
  const std::int32_t x = useCentre ? RoundInt(bitmap_.width() / 2.0) : point.x();
  const std::int32_t y = useCentre ? RoundInt(bitmap_.height() / 2.0) : bitmap_.height() - point.y();
  // Both views zoom about this one world point, so the slots and the rendered content keep a
  // common centre.
  const double wx = std::round(render_.ToWorldX(x)), wy = std::round(render_.ToWorldY(y));
  render_.ZoomAt(wx, wy, 1.8);
  screen_.ZoomAt(wx, wy, 2);
  UpdateScrollBars();
  RefreshPreview();
}

void TPrePrintFrame::ZoomOutAt(bool useCentre, QPoint point) {
  if (info_ == nullptr) return;
  const std::int32_t x = useCentre ? RoundInt(image_.width() / 2.0) : point.x();
  const std::int32_t y = useCentre ? RoundInt(image_.height() / 2.0) : bitmap_.height() - point.y();
  const double wx = screen_.ToWorldX(x), wy = screen_.ToWorldY(y);
  render_.ZoomAt(wx, wy, 0.5);
  screen_.ZoomAt(wx, wy, 0.5);
  UpdateScrollBars();
  RefreshPreview();
}

void TPrePrintFrame::ShowAllPages() {
  if (info_ == nullptr) return;
  visibleLeft_ = info_->ExtentLeft;
  visibleRight_ = info_->ExtentRight;
  visibleBottom_ = info_->ExtentBottom;
  visibleTop_ = info_->ExtentTop;
  screen_.ZoomFactor = render_.ZoomFactor = 1;
  if (role_ == 1) {
    screen_.SetViewArea(info_->ExtentLeft, info_->ExtentTop, info_->ExtentRight, info_->ExtentBottom);
  } else {
    // Divides before multiplying, exactly as BuildStripSlots does, so the length ends where the
    // last slot's page ends: 10 pages of 30 units make 300.
    stripLength_ = info_->PageCount() * ((info_->PageHeight + 2 * info_->MarginY) / kDisplayUnit);
    BottomScrollBar->setEnabled(false);
    screen_.SetViewArea(displayLeft_, displayTop_, displayRight_, displayBottom_);
  }
  render_.SetViewArea(info_->ExtentLeft, info_->ExtentTop, info_->ExtentRight, info_->ExtentBottom);
  UpdateScrollBars();
  RefreshPreview();
}

// Draws on the finished image_, so the outline lasts only until the next RefreshPreview.
void TPrePrintFrame::OutlineSlot(std::int32_t column, std::int32_t row, QColor colour) {
  const TPageRect* slot = Slot(column, row);
  if (slot == nullptr) return;
  QPainter painter(&image_);
  painter.setPen(QPen(colour, 4, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(ScreenRect(*slot));
  PrintImage->update();
}

void TPrePrintFrame::ShowPage(std::int32_t column, std::int32_t row) {
  // Checked before PageRect is asked, so a page outside the grid leaves the pane as it was.
  if (info_ == nullptr || column < 0 || row < 0 || column >= info_->ColCount || row >= info_->RowCount) return;
  const TPageRect page = info_->PageRect(column, row);
  screen_.ZoomFactor = render_.ZoomFactor = 1;
  screen_.SetViewArea(page.Left, page.Top, page.Right, page.Bottom);
  render_.SetViewArea(page.Left, page.Top, page.Right, page.Bottom);
  UpdateScrollBars();
  RefreshPreview();
  // Has to follow RefreshPreview, which repaints image_ and would wipe the outline out.
  OutlineSlot(column, row, Qt::red);
}

void TPrePrintFrame::PrintImageMouseDownAt(QPoint position) {
  RefreshPreview();
  if (info_ != nullptr) {
    const double x = screen_.ToWorldX(position.x());
    const double y = screen_.ToWorldY(image_.height() - position.y());
    bool found = false;
    for (std::int32_t i = 0; i < slotColumns_ && !found; ++i)
      for (std::int32_t j = 0; j < slotRows_ && !found; ++j) {
        const TPageRect* slot = Slot(i, j);
        // The comparisons are strict, so a click on an edge or in the gap between pages finds no
        // slot and the earlier selection stays. In the strip i is always 0, and j is the page
        // number counted from 0.
        if (slot != nullptr && x > slot->Left && x < slot->Right && y < slot->Top && y > slot->Bottom) {
          SelRowNum = i;
          SelQueNum = j;
          found = true;
        }
      }
  }
  // Runs even when no slot was hit; the form then shows the page picked before, if there is one.
  if (OnPrintImageMouseDown) OnPrintImageMouseDown(position);
}

void TPrePrintFrame::ImageResized() {
  image_ = QImage(std::max(1, PrintImage->width()), std::max(1, PrintImage->height()), QImage::Format_RGB32);
  image_.fill(Qt::gray);
  // The layout can resize the picture before a model is set, or after release; the gray image is
  // enough then. The bitmap keeps its size here, as the form replaces it through
  // CreateRenderBitmap.
  if (info_ == nullptr || released_) return;
  UpdateScrollBars();
  RefreshPreview();
}

void TPrePrintFrame::ReleasePreview() {
  // image_ is kept, so a repaint after release still has something valid to draw, while the
  // dropped model and the flag stop the pane from rendering.
  released_ = true;
  bitmap_ = QImage();
  info_ = nullptr;
}

}  // namespace output
