/*
 * Runs one document window: mouse events from the frame widget become focus changes, status text
 * and zoom, arrow keys become pointer moves, and a close becomes a save question. Unsaved work is
 * found from the sheet's modified flag and from three marks of the undo log, which MarkSaved has
 * to record after a write. Closing runs from closeEvent into FormClose, which can still refuse
 * until the save is settled and then takes the tab, the host's list entry and the frame's sheet
 * apart in a fixed order. DocIndex links the window to its tab and to the host's list, so it must
 * be current when FormClose starts.
 */
#include "schematic/editor/shell/ToldanForm.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QTabBar>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "outside/Wordane/Wordane.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// round(P x v) / P in the shortest general decimal form.
std::string Shown(platform::Extended value, std::int32_t precision) {
  // With value 12.3456 and precision 1000 this rounds 12345.6 to 12346 and gives 12.346. The
  // precision must not be 0; StatusText replaces a 0 before calling.
  const double rounded =
      static_cast<double>(static_cast<platform::Extended>(platform::Round(precision * value)) / precision);
  char text[64];
  // Negative zero compares equal to 0, so it is printed as 0 and not as -0.
  std::snprintf(text, sizeof text, "%.15g", rounded == 0 ? 0.0 : rounded);
  return text;
}

}  // namespace

TToldanForm::TToldanForm(TToldanFormHost& mainForm) : QMdiSubWindow(nullptr), MainForm(mainForm) {
  setObjectName("TToldanForm");
  // FormClose schedules the deletion itself with deleteLater, so Qt must not delete the window on
  // close as well.
  setAttribute(Qt::WA_DeleteOnClose, false);
  FrameWidget = new TSchFrameWidget(this);
  FrameWidget->DocumentWindow = this;
  setWidget(FrameWidget);
  resize(mainForm.GetNewDocumentSize());
  FrameWidget->OnMouseDown = [this] {
    FocusControlPanel();
    Frame().PublishViewWindow();
  };
  FrameWidget->OnMouseMove = [this] {
    // While a tool runs the keys go to the document tabs again, single keys included.
    if (Frame().ToolMode != 0) {
      FocusControlPanel();
      MainForm.ResumeTitleShortCut();
    }
    DrawStatusBar(Frame().CursorPoint.X, Frame().CursorPoint.Y);
  };
  FrameWidget->OnScrollBarChange = [this] { FocusControlPanel(); };
  FrameWidget->OnWheel = [this](int delta, QPoint at) { MainForm.MouseWheelZoomAt(delta, at); };
}

TToldanForm::~TToldanForm() = default;

void TToldanForm::CloseWindow() { close(); }

