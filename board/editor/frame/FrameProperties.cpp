// The Query/Modify command: the property dialog that fits the selection, the
// edits of free primitives, texts and dimensions it runs, and the binding of
// what one command recorded into one undo group.
//
// Every edit takes the object's previous state as a change record in a local
// log before its dialog opens; the record reaches UndoLog only when the edit
// is kept, and a refused edit gets the object back from that copy.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QPushButton>

#include "board/editor/dialogs/ChoiceDialogs.h"
#include "board/editor/dialogs/DimensionDialogs.h"
#include "board/editor/dialogs/LineDialogs.h"
#include "board/editor/dialogs/MarkerDialogs.h"
#include "board/editor/dialogs/PcbTrackDialog.h"
#include "board/editor/dialogs/PrimitiveDialogs.h"
#include "board/editor/dialogs/StringDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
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
#include "board/model/dimensions/Original.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Both ends belong to the range: 1 and 48 are copper, 0 and 49 are not. CommitPrimitive picks its
// path from this test on the old and the new layer.
bool IsCopperLayer(std::int32_t layer) { return layer >= 1 && layer <= 48; }

// The one command of a local log that took an object's previous state.
std::unique_ptr<TR_Command> TakeSingle(TCommandManger& log) {
  // TakeCommands empties the log, and the caller becomes the owner of the front command. A log
  // that recorded nothing gives null, which RecordWithGroup passes over.
  std::vector<std::unique_ptr<TR_Command>> taken = log.TakeCommands();
  return taken.empty() ? nullptr : std::move(taken.front());
}

// Records `command` in UndoLog with the group value.
void RecordWithGroup(TImgBrevanFrame& f, std::unique_ptr<TR_Command> command, std::int32_t group) {
  if (command == nullptr) return;
  // The size set here replaces whatever value the Record call was given, so a command can be
  // recorded first and bound to its group later. A size of 1 makes it an undo step of its own.
  command->SetActionSize(group);
  f.UndoLog->AppendCommand(std::move(command));
}

// Rebuilds what a primitive's look is drawn from after its values changed.
template <class Shape>
void Rebuild(Shape& shape) {
  // The requires test is settled at compile time for each shape type: one with an UpdateOutline
  // that takes no arguments gets that call, any other must offer UpdateBox or the template does
  // not compile.
  if constexpr (requires { shape.UpdateOutline(); })
    shape.UpdateOutline();
  else
    shape.UpdateBox();
}

// The previous state that a change record holds, by kind.
const TPCBLine* Before(const TR_Command& c, const TPCBLine*) { return c.GetLine(); }
// The second parameter is never read. Its type alone selects the overload, so templates pass a
// null pointer cast to their shape type. The result points into the record and is valid only while
// that command lives.
const TPCBArc* Before(const TR_Command& c, const TPCBArc*) { return c.GetArc(); }
const TPCBCircle* Before(const TR_Command& c, const TPCBCircle*) { return c.GetCircle(); }
const TPCBRectangle* Before(const TR_Command& c, const TPCBRectangle*) { return c.GetRectangle(); }
const TPCBPolygon* Before(const TR_Command& c, const TPCBPolygon*) { return c.GetPolygon(); }

// One overload for each kind lets EditPrimitives record a shape without naming its type. The 1 is
// provisional, since RecordAsGroup sets the real group size when the record is moved to UndoLog.
void RecordBefore(TCommandManger& log, const TPCBLine* s) { log.RecordLineChange(s, 1); }
void RecordBefore(TCommandManger& log, const TPCBArc* s) { log.RecordArcChange(s, 1); }
void RecordBefore(TCommandManger& log, const TPCBCircle* s) { log.RecordCircleChange(s, 1); }
void RecordBefore(TCommandManger& log, const TPCBRectangle* s) { log.RecordRectangleChange(s, 1); }
void RecordBefore(TCommandManger& log, const TPCBPolygon* s) { log.RecordPolygonChange(s, 1); }

// What the commit of one primitive kind calls: its removal from a net, its
// addition to a net or to the free primitives, its records, and the
// selection's reference to it.
template <class Shape>
struct TPrimitiveOps;

