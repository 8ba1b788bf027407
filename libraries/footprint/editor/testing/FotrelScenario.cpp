#include "libraries/footprint/editor/testing/FotrelScenario.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/testing/ScenarioSupport.h"

namespace fotrel::testing {

class TFotrelDialogWatcher : public platform::testing::ModalDialogAnswerer {
 public:
  using ModalDialogAnswerer::ModalDialogAnswerer;
};

TFotrelScenario::TFotrelScenario(const std::string& libraryFile, TFotrelScenarioOptions options) : Options(options) {
  platform::testing::EnsureScenarioApplication("fotrel_scenario");
  Folder = platform::testing::NewScenarioFolder("fotrel-scenario", "Files");
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                            std::filesystem::path(Folder) / "System", error);
  platform::SetProgramFolder(Folder);

  MainForm = std::make_unique<TMainForm>(QStringList{}, false, Folder);
  MainForm->RunModal = [this](QDialog& dialog) { return AnswerDialog(dialog); };
  MainForm->resize(Options.Width, Options.Height);
  MainForm->show();
  MainForm->activateWindow();
  (void)QTest::qWaitForWindowActive(MainForm.get(), 2000);
  Watcher = std::make_unique<TFotrelDialogWatcher>([this](QDialog& dialog) { return AnswerDialog(dialog); });
  qApp->installEventFilter(Watcher.get());
  if (libraryFile.empty()) return;

  const std::filesystem::path source(libraryFile);
  OpenedPath = Folder + "Files/" + source.filename().string();
  std::filesystem::copy_file(source, OpenedPath, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return;
  FileDialogs.Push(OpenedPath);
  if (!Trigger("File", "Open")) return;
  Opened = Frame() != nullptr;
  ProcessEvents();
}

TFotrelScenario::~TFotrelScenario() {
  // Questions at the close are answered No.
  for (int i = 0; i < 8; ++i) MessageBoxes.Push(platform::MsgResult::No);
  MainForm.reset();
  if (Watcher) qApp->removeEventFilter(Watcher.get());
  Watcher.reset();
  platform::SetProgramFolder("");
  std::error_code error;
  std::filesystem::remove_all(Folder, error);
}

TImgFotrelFrame* TFotrelScenario::Frame() const { return MainForm->ActiveFrame(); }

TFotrelDatabase* TFotrelScenario::Library() const {
  TImgFotrelFrame* frame = Frame();
  return frame == nullptr ? nullptr : &frame->GetLibrary();
}

TFotrelCanvas& TFotrelScenario::Canvas() const {
  return MainForm->Document(MainForm->ActiveDocumentIndex())->Canvas();
}

QImage TFotrelScenario::Picture() const { return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }

QPoint TFotrelScenario::ToWidget(TPoint world) const {
  const platform::CanvasPoint p = Frame()->WorldToSurface(world);
  return {p.X, p.Y};
}

void TFotrelScenario::MoveTo(TPoint at) {
  QWidget& canvas = Canvas();
  const QPoint pixel = ToWidget(at);
  QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(canvas.mapToGlobal(pixel)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
  QCoreApplication::sendEvent(&canvas, &event);
  ProcessEvents();
}

void TFotrelScenario::Click(TPoint at, Qt::MouseButton button) {
  MoveTo(at);
  QTest::mouseClick(&Canvas(), button, Qt::NoModifier, ToWidget(at));
  ProcessEvents();
}

void TFotrelScenario::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  MoveTo(at);
  QTest::mousePress(&Canvas(), button, keys, ToWidget(at));
  ProcessEvents();
}

void TFotrelScenario::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  QTest::mouseRelease(&Canvas(), button, keys, ToWidget(at));
  ProcessEvents();
}

void TFotrelScenario::DragTo(TPoint at, Qt::MouseButtons held) {
  QWidget& canvas = Canvas();
  const QPoint pixel = ToWidget(at);
  QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(canvas.mapToGlobal(pixel)), Qt::NoButton, held,
                    Qt::NoModifier, QPointingDevice::primaryPointingDevice());
  QCoreApplication::sendEvent(&canvas, &event);
  ProcessEvents();
}

