#pragma once
// What a schematic document window asks of the window that holds it: the
// document tab strip, the status bar, the save of the active document and the
// bookkeeping when the window closes. The main window implements it, so that the
// document window needs nothing of the main window's own header.
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <string>

class QLabel;
class QTabBar;

namespace schematic {

class TToldanFormHost {
 public:
  virtual ~TToldanFormHost() = default;

  // The size every new document window takes first.
  virtual QSize GetNewDocumentSize() const = 0;
  // The document tab strip; it also takes the keyboard focus for the shortcuts.
  virtual QTabBar* GetPageControl() const = 0;
  virtual QLabel* GetStatusPanel(int index) const = 0;
  // Marks that a document window is closing, for the in-place save that follows.
  virtual void SetClosingDocument() = 0;
  virtual void ActivateDocumentWindow(std::int32_t index) = 0;
  virtual void ActivateWindowByHandle(const void* handle) = 0;
  virtual bool SaveActiveDocument(bool forceDialog) = 0;
  virtual void RemoveDocumentWindow(std::int32_t index) = 0;
  virtual void DocumentWindowClosed(const std::string& folder, const std::string& name) = 0;
  virtual void MouseWheelZoomAt(int delta, QPoint canvasPixel) = 0;
  virtual void ResumeTitleShortCut() = 0;
};

}  // namespace schematic
