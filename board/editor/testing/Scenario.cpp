#include "board/editor/testing/Scenario.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/display/CursorCross.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/ObjectFlags.h"
#include "outside/Tovrin/Tovrin.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "platform/qt/testing/ScreenCheck.h"

namespace board::testing {

namespace {

std::string PixelText(QPoint pixel) {
  return "(" + std::to_string(pixel.x()) + "," + std::to_string(pixel.y()) + ") px";
}

bool WriteBoard(TBrevanDatabase& db, const std::string& folder, const std::string& name) {
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&db, &snapshot);
  return SaveBrevanToFile(&snapshot, kTovrinBoard, folder.c_str(), name.c_str(), 0, 0) == 1;
}

}  // namespace

// Answers a modal dialog that shows on its own (exec() called past the hooks):
// once it is up, the scenario's handler sets it and its result closes it.
class TDialogWatcher : public platform::testing::ModalDialogAnswerer {
 public:
  using ModalDialogAnswerer::ModalDialogAnswerer;
};

std::string CleanCaption(const QString& caption) { return platform::testing::CleanMenuCaption(caption); }

void ChooseBrowserClass(TMainForm& form, int index) {
  QComboBox* mode = form.GetPcbComboBox();
  mode->setFocus();
  QTest::keyClick(mode, index == 1 ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(mode->currentIndex(), index);
  QTreeWidget* classes = form.GetFirstClassListView();
  QTreeWidgetItem* all = classes->topLevelItem(0);
  ASSERT_NE(all, nullptr);
  QTest::mouseClick(classes->viewport(), Qt::LeftButton, Qt::NoModifier, classes->visualItemRect(all).center());
  TScenario::ProcessEvents();
}

std::vector<std::string> BrowserRows(TMainForm& form) {
  const QTreeWidget* rows = form.GetSecListView();
  std::vector<std::string> names;
  for (int i = 0; i < rows->topLevelItemCount(); ++i) names.push_back(rows->topLevelItem(i)->text(0).toStdString());
  return names;
}

TScenario::TScenario(const std::string& boardFile, TScenarioOptions options) : Options(options) {
  platform::testing::EnsureScenarioApplication("board_scenario");
  Folder = platform::testing::NewScenarioFolder("board-scenario", "boards");
  // The built libraries (the board file's loader and saver among them) stand
  // in the program folder's System/.
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                            std::filesystem::path(Folder) / "System", error);
  if (Options.FirstStartLibrary) {
    std::filesystem::create_directories(std::filesystem::path(Folder) / "Library", error);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SUITE_PROGRAM_DIR) / "Library", error))
      if (entry.path().extension() == ".Fotrel")
        std::filesystem::copy_file(entry.path(), std::filesystem::path(Folder) / "Library" / entry.path().filename(),
                                   error);
  }
  platform::testing::UseProgramFolder(Folder);

  MainForm = std::make_unique<TMainForm>(QStringList{}, Options.Listen);
  MainForm->RunModal = [this](QDialog& dialog) { return AnswerDialog(dialog); };
  MainForm->resize(Options.Width, Options.Height);
  MainForm->show();
  MainForm->activateWindow();
  (void)QTest::qWaitForWindowActive(MainForm.get(), 2000);
  // Dialogs run with exec() past the hooks are answered once they show.
  Watcher = std::make_unique<TDialogWatcher>([this](QDialog& dialog) { return AnswerDialog(dialog); });
  qApp->installEventFilter(Watcher.get());

  if (boardFile.empty()) {
    if (!Trigger("File", "New")) return;
  } else {
    const std::filesystem::path source(boardFile);
    OpenedPath = Folder + "boards/" + source.filename().string();
    std::filesystem::copy_file(source, OpenedPath, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return;
    FileDialogs.Push(OpenedPath);
    if (!Trigger("File", "Open")) return;
  }
  TImgBrevanFrame* frame = MainForm->ActiveFrame();
  Opened = frame != nullptr && frame->GetDatabase() != nullptr;
  if (!Opened) return;
  frame->ExecDialog = [this](QDialog& dialog) { return AnswerDialog(dialog); };
  ProcessEvents();
  if (Options.FitBoard) Trigger("View", "Fit Board");
  ProcessEvents();
  // The board as opened, for the undo log's replay.
  std::error_code made;
  std::filesystem::create_directories(Folder + "replay/", made);
  OpenedWritten = WriteBoard(Board(), Folder + "replay/", "opened.Brevan");
  OpenedFlags = std::make_unique<TObjectFlags>(ReadObjectFlags(Board()));
}

