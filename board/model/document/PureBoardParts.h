#pragma once
// The plain parts of a board snapshot that hold contours and styles: closed
// contours and the three kinds built on them (obstacle, poured piece, split or mixed
// plane), the board outline system, the plane and pour systems, copper pours, via
// styles and their group. Each owns what its lists hold and frees it last to first;
// objects refer to one another by numbers only. An add-copy operation gives the copy
// the container's next number (the counter is incremented first) and does nothing
// for nil.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/display/Layer.h"
#include "board/model/pads/BasePan.h"
#include "board/model/pads/DataVia.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "geometry/GeoTypes.h"

namespace board {

// Owns its entries and frees them from the last to the first.
template <class T>
class TOwnedList {
 public:
  TOwnedList() = default;
  TOwnedList(const TOwnedList&) = delete;
  TOwnedList& operator=(const TOwnedList&) = delete;
  ~TOwnedList() { Clear(); }

  void Clear() {
    while (!Items.empty()) Items.pop_back();
  }
  T* Add(std::unique_ptr<T> item) {
    Items.push_back(std::move(item));
    return Items.back().get();
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(Items.size()); }
  // Nil outside 0..count-1.
  T* At(std::int32_t index) const {
    return index >= 0 && index < Count() ? Items[static_cast<std::size_t>(index)].get() : nullptr;
  }
  void Reserve(std::size_t n) { Items.reserve(n); }
  void Swap(TOwnedList& other) noexcept { Items.swap(other.Items); }

 private:
  std::vector<std::unique_ptr<T>> Items;
};

// A closed contour of lines and arcs.
class TPurePCBBoardOutLine {
 public:
  TPurePCBBoardOutLine() = default;
  TPurePCBBoardOutLine(const TPurePCBBoardOutLine&) = delete;
  TPurePCBBoardOutLine& operator=(const TPurePCBBoardOutLine&) = delete;

  std::int32_t GetNumber() const { return Number; }
  std::int32_t GetOwnerNumber() const { return OwnerNumber; }
  std::uint8_t GetSelected() const { return Selected; }
  std::int32_t GetWidth() const { return Width; }
  TColorValue GetColor() const { return Color; }
  const std::vector<TPoint>& GetVertices() const { return Vertices; }

  void SetNumber(std::int32_t value) { StoreChanged(Number, value); }
  void SetOwnerNumber(std::int32_t value) { StoreChanged(OwnerNumber, value); }
  void SetWidth(std::int32_t value) { StoreChanged(Width, value); }
  void SetColor(TColorValue value) { StoreChanged(Color, value); }
  // Also stores the flag in every element.
  void SetSelected(std::uint8_t value);
  void SetVertices(std::vector<TPoint> vertices) { Vertices = std::move(vertices); }

  void ClearLines() {
    Block = {};
    Lines.clear();
  }
  // A copy of the element's stored data, numbered with the new element count.
  void AddLineCopy(const TDataBasicLine* line);
  void ReserveLines(std::size_t n);
  std::int32_t GetLineCount() const {
    return static_cast<std::int32_t>(Block.Size() > 0 ? Block.Size() : Lines.size());
  }
  // Nil outside 0..count-1. Adding an element may move the others.
  TDataBasicLine* GetLine(std::int32_t index) {
    if (index < 0 || index >= GetLineCount()) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    return Block.Size() > 0 ? static_cast<TDataBasicLine*>(Block.Data() + i) : &Lines[i];
  }
  const TDataBasicLine* GetLine(std::int32_t index) const {
    return const_cast<TPurePCBBoardOutLine*>(this)->GetLine(index);
  }
  // The elements are those of the block, made as live contour elements in their final
  // place (a large poured piece read from a file); a live contour can take them over
  // (TakeLineBlock) instead of copying them. Adding an element copies them apart.
  void SetLineBlock(TLineBlock block);
  bool HasLineBlock() const { return Block.Size() > 0; }
  // The block of SetLineBlock, leaving the contour without elements.
  TLineBlock TakeLineBlock() { return std::move(Block); }
  // Number, owner number, width, colour, selected flag, copies of every element
  // (their numbers kept), then the vertex array when the other's is not empty.
  void Assign(const TPurePCBBoardOutLine* other);
  // The same as Assign, but the elements and vertices are taken from `other`, which is
  // left without elements: a contour read apart is handed on without copying it.
  void TakeFrom(TPurePCBBoardOutLine& other);

