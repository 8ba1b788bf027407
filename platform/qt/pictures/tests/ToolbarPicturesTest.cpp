// The four editors' main windows, opened offscreen on their samples: every toolbar
// button, and every menu item that shows a picture, shows one of its own that is
// drawn, not a flat square, at 1x and at 2x.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/Scenario.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/Scenario.h"

namespace {

const std::string kFiles = std::string(SUITE_PROGRAM_DIR) + "/Files/";

// What is wrong with a picture at one size and scale, or empty: no pixels, larger
// than asked, or at 2x no more pixels than at 1x (blurred up), no transparent
// ground (the old numbered squares and any flat tint fill their whole square), or
// too little drawn on it.
std::string PictureFault(const QIcon& picture, int size, qreal scale) {
  const QPixmap pixmap = picture.pixmap(QSize(size, size), scale);
  if (pixmap.isNull()) return "no pixmap";
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  const int plain = picture.pixmap(QSize(size, size), 1.0).width();
  if (image.width() > size * scale || image.height() > size * scale || image.width() < plain * scale)
    return "drawn " + std::to_string(image.width()) + "x" + std::to_string(image.height());
  int clear = 0;
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(image.pixel(x, y));
      if (alpha == 0) ++clear;
      if (alpha > 128) ++drawn;
    }
  const int all = image.width() * image.height();
  if (clear == 0) return "a filled square";
  if (drawn * 50 < all) return "almost nothing drawn";
  return {};
}

std::vector<uchar> Bytes(const QIcon& picture) {
  const QImage image = picture.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  return std::vector<uchar>(image.constBits(), image.constBits() + image.sizeInBytes());
}

// A grab of the window and of its toolbar dock into the folder that
// SUITE_PICTURE_SHOTS names, for a look at the pictures; nothing without it.
void SaveShots(QMainWindow& window, const char* editor) {
  const char* folder = std::getenv("SUITE_PICTURE_SHOTS");
  if (folder == nullptr) return;
  QDir().mkpath(QString::fromLocal8Bit(folder));
  const QString scale = QString::number(window.devicePixelRatio());
  const QString stem = QString::fromLocal8Bit(folder) + "/" + editor +
                       (std::getenv("SUITE_PICTURE_DARK") != nullptr ? "-dark" : "") + "-" + scale + "x";
  window.grab().save(stem + "-window.png");
  if (QWidget* dock = window.findChild<QWidget*>("Dock001")) dock->grab().save(stem + "-toolbars.png");
}

// Checks every toolbar button and every menu item with a picture of the window.
void CheckPictures(QMainWindow& window, const char* editor) {
  SCOPED_TRACE(editor);
  SaveShots(window, editor);
  std::map<std::vector<uchar>, QString> owners;
  int buttons = 0;
  auto check = [&](QAction* action, const QString& where) {
    const QString name = where + " \"" + (action->toolTip().isEmpty() ? action->text() : action->toolTip()) + "\"";
    const QIcon picture = action->icon();
    if (picture.isNull()) {
      ADD_FAILURE() << name.toStdString() << " shows no picture";
      return;
    }
    for (const auto& [size, scale] : {std::pair{16, 1.0}, {16, 2.0}, {32, 1.0}})
      if (const std::string fault = PictureFault(picture, size, scale); !fault.empty())
        ADD_FAILURE() << name.toStdString() << " at " << size << " px, scale " << scale << ": " << fault;
    // Different hints, different commands: no two of them share a picture.
    const auto [owner, fresh] = owners.emplace(Bytes(picture), action->toolTip());
    if (!fresh && owner->second != action->toolTip())
      ADD_FAILURE() << name.toStdString() << " shows the picture of \"" << owner->second.toStdString() << "\"";
  };
  for (QToolBar* bar : window.findChildren<QToolBar*>())
    for (QAction* action : bar->actions())
      if (!action->isSeparator() && action->menu() == nullptr && action->isVisible()) {
        ++buttons;
        check(action, "button of " + bar->objectName());
      }
  std::set<QAction*> seen;
  // The document windows' system menus show the style's own pictures.
  for (QMenu* menu : window.findChildren<QMenu*>())
    if (qobject_cast<QMdiSubWindow*>(menu->parent()) == nullptr)
      for (QAction* action : menu->actions())
        if (!action->icon().isNull() && seen.insert(action).second)
          check(action, "item of " + menu->title().remove('&'));
  EXPECT_GT(buttons, 10);
}

class ToolbarPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::EnsureScenarioApplication("toolbar_pictures");
    if (std::getenv("SUITE_PICTURE_DARK") == nullptr) return;
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x21, 0x24));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
  }
};

TEST_F(ToolbarPictures, BoardEditor) {
  board::testing::TScenario s(kFiles + "Sample.Brevan");
  CheckPictures(s.Form(), "brevan");
}

TEST_F(ToolbarPictures, SchematicEditor) {
  schematic::testing::TScenario s(kFiles + "Sample.Toldan");
  CheckPictures(s.Form(), "toldan");
}

TEST_F(ToolbarPictures, FootprintEditor) {
  fotrel::testing::TFotrelScenario s(kFiles + "Sample.Fotrel");
  CheckPictures(s.Form(), "fotrel");
}

TEST_F(ToolbarPictures, SymbolEditor) {
  symvar::testing::TSymvarScenario s(kFiles + "Sample.Symvar");
  CheckPictures(s.Form(), "symvar");
}

}  // namespace
