// The check's entries for the board document.
#include "board/model/check/BatchCheck.h"
#include "board/model/check/ClashTest.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/check/TeardropFit.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/BoardSystem.h"

namespace board {

// Collects what the check needs from the document. Rule set, nets, components, outline, layers and
// pours are held as pointers into db, so the result must not outlive it; the two names are strings
// of their own.
template <class Database>
TBatchBoard BatchBoardOf(const Database& db) {
  TBatchBoard b;
  b.Rules = &db.GetDesignRuleSet();
  b.Nets = &db.GetNetSystem();
  b.Components = &db.GetComponentSystem();
  b.Outline = db.GetBoardSystem().GetBoardOutLine();
  b.Layers = &db.GetLayerStack();
  b.Pours = &db.GetSmartCopperSystem();
  b.UnitScale = db.GetUnitScale();
  b.FileName = db.GetDocumentName();
  b.Folder = db.GetDocumentFolder();
  return b;
}

template <class Database>
void RunBatchCheck(const Database& db, TErrorSystem& target, unsigned threads, const TBatchProgress* progress) {
  // BatchBoardOf returns a TBatchBoard, for which the ordinary function is preferred over this
  // template, so the call does not recurse.
  RunBatchCheck(BatchBoardOf(db), target, threads, progress);
}

template <class Database>
void TErrorSystem::StartBatchCheck(const Database& db, unsigned threads) {
  // RunBatchCheck empties nothing, so the records of an earlier run have to go first.
  ClearViolations();
  RunBatchCheck(db, *this, threads);
}

template <class Database>
void FitTeardrops(const Database& db, std::uint8_t tryBoth) {
  TCheckSettings settings;
  settings.SetLayers(&db.GetLayerStack());
  FitTeardrops(TScopeSystems{&db.GetNetSystem(), &db.GetComponentSystem()}, settings, tryBoth);
}

// The template bodies live in this source file, so another database type needs its own
// instantiations here or its callers fail to link.
template TBatchBoard BatchBoardOf(const TBrevanDatabase&);
template void RunBatchCheck(const TBrevanDatabase&, TErrorSystem&, unsigned, const TBatchProgress*);
template void TErrorSystem::StartBatchCheck(const TBrevanDatabase&, unsigned);
template void FitTeardrops(const TBrevanDatabase&, std::uint8_t);

}  // namespace board
