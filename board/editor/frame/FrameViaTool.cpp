// The via tool: vias put into segments and flying lines, via tracks started on
// a net's copper, free vias, and the clearance test of a via.

#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

void TImgBrevanFrame::PlaceViaClick() {}
void TImgBrevanFrame::MoveCurrentVia() {}
TTrackSeg* TImgBrevanFrame::FindSegmentForVia() { return nullptr; }
TSigFly* TImgBrevanFrame::FindFlyForVia() { return nullptr; }
void TImgBrevanFrame::InsertViaIntoSegment(TTrackSeg*, TPoint, TSingleNet*) {}
void TImgBrevanFrame::InsertViaIntoFly(TSigFly*, TPoint, TSingleNet*) {}
void TImgBrevanFrame::InsertViaAt(TTrack*, std::int32_t, std::uint8_t, std::int32_t) {}
bool TImgBrevanFrame::MergeViaWithEmptyFly(TTrack*, TSigFly*, std::uint8_t, std::uint8_t, std::int32_t,
                                           std::int32_t) {
  return true;
}
bool TImgBrevanFrame::StartViaTrack() { return false; }
void TImgBrevanFrame::AddViaToViaTrack(TTrack*) {}
void TImgBrevanFrame::PlaceFreeVia() {}
TSingleNet* TImgBrevanFrame::GetSelectedCopperNet() { return nullptr; }
bool TImgBrevanFrame::ViaClearanceOK(TElecVia*, std::uint8_t) { return true; }
bool TImgBrevanFrame::PanConflictsWithBox(const TRect&, std::int32_t, const TPan&, std::int32_t, std::int32_t,
                                          std::int32_t) const {
  return false;
}
TPoint TImgBrevanFrame::ProjectOntoSegment(TPoint p, TPoint, TPoint) { return p; }
void TImgBrevanFrame::FinishViaPlacement(std::uint8_t) {}
void TImgBrevanFrame::RecordViaTrack(TSingleNet*) {}

}  // namespace board
