/*
 * Keeps the process-wide drawing bounds as four pointers and tests world boxes against them.
 * Callers register their own integers or fall back on the area held here, and later changes to
 * registered integers take effect without another call.
 */
#include "schematic/model/DrawWindowRect.h"

#include "geometry/LineGeometry.h"

namespace schematic {

namespace {

TDrawAreaRefs refs;
// The area of SetDrawWindowRect and of SetDrawArea without a registration.
std::int32_t ownLeft = 0, ownRight = 0, ownTop = 0, ownBottom = 0;

// One null pointer is enough to make the whole set count as unregistered.
bool Registered() { return refs.Left && refs.Right && refs.Top && refs.Bottom; }

}  // namespace

void SetDrawAreaRefs(std::int32_t* left, std::int32_t* right, std::int32_t* top, std::int32_t* bottom) {
  refs = {left, right, top, bottom};
}

void SetDrawAreaRefs(const TDrawAreaRefs& given) { refs = given; }

TDrawAreaRefs GetDrawAreaRefs() { return refs; }

void SetDrawArea(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom) {
  // An incomplete set is replaced as a whole, so the four writes below always have a target.
  if (!Registered()) SetDrawAreaRefs(&ownLeft, &ownRight, &ownTop, &ownBottom);
  *refs.Left = left;
  *refs.Right = right;
  *refs.Top = top;
  *refs.Bottom = bottom;
}

bool GetDrawArea(TRect& rect) {
  if (!Registered()) return false;
  // TRect takes left, top, right, bottom, unlike the left, right, top, bottom order of the
  // setters.
  rect = TRect{*refs.Left, *refs.Top, *refs.Right, *refs.Bottom};
  return true;
}

void SetDrawWindowRect(const TRect& rect) {
  // Registering first keeps the write below from landing in integers that another caller
  // registered.
  SetDrawAreaRefs(&ownLeft, &ownRight, &ownTop, &ownBottom);
  SetDrawArea(rect.Left, rect.Right, rect.Top, rect.Bottom);
}

void ClearDrawWindowRect() { refs = {}; }

bool IsInDrawWindow(const TRect& box) {
  TRect window{0, 0, 0, 0};
  if (!GetDrawArea(window)) return true;
  return IsRectCrossRectExcludeOnLine(window.Left, window.Top, window.Right, window.Bottom, box.Left, box.Top,
                                      box.Right, box.Bottom) != 0;
}

}  // namespace schematic
