// The Query/Modify edits of objects that carry nets: components, pads, track
// segments, vias and nets. A copper change can break the design rules, so the
// edits of components, pads, segments and vias run the online check of a move;
// a refused edit gets the object back from the copy taken before the dialog.
// Renames reach the ECO log.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

#include "board/editor/dialogs/ComponentDialog.h"
#include "board/editor/dialogs/ElecPadDialog.h"
#include "board/editor/dialogs/PcbNetDialog.h"
#include "board/editor/dialogs/PcbViaDialog.h"
#include "board/editor/dialogs/TrackSegDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/Texts.h"

namespace board {

// Hands what the check left in PendingLog to UndoLog as one undo group and returns the group's
// size. The extra argument counts the records the caller appends itself: with 3 commands in kept
// and extra 1, each of the three is stamped 4, and the caller must give its own record the same 4.
std::int32_t TImgBrevanFrame::CommitCheckRecords(std::int32_t extra) {
  TCommandManger kept;
  CommitPendingMoveRecords(kept, 0, 0);
  std::vector<std::unique_ptr<TR_Command>> commands = kept.TakeCommands();
  const auto group = static_cast<std::int32_t>(commands.size()) + extra;
  for (std::unique_ptr<TR_Command>& c : commands) {
    c->SetActionSize(group);
    UndoLog->AppendCommand(std::move(c));
  }
  // The check's records are in the undo log by now, so the pending ones are dropped to keep them
  // from being committed again by a later edit.
  PendingLog->Clear();
  return group;
}

// The segment and net dialogs take this mode. CheckPropertyEdit reads PCBiniData itself and skips
// the check when it is null, so the fallback of 3 reaches the dialogs but not the check.
std::uint8_t TImgBrevanFrame::OnlineCheckMode() const {
  return PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3;
}

// ---- components ----

void TImgBrevanFrame::AddComponentNets(const TPCBComponent* component, TNetList* netList) {
  if (component == nullptr) return;
  // Pads on net 0, the no-net, add nothing to the list.
  for (std::int32_t i = 0; i < component->GetPadCount(); ++i)
    if (component->GetPad(i)->GetNetID() != 0) AddNetToList(netList, component->GetPad(i)->GetNetID());
}

// Recomputes each pad's rotation as the footprint pad's rotation plus the component's. Nothing is
// accumulated, so calling it repeatedly gives the same result. A null component, as for a free
// pad, is left alone.
void TImgBrevanFrame::SyncPadRotations(TPCBComponent* component) {
  if (component == nullptr) return;
  for (std::int32_t i = 0; i < component->GetPadCount(); ++i) {
    TElecPad* pad = component->GetPad(i);
    const TPad* footprintPad = pad->GetPad();
    // Rotations are in ten-thousandths of a degree, so 3600000 is a full turn: 2700000 + 1800000
    // gives 4500000, which folds to 900000, or 90 degrees. The sum is taken in 64 bits so that
    // adding two 32-bit values cannot overflow.
    std::int64_t turn = std::int64_t{footprintPad != nullptr ? footprintPad->GetRotation() : 0} +
                        component->GetRotation();
    while (turn > 3599999) turn -= 3600000;
    pad->SetRotation(static_cast<std::int32_t>(turn));
  }
}

// The dialog works on the component itself, so the caller has to take its copy and read the old
// rotation before calling this.
bool TImgBrevanFrame::ComponentDialog(TPCBComponent* component, std::uint8_t several,
                                      const std::vector<std::string>* designators) {
  TFrmComponentDialog dialog(nullptr);
  dialog.Init(component, Database->GetUnitScale(), several, designators, LanguageName(), Database.get(),
              &Database->GetDesignRuleSet(), Database->GetOrigin(), &Database->GetLayerStack());
  return RunDialog(dialog) == QDialog::Accepted;
}

namespace {

// What the first component's dialog decided and the later ones take.
struct TComponentValues {
  std::uint8_t Side = 1;
  std::uint8_t Locked = 0;
  // The first component's rotation on either side of the dialog. The later components need both:
  // the first to decide whether they turn at all, the difference to know how far.
  std::int32_t RotationBefore = 0;
  std::int32_t RotationAfter = 0;
  std::int32_t DesignatorHeight = 0;
  platform::CanvasFont DesignatorFont;
  std::int32_t CommentHeight = 0;
  platform::CanvasFont CommentFont;
};

// Applies the first component's decisions to a later one. Designator and comment texts are left
// out on purpose of the copy: only their height and font are shared, so each component keeps its
// own name and value.
void TakeComponentValues(TPCBComponent& c, const TComponentValues& v) {
  if (c.GetSide() != v.Side) c.SetSide(v.Side);
  c.SetLocked(v.Locked);
  // Only a component that started at the same rotation as the first one turns with it. If the
  // first went from 0 to 900000, a component at 0 is rotated by 90.0 degrees, while one at 1800000
  // stays as it is.
  if (c.GetRotation() == v.RotationBefore && v.RotationAfter != v.RotationBefore)
    c.Rotate(0, 0, 1, (v.RotationAfter - v.RotationBefore) / 10000.0);
  c.GetDesignator().SetHeight(v.DesignatorHeight);
  c.GetDesignator().SetFont(v.DesignatorFont);
  c.GetComment().SetHeight(v.CommentHeight);
  c.GetComment().SetFont(v.CommentFont);
}

}  // namespace

// Shows the dialog for the first selected component only and carries its values over to the rest.
// Each component is checked and recorded as its own undo group, so a refusal halfway leaves the
// earlier ones changed and undoable one by one.
void TImgBrevanFrame::EditSelectedComponents(TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  const std::int32_t n = sel.GetSelectedComponentCount();
  if (n <= 0) return;
  TComponentValues values;
  for (std::int32_t i = 0; i < n; ++i) {
    TPCBComponent* component = sel.GetSelectedComponent(i);
    // This copy of the state before the edit has two uses: a refusal swaps it back in, and an
    // accepted edit records it as the old state for undo.
    TPCBComponent scratch;
    scratch.SetLibDatabase(&Database->GetFootprintLibrary());
    scratch.Assign(component, 1, 0);
    // Comes before the component is changed, on every pass of the loop; the pad, segment and via
    // edits keep the same order.
    PrepareMoveCheck();
    if (i == 0) {
      // The dialog gets the designators of the other components. Just one match is removed, so a
      // second component that already bears the same designator stays in the list. The loop must
      // stop after the erase, which invalidates the iterator.
      std::vector<std::string> designators;
      Database->GetComponentSystem().AllComponents()->GetDesignators(designators);
      const std::string& own = component->GetDesignator().GetText();
      for (auto it = designators.begin(); it != designators.end(); ++it)
        if (*it == own) {
          designators.erase(it);
          break;
        }
      // Has to be read before the dialog, which changes the component in place.
      values.RotationBefore = component->GetRotation();
      // Cancelling can only happen on the first pass, when nothing has been recorded yet, so
      // returning here leaves the history as it was.
      if (!ComponentDialog(component, static_cast<std::uint8_t>(n >= 2 ? 1 : 0), &designators)) return;
      component->UpdateOutlines();
      values.Side = component->GetSide();
      values.Locked = component->GetLocked();
      values.RotationAfter = component->GetRotation();
      values.DesignatorHeight = component->GetDesignator().GetHeight();
      values.DesignatorFont = component->GetDesignator().GetFont();
      values.CommentHeight = component->GetComment().GetHeight();
      values.CommentFont = component->GetComment().GetFont();
    } else {
      // The copy in scratch was taken above, so a refusal can undo these values just as it does
      // those from the dialog.
      TakeComponentValues(*component, values);
      component->UpdateOutlines();
    }
    // The nets are listed before the check, so they stay in the caller's list even if the edit is
    // refused.
    AddComponentNets(component, netList);
    // A result of 1 lets the edit stand. It is also what comes back when there is no error system
    // or no settings object, in which case the edit goes through unchecked.
    if (CheckPropertyEdit() != 1) {
      // Refused: this component is put back and the later ones stay as they are.
      PendingLog->Clear();
      // After the swap scratch holds the refused state and is dropped with it when the method
      // returns.
      component->Swap(&scratch);
      component->UpdateOutlines();
      return;
    }
    // The 1 stands for the component record appended on the next line. If the check left no
    // records, that record forms a group of one.
    const std::int32_t group = CommitCheckRecords(1);
    UndoLog->RecordComponentChange(&scratch, group);
    const std::string& oldDesignator = scratch.GetDesignator().GetText();
    const std::string& newDesignator = component->GetDesignator().GetText();
    if (!platform::SameText(oldDesignator, newDesignator))
      EcoLog->WriteDesignatorChange(oldDesignator, newDesignator);
    // The designator change is written first, so this entry can refer to the component by its new
    // designator.
    if (!platform::SameText(scratch.GetComment().GetText(), component->GetComment().GetText()))
      EcoLog->WriteCommentChange(newDesignator, scratch.GetComment().GetText(), component->GetComment().GetText());
  }
}

// ---- pads ----

namespace {

// What a pad edit may change in the footprints and a refusal gives back: the
// pad-stack table of the footprint its pad is made from (the dialog's stack
// editor adds, edits and deletes stacks there, renumbering its pads' stack
// ids), the footprint its component is bound to, and the footprint copies the
// dialog adds to the library for a change of one component alone.
class TKeptPadFootprint {
 public:
  // Must be built before the dialog opens, since it takes the state to return to. A null component
  // or footprint is allowed, and the matching part of the restore is then skipped.
  TKeptPadFootprint(TFotrelDatabase& library, TPCBComponent* component, TFootprint* footprint)
      : Library(library), Component(component), Footprint(footprint) {
    LastFootprintId = library.GetLastFootprintId();
    if (component != nullptr) FootprintId = component->GetFootprintID();
    if (footprint == nullptr) return;
    Stacks.AssignTable(&footprint->GetPadModuleSystem());
    // The ids are kept beside raw pad pointers, so the footprint's pads must still exist when
    // GiveBack runs.
    for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i)
      StackIds.emplace_back(footprint->GetPad(i), footprint->GetPad(i)->GetPadStackId());
  }