 private:
  std::int32_t Number = 0;
  std::int32_t OwnerNumber = 0;  // the pour that owns the contour
  std::uint8_t Selected = 0;
  // Held by value: a filled pour has hundreds of thousands of elements, and one
  // allocation each made reading a large board slow.
  std::vector<TDataBasicLine> Lines;
  TLineBlock Block;  // in place of Lines when not empty
  // Moves the block's elements into Lines.
  void CopyBlockApart();
  std::int32_t Width = 10000;  // 1 mil
  TColorValue Color = 0xFFFFFF;
  std::vector<TPoint> Vertices;
};

class TPureObstacle : public TPurePCBBoardOutLine {
 public:
  std::uint8_t GetKeepClear() const { return KeepClear; }
  std::uint8_t GetIsolated() const { return Isolated; }
  std::uint8_t GetOwnNet() const { return OwnNet; }
  std::uint8_t GetSpare() const { return Spare; }
  const TRect& GetRect() const { return Rect; }
  void SetKeepClear(std::uint8_t value) { StoreChanged(KeepClear, value); }
  void SetIsolated(std::uint8_t value) { StoreChanged(Isolated, value); }
  void SetOwnNet(std::uint8_t value) { StoreChanged(OwnNet, value); }
  void SetSpare(std::uint8_t value) { StoreChanged(Spare, value); }
  void SetRect(const TRect& value) { StoreChanged(Rect, value); }
  // The contour part, then the obstacle's own fields. Nothing for nil.
  void Assign(const TPureObstacle* other);

 private:
  std::uint8_t KeepClear = 0;
  std::uint8_t Isolated = 0;
  std::uint8_t OwnNet = 0;
  std::uint8_t Spare = 0;
  TRect Rect{0, 0, 0, 0};
};

// One poured piece.
class TPureSmallCopper : public TPurePCBBoardOutLine {
 public:
  std::uint8_t GetFirstFlag() const { return FirstFlag; }
  std::uint8_t GetSecondFlag() const { return SecondFlag; }
  std::uint8_t GetConnection() const { return Connection; }
  std::int32_t GetAperture() const { return Aperture; }
  std::uint8_t GetThirdFlag() const { return ThirdFlag; }
  void SetFirstFlag(std::uint8_t value) { StoreChanged(FirstFlag, value); }
  void SetSecondFlag(std::uint8_t value) { StoreChanged(SecondFlag, value); }
  void SetConnection(std::uint8_t value) { StoreChanged(Connection, value); }
  void SetAperture(std::int32_t value) { StoreChanged(Aperture, value); }
  void SetThirdFlag(std::uint8_t value) { StoreChanged(ThirdFlag, value); }
  void Assign(const TPureSmallCopper* other);

 private:
  std::uint8_t FirstFlag = 0;
  std::uint8_t SecondFlag = 0;
  std::uint8_t Connection = 0;
  std::int32_t Aperture = 0;
  std::uint8_t ThirdFlag = 0;
};

class TPurePCBSplitMixPlane : public TPurePCBBoardOutLine {
 public:
  std::int32_t GetNetId() const { return NetId; }
  std::int32_t GetLayer() const { return Layer; }
  const std::string& GetNetName() const { return NetName; }
  std::uint8_t GetRemapMark() const { return RemapMark; }
  void SetNetId(std::int32_t value) { StoreChanged(NetId, value); }
  void SetLayer(std::int32_t value) { StoreChanged(Layer, value); }
  void SetNetName(std::string_view value) { NetName = value; }
  void SetRemapMark(std::uint8_t value) { StoreChanged(RemapMark, value); }
  void Assign(const TPurePCBSplitMixPlane* other);

 protected:
  std::int32_t NetId = 0;
  std::int32_t Layer = 0;
  std::string NetName;
  std::uint8_t RemapMark = 0;
};

class TPureBoardSystem {
 public:
  // The main outline is numbered 1; no cuts.
  TPureBoardSystem() { MainOutline.SetNumber(1); }

