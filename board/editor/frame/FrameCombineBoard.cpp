// Combine Board: the picked part of the board repeated as a rectangular array of
// plain copies (a panel). Copies carry no nets: routed segments become free
// lines and arcs, components and free pads land on "No Net".

#include <QDialog>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "board/editor/dialogs/CombineDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/TrackOutline.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/TearDrop.h"
#include "board/model/tracks/TearDropRounds.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr std::int32_t kMechanical1 = 49;
// The shared array set-up's work bytes as the Combine Board steps use them; the
// last is the flag that makes the next Paste place the whole array.
constexpr std::size_t kXStepTaken = 0;
constexpr std::size_t kYStepTaken = 1;
constexpr std::size_t kFirstPointTaken = 2;
constexpr std::size_t kImmediateArrayFlag = 3;

}  // namespace

TArraySetup& TImgBrevanFrame::CombineSetup() { return SharedArraySetup != nullptr ? *SharedArraySetup : *ArraySetup; }

void TImgBrevanFrame::StartCombineBoard() {
  if (DocumentReady != 1 || CombineSetup().WorkBytes[kImmediateArrayFlag] != 0) return;
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  filter.SetComponentEn(1);
  filter.SetPadEn(1);
  filter.SetTraceEn(1);
  filter.SetCopperEn(1);
  filter.SetViaEn(1);
  filter.SetDimensionEn(1);
  filter.SetLine(1);
  filter.SetArc(1);
  filter.SetCircle(1);
  filter.SetRectangle(1);
  filter.SetPolygon(1);
  filter.EnableAll();
  if (TLayerStack* layers = filter.GetLayerStack()) layers->SetAllSelectable(1);
  EditTool = CombineBoardPick;
  SetCanvasCursor(kCursorNone);
  Database->SetModified(1);
  DeselectAndEmpty();
  RedrawBoard(1);
}

void TImgBrevanFrame::StartModuleCopy() {
  if (DocumentReady != 1 || CombineSetup().WorkBytes[kImmediateArrayFlag] != 0) return;
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  filter.SetComponentEn(1);
  if (TLayerStack* layers = filter.GetLayerStack()) layers->SetAllSelectable(1);
  EditTool = ModuleCopyPick;
  SetCanvasCursor(kCursorNone);
  Database->SetModified(1);
  DeselectAndEmpty();
  // The first click starts the area pick, not a paste of what was copied before.
  if (ClipboardDatabase != nullptr) ClipboardDatabase->FreeObjects();
  RedrawBoard(1);
}

void TImgBrevanFrame::DropComponentPartsFromSelection() {
  TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = s.GetSelectedPadCount() - 1; i >= 0; --i) {
    TElecPad* pad = s.GetSelectedPad(i);
    if (pad->GetComponentID() == 0) continue;
    pad->SetSelected(0);
    s.DeleteSelectedPad(i);
  }
  for (std::int32_t i = s.GetSelectedDesignatorCount() - 1; i >= 0; --i) {
    s.GetSelectedDesignator(i)->SetSelected(0);
    s.DeleteSelectedDesignator(i);
  }
  for (std::int32_t i = s.GetSelectedCommentCount() - 1; i >= 0; --i) {
    s.GetSelectedComment(i)->SetSelected(0);
    s.DeleteSelectedComment(i);
  }
}