  // The order matters: the component is bound to its old footprint first, because it may be using
  // one of the copies deleted next. With a last id of 12 before the dialog and 14 after it,
  // footprints 14 and 13 are deleted, highest first.
  void GiveBack() {
    if (Component != nullptr && Component->GetFootprintID() != FootprintId) Component->SetFootprintID(FootprintId);
    // The copies are the library's last footprints; no other component is bound to them.
    for (std::int32_t id = Library.GetLastFootprintId(); id > LastFootprintId; --id) Library.DeleteFootprint(id);
    if (Footprint == nullptr) return;
    // The stack table goes back before the pads' ids, because the old ids refer to the old table.
    Footprint->GetPadModuleSystem().AssignTable(&Stacks);
    for (const auto& [pad, id] : StackIds) pad->SetPadStackId(id);
  }

 private:
  // The library, component and footprint are borrowed, not owned, and must outlive this object.
  TFotrelDatabase& Library;
  TPCBComponent* Component;
  TFootprint* Footprint;
  // The highest footprint id before the dialog; GiveBack treats larger ids as copies the dialog
  // added.
  std::int32_t LastFootprintId = 0;
  std::int32_t FootprintId = 0;
  TPadModuleSystem Stacks;
  std::vector<std::pair<TPad*, std::int32_t>> StackIds;
};

}  // namespace

