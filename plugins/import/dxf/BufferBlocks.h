#pragma once
// One block of a board DXF drawing: copies of the primitives its BLOCKS entry
// draws, in block coordinates, and the placements the INSERT entities give it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"

namespace dxfimport {

// Where one INSERT puts the block: insertion point in board units, rotation in
// degrees. Scale factors and z are kept and never applied.
struct TBlockPlacement {
  std::int32_t X = 0, Y = 0, Z = 0;
  double ScaleX = 0, ScaleY = 0, ScaleZ = 0;
  double Rotation = 0;
};

class TBufferBlock {
 public:
  explicit TBufferBlock(std::string name) : Name(std::move(name)) {}

  // Each appends a full copy of the primitive; nothing for nil.
  void AddLine(const board::TPCBLine* line);
  void AddArc(const board::TPCBArc* arc);
  void AddCircle(const board::TPCBCircle* circle);
  void AddRectangle(const board::TPCBRectangle* rectangle);
  void AddPolygon(const board::TPCBPolygon* polygon);
  void AddText(const board::TPCBText* text);

  std::int32_t GetLineCount() const { return static_cast<std::int32_t>(Lines.size()); }
  std::int32_t GetArcCount() const { return static_cast<std::int32_t>(Arcs.size()); }
  std::int32_t GetCircleCount() const { return static_cast<std::int32_t>(Circles.size()); }
  std::int32_t GetRectangleCount() const { return static_cast<std::int32_t>(Rectangles.size()); }
  std::int32_t GetPolygonCount() const { return static_cast<std::int32_t>(Polygons.size()); }
  std::int32_t GetTextCount() const { return static_cast<std::int32_t>(Texts.size()); }
  // Nil outside 0..count-1.
  const board::TPCBLine* GetLine(std::int32_t index) const;
  const board::TPCBArc* GetArc(std::int32_t index) const;
  const board::TPCBCircle* GetCircle(std::int32_t index) const;
  const board::TPCBRectangle* GetRectangle(std::int32_t index) const;
  const board::TPCBPolygon* GetPolygon(std::int32_t index) const;
  const board::TPCBText* GetText(std::int32_t index) const;

  const std::string& GetName() const { return Name; }
  // The latest placement, as the INSERT that gave it.
  void SetInsertX(std::int32_t value) { Latest.X = value; }
  void SetInsertY(std::int32_t value) { Latest.Y = value; }
  void SetInsertZ(std::int32_t value) { Latest.Z = value; }
  void SetScaleX(double value) { Latest.ScaleX = value; }
  void SetScaleY(double value) { Latest.ScaleY = value; }
  void SetScaleZ(double value) { Latest.ScaleZ = value; }
  void SetRotation(double value) { Latest.Rotation = value; }
  void SetInserted(std::uint8_t value) { Inserted = value; }
  std::uint8_t GetInserted() const { return Inserted; }
  const TBlockPlacement& GetLatest() const { return Latest; }

  // Every INSERT of the block adds its placement, so a block inserted twice is
  // placed twice.
  void AddPlacement(const TBlockPlacement& placement) { Placements.push_back(placement); }
  const std::vector<TBlockPlacement>& GetPlacements() const { return Placements; }

 private:
  std::vector<std::unique_ptr<board::TPCBLine>> Lines;
  std::vector<std::unique_ptr<board::TPCBArc>> Arcs;
  std::vector<std::unique_ptr<board::TPCBCircle>> Circles;
  std::vector<std::unique_ptr<board::TPCBRectangle>> Rectangles;
  std::vector<std::unique_ptr<board::TPCBPolygon>> Polygons;
  std::vector<std::unique_ptr<board::TPCBText>> Texts;
  std::string Name;
  TBlockPlacement Latest;
  std::uint8_t Inserted = 0;
  std::vector<TBlockPlacement> Placements;
};

}  // namespace dxfimport