TScenario::~TScenario() {
  // Whatever the scenario left held is let go, and questions at the close are
  // answered No.
  for (int i = 0; i < 4; ++i) MessageBoxes.Push(platform::MsgResult::No);
  if (TImgBrevanFrame* frame = MainForm->ActiveFrame()) frame->ExecDialog = nullptr;
  MainForm.reset();
  if (Watcher) qApp->removeEventFilter(Watcher.get());
  Watcher.reset();
  platform::SetProgramFolder("");
  std::error_code error;
  std::filesystem::remove_all(Folder, error);
}

TImgBrevanFrame& TScenario::Frame() const { return *MainForm->ActiveFrame(); }
TBrevanDatabase& TScenario::Board() const { return *Frame().GetDatabase(); }
TBoardCanvas& TScenario::Canvas() const { return MainForm->Document(MainForm->FindActiveDocument())->Canvas(); }
std::string TScenario::ProgramFolder() const { return Folder; }

QPoint TScenario::ToWidget(TPoint board) const {
  const platform::CanvasPoint p = Frame().WorldToClient(board);
  return {p.X, p.Y};
}

TPoint TScenario::ToBoard(QPoint widget) const { return Frame().ScreenToBoard(widget.x(), widget.y()); }

std::int32_t TScenario::UnitsPerPixel() const {
  const std::int64_t span = std::int64_t{ToBoard(QPoint(100, 0)).X} - ToBoard(QPoint(0, 0)).X;
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, std::abs(span) / 100));
}

bool TScenario::InView(TPoint board) const { return Canvas().rect().contains(ToWidget(board)); }

void TScenario::ZoomArea(TPoint corner1, TPoint corner2) {
  if (!Trigger("View", "Area")) return;
  Click(corner1);
  Click(corner2);
  ProcessEvents();
  // The area tool stays on for another area: Escape leaves it, so that the
  // next click picks again.
  Key(Qt::Key_Escape);
}

void TScenario::SendMouse(int type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                          Qt::KeyboardModifiers keys) {
  QWidget& canvas = Canvas();
  QMouseEvent event(static_cast<QEvent::Type>(type), QPointF(at), QPointF(canvas.mapToGlobal(at)), button, held,
                    keys, QPointingDevice::primaryPointingDevice());
  QCoreApplication::sendEvent(&canvas, &event);
}

void TScenario::MoveTo(TPoint at, Qt::KeyboardModifiers keys) {
  const QPoint pixel = ToWidget(at);
  LastPixel = pixel;
  // A move is sent as the window system sends it, with the buttons held.
  SendMouse(QEvent::MouseMove, pixel, Qt::NoButton, Held, keys);
  ProcessEvents();
  CheckScreen("move to " + PixelText(pixel));
}

void TScenario::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  const QPoint pixel = ToWidget(at);
  LastPixel = pixel;
  PressPixel = pixel;
  Held |= button;
  QTest::mousePress(&Canvas(), button, keys, pixel);
  ProcessEvents();
  CheckScreen("press at " + PixelText(pixel));
}

void TScenario::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  const QPoint pixel = ToWidget(at);
  LastPixel = pixel;
  Held &= ~Qt::MouseButtons(button);
  QTest::mouseRelease(&Canvas(), button, keys, pixel);
  ProcessEvents();
  CheckScreen("release at " + PixelText(pixel));
}

void TScenario::Click(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  MoveTo(at, keys);
  Press(at, button, keys);
  Release(at, button, keys);
}

void TScenario::DoubleClick(TPoint at, Qt::KeyboardModifiers keys) {
  MoveTo(at, keys);
  Press(at, Qt::LeftButton, keys);
  Release(at, Qt::LeftButton, keys);
  const QPoint pixel = ToWidget(at);
  Held |= Qt::LeftButton;
  QTest::mouseDClick(&Canvas(), Qt::LeftButton, keys, pixel);
  ProcessEvents();
  CheckScreen("double click at " + PixelText(pixel));
  Release(at, Qt::LeftButton, keys);
}

