// The drawing pass of the board database: background, grids and the systems in
// their fixed order.
#include <algorithm>
#include <cstdint>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DrawIndex.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/Canvas.h"
#include "platform/Numerics.h"

namespace board {
namespace {

// DrawGrid gives up when a step spans this many pixels or fewer, so a grid appears only from just
// above 10 pixels a step.
constexpr std::int64_t kMinGridPixels = 10;
// Passed as the alternative colour for vias, texts and free shapes. Free shapes on copper swap it
// for their net's colour in SetSelectionState when that net is found.
constexpr TColorValue kFallbackColour = RGB(255, 0, 0);
constexpr TColorValue kSelectionWhite = RGB(255, 255, 255);

// Target 1 means the buffer and any other value the window. The callers here use the result only
// as a null check: the figures themselves are handed the target number, not the canvas.
platform::Canvas* TargetCanvas(std::uint8_t target) {
  return target == 1 ? DrawingContext.BufferCanvas : DrawingContext.WindowCanvas;
}

// Clamped because a coordinate far off the view at a deep zoom can pass the 32-bit range that the
// canvas takes.
std::int32_t ScreenX(const TSchPCBView& view, std::int64_t x) {
  return platform::ClampToInt32(view.ToScreenX(static_cast<double>(x)));
}
// Rows counted down from the given height.
std::int32_t ScreenRow(const TSchPCBView& view, std::int32_t height, std::int64_t y) {
  // Board y grows upwards while canvas rows grow downwards, hence the subtraction: with a height
  // of 600, a point whose ToScreenY is 150 lands on row 450. The clamp comes after the
  // subtraction, so the difference is formed in floating point and cannot wrap.
  return platform::ClampToInt32(height - view.ToScreenY(static_cast<double>(y)));
}

}  // namespace

// Paints from back to front: the workspace colour over the whole area, then an optional frame
// round the sheet, then the board rectangle. In strip mode the paint goes to the window canvas,
// but the buffer still supplies the clip rectangle and the height, so both canvases must exist or
// nothing is drawn.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawBackground() {
  const TSchPCBView* view = DrawingContext.CurrentView;
  platform::Canvas* buffer = DrawingContext.BufferCanvas;
  const bool strip = DrawingContext.StripMode != 0;
  platform::Canvas* canvas = strip ? DrawingContext.WindowCanvas : buffer;
  if (view == nullptr || canvas == nullptr || buffer == nullptr) return;
  platform::CanvasRect area = buffer->ClipRect();
  // The area only ever grows here, to the union of the buffer's clip and the strip on screen. A
  // clip of 0 to 800 with a strip from -20 to 100 gives -20 to 800.
  if (strip) {
    const TRect& s = DrawingContext.StripWindow;
    const std::int32_t height = view->GetClientHeight();
    area.Left = std::min(area.Left, ScreenX(*view, s.Left));
    area.Right = std::max(area.Right, ScreenX(*view, s.Right));
    area.Top = std::min(area.Top, ScreenRow(*view, height, s.Top));
    area.Bottom = std::max(area.Bottom, ScreenRow(*view, height, s.Bottom));
  }
  canvas->SetBrushStyle(platform::BrushStyle::Solid);
  canvas->SetBrushColor(ToCanvasColor(SystemColor->GetWorkspaceStartColor()));
  canvas->FillRect(area);
  // The rows of the board rectangle are counted from the buffer's clip height, as DrawGrid does,
  // so that the grid lines up with the board area painted here.
  const std::int32_t height = buffer->ClipRect().Bottom - buffer->ClipRect().Top;
  const platform::CanvasRect board{ScreenX(*view, BoardRect.Left), ScreenRow(*view, height, BoardRect.Top),
                                   ScreenX(*view, BoardRect.Right), ScreenRow(*view, height, BoardRect.Bottom)};
  if (BoardOption->GetDisplaySheet() == 1) {
    canvas->SetPenColor(ToCanvasColor(RGB(0, 0, 0)));
    canvas->SetPenWidth(1);
    canvas->SetPenStyle(platform::PenStyle::Solid);
    // With a clear brush the rectangle gives an outline only. The solid brush has to come back
    // afterwards, as the board area is filled with it.
    canvas->SetBrushStyle(platform::BrushStyle::Clear);
    // A pixel round the sheet, held to the int range (the sheet may reach past
    // it at a deep zoom).
    const auto beside = [](std::int32_t v, std::int32_t d) {
      // The sum is made in 64 bits: adding 1 to a right edge already clamped to INT32_MAX would
      // overflow in 32, whereas here it stays at INT32_MAX.
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v} + d, INT32_MIN, INT32_MAX));
    };
    // A board from 100 to 500 across gets its frame at 99 and 501, so the fill below does not need
    // to spare it.
    canvas->Rectangle(beside(board.Left, -1), beside(board.Top, -1), beside(board.Right, 1), beside(board.Bottom, 1));
    canvas->SetBrushStyle(platform::BrushStyle::Solid);
  }
  canvas->SetBrushColor(ToCanvasColor(SystemColor->GetBoardAreaColor()));
  canvas->FillRect(board);
}

