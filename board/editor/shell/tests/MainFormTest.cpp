// The main window through its own operations, offscreen: document windows and
// their numbering, the active document, the close questions answered by the
// scripted message box, tiling, full screen, the status bar and auto-save.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QMdiArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "board/editor/connectivity/ConnSystem.h"
#include "board/editor/dialogs/DraxelDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/shell/DocumentFiles.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/document/Filesystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/CursorService.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

using platform::MsgResult;

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    static const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    Previous = previous;
    Folder = std::make_unique<testing::TTempFolder>();
    // The built libraries (the saver among them) stand in the program folder's System/.
    std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                              Folder->Path / "System");
    std::filesystem::create_directories(Folder->Path / "boards");
    platform::SetProgramFolder(Folder->Path.string());
    Form = std::make_unique<TMainForm>(QStringList{}, false);
    Form->show();
  }
  void TearDown() override {
    Form.reset();
    platform::SetProgramFolder("");
  }
  std::string Boards() const { return (Folder->Path / "boards").string() + "/"; }
  std::vector<std::string> Tabs() const {
    std::vector<std::string> tabs;
    for (int i = 0; i < Form->GetTabStrip()->count(); ++i) tabs.push_back(Form->GetTabStrip()->tabText(i).toStdString());
    return tabs;
  }
  std::vector<std::string> Asked() const {
    std::vector<std::string> texts;
    for (const auto& request : Boxes.Asked()) texts.push_back(request.Text);
    return texts;
  }

  std::unique_ptr<testing::TTempFolder> Folder;
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler BoxScope{&Boxes};
  platform::ScriptedFileDialog Files;
  platform::ScopedFileDialogHandler FileScope{&Files};
  std::unique_ptr<TMainForm> Form;

 private:
  // The offscreen platform's notes on size hints, keyboard grabs and raising a
// popup say nothing about the window.
  static inline QtMessageHandler Previous = nullptr;
  static void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("propagateSizeHints")) ||
        message.startsWith(QStringLiteral("This plugin does not support")))
      return;
    if (Previous) Previous(type, context, message);
  }
};

TEST_F(MainFormTest, NewBoardsAreNumberedAndTheLastIsActive) {
  EXPECT_EQ(Form->windowTitle(), "Brevan2.0");
  EXPECT_EQ(Form->objectName(), "TMainForm");
  EXPECT_EQ(Form->FindActiveDocument(), -1);
  Form->NewClick();
  Form->NewClick();
  ASSERT_EQ(Form->DocumentCount(), 2);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Brevan1", "Brevan2"}));
  EXPECT_EQ(Form->GetTabStrip()->currentIndex(), 1);
  EXPECT_EQ(Form->FindActiveDocument(), 1);
  for (std::int32_t i = 0; i < 2; ++i) {
    TBrevanImgForm* window = Form->Document(i);
    EXPECT_EQ(window->GetPosition(), i);
    EXPECT_EQ(window->GetCaption(), "");
    EXPECT_EQ(window->Frame().GetDatabase()->GetDocumentName(), "Brevan" + std::to_string(i + 1) + ".Brevan");
    EXPECT_EQ(window->Frame().GetDatabase()->GetDocumentFolder(), "");
  }
  EXPECT_EQ(Form->windowTitle(), "Brevan2.0");
  EXPECT_EQ(Form->CreateDocumentWindow(3), nullptr);
  EXPECT_EQ(Form->DocumentCount(), 2);
  // Picking a tab makes its board the active one.
  Form->GetTabStrip()->setCurrentIndex(0);
  EXPECT_EQ(Form->FindActiveDocument(), 0);
}

TEST_F(MainFormTest, ClosingTheMiddleOfThreeMovesTheThirdDown) {
  for (int i = 0; i < 3; ++i) Form->NewClick();
  TBrevanImgForm* third = Form->Document(2);
  Boxes.Push(MsgResult::No);
  ASSERT_TRUE(Form->Document(1)->close());
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Do you want to save Brevan2.Brevan"}));
  ASSERT_EQ(Form->DocumentCount(), 2);
  EXPECT_EQ(Form->Document(1), third);
  EXPECT_EQ(third->GetPosition(), 1);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Brevan1", "Brevan3"}));
  EXPECT_EQ(Form->GetTabStrip()->currentIndex(), 0);
  EXPECT_EQ(Form->FindActiveDocument(), 0);
  EXPECT_TRUE(Form->Document(0)->isMaximized());
}

// The canvas hands its mouse events to the frame: the cursor follows the pointer
// to the board point under it, within one snap step.
TEST_F(MainFormTest, CanvasMovesReachTheFrame) {
  Form->NewClick();
  TBrevanImgForm* form = Form->Document(0);
  ASSERT_NE(form, nullptr);
  TBoardCanvas& canvas = form->Canvas();
  canvas.resize(400, 300);
  TImgBrevanFrame& frame = form->Frame();
  const TPCBBoardOption& options = frame.GetDatabase()->GetBoardOption();
  for (const QPoint at : {QPoint(50, 60), QPoint(300, 200)}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &move);
    const TPoint expected = frame.ScreenToBoard(at.x(), at.y());
    EXPECT_LE(std::abs(std::int64_t{frame.CursorPoint.X} - expected.X), std::int64_t{options.GetSnapX()}) << at.x();
    EXPECT_LE(std::abs(std::int64_t{frame.CursorPoint.Y} - expected.Y), std::int64_t{options.GetSnapY()}) << at.y();
  }
}

// The canvas's own mouse events, as the window system delivers them.
class CanvasEvents {
 public:
  explicit CanvasEvents(TBoardCanvas& canvas) : Canvas(canvas) {}
  void Move(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Move(at);
    Send(QEvent::MouseButtonPress, at, button, button);
    Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
  }
  // A double click: a click, then the second press comes as the double-click event.
  void DoubleClick(QPoint at) {
    Click(at);
    Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }

 private:
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), Canvas.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&Canvas, &event);
  }
  TBoardCanvas& Canvas;
};

// The popup open now, closed by clicking its item of that name (which runs it).
void ClickPopupItem(QMenu* popup, const char* item) {
  ASSERT_NE(popup, nullptr);
  QAction* action = popup->findChild<QAction*>(item);
  ASSERT_NE(action, nullptr) << item;
  ASSERT_TRUE(action->isVisible() && action->isEnabled()) << item;
  QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(action).center());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << item;
}

// Board OutLine Cut through the window: a first point, legs at the clicks, the
// last point closed by a double click.
void DrawOutlineCut(TMainForm& form, CanvasEvents& mouse, std::initializer_list<QPoint> corners) {
  QAction* tool = form.findChild<QAction*>("BoardOutLineCut1");
  ASSERT_NE(tool, nullptr);
  tool->trigger();
  const QPoint* last = std::data(corners) + corners.size() - 1;
  for (const QPoint& at : corners) {
    if (&at == last) mouse.DoubleClick(at);
    else mouse.Click(at);
  }
}

TEST_F(MainFormTest, RightClickOpensThePopupOfTheStateAtThePointer) {
  Form->NewClick();
  TBrevanImgForm* form = Form->Document(0);
  ASSERT_NE(form, nullptr);
  TBoardCanvas& canvas = form->Canvas();
  TImgBrevanFrame& frame = form->Frame();
  CanvasEvents mouse(canvas);

  // Nothing selected: the selection popup, at the pointer; its item runs.
  const QPoint at(40, 30);
  mouse.Click(at, Qt::RightButton);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), "SelFilterMenu");
  EXPECT_EQ(popup->geometry().topLeft(), canvas.mapToGlobal(at));
  ClickPopupItem(popup, "SelectComponents1");
  EXPECT_EQ(frame.GetDatabase()->GetFilter().GetComponentEn(), 1);
  EXPECT_EQ(frame.GetDatabase()->GetFilter().GetNetEn(), 0);

  // With the board selected: the object popup, whose Delete takes the cut away.
  DrawOutlineCut(*Form, mouse, {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)});
  // A right click ends the tool; the selection popup it leaves attached opens.
  mouse.Click(QPoint(300, 300), Qt::RightButton);
  ASSERT_EQ(frame.PlaceTool, 0);
  if (QWidget* open = QApplication::activePopupWidget()) open->close();
  TBoardSystem& board = frame.GetDatabase()->GetBoardSystem();
  ASSERT_EQ(board.GetOutLineCutCount(), 1);
  frame.GetDatabase()->GetFilter().SelectAnything();
  QAction* selectAll = Form->findChild<QAction*>("SelectAll2");
  ASSERT_NE(selectAll, nullptr);
  selectAll->trigger();
  ASSERT_GE(frame.GetSelectDatabase()->GetObjectCount(), 1);
  mouse.Click(QPoint(300, 300), Qt::RightButton);
  popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), "Fig2OprateMenu");
  ClickPopupItem(popup, "Delete1");
  EXPECT_EQ(board.GetOutLineCutCount(), 0);
}

// The second press of a double click reaches the tool as one: the outline closes.
TEST_F(MainFormTest, DoubleClickOnTheCanvasClosesAnOutline) {
  Form->NewClick();
  TImgBrevanFrame& frame = Form->Document(0)->Frame();
  CanvasEvents mouse(Form->Document(0)->Canvas());
  DrawOutlineCut(*Form, mouse, {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)});
  const TBoardSystem& board = frame.GetDatabase()->GetBoardSystem();
  ASSERT_EQ(board.GetOutLineCutCount(), 1);
  // Two legs drawn and the closing one.
  EXPECT_EQ(board.GetOutLineCut(0)->GetLineCount(), 3);
  EXPECT_EQ(frame.FirstPointTaken, 0);
}

