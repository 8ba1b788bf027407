/*
 * Keeps a board contour as an ordered list of line and arc elements, and copies, edits, measures,
 * draws and selects it. An entry either owns its element or merely points at one, which may sit in
 * the contour's own block or belong to another contour. Such blocks are cut from shared stores
 * that a chain hands out one after another, and a store lives until its last holder lets go. List
 * position and element number are separate orders: edits such as vertex insertion renumber by
 * position, while the by-number methods follow the numbers. Inside tests and the turning direction
 * are worked out from the start points, with arcs handled apart.
 */
#include "board/model/shapes/BoardOutLine.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/PCBView.h"
#include "geometry/CircleArcCrossing.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "board/model/ModelHelpers.h"
#include "platform/LargeBlock.h"

namespace board {

namespace {

TLineEntry Owned(TBasicLine* line) { return TLineEntry(line, TLineRelease{true}); }

// Closes the polygon by repeating its first point at the end of the caller's vector, so the vector
// is one longer afterwards. The count passed on leaves the repeat out: four corners give five
// points and a count of 4.
bool IsPointInPointList(TPoint point, std::vector<TPoint>& points) {
  if (points.empty()) return false;
  points.push_back(points.front());
  return IsPiontInPolygon(point.X, point.Y, points.data(), static_cast<std::int32_t>(points.size()) - 1) == 1;
}

// The client height of the current view: the surface height of a selection's refresh.
std::int32_t CurrentSurfaceHeight() {
  const TSchPCBView* view = DrawingContext.CurrentView;
  return view != nullptr ? view->GetClientHeight() : 0;
}

// For each number 1..count the first element in list order that carries it (nil
// where none does): what GetLineByNumber answers, for every number in one pass.
std::vector<const TBasicLine*> LinesByNumber(const TPCBBoardOutLine& contour) {
  const std::int32_t count = contour.GetLineCount();
  std::vector<const TBasicLine*> lines(static_cast<std::size_t>(count) + 1, nullptr);
  // Walking backwards lets the lowest index write last, so the first carrier of a duplicate number
  // wins. Slot 0 stays null, and numbers outside 1..count are dropped.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const TBasicLine* line = contour.GetLine(i);
    const std::int32_t number = line->GetNumber();
    if (number >= 1 && number <= count) lines[static_cast<std::size_t>(number)] = line;
  }
  return lines;
}

// Where the vertical line x = a.X meets the edge from p to b (an arc element or the
// straight edge). False when neither gives a point.
bool CutVerticalLine(TPoint a, TPoint p, TPoint b, const TBasicLine* edge, std::int32_t& cutY) {
  constexpr std::int32_t kFar = 1000000000;
  if (edge != nullptr && edge->GetIsArc() == 1) {
    const TPoint c = edge->GetCenterPoint();
    TPoint crossings[2]{};
    const std::int32_t count = GetCircleAndLineCrossPoint(c.X, c.Y, static_cast<double>(edge->GetRadius()), a.X, -kFar,
                                                          a.X, kFar, &crossings[0], &crossings[1]);
    const double from = edge->GetFromAngle();
    const double to = edge->GetToAngle();
    // Angles are in degrees and the sweep may pass through 0: from 350 to 20 gives 20 + 360 - 350
    // = 30. A crossing at 10 degrees has turn 10 - 350 = -340, raised to 20, which is within 30
    // and so lies on the arc.
    const double sweep = from > to ? to + 360.0 - from : to - from;
    for (std::int32_t i = 0; i < count && i < 2; ++i) {
      double turn = GetAngle(c.X, c.Y, crossings[i].X, crossings[i].Y) - from;
      if (turn < 0) turn += 360.0;
      if (turn <= sweep) {
        cutY = crossings[i].Y;
        return true;
      }
    }
  }
  // Reached for a straight edge, for no edge at all, and for an arc whose circle is not crossed
  // within its sweep; the chord from p to b then stands in for it.
  TPoint cut{0, 0};
  if (GetTwoLineSegMentCrossPointExcludeOnSameLine(a.X, -kFar, a.X, kFar, p.X, p.Y, b.X, b.Y, &cut) != 1) return false;
  cutY = cut.Y;
  return true;
}

}  // namespace

// Elements in a block are destroyed only through FreeBlock; dropping the store reference alone
// would release memory without running their destructors.
TPCBBoardOutLine::~TPCBBoardOutLine() { ClearAndFree(); }

// Appends to Elements without clearing, so callers empty the contour first. Each copied element is
// a separate heap object owned by this contour, even where the source only refers to its element
// or keeps it in a block.
void TPCBBoardOutLine::CopyContents(const TPCBBoardOutLine& source) {
  OwnerId = source.OwnerId;
  LineWidth = source.LineWidth;
  Color = source.Color;
  Selected = source.Selected;
  for (const TLineEntry& entry : source.Elements) {
    auto copy = std::make_unique<TBasicLine>();
    copy->Assign(entry.get());
    Elements.push_back(Owned(copy.release()));
  }
  if (!source.Vertices.empty()) Vertices = source.Vertices;
  SpareLine.Assign(&source.SpareLine);
}

