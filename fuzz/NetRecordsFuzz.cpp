// The board file's net records, each read on its own: a net of class 0 (its copper
// and its tracks), a track (its segments, vias, flying lines and end-shape
// reference), and a net class with its members, read as the file's first class (the
// one that owns the nets) or as a later one (references to the nets of the first).
// What a reader takes is written by its writer, with the numbers as stored, and that
// reads back to the same bytes.
//
// Input: a selector byte, then the record from just after its opening tag.
#include "board/model/document/BoardRecordTags.h"
#include "board/model/document/NetRecords.h"
#include "board/model/document/SnapshotRecords.h"
#include "fuzz/FuzzContract.h"

namespace {

using platform::RecordReader;
using platform::RecordWriter;

fuzz::Bytes NetBytes(const board::TPureSingleNet& net) {
  return fuzz::Written(
      [&](RecordWriter& writer) { board::WriteNetBlock(writer, net, net.GetNetID(), board::TNetWriteContext()); });
}

fuzz::Bytes TrackBytes(const board::TPureTrack& track) {
  const board::TPureSingleNet noShapes;
  return fuzz::Written([&](RecordWriter& writer) {
    board::WriteTrackBlock(writer, noShapes, track, board::TNetWriteContext());
  });
}

// The net system as a file leaves it before a class record: empty before its first
// class; before a later one, class 0 with the nets 0, 1 and 2 that it may refer to.
void PrepareSystem(board::TPureNetSystem& system, bool firstClass) {
  system.Clear();
  if (firstClass) return;
  board::TPureNetClass& all = *system.NewClass();
  for (const char* name : {"GND", "VCC", "CLK"}) all.NewNet()->SetDataName(name);
}

// The last class as the board file writes it: its header with its position as its
// identifier, then the nets of the first class, or references to them by their
// position there, and the closing tag.
fuzz::Bytes LastClassBytes(const board::TPureNetSystem& system) {
  const std::int32_t position = system.GetClassCount() - 1;
  const board::TPureNetClass& netClass = *system.GetClass(position);
  board::TIdPositions nets;
  const board::TPureNetClass& all = *system.GetClass(0);
  for (std::int32_t i = all.GetNetCount() - 1; i >= 0; --i) nets.Set(all.GetNet(i)->GetNetID(), i);
  return fuzz::Written([&](RecordWriter& writer) {
    board::WriteNetClassHeader(writer, netClass, position);
    for (std::int32_t i = 0; i < netClass.GetNetCount(); ++i) {
      if (position == 0) board::WriteNetBlock(writer, *netClass.GetNet(i), i, board::TNetWriteContext());
      else board::WriteNetRefBlock(writer, nets.Of(netClass.GetNet(i)->GetNetID()));
    }
    writer.U8(board::tags::kNetClassClose);
  });
}

// A class record read into a system prepared as before the file's first class or
// before a later one.
void CheckNetClass(std::span<const std::uint8_t> record, bool firstClass) {
  board::TPureNetSystem system;
  PrepareSystem(system, firstClass);
  RecordReader reader(record, fuzz::kBoardFormatError);
  const bool ok = board::ReadNetClass(reader, system, 0);
  fuzz::CheckAgrees(ok, reader, "net class");
  if (!ok) return;
  const fuzz::Bytes written = LastClassBytes(system);
  board::TPureNetSystem again;
  PrepareSystem(again, firstClass);
  RecordReader back(written, fuzz::kBoardFormatError);
  back.Skip(1);
  fuzz::Check(board::ReadNetClass(back, again, 0), "net class: its writer's bytes were refused: " + back.ErrorDetail());
  fuzz::Check(back.AtEnd(), "net class: its writer's bytes were not all read back");
  fuzz::Check(LastClassBytes(again) == written, "net class: written bytes read back to other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  const std::uint8_t selector = input.Byte();
  const auto record = input.Rest();
  switch (selector % 4) {
    case 0: {
      const auto read = [](board::TOpen_SingleNet& net, RecordReader& reader) { return net.ReadFromStream(reader, 0); };
      fuzz::CheckNewObjectReader<board::TOpen_SingleNet>(record, read, read, NetBytes, 1, "net");
      break;
    }
    case 1: {
      const auto read = [](board::TOpen_Track& track, RecordReader& reader) { return track.ReadFromStream(reader); };
      fuzz::CheckNewObjectReader<board::TOpen_Track>(record, read, read, TrackBytes, 1, "track");
      break;
    }
    case 2:
      CheckNetClass(record, true);
      break;
    case 3:
      CheckNetClass(record, false);
      break;
  }
  return 0;
}
