#pragma once
// The violation list of one board's rule checker: records in the order they were
// found, each numbered with the list's count when it was added. The checker owns
// the records and frees them last to first. Also fills the message list and writes
// the plain-text rule-check report.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/check/ErrorInfo.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
using TBrevanSelection = TBrevanDatabaseOf<TShapeOwnership::Refers>;
class TCommandManger;
class TFigLoopSys;
class TPadLocRecord;
class TSigFly;
class TSnakeTrackSetup;
class TSingleNet;
class TTrack;
class TTrackSeg;
class TElecPad;
class TElecVia;
class TPCBComponent;
class TPCBLine;
class TPCBArc;
class TPCBCircle;
class TPCBRectangle;
class TPCBPolygon;
struct TCommitWork;
struct TLinkIndex;
struct TEscapeObstacle;
struct TSearchIndexEntry;

// The pad links of a drag, kept by the controller's move box; a commit destroys
// the records it has dealt with.
using TPadLinkList = std::vector<std::unique_ptr<TPadLocRecord>>;

// The objects of the other nets while an edit's clearances are checked.
struct TEditIndex;
struct TEditIndexRelease {
  void operator()(TEditIndex* index) const noexcept;
};

// Online-check modes (the user's "OnLine DRC" setting).
enum : std::uint8_t { kOnlinePrevent = 0, kOnlineWarn = 1, kOnlineIgnore = 2, kOnlineOff = 3 };

// Why the last CheckEdit refused its edit.
enum class TEditRefusal : std::uint8_t { None, OutsideBoard, Clearance, Commit };

// The area one edited object is tested in: a box in the object's own frame,
// turned by Angle (1/10000 degree) about its centre; Layer 0 reaches every
// layer; PadFlag 1 tests the pads of other nets too.
struct TCheckWindow {
  TRect Box{};  // Top >= Bottom
  std::int32_t Angle = 0;
  std::int32_t Layer = 0;
  std::uint8_t PadFlag = 1;
};

// The window of a straight piece of copper from a to b: axis-parallel pieces
// keep angle 0, others are taken in their own frame (45 and 135 degrees exactly,
// any other direction in whole degrees); the box grown by half the width.
TCheckWindow GetStraightWindow(TPoint a, TPoint b, std::int32_t width, std::int32_t layer);

// One line of the main window's message list.
struct TViolationViewItem {
  const TErrorInfo* Data = nullptr;
  std::string Caption;                // the severity text
  std::vector<std::string> SubItems;  // file, "Compiler", message, time, date, number, folder, ""
};

// Shows a written report: the report's folder and its file name without folder.
using TReportOpener = std::function<void(const std::string& folder, const std::string& fileName)>;

class TErrorSystem {
 public:
  TErrorSystem();
  ~TErrorSystem();
  TErrorSystem(const TErrorSystem&) = delete;
  TErrorSystem& operator=(const TErrorSystem&) = delete;

  // Nil is ignored; otherwise appended and the count follows the list. The
  // caller numbers the record afterwards (AddNumbered does both).
  void AddViolation(std::unique_ptr<TErrorInfo> record);
  // Appends, numbers with the new count and sets the objects' error marks.
  TErrorInfo* AddNumbered(std::unique_ptr<TErrorInfo> record);
  std::int32_t GetViolationCount() const { return ViolationCount; }
  // Nil outside 0..count-1.
  TErrorInfo* GetViolation(std::int32_t index) const;
  // The first record of that number; nil for a negative number or none.
  TErrorInfo* FindViolation(std::int32_t number) const;
  // Frees the first record of that number; nothing when none has it.
  void DeleteViolation(std::int32_t number);
  void ClearViolations();

  // Empties the list, then runs the batch rule check over the board document
  // (TBrevanDatabase, for which it is defined) on `threads` threads (0: the
  // machine's).
  template <class Database>
  void StartBatchCheck(const Database& db, unsigned threads = 0);

  // The list's items in order; time and date are taken once for all of them.
  void FillViolationView(std::vector<TViolationViewItem>& view) const;
  void FillViolationView(std::vector<TViolationViewItem>& view, const std::string& time,
                         const std::string& date) const;

