// Cross-probing with the schematic editor and the ECO records of connections.

#include "board/editor/frame/ImgBrevanFrame.h"

namespace board {

void TImgBrevanFrame::FindCompInSch1Click() {
  RemovePopupShortcuts();
  ProbeInSchematic();
}

void TImgBrevanFrame::ProbeInSchematic() {}

TPCBComponent* TImgBrevanFrame::FindProbedComponent(const std::string& /*designator*/) const { return nullptr; }

void TImgBrevanFrame::SelectProbedComponent(TPCBComponent* /*component*/) {}

void TImgBrevanFrame::EcoAddConnection(const std::string& /*netName*/, const TTrack* /*track*/) {}

void TImgBrevanFrame::EcoDeleteConnection(const std::string& /*netName*/, const TTrack* /*track*/) {}

void TImgBrevanFrame::ShowEcoPreferences() {}

}  // namespace board