void TScenario::Pause(int milliseconds) {
  QTest::qWait(milliseconds);
  CheckScreen("pause of " + std::to_string(milliseconds) + " ms");
}

void TScenario::Drag(TPoint from, TPoint to, int steps, Qt::KeyboardModifiers keys) {
  MoveTo(from, keys);
  Press(from, Qt::LeftButton, keys);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    const TPoint at{static_cast<std::int32_t>(from.X + (std::int64_t{to.X} - from.X) * i / steps),
                    static_cast<std::int32_t>(from.Y + (std::int64_t{to.Y} - from.Y) * i / steps)};
    MoveTo(at, keys);
  }
  Release(to, Qt::LeftButton, keys);
}

void TScenario::Wheel(TPoint at, int delta, Qt::KeyboardModifiers keys) {
  MoveTo(at, keys);
  QWidget& canvas = Canvas();
  const QPoint pixel = ToWidget(at);
  QWheelEvent event(QPointF(pixel), QPointF(canvas.mapToGlobal(pixel)), QPoint(0, 0), QPoint(0, delta), Held,
                    keys, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&canvas, &event);
  ProcessEvents();
  CheckScreen("wheel at " + PixelText(pixel));
}

void TScenario::Key(int key, Qt::KeyboardModifiers keys) {
  platform::testing::KeyClickWhereFocused(*MainForm, Canvas(), key, keys);
  ProcessEvents();
  CheckScreen("key " + QKeySequence(static_cast<int>(keys) | key).toString().toStdString());
}

QAction* TScenario::FindItem(std::string_view menu, std::string_view item) const {
  return platform::testing::MenuItemOfCaptionPath(MainForm->menuBar(), menu, item);
}

bool TScenario::Enabled(std::string_view menu, std::string_view item) const {
  const QAction* a = FindItem(menu, item);
  return a != nullptr && a->isVisible() && a->isEnabled();
}

std::vector<std::string> TScenario::EnabledItems(std::string_view menu) const {
  std::vector<std::string> items;
  const QMenu* owner = platform::testing::MenuOfCaptionPath(MainForm->menuBar(), menu);
  if (owner == nullptr) return items;
  for (const QAction* a : owner->actions())
    if (!a->isSeparator() && a->isVisible() && a->isEnabled()) items.push_back(CleanCaption(a->text()));
  return items;
}

bool TScenario::Trigger(std::string_view menu, std::string_view item) {
  QAction* a = FindItem(menu, item);
  if (a == nullptr || !a->isVisible() || !a->isEnabled()) return false;
  a->trigger();
  ProcessEvents();
  CheckScreen(std::string(menu) + " > " + std::string(item));
  return true;
}

bool TScenario::PopupChoose(TPoint at, std::string_view item) {
  Click(at, Qt::RightButton);
  QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr || !menu->isVisible()) return false;
  // Down the submenus as a user opens them, each by a hover on its entry.
  std::string_view rest = item;
  for (;;) {
    const std::size_t cut = rest.find('/');
    const std::string_view caption = rest.substr(0, cut);
    QAction* found = nullptr;
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->isVisible() && CleanCaption(a->text()) == caption) found = a;
    if (found == nullptr || !found->isEnabled() || (cut == std::string_view::npos) == (found->menu() != nullptr)) {
      for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i) {
        QApplication::activePopupWidget()->close();
        ProcessEvents();
      }
      return false;
    }
    const QPoint centre = menu->actionGeometry(found).center();
    if (cut == std::string_view::npos) {
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, centre);
      ProcessEvents();
      CheckScreen("popup " + std::string(item));
      return true;
    }
    QTest::mouseMove(menu, centre);
    menu->setActiveAction(found);
    ProcessEvents();
    menu = found->menu();
    if (menu == nullptr || !menu->isVisible()) return false;
    rest = rest.substr(cut + 1);
  }
}

