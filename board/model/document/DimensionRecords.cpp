#include "board/model/document/DimensionRecords.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/model/display/StoredTextField.h"
#include "board/model/footprints/Open_PCBText.h"
#include "board/model/footprints/Save_PCBText.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

void ReadXY(platform::RecordReader& reader, std::int32_t& x, std::int32_t& y) {
  x = reader.I32();
  y = reader.I32();
}

void WritePoint(platform::RecordWriter& writer, TPoint p) {
  writer.I32(p.X);
  writer.I32(p.Y);
}

// A 2-byte count and that many points; a count the body's buffer cannot hold fails the reader.
void ReadPointList(platform::RecordReader& reader, std::uint16_t& count, std::vector<TPoint>& points) {
  const std::uint16_t stored = reader.U16();
  if (!reader.CheckCount(stored, 8, "dimension points")) return;
  count = stored;
  points.assign(stored, TPoint{0, 0});
  for (TPoint& p : points) ReadXY(reader, p.X, p.Y);
}

void WritePointList(platform::RecordWriter& writer, std::uint16_t count, const std::vector<TPoint>& points) {
  const std::size_t n = std::min<std::size_t>(count, points.size());
  writer.U16(static_cast<std::uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i) WritePoint(writer, points[i]);
}

// The attached shape: identifier, kind byte, net identifier.
void ReadAttached(platform::RecordReader& reader, std::int32_t& id, std::uint8_t& kind, std::int32_t& netId) {
  id = reader.I32();
  kind = reader.U8();
  netId = reader.I32();
}

void WriteAttached(platform::RecordWriter& writer, std::int32_t id, std::uint8_t kind, std::int32_t netId) {
  writer.I32(id);
  writer.U8(kind);
  writer.I32(netId);
}

// The short texts in order, then their long texts in the same order while the body lasts.
void ReadTexts(platform::RecordReader& reader, std::uint8_t textMode, std::initializer_list<std::string*> texts) {
  for (std::string* text : texts) ReadShortField(reader, textMode, *text);
  for (std::string* text : texts) ReadOptionalExtension(reader, textMode, *text);
}

void WriteTexts(platform::RecordWriter& writer, std::initializer_list<const std::string*> texts) {
  std::vector<TStoredText> stored;
  stored.reserve(texts.size());
  for (const std::string* text : texts) stored.emplace_back(*text);
  for (const TStoredText& text : stored) WriteShortField(writer, text);
  for (const TStoredText& text : stored) WriteExtension(writer, text);
}

// After the body: with a text, each 0x59 record is read and copied into it; without
// one, every byte up to the closing tag is skipped.
bool CloseDimension(platform::RecordReader& reader, std::uint8_t textMode, std::uint8_t closeTag, TPCBText* text) {
  reader.EndBody();
  if (text == nullptr) {
    reader.CloseRecord(closeTag);
    return !reader.Failed();
  }
  const std::array<std::uint8_t, 2> expected{tags::kDimensionTextOpen, closeTag};
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(expected);
    if (tag == 0) return false;
    if (tag == closeTag) break;
    TOpen_PCBText read;
    if (!read.LoadFromStream(reader, textMode)) return false;
    text->Assign(&read);
  }
  reader.CloseRecord();
  return !reader.Failed();
}

void BeginBlock(platform::RecordWriter& writer, std::uint8_t openTag) {
  writer.U8(openTag);
  writer.BeginRecord();
}

// Ends the body, writes the value text's record when there is one, and the closing tag.
void EndBlock(platform::RecordWriter& writer, std::uint8_t openTag, const TPCBText* text) {
  writer.EndBody();
  if (text != nullptr) {
    writer.U8(tags::kDimensionTextOpen);
    WritePCBTextRecord(writer, *text);
    writer.U8(tags::kDimensionTextOpen + 1);
  }
  writer.U8(static_cast<std::uint8_t>(openTag + 1));
}

}  // namespace

bool TOpen_Linear::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("linear dimension")) return false;
  ReadXY(reader, Point1X, Point1Y);
  ReadXY(reader, Point2X, Point2Y);
  ReadXY(reader, LocationX, LocationY);
  Angle = reader.I32();
  ExtensionLineWidth = reader.I32();
  ArrowLineWidth = reader.I32();
  Layer = reader.U16();
  ArrowSize = reader.I32();
  ArrowLength = reader.I32();
  PickGap = reader.I32();
  TextGap = reader.I32();
  ExtensionOffset = reader.I32();
  ArrowPosition = reader.U8();
  Unit = reader.U8();
  Precision = reader.U8();
  ReadTexts(reader, textMode, {&TextFormat, &Prefix, &Suffix});
  return CloseDimension(reader, textMode, tags::kLinearOpen + 1, &ValueText);
}

