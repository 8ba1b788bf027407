#pragma once
// Readers and writers of the board file's records of single board objects: contour
// elements, vias, track segments with their teardrops, flying lines, placed pads,
// the via style's body and the origin. Each reader class adds ReadFromStream to the
// data class it fills and reads one record from just after its opening tag: the
// 2-byte length, the body, the nested records it allows and the closing tag. A body
// shorter than the reader knows reads zeros past its end; optional trailing parts are
// read only while the body has bytes left. A fault of the reader (a body or count
// past its buffer, data that ends before the closing tag) gives false, and the
// object is then to be discarded.
//
// Each writer writes one whole block (opening tag, record, nested blocks, closing
// tag) in exactly the layout its reader takes. Texts are stored plain.

#include <cstdint>

#include "board/model/pads/DataVia.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "geometry/GeoTypes.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

// Contour element, 31 bytes: start, end, arc flag, centre, arc sense, radius, visible
// flag. Its number and selected flag are not stored.
class TOpen_BasicLine : public TDataBasicLine {
 public:
  bool ReadFromStream(platform::RecordReader& reader);
};
void WriteBasicLineBlock(platform::RecordWriter& writer, const TDataBasicLine& line);

// Via of a track: sequence number, centre, locked flag, style identifier, a spare
// byte, then optionally the per-layer plane flags (a count and that many bytes, the
// first 48 kept) and the two test-point bytes.
class TOpen_ElecVia : public TDataElecVia {
 public:
  bool ReadFromStream(platform::RecordReader& reader);
};
// `viaStyleId` is what the record stores as the via's style.
void WriteElecViaBlock(platform::RecordWriter& writer, const TDataElecVia& via, std::int32_t viaStyleId);

// Track segment, 45 bytes, then its teardrop records (0xAB the start, 0xAD the end),
// each replacing the segment's record of that end.
class TOpen_TrackSeg : public TDataTrackSeg {
 public:
  bool ReadFromStream(platform::RecordReader& reader);
};
// The segment and each teardrop record that holds more than a new record does (the
// ones made at an end always do). Whether a teardrop is present is not stored.
void WriteTrackSegBlock(platform::RecordWriter& writer, const TDataTrackSeg& segment);
// One teardrop record, 38 bytes, between `openTag` and its closing tag (open + 1).
void WriteTearDropBlock(platform::RecordWriter& writer, const TDataTearDrop& tearDrop, std::uint8_t openTag);

// Flying line: sequence number, end, start, visible flag, optional plane-connected flag.
class TOpen_SigFly : public TDataSigFly {
 public:
  bool ReadFromStream(platform::RecordReader& reader);
};
void WriteSigFlyBlock(platform::RecordWriter& writer, const TDataSigFly& fly);

// Placed pad: rotation, side, position, electrical type, the two mask-from-rules
// flags, net identifier, a spare byte, the name (short field, optional extension),
// then optionally the per-layer plane flags.
class TOpen_ElecPad : public TDataElecPad {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
};
// `netId` is what the record stores as the pad's net.
void WriteElecPadBlock(platform::RecordWriter& writer, const TDataElecPad& pad, std::int32_t netId);

// The via style's body in a record the caller has opened: through flag, hole size,
// start and end layer, the two spare bytes, solder mask expansion, stack mode, the
// two tenting bytes, the name (short field, optional extension).
void ReadViaStyleBody(platform::RecordReader& reader, TDataVia& style, std::uint8_t textMode);
// The record (length and body) of a via style; the caller writes the tags and shapes.
void WriteViaStyleRecord(platform::RecordWriter& writer, const TDataVia& style);

// Origin record after its opening tag: 8 bytes, x and y. `origin` changes only when
// the record is sound.
bool ReadOriginRecord(platform::RecordReader& reader, TPoint& origin);
void WriteOriginBlock(platform::RecordWriter& writer, TPoint origin);

}  // namespace board