  // The report text for a report file of that full name on that date, in the
  // file's code page (936) with CRLF line ends.
  std::string BuildReport(const std::string& reportName, const std::string& date) const;
  // Writes the report next to `path` with the extension ".txt" (atomically,
  // replacing an earlier one), then hands it to the opener. False with the
  // system's reason in `error` when the file cannot be written; the opener is
  // then not called.
  bool WriteReport(const std::string& path, const TReportOpener& opener, std::string* error = nullptr) const;

  // ---- Online check of edits (OnlineCheck.cpp) ----
  // 1 when the edit is kept, 0 when it is refused. The selection set holds the
  // edited objects at their new places; the scratch log receives the undo
  // records of the follow-up work.
  std::int32_t CheckEdit(TBrevanDatabase* document, TBrevanSelection* selection, TCommandManger* scratch,
                         TPadLinkList* moveList, std::uint8_t mode, std::uint8_t stretch);
  // Which test refused the last edit CheckEdit refused; None after one it kept.
  TEditRefusal GetLastRefusal() const { return LastRefusal; }
  void BeginMove(TBrevanDatabase* document, TBrevanSelection* selection);
  void CollectMoveLinks(TPadLinkList* moveList, std::uint8_t hide);
  void HideMoveLinks(TPadLinkList* moveList);
  // The boxes of the flying lines HideMoveLinks paints over, for the picture
  // to be drawn again there when nothing moved after all.
  void GetMoveLinkBoxes(const TPadLinkList* moveList, std::vector<TRect>& boxes) const;
  // Gives the flying lines of the move list back their display flags.
  void RestoreMoveLinks(TPadLinkList* moveList);
  void CheckTeardrops(TBrevanDatabase* document, std::uint8_t mode);

  // ---- Containment and clearance of edited objects (EditClearance.cpp) ----
  std::int32_t CheckBoardContainment();
  std::int32_t CheckEditedClearances();
  std::int32_t CheckWindow(const TSingleNet* net, const TCheckWindow& window);
  std::int32_t CheckSeg(const TSingleNet* net, const TTrackSeg* segment);
  // 1 when the segment keeps its clearance from the poured copper of every
  // other net on its layer (the window test above does not see poured copper).
  std::int32_t CheckSegAgainstPours(const TSingleNet* net, const TTrackSeg* segment);
  std::int32_t CheckVia(const TSingleNet* net, const TElecVia* via);
  std::int32_t CheckPad(const TSingleNet* net, const TElecPad* pad, std::uint8_t padFlag);
  std::int32_t CheckLine(const TSingleNet* net, const TPCBLine* line);
  std::int32_t CheckArc(const TSingleNet* net, const TPCBArc* arc);
  std::int32_t CheckCircle(const TSingleNet* net, const TPCBCircle* circle);
  std::int32_t CheckRectangle(const TSingleNet* net, const TPCBRectangle* rectangle);
  std::int32_t CheckPolygon(const TSingleNet* net, const TPCBPolygon* polygon);
  // The segment step of the window test: whether the segment comes closer than
  // `clearance` to the window (a segment on another layer never does).
  static bool SegmentClashes(const TCheckWindow& window, const TTrackSeg& segment, std::int32_t clearance);
  // Whether every vertex lies inside the board outline (or the board area when
  // the outline has no elements).
  bool IsPolygonInsideBoard(const std::vector<TPoint>& polygon);

  // ---- Committing a checked edit (EditCommit.cpp) and pushing aside (ComponentPush.cpp) ----
  std::int32_t CommitEdit(TCommandManger* scratch, TPadLinkList* moveList, std::uint8_t accepted,
                          std::uint8_t stretch, std::uint8_t mode);

