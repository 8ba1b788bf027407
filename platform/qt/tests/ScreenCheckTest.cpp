// The screen check must see what the screen holds, not a new rendering: a widget
// whose picture changed without a repaint request differs from its fresh redraw.
#include "platform/qt/testing/ScreenCheck.h"

#include <climits>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/qt/tests/QtTestApp.h"

namespace {

using platform::testing::CheckShownEqualsFresh;
using platform::testing::ComparePictures;
using platform::testing::CrossHairBands;
using platform::testing::GrabShown;

// Paints its picture as it is at paint time, as the editors' canvases do.
class PictureWidget : public QWidget {
 public:
  QImage Picture{200, 120, QImage::Format_RGB32};
  PictureWidget() {
    Picture.fill(Qt::black);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, 120);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
  }
};

void DrawLeg(QImage& picture) {
  QPainter painter(&picture);
  painter.setPen(Qt::yellow);
  painter.drawLine(10, 10, 150, 90);
}

TEST(ScreenCheck, ADrawingWithoutARepaintRequestIsCaughtAndOneWithItPasses) {
  EnsureQtApp();
  PictureWidget widget;
  widget.show();
  platform::testing::FlushPaints();
  const auto refresh = [&] { widget.update(); };

  DrawLeg(widget.Picture);  // drawn into the picture, never asked onto the screen
  const auto stale = CheckShownEqualsFresh(widget, refresh);
  EXPECT_FALSE(stale.Equal()) << stale.Text();
  EXPECT_GT(stale.Pixels, 100);

  widget.Picture.fill(Qt::darkBlue);
  widget.update();  // asked: on screen before the next event
  const auto shown = CheckShownEqualsFresh(widget, refresh);
  EXPECT_TRUE(shown.Equal()) << shown.Text();
  EXPECT_EQ(GrabShown(widget).pixel(5, 5), QColor(Qt::darkBlue).rgb());
}

// The check reads the window's picture in place where the window keeps one: it
// must give the widget's own area, as the screen's own copy of it does.
TEST(ScreenCheck, AWidgetInsideAWindowIsReadAtItsPlace) {
  EnsureQtApp();
  QWidget window;
  window.resize(320, 240);
  auto* widget = new PictureWidget;
  widget->setParent(&window);
  widget->move(37, 21);
  DrawLeg(widget->Picture);
  window.show();
  platform::testing::FlushPaints();
  const QImage grabbed = GrabShown(*widget);
  const QImage screen = QGuiApplication::primaryScreen()
                            ->grabWindow(window.winId(), 37, 21, widget->width(), widget->height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(grabbed.size(), widget->size());
  EXPECT_EQ(grabbed, screen);
  EXPECT_EQ(grabbed, widget->Picture);
  // A grab is a picture of its own: what is painted next does not change it.
  widget->Picture.fill(Qt::red);
  widget->repaint();
  EXPECT_EQ(grabbed, screen);
  const auto stale = CheckShownEqualsFresh(*widget, [] {});
  EXPECT_TRUE(stale.Equal()) << stale.Text();
  EXPECT_EQ(GrabShown(*widget).pixel(3, 3), QColor(Qt::red).rgb());
}

TEST(ScreenCheck, TheCrossHairBandsAreNotCompared) {
  QImage a(50, 40, QImage::Format_RGB32), b(50, 40, QImage::Format_RGB32);
  a.fill(Qt::black);
  b.fill(Qt::black);
  for (int x = 0; x < 50; ++x) b.setPixel(x, 20, qRgb(255, 255, 255));
  for (int y = 0; y < 40; ++y) b.setPixel(30, y, qRgb(255, 255, 255));
  EXPECT_EQ(ComparePictures(a, b).Pixels, 50 + 40 - 1);
  EXPECT_TRUE(ComparePictures(a, b, CrossHairBands(QPoint(30, 20), a.size())).Equal());
  // an antialiased shade a few levels off is the same to the eye; more is not
  b.setPixel(4, 4, qRgb(12, 3, 7));
  b.setPixel(2, 2, qRgb(1, 2, 13));
  const auto d = ComparePictures(a, b, CrossHairBands(QPoint(30, 20), a.size()));
  EXPECT_EQ(d.Pixels, 1);
  EXPECT_EQ(d.First, QPoint(2, 2));
  EXPECT_TRUE(ComparePictures(a, QImage(10, 10, QImage::Format_RGB32)).SizesDiffer);
}

TEST(ScreenCheck, ACrossHairFarOffThePictureExcludesNothing) {
  QImage a(50, 40, QImage::Format_RGB32), b(50, 40, QImage::Format_RGB32);
  a.fill(Qt::black);
  b.fill(Qt::black);
  b.setPixel(49, 39, qRgb(255, 255, 255));
  b.setPixel(0, 0, qRgb(255, 255, 255));
  for (const QPoint at : {QPoint(INT_MAX - 1, INT_MAX - 1), QPoint(INT_MIN + 1, INT_MIN + 1), QPoint(52, 42),
                          QPoint(-2, -2)})
    EXPECT_EQ(ComparePictures(a, b, CrossHairBands(at, a.size())).Pixels, 2) << at.x();
}

}  // namespace
