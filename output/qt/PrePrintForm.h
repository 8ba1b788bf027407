#pragma once
// The print preview window ("Print PreView") of both editors: the page strip and the
// page view (two TPrePrintFrame panes), the scale mode, the orientation, the page
// count, zoom, page picking, the printer check and printing one job per page. The
// editor hands in its document's extent, its print drawing and the scale mode text
// of its print settings, which the window reads and writes.

#include <QDialog>
#include <string>

#include "output/PreviewView.h"
#include "output/PrintDrawing.h"
#include "output/PrintInfo.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace output {

class TPrePrintFrame;

class TPrePrintForm : public QDialog {
 public:
  explicit TPrePrintForm(QWidget* parent = nullptr);
  ~TPrePrintForm() override;

  QMenuBar* MainMenu1 = nullptr;
  QMenu* menuView = nullptr;
  QAction* menuZoomIn = nullptr;
  QAction* menuZoomOut = nullptr;
  QWidget* LPanel = nullptr;
  TPrePrintFrame* LeftFrame = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* RPanel = nullptr;
  TPrePrintFrame* RightFrame = nullptr;
  QWidget* BPanel = nullptr;
  QToolButton* Print = nullptr;
  QToolButton* ZoomIn = nullptr;
  QToolButton* ZoomOut = nullptr;
  QToolButton* ShowAll = nullptr;
  QToolButton* PrintFormClose = nullptr;
  QLabel* ScaleModeLabel = nullptr;
  QComboBox* ScaleModeComboBox = nullptr;
  QLabel* Label2 = nullptr;
  QRadioButton* LandscapeButton = nullptr;
  QRadioButton* PortraitButton = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* PaperCountEdit = nullptr;

  // The document: its extent, its print drawing and the caller's scale mode text
  // (not owned; read and written, at most 32 characters).
  void SetDocument(const TDocumentExtent& extent, TPrintDrawing drawing, std::string* scaleMode);

  // Lays the pages out for a preview: checks the printer first (with its message),
  // disables the splitter, reads the paper size, updates both panes, and selects the
  // orientation button and the scale mode item. False when there is no usable
  // printer: the window must not be shown then.
  bool OpenPreview();
  // Lays the pages out without showing anything and prints: the print dialog, then
  // one job per chosen page. Without a printer only the printer's message shows.
  void PrintDirect();

  // Fills the paper size from the current printer; false without one.
  bool ReadPaperSize();
  void UpdatePreview();
  // The world window and client that page k fills on a printable area of
  // width x height pixels.
  TPrintArea SetPrintView(std::int32_t width, std::int32_t height, std::int32_t k);
  // "Please InStall Printer" or "The Printer Is not Connect" and false, else true.
  // Asks the printer service only, so the print commands use it before a form.
  static bool CheckPrinter();
  void PrintPages();
  void StorePrintMode();

  const TPrintInfo& Info() const { return info_; }

  // The event handlers, callable as the controls call them.
  void PrintClick();
  void PrintFormCloseClick();
  void ScaleModeComboBoxChange(int index);
  void LandscapeButtonClick();
  void PortraitButtonClick();
  void ZoomInClick();
  void ZoomOutClick();
  void menuZoomInClick();
  void menuZoomOutClick();
  void ShowAllClick();
  void LeftFramePrintImageMouseDown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Zoom(bool in);
  void SelectOrientationButton();
  void SelectScaleModeItem();
  std::string ScaleMode() const;

  TPrintInfo info_;
  TDocumentExtent extent_;
  TPrintDrawing drawing_;
  std::string* scaleMode_ = nullptr;
  TPreviewView printView_;
  bool paperRead_ = false;
  bool menuZoom_ = false;
};

}  // namespace output