// Ignoring the event leaves the window open, which is how a cancelled question or a failed save
// reaches Qt.
void TToldanForm::closeEvent(QCloseEvent* event) {
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

bool TToldanForm::HasEdits() const {
  const TToldanDataBase* sheet = Frame().GetSheet();
  if (sheet == nullptr) return false;
  if (sheet->GetModified() == 1) return true;
  const TCommandManger& log = Frame().GetUndoLog();
  // The saved step is compared only as an address and not followed, so it may outlast the step it
  // pointed to.
  return log.GetUndoCommand() != SavedUndoStep || log.GetCommandCount() != SavedCommandCount ||
         log.GetCurrentPosition() != SavedPosition;
}

bool TToldanForm::HasChanges() const {
  if (HasEdits()) return true;
  const TToldanDataBase* sheet = Frame().GetSheet();
  if (sheet == nullptr) return false;
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be checked counts as a
  // missing file, so the user is asked. Folder and name are joined as they are, so the folder must
  // end with a separator.
  return sheet->GetSaved() == 1 && !std::filesystem::exists(sheet->GetFilePath() + sheet->GetFileName(), error);
}

// The sheet's modified flag is not touched here; while it is 1, HasEdits stays true whatever the
// marks say.
void TToldanForm::MarkSaved() {
  const TCommandManger& log = Frame().GetUndoLog();
  SavedUndoStep = log.GetUndoCommand();
  SavedCommandCount = log.GetCommandCount();
  SavedPosition = log.GetCurrentPosition();
}

// The question names the document by its file name (the window caption is
// empty after most commands); a document without changes closes unasked.
bool TToldanForm::FormClose() {
  // A second call after the close was agreed must not remove another tab or list entry.
  if (Closing) return true;
  MainForm.SetClosingDocument();
  const TToldanDataBase* document = Frame().GetSheet();
  const platform::MsgResult answer =
      !HasChanges() ? platform::MsgResult::No
                    : platform::ShowMessageBox("Do you want to save " + (document != nullptr ? document->GetFileName()
                                                                                             : Caption.toStdString()),
                                               "Confirm", platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
  if (answer == platform::MsgResult::Cancel) return false;
  if (answer == platform::MsgResult::Yes) {
    // The window goes only once its document was written: a save that was
    // cancelled or failed keeps it open with its changes.
    MainForm.ActivateDocumentWindow(DocIndex);
    // The host saves whichever document is active, so this window had to be activated first.
    if (!MainForm.SaveActiveDocument(false)) return false;
  }
  Closing = true;
  QTabBar* tabs = MainForm.GetPageControl();
  if (tabs->count() > 1 || DocIndex != 0) {
    RemoveTab(DocIndex);
    if (tabs->count() > 0) tabs->setCurrentIndex(0);
  } else if (tabs->count() > 0) {
    tabs->removeTab(DocIndex);
  }
  TToldanDataBase* sheet = Frame().GetSheet();
  // Copies, because the host needs both texts after the frame has released the sheet.
  const std::string folder = sheet != nullptr ? sheet->GetFilePath() : std::string();
  const std::string name = sheet != nullptr ? sheet->GetFileName() : std::string();
  MainForm.RemoveDocumentWindow(DocIndex);
  // A symbol round trip of this document ends with its window: the main window's
  // controls are unlocked and the temporary library goes.
  if (Frame().GetFrameAlive() == 0 || !Frame().GetOpenSymbolTrip().empty()) Frame().CloseSymbolTrip(true);
  // The frame lets the sheet go before the workspace may free it.
  Frame().ReleaseSheet();
  MainForm.DocumentWindowClosed(folder, name);
  // The window is freed once the event that closed it is done with it.
  deleteLater();
  return true;
}

// Moves the later captions and data down one place and drops the last tab: A B C D without index 1
// becomes A C D D, then A C D. Anything else set on a tab would stay at its old position.
void TToldanForm::RemoveTab(std::int32_t index) {
  QTabBar* tabs = MainForm.GetPageControl();
  if (index < 0 || index >= tabs->count()) return;
  for (std::int32_t i = index; i < tabs->count() - 1; ++i) {
    tabs->setTabText(i, tabs->tabText(i + 1));
    tabs->setTabData(i, tabs->tabData(i + 1));
  }
  tabs->removeTab(tabs->count() - 1);
}

void TToldanForm::FocusControlPanel() {
  if (QWidget* panel = MainForm.GetPageControl()) panel->setFocus(Qt::OtherFocusReason);
}

void TToldanForm::FormActivate() {
  MainForm.ActivateWindowByHandle(this);
  FocusControlPanel();
}

void TToldanForm::KeyUpMoveMouse(std::int32_t key) {
  TSchPCBFrame& frame = Frame();
  if (frame.GetInputEnabled() != 1 || frame.GetSheet() == nullptr) return;
  // The step is the snap grid even while snapping is off. Sheet Y grows upwards: with a step of
  // 10, Up takes (100, 50) to (100, 60).
  const std::int32_t step = frame.GetSheet()->GetOption()->GetGridGroup()->GetSnapGrid();
  TPoint point = frame.CursorPoint;
  switch (key) {
    case 37:
      point.X -= step;
      break;
    case 38:
      point.Y += step;
      break;
    case 39:
      point.X += step;
      break;
    case 40:
      point.Y -= step;
      break;
    default:
      return;
  }
  const platform::CanvasPoint desktop = frame.SheetToDesktop(point);
  platform::SetCursorPos(desktop.X, desktop.Y);
  frame.AutoPanArmed = 1;
  // The arrows move the pointer on purpose: the pan follows it at once.
  frame.EdgePanReady = 1;
  frame.LastArrowKey = static_cast<std::uint8_t>(key);
}

std::string TToldanForm::StatusText(std::int32_t unitScale, std::int32_t snapStep, bool snapping, std::int32_t x,
                                    std::int32_t y) {
  char unit[32] = {};
  std::int32_t precision = 1000;
  GetUnitName(unit, sizeof unit - 1, &precision, unitScale);
  if (precision == 0) precision = 1;
  // Held as Extended so that the divisions keep their fraction: 1250 / 100 is 12.5, not 12.
  const platform::Extended scale = unitScale != 0 ? unitScale : 1;
  const platform::Extended grid = snapStep / scale;
  platform::Extended px = x / scale;
  platform::Extended py = y / scale;
  // With scale 100, snap step 500 and x 1260, the grid is 5 and px is 12.6; 2.52 steps round to 3,
  // so X shows 15. A grid of 0 would divide by zero and takes the plain text instead.
  if (snapping && grid != 0) {
    px = static_cast<platform::Extended>(platform::Round(px / grid)) * grid;
    py = static_cast<platform::Extended>(platform::Round(py / grid)) * grid;
    return "X: " + Shown(px, precision) + unit + " Y: " + Shown(py, precision) + unit + " Grids: " +
           Shown(grid, precision) + unit;
  }
  return "X: " + Shown(px, precision) + unit + " Y: " + Shown(py, precision) + unit;
}

void TToldanForm::DrawStatusBar(std::int32_t x, std::int32_t y) {
  const TToldanDataBase* sheet = Frame().GetSheet();
  QLabel* panel = MainForm.GetStatusPanel(0);
  // Without a sheet or a panel the old text stays.
  if (sheet == nullptr || panel == nullptr) return;
  const TGridGroup& grid = *sheet->GetOption()->GetGridGroup();
  panel->setText(QString::fromStdString(
      StatusText(sheet->GetUnitFactor(), grid.GetSnapGrid(), grid.GetSnapEnabled() != 0, x, y)));
}

}  // namespace schematic