// Word is pasted into the method names, so Line gives AddLine, FindLineById and
// RecordNetLineAdded. The net removal is a separate argument because the fill's is named
// DeleteNetFill, not after Rectangle. InNet compares the pointer as well as the id, so a free
// primitive that shares an id with a net's own is not taken for it. AddFree finds the stored
// object through the last added id, so nothing may be added between its two calls.
#define BOARD_FRAME_PRIMITIVE_KIND(Shape, Word, DeleteFromNet)                                               \
  template <>                                                                                                \
  struct TPrimitiveOps<Shape> {                                                                             \
    static void RemoveFromNet(TImgBrevanFrame& f, Shape* s) { f.DeleteFromNet(s); }                          \
    static Shape* AddToNet(TSingleNet& net, const Shape* s) { return net.Add##Word(s, 1); }                  \
    static bool InNet(const TSingleNet* net, const Shape* s) {                                               \
      return net != nullptr && net->Find##Word##ById(s->GetId()) == s;                                       \
    }                                                                                                        \
    static Shape* AddFree(TBrevanDatabase& db, const Shape* s) {                                             \
      db.Add##Word(s);                                                                                       \
      return db.Find##Word##ById(db.GetLastAdded##Word##Id());                                               \
    }                                                                                                        \
    static void DeleteFree(TBrevanDatabase& db, std::int32_t id) { db.Delete##Word##ById(id); }              \
    static void RecordFreeAdded(TCommandManger& l, const Shape* s) { l.Record##Word##Added(s, 1); }          \
    static void RecordFreeDeleted(TCommandManger& l, const Shape* s) { l.Record##Word##Deleted(s, 1); }      \
    static void RecordNetAdded(TCommandManger& l, const Shape* s) { l.RecordNet##Word##Added(s, 1); }        \
    static void Reselect(TBrevanSelection& sel, std::int32_t index, Shape* s) {                              \
      sel.Remove##Word##At(index);                                                                           \
      if (s != nullptr) sel.Add##Word##Ref(s);                                                               \
    }                                                                                                        \
  };
// The primary template is declared but never defined, so using CommitPrimitive with a shape that
// has no line here fails to compile.
BOARD_FRAME_PRIMITIVE_KIND(TPCBLine, Line, DeleteNetLine)
BOARD_FRAME_PRIMITIVE_KIND(TPCBArc, Arc, DeleteNetArc)
BOARD_FRAME_PRIMITIVE_KIND(TPCBCircle, Circle, DeleteNetCircle)
BOARD_FRAME_PRIMITIVE_KIND(TPCBRectangle, Rectangle, DeleteNetFill)
BOARD_FRAME_PRIMITIVE_KIND(TPCBPolygon, Polygon, DeleteNetPolygon)
#undef BOARD_FRAME_PRIMITIVE_KIND

// Moves every command of `log` into UndoLog as one group.
void RecordAsGroup(TImgBrevanFrame& f, TCommandManger& log) {
  // The commands keep their order and each one carries the size of the whole group: three commands
  // are appended with 3, 3 and 3. An empty log appends nothing.
  std::vector<std::unique_ptr<TR_Command>> commands = log.TakeCommands();
  const auto group = static_cast<std::int32_t>(commands.size());
  for (std::unique_ptr<TR_Command>& c : commands) RecordWithGroup(f, std::move(c), group);
}

// The primitive joins the net of its net id (the no-net when that net is
// gone) with a connection from the net's nearest pad; the addition and the
// new connection are recorded into `log`. The net's copy comes back.
template <class Shape>
Shape* AddPrimitiveToNet(TImgBrevanFrame& f, const Shape* shape, TCommandManger& log) {
  TSingleNet* net = f.Database->FindNetById(shape->GetNetID());
  if (net == nullptr) net = f.Database->FindNetById(0);
  // Without even net 0 nothing has been added or recorded yet, so a caller that gets null here can
  // still put the old state back.
  if (net == nullptr) return nullptr;
  // The count before the addition tells whether the net made a connection, and where it is: with 4
  // tracks before and 5 after, GetTrack(4) is the new one. Net 0 gets no such record.
  const std::int32_t tracks = net->GetTrackCount();
  Shape* added = TPrimitiveOps<Shape>::AddToNet(*net, shape);
  net->UpdateCopperOutlines();
  TPrimitiveOps<Shape>::RecordNetAdded(log, added);
  if (net->GetNetID() != 0 && net->GetTrackCount() > tracks) log.RecordTrackAdded(net->GetTrack(tracks), 1);
  return added;
}

// The radial and diameter dimensions that measure an arc or a circle are
// recorded into `dims` and unlinked before its edit; other kinds have none.
template <class Shape>
void DetachMeasuringDimensions(TImgBrevanFrame& f, const Shape* shape, TCommandManger& dims) {
  // After this call the dimensions are unlinked and `dims` holds the only way back. The caller
  // must either run ReattachDimensions or hand `dims` to CommitPrimitive, as EditPrimitives does
  // on its two ways out.
  if constexpr (std::is_same_v<Shape, TPCBArc>)
    f.DetachDimensionsFromArc(shape, dims);
  else if constexpr (std::is_same_v<Shape, TPCBCircle>)
    f.DetachDimensionsFromCircle(shape, dims);
}

// The detached dimensions take their records' state back, newest first.
void ReattachDimensions(TImgBrevanFrame& f, TCommandManger& dims) {
  TBrevanDatabase& db = *f.Database;
  // Going backwards matters when one dimension was recorded twice: its earliest state is applied
  // last and stays. These records never reached UndoLog, so they are applied one by one here, then
  // cleared so that no later group picks them up.
  for (std::int32_t i = dims.GetCommandCount() - 1; i >= 0; --i)
    f.UndoCommand(*dims.GetCommand(i), db.GetNetSystem().AllNets(), db.GetComponentSystem().AllComponents());
  dims.Clear();
}

// Commits one changed primitive (the selection's entry `index` of its kind)
// against its previous state (held by `before`), as one undo group that
// starts with the records of the dimensions detached from it (`dims`):
// - off copper before and after: the change alone;
// - on copper in the same net: the online check first, its commands joining
//   the group ahead of the change; a refusal restores the primitive and its
//   dimensions;
// - leaving copper, or changing net: it is deleted from its net (with what
//   that removal records) and made anew among the free primitives or in the
//   new net;
// - coming onto copper: made anew in its net, the free primitive deleted.
// A primitive made anew takes the selection's place of the old one.
// False when the primitive was restored.
template <class Shape>
bool CommitPrimitive(TImgBrevanFrame& f, std::int32_t index, Shape* shape, std::unique_ptr<TR_Command> before,
                     TCommandManger& dims) {
  using Kind = TPrimitiveOps<Shape>;
  // `old` points into the record owned by `before`. It may be read only until `before` is moved
  // into a group or reset, which is why each path below finishes with `old` first.
  const Shape* old = Before(*before, static_cast<const Shape*>(nullptr));
  const bool oldCopper = IsCopperLayer(old->GetLayer());
  const bool newCopper = IsCopperLayer(shape->GetLayer());
  TBrevanSelection& sel = *f.SelectDatabase;
  TBrevanDatabase& db = *f.Database;
  // Puts the dimensions and the primitive back and returns false, so that a refusal can return its
  // result directly. It needs the detached records to be in `dims`.
  auto restore = [&] {
    ReattachDimensions(f, dims);
    shape->Assign(old);
    Rebuild(*shape);
    return false;
  };
  TCommandManger group;
  // The dimension records go to the head of the group, and `dims` is empty from here on.
  for (std::unique_ptr<TR_Command>& c : dims.TakeCommands()) group.AppendCommand(std::move(c));
  // The way out once the group holds the dimension records: they move back to `dims` before
  // restore runs. Calling restore alone would find `dims` empty and leave the dimensions unlinked.
  auto giveBack = [&] {
    for (std::unique_ptr<TR_Command>& c : group.TakeCommands()) dims.AppendCommand(std::move(c));
    return restore();
  };
  // Copper is tested before the nets are compared, so two layers off copper end here whatever the
  // net ids say, with no net touched and no online check. For layers 50 to 51 the group is the
  // change record, after any dimension records.
  if (!oldCopper && !newCopper) {
    group.AppendCommand(std::move(before));
    RecordAsGroup(f, group);
    return true;
  }
  // Two edits lead here: layer 1 to layer 50, which leaves copper, and net 5 to net 7 with the
  // primitive still on copper. An object that stays on copper in its net goes on to the online
  // check at the end.
  if (oldCopper && (!newCopper || old->GetNetID() != shape->GetNetID())) {
    // The old net must still hold this very object. If it does not, there is nothing to remove it
    // from, and the edit is refused before anything has changed.
    if (!Kind::InNet(db.FindNetById(old->GetNetID()), shape)) return giveBack();
    // PendingLog is shared by the frame's commands. It is emptied first so that what is taken from
    // it after the removal is only what the removal recorded.
    f.PendingLog->Clear();
    // The edited values are kept in a copy because the object itself must return to its old values
    // before it leaves the net. The removal then records the state from before the edit, which
    // undo needs, and `before` is not recorded on this path. After the removal the code works with
    // `changed` and `made`, no longer with `shape`.
    Shape changed;
    changed.Assign(shape);
    shape->Assign(old);
    // The removal from the old net records what it unlinks, then the shape.
    Kind::RemoveFromNet(f, shape);
    for (std::unique_ptr<TR_Command>& c : f.PendingLog->TakeCommands()) group.AppendCommand(std::move(c));
    f.PendingLog->Clear();
    Shape* made = nullptr;
    if (!newCopper) {
      // A primitive off copper is kept among the free ones and belongs to no net, so the id it
      // carried on copper is reset before the copy is added.
      changed.SetNetID(0);
      made = Kind::AddFree(db, &changed);
      Kind::RecordFreeAdded(group, made);
    } else {
      made = AddPrimitiveToNet(f, &changed, group);
    }
    RecordAsGroup(f, group);
    if (made != nullptr) {
      Rebuild(*made);
      made->SetSelected(1);
    }
    // The selection drops its reference to the removed object and takes the new one. With `made`
    // null only the old entry goes.
    Kind::Reselect(sel, index, made);
    return true;
  }
  // Here the new layer is copper, since the case with both layers off copper has already returned.
  // The edited free primitive serves as the pattern for the net's copy and still exists until
  // DeleteFree.
  if (!oldCopper) {
    Shape* made = AddPrimitiveToNet(f, shape, group);
    if (made == nullptr) return giveBack();
    // The free primitive goes, recorded in its state before the edit.
    Kind::RecordFreeDeleted(group, old);
    // The id is copied out first: before.reset() frees the record that `old` points into, so `old`
    // must not be read after it.
    const std::int32_t id = old->GetId();
    before.reset();
    Kind::DeleteFree(db, id);
    RecordAsGroup(f, group);
    Rebuild(*made);
    made->SetSelected(1);
    Kind::Reselect(sel, index, made);
    return true;
  }
  // Reached only for an object that is on copper before and after the edit and keeps its net. Any
  // result other than 1 is a refusal; the commands the check left in PendingLog are then discarded
  // so that they cannot slip into a later edit.
  if (f.CheckPropertyEdit() != 1) {
    f.PendingLog->Clear();
    return giveBack();
  }
  // The order within the group is the dimension records, the check's commands, then the change.
  // With two dimensions, one command from the check and the change itself, all four carry the size
  // 4.
  f.CommitPendingMoveRecords(group, 0, 0);
  group.AppendCommand(std::move(before));
  RecordAsGroup(f, group);
  return true;
}

// What the first object's dialog decided and the others take.
template <class Shape>
void TakeFirstValues(Shape& shape, const Shape& first) {
  // The net id is not among the values taken, so objects edited together keep their own nets.
  // Position is left alone too, and each kind takes only the further values it has.
  shape.SetLayer(first.GetLayer());
  shape.SetLocked(first.GetLocked());
  if constexpr (std::is_same_v<Shape, TPCBLine> || std::is_same_v<Shape, TPCBArc>) shape.SetWidth(first.GetWidth());
  if constexpr (std::is_same_v<Shape, TPCBArc> || std::is_same_v<Shape, TPCBCircle>)
    shape.SetRadius(first.GetRadius());
  // This leaves circles, fills and polygons as the kinds that take the keepout setting.
  if constexpr (!std::is_same_v<Shape, TPCBLine> && !std::is_same_v<Shape, TPCBArc>)
    shape.SetKeepout(first.GetKeepout());
  if constexpr (std::is_same_v<Shape, TPCBRectangle>) {
    // Turned about its own centre to the first fill's rotation.
    const TPoint a = shape.GetCorner1();
    const TPoint c = shape.GetCorner3();
    // Rotations are held in steps of 1/10000 of the angle passed to Rotate: a first fill at 900000
    // and this one at 300000 give a turn of 600000, passed as 60.0. The centre is the midpoint of
    // two opposite corners. Their sum is formed in 64 bits because two coordinates of 2000000000
    // add up to more than 32 bits hold, although the halved result fits again.
    const std::int32_t turn = first.GetRotation() - shape.GetRotation();
    if (turn != 0)
      shape.Rotate(static_cast<std::int32_t>((std::int64_t{a.X} + c.X) / 2),
                   static_cast<std::int32_t>((std::int64_t{a.Y} + c.Y) / 2), turn / 10000.0, 0);
  }
}

// The primitive edit of one kind over the selection's list of that kind
// (Get(i), count), taken last to first.
template <class Shape, class GetFn, class DialogFn>
void EditPrimitives(TImgBrevanFrame& f, std::int32_t count, GetFn get, std::int32_t layer,
                    TImgBrevanFrame::TNetList* netList, DialogFn dialog) {
  if (count <= 0) return;
  bool firstAccepted = false;
  // The first object's values (a copy: the commit may replace the object).
  Shape first;
  // A commit can take entry i out of the selection's list. Going downwards, the loss of entry 2 of
  // three leaves entries 1 and 0 at their indexes; going upwards would skip objects.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    Shape* shape = get(i);
    if (shape == nullptr) continue;
    // The state is recorded before the dimensions are detached and before a dialog can write to
    // the object, so `before` holds the values as they were when the command began.
    TCommandManger local;
    RecordBefore(local, shape);
    std::unique_ptr<TR_Command> before = TakeSingle(local);
    TCommandManger dims;
    DetachMeasuringDimensions(f, shape, dims);
    bool changed = false;
    // A layer above 0 was already chosen for a mixed selection: no dialog opens and only the layer
    // changes. Objects already on that layer count as unchanged and leave no record.
    if (layer > 0) {
      changed = shape->GetLayer() != layer;
      if (changed) shape->SetLayer(layer);
    } else if (i == count - 1) {
      // The dialog opens once, for the object with the highest index, and `several` is 1 when
      // others will follow its values. If it is cancelled, firstAccepted stays false and all the
      // rest pass through unchanged.
      firstAccepted = dialog(shape, static_cast<std::uint8_t>(count > 1 ? 1 : 0));
      changed = firstAccepted;
      first.Assign(shape);
    } else if (firstAccepted) {
      TakeFirstValues(*shape, first);
      changed = true;
    }
    // The dimensions were detached before it was known whether anything would change, so an
    // untouched object must get them back here. Its record is dropped with `before`.
    if (!changed) {
      ReattachDimensions(f, dims);
      continue;
    }
    Rebuild(*shape);
    // The old net id is read now because `before` is moved away by the commit. An object going
    // from net 5 to net 7 puts both nets in the caller's list, and it does so even if the commit
    // then refuses the edit.
    const std::int32_t oldNet = Before(*before, static_cast<const Shape*>(nullptr))->GetNetID();
    f.AddNetToList(netList, oldNet);
    if (shape->GetNetID() != oldNet) f.AddNetToList(netList, shape->GetNetID());
    // The result is not needed: a refused object has already been put back, and the loop carries
    // on with the others.
    CommitPrimitive(f, i, shape, std::move(before), dims);
  }
}

// Runs a dialog through the frame's hook; true on OK.
template <class Dialog>
bool Accepted(TImgBrevanFrame& f, Dialog& dialog) {
  return f.RunDialog(dialog) == QDialog::Accepted;
}

// Texts: the record of the previous state by kind (0 free, 1 designator,
// 2 comment).
void RecordTextBefore(TCommandManger& log, const TPCBText* text, std::uint8_t kind) {
  if (kind == 1)
    log.RecordDesignatorChange(text, 1);
  else if (kind == 2)
    log.RecordCommentChange(text, 1);
  else
    log.RecordTextChange(text, 1);
}

// The wording is not copied, so every text keeps its own string and takes only the layer and the
// look of the first.
void TakeTextValues(TPCBText& text, const TPCBText& first) {
  text.SetLayer(first.GetLayer());
  text.SetMirror(first.GetMirror());
  text.SetLocked(first.GetLocked());
  text.SetRotation(first.GetRotation());
  text.SetHeight(first.GetHeight());
  text.SetFontID(first.GetFontID());
}

// A list of texts with their kinds: the first opens the dialog, the others
// take its values; each changed text is recorded with group value 1.
void EditTexts(TImgBrevanFrame& f, const std::vector<std::pair<TPCBText*, std::uint8_t>>& texts,
               std::uint8_t several, const std::vector<std::string>* designators) {
  // All records are taken before the dialog opens, and befores[i] belongs to texts[i]. On cancel
  // they are destroyed with the vector and UndoLog stays as it was.
  if (texts.empty()) return;
  std::vector<std::unique_ptr<TR_Command>> befores;
  for (const auto& [text, kind] : texts) {
    TCommandManger local;
    RecordTextBefore(local, text, kind);
    befores.push_back(TakeSingle(local));
  }
  TPCBText* first = texts.front().first;
  if (!f.TextDialog(first, several, texts.front().second, designators)) return;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    TPCBText* text = texts[i].first;
    if (i > 0) TakeTextValues(*text, *first);
    // Measured after the values are set, because height and font may just have changed. The first
    // text has its values from the dialog but needs measuring as well.
    f.MeasureText(text);
    RecordWithGroup(f, std::move(befores[i]), 1);
  }
}

}  // namespace

// ---- dispatch ----

void TImgBrevanFrame::PopupMenuPropertiesClick() {
  if (DocumentReady != 1) return;
  // Arrow keys are off while a dialog may be open. Nothing between here and the last line returns
  // early, so they are switched on again on every path that got this far.
  ArrowKeysEnabled = 0;
  TBrevanSelection& sel = *SelectDatabase;
  const std::int32_t n = sel.GetObjectCount();
  if (n > 0) {
    const std::int32_t p = UndoLog->GetPosition();
    const std::int32_t c = sel.GetLineCount() + sel.GetArcCount() + sel.GetCircleCount() + sel.GetRectangleCount() +
                           sel.GetPolygonCount() + sel.GetTextCount();
    // A kind must account for the whole selection. Two lines and a text give n = 3 and c = 3 and
    // are edited as primitives; two lines and a via give n = 3 and c = 2, match no later test
    // either, and nothing opens.
    if (n == c)
      EditPrimitiveProperties(c);
    else if (n == sel.GetDimensionCount())
      EditDimensionProperties(n);
    else if (!EditConnectivityProperties(n))
      EditPourOrPlaneProperties(n);
    GroupRecordedCommands(p);
    // The document counts as modified only if the log's position moved, so a cancelled dialog
    // leaves the flag alone.
    if (UndoLog->GetPosition() != p) Database->SetModified(1);
    RedrawBoard(1);
  }
  ArrowKeysEnabled = 1;
}

void TImgBrevanFrame::EditPrimitiveProperties(std::int32_t count) {
  TBrevanSelection& sel = *SelectDatabase;
  // Runs once ahead of all the edits below, whose commits ask CheckPropertyEdit. The layer 0
  // passed on means that each kind opens its own dialog, and the null list that no nets are
  // collected.
  PreparePropertyCheck();
  if (sel.GetLineCount() == count)
    EditSelectedLines(0, nullptr);
  else if (sel.GetArcCount() == count)
    EditSelectedArcs(0, nullptr);
  else if (sel.GetCircleCount() == count)
    EditSelectedCircles(0, nullptr);
  else if (sel.GetRectangleCount() == count)
    EditSelectedFills(0, nullptr);
  else if (sel.GetPolygonCount() == count)
    EditSelectedPolygons(0, nullptr);
  else if (sel.GetTextCount() == count)
    EditSelectedStrings(0);
  else
    EditMixedPrimitiveProperties();
}

bool TImgBrevanFrame::AskPrimitiveLayer(std::int32_t& layer) {
  TBrevanSelection& sel = *SelectDatabase;
  // The dialog starts from the layer of the first object found in this order of kinds. Texts are
  // not consulted, and the dialog writes the choice back through the pointer to `layer`.
  layer = sel.GetLineCount() > 0        ? sel.GetLine(0)->GetLayer()
          : sel.GetRectangleCount() > 0 ? sel.GetRectangle(0)->GetLayer()
          : sel.GetArcCount() > 0       ? sel.GetArc(0)->GetLayer()
          : sel.GetCircleCount() > 0    ? sel.GetCircle(0)->GetLayer()
          : sel.GetPolygonCount() > 0   ? sel.GetPolygon(0)->GetLayer()
                                        : 0;
  if (layer <= 0) return false;
  TFrmPlanarDialog dialog(nullptr);
  const TPoint origin = Database->GetOrigin();
  dialog.Load(&layer, &Database->GetLayerStack(), LanguageName(), origin.X, origin.Y,
              Database->GetNetSystem().AllNets());
  return Accepted(*this, dialog);
}

void TImgBrevanFrame::EditMixedPrimitiveProperties() {
  std::int32_t layer = 0;
  if (!AskPrimitiveLayer(layer)) return;
  // The chosen layer is above 0, which makes EditPrimitives skip its dialogs. Texts in the mixed
  // selection stay as they are.
  EditSelectedLines(layer, nullptr);
  EditSelectedFills(layer, nullptr);
  EditSelectedArcs(layer, nullptr);
  EditSelectedCircles(layer, nullptr);
  EditSelectedPolygons(layer, nullptr);
}

void TImgBrevanFrame::EditDimensionProperties(std::int32_t n) {
  TBrevanSelection& sel = *SelectDatabase;
  // A mix of dimension kinds equals none of these counts and opens nothing. The methods called act
  // only on exactly one object, so several of one kind also leave everything unchanged.
  if (sel.GetCoordinateCount() == n)
    EditCoordinate();
  else if (sel.GetDimensionSystem().GetDimensionCount() == n)
    EditStandardDimension();
  else if (sel.GetLinearCount() == n)
    EditLinear();
  else if (sel.GetAngularCount() == n)
    EditAngular();
  else if (sel.GetRadialCount() == n)
    EditRadial();
  else if (sel.GetLeaderCount() == n)
    EditLeader();
  else if (sel.GetDatumCount() == n)
    EditDatum();
  else if (sel.GetBaselineCount() == n)
    EditBaseline();
  else if (sel.GetCenterCount() == n)
    EditCenter();
  else if (sel.GetLinearDiameterCount() == n)
    EditLinearDiameter();
  else if (sel.GetRadialDiameterCount() == n)
    EditRadialDiameter();
  else if (sel.GetOriginalCount() == n && n == 1)
    OriginoalDimensionDialog(sel.GetOriginal(0));
}

bool TImgBrevanFrame::EditConnectivityProperties(std::int32_t n) {
  TBrevanSelection& sel = *SelectDatabase;
  // True means that the kind was recognised, not that something was edited: two selected nets
  // return true without a dialog, which keeps the caller from trying pours and planes. As n is
  // above 0, a kind with nothing selected cannot match.
  if (sel.GetSelectedComponentCount() == n) {
    EditSelectedComponents(nullptr);
    return true;
  }
  if (sel.GetSelectedPadCount() == n) {
    EditSelectedPad(nullptr);
    return true;
  }
  if (sel.GetSelectedTrackSegCount() == n) {
    EditSelectedSegment(nullptr);
    return true;
  }
  if (sel.GetSelectedViaCount() == n) {
    EditSelectedVia(nullptr);
    return true;
  }
  if (sel.GetSelectedNetCount() == n) {
    if (n == 1) EditNet(sel.GetSelectedNet(0), nullptr);
    return true;
  }
  if (sel.GetSelectedTrackCount() == n) {
    if (n == 1) EditTrack(sel.GetSelectedTrack(0), nullptr);
    return true;
  }
  if (sel.GetSelectedDesignatorCount() + sel.GetSelectedCommentCount() == n) {
    EditSelectedText();
    return true;
  }
  return false;
}

bool TImgBrevanFrame::EditPourOrPlaneProperties(std::int32_t n) {
  TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetSelectedPourOutlineCount() == n || sel.GetSelectedPourPieceCount() == n) {
    // Nothing at all while a pour is being poured.
    if (PouringId != 0 || RepourThread != nullptr) return false;
    EditPourAndRebuild();
    return true;
  }
  if (sel.GetSelectedSplitPlaneCount() == n) {
    ChangeSplitPlaneNet();
    return true;
  }
  return false;
}

void TImgBrevanFrame::GroupRecordedCommands(std::int32_t position) {
  // The log's position, not its count: a redo part left behind an edit that
  // recorded nothing must not be bound to the group.
  const std::int32_t m = UndoLog->GetPosition();
  // Fewer than two new commands need no binding. A position that is not at the log's end means a
  // redo part is still there, so this command recorded nothing.
  if (m - position < 2 || m != UndoLog->GetCommandCount()) return;
  // With position 5 before and 8 after, commands 5, 6 and 7 all get the size 3. This replaces the
  // smaller sizes that the single objects were recorded with and makes the whole command one undo
  // step.
  for (std::int32_t i = m - 1; i >= position; --i) UndoLog->GetCommand(i)->SetActionSize(m - position);
}

void TImgBrevanFrame::AddNetToList(TNetList* netList, std::int32_t netId) {
  // Callers without interest in the nets pass null. Net 0, the no-net, is never listed.
  if (netList == nullptr || netId <= 0) return;
  TSingleNet* net = Database->GetNetSystem().AllNets()->FindNetByID(netId);
  if (net == nullptr) return;
  // Compared by id so that a net touched by several objects appears once. The list holds plain
  // pointers to the database's nets and does not own them.
  for (const TSingleNet* held : *netList)
    if (held->GetNetID() == netId) return;
  netList->push_back(net);
}

// ---- free primitives ----

void TImgBrevanFrame::EditSelectedLines(std::int32_t layer, TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  // The getter reads the live selection at each call instead of a copy made beforehand, because
  // commits replace entries while the loop runs.
  EditPrimitives<TPCBLine>(*this, sel.GetLineCount(), [&sel](std::int32_t i) { return sel.GetLine(i); }, layer,
                           netList, [this](TPCBLine* s, std::uint8_t several) { return LineDialog(s, several); });
}

void TImgBrevanFrame::EditSelectedArcs(std::int32_t layer, TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  EditPrimitives<TPCBArc>(*this, sel.GetArcCount(), [&sel](std::int32_t i) { return sel.GetArc(i); }, layer,
                          netList, [this](TPCBArc* s, std::uint8_t several) { return ArcDialog(s, several); });
}

void TImgBrevanFrame::EditSelectedCircles(std::int32_t layer, TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  EditPrimitives<TPCBCircle>(*this, sel.GetCircleCount(), [&sel](std::int32_t i) { return sel.GetCircle(i); },
                             layer, netList,
                             [this](TPCBCircle* s, std::uint8_t several) { return CircleDialog(s, several); });
}

void TImgBrevanFrame::EditSelectedFills(std::int32_t layer, TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  EditPrimitives<TPCBRectangle>(*this, sel.GetRectangleCount(),
                                [&sel](std::int32_t i) { return sel.GetRectangle(i); }, layer, netList,
                                [this](TPCBRectangle* s, std::uint8_t several) { return FillDialog(s, several); });
}

void TImgBrevanFrame::EditSelectedPolygons(std::int32_t layer, TNetList* netList) {
  TBrevanSelection& sel = *SelectDatabase;
  EditPrimitives<TPCBPolygon>(
      *this, sel.GetPolygonCount(), [&sel](std::int32_t i) { return sel.GetPolygon(i); }, layer, netList,
      [this](TPCBPolygon* s, std::uint8_t several) { return PolygonDialog(s, several); });
}

bool TImgBrevanFrame::LineDialog(TPCBLine* line, std::uint8_t several) {
  TFrmLineDialog dialog(nullptr);
  dialog.Init(line, Database->GetUnitScale(), several, LanguageName(), Database->GetOrigin(),
              Database->GetNetSystem().AllNets(), &Database->GetLayerStack());
  return Accepted(*this, dialog);
}

bool TImgBrevanFrame::ArcDialog(TPCBArc* arc, std::uint8_t several) {
  TFrmArcDialog dialog(nullptr);
  // Here and for fills `several` comes after the language, with a 0 in the third place; lines and
  // circles take it in third place. Both are small integers, so a mix-up would compile.
  dialog.InitDialog(arc, Database->GetUnitScale(), 0, LanguageName(), several, Database->GetOrigin(),
                    Database->GetNetSystem().AllNets(), &Database->GetLayerStack());
  return Accepted(*this, dialog);
}

bool TImgBrevanFrame::CircleDialog(TPCBCircle* circle, std::uint8_t several) {
  TFrmFullCircleDialog dialog(nullptr);
  dialog.InitDialog(circle, Database->GetUnitScale(), several, LanguageName(), Database->GetOrigin(),
                    Database->GetNetSystem().AllNets(), &Database->GetLayerStack());
  return Accepted(*this, dialog);
}

bool TImgBrevanFrame::FillDialog(TPCBRectangle* fill, std::uint8_t several) {
  TFrmRectangleDialog dialog(nullptr);
  dialog.InitDialog(fill, Database->GetUnitScale(), 0, LanguageName(), several, Database->GetOrigin(),
                    Database->GetNetSystem().AllNets(), &Database->GetLayerStack());
  return Accepted(*this, dialog);
}

bool TImgBrevanFrame::PolygonDialog(TPCBPolygon* polygon, std::uint8_t several) {
  TFrmPolygonDialog dialog(nullptr);
  dialog.InitDialog(polygon, &Database->GetLayerStack(), several, LanguageName(), Database->GetOrigin(),
                    Database->GetNetSystem().AllNets());
  return Accepted(*this, dialog);
}

// ---- tracks ----

void TImgBrevanFrame::EditTrack(TTrack* track, TNetList* netList) {
  if (track == nullptr) return;
  // PendingLog is shared with the other edits, so it is emptied before the widths are recorded and
  // again at the end, whether the dialog was accepted or not.
  PendingLog->Clear();
  // The widths before the dialog, beside their records: the dialog changes the
  // segments in place.
  TSegWidths widths;
  for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
    // Each segment adds one record and one entry to `widths`, so the two run in step by index.
    // RecordChangedWidths gets the old widths to set against the segments as the dialog left them.
    PendingLog->RecordSegWidth(track->GetSeg(i), 1);
    widths.emplace_back(track->GetSeg(i), track->GetSeg(i)->GetWidth());
  }
  TPcbTrackDialog dialog(nullptr);
  dialog.InitDialog(track, Database->GetUnitScale(), LanguageName(), Database.get(),
                    PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3, &Database->GetDesignRuleSet(),
                    &Database->GetNetSystem());
  if (Accepted(*this, dialog)) {
    AddNetToList(netList, track->GetNetID());
    RecordChangedWidths(widths, 0);
  }
  PendingLog->Clear();
}