// Draws the finer grid first so that the coarser one lies over it where they meet: steps of 100
// and 500 for grids 1 and 2 draw grid 1, then grid 2. With equal steps the lines would coincide,
// so only grid 2 is drawn. The last argument tells DrawGrid whose line limits to use, 1 for Grid1
// and 0 for Grid2.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawGrids() {
  const std::int32_t step1 = BoardOption->GetVisibleGrid1();
  const std::int32_t step2 = BoardOption->GetVisibleGrid2();
  const bool show1 = SystemColor->GetVisbleGrid1Show() == 1;
  const bool show2 = SystemColor->GetVisbleGrid2Show() == 1;
  const TColorValue colour1 = SystemColor->GetVisbleGrid1Color();
  const TColorValue colour2 = SystemColor->GetVisbleGrid2Color();
  if (show1 && !show2) {
    DrawGrid(step1, colour1, 1);
  } else if (show2 && !show1) {
    DrawGrid(step2, colour2, 0);
  } else if (show1 && show2) {
    if (step1 == step2) {
      DrawGrid(step2, colour2, 0);
    } else if (step1 < step2) {
      DrawGrid(step1, colour1, 1);
      DrawGrid(step2, colour2, 0);
    } else {
      DrawGrid(step2, colour2, 0);
      DrawGrid(step1, colour1, 1);
    }
  }
}