// The self check must come before the clearing, which would otherwise wipe the source. A null
// source leaves the contour without elements.
void TPCBBoardOutLine::Assign(const TPCBBoardOutLine* source) {
  if (source == this) return;
  ClearAndFree();
  if (source == nullptr) return;
  OutlineNumber = source->OutlineNumber;
  ApertureCode = source->ApertureCode;
  CopyContents(*source);
}

// Differs from Assign in leaving this contour's OutlineNumber and ApertureCode as they were.
void TPCBBoardOutLine::AssignShape(const TPCBBoardOutLine* source) {
  if (source == this) return;
  ClearAndFree();
  if (source == nullptr) return;
  CopyContents(*source);
}

// Exchanges by three full copies, so both contours end up with newly made elements; element
// pointers taken from either one beforehand no longer belong to it.
void TPCBBoardOutLine::Swap(TPCBBoardOutLine* other) {
  if (other == nullptr || other == this) return;
  TPCBBoardOutLine temporary;
  temporary.Assign(other);
  other->Assign(this);
  Assign(&temporary);
}

void TPCBBoardOutLine::AddCopyTo(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) const {
  auto copy = std::make_unique<TPCBBoardOutLine>();
  copy->Assign(this);
  list.push_back(std::move(copy));
}

TBasicLine* TPCBBoardOutLine::GetLine(std::int32_t index) const {
  if (index < 0 || index >= GetLineCount()) return nullptr;
  return Elements[static_cast<std::size_t>(index)].get();
}

// With duplicate numbers the first in list order wins. Each call is a linear search, which is why
// loops over all numbers use LinesByNumber instead.
TBasicLine* TPCBBoardOutLine::GetLineByNumber(std::int32_t number) const {
  for (const TLineEntry& entry : Elements) {
    if (entry->GetNumber() == number) return entry.get();
  }
  return nullptr;
}

// The match is directed and exact: an element running from end to start is not found.
TBasicLine* TPCBBoardOutLine::FindElement(TPoint start, TPoint end) const {
  for (const TLineEntry& entry : Elements) {
    if (entry->GetStartPoint() == start && entry->GetEndPoint() == end) return entry.get();
  }
  return nullptr;
}

void TPCBBoardOutLine::AddLine(const TBasicLine* line) {
  if (line == nullptr) return;
  auto copy = std::make_unique<TBasicLine>();
  copy->AssignData(line);
  Elements.push_back(Owned(copy.release()));
  // The count already includes the new element, so the third line added gets number 3.
  Elements.back()->SetNumber(GetLineCount());
}

// Takes ownership and keeps the number the line already carries, unlike AddLine.
void TPCBBoardOutLine::AttachLine(std::unique_ptr<TBasicLine> line) {
  if (line == nullptr) return;
  Elements.push_back(Owned(line.release()));
}

// The contour will not free this element, so its owner must outlive the entry or the entry must be
// dropped first.
void TPCBBoardOutLine::AddLineRef(TBasicLine* line) {
  if (line == nullptr) return;
  Elements.push_back(TLineEntry(line, TLineRelease{false}));
}

// Obtains raw room only; no element exists until Take constructs it. If the large block cannot be
// had, the ordinary allocator serves the same capacity, and Large records which of the two must
// free it.
TLineStore::TLineStore(std::size_t capacity) : Capacity(capacity) {
  if (capacity == 0) return;
  // Below a huge page the system's block would only waste the rest of the page.
  constexpr std::size_t kLargeBytes = std::size_t{2} << 20;
  const std::size_t bytes = capacity * sizeof(TBasicLine);
  if (bytes >= kLargeBytes) Room = static_cast<TBasicLine*>(platform::AllocateLargeBlock(bytes));
  Large = Room != nullptr;
  if (Room == nullptr) Room = std::allocator<TBasicLine>().allocate(capacity);
}

// Frees the room without destroying elements. Whoever holds a range must destroy it before giving
// up its reference to the store.
TLineStore::~TLineStore() {
  if (Room == nullptr) return;
  if (Large) {
    platform::FreeLargeBlock(Room, Capacity * sizeof(TBasicLine));
  } else {
    std::allocator<TBasicLine>().deallocate(Room, Capacity);
  }
}

TBasicLine* TLineStore::Take(std::size_t count) {
  if (count == 0) return nullptr;
  // Used never exceeds Capacity, so the subtraction cannot wrap, whereas Used + count could. A
  // refused request leaves the store unchanged.
  if (count > Capacity - Used) return nullptr;
  TBasicLine* first = Room + Used;
  std::uninitialized_value_construct_n(first, count);
  // Room is handed out front to back and is not taken back; it is reused only once the whole store
  // is gone.
  Used += count;
  return first;
}