// ---- texts ----

bool TImgBrevanFrame::TextDialog(TPCBText* text, std::uint8_t several, std::uint8_t kind,
                                 const std::vector<std::string>* designators) {
  TFrmStringDialog dialog(nullptr);
  dialog.InitDialog(text, Database->GetUnitScale(), kind, designators, LanguageName(), several,
                    Database->GetOrigin(), &Database->GetLayerStack());
  return Accepted(*this, dialog);
}

void TImgBrevanFrame::EditSelectedStrings(std::uint8_t single) {
  TBrevanSelection& sel = *SelectDatabase;
  const std::int32_t n = sel.GetTextCount();
  std::vector<std::pair<TPCBText*, std::uint8_t>> texts;
  // Collected from the last down, so the dialog opens on the text selected last, the same order as
  // for the other primitives.
  for (std::int32_t i = n - 1; i >= 0; --i) texts.emplace_back(sel.GetText(i), 0);
  const std::vector<std::string> none;
  // With three texts and `single` at 0 the dialog is told that there are several; with `single` at
  // 1, or with one text, it is not. An empty selection ends inside EditTexts.
  EditTexts(*this, texts, static_cast<std::uint8_t>(n != 1 && single == 0 ? 1 : 0), &none);
}

void TImgBrevanFrame::EditSelectedText() {
  TBrevanSelection& sel = *SelectDatabase;
  const std::int32_t designators = sel.GetSelectedDesignatorCount();
  const std::int32_t comments = sel.GetSelectedCommentCount();
  if (designators != 1 && comments != 1) {
    EditSelectedDesignatorsAndComments();
    return;
  }
  std::vector<std::string> others;
  std::pair<TPCBText*, std::uint8_t> picked;
  // Kind 0 is a free text, 1 a designator and 2 a comment; the kind decides which sort of record
  // EditTexts takes. Only a designator gets a filled list of names.
  if (sel.GetTextCount() == 1) {
    picked = {sel.GetText(0), 0};
  } else if (designators == 1) {
    picked = {sel.GetSelectedDesignator(0), 1};
    Database->GetComponentSystem().AllComponents()->GetDesignators(others);
    // The designator's own name is taken out so that it does not count as used by another
    // component. Only one occurrence goes: for R2 in the list R1, R2, R2, one R2 remains.
    const auto own = std::find(others.begin(), others.end(), picked.first->GetText());
    if (own != others.end()) others.erase(own);
  } else {
    picked = {sel.GetSelectedComment(0), 2};
  }
  EditTexts(*this, {picked}, 0, &others);
}