bool TImgBrevanFrame::PadDialog(TElecPad* pad, TPCBComponent* component) {
  TElecPadDialog dialog(nullptr);
  dialog.InitDialog(pad, component, LanguageName(), Database->GetOrigin(), Database->GetUnitScale(),
                    &Database->GetLayerStack(), &Database->GetNetSystem(), &Database->GetFootprintLibrary());
  return RunDialog(dialog) == QDialog::Accepted;
}

// Edits the one selected pad. Unlike the other edits there is no full copy of the pad: single
// values are saved here and the footprint's part is held by TKeptPadFootprint. The net change is
// handled last, apart from the rest.
void TImgBrevanFrame::EditSelectedPad(TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetSelectedPadCount() != 1) return;
  TElecPad* pad = sel.GetSelectedPad(0);
  PrepareMoveCheck();
  // What the edit may change and a refusal gives back.
  const std::int32_t oldNetId = pad->GetNetID();
  const TPoint oldPosition = pad->GetPosition();
  const std::uint8_t oldType = pad->GetElectricalType();
  const std::uint8_t oldPaste = pad->GetPasteFromRules();
  const std::uint8_t oldSolder = pad->GetSolderFromRules();
  // A component id of 0 marks a free pad, for which component stays null. The code below then
  // skips the steps that need a component.
  TPCBComponent* component = pad->GetComponentID() != 0
                                 ? Database->GetComponentSystem().AllComponents()->FindComponentByID(pad->GetComponentID())
                                 : nullptr;
  // The footprint of the pad's component, or the free pads' holder's.
  const TPCBComponent* owner = component != nullptr ? component : Database->GetComponentSystem().FindComponentByID(0);
  TKeptPadFootprint kept(Database->GetFootprintLibrary(), component, owner != nullptr ? owner->GetFootprint() : nullptr);
  const bool accepted = PadDialog(pad, component);
  // Stands before the test for acceptance, so the pads are matched to their footprint after a
  // cancelled dialog too.
  SyncPadRotations(component);
  if (!accepted) return;
  if (component != nullptr) component->UpdateOutlines();

  AddNetToList(netList, pad->GetNetID());
  if (CheckPropertyEdit() == 1) {
    const std::int32_t dx = pad->GetPosition().X - oldPosition.X;
    const std::int32_t dy = pad->GetPosition().Y - oldPosition.Y;
    if (dx != 0 || dy != 0) {
      // This kept hides the outer one, which only the refused branch needs. The check's records
      // and those of the moved pad are gathered in it together, so the number of commands is
      // already the whole group and no extra is added.
      TCommandManger kept;
      CommitPendingMoveRecords(kept, dx, dy);
      RecordMovedObjects(sel, kept, 0, 0, 0, {0, 0}, dy, dx);
      std::vector<std::unique_ptr<TR_Command>> commands = kept.TakeCommands();
      const auto group = static_cast<std::int32_t>(commands.size());
      for (std::unique_ptr<TR_Command>& c : commands) {
        c->SetActionSize(group);
        UndoLog->AppendCommand(std::move(c));
      }
    } else {
      // An edit in place has no record that could take it back: the history
      // before it no longer fits the board.
      PendingLog->Clear();
      UndoLog->Clear();
    }
  } else {
    PendingLog->Clear();
    pad->SetPosition(oldPosition);
    pad->SetElectricalType(oldType);
    pad->SetPasteFromRules(oldPaste);
    pad->SetSolderFromRules(oldSolder);
    kept.GiveBack();
    // The pad's turn and the component's outlines follow the stack given back.
    SyncPadRotations(component);
    if (component != nullptr) component->UpdateOutlines();
  }
  // Has to come after the branches above. An edit in place clears UndoLog, which would wipe the
  // net change if it were recorded earlier, and MovePadToNet clears PendingLog, so the check's
  // records must be committed by then.
  MovePadToNet(oldNetId, pad);
}