  // ---- Track smoothing and its clearance searches (SmoothSearch.cpp) ----
  // Mode 1 orthogonal, 2 with 45-degree corners; other values as 1. The output
  // receives a copy of each smoothed track taken before smoothing.
  void SmoothTracks(TBrevanSelection* selection, TBrevanDatabase* document, std::uint8_t mode,
                    std::vector<std::unique_ptr<TTrack>>* output);
  void SmoothTrackList(const std::vector<TTrack*>& tracks, std::uint8_t mode);
  void CollectNearNets(TBrevanDatabase* document, const std::vector<TTrack*>& tracks);
  // Search A: empties the hit set and puts every object of the near nets in the
  // box into it; the number of objects found.
  std::int32_t FindBoxHits(const TRect& box, std::int32_t layer);
  // Search B: as A, stopping at the first net that gives a hit.
  bool FindFirstBoxHit(const TRect& box, std::int32_t layer);
  // Search C: the first object the segment from a to b comes too close to.
  bool FindFirstLineHit(TPoint a, TPoint b, std::int32_t layer);
  // The net the searches measure clearances from and the track of it they
  // pass over (smoothing and serpentines set them for each track).
  void SetSearchTrack(TSingleNet* net, std::int32_t trackID) {
    CurrentNet = net;
    CurrentTrackID = trackID;
  }
  // Between these two calls the searches look the near nets' objects up in
  // grids built on first use, with the same results: for many searches over a
  // set of near nets whose objects, but for the current net's tracks, stay as
  // they are until the end call. Collecting the near nets again needs a new
  // begin call.
  void BeginIndexedSearches();
  void EndIndexedSearches();

  // ---- Serpentines (Serpentine.cpp) ----
  // The output receives the new segments (owned by the caller); empty when the
  // segment was not replaced.
  void MakeSerpentine(TTrackSeg* segment, TBrevanDatabase* document, std::uint8_t mode,
                      const TSnakeTrackSetup* setup, std::vector<std::unique_ptr<TTrackSeg>>* output);

  TBrevanDatabase* GetDocument() const { return Document; }
  TBrevanSelection* GetSelectionSet() const { return SelectionSet; }
  TBrevanSelection* GetNearNets() const { return NearNets.get(); }
  TBrevanSelection* GetHitSet() const { return HitSet.get(); }
  TFigLoopSys* GetTrackRepair() const { return TrackRepair.get(); }
  std::int32_t GetWidestWidth() const { return WidestWidth; }
  const std::vector<TElecPad*>& GetPadLinks() const { return PadLinks; }
  const std::vector<TTrack*>& GetAttachedTracks() const { return AttachedTracks; }

 private:
  // The commit's equality test runs the earlier per-component walk of the move
  // list on these steps.
  friend struct TCommitReference;

  std::vector<TElecPad*> PadLinks;             // moved components' pads with a net; not owned
  TEditRefusal LastRefusal = TEditRefusal::None;
  TBrevanDatabase* Document = nullptr;         // not owned
  TBrevanSelection* SelectionSet = nullptr;    // not owned
  std::unique_ptr<TBrevanSelection> NearNets;  // refers to the document's nets only
  std::unique_ptr<TBrevanSelection> HitSet;    // refers to the document's objects only
  TSingleNet* CurrentNet = nullptr;            // the net whose track is being smoothed
  std::int32_t CurrentTrackID = 0;
  std::int32_t WidestWidth = 0;                // only ever raised
  std::vector<std::unique_ptr<TErrorInfo>> Violations;
  std::int32_t ViolationCount = 0;
  TPadLocRecord* LastPadLink = nullptr;
  std::unique_ptr<TFigLoopSys> TrackRepair;
  std::vector<TTrack*> AttachedTracks;         // tracks joined to moved free pads or primitives; not owned

  // The edit flow's helpers (OnlineCheck.cpp).
  void CollectAttachedTracks();
  // The clearance steps over the edited objects, in order (CheckEditedClearances).
  std::int32_t CheckEditedObjects();
  // The first flying line of the record's track (and its net), or nil.
  TSigFly* FirstLinkFly(const TPadLocRecord& record, TSingleNet** net) const;

