#pragma once
// The board's shape: the main board outline (always number 1) and the board outline
// cuts beside it. The board document owns one; a second one serves as the selection
// set, whose contours only refer to the selected elements and cuts.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"
#include "geometry/GeoTypes.h"

namespace board {

// Frees a cut only when the system owns it; the selection system lists cuts it does not own.
struct TCutRelease {
  bool Owned = true;
  void operator()(TPCBBoardOutLine* cut) const noexcept {
    if (Owned) delete cut;
  }
};
using TCutEntry = std::unique_ptr<TPCBBoardOutLine, TCutRelease>;

class TBoardSystem {
 public:
  // The layer the outline is drawn on; without it in the layer stack nothing is drawn.
  static constexpr std::int32_t kKeepOutLayer = 73;

  TBoardSystem();
  TBoardSystem(const TBoardSystem&) = delete;
  TBoardSystem& operator=(const TBoardSystem&) = delete;
  ~TBoardSystem();

  // Empties the main outline and frees every cut, last first.
  void Clear();
  // Empties the main outline's list and the cut list without freeing anything.
  void ClearReferences();
  // A copy of the other system: the main outline and every cut, the cuts numbered
  // 1..n. The cut counter rises to at least n, so a later AddCut never repeats a number.
  void Assign(const TBoardSystem* other);
  // Appends a copy numbered with the incremented counter. Nothing for nil.
  void AddCut(const TPCBBoardOutLine* contour);
  // Appends the contour itself (ownership passes); no numbering. Nothing for nil.
  void AddCutObject(std::unique_ptr<TPCBBoardOutLine> contour);
  // Lists a cut of another system by reference (a selection set's list, which
  // frees nothing). Nothing for nil.
  void AddCutRef(TPCBBoardOutLine* contour);
  // Frees and removes the first cut with that number.
  void DeleteCut(std::int32_t number);
  // Removes the cut at the index without freeing it; the caller owns it afterwards.
  std::unique_ptr<TPCBBoardOutLine> RemoveCutAt(std::int32_t index);
  TPCBBoardOutLine* FindCut(std::int32_t number) const;
  TPCBBoardOutLine* GetOutLineCut(std::int32_t index) const;
  std::int32_t GetOutLineCutCount() const { return static_cast<std::int32_t>(Cuts.size()); }
  std::int32_t GetCutCounter() const { return CutCounter; }
  TPCBBoardOutLine* GetBoardOutLine() { return &MainOutline; }
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // The joined box of the main outline and the cuts that have one (all zeros and
  // false when none has); with a list, copies of those contours are appended to it.
  bool GetBox(TRect& box, std::vector<std::unique_ptr<TPCBBoardOutLine>>* list = nullptr);
  // Draws the main outline and every cut in their own colours, when the layer stack
  // has the keep-out layer.
  void Draw(std::uint8_t mode, std::uint8_t skipSelected);
  // Click selection into the selection system (see the shared click rule).
  void SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance, TBoardSystem* selection,
                std::uint8_t toggle);
  // Box selection into the selection system.
  void SelectInBox(TBoardSystem* selection, TRect box, std::uint8_t pass, std::uint8_t inside);
  // A selection's system: drops the main outline's elements and the cuts that are
  // no longer selected (references only; nothing is freed).
  void KeepSelectedReferences();
  // A selection's system: appends the other selection's references (its main
  // outline's elements, with the outline's selected flag, and its cuts).
  void AppendReferences(TBoardSystem& other);

 private:
  // Empties the cut list without freeing anything.
  void ClearCutReferences();

  TPCBBoardOutLine MainOutline;
  std::vector<TCutEntry> Cuts;
  std::int32_t CutCounter = 0;  // the last number AddCut gave
};

}  // namespace board