// Falls back to a private store of exactly count elements when the shared one is absent or too
// full, so the caller gets a full block either way.
TLineBlock TLineBlock::Make(std::size_t count, const std::shared_ptr<TLineStore>& store) {
  if (count == 0) return {};
  if (store != nullptr) {
    if (TBasicLine* first = store->Take(count)) return TLineBlock(store, first, count);
  }
  auto own = std::make_shared<TLineStore>(count);
  TBasicLine* first = own->Take(count);
  return TLineBlock(std::move(own), first, count);
}

// The source is left with no elements, so its Reset destroys nothing and each element is destroyed
// once.
TLineBlock::TLineBlock(TLineBlock&& other) noexcept
    : Store(std::move(other.Store)), First(std::exchange(other.First, nullptr)), Count(std::exchange(other.Count, 0)) {}

TLineBlock& TLineBlock::operator=(TLineBlock&& other) noexcept {
  if (this == &other) return *this;
  // The elements held so far must be destroyed while their store is still referenced, hence before
  // Store is overwritten.
  Reset();
  Store = std::move(other.Store);
  First = std::exchange(other.First, nullptr);
  Count = std::exchange(other.Count, 0);
  return *this;
}

// Destroys the tail only; the store does not get that room back. A count at or above the present
// size changes nothing.
void TLineBlock::Shrink(std::size_t count) {
  if (count >= Count) return;
  std::destroy_n(First + count, Count - count);
  Count = count;
}

void TLineBlock::Reset() {
  // Elements go before the store reference, since dropping the last reference frees the memory
  // they live in.
  if (First != nullptr) std::destroy_n(First, Count);
  First = nullptr;
  Count = 0;
  Store.reset();
}

std::unique_ptr<platform::PagesInAdvance> TLineStore::PagesAhead() const {
  // Only a large block with room left qualifies. The range begins behind the last element handed
  // out, so a null result is normal and callers must accept it.
  if (!Large || Used >= Capacity) return nullptr;
  return std::make_unique<platform::PagesInAdvance>(Room + Used, (Capacity - Used) * sizeof(TBasicLine));
}

namespace {
// 32 MiB of elements: a few stores hold a large board's poured copper.
constexpr std::size_t kChainElements = (std::size_t{32} << 20) / sizeof(TBasicLine);
}  // namespace

TLineStoreChain::TLineStoreChain(std::size_t sourceBytes) {
  // A file of a store's size or more is mostly poured copper: the first store's
  // pages are faulted in from the start, while the rest of the file is read.
  if (sourceBytes < kChainElements * sizeof(TBasicLine)) return;
  FaultAhead = true;
  Current = std::make_shared<TLineStore>(kChainElements);
  Paging = Current->PagesAhead();
}

TLineStoreChain::~TLineStoreChain() = default;

// Serves requests from Current and moves on to another store when one does not fit, abandoning
// what room was left. Earlier blocks stay valid because each holds its own reference to the store
// it came from.
TLineBlock TLineStoreChain::Take(std::size_t count) {
  if (count == 0) return {};
  TBasicLine* first = Current != nullptr ? Current->Take(count) : nullptr;
  if (first == nullptr) {
    // Paging works on the pages of the store about to be replaced, so it is ended before Current
    // lets go of that store.
    Paging.reset();
    // Having outgrown one store is itself reason enough to fault pages in ahead from here on.
    FaultAhead = FaultAhead || Current != nullptr;
    // A request larger than a standard store cannot use Next. It gets a store of exactly its own
    // size, and Next is kept for a later, smaller request.
    if (Next != nullptr && count <= kChainElements) {
      Current = std::move(Next);
      Paging = std::move(NextPaging);
    } else {
      Current = std::make_shared<TLineStore>(std::max(count, kChainElements));
    }
    first = Current->Take(count);
  }
  // A board whose poured copper takes a quarter of a store most likely takes more:
  // the pages of the rest are faulted in on another thread, ahead of the elements
  // made in them. A small board's open does not clear pages it never uses.
  FaultAhead = FaultAhead || Current->GetUsed() >= kChainElements / 4;
  if (FaultAhead && Paging == nullptr) Paging = Current->PagesAhead();
  // The next store's pages are faulted in while the second half of this one is
  // filled, so that the reader does not meet fresh pages at a store's start.
  if (FaultAhead && Next == nullptr && Current->GetUsed() >= kChainElements / 2) {
    Next = std::make_shared<TLineStore>(kChainElements);
    NextPaging = Next->PagesAhead();
  }
  return TLineBlock(Current, first, count);
}

void TPCBBoardOutLine::MakeLineBlock(std::int32_t count, const std::shared_ptr<TLineStore>& store) {
  ClearAndFree();
  if (count <= 0) return;
  AdoptLineBlock(TLineBlock::Make(static_cast<std::size_t>(count), store));
}

