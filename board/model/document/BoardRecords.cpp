/*
 * Turns single board objects into tagged binary records and back. A reader starts after the
 * opening tag, which its caller has already taken, and pulls the fields in the fixed order its
 * writer emits; the body names no fields, so a change of order or width on one side must be made
 * on the other too. Track segments also nest teardrop records between their body and their closing
 * tag. The object readers fill their fields as they go and test the reader's failure state at the
 * end, while the via style and the origin pass through a local value first, so a fault leaves the
 * caller's value alone.
 */
#include "board/model/document/BoardRecords.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "board/model/display/StoredTextField.h"
#include "board/model/document/BoardRecordTags.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// x is stored before y. Reading x in its own statement keeps that order plain.
TPoint ReadPoint(platform::RecordReader& reader) {
  const std::int32_t x = reader.I32();
  return {x, reader.I32()};
}

void WritePoint(platform::RecordWriter& writer, TPoint p) {
  writer.I32(p.X);
  writer.I32(p.Y);
}

// The optional per-layer flag block: a count N and N bytes, of which the first
// kPlaneFlagCount are layers 1..48 and the rest are skipped. Nothing when the body
// has no bytes left; a negative count or one past the body's buffer fails the reader.
void ReadPlaneFlags(platform::RecordReader& reader, TPlaneFlags& flags) {
  if (reader.AtEnd()) return;
  const std::int32_t count = reader.I32();
  // The check comes before the casts to an unsigned size, where a negative count would turn into a
  // huge one.
  if (!reader.CheckCount(count, 1, "layer flags")) return;
  // With 48 flags, a count of 50 keeps 48 and skips 2, so that the next field is read from the
  // right place; a count of 10 fills the first 10 and leaves the other 38 as they were.
  const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(count), flags.size());
  reader.Bytes(std::span(flags.data(), kept));
  reader.Skip(static_cast<std::size_t>(count) - kept);
}

// Always writes the full set, 4 bytes of count and one byte per layer, so a reader finds the
// fields that follow it.
void WritePlaneFlags(platform::RecordWriter& writer, const TPlaneFlags& flags) {
  writer.I32(static_cast<std::int32_t>(flags.size()));
  writer.Bytes(flags);
}

// What a new teardrop record holds; a record equal to it need not be written.
bool HoldsOnlyDefaults(const TDataTearDrop& tearDrop) {
  // Comparing with a default-built object keeps this test in step with the constructor. A new
  // stored field has to join the comparison, or a record that differs only there could be left out
  // of the file.
  static const TDataTearDrop fresh;
  return tearDrop.GetVisible() == fresh.GetVisible() && tearDrop.GetSpare() == fresh.GetSpare() &&
         tearDrop.GetLength() == fresh.GetLength() && tearDrop.GetWidth() == fresh.GetWidth() &&
         tearDrop.GetKind() == fresh.GetKind() && tearDrop.GetAnchor() == fresh.GetAnchor() &&
         tearDrop.GetStartPoint() == fresh.GetStartPoint() && tearDrop.GetEndPoint() == fresh.GetEndPoint();
}

// The via style's stack mode has no setter of its own on the data class; the body is
// read into this and assigned.
class TOpen_ViaStyle : public TDataVia {
 public:
  // Deriving from the data class gives access to its fields. The order mirrors
  // WriteViaStyleRecord, and the record is opened by the caller of ReadViaStyleBody.
  void ReadBody(platform::RecordReader& reader, std::uint8_t textMode) {
    Through = reader.U8();
    HoleSize = reader.I32();
    StartLayer = reader.I32();
    EndLayer = reader.I32();
    SpareFlag1 = reader.U8();
    SpareFlag2 = reader.U8();
    SolderMaskExpansion = reader.I32();
    StackMode = reader.U8();
    TentTop = reader.U8();
    TentBottom = reader.U8();
    ReadShortField(reader, textMode, Name);
    ReadOptionalExtension(reader, textMode, Name);
  }
};

}  // namespace

// The 31 bytes are three points of 8, the radius of 4 and three single bytes: 24 + 4 + 3.
bool TOpen_BasicLine::ReadFromStream(platform::RecordReader& reader) {
  if (!reader.OpenRecord("contour element")) return false;
  StartPoint = ReadPoint(reader);
  EndPoint = ReadPoint(reader);
  IsArc = reader.U8();
  CenterPoint = ReadPoint(reader);
  ArcDirection = reader.U8();
  Radius = reader.I32();
  Visible = reader.U8();
  reader.CloseRecord(tags::kElementClose);
  return !reader.Failed();
}

void WriteBasicLineBlock(platform::RecordWriter& writer, const TDataBasicLine& line) {
  writer.U8(tags::kElementOpen);
  writer.BeginRecord();
  WritePoint(writer, line.GetStartPoint());
  WritePoint(writer, line.GetEndPoint());
  writer.U8(line.GetIsArc());
  WritePoint(writer, line.GetCenterPoint());
  writer.U8(line.GetArcDirection());
  writer.I32(line.GetRadius());
  writer.U8(line.GetVisible());
  writer.EndRecord(tags::kElementClose);
}