// Draws one grid either as full lines across the board or as dots within its visible part, on the
// same canvas that DrawBackground chose. It paints over that background, so it must run after it.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawGrid(std::int32_t step, TColorValue colour, std::uint8_t grid1) {
  const TSchPCBView* view = DrawingContext.CurrentView;
  platform::Canvas* buffer = DrawingContext.BufferCanvas;
  const bool strip = DrawingContext.StripMode != 0;
  platform::Canvas* canvas = strip ? DrawingContext.WindowCanvas : buffer;
  // A step of zero would keep the loops below from ever ending, and a negative one would walk away
  // from their limits.
  if (view == nullptr || canvas == nullptr || buffer == nullptr || step <= 0) return;
  // Besides keeping the picture readable, this bounds the work: the dot loops visit each crossing
  // in the visible area, and their number grows with the square of the density.
  if (view->ToScreenLength(step) <= kMinGridPixels) return;
  canvas->SetPenColor(ToCanvasColor(colour));
  canvas->SetPenWidth(1);
  canvas->SetPenStyle(platform::PenStyle::Solid);
  const platform::CanvasRect clip = buffer->ClipRect();
  const std::int32_t height = clip.Bottom - clip.Top;
  // These limits serve the line form only; the dots below take theirs from the visible window and
  // the board.
  const TGridLines& lines = grid1 == 1 ? Grid1 : Grid2;
  if (BoardOption->GetGridMarkers() == 1) {
    const std::int32_t top = ScreenRow(*view, height, BoardRect.Top);
    const std::int32_t bottom = ScreenRow(*view, height, BoardRect.Bottom);
    // The counter is 64 bits wide so that the step past the last line cannot overflow when the
    // limit lies near the end of the int range.
    for (std::int64_t x = lines.FirstX; x <= lines.LastX; x += step) {
      canvas->MoveTo(ScreenX(*view, x), top);
      canvas->LineTo(ScreenX(*view, x), bottom);
    }
    const std::int32_t left = ScreenX(*view, BoardRect.Left);
    const std::int32_t right = ScreenX(*view, BoardRect.Right);
    for (std::int64_t y = lines.FirstY; y <= lines.LastY; y += step) {
      canvas->MoveTo(left, ScreenRow(*view, height, y));
      canvas->LineTo(right, ScreenRow(*view, height, y));
    }
    return;
  }
  // In strip mode only the newly exposed strip needs dots, otherwise the whole view does.
  const TRect visible = strip ? DrawingContext.StripWindow
                              : TRect{view->GetLeft(), view->GetTop(), view->GetRight(), view->GetBottom()};
  // The visible window cut to the board: a view from 200 to 900 on a board from 0 to 600 leaves
  // 200 to 600. Top is the greater y, so the lower limit is the larger of the bottoms and the
  // upper limit the smaller of the tops. If the two do not meet, a start exceeds its end and the
  // loops draw nothing.
  const std::int64_t fromX = std::max(visible.Left, BoardRect.Left);
  const std::int64_t toX = std::min(visible.Right, BoardRect.Right);
  const std::int64_t fromY = std::max(visible.Bottom, BoardRect.Bottom);
  const std::int64_t toY = std::min(visible.Top, BoardRect.Top);
  for (std::int64_t x = fromX; x <= toX; x += step) {
    const std::int32_t px = ScreenX(*view, x);
    for (std::int64_t y = fromY; y <= toY; y += step) {
      const std::int32_t py = ScreenRow(*view, height, y);
      canvas->MoveTo(px, py);
      // A stroke of one pixel on each axis stands for a dot.
      canvas->LineTo(px + 1, py + 1);
    }
  }
}

// Draws the whole board from back to front: planes, board outline, pours, nets, components, free
// shapes and dimensions, so each lies over those before it. An index, when given, may draw the
// pours, nets and components in place of the full walks. Changing the order changes what hides
// what.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::Draw(std::uint8_t target, std::uint8_t displayMode, std::uint8_t noBackground,
                                std::uint8_t currentLayerOnly, const TDrawIndex* index) {
  if (noBackground == 0) {
    DrawBackground();
    DrawGrids();
  }
  // This path never consults the index, and it follows the layer order of DrawCurrentLayer rather
  // than the one below.
  if (currentLayerOnly == 1) {
    DrawCurrentLayer(target, displayMode, 0, noBackground);
    return;
  }
  // An index holds only for the database it was built on; one built on another is dropped and the
  // systems are walked in full.
  if (index != nullptr && !index->IsBuiltOn(this)) index = nullptr;
  Planes->DrawAll(displayMode, 0);
  Board->Draw(displayMode, 0);
  // The index answers false when it did not do the drawing, and the full walk then steps in. Each
  // of the three kinds decides on its own, so one may come from the index while the next is
  // walked.
  if (index == nullptr || !index->DrawPours(displayMode)) Pours->DrawAll(displayMode, 0);
  if (index == nullptr || !index->DrawNets(target)) Nets->DrawNets(target, 0, 0, 0);
  if (index == nullptr || !index->DrawComponents(target)) Components->Draw(target, 0, 0, 0, 0);
  DrawPrimitives(target, displayMode, noBackground);
  DrawDimensions(target, displayMode, noBackground);
}