void TImgBrevanFrame::EditSelectedDesignatorsAndComments() {
  TBrevanSelection& sel = *SelectDatabase;
  std::vector<std::pair<TPCBText*, std::uint8_t>> texts;
  // Designators come first, so the dialog opens on one whenever any is selected, and the comments
  // then take its layer and look.
  for (std::int32_t i = 0; i < sel.GetSelectedDesignatorCount(); ++i)
    texts.emplace_back(sel.GetSelectedDesignator(i), 1);
  for (std::int32_t i = 0; i < sel.GetSelectedCommentCount(); ++i) texts.emplace_back(sel.GetSelectedComment(i), 2);
  const std::vector<std::string> none;
  EditTexts(*this, texts, 1, &none);
}

// ---- dimensions ----

namespace {

// The edit of every dimension kind: only with exactly one selected of the
// kind; its previous state is recorded with group value 1 when the dialog
// ends with OK, and it is measured again.
template <class Dim, class RecordFn, class DialogFn>
void EditOneDimension(TImgBrevanFrame& f, std::int32_t count, Dim* dimension, RecordFn record, DialogFn dialog) {
  if (count != 1 || dimension == nullptr) return;
  // The member pointer chooses the log's record method for this kind. The record is made before
  // the dialog, which edits the dimension in place, and is simply dropped on cancel.
  TCommandManger local;
  (local.*record)(dimension, 1);
  std::unique_ptr<TR_Command> before = TakeSingle(local);
  if (!dialog(dimension)) return;
  // The outline of a TCenter is rebuilt without a drawing surface; the other kinds need the back
  // canvas and the view for it.
  if constexpr (std::is_same_v<Dim, TCenter>)
    dimension->UpdateOutline();
  else
    dimension->UpdateOutline(&f.BackCanvas(), f.View.get());
  RecordWithGroup(f, std::move(before), 1);
}

template <class Dialog, class Dim>
bool RunDimensionDialog(TImgBrevanFrame& f, Dim* dimension) {
  if (dimension == nullptr) return false;
  Dialog dialog(nullptr);
  dialog.InitDialog(dimension, f.Database->GetUnitScale(), f.LanguageName(), &f.Database->GetLayerStack());
  return Accepted(f, dialog);
}

}  // namespace

