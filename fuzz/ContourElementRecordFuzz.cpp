// The contour element record. It has no writer, so the contract is the first two:
// the result agrees with the reader, and a refused record changes nothing.
#include "board/model/shapes/BasicLine.h"
#include "fuzz/FuzzContract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::TBasicLine element;
  element.SetStartPoint({10, 20});
  element.SetEndPoint({30, -40});
  element.SetIsArc(1);
  element.SetCenterPoint({5, 5});
  element.SetRadius(77);
  auto read = [](board::TBasicLine& object, platform::RecordReader& reader) { return object.ReadRecord(reader); };
  auto state = [](const board::TBasicLine& object) {
    return fuzz::Written([&](platform::RecordWriter& writer) {
      for (const TPoint& point : {object.GetStartPoint(), object.GetEndPoint(), object.GetCenterPoint()}) {
        writer.I32(point.X);
        writer.I32(point.Y);
      }
      writer.I32(object.GetRadius());
      writer.U8(object.GetIsArc());
      writer.U8(object.GetArcDirection());
      writer.U8(object.GetVisible());
    });
  };
  auto noWriter = [](const board::TBasicLine&) { return fuzz::Bytes(); };
  fuzz::CheckRecordReader({data, size}, element, read, state, noWriter, 0, "contour element record");
  return 0;
}