// Undo and Redo are enabled exactly when the active board's log can take a step.
TEST_F(MainFormTest, UndoAndRedoFollowTheActiveBoardsLog) {
  QAction* undo = Form->findChild<QAction*>("Undo1");
  QAction* redo = Form->findChild<QAction*>("Redo1");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  auto states = [&] { return std::make_pair(undo->isEnabled(), redo->isEnabled()); };
  using States = std::pair<bool, bool>;
  EXPECT_EQ(states(), States(false, false)) << "no board";
  Form->NewClick();
  EXPECT_EQ(states(), States(false, false)) << "new board";
  TImgBrevanFrame& frame = Form->Document(0)->Frame();
  CanvasEvents mouse(Form->Document(0)->Canvas());
  DrawOutlineCut(*Form, mouse, {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)});
  mouse.Click(QPoint(300, 300), Qt::RightButton);
  ASSERT_EQ(frame.PlaceTool, 0);
  const TBoardSystem& board = frame.GetDatabase()->GetBoardSystem();
  ASSERT_EQ(board.GetOutLineCutCount(), 1);
  EXPECT_EQ(states(), States(true, false)) << "after the edit";
  undo->trigger();
  EXPECT_EQ(board.GetOutLineCutCount(), 0);
  EXPECT_EQ(states(), States(false, true)) << "after undo";
  redo->trigger();
  EXPECT_EQ(board.GetOutLineCutCount(), 1);
  EXPECT_EQ(states(), States(true, false)) << "after redo";
  // Another board shows its own log, and the first its own again.
  Form->NewClick();
  EXPECT_EQ(states(), States(false, false)) << "second board";
  Form->GetTabStrip()->setCurrentIndex(0);
  EXPECT_EQ(states(), States(true, false)) << "first board again";
  // Closing every board leaves nothing to undo.
  Boxes.Push(MsgResult::No);
  Boxes.Push(MsgResult::No);
  Form->Document(1)->close();
  Form->Document(0)->close();
  ASSERT_EQ(Form->DocumentCount(), 0);
  EXPECT_EQ(states(), States(false, false)) << "no board left";
}

TEST_F(MainFormTest, ClosingTheOnlyBoardLeavesNothingActive) {
  Form->NewClick();
  Boxes.Push(MsgResult::Cancel);
  Form->CloseClick();
  EXPECT_EQ(Form->DocumentCount(), 1) << "Cancel keeps the window";
  Boxes.Push(MsgResult::No);
  Form->CloseClick();
  EXPECT_EQ(Form->DocumentCount(), 0);
  EXPECT_EQ(Form->GetTabStrip()->count(), 0);
  EXPECT_EQ(Form->FindActiveDocument(), -1);
  // Commands without a board do nothing.
  Form->CloseClick();
  Form->FullScreenClick();
  Form->ZoomInClick();
  Form->MouseWheelZoom(120);
  EXPECT_FALSE(Form->SaveActiveDocument(1, false));
  EXPECT_EQ(Form->GetFullScreen(), 0);
  EXPECT_EQ(Boxes.Asked().size(), 2u);
}

// Yes to the save question closes the board only once its file is written.
TEST_F(MainFormTest, YesClosesOnlyAfterTheBoardWasWritten) {
  std::ofstream(Boards() + "taken.Brevan") << "old";
  struct Case {
    const char* Name;
    std::optional<platform::SaveFileAnswer> Choice;
    std::vector<MsgResult> Answers;  // after the Yes to "Do you want to save"
    bool Closes;
  };
  const Case cases[] = {
      {"the save dialog cancelled", std::nullopt, {}, false},
      {"the overwrite refused", platform::SaveFileAnswer{Boards() + "taken", 1}, {MsgResult::No}, false},
      {"the write failed: no such folder", platform::SaveFileAnswer{Boards() + "none/x", 1}, {}, false},
      {"an entry the dialog does not have", platform::SaveFileAnswer{Boards() + "x", 7}, {}, false},
      {"written as a Protel 99 SE file", platform::SaveFileAnswer{Boards() + "x", 4}, {}, true},
      {"written", platform::SaveFileAnswer{Boards() + "fresh", 1}, {}, true},
  };
  for (const Case& c : cases) {
    Form->NewClick();
    const std::int32_t count = Form->DocumentCount();
    Boxes.Push(MsgResult::Yes);
    for (MsgResult answer : c.Answers) Boxes.Push(answer);
    Files.PushSave(c.Choice);
    Form->CloseClick();
    EXPECT_EQ(Form->DocumentCount(), c.Closes ? count - 1 : count) << c.Name;
    EXPECT_EQ(Boxes.Pending(), 0u) << c.Name;
  }
  std::ifstream kept(Boards() + "taken.Brevan");
  std::string old;
  kept >> old;
  EXPECT_EQ(old, "old") << "a refused overwrite leaves the file";
  EXPECT_TRUE(std::filesystem::exists(Boards() + "fresh.Brevan"));
  EXPECT_FALSE(std::filesystem::exists(Boards() + "none"));
}

TEST_F(MainFormTest, ClosingATabThatIsNotActiveSavesThatBoard) {
  Form->NewClick();
  Form->NewClick();
  ASSERT_EQ(Form->FindActiveDocument(), 1);
  TBrevanImgForm* second = Form->Document(1);
  Boxes.Push(MsgResult::Yes);
  Files.PushSave(platform::SaveFileAnswer{Boards() + "first", 1});
  ASSERT_TRUE(Form->Document(0)->close());
  ASSERT_EQ(Files.SaveAsked().size(), 1u);
  EXPECT_EQ(Files.SaveAsked()[0].FileName, "Brevan1") << "the dialog proposes the closing board's name";
  EXPECT_EQ(Files.SaveAsked()[0].FilterIndex, 1);
  ASSERT_EQ(Form->DocumentCount(), 1);
  EXPECT_EQ(Form->Document(0), second);
  EXPECT_EQ(second->Frame().GetDatabase()->GetDocumentName(), "Brevan2.Brevan") << "the active board was not saved";
  EXPECT_TRUE(std::filesystem::exists(Boards() + "first.Brevan"));
}

// The shutdown asks about every board before it closes any: a Cancel keeps
// them all, the one answered No too.
TEST_F(MainFormTest, ShutdownCancelledKeepsEveryBoard) {
  for (int i = 0; i < 3; ++i) Form->NewClick();
  Boxes.Push(MsgResult::No);      // the third, asked first
  Boxes.Push(MsgResult::Cancel);  // the second
  EXPECT_FALSE(Form->close());
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Asked(),
            (std::vector<std::string>{"Do you want to save Brevan3.Brevan", "Do you want to save Brevan2.Brevan"}));
  EXPECT_EQ(Form->DocumentCount(), 3);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Brevan1", "Brevan2", "Brevan3"}));
  Boxes.Clear();
  for (int i = 0; i < 3; ++i) Boxes.Push(MsgResult::No);
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(Asked().size(), 3u) << "each board asked once";
  EXPECT_EQ(Form->DocumentCount(), 0);
}

TEST_F(MainFormTest, TilingPlacesTheWindowsAndRemembersTheOrigin) {
  Form->Arrange(TArrangeKind::Tile);  // nothing to arrange
  for (int i = 0; i < 3; ++i) Form->NewClick();
  Form->Arrange(TArrangeKind::Tile);
  const TArrangeArea area{Form->width(), Form->height(), Form->DockPanelWidth(), Form->GetArrangeOriginTop(),
                          Form->GetArrangeOriginLeft()};
  const QSize room = Form->GetDocumentArea()->viewport()->size();
  const std::vector<TWindowPlace> places =
      FitIntoArea(ArrangeWindows(TArrangeKind::Tile, 3, area), room.width(), room.height());
  ASSERT_EQ(places.size(), 3u);
  EXPECT_GT(area.DockWidth, 0);
  for (std::int32_t i = 0; i < 3; ++i) {
    const QRect got = Form->Document(i)->geometry();
    EXPECT_EQ((TWindowPlace{got.x(), got.y(), got.width(), got.height()}), places[static_cast<std::size_t>(i)]) << i;
  }
  // The Arrange commands keep the origin the tiling left.
  Form->Arrange(TArrangeKind::ArrangeVertically);
  const QRect second = Form->Document(1)->geometry();
  EXPECT_EQ(second.x(), std::clamp(area.OriginLeft, 0, room.width() - second.width()));
  EXPECT_EQ(second.width(), Form->width() - Form->DockPanelWidth() - 50);
}

TEST_F(MainFormTest, FullScreenAndBackRestoresWindowPanesAndToolbars) {
  Form->FullScreenClick();
  EXPECT_EQ(Form->GetFullScreen(), 0) << "needs a board";
  Form->NewClick();
  Form->GetBoardPane()->hide();
  Form->setGeometry(40, 50, 900, 640);
  const QRect before = Form->geometry();
  Form->FullScreenClick();
  EXPECT_EQ(Form->GetFullScreen(), 1);
  EXPECT_FALSE(Form->GetInitToolbar()->isVisibleTo(Form.get()));
  EXPECT_FALSE(Form->GetDrawToolbar()->isVisibleTo(Form.get()));
  EXPECT_TRUE(Form->GetLayoutToolbar()->isVisibleTo(Form.get()));
  EXPECT_FALSE(Form->GetLibraryPane()->isVisibleTo(Form.get()));
  EXPECT_EQ(Form->GetMainFormStatus().FormWidth, 900);
  EXPECT_EQ(Form->GetMainFormStatus().PcbVisible, 0);
  Form->FullScreenClick();
  EXPECT_EQ(Form->GetFullScreen(), 0);
  EXPECT_EQ(Form->geometry(), before);
  EXPECT_TRUE(Form->GetInitToolbar()->isVisibleTo(Form.get()));
  EXPECT_TRUE(Form->GetDrawToolbar()->isVisibleTo(Form.get()));
  EXPECT_TRUE(Form->GetLibraryPane()->isVisibleTo(Form.get()));
  EXPECT_TRUE(Form->GetMessagePane()->isVisibleTo(Form.get()));
  EXPECT_FALSE(Form->GetBoardPane()->isVisibleTo(Form.get())) << "a pane hidden before stays hidden";
}

