// The footprint records: the footprint with its nested pad stacks, pads and planar
// sections, and each nested record alone. What a reader takes, its writer writes
// back, and that reads back to the same bytes.
//
// Input: a mode byte, a flag byte (1: enciphered texts), then the record from just
// after its opening tag.
#include "board/model/footprints/Open_Footprint.h"
#include "board/model/footprints/Open_Pad.h"
#include "board/model/footprints/Open_PadModule.h"
#include "board/model/footprints/Open_Pan.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/footprints/Save_Pad.h"
#include "board/model/footprints/Save_PadModule.h"
#include "fuzz/FuzzContract.h"

namespace {

using platform::RecordReader;
using platform::RecordWriter;

// Adapts a callable taking an object and a writer to the one-argument form the contract checks
// call, which returns bytes. The callable is captured by value, so the returned lambda can outlive
// this call. Going through Written also aborts the run if the writer fails or leaves a record
// open.
template <class Write>
auto WrittenBy(Write write) {
  return [write](const auto& object) {
    return fuzz::Written([&](RecordWriter& writer) { write(object, writer); });
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  // An input too short for both bytes reads zeros here, so an empty one tests the file form of the
  // footprint on an empty record.
  const std::uint8_t mode = input.Byte();
  const std::uint8_t flag = input.Byte();
  const auto record = input.Rest();
  // The remainder gives each mode byte a case: 7 picks the pad stack, 9 the pad shape.
  switch (mode % 5) {
    case 0:
    case 1: {
      // Only the stream form is handed the flag; with remainder 0 the flag byte is consumed but
      // has no effect.
      const bool fileForm = mode % 5 == 0;
      auto read = [flag, fileForm](board::TPureFootprint& object, RecordReader& reader) {
        return fileForm ? board::ReadFootprintFromFile(object, reader)
                        : board::ReadFootprintFromStream(object, reader, flag);
      };
      // The writer is given no flag, so its bytes are read back in file form whichever form the
      // input took.
      auto readBack = [](board::TPureFootprint& object, RecordReader& reader) {
        return board::ReadFootprintFromFile(object, reader);
      };
      auto write = WrittenBy(
          [](const board::TPureFootprint& object, RecordWriter& writer) { board::WriteFootprintBlock(writer, object); });
      // The 1 is the opening tag byte: the written block starts with it, the input does not, so
      // only the read back skips it.
      fuzz::CheckNewObjectReader<board::TPureFootprint>(record, read, readBack, write, 1, "footprint record");
      break;
    }
    case 2: {
      auto read = [flag](board::TOpen_PadModule& object, RecordReader& reader) {
        // The stream reader is reached here only with a nonzero flag.
        return flag == 0 ? object.LoadFromFile(reader) : object.LoadFromStream(reader, flag);
      };
      auto readBack = [](board::TOpen_PadModule& object, RecordReader& reader) { return object.LoadFromFile(reader); };
      auto write = WrittenBy([](const board::TOpen_PadModule& object, RecordWriter& writer) {
        board::TSave_PadModule save;
        save.AssignPure(&object);
        save.WriteBlock(writer);
      });
      fuzz::CheckNewObjectReader<board::TOpen_PadModule>(record, read, readBack, write, 1, "pad stack record");
      break;
    }
    case 3: {
      // Unlike the pad stack, flag 0 also goes through the stream reader; the file form is used
      // only for reading back.
      auto read = [flag](board::TOpen_Pad& object, RecordReader& reader) { return object.LoadFromStream(reader, flag); };
      auto readBack = [](board::TOpen_Pad& object, RecordReader& reader) { return object.LoadFromFile(reader); };
      auto write = WrittenBy([](const board::TOpen_Pad& object, RecordWriter& writer) {
        board::TSave_Pad save;
        save.Assign(&object);
        save.WriteBlock(writer);
      });
      fuzz::CheckNewObjectReader<board::TOpen_Pad>(record, read, readBack, write, 1, "pad record");
      break;
    }
    case 4: {
      auto read = [flag](board::TOpen_Pan& object, RecordReader& reader) { return object.LoadFromStream(reader, flag); };
      auto write = WrittenBy([](const board::TOpen_Pan& object, RecordWriter& writer) {
        board::WritePadShapeBlock(object, writer, 1);
      });
      // The same reader serves both passes, so the written block is read with the input's flag.
      fuzz::CheckNewObjectReader<board::TOpen_Pan>(record, read, read, write, 1, "pad shape record");
      break;
    }
  }
  return 0;
}
