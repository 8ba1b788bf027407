#pragma once
// A closed contour of the board: an ordered list of contour elements that run end to
// end and close on themselves, numbered 1..count in traversal order and taken as
// clockwise with y upward. It is the board outline, each further board outline, the
// outline of a copper pour and of each poured piece, and the base of obstacles and
// plane regions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/model/shapes/BasicLine.h"
#include "board/model/display/Layer.h"
#include "geometry/GeoTypes.h"

namespace platform {
class PagesInAdvance;
}

namespace board {

// Whether a contour owns an element of its list alone (TLineEntry).
struct TLineRelease {
  bool Owned = true;
};

// An element of a contour's list, freed with the entry only when the contour owns it
// alone: an element added by reference (AddLineRef) belongs to another contour, and
// one of the contour's element block (MakeLineBlock) goes with that block. The mark
// is kept in the pointer's lowest bit (an element's address is even), so that an
// entry is a pointer's size: a large board's poured pieces list millions of elements.
class TLineEntry {
 public:
  TLineEntry() = default;
  TLineEntry(TBasicLine* line, TLineRelease release) noexcept
      : Bits(reinterpret_cast<std::uintptr_t>(line) | (release.Owned && line != nullptr ? kOwned : 0)) {}
  TLineEntry(TLineEntry&& other) noexcept : Bits(std::exchange(other.Bits, 0)) {}
  TLineEntry& operator=(TLineEntry&& other) noexcept {
    if (this != &other) {
      Free();
      Bits = std::exchange(other.Bits, 0);
    }
    return *this;
  }
  TLineEntry(const TLineEntry&) = delete;
  TLineEntry& operator=(const TLineEntry&) = delete;
  ~TLineEntry() { Free(); }

  TBasicLine* get() const noexcept { return reinterpret_cast<TBasicLine*>(Bits & ~kOwned); }
  TBasicLine* operator->() const noexcept { return get(); }
  TBasicLine& operator*() const noexcept { return *get(); }
  explicit operator bool() const noexcept { return get() != nullptr; }
  friend bool operator==(const TLineEntry& entry, std::nullptr_t) noexcept { return entry.get() == nullptr; }
  // The element, no longer freed by the entry, which is left empty.
  TBasicLine* release() noexcept { return reinterpret_cast<TBasicLine*>(std::exchange(Bits, 0) & ~kOwned); }
  bool IsOwned() const noexcept { return (Bits & kOwned) != 0; }
  void SetOwned(bool owned) noexcept { Bits = (Bits & ~kOwned) | (owned && get() != nullptr ? kOwned : 0); }

 private:
  static constexpr std::uintptr_t kOwned = 1;
  static_assert(alignof(TBasicLine) > 1, "the owned mark needs an element's lowest address bit");
  void Free() noexcept {
    if (IsOwned()) delete get();
  }
  std::uintptr_t Bits = 0;
};

// Room for contour elements made side by side (TPCBBoardOutLine::MakeLineBlock):
// one allocation for the elements of many contours, on huge pages when large. The
// contours destroy the elements they took; the store frees only the room.
class TLineStore {
 public:
  // Room for `capacity` elements.
  explicit TLineStore(std::size_t capacity);
  TLineStore(const TLineStore&) = delete;
  TLineStore& operator=(const TLineStore&) = delete;
  ~TLineStore();

  // `count` (1 or more) new elements side by side; nil when fewer places are left.
  TBasicLine* Take(std::size_t count);
  // The places taken so far.
  std::size_t GetUsed() const { return Used; }
  // Faults in the pages of the places not taken yet on a thread of its own
  // (PagesInAdvance), while it lives; nil for a store that is not of the system's
  // large blocks.
  std::unique_ptr<platform::PagesInAdvance> PagesAhead() const;

 private:
  TBasicLine* Room = nullptr;
  std::size_t Capacity = 0;
  std::size_t Used = 0;
  bool Large = false;  // taken from the system's large blocks
};

// New elements side by side in a store that no contour has taken yet: a contour read
// from a file is made in its final place, and a live contour adopts the block whole
// (TPCBBoardOutLine::AdoptLineBlock). The elements left in a block are destroyed with it.
class TLineBlock {
 public:
  TLineBlock() = default;
  // `count` new elements in `store`, or in a store of their own when none is given or
  // it has no room left.
  static TLineBlock Make(std::size_t count, const std::shared_ptr<TLineStore>& store);
  TLineBlock(TLineBlock&& other) noexcept;
  TLineBlock& operator=(TLineBlock&& other) noexcept;
  TLineBlock(const TLineBlock&) = delete;
  TLineBlock& operator=(const TLineBlock&) = delete;
  ~TLineBlock() { Reset(); }