TEST_F(MainFormTest, StatusBarShowsTheCursorOfTheBoard) {
  Form->NewClick();
  TBrevanImgForm* window = Form->Document(0);
  TPCBBoardOption& options = window->Frame().GetDatabase()->GetBoardOption();
  options.SetUnit(1);
  options.SetSnapX(100000);
  options.SetSnapY(100000);
  window->Frame().CursorFromOrigin = {123456, 0};
  window->UpdateStatusBar();
  EXPECT_EQ(Form->GetStatusPanel(0)->text(), "X: 10mil Y: 0mil");
  EXPECT_EQ(Form->GetStatusPanel(1)->text(), " Grids: X:  10mil  Y:  10mil");
  EXPECT_EQ(Form->GetStatusPanel(2)->text(), "");
  // Panel 3 is laid out with the others; the frame writes its selection text into
  // it and adds no panel of its own.
  QLabel* hover = Form->GetStatusPanel(3);
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(hover->objectName(), "StatusPanel3");
  hover->setText("stale");
  window->Frame().UpdateHoverText();
  EXPECT_EQ(hover->text(), "");
  const auto labels = Form->statusBar()->findChildren<QLabel*>();
  EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                          [](const QLabel* l) { return l->objectName().startsWith("StatusPanel"); }),
            kStatusPanelCount);
  Form->StatusBarClick();
  EXPECT_FALSE(Form->statusBar()->isVisibleTo(Form.get()));
  Form->StatusBarClick();
  EXPECT_TRUE(Form->statusBar()->isVisibleTo(Form.get()));
}

// A copy of the sample board that the build writes, under `name` in the boards folder.
// A Protel text board by hand: a top part with its pads on the top layer, a
// bottom part with its pads on the bottom layer, and three pours on the bottom
// layer: an outer one, an inner one inside it, and a figure eight crossing
// itself at (1400 mil, 300 mil), whose right loop is the larger.
constexpr const char* kProtelBoard =
    "|RECORD=Board|VERSION=5.00|VX0=0|VY0=0|VX1=2000mil|VY1=0|VX2=2000mil|VY2=1000mil|VX3=0|VY3=1000mil\r\n"
    "|RECORD=Net|ID=0|NAME=GND\r\n"
    "|RECORD=Net|ID=1|NAME=VCC\r\n"
    "|RECORD=Component|ID=0|X=200mil|Y=300mil|LAYER=TOP|PATTERN=R0805|ROTATION=0\r\n"
    "|RECORD=Component|ID=1|X=600mil|Y=300mil|LAYER=BOTTOM|PATTERN=C0603|ROTATION=0\r\n"
    "|RECORD=Pad|COMPONENT=0|NET=0|NAME=1|X=160mil|Y=300mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
    "|RECORD=Pad|COMPONENT=0|NET=1|NAME=2|X=240mil|Y=300mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
    "|RECORD=Pad|COMPONENT=1|NET=0|NAME=1|X=570mil|Y=300mil|XSIZE=30mil|YSIZE=30mil|LAYER=BOTTOM\r\n"
    "|RECORD=Pad|COMPONENT=1|NET=1|NAME=2|X=630mil|Y=300mil|XSIZE=30mil|YSIZE=30mil|LAYER=BOTTOM\r\n"
    "|RECORD=Polygon|ID=0|LAYER=BOTTOM|NET=0|TRACKWIDTH=10mil|GRIDSIZE=10mil|POUROVER=TRUE|VX0=100mil|VY0=500mil"
    "|VX1=1000mil|VY1=500mil|VX2=1000mil|VY2=950mil|VX3=100mil|VY3=950mil\r\n"
    "|RECORD=Polygon|ID=1|LAYER=BOTTOM|NET=1|TRACKWIDTH=10mil|GRIDSIZE=10mil|POUROVER=TRUE|VX0=300mil|VY0=600mil"
    "|VX1=500mil|VY1=600mil|VX2=500mil|VY2=800mil|VX3=300mil|VY3=800mil\r\n"
    "|RECORD=Polygon|ID=2|LAYER=BOTTOM|NET=0|TRACKWIDTH=10mil|GRIDSIZE=10mil|POUROVER=TRUE|VX0=1200mil|VY0=100mil"
    "|VX1=1800mil|VY1=700mil|VX2=1800mil|VY2=100mil|VX3=1200mil|VY3=400mil\r\n";

// The hand-written PADS board of the reader's tests: two parts, two signals and
// pours.
const std::string kPadsBoard = std::string(SUITE_SOURCE_DIR) + "/fuzz/corpus/pads_import/whole_board";

std::string CopySample(const std::string& folder, const std::string& name) {
  std::filesystem::copy_file(std::filesystem::path(SUITE_PROGRAM_DIR) / "Files" / "Sample.Brevan", folder + name,
                             std::filesystem::copy_options::overwrite_existing);
  return folder + name;
}

TEST_F(MainFormTest, FirstArgumentOpensAnExistingNativeProtelOrPadsBoard) {
  const std::string board = CopySample(Boards(), "Sample.Brevan");
  std::ofstream(Boards() + "x.dxf") << "0\nSECTION\n";
  std::ofstream(Boards() + "board.ASC") << std::string("\0", 1);
  std::ofstream(Boards() + "t.Pcb") << kProtelBoard;
  std::ofstream(Boards() + "empty.Pcb") << "";
  std::ofstream(Boards() + "notes.Brevan") << "R1 10k\n";
  std::filesystem::copy_file(kPadsBoard, Boards() + "whole.ASC");
  // The sample cut short: a native file the reader refuses.
  std::filesystem::copy_file(board, Boards() + "cut.Brevan");
  std::filesystem::resize_file(Boards() + "cut.Brevan", std::filesystem::file_size(board) / 2);
  const struct {
    const char* Name;
    QStringList Arguments;
    std::vector<std::string> Tabs;
  } cases[] = {
      {"a native board", {QString::fromStdString(board), "ignored"}, {"Sample"}},
      {"a native file it cannot read", {QString::fromStdString(Boards() + "cut.Brevan")}, {}},
      {"a drawing", {QString::fromStdString(Boards() + "x.dxf")}, {}},
      {"a PADS file it cannot read", {QString::fromStdString(Boards() + "board.ASC")}, {}},
      {"a PADS file", {QString::fromStdString(Boards() + "whole.ASC")}, {"whole"}},
      {"a Protel text", {QString::fromStdString(Boards() + "t.Pcb")}, {"t"}},
      {"an empty file", {QString::fromStdString(Boards() + "empty.Pcb")}, {}},
      {"a text file named as a native board", {QString::fromStdString(Boards() + "notes.Brevan")}, {}},
      {"a missing file", {QString::fromStdString(Boards() + "none.Brevan")}, {}},
      {"an empty argument", {QString()}, {}},
      {"no argument", {}, {}},
  };
  for (const auto& c : cases) {
    Form = std::make_unique<TMainForm>(c.Arguments, false);
    EXPECT_EQ(Form->DocumentCount(), 0) << c.Name << ": nothing before the window shows";
    Form->show();
    EXPECT_EQ(Tabs(), c.Tabs) << c.Name;
    EXPECT_EQ(Form->windowTitle(), "Brevan2.0") << c.Name;
    if (Form->DocumentCount() == 1 && c.Tabs.front() == "Sample") {
      const TBrevanDatabase& db = *Form->Document(0)->Frame().GetDatabase();
      EXPECT_EQ(db.GetDocumentFolder(), Boards()) << c.Name;
      EXPECT_EQ(db.GetDocumentName(), "Sample.Brevan") << c.Name;
      // The 24 parts and the holder of free pads.
      EXPECT_EQ(db.GetComponentSystem().AllComponents()->GetComponentCount(), 25) << c.Name;
      EXPECT_EQ(Form->Document(0)->GetCaption(), "") << c.Name;
    }
  }
  // Each refused file said why, once, by its name.
  const std::vector<std::string> asked = Asked();
  for (const std::string& refused :
       {std::string(kBoardFormatError) + Boards() + "cut.Brevan",
        "The file " + Boards() + "empty.Pcb was not opened: it is empty, so it holds no board.",
        "The file " + Boards() + "notes.Brevan was not opened: it is plain text, not a Brevan board."})
    EXPECT_EQ(std::count(asked.begin(), asked.end(), refused), 1) << refused;
}

// A board given on the command line opens as File > Open opens it, with the
// fix-ups of opening: the out-of-date plane marks of its flying lines are taken
// from its poured copper, and the whole board is the one File > Open gives.
TEST_F(MainFormTest, TheFirstArgumentOpensABoardAsFileOpenDoes) {
  TBrevanDatabase made;
  const std::vector<TPoint> at = testing::AddStalePlaneMarks(made);
  TPureBrevanDatabase snapshot;
  CopyDatabaseToSnapshot(&made, &snapshot);
  std::string error;
  ASSERT_TRUE(SaveBoardFile(snapshot, Boards() + "stale.Brevan", &error)) << error;

  Files.Push(Boards() + "stale.Brevan");
  Form->OpenClick();
  ASSERT_EQ(Form->DocumentCount(), 1);
  TMainForm started(QStringList{QString::fromStdString(Boards() + "stale.Brevan")}, false);
  started.show();
  ASSERT_EQ(started.DocumentCount(), 1);
  TBrevanDatabase& opened = *Form->Document(0)->Frame().GetDatabase();
  TBrevanDatabase& fromArgument = *started.Document(0)->Frame().GetDatabase();
  EXPECT_EQ(testing::GroundPlaneMarks(fromArgument, at), (std::map<std::string, int>{{"U1-U2", 1}, {"U2-U3", 0}}));
  const testing::TBoardDifferences differences = testing::CompareBoards(opened, fromArgument);
  EXPECT_TRUE(differences.Empty()) << differences.Text();
}

