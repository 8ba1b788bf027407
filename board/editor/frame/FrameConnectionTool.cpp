// The connection tool: flying lines drawn from pad to pad that create, join and
// merge nets, one undo group per connection, each net and connection reported
// to the ECO log.

#include <memory>
#include <string>
#include <vector>

#include "board/editor/dialogs/LineDialogs.h"
#include "board/editor/dialogs/PcbNetDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/document/FigParameter.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// A pad's move from its net to another as an undo record.
std::unique_ptr<TElecPadInfo> PadRecord(const TElecPad* pad, std::int32_t toNet) {
  // The caller owns the record. Where it is passed on as PadRecord(...).get(), the record is
  // destroyed at the end of that statement.
  auto info = std::make_unique<TElecPadInfo>();
  info->FillFromPad(pad, toNet);
  return info;
}

// The net has to be in the state to be restored when this is called: ConnectNewNet calls it after
// the pads have joined, MergeNets before anything leaves.
std::unique_ptr<TStackNet> NetRecord(const TSingleNet* net) {
  auto snapshot = std::make_unique<TStackNet>();
  snapshot->FillFromNet(net);
  return snapshot;
}

// The pad leaves its net for `to`.
void MovePad(TElecPad* pad, TSingleNet* from, TSingleNet* to) {
  // `from` may be null, `to` may not. The pad's own net id and name must follow the list it stands
  // in, because ConnectPads and JoinPadToNetOf find a pad's net by that id.
  if (from != nullptr) from->RemovePad(pad);
  to->AddPad(pad);
  pad->SetNetID(to->GetNetID());
  pad->SetNetName(to->GetName());
}

}  // namespace

// Also used by CancelConnectionTool to begin afresh after a line is dropped, so it resets whatever
// an earlier connection left behind.
void TImgBrevanFrame::StartConnection() {
  if (DocumentReady != 1 || FigParameter == nullptr) return;
  EnsureCopperLayer();
  SelectDatabase->ClearLists(0);
  RemovePopupShortcuts();
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  // With pads as the only kind let through, PickPad can take the first selected pad without
  // looking at other lists.
  filter.SetPadEn(1);
  TLayerStack& stack = Database->GetLayerStack();
  // Codes 1 to 48 are the copper layers. Those that are enabled are made selectable so that their
  // pads can be picked; disabled ones are left as they are.
  for (std::int32_t code = 1; code <= 48; ++code)
    if (TLayer* layer = stack.GetLayer(code); layer != nullptr && layer->GetEnabled() == 1) layer->SetSelectable(1);
  // The track belongs to FigParameter and is used again for each connection, which is why the nets
  // are given copies of it and never the track itself.
  ConnectionTrack = &FigParameter->GetTrack();
  ConnectionTrack->ClearFigures();
  ConnectionTrack->ClearPads();
  ConnectionTrack->SetFigCount(0);
  // The track holds exactly one flying line, at index 0, and the rest of the tool relies on that
  // index.
  ConnectionTrack->AppendNewFly();
  ConnectionTrack->SetFigCount(1);
  PlaceTool = PlaceConnection;
  FirstPointTaken = 0;
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
}

void TImgBrevanFrame::MoveConnection() {
  if (Cursor) Cursor->Erase();
  if (ConnectionTrack == nullptr || ConnectionTrack->GetStartPad() == nullptr) return;
  TSigFly* fly = ConnectionTrack->GetFly(0);
  if (fly == nullptr) return;
  // The area is restored while the box still describes the old line; once the end point has moved,
  // the old line's place is no longer known.
  RestoreArea(fly->GetBox());
  fly->SetEndPoint(CursorPoint);
  fly->UpdateOutline();
}

// The selection serves only as a place to receive the pick. The pad is read out before the lists
// are cleared, so nothing stays selected and the caller gets a plain pointer it does not own.
TElecPad* TImgBrevanFrame::PickPad() {
  PickAtCursor(0, 1);
  if (SelectDatabase->GetSelectedPadCount() == 0) return nullptr;
  // Of several pads under the cursor the first is taken.
  TElecPad* pad = SelectDatabase->GetSelectedPad(0);
  SelectDatabase->SetSelectionState(0, nullptr);
  SelectDatabase->ClearLists(0);
  return pad;
}

