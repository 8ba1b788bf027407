/*
 * Copies pad stacks between their live and data-only forms, and draws and boxes their copper and
 * hole. Drawing reads the shared DrawingContext for the layer stack, view, colours and draw mode,
 * so these must be set before a draw call; without a layer stack no copper is drawn. Draw and
 * DrawWithExpansions choose a copper or mask shape for the current layer, draw it at the location
 * plus the copper offset, then pass the hole to DrawHole at the plain location. ComputeHolePoints
 * supplies the hole figure for both hole drawing methods and for GetBox. Sums of coordinates and
 * sizes are made in 64 bits and clamped, so extreme values do not wrap.
 */
#include "board/model/pads/PadModule.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "platform/Canvas.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr std::int64_t kFullTurn = 3600000;

// rotation + holeRotation - copperRotation, brought into [0, 3600000) by one step.
std::int32_t HoleTurn(std::int32_t rotation, std::int32_t holeRotation, std::int32_t copperRotation) {
  // With all three angles in [0, 3600000) the sum lies between -3600000 and 7200000, so a single
  // step is enough. For example 2700000 + 1800000 - 0 = 4500000 becomes 900000. Angles outside
  // that range can leave a result outside it too.
  std::int64_t turn = static_cast<std::int64_t>(rotation) + holeRotation - copperRotation;
  if (turn < 0) turn += kFullTurn;
  else if (turn >= kFullTurn) turn -= kFullTurn;
  return platform::ClampToInt32(turn);
}

// Falls back to the final mode while no draw mode is set, so pads count as hidden only when a draw
// mode says so.
std::uint8_t PadsMode() {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  return mode != nullptr ? mode->GetPadsMode() : std::uint8_t{dmFinal};
}

bool IsVisible(const TLayer* layer) { return layer != nullptr && layer->GetVisible() == 1; }

TRect BoxOf(const TPadFigure& figure) {
  TRect box{};
  GetExtendRect(&box, figure.Points.data(), 3);
  return box;
}

// Y grows upwards here: the larger Top and the smaller Bottom win. Joining Top 50, Bottom 10 with
// Top 80, Bottom -5 gives Top 80, Bottom -5.
void Join(TRect& box, const TRect& other) {
  box.Left = std::min(box.Left, other.Left);
  box.Top = std::max(box.Top, other.Top);
  box.Right = std::max(box.Right, other.Right);
  box.Bottom = std::min(box.Bottom, other.Bottom);
}

// The box of a hole figure; a round hole's takes in both end circles.
TRect HoleBox(const TPadFigure& figure, std::uint8_t shape, std::int32_t radius) {
  // The corner points of a round hole leave out its rounded ends, and for equal sizes they all
  // fall on the centre, so the end circles below must be joined in to get the full extent.
  TRect box = BoxOf(figure);
  if (shape != kPanRound) return box;
  for (const TPoint& end : {figure.EndA, figure.EndB}) {
    TRect circle{};
    GetExtendDistanceBox(&circle, end.X, end.Y, end.X, end.Y, radius);
    Join(box, circle);
  }
  return box;
}

// The paste or solder layer's base side: 1 for the top mask layers, 48 for the
// bottom ones, 0 for any other layer.
std::int32_t MaskSide(std::int32_t layer) {
  if (layer == kTopPaste || layer == kTopSolder) return kTopLayer;
  if (layer == kBottomPaste || layer == kBottomSolder) return kBottomLayer;
  return 0;
}

bool IsPasteLayer(std::int32_t layer) { return layer == kTopPaste || layer == kBottomPaste; }

// A mask figure: a copy of the copper shape whose every edge moves out by the
// expansion (in by a negative one), so both sizes change by twice it, as the
// opening written for the mask layers. False when it shrinks to nothing.
bool SetMaskFigure(TPan& figure, const TPan& base, std::int64_t expansion) {
  // Copper 600000 wide with expansion 40000 gives 680000; with -300000 it gives 0 and the figure
  // is refused. On a refusal `figure` is left untouched, so callers must test the result before
  // drawing it.
  const std::int64_t x = base.GetXSize() + 2 * expansion, y = base.GetYSize() + 2 * expansion;
  if (x <= 0 || y <= 0) return false;
  figure.Assign(&base);
  figure.SetXSize(platform::ClampToInt32(x));
  figure.SetYSize(platform::ClampToInt32(y));
  return true;
}

}  // namespace

