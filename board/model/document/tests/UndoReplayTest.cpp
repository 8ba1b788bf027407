// The undo and redo replay, as one table over every operation code the log
// records: each row makes one edit on a board holding objects of every kind and
// records it; undo must give back the board as it was before, field for field,
// and redo the board as the edit left it (compared with twins built the same
// way). Re-added objects keep their ids, since a later row's twin must match.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/document/UndoReplay.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/rules/RuleScopes.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// The fixture puts the free shapes on this layer, and the rows that change a layer go to 58 for
// shapes and 59 for dimensions, so a changed shape differs from its twin.
constexpr std::int32_t kOverlay = 57;  // a layer that is no copper

// Declared ahead because Board() uses both while it builds the fixture, before their definitions
// further down.
TSingleNet& Net(TBrevanDatabase& db, std::int32_t n);
TPCBComponent& Component(TBrevanDatabase& db, std::int32_t index);

// The fixture board of every kind, with its free shapes off the copper layers,
// the holder of free pads, the component pads listed in their nets, copper of
// each kind in "N1" and a track of "N1" with a segment, a via and a flying line.
std::unique_ptr<TBrevanDatabase> Board() {
  // Every call builds a separate database from a fresh snapshot. The tests compare boards from
  // different calls field for field, so the steps below must give the same ids and the same order
  // each time.
  const auto snapshot = testing::EveryKindBoard();
  auto db = std::make_unique<TBrevanDatabase>();
  CopySnapshotToDatabase(db.get(), snapshot.get());
  if (TBaseline* baseline = db->GetBaseline(0)) {
    baseline->SetPointCount(2);
    baseline->SetPoint({0, 0}, 0);
    baseline->SetPoint({50000, 0}, 1);
  }
// Expands to one loop for each primitive kind in the list. Class and Data are part of the list's
// signature and are not needed here.
#define FIXTURE_OFF_COPPER(Word, Class, Data) \
  for (std::int32_t i = 0; i < db->Get##Word##Count(); ++i) db->Get##Word(i)->SetLayer(kOverlay);
  BOARD_DB_PRIMITIVES(FIXTURE_OFF_COPPER)
#undef FIXTURE_OFF_COPPER
  // Each component gets a pad, on "N1" and "N2" in turn; the one of id 0 holds
  // the free pads.
  TPCBComponentClass* all = db->GetComponentSystem().FindClassByID(0);
  // The net follows the list position: position 0 goes to "N1", 1 to "N2", 2 to "N1" again. The
  // holder of id 0 is skipped but still takes up a position.
  for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) {
    TPCBComponent* component = all->GetComponent(c);
    if (component->GetID() == 0) continue;
    // A new footprint for each component, set before the pad is added, so that a pad added to one
    // component does not land in a footprint that another one uses.
    component->SetFootprintID(db->GetFootprintLibrary().NewFootprint());
    TElecPad* pad = component->AddNewFreePad();
    if (pad == nullptr) continue;
    pad->SetPosition({100000 * c, -100000});
    TSingleNet& net = Net(*db, 1 + c % 2);
    // The link has two sides, the net id in the pad and the pad in the net's list. The rows find
    // the net through the id and then take the pad out of that net's list, so both must agree from
    // the start.
    pad->SetNetID(net.GetNetID());
    net.AddPad(pad);
  }
  // The further component class holds every component, in board order: a
  // deleted component comes back at its place in both classes.
  if (TPCBComponentClass* further = db->GetComponentSystem().FindClassByID(1)) {
    // Emptied first, so that the list holds the components once each and in board order, whatever
    // the snapshot had put there.
    further->ForgetMembers();
    for (std::int32_t c = 0; c < all->GetComponentCount(); ++c)
      if (all->GetComponent(c)->GetID() != 0) further->AddMember(all->GetComponent(c));
  }
  // The free-pad rows and the net rows look up component 0 and use it without a check, so the
  // fixture makes sure that it exists.
  if (all->FindComponentByID(0) == nullptr) all->CreatePlaceholder();
  TPCBComponent* holder = all->FindComponentByID(0);
  if (holder->GetFootprint() == nullptr) holder->SetFootprintID(db->GetFootprintLibrary().NewFootprint());
  TElecPad* freePad = holder->AddNewFreePad();
  freePad->SetPosition({300000, 300000});
  // Net 0 is the list for pads on no net. The rows that add components or free pads put the new
  // pads there too.
  db->FindNetById(0)->AddPad(freePad);

  TSingleNet& n1 = Net(*db, 1);
  TPCBLine line;
  line.SetLayer(1);
  line.SetNetID(n1.GetNetID());
  line.SetWidth(10000);
  n1.AddLine(&line, 0);
  TPCBArc arc;
  arc.SetLayer(1);
  arc.SetNetID(n1.GetNetID());
  n1.AddArc(&arc, 0);
  TPCBCircle circle;
  circle.SetLayer(1);
  circle.SetRadius(20000);
  circle.SetNetID(n1.GetNetID());
  n1.AddCircle(&circle, 0);
  TPCBRectangle rectangle;
  rectangle.SetLayer(1);
  rectangle.SetNetID(n1.GetNetID());
  n1.AddRectangle(&rectangle, 0);
  TPCBPolygon polygon;
  polygon.SetLayer(1);
  polygon.SetPointCount(3);
  polygon.GetPoints() = {{0, 0}, {40000, 0}, {0, 30000}};
  polygon.SetNetID(n1.GetNetID());
  n1.AddPolygon(&polygon, 0);

  // The three figures join up: the segment runs from x 0 to 100000, the via sits at 100000 and the
  // flying line goes on to 200000. The track's start is the start of its first figure and its end
  // the end of its last one.
  TTrack track(kEmptyTrack);
  track.SetNetID(n1.GetNetID());
  track.SetStartPoint({0, 0});
  track.SetEndPoint({200000, 0});
  TTrackSeg seg;
  seg.SetSeqNo(1);
  seg.SetLayer(1);
  seg.SetWidth(10000);
  seg.SetStartPoint({0, 0});
  seg.SetEndPoint({100000, 0});
  track.AddSeg(static_cast<const TBaseTrackSeg*>(&seg));
  TElecVia via;
  via.SetViaGroup(&db->GetViaGroup());
  via.SetSeqNo(2);
  via.SetPosition({100000, 0});
  track.AddVia(static_cast<const TBaseElecVia*>(&via));
  TSigFly fly;
  fly.SetSeqNo(3);
  fly.SetStartPoint({100000, 0});
  fly.SetEndPoint({200000, 0});
  track.AddFly(static_cast<const TBaseSigFly*>(&fly));
  // One segment, one via and one flying line. The stored count is a value of its own: rows that
  // remove figures lower it themselves, and the row that adds figures numbers them from it.
  track.SetFigCount(3);
  n1.AddTrackCopy(&track, 1)->SetNetID(n1.GetNetID());  // stamped into the figures
  // A rule naming the last component by id: a component a replay puts back
  // takes it again.
  TPCBDesignRuleSet& rules = db->GetDesignRuleSet();
  rules.AddNewRule(15);
  // Priorities are taken to run up to the rule count, so the count itself names the rule just
  // added. This differs from GetRule, which another test below calls with the count minus one.
  TRuleFrame* own = rules.GetRuleByPriority(15, rules.GetRuleCount(15));
  own->GetScope()->SetKind(kScopeComponent);
  own->GetScope()->SetComponentId(Component(*db, 0).GetID());
  // As an opened board: rules bound, pours and planes named after their nets.
  db->ApplyRules();
  db->RefreshPourNetNames();
  db->GetSplitMixPlaneSystem().UpdateNetNamesById(db->GetNetSystem().AllNets());
  // The rows recompute outlines after their edits, so the starting board has them computed too;
  // otherwise a replay that refreshes an outline could show up as a difference that has nothing to
  // do with the edit.
  db->UpdateOutlines(nullptr, nullptr);
  for (std::int32_t c = 0; c < all->GetComponentCount(); ++c) all->GetComponent(c)->UpdateOutlines();
  return db;
}