  std::size_t Size() const { return Count; }
  TBasicLine* Data() const { return First; }
  // Destroys the elements from `count` on (nothing when there are no more).
  void Shrink(std::size_t count);

 private:
  friend class TPCBBoardOutLine;
  friend class TLineStoreChain;
  TLineBlock(std::shared_ptr<TLineStore> store, TBasicLine* first, std::size_t count)
      : Store(std::move(store)), First(first), Count(count) {}
  void Reset();

  std::shared_ptr<TLineStore> Store;
  TBasicLine* First = nullptr;
  std::size_t Count = 0;
};

// Blocks for many contours whose count is not known ahead, cut one after another from
// stores of a few dozen megabytes (a block larger than that gets a store of its own).
// Once a quarter of the first store is taken (at once when the elements come from a
// file that large), the pages of its rest and of every later store are faulted in on
// a thread of their own while the stores are filled, and the next store is made and
// faulted in once half of the current one is taken.
class TLineStoreChain {
 public:
  // `sourceBytes`: the size of what the elements are read from, 0 when not known.
  explicit TLineStoreChain(std::size_t sourceBytes = 0);
  TLineStoreChain(const TLineStoreChain&) = delete;
  TLineStoreChain& operator=(const TLineStoreChain&) = delete;
  ~TLineStoreChain();

  TLineBlock Take(std::size_t count);

 private:
  std::shared_ptr<TLineStore> Current;
  std::unique_ptr<platform::PagesInAdvance> Paging;  // of the current store
  std::shared_ptr<TLineStore> Next;                  // made ahead, not taken from yet
  std::unique_ptr<platform::PagesInAdvance> NextPaging;
  bool FaultAhead = false;                           // the board's copper needs a store or more
};

class TPCBBoardOutLine {
 public:
  // The drawing width of a new outline (1 mil).
  static constexpr std::int32_t kDefaultLineWidth = 10000;

  TPCBBoardOutLine() = default;
  TPCBBoardOutLine(const TPCBBoardOutLine&) = delete;
  TPCBBoardOutLine& operator=(const TPCBBoardOutLine&) = delete;
  // Frees the owned elements from the last to the first.
  ~TPCBBoardOutLine();

  // Frees the own elements; then, for a source, copies OutlineNumber, ApertureCode,
  // OwnerId, LineWidth, Color and Selected, appends an owned TBasicLine::Assign copy
  // of each source element, copies Vertices when the source has any and assigns
  // SpareLine. ActiveNumber stays.
  void Assign(const TPCBBoardOutLine* source);
  // The same without OutlineNumber and ApertureCode.
  void AssignShape(const TPCBBoardOutLine* source);
  // Exchanges the contents of the two contours (by Assign through a temporary copy).
  void Swap(TPCBBoardOutLine* other);
  // Appends a new contour that is an Assign copy of this one.
  void AddCopyTo(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) const;

