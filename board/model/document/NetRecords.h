#pragma once
// Readers and writers of the board file's net class, net and track records. A net
// record of class 0 holds the net's copper primitives and its tracks; a track holds
// its vias, segments, flying lines and the reference to its end shape. Readers read
// from just after the opening tag through the closing tag and give false on a fault
// of the reader.

#include <cstdint>
#include <unordered_map>

#include "board/model/document/PureNetSystem.h"
#include "board/model/document/SnapshotRecords.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

// Track: the end flags with their component and pad identifiers, locked flag, start
// and end point; nested vias, segments and flying lines (each given the track's
// identifier and net and added as a plain copy) and end-shape references (a later
// one replaces an earlier one). The caller sets the track's identifier and net first.
class TOpen_Track : public TPureTrack {
 public:
  bool ReadFromStream(platform::RecordReader& reader);
};

// Net of class 0: colour, show, own-colour and locked flags, identifier, name; nested
// copper primitives and tracks. The tracks take the stored identifier as their net
// and, when it is not 0, the identifiers 1, 2, 3 ... in file order.
class TOpen_SingleNet : public TPureSingleNet {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
};

// A net class record (after 0x9F) read into a class the system's NewClass makes: the
// name, class value, first flag, identifier (a changed one renames the class), second
// flag and optional long name; then in class 0 net records, each added by AddNetCopy,
// and in other classes references to nets of class 0. Only the system's first class
// may store the identifier 0: a later one that does is refused.
bool ReadNetClass(platform::RecordReader& reader, TPureNetSystem& system, std::uint8_t textMode);

// The position (1, 2, 3 ...) of the shape with `id` among the net's shapes of the
// kind (1 line .. 5 polygon); `id` itself when the net holds none.
std::int32_t NetShapePosition(const TPureSingleNet& net, std::uint8_t kind, std::int32_t id);

// What a writer stores for the numbers a net's records refer to: the positions the
// reader will give the components (0, 1, 2 ...), the pads within their component
// (1, 2, 3 ...) and the via styles (1, 2, 3 ...).
struct TNetWriteContext {
  static std::int64_t PadKey(std::int32_t componentId, std::int32_t padId) {
    return (static_cast<std::int64_t>(componentId) << 32) | static_cast<std::uint32_t>(padId);
  }
  const TIdPositions* Components = nullptr;
  const TIdPositions* ViaStyles = nullptr;
  const std::unordered_map<std::int64_t, std::int32_t>* PadPositions = nullptr;
};

// The track block of a net: 0x09, the track record, its segments, vias and flying
// lines, the reference to its end shape (as the shape's position in `net`) and 0x0A.
void WriteTrackBlock(platform::RecordWriter& writer, const TPureSingleNet& net, const TPureTrack& track,
                     const TNetWriteContext& context);
// The net block of class 0, stored with `storedId` as its identifier.
void WriteNetBlock(platform::RecordWriter& writer, const TPureSingleNet& net, std::int32_t storedId,
                   const TNetWriteContext& context);
// A reference block: 0x07, the identifier, 0x08.
void WriteNetRefBlock(platform::RecordWriter& writer, std::int32_t netId);
// 0x9F and the class record; its members and the closing 0xA0 are the caller's.
void WriteNetClassHeader(platform::RecordWriter& writer, const TPureNetClass& netClass, std::int32_t storedId);

}  // namespace board
