/*
 * Stores and hands out the primitives of one DXF block, with a separate list for each kind of
 * shape. The Add functions share one template that puts a heap copy at the end of the list, so the
 * caller keeps what it passed in. The Get functions share another that checks the index and
 * returns a pointer the block still owns.
 */
#include "plugins/import/dxf/BufferBlocks.h"

namespace dxfimport {

namespace {

template <class Shape>
void AppendCopy(std::vector<std::unique_ptr<Shape>>& list, const Shape* shape) {
  if (shape == nullptr) return;
  auto copy = std::make_unique<Shape>();
  copy->Assign(shape);
  list.push_back(std::move(copy));
}

template <class Shape>
const Shape* EntryOf(const std::vector<std::unique_ptr<Shape>>& list, std::int32_t index) {
  // The size is cast to a signed type so that a negative index compares as negative. With three
  // shapes in the list, 0 to 2 give a shape, and -1 and 3 give nil.
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

void TBufferBlock::AddLine(const board::TPCBLine* line) { AppendCopy(Lines, line); }
void TBufferBlock::AddArc(const board::TPCBArc* arc) { AppendCopy(Arcs, arc); }
void TBufferBlock::AddCircle(const board::TPCBCircle* circle) { AppendCopy(Circles, circle); }
void TBufferBlock::AddRectangle(const board::TPCBRectangle* rectangle) { AppendCopy(Rectangles, rectangle); }
void TBufferBlock::AddPolygon(const board::TPCBPolygon* polygon) { AppendCopy(Polygons, polygon); }
void TBufferBlock::AddText(const board::TPCBText* text) { AppendCopy(Texts, text); }

const board::TPCBLine* TBufferBlock::GetLine(std::int32_t index) const { return EntryOf(Lines, index); }
const board::TPCBArc* TBufferBlock::GetArc(std::int32_t index) const { return EntryOf(Arcs, index); }
const board::TPCBCircle* TBufferBlock::GetCircle(std::int32_t index) const { return EntryOf(Circles, index); }
const board::TPCBRectangle* TBufferBlock::GetRectangle(std::int32_t index) const {
  return EntryOf(Rectangles, index);
}
const board::TPCBPolygon* TBufferBlock::GetPolygon(std::int32_t index) const { return EntryOf(Polygons, index); }
const board::TPCBText* TBufferBlock::GetText(std::int32_t index) const { return EntryOf(Texts, index); }

}  // namespace dxfimport
