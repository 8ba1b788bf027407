#pragma once
// How each kind of board object is displayed, and the switches for pad and via
// labels. The board user settings own one instance; drawing reads it through the
// drawing context.

#include <cstdint>

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

// Display mode of one kind of object.
enum TDisplayMode : std::uint8_t {
  dmFinal = 0,   // filled
  dmDraft = 1,   // outline: a one-pixel pen and no fill
  dmHidden = 2,  // neither drawn nor selected
};

// The items of the display-mode radio groups, indexed by mode.
inline constexpr const char* kDisplayModeNames[3] = {"Final", "Draft", "Hidden"};

// Whether objects of a kind whose gating entry holds this display mode are drawn and
// may be selected: a mode below 2 (Hidden); a larger value read from settings hides
// the kind too.
constexpr bool IsModeShown(std::uint8_t mode) { return mode < dmHidden; }

class TPCBDrawMode {
 public:
  // Tags of the stored draw-mode record; the caller dispatches on the opening tag.
  static constexpr std::uint8_t kOpenTag = 0x97;
  static constexpr std::uint8_t kCloseTag = 0x98;
  // Number of mode bytes in the stored record, ArcsMode to SmartCopperMode.
  static constexpr std::uint16_t kStoredModeCount = 14;

  TPCBDrawMode() { Reset(); }

  void Reset();
  // Copies every field; nothing for a null source.
  void Assign(const TPCBDrawMode* source);

  // Reads the record after its opening tag: length, body, then up to the closing
  // tag. False, with nothing changed, when the record is damaged.
  bool LoadFromFile(platform::RecordReader& reader);
  // Writes the opening tag, the length 14, the fourteen mode bytes and the closing tag.
  void SaveToFile(platform::RecordWriter& writer) const;

  std::uint8_t GetArcsMode() const { return ArcsMode; }
  std::uint8_t GetFillsMode() const { return FillsMode; }
  std::uint8_t GetPolygonsMode() const { return PolygonsMode; }
  std::uint8_t GetStringsMode() const { return StringsMode; }
  std::uint8_t GetLinesMode() const { return LinesMode; }
  std::uint8_t GetCirclesMode() const { return CirclesMode; }
  std::uint8_t GetSegmentsMode() const { return SegmentsMode; }
  std::uint8_t GetTracksMode() const { return TracksMode; }
  std::uint8_t GetPadsMode() const { return PadsMode; }
  std::uint8_t GetViasMode() const { return ViasMode; }
  std::uint8_t GetDimensionsMode() const { return DimensionsMode; }
  std::uint8_t GetCoordinatesMode() const { return CoordinatesMode; }
  std::uint8_t GetRoomsMode() const { return RoomsMode; }
  std::uint8_t GetSmartCopperMode() const { return SmartCopperMode; }
  std::uint8_t GetDisplayPadsNet() const { return DisplayPadsNet; }
  std::uint8_t GetDisplayViasNet() const { return DisplayViasNet; }
  std::uint8_t GetDisplayPadsNumber() const { return DisplayPadsNumber; }
  std::int32_t GetLabelTextHeight() const { return LabelTextHeight; }
  std::uint8_t GetShowAllPins() const { return ShowAllPins; }
  std::uint8_t GetLayerDefaultColor() const { return LayerDefaultColor; }

  void SetArcsMode(std::uint8_t value);
  void SetFillsMode(std::uint8_t value);
  void SetPolygonsMode(std::uint8_t value);
  void SetStringsMode(std::uint8_t value);
  void SetLinesMode(std::uint8_t value);
  void SetTracksMode(std::uint8_t value);
  void SetPadsMode(std::uint8_t value);
  void SetViasMode(std::uint8_t value);
  void SetDimensionsMode(std::uint8_t value);
  void SetCoordinatesMode(std::uint8_t value);
  void SetSmartCopperMode(std::uint8_t value);
  void SetRoomsMode(std::uint8_t value);
  void SetDisplayPadsNet(std::uint8_t value);
  void SetDisplayViasNet(std::uint8_t value);
  void SetDisplayPadsNumber(std::uint8_t value);
  void SetShowAllPins(std::uint8_t value);
  void SetLayerDefaultColor(std::uint8_t value);

 private:
  std::uint8_t ArcsMode;
  std::uint8_t FillsMode;        // rectangles
  std::uint8_t PolygonsMode;
  std::uint8_t StringsMode;
  std::uint8_t LinesMode;
  std::uint8_t CirclesMode;
  std::uint8_t SegmentsMode;     // read by the drawing of tracks
  std::uint8_t TracksMode;
  std::uint8_t PadsMode;
  std::uint8_t ViasMode;
  std::uint8_t DimensionsMode;
  std::uint8_t CoordinatesMode;
  std::uint8_t RoomsMode;
  std::uint8_t SmartCopperMode;  // poured copper regions
  std::uint8_t DisplayPadsNet;
  std::uint8_t DisplayViasNet;
  std::uint8_t DisplayPadsNumber;
  std::int32_t LabelTextHeight;  // height of pad labels, in 1/10000 mil
  std::uint8_t ShowAllPins;
  std::uint8_t LayerDefaultColor;
};

}  // namespace board
