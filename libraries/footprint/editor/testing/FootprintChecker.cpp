/*
 * Checks a footprint library, a frame's edited footprint and selection, and the panel's list for
 * inconsistencies, and returns the findings as readable sentences; an empty vector means no fault
 * was found. The three entry points do not depend on one another, take const references and report
 * without repairing. The library check passes one collector per footprint through the pad stack,
 * pad and primitive checks; the collector puts the footprint's name before a fault and remembers
 * the ids seen. The frame check compares objects by address, both from selection to footprint and
 * from marks to selection. The panel check holds row ids and texts against the library.
 */
#include "libraries/footprint/editor/testing/FootprintChecker.h"

#include <QComboBox>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel::testing {

namespace {

// Half a width, rounded up: how far a stroke reaches beyond its middle line.
std::int64_t HalfOf(std::int32_t width) { return (std::abs(std::int64_t{width}) + 1) / 2; }

// The point with `reach` around it on every side.
bool InWorld(TPoint p, std::int64_t reach) {
  // Widening to 64 bits comes before abs and the sum, so neither the smallest 32-bit coordinate
  // nor a large reach can overflow. The limit itself is inside: a point at kWorldLimit passes with
  // reach 0 and fails with reach 1.
  return std::abs(static_cast<std::int64_t>(p.X)) + reach <= kWorldLimit &&
         std::abs(static_cast<std::int64_t>(p.Y)) + reach <= kWorldLimit;
}

std::string Where(const board::TFootprint& footprint) {
  return "footprint " + std::to_string(footprint.GetId()) + " \"" + footprint.GetName() + "\": ";
}

// Collects one footprint's faults with the footprint named in front of each.
class TFootprintFaults {
 public:
  // Only references are kept, so the footprint and the caller's vector must outlive the collector;
  // faults land straight in that vector, in the order they are found.
  TFootprintFaults(const board::TFootprint& footprint, std::vector<std::string>& faults)
      : Footprint(footprint), Faults(faults) {}

  void Add(const std::string& fault) { Faults.push_back(Where(Footprint) + fault); }

  // An object of `kind` with that id: present, its id not seen before in its kind.
  template <class Object>
  bool Listed(const Object* object, const char* kind, std::int32_t index) {
    // False tells the caller to skip the object, because the checks that follow would dereference
    // it.
    if (object == nullptr) {
      Add(std::string(kind) + " at " + std::to_string(index) + " is nil");
      return false;
    }
    if (!Ids[kind].insert(object->GetId()).second)
      Add(std::string(kind) + " id " + std::to_string(object->GetId()) + " is listed twice");
    // A repeated id still yields true, so the second object's geometry is checked as well.
    return true;
  }

  // The points are judged one by one with the same reach, so a line with both ends outside gives
  // two faults.
  void Points(const char* kind, std::int32_t id, std::initializer_list<TPoint> points, std::int64_t reach = 0) {
    for (const TPoint p : points)
      if (!InWorld(p, reach))
        Add(std::string(kind) + " " + std::to_string(id) + " reaches outside the world from (" + std::to_string(p.X) +
            ", " + std::to_string(p.Y) + ")");
  }

  // Zero passes; only a value below it is a fault.
  void NotNegative(const char* kind, std::int32_t id, const char* what, std::int32_t value) {
    if (value < 0) Add(std::string(kind) + " " + std::to_string(id) + " has " + what + " " + std::to_string(value));
  }