// What differs, one line each. The containers' id counters are left out: an
// undone addition leaves the counter where the addition put it (the next
// addition takes a fresh id), and that is no object's data.
std::string Differences(TBrevanDatabase& a, TBrevanDatabase& b, std::vector<std::string> ignored = {}) {
  const testing::TBoardDifferences d = testing::CompareBoards(a, b, 1000);
  // The list is a copy taken by value, so adding the two counter texts does not change the
  // caller's list.
  ignored.push_back(": last ");
  ignored.push_back(": cut counter: ");
  // A line is dropped when it contains one of the ignored texts anywhere, so a short text hides
  // much: "library/footprint" drops each line in which it occurs. An empty result means that the
  // boards agree in what is left.
  std::string text;
  for (const std::string& line : d.Lines)
    if (std::none_of(ignored.begin(), ignored.end(),
                     [&](const std::string& t) { return line.find(t) != std::string::npos; }))
      text += line + "\n";
  return text;
}

// The fixture's nets "N1" (with copper of every kind) and "N2" (in a further class).
TSingleNet& Net(TBrevanDatabase& db, std::int32_t n) {
  // The result is used without a check, so a net of that name must exist. The search goes by the
  // current name: once an edit has renamed "N1", Net(db, 1) can no longer be used on that board.
  return *db.GetNetSystem().AllNets()->FindNetByName("N" + std::to_string(n));
}
TTrack& FirstTrack(TBrevanDatabase& db) { return *Net(db, 1).GetTrack(0); }

// The component deleted as the Delete command deletes it: its pad leaves its
// net, and the command keeps the component's places in its classes.
void DeleteComponent(TBrevanDatabase& db, TCommandManger& log, TPCBComponent& c) {
  // Works on the first pad only and reads it without a check, so the component must have a pad.
  // Board() gives one to each component other than the holder.
  TElecPad* pad = c.GetPad(0);
  TElecPadInfo info;
  info.FillFromPad(pad, 0);
  // Both records are taken while the pad is still in its net and the component still exists. An
  // undo runs newest first, so the component is back before the older record returns its pad to
  // the net.
  log.RecordPadLeftNet(&info, 2);
  log.RecordComponentDeleted(&c, 2);
  db.FindNetById(pad->GetNetID())->RemovePad(pad);
  // The places in the classes are known only from what DeleteComponentById returns, which is after
  // the command was recorded. They are added to the newest command, the one at the last index.
  TR_Command* deleted = log.GetCommand(log.GetCommandCount() - 1);
  deleted->SetComponentClassIDs(db.DeleteComponentById(c.GetID()));
}
// The last component of the board that is not the holder of free pads.
TPCBComponent& Component(TBrevanDatabase& db, std::int32_t /*index*/) {
  // Walks back from the end past the holder: if the holder is last, the answer is the component
  // before it. The loop has no lower bound, so the board must hold at least one component with
  // another id. Adding a component changes the answer, so callers that need the earlier one must
  // fetch it first.
  TPCBComponentClass* all = db.GetComponentSystem().FindClassByID(0);
  std::int32_t i = all->GetComponentCount() - 1;
  while (all->GetComponent(i)->GetID() == 0) --i;
  return *all->GetComponent(i);
}

using Edit = std::function<void(TBrevanDatabase&, TCommandManger&)>;
// One line of the table. The main test runs Make on two boards, the one to be replayed and the
// twin that shows the edited state, so Make may depend on nothing but the database and log it is
// given.
struct Row {
  std::string Name;
  // The codes in the order in which Make records them; the main test compares the whole list, so
  // order and number both count.
  std::vector<int> Codes;
  Edit Make;
  // Differences holding one of these texts are not the replay's (see the rows).
  std::vector<std::string> Ignored;
};

// Rows of the five copper kinds of a net: deleted, added, moved.
template <class T>
T* NetShape(TSingleNet& net);
// The specialisations let one set of row templates serve the five kinds. The shape at index 0 must
// exist, since the rows use the pointer without a check.
template <>
TPCBLine* NetShape<TPCBLine>(TSingleNet& net) { return net.GetLine(0); }
template <>
TPCBArc* NetShape<TPCBArc>(TSingleNet& net) { return net.GetArc(0); }
template <>
TPCBCircle* NetShape<TPCBCircle>(TSingleNet& net) { return net.GetCircle(0); }
template <>
TPCBRectangle* NetShape<TPCBRectangle>(TSingleNet& net) { return net.GetRectangle(0); }
template <>
TPCBPolygon* NetShape<TPCBPolygon>(TSingleNet& net) { return net.GetPolygon(0); }

template <class T>
void DeleteNetShape(TSingleNet& net, std::int32_t id) {
  // The condition is decided at compile time for T, so each instance contains just the one call
  // for its own kind.
  if constexpr (std::is_same_v<T, TPCBLine>) net.DeleteLineById(id);
  if constexpr (std::is_same_v<T, TPCBArc>) net.DeleteArcById(id);
  if constexpr (std::is_same_v<T, TPCBCircle>) net.DeleteCircleById(id);
  if constexpr (std::is_same_v<T, TPCBRectangle>) net.DeleteRectangleById(id);
  if constexpr (std::is_same_v<T, TPCBPolygon>) net.DeletePolygonById(id);
}

// The three member pointers choose the recording functions of the kind. The move recorder takes
// the offsets first, then the centre and angle of a turn, as the calls below show.
template <class T>
std::vector<Row> NetShapeRows(const std::string& name, void (TCommandManger::*removed)(const T*, std::int32_t),
                              void (TCommandManger::*added)(const T*, std::int32_t),
                              void (TCommandManger::*moved)(const T*, std::int32_t, std::int32_t, std::int32_t,
                                                            std::int32_t, std::int32_t, std::int32_t),
                              int removedCode, int addedCode, int movedCode) {
  // The lambdas capture by value because the rows outlive this call: captured by reference, the
  // member pointers would refer to parameters that are gone.
  return {
      {"copper " + name + " deleted", {removedCode},
       [=](TBrevanDatabase& db, TCommandManger& log) {
         // Recorded while the shape still exists; its id is read out before the delete call starts
         // to take it away.
         T* live = NetShape<T>(Net(db, 1));
         (log.*removed)(live, 1);
         DeleteNetShape<T>(Net(db, 1), live->GetId());
       }},
      {"copper " + name + " added", {addedCode},
       [=](TBrevanDatabase& db, TCommandManger& log) {
         T copy;
         // The new shape starts with the data of the first one, and the add call returns the net's
         // own object. That object is recorded, not the local copy, because the replay has to find
         // the shape in the net again.
         copy.Assign(NetShape<T>(Net(db, 1)));
         T* made = nullptr;
         // Here the compile-time choice is needed for the code to build at all: with an ordinary
         // if, a T of TPCBArc would also be passed to AddLine.
         if constexpr (std::is_same_v<T, TPCBLine>) made = Net(db, 1).AddLine(&copy, 0);
         if constexpr (std::is_same_v<T, TPCBArc>) made = Net(db, 1).AddArc(&copy, 0);
         if constexpr (std::is_same_v<T, TPCBCircle>) made = Net(db, 1).AddCircle(&copy, 0);
         if constexpr (std::is_same_v<T, TPCBRectangle>) made = Net(db, 1).AddRectangle(&copy, 0);
         if constexpr (std::is_same_v<T, TPCBPolygon>) made = Net(db, 1).AddPolygon(&copy, 0);
         (log.*added)(made, 1);
       }},
      {"copper " + name + " moved", {movedCode},
       [=](TBrevanDatabase& db, TCommandManger& log) {
         T* live = NetShape<T>(Net(db, 1));
         // A move is recorded after it is made, and by its offsets: 40000 and 50000 with no turn.
         // The changed rows work the other way round and record the old state before the edit.
         live->MoveBy(40000, 50000);
         (log.*moved)(live, 40000, 50000, 0, 0, 0, 1);
       }},
  };
}

