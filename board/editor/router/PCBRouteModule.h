#pragma once
// The interactive router of one open board (TPCBRouteModule): the board frame
// creates one per frame, binds it to the frame's document and feeds it clicks,
// cursor moves and routing commands. A route is an in-progress track held here:
// committed segments and vias, two rubber-band legs from the anchor to the
// cursor, and a flying line on to the nearest pad still to be reached. When the
// route reaches its target it goes through the loop removal into its net, and
// the loop removal's edits reach the frame's undo log as one group.
//
// All routing state lives in the module, so two boards route apart. While a step
// runs (it may ask a question, which runs a nested event loop) IsInStep() is
// true: the frame's timers (auto-save, redraw) must skip their work then, since
// the board may hold tracks pushed aside or split for the route.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/router/RouteIntegrationData.h"
#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

namespace board {

class TLoopChooser;
class TRectModel;
class TRectModelDataBase;
class TPCBiniData;

// The images the route focus keeps from one route start to the next, held by
// the owner of the window and the back image (the frame). The focus keeps a
// picture of the back image with every net dimmed over it: while neither the
// board, the view, the layers nor the back image changed, a start shows that
// picture and draws anew only where the routed net lies and where the window
// differs from the back image (the cross-hair), instead of every net.
class TFocusImages {
 public:
  virtual ~TFocusImages() = default;
  // Canvases of the window's size: the kept picture, and one to compose in;
  // nil when there are none.
  virtual platform::Canvas* Kept() = 0;
  virtual platform::Canvas* Scratch() = 0;
  // Notes the back image as it is now; BackAsNoted: still the same, pixel for pixel.
  virtual void NoteBack() = 0;
  virtual bool BackAsNoted() = 0;
  // Rectangles holding every pixel in which the window differs from the back image.
  virtual std::vector<platform::CanvasRect> WindowChanges() = 0;
  // Makes the canvases for the window's size now, when they are not made yet.
  virtual void Ready() {}
  // A canvas of the window's size for the picture the focus shows, with nothing
  // drawn over it; nil when there is none.
  virtual platform::Canvas* Shown() { return nullptr; }
};

class TPCBRouteModule {
 public:
  // Return codes of AddCorner, Complete and AddVia.
  static constexpr std::int32_t kRouteGoesOn = 0;
  static constexpr std::int32_t kRouteCommitted = 1;
  static constexpr std::int32_t kCommitRefused = 2;

  TPCBRouteModule();
  ~TPCBRouteModule();
  TPCBRouteModule(const TPCBRouteModule&) = delete;
  TPCBRouteModule& operator=(const TPCBRouteModule&) = delete;

  void Bind(TBrevanDatabase* document, TBrevanDatabase* hitDatabase, TCommandManger* undoLog,
            TPCBiniData* settings);
  // The frame's leg-order byte; the module keeps its own until one is given.
  void SetLegOrderByte(std::uint8_t* legOrder) { LegOrder = legOrder != nullptr ? legOrder : &OwnLegOrder; }
  // Who answers the loop removal's question (the "Delete Loop ?" dialog).
  void SetLoopChooser(TLoopChooser* chooser) { Chooser = chooser; }
  void SetLanguage(std::string_view language) { Language = std::string(language.substr(0, 255)); }
  // Where the route focus keeps its picture; without, every start draws every net.
  void SetFocusImages(TFocusImages* images) {
    FocusImages = images;
    Focus = {};
    FocusShown = false;
  }
  // Makes the focus's images for the window's size ahead of the first start
  // (the route tool taken): their fresh memory is then not taken while a start
  // draws.
  void ReadyRouteFocus() {
    if (FocusImages != nullptr) FocusImages->Ready();
  }

  void SetRouteMode(std::uint8_t mode) { RouteMode = mode; }
  std::uint8_t GetRouteMode() const { return RouteMode; }
  // 1: the commit skips the loop search, so a route that closes a loop stays.
  TTrack* SetLoopFlag(std::uint8_t flag);
  // Refuses "Arc" (4) in dynamic routing.
  bool SetCornerMode(std::uint8_t mode);
  void CycleCornerMode();
  std::uint8_t GetCornerMode() const { return CornerMode; }
  void SetSuspendKind(std::uint8_t kind) { SuspendKind = kind; }
  std::int32_t GetWidth() const { return Data.Width; }
  void SetWidth(std::int32_t width);
  TSingleNet* GetNet() const { return Inner.RoutedNet; }
  TTrack* GetTrack() const { return Inner.RouteTrack.get(); }
  std::int32_t GetLegLayer() const;
  TPoint GetAnchor() const { return Data.Anchor; }
  bool IsActive() const { return Data.ActiveFlag == 1; }
  bool IsInStep() const { return StepDepth > 0; }
  std::uint8_t GetObstacleHit() const { return ObstacleHit; }
  // What stopped a leg as the legs were last laid out for the cursor; of kind
  // None when nothing did.
  const TRouteBlocker& GetBlocker() const { return Inner.Blocker; }
  const TRouteInnerData& GetData() const { return Data; }
  const TRouteInnerSys& GetInner() const { return Inner; }
  TColorValue GetRouteColour() const { return RouteColour; }

