#pragma once
// A via style's pad shapes and their lookup per layer.
//
// Layout of the shapes by stack mode:
//   Simple:            Pans[0] (layer 0) serves every layer.
//   Top-Middle-Bottom: Pans[0] the middle layers, Pans[1] the top (layer 1),
//                      Pans[2] the bottom (layer 48), found by position.
//   Full Stack:        as Top-Middle-Bottom, then shapes of single mid layers
//                      (2..47), found by their layer.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/pads/DataVia.h"
#include "board/model/pads/Pan.h"

namespace board {

class TLayerStack;

class TBaseVia : public TDataVia {
 public:
  // The stored defaults and one default shape of layer 0.
  TBaseVia();
  // Frees the shapes, last first.
  ~TBaseVia();
  TBaseVia(const TBaseVia&) = delete;
  TBaseVia& operator=(const TBaseVia&) = delete;

  std::int32_t GetPanCount() const { return static_cast<std::int32_t>(Pans.size()); }
  // Nil outside 0..count-1.
  TPan* GetPan(std::int32_t index) const;

  // Appends the shape itself. Nothing for nil.
  void AddPan(std::unique_ptr<TPan> pan);
  // Appends a copy of the stored fields (layer, sizes, kind); the copy's outline is
  // not rebuilt. Nothing for nil.
  void AddPanCopy(const TBasePan* pan);
  // Appends a whole copy (outline rebuilt) on the given layer. Nothing for nil.
  void AddPanCopyAtLayer(const TBasePan* pan, std::int32_t layer);
  // Frees every shape, last first.
  void ClearPans();
  // Frees the last shape of that layer, if any.
  void DeletePanOfLayer(std::int32_t layer);
  // For each code first..last whose GetLayerPan finds a shape, DeletePanOfLayer of
  // the code: only layers in the span, and mid layers only when enabled, are touched.
  void DeletePansInRange(std::int32_t first, std::int32_t last);
  // Copies of Pans[0] for layer 1, then layer 48.
  void AddTopBottomFromFirst();
  // Stores a different mode, then fits the shapes: to Simple the shapes of codes
  // 1..48 go; from Simple to either other mode top and bottom copies of Pans[0] are
  // added; from Full Stack to Top-Middle-Bottom the mid-layer shapes go.
  void SetStackMode(std::uint8_t mode);

  // The shape that applies on a layer: nil without shapes or for a code other
  // than 0 outside StartLayer..EndLayer; 0 is Pans[0]; 1 and 48 are Pans[0] in
  // Simple, Pans[1] and Pans[2] in the other modes; a mid layer that the current
  // layer stack enables gets Pans[0], or in Full Stack the first shape of its code
  // (Pans[0] when none). Anything else nil.
  TPan* GetLayerPan(std::uint32_t layer) const;
  // The same with the mid layers enabled in the given stack (nil: none), for work
  // on a board whatever the window shows: the board's own stack.
  TPan* GetLayerPan(std::uint32_t layer, const TLayerStack* stack) const;

  // Clears the shapes, copies the stored fields (TDataVia::Assign), then adds a
  // whole copy of each source shape on its own layer. Nothing for nil.
  void Assign(const TBaseVia* source);

 protected:
  // The shape the stack mode gives a layer code 0..48, whether or not the layer
  // stack enables it and whatever the span; nil for other codes and modes.
  TPan* GetStackPan(std::int32_t code) const;

  std::vector<std::unique_ptr<TPan>> Pans;  // owned; never holds nil
};

}  // namespace board
