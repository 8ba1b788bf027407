#pragma once
// Readers and writers of the board file's records that fill parts of the snapshot:
// contours, the board outline system, copper pours, split and mixed planes, via
// styles, components and component classes, and the dimensions container. Readers
// read one record from just after its opening tag through its closing tag (the
// nested records it allows; any other byte is skipped) and give false on a fault of
// the reader, the object then to be discarded. Writers write the whole block.

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "board/model/document/PureBoardParts.h"
#include "board/model/document/PureComponentSystem.h"
#include "board/model/document/PureDimensionSystem.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

class TAttachedShapeNumbers;

// Readers number what they read by position, and references in the file name those
// numbers; the saver translates identifiers through this map. An identifier it does
// not hold is written as it is.
class TIdPositions {
 public:
  void Set(std::int32_t id, std::int32_t position) { Positions[id] = position; }
  std::int32_t Of(std::int32_t id) const {
    const auto it = Positions.find(id);
    return it == Positions.end() ? id : it->second;
  }
  void Reserve(std::size_t n) { Positions.reserve(n); }

 private:
  std::unordered_map<std::int32_t, std::int32_t> Positions;
};

// The position (1, 2, 3 ...) of the first of `count` shapes whose identifier,
// idAt(index), is `id`: the number the reader gives it. `id` itself when none is.
template <class IdAt>
std::int32_t ShapePositionOf(std::int32_t count, std::int32_t id, IdAt idAt) {
  for (std::int32_t i = 0; i < count; ++i)
    if (idAt(i) == id) return i + 1;
  return id;
}

// A contour: its line width, then its 0x95 elements, appended in order, up to any
// of `closingTags`. The number, owner number, colour and selected flag are not
// stored; the elements are emptied first.
class TOpen_PCBBoardOutLine : public TPurePCBBoardOutLine {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::span<const std::uint8_t> closingTags);
};
void WriteContourBlock(platform::RecordWriter& writer, const TPurePCBBoardOutLine& contour, std::uint8_t openTag,
                       std::uint8_t closeTag);

// The board outline system container (after 0x8F): emptied, then 0x91 replaces the
// main outline (number 0 as read) and each 0x93 is added as a cut (1, 2, 3 ...).
class TOpen_BoardSystem : public TPureBoardSystem {
 public:
  bool ReadFromStream(platform::RecordReader& reader);
};
void WriteBoardSystemBlock(platform::RecordWriter& writer, const TPureBoardSystem& system);

// Copper pour: layer, net, track width, grid size (both as stored, without the
// setters' minimum), minimum area, the four option bytes; nested 0xB1 the outline,
// 0xB7 the pour outline, 0xB5 poured pieces. Number, colour, net name and obstacles
// are not stored.
class TOpen_SmartCopper : public TPureSmartCopper {
 public:
  bool ReadFromStream(platform::RecordReader& reader);
  // The same with both outlines read into `scratch` and copied out at their size: a
  // scratch kept over all the pours of a file grows once, to the largest outline,
  // instead of again for every pour. The pieces are read in place, the elements of
  // large ones made in place as live elements from `pieceElements` when it is given.
  bool ReadFromStream(platform::RecordReader& reader, TOpen_PCBBoardOutLine& scratch,
                      TLineStoreChain* pieceElements = nullptr);
};
// `netId` is what the record stores as the pour's net.
void WriteSmartCopperBlock(platform::RecordWriter& writer, const TPureSmartCopper& pour, std::int32_t netId);

// Split or mixed plane: net and layer, then its 0x95 elements.
class TOpen_PCBSplitMixPlane : public TPurePCBSplitMixPlane {
 public:
  bool ReadFromStream(platform::RecordReader& reader);
};
void WriteSplitMixPlaneBlock(platform::RecordWriter& writer, const TPurePCBSplitMixPlane& plane, std::int32_t netId);

// Via style: its body, then its pad shapes emptied and each nested 0x51 shape added.
class TOpen_PCBVia : public TPureVia {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
};
void WriteViaStyleBlock(platform::RecordWriter& writer, const TPureVia& style);

// Component of class 0: side, rotation, position, the flags, the footprint
// identifier, the designator and comment as embedded texts, their optional long
// strings; nested 0x55 placed pads, each given the component's identifier and its
// position in the component (1, 2, 3 ...) as pad identifier.
class TOpen_PCBComponent : public TPurePCBComponent {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
};
// Each pad's net is stored as its position among the nets (`netPositions`), the
// footprint identifier as `footprintId`.
void WriteComponentBlock(platform::RecordWriter& writer, const TPurePCBComponent& component,
                         const TIdPositions& netPositions, std::int32_t footprintId);

// A component class record (after 0x9D) read into a class the system's NewClass
// makes: the name, then in class 0 component records, each added by
// AddComponentCopy, and in other classes references to components of class 0.
bool ReadComponentClass(platform::RecordReader& reader, TPureComponentSystem& system, std::uint8_t textMode);
// A reference block: 0x53, the identifier, 0x54.
void WriteComponentRefBlock(platform::RecordWriter& writer, std::int32_t componentId);
// 0x9D and the class's name record; its members and the closing 0x9E are the caller's.
void WriteClassHeader(platform::RecordWriter& writer, std::uint8_t openTag, const std::string& name);

// The dimensions container (after 0x37): emptied, then each dimension record added
// by its kind's add-copy; other bytes skipped, up to 0x38.
class TOpen_PCBDimensionSystem : public TPurePCBDimensionSystem {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
};
// Attached shapes are written as `numbers` gives them.
void WriteDimensionSystemBlock(platform::RecordWriter& writer, const TPurePCBDimensionSystem& system,
                               const TAttachedShapeNumbers& numbers);

}  // namespace board
