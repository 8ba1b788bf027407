#pragma once
// A schematic document window: a child window of the main window's document
// area holding the frame's widget, which does the drawing and the editing. The
// window writes the cursor position into the main window's status bar, moves the
// pointer by one snap step for the arrow keys, and asks whether to save when it
// closes.
#include <QMdiSubWindow>
#include <QString>
#include <cstdint>
#include <string>

#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/shell/ToldanFormHost.h"

namespace schematic {

class TToldanForm : public QMdiSubWindow {
 public:
  explicit TToldanForm(TToldanFormHost& mainForm);
  ~TToldanForm() override;

  TSchPCBFrame& Frame() const { return FrameWidget->Frame(); }
  TSchFrameWidget& Widget() const { return *FrameWidget; }
  // The position in the main window's list of document windows (also its tab's).
  std::int32_t DocIndex = 0;
  // The caption the save question names. It is kept here rather than as the
  // child window's title: the document area would add a maximized child's title
  // to the main window's caption, which the other programs find the window by.
  void SetCaption(const QString& caption) { Caption = caption; }
  const QString& GetCaption() const { return Caption; }

  // The document's edits: the sheet's modified flag, or an undo log in another
  // state than when the sheet last matched its file (edits that record a step
  // without setting the flag count too). HasChanges: edits, or a file that is
  // gone. MarkSaved records the log's state after a write.
  bool HasEdits() const;
  bool HasChanges() const;
  void MarkSaved();

  // Closes the window through FormClose.
  void CloseWindow();
  // The save question and the close: false when the window stays open.
  bool FormClose();
  // An arrow key (37 left, 38 up, 39 right, 40 down) moves the pointer to the
  // cursor point one snap step away and arms the edge auto-pan; nothing while
  // the frame takes no input.
  void KeyUpMoveMouse(std::int32_t key);
  // Status panel 0: "X: ... Y: ..." in the sheet's unit, with " Grids: ..."
  // and the point rounded to the grid while snapping is on.
  void DrawStatusBar(std::int32_t x, std::int32_t y);
  // The status text DrawStatusBar writes.
  static std::string StatusText(std::int32_t unitScale, std::int32_t snapStep, bool snapping, std::int32_t x,
                                std::int32_t y);
  void RemoveTab(std::int32_t index);
  // The keyboard focus to the main window, so that its shortcuts reach it.
  void FocusControlPanel();
  void FormActivate();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TToldanFormHost& MainForm;
  TSchFrameWidget* FrameWidget = nullptr;
  QString Caption;
  bool Closing = false;
  const void* SavedUndoStep = nullptr;
  std::int32_t SavedCommandCount = 0;
  std::int32_t SavedPosition = 0;
};

}  // namespace schematic