// Redraws after a local change. Only nets and components are limited to the area; the background,
// grids, planes, board, pours, free shapes and dimensions are drawn in full, in the same order as
// Draw.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawArea(std::uint8_t target, std::uint8_t displayMode, const TRect& area) {
  // Accepts corners in any order and puts them right, with Top the greater y: Left 500, Top 100,
  // Right 200, Bottom 400 becomes Left 200, Top 400, Right 500, Bottom 100.
  const TRect box{std::min(area.Left, area.Right), std::max(area.Top, area.Bottom), std::max(area.Left, area.Right),
                  std::min(area.Top, area.Bottom)};
  DrawBackground();
  DrawGrids();
  Planes->DrawAll(displayMode, 0);
  Board->Draw(displayMode, 0);
  Pours->DrawAll(displayMode, 0);
  if (const TNetClass* nets = Nets->AllNets()) nets->DrawNetsInArea(box, target);
  if (TPCBComponentClass* components = Components->AllComponents()) components->DrawInArea(box, target);
  DrawPrimitives(target, displayMode, 0);
  DrawDimensions(target, displayMode, 0);
}

// The single-layer form of Draw. Its third parameter is ignored, and here the board outline comes
// first, then pours, then planes. Draw has already painted the background by the time it calls
// this.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawCurrentLayer(std::uint8_t target, std::uint8_t displayMode, std::uint8_t,
                                            std::uint8_t noBackground) {
  const TLayer* layer = LayerStack->GetCurrentLayer();
  // With no current layer, or a hidden one, nothing is drawn at all, not even the board outline.
  if (layer == nullptr || layer->GetVisible() == 0) return;
  Board->Draw(displayMode, 0);
  Pours->DrawOnCurrentLayer(displayMode, 0);
  Planes->DrawOnCurrentLayer(displayMode, 0);
  // The 1 in this call and the next limits them to the current layer; Draw passes 0 in the same
  // place.
  Nets->DrawNets(target, 0, 1, 0);
  Components->Draw(target, 0, 1, 0, 0);
  DrawPrimitivesOnLayer(target, displayMode, noBackground);
  DrawDimensionsOnLayer(target, displayMode, noBackground);
}

// Borrows the shared drawing context: it puts the given canvas, view and layer stack in place of
// the editor's, draws, and puts the old values back. The canvas goes in as the buffer because Draw
// is called with target 1. Nothing else may draw through the context in between.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawTo(platform::Canvas* canvas, const TSchPCBView* view, const TLayerStack* stack,
                                  std::uint8_t mirror, std::uint8_t holes) {
  platform::Canvas* savedCanvas = DrawingContext.BufferCanvas;
  const TSchPCBView* savedView = DrawingContext.CurrentView;
  const TLayerStack* savedStack = DrawingContext.CurrentLayerStack;
  // The whole board goes onto the other canvas: no window of the editor's view or
  // strip culls it.
  const TRect* savedEdges = DrawingContext.ViewEdges;
  const std::uint8_t savedStrip = DrawingContext.StripMode;
  DrawingContext.BufferCanvas = canvas;
  DrawingContext.CurrentView = view;
  DrawingContext.CurrentLayerStack = stack;
  DrawingContext.ViewEdges = nullptr;
  DrawingContext.StripMode = 0;
  // No background or grids, all layers, and no index, so the systems are walked in full.
  Draw(1, 0, 1, 0);
  // Holes go on last, or the copper would cover them, and before the context is restored, since
  // DrawHoles is passed no canvas.
  if (holes == 1) DrawHoles(mirror);
  // These are plain assignments, not a guard object: a return added above this point would leave
  // the editor drawing onto the caller's canvas.
  DrawingContext.BufferCanvas = savedCanvas;
  DrawingContext.CurrentView = savedView;
  DrawingContext.CurrentLayerStack = savedStack;
  DrawingContext.ViewEdges = savedEdges;
  DrawingContext.StripMode = savedStrip;
}

