#pragma once
// The pour driver: prepares a copper pour on a board (refuses an outline that
// crosses itself, collects the pour's obstacles from every board object it
// must keep clear of, with the clearances of the design rules, thermal relief
// spokes or direct pad copper for pads of its own net) and fills it through the
// pour engine on a copy, taking the result over at the end. Filling needs no
// board: the background re-pour runs it on its own copy and hands the result to
// the window thread, which assigns it; progress texts are posted through the
// callback, never set from the worker.

#include <cstdint>
#include <vector>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/RunSmartCopper.h"

namespace board {

class TSmartCopper;
class TObstacle;
class TSingleNet;
class TElecPad;
class TTrack;
class TPolygonConnect;
class TPCBBoardOutLine;
class TPCBArc;

class TDealSmartCopper {
 public:
  // The board is read, never owned; nil for a driver that only fills.
  explicit TDealSmartCopper(TBrevanDatabase* database) : Database(database) {}

  // 1 when the pour is ready to be filled; 0, after the message, when its pour
  // outline crosses itself (then nothing changes). 1 and nothing done for a nil
  // pour or without a board.
  // A prepared pour is erased from the screen; with a progress callback each
  // net collected from is announced ("Processing Net(k of n)" and its name).
  std::uint8_t PreparePour(TSmartCopper* pour, const TRun_SmartCopper::TProgress* progress = nullptr);
  // Fills the pour on the calling thread (the obstacles as prepared), and draws
  // it when `redraw` is 1.
  void FillPour(TSmartCopper* pour, const TRun_SmartCopper::TProgress* progress = nullptr, std::uint8_t redraw = 0);
  // The fill of a copy that a worker owns; the window thread assigns the result.
  // Progress only on a copper layer. Touches neither a board nor a screen.
  static void FillPourCopy(TRun_SmartCopper& copy, const TRun_SmartCopper::TProgress* progress);
  // Redraw 1 draws the pour on the window and into the back buffer; redraw 0
  // draws it, its outline and its pour outline in the board-area colour (its
  // layer lent that colour meanwhile), so that it disappears. Nothing without a
  // board or when the board's layer stack lacks the pour's layer.
  void DrawPour(TSmartCopper* pour, std::uint8_t redraw);
  // Prepares every pour of the board, then fills them on up to `threads`
  // threads, each on its own copy (prepared pours do not depend on each other),
  // and takes the results over. Pours whose preparation failed keep their copper.
  void RepourBoard(unsigned threads);

  // Refills every pour of the list against the others, inner pours first (for
  // output). Needs a board.
  void RepourAll(const std::vector<TSmartCopper*>& list);
  // The first pour of the working list inside which no unpoured pour of the
  // full list lies (of another net and id, without pieces); it leaves the
  // working list. Nil when there is none.
  static TSmartCopper* TakeNextPour(std::vector<TSmartCopper*>& working, const std::vector<TSmartCopper*>& list);

  // The clearance of a net against the pour's net (net id n0): a net of the
  // pour's own id takes the gap of its last linked clearance rule; any other the
  // net-pair clearance; 0 or none gives 100000.
  std::int32_t GetNetClearance(const TSingleNet* net, const TSingleNet* pourNet, std::int32_t n0) const;
  // The polygon-connect rule of a net; a net without that link falls back to
  // the rule set's default rule (nil when there is none either).
  const TPolygonConnect* NetPolygonConnect(const TSingleNet* net) const;

 private:
  struct TPourContext;

  void CollectObstacles(TSmartCopper& pour, const TRun_SmartCopper::TProgress* progress);
  void RepourOne(TSmartCopper& pour, const std::vector<TSmartCopper*>& list);
  void AddListPourObstacles(TSmartCopper& copy, const std::vector<TSmartCopper*>& list);
  void AddNetPadObstacles(TPourContext& ctx, const TSingleNet& net, std::int32_t clearance);
  void AddPadObstacle(TPourContext& ctx, const TElecPad& pad, std::int32_t clearance, std::uint8_t mirror,
                      std::uint8_t angleByte, std::uint8_t spokes, std::int32_t spokeWidth, std::uint8_t connect,
                      bool asPiece);
  // An arc's obstacle: a ring (a full band around a hole) goes to the ring
  // lists when the pour's outline reaches beyond its hole, else nowhere; any
  // other arc obstacle is added, with its check obstacle when `check` is 1.
  // Answers whether the build made a hole.
  bool AddArcObstacle(TPourContext& ctx, std::int32_t clearance, std::uint8_t check, const TPCBArc& arc);
  void AddNetShapeObstacles(TPourContext& ctx, const TSingleNet& net, std::int32_t clearance, bool arcs);
  void AddTrackObstacles(TPourContext& ctx, TTrack& track, std::int32_t clearance);
  void AddTrackViaObstacles(TPourContext& ctx, const TTrack& track, std::int32_t clearance);
  // The teardrops of the net's segments on the pour's layer, each an obstacle of
  // its own (no check obstacle) when it crosses the pour.
  void AddNetTearDropObstacles(TPourContext& ctx, const TSingleNet& net, std::int32_t clearance);
  void AddOutlineCutObstacles(TPourContext& ctx);
  void AddPourObstacles(TPourContext& ctx);
  void AddPlaneObstacles(TPourContext& ctx);
  void AddKeepOutObstacles(TPourContext& ctx);

  TBrevanDatabase* Database = nullptr;
};

}  // namespace board