void TImgBrevanFrame::CombineBoardSetup() {
  PlaceTool = 0;
  DropComponentPartsFromSelection();
  if (SelectDatabase->GetObjectCount() == 0) return;
  TRect box{};
  {
    // The box of what the copies will be: segments count as their lines.
    TBrevanDatabase plain;
    CopyAsPlainObjects(plain, *SelectDatabase);
    const bool boxed = plain.GetBoundRect(box, nullptr, nullptr, nullptr, nullptr);
    plain.FreeObjects();
    if (!boxed) return;
  }
  TArraySetup& setup = CombineSetup();
  // Default steps: 1.2 times the area, in whole mils.
  auto step = [](std::int32_t extent) {
    return platform::ClampToInt32(static_cast<std::int64_t>(std::llround(double(extent) * 1.2)) / 10000 * 10000);
  };
  setup.HorizontalIncrement = step(std::abs(box.Right - box.Left));
  setup.VerticalIncrement = step(std::abs(box.Top - box.Bottom));
  setup.CombineOtherBoard = 0;
  std::uint8_t onMouse = 0;
  TCombineDialog dialog(DocumentWindowHandle);
  dialog.InitInfo(&setup, &onMouse, Database->GetUnitScale(), LanguageName());
  if (RunDialog(dialog) != QDialog::Accepted) {
    DeselectAndEmpty();
    RedrawBoard(1);
    return;
  }
  Database->SetModified(1);
  if (setup.CombineOtherBoard != 0) {
    // The next Paste, in this board or another, places the whole array.
    if (ClipboardDatabase != nullptr && (setup.HorizontalCount != 0 || setup.VerticalCount != 0)) {
      ClipboardDatabase->FreeObjects();
      CopyAsPlainObjects(*ClipboardDatabase, *SelectDatabase);
      setup.WorkBytes[kImmediateArrayFlag] = 1;
      UpdateEditCommands();
    }
    return;
  }
  if (setup.HorizontalCount <= 1 && setup.VerticalCount <= 1) return;
  if (onMouse != 0) {
    EditTool = CombineBoardArray;
    SetCanvasCursor(kCursorNone);
    setup.WorkBytes[kXStepTaken] = setup.HorizontalCount < 2 ? 1 : 0;
    setup.WorkBytes[kYStepTaken] = setup.VerticalCount < 2 ? 1 : 0;
    setup.WorkBytes[kFirstPointTaken] = 0;
    MarkCombineArea(box);
    return;
  }
  CombineBoardArrayNow();
}

void TImgBrevanFrame::MarkCombineArea(const TRect& box) {
  TPCBRectangle marker;
  marker.SetCorner(TPoint{box.Left, box.Top}, 1);
  marker.SetCorner(TPoint{box.Right, box.Bottom}, 2);
  marker.SetCorner(TPoint{box.Left, box.Bottom}, 3);
  marker.SetCorner(TPoint{box.Right, box.Top}, 4);
  marker.SetLayer(kMechanical1);
  marker.SetKeepout(1);
  marker.SetNetID(0);
  if (TLayer* layer = Database->GetLayerStack().GetLayer(kMechanical1)) layer->SetVisible(1);
  // Not recorded: the marker only shows the area while the steps are picked and
  // goes when the array is placed or the tool is cancelled.
  Database->AddRectangle(&marker);
  if (TPCBRectangle* added = Database->FindRectangleById(Database->GetLastAddedRectangleId())) added->SetSelected(1);
  if (!ArrayOutline) ArrayOutline = std::make_unique<TPCBRectangle>();
  ArrayOutline->Assign(&marker);
  ArrayOutline->UpdateBox();
  ArrayOutline->SetSelected(1);
  RedrawBoard(1);
}

TPCBRectangle* TImgBrevanFrame::CombineAreaMarker() const {
  const std::int32_t n = Database->GetRectangleCount();
  if (n == 0) return nullptr;
  TPCBRectangle* last = Database->GetRectangle(n - 1);
  if (last == nullptr || last->GetLayer() != kMechanical1 || last->GetKeepout() != 1 || last->GetSelected() != 1)
    return nullptr;
  return last;
}

void TImgBrevanFrame::DropCombineAreaMarker() {
  if (TPCBRectangle* marker = CombineAreaMarker()) {
    Database->DeleteRectangleById(marker->GetId());
    RedrawBoard(1);
  }
}

void TImgBrevanFrame::FollowArrayOutline() {
  if (!ArrayOutline) return;
  TArraySetup& setup = CombineSetup();
  const auto offset = [this] {
    return TPoint{platform::ClampToInt32(std::int64_t{CursorPoint.X} - ArrayFollowPoint.X),
                  platform::ClampToInt32(std::int64_t{CursorPoint.Y} - ArrayFollowPoint.Y)};
  };
  if (EditTool == PasteArrayFloating && setup.WorkBytes[kImmediateArrayFlag] == 1) {
    // The whole array rides on the cursor; the drop places it at the outline.
    RestoreArea(ArrayOutline->GetUpdatedBox());
    const TPoint d = offset();
    ArrayOutline->MoveBy(d.X, d.Y);
    ArrayFollowPoint = CursorPoint;
  } else if (EditTool == CombineBoardArray && setup.WorkBytes[kFirstPointTaken] == 1) {
    // The picked area shown where the next click would put its copy: the area
    // offset by the cursor's distance from the reference point.
    const TPCBRectangle* marker = CombineAreaMarker();
    if (marker == nullptr) return;
    RestoreArea(ArrayOutline->GetUpdatedBox());
    ArrayOutline->Assign(marker);
    const TPoint d = offset();
    ArrayOutline->MoveBy(d.X, d.Y);
  } else {
    return;
  }
  if (GetDocumentReady() != 1) return;
  BindDrawingContext();
  TShapeDrawArgs args;
  args.CanvasSel = 0;  // the window
  args.Force = 1;
  args.UseAlt = 1;
  args.AltColour = RGB(255, 0, 0);
  ArrayOutline->Draw(args);
  const platform::CanvasRect area = WindowAreaOf(ArrayOutline->GetUpdatedBox());
  if (GetHost() != nullptr) GetHost()->UpdateRect(area);
}