 private:
  const board::TFootprint& Footprint;
  std::vector<std::string>& Faults;
  // Ids seen so far, by kind. They last as long as the collector, which serves one footprint, so
  // another footprint may use the same ids again.
  std::map<std::string, std::set<std::int32_t>> Ids;
};

void CheckPadStacks(const board::TFootprint& footprint, TFootprintFaults& faults) {
  // Names may repeat: a pad stack copied in keeps the name it had.
  const board::TPadModuleSystem& table = footprint.GetPadModuleSystem();
  for (std::int32_t i = 0; i < table.GetCount(); ++i) {
    const board::TPadModule* stack = table.GetByIndex(i);
    if (stack == nullptr) {
      faults.Add("pad stack at " + std::to_string(i) + " is nil");
      continue;
    }
    // The table numbers its pad stacks by their places, from 1.
    if (stack->GetId() != i + 1)
      faults.Add("pad stack at " + std::to_string(i) + " has id " + std::to_string(stack->GetId()));
    // An empty stack passes here; only a nil entry among its shapes is a fault.
    for (std::int32_t k = 0; k < stack->GetPanCount(); ++k)
      if (stack->GetPan(k) == nullptr) faults.Add("pad stack " + stack->GetName() + " has a nil shape");
  }
}

void CheckPads(const board::TFootprint& footprint, TFootprintFaults& faults) {
  const board::TPadModuleSystem& table = footprint.GetPadModuleSystem();
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) {
    const board::TPad* pad = footprint.GetPad(i);
    if (!faults.Listed(pad, "pad", i)) continue;
    const std::int32_t id = pad->GetId();
    // Stays 0 for a pad without a pad stack, so its location alone is then tested; the missing
    // stack is reported further down.
    std::int64_t reach = 0;
    // The reach is a single distance for all sides. Adding both offsets gives at least the length
    // of the shift, whichever way it points. With offsets 30 and -40 and a largest size of 101,
    // the reach is 70 + 51 = 121.
    if (const board::TPadModule* shapes = pad->GetPadModule()) {
      reach = std::abs(static_cast<std::int64_t>(shapes->GetOffsetX())) +
              std::abs(static_cast<std::int64_t>(shapes->GetOffsetY()));
      // Starting from the hole gives a pad stack without shapes an extent too.
      std::int64_t largest = std::max(shapes->GetHoleSize(), shapes->GetHoleYSize());
      for (std::int32_t k = 0; k < shapes->GetPanCount(); ++k)
        if (const board::TPan* pan = shapes->GetPan(k))
          largest = std::max<std::int64_t>(largest, std::max(pan->GetXSize(), pan->GetYSize()));
      // Half the largest size, rounded up so that an odd size is not cut short.
      reach += (largest + 1) / 2;
    }
    faults.Points("pad", id, {pad->GetLocation()}, reach);
    // An id equal to the counter is still accepted.
    if (id > footprint.GetPadCounter())
      faults.Add("pad id " + std::to_string(id) + " is above the pad counter " +
                 std::to_string(footprint.GetPadCounter()));
    // The tables are compared by address: an equal copy belonging to another footprint does not
    // pass.
    if (pad->GetPadStackTable() != &table) faults.Add("pad " + std::to_string(id) + " uses another footprint's table");
    const board::TPadModule* stack = pad->GetPadModule();
    bool inTable = false;
    // Membership also goes by address, so a stack of another table with the same id does not
    // count. The nil test below is needed besides, since a nil entry in the table would match an
    // unbound pad.
    for (std::int32_t k = 0; k < table.GetCount(); ++k) inTable = inTable || table.GetByIndex(k) == stack;
    if (stack == nullptr || !inTable)
      faults.Add("pad " + std::to_string(id) + " is bound to no pad stack of its table (stored id " +
                 std::to_string(pad->GetStoredPadStackId()) + ")");
    else if (stack->GetId() != pad->GetStoredPadStackId())
      faults.Add("pad " + std::to_string(id) + " stores pad stack " + std::to_string(pad->GetStoredPadStackId()) +
                 " but is bound to " + std::to_string(stack->GetId()));
  }
}