bool TOpen_ElecVia::ReadFromStream(platform::RecordReader& reader) {
  if (!reader.OpenRecord("via")) return false;
  SeqNo = reader.I32();
  Position = ReadPoint(reader);
  Locked = reader.U8();
  ViaStyleID = reader.I32();
  // The spare byte, which WriteElecViaBlock writes as 0.
  reader.Skip(1);
  ReadPlaneFlags(reader, PlaneFlags);
  // Each trailing byte has its own test, because a read past the end of the body gives zero and
  // would overwrite the value the via already holds.
  if (!reader.AtEnd()) TestPointTop = reader.U8();
  if (!reader.AtEnd()) TestPointBottom = reader.U8();
  reader.CloseRecord(tags::kViaClose);
  return !reader.Failed();
}

// The style identifier comes from the caller and not from the via, so the file may number the
// styles differently from memory.
void WriteElecViaBlock(platform::RecordWriter& writer, const TDataElecVia& via, std::int32_t viaStyleId) {
  writer.U8(tags::kViaOpen);
  writer.BeginRecord();
  writer.I32(via.GetSeqNo());
  WritePoint(writer, via.GetPosition());
  writer.U8(via.GetLocked());
  writer.I32(viaStyleId);
  writer.U8(0);
  WritePlaneFlags(writer, via.GetPlaneFlags());
  writer.U8(via.GetTestPointTop());
  writer.U8(via.GetTestPointBottom());
  writer.EndRecord(tags::kViaClose);
}

bool TOpen_TrackSeg::ReadFromStream(platform::RecordReader& reader) {
  if (!reader.OpenRecord("track segment")) return false;
  ArcCenter = ReadPoint(reader);
  Radius = reader.I32();
  Locked = reader.U8();
  IsArc = reader.U8();
  SeqNo = reader.I32();
  Layer = reader.I32();
  // The end point is stored before the start point, here and in flying lines.
  EndPoint = ReadPoint(reader);
  StartPoint = ReadPoint(reader);
  Width = reader.I32();
  ArcDirection = reader.U8();
  TearDropAtStart = reader.U8();
  TearDropAtEnd = reader.U8();
  // Leaves the fixed body, so that the teardrop records behind it can be read as records of their
  // own.
  reader.EndBody();
  constexpr std::array<std::uint8_t, 3> kExpected{TDataTearDrop::kStartOpenTag, TDataTearDrop::kEndOpenTag,
                                                  tags::kSegClose};
  // Teardrops may come in either order or be missing altogether; the loop ends at the segment's
  // closing tag. A tag of 0 means that none of the expected ones was found.
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(kExpected);
    if (tag == 0) return false;
    if (tag == tags::kSegClose) break;
    TDataTearDrop& target = tag == TDataTearDrop::kStartOpenTag ? StartTearDrop : EndTearDrop;
    if (!target.ReadFromStream(reader)) return false;
  }
  // No tag is passed here, because the loop has already taken the closing one.
  reader.CloseRecord();
  return !reader.Failed();
}

void WriteTearDropBlock(platform::RecordWriter& writer, const TDataTearDrop& tearDrop, std::uint8_t openTag) {
  writer.U8(openTag);
  writer.BeginRecord();
  writer.U8(tearDrop.GetVisible());
  writer.I32(tearDrop.GetSpare());
  writer.I32(tearDrop.GetLength());
  writer.I32(tearDrop.GetWidth());
  writer.U8(tearDrop.GetKind());
  WritePoint(writer, tearDrop.GetAnchor());
  WritePoint(writer, tearDrop.GetStartPoint());
  WritePoint(writer, tearDrop.GetEndPoint());
  // The closing tag follows from the opening one: 0xAB closes with 0xAC and 0xAD with 0xAE. The
  // sum is an int, hence the cast.
  writer.EndRecord(static_cast<std::uint8_t>(openTag + 1));
}

void WriteTrackSegBlock(platform::RecordWriter& writer, const TDataTrackSeg& segment) {
  writer.U8(tags::kSegOpen);
  writer.BeginRecord();
  WritePoint(writer, segment.GetArcCenter());
  writer.I32(segment.GetRadius());
  writer.U8(segment.GetLocked());
  writer.U8(segment.GetIsArc());
  writer.I32(segment.GetSeqNo());
  writer.I32(segment.GetLayer());
  WritePoint(writer, segment.GetEndPoint());
  WritePoint(writer, segment.GetStartPoint());
  writer.I32(segment.GetWidth());
  writer.U8(segment.GetArcDirection());
  writer.U8(segment.GetTearDropAtStart());
  writer.U8(segment.GetTearDropAtEnd());
  // Ends the measured body before the teardrops, which lie between it and the closing tag.
  writer.EndBody();
  // Index 1 is the start's teardrop and index 0 the end's.
  const TDataTearDrop& start = *segment.GetTearDrop(1);
  const TDataTearDrop& end = *segment.GetTearDrop(0);
  // A teardrop is left out only when its flag is clear and its values are the defaults, which a
  // newly made segment has anyway when it is read back.
  if (segment.GetTearDropAtStart() != 0 || !HoldsOnlyDefaults(start))
    WriteTearDropBlock(writer, start, TDataTearDrop::kStartOpenTag);
  if (segment.GetTearDropAtEnd() != 0 || !HoldsOnlyDefaults(end))
    WriteTearDropBlock(writer, end, TDataTearDrop::kEndOpenTag);
  writer.U8(tags::kSegClose);
}