void WriteLinearBlock(platform::RecordWriter& writer, const TDataLinear& d) {
  BeginBlock(writer, tags::kLinearOpen);
  WritePoint(writer, d.GetPoint1());
  WritePoint(writer, d.GetPoint2());
  WritePoint(writer, d.GetLocation());
  writer.I32(d.GetAngle());
  writer.I32(d.GetExtensionLineWidth());
  writer.I32(d.GetArrowLineWidth());
  writer.U16(d.GetLayer());
  writer.I32(d.GetArrowSize());
  writer.I32(d.GetArrowLength());
  writer.I32(d.GetPickGap());
  writer.I32(d.GetTextGap());
  writer.I32(d.GetExtensionOffset());
  writer.U8(d.GetArrowPosition());
  writer.U8(d.GetUnit());
  writer.U8(d.GetPrecision());
  WriteTexts(writer, {&d.GetTextFormat(), &d.GetPrefix(), &d.GetSuffix()});
  EndBlock(writer, tags::kLinearOpen, d.GetText());
}

bool TOpen_Angular::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("angular dimension")) return false;
  ReadXY(reader, Ref0X, Ref0Y);
  ReadXY(reader, Ref1X, Ref1Y);
  ReadXY(reader, Ref2X, Ref2Y);
  ReadXY(reader, Ref3X, Ref3Y);
  ReadXY(reader, LocationX, LocationY);
  Layer = reader.U16();
  PickGap = reader.I32();
  TextLineWidth = reader.I32();
  ArrowLength = reader.I32();
  TextGap = reader.I32();
  ArrowLineWidth = reader.I32();
  ExtensionOffset = reader.I32();
  TextPosition = reader.U8();
  ArrowPosition = reader.U8();
  Unit = reader.U8();
  Precision = reader.U8();
  Radius = reader.I32();
  Sector = reader.I32();
  ExtensionLineWidth = reader.I32();
  ArrowSize = reader.I32();
  ReadTexts(reader, textMode, {&Prefix, &Suffix, &Text3, &TextFormat});
  return CloseDimension(reader, textMode, tags::kAngularOpen + 1, &ValueText);
}

void WriteAngularBlock(platform::RecordWriter& writer, const TDataAngular& d) {
  BeginBlock(writer, tags::kAngularOpen);
  WritePoint(writer, d.GetRef0());
  WritePoint(writer, d.GetRef1());
  WritePoint(writer, d.GetRef2());
  WritePoint(writer, d.GetRef3());
  WritePoint(writer, d.GetLocation());
  writer.U16(d.GetLayer());
  writer.I32(d.GetPickGap());
  writer.I32(d.GetTextLineWidth());
  writer.I32(d.GetArrowLength());
  writer.I32(d.GetTextGap());
  writer.I32(d.GetArrowLineWidth());
  writer.I32(d.GetExtensionOffset());
  writer.U8(d.GetTextPosition());
  writer.U8(d.GetArrowPosition());
  writer.U8(d.GetUnit());
  writer.U8(d.GetPrecision());
  writer.I32(d.GetRadius());
  writer.I32(d.GetSector());
  writer.I32(d.GetExtensionLineWidth());
  writer.I32(d.GetArrowSize());
  WriteTexts(writer, {&d.GetPrefix(), &d.GetSuffix(), &d.GetText3(), &d.GetTextFormat()});
  EndBlock(writer, tags::kAngularOpen, d.GetText());
}

bool TOpen_Radial::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("radial dimension")) return false;
  ReadAttached(reader, MeasuredId, MeasuredKind, MeasuredNetId);
  ArrowLineWidth = reader.I32();
  ArrowSize = reader.I32();
  Layer = reader.U16();
  AngleStep = reader.I32();
  ReadXY(reader, TextPointX, TextPointY);
  ReadXY(reader, RimPointX, RimPointY);
  ReadXY(reader, PickPointX, PickPointY);
  TextGap = reader.I32();
  ArrowPosition = reader.U8();
  Unit = reader.U8();
  Precision = reader.U8();
  TextPosition = reader.U8();
  ReadTexts(reader, textMode, {&TextFormat, &Prefix, &Suffix, &Text3});
  return CloseDimension(reader, textMode, tags::kRadialOpen + 1, &ValueText);
}

