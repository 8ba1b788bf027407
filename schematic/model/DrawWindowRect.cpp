#include "schematic/model/DrawWindowRect.h"

#include "geometry/LineGeometry.h"

namespace schematic {

namespace {

bool registered = false;
TRect window{0, 0, 0, 0};

}  // namespace

void SetDrawWindowRect(const TRect& rect) {
  window = rect;
  registered = true;
}

void ClearDrawWindowRect() { registered = false; }

bool GetDrawWindowRect(TRect& rect) {
  if (!registered) return false;
  rect = window;
  return true;
}

bool IsInDrawWindow(const TRect& box) {
  if (!registered) return true;
  return IsRectCrossRectExcludeOnLine(window.Left, window.Top, window.Right, window.Bottom, box.Left, box.Top,
                                      box.Right, box.Bottom) != 0;
}

}  // namespace schematic
