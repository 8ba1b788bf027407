#pragma once
// What a footprint document window asks of the window that holds it: the status
// bar, the menu items that follow the frame's selection, the wheel zoom, the
// shortcuts and the question before the window closes. The main window
// implements it, so that the document window needs nothing of the main window's
// own header.
#include <cstdint>
#include <string>

class QAction;

namespace fotrel {

class TFotrelImgForm;

class TFotrelImgFormHost {
 public:
  virtual ~TFotrelImgFormHost() = default;

  virtual void SetStatusText(int panel, const std::string& text) = 0;
  virtual QAction* MenuAction(const char* name) const = 0;
  virtual void UpdateCommandStates() = 0;
  virtual void MouseWheelZoom(std::int32_t delta) = 0;
  virtual void SetShortcuts() = 0;
  // False when the window stays open.
  virtual bool DocumentCloseQuery(TFotrelImgForm& window) = 0;
};

}  // namespace fotrel