// Draws the pad holes of the components and then the via holes of the nets' tracks, both through
// class 0, which holds the whole set. The component loop starts at 0 and skips none, so the holder
// of the free pads, whose ID is 0, has its holes drawn too.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawHoles(std::uint8_t mirror) {
  if (const TPCBComponentClass* all = Components->FindClassByID(0))
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) all->GetComponent(i)->DrawPadHoles(mirror);
  const TNetClass* nets = Nets->FindClassByID(0);
  if (nets == nullptr) return;
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    const TSingleNet* net = nets->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) track->GetVia(v)->DrawHole(mirror);
    }
  }
}

// The display mode and background flag are accepted but unused; the 0 asks for shapes on all
// layers, where DrawPrimitivesOnLayer passes 1.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawPrimitives(std::uint8_t target, std::uint8_t, std::uint8_t) {
  DrawFreeShapes(target, 0);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawPrimitivesOnLayer(std::uint8_t target, std::uint8_t, std::uint8_t) {
  DrawFreeShapes(target, 1);
}

// Paired with DrawDimensionsOnLayer in the same way: only the layer flag passed on differs.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawDimensions(std::uint8_t target, std::uint8_t, std::uint8_t) {
  DrawDimensionShapes(target, 0);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawDimensionsOnLayer(std::uint8_t target, std::uint8_t, std::uint8_t) {
  DrawDimensionShapes(target, 1);
}

// Hands the free shapes to the planar system in one call. UseAlt is not set here, unlike in
// SetSelectionState, which sets it to put the alternative colour to use.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawFreeShapes(std::uint8_t target, std::uint8_t currentLayerOnly) {
  if (TargetCanvas(target) == nullptr) return;
  TPlanarDrawArgs args;
  args.Shape.CanvasSel = target;
  args.Shape.AltColour = kFallbackColour;
  args.SingleLayer = currentLayerOnly;
  Planar->Draw(args);
}

// Dimensions get only the target and the layer flag, no colour of their own, and are skipped when
// the target has no canvas.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::DrawDimensionShapes(std::uint8_t target, std::uint8_t currentLayerOnly) {
  if (TargetCanvas(target) == nullptr) return;
  TDimensionDrawArgs args;
  args.Target = target;
  args.SingleLayer = currentLayerOnly;
  Dimensions->Draw(args);
}