// Takes over the block's elements: the entries merely point at them, and this contour destroys
// them together in FreeBlock. No numbers are assigned here.
void TPCBBoardOutLine::AdoptLineBlock(TLineBlock block) {
  ClearAndFree();
  if (block.Size() == 0) return;
  const std::size_t n = block.Size();
  Elements.reserve(n);
  for (std::size_t i = 0; i < n; ++i) Elements.push_back(TLineEntry(block.First + i, TLineRelease{false}));
  BlockStore = std::move(block.Store);
  // First and Count are emptied in the parameter, or its destructor would destroy the elements the
  // entries now point at.
  Block = std::exchange(block.First, nullptr);
  BlockCount = static_cast<std::int32_t>(std::exchange(block.Count, 0));
}

void TPCBBoardOutLine::FreeBlock() {
  // BlockCount is the number of elements constructed, not the number still listed, so elements
  // whose entries were deleted are destroyed here too.
  if (Block != nullptr) std::destroy_n(Block, static_cast<std::size_t>(BlockCount));
  Block = nullptr;
  BlockCount = 0;
  BlockStore.reset();
}

// Erasing an entry frees the element only if the entry owns it; a block element stays alive until
// the block is freed. The remaining numbers are not adjusted.
void TPCBBoardOutLine::DeleteLine(std::int32_t index) {
  if (index < 0 || index >= GetLineCount()) return;
  Elements.erase(Elements.begin() + index);
}

void TPCBBoardOutLine::DeleteLineByNumber(std::int32_t number) {
  // The search runs from the end, so among duplicates the last one goes, whereas GetLineByNumber
  // returns the first.
  for (std::int32_t i = GetLineCount() - 1; i >= 0; --i) {
    if (Elements[static_cast<std::size_t>(i)]->GetNumber() == number) {
      DeleteLine(i);
      return;
    }
  }
}

void TPCBBoardOutLine::DeleteLastLine() {
  if (!Elements.empty()) Elements.pop_back();
}

void TPCBBoardOutLine::ClearAndFree() {
  while (!Elements.empty()) Elements.pop_back();
  // Comes after the list is emptied, so no entry is left pointing into destroyed block elements.
  FreeBlock();
}

void TPCBBoardOutLine::ClearLines() { ClearAndFree(); }

bool TPCBBoardOutLine::HasArc() const {
  return std::any_of(Elements.begin(), Elements.end(), [](const TLineEntry& e) { return e->GetIsArc() == 1; });
}

void TPCBBoardOutLine::Renumber() {
  for (std::size_t i = 0; i < Elements.size(); ++i) Elements[i]->SetNumber(static_cast<std::int32_t>(i + 1));
}

namespace {

// Reorders entries by the given sequence of numbers: for each number the first entry
// in list order that carries it and is not taken yet. Entries no number reaches keep
// their order behind the others, so the list never loses or repeats an element.
void OrderByNumbers(std::vector<TLineEntry>& elements, const std::vector<std::int32_t>& numbers) {
  // The first entry carrying each number, found in one pass; every number is asked once.
  const auto count = static_cast<std::int32_t>(elements.size());
  std::vector<std::int32_t> first(static_cast<std::size_t>(count) + 1, -1);
  // Going backwards leaves the lowest index for each number. For elements numbered 3, 1, 1 this
  // gives first[1] = 1 and first[3] = 0; asked for 1, 2, 3 the result is indices 1, 0, then the
  // leftover 2.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const std::int32_t number = elements[static_cast<std::size_t>(i)]->GetNumber();
    if (number >= 1 && number <= count) first[static_cast<std::size_t>(number)] = i;
  }
  std::vector<TLineEntry> ordered;
  ordered.reserve(elements.size());
  for (std::int32_t number : numbers) {
    if (number < 1 || number > count) continue;
    const std::int32_t at = first[static_cast<std::size_t>(number)];
    if (at >= 0 && elements[static_cast<std::size_t>(at)] != nullptr) {
      ordered.push_back(std::move(elements[static_cast<std::size_t>(at)]));
    }
  }
  for (TLineEntry& entry : elements) {
    // A moved-out entry is null, which marks it as taken; the rest follow in their old order.
    if (entry != nullptr) ordered.push_back(std::move(entry));
  }
  elements = std::move(ordered);
}

}  // namespace

void TPCBBoardOutLine::SortByNumber() {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = 1; n <= GetLineCount(); ++n) numbers.push_back(n);
  OrderByNumbers(Elements, numbers);
}

// Entries with a number outside 1..count, and repeats of a number, still end up at the back in
// list order rather than reversed.
void TPCBBoardOutLine::ReverseByNumber() {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = GetLineCount(); n >= 1; --n) numbers.push_back(n);
  OrderByNumbers(Elements, numbers);
}

// Opens a gap at n: numbers 1, 2, 3 with n = 2 become 1, 3, 4. The list is not reordered and
// nothing is given number n.
void TPCBBoardOutLine::ShiftNumbers(const std::vector<TBasicLine*>& list, std::int32_t n) {
  for (TBasicLine* line : list) {
    if (line != nullptr && line->GetNumber() >= n) line->SetNumber(line->GetNumber() + 1);
  }
}

