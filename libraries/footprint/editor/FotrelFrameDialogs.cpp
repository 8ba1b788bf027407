// The frame's dialog object and the pad properties with their undo records.

#include <memory>
#include <vector>

#include "board/model/document/Filesystem.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "libraries/footprint/editor/FotrelDialogs.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel {

TFotrelDialogs& TImgFotrelFrame::Dialogs() {
  if (!Dialogs_) Dialogs_ = std::make_shared<TFotrelDialogs>(*this);
  return *Dialogs_;
}

// The pad is found by its identifier, never by its number or designator: the
// dialog may have changed both, and another pad may carry the same ones. With
// "change all" the pads written are the edited pad and every other pad bound to
// its former pad stack, counted before the first record so that the group value
// is exactly the number of records that one undo replays.
std::int32_t TImgFotrelFrame::EditPad(std::int32_t padId) {
  if (OperateFootPrint == nullptr) return 0;
  board::TPad* pad = OperateFootPrint->FindPadById(padId);
  if (pad == nullptr) return 0;
  const std::int32_t former = pad->GetPadStackId();
  board::TPad working(&OperateFootPrint->GetPadModuleSystem());
  working.TBasePad::Assign(pad);
  working.SetPadStackId(former);
  const std::int32_t answer = Dialogs().EditPad(working, *OperateFootPrint, LibDatabase->GetUnitFactor(),
                                                LibDatabase->GetLayerStack(), LanguageName());
  if (answer <= 0) return 0;

  std::vector<board::TPad*> sharing;
  if (answer > 1)
    for (std::int32_t i = 0; i < OperateFootPrint->GetPadCount(); ++i) {
      board::TPad* other = OperateFootPrint->GetPad(i);
      if (other != nullptr && other != pad && other->GetPadStackId() == former) sharing.push_back(other);
    }
  const auto group = static_cast<std::int32_t>(sharing.size()) + 1;
  CommandManger->RecordPadModified(pad, group);
  pad->SetLocation(working.GetLocation());
  pad->SetNumber(working.GetNumber());
  pad->SetDesignator(working.GetDesignator());
  pad->SetPadStackId(working.GetPadStackId());
  for (board::TPad* other : sharing) {
    CommandManger->RecordPadModified(other, group);
    other->SetPadStackId(working.GetPadStackId());
  }
  LibDatabase->SetModified(1);
  return group;
}

bool TImgFotrelFrame::ComponentPropertiesClick() {
  if (OperateFootPrint == nullptr) return false;
  Dialogs().EditFootprint(*OperateFootPrint, LanguageName());
  LibDatabase->SetModified(1);
  return true;
}

}  // namespace fotrel