  // Frees the main outline's elements and every cut; the cut counter starts again.
  void Clear();
  // A copy by Assign, numbered with the incremented cut counter.
  void AddCutCopy(const TPurePCBBoardOutLine* cut);
  // The main outline by Assign, then a copy of each cut numbered by its position from 1.
  void Assign(const TPureBoardSystem* other);
  std::int32_t GetCutCount() const { return Cuts.Count(); }
  TPurePCBBoardOutLine* GetCut(std::int32_t index) const { return Cuts.At(index); }
  TPurePCBBoardOutLine& GetBoardOutLine() { return MainOutline; }
  const TPurePCBBoardOutLine& GetBoardOutLine() const { return MainOutline; }

 private:
  TPurePCBBoardOutLine MainOutline;
  TOwnedList<TPurePCBBoardOutLine> Cuts;
  std::int32_t CutCounter = 0;
};

class TPureSplitMixPlaneSystem {
 public:
  void AddPlaneCopy(const TPurePCBSplitMixPlane* plane);
  std::int32_t GetPlaneCount() const { return Planes.Count(); }
  TPurePCBSplitMixPlane* GetPlane(std::int32_t index) const { return Planes.At(index); }

 private:
  TOwnedList<TPurePCBSplitMixPlane> Planes;
  std::int32_t Counter = 0;
};

// One copper pour.
class TPureSmartCopper {
 public:
  static constexpr std::int32_t kMinimumWidth = 50000;

  TPureSmartCopper() = default;
  TPureSmartCopper(const TPureSmartCopper&) = delete;
  TPureSmartCopper& operator=(const TPureSmartCopper&) = delete;

  std::int32_t GetValue1() const { return Value1; }
  std::int32_t GetValue2() const { return Value2; }
  std::int32_t GetColor() const { return Color; }
  const std::string& GetNetName() const { return NetName; }
  std::int32_t GetNumber() const { return Number; }
  std::int32_t GetTrackWidth() const { return TrackWidth; }
  std::int32_t GetLayer() const { return Layer; }
  std::int32_t GetNetId() const { return NetId; }
  std::int32_t GetGridSize() const { return GridSize; }
  double GetMinimumArea() const { return MinimumArea; }
  std::uint8_t GetAreaOption() const { return AreaOption; }
  std::uint8_t GetDeadCopperOption() const { return DeadCopperOption; }
  std::uint8_t GetHatchMode() const { return HatchMode; }
  std::uint8_t GetSameNetOption() const { return SameNetOption; }

  void SetValue1(std::int32_t value) { Value1 = value; }
  void SetValue2(std::int32_t value) { Value2 = value; }
  // Also the colour of both outlines, every piece and every obstacle.
  void SetColor(std::int32_t value);
  // Also the owner number of both outlines and every piece.
  void SetNumber(std::int32_t value);
  // At least kMinimumWidth; also the width of both outlines, every piece and obstacle.
  void SetTrackWidth(std::int32_t value);
  void SetLayer(std::int32_t value) { StoreChanged(Layer, value); }
  void SetNetId(std::int32_t value) { StoreChanged(NetId, value); }
  // At least kMinimumWidth.
  void SetGridSize(std::int32_t value);
  void SetMinimumArea(double value) { MinimumArea = value; }
  void SetAreaOption(std::uint8_t value) { StoreChanged(AreaOption, value); }
  void SetDeadCopperOption(std::uint8_t value) { StoreChanged(DeadCopperOption, value); }
  void SetHatchMode(std::uint8_t value) { StoreChanged(HatchMode, value); }
  void SetSameNetOption(std::uint8_t value) { StoreChanged(SameNetOption, value); }
  // Kept only when it differs without regard to letter case.
  void SetNetName(std::string_view value);

  TPurePCBBoardOutLine& GetOutLine() { return OutLine; }
  const TPurePCBBoardOutLine& GetOutLine() const { return OutLine; }
  TPurePCBBoardOutLine& GetPourOutLine() { return PourOutLine; }
  const TPurePCBBoardOutLine& GetPourOutLine() const { return PourOutLine; }

