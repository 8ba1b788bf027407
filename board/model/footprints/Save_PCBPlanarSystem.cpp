/*
 * Writes all shapes of a planar container as consecutive blocks, kind by kind, through one writer
 * class per kind. The tag set number is passed down unchanged, so the section tags and the tags of
 * the shapes inside always belong to the same set.
 */
#include "board/model/footprints/Save_PCBPlanarSystem.h"

#include "board/model/footprints/RecordTags.h"
#include "board/model/footprints/Save_PCBArc.h"
#include "board/model/footprints/Save_PCBCircle.h"
#include "board/model/footprints/Save_PCBLine.h"
#include "board/model/footprints/Save_PCBPolygon.h"
#include "board/model/footprints/Save_PCBRectangle.h"
#include "board/model/footprints/Save_PCBText.h"
#include "platform/RecordWriter.h"

namespace board {

void TSave_PCBPlanarSystem::WriteBlock(platform::RecordWriter& writer, std::int32_t set) const {
  // Forwards to the static form, so a container and a plain data source give the same bytes.
  WriteBlockOf(*this, writer, set);
}

void TSave_PCBPlanarSystem::WriteBlockOf(const TPurePCBPlanarSystem& system, platform::RecordWriter& writer,
                                         std::int32_t set) {
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  // The section tags are written even when there are no shapes: an empty container in set 2 gives
  // just 0x41 0x42.
  if (tagSet != nullptr) writer.U8(tagSet->SectionOpen);
  WriteRecordsOf(system, writer, set);
  if (tagSet != nullptr) writer.U8(tagSet->SectionClose);
}

void TSave_PCBPlanarSystem::WriteRecordsOf(const TPurePCBPlanarSystem& system, platform::RecordWriter& writer,
                                           std::int32_t set) {
  // One writer per kind takes the stored fields of each shape in turn.
  TSave_PCBText text;
  for (std::int32_t i = 0; i < system.GetTextCount(); ++i) {
    // Because the writer is reused, AssignData must overwrite each stored field, or one shape
    // would carry values of the one before.
    text.AssignData(system.GetText(i));
    text.WriteBlock(writer, set);
  }
  TSave_PCBArc arc;
  for (std::int32_t i = 0; i < system.GetArcCount(); ++i) {
    arc.AssignData(system.GetArc(i));
    arc.WriteBlock(writer, set);
  }
  TSave_PCBCircle circle;
  for (std::int32_t i = 0; i < system.GetCircleCount(); ++i) {
    circle.AssignData(system.GetCircle(i));
    circle.WriteBlock(writer, set);
  }
  TSave_PCBLine line;
  for (std::int32_t i = 0; i < system.GetLineCount(); ++i) {
    line.AssignData(system.GetLine(i));
    line.WriteBlock(writer, set);
  }
  TSave_PCBRectangle rectangle;
  for (std::int32_t i = 0; i < system.GetRectangleCount(); ++i) {
    rectangle.AssignData(system.GetRectangle(i));
    rectangle.WriteBlock(writer, set);
  }
  TSave_PCBPolygon polygon;
  for (std::int32_t i = 0; i < system.GetPolygonCount(); ++i) {
    polygon.AssignData(system.GetPolygon(i));
    polygon.WriteBlock(writer, set);
  }
}

}  // namespace board