void CheckPrimitives(const board::TFootprint& footprint, TFootprintFaults& faults) {
  for (std::int32_t i = 0; i < footprint.GetLineCount(); ++i) {
    const board::TPCBLine* s = footprint.GetLine(i);
    if (!faults.Listed(s, "line", i)) continue;
    // The world is a square, so a straight line lies inside when both its ends do. A width of 5
    // adds a reach of 3. The reach uses the width's magnitude, and a negative sign is reported
    // separately by the next call.
    faults.Points("line", s->GetId(), {s->GetStartPoint(), s->GetEndPoint()}, HalfOf(s->GetWidth()));
    faults.NotNegative("line", s->GetId(), "width", s->GetWidth());
  }
  for (std::int32_t i = 0; i < footprint.GetArcCount(); ++i) {
    const board::TPCBArc* s = footprint.GetArc(i);
    if (!faults.Listed(s, "arc", i)) continue;
    // Measured as a full circle around the centre, whatever part of it the arc covers: radius 100
    // and width 5 give a reach of 103.
    faults.Points("arc", s->GetId(), {s->GetCenter()},
                  std::abs(std::int64_t{s->GetRadius()}) + HalfOf(s->GetWidth()));
    faults.NotNegative("arc", s->GetId(), "width", s->GetWidth());
    faults.NotNegative("arc", s->GetId(), "radius", s->GetRadius());
  }
  for (std::int32_t i = 0; i < footprint.GetCircleCount(); ++i) {
    const board::TPCBCircle* s = footprint.GetCircle(i);
    if (!faults.Listed(s, "circle", i)) continue;
    faults.Points("circle", s->GetId(), {s->GetCenter()}, std::abs(std::int64_t{s->GetRadius()}));
    faults.NotNegative("circle", s->GetId(), "radius", s->GetRadius());
  }
  for (std::int32_t i = 0; i < footprint.GetRectangleCount(); ++i) {
    const board::TPCBRectangle* s = footprint.GetRectangle(i);
    if (!faults.Listed(s, "rectangle", i)) continue;
    faults.Points("rectangle", s->GetId(), {s->GetCorner1(), s->GetCorner2(), s->GetCorner3(), s->GetCorner4()});
  }
  for (std::int32_t i = 0; i < footprint.GetPolygonCount(); ++i) {
    const board::TPCBPolygon* s = footprint.GetPolygon(i);
    if (!faults.Listed(s, "polygon", i)) continue;
    // The count may be lower than the number of points held but not higher: with 4 points held, 3
    // passes and 5 is a fault. The sign is tested before the cast, which would turn a negative
    // count into a huge one.
    if (s->GetPointCount() < 0 || static_cast<std::size_t>(s->GetPointCount()) > s->GetPoints().size())
      faults.Add("polygon " + std::to_string(s->GetId()) + " counts " + std::to_string(s->GetPointCount()) +
                 " points but holds " + std::to_string(s->GetPoints().size()));
    // Goes over the points held, including those beyond the polygon's own count.
    for (const TPoint p : s->GetPoints()) faults.Points("polygon", s->GetId(), {p});
  }
  for (std::int32_t i = 0; i < footprint.GetTextCount(); ++i) {
    const board::TPCBText* s = footprint.GetText(i);
    if (!faults.Listed(s, "text", i)) continue;
    const std::array<TPoint, 4> corners = s->GetCorners();
    // The location is tested along with the corners, as it need not coincide with one of them.
    faults.Points("text", s->GetId(), {s->GetLocation(), corners[0], corners[1], corners[2], corners[3]});
    faults.NotNegative("text", s->GetId(), "height", s->GetHeight());
  }
}

// Every object of the selection set by its address in the edited footprint.
template <class Get>
void CheckSelectedKind(const char* kind, std::int32_t selected, std::int32_t held, Get get,
                       std::vector<std::string>& faults) {
  // The getter reads the selection when its first argument is true and the edited footprint when
  // it is false, so one template serves every kind passed to it.
  for (std::int32_t i = 0; i < selected; ++i) {
    const auto* object = get(true, i);
    bool found = false;
    // Only addresses are compared here. An object that is not found is never dereferenced, since
    // the footprint does not vouch for it; that is why the fault below gives no id.
    for (std::int32_t k = 0; k < held && !found; ++k) found = get(false, k) == object;
    if (!found) {
      faults.push_back(std::string("the selection holds a ") + kind + " that the edited footprint does not");
      continue;
    }
    if (object->GetSelected() != 1)
      faults.push_back(std::string("the selection holds ") + kind + " " + std::to_string(object->GetId()) +
                       " not marked selected");
  }
}