// Rows of the eleven dimension kinds: changed, added, deleted, moved.
template <class D>
D* FirstDimension(TBrevanDatabase& db);
#define DIMENSION_FIRST(Word, Class, Data) \
  template <>                              \
  Class* FirstDimension<Class>(TBrevanDatabase & db) { return db.Get##Word(0); }
BOARD_DB_DIMENSIONS(DIMENSION_FIRST)
#undef DIMENSION_FIRST

#define DIMENSION_ROWS(Word, Class, ChangeCode, AddCode, DelCode, MoveCode)                                    \
  Row{#Word " changed", {ChangeCode}, [](TBrevanDatabase& db, TCommandManger& log) {                          \
        Class* live = db.Get##Word(0);                                                                        \
        log.Record##Word##Change(live, 1);                                                                    \
        live->SetLayer(kOverlay + 2);                                                                         \
      }},                                                                                                     \
      Row{#Word " added", {AddCode}, [](TBrevanDatabase& db, TCommandManger& log) {                          \
            db.Add##Word(db.Get##Word(0));                                                                   \
            log.Record##Word##Added(db.Find##Word##ById(db.GetLastAdded##Word##Id()), 1);                    \
          }},                                                                                                 \
      Row{#Word " deleted", {DelCode}, [](TBrevanDatabase& db, TCommandManger& log) {                        \
            Class* live = db.Get##Word(0);                                                                    \
            log.Record##Word##Deleted(live, 1);                                                               \
            db.Delete##Word##ById(live->GetId());                                                             \
          }},                                                                                                 \
      Row{#Word " moved", {MoveCode}, [](TBrevanDatabase& db, TCommandManger& log) {                         \
            Class* live = db.Get##Word(0);                                                                    \
            live->MoveBy(10000, 20000);                                                                       \
            log.Record##Word##Move(live, 10000, 20000, 0, 0, 0, 1);                                           \
          }}

// The move of a free shape (a text names its owner, none here).
template <class C>
void RecordFreeMove(TCommandManger& log, C* live, std::int32_t dx, std::int32_t dy, std::int32_t cx, std::int32_t cy,
                    std::int32_t angle) {
  // Only the text recorder has an extra argument, the owner's id, given as 0 for a free text. The
  // angle is a whole number in ten-thousandths of a degree: the free-shape rows turn by 90.0 and
  // record 900000.
  if constexpr (std::is_same_v<C, TPCBText>) log.RecordTextMove(live, 0, dx, dy, cx, cy, angle, 1);
  if constexpr (std::is_same_v<C, TPCBLine>) log.RecordLineMove(live, dx, dy, cx, cy, angle, 1);
  if constexpr (std::is_same_v<C, TPCBArc>) log.RecordArcMove(live, dx, dy, cx, cy, angle, 1);
  if constexpr (std::is_same_v<C, TPCBRectangle>) log.RecordRectangleMove(live, dx, dy, cx, cy, angle, 1);
  if constexpr (std::is_same_v<C, TPCBPolygon>) log.RecordPolygonMove(live, dx, dy, cx, cy, angle, 1);
  if constexpr (std::is_same_v<C, TPCBCircle>) log.RecordCircleMove(live, dx, dy, cx, cy, angle, 1);
}

// The commands of one edit kept in a pending log and moved as one group.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  // Appends a group of rows to the table, so the sections below can be written as separate lists.
  // The order of the rows has no effect on the results, since each row gets boards of its own.
  const auto add = [&](std::vector<Row> more) { rows.insert(rows.end(), more.begin(), more.end()); };

  // ---- free shapes (1..40) ----
#define FREE_KIND(Word, Class, A, D, C, M)                                                                    \
  add({Row{#Word " added", {A}, [](TBrevanDatabase& db, TCommandManger& log) {                               \
         Class copy;                                                                                          \
         copy.Assign(db.Get##Word(0));                                                                        \
         db.Add##Word(&copy);                                                                                 \
         log.Record##Word##Added(db.Find##Word##ById(db.GetLastAdded##Word##Id()), 1);                        \
       }},                                                                                                    \
       Row{#Word " deleted", {D}, [](TBrevanDatabase& db, TCommandManger& log) {                              \
         Class* live = db.Get##Word(db.Get##Word##Count() - 1);                                               \
         log.Record##Word##Deleted(live, 1);                                                                  \
         db.Delete##Word##ById(live->GetId());                                                                \
       }},                                                                                                    \
       Row{#Word " changed", {C}, [](TBrevanDatabase& db, TCommandManger& log) {                              \
         Class* live = db.Get##Word(0);                                                                       \
         log.Record##Word##Change(live, 1);                                                                   \
         live->SetLayer(kOverlay + 1);                                                                        \
       }},                                                                                                    \
       Row{#Word " moved and turned", {M}, [](TBrevanDatabase& db, TCommandManger& log) {                     \
         Class* live = db.Get##Word(0);                                                                       \
         db.MoveRotate##Word##ById(live->GetId(), 30000, -20000, {10000, 10000}, 90.0, 0);                    \
         RecordFreeMove(log, live, 30000, -20000, 10000, 10000, 900000);                                     \
       }}});
  // The codes are given as added, deleted, changed, moved, which is not the order that
  // DIMENSION_ROWS takes. For one kind they lie ten apart, as in 1, 11, 21 and 31 for the line.
  FREE_KIND(Line, TPCBLine, 1, 11, 21, 31)
  FREE_KIND(Arc, TPCBArc, 2, 12, 22, 32)
  FREE_KIND(Rectangle, TPCBRectangle, 4, 14, 24, 34)
  FREE_KIND(Polygon, TPCBPolygon, 6, 16, 26, 36)
  FREE_KIND(Text, TPCBText, 7, 17, 27, 37)
  FREE_KIND(Circle, TPCBCircle, 10, 20, 30, 40)
