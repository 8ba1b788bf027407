#include "libraries/footprint/editor/testing/FotrelScenario.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegion>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <filesystem>

#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "platform/qt/testing/ScreenCheck.h"

namespace fotrel::testing {

TFotrelScenario::TFotrelScenario(const std::string& libraryFile, TFotrelScenarioOptions options)
    : SurfaceScenario("fotrel_scenario", "fotrel-scenario"), Options(options) {
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                            std::filesystem::path(Folder) / "System", error);
  platform::testing::UseProgramFolder(Folder);

  MainForm = std::make_unique<TMainForm>(QStringList{}, false, Folder);
  MainForm->RunModal = [this](QDialog& dialog) { return AnswerDialog(dialog); };
  ShowWindow(*MainForm, Options.Width, Options.Height);
  if (libraryFile.empty() || !OpenThroughFileMenu(libraryFile)) return;
  Opened = Frame() != nullptr;
  ProcessEvents();
}

TFotrelScenario::~TFotrelScenario() {
  // Questions at the close are answered No.
  for (int i = 0; i < 8; ++i) MessageBoxes.Push(platform::MsgResult::No);
  MainForm.reset();
}

TImgFotrelFrame* TFotrelScenario::Frame() const { return MainForm->ActiveFrame(); }

TFotrelDatabase* TFotrelScenario::Library() const {
  TImgFotrelFrame* frame = Frame();
  return frame == nullptr ? nullptr : &frame->GetLibrary();
}

platform::QtDocumentSurface& TFotrelScenario::Canvas() const {
  return MainForm->Document(MainForm->ActiveDocumentIndex())->Canvas();
}

QWidget& TFotrelScenario::Surface() const { return Canvas(); }

QImage TFotrelScenario::Picture() const { return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }

QPoint TFotrelScenario::ToWidget(TPoint world) const {
  const platform::CanvasPoint p = Frame()->WorldToSurface(world);
  return {p.X, p.Y};
}

void TFotrelScenario::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  MoveTo(at);
  SurfacePress(Canvas(), ToWidget(at), button, keys);
}

bool TFotrelScenario::ClickFootprintRow(std::string_view name) {
  if (!ClickListRow(*MainForm->GetFootprintList(), name)) return false;
  AfterStep("footprint row " + std::string(name));
  return true;
}

std::vector<std::string> TFotrelScenario::ListedFootprints() const { return ListRows(*MainForm->GetFootprintList()); }

void TFotrelScenario::TypeFilter(std::string_view text) {
  TypeInto(*MainForm->GetFilterBox()->lineEdit(), text);
  AfterStep("filter " + std::string(text));
}

bool TFotrelScenario::ToolbarClick(std::string_view hint) {
  if (!ClickToolbarButton({MainForm->GetInitToolbar(), MainForm->GetDrawToolbar()}, hint)) return false;
  AfterStep("toolbar " + std::string(hint));
  return true;
}

void TFotrelScenario::AfterStep(std::string_view step) {
  if (!Options.CheckScreenAfterSteps) return;
  const std::string difference = CheckScreen(step);
  if (!difference.empty()) ADD_FAILURE() << difference;
}

std::string TFotrelScenario::CheckScreen(std::string_view step) {
  const bool layerDrawnOver = LayerTabClicked;
  LayerTabClicked = false;
  if (!MainForm || QApplication::activeModalWidget() != nullptr) return {};
  TImgFotrelFrame* frame = Frame();
  if (frame == nullptr || frame->GetReady() != 1 || !Canvas().isVisible()) return {};
  // Something in hand is drawn over the picture until the step that ends it.
  if (frame->GetTool() != 0 || frame->GetEditState() != 0 || frame->GetLeftButtonDown() != 0 ||
      frame->GetRightPanning() != 0 || frame->GetBandRunning() != 0 || frame->GetCanvasCursor() == -1)
    return {};
  platform::QtDocumentSurface& canvas = Canvas();
  // A surface partly outside the main window or under another document window
  // (an arrangement of several) cannot be looked at whole.
  if (canvas.visibleRegion() != QRegion(canvas.rect())) return {};
  const std::vector<QRect> crossHair =
      LastPixel.x() < 0 ? std::vector<QRect>{} : platform::testing::CrossHairBands(LastPixel, canvas.size());
  const platform::testing::ScreenDifference d = platform::testing::CheckShownEqualsFresh(
      canvas,
      [frame] {
        frame->Redraw();
        if (frame->GetHandleEdit() == 1 && frame->GetSelectedCount() == 1) frame->DrawHandles();
      },
      crossHair, std::string(step));
  // A layer tab draws its layer's objects over the picture as it is, on top of
  // the other layers and over what the last picture drew of them (the program's
  // way, which a redraw does not repeat): that picture is not compared.
  if (d.Equal() || layerDrawnOver) return {};
  return "the drawing surface after the step \"" + std::string(step) + "\": " + d.Text();
}