  // Starts a route (route modes 1 and 2) on the object of the hit database under
  // the point; 1 when a route is now active, 0 while one already is.
  std::int32_t StartRoute(TPoint point);
  // The line tool (route mode 3): a chain of free lines from the point, on the
  // layer and with the width given, whose flying line stays hidden.
  bool StartLine(TPoint point, std::int32_t width, std::int32_t netID, std::int32_t layer);
  // Commits the first leg as a segment of the line chain.
  void AddLineCorner();
  // The line tool's Backspace: the last segment goes and the anchor returns to its start.
  void RemoveLastSegment();
  // Recomputes the legs for the cursor; false without an active route.
  bool MoveCursor(TPoint point);
  std::int32_t AddCorner();
  std::int32_t Complete();
  // The via step; the result tells whether the route was joined after it.
  std::int32_t AddVia(std::int32_t& result, std::uint8_t testPoint);
  std::int32_t ChangeLayer(std::int32_t layer);
  std::int32_t ToggleLayer();
  // "Backup": the colour of the layer handed back (or 0); changed tells whether
  // the current layer changed.
  TColorValue StepBack(std::uint8_t& changed);
  void Suspend(std::uint8_t& committed, std::uint8_t& layerChanged);
  void Cancel() { ResetRoute(); }
  // A manual route's cancel keeps what the clicks fixed: its segments and vias
  // are committed as a track (one undo step) ending in its flying line, the
  // legs following the pointer are dropped, and the route ends. False, the
  // route ended with nothing committed, when it had no fixed leg.
  bool CommitFixedLegs();
  void ResetRoute();
  // 1: the other nets dimmed on the screen and the routed net's pads
  // highlighted; 0: the other nets shown normally again. Nothing unless the
  // route has a net. The focus draws onto the window alone, so the back image
  // still holds the picture it was drawn over: 0 shows that picture again.
  // The route that ended changed the net: the obstacle models of the board
  // kept for the next route are made again for it alone, unless something else
  // changed the board meanwhile.
  void NoteRouteEdit(const TSingleNet* net);
  // An undo or redo starts, and ends having changed only the copper of these
  // nets (their tracks' figures), as the route's own edit does.
  void NoteReplayStart();
  void NoteReplayEdit(const std::vector<std::int32_t>& netIDs);
  void ShowRouteFocus(std::uint8_t flag);
  // While the focus shows on the window: the picture it shows there, without
  // the legs or the cross-hair, which the window's areas are put back from
  // instead of the back image (the back image has no focus). Nil otherwise.
  platform::Canvas* FocusPicture() const { return FocusShown ? FocusImages->Shown() : nullptr; }
  // The window shows the back image whole again (a redraw of the view): the
  // focus no longer shows there.
  void FocusHidden() { FocusShown = false; }
  // While the focus shows on the window: the focus drawn anew over these world
  // boxes alone (and 3 pixels about them), into its picture and onto the window
  // there, as ShowRouteFocus(1) draws them: a corner's fixed legs drawn as the
  // route's segments without drawing the whole focus again. False, with nothing
  // drawn, when the focus does not show on the window.
  bool ShowRouteFocusOver(const std::vector<TRect>& boxes);
  // The world boxes of what the last commit changed on the board besides the
  // committed track's own drawing (the connection before and after, the tracks
  // pushed aside or cut for it, before and after), handed over once: the caller
  // draws that area anew. Empty when nothing was committed since.
  std::vector<TRect> TakeChangedBoxes();

 private:
  friend class TRouteStep;

