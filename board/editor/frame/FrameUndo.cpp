// Committing the pending log into the undo log, and the undo and redo commands
// of the frame. The replay itself is the model's (TUndoReplay); the frame adds
// the selection, the ECO log, the measuring of texts and the screen.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoReplay.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/qt/QtCanvas.h"

namespace board {
namespace {

// What a replay tells the document: texts are measured on the frame's canvas,
// the changes that matter to the schematic go to the ECO log.
class TFrameReplayHooks : public TUndoReplayHooks {
 public:
  explicit TFrameReplayHooks(TImgBrevanFrame& frame) : Frame(frame) {}
  void MeasureText(TPCBText* text) override { Frame.MeasureText(text); }
  void ConnectionAdded(const std::string& netName, const TTrack* track) override {
    Frame.EcoAddConnection(netName, track);
  }
  void ConnectionDeleted(const std::string& netName, const TTrack* track) override {
    Frame.EcoDeleteConnection(netName, track);
  }
  void NetAdded(const std::string& name) override { Frame.EcoLog->WriteNetAdded(name); }
  void NetDeleted(const std::string& name) override { Frame.EcoLog->WriteNetDeleted(name); }
  void NetRenamed(const std::string& before, const std::string& after) override {
    Frame.EcoLog->WriteNetRenamed(before, after);
  }
  void ComponentAdded(const TPCBComponent& c) override {
    Frame.EcoLog->WriteComponentAdded(c.GetDesignator().GetText(), c.GetComment().GetText(), c.GetFootprintName());
  }
  void ComponentDeleted(const TPCBComponent& c) override {
    Frame.EcoLog->WriteComponentDeleted(c.GetDesignator().GetText(), c.GetComment().GetText(),
                                        c.GetFootprintName());
  }
  void DesignatorChanged(const std::string& before, const std::string& after) override {
    Frame.EcoLog->WriteDesignatorChange(before, after);
  }
  void CommentChanged(const std::string& designator, const std::string& before, const std::string& after) override {
    Frame.EcoLog->WriteCommentChange(designator, before, after);
  }
  void FootprintRemoved(const TFootprint& footprint) override { Frame.ReleaseFootprint(footprint); }