// The source stays with its owner; the stack appends and owns a fresh copy. The duplicate test
// ignores the layer, so with skipDuplicate 1 a bottom shape equal to the top one is dropped. The
// copy methods below therefore pass 0.
bool TPadModule::AddPan(const TBasePan* shape, std::uint8_t skipDuplicate) {
  if (shape == nullptr) return false;
  if (skipDuplicate == 1 && HasSameShape(shape)) return false;
  auto copy = std::make_unique<TPan>();
  copy->Assign(shape);
  AppendPan(std::move(copy));
  return true;
}

bool TPadModule::HasSameShape(const TBasePan* shape) const {
  return std::any_of(Pans.begin(), Pans.end(),
                     [shape](const std::unique_ptr<TPan>& own) { return TBasePan::IsSameShape(own.get(), shape); });
}

// The Id is left alone because it belongs to the table, which numbers its stacks itself after this
// call (AddCopyFromPure).
void TPadModule::AssignFromPure(const TPurePadModule* source) {
  if (source == nullptr) return;
  ClearPans();
  if (!source->GetName().empty()) Name = source->GetName();
  CopyStackFields(*source);
  for (std::int32_t i = 0; i < source->GetPanCount(); ++i) AddPan(source->GetPan(i), 0);
}

void TPadModule::Assign(const TPadModule* source) {
  // Copying a stack onto itself must stop here, as ClearPans would destroy the shapes that are
  // about to be copied.
  if (source == nullptr || source == this) return;
  ClearPans();
  if (!source->Name.empty()) Name = source->Name;
  CopyStackFields(*source);
  for (const auto& shape : source->Pans) AddPan(shape.get(), 0);
}

void TPadModule::CopyFrom(const TPadModule* source) {
  // The table's FindOrAdd relies on the nil case: it appends a default stack first and then calls
  // this, so a nil source leaves that default stack as the result.
  if (source == nullptr || source == this) return;
  ClearPans();
  CopyStackFields(*source);
  if (!source->Name.empty()) Name = source->Name;
  for (const auto& shape : source->Pans) AddPanForLayer(shape.get(), shape->GetLayer());
}

void TPadModule::ConvertToPure(TPurePadModule* target) const {
  if (target == nullptr) return;
  target->ClearPans();
  target->SetName(Name);
  target->SetHoleSize(HoleSize);
  target->SetHoleYSize(HoleYSize);
  target->SetHoleRotation(HoleRotation);
  target->SetHoleShape(HoleShape);
  target->SetStackMode(StackMode);
  target->SetOffsetX(OffsetX);
  target->SetOffsetY(OffsetY);
  target->SetRotation(Rotation);
  target->SetTestpointTop(TestpointTop);
  target->SetTestpointBottom(TestpointBottom);
  target->SetPlated(Plated);
  // Comes after the hole sizes and the stack mode: for a surface-mount stack this setter resets
  // both, and setting them later would bring back the hole or the old mode.
  target->SetSMD(IsSMD);
  target->SetPasteMaskExpansion(PasteMaskExpansion);
  target->SetSolderMaskExpansion(SolderMaskExpansion);
  target->SetTentingTop(TentingTop);
  target->SetTentingBottom(TentingBottom);
  for (const auto& shape : Pans) target->AddPan(shape.get());
}

TPadFigure TPadModule::ComputeHolePoints(std::int32_t rotation, std::uint8_t notMirrored, std::uint8_t boardMirror,
                                         TPoint location) const {
  TPadFigure figure;
  // Everything starts at the location, so a point that ComputeFigure does not set collapses onto
  // the hole's centre instead of lying at the board origin.
  figure.Points.fill(location);
  figure.EndA = location;
  figure.EndB = location;
  TPan::ComputeFigure(HoleShape, HoleSize, HoleYSize, 1, location, rotation, notMirrored, boardMirror, figure);
  return figure;
}

void TPadModule::DrawHole(std::uint8_t target, TPoint location, std::uint8_t notMirrored, std::uint8_t selected,
                          std::int32_t rotation) const {
  const TDrawingContext& dc = DrawingContext;
  const std::uint8_t mode = PadsMode();
  if (mode == dmHidden || HoleSize <= 0 || HoleYSize <= 0) return;
  if (dc.CurrentColors == nullptr || dc.CurrentColors->GetPadHoleShow() == 0) return;
  // The size test uses HoleSize alone, not HoleYSize, and saves computing a figure too small to
  // see.
  if (dc.CurrentView == nullptr || dc.CurrentView->ToScreenLength(HoleSize) < 2) return;
  const TPadFigure figure = ComputeHolePoints(rotation, notMirrored, 0, location);
  TDrawArgs style;
  style.CanvasSel = target;
  style.Mode = mode;
  style.Colour = dc.CurrentColors->GetPadHoleColor();
  style.Selected = selected;
  style.Overlay = 1;
  // A hole shape other than round or rectangular draws nothing.
  if (HoleShape == kPanRound) {
    DrawRoundedPad(style, figure.Points, figure.EndB, figure.EndA, HoleSize, HoleYSize);
  } else if (HoleShape == kPanRectangle) {
    DrawPolygon(style, figure.Points, 0);
  }
}

