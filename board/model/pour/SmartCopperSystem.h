#pragma once
// The board's copper pours, with the running number that becomes each new pour's id.
// The board document owns one; its selection and check sets only refer to pours.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/pour/SmartCopper.h"

namespace board {

// Frees a pour only when the list owns it.
struct TPourRelease {
  bool Owned = true;
  void operator()(TSmartCopper* pour) const noexcept {
    if (Owned) delete pour;
  }
};
using TPourEntry = std::unique_ptr<TSmartCopper, TPourRelease>;

class TSmartCopperSystem {
 public:
  TSmartCopperSystem() = default;
  TSmartCopperSystem(const TSmartCopperSystem&) = delete;
  TSmartCopperSystem& operator=(const TSmartCopperSystem&) = delete;
  ~TSmartCopperSystem();

  // Empties the list without freeing (for the selection and check sets).
  void ClearReferences();
  // Appends a copy whose id is the incremented counter; ids are never reused.
  void AddSmartCopper(const TBaseSmartCopper* pour);
  // The same for a pour handed over whole, without copying its pieces.
  void AdoptSmartCopper(std::unique_ptr<TSmartCopper> pour);
  // Appends a reference to a pour another list owns (selection and check sets).
  void AddReference(TSmartCopper* pour);
  void DeleteSmartCopper(std::int32_t id);
  // The owned pour of the id taken out of the list whole, with its place in it
  // (nil, and the place -1, when there is none).
  std::unique_ptr<TSmartCopper> ReleaseSmartCopper(std::int32_t id, std::int32_t& place);
  // A pour taken out before put back at its place (at the end when the list is
  // shorter), keeping its id.
  void InsertSmartCopper(std::unique_ptr<TSmartCopper> pour, std::int32_t place);
  TSmartCopper* FindSmartCopperById(std::int32_t id) const;
  TSmartCopper* GetSmartCopper(std::int32_t index) const;
  std::int32_t GetSmartCopperCount() const { return static_cast<std::int32_t>(Pours.size()); }
  std::int32_t GetCounter() const { return Counter; }
  void CollectByNet(std::vector<TSmartCopper*>& list, std::int32_t netId, std::uint8_t all) const;
  // Pours on `from` not yet marked move to `to` and are marked, last first.
  void RemapLayer(std::int32_t from, std::int32_t to);
  void SetRemapMarks(std::uint8_t value);
  // Every shown pour, the deeper copper first: the bottom layer's, the inner
  // layers' from the bottom up, the top layer's last, so that with no copper
  // layer current the top copper lies over the rest (a pour on the current layer
  // goes over everything anyway); pours of one layer in list order.
  void DrawAll(std::uint8_t mode, std::uint8_t skipSelected);
  // The place of a pour's layer in that order: lower is drawn first.
  static std::int32_t DrawRank(std::int32_t layer);
  void DrawOnCurrentLayer(std::uint8_t mode, std::uint8_t skipSelected);
  // With a scope only the pieces it names are visited (the outlines always). A
  // piece that loses the selection is not drawn: the caller redraws its area.
  // With piecesMissed no piece is hit (something else lies over it at the
  // point): each takes the click as a miss.
  void SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance, std::vector<TPCBBoardOutLine*>& hits,
                std::vector<TPCBBoardOutLine*>& pieceHits, std::uint8_t toggle, const TPickScope* scope = nullptr,
                bool piecesMissed = false);
  // The joined box of the pours' outlines; false and all zeros when none has one.
  bool GetBox(TRect& box);
  void MoveBy(std::int32_t dx, std::int32_t dy);

 private:
  std::vector<TPourEntry> Pours;
  std::int32_t Counter = 0;  // the last id given
};

}  // namespace board