  std::uint8_t DrcMode() const;
  TColorValue DimmedColour() const;
  void ChooseLegOrder();
  bool FindStart(TPoint click, TSingleNet*& net, TElecPad*& startPad, TPoint& startPoint);
  bool StartOnPad(TSingleNet*& net, TElecPad*& pad, TPoint& point);
  bool StartOnShape(TSingleNet*& net, TElecPad*& pad, TPoint& point);
  bool StartOnFly(TPoint click, TSingleNet*& net, TElecPad*& pad, TPoint& point);
  bool StartOnSegment(TPoint click, TSingleNet*& net, TElecPad*& pad, TPoint& point);
  bool StartOnVia(TSingleNet*& net, TElecPad*& pad, TPoint& point);
  void RecordFlyEnds(const TTrack& track, std::int32_t number);
  void ManualLegs(TPoint cursor);
  // Whether p lies nearer than `tolerance` to a line through a that the corner mode
  // draws (level and upright; in the diagonal mode the diagonals too), with its
  // foot on the nearest such line.
  bool PointInLine(TPoint a, TPoint p, std::int64_t tolerance, TPoint& foot) const;
  void ContactCheck();
  void UpdateFlyLine(TPoint cursor);
  // The point behind the anchor that an arc leg from it is tangent to.
  TPoint ArcReference(TPoint a) const;
  // Makes the shape the end of the track when it is one of the net's copper shapes.
  static bool SetEndShape(TTrack& t, const TSingleNet& net, const void* shape);
  void DrawRoute(TPoint cursor);
  void CommitLeg(TTrackSeg& leg);
  bool CutLoop();
  std::int32_t AddCornerStep();
  // The leg order after a corner step: see the source.
  void TurnLegOrder();
  std::int32_t JoinEnd();
  // The route's end on a copper shape of the net at the anchor: 1 ended, 0 not.
  std::int32_t JoinEndOnShape(TSingleNet& net, TPoint a, std::int32_t layer);
  void RemoveFlyLine();
  void EndPadFrom(const TTrack& t);
  // Places a via at the anchor after fixing the legs shown. Where the route's
  // last figure is a via at the anchor none is placed: with `takeBack` that via
  // goes instead and the layer before it is current again (layerChanged 1).
  std::int32_t ViaStep(std::uint8_t& layerChanged, std::uint8_t testPoint, bool takeBack = false);
  std::int32_t LayerStep(std::int32_t layer);
  std::int32_t StepBackStep(std::int32_t& layer);
  bool SuspendStep(std::uint8_t& layerChanged);
  std::int32_t CommitRoute();
  bool RouteToPoint(TPoint p);
  // Dynamic routing (PCBRouteModuleDynamic.cpp).
  void DynamicMove();
  void StartAdjust();
  bool DynamicLegs(std::uint8_t& cont);
  void DynamicContact(std::uint8_t cont);
  TRectModel* FirstLegContact();
  void SecondLegContact(TRectModel* model);
  std::int32_t Hug(TRectModel* model, std::uint8_t contact);
  void LayFirstLeg(std::uint8_t orientation);
  void TakeBackLast();
  void TakeBackTo(std::int32_t index);
  std::int32_t PushStart();
  std::int32_t PushChain();
  // The copper the pushed tracks keep clear of beside the obstacle system's: the
  // routed net's, the route's committed figures, its laid legs and the first leg.
  TRectModelDataBase& RouteCopper(const TTrackSeg& first);
  std::int32_t Clearance(const TSingleNet* a, const TSingleNet* b) const;
  // The live tracks of the pushes of the last group, or of every group from the
  // step on.
  std::vector<TTrack*> PushedTracks(bool lastGroupOnly, std::int32_t fromStep) const;
  // Runs a change that may move the tracks (a push written or put back) and shows
  // them on the screen as they are after it: their copper as it was is painted
  // over in the board's colour, then each is drawn as the route focus draws the
  // other nets.
  void ShowMoved(const std::vector<TTrack*>& tracks, const std::function<void()>& change);
  // A layer's colour as the route focus shows the other nets on it.
  TColorValue DimmedLayerColour(std::int32_t layer) const;
  // ShowRouteFocus's drawing onto the window; with `only`, the focus drawn
  // over these areas of it alone (with what reaches out of them).
  void DrawRouteFocus(std::uint8_t flag, const std::vector<platform::CanvasRect>* only = nullptr);
  // What the route focus's kept picture was drawn for (ShowRouteFocus).
  std::vector<std::int64_t> FocusKey() const;

  TRouteOuterNeadle Needle;
  TRouteInnerSys Inner;
  TRouteInnerData Data;
  TRouteContactFig Contact;
  TPoint Cursor{0, 0};
  std::uint8_t SuspendKind = 0;
  std::uint8_t RouteMode = 1;
  std::uint8_t CornerMode = 1;
  std::uint8_t ObstacleHit = 0;
  std::uint8_t LoopFlag = 0;
  TColorValue RouteColour = 0;
  std::uint8_t OwnLegOrder = 0;
  std::uint8_t* LegOrder = &OwnLegOrder;
  // The leg a manual corner step fixed last (start equal to end: none).
  TPoint FixedLegStart{0, 0};
  TPoint FixedLegEnd{0, 0};
  // The legs shown were fixed by the last manual corner step (see AddCornerStep).
  bool LegsFixed = false;
  std::string Language = "English";
  TLoopChooser* Chooser = nullptr;
  std::int32_t StepDepth = 0;
  // The hug orientation held before each laid leg of the route track was laid.
  std::vector<std::uint8_t> LaidTags;
  std::vector<TRect> ChangedBoxes;  // see TakeChangedBoxes
  TFocusImages* FocusImages = nullptr;
  // The focus's kept picture: what the last start drew for, with the back image
  // noted then; whether the picture was drawn for it; per net of the board in the
  // list's order the net and the box of what was drawn of it (Drawn 0: nothing).
  struct TFocusKept {
    bool Valid = false;
    std::vector<std::int64_t> Key;
    std::vector<const TSingleNet*> Nets;
    std::vector<TRect> Boxes;
    std::vector<std::uint8_t> Drawn;
  } Focus;
  // The focus shows on the window, and FocusImages->Shown() holds its picture.
  bool FocusShown = false;
  std::unique_ptr<TRectModelSys> RouteCopperModels;  // see RouteCopper
  // Set when the first-leg contact took the last laid leg back (DynamicMove).
  bool LegTakenBack = false;
};

}  // namespace board