// A foreign board opened through File > Open gets the fix-ups of opening once,
// as its native copy does: the copper groups of its nets are built as often.
TEST_F(MainFormTest, AForeignBoardIsFixedUpAsOftenAsItsNativeCopy) {
  const std::string name = "small.PcbDoc";
  std::ofstream(Boards() + name, std::ios::binary) << kProtelBoard;
  Boxes.Push(MsgResult::NoToAll);  // the pours are not poured
  Files.Push(Boards() + name);
  std::uint64_t before = TConnSystem::RebuildRuns();
  Form->OpenClick();
  const std::uint64_t foreign = TConnSystem::RebuildRuns() - before;
  ASSERT_EQ(Form->DocumentCount(), 1);
  const std::string copy = Boards() + "native-" + std::filesystem::path(name).stem().string();
  Files.PushSave(platform::SaveFileAnswer{copy, 1});
  ASSERT_TRUE(Form->SaveActiveDocument(1, true));
  Form->CloseClick();
  ASSERT_EQ(Form->DocumentCount(), 0);

  Files.Push(copy + ".Brevan");
  before = TConnSystem::RebuildRuns();
  Form->OpenClick();
  const std::uint64_t native = TConnSystem::RebuildRuns() - before;
  ASSERT_EQ(Form->DocumentCount(), 1);
  EXPECT_GT(native, 0u) << "a net with a pour";
  EXPECT_EQ(foreign, native);
  Form->CloseClick();
}

TEST_F(MainFormTest, OpeningAnOpenBoardAgainActivatesItsWindow) {
  CopySample(Boards(), "Sample.Brevan");
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "Sample.Brevan"));
  Form->NewClick();
  ASSERT_EQ(Form->FindActiveDocument(), 1);
  std::string upper = Boards();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(Form->OpenNativeBoard(upper, "SAMPLE.BREVAN"));
  EXPECT_EQ(Form->DocumentCount(), 2);
  EXPECT_EQ(Form->FindActiveDocument(), 0);
  EXPECT_EQ(Form->GetTabStrip()->currentIndex(), 0);
  EXPECT_EQ(Form->FindOpenDocumentExact(upper, "SAMPLE.BREVAN"), -1);
  EXPECT_EQ(Form->FindOpenDocumentExact(Boards(), "Sample.Brevan"), 0);

  Files.Push(Boards() + "Sample.Brevan");
  Files.Push(std::nullopt);
  Form->OpenClick();
  Form->OpenClick();
  EXPECT_EQ(Form->DocumentCount(), 2);
  ASSERT_EQ(Files.Asked().size(), 2u);
  EXPECT_EQ(platform::SplitFileFilter(Files.Asked()[0].Filter).size(), 7u);
}

TEST_F(MainFormTest, SavingAnOpenedBoardWritesItsOwnFile) {
  const std::string board = CopySample(Boards(), "Sample.Brevan");
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "Sample.Brevan"));
  std::filesystem::resize_file(board, 10);
  Form->SaveClick();
  EXPECT_TRUE(Boxes.Asked().empty());
  EXPECT_TRUE(Files.SaveAsked().empty());
  EXPECT_GT(std::filesystem::file_size(board), 10u) << "written in place without a question";

  // Closing it once edited asks once: Cancel keeps it and writes nothing, Yes
  // writes its own file and closes it.
  std::filesystem::resize_file(board, 10);
  Form->Document(0)->Frame().GetDatabase()->SetModified(1);
  Boxes.Push(MsgResult::Cancel);
  Form->CloseClick();
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Do you want to save Sample.Brevan"}));
  EXPECT_EQ(std::filesystem::file_size(board), 10u);
  EXPECT_EQ(Form->DocumentCount(), 1);
  Boxes.Clear();
  Boxes.Push(MsgResult::Yes);
  Form->CloseClick();
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Do you want to save Sample.Brevan"}));
  EXPECT_EQ(Form->DocumentCount(), 0);
  EXPECT_GT(std::filesystem::file_size(board), 10u);
}

TEST_F(MainFormTest, SaveAsNamesTheTabAndTheWindowAfterTheFile) {
  Form->NewClick();
  EXPECT_FALSE(Form->SaveActiveDocument(1, false)) << "a new board goes through the dialog, cancelled here";
  ASSERT_EQ(Files.SaveAsked().size(), 1u);
  const platform::SaveFileRequest asked = Files.SaveAsked()[0];
  EXPECT_EQ(asked.FileName, "Brevan1");
  EXPECT_EQ(asked.FilterIndex, 1);
  EXPECT_EQ(platform::SplitFileFilter(asked.Filter).size(), 6u);

  Files.PushSave(platform::SaveFileAnswer{Boards() + "named.txt", 1});
  EXPECT_TRUE(Form->SaveActiveDocument(1, true));
  EXPECT_TRUE(std::filesystem::exists(Boards() + "named.Brevan"));
  EXPECT_EQ(Form->GetTabStrip()->tabText(0), "named.Brevan");
  EXPECT_EQ(Form->Document(0)->GetCaption(), "Brevan---named.Brevan");
  EXPECT_EQ(Form->windowTitle(), "Brevan2.0");

  Form->SaveActiveDocument(4, true);
  ASSERT_EQ(Files.SaveAsked().size(), 3u);
  EXPECT_EQ(Files.SaveAsked()[2].FilterIndex, 4) << "Export opens on the Protel 99 SE entry";
}

TEST_F(MainFormTest, ArrowKeysMoveThePointerAtLeastOnePixel) {
  Form->NewClick();
  TBrevanImgForm& window = *Form->Document(0);
  TImgBrevanFrame& frame = window.Frame();
  TPCBBoardOption& options = frame.GetDatabase()->GetBoardOption();
  platform::RecordedCursorService pointer;
  platform::ScopedCursorService pointerScope(&pointer);
  // The pointer stands on the board cursor.
  frame.CursorPoint = {0, 0};
  const platform::CanvasPoint p = frame.WorldToDesktop(frame.CursorPoint);

  // A step far below a pixel still moves the pointer one pixel the key's way.
  options.SetSnapX(1);
  options.SetSnapY(1);
  const struct {
    std::int32_t Key;
    platform::CanvasPoint Expected;
  } small[] = {{37, {p.X - 1, p.Y}}, {38, {p.X, p.Y - 1}}, {39, {p.X + 1, p.Y}}, {40, {p.X, p.Y + 1}}};
  for (const auto& c : small) {
    ASSERT_TRUE(window.NudgeCursor(c.Key, p)) << c.Key;
    EXPECT_EQ(pointer.Pos(), c.Expected) << c.Key;
  }
  // A step of many pixels: the pointer goes to the screen place of the stepped cursor.
  options.SetSnapX(100000000);
  options.SetSnapY(100000000);
  const platform::CanvasPoint left = frame.WorldToDesktop({-100000000, 0});
  ASSERT_LT(left.X, p.X - 1);
  window.NudgeCursor(37, p);
  EXPECT_EQ(pointer.Pos(), (platform::CanvasPoint{left.X, p.Y}));

  EXPECT_FALSE(window.NudgeCursor(65, p)) << "not an arrow key";
  Form->SetActiveFrameKeyNudge(false);
  pointer.Clear();
  EXPECT_FALSE(window.NudgeCursor(37, p));
  EXPECT_TRUE(pointer.Moves().empty());
}