void WriteRadialBlock(platform::RecordWriter& writer, const TDataRadial& d) {
  BeginBlock(writer, tags::kRadialOpen);
  WriteAttached(writer, d.GetMeasuredId(), d.GetMeasuredKind(), d.GetMeasuredNetId());
  writer.I32(d.GetArrowLineWidth());
  writer.I32(d.GetArrowSize());
  writer.U16(d.GetLayer());
  writer.I32(d.GetAngleStep());
  WritePoint(writer, d.GetTextPoint());
  WritePoint(writer, d.GetRimPoint());
  WritePoint(writer, d.GetPickPoint());
  writer.I32(d.GetTextGap());
  writer.U8(d.GetArrowPosition());
  writer.U8(d.GetUnit());
  writer.U8(d.GetPrecision());
  writer.U8(d.GetTextPosition());
  WriteTexts(writer, {&d.GetTextFormat(), &d.GetPrefix(), &d.GetSuffix(), &d.GetText3()});
  EndBlock(writer, tags::kRadialOpen, d.GetText());
}

bool TOpen_Leader::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("leader")) return false;
  Dot = reader.U8();
  DotSize = reader.I32();
  Height = reader.I32();
  ArrowSize = reader.I32();
  Layer = reader.U16();
  Shape = reader.U8();
  ArrowLineWidth = reader.I32();
  TextGap = reader.I32();
  PickGap = reader.I32();
  TextPosition = reader.U8();
  ReadPointList(reader, PointCount, Points);
  return CloseDimension(reader, textMode, tags::kLeaderOpen + 1, &LabelText);
}

void WriteLeaderBlock(platform::RecordWriter& writer, const TDataLeader& d) {
  BeginBlock(writer, tags::kLeaderOpen);
  writer.U8(d.GetDot());
  writer.I32(d.GetDotSize());
  writer.I32(d.GetHeight());
  writer.I32(d.GetArrowSize());
  writer.U16(d.GetLayer());
  writer.U8(d.GetShape());
  writer.I32(d.GetArrowLineWidth());
  writer.I32(d.GetTextGap());
  writer.I32(d.GetPickGap());
  writer.U8(d.GetTextPosition());
  WritePointList(writer, d.GetPointCount(), d.GetPoints());
  EndBlock(writer, tags::kLeaderOpen, d.GetText());
}

bool TOpen_Datum::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("datum dimension")) return false;
  ExtensionLineWidth = reader.I32();
  Angle = reader.I32();
  Layer = reader.U16();
  ReadXY(reader, BaseX, BaseY);
  AutoBase = reader.U8();
  PickGap = reader.I32();
  TextGap = reader.I32();
  TextLineWidth = reader.I32();
  Unit = reader.U8();
  TextPosition = reader.U8();
  Precision = reader.U8();
  ReadPointList(reader, PointCount, Points);
  ReadTexts(reader, textMode, {&Prefix, &Suffix, &Text3});
  return CloseDimension(reader, textMode, tags::kDatumOpen + 1, nullptr);
}

void WriteDatumBlock(platform::RecordWriter& writer, const TDataDatum& d) {
  BeginBlock(writer, tags::kDatumOpen);
  writer.I32(d.GetExtensionLineWidth());
  writer.I32(d.GetAngle());
  writer.U16(d.GetLayer());
  WritePoint(writer, d.GetBase());
  writer.U8(d.GetAutoBase());
  writer.I32(d.GetPickGap());
  writer.I32(d.GetTextGap());
  writer.I32(d.GetTextLineWidth());
  writer.U8(d.GetUnit());
  writer.U8(d.GetTextPosition());
  writer.U8(d.GetPrecision());
  WritePointList(writer, d.GetPointCount(), d.GetPoints());
  WriteTexts(writer, {&d.GetPrefix(), &d.GetSuffix(), &d.GetText3()});
  EndBlock(writer, tags::kDatumOpen, nullptr);
}

