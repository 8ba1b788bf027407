#pragma once
// The floating outline that follows the cursor while the selection is moved,
// pasted or dragged (TMoveMacroBox). Loading copies the outlines of the moving
// objects; each step then moves or turns only those copies and draws them as
// rubber bands on the window, with the flying lines of the moving pads. The board
// changes once, when the frame applies the drop; the back image is not touched
// until then, so the window can always be repaired from it.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
using TBrevanSelection = TBrevanDatabaseOf<TShapeOwnership::Refers>;
class TExtendPolygon;
class TPCBBoardOutLine;
class TElecPadOutLine;
class TPCBText;
class TPCBRectangle;
class TPadLocRecord;
class TSigFly;

class TMoveMacroBox {
 public:
  // Neither database is owned.
  TMoveMacroBox(TBrevanDatabase* document, TBrevanSelection* selection);
  ~TMoveMacroBox();
  TMoveMacroBox(const TMoveMacroBox&) = delete;
  TMoveMacroBox& operator=(const TMoveMacroBox&) = delete;

  void SetCentre(TPoint centre) { Centre = centre; }
  TPoint GetCentre() const { return Centre; }
  double GetAngle() const { return Angle; }
  std::uint8_t GetActive() const { return Active; }
  std::uint8_t GetMoving() const { return Moving; }
  const TPCBRectangle& GetBox() const { return *Box; }
  std::int32_t GetPolygonCount() const { return static_cast<std::int32_t>(Polygons.size()); }
  std::int32_t GetContourCount() const { return static_cast<std::int32_t>(Contours.size()); }
  std::int32_t GetPadOutlineCount() const { return static_cast<std::int32_t>(PadOutlines.size()); }
  std::int32_t GetTextCount() const { return static_cast<std::int32_t>(Texts.size()); }
  TExtendPolygon* GetPolygon(std::int32_t i) const { return Polygons[static_cast<std::size_t>(i)].get(); }
  TPCBBoardOutLine* GetContour(std::int32_t i) const { return Contours[static_cast<std::size_t>(i)].get(); }
  TElecPadOutLine* GetPadOutline(std::int32_t i) const { return PadOutlines[static_cast<std::size_t>(i)].get(); }
  TPCBText* GetText(std::int32_t i) const { return Texts[static_cast<std::size_t>(i)].get(); }

  // Clear, then the outline copies of what the set holds, the box and its centre;
  // the box is active afterwards even when the set was empty (the centre then stays).
  void Load(TBrevanSelection* set);
  // The same for an owning database (the clipboard during a floating paste).
  void Load(TBrevanDatabase* set);
  // Frees every copy; inactive, angle 0.
  void Clear();
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void RotateBy(double step);
  // The copies where they are now and the flying lines that follow them, on
  // the window, as each step of the move draws them.
  void DrawFloating() const;

  std::vector<std::unique_ptr<TPadLocRecord>>& GetFlyRecords() { return FlyRecords; }
  void ClearFlyRecords();
  // The box's bounds, joined with the flying lines' box when GetFlyBox gives one.
  TRect GetDrawBox() const;
  bool GetFlyBox(TRect& box) const;
  void EraseNetFlyLines();
  void EraseFlyLines();
  void RestoreNetFlyLines();
  void Drop();

 private:
  template <class Set>
  void LoadFrom(Set* set);
  void DrawCopies() const;
  void MoveFlyLines(std::int32_t dx, std::int32_t dy, bool rotate, double step);
  static void DrawFollowingFly(TSigFly& fly);
  // The first flying line of the track that the record's flying line belongs to.
  TSigFly* NetFlyLineOf(const TPadLocRecord& record) const;

  std::uint8_t Active = 0;
  TPoint Centre{0, 0};
  double Angle = 0.0;
  TBrevanDatabase* Document;
  TBrevanSelection* Selection;
  std::vector<std::unique_ptr<TExtendPolygon>> Polygons;
  std::vector<std::unique_ptr<TPCBBoardOutLine>> Contours;
  std::vector<std::unique_ptr<TElecPadOutLine>> PadOutlines;
  std::vector<std::unique_ptr<TPCBText>> Texts;
  std::unique_ptr<TPCBRectangle> Box;
  std::vector<std::unique_ptr<TPadLocRecord>> FlyRecords;
  std::uint8_t Moving = 0;
};

}  // namespace board