bool TOpen_SigFly::ReadFromStream(platform::RecordReader& reader) {
  if (!reader.OpenRecord("flying line")) return false;
  SeqNo = reader.I32();
  EndPoint = ReadPoint(reader);
  StartPoint = ReadPoint(reader);
  Visible = reader.U8();
  // A body that ends before this byte leaves the flag at the value the object had.
  if (!reader.AtEnd()) PlaneConnected = reader.U8();
  reader.CloseRecord(tags::kFlyClose);
  return !reader.Failed();
}

void WriteSigFlyBlock(platform::RecordWriter& writer, const TDataSigFly& fly) {
  writer.U8(tags::kFlyOpen);
  writer.BeginRecord();
  writer.I32(fly.GetSeqNo());
  WritePoint(writer, fly.GetEndPoint());
  WritePoint(writer, fly.GetStartPoint());
  writer.U8(fly.GetVisible());
  writer.U8(fly.GetPlaneConnected());
  writer.EndRecord(tags::kFlyClose);
}

bool TOpen_ElecPad::ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode) {
  if (!reader.OpenRecord("placed pad")) return false;
  Rotation = reader.I32();
  Side = reader.U8();
  Position = ReadPoint(reader);
  ElectricalType = reader.U8();
  PasteFromRules = reader.U8();
  SolderFromRules = reader.U8();
  NetID = reader.I32();
  reader.Skip(1);
  ReadShortField(reader, textMode, Name);
  ReadOptionalExtension(reader, textMode, Name);
  ReadPlaneFlags(reader, PlaneFlags);
  reader.CloseRecord(tags::kElecPadClose);
  return !reader.Failed();
}

// The net identifier is the caller's, as with the style of a via. The name is converted once, and
// its short field and extension are both written from that one value.
void WriteElecPadBlock(platform::RecordWriter& writer, const TDataElecPad& pad, std::int32_t netId) {
  const TStoredText name(pad.GetName());
  writer.U8(tags::kElecPadOpen);
  writer.BeginRecord();
  writer.I32(pad.GetRotation());
  writer.U8(pad.GetSide());
  WritePoint(writer, pad.GetPosition());
  writer.U8(pad.GetElectricalType());
  writer.U8(pad.GetPasteFromRules());
  writer.U8(pad.GetSolderFromRules());
  writer.I32(netId);
  writer.U8(0);
  WriteShortField(writer, name);
  WriteExtension(writer, name);
  WritePlaneFlags(writer, pad.GetPlaneFlags());
  writer.EndRecord(tags::kElecPadClose);
}

void ReadViaStyleBody(platform::RecordReader& reader, TDataVia& style, std::uint8_t textMode) {
  TOpen_ViaStyle read;
  // Starts from the style's present values, so whatever the body does not carry survives the
  // assignment back.
  read.Assign(&style);
  read.ReadBody(reader, textMode);
  // Nothing has been copied back yet, so a failed read leaves the style as it was.
  if (reader.Failed()) return;
  style.Assign(&read);
  style.SetName(read.GetName());  // Assign keeps the old name for an empty one
}

void WriteViaStyleRecord(platform::RecordWriter& writer, const TDataVia& style) {
  const TStoredText name(style.GetName());
  writer.BeginRecord();
  writer.U8(style.GetThrough());
  writer.I32(style.GetHoleSize());
  writer.I32(style.GetStartLayer());
  writer.I32(style.GetEndLayer());
  writer.U8(style.GetSpareFlag1());
  writer.U8(style.GetSpareFlag2());
  writer.I32(style.GetSolderMaskExpansion());
  writer.U8(style.GetStackMode());
  writer.U8(style.GetTentTop());
  writer.U8(style.GetTentBottom());
  WriteShortField(writer, name);
  WriteExtension(writer, name);
  // Only the body is ended. The caller adds the shapes and then the closing tag.
  writer.EndBody();
}

bool ReadOriginRecord(platform::RecordReader& reader, TPoint& origin) {
  if (!reader.OpenRecord("origin")) return false;
  const TPoint read = ReadPoint(reader);
  reader.CloseRecord(tags::kOriginClose);
  if (reader.Failed()) return false;
  origin = read;
  return true;
}

void WriteOriginBlock(platform::RecordWriter& writer, TPoint origin) {
  writer.U8(tags::kOriginOpen);
  writer.BeginRecord();
  WritePoint(writer, origin);
  writer.EndRecord(tags::kOriginClose);
}

}  // namespace board