void TFotrelScenario::ClickWith(TPoint at, Qt::KeyboardModifiers keys, Qt::MouseButton button) {
  MoveTo(at);
  QTest::mouseClick(&Canvas(), button, keys, ToWidget(at));
  ProcessEvents();
}

void TFotrelScenario::DoubleClick(TPoint at) {
  MoveTo(at);
  QTest::mouseDClick(&Canvas(), Qt::LeftButton, Qt::NoModifier, ToWidget(at));
  ProcessEvents();
}

void TFotrelScenario::Wheel(TPoint at, int delta) {
  MoveTo(at);
  QWidget& canvas = Canvas();
  const QPoint pixel = ToWidget(at);
  QWheelEvent event(QPointF(pixel), QPointF(canvas.mapToGlobal(pixel)), QPoint(0, 0), QPoint(0, delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&canvas, &event);
  ProcessEvents();
}

bool TFotrelScenario::ClickFootprintRow(std::string_view name) {
  QTreeWidget* list = MainForm->GetFootprintList();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (item->text(0).toStdString() != name) continue;
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    ProcessEvents();
    return true;
  }
  return false;
}

std::vector<std::string> TFotrelScenario::ListedFootprints() const {
  std::vector<std::string> names;
  const QTreeWidget* list = MainForm->GetFootprintList();
  for (int i = 0; i < list->topLevelItemCount(); ++i) names.push_back(list->topLevelItem(i)->text(0).toStdString());
  return names;
}

void TFotrelScenario::TypeFilter(std::string_view text) {
  QLineEdit* edit = MainForm->GetFilterBox()->lineEdit();
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  ProcessEvents();
}

void TFotrelScenario::Key(int key, Qt::KeyboardModifiers keys) {
  if (QApplication::activeWindow() != MainForm.get()) {
    MainForm->activateWindow();
    (void)QTest::qWaitForWindowActive(MainForm.get(), 1000);
  }
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : MainForm.get();
  QTest::keyClick(target, static_cast<Qt::Key>(key), keys);
  ProcessEvents();
}

QAction* TFotrelScenario::FindItem(std::string_view menu, std::string_view item) const {
  const QMenu* owner = platform::testing::MenuOfCaptionPath(MainForm->menuBar(), menu);
  if (owner == nullptr) return nullptr;
  for (QAction* a : owner->actions())
    if (!a->isSeparator() && a->menu() == nullptr && platform::testing::CleanMenuCaption(a->text()) == item) return a;
  return nullptr;
}

bool TFotrelScenario::Enabled(std::string_view menu, std::string_view item) const {
  const QAction* a = FindItem(menu, item);
  return a != nullptr && a->isVisible() && a->isEnabled();
}

bool TFotrelScenario::Trigger(std::string_view menu, std::string_view item) {
  QAction* a = FindItem(menu, item);
  if (a == nullptr || !a->isVisible() || !a->isEnabled()) return false;
  a->trigger();
  ProcessEvents();
  return true;
}

bool TFotrelScenario::ToolbarClick(std::string_view hint) {
  for (QToolBar* bar : {MainForm->GetInitToolbar(), MainForm->GetDrawToolbar()}) {
    for (QAction* a : bar->actions()) {
      if (a->toolTip().toStdString() != hint || !a->isEnabled()) continue;
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      if (button == nullptr || !button->isVisible()) return false;
      QTest::mouseClick(button, Qt::LeftButton);
      ProcessEvents();
      return true;
    }
  }
  return false;
}

int TFotrelScenario::AnswerDialog(QDialog& dialog) {
  if (!DialogHandler) {
    ++Unanswered;
    return QDialog::Rejected;
  }
  return DialogHandler(dialog);
}

void TFotrelScenario::ProcessEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
}

}  // namespace fotrel::testing