#undef FREE_KIND

  // ---- copper of a net (54..68) ----
  add(NetShapeRows<TPCBLine>("line", &TCommandManger::RecordNetLineRemoved, &TCommandManger::RecordNetLineAdded,
                             &TCommandManger::RecordNetLineMove, 54, 55, 56));
  // Each kind of net copper has three codes in a row, for removed, added and moved. The recorders
  // and the codes must be passed in that same order, or a row would check one operation against
  // the code of another.
  add(NetShapeRows<TPCBArc>("arc", &TCommandManger::RecordNetArcRemoved, &TCommandManger::RecordNetArcAdded,
                            &TCommandManger::RecordNetArcMove, 57, 58, 59));
  add(NetShapeRows<TPCBCircle>("circle", &TCommandManger::RecordNetCircleRemoved,
                               &TCommandManger::RecordNetCircleAdded, &TCommandManger::RecordNetCircleMove, 60, 61,
                               62));
  // The row name "fill" stands for rectangles, which shows when a failure is traced by its name.
  add(NetShapeRows<TPCBRectangle>("fill", &TCommandManger::RecordNetRectangleRemoved,
                                  &TCommandManger::RecordNetRectangleAdded, &TCommandManger::RecordNetRectangleMove,
                                  63, 64, 65));
  add(NetShapeRows<TPCBPolygon>("polygon", &TCommandManger::RecordNetPolygonRemoved,
                                &TCommandManger::RecordNetPolygonAdded, &TCommandManger::RecordNetPolygonMove, 66, 67,
                                68));

  // ---- dimensions (74..109, 125..135) ----
  add({DIMENSION_ROWS(Coordinate, TCoordinate, 74, 86, 99, 134)});
  // The codes go changed, added, deleted, moved. The move codes do not run in step with the
  // others: the first two kinds have 134 and 135, the remaining nine have 125 to 133.
  add({DIMENSION_ROWS(Dimension, TDimension, 75, 87, 100, 135)});
  add({DIMENSION_ROWS(Linear, TLinear, 76, 88, 101, 125)});
  add({DIMENSION_ROWS(Angular, TAngular, 77, 89, 102, 126)});
  add({DIMENSION_ROWS(Radial, TRadial, 78, 90, 103, 127)});
  add({DIMENSION_ROWS(Leader, TLeader, 79, 91, 104, 128)});
  add({DIMENSION_ROWS(Datum, TDatum, 80, 92, 105, 129)});
  add({DIMENSION_ROWS(Baseline, TBaseline, 81, 93, 106, 130)});
  add({DIMENSION_ROWS(Center, TCenter, 82, 94, 107, 131)});
  add({DIMENSION_ROWS(LinearDiameter, TLinearDiameter, 83, 95, 108, 132)});
  add({DIMENSION_ROWS(RadialDiameter, TRadialDiameter, 84, 96, 109, 133)});

  // ---- pads ----
  add({
      {"free pad added", {9},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBComponent& holder = *db.GetComponentSystem().FindClassByID(0)->FindComponentByID(0);
         // The holder's first pad serves as the pattern. The new pad is fetched as the last one in
         // the holder and then listed in net 0 by the row itself.
         db.AddPad(holder.GetPad(0), 1);
         TElecPad* pad = holder.GetPad(holder.GetPadCount() - 1);
         db.FindNetById(0)->AddPad(pad);
         log.RecordFreePadAdded(pad, 1);
       },
       // Its undo leaves its footprint pad in the holder's footprint, as the
       // records refer to it; the redo binds the pad to that one again.
       {"library/footprint"}},
      // Compared whole: given back and taken again twice, the pad is bound to
      // its own footprint pad each time and the holder's footprint does not grow.
      {"free pad deleted", {19},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBComponent& holder = *db.GetComponentSystem().FindClassByID(0)->FindComponentByID(0);
         TElecPad* pad = holder.GetPad(holder.GetPadCount() - 1);
         // The record is taken before the pad is deleted, as it has to describe a pad that the
         // next call removes.
         log.RecordFreePadDeleted(pad, 1);
         db.DeleteFreePad(pad->GetPadID());
       }},
      {"pad moved to another net", {112},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TElecPad* pad = Component(db, 0).GetPad(0);
         TElecPadInfo info;
         TSingleNet& from = *db.FindNetById(pad->GetNetID());
         // Takes whichever of the two fixture nets the pad is not on, so the row makes a real
         // change wherever the fixture placed the pad.
         TSingleNet& to = &from == &Net(db, 1) ? Net(db, 2) : Net(db, 1);
         // Filled before the move, so the first net id is the net being left and the second the
         // net being joined. The joined row below fills its record after the move and gets the two
         // the other way round.
         info.FillFromPad(pad, to.GetNetID());
         log.RecordPadLeftNet(&info, 1);
         // Three steps keep the link whole: out of the old list, new id in the pad, into the new
         // list. Without the middle one the pad would name a net that no longer lists it.
         from.RemovePad(pad);
         pad->SetNetID(to.GetNetID());
         to.AddPad(pad);
       }},
      {"pad joined another net", {115},
       [](TBrevanDatabase& db, TCommandManger& log) {
         // Recorded after the move: the pad's net then, and the net it left.
         TElecPad* pad = Component(db, 0).GetPad(0);
         TSingleNet& from = *db.FindNetById(pad->GetNetID());
         TSingleNet& to = &from == &Net(db, 1) ? Net(db, 2) : Net(db, 1);
         from.RemovePad(pad);
         pad->SetNetID(to.GetNetID());
         to.AddPad(pad);
         TElecPadInfo info;
         // The pad now reports its new net as the first id, and the net that it left is passed in
         // as the second. An undo therefore has to take the pad back from the first to the second.
         info.FillFromPad(pad, from.GetNetID());
         log.RecordPadJoinedNet(&info, 1);
       }},
  });

  // ---- tracks and their figures ----
  add({
      {"track added", {41},
       [](TBrevanDatabase& db, TCommandManger& log) {
         // The copy that AddTrackCopy returns is recorded, not the pattern track, since the undo
         // must remove the new one and leave the first alone.
         TTrack* made = Net(db, 1).AddTrackCopy(&FirstTrack(db), 1);
         log.RecordTrackAdded(made, 1);
       }},
      {"track deleted", {73},
       [](TBrevanDatabase& db, TCommandManger& log) {
         // Records the whole track before it goes. The track is deleted by its id, which is read
         // from the live track as the argument of the call.
         log.RecordTrackDeleted(&FirstTrack(db), 1);
         Net(db, 1).DeleteTrackByID(FirstTrack(db).GetTrackID());
       }},
      {"track changed", {53},
       [](TBrevanDatabase& db, TCommandManger& log) {
         log.RecordTrack(&FirstTrack(db), 1);
         FirstTrack(db).SetEndPoint({70000, 80000});
       }},
      {"track ends changed", {51},
       [](TBrevanDatabase& db, TCommandManger& log) {
         // Records the two end points and not the whole track, so the row changes nothing but an
         // end point.
         log.RecordTrackEnds(&FirstTrack(db), 1);
         FirstTrack(db).SetStartPoint({-50000, 10000});
       }},
      {"segment removed", {46},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrack& t = FirstTrack(db);
         log.RecordSegRemoved(t.GetSeg(0), 1);
         t.DeleteSegBySeqNo(t.GetSeg(0)->GetSeqNo());
         // Removing a figure and lowering the stored count are two steps here, so that a count of
         // 3 becomes 2. The undo must bring back both the figure and the count to match the
         // untouched twin.
         t.SetFigCount(t.GetStoredFigCount() - 1);
       }},
      {"via removed", {49},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrack& t = FirstTrack(db);
         log.RecordViaRemoved(t.GetVia(0), 1);
         t.DeleteViaBySeqNo(t.GetVia(0)->GetSeqNo());
         t.SetFigCount(t.GetStoredFigCount() - 1);
       }},
      {"via trimmed and flying line removed", {71, 50},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrack& t = FirstTrack(db);
         // The two removals form one group, with the via recorded first. An undo meets the flying
         // line first and the via second, so each must find its place in the track without relying
         // on the other.
         log.RecordViaTrimmed(t.GetVia(0), 2);
         log.RecordFlyRemoved(t.GetFly(0), 2);
         t.DeleteViaBySeqNo(t.GetVia(0)->GetSeqNo());
         t.DeleteFlyBySeqNo(t.GetFly(0)->GetSeqNo());
         t.SetFigCount(t.GetStoredFigCount() - 2);
       }},
      {"segment, via and flying line added", {47, 48, 43},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrack& t = FirstTrack(db);
         // The count before the additions is the base of the new numbers: with a stored count of
         // 3, the figures get 4, 5 and 6 and the count ends at 6.
         const std::int32_t n = t.GetStoredFigCount();
         TTrackSeg seg;
         seg.Assign(t.GetSeg(0));
         seg.SetSeqNo(n + 1);
         // The new figures continue from x 200000, where the fixture's flying line ends: a segment
         // to 300000, a via there and a flying line on to 400000.
         seg.SetStartPoint({200000, 0});
         seg.SetEndPoint({300000, 0});
         t.AddSeg(static_cast<const TBaseTrackSeg*>(&seg));
         TElecVia via;
         via.SetViaGroup(t.GetVia(0)->GetViaGroup());
         via.Assign(t.GetVia(0));
         via.SetSeqNo(n + 2);
         via.SetPosition({300000, 0});
         t.AddVia(static_cast<const TBaseElecVia*>(&via));
         TSigFly fly;
         fly.Assign(t.GetFly(0));
         fly.SetSeqNo(n + 3);
         fly.SetStartPoint({300000, 0});
         fly.SetEndPoint({400000, 0});
         t.AddFly(static_cast<const TBaseSigFly*>(&fly));
         t.SetFigCount(n + 3);
         // The outlines are computed on the track's own figures, found again by their numbers, and
         // not on the local patterns. This is done before the recording so that figures and
         // records describe the finished state.
         t.FindSegBySeqNo(n + 1)->UpdateOutline();
         t.FindViaBySeqNo(n + 2)->UpdateOutline();
         t.FindFlyBySeqNo(n + 3)->UpdateOutline();
         log.RecordSegAdded(t.FindSegBySeqNo(n + 1), 1);
         log.RecordViaAdded(t.FindViaBySeqNo(n + 2), 1);
         log.RecordFlyAdded(t.FindFlyBySeqNo(n + 3), 1);
       }},
      {"segment, via and flying line changed", {146, 151, 145},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrack& t = FirstTrack(db);
         // All three records are taken before the first edit, so that they hold the old layer,
         // position and end point. Recorded after the edits, they would leave the undo nothing to
         // go back to.
         log.RecordSegChange(t.GetSeg(0), 1);
         log.RecordViaChange(t.GetVia(0), 1);
         log.RecordFlyChange(t.GetFly(0), 1);
         t.GetSeg(0)->SetLayer(2);
         t.GetVia(0)->SetPosition({5000, 5000});
         t.GetFly(0)->SetEndPoint({9000, 9000});
         t.GetSeg(0)->UpdateOutline();
         t.GetVia(0)->UpdateOutline();
         t.GetFly(0)->UpdateOutline();
       }},
      {"segment, via and flying line moved", {147, 148, 149},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrack& t = FirstTrack(db);
         // The first and the last figure carry the track's ends along.
         t.GetSeg(0)->MoveBy(10000, 0);
         t.GetVia(0)->MoveBy(10000, 0);
         t.GetFly(0)->MoveBy(10000, 0);
         t.GetSeg(0)->UpdateOutline();
         t.GetVia(0)->UpdateOutline();
         t.GetFly(0)->UpdateOutline();
         // The ends are stored in the track and do not follow by themselves when single figures
         // move. A start at x 0 becomes 10000 and an end at 200000 becomes 210000, and the replay
         // has to carry them along as well.
         t.SetStartPoint(t.GetSeg(0)->GetStartPoint());
         t.SetEndPoint(t.GetFly(0)->GetEndPoint());
         log.RecordSegMove(t.GetSeg(0), 10000, 0, 0, 0, 0, 1);
         log.RecordViaMove(t.GetVia(0), 10000, 0, 0, 0, 0, 1);
         log.RecordFlyMove(t.GetFly(0), 10000, 0, 0, 0, 0, 1);
       }},
      {"whole track moved", {140},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrack& t = FirstTrack(db);
         // The track moves as one object and one record covers its figures, in contrast to the row
         // above, which records a move for each figure.
         t.MoveBy(20000, 30000);
         t.UpdateOutlines();
         log.RecordTrackMove(&t, 20000, 30000, 0, 0, 0, 1);
       }},
      {"whole net moved", {141},
       [](TBrevanDatabase& db, TCommandManger& log) {
         Net(db, 1).MoveBy(20000, 30000);
         Net(db, 1).UpdateOutlines();
         log.RecordNetMove(&Net(db, 1), 20000, 30000, 0, 0, 0, 1);
       }},
      {"sequence numbers shifted", {144},
       [](TBrevanDatabase& db, TCommandManger& log) {
         FirstTrack(db).ShiftSeqNos(2, 3);
         // The shift is recorded after it is made and with the same two arguments, since those are
         // what the replay needs to turn it back or make it again.
         log.RecordSeqNoShift(&FirstTrack(db), 2, 3, 1);
       }},
      {"segment width", {136},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrackSeg* seg = FirstTrack(db).GetSeg(0);
         log.RecordSegWidth(seg, 1);
         // Recorded first and then widened relative to the present width, so the row changes the
         // segment whatever width it has: 10000 would become 60000.
         seg->SetWidth(seg->GetWidth() + 50000);
         seg->UpdateOutline();
       }},
  });

  // ---- nets ----
  add({
      {"net deleted from its class and the board", {111, 110},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TSingleNet& net = Net(db, 2);
         TNetClass* other = db.GetNetSystem().GetClass(1);
         TDelNeadleInNetClass link;
         link.SetNetClassID(other->GetID());
         link.SetNetID(net.GetNetID());
         // The membership in the class is recorded and removed before the net itself. An undo runs
         // newest first, so the net exists again by the time its place in the class is restored.
         log.RecordNetClassRemoval(&link, 1);
         other->RemoveNetRefByID(net.GetNetID());
         TStackNet stack;
         // The snapshot lists the net's pads, so it must be taken before the pads are moved to net
         // 0. A net deletion whose record lists no pad cannot be replayed, as a later test shows.
         stack.FillFromNet(&net);
         log.RecordNetDeleted(&stack, 1);
         // Comes before DeleteNet, so that no pad is left pointing to a net that is gone.
         db.GetNetSystem().AllNets()->MovePadsToNoNet(&net);
         db.DeleteNet(&net);
       }},
      {"net added with a pad", {114},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TSingleNet& net = *db.GetNetSystem().AllNets()->AddNewNet();
         net.SetName("N3");
         TPCBComponent& holder = *db.GetComponentSystem().FindClassByID(0)->FindComponentByID(0);
         TElecPad* pad = holder.GetPad(0);
         // The pad must leave net 0 before it gets the new id, or it would be listed in two nets.
         db.FindNetById(0)->RemovePad(pad);
         pad->SetNetID(net.GetNetID());
         net.AddPad(pad);
         db.ApplyRules();
         TStackNet stack;
         // Taken once the net has its name, its pad and its rules, because the redo must bring
         // back the net in that finished state.
         stack.FillFromNet(&net);
         log.RecordNetAdded(&stack, 1);
       }},
      {"net changed", {139},
       [](TBrevanDatabase& db, TCommandManger& log) {
         log.RecordNetChange(&Net(db, 1), 1);
         Net(db, 1).SetColor(0x0000FF);
       }},
      {"net renamed", {120},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TStackNet stack;
         stack.FillFromNet(&Net(db, 1));
         log.RecordNetPropertiesChange(&stack, 1);
         Net(db, 1).SetName("RENAMED");
         // Pours and split planes keep the net's name as a copy, so the edit refreshes them. The
         // twins are compared on those names too, which means that the replay has to refresh them
         // in both directions.
         db.RefreshPourNetNames();
         db.GetSplitMixPlaneSystem().UpdateNetNamesById(db.GetNetSystem().AllNets());
       }},
      {"user classes changed", {152},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TUserClasses before;
         // One snapshot covers the net classes and the component classes together and is taken
         // before any of the four edits, so a single command restores them all.
         before.FillFrom(db.GetNetSystem(), db.GetComponentSystem());
         log.RecordUserClassesChange(&before, 1);
         // A member taken out, a class made, a class renamed, a class deleted.
         TComponentSystem& components = db.GetComponentSystem();
         TPCBComponentClass& further = *components.GetClass(1);
         further.RemoveMemberByID(further.GetComponent(0)->GetID());
         TPCBComponentClass& made = *components.AddClass();
         made.SetName("Made");
         made.AddMember(&Component(db, 0));
         TNetSystem& nets = db.GetNetSystem();
         TNetClass& madeNets = *nets.AddNewClass();
         madeNets.SetName("Made Nets");
         madeNets.AddNetRef(&Net(db, 1));
         // The nets are taken off the class's list before the class is deleted; the test of a rule
         // scoped to a deleted class uses the same two calls in the same order.
         nets.GetClass(1)->ClearNetList();
         nets.DeleteClassAt(1);
         db.ApplyRules();
       }},
  });

  // ---- components ----
  add({
      {"component added", {85},
       [](TBrevanDatabase& db, TCommandManger& log) {
         // The copy carries over the data of its pattern, pads included. The steps that follow
         // give it a designator of its own and detach its pads from the pattern's net.
         TPCBComponent* made = db.AddComponent(&Component(db, 0));
         made->GetDesignator().SetText("R9");
         // Placed without a netlist: its pads are on no net.
         for (std::int32_t i = 0; i < made->GetPadCount(); ++i) {
           made->GetPad(i)->SetNetID(0);
           db.FindNetById(0)->AddPad(made->GetPad(i));
         }
         made->UpdateOutlines();
         db.ApplyRules();
         // Recorded last, after the pads are on net 0 and the rules are applied, so that a redo
         // brings back the component as it stands here.
         log.RecordComponentAdded(made, 1);
       }},
      // The undo takes the footprint out of the library again, the redo puts
      // it back under its id before the component that is bound to it.
      {"footprint appended and a component of it placed", {153, 85},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TFotrelDatabase& library = db.GetFootprintLibrary();
         // NewFootprint returns an id, so the footprint is looked up to be named and given its
         // pad. The pad is added before a component is placed from it, since the component takes
         // its pads from the footprint.
         TFootprint& footprint = *library.FindFootprintByID(library.NewFootprint());
         footprint.SetName("APPENDED");
         footprint.AddNewPad()->SetDesignator("1");
         // Placed as the component tool places its prototype.
         TPCBComponent prototype;
         // The library is set before the footprint id, because the id has a meaning only within a
         // library.
         prototype.SetLibDatabase(&library);
         prototype.SetFootprintID(footprint.GetId());
         prototype.MoveTo({400000, 400000});
         prototype.GetDesignator().SetText("R9");
         TPCBComponent* made = db.AddComponent(&prototype);
         for (std::int32_t i = 0; i < made->GetPadCount(); ++i) {
           made->GetPad(i)->SetNetID(0);
           db.FindNetById(0)->AddPad(made->GetPad(i));
         }
         made->UpdateOutlines();
         db.ApplyRules();
         // The footprint is recorded before the component. Undoing newest first removes the
         // component while its footprint is still in the library, and only then the footprint.
         log.RecordFootprintAdded(&footprint, 2);
         log.RecordComponentAdded(made, 2);
       }},
      {"component deleted with its pad leaving its net", {112, 113},
       [](TBrevanDatabase& db, TCommandManger& log) { DeleteComponent(db, log, Component(db, 0)); }},
      {"the first component deleted from the middle of its classes", {112, 113},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBComponentClass& all = *db.GetComponentSystem().FindClassByID(0);
         // Takes the second entry if the holder of free pads comes first, and the first one
         // otherwise, so that the holder itself is never deleted here.
         DeleteComponent(db, log, *all.GetComponent(all.GetComponent(0)->GetID() == 0 ? 1 : 0));
       }},
      {"component, pad, designator and comment moved", {52, 70, 116, 117},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBComponent& c = Component(db, 0);
         // Four moves overlap on one component. Each is recorded right after it is made and with
         // its own offsets, so the pad's extra 20000 and the texts' 30000 up and down are undone
         // apart from the component's 10000.
         c.MoveBy(10000, 10000);
         log.RecordComponentMove(&c, 10000, 10000, 0, 0, 0, 4);
         c.GetPad(0)->MoveBy(20000, 0);
         log.RecordComponentPadMove(c.GetPad(0), 20000, 0, 0, 0, 0, 4);
         c.GetDesignator().MoveBy(0, 30000);
         // The record of a text names the component by id, because the text alone does not tell
         // the replay where to look for it.
         log.RecordDesignatorMove(&c.GetDesignator(), c.GetID(), 0, 30000, 0, 0, 0, 4);
         c.GetComment().MoveBy(0, -30000);
         log.RecordCommentMove(&c.GetComment(), c.GetID(), 0, -30000, 0, 0, 0, 4);
       }},
      {"component flipped", {150},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBComponent& c = Component(db, 0);
         // Side and mirror flags are toggled and not set to fixed values, so the row flips the
         // component whichever side the fixture put it on.
         c.SetSide(c.GetSide() == 0 ? 1 : 0);
         c.GetDesignator().SetMirror(c.GetDesignator().GetMirror() == 0 ? 1 : 0);
         c.GetComment().SetMirror(c.GetComment().GetMirror() == 0 ? 1 : 0);
         c.UpdateOutlines();
         log.RecordComponentFlip(&c, 1);
       },
       // The fixture's texts were never measured; a flip lays them out.
       {"/designator: ", "/comment: "}},
      {"component changed", {69},
       [](TBrevanDatabase& db, TCommandManger& log) {
         log.RecordComponentChange(&Component(db, 0), 1);
         Component(db, 0).GetDesignator().SetText("R7");
       }},
      {"designator and comment texts changed", {118, 119},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBComponent& c = Component(db, 0);
         log.RecordDesignatorChange(&c.GetDesignator(), 2);
         log.RecordCommentChange(&c.GetComment(), 2);
         c.GetDesignator().SetText("R8");
         c.GetComment().SetText("10k");
       }},
      {"designator and comment hidden", {137, 138},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBComponent& c = Component(db, 0);
         // The flags are read and recorded before they are set, so the record holds the old state
         // next to the component's id.
         log.RecordDesignatorHidden(c.GetID(), c.GetDesignatorHidden(), 2);
         log.RecordCommentHidden(c.GetID(), c.GetCommentHidden(), 2);
         c.SetDesignatorHidden(1);
         c.SetCommentHidden(1);
       }},
  });

  // ---- contours ----
  add({
      {"board outline replaced", {97},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBBoardOutLine* outline = db.GetBoardSystem().GetBoardOutLine();
         log.RecordBoardOutlineReplace(outline, 1);
         outline->MoveBy(50000, 0);
       }},
      {"board outline element changed", {123},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBBoardOutLine* outline = db.GetBoardSystem().GetBoardOutLine();
         log.RecordBoardOutlineChange(outline, 1);
         outline->MoveBy(0, 50000);
       }},
      {"outline cut added", {98},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TBoardSystem& b = db.GetBoardSystem();
         // The first cut is the pattern, and the new one is fetched from the end of the list for
         // recording.
         b.AddCut(b.GetOutLineCut(0));
         log.RecordOutlineCutAdded(b.GetOutLineCut(b.GetOutLineCutCount() - 1), 1);
       }},
      {"outline cut changed", {124},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TPCBBoardOutLine* cut = db.GetBoardSystem().GetOutLineCut(0);
         log.RecordOutlineCutChange(cut, 1);
         cut->MoveBy(10000, 0);
       }},
      {"board outline, cut and split plane moved", {121, 122, 142},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TBoardSystem& b = db.GetBoardSystem();
         b.GetBoardOutLine()->MoveBy(10000, 0);
         // Takes no object, unlike the two calls after it: the system has one board outline,
         // whereas a cut or a plane has to be told from others of its kind.
         log.RecordBoardOutlineMove(10000, 0, 0, 0, 0, 3);
         b.GetOutLineCut(0)->MoveBy(10000, 0);
         log.RecordOutlineCutMove(b.GetOutLineCut(0), 10000, 0, 0, 0, 0, 3);
         TPCBSplitMixPlane* plane = db.GetSplitMixPlaneSystem().GetPlane(0);
         plane->MoveBy(10000, 0);
         log.RecordSplitPlaneMove(plane, 10000, 0, 0, 0, 0, 3);
       }},
      // Found by the number of its pour; the fill's outline follows the edited one.
      {"pour outline moved and turned", {143},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TSmartCopper* pour = db.GetSmartCopperSystem().GetSmartCopper(0);
         // A failed ASSERT leaves this lambda and not the test that called it. The log would then
         // hold no command, and the main test's comparison of the codes would stop it.
         ASSERT_NE(pour, nullptr);
         for (TPCBBoardOutLine* outline : {pour->GetOutLine(), pour->GetPourOutLine()}) {
           outline->MoveBy(10000, 0);
           outline->Rotate(5000, 5000, 90.0);
         }
         // Both outlines were moved and turned, but one command is recorded for the edited
         // outline. The move comes first and the turn about (5000, 5000) second, and the recorded
         // angle is the 90.0 in ten-thousandths.
         log.RecordPourOutlineMove(pour->GetOutLine(), 10000, 0, 5000, 5000, 900000, 1);
       }},
      // Taken out whole, its poured copper with it: undo puts it back at its
      // place with its id.
      {"pour deleted whole", {156},
       [](TBrevanDatabase& db, TCommandManger& log) {
         TSmartCopperSystem& pours = db.GetSmartCopperSystem();
         ASSERT_GT(pours.GetSmartCopperCount(), 0);
         // Without poured pieces the row could not show that the copper comes back together with
         // the pour.
         ASSERT_FALSE(pours.GetSmartCopper(0)->GetPieceList().empty());
         std::int32_t place = -1;
         // The release gives the caller the pour itself and writes its place in the list through
         // the second argument. Passing the pour on with std::move makes the log its owner, so no
         // copy is involved.
         std::unique_ptr<TSmartCopper> pour = pours.ReleaseSmartCopper(pours.GetSmartCopper(0)->GetId(), place);
         ASSERT_EQ(place, 0);
         log.RecordPourDeleted(std::move(pour), place, 1);
       }},
  });
  return rows;
}