  // Both outlines' elements, every obstacle and every piece; the counters start again.
  void ClearAll();
  void AddPieceCopy(const TPureSmallCopper* piece);
  // A new piece that is a copy of a plain contour, numbered like AddPieceCopy.
  void AddPieceFromContour(const TPurePCBBoardOutLine* contour);
  // `piece` itself, numbered like AddPieceCopy (a reader fills it in place).
  void AddPiece(std::unique_ptr<TPureSmallCopper> piece);
  void AddObstacleCopy(const TPureObstacle* obstacle);
  std::int32_t GetPieceCount() const { return Pieces.Count(); }
  TPureSmallCopper* GetPiece(std::int32_t index) const { return Pieces.At(index); }
  std::int32_t GetObstacleCount() const { return Obstacles.Count(); }
  TPureObstacle* GetObstacle(std::int32_t index) const { return Obstacles.At(index); }

  // ClearAll, every field as it is (the minimums are not applied again), both
  // outlines, then copies of the obstacles and of the pieces. Nothing for nil.
  void Assign(const TPureSmartCopper* other);
  // The same as Assign, but the outlines, obstacles and pieces (with their numbers
  // and counters) are taken from `other`, which is left empty.
  void TakeFrom(TPureSmartCopper& other);

 protected:
  std::int32_t Value1 = 0;  // carried between snapshots only
  std::int32_t Value2 = 0;
  std::int32_t Color = 0;
  std::string NetName;
  std::int32_t Number = 1;
  std::int32_t TrackWidth = 100000;
  std::int32_t Layer = 1;
  std::int32_t NetId = 0;
  std::int32_t GridSize = 100000;
  double MinimumArea = 20000.0;
  std::uint8_t AreaOption = 0;
  std::uint8_t DeadCopperOption = 0;
  std::uint8_t HatchMode = 0;
  std::uint8_t SameNetOption = 0;
  std::int32_t PieceCounter = 0;
  std::int32_t ObstacleCounter = 0;
  TOwnedList<TPureSmallCopper> Pieces;
  TOwnedList<TPureObstacle> Obstacles;
  TPurePCBBoardOutLine OutLine;
  TPurePCBBoardOutLine PourOutLine;
};

class TPureSmartCopperSystem {
 public:
  void Clear();
  // A copy by Assign, then SetNumber with the incremented counter.
  void AddPourCopy(const TPureSmartCopper* pour);
  // The same for a pour handed over whole (its parts are not copied).
  void AdoptPour(std::unique_ptr<TPureSmartCopper> pour);
  std::int32_t GetPourCount() const { return Pours.Count(); }
  TPureSmartCopper* GetPour(std::int32_t index) const { return Pours.At(index); }

 private:
  TOwnedList<TPureSmartCopper> Pours;
  std::int32_t Counter = 0;
};

// A via style with its per-layer pad shapes; created with one shape on layer 0.
class TPureVia : public TDataVia {
 public:
  TPureVia();

  void ClearPans() { Pans.Clear(); }
  // A copy that keeps the shape's layer.
  void AddPanCopy(const TBasePan* pan);
  // A copy given `layer`.
  void AddPanCopyOnLayer(const TBasePan* pan, std::int32_t layer);
  std::int32_t GetPanCount() const { return Pans.Count(); }
  TBasePan* GetPan(std::int32_t index) const { return Pans.At(index); }
  // ClearPans, the style's fields (its name too, even an empty one), then a copy of
  // each pad shape on its own layer. Nothing for nil.
  void Assign(const TPureVia* other);

 private:
  TOwnedList<TBasePan> Pans;
};

// Created holding one default style with identifier 1.
class TPureViaGroup {
 public:
  TPureViaGroup();

  void Clear() { Vias.Clear(); }
  // A copy by Assign; its identifier is the number of styles held before it plus 1.
  void AddViaCopy(const TPureVia* via);
  std::int32_t GetViaCount() const { return Vias.Count(); }
  TPureVia* GetVia(std::int32_t index) const { return Vias.At(index); }
  std::int32_t GetValue() const { return Value; }

 private:
  std::int32_t Value = 0;  // without use
  TOwnedList<TPureVia> Vias;
};

}  // namespace board