void TImgBrevanFrame::ConnectionClick() {
  if (ConnectionTrack == nullptr) return;
  TElecPad* pad = PickPad();
  // A click beside any pad changes nothing, so a line already begun goes on from the same start
  // pad.
  if (pad == nullptr) return;
  if (ConnectionTrack->GetStartPad() != nullptr) {
    ConnectPads(pad, ConnectionTrack->GetStartPad());
    return;
  }
  ConnectionTrack->SetStartPad(pad);
  ConnectionTrack->SetStartPoint(pad->GetPosition());
  // Both ends start on the pad, so the line has no length until MoveConnection pulls its end to
  // the cursor.
  if (TSigFly* fly = ConnectionTrack->GetFly(0)) {
    fly->SetStartPoint(pad->GetPosition());
    fly->SetEndPoint(pad->GetPosition());
    fly->UpdateOutline();
  }
}

void TImgBrevanFrame::ConnectPads(TElecPad* pad, TElecPad* startPad) {
  // A click on the start pad itself is ignored and the line stays open.
  if (pad == nullptr || startPad == nullptr || pad->IsSamePad(startPad)) return;
  ConnectionTrack->SetEndPad(pad);
  ConnectionTrack->SetEndPoint(pad->GetPosition());
  const bool startFree = startPad->GetNetID() == 0;
  const bool endFree = pad->GetNetID() == 0;
  // Net id 0 means unconnected. Start 0 and end 0 give kind 1, start 0 and end 5 give 2, start 5
  // and end 0 give 3, and 5 with 7 give 4. Two pads of the same net, 5 and 5, also give 4 and are
  // turned away in ConnectTwoNets.
  MakeConnection(startFree ? (endFree ? 1 : 2) : (endFree ? 3 : 4));
}

void TImgBrevanFrame::MakeConnection(std::uint8_t kind) {
  if (ConnectionTrack->GetStartPad() == nullptr || ConnectionTrack->GetEndPad() == nullptr) return;
  if (TSigFly* fly = ConnectionTrack->GetFly(0)) {
    // The line still ends at the last cursor position, so it is set to the pad's position before a
    // handler copies the track into a net.
    fly->SetEndPoint(ConnectionTrack->GetEndPad()->GetPosition());
    fly->UpdateOutline();
    fly->SetSeqNo(1);
  }
  switch (kind) {
    case 1: ConnectNewNet(); break;
    case 2: JoinStartPadToNet(); break;
    case 3: JoinEndPadToNet(); break;
    case 4: ConnectTwoNets(); break;
    default: break;
  }
}

// The connection's copy in the net with the net's next track id; recorded
// with the group value given.
TTrack* TImgBrevanFrame::AddConnectionTo(TSingleNet* net, std::int32_t group) {
  // ConnectionTrack takes the net's id and name before it is copied, and the copy's track id is
  // read back afterwards. The record goes straight to UndoLog, so MergeNets, which gathers its
  // records in PendingLog, does these steps itself.
  ConnectionTrack->SetNetID(net->GetNetID());
  ConnectionTrack->SetNetName(net->GetName());
  TTrack* added = net->AddTrackCopy(ConnectionTrack, 1);
  ConnectionTrack->SetTrackID(added->GetTrackID());
  UndoLog->RecordTrackAdded(added, group);
  return added;
}

// Kinds 1 to 3 end alike: the connection is reported and the end pad becomes
// the start of the next one.
void TImgBrevanFrame::ContinueConnectionChain(TSingleNet* net) {
  // Reads the net's last track as the new connection, so it has to follow AddConnectionTo with no
  // other track added between them.
  EcoAddConnection(net->GetName(), net->GetTrack(net->GetTrackCount() - 1));
  TElecPad* end = ConnectionTrack->GetEndPad();
  // The start pad stays set, so the next click connects at once: after A to B, a click on C joins
  // B to C. As B now has a net, that is kind 3 or 4.
  ConnectionTrack->SetStartPad(end);
  ConnectionTrack->SetStartPoint(end->GetPosition());
  if (TSigFly* fly = ConnectionTrack->GetFly(0)) {
    // Only the start is moved, because MakeConnection has already put the line's end on this pad.
    fly->SetStartPoint(end->GetPosition());
    fly->UpdateOutline();
  }
  ConnectionTrack->SetEndPad(nullptr);
  net->UpdateCopperOutlines();
}