// The dialog has only written the new net id into the pad; here the pad really changes nets. Going
// from net 5 to net 8, it is set back to 5, taken out of that net, put on 0 and then joined to 8.
// Nothing happens if the id is unchanged or the old net no longer exists.
void TImgBrevanFrame::MovePadToNet(std::int32_t oldNetId, TElecPad* pad) {
  if (pad == nullptr) return;
  const std::int32_t newNetId = pad->GetNetID();
  if (newNetId == oldNetId || Database->FindNetById(oldNetId) == nullptr) return;
  PendingLog->Clear();
  // The pad leaves the net it belonged to before the dialog for the no-net.
  pad->SetNetID(oldNetId);
  RemovePadFromNet(pad, 0);
  pad->SetNetID(0);
  pad->SetNetName("");
  // With a new id of 0 the pad is already where it belongs, and the removal alone is committed.
  if (newNetId > 0) AddPadToNet(pad, newNetId);
  CommitPendingLog(*PendingLog, *UndoLog);
}

// Expects a pad that is on the no-net and leaves its records in PendingLog for the caller to
// commit.
void TImgBrevanFrame::AddPadToNet(TElecPad* pad, std::int32_t netId) {
  TSingleNet* net = Database->FindNetById(netId);
  if (pad == nullptr || net == nullptr) return;
  // The pad is taken off the no-net's list first so that two nets do not hold it, unless the
  // no-net is itself the target.
  if (TSingleNet* noNet = Database->FindNetById(0); noNet != nullptr && noNet != net) noNet->RemovePad(pad);
  pad->SetNetID(netId);
  pad->SetNetName(net->GetName());
  // The count before connecting shows whether a track was created: if it grows from 4 to 5, the
  // new track is the one at index 4, and it is recorded below.
  const std::int32_t tracks = net->GetTrackCount();
  net->AddPadAndConnect(pad);
  net->UpdateCopperOutlines();
  // The joining is recorded so that undo takes the pad back to the no-net:
  // the new connection's record alone would leave it in this net.
  TElecPadInfo joined;
  joined.FillFromPad(pad, 0);
  PendingLog->RecordPadJoinedNet(&joined, 1);
  if (net->GetTrackCount() > tracks) PendingLog->RecordTrackAdded(net->GetTrack(net->GetTrackCount() - 1), 1);
}

