#pragma once
// One pane of a print preview window: the page strip (role 0), every page one under
// the other as a small picture, or the page view (role 1), the grid of pages that can
// be zoomed, scrolled and centred on one page. The document is drawn once per redraw
// into the render bitmap; every page is a stretched copy of part of it.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/PreviewView.h"
#include "output/PrintDrawing.h"
#include "output/PrintInfo.h"

class QScrollBar;

namespace platform {
class QtCanvas;
}

namespace output {

class TPrePrintFrame : public QWidget {
 public:
  explicit TPrePrintFrame(QWidget* parent = nullptr);
  ~TPrePrintFrame() override;

  QWidget* ImgPanel = nullptr;
  QWidget* PrintImage = nullptr;
  QWidget* BottomPanel = nullptr;
  QScrollBar* BottomScrollBar = nullptr;
  QWidget* RightPanel = nullptr;
  QScrollBar* RightScrollBar = nullptr;

  // The two indexes of the slot hit by the last click; -1 until one is hit.
  std::int32_t SelRowNum = -1;
  std::int32_t SelQueNum = -1;

  void InitPrintFrame(std::int32_t role);
  void CreateRenderBitmap(std::int32_t width, std::int32_t height);
  void SetDocument(TPrintDrawing drawing);
  void SetPrintInfo(const TPrintInfo* info, std::string_view scaleMode);
  void ShowAllPages();
  void ShowPage(std::int32_t column, std::int32_t row);
  void ZoomInAt(bool useCentre, QPoint point);
  void ZoomOutAt(bool useCentre, QPoint point);
  void RefreshPreview();
  void UpdateScrollBars();
  // Frees the views' bitmap; the frame draws nothing afterwards.
  void ReleasePreview();

  std::int32_t Role() const { return role_; }
  QSize RenderBitmapSize() const { return bitmap_.size(); }
  const TPreviewView& ScreenView() const { return screen_; }
  const TPreviewView& RenderView() const { return render_; }
  // The picture the pane shows.
  const QImage& Picture() const { return image_; }
  // The slots, column-major as the page rectangles, and their two dimensions.
  const std::vector<TPageRect>& Slots() const { return slots_; }

  // Called after a click in the picture has been handled (the selection may have changed).
  std::function<void(QPoint)> OnPrintImageMouseDown;

 private:
  friend class TPrintImageWidget;
  void PrintImageMouseDownAt(QPoint position);
  void ImageResized();
  void BottomScrollBarScroll(int position);
  void RightScrollBarScroll(int position);
  void BuildStripSlots();
  void BuildViewSlots();
  void RenderDocument();
  void CopyPageImages();
  void RecentreRenderView();
  QRect ScreenRect(const TPageRect& rect) const;
  void OutlineSlot(std::int32_t column, std::int32_t row, QColor colour);
  const TPageRect* Slot(std::int32_t column, std::int32_t row) const;

  std::int32_t role_ = 1;
  TPrintDrawing drawing_;
  const TPrintInfo* info_ = nullptr;
  std::string scaleMode_;
  // Display extent, in display units.
  std::int32_t displayLeft_ = 0, displayRight_ = 0, displayBottom_ = 0, displayTop_ = 0;
  std::vector<TPageRect> slots_;
  std::int32_t slotColumns_ = 0, slotRows_ = 0;
  TPreviewView screen_;
  TPreviewView render_;
  QImage image_;
  QImage bitmap_;
  std::int32_t visibleLeft_ = 0, visibleRight_ = 0, visibleBottom_ = 0, visibleTop_ = 0;
  std::int32_t stripLength_ = 0;
  bool released_ = false;
};

}  // namespace output
