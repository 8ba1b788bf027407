// Deleting the selection, its snapshot before an in-place change, copy and
// paste through the workspace's clipboard set, and the paste array. Every
// action records one undo step: each of its records carries the number of
// records the action wrote, which is what the undo player takes back at once.
#include <QCursor>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/EditDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/Arc.h"
#include "schematic/model/ArraySetup.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// The sheet's own graphics (not its template's), in the sets and on the sheet alike.
constexpr std::uint8_t kClipboardSheet = TBaseToldanDataBase::kSheetGraphics;

// Folds byte by byte. The cast to unsigned char is needed because toupper is undefined for a
// negative char, which is what a byte above 127 becomes where char is signed.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The objects of a set whose selected flag is set.
std::int32_t SelectedObjects(const TToldanDataBase& set) {
  // The kind list macros expand the counting loop once for each kind, so a kind added to those
  // lists is counted here without a change. The picked sheet entry, comment and designator are in
  // no list and must be added by the caller.
  std::int32_t n = 0;
#define SCH_COUNT_KIND(Word, Plural, Class) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) n += set.Get##Word(i)->GetSelected() == 1 ? 1 : 0;
  TOLDAN_DATABASE_KINDS(SCH_COUNT_KIND)
#undef SCH_COUNT_KIND
#define SCH_COUNT_GRAPHIC(Word, Class)                                 \
  for (std::int32_t i = 0; i < set.GetSheet##Word##Count(); ++i)       \
    n += set.GetGraphic##Word(kClipboardSheet, i)->GetSelected() == 1 ? 1 : 0;
  TOLDAN_GRAPHIC_KINDS(SCH_COUNT_GRAPHIC)
#undef SCH_COUNT_GRAPHIC
  return n;
}

// Counts whatever the set lists, selected or not. The snapshot, the paste and the array use this
// count because they record objects without looking at the selected flag; the delete uses
// SelectedObjects instead. The count given to the undo records must match the loop that writes
// them.
std::int32_t ListedObjects(const TToldanDataBase& set) {
  std::int32_t n = 0;
#define SCH_COUNT_KIND(Word, Plural, Class) n += set.Get##Word##Count();
  TOLDAN_DATABASE_KINDS(SCH_COUNT_KIND)
#undef SCH_COUNT_KIND
#define SCH_COUNT_GRAPHIC(Word, Class) n += set.GetSheet##Word##Count();
  TOLDAN_GRAPHIC_KINDS(SCH_COUNT_GRAPHIC)
#undef SCH_COUNT_GRAPHIC
  return n;
}

// The squared distance of two points.
std::int64_t Distance2(const TPoint& a, const TPoint& b) {
  // Widened before the subtraction so that neither the difference nor its square is cut to 32
  // bits: a distance of 60,000 along one axis already squares to 3,600,000,000, more than an int32
  // holds.
  const std::int64_t dx = static_cast<std::int64_t>(a.X) - b.X;
  const std::int64_t dy = static_cast<std::int64_t>(a.Y) - b.Y;
  return dx * dx + dy * dy;
}

// Of a wire or bus: the vertex nearest the point, the first segment's start and
// then every segment's end in chain order, the first of equal distance winning.
TPoint NearestVertex(const TSegmentedLine& line, const TPoint& point) {
  // A line without segments has no vertex to offer, so the origin is returned and the segment 0
  // read below is never reached.
  if (line.GetSegmentCount() == 0) return {0, 0};
  TPoint best = line.GetSegment(0)->GetStartPoint();
  std::int64_t bestDistance = Distance2(best, point);
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const TPoint candidate = line.GetSegment(i)->GetEndPoint();
    const std::int64_t d = Distance2(candidate, point);
    if (d < bestDistance) best = candidate, bestDistance = d;
  }
  return best;
}

}  // namespace

// The designators a sheet's components bear (letter case ignored), so that a
// paste finds each free designator without walking the sheet per candidate.
class TDesignatorIndex {
 public:
  // Starts from one sheet; further sheets are merged with Add before the first call of Next, since
  // a number handed out earlier is not checked again against a sheet added later.
  explicit TDesignatorIndex(const TToldanDataBase& sheet) { Add(sheet); }
  void Add(const TToldanDataBase& sheet) {
    // Makes room for the designators already held, those of this sheet and about as many new ones,
    // so that a large paste seldom rehashes.
    Used.reserve(Used.size() + static_cast<std::size_t>(sheet.GetComponentCount()) * 2 + 1);
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
      Used.insert(Upper(sheet.GetComponent(i)->GetDesignatorText().GetText()));
  }
  // As TToldanDataBase::NextFreeDesignator, except that a designator already taken
  // is never kept: with no step it takes the first free number of its prefix, as
  // annotation numbers. The answer is taken from then on.
  std::string Next(std::string_view designator, std::int32_t step) {
    // A copy, because the answer must keep the letter case it came with while the look-ups use the
    // upper-case form.
    const std::string given(designator);
    // A designator ending in '?' has no number yet and is kept even when others bear it: two
    // components "R?" both stay "R?". A free one is kept as well, and is taken from here on, so a
    // second "R7" in the same paste gets another number.
    if ((!given.empty() && given.back() == '?') || Used.count(Upper(given)) == 0) {
      Used.insert(Upper(given));
      return given;
    }
    // Strips the digits at the end only: "U12" gives the prefix "U", while "U1A" ends in a letter
    // and stays whole, so its first candidate is "U1A1". A designator made only of digits leaves
    // an empty prefix.
    std::size_t cut = given.size();
    while (cut > 0 && given[cut - 1] >= '0' && given[cut - 1] <= '9') --cut;
    const std::string prefix = given.substr(0, cut);
    const std::string upperPrefix = Upper(prefix);
    // A step of zero would try the same number for ever.
    if (step == 0) step = 1;
    // Designators only ever become taken here, so the first free number of a
    // prefix and step never goes down: each walk goes on where the last ended.
    std::int64_t& n = NextNumber.try_emplace(upperPrefix + "\n" + std::to_string(step), 1).first->second;
    // The count starts at 1 whatever number was given. With U1, U2 and U4 taken and a step of 1,
    // "U1" becomes U3; the next "U1" goes on from 3, finds 3 and 4 taken and becomes U5. With a
    // step of 10 the candidates are 1, 11, 21. As n refers to the map's value, the place reached
    // is kept for the next call.
    for (;; n += step) {
      const std::string number = std::to_string(n);
      if (Used.count(upperPrefix + number) == 0) {
        Used.insert(upperPrefix + number);
        return prefix + number;
      }
    }
  }

