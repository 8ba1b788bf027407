#include "platform/qt/testing/ScenarioSupport.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <string>
#include <unistd.h>

#include "platform/ProgramFolder.h"

namespace platform::testing {

namespace {

QtMessageHandler PreviousScenarioHandler = nullptr;

void QuietScenarioNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("propagateSizeHints")) ||
      message.startsWith(QStringLiteral("This plugin does not support")) ||
      message.contains(QStringLiteral("not accepted by receiving widget")) ||
      message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
    return;
  if (PreviousScenarioHandler != nullptr) PreviousScenarioHandler(type, context, message);
}

}  // namespace

void EnsureScenarioApplication(const char* name) {
  static const QtMessageHandler previous = qInstallMessageHandler(QuietScenarioNotes);
  PreviousScenarioHandler = previous;
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

std::string NewScenarioFolder(const std::string& prefix, const std::string& subfolder) {
  static std::atomic<int> counter{0};
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path / subfolder);
  std::filesystem::create_directories(path / "Images");
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "Images" / "Toolbar",
                                            path / "Images" / "Toolbar", error);
  return path.string() + "/";
}

void UseProgramFolder(const std::string& folder) {
  std::string bare = folder;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  SetProgramFolder(bare);
}

std::string CleanMenuCaption(const QString& caption) {
  QString text = caption;
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QStringLiteral("..."))) text.chop(3);
  if (text.endsWith(QChar(0x2026))) text.chop(1);
  return text.trimmed().toStdString();
}

QMenu* MenuOfCaptionPath(const QMenuBar* bar, std::string_view path, bool enabledOnly) {
  if (bar == nullptr) return nullptr;
  QList<QAction*> actions = bar->actions();
  QMenu* menu = nullptr;
  std::string_view rest = path;
  while (!rest.empty()) {
    // A '/' after a blank belongs to the caption ("File/Print /Preview").
    std::size_t cut = rest.find('/');
    while (cut != std::string_view::npos && cut > 0 && rest[cut - 1] == ' ') cut = rest.find('/', cut + 1);
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    QMenu* next = nullptr;
    for (QAction* a : actions)
      if (a->menu() != nullptr && a->isVisible() && (!enabledOnly || a->isEnabled()) &&
          CleanMenuCaption(a->text()) == part) {
        next = a->menu();
        break;
      }
    if (next == nullptr) return nullptr;
    menu = next;
    actions = menu->actions();
  }
  return menu;
}

std::function<int(QDialog&)> EnterOnMessageBoxes(std::vector<std::string>& asked) {
  return [&asked](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) return int(QDialog::Rejected);
    asked.push_back(box->text().toStdString());
    QTest::keyClick(box, Qt::Key_Return);
    return dialog.result();
  };
}

bool TickedWhenOpened(const QMenuBar* bar, std::string_view path, std::string_view item) {
  QMenu* menu = MenuOfCaptionPath(bar, path);
  QAction* found = MenuItemOfCaptionPath(bar, path, item);
  if (menu == nullptr || found == nullptr) return false;
  menu->popup(QPoint(0, 0));
  QApplication::processEvents();
  const bool ticked = found->isCheckable() && found->isChecked();
  menu->hide();
  QApplication::processEvents();
  return ticked;
}

std::string ShownPartTickFaults(const QMenuBar* bar, const QWidget& window,
                                const std::function<bool(std::string_view, std::string_view)>& trigger,
                                const std::vector<ShownPartItemCase>& cases) {
  std::string faults;
  for (const ShownPartItemCase& c : cases) {
    for (int step = 0; step < 3; ++step) {
      if (step > 0 && !trigger(c.Menu, c.Item)) {
        faults += std::string(c.Item) + ": the item cannot be chosen\n";
        break;
      }
      const bool shown = c.Part->isVisibleTo(&window);
      if (TickedWhenOpened(bar, c.Menu, c.Item) != shown)
        faults += std::string(c.Item) + (shown ? ": shown without a tick" : ": hidden with a tick") + " after " +
                  std::to_string(step) + " choices\n";
    }
  }
  return faults;
}

QAction* MenuItemOfCaptionPath(const QMenuBar* bar, std::string_view path, std::string_view item,
                               bool enabledOnly) {
  const QMenu* owner = MenuOfCaptionPath(bar, path, enabledOnly);
  if (owner == nullptr) return nullptr;
  for (QAction* a : owner->actions())
    if (!a->isSeparator() && a->menu() == nullptr && CleanMenuCaption(a->text()) == item) return a;
  return nullptr;
}

