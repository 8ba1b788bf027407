#include "board/model/footprints/Open_PCBArc.h"

#include "board/model/footprints/RecordTags.h"
#include "platform/RecordReader.h"

namespace board {

namespace {

constexpr std::int32_t kOpenArcFullTurn = 3600000;

// Adds or takes off whole turns until the angle lies in 0..3599999.
std::int32_t NormaliseStartAngle(std::int32_t angle) {
  const std::int32_t rest = angle % kOpenArcFullTurn;
  return rest < 0 ? rest + kOpenArcFullTurn : rest;
}

// The same into 1..3600000, as the arc's setters keep it: an end angle of a whole
// turn stays a whole turn, so an arc from 0 to 3600000 stays a full circle.
std::int32_t NormaliseEndAngle(std::int32_t angle) {
  const std::int32_t rest = NormaliseStartAngle(angle);
  return rest == 0 ? kOpenArcFullTurn : rest;
}

}  // namespace

bool TOpen_PCBArc::LoadFromStream(platform::RecordReader& reader, std::uint8_t flag) {
  if (!reader.OpenRecord("arc")) return false;
  if (flag == 1) {
    Width = reader.I32();
    CenterX = reader.I32();
    CenterY = reader.I32();
    Locked = reader.U8();
    StartX = reader.I32();
    StartY = reader.I32();
    EndX = reader.I32();
    EndY = reader.I32();
    Radius = reader.I32();
    EndAngle = reader.I32();
    StartAngle = reader.I32();
    Layer = reader.I32();
    RadiusPointX = reader.I32();
    RadiusPointY = reader.I32();
  } else {
    CenterX = reader.I32();
    CenterY = reader.I32();
    StartX = reader.I32();
    StartY = reader.I32();
    EndX = reader.I32();
    EndY = reader.I32();
    Radius = reader.I32();
    Width = reader.I32();
    EndAngle = reader.I32();
    StartAngle = reader.I32();
    Layer = reader.I32();
    RadiusPointX = reader.I32();
    RadiusPointY = reader.I32();
    Locked = reader.U8();
  }
  StartAngle = NormaliseStartAngle(StartAngle);
  EndAngle = NormaliseEndAngle(EndAngle);
  reader.CloseRecord(tags::ClosingTagsOf(tags::TPrimitiveKind::Arc));
  return !reader.Failed();
}

bool TOpen_PCBArc::ReadReference(platform::RecordReader& reader, std::int32_t& id) {
  const std::int32_t stored = reader.I32();
  reader.SkipToTag(tags::kArcReference);
  if (reader.Failed()) return false;
  id = stored;
  return true;
}

}  // namespace board