// The program-wide hook: an arrow key pressed on whatever has the focus nudges
// the active board's pointer and holds the key for the auto-pan; its release
// clears the key and leaves the key-moved flag set. Keys aimed at the library
// list, or pressed while a dialog holds the nudge off, leave the board alone.
TEST_F(MainFormTest, TheArrowKeyHookNudgesTheActiveBoardFromAnyControl) {
  Form->NewClick();
  TImgBrevanFrame& frame = Form->Document(0)->Frame();
  platform::RecordedCursorService pointer;
  platform::ScopedCursorService pointerScope(&pointer);
  // Each event its own object: the hook takes a repeated delivery of one event
  // (to the parents of a widget that ignored it) once.
  std::vector<std::unique_ptr<QKeyEvent>> events;
  const auto send = [&events](QWidget* to, QEvent::Type type, int key) {
    events.push_back(std::make_unique<QKeyEvent>(type, key, Qt::NoModifier));
    QApplication::sendEvent(to, events.back().get());
  };
  QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Form.get();
  send(focus, QEvent::KeyPress, Qt::Key_Left);
  EXPECT_EQ(pointer.Moves().size(), 1u);
  EXPECT_EQ(frame.HeldArrowKey, 37);
  EXPECT_EQ(frame.KeyMovedCursor, 1);
  frame.SetKeyMovedCursor(0);
  send(focus, QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_EQ(frame.HeldArrowKey, 0);
  EXPECT_EQ(frame.KeyMovedCursor, 1);

  QTreeWidget* list = Form->GetLibComListView();
  ASSERT_NE(list, nullptr);
  list->setFocus();
  send(list, QEvent::KeyPress, Qt::Key_Down);
  EXPECT_EQ(pointer.Moves().size(), 1u);
  EXPECT_EQ(frame.HeldArrowKey, 0);

  Form->SetActiveFrameKeyNudge(false);
  send(focus, QEvent::KeyPress, Qt::Key_Up);
  EXPECT_EQ(pointer.Moves().size(), 1u);
  EXPECT_EQ(frame.HeldArrowKey, 0);
}

TEST_F(MainFormTest, WheelAwayFromTheUserZoomsIn) {
  Form->NewClick();
  const TImgBrevanFrame& frame = Form->Document(0)->Frame();
  auto width = [&] { return static_cast<std::int64_t>(frame.ViewRight) - frame.ViewLeft; };
  const std::int64_t fitted = width();
  ASSERT_GT(fitted, 0);
  Form->MouseWheelZoom(120);
  EXPECT_LT(width(), fitted);
  const std::int64_t zoomed = width();
  Form->MouseWheelZoom(-120);
  EXPECT_GT(width(), zoomed);
  Form->MouseWheelZoom(0);
  EXPECT_GT(width(), zoomed * 2) << "a delta of 0 zooms out";
}

TEST_F(MainFormTest, PreferenceCommandsHoldTheKeyNudgeAndApplyOnOk) {
  Form->NewClick();
  TImgBrevanFrame& frame = Form->Document(0)->Frame();
  std::vector<int> nudgeDuringDialog;
  int result = QDialog::Rejected;
  Form->RunModal = [&](QDialog&) {
    nudgeDuringDialog.push_back(frame.GetArrowKeysEnabled());
    return result;
  };
  // The settings as the dialog's OK leaves them: applied only after OK.
  Form->GetFilesystem().GetInidata().SetAutoSaveOn(1);
  Form->GetFilesystem().GetInidata().SetAutoSaveInterval(5);
  Form->SystemPreferencesClick();
  EXPECT_NE(Form->GetAutoSaveTimer()->interval(), 300000) << "Cancel applies nothing";
  result = QDialog::Accepted;
  Form->SystemPreferencesClick();
  EXPECT_EQ(Form->GetAutoSaveTimer()->interval(), 300000);
  EXPECT_TRUE(Form->GetAutoSaveTimer()->isActive());

  // The board preferences' changed flag starts at 1 and the dialog never clears
  // it, so the Rotate caption follows the step even after Cancel.
  Form->GetFilesystem().GetPCBiniData().SetRotationStep(450000);
  result = QDialog::Rejected;
  Form->PCBPreferencesClick();
  const QList<QAction*> actions = Form->findChildren<QAction*>();
  EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->text() == "Rotate 45 Degree"; }));
  EXPECT_EQ(nudgeDuringDialog, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(frame.GetArrowKeysEnabled(), 1);
}

TEST_F(MainFormTest, AutoSaveCyclesItsBackupsOverTheActiveBoard) {
  TInidata& settings = Form->GetFilesystem().GetInidata();
  settings.SetAutoSaveOn(1);
  settings.SetAutoSaveInterval(5);
  settings.SetVersionsKept(3);
  const std::string backups = (Folder->Path / "backups").string();
  settings.SetAutoSaveFolder(backups);
  Form->ApplyAutoSaveSettings();
  EXPECT_TRUE(Form->GetAutoSaveTimer()->isActive());
  EXPECT_EQ(Form->GetAutoSaveTimer()->interval(), 300000);

  Form->AutoSaveTimerTimer();  // the folder is made; no board, nothing written
  EXPECT_TRUE(std::filesystem::is_directory(backups));
  EXPECT_EQ(Form->GetBackupNumber(), 1);
  Form->NewClick();
  const std::int32_t expected[] = {2, 3, 1, 2};
  for (std::int32_t next : expected) {
    Form->AutoSaveTimerTimer();
    EXPECT_EQ(Form->GetBackupNumber(), next);
  }
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(std::filesystem::exists(backups + "/BackUp" + std::to_string(n) + ".Brevan")) << n;
  EXPECT_FALSE(std::filesystem::exists(backups + "/BackUp4.Brevan"));
  // The backup leaves the board as it was.
  EXPECT_EQ(Form->Document(0)->Frame().GetDatabase()->GetDocumentName(), "Brevan1.Brevan");
  EXPECT_EQ(Form->Document(0)->Frame().GetDatabase()->GetDocumentFolder(), "");

  // While a pour is filled on a worker the board holds it without its copper,
  // until the window takes the fill over: the backup waits for the re-pour to
  // end and is written then.
  TImgBrevanFrame& frame = Form->Document(0)->Frame();
  const std::string next = backups + "/BackUp2.Brevan";
  std::filesystem::remove(next);
  frame.PouringId = 1;  // a re-pour under way
  Form->AutoSaveTimerTimer();
  EXPECT_FALSE(std::filesystem::exists(next));
  EXPECT_EQ(Form->GetBackupNumber(), 2);
  frame.PouringId = 0;
  QElapsedTimer clock;
  clock.start();
  while (!std::filesystem::exists(next) && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(std::filesystem::exists(next)) << "the backup was not written once the re-pour ended";
  EXPECT_EQ(Form->GetBackupNumber(), 3);

  settings.SetVersionsKept(0);
  settings.SetAutoSaveOn(0);
  Form->ApplyAutoSaveSettings();
  EXPECT_FALSE(Form->GetAutoSaveTimer()->isActive());
  std::filesystem::remove_all(backups);
  Form->AutoSaveTimerTimer();
  EXPECT_FALSE(std::filesystem::exists(backups)) << "no versions kept: nothing at all";
}

// ---- keyboard ----

std::vector<std::string> WindowKeys(const QWidget& form) {
  std::vector<std::string> keys;
  for (const QAction* action : form.findChildren<QAction*>())
    if (!action->shortcut().isEmpty()) keys.push_back(action->shortcut().toString().toStdString());
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool HasKey(const std::vector<std::string>& keys, const char* key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The letters and the editing keys reach the library filter box while it has the
// focus; the keys of the window's design stay.
TEST_F(MainFormTest, TheFilterBoxSwitchesTheLetterKeysOffWhileItHasTheFocus) {
  const char* switched[] = {"Q", "Backspace", "End", "Del", "Ctrl+C", "Ctrl+V", "Shift+V", "Ctrl+X", "Home", "L",
                            "G", "Space", "*", "A", "D", "E", "F", "J", "M", "O", "P", "R", "S", "T", "U", "V", "W"};
  const char* kept[] = {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+Y", "Ctrl+A", "PgUp", "PgDown",
                        "Alt+F5", "Tab",    "Shift+Space", "Esc", "F2", "F3"};
  QComboBox* box = Form->GetMaskComboBox();
  ASSERT_NE(box, nullptr);
  for (int round = 0; round < 2; ++round) {
    std::vector<std::string> keys = WindowKeys(*Form);
    for (const char* key : switched) EXPECT_TRUE(HasKey(keys, key)) << key;
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
    keys = WindowKeys(*Form);
    for (const char* key : switched) EXPECT_FALSE(HasKey(keys, key)) << key;
    for (const char* key : kept) EXPECT_TRUE(HasKey(keys, key)) << key;
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
  }
}

// A press on the board's canvas takes the focus from the filter box: the
// letter keys work again.
TEST_F(MainFormTest, APressOnTheCanvasGivesTheLetterKeysBack) {
  Form->NewClick();
  TImgBrevanFrame* frame = Form->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(Form->GetMaskComboBox(), &in);
  ASSERT_FALSE(HasKey(WindowKeys(*Form), "Ctrl+C"));
  frame->imgSchPCBFrameMouseDown(TImgBrevanFrame::mbLeft, 0, 10, 10);
  frame->imgSchPCBFrameMouseUp(TImgBrevanFrame::mbLeft, 0, 10, 10);
  const std::vector<std::string> keys = WindowKeys(*Form);
  for (const char* key : {"Ctrl+C", "Del", "Q", "P"}) EXPECT_TRUE(HasKey(keys, key)) << key;
}

TEST_F(MainFormTest, OneKeyPopupsOpenAtThePointerOnlyWithABoard) {
  auto press = [&](const char* item) {
    QAction* action = Form->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  };
  auto shown = [&](const char* menu) {
    QMenu* popup = Form->GetKeyPopup(menu);
    const bool visible = popup != nullptr && popup->isVisible();
    if (visible) popup->hide();
    return visible;
  };
  const std::pair<const char*, const char*> keys[] = {
      {"fileshort1", "FileMenu"},     {"editShort1", "editMenu"},       {"viewshort1", "ViewMenu"},
      {"PlaceShort1", "PlaceMenu"},   {"DesignShort", "DesignMenu"},    {"toolshort1", "ToolMenu"},
      {"ReportShort1", "ReportMenu"}, {"WindowShort1", "WindowMenu"},   {"Dimension3", "DimensionMenu"},
      {"UnRouteShort1", "UnRouteMenu"}, {"JumpShort1", "JumpMenu"},     {"OShort1", "OtherMenu"},
      {"sShort1", "OtherMenu"},       {"aShort1", "OtherMenu"}};
  for (const auto& [item, menu] : keys) {
    press(item);
    EXPECT_FALSE(shown(menu)) << item << " without a board";
  }
  Form->NewClick();
  for (const auto& [item, menu] : keys) {
    press(item);
    EXPECT_TRUE(shown(menu)) << item;
  }
  // P while a tool runs opens nothing.
  TImgBrevanFrame* frame = Form->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  frame->PlaceTool = 30;
  press("PlaceShort1");
  EXPECT_FALSE(shown("PlaceMenu"));
  frame->PlaceTool = 0;

  // O, S, A: each shows its own group only ("&Rules…" never with O).
  auto visible = [&](int group) {
    int n = 0;
    for (QAction* a : Form->GetOtherMenuGroup(group)) n += a->isVisible() ? 1 : 0;
    return n;
  };
  press("OShort1");
  shown("OtherMenu");
  EXPECT_EQ(std::vector<int>({visible(0), visible(1), visible(2)}), std::vector<int>({0, 7, 0}));
  EXPECT_FALSE(Form->GetOtherMenuGroup(1)[0]->isVisible());
  press("sShort1");
  shown("OtherMenu");
  EXPECT_EQ(std::vector<int>({visible(0), visible(1), visible(2)}), std::vector<int>({9, 0, 0}));
  press("aShort1");
  shown("OtherMenu");
  EXPECT_EQ(std::vector<int>({visible(0), visible(1), visible(2)}), std::vector<int>({0, 0, 7}));
}

// Q through the window's key handling reaches the active board; Escape with a
// selection reaches the popup's Cancel, which it shares with the window's key.
TEST_F(MainFormTest, KeysReachTheActiveBoard) {
  Form->NewClick();
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  TImgBrevanFrame* frame = Form->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  const std::uint8_t unit = frame->GetDatabase()->GetBoardOption().GetUnit();
  QTest::keyClick(Form.get(), Qt::Key_Q);
  EXPECT_NE(frame->GetDatabase()->GetBoardOption().GetUnit(), unit);
  QTest::keyClick(Form.get(), Qt::Key_Q);
  EXPECT_EQ(frame->GetDatabase()->GetBoardOption().GetUnit(), unit);
}

// The tab strip's close menu closes the board of the tab chosen, not the
// active one: that board is asked about and written, the other is untouched.
TEST_F(MainFormTest, TheTabCloseMenuClosesAndSavesTheBoardOfItsTab) {
  const std::string first = CopySample(Boards(), "First.Brevan");
  const std::string second = CopySample(Boards(), "Second.Brevan");
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "First.Brevan"));
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "Second.Brevan"));
  ASSERT_EQ(Form->FindActiveDocument(), 1);
  TBrevanImgForm* active = Form->Document(1);
  std::filesystem::resize_file(first, 10);
  std::filesystem::resize_file(second, 10);
  Form->Document(0)->Frame().GetDatabase()->SetModified(1);  // as an edit leaves it

  Form->NewPageControlMouseDown(Qt::RightButton, QPoint(10, 10));
  QMenu* menu = Form->GetTabCloseMenu();
  std::vector<std::string> items;
  for (const QAction* a : menu->actions()) items.push_back(a->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"Close First", "Close Second", "Cancel"}));
  Boxes.Push(MsgResult::Yes);  // "Do you want to save "
  menu->actions()[0]->trigger();
  menu->hide();
  EXPECT_EQ(Boxes.Pending(), 0u);
  ASSERT_EQ(Form->DocumentCount(), 1);
  EXPECT_EQ(Form->Document(0), active);
  EXPECT_EQ(active->Frame().GetDatabase()->GetDocumentName(), "Second.Brevan");
  EXPECT_GT(std::filesystem::file_size(first), 10u) << "the closed board was written";
  EXPECT_EQ(std::filesystem::file_size(second), 10u) << "the other board was not";
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Second"}));

  // Cancel empties the menu; another button only hides it.
  Form->NewPageControlMouseDown(Qt::RightButton, QPoint(10, 10));
  ASSERT_EQ(menu->actions().size(), 2);
  menu->actions()[1]->trigger();
  EXPECT_TRUE(menu->actions().isEmpty());
  Form->NewPageControlMouseDown(Qt::LeftButton, QPoint(10, 10));
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(Form->DocumentCount(), 1);
}