void TImgBrevanFrame::CombineBoardArrayClick(TBrevanSelection& picked) {
  TArraySetup& setup = CombineSetup();
  if (setup.WorkBytes[kFirstPointTaken] == 0) {
    // The reference point, on the centre of a picked pad or via when one is
    // within the electrical-grid range.
    TPoint p = CursorPoint;
    const std::int32_t range = Database->GetElectricalRange();
    bool snapped = false;
    auto near = [&](TPoint centre) {
      if (snapped || range <= 0) return;
      if (IsGapofTwoPointLowerThanDistance(p.X, p.Y, centre.X, centre.Y, range) != 0) {
        p = centre;
        snapped = true;
      }
    };
    for (std::int32_t i = 0; i < picked.GetSelectedComponentCount(); ++i) {
      const TPCBComponent* c = picked.GetSelectedComponent(i);
      for (std::int32_t k = 0; k < c->GetPadCount(); ++k) near(c->GetPad(k)->GetPosition());
    }
    for (std::int32_t i = 0; i < picked.GetSelectedPadCount(); ++i) near(picked.GetSelectedPad(i)->GetPosition());
    for (std::int32_t i = 0; i < picked.GetSelectedViaCount(); ++i) near(picked.GetSelectedVia(i)->GetPosition());
    ArrayFollowPoint = p;
    setup.WorkBytes[kFirstPointTaken] = 1;
    return;
  }
  TPCBRectangle* marker = CombineAreaMarker();
  if (marker == nullptr) return;
  const TRect area = marker->GetUpdatedBox();
  const std::int64_t width = std::abs(std::int64_t{area.Right} - area.Left);
  const std::int64_t height = std::abs(std::int64_t{area.Top} - area.Bottom);
  const std::int64_t dx = std::int64_t{CursorPoint.X} - ArrayFollowPoint.X;
  const std::int64_t dy = std::int64_t{CursorPoint.Y} - ArrayFollowPoint.Y;
  // The area moved by the click's offset must clear the area itself.
  if (std::abs(dx) < width && std::abs(dy) < height) return;
  if (setup.WorkBytes[kXStepTaken] == 0 && std::abs(dx) > width) {
    setup.HorizontalIncrement = platform::ClampToInt32(dx);
    setup.WorkBytes[kXStepTaken] = 1;
  }
  if (setup.WorkBytes[kYStepTaken] == 0 && std::abs(dy) > height) {
    setup.VerticalIncrement = platform::ClampToInt32(dy);
    setup.WorkBytes[kYStepTaken] = 1;
  }
  if (setup.WorkBytes[kXStepTaken] == 0 || setup.WorkBytes[kYStepTaken] == 0) return;
  const std::int32_t markerId = marker->GetId();
  CombineBoardArrayNow();
  Database->DeleteRectangleById(markerId);
  setup.WorkBytes[kXStepTaken] = 0;
  setup.WorkBytes[kYStepTaken] = 0;
  setup.WorkBytes[kFirstPointTaken] = 0;
  EditTool = 0;
  ApplyCurrentLayerDisplay();
  RedrawBoard(1);
}