void TPCBBoardOutLine::ShiftNumbers(std::int32_t n) {
  for (const TLineEntry& entry : Elements) {
    if (entry->GetNumber() >= n) entry->SetNumber(entry->GetNumber() + 1);
  }
}

// Deleting leaves the other numbers alone, so the loop can go on asking for them and the gaps are
// closed once at the end: with 2 of 1, 2, 3 removed, 3 becomes 2.
void TPCBBoardOutLine::RemoveZeroLength() {
  if (Elements.empty()) return;
  SortByNumber();
  for (std::int32_t n = GetLineCount(); n >= 1; --n) {
    const TBasicLine* line = GetLineByNumber(n);
    if (line != nullptr && line->GetStartPoint() == line->GetEndPoint()) DeleteLineByNumber(n);
  }
  Renumber();
}

// Reversing the order alone would break the chain, so each element's ends are swapped as well:
// A-B, B-C, C-A becomes A-C, C-B, B-A.
void TPCBBoardOutLine::MakeClockwise(std::uint8_t flag) {
  if (IsClockwise(flag)) return;
  ReverseByNumber();
  for (std::size_t i = 0; i < Elements.size(); ++i) {
    TBasicLine& line = *Elements[i];
    line.SetNumber(static_cast<std::int32_t>(i + 1));
    const TPoint start = line.GetStartPoint();
    line.SetStartPoint(line.GetEndPoint());
    line.SetEndPoint(start);
    // An arc run from its other end keeps its bulge only if its direction flips too.
    if (line.GetIsArc() == 1) line.SetArcDirection(line.GetArcDirection() == 1 ? 0 : 1);
  }
}

void TPCBBoardOutLine::SetOutlineNumber(std::int32_t value) { StoreChanged(OutlineNumber, value); }
void TPCBBoardOutLine::SetOwnerId(std::int32_t value) { StoreChanged(OwnerId, value); }
void TPCBBoardOutLine::SetLineWidth(std::int32_t value) { StoreChanged(LineWidth, value); }
void TPCBBoardOutLine::SetColor(TColorValue value) { StoreChanged(Color, value); }
void TPCBBoardOutLine::SetApertureCode(std::int32_t value) { StoreChanged(ApertureCode, value); }

void TPCBBoardOutLine::SetSelected(std::uint8_t value) {
  StoreChanged(Selected, value);
  // Reaches elements held by reference as well, so the flag also changes for the contour that owns
  // them.
  for (const TLineEntry& entry : Elements) entry->SetSelected(value);
}

// Refreshes every element's stored box before joining it, which is why this and the tests built on
// it are not const. An empty contour returns false and leaves rect untouched.
bool TPCBBoardOutLine::GetBoundRect(TRect& rect) {
  if (Elements.empty()) return false;
  for (std::size_t i = 0; i < Elements.size(); ++i) {
    TBasicLine& line = *Elements[i];
    line.UpdateBoundRect();
    const TRect box = line.GetBoundRect();
    if (i == 0) {
      rect = box;
    } else {
      ConnectRect(&rect, rect.Left, rect.Top, rect.Right, rect.Bottom, box.Left, box.Top, box.Right, box.Bottom, 0);
    }
  }
  return true;
}

void TPCBBoardOutLine::MoveBy(std::int32_t dx, std::int32_t dy) {
  for (const TLineEntry& entry : Elements) entry->MoveBy(dx, dy);
}

void TPCBBoardOutLine::Rotate(std::int32_t x, std::int32_t y, double angle) {
  for (const TLineEntry& entry : Elements) entry->Rotate(x, y, angle);
}

// The first hit in list order decides, and its number is left in ActiveNumber for ClickSelect. A
// miss keeps the previous ActiveNumber.
bool TPCBBoardOutLine::HitTest(TPoint point, std::int32_t distance) {
  for (const TLineEntry& entry : Elements) {
    if (entry->HitTest(point, distance)) {
      ActiveNumber = entry->GetNumber();
      return true;
    }
  }
  return false;
}

// Splits the first element hit at the projected point: (0,0)-(10,0) at (4,0) becomes (0,0)-(4,0),
// a new element placed in front, and (4,0)-(10,0), the old one shortened. Numbers then follow list
// order, whatever they were before.
bool TPCBBoardOutLine::InsertVertex(TPoint point, std::int32_t distance) {
  for (std::size_t i = 0; i < Elements.size(); ++i) {
    TBasicLine& hit = *Elements[i];
    if (!hit.HitTest(point, distance)) continue;
    const TPoint q = hit.ProjectPoint(point);
    // Splitting at an existing end would create a zero-length element.
    if (q == hit.GetStartPoint() || q == hit.GetEndPoint()) return false;
    auto first = std::make_unique<TBasicLine>();
    first->Assign(&hit);
    first->SetEndPoint(q);
    hit.SetStartPoint(q);
    Elements.insert(Elements.begin() + static_cast<std::ptrdiff_t>(i), Owned(first.release()));
    Renumber();
    return true;
  }
  return false;
}