void TPadModule::DrawHoleOnCanvas(TPoint location, std::uint8_t notMirrored, std::int32_t rotation) const {
  const TDrawingContext& dc = DrawingContext;
  platform::Canvas* canvas = dc.BufferCanvas;
  if (canvas == nullptr || dc.CurrentView == nullptr || HoleSize <= 0 || HoleYSize <= 0) return;
  const TSchPCBView& view = *dc.CurrentView;
  const TPadFigure figure = ComputeHolePoints(rotation, notMirrored, 0, location);
  // Half the smaller size is the radius of an obround's ends: a 600000 x 1000000 hole has end
  // circles of radius 300000.
  const std::int32_t radius = platform::Half(std::min(HoleSize, HoleYSize));
  const TRect box = HoleBox(figure, HoleShape, radius);
  // Without view edges the hole counts as in view and is drawn without clipping.
  const bool inView = dc.ViewEdges == nullptr ||
                      IsRectCrossRectExcludeOnLine(box.Left, box.Top, box.Right, box.Bottom, dc.ViewEdges->Left,
                                                   dc.ViewEdges->Top, dc.ViewEdges->Right,
                                                   dc.ViewEdges->Bottom) == 1;

  // The back buffer is shared with other drawing, so its pen and brush are saved here and put back
  // at the end. A return added between the two would leave the white pen behind for whatever is
  // drawn next.
  const platform::TColor penColor = canvas->GetPenColor();
  const std::int32_t penWidth = canvas->GetPenWidth();
  const platform::PenStyle penStyle = canvas->GetPenStyle();
  const platform::TColor brushColor = canvas->GetBrushColor();
  const platform::BrushStyle brushStyle = canvas->GetBrushStyle();
  const std::uint8_t mode = PadsMode();
  // In a mode other than final or draft the hole takes the pen and brush the canvas already has.
  if (mode == dmFinal || mode == dmDraft) {
    canvas->SetBrushColor(platform::clWhite);
    canvas->SetBrushStyle(mode == dmFinal ? platform::BrushStyle::Solid : platform::BrushStyle::Clear);
    canvas->SetPenColor(platform::clWhite);
    canvas->SetPenStyle(platform::PenStyle::Solid);
    canvas->SetPenWidth(1);
  }
  if (inView && (HoleShape == kPanRound || HoleShape == kPanRectangle)) {
    std::vector<platform::CanvasPoint> pixels;
    for (const TPoint& p : figure.Points) pixels.push_back(WorldToPixel(view, p.X, p.Y));
    // A round hole with equal sizes has no straight part, so its polygon would be a single point;
    // the circles below draw it alone. An obround needs both the polygon and the circles.
    if (HoleShape == kPanRectangle || HoleSize != HoleYSize) canvas->Polygon(pixels);
    if (HoleShape == kPanRound) {
      // Kept in 64 bits so that the centre plus or minus the radius cannot overflow before it is
      // clamped, even at a high zoom.
      const std::int64_t r = view.ToScreenLength(radius);
      for (const TPoint& end : {figure.EndA, figure.EndB}) {
        const platform::CanvasPoint c = WorldToPixel(view, end.X, end.Y);
        canvas->Ellipse(platform::ClampToInt32(c.X - r), platform::ClampToInt32(c.Y - r), platform::ClampToInt32(c.X + r), platform::ClampToInt32(c.Y + r));
      }
    }
  }
  canvas->SetPenColor(penColor);
  canvas->SetPenWidth(penWidth);
  canvas->SetPenStyle(penStyle);
  canvas->SetBrushColor(brushColor);
  canvas->SetBrushStyle(brushStyle);
}

void TPadModule::DrawHoleAt(TPoint location, std::int32_t rotation) const {
  // Keeps the angle between hole and copper as stored while the pad is turned. With Rotation and
  // HoleRotation both 900000 and a requested rotation of 0, the hole is drawn at 0, in line with
  // the copper.
  DrawHoleOnCanvas(location, 1, HoleTurn(rotation, HoleRotation, Rotation));
}