TEST_F(MainFormTest, OpensEachKindOfBoardFileAsItsOwnBoard) {
  std::ofstream(Boards() + "small.PcbDoc", std::ios::binary) << kProtelBoard;
  std::filesystem::copy_file(kPadsBoard, Boards() + "whole.asc");
  std::ofstream(Boards() + "plan.DXF") << "0\nSECTION\n0\nEOF\n";

  // The Protel board: the pour question, Yes, then one question per pour to
  // pour, the inner pour before the outer one; the figure eight keeps its
  // larger loop and is poured.
  Boxes.Push(MsgResult::Yes);  // the board's pours
  Boxes.Push(MsgResult::Yes);  // the figure eight
  Boxes.Push(MsgResult::Yes);  // the inner pour
  Boxes.Push(MsgResult::No);   // the outer pour
  ASSERT_TRUE(Form->OpenBoardPath(Boards() + "small.PcbDoc")) << (Asked().empty() ? "" : Asked()[0]);
  EXPECT_EQ(Asked(), (std::vector<std::string>{
                         "small.PcbDoc have Smart Copper! \r\rDo you want to All to Create or Prompt to Create or No Create ?",
                         "If Create Net GND Smart Copper?",
                         "If Create Net VCC Smart Copper?",
                         "If Create Net GND Smart Copper?",
                     }));
  EXPECT_EQ(Boxes.Mismatches(), 0);
  ASSERT_EQ(Form->DocumentCount(), 1);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"small"}));
  EXPECT_EQ(Form->windowTitle(), "Brevan2.0");
  {
    TBrevanDatabase& db = *Form->Document(0)->Frame().GetDatabase();
    EXPECT_EQ(db.GetDocumentFolder(), Boards());
    EXPECT_EQ(db.GetDocumentName(), "small.PcbDoc");
    const TPCBComponentClass& parts = *db.GetComponentSystem().AllComponents();
    ASSERT_EQ(parts.GetComponentCount(), 3);
    EXPECT_EQ(parts.GetComponent(1)->GetDesignator().GetLayer(), 69);
    EXPECT_EQ(parts.GetComponent(2)->GetDesignator().GetLayer(), 70);
    EXPECT_EQ(parts.GetComponent(2)->GetComment().GetLayer(), 70);
    const TSmartCopperSystem& pours = db.GetSmartCopperSystem();
    ASSERT_EQ(pours.GetSmartCopperCount(), 3);
    std::vector<std::int32_t> pieces;
    for (std::int32_t i = 0; i < 3; ++i) pieces.push_back(pours.GetSmartCopper(i)->GetSmallCopperCount());
    EXPECT_EQ(pieces[0], 0) << "the outer pour was answered No";
    EXPECT_GT(pieces[1], 0) << "the inner pour was poured";
    EXPECT_GT(pieces[2], 0) << "the figure eight, repaired";
    TRect box{0, 0, 0, 0};
    pours.GetSmartCopper(2)->GetOutLine()->GetBoundRect(box);
    EXPECT_EQ(std::min(box.Left, box.Right), 14000000) << "the larger loop is kept";
  }
  // Opened again: its window becomes active, no second one.
  Form->NewClick();
  Boxes.Clear();
  ASSERT_TRUE(Form->OpenProtelBoard(Boards(), "SMALL.pcbdoc"));
  EXPECT_EQ(Form->DocumentCount(), 2);
  EXPECT_EQ(Form->FindActiveDocument(), 0);
  EXPECT_TRUE(Boxes.Asked().empty());

  // The PADS board, its pours not poured (No to All).
  Boxes.Push(MsgResult::NoToAll);
  ASSERT_TRUE(Form->OpenBoardPath(Boards() + "whole.asc"));
  ASSERT_EQ(Form->DocumentCount(), 3);
  EXPECT_EQ(Tabs().back(), "whole");
  {
    const TBrevanDatabase& db = *Form->Document(2)->Frame().GetDatabase();
    EXPECT_EQ(db.GetDocumentFolder(), Boards());
    EXPECT_EQ(db.GetDocumentName(), "whole.asc");
    EXPECT_EQ(db.GetComponentSystem().AllComponents()->GetComponentCount(), 3);
    EXPECT_GT(db.GetSmartCopperSystem().GetSmartCopperCount(), 0);
  }

  // A drawing without its import plug-in: one new empty board, no message.
  Boxes.Clear();
  std::filesystem::create_directories(Folder->Path / "bare");
  platform::SetProgramFolder((Folder->Path / "bare").string() + "/");
  ASSERT_TRUE(Form->OpenBoardPath(Boards() + "plan.DXF"));
  platform::SetProgramFolder(Folder->Path.string());
  ASSERT_EQ(Form->DocumentCount(), 4);
  EXPECT_EQ(Form->Document(3)->Frame().GetDatabase()->GetComponentSystem().AllComponents()->GetComponentCount(), 1);
  EXPECT_TRUE(Boxes.Asked().empty());

  // A file that is not there: nothing.
  EXPECT_FALSE(Form->OpenBoardPath(Boards() + "none.asc"));
  EXPECT_EQ(Form->DocumentCount(), 4);
}