// ---- segments ----

bool TImgBrevanFrame::SegmentDialog(TTrackSeg* segment) {
  TFrmTrackSegDialog dialog(nullptr);
  dialog.Init(segment, Database->GetUnitScale(), LanguageName(), Database.get(), OnlineCheckMode(),
              &Database->GetDesignRuleSet(), Database->GetOrigin(), Database->FindNetById(segment->GetNetID()),
              &Database->GetLayerStack());
  return RunDialog(dialog) == QDialog::Accepted;
}

// The dialog changes the segment in place, so scratch is filled first, to serve both the refusal
// and the undo record.
void TImgBrevanFrame::EditSelectedSegment(TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetSelectedTrackSegCount() != 1) return;
  TTrackSeg* segment = sel.GetSelectedTrackSeg(0);
  TTrackSeg scratch;
  scratch.Assign(segment);
  PrepareMoveCheck();
  if (!SegmentDialog(segment)) return;
  // The outline is rebuilt from the edited values before the check runs, and again after a refusal
  // restores the old ones.
  segment->UpdateOutline();
  AddNetToList(netList, segment->GetNetID());
  if (CheckPropertyEdit() != 1) {
    PendingLog->Clear();
    segment->Assign(&scratch);
    segment->UpdateOutline();
    return;
  }
  // Reached only once the check has accepted the edit, so a refused segment keeps its teardrops.
  // The extra 1 is the segment record appended at the end.
  const std::int32_t group = CommitCheckRecords(1);
  // The segment's shape changed: the teardrops made for the old one go.
  if (segment->GetTearDropAtStart() != 0) segment->SetTearDropAtStart(0);
  if (segment->GetTearDropAtEnd() != 0) segment->SetTearDropAtEnd(0);
  // The record names the segment where the check left it in its track.
  scratch.SetTrackID(segment->GetTrackID());
  scratch.SetSeqNo(segment->GetSeqNo());
  UndoLog->RecordSegChange(&scratch, group);
}

// ---- vias ----

bool TImgBrevanFrame::ViaDialog(TElecVia* via) {
  TPcbViaDialog dialog(nullptr);
  dialog.InitDialog(via, &Database->GetViaGroup(), LanguageName(), Database->GetOrigin(), Database->GetUnitScale(),
                    &Database->GetLayerStack(), &Database->GetNetSystem());
  return RunDialog(dialog) == QDialog::Accepted;
}

// Gives every routing via rule the full list of styles in the via group, replacing whatever
// selection a rule held.
void TImgBrevanFrame::RefreshRoutingViaRules() {
  TPCBDesignRuleSet& rules = Database->GetDesignRuleSet();
  const TViaGroup& styles = Database->GetViaGroup();
  for (std::int32_t i = 0; i < rules.GetRouteViaCount(); ++i) {
    TRouteVia* rule = rules.GetRouteVia(i);
    // Emptying the list first drops styles that no longer exist and keeps the remaining ones from
    // being added twice.
    rule->ClearViaStyles();
    for (std::int32_t s = 0; s < styles.GetCount(); ++s) rule->AddViaStyle(styles.GetVia(s)->GetID());
  }
}

void TImgBrevanFrame::EditSelectedVia(TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetSelectedViaCount() != 1) return;
  TElecVia* via = sel.GetSelectedVia(0);
  TElecVia scratch;
  scratch.SetViaGroup(&Database->GetViaGroup());
  scratch.Assign(via);
  PrepareMoveCheck();
  const bool accepted = ViaDialog(via);
  if (accepted) {
    via->UpdateOutline();
    // The chosen style becomes the group's current one as soon as the dialog is accepted; a later
    // refusal by the check does not change that back.
    Database->GetViaGroup().SetCurrentID(via->GetStyleID());
  }
  // The dialog is handed the via group itself, so its styles may differ even after a cancel. The
  // rules are therefore refreshed before the test for acceptance.
  RefreshRoutingViaRules();
  if (!accepted) return;
  AddNetToList(netList, via->GetNetID());
  if (CheckPropertyEdit() != 1) {
    PendingLog->Clear();
    via->Assign(&scratch);
    via->UpdateOutline();
    return;
  }
  const std::int32_t group = CommitCheckRecords(1);
  // The record names the via where the check left it in its track.
  scratch.SetTrackID(via->GetTrackID());
  scratch.SetSeqNo(via->GetSeqNo());
  UndoLog->RecordViaChange(&scratch, group);
}

