#include "schematic/model/ParameterText.h"

#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBaseParameterText::Init() {
  InitFlags();
  NameVisible = 0;
  ValueVisible = 0;
  Name = "Name";
  Value = "Text";
  ParameterType = 0;
  AllowDataBaseSync = 1;
  AllowLibrarySync = 1;
  NameLocked = 0;
  ValueLocked = 0;
  Font = DefaultTextFont();
  FontId = 0;
  Size = 1000000;
  Location = {0, 0};
  Orientation = 0;
  Mirror = 0;
  Color = kBlue;
  HorizontalJustification = 0;
  VerticalJustification = 2;
}

void TBaseParameterText::Assign(const TBaseParameterText* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  FontId = source->FontId;
  Color = source->Color;
  Font = source->Font;
  Size = source->Size;
  HorizontalJustification = source->HorizontalJustification;
  VerticalJustification = source->VerticalJustification;
  Location = source->Location;
  Mirror = source->Mirror;
  Orientation = source->Orientation;
  Value = source->Value;
  Name = source->Name;
  NameVisible = source->NameVisible;
  ValueVisible = source->ValueVisible;
  NameLocked = source->NameLocked;
  ValueLocked = source->ValueLocked;
  ParameterType = source->ParameterType;
  AllowDataBaseSync = source->AllowDataBaseSync;
  AllowLibrarySync = source->AllowLibrarySync;
}

void TParameterText::Assign(const TParameterText* source) {
  if (source == nullptr) return;
  TBaseParameterText::Assign(source);
  Cell = source->Cell;
  EditReady = source->EditReady;
  LinkKind = source->LinkKind;
  LinkPoint = source->LinkPoint;
}

TRect TParameterText::GetBoundRect() const { return Cell.BoundRect(Location, Orientation, Mirror); }

TRect TParameterText::GetBoundRectWithLink() const {
  const TRect box = GetBoundRect();
  return LinkKind != 0 ? IncludePoint(box, LinkPoint) : box;
}

void TParameterText::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  Location = Offset(Location, dx, dy);
  EditReady = 0;
}

void TParameterText::Rotate(const TPoint& center, std::int32_t angle) {
  EditReady = 0;
  if (angle != 90 && angle != 180 && angle != 270) return;
  Location = TurnQuarter(Location, center, angle);
  if (angle == 90) Orientation = (Orientation + 90) % 360;
}

void TParameterText::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t overline,
                          std::uint8_t printPath, std::uint8_t mode) {
  const TRect box = GetBoundRect();
  if (!IsInDrawWindow(box)) return;
  if (printPath != 0) {
    DrawString(canvas, view, overline);
    return;
  }
  if (ValueVisible != 1) return;
  TPoint p = Location;
  if (Mirror == 1) MirrorShift(p);
  const std::string string = NameVisible == 1 ? Name + ":" + Value : Value;
  SetScreenTextFont(canvas, view, Look());
  PaintTextString(canvas, view, Look(), mode, Selected, box, ScreenPoint(view, p), string, false, string);
  Cell.Measure(canvas, view, string);
  if (LinkKind != 0 && Selected == 1) DrawLinkLine(canvas, view);
}

void TParameterText::DrawString(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t) const {
  PrintTextString(canvas, view, Look(), Location, Value, false, Value);
}

void TParameterText::DrawLinkLine(platform::Canvas& canvas, const TSchPCBView& view) const {
  DrawDottedLink(canvas, view, Location, LinkPoint);
}

}  // namespace schematic
