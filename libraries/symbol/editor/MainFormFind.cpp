// Find Text, Replace Text and Find Next of the main window over the open libraries.
// The walk over the results is TSymvarFind's; here are the dialogs, the message, the
// windows and the frames it works through.

#include <QDialog>
#include <QMdiArea>
#include <QSignalBlocker>
#include <QTabBar>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarFind.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "platform/MessageBox.h"
#include "schematic/editor/dialogs/FindDialogs.h"
#include "schematic/model/SchiniData.h"

namespace symvar {

namespace {

// Carries the three find commands of the main window to a search object that knows nothing of Qt
// windows. Each command handler builds this adapter on the stack, fetches the one search object
// from FindCommands and hands it the adapter. The search calls back with a document number, which
// is turned into a window and then its frame; a number with no window does nothing or gives 0. The
// results live in the main form, not here, so they outlast the adapter.
class TMainFindHost final : public TSymvarFindHost {
 public:
  explicit TMainFindHost(TfrmMain& form) : form_(form) {}

  std::int32_t DocumentCount() override { return form_.DocumentCount(); }
  std::int32_t ActiveDocument() override { return form_.ActiveDocumentIndex(); }
  // The key is the window's address, so it still names the same open window if document numbers
  // shift. No window gives 0.
  std::uintptr_t DocumentKey(std::int32_t document) override {
    return reinterpret_cast<std::uintptr_t>(form_.Document(document));
  }
  void ActivateDocument(std::int32_t document) override {
    TSymvarImgForm* window = form_.Document(document);
    if (window == nullptr) return;
    form_.GetDocumentArea()->setActiveSubWindow(window);
    window->raise();
    // Setting the tab would emit the tab row's change signal and run its handlers while the window
    // is already being activated, so the signals are held back until the function ends.
    const QSignalBlocker block(form_.GetTabRow());
    if (document < form_.GetTabRow()->count()) form_.GetTabRow()->setCurrentIndex(document);
  }
  void RefillComponentList() override { form_.RefreshComponentList(); }
  void SetArrowKeysEnabled(std::uint8_t on) override { form_.SetArrowKeysEnabled(on); }

  void CollectFindMatches(std::int32_t document, const std::string& text, std::uint8_t whole,
                          schematic::TFindTextsys& results) override {
    if (TImgSymvarFrame* frame = FrameOf(document)) frame->CollectFindMatches(text, whole, document, &results);
  }
  void ShowFindMatch(std::int32_t document, std::int32_t index) override {
    if (TImgSymvarFrame* frame = FrameOf(document)) frame->ShowFindMatch(index);
  }
  void CollectReplaceMatches(std::int32_t document, const std::string& text, const std::string& with,
                             schematic::TFindTextsys& results, std::uint8_t whole) override {
    if (TImgSymvarFrame* frame = FrameOf(document)) frame->CollectReplaceMatches(text, with, document, &results, whole);
  }
  // Returns the frame's own answer, or 0 when the document has no window.
  std::int16_t ShowReplaceMatch(std::int32_t document, std::int32_t index, std::uint8_t ask) override {
    TImgSymvarFrame* frame = FrameOf(document);
    return frame == nullptr ? 0 : frame->ShowReplaceMatch(index, ask);
  }

  // The groups are opened in every document, not just the active one; EndReplaceAll walks the same
  // way to close them, so the documents must not change in between.
  void BeginReplaceAll() override {
    for (std::int32_t d = 0; d < form_.DocumentCount(); ++d)
      if (TImgSymvarFrame* frame = FrameOf(d)) frame->BeginReplaceGroup();
  }
  void EndReplaceAll() override {
    for (std::int32_t d = 0; d < form_.DocumentCount(); ++d)
      if (TImgSymvarFrame* frame = FrameOf(d)) frame->EndReplaceGroup();
  }

  // True only when the dialog was accepted. RunReplaceDialog answers by the same rule.
  bool RunFindDialog(std::string& text, std::uint8_t& whole, std::string& scope) override {
    schematic::TFrmFindTextdialog dialog(&form_);
    dialog.InitInfo(text, whole, form_.GetSchiniData().GetLanguageName(), scope);
    return form_.RunModal(dialog) == QDialog::Accepted;
  }
  bool RunReplaceDialog(std::string& text, std::string& with, std::uint8_t& whole, std::string& scope,
                        std::uint8_t& replaceAll) override {
    schematic::TFrmReplaceTextdialog dialog(&form_);
    dialog.InitInfo(text, with, form_.GetSchiniData().GetLanguageName(), whole, scope, replaceAll);
    return form_.RunModal(dialog) == QDialog::Accepted;
  }
  void ShowInformation(const std::string& message) override {
    platform::ShowMessageBox(message, "Information", platform::MsgIcon::Information, platform::MsgButtons::OK);
  }

 private:
  // The frame belongs to its window, so the pointer must not be kept beyond the call.
  TImgSymvarFrame* FrameOf(std::int32_t document) const {
    TSymvarImgForm* window = form_.Document(document);
    return window == nullptr ? nullptr : &window->Frame();
  }

  TfrmMain& form_;
};

}  // namespace

// Made at first use and then kept, so Find Next goes on with the same object that Find Text used.
// Both result lists are dereferenced here and must exist before the first find command.
TSymvarFind& TfrmMain::FindCommands() {
  if (!Finder) Finder = std::make_unique<TSymvarFind>(*FindResults, *ReplaceResults);
  return *Finder;
}

void TfrmMain::FindTextClick() {
  TMainFindHost host(*this);
  FindCommands().FindText(host);
}

void TfrmMain::ReplaceTextClick() {
  TMainFindHost host(*this);
  FindCommands().ReplaceText(host);
}

void TfrmMain::FindNextClick() {
  TMainFindHost host(*this);
  FindCommands().FindNext(host);
}

}  // namespace symvar
