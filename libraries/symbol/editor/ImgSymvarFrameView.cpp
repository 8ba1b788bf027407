// The symbol editing frame's picture and view: the layers drawn into the back image,
// the grid, the scroll bars, zooming, scrolling, the zoom area, the pan with the right
// or middle button and the pan while an arrow key is held at the window's edge.
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"
#include "platform/qt/ImageCopy.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/Part.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/SchiniData.h"

namespace symvar {

namespace {
namespace frameview {


// The cast to 32 bits has no range check, so callers must pass a value that already fits. Where a
// window edge may leave the range, SetViewWindow and ViewToPart clamp it instead.
std::int32_t RoundInt(double value) { return static_cast<std::int32_t>(platform::Round(value)); }

bool FitsInt32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace frameview
}  // namespace

std::int32_t TImgSymvarFrame::CanvasWidth() const { return BackBitmap.width(); }
std::int32_t TImgSymvarFrame::CanvasHeight() const { return BackBitmap.height(); }

// Passes the addresses of the four fields, not their values, so a later change to ViewLeft shows
// through without another call. The frame must stay alive for as long as those addresses are in
// use.
void TImgSymvarFrame::PublishViewWindow() {
  schematic::SetDrawAreaRefs(&ViewLeft, &ViewRight, &ViewTop, &ViewBottom);
}

// Carries the window from the fields into View, with the canvas size set first so that the area is
// laid out for the current canvas. UpdateScrollBars goes the other way and overwrites the fields
// from View.
void TImgSymvarFrame::ApplyViewWindow() {
  View->SetClientSize(CanvasWidth(), CanvasHeight());
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
}

// Brings a part of the back image to the front one, which wipes whatever was drawn on the front
// alone, such as the zoom rectangle. The rectangle is clamped to the canvas first: -5 to 900 on an
// 800 pixel wide canvas becomes 0 to 800, and one lying wholly outside ends up empty and is
// dropped.
void TImgSymvarFrame::CopyBackToFront(const platform::CanvasRect& rect) {
  const std::int32_t left = std::clamp(rect.Left, 0, CanvasWidth());
  const std::int32_t top = std::clamp(rect.Top, 0, CanvasHeight());
  const std::int32_t right = std::clamp(rect.Right, 0, CanvasWidth());
  const std::int32_t bottom = std::clamp(rect.Bottom, 0, CanvasHeight());
  if (right <= left || bottom <= top) return;
  // Drawing still pending on the canvas must reach the image before its pixels are read, or the
  // copy would lack it.
  if (BackCanvas) BackCanvas->Flush();
  if (left == 0 && top == 0 && right == CanvasWidth() && bottom == CanvasHeight()) {
    platform::CopyImageInto(BackBitmap, FrontImage);
  } else {
    QPainter painter(&FrontImage);
    // Source mode replaces the front pixels instead of blending over them, so old front drawing
    // cannot remain in the copied area.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect area(left, top, right - left, bottom - top);
    painter.drawImage(area, BackBitmap, area);
  }
  if (Host != nullptr) Host->UpdateRect({left, top, right, bottom});
}

void TImgSymvarFrame::ClearBackBitmap(std::uint8_t show) {
  if (BackBitmap.isNull()) return;
  // The fill works on the image directly, past the canvas. Drawing still pending there has to land
  // first, or it could appear on top of the cleared picture.
  if (BackCanvas) BackCanvas->Flush();
  BackBitmap.fill(QColor(0xF0, 0xF0, 0xF0));
  // Grips drawn earlier were wiped with the rest of the picture, so the flag must not claim that
  // they are still there.
  GripsInBackImage = false;
  if (show != 0) CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
}

void TImgSymvarFrame::DrawGrid(platform::Canvas& canvas) {
  if (Library == nullptr) return;
  const TSymvarOption& option = Library->GetOption();
  const std::int32_t g = option.GetVisibleGrid();
  // A step of 0 or less has no lines to draw (a library file can hold one).
  if (option.GetVisibleGridOn() == 0 || g <= 0) return;
  const TRect sheet = Library->GetSheetRect();
  // World Y grows upward and canvas Y downward, so each Y below is taken as h minus the view's own
  // Y.
  const platform::CanvasRect clip = canvas.ClipRect();
  const std::int32_t h = clip.Bottom - clip.Top;
  canvas.SetPenColor(Settings != nullptr ? Settings->GetGridColor() : 0xC0C0C0);
  canvas.SetPenWidth(1);
  canvas.SetPenStyle(platform::PenStyle::Solid);
  canvas.SetPenMode(platform::PenMode::Copy);
  // Dividing and multiplying back rounds an edge toward zero to a multiple of the step: with a
  // step of 100000, -250000 becomes -200000 and 250000 becomes 200000. The 64-bit type keeps x +=
  // g from overflowing when the sheet ends near the 32-bit limit.
  const std::int64_t x0 = std::int64_t{sheet.Left} / g * g, x1 = std::int64_t{sheet.Right} / g * g;
  const std::int64_t y0 = std::int64_t{sheet.Bottom} / g * g, y1 = std::int64_t{sheet.Top} / g * g;
  const std::uint8_t style = Settings != nullptr ? Settings->GetGridStyle() : 0;
  // Style 1 draws lines across the whole sheet and stops before x1 and y1. The other styles fall
  // through to dots at the grid crossings, and those loops include x1 and y1.
  if (style == 1) {
    for (std::int64_t x = x0; x < x1; x += g) {
      const std::int32_t sx = View->ToScreenX(static_cast<double>(x));
      canvas.MoveTo(sx, h - View->ToScreenY(sheet.Bottom));
      canvas.LineTo(sx, h - View->ToScreenY(sheet.Top));
    }
    for (std::int64_t y = y0; y < y1; y += g) {
      const std::int32_t sy = h - View->ToScreenY(static_cast<double>(y));
      canvas.MoveTo(View->ToScreenX(sheet.Left), sy);
      canvas.LineTo(View->ToScreenX(sheet.Right), sy);
    }
    return;
  }
  canvas.SetBrushColor(Settings != nullptr ? Settings->GetGridColor() : 0xC0C0C0);
  for (std::int64_t x = x0; x <= x1; x += g) {
    const std::int32_t sx = View->ToScreenX(static_cast<double>(x));
    for (std::int64_t y = y0; y <= y1; y += g) {
      const std::int32_t sy = h - View->ToScreenY(static_cast<double>(y));
      // The dot is a box of one pixel to either side of the crossing, so its size on the screen
      // does not change with the zoom.
      canvas.Ellipse(sx - 1, sy - 1, sx + 1, sy + 1);
    }
  }
}

// Points the library and the part at the back canvas and tells the caller whether there is a part
// to draw. With background 1 it also paints the sheet, the grid and the axes; otherwise it only
// brings the sheet's rectangle up to date. False means that there is no library, canvas, component
// or part, or that the component's box lies outside the draw window.
bool TImgSymvarFrame::BindBackImage(std::uint8_t background) {
  DrawMode = 0;
  if (Library == nullptr || !BackCanvas) return false;
  Library->SetCanvas(BackCanvas.get(), View, MaskCanvas.get());
  if (background == 1) {
    GripsInBackImage = false;
    Library->DrawSheet();
    DrawGrid(*BackCanvas);
    Library->DrawAxes(DrawMode);
  } else {
    Library->UpdateSheetRect();
  }
  // The pointers are tested before the box is asked for, since the last test reads through
  // CurrentComponent. The part gets its canvas only after this test has passed.
  if (CurrentComponentNo == 0 || CurrentComponent == nullptr || CurrentPart == nullptr ||
      !schematic::IsInDrawWindow(CurrentComponent->GetBoundRect()))
    return false;
  CurrentPart->SetCanvas(BackCanvas.get(), View);
  return true;
}

void TImgSymvarFrame::DrawAll(std::uint8_t mode) {
  if (BindBackImage(1)) CurrentPart->DrawFull(mode, Library->GetOption().GetShowHiddenPins(), 0, 0);
}

// Rebuilds the back image from nothing and copies it to the front when show is not 0. It takes the
// view as it stands, so callers that changed View run UpdateScrollBars first to bring the fields
// into step.
void TImgSymvarFrame::Redraw(std::uint8_t show, std::uint8_t mode) {
  PublishViewWindow();
  if (BackBitmap.isNull()) return;
  // A text's box, and a mirrored text's place, come from the extents it measured at
  // its previous draw, perhaps at another scale or in another part: a first pass
  // measures them at this view's, the second draws with them.
  if (BindBackImage(0)) CurrentPart->DrawFull(mode, Library->GetOption().GetShowHiddenPins(), 0, 0);
  // This also wipes what the measuring pass left on the back image, so the objects do not show
  // twice.
  ClearBackBitmap(0);
  DrawAll(mode);
  if (BackCanvas) BackCanvas->Flush();
  if (show != 0) CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
  if (Settings == nullptr || !TimerDragSrc) return;
  // The interval in milliseconds gets shorter as the speed rises: a speed of 50 gives 274 - 150 =
  // 124, while 100 would give -26 and is raised to 1.
  const int interval = std::max(1, 274 - 3 * Settings->GetAutoPanSpeed());
  // Starting a running timer begins its countdown again, so under styles 0 and 2 a redraw puts off
  // the next tick by a full interval. Style 1 stops the timer but leaves AutoPanMode as it was,
  // and an unknown style changes nothing.
  switch (Settings->GetAutoPanStyle()) {
    case 0:
      AutoPanMode = 1;
      TimerDragSrc->setInterval(interval);
      TimerDragSrc->start();
      break;
    case 1:
      TimerDragSrc->stop();
      break;
    case 2:
      AutoPanMode = 2;
      TimerDragSrc->setInterval(interval);
      TimerDragSrc->start();
      break;
    default:
      break;
  }
}

// The scroll bars come first because UpdateScrollBars also refreshes the four view fields, which
// Redraw then publishes and draws by.
void TImgSymvarFrame::Refresh() {
  if (DocumentLoaded != 1) return;
  UpdateScrollBars();
  Redraw(1, 0);
}

void TImgSymvarFrame::RefreshView() { Refresh(); }

// Restores the screen around a box from the back image. The margin is a tenth of each coordinate's
// distance from the canvas's corner, not of the box's size: a box from pixel 100 to 200 is copied
// from 90 to 221. CopyBackToFront cuts off what falls outside the canvas.
void TImgSymvarFrame::RefreshScreenArea(const TRect& box) {
  const std::int32_t h = CanvasHeight();
  CopyBackToFront({frameview::RoundInt(0.9 * View->ToScreenX(box.Left)),
                   frameview::RoundInt(0.9 * (h - View->ToScreenY(box.Top))),
                   frameview::RoundInt(1.1 * View->ToScreenX(box.Right)) + 1,
                   frameview::RoundInt(1.1 * (h - View->ToScreenY(box.Bottom))) + 1});
}

// Reads the window back from View into the four fields, then derives both bars from it and the
// sheet. It has to run after a change to View and before Redraw, and it discards values in the
// fields that were not passed to View.
void TImgSymvarFrame::UpdateScrollBars() {
  if (Library == nullptr) return;
  View->SetClientSize(CanvasWidth(), CanvasHeight());
  const double w = View->ViewWidth;
  const double h = View->ViewHeight;
  // Each edge rounded on its own: the fit to the canvas moves the edges of a
  // whole-unit window by a fraction, and a width rounded apart from its left
  // edge could come out one unit wider on one refit and narrower on the next.
  ViewLeft = frameview::RoundInt(static_cast<double>(View->Left) - View->OriginShiftX);
  ViewRight = frameview::RoundInt(static_cast<double>(View->Right) - View->OriginShiftX);
  ViewBottom = frameview::RoundInt(static_cast<double>(View->Bottom) - View->OriginShiftY);
  ViewTop = frameview::RoundInt(static_cast<double>(View->Top) - View->OriginShiftY);
  const TRect sheet = Library->GetSheetRect();
  // The page size stays 0 when the sheet is smaller than the view in that direction.
  const std::int64_t pw = std::int64_t{sheet.Right} - sheet.Left >= w ? frameview::RoundInt(w) : 0;
  const std::int64_t ph = std::int64_t{sheet.Top} - sheet.Bottom >= h ? frameview::RoundInt(h) : 0;
  const std::int64_t step = static_cast<std::int64_t>(std::floor(std::max(w, h)));
  // The bars count in steps of 10000 world units, the same unit that ZoomActual maps to one pixel.
  // Both scroll handlers multiply by 10000 to get back to world units.
  HorizontalBar.PageSize = static_cast<std::int32_t>(pw / 10000);
  HorizontalBar.Min = sheet.Left / 10000;
  HorizontalBar.Max = sheet.Right / 10000;
  // Measured in bar units, the large change is a tenth of the view's longer side and the small one
  // a fiftieth: a side of 10000000 gives 100 and 20 bar units, which are 1000000 and 200000 world
  // units.
  HorizontalBar.LargeChange = static_cast<std::int32_t>(step / 100000);
  HorizontalBar.SmallChange = static_cast<std::int32_t>(step / 500000);
  // The bar is switched off only when the view reaches past the sheet on both sides. Its position
  // then keeps the last value. PanTo does nothing while both bars are off.
  if (ViewLeft < sheet.Left && sheet.Right < ViewRight) {
    HorizontalBar.Enabled = 0;
  } else {
    HorizontalBar.Enabled = 1;
    HorizontalBar.Position = ViewLeft / 10000;
  }
  VerticalBar.PageSize = static_cast<std::int32_t>(ph / 10000);
  VerticalBar.Min = sheet.Bottom / 10000;
  VerticalBar.Max = sheet.Top / 10000;
  VerticalBar.LargeChange = HorizontalBar.LargeChange;
  VerticalBar.SmallChange = HorizontalBar.SmallChange;
  if (sheet.Bottom < ViewBottom || ViewTop < sheet.Top) {
    VerticalBar.Enabled = 1;
    // The bar grows downward while world Y grows upward, so the position is mirrored within the
    // range. With a sheet from 0 to 1000 bar units and the view's top at 800, the position is 200;
    // sbUpDownScroll applies the same mirror to get the top back.
    VerticalBar.Position = VerticalBar.Max + VerticalBar.Min - ViewTop / 10000;
  } else {
    VerticalBar.Enabled = 0;
  }
  if (Host != nullptr) Host->ScrollBarsChanged();
}

// Moves the window so that its left edge is at the bar's position, keeping the width and holding
// it on the sheet. With the sheet's right edge at 10000000 and a width of 4000000, position 800
// asks for 8000000 to 12000000 and gets 6000000 to 10000000.
void TImgSymvarFrame::sbLeftRightScroll(std::int32_t position) {
  if (DocumentLoaded != 1 || Library == nullptr) return;
  const TRect sheet = Library->GetSheetRect();
  const std::int64_t w = frameview::RoundInt(View->ViewWidth);
  std::int64_t left = std::int64_t{position} * 10000;
  std::int64_t right = left + std::llabs(w);
  if (left < sheet.Left) {
    left = sheet.Left;
    right = sheet.Left + w;
  }
  // This test comes second, so a view wider than the sheet ends up aligned with the sheet's right
  // edge.
  if (sheet.Right < right) {
    right = sheet.Right;
    left = sheet.Right - w;
  }
  ViewLeft = static_cast<std::int32_t>(left);
  ViewRight = static_cast<std::int32_t>(right);
  HorizontalBar.Position = position;
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  Redraw(1, 0);
}

void TImgSymvarFrame::sbUpDownScroll(std::int32_t position) {
  if (DocumentLoaded != 1 || Library == nullptr) return;
  const TRect sheet = Library->GetSheetRect();
  const std::int64_t h = std::llabs(frameview::RoundInt(View->ViewHeight));
  // Undoes the mirroring of UpdateScrollBars: on a sheet from 0 to 10000000, position 200 puts the
  // top at 8000000.
  std::int64_t top = std::int64_t{sheet.Top} + sheet.Bottom - std::int64_t{position} * 10000;
  std::int64_t bottom = top - h;
  if (bottom < sheet.Bottom) {
    bottom = sheet.Bottom;
    top = sheet.Bottom + h;
  }
  // Tested last, so a view taller than the sheet ends up aligned with the sheet's top edge.
  if (sheet.Top < top) {
    top = sheet.Top;
    bottom = sheet.Top - h;
  }
  ViewTop = static_cast<std::int32_t>(top);
  ViewBottom = static_cast<std::int32_t>(bottom);
  VerticalBar.Position = position;
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  Redraw(1, 0);
}

// Replaces the three images and their canvases, then hands the new canvases to the objects that
// hold pointers to the old ones. A size of 0 is raised to 1, since an image without pixels would
// be a null image that cannot be painted on.
void TImgSymvarFrame::panelSchPCBFrameResize(std::int32_t width, std::int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The canvases were built on the images, so they have to go before the images are replaced under
  // them.
  BackCanvas.reset();
  FrontCanvas.reset();
  MaskCanvas.reset();
  BackBitmap = QImage(width, height, QImage::Format_RGB32);
  FrontImage = QImage(width, height, QImage::Format_RGB32);
  MaskBitmap = QImage(width, height, QImage::Format_RGB32);
  BackCanvas = std::make_unique<platform::QtCanvas>(BackBitmap);
  FrontCanvas = std::make_unique<platform::QtCanvas>(FrontImage);
  MaskCanvas = std::make_unique<platform::QtCanvas>(MaskBitmap);
  if (Library != nullptr) Library->SetCanvas(BackCanvas.get(), View, MaskCanvas.get());
  // The part being edited drew on the back image just freed (a selection draws
  // through it even while the part lies outside the window): it draws on the new one.
  if (CurrentPart != nullptr) CurrentPart->SetCanvas(BackCanvas.get(), View);
  ClearBackBitmap(1);
  PublishViewWindow();
  // A loaded document's window is given to View with the new canvas size before the fit is
  // repeated. Without a document, the Refresh below returns at once and the cleared picture stays.
  if (DocumentLoaded == 1) {
    ApplyViewWindow();
    FitAgain();
  }
  Refresh();
}

// Code -1 is the one under which the drawn cross may stay on the screen; any other code erases it.
// The cross's style is read from the settings only on the change from another code to -1, not when
// -1 is set again.
void TImgSymvarFrame::SetCursorCode(std::int32_t code) {
  if (code != -1) EraseCrossHair();
  if (code == -1 && CursorCode != -1 && Settings != nullptr && CursorCross != nullptr)
    CursorCross->SetStyle(Settings->GetCursorType());
  CursorCode = code;
  if (Host != nullptr) Host->SetCanvasCursor(code);
}

void TImgSymvarFrame::EraseCrossHair() {
  if (CrossHairShown == 0 || CursorCross == nullptr || !FrontCanvas || !BackCanvas) return;
  // Clearing the flag here makes a second call harmless until DrawCrossHair sets it again.
  CrossHairShown = 0;
  // The cross is erased with the help of the back canvas, so that canvas must be up to date first.
  BackCanvas->Flush();
  CursorCross->Erase(*FrontCanvas, *BackCanvas);
  FrontCanvas->Flush();
  if (Host != nullptr) Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

// Draws the cross on the front image only. The back image stays free of it, which is what lets
// EraseCrossHair take it away again.
void TImgSymvarFrame::DrawCrossHair() {
  if (CursorCross == nullptr || !FrontCanvas) return;
  ClipCursorCrossToArea();  // the sheet's place on the screen as the view shows it now
  CursorCross->Draw(*FrontCanvas);
  FrontCanvas->Flush();
  CrossHairShown = 1;
  if (Host != nullptr) Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

// Turns the sheet's edges into pixel limits for the cross. The limits depend on the zoom and the
// scroll position, so they go stale when the view moves; the vertical ones are flipped from the
// view's upward Y.
void TImgSymvarFrame::ClipCursorCrossToArea() {
  if (Library == nullptr || CursorCross == nullptr) return;
  const TRect sheet = Library->GetSheetRect();
  const std::int32_t h = View->ClientHeight;
  CursorCross->SetLeftLimit(View->ToScreenX(sheet.Left));
  CursorCross->SetRightLimit(View->ToScreenX(sheet.Right));
  CursorCross->SetTopLimit(h - View->ToScreenY(sheet.Top));
  CursorCross->SetBottomLimit(h - View->ToScreenY(sheet.Bottom));
}

TPoint TImgSymvarFrame::CanvasCentreWorld() const {
  // Subtracting the halved height flips Y and also works for an odd height: with 601 pixels the
  // middle row is 300, and the view's Y is 301.
  return {frameview::RoundInt(View->ToWorldX(CanvasWidth() / 2)),
          frameview::RoundInt(View->ToWorldY(CanvasHeight() - CanvasHeight() / 2))};
}

void TImgSymvarFrame::ZoomIn(std::uint8_t atCursor) {
  if (DocumentLoaded != 1) return;
  // Both sides must be above 500000 units, which bounds how far this can zoom in: a side of 600000
  // is halved to 300000, and the next call leaves the view alone.
  if (std::llabs(std::int64_t{ViewRight} - ViewLeft) > 500000 && std::llabs(std::int64_t{ViewTop} - ViewBottom) > 500000) {
    View->ZoomAt(atCursor != 0 ? CursorPoint : CanvasCentreWorld(), 2);
    UpdateScrollBars();
    Redraw(1, 0);
  }
  ClipCursorCrossToArea();
}

// Tells whether the view can be doubled about a point. A width of 1500000000 is refused, because
// twice that is above 2147483647. The sums run in 64 bits, so the test itself does not overflow.
bool TImgSymvarFrame::ZoomOutFits(TPoint about) const {
  // Twice the window about the point must stay inside the 32-bit window fields, its
  // width and height included.
  const std::int64_t w = std::llabs(std::int64_t{ViewRight} - ViewLeft);
  const std::int64_t h = std::llabs(std::int64_t{ViewTop} - ViewBottom);
  return frameview::FitsInt32(2 * w) && frameview::FitsInt32(2 * h) && frameview::FitsInt32(about.X - w) && frameview::FitsInt32(about.X + w) && frameview::FitsInt32(about.Y - h) &&
         frameview::FitsInt32(about.Y + h);
}

void TImgSymvarFrame::ZoomOut(std::uint8_t atCursor) {
  if (DocumentLoaded != 1) return;
  const TPoint about = atCursor != 0 ? CursorPoint : CanvasCentreWorld();
  if (ZoomOutFits(about)) {
    View->ZoomAt(about, 0.5);
    UpdateScrollBars();
    Redraw(1, 0);
  }
  // Runs even when the zoom was refused, so the cross's limits match the view either way.
  ClipCursorCrossToArea();
}

// While a tool or a state works on the selection, the pointer follows its reference
// point to where the zoom put it.
void TImgSymvarFrame::KeepCursorOnSelection() {
  if (DocumentLoaded != 1 || SelectedCount() == 0) return;
  // With no tool, no state and no armed left press, the selection is merely marked and the pointer
  // is left where the user put it.
  if (Tool == 0 && State == 0 && LeftPressArmed == 0) return;
  // The system pointer is placed in desktop pixels, so the surface's origin has to be added to the
  // canvas position.
  const platform::CanvasPoint at = WorldToDesktop(ReferencePoint());
  platform::SetCursorPos(at.X, at.Y);
}

void TImgSymvarFrame::ZoomBy(double factor) {
  if (DocumentLoaded != 1) return;
  const TPoint about = CanvasCentreWorld();
  // Only a factor below 1 widens the window, so only then can its edges leave the 32-bit range.
  if (factor < 1 && !ZoomOutFits(about)) return;
  View->ZoomAt(about, factor);
  UpdateScrollBars();
  Redraw(1, 0);
}

void TImgSymvarFrame::ZoomActual() {
  if (DocumentLoaded != 1) return;
  // One pixel a mil: the canvas's own size in mils about the origin.
  const double a = std::max(1, CanvasWidth()) * 10000.0 / 2;
  const double b = std::max(1, CanvasHeight()) * 10000.0 / 2;
  View->SetViewArea(-a, b, a, -b);
  UpdateScrollBars();
  Redraw(1, 0);
}

// The objects' box with a twentieth of its larger side on every side: the lines are
// drawn with their width about the box's edges, and an edge on the canvas's border
// would be cut in half.
void TImgSymvarFrame::ViewToPart(const schematic::TPart& part) {
  TRect box{ViewLeft, ViewTop, ViewRight, ViewBottom};
  part.GetBoundRect(box);
  const std::int64_t side =
      std::max(std::llabs(std::int64_t{box.Right} - box.Left), std::llabs(std::int64_t{box.Top} - box.Bottom));
  // A side of 2000000 gets a margin of 100000. Below 20 units the division gives 0, and the
  // minimum of 1 keeps the window from having no width or height.
  const std::int64_t margin = std::max<std::int64_t>(side / 20, 1);
  // Only the fields are set here. They must reach View, as ApplyViewWindow does it, before
  // UpdateScrollBars runs, since that would overwrite them with View's old window.
  ViewLeft = platform::ClampToInt32(std::int64_t{box.Left} - margin);
  ViewRight = platform::ClampToInt32(std::int64_t{box.Right} + margin);
  ViewTop = platform::ClampToInt32(std::int64_t{box.Top} + margin);
  ViewBottom = platform::ClampToInt32(std::int64_t{box.Bottom} - margin);
}

// Takes the two clicks of the zoom area. The first stores the corner and creates the rectangle
// that TrackAreaRectangle stretches after the pointer; the second shows the area between the
// corners and deletes the rectangle.
void TImgSymvarFrame::ZoomAreaClick() {
  if (DocumentLoaded != 1) return;
  if (AreaFirstCornerSet == 0) {
    AreaFirstCornerSet = 1;
    AreaCorner1 = CursorPoint;
    AreaCorner2 = CursorPoint;
    // The frame owns this rectangle through a plain pointer, so one left from an unfinished area
    // is freed before it is replaced.
    delete AreaRectangle;
    AreaRectangle = new schematic::TRectangle();
    AreaRectangle->SetLocation(AreaCorner1);
    AreaRectangle->SetCorner(AreaCorner1);
    return;
  }
  // The corners may be clicked in any order. The top takes the larger Y because world Y grows
  // upward.
  View->SetViewArea(std::min(AreaCorner1.X, CursorPoint.X), std::max(AreaCorner1.Y, CursorPoint.Y),
                    std::max(AreaCorner1.X, CursorPoint.X), std::min(AreaCorner1.Y, CursorPoint.Y));
  UpdateScrollBars();
  Redraw(1, 0);
  AreaFirstCornerSet = 0;
  delete AreaRectangle;
  AreaRectangle = nullptr;
  SetCursorCode(0);
}

// Moves the rubber rectangle without a full redraw, since it exists on the front image alone.
void TImgSymvarFrame::TrackAreaRectangle() {
  if (AreaFirstCornerSet != 1) return;
  AreaCorner2 = CursorPoint;
  if (AreaRectangle == nullptr || !FrontCanvas) return;
  // The old outline must be covered while the rectangle still has its old corner; after SetCorner
  // its former box would be lost and the lines would stay on the screen.
  RefreshScreenArea(AreaRectangle->GetBoundRect());
  AreaRectangle->SetCorner(AreaCorner2);
  AreaRectangle->SetLineWidth(0);
  AreaRectangle->Draw(*FrontCanvas, *View, DrawMode);
  FrontCanvas->Flush();
  if (Host != nullptr) Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

// Turns a canvas pixel into world units, with Y flipped, and rounds it to the snap grid when
// snapping is on.
TPoint TImgSymvarFrame::CursorToWorld(platform::CanvasPoint pixel) const {
  const double x = View->ToWorldX(pixel.X);
  const double y = View->ToWorldY(CanvasHeight() - pixel.Y);
  const std::int32_t grid = Library != nullptr ? Library->GetOption().GetSnapGrid() : 0;
  // Snapping needs a positive step; otherwise the point stays where it is.
  if (Library != nullptr && Library->GetOption().GetSnapOn() == 1 && grid > 0) {
    const auto snap = [grid](double v) {
      const std::int64_t whole = platform::Round(v);
      // With a grid of 100000, a coordinate of 260000 gives 2.6, rounds to 3 and becomes 300000.
      return static_cast<std::int32_t>(std::int64_t{grid} * platform::Round(static_cast<double>(whole) / grid));
    };
    return {snap(x), snap(y)};
  }
  return {frameview::RoundInt(x), frameview::RoundInt(y)};
}

platform::CanvasPoint TImgSymvarFrame::WorldToDesktop(TPoint point) const {
  // Without a host the origin is 0, 0 and the result stays in canvas pixels.
  const platform::CanvasPoint origin = Host != nullptr ? Host->SurfaceOrigin() : platform::CanvasPoint{0, 0};
  return {View->ToScreenX(point.X) + origin.X, CanvasHeight() - View->ToScreenY(point.Y) + origin.Y};
}

// Sets the fields and View together. Each edge is clamped by itself, so a window pushed past the
// 32-bit limit loses width or height instead of wrapping around to the other sign.
void TImgSymvarFrame::SetViewWindow(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  ViewLeft = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
  ViewTop = static_cast<std::int32_t>(std::clamp<std::int64_t>(top, INT32_MIN, INT32_MAX));
  ViewRight = static_cast<std::int32_t>(std::clamp<std::int64_t>(right, INT32_MIN, INT32_MAX));
  ViewBottom = static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, INT32_MIN, INT32_MAX));
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
}

// Shifts the window so that the world point grabbed at PanAnchor comes back under the pointer.
// With the anchor at X 1000000 and the pointer at 1200000, the window moves by -200000. The anchor
// is not changed, since after the shift it lies under the pointer again.
void TImgSymvarFrame::PanTo(TPoint cursor) {
  if (Tool != 0 || State != 0) return;
  if (HorizontalBar.Enabled == 0 && VerticalBar.Enabled == 0) return;
  // A pointer that still stands on the anchor leaves Panned unset, so a press without movement
  // does not count as a pan.
  if (cursor == PanAnchor) return;
  Panned = 1;
  const std::int64_t dx = std::int64_t{PanAnchor.X} - cursor.X;
  const std::int64_t dy = std::int64_t{PanAnchor.Y} - cursor.Y;
  SetViewWindow(ViewLeft + dx, ViewTop + dy, ViewRight + dx, ViewBottom + dy);
  UpdateScrollBars();
  Redraw(1, 0);
}

// Records the key and starts the timer whose ticks scroll the view. The scrolling lasts until
// ClearHeldKey stops the timer.
void TImgSymvarFrame::SetHeldKey(std::int16_t key) {
  KeyHeld = 1;
  HeldKey = key;
  if (DragScreenTimer) DragScreenTimer->start();
}

void TImgSymvarFrame::ClearHeldKey() {
  KeyHeld = 0;
  HeldKey = 0;
  if (DragScreenTimer) DragScreenTimer->stop();
}

// Scrolls the view by one step while a key is held and the pointer is near an edge. The edges are
// tried in the order left, right, top, bottom, and an edge is passed over once the view has
// reached the sheet's border there.
void TImgSymvarFrame::DragScreenTimerTimer() {
  if (KeyHeld == 0 || DocumentLoaded != 1 || Library == nullptr || Host == nullptr) return;
  const std::int32_t grid = Library->GetOption().GetSnapGrid();
  // The width of the trigger zone is measured in snap steps, so without a positive step there is
  // no zone to test.
  if (grid <= 0) return;
  const platform::CanvasPoint origin = Host->SurfaceOrigin();
  const platform::CanvasPoint pointer = Host->PointerPosition();
  const std::int32_t left = origin.X, top = origin.Y;
  const std::int32_t right = origin.X + CanvasWidth(), bottom = origin.Y + CanvasHeight();
  // The zone is four snap steps wide in pixels, so it widens as the view is zoomed in. A pointer
  // beyond the canvas's edge counts as inside it too.
  const std::int32_t trigger = View->ToScreenLength(4.0 * grid);
  const TRect sheet = Library->GetSheetRect();
  const std::int64_t w = std::int64_t{ViewRight} - ViewLeft;
  const std::int64_t h = std::int64_t{ViewTop} - ViewBottom;
  const std::int64_t stepX = platform::Round(0.1 * static_cast<double>(w));
  // a running tool's figure follows the pointer into the new view
  const auto after = [&]() {
    UpdateScrollBars();
    Redraw(1, 0);
    TrackPlacement(std::max(0, pointer.X - left), std::max(0, pointer.Y - top));
  };
  if (pointer.X - left <= trigger && ViewLeft > sheet.Left) {
    SetViewWindow(ViewLeft - stepX, ViewTop, ViewRight - stepX, ViewBottom);
    after();
  }
  if (right - pointer.X < trigger && ViewRight < sheet.Right) {
    SetViewWindow(ViewLeft + stepX, ViewTop, ViewRight + stepX, ViewBottom);
    after();
  }
  if (pointer.Y - top < trigger && ViewTop < sheet.Top) {
    // The step is a tenth of the view's height, or half of that while the Up arrow itself is held:
    // a height of 4000000 moves by 400000 or by 200000.
    const std::int64_t step = platform::Round((HeldKey == kKeyUp ? 0.05 : 0.1) * static_cast<double>(h));
    SetViewWindow(ViewLeft, ViewTop + step, ViewRight, ViewBottom + step);
    after();
  }
  if (bottom - pointer.Y < trigger && ViewBottom > sheet.Bottom) {
    const std::int64_t step = platform::Round((HeldKey == kKeyDown ? 0.05 : 0.1) * static_cast<double>(h));
    SetViewWindow(ViewLeft, ViewTop - step, ViewRight, ViewBottom - step);
    after();
  }
}

void TImgSymvarFrame::ShowViewWindow(const TRect& window) {
  if (DocumentLoaded != 1) return;
  SetViewWindow(window.Left, window.Top, window.Right, window.Bottom);
  // Reads the window back after View has fitted it to the canvas, so the fields may differ from
  // the window passed in.
  UpdateScrollBars();
  Redraw(1, 0);
}

void TImgSymvarFrame::ZoomAreaCommand() {
  if (DocumentLoaded != 1) return;
  // An armed tool ends first: the area's clicks are not the tool's, and one Escape
  // must not leave the area waiting under it.
  if (Tool != 0) CancelCommand();
  PutBackCarried();
  State = 19;
  // Makes the next ZoomAreaClick a first corner, even if an earlier area was left after one click.
  AreaFirstCornerSet = 0;
  AutoPanActive = 1;
}

// ---- what the canvas forwards: the cursor point, the zoom area, the pan ----

void TImgSymvarFrame::KeyDown(std::int16_t key) { SetHeldKey(key); }

void TImgSymvarFrame::KeyUp() { ClearHeldKey(); }

}  // namespace symvar
