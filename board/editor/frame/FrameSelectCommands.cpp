// Popup commands that widen the selection to related objects or narrow the
// pick filter, and the small queries the main window asks of the frame.

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/display/FigFilter.h"
#include "board/model/tracks/SigFly.h"

namespace board {

void TImgBrevanFrame::QMTeardrop1Click() { RemovePopupShortcuts(); }

void TImgBrevanFrame::SelectShapeClick() {
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  filter.SetShapeEn(1);
}

void TImgBrevanFrame::SelecSmartShapeClick() {
  PromotePourPiecesToPours();
  RedrawBoard(1);
}

void TImgBrevanFrame::SelectSameComponents(bool byFootprint) {
  if (DocumentReady != 1) return;
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetSelectedComponentCount() != 1) return;
  const TPCBComponent* picked = s.GetSelectedComponent(0);
  if (picked == nullptr) return;
  if (byFootprint && picked->GetFootprint() == nullptr) return;
  // Exact comparison, letter case included.
  const std::string value = byFootprint ? picked->GetFootprintName() : picked->GetComment().GetText();
  const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  bool added = false;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c == nullptr || c->GetID() == 0 || c == picked || c->GetSelected() != 0) continue;
    if (byFootprint) {
      if (c->GetFootprint() == nullptr || c->GetFootprintName() != value) continue;
    } else if (c->GetComment().GetText() != value) {
      continue;
    }
    c->SetSelected(1);
    s.AddSelectedComponent(c);
    added = true;
  }
  if (added) RedrawBoard(1);
}

void TImgBrevanFrame::SameComment1Click() { SelectSameComponents(false); }

void TImgBrevanFrame::SameFootPrint1Click() { SelectSameComponents(true); }

void TImgBrevanFrame::LayerPageControlChanging(bool& allowChange) { allowChange = LayerChangeAllowed != 0; }

bool TImgBrevanFrame::GetMeasuredLine(TPoint& p1, TPoint& p2) const {
  p1 = TPoint{0, 0};
  p2 = TPoint{0, 0};
  if (PlaceTool != MeasureDistance || (FirstPointTaken != 1 && SecondPointTaken != 1) || RubberFly == nullptr)
    return false;
  p1 = RubberFly->GetStartPoint();
  p2 = RubberFly->GetEndPoint();
  return true;
}

}  // namespace board