bool TFotrelScenario::ClickPadRow(std::string_view caption) {
  if (!ClickListRow(*MainForm->GetPrimitivesList(), caption)) return false;
  AfterStep("pad row " + std::string(caption));
  return true;
}

std::vector<std::string> TFotrelScenario::ListedPads() const { return ListRows(*MainForm->GetPrimitivesList()); }

bool TFotrelScenario::ClickLayerTab(std::string_view caption) {
  TFotrelImgForm* window = MainForm->Document(MainForm->ActiveDocumentIndex());
  QTabBar* tabs = window == nullptr ? nullptr : window->GetLayerPageControl();
  if (tabs == nullptr || !tabs->isVisible()) return false;
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabText(i).toStdString() != caption) continue;
    // A tab the bar does not show is none a user can click.
    if (!tabs->rect().contains(tabs->tabRect(i).center())) return false;
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
    ProcessEvents();
    LayerTabClicked = true;
    AfterStep("layer tab " + std::string(caption));
    return true;
  }
  return false;
}

void TFotrelScenario::DoubleClickWith(TPoint at, Qt::KeyboardModifiers keys) {
  MoveTo(at);
  // What the window system delivers for a double click: press, release, the
  // double-click press, release (QTest's double click on a widget sends the
  // third alone, and the button is never released).
  platform::QtDocumentSurface& surface = Canvas();
  const QPoint pixel = ToWidget(at);
  QTest::mousePress(&surface, Qt::LeftButton, keys, pixel);
  QTest::mouseRelease(&surface, Qt::LeftButton, keys, pixel);
  QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(pixel), QPointF(surface.mapToGlobal(pixel)), Qt::LeftButton,
                     Qt::LeftButton, keys, QPointingDevice::primaryPointingDevice());
  QCoreApplication::sendEvent(&surface, &second);
  QTest::mouseRelease(&surface, Qt::LeftButton, keys, pixel);
  ProcessEvents();
  AfterStep("double click");
}

namespace {

// A click on the shown menu's enabled item of that caption; false, the menu
// closed, when it does not show, has no such item or did not take the click.
bool ClickMenuItem(QMenu& menu, std::string_view caption) {
  if (!menu.isVisible()) return false;
  for (QAction* item : menu.actions()) {
    if (item->isSeparator() || !item->isVisible() || platform::testing::CleanMenuCaption(item->text()) != caption)
      continue;
    if (!item->isEnabled()) break;
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(item).center());
    TFotrelScenario::ProcessEvents();
    if (!menu.isVisible()) return true;
    break;
  }
  menu.hide();
  TFotrelScenario::ProcessEvents();
  return false;
}

}  // namespace

bool TFotrelScenario::PickPopupItem(std::string_view caption) {
  TImgFotrelFrame* frame = Frame();
  if (frame == nullptr || !ClickMenuItem(frame->GetPopupMenu(), caption)) return false;
  AfterStep("popup " + std::string(caption));
  return true;
}

bool TFotrelScenario::PickTabPopupItem(int tab, std::string_view caption) {
  QTabBar& tabs = *MainForm->GetTabRow();
  if (tab < 0 || tab >= tabs.count() || !tabs.isVisible()) return false;
  QTest::mouseClick(&tabs, Qt::RightButton, Qt::NoModifier, tabs.tabRect(tab).center());
  ProcessEvents();
  if (!ClickMenuItem(*MainForm->GetTabMenu(), caption)) return false;
  AfterStep("tab popup " + std::string(caption));
  return true;
}

}  // namespace fotrel::testing