  // Containment and the window test (EditClearance.cpp).
  // The board outline's vertices, or the board rectangle's corners without outline elements.
  void BuildBoardPolygon(std::vector<TPoint>& polygon) const;
  static bool InsideBoard(const std::vector<TPoint>& polygon, const std::vector<TPoint>& board);
  // One window test: the window, its axis-aligned hull, whether it is orthogonal
  // and the clearance to the net under test.
  struct TWindowTest {
    const TCheckWindow* Window = nullptr;
    TRect Outer{};
    bool Orthogonal = true;
    std::int32_t Clearance = 0;
  };
  // The window, its hull and whether it is orthogonal; clearance 0.
  static TWindowTest StartWindowTest(const TCheckWindow& window);
  static bool ObjectClashes(const TWindowTest& test, std::uint8_t kind, void* object);
  static bool PadShapeCrosses(const TElecPad& pad, const TCheckWindow& window, std::int32_t c);
  // The objects of the other nets and a grid over them, kept while the edited
  // objects' clearances are checked (nil otherwise).
  void BuildEditIndex();
  std::unique_ptr<TEditIndex, TEditIndexRelease> EditIndex;

  // ---- Commit of a checked edit (EditCommit.cpp, ComponentPush.cpp) ----
  std::int32_t CommitComponents(TCommitWork& work);
  // Whether the component keeps its clearance from every unselected component.
  bool IsComponentSpaced(const TCommitWork& work, const TPCBComponent* component) const;
  void MoveWithoutPushing(TCommitWork& work, const TPCBComponent* component);
  // The records re-aim their tracks at the pads' new places; a track whose
  // other end's pad moved too is looked up among the pool's open records.
  void RunPadTrackPass(TCommitWork& work, const std::vector<TPadLocRecord*>& records, const TLinkIndex& pool);
  // The track's end (1 start, 2 end) follows the pad or point.
  void ReaimTrackEnd(TCommitWork& work, TTrack* track, std::uint8_t end, const TElecPad* pad, bool freePad);
  void FollowEndShape(TCommitWork& work, TTrack* track);
  // Removes the elements numbered first..last, re-joining other tracks' open ends.
  void RemoveTrackElements(TCommitWork& work, TTrack* track, std::int32_t first, std::int32_t last);
  void RejoinOpenEnds(TCommitWork& work, const TTrack* track, TPoint point);
  std::int32_t CommitElements(TCommitWork& work);
  void RefillTrackRepair();
  void RecomputeFlyPlaneFlag(TTrack* track) const;
  std::int32_t PushComponents(TCommitWork& work, const TPCBComponent* moved);

  // ---- Smoothing's own steps (SmoothSearch.cpp) ----
  // Walks one near net for a search: the net, the clearance to it, whether it
  // is another net than the current one, and, while the searches are indexed,
  // the net's objects near the search in walk order (first..last; first is
  // nil when the net is to be walked whole); the number of objects taken.
  using TNearNetWalk = std::function<std::int32_t(TSingleNet& net, std::int32_t clearance, bool otherNet,
                                                  const TSearchIndexEntry* const* first,
                                                  const TSearchIndexEntry* const* last)>;
  // Empties the hit set and walks the near nets in order; without `all` it
  // stops at the first net that gives a hit. `reach` is the area the search
  // looks at on `layer` and `margin` how far beyond it, besides a net's
  // clearance, an object can still be taken.
  std::int32_t SearchNearNets(const TNearNetWalk& walk, bool all, const TRect& reach, std::int32_t margin,
                              std::int32_t layer);
  // The near nets' objects of other nets than the current one, in grids per
  // layer, with the nets' clearances: built while one group of tracks is
  // smoothed or one serpentine tested, when nothing but the current net's
  // tracks changes; absent otherwise, and every search then walks the nets.
  struct TSearchIndex;
  std::shared_ptr<TSearchIndex> SearchIndex;
  // The hit set's objects with their nets' clearances, for the escape point.
  void FillHitObstacles(std::vector<TEscapeObstacle>& out) const;
  // Smooths the free runs of one track of the current net, last run first.
  void SmoothOneTrack(TTrack* track, std::uint8_t mode);
};

// The short date and time texts of the present moment ("2026-12-13", "18:05:09").
std::string CurrentDateText();
std::string CurrentTimeText();
// The path with its extension (after the last dot of the file name) replaced.
std::string ChangeFileExt(const std::string& path, const std::string& extension);

}  // namespace board