// ---- nets ----

std::int32_t TImgBrevanFrame::RecordChangedWidths(const TSegWidths& widths, std::int32_t extra) {
  // Relies on record i and widths[i] describing the same segment, which holds because EditNet
  // empties PendingLog and then fills both in one loop. Records of unchanged segments are dropped:
  // with one of three widths changed and extra 1, one record is kept and the group is 2.
  std::vector<std::unique_ptr<TR_Command>> records = PendingLog->TakeCommands();
  std::vector<std::unique_ptr<TR_Command>> changed;
  for (std::size_t i = 0; i < records.size() && i < widths.size(); ++i)
    if (widths[i].first->GetWidth() != widths[i].second) changed.push_back(std::move(records[i]));
  const auto group = static_cast<std::int32_t>(changed.size()) + extra;
  for (std::unique_ptr<TR_Command>& c : changed) {
    c->SetActionSize(group);
    UndoLog->AppendCommand(std::move(c));
  }
  return group;
}

// Edits a net's properties without running the online check. The old state is collected before the
// dialog: the net in snapshot, each segment's width both as a pending undo record and as a plain
// number to compare with afterwards.
void TImgBrevanFrame::EditNet(TSingleNet* net, TNetList* netList) {
  if (net == nullptr) return;
  PendingLog->Clear();
  TStackNet snapshot;
  snapshot.FillFromNet(net);
  // The widths before the dialog, beside their records: the dialog changes the
  // segments in place.
  TSegWidths widths;
  for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
    TTrack* track = net->GetTrack(t);
    for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
      PendingLog->RecordSegWidth(track->GetSeg(i), 1);
      widths.emplace_back(track->GetSeg(i), track->GetSeg(i)->GetWidth());
    }
  }
  const std::string oldName = net->GetName();
  TPcbNetDialog dialog(nullptr);
  dialog.InitDialog(net, Database->GetUnitScale(), LanguageName(), Database.get(), OnlineCheckMode(),
                    &Database->GetDesignRuleSet(), &Database->GetNetSystem());
  if (RunDialog(dialog) == QDialog::Accepted) {
    AddNetToList(netList, net->GetNetID());
    const bool renamed = !platform::SameText(oldName, net->GetName());
    if (renamed) {
      TLayerStack& layers = Database->GetLayerStack();
      // Layers keep net names as text, so a rename has to be carried into each layer that lists
      // the old name. Layer codes start at 1, and a negative index means the layer does not list
      // the net.
      for (std::int32_t code = 1; code <= kLayerCount; ++code) {
        TLayer* layer = layers.GetLayer(code);
        if (layer == nullptr) continue;
        const std::int32_t at = layer->IndexOfNetName(oldName);
        if (at >= 0) layer->SetNetName(at, net->GetName());
      }
    }
    // The widths go first because their number fixes the group size; the extra 1 is the net record
    // that follows, so one undo takes back both.
    const std::int32_t group = RecordChangedWidths(widths, 1);
    UndoLog->RecordNetPropertiesChange(&snapshot, group);
    RenamePoursAndPlanes();
    if (renamed) EcoLog->WriteNetRenamed(oldName, net->GetName());
  }
  // After a cancel the width records are still pending and must not leak into the next edit.
  PendingLog->Clear();
}

// Brings the net names stored in planes and pours into line with their net ids, so it must run
// after the net has its new name. An object whose net is gone is moved to net 0 and takes that
// net's name, or an empty one if net 0 is missing too.
void TImgBrevanFrame::RenamePoursAndPlanes() {
  auto rename = [this](auto* object) {
    TSingleNet* net = Database->FindNetById(object->GetNetId());
    if (net == nullptr) {
      net = Database->FindNetById(0);
      object->SetNetId(0);
    }
    object->SetNetName(net != nullptr ? net->GetName() : std::string());
  };
  TSplitMixPlaneSystem& planes = Database->GetSplitMixPlaneSystem();
  for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i)
    if (TPCBSplitMixPlane* plane = planes.GetPlane(i)) rename(plane);
  TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    if (TSmartCopper* pour = pours.GetSmartCopper(i)) rename(pour);
}

}  // namespace board