// Lists the codes from the oldest command to the newest, the order in which the rows state them.
std::vector<int> Codes(const TCommandManger& log) {
  std::vector<int> codes;
  for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) codes.push_back(log.GetCommand(i)->GetOperationCode());
  return codes;
}

// The ids of a component class's members, in list order.
std::vector<std::int32_t> MemberIds(TBrevanDatabase& db, std::int32_t classID) {
  std::vector<std::int32_t> ids;
  const TPCBComponentClass& c = *db.GetComponentSystem().FindClassByID(classID);
  for (std::int32_t i = 0; i < c.GetComponentCount(); ++i) ids.push_back(c.GetComponent(i)->GetID());
  return ids;
}

// The board comparison finds components by id; the order of the classes'
// lists (the order they are written and listed in) is checked here: an undone
// deletion puts the component back at its place in "All Components" and in
// the user class, however often it is undone and redone.
TEST(UndoReplay, AnUndoneDeletionPutsTheComponentBackAtItsPlaceInEachClass) {
  auto board = Board();
  // One component more, last in both lists: the deleted one stands before it.
  TPCBComponent* made = board->AddComponent(&Component(*board, 0));
  made->GetDesignator().SetText("R9");
  // The row's new component is added to the user class by hand, which puts it at the end of both
  // lists.
  board->GetComponentSystem().FindClassByID(1)->AddMember(made);
  const std::vector<std::int32_t> all = MemberIds(*board, 0), user = MemberIds(*board, 1);
  // With one member only, any place would be the right one and the order check would prove
  // nothing.
  ASSERT_GE(user.size(), 2u);
  TCommandManger pending, history;
  DeleteComponent(*board, pending, *board->GetComponentSystem().FindComponentByID(user.front()));
  // The deletion left two commands, one for the pad and one for the component. As one group they
  // are undone and redone by a single step.
  MoveAsOneGroup(pending, history);
  TUndoReplay replay(*board);
  // The second round begins with the lists as the redo left them, so a place that is restored once
  // but lost on the redo would show.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(replay.UndoStep(history));
    EXPECT_EQ(MemberIds(*board, 0), all) << round;
    EXPECT_EQ(MemberIds(*board, 1), user) << round;
    ASSERT_TRUE(replay.RedoStep(history));
    EXPECT_EQ(MemberIds(*board, 1), std::vector<std::int32_t>(user.begin() + 1, user.end())) << round;
  }
}

