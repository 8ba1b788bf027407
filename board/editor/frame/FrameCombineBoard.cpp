// Combine Board: the picked part of the board repeated as a rectangular array of
// plain copies (a panel). Copies carry no nets: routed segments become free
// lines and arcs, components and free pads land on "No Net".

#include <QDialog>

#include <algorithm>
#include <memory>
#include <utility>

#include "board/editor/dialogs/CombineDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/TrackOutline.h"
#include "board/model/display/FigFilter.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/Numerics.h"

namespace board {

void TImgBrevanFrame::StartCombineBoard() {
  if (DocumentReady != 1 || ArraySetup == nullptr || ArraySetup->CombineOtherBoard != 0) return;
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  filter.SetComponentEn(1);
  filter.SetPadEn(1);
  filter.SetTraceEn(1);
  filter.SetCopperEn(1);
  filter.SetViaEn(1);
  filter.SetDimensionEn(1);
  filter.EnableAll();
  EditTool = CombineBoardPick;
  SetCanvasCursor(kCursorNone);
  Database->SetModified(1);
  DeselectAndEmpty();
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
  TBrevanDatabase plain;
  CopyAsPlainObjects(plain, *SelectDatabase);
  TRect box{};
  if (!plain.GetBoundRect(box, nullptr, nullptr, nullptr, nullptr)) {
    plain.FreeObjects();
    return;
  }
  plain.FreeObjects();
  // Default steps: 1.2 times the area, in whole mils.
  auto step = [](std::int32_t extent) {
    return platform::ClampToInt32(static_cast<std::int64_t>(std::llround(double(extent) * 1.2)) / 10000 * 10000);
  };
  ArraySetup->HorizontalIncrement = step(std::abs(box.Right - box.Left));
  ArraySetup->VerticalIncrement = step(std::abs(box.Top - box.Bottom));
  std::uint8_t onMouse = 0;
  TCombineDialog dialog(DocumentWindowHandle);
  dialog.InitInfo(ArraySetup.get(), &onMouse, Database->GetUnitScale(), LanguageName());
  if (RunDialog(dialog) != QDialog::Accepted) {
    DeselectAndEmpty();
    RedrawBoard(1);
    return;
  }
  Database->SetModified(1);
  if (ArraySetup->CombineOtherBoard != 0) {
    // The next Paste places the whole array.
    if (ClipboardDatabase != nullptr && (ArraySetup->HorizontalCount != 0 || ArraySetup->VerticalCount != 0)) {
      ClipboardDatabase->FreeObjects();
      CopyAsPlainObjects(*ClipboardDatabase, *SelectDatabase);
      UpdateEditCommands();
    }
    return;
  }
  if (ArraySetup->HorizontalCount <= 1 && ArraySetup->VerticalCount <= 1) return;
  if (onMouse != 0) {
    EditTool = CombineBoardArray;
    SetCanvasCursor(kCursorNone);
    ArraySetup->WorkBytes[0] = ArraySetup->HorizontalCount < 2 ? 1 : 0;  // x step taken
    ArraySetup->WorkBytes[1] = ArraySetup->VerticalCount < 2 ? 1 : 0;    // y step taken
    return;
  }
  CombineBoardArrayNow();
}

void TImgBrevanFrame::CombineBoardArrayNow() {
  auto plain = std::make_unique<TBrevanDatabase>();
  CopyAsPlainObjects(*plain, *SelectDatabase);
  const std::int32_t columns = std::max(ArraySetup->HorizontalCount, 1);
  const std::int32_t rows = std::max(ArraySetup->VerticalCount, 1);
  const std::int32_t dx = ArraySetup->HorizontalIncrement;
  const std::int32_t dy = ArraySetup->VerticalIncrement;
  // Every copy is recorded in PendingLog and the whole array enters the undo log
  // as one group, so one Undo takes the panel back.
  PendingLog->Clear();
  std::swap(UndoLog, PendingLog);
  std::int32_t index = 0;
  for (std::int32_t j = 0; j < columns; ++j) {
    if (j >= 1) plain->MoveSelection(dx, 0, 1, 0);
    for (std::int32_t k = 0; k < rows; ++k) {
      if (k >= 1) plain->MoveSelection(0, dy, 1, 0);
      if (j != 0 || k != 0) InsertCopies(plain.get(), 1, ++index);
    }
    plain->MoveSelection(0, platform::ClampToInt32(-std::int64_t{dy} * (rows - 1)), 1, 0);
  }
  std::swap(UndoLog, PendingLog);
  CommitPendingLog(*PendingLog, *UndoLog);
  plain->FreeObjects();
  DeselectAndEmpty();
  EditTool = 0;
  SetCanvasCursor(kCursorNone);
  ZoomToBoard();
}

void TImgBrevanFrame::InsertCopies(TBrevanDatabase* source, std::uint8_t /*sameBoard*/, std::int32_t /*index*/) {
  if (source == nullptr || source->GetObjectCount() == 0) return;
  InsertPlainCopy(source);
}

void TImgBrevanFrame::InsertPlainCopy(TBrevanDatabase* source) {
  // Components (new designators), free pads on "No Net", dimensions and
  // primitives, each command with group value 1 for the caller's transfer.
  PasteObjects(source, 1);
}

void TImgBrevanFrame::CopyAsPlainObjects(TBrevanDatabase& target, const TBrevanSelection& source) {
  if (source.GetObjectCount() == 0) return;
  target.CopySelection(source);
  for (std::int32_t i = source.GetSelectedTrackSegCount() - 1; i >= 0; --i)
    SegmentToPrimitives(target, *source.GetSelectedTrackSeg(i));
}

void TImgBrevanFrame::SegmentToPrimitives(TBrevanDatabase& target, const TTrackSeg& segment) {
  if (segment.GetIsArc() != 0) {
    TPCBArc arc;
    SegmentToArc(segment, arc);
    arc.SetNetID(0);
    target.GetPlanarSystem().AddArc(&arc, 0);
    return;
  }
  TPCBLine line;
  line.SetLayer(segment.GetLayer());
  line.SetWidth(segment.GetWidth());
  line.SetStartPoint(segment.GetStartPoint());
  line.SetEndPoint(segment.GetEndPoint());
  target.GetPlanarSystem().AddLine(&line, 0);
}

}  // namespace board
