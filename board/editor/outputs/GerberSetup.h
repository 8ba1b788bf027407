#pragma once
// The Gerber settings of one board frame: its apertures (TDCode), its drill layer
// pairs (TGerberLayerPairs) and the scalar settings (TGerberSetup). The frame owns
// one set for the life of the open board; the aperture list and the pair lists
// live for one Gerber command (the set-up dialog fills them, the frame empties
// them afterwards). No Qt: the dialog keeps the check box of each pair beside it.
// Every setter writes only a different value.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace board {

class TLayerStack;

class TDCode {
 public:
  std::int32_t GetXSize() const { return XSize; }
  std::int32_t GetYSize() const { return YSize; }
  std::int32_t GetHoleSize() const { return HoleSize; }
  std::int32_t GetDiameter() const { return Diameter; }
  char GetShape() const { return Shape; }
  char GetUsage() const { return Usage; }
  std::int32_t GetReliefWidth() const { return ReliefWidth; }
  std::uint8_t GetReliefEntries() const { return ReliefEntries; }
  std::int32_t GetReliefGap() const { return ReliefGap; }
  std::int32_t GetDCodeNumber() const { return DCodeNumber; }
  std::uint8_t GetUsed() const { return Used; }
  std::uint8_t GetIsRelief() const { return IsRelief; }
  std::uint8_t GetReliefSpokes() const { return ReliefSpokes; }
  std::int32_t GetReliefBarLength() const { return ReliefBarLength; }

  void SetXSize(std::int32_t v) { Store(XSize, v); }
  void SetYSize(std::int32_t v) { Store(YSize, v); }
  void SetHoleSize(std::int32_t v) { Store(HoleSize, v); }
  void SetDiameter(std::int32_t v) { Store(Diameter, v); }
  void SetShape(char v) { Store(Shape, v); }
  void SetUsage(char v) { Store(Usage, v); }
  void SetReliefWidth(std::int32_t v) { Store(ReliefWidth, v); }
  void SetReliefEntries(std::uint8_t v) { Store(ReliefEntries, v); }
  void SetReliefGap(std::int32_t v) { Store(ReliefGap, v); }
  void SetDCodeNumber(std::int32_t v) { Store(DCodeNumber, v); }
  void SetUsed(std::uint8_t v) { Store(Used, v); }
  void SetIsRelief(std::uint8_t v) { Store(IsRelief, v); }
  void SetReliefSpokes(std::uint8_t v) { Store(ReliefSpokes, v); }
  void SetReliefBarLength(std::int32_t v) { Store(ReliefBarLength, v); }

  // Every field of the source; nothing for nil.
  void Assign(const TDCode* source);

 private:
  template <class T>
  static void Store(T& field, T value) {
    if (field != value) field = value;
  }

  std::int32_t XSize = 100000;
  std::int32_t YSize = 100000;
  std::int32_t HoleSize = 0;
  std::int32_t Diameter = 100000;
  char Shape = 'C';
  char Usage = 'A';
  std::int32_t ReliefWidth = 0;
  std::uint8_t ReliefEntries = 4;
  std::int32_t ReliefGap = 0;
  std::int32_t DCodeNumber = 10;
  std::uint8_t Used = 0;
  std::uint8_t IsRelief = 0;
  std::uint8_t ReliefSpokes = 0;
  std::int32_t ReliefBarLength = 0;
};

// One drill layer pair. The dialog shows it with a check box captioned with the two
// layer names joined by "-".
class TGerberLayerPairs {
 public:
  std::int32_t GetFirstLayer() const { return FirstLayer; }
  std::int32_t GetSecondLayer() const { return SecondLayer; }
  std::uint8_t GetPlot() const { return Plot; }
  std::uint8_t GetMirror() const { return Mirror; }
  void SetFirstLayer(std::int32_t v) { FirstLayer = v; }
  void SetSecondLayer(std::int32_t v) { SecondLayer = v; }
  void SetPlot(std::uint8_t v) { Plot = v; }
  void SetMirror(std::uint8_t v) { Mirror = v; }