  std::int32_t GetLineCount() const { return static_cast<std::int32_t>(Elements.size()); }
  // nullptr for an index outside 0..count-1.
  TBasicLine* GetLine(std::int32_t index) const;
  // The first element in list order with that Number, else nullptr.
  TBasicLine* GetLineByNumber(std::int32_t number) const;
  // The first element in list order that runs exactly from `start` to `end`, else nullptr.
  TBasicLine* FindElement(TPoint start, TPoint end) const;
  // Appends an owned copy of the element's stored fields numbered with the new count.
  // The caller keeps its element. Nothing for nil.
  void AddLine(const TBasicLine* line);
  // Appends the element itself; the contour owns it from then on. Nothing for nil.
  void AttachLine(std::unique_ptr<TBasicLine> line);
  // Appends a reference to an element that another contour owns. Nothing for nil.
  void AddLineRef(TBasicLine* line);
  // Frees the own elements and lists `count` new elements (as TBasicLine() makes
  // them) side by side in `store`, or in a block of their own when no store is given
  // or it has no room left: a contour read whole, as an open reads the poured copper,
  // then costs no allocation per element. The caller fills them (GetLine). They are
  // the contour's elements like any other for every edit; their entries do not free
  // them (so code that takes owned elements over by pointer leaves them alone): the
  // contour destroys them when it is emptied or freed, and the store's room goes
  // with the last contour that holds a part of it.
  void MakeLineBlock(std::int32_t count, const std::shared_ptr<TLineStore>& store = nullptr);
  // The same with the block's elements, as they are, for the contour's (the block is
  // left empty).
  void AdoptLineBlock(TLineBlock block);
  // Removes the element at the index (freed when owned); nothing outside the list.
  void DeleteLine(std::int32_t index);
  // Removes the last element (searching from the end) whose Number is n.
  void DeleteLineByNumber(std::int32_t number);
  void DeleteLastLine();
  // Empties the list, freeing the owned elements from the last to the first.
  void ClearAndFree();
  // Empties the list of references without freeing them; owned elements are freed,
  // since no one else holds them.
  void ClearLines();
  // The element list itself, for the contour algorithms of the pour that cut, insert
  // and reorder elements in place. Entries must stay non-null.
  std::vector<TLineEntry>& GetElementList() { return Elements; }
  TBasicLine* GetSpareLine() { return &SpareLine; }
  const TBasicLine* GetSpareLine() const { return &SpareLine; }
  // The element whose Number is ActiveNumber, else nullptr.
  TBasicLine* GetActiveLine() const { return GetLineByNumber(ActiveNumber); }
  bool HasArc() const;

  // Number = 1..count in list order.
  void Renumber();
  // Reorders the list by Number 1..count (elements found by GetLineByNumber); numbers
  // without an element are left out. Does not renumber.
  void SortByNumber();
  // The same in the order count..1.
  void ReverseByNumber();
  // Number + 1 for every element of the list (or of this contour) whose Number is at
  // least n, to open a gap for an inserted piece.
  static void ShiftNumbers(const std::vector<TBasicLine*>& list, std::int32_t n);
  void ShiftNumbers(std::int32_t n);
  // Sorts by number, deletes zero-length elements from the highest number down and
  // renumbers 1..count.
  void RemoveZeroLength();
  // Reverses the contour (list, numbers, ends and arc senses) unless it is clockwise.
  void MakeClockwise(std::uint8_t flag);

  std::int32_t GetOutlineNumber() const { return OutlineNumber; }
  std::int32_t GetOwnerId() const { return OwnerId; }
  std::int32_t GetLineWidth() const { return LineWidth; }
  std::uint8_t GetSelected() const { return Selected; }
  TColorValue GetColor() const { return Color; }
  std::int32_t GetApertureCode() const { return ApertureCode; }
  std::int32_t GetActiveNumber() const { return ActiveNumber; }
  // Closed polygon of the contour, rebuilt on demand and stale after edits until then.
  std::vector<TPoint>& GetVertices() { return Vertices; }
  const std::vector<TPoint>& GetVertices() const { return Vertices; }

  void SetOutlineNumber(std::int32_t value);
  void SetOwnerId(std::int32_t value);
  void SetLineWidth(std::int32_t value);
  void SetColor(TColorValue value);
  void SetApertureCode(std::int32_t value);
  // Stores the flag in the contour and in every element.
  void SetSelected(std::uint8_t value);

  // False without elements; else updates each element's box and unites them.
  bool GetBoundRect(TRect& rect);
  // Element operations on every element; SpareLine and Vertices stay.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t x, std::int32_t y, double angle);
  // The first element (list order) within `distance` of the point; its Number
  // becomes ActiveNumber.
  bool HitTest(TPoint point, std::int32_t distance);
  // Splits the first element hit at the projection of the point; false (nothing
  // changes) when none is hit or the projection is one of its ends.
  bool InsertVertex(TPoint point, std::int32_t distance);
  // The start point nearest to the point (the earlier one on a tie); false without elements.
  bool GetNearestStart(TPoint point, TPoint& nearest) const;
  // Whether the boxes overlap; touching borders count.
  static bool BoxesOverlap(TRect a, TRect b);