void TPadModule::Draw(const TPadStackDrawArgs& args) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return;
  const std::int32_t current = stack->GetCurrentLayerCode();
  const TLayer* currentLayer = stack->GetLayer(current);
  // The offset is added as stored, not turned with the rotation, and moves the copper only; the
  // hole below uses args.Location itself.
  const TPoint copperAt{platform::ClampToInt32(static_cast<std::int64_t>(args.Location.X) + OffsetX),
                        platform::ClampToInt32(static_cast<std::int64_t>(args.Location.Y) + OffsetY)};
  const std::int32_t copperTurn = args.UseOwnRotation == 1 ? Rotation : args.Rotation;
  TDrawArgs style;
  style.CanvasSel = args.Target;
  style.Mode = PadsMode();
  style.Selected = args.Selected;
  bool drawn = false;
  // Draws `shape` in the colour and output mirror of `layer`.
  auto drawOn = [&](const TPan& shape, const TLayer& layer, std::uint8_t overlay) {
    style.Colour = layer.GetColor();
    style.Overlay = overlay;
    shape.Draw(style, args.AsIs, copperTurn, layer.GetMirror(), copperAt);
    drawn = true;
  };

  const TPan* shape = GetLayerPan(current, args.AsIs);
  if (shape != nullptr && (shape->GetXSize() == 0 || shape->GetYSize() == 0)) shape = nullptr;
  if (shape != nullptr) {
    // When the current layer has a shape but is not visible, nothing is drawn: no other layer
    // stands in, and `drawn` stays false, so the hole is left out as well.
    if (IsVisible(currentLayer)) drawOn(*shape, *currentLayer, 1);
  } else if (args.MaskMode == 0) {
    for (std::int32_t code = kTopLayer; code <= kBottomLayer; ++code) {
      if (code == current) continue;
      const TLayer* layer = stack->GetLayer(code);
      if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) continue;
      const TPan* other = GetLayerPan(code, args.AsIs);
      if (other == nullptr || !other->IsValid()) continue;
      drawOn(*other, *layer, 0);
      break;
    }
  } else if (args.MaskMode == 1) {
    const std::int32_t side = MaskSide(current);
    const bool paste = IsPasteLayer(current);
    // Paste openings exist only for surface-mount stacks, solder mask openings for all; on a layer
    // that is not a mask layer, side is 0 and no base is looked up.
    const TPan* base = (side != 0 && (!paste || IsSMD == 1)) ? GetLayerPan(side, args.AsIs) : nullptr;
    if (base != nullptr) {
      TPan figure;
      // The two expansions have opposite signs: a positive paste value shrinks the opening, a
      // positive solder value widens it. For copper 600000 wide and a value of 40000, paste gives
      // 520000 and solder 680000. The cast comes before the minus so that the smallest 32-bit
      // value can be negated.
      if (SetMaskFigure(figure, *base, paste ? -static_cast<std::int64_t>(PasteMaskExpansion) : SolderMaskExpansion) &&
          IsVisible(currentLayer))
        drawOn(figure, *currentLayer, 1);
    }
  }

  if (IsSMD != 1 && args.NoHole == 0 && drawn && HoleSize >= 1) {
    // Copper drawn at the stack's own Rotation pairs with HoleRotation as stored. For another
    // rotation the hole must turn along: requested 900000, HoleRotation 0 and Rotation 2700000
    // give -1800000, brought to 1800000.
    const std::int32_t holeTurn =
        args.UseOwnRotation == 1 ? HoleRotation : HoleTurn(args.Rotation, HoleRotation, Rotation);
    DrawHole(args.Target, args.Location, args.AsIs, args.Selected, holeTurn);
  }
}

bool TPadModule::DrawShapeOnLayer(const TPadStackDrawArgs& args, std::int32_t layer, TColorValue colour) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return false;
  const TLayer* on = stack->GetLayer(layer);
  if (on == nullptr || on->GetEnabled() != 1 || !IsVisible(on)) return false;
  const TPan* shape = GetLayerPan(layer, args.AsIs);
  if (shape == nullptr || shape->GetXSize() == 0 || shape->GetYSize() == 0) return false;
  TDrawArgs style;
  style.CanvasSel = args.Target;
  style.Mode = PadsMode();
  style.Selected = args.Selected;
  // The pad figures take their colour from the layer's place in the style.
  style.Colour = colour;
  // Only a shape on the current layer is drawn as overlay; the given layer may be another one.
  style.Overlay = stack->GetCurrentLayerCode() == layer ? 1 : 0;
  const TPoint copperAt{platform::ClampToInt32(static_cast<std::int64_t>(args.Location.X) + OffsetX),
                        platform::ClampToInt32(static_cast<std::int64_t>(args.Location.Y) + OffsetY)};
  shape->Draw(style, args.AsIs, args.UseOwnRotation == 1 ? Rotation : args.Rotation, on->GetMirror(), copperAt);
  return true;
}