bool TScenario::ToolbarClick(std::string_view text) {
  for (QToolBar* bar : MainForm->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* a : bar->actions()) {
      if (!a->isVisible() || !a->isEnabled()) continue;
      if (CleanCaption(a->text()) != text && CleanCaption(a->toolTip()) != text) continue;
      QWidget* button = bar->widgetForAction(a);
      if (button == nullptr || !button->isVisible()) continue;
      QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
      ProcessEvents();
      CheckScreen("toolbar " + std::string(text));
      return true;
    }
  }
  return false;
}

bool TScenario::ClickLayerTab(std::string_view caption) {
  const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  for (QTabBar* bar : MainForm->findChildren<QTabBar*>())
    for (int i = 0; i < bar->count(); ++i)
      if (bar->isVisible() && bar->tabText(i) == text) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        ProcessEvents();
        CheckScreen("layer tab " + std::string(caption));
        return bar->currentIndex() == i;
      }
  return false;
}

bool TScenario::ClickChild(QDialog& dialog, const char* objectName) {
  auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(objectName));
  if (button == nullptr) return false;
  button->click();
  return true;
}

int TScenario::AnswerDialog(QDialog& dialog) {
  SeenDialogs.push_back(dialog.objectName().toStdString());
  if (!DialogHandler) {
    ++Unanswered;
    return QDialog::Rejected;
  }
  return DialogHandler(dialog);
}

bool TScenario::SetOnlineCheck(TOnlineCheck check) {
  TDialogHandler saved = DialogHandler;
  bool answered = false;
  DialogHandler = [&](QDialog& dialog) {
    const std::string radio = "OnlineDRCRadioGroup" + std::to_string(static_cast<int>(check));
    answered = ClickChild(dialog, radio.c_str());
    if (!answered) return static_cast<int>(QDialog::Rejected);
    ClickChild(dialog, "OKButton");
    return static_cast<int>(QDialog::Accepted);
  };
  const bool triggered = Trigger("Tools", "PCB Preferences");
  DialogHandler = std::move(saved);
  return triggered && answered && OnlineCheck() == check;
}

TOnlineCheck TScenario::OnlineCheck() const {
  return static_cast<TOnlineCheck>(MainForm->GetFilesystem().GetPCBiniData().GetOnlineDRCMode());
}

namespace {

// The differences between two written boards read back, or why they could not be compared.
std::string Differences(const std::string& folder, const std::string& first, const std::string& second) {
  const std::unique_ptr<TBrevanDatabase> a = OpenBoardFile(folder, first);
  const std::unique_ptr<TBrevanDatabase> b = OpenBoardFile(folder, second);
  if (!a || !b) return "a written board could not be read back";
  const TBoardDifferences differences = CompareBoards(*a, *b);
  return differences.Empty() ? std::string() : differences.Text();
}

}  // namespace

std::string TScenario::TReplayReport::Text() const {
  std::string text = std::to_string(Undos) + " undos, " + std::to_string(Redos) + " redos";
  if (!Written) text += "; a state was not written";
  if (!ToOpened.empty()) text += "\nafter the undos, against the opened board: " + ToOpened;
  if (!ToEdited.empty()) text += "\nafter the redos, against the edited board: " + ToEdited;
  return text;
}

std::string TScenario::DifferencesFromOpened() {
  const std::string folder = Folder + "replay/";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!OpenedWritten || !WriteBoard(Board(), folder, "now.Brevan")) return "the board was not written";
  return Differences(folder, "opened.Brevan", "now.Brevan");
}

bool TScenario::KeepBoard(const std::string& name) {
  const std::string folder = Folder + "replay/";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return WriteBoard(Board(), folder, "kept-" + name + ".Brevan");
}

std::string TScenario::DifferencesFromKept(const std::string& name) {
  const std::string folder = Folder + "replay/";
  if (!std::filesystem::exists(folder + "kept-" + name + ".Brevan")) return "no board was kept as " + name;
  if (!WriteBoard(Board(), folder, "now.Brevan")) return "the board was not written";
  return Differences(folder, "kept-" + name + ".Brevan", "now.Brevan");
}

std::string TScenario::FlagDifferencesFromOpened() const {
  if (OpenedFlags == nullptr) return "no board was opened";
  const TBoardDifferences differences = CompareObjectFlags(*OpenedFlags, ReadObjectFlags(Board()));
  return differences.Empty() ? std::string() : differences.Text();
}

