#pragma once
// The plain-data snapshot of one whole board: what a board file holds and what the
// live document is copied to before a save and from after an open. Objects refer to
// one another by identifiers only. The snapshot owns every part; a part is handed
// out by its accessor, never copied.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/PureBoardParts.h"
#include "board/model/document/PureComponentSystem.h"
#include "board/model/document/PureDimensionSystem.h"
#include "board/model/document/PureNetSystem.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/pads/SetTestPoint.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/DFont.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PurePCBPlanarSystem.h"
#include "geometry/GeoTypes.h"

namespace board {

class TPureBrevanDatabase {
 public:
  // The board kind of the board options and the own-library mode of the footprint library.
  static constexpr std::int32_t kBoardOptionKind = 4;
  static constexpr std::uint8_t kLibraryMode = 1;

  // Empty: class 0 "All Nets" and "All Components", one via style, a main outline
  // numbered 1, no name or folder, saved 0, modified 1, kept 1, origin (0, 0).
  TPureBrevanDatabase();
  TPureBrevanDatabase(const TPureBrevanDatabase&) = delete;
  TPureBrevanDatabase& operator=(const TPureBrevanDatabase&) = delete;

  const std::string& GetDocumentName() const { return DocumentName; }
  const std::string& GetDocumentFolder() const { return DocumentFolder; }
  std::uint8_t GetSaved() const { return Saved; }
  std::uint8_t GetModified() const { return Modified; }
  std::uint8_t GetKeptFlag() const { return Kept; }
  TPoint GetOrigin() const { return Origin; }

  // Store a changed value. Paths are kept whole.
  void SetDocumentName(std::string_view name) {
    if (DocumentName != name) DocumentName = name;
  }
  void SetDocumentFolder(std::string_view folder) {
    if (DocumentFolder != folder) DocumentFolder = folder;
  }
  void SetSaved(std::uint8_t flag) { StoreChanged(Saved, flag); }
  void SetModified(std::uint8_t flag) { StoreChanged(Modified, flag); }
  void SetKeptFlag(std::uint8_t flag) { StoreChanged(Kept, flag); }
  void SetOrigin(TPoint origin) { StoreChanged(Origin, origin); }

  TSetTestPoint& GetTestPointSettings() { return TestPoints; }
  TFigFilter& GetFilter() { return Filter; }
  TLayerStack& GetLayerStack() { return LayerStack; }
  TPCBsystemColor& GetSystemColor() { return SystemColor; }
  TPCBBoardOption& GetBoardOption() { return BoardOption; }
  TPureBoardSystem& GetBoardSystem() { return BoardSystem; }
  TPureViaGroup& GetViaGroup() { return ViaGroup; }
  TPCBDesignRuleSet& GetDesignRuleSet() { return DesignRules; }
  TPureFotrelDatabase& GetFootprintLibrary() { return FootprintLibrary; }
  TPurePCBPlanarSystem& GetPlanarSystem() { return Planar; }
  TPurePCBDimensionSystem& GetDimensionSystem() { return Dimensions; }
  TPureNetSystem& GetNetSystem() { return Nets; }
  TPureComponentSystem& GetComponentSystem() { return Components; }
  TPureSplitMixPlaneSystem& GetSplitMixPlaneSystem() { return Planes; }
  TPureSmartCopperSystem& GetSmartCopperSystem() { return Pours; }
  TDFontSystem& GetFontSystem() { return Fonts; }

  const TSetTestPoint& GetTestPointSettings() const { return TestPoints; }
  const TFigFilter& GetFilter() const { return Filter; }
  const TLayerStack& GetLayerStack() const { return LayerStack; }
  const TPCBsystemColor& GetSystemColor() const { return SystemColor; }
  const TPCBBoardOption& GetBoardOption() const { return BoardOption; }
  const TPureBoardSystem& GetBoardSystem() const { return BoardSystem; }
  const TPureViaGroup& GetViaGroup() const { return ViaGroup; }
  const TPCBDesignRuleSet& GetDesignRuleSet() const { return DesignRules; }
  const TPureFotrelDatabase& GetFootprintLibrary() const { return FootprintLibrary; }
  const TPurePCBPlanarSystem& GetPlanarSystem() const { return Planar; }
  const TPurePCBDimensionSystem& GetDimensionSystem() const { return Dimensions; }
  const TPureNetSystem& GetNetSystem() const { return Nets; }
  const TPureComponentSystem& GetComponentSystem() const { return Components; }
  const TPureSplitMixPlaneSystem& GetSplitMixPlaneSystem() const { return Planes; }
  const TPureSmartCopperSystem& GetSmartCopperSystem() const { return Pours; }
  const TDFontSystem& GetFontSystem() const { return Fonts; }

 private:
  // Declared in the order of creation; members are freed in the reverse order.
  std::string DocumentName;
  std::string DocumentFolder;
  std::uint8_t Saved = 0;
  std::uint8_t Modified = 1;
  std::uint8_t Kept = 1;
  TPoint Origin{0, 0};
  TPureSmartCopperSystem Pours;
  TPureSplitMixPlaneSystem Planes;
  TPCBBoardOption BoardOption{kBoardOptionKind};
  TPCBDesignRuleSet DesignRules;
  TLayerStack LayerStack;
  TPCBsystemColor SystemColor;
  TPureViaGroup ViaGroup;
  TPureFotrelDatabase FootprintLibrary{kLibraryMode};
  TPureComponentSystem Components;
  TPureNetSystem Nets;
  TPurePCBPlanarSystem Planar;
  TPurePCBDimensionSystem Dimensions;
  TFigFilter Filter;
  TSetTestPoint TestPoints;
  TPureBoardSystem BoardSystem;
  TDFontSystem Fonts;
};

}  // namespace board