void TImgBrevanFrame::ConnectNewNet() {
  TNetClass* all = Database->GetNetSystem().AllNets();
  TSingleNet* noNet = all->FindNetByID(0);
  TSingleNet* net = all->AddNewNet();
  // The net gets an unused name first, so the dialog or the AskNewNet callback starts from a valid
  // one.
  net->SetName(all->MakeUniqueNetName());
  if (AskNewNet) {
    AskNewNet(net);
  } else {
    TPcbNetDialog dialog(DocumentWindowHandle);
    dialog.InitDialog(net, Database->GetUnitScale(), LanguageName(), Database.get(),
                      PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3, &Database->GetDesignRuleSet(),
                      &Database->GetNetSystem());
    dialog.exec();
  }
  // Kind 1 is chosen only when both pads have net id 0, so both leave "No Net".
  MovePad(ConnectionTrack->GetStartPad(), noNet, net);
  MovePad(ConnectionTrack->GetEndPad(), noNet, net);
  // Recorded after the naming step and both pad moves, so the snapshot holds the net with its
  // pads. This record and the one for the track make up the group of 2.
  UndoLog->RecordNetAdded(NetRecord(net).get(), 2);
  AddConnectionTo(net, 2);
  ApplyNetRules(net);
  // The net is reported before ContinueConnectionChain reports the connection that uses its name.
  if (EcoLog) EcoLog->WriteNetAdded(net->GetName());
  ContinueConnectionChain(net);
}

void TImgBrevanFrame::JoinStartPadToNet() {
  JoinPadToNetOf(ConnectionTrack->GetStartPad(), ConnectionTrack->GetEndPad());
}

void TImgBrevanFrame::JoinEndPadToNet() {
  JoinPadToNetOf(ConnectionTrack->GetEndPad(), ConnectionTrack->GetStartPad());
}

// A pad of "No Net" joins the net of the connection's other pad.
void TImgBrevanFrame::JoinPadToNetOf(TElecPad* pad, const TElecPad* other) {
  TNetClass* all = Database->GetNetSystem().AllNets();
  TSingleNet* net = all->FindNetByID(other->GetNetID());
  // If the other pad's net cannot be found, nothing has been recorded or moved yet.
  if (net == nullptr) return;
  // Recorded while the pad is still in "No Net"; with the track's record this makes the group of
  // 2.
  UndoLog->RecordPadLeftNet(PadRecord(pad, net->GetNetID()).get(), 2);
  MovePad(pad, all->FindNetByID(0), net);
  AddConnectionTo(net, 2);
  ContinueConnectionChain(net);
}

void TImgBrevanFrame::ConnectTwoNets() {
  TElecPad* start = ConnectionTrack->GetStartPad();
  TElecPad* end = ConnectionTrack->GetEndPad();
  TSigFly* fly = ConnectionTrack->GetFly(0);
  // A second connection inside one net is refused. The drawn line is wiped but the start pad is
  // kept, so another end pad can be clicked.
  if (start->GetNetID() == end->GetNetID()) {
    platform::ShowMessageBox("Pin Pair already exists, Add Pin Pair Command UnSuccessful", "",
                             platform::MsgIcon::Information, platform::MsgButtons::OK);
    if (fly != nullptr) RestoreArea(fly->GetBox());
    return;
  }
  TNetClass* all = Database->GetNetSystem().AllNets();
  TSingleNet* startNet = all->FindNetByID(start->GetNetID());
  TSingleNet* endNet = all->FindNetByID(end->GetNetID());
  if (startNet != nullptr && endNet != nullptr) {
    std::string chosen;
    bool ok = false;
    // When the AskMergedNetName callback is set it replaces the dialog; both give the chosen name
    // and whether the user agreed.
    if (AskMergedNetName) {
      ok = AskMergedNetName(endNet->GetName(), startNet->GetName(), chosen);
    } else {
      TSelNetNamein2Dialog dialog(DocumentWindowHandle);
      dialog.SetNetNames(endNet->GetName(), startNet->GetName());
      ok = dialog.exec() == 1;
      if (ok) chosen = dialog.GetNetName();
    }
    if (ok && !chosen.empty()) {
      // The chosen name only decides which net survives; the survivor is not renamed. With start
      // net A and end net B, choosing A moves B's contents into A, and any other answer keeps B.
      if (platform::SameText(chosen, startNet->GetName())) MergeNets(startNet, endNet);
      else MergeNets(endNet, startNet);
    } else if (fly != nullptr) {
      RestoreArea(fly->GetBox());
    }
  }
  // Unlike kinds 1 to 3, the chain ends here whether the nets were merged or not, and the next
  // click picks a new start pad.
  ConnectionTrack->SetStartPad(nullptr);
  ConnectionTrack->SetEndPad(nullptr);
}

