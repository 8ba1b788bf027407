#pragma once
// Moving a board between the live document and its plain snapshot. The parts below
// convert one system each and are the steps CopyDatabaseToSnapshot and
// CopySnapshotToDatabase take; identifiers are given by the receiving containers.

#include <cstdint>
#include <vector>

#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/document/PureBoardParts.h"
#include "board/model/document/PureComponentSystem.h"
#include "board/model/document/PureDimensionSystem.h"

namespace board {

class TBoardSystem;
class TComponentSystem;
class TPCBBoardOutLine;
class TSmartCopperSystem;
class TSplitMixPlaneSystem;
class TViaGroup;

// A contour's number, owner number, width, colour and selected flag, then a copy of
// every element, each numbered by its position from 1; the vertex array is not carried.
void CopyContourToSnapshot(const TPCBBoardOutLine& live, TPurePCBBoardOutLine& plain);
// The fields set while the live contour is empty, so that each copied element keeps
// the flags it carries; then a copy of every element. The vertex array is not carried.
void CopyContourFromSnapshot(const TPurePCBBoardOutLine& plain, TPCBBoardOutLine& live);

// The snapshot's system is cleared; the main outline, then each cut through AddCutCopy.
void CopyBoardSystemToSnapshot(TBoardSystem& live, TPureBoardSystem& plain);
// The live system is cleared; the main outline, then one cut per snapshot cut, added in order.
void CopyBoardSystemFromSnapshot(const TPureBoardSystem& plain, TBoardSystem& live);

// Each plane as a new plain plane (contour, net, layer, net name), added by AddPlaneCopy.
void CopyPlanesToSnapshot(const TSplitMixPlaneSystem& live, TPureSplitMixPlaneSystem& plain);
void CopyPlanesFromSnapshot(const TPureSplitMixPlaneSystem& plain, TSplitMixPlaneSystem& live);

// Each pour as a new plain pour: its settings, both outlines, every piece with its
// bytes and every obstacle with its bytes and rectangle; added by AddPourCopy.
void CopyPoursToSnapshot(const TSmartCopperSystem& live, TPureSmartCopperSystem& plain);
void CopyPoursFromSnapshot(const TPureSmartCopperSystem& plain, TSmartCopperSystem& live);
// The same, each plain pour emptied (its elements freed) once it is in the board:
// opening a large board then never holds all its poured copper twice.
void MovePoursFromSnapshot(TPureSmartCopperSystem& plain, TSmartCopperSystem& live);

// The snapshot's styles are cleared; the styles of identifiers 1, 2 ... up to the
// number of live styles are copied in that order (a missing identifier is skipped)
// and numbered by position.
void CopyViaStylesToSnapshot(const TViaGroup& live, TPureViaGroup& plain);
// The live styles are freed; one new style per snapshot style in order, numbered count + 1.
void CopyViaStylesFromSnapshot(const TPureViaGroup& plain, TViaGroup& live);

// The snapshot's dimensions are cleared; every dimension of each kind is added by
// its add-copy (numbered anew). A baseline's stored text takes its live text.
void CopyDimensionsToSnapshot(const TPCBDimensionSystem& live, TPurePCBDimensionSystem& plain);
// The live dimensions are freed; each snapshot dimension is added, kind by kind.
void CopyDimensionsFromSnapshot(const TPurePCBDimensionSystem& plain, TPCBDimensionSystem& live);

// The snapshot's class 0 is emptied; each live component of class 0 becomes a new
// plain component (its fields, both texts' stored fields, its footprint identifier
// or -1 when it has no footprint, and a copy of every pad). Each further class is
// added by name and refers to the components of class 0 with its members' designators.
void CopyComponentsToSnapshot(const TComponentSystem& live, TPureComponentSystem& plain);
// The live class 0 is emptied (its components may be bound to footprints of a library
// since replaced); when the snapshot has a class 0 with identifier 0, each snapshot
// component becomes a live one: defaults, side (mirrored when it differs), flags,
// position, rotation, both texts linked to it, its footprint bound (which makes its
// pads), each snapshot pad's stored fields given to the first live pad of the same
// name (letter case aside) that no earlier snapshot pad took (pads without one are
// dropped), and the snapshot's identifier. Each further class refers to the live
// components by designator.
void CopyComponentsFromSnapshot(const TPureComponentSystem& plain, TComponentSystem& live);
// The same, freeing each snapshot component's pads as it is taken (the components
// stay, for the classes' references).
void MoveComponentsFromSnapshot(TPureComponentSystem& plain, TComponentSystem& live);

}  // namespace board