void TImgBrevanFrame::CombineBoardArrayNow() {
  TArraySetup& setup = CombineSetup();
  auto plain = std::make_unique<TBrevanDatabase>();
  CopyAsPlainObjects(*plain, *SelectDatabase);
  const std::int32_t columns = std::max(setup.HorizontalCount, 1);
  const std::int32_t rows = std::max(setup.VerticalCount, 1);
  const std::int32_t dx = setup.HorizontalIncrement;
  const std::int32_t dy = setup.VerticalIncrement;
  // The copies are recorded straight into UndoLog and then bound into one
  // group, so one Undo takes the whole panel back and the history before it
  // stays.
  const std::int32_t start = UndoLog->GetPosition();
  // The pours T owns move with it; the move of a set moves only held outlines.
  auto move = [&plain](std::int32_t x, std::int32_t y) {
    plain->MoveSelection(x, y, 1, 1);
    plain->GetSmartCopperSystem().MoveBy(x, y);
  };
  std::int32_t index = 0;
  for (std::int32_t j = 0; j < columns; ++j) {
    if (j >= 1) move(dx, 0);
    for (std::int32_t k = 0; k < rows; ++k) {
      if (k >= 1) move(0, dy);
      if (j != 0 || k != 0) InsertCopies(plain.get(), 1, ++index);
    }
    move(0, platform::ClampToInt32(-std::int64_t{dy} * (rows - 1)));
  }
  if (plain->GetSmartCopperSystem().GetSmartCopperCount() > 0) {
    // Added pours are not recorded: an Undo of the group would leave their
    // copies behind, so the history goes instead.
    UndoLog->Clear();
  } else {
    GroupRecordedCommands(start);
  }
  plain->FreeObjects();
  DeselectAndEmpty();
  EditTool = 0;
  SetCanvasCursor(kCursorNone);
  PickAtCursor(1, 1);
  ZoomToBoard();
}

void TImgBrevanFrame::InsertCopies(TBrevanDatabase* source, std::uint8_t sameBoard, std::int32_t /*index*/) {
  if (source == nullptr || source->GetObjectCount() == 0) return;
  InsertPlainCopy(source, sameBoard);
}

void TImgBrevanFrame::InsertPlainCopy(TBrevanDatabase* source, std::uint8_t sameBoard) {
  // Components (new designators), free pads on "No Net", dimensions and
  // primitives, each command with group value 1 for the caller's grouping.
  PasteObjects(source, 1);
  // Free vias join the track 0 of "No Net"; from another board their styles
  // are found in, or added to, this board's via group.
  TViaGroup* sourceStyles = &source->GetViaGroup();
  for (std::int32_t i = 0; i < source->GetSelectedViaCount(); ++i) {
    TElecVia* via = source->GetSelectedVia(i);
    const std::int32_t style = via->GetStyleID();
    if (sameBoard != 1) {
      const std::int32_t id = FindOrAddViaStyle(sourceStyles->FindViaByID(style), &Database->GetViaGroup());
      if (id >= 0) via->SetViaStyleID(id);
    }
    Database->AddVia(via, 1);
    via->SetViaStyleID(style);
    TSingleNet* noNet = Database->FindNetById(0);
    TTrack* track = noNet != nullptr ? noNet->FindTrackByID(0) : nullptr;
    if (track != nullptr && track->GetViaCount() > 0) UndoLog->RecordViaAdded(track->GetVia(track->GetViaCount() - 1), 1);
  }
  // Pours: copies under new ids, with their poured pieces.
  const TSmartCopperSystem& pours = source->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    Database->GetSmartCopperSystem().AddSmartCopper(pours.GetSmartCopper(i));
}

void TImgBrevanFrame::CopyAsPlainObjects(TBrevanDatabase& target, const TBrevanSelection& source) {
  if (source.GetObjectCount() == 0) return;
  target.CopySelection(source);
  // Copper shapes of nets lose their net.
#define BOARD_PLAIN_COPPER(Word)                                      \
  for (std::int32_t i = source.GetSelectedCopper##Word##Count() - 1; i >= 0; --i) { \
    const auto* shape = source.GetSelectedCopper##Word(i);            \
    target.GetPlanarSystem().Add##Word(shape, 0);                     \
    auto* copy = target.GetPlanarSystem().Get##Word(target.GetPlanarSystem().Get##Word##Count() - 1); \
    copy->SetNetID(0);                                                \
    copy->SetSelected(0);                                             \
  }
  BOARD_PLAIN_COPPER(Line)
  BOARD_PLAIN_COPPER(Arc)
  BOARD_PLAIN_COPPER(Circle)
  BOARD_PLAIN_COPPER(Rectangle)
  BOARD_PLAIN_COPPER(Polygon)
#undef BOARD_PLAIN_COPPER
  for (std::int32_t i = source.GetSelectedTrackSegCount() - 1; i >= 0; --i)
    SegmentToPrimitives(target, *source.GetSelectedTrackSeg(i));
  target.GetViaGroup().Assign(&Database->GetViaGroup());
  for (std::int32_t i = source.GetSelectedViaCount() - 1; i >= 0; --i) target.AddVia(source.GetSelectedVia(i), 0);
  // The pours whose outlines were picked.
  for (std::int32_t i = source.GetSelectedPourOutlineCount() - 1; i >= 0; --i) {
    const TSmartCopper* pour =
        Database->GetSmartCopperSystem().FindSmartCopperById(source.GetSelectedPourOutline(i)->GetOwnerId());
    if (pour != nullptr) target.GetSmartCopperSystem().AddSmartCopper(pour);
  }
}

