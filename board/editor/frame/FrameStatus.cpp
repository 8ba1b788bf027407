/*
 * Fills the status bar's hover panel and draws an off-screen picture of the board around the pan
 * anchor. The text comes from free functions that read the document and the selection; the frame
 * puts it in the panel and remembers whether a notice or a pick prompt stands there, so that one
 * does not wipe out another. The picture covers twice the view's width and height. To draw it, the
 * frame's view edges and drawing context are lent to the buffer and then restored, and it is drawn
 * again once the view about the anchor reaches outside the covered area.
 */
#include "board/editor/frame/FrameStatus.h"

#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QStatusBar>

#include <cstdlib>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "platform/qt/QtCanvas.h"

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/Numerics.h"
#include "platform/NumberText.h"

namespace board {

std::string MilText(double boardUnits) {
  return platform::FloatToStr(static_cast<platform::Extended>(boardUnits) / kUnitScaleMil);
}

namespace {

// An id without a net gives an empty name, so NetPart then shows its label with nothing after it.
std::string NetName(const TBrevanDatabase& document, std::int32_t netId) {
  const TSingleNet* net = document.FindNetById(netId);
  return net != nullptr ? net->GetName() : std::string();
}

std::string NetPart(const TBrevanDatabase& document, std::int32_t netId) {
  return "   Net:  " + NetName(document, netId) + ";";
}

}  // namespace

// Returns an empty text while a place tool is active or when the edit tool has no prompt;
// ShowPickPrompt takes that as the sign to remove an old prompt. The default case returns at once,
// so `text` is set wherever the ending is added.
std::string PickPromptText(std::uint8_t placeTool, std::uint8_t editTool) {
  if (placeTool != 0) return {};
  const char* text = nullptr;
  switch (editTool) {
    case PickCopyReference: text = "Copy: click the reference point"; break;
    case PasteArrayPick: text = "Paste Array: click the array's points"; break;
    case DeletePick: text = "Delete: click the object to delete"; break;
    case ChangePick: text = "Change: click the object whose properties to edit"; break;
    case RotateComponentPick: text = "Rotate: click the component to rotate"; break;
    case FlipComponentPick: text = "Flip: click the component to flip"; break;
    case ShowNetPick: text = "Show Net: click an object of the net"; break;
    case ShowComponentNetsPick: text = "Show Component Nets: click the component"; break;
    case HideNetPick: text = "Hide Net: click an object of the net"; break;
    case HideComponentNetsPick: text = "Hide Component Nets: click the component"; break;
    case RemoveConnectionPick: text = "Remove Connection: click the connection"; break;
    case UnrouteNetPick: text = "UnRoute Net: click an object of the net"; break;
    case UnrouteConnectionPick: text = "UnRoute Connection: click the connection"; break;
    case UnrouteComponentPick: text = "UnRoute Component: click the component"; break;
    case SetOriginPick: text = "Set Origin: click the new origin"; break;
    case RotateAboutPointPick: text = "Rotate: click the centre of rotation"; break;
    default: return {};
  }
  return std::string(text) + "   (Esc or a right click ends the command)";
}

// Describes the selection when it holds exactly one object and gives an empty text otherwise. The
// kinds are tested in turn and the first one with a count of 1 supplies the text.
std::string BuildHoverText(const TBrevanDatabase& doc, const TBrevanSelection& sel) {
  if (sel.GetObjectCount() != 1) return {};

  if (sel.GetSelectedComponentCount() == 1) {
    const TPCBComponent* c = sel.GetSelectedComponent(0);
    return "   Component:   Designator  " + c->GetDesignator().GetText() + ";   Comment  " + c->GetComment().GetText() +
           ";   FootPrint  " + c->GetFootprintName() + ";";
  }
  if (sel.GetSelectedDesignatorCount() == 1)
    return "   Component Designator:  " + sel.GetSelectedDesignator(0)->GetText() + ";";
  if (sel.GetSelectedCommentCount() == 1)
    return "   Component Comment:  " + sel.GetSelectedComment(0)->GetText() + ";";
  if (sel.GetSelectedPadCount() == 1) {
    const TElecPad* pad = sel.GetSelectedPad(0);
    // Stays empty when the component is not found in the class with ID 0; the pad's name and net
    // are shown all the same.
    std::string owner;
    if (const TPCBComponentClass* all = doc.GetComponentSystem().FindClassByID(0))
      if (const TPCBComponent* c = all->FindComponentByID(pad->GetComponentID())) owner = c->GetDesignator().GetText();
    const TSingleNet* net = doc.FindNetById(pad->GetNetID());
    // Net id 0 and an id that finds no net both read "No Net", unlike NetPart, which leaves the
    // name blank.
    const std::string netName = pad->GetNetID() != 0 && net != nullptr ? net->GetName() : std::string("No Net");
    return "   Component:   " + owner + ";   Designator  " + pad->GetPadName() + ";   Net  " + netName;
  }
  if (sel.GetSelectedNetCount() == 1) {
    const TSingleNet* net = sel.GetSelectedNet(0);
    return "   Net:  " + net->GetName() + ";   NodeCount  " + platform::IntToStr(net->GetPadCount()) + ";   Routed  " +
           MilText(net->GetRoutedLength()) + ";";
  }
  if (sel.GetSelectedTrackCount() == 1) {
    const TTrack* track = sel.GetSelectedTrack(0);
    return NetPart(doc, track->GetNetID()) + "   Routed  " + MilText(track->GetLength()) + ";";
  }
  if (sel.GetSelectedTrackSegCount() == 1) {
    const TTrackSeg* seg = sel.GetSelectedTrackSeg(0);
    return NetPart(doc, seg->GetNetID()) + "   Width  " + MilText(seg->GetWidth()) + ";   Routed  " +
           MilText(seg->GetLength()) + ";";
  }
  if (sel.GetSelectedViaCount() == 1) {
    const TElecVia* via = sel.GetSelectedVia(0);
    return NetPart(doc, via->GetNetID()) + "   KindName  " + via->GetStyleName() + ";   HoleSize  " +
           MilText(via->GetHoleSize()) + ";";
  }
  if (sel.GetSelectedSigFlyCount() == 1) return NetPart(doc, sel.GetSelectedSigFly(0)->GetNetID());

  // Free primitives: the net part only on copper layers.
  auto netPrefix = [&](const TBasePCBShape& shape) {
    return shape.IsOnCopperLayer() ? NetPart(doc, shape.GetNetID()) : std::string();
  };
  if (sel.GetLineCount() == 1) {
    const TPCBLine* line = sel.GetLine(0);
    return netPrefix(*line) + "   Width  " + MilText(line->GetWidth()) + ";   Routed  " + MilText(line->GetLength()) +
           ";";
  }
  if (sel.GetArcCount() == 1) {
    const TPCBArc* arc = sel.GetArc(0);
    return netPrefix(*arc) + "   Width  " + MilText(arc->GetWidth()) + ";   Radius  " + MilText(arc->GetRadius()) +
           ";   StartAngle  " + MilText(arc->GetStartAngle()) + ";   EndAngle  " + MilText(arc->GetEndAngle()) + ";";
  }
  if (sel.GetCircleCount() == 1) {
    const TPCBCircle* circle = sel.GetCircle(0);
    return netPrefix(*circle) + "   Radius  " + MilText(circle->GetRadius()) + ";";
  }
  if (sel.GetRectangleCount() == 1) {
    const TPCBRectangle* fill = sel.GetRectangle(0);
    return netPrefix(*fill) + "   XSize  " + MilText(static_cast<double>(fill->GetWidth())) + ";   YSize  " +
           MilText(static_cast<double>(fill->GetHeight())) + ";";
  }
  // Off the copper layers the prefix is empty, so such a polygon has no description at all.
  if (sel.GetPolygonCount() == 1) return netPrefix(*sel.GetPolygon(0));
  if (sel.GetTextCount() == 1) return "   Text:  " + sel.GetText(0)->GetText() + ";";
  return {};
}

// Reaches a full w and h to each side of the anchor, so the area is twice the view in both
// directions: anchor (1000, 500) with w 400 and h 300 gives x 600 to 1400 and y 200 to 800. The
// sums are made in 64 bits and clamped, so an anchor near the end of the range does not wrap.
TPanArea PanAreaAbout(TPoint anchor, std::int64_t w, std::int64_t h) {
  TPanArea area;
  area.Left = platform::ClampToInt32(std::int64_t{anchor.X} - w);
  area.Right = platform::ClampToInt32(std::int64_t{anchor.X} + w);
  area.Bottom = platform::ClampToInt32(std::int64_t{anchor.Y} - h);
  area.Top = platform::ClampToInt32(std::int64_t{anchor.Y} + h);
  return area;
}

// Tests whether the area that PanAreaAbout would build now still lies inside the stored one. With
// x 600 to 1400 stored, w 400 and the anchor moved from 1000 to 1010, the right side needs 1410
// and the test fails; zoomed in to w 200, an anchor at 1200 needs 1000 to 1400 and passes.
bool PanAreaCovers(const TPanArea& area, TPoint anchor, std::int64_t w, std::int64_t h) {
  return std::int64_t{anchor.X} - w >= area.Left && std::int64_t{anchor.X} + w <= area.Right &&
         std::int64_t{anchor.Y} - h >= area.Bottom && std::int64_t{anchor.Y} + h <= area.Top;
}

// ---- the frame's side ----

namespace {

// The status bar's panel of that index: the main window lays out its panels as
// labels named "StatusPanel<n>"; the frame only fills them.
QLabel* StatusPanel(QStatusBar* bar, int index) {
  // Gives null without a bar or without a label of that name, so callers test the result.
  if (bar == nullptr) return nullptr;
  return bar->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(index));
}

constexpr int kHoverPanel = 3;

}  // namespace

