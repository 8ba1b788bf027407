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
#include <functional>
#include <vector>

#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PourSources.h"
#include "board/model/pour/RunSmartCopper.h"

namespace board {

class TSmartCopper;
class TObstacle;
class TSingleNet;
class TElecPad;
class TTrack;
class TTrackSeg;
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
  // Other pours of another net whose grown outline the pour lies inside of lose
  // their pieces (they are to be poured again around it); when each lies inside
  // the other's, the later in the board's list takes the place and the earlier
  // is poured around it. The ids of those cleared that had copper go to
  // `cleared`, each handed to `clearing` just before it loses its pieces.
  using TClearing = std::function<void(TSmartCopper& other)>;
  std::uint8_t PreparePour(TSmartCopper* pour, const TRun_SmartCopper::TProgress* progress = nullptr,
                           std::vector<std::int32_t>* cleared = nullptr, const TClearing* clearing = nullptr);
  // Fills the pour on the calling thread (the obstacles and work lists as
  // prepared, the lists moved to the copy filled), and draws it when `redraw`
  // is 1.
  void FillPour(TSmartCopper* pour, const TRun_SmartCopper::TProgress* progress = nullptr, std::uint8_t redraw = 0);
  // The fill of a copy that a worker owns; the window thread assigns the result.
  // Progress only on a copper layer. Touches neither a board nor a screen.
  static void FillPourCopy(TRun_SmartCopper& copy, const TRun_SmartCopper::TProgress* progress);
  // Redraw 1 draws the pour on the window and into the back buffer; redraw 0
  // draws it, its outline and its pour outline in the board-area colour (its
  // layer lent that colour meanwhile), so that it disappears. Nothing without a
  // board or when the board's layer stack lacks the pour's layer.
  void DrawPour(TSmartCopper* pour, std::uint8_t redraw);
  // Re-pours every pour of the board on up to `threads` threads (0: one per
  // core). The window thread refuses crossing outlines, normalises and erases
  // each pour in board order; then each pour's obstacles are collected and its
  // fill run on a copy of its own, the board only read meanwhile; the results
  // are taken over in board order. Whatever the thread count, every pour comes
  // out as preparing the pours one by one in board order, each copied as soon
  // as prepared (its work lists handed to the copy), and filling the copies
  // leaves it. Pours whose preparation
  // failed keep their copper.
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
  struct TPourViews;

  // The largest track width among the pours, for the sources' bounds.
  static std::int32_t WidestPour(const std::vector<TSmartCopper*>& pours);
  // Refuses a pour outline that crosses itself (with the message), else
  // normalises both outlines, erases the pour and frees its pieces, obstacles
  // and work lists: the preparation up to the collection. False when refused.
  bool BeginPreparation(TSmartCopper& pour);
  // Collects the pour's obstacles from the board, reading only: other pours that
  // the pour lies inside of (which then show unpoured) are handed back in
  // `ctx.Cleared` for the caller to clear.
  void CollectObstacles(TPourContext& ctx, const TRun_SmartCopper::TProgress* progress);
  void RepourOne(TSmartCopper& pour, const std::vector<TSmartCopper*>& list, const TPourSources& sources);
  void AddListPourObstacles(TSmartCopper& copy, const std::vector<TSmartCopper*>& list);
  void AddNetPadObstacle(TPourContext& ctx, const TSingleNet& net, const TElecPad& pad, std::int32_t clearance);
  void AddPadObstacle(TPourContext& ctx, const TElecPad& pad, std::int32_t clearance, std::uint8_t mirror,
                      std::uint8_t angleByte, std::uint8_t spokes, std::int32_t spokeWidth, std::uint8_t connect,
                      bool asPiece);
  // An arc's obstacle: a ring (a full band around a hole) goes to the ring
  // lists when the pour's outline reaches beyond its hole, else nowhere; any
  // other arc obstacle is added, with its check obstacle when `check` is 1.
  // Answers whether the build made a hole.
  bool AddArcObstacle(TPourContext& ctx, std::int32_t clearance, std::uint8_t check, const TPCBArc& arc);
  // Takes the vias that the track's run outlines took in into the context's
  // marks, so that they get no obstacle of their own.
  void AddTrackObstacles(TPourContext& ctx, const TTrack& track, std::int32_t clearance);
  void AddTrackViaObstacle(TPourContext& ctx, const TTrack& track, std::int32_t via, std::int32_t clearance);
  // A teardrop of a segment on the pour's layer, an obstacle of its own (no
  // check obstacle) when it crosses the pour.
  void AddTearDropObstacle(TPourContext& ctx, const TTrackSeg& seg, std::uint8_t end, std::int32_t clearance);
  void AddPourObstacles(TPourContext& ctx);
  // The other pour's outline lies inside the pour's grown by g.
  static bool EachInside(TPourContext& ctx, const TPCBBoardOutLine& other, std::int32_t g);
  // The pour's position in the board's pour list; one not listed yet comes after
  // every listed one.
  std::int32_t PourPosition(const TPourContext& ctx) const;
  void AddPlaneObstacles(TPourContext& ctx);
  void AddKeepOutObstacle(TPourContext& ctx, const TPourSources::TSource& source, std::int32_t clearance);

  TBrevanDatabase* Database = nullptr;
};

}  // namespace board
