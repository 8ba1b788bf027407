/*
 * Holds the filter's switches in two levels, the graphic primitives in the base class and the
 * other object kinds beside a borrowed layer stack in the derived one. The presets write groups of
 * switches directly and differ in which they leave alone, so the result of one can depend on what
 * ran before it. Selection code reads the outcome through the getters.
 */
#include "board/model/display/FigFilter.h"

#include "board/model/ModelHelpers.h"

namespace board {

TPlanarFilter::TPlanarFilter() { EnableAll(); }

void TPlanarFilter::SetText(std::uint8_t value) { StoreChanged(Text, value); }
void TPlanarFilter::SetArc(std::uint8_t value) { StoreChanged(Arc, value); }
void TPlanarFilter::SetCircle(std::uint8_t value) { StoreChanged(Circle, value); }
void TPlanarFilter::SetLine(std::uint8_t value) { StoreChanged(Line, value); }
void TPlanarFilter::SetRectangle(std::uint8_t value) { StoreChanged(Rectangle, value); }
void TPlanarFilter::SetPolygon(std::uint8_t value) { StoreChanged(Polygon, value); }

void TPlanarFilter::EnableAll() { Text = Arc = Circle = Line = Rectangle = Polygon = 1; }

void TPlanarFilter::DisableAll() { Text = Arc = Circle = Line = Rectangle = Polygon = 0; }

// The base constructor has already set the primitive switches to 1, which SetDefaults does not
// touch.
TFigFilter::TFigFilter() { SetDefaults(); }

void TFigFilter::SetDefaults() {
  DesignatorEn = CommentEn = PadEn = ViaEn = ComponentEn = TraceEn = CopperEn = SigFlyEn = 1;
  NetEn = ConnectionEn = 0;
  DimensionEn = KeepoutEn = ShapeEn = 1;
}

void TFigFilter::SetDesignatorEn(std::uint8_t value) { StoreChanged(DesignatorEn, value); }
void TFigFilter::SetCommentEn(std::uint8_t value) { StoreChanged(CommentEn, value); }
void TFigFilter::SetPadEn(std::uint8_t value) { StoreChanged(PadEn, value); }
void TFigFilter::SetViaEn(std::uint8_t value) { StoreChanged(ViaEn, value); }
void TFigFilter::SetComponentEn(std::uint8_t value) { StoreChanged(ComponentEn, value); }
void TFigFilter::SetTraceEn(std::uint8_t value) { StoreChanged(TraceEn, value); }
void TFigFilter::SetCopperEn(std::uint8_t value) { StoreChanged(CopperEn, value); }
void TFigFilter::SetSigFlyEn(std::uint8_t value) { StoreChanged(SigFlyEn, value); }
void TFigFilter::SetNetEn(std::uint8_t value) { StoreChanged(NetEn, value); }
void TFigFilter::SetConnectionEn(std::uint8_t value) { StoreChanged(ConnectionEn, value); }
void TFigFilter::SetDimensionEn(std::uint8_t value) { StoreChanged(DimensionEn, value); }
void TFigFilter::SetKeepoutEn(std::uint8_t value) { StoreChanged(KeepoutEn, value); }
void TFigFilter::SetShapeEn(std::uint8_t value) { StoreChanged(ShapeEn, value); }

// Once bound, a stack can be replaced but not detached, so it must outlive the filter's use of it.
void TFigFilter::SetLayerStack(TLayerStack* stack) {
  if (stack != nullptr) LayerStack = stack;
}

// Both calls are needed: after SelectNothing, SetDefaults alone would leave the primitives at 0.
void TFigFilter::SelectAnything() {
  SetDefaults();
  EnableAll();
}

void TFigFilter::SelectNothing() {
  DesignatorEn = CommentEn = PadEn = ViaEn = ComponentEn = TraceEn = CopperEn = SigFlyEn = 0;
  NetEn = ConnectionEn = DimensionEn = KeepoutEn = ShapeEn = 0;
  DisableAll();
}

// Switches are turned on here and none off. After SelectNothing exactly these six are 1; after
// SetDefaults the call changes just NetEn and ConnectionEn, as the other four are 1 already.
void TFigFilter::EnableRouting() { PadEn = ViaEn = TraceEn = SigFlyEn = ConnectionEn = NetEn = 1; }

// Copied switch by switch because a whole-object assignment would also take over the source's
// LayerStack pointer. A new switch has to be added here as well as in the presets, or copies
// silently keep their old value for it.
void TFigFilter::Assign(const TFigFilter* source) {
  if (source == nullptr) return;
  Text = source->Text;
  Arc = source->Arc;
  Circle = source->Circle;
  Line = source->Line;
  Rectangle = source->Rectangle;
  Polygon = source->Polygon;
  DesignatorEn = source->DesignatorEn;
  CommentEn = source->CommentEn;
  PadEn = source->PadEn;
  ViaEn = source->ViaEn;
  ComponentEn = source->ComponentEn;
  TraceEn = source->TraceEn;
  CopperEn = source->CopperEn;
  SigFlyEn = source->SigFlyEn;
  NetEn = source->NetEn;
  ConnectionEn = source->ConnectionEn;
  DimensionEn = source->DimensionEn;
  KeepoutEn = source->KeepoutEn;
  ShapeEn = source->ShapeEn;
}

}  // namespace board
