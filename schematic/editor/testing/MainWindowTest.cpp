// The main window through its own API, offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "schematic/editor/shell/ToldanMain.h"

namespace schematic {
namespace {

TEST(MainWindow, CaptionIsTheProgramAndVersionRunTogether) {
  int argc = 1;
  char name[] = "toldan_editor_tests";
  char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
  TfrmMain form({}, false);
  EXPECT_EQ(form.windowTitle(), "Toldan2.0");
  EXPECT_EQ(form.objectName(), "TfrmMain");
}

}  // namespace
}  // namespace schematic
