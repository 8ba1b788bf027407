#pragma once
// The drawing layer: the one drawing context of a program and the routines through
// which every board object draws. The routines turn world points (1/10000 mil, y up)
// into pixels of the current view (row = ClientHeight - ToScreenY), set pen and brush
// from the common style arguments, and either draw on a canvas at once or, while
// recording, append to the display list (ShowAllDoc.h).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "board/model/display/Layer.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/ShowAllDoc.h"
#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "platform/NullCanvas.h"

namespace board {

class TFigFilter;
class TLayerStack;
class TPCBsystemColor;
class TSchPCBView;
// The drawing layer only holds the board options (PCBBoardOption.h) for the
// primitives' output mirroring, which reads the board area from them.
class TPCBBoardOption;

// Pen and brush of CurrentCanvas as a style call found them.
struct TSavedStyle {
  platform::TColor BrushColor = platform::clWhite;
  platform::TColor PenColor = platform::clBlack;
  std::int32_t PenWidth = 1;
  platform::BrushStyle BrushStyle = platform::BrushStyle::Solid;
  platform::PenStyle PenStyle = platform::PenStyle::Solid;
};

// Set by the editing frame before it draws, and by print and preview around their
// jobs. Refers to everything and owns only the display list being recorded. Not
// locked: only the window thread draws.
struct TDrawingContext {
  platform::Canvas* WindowCanvas = nullptr;   // the window's front image
  platform::Canvas* BufferCanvas = nullptr;   // the back buffer
  platform::Canvas* CurrentCanvas = nullptr;  // chosen per call by SelectCanvas
  const TSchPCBView* CurrentView = nullptr;   // every conversion uses it
  const TLayerStack* CurrentLayerStack = nullptr;
  const TPCBsystemColor* CurrentColors = nullptr;  // the selection colour comes from it
  const TFigFilter* CurrentFilter = nullptr;
  const TPCBDrawMode* CurrentDrawMode = nullptr;
  const TPCBBoardOption* CurrentBoardOption = nullptr;
  // The four integer edges of the frame's current view (world units, Top the larger
  // y): the cull window outside strip mode.
  const TRect* ViewEdges = nullptr;
  // 1 while the frame redraws only the strip uncovered by scrolling: culling uses
  // StripWindow, and a recording stopped in this mode is replayed onto WindowCanvas.
  std::uint8_t StripMode = 0;
  TRect StripWindow{0, 0, 0, 0};  // world units
  std::uint8_t Recording = 0;     // 1 while drawing goes into CurrentList
  std::unique_ptr<TShowAllDoc> CurrentList;
  // The last recording's list, emptied, whose storage the next recording takes
  // (a whole board is hundreds of thousands of figures).
  std::unique_ptr<TShowAllDoc> SpareList;
  TSavedStyle SavedStyle;
};

// The one drawing context of the program.
extern TDrawingContext DrawingContext;

// While one lives, the drawing context's window, back-buffer and current
// canvases draw nothing, and the drawing routines return at once: for passes
// that change objects' flags and would redraw each object as they go (the
// window sweep), when their caller draws the outcome once afterwards.
class TQuietDrawing {
 public:
  TQuietDrawing();
  ~TQuietDrawing();
  TQuietDrawing(const TQuietDrawing&) = delete;
  TQuietDrawing& operator=(const TQuietDrawing&) = delete;

 private:
  platform::NullCanvas Null;
  platform::Canvas* Window;
  platform::Canvas* Buffer;
  platform::Canvas* Current;
  const platform::Canvas* Outer;  // the quiet canvas of an enclosing one, if any
};

// While one lives, the drawing context's layer stack is `stack`: the pad stacks
// turn a bottom-side pad's layers to the other side and look up inner layers
// through it. For work on a board outside its window (outputs written by a
// program that opened the board itself); the stack before is restored after.
class TLayerStackInUse {
 public:
  explicit TLayerStackInUse(const TLayerStack& stack) : Before(DrawingContext.CurrentLayerStack) {
    DrawingContext.CurrentLayerStack = &stack;
  }
  ~TLayerStackInUse() { DrawingContext.CurrentLayerStack = Before; }
  TLayerStackInUse(const TLayerStackInUse&) = delete;
  TLayerStackInUse& operator=(const TLayerStackInUse&) = delete;

