#pragma once
// The whole-board design-rule check: every component against its component
// rules, every net against its net rules, every violation a record in the
// checker's list, in the order of components and nets and of their rules.
//
// How it stays linear: the copper of every net and the components' boxes are
// gathered once into grids, so each object is paired only with the objects near
// it (within the largest clearance that concerns it), and the pairs a net or
// component owes are then tested in the order the rules give them. Nets and
// components are checked on several threads, each into its own list; the lists
// are merged in board order, with the error limit tested before each, so the
// result is the same as one thread checking one object after another.

#include <cstdint>
#include <functional>
#include <string>

namespace board {

class TComponentSystem;
class TErrorSystem;
class TLayerStack;
class TNetSystem;
class TPCBBoardOutLine;
class TPCBDesignRuleSet;
class TSmartCopperSystem;

// What the check reads of a board document.
struct TBatchBoard {
  const TPCBDesignRuleSet* Rules = nullptr;
  TNetSystem* Nets = nullptr;
  TComponentSystem* Components = nullptr;
  TPCBBoardOutLine* Outline = nullptr;  // the main board outline; its polygon is rebuilt
  const TLayerStack* Layers = nullptr;
  const TSmartCopperSystem* Pours = nullptr;  // their poured copper is their nets' copper
  std::int32_t UnitScale = 10000;
  std::string FileName;
  std::string Folder;
};

// How far a check has come: the components and nets done of those it walks
// (each net counted once per pass over the nets). Called on the thread that runs
// the check, between the objects, while no record is being added; the workers
// may be reading the board meanwhile.
using TBatchProgress = std::function<void(std::int32_t done, std::int32_t total)>;

// Empties nothing: the checker's list is expected empty (StartBatchCheck). The
// rule set's switches decide what runs ("Check Route", "Check UnRoute", "Max
// Error Number"). threads 0: as many as the machine has, at most 8.
void RunBatchCheck(const TBatchBoard& board, TErrorSystem& target, unsigned threads = 0,
                   const TBatchProgress* progress = nullptr);

// What the check reads of a board document (TBrevanDatabase, for which these are
// defined): its rule set, nets, components, main board outline, layer stack,
// pours, unit and names.
template <class Database>
TBatchBoard BatchBoardOf(const Database& db);
// The check over a board document.
template <class Database>
void RunBatchCheck(const Database& db, TErrorSystem& target, unsigned threads = 0,
                   const TBatchProgress* progress = nullptr);

}  // namespace board