// Writes the pending notice if there is one, else the description of the selection. A notice is
// used up by being shown: the next call finds PressNotice empty and goes back to the description.
void TImgBrevanFrame::UpdateHoverText() {
  if (QLabel* panel = StatusPanel(Main.MainStatusBar, kHoverPanel))
    panel->setText(
        QString::fromStdString(PressNotice.empty() ? BuildHoverText(*Database, *SelectDatabase) : PressNotice));
  // Taken before PressNotice is cleared below, since it tells EndNoticeAfterAction that the panel
  // holds a notice. The mark is dropped with it, so a new notice is not measured against an older
  // state.
  NoticeStands = !PressNotice.empty();
  NoticeMark.reset();
  PressNotice.clear();
  // The text just set has replaced any prompt, so the panel no longer counts as holding one;
  // ShowPickPrompt then fills it only if it was left empty.
  ShownPickPrompt.clear();
  ShowPickPrompt();
}

// Takes the undo generation, the two tools and the selection count as one value, so that comparing
// two marks shows whether something was done in between. A log or selection that does not exist
// counts as 0.
TImgBrevanFrame::TActionMark TImgBrevanFrame::MarkAction() const {
  TActionMark mark;
  mark.Generation = UndoLog ? UndoLog->GetGeneration() : 0;
  mark.PlaceTool = PlaceTool;
  mark.EditTool = EditTool;
  mark.Selected = SelectDatabase ? SelectDatabase->GetObjectCount() : 0;
  return mark;
}

