#pragma once
// The board flattened for the drawing-exchange (DXF) export: every pad, via,
// track segment, teardrop, component graphic, board outline and poured piece as
// lines, arcs, circles, polygons and texts in one planar system, each on its
// layer. The outside exporter (System/Skarvel.so) writes the file from it. Only
// the planar system handed in is changed; the board is only read.

#include <cstdint>
#include <string>

#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
template <TShapeOwnership Ownership>
class TPCBPlanarSystemOf;
using TPCBPlanarSystem = TPCBPlanarSystemOf<TShapeOwnership::Owns>;
class TLayerStack;
class TDataTearDrop;

// The exporter's entry: the target path, the flattened board and its layer stack;
// 1 when the file was written.
using ExportPCBtoCadInfoFn = std::int32_t(const char* path, const TPCBPlanarSystem* planar,
                                          const TLayerStack* layers);
inline constexpr const char* kExportPCBtoCadInfo = "ExportPCBtoCadInfo";

class TPCBExportCad {
 public:
  // Nothing when either is nil.
  void FlattenBoard(const TBrevanDatabase* board, TPCBPlanarSystem* planar) const;

  // The pad-shape primitives (kind 1 round, 2 rectangle) of one pad or via shape.
  static void AddPadShape(TPCBPlanarSystem& planar, std::uint8_t kind, std::int32_t xSize, std::int32_t ySize,
                          TPoint centre, std::int32_t rotation, std::uint8_t side, std::int32_t layer);
  // The strokes of one teardrop with half stroke width h; the rounds are bounded.
  static void AddTearDrop(TPCBPlanarSystem& planar, const TDataTearDrop& drop, std::int32_t h, std::int32_t layer);
};

// The board frame's export command: loads System/Skarvel.so, flattens the board
// and calls the exporter. False, with `error` naming the cause, when the library
// or its export is missing or the exporter fails; the board is never changed.
// `exporterFound`, when given, tells whether the library and its export were
// there (so the exporter itself failed).
bool ExportBoardToCad(const TBrevanDatabase& board, const std::string& path, std::string* error = nullptr,
                      bool* exporterFound = nullptr);

}  // namespace board