TScenario::TReplayReport TScenario::UndoAllThenRedoAll(int limit) {
  TReplayReport report;
  const std::string folder = Folder + "replay/";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  report.Written = OpenedWritten && WriteBoard(Board(), folder, "edited.Brevan");
  // The log is read only to know when it is at its start or end: the menu
  // items stay enabled there. A step that leaves the log's position where it
  // was took nothing back (a tool still running, or nothing left to take):
  // the replay stops there and counts only the steps that moved.
  const TCommandManger& log = *Frame().UndoLog;
  const auto step = [&](const char* item, bool (TCommandManger::*can)() const) {
    const std::int32_t before = log.GetPosition();
    return (log.*can)() && Trigger("Edit", item) && log.GetPosition() != before;
  };
  while (report.Undos < limit && step("Undo", &TCommandManger::GetCanUndo)) ++report.Undos;
  report.Written = WriteBoard(Board(), folder, "undone.Brevan") && report.Written;
  while (report.Redos < limit && step("Redo", &TCommandManger::GetCanRedo)) ++report.Redos;
  report.Written = WriteBoard(Board(), folder, "redone.Brevan") && report.Written;
  if (!report.Written) return report;
  report.ToOpened = Differences(folder, "opened.Brevan", "undone.Brevan");
  report.ToEdited = Differences(folder, "edited.Brevan", "redone.Brevan");
  return report;
}

namespace {

// Every scenario's checked steps in this process, and the steps whose screen
// differed from a fresh redraw, said at the end of the run.
int ScenarioScreenSteps = 0;
int ScenarioStaleScreens = 0;

class TScenarioScreenStepsReport : public ::testing::Environment {
 public:
  void TearDown() override {
    if (ScenarioScreenSteps == 0) return;
    std::printf("screen check: %d scenario steps checked, %d differed from a fresh redraw\n", ScenarioScreenSteps,
                ScenarioStaleScreens);
  }
};

[[maybe_unused]] ::testing::Environment* const ScenarioScreenStepsReport =
    ::testing::AddGlobalTestEnvironment(new TScenarioScreenStepsReport);

}  // namespace

bool TScenario::BetweenCommands() const {
  // A pour being poured again on a worker is hidden until the window takes the
  // result over: the screen is compared once it has (WaitForRepour).
  const TImgBrevanFrame& f = Frame();
  return f.BetweenCommands() && Held == Qt::NoButton && !f.RepourBusy() &&
         QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr;
}

bool TScenario::WaitingOnTheCrossHair() const {
  // A routing tool waiting for its start shows the board and the cross-hair
  // alone, as between commands.
  const TImgBrevanFrame& f = Frame();
  return IsRouteTool(f.PlaceTool) && f.FirstPointTaken == 0 && f.EditTool == 0 && Held == Qt::NoButton &&
         QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr;
}

bool TScenario::BlockFollowingThePointer() const {
  const TImgBrevanFrame& f = Frame();
  return f.EditTool == MoveSelection && f.MoveBox != nullptr && QApplication::activePopupWidget() == nullptr &&
         QApplication::activeModalWidget() == nullptr;
}