// Takes a notice down once the user has done something. The first call after the notice only
// stores the mark; later calls compare with it. With one object selected at the mark, a call with
// nothing changed keeps the notice, while letting the object go changes the count to 0 and brings
// the normal text back.
void TImgBrevanFrame::EndNoticeAfterAction() {
  if (!NoticeStands || DocumentReady != 1) return;
  const TActionMark now = MarkAction();
  if (!NoticeMark) {
    // The input that showed the notice has ended: what it left is the mark.
    NoticeMark = now;
    return;
  }
  if (now != *NoticeMark) UpdateHoverText();
}

void TImgBrevanFrame::ShowPickPrompt() {
  QLabel* panel = StatusPanel(Main.MainStatusBar, kHoverPanel);
  if (panel == nullptr) return;
  // A document that is not ready counts as having no prompt, which also clears one still standing.
  const std::string prompt = DocumentReady == 1 ? PickPromptText(PlaceTool, EditTool) : std::string();
  const QString shown = panel->text();
  // The prompt takes the panel while it is empty or holds the prompt shown
  // before; a description of the selection keeps it.
  const bool ours = !ShownPickPrompt.empty() && shown == QString::fromStdString(ShownPickPrompt);
  if (!prompt.empty() && (shown.isEmpty() || ours)) {
    panel->setText(QString::fromStdString(prompt));
    ShownPickPrompt = prompt;
  } else if (prompt.empty() && ours) {
    // Reached only when the panel still shows the prompt set here, so a notice or a description is
    // left alone.
    panel->clear();
    ShownPickPrompt.clear();
  }
}

