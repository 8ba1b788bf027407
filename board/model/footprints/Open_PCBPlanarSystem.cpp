/*
 * Turns a run of tagged primitive records into objects in a container. The section reader skips to
 * the next expected tag, picks the matching record reader, and lets it consume the record through
 * its closing tag before looking for the next one. The flag passes unchanged to each record
 * reader, while the tag set decides which opening tags are recognised. Both ReadSection forms end
 * in the same loop, which stops at the section's end tag or at the first fault.
 */
#include "board/model/footprints/Open_PCBPlanarSystem.h"

#include <array>

#include "board/model/footprints/Open_PCBArc.h"
#include "board/model/footprints/Open_PCBCircle.h"
#include "board/model/footprints/Open_PCBLine.h"
#include "board/model/footprints/Open_PCBPolygon.h"
#include "board/model/footprints/Open_PCBRectangle.h"
#include "board/model/footprints/Open_PCBText.h"
#include "board/model/footprints/RecordTags.h"
#include "platform/RecordReader.h"

namespace board {

namespace {

// Reads one primitive into a fresh reader and adds it with the container's adder; false on a fault.
template <class Reader, class Shape>
bool ReadOne(platform::RecordReader& reader, std::uint8_t flag, TPurePCBPlanarSystem& container,
             void (TPurePCBPlanarSystem::*add)(const Shape*)) {
  // This object dies when the call returns, so the adder must not keep the pointer it is given.
  Reader shape;
  if (!shape.LoadFromStream(reader, flag)) return false;
  (container.*add)(&shape);
  return true;
}

}  // namespace

bool ReadPlanarSection(TPurePCBPlanarSystem& container, platform::RecordReader& reader, std::uint8_t flag,
                       std::int32_t set) {
  using tags::TPrimitiveKind;
  // Done before the tag set is looked up, so an unknown set still leaves the container without
  // objects.
  container.FreeObjects();
  const tags::TPrimitiveTagSet* tagSet = tags::TagSet(set);
  if (tagSet == nullptr) return !reader.Failed();
  // Six opening tags plus the end tag: a byte outside these seven is skipped, so SkipToTag yields
  // one of them or 0.
  const std::array<std::uint8_t, 7> expected{tagSet->Open[0], tagSet->Open[1], tagSet->Open[2], tagSet->Open[3],
                                             tagSet->Open[4], tagSet->Open[5], tagSet->SectionClose};
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(expected);
    if (tag == 0) return false;
    if (tag == tagSet->SectionClose) return true;
    bool ok = false;
    if (tag == tagSet->OpenOf(TPrimitiveKind::Text)) {
      ok = ReadOne<TOpen_PCBText>(reader, flag, container, &TPurePCBPlanarSystem::AddText);
    } else if (tag == tagSet->OpenOf(TPrimitiveKind::Arc)) {
      ok = ReadOne<TOpen_PCBArc>(reader, flag, container, &TPurePCBPlanarSystem::AddArc);
    } else if (tag == tagSet->OpenOf(TPrimitiveKind::Circle)) {
      ok = ReadOne<TOpen_PCBCircle>(reader, flag, container, &TPurePCBPlanarSystem::AddCircle);
    } else if (tag == tagSet->OpenOf(TPrimitiveKind::Line)) {
      ok = ReadOne<TOpen_PCBLine>(reader, flag, container, &TPurePCBPlanarSystem::AddLine);
    } else if (tag == tagSet->OpenOf(TPrimitiveKind::Rectangle)) {
      ok = ReadOne<TOpen_PCBRectangle>(reader, flag, container, &TPurePCBPlanarSystem::AddRectangle);
    } else {
      // Text, arc, circle, line, rectangle and the end tag are ruled out by now, which leaves the
      // polygon's opening tag.
      ok = ReadOne<TOpen_PCBPolygon>(reader, flag, container, &TPurePCBPlanarSystem::AddPolygon);
    }
    // Primitives added before the fault stay in the container.
    if (!ok) return false;
  }
}

bool TOpen_PCBPlanarSystem::ReadSection(platform::RecordReader& reader, std::int32_t set) {
  // This form accepts fewer sets than the one with a flag: set 3 consumes no bytes here, but is
  // passed on to the tag lookup there.
  if (set != 1 && set != 2) {
    FreeObjects();
    return !reader.Failed();
  }
  return ReadPlanarSection(*this, reader, 0, set);
}

bool TOpen_PCBPlanarSystem::ReadSection(platform::RecordReader& reader, std::uint8_t flag, std::int32_t set) {
  return ReadPlanarSection(*this, reader, flag, set);
}

}  // namespace board