bool TPCBBoardOutLine::GetNearestStart(TPoint point, TPoint& nearest) const {
  if (Elements.empty()) return false;
  std::int32_t best = 0;
  for (std::size_t i = 0; i < Elements.size(); ++i) {
    const TPoint start = Elements[i]->GetStartPoint();
    const std::int32_t distance = GetDistance(point.X, point.Y, start.X, start.Y);
    // The strict comparison keeps the earliest of several equally near starts.
    if (i == 0 || distance < best) {
      best = distance;
      nearest = start;
    }
  }
  return true;
}

// Bottom is the smaller Y here. Touching counts as overlap: boxes (0,0)-(10,10) and
// (10,10)-(20,20) give true, since 10 < 10 fails and 10 >= 10 holds.
bool TPCBBoardOutLine::BoxesOverlap(TRect a, TRect b) {
  const TRect& leftmost = b.Left < a.Left ? b : a;
  const TRect& other = b.Left < a.Left ? a : b;
  if (leftmost.Right < other.Left) return false;
  const TRect& lowest = a.Bottom < b.Bottom ? a : b;
  const TRect& upper = a.Bottom < b.Bottom ? b : a;
  return lowest.Top >= upper.Bottom;
}

bool TPCBBoardOutLine::IsVertex(TPoint point) const {
  return std::any_of(Elements.begin(), Elements.end(), [point](const TLineEntry& e) {
    return e->GetStartPoint() == point || e->GetEndPoint() == point;
  });
}

// Treats the contour as a straight-edged polygon through its start points, so the list must follow
// the outline. A point equal to a start counts as inside.
bool TPCBBoardOutLine::IsPointInStarts(TPoint point) const {
  std::vector<TPoint> starts;
  for (const TLineEntry& entry : Elements) {
    if (entry->GetStartPoint() == point) return true;
    starts.push_back(entry->GetStartPoint());
  }
  return IsPointInPointList(point, starts);
}

// The same polygon test, but its corners are taken in number order, for a list whose positions do
// not follow the outline.
bool TPCBBoardOutLine::IsPointInStartsByNumber(TPoint point) const {
  std::vector<TPoint> starts;
  const std::vector<const TBasicLine*> byNumber = LinesByNumber(*this);
  for (std::int32_t n = 1; n <= GetLineCount(); ++n) {
    const TBasicLine* line = byNumber[static_cast<std::size_t>(n)];
    if (line == nullptr) continue;
    if (line->GetStartPoint() == point) return true;
    starts.push_back(line->GetStartPoint());
  }
  return IsPointInPointList(point, starts);
}

// Corners count as inside. Otherwise the first arc in list order whose segment holds the point
// settles the answer, and only unclaimed points go to the polygon test, which knows nothing of
// bulges.
bool TPCBBoardOutLine::IsPointInArcs(TPoint point) const {
  if (IsVertex(point)) return true;
  for (const TLineEntry& entry : Elements) {
    // A clockwise arc of a clockwise contour bulges outward: its segment is inside.
    if (entry->GetIsArc() == 1 && entry->IsPointInArcSegment(point)) return entry->GetArcDirection() == 0;
  }
  return IsPointInStarts(point);
}

bool TPCBBoardOutLine::IsPointInArcsByNumber(TPoint point) const {
  if (IsVertex(point)) return true;
  bool claimed = false;
  bool inside = false;
  const std::vector<const TBasicLine*> byNumber = LinesByNumber(*this);
  for (std::int32_t n = 1; n <= GetLineCount(); ++n) {
    const TBasicLine* line = byNumber[static_cast<std::size_t>(n)];
    if (line == nullptr || line->GetIsArc() != 1 || !line->IsPointInArcSegment(point)) continue;
    claimed = true;
    if (line->GetArcDirection() == 0) {
      inside = true;
    } else {
      inside = false;
      // One arc of the other direction outweighs any number of direction 0 arcs, so a point in
      // segments of both kinds is outside whatever their numbers.
      break;
    }
  }
  return claimed ? inside : IsPointInStartsByNumber(point);
}

bool TPCBBoardOutLine::ContainsPoint(TPoint point) {
  TRect box{};
  if (!GetBoundRect(box)) return false;
  // The bounding box rejects distant points before any per-element work.
  if (IsPointInBox(point.X, point.Y, box.Left, box.Top, box.Right, box.Bottom, 1) != 1) return false;
  return HasArc() ? IsPointInArcs(point) : IsPointInStarts(point);
}

bool TPCBBoardOutLine::ContainsPointByNumber(TPoint point) {
  TRect box{};
  if (!GetBoundRect(box)) return false;
  if (IsPointInBox(point.X, point.Y, box.Left, box.Top, box.Right, box.Bottom, 1) != 1) return false;
  return HasArc() ? IsPointInArcsByNumber(point) : IsPointInStartsByNumber(point);
}