// The vias of a Protel board come in as the file gives them: each with its hole and
// its copper on the top and the bottom layer, bound to the board's own styles, on
// its net, joined to the pads its tracks reach.
TEST_F(MainFormTest, ProtelViasKeepTheirSizesCopperAndNet) {
  std::ofstream(Boards() + "vias.PcbDoc", std::ios::binary)
      << "|RECORD=Board|VERSION=5.00|VX0=0|VY0=0|VX1=2000mil|VY1=0|VX2=2000mil|VY2=1000mil|VX3=0|VY3=1000mil\r\n"
         "|RECORD=Net|ID=0|NAME=SIG\r\n"
         "|RECORD=Component|ID=0|X=200mil|Y=300mil|LAYER=TOP|PATTERN=R0805|ROTATION=0\r\n"
         "|RECORD=Component|ID=1|X=900mil|Y=300mil|LAYER=BOTTOM|PATTERN=C0603|ROTATION=0\r\n"
         "|RECORD=Pad|COMPONENT=0|NET=0|NAME=1|X=200mil|Y=300mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
         "|RECORD=Pad|COMPONENT=1|NET=0|NAME=1|X=900mil|Y=300mil|XSIZE=30mil|YSIZE=30mil|LAYER=BOTTOM\r\n"
         "|RECORD=Track|NET=0|LAYER=TOP|X1=200mil|Y1=300mil|X2=500mil|Y2=300mil|WIDTH=10mil\r\n"
         "|RECORD=Via|NET=0|LAYER=MULTILAYER|X=500mil|Y=300mil|DIAMETER=23.622|HOLESIZE=11.811"
         "|STARTLAYER=TOP|ENDLAYER=BOTTOM|CSE=0\r\n"
         "|RECORD=Via|NET=0|LAYER=MULTILAYER|X=900mil|Y=300mil|DIAMETER=40mil|HOLESIZE=20mil"
         "|STARTLAYER=TOP|ENDLAYER=BOTTOM\r\n"
         "|RECORD=Track|NET=0|LAYER=BOTTOM|X1=500mil|Y1=300mil|X2=900mil|Y2=300mil|WIDTH=10mil\r\n";
  ASSERT_TRUE(Form->OpenBoardPath(Boards() + "vias.PcbDoc")) << (Asked().empty() ? "" : Asked()[0]);
  const TBrevanDatabase& db = *Form->Document(0)->Frame().GetDatabase();
  const TSingleNet* net = db.GetNetSystem().AllNets()->FindNetByName("SIG");
  ASSERT_NE(net, nullptr);
  std::vector<std::string> vias;
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
    for (std::int32_t v = 0; v < net->GetTrack(t)->GetViaCount(); ++v) {
      const TElecVia& via = *net->GetTrack(t)->GetVia(v);
      EXPECT_EQ(via.GetViaGroup(), &db.GetViaGroup());
      EXPECT_EQ(via.GetNetID(), net->GetNetID());
      std::string text = std::to_string(via.GetPosition().X) + " hole " + std::to_string(via.GetHoleSize());
      for (const std::int32_t layer : {1, 48}) {
        const TPan* copper = via.GetLayerPan(layer);
        text += copper != nullptr ? " " + std::to_string(copper->GetXSize()) + "x" + std::to_string(copper->GetYSize())
                                  : std::string(" none");
      }
      vias.push_back(text);
    }
  std::sort(vias.begin(), vias.end());
  // 11.811 and 23.622 mil come in truncated to board units, as every length of the format.
  EXPECT_EQ(vias, (std::vector<std::string>{"5000000 hole 118109 236219x236219 236219x236219",
                                            "9000000 hole 200000 400000x400000 400000x400000"}));
}

// Save As makes the chosen native file the board's own: a later Save writes
// there, never over the file the board was opened from.
TEST_F(MainFormTest, SaveAsMakesTheChosenFileTheBoardsOwn) {
  const std::string board = CopySample(Boards(), "Sample.Brevan");
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "Sample.Brevan"));
  Files.PushSave(platform::SaveFileAnswer{Boards() + "copy", 1});
  ASSERT_TRUE(Form->SaveActiveDocument(1, true));
  const TBrevanDatabase& db = *Form->Document(0)->Frame().GetDatabase();
  EXPECT_EQ(db.GetDocumentName(), "copy.Brevan");
  EXPECT_EQ(db.GetDocumentFolder(), Boards());
  std::filesystem::resize_file(board, 10);
  std::filesystem::resize_file(Boards() + "copy.Brevan", 10);
  Form->SaveClick();
  EXPECT_TRUE(Boxes.Asked().empty());
  EXPECT_EQ(Files.SaveAsked().size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(board), 10u) << "the first file is left alone";
  EXPECT_GT(std::filesystem::file_size(Boards() + "copy.Brevan"), 10u) << "written over the chosen file";

  // A new board saved as a file: a later Save writes in place, without the dialog.
  Form->NewClick();
  Files.PushSave(platform::SaveFileAnswer{Boards() + "fresh", 1});
  Form->SaveClick();
  std::filesystem::resize_file(Boards() + "fresh.Brevan", 10);
  Form->SaveClick();
  EXPECT_EQ(Files.SaveAsked().size(), 2u);
  EXPECT_GT(std::filesystem::file_size(Boards() + "fresh.Brevan"), 10u);
}

// Without the saver a save shows why nothing was written and the board stays
// open and modified; closing it keeps it open.
TEST_F(MainFormTest, ASaveWithoutTheSaverSaysSoAndKeepsTheBoard) {
  const std::string board = CopySample(Boards(), "Sample.Brevan");
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "Sample.Brevan"));
  std::filesystem::remove(Folder->Path / "System");
  const std::uintmax_t size = std::filesystem::file_size(board);
  TBrevanDatabase& db = *Form->Document(0)->Frame().GetDatabase();
  db.SetModified(1);
  Form->SaveClick();
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_NE(Asked()[0].find("could not be written"), std::string::npos);
  EXPECT_EQ(db.GetModified(), 1);
  EXPECT_EQ(std::filesystem::file_size(board), size);
  Boxes.Clear();
  Boxes.Push(MsgResult::Yes);  // save it
  Boxes.Push(MsgResult::OK);
  Form->CloseClick();
  EXPECT_EQ(Form->DocumentCount(), 1) << "a board whose save failed stays open";
}

// Save All asks per board: No skips it; Yes on a board with a file asks whether
// to replace it (Yes writes in place, No opens the dialog); a board without a
// file goes to the dialog. The active board is shown again afterwards.
TEST_F(MainFormTest, SaveAllAsksPerBoard) {
  const std::string board = CopySample(Boards(), "Sample.Brevan");
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "Sample.Brevan"));
  Form->NewClick();
  Form->NewClick();
  Form->ActivateDocument(1);
  std::filesystem::resize_file(board, 10);
  Boxes.Push(MsgResult::Yes);  // Sample
  Boxes.Push(MsgResult::Yes);  // replace it
  Boxes.Push(MsgResult::No);   // Brevan1
  Boxes.Push(MsgResult::Yes);  // Brevan2: the dialog
  Files.PushSave(platform::SaveFileAnswer{Boards() + "second", 1});
  Form->SaveAllDocuments();
  EXPECT_EQ(Asked(), (std::vector<std::string>{" Do you want to save  File named Sample.Brevan",
                                               " Do you wanto replace file (" + board + ")",
                                               " Do you want to save  File named Brevan1.Brevan",
                                               " Do you want to save  File named Brevan2.Brevan"}));
  EXPECT_GT(std::filesystem::file_size(board), 10u);
  ASSERT_EQ(Files.SaveAsked().size(), 1u);
  EXPECT_EQ(Files.SaveAsked()[0].FileName, "Brevan2");
  EXPECT_TRUE(std::filesystem::exists(Boards() + "second.Brevan"));
  EXPECT_EQ(Form->FindActiveDocument(), 1);
}

// ---------------------------------------------------------------- foreign files

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The Protel/Altium text without the moment of writing.
std::string WithoutMoment(const std::string& text) {
  static const std::regex moment("\\|(DATE|TIME)=[^|\r\n]*");
  return std::regex_replace(text, moment, "|$1=");
}

// One undo record, so that a writer's effect on the history shows.
void RecordOneEdit(TImgBrevanFrame& frame) {
  TPCBComponent* c = frame.GetDatabase()->GetComponentSystem().AllComponents()->GetComponent(1);
  frame.UndoLog->RecordDesignatorChange(&c->GetDesignator(), 1);
}

// Every entry of the save dialog writes its own format under the entry's
// extension; the two Protel 2004/Altium entries write the same file; only the
// native writer relabels the tab, and only the DXF export keeps the history.
TEST_F(MainFormTest, EachSaveEntryWritesItsOwnFormat) {
  CopySample(Boards(), "Sample.Brevan");
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "Sample.Brevan"));
  TImgBrevanFrame& frame = Form->Document(0)->Frame();
  const struct {
    std::int32_t Entry;
    const char* Written;
    std::string Head;
    bool KeepsHistory;
  } cases[] = {
      {2, "out2.PcbDoc", "|RECORD=Board|", false},
      {3, "out3.PcbDoc", "|RECORD=Board|", false},
      {4, "out4.Pcb", "|RECORD=Board|", false},
      {5, "out5.dxf", "0\r\nSECTION\r\n2\r\nHEADER\r\n", true},
      {6, "out6.asc", "!PADS-POWERPCB-V2007.0-BASIC! DESIGN DATABASE ASCII FILE 1.0\r\n", false},
      {1, "out1.Brevan", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Written);
    RecordOneEdit(frame);
    const std::int32_t history = frame.UndoLog->GetCommandCount();
    ASSERT_GT(history, 0);
    Files.PushSave(platform::SaveFileAnswer{Boards() + "out" + std::to_string(c.Entry) + ".txt", c.Entry});
    EXPECT_TRUE(Form->SaveActiveDocument(1, true));
    EXPECT_FALSE(std::filesystem::exists(Boards() + "out" + std::to_string(c.Entry) + ".txt"));
    const std::string text = ReadWhole(Boards() + c.Written);
    if (c.Entry == 1)
      EXPECT_EQ(DetectFileKind(Boards() + c.Written), bfkNative);
    else
      EXPECT_EQ(text.substr(0, c.Head.size()), c.Head);
    EXPECT_EQ(frame.UndoLog->GetCommandCount(), c.KeepsHistory ? history : 0);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{c.Entry == 1 ? "out1.Brevan" : "Sample"}));
  }
  EXPECT_TRUE(Boxes.Asked().empty());
  // No writer makes the file the board's own.
  EXPECT_EQ(frame.GetDatabase()->GetDocumentName(), "out1.Brevan");
  const std::string altium = ReadWhole(Boards() + "out2.PcbDoc");
  EXPECT_EQ(WithoutMoment(altium), WithoutMoment(ReadWhole(Boards() + "out3.PcbDoc")));
  // The Protel 99 SE file leaves out the rules' DXP records that the newer form has.
  EXPECT_NE(altium.find("RECORD=DXPRule"), std::string::npos);
  EXPECT_EQ(ReadWhole(Boards() + "out4.Pcb").find("RECORD=DXPRule"), std::string::npos);
  // The Protel 99 SE file reads back as a board of the same components.
  Boxes.Push(MsgResult::NoToAll);
  ASSERT_TRUE(Form->OpenBoardPath(Boards() + "out4.Pcb")) << (Asked().empty() ? "" : Asked()[0]);
  EXPECT_EQ(Form->Document(1)->Frame().GetDatabase()->GetComponentSystem().AllComponents()->GetComponentCount(),
            frame.GetDatabase()->GetComponentSystem().AllComponents()->GetComponentCount());
}