// Sets the selected flag on everything this database holds and redraws most of it at once. Figures
// drawn per target go to 0 and 1 in turn, so that window and buffer show the same state. The flag
// is set before each draw, so the figure is drawn in its new state. netClass serves only to look
// up colours and may be null.
template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SetSelectionState(std::uint8_t selected, const TNetClass* netClass) {
  for (TElecVia* via : HeldVia) {
    via->SetSelected(selected);
    for (std::uint8_t target : {0, 1}) via->Draw(target, 1, 0, 1, kFallbackColour, 0);
  }
  for (TElecPad* pad : HeldPad) {
    pad->SetSelected(selected);
    for (std::uint8_t target : {0, 1}) pad->Draw(target, 0, 0, 0, 0, 0, 0, 0);
  }
  for (TPCBComponent* component : HeldComponent) {
    component->SetSelected(selected);
    for (std::uint8_t target : {0, 1}) component->Draw(target, 0, kSelectionWhite, 1, 0, 0, 0, 1);
  }
  // Whole nets only have their flag set; unlike the figures around them they are not redrawn here.
  for (TSingleNet* net : HeldNet) net->SetSelected(selected);
  // Routing figures are redrawn only when their nets can be looked up, as
  // their net draws them (in its colour only where it uses its own, else in
  // the layer's or the flying lines'); a figure of a net the class lacks stays
  // as it is.
  const auto findNet = [netClass](std::int32_t netID) {
    // Without a class each look-up fails, so tracks, segments and flying lines are flagged but not
    // redrawn, and free shapes on copper stay red.
    return netClass != nullptr ? netClass->FindNetByID(netID) : nullptr;
  };
  // Shared by the three loops below and refilled by netColour for each figure. When the net is
  // missing they still hold the values of the figure before, which is why each draw depends on
  // netColour returning true.
  TColorValue colour = 0;
  std::uint8_t useColour = 0;
  const auto netColour = [&](std::int32_t netID) {
    const TSingleNet* net = findNet(netID);
    if (net != nullptr) net->GetDrawColour(colour, useColour);
    return net != nullptr;
  };
  for (TTrack* track : HeldTrack) {
    track->SetSelected(selected);
    if (netColour(track->GetNetID()))
      for (std::uint8_t target : {0, 1}) track->Draw(1, colour, useColour, target, 0, 0, 0);
  }
  for (TTrackSeg* segment : HeldTrackSeg) {
    segment->SetSelected(selected);
    if (netColour(segment->GetNetID()))
      for (std::uint8_t target : {0, 1}) segment->Draw(colour, useColour, target, 1, 0);
  }
  for (TSigFly* fly : HeldSigFly) {
    fly->SetSelected(selected);
    if (netColour(fly->GetNetID()))
      for (std::uint8_t target : {0, 1}) fly->Draw(colour, useColour, target, 1);
  }
  // Outlines, pour pieces and planes are drawn by a single call rather than once per target.
  const auto contour = [selected](TPCBBoardOutLine* outline, std::uint8_t display = dmFinal) {
    outline->SetSelected(selected);
    outline->Draw(0, 1, 0, display);
  };
  // The board outline and its cut-outs are taken from the board system with no held list to narrow
  // them, so they are flagged on each call.
  contour(Board->GetBoardOutLine());
  for (std::int32_t i = 0; i < Board->GetOutLineCutCount(); ++i) contour(Board->GetOutLineCut(i));
  // Pour pieces follow the display mode currently set for pours; the other contours use the
  // default, dmFinal.
  for (TSmallCopper* piece : HeldPourPiece) contour(piece, TSmartCopper::DisplayMode());
  for (TPCBBoardOutLine* outline : HeldPourOutline) contour(outline);
  for (TPCBSplitMixPlane* plane : HeldSplitPlane) contour(plane);
  TShapeDrawArgs red;
  red.AltColour = kFallbackColour;
  red.UseAlt = 1;
  for (const auto* list : {&HeldDesignator, &HeldComment}) {
    for (TPCBText* text : *list) {
      text->SetSelected(selected);
      for (std::uint8_t target : {0, 1}) {
        // This changes the shared arguments, and later copies of them start with whatever target
        // was last. The macro below sets the target again before each draw.
        red.CanvasSel = target;
        text->Draw(red);
      }
    }
  }
  // A copper free shape takes its net's colour when the class has its net;
  // texts stay red.
  const auto freeShapeArgs = [&](const TBasePCBShape& shape, bool netColoured) {
    // Works on a copy, so one shape's net colour cannot carry over to the next.
    TShapeDrawArgs args = red;
    if (!netColoured || !shape.IsOnCopperLayer()) return args;
    if (const TSingleNet* net = findNet(shape.GetNetID())) args.AltColour = net->GetColor();
    return args;
  };
// One loop for each kind of free shape, as the kinds have separately named accessors but no common
// list here. Word is pasted into the accessor names, so it must match them exactly; NetColoured
// says whether a copper shape may take its net's colour.
#define BOARD_DB_SELECT_FREE(Word, NetColoured)                   \
  for (std::int32_t i = 0; i < Planar->Get##Word##Count(); ++i) { \
    auto* shape = Planar->Get##Word(i);                           \
    shape->SetSelected(selected);                                 \
    TShapeDrawArgs args = freeShapeArgs(*shape, NetColoured);     \
    for (std::uint8_t target : {0, 1}) {                          \
      args.CanvasSel = target;                                    \
      shape->Draw(args);                                          \
    }                                                             \
  }
  BOARD_DB_SELECT_FREE(Arc, true)
  BOARD_DB_SELECT_FREE(Line, true)
  BOARD_DB_SELECT_FREE(Text, false)
  BOARD_DB_SELECT_FREE(Circle, true)
  BOARD_DB_SELECT_FREE(Rectangle, true)
  BOARD_DB_SELECT_FREE(Polygon, true)
#undef BOARD_DB_SELECT_FREE
  Dimensions->SetSelectedAll(selected);
}