// Judges the turn at the leftmost corner, the upper one on a tie, with Y growing upwards; no part
// of a straight-edged outline lies left of it. For starts (0,0), (0,10), (10,10), (10,0) that
// corner is (0,10), reached from (0,0) below, so the answer is true.
bool TPCBBoardOutLine::IsClockwise(std::uint8_t /*flag*/) const {
  const std::int32_t count = GetLineCount();
  // Fewer than two elements have no neighbouring start points to judge by.
  if (count < 2) return false;
  std::vector<TPoint> starts;
  const std::vector<const TBasicLine*> byNumber = LinesByNumber(*this);
  for (std::int32_t n = 1; n <= count; ++n) {
    const TBasicLine* line = byNumber[static_cast<std::size_t>(n)];
    // A gap or duplicate in the numbers 1..count leaves a slot empty, and the direction is then
    // reported as false.
    if (line == nullptr) return false;
    starts.push_back(line->GetStartPoint());
  }
  std::size_t at = 0;
  for (std::size_t i = 1; i < starts.size(); ++i) {
    if (starts[i].X < starts[at].X || (starts[i].X == starts[at].X && starts[i].Y > starts[at].Y)) at = i;
  }
  const TPoint p = starts[at];
  const TPoint prev = starts[at == 0 ? starts.size() - 1 : at - 1];
  const TPoint next = starts[at + 1 == starts.size() ? 0 : at + 1];

  if (p.X == prev.X) return prev.Y < p.Y;
  if (p.Y == prev.Y) return p.Y < next.Y;
  if (prev.X == next.X) return next.Y > prev.Y;
  if (p.X == next.X) return next.Y >= p.Y;
  if (p.Y == next.Y) return p.Y > prev.Y;
  // At the leftmost corner a clockwise outline arrives from below and leaves upwards.
  if (prev.Y < p.Y && next.Y > p.Y) return true;
  if (prev.Y > p.Y && next.Y < p.Y) return false;

  // Both neighbours on one side: is the nearer-to-the-left one below or above the
  // edge to the other, measured on the vertical line through it?
  const bool prevIsA = prev.X < next.X;
  const TPoint a = prevIsA ? prev : next;
  const TPoint b = prevIsA ? next : prev;
  const TBasicLine* edge = prevIsA ? FindElement(p, next) : FindElement(prev, p);
  std::int32_t cutY = 0;
  if (!CutVerticalLine(a, p, b, edge, cutY)) return false;
  // With p (0,0), prev (5,2) and next (10,10), the edge to next passes x = 5 at cutY 5; 2 < 5 puts
  // prev below it, so the outline is clockwise.
  return prevIsA ? prev.Y < cutY : next.Y > cutY;
}

void TPCBBoardOutLine::Draw(std::uint8_t mode, std::uint8_t useOwnColor, std::uint8_t skipSelected,
                            std::uint8_t display) const {
  DrawInColor(mode, useOwnColor, skipSelected, Color, 0, 1, display);
}

void TPCBBoardOutLine::DrawInColor(std::uint8_t mode, std::uint8_t useColor, std::uint8_t skipSelected,
                                   TColorValue color, std::uint8_t mirror, std::int32_t tag,
                                   std::uint8_t display) const {
  DrawRangeInColor(0, GetLineCount(), mode, useColor, skipSelected, color, mirror, tag, display);
}

void TPCBBoardOutLine::DrawRangeInColor(std::int32_t first, std::int32_t count, std::uint8_t mode,
                                        std::uint8_t useColor, std::uint8_t skipSelected, TColorValue color,
                                        std::uint8_t mirror, std::int32_t tag, std::uint8_t display) const {
  // The sum is formed in 64 bits so that a large first plus count cannot overflow. A negative
  // first shortens the range: first -2 with count 5 draws indices 0 to 2.
  std::int64_t end = std::min<std::int64_t>(std::int64_t{first} + std::max(count, 0), GetLineCount());
  if (display == dmDraft) end = std::min<std::int64_t>(end, DraftShownEnd(static_cast<std::int32_t>(end)));
  for (std::int64_t i = std::max(first, 0); i < end; ++i) {
    const TLineEntry& entry = Elements[static_cast<std::size_t>(i)];
    if (skipSelected == 1 && entry->GetSelected() == 1) continue;
    entry->Draw(mode, tag, LineWidth, useColor, color, mirror, display);
  }
}

// Walks the list loop by loop, a loop closing where an end meets its first start, and returns the
// index behind the last closed one begun before limit. Four closed elements followed by two open
// ones give 4, hiding the open tail. If the very first loop is open, everything is shown. The
// result may exceed limit, so the caller takes the minimum.
std::int32_t TPCBBoardOutLine::DraftShownEnd(std::int32_t limit) const {
  const std::size_t n = Elements.size();
  std::size_t head = 0;
  while (head < n && head < static_cast<std::size_t>(std::max(limit, 0))) {
    const TPoint start = Elements[head]->GetStartPoint();
    std::size_t i = head;
    while (Elements[i]->GetEndPoint() != start) {
      if (i + 1 == n || Elements[i + 1]->GetStartPoint() != Elements[i]->GetEndPoint())
        return head == 0 ? static_cast<std::int32_t>(n) : static_cast<std::int32_t>(head);
      ++i;
    }
    head = i + 1;
  }
  return static_cast<std::int32_t>(head);
}

