#pragma once
// What a symbol document window asks of the window that holds it: the first
// size, the status bar, the pin list, the link socket for the round-trip answer,
// the wheel zoom, the document tab that follows the active window and the
// question before the window closes. The main window implements it, so that the
// document window needs nothing of the main window's own header.
#include <cstdint>
#include <string>

class QTreeWidget;

namespace platform {
class QtLinkListener;
}

namespace symvar {

class TSymvarImgForm;

class TSymvarImgFormHost {
 public:
  virtual ~TSymvarImgFormHost() = default;

  // The size every new document window takes first.
  virtual std::int32_t GetDesignWidth() const = 0;
  virtual std::int32_t GetDesignHeight() const = 0;
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  virtual QTreeWidget* GetAliasesListView() const = 0;
  // Nil when the window binds no link socket.
  virtual platform::QtLinkListener* GetLinkListener() const = 0;
  virtual void MouseWheelZoom(std::int32_t delta) = 0;
  virtual void SyncTabToWindow(const TSymvarImgForm* window) = 0;
  // False when the window stays open.
  virtual bool DocumentCloseQuery(TSymvarImgForm& window) = 0;
};

}  // namespace symvar