void TImgBrevanFrame::SegmentToPrimitives(TBrevanDatabase& target, const TTrackSeg& segment) {
  if (segment.GetIsArc() != 0) {
    TPCBArc arc;
    SegmentToArc(segment, arc);
    arc.SetNetID(0);
    target.GetPlanarSystem().AddArc(&arc, 0);
  } else {
    TPCBLine line;
    line.SetLayer(segment.GetLayer());
    line.SetWidth(segment.GetWidth());
    line.SetStartPoint(segment.GetStartPoint());
    line.SetEndPoint(segment.GetEndPoint());
    target.GetPlanarSystem().AddLine(&line, 0);
  }
  if (segment.GetTearDropAtStart() == 1)
    TeardropToPrimitives(target.GetPlanarSystem(), *segment.GetTearDrop(1), segment.GetLayer(), segment.GetWidth());
  if (segment.GetTearDropAtEnd() == 1)
    TeardropToPrimitives(target.GetPlanarSystem(), *segment.GetTearDrop(2), segment.GetLayer(), segment.GetWidth());
}

void TImgBrevanFrame::TeardropToPrimitives(TPCBPlanarSystem& planar, const TDataTearDrop& drop, std::int32_t layer,
                                           std::int32_t width) {
  if (drop.GetKind() == kTearDropStraight) TeardropLines(planar, drop, layer, width);
  if (drop.GetKind() == kTearDropArc) TeardropArcs(planar, drop, layer, width);
}

// The strokes are twice the segment's width, set in by odd multiples of it, so
// the outermost ones end on the teardrop's edge.
void TImgBrevanFrame::TeardropLines(TPCBPlanarSystem& planar, const TDataTearDrop& drop, std::int32_t layer,
                                    std::int32_t width) {
  TPCBLine line;
  line.SetLayer(layer);
  line.SetWidth(platform::ClampToInt32(2LL * width));
  line.SetStartPoint(drop.GetEndPoint());
  auto add = [&](const TTearDropRound& round) {
    for (const TPoint& to : {round.Edge1, round.Edge2}) {
      line.SetEndPoint(to);
      planar.AddLine(&line, 0);
    }
  };
  ForEachTearDropRound(drop, kTearDropStraight, width, add);
}

void TImgBrevanFrame::TeardropArcs(TPCBPlanarSystem& planar, const TDataTearDrop& drop, std::int32_t layer,
                                   std::int32_t width) {
  const TPoint e = drop.GetEndPoint();
  auto angle = [](TPoint centre, TPoint p) {
    return platform::RoundToInt(GetAngle(centre.X, centre.Y, p.X, p.Y) * 10000.0);
  };
  auto add = [&](const TTearDropRound& round) {
    const std::int32_t radius = platform::RoundToInt(GetDistance(round.Centre1.X, round.Centre1.Y, e.X, e.Y));
    auto arc = [&](TPoint centre, TPoint from, TPoint to) {
      TPCBArc a;
      a.SetLayer(layer);
      a.SetWidth(platform::ClampToInt32(2LL * width));
      a.MoveCenterTo(centre);
      a.SetRadius(radius);
      a.SetStartAngle(angle(centre, from));
      a.SetEndAngle(angle(centre, to));
      planar.AddArc(&a, 0);
    };
    arc(round.Centre1, round.Edge1, e);
    arc(round.Centre2, e, round.Edge2);
  };
  ForEachTearDropRound(drop, kTearDropArc, width, add);
}

}  // namespace board