// Each use defines two frame methods, the edit and its dialog. Count is expanded inside the edit
// method and therefore has to be written in terms of the local `sel`. The test for n == 1 keeps
// entry 0 from being read from an empty list.
#define BOARD_FRAME_DIMENSION_EDIT(Word, Class, Edit, DialogMethod, Dialog, Count)                  \
  void TImgBrevanFrame::Edit() {                                                                   \
    TBrevanSelection& sel = *SelectDatabase;                                                       \
    const std::int32_t n = Count;                                                                  \
    EditOneDimension(*this, n, n == 1 ? sel.Get##Word(0) : nullptr, &TCommandManger::Record##Word##Change, \
                     [this](Class* d) { return DialogMethod(d); });                                \
  }                                                                                                \
  bool TImgBrevanFrame::DialogMethod(Class* dimension) { return RunDimensionDialog<Dialog>(*this, dimension); }

BOARD_FRAME_DIMENSION_EDIT(Linear, TLinear, EditLinear, LinearDialog, TLinearDialog, sel.GetLinearCount())
BOARD_FRAME_DIMENSION_EDIT(Dimension, TDimension, EditStandardDimension, StandardDimensionDialog,
                           TFrmDimensionDialog, sel.GetDimensionSystem().GetDimensionCount())
BOARD_FRAME_DIMENSION_EDIT(Angular, TAngular, EditAngular, AngularDialog, TFrmAngularDialog, sel.GetAngularCount())
BOARD_FRAME_DIMENSION_EDIT(Radial, TRadial, EditRadial, RadialDialog, TFrmRadialDialog, sel.GetRadialCount())
BOARD_FRAME_DIMENSION_EDIT(Leader, TLeader, EditLeader, LeaderDialog, TFrmLeaderDialog, sel.GetLeaderCount())
BOARD_FRAME_DIMENSION_EDIT(Datum, TDatum, EditDatum, DatumDialog, TFrmDatumDialog, sel.GetDatumCount())
BOARD_FRAME_DIMENSION_EDIT(Baseline, TBaseline, EditBaseline, BaselineDialog, TFrmBaselineDialog,
                           sel.GetBaselineCount())