bool TScenario::CheckScreen(const std::string& step, bool fresh) {
  if (!Options.CheckScreen || CheckingScreen || !MainForm) return true;
  TImgBrevanFrame* frame = MainForm->ActiveFrame();
  if (frame == nullptr || frame->GetDatabase() == nullptr || frame->GetDocumentReady() != 1) return true;
  // A popup or a dialog over the canvas is the window system's picture, not the frame's.
  if (!CheckingUnderModal &&
      (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr))
    return true;
  QWidget& canvas = Canvas();
  // A canvas reaching past the window that holds it (a tiled board window larger
  // than the area left to it) shows only a part: the picture is compared whole.
  QRect shownPart = canvas.rect();
  for (const QWidget* w = &canvas; w->parentWidget() != nullptr && !w->isWindow(); w = w->parentWidget())
    shownPart = shownPart.translated(w->pos()) & w->parentWidget()->rect();
  if (shownPart.size() != canvas.size()) return true;
  CheckingScreen = true;
  ++ScreenSteps;
  ++ScenarioScreenSteps;
  bool right = true;
  // A timer of the program's own (the double-click wait's list of picked
  // objects) can fire while the check lets events run: the pictures taken
  // before and after it belong to two states, so the check is taken again on
  // the state the dialog left, which is what the user then sees.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::size_t dialogsBefore = SeenDialogs.size();
    const bool last = attempt == 2;
    // What the frame drew is on screen: its front image, with every drawing call finished.
    const platform::testing::ScreenDifference shown = platform::testing::CheckShownBecomes(
        canvas, [&] { return static_cast<platform::QtCanvas&>(frame->WindowCanvas()).Image().copy(); }, {},
        step + " drawn");
    platform::testing::ScreenDifference again;
    const bool block = fresh && Options.CheckBlockMove && BlockFollowingThePointer();
    if (!block) BlockPath = QRect();
    const bool compareFresh = fresh && (CheckingUnderModal || BetweenCommands() || WaitingOnTheCrossHair() || block);
    if (compareFresh) {
      // The cross-hair is drawn over the picture between commands; the fresh redraw has none.
      const QPoint at(frame->Cursor->GetX(), frame->Cursor->GetY());
      std::vector<QRect> excluded = platform::testing::CrossHairBands(at, canvas.size());
      excluded.push_back(QRect(at - QPoint(16, 16), QSize(33, 33)));
      QImage windowBefore, backBefore;
      if (block) {
        // The move draws over the board (the block lifted and where it goes,
        // the rubber flying lines of its nets to every partner, the nets' lines
        // hidden meanwhile): the fresh redraw draws the board alone, so the two
        // are compared about it, where the move draws nothing but the block and
        // the cross-hair, and where a cross-hair left behind shows.
        const auto pixels = [this](const TRect& box) {
          return QRect(ToWidget({box.Left, box.Top}), ToWidget({box.Right, box.Bottom}))
              .normalized()
              .adjusted(-8, -8, 8, 8);
        };
        QRect now = pixels(frame->MoveBox->GetDrawBox());
        if (TRect held{0, 0, 0, 0}; frame->GetSelectDatabase()->GetBoundRect(held, nullptr, nullptr, nullptr, nullptr))
          now = now.united(pixels(held));
        // Where it was lifted: the pointer has gone from the press to here since.
        if (BlockPath.isEmpty()) BlockPath = now.translated(PressPixel - LastPixel);
        excluded.push_back(BlockPath.united(now));
        if (TRect board{0, 0, 0, 0}; frame->GetDatabase()->GetContentBox(board)) excluded.push_back(pixels(board));
        windowBefore = static_cast<platform::QtCanvas&>(frame->WindowCanvas()).Image().copy();
        backBefore = static_cast<platform::QtCanvas&>(frame->BackCanvas()).Image().copy();
      }
      QAction* refresh = FindItem("View", "Refresh");
      again = platform::testing::CheckShownEqualsFresh(
          canvas, [&] { if (refresh != nullptr && refresh->isEnabled()) refresh->trigger(); }, excluded,
          step + " fresh");
      if (block) {
        // The move goes on over the pictures it drew.
        static_cast<platform::QtCanvas&>(frame->WindowCanvas()).Image() = windowBefore;
        static_cast<platform::QtCanvas&>(frame->BackCanvas()).Image() = backBefore;
        canvas.update();
        platform::testing::FlushPaints();
      }
    }
    if (!last && SeenDialogs.size() != dialogsBefore) continue;
    if (!shown.Equal()) {
      right = false;
      ADD_FAILURE() << "after the step \"" << step << "\", the canvas on screen is not what the frame drew: "
                    << shown.Text();
    }
    if (compareFresh && !again.Equal()) {
      right = false;
      ++ScenarioStaleScreens;
      ADD_FAILURE() << "after the step \"" << step << "\", the canvas on screen differs from View > Refresh: "
                    << again.Text();
    }
    break;
  }
  CheckingScreen = false;
  return right;
}

