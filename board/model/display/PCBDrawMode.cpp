/*
 * Holds the display mode of each object kind plus some label switches, and moves the modes to and
 * from a tagged record. Only the fourteen mode bytes are stored; the label switches, text height
 * and colour flag are left alone by loading. Reset supplies the starting values, and the save and
 * load orders must stay in step because the record carries no field names.
 */
#include "board/model/display/PCBDrawMode.h"

#include <array>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

// The constructor relies on this for all initial values, since the fields have no initialisers: a
// new field must be set here too.
void TPCBDrawMode::Reset() {
  ArcsMode = dmFinal;
  FillsMode = dmFinal;
  PolygonsMode = dmFinal;
  StringsMode = dmFinal;
  LinesMode = dmFinal;
  CirclesMode = dmFinal;
  SegmentsMode = dmFinal;
  TracksMode = dmFinal;
  PadsMode = dmFinal;
  ViasMode = dmFinal;
  DimensionsMode = dmFinal;
  CoordinatesMode = dmFinal;
  RoomsMode = dmFinal;
  SmartCopperMode = dmFinal;
  DisplayPadsNet = 1;
  DisplayViasNet = 0;
  DisplayPadsNumber = 1;
  // In units of 1/10000 mil, so 2 mil.
  LabelTextHeight = 20000;
  ShowAllPins = 0;
  LayerDefaultColor = 0;
}

void TPCBDrawMode::Assign(const TPCBDrawMode* source) {
  if (source != nullptr) *this = *source;
}

bool TPCBDrawMode::LoadFromFile(platform::RecordReader& reader) {
  if (!reader.OpenRecord("draw mode")) return false;
  std::array<std::uint8_t, kStoredModeCount> modes{};
  // Reads into a local array first, so that a failure leaves the current modes untouched.
  reader.Bytes(modes);
  reader.CloseRecord(kCloseTag);  // a longer body is passed over
  // Tested after CloseRecord so that a failure while reading the body or while closing the record
  // is caught before any field changes.
  if (reader.Failed()) return false;
  // The bytes are taken without a range check; IsModeShown treats anything from 2 upward as
  // hidden.
  ArcsMode = modes[0];
  FillsMode = modes[1];
  PolygonsMode = modes[2];
  StringsMode = modes[3];
  LinesMode = modes[4];
  CirclesMode = modes[5];
  SegmentsMode = modes[6];
  TracksMode = modes[7];
  PadsMode = modes[8];
  ViasMode = modes[9];
  DimensionsMode = modes[10];
  CoordinatesMode = modes[11];
  RoomsMode = modes[12];
  SmartCopperMode = modes[13];
  return true;
}

void TPCBDrawMode::SaveToFile(platform::RecordWriter& writer) const {
  writer.U8(kOpenTag);
  writer.BeginRecord();
  // This order is the stored format: each position must match the index used in LoadFromFile, and
  // the number of entries must equal kStoredModeCount.
  for (std::uint8_t mode : {ArcsMode, FillsMode, PolygonsMode, StringsMode, LinesMode, CirclesMode,
                            SegmentsMode, TracksMode, PadsMode, ViasMode, DimensionsMode,
                            CoordinatesMode, RoomsMode, SmartCopperMode}) {
    writer.U8(mode);
  }
  writer.EndRecord(kCloseTag);
}

// Like the setters below, stores the byte as given, without limiting it to the three display
// modes.
void TPCBDrawMode::SetArcsMode(std::uint8_t value) {
  if (ArcsMode != value) ArcsMode = value;
}
void TPCBDrawMode::SetFillsMode(std::uint8_t value) {
  if (FillsMode != value) FillsMode = value;
}
void TPCBDrawMode::SetPolygonsMode(std::uint8_t value) {
  if (PolygonsMode != value) PolygonsMode = value;
}
void TPCBDrawMode::SetStringsMode(std::uint8_t value) {
  if (StringsMode != value) StringsMode = value;
}
void TPCBDrawMode::SetLinesMode(std::uint8_t value) {
  if (LinesMode != value) LinesMode = value;
}
void TPCBDrawMode::SetTracksMode(std::uint8_t value) {
  if (TracksMode != value) TracksMode = value;
}
void TPCBDrawMode::SetPadsMode(std::uint8_t value) {
  if (PadsMode != value) PadsMode = value;
}
void TPCBDrawMode::SetViasMode(std::uint8_t value) {
  if (ViasMode != value) ViasMode = value;
}
void TPCBDrawMode::SetDimensionsMode(std::uint8_t value) {
  if (DimensionsMode != value) DimensionsMode = value;
}
void TPCBDrawMode::SetCoordinatesMode(std::uint8_t value) {
  if (CoordinatesMode != value) CoordinatesMode = value;
}
void TPCBDrawMode::SetSmartCopperMode(std::uint8_t value) {
  if (SmartCopperMode != value) SmartCopperMode = value;
}
void TPCBDrawMode::SetRoomsMode(std::uint8_t value) {
  if (RoomsMode != value) RoomsMode = value;
}
// From here on the setters change values that SaveToFile does not write, so they do not survive a
// save and load of this record.
void TPCBDrawMode::SetDisplayPadsNet(std::uint8_t value) {
  if (DisplayPadsNet != value) DisplayPadsNet = value;
}
void TPCBDrawMode::SetDisplayViasNet(std::uint8_t value) {
  if (DisplayViasNet != value) DisplayViasNet = value;
}
void TPCBDrawMode::SetDisplayPadsNumber(std::uint8_t value) {
  if (DisplayPadsNumber != value) DisplayPadsNumber = value;
}
void TPCBDrawMode::SetShowAllPins(std::uint8_t value) {
  if (ShowAllPins != value) ShowAllPins = value;
}
void TPCBDrawMode::SetLayerDefaultColor(std::uint8_t value) {
  if (LayerDefaultColor != value) LayerDefaultColor = value;
}

}  // namespace board
