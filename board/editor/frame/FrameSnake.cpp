// Popup commands that change the shape of one selected object: the serpentine
// that replaces a straight track segment, the turn of a contour element between
// line and half circle, and the split of a segment or contour at the pick point.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/dialogs/ChoiceDialogs.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/check/SnakeTrackSetup.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/display/Layer.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"

namespace board {
namespace {

// Numbers behind the replaced segment are parked this far up while the checker
// builds the serpentine, which numbers its segments on from the replaced one.
constexpr std::int32_t kParkedSeqNos = 1 << 24;

}  // namespace

// Runs the serpentine command on the first selected segment. The settings come from the hook if
// one is set, else from the dialog; the checker then replaces the segment in its track and hands
// back copies of the new pieces in `made`, from which the numbering, the selection and the undo
// log are brought up to date.
void TImgBrevanFrame::SnakeTrack1Click() {
  if (DocumentReady != 1) return;
  TTrackSeg* s = SelectDatabase->GetSelectedTrackSegCount() > 0 ? SelectDatabase->GetSelectedTrackSeg(0) : nullptr;
  if (s == nullptr) return;
  TSnakeTrackSetup setup;
  std::int32_t width = setup.GetWidth(), height = setup.GetHeight(), gap = setup.GetGap();
  std::uint8_t angleMode = setup.GetAngleMode(), direction = setup.GetDirection();
  bool ok;
  if (SnakeSetupDialog) {
    ok = SnakeSetupDialog(width, height, gap, angleMode, direction);
  } else {
    TSnakeTrackSetupDialog dialog(MainWindowHandle);
    // The dialog edits `setup` itself, so the locals are read back from it after exec; a cancel
    // leaves `ok` false and they go unused.
    dialog.Load(&setup, Database->GetUnitScale(),
                Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English"));
    ok = dialog.exec() == QDialog::Accepted;
    width = setup.GetWidth();
    height = setup.GetHeight();
    gap = setup.GetGap();
    angleMode = setup.GetAngleMode();
    direction = setup.GetDirection();
  }
  // Height takes no part in this test: with angle mode, width and gap all 0 the command does
  // nothing, whatever the height.
  if (ok && (angleMode != 0 || width != 0 || gap != 0)) {
    TTrack* track = FindTrackOfFigure(s);
    if (track != nullptr) {
      // Copied before the checker runs, since the segment leaves its track there and the undo
      // record needs it as it was.
      auto asWas = std::make_unique<TTrackSeg>();
      asWas->Assign(static_cast<const TBaseTrackSeg*>(s));
      const std::int32_t n = s->GetSeqNo();
      // With n = 5, the segments numbered 6 and 7 wait at 16777222 and 16777223, which leaves the
      // numbers from 6 on free for the new pieces.
      track->ShiftSeqNos(n + 1, kParkedSeqNos);
      std::vector<std::unique_ptr<TTrackSeg>> made;
      // The hook's values go through the same settings the dialog edits.
      setup.SetWidth(width);
      setup.SetHeight(height);
      setup.SetGap(gap);
      setup.SetAngleMode(angleMode);
      setup.SetDirection(direction);
      ErrorSystem->MakeSerpentine(s, Database.get(),
                                  PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : kOnlineOff, &setup, &made);
      const std::int32_t added = static_cast<std::int32_t>(made.size());
      // Brings the parked numbers back behind the last piece. Four pieces in place of number 5
      // take 5 to 8, so the shift is 3 less the parking distance and the old 6 and 7 become 9 and
      // 10. With no pieces the shift is the parking distance alone and they are 6 and 7 again.
      track->ShiftSeqNos(n + 1 + kParkedSeqNos, (added > 0 ? added - 1 : 0) - kParkedSeqNos);
      if (made.empty()) {
        platform::ShowMessageBox("Inappropriate input parameters, or in violation of the rules", "",
                                 platform::MsgIcon::Information, platform::MsgButtons::OK);
      } else {
        // The segment is gone from its track: the selection forgets it.
        SelectDatabase->DeleteSelectedTrackSeg(0);
        track->SetFigCount(track->GetFigCount());
        track->UpdateOutlines();
        PendingLog->Clear();
        PendingLog->RecordSegRemoved(asWas.get(), 1);
        // A single piece takes over the number of the old segment, so nothing behind it has moved
        // and there is no shift to record.
        if (added > 1) PendingLog->RecordSeqNoShift(track, n + 1, added - 1, 1);
        for (const auto& piece : made) PendingLog->RecordSegAdded(piece.get(), 1);
        CommitPendingLog(*PendingLog, *UndoLog);
        Database->SetModified(1);
      }
    }
  }
  RemovePopupShortcuts();
}

namespace {

// Area of the contour's bounding box, counted in squares of 100000 units a side and rounded:
// 2000000 by 300000 gives 20 * 3 = 60. A contour without a box counts as 0.
std::int64_t BoxArea(TPCBBoardOutLine& contour) {
  TRect box{};
  if (!contour.GetBoundRect(box)) return 0;
  // Widened to double before the subtraction, which could overflow 32 bits for far-apart edges.
  const double w = std::fabs(static_cast<double>(box.Right) - box.Left) / 100000.0;
  const double h = std::fabs(static_cast<double>(box.Top) - box.Bottom) / 100000.0;
  return platform::Round(static_cast<platform::Extended>(w * h));
}

// A line becomes the half circle over it, bulging to the side that makes the
// contour's box larger (a tie bulges with sense 0); an arc becomes a line.
void TurnElement(TPCBBoardOutLine& contour, TBasicLine& e) {
  if (e.GetIsArc() == 1) {
    e.SetIsArc(0);
    e.SetArcDirection(1);
    e.UpdateBoundRect();
    return;
  }
  // The centre is the middle of the chord and the radius half its length: from (0, 0) to (60000,
  // 80000) they are (30000, 40000) and 50000.
  const TPoint a = e.GetStartPoint(), b = e.GetEndPoint();
  e.SetCenterPoint({static_cast<std::int32_t>(platform::Round((static_cast<double>(a.X) + b.X) / 2)),
                    static_cast<std::int32_t>(platform::Round((static_cast<double>(a.Y) + b.Y) / 2))});
  e.SetRadius(static_cast<std::int32_t>(
      platform::Round(std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y) / 2)));
  e.SetIsArc(1);
  e.SetArcDirection(1);
  e.UpdateBoundRect();
  // Both senses are tried on the element itself, its box renewed before each measurement. On the
  // bottom edge of a square 1000000 wide, the outward bulge gives 10 * 15 = 150 and the inward one
  // 10 * 10 = 100, so the outward sense stays.
  const std::int64_t one = BoxArea(contour);
  e.SetArcDirection(0);
  e.UpdateBoundRect();
  const std::int64_t zero = BoxArea(contour);
  e.SetArcDirection(one > zero ? 1 : 0);
  e.UpdateBoundRect();
}

}  // namespace

// Turns the active element of the one selected contour, which may be the board outline, a cut, a
// pour outline or a split plane. Each kind treats the undo history in its own way; the modified
// flag and the redraw are shared at the end.
void TImgBrevanFrame::TurnClick() {
  if (DocumentReady != 1 || SelectDatabase->GetObjectCount() != 1) return;
  TBoardSystem& selected = SelectDatabase->GetBoardSystem();
  bool turned = false;
  // Returns false for a contour with no active element, which tells the caller to drop its pending
  // record.
  const auto turn = [&](TPCBBoardOutLine& contour) {
    TBasicLine* e = contour.GetActiveLine();
    if (e == nullptr) return false;
    TurnElement(contour, *e);
    turned = true;
    return true;
  };
  TPCBBoardOutLine& liveMain = *Database->GetBoardSystem().GetBoardOutLine();
  if (selected.GetBoardOutLine()->GetLineCount() > 0) {
    PendingLog->Clear();
    // Recorded before the turn, while the outline still has its old shape.
    PendingLog->RecordBoardOutlineChange(&liveMain, 1);
    // The selection's outline is tried only when the live one has no active element. Turning both
    // would undo the first turn, as the selection refers to the live elements.
    if (turn(liveMain) || turn(*selected.GetBoardOutLine())) CommitPendingLog(*PendingLog, *UndoLog);
    else PendingLog->Clear();
  }
  if (TPCBBoardOutLine* cut = selected.GetOutLineCutCount() > 0 ? selected.GetOutLineCut(0) : nullptr) {
    PendingLog->Clear();
    PendingLog->RecordOutlineCutChange(cut, 1);
    if (turn(*cut)) CommitPendingLog(*PendingLog, *UndoLog);
    else PendingLog->Clear();
  }
  if (SelectDatabase->GetSelectedPourOutlineCount() > 0) {
    // A pour outline's change is not recorded: the history ends here.
    UndoLog->Clear();
    TPCBBoardOutLine* outline = SelectDatabase->GetSelectedPourOutline(0);
    // The turn comes first in the condition, so it happens even when the owner is no pour of the
    // document or a repour is running; those cases only skip the question.
    if (turn(*outline) && Database->GetSmartCopperSystem().FindSmartCopperById(outline->GetOwnerId()) != nullptr &&
        !RepourBusy())
      AskRepourMovedPours();
  }
  if (SelectDatabase->GetSelectedSplitPlaneCount() > 0) {
    turn(*SelectDatabase->GetSelectedSplitPlane(0));
    UndoLog->Clear();
  }
  if (turned) {
    Database->SetModified(1);
    RedrawBoard(1);
  }
}

// Inserts a vertex near p and returns 1, or returns 0 with nothing changed for a null contour or a
// refused insertion. The tolerance is the contour's line width, plus the electrical range while
// that grid is on: range 8 and width 10 give 18, or 10 with the grid off.
std::uint8_t TImgBrevanFrame::SplitContourAt(TPCBBoardOutLine* contour, TPoint p) {
  if (contour == nullptr) return 0;
  const TPCBBoardOption& option = Database->GetBoardOption();
  const std::int32_t range = option.GetElectricalGrid() == 1 ? option.GetElectricalRange() : 0;
  const std::int32_t tolerance =
      platform::ClampToInt32(static_cast<std::int64_t>(range) + contour->GetLineWidth());
  if (!contour->InsertVertex(p, tolerance)) return 0;
  Database->SetModified(1);
  RedrawBoard(1);
  return 1;
}

// Splits the one selected object, testing for a track segment first, then a pour outline. An empty
// outline in the selection means the board outline is not selected, which leaves a cut or a split
// plane.
void TImgBrevanFrame::Split1Click() {
  if (DocumentReady != 1 || SelectDatabase->GetObjectCount() != 1) return;
  const TPoint p = OutlinePickPoint;
  TBoardSystem& selected = SelectDatabase->GetBoardSystem();
  if (SelectDatabase->GetSelectedTrackSegCount() > 0) {
    SplitSegment(SelectDatabase->GetSelectedTrackSeg(0));
  } else if (SelectDatabase->GetSelectedPourOutlineCount() == 1) {
    SplitContourAt(SelectDatabase->GetSelectedPourOutline(0), p);
  } else if (selected.GetBoardOutLine()->GetLineCount() == 0) {
    if (selected.GetOutLineCutCount() == 1) SplitContourAt(selected.GetOutLineCut(0), p);
    else if (SelectDatabase->GetSelectedSplitPlaneCount() == 1)
      SplitContourAt(SelectDatabase->GetSelectedSplitPlane(0), p);
  } else {
    // The selection refers to the live outline's elements: it takes them again
    // once the new vertex is in.
    TPCBBoardOutLine& live = *Database->GetBoardSystem().GetBoardOutLine();
    selected.GetBoardOutLine()->ClearLines();
    SplitContourAt(&live, p);
    // Runs even when no vertex was inserted, so the selection gets its outline back either way.
    for (std::int32_t i = 0; i < live.GetLineCount(); ++i) selected.GetBoardOutLine()->AddLineRef(live.GetLine(i));
  }
  RemovePopupShortcuts();
}

}  // namespace board