bool TScenario::CheckPendingRouteScreen(const std::string& step) {
  TImgBrevanFrame& frame = Frame();
  if (!IsRouteTool(frame.PlaceTool) || frame.FirstPointTaken != 1) {
    ADD_FAILURE() << "after the step \"" << step << "\", no route is under way";
    return false;
  }
  auto& window = static_cast<platform::QtCanvas&>(frame.WindowCanvas());
  const QImage shown = window.Image().copy();
  CheckingScreen = true;
  if (QAction* refresh = FindItem("View", "Refresh"); refresh != nullptr && refresh->isEnabled()) refresh->trigger();
  ProcessEvents();
  // The pointer moves where it stands: onto a pixel the move's snap (toward
  // the origin, on the snap grid) takes back to the point the route follows.
  const TPoint target = frame.CursorPoint;
  const TPoint origin = Board().GetOrigin();
  const TPCBBoardOption& option = Board().GetBoardOption();
  const auto snapsThere = [&](QPoint p) {
    const TPoint b = ToBoard(p);
    const auto axis = [](std::int64_t v, std::int64_t o, std::int64_t step, std::int64_t want) {
      return step <= 0 ? v == want : o + step * ((v - o) / step) == want;
    };
    return axis(b.X, origin.X, option.GetSnapX(), target.X) && axis(b.Y, origin.Y, option.GetSnapY(), target.Y);
  };
  const QPoint standing = LastPixel;
  const QPoint near = ToWidget(target);
  LastPixel = near;
  for (int r = 0; r <= 3 && !snapsThere(LastPixel); ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (!snapsThere(LastPixel) && snapsThere(near + QPoint(dx, dy))) LastPixel = near + QPoint(dx, dy);
  SendMouse(QEvent::MouseMove, LastPixel, Qt::NoButton, Held, Qt::NoModifier);
  ProcessEvents();
  // The route follows a point the grid does not hold (the snap to an electrical
  // point: a corner beside the pads' row ends on the row), and the pixel nearest
  // it snapped elsewhere (onto the route's segment before it): the move goes on
  // to the pixel the pointer stood on, whose snap took the route there.
  if (frame.CursorPoint != target && standing != LastPixel) {
    LastPixel = standing;
    SendMouse(QEvent::MouseMove, LastPixel, Qt::NoButton, Held, Qt::NoModifier);
    ProcessEvents();
  }
  CheckingScreen = false;
  const platform::testing::ScreenDifference d = platform::testing::ComparePictures(shown, window.Image());
  if (d.Equal()) return true;
  ADD_FAILURE() << "after the step \"" << step
                << "\", the canvas differs from View > Refresh and the pointer's next move: " << d.Text();
  return false;
}

bool TScenario::CheckWarpedPointerScreen(const std::string& step) {
  if (PointerWarps.Moves().empty()) {
    ADD_FAILURE() << "after the step \"" << step << "\", the pointer was not put anywhere";
    return false;
  }
  const platform::CanvasPoint desktop = PointerWarps.Pos();
  PointerWarps.Clear();
  LastPixel = Canvas().mapFromGlobal(QPoint(desktop.X, desktop.Y));
  return CheckStillPointerScreen(step);
}

bool TScenario::CheckStillPointerScreen(const std::string& step) {
  auto& window = static_cast<platform::QtCanvas&>(Frame().WindowCanvas());
  const QImage shown = window.Image().copy();
  CheckingScreen = true;
  SendMouse(QEvent::MouseMove, LastPixel, Qt::NoButton, Held, Qt::NoModifier);
  ProcessEvents();
  CheckingScreen = false;
  const platform::testing::ScreenDifference d = platform::testing::ComparePictures(shown, window.Image());
  if (d.Equal()) return true;
  ADD_FAILURE() << "after the step \"" << step << "\", the canvas differs from what the pointer's move of no length at "
                << PixelText(LastPixel) << " draws: " << d.Text();
  return false;
}

bool TScenario::CheckScreenUnder(const std::string& step) {
  CheckingUnderModal = true;
  const bool right = CheckScreen(step);
  CheckingUnderModal = false;
  return right;
}

bool TScenario::Screenshot(const std::string& path) const {
  ProcessEvents();
  return MainForm->grab().save(QString::fromStdString(path), "PNG");
}

void TScenario::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

bool TScenario::WaitForRepour(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  ProcessEvents();
  while (Frame().RepourBusy()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    QTest::qWait(5);
  }
  ProcessEvents();
  CheckScreen("re-pour taken over");
  return true;
}

}  // namespace board::testing
