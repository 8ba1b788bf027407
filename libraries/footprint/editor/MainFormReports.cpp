// The Reports menu (component report, library list, rule check), the Design
// popup's own Library Options item and the menus' context help.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <ctime>
#include <filesystem>
#include <string>

#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/model/LibraryReports.h"
#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"
#include "platform/qt/DocumentMainWindow.h"

namespace fotrel {

namespace {

// F1 on an open menu asks for the highlighted item's help.
class TContextHelpKey : public QObject {
 public:
  TContextHelpKey(TMainForm& form) : QObject(&form), Form(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // F1 is also Help > Contents' key: the open menu takes it first.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      event->accept();
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      Form.ContextHelpClick();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TMainForm& Form;
};

}  // namespace

bool TMainForm::WriteAndOpenReport(const std::function<bool(const std::string&, std::string*)>& write,
                                   bool emptyErrorIsSilent) {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return false;
  std::string error;
  const std::string folder = UserReportFolder(&error);
  if (folder.empty()) {
    platform::ShowMessageBox("The report folder cannot be made: " + error, "", platform::MsgIcon::Error,
                             platform::MsgButtons::OK);
    return false;
  }
  if (!write(folder, &error)) {
    // Nothing written: an older report of the library is not shown in its place.
    if (!(emptyErrorIsSilent && error.empty()))
      platform::ShowMessageBox("The report cannot be written: " + error, "", platform::MsgIcon::Error,
                               platform::MsgButtons::OK);
    return false;
  }
  const std::string path = ReportPath(frame->GetLibrary(), folder);
  return platform::OpenReportFile(path, DesktopOpener);
}

void TMainForm::ComponentReportClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  // Without an edited footprint there is nothing to report.
  WriteAndOpenReport(
      [frame](const std::string& folder, std::string* error) {
        return WriteComponentReport(frame->GetLibrary(), frame->GetOperateFootPrint(), folder, error);
      },
      true);
}

void TMainForm::LibraryListClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  WriteAndOpenReport(
      [frame](const std::string& folder, std::string* error) {
        return frame->GetLibrary().WriteListing(folder, error);
      },
      false);
}

void TMainForm::ComponentRuleCheckClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  WriteAndOpenReport(
      [frame](const std::string& folder, std::string* error) {
        return WriteRuleCheckReport(frame->GetLibrary(), folder, error);
      },
      false);
}

std::uint32_t TMainForm::HelpContextOf(const QString& itemName) {
  if (itemName == QLatin1String("menuNew")) return 101;
  if (itemName == QLatin1String("menuOpen")) return 102;
  return 0;
}

void TMainForm::BuildReportItems() {
  // The Design popup lists the library where the menu opens the library options.
  if (QMenu* design = KeyPopup("DesignMenu")) {
    if (QAction* options = MenuAction("LibraryOptions1")) {
      auto* twin = new QAction(options->text(), design);
      twin->setObjectName(QStringLiteral("LibraryOptions2"));
      twin->setEnabled(options->isEnabled());
      connect(twin, &QAction::triggered, this, [this] {
        if (ActiveFrame() != nullptr) LibraryListClick();
      });
      connect(options, &QAction::changed, twin, [options, twin] {
        twin->setText(options->text());
        twin->setEnabled(options->isEnabled());
      });
      design->insertAction(options, twin);
      design->removeAction(options);
    }
  }
  // The item under the pointer in any menu is the one context help is for.
  auto* key = new TContextHelpKey(*this);
  for (QMenu* menu : findChildren<QMenu*>()) {
    connect(menu, &QMenu::hovered, this, [this](QAction* item) { HighlightedItem = item; });
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
      if (HighlightedItem != nullptr && menu->actions().contains(HighlightedItem)) HighlightedItem = nullptr;
    });
    menu->installEventFilter(key);
  }
}

void TMainForm::ContextHelpClick() {
  // The item's own context, else the nearest enclosing menu's that has one.
  HelpContext = 0;
  for (QAction* item = HighlightedItem; item != nullptr && HelpContext == 0;) {
    HelpContext = HelpContextOf(item->objectName());
    QAction* enclosing = nullptr;
    for (QMenu* menu : findChildren<QMenu*>())
      if (menu->actions().contains(item) && menu->menuAction() != item) {
        enclosing = menu->menuAction();
        break;
      }
    item = enclosing;
  }
  HelpContentsClick();
}

}  // namespace fotrel
