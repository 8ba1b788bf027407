/*
 * Writes an arc as a length-prefixed record, optionally between the arc tags of a tag set. Angles
 * are brought into one turn on the way out, and the object itself is not changed.
 */
#include "board/model/footprints/Save_PCBArc.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

constexpr std::int32_t kSaveArcFullTurn = 3600000;

std::int32_t NormaliseAngle(std::int32_t angle) {
  // The remainder takes the sign of the angle, so negatives need one turn added: -900000 becomes
  // 2700000, while 3600000 becomes 0.
  const std::int32_t rest = angle % kSaveArcFullTurn;
  return rest < 0 ? rest + kSaveArcFullTurn : rest;
}

}  // namespace

void TSave_PCBArc::BuildRecord(platform::RecordWriter& writer) const {
  writer.BeginRecord();
  writer.I32(CenterX);
  writer.I32(CenterY);
  writer.I32(StartX);
  writer.I32(StartY);
  writer.I32(EndX);
  writer.I32(EndY);
  writer.I32(Radius);
  writer.I32(Width);
  // The end angle precedes the start angle; swapping them would keep the length but reverse their
  // meaning.
  writer.I32(NormaliseAngle(EndAngle));
  writer.I32(NormaliseAngle(StartAngle));
  writer.I32(Layer);
  writer.I32(RadiusPointX);
  writer.I32(RadiusPointY);
  writer.U8(Locked);
  writer.EndBody();
}

void TSave_PCBArc::WriteBlock(platform::RecordWriter& writer, std::int32_t set) const {
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  if (tagSet != nullptr) writer.U8(tagSet->OpenOf(tags::TPrimitiveKind::Arc));
  BuildRecord(writer);
  if (tagSet != nullptr) writer.U8(tagSet->CloseOf(tags::TPrimitiveKind::Arc));
}

}  // namespace board
