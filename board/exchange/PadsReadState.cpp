// The reader's PADS entry: the PADS state lives behind TReadPCBStream::PadsState,
// made by the first line and released with the reader.
#include "board/exchange/PadsReadState.h"

#include "board/exchange/ReadPCBStream.h"

namespace board {

namespace {

void ReleasePadsState(TPadsReadState* state) { delete state; }

TPadsReadState& StateOf(TReadPCBStream& reader) {
  if (reader.PadsState == nullptr) {
    reader.PadsState = new TPadsReadState(reader.Database());
    reader.PadsStateRelease = &ReleasePadsState;
  }
  return *reader.PadsState;
}

}  // namespace

TPadsReadState* PadsStateOf(TReadPCBStream& reader) { return reader.PadsState; }

void TReadPCBStream::ParsePadsLine(const std::uint8_t* bytes, std::int32_t length) {
  SetLine(bytes, length, 1);
  StateOf(*this).Intake.ParsePadsLine(reinterpret_cast<const char*>(bytes), length > 0 ? static_cast<std::size_t>(length) : 0);
}

void TReadPCBStream::FinishPadsRead() { StateOf(*this).Intake.FinishPadsRead(); }

}  // namespace board