// First the absorbed net is recorded as taken apart, then its pads, copper and tracks are recorded
// and added under the kept net, and last the new connection is added. Undo runs newest first, so
// the order of these records matters as much as the order of the changes.
void TImgBrevanFrame::MergeNets(TSingleNet* kept, TSingleNet* absorbed) {
  if (kept == nullptr || absorbed == nullptr) return;
  TNetSystem& nets = Database->GetNetSystem();
  TNetClass* all = nets.AllNets();
  // The ids and the name are copied here because the absorbed net is emptied and then deleted
  // further down.
  const std::int32_t keptID = kept->GetNetID();
  const std::int32_t goneID = absorbed->GetNetID();
  const std::string goneName = absorbed->GetName();
  // Has to be read now: once the pads have moved, both ends carry the kept net's id and cannot be
  // told apart.
  const bool endInKept = ConnectionTrack->GetEndPad()->GetNetID() == keptID;
  PendingLog->Clear();
  std::unique_ptr<TStackNet> snapshot = NetRecord(absorbed);
  for (std::int32_t c = 0; c < nets.GetClassCount(); ++c) {
    TNetClass* netClass = nets.GetClass(c);
    // Only classes that list the absorbed net lose a reference and get a record. Class 0 is
    // skipped, since the net itself is deleted through AllNets() at the end.
    if (netClass == nullptr || netClass->GetID() == 0 || !netClass->HasNetID(goneID)) continue;
    netClass->RemoveNetRefByID(goneID);
    TDelNeadleInNetClass removal;
    removal.SetNetID(goneID);
    removal.SetNetClassID(netClass->GetID());
    PendingLog->RecordNetClassRemoval(&removal, 1);
  }
  for (TElecPad* pad : absorbed->GetPadList()) PendingLog->RecordPadLeftNet(PadRecord(pad, 0).get(), 1);
  for (std::int32_t t = absorbed->GetTrackCount() - 1; t >= 0; --t) {
    PendingLog->RecordTrackDeleted(absorbed->GetTrack(t), 1);
    EcoDeleteConnection(goneName, absorbed->GetTrack(t));
  }
// `Word` is pasted into the getter's name and `Kind` selects the matching shape count, so Line
// with kind 1 walks GetShapeCount(1) and GetLine(i). The two must always agree.
#define BOARD_RECORD_REMOVED(Word, Record, Kind)                             \
  for (std::int32_t i = absorbed->GetShapeCount(Kind) - 1; i >= 0; --i)      \
    PendingLog->Record(absorbed->Get##Word(i), 1);
  BOARD_RECORD_REMOVED(Line, RecordNetLineRemoved, 1)
  BOARD_RECORD_REMOVED(Arc, RecordNetArcRemoved, 2)
  BOARD_RECORD_REMOVED(Circle, RecordNetCircleRemoved, 3)
  BOARD_RECORD_REMOVED(Rectangle, RecordNetRectangleRemoved, 4)
  BOARD_RECORD_REMOVED(Polygon, RecordNetPolygonRemoved, 5)
#undef BOARD_RECORD_REMOVED
  PendingLog->RecordNetDeleted(snapshot.get(), 1);
  if (EcoLog) EcoLog->WriteNetDeleted(snapshot->GetName());
  // A copy of the list is needed because MovePad takes each pad out of the absorbed net's own list
  // while the loop runs.
  const std::vector<TElecPad*> pads(absorbed->GetPadList().rbegin(), absorbed->GetPadList().rend());
  // The pads were recorded as leaving the absorbed net for "No Net" above, and
  // join the kept net from there: undone newest first, they are back in "No Net"
  // when the absorbed net is made again, which takes them back.
  for (TElecPad* pad : pads) {
    // With absorbed net 7 and kept net 3, each pad has one record for 7 to 0 and one for 0 to 3,
    // though the pad itself moves directly from 7 to 3.
    std::unique_ptr<TElecPadInfo> joined = PadRecord(pad, keptID);
    joined->SetFirstNetID(0);
    PendingLog->RecordPadLeftNet(joined.get(), 1);
    MovePad(pad, absorbed, kept);
  }
  // The copper moves to the kept net; the absorbed net's tracks that end on a
  // shape follow it to its copy before they are copied themselves.
#define BOARD_MOVE_SHAPES(Word, Record, Kind)                                              \
  for (std::int32_t i = absorbed->GetShapeCount(Kind) - 1; i >= 0; --i) {                   \
    auto* old = absorbed->Get##Word(i);                                                     \
    auto* copy = kept->Add##Word(old, 0);                                                   \
    copy->SetNetID(keptID);                                                                 \
    PendingLog->Record(copy, 1);                                                            \
    for (std::int32_t t = 0; t < absorbed->GetTrackCount(); ++t)                            \
      if (absorbed->GetTrack(t)->IsEnd##Word(old)) absorbed->GetTrack(t)->SetEnd##Word(copy); \
  }
  BOARD_MOVE_SHAPES(Line, RecordNetLineAdded, 1)
  BOARD_MOVE_SHAPES(Arc, RecordNetArcAdded, 2)
  BOARD_MOVE_SHAPES(Circle, RecordNetCircleAdded, 3)
  BOARD_MOVE_SHAPES(Rectangle, RecordNetRectangleAdded, 4)
  BOARD_MOVE_SHAPES(Polygon, RecordNetPolygonAdded, 5)
#undef BOARD_MOVE_SHAPES
  for (std::int32_t t = 0; t < absorbed->GetTrackCount(); ++t) {
    // The id is changed on the original first, so that the track handed over for copying already
    // names the kept net.
    absorbed->GetTrack(t)->SetNetID(keptID);
    TTrack* copy = kept->AddTrackCopy(absorbed->GetTrack(t), 1);
    PendingLog->RecordTrackAdded(copy, 1);
    EcoAddConnection(kept->GetName(), copy);
  }
  ConnectionTrack->SetNetID(keptID);
  ConnectionTrack->SetNetName(kept->GetName());
  TTrack* added = kept->AddTrackCopy(ConnectionTrack, 1);
  ConnectionTrack->SetTrackID(added->GetTrackID());
  // The pad that came from the absorbed net: the start pad if the end pad was already in the kept
  // net, otherwise the end pad.
  TElecPad* joined = endInKept ? ConnectionTrack->GetStartPad() : ConnectionTrack->GetEndPad();
  PendingLog->RecordPadJoinedNet(PadRecord(joined, keptID).get(), 1);
  PendingLog->RecordTrackAdded(added, 1);
  EcoAddConnection(kept->GetName(), added);
  // Deleted only now, because the shapes and tracks above were copied from it. The caller's
  // pointer to the absorbed net must not be used after this.
  all->DeleteNetByID(goneID);
  CommitPendingLog(*PendingLog, *UndoLog);
  kept->UpdateCopperOutlines();
}

// Works in two steps: with a start pad set it drops the line and arms the tool again, and without
// one it leaves the tool.
void TImgBrevanFrame::CancelConnectionTool() {
  if (ConnectionTrack == nullptr) {
    PlaceTool = 0;
    return;
  }
  if (TSigFly* fly = ConnectionTrack->GetFly(0)) RestoreArea(fly->GetBox());
  // Read before ClearPads, as it decides which of the two steps follows. The line's box is
  // likewise used before ClearFigures.
  const bool started = ConnectionTrack->GetStartPad() != nullptr;
  ConnectionTrack->ClearFigures();
  ConnectionTrack->SetFigCount(0);
  ConnectionTrack->ClearPads();
  SelectDatabase->ClearSelectedPads();
  if (started) {
    StartConnection();
    PolygonCrossed = 1;
    return;
  }
  PlaceTool = 0;
  PolygonCrossed = 0;
  RemovePopupShortcuts();
  if (Cursor) Cursor->Erase();
  SetCanvasCursor(kCursorArrow);
  // Undoes the pads-only filter set by StartConnection, so other objects can be picked again.
  Database->GetFilter().SelectAnything();
}

}  // namespace board