void TImgBrevanFrame::ClearBrowserSelection() {
  if (SecListView != nullptr) SecListView->clearSelection();
}

void TImgBrevanFrame::UpdatePanArea() {
  // The edges are subtracted in 64 bits and the sign dropped, so the order of the two edges does
  // not matter.
  const std::int64_t w = std::llabs(std::int64_t{ViewRight} - ViewLeft);
  const std::int64_t h = std::llabs(std::int64_t{ViewTop} - ViewBottom);
  const TPanArea area = PanAreaAbout(PanAnchor, w, h);
  PanAreaLeft = area.Left;
  PanAreaRight = area.Right;
  PanAreaTop = area.Top;
  PanAreaBottom = area.Bottom;
}

// Draws the board around the anchor into the pan buffer. The buffer has twice the canvas size and
// the area twice the view size, so the picture keeps the scale of the window. From the swap of the
// view edges on there must be no early return, or the frame would go on drawing into the buffer.
void TImgBrevanFrame::RenderPanBuffer() {
  const std::int32_t w = CanvasWidth() * 2;
  const std::int32_t h = CanvasHeight() * 2;
  if (w <= 0 || h <= 0) return;
  if (!PanBufferImage || PanBufferImage->width() != w || PanBufferImage->height() != h) {
    // The canvas paints on the image, so it is released before the image is replaced.
    PanBufferCanvas.reset();
    PanBufferImage = std::make_unique<QImage>(w, h, QImage::Format_RGB32);
    PanBufferCanvas = std::make_unique<platform::QtCanvas>(*PanBufferImage);
  }
  UpdatePanArea();
  AuxView->Init(w, h);
  AuxView->SetViewArea(PanAreaLeft, PanAreaTop, PanAreaRight, PanAreaBottom);
  AuxView->SetClientSize(w, h);

  // The board is drawn as a redraw would, over the covered area into the buffer;
  // then the frame's own window and drawing target come back.
  const TRect visible{ViewLeft, ViewTop, ViewRight, ViewBottom};
  ViewLeft = PanAreaLeft;
  ViewTop = PanAreaTop;
  ViewRight = PanAreaRight;
  ViewBottom = PanAreaBottom;
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  // Binding comes before the three assignments below, because it sets the context up for the
  // frame's own targets and would undo them.
  BindDrawingContext();
  DrawingContext.BufferCanvas = PanBufferCanvas.get();
  DrawingContext.CurrentCanvas = PanBufferCanvas.get();
  DrawingContext.CurrentView = AuxView.get();
  // Recorded and replayed into the buffer as a redraw is: the pours draw only into the recording.
  ToggleRecording();
  {
    // The redraw scope ends with the board pass; the violation markers come after it but still
    // within the recording.
    const TViewRedrawScope view(*this);
    DrawBoardPass(PCBiniData != nullptr ? PCBiniData->GetSingleLayerMode() : 0);
  }
  DrawViolationMarkers();
  // Must come while the context still points at the buffer, as ending the recording replays it
  // there.
  ToggleRecording();
  ViewLeft = visible.Left;
  ViewTop = visible.Top;
  ViewRight = visible.Right;
  ViewBottom = visible.Bottom;
  ViewEdges = visible;
  // Comes after the edges are restored, so that the context is bound to the frame's own view
  // again.
  BindDrawingContext();
}

// Draws the buffer again only when the stored area no longer covers the view's size about the
// anchor. The size is read anew on each call, so zooming out triggers it as well as moving the
// anchor.
void TImgBrevanFrame::RenderPanBufferIfNeeded() {
  const std::int64_t w = std::llabs(std::int64_t{ViewRight} - ViewLeft);
  const std::int64_t h = std::llabs(std::int64_t{ViewTop} - ViewBottom);
  if (PanAreaCovers({PanAreaLeft, PanAreaRight, PanAreaTop, PanAreaBottom}, PanAnchor, w, h)) return;
  UpdatePanArea();
  RenderPanBuffer();
}

}  // namespace board