// Each row works with three equal boards: one is edited and replayed, one stays untouched as the
// target of the undo, and one gets the same edit as the target of the redo. The edit's commands go
// from the pending log to the history as one group, and the replay then steps back and forth
// between the two states.
TEST(UndoReplay, UndoAndRedoOfEveryRecordedCodeRestoreTheBoardFieldForField) {
  std::set<int> covered;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.Name);
    auto board = Board();
    const auto before = Board();
    const auto after = Board();
    TCommandManger pending;
    TCommandManger scratch;
    row.Make(*board, pending);
    // The twin's commands go to a log that is not used further, so its board stays in the edited
    // state.
    row.Make(*after, scratch);
    // ASSERT ends the whole test and not just the row, so one wrong list of codes also keeps the
    // rows after it from running.
    ASSERT_EQ(Codes(pending), row.Codes);
    covered.insert(row.Codes.begin(), row.Codes.end());
    // Guards the undo check: after an edit without effect the board would already equal the
    // untouched twin and the undo would pass without doing anything. The row's ignored texts are
    // not applied here.
    EXPECT_NE(Differences(*board, *before), "") << row.Name << ": the edit changed nothing";
    TCommandManger history;
    ASSERT_EQ(MoveAsOneGroup(pending, history), static_cast<std::int32_t>(row.Codes.size()));
    TUndoReplay replay(*board);
    // Twice over: the exchanges must toggle, and re-added objects be found by id.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(replay.UndoStep(history));
      // The history holds just this row's group, so after one step back nothing may be left to
      // undo, and after one step forward nothing to redo.
      EXPECT_FALSE(history.GetCanUndo());
      EXPECT_EQ(Differences(*board, *before, row.Ignored), "") << row.Name << ": undo " << round;
      ASSERT_TRUE(replay.RedoStep(history));
      EXPECT_FALSE(history.GetCanRedo());
      EXPECT_EQ(Differences(*board, *after, row.Ignored), "") << row.Name << ": redo " << round;
    }
  }

  // Every code that the log has a record operation for is in the table.
  std::set<int> recordable{37, 70, 116, 117, 52, 150, 141, 142, 143, 140, 121, 122, 98, 124, 97, 123, 144, 136, 51, 137, 138};