void KeyClickWhereFocused(QWidget& window, QWidget& unfocused, int key, Qt::KeyboardModifiers keys) {
  if (QApplication::activeWindow() != &window) {
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window, 1000);
  }
  // A closed dialog's widget may keep the focus on the offscreen platform; the
  // desktop gives no key to a hidden widget.
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || !target->isVisible()) target = &unfocused;
  QTest::keyClick(target, static_cast<Qt::Key>(key), keys);
}

bool ModalDialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog != nullptr && dialog->isModal()) {
      QPointer<QDialog> held(dialog);
      QTimer::singleShot(0, this, [this, held] {
        if (held.isNull() || !held->isVisible()) return;
        const int result = Answer(*held);
        if (!held.isNull() && held->isVisible()) held->done(result);
      });
    }
  }
  return false;
}

bool ChooseInFileDialog(QFileDialog& dialog, int filterIndex, const QString& name) {
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (types == nullptr || nameEdit == nullptr || buttons == nullptr) return false;
  // The user works the dialog while it is the active window: the desktop makes
  // a new modal dialog active and keeps it so, the offscreen platform not
  // always (the window under it can stay or become active again, and then takes
  // the keys, and a typed name does not take over from the one the dialog
  // proposed). The dialog is made active before each step, as the desktop
  // would keep it.
  const auto inFront = [&dialog] {
    if (QApplication::activeWindow() == &dialog) return true;
    dialog.activateWindow();
    if (!QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }, 1000))
      QApplication::setActiveWindow(&dialog);
    return QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }, 5000);
  };
  if (!inFront()) return false;
  if (filterIndex > 0) {
    if (filterIndex > types->count()) return false;
    types->setFocus();
    while (types->currentIndex() > filterIndex - 1) QTest::keyClick(types, Qt::Key_Up);
    while (types->currentIndex() < filterIndex - 1) QTest::keyClick(types, Qt::Key_Down);
  }
  // A new name with a folder (a save): the folder is typed first and entered,
  // which takes the dialog there, as a user goes to a folder; then the bare
  // name. A file to open is typed whole.
  const QFileInfo path(name);
  const bool save = dialog.acceptMode() == QFileDialog::AcceptSave;
  const QString typed = save ? path.fileName() : name;
  const auto retype = [&](const QString& text) {
    inFront();
    nameEdit->setFocus();
    QTest::keyClick(nameEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nameEdit, Qt::Key_Backspace);
    QTest::keyClicks(nameEdit, text);
  };
  if (save && name.contains(QLatin1Char('/'))) {
    const QString folder = path.absolutePath();
    retype(folder);
    // The completion list that typing opened is closed first, as Escape closes
    // it: Return would take its first entry.
    if (QCompleter* completer = nameEdit->completer(); completer != nullptr && completer->popup()->isVisible())
      QTest::keyClick(completer->popup(), Qt::Key_Escape);
    inFront();
    QTest::keyClick(nameEdit, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return dialog.directory().absolutePath() == folder; }, 5000)) return false;
  }
  // A name typed before the folder is listed is taken for the folder itself (the
  // dialog's model answers for the folder then): it is typed again, as a user
  // would, until the dialog takes it.
  const auto taken = [&] {
    const QStringList chosen = dialog.selectedFiles();
    return chosen.size() == 1 && QFileInfo(chosen.front()).fileName() == path.fileName();
  };
  bool named = false;
  for (int attempt = 0; attempt < 10 && !named; ++attempt) {
    retype(typed);
    named = taken() || QTest::qWaitFor(taken, 500);
  }
  if (!named) return false;
  // The dialog's accept button (Open, or Save in a save dialog).
  QAbstractButton* accept = nullptr;
  for (QAbstractButton* button : buttons->buttons())
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) accept = button;
  if (accept == nullptr || !accept->isEnabled() || !inFront()) return false;
  QTest::mouseClick(accept, Qt::LeftButton);
  return dialog.isHidden() || QTest::qWaitFor([&] { return dialog.isHidden(); }, 5000);
}

bool FileDialogAnswers::Work(QFileDialog& dialog) {
  if (Answers.empty()) return false;
  const TAnswer answer = Answers.front();
  Answers.pop_front();
  Shown.push_back(dialog.nameFilters());
  Chosen = ChooseInFileDialog(dialog, answer.FilterIndex, QString::fromStdString(answer.Name));
  return Chosen;
}

}  // namespace platform::testing
