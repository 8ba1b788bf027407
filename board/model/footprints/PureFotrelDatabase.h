#pragma once
// The data-only footprint library: the snapshot that the library file reader fills
// and the library file writer writes. Its settings (layer stack, colours, board
// option), an origin, the footprints with their id counter, and the font table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/DFont.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/GeoTypes.h"
#include "board/model/footprints/PureFootprint.h"

namespace board {

class TPureFotrelDatabase {
 public:
  static constexpr const char* kDefaultFileName = "Fotrel.Fotrel";

  // New layer stack and colours, a board option of kind 3, no footprints, origin
  // (0, 0), the id counter -1 in mode 1 (so the first footprint added takes id 0)
  // and 0 otherwise, the file name "Fotrel.Fotrel", an empty folder, has-file 0,
  // modified 1, an empty font table.
  explicit TPureFotrelDatabase(std::uint8_t mode);
  // Frees the font table, the settings, then every footprint from the last.
  ~TPureFotrelDatabase();
  TPureFotrelDatabase(const TPureFotrelDatabase&) = delete;
  TPureFotrelDatabase& operator=(const TPureFotrelDatabase&) = delete;

  std::uint8_t GetMode() const { return Mode; }
  std::uint8_t GetModified() const { return Modified; }
  TPoint GetOrigin() const { return Origin; }
  std::int32_t GetLastFootprintId() const { return LastFootprintId; }
  std::uint8_t GetRoundTripFlag() const { return RoundTripFlag; }
  std::uint8_t GetRoundTripAnswer() const { return RoundTripAnswer; }
  const TRect& GetSheet() const { return Sheet; }
  const std::string& GetFileName() const { return FileName; }
  const std::string& GetFolder() const { return Folder; }
  std::uint8_t GetHasFile() const { return HasFile; }

  void SetHasFile(std::uint8_t flag) { HasFile = flag; }
  void SetOrigin(const TPoint& point) { Origin = point; }

  TPCBBoardOption& GetBoardOption() { return BoardOption; }
  TPCBsystemColor& GetSystemColor() { return SystemColor; }
  TLayerStack& GetLayerStack() { return LayerStack; }
  TDFontSystem& GetFontTable() { return FontTable; }

  // Takes the footprint over and gives it the id counter grown by one. Nothing for nil.
  void AddFootprint(std::unique_ptr<TPureFootprint> footprint);
  // Appends a copy (TPureFootprint::Assign) with the id counter grown by one.
  // Nothing for nil.
  void AddFootprintCopy(const TPureFootprint* footprint);
  // Nil outside 0..count-1.
  TPureFootprint* GetFootprint(std::int32_t index) const;
  std::int32_t GetFootprintCount() const { return static_cast<std::int32_t>(Footprints.size()); }
  // Frees every footprint from the last; the counter goes back to -1 in mode 1, else 0.
  void ClearFootprints();

  // A new font table for the writer, owned by the caller: the one default font
  // (id 1, size 1000000, black "Times New Roman", character set 50, default
  // pitch); the footprints add nothing to it.
  std::unique_ptr<TDFontSystem> GetFontList() const;

 private:
  TLayerStack LayerStack;
  TPCBsystemColor SystemColor;
  TPCBBoardOption BoardOption{TPCBBoardOption::kLibraryKind};
  std::uint8_t Modified = 1;
  TPoint Origin{0, 0};
  std::int32_t LastFootprintId = 0;
  std::uint8_t Mode = 0;
  std::uint8_t RoundTripFlag = 0;
  std::uint8_t RoundTripAnswer = 0;
  TRect Sheet{0, 0, 0, 0};
  std::string FileName = kDefaultFileName;
  std::string Folder;
  std::uint8_t HasFile = 0;
  std::vector<std::unique_ptr<TPureFootprint>> Footprints;
  TDFontSystem FontTable;
};

}  // namespace board
