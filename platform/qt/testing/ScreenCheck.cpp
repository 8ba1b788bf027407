#include "platform/qt/testing/ScreenCheck.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::testing {

namespace {

std::atomic<int> ScreenStepsCount{0};

QImage ScreenPixelsRgb32(const QImage& image) {
  return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

bool ScreenPixelExcluded(const std::vector<QRect>& excluded, int x, int y) {
  return std::any_of(excluded.begin(), excluded.end(), [&](const QRect& r) { return r.contains(x, y); });
}

void KeepScreenPictures(const std::string& step, const QImage& shown, const QImage& fresh) {
  const char* folder = std::getenv("SUITE_SCREEN_SHOTS");
  if (folder == nullptr || *folder == '\0') return;
  QDir().mkpath(QString::fromUtf8(folder));
  static std::atomic<int> counter{0};
  QString name = QString::fromStdString(step.empty() ? std::string("step") : step);
  for (QChar& c : name)
    if (!c.isLetterOrNumber() && c != QLatin1Char('-')) c = QLatin1Char('_');
  const QString base =
      QString::fromUtf8(folder) + QLatin1Char('/') + QString::number(counter.fetch_add(1)) + QLatin1Char('_') + name;
  shown.save(base + QStringLiteral("_shown.png"));
  fresh.save(base + QStringLiteral("_fresh.png"));
}

}  // namespace

void FlushPaints() {
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

namespace {

// The widget's area of its window's picture where the window keeps it in an image
// of its own (the backing store of the offscreen and raster platforms), read in
// place: no copy, so valid only until the next paint or event. Null where the
// window system holds the picture.
QImage ShownInPlace(QWidget& widget) {
  QWidget* top = widget.window();
  QBackingStore* store = top->backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  const QImage& image = *static_cast<const QImage*>(device);
  if (image.format() != QImage::Format_RGB32 || image.devicePixelRatio() != 1.0) return {};
  const QRect area(widget.mapTo(top, QPoint(0, 0)), widget.size());
  if (area.isEmpty() || !image.rect().contains(area)) return {};
  return QImage(image.constBits() + area.y() * image.bytesPerLine() + area.x() * 4, area.width(), area.height(),
                image.bytesPerLine(), QImage::Format_RGB32);
}

// What the screen holds now, pending paints already run: in place where the
// window keeps its picture in an image, else the screen's own copy.
QImage TakeShown(QWidget& widget) {
  QImage inPlace = ShownInPlace(widget);
  if (!inPlace.isNull()) return inPlace;
  QWidget* top = widget.window();
  QWindow* handle = top->windowHandle();
  QScreen* screen = handle != nullptr && handle->screen() != nullptr ? handle->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QPoint origin = widget.mapTo(top, QPoint(0, 0));
  const QPixmap shown = screen->grabWindow(top->winId(), origin.x(), origin.y(), widget.width(), widget.height());
  return ScreenPixelsRgb32(shown.toImage());
}

}  // namespace

QImage GrabShown(QWidget& widget) {
  FlushPaints();
  QImage shown = TakeShown(widget);
  // A picture of its own, whatever is painted next.
  shown.detach();
  return shown;
}

namespace {

// Two pixels show the same when no channel differs by more than a few levels:
// an antialiased edge drawn over the same picture in another order can come out
// a few shades apart (up to about 5 per cent), which no one can see.
constexpr int kSameShade = 12;

bool SameShade(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= kSameShade && std::abs(qGreen(a) - qGreen(b)) <= kSameShade &&
         std::abs(qBlue(a) - qBlue(b)) <= kSameShade;
}

}  // namespace

ScreenDifference ComparePictures(const QImage& shownImage, const QImage& freshImage,
                                 const std::vector<QRect>& excluded) {
  ScreenDifference d;
  const QImage shown = ScreenPixelsRgb32(shownImage);
  const QImage fresh = ScreenPixelsRgb32(freshImage);
  if (shown.size() != fresh.size() || shown.isNull()) {
    d.SizesDiffer = true;
    return d;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(shown.width()) * sizeof(QRgb);
  for (int y = 0; y < shown.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
    if (std::memcmp(a, b, rowBytes) == 0) continue;  // the usual row: the same bytes
    for (int x = 0; x < shown.width(); ++x) {
      if (SameShade(a[x], b[x]) || ScreenPixelExcluded(excluded, x, y)) continue;
      if (d.Pixels++ == 0) {
        d.First = QPoint(x, y);
        d.Shown = a[x];
        d.Fresh = b[x];
      }
      d.Bounds |= QRect(x, y, 1, 1);
    }
  }
  return d;
}

std::string ScreenDifference::Text() const {
  if (SizesDiffer) return "the shown and the fresh pictures differ in size (or nothing was shown)";
  if (Pixels == 0) return "the screen equals a fresh redraw";
  char text[256];
  std::snprintf(text, sizeof text,
                "%d pixels differ from a fresh redraw, within (%d,%d)-(%d,%d); first at (%d,%d): shown #%06X, "
                "fresh #%06X",
                Pixels, Bounds.left(), Bounds.top(), Bounds.right(), Bounds.bottom(), First.x(), First.y(),
                Shown & 0xFFFFFFu, Fresh & 0xFFFFFFu);
  return text;
}

std::vector<QRect> CrossHairBands(QPoint at, QSize size, int halfWidth) {
  // A cross-hair far off the picture (a click in the far margin) keeps its bands just
  // outside it, so that their sides stay within the int range.
  at.setX(std::clamp(at.x(), -halfWidth - 1, size.width() + halfWidth));
  at.setY(std::clamp(at.y(), -halfWidth - 1, size.height() + halfWidth));
  return {QRect(0, at.y() - halfWidth, size.width(), 2 * halfWidth + 1),
          QRect(at.x() - halfWidth, 0, 2 * halfWidth + 1, size.height())};
}

ScreenDifference CheckShownBecomes(QWidget& widget, const std::function<QImage()>& drawn,
                                   const std::vector<QRect>& excluded, const std::string& step, int waitMs) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    // The pending paints are done first; then the picture and the screen are
    // taken with no event between, so that both show the same moment (the screen
    // read in place, before anything can paint it again).
    FlushPaints();
    const QImage fresh = drawn();
    const QImage shown = TakeShown(widget);
    ScreenDifference d = ComparePictures(shown, fresh, excluded);
    if (d.Equal() || waited.elapsed() >= waitMs) {
      ScreenStepsCount.fetch_add(1);
      if (!d.Equal()) KeepScreenPictures(step, shown, fresh);
      return d;
    }
    QThread::msleep(20);
  }
}

ScreenDifference CheckShownEqualsFresh(QWidget& widget, const std::function<void()>& redrawAfresh,
                                       const std::vector<QRect>& excluded, const std::string& step) {
  // The screen as it was is kept apart; the redraw's result is read in place.
  const QImage shown = GrabShown(widget);
  redrawAfresh();
  FlushPaints();
  const QImage fresh = TakeShown(widget);
  ScreenDifference d = ComparePictures(shown, fresh, excluded);
  ScreenStepsCount.fetch_add(1);
  if (!d.Equal()) KeepScreenPictures(step, shown, fresh);
  return d;
}

int ScreenStepsChecked() { return ScreenStepsCount.load(); }

}  // namespace platform::testing