  // Point-in-contour tests; points compare exactly and every corner is inside.
  bool IsVertex(TPoint point) const;
  bool IsPointInStarts(TPoint point) const;
  bool IsPointInStartsByNumber(TPoint point) const;
  bool IsPointInArcs(TPoint point) const;
  bool IsPointInArcsByNumber(TPoint point) const;
  bool ContainsPoint(TPoint point);
  bool ContainsPointByNumber(TPoint point);
  // Orientation by the leftmost start point and its neighbours in number order;
  // false when a number has no element or there are fewer than two elements.
  bool IsClockwise(std::uint8_t flag) const;

  // Every element through TBasicLine::Draw with tag 1, width LineWidth, Color, no
  // mirroring; with `skipSelected` 1 selected elements are left out. In `display`
  // dmDraft the outline alone, with a one-pixel pen: the closed chains that lead
  // the elements (DraftShownEnd), not what follows them; in dmHidden nothing.
  void Draw(std::uint8_t mode, std::uint8_t useOwnColor, std::uint8_t skipSelected,
            std::uint8_t display = dmFinal) const;
  void DrawInColor(std::uint8_t mode, std::uint8_t useColor, std::uint8_t skipSelected, TColorValue color,
                   std::uint8_t mirror, std::int32_t tag, std::uint8_t display = dmFinal) const;
  // The same for the elements first .. first + count - 1 (those that exist).
  void DrawRangeInColor(std::int32_t first, std::int32_t count, std::uint8_t mode, std::uint8_t useColor,
                        std::uint8_t skipSelected, TColorValue color, std::uint8_t mirror, std::int32_t tag,
                        std::uint8_t display = dmFinal) const;
  // Where the elements a draft drawing shows end, known to be at least `limit`
  // when it returns that or more: after the closed chains that lead the
  // elements (each element starting where the one before it ends, the last
  // ending where the chain's first starts) - a poured piece's region boundary
  // and its holes' boundaries, before the hatch lines that fill it. The element
  // count when the first chain does not close (a piece of connection lines).
  std::int32_t DraftShownEnd(std::int32_t limit) const;
  // Refreshes every element and SpareLine.
  void RefreshScreenArea(std::int32_t surfaceHeight);
  // Rectangle selection: with `inside` 1 a contour whose box lies within the
  // rectangle qualifies, with 0 one whose box does not. Selecting appends it to the list.
  void SelectByRect(std::vector<TPCBBoardOutLine*>& list, TRect rect, std::uint8_t inside, std::uint8_t select);
  // The same, appending the contour's elements by reference to `target`.
  void SelectElementsByRect(TPCBBoardOutLine* target, TRect rect, std::uint8_t inside, std::uint8_t select);
  // Click selection, only while the current object filter lets outlines be picked.
  // With `all` 1 the contour is deselected (exclusive 1) or selected and gathered
  // into `target` (exclusive 0). Otherwise a hit within distance + LineWidth toggles
  // it (or, exclusive, selects it), gathering its elements by reference and passing
  // ActiveNumber on; a miss on a selected contour clears its own flag (exclusive 1)
  // or gathers it again.
  void ClickSelect(std::uint8_t all, TPoint point, std::int32_t distance, TPCBBoardOutLine* target,
                   std::uint8_t exclusive);

 private:
  void CopyContents(const TPCBBoardOutLine& source);
  void FreeBlock();
  void AppendReferencesTo(TPCBBoardOutLine* target) const;
  bool QualifiesForRect(TRect rect, std::uint8_t inside);

  std::int32_t OutlineNumber = 0;   // given by the owning system; the board outline is 1
  std::int32_t OwnerId = 0;         // the copper pour that owns the contour
  TBasicLine SpareLine;             // scratch element of the editing code
  std::shared_ptr<TLineStore> BlockStore;  // holds the elements made by MakeLineBlock
  TBasicLine* Block = nullptr;
  std::int32_t BlockCount = 0;
  std::vector<TLineEntry> Elements;
  std::int32_t LineWidth = kDefaultLineWidth;  // drawing width; also added to a click's pick distance
  std::uint8_t Selected = 0;
  TColorValue Color = 0xFFFFFF;
  std::int32_t ApertureCode = 0;    // Gerber aperture the contour is drawn with
  std::int32_t ActiveNumber = 0;    // Number of the element last hit
  std::vector<TPoint> Vertices;     // closed polygon (last point equals the first)
};

}  // namespace board
