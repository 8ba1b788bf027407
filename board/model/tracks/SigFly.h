#pragma once
// A flying line: the straight, unrouted connection between two points of a net,
// one figure of a track numbered along it like segments and vias. Drawn thin in
// the flying-line colour until the connection is made in copper.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/display/ExtendPolygon.h"
#include "board/model/tracks/RuteFig.h"

namespace board {

class TPCBBoardOutLine;

class TDataSigFly : public TBaseAloneRuteFig {
 public:
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::uint8_t GetVisible() const { return Visible; }
  std::uint8_t GetPlaneConnected() const { return PlaneConnected; }

  void SetStartPoint(TPoint p) { StoreChanged(StartPoint, p); }
  void SetEndPoint(TPoint p) { StoreChanged(EndPoint, p); }
  void SetVisible(std::uint8_t flag) { StoreChanged(Visible, flag); }
  void SetPlaneConnected(std::uint8_t flag) { StoreChanged(PlaneConnected, flag); }

  void Assign(const TDataSigFly* source) {
    if (source == nullptr) return;
    TBaseAloneRuteFig::Assign(source);
    EndPoint = source->EndPoint;
    StartPoint = source->StartPoint;
    Visible = source->Visible;
    PlaneConnected = source->PlaneConnected;
  }

 protected:
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  std::uint8_t Visible = 1;         // shown and selectable
  std::uint8_t PlaneConnected = 0;  // ends joined through an internal plane: neither drawn nor selectable
};

class TBaseSigFly : public TDataSigFly {
 public:
  std::uint8_t GetCopperConnected() const { return CopperConnected; }
  void SetCopperConnected(std::uint8_t flag) { StoreChanged(CopperConnected, flag); }
  // The hit outline as the last UpdateOutline placed it; it is worked out when it
  // is first read, from the ends as they were at that call.
  const TExtendPolygon& GetOutline() const {
    if (OutlinePending) MakeOutline();
    return Outline;
  }

  void Assign(const TBaseSigFly* source) {
    if (source == nullptr) return;
    TDataSigFly::Assign(source);
    CopperConnected = source->CopperConnected;
    // A source that has no outline, made or pending, leaves this one's as it is.
    if (!source->OutlinePending && source->Outline.GetPointCount() == 0) return;
    Outline.Assign(&source->Outline);
    OutlinePending = source->OutlinePending;
    OutlineStart = source->OutlineStart;
    OutlineEnd = source->OutlineEnd;
  }

 protected:
  // The outline of the ends kept by the last UpdateOutline, built now.
  void MakeOutline() const;

  std::uint8_t CopperConnected = 0;  // ends joined through poured copper: not drawn
  // An UpdateOutline not yet carried out: the many flying lines a net build makes
  // are never hit-tested, and most never read their outline.
  mutable bool OutlinePending = false;
  TPoint OutlineStart{0, 0}, OutlineEnd{0, 0};  // the ends of the pending outline
  mutable TExtendPolygon Outline;  // rectangle reaching 1 mil beyond the line on every side
};

class TSigFly : public TBaseSigFly {
 public:
  static constexpr std::int32_t kOutlineReach = 10000;

  void UpdateOutline();
  // (min x, max y, max x, min y) of the two ends; the line's width is not added.
  void UpdateBox();
  void GetBox(std::uint8_t update, TRect& box) {
    if (update == 1) UpdateBox();
    box = Box;
  }
  using TBaseRuteFig::GetBox;
  void GetOutlinePoints(TPoint (&points)[4]) const;
  // Rebuilds the outline first, so a line moved since still hits where it is.
  bool IsPointOnFly(TPoint p, std::int32_t distance);
  // The ends move; the outline stays until UpdateOutline.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(std::int32_t cx, std::int32_t cy, double angle);
  // SeqNo, ends, NetID and TrackID of the source, which must exist.
  void CopyPlacement(const TSigFly& source);
  void Draw(TColorValue colour, std::uint8_t useColour, std::uint8_t canvasSel, std::uint8_t skipViewTest) const;
  void RepaintFromBuffer(std::int32_t clientHeight);
  void SelectInBox(std::vector<TSigFly*>& list, const TRect& box, std::uint8_t inside, std::uint8_t select);
  void SelectAtPoint(std::uint8_t select, TPoint p, std::uint8_t single, std::uint8_t redraw,
                     std::vector<TSigFly*>& list, std::int32_t distance);
  // A new closed contour of one straight element from StartPoint to EndPoint,
  // appended to the list, which owns it. Nothing for nil.
  void AddAsBoardOutline(std::vector<std::unique_ptr<TPCBBoardOutLine>>* list) const;

 private:
  void Redraw(std::uint8_t selecting);
};

}  // namespace board