// Objects marked selected that the selection set does not hold.
template <class Get>
void CheckMarkedKind(const char* kind, std::int32_t selected, std::int32_t held, Get get,
                     std::vector<std::string>& faults) {
  for (std::int32_t k = 0; k < held; ++k) {
    const auto* object = get(false, k);
    // Nil entries are passed over here, as CheckFootprintLibrary reports them. Just the value 1
    // counts as marked, the same value CheckSelectedKind demands.
    if (object == nullptr || object->GetSelected() != 1) continue;
    bool found = false;
    for (std::int32_t i = 0; i < selected && !found; ++i) found = get(true, i) == object;
    if (!found)
      faults.push_back(std::string(kind) + " " + std::to_string(object->GetId()) +
                       " is marked selected outside the selection");
  }
}

}  // namespace

std::vector<std::string> CheckFootprintLibrary(const TFotrelDatabase& library) {
  std::vector<std::string> faults;
  std::set<std::int32_t> ids;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const board::TFootprint* footprint = library.GetFootprint(i);
    if (footprint == nullptr) {
      faults.push_back("footprint at " + std::to_string(i) + " is nil");
      continue;
    }
    // Footprint ids must be unique across the whole library. A repeated one is reported and its
    // contents are still checked.
    if (!ids.insert(footprint->GetId()).second)
      faults.push_back("footprint id " + std::to_string(footprint->GetId()) + " is listed twice");
    // A fresh collector for each footprint, so ids are compared within one footprint only.
    TFootprintFaults found(*footprint, faults);
    CheckPadStacks(*footprint, found);
    CheckPads(*footprint, found);
    CheckPrimitives(*footprint, found);
  }
  return faults;
}