// The Altium Design and Protel 2004 entries write a file of their own beside the
// board: the name the dialog proposes, taken as it is, and a Yes to any
// question leave the native board as it was.
TEST_F(MainFormTest, AsciiExportsNeverReplaceTheNativeBoard) {
  const std::string board = CopySample(Boards(), "Sample.Brevan");
  const std::string native = ReadWhole(board);
  ASSERT_TRUE(Form->OpenNativeBoard(Boards(), "Sample.Brevan"));
  for (const std::int32_t entry : {2, 3}) {
    SCOPED_TRACE(entry);
    std::filesystem::remove(Boards() + "Sample.PcbDoc");
    Boxes.Clear();
    Boxes.Push(MsgResult::Yes);
    Files.PushSave(platform::SaveFileAnswer{Boards() + "Sample", entry});
    Form->SaveActiveDocument(entry, true);
    ASSERT_FALSE(Files.SaveAsked().empty());
    EXPECT_EQ(Files.SaveAsked().back().FileName, "Sample");
    EXPECT_TRUE(ReadWhole(board) == native) << "the native board was replaced";
    EXPECT_EQ(ReadWhole(Boards() + "Sample.PcbDoc").substr(0, 14), "|RECORD=Board|");
  }
}

// Every writer asks before replacing a file; No writes nothing. Export opens the
// dialog on the Protel 99 SE entry.
TEST_F(MainFormTest, EveryWriterAsksBeforeReplacingAndExportProposesProtel99) {
  Form->NewClick();
  for (std::int32_t entry = 1; entry <= 6; ++entry) {
    SCOPED_TRACE(entry);
    const std::string path = Boards() + "old" + SaveFilterExtension(entry);
    std::ofstream(path, std::ios::binary) << "old";
    Boxes.Push(MsgResult::No);
    Files.PushSave(platform::SaveFileAnswer{Boards() + "old", entry});
    EXPECT_FALSE(Form->SaveActiveDocument(1, true));
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0], "old" + SaveFilterExtension(entry) + " already exist. \r\rDo you want to replace them?");
    EXPECT_EQ(ReadWhole(path), "old");
    Boxes.Clear();
  }
  // Yes replaces.
  Boxes.Push(MsgResult::Yes);
  Files.PushSave(platform::SaveFileAnswer{Boards() + "old", 4});
  Form->ExportClick();
  ASSERT_EQ(Files.SaveAsked().size(), 7u);
  EXPECT_EQ(Files.SaveAsked().back().FilterIndex, 4);
  EXPECT_EQ(Files.SaveAsked().back().FileName, "Brevan1");
  EXPECT_EQ(ReadWhole(Boards() + "old.Pcb").substr(0, 14), "|RECORD=Board|");
  EXPECT_EQ(Boxes.Pending(), 0u);
}

// Without the DXF exporter in System/, the DXF entry writes nothing and says so.
TEST_F(MainFormTest, TheDxfEntryWithoutItsLibraryWritesNothing) {
  Form->NewClick();
  std::filesystem::create_directories(Folder->Path / "bare");
  platform::SetProgramFolder((Folder->Path / "bare").string() + "/");
  Files.PushSave(platform::SaveFileAnswer{Boards() + "plan", 5});
  EXPECT_FALSE(Form->SaveActiveDocument(1, true));
  EXPECT_FALSE(std::filesystem::exists(Boards() + "plan.dxf"));
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text,
            "The board could not be written to " + Boards() + "plan.dxf: the drawing exporter is missing");
}

// A drawing with two layers: an arc on TopLayer and a line on Mechanical3, in an
// AC1009 drawing wider than 100 units (so read in millimetres: divided by 25.4).
constexpr const char* kDrawing =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$EXTMIN\n10\n0\n20\n0\n30\n0\n9\n$EXTMAX\n10\n200\n20\n5\n"
    "9\n$MEASUREMENT\n70\n0\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n0\nLAYER\n2\nTopLayer\n70\n0\n0\nLAYER\n2\nMechanical3\n70\n0\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nARC\n8\nTopLayer\n10\n645.16\n20\n0\n40\n64.516\n50\n30\n51\n60\n"
    "0\nLINE\n8\nMechanical3\n10\n0\n20\n0\n11\n254\n21\n127\n0\nENDSEC\n0\nEOF\n";

// Answers the "Import From Cad Files" dialog when it shows: OK with the layers it
// proposes (by name), or Cancel.
class TDrawingDialogAnswer {
 public:
  explicit TDrawingDialogAnswer(bool accept) : Accept(accept) {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      auto* dialog = dynamic_cast<TDraxelDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      ++Shown;
      Names.clear();
      for (QComboBox* box : dialog->LayerBoxes) Names.push_back(box->currentText().toStdString());
      if (Accept)
        dialog->OkButtonClick();
      else
        dialog->reject();
    });
    Timer.start(5);
  }
  int Shown = 0;
  std::vector<std::string> Names;

 private:
  bool Accept;
  QTimer Timer;
};

TEST_F(MainFormTest, DrawingsOpenAndImportAsBoardsOfTheirPrimitives) {
  const struct {
    const char* Name;
    bool ThroughImport;
  } routes[] = {{"plan.dxf", false}, {"PLAN2.DXF", true}};
  for (const auto& route : routes) {
    SCOPED_TRACE(route.Name);
    std::ofstream(Boards() + route.Name, std::ios::binary) << kDrawing;
    TDrawingDialogAnswer answer(true);
    Files.Push(Boards() + route.Name);
    const std::int32_t before = Form->DocumentCount();
    if (route.ThroughImport)
      Form->ImportClick();
    else
      Form->OpenClick();
    ASSERT_EQ(Form->DocumentCount(), before + 1);
    ASSERT_FALSE(Files.Asked().empty());
    EXPECT_EQ(Files.Asked().back().FilterIndex, route.ThroughImport ? 4 : 1) << "Import proposes Protel 99 SE";
    if (route.ThroughImport) EXPECT_EQ(Files.Asked().back().Folder, Boards()) << "it opens where the last file was";
    EXPECT_EQ(answer.Shown, 1);
    EXPECT_EQ(answer.Names, (std::vector<std::string>{"TopLayer", "Mechanical3"}));
    EXPECT_TRUE(Boxes.Asked().empty());
    EXPECT_EQ(Form->windowTitle(), "Brevan2.0");
    const TBrevanDatabase& db = *Form->Document(Form->FindActiveDocument())->Frame().GetDatabase();
    const TPCBPlanarSystem& planar = db.GetPlanarSystem();
    const TLayer* mechanical = db.GetLayerStack().FindLayerByName("Mechanical3");
    ASSERT_NE(mechanical, nullptr);
    EXPECT_EQ(mechanical->GetEnabled(), 1) << "a layer that receives primitives is switched on";
    // The drawing's lower-left corner (the line's start) on the board origin; the
    // strokes 5 mil wide.
    const TPoint o = db.GetOrigin();
    ASSERT_EQ(planar.GetLineCount(), 1);
    const TPCBLine& line = *planar.GetLine(0);
    EXPECT_EQ(line.GetLayer(), mechanical->GetCode());
    EXPECT_EQ(line.GetStartPoint(), o);
    EXPECT_EQ(line.GetEndPoint(), (TPoint{o.X + 100000000, o.Y + 50000000}));
    EXPECT_EQ(line.GetWidth(), 50000);
    ASSERT_EQ(planar.GetArcCount(), 1);
    const TPCBArc& arc = *planar.GetArc(0);
    EXPECT_EQ(arc.GetLayer(), 1);
    EXPECT_EQ(arc.GetCenter(), (TPoint{o.X + 254000000, o.Y}));
    EXPECT_EQ(arc.GetRadius(), 25400000);
    EXPECT_EQ(arc.GetWidth(), 50000);
    EXPECT_EQ(planar.GetObjectCount(), 2);
  }
  // Cancel in the dialog: a new empty board.
  {
    std::ofstream(Boards() + "plan3.dxf", std::ios::binary) << kDrawing;
    TDrawingDialogAnswer answer(false);
    ASSERT_TRUE(Form->OpenBoardPath(Boards() + "plan3.dxf"));
    EXPECT_EQ(answer.Shown, 1);
    ASSERT_EQ(Form->DocumentCount(), 3);
    EXPECT_EQ(Form->FindActiveDocument(), 2);
    EXPECT_EQ(Form->Document(2)->Frame().GetDatabase()->GetPlanarSystem().GetObjectCount(), 0);
  }
  // Without the import plug-in in System/: a new empty board, no dialog, no message.
  {
    std::ofstream(Boards() + "plan4.dxf", std::ios::binary) << kDrawing;
    std::filesystem::create_directories(Folder->Path / "bare");
    platform::SetProgramFolder((Folder->Path / "bare").string() + "/");
    TDrawingDialogAnswer answer(true);
    ASSERT_TRUE(Form->OpenBoardPath(Boards() + "plan4.dxf"));
    EXPECT_EQ(answer.Shown, 0);
    ASSERT_EQ(Form->DocumentCount(), 4);
    EXPECT_EQ(Form->Document(3)->Frame().GetDatabase()->GetPlanarSystem().GetObjectCount(), 0);
    EXPECT_TRUE(Boxes.Asked().empty());
  }
}

}  // namespace
}  // namespace board