 private:
  // Held in upper case; each look-up must fold its text the same way or it misses.
  std::unordered_set<std::string> Used;
  // The number to try next, keyed by the upper-case prefix, a newline and the step. The newline
  // keeps the prefix and the step's digits apart, and each step has its own walk because it visits
  // different numbers.
  std::unordered_map<std::string, std::int64_t> NextNumber;
};

// ---- snapshot and delete ----

void TSchPCBFrame::RecordSelectionSnapshot(std::uint8_t flag) {
  // Only a flag of 1 asks for a snapshot; for other values nothing is recorded.
  if (flag != 1 || SheetDatabase == nullptr) return;
  TToldanDataBase& set = *SelectionSet;
  // The picked entry, comment and designator stand outside the set's lists, so each adds one to
  // the group when present. The total must be known before the first record is written, since each
  // record carries it.
  const bool entry = set.PickedSheetEntry != nullptr;
  const std::int32_t group = ListedObjects(set) + (entry ? 1 : 0) + (set.PickedComment != nullptr ? 1 : 0) +
                             (set.PickedDesignator != nullptr ? 1 : 0);
// Records the objects as they are now, so the caller must run this before it changes them. The
// selected flag is not looked at: the group was counted over the whole lists, and skipping an
// object here would leave the group larger than its records.
#define SCH_SNAP_GRAPHIC(Word) \
  for (std::int32_t i = 0; i < set.GetSheet##Word##Count(); ++i) UndoLog->RecordChanged(set.GetGraphic##Word(kClipboardSheet, i), group);
#define SCH_SNAP_KIND(Word) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) UndoLog->RecordChanged(set.Get##Word(i), group);
  SCH_SNAP_GRAPHIC(Line)
  SCH_SNAP_GRAPHIC(Text)
  SCH_SNAP_GRAPHIC(Arc)
  SCH_SNAP_GRAPHIC(EllipticalArc)
  SCH_SNAP_GRAPHIC(Elliptical)
  SCH_SNAP_GRAPHIC(PieChart)
  SCH_SNAP_GRAPHIC(Rectangle)
  SCH_SNAP_GRAPHIC(RoundRectangle)
  SCH_SNAP_GRAPHIC(Polygon)
  SCH_SNAP_KIND(Bus)
  SCH_SNAP_KIND(BusEntry)
  SCH_SNAP_KIND(Junction)
  SCH_SNAP_KIND(PowerPort)
  SCH_SNAP_KIND(Wire)
  SCH_SNAP_KIND(NetLabel)
  SCH_SNAP_KIND(Port)
  SCH_SNAP_KIND(SheetSymbol)
  SCH_SNAP_KIND(NoERC)
  if (entry) UndoLog->RecordChanged(set.PickedSheetEntry, group);
  // A picked comment or designator has its own record method, apart from those used for the listed
  // objects.
  if (set.PickedComment != nullptr) UndoLog->RecordCommentChanged(set.PickedComment, group);
  if (set.PickedDesignator != nullptr) UndoLog->RecordDesignatorChanged(set.PickedDesignator, group);
  SCH_SNAP_KIND(Component)
#undef SCH_SNAP_KIND
#undef SCH_SNAP_GRAPHIC
}

// Gives each object its index in the sheet's list and writes the delete records,
// the last index first (an object the sheet does not list goes back at the end).
namespace {
// Expects the objects to be still alive and still listed on the sheet, as their indices and
// contents are read here; the caller deletes them afterwards. The first member of each pair comes
// in as -1 and is filled from the id-to-index map.
template <class T>
void PlaceAndRecordDeleted(TCommandManger& log, std::int32_t& budget, std::vector<std::pair<std::int32_t, T*>>& doomed,
                           const std::unordered_map<std::int32_t, std::int32_t>& place, std::int32_t group) {
  for (auto& entry : doomed) {
    const auto found = place.find(entry.second->GetId());
    entry.first = found != place.end() ? found->second : -1;
  }
  // Descending order puts the unlisted objects, at -1, last: indices 1, -1 and 4 are recorded as
  // 4, 1, -1. The undo takes them from the other end, so index 1 is filled again before 4 and each
  // stored index fits the list at that moment. The stable sort keeps objects of equal index in the
  // order they came.
  std::stable_sort(doomed.begin(), doomed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& entry : doomed) {
    log.RecordDeleted(entry.second, group, entry.first);
    budget = log.GetUndoLimit();
  }
}
}  // namespace

// Works in a fixed order: end whatever still points at the objects, count the records, then for
// each kind detach from the selection, record, and delete from the sheet. The connection index and
// the dots are rebuilt once at the end, not per object.
void TSchPCBFrame::DeleteSelection() {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  // A drag under way refers to what is deleted: it is put back first.
  PutBackPendingEdit();
  // A wire or bus being drawn is on the sheet, where Shift may have selected
  // it: it is recorded and its tool ended before the delete frees it.
  if (ToolMode != 0 && ToolStarted != 0) EndRunningTool();
  // Taken after the two calls above, as ending a drag or a tool may change what the selection
  // holds.
  TToldanDataBase& set = *SelectionSet;
  TToldanDataBase& sheet = *SheetDatabase;
  TSheetEntry* entry = set.PickedSheetEntry;
  // An entry may be picked without its selected flag being set; then it stays, and no record is
  // counted for it.
  const bool deleteEntry = entry != nullptr && entry->GetSelected() == 1;
  // The records this delete writes; a picked text or pin writes none.
  const std::int32_t group = SelectedObjects(set) + (deleteEntry ? 1 : 0);
  // Leaves before the snapping is released, so a delete with nothing selected does not disturb a
  // paste under way.
  if (group == 0) return;
  // A paste under way snaps to the sheet's nodes: let go of them while they
  // live, and take them again from the sheet the delete leaves.
  const bool pasting = EditState == 2;
  if (pasting) DynamicCheck->Release();
  // The sheet's objects of a kind go in one pass after their records. Each record
  // keeps the object's index in its list, written from the last index to the first,
  // so that the undo, which replays them first index first, puts each back where it
  // stood.
#define SCH_DELETE_KIND(Word)                                                       \
  {                                                                                 \
    std::vector<std::pair<std::int32_t, decltype(set.Get##Word(0))>> doomed;        \
    for (std::int32_t i = set.Get##Word##Count() - 1; i >= 0; --i) {                \
      auto* object = set.Get##Word(i);                                              \
      if (object->GetSelected() != 1) continue;                                     \
      doomed.emplace_back(-1, object);                                              \
      set.Detach##Word##At(i);                                                      \
    }                                                                               \
    if (!doomed.empty()) {                                                          \
      std::unordered_map<std::int32_t, std::int32_t> place;                         \
      for (std::int32_t i = 0; i < sheet.Get##Word##Count(); ++i)                   \
        place.emplace(sheet.Get##Word(i)->GetId(), i);                              \
      PlaceAndRecordDeleted(*UndoLog, UndoBudget, doomed, place, group);                                  \
      std::vector<std::int32_t> ids;                                                \
      for (const auto& entry : doomed) ids.push_back(entry.second->GetId());        \
      sheet.Delete##Word##ByIds(ids);                                               \
    }                                                                               \
  }
// The graphics follow the same steps as the kinds above, but are deleted one id at a time. The
// loop runs down from the last index because detaching an object moves the later ones up; going
// upwards would skip the neighbour of each one taken out. Detaching comes before the delete so
// that the selection keeps no pointer to an object that is gone, and all records are written
// before the first delete because they read the objects.
#define SCH_DELETE_GRAPHIC(Word)                                                                         \
  {                                                                                                      \
    std::vector<std::pair<std::int32_t, decltype(set.GetGraphic##Word(kClipboardSheet, 0))>> doomed;     \
    for (std::int32_t i = set.GetSheet##Word##Count() - 1; i >= 0; --i) {                                \
      auto* object = set.GetGraphic##Word(kClipboardSheet, i);                                           \
      if (object->GetSelected() != 1) continue;                                                          \
      doomed.emplace_back(-1, object);                                                                   \
      set.Detach##Word##At(kClipboardSheet, i);                                                          \
    }                                                                                                    \
    if (!doomed.empty()) {                                                                               \
      std::unordered_map<std::int32_t, std::int32_t> place;                                              \
      for (std::int32_t i = 0; i < sheet.GetSheet##Word##Count(); ++i)                                   \
        place.emplace(sheet.GetGraphic##Word(kClipboardSheet, i)->GetId(), i);                           \
      PlaceAndRecordDeleted(*UndoLog, UndoBudget, doomed, place, group);                                 \
      for (const auto& entry : doomed) sheet.Delete##Word##ById(kClipboardSheet, entry.second->GetId()); \
    }                                                                                                    \
  }
  // Each use opens its own block, so the doomed list and the index map of one kind do not mix with
  // those of the next.
  SCH_DELETE_KIND(Bus)
  SCH_DELETE_KIND(BusEntry)
  SCH_DELETE_KIND(Component)
  SCH_DELETE_KIND(Junction)
  SCH_DELETE_KIND(PowerPort)
  SCH_DELETE_KIND(Wire)
  SCH_DELETE_KIND(NetLabel)
  SCH_DELETE_KIND(Port)
  SCH_DELETE_KIND(SheetSymbol)
  if (deleteEntry) {
    // The entry belongs to a sheet symbol and not to a list of the sheet, so its record is written
    // without an index.
    UndoLog->RecordDeleted(entry, group);
    UndoBudget = UndoLog->GetUndoLimit();
    // The owner and the id are read, and the selection's pointer cleared, before the delete,
    // because the entry must not be touched after it.
    const std::int32_t owner = entry->GetOwnerId();
    const std::int32_t id = entry->GetId();
    set.PickedSheetEntry = nullptr;
    sheet.DeleteSheetEntryById(owner, id);
  }
  SCH_DELETE_KIND(NoERC)
  SCH_DELETE_GRAPHIC(Line)
  SCH_DELETE_GRAPHIC(Text)
  SCH_DELETE_GRAPHIC(Elliptical)
  SCH_DELETE_GRAPHIC(PieChart)
  SCH_DELETE_GRAPHIC(Polygon)
  SCH_DELETE_GRAPHIC(Arc)
  SCH_DELETE_GRAPHIC(EllipticalArc)
  SCH_DELETE_GRAPHIC(Rectangle)
  SCH_DELETE_GRAPHIC(RoundRectangle)
#undef SCH_DELETE_KIND
#undef SCH_DELETE_GRAPHIC
  sheet.BuildConnectionIndex();
  sheet.RefreshAllDots();
  sheet.SetModified(1);
  // Comes after the deletes and the rebuilt connection index, so that the paste snaps to what is
  // left on the sheet.
  if (pasting) PrepareHotSpots(2);
  UpdateEditMenus();
  Redraw();
}

// ---- copy and paste ----

TPoint TSchPCBFrame::GetSetReferencePoint(const TToldanDataBase& set) const {
  // The first kind in this order that has an object decides, and its first object gives the point;
  // the selection order across kinds plays no part. A set with one line and ten components is held
  // by the line's start. Graphics come before the electrical kinds.
  if (set.GetSheetLineCount() > 0) return set.GetGraphicLine(kClipboardSheet, 0)->GetStartPoint();
  if (set.GetSheetArcCount() > 0) return set.GetGraphicArc(kClipboardSheet, 0)->GetCenter();
  if (set.GetSheetTextCount() > 0) return set.GetGraphicText(kClipboardSheet, 0)->GetLocation();
  if (set.GetSheetEllipticalArcCount() > 0) return set.GetGraphicEllipticalArc(kClipboardSheet, 0)->GetCenter();
  if (set.GetSheetEllipticalCount() > 0) return set.GetGraphicElliptical(kClipboardSheet, 0)->GetCenter();
  if (set.GetSheetPolygonCount() > 0) {
    // A polygon without vertices yields the origin; the kinds after it are not tried.
    TPoint vertex{0, 0};
    if (set.GetGraphicPolygon(kClipboardSheet, 0)->GetVertexCount() > 0) set.GetGraphicPolygon(kClipboardSheet, 0)->GetVertex(0, vertex);
    return vertex;
  }
  if (set.GetSheetPieChartCount() > 0) return set.GetGraphicPieChart(kClipboardSheet, 0)->GetCenter();
  if (set.GetSheetRectangleCount() > 0) return set.GetGraphicRectangle(kClipboardSheet, 0)->GetLocation();
  if (set.GetSheetRoundRectangleCount() > 0) return set.GetGraphicRoundRectangle(kClipboardSheet, 0)->GetLocation();
  if (set.GetComponentCount() > 0) return set.GetComponent(0)->GetLocation();
  // Buses, and wires further down, are held by the vertex nearest the cursor, so the result
  // depends on where the pointer is when this is called. The other kinds have one fixed point
  // each.
  if (set.GetBusCount() > 0) return NearestVertex(*set.GetBus(0), CursorPoint);
  if (set.GetBusEntryCount() > 0) return set.GetBusEntry(0)->GetStartPoint();
  if (set.GetJunctionCount() > 0) return set.GetJunction(0)->GetLocation();
  if (set.GetPowerPortCount() > 0) return set.GetPowerPort(0)->GetLocation();
  if (set.GetWireCount() > 0) return NearestVertex(*set.GetWire(0), CursorPoint);
  if (set.GetNetLabelCount() > 0) return set.GetNetLabel(0)->GetLocation();
  if (set.GetPortCount() > 0) return set.GetPort(0)->GetLocation();
  if (set.GetSheetSymbolCount() > 0) return set.GetSheetSymbol(0)->GetLocation();
  if (set.GetNoERCCount() > 0) return set.GetNoERC(0)->GetLocation();
  // Reached when none of the lists above holds an object.
  return {0, 0};
}

// Replaces the clipboard's contents with the selection and takes a first reference point from it.
// SetClipboardReference may replace that point before the paste starts.
void TSchPCBFrame::CopySelection() {
  if (SheetDatabase == nullptr || ClipboardSet == nullptr || DocumentAttached == 0) return;
  // A paste under way ends here; its snapping follows the clipboard's objects,
  // which the copy frees.
  if (EditState == 2) DynamicCheck->Release();
  // The clipboard is emptied first so that nothing from the last copy is left among the new
  // objects. The reference point is worked out from the clipboard only after this assignment.
  ClipboardSet->ClearAll();
  ClipboardSet->AssignFrom(SelectionSet.get());
  UpdateEditMenus();
  *PasteAnchor = GetSetReferencePoint(*ClipboardSet);
  SetCanvasCursor(-1);
  // Leaves state 2, so TrackPasteState and DrawFloatingPaste do nothing until StartPaste sets it
  // again.
  EditState = 1;
}

// The anchor is the point of the clipboard's objects that follows the pointer: TrackPasteState
// moves the set by the pointer's distance from it.
void TSchPCBFrame::SetClipboardReference(const TPoint& point) { *PasteAnchor = point; }

// Arms the paste without touching the sheet; the objects go in when CommitPaste runs. It needs the
// anchor set by CopySelection or SetClipboardReference.
void TSchPCBFrame::StartPaste() {
  if (SheetDatabase == nullptr || ClipboardSet == nullptr || DocumentAttached == 0) return;
  // The picked sheet entry is tested beside the count, so a clipboard that holds nothing but an
  // entry can still be pasted.
  if (ClipboardSet->GetObjectCount() == 0 && ClipboardSet->PickedSheetEntry == nullptr) return;
  EditState = 2;
  // The pasted objects snap onto the sheet's connection points as moved ones do.
  PrepareHotSpots(2);
  SetCanvasCursor(-1);
}

// Runs for each pointer step of a paste: refresh the area the set covers, move the set, draw it
// again. The area is refreshed before the move, while the objects still stand at their old place.
void TSchPCBFrame::TrackPasteState() {
  if (ClipboardSet == nullptr || EditState != 2) return;
  RefreshSetArea(*ClipboardSet);
  TPoint& anchor = *PasteAnchor;
  // The step asked for and the step made can differ, and only the one returned is added to the
  // anchor. With the anchor at X 100 and the pointer at 137, a move snapped to 40 leaves the
  // anchor at 140; a pointer at 150 then asks for 10. Adding the 37 asked for would let the anchor
  // drift off the objects by 3.
  MoveStep = MoveFloatingSet(*ClipboardSet, CursorPoint.X - anchor.X, CursorPoint.Y - anchor.Y);
  // The reference point stays on the pasted set, snapped or not: the next step
  // takes the set from where it is to the pointer.
  anchor = {anchor.X + MoveStep.X, anchor.Y + MoveStep.Y};
  if (ClipboardSet->PickedSheetEntry != nullptr) TrackPastedSheetEntry();
  DrawFloatingPaste();
}

// The set is given the canvas only for the length of the callback and then cleared, so that it
// keeps no pointer to a canvas it may not use afterwards.
void TSchPCBFrame::DrawFloatingPaste() {
  if (ClipboardSet == nullptr || EditState != 2) return;
  DrawOnFront([this](platform::Canvas& canvas, const TSchPCBView& view) {
    ClipboardSet->SetCanvas(&canvas, &view);
    ClipboardSet->DrawOverlay(0, 1, 0);
    ClipboardSet->SetCanvas(nullptr, nullptr);
  });
}

// Adds the clipboard's objects to the sheet at the place they float at, then records them. The
// clipboard keeps its objects, so the same set can be placed again with the next click.
void TSchPCBFrame::CommitPaste() {
  if (SheetDatabase == nullptr || ClipboardSet == nullptr) return;
  TToldanDataBase& clip = *ClipboardSet;
  TToldanDataBase& sheet = *SheetDatabase;
  // Nodes and dots of the pasted objects are settled once, when all are in.
  sheet.BeginEditBatch();
// Graphics are only added, while the electrical kinds below go through the calls that also connect
// them. Both loops run in list order, which RecordPastedObjects relies on when it works out the
// ids.
#define SCH_PASTE_GRAPHIC(Word) \
  for (std::int32_t i = 0; i < clip.GetSheet##Word##Count(); ++i) sheet.Add##Word(kClipboardSheet, clip.GetGraphic##Word(kClipboardSheet, i));
#define SCH_PASTE_KIND(Word) \
  for (std::int32_t i = 0; i < clip.Get##Word##Count(); ++i) sheet.Add##Word##AndConnect(clip.Get##Word(i));
  SCH_PASTE_GRAPHIC(Text)
  SCH_PASTE_GRAPHIC(Line)
  SCH_PASTE_GRAPHIC(Elliptical)
  SCH_PASTE_GRAPHIC(Polygon)
  SCH_PASTE_GRAPHIC(Arc)
  SCH_PASTE_GRAPHIC(EllipticalArc)
  SCH_PASTE_GRAPHIC(PieChart)
  SCH_PASTE_GRAPHIC(Rectangle)
  SCH_PASTE_GRAPHIC(RoundRectangle)
  for (std::int32_t i = 0; i < clip.GetBusCount(); ++i) clip.GetBus(i)->SetVisible(1);
  SCH_PASTE_KIND(Bus)
  SCH_PASTE_KIND(BusEntry)
  std::string renumbered;
  // The index is built anew for each paste, so it sees what the last one added. It is skipped when
  // there is no component, as it reads each sheet of the project.
  if (clip.GetComponentCount() > 0) {
    // Designators are unique across the sheet's project (the sheet alone when it is
    // in none): the other sheets' count as taken too.
    TDesignatorIndex designators(sheet);
    // A missing workspace, a sheet outside any project and a project entry without a sheet are all
    // passed over. The sheet itself is skipped because the constructor has already taken its
    // designators.
    if (Workspace != nullptr)
      if (const TSchProject* project = Workspace->FindProjectOfDocument(sheet.GetFilePath(), sheet.GetFileName()))
        for (std::int32_t i = 0; i < project->GetEntryCount(); ++i)
          if (const TToldanDataBase* other = project->GetEntry(i)->GetSheet(); other != nullptr && other != &sheet)
            designators.Add(*other);
    const std::int32_t step = AutoIncrementStep();
    // The new designator is written into the clipboard's component before it is added, so the next
    // paste starts from it: with a step of 1 and R1 taken, the first paste gives R2 and the next,
    // finding R2 in use, gives R3. Each answer is also taken in the index, so two components of
    // one paste do not get the same number.
    for (std::int32_t i = 0; i < clip.GetComponentCount(); ++i) {
      TSchComponent& component = *clip.GetComponent(i);
      const std::string given = component.GetDesignatorText().GetText();
      const std::string unique = designators.Next(given, step);
      // Builds the text of the notice, such as "R1 is now R5, C2 is now C7". It stays empty when
      // each designator was free, and then no notice is given.
      if (unique != given) renumbered += (renumbered.empty() ? "" : ", ") + given + " is now " + unique;
      component.GetDesignatorText().SetText(unique);
      sheet.AddComponentAndConnect(&component);
    }
  }
  SCH_PASTE_KIND(Junction)
  SCH_PASTE_KIND(PowerPort)
  SCH_PASTE_KIND(Wire)
  SCH_PASTE_KIND(NetLabel)
  SCH_PASTE_KIND(Port)
  SCH_PASTE_KIND(SheetSymbol)
  PastedEntry = false;
  // An entry can only go onto the symbol that owns it. When that symbol is not on this sheet the
  // entry is left out and PastedEntry stays false, which keeps it out of the undo group as well.
  if (TSheetEntry* entry = clip.PickedSheetEntry) {
    if (TSheetSymbol* symbol = sheet.FindSheetSymbolById(entry->GetOwnerId())) {
      const TPoint corner = symbol->GetLocation();
      const TPoint at = entry->GetLocation();
      // The position is the distance from the symbol's corner along the side the entry sits on: in
      // Y for sides up to kSideRight, in X for the others. Only the size counts, so a corner at Y
      // 500 and an entry at Y 470 give 30.
      const std::int64_t along = entry->GetSide() <= kSideRight ? static_cast<std::int64_t>(at.Y) - corner.Y
                                                                 : static_cast<std::int64_t>(at.X) - corner.X;
      entry->SetPosition(static_cast<std::int32_t>(along < 0 ? -along : along));
      sheet.AddSheetEntryAndConnect(entry);
      PastedEntry = true;
    }
  }
  SCH_PASTE_KIND(NoERC)
#undef SCH_PASTE_KIND
#undef SCH_PASTE_GRAPHIC
  sheet.EndEditBatch();
  // Must follow the adds directly: it derives the ids from the last ones the sheet gave out, and
  // another object added in between would shift them.
  RecordPastedObjects();
  sheet.SetModified(1);
  // The paste stays armed: the next copy snaps onto this one too, and hangs at
  // the cursor at once, so that the next click is seen to place it.
  PrepareHotSpots(2);
  Repaint(true);
  DrawFloatingPaste();
  if (!renumbered.empty() && PasteNoticeHook) PasteNoticeHook("Designators already in use were renumbered: " + renumbered);
}

// Writes the undo records of the paste CommitPaste has just made, giving the clipboard's objects
// the ids of their counterparts on the sheet so that each record names the right one.
void TSchPCBFrame::RecordPastedObjects() {
  if (SheetDatabase == nullptr || ClipboardSet == nullptr) return;
  TToldanDataBase& clip = *ClipboardSet;
  TToldanDataBase& sheet = *SheetDatabase;
  // The records written: the clipboard's objects and a sheet entry that was added.
  const std::int32_t group = ListedObjects(clip) + (PastedEntry && clip.PickedSheetEntry != nullptr ? 1 : 0);
  if (group == 0) return;
// The pasted objects hold the last ids of their kind, in list order. With 3 lines pasted and a
// last id of 12, the count back starts at 9 and the lines get 10, 11 and 12. This holds only while
// the adds of a kind run in the same order as this loop and take consecutive ids.
#define SCH_RECORD_GRAPHIC(Word)                                           \
  {                                                                        \
    const std::int32_t count = clip.GetSheet##Word##Count();               \
    std::int32_t id = sheet.GetSheetLast##Word##Id() - count;              \
    for (std::int32_t i = 0; i < count; ++i) {                             \
      auto* object = clip.GetGraphic##Word(kClipboardSheet, i);            \
      object->SetId(++id);                                                 \
      UndoBudget = UndoLog->GetUndoLimit();                                \
      UndoLog->RecordAdded(object, group);                                 \
    }                                                                      \
  }
// The same count back for the kinds outside the sheet graphics, each with its own last id.
#define SCH_RECORD_KIND(Word)                                          \
  {                                                                    \
    const std::int32_t count = clip.Get##Word##Count();                \
    std::int32_t id = sheet.GetLast##Word##Id() - count;               \
    for (std::int32_t i = 0; i < count; ++i) {                         \
      auto* object = clip.Get##Word(i);                                \
      object->SetId(++id);                                             \
      UndoBudget = UndoLog->GetUndoLimit();                            \
      UndoLog->RecordAdded(object, group);                             \
    }                                                                  \
  }
  SCH_RECORD_GRAPHIC(Line)
  SCH_RECORD_GRAPHIC(Text)
  SCH_RECORD_GRAPHIC(Arc)
  SCH_RECORD_GRAPHIC(Rectangle)
  SCH_RECORD_GRAPHIC(Polygon)
  SCH_RECORD_GRAPHIC(EllipticalArc)
  SCH_RECORD_GRAPHIC(PieChart)
  SCH_RECORD_GRAPHIC(Elliptical)
  SCH_RECORD_GRAPHIC(RoundRectangle)
  SCH_RECORD_KIND(Bus)
  SCH_RECORD_KIND(BusEntry)
  SCH_RECORD_KIND(PowerPort)
  SCH_RECORD_KIND(Wire)
  SCH_RECORD_KIND(NetLabel)
  SCH_RECORD_KIND(Port)
  SCH_RECORD_KIND(NoERC)
  SCH_RECORD_KIND(SheetSymbol)
  if (PastedEntry && clip.PickedSheetEntry != nullptr) {
    TSheetEntry* entry = clip.PickedSheetEntry;
    if (TSheetSymbol* symbol = sheet.FindSheetSymbolById(entry->GetOwnerId())) {
      // An entry is numbered by its symbol and not by the sheet, so the id comes from the owner's
      // counter.
      entry->SetId(symbol->GetEntryIdCounter());
      UndoBudget = UndoLog->GetUndoLimit();
      UndoLog->RecordAdded(entry, group);
    }
  }
  SCH_RECORD_KIND(Junction)
  SCH_RECORD_KIND(Component)
#undef SCH_RECORD_KIND
#undef SCH_RECORD_GRAPHIC
}

// ---- paste array ----

TArraySetup& TSchPCBFrame::SharedArraySetup() {
  // One setup for the whole program, made at the first call. It outlives each dialog and is shared
  // by all frames, so a change made through one is seen by the next paste array in any of them.
  static TArraySetup setup;
  return setup;
}

void TSchPCBFrame::PasteArray() { PasteArray(SharedArraySetup()); }

// Asks for the counts and increments, then runs three steps that must agree on the block layout:
// build the copies, move them into place, add them to the sheet. Nothing is changed on the sheet
// before the dialog is accepted.
void TSchPCBFrame::PasteArray(TArraySetup& setup) {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  if (SelectionSet->GetSelectionCount() == 0) return;
  TModalResult result = mrCancel;
  // An installed hook stands in for the dialog and edits the setup itself; its true and false are
  // treated as OK and Cancel.
  if (PasteArrayDialogHook) {
    result = PasteArrayDialogHook(setup) ? mrOk : mrCancel;
  } else {
    TPasteArrayDialog dialog(static_cast<QWidget*>(WindowHandle));
    dialog.InitInfo(&setup, SheetDatabase->GetUnitFactor(), Workspace != nullptr ? Workspace->GetLanguageName() : std::string("English"));
    result = dialog.ShowModal();
  }
  if (result != mrOk) return;
  std::unique_ptr<TToldanDataBase> copies = BuildArrayCopies(setup);
  PlaceArrayCopies(*copies, setup);
  CommitArrayCopies(*copies, setup);
  // The working set is let go once the sheet has its objects and the records are written; nothing
  // after this refers to it.
  copies.reset();
  Redraw();
  SheetDatabase->SetModified(1);
}

// Returns a set holding, for each selected object, a block of n entries, one for each cell of the
// array. For a single cell or a count of zero or less it returns an empty set, and the later steps
// then add nothing.
std::unique_ptr<TToldanDataBase> TSchPCBFrame::BuildArrayCopies(const TArraySetup& setup) {
  auto copies = std::make_unique<TToldanDataBase>();
  // Multiplied in 64 bits, as two counts of 100,000 already pass the int32 range. A negative count
  // is taken as 0.
  const std::int64_t product =
      static_cast<std::int64_t>(std::max(setup.GetHorizontalCount(), 0)) * std::max(setup.GetVerticalCount(), 0);
  if (product <= 1) return copies;
  // Caps a block at 1,048,576 copies. PlaceArrayCopies and CommitArrayCopies work out the same n
  // and find a copy's cell by i % n, so the limit has to be changed in all three together.
  const std::int32_t n = static_cast<std::int32_t>(std::min<std::int64_t>(product, 1 << 20));
  TToldanDataBase& set = *SelectionSet;
// The source is the outer loop and the copy number the inner one: sources A and B with n = 3 are
// listed as A A A B B B. The other two steps depend on this order.
#define SCH_BUILD_GRAPHIC(Word)                                            \
  for (std::int32_t i = 0; i < set.GetSheet##Word##Count(); ++i)           \
    for (std::int32_t k = 0; k < n; ++k) copies->Add##Word(kClipboardSheet, set.GetGraphic##Word(kClipboardSheet, i));
#define SCH_BUILD_KIND(Word)                                     \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i)      \
    for (std::int32_t k = 0; k < n; ++k) copies->Add##Word(set.Get##Word(i));
  SCH_BUILD_GRAPHIC(Text)
  SCH_BUILD_GRAPHIC(Line)
  SCH_BUILD_GRAPHIC(Arc)
  SCH_BUILD_GRAPHIC(EllipticalArc)
  SCH_BUILD_GRAPHIC(Elliptical)
  SCH_BUILD_GRAPHIC(PieChart)
  SCH_BUILD_GRAPHIC(Rectangle)
  SCH_BUILD_GRAPHIC(RoundRectangle)
  SCH_BUILD_GRAPHIC(Polygon)
  SCH_BUILD_KIND(Bus)
  SCH_BUILD_KIND(BusEntry)
  SCH_BUILD_KIND(Component)
  SCH_BUILD_KIND(Junction)
  SCH_BUILD_KIND(PowerPort)
  SCH_BUILD_KIND(Wire)
  SCH_BUILD_KIND(NetLabel)
  SCH_BUILD_KIND(Port)
  SCH_BUILD_KIND(SheetSymbol)
  SCH_BUILD_KIND(NoERC)
#undef SCH_BUILD_KIND
#undef SCH_BUILD_GRAPHIC
  return copies;
}

void TSchPCBFrame::PlaceArrayCopies(TToldanDataBase& copies, const TArraySetup& setup) {
  // Raised to at least 1, because h is the divisor that splits a copy's number into row and
  // column.
  const std::int32_t h = std::max(setup.GetHorizontalCount(), 1);
  const std::int32_t v = std::max(setup.GetVerticalCount(), 1);
  const std::int64_t product = static_cast<std::int64_t>(h) * v;
  if (product <= 1) return;
  const std::int32_t n = static_cast<std::int32_t>(std::min<std::int64_t>(product, 1 << 20));
  const std::int64_t dx = setup.GetHorizontalIncrement();
  const std::int64_t dy = setup.GetVerticalIncrement();
  // Copy k of a block stands for row k / h and column k % h.
  auto place = [&](auto* object, std::int32_t k) {
    // With 3 columns, a horizontal increment of 100 and a vertical one of 50, copy 4 is in row 1
    // and column 1 and moves by (100, 50). Copy 0 moves by nothing and stays on its source, which
    // is why the commit leaves it out.
    const std::int64_t ox = (k % h) * dx;
    const std::int64_t oy = (k / h) * dy;
    object->MoveBy(static_cast<std::int32_t>(ox), static_cast<std::int32_t>(oy));
  };
// The remainder i % n starts again at 0 with each block, so each source object gets the whole
// grid.
#define SCH_PLACE_GRAPHIC(Word) \
  for (std::int32_t i = 0; i < copies.GetSheet##Word##Count(); ++i) place(copies.GetGraphic##Word(kClipboardSheet, i), i % n);
#define SCH_PLACE_KIND(Word) \
  for (std::int32_t i = 0; i < copies.Get##Word##Count(); ++i) place(copies.Get##Word(i), i % n);
  SCH_PLACE_GRAPHIC(Text)
  SCH_PLACE_GRAPHIC(Line)
  SCH_PLACE_GRAPHIC(Arc)
  SCH_PLACE_GRAPHIC(EllipticalArc)
  SCH_PLACE_GRAPHIC(Elliptical)
  SCH_PLACE_GRAPHIC(PieChart)
  SCH_PLACE_GRAPHIC(Rectangle)
  SCH_PLACE_GRAPHIC(RoundRectangle)
  SCH_PLACE_GRAPHIC(Polygon)
  SCH_PLACE_KIND(Bus)
  SCH_PLACE_KIND(BusEntry)
  SCH_PLACE_KIND(Component)
  SCH_PLACE_KIND(Junction)
  SCH_PLACE_KIND(PowerPort)
  SCH_PLACE_KIND(Wire)
  SCH_PLACE_KIND(NetLabel)
  SCH_PLACE_KIND(Port)
  SCH_PLACE_KIND(SheetSymbol)
  SCH_PLACE_KIND(NoERC)
#undef SCH_PLACE_KIND
#undef SCH_PLACE_GRAPHIC
}

// Adds the placed copies to the sheet and records them as one step. Unlike the paste, it takes
// each object's id straight after its own add, so no counting back is needed.
void TSchPCBFrame::CommitArrayCopies(TToldanDataBase& copies, const TArraySetup& setup) {
  const std::int64_t product = static_cast<std::int64_t>(std::max(setup.GetHorizontalCount(), 1)) *
                               std::max(setup.GetVerticalCount(), 1);
  if (product <= 1 || SheetDatabase == nullptr) return;
  const std::int32_t n = static_cast<std::int32_t>(std::min<std::int64_t>(product, 1 << 20));
  TToldanDataBase& sheet = *SheetDatabase;
  // The copies added: every listed copy but each block's first, which is the source.
  const std::int32_t listed = ListedObjects(copies);
  // Each block gives up one entry: 2 sources in a 3 by 2 array list 12 copies, of which 12 - 12 /
  // 6 = 10 are added. The skip in the loops below must leave out just as many, or the group no
  // longer matches the records.
  const std::int32_t group = listed - listed / n;
  if (group <= 0) return;
// The id is read right after the add and before the record, so that the record carries the id the
// object has on the sheet.
#define SCH_COMMIT_GRAPHIC(Word)                                      \
  for (std::int32_t i = 0; i < copies.GetSheet##Word##Count(); ++i) { \
    if (i % n == 0) continue;                                         \
    auto* object = copies.GetGraphic##Word(kClipboardSheet, i);       \
    sheet.Add##Word(kClipboardSheet, object);                         \
    object->SetId(sheet.GetSheetLast##Word##Id());                    \
    UndoBudget = UndoLog->GetUndoLimit();                             \
    UndoLog->RecordAdded(object, group);                              \
  }
#define SCH_COMMIT_KIND(Word)                                    \
  for (std::int32_t i = 0; i < copies.Get##Word##Count(); ++i) { \
    if (i % n == 0) continue;                                    \
    auto* object = copies.Get##Word(i);                          \
    sheet.Add##Word##AndConnect(object);                         \
    object->SetId(sheet.GetLast##Word##Id());                    \
    UndoBudget = UndoLog->GetUndoLimit();                        \
    UndoLog->RecordAdded(object, group);                         \
  }
  SCH_COMMIT_GRAPHIC(Line)
  SCH_COMMIT_GRAPHIC(Arc)
  SCH_COMMIT_GRAPHIC(EllipticalArc)
  SCH_COMMIT_GRAPHIC(Elliptical)
  SCH_COMMIT_GRAPHIC(PieChart)
  SCH_COMMIT_GRAPHIC(Rectangle)
  SCH_COMMIT_GRAPHIC(RoundRectangle)
  SCH_COMMIT_GRAPHIC(Polygon)
  SCH_COMMIT_GRAPHIC(Text)
  SCH_COMMIT_KIND(Bus)
  SCH_COMMIT_KIND(BusEntry)
  SCH_COMMIT_KIND(Component)
  SCH_COMMIT_KIND(Junction)
  SCH_COMMIT_KIND(PowerPort)
  SCH_COMMIT_KIND(Wire)
  SCH_COMMIT_KIND(Port)
  SCH_COMMIT_KIND(SheetSymbol)
  SCH_COMMIT_KIND(NetLabel)
  SCH_COMMIT_KIND(NoERC)
#undef SCH_COMMIT_KIND
#undef SCH_COMMIT_GRAPHIC
  sheet.RefreshPinDots();
  // The dots are brought up to date once, after all copies are in, as a later copy may touch an
  // earlier one.
  sheet.RefreshJunctionDots();
}

// ---- the object chooser ----

void TSchPCBFrame::ChooseAmong(std::uint8_t flag) {
  // An installed hook takes the choice over completely: no dialog opens, and neither the press
  // handling nor the redraw below is done here.
  if (ChooserHook) {
    ChooserHook(flag);
    return;
  }
  if (SheetDatabase == nullptr) return;
  TFormChooseDialog dialog(static_cast<QWidget*>(WindowHandle));
  // The dialog opens where the pointer is, so it has to be moved there before it is shown.
  const platform::CanvasPoint pointer = Host->PointerPosition();
  dialog.move(pointer.X, pointer.Y);
  dialog.InitInfo(SelectionSet.get(), SheetDatabase->GetOption(), flag);
  dialog.exec();
  // The dialog runs modally and may take the mouse release that belongs to the press which opened
  // it, so the press is ended here before the sheet is drawn with the new choice.
  EndPressTakenByDialog();
  Redraw();
}

}  // namespace schematic