BOARD_FRAME_DIMENSION_EDIT(Center, TCenter, EditCenter, CenterDialog, TFrmCenterDialog, sel.GetCenterCount())
BOARD_FRAME_DIMENSION_EDIT(LinearDiameter, TLinearDiameter, EditLinearDiameter, LinearDiameterDialog,
                           TFrmLinearDiameterDialog, sel.GetLinearDiameterCount())
BOARD_FRAME_DIMENSION_EDIT(RadialDiameter, TRadialDiameter, EditRadialDiameter, RadialDiameterDialog,
                           TFrmRadialDiameterDialog, sel.GetRadialDiameterCount())
#undef BOARD_FRAME_DIMENSION_EDIT

void TImgBrevanFrame::EditCoordinate() {
  // Written out by hand because this kind's dialog is set up through Init, while the template
  // behind the macro calls InitDialog.
  TBrevanSelection& sel = *SelectDatabase;
  const std::int32_t n = sel.GetCoordinateCount();
  EditOneDimension(*this, n, n == 1 ? sel.GetCoordinate(0) : nullptr, &TCommandManger::RecordCoordinateChange,
                   [this](TCoordinate* d) { return CoordinateDialog(d); });
}

void TImgBrevanFrame::OriginoalDimensionDialog(TOriginal* dimension) {
  if (dimension == nullptr) return;
  TOriginoalDimensionForm dialog(nullptr);
  dialog.Init(dimension, Database->GetUnitScale(), LanguageName(), &Database->GetLayerStack());
  RunDialog(dialog);
}

bool TImgBrevanFrame::CoordinateDialog(TCoordinate* dimension) {
  if (dimension == nullptr) return false;
  TCoordinateDialogue dialog(nullptr);
  dialog.Init(dimension, Database->GetUnitScale(), LanguageName(), &Database->GetLayerStack());
  return Accepted(*this, dialog);
}

}  // namespace board