void TPCBBoardOutLine::RefreshScreenArea(std::int32_t surfaceHeight) {
  for (const TLineEntry& entry : Elements) entry->RefreshScreenArea(surfaceHeight);
  SpareLine.RefreshScreenArea(surfaceHeight);
}

// When inside is not 1, any contour not wholly within the rectangle qualifies, both those crossing
// its edge and those entirely outside. An empty contour qualifies for neither.
bool TPCBBoardOutLine::QualifiesForRect(TRect rect, std::uint8_t inside) {
  TRect box{};
  if (!GetBoundRect(box)) return false;
  const bool within = IsBoxIncludeAnotherBox(rect.Left, rect.Top, rect.Right, rect.Bottom, box.Left, box.Top,
                                             box.Right, box.Bottom, 1) == 1;
  return inside == 1 ? within : !within;
}

// The target receives pointers only; they must be dropped before this contour deletes its
// elements.
void TPCBBoardOutLine::AppendReferencesTo(TPCBBoardOutLine* target) const {
  if (target == nullptr) return;
  for (const TLineEntry& entry : Elements) target->AddLineRef(entry.get());
}

void TPCBBoardOutLine::SelectByRect(std::vector<TPCBBoardOutLine*>& list, TRect rect, std::uint8_t inside,
                                    std::uint8_t select) {
  if (!QualifiesForRect(rect, inside)) return;
  if (select == 1) {
    if (Selected != 1) {
      SetSelected(1);
      Draw(1, 0, 0);
      RefreshScreenArea(CurrentSurfaceHeight());
    }
    // Also reached when the contour was selected already, and without a check for duplicates, so
    // list must not hold it yet if it is to appear once.
    list.push_back(this);
  } else if (Selected == 1) {
    SetSelected(0);
    Draw(1, 0, 0);
    RefreshScreenArea(CurrentSurfaceHeight());
  }
}

// Works like SelectByRect but gathers the elements by reference in target instead of listing the
// contour. Deselecting does not take earlier references out of target.
void TPCBBoardOutLine::SelectElementsByRect(TPCBBoardOutLine* target, TRect rect, std::uint8_t inside,
                                            std::uint8_t select) {
  if (!QualifiesForRect(rect, inside)) return;
  if (select == 1) {
    if (Selected != 1) {
      SetSelected(1);
      Draw(1, 0, 0);
      RefreshScreenArea(CurrentSurfaceHeight());
    }
    AppendReferencesTo(target);
  } else if (Selected == 1) {
    SetSelected(0);
    Draw(1, 0, 0);
    RefreshScreenArea(CurrentSurfaceHeight());
  }
}

// With all set, the point is ignored: exclusive deselects, otherwise an unselected contour is
// selected. Without it, a hit toggles when exclusive is 0 and selects when it is 1. Nothing
// happens unless the current filter enables shapes.
void TPCBBoardOutLine::ClickSelect(std::uint8_t all, TPoint point, std::int32_t distance, TPCBBoardOutLine* target,
                                   std::uint8_t exclusive) {
  const TFigFilter* filter = DrawingContext.CurrentFilter;
  if (filter == nullptr || filter->GetShapeEn() != 1) return;
  const auto deselectAndRedraw = [this]() {
    SetSelected(0);
    Draw(1, 0, 0);
    RefreshScreenArea(CurrentSurfaceHeight());
  };
  if (all == 1) {
    if (exclusive == 1) {
      if (Selected == 1) deselectAndRedraw();
    } else if (Selected != 1) {
      SetSelected(1);
      AppendReferencesTo(target);
      Draw(0, 0, 0);
    }
    return;
  }
  // The line width widens the catch distance. Adding in 64 bits and clamping keeps a huge distance
  // from wrapping to a negative one.
  const std::int64_t reach = static_cast<std::int64_t>(distance) + LineWidth;
  const std::int32_t pick = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      reach, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  const bool hit = HitTest(point, pick);
  if (hit) {
    if (exclusive == 0 && Selected == 1) {
      deselectAndRedraw();
    } else {
      SetSelected(1);
      AppendReferencesTo(target);
      // HitTest stored the number on this contour; target needs it too to know which of its
      // elements was clicked.
      if (target != nullptr) target->ActiveNumber = ActiveNumber;
      Draw(0, 0, 0);
    }
  } else if (Selected == 1) {
    if (exclusive == 1) {
      Selected = 0;  // the contour's own flag only; the elements keep theirs
      Draw(1, 0, 0);
      RefreshScreenArea(CurrentSurfaceHeight());
    } else {
      // A non-exclusive click elsewhere keeps this contour selected, so its elements are still
      // gathered into target.
      AppendReferencesTo(target);
    }
  }
}

}  // namespace board