bool TOpen_Baseline::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("baseline dimension")) return false;
  ArrowSize = reader.I32();
  ArrowLineWidth = reader.I32();
  ExtensionLineWidth = reader.I32();
  Layer = reader.U16();
  Angle = reader.I32();
  ArrowLength = reader.I32();
  PickGap = reader.I32();
  TextGap = reader.I32();
  ExtensionOffset = reader.I32();
  Unit = reader.U8();
  Precision = reader.U8();
  TextPosition = reader.U8();
  ArrowPosition = reader.U8();
  ReadPointList(reader, PointCount, Points);
  ReadTexts(reader, textMode, {&TextFormat, &Prefix, &Suffix, &Text4});
  return CloseDimension(reader, textMode, tags::kBaselineOpen + 1, &DataText);
}

void WriteBaselineBlock(platform::RecordWriter& writer, const TDataBaseline& d) {
  BeginBlock(writer, tags::kBaselineOpen);
  writer.I32(d.GetArrowSize());
  writer.I32(d.GetArrowLineWidth());
  writer.I32(d.GetExtensionLineWidth());
  writer.U16(d.GetLayer());
  writer.I32(d.GetAngle());
  writer.I32(d.GetArrowLength());
  writer.I32(d.GetPickGap());
  writer.I32(d.GetTextGap());
  writer.I32(d.GetExtensionOffset());
  writer.U8(d.GetUnit());
  writer.U8(d.GetPrecision());
  writer.U8(d.GetTextPosition());
  writer.U8(d.GetArrowPosition());
  WritePointList(writer, d.GetPointCount(), d.GetPoints());
  WriteTexts(writer, {&d.GetTextFormat(), &d.GetPrefix(), &d.GetSuffix(), &d.GetText4()});
  EndBlock(writer, tags::kBaselineOpen, d.GetText());
}

bool TOpen_Center::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("centre mark")) return false;
  Size = reader.I32();
  Angle = reader.I32();
  ReadXY(reader, CenterX, CenterY);
  LineWidth = reader.I32();
  ShowCircle = reader.U8();
  Layer = reader.U16();
  return CloseDimension(reader, textMode, tags::kCenterOpen + 1, nullptr);
}

void WriteCenterBlock(platform::RecordWriter& writer, const TDataCenter& d) {
  BeginBlock(writer, tags::kCenterOpen);
  writer.I32(d.GetSize());
  writer.I32(d.GetAngle());
  WritePoint(writer, d.GetCenter());
  writer.I32(d.GetLineWidth());
  writer.U8(d.GetShowCircle());
  writer.U16(d.GetLayer());
  EndBlock(writer, tags::kCenterOpen, nullptr);
}

bool TOpen_Coordinate::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("coordinate marker")) return false;
  ReadXY(reader, LocationX, LocationY);
  Size = reader.I32();
  LineWidth = reader.I32();
  Layer = reader.U16();
  Unit = reader.U8();
  ReadTexts(reader, textMode, {&UnitText});
  return CloseDimension(reader, textMode, tags::kCoordinateOpen + 1, &ValueText);
}

void WriteCoordinateBlock(platform::RecordWriter& writer, const TDataCoordinate& d) {
  BeginBlock(writer, tags::kCoordinateOpen);
  WritePoint(writer, d.GetLocation());
  writer.I32(d.GetSize());
  writer.I32(d.GetLineWidth());
  writer.U16(d.GetLayer());
  writer.U8(d.GetUnit());
  WriteTexts(writer, {&d.GetUnitText()});
  EndBlock(writer, tags::kCoordinateOpen, d.GetText());
}

bool TOpen_Dimension::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("dimension")) return false;
  ReadXY(reader, StartX, StartY);
  ReadXY(reader, EndX, EndY);
  Layer = reader.U16();
  LineWidth = reader.I32();
  Unit = reader.U8();
  Height = reader.I32();
  ShowMarks = reader.U8();
  ReadTexts(reader, textMode, {&UnitText});
  return CloseDimension(reader, textMode, tags::kDimensionOpen + 1, &ValueText);
}

void WriteDimensionBlock(platform::RecordWriter& writer, const TDataDimension& d) {
  BeginBlock(writer, tags::kDimensionOpen);
  WritePoint(writer, d.GetStart());
  WritePoint(writer, d.GetEnd());
  writer.U16(d.GetLayer());
  writer.I32(d.GetLineWidth());
  writer.U8(d.GetUnit());
  writer.I32(d.GetHeight());
  writer.U8(d.GetShowMarks());
  WriteTexts(writer, {&d.GetUnitText()});
  EndBlock(writer, tags::kDimensionOpen, d.GetText());
}