 private:
  std::int32_t FirstLayer = 0;
  std::int32_t SecondLayer = 0;
  std::uint8_t Plot = 0;
  std::uint8_t Mirror = 0;
};

// GenerateRulesExportFile is the set-up dialog's rules-file box, a setting of its
// own so that it never overrides the relief shapes; nothing writes such a file.
#define BOARD_GERBER_SETTINGS(X)                                                                              \
  X(std::uint8_t, Units, 0) X(std::uint8_t, Format, 1) X(std::uint8_t, EmbeddedApertures, 1)                  \
  X(std::int32_t, MaxApertureSize, 1000000) X(std::uint8_t, FlashPadShapes, 1)                                \
  X(std::int32_t, FilmSizeX, 210000000) X(std::int32_t, FilmSizeY, 100000000)                                 \
  X(std::int32_t, FilmBorderSize, 100000000) X(std::int32_t, AperturePlusTolerance, 50)                       \
  X(std::int32_t, ApertureMinusTolerance, 50) X(std::uint8_t, BatchMode, 1)                                   \
  X(std::uint8_t, G54OnApertureChange, 1) X(std::uint8_t, UseSoftwareArcs, 0)                                 \
  X(std::uint8_t, OptimizeChangeLocations, 1) X(std::uint8_t, GenerateReliefShapes, 1)                        \
  X(std::uint8_t, ZeroSuppression, 2) X(std::uint8_t, FilmPosition, 2) X(std::uint8_t, PlotterType, 1)        \
  X(std::uint8_t, DrillSymbolKind, 0) X(std::uint8_t, DrillDrawingAllPairs, 0)                                \
  X(std::uint8_t, DrillGuideAllPairs, 0) X(std::uint8_t, IncludeUnconnectedMidLayerPads, 0)                   \
  X(std::int32_t, DrillSymbolSize, 500000) X(std::uint8_t, GenerateRulesExportFile, 0)

class TGerberSetup {
 public:
  TGerberSetup() = default;
  ~TGerberSetup();
  TGerberSetup(const TGerberSetup&) = delete;
  TGerberSetup& operator=(const TGerberSetup&) = delete;

#define BOARD_GERBER_ACCESSORS(Type, Name, Default) \
  Type Get##Name() const { return Name; }           \
  void Set##Name(Type value) {                      \
    if (Name != value) Name = value;                \
  }
  BOARD_GERBER_SETTINGS(BOARD_GERBER_ACCESSORS)
#undef BOARD_GERBER_ACCESSORS

  const std::string& GetCamPath() const { return CamPath; }
  // Kept when the new path differs only in letter case.
  void SetCamPath(std::string_view path);
  TLayerStack* GetLayerStack() const { return LayerStack; }
  void SetLayerStack(TLayerStack* stack) { LayerStack = stack; }

  std::vector<std::unique_ptr<TDCode>>& Apertures() { return ApertureList; }
  std::vector<std::unique_ptr<TGerberLayerPairs>>& DrillDrawingPairs() { return DrawingPairs; }
  std::vector<std::unique_ptr<TGerberLayerPairs>>& DrillGuidePairs() { return GuidePairs; }
  // The drill drawing pairs, last first, for the two codes in either order.
  bool HasLayerPair(std::int32_t a, std::int32_t b) const;
  // Each frees its entries from the last to the first.
  void ClearApertures();
  void ClearDrillDrawingPairs();
  void ClearDrillGuidePairs();

 private:
#define BOARD_GERBER_FIELD(Type, Name, Default) Type Name = Default;
  BOARD_GERBER_SETTINGS(BOARD_GERBER_FIELD)
#undef BOARD_GERBER_FIELD
  std::string CamPath;
  TLayerStack* LayerStack = nullptr;  // the board's, not owned
  std::vector<std::unique_ptr<TDCode>> ApertureList;
  std::vector<std::unique_ptr<TGerberLayerPairs>> DrawingPairs;
  std::vector<std::unique_ptr<TGerberLayerPairs>> GuidePairs;
};

}  // namespace board
