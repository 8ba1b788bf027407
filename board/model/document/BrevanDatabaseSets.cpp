// The sweeps, picks and whole-set operations of the board database.
#include "board/model/document/BrevanDatabase.h"

#include "board/model/display/ExtendPolygon.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecPadOutLine.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

#include "platform/Numerics.h"

namespace board {

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::SelectInRect(Selection& target, const TRect& window, std::uint8_t inside,
                                        std::uint8_t select, std::uint8_t) requires(kOwns) {
  target.ClearSelectedComponents();
  Planar->SelectInRect(target.GetPlanarSystem(), window, inside, select);
  Dimensions->SelectInRect(target.GetDimensionSystem(), window, inside, select);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::PickAt(Selection& target, std::uint8_t mode, TPoint point, std::uint8_t secondMode,
                                  std::uint8_t useRange) requires(kOwns) {
  target.ClearSelectedComponents();
  target.GetPlanarSystem().ClearLists();
  const std::int32_t tolerance = useRange == 1 ? GetElectricalRange() : 0;
  Planar->SelectAt(target.GetPlanarSystem(), mode, point, secondMode, tolerance);
  Dimensions->SelectAt(target.GetDimensionSystem(), mode, point, secondMode, tolerance);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetElectricalRange() const {
  return BoardOption->GetElectricalGrid() == 1 ? BoardOption->GetElectricalRange() : 0;
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::MoveSelection(std::int32_t dx, std::int32_t dy, std::uint8_t, std::uint8_t withTexts) {
  for (TElecPad* pad : HeldPad)
    if (pad->GetComponentID() == 0) pad->MoveBy(dx, dy);
  for (TElecVia* via : HeldVia) via->MoveBy(dx, dy);
  for (TTrack* track : HeldTrack) track->MoveBy(dx, dy);
  for (TTrackSeg* segment : HeldTrackSeg) segment->MoveBy(dx, dy);
  for (TSigFly* fly : HeldSigFly) fly->MoveBy(dx, dy);
  if (withTexts == 1) {
    for (TPCBText* text : HeldDesignator) text->MoveBy(dx, dy);
    for (TPCBText* text : HeldComment) text->MoveBy(dx, dy);
  }
  Planar->MoveBy(dx, dy);
  Dimensions->MoveBy(dx, dy);
  LastBoundRect.Left = platform::ClampToInt32(std::int64_t{LastBoundRect.Left} + dx);
  LastBoundRect.Right = platform::ClampToInt32(std::int64_t{LastBoundRect.Right} + dx);
  LastBoundRect.Top = platform::ClampToInt32(std::int64_t{LastBoundRect.Top} + dy);
  LastBoundRect.Bottom = platform::ClampToInt32(std::int64_t{LastBoundRect.Bottom} + dy);
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::RotateSelection(TPoint centre, double angle, std::uint8_t ownCentre) {
  for (TPCBText* text : HeldDesignator) text->Rotate(centre.X, centre.Y, angle, ownCentre);
  for (TPCBText* text : HeldComment) text->Rotate(centre.X, centre.Y, angle, ownCentre);
  for (TElecPad* pad : HeldPad) pad->Rotate(centre.X, centre.Y, angle, ownCentre);
  Planar->Rotate(centre.X, centre.Y, ownCentre, angle);
  Dimensions->Rotate(centre.X, centre.Y, ownCentre, angle);
  for (TTrack* track : HeldTrack) track->Rotate(centre.X, centre.Y, angle);
  for (TTrackSeg* segment : HeldTrackSeg) segment->Rotate(centre.X, centre.Y, angle);
  for (TElecVia* via : HeldVia) via->Rotate(centre.X, centre.Y, 0, angle);
  for (TSigFly* fly : HeldSigFly) fly->Rotate(centre.X, centre.Y, angle);
}

template <TShapeOwnership O>
bool TBrevanDatabaseOf<O>::GetBoundRect(TRect& box, std::vector<std::unique_ptr<TExtendPolygon>>* polygons,
                                        std::vector<std::unique_ptr<TPCBBoardOutLine>>* contours,
                                        std::vector<std::unique_ptr<TElecPadOutLine>>* pads,
                                        std::vector<std::unique_ptr<TPCBText>>* texts) {
  TBoxUnion all;
  TRect part{0, 0, 0, 0};
  if (Planar->GetBoundRect(part, polygons, contours, texts, 1)) all.Take(part);
  if (Dimensions->GetBoundRect(polygons, contours, part)) all.Take(part);
  for (const TElecPad* pad : HeldPad) {
    all.Take(pad->GetBox());
    if (pads != nullptr) pad->AddOutlineCopy(pads);
  }
  for (const TTrack* track : HeldTrack) {
    all.Take(track->GetBox());
    track->AppendContours(contours, pads);
  }
  for (const TTrackSeg* segment : HeldTrackSeg) {
    all.Take(segment->GetBox());
    if (contours != nullptr) segment->AppendContour(contours);
  }
  for (const TElecVia* via : HeldVia) {
    all.Take(via->GetBox());
    if (pads != nullptr) via->AddOutlineCopyTo(pads);
  }
  for (const auto* list : {&HeldDesignator, &HeldComment}) {
    for (const TPCBText* text : *list) {
      all.Take(text->GetBox());
      if (texts != nullptr) {
        auto copy = std::make_unique<TPCBText>();
        copy->Assign(text);
        texts->push_back(std::move(copy));
      }
    }
  }
  if (!all.Result(box)) return false;
  LastBoundRect = box;
  return true;
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetObjectCount() const {
  std::int64_t n = 0;
#define BOARD_DB_COUNT_HELD(Word, Class) n += static_cast<std::int64_t>(Held##Word.size());
  BOARD_DB_HELD_LISTS(BOARD_DB_COUNT_HELD)
#undef BOARD_DB_COUNT_HELD
  n += Planar->GetObjectCount();
  n += Dimensions->GetObjectCount();
  return platform::ClampToInt32(n);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetTotalObjectCount() const {
  const std::int64_t n = std::int64_t{Planar->GetObjectCount()} + Dimensions->GetObjectCount() +
                         static_cast<std::int64_t>(HeldVia.size()) + static_cast<std::int64_t>(HeldPad.size());
  return platform::ClampToInt32(n);
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetCopperPrimitiveCount() const {
  std::int32_t n = 0;
#define BOARD_DB_COUNT_COPPER(Word)                            \
  for (std::int32_t i = 0; i < Planar->Get##Word##Count(); ++i) \
    if (Planar->Get##Word(i)->IsOnCopperLayer()) ++n;
  BOARD_DB_COUNT_COPPER(Arc)
  BOARD_DB_COUNT_COPPER(Line)
  BOARD_DB_COUNT_COPPER(Circle)
  BOARD_DB_COUNT_COPPER(Rectangle)
  BOARD_DB_COUNT_COPPER(Polygon)
#undef BOARD_DB_COUNT_COPPER
  return n;
}

template <TShapeOwnership O>
std::int32_t TBrevanDatabaseOf<O>::GetNonCopperPrimitiveCount() const {
  return Planar->GetObjectCount() - GetCopperPrimitiveCount();
}

template <TShapeOwnership O>
void TBrevanDatabaseOf<O>::CopySelection(const Selection& source) requires(kOwns) {
  Dimensions->Assign(source.GetDimensionSystem());
  Planar->Assign(source.GetPlanarSystem(), 1);
  for (std::int32_t i = 0; i < source.GetSelectedPadCount(); ++i) {
    const TElecPad* pad = source.GetSelectedPad(i);
    if (pad->GetComponentID() == 0) AddPad(pad, 0);
  }
}

template class TBrevanDatabaseOf<TShapeOwnership::Owns>;
template class TBrevanDatabaseOf<TShapeOwnership::Refers>;

}  // namespace board
