// The board file's records of whole board objects, each read on its own so the
// fuzzer reaches their fields without a whole file around them: the dimensions
// container (every dimension kind), the board outline system, a copper pour, a split
// plane, a via style, a component with its pads, and a track's segment (with its
// teardrops), placed pad, via and flying line. What a reader takes is written by its
// writer, and that reads back to the same bytes.
//
// Input: a selector byte, then the record from just after its opening tag.
#include "board/model/document/BoardRecords.h"
#include "board/model/document/SnapshotRecords.h"
#include "fuzz/FuzzContract.h"

namespace {

using platform::RecordReader;
using platform::RecordWriter;

// Checks the reader of `Object` (`read(object, reader)`) against the block writer
// `write(writer, object)`, which writes the opening tag too.
template <class Object, class Read, class Write>
void CheckObject(std::span<const std::uint8_t> record, Read&& read, Write&& write, std::string_view what) {
  const auto written = [&write](const Object& object) {
    return fuzz::Written([&](RecordWriter& writer) { write(writer, object); });
  };
  fuzz::CheckNewObjectReader<Object>(record, read, read, written, 1, what);
}

// The readers that take no text mode.
template <class Object, class Write>
void CheckPlain(std::span<const std::uint8_t> record, Write&& write, std::string_view what) {
  CheckObject<Object>(record, [](Object& object, RecordReader& reader) { return object.ReadFromStream(reader); },
                      write, what);
}

// The readers of records that hold texts, all stored plain.
template <class Object, class Write>
void CheckWithTexts(std::span<const std::uint8_t> record, Write&& write, std::string_view what) {
  CheckObject<Object>(record, [](Object& object, RecordReader& reader) { return object.ReadFromStream(reader, 0); },
                      write, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  const std::uint8_t selector = input.Byte();
  const auto record = input.Rest();
  using namespace board;
  switch (selector % 10) {
    case 0:
      CheckWithTexts<TOpen_PCBDimensionSystem>(
          record,
          [](RecordWriter& w, const TPurePCBDimensionSystem& system) {
            WriteDimensionSystemBlock(w, system, TAttachedShapesAsStored());
          },
          "dimensions");
      break;
    case 1:
      CheckPlain<TOpen_BoardSystem>(record, WriteBoardSystemBlock, "board outline system");
      break;
    case 2:
      CheckPlain<TOpen_SmartCopper>(
          record, [](RecordWriter& w, const TPureSmartCopper& pour) { WriteSmartCopperBlock(w, pour, pour.GetNetId()); },
          "copper pour");
      break;
    case 3:
      CheckPlain<TOpen_PCBSplitMixPlane>(
          record,
          [](RecordWriter& w, const TPurePCBSplitMixPlane& plane) { WriteSplitMixPlaneBlock(w, plane, plane.GetNetId()); },
          "split plane");
      break;
    case 4:
      CheckWithTexts<TOpen_PCBVia>(record, WriteViaStyleBlock, "via style");
      break;
    case 5:
      CheckWithTexts<TOpen_PCBComponent>(
          record,
          [](RecordWriter& w, const TPurePCBComponent& component) {
            WriteComponentBlock(w, component, TIdPositions(), component.GetFootprintId());
          },
          "component");
      break;
    case 6:
      CheckPlain<TOpen_TrackSeg>(record, WriteTrackSegBlock, "track segment");
      break;
    case 7:
      CheckWithTexts<TOpen_ElecPad>(
          record, [](RecordWriter& w, const TDataElecPad& pad) { WriteElecPadBlock(w, pad, pad.GetNetID()); },
          "placed pad");
      break;
    case 8:
      CheckPlain<TOpen_ElecVia>(
          record, [](RecordWriter& w, const TDataElecVia& via) { WriteElecViaBlock(w, via, via.GetViaStyleID()); },
          "via");
      break;
    case 9:
      CheckPlain<TOpen_SigFly>(record, WriteSigFlyBlock, "flying line");
      break;
  }
  return 0;
}