 private:
  const TLayerStack* Before;
};

// The style arguments every Draw routine takes.
struct TDrawArgs {
  std::uint8_t CanvasSel = 1;     // 1 BufferCanvas, else WindowCanvas; ignored while recording
  std::uint8_t Mode = dmFinal;    // display mode of the object's kind; dmHidden draws nothing
  TColorValue Colour = 0;         // the layer's colour
  std::uint8_t Selected = 0;      // 1: the selection colour of CurrentColors, before all else
  TColorValue AltColour = 0;
  std::uint8_t UseAlt = 0;        // 1: AltColour
  std::uint8_t Ghost = 0;         // 1: a one-pixel outline in AltColour (UseAlt) or white, unfilled
  std::uint8_t Overlay = 0;       // 1: on the current layer; recorded into the top lists
};

// The canvas colour of a colour value: a system colour (high byte 0xFF) takes the
// fixed colour of its index (the classic Windows defaults; black for an unknown
// index); any other value its low 24 bits.
platform::TColor ToCanvasColor(TColorValue color);
// The selection colour of CurrentColors; white without colours.
platform::TColor CurrentSelectionColor();
// The pixel of a world point on the view's surface, y downward; values beyond the
// 32-bit range are held at its ends.
platform::CanvasPoint WorldToPixel(const TSchPCBView& view, std::int32_t x, std::int32_t y);

// Widths are world lengths; radii world lengths drawn as a square of 2 x the radius
// in pixels about the centre's pixel. Arcs run counter-clockwise on screen from the
// first end point given to the second.
void DrawLine(const TDrawArgs& args, TPoint start, TPoint end, std::int32_t width);
// An open arc (partialArc 1) whose ends are less than 5 pixels apart on both axes is
// drawn as a line.
void DrawArc(const TDrawArgs& args, TPoint start, TPoint end, TPoint centre, std::int32_t radius,
             std::uint8_t partialArc, std::int32_t width);
void DrawCircle(const TDrawArgs& args, TPoint centre, std::int32_t radius, std::int32_t width, std::uint8_t hollow);
void DrawQuad(const TDrawArgs& args, std::span<const TPoint, 4> corners, std::uint8_t hollow);
void DrawPolygon(const TDrawArgs& args, std::span<const TPoint> points, std::uint8_t hollow);
// A line when isArc is 0 or the ends are less than 5 pixels apart on both axes; else
// the arc from start to end, or from end to start when reverse is 1.
void DrawTrackSegment(const TDrawArgs& args, TPoint start, TPoint end, TPoint centre, std::uint8_t isArc,
                      std::int32_t radius, std::uint8_t reverse, std::int32_t width);
// Pads draw normally (Ghost is not used) and take Colour for AltColour.
void DrawPadQuad(const TDrawArgs& args, std::span<const TPoint, 4> corners);
// The corners and a circle about end2 when the sizes differ; always a circle about
// end1; the radius is half the smaller size.
void DrawRoundedPad(const TDrawArgs& args, std::span<const TPoint, 4> corners, TPoint end1, TPoint end2,
                    std::int32_t sizeX, std::int32_t sizeY);
// Text of `height` world units in the font's name, style, pitch and character set,
// its cell's top-left corner at the anchor, turned by angle (1/10000 degree); with
// link 1 a dotted black line from the anchor to the link point follows.
void DrawText(const TDrawArgs& args, std::string_view text, TPoint anchor, std::int32_t angle, std::uint8_t mirror,
              std::int32_t height, const platform::CanvasFont& font, std::uint8_t link, TPoint linkPoint);
// Always in AltColour; nothing in Mode dmHidden, a one-pixel pen in dmDraft, else
// (any other Mode) a pen of 5 pixels when thin is 1, else of the width. An arc
// from start to end when forward is 1, else from end to start.
void DrawContourElement(const TDrawArgs& args, TPoint start, TPoint end, TPoint centre, std::uint8_t isArc,
                        std::int32_t radius, std::uint8_t forward, std::int32_t width, std::uint8_t thin);
// In the marker style, always recorded into the top lists: a circle about the centre,
// a line from a to the centre and one from the centre to b.
void DrawTestPointMark(std::uint8_t canvasSel, std::uint8_t mode, TPoint centre, std::int32_t radius, TPoint a,
                       TPoint b);

// Whether the box crosses the cull window (StripWindow in strip mode, else the
// view edges); boxes that only touch along an edge do not. True without a window.
bool IsBoxInView(const TRect& box);
// Whether the segment from a to b passes through the cull window (its ends'
// box crossing the window and the window's corners not all on one side of the
// segment's line): a long thin line whose box meets the window often misses it.
// True without a window.
bool IsLineInView(TPoint a, TPoint b);
// The Overlay flag of an object on the layer of that code: 1 when it is the
// current layer of CurrentLayerStack, else 0 (also without a layer stack).
std::uint8_t OverlayOf(std::int32_t layerCode);
// CurrentCanvas := BufferCanvas for 1, else WindowCanvas.
void SelectCanvas(std::uint8_t canvasSel);
// Pen and brush for a figure; on a canvas the style is saved first for RestoreDrawStyle.
void SetDrawStyle(std::uint8_t mode, TColorValue colour, std::uint8_t selected, TColorValue altColour,
                  std::uint8_t fillable, std::uint8_t hollow, std::int32_t penPixels, std::uint8_t useAlt,
                  std::uint8_t ghost);
// Pen, background and font for a text of `height` world units.
void SetTextStyle(std::uint8_t mode, TColorValue colour, std::uint8_t selected, TColorValue altColour,
                  std::uint8_t useAlt, std::uint8_t ghost, std::int32_t height, const platform::CanvasFont& font);
// Puts back brush colour, pen colour, pen width and brush style (not the pen style).
void RestoreDrawStyle();
// White pen of 5 pixels, solid, and a clear brush.
void SetMarkerStyle();
// Copies the screen area of a world box, widened by 10 percent of its pixel
// coordinates, from the source canvas to the same rectangle of the destination.
void CopyScreenArea(const TRect& box, std::int32_t clientHeight, const TSchPCBView* view, platform::Canvas* dest,
                    const platform::Canvas* source);
// Starts a recording with a new display list, or stops it: the list is replayed onto
// WindowCanvas in strip mode, else onto BufferCanvas, and freed.
void ToggleRecording();

}  // namespace board
