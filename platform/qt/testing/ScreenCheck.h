#pragma once
// The screen as an oracle: what a drawing area shows on screen after its paint
// events have run must equal the same view drawn afresh, pixel for pixel, outside
// the parts that legitimately differ (the cursor's cross-hair). An incremental
// paint that leaves a ghost, misses a leg or shows another picture after a pan is
// caught here even when the document is right. Test support, shared by the
// editors' scenario layers.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform::testing {

// What the widget shows on its screen now, in its own pixels: its area of the
// top-level window's contents as the screen holds them (the window system's
// picture under xcb, the window's backing store on the offscreen platform), not
// a new rendering of the widget. Pending update requests are delivered first, as
// the event loop would before the user sees the next frame.
QImage GrabShown(QWidget& widget);

// Runs the posted events and paint requests until none is left (bounded).
void FlushPaints();

struct ScreenDifference {
  int Pixels = 0;     // pixels that differ outside the excluded areas
  QRect Bounds;       // their bounding box, in the widget's pixels
  QPoint First{-1, -1};
  unsigned Shown = 0, Fresh = 0;  // the first differing pixel's two colours (ARGB)
  bool SizesDiffer = false;
  bool Equal() const { return Pixels == 0 && !SizesDiffer; }
  std::string Text() const;
};

// Pixel-for-pixel comparison of two pictures of one widget, skipping `excluded`.
ScreenDifference ComparePictures(const QImage& shown, const QImage& fresh, const std::vector<QRect>& excluded = {});

// The bands of a full-window cross-hair through `at` (a horizontal and a
// vertical band `halfWidth` pixels either side of the lines), to exclude.
std::vector<QRect> CrossHairBands(QPoint at, QSize size, int halfWidth = 1);

// One step's check: grabs what the widget shows, then runs `redrawAfresh` (the
// editor's own Refresh of the same view), lets its paints run, grabs again and
// compares. On a difference, and when SUITE_SCREEN_SHOTS names a folder, both
// pictures are written there under `step` for a look. Counts the steps checked.
ScreenDifference CheckShownEqualsFresh(QWidget& widget, const std::function<void()>& redrawAfresh,
                                       const std::vector<QRect>& excluded = {}, const std::string& step = {});

// As above with the fresh picture drawn by the caller without touching the
// screen (for editors that can draw a view into an image of their own), taken
// anew on each look: on a loaded machine the paint that shows a picture can come
// some time after the events that asked for it, and the drawer's timers may draw
// meanwhile, so the screen is looked at again until it shows the picture or
// `waitMs` ran out.
ScreenDifference CheckShownBecomes(QWidget& widget, const std::function<QImage()>& drawn,
                                   const std::vector<QRect>& excluded = {}, const std::string& step = {},
                                   int waitMs = 2000);

// Steps checked by this process so far.
int ScreenStepsChecked();

}  // namespace platform::testing
