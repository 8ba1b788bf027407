#pragma once
// Readers and writers of the board file's dimension records, one per stored kind.
// A reader reads one record from just after its opening tag: the 2-byte length, the
// fixed fields (zeros past the body's end), the short texts (a count of 0 leaves a
// text as it was), the long texts while the body has bytes left (each replacing its
// short text when its length is above 0), then single bytes up to the kind's closing
// tag: in the kinds with a value text an 0x59 text record is read and copied into
// the dimension's own text; every other byte is skipped. A point list whose count
// cannot fit in the body's buffer fails the reader, as does data that ends before
// the closing tag; the object is then to be discarded.
//
// The identifier and the locked flag are not stored. A writer writes the whole
// block: opening tag, record, the value text's 0x59 record where the kind has one,
// closing tag.

#include <cstdint>

#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/DataBaseline.h"
#include "board/model/dimensions/DataLinear.h"
#include "board/model/dimensions/DataLinearDiameter.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board::tags {

// Opening tags of the stored dimension kinds; each closes with its tag plus one.
constexpr std::uint8_t kDimensionOpen = 0x1F;
constexpr std::uint8_t kCoordinateOpen = 0x21;
constexpr std::uint8_t kLinearOpen = 0x23;
constexpr std::uint8_t kAngularOpen = 0x25;
constexpr std::uint8_t kRadialOpen = 0x27;
constexpr std::uint8_t kLeaderOpen = 0x29;
constexpr std::uint8_t kDatumOpen = 0x2B;
constexpr std::uint8_t kBaselineOpen = 0x2D;
constexpr std::uint8_t kCenterOpen = 0x2F;
constexpr std::uint8_t kLinearDiameterOpen = 0x33;
constexpr std::uint8_t kRadialDiameterOpen = 0x35;
// The value text inside a dimension record.
constexpr std::uint8_t kDimensionTextOpen = 0x59;

}  // namespace board::tags

namespace board {

// Points 1, 2, 3 are the first and second measured points and the location.
class TOpen_Linear : public TDataLinear {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
// Points 1 to 4 are the two reference lines, point 5 the location.
class TOpen_Angular : public TDataAngular {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
// Points 1, 2, 3 are the text point, the rim point and the pick point.
class TOpen_Radial : public TDataRadial {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
class TOpen_Leader : public TDataLeader {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
// The reference point is the base, the datum byte the automatic-base flag.
class TOpen_Datum : public TDataDatum {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
class TOpen_Baseline : public TDataBaseline {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
// The centre-mark byte is the show-circle flag.
class TOpen_Center : public TDataCenter {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
// The unit style is the unit byte; the text string the unit text.
class TOpen_Coordinate : public TDataCoordinate {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
// The dimension byte is the show-marks flag; the text string the unit text.
class TOpen_Dimension : public TDataDimension {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
// Points 1 and 2 are the centre and the location.
class TOpen_LinearDiameter : public TDataLinearDiameter {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};
// Points 1, 2, 3 are the text point, the rim point and the pick point.
class TOpen_RadialDiameter : public TDataRadialDiameter {
 public:
  bool ReadFromStream(platform::RecordReader& reader, std::uint8_t textMode);
  // Each stored field of `d` in record order, read (d this reader) or written (d a
  // data object of the kind) by `io`.
  template <class IO, class D>
  static void Fields(IO& io, D& d);
};

// The numbers the reader will give a dimension's attached shape (its stored kind
// says which list it is in): its identifier and net identifier are replaced by them.
class TAttachedShapeNumbers {
 public:
  virtual void Renumber(std::int32_t& id, std::uint8_t kind, std::int32_t& netId) const = 0;

 protected:
  ~TAttachedShapeNumbers() = default;
};

// Attached shapes kept with the numbers they hold (a record written on its own).
class TAttachedShapesAsStored final : public TAttachedShapeNumbers {
 public:
  void Renumber(std::int32_t&, std::uint8_t, std::int32_t&) const override {}
};

// The kinds with an attached shape write it as `numbers` gives it, or as it is.
void WriteRadialBlock(platform::RecordWriter& writer, const TDataRadial& dimension,
                      const TAttachedShapeNumbers& numbers);
void WriteLinearDiameterBlock(platform::RecordWriter& writer, const TDataLinearDiameter& dimension,
                              const TAttachedShapeNumbers& numbers);
void WriteRadialDiameterBlock(platform::RecordWriter& writer, const TDataRadialDiameter& dimension,
                              const TAttachedShapeNumbers& numbers);
void WriteLinearBlock(platform::RecordWriter& writer, const TDataLinear& dimension);
void WriteAngularBlock(platform::RecordWriter& writer, const TDataAngular& dimension);
void WriteRadialBlock(platform::RecordWriter& writer, const TDataRadial& dimension);
void WriteLeaderBlock(platform::RecordWriter& writer, const TDataLeader& dimension);
void WriteDatumBlock(platform::RecordWriter& writer, const TDataDatum& dimension);
void WriteBaselineBlock(platform::RecordWriter& writer, const TDataBaseline& dimension);
void WriteCenterBlock(platform::RecordWriter& writer, const TDataCenter& dimension);
void WriteCoordinateBlock(platform::RecordWriter& writer, const TDataCoordinate& dimension);
void WriteDimensionBlock(platform::RecordWriter& writer, const TDataDimension& dimension);
void WriteLinearDiameterBlock(platform::RecordWriter& writer, const TDataLinearDiameter& dimension);
void WriteRadialDiameterBlock(platform::RecordWriter& writer, const TDataRadialDiameter& dimension);

}  // namespace board
