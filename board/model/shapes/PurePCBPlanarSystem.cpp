/*
 * Keeps six lists of owned shapes, one per kind, each with its own id counter. Two templates do
 * the work for all the kinds: one turns an index into a borrowed pointer, the other stores a
 * numbered copy of a source shape. Assign frees the lists, then feeds the source's entries through
 * the same adders, so copies made either way are numbered alike.
 */
#include "board/model/shapes/PurePCBPlanarSystem.h"

#include "board/model/ModelHelpers.h"

namespace board {
namespace {

template <class Shape>
Shape* ShapeAt(const std::vector<std::unique_ptr<Shape>>& list, std::int32_t index) {
  // The size is cast to signed so that a negative index compares as negative and gives nil.
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
  // The list keeps ownership; the pointer holds while shapes are appended, since only the owning
  // pointers move, but not past FreeObjects or Assign.
  return list[static_cast<std::size_t>(index)].get();
}

template <class Shape>
void AddStoredCopy(std::vector<std::unique_ptr<Shape>>& list, std::int32_t& counter, const Shape* source) {
  // Tested before the counter grows, so a nil source uses up no number.
  if (source == nullptr) return;
  ++counter;
  auto shape = std::make_unique<Shape>();
  shape->AssignData(source);
  // Set after AssignData, so the counter's number stands whatever the copying wrote.
  shape->SetId(counter);
  list.push_back(std::move(shape));
}

}  // namespace

void TPurePCBPlanarSystem::FreeObjects() {
  FreeEntriesLastToFirst(TextList);
  FreeEntriesLastToFirst(ArcList);
  FreeEntriesLastToFirst(CircleList);
  FreeEntriesLastToFirst(LineList);
  FreeEntriesLastToFirst(RectangleList);
  FreeEntriesLastToFirst(PolygonList);
}

// The index is a list position, not an id: after two texts are added and freed, the next one has
// index 0 but id 3.
TDataPCBText* TPurePCBPlanarSystem::GetText(std::int32_t index) const { return ShapeAt(TextList, index); }
TDataPCBArc* TPurePCBPlanarSystem::GetArc(std::int32_t index) const { return ShapeAt(ArcList, index); }
TDataPCBCircle* TPurePCBPlanarSystem::GetCircle(std::int32_t index) const { return ShapeAt(CircleList, index); }
TDataPCBLine* TPurePCBPlanarSystem::GetLine(std::int32_t index) const { return ShapeAt(LineList, index); }
TDataPCBRectangle* TPurePCBPlanarSystem::GetRectangle(std::int32_t index) const {
  return ShapeAt(RectangleList, index);
}
TDataPCBPolygon* TPurePCBPlanarSystem::GetPolygon(std::int32_t index) const { return ShapeAt(PolygonList, index); }

void TPurePCBPlanarSystem::AddText(const TDataPCBText* source) { AddStoredCopy(TextList, LastTextId, source); }
void TPurePCBPlanarSystem::AddArc(const TDataPCBArc* source) { AddStoredCopy(ArcList, LastArcId, source); }
void TPurePCBPlanarSystem::AddCircle(const TDataPCBCircle* source) { AddStoredCopy(CircleList, LastCircleId, source); }
void TPurePCBPlanarSystem::AddLine(const TDataPCBLine* source) { AddStoredCopy(LineList, LastLineId, source); }
void TPurePCBPlanarSystem::AddRectangle(const TDataPCBRectangle* source) {
  AddStoredCopy(RectangleList, LastRectangleId, source);
}
void TPurePCBPlanarSystem::AddPolygon(const TDataPCBPolygon* source) {
  AddStoredCopy(PolygonList, LastPolygonId, source);
}

void TPurePCBPlanarSystem::Assign(const TPurePCBPlanarSystem& source) {
  FreeObjects();
  // A container assigned to itself is empty now, as the walk below finds it.
  for (const auto& arc : source.ArcList) AddArc(arc.get());
  // The order of the kinds does not affect the ids, as no two kinds share a counter.
  for (const auto& line : source.LineList) AddLine(line.get());
  for (const auto& text : source.TextList) AddText(text.get());
  for (const auto& circle : source.CircleList) AddCircle(circle.get());
  for (const auto& rectangle : source.RectangleList) AddRectangle(rectangle.get());
  for (const auto& polygon : source.PolygonList) AddPolygon(polygon.get());
}

}  // namespace board