// The members this file defines, made for both kinds of database member by
// member: the class as a whole is made where the rest of it is defined, and the
// two may meet in one batched compile.
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawBackground();
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawGrids();
// Each member defined above needs a line both in this group and in the Refers group below. If one
// is left out, code in another translation unit that calls the member for that kind fails to link.
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawGrid(std::int32_t step, TColorValue colour,
    std::uint8_t grid1);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::Draw(std::uint8_t target, std::uint8_t displayMode,
    std::uint8_t noBackground, std::uint8_t currentLayerOnly, const TDrawIndex* index);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawArea(std::uint8_t target, std::uint8_t displayMode,
    const TRect& area);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawCurrentLayer(std::uint8_t target, std::uint8_t displayMode,
    std::uint8_t, std::uint8_t noBackground);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawTo(platform::Canvas* canvas, const TSchPCBView* view,
    const TLayerStack* stack, std::uint8_t mirror, std::uint8_t holes);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawHoles(std::uint8_t mirror);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawPrimitives(std::uint8_t target, std::uint8_t, std::uint8_t);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawPrimitivesOnLayer(std::uint8_t target, std::uint8_t,
    std::uint8_t);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawDimensions(std::uint8_t target, std::uint8_t, std::uint8_t);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawDimensionsOnLayer(std::uint8_t target, std::uint8_t,
    std::uint8_t);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawFreeShapes(std::uint8_t target,
    std::uint8_t currentLayerOnly);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::DrawDimensionShapes(std::uint8_t target,
    std::uint8_t currentLayerOnly);
template void TBrevanDatabaseOf<TShapeOwnership::Owns>::SetSelectionState(std::uint8_t selected,
    const TNetClass* netClass);
// The same fifteen members as for Owns, so both kinds of database draw by the same code.
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawBackground();
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawGrids();
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawGrid(std::int32_t step, TColorValue colour,
    std::uint8_t grid1);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::Draw(std::uint8_t target, std::uint8_t displayMode,
    std::uint8_t noBackground, std::uint8_t currentLayerOnly, const TDrawIndex* index);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawArea(std::uint8_t target, std::uint8_t displayMode,
    const TRect& area);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawCurrentLayer(std::uint8_t target,
    std::uint8_t displayMode, std::uint8_t, std::uint8_t noBackground);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawTo(platform::Canvas* canvas, const TSchPCBView* view,
    const TLayerStack* stack, std::uint8_t mirror, std::uint8_t holes);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawHoles(std::uint8_t mirror);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawPrimitives(std::uint8_t target, std::uint8_t,
    std::uint8_t);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawPrimitivesOnLayer(std::uint8_t target, std::uint8_t,
    std::uint8_t);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawDimensions(std::uint8_t target, std::uint8_t,
    std::uint8_t);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawDimensionsOnLayer(std::uint8_t target, std::uint8_t,
    std::uint8_t);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawFreeShapes(std::uint8_t target,
    std::uint8_t currentLayerOnly);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::DrawDimensionShapes(std::uint8_t target,
    std::uint8_t currentLayerOnly);
template void TBrevanDatabaseOf<TShapeOwnership::Refers>::SetSelectionState(std::uint8_t selected,
    const TNetClass* netClass);

}  // namespace board
