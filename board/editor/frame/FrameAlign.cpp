// Lining up the selected components along an edge or centre line of the
// selection's box, and turning them by the rotation step. An alignment is
// checked online and recorded as one undo group, or taken back.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoRecords.h"

namespace board {

namespace {

// The offset of one component from its outline box B and the selection box S.
using TAlignRule = TPoint (*)(const TRect& s, const TRect& b);

// Moves each selected component with an outline box by the rule's offset,
// recording a component move (52) for each one that moves.
void AlignBy(TBrevanSelection& set, TCommandManger& log, TAlignRule rule) {
  TRect s{};
  if (set.GetSelectedComponentCount() == 0 || !set.GetSelectedComponentsBox(s)) return;
  for (std::int32_t i = 0; i < set.GetSelectedComponentCount(); ++i) {
    TPCBComponent* c = set.GetSelectedComponent(i);
    TRect b{};
    if (!c->GetOutlineBox(0, b)) continue;
    const TPoint d = rule(s, b);
    if (d.X == 0 && d.Y == 0) continue;
    log.RecordComponentMove(c, d.X, d.Y, 0, 0, 0, 1);
    c->MoveBy(d.X, d.Y);
  }
}

// Integer halves truncate toward zero.
std::int32_t Half(std::int64_t v) { return static_cast<std::int32_t>(v / 2); }

}  // namespace

void TImgBrevanFrame::AlignComponentsLeft(TCommandManger& log) {
  AlignBy(*SelectDatabase, log, [](const TRect& s, const TRect& b) { return TPoint{s.Left - b.Left, 0}; });
}

void TImgBrevanFrame::AlignComponentsRight(TCommandManger& log) {
  AlignBy(*SelectDatabase, log, [](const TRect& s, const TRect& b) { return TPoint{s.Right - b.Right, 0}; });
}

void TImgBrevanFrame::AlignComponentsCenterHorizontal(TCommandManger& log) {
  AlignBy(*SelectDatabase, log, [](const TRect& s, const TRect& b) {
    return TPoint{(s.Left + Half(std::llabs(std::int64_t{s.Right} - s.Left))) -
                      (b.Left + Half(std::llabs(std::int64_t{b.Right} - b.Left))),
                  0};
  });
}

void TImgBrevanFrame::AlignComponentsTop(TCommandManger& log) {
  AlignBy(*SelectDatabase, log, [](const TRect& s, const TRect& b) { return TPoint{0, s.Top - b.Top}; });
}

void TImgBrevanFrame::AlignComponentsBottom(TCommandManger& log) {
  AlignBy(*SelectDatabase, log, [](const TRect& s, const TRect& b) { return TPoint{0, s.Bottom - b.Bottom}; });
}

void TImgBrevanFrame::AlignComponentsCenterVertical(TCommandManger& log) {
  AlignBy(*SelectDatabase, log, [](const TRect& s, const TRect& b) {
    return TPoint{0, (s.Top - Half(std::llabs(std::int64_t{s.Top} - s.Bottom))) -
                         (b.Bottom + Half(std::llabs(std::int64_t{b.Top} - b.Bottom)))};
  });
}

void TImgBrevanFrame::AlignSelectedComponents(std::int16_t code) {
  if (DocumentReady != 1) return;
  RemovePopupShortcuts();
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetSelectedComponentCount() == 0 || s.GetObjectCount() != s.GetSelectedComponentCount()) return;
  Database->SetModified(1);
  if (code == 0) {
    // The Align Objects dialog runs its own steps, check and records.
    AlignObjectsDialog();
    return;
  }
  PrepareMoveCheck();
  TCommandManger moves;
  switch (code) {
    case 1: AlignComponentsLeft(moves); break;
    case 2: AlignComponentsRight(moves); break;
    case 3: AlignComponentsCenterHorizontal(moves); break;
    case 4: AlignComponentsTop(moves); break;
    case 5: AlignComponentsBottom(moves); break;
    case 6: AlignComponentsCenterVertical(moves); break;
    default: break;  // 7 moves nothing
  }
  if (moves.GetCommandCount() == 0) {
    // Nothing moved: the flying lines the move check painted over come back.
    std::vector<TRect> lines;
    ErrorSystem->GetMoveLinkBoxes(&MoveBox->GetFlyRecords(), lines);
    if (!lines.empty()) RedrawChangedArea(lines);
    return;
  }
  CommitAlignMoves(moves, 0);
  if (DocumentReady == 1) RedrawBoard(1);
}

// The alignment moves of the selected components checked online: kept as one
// undo group with the checker's edits (each component's moves merged into one
// first with mergeMoves 1), or taken back when the check refuses them.
void TImgBrevanFrame::CommitAlignMoves(TCommandManger& moves, std::uint8_t mergeMoves) {
  TBrevanSelection& s = *SelectDatabase;
  const std::uint8_t mode = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : kOnlineOff;
  const std::uint8_t stretch = PCBiniData != nullptr ? PCBiniData->GetStretchTraces() : 0;
  TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (ErrorSystem->CheckEdit(Database.get(), &s, PendingLog.get(), &MoveBox->GetFlyRecords(), mode, stretch) == 1) {
    // The component moves and the checker's edits, as one group.
    if (mergeMoves == 1) MergeMoveRecords(&moves);
    CommitComponentMoves(moves);
    if (mergeMoves == 1) PendingLog->Clear();
  } else {
    for (std::int32_t i = 0; i < moves.GetCommandCount(); ++i) {
      const TCodeStoreObject* r = moves.GetCommand(i)->GetCodeStore();
      if (r == nullptr) continue;
      if (TPCBComponent* c = all != nullptr ? all->FindComponentByID(r->GetObjectID()) : nullptr)
        c->MoveBy(-r->GetDX(), -r->GetDY());
    }
  }
}

void TImgBrevanFrame::RotateSelectedComponents(std::uint8_t aboutPoint, std::int32_t x, std::int32_t y,
                                               double angle) {
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetSelectedComponentCount() == 0 || angle == 0.0) return;
  for (std::int32_t i = 0; i < s.GetSelectedComponentCount(); ++i)
    s.GetSelectedComponent(i)->Rotate(x, y, aboutPoint == 1 ? 0 : 1, angle);
}

void TImgBrevanFrame::RotateComponentsByStep(std::uint8_t aboutPoint, std::int32_t x, std::int32_t y) {
  const std::int32_t setting = PCBiniData != nullptr ? PCBiniData->GetRotationStep() : 900000;
  const double step = setting / 10000.0;
  PrepareMoveCheck();
  RotateSelectedComponents(aboutPoint, x, y, step);
  SpinAngle = step;
  CommitSelectionMove(*SelectDatabase, 0, 0, 1 - aboutPoint, static_cast<std::int32_t>(std::lround(step * 10000.0)),
                      {x, y}, 0, 0);
}

}  // namespace board