void TPadModule::DrawWithExpansions(const TPadStackDrawArgs& args, std::int32_t pasteValue,
                                    std::int32_t solderValue, std::uint8_t usePaste, std::uint8_t useSolder) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return;
  const std::int32_t current = stack->GetCurrentLayerCode();
  const TLayer* currentLayer = stack->GetLayer(current);
  const std::int32_t side = MaskSide(current);
  const bool paste = IsPasteLayer(current);

  const TPan* base = nullptr;
  std::int64_t change = 0;
  // A layer without a mask side takes its shape unchanged, with change 0. A solder layer takes the
  // side's copper widened by the amount, a paste layer takes it narrowed, and only for a
  // surface-mount stack. In the other cases base stays nil and no copper is drawn.
  if (side == 0) {
    base = GetLayerPan(current, args.AsIs);
  } else if (!paste) {
    base = GetLayerPan(side, args.AsIs);
    change = useSolder == 1 ? solderValue : SolderMaskExpansion;
  } else if (IsSMD == 1) {
    base = GetLayerPan(side, args.AsIs);
    change = -static_cast<std::int64_t>(usePaste == 1 ? pasteValue : PasteMaskExpansion);
  }
  if (base != nullptr) {
    TPan figure;
    // Ordinary copper passes through here too: with change 0 the copy keeps its sizes, and a shape
    // with a zero size is refused.
    if (SetMaskFigure(figure, *base, change) && IsVisible(currentLayer)) {
      TDrawArgs style;
      style.CanvasSel = args.Target;
      style.Mode = PadsMode();
      style.Selected = args.Selected;
      style.Colour = currentLayer->GetColor();
      style.Overlay = 1;
      const TPoint copperAt{platform::ClampToInt32(static_cast<std::int64_t>(args.Location.X) + OffsetX),
                            platform::ClampToInt32(static_cast<std::int64_t>(args.Location.Y) + OffsetY)};
      figure.Draw(style, args.AsIs, args.UseOwnRotation == 1 ? Rotation : args.Rotation, currentLayer->GetMirror(),
                  copperAt);
    }
  }

  // Does not depend on copper having been drawn, so the hole also shows on layers where the stack
  // has no shape.
  if (IsSMD != 1 && args.NoHole == 0 && HoleSize >= 1) {
    const std::int32_t holeTurn =
        args.UseOwnRotation == 1 ? HoleRotation : HoleTurn(args.Rotation, HoleRotation, Rotation);
    DrawHole(args.Target, args.Location, args.AsIs, args.Selected, holeTurn);
  }
}

bool TPadModule::GetBox(std::int32_t clearance, std::int32_t layer, std::uint8_t notMirrored, TPoint location,
                        TRect& box) const {
  bool boxed = false;
  TRect result{};
  // The first part is taken as it is. Joining it to the empty start box would stretch the result
  // to the origin: a pad at 5000000 would get a box reaching back to 0.
  auto take = [&](const TRect& part) {
    if (boxed) Join(result, part);
    else result = part;
    boxed = true;
  };
  if (HoleSize > 0 && HoleYSize > 0) {
    // Uses the stored HoleRotation, as the shapes below use the stored Rotation, so the box fits
    // the stack as drawn with UseOwnRotation 1.
    const TPadFigure hole = ComputeHolePoints(HoleRotation, notMirrored, 0, location);
    take(HoleBox(hole, HoleShape, platform::Half(std::min(HoleSize, HoleYSize))));
  }
  if (layer == 0) {
    for (const auto& shape : Pans) take(shape->GetBox(clearance, location.X, location.Y, Rotation, notMirrored));
  } else if (const TPan* shape = GetLayerPan(layer, 1)) {
    take(shape->GetBox(clearance, location.X, location.Y, Rotation, notMirrored));
  }
  // `box` is written only after this test, so on false it still holds what the caller had in it.
  if (!boxed) return false;
  box = {platform::ClampToInt32(static_cast<std::int64_t>(result.Left) + OffsetX),
         platform::ClampToInt32(static_cast<std::int64_t>(result.Top) + OffsetY),
         platform::ClampToInt32(static_cast<std::int64_t>(result.Right) + OffsetX),
         platform::ClampToInt32(static_cast<std::int64_t>(result.Bottom) + OffsetY)};
  return true;
}

}  // namespace board