 private:
  TImgBrevanFrame& Frame;
};

template <class Figure>
TTrack* TrackOf(const TBrevanDatabase* db, const Figure* figure) {
  if (db == nullptr || figure == nullptr) return nullptr;
  TNetClass* all = db->GetNetSystem().AllNets();
  TSingleNet* net = all != nullptr ? all->FindNetByID(figure->GetNetID()) : nullptr;
  return net != nullptr ? net->FindTrackByID(figure->GetTrackID()) : nullptr;
}

}  // namespace

void TImgBrevanFrame::CommitPendingLog(TCommandManger& source, TCommandManger& destination) {
  if (source.GetCommandCount() == 0) {
    // An action that recorded nothing drops the history.
    destination.Clear();
    return;
  }
  // The tracks whose flying lines follow a removed segment or via: found before
  // the commands move (the table's codes 43, 46 and 71).
  std::vector<TTrack*> flyTracks;
  std::unordered_set<const TTrack*> listed;
  for (std::int32_t i = 0; i < source.GetCommandCount(); ++i) {
    const TR_Command* c = source.GetCommand(i);
    TTrack* t = nullptr;
    switch (c->GetOperationCode()) {
      case 43: t = FindTrackOfFigure(c->GetFly()); break;
      case 46: t = FindTrackOfFigure(c->GetSeg()); break;
      case 71: t = FindTrackOfFigure(c->GetVia()); break;
      default: break;
    }
    if (t != nullptr && listed.insert(t).second) flyTracks.push_back(t);
  }
  MoveAsOneGroup(source, destination);
  // The recorded objects are gone from the board: one redraw takes every trace
  // of them off the screen and leaves the objects around them intact.
  if (DocumentReady == 1 && BackImage_ != nullptr) {
    RedrawBoard(1);
    for (TTrack* t : flyTracks) RedrawTrackFlyLines(t);
  }
}

TTrack* TImgBrevanFrame::FindTrackOfFigure(const TElecVia* figure) const { return TrackOf(Database.get(), figure); }
TTrack* TImgBrevanFrame::FindTrackOfFigure(const TTrackSeg* figure) const { return TrackOf(Database.get(), figure); }
TTrack* TImgBrevanFrame::FindTrackOfFigure(const TSigFly* figure) const { return TrackOf(Database.get(), figure); }

void TImgBrevanFrame::RedrawTrackFlyLines(TTrack* track) {
  if (track == nullptr) return;
  track->UpdatePlaneFlags();
  if (DocumentReady != 1 || BackImage_ == nullptr) return;
  BindDrawingContext();
  for (std::int32_t i = 0; i < track->GetFlyCount(); ++i) {
    TSigFly* fly = track->GetFly(i);
    if (fly->GetVisible() == 1 && fly->GetPlaneConnected() == 0) {
      fly->Draw(0, 0, 0, 0);
      fly->Draw(0, 0, 1, 0);
      continue;
    }
    // Hidden or plane-connected: shown once as a highlight, its flags kept.
    const std::uint8_t selected = fly->GetSelected(), plane = fly->GetPlaneConnected(), shown = fly->GetVisible();
    fly->SetPlaneConnected(0);
    fly->SetVisible(1);
    fly->SetSelected(1);
    fly->Draw(RGB(255, 255, 0), 1, 1, 0);
    fly->SetSelected(selected);
    fly->SetPlaneConnected(plane);
    fly->SetVisible(shown);
  }
  if (GetHost() != nullptr) GetHost()->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

void TImgBrevanFrame::AddTouchedTrack(TTrack* track) { AddTrackOnce(TouchedTracks, track); }

void TImgBrevanFrame::RemoveTouchedTrack(std::int32_t netId, std::int32_t trackId) {
  RemoveTrackByIds(TouchedTracks, netId, trackId);
}

std::uint8_t TImgBrevanFrame::UndoCommand(TR_Command& command, TNetClass* allNets,
                                          TPCBComponentClass* allComponents) {
  TFrameReplayHooks hooks(*this);
  TUndoReplay replay(Database.get(), allNets, allComponents, &hooks);
  replay.SetTouchedTracks(std::move(TouchedTracks));
  const std::uint8_t done = replay.Replay(command, 1);
  TouchedTracks = replay.GetTouchedTracks();
  return done;
}

// Undo and Redo are enabled by the log alone. A tool still running when they
// are picked (a floating paste after its drops, a spin waiting for its next
// pick, a pick mode, a placement tool) ends first, as Escape ends it, so that
// they take back or bring again what is on the board and in the log. A route
// under way, which only its own Cancel ends, and a polygon that crosses itself
// keep them from acting.
void TImgBrevanFrame::EndFloatingPaste() {
  if (DocumentReady != 1 || (PlaceTool == 0 && EditTool == 0)) return;
  const bool routing = PlaceTool == RouteManual || PlaceTool == RouteDynamic || PlaceTool == RouteWithTrackMenu;
  if (routing && FirstPointTaken == 1) return;
  CancelCurrentTool();
}

// A pour being filled on a worker is taken over first: its copper may belong
// to the action about to be taken back or brought again.
void TImgBrevanFrame::Undo() {
  if (UndoLog->GetCanUndo()) {
    EndFloatingPaste();
    CompleteBackgroundRepour();
  }
  if (DocumentReady != 1 || !UndoLog->GetCanUndo() || PlaceTool != 0 || EditTool != 0) return;
  const std::uint8_t selected = SelectDatabase->GetObjectCount() > 0 ? 1 : 0;
  PickAtCursor(1, 1);
  TouchedTracks.clear();
  if (RouteModule) RouteModule->NoteReplayStart();
  const std::int32_t from = UndoLog->GetPosition();
  TFrameReplayHooks hooks(*this);
  TUndoReplay replay(*Database, &hooks);
  // A selection was cleared: FinishReplay redraws the whole view.
  if (selected != 0) replay.SkipChangedBoxes();
  replay.UndoGroup(*UndoLog);
  FinishReplay(replay, selected != 0 || SelectDatabase->GetObjectCount() > 0 ? 1 : 0);
  NoteReplayedTracks(UndoLog->GetPosition(), from);
  // The selection was cleared: the status bar no longer describes an object
  // the replay may have taken away.
  UpdateHoverText();
}

// The router keeps its obstacle models of the board between routes: a replay
// of nothing but tracks' figures (a route taken back or laid again) tells it
// their nets, so that the next route models only those again.
void TImgBrevanFrame::NoteReplayedTracks(std::int32_t from, std::int32_t to) {
  if (!RouteModule || from >= to) return;
  std::vector<std::int32_t> nets;
  for (std::int32_t i = from; i < to; ++i) {
    const TR_Command* c = UndoLog->GetCommand(i);
    if (c == nullptr) return;
    std::int32_t payloads = 0;
#define BOARD_COUNT_PAYLOAD(Class, Slot) payloads += c->Get##Slot() != nullptr ? 1 : 0;
    BOARD_UNDO_PAYLOAD_SLOTS(BOARD_COUNT_PAYLOAD)
#undef BOARD_COUNT_PAYLOAD
    payloads += (c->GetBoardOutline() != nullptr ? 1 : 0) + (c->GetOutlineCut() != nullptr ? 1 : 0);
    if (payloads != 1) return;
    if (c->GetTrack() != nullptr) nets.push_back(c->GetTrack()->GetNetID());
    else if (c->GetSeg() != nullptr) nets.push_back(c->GetSeg()->GetNetID());
    else if (c->GetVia() != nullptr) nets.push_back(c->GetVia()->GetNetID());
    else if (c->GetFly() != nullptr) nets.push_back(c->GetFly()->GetNetID());
    else if (c->GetTrackEnds() != nullptr) nets.push_back(c->GetTrackEnds()->GetNetID());
    else return;  // anything else: the router models the whole board again
  }
  RouteModule->NoteReplayEdit(nets);
}

void TImgBrevanFrame::Redo() {
  if (UndoLog->GetCanRedo()) {
    EndFloatingPaste();
    CompleteBackgroundRepour();
  }
  if (DocumentReady != 1 || !UndoLog->GetCanRedo() || PlaceTool != 0 || EditTool != 0) return;
  const std::uint8_t selected = SelectDatabase->GetObjectCount() > 0 ? 1 : 0;
  PickAtCursor(1, 1);
  TouchedTracks.clear();
  const TR_Command* next = UndoLog->GetCommand(UndoLog->GetRedoPosition() - 1);
  if (next == nullptr) {
    UndoLog->Clear();
    return;
  }
  if (next->GetActionSize() == 0) return;
  if (RouteModule) RouteModule->NoteReplayStart();
  const std::int32_t from = UndoLog->GetPosition();
  TFrameReplayHooks hooks(*this);
  TUndoReplay replay(*Database, &hooks);
  if (selected != 0) replay.SkipChangedBoxes();
  replay.RedoGroup(*UndoLog);
  FinishReplay(replay, selected != 0 || SelectDatabase->GetObjectCount() > 0 ? 1 : 0);
  NoteReplayedTracks(from, UndoLog->GetPosition());
  UpdateHoverText();
}

void TImgBrevanFrame::FinishReplay(TUndoReplay& replay) { FinishReplay(replay, 1); }

void TImgBrevanFrame::FinishReplay(TUndoReplay& replay, std::uint8_t wholeRedraw) {
  // Touched tracks are chained again even after a failed step: the commands
  // replayed before it stay on the board. What the chaining changes is in the
  // tracks' boxes before and after it.
  std::vector<TRect> changed = replay.GetChangedBoxes();
  TouchedTracks = replay.GetTouchedTracks();
  for (TTrack* t : TouchedTracks) {
    if (t->GetNetID() == 0 || t->GetTrackID() == 0) continue;
    TRect box{0, 0, 0, 0};
    if (TrackFiguresBox(*t, box)) changed.push_back(box);
    RepairTrackChain(*t);
    if (TrackFiguresBox(*t, box)) changed.push_back(box);
    RedrawTrackFlyLines(t);
  }
  TouchedTracks.clear();
  Database->SetModified(1);
  if (wholeRedraw == 0 && replay.ChangedBoxesKnown() && !changed.empty())
    RedrawChangedArea(changed);
  else
    RedrawBoard(1);
}

void TImgBrevanFrame::RedrawChangedArea(const std::vector<TRect>& boxes) {
  // A single layer's pass is not one of the objects in an area (it draws the
  // whole layer): taken for the area alone, it left the back image beside it
  // unlike a fresh one (a board edge over the holes it crosses), so the whole
  // picture is drawn again.
  const bool singleLayer = PCBiniData != nullptr && PCBiniData->GetSingleLayerMode() != 0;
  if (singleLayer || boxes.empty() || CanvasW <= 0 || CanvasH <= 0 || ViewRight == ViewLeft) {
    RedrawBoard(1);
    return;
  }
  TRect area = boxes.front();
  for (const TRect& b : boxes) {
    area.Left = std::min({area.Left, b.Left, b.Right});
    area.Right = std::max({area.Right, b.Left, b.Right});
    area.Top = std::max({area.Top, b.Top, b.Bottom});
    area.Bottom = std::min({area.Bottom, b.Top, b.Bottom});
  }
  // The pixels taken from the new drawing: the area and 3 pixels around it, for
  // what rounds onto the pixel beside an object's box.
  const platform::CanvasPoint a = WorldToClient({area.Left, area.Top});
  const platform::CanvasPoint b = WorldToClient({area.Right, area.Bottom});
  constexpr std::int32_t kMargin = 3;
  const platform::CanvasRect pixels{std::max(std::min(a.X, b.X) - kMargin, 0), std::max(std::min(a.Y, b.Y) - kMargin, 0),
                                    std::min(std::max(a.X, b.X) + kMargin + 1, CanvasW),
                                    std::min(std::max(a.Y, b.Y) + kMargin + 1, CanvasH)};
  if (pixels.Left >= pixels.Right || pixels.Top >= pixels.Bottom) {
    // Nothing changed in view; the flying lines drawn into the back image are
    // shown as a whole redraw would leave them (it redraws nothing else here).
    RedrawBoard(1);
    return;
  }
  if (std::int64_t{pixels.Right - pixels.Left} * (pixels.Bottom - pixels.Top) * 2 > std::int64_t{CanvasW} * CanvasH) {
    RedrawBoard(1);
    return;
  }
  // Drawn: every object reaching within 8 more pixels of the area, so nothing
  // outside it paints into the pixels taken.
  const double perPixel = std::abs(static_cast<double>(ViewRight) - ViewLeft) / CanvasW;
  const auto grow = static_cast<std::int64_t>(perPixel * (kMargin + 8)) + 1;
  const auto narrow = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  const TRect window{narrow(area.Left - grow), narrow(std::int64_t{area.Top} + grow), narrow(std::int64_t{area.Right} + grow),
                     narrow(std::int64_t{area.Bottom} - grow)};
  DrawAreaPass(window);
  BackCanvas_->CopyRect(pixels, *WindowCanvas_, pixels);
  ShowWholeBackBuffer();
  RestoreHeldHandles();
}

void TImgBrevanFrame::DrawAreaPass(const TRect& window) {
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  if (DrawingContext.BufferCanvas != BackCanvas_.get()) BindDrawingContext();
  // The strip pass culls to the window and draws onto the front image, whose
  // other pixels are laid anew from the back image by the caller.
  DrawingContext.StripMode = 1;
  DrawingContext.StripWindow = window;
  ToggleRecording();
  const std::uint8_t singleLayer = PCBiniData != nullptr ? PCBiniData->GetSingleLayerMode() : 0;
  if (singleLayer == 0) {
    // The board changed: the drawing index is built again by the next view change.
    if (ViewRedraw == 0) IndexCurrent = false;
    Database->DrawArea(1, SelectionLifted, window);
  } else {
    DrawBoardPass(singleLayer);
  }
  ToggleRecording();
  // The markers are drawn straight onto a canvas, not recorded: onto the front
  // image the strip went to, whose pixels of the area the caller takes.
  platform::Canvas* const canvas = DrawingContext.CurrentCanvas;
  DrawingContext.CurrentCanvas = DrawingContext.WindowCanvas;
  DrawViolationMarkers();
  DrawingContext.CurrentCanvas = canvas;
  DrawingContext.StripMode = 0;
}

}  // namespace board
