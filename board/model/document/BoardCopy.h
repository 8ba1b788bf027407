#pragma once
// Copying one board database into another: foreign-board import reads a board
// into a scratch database and copies it into the new document. CopyBoard keeps
// every layer code and takes the origin over; CopyBoardRemapLayers renumbers the
// source's inner copper layers to consecutive codes in stack order and leaves
// the destination's origin alone. The source is the caller's scratch board: the
// layer remapping changes it (its objects move to the new codes), and nothing
// here frees it.

#include "board/model/document/BrevanDatabase.h"

namespace board {

void CopyBoard(TBrevanDatabase& destination, TBrevanDatabase& source);
void CopyBoardRemapLayers(TBrevanDatabase& destination, TBrevanDatabase& source);
// The destination's board options and layer stack become copies of the source's.
void CopyOptionsAndLayers(TBrevanDatabase& destination, const TBrevanDatabase& source);
// Negative source origins become 1000000; inner copper layers in use are
// renumbered 2, 3, ... in the order of the stack's chain from the top layer
// (layers off the chain follow by code), the source's objects moved with them.
void CopyOptionsAndRemapLayers(TBrevanDatabase& destination, TBrevanDatabase& source);
// A board's own library is emptied and takes a copy of every source footprint.
void CopyFootprintLibrary(TFotrelDatabase& destination, const TFotrelDatabase& source);
// The class of all components (nets) becomes a copy of the source's; every
// further source class is rebuilt by name with the destination's members of
// the same designators (names).
void CopyComponentSystem(TBrevanDatabase& destination, const TBrevanDatabase& source);
void CopyNetSystem(TBrevanDatabase& destination, const TBrevanDatabase& source);
// Every pour (split or mixed plane) of the source is added to the destination
// as a copy with the next number.
void AppendPours(TBrevanDatabase& destination, const TBrevanDatabase& source);
void AppendSplitPlanes(TBrevanDatabase& destination, const TBrevanDatabase& source);
// The destination's via styles become copies of the source's.
void CopyViaStyles(TBrevanDatabase& destination, const TBrevanDatabase& source);

}  // namespace board