bool TOpen_LinearDiameter::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("linear diameter dimension")) return false;
  ReadAttached(reader, MeasuredId, MeasuredKind, MeasuredNetId);
  ArrowSize = reader.I32();
  ExtensionLineWidth = reader.I32();
  Layer = reader.U16();
  ArrowLineWidth = reader.I32();
  ArrowLength = reader.I32();
  Angle = reader.I32();
  ReadXY(reader, CenterX, CenterY);
  ReadXY(reader, LocationX, LocationY);
  PickGap = reader.I32();
  TextGap = reader.I32();
  ExtensionOffset = reader.I32();
  ArrowPosition = reader.U8();
  Unit = reader.U8();
  Precision = reader.U8();
  TextPosition = reader.U8();
  ReadTexts(reader, textMode, {&Prefix, &Suffix, &Text3, &TextFormat});
  return CloseDimension(reader, textMode, tags::kLinearDiameterOpen + 1, &ValueText);
}

void WriteLinearDiameterBlock(platform::RecordWriter& writer, const TDataLinearDiameter& d) {
  BeginBlock(writer, tags::kLinearDiameterOpen);
  WriteAttached(writer, d.GetMeasuredId(), d.GetMeasuredKind(), d.GetMeasuredNetId());
  writer.I32(d.GetArrowSize());
  writer.I32(d.GetExtensionLineWidth());
  writer.U16(d.GetLayer());
  writer.I32(d.GetArrowLineWidth());
  writer.I32(d.GetArrowLength());
  writer.I32(d.GetAngle());
  WritePoint(writer, d.GetCenter());
  WritePoint(writer, d.GetLocation());
  writer.I32(d.GetPickGap());
  writer.I32(d.GetTextGap());
  writer.I32(d.GetExtensionOffset());
  writer.U8(d.GetArrowPosition());
  writer.U8(d.GetUnit());
  writer.U8(d.GetPrecision());
  writer.U8(d.GetTextPosition());
  WriteTexts(writer, {&d.GetPrefix(), &d.GetSuffix(), &d.GetText3(), &d.GetTextFormat()});
  EndBlock(writer, tags::kLinearDiameterOpen, d.GetText());
}

bool TOpen_RadialDiameter::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("radial diameter dimension")) return false;
  ReadAttached(reader, MeasuredId, MeasuredKind, MeasuredNetId);
  ArrowSize = reader.I32();
  ArrowLineWidth = reader.I32();
  Layer = reader.U16();
  AngleStep = reader.I32();
  ReadXY(reader, TextPointX, TextPointY);
  ReadXY(reader, RimPointX, RimPointY);
  ReadXY(reader, PickPointX, PickPointY);
  ArrowLength = reader.I32();
  TextGap = reader.I32();
  ArrowPosition = reader.U8();
  Unit = reader.U8();
  Precision = reader.U8();
  TextPosition = reader.U8();
  ReadTexts(reader, textMode, {&Prefix, &Suffix, &Text3, &TextFormat});
  return CloseDimension(reader, textMode, tags::kRadialDiameterOpen + 1, &ValueText);
}

void WriteRadialDiameterBlock(platform::RecordWriter& writer, const TDataRadialDiameter& d) {
  BeginBlock(writer, tags::kRadialDiameterOpen);
  WriteAttached(writer, d.GetMeasuredId(), d.GetMeasuredKind(), d.GetMeasuredNetId());
  writer.I32(d.GetArrowSize());
  writer.I32(d.GetArrowLineWidth());
  writer.U16(d.GetLayer());
  writer.I32(d.GetAngleStep());
  WritePoint(writer, d.GetTextPoint());
  WritePoint(writer, d.GetRimPoint());
  WritePoint(writer, d.GetPickPoint());
  writer.I32(d.GetArrowLength());
  writer.I32(d.GetTextGap());
  writer.U8(d.GetArrowPosition());
  writer.U8(d.GetUnit());
  writer.U8(d.GetPrecision());
  writer.U8(d.GetTextPosition());
  WriteTexts(writer, {&d.GetPrefix(), &d.GetSuffix(), &d.GetText3(), &d.GetTextFormat()});
  EndBlock(writer, tags::kRadialDiameterOpen, d.GetText());
}

}  // namespace board