std::vector<std::string> CheckFrameReferences(const TImgFotrelFrame& frame) {
  std::vector<std::string> faults;
  const TFotrelDatabase& library = frame.GetLibrary();
  const board::TFootprint* edited = frame.GetOperateFootPrint();
  const board::TFootprintSelection& selection = frame.GetSelection();
  // With nothing edited there is no footprint to compare with, so the selection has to be empty
  // and the check ends here.
  if (edited == nullptr) {
    if (selection.GetObjectCount() != 0)
      faults.push_back("the selection holds " + std::to_string(selection.GetObjectCount()) +
                       " objects while no footprint is edited");
    return faults;
  }
  bool held = false;
  // The address is looked up before anything is read through it. If the library does not hold it,
  // the check stops rather than read the footprint.
  for (std::int32_t i = 0; i < library.GetFootprintCount() && !held; ++i) held = library.GetFootprint(i) == edited;
  if (!held) {
    faults.push_back("the edited footprint is not one of the library's");
    return faults;
  }
  if (frame.GetOperateFootPrintCode() != edited->GetId())
    faults.push_back("the edited footprint's code " + std::to_string(frame.GetOperateFootPrintCode()) +
                     " is not its id " + std::to_string(edited->GetId()));

  const board::TFootprintSelection& s = selection;
  const board::TFootprint& f = *edited;
  // Marks without the set are looked for only with nothing in hand: a tool's or
  // a move's own objects may be marked while it runs.
  const bool idle = frame.GetTool() == 0 && frame.GetEditState() == 0 && frame.GetLeftButtonDown() == 0;
// Pastes the kind into the getter names: Pad gives s.GetPad(i), f.GetPad(i) and their
// GetPadCount() calls. The braces give each use its own scope, so the name get can be declared
// again.
#define CHECK_SELECTED_KIND(kind, Kind)                                                                          \
  {                                                                                                              \
    const auto get = [&](bool inSelection, std::int32_t i) { return inSelection ? s.Get##Kind(i) : f.Get##Kind(i); }; \
    CheckSelectedKind(kind, s.Get##Kind##Count(), f.Get##Kind##Count(), get, faults);                             \
    if (idle) CheckMarkedKind(kind, s.Get##Kind##Count(), f.Get##Kind##Count(), get, faults);                     \
  }
  CHECK_SELECTED_KIND("pad", Pad)
  CHECK_SELECTED_KIND("line", Line)
  CHECK_SELECTED_KIND("arc", Arc)
  CHECK_SELECTED_KIND("circle", Circle)
  CHECK_SELECTED_KIND("rectangle", Rectangle)
  CHECK_SELECTED_KIND("polygon", Polygon)
  CHECK_SELECTED_KIND("text", Text)
#undef CHECK_SELECTED_KIND
  return faults;
}

std::vector<std::string> CheckFootprintPanel(const TMainForm& form) {
  std::vector<std::string> faults;
  const TImgFotrelFrame* frame = form.ActiveFrame();
  const QTreeWidget& list = *form.GetFootprintList();
  // Without an active frame, rows left in the list would be leftovers of a closed document, so
  // only an empty list passes.
  if (frame == nullptr) {
    if (list.topLevelItemCount() != 0)
      faults.push_back("the footprint list shows " + std::to_string(list.topLevelItemCount()) +
                       " rows without a document");
    return faults;
  }
  const TFotrelDatabase& library = frame->GetLibrary();
  std::int32_t next = 0;  // rows follow the library's order
  std::set<std::int32_t> shown;
  for (int row = 0; row < list.topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = list.topLevelItem(row);
    const std::int32_t code = item->data(0, Qt::UserRole).toInt();
    const std::string name = item->text(0).toStdString();
    // Position of the row's footprint in the library, or -1 when no footprint has the row's id.
    std::int32_t at = -1;
    for (std::int32_t i = 0; i < library.GetFootprintCount() && at < 0; ++i)
      if (library.GetFootprint(i) != nullptr && library.GetFootprint(i)->GetId() == code) at = i;
    const std::string said = "the footprint list's row " + std::to_string(row) + " \"" + name + "\" ";
    if (at < 0) {
      faults.push_back(said + "names footprint " + std::to_string(code) + ", which the library does not hold");
      // The expected position stays as it was, so an unknown row does not make the rows after it
      // look misplaced.
      continue;
    }
    if (!shown.insert(code).second) faults.push_back(said + "lists footprint " + std::to_string(code) + " again");
    // Gaps are allowed, because a filter may hide rows. For library ids 5, 7, 9 the rows 5, 9
    // pass: positions 0 and 2, with next at 1. Rows 9, 5 fail, as position 0 is below 3. A
    // repeated row is therefore reported here as well as above.
    if (at < next) faults.push_back(said + "is out of the library's order");
    next = at + 1;
    const board::TFootprint& footprint = *library.GetFootprint(at);
    const std::string pads = std::to_string(footprint.GetPadCount());
    const std::string objects = std::to_string(footprint.GetObjectCount());
    if (name != footprint.GetName())
      faults.push_back(said + "names footprint " + std::to_string(code) + ", which is \"" + footprint.GetName() + "\"");
    // The columns are compared as text, in the same std::to_string form the list is filled with. A
    // mismatch means the list was not refreshed after an edit.
    if (item->text(1).toStdString() != pads || item->text(2).toStdString() != objects)
      faults.push_back(said + "counts " + item->text(1).toStdString() + " pads and " + item->text(2).toStdString() +
                       " objects; the footprint has " + pads + " and " + objects);
  }
  // Completeness is required only with no filter text. The set holds distinct ids found in the
  // library, so repeated or unknown rows cannot make up for a missing one.
  if (form.GetFilterBox()->currentText().isEmpty() &&
      static_cast<std::int32_t>(shown.size()) != library.GetFootprintCount())
    faults.push_back("with an empty filter the footprint list shows " + std::to_string(shown.size()) + " of the " +
                     std::to_string(library.GetFootprintCount()) + " footprints");
  return faults;
}

}  // namespace fotrel::testing