// The macro lists of the undo records are expanded so that each entry adds its code. A code added
// to one of the lists without a row in the table fails the test, while a code outside them has to
// be added to the set above by hand.
#define CODE_OF(Name, Code, Class) recordable.insert(Code);
  BOARD_UNDO_COPY_RECORDS(CODE_OF)
  BOARD_UNDO_ID_MOVE_RECORDS(CODE_OF)
  BOARD_UNDO_FIGURE_MOVE_RECORDS(CODE_OF)
#undef CODE_OF
  std::vector<int> missing;
  // Collects the gaps instead of failing at the first one, so the message names every recordable
  // code that no row covers.
  for (int code : recordable)
    if (!covered.count(code)) missing.push_back(code);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// Commands that cannot be replayed end the history: the log is cleared whole
// and what the group replayed before stays on the board.
TEST(UndoReplay, ACommandThatCannotBeReplayedClearsTheLog) {
  struct Case {
    std::string Name;
    std::function<void(TBrevanDatabase&, TCommandManger&)> Record;
  };
  const std::vector<Case> cases = {
      {"a deleted net whose record lists no pad",
       [](TBrevanDatabase& db, TCommandManger& log) {
         TStackNet stack;
         stack.FillFromNet(&Net(db, 1));
         // The net is alive and its snapshot is otherwise complete; the emptied pad list alone is
         // what makes the command impossible to replay.
         stack.ClearPadRecords();
         log.RecordNetDeleted(&stack, 1);
       }},
      {"a moved outline of a pour that no longer exists",
       [](TBrevanDatabase&, TCommandManger& log) {
         TPCBBoardOutLine outline;
         // No pour on the board has this number, and the owner's number is what the replay uses to
         // find the pour.
         outline.SetOwnerId(999);
         log.RecordPourOutlineMove(&outline, 1000, 0, 0, 0, 0, 1);
       }},
      {"a track that no longer exists",
       [](TBrevanDatabase& db, TCommandManger& log) {
         TTrack copy;
         copy.Assign(&FirstTrack(db));
         copy.SetNetID(Net(db, 1).GetNetID());
         // The ids are set after Assign, which would overwrite them with those of the live track.
         // The net exists, so the failure lies in the track's number.
         copy.SetTrackID(999);
         log.RecordTrack(&copy, 1);
       }},
      {"a code outside the table",
       [](TBrevanDatabase& db, TCommandManger& log) {
         log.RecordLineAdded(db.GetLine(0), 1);
         // An ordinary line record gets its code changed afterwards. Code 3 lies between those for
         // an added arc (2) and an added rectangle (4), and no row of the table has it.
         log.GetCommand(log.GetCommandCount() - 1)->SetOperationCode(3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto board = Board();
    TCommandManger pending;
    // The group's older command, a line deleted, is replayed first by a redo and
    // last by an undo.
    TPCBLine* line = board->GetLine(0);
    const std::int32_t id = line->GetId();
    pending.RecordLineDeleted(line, 1);
    board->DeleteLineById(id);
    c.Record(*board, pending);
    TCommandManger history;
    // Groups the good command with the failing one, so that a single undo step has to deal with
    // both.
    MoveAsOneGroup(pending, history);
    TUndoReplay replay(*board);
    EXPECT_FALSE(replay.UndoStep(history));
    EXPECT_EQ(history.GetCommandCount(), 0);
    EXPECT_FALSE(history.GetCanUndo());
    EXPECT_FALSE(history.GetCanRedo());
    EXPECT_EQ(board->FindLineById(id), nullptr);  // newest first: the failure came first
  }
}

// A changed dimension that is gone when its change is replayed: the replay
// fails and ends the history, except for the radial, linear-diameter and
// radial-diameter kinds, whose exchange passes over a missing dimension.
TEST(UndoReplay, AChangedDimensionThatIsGoneFailsSaveForTheThreeMeasuringKinds) {
  // Passes states whether the undo step is expected to succeed for the kind.
  struct Case {
    const char* Name;
    std::function<void(TBrevanDatabase&, TCommandManger&)> Record;
    bool Passes;
  };
  std::vector<Case> cases;
// Makes one case per dimension kind. The change is recorded properly and the dimension is then
// deleted without a record, so the replay looks for an id that is no longer there.
#define CHANGED_THEN_GONE(Word, Class, Data)                                                        \
  cases.push_back({#Word,                                                                          \
                   [](TBrevanDatabase& db, TCommandManger& log) {                                  \
                     Class* live = db.Get##Word(0);                                                \
                     log.Record##Word##Change(live, 1);                                            \
                     db.Delete##Word##ById(live->GetId());                                         \
                   },                                                                              \
                   std::is_same_v<Class, TRadial> || std::is_same_v<Class, TLinearDiameter> ||     \
                       std::is_same_v<Class, TRadialDiameter>});
  BOARD_DB_DIMENSIONS(CHANGED_THEN_GONE)
#undef CHANGED_THEN_GONE
  ASSERT_EQ(cases.size(), 11u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto board = Board();
    TCommandManger history;
    // Recorded straight into the history, with no pending log in between, since a single command
    // needs no grouping.
    c.Record(*board, history);
    TUndoReplay replay(*board);
    EXPECT_EQ(replay.UndoStep(history), c.Passes);
    // A step that succeeds keeps its command, which can then be redone; a step that fails empties
    // the log.
    EXPECT_EQ(history.GetCommandCount(), c.Passes ? 1 : 0);
  }
}

// A net class deleted by a change of the classes, with a width rule scoped to
// it: binding the rules again leaves the scope naming the class, which reaches
// no net; the undo gives it its class back, the redo takes it away again.
TEST(UndoReplay, AClassChangeGivesARuleScopedToADeletedClassItsScopeBack) {
  constexpr std::int32_t kWidth = 1;
  auto board = Board();
  TPCBDesignRuleSet& rules = board->GetDesignRuleSet();
  TNetSystem& nets = board->GetNetSystem();
  // Name and id are copied now because the class is deleted further down and could not be asked
  // for them later.
  const std::string name = nets.GetClass(1)->GetName();
  const std::int32_t id = nets.GetClass(1)->GetID();
  rules.AddNewRule(kWidth);
  // The reference is read again after the undo and the redo, so the replay has to restore this
  // scope in place and must not replace the rule.
  TRuteObject& scope = *rules.GetRule(kWidth, rules.GetRuleCount(kWidth) - 1)->GetScope();
  scope.SetKind(kScopeNetClass);
  // The scope is given the class by name only. BindRuleScopes finds the id that goes with the
  // name, which the check after ApplyRules confirms.
  scope.SetName(name);
  board->BindRuleScopes();
  board->ApplyRules();
  ASSERT_EQ(scope.GetNetClassId(), id);
  const auto before = Board();
  // The twin gets the same rule and is bound against its own classes; otherwise the added rule
  // alone would make the boards differ at the end.
  before->GetDesignRuleSet().AddRule(kWidth, rules.GetRule(kWidth, rules.GetRuleCount(kWidth) - 1));
  before->BindRuleScopes();
  before->ApplyRules();

  TUserClasses classes;
  // The rule set is passed as well, which the row in the table does not do, because this test is
  // about getting a rule's scope back together with its class.
  classes.FillFrom(nets, board->GetComponentSystem(), &rules);
  TCommandManger history;
  history.RecordUserClassesChange(&classes, 1);
  nets.GetClass(1)->ClearNetList();
  nets.DeleteClassAt(1);
  // Binding again after the deletion is what turns the scope's id into kScopeGone, while its kind
  // and name stay. The redo must arrive at this same state.
  board->BindRuleScopes();
  board->ApplyRules();
  ASSERT_EQ(scope.GetKind(), kScopeNetClass) << "the scope of a class that is gone is not widened";
  ASSERT_EQ(scope.GetNetClassId(), kScopeGone);

  TUndoReplay replay(*board);
  ASSERT_TRUE(replay.UndoStep(history));
  EXPECT_EQ(scope.GetKind(), kScopeNetClass);
  EXPECT_EQ(scope.GetName(), name);
  EXPECT_EQ(scope.GetNetClassId(), id);
  EXPECT_EQ(Differences(*board, *before), "");
  ASSERT_TRUE(replay.RedoStep(history));
  EXPECT_EQ(scope.GetKind(), kScopeNetClass);
  EXPECT_EQ(scope.GetName(), name);
  EXPECT_EQ(scope.GetNetClassId(), kScopeGone);
}

TEST(UndoReplay, TheMoveOfAnEmptyBoardOutlineSucceedsAndChangesNothing) {
  auto board = Board();
  const auto before = Board();
  // Emptied on both boards, so that the comparison at the end sees equal outlines.
  for (auto* db : {board.get(), before.get()}) db->GetBoardSystem().GetBoardOutLine()->GetElementList().clear();
  TCommandManger history;
  // No MoveBy goes with the record, as an outline without elements has nothing to shift. The
  // replay must take this as success: a failure would clear the log, and the redo below could not
  // run.
  history.RecordBoardOutlineMove(50000, 0, 0, 0, 0, 1);
  TUndoReplay replay(*board);
  ASSERT_TRUE(replay.UndoStep(history));
  ASSERT_TRUE(replay.RedoStep(history));
  EXPECT_EQ(Differences(*board, *before), "");
}

}  // namespace
}  // namespace board
