#pragma once
// The picture of a virtual X display taken through the window system, as a user
// sees it, by a Qt application of the test's own on that display.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace suite_testing {

// Waits `settle` for the programs on the display to draw, then takes the picture.
inline QImage GrabDisplay(const std::string& display, const char* applicationName, std::chrono::milliseconds settle) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  static int argc = 1;
  static std::string name;
  name = applicationName;
  static char* argv[] = {nullptr, nullptr};
  argv[0] = name.data();
  QGuiApplication application(argc, argv);
  std::this_thread::sleep_for(settle);
  return application.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace suite_testing
