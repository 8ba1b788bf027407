// Cross-probing with the schematic editor and the ECO records of connections.

#include <string>

#include "board/editor/dialogs/NetlistDialogs.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/LinkEndpoint.h"
#include "platform/SharedBlock.h"
#include "platform/qt/QtLinkListener.h"

namespace board {

void TImgBrevanFrame::FindCompInSch1Click() {
  RemovePopupShortcuts();
  ProbeInSchematic();
}

void TImgBrevanFrame::ProbeInSchematic() {
  if (SelectDatabase == nullptr || SelectDatabase->GetObjectCount() != 1 ||
      SelectDatabase->GetSelectedComponentCount() != 1)
    return;
  const std::string designator = SelectDatabase->GetSelectedComponent(0)->GetDesignator().GetText();
  std::optional<platform::LinkPeer> peer = platform::LinkPeer::Find(kSchematicMainClass, kSchematicMainCaption);
  if (!peer) return;
  // The schematic editor selects whatever the block holds when the message
  // arrives: a designator that is not wholly in the block would select a stale
  // or cut one, so nothing is sent then.
  if (designator.size() >= kCrossProbeBlockSize) return;
  std::optional<platform::SharedBlock> block = platform::SharedBlock::Open(kCrossProbeBlock, kCrossProbeBlockSize);
  if (!block) return;
  block->WriteText(designator);
  if (block->ReadText() != designator) return;
  // Sent synchronously: the block is read before the call returns. Sends that
  // reach this program's own window meanwhile are answered.
  if (LinkListener != nullptr) {
    LinkListener->Send(*peer, kCrossProbeMessage, 0, 0);
  } else {
    peer->Send(kCrossProbeMessage, 0, 0);
  }
}

TPCBComponent* TImgBrevanFrame::FindProbedComponent(const std::string& designator) const {
  if (EditTool != 0 || designator.empty() || Database == nullptr) return nullptr;
  const TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  return all != nullptr ? all->FindComponentByDesignator(designator) : nullptr;
}

void TImgBrevanFrame::SelectProbedComponent(TPCBComponent* component) {
  if (component == nullptr || SelectDatabase == nullptr) return;
  SelectDatabase->SetSelectionState(0, Database->GetNetSystem().AllNets());
  SelectDatabase->ClearLists(1);
  component->SetSelected(1);
  SelectDatabase->AddSelectedComponent(component);
  ZoomToSelection(1);
}

namespace {

// The designator of a pad's component and the pad's name; a pad of no component
// is "COMPONENT0".
struct TPadEnd {
  std::string Designator;
  std::string Pin;
};

TPadEnd PadEnd(const TBrevanDatabase& db, const TElecPad& pad) {
  TPadEnd end{"COMPONENT0", pad.GetPadName()};
  if (pad.GetComponentID() == 0) return end;
  const TPCBComponentClass* all = db.GetComponentSystem().FindClassByID(0);
  if (const TPCBComponent* c = all != nullptr ? all->FindComponentByID(pad.GetComponentID()) : nullptr)
    end.Designator = c->GetDesignator().GetText();
  return end;
}

}  // namespace

void TImgBrevanFrame::EcoAddConnection(const std::string& netName, const TTrack* track) {
  if (track == nullptr || track->GetStartPad() == nullptr || track->GetEndPad() == nullptr || !Database) return;
  const TPadEnd a = PadEnd(*Database, *track->GetStartPad());
  const TPadEnd b = PadEnd(*Database, *track->GetEndPad());
  EcoLog->WriteTrackAdded(netName, a.Designator, a.Pin, b.Designator, b.Pin);
}

void TImgBrevanFrame::EcoDeleteConnection(const std::string& netName, const TTrack* track) {
  if (track == nullptr || track->GetStartPad() == nullptr || track->GetEndPad() == nullptr || !Database) return;
  const TPadEnd a = PadEnd(*Database, *track->GetStartPad());
  const TPadEnd b = PadEnd(*Database, *track->GetEndPad());
  EcoLog->WriteTrackDeleted(netName, a.Designator, a.Pin, b.Designator, b.Pin);
}

void TImgBrevanFrame::ShowEcoPreferences() {
  if (DocumentReady != 1) return;
  EcoLog->SetDocumentName(Database->GetDocumentFolder() + Database->GetDocumentName());
  TEcoPreferenceFrm dialog(DocumentWindowHandle);
  dialog.Bind(EcoLog.get(), Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string());
  dialog.exec();
  EcoLog->StartEcoFile();
}

}  // namespace board
